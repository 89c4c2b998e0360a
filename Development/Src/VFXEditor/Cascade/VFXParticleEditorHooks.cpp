/*
 * Routes the editor's two particle-system hooks to the effect hook object, which is looked up
 * again on each call, so installing them needs no such object yet.
 */
#include "Development/Src/VFXEditor/Cascade/VFXParticleEditorHooks.h"

#include "Development/Src/VFX/Particle/VFXAbstractClass.h"
#include "Platform/Editor/Cascade/ParticleSystemAssetTypes.h"

void InstallVFXParticleEditorHooks()
{
    FParticleSystemEditorHooks& Hooks = GetParticleSystemEditorHooks();
    Hooks.GetParticleSystemClass = [] { return GetVFXHookOrDefaults().GetParticleSystemClass(); };
    Hooks.CreateParticleSystemComponent = []
    { return GetVFXHookOrDefaults().CreateParticleSystemComponent(nullptr, GetTransientPackage(), NAME_None); };
}
