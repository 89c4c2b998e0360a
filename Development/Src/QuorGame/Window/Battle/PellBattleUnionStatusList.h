// The battle HUD list of the player's side (union types 0, 1 and 2): one
// row per union with its plates, leader face, row number, HP, AP and morale
// gauges, status images and effects, lock-up partners, unit dots and the
// marks of the commands already decided. Its cursor is the union being given
// a command. The rows are built from the union records, refreshed from them
// every battle-menu update, and feed the active union window and the player
// unit list. In the command input (situation 8) and its confirmation (10)
// every row is drawn; in other situations only the unions of one action.
#pragma once

#include "Development/Src/QuorGame/Window/Battle/PellBattleDisplayInfo.h"
#include "Development/Src/QuorGame/Window/PellWindow.h"

class UPellUIList;

inline constexpr int32 PELLUNIONLIST_SCENE = 57;
// The list's cells; with n rows, row k sits in cell 8 - n + k.
inline constexpr int32 PELLUNIONLIST_CELLS = 8;
inline constexpr int32 PELLUNIONLIST_UNIT_COLUMNS = 5;
inline constexpr int32 PELLUNIONLIST_LOCKUP_COLUMNS = 3;
inline constexpr float PELLUNIONLIST_COUNT_SECONDS = 0.5f;
// Draw offset while the decided commands wait for confirmation.
inline constexpr float PELLUNIONLIST_CONFIRM_DROP = 130.0f;
// The cursor row slides this far (left) in the command input.
inline constexpr float PELLUNIONLIST_CURSOR_SLIDE = -16.0f;
// Rows of union types 1 and 2 sit this much lower than their cell.
inline constexpr float PELLUNIONLIST_GUEST_DROP = 5.0f;
inline constexpr int32 PELLUNIONLIST_SOUND_FUMBLE = 294;
// Mini situation answers of the battle logic.
inline constexpr int32 PELLUNIONLIST_MINI_UNCHANGED = 1000;
inline constexpr int32 PELLUNIONLIST_MINI_NONE = -1;
// A "battle_lockup" signal kind of 255 shows no signal.
inline constexpr int32 PELLUNIONLIST_NO_SIGNAL_KIND = 255;

class UPellBattleUnionStatusList : public UPellSelectWindow
{
    DECLARE_CLASS(UPellBattleUnionStatusList, UPellSelectWindow, CLASS_Transient, QuorGame)

public:
    // Rows still held (no OnRemove ran) let go of their objects.
    void FinishDestroy() override;

    // Once: no frame, UI scene 57, its three poses, the player's input.
    void Init() override;
    void Show() override { SetState(PELLWINDOW_SHOWING); }
    // Hiding, unless closing or closed.
    void Hide() override;
    void Close() override;
    // Rows and marks released, the UI scene closed.
    void OnRemove() override;
    void Draw(FCanvas* Canvas) override;
    // Opening, then the rows built.
    void CreatePanels() override;
    void Tick(float DeltaSeconds) override;

    // The poses "mini_uinion_Panel_start", "mini_uinion_Panel" and
    // "mini_uinion_Panel_end" of the held UI scene bound.
    void BindPoses();

    // Every row rebuilt from the union records (the battle menu's type-1/2
    // count with it); the cursor on the first commandable union, or on the
    // active union outside the command input; the active union window primed.
    void RebuildList();
    // Counters, maxima, sort ids and status looks from the records; outside
    // the command input the active union window follows the acting union.
    void UpdateUnionValues();
    // 10 drops the list by 130 pixels; any other number puts it back.
    void SetSituation(int32 N);
    // To the next (previous) row that can take a command; no wrap. The new
    // row's union gets its command-input voice.
    void StepCursorNext();
    void StepCursorPrev();
    // The unions of the compact drawing, in order (a copy).
    void SetOrderList(const TArray<int32>& Unions);
    // Sound 294 and new fumble effects for the union's row; nothing for a
    // union without one.
    void StartFumble(int32 Union);

    void DrawFullList(FCanvas* Canvas);
    void DrawOrderList(FCanvas* Canvas);

    // The battle menu's and the action order list's names of the same operations.
    virtual void Rebuild() { RebuildList(); }
    virtual void Refresh() { UpdateUnionValues(); }
    virtual void FumbleSignal(int32 Union) { StartFumble(Union); }
    virtual void SetMode(int32 N) { SetSituation(N); }
    void SetUnions(const TArray<int32>& Unions) { SetOrderList(Unions); }
    // The rows that can take a command.
    virtual int32 GetCommandUnionCount() const { return m_CommandableCount; }

    // The cell row k of n takes (negative above the list for more than 8 rows).
    static int32 GetCellOfRow(int32 K, int32 N) { return PELLUNIONLIST_CELLS - N + K; }
    // The unit column of unit j of n: the units fill the right end.
    static int32 GetUnitColumn(int32 J, int32 N) { return PELLUNIONLIST_UNIT_COLUMNS - N + J; }

    // The row of the union, or null.
    FPellUnionInfo* FindRow(int32 Union);
    // The row under the cursor, or null for an empty list.
    FPellUnionInfo* GetCursorRow();

    // Fields, in their order.
    TArray<FPellCommandMark> m_CommandMarks;
    TArray<FPellUnionInfo> m_UnionInfo; // by ascending m_SortId
    int32 m_Situation = 0;
    int32 m_ShownActiveUnion = -1;
    int32 m_SignalActiveUnion = -1;
    int32 m_CommandableCount = 0;
    TArray<int32> m_OrderList;
    UObject* m_PlayerInput = nullptr;

private:
    void ReleaseRow(FPellUnionInfo& Row);
    void ReleaseRows();
    FPellUnionInfo BuildRow(int32 Union, const uint8* Data);
    void PrimeActiveWindow();
    void FollowActiveUnion();
    void RefreshSituationSignals();
    void ReplaceSituationSignal(FPellUnionInfo& Row, int32 Mini);
    void CycleEffects(FPellUnionInfo& Row, float DeltaSeconds);
    void SlideRows();
    void StepCursor(bool bPrev);

    // Drawing.
    void DrawRow(FCanvas* Canvas, UPellUIList& List, FPellUnionInfo& Row, int32 Cell, bool bFull,
                 bool bCursor);
    void DrawCommandMarks(FCanvas* Canvas, UPellUIList& List);
    void DrawHeader(FCanvas* Canvas);
};
