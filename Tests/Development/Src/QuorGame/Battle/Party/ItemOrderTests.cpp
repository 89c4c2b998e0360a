// How many of an item the party holds, and the menu order of the stores.
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Party/PartyItems.h"
#include "Tests/Development/Src/QuorGame/Battle/Party/ItemsFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

namespace
{
// Checks two things about the party stores: the place each row has in its menu list
// (km_menu_sort_id), and how many of an item the store and the characters hold. A test sets up
// store rows through the fixture, calls one function by name or directly, then compares the places
// row by row, so an expected list such as {1, 2, 3, 0} is indexed by store row and its values are
// places. Refused calls are checked through Reports(), whose entries are the message formats with
// their %d and %s unfilled. Several tests go on from the state left by their previous step, so
// their steps can't be reordered.
class ItemOrder : public FItemsTest
{
protected:
    // True when the places of the held weapon-store rows are 0 .. n - 1.
    bool IsPermutation()
    {
        // Sorting the held places and comparing them with 0, 1, 2 ... catches a gap as well as a
        // duplicate. {1, -1, 0, -1} leaves 1 and 0, sorts to 0, 1 and passes; {2, -1, 0, -1} would
        // fail. A store with no held row passes too.
        std::vector<int32> Held;
        for (int32 P : WeaponPlaces())
            if (P != -1)
                Held.push_back(P);
        std::sort(Held.begin(), Held.end());
        std::vector<int32> Expected(Held.size());
        std::iota(Expected.begin(), Expected.end(), 0);
        return Held == Expected;
    }
    // Calls a menu sort by name, as the menus do; false when it is refused.
    bool Sort(const char* Name, std::vector<int32> Values)
    {
        // Result starts at 0 so that the two outcomes can be told apart: a call that went through
        // leaves -1 in it, a refused one leaves the 0 untouched.
        int32 Result = 0;
        const bool bCalled = BattleFunction_Call(Name, Values.data(), int32(Values.size()), Result);
        EXPECT_EQ(Result, bCalled ? -1 : 0) << Name;
        return bCalled;
    }
    // Unlike WeaponPlaces(), this returns the stored number without looking at whether the row is
    // held. A free row shows -1 only because the fixture wrote -1 there and nothing has renumbered
    // it since.
    std::vector<int32> AccessoryPlaces()
    {
        std::vector<int32> Out;
        for (int32 R = 0; R < StoreRows; ++R)
            Out.push_back(StoreAccessory(R).km_menu_sort_id);
        return Out;
    }
    // Returns the raw numbers as well, so a row that a sort should not touch shows whatever it
    // held before.
    std::vector<int32> ItemPlaces()
    {
        std::vector<int32> Out;
        for (int32 R = 0; R < StoreRows; ++R)
            Out.push_back(PartyItem(R).km_menu_sort_id);
        return Out;
    }
};

TEST_F(ItemOrder, PlacesStayAPermutationThroughAddsAndDeletes)
{
    const int32 Pieces[] = {SWORD, SHIELD, GREAT, SWORD2};
    for (int32 P : Pieces)
    {
        // An assertion, since the expected places below count on every piece having gone in.
        ASSERT_EQ(ShopScript_AddItem(Key(P), 1, 0), 0);
        EXPECT_TRUE(IsPermutation());
    }
    EXPECT_EQ(WeaponPlaces(), (std::vector<int32>{0, 1, 2, 3}));
    // The rows are freed from the middle, the end and the start of the list. Row 2 began at place
    // 2 and must finish at place 0 as the only one left, so the places behind a freed row have to
    // close up each time.
    for (int32 Row : {1, 3, 0})
    {
        ASSERT_EQ(ItemDel_PartyEquip_Weapon(Row), 0);
        EXPECT_TRUE(IsPermutation()) << "after freeing row " << Row;
    }
    EXPECT_EQ(WeaponPlaces(), (std::vector<int32>{-1, -1, 0, -1}));
    // The new sword goes into free row 0 but gets place 1, behind row 2 at place 0: the row index
    // and the menu place are independent.
    ASSERT_EQ(ShopScript_AddItem(Key(SWORD), 1, 0), 0);
    EXPECT_EQ(WeaponPlaces(), (std::vector<int32>{1, -1, 0, -1})) << "a new piece goes last";
    // Two weapons are held at this point and no accessory, so a count shared by both stores would
    // not answer 0.
    EXPECT_EQ(ShopScript_GetNewSortID(Key(RING)), 0) << "the accessory store is its own list";
    // A key of the t_unit_param sheet names no item, so there is no list to number it in: the
    // answer is -1 with one report.
    EXPECT_EQ(ShopScript_GetNewSortID((PLANDTID_t_unit_param << 16) | 0), -1);
    EXPECT_EQ(Reports(), FStrings{"Invalid Globalkey!(%d)"});
}

TEST_F(ItemOrder, ListTopMarksMoveTheRowAndKeepTheOthersInOrder)
{
    // Rows 0-3 at places 0-3; each step marks or unmarks one row.
    struct FStep
    {
        // Result is 1 when the step changed the mark and 0 when it changed nothing or was refused.
        // Places is the whole list after the step.
        const char* Name;
        int32 Row, Marking, Result;
        std::vector<int32> Places;
    };
    // Each step starts from the places the one before it left. Marking row 3 takes it from place 3
    // to 0 and pushes the others back by one. Row 2 is then at place 3 and moves to 0 in the same
    // way, giving {2, 3, 0, 1}. When its mark is cleared, row 3 is still marked, so row 3 takes
    // place 0 and row 2 the first place behind it, 1.
    const FStep Steps[] = {
        {"marking the row at place 3", 3, 1, 1, {1, 2, 3, 0}},
        {"marking it again changes nothing", 3, 1, 0, {1, 2, 3, 0}},
        {"marking the row at place 2 puts it first", 2, 1, 1, {2, 3, 0, 1}},
        {"unmarking it moves it behind the marked block", 2, 0, 1, {2, 3, 1, 0}},
        {"clearing a clear mark changes nothing", 2, 0, 0, {2, 3, 1, 0}},
        {"a bad marking value", 1, 2, 0, {2, 3, 1, 0}},
    };
    FillWeaponStore();
    for (const FStep& S : Steps)
    {
        EXPECT_EQ(ItemCtrlMSI_ListTopMarkCtrl_Weapon(S.Row, S.Marking), S.Result) << S.Name;
        std::vector<int32> Places = WeaponPlaces();
        EXPECT_EQ(Places, S.Places) << S.Name;
    }
    // Row 3 has kept its mark through all the moves of row 2, and the refused marking value has
    // altered neither mark.
    EXPECT_EQ(StoreWeapon(3).km_list_top_mark, 1);
    EXPECT_EQ(StoreWeapon(2).km_list_top_mark, 0);
}

TEST_F(ItemOrder, UnmarkingTheOnlyMarkedRowLeavesItFirst)
{
    FillWeaponStore();
    // Row 0 is already at place 0, so no place changes; the 1 reports the changed mark, not a
    // move.
    ASSERT_EQ(ItemCtrlMSI_ListTopMarkCtrl_Weapon(0, 1), 1);
    // With no other marked row the marked block is empty, and the first place behind it is 0,
    // where the row already is.
    EXPECT_EQ(ItemCtrlMSI_ListTopMarkCtrl_Weapon(0, 0), 1);
    EXPECT_EQ(WeaponPlaces(), (std::vector<int32>{0, 1, 2, 3}));
    EXPECT_EQ(StoreWeapon(0).km_list_top_mark, 0);
}

TEST_F(ItemOrder, MarksOfTheOtherStores)
{
    FillAccessoryStore();
    // Row 2 goes from place 2 to 0. Only the rows that were in front of it shift, so row 0 moves
    // to 1 while row 3, behind it, stays at 3.
    EXPECT_EQ(ItemCtrlMSI_ListTopMarkCtrl_Accessory(2, 1), 1);
    EXPECT_EQ(ItemCtrlMSI_ListTopMarkCtrl_Accessory(2, 1), 0) << "already marked";
    EXPECT_EQ(StoreAccessory(2).km_menu_sort_id, 0);
    EXPECT_EQ(StoreAccessory(0).km_menu_sort_id, 1);
    EXPECT_EQ(StoreAccessory(3).km_menu_sort_id, 3);
    // Stack items: each item sheet is its own list; an empty stack is no row.
    PartyItem(0).km_num = 1;
    // The two stacks start in reverse order, so that marking row 0 has to swap them to pass.
    PartyItem(0).km_menu_sort_id = 1;
    PartyItem(1).km_num = 1;
    PartyItem(1).km_menu_sort_id = 0;
    EXPECT_EQ(ItemCtrlMSI_ListTopMarkCtrl_Item(0, 1), 1);
    EXPECT_EQ(PartyItem(0).km_menu_sort_id, 0);
    EXPECT_EQ(PartyItem(1).km_menu_sort_id, 1);
    // The row still has its item key; the count of 0 alone makes it an empty stack, which is
    // refused with a report.
    PartyItem(1).km_num = 0;
    EXPECT_EQ(ItemCtrlMSI_ListTopMarkCtrl_Item(1, 1), 0);
    EXPECT_EQ(Reports(),
              FStrings{"ItemCtrlMSI_ListTopMarkCtrl_Item : invalid index. index = %d, marking = %d"});
    EXPECT_EQ(ItemCtrlMSI_ListTopMarkCtrl_Weapon(0, 1), 0) << "a free row";
}

TEST_F(ItemOrder, CountsOfAnItem)
{
    // One sword in the store, one worn by the lead, one by character 1.
    StoreWeapon(0).km_globalkey = Key(SWORD);
    Wear(0, 0, SWORD, -1);
    Wear(1, 0, SWORD, -1);
    // The four counts differ in what they include. The full count is store 1 + lead 1 + character
    // 1 = 3, the party count is the store alone, and the unit count is the two worn swords.
    EXPECT_EQ(ItemCheck_CountItemFull(Key(SWORD)), 3);
    EXPECT_EQ(ItemCheck_CountEquipNum(Key(SWORD)), 2) << "the store and only the lead";
    EXPECT_EQ(ItemCheck_CountPartyEquipNum(Key(SWORD)), 1);
    EXPECT_EQ(ItemCheck_CountUnitEquipNum(Key(SWORD)), 2);
    // Character 1 still wears the sword but no longer counts, which leaves 1 in the store and 1 on
    // the lead.
    Param(1).km_is_party_member = 0;
    EXPECT_EQ(ItemCheck_CountItemFull(Key(SWORD)), 2) << "a character out of the party";
    // Stack items: the store and what members carry.
    PartyItem(0).km_num = 4;
    // The lead carries two herbs in item slot 3. Only the full count adds them, 4 + 2 = 6; the
    // party count and the script function stay at the 4 of the store.
    Param(0).km_item3 = HERB;
    Param(0).km_num3 = 2;
    EXPECT_EQ(ItemCheck_CountPartyItemNum(HERB), 4);
    EXPECT_EQ(ItemCheck_CountItemFull(HERB), 6);
    EXPECT_EQ(Script_ItemCheck_CountItemNum(HERB), 4);
    // The tool sheet has two rows, so row 9 names no item and gives -1. A valid item that the
    // party lacks gives 0 instead, which is why the key item sheet gets a row before the next
    // check.
    EXPECT_EQ(ItemCheck_CountPartyItemNum((PLANDTID_item_dougu << 16) | 9), -1) << "a bad row";
    Sheets->Rows<FQuorPlanDataitem_daijiSt>(PLANDTID_item_daiji, 1);
    EXPECT_EQ(ItemCheck_CountPartyItemNum(PLANDTID_item_daiji << 16), 0) << "a key item not in the store";
}

TEST_F(ItemOrder, PiecesMeetingAParameterMinimum)
{
    ASSERT_EQ(ShopScript_AddItem(Key(SWORD), 1, 0), 0);
    ASSERT_EQ(ShopScript_AddItem(Key(SWORD), 1, 0), 0);
    // Both swords have the same item key and a base attack of 10; raising one to 500 shows that
    // the minimum is compared with the stored piece, not with its item data.
    StoreWeapon(1).km_phy_atk_base = 500;
    struct FCase
    {
        int32 Param, Minimum, Expected;
    };
    // Parameter -1 sets no requirement, so both swords count. For parameter 0, minimum 10 is met
    // by both (the bound is inclusive), 11 only by the raised one and 501 by neither. Parameter 9
    // is no valid index and compares as -999: minimum -999 passes and -998 fails.
    const FCase Cases[] = {{-1, 0, 2}, {0, 10, 2}, {0, 11, 1}, {0, 501, 0}, {9, -999, 2}, {9, -998, 0}};
    for (const FCase& C : Cases)
        EXPECT_EQ(ItemCheck_CountPartyEquipNum_MeetRequirement(Key(SWORD), C.Param, C.Minimum), C.Expected)
            << C.Param << " >= " << C.Minimum;
    // A herb is not a weapon, so the answer is -1 and not a count of 0.
    EXPECT_EQ(ItemCheck_CountItemFull_MeetRequirementWeapon(HERB, 0, 0), -1);
}
TEST_F(ItemOrder, WeaponSortRenumbersHeldRowsByTheChosenKeyWithMarkedRowsFirst)
{
    // Rows 0-3 hold pieces whose item keys and default order run in the
    // opposite order.
    for (int32 E = 0; E < 6; ++E)
        Data(E).km_default_sort_id = u_short(E);
    struct FPiece
    {
        int32 Piece, Level, Atk, Eva;
    };
    // By row, the default order is 5, 2, 1, 0, the reverse of the starting places 0 to 3, so a
    // sort that did nothing would fail the first case.
    const FPiece Pieces[] = {{SWORD2, 0, 11, 0}, {SHIELD, 1, 0, 8}, {GREAT, 2, 30, 0}, {SWORD, 0, 10, 0}};
    for (int32 R = 0; R < StoreRows; ++R)
    {
        StoreWeapon(R).km_globalkey = Key(Pieces[R].Piece);
        StoreWeapon(R).km_level = s_char(Pieces[R].Level);
        StoreWeapon(R).km_phy_atk_base = s_short(Pieces[R].Atk);
        StoreWeapon(R).km_phy_eva_base = s_short(Pieces[R].Eva);
        StoreWeapon(R).km_menu_sort_id = s_short(R);
    }
    struct FCase
    {
        const char* Name;
        int32 Choice, MarkedRow;
        std::vector<int32> Places;
    };
    // Default order runs upwards, the other choices from the largest value down. By attack the
    // rows have 11, 0, 30 and 10, so row 2 gets place 0, row 0 place 1, row 3 place 2 and row 1
    // place 3: {1, 3, 0, 2}. With row 0 marked it goes first and the rest keep that order behind
    // it: {0, 3, 1, 2}.
    const FCase Cases[] = {
        {"by default order, smallest first", 0, -1, {3, 2, 1, 0}},
        {"by level, ties by default order", 1, -1, {3, 1, 0, 2}},
        {"by attack", 3, -1, {1, 3, 0, 2}},
        {"by evasion, ties by default order", 7, -1, {3, 0, 2, 1}},
        {"a marked row stays first", 3, 0, {0, 3, 1, 2}},
        {"a marked row first by default order", 0, 2, {3, 2, 0, 1}},
    };
    for (const FCase& C : Cases)
    {
        // Marks stay in the store between cases, so all rows are set anew; a MarkedRow of -1
        // matches no row and clears them all.
        for (int32 R = 0; R < StoreRows; ++R)
            StoreWeapon(R).km_list_top_mark = R == C.MarkedRow ? 1 : 0;
        ASSERT_TRUE(Sort("PartyWeapon_SortForMenu", {C.Choice})) << C.Name;
        EXPECT_EQ(WeaponPlaces(), C.Places) << C.Name;
    }
    EXPECT_TRUE(Reports().empty());
    // Choices 9 and 10 read the prices; outside 0-10 nothing changes.
    EXPECT_TRUE(Sort("PartyWeapon_SortForMenu", {10}));
    EXPECT_TRUE(IsPermutation());
    // Taken after the price sort, since that may have changed the places the last case left.
    const std::vector<int32> Before = WeaponPlaces();
    for (int32 Choice : {11, -1})
        EXPECT_TRUE(Sort("PartyWeapon_SortForMenu", {Choice}));
    EXPECT_EQ(WeaponPlaces(), Before);
    EXPECT_EQ(Reports(), (FStrings{"%s : invalid sort kind (%d)", "%s : invalid sort kind (%d)"}));
    // An empty argument list is refused before the sort runs, unlike a bad choice, which is called
    // and then reports.
    EXPECT_FALSE(Sort("PartyWeapon_SortForMenu", {})) << "the console calls it with one value";
}

TEST_F(ItemOrder, AccessoryAndItemSortsKeepToTheirOwnList)
{
    // Accessories: a free row keeps -1; the default order is the pieces'.
    for (int32 Piece : {RING, HIDDEN})
    {
        Data(Piece).km_impress_row = 0;
        Data(Piece).km_default_sort_id = u_short(Piece);
    }
    // Row 3 is marked and goes first, then the ring in row 1 (order 3), then the hidden ring in
    // row 0 (order 4), giving {2, 1, -1, 0}. The hidden ring is numbered like any other although
    // its km_no_menu_flag is set.
    StoreAccessory(0).km_globalkey = Key(HIDDEN);
    StoreAccessory(1).km_globalkey = Key(RING);
    StoreAccessory(3).km_globalkey = Key(RING);
    StoreAccessory(3).km_list_top_mark = 1;
    EXPECT_TRUE(Sort("PartyAccessory_SortForMenu", {0}));
    EXPECT_EQ(AccessoryPlaces(), (std::vector<int32>{2, 1, -1, 0}));
    // These two choices leave one report between them, while the weapon sort accepts everything up
    // to 10.
    EXPECT_TRUE(Sort("PartyAccessory_SortForMenu", {8}));
    EXPECT_TRUE(Sort("PartyAccessory_SortForMenu", {9}));
    EXPECT_EQ(Reports(), FStrings{"%s : invalid sort kind (%d)"});
    // Drops the report above, so that the check for no reports after the stack item cases sees
    // only their own.
    Builtins->Clear();

    // Stack items: only the held rows of the chosen sheet are numbered, from
    // the sheet's base.
    Sheets->Rows<FQuorPlanDataitem_daijiSt>(PLANDTID_item_daiji, 1);
    PartyItem(0).km_num = 5;
    PartyItem(1).km_num = 9;
    PartyItem(2).km_globalkey = (PLANDTID_item_daiji << 16) | 0;
    PartyItem(2).km_num = 1;
    // A number that no sort of the tool sheet would give, so it shows whether the key item's row
    // was left alone.
    PartyItem(2).km_menu_sort_id = 7;
    // Has an item key but a count of 0, so it is not a held row and keeps -1 throughout.
    PartyItem(3).km_globalkey = (PLANDTID_item_dougu << 16) | 1;
    struct FCase
    {
        const char* Name;
        int32 Choice, Sheet;
        std::vector<int32> Places;
    };
    // By count, 9 comes before 5, so row 1 gets place 0. Neither tool has a default order set, so
    // the second case falls back to row order. The third finds no row to number and leaves the
    // second's places standing. The last renumbers only row 2, from 7 to its sheet's base.
    const FCase Cases[] = {
        {"by held count", 1, PLANDTID_item_dougu, {1, 0, 7, -1}},
        {"by default order, ties in row order", 0, PLANDTID_item_dougu, {0, 1, 7, -1}},
        {"no held row of the sheet", 1, PLANDTID_item_mons, {0, 1, 7, -1}},
        {"key items alone, from 16384", 0, PLANDTID_item_daiji, {0, 1, 16384, -1}},
    };
    for (const FCase& C : Cases)
    {
        ASSERT_TRUE(Sort("PartyItem_SortForMenu", {C.Choice, C.Sheet})) << C.Name;
        EXPECT_EQ(ItemPlaces(), C.Places) << C.Name;
    }
    EXPECT_TRUE(Reports().empty());
    // One bad choice with a good sheet, then a good choice with a bad sheet: each is reported with
    // its own message and leaves the places alone.
    EXPECT_TRUE(Sort("PartyItem_SortForMenu", {3, PLANDTID_item_dougu}));
    EXPECT_TRUE(Sort("PartyItem_SortForMenu", {0, PLANDTID_equipment_data}));
    EXPECT_EQ(ItemPlaces(), (std::vector<int32>{0, 1, 16384, -1}));
    EXPECT_EQ(Reports(), (FStrings{"%s : invalid sort kind (%d)", "PartyItem_SortForMenu : invalid item sheet (%d)"}));
}
} // namespace
