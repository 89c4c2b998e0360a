// Clock and sleep. Tests replace both with a fake.
#pragma once

#include "Platform/Core/CoreTypes.h"

// Seconds from a monotonic performance counter.
double appSeconds();
// Sleeps; 0 only gives up the time slice.
void appSleep(float Seconds);
// Local wall-clock time.
void appSystemTime(int32& Year, int32& Month, int32& DayOfWeek, int32& Day, int32& Hour, int32& Min,
                   int32& Sec, int32& MSec);

// Replaces the clock, the sleep and the wall clock (nullptr restores the
// real ones).
struct FPlatformTimeHooks
{
    double (*Seconds)() = nullptr;
    void (*Sleep)(float) = nullptr;
    void (*SystemTime)(int32& Year, int32& Month, int32& DayOfWeek, int32& Day, int32& Hour, int32& Min, int32& Sec,
                       int32& MSec) = nullptr;
};
void appSetTimeHooks(const FPlatformTimeHooks& Hooks);
