// The slots where the game changes the particle system: each is empty by
// default, and an empty slot keeps the engine's answer. The game fills them
// once at start-up; they run on the game thread (render slots on the
// rendering thread) and are never changed while particles tick.
#pragma once

#include "Platform/Core/CoreTypes.h"
#include "Platform/Core/Math.h"

#include <functional>

class FParticleEmitterInstance;
class FPrimitiveDrawInterface;
class FPrimitiveSceneProxy;
class FMaterialRenderProxy;
class FSceneView;
class UClass;
class UObject;
class UParticleEmitter;
class UParticleModuleRequired;
class UParticleSystem;
class UParticleSystemComponent;
class UStaticMesh;
class UStaticMeshComponent;
struct FDynamicEmitterDataBase;
struct FDynamicSpriteEmitterDataBase;

struct FParticleSystemHooks
{
    // Component tick and activation.
    std::function<bool(UParticleSystemComponent*, float)> TickComponentTimers;
    std::function<void(UParticleSystemComponent*)> OnComponentCompleted;
    std::function<void(UParticleSystemComponent*)> InitComponentVFXParams;
    std::function<float()> GetTimeScale;                                // engine: 1
    std::function<bool(UParticleSystemComponent*)> UsesViewTickCulling; // engine: false
    std::function<float(UParticleSystem*, float)> AdjustWarmupTime;     // engine: unchanged
    std::function<void(bool)> SetWarmupActive;
    std::function<void(UParticleSystemComponent*, int32*)> AdjustComponentLODLevel;
    std::function<void(UParticleSystemComponent*)> ResetComponentVFXParams;
    // ReleaseVFX: the component is released (engine: nothing more); may be
    // told again for a component released before.
    std::function<void(UParticleSystemComponent*)> ReleaseComponentVFX;
    // RequestFade: the component's effect emitters go into their fade-out
    // (engine: nothing).
    std::function<void(UParticleSystemComponent*)> FadeEmitters;
    // Whether the engine's inactivity test is left out this tick (engine: never).
    std::function<bool(UParticleSystemComponent*)> SkipInactivityTest;
    // The step of a component that does not tick in real time, from the
    // frame's delta (engine: the template's fixed step).
    std::function<float(UParticleSystemComponent*, float)> GetFixedTimeStep;
    // The delta the editor's preview ticks its emitters by (engine: the
    // frame's delta).
    std::function<float(UParticleSystemComponent*, float)> GetEditorPreviewDelta;

    // Assets: the sprite emitter class the system's after-load processes
    // itself (engine: every emitter), the material test of the others, and
    // the maker of new required modules (engine: the engine's class).
    std::function<UClass*()> GetSpriteEmitterClass;
    std::function<bool(UParticleSystem*, UParticleEmitter*)> CheckEmitterMaterialMode;
    std::function<UParticleModuleRequired*(UObject*)> CreateRequiredModule;

    // Instance creation and set-up: a maker of the sprite emitter's
    // instance (engine: sub-UV or sprite) and a step after each instance's Init.
    std::function<FParticleEmitterInstance*(UParticleEmitter*, UParticleSystemComponent*)>
        CreateSpriteInstance;
    // The mesh type data's instance (engine: the engine's mesh instance).
    std::function<FParticleEmitterInstance*(UParticleEmitter*, UParticleSystemComponent*)> CreateMeshInstance;
    std::function<void(FParticleEmitterInstance*)> InitInstance;

    // Spawning: extra rate (may raise the burst count), the count clamp and
    // the first-of-batch mark.
    std::function<float(FParticleEmitterInstance*, float*, int32*)> GetExtraSpawnRate; // engine: 0
    std::function<void(FParticleEmitterInstance*, int32*, int32)> ClampSpawnCount;
    std::function<void(FParticleEmitterInstance*, bool)> SetEmitterInstanceMark;

    // Render data makers (engine: the engine's own kinds) and the proxy.
    std::function<FDynamicEmitterDataBase*(FParticleEmitterInstance*, int32, int32, bool,
                                           const FMaterialRenderProxy*)>
        CreateSpriteEmitterDynamicData;
    std::function<FDynamicEmitterDataBase*(FParticleEmitterInstance*, int32, int32, bool,
                                           const FMaterialRenderProxy*)>
        CreateSubUVEmitterDynamicData;
    std::function<FDynamicEmitterDataBase*(FParticleEmitterInstance*, int32, int32, bool,
                                           const FMaterialRenderProxy*, uint8, float, UStaticMesh*,
                                           UStaticMeshComponent*, int32)>
        CreateMeshEmitterDynamicData;
    std::function<FPrimitiveSceneProxy*(UParticleSystemComponent*)> CreateParticleSceneProxy;

    // Render steps (rendering thread): the screen colour mode stamped on
    // particle draws (engine: 0) and the trail factory's vertex layout.
    std::function<int32()> GetScreenMode;
    // A sub-UV draw's lock from the data's effect axis: may change the lock
    // mode and answers true when it set the two lock vectors (engine: none).
    std::function<bool(const FVector& Axis, const FMatrix& ViewMatrix, uint8& InOutLockMode,
                       FVector& OutRight, FVector& OutUp)>
        AdjustSubUVAxisLock;
    std::function<bool()> UsesExtendedTrailVertex; // engine: false
    // The material a sub-UV batch of Data draws through (engine: the
    // emitter's, unchanged); false draws nothing. A proxy made for the batch
    // is kept by PDI.
    std::function<bool(FDynamicSpriteEmitterDataBase& Data, FPrimitiveDrawInterface& PDI,
                       const FMaterialRenderProxy*& InOutProxy)>
        PrepareSubUVBatch;
    // The rotation of a mesh particle of type-specific alignment drawn at
    // Location in View: true when it set OutRotation (engine: none, the
    // particle's own rotation).
    std::function<bool(const FDynamicSpriteEmitterDataBase& Data, const FVector& Location,
                       const FSceneView& View, FMatrix& OutRotation)>
        GetMeshFacingRotation;
};

FParticleSystemHooks& GetParticleSystemHooks();
