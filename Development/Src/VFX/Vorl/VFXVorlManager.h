// The effect timeline manager: one process-wide object that lives from
// program load to unload (it is a row of the game's global objects).
#pragma once

#include "Platform/Core/CoreTypes.h"

class FVFXVorlManager
{
public:
    FVFXVorlManager();
    ~FVFXVorlManager();
    FVFXVorlManager(const FVFXVorlManager&) = delete;
    FVFXVorlManager& operator=(const FVFXVorlManager&) = delete;

    // The live manager, or nullptr outside its lifetime.
    static FVFXVorlManager* Get();

    // The timeline's time scale (1.0 outside a battle) and its second factor.
    static float GetTimeScale();
    static float GetExtraTimeScale();

private:
    float TimeScale = 1.0f;
    float ExtraTimeScale = 1.0f;
};
