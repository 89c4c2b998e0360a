// The member placement of the union board: the five positions of the union
// under the cursor chosen one after another, each cursor move previewed in
// the union rows within the battle limits; then the special formation check
// and its notice. Also the restore of the union from the snapshot.
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnionBoardCtrl.h"

#include "Development/Src/QuorGame/Battle/Party/PartyData.h"
#include "Development/Src/QuorGame/Battle/Party/PlayerUnion.h"
#include "Development/Src/QuorGame/Battle/Party/SystemWork.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuParty.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnionBoardPanelReserveSelect.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnionRows.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"

#include <algorithm>
#include <cstring>

namespace
{
// Walks the chosen union through its five positions and writes each candidate straight into the
// live union data as a preview. m_PlaceRows holds one set of slots per position: RefreshPlacement
// rebuilds the preview from the row before, UpdatePlacement records the result on decide, and
// cancel writes the earlier row back. PreparePosition works out the limit flags and the starting
// cursor for each position. Cancelling at position 0 undoes the work through m_Snapshot, which
// therefore has to be filled before EnterPlacement; finishing leads through the special formation
// check and its notice back to the union list.
constexpr uint8 KeyUp = PELLKEY_UP;
constexpr uint8 KeyDown = PELLKEY_DOWN;
constexpr uint8 KeyLeft = 30;
constexpr uint8 KeyRight = 31;
constexpr uint8 KeyDecide = PELLKEY_DECIDE;
constexpr uint8 KeyCancel = PELLKEY_CANCEL;
constexpr uint8 KeyPage = 34;
constexpr uint8 KeyDetails = 37;
constexpr uint8 KeySort = 41;

constexpr int32 LastPos = DAXPARTYBOARD_MEMBERS - 1;

// An empty slot (-1) or a missing row counts as no leader, so callers can pass slot values
// unchecked.
bool IsLeaderUnit(int32 Unit)
{
    const FUnitParamRow* Row = Unit >= 0 ? PartyData_Character(Unit) : nullptr;
    return Row && Row->km_is_party_leader != 0;
}

int32 UnitSortOrder(int32 Unit)
{
    const FUnitParamRow* Row = Unit >= 0 ? PartyData_Character(Unit) : nullptr;
    return Row ? int32(Row->km_menu_sort_id) : 0;
}

// Leaders and troopers are counted separately, so the battle unit limit is compared with their sum
// over the unions.
int32 UnitsInUnions() { return PlayerUnion_GetLeaderUnitCountAll() + PlayerUnion_GetTrooperUnitCountAll(); }

// The union's five slots as they stand now.
std::array<int32, DAXPARTYBOARD_MEMBERS> UnionSlots(int32 Union)
{
    std::array<int32, DAXPARTYBOARD_MEMBERS> Out{-1, -1, -1, -1, -1};
    for (int32 P = 0; P < DAXPARTYBOARD_MEMBERS; ++P)
        Out[size_t(P)] = Union >= 0 ? PlayerUnion_GetUnit(Union, P) : -1;
    return Out;
}

// The union's five slots made as the row holds them.
void WriteSlots(int32 Union, const std::array<int32, DAXPARTYBOARD_MEMBERS>& Row)
{
    // Discharges before setting, so a -1 in the row leaves the slot empty. The union's parameters
    // are not recalculated here; callers follow with PlayerUnion_UpdateParam or
    // RestoreFromSnapshot.
    for (int32 P = 0; P < DAXPARTYBOARD_MEMBERS; ++P)
    {
        PlayerUnion_DischargeUnit(Union, P);
        if (Row[size_t(P)] >= 0)
            PlayerUnion_SetUnit(Union, P, Row[size_t(P)]);
    }
}
} // namespace

// ---- The candidate list ----

void UDaxMenuPartyUnionBoardCtrl::AddPlacementCandidates()
{
    // Offers the members standing at the current position or later as candidates beside the
    // reserve units. Members at earlier positions are already decided and are not added here.
    const int32 Union = GetCursorUnion();
    if (Union < 0)
        return;
    const int32 From = std::clamp(m_PlacePos, 0, LastPos);
    // The union's later members go in by the list's own order.
    const auto Before = [](int32 A, int32 B) {
        // Equal sort ids fall back to the unit index, so the order does not depend on which unit
        // was added first.
        const int32 SA = UnitSortOrder(A), SB = UnitSortOrder(B);
        return SA != SB ? SA < SB : A < B;
    };
    for (int32 P = From; P < DAXPARTYBOARD_MEMBERS; ++P)
    {
        const int32 Unit = PlayerUnion_GetUnit(Union, P);
        if (Unit < 0 || std::find(m_ReserveList.begin(), m_ReserveList.end(), Unit) != m_ReserveList.end())
            continue;
        // Inserts before the first unit that sorts later, or at the end if there is none. With
        // sort ids 10, 20 and 40 in the list, a unit of 30 lands before the 40. Entries of -1 are
        // passed over.
        auto At = std::find_if(m_ReserveList.begin(), m_ReserveList.end(),
                               [&](int32 Other) { return Other >= 0 && Before(Unit, Other); });
        m_ReserveList.insert(At, Unit);
    }
    // The snapshot's members first, in slot order.
    int32 Front = 0;
    for (int32 Unit : m_Snapshot.Members)
    {
        if (Unit < 0)
            continue;
        // Searching starts behind the members already moved, and the rotate keeps the rest in
        // order. With the list 7, 3, 9, 5 and snapshot members 9 and 7, the 9 moves to the front,
        // the 7 already stands second, and the result is 9, 7, 3, 5. Snapshot members not in the
        // list are skipped.
        auto It = std::find(m_ReserveList.begin() + Front, m_ReserveList.end(), Unit);
        if (It == m_ReserveList.end())
            continue;
        std::rotate(m_ReserveList.begin() + Front, It, It + 1);
        ++Front;
    }
    // The -1 entry is the choice to leave the position empty. The leader position does not get
    // one, and it is left out while the sort window is open. Being appended last, it is what the
    // cursor lands on when PreparePosition picks Last.
    if (From > 0 && (m_BoardFlags & DAXPARTYBOARD_SORT_OPEN) == 0)
        m_ReserveList.push_back(-1);
    // The list may have become shorter than the old cursor; an empty list gives cursor 0.
    m_ReserveCursor = std::clamp(m_ReserveCursor, 0, std::max(int32(m_ReserveList.size()) - 1, 0));
}

// ---- Entry, leave, position ----

void UDaxMenuPartyUnionBoardCtrl::EnterPlacement()
{
    Sound(136);
    m_PlacePos = 0;
    // PreparePosition reads both this row and the reserve list, so both must be ready before it is
    // called.
    m_PlaceRows[0] = UnionSlots(GetCursorUnion());
    RebuildReserveList();
    PreparePosition();
}

// Sets both flags again, so an over-limit result from the last candidate does not outlast the
// placement.
void UDaxMenuPartyUnionBoardCtrl::LeavePlacement() { m_BoardFlags |= DAXPARTYBOARD_LEADER_FITS | DAXPARTYBOARD_UNIT_FITS; }

void UDaxMenuPartyUnionBoardCtrl::PreparePosition()
{
    const int32 Pos = std::clamp(m_PlacePos, 0, LastPos);
    const auto& Row = m_PlaceRows[size_t(Pos)];
    // The totals without what this row holds from the position on.
    int32 Leaders = PlayerUnion_GetLeaderUnitCountAll();
    // The totals cover all the unions, including this one as it stands. Taking off the row's units
    // from Pos on leaves the room open to this position: with 12 units placed, a limit of 12 and 3
    // of them from Pos on, 9 + 1 fits.
    int32 Units = UnitsInUnions();
    for (int32 P = Pos; P < DAXPARTYBOARD_MEMBERS; ++P)
    {
        if (IsLeaderUnit(Row[size_t(P)]))
            --Leaders;
        if (Row[size_t(P)] >= 0)
            --Units;
    }
    m_BoardFlags &= ~(DAXPARTYBOARD_LEADER_FITS | DAXPARTYBOARD_UNIT_FITS);
    if (Leaders + 1 <= SystemWork_GetBattleLeaderCount())
        m_BoardFlags |= DAXPARTYBOARD_LEADER_FITS;
    // When no further unit fits, no leader fits either, so the leader flag is cleared along with
    // it.
    if (Units + 1 <= SystemWork_GetBattleUnitCount())
        m_BoardFlags |= DAXPARTYBOARD_UNIT_FITS;
    else
        m_BoardFlags &= ~DAXPARTYBOARD_LEADER_FITS;

    m_BoardFlags |= DAXPARTYBOARD_RESERVE_FOCUS;
    const int32 Count = int32(m_ReserveList.size());
    const int32 Last = std::max(Count - 1, 0);
    const bool bExisting = m_Snapshot.Enable != 0;
    if (m_BoardFlags & DAXPARTYBOARD_UNIT_FITS)
    {
        m_ReserveCursor = 0;
        // The cursor goes to the unit already standing here, if it is in the list. Otherwise
        // position 0 starts at the first entry, and an existing union or one whose previous
        // position was left empty starts at the last entry.
        const int32 Here = Row[size_t(Pos)];
        auto Found = Here >= 0 ? std::find(m_ReserveList.begin(), m_ReserveList.end(), Here) : m_ReserveList.end();
        if (Found != m_ReserveList.end())
            m_ReserveCursor = int32(Found - m_ReserveList.begin());
        else if (Pos == 0)
            m_ReserveCursor = 0;
        else if (bExisting || Row[size_t(Pos - 1)] < 0)
            m_ReserveCursor = Last;
        else
        {
            // A new union starts at the first candidate that does not already stand at a later
            // position, so that confirming the default does not pull a member forward. If there is
            // none, the cursor stays on the last entry.
            m_ReserveCursor = Last;
            if (Count > 1)
                for (int32 I = 0; I < Count; ++I)
                {
                    const int32 Unit = m_ReserveList[size_t(I)];
                    if (Unit < 0)
                        continue;
                    bool bLater = false;
                    for (int32 P = Pos + 1; P < DAXPARTYBOARD_MEMBERS; ++P)
                        bLater |= Row[size_t(P)] == Unit;
                    if (!bLater)
                    {
                        m_ReserveCursor = I;
                        break;
                    }
                }
        }
    }
    else
        m_ReserveCursor = Last;
    // A new union that has no room for another leader also starts at the last entry, whatever was
    // chosen above.
    if (!bExisting && (m_BoardFlags & DAXPARTYBOARD_LEADER_FITS) == 0)
        m_ReserveCursor = Last;

    RefreshCountPanel();
    if (auto* Reserve = Cast<UDaxMenuPartyUnionBoardPanelReserveSelect>(FindPanelWindow(DAXPARTYBOARD_PANEL_RESERVE_SELECT)))
        Reserve->m_FirstShown = 0;
    RefreshReservePanel();
    m_bRefresh = true;
}

// ---- The frame's update ----

void UDaxMenuPartyUnionBoardCtrl::UpdatePlacement()
{
    // Input waits until the reserve strip is open.
    if (!IsPanelOpen(DAXPARTYBOARD_PANEL_RESERVE_SELECT))
        return;
    if (OpenTutorial(DAXPARTYBOARD_TUTORIAL_PLACE_1, TEXT("ttrl_MENU_unit_place_1"), 0) ||
        OpenTutorial(DAXPARTYBOARD_TUTORIAL_PLACE_2, TEXT("ttrl_MENU_unit_place_2"), 6))
        return;
    NotifyChosenUnion(0);
    const int32 Union = GetCursorUnion();
    const int32 Count = int32(m_ReserveList.size());

    if (IsVKeyTrg(KeyDecide))
    {
        // Both the empty entry and a cursor outside the list give -1, which the limit test below
        // lets through: leaving a position empty cannot break a limit.
        const int32 Unit = m_ReserveCursor >= 0 && m_ReserveCursor < Count ? m_ReserveList[size_t(m_ReserveCursor)] : -1;
        const bool bUnitOver = (m_BoardFlags & DAXPARTYBOARD_UNIT_FITS) == 0;
        const bool bLeaderOver =
            (m_BoardFlags & DAXPARTYBOARD_RESERVE_FOCUS) != 0 && (m_BoardFlags & DAXPARTYBOARD_LEADER_FITS) == 0;
        // A refused unit keeps the position and its preview state; only the sound answers.
        if (Unit != -1 && (bUnitOver || bLeaderOver))
        {
            Sound(224);
            return;
        }
        Sound(130);
        NotifyChosenUnion(1);
        RefreshCountPanel();
        RefreshReservePanel();
        if (m_PlacePos == 0)
            if (UDaxMenuParty* Party = DaxMenuParty_Get())
                Party->PlayUnitVoiceOnce1(PlayerUnion_GetUnit(Union, 0));
        const int32 Pos = std::clamp(m_PlacePos, 0, LastPos);
        // The union already holds the candidate, put there by RefreshPlacement, so deciding means
        // recording the slots as they stand, with any swap or removal included.
        m_PlaceRows[size_t(Pos)] = UnionSlots(Union);
        if (Pos < LastPos)
        {
            // The next position starts from this result. The row has to be copied before
            // PreparePosition reads it, and m_PlacePos has to move before the list is rebuilt, as
            // the candidates depend on it.
            m_PlaceRows[size_t(Pos + 1)] = m_PlaceRows[size_t(Pos)];
            m_PlacePos = Pos + 1;
            RebuildReserveList();
            // Past the leader position the list carries the empty entry, so a size of 1 means no
            // unit is left to choose.
            if (m_ReserveList.size() > 1)
            {
                m_bRefresh = true;
                PreparePosition();
            }
            else
            {
                // Nothing is left to choose: the rest stays empty.
                for (int32 P = m_PlacePos; P < DAXPARTYBOARD_MEMBERS; ++P)
                {
                    PlayerUnion_DischargeUnit(Union, P);
                    m_PlaceRows[size_t(P)] = UnionSlots(Union);
                }
                PlayerUnion_UpdateParam(Union);
                NotifyChosenUnion(1);
                m_PlacePos = LastPos;
                RequestState(DAXPARTYBOARD_STATE_SPECIAL_CHECK);
            }
        }
        else
            RequestState(DAXPARTYBOARD_STATE_SPECIAL_CHECK);
        return;
    }

    if (IsVKeyTrg(KeyCancel))
    {
        Sound(131);
        // Cancelling the leader position leaves the placement. DAXPARTYBOARD_FORMATION_CHOSEN
        // decides where to: the command state without it, the formation choice with it.
        if (m_PlacePos <= 0)
        {
            WriteSlots(Union, m_Snapshot.Members);
            NotifyChosenUnion(1);
            RebuildReserveList();
            if ((m_BoardFlags & DAXPARTYBOARD_FORMATION_CHOSEN) == 0)
            {
                RestoreFromSnapshot(true);
                // Must come after the restore, which writes the snapshot's own enable value; that
                // is 0 for a union that was not formed before.
                PlayerUnion_SetEnable(Union, 1);
                RequestState(DAXPARTYBOARD_STATE_COMMANDS);
            }
            else
            {
                // Back to the formation choice with the formation kept.
                const FUnionParamRow* Row = PartyData_Union(Union);
                // Read before RestoreFromSnapshot, which overwrites the formation with the
                // snapshot's.
                const int32 Formation = PlayerUnion_GetUnionJIN(Union);
                const bool bKeep = Row && Row->km_enable != 0 && Formation != -1;
                RestoreFromSnapshot(false);
                if (bKeep)
                    PlayerUnion_SetUnionJIN(Union, Formation);
                PlayerUnion_SetEnable(Union, 1);
                RequestState(DAXPARTYBOARD_STATE_FORMATION);
            }
            RebuildReserveList();
        }
        else
        {
            // Steps back to the slots recorded at the earlier position: cancelling at position 3
            // writes m_PlaceRows[2], and PreparePosition then finds that position's unit and puts
            // the cursor on it.
            m_PlacePos = std::min(m_PlacePos, LastPos) - 1;
            WriteSlots(Union, m_PlaceRows[size_t(m_PlacePos)]);
            PlayerUnion_UpdateParam(Union);
            NotifyChosenUnion(1);
            RebuildReserveList();
            m_bRefresh = true;
            PreparePosition();
        }
        return;
    }

    const bool bPage = IsVKeyPrs(KeyPage);
    // Holding the page key makes a step 4 entries instead of 1.
    if (StepCursor(m_ReserveCursor, Count, KeyLeft, KeyRight, bPage ? 4 : 1))
    {
        Sound(bPage ? 135 : 129);
        m_bRefresh = true;
    }

    if (m_PlacePos == 0 && (IsVKeyTrg(KeyUp) || IsVKeyTrg(KeyDown)))
        m_BoardFlags |= DAXPARTYBOARD_RESERVE_FOCUS;

    if (IsVKeyTrg(KeySort))
    {
        OpenSort();
        return;
    }

    if (IsVKeyTrg(KeyDetails))
    {
        // The empty entry is dropped from the details. As it stands last, the indices of the units
        // stay valid; with 6 units and the cursor on the empty entry at 6, the range test fails
        // and nothing opens.
        TArray<int32> Units;
        for (int32 Unit : m_ReserveList)
            if (Unit != -1)
                Units.push_back(Unit);
        if (m_ReserveCursor >= 0 && m_ReserveCursor < int32(Units.size()))
            OpenUnitInfo(Units, m_ReserveCursor, 133);
    }
}

// ---- The preview of the candidate under the cursor ----

void UDaxMenuPartyUnionBoardCtrl::RefreshPlacement()
{
    m_bRefresh = false;
    const int32 Union = GetCursorUnion();
    if (Union < 0)
        return;
    const int32 Pos = std::clamp(m_PlacePos, 0, LastPos);
    const int32 U = GetCursorCandidate();
    UDaxMenuParty* Party = DaxMenuParty_Get();
    if (Party)
        Party->SetUnitInfoSmallUnit(U);

    // The preview is rebuilt from the row decided before, not from the last preview, so browsing
    // through candidates does not pile up swaps and removals. Position 0 has no earlier row and
    // starts from the snapshot.
    auto& Row = m_PlaceRows[size_t(Pos)];
    if (Pos == 0)
        Row = m_Snapshot.Members;
    else
        Row = m_PlaceRows[size_t(Pos - 1)];
    WriteSlots(Union, Row);
    PlayerUnion_DischargeUnit(Union, Pos);
    if (U >= 0)
    {
        // A unit placed elsewhere trades places with the one here.
        for (int32 P = 0; P < DAXPARTYBOARD_MEMBERS; ++P)
        {
            // With slots 4, 7, 9 and candidate 9 at position 1, slot 2 gives up the 9 and receives
            // the 7, which leaves 4, 9, 7. Row still holds the old order; the swap reaches it when
            // the decision records the slots.
            if (P == Pos || Row[size_t(P)] != U)
                continue;
            PlayerUnion_DischargeUnit(Union, P);
            if (Row[size_t(Pos)] >= 0)
                PlayerUnion_SetUnit(Union, P, Row[size_t(Pos)]);
        }
        PlayerUnion_SetUnit(Union, Pos, U);
    }
    PlayerUnion_UpdateParam(Union);
    NotifyChosenUnion(1);
    RebuildReserveList();

    // Later members that no longer fit the battle limits leave the union.
    int32 Leaders = PlayerUnion_GetLeaderUnitCountAll();
    const int32 LeaderMax = SystemWork_GetBattleLeaderCount();
    for (int32 P = Pos + 1; P < DAXPARTYBOARD_MEMBERS && Leaders > LeaderMax; ++P)
    {
        const int32 Unit = PlayerUnion_GetUnit(Union, P);
        if (!IsLeaderUnit(Unit))
            continue;
        Row[size_t(P)] = -1;
        PlayerUnion_DischargeUnit(Union, P);
        --Leaders;
    }
    // The flag tells whether the candidate fits once the later members have made room;
    // UpdatePlacement reads it when the choice is confirmed.
    if (Leaders <= LeaderMax)
        m_BoardFlags |= DAXPARTYBOARD_LEADER_FITS;
    else
        m_BoardFlags &= ~DAXPARTYBOARD_LEADER_FITS;
    // Counted afresh, because the leaders removed above have already lowered the unit total.
    int32 Units = UnitsInUnions();
    const int32 UnitMax = SystemWork_GetBattleUnitCount();
    for (int32 P = Pos + 1; P < DAXPARTYBOARD_MEMBERS && Units > UnitMax; ++P)
    {
        const int32 Unit = PlayerUnion_GetUnit(Union, P);
        if (Unit < 0)
            continue;
        Row[size_t(P)] = -1;
        PlayerUnion_DischargeUnit(Union, P);
        --Units;
    }
    if (Units <= UnitMax)
        m_BoardFlags |= DAXPARTYBOARD_UNIT_FITS;
    else
        m_BoardFlags &= ~(DAXPARTYBOARD_UNIT_FITS | DAXPARTYBOARD_LEADER_FITS);
    PlayerUnion_UpdateParam(Union);

    const bool bFocus = (m_BoardFlags & DAXPARTYBOARD_RESERVE_FOCUS) != 0;
    const bool bLeaderOver = (m_BoardFlags & DAXPARTYBOARD_LEADER_FITS) == 0;
    const bool bUnitOver = (m_BoardFlags & DAXPARTYBOARD_UNIT_FITS) == 0;
    // Reached when removing later members was not enough. With the focus flag set, the leader test
    // covers both limits, since a unit overflow clears the leader flag too. The flags stay
    // cleared, so confirming the candidate is refused.
    if ((bFocus && bLeaderOver) || (!bFocus && bUnitOver))
    {
        // The union is shown without the unit that would break the limit.
        PlayerUnion_DischargeUnit(Union, Pos);
        PlayerUnion_UpdateParam(Union);
    }
    NotifyChosenUnion(1);
    RebuildReserveList();
    RefreshCountPanel();
    RefreshReservePanel();
    if (Party)
        Party->ResetUnitInfoSmallPanel();

    static const TCHAR* const PositionLabels[DAXPARTYBOARD_MEMBERS] = {
        TEXT("leader_select"), TEXT("member_select_2"), TEXT("member_select_3"), TEXT("member_select_4"),
        TEXT("member_select_5")};
    // The first match wins. The unit limit is tested before the leader limit because an overflow
    // of units clears both flags and would otherwise show the leader text.
    if (U < 0)
        ShowGuidance(TEXT("member_select_skip"));
    else if (bUnitOver)
        ShowGuidance(TEXT("member_select_unit_max"));
    else if (bFocus && bLeaderOver)
        ShowGuidance(TEXT("member_select_leader_max"));
    else if (DaxPartyUnit_IsMustJoin(U))
        ShowGuidance(TEXT("member_select_must_unit"));
    else
        ShowGuidance(PositionLabels[Pos]);
}

// ---- Special formation ----

void UDaxMenuPartyUnionBoardCtrl::UpdateSpecialCheck()
{
    // Runs once and moves on whether or not a special formation was found. The name parameter is
    // set before the message that shows it is opened.
    const int32 Union = GetCursorUnion();
    if (Union >= 0 && PlayerUnion_UpdateParamSpecialJin(Union) >= 0)
    {
        SetFormationNameParam(PlayerUnion_GetUnionJIN(Union));
        OpenSystemMessage(TEXT("uboard_sp_formation"), 0, m_SpecialNoticeWindow);
    }
    RequestState(DAXPARTYBOARD_STATE_SPECIAL_NOTICE);
}

void UDaxMenuPartyUnionBoardCtrl::UpdateSpecialNotice()
{
    // Waits here while the message is up. The handle is reset before the tutorial opens, so the
    // call after the tutorial skips this block and carries on below.
    if (m_SpecialNoticeWindow >= 0)
    {
        if (IsMessageThere(m_SpecialNoticeWindow))
            return;
        m_SpecialNoticeWindow = -1;
        if (OpenTutorial(DAXPARTYBOARD_TUTORIAL_SPECIAL, TEXT("ttrl_MENU_special_formation"), 0))
            return;
    }
    ++m_FormedUnionCount;
    const int32 Count = int32(m_UnionList.size());
    if (m_UnionCursor >= m_FormedUnionCount && m_UnionCursor < Count)
    {
        // Moves the union up to the end of the formed ones. With the count now 4 and the cursor at
        // 6, the union goes to index 3 and those from 3 to 5 shift down by one. The target lies
        // before the cursor, so erasing first does not move it.
        const int32 To = std::clamp(m_FormedUnionCount - 1, 0, Count - 1);
        const int32 Union = m_UnionList[size_t(m_UnionCursor)];
        m_UnionList.erase(m_UnionList.begin() + m_UnionCursor);
        m_UnionList.insert(m_UnionList.begin() + To, Union);
        m_UnionCursor = To;
    }
    // The display orders follow the list, so they are renumbered after the move.
    RenumberDisplayOrders();
    ShowUnionWithLeader(1);
    RequestState(DAXPARTYBOARD_STATE_UNIONS);
}

// ---- Restore ----

void UDaxMenuPartyUnionBoardCtrl::RestoreFromSnapshot(bool bWithCheck)
{
    const int32 Union = GetCursorUnion();
    if (Union < 0)
        return;
    // The union is emptied first, so no member from the abandoned placement remains in a slot that
    // the snapshot has empty.
    Script_PlayerUnion_Discharge(Union);
    PlayerUnion_SetEnable(Union, m_Snapshot.Enable);
    PlayerUnion_SetUnionType(Union, m_Snapshot.Type);
    PlayerUnion_SetNameTypeID(Union, m_Snapshot.NameType);
    PlayerUnion_SetUnionJIN(Union, m_Snapshot.Formation);
    for (int32 P = 0; P < DAXPARTYBOARD_MEMBERS; ++P)
        if (m_Snapshot.Members[size_t(P)] >= 0)
            PlayerUnion_SetUnit(Union, P, m_Snapshot.Members[size_t(P)]);
    if (m_Snapshot.Enable != 0 && m_Snapshot.Members[0] >= 0)
    {
        PlayerUnion_UpdateParam(Union);
        // The special check may itself change the formation, so the notice opens only if the
        // result differs from the snapshot's.
        if (bWithCheck && PlayerUnion_UpdateParamSpecialJin(Union) >= 0 &&
            PlayerUnion_GetUnionJIN(Union) != m_Snapshot.Formation)
        {
            SetFormationNameParam(PlayerUnion_GetUnionJIN(Union));
            OpenSystemMessage(TEXT("uboard_sp_formation"), 0, m_SpecialNoticeAfterRestore);
        }
    }
    // The units' rows as they were (the sort orders as they are now: a sort
    // during the command stays).
    const int32 Units = PartyData_RowCount(PLANDTID_t_unit_param);
    // Copies only if the snapshot holds exactly one saved row per unit; an empty or differently
    // sized one leaves the rows as they are. It comes after the slots are set, so the saved rows
    // overwrite whatever those calls changed in the unit rows.
    if (m_Snapshot.UnitRows.size() == size_t(Units) * sizeof(FUnitParamRow))
        for (int32 Unit = 0; Unit < Units; ++Unit)
            if (FUnitParamRow* Row = PartyData_Character(Unit))
            {
                const auto SortOrder = Row->km_menu_sort_id;
                std::memcpy(Row, &m_Snapshot.UnitRows[size_t(Unit) * sizeof(FUnitParamRow)], sizeof(FUnitParamRow));
                Row->km_menu_sort_id = SortOrder;
            }
    ShowUnionWithLeader(1);
    RebuildReserveList();
    NotifyChosenUnion(1);
}

void UDaxMenuPartyUnionBoardCtrl::UpdateSpecialNoticeAfterRestore()
{
    // A negative handle means no notice is pending, so calling this repeatedly is harmless.
    if (m_SpecialNoticeAfterRestore < 0)
        return;
    if (IsMessageThere(m_SpecialNoticeAfterRestore))
    {
        // Holds back the pending refresh while the message is on screen.
        m_bRefresh = false;
        return;
    }
    m_SpecialNoticeAfterRestore = -1;
    OpenTutorial(DAXPARTYBOARD_TUTORIAL_SPECIAL, TEXT("ttrl_MENU_special_formation"), 0);
}
