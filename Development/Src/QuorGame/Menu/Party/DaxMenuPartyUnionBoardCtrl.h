// The controller of the union board: the party's unions as a strip (formed
// ordinary unions, empty slots, special unions), each union's commands (make,
// check members, change formation, change members, disband), the union
// reorder, the formation choice, the member placement with its preview in
// the union rows and the special formation check, the candidate browsing, the
// sort of the candidates and the tutorials. Every change is written to the
// union rows at once; a cancel restores the union from the snapshot taken
// when its command was decided. Its state is the frame's CurrentState, its
// panel ids the frame's PanelHandles (fifteen ids, thirteen panel slots).
#pragma once

#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyScreenCtrl.h"

#include <array>

// States.
enum EDaxPartyBoardState : uint8
{
    DAXPARTYBOARD_STATE_UNIONS = 0,
    DAXPARTYBOARD_STATE_COMMANDS = 1,
    DAXPARTYBOARD_STATE_MEMBER_CHECK = 2,
    DAXPARTYBOARD_STATE_FORMATION = 3,
    DAXPARTYBOARD_STATE_PLACEMENT = 4,
    DAXPARTYBOARD_STATE_SPECIAL_CHECK = 5,
    DAXPARTYBOARD_STATE_SPECIAL_NOTICE = 6,
    DAXPARTYBOARD_STATE_MOVE = 7,
    DAXPARTYBOARD_STATE_DISBAND = 8,
    DAXPARTYBOARD_STATE_NOTICE = 9,
    DAXPARTYBOARD_STATE_LEFT = 11,
};

// Command codes.
enum : uint8
{
    DAXPARTYBOARD_CMD_MAKE = 0,
    DAXPARTYBOARD_CMD_CHECK = 1,
    DAXPARTYBOARD_CMD_FORMATION = 2,
    DAXPARTYBOARD_CMD_MEMBERS = 3,
    DAXPARTYBOARD_CMD_DISBAND = 4,
};

// Bits of m_BoardFlags.
inline constexpr int32 DAXPARTYBOARD_FORMATION_CHOSEN = 0x01;
inline constexpr int32 DAXPARTYBOARD_TROOPERS_OFFERED = 0x02;
inline constexpr int32 DAXPARTYBOARD_RESERVE_FOCUS = 0x04;
inline constexpr int32 DAXPARTYBOARD_SORT_OPEN = 0x08;
inline constexpr int32 DAXPARTYBOARD_BROWSING = 0x10;
inline constexpr int32 DAXPARTYBOARD_LEADER_FITS = 0x20;
inline constexpr int32 DAXPARTYBOARD_UNIT_FITS = 0x40;
inline constexpr int32 DAXPARTYBOARD_UNIT_INFO_OPEN = 0x80;

// Bits of the menu manager's tutorial flags the board shows once.
inline constexpr uint32 DAXPARTYBOARD_TUTORIAL_FORMATION = 0x1;
inline constexpr uint32 DAXPARTYBOARD_TUTORIAL_PLACE_1 = 0x2;
inline constexpr uint32 DAXPARTYBOARD_TUTORIAL_PLACE_2 = 0x4;
inline constexpr uint32 DAXPARTYBOARD_TUTORIAL_SPECIAL = 0x8;

// Panel slots; entry 14 of the visibility vector is the small unit-info
// screen's switch.
enum : int32
{
    DAXPARTYBOARD_PANEL_JIN_HELP = 0,
    DAXPARTYBOARD_PANEL_JIN_SELECT = 1,
    DAXPARTYBOARD_PANEL_RESERVE_INFO = 3,
    DAXPARTYBOARD_PANEL_RESERVE_SELECT = 4,
    // Kept for the trooper select panel, which nothing creates.
    DAXPARTYBOARD_PANEL_TROOPER_SELECT = 6,
    DAXPARTYBOARD_PANEL_TITLE = 7,
    DAXPARTYBOARD_PANEL_UNION_INFO = 8,
    DAXPARTYBOARD_PANEL_UNION_SELECT = 9,
    DAXPARTYBOARD_PANEL_UNIT_LIST = 10,
    DAXPARTYBOARD_PANEL_UNION_UNIT_NUM = 11,
    DAXPARTYBOARD_PANEL_FORM_BOARD = 12,
    DAXPARTYBOARD_PANELS_VISITED = 13,
    DAXPARTYBOARD_SMALL_INFO_ENTRY = 14,
    DAXPARTYBOARD_PANEL_SLOTS = 15,
};

inline constexpr int32 DAXPARTYBOARD_SCENE = 39;
inline constexpr int32 DAXPARTYBOARD_MEMBERS = 5;
// The seven union values the union card counts: hp, ap, ap charge, physical
// and magical attack, physical and magical defence.
inline constexpr int32 DAXPARTYBOARD_VALUES = 7;

// The union as it was when a command was decided.
struct FDaxUnionSnapshot
{
    int32 Enable = 0;
    int32 Type = 0;
    int32 NameType = -1;
    int32 Formation = -1;
    std::array<int32, DAXPARTYBOARD_MEMBERS> Members{-1, -1, -1, -1, -1};
    // The seven values, in the card's order.
    std::array<int32, DAXPARTYBOARD_VALUES> Values{};
    // The unit rows ("t_unit_param", bytes) as they were: a preview leaves
    // the formation values of the units it tried in their rows.
    TArray<uint8> UnitRows;
};

// The seven values of a union row in the card's order (hp, ap charge, ap,
// physical attack, physical defence, magical attack, magical defence); zeros
// without it.
std::array<int32, DAXPARTYBOARD_VALUES> DaxPartyBoard_UnionValues(int32 UnionRow);

class UDaxMenuPartyUnionBoardCtrl : public UDaxMenuPartyScreenCtrl
{
    DECLARE_CLASS(UDaxMenuPartyUnionBoardCtrl, UDaxMenuPartyScreenCtrl, CLASS_Transient, QuorGame)

public:
    // Once: the formation list (row 0 when the party can use none), the
    // union, candidate and command lists, then the frame's start (scene 39,
    // fifteen empty panel ids).
    void Init() override;
    // Opening: alone or not, the "union_board" guidance line, the ten panels
    // made and hidden at once, the roster at opening, the menu manager's copy
    // of the scene let go.
    void CreatePanels() override;
    // Units that left every union let go of their residents, the held
    // windows and the panels closed, state 3.
    void Close() override;
    // The state switch, the visibility, then the first pending wait or the
    // state's update.
    void Tick(float DeltaSeconds) override;

    int32 GetSceneNumber() const override { return DAXPARTYBOARD_SCENE; }
    int32 GetPanelSlotCount() const override { return DAXPARTYBOARD_PANEL_SLOTS; }
    int32 GetVisitedPanelCount() const override { return DAXPARTYBOARD_PANELS_VISITED; }
    UClass* GetPanelClass(int32 Slot) const override;

    void SetRequestedState(uint8 S) { RequestedState = S; }

    // The lists (DaxMenuPartyUnionBoardCtrl.cpp).
    void RebuildUnionList();
    void RebuildReserveList();
    void RebuildCommandList();
    // The union under the union cursor; -1 outside the list.
    int32 GetCursorUnion() const;
    // The candidate under the reserve cursor; -1 outside the list or on the
    // leave-empty entry.
    int32 GetCursorCandidate() const;

    // The union shown by the union card, the unit list and the formation
    // board, and the union strip asked to redraw; Force 1 after a change.
    void SetPanelsUnion(int32 Union, int32 Force);
    // SetPanelsUnion with the union under the cursor.
    void NotifyChosenUnion(int32 Force);
    // The formation shown by the formation help and the formation board.
    void SetPanelsFormation(int32 Formation, int32 Force);
    // The union under the cursor (Force) and its formation (Force) shown.
    void ShowUnion(int32 Force);
    // The count and candidate panels asked to read again.
    void RefreshCountPanel();
    void RefreshReservePanel();

    uint8 m_bOpenedAlone = 0;
    // "t_union_param" rows in board order; the first m_FormedUnionCount are
    // formed ordinary unions.
    TArray<int32> m_UnionList;
    int32 m_UnionCursor = 0;
    int32 m_FormedUnionCount = 0;
    int32 m_SortDestination = 0;
    TArray<uint8> m_CommandList;
    TArray<int32> m_CommandEnabled;
    int32 m_CommandCursor = 0;
    // "t_unit_param" rows; in placement the last entry may be -1 (leave the
    // position empty).
    TArray<int32> m_ReserveList;
    int32 m_ReserveCursor = 0;
    // Never filled on this screen.
    TArray<int32> m_TrooperList;
    int32 m_TrooperCursor = 0;
    // Counted down by the tick; the trooper cards shuffle while positive.
    float m_TrooperShuffleTime = 0.0f;
    int32 m_MemberCheckPos = 0;
    // "battle_jin_data" rows the party can use.
    TArray<int32> m_FormationList;
    int32 m_FormationCursor = 0;
    FDaxUnionSnapshot m_Snapshot;
    // Placement (DaxMenuPartyUnionBoardPlacement.cpp): the position being
    // chosen and the union's slots as they stood when each position began.
    int32 m_PlacePos = 0;
    std::array<std::array<int32, DAXPARTYBOARD_MEMBERS>, DAXPARTYBOARD_MEMBERS> m_PlaceRows{};
    // Units in a union when the board opened.
    TArray<int32> m_RosterAtOpen;
    // Windows waited for; -1 none.
    int32 m_ConfirmWindow = -1;
    int32 m_NoticeWindow = -1;
    int32 m_SpecialNoticeWindow = -1;
    int32 m_TutorialWindow = -1;
    int32 m_SpecialNoticeAfterRestore = -1;
    int32 m_BoardFlags = 0;
    bool m_bRefresh = false;

    // ---- Placement and restore (DaxMenuPartyUnionBoardPlacement.cpp) ----
    void EnterPlacement();
    void LeavePlacement();
    void PreparePosition();
    void UpdatePlacement();
    void RefreshPlacement();
    void UpdateSpecialCheck();
    void UpdateSpecialNotice();
    // The union under the cursor back as the snapshot holds it; with the
    // check, a special formation it now earns is announced.
    void RestoreFromSnapshot(bool bWithCheck);
    void UpdateSpecialNoticeAfterRestore();
    // The candidate list's placement entries (the union's later members, the
    // snapshot's members first, the leave-empty entry).
    void AddPlacementCandidates();

    // ---- Shared steps (DaxMenuPartyUnionBoardCtrl.cpp) ----
    // A system message with Label and sound type into Id; false when none
    // opened. Tutorial windows have their window flag 8 cleared.
    bool OpenSystemMessage(const TCHAR* Label, int32 SoundType, int32& Id, bool bTutorial = false);
    // Whether the window of Id is still a system message window.
    bool IsMessageThere(int32 Id) const;
    // The name of the formation row's first name number (word_battle_jin)
    // put into the menu manager's second message parameter list.
    void SetFormationNameParam(int32 Formation) const;
    void OpenSort();
    void UpdateSortResult();
    // The large unit-info screen over the board on Units from Start.
    void OpenUnitInfo(const TArray<int32>& Units, int32 Start, int32 SoundNumber);
    void UpdateUnitInfoWait();
    // Display orders 0, 1, 2 ... along the union list: formed ordinary
    // unions, formed special unions, then the rest.
    void RenumberDisplayOrders();
    void ShowSubMenuMask(bool bShow) const;
    void Sound(int32 N) const { PlaySystemSound(N); }

    // ---- The board's own steps (DaxMenuPartyUnionBoardCtrl.cpp) ----
    // The panels shown now (bit k: slot k; bit 14 the small unit-info
    // screen): the state's table, then the overrides.
    uint32 GetShownPanels() const;
    // ShowUnion, then the union's leader in the small unit-info screen.
    void ShowUnionWithLeader(int32 Force);
    // The union as its row stands now into m_Snapshot (zeros without it).
    void TakeSnapshot(int32 Union);
    // Whether a union may be made: candidates and formations there, a leader
    // and a unit more fitting the battle limits.
    bool CanMakeUnion() const;
    // The guidance label of the command under the cursor; null for none.
    const TCHAR* CommandGuidance() const;
    // The formation on the union under the cursor, its values updated when
    // it has a leader.
    void SetUnionFormation(int32 Formation);
    // A tutorial not yet seen (its bit then set) opened into
    // m_TutorialWindow with the sub-menu mask; false when seen or none.
    bool OpenTutorial(uint32 Bit, const TCHAR* Label, int32 SoundType);
    // Cursor over Count entries by two keys (pressed or repeating), By at a
    // time, clamped; at an end only a fresh press wraps. True when moved.
    bool StepCursor(int32& Cursor, int32 Count, uint8 Back, uint8 Forward, int32 By = 1) const;

private:
    void LeaveState(uint8 State);
    void EnterState(uint8 State);
    void ApplyVisibility();
    void UpdateCurrentState();
    void EnterUnions();
    void UpdateUnions();
    // Key 33 on the strip: refused with a message, or the screen handed back.
    void LeaveBoard();
    void EnterCommands();
    void DecideCommand();
    void UpdateCommands();
    void UpdateMemberCheck();
    void EnterFormation();
    void UpdateFormation();
    void UpdateMove();
    void UpdateDisband();
    void UpdateBrowsing();
    void UpdateTutorialWait();
    bool StepUnionCursor();
    void StartBrowsing(int32 SoundNumber);
};
