#include "Development/Src/VFX/Particle/VFXManager.h"

#include "Development/Src/VFX/Particle/VFXClasses.h"
#include "Development/Src/VFX/Particle/VFXParticleEmitterInstance.h"
#include "Development/Src/VFX/Particle/VFXParticleModule.h"
#include "Development/Src/VFX/Particle/VFXParticleSystem.h"
#include "Development/Src/VFX/Particle/VFXUtility.h"
#include "Development/Src/VFX/Vorl/VFXVorlManager.h"
#include "Platform/Core/Object/Class.h"
#include "Platform/Engine/ParticleModule.h"
#include "Platform/Engine/ParticleSystemComponent.h"
#include "Platform/Engine/SkeletalMeshComponent.h"

#include <memory>

namespace
{
std::unique_ptr<CVFXManager> GVFXManager;
CVFXAbstractClass* GInstalledHook = nullptr;
} // namespace

CVFXAbstractClass* GetVFXHook()
{
    return GInstalledHook ? GInstalledHook : GVFXManager.get();
}

void SetVFXHook(CVFXAbstractClass* Hook)
{
    GInstalledHook = Hook;
}

CVFXAbstractClass& GetVFXHookOrDefaults()
{
    static CVFXAbstractClass EngineDefaults;
    CVFXAbstractClass* Hook = GetVFXHook();
    return Hook ? *Hook : EngineDefaults;
}

CVFXManager::CVFXManager(bool bInEditor) : bEditor(bInEditor)
{
    CreateVFXUtility();
}

CVFXManager::~CVFXManager()
{
    DestroyVFXUtility();
}

void CreateVFXManager(bool bEditor)
{
    // Effect assets load by class name from here on.
    RegisterVFXClasses();
    if (!GVFXManager)
    {
        GVFXManager = std::make_unique<CVFXManager>(bEditor);
    }
}

CVFXManager* GetVFXManager()
{
    return GVFXManager.get();
}

void DestroyVFXManager()
{
    GVFXManager.reset();
}

// ---- Particle operations ----

namespace
{
// Frames of 1/30 s to seconds, as the effect data give warm-ups.
constexpr float WarmupFrameSeconds = 0.033333335f;

template <class Fn> void ForEachVFXInstance(UParticleSystemComponent* Component, Fn&& Visit)
{
    if (!Component)
        return;
    for (FParticleEmitterInstance* Instance : Component->EmitterInstances)
        if (FVFXParticleEmitterInstanceBase* VFX = AsVFXInstance(Instance))
            Visit(*VFX);
}
} // namespace

int32 CVFXManager::TickComponentTimers(UParticleSystemComponent* Component, float DeltaSeconds)
{
    if (!Component || Component->PlayState == 1)
        return 0;
    if (Component->bDelayTimeArmed)
    {
        Component->DelayTime -= DeltaSeconds;
        if (!(Component->DelayTime > 0.0f))
            Component->bDelayTimeArmed = false;
        return 1;
    }
    if (Component->bLoopEndTimerArmed)
    {
        if (Component->LoopEndTimer > 0.0f)
            Component->LoopEndTimer -= DeltaSeconds;
        else
        {
            Component->bLoopEndTimerArmed = false;
            Component->LoopEndTimer = 0.0f;
            OnComponentDetached(Component);
        }
    }
    return 1;
}

void CVFXManager::AdjustLODLevel(UParticleSystemComponent* Component, int32* InOutLevel)
{
    if (Component)
        Component->LODLevel = 0;
    if (InOutLevel)
        *InOutLevel = 0;
}

float CVFXManager::AdjustWarmupTime(UParticleSystem*, float WarmupTime)
{
    return WarmupTime * WarmupFrameSeconds;
}

UParticleModuleRequired* CVFXManager::CreateRequiredModule(UObject* Outer, FName Name)
{
    return ConstructObject<UVFXParticleModuleRequired>(Outer ? Outer : GetTransientPackage(), Name);
}

UClass* CVFXManager::GetParticleSystemClass()
{
    return UVFXParticleSystem::StaticClass();
}

UParticleSystemComponent* CVFXManager::CreateParticleSystemComponent(UClass* Class, UObject* Outer,
                                                                     FName Name)
{
    return CVFXAbstractClass::CreateParticleSystemComponent(
        Class ? Class : UVFXParticleSystemComponent::StaticClass(), Outer, Name);
}

UClass* CVFXManager::GetParticleSystemComponentClass()
{
    return UVFXParticleSystemComponent::StaticClass();
}

UClass* CVFXManager::GetSpriteEmitterClass()
{
    return UVFXParticleSpriteEmitter::StaticClass();
}

float CVFXManager::GetExtraSpawnCount(FParticleEmitterInstance* Instance, float* Rate, int32* Burst)
{
    FVFXParticleEmitterInstanceBase* VFX = AsVFXInstance(Instance);
    if (!VFX || !Rate || !Burst)
        return 0.0f;
    return VFX->ComputeSpawnRate(*Rate, *Burst);
}

void CVFXManager::ClampSpawnCount(FParticleEmitterInstance* Instance, int32* InOutCount, int32 ActiveCount)
{
    FVFXParticleEmitterInstanceBase* VFX = AsVFXInstance(Instance);
    const UVFXParticleSpriteEmitter* Template = VFX ? VFX->GetVFXTemplate() : nullptr;
    if (!Template || !InOutCount || !(Template->EmitterFlags & VFXEMIT_LimitCount))
        return;
    if (Template->MaxParticles < ActiveCount + *InOutCount)
        *InOutCount = Max(Template->MaxParticles - ActiveCount, 0);
}

int32 CVFXManager::AnyEmitterInstanceFlagged(UParticleSystemComponent* Component)
{
    int32 bFlagged = 0;
    ForEachVFXInstance(Component, [&](FVFXParticleEmitterInstanceBase& I)
                       { bFlagged |= (I.IsLoopWindowRunning() || I.HasParticleFlags()) ? 1 : 0; });
    return bFlagged;
}

int32 CVFXManager::AnyEmitterInstanceBit2(UParticleSystemComponent* Component)
{
    int32 bLoop = 0;
    ForEachVFXInstance(Component, [&](FVFXParticleEmitterInstanceBase& I)
                       { bLoop |= (I.VFXFlags & VFXIF_LoopWindow) ? 1 : 0; });
    return bLoop;
}

void CVFXManager::OnComponentDetached(UParticleSystemComponent* Component)
{
    ForEachVFXInstance(Component, [](FVFXParticleEmitterInstanceBase& I) { I.SetParticlesVisible(false); });
}

void CVFXManager::OnComponentReattached(UParticleSystemComponent* Component)
{
    if (!Component)
        return;
    OnComponentDetached(Component);
    for (FParticleEmitterInstance* Instance : Component->EmitterInstances)
        if (Instance)
            Instance->KillParticlesForced();
    Component->ResetParticles(true);
    if (Component->GetScene())
        Component->DetachFromScene();
}

int32 CVFXManager::GetEmitterInstanceMark(FParticleEmitterInstance* Instance)
{
    const FVFXParticleEmitterInstanceBase* VFX = AsVFXInstance(Instance);
    return VFX && (VFX->VFXFlags & VFXIF_FirstOfBatch) ? 1 : 0;
}

void CVFXManager::SetEmitterInstanceMark(FParticleEmitterInstance* Instance, int32 Mark)
{
    if (FVFXParticleEmitterInstanceBase* VFX = AsVFXInstance(Instance))
        VFX->VFXFlags =
            (Mark & 1) ? (VFX->VFXFlags | VFXIF_FirstOfBatch) : (VFX->VFXFlags & ~VFXIF_FirstOfBatch);
}

void CVFXManager::AccumulateComponentScreenParams(USkeletalMeshComponent* Mesh, int32 Mode,
                                                  const float* Colours9, const float* Values3,
                                                  float Desaturation, int32 bFirstCall)
{
    if (!Mesh || !Colours9 || !Values3)
        return;
    FVFXStatusAccumulator& A = Mesh->VFXStatus;
    float* const Vectors[3] = {A.LuminanceFactors, A.StatusColour, A.FresnelColour};
    if (bFirstCall)
    {
        for (int32 V = 0; V < 3; ++V)
            for (int32 C = 0; C < 3; ++C)
                Vectors[V][C] = Colours9[V * 3 + C];
        A.LuminanceFactors[3] = 0.0f;
        A.StatusColour[3] = A.FresnelColour[3] = 1.0f;
        A.FresnelExponent = Values3[0];
        A.Percent = Values3[1];
        A.DesaturationPercent = Desaturation;
        A.StatusSwitch = Mode;
        A.ContributionCount = 1;
    }
    else
    {
        for (int32 V = 0; V < 3; ++V)
            for (int32 C = 0; C < 3; ++C)
                Vectors[V][C] += Colours9[V * 3 + C];
        A.FresnelExponent += Values3[0];
        A.Percent += Values3[1];
        A.DesaturationPercent += Desaturation;
        ++A.ContributionCount;
    }
    if (FVFXVorlManager::IsInGame() && !bDesaturationEnabled)
        A.DesaturationPercent = 0.0f;
}
