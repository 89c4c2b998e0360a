/*
 * Answers the effect hook's factory calls with the engine's own classes, so that particle modules,
 * components, scene proxies and emitter render data can be made without an effect system behind
 * the hook. The calls are virtual, and a derived hook can replace them one by one.
 * JoinComponentGroup also reaches the registry through a virtual call, so the queue belongs to
 * whichever hook is passed in.
 */
#include "Development/Src/VFX/Particle/VFXAbstractClass.h"

#include "Platform/Core/Object/Class.h"
#include "Platform/Engine/ParticleEmitter.h"
#include "Platform/Engine/ParticleModule.h"
#include "Platform/Engine/ParticleRender.h"
#include "Platform/Engine/ParticleSystemComponent.h"

#include <new>

UParticleModuleRequired* CVFXAbstractClass::CreateRequiredModule(UObject* Outer, FName Name)
{
    // Without an outer the module goes into the transient package, whose objects are not saved.
    return ConstructObject<UParticleModuleRequired>(Outer ? Outer : GetTransientPackage(), Name);
}

UClass* CVFXAbstractClass::GetParticleSystemClass()
{
    return UParticleSystem::StaticClass();
}

UParticleSystemComponent* CVFXAbstractClass::CreateParticleSystemComponent(UClass* Class, UObject* Outer,
                                                                           FName Name)
{
    UClass* Made = Class ? Class : UParticleSystemComponent::StaticClass();
    // A class outside the component family gives null instead of an object of the wrong type, so
    // callers have to test the result.
    if (!Made->IsChildOf(UParticleSystemComponent::StaticClass()))
        return nullptr;
    return ConstructObject<UParticleSystemComponent>(Made, Outer ? Outer : GetTransientPackage(), Name);
}

UClass* CVFXAbstractClass::GetParticleSystemComponentClass()
{
    return UParticleSystemComponent::StaticClass();
}

UClass* CVFXAbstractClass::GetSpriteEmitterClass()
{
    return UParticleSpriteEmitter::StaticClass();
}

FPrimitiveSceneProxy* CVFXAbstractClass::CreateParticleSceneProxy(UParticleSystemComponent* Component)
{
    // Null has two causes here: no component was given, or the allocation failed, since the
    // nothrow form does not throw.
    return Component ? new (std::nothrow) FParticleSystemSceneProxy(Component) : nullptr;
}

FDynamicEmitterDataBase* CVFXAbstractClass::CreateSpriteEmitterDynamicData(FParticleEmitterInstance*, int32,
                                                                           int32, bool,
                                                                           const FMaterialRenderProxy*)
{
    // The object is built from none of the arguments, and is null when memory runs out.
    return new (std::nothrow) FDynamicSpriteEmitterData();
}

FDynamicEmitterDataBase* CVFXAbstractClass::CreateSubUVEmitterDynamicData(FParticleEmitterInstance*, int32,
                                                                          int32, bool,
                                                                          const FMaterialRenderProxy*)
{
    return new (std::nothrow) FDynamicSubUVEmitterData();
}

FDynamicEmitterDataBase* CVFXAbstractClass::CreateMeshEmitterDynamicData(FParticleEmitterInstance*, int32,
                                                                         int32, bool,
                                                                         const FMaterialRenderProxy*, uint8,
                                                                         float, UStaticMesh*,
                                                                         UStaticMeshComponent*, int32)
{
    return new (std::nothrow) FDynamicMeshEmitterData();
}

void JoinComponentGroup(CVFXAbstractClass& Hook, UParticleSystemComponent* Component, int32 GroupId)
{
    if (!Component)
        return;
    // Group 3 appends {Component, 3, -1}, with -1 for an order not yet assigned; group -1 appends
    // nothing. No earlier entry is looked for, so each call with an id of 0 or more adds one.
    if (GroupId >= 0)
        if (TArray<FVFXRegistryEntry>* Registry = Hook.GetRegistry())
            Registry->push_back({Component, GroupId, -1});
    // The id is stored in every case, also when it is negative or the hook has no registry.
    Component->GroupID = GroupId;
}
