#include "Launch/LaunchFrame.h"
#include "Tests/Launch/FakeClock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// Runs frames that each take RenderSeconds of work and answers the frame times.
std::vector<double> RunFrames(FGameFrameClock& Clock, const FFrameTimeInputs& Inputs,
                              const FLaunchFrameState& State, double RenderSeconds, int32 Count)
{
    std::vector<double> Times;
    for (int32 I = 0; I < Count; ++I)
    {
        FFakeClock::Now += RenderSeconds;
        double Delta = 0.0;
        Clock.Update(Delta, Inputs, State);
        Times.push_back(Delta);
    }
    return Times;
}

class FrameTimeTest : public ::testing::Test
{
protected:
    FScopedFakeClock FakeClock;
    FGameFrameClock Clock;
    FLaunchFrameState State;
};
} // namespace

TEST_F(FrameTimeTest, FirstFrameIsOneTenThousandthOfASecond)
{
    double Delta = 0.0;
    Clock.Update(Delta, FFrameTimeInputs{}, State);
    EXPECT_NEAR(Delta, 0.0001, 1e-9);
}

struct FRateLimitCase
{
    const char* Name;
    int32 Limit;
    double ExpectedFrameTime;
};

class FrameRateLimitTest : public FrameTimeTest, public ::testing::WithParamInterface<FRateLimitCase>
{
};

TEST_P(FrameRateLimitTest, TwoHundredFramesPerSecondSettleAtTheLimit)
{
    FFrameTimeInputs Inputs;
    Inputs.FrameRateLimit = GetParam().Limit;
    const std::vector<double> Times = RunFrames(Clock, Inputs, State, 0.005, 40);
    for (size_t I = 5; I < Times.size(); ++I)
    {
        EXPECT_NEAR(Times[I], GetParam().ExpectedFrameTime, 0.0002) << "frame " << I;
    }
}

INSTANTIATE_TEST_SUITE_P(Limits, FrameRateLimitTest,
                         ::testing::Values(FRateLimitCase{"None", 0, 0.005},
                                           FRateLimitCase{"Sixty", 1, 1.0 / 60.0},
                                           FRateLimitCase{"Thirty", 2, 1.0 / 30.0},
                                           FRateLimitCase{"OutOfRangeIsNoLimit", 3, 0.005}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(FrameTimeTest, WaitSleepsOneBlockThenYieldsTheLastThreeMilliseconds)
{
    FFrameTimeInputs Inputs;
    Inputs.FrameRateLimit = 1;
    RunFrames(Clock, Inputs, State, 0.005, 1); // first frame
    FFakeClock::Sleeps.clear();
    RunFrames(Clock, Inputs, State, 0.005, 1);

    ASSERT_GE(FFakeClock::Sleeps.size(), 2u);
    const double Wait = 1.0 / 60.0 - 0.005;
    EXPECT_NEAR(FFakeClock::Sleeps[0], Wait - 0.003, 1e-6);
    for (size_t I = 1; I < FFakeClock::Sleeps.size(); ++I)
    {
        EXPECT_EQ(FFakeClock::Sleeps[I], 0.0f);
    }
    // Yields stop as soon as the wait is over: 3 ms in quanta of 0.1 ms.
    EXPECT_LE(FFakeClock::Sleeps.size(), 1u + 31u);
}

TEST_F(FrameTimeTest, ShortWaitOnlyYields)
{
    FFrameTimeInputs Inputs;
    Inputs.FrameRateLimit = 1;
    RunFrames(Clock, Inputs, State, 0.015, 1);
    FFakeClock::Sleeps.clear();
    const std::vector<double> Times = RunFrames(Clock, Inputs, State, 0.015, 1); // wait of 1.67 ms
    ASSERT_FALSE(FFakeClock::Sleeps.empty());
    for (float S : FFakeClock::Sleeps)
    {
        EXPECT_EQ(S, 0.0f);
    }
    EXPECT_NEAR(Times[0], 1.0 / 60.0, 0.0002);
}

TEST_F(FrameTimeTest, BattleCapHoldsALongFrameToFiftyMilliseconds)
{
    FFrameTimeInputs Inputs;
    RunFrames(Clock, Inputs, State, 0.01, 1);

    State.bInBattleFrameCap = true;
    EXPECT_NEAR(RunFrames(Clock, Inputs, State, 0.3, 1)[0], 0.05, 1e-9);
    EXPECT_NEAR(RunFrames(Clock, Inputs, State, 0.04, 1)[0], 0.04, 1e-9);

    State.bInBattleFrameCap = false;
    EXPECT_NEAR(RunFrames(Clock, Inputs, State, 0.3, 1)[0], 0.3, 1e-9);
}

TEST_F(FrameTimeTest, BenchmarkFlagGivesFixedThirtiethSteps)
{
    FFrameTimeInputs Inputs;
    Inputs.bBenchmarking = true;
    Inputs.FrameRateLimit = 1;
    for (double Time : RunFrames(Clock, Inputs, State, 0.2, 3))
    {
        EXPECT_DOUBLE_EQ(Time, 1.0 / 30.0);
    }
    EXPECT_TRUE(FFakeClock::Sleeps.empty());

    // Leaving the fixed steps does not count the time spent in them twice.
    Inputs.bBenchmarking = false;
    EXPECT_NEAR(RunFrames(Clock, Inputs, State, 0.02, 1)[0], 0.02, 1e-9);
}

TEST_F(FrameTimeTest, EditorLimitAppliesOnlyToEditorRuns)
{
    FFrameTimeInputs Inputs;
    Inputs.bGameRun = false;
    Inputs.bEditorRun = true;
    State.bEditorFrameLimit = true;
    RunFrames(Clock, Inputs, State, 0.005, 1);
    EXPECT_NEAR(RunFrames(Clock, Inputs, State, 0.005, 1)[0], 0.05, 0.0002);

    Inputs.bGameRun = true;
    EXPECT_NEAR(RunFrames(Clock, Inputs, State, 0.005, 1)[0], 0.005, 1e-9);
}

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

class TickRateTest : public ::testing::TestWithParam<FTickRateCase>
{
};

TEST_P(TickRateTest, LimitReplacesOnlyUnlimitedOrFasterRates)
{
    const FTickRateCase& C = GetParam();
    FFrameTimeInputs Inputs;
    Inputs.bGameRun = C.bGameRun;
    Inputs.bEditorRun = C.bEditorRun;
    Inputs.FrameRateLimit = C.Limit;
    FLaunchFrameState State;
    State.bEditorFrameLimit = C.bEditorLimit;
    EXPECT_FLOAT_EQ(Launch_LimitTickRate(C.EngineRate, Inputs, State), C.Expected);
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
std::vector<float> GRecorded;
std::vector<float> GReplayed;
void RecordTick(float T)
{
    GRecorded.push_back(T);
}
void ReplayTick(float T)
{
    GReplayed.push_back(T);
}

class ScaleFrameTimeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GRecorded.clear();
        GReplayed.clear();
        SavedHooks = GetPadTickHooks();
        GetPadTickHooks() = {&RecordTick, &ReplayTick};
        SavedState = GetLaunchFrameState();
    }
    void TearDown() override
    {
        GetPadTickHooks() = SavedHooks;
        GetLaunchFrameState() = SavedState;
    }
    FScopedFakeClock FakeClock;
    FPadTickHooks SavedHooks;
    FLaunchFrameState SavedState;
};
} // namespace

TEST_F(ScaleFrameTimeTest, PlayRateHalvesTheGameTimeAndThePadHooksTime)
{
    GetLaunchFrameState().BattlePlayRate = 0.5f;
    double Delta = 0.04;
    Launch_ScaleFrameTime(Delta);
    EXPECT_DOUBLE_EQ(Delta, 0.02);
    EXPECT_DOUBLE_EQ(GetLaunchFrameState().UnscaledFrameTime, 0.02);
    ASSERT_EQ(GRecorded.size(), 1u);
    ASSERT_EQ(GReplayed.size(), 1u);
    EXPECT_FLOAT_EQ(GRecorded[0], 0.02f);
    EXPECT_FLOAT_EQ(GReplayed[0], 0.02f);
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
