#include "EngineHooks/Integration/ModelLod.h"

#include "Development/Src/QuorGame/Core/GameState.h"
#include "Platform/Engine/Engine.h"

float GetModelLodFactor()
{
    // The settings' speed table is the same table.
    return GEngine ? Game_GetSpeedScale(GEngine->nSettingFieldCharModelLodLevel) : 1.0f;
}
