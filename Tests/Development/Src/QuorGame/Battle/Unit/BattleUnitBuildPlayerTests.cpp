// Building a party character's unit: the three parameter layers from its
// party record and two weapons, the sub slot, the skill levels, the style's
// attack correction and bad rows.
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitBuildPlayer.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitParam.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitStyle.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/EquipmentRows.h"
#include "Tests/Development/Src/QuorGame/Battle/Unit/BattleUnitBuildFixture.h"

#include <cstring>
#include <memory>
#include <vector>

namespace
{
// Fills one unit's party record, two weapon rows and the equipment sheets with chosen values, then
// runs the whole build or one of its steps and reads the unit's row back. Values go from the party
// record and the weapons into the _base and _jin fields, and from there into the plain battle
// fields. The build answers -1 both when it succeeds and when it refuses its input, so the tests
// judge it by the row and by the reported messages. The sheets and the recorded calls last through
// a whole test, so some loops clear them before a case.
constexpr int32 U = 2;  // union 0, slot 2
constexpr int32 PC = 1; // party record
constexpr int32 MAIN = 0;
constexpr int32 SUB = 1;
constexpr int32 SWORD = 3;  // equipment_data row of the main sword, of weapon category 1
constexpr int32 SWORD2 = 4; // a second sword
constexpr int32 SHIELD = 5; // shield type 2 for breed 0
constexpr int32 RING = 6;

// Starts from a unit whose build makes no report, so a test need only change the cells it is
// about.
class BattleUnitBuildPlayer : public FBattleUnitBuildTest
{
protected:
    // The base SetUp runs first because everything after it writes through Sheets. Where a
    // parameter has both a _now and a _jin value the two differ, so a layer filled from the wrong
    // column gives a wrong number.
    void SetUp() override
    {
        FBattleUnitBuildTest::SetUp();
        Sheets->EnterUnit(U, PC);
        Unit(U).km_weight = 35;
        FUnitParamRow& R = Sheets->Param(PC);
        R.km_class_id = 2;
        for (int32 S = 0; S < 11; ++S)
            R.km_add_impress[S] = s_short(100 + S);
        // Above the player cap of 9999 on purpose. The AP charge of 1500 (cap 999) and the tension
        // of 300 (cap 255) below are over their caps too.
        R.km_hp_now = 12000;
        R.km_ap_now = 80;
        R.km_str_now = 40;
        R.km_mgc_now = 30;
        R.km_spd_now = 25;
        R.km_idn_now = 5;
        R.km_ap_charge_now = 1500;
        R.km_attr_def_zan_now = 10;
        R.km_attr_def_kan_now = 13;
        R.km_type_def_fire_now = 20;
        R.km_type_def_poison_now = 24;
        R.km_tension_now = 300;
        // The tension style is read through this link, not by party record number: row 2 holds the
        // 3 that the test expects, while the party record is row 1.
        R.km_btl_pc_id = 2;
        Pc(2).km_tension_style = 3;
        R.km_hp_jin = 1300;
        R.km_ap_jin = 30;
        R.km_ap_charge_jin = 40;
        R.km_str_jin = 45;
        R.km_mgc_jin = 35;
        R.km_spd_jin = 20;
        R.km_idn_jin = 6;
        R.km_ap_butsu_jin = 70;
        R.km_ap_mgc__jin = 60;
        R.km_dp_butsu_jin = 50;
        R.km_dp_mgc_jin = 40;
        R.km_attr_def_da_jin = 15;
        R.km_type_def_ice_jin = 27;
        R.km_eq_style = 1;
        // These two cells hold row numbers of the weapon record, not item keys. The key of the
        // worn piece is in that row's km_eq_globalkey.
        R.km_eq_id_main = MAIN;
        R.km_eq_id_sub = SUB;
        SetStyleAtkRate(1, 120);
        SetBattleRank(12);

        FWeaponRow& W = Weapon(MAIN);
        W.km_eq_globalkey = EquipmentKey(SWORD);
        // The weapon's rates lie partly outside 0-100 to show the limits: 120 and 110 must come
        // out as 100, and -3 as 0.
        W.km_phy_guard_ratio_now = 120;
        W.km_mgc_guard_ratio_now = 30;
        W.km_co_exec_now = -3;
        W.km_co_success_now = 50;
        W.km_cd_exec_now = 110;
        W.km_cd_success_now = 20;
        W.km_attr_atk_zan_now = 200;
        W.km_attr_atk_da_now = 40;
        W.km_attr_atk_kan_now = 9;
        FWeaponRow& S = Weapon(SUB);
        S.km_eq_globalkey = EquipmentKey(SWORD2);
        // These values stay in the row when a test swaps the key above for a shield or an
        // accessory, so the tests can tell whether the key's category decides their use.
        S.km_attr_atk_zan_now = 120;
        S.km_attr_atk_da_now = 41;
        S.km_attr_atk_syo_now = 3;
        S.km_phy_guard_ratio_now = 45;
        S.km_mgc_guard_ratio_now = 140;
        S.km_cd_exec_now = -5;
        S.km_cd_success_now = 60;
        // Category-size rows: 0 a sword of weapon category 1, 1 a shield of
        // set 20, 2 an accessory. The character's breed is 0.
        Pieces = std::make_unique<FEquipmentRows>(*Sheets);
        // The first number is a category-size row, not an equipment row. The Piece calls below tie
        // equipment rows to it, so both swords share row 0.
        Pieces->CategorySize(0, FEquipmentRows::Weapon, 1, 2);
        Pieces->CategorySize(1, FEquipmentRows::Shield, FEquipmentRows::NoCategory, 20);
        Pieces->CategorySize(2, FEquipmentRows::Accessory);
        Pieces->Piece(SWORD, 0);
        Pieces->Piece(SWORD2, 0);
        Pieces->Piece(SHIELD, 1);
        Pieces->Piece(RING, 2);
    }
    // Whether the sub slot's key was looked at (read as an item key).
    bool KeyRead(int32 Key) const
    {
        // Searches the recorded built-in calls for one whose only argument is this key. The record
        // has to be cleared between cases, or a call made by an earlier one would count.
        for (const FBuiltinCall& Call : Builtins->CallsOf(EBuiltin::_Prog_GetGlobalPlanDtID))
            if (Call.Args == std::vector<int32>{Key})
                return true;
        return false;
    }
    std::unique_ptr<FEquipmentRows> Pieces;
};

TEST_F(BattleUnitBuildPlayer, PartyRowWithTwoSwordsFillsEveryLayer)
{
    EXPECT_EQ(BattleUnit_MakeParam_Pc(U, PC), -1);
    const FUnitBattleRow& B = Unit(U);
    EXPECT_TRUE(Reports().empty());
    EXPECT_EQ(B.km_unit_class, 2);
    EXPECT_EQ(B.km_unit_breed, 0);
    for (int32 S = 0; S < 11; ++S)
        EXPECT_EQ(B.km_add_impress[S], 100 + S) << S;
    // Base layer: the party record's current values, through the player caps.
    EXPECT_EQ(B.km_hp_max_base, 9999);
    EXPECT_EQ(B.km_ap_max_base, 80);
    EXPECT_EQ(B.km_str_base, 40);
    EXPECT_EQ(B.km_idn_base, 5);
    EXPECT_EQ(B.km_ap_charge_base, 999);
    EXPECT_EQ(B.km_attr_def_zan_base, 10);
    EXPECT_EQ(B.km_attr_def_kan_base, 13);
    EXPECT_EQ(B.km_type_def_fire_base, 20);
    EXPECT_EQ(B.km_type_def_poison_base, 24);
    EXPECT_EQ(B.km_tension_base, 255);
    // A party character enters with no tension although its base is 255; a summoned character
    // starts at its base value instead.
    EXPECT_EQ(B.km_tension, 0);
    EXPECT_EQ(B.km_tension_style, 3);
    // Attack and defence from the formation values; the main weapon's rates.
    EXPECT_EQ(B.km_ap_butsu_base, 70);
    EXPECT_EQ(B.km_dp_mgc_base, 40);
    EXPECT_EQ(B.km_eva_w_butsu_base, 100);
    EXPECT_EQ(B.km_eva_w_mgc_base, 30);
    EXPECT_EQ(B.km_ct1_start_base, 0);
    EXPECT_EQ(B.km_ct1_auto_base, 50);
    EXPECT_EQ(B.km_ct2_start_base, 100);
    EXPECT_EQ(B.km_ct2_auto_base, 20);
    EXPECT_EQ(B.km_weapon_category, 1);
    // Attack attributes: main + sub / 2, at most 255.
    EXPECT_EQ(B.km_attr_atk_zan_base, 255);
    // The half is rounded down: 40 + 41 / 2 = 60, and for the next one 0 + 3 / 2 = 1. The cut
    // attribute above would be 200 + 60 = 260 and stops at 255.
    EXPECT_EQ(B.km_attr_atk_da_base, 60);
    EXPECT_EQ(B.km_attr_atk_syo_base, 1);
    EXPECT_EQ(B.km_attr_atk_kan_base, 9);
    // Formation layer.
    EXPECT_EQ(B.km_hp_max_jin, 1300);
    EXPECT_EQ(B.km_ap_max_jin, 30);
    EXPECT_EQ(B.km_ap_charge_jin, 40);
    EXPECT_EQ(B.km_spd_jin, 20);
    EXPECT_EQ(B.km_attr_def_da_jin, 15);
    EXPECT_EQ(B.km_type_def_ice_jin, 27);
    // Battle layer: full HP, AP as charged per turn but within ap_max.
    EXPECT_EQ(B.km_hp_max, 1300);
    EXPECT_EQ(B.km_hp_now, 1300);
    EXPECT_EQ(B.km_ap_max, 30);
    // The charge per turn is 40, but ap_max is 30, so the unit starts with 30.
    EXPECT_EQ(B.km_ap_now, 30);
    EXPECT_EQ(B.km_ap_charge, 40);
    EXPECT_EQ(B.km_str, 45);
    EXPECT_EQ(B.km_idn, 6);
    EXPECT_EQ(B.km_attr_def_da, 15);
    EXPECT_EQ(B.km_type_def_ice, 27);
    EXPECT_EQ(B.km_ap_butsu, 70);
    EXPECT_EQ(B.km_dp_mgc, 40);
    EXPECT_EQ(B.km_eva_w_butsu, 100);
    EXPECT_EQ(B.km_ct1_start, 0);
    EXPECT_EQ(B.km_ct2_start, 100);
    EXPECT_EQ(B.km_attr_atk_zan, 255);
    EXPECT_EQ(B.km_attr_atk_da, 60);
    // spd_jin 20 - weight 35 is below 0.
    EXPECT_EQ(B.km_base_cost, 0);
    EXPECT_EQ(B.km_btl_lv, 12);
    EXPECT_EQ(B.km_eq_style_btl_ap, 120);
}

TEST_F(BattleUnitBuildPlayer, SubSlotAddsAWeaponOrAShieldByItsCategory)
{
    struct FCase
    {
        const char* Name;
        int32 SubKey;
        int32 ExpectedZan, ExpectedEvaShield, ExpectedShieldStart, ExpectedShieldAuto, ExpectedShieldSize;
        // Whether the key should be looked up at all. An empty slot (-1) is passed over before the
        // lookup; an accessory is looked up and then adds nothing.
        bool bClassified;
    };
    const FCase Cases[] = {
        {"empty sub slot", -1, 200, 0, 0, 0, 0, false},
        {"second sword", EquipmentKey(SWORD2), 255, 0, 0, 0, 0, true},
        {"shield", EquipmentKey(SHIELD), 200, 45, 0, 60, 2, true},
        {"accessory", EquipmentKey(RING), 200, 0, 0, 0, 0, true},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        Builtins->Clear();
        // Wipes what the previous case built, so a shield value left over cannot pass for a fresh
        // one. The link to the party record goes with it and is set again on the next line.
        std::memset(&Unit(U), 0, sizeof(FUnitBattleRow));
        Unit(U).km_id_pc = PC;
        Weapon(SUB).km_eq_globalkey = C.SubKey;
        BattleUnit_MakeParam_Pc(U, PC);
        const FUnitBattleRow& B = Unit(U);
        EXPECT_EQ(B.km_attr_atk_zan_base, C.ExpectedZan);
        EXPECT_EQ(B.km_eva_s_butsu_base, C.ExpectedEvaShield);
        // The shield's magic guard ratio of 140 is cut to 100. Its physical ratio of 45 is within
        // the limits, so that column also tells here whether a shield is expected.
        EXPECT_EQ(B.km_eva_s_mgc_base, C.ExpectedEvaShield ? 100 : 0);
        EXPECT_EQ(B.km_ct2_shield_start_base, C.ExpectedShieldStart);
        EXPECT_EQ(B.km_ct2_shield_auto_base, C.ExpectedShieldAuto);
        EXPECT_EQ(B.km_ct2_shield_auto, C.ExpectedShieldAuto);
        EXPECT_EQ(B.km_shield_size, C.ExpectedShieldSize);
        EXPECT_EQ(KeyRead(C.SubKey), C.bClassified);
        EXPECT_TRUE(Reports().empty());
    }
}

TEST_F(BattleUnitBuildPlayer, WeaponCategoryNeedsAMainWeaponRowOfTheEquipmentSheet)
{
    struct FCase
    {
        const char* Name;
        int32 Key;
        int32 Expected;
    };
    // A key carries its sheet number above the low 16 bits and the row below. The third case keeps
    // the sword's row and changes only the sheet, so checking the row alone would wrongly answer
    // 1. 255 stands for no category.
    const FCase Cases[] = {
        {"sword", EquipmentKey(SWORD), 1},
        {"no main weapon", -1, 255},
        {"key of another sheet", (PLANDTID_item_dougu << 16) | SWORD, 255},
        {"row past the sheet", EquipmentKey(8), 255},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        // The unit row is not reset between cases. The sword runs first and leaves 1, so the 255
        // of the second case must really have been written.
        Weapon(MAIN).km_eq_globalkey = C.Key;
        BattleUnit_MakeParam_PcBaseParam_EqParam_MainWeapon(U, PC);
        EXPECT_EQ(Unit(U).km_weapon_category, C.Expected);
    }
}

TEST_F(BattleUnitBuildPlayer, SkillLevelsComeFromTheGrowthRecordsAboveZero)
{
    FUnitParamRow& R = Sheets->Param(PC);
    R.km_eqstyle_growth = 1;
    R.km_eqcategory_growth = 0;
    R.km_mgccategory_growth = 1;
    // Levels start at 1 so that a skipped write can be seen: a growth value of 0 or below leaves
    // the 1 in place, and only 3 and 5 replace it.
    for (int32 K = 0; K < 7; ++K)
        BattleUnit_SetEqStyleLv(U, K, 1);
    SkillLevel(PLANDTID_t_unit_skill_eqstyle, 1, 0, 3);
    SkillLevel(PLANDTID_t_unit_skill_eqstyle, 1, 4, -2);
    SkillLevel(PLANDTID_t_unit_skill_eqstyle, 1, 6, 5);
    SkillLevel(PLANDTID_t_unit_skill_eqcategory, 0, 5, 7);
    // Magic categories are rows 14-20; row 13 is marked but has no record.
    for (int32 Row : {13, 14, 20})
        SkillCategory(Row).km_is_magic_category = 1;
    // The record counts from 0 while the magic categories start at row 14, so index 0 belongs to
    // row 14 and index 6 to row 20.
    SkillLevel(PLANDTID_t_unit_skill_mgc_category, 1, 0, 2);
    SkillLevel(PLANDTID_t_unit_skill_mgc_category, 1, 1, 9); // row 15 is not marked
    SkillLevel(PLANDTID_t_unit_skill_mgc_category, 1, 6, 4);

    BattleUnit_MakeParam_PcSkillParam(U, PC);

    const int32 Styles[] = {3, 1, 1, 1, 1, 1, 5};
    for (int32 K = 0; K < 7; ++K)
        EXPECT_EQ(BattleUnit_GetEqStyleLv(U, K), Styles[K]) << "style " << K;
    EXPECT_EQ(Unit(U).km_eq_category_lv_staff, 7);
    EXPECT_EQ(Unit(U).km_eq_category_lv_sword, 0);
    EXPECT_EQ(BattleUnit_GetMgcCategoryLv(U, 14), 2);
    EXPECT_EQ(BattleUnit_GetMgcCategoryLv(U, 15), 0);
    EXPECT_EQ(BattleUnit_GetMgcCategoryLv(U, 20), 4);
    EXPECT_TRUE(Reports().empty());
}

TEST_F(BattleUnitBuildPlayer, GrowthRowsOutsideTheirSheetsGiveNoLevels)
{
    FUnitParamRow& R = Sheets->Param(PC);
    R.km_eqstyle_growth = 2; // the sheets have rows 0 and 1
    R.km_eqcategory_growth = -1;
    R.km_mgccategory_growth = -1;
    SkillCategory(14).km_is_magic_category = 1;
    // Row 0 holds a real level, so a growth row of -1 mistaken for row 0 would give category 14 a
    // level of 2 instead of 0.
    SkillLevel(PLANDTID_t_unit_skill_mgc_category, 0, 0, 2);
    BattleUnit_MakeParam_PcSkillParam(U, PC);
    for (int32 K = 0; K < 7; ++K)
        EXPECT_EQ(BattleUnit_GetEqStyleLv(U, K), 0);
    EXPECT_EQ(BattleUnit_GetMgcCategoryLv(U, 14), 0);
}

TEST_F(BattleUnitBuildPlayer, StyleAttackCorrectionIsItsRowOrOneHundred)
{
    SetStyleAtkRate(2, 90);
    struct FCase
    {
        int32 Style;
        int32 Expected;
    };
    // Style 0 has a row whose rate is 0, and that 0 is passed on as it is. The 100 is used only
    // when the style has no row, as for -1 and 4.
    for (const FCase& C : {FCase{2, 90}, FCase{0, 0}, FCase{-1, 100}, FCase{4, 100}})
    {
        EXPECT_EQ(BattleUnit_MakeParam_GetEqStyleAtkHosei(C.Style), C.Expected) << C.Style;
        BattleUnit_MakeParam_EqStyleBtlAp(U, C.Style);
        EXPECT_EQ(Unit(U).km_eq_style_btl_ap, C.Expected) << C.Style;
    }
}

TEST_F(BattleUnitBuildPlayer, BaseCostIsFormationSpeedLessWeightWithinAByte)
{
    struct FCase
    {
        int32 Speed, Weight, Expected;
    };
    // The difference is held at 0 from below: 20 - 35 gives 0, not the 241 that -15 would wrap to
    // in a byte.
    for (const FCase& C : {FCase{20, 35, 0}, FCase{50, 10, 40}, FCase{255, 0, 255}})
    {
        Unit(U).km_spd_jin = u_char(C.Speed);
        Unit(U).km_weight = u_char(C.Weight);
        BattleUnitBuild_SetBaseCost(U);
        EXPECT_EQ(Unit(U).km_base_cost, C.Expected) << C.Speed << " - " << C.Weight;
    }
}

TEST_F(BattleUnitBuildPlayer, BadUnitOrPartyRowIsReportedAndBuildsNothing)
{
    struct FCase
    {
        int32 Unit, Character;
    };
    // Unit numbers run from 0 to 79, and the party record has no row 8. Both ends of both numbers
    // are tried, one bad number at a time.
    for (const FCase& C : {FCase{80, PC}, FCase{-1, PC}, FCase{U, 8}, FCase{U, -1}})
    {
        Builtins->Clear();
        FUnitBattleRow Before = Unit(U);
        EXPECT_EQ(BattleUnit_MakeParam_Pc(C.Unit, C.Character), -1);
        EXPECT_EQ(Reports().size(), 1u) << C.Unit << ", " << C.Character;
        // When the unit number itself is bad, this shows that the build did not fall back on
        // writing to a neighbouring valid row.
        EXPECT_EQ(std::memcmp(&Before, &Unit(U), sizeof(FUnitBattleRow)), 0);
    }
}

TEST_F(BattleUnitBuildPlayer, WeaponRowOutsideTheSheetIsReportedAndReadAsEmpty)
{
    // Two different bad rows, so both slots must make their own report.
    Sheets->Param(PC).km_eq_id_main = 40;
    Sheets->Param(PC).km_eq_id_sub = 41;
    BattleUnit_MakeParam_Pc(U, PC);
    EXPECT_EQ(Reports(), (std::vector<std::string>{"Invalid SLabel_sUNIT_EQUIPMENT_WEAPON_WORK.(%d)\n",
                                                   "Invalid SLabel_sUNIT_EQUIPMENT_WEAPON_WORK.(%d)\n"}));
    EXPECT_EQ(Unit(U).km_weapon_category, 255);
    EXPECT_EQ(Unit(U).km_attr_atk_zan_base, 0);
    // A bad weapon row does not stop the build: the category becomes 255 and the attack 0, but the
    // battle layer is still filled from the formation values.
    EXPECT_EQ(Unit(U).km_hp_now, 1300);
}
} // namespace
