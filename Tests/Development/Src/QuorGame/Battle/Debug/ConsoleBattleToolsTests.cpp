/*
 * Checks the battle tools that are called from the console by preparing unit, union and work rows,
 * calling a tool and reading the rows back. EnableUnion gives a test a usable union with five
 * entered members, and tests then switch off single flags to reach the edge cases. Calls into the
 * battle program are recorded, which lets a test count warnings for refused arguments and script
 * statuses and random numbers.
 */
#include "Development/Src/QuorGame/Battle/Debug/ConsoleBattleTools.h"

#include "BattleDebugFixture.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/RecordingBuiltins.h"

#include <string>

namespace
{
using FMainWorkRow = FQuorPlanDatat_battle_mainworkSt;
using FIdleRow = FQuorPlanDatat_battle_idle_listSt;

class ConsoleBattleTools : public FBattleDebugTest
{
protected:
    void SetUp() override
    {
        FBattleDebugTest::SetUp();
        // One idle row per battle unit, so a unit number serves directly as the row number.
        Rows(PLANDTID_t_battle_idle_list, int32(sizeof(FIdleRow)), BATTLE_UNIT_COUNT);
    }
    FMainWorkRow& Main()
    {
        return *reinterpret_cast<FMainWorkRow*>(Set->Sheets[PLANDTID_t_battle_mainwork].GetRow(0));
    }
    FIdleRow& Idle(int32 U)
    {
        return *reinterpret_cast<FIdleRow*>(Set->Sheets[PLANDTID_t_battle_idle_list].GetRow(U));
    }
    // Union U enabled with its five units entered at the given HP.
    void EnableUnion(int32 U, int32 HpMax, int32 HpNow)
    {
        FUnionBattleRow& R = *BattleRecord_UnionBattle(U);
        R.km_is_enable = 1;
        R.km_hp_max = HpMax;
        R.km_hp_now = HpNow;
        // The table names the five separate member fields so that the loop can fill them by index.
        // It points to const fields, which is why the write below needs a cast.
        const s_short FUnionBattleRow::*Slots[5] = {
            &FUnionBattleRow::km_unit_id0, &FUnionBattleRow::km_unit_id1, &FUnionBattleRow::km_unit_id2,
            &FUnionBattleRow::km_unit_id3, &FUnionBattleRow::km_unit_id4};
        for (int32 S = 0; S < 5; ++S)
        {
            // Members are numbered in blocks of five: slot 2 of union 2 is unit 2 * 5 + 2 = 12.
            const int32 Unit = U * 5 + S;
            const_cast<s_short&>(R.*Slots[S]) = s_short(Unit);
            FUnitBattleRow& M = *BattleRecord_UnitBattle(Unit);
            M.km_is_entry = 1;
            M.km_is_entry_model = 1;
            M.km_id_mons = 1;
            M.km_id_pc = -1;
            M.km_hp_max = HpMax;
            M.km_hp_now = HpNow;
        }
    }
    FRecordingBuiltins Builtins;
};

TEST_F(ConsoleBattleTools, SequenceBreakAndRaiseMoveOnlyFromTheirSteps)
{
    struct FCase
    {
        int32 Step, AfterBreak, AfterRaise;
    };
    // Both tools act from steps 9, 15 and 21, and leave 8, 16 and 22 alone. Breaking goes to 21
    // and raising goes to 16, so a raise can bring a broken sequence back from 21.
    for (const FCase& C : {FCase{8, 8, 8}, FCase{9, 21, 16}, FCase{15, 21, 16}, FCase{16, 16, 16},
                           FCase{21, 21, 16}, FCase{22, 22, 22}})
    {
        Main().km_battle_step = C.Step;
        DebugOstraBreakSequence();
        EXPECT_EQ(Main().km_battle_step, C.AfterBreak) << "break from " << C.Step;
        // The break may have moved the step, so it is set again before the raise.
        Main().km_battle_step = C.Step;
        DebugOstraRaiseSequence();
        EXPECT_EQ(Main().km_battle_step, C.AfterRaise) << "raise from " << C.Step;
    }
}

TEST_F(ConsoleBattleTools, MasterSparkClampsThePercentAndKeepsOneHp)
{
    struct FCase
    {
        int32 Percent, HpMax, Expected;
    };
    // The percent is limited to 1-100 first, so 0 gives 1 percent of 1000, which is 10. The result
    // is then kept at 1 or more: 1 percent of 50 is 0 in whole numbers and becomes 1.
    for (const FCase& C : {FCase{0, 1000, 10}, FCase{250, 1000, 1000}, FCase{50, 1000, 500}, FCase{1, 50, 1},
                           FCase{-7, 99, 1}})
    {
        EnableUnion(2, C.HpMax, 7);
        DebugOstraMasterSpark(2, C.Percent);
        EXPECT_EQ(BattleRecord_UnionBattle(2)->km_hp_now, C.Expected) << C.Percent << "%";
        EXPECT_EQ(BattleRecord_UnitBattle(12)->km_hp_now, C.Expected) << C.Percent << "%";
    }
    EXPECT_TRUE(Builtins.Warnings().empty());
}

TEST_F(ConsoleBattleTools, SparksOnAUnionNotEnabledWarnButWriteAndRefuseOutOfRange)
{
    EnableUnion(3, 800, 800);
    // The flag is cleared after EnableUnion, which would otherwise set it again. A union that
    // exists but is not enabled brings a warning and is still changed.
    BattleRecord_UnionBattle(3)->km_is_enable = 0;
    DebugOstraFinalSpark(3);
    EXPECT_EQ(Builtins.Warnings(), std::vector<std::string>{"IKENAI UNION SITEI!"});
    EXPECT_EQ(BattleRecord_UnionBattle(3)->km_hp_now, 1);
    Builtins.Clear();
    // Numbers outside the 16 unions are refused, each with one warning. -2 is used because -1 has
    // a meaning of its own, everyone.
    DebugOstraFinalSpark(16);
    DebugOstraMasterSpark(-2, 50);
    DebugOstra_Renzokuma(99);
    EXPECT_EQ(Builtins.Warnings().size(), 3u);
}

TEST_F(ConsoleBattleTools, SparksOnAUnionTakeItsEnteredMembersFromUnitZeroOn)
{
    struct FCase
    {
        const char* Name;
        void (*Spark)();
        int32 Hp;
    };
    // Union 0 is used because its first member is unit 0, a number that must count as a real
    // member and not as an empty slot.
    const FCase Cases[] = {
        {"final spark", [] { DebugOstraFinalSpark(0); }, 1},
        {"master spark at 50 %", [] { DebugOstraMasterSpark(0, 50); }, 250},
    };
    for (const FCase& C : Cases)
    {
        // Enabling again for each case restores the HP and the entry flag that the case before
        // changed.
        EnableUnion(0, 500, 500);
        BattleRecord_UnitBattle(3)->km_is_entry = 0; // slot 3 names a unit not entered
        C.Spark();
        for (int32 Unit : {0, 1, 2, 4})
            EXPECT_EQ(BattleRecord_UnitBattle(Unit)->km_hp_now, C.Hp) << C.Name << ", unit " << Unit;
        EXPECT_EQ(BattleRecord_UnitBattle(3)->km_hp_now, 500) << C.Name << ": not a member";
    }
    EXPECT_TRUE(Builtins.Warnings().empty());
}

TEST_F(ConsoleBattleTools, FinalSparkOnEveryoneTakesEnabledUnionsAndEnteredUnits)
{
    EnableUnion(1, 500, 500);
    // Unit 70 is entered but its union is not enabled. It must still be hit, because with -1 the
    // units are chosen by their own entry flag and not through their union.
    BattleRecord_UnitBattle(70)->km_is_entry = 1;
    BattleRecord_UnitBattle(70)->km_hp_now = 90;
    BattleRecord_UnitBattle(71)->km_hp_now = 90;
    BattleRecord_UnionBattle(9)->km_hp_now = 90;
    DebugOstraFinalSpark(-1);
    EXPECT_EQ(BattleRecord_UnionBattle(1)->km_hp_now, 1);
    EXPECT_EQ(BattleRecord_UnitBattle(7)->km_hp_now, 1);
    EXPECT_EQ(BattleRecord_UnitBattle(70)->km_hp_now, 1);
    EXPECT_EQ(BattleRecord_UnitBattle(71)->km_hp_now, 90);
    EXPECT_EQ(BattleRecord_UnionBattle(9)->km_hp_now, 90);
}

TEST_F(ConsoleBattleTools, StatusToggleZeroClearsEveryUnitEnteredOrNot)
{
    BattleRecord_UnitBattle(0)->km_is_entry = 1;
    BattleRecord_UnitBattle(0)->km_bad_status1 = -1;
    // Unit 79 was never entered, so its cleared status shows that argument 0 skips the entry
    // check.
    BattleRecord_UnitBattle(79)->km_bad_status2 = 0x40;
    DebugOstraUnitStatusToggle(0);
    EXPECT_EQ(BattleRecord_UnitBattle(0)->km_bad_status1, 0);
    EXPECT_EQ(BattleRecord_UnitBattle(79)->km_bad_status2, 0);

    // Status 4 (argument 5) toggles on entered units only.
    Builtins.SetUnitStatus(0, 4, true);
    DebugOstraUnitStatusToggle(5);
    EXPECT_EQ(Builtins.StatusCallsOf(EBuiltin::_Prog_BattleUnit_ReleaseBadStatus),
              (std::vector<std::pair<int32, int32>>{{0, 4}}));
    EXPECT_TRUE(Builtins.StatusCallsOf(EBuiltin::_Prog_BattleUnit_ApplyBadStatus).empty());
}

TEST_F(ConsoleBattleTools, MoraleUpStopsAtTheTop)
{
    Main().km_tension_internal = 1000;
    EnableUnion(4, 10, 10);
    // One step below the top shows that the raise is cut off at 1000. The menu copy has to follow
    // the union's own value.
    BattleRecord_UnionBattle(4)->km_tension = 999;
    DebugOstra_MoraleUp();
    EXPECT_EQ(Main().km_tension_internal, 1000);
    EXPECT_EQ(BattleRecord_UnionBattle(4)->km_tension, 1000);
    EXPECT_EQ(BattleRecord_UnionBattle(4)->km_tension_menu, 1000);
    DebugOstra_MoraleUp();
    EXPECT_EQ(BattleRecord_UnionBattle(4)->km_tension, 1000);
}

TEST_F(ConsoleBattleTools, IdleOrdersWriteTheRowOfTheUnitAndRefuseOthers)
{
    struct FCase
    {
        int32 Command, Kind;
    };
    // Commands 10100-10103 map to kinds 616-619 in order, and another command falls back to 616
    // while still being stored as given.
    for (const FCase& C :
         {FCase{10100, 616}, FCase{10101, 617}, FCase{10102, 618}, FCase{10103, 619}, FCase{12345, 616}})
    {
        DebugOstra_Idle_SetMove(41, 3, C.Command, 750);
        EXPECT_EQ(Idle(41).km_command, C.Command);
        EXPECT_EQ(Idle(41).km_param, C.Kind);
        EXPECT_EQ(Idle(41).km_param2, 750);
        EXPECT_EQ(Idle(41).km_param3, 100);
        EXPECT_EQ(Idle(41).km_param4, 3);
    }
    Builtins.Clear();
    // Three unit numbers through three tools make the nine warnings. 80 is the first number past
    // the last unit.
    for (int32 Unit : {-1, 80, 1 << 20})
    {
        DebugOstra_Idle_SetMove(Unit, 0, 10100, 1);
        DebugOstra_Idle_SetAction(Unit, 0);
        EXPECT_EQ(DebugOstra_Idle_SetTurn(Unit, 0), -1);
    }
    EXPECT_EQ(Builtins.Warnings().size(), 9u);
    EXPECT_EQ(Builtins.CountOf(EBuiltin::_Prog_IdleVorl_Run), 0);
}

TEST_F(ConsoleBattleTools, CheckListMarksAreSetReadAndRefusedOutsideTheLists)
{
    // A mark has three states: -1 after clearing, 0 after init and 1 after set. The clearing comes
    // first because a fresh sheet holds 0, which would read as an initialised mark.
    DebugOstra_ClearUnionList();
    DebugOstra_ClearUnitList();
    DebugOstra_SetUnionList(15);
    DebugOstra_InitUnitList(0);
    DebugOstra_SetUnitList(79);
    EXPECT_EQ(DebugOstra_GetUnionList(15), 1);
    EXPECT_EQ(DebugOstra_GetUnionList(14), -1);
    EXPECT_EQ(DebugOstra_GetUnitList(0), 0);
    EXPECT_EQ(DebugOstra_GetUnitList(79), 1);
    Builtins.Clear();
    DebugOstra_SetUnionList(16);
    DebugOstra_SetUnitList(80);
    // Reading outside the list gives -1, the same as a cleared mark; only the warning tells them
    // apart.
    EXPECT_EQ(DebugOstra_GetUnitList(-1), -1);
    EXPECT_EQ(Builtins.Warnings().size(), 3u);
    // Int 292 + 80 is the first int past the unit list: untouched.
    EXPECT_EQ(Peek<int32>(PLANDTID_t_debug_work, 4, 4 * 72), 0);
}

TEST_F(ConsoleBattleTools, BitFlagOutputPrintsThirtyTwoDigitsInGroupsOfFour)
{
    DebugOstra_BITFLG_OUTPUT(0x40000001);
    std::string Out;
    // The digits are sent in the format text over several print calls, so the pieces are joined
    // before comparing. The highest bit comes first: 0x40000001 has bits 30 and 0 set.
    for (const FBuiltinCall& C : Builtins.CallsOf(EBuiltin::_Prog_Printff))
        Out += C.Format;
    EXPECT_EQ(Out, "0100_0000_0000_0000_0000_0000_0000_0001");
}

TEST_F(ConsoleBattleTools, ActingCostCases)
{
    using FActionRow = FQuorPlanDatabattle_action_dataSt;
    Rows(PLANDTID_battle_action_data, int32(sizeof(FActionRow)), 3, false);
    Rows(PLANDTID_equipment_eqstyle, int32(sizeof(FQuorPlanDataequipment_eqstyleSt)), 2, false);
    // Equipment style 1 gets the factor 150 in its byte 6, which the cost formula below uses.
    Poke<uint8>(PLANDTID_equipment_eqstyle, 1, 6, 150);
    auto Action = [&](int32 Row) -> FActionRow&
    { return *reinterpret_cast<FActionRow*>(Set->Sheets[PLANDTID_battle_action_data].GetRow(Row)); };
    // The three rows cover the special costs and the normal one: 0 gives a result of 1, 255 gives
    // 0xFFFE, and 40 goes through the formula.
    Action(0).km_exe_cost = 0;
    Action(1).km_exe_cost = 255;
    Action(2).km_exe_cost = 40;
    FUnitBattleRow& U = *BattleRecord_UnitBattle(6);
    U.km_spd = 200;
    U.km_base_cost = 100;
    U.km_eq_style = 1;
    EXPECT_EQ(DebugOstra_CalcActingCost(6, 0, 0), 1);
    EXPECT_EQ(DebugOstra_CalcActingCost(6, 0, 1), 0xFFFE);
    // 150 * 40 * 200 / 10000 - 30 / (4 + 1) - 200 - 100 + 65530
    Builtins.Queue(EBuiltin::_Prog_GetRandom, {4});
    EXPECT_EQ(DebugOstra_CalcActingCost(6, 0, 2), 120 - 6 - 200 - 100 + 65530);
    // Statuses from 32 on are kept in the second word, so status 59 is its bit 27. It overrides
    // the formula with 0xFFFD.
    U.km_bad_status2 = 1 << (59 - 32);
    EXPECT_EQ(DebugOstra_CalcActingCost(6, 0, 2), 0xFFFD);
    Builtins.Clear();
    // Action row 3 is one past the three rows and unit 80 one past the last unit. Both give -1 and
    // a warning.
    EXPECT_EQ(DebugOstra_CalcActingCost(6, 0, 3), -1);
    EXPECT_EQ(DebugOstra_CalcActingCost(80, 0, 2), -1);
    EXPECT_EQ(Builtins.Warnings().size(), 2u);
}

TEST_F(ConsoleBattleTools, SmallValueTools)
{
    struct FCase
    {
        int32 Got, Want;
    };
    // The power samples fit an exponent of 7 minus the second argument: 2 and 4 give 2 cubed, 8,
    // and -2 and 6 give -2. An exponent below zero gives 1, as with 3 and 9. The shift test gives
    // that many low bits set, with the count taken modulo 32, so 33 acts as 1.
    for (const FCase& C : {FCase{DebugOstra_Power(2, 7), 1}, FCase{DebugOstra_Power(2, 4), 8},
                           FCase{DebugOstra_Power(3, 9), 1}, FCase{DebugOstra_Power(-2, 6), -2},
                           FCase{DebugOstra_shift_test(33), 1}, FCase{DebugOstra_shift_test(0), 0},
                           FCase{DebugOstra_shift_test(31), 0x7FFFFFFF}, FCase{DebugOstra_xor_test(6, 3), 5},
                           FCase{DebugPavo_CheckEndian(), 0x56781234}})
        EXPECT_EQ(C.Got, C.Want);
}
} // namespace
