// The controller of the member screen: the party's unions with their five
// member slots and the free units, the large unit-info screen over them, the
// sort of the free units and, opened from the guild, the dismissal of a
// member with its chain of questions and messages (a departed leader's union
// is dissolved, and the union board opens when no ordinary union is left or
// a must-join unit stands free). Its state is the frame's CurrentState, its
// panel ids the frame's PanelHandles (eight slots, six panels).
#pragma once

#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyScreenCtrl.h"

#include <array>

// States.
enum EDaxPartyMemberState : uint8
{
    DAXPARTYMEMBER_STATE_BROWSE = 0,
    DAXPARTYMEMBER_STATE_UNION_BOARD = 1,
    DAXPARTYMEMBER_STATE_LEAVE = 3,
};

// Cursor areas.
enum : int32
{
    DAXPARTYMEMBER_AREA_UNIONS = 0,
    DAXPARTYMEMBER_AREA_FREE = 1,
    DAXPARTYMEMBER_AREA_TROOPERS = 2,
};

// Bits of m_ScreenFlags.
inline constexpr int32 DAXPARTYMEMBER_TROOPERS_ON = 0x1;
inline constexpr int32 DAXPARTYMEMBER_WAIT_UNIT_INFO = 0x2;
inline constexpr int32 DAXPARTYMEMBER_PENDING_LEADER = 0x4;
inline constexpr int32 DAXPARTYMEMBER_WAIT_SORT = 0x8;

// Panel slots; entry 7 of the visibility vector is the small unit-info
// screen's switch.
enum : int32
{
    DAXPARTYMEMBER_PANEL_KEY_SIGNAL = 0,
    DAXPARTYMEMBER_PANEL_LEADER_LIST = 1,
    DAXPARTYMEMBER_PANEL_TITLE = 2,
    DAXPARTYMEMBER_PANEL_TROOPER_LIST = 3,
    DAXPARTYMEMBER_PANEL_UNIT_LIST = 4,
    DAXPARTYMEMBER_PANEL_UNION_UNIT_NUM = 5,
    DAXPARTYMEMBER_PANELS_VISITED = 6,
    DAXPARTYMEMBER_SMALL_INFO_ENTRY = 7,
    DAXPARTYMEMBER_PANEL_SLOTS = 8,
};

inline constexpr int32 DAXPARTYMEMBER_SCENE = 36;
// The most unions the screen's columns and keys reach.
inline constexpr int32 DAXPARTYMEMBER_MAX_COLUMNS = 7;

// The unit sort key of each entry of the sort submenu (0 to 10).
inline constexpr int32 DAXPARTY_UNIT_SORT_KEYS[11] = {0, 1, 2, 10, 6, 8, 7, 9, 3, 4, 5};
inline constexpr int32 DAXPARTY_UNIT_SORT_ENTRIES = 11;

class UDaxMenuPartyMemberCtrl : public UDaxMenuPartyScreenCtrl
{
    DECLARE_CLASS(UDaxMenuPartyMemberCtrl, UDaxMenuPartyScreenCtrl, CLASS_Transient, QuorGame)

public:
    // Once: the lists built (troopers off, member total counted), then the
    // frame's start (scene 36, eight empty panel ids).
    void Init() override;
    // Opening: the "unit_list" guidance line, the five panels made in the
    // order 0, 2, 5, 4, 1 and hidden at once, the menu manager's copy of
    // the scene let go.
    void CreatePanels() override;
    // The held windows and panels closed, the small unit-info screen let go,
    // state 3.
    void Close() override;
    // The state switch, the visibility vector, the small unit-info screen,
    // then the first pending wait or the state's update.
    void Tick(float DeltaSeconds) override;

    int32 GetSceneNumber() const override { return DAXPARTYMEMBER_SCENE; }
    int32 GetPanelSlotCount() const override { return DAXPARTYMEMBER_PANEL_SLOTS; }
    int32 GetVisitedPanelCount() const override { return DAXPARTYMEMBER_PANELS_VISITED; }
    UClass* GetPanelClass(int32 Slot) const override;
    // Creation order: 0, 2, 5, 4, 1.
    int32 GetPanelCreationSlot(int32 Index) const override;

    // 0 the party menu, 1 the guild's dismissal.
    void SetMode(uint8 InMode) { m_Mode = InMode; }
    void SetRequestedState(uint8 S) { RequestedState = S; }

    // The four lists and the member total, rebuilt together.
    void RebuildLists();
    // The union under the union cursor; -1 outside the list.
    int32 GetCursorUnion() const;
    // The unit under the cursor in the current area; -1 for none.
    int32 GetCursorUnit() const;

    uint8 m_Mode = 0;
    int32 m_CursorArea = DAXPARTYMEMBER_AREA_UNIONS;
    int32 m_UnionCursor = 0;
    int32 m_MemberSlot = 0;
    int32 m_FreeCursor = 0;
    int32 m_TrooperCursor = 0;
    int32 m_SelectedUnit = 0;
    // "t_union_param" rows: ordinary unions by display order, then guests.
    TArray<int32> m_UnionList;
    // "t_unit_param" rows in no union, by sort order.
    TArray<int32> m_FreeList;
    // Never filled on this screen.
    TArray<int32> m_TrooperList;
    int32 m_MemberTotal = 0;
    int32 m_ScreenFlags = 0;
    int32 m_PendingUnit = -1;
    // Windows waited for; -1 none (never 0, which would count as pending).
    int32 m_DismissDialogId = -1;
    int32 m_LeaderDialogId = -1;
    int32 m_MemberLeftId = -1;
    int32 m_LeaderLeftId = -1;
    int32 m_UnionNoticeId = -1;
    bool m_bRefresh = false;
    // The last tick's visibility vector: panel slots 0 to 5, entry 7 the
    // small unit-info screen.
    std::array<uint8, DAXPARTYMEMBER_PANEL_SLOTS> m_Visibility{};

private:
    void EnterState(uint8 S);
    void UpdateBrowse();
    void UpdateUnionBoard();
    void UpdateVisibility();
    void MoveInUnions();
    // The free-unit list, or (troopers) the trooper list, with its cursor.
    void MoveInList(bool bTroopers);
    void EnterTroopers();
    void LeaveTroopers();
    void Refresh();
    void ChooseDismissal();
    void UpdateDismissDialog();
    void UpdateLeaderDialog();
    void UpdateMemberLeft();
    void UpdateLeaderLeft();
    void UpdateUnionNotice();
    void UpdateUnitInfoWait();
    void UpdateSortResult();
    void OpenUnitInfo(bool bWithDecide);
    void OpenSort();
    // The departure message of Unit into Id, with its name and voice.
    void OpenDeparture(int32 Unit, int32& Id);
    // A system message with Label into Id; false when none opened.
    bool OpenSystemMessage(const TCHAR* Label, int32& Id);
    void FixCursorA();
    void FixCursorB();
    void SelectFromCursor();
    void RefreshCountPanel();
    void RenumberOrdinaryUnions();
    void Sound(int32 N) const { PlaySystemSound(N); }
};
