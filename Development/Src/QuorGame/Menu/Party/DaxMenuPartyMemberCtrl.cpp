// The member screen's controller: the union and free-unit lists, the cursor
// over both, the large unit-info screen and the sort of the free units, and
// in the guild's mode the dismissal with its questions, its departure
// message and the notices that send the player to the union board.
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyMemberCtrl.h"

#include "Development/Src/QuorGame/Battle/Party/GuildEmploy.h"
#include "Development/Src/QuorGame/Battle/Party/MenuSort.h"
#include "Development/Src/QuorGame/Battle/Party/PartyData.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuild.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuParty.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyMemberPanelKeySignal.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyMemberPanelLeaderList.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyMemberPanelTitle.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyMemberPanelUnionUnitNum.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyMemberPanelUnitList.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyTopPanelUnion.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnionRows.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellConfirmDialog.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellSystemMessageWindow.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"

#include <algorithm>
#include <cstddef>

// Tick drives the screen: it takes over a requested state, updates what is shown, then runs at
// most one handler, with waits and open windows ahead of browsing. A dismissal passes from handler
// to handler through the window ids, where -1 means no window: question, second question for a
// leader, departure message, perhaps a notice, then the union board. The cursors are indices into
// lists rebuilt from the party data, so after a change the lists come first, then the cursor, then
// the selected unit. Handlers set m_bRefresh when something changed, and Refresh uses it up while
// browsing.
IMPLEMENT_CLASS(UDaxMenuPartyMemberCtrl)

namespace
{
// The build stops if one of these fields moves away from its byte offset in the row.
static_assert(offsetof(FUnitParamRow, km_is_party_member) == 1);
static_assert(offsetof(FUnitParamRow, km_btl_pc_id) == 6);
static_assert(offsetof(FUnitParamRow, km_union_id) == 8);
static_assert(offsetof(FUnitParamRow, km_menu_sort_id) == 524);
static_assert(offsetof(FUnionParamRow, km_charcter_id0) == 14);
static_assert(offsetof(FUnionParamRow, km_menu_sort_id) == 82);

constexpr uint8 KeyUp = 28, KeyDown = 29, KeyLeft = 30, KeyRight = 31, KeyDecide = 32, KeyCancel = 33;
constexpr uint8 KeyModifier = 34, KeyFirstSlot = 35, KeyLastSlot = 36, KeyUnitInfo = 37, KeySort = 41;
constexpr int32 LastSlot = 4;
constexpr int32 PageStep = 4;
constexpr int32 TrooperRows = 5;

// Panel classes by slot; slots 3 and 6 stay empty.
using FPanelClassOf = UClass* (*)();
constexpr FPanelClassOf PanelClasses[DAXPARTYMEMBER_PANELS_VISITED] = {
    &UDaxMenuPartyMemberPanelKeySignal::StaticClass, &UDaxMenuPartyMemberPanelLeaderList::StaticClass,
    &UDaxMenuPartyMemberPanelTitle::StaticClass,     nullptr,
    &UDaxMenuPartyMemberPanelUnitList::StaticClass,  &UDaxMenuPartyMemberPanelUnionUnitNum::StaticClass,
};
// Slots in the order their panels are made. Slot 3 is left out because it has no class.
constexpr int32 CreationOrder[] = {0, 2, 5, 4, 1};

UDaxMenuParty* Party()
{
    return DaxMenuParty_Get();
}

void RebuildGuildLists()
{
    if (UPellMenuManager* Menus = UPellMenuManager::GetInstance())
        if (UDaxMenuGuild* Guild = Menus->GetMenuGuild())
            Guild->BuildLists();
}

// The member in slot Slot of a union row; -1 without the row.
int32 MemberOf(int32 UnionRow, int32 Slot)
{
    // Row and slot are checked before the lookup, so a union of -1, as GetCursorUnion gives for an
    // empty list, can be passed straight in.
    if (UnionRow < 0 || UnionRow >= PartyData_UnionCount() || Slot < 0 || Slot > LastSlot)
        return -1;
    FUnionParamRow* U = PartyData_Union(UnionRow);
    const s_short* Member = U ? PartyData_Slot(*U, Slot) : nullptr;
    return Member ? int32(*Member) : -1;
}

bool IsGuestUnion(int32 UnionRow)
{
    // The formed test must stand first: it guards the row that is read right after it. A union
    // whose type is neither 0 nor 1 is neither ordinary nor guest.
    return DaxPartyUnion_IsFormed(UnionRow) && PartyData_Union(UnionRow)->km_union_type == 1;
}

bool IsOrdinaryUnion(int32 UnionRow)
{
    return DaxPartyUnion_IsFormed(UnionRow) && PartyData_Union(UnionRow)->km_union_type == 0;
}

bool HasUnitRow(int32 Unit)
{
    return Unit >= 0 && Unit < PartyData_RowCount(PLANDTID_t_unit_param);
}

int32 At(const TArray<int32>& List, int32 Index)
{
    // An empty list gives -1 for every index, so a cursor resting at 0 needs no check of its own.
    return Index >= 0 && size_t(Index) < List.size() ? List[size_t(Index)] : -1;
}

// The unit's name into the message parameter of "{char_name}".
void SetNameParameter(int32 Unit)
{
    // Callers set the name before they open the message that goes with it.
    UPellMenuManager* Menus = UPellMenuManager::GetInstance();
    const int32 Slot = UPellMenuManager::FindNameSlot(FString(TEXT("char_name")));
    if (Menus && Slot >= 0)
        Menus->NameSlots[size_t(Slot)] = DaxPartyUnit_Name(Unit);
}

// A confirm dialog of a "msg_system_dialog" label in the ordinary pass; -1
// when none opened.
int32 OpenQuestion(const TCHAR* Label)
{
    UPellWindowManager* Windows = UPellWindowManager::GetInstance();
    if (!Windows)
        return -1;
    const int32 Id = Windows->CreateWindow<UPellConfirmDialogWindow>();
    auto* Dialog = Windows->FindWindow<UPellConfirmDialogWindow>(Id);
    if (!Dialog)
        return -1;
    // Taken out of the overlay pass before the label is opened.
    Dialog->SetOverlayPass(false);
    Dialog->OpenLabel(FString(Label), -1, false, true);
    return Id;
}

void CloseWindow(int32& Id)
{
    UPellWindowManager* Windows = UPellWindowManager::GetInstance();
    // Only ids above 0 are looked up. The id is reset even if the window has already gone, so that
    // Tick no longer picks the handler belonging to it.
    if (Id > 0 && Windows)
        if (UPellWindow* Window = Windows->FindWindow(Id))
            Window->Close();
    Id = -1;
}

// Whether the system message of Id is still there.
bool IsMessageThere(int32 Id)
{
    UPellWindowManager* Windows = UPellWindowManager::GetInstance();
    // The departure and notice handlers ask this on each tick and go on with their work once it
    // turns false.
    return Id > 0 && Windows && Windows->FindWindow<UPellSystemMessageWindow>(Id);
}

void SetSmallBackPanel(int32 bHold)
{
    if (UDaxMenuParty* P = Party())
        P->SetUnitInfoSmallBackPanel(bHold);
}
} // namespace

// ---- The frame ----

UClass* UDaxMenuPartyMemberCtrl::GetPanelClass(int32 Slot) const
{
    // Null for a slot outside the table and for a slot without a panel class.
    if (Slot < 0 || Slot >= DAXPARTYMEMBER_PANELS_VISITED || !PanelClasses[Slot])
        return nullptr;
    return PanelClasses[Slot]();
}

int32 UDaxMenuPartyMemberCtrl::GetPanelCreationSlot(int32 Index) const
{
    return Index >= 0 && Index < int32(std::size(CreationOrder)) ? CreationOrder[Index] : -1;
}

void UDaxMenuPartyMemberCtrl::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    m_UnionList.clear();
    m_FreeList.clear();
    m_TrooperList.clear();
    m_ScreenFlags &= ~DAXPARTYMEMBER_TROOPERS_ON;
    m_MemberTotal = 0;
    // The lists are filled before the base Init runs, so that anything it sets up finds them
    // ready.
    RebuildLists();
    UDaxMenuPartyScreenCtrl::Init();
}

void UDaxMenuPartyMemberCtrl::CreatePanels()
{
    if (ConfirmDialogId == 0)
        ConfirmDialogId = -1;
    ShowGuidance(TEXT("unit_list"));
    UDaxMenuPartyScreenCtrl::CreatePanels();
    if (UPellMenuManager* Menus = UPellMenuManager::GetInstance())
        Menus->Resources.ForgetUIScene(DAXPARTYMEMBER_SCENE);
}

void UDaxMenuPartyMemberCtrl::Close()
{
    // A question or message may still be open when the screen closes. Each is closed too and its
    // id set to -1, so no step of a dismissal is carried on later.
    for (int32* Id :
         {&m_DismissDialogId, &m_LeaderDialogId, &m_MemberLeftId, &m_LeaderLeftId, &m_UnionNoticeId})
        CloseWindow(*Id);
    UDaxMenuPartyScreenCtrl::Close();
    if (UDaxMenuParty* P = Party())
    {
        // The small info belongs to the party menu and not to this screen, so its held back panel
        // and its display are both released here.
        P->SetUnitInfoSmallBackPanel(0);
        P->SetUnitInfoSmallShown(0);
    }
}

void UDaxMenuPartyMemberCtrl::Tick(float DeltaSeconds)
{
    // An id of 0 is turned into -1, the value for no dialog, before the base tick runs.
    if (ConfirmDialogId == 0)
        ConfirmDialogId = -1;
    UPellSelectWindow::Tick(DeltaSeconds);
    if (!IsRunning())
        return;
    // Looked up again on each tick until an input is found.
    if (!PlayerInput)
        PlayerInput = PellWindow_FindInput();
    // A requested state takes effect here and not where it was asked for, so EnterState runs once
    // for each change. The refresh flag has to be set first, because entering the browse state
    // calls Refresh, which does nothing without it.
    if (RequestedState != CurrentState)
    {
        m_bRefresh = true;
        CurrentState = RequestedState;
        StateTime = 0.0f;
        EnterState(CurrentState);
    }
    // Runs after the state change, so the panels match the new state in the same tick.
    UpdateVisibility();
    if (GetState() == PELLWINDOW_CLOSED)
    {
        PellWindow_CloseScene(Scene);
        return;
    }
    StateTime += DeltaSeconds;
    // One handler runs per tick, and browsing comes after all waits and windows, so no browse key
    // is read while one is pending. A handler that opens the next window leaves it to the
    // following tick. The tests are >= 0, so an id of 0 still reaches its handler, which finds no
    // window and finishes the step.
    if (m_ScreenFlags & DAXPARTYMEMBER_WAIT_UNIT_INFO)
        UpdateUnitInfoWait();
    else if (m_ScreenFlags & DAXPARTYMEMBER_WAIT_SORT)
        UpdateSortResult();
    else if (m_DismissDialogId >= 0)
        UpdateDismissDialog();
    else if (m_LeaderDialogId >= 0)
        UpdateLeaderDialog();
    else if (m_MemberLeftId >= 0)
        UpdateMemberLeft();
    else if (m_LeaderLeftId >= 0)
        UpdateLeaderLeft();
    else if (m_UnionNoticeId >= 0)
        UpdateUnionNotice();
    else if (CurrentState == DAXPARTYMEMBER_STATE_BROWSE)
        UpdateBrowse();
    else if (CurrentState == DAXPARTYMEMBER_STATE_UNION_BOARD)
        UpdateUnionBoard();
}

void UDaxMenuPartyMemberCtrl::UpdateVisibility()
{
    // Worked out from nothing on each tick, so a panel stays hidden unless a rule below turns it
    // on.
    m_Visibility.fill(0);
    const bool bClosing = GetState() == PELLWINDOW_CLOSING || GetState() == PELLWINDOW_CLOSED;
    if (!bClosing && CurrentState == DAXPARTYMEMBER_STATE_BROWSE)
    {
        constexpr int32 Shown[] = {DAXPARTYMEMBER_PANEL_LEADER_LIST, DAXPARTYMEMBER_PANEL_TITLE,
                                   DAXPARTYMEMBER_PANEL_UNIT_LIST, DAXPARTYMEMBER_PANEL_UNION_UNIT_NUM,
                                   DAXPARTYMEMBER_SMALL_INFO_ENTRY};
        for (int32 Slot : Shown)
            m_Visibility[size_t(Slot)] = 1;
        m_Visibility[DAXPARTYMEMBER_PANEL_TROOPER_LIST] =
            (m_ScreenFlags & DAXPARTYMEMBER_TROOPERS_ON) ? 1 : 0;
        if (m_Mode == 1)
        {
            // The key signal is hidden while the cursor is on a slot without a member, since there
            // is nobody to dismiss there.
            const bool bEmptySlot = m_CursorArea == DAXPARTYMEMBER_AREA_UNIONS &&
                                    (m_UnionList.empty() || MemberOf(GetCursorUnion(), m_MemberSlot) < 0);
            m_Visibility[DAXPARTYMEMBER_PANEL_KEY_SIGNAL] = bEmptySlot ? 0 : 1;
        }
        if (m_ScreenFlags & DAXPARTYMEMBER_WAIT_UNIT_INFO)
        {
            // Overrides everything set above: behind the large info only the small info entry
            // stays on.
            m_Visibility.fill(0);
            m_Visibility[DAXPARTYMEMBER_SMALL_INFO_ENTRY] = 1;
        }
        else if (m_ScreenFlags & DAXPARTYMEMBER_WAIT_SORT)
            m_Visibility[DAXPARTYMEMBER_PANEL_KEY_SIGNAL] = 0;
    }
    // The small info has an entry in m_Visibility, but it is shown through the party menu further
    // down.
    for (int32 Slot = 0; Slot < DAXPARTYMEMBER_PANELS_VISITED; ++Slot)
        if (UPellWindow* Window = FindPanelWindow(Slot))
        {
            if (m_Visibility[size_t(Slot)])
                Window->Show();
            else
                Window->Hide();
        }
    UDaxMenuParty* P = Party();
    if (!P)
        return;
    // While the large info is up the small one stays shown, but its unit is not set from
    // m_SelectedUnit.
    if (m_ScreenFlags & DAXPARTYMEMBER_WAIT_UNIT_INFO)
        P->SetUnitInfoSmallShown(1);
    else if (m_Visibility[DAXPARTYMEMBER_SMALL_INFO_ENTRY] && m_SelectedUnit >= 0)
    {
        P->SetUnitInfoSmallUnit(m_SelectedUnit);
        P->SetUnitInfoSmallShown(1);
    }
    else
        P->SetUnitInfoSmallShown(0);
}

void UDaxMenuPartyMemberCtrl::EnterState(uint8 S)
{
    if (S == DAXPARTYMEMBER_STATE_BROWSE)
    {
        RebuildLists();
        // Only the free list's cursor starts over. The area, the union cursor and the member slot
        // keep their values, so coming back from the union board does not lose the union place.
        m_FreeCursor = 0;
        Refresh();
    }
    else if (S == DAXPARTYMEMBER_STATE_UNION_BOARD)
    {
        if (UDaxMenuParty* P = Party())
            P->SetUnionBoardOpen(1);
        // Drops the refresh that Tick has just asked for, so none is pending while the board is
        // up.
        m_bRefresh = false;
    }
}

// ---- Lists ----

void UDaxMenuPartyMemberCtrl::RebuildLists()
{
    m_UnionList = DaxPartyTopUnion_Order();
    m_FreeList.clear();
    const int32 Units = PartyData_RowCount(PLANDTID_t_unit_param);
    for (int32 Unit = 0; Unit < Units; ++Unit)
    {
        const FUnitParamRow* Row = PartyData_Character(Unit);
        // A unit with a union id is reached through its union's slots. Leaving it out here keeps
        // it from being listed and counted twice.
        if (!Row || Row->km_is_party_member <= 0 || Row->km_union_id >= 0)
            continue;
        // Ascending sort order; equal orders keep the lower index first.
        const int16 Order = int16(Row->km_menu_sort_id);
        // Units 4, 7 and 9 with orders 3, 1 and 3 end up as 7, 4, 9: unit 7 goes in front of 4,
        // and unit 9 steps past 4 because the test is <=.
        size_t Pos = 0;
        while (Pos < m_FreeList.size() &&
               int16(PartyData_Character(m_FreeList[Pos])->km_menu_sort_id) <= Order)
            ++Pos;
        m_FreeList.insert(m_FreeList.begin() + ptrdiff_t(Pos), Unit);
    }
    m_TrooperList.clear();
    // Free units plus filled union slots: 3 free units and two unions of 5 and 2 members make 10.
    m_MemberTotal = int32(m_FreeList.size());
    for (int32 Union : m_UnionList)
        for (int32 Slot = 0; Slot <= LastSlot; ++Slot)
            if (MemberOf(Union, Slot) >= 0)
                ++m_MemberTotal;
}

int32 UDaxMenuPartyMemberCtrl::GetCursorUnion() const
{
    return At(m_UnionList, m_UnionCursor);
}

int32 UDaxMenuPartyMemberCtrl::GetCursorUnit() const
{
    // An empty slot, an empty list and an unknown area all give a negative value, which callers
    // read as no unit.
    switch (m_CursorArea)
    {
        case DAXPARTYMEMBER_AREA_UNIONS:
            return MemberOf(GetCursorUnion(), m_MemberSlot);
        case DAXPARTYMEMBER_AREA_FREE:
            return At(m_FreeList, m_FreeCursor);
        case DAXPARTYMEMBER_AREA_TROOPERS:
            return At(m_TrooperList, m_TrooperCursor);
        default:
            return -1;
    }
}

void UDaxMenuPartyMemberCtrl::SelectFromCursor()
{
    m_SelectedUnit = GetCursorUnit();
}

void UDaxMenuPartyMemberCtrl::RefreshCountPanel()
{
    if (auto* Count =
            Cast<UDaxMenuPartyMemberPanelUnionUnitNum>(FindPanelWindow(DAXPARTYMEMBER_PANEL_UNION_UNIT_NUM)))
        Count->RequestRefresh();
}

// ---- Browsing ----

void UDaxMenuPartyMemberCtrl::UpdateBrowse()
{
    // Keys are taken only while the unit list panel is fully open, not while it is opening or
    // closing. The refresh at the end runs either way. The tests form one chain, so a tick handles
    // one action, with decide ahead of cancel and both ahead of movement.
    const UPellWindow* UnitList = FindPanelWindow(DAXPARTYMEMBER_PANEL_UNIT_LIST);
    if (UnitList && UnitList->GetState() == PELLWINDOW_OPEN)
    {
        UDaxMenuParty* P = Party();
        if (IsVKeyTrg(KeyDecide))
        {
            if (m_Mode == 1)
                ChooseDismissal();
            else
                OpenUnitInfo(true);
        }
        else if (IsVKeyTrg(KeyCancel))
        {
            Sound(119);
            RequestState(DAXPARTYMEMBER_STATE_LEAVE);
            if (P && m_Mode == 1)
            {
                P->SetMemberOpenFromGuild(0);
                P->SetUnitInfoSmallUnit(m_SelectedUnit);
            }
            else if (P)
                P->SwitchToMember(0);
            // The screen is gone: the guidance line is the next screen's.
            return;
        }
        else if (IsVKeyTrg(KeyUnitInfo))
        {
            // Only in the guild's mode, where the decide key is taken by the dismissal; elsewhere
            // decide already opens the unit info.
            if (m_Mode == 1)
                OpenUnitInfo(false);
        }
        else if (IsVKeyTrg(KeySort))
        {
            // Needs two free units, since a shorter list has no order to change.
            if (m_CursorArea == DAXPARTYMEMBER_AREA_FREE && m_FreeList.size() >= 2)
                OpenSort();
        }
        else if (m_CursorArea == DAXPARTYMEMBER_AREA_UNIONS)
            MoveInUnions();
        else
            MoveInList(m_CursorArea == DAXPARTYMEMBER_AREA_TROOPERS);
    }
    Refresh();
}

void UDaxMenuPartyMemberCtrl::MoveInUnions()
{
    const auto Rpt = [this](uint8 K) { return IsVKeyTrg(K) || IsVKeyRpt(K); };
    const bool bModifier = IsVKeyPrs(KeyModifier);
    const bool bTroopers = (m_ScreenFlags & DAXPARTYMEMBER_TROOPERS_ON) && !m_TrooperList.empty();
    // Left and right work on the columns that can be shown, not on the whole union list.
    const int32 Rows = std::min(int32(m_UnionList.size()), DAXPARTYMEMBER_MAX_COLUMNS);
    // Each move goes through here, so the sound and the refresh that brings the selected unit and
    // guidance up to date stay together.
    const auto Moved = [this](int32 N)
    {
        Sound(N);
        m_bRefresh = true;
    };
    // The jumps to the first and last slot must be tested before plain up and down, or the
    // modifier with up would count as a single step.
    if (Rpt(KeyFirstSlot) || (bModifier && Rpt(KeyUp)))
    {
        if (m_MemberSlot > 0)
        {
            m_MemberSlot = 0;
            Moved(121);
        }
    }
    else if (Rpt(KeyLastSlot) || (bModifier && Rpt(KeyDown)))
    {
        if (m_MemberSlot < LastSlot)
        {
            m_MemberSlot = LastSlot;
            Moved(121);
        }
    }
    else if (Rpt(KeyUp))
    {
        if (m_MemberSlot > 0)
        {
            --m_MemberSlot;
            Moved(116);
        }
        else if (IsVKeyTrg(KeyUp))
        {
            // Leaving the slots needs a fresh press, so a held key stops at the edge. Going up,
            // the areas follow as unions, troopers, free units and back to the unions; going down,
            // the other way round. Empty areas are passed over, and with both others empty the
            // slot wraps around within the union.
            Moved(116);
            if (bTroopers)
                EnterTroopers();
            else if (!m_FreeList.empty())
                m_CursorArea = DAXPARTYMEMBER_AREA_FREE;
            else
                m_MemberSlot = LastSlot;
        }
    }
    else if (Rpt(KeyDown))
    {
        if (m_MemberSlot < LastSlot)
        {
            ++m_MemberSlot;
            Moved(116);
        }
        else if (IsVKeyTrg(KeyDown))
        {
            Moved(116);
            if (!m_FreeList.empty())
                m_CursorArea = DAXPARTYMEMBER_AREA_FREE;
            else if (bTroopers)
                EnterTroopers();
            else
                m_MemberSlot = 0;
        }
    }
    else if (Rpt(KeyLeft) && Rows > 1)
    {
        if (m_UnionCursor > 0)
        {
            // The cursor may lie beyond the columns after the list has shrunk. With 4 columns, a
            // cursor of 6 goes to 3, while a cursor of 2 goes to 1 as usual.
            m_UnionCursor = std::min(m_UnionCursor, Rows) - 1;
            Moved(116);
        }
        else if (IsVKeyTrg(KeyLeft))
        {
            // Wrapping needs a fresh press as well, so a held key stops at the first column.
            m_UnionCursor = Rows - 1;
            Moved(116);
        }
    }
    else if (Rpt(KeyRight) && Rows > 1)
    {
        if (m_UnionCursor < Rows - 1)
        {
            ++m_UnionCursor;
            Moved(116);
        }
        else if (IsVKeyTrg(KeyRight))
        {
            m_UnionCursor = 0;
            Moved(116);
        }
    }
}

void UDaxMenuPartyMemberCtrl::MoveInList(bool bTroopers)
{
    const auto Rpt = [this](uint8 K) { return IsVKeyTrg(K) || IsVKeyRpt(K); };
    const bool bModifier = IsVKeyPrs(KeyModifier);
    const bool bTrooperArea = (m_ScreenFlags & DAXPARTYMEMBER_TROOPERS_ON) && !m_TrooperList.empty();
    // A reference, so the same moves serve both lists and write straight to the cursor in use.
    int32& Cursor = bTroopers ? m_TrooperCursor : m_FreeCursor;
    const int32 N = int32((bTroopers ? m_TrooperList : m_FreeList).size());
    const auto Moved = [this](int32 Sound)
    {
        this->Sound(Sound);
        m_bRefresh = true;
    };
    // Page moves stand before the plain left and right tests, which would otherwise take the key
    // while the modifier is held.
    if (bModifier && Rpt(KeyLeft) && N > 1)
    {
        if (Cursor > 0)
        {
            // A page stops at the end of the list before it wraps. In a list of 10, right takes a
            // cursor of 7 to 9 and not to 11, and the next fresh press takes it to 0; left takes a
            // cursor of 2 to 0.
            Cursor = std::max(Cursor - PageStep, 0);
            Moved(135);
        }
        else if (IsVKeyTrg(KeyLeft))
        {
            Cursor = N - 1;
            Moved(135);
        }
    }
    else if (bModifier && Rpt(KeyRight) && N > 1)
    {
        if (Cursor < N - 1)
        {
            Cursor = std::min(Cursor + PageStep, N - 1);
            Moved(135);
        }
        else if (IsVKeyTrg(KeyRight))
        {
            Cursor = 0;
            Moved(135);
        }
    }
    else if (IsVKeyTrg(KeyUp))
    {
        if (bTroopers)
        {
            LeaveTroopers();
            Moved(116);
        }
        else if (!m_UnionList.empty())
        {
            m_CursorArea = DAXPARTYMEMBER_AREA_UNIONS;
            // Coming from below, the cursor lands on the last slot, the one nearest to the free
            // units in the order of movement.
            m_MemberSlot = LastSlot;
            Moved(116);
        }
        else if (bTrooperArea)
        {
            // Reached only when there are no unions, because up from the free units normally goes
            // to them.
            EnterTroopers();
            Moved(116);
        }
    }
    else if (IsVKeyTrg(KeyDown))
    {
        if (bTroopers)
        {
            if (!m_UnionList.empty())
            {
                m_CursorArea = DAXPARTYMEMBER_AREA_UNIONS;
                Moved(116);
            }
        }
        else if (bTrooperArea)
        {
            EnterTroopers();
            Moved(116);
        }
        else if (!m_UnionList.empty())
        {
            m_CursorArea = DAXPARTYMEMBER_AREA_UNIONS;
            Moved(116);
        }
    }
    else if (Rpt(KeyLeft) && N > 1)
    {
        if (Cursor > 0)
        {
            // Brings a cursor past the end back into the list before stepping, as for the union
            // columns.
            Cursor = std::min(Cursor, N) - 1;
            Moved(116);
        }
        else if (IsVKeyTrg(KeyLeft))
        {
            Cursor = N - 1;
            Moved(116);
        }
    }
    else if (Rpt(KeyRight) && N > 1)
    {
        if (Cursor < N - 1)
        {
            ++Cursor;
            Moved(116);
        }
        else if (IsVKeyTrg(KeyRight))
        {
            Cursor = 0;
            Moved(116);
        }
    }
}

void UDaxMenuPartyMemberCtrl::EnterTroopers()
{
    const auto* Leaders =
        Cast<UDaxMenuPartyMemberPanelLeaderList>(FindPanelWindow(DAXPARTYMEMBER_PANEL_LEADER_LIST));
    const int32 First = Leaders ? Leaders->m_FirstShown : 0;
    const int32 Count = int32(m_TrooperList.size());
    // Keeps the place within the shown part of the list. A free cursor of 7 with m_FirstShown at 5
    // becomes 2; the next line then lowers it to 1 if there are only two troopers.
    m_TrooperCursor = std::clamp(m_FreeCursor - First, 0, TrooperRows - 1);
    m_TrooperCursor = std::max(0, std::min(m_TrooperCursor, Count - 1));
    m_CursorArea = DAXPARTYMEMBER_AREA_TROOPERS;
}

void UDaxMenuPartyMemberCtrl::LeaveTroopers()
{
    const auto* Leaders =
        Cast<UDaxMenuPartyMemberPanelLeaderList>(FindPanelWindow(DAXPARTYMEMBER_PANEL_LEADER_LIST));
    const int32 First = Leaders ? Leaders->m_FirstShown : 0;
    const int32 Count = int32(m_FreeList.size());
    // The reverse of EnterTroopers: 2 with an offset of 5 gives 7, or 5 if only six free units
    // exist. The outer max keeps an empty list at 0 and not at -1.
    m_FreeCursor = std::max(0, std::min(m_TrooperCursor + First, Count - 1));
    m_CursorArea = DAXPARTYMEMBER_AREA_FREE;
}

void UDaxMenuPartyMemberCtrl::Refresh()
{
    if (!m_bRefresh)
        return;
    // The lists are rebuilt before the selection is read, because the cursors are only indices
    // into them.
    m_bRefresh = false;
    RebuildLists();
    SelectFromCursor();
    const bool bUnit = m_SelectedUnit >= 0;
    const bool bGuest = m_CursorArea == DAXPARTYMEMBER_AREA_UNIONS && IsGuestUnion(GetCursorUnion());
    // Outside the guild's mode the line only tells a unit from an empty place. In that mode the
    // first reason against a dismissal wins. HasUnitRow has to stand before
    // GuildPartyOut_CanLeave, so that the latter is asked only about a unit within the table.
    if (m_Mode != 1)
        ShowGuidance(bUnit ? TEXT("unit_list") : TEXT("unit_list_empty"));
    else if (!bUnit)
        ShowGuidance(TEXT("unit_list_empty"));
    else if (bGuest)
        ShowGuidance(TEXT("guilds_dismiss_list_err0"));
    else if (!HasUnitRow(m_SelectedUnit))
        ShowGuidance(TEXT("guilds_dismiss_list_err1"));
    else if (!GuildPartyOut_CanLeave(m_SelectedUnit))
        ShowGuidance(TEXT("guilds_dismiss_list_err0"));
    else
        ShowGuidance(TEXT("guilds_dismiss_list"));
}

// ---- Dismissal ----

void UDaxMenuPartyMemberCtrl::ChooseDismissal()
{
    int32 Unit = -1;
    bool bLeader = false;
    if (m_CursorArea == DAXPARTYMEMBER_AREA_UNIONS)
    {
        const int32 Union = GetCursorUnion();
        Unit = MemberOf(Union, m_MemberSlot);
        // An empty slot is passed over without a sound, while a unit that may not leave gets sound
        // 118.
        if (Unit < 0)
            return;
        if (IsGuestUnion(Union) || !HasUnitRow(Unit) || !GuildPartyOut_CanLeave(Unit))
        {
            Sound(118);
            return;
        }
        // Slot 0 holds the leader, whose dismissal takes a second question.
        bLeader = m_MemberSlot == 0;
    }
    else if (m_CursorArea == DAXPARTYMEMBER_AREA_FREE)
    {
        Unit = At(m_FreeList, m_FreeCursor);
        if (Unit < 0)
            return;
        // No HasUnitRow test is needed here, since the free list is built from rows of that same
        // table.
        if (!GuildPartyOut_CanLeave(Unit))
        {
            Sound(118);
            return;
        }
    }
    else
        return;
    Sound(117);
    m_bRefresh = true;
    // The answer comes in a later tick, so the unit is kept here and not read from the cursor
    // again.
    m_PendingUnit = Unit;
    // The flag is written both ways because FixCursorA reads it after the departure. One left over
    // from an earlier leader would move the union cursor when an ordinary member leaves.
    if (bLeader)
        m_ScreenFlags |= DAXPARTYMEMBER_PENDING_LEADER;
    else
        m_ScreenFlags &= ~DAXPARTYMEMBER_PENDING_LEADER;
    m_DismissDialogId = OpenQuestion(TEXT("guilds_dismiss"));
    SetSmallBackPanel(1);
}

void UDaxMenuPartyMemberCtrl::UpdateDismissDialog()
{
    UPellWindowManager* Windows = UPellWindowManager::GetInstance();
    auto* Dialog = m_DismissDialogId > 0 && Windows
                       ? Windows->FindWindow<UPellConfirmDialogWindow>(m_DismissDialogId)
                       : nullptr;
    if (!Dialog)
    {
        // A question that is gone counts as declined, so that the screen
        // takes keys again.
        m_DismissDialogId = -1;
        SetSmallBackPanel(0);
        m_bRefresh = true;
        return;
    }
    // -1 means not answered yet, 0 means yes, and any other result declines.
    const int32 Result = Dialog->GetResult();
    if (Result != -1)
    {
        Dialog->Close();
        m_DismissDialogId = -1;
        SetSmallBackPanel(0);
        if (Result != 0)
            return;
        // Nothing has been changed for a leader up to this point. The unit leaves only after the
        // second question is answered with yes as well.
        if (m_ScreenFlags & DAXPARTYMEMBER_PENDING_LEADER)
        {
            m_LeaderDialogId = OpenQuestion(TEXT("guilds_dismiss_leader"));
            SetSmallBackPanel(1);
            m_bRefresh = true;
            return;
        }
        // The departure message opens only if the script call returns 0. Otherwise browsing goes
        // on with the party lists as they were.
        if (Script_GuildPartyOut(m_PendingUnit) == 0)
            OpenDeparture(m_PendingUnit, m_MemberLeftId);
        return;
    }
    if (m_bRefresh)
    {
        m_bRefresh = false;
        ShowGuidance(TEXT("guilds_dismiss_list"));
    }
}

void UDaxMenuPartyMemberCtrl::UpdateLeaderDialog()
{
    UPellWindowManager* Windows = UPellWindowManager::GetInstance();
    auto* Dialog = m_LeaderDialogId > 0 && Windows
                       ? Windows->FindWindow<UPellConfirmDialogWindow>(m_LeaderDialogId)
                       : nullptr;
    // A second question that has gone counts as declined, as the first does, and the leader stays.
    if (!Dialog)
    {
        m_LeaderDialogId = -1;
        SetSmallBackPanel(0);
    }
    else if (const int32 Result = Dialog->GetResult(); Result != -1)
    {
        Dialog->Close();
        m_LeaderDialogId = -1;
        SetSmallBackPanel(0);
        // The id passed on decides what follows: m_LeaderLeftId leads to UpdateLeaderLeft, which
        // also renumbers the unions and checks for notices.
        if (Result == 0 && Script_GuildPartyOut(m_PendingUnit) == 0)
        {
            OpenDeparture(m_PendingUnit, m_LeaderLeftId);
            m_bRefresh = true;
            return;
        }
    }
    if (m_bRefresh)
    {
        m_bRefresh = false;
        ShowGuidance(TEXT("guilds_dismiss_leader_confirm"));
    }
}

bool UDaxMenuPartyMemberCtrl::OpenSystemMessage(const TCHAR* Label, int32& Id)
{
    // The id goes into the caller's own member, and through it Tick finds the handler for the next
    // step. The result tells whether there is an id to wait for.
    Id = UPellMenuScreenCtrl::OpenSystemMessage(FString(Label), true, 0);
    if (UPellWindowManager* Windows = UPellWindowManager::GetInstance())
        if (UPellWindow* Message = Windows->FindWindow(Id))
            Message->SetOverlayPass(false);
    return Id > 0;
}

void UDaxMenuPartyMemberCtrl::OpenDeparture(int32 Unit, int32& Id)
{
    SetNameParameter(Unit);
    OpenSystemMessage(TEXT("unit_leave"), Id);
    SetSmallBackPanel(1);
    if (UPellMenuManager* Menus = UPellMenuManager::GetInstance())
        Menus->PlayUnitVoice(4, Unit);
}

void UDaxMenuPartyMemberCtrl::UpdateMemberLeft()
{
    if (IsMessageThere(m_MemberLeftId))
    {
        // Drops any pending refresh while the message is up.
        m_bRefresh = false;
        return;
    }
    m_MemberLeftId = -1;
    SetSmallBackPanel(0);
    // The order matters. FixCursorA asks whether the free list is empty, so it needs the lists as
    // they are after the departure, and the selected unit is read only from the corrected cursor.
    RebuildLists();
    RebuildGuildLists();
    FixCursorA();
    SelectFromCursor();
    RefreshCountPanel();
    m_bRefresh = true;
}

void UDaxMenuPartyMemberCtrl::RenumberOrdinaryUnions()
{
    // Closes gaps in the order: ordinary unions with 0, 1 and 3 get 0, 1 and 2. Other unions keep
    // their number and use none up.
    int16 Next = 0;
    for (int32 Union : DaxPartyTopUnion_Order())
        if (IsOrdinaryUnion(Union))
            PartyData_Union(Union)->km_menu_sort_id = Next++;
}

void UDaxMenuPartyMemberCtrl::UpdateLeaderLeft()
{
    if (IsMessageThere(m_LeaderLeftId))
    {
        m_bRefresh = false;
        return;
    }
    m_LeaderLeftId = -1;
    SetSmallBackPanel(0);
    RebuildLists();
    RebuildGuildLists();
    RenumberOrdinaryUnions();
    bool bNotice = false;
    // Also true for an empty union list, so a party with no union at all gets this notice too.
    if (std::none_of(m_UnionList.begin(), m_UnionList.end(), IsOrdinaryUnion))
        bNotice = OpenSystemMessage(TEXT("uboard_no_union"), m_UnionNoticeId);
    else
    {
        // Only looked for when an ordinary union is left. The first such unit in sort order gives
        // its name to the notice, even if several are free.
        const auto Free = std::find_if(m_FreeList.begin(), m_FreeList.end(), DaxPartyUnit_IsMustJoin);
        if (Free != m_FreeList.end())
        {
            SetNameParameter(*Free);
            bNotice = OpenSystemMessage(TEXT("uboard_must_unit"), m_UnionNoticeId);
        }
    }
    // UpdateUnionNotice does the cursor work once the notice is gone. FixCursorA steps back by one
    // on each call, so it is not called here as well.
    if (bNotice)
        return;
    FixCursorA();
    SelectFromCursor();
    RefreshCountPanel();
    m_bRefresh = true;
}

void UDaxMenuPartyMemberCtrl::UpdateUnionNotice()
{
    if (IsMessageThere(m_UnionNoticeId))
    {
        m_bRefresh = false;
        return;
    }
    m_UnionNoticeId = -1;
    RebuildLists();
    RebuildGuildLists();
    // The larger fix is needed because the last union may just have gone, which would leave the
    // cursor in an empty area.
    FixCursorB();
    SelectFromCursor();
    RefreshCountPanel();
    m_bRefresh = true;
    // Tick opens the board on its next run, when it enters this state.
    RequestState(DAXPARTYMEMBER_STATE_UNION_BOARD);
}

void UDaxMenuPartyMemberCtrl::FixCursorA()
{
    if (m_CursorArea == DAXPARTYMEMBER_AREA_UNIONS)
    {
        // When a leader has left, the cursor goes one column back, from 2 to 1, and stays at 0 if
        // already there. After an ordinary member has left it keeps its place, even on the emptied
        // slot.
        if ((m_ScreenFlags & DAXPARTYMEMBER_PENDING_LEADER) && m_UnionCursor > 0)
            --m_UnionCursor;
    }
    else if (m_CursorArea == DAXPARTYMEMBER_AREA_FREE)
    {
        if (!m_FreeList.empty())
        {
            // Steps to the unit before the one that left, so leaving the last place does not put
            // the cursor past the end.
            if (m_FreeCursor > 0)
                --m_FreeCursor;
        }
        else
        {
            m_CursorArea = DAXPARTYMEMBER_AREA_UNIONS;
            m_UnionCursor = 0;
            m_MemberSlot = 0;
        }
    }
}

void UDaxMenuPartyMemberCtrl::FixCursorB()
{
    FixCursorA();
    // Covers a cursor in the unions when none is left but free units are: it goes to the first of
    // them.
    if (m_CursorArea == DAXPARTYMEMBER_AREA_UNIONS && m_UnionList.empty() && !m_FreeList.empty())
    {
        m_CursorArea = DAXPARTYMEMBER_AREA_FREE;
        m_FreeCursor = 0;
    }
}

// ---- The union board over the screen ----

void UDaxMenuPartyMemberCtrl::UpdateUnionBoard()
{
    UDaxMenuParty* P = Party();
    // Waits until the board's screen has closed; a missing party menu counts as closed, so the
    // screen cannot hang here. Then the lists are read again, as unions may have changed
    // meanwhile.
    if (!P || !PellMenuScreen_IsScreenOpen(P->UnionBoardCtrlId))
    {
        RebuildLists();
        RebuildGuildLists();
        FixCursorA();
        RefreshCountPanel();
        RequestState(DAXPARTYMEMBER_STATE_BROWSE);
    }
    // Cleared on both paths. Nothing is lost on the way back, because Tick sets the flag again
    // when it enters the browse state.
    m_bRefresh = false;
}

// ---- Unit information ----

void UDaxMenuPartyMemberCtrl::OpenUnitInfo(bool bWithDecide)
{
    const int32 Target = GetCursorUnit();
    if (Target < 0)
    {
        // The argument only chooses the sounds, for the decide key or for the unit info key; the
        // rest is the same for both.
        Sound(bWithDecide ? 118 : 119);
        return;
    }
    Sound(bWithDecide ? 117 : 120);
    // One row of units for paging through: union members by column and slot, then free units, then
    // troopers. With 7 union members, the second free unit stands at position 8.
    TArray<int32> Browse;
    for (int32 Union : m_UnionList)
        if (DaxPartyUnion_IsFormed(Union))
            for (int32 Slot = 0; Slot <= LastSlot; ++Slot)
                if (const int32 Member = MemberOf(Union, Slot); Member != -1)
                    Browse.push_back(Member);
    for (int32 Unit : m_FreeList)
        if (Unit != -1)
            Browse.push_back(Unit);
    Browse.insert(Browse.end(), m_TrooperList.begin(), m_TrooperList.end());
    const auto Found = std::find(Browse.begin(), Browse.end(), Target);
    const int32 Position = Found == Browse.end() ? 0 : int32(Found - Browse.begin());
    if (UDaxMenuParty* P = Party())
    {
        P->SetUnitInfoBigShown(1);
        P->SetUnitInfoBigUnits(Browse, Position);
        P->SetUnitInfoBigMode(1);
    }
    m_SelectedUnit = Browse[size_t(Position)];
    m_bRefresh = true;
    // From the next tick on this flag keeps browsing from running and hides the panels until the
    // large info is closed.
    m_ScreenFlags |= DAXPARTYMEMBER_WAIT_UNIT_INFO;
}

void UDaxMenuPartyMemberCtrl::UpdateUnitInfoWait()
{
    UDaxMenuParty* P = Party();
    if (P && P->IsUnitInfoBigShown())
    {
        m_bRefresh = false;
        return;
    }
    // The large info can page to other units, so the cursor is moved to the one shown last. If
    // that unit is in none of the lists, the cursor stays where it was.
    const int32 Unit = P ? P->GetCurrentUnit() : -1;
    bool bFound = false;
    // The test on Unit is needed because MemberOf gives -1 for an empty slot too, and a missing
    // unit would otherwise match the first of those.
    for (size_t U = 0; U < m_UnionList.size() && !bFound && Unit >= 0; ++U)
        if (DaxPartyUnion_IsFormed(m_UnionList[U]))
            for (int32 Slot = 0; Slot <= LastSlot && !bFound; ++Slot)
                if (MemberOf(m_UnionList[U], Slot) == Unit)
                {
                    m_CursorArea = DAXPARTYMEMBER_AREA_UNIONS;
                    m_UnionCursor = int32(U);
                    m_MemberSlot = Slot;
                    bFound = true;
                }
    if (!bFound && Unit >= 0)
    {
        if (const auto F = std::find(m_FreeList.begin(), m_FreeList.end(), Unit); F != m_FreeList.end())
        {
            m_CursorArea = DAXPARTYMEMBER_AREA_FREE;
            m_FreeCursor = int32(F - m_FreeList.begin());
        }
        else if (const auto T = std::find(m_TrooperList.begin(), m_TrooperList.end(), Unit);
                 T != m_TrooperList.end())
        {
            m_CursorArea = DAXPARTYMEMBER_AREA_TROOPERS;
            m_TrooperCursor = int32(T - m_TrooperList.begin());
        }
    }
    m_bRefresh = true;
    m_ScreenFlags &= ~DAXPARTYMEMBER_WAIT_UNIT_INFO;
}

// ---- Sort ----

void UDaxMenuPartyMemberCtrl::OpenSort()
{
    m_bRefresh = true;
    // Set even if there is no party menu. UpdateSortResult then finds none, takes that as no
    // choice and clears the flag.
    m_ScreenFlags |= DAXPARTYMEMBER_WAIT_SORT;
    Sound(290);
    UDaxMenuParty* P = Party();
    if (!P)
        return;
    P->OpenSortMenu();
    P->SetSortMenuParams(149, 150, 148, 148);
    P->SetSortItemCount(DAXPARTY_UNIT_SORT_ENTRIES);
    for (int32 I = 0; I < DAXPARTY_UNIT_SORT_ENTRIES; ++I)
        P->SetSortItemFlag(I, I);
}

void UDaxMenuPartyMemberCtrl::UpdateSortResult()
{
    UDaxMenuParty* P = Party();
    if (P && !P->IsSortMenuClosed())
    {
        m_bRefresh = false;
        return;
    }
    m_ScreenFlags &= ~DAXPARTYMEMBER_WAIT_SORT;
    const int32 Chosen = P ? P->GetSortIndex() : -1;
    // The menu was closed without a choice: the order and the cursor stay as they are.
    if (Chosen < 0)
    {
        m_bRefresh = true;
        return;
    }
    Sound(134);
    // Keeps the index within the table of sort keys.
    if (Chosen < DAXPARTY_UNIT_SORT_ENTRIES)
        PartyUnitSort_SortByKey(DAXPARTY_UNIT_SORT_KEYS[Chosen],
                                m_CursorArea == DAXPARTYMEMBER_AREA_TROOPERS ? 1 : 0);
    // The sort changes the party data and not the lists here, so they are read again before the
    // cursor goes back to the first unit.
    RebuildLists();
    m_bRefresh = true;
    if (m_CursorArea == DAXPARTYMEMBER_AREA_FREE)
        m_FreeCursor = 0;
    else
        m_TrooperCursor = 0;
}
