// The Matinee editor's helpers of the game's tracks, and the game's checks
// in the helper of the engine's animation-control track. Before the editor
// makes a track or a key of such a track it asks the helper, which checks the
// active group's actor, skeletal mesh and animation tree, may offer the
// designer a choice, and afterwards writes what was chosen into the new track
// or key. A refusal shows its warning (or nothing) and makes no track or key.
#pragma once

#include "Platform/Core/FName.h"
#include "Platform/Editor/InterpTrackHelper.h"

#include <functional>

// The dialogs the helpers show: the editor's own unless replaced (tests
// answer them).
struct FMatineeTrackHelperUI
{
    // The game's warning box, modal.
    std::function<void(const FString& Title, const FString& Message)> ShowWarning;
    // The combo entry offering Options with the first chosen; bLocalize: the
    // title and caption are text keys of "UnrealEd". False unless OK ended
    // it; then OutChoice is the option chosen.
    std::function<bool(const FString& Title, const FString& Caption, const TArray<FString>& Options,
                       bool bLocalize, FString& OutChoice)>
        Choose;
    // The string entry, its title and caption text keys of "UnrealEd".
    // False unless OK ended it; then OutText is the text entered.
    std::function<bool(const FString& Title, const FString& Caption, const FString& DefaultText,
                       FString& OutText)>
        EnterText;
};

// The editor's dialogs: the game's warning box, the generic combo entry and
// the generic string entry over the editor frame.
FMatineeTrackHelperUI MakeEditorTrackHelperUI();
// The dialogs in use, the editor's unless replaced. An empty member shows
// nothing and answers a cancel.
FMatineeTrackHelperUI& GetMatineeTrackHelperUI();

// The warning box titled "Quor Warning!" with Message.
void ShowTrackWarning(const FString& Message);

// What a validating hook leaves the initialising hook that follows it. They
// live as long as the editor runs.
struct FMatineeTrackPending
{
    FName KeyChoice;
    FName BoneName;
    FName NodeName; // also the slot of a new animation-control track
    int32 TargetIndex = 0;
};
FMatineeTrackPending& GetMatineeTrackPending();

// ---- Helpers of the game's tracks ----

// The look-at track needs an animation tree with an aim-offset node.
class UInterpTrackAimLookAtQuorHelper : public UInterpTrackHelper
{
    DECLARE_CLASS(UInterpTrackAimLookAtQuorHelper, UInterpTrackHelper, CLASS_None, Editor)
public:
    bool ValidateNewTrack(UClass* TrackClass, bool bDuplicating) const override;
};

class UInterpTrackAnimCtrlMergeHelper : public UInterpTrackHelper
{
    DECLARE_CLASS(UInterpTrackAnimCtrlMergeHelper, UInterpTrackHelper, CLASS_None, Editor)
};

// The node-controlling tracks: the designer picks the node (by name) of
// the tree that the track drives.
class UInterpTrackAnimNodeCtrlFloatHelper : public UInterpTrackHelper
{
    DECLARE_CLASS(UInterpTrackAnimNodeCtrlFloatHelper, UInterpTrackHelper, CLASS_None, Editor)
public:
    bool ValidateNewTrack(UClass* TrackClass, bool bDuplicating) const override;
    void InitNewTrack(UInterpTrack* Track, bool bDuplicating, int32 TrackIndex) const override;
};

// Also: each new key picks the child its idle-type nodes switch to.
class UInterpTrackAnimNodeCtrlIntHelper : public UInterpTrackHelper
{
    DECLARE_CLASS(UInterpTrackAnimNodeCtrlIntHelper, UInterpTrackHelper, CLASS_None, Editor)
public:
    bool ValidateNewTrack(UClass* TrackClass, bool bDuplicating) const override;
    void InitNewTrack(UInterpTrack* Track, bool bDuplicating, int32 TrackIndex) const override;
    bool ValidateNewKey(UInterpTrack* Track, float KeyTime) const override;
    void InitNewKey(UInterpTrack* Track, int32 KeyIndex) const override;
};

class UInterpTrackAnimTreePlayRateHelper : public UInterpTrackHelper
{
    DECLARE_CLASS(UInterpTrackAnimTreePlayRateHelper, UInterpTrackHelper, CLASS_None, Editor)
public:
    bool ValidateNewTrack(UClass* TrackClass, bool bDuplicating) const override;
    void InitNewTrack(UInterpTrack* Track, bool bDuplicating, int32 TrackIndex) const override;
};

// The designer picks the bone, head bones offered first.
class UInterpTrackBoneCtrlQuorHelper : public UInterpTrackHelper
{
    DECLARE_CLASS(UInterpTrackBoneCtrlQuorHelper, UInterpTrackHelper, CLASS_None, Editor)
public:
    bool ValidateNewTrack(UClass* TrackClass, bool bDuplicating) const override;
    void InitNewTrack(UInterpTrack* Track, bool bDuplicating, int32 TrackIndex) const override;
};

class UInterpTrackOverridePostProcessHelper : public UInterpTrackHelper
{
    DECLARE_CLASS(UInterpTrackOverridePostProcessHelper, UInterpTrackHelper, CLASS_None, Editor)
};

class UInterpTrackQuorEyeCtrlHelper : public UInterpTrackHelper
{
    DECLARE_CLASS(UInterpTrackQuorEyeCtrlHelper, UInterpTrackHelper, CLASS_None, Editor)
public:
    bool ValidateNewTrack(UClass* TrackClass, bool bDuplicating) const override;
};

// Each new key gets a waveform label typed by the designer.
class UInterpTrackQuorForceFeedbackHelper : public UInterpTrackHelper
{
    DECLARE_CLASS(UInterpTrackQuorForceFeedbackHelper, UInterpTrackHelper, CLASS_None, Editor)
public:
    bool ValidateNewKey(UInterpTrack* Track, float KeyTime) const override;
    void InitNewKey(UInterpTrack* Track, int32 KeyIndex) const override;
};

class UInterpTrackQuorForceLodHelper : public UInterpTrackHelper
{
    DECLARE_CLASS(UInterpTrackQuorForceLodHelper, UInterpTrackHelper, CLASS_None, Editor)
public:
    bool ValidateNewTrack(UClass* TrackClass, bool bDuplicating) const override;
};

// The face track needs the tree's face hub; each new key picks a face
// animation (group "." animation) or the blend key.
class UInterpTrackQuorPlayFaceFxHelper : public UInterpTrackHelper
{
    DECLARE_CLASS(UInterpTrackQuorPlayFaceFxHelper, UInterpTrackHelper, CLASS_None, Editor)
public:
    bool ValidateNewTrack(UClass* TrackClass, bool bDuplicating) const override;
    bool ValidateNewKey(UInterpTrack* Track, float KeyTime) const override;
    void InitNewKey(UInterpTrack* Track, int32 KeyIndex) const override;
};

// Each new key picks start, stop or stop with fade.
class UInterpTrackQuorPlayVorlHelper : public UInterpTrackHelper
{
    DECLARE_CLASS(UInterpTrackQuorPlayVorlHelper, UInterpTrackHelper, CLASS_None, Editor)
public:
    bool ValidateNewKey(UInterpTrack* Track, float KeyTime) const override;
    void InitNewKey(UInterpTrack* Track, int32 KeyIndex) const override;
};

// Each new key gets a message label typed by the designer.
class UInterpTrackQuorSubtitleHelper : public UInterpTrackHelper
{
    DECLARE_CLASS(UInterpTrackQuorSubtitleHelper, UInterpTrackHelper, CLASS_None, Editor)
public:
    bool ValidateNewKey(UInterpTrack* Track, float KeyTime) const override;
    void InitNewKey(UInterpTrack* Track, int32 KeyIndex) const override;
};

// The track needs an actor; each new key picks show or hide.
class UInterpTrackQuorToggleHiddenHelper : public UInterpTrackHelper
{
    DECLARE_CLASS(UInterpTrackQuorToggleHiddenHelper, UInterpTrackHelper, CLASS_None, Editor)
public:
    bool ValidateNewTrack(UClass* TrackClass, bool bDuplicating) const override;
    bool ValidateNewKey(UInterpTrack* Track, float KeyTime) const override;
    void InitNewKey(UInterpTrack* Track, int32 KeyIndex) const override;
};

class UInterpTrackVfxMapColorHelper : public UInterpTrackHelper
{
    DECLARE_CLASS(UInterpTrackVfxMapColorHelper, UInterpTrackHelper, CLASS_None, Editor)
};

// ---- The engine's animation-control track ----

// The track needs a skeletal actor with animation sets on it or its group;
// each new key picks a sequence of those sets or the blend key "QuorAnmBld".
class UInterpTrackAnimControlHelper : public UInterpTrackHelper
{
    DECLARE_CLASS(UInterpTrackAnimControlHelper, UInterpTrackHelper, CLASS_None, Editor)
public:
    bool ValidateNewTrack(UClass* TrackClass, bool bDuplicating) const override;
    // The slot is the pending node name; the title names it after the
    // track's default title.
    void InitNewTrack(UInterpTrack* Track, bool bDuplicating, int32 TrackIndex) const override;
    bool ValidateNewKey(UInterpTrack* Track, float KeyTime) const override;
    void InitNewKey(UInterpTrack* Track, int32 KeyIndex) const override;
};
