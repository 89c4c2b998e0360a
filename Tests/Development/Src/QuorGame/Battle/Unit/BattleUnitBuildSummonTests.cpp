// Building a summoned unit: a party character at its summoner's parameter
// levels with the formation's corrections, and a monster at its summoner's
// battle level.
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitBuildSummon.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitImpress.h"
#include "Tests/Development/Src/QuorGame/Battle/Unit/BattleUnitBuildFixture.h"

#include <cstring>

namespace
{
constexpr int32 SUMMONER = 3; // party unit of record 0
constexpr int32 U = 4;        // the summoned unit
constexpr int32 CALLED = 2;   // the summoned character's party record
constexpr int32 PC = 1;       // its unit_battle_pc row
constexpr int32 JIN = 1;
constexpr int32 AXE = 2;
constexpr int32 MON = 1;

class BattleUnitBuildSummon : public FBattleUnitBuildTest
{
protected:
    void SetUp() override
    {
        FBattleUnitBuildTest::SetUp();
        Sheets->EnterUnit(SUMMONER, 0);
        FUnitParamRow& F = Sheets->Param(0);
        F.km_hp_level = 10;
        F.km_ap_level = 2;
        F.km_str_level = 5;
        F.km_mgc_level = 4;
        F.km_spd_level = 3;
        F.km_idn_level = 1;
        FUnitParamRow& R = Sheets->Param(CALLED);
        R.km_class_id = 1;
        for (int32 S = 0; S < 11; ++S)
            R.km_add_impress[S] = s_short(50 + S);
        R.km_add_impress[8] = 999;
        R.km_btl_pc_id = PC;
        R.km_eq_style = 3;
        SetStyleAtkRate(3, 95);
        SetBattleRank(9);
        FUnitPcRow& P = Pc(PC);
        P.km_chara_id = 3;
        P.km_ap_charge_start = 5;
        P.km_tension_start = 60;
        P.km_tension_style = 2;
        const u_char AttrStart[] = {100, 200, 50, 0};
        const u_char TypeStart[] = {250, 0, 0, 0, 120};
        std::memcpy(P.km_attr_def_start, AttrStart, sizeof(AttrStart));
        std::memcpy(P.km_type_def_start, TypeStart, sizeof(TypeStart));
        P.km_eq_main_start = AXE;
        P.km_eq_main_lv_start = 1;
        P.km_eq_sub_start = -1;
        Jin(JIN).km_front_bonus = 301;

        // Values in hundredths: the level times 1000 plus the type; gains
        // that give back the impression kind (now) or twice it (formation).
        StandIns->On("UnitParam_CalcParam",
                     [](int32, int32 Type, int32 Level) { return Level * 1000 + Type; });
        StandIns->On("UnitParam_CalcParam_GetParamPlus_Now",
                     [](int32, int32, int32 Kind) { return Kind % 100; });
        StandIns->On("UnitBtlMons_CalcParamPlus_Jin",
                     [](int32, int32, int32 Kind) { return Kind % 100 * 2; });
        StandIns->On("BattleJin_GetPositionHosei",
                     [](int32, int32, int32 Kind) { return Kind < 100 ? 200 : 50; });
        StandIns->On("UnitBtlMons_GetWeaponParam", [](int32, int32, int32 Id) { return Id - 90; });
        StandIns->Fixed("PlayerUnit_CalcEquipmentWeight", 30);
        StandIns->Fixed("Script_BattleBoard_GetFrontRear", 0);
    }
};

TEST_F(BattleUnitBuildSummon, CharacterIsBuiltAtTheSummonersLevels)
{
    EXPECT_EQ(BattleUnit_MakeParam_SummonPc(U, CALLED, SUMMONER, JIN, 0), -1);
    const FUnitBattleRow& B = Unit(U);
    EXPECT_TRUE(Reports().empty());
    EXPECT_TRUE(Warnings.empty());
    EXPECT_EQ(B.km_id_pc, CALLED);
    EXPECT_EQ(B.km_id_mons, -1);
    EXPECT_EQ(B.km_unit_class, 1);
    // The record's slot 8 gives way to the formation's front bonus.
    for (int32 S = 0; S < 11; ++S)
        EXPECT_EQ(BattleUnit_GetBtlImpress(U, S), S == 8 ? 301 : 50 + S) << "slot " << S;
    EXPECT_EQ(B.km_weight, 30);
    // Base: impression kind (0, 1, 3, 4, 5, 6) + value / 100.
    const int32 Base[] = {100, 21, 53, 44, 35, 16};
    const int32 BaseFields[] = {B.km_hp_max_base, B.km_ap_max_base, B.km_str_base,
                                B.km_mgc_base,    B.km_spd_base,    B.km_idn_base};
    for (int32 K = 0; K < 6; ++K)
        EXPECT_EQ(BaseFields[K], Base[K]) << "base kind " << K;
    EXPECT_EQ(B.km_ap_charge_base, 2 + (5 + 2001 / 1000) * 100 / 100);
    EXPECT_EQ(B.km_attr_def_zan_base, 1);
    EXPECT_EQ(B.km_attr_def_da_base, 3);
    EXPECT_EQ(B.km_attr_def_kan_base, 3);
    EXPECT_EQ(B.km_type_def_fire_base, 2);
    EXPECT_EQ(B.km_type_def_poison_base, 5);
    EXPECT_EQ(B.km_tension_base, 60);
    EXPECT_EQ(B.km_tension, 60);
    EXPECT_EQ(B.km_tension_style, 2);
    // Formation: twice the kind + value / 100, strength, magic and speed at 200 %.
    const int32 Jin[] = {100, 22, 112, 96, 80, 22};
    const int32 JinFields[] = {B.km_hp_max_jin, B.km_ap_max_jin, B.km_str_jin,
                               B.km_mgc_jin,    B.km_spd_jin,    B.km_idn_jin};
    for (int32 K = 0; K < 6; ++K)
        EXPECT_EQ(JinFields[K], Jin[K]) << "formation kind " << K;
    EXPECT_EQ(B.km_ap_charge_jin, 4 + 7);
    EXPECT_EQ(B.km_attr_def_da_jin, 2 + 2);
    EXPECT_EQ(B.km_type_def_poison_jin, 8 + 1);
    // The start main weapon's attack and defence, then the formation's 50 %.
    EXPECT_EQ(B.km_ap_butsu_base, 10 * 50 / 100);
    EXPECT_EQ(B.km_dp_mgc_base, 13 * 50 / 100);
    EXPECT_EQ(B.km_ap_butsu, 5);
    // Battle layer: full HP.
    EXPECT_EQ(B.km_hp_max, 100);
    EXPECT_EQ(B.km_hp_now, 100);
    EXPECT_EQ(B.km_ap_now, 11);
    EXPECT_EQ(B.km_base_cost, 80 - 30);
    EXPECT_EQ(B.km_btl_lv, 9);
    EXPECT_EQ(B.km_eq_style, 3);
    EXPECT_EQ(B.km_eq_style_btl_ap, 95);

    const std::vector<FStandInCall> Values = StandIns->CallsOf("UnitParam_CalcParam");
    const int32 Levels[] = {10, 2, 5, 4, 3, 1};
    ASSERT_GE(Values.size(), 6u);
    for (int32 K = 0; K < 6; ++K)
        EXPECT_EQ(Values[size_t(K)].Args, (std::vector<int32>{CALLED, K, Levels[K]})) << K;
}

TEST_F(BattleUnitBuildSummon, CharacterWithoutAStartRowKeepsNoEquipmentValues)
{
    Sheets->Param(CALLED).km_btl_pc_id = 7;
    BattleUnit_MakeParam_SummonPc(U, CALLED, SUMMONER, JIN, 0);
    const FUnitBattleRow& B = Unit(U);
    EXPECT_EQ(B.km_hp_max_base, 100);
    EXPECT_EQ(B.km_ap_butsu_base, 0);
    EXPECT_EQ(B.km_eva_w_butsu_base, 0);
    EXPECT_EQ(B.km_ct1_start_base, 0);
    EXPECT_EQ(B.km_attr_def_zan_base, 0);
    EXPECT_EQ(B.km_tension_base, 0);
    EXPECT_EQ(StandIns->CountOf("UnitBtlMons_GetWeaponParam"), 0);
    EXPECT_TRUE(Warnings.empty());
}

TEST_F(BattleUnitBuildSummon, BadStartWeaponIsWarnedOfWithTheStartRow)
{
    Pc(PC).km_eq_main_start = 9;
    BattleUnit_MakeParam_SummonPc(U, CALLED, SUMMONER, JIN, 0);
    ASSERT_EQ(Warnings,
              std::vector<std::string>{"Invalid Equipment Label (%d) in Main Slot! :: Slabel_sBTL_PC = %d"});
    EXPECT_EQ(WarningValues[0].Value, 9);
    EXPECT_EQ(WarningValues[0].Source, PC);
    EXPECT_EQ(Unit(U).km_ap_butsu_base, 0);
}

TEST_F(BattleUnitBuildSummon, MonsterEntersAtTheSummonersLevelWithinOneTo99)
{
    Sheets->EnterUnit(45, -1, 2);
    StandIns->Fixed("UnitBtlMons_CalcParam_Jin", 500);
    struct FCase
    {
        int32 SummonerLevel, Expected;
    };
    for (const FCase& C : {FCase{0, 1}, FCase{120, 99}, FCase{50, 50}})
    {
        StandIns->Calls.clear();
        Unit(45).km_btl_lv = s_short(C.SummonerLevel);
        Unit(U).km_id_pc = 6;
        EXPECT_EQ(BattleUnit_MakeParam_SummonMons(U, MON, 45, JIN, 0), -1);
        EXPECT_EQ(Unit(U).km_btl_lv, C.Expected) << C.SummonerLevel;
        EXPECT_EQ(Unit(U).km_id_pc, -1);
        EXPECT_EQ(Unit(U).km_id_mons, MON);
        EXPECT_EQ(Unit(U).km_hp_now, 500);
        const std::vector<FStandInCall> Base = StandIns->CallsOf("UnitBtlMons_CalcParam_Base");
        ASSERT_FALSE(Base.empty());
        EXPECT_EQ(Base[0].Args, (std::vector<int32>{U, MON, C.Expected, 0}));
    }
}

TEST_F(BattleUnitBuildSummon, BadUnitsOrRowsAreReportedAndBuildNothing)
{
    struct FCase
    {
        int32 (*Build)(int32, int32, int32, int32, int32);
        int32 Unit, Row, Summoner;
    };
    const FCase Cases[] = {
        {&BattleUnit_MakeParam_SummonPc, 80, CALLED, SUMMONER},
        {&BattleUnit_MakeParam_SummonPc, U, CALLED, -1},
        {&BattleUnit_MakeParam_SummonPc, U, 8, SUMMONER},
        {&BattleUnit_MakeParam_SummonMons, U, MON, 80},
    };
    for (const FCase& C : Cases)
    {
        Builtins->Clear();
        const FUnitBattleRow Before = Unit(U);
        EXPECT_EQ(C.Build(C.Unit, C.Row, C.Summoner, JIN, 0), -1);
        EXPECT_EQ(Reports().size(), 1u) << C.Unit << ", " << C.Row << ", " << C.Summoner;
        EXPECT_EQ(std::memcmp(&Before, &Unit(U), sizeof(FUnitBattleRow)), 0);
    }
}
} // namespace
