// The game's frame-time rules, run through the engine's frame-time update
// with the game's hooks installed.
#include "Development/Src/QuorGame/Script/BuiltinState.h"
#include "Development/Src/QuorGame/Script/BuiltinTable.h"
#include "Launch/LaunchFrame.h"
#include "Launch/LaunchHooks.h"
#include "Tests/Platform/Engine/EngineTestTree.h"

#include "Platform/Core/Object/ObjectModel.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Each test gets its own engine with the launch hooks installed and both run-mode flags set to a
// plain game run. The tests change process-wide globals, so SetUp saves them and TearDown puts
// them back; otherwise one test's flags would alter the next test's frame times.
class FrameTimeTest : public FEngineTreeTest
{
protected:
    void SetUp() override
    {
        FEngineTreeTest::SetUp();
        SavedState = GetLaunchFrameState();
        SavedGame = GIsGame;
        SavedEditor = GIsEditor;
        GIsGame = true;
        GIsEditor = false;
        Launch_InstallEngineHooks(GetEngineHooks());
        ASSERT_TRUE(appInitIniFiles(false));
        Engine = ConstructObject<UGameEngine>();
        ASSERT_NE(Engine, nullptr);
        GEngine = Engine;
    }
    void TearDown() override
    {
        // GEngine is cleared before the object system shuts down, so the global never points at an
        // engine that is gone.
        GEngine = nullptr;
        UObject::StaticExit();
        GIsGame = SavedGame;
        GIsEditor = SavedEditor;
        // Restores the whole state struct, which also undoes the battle cap and editor limit flags
        // that tests set.
        GetLaunchFrameState() = SavedState;
        FEngineTreeTest::TearDown();
    }

    // Runs frames that each take RenderSeconds of work and answers the frame times.
    static std::vector<double> RunFrames(double RenderSeconds, int32 Count)
    {
        std::vector<double> Times;
        for (int32 I = 0; I < Count; ++I)
        {
            // The work is simulated by moving the fake clock, so no real time passes and the
            // results do not depend on the machine's load. Any waiting is then done inside
            // UpdateFrameTime, through the clock's sleep.
            FFakeClock::Now += RenderSeconds;
            Times.push_back(GEngineLoop.UpdateFrameTime());
        }
        return Times;
    }

    UGameEngine* Engine = nullptr;
    FLaunchFrameState SavedState;
    bool SavedGame = false;
    bool SavedEditor = false;
};

// Limit is the value of the game's frame rate setting, not a rate; ExpectedFrameTime is in
// seconds. Name becomes part of the test's name, so it must be unique and hold only letters,
// digits or underscores.
struct FRateLimitCase
{
    const char* Name;
    int32 Limit;
    double ExpectedFrameTime;
};

class FrameRateLimitTest : public FrameTimeTest, public ::testing::WithParamInterface<FRateLimitCase>
{
};
} // namespace

TEST_P(FrameRateLimitTest, TwoHundredFramesPerSecondSettleAtTheLimit)
{
    Engine->nSettingFrameRateLimit = GetParam().Limit;
    const std::vector<double> Times = RunFrames(0.005, 40);
    // The first five frames are left out so the limiter can settle. A wait ends on a yield, so a
    // frame may run over its target by up to one yield step, which the tolerance allows.
    for (size_t I = 5; I < Times.size(); ++I)
    {
        EXPECT_NEAR(Times[I], GetParam().ExpectedFrameTime, FFakeClock::YieldStep + 1e-9) << "frame " << I;
    }
}

// At 5 ms of work a frame, setting 1 must stretch frames to about 16.7 ms and setting 2 to about
// 33.3 ms. Settings 0 and 3 add no wait, so the work time itself comes back.
INSTANTIATE_TEST_SUITE_P(Limits, FrameRateLimitTest,
                         ::testing::Values(FRateLimitCase{"None", 0, 0.005},
                                           FRateLimitCase{"Sixty", 1, 1.0 / 60.0},
                                           FRateLimitCase{"Thirty", 2, 1.0 / 30.0},
                                           FRateLimitCase{"OutOfRangeIsNoLimit", 3, 0.005}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(FrameTimeTest, WaitSleepsOneBlockThenYieldsTheLastThreeMilliseconds)
{
    Engine->nSettingFrameRateLimit = 1;
    RunFrames(0.005, 1); // first frame
    // Drops the first frame's sleeps, so that only the second frame's wait is examined.
    FFakeClock::Sleeps.clear();
    RunFrames(0.005, 1);

    ASSERT_GE(FFakeClock::Sleeps.size(), 2u);
    // The wait is 16.667 - 5 = 11.667 ms. The first sleep must take 8.667 ms of it, and
    // zero-length sleeps the last 3 ms.
    const double Wait = 1.0 / 60.0 - 0.005;
    EXPECT_NEAR(FFakeClock::Sleeps[0], Wait - 0.003, 1e-6);
    for (size_t I = 1; I < FFakeClock::Sleeps.size(); ++I)
    {
        EXPECT_EQ(FFakeClock::Sleeps[I], 0.0f);
    }
    // Yields stop as soon as the wait is over: 3 ms in yield steps.
    EXPECT_LE(FFakeClock::Sleeps.size(), 2u + size_t(0.003 / FFakeClock::YieldStep));
}

// The cap shortens the reported time only when it is longer: 0.3 s becomes 0.05 s, while 0.04 s
// passes through. With the flag cleared the same 0.3 s comes back whole, which shows that the flag
// alone causes the cut.
TEST_F(FrameTimeTest, BattleCapHoldsALongFrameToFiftyMilliseconds)
{
    RunFrames(0.01, 1);

    GetLaunchFrameState().bInBattleFrameCap = true;
    EXPECT_NEAR(RunFrames(0.3, 1)[0], 0.05, 1e-9);
    EXPECT_NEAR(RunFrames(0.04, 1)[0], 0.04, 1e-9);

    GetLaunchFrameState().bInBattleFrameCap = false;
    EXPECT_NEAR(RunFrames(0.3, 1)[0], 0.3, 1e-9);
}

TEST_F(FrameTimeTest, EditorLimitAppliesOnlyToEditorRuns)
{
    GIsGame = false;
    GIsEditor = true;
    GetLaunchFrameState().bEditorFrameLimit = true;
    RunFrames(0.005, 1);
    EXPECT_NEAR(RunFrames(0.005, 1)[0], 0.05, FFakeClock::YieldStep + 1e-9);

    // GIsEditor and the limit flag both stay set here, so this checks that a game run takes
    // precedence over them. The 5 ms frame is no longer stretched to 50 ms.
    GIsGame = true;
    EXPECT_NEAR(RunFrames(0.005, 1)[0], 0.005, 1e-9);
}

namespace
{
// Rates are in frames per second, and an EngineRate of zero or less means unlimited.
struct FTickRateCase
{
    const char* Name;
    float EngineRate;
    bool bGameRun;
    bool bEditorRun;
    bool bEditorLimit;
    int32 Limit;
    float Expected;
};

class TickRateTest : public FrameTimeTest, public ::testing::WithParamInterface<FTickRateCase>
{
};
} // namespace

// Calls the limit function directly, without running frames. A limit may lower a rate but never
// raise it: with a limit of 60, a rate of 100 becomes 60 and a rate of 40 stays 40.
TEST_P(TickRateTest, LimitReplacesOnlyUnlimitedOrFasterRates)
{
    const FTickRateCase& C = GetParam();
    GIsGame = C.bGameRun;
    GIsEditor = C.bEditorRun;
    Engine->nSettingFrameRateLimit = C.Limit;
    GetLaunchFrameState().bEditorFrameLimit = C.bEditorLimit;
    EXPECT_FLOAT_EQ(Launch_LimitTickRate(C.EngineRate), C.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rates, TickRateTest,
    ::testing::Values(FTickRateCase{"UnlimitedTakesSixty", 0.0f, true, false, false, 1, 60.0f},
                      FTickRateCase{"NegativeTakesThirty", -5.0f, true, false, false, 2, 30.0f},
                      FTickRateCase{"FasterTakesSixty", 100.0f, true, false, false, 1, 60.0f},
                      FTickRateCase{"SlowerKeepsItsRate", 40.0f, true, false, false, 1, 40.0f},
                      FTickRateCase{"NoLimitKeepsEngineRate", 100.0f, true, false, false, 0, 100.0f},
                      FTickRateCase{"GameRunIgnoresEditorLimit", 0.0f, true, true, true, 0, 0.0f},
                      FTickRateCase{"EditorLimitTakesTwenty", 0.0f, false, true, true, 1, 20.0f},
                      FTickRateCase{"EditorSlowerKeepsItsRate", 10.0f, false, true, true, 0, 10.0f},
                      FTickRateCase{"EditorWithoutFlagKeepsRate", 0.0f, false, true, false, 0, 0.0f}),
    [](const auto& Info) { return std::string(Info.param.Name); });

namespace
{
// The pad hooks are free functions with no access to the fixture, so what they see is kept here.
// SetUp empties both lists because they outlive a single test.
std::vector<float> GRecorded;
std::vector<float> GReplayed;
void RecordTick(float T)
{
    GRecorded.push_back(T);
}
// Takes the step by reference, as a replay may replace it; this one only notes the value and
// leaves it unchanged.
void ReplayTick(float& T)
{
    GReplayed.push_back(T);
}

// Needs no engine, only the fake clock, the two pad hooks and the script settings. The settings
// are reset before and after each test, so a play rate set by one cannot scale another's step.
class ScaleFrameTimeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FFakeClock::Install();
        GRecorded.clear();
        GReplayed.clear();
        SavedHooks = GetPadTickHooks();
        GetPadTickHooks() = {&RecordTick, &ReplayTick};
        SavedState = GetLaunchFrameState();
        Builtin_ResetSettings();
    }
    void TearDown() override
    {
        Builtin_ResetSettings();
        GetPadTickHooks() = SavedHooks;
        GetLaunchFrameState() = SavedState;
        FFakeClock::Remove();
    }
    FPadTickHooks SavedHooks;
    FLaunchFrameState SavedState;
};
} // namespace

TEST_F(ScaleFrameTimeTest, ScriptPlayRateHalvesTheGameTimeAndThePadHooksTime)
{
    // The built-in returns the rate that was in force before the call, in percent: 100 here, then
    // 50 when 200 is set below.
    EXPECT_EQ(Battle_CallBuiltin(EBuiltin::_Prog_SetBtlPlayRate, 1, 50), 100);
    double Delta = 0.04;
    Launch_ScaleFrameTime(Delta);
    // 0.04 s at 50 percent is 0.02 s. The hooks work on a float, yet this compares at double
    // precision, so a step the replay hook leaves alone must not be rounded through float on its
    // way back.
    EXPECT_DOUBLE_EQ(Delta, 0.02);
    EXPECT_DOUBLE_EQ(GetLaunchFrameState().UnscaledFrameTime, 0.02);
    ASSERT_EQ(GRecorded.size(), 1u);
    ASSERT_EQ(GReplayed.size(), 1u);
    EXPECT_FLOAT_EQ(GRecorded[0], 0.02f);
    EXPECT_FLOAT_EQ(GReplayed[0], 0.02f);

    // The rate the frames ran at is what the script reads back.
    EXPECT_EQ(Battle_CallBuiltin(EBuiltin::_Prog_SetBtlPlayRate, 1, 200), 50);
    Delta = 0.04;
    Launch_ScaleFrameTime(Delta);
    EXPECT_DOUBLE_EQ(Delta, 0.08);
    EXPECT_EQ(Battle_CallBuiltin(EBuiltin::_Prog_GetBtlPlayRate, 0), 200);
}

TEST_F(ScaleFrameTimeTest, SleepsThePerFramePauseFirst)
{
    GetLaunchFrameState().PerFramePause = 0.25f;
    double Delta = 0.01;
    Launch_ScaleFrameTime(Delta);
    ASSERT_EQ(FFakeClock::Sleeps.size(), 1u);
    EXPECT_FLOAT_EQ(FFakeClock::Sleeps[0], 0.25f);
    EXPECT_DOUBLE_EQ(Delta, 0.01); // the pause is not part of this frame's time
}

namespace
{
// Stands for a replay that dictates its own step. 0.125 is exact in both float and double, so the
// result can be compared without rounding error.
void ReplayRecordedStep(float& T)
{
    T = 0.125f;
}
} // namespace

TEST_F(ScaleFrameTimeTest, ReplayHookSetsTheFramesStep)
{
    // Only the replay hook is swapped; the recorder stays and must run first, since it has to see
    // 0.04 and not 0.125.
    GetPadTickHooks().Replay = &ReplayRecordedStep;
    double Delta = 0.04;
    Launch_ScaleFrameTime(Delta);
    EXPECT_DOUBLE_EQ(Delta, 0.125);
    ASSERT_EQ(GRecorded.size(), 1u);
    EXPECT_FLOAT_EQ(GRecorded[0], 0.04f) << "the recorder saw the real step";
}
