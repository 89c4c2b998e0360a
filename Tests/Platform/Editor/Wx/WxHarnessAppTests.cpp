/*
 * Counts and times the idle ticks that reach a callback while WxEditor_ProcessEvents runs for a
 * set time, under a limited, an unlimited and a fixed-step frame rate. The rate settings are
 * globals, so the fixture copies them when it is built and TearDown puts them back.
 */
#include "Platform/Editor/Wx/WxEditorApp.h"

#include "Platform/Engine/EngineGlobals.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
class WxHarnessApp : public ::testing::Test
{
protected:
    void TearDown() override
    {
        WxEditor_SetIdleTick(nullptr);
        GEditorFrameRateLimited = SavedLimited;
        GEditorMaxFrameRate = SavedRate;
        GFixedTimeStep = SavedFixed;
    }
    std::vector<float> TicksFor(int32 Milliseconds)
    {
        std::vector<float> Deltas;
        // The callback holds a reference to the local Deltas, so it must be taken out again before
        // this method returns.
        WxEditor_SetIdleTick([&](float Delta) { Deltas.push_back(Delta); });
        WxEditor_ProcessEvents(Milliseconds);
        WxEditor_SetIdleTick(nullptr);
        return Deltas;
    }

    const bool SavedLimited = GEditorFrameRateLimited;
    const float SavedRate = GEditorMaxFrameRate;
    const bool SavedFixed = GFixedTimeStep;
};

// The idle tick keeps to the editor's frame rate, and keeps coming while
// nothing else happens.
TEST_F(WxHarnessApp, IdleTickComesAtMostAtTheFrameRate)
{
    GEditorFrameRateLimited = true;
    GEditorMaxFrameRate = 20.0f;
    GFixedTimeStep = false;
    const std::vector<float> Deltas = TicksFor(500);
    ASSERT_GE(Deltas.size(), 4u);
    // A tick every 50 ms gives 10 in 500 ms, and the bound leaves room for one more.
    EXPECT_LE(Deltas.size(), 11u);
    for (size_t I = 1; I < Deltas.size(); ++I)
        EXPECT_GE(Deltas[I], 0.05f - 0.002f) << "tick " << I;
}

TEST_F(WxHarnessApp, UnlimitedTicksComeFasterAndFixedStepsAreAThirtieth)
{
    GEditorFrameRateLimited = false;
    GFixedTimeStep = true;
    const std::vector<float> Deltas = TicksFor(200);
    // At 30 a second 200 ms would hold 6 ticks, so more than 20 shows that the fixed step sets the
    // reported delta and not the pace.
    EXPECT_GT(Deltas.size(), 20u);
    for (float Delta : Deltas)
        EXPECT_FLOAT_EQ(Delta, 1.0f / 30.0f);
}
} // namespace
