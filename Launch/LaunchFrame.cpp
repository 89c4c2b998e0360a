#include "Launch/LaunchFrame.h"

#include "Development/Src/QuorGame/Field/PadRecordHooks.h"
#include "Development/Src/VFX/Vorl/VFXVorlManager.h"
#include "Platform/Core/PlatformTime.h"

namespace
{
constexpr double BenchmarkStep = 1.0 / 30.0;
constexpr double BattleFrameCap = 0.05;
constexpr double FirstFrameTime = 0.0001;
// Below this wait the clock only yields; above it, it sleeps all but the last 3 ms.
constexpr double SleepThreshold = 0.005;
constexpr double YieldTail = 0.003;
} // namespace

FLaunchFrameState& GetLaunchFrameState()
{
    static FLaunchFrameState State;
    return State;
}

FGameFrameClock& GetGameFrameClock()
{
    static FGameFrameClock Clock;
    return Clock;
}

FPadTickHooks& GetPadTickHooks()
{
    static FPadTickHooks Hooks{&KeyInfoRecord_Tick, &KeyInfoReplay_Tick};
    return Hooks;
}

float Launch_LimitTickRate(float EngineRate, const FFrameTimeInputs& Inputs, const FLaunchFrameState& State)
{
    float Rate = EngineRate;
    if (Inputs.bGameRun)
    {
        float Cap = 0.0f;
        if (Inputs.FrameRateLimit == 1)
        {
            Cap = 60.0f;
        }
        else if (Inputs.FrameRateLimit == 2)
        {
            Cap = 30.0f;
        }
        if (Cap > 0.0f && (Rate <= 0.0f || Rate > Cap))
        {
            Rate = Cap;
        }
    }
    else if (Inputs.bEditorRun && State.bEditorFrameLimit)
    {
        if (Rate <= 0.0f || Rate > State.EditorFrameRate)
        {
            Rate = State.EditorFrameRate;
        }
    }
    return Rate;
}

void FGameFrameClock::Update(double& DeltaSeconds, const FFrameTimeInputs& Inputs,
                             const FLaunchFrameState& State)
{
    if (!bStarted)
    {
        bStarted = true;
        LastTime = appSeconds() - FirstFrameTime;
    }
    if (Inputs.bBenchmarking)
    {
        DeltaSeconds = BenchmarkStep;
        LastTime = appSeconds();
        return;
    }

    double Now = appSeconds();
    double Delta = Now - LastTime;
    if (State.bInBattleFrameCap && Delta >= BattleFrameCap)
    {
        Delta = BattleFrameCap;
        LastTime = Now - BattleFrameCap;
    }

    const float EngineRate = Inputs.MaxTickRate ? Inputs.MaxTickRate(static_cast<float>(Delta)) : 0.0f;
    const float Rate = Launch_LimitTickRate(EngineRate, Inputs, State);
    if (Rate > 0.0f)
    {
        const double Wait = 1.0 / Rate - Delta;
        if (Wait > 0.0)
        {
            const double WaitEnd = Now + Wait;
            if (Wait > SleepThreshold)
            {
                appSleep(static_cast<float>(Wait - YieldTail));
            }
            Now = appSeconds();
            while (Now < WaitEnd)
            {
                appSleep(0.0f);
                Now = appSeconds();
            }
        }
    }

    DeltaSeconds = Now - LastTime;
    LastTime = Now;
}

void Launch_ScaleFrameTime(double& DeltaSeconds)
{
    FLaunchFrameState& State = GetLaunchFrameState();
    appSleep(State.PerFramePause);

    DeltaSeconds = DeltaSeconds * FVFXVorlManager::GetExtraTimeScale() * State.BattlePlayRate;
    State.UnscaledFrameTime = DeltaSeconds;
    DeltaSeconds *= FVFXVorlManager::GetTimeScale();

    const FPadTickHooks& Hooks = GetPadTickHooks();
    if (Hooks.Record)
    {
        Hooks.Record(static_cast<float>(DeltaSeconds));
    }
    if (Hooks.Replay)
    {
        Hooks.Replay(static_cast<float>(DeltaSeconds));
    }
}
