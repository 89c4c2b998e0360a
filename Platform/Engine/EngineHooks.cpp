#include "Platform/Engine/EngineHooks.h"

#include "Platform/Core/NoDestroy.h"

FEngineHooks& GetEngineHooks()
{
    static TNoDestroy<FEngineHooks> Hooks;
    return Hooks.Get();
}
