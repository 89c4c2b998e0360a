// Three event tracks of the game's cinematics: subtitles opened in subtitle
// windows, pad rumble through the player controller's script events, and the
// group actor shown and hidden by keys.
#pragma once

#include "Platform/Engine/Interp.h"

class UForceFeedbackWaveform;

// ---- Subtitles ----

struct FQuorSubtitleKey
{
    DECLARE_STRUCT(FQuorSubtitleKey)
    static void StaticRegisterProperties(UScriptStruct*);

    float Time = 0.0f;
    // A label of the map's message table ("<map>_MSG").
    FString TextLabel;
};

// Each key opens a subtitle window with its message; at most one per update.
class UInterpTrackQuorSubtitle : public UInterpTrack
{
    DECLARE_CLASS(UInterpTrackQuorSubtitle, UInterpTrack, CLASS_None, Engine)

public:
    UInterpTrackQuorSubtitle();
    static void StaticRegisterProperties(UClass*);

    int32 GetNumKeyframes() const override { return int32(SubtitleKeys.size()); }
    void GetTimeRange(float& StartTime, float& EndTime) const override;
    float GetKeyframeTime(int32 KeyIndex) const override;
    // A new key's label is "EV0010_001".
    int32 AddKeyframe(float Time, UInterpTrackInst* TrInst, uint8 InitInterpMode) override;
    int32 SetKeyframeTime(int32 KeyIndex, float NewKeyTime, bool bUpdateOrder = true) override;
    void RemoveKeyframe(int32 KeyIndex) override;
    int32 DuplicateKeyframe(int32 KeyIndex, float NewKeyTime) override;
    bool GetClosestSnapPosition(float InPosition, const TArray<int32>& IgnoreKeys,
                                float& OutPosition) override;
    void PreviewUpdateTrack(float NewPosition, UInterpTrackInst* TrInst) override;
    // Opens the window of the latest key passed since the last update, unless
    // subtitles are blocked or the instance suppresses them, and forgets the
    // windows that have gone.
    void UpdateTrack(float NewPosition, UInterpTrackInst* TrInst, bool bJump) override;
    FString GetEdHelperClassName() const override;
    bool AllowStaticActors() const override { return true; }
    bool IsSubtitleTrack() const override { return true; }

    TArray<FQuorSubtitleKey> SubtitleKeys; // in time order
};

inline constexpr uint32 QUORSUBTITLE_SUPPRESS = 1u << 0;

class UInterpTrackInstQuorSubtitle : public UInterpTrackInst
{
    DECLARE_CLASS(UInterpTrackInstQuorSubtitle, UInterpTrackInst, CLASS_Transient, Engine)

public:
    static void StaticRegisterProperties(UClass*);

    // Forgets the windows, clears the suppress bit and, in the game, has the
    // menu manager load the subtitle window's UI scene and skin.
    void InitTrackInst(UInterpTrack* Track) override;
    // Closes the windows it opened.
    void TermTrackInst(UInterpTrack* Track) override;

    // Closes every listed window that is still a subtitle window and empties
    // the list (the event skip and the end of the interp).
    void CloseSubtitleWindows();
    bool IsSuppressed() const { return (SubtitleFlags & QUORSUBTITLE_SUPPRESS) != 0; }
    // While set, no new subtitle opens.
    void SetSuppressed(bool bOn);

    // Fields, in their order.
    float LastUpdatePosition = -1.0f;
    TArray<int32> WindowIds; // the subtitle windows it opened
    uint32 SubtitleFlags = 0;
};

// ---- Force feedback ----

struct FQuorForceFeedbackKey
{
    DECLARE_STRUCT(FQuorForceFeedbackKey)
    static void StaticRegisterProperties(UScriptStruct*);

    float Time = 0.0f;
    // An entry of the track's waveform table; empty or "None" stops.
    FString WaveformName;
};

struct FQuorForceFeedbackEntry
{
    DECLARE_STRUCT(FQuorForceFeedbackEntry)
    static void StaticRegisterProperties(UScriptStruct*);

    FString Name;
    UForceFeedbackWaveform* Waveform = nullptr; // set in the editor
};

// What the player controller's events "QuorStartForceFeedback" and
// "QuorStopForceFeedback" are handed: the waveform to play (null to stop).
struct FQuorForceFeedbackEventParams
{
    UForceFeedbackWaveform* Waveform = nullptr;
};

// True for a waveform name that stops the rumble ("" or "None", any case).
bool QuorForceFeedback_IsStopName(const FString& Name);

// Each key starts a waveform of the table on player controller 0, or stops it.
class UInterpTrackQuorForceFeedback : public UInterpTrack
{
    DECLARE_CLASS(UInterpTrackQuorForceFeedback, UInterpTrack, CLASS_None, Engine)

public:
    UInterpTrackQuorForceFeedback();
    static void StaticRegisterProperties(UClass*);

    // Also gives every waveform name of the keys its table entry.
    int32 GetNumKeyframes() const override;
    void GetTimeRange(float& StartTime, float& EndTime) const override;
    float GetKeyframeTime(int32 KeyIndex) const override;
    // A new key's waveform name is empty.
    int32 AddKeyframe(float Time, UInterpTrackInst* TrInst, uint8 InitInterpMode) override;
    int32 SetKeyframeTime(int32 KeyIndex, float NewKeyTime, bool bUpdateOrder = true) override;
    void RemoveKeyframe(int32 KeyIndex) override;
    int32 DuplicateKeyframe(int32 KeyIndex, float NewKeyTime) override;
    bool GetClosestSnapPosition(float InPosition, const TArray<int32>& IgnoreKeys,
                                float& OutPosition) override;
    void PreviewUpdateTrack(float NewPosition, UInterpTrackInst* TrInst) override;
    void UpdateTrack(float NewPosition, UInterpTrackInst* TrInst, bool bJump) override;
    FString GetEdHelperClassName() const override;
    bool AllowStaticActors() const override { return true; }

    // The first entry named Name (any case); nullptr when none.
    const FQuorForceFeedbackEntry* FindEntry(const FString& Name) const;
    // Adds an entry for each key's waveform name that has none, from the last
    // key to the first; entries are never removed.
    void RefreshWaveformTable() const;

    TArray<FQuorForceFeedbackKey> FFKeys; // in time order
    // Kept in step with the keys by the key count.
    mutable TArray<FQuorForceFeedbackEntry> WaveformTable;
};

class UInterpTrackInstQuorForceFeedback : public UInterpTrackInst
{
    DECLARE_CLASS(UInterpTrackInstQuorForceFeedback, UInterpTrackInst, CLASS_Transient, Engine)

public:
    void InitTrackInst(UInterpTrack* Track) override;
    // Stops player controller 0's rumble.
    void TermTrackInst(UInterpTrack* Track) override;

    float LastUpdatePosition = -1.0f;
};

// ---- Visibility ----

enum EQuorToggleHiddenAction : uint8
{
    QTH_Show = 0,
    QTH_Hide = 1, // any other value hides as well
};

struct FQuorToggleHiddenKey
{
    DECLARE_STRUCT(FQuorToggleHiddenKey)
    static void StaticRegisterProperties(UScriptStruct*);

    float Time = 0.0f;
    uint8 Action = QTH_Show;
};

// The group actor is shown or hidden as its latest key says; before the
// first key it is hidden.
class UInterpTrackQuorToggleHidden : public UInterpTrack
{
    DECLARE_CLASS(UInterpTrackQuorToggleHidden, UInterpTrack, CLASS_None, Engine)

public:
    UInterpTrackQuorToggleHidden();
    static void StaticRegisterProperties(UClass*);

    int32 GetNumKeyframes() const override { return int32(ToggleKeys.size()); }
    void GetTimeRange(float& StartTime, float& EndTime) const override;
    float GetKeyframeTime(int32 KeyIndex) const override;
    // A new key takes the instance's new-key action.
    int32 AddKeyframe(float Time, UInterpTrackInst* TrInst, uint8 InitInterpMode) override;
    int32 SetKeyframeTime(int32 KeyIndex, float NewKeyTime, bool bUpdateOrder = true) override;
    void RemoveKeyframe(int32 KeyIndex) override;
    int32 DuplicateKeyframe(int32 KeyIndex, float NewKeyTime) override;
    bool GetClosestSnapPosition(float InPosition, const TArray<int32>& IgnoreKeys,
                                float& OutPosition) override;
    void PreviewUpdateTrack(float NewPosition, UInterpTrackInst* TrInst) override;
    // The jump flag is not used: the keys always state the visibility.
    void UpdateTrack(float NewPosition, UInterpTrackInst* TrInst, bool bJump) override;
    FString GetEdHelperClassName() const override;
    bool AllowStaticActors() const override { return true; }

    TArray<FQuorToggleHiddenKey> ToggleKeys; // in time order
};

inline constexpr uint32 QUORTOGGLE_SAVED_HIDDEN = 1u << 0;

class UInterpTrackInstQuorToggleHidden : public UInterpTrackInst
{
    DECLARE_CLASS(UInterpTrackInstQuorToggleHidden, UInterpTrackInst, CLASS_Transient, Engine)

public:
    // Saves the actor's hidden flag; term puts it back. (Our actors have no
    // separate editor-hidden flag to save beside it.)
    void InitTrackInst(UInterpTrack* Track) override;
    void TermTrackInst(UInterpTrack* Track) override;

    uint8 NewKeyAction = QTH_Show; // set by the editor's helper
    uint32 SavedFlags = 0;
};
