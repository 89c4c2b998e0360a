/*
 * Checks the random generator against known draws, and that the clock and sleep functions can be
 * replaced through hooks. Seed and hooks outlive a single test, so tests that change them should
 * put them back.
 */
#include "Platform/Core/PlatformTime.h"
#include "Platform/Core/Random.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
TEST(RandomTest, MatchesTheRuntimeGenerator)
{
    appSRand(1);
    // Each draw steps the seed to seed * 214013 + 2531011 and returns bits 16 to 30. From seed 1
    // that is 2745024, and 2745024 >> 16 is 41.
    const int32 Expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464};
    for (int32 E : Expected)
        EXPECT_EQ(appRand(), E);
    appSRand(12345);
    EXPECT_EQ(appRand(), 7584);
    EXPECT_EQ(appGetRandSeed(), 12345u * 214013u + 2531011u);
}

TEST(RandomTest, FrandStaysBelowOne)
{
    // A seed whose next draw is 0x7FFF: the largest value must still be < 1.
    uint32 Seed = 0;
    // The multiplier is odd, so the step reaches every 32-bit value for some seed and the loop
    // must end.
    for (;; ++Seed)
    {
        if ((((Seed * 214013u + 2531011u) >> 16) & 0x7FFF) == 0x7FFF)
            break;
    }
    appSRand(Seed);
    const float F = appFrand();
    EXPECT_LT(F, 1.0f);
    EXPECT_GT(F, 0.999f);
    appSRand(1);
}

// The hooks below capture nothing, so they reach the fake clock through these globals.
double GFakeNow = 0;
float GSlept = -1;

TEST(PlatformTimeTest, HooksReplaceClockAndSleep)
{
    const double Real = appSeconds();
    EXPECT_GE(appSeconds(), Real);
    FPlatformTimeHooks Hooks;
    Hooks.Seconds = [] { return GFakeNow; };
    Hooks.Sleep = [](float S)
    {
        GSlept = S;
        // Sleeping moves the fake clock on, so 100 becomes 100.5 without any waiting.
        GFakeNow += S;
    };
    appSetTimeHooks(Hooks);
    GFakeNow = 100.0;
    EXPECT_EQ(appSeconds(), 100.0);
    appSleep(0.5f);
    EXPECT_EQ(GSlept, 0.5f);
    EXPECT_EQ(appSeconds(), 100.5);
    // Empty hooks bring back the real clock; without this, later tests would see the fake one.
    appSetTimeHooks(FPlatformTimeHooks{});
    EXPECT_GE(appSeconds(), Real);
    appSleep(0); // only yields

    int32 Y, Mo, Dow, D, H, Mi, S, Ms;
    appSystemTime(Y, Mo, Dow, D, H, Mi, S, Ms);
    EXPECT_GE(Y, 2020);
    // The day of the week counts from 0, month and day from 1.
    EXPECT_TRUE(Mo >= 1 && Mo <= 12 && Dow >= 0 && Dow <= 6 && D >= 1 && D <= 31);
    EXPECT_TRUE(H >= 0 && H < 24 && Mi >= 0 && Mi < 60 && S >= 0 && S <= 60 && Ms >= 0 && Ms < 1000);
}

TEST(PlatformTimeTest, HookReplacesTheWallClockUntilReset)
{
    FPlatformTimeHooks Hooks;
    Hooks.SystemTime = [](int32& Y, int32& Mo, int32& Dow, int32& D, int32& H, int32& Mi, int32& S, int32& Ms)
    {
        Y = 2031, Mo = 2, Dow = 1, D = 3, H = 4, Mi = 5, S = 6, Ms = 7;
    };
    appSetTimeHooks(Hooks);
    int32 Y, Mo, Dow, D, H, Mi, S, Ms;
    appSystemTime(Y, Mo, Dow, D, H, Mi, S, Ms);
    EXPECT_EQ(std::vector<int32>({Y, Mo, Dow, D, H, Mi, S, Ms}), std::vector<int32>({2031, 2, 1, 3, 4, 5, 6, 7}));
    appSetTimeHooks(FPlatformTimeHooks{});
    appSystemTime(Y, Mo, Dow, D, H, Mi, S, Ms);
    EXPECT_NE(Y, 2031) << "the real clock again";
}
} // namespace
