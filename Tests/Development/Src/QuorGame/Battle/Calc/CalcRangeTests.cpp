/*
 * Checks how a hit on one unit of a multi-target action is worked out and later applied.
 * Script_CalcUnitRangeDamage answers with one packed int32, the result work's row in the high half
 * and the reaction in the low half, and Script_SetUnitRangeDamage takes that value back, lands the
 * hit and returns the reaction. The eight result works are the shared state: bit 0 of km_FLAG
 * marks one as taken, so the tests count free works to see that nothing leaks. Poison damage goes
 * through its own callback, which is checked for the same release.
 */
#include "Development/Src/QuorGame/Battle/Calc/CalcDamage.h"
#include "Development/Src/QuorGame/Battle/Calc/CalcRange.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/VoiceRows.h"
#include "Tests/Development/Src/QuorGame/Battle/Calc/CalcDamageTestFixture.h"

namespace
{
constexpr int32 UnknownFormula = 65535; // runs no step: a plain hit
constexpr int32 RangeAction = 5;

class CalcRange : public FCalcDamageTest
{
protected:
    void SetUp() override
    {
        FCalcDamageTest::SetUp();
        Sheets->Rows<FQuorPlanDatabattle_action_dataSt>(PLANDTID_battle_action_data, 40, 164);
        // Without a formula of their own the actions give the plain hit, reaction 1, so a test
        // that needs real damage must set km_Func after SetUp, as the poison test does for action
        // 31.
        for (int32 A = 0; A < 40; ++A)
            Sheets->Action(A).km_Func = UnknownFormula;
        Sheets->Action(RangeAction).km_seigyo = 1u << 1; // the main target's union
        // A reaction other than the plain hit's 1 shows whether a result came from the line's own
        // work or from a newly taken one.
        Sheets->Work(Work).km_RESULT = 4;
    }
    int32 Calc(int32 Unit, int32 Action = RangeAction)
    {
        return Script_CalcUnitRangeDamage(LineRow, 6, 0, Action, Unit);
    }
    int32 FreeWorks() const
    {
        int32 N = 0;
        for (int32 I = 0; I < 8; ++I)
            N += (Sheets->Work(I).km_FLAG & 1) == 0;
        return N;
    }
};

TEST_F(CalcRange, RangeTargetsFollowTheActionsReach)
{
    struct FCase
    {
        uint32 Seigyo;
        int32 Unit;
        int32 Main;
        int32 Expected;
    };
    // Units come in fives per union, so 41 and 43 share union 8 while 45 is in union 9. Bits add
    // up: with bits 1 and 2 set, unit 79 is reached through bit 2 although it is outside the main
    // target's union. With no bit set not even the main target counts.
    const FCase Cases[] = {{1u << 6, 3, 41, 1},
                           {1u << 2, 44, 41, 1},
                           {1u << 2, 39, 41, 0},
                           {1u << 1, 43, 41, 1},
                           {1u << 1, 45, 41, 0},
                           {0, 41, 41, 0},
                           {(1u << 1) | (1u << 2), 79, 41, 1}};
    for (const FCase& C : Cases)
    {
        Sheets->Action(6).km_seigyo = C.Seigyo;
        EXPECT_EQ(UnitDamage_IsRangeAttackTarget(C.Unit, 0, 6, C.Main), C.Expected)
            << C.Seigyo << " " << C.Unit;
    }
}

TEST_F(CalcRange, UnitsThatTakeNoDamageGetExactlyTheNoneValue)
{
    EXPECT_EQ(RANGE_DAMAGE_NONE, 0x0FFF0000);
    EXPECT_EQ(Calc(42), RANGE_DAMAGE_NONE) << "not in the battle";
    EXPECT_EQ(Calc(1), RANGE_DAMAGE_NONE) << "outside the action's reach";
    Builtins->SetUnitStatus(40, 2);
    EXPECT_EQ(Calc(40), RANGE_DAMAGE_NONE) << "dead";
    // Changed after the other checks, so that the earlier results can't come from this reason.
    Line(LineRow).km_command_src = 1;
    EXPECT_EQ(Calc(41), RANGE_DAMAGE_NONE) << "not the source command";
    // One work is still taken, the line's own: none of the refused calls kept one.
    EXPECT_EQ(FreeWorks(), 7);

    // Applying it does nothing and returns reaction 0.
    StandIns->Calls.clear();
    EXPECT_EQ(Script_SetUnitRangeDamage(LineRow, 6, 0, 0, 0, 0, 41, RangeAction, RANGE_DAMAGE_NONE), 0);
    EXPECT_TRUE(StandIns->Calls.empty());
}

TEST_F(CalcRange, MainTargetUsesTheLinesWorkAndOthersGetTheirOwn)
{
    EXPECT_EQ(Calc(41), (Work << 16) | 4);
    // Kept because the packed value is how the later apply call finds the work: row 0 and reaction
    // 1 give 1.
    const int32 Other = Calc(40);
    EXPECT_EQ(Other, (0 << 16) | 1) << "first free work, a plain hit";
    EXPECT_EQ(Sheets->Work(0).km_TG, 40);

    // Applying the other unit's hit lands its own work and releases it; the
    // line keeps its own.
    Sheets->Work(0).km_TG_UNIT_HP_CHANGE = 25;
    EXPECT_EQ(Script_SetUnitRangeDamage(LineRow, 6, 0, 0, 0, 0, 40, RangeAction, Other), 1);
    // The unit starts at 100, and the 25 written into its work is taken off.
    EXPECT_EQ(Hp(40), 75);
    EXPECT_EQ(Hp(41), 100);
    EXPECT_EQ(Sheets->Work(0).km_FLAG & 1, 0);
    EXPECT_EQ(Script_SetUnitRangeDamage(LineRow, 6, 0, 0, 0, 0, 41, RangeAction, (Work << 16) | 4), 4);
    EXPECT_EQ(Sheets->Work(Work).km_FLAG & 1, 1);
}

TEST_F(CalcRange, NoFreeResultWorkGivesNoDamageInsteadOfAPackedMinusOne)
{
    for (int32 I = 0; I < 8; ++I)
        Sheets->Work(I).km_FLAG |= 1;
    EXPECT_EQ(Calc(40), RANGE_DAMAGE_NONE);
    EXPECT_EQ(Builtins->FailedAsserts(),
              (std::vector<std::string>{"\t:_CalcFunc_CalcMain: No Vacant Work.\n"}));
    // A packed row number that names no row is neither applied nor released;
    // the attack hit of no damage still gives its lines.
    Sheets->Action(RangeAction).km_action_attr = 1u << 1;
    VoiceRows_Give(*Sheets, {{4}, {10}});
    StandIns->Calls.clear();
    Builtins->Clear();
    // 0xFFFF0001 is what row -1 packed with reaction 1 would look like. The reaction is still
    // returned, but HP stays at 100.
    EXPECT_EQ(Script_SetUnitRangeDamage(LineRow, 6, 0, 0, 0, 0, 40, RangeAction, int32(0xFFFF0001u)), 1);
    EXPECT_EQ(Hp(40), 100);
    EXPECT_EQ(VoiceRows_Spoken(*Builtins), (std::vector<std::pair<int32, int32>>{{0, 4}, {40, 10}}));
}

TEST_F(CalcRange, ReactionsNotAllowedForRangeHitsBecomeAvoid)
{
    for (int32 Kind : {2, 6, 7})
    {
        Builtins->Clear();
        // Reactions 2, 6 and 7 are written straight into the line's work. Each comes back as 3
        // with one assert, so the caller still gets a usable reaction.
        Sheets->Work(Work).km_RESULT = s_short(Kind);
        EXPECT_EQ(Calc(41), (Work << 16) | 3) << Kind;
        EXPECT_EQ(Builtins->FailedAsserts(),
                  (std::vector<std::string>{"Invalid MultiAttack reaction detected.(reactionIdx = %d)\n"}));
    }
}

TEST_F(CalcRange, RecoveryWithResurrectionHealsALivingUnitAtOnce)
{
    Sheets->Action(RangeAction).km_action_attr = (1u << 17) | (1u << 3);
    // The heal has already landed, so the none value keeps a later apply call from landing it a
    // second time.
    EXPECT_EQ(Calc(40), RANGE_DAMAGE_NONE);
    const auto Signals = Builtins->CallsOf(EBuiltin::_PellMenu_RequestHitSignal);
    ASSERT_EQ(Signals.size(), 1u) << "the heal lands at once";
    EXPECT_EQ(Signals[0].Args[0], 40);
    EXPECT_EQ(FreeWorks(), 7) << "the work is released again";
    // A dead unit is revived through a range hit.
    Builtins->SetUnitStatus(40, 1);
    EXPECT_EQ(Calc(40), (0 << 16) | 1);
}

TEST_F(CalcRange, AppliedReactionsPlayTheirTimelinesAndTheVoice)
{
    struct FCase
    {
        int32 Kind;
        uint32 Attr;
        int32 Timeline; // -1 none
        bool bAssert;
        int32 TargetCue; // 0 none
    };
    // Kind 4 plays 85 + 2 = 87, for example. Kind 9 has no timeline or cue and raises an assert,
    // yet it is still returned and its work is still released.
    const FCase Cases[] = {
        {3, 0, 0, false, 15}, {4, 1u << 8, 2, false, 13}, {5, 0, 3, false, 13}, {9, 0, -1, true, 0}};
    VoiceRows_Give(*Sheets, {{13}, {15}});
    for (const FCase& C : Cases)
    {
        StandIns->Calls.clear();
        Builtins->Clear();
        Sheets->Action(RangeAction).km_action_attr = C.Attr;
        // Applying a hit releases its work, so the work has to be marked as taken again for each
        // case.
        Sheets->Work(2).km_FLAG = 1;
        Sheets->Work(2).km_TG_UNIT_HP_CHANGE = 12;
        EXPECT_EQ(Script_SetUnitRangeDamage(LineRow, 6, 0, 0, 0, 0, 40, RangeAction, (2 << 16) | C.Kind),
                  C.Kind);
        // Unit 40 shows the standing reaction pop-ups (85 on).
        EXPECT_EQ(Timelines(),
                  (C.Timeline < 0 ? std::vector<std::array<int32, 3>>{}
                                  : std::vector<std::array<int32, 3>>{{40, 85 + C.Timeline, 40}}))
            << C.Kind;
        using FLines = std::vector<std::pair<int32, int32>>;
        EXPECT_EQ(VoiceRows_Spoken(*Builtins), (C.TargetCue ? FLines{{40, C.TargetCue}} : FLines{}))
            << C.Kind;
        EXPECT_EQ(Builtins->FailedAsserts().size(), C.bAssert ? 1u : 0u) << C.Kind;
        EXPECT_EQ(Sheets->Work(2).km_FLAG & 1, 0) << "released";
    }
}

TEST_F(CalcRange, PoisonDamageRunsTheUnitsOwnActionAndReleasesIt)
{
    struct FCase
    {
        int32 CommandType;
        int32 MessageKind;
        int32 Action; // -1: no damage
    };
    // Message kind 6 leads to action 31 and kind 10 to action 32. Command type 0 reads the kind
    // from km_poison_vorl, type 100 from km_vorl_1. An unmatched kind or type ends in one assert
    // and no hit.
    const FCase Cases[] = {{0, 6, 31}, {0, 10, 32}, {100, 6, 31}, {100, 10, 32}, {0, 7, -1}, {5, 6, -1}};
    // Poison plays voice row 20, 21 or 22 by the draw; row 20 is variant 20 of cue 1.
    VoiceRows_Give(*Sheets, {{1, 23}});
    Builtins->Fixed(EBuiltin::_Prog_GetRandom, 0);
    for (const FCase& C : Cases)
    {
        StandIns->Calls.clear();
        Builtins->Clear();
        auto& L = Line(2);
        // Clearing the row removes the previous case's kind, so a read from the wrong field finds
        // 0 and the case fails.
        L = {};
        L.km_command_type = C.CommandType;
        if (C.CommandType == 0)
            L.km_poison_vorl = C.MessageKind;
        else
            L.km_vorl_1 = C.MessageKind;
        EXPECT_EQ(Script_PoisonDamageCallback(41, 2, 6), 0);
        // The poison hit lands on the unit itself: its hit signal.
        const auto Signals = Builtins->CallsOf(EBuiltin::_PellMenu_RequestHitSignal);
        if (C.Action < 0)
        {
            EXPECT_TRUE(Signals.empty()) << C.CommandType << " " << C.MessageKind;
            EXPECT_EQ(Builtins->FailedAsserts().size(), 1u);
            continue;
        }
        ASSERT_EQ(Signals.size(), 1u) << C.CommandType << " " << C.MessageKind;
        EXPECT_EQ(Signals[0].Args, (std::vector<int32>{41, 1}));
        EXPECT_EQ(FreeWorks(), 7) << "released (the line's own work stays)";
        using FLines = std::vector<std::pair<int32, int32>>;
        EXPECT_EQ(VoiceRows_Spoken(*Builtins), (C.Action == 31 ? FLines{{41, 1}} : FLines{}))
            << C.CommandType;
    }
    // A poison that takes the last HP kills.
    Sheets->Action(31).km_Func = 180;
    Sheets->Action(31).km_at_power = 10;
    Sheets->Action(31).km_action_attr = 1u << 8;
    Sheets->Action(31).km_hit_dmgrate[0] = 100;
    Sheets->Unit(41).km_str = 40;
    Sheets->Unit(41).km_ap_butsu = 30;
    Sheets->Unit(41).km_hp_now = 1;
    Line(2).km_command_type = 0;
    Line(2).km_poison_vorl = 6;
    // The callback returns 1 when the unit dies of the poison; the surviving cases above return 0.
    EXPECT_EQ(Script_PoisonDamageCallback(41, 2, 6), 1);
    EXPECT_EQ(Hp(41), 0);
}
} // namespace
