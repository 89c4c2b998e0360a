// The member screen's controller: its lists, the cursor over the unions and
// the free units, the large unit-info screen and the sort.
#include "Tests/Development/Src/QuorGame/Menu/Party/DaxMenuPartyMemberCtrlTestKit.h"

// Defines the class's registration, which may stand in only one source file of a program; a second
// one would clash at link time.
IMPLEMENT_CLASS(APellTestPauseController)

using namespace MemberKit;

namespace
{
// The tests use list positions, so the listed order matters. Unions come out as rows 2, 0, 1:
// orders 1 and 5, then the guest. Free units come out as 5, 6, 4, the tie on order 2 settled by
// the lower index.
class DaxMenuPartyMemberCtrlTest : public FDaxPartyMemberTest
{
protected:
    // Union 0 (order 5): units 0, 1; guest union 1 (order 0): unit 2;
    // union 2 (order 1): unit 3; free units 4 (order 9), 5 (order 2) and 6
    // (order 2).
    void Standard()
    {
        Lay({{u"A"}, {u"B"}, {u"C"}, {u"D"}, {u"E", 9}, {u"F", 2}, {u"G", 2}},
            {{0, 5, {0, 1, -1, -1, -1}}, {1, 0, {2, -1, -1, -1, -1}}, {0, 1, {3, -1, -1, -1, -1}}});
    }
};

// Gives EXPECT_EQ a std::vector to compare with a braced list in one check.
std::vector<int32> V(const TArray<int32>& L)
{
    return std::vector<int32>(L.begin(), L.end());
}
} // namespace

TEST_F(DaxMenuPartyMemberCtrlTest, WindowIdsStartEmpty)
{
    // Built without being opened, so the values are those of construction alone. An id of -1 means
    // no window, and the screen would otherwise start out waiting for one that does not exist.
    auto* Fresh = ConstructObject<UDaxMenuPartyMemberCtrl>();
    for (int32 Id : {Fresh->m_DismissDialogId, Fresh->m_LeaderDialogId, Fresh->m_MemberLeftId,
                     Fresh->m_LeaderLeftId, Fresh->m_UnionNoticeId})
        EXPECT_EQ(Id, -1);
}

TEST_F(DaxMenuPartyMemberCtrlTest, ListsOrderUnionsGuestsLastAndFreeUnitsBySortOrderThenIndex)
{
    Standard();
    // A union without a leader, a disabled one and one of another type are
    // not listed; a unit outside the party is not free.
    PartyData_Union(3)->km_enable = 1;
    // Union 3 was enabled with all its slots at -1, so it stays unlisted for want of a leader.
    // Union 4 gets a leader, so only its type can keep it out.
    PartyData_Union(4)->km_enable = 1;
    PartyData_Union(4)->km_union_type = 2;
    *PartyData_Slot(*PartyData_Union(4), 0) = 6;
    // Unit 6 now belongs to a union that is not listed. It must not turn up as free either, so it
    // appears in neither list.
    PartyData_Character(6)->km_union_id = 4;
    UDaxMenuPartyMemberCtrl* M = Open();
    ASSERT_NE(M, nullptr);
    // Guest union 1 has the lowest order, 0, and still comes last: the kind of union is compared
    // before the order.
    EXPECT_EQ(V(M->m_UnionList), (std::vector<int32>{2, 0, 1}));
    EXPECT_EQ(V(M->m_FreeList), (std::vector<int32>{5, 4}));
    EXPECT_TRUE(M->m_TrooperList.empty());
    // Units 0 to 3 in the listed unions plus free units 5 and 4. Unit 6 is not counted, as its
    // union is not listed.
    EXPECT_EQ(M->m_MemberTotal, 4 + 2);

    // Read as unsigned, -3 would be 65533 and put unit 4 last instead of first.
    PartyData_Character(4)->km_menu_sort_id = -3; // signed orders
    // Slot 0 of union 4 still names unit 6. It becomes free all the same, because the free list
    // goes by the unit's own union id and not by the slots.
    PartyData_Character(6)->km_union_id = -1;
    PartyData_Character(5)->km_is_party_member = 0;
    // The rows were edited under the open screen, so the lists have to be rebuilt by hand.
    M->RebuildLists();
    EXPECT_EQ(V(M->m_FreeList), (std::vector<int32>{4, 6}));
}

// A fresh press may wrap round or leave the area, while a held key stops at the edge. This keeps
// key repeat from carrying the cursor out of the unions.
TEST_F(DaxMenuPartyMemberCtrlTest, UnionCursorMoves)
{
    struct FCase
    {
        const char* What;
        int32 Union, Slot;
        uint8 Key;
        bool bFresh, bModifier;
        int32 Area, ToUnion, ToSlot;
        std::vector<int32> Sounds;
    };
    // Union and ToUnion are list positions, 0 to 2 here, so a fresh left from 0 wraps to 2. Single
    // steps expect sound 116, jumps to the first or last slot 121, and blocked moves none.
    const FCase Cases[] = {
        {"up within the union", 0, 2, UP, false, false, DAXPARTYMEMBER_AREA_UNIONS, 0, 1, {116}},
        {"held up stays at slot 0", 0, 0, UP, false, false, DAXPARTYMEMBER_AREA_UNIONS, 0, 0, {}},
        {"fresh up leaves for the free units", 0, 0, UP, true, false, DAXPARTYMEMBER_AREA_FREE, 0, 0, {116}},
        {"fresh down at slot 4 leaves too", 1, 4, DOWN, true, false, DAXPARTYMEMBER_AREA_FREE, 1, 4, {116}},
        {"held down stays at slot 4", 1, 4, DOWN, false, false, DAXPARTYMEMBER_AREA_UNIONS, 1, 4, {}},
        {"first slot", 0, 3, FIRST_SLOT, true, false, DAXPARTYMEMBER_AREA_UNIONS, 0, 0, {121}},
        {"last slot", 0, 1, LAST_SLOT, true, false, DAXPARTYMEMBER_AREA_UNIONS, 0, 4, {121}},
        {"page up to slot 0", 0, 3, UP, true, true, DAXPARTYMEMBER_AREA_UNIONS, 0, 0, {121}},
        {"page down to slot 4", 0, 0, DOWN, true, true, DAXPARTYMEMBER_AREA_UNIONS, 0, 4, {121}},
        {"left", 2, 1, LEFT, false, false, DAXPARTYMEMBER_AREA_UNIONS, 1, 1, {116}},
        {"held left stays at 0", 0, 1, LEFT, false, false, DAXPARTYMEMBER_AREA_UNIONS, 0, 1, {}},
        {"fresh left wraps", 0, 1, LEFT, true, false, DAXPARTYMEMBER_AREA_UNIONS, 2, 1, {116}},
        {"fresh right wraps", 2, 1, RIGHT, true, false, DAXPARTYMEMBER_AREA_UNIONS, 0, 1, {116}},
    };
    Standard();
    UDaxMenuPartyMemberCtrl* M = Open();
    ASSERT_NE(M, nullptr);
    for (const FCase& C : Cases)
    {
        // Each case sets its own start and empties the sound record, so no case depends on the one
        // before.
        Place(DAXPARTYMEMBER_AREA_UNIONS, C.Union, C.Slot);
        // The kit's key query reads Held, so the modifier has to be in it before the frame that
        // handles the key.
        Held = C.bModifier ? std::set<uint8>{MODIFIER} : std::set<uint8>{};
        if (C.bFresh)
            Press(C.Key);
        else
            Hold(C.Key);
        // Cleared before the next Place, whose frame would otherwise still see the modifier held.
        Held.clear();
        EXPECT_EQ(M->m_CursorArea, C.Area) << C.What;
        // ToUnion is checked only while the cursor is in the unions; the cases that leave are
        // judged by their area and slot.
        if (C.Area == DAXPARTYMEMBER_AREA_UNIONS)
        {
            EXPECT_EQ(M->m_UnionCursor, C.ToUnion) << C.What;
        }
        // The slot is checked in every case: leaving for the free units keeps it, as with slot 4
        // in the fresh down case.
        EXPECT_EQ(M->m_MemberSlot, C.ToSlot) << C.What;
        EXPECT_EQ(Played(), C.Sounds) << C.What;
    }
}

TEST_F(DaxMenuPartyMemberCtrlTest, WithoutFreeUnitsSlotZeroWrapsToSlotFour)
{
    // The only unit leads the only union, so the free list is empty and the fresh up has no other
    // area to go to.
    Lay({{u"A"}}, {{0, 0, {0, -1, -1, -1, -1}}});
    UDaxMenuPartyMemberCtrl* M = Open();
    ASSERT_NE(M, nullptr);
    Press(UP);
    EXPECT_EQ(M->m_CursorArea, DAXPARTYMEMBER_AREA_UNIONS);
    EXPECT_EQ(M->m_MemberSlot, 4);
    Press(DOWN);
    EXPECT_EQ(M->m_MemberSlot, 0);
}

// The list may hold eight unions, but the cursor runs over positions 0 to 6 only: left from 0 goes
// to 6, and right from 6 goes back to 0.
TEST_F(DaxMenuPartyMemberCtrlTest, EightUnionsReachOnlySeven)
{
    std::vector<FUnit> Units(8);
    std::vector<FUnion> Unions;
    for (int16 U = 0; U < 8; ++U)
        Unions.push_back({0, U, {U, -1, -1, -1, -1}});
    Lay(Units, Unions);
    UDaxMenuPartyMemberCtrl* M = Open();
    ASSERT_NE(M, nullptr);
    // Checked first, to show that the limit lies in the cursor and that the eighth union was not
    // dropped from the list.
    ASSERT_EQ(M->m_UnionList.size(), 8u);
    Press(LEFT);
    EXPECT_EQ(M->m_UnionCursor, 6);
    Press(RIGHT);
    EXPECT_EQ(M->m_UnionCursor, 0);
}

// Paging stops at the ends of the list and does not wrap, unless a fresh press starts right at the
// end.
TEST_F(DaxMenuPartyMemberCtrlTest, FreeListMoves)
{
    struct FCase
    {
        const char* What;
        int32 From;
        uint8 Key;
        bool bFresh, bModifier;
        int32 Area, To;
        std::vector<int32> Sounds;
    };
    // There are ten free units, positions 0 to 9, and a page is 4: 1 goes to 5, 7 would reach 11
    // and stops at 9, 2 would reach -2 and stops at 0.
    const FCase Cases[] = {
        {"right", 0, RIGHT, false, false, DAXPARTYMEMBER_AREA_FREE, 1, {116}},
        {"held right stays at the end", 9, RIGHT, false, false, DAXPARTYMEMBER_AREA_FREE, 9, {}},
        {"fresh right wraps", 9, RIGHT, true, false, DAXPARTYMEMBER_AREA_FREE, 0, {116}},
        {"fresh left wraps", 0, LEFT, true, false, DAXPARTYMEMBER_AREA_FREE, 9, {116}},
        {"page right by 4", 1, RIGHT, false, true, DAXPARTYMEMBER_AREA_FREE, 5, {135}},
        {"page right stops at the end", 7, RIGHT, false, true, DAXPARTYMEMBER_AREA_FREE, 9, {135}},
        {"page left stops at 0", 2, LEFT, false, true, DAXPARTYMEMBER_AREA_FREE, 0, {135}},
        {"held page left at 0 stays", 0, LEFT, false, true, DAXPARTYMEMBER_AREA_FREE, 0, {}},
        {"fresh page left at 0 jumps to the end", 0, LEFT, true, true, DAXPARTYMEMBER_AREA_FREE, 9, {135}},
        {"fresh page right at the end jumps to 0", 9, RIGHT, true, true, DAXPARTYMEMBER_AREA_FREE, 0, {135}},
        {"up to the unions", 3, UP, true, false, DAXPARTYMEMBER_AREA_UNIONS, 3, {116}},
        {"down to the unions", 3, DOWN, true, false, DAXPARTYMEMBER_AREA_UNIONS, 3, {116}},
    };
    // The eleventh unit leads the one union. The other ten all have sort order 0, so they are
    // listed by index and position equals unit.
    std::vector<FUnit> Units(11);
    Lay(Units, {{0, 0, {10, -1, -1, -1, -1}}});
    UDaxMenuPartyMemberCtrl* M = Open();
    ASSERT_NE(M, nullptr);
    ASSERT_EQ(M->m_FreeList.size(), 10u);
    for (const FCase& C : Cases)
    {
        // Leaves member slot 2 behind, since Place on the free area does not change it. The up and
        // down cases can then be told apart by the slot they arrive at.
        Place(DAXPARTYMEMBER_AREA_UNIONS, 0, 2);
        Place(DAXPARTYMEMBER_AREA_FREE, C.From);
        Held = C.bModifier ? std::set<uint8>{MODIFIER} : std::set<uint8>{};
        if (C.bFresh)
            Press(C.Key);
        else
            Hold(C.Key);
        Held.clear();
        EXPECT_EQ(M->m_CursorArea, C.Area) << C.What;
        // The free cursor is kept when the cursor goes to the unions, which is why both of those
        // cases expect 3 again.
        EXPECT_EQ(M->m_FreeCursor, C.To) << C.What;
        // Going up enters a union from below, at its last slot, whatever slot was remembered.
        if (C.Key == UP)
        {
            EXPECT_EQ(M->m_MemberSlot, 4) << C.What;
        }
        if (C.Key == DOWN && C.Area == DAXPARTYMEMBER_AREA_UNIONS)
        {
            EXPECT_EQ(M->m_MemberSlot, 2) << "the member slot kept: " << C.What;
        }
        EXPECT_EQ(Played(), C.Sounds) << C.What;
    }
}

TEST_F(DaxMenuPartyMemberCtrlTest, GuidanceFollowsTheUnitUnderTheCursor)
{
    Standard();
    UDaxMenuPartyMemberCtrl* M = Open();
    ASSERT_NE(M, nullptr);
    // List position 1 is the union in row 0, so slot 0 there is unit 0.
    Place(DAXPARTYMEMBER_AREA_UNIONS, 1, 0);
    EXPECT_EQ(Guidance(), "unit_list");
    EXPECT_EQ(M->m_SelectedUnit, 0);
    Place(DAXPARTYMEMBER_AREA_UNIONS, 1, 3);
    EXPECT_EQ(Guidance(), "unit_list_empty");
    EXPECT_EQ(M->m_SelectedUnit, -1);
    Place(DAXPARTYMEMBER_AREA_FREE, 1);
    // The second free unit is 6: it shares order 2 with unit 5 and comes after it by index.
    EXPECT_EQ(M->m_SelectedUnit, 6);
}

TEST_F(DaxMenuPartyMemberCtrlTest, UnitInfoBrowsesEveryListedUnitAndReturnsToTheLastShown)
{
    Standard();
    UDaxMenuPartyMemberCtrl* M = Open();
    ASSERT_NE(M, nullptr);
    Place(DAXPARTYMEMBER_AREA_FREE, 1);
    Press(DECIDE);
    EXPECT_EQ(Played(), std::vector<int32>{117});
    auto* Big = Party->GetUnitInfoBigCtrl();
    ASSERT_NE(Big, nullptr);
    // The listed unions in order without their empty slots, so unit 3, units 0 and 1, guest unit
    // 2, and then the free list 5, 6, 4.
    EXPECT_EQ(V(Big->m_UnitIndices), (std::vector<int32>{3, 0, 1, 2, 5, 6, 4}));
    // Four union members come before the free units, so free index 1 is position 4 + 1 = 5.
    EXPECT_EQ(UDaxMenuPartyUnitInfoBigCtrl::CurrentPosition, 5);
    EXPECT_EQ(M->m_SelectedUnit, 6);
    EXPECT_NE(M->m_ScreenFlags & DAXPARTYMEMBER_WAIT_UNIT_INFO, 0);
    Frame();
    EXPECT_EQ(M->m_Visibility[DAXPARTYMEMBER_PANEL_UNIT_LIST], 0) << "the lists hide under the large screen";
    EXPECT_EQ(M->m_Visibility[DAXPARTYMEMBER_SMALL_INFO_ENTRY], 1);

    // The player browsed to unit 1 (union 0, slot 1) and closed it.
    Party->SetUnitInfoBigShown(0);
    // Stands in for the browsing: the member screen takes the unit to return to from here once its
    // wait ends.
    Party->CurrentUnit = 1;
    Frames(3);
    EXPECT_EQ(M->m_ScreenFlags & DAXPARTYMEMBER_WAIT_UNIT_INFO, 0);
    EXPECT_EQ(M->m_CursorArea, DAXPARTYMEMBER_AREA_UNIONS);
    // Position 1 in the list, which is the union in row 0.
    EXPECT_EQ(M->m_UnionCursor, 1);
    EXPECT_EQ(M->m_MemberSlot, 1);
    EXPECT_EQ(M->m_SelectedUnit, 1);
}

// In mode 1 the decide key asks about a dismissal, so the unit info is reached by its own key.
TEST_F(DaxMenuPartyMemberCtrlTest, UnitInfoOnNothingIsRefused)
{
    Standard();
    UDaxMenuPartyMemberCtrl* M = Open(1);
    ASSERT_NE(M, nullptr);
    // List position 0 is the union in row 2, whose only member is unit 3 in slot 0; slot 4 is
    // empty.
    Place(DAXPARTYMEMBER_AREA_UNIONS, 0, 4);
    Press(INFO);
    EXPECT_EQ(Played(), std::vector<int32>{119});
    EXPECT_EQ(M->m_ScreenFlags & DAXPARTYMEMBER_WAIT_UNIT_INFO, 0);
    Place(DAXPARTYMEMBER_AREA_UNIONS, 0, 0);
    Press(INFO);
    EXPECT_EQ(Played(), std::vector<int32>{120});
}

TEST_F(DaxMenuPartyMemberCtrlTest, SortOffersElevenKeysAndSortsTheLeaders)
{
    Standard();
    UDaxMenuPartyMemberCtrl* M = Open();
    ASSERT_NE(M, nullptr);
    Place(DAXPARTYMEMBER_AREA_UNIONS, 0, 0);
    Press(SORT);
    // An empty key list shows that the sort window was not set up at all.
    EXPECT_TRUE(DaxPartyCallers_SortSetup().Keys.empty()) << "no sort in the union area";

    // Starts on the last unit, so that the cursor at 0 after the sort is a visible change.
    Place(DAXPARTYMEMBER_AREA_FREE, 2);
    Press(SORT);
    EXPECT_EQ(Played(), std::vector<int32>{290});
    const FDaxPartySortSetup Setup = DaxPartyCallers_SortSetup();
    EXPECT_EQ(Setup.Sounds, (std::vector<int32>{149, 150, 148, 148}));
    EXPECT_EQ(Setup.Rows, 11);
    EXPECT_EQ(Setup.Keys, (std::vector<int32>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(M->m_Visibility[DAXPARTYMEMBER_PANEL_KEY_SIGNAL], 0);

    DaxPartyCallers_AnswerSort(0);
    Frames(4);
    EXPECT_EQ(M->m_ScreenFlags & DAXPARTYMEMBER_WAIT_SORT, 0);
    const std::vector<int32> Sounds = Played();
    // Counted, not compared as a whole, because the frames in between may play other sounds too.
    EXPECT_EQ(std::count(Sounds.begin(), Sounds.end(), 134), 1);
    EXPECT_EQ(M->m_FreeCursor, 0);
    // The free list rebuilt on the new sort orders.
    std::vector<int32> Orders;
    // The sort acts through the units' order fields, so the rebuilt list must show them rising.
    // Which unit comes first is left to the test of the single entries.
    for (int32 U : M->m_FreeList)
        Orders.push_back(PartyData_Character(U)->km_menu_sort_id);
    EXPECT_TRUE(std::is_sorted(Orders.begin(), Orders.end()));
}

// The entries run from 0 to 10, so 11 is the first answer past the end and -1 is no choice.
// Neither may change the party, and both must end the wait.
TEST_F(DaxMenuPartyMemberCtrlTest, SortAnswersThatSortNothing)
{
    for (int32 Answer : {-1, 11})
    {
        Standard();
        UDaxMenuPartyMemberCtrl* M = Open();
        ASSERT_NE(M, nullptr);
        Place(DAXPARTYMEMBER_AREA_FREE, 1);
        Press(SORT);
        Played();
        // Taken with the sort window already open, so that only the answer's effect is compared.
        const std::vector<uint8> Before = PartyBytes();
        DaxPartyCallers_AnswerSort(Answer);
        Frames(4);
        EXPECT_EQ(PartyBytes(), Before) << Answer;
        EXPECT_EQ(M->m_ScreenFlags & DAXPARTYMEMBER_WAIT_SORT, 0) << Answer;
        const std::vector<int32> Sounds = Played();
        // An answer of 11 still plays the sound although nothing is sorted; -1 stays silent.
        EXPECT_EQ(std::count(Sounds.begin(), Sounds.end(), 134), Answer < 0 ? 0 : 1) << Answer;
        // Closes the menu so that the next round can lay out the party and open the screen afresh.
        Party->CloseAll();
        Frames(2);
    }
}

TEST_F(DaxMenuPartyMemberCtrlTest, SortNeedsTwoFreeUnits)
{
    // Unit 1 is the only free one, and with nothing to reorder the key is ignored without even a
    // sound.
    Lay({{u"A"}, {u"B"}}, {{0, 0, {0, -1, -1, -1, -1}}});
    UDaxMenuPartyMemberCtrl* M = Open();
    ASSERT_NE(M, nullptr);
    Place(DAXPARTYMEMBER_AREA_FREE, 0);
    Press(SORT);
    EXPECT_EQ(M->m_ScreenFlags & DAXPARTYMEMBER_WAIT_SORT, 0);
    EXPECT_TRUE(Played().empty());
}

TEST_F(DaxMenuPartyMemberCtrlTest, CancelGoesBackToTheTop)
{
    Standard();
    UDaxMenuPartyMemberCtrl* M = Open();
    ASSERT_NE(M, nullptr);
    Press(CANCEL);
    EXPECT_EQ(Played(), std::vector<int32>{119});
    EXPECT_EQ(Party->MemberCtrlId, -1);
    EXPECT_NE(Party->GetTopCtrl(), nullptr);
}

// An entry's position is not its unit key: entry 3 sorts by key 10 and entry 8 by key 3. A mix-up
// between the two would give another order.
TEST_F(DaxMenuPartyMemberCtrlTest, EachSubmenuEntrySortsByItsUnitKey)
{
    struct FCase
    {
        int32 Entry;
        const char* What;
        std::vector<int32> Order;
    };
    // Free units 4, 5, 6: HP 10, 30, 20; strength 2, 9, 5; AP charge 5, 1, 9.
    const FCase Cases[] = {
        {1, "HP", {5, 6, 4}},
        {3, "starting AP (unit key 10)", {6, 4, 5}},
        {8, "strength (unit key 3)", {5, 6, 4}},
    };
    for (const FCase& C : Cases)
    {
        Standard();
        const int32 Hp[] = {10, 30, 20}, Str[] = {2, 9, 5}, Charge[] = {5, 1, 9};
        for (int32 I = 0; I < 3; ++I)
        {
            FUnitParamRow* U = PartyData_Character(4 + I);
            // The cast to the field's own type lets the plain int values go into a field of
            // whatever width the row uses.
            U->km_hp_now = decltype(U->km_hp_now)(Hp[I]);
            U->km_str_now = decltype(U->km_str_now)(Str[I]);
            U->km_ap_charge_now = decltype(U->km_ap_charge_now)(Charge[I]);
            // The starting order 4, 5, 6 matches none of the expected ones, so a sort that did
            // nothing would fail every case.
            U->km_menu_sort_id = s_short(I); // listed 4, 5, 6 before the sort
        }
        UDaxMenuPartyMemberCtrl* M = Open();
        ASSERT_NE(M, nullptr);
        Place(DAXPARTYMEMBER_AREA_FREE, 2);
        Press(SORT);
        DaxPartyCallers_AnswerSort(C.Entry);
        Frames(4);
        // The highest value comes first. For HP, 30, 20, 10 gives units 5, 6, 4; for the AP
        // charge, 9, 5, 1 gives 6, 4, 5.
        EXPECT_EQ(V(M->m_FreeList), C.Order) << C.What;
        EXPECT_EQ(M->m_FreeCursor, 0) << C.What;
        Party->CloseAll();
        Frames(2);
    }
}
