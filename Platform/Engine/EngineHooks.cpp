/*
 * Keeps the engine's single hook table, built on first use, and reads the LOD factor through it.
 */
#include "Platform/Engine/EngineHooks.h"

#include "Platform/Core/NoDestroy.h"

FEngineHooks& GetEngineHooks()
{
    static TNoDestroy<FEngineHooks> Hooks;
    return Hooks.Get();
}

float appGetModelLodFactor()
{
    const FEngineHooks& Hooks = GEngineHooks;
    return Hooks.ModelLodFactor ? Hooks.ModelLodFactor() : 1.0f;
}
