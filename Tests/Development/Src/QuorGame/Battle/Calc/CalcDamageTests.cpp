#include "Development/Src/QuorGame/Battle/Calc/CalcDamage.h"
#include "Development/Src/QuorGame/Battle/AI/BattleAIServices.h"
#include "Development/Src/QuorGame/Battle/Calc/CalcDamagePopup.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/ImpressRows.h"
#include "Tests/Development/Src/QuorGame/Battle/Party/RewardFixture.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/VoiceRows.h"
#include "Tests/Development/Src/QuorGame/Battle/Calc/CalcDamageTestFixture.h"

namespace
{
using FHitLogRow = FQuorPlanDatat_battle_action_hit_logSt;

// Adds shortcuts for the plain hit and for reading the first entry of the hit log.
class CalcDamage : public FCalcDamageTest
{
protected:
    // The hit of line 0 by unit 0 on unit 41 with action 1.
    int32 Hit(int32 Caster = 0, int32 Target = 41, int32 Action = 1)
    {
        return UnitDamage_HitCommon(LineRow, 6, 1, Caster, Action, Target, 0, 0, 0, Work);
    }
    // Count, first unit and first hit kind of the action hit log.
    std::vector<int32> HitLog()
    {
        // A plain hit on unit 41 reads {1, 41, 0}, a critical one {1, 41, 1}.
        const FHitLogRow& L = Sheets->Row<FHitLogRow>(PLANDTID_t_battle_action_hit_log, 0);
        return {L.km_hit_count, L.km_hit_unit[0], L.km_hit_type_log[0]};
    }
};

// Reactions 1, 6, 7 and 8 let the 30 damage through (100 to 70), 2 to 5 leave the HP alone, and 9
// is an unknown kind that is reported and has no effect.
TEST_F(CalcDamage, ReactionKindsHaveTheirEffects)
{
    // Line 0 holds counter action 34 (weapon bash); unit 41 shows the
    // standing pop-ups (85 on), unit 0 too. Action 1 is not physical.
    struct FCase
    {
        int32 Reaction;
        int32 TargetHp;
        std::vector<std::array<int32, 3>> Timelines;
        std::vector<int32> Signals; // of unit 41
        int32 TargetCue; // the target's line on the landing (action 1 is no attack), 0 none
        std::vector<std::string> Asserts;
    };
    // Counter action 34 fits reaction 6. Reactions 7 and 8 expect another kind of counter and
    // report it, yet the damage still lands and their timeline still plays over the caster, unit
    // 0.
    const FCase Cases[] = {
        {1, 70, {}, {1}, 0, {}},
        {2, 100, {}, {0}, 13, {}},
        {3, 100, {{41, 85, 41}}, {0}, 15, {}},
        {4, 100, {{41, 88, 41}}, {1}, 13, {}},
        {5, 100, {{41, 88, 41}}, {0}, 13, {}},
        {6, 70, {{0, 86, 0}}, {1}, 0, {}},
        {7, 70, {{0, 90, 0}}, {1}, 0, {"Invalid counter(shieldbash) action.\n"}},
        {8, 70, {{0, 89, 0}}, {1}, 0, {"Invalid counter(counter) action.\n"}},
        {9, 100, {}, {}, 0, {"Invalid vfxReaction detected.\n"}},
    };
    for (const FCase& C : Cases)
    {
        // TearDown comes first because the framework has already run SetUp for the test, and its
        // own TearDown closes the last SetUp of the loop. Without the rebuild the second damaging
        // reaction would start from 70 HP.
        TearDown();
        SetUp();
        // Action 1 and the counter action land in one hit.
        Sheets->Rows<FQuorPlanDatabattle_action_dataSt>(PLANDTID_battle_action_data, 40, 164);
        // The action sheet is first given 40 rows so that counter action 34 has one. The rate of
        // action 1 is written after that, not left to the value from SetUp.
        Sheets->Action(1).km_hit_dmgrate[0] = 100;
        Sheets->Action(34).km_hit_dmgrate[0] = 100;
        // More lines are offered than the cases expect: 4, 5, 10 and 11 must stay unspoken here,
        // and 13 or 15 is spoken by the target for reactions 2 to 5.
        VoiceRows_Give(*Sheets, {{4}, {5}, {10}, {11}, {13}, {15}});
        EXPECT_EQ(Script_SetUnitDamage(LineRow, 6, C.Reaction, 7, 0, 0, 0, 0, 41, 1, 0, 0, 0, 0), 0);
        EXPECT_EQ(Hp(41), C.TargetHp) << C.Reaction;
        EXPECT_EQ(Timelines(), C.Timelines) << C.Reaction;
        std::vector<int32> Signals;
        // Signals for other units are left out of the comparison.
        for (const FBuiltinCall& S : Builtins->CallsOf(EBuiltin::_PellMenu_RequestHitSignal))
            if (S.Args[0] == 41)
                Signals.push_back(S.Args[1]);
        EXPECT_EQ(Signals, C.Signals) << C.Reaction;
        using FLines = std::vector<std::pair<int32, int32>>;
        EXPECT_EQ(VoiceRows_Spoken(*Builtins), (C.TargetCue ? FLines{{41, C.TargetCue}} : FLines{}))
            << C.Reaction;
        EXPECT_EQ(Builtins->FailedAsserts(), C.Asserts) << C.Reaction;
    }
}

TEST_F(CalcDamage, HitResultIsReturnedWithoutTheVoice)
{
    // An attack hit that would give both sides a line.
    Sheets->Action(1).km_action_attr = 1u << 1;
    VoiceRows_Give(*Sheets, {{4}, {5}, {10}, {11}});
    // 100 damage equals the full HP of unit 41, so the killed bit is set, while union 8 keeps 100
    // of its 200 HP.
    Result(0, 100);
    EXPECT_EQ(Script_SetUnitDamage(LineRow, 6, 1, 0, 0, 0, 0, 0, 41, 1, 0, 0, 0, 0) & UNIT_DAMAGE_KILLED,
              UNIT_DAMAGE_KILLED);
    EXPECT_EQ(Hp(41), 0);
    // The kill is told to the caller through the return value alone; the voice rows given above
    // stay unused.
    EXPECT_TRUE(VoiceRows_Spoken(*Builtins).empty());
}

TEST_F(CalcDamage, IgnoredActionDoesNothing)
{
    Sheets->Action(2).km_seigyo = 1u << 15;
    EXPECT_EQ(Script_SetUnitDamage(LineRow, 6, 1, 0, 0, 0, 0, 0, 41, 2, 0, 0, 0, 0), 0);
    EXPECT_TRUE(StandIns->Calls.empty());
}

TEST_F(CalcDamage, LineThatIsNotAnOrdinaryCommandHasNoResultWork)
{
    // The fixture's line has command type 0, the ordinary command. Type 100 is reported and yields
    // no result work.
    Line(LineRow).km_command_type = 100;
    // The last two arguments are the hit level and its maximum. Level 2 of at most 1 is out of
    // range, which gives the first of the two messages.
    Script_SetUnitDamage(LineRow, 6, 3, 0, 0, 0, 0, 0, 41, 1, 0, 0, 2, 1);
    EXPECT_EQ(Hp(41), 100);
    EXPECT_EQ(Builtins->FailedAsserts(),
              (std::vector<std::string>{"Invalid HitLevel detected.(Count = %d Max = %d)(vfxReaction = %d)",
                                        "Invalid SequenceCommandIdx detected.(must 0)\n"}));
}

TEST_F(CalcDamage, SurvivingTargetLosesHpAndTheUnionItsShare)
{
    Sheets->Rows<FHitLogRow>(PLANDTID_t_battle_action_hit_log, 1);
    // The 30 damage of the fixture comes off both rows: the unit goes from 100 to 70 and the union
    // from 200 to 170. The union's total and the rank's damage dealt both grow by 30.
    EXPECT_EQ(Hit(), 0);
    EXPECT_EQ(Sheets->Unit(41).km_hp_now, 70);
    EXPECT_EQ(Sheets->Union(8).km_hp_now, 170);
    EXPECT_EQ(Sheets->Union(8).km_total_damage, 30);
    EXPECT_EQ(BtlRankCalc_GetDamageDeal(), 30);
    EXPECT_EQ(Main().km_menu_update & 1, 1);
    EXPECT_EQ(Calls("BattleUnion_Terminate"), 0);
    EXPECT_EQ(Calls("BattleSequence_Refresh"), 0);
    const auto Signal = Builtins->CallsOf(EBuiltin::_PellMenu_RequestHitSignal);
    // The signal is read by index below, so a missing one has to end the test here.
    ASSERT_EQ(Signal.size(), 1u);
    EXPECT_EQ(Signal[0].Args, (std::vector<int32>{41, 1}));
    EXPECT_EQ(HitLog(), (std::vector<int32>{1, 41, 0}));
}

// The unit and its union have separate HP and separate damage, so a hit can kill the unit, end the
// union, do both or do neither, and the result bits tell which.
TEST_F(CalcDamage, KillsEndUnionsAndSetResultBits)
{
    struct FCase
    {
        const char* Name;
        int32 Target;
        int32 UnitDamage;
        int32 UnionDamage;
        int32 Bits;
        bool bFumble;
        int32 Defeated; // units killed by the hit and by the union's end
    };
    // Unit 41 has 100 HP and union 8 has 200. Damage 10 and 250 leaves the unit's own HP above
    // zero, but the union's end takes units 40 and 41 with it, hence two defeats. Damage 99 and
    // 199 leaves 1 HP on each side.
    const FCase Cases[] = {
        {"damage equal to the HP kills", 41, 100, 100, UNIT_DAMAGE_KILLED, false, 1},
        {"a killed leader fumbles", 40, 120, 100, UNIT_DAMAGE_KILLED, true, 1},
        {"union HP exhausted ends it and its units", 41, 10, 250, UNIT_DAMAGE_UNION_ENDED, false, 2},
        {"both", 41, 100, 200, UNIT_DAMAGE_KILLED | UNIT_DAMAGE_UNION_ENDED, false, 2},
        {"one short survives", 41, 99, 199, 0, false, 0},
    };
    // Union statuses the status control applied.
    auto UnionStatusSets = [this](int32 Status)
    {
        int32 N = 0;
        // Statuses applied to other unions are not counted. The checks below use status 1 for a
        // dead union and status 3 for a fumbled one.
        for (const auto& [Union, Applied] : StatusCalls(EBuiltin::_Prog_BattleUnion_ApplyBadStatus))
            N += Union == 8 && Applied == Status ? 1 : 0;
        return N;
    };
    for (const FCase& C : Cases)
    {
        TearDown();
        SetUp();
        // Marks the work as in use. Result writes one value to both damage fields, so the separate
        // unit and union damage is set afterwards.
        Result(0, 0);
        Sheets->Work(Work).km_TG_UNIT_HP_CHANGE = C.UnitDamage;
        Sheets->Work(Work).km_TG_UNION_HP_CHANGE = C.UnionDamage;
        // A later action of the target, on the caster.
        Line(1).km_command_type = 0;
        Line(1).km_caster_unit = C.Target;
        Line(1).km_target_unit = 0;
        EXPECT_EQ(Hit(0, C.Target), C.Bits) << C.Name;
        const bool bKilled = (C.Bits & UNIT_DAMAGE_KILLED) != 0;
        const bool bEnded = (C.Bits & UNIT_DAMAGE_UNION_ENDED) != 0;
        EXPECT_EQ(Sheets->Unit(C.Target).km_is_entry, bKilled || bEnded ? 0 : 1)
            << C.Name << ": a killed monster leaves";
        EXPECT_EQ(Sheets->Union(8).km_is_enable, bEnded ? 0 : 1) << C.Name << ": an ended enemy row is free";
        EXPECT_EQ(UnionStatusSets(1), bEnded ? 1 : 0) << C.Name << ": the ended union is dead";
        EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_NotifyRunTerminateVorl), bEnded ? 1 : 0) << C.Name;
        // -2 marks a queued line as cancelled. A target that survives keeps its command type 0.
        EXPECT_EQ(Line(1).km_command_type, bKilled || bEnded ? -2 : 0) << C.Name << ": the list is refreshed";
        EXPECT_EQ(Builtins->CountOf(EBuiltin::_PellMenu_RequestFumbleSignal), C.bFumble ? 1 : 0) << C.Name;
        EXPECT_EQ(UnionStatusSets(3), C.bFumble ? 1 : 0) << C.Name;
        EXPECT_EQ(Main().km_occ_fumble, 0) << C.Name << ": a monster union";
        EXPECT_EQ(Main().km_battle_chain, C.Defeated) << C.Name << ": each kill adds to the chain";
        EXPECT_EQ(Main().km_defeat_count, C.Defeated) << C.Name;
        EXPECT_EQ(Main().km_occ_union_dead, 0) << C.Name;
        EXPECT_EQ(Main().km_menu_update & 1, 1) << C.Name << ": the hit or the union's end asks for it";
    }
}

TEST_F(CalcDamage, EndedPlayerUnionSetsTheUnionDeadFlagAndFumbleIsReported)
{
    // Unit 1 of player union 0 takes 100 of its 100 HP and the union 300 of its 200, so both bits
    // are set.
    Sheets->Work(Work).km_TG = 1;
    Sheets->Work(Work).km_TG_UNIT_HP_CHANGE = 100;
    Sheets->Work(Work).km_TG_UNION_HP_CHANGE = 300;
    EXPECT_EQ(Hit(40, 1), UNIT_DAMAGE_KILLED | UNIT_DAMAGE_UNION_ENDED);
    // This flag is raised for a player union; the end of a monster union leaves it at 0.
    EXPECT_EQ(Main().km_occ_union_dead, 1);
    // The fumble's reaction pop-up (7) over the hit unit, then the player's
    // finishing-blow timeline: 80 for an action that is not a multi attack.
    EXPECT_EQ(Timelines(), (std::vector<std::array<int32, 3>>{{1, 92, 1}, {1, 80, -1}}));
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_NotifyRunTerminateVorl), 1);
    EXPECT_EQ(Sheets->Unit(1).km_is_entry, 1) << "a killed player unit stays";
    EXPECT_EQ(BtlRankCalc_GetDefeatPcCount(), 2) << "the hit unit and the one the union's end takes";
    EXPECT_EQ(BtlRankCalc_GetDamageSuffered(), 200) << "clamped to the union's HP";

    TearDown();
    SetUp();
    // Unit 0 dies, but the union damage is still the 30 of the fixture, so the union goes on with
    // 170 HP. The death therefore counts as a fumble: km_occ_fumble is set and union 0 gets status
    // 3.
    Sheets->Work(Work).km_TG = 0;
    Sheets->Work(Work).km_TG_UNIT_HP_CHANGE = 100;
    EXPECT_EQ(Hit(40, 0), UNIT_DAMAGE_KILLED);
    EXPECT_EQ(Main().km_occ_fumble, 1);
    EXPECT_EQ(StatusCalls(EBuiltin::_Prog_BattleUnion_ApplyBadStatus),
              (std::vector<std::pair<int32, int32>>{{0, 3}}));
}

TEST_F(CalcDamage, SameUnionCasterLeavesOneHp)
{
    Sheets->Work(Work).km_TG_UNIT_HP_CHANGE = 500;
    Sheets->Work(Work).km_TG_UNION_HP_CHANGE = 500;
    // Units 40 and 41 share union 8. Damage 500 would exhaust both the unit and the union, but
    // each is held at 1 HP and no result bit is set.
    EXPECT_EQ(Hit(40, 41), 0);
    EXPECT_EQ(Sheets->Unit(41).km_hp_now, 1);
    EXPECT_EQ(Sheets->Union(8).km_hp_now, 1);
    // Poison (31) and the special damage (32) skip that correction.
    for (int32 Action : {31, 32})
    {
        TearDown();
        SetUp();
        Sheets->Rows<FQuorPlanDatabattle_action_dataSt>(PLANDTID_battle_action_data, 40, 164);
        Sheets->Work(Work).km_TG_UNIT_HP_CHANGE = 500;
        // The union damage stays small (50 of 200), so the expected result is the killed bit
        // without the union's end.
        Sheets->Work(Work).km_TG_UNION_HP_CHANGE = 50;
        EXPECT_EQ(UnitDamage_HitCommon(LineRow, 6, 1, 41, Action, 41, 0, 0, 0, Work), UNIT_DAMAGE_KILLED);
    }
}

// The unit dies the same way for the rules in all cases, with status 1 and one dead-unit message.
// What differs is the presentation, and with it the unit id that is returned.
TEST_F(CalcDamage, DeathIsRagdollCaptureDemiseOrRemoval)
{
    struct FCase
    {
        const char* Name;
        int32 ActiveTarget; // the active target union
        int32 Lot;
        int32 Demise;
        const char* Expect; // the death that plays
    };
    // The demise row also has a capturable drop, which shows that a demise takes precedence over a
    // capture. In the last row union 8 is not the active target, so the capturable drop is ignored
    // and timeline 63 plays instead.
    const FCase Cases[] = {
        {"ragdoll", 8, 0, -1, "ragdoll"},
        {"capture", 8, 1, -1, "capture"},
        {"demise", 8, 1, 2, "demise"},
        {"outside the active unions", 3, 1, -1, "vorl63"},
    };
    for (const FCase& C : Cases)
    {
        TearDown();
        SetUp();
        Main().km_active_union_target = C.ActiveTarget;
        Sheets->Row<FQuorPlanDataunit_battle_monsterSt>(PLANDTID_unit_battle_monster, 0).km_demise =
            s_short(C.Demise);
        // A monster item among the drops lets the kill capture the monster.
        RewardSheets(*Sheets);
        RewardSureDrop(*Sheets, 0, C.Lot ? RewardMonsItemKey(0) : -1);
        // The fixed return values differ from each other and from 41, so the checks below can tell
        // which path supplied the result.
        Builtins->Fixed(EBuiltin::_Prog_CreateCaputuredUnit, 77);
        Builtins->Fixed(EBuiltin::_Prog_GetDemiseReplaceId, 55);
        Builtins->Fixed(EBuiltin::_Prog_RunDemiseVorlBindCaster, 900);
        const int32 Bind = UnitDamge_KillUnit(0, 41, 1, 0, 0, 0, 0, 0);
        const std::string E = C.Expect;
        EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_BlowRagdoll), E == "ragdoll" ? 1 : 0) << C.Name;
        EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_CreateCaputuredUnit), E == "capture" ? 1 : 0) << C.Name;
        EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_RunDemiseVorlBindCaster), E == "demise" ? 1 : 0)
            << C.Name;
        // A capture returns the created unit (77), a demise its replacement (55), and the other
        // deaths the killed unit itself.
        EXPECT_EQ(Bind, E == "capture" ? 77 : E == "demise" ? 55 : 41) << C.Name;
        // The value returned by the demise timeline is kept in km_special_dead_vorl; other deaths
        // leave that field at 0.
        EXPECT_EQ(Main().km_special_dead_vorl, E == "demise" ? 900 : 0) << C.Name;
        EXPECT_EQ(Timelines(), (E == "vorl63" ? std::vector<std::array<int32, 3>>{{41, 63, 41}}
                                              : std::vector<std::array<int32, 3>>{}))
            << C.Name;
        EXPECT_EQ(StatusCalls(EBuiltin::_Prog_BattleUnit_ApplyBadStatus),
                  (std::vector<std::pair<int32, int32>>{{41, 1}}))
            << C.Name;
        EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_ZevGetDeadUnitLabelMons), 1) << C.Name;
    }
}

TEST_F(CalcDamage, KillingTwiceIsReported)
{
    // The unit already counts as dead through status 1. The second kill is reported once but still
    // runs on and applies its status.
    Builtins->SetUnitStatus(1, 1);
    UnitDamge_KillUnit(40, 1, 1, 0, 0, 0, 1, 0);
    EXPECT_EQ(Builtins->FailedAsserts(), (std::vector<std::string>{"Already unit killed(1).(uid = %d)"}));
    EXPECT_EQ(StatusCalls(EBuiltin::_Prog_BattleUnit_ApplyBadStatus),
              (std::vector<std::pair<int32, int32>>{{1, 2}}))
        << "no capture: status 2";
}

TEST_F(CalcDamage, TotalDamageCountsTheRawValueAndNeverFallsBelowZero)
{
    // The union has 40 HP left and takes 60. Its total counts the full 60, while the rank's damage
    // dealt counts the 40 that could be lost.
    Sheets->Union(8).km_hp_now = 40;
    Sheets->Work(Work).km_TG_UNIT_HP_CHANGE = 10;
    Sheets->Work(Work).km_TG_UNION_HP_CHANGE = 60;
    Hit();
    EXPECT_EQ(Sheets->Union(8).km_total_damage, 60);
    EXPECT_EQ(BtlRankCalc_GetDamageDeal(), 40);

    TearDown();
    SetUp();
    // Negative damage heals: the total would become 20 - 50 = -30 and is held at 0, while the HP
    // rises from 100 to 150. Healing adds nothing to the rank's damage dealt.
    Sheets->Union(8).km_total_damage = 20;
    Sheets->Union(8).km_hp_now = 100;
    Sheets->Work(Work).km_TG_UNIT_HP_CHANGE = -10;
    Sheets->Work(Work).km_TG_UNION_HP_CHANGE = -50;
    Hit();
    EXPECT_EQ(Sheets->Union(8).km_total_damage, 0);
    EXPECT_EQ(Sheets->Union(8).km_hp_now, 150);
    EXPECT_EQ(BtlRankCalc_GetDamageDeal(), 0);
}

TEST_F(CalcDamage, ApChargeAtUnionEndNeedsAPositiveImpressionBonus)
{
    struct FCase
    {
        int32 Bonus;
        int32 UnionDamage;
        int32 Change;
        int32 CasterAp;
    };
    // The change is given as a loss, so -15 raises the caster's AP from 50 to 65 and 5 lowers it
    // to 45. -67 would give 117, but the AP stops at its maximum of 100. A bonus of 0 or below
    // changes nothing.
    const FCase Cases[] = {
        {0, 320, 0, 50}, {-3, 320, 0, 50}, {50, 320, -15, 65}, {50, -320, 5, 45}, {100, 1000, -67, 100}};
    FImpressRows Impress(*Sheets);
    for (const FCase& C : Cases)
    {
        // A negative bonus comes from slots that name no row (-1 each).
        Impress.Clear();
        if (C.Bonus < 0)
            Impress.AddMissing(0, -C.Bonus);
        else
            Impress.Set(0, 11001, C.Bonus);
        // The cases share one battle, so the AP is put back to 50; otherwise the 65 of one case
        // would be the start of the next.
        Sheets->Union(0).km_ap_now = 50;
        Sheets->Work(Work).km_TG_UNION_HP_CHANGE = C.UnionDamage;
        EXPECT_EQ(UnitDamage_ApplyAPCharge_At_UnionTerminate(0, Work), C.Change)
            << C.Bonus << " " << C.UnionDamage;
        EXPECT_EQ(Sheets->Union(0).km_ap_now, C.CasterAp) << C.Bonus << " " << C.UnionDamage;
    }
}

TEST_F(CalcDamage, CriticalHitPlaysItsTimelinesAndLogsTheHit)
{
    // The critical hit's morale: act 16 raises the attacker's (player) side,
    // act 17 for the monster target lowers it less.
    using FActRow = FQuorPlanDatadefine_battle_sys_tension_actSt;
    Sheets->Rows<FActRow>(PLANDTID_define_battle_sys_tension_act, 32);
    Sheets->Row<FActRow>(PLANDTID_define_battle_sys_tension_act, 16).km_team_value = 10;
    Sheets->Row<FActRow>(PLANDTID_define_battle_sys_tension_act, 17).km_team_value = 4;
    Sheets->Row<FQuorPlanDatadefine_union_typeSt>(PLANDTID_define_union_type, 0).km_is_ally = 1;
    Sheets->Rows<FHitLogRow>(PLANDTID_t_battle_action_hit_log, 1);
    // Flag 2 makes the hit critical.
    Result(2, 10);
    Hit();
    // Starting from 500, act 16 adds 10 for the player side and act 17 takes off 4 for the monster
    // target, giving 506.
    EXPECT_EQ(Main().km_tension_internal, 506);
    // The critical timeline over the caster, then reaction pop-up 6 over the target.
    EXPECT_EQ(Timelines(), (std::vector<std::array<int32, 3>>{{0, 13, 0}, {41, 91, 41}}));
    EXPECT_EQ(HitLog(), (std::vector<int32>{1, 41, 1}));
}

TEST_F(CalcDamage, OverKillNeedsSeventyPercentOfMaxHp)
{
    struct FCase
    {
        int32 HpMax;
        int32 Damage;
        int32 Expected;
    };
    // The threshold is rounded down: 70 percent of 15 is 10.5, so 10 damage is enough and 9 is
    // not. With a maximum of 0 the threshold is 0, which 0 damage meets.
    const FCase Cases[] = {{100, 70, 1}, {100, 69, 0}, {15, 10, 1}, {15, 9, 0}, {0, 0, 1}};
    for (const FCase& C : Cases)
    {
        Sheets->Unit(41).km_hp_max = C.HpMax;
        EXPECT_EQ(UnitDamage_IsOverKill(41, C.Damage), C.Expected) << C.HpMax << " " << C.Damage;
    }
}

TEST_F(CalcDamage, SurvivorsActionIsCancelledReplannedOrDelayed)
{
    Line(3).km_command_type = 0;
    Line(3).km_caster_unit = 41;

    // The action order lists units 40 and 41 at places 1 and 2.
    using FListRow = FQuorPlanDatat_battle_menu_action_listSt;
    const auto ListUnits = [this]
    {
        Sheets->Rows<FListRow>(PLANDTID_t_battle_menu_action_list, 3);
        for (int32 Row : {1, 2})
        {
            // Row 1 gets unit 40 and row 2 gets unit 41, each with its row number as its turn.
            Sheets->Row<FListRow>(PLANDTID_t_battle_menu_action_list, Row).km_caster = s_short(39 + Row);
            Sheets->Row<FListRow>(PLANDTID_t_battle_menu_action_list, Row).km_turn = Row;
        }
    };
    const auto Stopped = [this](int32 Row)
    {
        const FListRow& R = Sheets->Row<FListRow>(PLANDTID_t_battle_menu_action_list, Row);
        // A stopped entry stays in the list: its turn moves to km_turn_temp, km_turn becomes 0 and
        // km_sp_flag is 0x20.
        return R.km_turn == 0 && R.km_turn_temp == Row && R.km_sp_flag == 0x20;
    };
    ListUnits();
    Builtins->SetUnionStatus(8, 13);
    Hit();
    EXPECT_EQ(Line(3).km_command_type, -2) << "union status 13 stops the union's actions";
    EXPECT_TRUE(Stopped(1) && Stopped(2)) << "the whole union leaves the action order";

    TearDown();
    SetUp();
    Line(3).km_command_type = 0;
    Line(3).km_caster_unit = 41;
    ListUnits();
    Builtins->SetUnitStatus(41, 5);
    Hit();
    EXPECT_EQ(Line(3).km_command_type, -2) << "unit status 5 stops its action";
    EXPECT_TRUE(Stopped(2) && !Stopped(1)) << "only the stopped unit leaves the action order";

    TearDown();
    SetUp();
    Line(3).km_command_type = 0;
    Line(3).km_caster_unit = 41;
    ListUnits();
    // Action 6 is a plain action (no sequence message): its entry keeps the
    // target in the target column.
    Sheets->Action(6).km_seq_msg = -1;
    Sheets->Unit(41).km_command = 6;
    Sheets->Unit(41).km_target_unit = 1;
    // Flag 8 requests the delay. It shows as bit 0x1000 in km_list_ctrl of the waiting line, while
    // the planned command is kept.
    Result(8, 10); // delay the target
    Hit();
    // The AI's status re-think answers "no change" for a unit without unit
    // status 5 or union status 13 (both stop the action above), so the queued
    // action stays as it is and nothing is rebuilt in the playing entry.
    EXPECT_EQ(Sheets->Unit(41).km_command, 6);
    EXPECT_NE(Line(LineRow).km_caster_unit, 41);
    EXPECT_EQ(Line(3).km_list_ctrl & 0x1000, 0x1000);

    TearDown();
    SetUp();
    Line(3).km_command_type = 0;
    Line(3).km_caster_unit = 41;
    ListUnits();
    Hit(40, 41); // a caster of the same union interrupts nothing
    EXPECT_EQ(Line(LineRow).km_caster_unit, 0);
    EXPECT_EQ(Line(3).km_list_ctrl, 0);
}

TEST_F(CalcDamage, VisualOnlyHitsAndTrueHits)
{
    // Three rates make an action of three hits, with index 2 as the last one.
    auto& Rates = Sheets->Action(3).km_hit_dmgrate;
    Rates[0] = 50;
    Rates[1] = 30;
    Rates[2] = 20;
    struct FCase
    {
        int32 AttackIndex;
        int32 bVisual;
        int32 HitLevel;
        int32 HitLevelMax;
        int32 Mitame;
    };
    // A hit is real (0) when it is at or past the last index, has reached the highest hit level
    // and is not flagged visual. Index 2 at level 0 of 1 is still visual because an additional
    // attack follows; index 5 is past the end and counts as the last.
    const FCase Cases[] = {{0, 0, 0, 0, 1}, {1, 0, 0, 0, 1}, {2, 0, 0, 0, 0}, {2, 0, 0, 1, 1},
                           {2, 0, 1, 1, 0}, {2, 1, 1, 1, 1}, {5, 0, 0, 0, 0}};
    for (const FCase& C : Cases)
    {
        EXPECT_EQ(UnitDamage_isMitameAttack(3, C.AttackIndex, C.bVisual, C.HitLevel, C.HitLevelMax), C.Mitame)
            << C.AttackIndex << " " << C.bVisual << " " << C.HitLevel << "/" << C.HitLevelMax;
        // For these reactions the true hit is the exact opposite of the visual-only answer.
        for (int32 Reaction : {1, 4, 6})
            EXPECT_EQ(DebugUnitDamageCallBack_CheckTrueHit(3, C.AttackIndex, C.bVisual, C.HitLevel,
                                                           C.HitLevelMax, Reaction),
                      1 - C.Mitame);
        // Reactions 2 and 3 count as true on each hit, also on the visual-only ones, whereas
        // reaction 8 below never does.
        EXPECT_EQ(
            DebugUnitDamageCallBack_CheckTrueHit(3, C.AttackIndex, C.bVisual, C.HitLevel, C.HitLevelMax, 2),
            1);
        EXPECT_EQ(
            DebugUnitDamageCallBack_CheckTrueHit(3, C.AttackIndex, C.bVisual, C.HitLevel, C.HitLevelMax, 3),
            1);
        EXPECT_EQ(
            DebugUnitDamageCallBack_CheckTrueHit(3, C.AttackIndex, C.bVisual, C.HitLevel, C.HitLevelMax, 8),
            0);
    }
}

TEST_F(CalcDamage, HitOnAFreeOrMissingResultWorkIsReportedAndChangesNothing)
{
    // A cleared flag means the work is not in use, even though it still holds a damage value.
    Sheets->Work(Work).km_FLAG = 0;
    Sheets->Work(Work).km_TG_UNIT_HP_CHANGE = 40;
    Hit();
    EXPECT_EQ(Builtins->FailedAsserts(), (std::vector<std::string>{"Invalid work reference occured.",
                                                                   "Invalid work refercence occured."}));
    // Ids below and beyond the usable works. The hit returns 0, and neither the unit nor its union
    // loses HP.
    for (int32 Missing : {-1, 8, 65535})
    {
        TearDown();
        SetUp();
        EXPECT_EQ(UnitDamage_HitCommon(LineRow, 6, 1, 0, 1, 41, 0, 0, 0, Missing), 0);
        EXPECT_EQ(Sheets->Unit(41).km_hp_now, 100) << Missing;
        EXPECT_EQ(Sheets->Union(8).km_hp_now, 200) << Missing;
    }
}

TEST_F(CalcDamage, UnionDamageOnAUnionWithoutARowIsReportedAndChangesNothing)
{
    Result(0, 30);
    // An AP change for the caster's union is prepared as well, so that a partial application would
    // show as an AP other than 50.
    Sheets->Work(Work).km_CT_UNION_AP_CHANGE = 10;
    // Unions 8 and up are cut off the sheet: the target's union has no row.
    Sheets->Set->Sheets[size_t(PLANDTID_t_union_battle)].RowCount = 8;
    EXPECT_EQ(UnitDamage_CalcUnionDamage(LineRow, 0, 41, Work, 1), 0);
    EXPECT_EQ(Builtins->FailedAsserts(),
              (std::vector<std::string>{"Invalid union index detected.(unionIdx = %d)\n"}));
    // The row count is restored before the checks, because they read union 8 again.
    Sheets->Set->Sheets[size_t(PLANDTID_t_union_battle)].RowCount = BATTLE_UNION_COUNT;
    EXPECT_EQ(Sheets->Union(8).km_hp_now, 200);
    EXPECT_EQ(Sheets->Union(0).km_ap_now, 50) << "the caster's union is left alone too";
}

TEST_F(CalcDamage, LineOrTargetOutsideTheirSheetsIsSafe)
{
    // The sequence sheet has six rows, so 6 is the first index past its end and -1 lies just below
    // its start. Without a line there is no result work and the target keeps its 100 HP.
    for (int32 BadLine : {-1, 6, 1000})
    {
        StandIns->Calls.clear();
        EXPECT_EQ(Script_SetUnitDamage(BadLine, 6, 1, 0, 0, 0, 0, 0, 41, 1, 0, 0, 0, 0), 0);
        EXPECT_EQ(Hp(41), 100) << BadLine << ": no result work";
    }
    for (int32 BadTarget : {-1, 80})
        EXPECT_EQ(UnitDamage_HitCommon(LineRow, 6, 1, 0, 1, BadTarget, 0, 0, 0, Work), 0);
    EXPECT_EQ(Sheets->Union(8).km_hp_now, 200);
}

TEST_F(CalcDamage, ResurrectionReleasesTheDeadStatuses)
{
    Builtins->SetUnitStatus(0, 2);
    Builtins->SetUnionStatus(0, 1);
    // Bit 17 marks the revival and bit 3 the HP recovery. Together with the negative damage below
    // they turn the hit into a heal.
    Sheets->Action(4).km_action_attr = (1u << 17) | (1u << 3);
    Result(0, -50);
    UnitDamage_HitCommon(LineRow, 6, 1, 1, 4, 0, 0, 0, 0, Work);
    EXPECT_EQ(StatusCalls(EBuiltin::_Prog_BattleUnit_ReleaseBadStatus),
              (std::vector<std::pair<int32, int32>>{{0, 1}, {0, 2}, {0, 0}}))
        << "the dead statuses, then the low-HP status of the healed unit";
    EXPECT_EQ(StatusCalls(EBuiltin::_Prog_BattleUnion_ReleaseBadStatus),
              (std::vector<std::pair<int32, int32>>{{0, 1}, {0, 3}, {0, 0}}));
    // The hit signal has kind 2 for this recovery, where a damaging hit sends kind 1.
    EXPECT_EQ(Builtins->CallsOf(EBuiltin::_PellMenu_RequestHitSignal)[0].Args, (std::vector<int32>{0, 2}));
}
TEST_F(CalcDamage, MultiHitActionLandsOnlyAtItsLastHitWhileEveryHitShowsItsNumber)
{
    // Two rates give two main hits, and km_ADD_HIT adds one additional attack. The action
    // therefore ends at attack index 1 with hit level 1, the third call below.
    auto& Rates = Sheets->Action(1).km_hit_dmgrate;
    Rates[0] = 60;
    Rates[1] = 40;
    auto& W = Sheets->Work(Work);
    W.km_TADAN_HIT = 2;
    W.km_TADAN_DAMAGE[0] = 18;
    W.km_TADAN_DAMAGE[1] = 12;
    W.km_ADD_HIT = 1;
    W.km_ADD_DAMAGE[0] = 5;

    EXPECT_EQ(Script_SetUnitDamage(LineRow, 6, 1, 0, 0, 0, 0, 0, 41, 1, 0, 0, 0, 1), 0);
    EXPECT_EQ(Sheets->Unit(41).km_hp_now, 100);
    EXPECT_EQ(Script_SetUnitDamage(LineRow, 6, 1, 0, 0, 0, 0, 0, 41, 1, 1, 0, 0, 1), 0);
    EXPECT_EQ(Sheets->Unit(41).km_hp_now, 100) << "an additional attack is still to come";
    EXPECT_EQ(Script_SetUnitDamage(LineRow, 6, 1, 0, 0, 0, 0, 0, 41, 1, 1, 0, 1, 1), 0);
    // The whole loss of 30 comes from the work's unit damage in one step. It is not the sum of the
    // displayed numbers, 18 + 12 + 5 = 35.
    EXPECT_EQ(Sheets->Unit(41).km_hp_now, 70);
    std::vector<int32> Shown;
    for (const FBuiltinCall& C : Builtins->CallsOf(EBuiltin::_Prog_RunDamageNumberVorl))
        Shown.push_back(C.Args[1]);
    EXPECT_EQ(Shown, (std::vector<int32>{18, 12, 5}));
}

TEST_F(CalcDamage, FunctionsAreRegisteredWithTheirArgumentCounts)
{
    struct FCase
    {
        const char* Name;
        int32 ArgCount;
    };
    // These names and counts are the contract for calls by name, so a changed signature has to be
    // matched here.
    const FCase Cases[] = {
        {"Script_SetUnitDamage", 14},
        {"UnitDamage_HitCommon", 10},
        {"UnitDamge_KillUnit", 8},
        {"UnitDamage_PlayRagdoll", 8},
        {"Script_CalcUnitRangeDamage", 5},
        {"Script_SetUnitRangeDamage", 9},
        {"Script_PoisonDamageCallback", 3},
        {"UnitDamage_DispPopupDamage", 7},
        {"_CalcFunc_ApplyTension", 3},
        {"_CalcFunc_ApplyTensionStatus", 0},
        {"BtlRankCalc", 0},
        {"BtlRankCalc_UnionDamage", 2},
        {"_CriticalTrigger_GetAutoRate", 1},
        {"BtlImpress_GetParam", 2},
        {"_EquipmentCalc_StyleChangeVorlId_Raw", 2},
    };
    for (const FCase& C : Cases)
    {
        const FBattleFunctionEntry* E = BattleFunction_Find(C.Name);
        // Ends the test when a name is not registered, since the next line reads the entry through
        // the pointer.
        ASSERT_NE(E, nullptr) << C.Name;
        EXPECT_EQ(E->ArgCount, C.ArgCount) << C.Name;
    }
    const int32 Values[2] = {1, 42};
    // Starts at 0, so the -1 checked below must have been written by the call. It is the answer
    // for unit 1 with style 0.
    int32 Result = 0;
    Sheets->Unit(1).km_eq_style = 0;
    ASSERT_TRUE(BattleFunction_Call("_EquipmentCalc_StyleChangeVorlId_Raw", Values, 2, Result));
    EXPECT_EQ(Result, -1);
}
} // namespace
