/*
 * Answers time queries and sleeps, through a replacement function when one is installed and the
 * system's own calls otherwise. Each hook sits in its own atomic pointer, which the calling
 * function loads once, so the pointer tested is the pointer called even while appSetTimeHooks runs
 * on another thread.
 */
#include "Platform/Core/PlatformTime.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <ctime>

#include <sched.h>

namespace
{
std::atomic<double (*)()> GSecondsHook{nullptr};
std::atomic<void (*)(float)> GSleepHook{nullptr};
std::atomic<decltype(FPlatformTimeHooks::SystemTime)> GSystemTimeHook{nullptr};

double RealSeconds()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void RealSleep(float Seconds)
{
    // Written as a negation so that NaN takes this branch too, along with zero and negatives.
    if (!(Seconds > 0.0f))
    {
        sched_yield();
        return;
    }
    const double Whole = std::floor(double(Seconds));
    timespec Want;
    Want.tv_sec = time_t(Whole);
    // 1.25 seconds becomes 1 second and 250000000 nanoseconds; the fraction stays below a full
    // second, as nanosleep demands.
    Want.tv_nsec = long((double(Seconds) - Whole) * 1e9);
    timespec Left;
    // A signal can end the sleep early; nanosleep then stores the rest in Left, and the loop
    // sleeps on for that.
    while (nanosleep(&Want, &Left) != 0 && errno == EINTR)
        Want = Left;
}
} // namespace

double appSeconds()
{
    if (double (*Hook)() = GSecondsHook.load())
        return Hook();
    return RealSeconds();
}

void appSleep(float Seconds)
{
    if (void (*Hook)(float) = GSleepHook.load())
    {
        Hook(Seconds);
        return;
    }
    RealSleep(Seconds);
}

void appSystemTime(int32& Year, int32& Month, int32& DayOfWeek, int32& Day, int32& Hour, int32& Min,
                   int32& Sec, int32& MSec)
{
    if (auto Hook = GSystemTimeHook.load())
    {
        Hook(Year, Month, DayOfWeek, Day, Hour, Min, Sec, MSec);
        return;
    }
    timespec Now;
    clock_gettime(CLOCK_REALTIME, &Now);
    tm Local;
    const time_t Seconds = Now.tv_sec;
    localtime_r(&Seconds, &Local);
    Year = Local.tm_year + 1900;
    Month = Local.tm_mon + 1;
    DayOfWeek = Local.tm_wday;
    Day = Local.tm_mday;
    Hour = Local.tm_hour;
    Min = Local.tm_min;
    Sec = Local.tm_sec;
    MSec = int32(Now.tv_nsec / 1000000);
}

void appSetTimeHooks(const FPlatformTimeHooks& Hooks)
{
    GSecondsHook.store(Hooks.Seconds);
    GSleepHook.store(Hooks.Sleep);
    GSystemTimeHook.store(Hooks.SystemTime);
}
