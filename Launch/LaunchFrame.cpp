/*
 * Shapes the frame time through three engine hooks: one caps the elapsed time, one limits the tick
 * rate and one scales the step. Their switches sit in one shared state object, which other code
 * changes through GetLaunchFrameState. The values are read afresh on each call, so a change counts
 * from the next call on.
 */
#include "Launch/LaunchFrame.h"

#include "Development/Src/QuorGame/Field/PadRecordHooks.h"
#include "Development/Src/QuorGame/Script/BuiltinState.h"
#include "Development/Src/VFX/Vorl/VFXVorlManager.h"
#include "Platform/Core/PlatformTime.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/EngineGlobals.h"

namespace
{
constexpr double BattleFrameCap = 0.05;

// The cap of the engine object's frame-rate limit setting; 0 for none.
float FrameRateLimitCap(int32 Setting)
{
    switch (Setting)
    {
        case 1:
            return 60.0f;
        case 2:
            return 30.0f;
        default:
            return 0.0f;
    }
}

float ApplyCap(float Rate, float Cap)
{
    // With a Cap of 30, the rates 0 and 60 both become 30 and 25 stays 25; a Cap of 0 lets each
    // rate through.
    return Cap > 0.0f && (Rate <= 0.0f || Rate > Cap) ? Cap : Rate;
}
} // namespace

FLaunchFrameState& GetLaunchFrameState()
{
    static FLaunchFrameState State;
    return State;
}

FPadTickHooks& GetPadTickHooks()
{
    static FPadTickHooks Hooks{&KeyInfoRecord_Tick, &KeyInfoReplay_Tick};
    return Hooks;
}

double Launch_CapElapsedTime(double Elapsed)
{
    return GetLaunchFrameState().bInBattleFrameCap && Elapsed >= BattleFrameCap ? BattleFrameCap : Elapsed;
}

float Launch_LimitTickRate(float EngineRate)
{
    const FLaunchFrameState& State = GetLaunchFrameState();
    if (GIsGame)
        return ApplyCap(EngineRate, FrameRateLimitCap(GEngine ? GEngine->nSettingFrameRateLimit : 0));
    if (GIsEditor && State.bEditorFrameLimit)
        return ApplyCap(EngineRate, State.EditorFrameRate);
    return EngineRate;
}

void Launch_ScaleFrameTime(double& DeltaSeconds)
{
    FLaunchFrameState& State = GetLaunchFrameState();
    appSleep(State.PerFramePause);

    DeltaSeconds = DeltaSeconds * FVFXVorlManager::GetExtraTimeScale() * Builtin_GetSettings().BattlePlayRate;
    // The copy already holds the extra scale and the play rate. A step of 0.04 with extra scale 1,
    // play rate 2 and time scale 0.5 stores 0.08 here and leaves 0.04.
    State.UnscaledFrameTime = DeltaSeconds;
    DeltaSeconds *= FVFXVorlManager::GetTimeScale();

    const FPadTickHooks& Hooks = GetPadTickHooks();
    if (Hooks.Record)
    {
        Hooks.Record(static_cast<float>(DeltaSeconds));
    }
    if (Hooks.Replay)
    {
        float Step = static_cast<float>(DeltaSeconds);
        Hooks.Replay(Step);
        // Written back only when the hook changed it; otherwise each frame would lose the double's
        // precision to the float.
        if (Step != static_cast<float>(DeltaSeconds))
            DeltaSeconds = Step;
    }
}
