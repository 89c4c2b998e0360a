// Building a summoned unit: a party character at its summoner's parameter
// levels with the formation's corrections, and a monster at its summoner's
// battle level.
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitBuildSummon.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitImpress.h"
#include "Development/Src/QuorGame/Battle/Unit/MonsterBattleParam.h"
#include "Development/Src/QuorGame/Battle/Unit/UnitParamGrowth.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/EquipmentRows.h"
#include "Tests/Development/Src/QuorGame/Battle/Unit/BattleUnitBuildFixture.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace
{
// Sets up a summoner, a called character and a formation, builds the summoned unit into a free
// unit row and compares its layers with values worked out from the growth functions. For a
// character the levels come from the summoner's party record, the start values from its
// unit_battle_pc row, and the impressions, worn weapon and style from its own party record; the
// formation then corrects the result. A monster takes only its battle level from the summoner. As
// a return of -1 does not tell success from refusal, the tests look at the row, the reports and
// the warnings.
constexpr int32 SUMMONER = 3; // party unit of record 0
constexpr int32 U = 4;        // the summoned unit
constexpr int32 CALLED = 2;   // the summoned character's party record
constexpr int32 PC = 1;       // its unit_battle_pc row
constexpr int32 JIN = 1;
constexpr int32 AXE = 2;
constexpr int32 MON = 1;

// The summoner, the called record and the start row have different numbers (0, 2 and 1), so
// reading one sheet with another's index gives wrong values.
class BattleUnitBuildSummon : public FBattleUnitBuildTest
{
protected:
    void SetUp() override
    {
        FBattleUnitBuildTest::SetUp();
        Sheets->EnterUnit(SUMMONER, 0);
        FUnitParamRow& F = Sheets->Param(0);
        // The six levels all differ, so a parameter computed at another one's level gives another
        // value.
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
        // The record's slot 0 adds 10 % HP; its slot 8 is the formation's.
        R.km_add_impress[0] = s_short(HpTenth = Impressions->LooseRow());
        Impressions->Write(HpTenth, 0, 10);
        // Must not reach the unit: the formation's bonus takes over this slot, and a 999 found
        // there would mean the record's own value was kept.
        R.km_add_impress[8] = 999;
        R.km_btl_pc_id = PC;
        R.km_eq_style = 3;
        SetStyleAtkRate(3, 95);
        SetBattleRank(9);
        FUnitPcRow& P = Pc(PC);
        P.km_chara_id = 3;
        P.km_hp_start = 100;
        P.km_ap_start = 20;
        P.km_str_start = 30;
        P.km_mgc_start = 40;
        P.km_spd_start = 50;
        P.km_unq_start = 60;
        for (s_short& Growth : P.km_growth_type)
            Growth = 1;
        P.km_ap_charge_start = 5;
        P.km_tension_start = 60;
        P.km_tension_style = 2;
        // Start defences are in hundredths and rounded down: 200 becomes 2, 50 becomes 0, 250
        // becomes 2 and 120 becomes 1.
        const u_char AttrStart[] = {100, 200, 50, 0};
        const u_char TypeStart[] = {250, 0, 0, 0, 120};
        std::memcpy(P.km_attr_def_start, AttrStart, sizeof(AttrStart));
        std::memcpy(P.km_type_def_start, TypeStart, sizeof(TypeStart));
        // The start weapon is named by its equipment row, unlike the worn one below, which is
        // found through a weapon record row and its key.
        P.km_eq_main_start = AXE;
        P.km_eq_main_lv_start = 1;
        P.km_eq_sub_start = -1;
        // Slot 0 is in front; its bonus adds 20 % HP. Strength, magic and
        // speed at 200 % there, the equipment values at 50 %.
        SetJinFrontRear(*Sheets, JIN, 5, {0, 0, 1, 2, -1});
        Jin(JIN).km_front_bonus = s_short(FrontBonus = Impressions->LooseRow());
        Impressions->Write(FrontBonus, 0, 20);
        // Slots other than 0 are neutral at 100, so a build that used the wrong slot would leave
        // strength undoubled and the axe's attack unhalved.
        SetJinPositionHosei(*Sheets, JIN,
                            [](int32 Slot, int32 Kind) { return Slot         ? 100
                                                                : Kind < 100 ? 200
                                                                             : 50; });

        // The start axe: physical attack 10, magic defence 13.
        Pieces = std::make_unique<FEquipmentRows>(*Sheets);
        Pieces->CategorySize(0, FEquipmentRows::Weapon, 2, 2);
        Pieces->Piece(AXE, 0, {10, 0, 0, 13, 0, 0});
        // The called character wears the axe, which weighs 30.
        Sheets->Rows<FQuorPlanDatat_temp_workSt>(PLANDTID_t_temp_work, 1);
        // The weight follows the worn weapon, while attack and defence follow the start weapon.
        // Both are the axe here, but they are reached by separate paths.
        Sheets->Row<FQuorPlanDataequipment_dataSt>(PLANDTID_equipment_data, AXE).km_ct = 30;
        Sheets->Param(CALLED).km_eq_id_main = 4;
        Sheets->Row<FQuorPlanDatat_unit_equipment_weaponSt>(PLANDTID_t_unit_equipment_weapon, 4)
            .km_eq_globalkey = FEquipmentRows::Key(AXE);
    }
    std::unique_ptr<FEquipmentRows> Pieces;
    // Row numbers of the impressions that SetUp takes; the tests compare the unit's slots with
    // them. They are -1 until then.
    int32 HpTenth = -1;
    int32 FrontBonus = -1;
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
        EXPECT_EQ(BattleUnit_GetBtlImpress(U, S), S == 0   ? HpTenth
                                                  : S == 8 ? FrontBonus
                                                           : 50 + S)
            << "slot " << S;
    EXPECT_EQ(B.km_weight, 30);
    // The called character's values (hundredths) at the summoner's levels,
    // which grow 10 % a level: a wrong level gives another value.
    const int32 Levels[] = {10, 2, 5, 4, 3, 1};
    // Indexed by parameter kind: HP, AP, strength, magic, speed, idn. The expected arrays below
    // keep the same order.
    int32 V[6];
    for (int32 K = 0; K < 6; ++K)
        V[K] = UnitParam_CalcParam(CALLED, K, Levels[K]);
    // Pins the growth function itself, since the expectations below are computed with it. A start
    // of 100 is 10000 hundredths, and ten steps of 10 %, each rounded down, give 25934.
    ASSERT_EQ(V[0], 25934);
    // Base: value / 100, HP with the record's 10 %.
    const int32 Base[] = {V[0] / 100 + UnitParam_CalcParamDif(V[0], 10),
                          V[1] / 100,
                          V[2] / 100,
                          V[3] / 100,
                          V[4] / 100,
                          V[5] / 100};
    const int32 BaseFields[] = {B.km_hp_max_base, B.km_ap_max_base, B.km_str_base,
                                B.km_mgc_base,    B.km_spd_base,    B.km_idn_base};
    for (int32 K = 0; K < 6; ++K)
        EXPECT_EQ(BaseFields[K], Base[K]) << "base kind " << K;
    // The AP value after two levels is 2420 hundredths, so the charge is 5 + 2 = 7.
    EXPECT_EQ(B.km_ap_charge_base, 5 + V[1] / 1000);
    EXPECT_EQ(B.km_attr_def_zan_base, 1);
    EXPECT_EQ(B.km_attr_def_da_base, 2);
    EXPECT_EQ(B.km_attr_def_kan_base, 0);
    EXPECT_EQ(B.km_type_def_fire_base, 2);
    EXPECT_EQ(B.km_type_def_poison_base, 1);
    EXPECT_EQ(B.km_tension_base, 60);
    EXPECT_EQ(B.km_tension, 60);
    EXPECT_EQ(B.km_tension_style, 2);
    // Formation: HP with the front bonus too, strength, magic and speed at 200 %.
    const int32 Jin[] = {Base[0] + UnitParam_CalcParamDif(V[0], 20),
                         V[1] / 100,
                         V[2] / 100 * 2,
                         V[3] / 100 * 2,
                         V[4] / 100 * 2,
                         V[5] / 100};
    // Rounding comes before the formation's factor: speed is 6655 hundredths, so 66 * 2 = 132, not
    // 133. The front bonus is taken from the uncorrected HP and added to the base, so the two HP
    // bonuses do not multiply.
    const int32 JinFields[] = {B.km_hp_max_jin, B.km_ap_max_jin, B.km_str_jin,
                               B.km_mgc_jin,    B.km_spd_jin,    B.km_idn_jin};
    for (int32 K = 0; K < 6; ++K)
        EXPECT_EQ(JinFields[K], Jin[K]) << "formation kind " << K;
    EXPECT_EQ(B.km_ap_charge_jin, 5 + V[1] / 1000);
    EXPECT_EQ(B.km_attr_def_da_jin, 2);
    EXPECT_EQ(B.km_type_def_poison_jin, 1);
    // The start main weapon's attack and defence, then the formation's 50 %.
    EXPECT_EQ(B.km_ap_butsu_base, 10 * 50 / 100);
    // Rounded down: 13 at 50 % is 6.
    EXPECT_EQ(B.km_dp_mgc_base, 13 * 50 / 100);
    EXPECT_EQ(B.km_ap_butsu, 5);
    // Battle layer: full HP.
    EXPECT_EQ(B.km_hp_max, Jin[0]);
    EXPECT_EQ(B.km_hp_now, Jin[0]);
    EXPECT_EQ(B.km_ap_now, 5 + V[1] / 1000);
    // Uses the formation's speed and the worn axe's weight: 132 - 30 = 102.
    EXPECT_EQ(B.km_base_cost, Jin[4] - 30);
    EXPECT_EQ(B.km_btl_lv, 9);
    EXPECT_EQ(B.km_eq_style, 3);
    EXPECT_EQ(B.km_eq_style_btl_ap, 95);
}

TEST_F(BattleUnitBuildSummon, CharacterWithoutAStartRowKeepsNoEquipmentValues)
{
    // This number has no start row, so there are no start values, no tension and no start weapon.
    // The worn axe must not stand in for it.
    Sheets->Param(CALLED).km_btl_pc_id = 7;
    // Reading the axe's values would now be reported: its type row is gone.
    Pieces->CategorySizeRow(0).km_type_row = -1;
    BattleUnit_MakeParam_SummonPc(U, CALLED, SUMMONER, JIN, 0);
    const FUnitBattleRow& B = Unit(U);
    EXPECT_EQ(B.km_hp_max_base, 1) << "no start value: only the impression floor of 1";
    EXPECT_EQ(B.km_ap_butsu_base, 0);
    EXPECT_EQ(B.km_eva_w_butsu_base, 0);
    EXPECT_EQ(B.km_ct1_start_base, 0);
    EXPECT_EQ(B.km_attr_def_zan_base, 0);
    EXPECT_EQ(B.km_tension_base, 0);
    // Kept in one vector so that begin and end belong to the same object. Only the weapon message
    // is counted, because a report about the start row is allowed here.
    const std::vector<std::string> R = Reports();
    EXPECT_EQ(std::count(R.begin(), R.end(), "Invalid EqType!"), 0) << "no weapon value read";
    EXPECT_TRUE(Warnings.empty());
}

TEST_F(BattleUnitBuildSummon, BadStartWeaponIsWarnedOfWithTheStartRow)
{
    // An equipment row that does not exist. The character still wears a good axe, so an attack of
    // 0 shows that the build does not fall back on it.
    Pc(PC).km_eq_main_start = 9;
    BattleUnit_MakeParam_SummonPc(U, CALLED, SUMMONER, JIN, 0);
    ASSERT_EQ(Warnings,
              std::vector<std::string>{"Invalid Equipment Label (%d) in Main Slot! :: Slabel_sBTL_PC = %d"});
    EXPECT_EQ(WarningValues[0].Value, 9);
    // The warning names the start row (1), where the bad number stands, not the called character's
    // party record (2).
    EXPECT_EQ(WarningValues[0].Source, PC);
    EXPECT_EQ(Unit(U).km_ap_butsu_base, 0);
}

TEST_F(BattleUnitBuildSummon, MonsterEntersAtTheSummonersLevelWithinOneTo99)
{
    Sheets->EnterUnit(45, -1, 2);
    // HP 100 growing 10 % a level: the HP tells the level it was built at.
    Monster(MON).km_hp_base = 100;
    for (s_short& Growth : Monster(MON).km_growth_type)
        Growth = 1;
    struct FCase
    {
        int32 SummonerLevel, Expected;
    };
    // The limits hold at both ends: a summoner of level 0 calls a monster of level 1, and one of
    // level 120 calls one of level 99.
    for (const FCase& C : {FCase{0, 1}, FCase{120, 99}, FCase{50, 50}})
    {
        StandIns->Calls.clear();
        Unit(45).km_btl_lv = s_short(C.SummonerLevel);
        // A leftover character link, set again before each build. The build has to replace it with
        // -1, or the unit would be both a character and a monster.
        Unit(U).km_id_pc = 6;
        EXPECT_EQ(BattleUnit_MakeParam_SummonMons(U, MON, 45, JIN, 0), -1);
        EXPECT_EQ(Unit(U).km_btl_lv, C.Expected) << C.SummonerLevel;
        EXPECT_EQ(Unit(U).km_id_pc, -1);
        EXPECT_EQ(Unit(U).km_id_mons, MON);
        EXPECT_EQ(Unit(U).km_hp_max_base, UnitBtlMons_CalcParam_Base(U, MON, C.Expected, 0));
        // Current HP comes from the formation layer, whereas the field above is checked against
        // the base layer at the same level.
        EXPECT_EQ(Unit(U).km_hp_now, UnitBtlMons_CalcParam_Jin(U, MON, C.Expected, JIN, 0, 0));
    }
}

TEST_F(BattleUnitBuildSummon, BadUnitsOrRowsAreReportedAndBuildNothing)
{
    struct FCase
    {
        // Both builders take unit, row, summoner, formation and slot in this order, so one table
        // can drive them. Row is a party record for a character and a monster number for a
        // monster.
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
        // Drops the reports of the previous case; without it the count below would grow past 1.
        Builtins->Clear();
        const FUnitBattleRow Before = Unit(U);
        EXPECT_EQ(C.Build(C.Unit, C.Row, C.Summoner, JIN, 0), -1);
        EXPECT_EQ(Reports().size(), 1u) << C.Unit << ", " << C.Row << ", " << C.Summoner;
        EXPECT_EQ(std::memcmp(&Before, &Unit(U), sizeof(FUnitBattleRow)), 0);
    }
}
} // namespace
