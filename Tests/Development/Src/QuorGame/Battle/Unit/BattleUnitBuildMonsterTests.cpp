// Building a monster unit: class and equipment impressions, breed codes,
// weight, the equipment slots, the formation fold-in, the battle layer, the
// entry level roll and the following level.
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitBuildMonster.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitImpress.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/EquipmentRows.h"
#include "Tests/Development/Src/QuorGame/Battle/Unit/BattleUnitBuildFixture.h"

#include <cstring>
#include <memory>

namespace
{
// The index is the union times five plus the slot: 9 * 5 + 2 = 47.
constexpr int32 U = 47; // union 9, slot 2
// The monster, character and class rows get different numbers, so a lookup that uses one index in
// place of another reads the wrong row and fails the checks.
constexpr int32 MON = 1;
constexpr int32 CHARA = 2;
constexpr int32 CLASS = 3;
constexpr int32 JIN = 1;
constexpr int32 SLOT = 2;
// Rows of the equipment_data sheet; the size constants below are a separate index.
constexpr int32 AXE = 2;    // main weapon
constexpr int32 DAGGER = 4; // sub weapon
constexpr int32 BUCKLER = 5;
constexpr int32 RING = 6;
constexpr int32 BURN = 1; // battle_specials_attribute row
// Their equipment_category_size rows.
constexpr int32 AXE_SIZE = 0;
constexpr int32 DAGGER_SIZE = 1;
constexpr int32 BUCKLER_SIZE = 2;
constexpr int32 RING_SIZE = 3;

// Tests the monster build both as a whole, through BattleUnit_MakeParam_Mons, and step by step.
// SetUp prepares one monster with two weapons, a ring and a rear position whose values reach the
// caps and roundings; each test then changes the few rows it needs and reads the unit row back.
class BattleUnitBuildMonster : public FBattleUnitBuildTest
{
protected:
    // The battle rank's work, where the calculation counts the entered
    // monsters and their levels.
    FQuorPlanDatat_battle_rank_calcSt& RankWork()
    {
        return Sheets->Row<FQuorPlanDatat_battle_rank_calcSt>(PLANDTID_t_battle_rank_calc, 0);
    }
    void SetUp() override
    {
        FBattleUnitBuildTest::SetUp();
        // Comes after the base SetUp, which creates the sheets, and before the monster row is
        // filled.
        Sheets->EnterUnit(U, -1, MON);
        FUnitMonsterRow& M = Monster(MON);
        M.km_chara_id = CHARA;
        M.km_class_id = CLASS;
        M.km_eq_main = AXE;
        M.km_eq_main_lv = 3;
        M.km_eq_sub = DAGGER;
        M.km_eq_sub_lv = 1;
        M.km_eq_acce1 = RING;
        // An empty accessory slot, expected to give -1 as impression 3.
        M.km_eq_acce2 = -1;
        M.km_eq_style = 2;
        M.km_tension = 77;
        M.km_tension_style = 4;
        // Raw character codes. The build stores them converted: breed 20 becomes 20 - 16 = 4 and
        // category 5 becomes 5 - 3 = 2.
        Character(CHARA).km_breed = 20;
        Character(CHARA).km_breed_category = 5;
        Class(CLASS).km_class_bonus[0] = 11;
        Class(CLASS).km_class_bonus[1] = 12;
        // Repeats bonus 0 on purpose, to show that a duplicate is stored as -1.
        Class(CLASS).km_class_bonus[2] = 11;
        Class(CLASS).km_class_bonus[3] = -1;
        // The axe is of weapon category 2, the dagger of category 0.
        Pieces = std::make_unique<FEquipmentRows>(*Sheets);
        Pieces->CategorySize(AXE_SIZE, FEquipmentRows::Weapon, 2, 2);
        Pieces->CategorySize(DAGGER_SIZE, FEquipmentRows::Weapon, 0, 2);
        Pieces->CategorySize(BUCKLER_SIZE, FEquipmentRows::Shield);
        Pieces->CategorySize(RING_SIZE, FEquipmentRows::Accessory);
        Equipment(AXE) = Item(201, 30);
        Equipment(AXE).km_cro_on_rate = 40;
        // Above 100 on purpose: the unit is expected to hold 100.
        Equipment(AXE).km_cro_sc_rate = 130;
        Equipment(AXE).km_crd_on_rate = 25;
        Equipment(AXE).km_crd_sc_rate = 15;
        Equipment(AXE).km_attribute_row = BURN;
        Equipment(DAGGER) = Item(202, 5);
        // Shares the axe's attribute row, so the unit gets the full attribute attack from the main
        // weapon and half of it again from the sub weapon.
        Equipment(DAGGER).km_attribute_row = BURN;
        Equipment(BUCKLER) = Item(203, 10);
        // Not worn by default; tests that need the shield put it in a slot themselves.
        Equipment(BUCKLER).km_crd_on_rate = 35;
        Equipment(BUCKLER).km_crd_sc_rate = 150;
        Equipment(RING) = Item(204, 1);
        Attribute(BURN).km_attr_atk[0] = 60;
        // Odd on purpose, so that halving it for the dagger shows the truncation: 31 / 2 = 15.
        Attribute(BURN).km_attr_atk[3] = 31;
        // Larger than 9999, to show that a monster's HP passes that limit.
        M.km_hp_base = 12000;
        M.km_ap_base = 100;
        M.km_ap_charge_base = 250;
        M.km_str_base = 30;
        M.km_mgc_base = 40;
        M.km_spd_base = 200;
        // Starts near the byte limit, so that growth up to level 7 pushes it past 255.
        M.km_unq_base = 200;
        // The growth types come in groups of three per parameter; index 15 opens the sixth group.
        // The other entries keep type 0.
        M.km_growth_type[5 * 3] = 1; // UNQ grows 10 % a level up to level 100
        const u_char AttrDef[] = {10, 11, 12, 13};
        const u_char TypeDef[] = {20, 21, 22, 23, 24};
        // Every entry has its own value, so a swapped attribute or type would show up in the
        // checks.
        std::memcpy(M.km_attr_def, AttrDef, sizeof(AttrDef));
        std::memcpy(M.km_type_def, TypeDef, sizeof(TypeDef));
        // Slot 0 front, 1 front, 2 rear, 3 neither, 4 off the board. The rear
        // bonus adds 50 % HP and 20 % zan defence, in the formation layer only.
        SetJinFrontRear(*Sheets, JIN, 5, {0, 0, 1, 2, -1});
        Jin(JIN).km_front_bonus = 301;
        // Stores the row number in RearBonus as well, which the two writes below and the expected
        // values need.
        Jin(JIN).km_rear_bonus = s_short(RearBonus = Impressions->LooseRow());
        // Parameter 0 is HP and parameter 100 is zan defence: 12000 becomes 18000 and 10 becomes
        // 12.
        Impressions->Write(RearBonus, 0, 50);
        Impressions->Write(RearBonus, 100, 20);
        // In slot 2: physical attack and speed at 150 %, the other equipment
        // values at 50 %; no correction elsewhere.
        SetJinPositionHosei(
            *Sheets, JIN,
            [](int32 Slot, int32 Kind) {
                // The order of the conditions matters: kind 100 (physical attack) is caught before
                // the test for kinds above 100, which would give it 50. Kind 4 is speed, where 200
                // * 150 % = 300 exceeds a byte.
                return Slot != SLOT ? 100 : Kind == 100 || Kind == 4 ? 150 : Kind > 100 ? 50 : 100;
            });
        SetStyleAtkRate(2, 110);

        // The axe adds 30 % at level 3 (level row 0); the buckler's row 1
        // halves its evasions at level -2; every other level adds nothing.
        Pieces->Level(0, 3, 30);
        // Takes the buckler's evasions from 44 and 66 to 22 and 33.
        Pieces->Level(1, -2, -50);
        // At 130 % the first five values become 13, 26, 39, 52 and 130.
        Pieces->Piece(AXE, AXE_SIZE, {10, 20, 30, 40, 100, 0});
        // Its magic evasion of 33 must not reach the unit: the axe has 0 there and 0 is expected.
        Pieces->Piece(DAGGER, DAGGER_SIZE, {10, 20, 30, 40, 22, 33});
        Pieces->Piece(BUCKLER, BUCKLER_SIZE, {0, 0, 0, 0, 44, 66}, 1);
        Pieces->Piece(RING, RING_SIZE);
    }
    std::unique_ptr<FEquipmentRows> Pieces;
    // Known only after SetUp has asked Impressions for a row.
    int32 RearBonus = -1;
    // Builds a zeroed row with no attribute. The -1 is needed because 0 is a valid attribute row.
    // The weight is narrowed to a byte, so it must stay within 0 to 255.
    static FEquipmentRow Item(int32 Impress, int32 Weight)
    {
        FEquipmentRow E{};
        E.km_impress_row = s_short(Impress);
        E.km_ct = u_char(Weight); // the item's weight
        E.km_attribute_row = -1;
        return E;
    }
};

TEST_F(BattleUnitBuildMonster, MonsterRowLevelAndFormationFillTheUnit)
{
    // The return value is -1 here and also for a rejected call, so it does not tell success from
    // failure; the empty report and warning lists do.
    EXPECT_EQ(BattleUnit_MakeParam_Mons(U, MON, 7, JIN, SLOT, 40), -1);
    const FUnitBattleRow& B = Unit(U);
    EXPECT_TRUE(Reports().empty());
    EXPECT_TRUE(Warnings.empty());
    EXPECT_EQ(B.km_unit_class, CLASS);
    EXPECT_EQ(B.km_unit_breed, 4);
    EXPECT_EQ(B.km_breed_category, 2);
    // Equipment 0-3, class bonuses 4-7 (a repeat as -1), the rear bonus in 8.
    const int32 Impress[] = {201, 202, 204, -1, 11, 12, -1, -1, RearBonus, -1, -1};
    for (int32 S = 0; S < 11; ++S)
        EXPECT_EQ(BattleUnit_GetBtlImpress(U, S), Impress[S]) << "slot " << S;
    // Axe 30, dagger 5 and ring 1.
    EXPECT_EQ(B.km_weight, 36);
    // Base parameters at level 7: a monster's HP is not capped at 9999, UNQ
    // grown past a byte is; AP charge is the row's plus a tenth of the AP.
    EXPECT_EQ(B.km_hp_max_base, 12000);
    EXPECT_EQ(B.km_idn_base, 255);
    EXPECT_EQ(B.km_spd_base, 200);
    EXPECT_EQ(B.km_ap_charge_base, 250 + 10);
    EXPECT_EQ(B.km_attr_def_zan_base, 10);
    EXPECT_EQ(B.km_attr_def_kan_base, 13);
    EXPECT_EQ(B.km_type_def_poison_base, 24);
    // Main axe at level 3 (130 %) plus half (attack) or an eighth (defence)
    // of the dagger, then the formation correction of slot 2. The axe's
    // physical evasion of 130 % of 100 is held to 100.
    EXPECT_EQ(B.km_ap_butsu_base, (13 + 10 / 2) * 150 / 100);
    EXPECT_EQ(B.km_ap_mgc_base, (26 + 20 / 2) * 50 / 100);
    EXPECT_EQ(B.km_dp_buts_base, (39 + 30 / 8) * 50 / 100);
    // Both divisions truncate: 40 / 8 = 5, then 57 * 50 / 100 = 28. Correcting axe and dagger
    // separately would give 26 + 2, but for the physical defence above 19 + 1 instead of 21, so
    // the sum has to come first.
    EXPECT_EQ(B.km_dp_mgc_base, (52 + 40 / 8) * 50 / 100);
    EXPECT_EQ(B.km_eva_w_butsu_base, 100);
    EXPECT_EQ(B.km_eva_w_mgc_base, 0);
    EXPECT_EQ(B.km_ct1_start_base, 40);
    EXPECT_EQ(B.km_ct1_auto_base, 100);
    EXPECT_EQ(B.km_ct2_start_base, 25);
    EXPECT_EQ(B.km_ct2_auto_base, 15);
    EXPECT_EQ(B.km_attr_atk_zan_base, 60 + 30);
    EXPECT_EQ(B.km_attr_atk_kan_base, 31 + 15);
    EXPECT_EQ(B.km_weapon_category, 2);
    // Formation layer with the rear bonus; speed at 150 % is capped at a
    // byte. The battle layer: HP at 40 % of the formation maximum, AP now
    // the AP charge within the AP maximum.
    EXPECT_EQ(B.km_hp_max_jin, 18000);
    EXPECT_EQ(B.km_spd_jin, 255);
    EXPECT_EQ(B.km_str_jin, 30);
    EXPECT_EQ(B.km_ap_charge_jin, 260);
    EXPECT_EQ(B.km_attr_def_zan_jin, 12);
    EXPECT_EQ(B.km_hp_max, 18000);
    // Gives 7200. The percentage applies to the maximum with the rear bonus, not to the base of
    // 12000.
    EXPECT_EQ(B.km_hp_now, 18000 * 40 / 100);
    EXPECT_EQ(B.km_ap_max, 100);
    // The charge of 260 is held to the maximum of 100.
    EXPECT_EQ(B.km_ap_now, 100);
    EXPECT_EQ(B.km_ap_charge, 260);
    EXPECT_EQ(B.km_attr_def_zan, 12);
    EXPECT_EQ(B.km_type_def_acid, 23);
    // The slot correction is already in the base value and must not be applied a second time.
    EXPECT_EQ(B.km_ap_butsu, B.km_ap_butsu_base);
    EXPECT_EQ(B.km_ct1_auto, 100);
    EXPECT_EQ(B.km_attr_atk_zan, 90);
    EXPECT_EQ(B.km_base_cost, 255 - 36);
    EXPECT_EQ(B.km_btl_lv, 7);
    EXPECT_EQ(B.km_eq_style, 2);
    EXPECT_EQ(B.km_eq_style_btl_ap, 110);
    EXPECT_EQ(B.km_tension_base, 77);
    EXPECT_EQ(B.km_tension, 77);
    EXPECT_EQ(B.km_tension_style, 4);
    EXPECT_EQ(RankWork().km_entered_monster_count, 1);
    EXPECT_EQ(RankWork().km_entered_monster_level_total, 7) << "the unit's level";
}

// Calls the single step that picks the bonus. Slots 3 and 4 come after a slot that wrote a bonus,
// so they also show that -1 overwrites an earlier impression.
TEST_F(BattleUnitBuildMonster, FormationImpressionIsTheFrontOrRearBonus)
{
    struct FCase
    {
        int32 Slot, Expected;
    };
    for (const FCase& C : {FCase{0, 301}, FCase{2, RearBonus}, FCase{3, -1}, FCase{4, -1}})
    {
        BattleUnitBuild_SetJinImpress(U, JIN, C.Slot);
        EXPECT_EQ(BattleUnit_GetBtlImpress(U, 8), C.Expected) << "slot " << C.Slot;
    }
}

TEST_F(BattleUnitBuildMonster, HeavyEquipmentWeighsAtMostAByte)
{
    // The four pieces weigh 400 together, while each still fits its own byte. The total is held to
    // 255 and the cost, 255 minus the weight, ends at 0.
    for (int32 Row : {AXE, DAGGER, RING, BUCKLER})
        Equipment(Row).km_ct = 100;
    // The second accessory slot is empty by default, so the buckler has to be put on here.
    Monster(MON).km_eq_acce2 = BUCKLER;
    BattleUnit_MakeParam_Mons(U, MON, 7, JIN, SLOT, 100);
    EXPECT_EQ(Unit(U).km_weight, 255);
    EXPECT_EQ(Unit(U).km_base_cost, 0);
}

TEST_F(BattleUnitBuildMonster, BadMainSlotIsWarnedOfAndLeavesTheEarlierValues)
{
    struct FCase
    {
        const char* Name;
        int32 Label, Level;
        const char* Warning;
        int32 Value;
    };
    // Each case breaks only the label or only the level, so exactly one warning is expected.
    const FCase Cases[] = {
        {"level 10", AXE, 10, "Invalid Equipment Lv (%d) in Main Slot! :: Slabel_sBTL_MONS = %d", 10},
        {"level -10", AXE, -10, "Invalid Equipment Lv (%d) in Main Slot! :: Slabel_sBTL_MONS = %d", -10},
        {"label -1", -1, 0, "Invalid Equipment Label (%d) in Main Slot! :: Slabel_sBTL_MONS = %d", -1},
        {"label past the sheet", 8, 0, "Invalid Equipment Label (%d) in Main Slot! :: Slabel_sBTL_MONS = %d",
         8},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        Warnings.clear();
        WarningValues.clear();
        // Clears what the previous case left, so the zeros checked below belong to this case.
        std::memset(&Unit(U), 0, sizeof(FUnitBattleRow));
        // A marker: had the step gone on, the axe's 40 would have replaced it.
        Unit(U).km_ct1_start_base = 7;
        Monster(MON).km_eq_main = s_short(C.Label);
        Monster(MON).km_eq_main_lv = s_char(C.Level);
        BattleUnit_MakeParam_MonsBase_EqParam_MainSlot(U, MON);
        // Stops the test on a mismatch, so that WarningValues[0] below is not read from an empty
        // vector.
        ASSERT_EQ(Warnings, std::vector<std::string>{C.Warning});
        EXPECT_EQ(WarningValues[0].Value, C.Value);
        EXPECT_EQ(WarningValues[0].Source, MON);
        EXPECT_EQ(Unit(U).km_ct1_start_base, 7);
        EXPECT_EQ(Unit(U).km_ap_butsu_base, 0);
        EXPECT_EQ(Unit(U).km_attr_atk_zan_base, 0);
    }
}

// Runs the sub slot step alone on preset values. Attack 50 + 10 / 2 = 55, defence 250 + 20 / 8 =
// 252, and zan 240 + 30 = 270 is capped at 255. Kan starts at 0, so just the dagger's 15 remains.
TEST_F(BattleUnitBuildMonster, SubWeaponAddsHalfTheAttackAndAnEighthOfTheDefence)
{
    Equipment(DAGGER).km_phy_def = 20;
    Unit(U).km_ap_butsu_base = 50;
    Unit(U).km_dp_buts_base = 250;
    Unit(U).km_attr_atk_zan_base = 240;
    BattleUnit_MakeParam_MonsBase_EqParam_SubSlot(U, MON);
    EXPECT_EQ(Unit(U).km_ap_butsu_base, 55);
    EXPECT_EQ(Unit(U).km_dp_buts_base, 252);
    EXPECT_EQ(Unit(U).km_attr_atk_zan_base, 255);
    EXPECT_EQ(Unit(U).km_attr_atk_kan_base, 15);
}

// The step looks at the raw character breed, not the converted one: 0 to 3 pick a shield set and
// others give size 0. Breed 4 follows breed 3, so the 0 must replace the 3 stored before.
TEST_F(BattleUnitBuildMonster, ShieldTypeDependsOnABreedOfZeroToThree)
{
    Monster(MON).km_eq_sub = BUCKLER;
    Monster(MON).km_eq_sub_lv = -2;
    // Shield sets: 10 (type 1) for breed 0, 30 (type 3) for breed 3.
    Pieces->CategorySizeRow(BUCKLER_SIZE).km_eq_set_breed0 = 10;
    Pieces->CategorySizeRow(BUCKLER_SIZE).km_eq_set_breed3 = 30;
    struct FCase
    {
        int32 Breed, Expected;
    };
    for (const FCase& C : {FCase{0, 1}, FCase{3, 3}, FCase{4, 0}, FCase{20, 0}})
    {
        Character(CHARA).km_breed = s_short(C.Breed);
        BattleUnit_MakeParam_MonsBase_EqParam_SubSlot(U, MON);
        EXPECT_EQ(Unit(U).km_shield_size, C.Expected) << C.Breed;
        // Stays at 22 through the four runs, because shield values are assigned and not added as
        // the weapon's are.
        EXPECT_EQ(Unit(U).km_eva_s_butsu_base, 22);
        EXPECT_EQ(Unit(U).km_eva_s_mgc_base, 33);
        EXPECT_EQ(Unit(U).km_ct2_shield_start_base, 35);
        // The buckler's rate of 150 is held to 100.
        EXPECT_EQ(Unit(U).km_ct2_shield_auto_base, 100);
    }
    // The evasions are halved only at level -2: the sub slot's level was used.
    EXPECT_TRUE(Reports().empty());
}

// Checks both edges of each range. Breeds 17 to 49 map to 1 to 33 (minus 16) and categories 4 to
// 16 map to 1 to 13 (minus 3). Outside the range the forward conversion gives 0 and the reverse
// one -1.
TEST_F(BattleUnitBuildMonster, BreedCodesConvertBothWays)
{
    struct FCase
    {
        int32 (*Convert)(int32);
        int32 In, Out;
    };
    const FCase Cases[] = {
        {&BattleUnit_MakeParam_Mons_ConvertBreed, 16, 0},
        {&BattleUnit_MakeParam_Mons_ConvertBreed, 17, 1},
        {&BattleUnit_MakeParam_Mons_ConvertBreed, 49, 33},
        {&BattleUnit_MakeParam_Mons_ConvertBreed, 50, 0},
        {&BattleUnit_MakeParam_Mons_ConvertBreedCategory, 3, 0},
        {&BattleUnit_MakeParam_Mons_ConvertBreedCategory, 4, 1},
        {&BattleUnit_MakeParam_Mons_ConvertBreedCategory, 16, 13},
        {&BattleUnit_MakeParam_Mons_ConvertBreedCategory, 17, 0},
        {&BattleUnit_MakeParam_Mons_ConvertBreed_to_Slabel_sUNIT_BREED, 0, -1},
        {&BattleUnit_MakeParam_Mons_ConvertBreed_to_Slabel_sUNIT_BREED, 1, 17},
        {&BattleUnit_MakeParam_Mons_ConvertBreed_to_Slabel_sUNIT_BREED, 33, 49},
        {&BattleUnit_MakeParam_Mons_ConvertBreed_to_Slabel_sUNIT_BREED, 34, -1},
        {&BattleUnit_MakeParam_Mons_ConvertBreedCategory_to_Slabel_sUNIT_BREED, 0, -1},
        {&BattleUnit_MakeParam_Mons_ConvertBreedCategory_to_Slabel_sUNIT_BREED, 1, 4},
        {&BattleUnit_MakeParam_Mons_ConvertBreedCategory_to_Slabel_sUNIT_BREED, 13, 16},
        {&BattleUnit_MakeParam_Mons_ConvertBreedCategory_to_Slabel_sUNIT_BREED, 14, -1},
    };
    for (const FCase& C : Cases)
        EXPECT_EQ(C.Convert(C.In), C.Out) << C.In;
}

// A limit of 0 gives level 0 and a reference above the limit gives the limit, both without a draw.
// Otherwise the offset is added to the reference and the sum held to the limit: 10 - 2 + 4 = 12,
// and 10 + 1 + 3 = 14 is cut to 12.
TEST_F(BattleUnitBuildMonster, FollowingLevelObeysTheEntryLimitAndOffsets)
{
    struct FCase
    {
        const char* Name;
        int32 Limit, Lo, Hi, Reference;
        int32 Draw; // the answer of the random draw, when one is made
        int32 Expected;
        // The range passed to the random draw, Hi - Lo, or 0 when no draw may happen: -2 to 3
        // gives 5, and equal offsets need none.
        int32 DrawRange;
    };
    const FCase Cases[] = {
        {"no limit", 0, 1, 5, 10, 0, 0, 0},
        {"reference above the limit", 30, 0, 5, 40, 0, 30, 0},
        {"fixed offset", 50, 2, 2, 10, 0, 12, 0},
        {"drawn offset", 50, -2, 3, 10, 4, 12, 5},
        {"drawn offset above the limit", 12, 1, 5, 10, 3, 12, 4},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        // Removes the calls recorded for the previous case; the draw count below would otherwise
        // include them.
        Builtins->Clear();
        Entry(0).km_flc_limit_lv = u_char(C.Limit);
        Entry(0).km_flc_add_lv_min = s_char(C.Lo);
        Entry(0).km_flc_add_lv_max = s_char(C.Hi);
        if (C.DrawRange)
            Builtins->Queue(EBuiltin::_Prog_GetRandom, {C.Draw});
        EXPECT_EQ(BattleUnit_MakeParam_GetFuzzyLv(0, C.Reference), C.Expected);
        const std::vector<FBuiltinCall> Draws = Builtins->CallsOf(EBuiltin::_Prog_GetRandom);
        if (C.DrawRange)
        {
            ASSERT_EQ(Draws.size(), 1u);
            EXPECT_EQ(Draws[0].Args[0], C.DrawRange);
        }
        else
            EXPECT_TRUE(Draws.empty());
        EXPECT_TRUE(Reports().empty());
    }
}

// A minimum of 3 and a maximum of 1 make the draw range -2, which is reported. The returned level
// is not checked for this case.
TEST_F(BattleUnitBuildMonster, ReversedOffsetsAreReported)
{
    Entry(1).km_flc_limit_lv = 50;
    Entry(1).km_flc_add_lv_min = 3;
    Entry(1).km_flc_add_lv_max = 1;
    BattleUnit_MakeParam_GetFuzzyLv(1, 10);
    EXPECT_EQ(Reports(),
              std::vector<std::string>{"BattleUnit_MakeParam_GetFuzzyLv : rand_param <= 0...at %d"});
    // Without this the report from above would still be counted in the size below.
    Builtins->Clear();
    // The entry sheet has rows 0 to 3, so row 4 is out of range: one report and level 0.
    EXPECT_EQ(BattleUnit_MakeParam_GetFuzzyLv(4, 10), 0);
    EXPECT_EQ(Reports().size(), 1u);
}

// The range is Highest - Lowest + 1, so 3 to 9 draws from 7 and a draw of 4 gives level 7. The
// result is the larger of that and the following level, at least 1 and at most 255: 250 + 40 = 290
// becomes 255.
TEST_F(BattleUnitBuildMonster, EntryLevelIsTheDrawOrTheFollowingLevelIfHigher)
{
    struct FCase
    {
        const char* Name;
        int32 Lowest, Highest, Draw, Limit, Reference;
        int32 Expected, DrawRange;
    };
    const FCase Cases[] = {
        {"fixed level", 5, 5, 0, 0, 0, 5, 1},
        {"level 0 is raised to 1", 0, 0, 0, 0, 0, 1, 1},
        {"drawn", 3, 9, 4, 0, 0, 7, 7},
        {"following level higher", 3, 9, 0, 20, 30, 20, 7},
        {"drawn level higher", 10, 20, 9, 12, 30, 19, 11},
        {"capped at 255", 250, 300, 40, 0, 0, 255, 51},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        Builtins->Clear();
        Entry(2).km_flc_limit_lv = u_char(C.Limit);
        Builtins->Queue(EBuiltin::_Prog_GetRandom, {C.Draw});
        EXPECT_EQ(BattleUnit_MakeParam_GetMonsLevel(C.Lowest, C.Highest, 2, C.Reference), C.Expected);
        // A fixed level still makes its draw, with range 1. The following level adds none here, as
        // its limit is 0 or below the reference.
        ASSERT_EQ(Builtins->CountOf(EBuiltin::_Prog_GetRandom), 1);
        EXPECT_EQ(Builtins->CallsOf(EBuiltin::_Prog_GetRandom)[0].Args[0], C.DrawRange);
    }
}

TEST_F(BattleUnitBuildMonster, BadUnitOrMonsterRowIsReportedAndBuildsNothing)
{
    struct FCase
    {
        int32 Unit, Monster;
    };
    // One unit index and two monster rows outside their sheets; the monster sheet ends at row 3.
    for (const FCase& C : {FCase{80, MON}, FCase{U, 4}, FCase{U, -1}})
    {
        Builtins->Clear();
        // A copy, not a reference, so that it keeps the state before the call. Row U is compared
        // even for unit 80, which has no row of its own to look at.
        const FUnitBattleRow Before = Unit(U);
        EXPECT_EQ(BattleUnit_MakeParam_Mons(C.Unit, C.Monster, 5, JIN, SLOT, 100), -1);
        EXPECT_EQ(Reports().size(), 1u) << C.Unit << ", " << C.Monster;
        EXPECT_EQ(std::memcmp(&Before, &Unit(U), sizeof(FUnitBattleRow)), 0);
        // A rejected monster must not count towards the battle rank either.
        EXPECT_EQ(RankWork().km_entered_monster_count, 0);
        EXPECT_EQ(RankWork().km_entered_monster_level_total, 0);
    }
}
} // namespace
