/*
 * Runs single steps of the battle calculation, for the most part with a monster attacking a party
 * unit, and checks the rates, flags and results they leave in the shared temporary work. A case
 * fills sheet rows, statuses and impress values, sets the flags that an earlier step would have
 * left, calls one step and reads the work back. Because that work outlives a call, most cases
 * begin with CalcTemp_Clear and set their flags after it. Random rolls come from a queue, so each
 * rolled outcome is fixed by its case.
 */
#include "Development/Src/QuorGame/Battle/Calc/CalcResultWork.h"
#include "Development/Src/QuorGame/Battle/Calc/CalcStepShared.h"
#include "Development/Src/QuorGame/Battle/Calc/CalcSteps.h"
#include "Development/Src/QuorGame/Battle/Calc/CalcTempWork.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleSheetFixture.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/ImpressRows.h"

#include <map>
#include <memory>

// The steps are declared here and called directly, so one can run without the dispatch and without
// its neighbours in a formula. The calls below pass attacker, target, action and 6, and the same 6
// is the index given to the flag getters and setters.
int32 Battle_CalcFuncSub_21(int32, int32, int32, int32);
int32 Battle_CalcFuncSub_11(int32, int32, int32, int32);
int32 Battle_CalcFuncSub_20(int32, int32, int32, int32);
int32 Battle_CalcFuncSub_27(int32, int32, int32, int32);
int32 Battle_CalcFuncSub_22(int32, int32, int32, int32);
int32 Battle_CalcFuncSub_30(int32, int32, int32, int32);
int32 Battle_CalcFuncSub_35(int32, int32, int32, int32);
int32 Battle_CalcFuncSub_80(int32, int32, int32, int32);
int32 Battle_CalcFuncSub_82(int32, int32, int32, int32);
int32 Battle_CalcFuncSub_83(int32, int32, int32, int32);

namespace
{
constexpr int32 CT = 40; // a monster attacks
constexpr int32 TG = 0;  // a party unit
constexpr int32 ACT = 1;
constexpr uint32 PHYSICAL = 1u << 8;
constexpr uint32 MAGICAL = 1u << 9;

// Sets up one attacker in union 8 (40 / 5) and one target in union 0 (0 / 5). The status sheets
// get 64 rows because the cases use status numbers up to 59, and the lock-up sheet gets 20 because
// they use situations up to 18.
class CalcStepReaction : public FBattleTest
{
protected:
    void SetUp() override
    {
        // The base set-up has to run first, since everything after it works through Sheets and
        // Builtins.
        FBattleTest::SetUp();
        Sheets->Rows<FQuorPlanDatabattle_lockupSt>(PLANDTID_battle_lockup, 20);
        // Byte 0 of each lock-up row holds the row's own index, so row 14 starts with 14 and row
        // 18 with 18.
        for (int32 I = 0; I < 20; ++I)
            Sheets->Poke<uint8>(PLANDTID_battle_lockup, I, 0, uint8(I));
        Sheets->Rows<FQuorPlanDatabattle_status_unionSt>(PLANDTID_battle_status_union, 64);
        Sheets->Rows<FQuorPlanDatabattle_status_unitSt>(PLANDTID_battle_status_unit, 64);
        Sheets->EnterUnit(CT, -1, 0);
        Sheets->EnterUnit(TG, 0);
        // With -1 the trigger and critical steps run normally. The value 0 ends the reaction steps
        // in the defence trigger case, and both 0 and 1 bring the critical rate to 0, so a case
        // that needs those values sets them itself.
        Sheets->Row<FQuorPlanDatat_encount_infoSt>(PLANDTID_t_encount_info, 0).km_special_battle_id = -1;
        Builtins->Fixed(EBuiltin::_Prog_GetGlobalFlag, 1);
        Impress = std::make_unique<FImpressRows>(*Sheets);
        CalcTemp_Clear();
    }
    // The situation is stored on the attacker's union and indexed by the target's union, here
    // record 8, entry 0. Swapping the two would write a relation that the step under test does not
    // look up.
    void LockUp(int32 Situation) { Sheets->Union(CT / 5).km_lockup_situation[TG / 5] = s_short(Situation); }
    uint32 Flags() { return CalcTemp_GetFlags(); }

    void TearDown() override
    {
        // Impress was built on *Sheets, so it is released before the base class tears its own
        // state down.
        Impress.reset();
        FBattleTest::TearDown();
    }
    std::unique_ptr<FImpressRows> Impress;
};

TEST_F(CalcStepReaction, ShieldGuardRateFollowsActionKindLevelBonusAndLockUp)
{
    struct FCase
    {
        uint32 Attr;
        int32 EvaButsu, EvaMgc, Level, SizeBonus, Impress1600, Impress1601, LockUp;
        int32 Rate;
    };
    // A physical action uses the physical evasion and impress 1600, a magical one the magical
    // evasion and impress 1601: 20 - 12 + 3 + 10 = 21, with the 90 and the 50 ignored. An action
    // with neither attribute gets 0 even though its other inputs are filled. Halving drops the
    // remainder, so 31 becomes 15.
    const FCase Cases[] = {
        {PHYSICAL, 30, 0, 10, 5, 6, 0, 0, 31},  // 30 - 10 + 6 + 5
        {PHYSICAL, 30, 0, 10, 5, 6, 0, 14, 15}, // halved under lock-up 14
        {PHYSICAL, 30, 0, 10, 5, 6, 0, 18, 15},
        {PHYSICAL, 30, 0, 10, 5, 6, 0, 13, 31}, // other lock-ups keep it
        {PHYSICAL, 2, 0, 10, 5, 0, 0, 0, 0},    // -3 becomes 0
        {MAGICAL, 90, 20, 12, 10, 50, 3, 0, 21},
        {0, 90, 20, 12, 10, 50, 3, 0, 0},
    };
    for (const FCase& C : Cases)
    {
        CalcTemp_Clear();
        // This flag has to be set after the clear. Without it the step writes a rate of 0 whatever
        // the evasion is, as the second case of the next test shows.
        BattleCalc_Set_reaction_check_flag(6, 1);
        Sheets->Action(ACT).km_action_attr = C.Attr;
        Sheets->Unit(TG).km_shield_size = 2;
        Sheets->Unit(TG).km_eva_s_butsu = u_char(C.EvaButsu);
        Sheets->Unit(TG).km_eva_s_mgc = u_char(C.EvaMgc);
        CalcTemp_Row().km_ACT_level_bonus = C.Level;
        CalcTemp_Row().km_EQ_shield_size_bonus = C.SizeBonus;
        Impress->Set(TG, 1600, C.Impress1600);
        Impress->Set(TG, 1601, C.Impress1601);
        LockUp(C.LockUp);
        EXPECT_EQ(Battle_CalcFuncSub_21(CT, TG, ACT, 6), 0);
        EXPECT_EQ(CalcTemp_Row().km_shield_guard_accrual_rate, C.Rate)
            << C.EvaButsu << " lock-up " << C.LockUp;
    }
}

TEST_F(CalcStepReaction, ShieldGuardIsImpossibleForStylesWithoutShieldAndUnderGoToSum)
{
    Sheets->Action(ACT).km_action_attr = PHYSICAL;
    Sheets->Unit(TG).km_eva_s_butsu = 40;
    struct FCase
    {
        int32 Check, Style, Size;
        uint32 ActSeigyo;
        int32 Rate;
    };
    // The first row is the working setup with rate 40, and the others change one input from it. A
    // clear check flag, style 3, shield size 0 or bit 5 of the action control each give 0, while
    // style 8 keeps the 40.
    const FCase Cases[] = {{1, -1, 1, 0, 40}, {0, -1, 1, 0, 0}, {1, 3, 1, 0, 0},
                           {1, 8, 1, 0, 40},  {1, -1, 0, 0, 0}, {1, -1, 1, 1u << 5, 0}};
    for (const FCase& C : Cases)
    {
        CalcTemp_Clear();
        // The preset 77 tells a step that writes 0 apart from one that writes nothing.
        CalcTemp_Row().km_shield_guard_accrual_rate = 77;
        BattleCalc_Set_reaction_check_flag(6, C.Check);
        Sheets->Unit(TG).km_eq_style = s_short(C.Style);
        Sheets->Unit(TG).km_shield_size = u_char(C.Size);
        Sheets->Action(ACT).km_act_seigyo = C.ActSeigyo;
        Battle_CalcFuncSub_21(CT, TG, ACT, 6);
        EXPECT_EQ(CalcTemp_Row().km_shield_guard_accrual_rate, C.Rate) << "style " << C.Style;
    }
    // With GO_TO_SUM set the step leaves the rate alone.
    CalcTemp_Clear();
    CalcTemp_Row().km_shield_guard_accrual_rate = 77;
    // The check flag is clear again and the action still carries bit 5 from the last case. Either
    // would make the step write 0, so a surviving 77 means GO_TO_SUM is tested before both.
    BattleCalc_Set_GO_TO_SUM(6, 1);
    Battle_CalcFuncSub_21(CT, TG, ACT, 6);
    EXPECT_EQ(CalcTemp_Row().km_shield_guard_accrual_rate, 77);
}

TEST_F(CalcStepReaction, EvenRateGrowsAsHpRunsLow)
{
    struct FCase
    {
        int32 Now;
        int32 Rate;
    };
    // hp_max 160: h/16 = 10, h/8 = 20, h/4 = 40.
    const FCase Cases[] = {{9, 50}, {10, 20}, {19, 20}, {20, 10}, {39, 10}, {40, 5}, {160, 5}};
    Sheets->Action(ACT).km_action_attr = PHYSICAL;
    Sheets->Unit(TG).km_hp_max = 160;
    for (const FCase& C : Cases)
    {
        CalcTemp_Clear();
        BattleCalc_Set_reaction_check_flag(6, 1);
        Sheets->Unit(TG).km_hp_now = C.Now;
        Battle_CalcFuncSub_27(CT, TG, ACT, 6);
        EXPECT_EQ(CalcTemp_Row().km_even_accrual_rate, C.Rate) << "hp " << C.Now;
    }
}

TEST_F(CalcStepReaction, GuardRollSetsSuccessAndClosesFurtherReactions)
{
    struct FCase
    {
        int32 Random;
        int32 Success;
    };
    // The roll succeeds while it is below the rate: with 40, a roll of 39 guards and a roll of 40
    // does not. A success also raises the general reaction flag and takes the check flag away,
    // which keeps the later reaction steps from having their turn.
    for (const FCase& C : {FCase{39, 1}, FCase{40, 0}})
    {
        CalcTemp_Clear();
        BattleCalc_Set_reaction_check_flag(6, 1);
        CalcTemp_Row().km_shield_guard_accrual_rate = 40;
        Builtins->Queue(EBuiltin::_Prog_GetRandom, {C.Random});
        Battle_CalcFuncSub_22(CT, TG, ACT, 6);
        EXPECT_EQ(BattleCalc_Get_shield_guard_success_flag(6), C.Success);
        EXPECT_EQ(BattleCalc_Get_reaction_flag(6), C.Success);
        EXPECT_EQ(BattleCalc_Get_reaction_check_flag(6), 1 - C.Success);
    }
}

TEST_F(CalcStepReaction, ReactionCheckBlockedCases)
{
    // A monster attacking with GO_TO_SUM still gets a full check; a party unit does not.
    CalcTemp_Clear();
    BattleCalc_Set_GO_TO_SUM(6, 1);
    Battle_CalcFuncSub_20(CT, TG, ACT, 6);
    EXPECT_EQ(BattleCalc_Get_reaction_check_flag(6), 1);
    // Nothing is cleared between the two calls, so the flag still holds 1 from the first one. The
    // step must write the 0 itself when the roles are swapped and a party unit attacks.
    Battle_CalcFuncSub_20(TG, CT, ACT, 6);
    EXPECT_EQ(BattleCalc_Get_reaction_check_flag(6), 0);

    CalcTemp_Clear();
    Builtins->SetUnitStatus(TG, 5);
    Battle_CalcFuncSub_20(CT, TG, ACT, 6);
    EXPECT_EQ(BattleCalc_Get_reaction_check_flag(6), 0);
    // The target's status is taken off again so that the next check rests on the attacker's status
    // alone.
    Builtins->SetUnitStatus(TG, 5, false);

    // A status of the attacker whose row forbids reactions.
    Sheets->Row<FQuorPlanDatabattle_status_unitSt>(PLANDTID_battle_status_unit, 33).km_st_seigyo = 1u << 14;
    Builtins->SetUnitStatus(CT, 33);
    Battle_CalcFuncSub_20(CT, TG, ACT, 6);
    EXPECT_EQ(BattleCalc_Get_reaction_check_flag(6), 0);
}

// Union status 59 of the target's union forbids reactions; 13 and 11 only
// between two party units. Asked of a test's status built-in and read from the
// records by the game's own alike.
TEST_F(CalcStepReaction, TargetUnionStatusesForbidReactions)
{
    constexpr int32 PC2 = 5; // a second party unit, in union 1
    Sheets->EnterUnit(PC2, 1);
    struct FCase
    {
        int32 Status, Caster;
        int32 Flag;
    };
    // Status 59 blocks a monster and a party attacker alike, while 13 and 11 block the party
    // attacker alone. Status 12 lies between those two and blocks nothing, which catches a range
    // test used in place of the exact numbers.
    const FCase Cases[] = {{59, CT, 0}, {59, PC2, 0}, {13, CT, 1}, {13, PC2, 0},
                           {11, CT, 1}, {11, PC2, 0}, {12, PC2, 1}};
    for (bool bOwnTable : {false, true})
        for (const FCase& C : Cases)
        {
            if (bOwnTable)
            {
                // With the test's table gone, the game's own built-ins answer and read the union
                // record filled below.
                Builtins.reset();
                // The 64 status bits are split over two 32-bit fields. Status 13 is bit 13 of the
                // first, status 59 is bit 27 of the second (59 - 32). Both fields are written in
                // each case, so no bit of the case before remains.
                const uint64 Bits = uint64(1) << C.Status;
                Sheets->Union(TG / 5).km_bad_status1 = s_int(uint32(Bits));
                Sheets->Union(TG / 5).km_bat_status2 = s_int(uint32(Bits >> 32));
            }
            else
            {
                // Assigning the new table directly would construct it before the old one is
                // destroyed, and the old destructor would then run last.
                Builtins.reset(); // the previous table first
                Builtins = std::make_unique<FRecordingBuiltins>();
                // A fresh table has lost the answer given in SetUp, so it is given again.
                Builtins->Fixed(EBuiltin::_Prog_GetGlobalFlag, 1);
                Builtins->SetUnionStatus(TG / 5, C.Status);
            }
            CalcTemp_Clear();
            Battle_CalcFuncSub_20(C.Caster, TG, ACT, 6);
            EXPECT_EQ(BattleCalc_Get_reaction_check_flag(6), C.Flag)
                << C.Status << " " << C.Caster << (bOwnTable ? " own table" : " test table");
        }
}

TEST_F(CalcStepReaction, OffenceTriggerRate)
{
    constexpr uint32 UNIT_RATES = 1u << 18;
    Sheets->Unit(CT).km_ct1_start = 12;
    Sheets->Action(ACT).km_ct_emergent_offset = -4;
    Sheets->Row<FQuorPlanDatabattle_status_unionSt>(PLANDTID_battle_status_union, 23)
        .km_union_offset_act_ct_odds = 7;
    struct FCase
    {
        int32 Check;
        uint32 Attr;
        int32 Impress7000;
        bool bUnion23, bUnit10;
        int32 Combo;
        int32 Rate;
    };
    // With UNIT_RATES the base is the unit's 12, otherwise the action's offset of -4. Impress 7000
    // is added, and union status 23 adds its 7: -4 + 10 + 7 = 13. Unit status 10 forces 0 where
    // the sum would be 12 + 3 + 7 = 22, and the combo gives 100 where the sum would be negative.
    const FCase Cases[] = {
        {0, UNIT_RATES, 50, false, false, 0, 0}, {1, UNIT_RATES, 3, false, false, 0, 15},
        {1, 0, 3, false, false, 0, 0}, // -4 + 3 is negative
        {1, 0, 10, true, false, 0, 13},          {1, UNIT_RATES, 3, true, true, 0, 0},
        {1, 0, 0, false, false, 1, 100}, // the combo makes it certain
    };
    for (const FCase& C : Cases)
    {
        CalcTemp_Clear();
        BattleCalc_Set_CT1_check_flag(6, C.Check);
        Sheets->Action(ACT).km_action_attr = C.Attr;
        Impress->Set(CT, 7000, C.Impress7000);
        // Both statuses and the combo byte are written in each case, also when off, because they
        // live outside the work that CalcTemp_Clear resets.
        Builtins->SetUnionStatus(CT / 5, 23, C.bUnion23);
        Builtins->SetUnitStatus(CT, 10, C.bUnit10);
        Sheets->Poke<int8>(PLANDTID_t_battle_mainwork, 0, 1220, int8(C.Combo));
        Battle_CalcFuncSub_11(CT, TG, ACT, 6);
        EXPECT_EQ(CalcTemp_Row().km_CT1_accrual_rate, C.Rate) << C.Impress7000;
    }
}

TEST_F(CalcStepReaction, DefenceTriggerArisesOnlyAfterAReaction)
{
    // After an even the reaction flag stays clear: no defence trigger.
    CalcTemp_Clear();
    BattleCalc_Set_even_success_flag(6, 1);
    Battle_CalcFuncSub_30(CT, TG, ACT, 6);
    EXPECT_EQ(BattleCalc_Get_CT2_check_flag(6), 0);
    // The work is not cleared here, so the reaction flag is the one difference between the two
    // calls.
    BattleCalc_Set_reaction_flag(6, 1);
    Battle_CalcFuncSub_30(CT, TG, ACT, 6);
    EXPECT_EQ(BattleCalc_Get_CT2_check_flag(6), 1);
    // A trigger-free battle (special battle 0) ends the reaction steps.
    CalcTemp_Clear();
    Sheets->Row<FQuorPlanDatat_encount_infoSt>(PLANDTID_t_encount_info, 0).km_special_battle_id = 0;
    Battle_CalcFuncSub_30(CT, TG, ACT, 6);
    EXPECT_EQ(BattleCalc_Get_GO_TO_SUM(6), 1);
}

TEST_F(CalcStepReaction, DefenceTriggerSuccessNamesTheReaction)
{
    struct FCase
    {
        int32 Shield, Weapon, Avoid, Random;
        uint32 Expected; // CT2 success bits 11-14
    };
    // The first row sets shield guard and avoid together and expects the shield's bit alone, so
    // the shield is named first. A winning roll of 10 without a reaction sets nothing, and a roll
    // of 50 against the rate of 50 already fails.
    const FCase Cases[] = {
        {1, 0, 1, 10, (1u << 11) | (1u << 12)},
        {0, 1, 0, 10, (1u << 11) | (1u << 13)},
        {0, 0, 1, 10, (1u << 11) | (1u << 14)},
        {0, 0, 0, 10, 0},
        {1, 0, 0, 50, 0},
    };
    for (const FCase& C : Cases)
    {
        CalcTemp_Clear();
        BattleCalc_Set_shield_guard_success_flag(6, C.Shield);
        BattleCalc_Set_weapon_guard_success_flag(6, C.Weapon);
        BattleCalc_Set_avoid_success_flag(6, C.Avoid);
        CalcTemp_Row().km_CT2_exercise_rate = 50;
        Builtins->Queue(EBuiltin::_Prog_GetRandom, {C.Random});
        Battle_CalcFuncSub_35(CT, TG, ACT, 6);
        // The mask 0x7800 covers bits 11 to 14, leaving out the guard and avoid flags that the
        // case itself put into the same word.
        EXPECT_EQ(Flags() & 0x7800u, C.Expected);
    }
}

TEST_F(CalcStepReaction, ResultStepsEndTheChainWithTheFirstReaction)
{
    CalcSteps_InstallAll();
    // This checks that the formula table and the step list give the same function, before the
    // cases fetch steps by number.
    ASSERT_EQ(CalcFormula_GetStep(50), CalcSteps_Find(50));
    struct FCase
    {
        int32 Step;
        int32 (*SetFlag)(int32, int32);
        int32 Result;
        bool bZeroesDamage;
    };
    const FCase Cases[] = {{50, &BattleCalc_Set_shield_guard_success_flag, 5, true},
                           {51, &BattleCalc_Set_weapon_guard_success_flag, 4, true},
                           {52, &BattleCalc_Set_avoid_success_flag, 3, false},
                           {53, &BattleCalc_Set_even_success_flag, 2, false}};
    for (const FCase& C : Cases)
    {
        CalcTemp_Clear();
        CalcTemp_Row().km_HP_DAMAGE_UNIT = 9;
        EXPECT_EQ(CalcSteps_Find(C.Step)(CT, TG, ACT, 6), 0) << "flag clear";
        C.SetFlag(6, 1);
        // The avoid flag is set as well in all four cases, yet the result stays that of the step's
        // own reaction: step 50 still gives 5 and step 53 still gives 2. A return of 1 ends the
        // chain, so in a formula the first matching step decides.
        BattleCalc_Set_avoid_success_flag(6, 1);
        EXPECT_EQ(CalcSteps_Find(C.Step)(CT, TG, ACT, 6), 1);
        EXPECT_EQ(CalcTemp_GetActResult(), C.Result);
        EXPECT_EQ(CalcTemp_Row().km_HP_DAMAGE_UNIT, C.bZeroesDamage ? 0 : 9);
    }
}

TEST_F(CalcStepReaction, CriticalHitRate)
{
    constexpr uint32 CRITICAL = 1u << 24;
    struct FCase
    {
        int32 Special;
        uint32 Seigyo;
        int32 Impress8200, Impress8100; // a negative one: slots naming no row
        int32 CrRate, Rate;
    };
    // The action's rate and the attacker's impress 8100 add up to 20 + 5 = 25. Impress 8200 on the
    // target, a special battle of 0 or 1, or a missing CRITICAL bit each give 0. In the last row
    // nine slots naming no row bring a rate of 5 down to 0.
    const FCase Cases[] = {
        {-1, CRITICAL, 0, 5, 20, 25}, {-1, CRITICAL, 1, 5, 20, 0}, {1, CRITICAL, 0, 5, 20, 0},
        {0, CRITICAL, 0, 5, 20, 0},   {-1, 0, 0, 5, 20, 0},        {-1, CRITICAL, 0, -9, 5, 0},
    };
    for (const FCase& C : Cases)
    {
        CalcTemp_Clear();
        // Impress entries, and above all the slots naming no row, would otherwise carry over into
        // the next case.
        Impress->Clear();
        Sheets->Action(ACT).km_cr_rate = u_char(C.CrRate);
        Sheets->Row<FQuorPlanDatat_encount_infoSt>(PLANDTID_t_encount_info, 0).km_special_battle_id =
            C.Special;
        Sheets->Action(ACT).km_seigyo = C.Seigyo;
        Impress->Set(TG, 8200, C.Impress8200);
        if (C.Impress8100 < 0)
            Impress->AddMissing(CT, -C.Impress8100);
        else
            Impress->Set(CT, 8100, C.Impress8100);
        Battle_CalcFuncSub_80(CT, TG, ACT, 6);
        EXPECT_EQ(CalcTemp_Row().km_critical_hit_rate, C.Rate) << C.Special << "/" << C.Impress8200;
    }
}

TEST_F(CalcStepReaction, InstantDeathRates)
{
    // From the action: at_rate 75 with control bit 17 gives 37.
    Sheets->Action(ACT).km_at_rate = 75;
    Sheets->Action(ACT).km_seigyo = (1u << 17) | (1u << 18);
    // The halving drops the remainder, 75 / 2 = 37, and the same result goes to the unit rate and
    // the union rate.
    Battle_CalcFuncSub_83(CT, TG, ACT, 6);
    EXPECT_EQ(CalcTemp_Row().km_sokusi_rate, 37);
    EXPECT_EQ(CalcTemp_Row().km_union_sokusi_rate, 37);

    // From the monster's weapon: both internal flags give 100.
    Sheets->Poke<int16>(PLANDTID_unit_battle_monster, 0, 108, int16(3));
    for (uint32 Flags : {0u, 1u << 15, 1u << 14, (1u << 15) | (1u << 14)})
    {
        CalcTemp_Clear();
        Sheets->Row<FEquipmentRow>(PLANDTID_equipment_data, 3).km_internal_attr_control = Flags;
        Battle_CalcFuncSub_82(CT, TG, ACT, 6);
        // Bit 15 alone gives 75. Bit 14 gives 100 and wins when both are set, and without either
        // the rate is 0.
        EXPECT_EQ(CalcTemp_Row().km_sokusi_rate, Flags == 0 ? 0 : (Flags & (1u << 14) ? 100 : 75));
    }
}
} // namespace
