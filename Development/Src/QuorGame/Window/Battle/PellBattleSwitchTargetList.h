// The battle HUD strip of the other side's unions (types 3 to 6), toward
// which the player turns the union being commanded. Each union is one card
// with its plates, face, HP gauge, letter, markers, lock-up partners and unit
// dots. Every completed cursor move writes the union under the cursor into
// the target of the union status list's cursor row; a move that gives up a
// lock-up may first ask the player. The list also keeps the target union
// window on the union the battle reports as the active target, cycles the
// entries' status effects and replaces their situation signals.
#pragma once

#include "Development/Src/QuorGame/Window/Battle/PellBattleDisplayInfo.h"
#include "Development/Src/QuorGame/Window/PellWindow.h"

#include <functional>

class UPellCursor2D;
class UPellUIList;

inline constexpr int32 PELLSWITCH_SCENE = 58;
// The strip's columns; with n entries, entry i sits in column 8 - n + i.
inline constexpr int32 PELLSWITCH_COLUMNS = 8;
inline constexpr int32 PELLSWITCH_PARTNER_COLUMNS = 3;
inline constexpr int32 PELLSWITCH_UNIT_COLUMNS = 5;
// Letter codes "A" to "Z".
inline constexpr int32 PELLSWITCH_FIRST_LETTER = 65;
inline constexpr int32 PELLSWITCH_LAST_LETTER = 90;
inline constexpr int32 PELLSWITCH_SOUND_MOVE = 60;
inline constexpr int32 PELLSWITCH_SOUND_FUMBLE = 294;
inline constexpr float PELLSWITCH_COUNT_SECONDS = 0.5f;
// Draw offset while the decided commands wait for confirmation.
inline constexpr float PELLSWITCH_CONFIRM_DROP = 100.0f;
// The entry under the cursor slides this far down in the command choice.
inline constexpr float PELLSWITCH_CURSOR_SLIDE = 16.0f;

// m_LockupConfirm bits.
inline constexpr uint32 PELLSWITCH_CONFIRM_PENDING = 0x1; // a move waits for the answer
inline constexpr uint32 PELLSWITCH_CONFIRM_PREV = 0x2;    // that move goes to the previous entry
inline constexpr uint32 PELLSWITCH_CONFIRM_ASKED = 0x4;   // the confirm dialog was opened for it

// Virtual keys of the list.
inline constexpr uint8 PELLSWITCH_KEY_PREV = 30;
inline constexpr uint8 PELLSWITCH_KEY_NEXT = 31;

// A letter handed from the old entries to a rebuild; sort key -1 marks a
// letter taken during the rebuild.
struct FPellLetterPair
{
    int32 SortKey = 0;
    int32 Letter = 0;
};

// Where the list reads the windows that drive it. An empty slot asks the
// battle menu's windows: the union status list's row at its cursor and its
// row of a union, the command window's flags (bit 0: its confirmation is up,
// bit 1: hold) and its tutorial hold; 0 where a window keeps none. The
// lock-up kind of a pair is the situation signal's query (-1 without one);
// lock-up partners and mini situations are the battle logic's answers.
struct FPellSwitchTargetListLinks
{
    std::function<int32(int32 UnionA, int32 UnionB)> KindBetween;
    std::function<int32(int32 Union, int32 N)> LockupTarget;
    std::function<int32(int32 Union)> MiniSituation;
    std::function<FPellUnionInfo*()> ActiveEntry;
    std::function<FPellUnionInfo*(int32 Union)> PlayerEntry;
    std::function<uint32()> CommandFlags;
    std::function<bool()> IsTutorialPending;
};
FPellSwitchTargetListLinks& PellBattleSwitchTargetList_GetLinks();

class UPellBattleSwitchTargetList : public UPellSelectWindow
{
    DECLARE_CLASS(UPellBattleSwitchTargetList, UPellSelectWindow, CLASS_Transient, QuorGame)

public:
    void AddReferencedObjects(TArray<UObject*>& Out) override;
    // Entries still held (no OnRemove ran) let go of their objects.
    void FinishDestroy() override;

    // Once: no frame, UI scene 58, the three poses, the 2-D cursor (hidden),
    // the player's input.
    void Init() override;
    void Show() override { SetState(PELLWINDOW_SHOWING); }
    // Hiding, whatever the current state.
    void Hide() override { SetState(PELLWINDOW_HIDING); }
    void Close() override;
    // Entries released, letters forgotten, cursor released, scene closed.
    void OnRemove() override;
    void Draw(FCanvas* Canvas) override;
    // Opening, letters from "A", the entries built, the cursor shown.
    void CreatePanels() override;
    void Tick(float DeltaSeconds) override;

    // Entries rebuilt from the union rows; letters kept for unions already
    // listed; cursor on the battle's target; the target union window primed.
    void RebuildList();
    // The letter of the sort key: the one it had, else the next free one.
    int32 GetUnionLetter(int32 SortKey);
    // Stable order by ascending sort id.
    void SortRows();
    // 10 hides the command window and drops the strip; 10 -> 8 brings both back.
    virtual void SetSituation(int32 N);
    // A cursor move that writes the target, or asks before it gives up a lock-up.
    void SelectPrevTarget();
    void SelectNextTarget();
    // With more than one entry: sound 60, then the cursor wraps by one.
    void StepCursorPrev();
    void StepCursorNext();
    // Counters, status words and sort ids of the listed unions from their
    // rows; outside the command input the target union window follows the
    // battle's target.
    void UpdateUnionValues();
    // Sound 294 and new fumble effects for the union's entry; nothing for a
    // union without one.
    void StartFumble(int32 Union);

    // The battle menu's names of the same operations.
    virtual void Rebuild() { RebuildList(); }
    virtual void Refresh() { UpdateUnionValues(); }
    virtual void FumbleSignal(int32 Union) { StartFumble(Union); }

    // The entry of the union, or null.
    FPellUnionInfo* FindEntry(int32 Union);
    // The entry under the cursor, or null for an empty list.
    FPellUnionInfo* GetCursorEntry();

    // Fields, in their order.
    TArray<FPellUnionInfo> m_UnionInfo;
    int32 m_NextLetter = 0;
    TArray<FPellLetterPair> m_LetterPairs;
    int32 m_Situation = 0;
    int32 m_ShownTargetUnion = -1;
    int32 m_SignalTargetUnion = -1;
    uint32 m_LockupConfirm = 0;        // PELLSWITCH_CONFIRM_* bits
    UPellCursor2D* m_Cursor = nullptr; // owned, rooted
    UObject* m_PlayerInput = nullptr;

private:
    void ReleaseEntry(FPellUnionInfo& Entry);
    // Every entry released (pairs of the entries that may keep their letter
    // appended first) and the list emptied.
    void ReleaseEntries();
    FPellUnionInfo BuildEntry(int32 Row, const uint8* Data);
    void PlaceCursorAtStart();
    void PrimeTargetWindow();
    // The three follow rules of the target union window for target T.
    void FollowTarget(int32 T);
    void RefreshSituationSignals();
    void SelectTarget(bool bPrev);
    void StepCursor(bool bPrev);
    // The lock-up answer; false while the dialog has not answered.
    bool TakeLockupAnswer();
    void MarkSignalsDirty(FPellUnionInfo* Active);
    void CycleEffects(float DeltaSeconds);
    void HandleKeys();
    void AdvanceCountersAndSlide(float DeltaSeconds);
    bool MayTakeKeys() const;

    // Drawing.
    void DrawEntry(FCanvas* Canvas, UPellUIList& List, FPellUnionInfo& Entry, int32 Column,
                   bool bUnderCursor);
    void DrawBar(FCanvas* Canvas, int32 Count);
    void PlaceCursor(UPellUIList& List, int32 Count);
};
