/*
 * Checks how units earn, store and commit growth. An action, a block or the end of a battle adds
 * experience to counters on the battle unit's row, and the after-battle step moves it to the
 * character's lasting row, where it raises levels, base values, weapons and class and leaves lines
 * in the growth log. Tests fill the source tables and the hit log first, since the amounts and
 * corrections are read from there. Rows live on between the cases of a loop, so loops reset the
 * counters they compare. Random draws come from scripted results.
 */
#include "Development/Src/QuorGame/Battle/Party/SkillData.h"
#include "Development/Src/QuorGame/Battle/Unit/UnitParamAccess.h"
#include "Tests/Development/Src/QuorGame/Battle/Party/GrowthFixture.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace
{
using FDecRow = FQuorPlanDatadefine_battle_sys_dec_offsetSt;

// ---- Corrections and the hit log ----

TEST_F(GrowthTest, ActionExperienceIsTheMeanOverTheLoggedHits)
{
    // Base 20 with corrections of 15000 and 5000, counted in ten-thousandths: 20 x 15000 / 10000 =
    // 30 for a higher level or a critical hit, and 20 x 5000 / 10000 = 10 for a lower level or a
    // miss.
    SetSource(UNITPRM_STR_ATTACK, 20, 15000, 5000);
    struct FCase
    {
        const char* What;
        // Each pair is a level value and a hit type: 1 critical, 0 normal, -1 a miss.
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
        // An empty list leaves no count to divide by, and the expected answer is then 0 and not a
        // division by zero.
        Hits(C.Hits);
        EXPECT_EQ(UnitGrowthCommon_CalcGetExp_AllTarget(UNIT, 0), C.Expected) << C.What;
    }
    // A -1 unit ends the list early.
    Hits({{0, 0}, {1, 0}});
    // Entry 1 still holds a hit that would be worth 30, but the scan stops at entry 0, so neither
    // is counted and the result is 0.
    UnitGrowthCommon_SetTargetUnit(0, -1);
    EXPECT_EQ(UnitGrowthCommon_CalcGetExp_AllTarget(UNIT, 0), 0);
}

TEST_F(GrowthTest, HitLogKeepsEightyEntriesAndConvertsReactions)
{
    // One write more than the log holds: the last one finds it full, raises a single warning and
    // leaves the count at HIT_LOG_COUNT.
    for (int32 I = 0; I < HIT_LOG_COUNT + 1; ++I)
        UnitGrowthCommon_WriteHitLog(41, 1, 0);
    EXPECT_EQ(UnitGrowthCommon_GetHitCount(), HIT_LOG_COUNT);
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_Warning), 1);
    struct FCase
    {
        // Reaction 1 is a hit that turns critical with the flag, reaction 2 counts as a critical
        // with the flag and as a miss without it, and reaction 0 is a miss. The results are the
        // hit types that the corrections of the test above go by.
        int32 Reaction, Critical, Expected;
    } Cases[] = {{1, 0, 0}, {1, 1, 1}, {2, 1, 1}, {2, 0, -1}, {0, 0, -1}};
    for (const FCase& C : Cases)
        EXPECT_EQ(UnitGrowthCommon_ConvertHitType(C.Reaction, C.Critical), C.Expected) << C.Reaction;
}

TEST_F(GrowthTest, LossPercentagesAreHeldToTheTable)
{
    Sheets->Rows<FDecRow>(PLANDTID_define_battle_sys_dec_offset, 3);
    // The first column is the key, a loss in percent. The other two are the HP and the AP factor
    // in ten-thousandths.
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
        // A loss between two keys takes the next higher row: 25 reads the row of 50 and gives
        // 3000. Below 0 the row of 0 applies, above 100 the row of 100. Flag 0 picks the HP
        // factor, 1 the AP factor, and 2 gives the neutral 10000.
        int32 Percent, Flag, Expected;
    } Cases[] = {{-5, 0, 1000}, {25, 0, 3000}, {50, 1, 4000}, {150, 0, 5000}, {25, 2, 10000}};
    for (const FCase& C : Cases)
        EXPECT_EQ(UnitGrowthCommon_GetHpApDecHosei(C.Percent, C.Flag), C.Expected) << C.Percent;
    // 250 of 1000 HP is 25 %: 10 x 3000 / 10000.
    Source(UNITPRM_HP_DAMAGE).km_base_exp = 10;
    // The function is handed the loss in points, so it needs the maximum to turn 250 into a
    // percentage.
    Sheets->Unit(UNIT).km_hp_max = 1000;
    Pc().km_growth_type[0] = 0;
    UnitGrowthParam_HpDec(UNIT, 250);
    EXPECT_EQ(Sheets->Unit(UNIT).km_hp_exp2, 3);
}

TEST_F(GrowthTest, GuestsAndUnitsWithoutCharacterDoNotGrow)
{
    // UNIT can grow in the union the fixture gives it, so the refusals in the loop below come from
    // the changed type alone.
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
        // Turn 30 is the first without growth. Near the cap a gain is cut and not refused: 9790 +
        // 20 would be 9810 and is stored as 9800.
        int32 Turn, Before, Expected;
    } Cases[] = {{29, 0, 20}, {30, 0, 0}, {0, 9790, 9800}, {0, 9800, 9800}};
    for (const FCase& C : Cases)
    {
        Turn(C.Turn);
        // Set afresh because UnitGrowth adds to the counter; otherwise the 20 of the first case
        // would still be there in the turn 30 case.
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
        // 0x2000 trains STR and 0x4000 trains MGC. With both set STR takes precedence and MGC gets
        // nothing. SPD gains its 2 whatever the flags.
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

TEST_F(GrowthTest, TheActionsKindChoosesTheParametersItTrains)
{
    SetSource(UNITPRM_STR_ATTACK, 20);
    SetSource(UNITPRM_STR_ARTS, 30);
    SetSource(UNITPRM_MGC_SKILL, 40);
    SetSource(UNITPRM_SPD_ACTION, 5);
    SetSource(UNITPRM_UNQ_ACTION, 7);
    Hits({{0, 0}});
    struct FCase
    {
        const char* What;
        // Category 1 marks an attack and wins over the kind. -1 has the lowest bit set as well,
        // yet goes by kind, so a bare bit test would turn the arts, magic and item cases into
        // attacks.
        int32 Category;
        uint32 Kind;
        int32 Str, Mgc;
    } Cases[] = {
        {"an attack trains STR", 1, 0, 20, 0},
        {"fighting arts train STR", -1, ACTION_FLAG_ARTS, 30, 0},
        {"a mystic skill trains MGC, not STR", -1, ACTION_FLAG_MAGIC, 0, 40},
        {"an item skill trains neither", -1, ACTION_FLAG_ITEM, 0, 0},
        {"a category without the attack flag goes by kind", 0, ACTION_FLAG_MAGIC, 0, 40},
    };
    for (const FCase& C : Cases)
    {
        FUnitBattleRow& U = Sheets->Unit(UNIT);
        U.km_str_exp2 = U.km_mgc_exp2 = U.km_spd_exp2 = U.km_idn_exp2 = 0;
        Sheets->Action(2).km_need_act_category = s_short(C.Category);
        Sheets->Action(2).km_seigyo = C.Kind;
        UnitGrowthParam(UNIT, 2);
        EXPECT_EQ(U.km_str_exp2, C.Str) << C.What;
        EXPECT_EQ(U.km_mgc_exp2, C.Mgc) << C.What;
        // SPD and IDN are paid for acting at all, so they gain 5 and 7 even where STR and MGC get
        // nothing, as with an item.
        EXPECT_EQ(U.km_spd_exp2, 5) << C.What;
        EXPECT_EQ(U.km_idn_exp2, 7) << C.What;
    }
}

// ---- After battle ----

TEST_F(GrowthTest, LevelUpKeepsTheBaseAboveTheLevelValueAndLogsShownRises)
{
    Sheets->Row<FMessageRow>(PLANDTID_define_battle_sys_gr_message, 0).km_gr_disp = 1;
    // 77 is a marker: the log line of a parameter rise must carry it back.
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
        // Each level takes 100 experience, so 200 leads from level 1 to 3 and 300 to level 4. What
        // the base has above its old level value is carried over: 1090 - 1020 = 70 gives 1081 + 70
        // = 1151. The shown value is the base divided by 100, so here 10 becomes 11 and is logged,
        // while 1300 to 1340 stays at 13.
        int32 Base, Exp2nd, Level, NewBase;
        // The warning belongs to a base of 1000, which lies 20 below its level value 1020. The
        // surplus then counts as 0 and not as -20, so the new base is exactly 1081.
        bool bLogged, bWarned;
    } Cases[] = {
        {"no battle experience", 1300, 0, 1, 1300, false, false},
        {"two levels keep the 280 above the level value", 1300, 200, 3, 1060 + 280, false, false},
        {"a rise of the shown value is logged", 1090, 300, 4, 1081 + 70, true, false},
        {"a base below its level value keeps nothing extra", 1000, 300, 4, 1081, false, true},
    };
    for (const FCase& C : Cases)
    {
        // The log and the recorded calls are emptied so that row 0 and the warning count speak for
        // this case alone.
        UnitGrowth_InitBeforeBattle_InitBattleGrowthLog();
        Builtins->Clear();
        Sheets->Param(HERO).km_str_level = 1;
        Sheets->Param(HERO).km_str_exp = 0;
        Sheets->Param(HERO).km_str_base = s_short(C.Base);
        Sheets->Unit(UNIT).km_str_exp2 = C.Exp2nd;
        EXPECT_EQ(UnitGrowthParam_AfterBattle_Raw(UNIT, STR), C.Level > 1 ? 1 : 0) << C.What;
        EXPECT_EQ(Sheets->Param(HERO).km_str_level, C.Level) << C.What;
        // Level values build on truncated results: 1040 x 1.02 = 1060.8 counts as 1060, and 1060 x
        // 1.02 = 1081.2 as 1081. Rounding once at the end would give other numbers.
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

TEST_F(GrowthTest, EndOfBattleExperienceWithSymbolsAndTheHpOfAStrLevelUp)
{
    SetSource(UNITPRM_STR_ALIVE, 100);
    SetSource(UNITPRM_HP_STR_LVUP, 6);
    // n symbols of the encounter multiply the experience by (11n - 1) / 10.
    struct FCase
    {
        const char* What;
        // (11n - 1) / 10 is 1 for one symbol and 4.3 for four, so 100 stays 100 or becomes 430. A
        // monster level of -1 halves it to 50. HP gains its 6 when the STR experience reaches a
        // level, which takes 100: 100 and 430 do, 50 does not. The 6 is neither multiplied by the
        // symbols nor paid once per level.
        int32 Symbols, MonsterLevel, Str, Hp;
    } Cases[] = {
        {"one symbol, a level up of STR adds HP", 1, 0, 100, 6},
        {"four symbols multiply by 43 / 10", 4, 0, 430, 6},
        {"weaker monsters give less and no level", 1, -1, 50, 0},
    };
    for (const FCase& C : Cases)
    {
        Symbols(C.Symbols);
        FUnitBattleRow& U = Sheets->Unit(UNIT);
        U.km_str_exp2 = U.km_hp_exp2 = 0;
        UnitGrowthParam_BtlAlive(UNIT, C.MonsterLevel);
        EXPECT_EQ(U.km_str_exp2, C.Str) << C.What;
        EXPECT_EQ(U.km_hp_exp2, C.Hp) << C.What;
    }
}

TEST_F(GrowthTest, ReserveLeadersOutsideEveryUnionReceiveTwoThirds)
{
    struct FCase
    {
        const char* What;
        // The receiver must be a member, a leader and in no union; three cases break these one at
        // a time. The share is truncated: 10 x 2 / 3 = 6 and 1 x 2 / 3 = 0. In signed 32 bits
        // 4,000,000,000 would turn negative and miss the cap of 9800.
        int32 Member, Union, Leader, Exp2nd, Expected;
    } Cases[] = {
        {"10 gives 6", 1, -1, 1, 10, 6},   {"1 gives nothing", 1, -1, 1, 1, 0},
        {"in a union", 1, 2, 1, 10, 0},    {"not a leader", 1, -1, 0, 10, 0},
        {"not a member", 0, -1, 1, 10, 0},
        // 2 x 2,000,000,000 passes 32 bits: taken whole, the gain reaches the cap.
        {"a doubled total past 32 bits", 1, -1, 1, 2000000000, 9800},
    };
    for (const FCase& C : Cases)
    {
        FUnitParamRow& R = Sheets->Param(3);
        R.km_btl_pc_id = PC;
        R.km_is_party_member = s_char(C.Member);
        R.km_is_party_leader = s_char(C.Leader);
        R.km_union_id = s_char(C.Union);
        // From 0 at level 1 the final value equals the share received, and the gain of one case
        // stays out of the next.
        R.km_spd_exp = 0;
        R.km_spd_level = 1;
        Sheets->Unit(UNIT).km_spd_exp2 = C.Exp2nd;
        EXPECT_EQ(UnitGrowthCommon_IsOutOfUnionLeader(3), C.Member == 1 && C.Union == -1 && C.Leader == 1)
            << C.What;
        UnitGrowthParam_AfterBattle_ReserveMember_All(UNIT);
        EXPECT_EQ(R.km_spd_exp, C.Expected) << C.What;
    }
}

// ---- Party-talk bonus ----

TEST_F(GrowthTest, TalkBonusAddsItsPercentOnlyWhenOpen)
{
    using FTalkRow = FQuorPlanDatadefine_battle_sys_nakama_talkSt;
    Sheets->Rows<FTalkRow>(PLANDTID_define_battle_sys_nakama_talk, 2);
    // Row 0 belongs to another character, so the bonus has to be found by matching the id and not
    // by taking the first row.
    Sheets->Row<FTalkRow>(PLANDTID_define_battle_sys_nakama_talk, 0).km_talk_pc_id = 7;
    Sheets->Row<FTalkRow>(PLANDTID_define_battle_sys_nakama_talk, 1).km_talk_pc_id = PC;
    Sheets->Row<FTalkRow>(PLANDTID_define_battle_sys_nakama_talk, 1).km_talk_bonus[0] = 10;
    // The percentage is already in the table, but without the open flag the value passes through
    // unchanged. Once open, 2000 + 2000 x 10 / 100 = 2200.
    EXPECT_EQ(UnitGrowthParam_NakamaTalkBonus_CalcBonusParam(HERO, 0, 2000), 2000) << "closed";
    UnitGrowthParam_NakamaTalkBonus_SetOpenFlag(HERO, 1);
    EXPECT_EQ(UnitGrowthParam_NakamaTalkBonus_CalcBonusParam(HERO, 0, 2000), 2200);
    EXPECT_EQ(UnitGrowthParam_NakamaTalkBonus_CalcBonusParam(HERO, 5, 2000), 2000) << "UNQ";
    EXPECT_EQ(UnitGrowthParam_NakamaTalkBonus_GetParamBonus_Raw(1, 5), 0);
    // This counts the failed asserts of the whole test: index 5, handed to both functions above,
    // leaves a single one, so one of the two turns it away quietly.
    EXPECT_EQ(Builtins->FailedAsserts().size(), 1u);
}
// ---- Weapons ----

TEST_F(EquipGrowthTest, AttacksTrainTheWeaponsAndBlocksTheShield)
{
    SetSource(UNITPRM_WEAPON_HIT, 10);
    SetSource(UNITPRM_SHIELD_BLOCK, 8);
    SetSource(UNITPRM_SHIELD_READY, 2);
    Hits({{0, 0}});
    struct FCase
    {
        const char* What;
        // Piece 1 is a shield and piece 2 a sword. At 50 percent each sword gets 10 x 50 / 100 =
        // 5. Style 9 has no row and falls back to the full 10, not to 0.
        int32 SubPiece, Style, Main, Sub;
    } Cases[] = {
        {"a shield gains nothing from attacks", 1, 0, 10, 0},
        {"a second sword gains as the main one", 2, 0, 10, 10},
        {"a style of 50 percent halves it", 2, 1, 5, 5},
        {"a style without a row counts 100 percent", 1, 9, 10, 0},
    };
    for (const FCase& C : Cases)
    {
        Weapon(1).km_eq_globalkey = FEquipmentRows::Key(C.SubPiece);
        Sheets->Param(HERO).km_eq_style = u_char(C.Style);
        Sheets->Unit(UNIT).km_main_exp2 = Sheets->Unit(UNIT).km_sub_exp2 = 0;
        EquipGrowth_Weapon(UNIT, ATTACK);
        EXPECT_EQ(Sheets->Unit(UNIT).km_main_exp2, C.Main) << C.What;
        EXPECT_EQ(Sheets->Unit(UNIT).km_sub_exp2, C.Sub) << C.What;
    }
    // The shield grows by a block and, with no weapon readying base, by readying.
    Weapon(1).km_eq_globalkey = FEquipmentRows::Key(1);
    // Cleared so that the 8 of the block shows alone. The main counter is left at the 10 of the
    // last case, which the final check relies on.
    Sheets->Unit(UNIT).km_sub_exp2 = 0;
    EquipGrowth_Shield(41, UNIT);
    EXPECT_EQ(Sheets->Unit(UNIT).km_sub_exp2, 8);
    // Each slot is paid from its own readying source: the shield's 2 is added to the 8, while the
    // main weapon has no base and keeps its 10.
    EquipGrowth_Weapon_Ready(UNIT, 41);
    EXPECT_EQ(Sheets->Unit(UNIT).km_sub_exp2, 10);
    EXPECT_EQ(Sheets->Unit(UNIT).km_main_exp2, 10) << "no readying base";
}

TEST_F(EquipGrowthTest, AfterBattleTheWeaponLevelsWithinItsRange)
{
    Sheets->Row<FMessageRow>(PLANDTID_define_battle_sys_gr_message, GROWTH_LOG_WEAPON).km_gr_disp = 1;
    Sheets->Row<FMessageRow>(PLANDTID_define_battle_sys_gr_message, GROWTH_LOG_WEAPON).km_gr_message_id = 61;
    struct FCase
    {
        const char* What;
        // The thresholds lie 100 apart with level 0 at 900: 1150 passes 1000 and 1100 and reaches
        // level 2, while 950 passes neither. At both ends the experience itself is held, at 1800
        // for level 9 and at 0 for level -9, so no surplus or debt builds up beyond the range.
        int32 Exp, Level, Battle, NewExp, NewLevel, Result;
    } Cases[] = {
        {"two levels", 900, 0, 250, 1150, 2, 1},
        {"not enough for a level", 900, 0, 50, 950, 0, 0},
        {"held at the highest threshold", 1800, 9, 100, 1800, 9, 0},
        {"held at the lowest threshold", 0, -9, -50, 0, -9, 0},
    };
    for (const FCase& C : Cases)
    {
        UnitGrowth_InitBeforeBattle_InitBattleGrowthLog();
        // Sets the slot anew, since the call under test rewrites its experience and level in
        // place.
        Worn(0, 0, C.Exp, C.Level);
        EXPECT_EQ(EquipGrowth_AfterBattle_Raw(HERO, 0, C.Battle), C.Result) << C.What;
        EXPECT_EQ(Weapon(0).km_eq_exp, C.NewExp) << C.What;
        EXPECT_EQ(Weapon(0).km_eq_lv, C.NewLevel) << C.What;
        EXPECT_EQ(Log(0).km_log_unit, C.Result ? HERO : -1) << C.What;
    }
    // The rise of "two levels": new base values and the sword's name in the log.
    Worn(0, 0, 900, 0);
    EquipGrowth_AfterBattle_Raw(HERO, 0, 250);
    EXPECT_EQ(Weapon(0).km_phy_atk_base, Weapon_CalcPhyAtk_Base(0, 2));
    // Keeps the check above meaningful: if levels 0 and 2 had the same attack, it would pass
    // without a recalculation.
    EXPECT_NE(Weapon(0).km_phy_atk_base, Weapon_CalcPhyAtk_Base(0, 0));
    EXPECT_EQ(Log(0).km_log_message, 61);
    EXPECT_EQ(Log(0).km_log_name, Common_MakeGlobalKey(PLANDTID_word_equipment, 12));
    // An empty slot is left alone.
    Weapon(1).km_eq_globalkey = -1;
    EXPECT_EQ(EquipGrowth_AfterBattle_Raw(HERO, 1, 500), 0);
    EXPECT_EQ(Weapon(1).km_eq_exp, 900);
}

// The whole victory step of one unit: battle experience committed, the
// weapon levelled and a class level-up, each in its own growth-log line.
TEST_F(EquipGrowthTest, VictoryCommitsParametersWeaponsAndClass)
{
    for (int32 Row : {GROWTH_LOG_PARAM, GROWTH_LOG_WEAPON, GROWTH_LOG_CLASS})
        Sheets->Row<FMessageRow>(PLANDTID_define_battle_sys_gr_message, Row).km_gr_disp = 1;
    using FClassRow = FQuorPlanDataunit_classSt;
    Sheets->Rows<FClassRow>(PLANDTID_unit_class, 2);
    for (int32 C = 0; C < 2; ++C)
    {
        FClassRow& R = Sheets->Row<FClassRow>(PLANDTID_unit_class, C);
        R.km_class_ancestry = 1;
        R.km_class_type = 1;
        R.km_class_level = u_char(C + 1);
        // The second class asks for a shown STR of 11. The hero starts at 1050, shown as 10, so
        // the class can rise only if the parameters are committed before the class is tested.
        R.km_need_unit_param_str = u_char(C == 1 ? 11 : 0);
    }
    Sheets->Param(HERO).km_class_id = 0;
    Pc().km_str_start = 10;
    for (int32 K = 0; K < RECORDS; ++K)
        Sheets->Poke<uint8>(PLANDTID_unit_growth_para, 0, K * 8 + 4, 50);
    Sheets->Param(HERO).km_str_base = 1050; // the level-1 value
    // 500 experience makes five levels at 5 % each, truncated at each step: 1050, 1102, 1157,
    // 1214, 1274, 1337. Shown as 13, this is enough for the next class.
    Sheets->Unit(UNIT).km_str_exp2 = 500;
    Sheets->Unit(UNIT).km_main_exp2 = 250;
    // 1 loses a draw, so the extra lotteries cannot add to the values checked below.
    Builtins->Fixed(EBuiltin::_Prog_GetRandom, 1);
    UnitGrowth_AfterBattle(UNIT, 0);
    EXPECT_EQ(Sheets->Param(HERO).km_str_level, 6);
    EXPECT_EQ(Sheets->Param(HERO).km_str_exp, 500);
    EXPECT_EQ(Weapon(0).km_eq_lv, 2);
    EXPECT_EQ(Sheets->Param(HERO).km_class_id, 1) << "shown STR 13 meets the next class";
    std::vector<int32> Lines;
    // A log row with unit -1 ends the list. The upper half of a name key is its sheet, which is
    // enough to tell the parameter, weapon and class lines apart and to check their order.
    for (int32 R = 0; R < 8 && Log(R).km_log_unit != -1; ++R)
        Lines.push_back(Log(R).km_log_name >> 16);
    EXPECT_EQ(Lines,
              (std::vector<int32>{PLANDTID_word_phrase, PLANDTID_word_equipment, PLANDTID_word_unit_class}));
}

// ---- Extra lotteries ----

// Every other parameter at level 1, every draw lost, and the character's
// weapon-category records, whose battle experience tells that fighting arts
// were used.
class LotteryTest : public GrowthTest
{
protected:
    void SetUp() override
    {
        GrowthTest::SetUp();
        constexpr int32 Record = int32(sizeof(FSkillLevelRecord));
        // A row holds one record for each weapon category, laid end to end, so its size is their
        // count times the record size.
        Sheets->Rows<FSkillLevelRecord>(PLANDTID_t_unit_skill_eqcategory, 1,
                                        SKILL_EQ_CATEGORY_COUNT * Record);
        Sheets->Cast(PLANDTID_t_unit_skill_eqcategory, SKILL_EQ_CATEGORY_COUNT, 0, Record);
        // Points the hero at row 0, the row ArtsExp writes to.
        Sheets->Param(HERO).km_eqcategory_growth = 0;
        // A draw is won on 0, so a fixed 1 loses and leaves the full series of draws to be
        // counted.
        Builtins->Fixed(EBuiltin::_Prog_GetRandom, 1);
        Sheets->Param(HERO).km_hp_level = Sheets->Param(HERO).km_ap_level = Sheets->Param(HERO).km_mgc_level =
            Sheets->Param(HERO).km_spd_level = Sheets->Param(HERO).km_idn_level = 1;
    }
    // Battle experience in the last weapon category.
    void ArtsExp(int32 Exp2nd)
    {
        // Using the last category means that a scan stopping one record early would miss the
        // experience.
        SkillData_Record<FSkillLevelRecord>(PLANDTID_t_unit_skill_eqcategory, 0, SKILL_EQ_CATEGORY_COUNT - 1)
            ->km_exp_2nd = Exp2nd;
    }
    // The odds of every draw, in order.
    std::vector<int32> Draws()
    {
        std::vector<int32> Out;
        for (const FBuiltinCall& C : Builtins->CallsOf(EBuiltin::_Prog_GetRandom))
            Out.push_back(C.Args[0]);
        return Out;
    }
    // Expands runs: {{3, 226}, {3, 452}} becomes 226 three times and then 452 three times.
    // Neighbouring runs with equal odds merge in the result, so splitting them only helps the
    // reader.
    static std::vector<int32> Repeat(std::vector<std::pair<int32, int32>> Runs)
    {
        std::vector<int32> Out;
        for (const auto& [Count, Odds] : Runs)
            Out.insert(Out.end(), size_t(Count), Odds);
        return Out;
    }
};

TEST_F(LotteryTest, DrawCountsAndOddsFollowSymbolsAndRankDifference)
{
    struct FCase
    {
        const char* What;
        // Six parameters draw once per symbol: 3 symbols give 18 draws. Arts put 3 draws at the
        // halved 226 in front, 21 in all. A rank difference of 10 makes 6 draws per parameter, 36
        // together. With one symbol, STR at level 99 gives 2 + 5 draws and at its cap 0 + 5. The
        // difference is monster level minus battle rank: 0 - 6 stops the draws, while 100 - 106 is
        // the same -6 but level 100 lifts the stop.
        int32 Symbols, Rank, MonsterLevel, StrLevel, StrBase, Arts;
        std::vector<int32> Expected;
    } Cases[] = {
        {"three symbols", 3, 0, 0, 1, 0, 0,
         Repeat({{3, 452}, {3, 452}, {3, 452}, {3, 452}, {3, 452}, {3, 452}})},
        {"fighting arts draw at HIGH first", 3, 0, 0, 1, 0, 1, Repeat({{3, 226}, {3, 452}, {15, 452}})},
        {"rank difference 10 adds three", 3, 0, 10, 1, 0, 0, Repeat({{36, 452}})},
        {"twelve symbols hold HIGH at 106", 12, 0, 0, 1, 0, 1, Repeat({{12, 106}, {72, 212}})},
        {"STR at level 99 draws twice as often", 1, 0, 0, 99, 0, 0, Repeat({{2, 512}, {5, 512}})},
        {"STR at its cap draws nothing", 1, 0, 0, 1, 25599, 0, Repeat({{5, 512}})},
        {"far weaker monsters draw nothing", 3, 6, 0, 1, 0, 0, {}},
        {"unless they are of level 100", 1, 106, 100, 1, 0, 0, Repeat({{6, 512}})},
    };
    for (const FCase& C : Cases)
    {
        // Drops the draws of the case before, so Draws() returns this case's alone. The losing
        // result is set once in SetUp, and the expected return of 0 relies on it still being in
        // force.
        Builtins->Clear();
        Symbols(C.Symbols);
        Sheets->Row<FQuorPlanDatat_system_workSt>(PLANDTID_t_system_work, 0).km_battle_rank = s_short(C.Rank);
        Sheets->Param(HERO).km_str_level = u_char(C.StrLevel);
        Sheets->Param(HERO).km_str_base = s_short(C.StrBase);
        ArtsExp(C.Arts);
        EXPECT_EQ(UnitGrowthParam_Extra(UNIT, C.MonsterLevel), 0) << C.What;
        EXPECT_EQ(Draws(), C.Expected) << C.What;
    }
}

TEST_F(LotteryTest, AWinAddsItsStepAndLogsIt)
{
    Sheets->Row<FMessageRow>(PLANDTID_define_battle_sys_gr_message, 0).km_gr_disp = 1;
    Symbols(1);
    // STR wins on its first draw, HP on its only one.
    Builtins->Queue(EBuiltin::_Prog_GetRandom, {0, 1, 1, 1, 0});
    // With one symbol each parameter draws once. HP comes fifth, which is why the second 0 stands
    // at the end of the queue.
    Sheets->Param(HERO).km_str_base = 1000;
    Sheets->Param(HERO).km_hp_base = 5000;
    EXPECT_EQ(UnitGrowthParam_Extra(UNIT, 0), 1);
    // A win adds a fixed step, 100 for STR and 2000 for HP, and the log lines follow the order of
    // the draws.
    EXPECT_EQ(Sheets->Param(HERO).km_str_base, 1100);
    EXPECT_EQ(Sheets->Param(HERO).km_hp_base, 7000);
    EXPECT_EQ(Log(0).km_log_name, Common_MakeGlobalKey(PLANDTID_word_phrase, 81));
    EXPECT_EQ(Log(1).km_log_name, Common_MakeGlobalKey(PLANDTID_word_phrase, 79));
}
} // namespace
