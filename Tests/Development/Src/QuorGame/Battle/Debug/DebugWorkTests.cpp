/*
 * Checks the debug switches that live in the rows of t_debug_work, mostly by setting one, reading
 * it back through its getter and then looking at the raw int. The raw look matters because a
 * setter and getter that agreed on a wrong place would still pass each other. The later tests
 * cover the print settings, sheets too small for the switches, the finishing-blow poll and the
 * switches read from a global value.
 */
#include "Development/Src/QuorGame/Battle/Debug/DebugWork.h"

#include "BattleDebugFixture.h"
#include "Development/Src/QuorGame/Battle/Debug/DebugForcing.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleMainWork.h"
#include "Development/Src/QuorGame/Script/BuiltinState.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/RecordingBuiltins.h"

namespace
{
class DebugWork : public FBattleDebugTest
{
protected:
    int32 Int(int32 Row, int32 N) { return Peek<int32>(PLANDTID_t_debug_work, Row, 4 * N); }
    // Every int of rows 0-6 that differs from zero, as (row, int).
    TArray<std::pair<int32, int32>> Written()
    {
        TArray<std::pair<int32, int32>> Out;
        for (int32 Row = 0; Row < 7; ++Row)
            for (int32 N = 0; N < int32(sizeof(FDebugWorkRow)) / 4; ++N)
                if (Int(Row, N) != 0)
                    Out.emplace_back(Row, N);
        return Out;
    }
};

// Rows share their columns: each switch must land on its own row and int.
TEST_F(DebugWork, EachSwitchWritesItsOwnRowAndInt)
{
    struct FCase
    {
        const char* Name;
        int32 (*Set)(int32);
        int32 (*Get)();
        int32 Row, Int;
    };
    const FCase Cases[] = {
        {"no speed change", DebugBattle_SetNoBtlSpeedChange, DebugBattle_IsNoBtlSpeedChange, 0, 259},
        {"menu auto decide", DebugBattle_SetMenuAutoDecide, DebugBattle_GetMenuAutoDecide, 0, 299},
        {"party talk", DebugScript_PartyTalk_SetDebugMode, DebugScript_PartyTalk_GetDebugMode, 1, 3},
        {"reward zero", DebugScript_SetBtlReward_Zero, Debug_GetBtlRewardZeroFlag, 1, 6},
        {"jin enhance", DebugScript_SetForcedJinEnhance, DebugScript_GetForcedJinEnhance, 1, 7},
        {"voice ignore", _VoiceDebug_SetIgnoreCount, _VoiceDebug_IsIgnoreCount, 6, 4},
        {"status hit", _CalcDebug_SetForceStatusHit, _CalcDebug_GetForceStatusHit, 6, 5},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        // The sheet is set up again for each case; otherwise the -42 of the case before would
        // still be there and Written() would list two places.
        Rows(PLANDTID_t_debug_work, int32(sizeof(FDebugWorkRow)), 7);
        // A negative value other than -1 also shows that these setters neither clamp nor turn the
        // value into a flag.
        C.Set(-42);
        EXPECT_EQ(C.Get(), -42);
        EXPECT_THAT(Written(), testing::ElementsAre(std::make_pair(C.Row, C.Int)));
        EXPECT_EQ(Int(C.Row, C.Int), -42);
    }
}

TEST_F(DebugWork, DisplayModeTogglesThroughThreeValues)
{
    TArray<int32> Modes;
    for (int32 I = 0; I < 4; ++I)
    {
        EXPECT_EQ(DebugScript_ToggleWindow(), -1);
        Modes.push_back(DebugScript_GetDebugWindowID());
    }
    EXPECT_THAT(Modes, testing::ElementsAre(1, 2, 0, 1));
    EXPECT_EQ(Int(0, 3), 1);
    DebugScript_ResetToggleWindow();
    EXPECT_EQ(DebugScript_GetDebugWindowID(), 0);
    // An odd stored mode still wraps to 0.
    Work(0).km_debug_disp_mode = 7;
    DebugScript_ToggleWindow();
    EXPECT_EQ(DebugScript_GetDebugWindowID(), 0);
}

TEST_F(DebugWork, SkillGrowthMultipliersAreClampedPerMode)
{
    // Mode 0 stands for all eight modes, each kept in int 19 + mode of row 1, and the value is cut
    // to 100000000 either way.
    DebugBattle_ForceExp_SetSkillGrowthMode(0, 200000000);
    for (int32 Mode = 1; Mode <= 8; ++Mode)
    {
        EXPECT_EQ(Int(1, 19 + Mode), 100000000) << "mode " << Mode;
        EXPECT_EQ(DebugBattle_ForceExp_GetSkillGrowthMode(Mode), 100000000);
    }
    DebugBattle_ForceExp_SetSkillGrowthMode(6, -300000000);
    EXPECT_EQ(Int(1, 25), -100000000);
    DebugBattle_ForceExp_SetSkillGrowthMode_Raw(2, 3);
    EXPECT_EQ(Int(1, 21), 3);

    // Modes without a multiplier change nothing.
    const TArray<uint8> Before = Set->Sheets[PLANDTID_t_debug_work].Rows;
    DebugBattle_ForceExp_SetSkillGrowthMode_Raw(9, 5);
    // The raw setter has no such meaning for mode 0: it is ignored like 9, and the whole sheet is
    // compared to catch a write anywhere.
    DebugBattle_ForceExp_SetSkillGrowthMode_Raw(0, 5);
    DebugBattle_ForceExp_SetSkillGrowthMode(-4, 5);
    EXPECT_EQ(Set->Sheets[PLANDTID_t_debug_work].Rows, Before);
    EXPECT_EQ(DebugBattle_ForceExp_GetSkillGrowthMode(9), 0);
}

TEST_F(DebugWork, FollowUpAttackCountIsStoredPlusOne)
{
    struct FCase
    {
        int32 Count, Stored, Result;
    };
    // Storing count + 1 makes a zeroed row read as -1, no forcing. Counts are cut to -1..4 first:
    // 9 becomes 4 and is stored as 5, -7 becomes -1 and is stored as 0.
    for (const FCase& C : {FCase{9, 5, 4}, FCase{-7, 0, -1}, FCase{2, 3, 2}, FCase{-1, 0, -1}})
    {
        SCOPED_TRACE(testing::Message() << "count " << C.Count);
        EXPECT_EQ(_CalcDebug_SetForceAddDamageNum(C.Count), C.Result);
        EXPECT_EQ(Int(6, 6), C.Stored);
        EXPECT_EQ(_CalcDebug_GetForceAddDamageNum(), C.Stored - 1);
    }
    _CalcDebug_ResetForceAddDamageNum();
    EXPECT_EQ(_CalcDebug_GetForceAddDamageNum(), -1);
}

TEST_F(DebugWork, ForcedReactionIsTwoToFiveOrOff)
{
    struct FCase
    {
        int32 Kind, Stored;
    };
    // A kind outside 2 to 5 switches the forcing off and is not moved to the nearest kind: 6
    // stores 0, not 5.
    for (const FCase& C : {FCase{1, 0}, FCase{2, 2}, FCase{5, 5}, FCase{6, 0}, FCase{-3, 0}})
    {
        SCOPED_TRACE(testing::Message() << "kind " << C.Kind);
        EXPECT_EQ(_CalcDebug_SetForceReaction(C.Kind), C.Stored);
        EXPECT_EQ(Int(6, 7), C.Stored);
    }
    _CalcDebug_SetForceReaction(3);
    // The getter has three answers: 1 when the asked kind is the forced one, -1 when another kind
    // is forced, 0 when none is.
    EXPECT_EQ(_CalcDebug_GetForceReaction(3), 1);
    EXPECT_EQ(_CalcDebug_GetForceReaction(4), -1);
    EXPECT_EQ(_CalcDebug_ResetForceReaction(), 0);
    EXPECT_EQ(_CalcDebug_GetForceReaction(3), 0);
}

TEST_F(DebugWork, CriticalTriggerForcingKeepsTheOtherBits)
{
    struct FCase
    {
        int32 Before, Trigger, Value, After;
    };
    // Each trigger, 1 or 2, owns the two bits from bit 2 * trigger. With 4 stored, trigger 2 and
    // value 1 add 1 << 4, giving 20. With 0x3C stored, trigger 1 and value 2 replace bits 2 and 3,
    // giving 0x38. Value 7 fills its two bits and does not spill over. Triggers 0 and 3 clear
    // everything.
    for (const FCase& C : {FCase{4, 2, 1, 20}, FCase{4, 3, 1, 0}, FCase{0x3C, 1, 2, 0x38},
                           FCase{0x3C, 2, 7, 0x3C}, FCase{0xFF, 0, 1, 0}})
    {
        SCOPED_TRACE(testing::Message() << C.Before << " trigger " << C.Trigger << " value " << C.Value);
        Work(6).km_force_ct = C.Before;
        EXPECT_EQ(_CalcDebug_SetForceCT(C.Trigger, C.Value), C.After);
        EXPECT_EQ(Int(6, 8), C.After);
    }
    Work(6).km_force_ct = 0x24;
    EXPECT_EQ(_CalcDebug_GetForceCT(1), 1);
    EXPECT_EQ(_CalcDebug_GetForceCT(2), 2);
    // Trigger 40 would mean a shift by 80, wider than the int, so it has to be turned away before
    // the shift.
    EXPECT_EQ(_CalcDebug_GetForceCT(40), 0);
    EXPECT_EQ(_CalcDebug_ResetForceCT(), 0);
    EXPECT_EQ(Int(6, 8), 0);
}

TEST_F(DebugWork, StatusHitForcingAndItsReset)
{
    EXPECT_EQ(_CalcDebug_SetForceStatusHit(-2), -2);
    EXPECT_EQ(_CalcDebug_ResetForceStatusHit(), 0);
    EXPECT_EQ(_CalcDebug_GetForceStatusHit(), 0);
}

TEST_F(DebugWork, PrintChannelsOpenAtALevelAndCloseWithANegativeOne)
{
    struct FCase
    {
        const char* Name;
        int32 (*SetPrint)(int32);
        int32 Channel;
    };
    const FCase Cases[] = {
        {"bgm", _BgmDebug_SetPrint, 0x10000},        {"voice", _VoiceDebug_SetPrint, 0x20000},
        {"status", _StatusDebug_SetPrint, 0x100000}, {"calc", _CalcDebug_SetPrint, 0x4000},
        {"moral", _MoralDebug_SetPrint, 0x200000},
    };
    FBuiltinSettings& S = Builtin_GetSettings();
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        // A set bit silences its channel. Starting with all bits set shows that opening clears the
        // channel and 0x40 and no other bit.
        S.LogMask = -1;
        S.LogLevel = 3;
        EXPECT_EQ(C.SetPrint(12), -1);
        EXPECT_EQ(S.LogMask, ~(C.Channel | 0x40));
        EXPECT_EQ(S.LogLevel, 12);
        // Closing sets the channel's bit again and leaves the level at 12. As 0x40 is set
        // beforehand, the check shows only that closing keeps it.
        S.LogMask = 0x40;
        C.SetPrint(-1);
        EXPECT_EQ(S.LogMask, C.Channel | 0x40);
        EXPECT_EQ(S.LogLevel, 12);
    }
    S.LogMask = 0x40400;
    DebugScript_SetPrintMode_UlfMask01();
    EXPECT_EQ(S.LogMask, 0x40000);
    Debug_SetUnitGrowthPrintff();
    EXPECT_EQ(S.LogMask, 0);
    EXPECT_EQ(S.LogLevel, 10);
}

TEST_F(DebugWork, WithoutTheWorkRowsEverySwitchReadsOff)
{
    // The reaction and trigger switches need row 6, so their writes are dropped and they read 0;
    // the jin switch is in row 1 and still works.
    Rows(PLANDTID_t_debug_work, int32(sizeof(FDebugWorkRow)), 2); // rows 0 and 1 only
    _CalcDebug_SetForceReaction(3);
    EXPECT_EQ(_CalcDebug_GetForceReaction(3), 0);
    EXPECT_EQ(_CalcDebug_GetForceCT(1), 0);
    DebugScript_SetForcedJinEnhance(4);
    EXPECT_EQ(DebugScript_GetForcedJinEnhance(), 4);

    // Eight bytes hold ints 0 and 1 only, so int 7 of the jin switch is out of reach. Its getter
    // then answers -1, where the other two answer 0.
    Rows(PLANDTID_t_debug_work, 8, 7); // rows narrower than the layout
    DebugScript_SetForcedJinEnhance(4);
    EXPECT_EQ(DebugScript_GetForcedJinEnhance(), -1);
    EXPECT_EQ(DebugBattle_GetMenuAutoDecide(), 0);
    EXPECT_EQ(DebugBattle_ForceExp_GetSkillGrowthMode(3), 0);
}
// The finishing-blow poll: done (1) with no timeline or a stopped one, which
// it forgets; otherwise a counted wait (0) that lets a loop finish.
TEST_F(DebugWork, FinishingBlowPollWaitsWhileTheTimelinePlays)
{
    struct FCase
    {
        const char* Name;
        int32 Vorl;
        int32 bRunning, bLooping;
        int32 Result, VorlAfter, Waits, LoopEnds;
    };
    // The first case has bRunning at 1 on purpose: a handle of -1 must end the wait whatever the
    // built-in says.
    const FCase Cases[] = {
        {"no timeline", -1, 1, 0, 1, -1, 0, 0},
        {"stopped", 6, 0, 0, 1, -1, 0, 0},
        {"playing", 6, 1, 0, 0, 6, 1, 0},
        {"in its loop", 6, 1, 1, 0, 6, 1, 1},
    };
    for (const FCase& C : Cases)
    {
        // A recorder for each case, so the loop ends counted below belong to that case alone.
        FRecordingBuiltins Builtins;
        Builtins.Fixed(EBuiltin::_Prog_IsRunningVorl, C.bRunning);
        Builtins.Fixed(EBuiltin::_Prog_IsLoopingVorl, C.bLooping);
        BattleMain_GetRow().km_terminate_vorl = C.Vorl;
        Work(0).km_terminate_wait_count = 0;
        EXPECT_EQ(DebugBattleMain_EndPlayTerminateVorl(), C.Result) << C.Name;
        EXPECT_EQ(BattleMain_GetRow().km_terminate_vorl, C.VorlAfter) << C.Name;
        EXPECT_EQ(Work(0).km_terminate_wait_count, C.Waits) << C.Name;
        const auto Ends = Builtins.CallsOf(EBuiltin::_Prog_SetLoopEndVorl);
        ASSERT_EQ(int32(Ends.size()), C.LoopEnds) << C.Name;
        if (C.LoopEnds)
        {
            EXPECT_EQ(Ends[0].Args, std::vector<int32>{6}) << C.Name;
        }
    }
}

TEST_F(DebugWork, DebugSwitchesAreBitsOfGlobalValue6222)
{
    FRecordingBuiltins Builtins;
    Builtins.Answer(EBuiltin::_Prog_GetGlobalFlag,
                    [](const BuiltinArgs& A) { return A.Int(1) == 6222 ? int32(0x8000000Au) : 0; });
    // 0x8000000A has bits 1, 3 and 31 set. Switch 31 must give 1 and not the -1 of a
    // sign-extending shift, and 32 and -1 must be refused, since shifting an int by either is
    // undefined.
    const std::pair<int32, int32> Cases[] = {{0, 0}, {1, 1}, {2, 0}, {3, 1}, {31, 1}, {32, 0}, {-1, 0}};
    for (const auto& [Switch, Expected] : Cases)
        EXPECT_EQ(DebugOstra_DebugFlg_Check(Switch), Expected) << Switch;
}
} // namespace
