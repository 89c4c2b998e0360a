// The Matinee editor's logic: the interp action it opened, the active group
// and track, the key selection, adding, moving and deleting keys through the
// tracks' helpers, the end and play position, snapping, the key-time entry
// and the editor's menus as data. Its window (WxMatinee) gives it dialogs and
// redraws; a test gives it scripted answers.
#pragma once

#include "Platform/Editor/EditorMenu.h"
#include "Platform/Editor/InterpTrackHelper.h"
#include "Platform/Engine/InterpTrackDraw.h"

#include <functional>
#include <memory>

class UInterpData;
class UInterpTrackInst;

// The Matinee edit mode's id among the editor modes.
inline constexpr int32 EM_InterpEdit = 4;

// The engine's command ids of the Matinee editor.
enum EMatineeCommand : int32
{
    IDM_INTERP_ADDKEY = 12201,
    IDM_INTERP_DELETEKEYS = 12202,
    IDM_INTERP_SETKEYTIME = 12203,
    IDM_INTERP_SETKEYVALUE = 12204,
    IDM_INTERP_SELECTKEYSSECTION = 12205,
    IDM_INTERP_DUPLICATEKEYS = 12206,
    IDM_INTERP_UNDO = 12207,
    IDM_INTERP_REDO = 12208,
    IDM_INTERP_TOGGLE_SNAP = 12209,
    IDM_INTERP_TOGGLE_SNAP_TIME_TO_FRAMES = 12210,
    IDM_INTERP_ANIMKEY_LOOP = 12211,
    IDM_INTERP_ANIMKEY_NOLOOP = 12212,
    IDM_INTERP_ANIMKEY_REVERSE = 12213,
    // The key interpolation modes of the selected keys, one id each from
    // CIM_Linear on, and their sub-menu.
    IDM_INTERP_KEYMODE_MENU = 12214,
    IDM_INTERP_KEYMODE_FIRST = 12220,
    IDM_INTERP_KEYMODE_LAST = 12225,
    // The mode of new keys, likewise.
    IDM_INTERP_INITIALMODE_MENU = 12215,
    IDM_INTERP_INITIALMODE_FIRST = 12226,
    IDM_INTERP_INITIALMODE_LAST = 12231,
    // The new-track items of the empty-area menu, one id per track class.
    IDM_INTERP_NEWTRACK_FIRST = 12240,
    IDM_INTERP_NEWTRACK_LAST = 12299,
};

// What a selected key's track is, for the key menu: the first that applies
// in this order (subclasses match too).
enum class EMatineeKeyKind : uint8
{
    Movement,
    Event,
    Director,
    AnimControl,
    Float,
    Vector,
    Other,
};
EMatineeKeyKind MatineeKeyKindOf(const UInterpTrack* Track);

class FMatineeEditor;

// Where the game adds its items to the editor's menus (each made anew).
struct FMatineeMenuHooks
{
    std::function<void(FMatineeEditor&, FEditorMenuBar&)> AddMenuBarItems;
    std::function<void(FMatineeEditor&, FEditorMenu&)> AddEmptyAreaItems;
    std::function<void(FMatineeEditor&, FEditorMenu&)> AddKeyItems;
};
FMatineeMenuHooks& GetMatineeMenuHooks();

class FMatineeEditor
{
public:
    // Opens on the action: its data's track instances are made (actors'
    // places kept), GInterpEditorContext points here and the Matinee edit
    // mode becomes current. Interp without data opens with nothing to edit.
    explicit FMatineeEditor(USeqAct_Interp* InInterp);
    // Puts the actors back where they were, ends the instances, clears the
    // context and goes back to the default mode.
    virtual ~FMatineeEditor();
    FMatineeEditor(const FMatineeEditor&) = delete;
    FMatineeEditor& operator=(const FMatineeEditor&) = delete;

    USeqAct_Interp* GetInterp() const { return Interp; }
    UInterpData* GetData() const { return IData; }

    // ---- Groups, tracks and the active track ----
    void SetActiveGroup(UInterpGroup* Group);
    // Group and track made active (a track index outside the group: none).
    void SetActiveTrack(UInterpGroup* Group, int32 TrackIndex);
    UInterpGroup* GetActiveGroup() const { return Context.ActiveGroup; }
    int32 GetActiveTrackIndex() const { return ActiveTrackIndex; }
    UInterpTrack* GetActiveTrack() const;
    // The active group's first instance, and its instance of the active track.
    UInterpGroupInst* GetActiveGroupInst() const;
    UInterpTrackInst* GetActiveTrackInst() const;
    UInterpTrack* GetTrack(UInterpGroup* Group, int32 TrackIndex) const;
    // A new track of Class in the active group, asked of and set up by the
    // class's helper, in one undo step "NewTrack". Null when refused.
    UInterpTrack* AddTrackToActiveGroup(UClass* TrackClass);

    // ---- Key selection ----
    const TArray<FInterpEdSelKey>& GetSelectedKeys() const { return SelectedKeys; }
    int32 NumSelectedKeys() const { return int32(SelectedKeys.size()); }
    bool KeyIsInSelection(UInterpGroup* Group, int32 TrackIndex, int32 KeyIndex) const;
    void AddKeyToSelection(UInterpGroup* Group, int32 TrackIndex, int32 KeyIndex);
    void RemoveKeyFromSelection(UInterpGroup* Group, int32 TrackIndex, int32 KeyIndex);
    void ClearKeySelection();
    // Selects the keys of every track that lie within the loop section.
    void SelectKeysInSection();
    UInterpTrack* GetSelectedKeyTrack(const FInterpEdSelKey& Key) const;

    // ---- Keys ----
    // A key on the active track at the play position (snapped), asked of and
    // filled by the track's helper, in one undo step "AddKey"; the new key
    // is selected. INDEX_NONE when there is no track or the helper refused.
    int32 AddKey();
    // The selected keys removed (highest index first on each track); with
    // bTransact in one undo step "DeleteSelectedKeys".
    void DeleteSelectedKeys(bool bTransact = true);
    // A drag of the selected keys: Begin opens the undo step "MoveKeys",
    // Move shifts each key from where it was at Begin by Delta seconds
    // (snapped when snapping is on), End closes the step.
    void BeginMoveSelectedKeys();
    void MoveSelectedKeys(float DeltaSeconds);
    void EndMoveSelectedKeys();
    bool IsMovingKeys() const { return MoveTransaction != INDEX_NONE; }
    // Copies of the selected keys, one snap step later (or 0.5 s), selected.
    void DuplicateSelectedKeys();
    // The key-time entry on the one selected key; the key moves to the time
    // entered (the keys re-sorted, the selection following it).
    bool SetSelectedKeyTime();
    // The interpolation mode of the selected curve keys (movement, float,
    // vector), tangents recomputed.
    void SetSelectedKeysInterpMode(uint8 Mode);

    // ---- The sequence ----
    // Length := NewEnd (never below 0); a play position beyond it comes back
    // to it; the loop section is clamped into 0..length.
    void SetInterpEnd(float NewEnd);
    // The play position (clamped into 0..length) and every track previewed there.
    void SetInterpPosition(float NewPosition);
    float GetInterpPosition() const;
    float GetInterpLength() const;

    // ---- Snap ----
    bool bSnapEnabled = false;
    // Snap steps are frames of SnapAmount seconds when bSnapToFrames.
    bool bSnapToFrames = false;
    float SnapAmount = 1.0f / 30.0f;
    // The nearest snap step (unchanged with snapping off).
    float SnapTime(float Time) const;

    // The interpolation mode given to new curve keys.
    uint8 InitialInterpMode = CIM_CurveAuto;

    // ---- Undo ----
    // Both answer false when there was nothing to undo or redo.
    bool Undo();
    bool Redo();

    // ---- Dialogs and redraws: the window's (a test's) answers ----
    // One line of text; false when cancelled. bLocalize: the labels are
    // localisation keys.
    virtual bool PromptString(const FString& /*Title*/, const FString& /*Caption*/, const FString& /*Default*/,
                              bool /*bLocalize*/, FString& /*Out*/)
    {
        return false;
    }
    // The key-time entry: seconds, or frames of SnapAmount when frame
    // snapping is on; false when cancelled or not a number.
    virtual bool PromptKeyTime(float CurrentSeconds, float& OutSeconds);
    // An open-file choice; false when cancelled.
    virtual bool PromptOpenFile(const FString& /*Title*/, const FString& /*Wildcard*/, FString& /*OutPath*/)
    {
        return false;
    }
    virtual void RefreshViews() {}

    // ---- Menus ----
    void BuildMenuBar(FEditorMenuBar& Bar);
    // The menu of the selected keys (empty when none is selected).
    std::unique_ptr<FEditorMenu> MakeKeyMenu();
    // The menu of the empty track area: new tracks for the active group.
    std::unique_ptr<FEditorMenu> MakeEmptyAreaMenu();
    // The engine's commands; false for an id it does not know.
    bool ProcessCommand(int32 Id);
    // The check state of a check item; false for an id without one.
    bool GetCommandCheck(int32 Id, bool& bOutChecked) const;
    // The track classes the empty-area menu offers, in id order.
    TArray<UClass*> GetNewTrackClasses() const;

protected:
    USeqAct_Interp* Interp = nullptr;
    UInterpData* IData = nullptr;
    FInterpEditorContext Context;
    FInterpEditorContext* PreviousContext = nullptr;
    int32 ActiveTrackIndex = INDEX_NONE;
    TArray<FInterpEdSelKey> SelectedKeys;
    TArray<float> MoveStartTimes;
    int32 MoveTransaction = INDEX_NONE;
    int32 PreviousMode = 0;
};
