// The menu sort orders of the shop, customise, unit and guild lists and the
// script's unit sort built-ins (the party stores' are in ItemOrderTests).
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Party/MenuSort.h"
#include "Tests/Development/Src/QuorGame/Battle/Party/ShopFixture.h"

#include <gtest/gtest.h>


namespace
{
using FCustomiseRow = FQuorPlanDatat_customise_listSt;
using FImproTargetRow = FQuorPlanDatat_customise_impro_targetSt;
using FEmployRow = FQuorPlanDatat_guild_employ_listSt;
using FInts = std::vector<int32>;

// Marker written into the sort fields before a sort runs. The sorts tested here hand out 0 to 5,
// 4096 and up, 0x6000 and up, 0x8000 or -1, so a 99 left afterwards means the row was not written.
constexpr int32 Untouched = 99;
constexpr int32 ListRows = 6;
// Characters set up as members. Row 4 behind them is a control row that the menu sorts must leave
// alone.
constexpr int32 Characters = 4;

class MenuSort : public FShopTest
{
protected:
    void SetUp() override
    {
        // Has to run first, because the lines below write into Sheets and rows that this class
        // does not create.
        FShopTest::SetUp();
        for (int32 E = 0; E < 6; ++E)
            Data(E).km_default_sort_id = u_short(10 * E);
        // Goods 0-4 listed, 5 free, 6 behind the free row.
        const struct
        {
            // The default ids rank rows 0-4 differently from the prices, so an expected order
            // shows which key was used. Row 6 carries a valid key with the lowest default id; it
            // would lead the default order if the scan went past the -1 key in row 5.
            int32 Key, Level, Price, Default;
        } GoodsRows[] = {{Key(SWORD), 0, 300, 20}, {Key(RING), 0, 100, 10},  {Key(GREAT), 2, 500, 30},
                         {HERB, 0, 100, 5},        {Key(SHIELD), 1, 900, 1}, {-1, 0, 0, 0},
                         {Key(SWORD2), 0, 1, 0}};
        for (int32 R = 0; R < 7; ++R)
        {
            Goods(R).km_globalkey = GoodsRows[R].Key;
            Goods(R).km_level = u_char(GoodsRows[R].Level);
            Goods(R).km_price = GoodsRows[R].Price;
            Goods(R).km_default_sort_id = GoodsRows[R].Default;
            // -1 means the row has no trade attached, so it is ranked by its keys alone.
            Goods(R).km_trade_id = -1;
            Goods(R).km_sort_id = Untouched;
        }
        // The shield is a special trade not yet to be had.
        Goods(4).km_trade_id = 0;
        // Row 4 has the lowest default id of the listed rows and the highest price. Coming last in
        // both orders can therefore only be due to the special trade.
        Goods(4).km_stock = 0;
        Trade(0).km_trade_type = u_char(SHOP_TRADE_SPECIAL);

        Sheets->Rows<FCustomiseRow>(PLANDTID_t_customise_list, ListRows);
        Sheets->Rows<FImproTargetRow>(PLANDTID_t_customise_impro_target, ListRows);
        Sheets->Rows<FEmployRow>(PLANDTID_t_guild_employ_list, ListRows);
        for (int32 R = 0; R < ListRows; ++R)
        {
            // The whole row is cleared before the free key and the marker are set, since clearing
            // it later would wipe both.
            Customise(R) = {};
            Customise(R).km_new_eq = -1;
            Customise(R).km_sort_id = Untouched;
            // An equipment key of -1 marks the target row as free, so a test has to set a key
            // before the row takes part in a sort.
            Target(R).km_eq = -1;
            Target(R).km_list_order = Untouched;
            Employ(R).km_unit = -1;
            Employ(R).km_sort_id = Untouched;
        }
        // Characters 0-3: members of unit_battle_pc rows 3, 1, 2, 0; 0 and 2
        // lead.
        Sheets->Row<FUnitCharactersRow>(PLANDTID_unit_characters, 1).km_is_leader = 1;
        // Index is the character, value its unit_battle_pc row. The rows are shuffled so that
        // class order (characters 3, 1, 2, 0) differs from character order.
        const int32 PcRows[Characters] = {3, 1, 2, 0};
        for (int32 P = 0; P < Characters; ++P)
        {
            Param(P).km_is_party_member = 1;
            Param(P).km_btl_pc_id = u_short(PcRows[P]);
            // Even characters point at unit_characters row 1, flagged as leader above, and odd
            // ones at row 0. Both groups thus have two members whose order can be checked.
            Param(P).km_chara_pc_id = u_short(P % 2 == 0 ? 1 : 0);
            Param(P).km_menu_sort_id = s_short(Untouched);
        }
        Param(4).km_menu_sort_id = s_short(Untouched);
    }
    FCustomiseRow& Customise(int32 R) { return Sheets->Row<FCustomiseRow>(PLANDTID_t_customise_list, R); }
    FImproTargetRow& Target(int32 R) { return Sheets->Row<FImproTargetRow>(PLANDTID_t_customise_impro_target, R); }
    FEmployRow& Employ(int32 R) { return Sheets->Row<FEmployRow>(PLANDTID_t_guild_employ_list, R); }

    // The sort fields of rows 0 .. Count - 1 of a list.
    template <class FField> static FInts Fields(int32 Count, FField Field)
    {
        FInts Out;
        // Rows are read in index order, so position N in an expected list is row N and the value
        // there is the place it was given.
        for (int32 R = 0; R < Count; ++R)
            Out.push_back(Field(R));
        return Out;
    }
    FInts GoodsOrder()
    {
        // Reads all seven rows, including the free one and the one behind it, to show that neither
        // was numbered.
        return Fields(7, [this](int32 R) { return Goods(R).km_sort_id; });
    }
    FInts CustomiseOrder()
    {
        return Fields(ListRows, [this](int32 R) { return Customise(R).km_sort_id; });
    }
    FInts TargetOrder()
    {
        return Fields(ListRows, [this](int32 R) { return Target(R).km_list_order; });
    }
    FInts EmployOrder()
    {
        return Fields(ListRows, [this](int32 R) { return Employ(R).km_sort_id; });
    }
    FInts UnitOrder()
    {
        // One more than the members, so that character 4 is compared too. The cast widens the
        // s_short field to the element type of the expected lists.
        return Fields(Characters + 1, [this](int32 P) { return int32(Param(P).km_menu_sort_id); });
    }
    // Calls a sort by name, as the menus and the script do; its result.
    int32 Call(const char* Name, FInts Values)
    {
        // Starts at 0 so that the -1 the tests expect must come from the call. Values is taken by
        // copy, which leaves the case tables unchanged whatever the built-in does with its
        // arguments.
        int32 Result = 0;
        EXPECT_TRUE(BattleFunction_Call(Name, Values.data(), int32(Values.size()), Result)) << Name;
        return Result;
    }
};

// Walks one list through several sorts and compares all seven rows each time. Price and level rank
// the largest first, the default id the smallest first. For price, GREAT (500) gets 0, SWORD (300)
// 1, then HERB and RING tie at 100 and default ids 5 and 10 give them 2 and 3; the special trade
// gets 4.
TEST_F(MenuSort, ShopGoodsOrderByTheirKeysWithDirectionsSpecialTradesLast)
{
    struct FCase
    {
        const char* Name;
        const char* Sort;
        FInts Args;
        FInts Order;
    };
    // The filtered sorts count up from a base of their own: 0x6000 for weapons and shields, 0x8000
    // for accessories, 0 for tools. By level GREAT (2) gets 0x6000 and SWORD (0) 0x6001, while the
    // shield, though level 1, still follows as a special trade.
    const FCase Cases[] = {
        {"default order, smallest first", "ShopGoods_SortForMenu", {0}, {2, 1, 3, 0, 4, Untouched, Untouched}},
        {"price, largest first; equal prices by default order", "ShopGoods_SortForMenu", {1},
         {1, 3, 0, 2, 4, Untouched, Untouched}},
        {"weapons and shields by level from 0x6000", "ShopGoodsWeapon_SortForMenu", {1},
         {0x6001, Untouched, 0x6000, Untouched, 0x6002, Untouched, Untouched}},
        {"weapons by price", "ShopGoodsWeapon_SortForMenu", {9},
         {0x6001, Untouched, 0x6000, Untouched, 0x6002, Untouched, Untouched}},
        {"accessories by default order from 0x8000", "ShopGoodsAccessory_SortForMenu", {0},
         {Untouched, 0x8000, Untouched, Untouched, Untouched, Untouched, Untouched}},
        {"tools by price from 0", "ShopGoodsItem_SortForMenu", {2, PLANDTID_item_dougu},
         {Untouched, Untouched, Untouched, 0, Untouched, Untouched, Untouched}},
    };
    for (const FCase& C : Cases)
    {
        // Rows a filter leaves out are not written, so numbers from the previous case would stay
        // and spoil the comparison without this reset.
        for (int32 R = 0; R < 7; ++R)
            Goods(R).km_sort_id = Untouched;
        // A refused choice returns -1 as well, so the result alone does not show that a sort took
        // place; the order and the reports do.
        EXPECT_EQ(Call(C.Sort, C.Args), -1) << C.Name;
        EXPECT_EQ(GoodsOrder(), C.Order) << C.Name;
    }
    EXPECT_TRUE(Reports().empty());
}

TEST_F(MenuSort, CustomiseListsOrderTheirUsedRows)
{
    // Improvements of ranks 3, 1, 1 at prices 50, 50, 70; a free row between.
    Data(SWORD).km_eq_rank = 3;
    // GREAT and RING share rank 1, which makes the default order fall back on row order between
    // them, while SWORD with rank 3 comes after both.
    Data(GREAT).km_eq_rank = 1;
    Data(RING).km_eq_rank = 1;
    const struct
    {
        int32 Piece, Price;
    } Rows[] = {{SWORD, 50}, {GREAT, 50}, {-1, 0}, {RING, 70}};
    // Row 2 is free, yet row 3 is still numbered: a free row is skipped here, whereas in the goods
    // list it ends the scan.
    for (int32 R = 0; R < 4; ++R)
    {
        // The -1 of the free row is stored as it is, because it is no piece index that Key() could
        // turn into a key.
        Customise(R).km_new_eq = Rows[R].Piece < 0 ? -1 : Key(Rows[R].Piece);
        Customise(R).km_base_eq_work = 0;
        Customise(R).km_price = Rows[R].Price;
    }
    struct FCase
    {
        const char* Name;
        const char* Sort;
        FInts Args;
        FInts Order;
    };
    // By price, RING (70) gets 0. GREAT and SWORD tie at 50, and their ranks 1 and 3 give them 1
    // and 2. The weapon sort meets the same tie and hands out 0x6000 and 0x6001.
    const FCase Cases[] = {
        {"default order: rank, equal ranks in row order", "CustomiseList_SortForMenu", {0},
         {2, 0, Untouched, 1, Untouched, Untouched}},
        {"price, largest first; equal prices by default order", "CustomiseList_SortForMenu", {1},
         {2, 1, Untouched, 0, Untouched, Untouched}},
        {"weapons by price from 0x6000", "CustomiseListWeapon_SortForMenu", {9},
         {0x6001, 0x6000, Untouched, Untouched, Untouched, Untouched}},
        {"accessories from 0x8000", "CustomiseListAccessory_SortForMenu", {7},
         {Untouched, Untouched, Untouched, 0x8000, Untouched, Untouched}},
    };
    for (const FCase& C : Cases)
    {
        for (int32 R = 0; R < ListRows; ++R)
            Customise(R).km_sort_id = Untouched;
        EXPECT_EQ(Call(C.Sort, C.Args), -1) << C.Name;
        EXPECT_EQ(CustomiseOrder(), C.Order) << C.Name;
    }

    // Improvement targets read their store rows; the default is their own.
    for (int32 R = 0; R < 3; ++R)
    {
        StoreWeapon(R).km_globalkey = Key(SWORD);
        // Levels 2, 4, 2: one clear winner and a tie for the default ids to settle.
        StoreWeapon(R).km_level = s_char(R == 1 ? 4 : 2);
        Target(R).km_eq = Key(SWORD);
        Target(R).km_eq_work = WeaponStoreKey(R);
        // Default ids 5, 4, 3 run against the row order, so the default sort must reverse rows
        // 0-2.
        Target(R).km_default_sort_id = 5 - R;
    }
    EXPECT_EQ(Call("CustomiseImproTargetWriteSortIdx", {0}), -1);
    EXPECT_EQ(TargetOrder(), (FInts{2, 1, 0, Untouched, Untouched, Untouched}));
    EXPECT_EQ(Call("CustomiseImproTargetWriteSortIdx", {1}), -1);
    // Row 1 (level 4) gets 0. Rows 0 and 2 share level 2, and default ids 5 and 3 put row 2 ahead
    // with 1 and row 0 behind with 2.
    EXPECT_EQ(TargetOrder(), (FInts{2, 0, 1, Untouched, Untouched, Untouched})) << "by level, ties by default";
    EXPECT_TRUE(Reports().empty());
}

TEST_F(MenuSort, AFilterThatExcludesEveryRowWritesNothing)
{
    // Goods of one weapon only; customise rows of one tool only.
    for (int32 R = 1; R < 5; ++R)
        Goods(R).km_globalkey = HERB;
    Customise(0).km_new_eq = HERB;
    // Makes all four members leaders, so the trooper group asked for below (second argument 1) is
    // empty.
    for (int32 P = 0; P < Characters; ++P)
        Param(P).km_chara_pc_id = 1;
    const std::pair<const char*, FInts> Sorts[] = {{"ShopGoodsAccessory_SortForMenu", {1}},
                                                   {"ShopGoodsItem_SortForMenu", {0, PLANDTID_item_mons}},
                                                   {"CustomiseListWeapon_SortForMenu", {0}},
                                                   {"CustomiseListItem_SortForMenu", {0, PLANDTID_item_daiji}},
                                                   {"PartyUnitSort_SortByKey", {1, 1}}};
    // The markers are not reset between the calls, so a stray write by one of the five sorts still
    // shows in the checks that follow.
    for (const auto& [Sort, Args] : Sorts)
        EXPECT_EQ(Call(Sort, Args), -1) << Sort;
    EXPECT_EQ(GoodsOrder(), FInts(7, Untouched));
    EXPECT_EQ(CustomiseOrder(), FInts(ListRows, Untouched));
    EXPECT_EQ(UnitOrder(), FInts(Characters + 1, Untouched)) << "no trooper among the members";
    EXPECT_TRUE(Reports().empty());
}

TEST_F(MenuSort, UnitsOrderByTheirKeyTiesByTheClassOrderCountedDownFrom0x7FFFFFFF)
{
    // The argument is a character, not a class row: character 0 has unit_battle_pc row 3 and gets
    // the maximum less 3, character 3 has row 0 and gets the maximum. Ranked largest first, the
    // lowest class row leads.
    EXPECT_EQ(MenuSort_ClassOrder(0), 0x7FFFFFFF - 3);
    EXPECT_EQ(MenuSort_ClassOrder(3), 0x7FFFFFFF);
    // 99 yields 0, which ranks below the counted-down values above.
    EXPECT_EQ(MenuSort_ClassOrder(99), 0);
    // HP 40, 70, 40, 70; speed all 9.
    const int32 Hp[Characters] = {40, 70, 40, 70};
    for (int32 P = 0; P < Characters; ++P)
    {
        // Both leaders have HP 40 and both troopers 70, so within a group HP is a tie and the
        // class order must decide.
        Param(P).km_hp_now = s_short(Hp[P]);
        Param(P).km_spd_now = 9;
    }
    struct FCase
    {
        const char* Name;
        int32 Choice, Group;
        FInts Order;
    };
    // The second argument picks the group: 0 numbers leaders from 0, 1 numbers troopers from 4096.
    // Trooper 3 (class row 0) gets 4096 and trooper 1 (class row 1) gets 4097.
    const FCase Cases[] = {
        {"leaders by class order", 0, 0, {1, Untouched, 0, Untouched, Untouched}},
        {"troopers by class order, from 4096", 0, 1, {Untouched, 4097, Untouched, 4096, Untouched}},
        {"troopers by HP, ties by class order", 1, 1, {Untouched, 4097, Untouched, 4096, Untouched}},
        {"leaders by speed: all equal, class order decides", 5, 0, {1, Untouched, 0, Untouched, Untouched}},
    };
    for (const FCase& C : Cases)
    {
        // Runs to Characters inclusive so that the control row 4 is reset as well.
        for (int32 P = 0; P <= Characters; ++P)
            Param(P).km_menu_sort_id = s_short(Untouched);
        EXPECT_EQ(Call("PartyUnitSort_SortByKey", {C.Choice, C.Group}), -1) << C.Name;
        EXPECT_EQ(UnitOrder(), C.Order) << C.Name;
    }

    // The guild's offer sorts by its units; a free row keeps its number.
    Employ(0).km_unit = 0;
    Employ(2).km_unit = 1;
    Employ(3).km_unit = 3;
    // Unlike the party sort, leaders and troopers share one numbering here. Characters 3, 1, 0
    // have class rows 0, 1, 3, so their list rows 3, 2, 0 get 0, 1, 2.
    EXPECT_EQ(Call("GuildEmployList_SortForMenu", {0}), -1);
    EXPECT_EQ(EmployOrder(), (FInts{2, Untouched, 1, 0, Untouched, Untouched}));
    EXPECT_EQ(Call("GuildEmployList_SortForMenu", {1}), -1);
    EXPECT_EQ(EmployOrder(), (FInts{2, Untouched, 1, 0, Untouched, Untouched})) << "HP 40, 70, 70";
    EXPECT_TRUE(Reports().empty());
}

// The script's sort numbers leaders and troopers together from 0 and writes -1 for a character
// outside the party, where the menu sort leaves the field as it was.
TEST_F(MenuSort, TheScriptsUnitSortNumbersTheMembersByKind)
{
    // Character 4 is no member; character 1 has the higher HP and weapon.
    Param(4).km_is_party_member = 0;
    // For kind 1 the 90 HP lift character 1 to place 0. The other three tie at 10 and follow in
    // class order: 3, 2, 0.
    Param(1).km_hp_now = 90;
    Param(0).km_hp_now = 10;
    Param(2).km_hp_now = 10;
    Param(3).km_hp_now = 10;
    Wear(1, 1, GREAT, -1);
    Param(1).km_btl_pc_id = 1;
    Record(2).km_phy_atk_base = 30;
    struct FCase
    {
        int32 Kind;
        FInts Order;
    };
    // By class order alone: characters 3, 1, 2, 0 (unit_battle_pc rows 0-3).
    const FCase Cases[] = {
        {0, {3, 1, 2, 0, -1}},
        {1, {3, 0, 2, 1, -1}},
        {6, {3, 0, 2, 1, -1}},
        {9, {3, 1, 2, 0, -1}},
    };
    // No reset is needed between kinds, since each run writes all five rows, the non-member
    // included.
    for (const FCase& C : Cases)
    {
        EXPECT_EQ(Call("_Prog_UnitParamWriteSortIdx", {C.Kind}), -1) << C.Kind;
        EXPECT_EQ(UnitOrder(), C.Order) << "kind " << C.Kind;
    }
    EXPECT_TRUE(Reports().empty());
    EXPECT_EQ(Call("_Prog_UnitParamWriteSortIdx", {10}), -1);
    EXPECT_EQ(UnitOrder(), (FInts{3, 1, 2, 0, -1})) << "an unknown kind changes nothing";
    // Reports holds the format text with its placeholders unfilled, so neither the sort's name nor
    // the bad kind appears in the comparison.
    EXPECT_EQ(Reports(), FStrings{"%s : invalid sort kind (%d)"});

    // The store forms of the script do nothing.
    StoreWeapon(0).km_globalkey = Key(SWORD);
    // A recognisable place that a working sort over this single piece would be expected to
    // replace; it must still be 5 after the three calls.
    StoreWeapon(0).km_menu_sort_id = 5;
    for (const char* Name :
         {"_Prog_PartyEquipmentWriteSortIdx", "_Prog_PartyAccessoryWriteSortIdx", "_Prog_PartyItemWriteSortIdx"})
        EXPECT_EQ(Call(Name, {0}), -1) << Name;
    EXPECT_EQ(StoreWeapon(0).km_menu_sort_id, 5);
}

TEST_F(MenuSort, ChoicesOutsideTheTablesAreReportedAndChangeNothing)
{
    // Each of these lists gets one used row, as do the goods and units from SetUp, so a sort that
    // wrongly accepted its choice would have something to write.
    Customise(0).km_new_eq = Key(SWORD);
    Target(0).km_eq = Key(SWORD);
    Employ(0).km_unit = 0;
    struct FCase
    {
        const char* Sort;
        FInts Args;
        const char* Report;
    };
    // Several choices lie just past the last accepted one: the weapon sort takes 9 but not 10, the
    // item sort 2 but not 3. The item sorts also check their second argument, which must name an
    // item sheet even when the sort kind is valid.
    const FCase Cases[] = {
        {"ShopGoods_SortForMenu", {2}, "%s : invalid sort kind (%d)"},
        {"ShopGoodsWeapon_SortForMenu", {10}, "%s : invalid sort kind (%d)"},
        {"ShopGoodsAccessory_SortForMenu", {-1}, "%s : invalid sort kind (%d)"},
        {"ShopGoodsItem_SortForMenu", {3, PLANDTID_item_dougu}, "%s : invalid sort kind (%d)"},
        {"ShopGoodsItem_SortForMenu", {0, PLANDTID_equipment_data},
         "%s : invalid item sheet (%d)"},
        {"CustomiseList_SortForMenu", {2}, "%s : invalid sort kind (%d)"},
        {"CustomiseListItem_SortForMenu", {0, 0}, "%s : invalid item sheet (%d)"},
        {"CustomiseImproTargetWriteSortIdx", {11}, "%s : invalid sort kind (%d)"},
        {"PartyUnitSort_SortByKey", {11, 0}, "%s : invalid sort kind (%d)"},
        {"GuildEmployList_SortForMenu", {4}, "%s : invalid sort kind (%d)"},
    };
    for (const FCase& C : Cases)
    {
        // Drops the report of the previous case, because the comparison expects exactly one.
        Builtins->Clear();
        EXPECT_EQ(Call(C.Sort, C.Args), -1) << C.Sort;
        EXPECT_EQ(Reports(), FStrings{C.Report}) << C.Sort;
    }
    // One check after the loop covers all cases, as nothing restores the markers in between.
    EXPECT_EQ(GoodsOrder(), FInts(7, Untouched));
    EXPECT_EQ(CustomiseOrder(), FInts(ListRows, Untouched));
    EXPECT_EQ(TargetOrder(), FInts(ListRows, Untouched));
    EXPECT_EQ(EmployOrder(), FInts(ListRows, Untouched));
    EXPECT_EQ(UnitOrder(), FInts(Characters + 1, Untouched));
}
} // namespace
