// The component that plays a particle system: one emitter instance per
// emitter of its template, ticked on the game thread; each frame its render
// data wait in a pending list until the list is flushed to the rendering
// thread.
#pragma once

#include "Platform/Engine/ParticleEmitter.h"
#include "Platform/Engine/PrimitiveComponent.h"
#include "Platform/Render/RenderingThread.h"

#include <functional>

struct FParticleDynamicData;
class UStaticMeshComponent;

// The game's flag bits of the component's VFX flag word.
inline constexpr uint32 PSCFLAG_StartDelay = 0x00080000;
inline constexpr uint32 PSCFLAG_AutoDeactivate = 0x00040000;
inline constexpr uint32 PSCFLAG_ScreenPlacement = 0x00200000;
inline constexpr uint32 PSCFLAG_InCanvasScene = 1u << 22;
inline constexpr uint32 PSCFLAG_TreatAsCanvasEffect = 1u << 24;
inline constexpr uint32 PSCFLAG_TrackValue = 0x02000000;
inline constexpr uint32 PSCFLAG_EffectLayerSet = 1u << 27;
inline constexpr uint32 PSCFLAG_VFXParamsSet = 1u << 28;
inline constexpr uint32 PSCFLAG_FollowMesh = 1u << 30;

// The two lists of components whose render data wait for the rendering thread.
enum EParticlePendingList : uint8
{
    PPL_World = 0,
    PPL_CanvasScene = 1,
};

class UParticleSystemComponent : public UPrimitiveComponent
{
    DECLARE_CLASS(UParticleSystemComponent, UPrimitiveComponent, CLASS_None, Engine)
public:
    static void StaticRegisterProperties(UClass*);
    UParticleSystemComponent();
    ~UParticleSystemComponent() override;
    void AddReferencedObjects(TArray<UObject*>& Out) override;
    void BeginDestroy() override;
    FPrimitiveSceneProxy* CreateSceneProxy() override;

    // Changes the template: the instances are remade (and the system
    // activated again when it was active or auto-activates).
    void SetTemplate(UParticleSystem* NewTemplate);
    // Makes the instances (once) and starts them, with the template's warm-up.
    void ActivateSystem();
    // Stops spawning; instances that kill on deactivate lose their particles.
    void DeactivateSystem();
    // The component's LOD level (plus bias, clamped), then every instance's.
    void SetLODLevel(int32 InLODLevel);
    int32 GetLODLevel() const { return LODLevel; }
    // Removes every particle; with bEmptyInstances the instances go too.
    void ResetParticles(bool bEmptyInstances = false);
    // Makes or re-initialises an instance per emitter of the template.
    void InitParticles();
    // True when every instance has finished its last loop and has no particles.
    bool AllEmittersComplete() const;
    // The per-frame tick.
    void Tick(float DeltaTime);
    // The editor's tick without a game: LOD-blended emitter ticks.
    // The editor's preview tick (the editor with no game running): the
    // emitters blend the two LOD levels around EditorLODLevel.
    virtual void TickEditor(float DeltaTime);
    // Bounds of every instance's particles, in world space.
    void UpdateComponentBounds();
    // The frame's render data into the component's pending list.
    void UpdateDynamicData();
    // The render data of the instances as they are now (null when none).
    FParticleDynamicData* CreateDynamicData();
    // Display flag (the game's natives set it).
    virtual bool IsDisp() const { return bDisp; }
    // Activates an inactive system or deactivates an active one; the
    // state it is already in is left as it is.
    void SetActive(bool bNowActive);
    // The display flag and the hidden-pause flag (a hidden component with
    // the second set stops ticking).
    void SetDisp2(bool bDisplay, bool bPauseWhileHidden);
    // Asks the game to fade the effect emitters out (the FadeEmitters slot;
    // empty, nothing happens). The component stays active and shown.
    void RequestFade();
    // The LOD level for the first local player's view (automatic method).
    int32 DetermineLODLevel(const FVector* ViewOrigin) const;

    // The release of a window's or menu's effect before it is dropped: taken
    // off its owner actor and out of the scene, stopped, its particles,
    // emitter instances and waiting render data gone, then handed to the
    // game's release hook. Safe on a component never attached or activated,
    // and again on a released one; ActivateSystem starts it afresh.
    void ReleaseVFX();

    // Game-added operations used by the effects.
    void SetVFXColor(float R, float G, float B, float A) { ComponentColour = FLinearColor(R, G, B, A); }
    void SetVFXScalar(float Value) { VFXScalar = Value; }

    UParticleSystem* Template = nullptr;
    TArray<FParticleEmitterInstance*> EmitterInstances; // owned
    bool bAutoActivate = true;
    bool bIsActive = false;
    bool bWasCompleted = false;
    bool bWasDeactivated = false;
    bool bResetOnDetach = false;
    bool bJustAttached = false;
    bool bWarmingUp = false;
    bool bSkipUpdateDynamicDataDuringTick = false;
    bool bForcedInActive = false;
    int32 LODLevel = 0;
    int32 EditorLODLevel = 0;
    uint8 LODMethod = 0;
    float LODCheckTime = 0.0f;
    float WarmupTime = 0.0f;
    float AccumTickTime = 0.0f;
    float LastRenderTime = 0.0f;
    float SecondsBeforeInactive = 0.0f;
    FVector OldPosition;
    FVector PartSysVelocity;
    FBox Bounds;
    // Told when the system has completed (before kill-or-reset).
    std::function<void(UParticleSystemComponent*)> OnSystemFinished;

    // Game state: LOD thinning, play state (0 playing, 1 held, 2 replay),
    // fixed-step override, effect rate, timers, group and display flags.
    int32 VFXLODLevel = 0;
    uint8 PlayState = 0;
    uint8 UpdateModeOverride = 0;
    float EffectRate = 1.0f;
    float LoopEndTimer = 0.0f;
    bool bLoopEndTimerArmed = false;
    float DelayTime = 0.0f;
    bool bDelayTimeArmed = false;
    int32 GroupID = 0;
    bool bDisp = true;
    bool bHiddenPause = false;
    bool bForceVFX2D = false;
    bool bNotPositionScale = false; // the owner's scale leaves particle positions alone
    FRotator MenuRotation;          // of an effect drawn in a menu
    float VFXParams[12] = {};
    bool bVFXParamsCopied = false;
    uint32 VFXFlags = 0; // PSCFLAG_*
    FVector2D ScreenOffset;
    // Screen placement by a panel: the panel's effect value, and the screen
    // key -9999 (the effect anchors at its screen point: ScreenOffset, depth Z).
    float ScreenPlacementValue = 0.0f;
    int32 ScreenKey = 0;
    // The translation of the last matrix node the particles went through
    // this tick (cleared before every integration).
    FVector MatrixOrigin;
    int32 DisplayValue = 0;
    int32 TrackValue = 0;
    FLinearColor ComponentColour{1.0f, 1.0f, 1.0f, 1.0f};
    int32 PausedValue = 0;
    float StartDelay = 0.0f;
    float DeactivationTimer = 0.0f;
    float MatrixTime = 0.0f;
    uint32 MatrixPlayState[11] = {};
    float VFXScalar = 1.0f;
    uint32 RenderOptions = 0; // bit 0: shown without the screen-effect hiding
    int32 EffectLayer = 0;    // 0-4
    uint32 LightOverrideFlags = 0;
    uint8 TimeScaleMode = 0;
    UObject* FollowedMesh = nullptr;

    // Static mesh components the mesh instances draw with.
    TArray<UStaticMeshComponent*> SMComponents;

protected:
    void OnAttach(FSceneInterface* InScene) override;
    void OnDetach() override;
    void UpdateTransform() override;
    // Ticks every instance whose current LOD level is enabled.
    void TickEmitters(float DeltaTime, bool bSuppressSpawning);
    // Completion, bounds, velocity, the parameter copy and the render data.
    void FinishTick(float DeltaTime);
    void DeleteInstances();
    // Hands the template to the lifetime fence when it is let go.
    void RetireTemplate();
    bool bAttaching = false;
    FSceneInterface* AttachedScene = nullptr; // the scene it was attached for, proxy or not
};

// Sends every waiting component's render data to its proxy (by render
// command) and empties the list.
void FlushPendingParticleUpdates(EParticlePendingList List = PPL_World);
int32 GetNumPendingParticleUpdates(EParticlePendingList List = PPL_World);

// Particle assets let go while the rendering thread may still read their
// render data stay referenced until the commands enqueued before were run.
void RetireParticleTemplate(UParticleSystem* Template);
// Lets go of the retired templates the rendering thread is done with;
// answers how many are still held.
int32 UpdateParticleTemplateFence();
bool IsParticleTemplateFenced(const UParticleSystem* Template);

// The editor's preview component: a bare class.
class UCascadeParticleSystemComponent : public UParticleSystemComponent
{
    DECLARE_CLASS(UCascadeParticleSystemComponent, UParticleSystemComponent, CLASS_None, Engine)
};
