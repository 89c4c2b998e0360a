// The one object through which the engine reaches the effect system: the
// particle, canvas-scene and screen-colour operations in slot order, each
// with a default that keeps the plain engine's behaviour, and the public
// settings engine and game code read and write directly.
#pragma once

#include "Platform/Core/Math.h"
#include "Platform/Core/Object/ObjectModel.h"

class FParticleEmitterInstance;
class FPrimitiveSceneProxy;
class FMaterialRenderProxy;
class FSceneView;
class FCanvas;
class UParticleEmitter;
class UParticleModuleRequired;
class UParticleSystem;
class UParticleSystemComponent;
class USkeletalMeshComponent;
class UStaticMesh;
class UStaticMeshComponent;
struct FDynamicEmitterDataBase;

// A component waiting for its order in a stacking group (-1: not assigned).
struct FVFXRegistryEntry
{
    UParticleSystemComponent* Component = nullptr;
    int32 GroupId = 0;
    int32 Order = -1;
};

// The colours, mode and values of the screen-colour effect.
struct FVFXScreenParams
{
    int32 Mode = 0;
    FLinearColor Colours[5] = {FLinearColor(1, 1, 1, 1), FLinearColor(1, 1, 1, 1), FLinearColor(1, 1, 1, 1),
                               FLinearColor(1, 1, 1, 1), FLinearColor(1, 1, 1, 1)};
    float ValueA = 0.0f;
    float Percent = 0.0f;
    float ValueB = 0.0f;
};

class CVFXAbstractClass
{
public:
    CVFXAbstractClass() = default;
    CVFXAbstractClass(const CVFXAbstractClass&) = delete;
    CVFXAbstractClass& operator=(const CVFXAbstractClass&) = delete;

    virtual ~CVFXAbstractClass() = default; // 0
    // Particle systems and components (1-19).
    virtual int32 CheckEmitterMaterialMode(UParticleSystem* /*System*/, UParticleEmitter* /*Emitter*/)
    {
        return 0;
    }
    virtual void InitComponentVFXParams(UParticleSystemComponent* /*Component*/) {}
    virtual int32 TickComponentTimers(UParticleSystemComponent* /*Component*/, float /*DeltaSeconds*/)
    {
        return 1;
    }
    virtual void OnComponentDeactivated(UParticleSystemComponent* /*Component*/) {}
    virtual int32 Reserved5(int32 /*A*/, int32 /*B*/) { return 1; }
    virtual void AdjustLODLevel(UParticleSystemComponent* /*Component*/, int32* /*InOutLevel*/) {}
    virtual float AdjustWarmupTime(UParticleSystem* /*Template*/, float WarmupTime) { return WarmupTime; }
    // A required module of the engine's class in Outer (null: the transient package).
    virtual UParticleModuleRequired* CreateRequiredModule(UObject* Outer, FName Name);
    virtual UClass* GetParticleSystemClass();
    // An object of Class (null: the engine's component class) in Outer.
    virtual UParticleSystemComponent* CreateParticleSystemComponent(UClass* Class, UObject* Outer,
                                                                    FName Name);
    virtual UClass* GetParticleSystemComponentClass();
    virtual UClass* GetSpriteEmitterClass();
    virtual FPrimitiveSceneProxy* CreateParticleSceneProxy(UParticleSystemComponent* Component);
    virtual FDynamicEmitterDataBase* CreateSpriteEmitterDynamicData(FParticleEmitterInstance* Instance,
                                                                    int32 ActiveCount, int32 Stride,
                                                                    bool bSorting,
                                                                    const FMaterialRenderProxy* Material);
    virtual FDynamicEmitterDataBase* CreateSubUVEmitterDynamicData(FParticleEmitterInstance* Instance,
                                                                   int32 ActiveCount, int32 Stride,
                                                                   bool bSorting,
                                                                   const FMaterialRenderProxy* Material);
    virtual FDynamicEmitterDataBase*
    CreateMeshEmitterDynamicData(FParticleEmitterInstance* Instance, int32 ActiveCount, int32 Stride,
                                 bool bSorting, const FMaterialRenderProxy* Material, uint8 MeshAlignment,
                                 float EmitterTime, UStaticMesh* Mesh, UStaticMeshComponent* MeshComponent,
                                 int32 MaxDrawCount);
    virtual float GetExtraSpawnCount(FParticleEmitterInstance* /*Instance*/, float* /*Rate*/,
                                     int32* /*Burst*/)
    {
        return 0.0f;
    }
    virtual void ClampSpawnCount(FParticleEmitterInstance* /*Instance*/, int32* /*InOutCount*/,
                                 int32 /*ActiveCount*/)
    {
    }
    virtual int32 IsEditorPreviewActive() { return 0; }

    // The canvas scene (20-30).
    virtual void CreateCanvasScene() {}
    virtual void DestroyCanvasScene() {}
    virtual void DrawCanvasScene(const FSceneView* /*Views*/, void* /*RenderTarget*/, FCanvas* /*Canvas*/,
                                 void* /*Unused*/, uint32 /*ShowFlagsLow*/, uint32 /*ShowFlagsHigh*/)
    {
    }
    virtual void* GetCanvasScene() { return nullptr; }
    virtual void SetWarmupActive(int32 /*bActive*/) {}
    virtual int32 IsWarmupActive() { return 0; }
    virtual int32 Reserved26(int32 /*A*/) { return 0; }
    virtual void Reserved27(int32 /*A*/) {}
    virtual int32 CheckCanvasSceneCount() { return 0; }
    virtual int32 AttachToCanvasScene(UParticleSystemComponent* /*Component*/) { return 0; }
    virtual int32 DetachFromCanvasScene(UParticleSystemComponent* /*Component*/) { return 0; }

    // Time and component queries (31-41).
    virtual float GetTimeScale() { return 1.0f; }
    virtual void SetTimeScale(float /*Scale*/) {}
    virtual float GetOverrideFloat() { return -1.0f; }
    virtual void SetOverrideFloat(float /*Value*/) {}
    virtual int32 AnyEmitterInstanceFlagged(UParticleSystemComponent* /*Component*/) { return 0; }
    virtual int32 AnyEmitterInstanceBit2(UParticleSystemComponent* /*Component*/) { return 0; }
    virtual void OnComponentDetached(UParticleSystemComponent* /*Component*/) {}
    virtual void OnComponentReattached(UParticleSystemComponent* /*Component*/) {}
    virtual void ResetComponentVFXParams(UParticleSystemComponent* /*Component*/) {}
    virtual int32 AssignRegistryOrder(UParticleSystemComponent* /*Component*/, int32 /*GroupId*/)
    {
        return -1;
    }
    virtual TArray<FVFXRegistryEntry>* GetRegistry() { return &Registry; }
    virtual void Reserved42(int32, int32, int32) {}
    virtual void Reserved43(int32, int32, int32) {}
    virtual void Reserved44(int32, int32, int32) {}
    virtual void Reserved45(int32, int32, int32) {}
    virtual void Reserved46(int32) {}
    virtual void Reserved47(int32) {}
    virtual void Reserved48(int32) {}

    // State flags and instance marks (49-52).
    virtual int32 GetStateFlagA() { return 0; }
    virtual void SetStateFlagA(int32 /*Value*/) {}
    virtual int32 GetEmitterInstanceMark(FParticleEmitterInstance* /*Instance*/) { return 0; }
    virtual void SetEmitterInstanceMark(FParticleEmitterInstance* /*Instance*/, int32 /*Mark*/) {}

    // Staged screen parameters, written during the frame (53-72).
    virtual int32 IsStagedScreenEffectFull() { return 0; }
    virtual int32 GetStagedScreenMode() { return 0; }
    virtual FLinearColor GetStagedScreenColor0() { return FLinearColor(1, 1, 1, 1); }
    virtual FLinearColor GetStagedScreenColor1() { return FLinearColor(1, 1, 1, 1); }
    virtual FLinearColor GetStagedScreenColor2() { return FLinearColor(1, 1, 1, 1); }
    virtual FLinearColor GetStagedScreenColor3() { return FLinearColor(1, 1, 1, 1); }
    virtual FLinearColor GetStagedScreenColor4() { return FLinearColor(1, 1, 1, 1); }
    virtual float GetStagedScreenValueA() { return 0.0f; }
    virtual float GetStagedScreenPercent() { return 0.0f; }
    virtual float GetStagedScreenValueB() { return 0.0f; }
    virtual void SetStagedScreenMode(int32 /*Mode*/) {}
    virtual void SetStagedScreenColor0(float, float, float, float) {}
    virtual void SetStagedScreenColor1(float, float, float, float) {}
    virtual void SetStagedScreenColor2(float, float, float, float) {}
    virtual void SetStagedScreenPercent(float) {}
    virtual void SetStagedScreenColor3(float, float, float, float) {}
    virtual void SetStagedScreenValueA(float) {}
    virtual void SetStagedScreenColor4(float, float, float, float) {}
    virtual void SetStagedScreenValueB(float) {}
    virtual void BeginScreenParamAccumulate() {}

    // Committed screen parameters, read by the renderer (73-85).
    virtual int32 IsScreenEffectFull() { return 0; }
    virtual int32 GetScreenMode() { return 0; }
    virtual FLinearColor GetScreenColor0() { return FLinearColor(1, 1, 1, 1); }
    virtual FLinearColor GetScreenColor1() { return FLinearColor(1, 1, 1, 1); }
    virtual FLinearColor GetScreenColor2() { return FLinearColor(1, 1, 1, 1); }
    virtual FLinearColor GetScreenColor3() { return FLinearColor(1, 1, 1, 1); }
    virtual FLinearColor GetScreenColor4() { return FLinearColor(1, 1, 1, 1); }
    virtual float GetScreenValueA() { return 0.0f; }
    virtual float GetScreenPercent() { return 0.0f; }
    virtual float GetScreenValueB() { return 0.0f; }
    virtual void EndScreenParamAccumulate() {}
    virtual void CommitScreenParams() {}
    virtual int32 QueryComponentSystemFlag1(UParticleSystemComponent* /*Component*/) { return 0; }

    // Toggles, viewport and resources (86-108).
    virtual void SetVFXToggle(int32 Value) { VFXToggle = Value; }
    virtual int32 GetVFXToggle() { return VFXToggle; }
    virtual void SetViewportRect(int32 /*X*/, int32 /*Y*/, int32 /*Width*/, int32 /*Height*/) {}
    virtual int32 GetViewportX() { return 0; }
    virtual int32 GetViewportY() { return 0; }
    virtual int32 GetViewportWidth() { return 1280; }
    virtual int32 GetViewportHeight() { return 720; }
    // The canvas scene is drawn by nobody this frame (93); whether the last
    // player view is letterboxed (94).
    virtual int32 IsCanvasSceneSuppressed() { return 0; }
    virtual void SetViewLetterboxed(int32 /*bLetterboxed*/) {}
    virtual int32 CheckResourceNameA(const TCHAR* /*Path*/) { return 0; }
    virtual int32 CheckResourceNameB(const TCHAR* /*Path*/) { return 0; }
    virtual void SetVFXTickToggle(int32 Value) { VFXTickToggle = Value; }
    virtual void SetVFXDrawToggle(int32 Value) { VFXDrawToggle = Value; }
    virtual void SetVFXStatusToggle(int32 Value) { VFXStatusToggle = Value; }
    virtual int32 GetVFXTickToggle() { return VFXTickToggle; }
    virtual int32 GetVFXDrawToggle() { return VFXDrawToggle; }
    virtual int32 GetVFXStatusToggle() { return VFXStatusToggle; }
    virtual int32 SetupEffectComponent(UParticleSystemComponent* /*Component*/, void* /*PlayRequest*/)
    {
        return 0;
    }
    virtual void SetVFXTrailVertexFormat(int32 /*Value*/) {}
    virtual int32 IsVFXTrailVertexFormat() { return 0; }
    virtual int32 GetStateFlagC() { return 0; }
    // True by default: a plain engine draws every frame.
    virtual int32 IsFrameAdvanceAllowed() { return 1; }
    virtual void SetPreFrameStop(int32 /*Value*/) {}
    // Nine colour components (three colours), three values, desaturation.
    virtual void AccumulateComponentScreenParams(USkeletalMeshComponent* /*Mesh*/, int32 /*Mode*/,
                                                 const float* /*Colours9*/, const float* /*Values3*/,
                                                 float /*Desaturation*/, int32 /*bFirstCall*/)
    {
    }

    // Puts every effect emitter instance of Component into its fade-out: its
    // loop ends and its particles play out (the end-loop slot, 37). Not a
    // slot of its own: the slot order stays the engine's.
    void FadeEmitters(UParticleSystemComponent* Component) { OnComponentDetached(Component); }

    // 0..2 (2 full effects); out-of-range values are clamped.
    void SetEffectLevel(int32 Level) { EffectLevel = Clamp(Level, 0, 2); }
    int32 GetEffectLevel() const { return EffectLevel; }
    void SetMapColour(float R, float G, float B, float A) { MapColour = FLinearColor(R, G, B, A); }

    int32 RenderPassFlagA = 0;
    // 1 while the renderer runs a group's first pass over the views.
    int32 FirstPassFlag = 0;
    // 1 while the renderer draws a group's translucent meshes.
    int32 TranslucencyPassActive = 0;
    int32 VFXToggle = 0;
    int32 VFXTickToggle = 0;
    int32 VFXDrawToggle = 0;
    int32 VFXStatusToggle = 0;
    int32 bParticleLightsInGame = 1;
    int32 bMaterialStatusEnabled = 1;
    int32 bDesaturationEnabled = 1;
    int32 bParticleLightsOutsideGame = 1;
    FLinearColor MapColour{1.0f, 1.0f, 1.0f, 1.0f};
    float AspectRatio = 1.777777f;
    TArray<FVFXRegistryEntry> Registry;
    int32 EffectLevel = 2;
    int32 bExactRenderTargetResize = 0;
};

// The installed hook: the manager, or the object SetVFXHook installed in
// its place (tests and tools); null outside the manager's lifetime.
CVFXAbstractClass* GetVFXHook();
// Installs Hook in the manager's place; null goes back to the manager.
void SetVFXHook(CVFXAbstractClass* Hook);
// The installed hook, else an object that gives the engine's answers (the
// engine's changed points call it without a test).
CVFXAbstractClass& GetVFXHookOrDefaults();

// The component's join-group operation: the group id is stored in the
// component, and a group id of 0 or more queues it in the hook's registry.
void JoinComponentGroup(CVFXAbstractClass& Hook, UParticleSystemComponent* Component, int32 GroupId);
