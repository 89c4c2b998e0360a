// The union board's controller: its lists, commands, states, the reorder
// and the disband, the ways off the board, the tutorials, the visibility,
// the sort and the unit-info screen over the board.
#include "Tests/Development/Src/QuorGame/Menu/Party/DaxMenuPartyBoardTestKit.h"

#include "Development/Src/QuorGame/Battle/Party/PlayerUnion.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnionRows.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"

IMPLEMENT_CLASS(APellTestPauseController)

using namespace BoardKit;

namespace
{
// These copies let the board's arrays be compared with plain number lists. The byte overload
// widens its elements to int32, so a failed check prints numbers and not characters.
std::vector<int32> ListOf(const TArray<int32>& In)
{
    return std::vector<int32>(In.begin(), In.end());
}
std::vector<int32> ListOf(const TArray<uint8>& In)
{
    return std::vector<int32>(In.begin(), In.end());
}
} // namespace

// ---- The union list ----

struct FUnionListCase
{
    // One state of the sheets with the union list expected from it. List holds row indexes of the
    // union sheet in board order. Formed leaves the special union out, so it is 2 by default
    // although three rows have a leader.
    const char* Name;
    int32 UnionMax;
    std::function<void(FDaxPartyBoardTest&)> Setup;
    std::vector<int32> List;
    int32 Formed;
};

// The maximum decides how many empty slots follow the formed unions, and it takes no formed union
// away. With max 4 the two formed unions are joined by the empties 3 and 4. With max 0 both formed
// ones still stand and no empty is added. The special union closes the list in each case.
TEST_F(FDaxPartyBoardTest, UnionListOrdersFormedEmptyThenSpecial)
{
    const FUnionListCase Cases[] = {
        {"max 3: two formed, one empty, the special", 3, nullptr, {0, 1, 3, 2}, 2},
        {"max 4: two empties", 4, nullptr, {0, 1, 3, 4, 2}, 2},
        {"max 0 counts as 1: no empty", 0, nullptr, {0, 1, 2}, 2},
        {"display order decides",
         4,
         [](FDaxPartyBoardTest& T)
         {
             // Row 1 now has the lower order, 0 against 5, so it has to come before row 0.
             T.Union(0).km_menu_sort_id = 5;
             T.Union(1).km_menu_sort_id = 0;
         },
         {1, 0, 3, 4, 2},
         2},
        {"equal orders keep row order",
         4,
         [](FDaxPartyBoardTest& T) { T.Union(0).km_menu_sort_id = T.Union(1).km_menu_sort_id = 3; },
         {0, 1, 3, 4, 2},
         2},
        {"an unknown type counts as empty",
         4,
         [](FDaxPartyBoardTest& T) { T.Union(1).km_union_type = 3; },
         {0, 1, 3, 4, 2},
         1},
        {"no leader counts as empty",
         4,
         [](FDaxPartyBoardTest& T) { T.SetMember(1, 0, -1); },
         {0, 1, 3, 4, 2},
         1},
    };
    UDaxMenuPartyUnionBoardCtrl* B = OpenBoard();
    ASSERT_NE(B, nullptr);
    for (const FUnionListCase& C : Cases)
    {
        // One board serves all the cases here, so the rows are filled again before each one.
        // Otherwise the changes of an earlier Setup would carry over into the next expected list.
        BoardSheets();
        SystemWork_SetPartyUnionMax(C.UnionMax);
        if (C.Setup)
            C.Setup(*this);
        // 99 lies past the end of any list here, so the rebuild has to pull the cursor back to the
        // last entry, for example 4 in a list of five.
        B->m_UnionCursor = 99;
        B->RebuildUnionList();
        EXPECT_EQ(ListOf(B->m_UnionList), C.List) << C.Name;
        EXPECT_EQ(B->m_FormedUnionCount, C.Formed) << C.Name;
        EXPECT_EQ(B->m_UnionCursor, int32(C.List.size()) - 1) << C.Name << ": cursor clamped";
        // Formed ordinary, then formed special, then the rest: 0, 1, 2 ...
        std::vector<int32> Orders;
        for (int32 Entry : B->m_UnionList)
            Orders.push_back(Union(Entry).km_menu_sort_id);
        // The expected orders are worked out from the rows after the rebuild, because the rebuild
        // also clears km_enable on rows that do not count as formed.
        std::vector<int32> Expected(C.List.size());
        std::vector<int32> Formed, Special, Rest;
        for (size_t I = 0; I < C.List.size(); ++I)
        {
            const FUnionParamRow& U = Union(C.List[I]);
            // A row is formed when it is enabled and its first member, the leader, is not
            // negative. Type 0 is the ordinary union; a formed row of another type goes to the
            // special group.
            const bool bFormed = U.km_enable != 0 && U.km_charcter_id0 >= 0;
            (bFormed && U.km_union_type == 0 ? Formed : bFormed ? Special : Rest).push_back(int32(I));
        }
        // The numbers run on through the three groups. For the list 0, 1, 3, 4, 2 the entries 0
        // and 1 get 0 and 1, the special at entry 4 gets 2, and the empties at entries 2 and 3 get
        // 3 and 4. The special is thus shown last but ordered before the empties.
        int32 N = 0;
        for (const auto* Group : {&Formed, &Special, &Rest})
            for (int32 I : *Group)
                Expected[size_t(I)] = N++;
        EXPECT_EQ(Orders, Expected) << C.Name;
    }
}

// Opening the board is enough to tidy the rows, with no rebuild asked for here. Row 0, which has a
// leader, shows that a formed union keeps its flag.
TEST_F(FDaxPartyBoardTest, UnionListClearsTheEnableOfUnformedRows)
{
    Union(4).km_enable = 1; // enabled but without a leader
    UDaxMenuPartyUnionBoardCtrl* B = OpenBoard();
    ASSERT_NE(B, nullptr);
    EXPECT_EQ(Union(4).km_enable, 0);
    EXPECT_EQ(Union(0).km_enable, 1);
}

// ---- Formations and commands ----

TEST_F(FDaxPartyBoardTest, FormationListHoldsTheUsableRows)
{
    struct FCase
    {
        const char* Name;
        std::function<void(FDaxPartyBoardTest&)> Setup;
        std::vector<int32> List;
    };
    // A formation is offered when the item it needs is held. Row 0 is also offered when no item is
    // held at all, so the list does not become empty. A row whose needed item is -1 is left out,
    // not treated as free for use.
    const FCase Cases[] = {
        {"held items of level-1 rows", nullptr, OfferedFormations},
        {"an item no longer held", [](FDaxPartyBoardTest& T) { T.HoldItem(ITEM_JIN_1, 0); }, {0}},
        {"a third item held", [](FDaxPartyBoardTest& T) { T.HoldItem(ITEM_JIN_2, 2); }, {0, 1, 2}},
        {"no item held: row 0 alone",
         [](FDaxPartyBoardTest& T)
         {
             T.HoldItem(ITEM_JIN_0, 0);
             T.HoldItem(ITEM_JIN_1, 0);
         },
         {0}},
        {"a row needing no item is not offered",
         [](FDaxPartyBoardTest& T) { T.Jin(1).km_need_daiji = -1; },
         {0}},
    };
    for (const FCase& C : Cases)
    {
        // The former board is closed and given two frames to go before the sheets are filled
        // again, so the next OpenBoard starts from the rows of its own case.
        Party->CloseAll();
        Frames(2);
        BoardSheets();
        // The change has to come before the board opens, because this test reads the list as the
        // opening built it and asks for no rebuild.
        if (C.Setup)
            C.Setup(*this);
        UDaxMenuPartyUnionBoardCtrl* B = OpenBoard();
        ASSERT_NE(B, nullptr) << C.Name;
        EXPECT_EQ(ListOf(B->m_FormationList), C.List) << C.Name;
    }
}

TEST_F(FDaxPartyBoardTest, CommandsFollowTheUnionKindAndTheLimits)
{
    struct FCase
    {
        const char* Name;
        int32 Entry; // in the default list 0, 1, 3, 4, 2
        std::function<void(FDaxPartyBoardTest&)> Setup;
        // Command codes in row order; Enabled holds one flag for each row at the same index. A
        // command that cannot be used keeps its row and only its flag becomes 0.
        std::vector<int32> Commands;
        std::vector<int32> Enabled;
    };
    // An empty slot offers making a union and nothing else. That one command is disabled by the
    // leader limit, by the unit limit or by having no candidate left. The special union can only
    // have its members checked. With a single formation the change of formation is disabled, while
    // the other three commands stay usable.
    const FCase Cases[] = {
        {"formed ordinary", 0, nullptr, {1, 2, 3, 4}, {1, 1, 1, 1}},
        {"special", 4, nullptr, {1}, {1}},
        {"empty", 2, nullptr, {0}, {1}},
        {"leaders at the limit",
         2,
         [](FDaxPartyBoardTest& T) { T.SetLimits(UNION_MAX, 2, UNIT_LIMIT); },
         {0},
         {0}},
        {"units at the limit, leaders below",
         2,
         [](FDaxPartyBoardTest& T) { T.SetLimits(UNION_MAX, LEADER_LIMIT, 3); },
         {0},
         {0}},
        {"one formation: no formation change",
         0,
         [](FDaxPartyBoardTest& T) { T.HoldItem(ITEM_JIN_1, 0); },
         {1, 2, 3, 4},
         {1, 0, 1, 1}},
        {"no candidates",
         2,
         [](FDaxPartyBoardTest& T)
         {
             // Candidates are party members who stand in no union. Taking the membership from each
             // of them leaves nobody to lead a new union.
             for (int32 U : Candidates)
                 T.Unit(U).km_is_party_member = 0;
         },
         {0},
         {0}},
    };
    for (const FCase& C : Cases)
    {
        Party->CloseAll();
        Frames(2);
        BoardSheets();
        if (C.Setup)
            C.Setup(*this);
        UDaxMenuPartyUnionBoardCtrl* B = OpenBoard();
        ASSERT_NE(B, nullptr) << C.Name;
        // The cursor is set without a key, so the command list has to be rebuilt by hand: it
        // depends on the kind of union under the cursor.
        B->m_UnionCursor = C.Entry;
        B->RebuildCommandList();
        EXPECT_EQ(ListOf(B->m_CommandList), C.Commands) << C.Name;
        EXPECT_EQ(ListOf(B->m_CommandEnabled), C.Enabled) << C.Name;
    }
}

TEST_F(FDaxPartyBoardTest, CandidatesAreTheFreeUnitsBySortOrder)
{
    UDaxMenuPartyUnionBoardCtrl* B = OpenBoard();
    ASSERT_NE(B, nullptr);
    EXPECT_EQ(ListOf(B->m_ReserveList), Candidates);
    // Ties by unit id.
    Unit(7).km_menu_sort_id = Unit(4).km_menu_sort_id;
    // Units 4 and 7 now share an order, so the lower id goes first and the list reads 6, 4, 7, 5.
    B->RebuildReserveList();
    EXPECT_EQ(ListOf(B->m_ReserveList), (std::vector<int32>{6, 4, 7, 5}));
    // 20 is behind the orders of the other candidates, so unit 4 drops to the end. Unit 7 keeps
    // the value copied from it and stays second.
    Unit(4).km_menu_sort_id = 20;
    B->RebuildReserveList();
    EXPECT_EQ(ListOf(B->m_ReserveList), (std::vector<int32>{6, 7, 5, 4}));
}

TEST_F(FDaxPartyBoardTest, DisabledMakeUnionPlays224AndChangesNothing)
{
    // Leaders below their limit, leaders and troopers at the unit limit.
    SetLimits(UNION_MAX, LEADER_LIMIT, 3);
    // The limits are set before the commands open, since the enable flags are worked out on the
    // way in. Being at the unit limit leaves the usual guidance make_union; being at the leader
    // limit shows make_union_err1 instead.
    UDaxMenuPartyUnionBoardCtrl* B = OpenCommands(2);
    ASSERT_NE(B, nullptr);
    ASSERT_EQ(B->CurrentState, DAXPARTYBOARD_STATE_COMMANDS);
    ASSERT_EQ(ListOf(B->m_CommandList), std::vector<int32>{DAXPARTYBOARD_CMD_MAKE});
    EXPECT_EQ(GuidanceLine(), "make_union");
    const std::vector<uint8> Before = PartyBytes();
    // Played hands over the sounds so far and empties the record. Calling it right before the key
    // makes the next call return the sounds of that key alone.
    Played();
    Push(DECIDE);
    // The whole list is compared, so the refusal may play its own sound and no decide sound beside
    // it.
    EXPECT_EQ(Played(), std::vector<int32>{224});
    EXPECT_EQ(B->CurrentState, DAXPARTYBOARD_STATE_COMMANDS);
    EXPECT_EQ(PartyBytes(), Before);
}

TEST_F(FDaxPartyBoardTest, CommandGuidanceFollowsTheCursor)
{
    UDaxMenuPartyUnionBoardCtrl* B = OpenCommands(0);
    ASSERT_NE(B, nullptr);
    const char* Labels[] = {"check_union_member", "change_formation", "change_union_member", "disband_union"};
    // The cursor is checked before each press, so the labels of rows 0 to 3 are seen in turn and
    // the fourth press goes over the end back to row 0.
    for (int32 I = 0; I < 4; ++I)
    {
        EXPECT_EQ(B->m_CommandCursor, I);
        EXPECT_EQ(GuidanceLine(), Labels[I]);
        Push(DOWN);
    }
    EXPECT_EQ(B->m_CommandCursor, 0) << "a fresh press wraps";
    Repeat(UP);
    EXPECT_EQ(B->m_CommandCursor, 0) << "a repeat stops at the end";

    // Making a union with the leaders at their limit.
    Push(CANCEL);
    SetLimits(UNION_MAX, 2, UNIT_LIMIT);
    // Two steps lead from entry 0 to entry 2, the first empty slot. Opening its commands again is
    // what takes in the lowered leader limit.
    Push(NEXT);
    Push(NEXT);
    Push(DECIDE);
    EXPECT_EQ(GuidanceLine(), "make_union_err1");
}

// ---- States by key ----

TEST_F(FDaxPartyBoardTest, KeysMoveBetweenStates)
{
    struct FCase
    {
        const char* Name;
        int32 Entry;
        int32 Command; // -1: stay on the strip
        std::vector<uint8> Keys;
        uint8 State;
        int32 Sound; // the first sound of the last key; 0 unchecked
    };
    // The reorder is open to formed ordinary unions. On the empty slot and on the special one the
    // key leaves the state as it is.
    const FCase Cases[] = {
        {"strip decide", 0, -1, {DECIDE}, DAXPARTYBOARD_STATE_COMMANDS, 125},
        {"commands cancel", 0, 0, {CANCEL}, DAXPARTYBOARD_STATE_UNIONS, 126},
        {"check members", 0, 0, {DECIDE}, DAXPARTYBOARD_STATE_MEMBER_CHECK, 125},
        {"member check cancel", 0, 0, {DECIDE, CANCEL}, DAXPARTYBOARD_STATE_COMMANDS, 140},
        {"change formation", 0, 1, {DECIDE}, DAXPARTYBOARD_STATE_FORMATION, 125},
        {"disband asks", 0, 3, {DECIDE}, DAXPARTYBOARD_STATE_DISBAND, 125},
        {"reorder", 0, -1, {SORT}, DAXPARTYBOARD_STATE_MOVE, 128},
        {"reorder cancel", 0, -1, {SORT, CANCEL}, DAXPARTYBOARD_STATE_UNIONS, 145},
        {"no reorder on an empty slot", 2, -1, {SORT}, DAXPARTYBOARD_STATE_UNIONS, 0},
        {"no reorder on the special", 4, -1, {SORT}, DAXPARTYBOARD_STATE_UNIONS, 0},
    };
    for (const FCase& C : Cases)
    {
        Party->CloseAll();
        Frames(2);
        BoardSheets();
        // With each tutorial bit set the tutorials count as seen. Otherwise the one for formations
        // would open and hold the keys back.
        Menu->m_TutorialFlags = ~0u;
        UDaxMenuPartyUnionBoardCtrl* B = C.Command < 0 ? OpenBoard() : OpenCommands(C.Entry, C.Command);
        ASSERT_NE(B, nullptr) << C.Name;
        // Only the strip cases walk to their entry here, because OpenCommands has already put the
        // cursor on the entry it was given.
        for (int32 I = 0; C.Command < 0 && I < C.Entry; ++I)
            Push(NEXT);
        for (size_t K = 0; K < C.Keys.size(); ++K)
        {
            // The record is emptied before each key, so after the loop it holds the sounds of the
            // last key only.
            Played();
            Push(C.Keys[K]);
        }
        const std::vector<int32> Sounds = Played();
        EXPECT_EQ(B->CurrentState, C.State) << C.Name;
        // A case with Sound 0 expects the last key to make no sound whatsoever: a refused reorder
        // is silent, unlike a refused command.
        if (C.Sound)
        {
            ASSERT_FALSE(Sounds.empty()) << C.Name;
            EXPECT_EQ(Sounds.front(), C.Sound) << C.Name;
        }
        else
            EXPECT_TRUE(Sounds.empty()) << C.Name;
    }
}

TEST_F(FDaxPartyBoardTest, UnionCursorWrapsOnlyOnAFreshPress)
{
    // Each move gives the start, the key, whether the press is fresh, and the end. At entry 4 a
    // fresh NEXT goes to 0 while a held one stays at 4. Between the ends a held key still moves,
    // as from 2 to 1.
    const FCursorMove Moves[] = {
        {0, NEXT, true, 1}, {4, NEXT, true, 0},  {4, NEXT, false, 4},
        {0, PREV, true, 4}, {0, PREV, false, 0}, {2, PREV, false, 1},
    };
    UDaxMenuPartyUnionBoardCtrl* B = OpenBoard();
    ASSERT_NE(B, nullptr);
    for (const FCursorMove& M : Moves)
    {
        B->m_UnionCursor = M.From;
        Played();
        if (M.bFresh)
            Push(M.Key);
        else
            Repeat(M.Key);
        EXPECT_EQ(B->m_UnionCursor, M.To)
            << M.From << " key " << int32(M.Key) << (M.bFresh ? " fresh" : " held");
        // The cursor sound is checked only when the cursor moved; a move stopped at the end makes
        // no claim about sound.
        if (M.To != M.From)
            EXPECT_EQ(Played(), std::vector<int32>{124});
    }
}

// ---- Reorder ----

TEST_F(FDaxPartyBoardTest, ReorderMovesTheUnionToTheDestination)
{
    struct FCase
    {
        const char* Name;
        int32 From;
        std::vector<uint8> Steps;
        std::vector<int32> List;
        int32 Cursor;
    };
    // From is the entry picked up and Steps move the destination. The destination runs over the
    // two formed unions alone, so NEXT from entry 1 goes to 0 and not to the empty slot at entry
    // 2. The cursor follows the moved union.
    const FCase Cases[] = {
        {"onto its own place", 0, {}, {0, 1, 3, 4, 2}, 0},
        {"one down", 0, {NEXT}, {1, 0, 3, 4, 2}, 1},
        {"up from the second", 1, {PREV}, {1, 0, 3, 4, 2}, 0},
        {"destination wraps over the formed only", 1, {NEXT}, {1, 0, 3, 4, 2}, 0},
    };
    for (const FCase& C : Cases)
    {
        Party->CloseAll();
        Frames(2);
        BoardSheets();
        UDaxMenuPartyUnionBoardCtrl* B = OpenBoard();
        ASSERT_NE(B, nullptr) << C.Name;
        for (int32 I = 0; I < C.From; ++I)
            Push(NEXT);
        Push(SORT);
        ASSERT_EQ(B->CurrentState, DAXPARTYBOARD_STATE_MOVE) << C.Name;
        // The destination starts on the union's own place, so deciding at once is allowed and
        // leaves the order as it was.
        EXPECT_EQ(B->m_SortDestination, C.From);
        EXPECT_EQ(GuidanceLine(), "usort_destination_select");
        for (uint8 K : C.Steps)
            Push(K);
        Played();
        Push(DECIDE);
        EXPECT_EQ(Played().front(), 144) << C.Name;
        EXPECT_EQ(B->CurrentState, DAXPARTYBOARD_STATE_UNIONS) << C.Name;
        EXPECT_EQ(ListOf(B->m_UnionList), C.List) << C.Name;
        EXPECT_EQ(B->m_UnionCursor, C.Cursor) << C.Name;
        // The orders are written again as on a rebuild. Entries 0 and 1 get their own index, the
        // special union 2 keeps order 2, and the empties at entries 2 and 3 get 3 and 4, one more
        // than their index.
        for (size_t I = 0; I < C.List.size(); ++I)
            EXPECT_EQ(Union(C.List[I]).km_menu_sort_id, C.List[I] == 2 ? 2
                                                        : I < 2        ? int32(I)
                                                                       : int32(I) + 1)
                << C.Name << " entry " << I;
    }
}

// ---- Disband ----

TEST_F(FDaxPartyBoardTest, DisbandEmptiesTheUnionAndKeepsTheBlockTogether)
{
    struct FCase
    {
        const char* Name;
        int32 Entry;
        std::vector<int32> List;
        int32 Cursor;
        int32 UnionUnderCursor;
    };
    // The emptied union becomes the first of the empties. Disbanding entry 1 leaves the list
    // alike, with union 1 still under the cursor. Disbanding entry 0 moves union 1 up to the
    // front, so the cursor stays at 0 but now stands on union 1.
    const FCase Cases[] = {
        {"the last formed keeps the cursor", 1, {0, 1, 3, 4, 2}, 1, 1},
        {"an earlier one moves behind", 0, {1, 0, 3, 4, 2}, 0, 1},
    };
    for (const FCase& C : Cases)
    {
        Party->CloseAll();
        Frames(2);
        BoardSheets();
        UDaxMenuPartyUnionBoardCtrl* B = OpenCommands(C.Entry, 3);
        ASSERT_NE(B, nullptr) << C.Name;
        // The union has to be noted before the disband, because the same cursor position can stand
        // for another union afterwards.
        const int32 Gone = B->GetCursorUnion();
        Push(DECIDE);
        ASSERT_EQ(B->CurrentState, DAXPARTYBOARD_STATE_DISBAND) << C.Name;
        ASSERT_GT(B->m_ConfirmWindow, 0) << C.Name;
        EXPECT_EQ(GuidanceLine(), "confirm_disband_union");
        // Answer 0 is yes and 1 is no. The rows are emptied only after the yes, and the window
        // handle then goes back to -1.
        AnswerDialog(B->m_ConfirmWindow, 0);
        EXPECT_EQ(B->CurrentState, DAXPARTYBOARD_STATE_UNIONS) << C.Name;
        EXPECT_EQ(Union(Gone).km_enable, 0) << C.Name;
        EXPECT_EQ(Members(Gone), (std::array<int32, 5>{-1, -1, -1, -1, -1})) << C.Name;
        EXPECT_EQ(ListOf(B->m_UnionList), C.List) << C.Name;
        EXPECT_EQ(B->m_UnionCursor, C.Cursor) << C.Name;
        EXPECT_EQ(B->GetCursorUnion(), C.UnionUnderCursor) << C.Name;
        EXPECT_EQ(B->m_FormedUnionCount, 1) << C.Name;
        EXPECT_EQ(B->m_ConfirmWindow, -1);
    }
}

// ---- Cancels change nothing ----

TEST_F(FDaxPartyBoardTest, CancelledCommandsLeaveTheRowsAsTheyWere)
{
    struct FCase
    {
        const char* Name;
        int32 Command;
        std::function<void(FDaxPartyBoardTest&, UDaxMenuPartyUnionBoardCtrl&)> Steps;
    };
    const FCase Cases[] = {
        {"member check", 0,
         [](FDaxPartyBoardTest& T, UDaxMenuPartyUnionBoardCtrl&)
         {
             T.Push(DECIDE);
             T.Push(DOWN);
             T.Push(CANCEL);
         }},
        {"formation choice", 1,
         [](FDaxPartyBoardTest& T, UDaxMenuPartyUnionBoardCtrl&)
         {
             // DOWN writes the new formation into the union's row at once, so this cancel has to
             // put the old one back and not merely drop a choice.
             T.Push(DECIDE);
             T.Push(DOWN);
             T.Push(CANCEL);
         }},
        {"disband answered no", 3,
         [](FDaxPartyBoardTest& T, UDaxMenuPartyUnionBoardCtrl& B)
         {
             T.Push(DECIDE);
             T.AnswerDialog(B.m_ConfirmWindow, 1);
         }},
        {"reorder", -1,
         [](FDaxPartyBoardTest& T, UDaxMenuPartyUnionBoardCtrl&)
         {
             T.Push(SORT);
             T.Push(NEXT);
             T.Push(CANCEL);
         }},
    };
    for (const FCase& C : Cases)
    {
        Party->CloseAll();
        Frames(2);
        BoardSheets();
        Menu->m_TutorialFlags = ~0u;
        UDaxMenuPartyUnionBoardCtrl* B = C.Command < 0 ? OpenBoard() : OpenCommands(0, C.Command);
        ASSERT_NE(B, nullptr) << C.Name;
        // The values as the union operations reckon them.
        PlayerUnion_UpdateParamAll();
        // The copy is taken after the values are reckoned again. Otherwise a value refreshed
        // during the steps would look like a change the cancel failed to undo.
        const std::vector<uint8> Before = PartyBytes();
        C.Steps(*this, *B);
        // The comparison only counts once the formation choice has been left, as the row may
        // differ while a choice is still open.
        EXPECT_NE(B->CurrentState, DAXPARTYBOARD_STATE_FORMATION) << C.Name;
        EXPECT_EQ(PartyBytes(), Before) << C.Name;
    }
}

TEST_F(FDaxPartyBoardTest, FormationChoiceWritesTheUnionAtOnce)
{
    Menu->m_TutorialFlags = ~0u;
    UDaxMenuPartyUnionBoardCtrl* B = OpenCommands(0, 1);
    ASSERT_NE(B, nullptr);
    Push(DECIDE);
    ASSERT_EQ(B->CurrentState, DAXPARTYBOARD_STATE_FORMATION);
    EXPECT_EQ(B->m_FormationCursor, 0);
    EXPECT_EQ(GuidanceLine(), "formation_select");
    Played();
    Push(DOWN);
    EXPECT_EQ(Played().front(), 152);
    EXPECT_EQ(Union(0).km_jin_id, 1);
    // The row already holds formation 1 while the snapshot keeps formation 0 and the members,
    // units 0 and 1. This is what a cancel can go back to.
    EXPECT_EQ(B->m_Snapshot.Formation, 0);
    EXPECT_EQ(B->m_Snapshot.Members, (std::array<int32, 5>{0, 1, -1, -1, -1}));
}

// ---- Leaving the board ----

TEST_F(FDaxPartyBoardTest, LeavingIsRefusedWithoutAnOrdinaryUnionOrWithAMustJoinUnitFree)
{
    struct FCase
    {
        const char* Name;
        std::function<void(FDaxPartyBoardTest&)> Setup;
    };
    // The special union does not count as an ordinary one, so emptying unions 0 and 1 is enough
    // for the first refusal. In the second case union 1 is still formed, which leaves the free
    // must-join unit of union 0 as the reason.
    const FCase Cases[] = {
        {"no formed ordinary union",
         [](FDaxPartyBoardTest& T)
         {
             T.EmptyUnion(0);
             T.EmptyUnion(1);
         }},
        {"the must-join unit free", [](FDaxPartyBoardTest& T) { T.EmptyUnion(0); }},
    };
    for (const FCase& C : Cases)
    {
        Party->CloseAll();
        Frames(2);
        BoardSheets();
        C.Setup(*this);
        UDaxMenuPartyUnionBoardCtrl* B = OpenBoard();
        ASSERT_NE(B, nullptr) << C.Name;
        Played();
        Push(CANCEL);
        const std::vector<int32> Sounds = Played();
        // The cancel sound may stand anywhere in the record, so further sounds of the notice do
        // not fail the test.
        EXPECT_NE(std::find(Sounds.begin(), Sounds.end(), 126), Sounds.end()) << C.Name;
        EXPECT_EQ(B->CurrentState, DAXPARTYBOARD_STATE_NOTICE) << C.Name;
        ASSERT_GT(B->m_NoticeWindow, 0) << C.Name;
        EXPECT_NE(Windows->FindWindow<UPellSystemMessageWindow>(B->m_NoticeWindow), nullptr) << C.Name;
        EXPECT_EQ(Board(), B) << C.Name << ": the board stays";
        DismissMessage(B->m_NoticeWindow);
        EXPECT_EQ(B->CurrentState, DAXPARTYBOARD_STATE_UNIONS) << C.Name;
        EXPECT_EQ(B->m_NoticeWindow, -1) << C.Name;
    }
}

TEST_F(FDaxPartyBoardTest, MustJoinMessageNamesTheUnit)
{
    EmptyUnion(0);
    UDaxMenuPartyUnionBoardCtrl* B = OpenBoard();
    ASSERT_NE(B, nullptr);
    Push(CANCEL);
    const int32 Slot = UPellMenuManager::FindNameSlot(TEXT("char_name"));
    // A slot that is not found is negative and would become a huge index in the conversion below,
    // so the test stops here.
    ASSERT_GE(Slot, 0);
    EXPECT_EQ(Menu->NameSlots[size_t(Slot)], DaxPartyUnit_Name(MUST_JOIN_UNIT));
    // The name is also compared with its written text, so the check above cannot pass merely
    // because both sides are empty.
    EXPECT_EQ(Menu->NameSlots[size_t(Slot)], FCodes().Text(u"N0").End());
}

TEST_F(FDaxPartyBoardTest, LeavingHandsTheScreenBack)
{
    UDaxMenuPartyUnionBoardCtrl* B = OpenBoard();
    ASSERT_NE(B, nullptr);
    Played();
    Press(CANCEL);
    EXPECT_EQ(Played().front(), 126);
    Frames(2);
    EXPECT_EQ(Board(), nullptr);
    EXPECT_GT(Party->TopCtrlId, 0) << "back on the top screen";
}

TEST_F(FDaxPartyBoardTest, LeavingAnOutsideBoardClosesItAlone)
{
    // The board is first marked as opened from outside and then opened. That mark makes leaving
    // close the board without a return to the top screen, and leaving has to clear it.
    Party->SetOpenForUnionBoard(1, 1);
    Party->SetUnionBoardOpen(1);
    Frames(2);
    Settle();
    ASSERT_NE(Board(), nullptr);
    Press(CANCEL);
    Frames(2);
    EXPECT_EQ(Board(), nullptr);
    EXPECT_EQ(Party->OpenFlags & DAXPARTY_OPEN_UNIONBOARD_OUTSIDE, 0u);
    EXPECT_LE(Party->TopCtrlId, 0) << "no top screen";
}

// ---- Tutorials ----

TEST_F(FDaxPartyBoardTest, FormationTutorialShowsOnce)
{
    Menu->m_TutorialFlags = 0;
    UDaxMenuPartyUnionBoardCtrl* B = OpenCommands(0, 1);
    ASSERT_NE(B, nullptr);
    Push(DECIDE);
    // The tutorial may take some frames to come up. The loop waits up to 30 of them, and the check
    // after it fails if no window has appeared.
    for (int32 I = 0; I < 30 && B->m_TutorialWindow < 0; ++I)
        Frame();
    ASSERT_GT(B->m_TutorialWindow, 0);
    // The bit is set as soon as the tutorial is shown, and it is what keeps the second entry into
    // the formation choice free of it.
    EXPECT_NE(Menu->m_TutorialFlags & DAXPARTYBOARD_TUTORIAL_FORMATION, 0u);
    // Keys wait while the tutorial is up.
    const int32 Cursor = B->m_FormationCursor;
    Press(DOWN);
    EXPECT_EQ(B->m_FormationCursor, Cursor);
    DismissMessage(B->m_TutorialWindow);
    EXPECT_EQ(B->m_TutorialWindow, -1);
    Push(CANCEL);
    ASSERT_EQ(B->CurrentState, DAXPARTYBOARD_STATE_COMMANDS);
    Push(DECIDE);
    Frames(5);
    EXPECT_EQ(B->CurrentState, DAXPARTYBOARD_STATE_FORMATION);
    EXPECT_EQ(B->m_TutorialWindow, -1) << "seen once";
}

// ---- Visibility ----

TEST_F(FDaxPartyBoardTest, PanelsShownPerStateAndOverrides)
{
    // Builds a mask with one bit for each panel slot, so slots 0 and 3 give 1 + 8 = 9.
    auto Mask = [](std::initializer_list<int32> Slots)
    {
        uint32 M = 0;
        for (int32 S : Slots)
            M |= 1u << uint32(S);
        return M;
    };
    const uint32 Small = 1u << DAXPARTYBOARD_SMALL_INFO_ENTRY;
    const uint32 Strip = Mask({0, 3, 7, 8, 9, 10, 11, 12});
    struct FCase
    {
        uint8 State;
        int32 Flags;
        uint32 Shown;
    };
    // An open unit info goes before everything else and leaves the small info alone, even while
    // browsing. Browsing in turn replaces the panels of the state, except that state 3 keeps its
    // slot 1. States 10 and 11 show nothing.
    const FCase Cases[] = {
        {0, 0, Strip},
        {1, 0, Strip},
        {5, 0, Strip},
        {6, 0, Strip},
        {7, 0, Strip},
        {8, 0, Strip},
        {9, 0, Strip},
        {2, 0, Mask({7, 8, 9, 10, 11, 12}) | Small},
        {3, 0, Mask({0, 1, 3, 7, 8, 11, 12})},
        {4, 0, Mask({3, 4, 7, 8, 10, 11, 12}) | Small},
        {10, 0, 0},
        {11, 0, 0},
        {0, DAXPARTYBOARD_UNIT_INFO_OPEN, Small},
        {3, DAXPARTYBOARD_UNIT_INFO_OPEN | DAXPARTYBOARD_BROWSING, Small},
        {0, DAXPARTYBOARD_BROWSING, Mask({3, 4, 7, 8, 11}) | Small},
        {3, DAXPARTYBOARD_BROWSING, Mask({1, 3, 4, 7, 8, 11}) | Small},
    };
    UDaxMenuPartyUnionBoardCtrl* B = OpenBoard();
    ASSERT_NE(B, nullptr);
    for (const FCase& C : Cases)
    {
        // State and flags are written directly and no frame runs in between, so the answer comes
        // from these two values and the cursor alone, without the effects of a real change of
        // state.
        B->CurrentState = C.State;
        B->m_BoardFlags = C.Flags;
        EXPECT_EQ(B->GetShownPanels(), C.Shown) << "state " << int32(C.State) << " flags " << C.Flags;
    }
    // The formation help goes for an entry without an enabled row.
    B->CurrentState = 0;
    B->m_BoardFlags = 0;
    B->m_UnionCursor = 2;
    // Entry 2 is an empty slot, so bit 0 drops out of the strip's mask and the other panels stay.
    EXPECT_EQ(B->GetShownPanels(), Strip & ~1u);
    B->m_UnionCursor = 0;
    // Both states are put back together, so that the next frame does not take the made-up values
    // for a change of state.
    B->CurrentState = B->RequestedState = 0;
}

TEST_F(FDaxPartyBoardTest, OpeningMakesTheTenPanels)
{
    UDaxMenuPartyUnionBoardCtrl* B = OpenBoard();
    ASSERT_NE(B, nullptr);
    ASSERT_EQ(B->PanelHandles.size(), size_t(DAXPARTYBOARD_PANEL_SLOTS));
    for (int32 Slot = 0; Slot < DAXPARTYBOARD_PANEL_SLOTS; ++Slot)
    {
        // A slot may have no class. It still has its place among the handles, but no window may
        // exist for it.
        const bool bMade = B->GetPanelClass(Slot) != nullptr;
        EXPECT_EQ(B->FindPanelWindow(Slot) != nullptr, bMade) << "slot " << Slot;
    }
    EXPECT_EQ(B->PanelHandles[DAXPARTYBOARD_PANEL_TROOPER_SELECT], -1);
    EXPECT_EQ(B->m_bOpenedAlone, 0);
    EXPECT_EQ(ListOf(B->m_RosterAtOpen), (std::vector<int32>{0, 1, 2, 3}));
}

// ---- Browsing, sort, unit info ----

TEST_F(FDaxPartyBoardTest, BrowsingPagesAndReturns)
{
    UDaxMenuPartyUnionBoardCtrl* B = OpenBoard();
    ASSERT_NE(B, nullptr);
    Played();
    Push(INFO);
    EXPECT_EQ(Played().front(), 127);
    ASSERT_NE(B->m_BoardFlags & DAXPARTYBOARD_BROWSING, 0);
    EXPECT_EQ(GuidanceLine(), "union_member_list");
    Push(NEXT);
    EXPECT_EQ(B->m_ReserveCursor, 1);
    // With the modifier a step is a page of four: 1 + 4 = 5 is past the four candidates, so the
    // cursor stops at 3 and does not wrap at once.
    PushWith(NEXT, MODIFIER);
    EXPECT_EQ(B->m_ReserveCursor, 3) << "a page of four, clamped";
    PushWith(NEXT, MODIFIER);
    EXPECT_EQ(B->m_ReserveCursor, 0) << "a fresh press at the end wraps";
    Played();
    Push(CANCEL);
    EXPECT_EQ(Played().front(), 131);
    EXPECT_EQ(B->m_BoardFlags & DAXPARTYBOARD_BROWSING, 0);
    EXPECT_EQ(B->CurrentState, DAXPARTYBOARD_STATE_UNIONS);
}

TEST_F(FDaxPartyBoardTest, SortSubmenuOffersElevenKeys)
{
    UDaxMenuPartyUnionBoardCtrl* B = OpenBoard();
    ASSERT_NE(B, nullptr);
    Push(INFO);
    // The cursor is moved off the top on purpose. A cancel has to leave it at 1 and a choice has
    // to bring it to 0, so the two can be told apart.
    Push(NEXT);
    Played();
    Press(SORT);
    Frames(3);
    EXPECT_EQ(Played().front(), 290);
    EXPECT_NE(B->m_BoardFlags & DAXPARTYBOARD_SORT_OPEN, 0);
    // The setup is compared as a whole: four sounds, eleven rows and the keys 0 to 10 in order.
    FDaxPartySortSetup Expected;
    Expected.Sounds = {149, 150, 148, 148};
    Expected.Rows = 11;
    for (int32 K = 0; K < 11; ++K)
        Expected.Keys.push_back(K);
    EXPECT_EQ(DaxPartyCallers_SortSetup(), Expected);

    // A cancel keeps the order and the cursor.
    const std::vector<uint8> Before = PartyBytes();
    // -1 stands for a cancel. The rows are compared byte for byte, so the units' sort orders must
    // not have changed either.
    DaxPartyCallers_AnswerSort(-1);
    Frames(5);
    Settle();
    EXPECT_EQ(B->m_BoardFlags & DAXPARTYBOARD_SORT_OPEN, 0);
    EXPECT_EQ(B->m_ReserveCursor, 1);
    EXPECT_EQ(PartyBytes(), Before);

    // A choice sorts and puts the cursor at the top.
    Press(SORT);
    Frames(3);
    Played();
    DaxPartyCallers_AnswerSort(3);
    Frames(5);
    Settle();
    EXPECT_EQ(B->m_BoardFlags & DAXPARTYBOARD_SORT_OPEN, 0);
    EXPECT_EQ(B->m_ReserveCursor, 0);
    const std::vector<int32> Sounds = Played();
    EXPECT_NE(std::find(Sounds.begin(), Sounds.end(), 134), Sounds.end());
}

TEST_F(FDaxPartyBoardTest, UnitInfoReturnsTheCursorToTheLastUnitShown)
{
    Menu->m_TutorialFlags = ~0u;
    UDaxMenuPartyUnionBoardCtrl* B = OpenCommands(0, 0);
    ASSERT_NE(B, nullptr);
    Push(DECIDE);
    ASSERT_EQ(B->CurrentState, DAXPARTYBOARD_STATE_MEMBER_CHECK);
    EXPECT_EQ(B->m_MemberCheckPos, 0);
    // An empty position.
    Push(DOWN);
    // Union 0 has units at positions 0 and 1 only, so two steps down reach an empty position.
    // Deciding there is refused with its own sound and opens nothing.
    Push(DOWN);
    Played();
    Push(DECIDE);
    EXPECT_EQ(Played(), std::vector<int32>{139});
    EXPECT_EQ(B->m_BoardFlags & DAXPARTYBOARD_UNIT_INFO_OPEN, 0);
    // Unit 1 at position 1.
    Push(UP);
    Played();
    Press(DECIDE);
    EXPECT_EQ(Played().front(), 138);
    ASSERT_NE(B->m_BoardFlags & DAXPARTYBOARD_UNIT_INFO_OPEN, 0);
    EXPECT_TRUE(Party->IsUnitInfoBigShown());
    Frames(2);
    EXPECT_NE(B->m_BoardFlags & DAXPARTYBOARD_UNIT_INFO_OPEN, 0) << "waits while it is shown";
    EXPECT_EQ(B->m_MemberCheckPos, 1);
    // It pages back to the leader and closes.
    Party->SetUnitInfoBigUnits({0, 1}, 0);
    Party->CurrentUnit = 0;
    Party->SetUnitInfoBigShown(0);
    Frames(3);
    EXPECT_EQ(B->m_BoardFlags & DAXPARTYBOARD_UNIT_INFO_OPEN, 0);
    EXPECT_EQ(B->m_MemberCheckPos, 0);
}

TEST_F(FDaxPartyBoardTest, MakeUnionStartsAnEmptyUnionOnTheFirstFormation)
{
    Menu->m_TutorialFlags = ~0u;
    UDaxMenuPartyUnionBoardCtrl* B = OpenCommands(2);
    ASSERT_NE(B, nullptr);
    // Entry 2 of the default list is union 3, the first empty slot.
    const int32 Made = B->GetCursorUnion();
    ASSERT_EQ(Made, 3);
    Push(DECIDE);
    EXPECT_EQ(B->CurrentState, DAXPARTYBOARD_STATE_FORMATION);
    EXPECT_EQ(Union(Made).km_enable, 1);
    EXPECT_EQ(Union(Made).km_union_type, 0);
    EXPECT_EQ(Union(Made).km_name_type_id, 1);
    EXPECT_EQ(Union(Made).km_jin_id, OfferedFormations[0]);
    // Making a union writes the row at once, as the checks above show, so the snapshot has to come
    // from before that write to keep the slot's empty state.
    EXPECT_EQ(B->m_Snapshot.Enable, 0) << "the snapshot is of the empty slot";
}

TEST_F(FDaxPartyBoardTest, CommandWithoutAnEnableFlagIsRefused)
{
    UDaxMenuPartyUnionBoardCtrl* B = OpenCommands(0, 3);
    ASSERT_NE(B, nullptr);
    // The command list outgrew its flags: the row counts as disabled.
    B->m_CommandEnabled.resize(2);
    const std::vector<uint8> Before = PartyBytes();
    Played();
    Push(DECIDE);
    // Two flags remain for four commands, and the cursor on row 3 has none. A missing flag has to
    // be refused like a 0, without reading past the array; otherwise the disband would go ahead.
    EXPECT_EQ(Played(), std::vector<int32>{224});
    EXPECT_EQ(B->CurrentState, DAXPARTYBOARD_STATE_COMMANDS);
    EXPECT_EQ(PartyBytes(), Before);
}
