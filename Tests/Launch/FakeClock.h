// A fake performance counter and sleep for tests: sleeping advances the
// clock by the time asked for, a yield (sleep 0) by a small quantum.
#pragma once

#include "Platform/Core/PlatformTime.h"

#include <vector>

struct FFakeClock
{
    static inline double Now = 1000.0;
    static inline double YieldQuantum = 0.0001;
    static inline std::vector<float> Sleeps;

    static double Seconds() { return Now; }
    static void Sleep(float S)
    {
        Sleeps.push_back(S);
        Now += S > 0.0f ? S : YieldQuantum;
    }
    static void Install()
    {
        Now = 1000.0;
        Sleeps.clear();
        appSetTimeHooks({&Seconds, &Sleep});
    }
    static void Uninstall() { appSetTimeHooks({}); }
};

// Installs the fake clock for the lifetime of a test.
struct FScopedFakeClock
{
    FScopedFakeClock() { FFakeClock::Install(); }
    ~FScopedFakeClock() { FFakeClock::Uninstall(); }
};
