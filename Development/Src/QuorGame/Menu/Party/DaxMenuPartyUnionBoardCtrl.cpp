// The union board's controller: its lists (unions, candidates, commands,
// formations), the panels it makes and shows, the per-frame order (state
// switch, visibility, the pending waits or the state's update), the union
// strip, the commands, the member check, the formation choice, the reorder,
// the disband, the candidate browsing with its sort, the large unit-info
// screen over the board, the tutorials and the ways off the board. The
// member placement and the restore from the snapshot live in
// DaxMenuPartyUnionBoardPlacement.cpp.
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnionBoardCtrl.h"

#include "Development/Src/QuorGame/Battle/Common/BattleCommonHelpers.h"
#include "Development/Src/QuorGame/Battle/Common/BattleRecords.h"
#include "Development/Src/QuorGame/Battle/Party/MenuSort.h"
#include "Development/Src/QuorGame/Battle/Party/PartyData.h"
#include "Development/Src/QuorGame/Battle/Party/PartyItems.h"
#include "Development/Src/QuorGame/Battle/Party/PartyModels.h"
#include "Development/Src/QuorGame/Battle/Party/PlayerUnion.h"
#include "Development/Src/QuorGame/Battle/Party/SystemWork.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleFormation.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuParty.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnionBoardPanelFormBoard.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnionBoardPanelJinHelp.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnionBoardPanelJinSelect.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnionBoardPanelReserveInfo.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnionBoardPanelReserveSelect.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnionBoardPanelTitle.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnionBoardPanelUnionInfo.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnionBoardPanelUnionSelect.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnionBoardPanelUnionUnitNum.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnionBoardPanelUnitList.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnionRows.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellConfirmDialog.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellPauseMenu.h"
#include "Development/Src/QuorGame/Window/PellSheetRows.h"
#include "Development/Src/QuorGame/Window/PellSystemMessageWindow.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"

#include <algorithm>
#include <cstring>
#include <cstddef>

// Runs the union board as a state machine over shared lists and cursors. Init fills the lists,
// CreatePanels asks for the strip state, and Tick carries out requested switches, sets the panels'
// visibility and then runs one updater: that of an open overlay or wait, else that of the current
// state. Commands edit the live party data directly, so DecideCommand takes a snapshot beforehand
// from which a cancel can restore. m_bRefresh is the common signal that the guidance or the shown
// unit has to be brought up to date.
IMPLEMENT_CLASS(UDaxMenuPartyUnionBoardCtrl)

namespace
{
using FJinRow = FQuorPlanDatabattle_jin_dataSt;

// The fields the board reads.
static_assert(offsetof(FUnionParamRow, km_union_type) == 1);
// A change that moves one of these fields stops the build here, before the board can read a row
// with another layout.
static_assert(offsetof(FUnionParamRow, km_name_type_id) == 8);
static_assert(offsetof(FUnionParamRow, km_jin_id) == 10);
static_assert(offsetof(FUnionParamRow, km_charcter_id0) == 14);
static_assert(offsetof(FUnionParamRow, km_menu_sort_id) == 82);
static_assert(offsetof(FUnitParamRow, km_is_party_leader) == 2);
static_assert(offsetof(FUnitParamRow, km_union_id) == 8);
static_assert(offsetof(FJinRow, km_jin_lv) == 5);
static_assert(offsetof(FJinRow, km_need_daiji) == 8);

// Keys beyond the frame's.
constexpr uint8 KeyUp = 28, KeyDown = 29, KeyPrev = 30, KeyNext = 31, KeyDecide = 32, KeyCancel = 33;
constexpr uint8 KeyModifier = 34, KeyPageUp = 35, KeyPageDown = 36, KeyInfo = 37, KeySort = 41;
// Entries that a page step moves in the formation list; ReservePage is the same for the
// candidates.
constexpr int32 FormationPage = 8;
constexpr int32 ReservePage = 4;
constexpr int32 SortChoices = 11;
// The unit sort key of each sort submenu entry.
constexpr int32 SortKeys[SortChoices] = {0, 1, 2, 10, 6, 8, 7, 9, 3, 4, 5};

// Panel classes by slot; slots 2, 5 and 6 stay empty.
UClass* PanelClassOf(int32 Slot)
{
    switch (Slot)
    {
        case DAXPARTYBOARD_PANEL_JIN_HELP:
            return UDaxMenuPartyUnionBoardPanelJinHelp::StaticClass();
        case DAXPARTYBOARD_PANEL_JIN_SELECT:
            return UDaxMenuPartyUnionBoardPanelJinSelect::StaticClass();
        case DAXPARTYBOARD_PANEL_RESERVE_INFO:
            return UDaxMenuPartyUnionBoardPanelReserveInfo::StaticClass();
        case DAXPARTYBOARD_PANEL_RESERVE_SELECT:
            return UDaxMenuPartyUnionBoardPanelReserveSelect::StaticClass();
        case DAXPARTYBOARD_PANEL_TITLE:
            return UDaxMenuPartyUnionBoardPanelTitle::StaticClass();
        case DAXPARTYBOARD_PANEL_UNION_INFO:
            return UDaxMenuPartyUnionBoardPanelUnionInfo::StaticClass();
        case DAXPARTYBOARD_PANEL_UNION_SELECT:
            return UDaxMenuPartyUnionBoardPanelUnionSelect::StaticClass();
        case DAXPARTYBOARD_PANEL_UNIT_LIST:
            return UDaxMenuPartyUnionBoardPanelUnitList::StaticClass();
        case DAXPARTYBOARD_PANEL_UNION_UNIT_NUM:
            return UDaxMenuPartyUnionBoardPanelUnionUnitNum::StaticClass();
        case DAXPARTYBOARD_PANEL_FORM_BOARD:
            return UDaxMenuPartyUnionBoardPanelFormBoard::StaticClass();
        default:
            return nullptr;
    }
}

// Panels shown per state (bit k: slot k); bit 14 the small unit-info screen.
constexpr uint32 Bit(int32 Slot)
{
    return 1u << uint32(Slot);
}
constexpr uint32 StripShown = Bit(0) | Bit(3) | Bit(7) | Bit(8) | Bit(9) | Bit(10) | Bit(11) | Bit(12);
// This bit travels in the same mask as the panel slots but stands for no panel of the board.
// ApplyVisibility passes it on to the party menu, which owns the small screen.
constexpr uint32 SmallShown = Bit(DAXPARTYBOARD_SMALL_INFO_ENTRY);

// Compared with the strip, the member check drops slots 0 and 3, the formation choice drops 9 and
// 10 and adds 1, and the placement drops 0 and 9 and adds 4. The member check and the placement
// also show the small unit-info screen. The left state falls to the default and shows nothing.
uint32 ShownInState(uint8 State)
{
    switch (State)
    {
        case DAXPARTYBOARD_STATE_UNIONS:
        case DAXPARTYBOARD_STATE_COMMANDS:
        case DAXPARTYBOARD_STATE_SPECIAL_CHECK:
        case DAXPARTYBOARD_STATE_SPECIAL_NOTICE:
        case DAXPARTYBOARD_STATE_MOVE:
        case DAXPARTYBOARD_STATE_DISBAND:
        case DAXPARTYBOARD_STATE_NOTICE:
            return StripShown;
        case DAXPARTYBOARD_STATE_MEMBER_CHECK:
            return Bit(7) | Bit(8) | Bit(9) | Bit(10) | Bit(11) | Bit(12) | SmallShown;
        case DAXPARTYBOARD_STATE_FORMATION:
            return Bit(0) | Bit(1) | Bit(3) | Bit(7) | Bit(8) | Bit(11) | Bit(12);
        case DAXPARTYBOARD_STATE_PLACEMENT:
            return Bit(3) | Bit(4) | Bit(7) | Bit(8) | Bit(10) | Bit(11) | Bit(12) | SmallShown;
        default:
            return 0;
    }
}

// Null for an index outside the table, so callers can pass the -1 of GetCursorUnion straight in
// and test the result once. The pointer leads to the live row: writing through it changes the
// party data.
FUnionParamRow* BoardUnionRow(int32 Union)
{
    if (Union < 0 || Union >= PartyData_RowCount(PLANDTID_t_union_param))
        return nullptr;
    return PartyData_Union(Union);
}

const FUnitParamRow* BoardUnitRow(int32 Unit)
{
    if (Unit < 0 || Unit >= PartyData_RowCount(PLANDTID_t_unit_param))
        return nullptr;
    return PartyData_Character(Unit);
}

int32 BoardSlot(const FUnionParamRow& U, int32 Slot)
{
    // The cast is there because PartyData_Slot takes a mutable row; the value is just read. A
    // negative result means an empty slot.
    return *PartyData_Slot(const_cast<FUnionParamRow&>(U), Slot);
}

// Units in a union: present, with a union id of 0 or more.
TArray<int32> BoardRoster()
{
    // CreatePanels keeps this list and Close makes it again, to find the units that left their
    // unions while the board was open.
    TArray<int32> Out;
    const int32 Count = PartyData_RowCount(PLANDTID_t_unit_param);
    for (int32 U = 0; U < Count; ++U)
        if (const FUnitParamRow* R = BoardUnitRow(U))
            if (R->km_is_appear != 0 && R->km_is_party_member > 0 && int32(R->km_union_id) >= 0)
                Out.push_back(U);
    return Out;
}

// Display orders of the union list's entries in place, as ordered.
void BoardWriteOrders(const TArray<int32>& Order)
{
    // The position becomes the display order: for {4, 0, 2}, union 4 gets 0, union 0 gets 1 and
    // union 2 gets 2.
    for (size_t I = 0; I < Order.size(); ++I)
        Script_PlayerUnion_SetSortIdx(Order[I], int32(I));
}

UDaxMenuParty* BoardParty()
{
    return DaxMenuParty_Get();
}

UPellMenuManager* BoardMenus()
{
    return UPellMenuManager::GetInstance();
}
} // namespace

std::array<int32, DAXPARTYBOARD_VALUES> DaxPartyBoard_UnionValues(int32 Union)
{
    // The values start at zero and stay so when the union has no row. TakeSnapshot stores them in
    // this order, so both sides depend on it.
    std::array<int32, DAXPARTYBOARD_VALUES> Out{};
    if (const FUnionParamRow* U = BoardUnionRow(Union))
        Out = {U->km_hp_base,      U->km_ap_charge_base, U->km_ap_base,     U->km_phy_atk_base,
               U->km_phy_def_base, U->km_mgc_atk_base,   U->km_mgc_def_base};
    return Out;
}

// ---- Start, panels, close ----

void UDaxMenuPartyUnionBoardCtrl::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    m_FormationList.clear();
    const int32 Rows = PartyData_RowCount(PLANDTID_battle_jin_data);
    for (int32 Row = 0; Row < Rows; ++Row)
    {
        const FJinRow* Jin = BattleRecord_FindRow<const FJinRow>(PLANDTID_battle_jin_data, Row);
        // A formation is offered through its level 1 row, and when that row names an item, of
        // which the party must hold at least one.
        if (!Jin || Jin->km_jin_lv != 1 || Jin->km_need_daiji < 0)
            continue;
        if (ShopScript_CountItemNum(Common_MakeGlobalKey(PLANDTID_item_daiji, Jin->km_need_daiji)) > 0)
            m_FormationList.push_back(Row);
    }
    // Row 0 stands in when nothing qualifies, so that a new union still has a formation to start
    // with.
    if (m_FormationList.empty())
        m_FormationList.push_back(0);
    // The command list has to come last: it looks up the union under the cursor in the union list,
    // and CanMakeUnion tests the candidate and formation lists.
    RebuildUnionList();
    RebuildReserveList();
    RebuildCommandList();
    UDaxMenuPartyScreenCtrl::Init();
}

UClass* UDaxMenuPartyUnionBoardCtrl::GetPanelClass(int32 Slot) const
{
    return PanelClassOf(Slot);
}

void UDaxMenuPartyUnionBoardCtrl::CreatePanels()
{
    const UDaxMenuParty* Party = BoardParty();
    // Kept from the opening, because LeaveBoard needs it to choose between closing the whole menu
    // and closing the board.
    if (Party && (Party->OpenFlags & DAXPARTY_OPEN_UNIONBOARD))
        m_bOpenedAlone = 1;
    if (UPellMenuManager* M = BoardMenus())
    {
        FPellCodes Text;
        if (!PellWindow_FindSheetText(QuorPlanSheet::word_menu_command, TEXT("union_board"), Text))
            Text.clear();
        M->SetInfoMessage1(PellMessageManager::ToPlainText(Text), 0.0f);
    }
    // The frame makes the table's panels, starts them and hides them at once.
    UDaxMenuPartyScreenCtrl::CreatePanels();
    // The strip's entry runs at the first tick.
    CurrentState = DAXPARTYBOARD_STATE_LEFT;
    // The requested state differs from the current one, and that difference is what makes Tick run
    // EnterUnions.
    RequestedState = DAXPARTYBOARD_STATE_UNIONS;
    m_RosterAtOpen = BoardRoster();
    if (UPellMenuManager* M = BoardMenus())
        M->Resources.ForgetUIScene(DAXPARTYBOARD_SCENE);
}

// Releases the resident data of units that were in a union at the opening and are in none now.
// With units 3, 5 and 8 at the opening and 3, 8 and 9 now, unit 5 is released. The roster is then
// cleared, so a second call releases nothing again.
void UDaxMenuPartyUnionBoardCtrl::Close()
{
    const TArray<int32> Now = BoardRoster();
    for (int32 Unit : m_RosterAtOpen)
        if (std::find(Now.begin(), Now.end(), Unit) == Now.end())
            PlayerUnitResident_ReleaseUnitResident(Unit);
    m_RosterAtOpen.clear();
    // Message and dialog windows are separate from the panels, so those still open are closed here
    // by id. Setting the ids to -1 keeps later code from looking up a window that has gone.
    if (UPellWindowManager* Windows = UPellWindowManager::GetInstance())
        for (int32* Id : {&m_ConfirmWindow, &m_NoticeWindow, &m_SpecialNoticeWindow, &m_TutorialWindow})
        {
            if (*Id > 0)
                if (UPellWindow* Window = Windows->FindWindow(*Id))
                    Window->Close();
            *Id = -1;
        }
    UDaxMenuPartyScreenCtrl::Close();
    // With both states equal no switch is pending, so a later Tick has no leaving or entry step to
    // run. The panels stay hidden meanwhile, since GetShownPanels returns 0 for a closing window.
    CurrentState = DAXPARTYBOARD_STATE_FORMATION;
    RequestedState = CurrentState;
}

// ---- The frame's tick ----

void UDaxMenuPartyUnionBoardCtrl::Tick(float DeltaSeconds)
{
    // Zero is turned into -1, the value that the board's own window ids use for no window.
    if (ConfirmDialogId == 0)
        ConfirmDialogId = -1;
    UPellSelectWindow::Tick(DeltaSeconds);
    if (!IsRunning())
        return;
    if (!PlayerInput)
        PlayerInput = PellWindow_FindInput();
    // A state whose entry asks for the next one goes on in the same frame
    // (a bounded number of times).
    for (int32 Guard = 0; Guard < 4 && RequestedState != CurrentState; ++Guard)
    {
        // The old state is left while CurrentState still names it. The refresh is set before
        // EnterState, so that an entry can clear it again, as the notice states do. With a single
        // formation, EnterFormation asks for the placement and the next pass of this loop enters
        // it.
        LeaveState(CurrentState);
        m_bRefresh = true;
        CurrentState = RequestedState;
        StateTime = 0.0f;
        EnterState(CurrentState);
    }
    // Applied after the switches, so the panels match the new state in the same frame.
    ApplyVisibility();
    if (GetState() == PELLWINDOW_CLOSED)
    {
        PellWindow_CloseScene(Scene);
        return;
    }
    StateTime += DeltaSeconds;
    m_TrooperShuffleTime = std::max(0.0f, m_TrooperShuffleTime - DeltaSeconds);
    // The order of these tests matters because several flags can be set together. The sort menu
    // and the unit-info screen can be opened from the browsing, which keeps its own flag
    // meanwhile. Whatever was opened last is thus served first, and the browsing goes on when it
    // closes.
    if (m_BoardFlags & DAXPARTYBOARD_UNIT_INFO_OPEN)
        UpdateUnitInfoWait();
    else if (m_BoardFlags & DAXPARTYBOARD_SORT_OPEN)
        UpdateSortResult();
    else if (m_BoardFlags & DAXPARTYBOARD_BROWSING)
        UpdateBrowsing();
    else if (m_TutorialWindow >= 0)
        UpdateTutorialWait();
    else if (m_SpecialNoticeAfterRestore >= 0)
        UpdateSpecialNoticeAfterRestore();
    else
        UpdateCurrentState();
}

void UDaxMenuPartyUnionBoardCtrl::LeaveState(uint8 State)
{
    if (State == DAXPARTYBOARD_STATE_PLACEMENT)
        LeavePlacement();
}

void UDaxMenuPartyUnionBoardCtrl::EnterState(uint8 State)
{
    switch (State)
    {
        case DAXPARTYBOARD_STATE_UNIONS:
            EnterUnions();
            break;
        case DAXPARTYBOARD_STATE_COMMANDS:
            EnterCommands();
            break;
        case DAXPARTYBOARD_STATE_MEMBER_CHECK:
            // The check starts at the first member slot. The panels are told the union without
            // force, as its data has not changed.
            m_MemberCheckPos = 0;
            NotifyChosenUnion(0);
            break;
        case DAXPARTYBOARD_STATE_FORMATION:
            EnterFormation();
            break;
        case DAXPARTYBOARD_STATE_PLACEMENT:
            EnterPlacement();
            break;
        case DAXPARTYBOARD_STATE_MOVE:
            // The destination starts on the union to be moved, so deciding at once leaves the
            // order as it was.
            RebuildUnionList();
            ShowGuidance(TEXT("usort_destination_select"));
            m_SortDestination = m_UnionCursor;
            break;
        case DAXPARTYBOARD_STATE_DISBAND:
            // UpdateDisband polls this dialog by its id; an id that finds no dialog sends the
            // board back to the commands.
            m_ConfirmWindow = OpenConfirmDialog(TEXT("uboard_union_dismiss"));
            ShowGuidance(TEXT("confirm_disband_union"));
            break;
        case DAXPARTYBOARD_STATE_SPECIAL_CHECK:
        case DAXPARTYBOARD_STATE_SPECIAL_NOTICE:
        case DAXPARTYBOARD_STATE_NOTICE:
            // Tick has just set the refresh for the switch. These states have no guidance of their
            // own to show on entry, so it is cleared.
            m_bRefresh = false;
            break;
        default:
            break;
    }
}

uint32 UDaxMenuPartyUnionBoardCtrl::GetShownPanels() const
{
    const bool bClosing = GetState() == PELLWINDOW_CLOSING || GetState() == PELLWINDOW_CLOSED;
    uint32 Shown = bClosing ? 0u : ShownInState(CurrentState);
    if (bClosing)
        return 0u;
    // The large unit-info screen replaces the whole board and leaves the small screen's bit alone.
    // Browsing edits the state's own set instead: from the strip, slots 0, 9, 10 and 12 go and
    // slot 4 comes, which leaves 3, 4, 7, 8 and 11 with the small screen.
    if (m_BoardFlags & DAXPARTYBOARD_UNIT_INFO_OPEN)
        Shown = SmallShown;
    else if (m_BoardFlags & DAXPARTYBOARD_BROWSING)
        Shown = (Shown & ~(Bit(0) | Bit(9) | Bit(10) | Bit(12))) | Bit(4) | SmallShown;
    // An unused union has no formation to explain, so the formation help is hidden for it in
    // whatever state the board is.
    const FUnionParamRow* U = BoardUnionRow(GetCursorUnion());
    if (!U || U->km_enable == 0)
        Shown &= ~Bit(DAXPARTYBOARD_PANEL_JIN_HELP);
    return Shown;
}

// Runs in each running Tick and sets every panel from the mask anew, so no state has to hide what
// an earlier one showed. Slots without a window are skipped.
void UDaxMenuPartyUnionBoardCtrl::ApplyVisibility()
{
    const uint32 Shown = GetShownPanels();
    for (int32 Slot = 0; Slot < GetVisitedPanelCount(); ++Slot)
    {
        UPellWindow* Window = FindPanelWindow(Slot);
        if (!Window)
            continue;
        if (Shown & Bit(Slot))
            Window->Show();
        else
            Window->Hide();
    }
    if (UDaxMenuParty* Party = BoardParty())
        Party->SetUnitInfoSmallShown((Shown & SmallShown) ? 1 : 0);
}

void UDaxMenuPartyUnionBoardCtrl::UpdateCurrentState()
{
    switch (CurrentState)
    {
        case DAXPARTYBOARD_STATE_UNIONS:
            UpdateUnions();
            break;
        case DAXPARTYBOARD_STATE_COMMANDS:
            UpdateCommands();
            break;
        case DAXPARTYBOARD_STATE_MEMBER_CHECK:
            UpdateMemberCheck();
            break;
        case DAXPARTYBOARD_STATE_FORMATION:
            UpdateFormation();
            break;
        case DAXPARTYBOARD_STATE_PLACEMENT:
            // The refresh is tested after the update, so a change made by this frame's input is
            // shown in the same frame.
            UpdatePlacement();
            if (m_bRefresh)
                RefreshPlacement();
            break;
        case DAXPARTYBOARD_STATE_SPECIAL_CHECK:
            UpdateSpecialCheck();
            break;
        case DAXPARTYBOARD_STATE_SPECIAL_NOTICE:
            UpdateSpecialNotice();
            break;
        case DAXPARTYBOARD_STATE_MOVE:
            UpdateMove();
            break;
        case DAXPARTYBOARD_STATE_DISBAND:
            UpdateDisband();
            break;
        case DAXPARTYBOARD_STATE_NOTICE:
            // The notice state has no input of its own. It waits for the message window to go and
            // then returns to the strip.
            if (!IsMessageThere(m_NoticeWindow))
            {
                m_NoticeWindow = -1;
                RequestState(DAXPARTYBOARD_STATE_UNIONS);
            }
            break;
        default:
            break;
    }
}

// ---- Lists ----

void UDaxMenuPartyUnionBoardCtrl::RebuildUnionList()
{
    // The list is built in three parts: formed normal unions, then empty ones, then special ones
    // of type 1. Many methods rely on this layout, since the first m_FormedUnionCount entries are
    // exactly the unions that can be reordered.
    m_UnionList.clear();
    m_FormedUnionCount = 0;
    TArray<int32> Specials, Empties;
    // Sorted by display order, a new entry after equal ones.
    auto Insert = [](TArray<int32>& List, int32 Union)
    {
        // Searching for the first higher order places a union after those with the same order, so
        // equal orders stay in row order.
        const int32 Order = BoardUnionRow(Union)->km_menu_sort_id;
        auto At =
            std::upper_bound(List.begin(), List.end(), Order,
                             [](int32 O, int32 U) { return O < int32(BoardUnionRow(U)->km_menu_sort_id); });
        List.insert(At, Union);
    };
    const int32 Rows = PartyData_RowCount(PLANDTID_t_union_param);
    for (int32 Union = 0; Union < Rows; ++Union)
    {
        FUnionParamRow* U = BoardUnionRow(Union);
        if (!U)
            continue;
        if (U->km_enable != 0 && U->km_charcter_id0 >= 0 && (U->km_union_type == 0 || U->km_union_type == 1))
        {
            Insert(U->km_union_type == 0 ? m_UnionList : Specials, Union);
            continue;
        }
        // A row that is not formed as a type 0 or type 1 union is switched off in the party data
        // itself, for example an enabled one without a leader. It can then be offered as an empty
        // place.
        U->km_enable = 0;
        Empties.push_back(Union);
    }
    // Taken before the empty and special unions are appended, so it counts the formed normal ones
    // alone.
    m_FormedUnionCount = int32(m_UnionList.size());
    // The maximum limits formed and empty unions together. With a maximum of 5, 2 formed and 6
    // empty, the last 3 empty ones are dropped. Formed unions are never dropped, even above the
    // maximum, and special unions are not counted.
    const int32 Max = std::max(1, SystemWork_GetPartyUnionMax());
    while (int32(Empties.size() + m_UnionList.size()) > Max && !Empties.empty())
        Empties.pop_back();
    m_UnionList.insert(m_UnionList.end(), Empties.begin(), Empties.end());
    m_UnionList.insert(m_UnionList.end(), Specials.begin(), Specials.end());
    RenumberDisplayOrders();
    // Clamped because the list may have become shorter. For an empty list the cursor becomes 0,
    // and GetCursorUnion then returns -1.
    m_UnionCursor = std::max(0, std::min(m_UnionCursor, int32(m_UnionList.size()) - 1));
}

// Numbers the listed unions in three passes, each in list order: formed normal, formed special,
// then the rest. The numbering therefore puts special unions ahead of empty ones, unlike the list
// itself. For normal 2 and 0, empty 5 and special 7, the order written is 2, 0, 7, 5.
void UDaxMenuPartyUnionBoardCtrl::RenumberDisplayOrders()
{
    TArray<int32> Order;
    for (int32 Union : m_UnionList)
        if (const FUnionParamRow* U = BoardUnionRow(Union))
            if (DaxPartyUnion_IsFormed(Union) && U->km_union_type == 0)
                Order.push_back(Union);
    for (int32 Union : m_UnionList)
        if (const FUnionParamRow* U = BoardUnionRow(Union))
            if (DaxPartyUnion_IsFormed(Union) && U->km_union_type == 1)
                Order.push_back(Union);
    for (int32 Union : m_UnionList)
        if (std::find(Order.begin(), Order.end(), Union) == Order.end() && BoardUnionRow(Union))
            Order.push_back(Union);
    BoardWriteOrders(Order);
}

void UDaxMenuPartyUnionBoardCtrl::RebuildReserveList()
{
    m_ReserveList.clear();
    const int32 Count = PartyData_RowCount(PLANDTID_t_unit_param);
    // A candidate is a party member in no union. A negative union id, read as an unsigned byte, is
    // 128 or more: -1 becomes 255.
    for (int32 Unit = 0; Unit < Count; ++Unit)
        if (const FUnitParamRow* R = BoardUnitRow(Unit))
            if (R->km_is_party_member != 0 && uint8(R->km_union_id) >= 128)
                m_ReserveList.push_back(Unit);
    std::stable_sort(m_ReserveList.begin(), m_ReserveList.end(),
                     [](int32 A, int32 B)
                     {
                         // Equal sort ids fall back to the unit row, so the order is the same at
                         // each rebuild.
                         const int32 OA = BoardUnitRow(A)->km_menu_sort_id,
                                     OB = BoardUnitRow(B)->km_menu_sort_id;
                         return OA != OB ? OA < OB : A < B;
                     });
    // Both states are tested so that the extra candidates are added while the placement is being
    // entered or is running, and not once another state has been requested.
    if (CurrentState == DAXPARTYBOARD_STATE_PLACEMENT && RequestedState == DAXPARTYBOARD_STATE_PLACEMENT)
        AddPlacementCandidates();
    m_ReserveCursor = std::max(0, std::min(m_ReserveCursor, int32(m_ReserveList.size()) - 1));
}

// A new union needs a free unit, a formation, and room under two separate limits: the leaders in
// battle and the units in battle, where leaders count as units too. Reaching either limit is
// enough to refuse.
bool UDaxMenuPartyUnionBoardCtrl::CanMakeUnion() const
{
    const int32 Leaders = PlayerUnion_GetLeaderUnitCountAll();
    const int32 InUnions = Leaders + PlayerUnion_GetTrooperUnitCountAll();
    return !m_ReserveList.empty() && !m_FormationList.empty() &&
           Leaders < SystemWork_GetBattleLeaderCount() && InUnions < SystemWork_GetBattleUnitCount();
}

void UDaxMenuPartyUnionBoardCtrl::RebuildCommandList()
{
    m_CommandList.clear();
    m_CommandEnabled.clear();
    const int32 Union = GetCursorUnion();
    if (DaxPartyUnion_IsFormed(Union))
    {
        // A special union can be looked at but not changed, so the check is its single command.
        if (BoardUnionRow(Union)->km_union_type == 1)
            m_CommandList = {DAXPARTYBOARD_CMD_CHECK};
        else
            m_CommandList = {DAXPARTYBOARD_CMD_CHECK, DAXPARTYBOARD_CMD_FORMATION, DAXPARTYBOARD_CMD_MEMBERS,
                             DAXPARTYBOARD_CMD_DISBAND};
    }
    else
        m_CommandList = {DAXPARTYBOARD_CMD_MAKE};
    // The enabled flags run parallel to the commands, one per entry. A disabled command stays in
    // the list, and DecideCommand refuses it with a sound. Changing the formation needs at least
    // two to choose from.
    for (uint8 Command : m_CommandList)
    {
        bool bOn = true;
        if (Command == DAXPARTYBOARD_CMD_MAKE)
            bOn = CanMakeUnion();
        else if (Command == DAXPARTYBOARD_CMD_FORMATION)
            bOn = m_FormationList.size() > 1;
        m_CommandEnabled.push_back(bOn ? 1 : 0);
    }
    // Unions differ in their number of commands. A cursor on entry 3 of a normal union moves to 0
    // when the list is rebuilt for a special union, which has one entry.
    m_CommandCursor = std::max(0, std::min(m_CommandCursor, int32(m_CommandList.size()) - 1));
}

// Returns -1 when the cursor finds no entry, which BoardUnionRow in turn answers with null.
int32 UDaxMenuPartyUnionBoardCtrl::GetCursorUnion() const
{
    if (m_UnionCursor < 0 || m_UnionCursor >= int32(m_UnionList.size()))
        return -1;
    return m_UnionList[size_t(m_UnionCursor)];
}

int32 UDaxMenuPartyUnionBoardCtrl::GetCursorCandidate() const
{
    if (m_ReserveCursor < 0 || m_ReserveCursor >= int32(m_ReserveList.size()))
        return -1;
    return m_ReserveList[size_t(m_ReserveCursor)];
}

// ---- Panel broadcasts ----

void UDaxMenuPartyUnionBoardCtrl::SetPanelsUnion(int32 Union, int32 Force)
{
    // Panels that are not there are skipped. The card, the unit list and the form board take the
    // union itself, while the strip is just asked to refresh.
    if (auto* Card =
            Cast<UDaxMenuPartyUnionBoardPanelUnionInfo>(FindPanelWindow(DAXPARTYBOARD_PANEL_UNION_INFO)))
        Card->SetUnion(Union, Force);
    if (auto* List =
            Cast<UDaxMenuPartyUnionBoardPanelUnitList>(FindPanelWindow(DAXPARTYBOARD_PANEL_UNIT_LIST)))
        List->SetUnion(Union, Force);
    if (auto* Strip =
            Cast<UDaxMenuPartyUnionBoardPanelUnionSelect>(FindPanelWindow(DAXPARTYBOARD_PANEL_UNION_SELECT)))
        Strip->RequestRefresh();
    if (auto* Board =
            Cast<UDaxMenuPartyUnionBoardPanelFormBoard>(FindPanelWindow(DAXPARTYBOARD_PANEL_FORM_BOARD)))
        Board->SetUnion(Union, Force);
}

void UDaxMenuPartyUnionBoardCtrl::NotifyChosenUnion(int32 Force)
{
    // Unlike ShowUnion, this leaves the formation shown by the help and the form board untouched.
    const int32 Union = GetCursorUnion();
    if (BoardUnionRow(Union))
        SetPanelsUnion(Union, Force);
}

void UDaxMenuPartyUnionBoardCtrl::SetPanelsFormation(int32 Formation, int32 Force)
{
    if (auto* Help = Cast<UDaxMenuPartyUnionBoardPanelJinHelp>(FindPanelWindow(DAXPARTYBOARD_PANEL_JIN_HELP)))
        Help->SetFormation(Formation, Force);
    if (auto* Board =
            Cast<UDaxMenuPartyUnionBoardPanelFormBoard>(FindPanelWindow(DAXPARTYBOARD_PANEL_FORM_BOARD)))
        Board->SetFormation(Formation, Force);
}

void UDaxMenuPartyUnionBoardCtrl::ShowUnion(int32 Force)
{
    // Entry steps and changes of the data pass Force 1, while the per-frame updates of the strip
    // and the commands pass 0. The union goes to the panels before its formation, and the form
    // board receives both.
    const FUnionParamRow* U = BoardUnionRow(GetCursorUnion());
    if (!U)
        return;
    SetPanelsUnion(GetCursorUnion(), Force);
    SetPanelsFormation(U->km_jin_id, Force);
}

void UDaxMenuPartyUnionBoardCtrl::ShowUnionWithLeader(int32 Force)
{
    ShowUnion(Force);
    if (UDaxMenuParty* Party = BoardParty())
    {
        // Without a union row the small screen is given -1 as its unit.
        const FUnionParamRow* U = BoardUnionRow(GetCursorUnion());
        Party->SetUnitInfoSmallUnit(U ? U->km_charcter_id0 : -1);
    }
}

void UDaxMenuPartyUnionBoardCtrl::RefreshCountPanel()
{
    if (auto* Count = Cast<UDaxMenuPartyUnionBoardPanelUnionUnitNum>(
            FindPanelWindow(DAXPARTYBOARD_PANEL_UNION_UNIT_NUM)))
        Count->RequestRefresh();
}

void UDaxMenuPartyUnionBoardCtrl::RefreshReservePanel()
{
    if (auto* List = Cast<UDaxMenuPartyUnionBoardPanelReserveSelect>(
            FindPanelWindow(DAXPARTYBOARD_PANEL_RESERVE_SELECT)))
        List->RequestRefresh();
}

// ---- Cursor steps ----

bool UDaxMenuPartyUnionBoardCtrl::StepCursor(int32& Cursor, int32 Count, uint8 Back, uint8 Forward,
                                             int32 By) const
{
    // With one entry or none there is nowhere to go. False tells the caller that the cursor did
    // not move, so it plays no sound and requests no refresh.
    if (Count <= 1)
        return false;
    if (IsVKeyRpt(Back))
    {
        // Steps stop at the ends, and wrapping needs a fresh press, so a held key does not run
        // round the list. With 10 entries and steps of 4, going back from 2 gives 0, and a fresh
        // press there gives 9. The forward direction below mirrors this.
        if (Cursor > 0)
            Cursor = std::max(0, Cursor - By);
        else if (IsVKeyTrg(Back))
            Cursor = Count - 1;
        else
            return false;
        return true;
    }
    if (IsVKeyRpt(Forward))
    {
        if (Cursor < Count - 1)
            Cursor = std::min(Count - 1, Cursor + By);
        else if (IsVKeyTrg(Forward))
            Cursor = 0;
        else
            return false;
        return true;
    }
    return false;
}

bool UDaxMenuPartyUnionBoardCtrl::StepUnionCursor()
{
    if (!StepCursor(m_UnionCursor, int32(m_UnionList.size()), KeyPrev, KeyNext))
        return false;
    Sound(124);
    m_bRefresh = true;
    return true;
}

void UDaxMenuPartyUnionBoardCtrl::StartBrowsing(int32 SoundNumber)
{
    // With no candidates the browsing does not start, so its cursor has a unit to stand on.
    if (m_ReserveList.empty())
        return;
    Sound(SoundNumber);
    ShowGuidance(TEXT("union_member_list"));
    // The browsing flag diverts Tick to UpdateBrowsing while CurrentState stays as it is, so
    // clearing the flag is enough to resume the state. The focus flag makes a sort apply to the
    // candidates.
    m_BoardFlags |= DAXPARTYBOARD_BROWSING | DAXPARTYBOARD_RESERVE_FOCUS;
    m_bRefresh = true;
    if (UDaxMenuParty* Party = BoardParty())
        Party->SetUnitInfoSmallUnit(GetCursorCandidate());
}

// ---- State 0: the union strip ----

void UDaxMenuPartyUnionBoardCtrl::EnterUnions()
{
    // The state just left may have changed unions or members, so the lists are built anew and the
    // panels are told with force.
    RebuildUnionList();
    RebuildReserveList();
    RebuildCommandList();
    ShowUnion(1);
    RefreshCountPanel();
    RefreshReservePanel();
}

void UDaxMenuPartyUnionBoardCtrl::UpdateUnions()
{
    // Input waits until the strip panel is open.
    if (!IsPanelOpen(DAXPARTYBOARD_PANEL_UNION_SELECT))
        return;
    // Comes before the input, so a cursor step made in this frame reaches the panels in the next
    // one.
    ShowUnion(0);
    if (IsVKeyTrg(KeyDecide))
    {
        Sound(125);
        RequestState(DAXPARTYBOARD_STATE_COMMANDS);
    }
    else if (IsVKeyTrg(KeyCancel))
        LeaveBoard();
    else if (StepUnionCursor())
    {
    }
    else if (IsVKeyTrg(KeySort))
    {
        // A move needs at least two formed normal unions and the cursor on one of them, as empty
        // and special unions keep their places.
        if (m_FormedUnionCount > 1 && m_UnionCursor < m_FormedUnionCount)
        {
            Sound(128);
            RequestState(DAXPARTYBOARD_STATE_MOVE);
        }
    }
    else if (IsVKeyTrg(KeyInfo) && !m_ReserveList.empty())
    {
        // The browsing's own refresh shows its guidance.
        StartBrowsing(127);
        return;
    }
    if (m_bRefresh)
    {
        m_bRefresh = false;
        ShowGuidance(TEXT("ptm_union_board"));
    }
}

void UDaxMenuPartyUnionBoardCtrl::LeaveBoard()
{
    // Special unions do not count here: the party must have a normal union of its own before the
    // board can be left.
    const bool bFormed =
        std::any_of(m_UnionList.begin(), m_UnionList.end(),
                    [](int32 Union)
                    { return DaxPartyUnion_IsFormed(Union) && BoardUnionRow(Union)->km_union_type == 0; });
    if (!bFormed)
    {
        // The message comes first because the notice state finds it by m_NoticeWindow and would go
        // back to the strip at once without it.
        OpenSystemMessage(TEXT("uboard_no_union"), 1, m_NoticeWindow);
        Sound(126);
        RequestState(DAXPARTYBOARD_STATE_NOTICE);
        return;
    }
    // The first unit that must join but still waits among the candidates also keeps the board
    // open.
    for (int32 Unit : m_ReserveList)
        if (Unit >= 0 && DaxPartyUnit_IsMustJoin(Unit))
        {
            // The unit's name is put in the slot before the message opens, so that a name tag in
            // the text can take it up.
            if (UPellMenuManager* M = BoardMenus())
                if (const int32 Slot = UPellMenuManager::FindNameSlot(TEXT("char_name")); Slot >= 0)
                    M->NameSlots[size_t(Slot)] = DaxPartyUnit_Name(Unit);
            OpenSystemMessage(TEXT("uboard_must_unit"), 1, m_NoticeWindow);
            Sound(126);
            RequestState(DAXPARTYBOARD_STATE_NOTICE);
            return;
        }
    Sound(126);
    RequestState(DAXPARTYBOARD_STATE_LEFT);
    UDaxMenuParty* Party = BoardParty();
    if (!Party)
        return;
    // Opened for the board alone, the whole menu closes with it, also when
    // its opener opened the board as one outside the menu: closing only the
    // board would leave the menu (and the sequence waiting on it) open.
    if (m_bOpenedAlone)
        Party->SetOpenForUnionBoard(0, 1);
    else if (Party->OpenFlags & DAXPARTY_OPEN_UNIONBOARD_OUTSIDE)
        Party->SetUnionBoardOpen(0);
    else
        Party->SwitchToUnionBoard(0);
}

// ---- State 1: the union's commands ----

void UDaxMenuPartyUnionBoardCtrl::EnterCommands()
{
    Sound(122);
    RebuildUnionList();
    RebuildReserveList();
    RebuildCommandList();
    ShowUnion(1);
    RefreshCountPanel();
    RefreshReservePanel();
}

void UDaxMenuPartyUnionBoardCtrl::TakeSnapshot(int32 Union)
{
    const FUnionParamRow* U = BoardUnionRow(Union);
    // Reset first, so that a missing union leaves no values of an earlier snapshot behind.
    m_Snapshot = FDaxUnionSnapshot{};
    if (!U)
        return;
    m_Snapshot.Enable = U->km_enable;
    m_Snapshot.Type = U->km_union_type;
    m_Snapshot.NameType = U->km_name_type_id;
    m_Snapshot.Formation = U->km_jin_id;
    for (int32 Slot = 0; Slot < DAXPARTYBOARD_MEMBERS; ++Slot)
        m_Snapshot.Members[size_t(Slot)] = BoardSlot(*U, Slot);
    m_Snapshot.Values = DaxPartyBoard_UnionValues(Union);
    // The rows of all units are copied, not just those of the members, so the copy also covers
    // units that join during the edit. Unit n starts at byte n times the row size.
    const int32 Units = PartyData_RowCount(PLANDTID_t_unit_param);
    m_Snapshot.UnitRows.resize(size_t(Units) * sizeof(FUnitParamRow));
    for (int32 Unit = 0; Unit < Units; ++Unit)
        if (const FUnitParamRow* Row = PartyData_Character(Unit))
            std::memcpy(&m_Snapshot.UnitRows[size_t(Unit) * sizeof(FUnitParamRow)], Row, sizeof(FUnitParamRow));
}

void UDaxMenuPartyUnionBoardCtrl::DecideCommand()
{
    const int32 Count = int32(m_CommandList.size());
    if (m_CommandCursor < 0 || m_CommandCursor >= Count)
        return;
    const uint8 Command = m_CommandList[size_t(m_CommandCursor)];
    // A command without a flag counts as disabled, and a refused command changes neither the state
    // nor the union.
    const bool bEnabled =
        size_t(m_CommandCursor) < m_CommandEnabled.size() && m_CommandEnabled[size_t(m_CommandCursor)] != 0;
    if (!bEnabled)
    {
        Sound(224);
        return;
    }
    const int32 Union = GetCursorUnion();
    if (!BoardUnionRow(Union))
        return;
    Sound(125);
    // An empty place may still hold old values, so it is cleared before the snapshot. Cancelling
    // the making of a union then goes back to an empty one.
    if (Command == DAXPARTYBOARD_CMD_MAKE)
        Script_PlayerUnion_Discharge(Union);
    TakeSnapshot(Union);
    // This follows the snapshot, which thus still holds the union as it was before the reset. The
    // parameters are worked out after the reset, so that they agree with it.
    if (Command == DAXPARTYBOARD_CMD_FORMATION || Command == DAXPARTYBOARD_CMD_MEMBERS)
    {
        Script_BattleJinEnhance_ResetEnhance(Union);
        PlayerUnion_UpdateParam(Union);
    }
    switch (Command)
    {
        case DAXPARTYBOARD_CMD_MAKE:
            Script_PlayerUnion_Discharge(Union);
            // The new union is enabled with the first known formation but has no leader yet. The
            // formation choice comes next and starts on that formation.
            PlayerUnion_SetEnable(Union, 1);
            PlayerUnion_SetUnionType(Union, 0);
            PlayerUnion_SetNameTypeID(Union, 1);
            PlayerUnion_SetUnionJIN(Union, m_FormationList.empty() ? 0 : m_FormationList[0]);
            RequestState(DAXPARTYBOARD_STATE_FORMATION);
            break;
        case DAXPARTYBOARD_CMD_CHECK:
            RequestState(DAXPARTYBOARD_STATE_MEMBER_CHECK);
            break;
        case DAXPARTYBOARD_CMD_FORMATION:
            if (m_FormationList.size() > 1)
                RequestState(DAXPARTYBOARD_STATE_FORMATION);
            break;
        case DAXPARTYBOARD_CMD_MEMBERS:
            // The flag is set when a formation has been picked in UpdateFormation. Clearing it
            // marks a placement that was reached directly from the commands.
            m_BoardFlags &= ~DAXPARTYBOARD_FORMATION_CHOSEN;
            RequestState(DAXPARTYBOARD_STATE_PLACEMENT);
            break;
        case DAXPARTYBOARD_CMD_DISBAND:
            RequestState(DAXPARTYBOARD_STATE_DISBAND);
            break;
        default:
            break;
    }
    ShowUnionWithLeader(1);
}

const TCHAR* UDaxMenuPartyUnionBoardCtrl::CommandGuidance() const
{
    // Null when the cursor finds no command; the caller then leaves the present guidance as it is.
    if (m_CommandCursor < 0 || m_CommandCursor >= int32(m_CommandList.size()))
        return nullptr;
    switch (m_CommandList[size_t(m_CommandCursor)])
    {
        case DAXPARTYBOARD_CMD_MAKE:
            // Nothing to build from is reported first, then a reached leader limit: with 5 leaders
            // in unions and 5 allowed, the second message is chosen.
            if (m_ReserveList.empty() || m_FormationList.empty())
                return TEXT("make_union_err0");
            return PlayerUnion_GetLeaderUnitCountAll() < SystemWork_GetBattleLeaderCount()
                       ? TEXT("make_union")
                       : TEXT("make_union_err1");
        case DAXPARTYBOARD_CMD_CHECK:
            return TEXT("check_union_member");
        case DAXPARTYBOARD_CMD_FORMATION:
            return TEXT("change_formation");
        case DAXPARTYBOARD_CMD_MEMBERS:
            return TEXT("change_union_member");
        case DAXPARTYBOARD_CMD_DISBAND:
            return TEXT("disband_union");
        default:
            return nullptr;
    }
}

void UDaxMenuPartyUnionBoardCtrl::UpdateCommands()
{
    const auto* Card =
        Cast<UDaxMenuPartyUnionBoardPanelUnionInfo>(FindPanelWindow(DAXPARTYBOARD_PANEL_UNION_INFO));
    // The card unfolds its commands over time, and m_CommandOpen reaches 1 when that is done. Keys
    // pressed earlier have no effect, so nothing can be decided before the list stands open.
    if (!Card || Card->GetState() != PELLWINDOW_OPEN || Card->m_CommandOpen < 1.0f)
        return;
    ShowUnion(0);
    if (IsVKeyTrg(KeyDecide))
        DecideCommand();
    else if (IsVKeyTrg(KeyCancel))
    {
        Sound(126);
        RequestState(DAXPARTYBOARD_STATE_UNIONS);
    }
    else if (StepCursor(m_CommandCursor, int32(m_CommandList.size()), KeyUp, KeyDown))
    {
        Sound(123);
        m_bRefresh = true;
    }
    else if (StepUnionCursor())
        RebuildCommandList();
    else if (IsVKeyTrg(KeyInfo) && !m_ReserveList.empty())
    {
        // The browsing's own refresh shows its guidance.
        StartBrowsing(127);
        return;
    }
    if (m_bRefresh)
    {
        m_bRefresh = false;
        if (const TCHAR* Label = CommandGuidance())
            ShowGuidance(Label);
    }
}

// ---- State 2: the member check ----

void UDaxMenuPartyUnionBoardCtrl::UpdateMemberCheck()
{
    if (!IsPanelOpen(DAXPARTYBOARD_PANEL_UNIT_LIST))
        return;
    const FUnionParamRow* U = BoardUnionRow(GetCursorUnion());
    // Gives -1 for a missing union or a position outside the slots, so that the code below can
    // treat these like an empty slot.
    auto UnitAt = [U](int32 Pos)
    { return U && Pos >= 0 && Pos < DAXPARTYBOARD_MEMBERS ? BoardSlot(*U, Pos) : -1; };
    if (IsVKeyTrg(KeyDecide))
    {
        const int32 Chosen = UnitAt(m_MemberCheckPos);
        if (Chosen < 0)
            Sound(139);
        else
        {
            // The large screen takes a list without gaps, so the start has to be found again in
            // it. With members 4, none and 9 and the cursor on slot 2, the list is 4 and 9 and the
            // start is 1.
            TArray<int32> Units;
            for (int32 Pos = 0; Pos < DAXPARTYBOARD_MEMBERS; ++Pos)
                if (UnitAt(Pos) >= 0)
                    Units.push_back(UnitAt(Pos));
            const int32 Start = int32(std::find(Units.begin(), Units.end(), Chosen) - Units.begin());
            OpenUnitInfo(Units, Start, 138);
        }
    }
    else if (IsVKeyTrg(KeyCancel))
    {
        Sound(140);
        RequestState(DAXPARTYBOARD_STATE_COMMANDS);
    }
    else if (StepCursor(m_MemberCheckPos, DAXPARTYBOARD_MEMBERS, KeyUp, KeyDown))
    {
        Sound(137);
        m_bRefresh = true;
    }
    if (m_bRefresh)
    {
        m_bRefresh = false;
        // An empty slot passes a negative unit to the small screen, so the last member's choice is
        // not kept there.
        if (UDaxMenuParty* Party = BoardParty())
            Party->SetUnitInfoSmallUnit(UnitAt(m_MemberCheckPos));
        ShowGuidance(TEXT("check_union_member"));
    }
}

// ---- State 3: the formation choice ----

void UDaxMenuPartyUnionBoardCtrl::SetUnionFormation(int32 Formation)
{
    const int32 Union = GetCursorUnion();
    PlayerUnion_SetUnionJIN(Union, Formation);
    // The parameters are worked out anew just for a union with a leader; one that has just been
    // made has none.
    if (const FUnionParamRow* U = BoardUnionRow(Union); U && U->km_charcter_id0 >= 0)
        PlayerUnion_UpdateParam(Union);
}

void UDaxMenuPartyUnionBoardCtrl::EnterFormation()
{
    Sound(151);
    const FUnionParamRow* U = BoardUnionRow(GetCursorUnion());
    // A union without a valid formation falls back on the one in the snapshot. If that is not in
    // the list either, the cursor starts at 0.
    int32 Current = U ? int32(U->km_jin_id) : -1;
    if (Current < 0)
        Current = m_Snapshot.Formation;
    const auto Found = std::find(m_FormationList.begin(), m_FormationList.end(), Current);
    m_FormationCursor = Found == m_FormationList.end() ? 0 : int32(Found - m_FormationList.begin());
    ShowGuidance(TEXT("formation_select"));
    if (m_FormationList.size() > 1)
        return;
    // Nothing to choose: the only formation is set and the placement follows.
    if (m_FormationList.size() == 1)
    {
        SetUnionFormation(m_FormationList[0]);
        ShowUnion(1);
    }
    // Cleared because nothing was picked by hand. The request made during the entry is taken up by
    // Tick's loop, so this state is passed through within one frame.
    m_BoardFlags &= ~DAXPARTYBOARD_FORMATION_CHOSEN;
    RequestState(DAXPARTYBOARD_STATE_PLACEMENT);
}

bool UDaxMenuPartyUnionBoardCtrl::OpenTutorial(uint32 Bit, const TCHAR* Label, int32 SoundType)
{
    UPellMenuManager* M = BoardMenus();
    // Each tutorial has its own bit in the menu manager. The bit is set before the window opens,
    // so the tutorial is tried once and not again in the next frame.
    if (!M || (M->m_TutorialFlags & Bit))
        return false;
    M->m_TutorialFlags |= Bit;
    if (!OpenSystemMessage(Label, SoundType, m_TutorialWindow, true))
        return false;
    // The mask stays up until UpdateTutorialWait takes it down. True tells the caller that a
    // window is open and the frame's input should be left alone.
    ShowSubMenuMask(true);
    return true;
}

void UDaxMenuPartyUnionBoardCtrl::UpdateFormation()
{
    // Nothing is handled once another state has been requested, or before the selection panel is
    // open.
    if (RequestedState != CurrentState || !IsPanelOpen(DAXPARTYBOARD_PANEL_JIN_SELECT))
        return;
    if (OpenTutorial(DAXPARTYBOARD_TUTORIAL_FORMATION, TEXT("ttrl_MENU_formation_select"), 0))
        return;
    const int32 Count = int32(m_FormationList.size());
    const bool bModifier = IsVKeyPrs(KeyModifier);
    auto Page = [&](uint8 Key, uint8 Arrow, int32 Delta)
    {
        // A page step comes from the page key, or from an arrow while the modifier is held.
        const bool bPage = IsVKeyRpt(Key) || (bModifier && IsVKeyRpt(Arrow));
        if (!bPage)
            return false;
        const bool bFresh = IsVKeyTrg(Key) || IsVKeyTrg(Arrow);
        // With 20 formations, paging down from 5 gives 13, then 19 as 21 is clamped, and a fresh
        // press there wraps to 0.
        const int32 End = Delta < 0 ? 0 : Count - 1;
        if (m_FormationCursor == End)
        {
            // Returns true although the cursor stays, so the same arrow is not handled a second
            // time as a single step by StepCursor.
            if (!bFresh || Count <= 1)
                return true;
            m_FormationCursor = Delta < 0 ? Count - 1 : 0;
        }
        else
            m_FormationCursor = std::max(0, std::min(Count - 1, m_FormationCursor + Delta));
        Sound(135);
        m_bRefresh = true;
        return true;
    };
    if (IsVKeyTrg(KeyDecide))
    {
        Sound(153);
        m_BoardFlags |= DAXPARTYBOARD_FORMATION_CHOSEN;
        RequestState(DAXPARTYBOARD_STATE_PLACEMENT);
    }
    else if (IsVKeyTrg(KeyCancel))
    {
        Sound(154);
        // The formations tried were written to the union, so cancelling has to restore the
        // snapshot. The return skips the refresh below, which would write the formation under the
        // cursor again.
        RestoreFromSnapshot(true);
        RequestState(DAXPARTYBOARD_STATE_COMMANDS);
        return;
    }
    else if (Page(KeyPageUp, KeyUp, -FormationPage) || Page(KeyPageDown, KeyDown, FormationPage))
    {
    }
    else if (StepCursor(m_FormationCursor, Count, KeyUp, KeyDown))
    {
        Sound(152);
        m_bRefresh = true;
    }
    else if (IsVKeyTrg(KeyInfo) && !m_ReserveList.empty())
    {
        // The browsing's own refresh shows its guidance.
        StartBrowsing(225);
        return;
    }
    if (m_bRefresh)
    {
        m_bRefresh = false;
        if (m_FormationCursor >= 0 && m_FormationCursor < Count)
        {
            // The formation under the cursor is set on the live union at once, so the panels show
            // its effect before the player decides.
            SetUnionFormation(m_FormationList[size_t(m_FormationCursor)]);
            ShowUnion(0);
        }
    }
}

// ---- State 7: the union reorder ----

void UDaxMenuPartyUnionBoardCtrl::UpdateMove()
{
    if (!IsPanelOpen(DAXPARTYBOARD_PANEL_UNION_SELECT))
        return;
    if (IsVKeyTrg(KeyDecide))
    {
        Sound(144);
        const int32 Count = int32(m_UnionList.size());
        if (m_UnionCursor >= 0 && m_UnionCursor < Count)
        {
            // The union is taken out before it is put back, so the destination is its final index.
            // Moving A to 2 in A, B, C, D gives B, C, A, D. The cursor goes with the moved union.
            const int32 Moved = m_UnionList[size_t(m_UnionCursor)];
            m_UnionList.erase(m_UnionList.begin() + m_UnionCursor);
            const int32 To = std::max(0, std::min(m_SortDestination, int32(m_UnionList.size())));
            m_UnionList.insert(m_UnionList.begin() + To, Moved);
            m_UnionCursor = To;
            // Has to come before the strip is entered: its entry rebuilds the list from the
            // display orders, and without new numbers the move would be lost.
            RenumberDisplayOrders();
        }
        ShowUnionWithLeader(1);
        RequestState(DAXPARTYBOARD_STATE_UNIONS);
    }
    else if (IsVKeyTrg(KeyCancel))
    {
        Sound(145);
        RequestState(DAXPARTYBOARD_STATE_UNIONS);
    }
    else if (StepCursor(m_SortDestination, m_FormedUnionCount, KeyPrev, KeyNext))
    {
        Sound(143);
        m_bRefresh = true;
    }
    m_bRefresh = false;
}

// ---- State 8: the disband ----

void UDaxMenuPartyUnionBoardCtrl::UpdateDisband()
{
    UPellWindowManager* Windows = UPellWindowManager::GetInstance();
    auto* Dialog = m_ConfirmWindow > 0 && Windows
                       ? Windows->FindWindow<UPellConfirmDialogWindow>(m_ConfirmWindow)
                       : nullptr;
    // A dialog that has gone without an answer counts as a refusal.
    if (!Dialog)
    {
        m_ConfirmWindow = -1;
        RequestState(DAXPARTYBOARD_STATE_COMMANDS);
        return;
    }
    const int32 Result = Dialog->GetResult();
    // -1 means that there is no answer yet, 0 confirms, and another result goes back to the
    // commands.
    if (Result == -1)
        return;
    Dialog->Close();
    m_ConfirmWindow = -1;
    if (Result != 0)
    {
        RequestState(DAXPARTYBOARD_STATE_COMMANDS);
        return;
    }
    Script_PlayerUnion_Discharge(GetCursorUnion());
    // The emptied union is moved behind the formed ones to keep the list's layout. With A, B and C
    // formed and D empty, disbanding A gives B, C, A, D with 2 formed, and the cursor at 0 now
    // stands on B.
    const int32 Last = m_FormedUnionCount - 1;
    if (m_UnionCursor >= 0 && m_UnionCursor < Last && Last < int32(m_UnionList.size()))
    {
        const int32 Gone = m_UnionList[size_t(m_UnionCursor)];
        m_UnionList.erase(m_UnionList.begin() + m_UnionCursor);
        m_UnionList.insert(m_UnionList.begin() + Last, Gone);
        m_FormedUnionCount = std::max(0, m_FormedUnionCount - 1);
    }
    // The cursor may stand at most on the first place after the formed unions, and then no further
    // than the last entry of the list.
    m_UnionCursor = std::max(0, std::min(m_UnionCursor, m_FormedUnionCount));
    m_UnionCursor = std::min(m_UnionCursor, std::max(0, int32(m_UnionList.size()) - 1));
    RenumberDisplayOrders();
    ShowUnionWithLeader(1);
    RequestState(DAXPARTYBOARD_STATE_UNIONS);
}

// ---- Candidate browsing ----

void UDaxMenuPartyUnionBoardCtrl::UpdateBrowsing()
{
    if (!IsPanelOpen(DAXPARTYBOARD_PANEL_RESERVE_SELECT))
        return;
    const int32 Count = int32(m_ReserveList.size());
    if (IsVKeyTrg(KeyInfo))
    {
        const int32 Cursor = GetCursorCandidate();
        // The list for the large screen begins at the cursor and wraps round: with 4 candidates
        // and the cursor on 2, it holds entries 2, 3, 0 and 1. With an empty list the loop does
        // not run, so there is no division by zero.
        TArray<int32> Units;
        for (int32 I = 0; I < Count; ++I)
        {
            const int32 Unit = m_ReserveList[size_t((m_ReserveCursor + I) % Count)];
            if (Unit >= 0)
                Units.push_back(Unit);
        }
        const auto Found = std::find(Units.begin(), Units.end(), Cursor);
        if (Found != Units.end())
            OpenUnitInfo(Units, int32(Found - Units.begin()), 130);
    }
    else if (IsVKeyTrg(KeyCancel))
    {
        Sound(131);
        // The refresh makes the state below show its own guidance again at its next update.
        m_bRefresh = true;
        m_BoardFlags &= ~DAXPARTYBOARD_BROWSING;
        return;
    }
    else if (IsVKeyPrs(KeyModifier) && StepCursor(m_ReserveCursor, Count, KeyPrev, KeyNext, ReservePage))
    {
        Sound(135);
        m_bRefresh = true;
    }
    else if (!IsVKeyPrs(KeyModifier) && StepCursor(m_ReserveCursor, Count, KeyPrev, KeyNext))
    {
        Sound(129);
        m_bRefresh = true;
    }
    else if (IsVKeyTrg(KeySort))
        OpenSort();
    // Opening the large screen or the sort menu keeps the browsing flag, so this still runs in
    // that frame.
    if (m_bRefresh && (m_BoardFlags & DAXPARTYBOARD_BROWSING))
    {
        m_bRefresh = false;
        ShowGuidance(TEXT("union_member_list"));
        if (UDaxMenuParty* Party = BoardParty())
            Party->SetUnitInfoSmallUnit(GetCursorCandidate());
    }
}

// ---- The sort submenu ----

void UDaxMenuPartyUnionBoardCtrl::OpenSort()
{
    UDaxMenuParty* Party = BoardParty();
    // Without the party menu no sort menu can open, so the flag that makes Tick wait for one is
    // not set.
    if (!Party)
        return;
    m_bRefresh = true;
    m_BoardFlags |= DAXPARTYBOARD_SORT_OPEN;
    Sound(290);
    Party->OpenSortMenu();
    Party->SetSortMenuParams(149, 150, 148, 148);
    Party->SetSortItemCount(SortChoices);
    for (int32 I = 0; I < SortChoices; ++I)
        Party->SetSortItemFlag(I, I);
}

void UDaxMenuPartyUnionBoardCtrl::UpdateSortResult()
{
    UDaxMenuParty* Party = BoardParty();
    // Waits while the sort menu is there. Without a party menu the code goes on with -1, so the
    // wait cannot last for ever.
    if (Party && !Party->IsSortMenuClosed())
        return;
    m_BoardFlags &= ~DAXPARTYBOARD_SORT_OPEN;
    const int32 Chosen = Party ? Party->GetSortIndex() : -1;
    // Nothing was chosen: the order and the cursor stay as they were.
    if (Chosen == -1)
    {
        m_bRefresh = true;
        return;
    }
    Sound(134);
    if (Chosen >= 0 && Chosen < SortChoices)
        PartyUnitSort_SortByKey(SortKeys[Chosen], (m_BoardFlags & DAXPARTYBOARD_RESERVE_FOCUS) ? 0 : 1);
    // The rebuild orders the candidates by their sort ids, so it must follow the sort to pick up
    // the new ones. The old cursor position means nothing in the new order, so the list in focus
    // starts again at its first entry.
    RebuildReserveList();
    if (m_BoardFlags & DAXPARTYBOARD_RESERVE_FOCUS)
        m_ReserveCursor = 0;
    else
        m_TrooperCursor = 0;
    m_bRefresh = true;
}

// ---- The large unit-info screen ----

void UDaxMenuPartyUnionBoardCtrl::OpenUnitInfo(const TArray<int32>& Units, int32 Start, int32 SoundNumber)
{
    UDaxMenuParty* Party = BoardParty();
    // An empty list would leave no unit to show, and the clamp below relies on there being at
    // least one.
    if (!Party || Units.empty())
        return;
    Sound(SoundNumber);
    Party->SetUnitInfoBigShown(1);
    Party->SetUnitInfoBigUnits(Units, Start);
    Party->SetUnitInfoBigMode(0);
    // The small screen is given the same unit as the large one; the start is clamped to the list
    // so that the index is valid.
    Party->SetUnitInfoSmallUnit(Units[size_t(std::max(0, std::min(Start, int32(Units.size()) - 1)))]);
    m_bRefresh = true;
    m_BoardFlags |= DAXPARTYBOARD_UNIT_INFO_OPEN;
}

void UDaxMenuPartyUnionBoardCtrl::UpdateUnitInfoWait()
{
    UDaxMenuParty* Party = BoardParty();
    if (Party && Party->IsUnitInfoBigShown())
    {
        // The refresh is held back while the large screen is up, so the guidance below it is not
        // changed.
        m_bRefresh = false;
        return;
    }
    // The cursor follows the party menu's current unit: among the members in the member check, or
    // in the candidate list for the placement or browsing. Browsing is tested along with the
    // member check, since both can be active. A unit that is not found leaves the cursor where it
    // was.
    const int32 Unit = Party ? Party->GetCurrentUnit() : -1;
    if (CurrentState == DAXPARTYBOARD_STATE_MEMBER_CHECK && !(m_BoardFlags & DAXPARTYBOARD_BROWSING))
    {
        if (const FUnionParamRow* U = BoardUnionRow(GetCursorUnion()); U && Unit >= 0)
            for (int32 Pos = 0; Pos < DAXPARTYBOARD_MEMBERS; ++Pos)
                if (BoardSlot(*U, Pos) == Unit)
                    m_MemberCheckPos = Pos;
    }
    else if (CurrentState == DAXPARTYBOARD_STATE_PLACEMENT || (m_BoardFlags & DAXPARTYBOARD_BROWSING))
    {
        const auto Found = std::find(m_ReserveList.begin(), m_ReserveList.end(), Unit);
        if (Unit >= 0 && Found != m_ReserveList.end())
            m_ReserveCursor = int32(Found - m_ReserveList.begin());
    }
    m_bRefresh = true;
    m_BoardFlags &= ~DAXPARTYBOARD_UNIT_INFO_OPEN;
}

// ---- Tutorials and messages ----

void UDaxMenuPartyUnionBoardCtrl::UpdateTutorialWait()
{
    if (IsMessageThere(m_TutorialWindow))
    {
        m_bRefresh = false;
        return;
    }
    m_bRefresh = true;
    m_TutorialWindow = -1;
    const UPellMenuManager* M = BoardMenus();
    const uint32 Seen = M ? M->m_TutorialFlags : 0u;
    const uint32 Placement = DAXPARTYBOARD_TUTORIAL_PLACE_1 | DAXPARTYBOARD_TUTORIAL_PLACE_2;
    // The placement has two tutorials. Until both bits are set the mask stays up, so it does not
    // vanish and return between them.
    if (CurrentState == DAXPARTYBOARD_STATE_PLACEMENT && (Seen & Placement) != Placement)
        return;
    ShowSubMenuMask(false);
}

bool UDaxMenuPartyUnionBoardCtrl::OpenSystemMessage(const TCHAR* Label, int32 SoundType, int32& Id,
                                                    bool bTutorial)
{
    // The id goes to the caller's field, by which IsMessageThere and Close later find the window.
    // An id of 0 or less means that no message was opened.
    Id = UPellMenuScreenCtrl::OpenSystemMessage(FString(Label), true, SoundType);
    if (bTutorial)
        if (UPellWindowManager* Windows = UPellWindowManager::GetInstance())
            if (UPellWindow* Message = Windows->FindWindow(Id))
                Message->SetOverlayPass(false);
    return Id > 0;
}

bool UDaxMenuPartyUnionBoardCtrl::IsMessageThere(int32 Id) const
{
    UPellWindowManager* Windows = UPellWindowManager::GetInstance();
    const auto* Message = Id > 0 && Windows ? Windows->FindWindow<UPellSystemMessageWindow>(Id) : nullptr;
    // A window that can still be found but is already closed counts as gone, so a waiting state
    // goes on without waiting for its removal.
    return Message && Message->GetState() != PELLWINDOW_CLOSED;
}

void UDaxMenuPartyUnionBoardCtrl::SetFormationNameParam(int32 Formation) const
{
    UPellMenuManager* M = BoardMenus();
    const int32 Slot = UPellMenuManager::FindNameSlot(TEXT("formation_name"));
    if (!M || Slot < 0)
        return;
    // Fills the "formation_name" slot, which message texts can read as a tag. A missing row, a
    // missing label or a name too short for one code gives the blank text, so the slot never keeps
    // an earlier formation's name.
    const FJinRow* Jin = BattleRecord_FindRow<const FJinRow>(PLANDTID_battle_jin_data, Formation);
    FPellCodes Name;
    if (Jin && Jin->km_name_label_id >= 0)
        Name = PellBattle_WordText(QuorPlanSheet::word_battle_jin, Jin->km_name_label_id);
    if (Name.size() < 2)
        Name = PellMenuScreen_BlankText();
    M->NameSlots[size_t(Slot)] = Name;
}

void UDaxMenuPartyUnionBoardCtrl::ShowSubMenuMask(bool bShow) const
{
    UPellMenuManager* M = BoardMenus();
    if (!M)
        return;
    if (bShow)
    {
        // Showing needs the mask's own class, as Appear belongs to it, while hiding works on the
        // plain window.
        if (auto* Mask = Cast<UPellSubMenuMask>(M->GetSubMenuMask()))
            Mask->Appear();
    }
    else if (UPellWindow* Mask = M->GetSubMenuMask())
        Mask->Hide();
}
