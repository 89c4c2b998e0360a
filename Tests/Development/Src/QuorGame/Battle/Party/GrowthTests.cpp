#include "Development/Src/QuorGame/Battle/Common/BattleCommonHelpers.h"
#include "Development/Src/QuorGame/Battle/Party/UnitGrowth.h"
#include "Development/Src/QuorGame/Battle/Unit/UnitParamAccess.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleSheetFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using FSourceRow = FQuorPlanDatadefine_battle_sys_unitprm_expSt;
using FLvDifRow = FQuorPlanDatadefine_battle_sys_lvdif_offsetSt;
using FDecRow = FQuorPlanDatadefine_battle_sys_dec_offsetSt;
using FLogRow = FQuorPlanDatat_unit_battle_growth_logSt;
using FMessageRow = FQuorPlanDatadefine_battle_sys_gr_messageSt;
using FPcRow = FQuorPlanDataunit_battle_pcSt;

constexpr int32 UNIT = 0; // battle unit of character 0
constexpr int32 HERO = 0;
constexpr int32 PC = 1;      // its unit_battle_pc row
constexpr int32 RECORDS = 99; // growth records: level L needs 100 x (L - 1)
constexpr int32 STR = 2;
constexpr int32 ATTACK = 1; // an action of attack category 1

// Character 0 as battle unit 0 with a growth table of its own, a neutral
// level-difference row per difference -1..1 (others at 5000 x (2 + d)), the
// growth sources all off, one attack category and a free growth log.
class GrowthTest : public FBattleTest
{
protected:
    void SetUp() override
    {
        FBattleTest::SetUp();
        Sheets->Rows<FQuorPlanDatat_system_workSt>(PLANDTID_t_system_work, 1);
        Sheets->Rows<FQuorPlanDatat_battle_action_hit_logSt>(PLANDTID_t_battle_action_hit_log, 1);
        Sheets->Rows<FSourceRow>(PLANDTID_define_battle_sys_unitprm_exp, 25);
        Sheets->Rows<FLvDifRow>(PLANDTID_define_battle_sys_lvdif_offset, 3);
        for (int32 D = -1; D <= 1; ++D)
        {
            FLvDifRow& R = Sheets->Row<FLvDifRow>(PLANDTID_define_battle_sys_lvdif_offset, D + 1);
            R.km_lv_dif = s_char(D);
            R.km_lv_dif_hosei_skill = R.km_btl_rank_hosei_skill = R.km_lv_dif_hosei_hpap = 10000;
            R.km_lv_dif_hosei_others = 5000 * (2 + D);
            R.km_btl_rank_hosei_hpap = R.km_btl_rank_hosei_others = R.km_btl_rank_hosei_hpap_dec = 10000;
            R.km_lv_dif_hosei_eq = 5000 * (2 + D);
            R.km_btl_rank_hosei_eq = 10000;
        }
        Sheets->Rows<FQuorPlanDatabattle_act_skill_categorySt>(PLANDTID_battle_act_skill_category, 2);
        Sheets->Row<FQuorPlanDatabattle_act_skill_categorySt>(PLANDTID_battle_act_skill_category, 1).km_attack_flag =
            1;
        Sheets->Action(ATTACK).km_need_act_category = 1;
        Sheets->Action(0).km_need_act_category = -1;
        Sheets->Rows<FPcRow>(PLANDTID_unit_battle_pc, 2);
        Sheets->Rows<FQuorPlanDataunit_growth_paraSt>(PLANDTID_unit_growth_para, 1);
        Sheets->Cast(PLANDTID_unit_growth_para, RECORDS, 0, 8);
        for (int32 K = 0; K < RECORDS; ++K)
            Sheets->Poke<int32>(PLANDTID_unit_growth_para, 0, K * 8, 100 * K);
        Sheets->Param(HERO).km_btl_pc_id = PC;
        Sheets->Param(HERO).km_union_id = 0;
        for (int32 L = 1; L <= 6; ++L)
            Sheets->Param(HERO).km_hp_level = 1; // every parameter starts at level 1
        Sheets->Param(HERO).km_str_level = 1;
        Sheets->EnterUnit(UNIT, HERO);
        Sheets->Rows<FLogRow>(PLANDTID_t_unit_battle_growth_log, 8);
        Sheets->Rows<FMessageRow>(PLANDTID_define_battle_sys_gr_message, 13);
        UnitGrowth_InitBeforeBattle_InitBattleGrowthLog();
    }
    FSourceRow& Source(int32 Row) { return Sheets->Row<FSourceRow>(PLANDTID_define_battle_sys_unitprm_exp, Row); }
    void SetSource(int32 Row, int32 Base, int32 Critical = 0, int32 NotHit = 0)
    {
        Source(Row).km_base_exp = u_char(Base);
        Source(Row).km_hosei_critical = s_short(Critical);
        Source(Row).km_hosei_not_hit = s_short(NotHit);
    }
    FPcRow& Pc() { return Sheets->Row<FPcRow>(PLANDTID_unit_battle_pc, PC); }
    FLogRow& Log(int32 Row) { return Sheets->Row<FLogRow>(PLANDTID_t_unit_battle_growth_log, Row); }
    // Hits of the current action on units of the given levels (units 41...).
    void Hits(std::vector<std::pair<int32, int32>> LevelAndType)
    {
        UnitGrowthCommon_InitHitLog();
        for (size_t I = 0; I < LevelAndType.size(); ++I)
        {
            Sheets->Unit(41 + int32(I)).km_btl_lv = s_short(LevelAndType[I].first);
            UnitGrowthCommon_SetHitLog(41 + int32(I), LevelAndType[I].second, int32(I));
        }
    }
    void Turn(int32 T) { Sheets->Row<FQuorPlanDatat_battle_mainworkSt>(PLANDTID_t_battle_mainwork, 0).km_turn = T; }
};

// ---- Corrections and the hit log ----

TEST_F(GrowthTest, ActionExperienceIsTheMeanOverTheLoggedHits)
{
    SetSource(UNITPRM_STR_ATTACK, 20, 15000, 5000);
    struct FCase
    {
        const char* What;
        std::vector<std::pair<int32, int32>> Hits;
        int32 Expected;
    } Cases[] = {
        {"30, 20 and 10 average 20", {{1, 0}, {0, 0}, {-1, 0}}, 20},
        {"a level past the largest key reads the largest", {{9, 0}}, 30},
        {"a critical hit and a miss", {{0, 1}, {0, -1}}, (30 + 10) / 2},
        {"no hit earns nothing", {}, 0},
    };
    for (const FCase& C : Cases)
    {
        Hits(C.Hits);
        EXPECT_EQ(UnitGrowthCommon_CalcGetExp_AllTarget(UNIT, 0), C.Expected) << C.What;
    }
    // A -1 unit ends the list early.
    Hits({{0, 0}, {1, 0}});
    UnitGrowthCommon_SetTargetUnit(0, -1);
    EXPECT_EQ(UnitGrowthCommon_CalcGetExp_AllTarget(UNIT, 0), 0);
}

TEST_F(GrowthTest, HitLogKeepsEightyEntriesAndConvertsReactions)
{
    for (int32 I = 0; I < HIT_LOG_COUNT + 1; ++I)
        UnitGrowthCommon_WriteHitLog(41, 1, 0);
    EXPECT_EQ(UnitGrowthCommon_GetHitCount(), HIT_LOG_COUNT);
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_Warning), 1);
    struct FCase
    {
        int32 Reaction, Critical, Expected;
    } Cases[] = {{1, 0, 0}, {1, 1, 1}, {2, 1, 1}, {2, 0, -1}, {0, 0, -1}};
    for (const FCase& C : Cases)
        EXPECT_EQ(UnitGrowthCommon_ConvertHitType(C.Reaction, C.Critical), C.Expected) << C.Reaction;
}

TEST_F(GrowthTest, LossPercentagesAreHeldToTheTable)
{
    Sheets->Rows<FDecRow>(PLANDTID_define_battle_sys_dec_offset, 3);
    const int32 Rows[][3] = {{0, 1000, 2000}, {50, 3000, 4000}, {100, 5000, 6000}};
    for (int32 R = 0; R < 3; ++R)
    {
        FDecRow& D = Sheets->Row<FDecRow>(PLANDTID_define_battle_sys_dec_offset, R);
        D.km_dec_rate = s_char(Rows[R][0]);
        D.km_hp_dec_hosei = Rows[R][1];
        D.km_ap_dec_hosei = Rows[R][2];
    }
    struct FCase
    {
        int32 Percent, Flag, Expected;
    } Cases[] = {{-5, 0, 1000}, {25, 0, 3000}, {50, 1, 4000}, {150, 0, 5000}, {25, 2, 10000}};
    for (const FCase& C : Cases)
        EXPECT_EQ(UnitGrowthCommon_GetHpApDecHosei(C.Percent, C.Flag), C.Expected) << C.Percent;
    // 250 of 1000 HP is 25 %: 10 x 3000 / 10000.
    Source(UNITPRM_HP_DAMAGE).km_base_exp = 10;
    Sheets->Unit(UNIT).km_hp_max = 1000;
    Pc().km_growth_type[0] = 0;
    UnitGrowthParam_HpDec(UNIT, 250);
    EXPECT_EQ(Sheets->Unit(UNIT).km_hp_exp2, 3);
}

TEST_F(GrowthTest, GuestsAndUnitsWithoutCharacterDoNotGrow)
{
    EXPECT_EQ(UnitGrowthCommon_CheckNoGrowthBattleUnit(UNIT), 0);
    EXPECT_EQ(UnitGrowthCommon_CheckNoGrowthBattleUnit(6), 1) << "no character";
    for (int32 Type : {1, 2})
    {
        Sheets->Union(0).km_union_type = s_short(Type);
        EXPECT_EQ(UnitGrowthCommon_CheckNoGrowthBattleUnit(UNIT), 1) << Type;
    }
}

// ---- During battle ----

TEST_F(GrowthTest, ActionsGrowBeforeTurnThirtyAndStopAtTheLevel99Threshold)
{
    Source(UNITPRM_STR_ATTACK).km_base_exp = 20;
    Hits({{0, 0}});
    struct FCase
    {
        int32 Turn, Before, Expected;
    } Cases[] = {{29, 0, 20}, {30, 0, 0}, {0, 9790, 9800}, {0, 9800, 9800}};
    for (const FCase& C : Cases)
    {
        Turn(C.Turn);
        Sheets->Unit(UNIT).km_str_exp2 = C.Before;
        UnitGrowth(UNIT, ATTACK);
        EXPECT_EQ(Sheets->Unit(UNIT).km_str_exp2, C.Expected) << C.Turn << " " << C.Before;
    }
}

TEST_F(GrowthTest, ReadyingTrainsStrBeforeMgc)
{
    Source(UNITPRM_STR_READY).km_base_exp = 4;
    Source(UNITPRM_MGC_READY).km_base_exp = 6;
    Source(UNITPRM_SPD_READY).km_base_exp = 2;
    struct FCase
    {
        uint32 Flags;
        int32 Str, Mgc;
    } Cases[] = {{0x2000, 4, 0}, {0x4000, 0, 6}, {0x6000, 4, 0}, {0, 0, 0}};
    for (const FCase& C : Cases)
    {
        Sheets->Unit(UNIT).km_str_exp2 = Sheets->Unit(UNIT).km_mgc_exp2 = Sheets->Unit(UNIT).km_spd_exp2 = 0;
        Sheets->Action(0).km_action_attr = C.Flags;
        UnitGrowth_Ready_Raw(UNIT, UNIT, 0);
        EXPECT_EQ(Sheets->Unit(UNIT).km_str_exp2, C.Str) << C.Flags;
        EXPECT_EQ(Sheets->Unit(UNIT).km_mgc_exp2, C.Mgc) << C.Flags;
        EXPECT_EQ(Sheets->Unit(UNIT).km_spd_exp2, 2) << C.Flags;
    }
}

// ---- After battle ----

TEST_F(GrowthTest, LevelUpKeepsTheBaseAboveTheLevelValueAndLogsShownRises)
{
    Sheets->Row<FMessageRow>(PLANDTID_define_battle_sys_gr_message, 0).km_gr_disp = 1;
    Sheets->Row<FMessageRow>(PLANDTID_define_battle_sys_gr_message, 0).km_gr_message_id = 77;
    // Growth per level of type 0: +2 % a level in the first records.
    for (int32 K = 0; K < RECORDS; ++K)
        Sheets->Poke<uint8>(PLANDTID_unit_growth_para, 0, K * 8 + 4, 20);
    // Start 1000; levels 1-4 give 1020, 1040, 1060, 1081.
    Pc().km_str_start = 10;
    const int32 StrWord = Common_MakeGlobalKey(PLANDTID_word_phrase, 81);
    struct FCase
    {
        const char* What;
        int32 Base, Exp2nd, Level, NewBase;
        bool bLogged, bWarned;
    } Cases[] = {
        {"no battle experience", 1300, 0, 1, 1300, false, false},
        {"two levels keep the 280 above the level value", 1300, 200, 3, 1060 + 280, false, false},
        {"a rise of the shown value is logged", 1090, 300, 4, 1081 + 70, true, false},
        {"a base below its level value keeps nothing extra", 1000, 300, 4, 1081, false, true},
    };
    for (const FCase& C : Cases)
    {
        UnitGrowth_InitBeforeBattle_InitBattleGrowthLog();
        Builtins->Clear();
        Sheets->Param(HERO).km_str_level = 1;
        Sheets->Param(HERO).km_str_exp = 0;
        Sheets->Param(HERO).km_str_base = s_short(C.Base);
        Sheets->Unit(UNIT).km_str_exp2 = C.Exp2nd;
        EXPECT_EQ(UnitGrowthParam_AfterBattle_Raw(UNIT, STR), C.Level > 1 ? 1 : 0) << C.What;
        EXPECT_EQ(Sheets->Param(HERO).km_str_level, C.Level) << C.What;
        EXPECT_EQ(Sheets->Param(HERO).km_str_base, C.NewBase) << C.What;
        EXPECT_EQ(Log(0).km_log_unit, C.bLogged ? HERO : -1) << C.What;
        EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_Warning), C.bWarned ? 1 : 0) << C.What;
        if (C.bLogged)
        {
            EXPECT_EQ(Log(0).km_log_message, 77);
            EXPECT_EQ(Log(0).km_log_name, StrWord);
            // A second rise of the same parameter adds no line.
            UnitGrowthParam_SetResultLog(HERO, STR);
            EXPECT_EQ(Log(1).km_log_unit, -1);
        }
    }
}

TEST_F(GrowthTest, ReserveLeadersOutsideEveryUnionReceiveTwoThirds)
{
    struct FCase
    {
        const char* What;
        int32 Member, Union, Leader, Exp2nd, Expected;
    } Cases[] = {
        {"10 gives 6", 1, -1, 1, 10, 6},
        {"1 gives nothing", 1, -1, 1, 1, 0},
        {"in a union", 1, 2, 1, 10, 0},
        {"not a leader", 1, -1, 0, 10, 0},
        {"not a member", 0, -1, 1, 10, 0},
    };
    for (const FCase& C : Cases)
    {
        FUnitParamRow& R = Sheets->Param(3);
        R.km_btl_pc_id = PC;
        R.km_is_party_member = s_char(C.Member);
        R.km_is_party_leader = s_char(C.Leader);
        R.km_union_id = s_char(C.Union);
        R.km_spd_exp = 0;
        R.km_spd_level = 1;
        Sheets->Unit(UNIT).km_spd_exp2 = C.Exp2nd;
        EXPECT_EQ(UnitGrowthCommon_IsOutOfUnionLeader(3), C.Member == 1 && C.Union == -1 && C.Leader == 1) << C.What;
        UnitGrowthParam_AfterBattle_ReserveMember_All(UNIT);
        EXPECT_EQ(R.km_spd_exp, C.Expected) << C.What;
    }
}

// ---- Party-talk bonus ----

TEST_F(GrowthTest, TalkBonusAddsItsPercentOnlyWhenOpen)
{
    using FTalkRow = FQuorPlanDatadefine_battle_sys_nakama_talkSt;
    Sheets->Rows<FTalkRow>(PLANDTID_define_battle_sys_nakama_talk, 2);
    Sheets->Row<FTalkRow>(PLANDTID_define_battle_sys_nakama_talk, 0).km_talk_pc_id = 7;
    Sheets->Row<FTalkRow>(PLANDTID_define_battle_sys_nakama_talk, 1).km_talk_pc_id = PC;
    Sheets->Row<FTalkRow>(PLANDTID_define_battle_sys_nakama_talk, 1).km_talk_bonus[0] = 10;
    EXPECT_EQ(UnitGrowthParam_NakamaTalkBonus_CalcBonusParam(HERO, 0, 2000), 2000) << "closed";
    UnitGrowthParam_NakamaTalkBonus_SetOpenFlag(HERO, 1);
    EXPECT_EQ(UnitGrowthParam_NakamaTalkBonus_CalcBonusParam(HERO, 0, 2000), 2200);
    EXPECT_EQ(UnitGrowthParam_NakamaTalkBonus_CalcBonusParam(HERO, 5, 2000), 2000) << "UNQ";
    EXPECT_EQ(UnitGrowthParam_NakamaTalkBonus_GetParamBonus_Raw(1, 5), 0);
    EXPECT_EQ(Builtins->FailedAsserts().size(), 1u);
}
} // namespace
