/*
 * Exercises the built-ins that work without plan sheets: random rolls, assertions and warnings,
 * log and play-rate settings, the battle wait timer, global keys and the calls that go out to the
 * game. These share two pieces of global state, the settings and the installed services, so the
 * fixture puts both back to their defaults before each test. Failed checks are observed through
 * FDebugCapture, which collects the text they emit.
 */
#include "Development/Src/QuorGame/Script/BuiltinState.h"
#include "Development/Src/QuorGame/Script/BuiltinTable.h"

#include "ScriptTestFixture.h"

#include "Platform/Core/Random.h"

#include <string>

namespace
{
class BuiltinsCheck : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Builtin_ResetSettings();
        Builtin_GetServices() = FBuiltinServices();
    }
    // The services test installs lambdas that refer to a local array. Dropping them here, after
    // the test body has ended, keeps later tests from calling into an array that no longer exists.
    void TearDown() override { Builtin_GetServices() = FBuiltinServices(); }
};

TEST_F(BuiltinsCheck, RandomRollsFollowTheRuntimeSequenceFromSeedOne)
{
    // The result is n * r / 32768 with the fraction cut off, one draw r per call. For the second
    // draw, 100 * 18467 / 32768 = 56.36 gives 56.
    appSRand(1);
    const int32 Expected[] = {0, 56, 19, 80, 58}; // 100 x (41, 18467, 6334, 26500, 19169) / 32768
    for (int32 E : Expected)
        EXPECT_EQ(Battle_CallBuiltin(_Prog_GetRandom, 1, 100), E);

    // A percentage roll at 20 % succeeds when the draw is below 20.
    appSRand(1);
    const bool Rolls[] = {true, false, true, false, false};
    for (bool E : Rolls)
        EXPECT_EQ(Battle_CallBuiltin(_Prog_GetRandom, 1, 100) < 20, E);

    // n = 0 answers 0 without a draw.
    appSRand(1);
    EXPECT_EQ(Battle_CallBuiltin(_Prog_GetRandom, 1, 0), 0);
    // 41 is the first number after seed 1, so getting it here shows that the call with 0 left the
    // sequence untouched.
    EXPECT_EQ(appRand(), 41);
}

TEST_F(BuiltinsCheck, RandomStaysBelowItsBound)
{
    appSRand(7);
    for (int32 I = 0; I < 2000; ++I)
    {
        // A bound of 1 leaves 0 as the one possible answer, whatever the draw.
        ASSERT_EQ(Battle_CallBuiltin(_Prog_GetRandom, 1, 1), 0);
        const int32 R = Battle_CallBuiltin(_Prog_GetRandom, 1, 100);
        ASSERT_GE(R, 0);
        ASSERT_LT(R, 100);
    }
}

// A and B are the two values passed after the format. A format may use fewer of them, or more, in
// which case the extra conversion reads 0.
struct FFormatCase
{
    const char* Format;
    int32 A;
    int32 B;
    const char* Expected;
};

TEST_F(BuiltinsCheck, FailedChecksFormatTheirMessage)
{
    // In the third case %X finds no value left and prints 0. With %*d the width itself is taken
    // from the values, so 4 is the width and 9 the number. An unknown conversion such as %y is
    // copied through unchanged, and an empty format still emits one empty text.
    const FFormatCase Cases[] = {
        {"Invalid unit(%d)!", 81, 0, "Invalid unit(81)!"},
        {"%5d|%-3d|", 42, 7, "   42|7  |"},
        {"%03d %x %X", 5, 255, "005 ff 0"},
        {"%u", -1, 0, "4294967295"},
        {"%c%c", 'o', 'k', "ok"},
        {"100%% %ld", 3, 0, "100% 3"},
        {"%*d", 4, 9, "   9"},
        {"%y stays", 1, 2, "%y stays"},
        {"", 1, 2, ""},
    };
    for (const FFormatCase& C : Cases)
    {
        SCOPED_TRACE(C.Format);
        FDebugCapture Debug;
        EXPECT_EQ(Battle_CallBuiltin(_Prog_Warning, 4, 0, C.Format, C.A, C.B), 0);
        ASSERT_EQ(Debug.Texts.size(), size_t(1));
        EXPECT_EQ(Debug.Texts[0], C.Expected);
    }
}

TEST_F(BuiltinsCheck, ChecksThatHoldSayNothing)
{
    FDebugCapture Debug;
    // Any condition other than zero holds, negative ones included. A count of 0 must be told apart
    // from a condition of 0, since a missing slot also reads as 0: the first answers 1, the second
    // fails.
    EXPECT_EQ(Battle_CallBuiltin(_Prog_Assert, 3, 1, "never %d", 1), 1);
    EXPECT_EQ(Battle_CallBuiltin(_Prog_Warning, 2, -5, "never"), 1);
    EXPECT_EQ(Battle_CallBuiltin(_Prog_Assert, 0), 1);
    // Only a zero condition: fails, with no message to format.
    EXPECT_EQ(Battle_CallBuiltin(_Prog_Assert, 1, 0), 0);
    EXPECT_TRUE(Debug.Texts.empty());
}

TEST_F(BuiltinsCheck, FailedCheckTextsAreBounded)
{
    FDebugCapture Debug;
    // At most ten values are formatted; an eleventh conversion reads 0.
    Battle_CallBuiltin(_Prog_Assert, 13, 0, "%d%d%d%d%d%d%d%d%d%d%d", 1, 2, 3, 4, 5, 6, 7, 8, 9, 9, 9);
    ASSERT_EQ(Debug.Texts.size(), size_t(1));
    EXPECT_EQ(Debug.Texts[0], "12345678990");

    const std::string Long(5000, 'a');
    Battle_CallBuiltin(_Prog_Assert, 2, 0, Long.c_str());
    ASSERT_EQ(Debug.Texts.size(), size_t(2));
    // The 5000 characters are cut to 4095 rather than refused.
    EXPECT_EQ(Debug.Texts[1].size(), size_t(4095));

    Battle_CallBuiltin(_Prog_Assert, 3, 0, "%s", static_cast<const char*>(nullptr));
    EXPECT_EQ(Debug.Texts.back(), "(null)");
}

TEST_F(BuiltinsCheck, OutputBuiltinsPrintNothing)
{
    FDebugCapture Debug;
    EXPECT_EQ(Battle_CallBuiltin(_Prog_Printff, 3, 0x4040, "x %d", 1), -1);
    EXPECT_EQ(Battle_CallBuiltin(_Prog_PrintScreen, 2, 1, "x"), -1);
    EXPECT_EQ(Battle_CallBuiltin(_Prog_DrawTile, 5, 1, 2, 3, 4, 5), -1);
    EXPECT_TRUE(Debug.Texts.empty());
}

TEST_F(BuiltinsCheck, LogSettingsAnswerTheirPreviousValue)
{
    EXPECT_EQ(Battle_CallBuiltin(_Prog_GetLogLevel, 0), 0);
    EXPECT_EQ(Battle_CallBuiltin(_Prog_GetLogMask, 0), 0);
    // Each setter answers the value it replaces: 0 after the reset, then 3 once 3 has been stored.
    // The mask is replaced as a whole, so 0x4040 leaves no bits behind when 0x2000 is set.
    EXPECT_EQ(Battle_CallBuiltin(_Prog_SetLogLevel, 1, 3), 0);
    EXPECT_EQ(Battle_CallBuiltin(_Prog_SetLogLevel, 1, 5), 3);
    EXPECT_EQ(Battle_CallBuiltin(_Prog_GetLogLevel, 0), 5);
    EXPECT_EQ(Battle_CallBuiltin(_Prog_SetLogMask, 1, 0x4040), 0);
    EXPECT_EQ(Battle_CallBuiltin(_Prog_SetLogMask, 1, 0x2000), 0x4040);
    EXPECT_EQ(Battle_CallBuiltin(_Prog_GetLogMask, 0), 0x2000);
}

TEST_F(BuiltinsCheck, PlayRateIsAPercentage)
{
    // The setter takes a percentage, stores it as a factor and answers the previous percentage,
    // which is 100 after a reset.
    EXPECT_EQ(Battle_CallBuiltin(_Prog_SetBtlPlayRate, 1, 50), 100);
    EXPECT_FLOAT_EQ(Builtin_GetSettings().BattlePlayRate, 0.5f);
    EXPECT_EQ(Battle_CallBuiltin(_Prog_GetBtlPlayRate, 0), 50);
    // Rates whose float is just below the percentage read back unchanged.
    for (int32 Percent : {29, 57, 58, 113, 1})
    {
        Battle_CallBuiltin(_Prog_SetBtlPlayRate, 1, Percent);
        EXPECT_EQ(Battle_CallBuiltin(_Prog_GetBtlPlayRate, 0), Percent);
    }
}

TEST_F(BuiltinsCheck, WaitTimerRunsOutAtItsLimit)
{
    // A limit of 0 has run out at once, with no time added.
    Battle_CallBuiltin(_Prog_ResetQuorBattleWaitTimer, 1, 0);
    EXPECT_EQ(Battle_CallBuiltin(_Prog_GetQuorBattleWaitTimer, 0), 1);

    Battle_CallBuiltin(_Prog_ResetQuorBattleWaitTimer, 1, 1000);
    EXPECT_EQ(Battle_CallBuiltin(_Prog_GetQuorBattleWaitTimer, 0), 0);
    // The limit is given in milliseconds but time advances in seconds: 0.5 is short of 1.0, and
    // 0.5 + 0.75 = 1.25 passes it. The elapsed time is held at the limit, so it reads 1.0 and not
    // 1.25.
    Builtin_AdvanceBattleWaitTimer(0.5f);
    EXPECT_EQ(Battle_CallBuiltin(_Prog_GetQuorBattleWaitTimer, 0), 0);
    Builtin_AdvanceBattleWaitTimer(0.75f);
    EXPECT_EQ(Battle_CallBuiltin(_Prog_GetQuorBattleWaitTimer, 0), 1);
    EXPECT_FLOAT_EQ(Builtin_GetSettings().WaitElapsed, 1.0f);
}

TEST_F(BuiltinsCheck, SwitchesKeepWhatWasSet)
{
    // Unlike the log setters, these answer -1 and not the previous value, so the stored value is
    // checked separately.
    EXPECT_EQ(Battle_CallBuiltin(_Prog_SetSoftResetEnable, 1, 1), -1);
    EXPECT_EQ(Battle_CallBuiltin(_Prog_GetSoftResetEnable, 0), 1);
    EXPECT_EQ(Battle_CallBuiltin(_Prog_DebugCTAutoEndTrigger, 1, 1), -1);
    EXPECT_EQ(Builtin_GetSettings().CTAutoEndTrigger, 1);
    EXPECT_EQ(Battle_CallBuiltin(_Prog_DebugCheckTrueHit, 0), -1);
}

TEST_F(BuiltinsCheck, GlobalKeysSplitIntoSheetAndRow)
{
    // The upper 16 bits hold the sheet and the lower 16 the row: 0x00EA is 234. The sheet half is
    // signed, so 0xFFFF becomes -1 while the row half still reads 1.
    EXPECT_EQ(Battle_CallBuiltin(_Prog_GetGlobalPlanDtID, 1, 0x00EA0005), 234);
    EXPECT_EQ(Battle_CallBuiltin(_Prog_GetGlobalPlanDtN, 1, 0x00EA0005), 5);
    EXPECT_EQ(Battle_CallBuiltin(_Prog_GetGlobalPlanDtID, 1, int32(0xFFFF0001u)), -1);
    EXPECT_EQ(Battle_CallBuiltin(_Prog_GetGlobalPlanDtN, 1, int32(0xFFFF0001u)), 1);
}

TEST_F(BuiltinsCheck, GameServicesAreUsedWhenInstalled)
{
    FDebugCapture Debug;
    // With no service installed the call answers -1 and reports its own name.
    EXPECT_EQ(Battle_CallBuiltin(_Prog_GetGlobalFlag, 1, 3), -1);
    EXPECT_EQ(Battle_CallBuiltin(_Prog_GetTimeMilliSeconds, 0), -1);
    EXPECT_TRUE(Debug.Contains("built-in _Prog_GetGlobalFlag is not available yet"));
    EXPECT_TRUE(Debug.Contains("built-in _Prog_GetTimeMilliSeconds is not available yet"));

    int32 Work[8] = {};
    FBuiltinServices& S = Builtin_GetServices();
    S.GetFieldWork = [&](int32 Id) { return Work[Id]; };
    S.SetFieldWork = [&](int32 Id, int32 V) { Work[Id] = V; };
    S.GetWorldTimeSeconds = [] { return 12.3456; };
    S.GetUnionOpCode = [](int32 Union) { return Union == 2 ? 17 : -1; };
    // Setting a flag answers -1 even when it works, so only reading the flag back proves the
    // write.
    EXPECT_EQ(Battle_CallBuiltin(_Prog_SetGlobalFlag, 2, 3, 400), -1);
    EXPECT_EQ(Battle_CallBuiltin(_Prog_GetGlobalFlag, 1, 3), 400);
    // 12.3456 seconds are 12345.6 milliseconds, and the fraction is cut off.
    EXPECT_EQ(Battle_CallBuiltin(_Prog_GetTimeMilliSeconds, 0), 12345);
    EXPECT_EQ(Battle_CallBuiltin(_Prog_DebugGetUnionOpCode, 1, 2), 17);
    EXPECT_EQ(Battle_CallBuiltin(_Prog_DebugGetUnionOpCode, 1, 3), -1);
}
} // namespace
