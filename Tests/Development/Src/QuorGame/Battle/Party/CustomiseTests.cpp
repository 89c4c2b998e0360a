// The customise shop: the lists it shows and the creation, improvement and
// breaking of equipment with the party's money and materials.
#include "Development/Src/QuorGame/Battle/Party/Customise.h"
#include "Tests/Development/Src/QuorGame/Battle/Party/AimFixture.h"
#include "Tests/Development/Src/QuorGame/Battle/Party/ItemsFixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using FCreateRow = FQuorPlanDataoutlet_customise_createSt;
using FImproveRow = FQuorPlanDataoutlet_customise_improvingSt;
using FListRow = FQuorPlanDatat_customise_listSt;
using FTargetRow = FQuorPlanDatat_customise_impro_targetSt;
using FMaterialRow = FQuorPlanDataitem_materialSt;

// An item key holds the table id above bit 16 and the row number below it, so ORE is row 0 and
// DUST row 1 of the two-row material table that SetUp makes.
constexpr int32 ORE = (PLANDTID_item_material << 16) | 0;
constexpr int32 DUST = (PLANDTID_item_material << 16) | 1;
// Rows of the party's item list, not item keys: Stack and Held take these, recipes take ORE and
// DUST.
constexpr int32 ORE_ROW = 2; // t_party_item rows
constexpr int32 DUST_ROW = 3;

// Recipes over the items fixture: the party holds 5 ore (obtained) and no
// dust (never obtained), 1000 money; the hero (character 0) wears a sword
// and a second sword.
class Customise : public FItemsTest
{
protected:
    void SetUp() override
    {
        FItemsTest::SetUp();
        Sheets->Rows<FMaterialRow>(PLANDTID_item_material, 2);
        for (int32 R = 0; R < 2; ++R)
            Sheets->Row<FMaterialRow>(PLANDTID_item_material, R).km_item_category = ITEM_CATEGORY_MATERIAL;
        Sheets->Rows<FQuorPlanDataitem_daijiSt>(PLANDTID_item_daiji, 1);
        // Three list rows are the limit that the four recipes of the row test run into. The six
        // target rows leave free ones after the four pieces the target test expects.
        Sheets->Rows<FListRow>(PLANDTID_t_customise_list, 3);
        Sheets->Rows<FTargetRow>(PLANDTID_t_customise_impro_target, 6);
        Stack(ORE_ROW, ORE, 5, 1);
        Stack(DUST_ROW, DUST, 0, 0);
        Common().km_party_money = 1000;
        Wear(0, 0, SWORD, SWORD2);
        // Level 2 and experience 77 differ from 0, so an improvement that lost them would show.
        Record(0).km_eq_lv = 2;
        Record(0).km_eq_exp = 77;
    }
    void Stack(int32 Row, int32 Key, int32 Count, int32 GetFlag)
    {
        PartyStack(PartyItem(Row), Key, Count, GetFlag);
    }
    FCreateRow& Create(int32 Row) { return Sheets->Row<FCreateRow>(PLANDTID_outlet_customise_create, Row); }
    FImproveRow& Improve(int32 Row)
    {
        return Sheets->Row<FImproveRow>(PLANDTID_outlet_customise_improving, Row);
    }
    FListRow& List(int32 Row) { return Sheets->Row<FListRow>(PLANDTID_t_customise_list, Row); }
    FTargetRow& Target(int32 Row) { return Sheets->Row<FTargetRow>(PLANDTID_t_customise_impro_target, Row); }
    // Count recipes making the second sword for 300 from 2 ore (improving the
    // sword into the great sword for 200 from 1 ore).
    void Creations(int32 Count)
    {
        // Tests call this once per case and count on getting plain recipes back: a km_auto_only
        // set by one case must not keep the recipe off the list in the next.
        Sheets->Rows<FCreateRow>(PLANDTID_outlet_customise_create, Count);
        for (int32 R = 0; R < Count; ++R)
            Recipe(Create(R), Key(SWORD2), 300, 2, 0);
    }
    void Improvements(int32 Count)
    {
        Sheets->Rows<FImproveRow>(PLANDTID_outlet_customise_improving, Count);
        for (int32 R = 0; R < Count; ++R)
        {
            Recipe(Improve(R), Key(GREAT), 200, 1, 0);
            // Every recipe starts from the sword; a test that needs another base piece overwrites
            // km_base_eq afterwards.
            Improve(R).km_base_eq = Key(SWORD);
        }
    }
    template <class T> void Recipe(T& R, int32 Piece, int32 Cost, int32 Ore, int32 Dust)
    {
        // Material 1 is ore in every recipe. Material 2 is dust only for a count above 0;
        // otherwise its key is -1, which marks the slot as unused.
        CustomiseRecipe(R, Piece, Cost, ORE, Ore, Dust > 0 ? DUST : -1, Dust);
    }
    int32 Money() { return Common().km_party_money; }
    int32 Held(int32 Row) { return PartyItem(Row).km_num; }
};

TEST_F(Customise, TheCreationListLeavesOutAimOnlyRecipesAndThoseLackingAKeyOrItsItem)
{
    struct FCase
    {
        const char* Name;
        void (*Change)(FCreateRow&);
        bool bListed;
    };
    const FCase Cases[] = {
        {"a plain recipe", [](FCreateRow&) {}, true},
        {"for the aims only", [](FCreateRow& R) { R.km_auto_only = 1; }, false},
        {"a key item the party lacks", [](FCreateRow& R) { R.km_need_daiji = 0; }, false},
        {"a key material never obtained", [](FCreateRow& R) { R.km_key_flag_1 = 1, R.km_mat_item_1 = DUST; },
         false},
        {"a key material obtained and held", [](FCreateRow& R) { R.km_key_flag_1 = 1; }, true},
    };
    for (const FCase& C : Cases)
    {
        Creations(1);
        Create(0).km_create_item_lv = 3;
        C.Change(Create(0));
        EXPECT_EQ(Script_CustomiseCreate_ListUp(), 0);
        // A recipe left out puts nothing in its place, so row 0 stays free, which reads as -1.
        EXPECT_EQ(List(0).km_new_eq, C.bListed ? Key(SWORD2) : -1) << C.Name;
    }
    // The last case is a listed one, so row 0 still holds its recipe here; a hidden case added at
    // the end would break these checks.
    EXPECT_EQ(List(0).km_new_eq_lv, 3);
    EXPECT_EQ(List(0).km_price, 300);
    EXPECT_EQ(List(0).km_base_eq_work, -1);
    EXPECT_EQ(CustomiseCommon_GetNeedMaterial_from_CustomList(0, 1), ORE);
    EXPECT_EQ(CustomiseCommon_GetNeedNum_from_CustomList(0, 1), 2);
    EXPECT_EQ(CustomiseCommon_GetNeedMaterial_from_CustomList(0, 2), -1);

    // Obtained once is enough: the dust held at 0 with its obtained bit.
    Creations(1);
    Create(0).km_mat_item_1 = DUST;
    Create(0).km_key_flag_1 = 1;
    // Only the obtained bit changes, the count stays 0: the key check goes by the bit, not by the
    // stock.
    PartyItem(DUST_ROW).km_get_flag = 1;
    CustomiseCreate_ListUp();
    EXPECT_EQ(List(0).km_new_eq, Key(SWORD2));
    EXPECT_TRUE(Reports().empty());
}

TEST_F(Customise, TheCreationListKeepsToItsRows)
{
    // One recipe more than the three list rows, so the surplus one has to be left out.
    Creations(4);
    CustomiseCreate_ListUp();
    for (int32 R = 0; R < 3; ++R)
        EXPECT_EQ(List(R).km_new_eq, Key(SWORD2)) << R;
    EXPECT_EQ(CustomiseCommon_ListUp_FindVoidSlot(), -1) << "the fourth recipe has no row";
}

TEST_F(Customise, ACreationTakesTheMaterialsAndTheMoneyAndAddsThePiece)
{
    Creations(1);
    Recipe(Create(0), Key(SWORD2), 300, 2, 0);
    Create(0).km_create_item_lv = 1;
    CustomiseCreate_ListUp();
    // The argument is a row of the list just built, not a recipe row, so the list-up has to come
    // first.
    EXPECT_EQ(CustomiseCommon_CheckCanPay(0), 1);
    EXPECT_EQ(Script_CustomiseCreate_Exe(0), 0);
    // 1000 - 300 leaves 700, and 5 - 2 ore leaves 3. The piece lands in store row 0 at the
    // recipe's level 1.
    EXPECT_EQ(Money(), 700);
    EXPECT_EQ(Held(ORE_ROW), 3);
    EXPECT_EQ(StoreWeapon(0).km_globalkey, Key(SWORD2));
    EXPECT_EQ(StoreWeapon(0).km_level, 1);
}

// A refused creation or improvement leaves money, materials and stores as
// they were: it is checked before anything is taken.
TEST_F(Customise, ARefusedCustomiseChangesNothing)
{
    struct FCase
    {
        const char* Name;
        int32 Money, Ore;
        bool bStoreFull, bImprove;
        const char* Report;
    };
    const FCase Cases[] = {
        {"creation: money short", 299, 5, false, false, "money is minus, if you do this customise"},
        {"creation: ore short", 1000, 1, false, false, "money is minus, if you do this customise"},
        {"creation: the weapon store full", 1000, 5, true, false, nullptr},
        {"improvement: money short", 199, 5, false, true, "money is minus, if you do this customise"},
        {"improvement: ore short", 1000, 0, false, true, "money is minus, if you do this customise"},
    };
    for (const FCase& C : Cases)
    {
        Builtins->Clear();
        Creations(1);
        Improvements(1);
        Common().km_party_money = C.Money;
        PartyItem(ORE_ROW).km_num = u_char(C.Ore);
        // The else branch empties the rows an earlier case filled, since the store carries over
        // from case to case.
        if (C.bStoreFull)
            FillWeaponStore();
        else
            for (int32 R = 0; R < StoreRows; ++R)
                StoreWeapon(R).km_globalkey = -1;
        // Row 1 holds a known piece in every case: the sword the improvements work on, or the
        // second sword in the full store. It has to be written after the fill or the clearing.
        StoreWeapon(1).km_globalkey = C.bStoreFull ? Key(SWORD2) : Key(SWORD);
        if (C.bImprove)
            CustomiseImpro_ListUp_Raw(Key(SWORD), EQUIPMENT_KEY_PARTY_WEAPON | 1);
        else
            CustomiseCreate_ListUp();
        const int32 Result = C.bImprove ? Script_CustomiseImpro_Exe(0) : Script_CustomiseCreate_Exe(0);
        EXPECT_EQ(Result, -1) << C.Name;
        EXPECT_EQ(Money(), C.Money) << C.Name;
        EXPECT_EQ(Held(ORE_ROW), C.Ore) << C.Name;
        EXPECT_EQ(StoreWeapon(1).km_globalkey, C.bStoreFull ? Key(SWORD2) : Key(SWORD)) << C.Name;
        EXPECT_EQ(Reports(), C.Report ? FStrings{C.Report} : FStrings{}) << C.Name;
    }
}

TEST_F(Customise, ImprovementTargetsListTheHerosWeaponsThenTheStoreWithTheirCustomTypes)
{
    // The sword has a recipe the party can use, the second sword one that
    // lacks its key item, the great sword one whose key material was never
    // obtained; the shield none.
    Improvements(3);
    Improve(1).km_base_eq = Key(SWORD2);
    Improve(1).km_need_daiji = 0;
    Improve(2).km_base_eq = Key(GREAT);
    Improve(2).km_mat_item_1 = DUST;
    Improve(2).km_key_flag_1 = 1;
    StoreWeapon(1).km_globalkey = Key(GREAT);
    StoreWeapon(1).km_menu_sort_id = 4;
    StoreWeapon(1).km_level = -2;
    StoreWeapon(3).km_globalkey = Key(SHIELD);
    StoreWeapon(3).km_menu_sort_id = 0;
    EXPECT_EQ(Script_CustomiseImpro_ListUp_TargetEq(), 0);
    struct FRow
    {
        int32 Eq, Work, Level, HeroSlot, Type, Order;
    };
    const FRow Expected[] = {
        {Key(SWORD), EQUIPMENT_KEY_UNIT_WEAPON | 0, 2, 1, 1, 0},
        {Key(SWORD2), EQUIPMENT_KEY_UNIT_WEAPON | 1, 0, 2, 3, 1},
        {Key(GREAT), EQUIPMENT_KEY_PARTY_WEAPON | 1, -2, 0, 2, 1 + 4 + 1},
        {Key(SHIELD), EQUIPMENT_KEY_PARTY_WEAPON | 3, 0, 0, 0, 1 + 0 + 1},
        {-1, -1, 0, 0, 0, -1},
    };
    for (int32 R = 0; R < 5; ++R)
    {
        const FRow& E = Expected[R];
        EXPECT_EQ(Target(R).km_eq, E.Eq) << R;
        EXPECT_EQ(Target(R).km_eq_work, E.Work) << R;
        EXPECT_EQ(Target(R).km_eq_lv, E.Level) << R;
        EXPECT_EQ(Target(R).km_hero_slot, E.HeroSlot) << R;
        EXPECT_EQ(Target(R).km_custom_type, E.Type) << R;
        EXPECT_EQ(Target(R).km_list_order, E.Order) << R;
    }
    // The improvement list of the first target: the sword's recipe at its level.
    EXPECT_EQ(Script_CustomiseImpro_ListUp(0), 0);
    EXPECT_EQ(List(0).km_new_eq, Key(GREAT));
    EXPECT_EQ(List(0).km_base_eq_work, EQUIPMENT_KEY_UNIT_WEAPON | 0);
    // Level 2 comes from the hero's record, not from the recipe.
    EXPECT_EQ(List(0).km_new_eq_lv, 2);
    EXPECT_EQ(List(1).km_new_eq, -1);
}

TEST_F(Customise, ImprovingAStoredWeaponKeepsItsLevelAndExperience)
{
    Improvements(1);
    Improve(0).km_create_item = Key(SWORD2);
    StoreWeapon(2).km_globalkey = Key(SWORD);
    StoreWeapon(2).km_level = 3;
    StoreWeapon(2).km_exp = 456;
    StoreWeapon(2).km_menu_sort_id = 0;
    CustomiseImpro_ListUp_Raw(Key(SWORD), EQUIPMENT_KEY_PARTY_WEAPON | 2);
    EXPECT_EQ(CustomiseImpro_Exe(0), 0);
    // The new piece replaces the old one in the same row, and level and experience stay with it;
    // 200 money and 1 ore are taken.
    EXPECT_EQ(StoreWeapon(2).km_globalkey, Key(SWORD2));
    EXPECT_EQ(StoreWeapon(2).km_level, 3);
    EXPECT_EQ(StoreWeapon(2).km_exp, 456);
    EXPECT_EQ(Money(), 800);
    EXPECT_EQ(Held(ORE_ROW), 4);
}

TEST_F(Customise, ImprovingTheHerosWeaponRewritesItsRecord)
{
    Improvements(1);
    Improve(0).km_create_item = Key(SWORD2);
    // Any value but -1 will do here: the improvement must reset it.
    Common().km_can_eq_work = 5;
    CustomiseImpro_ListUp_Raw(Key(SWORD), EQUIPMENT_KEY_UNIT_WEAPON | 0);
    EXPECT_EQ(CustomiseImpro_Exe(0), 0);
    EXPECT_EQ(Record(0).km_eq_globalkey, Key(SWORD2));
    EXPECT_EQ(Record(0).km_eq_lv, 2);
    EXPECT_EQ(Record(0).km_eq_exp, 77);
    EXPECT_EQ(Common().km_can_eq_work, -1);
    // A record the hero does not wear takes no improvement, and costs nothing.
    CustomiseImpro_ListUp_Raw(Key(SWORD2), EQUIPMENT_KEY_UNIT_WEAPON | 2);
    EXPECT_EQ(CustomiseImpro_Exe(0), -1);
    EXPECT_EQ(Money(), 800);
}

TEST_F(Customise, BreakingPaysTheCostAndHandsOutTheMaterials)
{
    Data(SWORD2).km_break_cost = 50;
    Data(SWORD2).km_break_item_1 = ORE;
    Data(SWORD2).km_break_num_1 = 3;
    Data(SWORD2).km_break_item_2 = DUST;
    Data(SWORD2).km_break_num_2 = 1;
    Data(SWORD2).km_break_item_3 = Data(SWORD2).km_break_item_4 = -1;
    StoreWeapon(0).km_globalkey = Key(SWORD2);
    StoreWeapon(0).km_menu_sort_id = 0;
    const int32 Stored = EQUIPMENT_KEY_PARTY_WEAPON | 0;
    struct FCase
    {
        const char* Name;
        int32 Cost, NoBreak, Money, Expected;
    };
    const FCase Cases[] = {
        {"a cost of 0", 0, 0, 1000, -1},
        {"not breakable", 50, 1, 1000, -1},
        {"money short", 50, 0, 49, -1},
        {"broken", 50, 0, 1000, 0},
    };
    for (const FCase& C : Cases)
    {
        Builtins->Clear();
        Data(SWORD2).km_break_cost = C.Cost;
        Data(SWORD2).km_no_break_flag = u_char(C.NoBreak);
        Common().km_party_money = C.Money;
        EXPECT_EQ(Script_CustomiseBreak_Exe(Stored), C.Expected) << C.Name;
        const bool bBroken = C.Expected == 0;
        EXPECT_EQ(StoreWeapon(0).km_globalkey, bBroken ? -1 : Key(SWORD2)) << C.Name;
        EXPECT_EQ(Money(), bBroken ? C.Money - C.Cost : C.Money) << C.Name;
        EXPECT_EQ(Held(ORE_ROW), bBroken ? 8 : 5) << C.Name;
        EXPECT_EQ(Held(DUST_ROW), bBroken ? 1 : 0) << C.Name;
    }
    // ASSERT rather than EXPECT, because the next check indexes the second call. Builtins is
    // cleared per case, so only the last case's calls count.
    ASSERT_EQ(Builtins->CountOf(EBuiltin::_Prog_Achievement_CountAdd), 2) << "money spent, then the break";
    EXPECT_EQ(Builtins->CallsOf(EBuiltin::_Prog_Achievement_CountAdd)[1].Args, (std::vector<int32>{15, 1}));
    EXPECT_EQ(CustomiseBreak_Exe(EQUIPMENT_KEY_PARTY_WEAPON | 1), -1) << "an empty store row";
}

// The piece and the fee go only once every check has passed; a material that
// cannot be added is named and the others (the fourth field too) still come.
TEST_F(Customise, BreakingNamesAFailedMaterialAndStillHandsOutTheRest)
{
    constexpr int32 MISSING = (PLANDTID_item_material << 16) | 40; // no such row
    Data(SWORD2).km_break_cost = 50;
    Data(SWORD2).km_break_item_1 = MISSING;
    Data(SWORD2).km_break_num_1 = 2;
    // The gap in fields 2 and 3 shows that an unused field does not end the hand-out.
    Data(SWORD2).km_break_item_2 = Data(SWORD2).km_break_item_3 = -1;
    Data(SWORD2).km_break_item_4 = ORE;
    Data(SWORD2).km_break_num_4 = 4;
    StoreWeapon(0).km_globalkey = Key(SWORD2);
    Builtins->Clear();
    // The result is -1 although the piece and the fee are gone, so -1 alone does not tell a caller
    // that nothing happened.
    EXPECT_EQ(Script_CustomiseBreak_Exe(EQUIPMENT_KEY_PARTY_WEAPON | 0), -1);
    EXPECT_EQ(StoreWeapon(0).km_globalkey, -1);
    EXPECT_EQ(Money(), 950);
    EXPECT_EQ(Held(ORE_ROW), 9) << "the fourth material";
    const FStrings Said = Reports();
    // Reports keep the format string with its %d unfilled, so that text is what is searched for;
    // other reports may stand beside it.
    EXPECT_NE(std::find(Said.begin(), Said.end(),
                        std::string("CustomiseBreak_Exe: material %d (x%d) of equipment row %d was not added")),
              Said.end());
}

TEST_F(Customise, GettersReportAMaterialNumberOutsideOneToFour)
{
    Creations(1);
    Improvements(1);
    struct FCase
    {
        const char* Name;
        int32 (*Get)(int32, int32);
        int32 Expected;
    };
    // Material numbers run from 1 to 4, so 5 is the first one too high. Item getters answer it
    // with -1, count and flag getters with 0.
    const FCase Cases[] = {
        {"creation material", CustomiseCreate_GetNeedMaterial, -1},
        {"creation count", CustomiseCreate_GetNeedNum, 0},
        {"creation key flag", CustomiseCreate_GetKeyFlag, 0},
        {"improvement material", CustomiseImpro_GetNeedMaterial, -1},
        {"improvement count", CustomiseImpro_GetNeedNum, 0},
        {"break item", CustomiseBreak_GetItem_AfterBreak, -1},
        {"break count", CustomiseBreak_GetNum_AfterBreak, 0},
    };
    for (const FCase& C : Cases)
    {
        Builtins->Clear();
        EXPECT_EQ(C.Get(0, 5), C.Expected) << C.Name;
        EXPECT_EQ(Reports(), FStrings{"Invalid Num! (%d)"}) << C.Name;
    }
    // The kind of key chooses the recipe table, with row 0 in the low bits. The counts differ, 2
    // ore for the creation and 1 for the improvement, so the 1 shows that the improvement table
    // was read.
    EXPECT_EQ(CustomiseCommon_GetNeedMaterial_from_CustomiseWayGlobalkey(EQUIPMENT_KEY_CREATE_RECIPE, 1),
              ORE);
    EXPECT_EQ(CustomiseCommon_GetNeedNum_from_CustomiseWayGlobalkey(EQUIPMENT_KEY_IMPROVE_RECIPE, 1), 1);
    EXPECT_EQ(CustomiseCommon_GetNeedMaterial_from_CustomiseWayGlobalkey(Key(SWORD), 1), -1);
}

TEST_F(Customise, TheListsSortIdIsTheRecipesOrTheImprovedPiecesRank)
{
    Creations(1);
    Create(0).km_sort_id = 12;
    Data(GREAT).km_eq_rank = 4;
    CustomiseCreate_ListUp();
    // 10000 asks for the sort id and 30000 for the price; the unknown number 1 gives -1.
    EXPECT_EQ(Customise_GetParam_from_Globalkey((PLANDTID_t_customise_list << 16) | 0, 10000), 12);
    EXPECT_EQ(Customise_GetParam(0, 30000), 300);
    EXPECT_EQ(Customise_GetParam(0, 1), -1);
    Improvements(1);
    CustomiseImpro_ListUp_Raw(Key(SWORD), EQUIPMENT_KEY_UNIT_WEAPON | 0);
    // Now row 0 holds an improvement, and its sort id is the rank 4 of the great sword it makes.
    EXPECT_EQ(Customise_GetDefaultSortId(0), 4);
    EXPECT_EQ(Customise_GetDefaultSortId(1), -1) << "a free row";
}

} // namespace
