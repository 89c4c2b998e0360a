/*
 * Answers the engine's particle callbacks for effect components and keeps the state they share:
 * the one global manager, the installed hook, the component registry, the canvas scene and the
 * staged screen parameters. A call goes to an installed hook first, then to the manager, and
 * GetVFXHookOrDefaults falls back to the base class. Most callbacks narrow an instance or a
 * template to its effect type and do little or nothing for other kinds. Canvas effects take their
 * own path: AttachToCanvasScene puts their proxy into a separate scene, which DrawCanvasScene
 * renders with a fixed camera.
 */
#include "Development/Src/VFX/Particle/VFXManager.h"

#include "Development/Src/VFX/Particle/VFXClasses.h"
#include "Development/Src/VFX/Particle/VFXFontEmitter.h"
#include "Development/Src/VFX/Particle/VFXMatrix.h"
#include "Development/Src/VFX/Particle/VFXCollisionEmitter.h"
#include "Development/Src/VFX/Particle/VFXEditorSupport.h"
#include "Development/Src/VFX/Particle/VFXMorphEmitter.h"
#include "Development/Src/VFX/Particle/VFXSceneProxy.h"
#include "Development/Src/VFX/Particle/VFXSubUVRenderData.h"
#include "Development/Src/VFX/Vorl/VorlPlayParam.h"
#include "Development/Src/VFX/Particle/VFXParticleEmitterInstance.h"
#include "Development/Src/VFX/Particle/VFXParticleModule.h"
#include "Development/Src/VFX/Particle/VFXParticleSystem.h"
#include "Development/Src/VFX/Particle/VFXUtility.h"
#include "Development/Src/VFX/Vorl/VFXVorlManager.h"
#include "Platform/Core/Object/Class.h"
#include "Platform/Engine/ParticleModule.h"
#include "Platform/Engine/ParticleSystemComponent.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/Material.h"
#include "Platform/Engine/SkeletalMeshComponent.h"
#include "Platform/Engine/World.h"
#include "Platform/Render/Canvas.h"
#include "Platform/Render/Scene.h"
#include "Platform/Render/SceneRenderTargets.h"
#include "Platform/Render/SceneView.h"

#include <cmath>
#include <memory>
#include <new>

namespace
{
// Owns the manager. It stays null while the manager's constructor runs, so code called from there
// gets null from GetVFXManager.
std::unique_ptr<CVFXManager> GVFXManager;
// Not owned. Whoever installs a hook keeps it alive and passes null to SetVFXHook before deleting
// it, or GetVFXHook hands out a dangling pointer.
CVFXAbstractClass* GInstalledHook = nullptr;
// The editor-mode manager that made the effect editors' record.
const CVFXManager* GEditorSupportOwner = nullptr;
} // namespace

// An installed hook hides the manager completely. The result is null when there is neither, so
// callers test it or use GetVFXHookOrDefaults.
CVFXAbstractClass* GetVFXHook()
{
    return GInstalledHook ? GInstalledHook : GVFXManager.get();
}

void SetVFXHook(CVFXAbstractClass* Hook)
{
    GInstalledHook = Hook;
}

// The fallback object is built on the first call and then kept, so the returned reference is valid
// even before CreateVFXManager and after DestroyVFXManager.
CVFXAbstractClass& GetVFXHookOrDefaults()
{
    static CVFXAbstractClass EngineDefaults;
    CVFXAbstractClass* Hook = GetVFXHook();
    return Hook ? *Hook : EngineDefaults;
}

CVFXManager::CVFXManager(bool bInEditor) : bEditor(bInEditor)
{
    Staged.Colours[4] = FLinearColor(0.3f, 0.59f, 0.11f, 0.0f);
    CommitScreenParams();
    Registry.clear();
    Registry.shrink_to_fit();
    CreateVFXUtility();
    // The effect editors' record lives as long as the manager that made it.
    if (bEditor && !HasVFXEditorSupport())
    {
        // A second editor manager finds the record already there and does not become its owner.
        // Ownership is noted only once the record really exists, so a failed creation leaves
        // nothing to destroy.
        CreateVFXEditorSupport();
        if (HasVFXEditorSupport())
            GEditorSupportOwner = this;
    }
}

CVFXManager::~CVFXManager()
{
    // Only the manager that made the record takes it down; any other manager going away leaves it
    // for its owner.
    if (GEditorSupportOwner == this)
    {
        DestroyVFXEditorSupport();
        GEditorSupportOwner = nullptr;
    }
    DestroyCanvasScene();
    DestroyVFXUtility();
    Registry.clear();
    Registry.shrink_to_fit();
}

// Class registration runs on every call, the manager is made only on the first. A later call with
// another bEditor value keeps the existing manager and its mode.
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
    // reset clears the pointer before it deletes the object, so GetVFXManager already returns null
    // while the destructor runs.
    GVFXManager.reset();
}

bool HasVFXManager()
{
    return GVFXManager != nullptr;
}

// ---- Particle operations ----

namespace
{
// Frames of 1/30 s to seconds, as the effect data give warm-ups.
constexpr float WarmupFrameSeconds = 0.033333335f;

// Walks the component's emitter instances and skips those AsVFXInstance does not recognise, so the
// visitor always gets a real effect instance. Visit must not add or remove instances, as that
// would disturb the running loop.
template <class Fn> void ForEachVFXInstance(UParticleSystemComponent* Component, Fn&& Visit)
{
    if (!Component)
        return;
    for (FParticleEmitterInstance* Instance : Component->EmitterInstances)
        if (FVFXParticleEmitterInstanceBase* VFX = AsVFXInstance(Instance))
            Visit(*VFX);
}
} // namespace

// Runs at most one of two countdowns per call. Returns 0 only for a null component or play state
// 1, otherwise 1, also on the tick where a timer ends.
int32 CVFXManager::TickComponentTimers(UParticleSystemComponent* Component, float DeltaSeconds)
{
    if (!Component || Component->PlayState == 1)
        return 0;
    // The start delay comes first and returns early, so the loop end timer stands still until the
    // delay is over, including the tick that ends it.
    if (Component->bDelayTimeArmed)
    {
        Component->DelayTime -= DeltaSeconds;
        if (!(Component->DelayTime > 0.0f))
            Component->bDelayTimeArmed = false;
        return 1;
    }
    if (Component->bLoopEndTimerArmed)
    {
        // The timer is tested before it is lowered, so the end comes one tick after it runs out.
        // With 0.05 s left and ticks of 0.03 s it goes to 0.02, then to -0.01, and the third call
        // hides the particles.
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

// Effects always run at level 0, whatever level the engine chose. The two pointers are handled
// separately, so either may be null.
void CVFXManager::AdjustLODLevel(UParticleSystemComponent* Component, int32* InOutLevel)
{
    if (Component)
        Component->LODLevel = 0;
    if (InOutLevel)
        *InOutLevel = 0;
}

// WarmupTime and RandomWarmupRange are both in frames of 1/30 s: 30 gives about 1 second. The
// random part is drawn only for an effect system with a non-zero range, so other systems use up no
// random numbers.
float CVFXManager::AdjustWarmupTime(UParticleSystem* Template, float WarmupTime)
{
    float Seconds = WarmupTime * WarmupFrameSeconds;
    const auto* System = Cast<UVFXParticleSystem>(Template);
    if (System && System->RandomWarmupRange != 0.0f)
        if (FVFXUtility* Utility = GetVFXUtility())
            Seconds += Utility->RandomFloat(System->RandomWarmupRange) * WarmupFrameSeconds;
    return Seconds;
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

// With a null pointer, or an instance that is no effect instance, the result is 0 and *Rate and
// *Burst stay as they were.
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
    // Cuts the request down to the room that is left and never below zero. With MaxParticles 100
    // and 90 active, a request for 20 becomes 10; with 105 active it becomes 0.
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

// Asks only whether some instance has the loop window flag, while AnyEmitterInstanceFlagged asks
// whether the window is running or particle flags are set.
int32 CVFXManager::AnyEmitterInstanceBit2(UParticleSystemComponent* Component)
{
    int32 bLoop = 0;
    ForEachVFXInstance(Component, [&](FVFXParticleEmitterInstanceBase& I)
                       { bLoop |= (I.VFXFlags & VFXIF_LoopWindow) ? 1 : 0; });
    return bLoop;
}

// Only hides the particles and kills none. TickComponentTimers also calls it when the loop end
// timer runs out.
void CVFXManager::OnComponentDetached(UParticleSystemComponent* Component)
{
    ForEachVFXInstance(Component, [](FVFXParticleEmitterInstanceBase& I) { I.SetParticlesVisible(false); });
}

void CVFXManager::OnComponentReattached(UParticleSystemComponent* Component)
{
    if (!Component)
        return;
    OnComponentDetached(Component);
    // Hiding reaches effect instances only; this loop kills the particles of every non-null
    // instance, the engine's own kinds included.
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

// Only bit 0 of Mark counts, so a Mark of 2 clears the flag. The other instance flags are kept.
void CVFXManager::SetEmitterInstanceMark(FParticleEmitterInstance* Instance, int32 Mark)
{
    if (FVFXParticleEmitterInstanceBase* VFX = AsVFXInstance(Instance))
        VFX->VFXFlags =
            (Mark & 1) ? (VFX->VFXFlags | VFXIF_FirstOfBatch) : (VFX->VFXFlags & ~VFXIF_FirstOfBatch);
}

// Collects the status effects on one mesh. Colours9 holds three RGB triples in the order
// luminance, status, fresnel; of Values3 the first two entries are read. The first call overwrites
// what an earlier round left, later calls add to it.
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
        // Plain sums, not averages: ContributionCount tells how many calls went in. The fourth
        // components and StatusSwitch keep the first call's values, so Mode is ignored here.
        for (int32 V = 0; V < 3; ++V)
            for (int32 C = 0; C < 3; ++C)
                Vectors[V][C] += Colours9[V * 3 + C];
        A.FresnelExponent += Values3[0];
        A.Percent += Values3[1];
        A.DesaturationPercent += Desaturation;
        ++A.ContributionCount;
    }
    // Applied after either branch, so in game with desaturation off the sum is back at 0 after
    // each call. Outside the game the value is kept.
    if (FVFXVorlManager::IsInGame() && !bDesaturationEnabled)
        A.DesaturationPercent = 0.0f;
}

// ---- Materials, component parameters, proxy and render data ----

namespace
{
// Null for a null component and for a template that is not an effect system. Callers rely on this:
// once the result is non-null they use Component without testing it again.
UVFXParticleSystem* GetVFXTemplate(const UParticleSystemComponent* Component)
{
    return Component ? Cast<UVFXParticleSystem>(Component->Template) : nullptr;
}

} // namespace

bool IsEditorPreviewComponent(const UParticleSystemComponent* Component)
{
    return Component && Component->IsA(UCascadeParticleSystemComponent::StaticClass());
}

int32 CVFXManager::CheckEmitterMaterialMode(UParticleSystem*, UParticleEmitter* Emitter)
{
    return CheckEmitterMaterial(Emitter) ? 1 : 0;
}

void CVFXManager::InitComponentVFXParams(UParticleSystemComponent* Component)
{
    const UVFXParticleSystem* System = GetVFXTemplate(Component);
    if (!System || !System->Matrix)
        return;
    // A copy of the matrix's state, so the component's own MatrixTime can replace the default time
    // without touching the matrix, which belongs to the system template.
    FVFXMatrixPlayState State = System->Matrix->GetPlayState();
    State.DefaultTime = Component->MatrixTime;
    SetComponentPlayState(*Component, State);
    Component->VFXFlags |= PSCFLAG_VFXParamsSet;
}

// The component gets default parameters even without an effect template, but keeps its MatrixTime.
// The matrix's own state is reset too, and every component using the same system template shares
// that matrix.
void CVFXManager::ResetComponentVFXParams(UParticleSystemComponent* Component)
{
    if (!Component)
        return;
    FVFXMatrixPlayState Defaults;
    Defaults.DefaultTime = Component->MatrixTime;
    SetComponentPlayState(*Component, Defaults);
    if (UVFXParticleSystem* System = GetVFXTemplate(Component))
        if (System->Matrix)
            System->Matrix->SetPlayState(FVFXMatrixPlayState());
}

FPrimitiveSceneProxy* CVFXManager::CreateParticleSceneProxy(UParticleSystemComponent* Component)
{
    // Gives null when memory runs out, instead of throwing; AttachToCanvasScene tests for that.
    return Component ? new (std::nothrow) FVFXParticleSystemSceneProxy(Component) : nullptr;
}

FDynamicEmitterDataBase* CVFXManager::CreateSubUVEmitterDynamicData(FParticleEmitterInstance* Instance,
                                                                    int32 ActiveCount, int32 Stride,
                                                                    bool bSorting,
                                                                    const FMaterialRenderProxy* Material)
{
    return MakeVFXSubUVRenderData(Instance, ActiveCount, Stride, bSorting, Material);
}

FDynamicEmitterDataBase*
CVFXManager::CreateMeshEmitterDynamicData(FParticleEmitterInstance* Instance, int32 ActiveCount, int32 Stride,
                                          bool bSorting, const FMaterialRenderProxy* Material,
                                          uint8 MeshAlignment, float EmitterTime, UStaticMesh* Mesh,
                                          UStaticMeshComponent* MeshComponent, int32 MaxDrawCount)
{
    // The effect mesh kinds, more derived first: morph, the collision kinds,
    // then the plain mesh; the engine's mesh data for any other instance.
    static const TArray<FVFXRenderDataRow> Rows = {
        {&FVFXParticleMorphEmitterInstance::StaticType, &MakeVFXMeshRow<FDynamicVFXMorphEmitterData>},
        {&FVFXParticleCollisionEmitterInstance::StaticType, &MakeVFXMeshRow<FDynamicVFXCollisionEmitterData>},
        {&FVFXParticleCollisionRectEmitterInstance::StaticType,
         &MakeVFXMeshRow<FDynamicVFXCollisionRectEmitterData>},
        {&FVFXParticleCollisionCylinderEmitterInstance::StaticType,
         &MakeVFXMeshRow<FDynamicVFXCollisionCylinderEmitterData>},
        {&FVFXParticleMeshEmitterInstance::StaticType, &MakeVFXMeshRow<FDynamicVFXMeshEmitterData>},
    };
    // The rows receive only the five common arguments. Alignment, emitter time, mesh, mesh
    // component and draw limit go to the engine's version alone, when no row produced data.
    if (FDynamicEmitterDataBase* Data =
            MakeFromRenderDataRows(Rows, Instance, ActiveCount, Stride, bSorting, Material))
        return Data;
    return CVFXAbstractClass::CreateMeshEmitterDynamicData(Instance, ActiveCount, Stride, bSorting, Material,
                                                           MeshAlignment, EmitterTime, Mesh, MeshComponent,
                                                           MaxDrawCount);
}

int32 CVFXManager::IsEditorPreviewActive()
{
    return bEditor && GIsEditor && !GIsGame ? 1 : 0;
}

int32 CVFXManager::QueryComponentSystemFlag1(UParticleSystemComponent* Component)
{
    const UVFXParticleSystem* System = GetVFXTemplate(Component);
    // Bit 0 of RenderOptions is the mark SetupEffectComponent leaves on systems with collision
    // emitters, so those answer 0 here whatever their options say.
    if (!System || IsEditorPreviewComponent(Component) || System->EffectKind != 0 ||
        (Component->RenderOptions & 1) || (Component->VFXFlags & PSCFLAG_TreatAsCanvasEffect))
        return 0;
    return (System->VFXOptions & VFXSYS_TickWhenSeen) ? 1 : 0;
}

// ---- The canvas scene ----

bool IsCanvasComponent(const UParticleSystemComponent* Component)
{
    const UVFXParticleSystem* System = GetVFXTemplate(Component);
    return System &&
           (System->EffectKind == VFXKIND_Canvas || (Component->VFXFlags & PSCFLAG_TreatAsCanvasEffect));
}

// The scene is tied to the GWorld of this moment, and DrawCanvasScene later makes that world
// current again. A second call keeps the existing scene.
void CVFXManager::CreateCanvasScene()
{
    if (!CanvasScene)
        CanvasScene = std::make_unique<FScene>(GWorld);
}

void CVFXManager::DestroyCanvasScene()
{
    // The scene lets go of its primitives and lights when it goes.
    CanvasScene.reset();
}

void* CVFXManager::GetCanvasScene()
{
    // Converted to the interface before it becomes void*, so the receiver must cast back to
    // FSceneInterface*; a cast to FScene* could give another address.
    return static_cast<FSceneInterface*>(CanvasScene.get());
}

int32 CVFXManager::CheckCanvasSceneCount()
{
    // Yields 1 or 0, not the number of primitives. A 1 also proves that the scene exists, which
    // DetachFromCanvasScene relies on before it uses the pointer.
    return CanvasScene && CanvasScene->GetNumPrimitives() > 0 ? 1 : 0;
}

// The result tells whether the component is a canvas effect outside the editor. It is also 1 when
// there is no canvas scene or no proxy could be made; PSCFLAG_InCanvasScene records whether a
// primitive was really added.
int32 CVFXManager::AttachToCanvasScene(UParticleSystemComponent* Component)
{
    if (!Component || IsEditorPreviewComponent(Component) || GIsEditor || !GetVFXTemplate(Component) ||
        !GWorld || !IsCanvasComponent(Component))
        return 0;
    if (CanvasScene)
        if (FPrimitiveSceneProxy* Proxy = Component->CreateSceneProxy())
        {
            CanvasScene->AddPrimitive(Component, Proxy);
            Component->VFXFlags |= PSCFLAG_InCanvasScene;
        }
    return 1;
}

int32 CVFXManager::DetachFromCanvasScene(UParticleSystemComponent* Component)
{
    if (!Component)
        return 0;
    // Comes before the canvas checks so that the registry drops every entry of this component,
    // also in the editor and for effects that are not drawn on the canvas. Otherwise entries would
    // keep a pointer to a component that may be gone.
    std::erase_if(Registry, [Component](const FVFXRegistryEntry& E) { return E.Component == Component; });
    if (IsEditorPreviewComponent(Component) || GIsEditor || !GetVFXTemplate(Component) || !GWorld ||
        !IsCanvasComponent(Component) || !CheckCanvasSceneCount())
        return 0;
    CanvasScene->RemovePrimitive(Component);
    Component->VFXFlags &= ~PSCFLAG_InCanvasScene;
    return 1;
}

FMatrix GetCanvasSceneViewMatrix(float Width, float Height)
{
    const float TanHalf = std::tan(22.5f * PI / 180.0f);
    // A pure shift without rotation. For 1280 x 720 it is (-640.5, 359.5, 265.1), so the point x
    // 640.5, y -359.5 lies on the view axis.
    return FTranslationMatrix(FVector(-Width / 2.0f - 0.5f, Height / 2.0f - 0.5f, Width * TanHalf * 0.5f));
}

FMatrix GetCanvasSceneProjectionMatrix(float Width, float Height)
{
    const float M00 = 1.0f / std::tan(22.5f * PI / 180.0f);
    FMatrix P = FMatrix::Identity;
    P.M[3][3] = 0.0f;
    P.M[0][0] = M00;
    // Scales y by the aspect ratio: at 1280 x 720, M00 is about 2.414 and this entry about 4.292.
    // A target of zero height uses M00, which avoids dividing by zero.
    P.M[1][1] = Height > 0.0f ? M00 * Width / Height : M00;
    P.M[2][2] = 0.999f;
    // Puts view z into w, which is why M[3][3] was cleared above. Depth after the divide is 0.999
    // * (1 - near / z): 0 at the near plane and close to 0.999 far away, so there is no far plane.
    P.M[2][3] = 1.0f;
    P.M[3][2] = -0.999f * VFXNearClippingPlane;
    return P;
}

// Builds a one-view family over the whole render target and draws the canvas scene into it. Views
// may be null; otherwise only the first view is read, for its overlay and colour scale.
void CVFXManager::DrawCanvasScene(const FSceneView* Views, void*, FCanvas* Canvas, void*, uint32 ShowFlagsLow,
                                  uint32 ShowFlagsHigh)
{
    if (!CanvasScene || !Canvas || !Canvas->GetRenderTarget())
        return;
    constexpr uint32 Bit28 = 1u << 28;
    if (!(ShowFlagsLow & Bit28))
        FlushPendingParticleUpdates(PPL_CanvasScene);
    // Must come before the world times are read below, since those are taken through GWorld.
    // GWorld stays on this world after the call.
    if (const void* World = CanvasScene->GetWorld())
        GWorld = const_cast<UWorld*>(static_cast<const UWorld*>(World));
    // Bits 6 and 8 are dropped and bit 28 ends up inverted: set on entry it is clear in Low, clear
    // on entry it is set.
    uint32 Low = ShowFlagsLow & ~((1u << 6) | (1u << 8) | Bit28);
    if (!(ShowFlagsLow & Bit28))
        Low |= Bit28;
    // The bit numbers above are the effect layer's own; our show flags keep
    // fog at bit 11, so the "draw nothing" bit of the original is not tested.
    FSceneViewFamily Family;
    const FRenderTarget* Target = Canvas->GetRenderTarget();
    Family.TargetSizeX = Target->GetRenderTargetSizeX();
    Family.TargetSizeY = Target->GetRenderTargetSizeY();
    Family.Scene = CanvasScene.get();
    // The high word is widened to EShowFlags before the shift, because shifting a 32-bit value by
    // 32 is undefined.
    Family.ShowFlags = EShowFlags(Low | (1u << 29)) | (EShowFlags(ShowFlagsHigh) << 32);
    Family.bClearScene = false;
    // Under the UI the canvas draws the frame into the scene colour: this
    // draw and the next one onto another target (the one over the UI) go
    // over what it holds, which that next draw brings to its target.
    const bool bIntoSceneColour = dynamic_cast<const FSceneColorTextureProxy*>(Target) != nullptr;
    // Reads the flag of the previous draw, so it must stand before the next line overwrites it.
    // After a draw into the scene colour, one draw to another target still goes over it; a second
    // such draw does not.
    Family.bDrawOverSceneColor = bIntoSceneColour || bSceneColourHoldsFrame;
    bSceneColourHoldsFrame = bIntoSceneColour;
    if (const AWorldInfo* Info = GWorld ? GWorld->GetWorldInfo() : nullptr)
    {
        Family.CurrentWorldTime = Info->TimeSeconds;
        Family.DeltaWorldTime = Info->DeltaSeconds;
        Family.CurrentRealTime = Info->RealTimeSeconds;
    }
    const float W = float(Family.TargetSizeX), H = float(Family.TargetSizeY);
    // Without a main view nothing is overlaid: our overlay's alpha is its
    // blend amount, so an opaque black one would hide the whole scene.
    const FLinearColor Overlay = Views ? Views->OverlayColor : FLinearColor(0, 0, 0, 0);
    const FLinearColor ColourScale = Views ? Views->ColorScale : FLinearColor(1, 1, 1, 1);
    Family.Views.emplace_back(&Family, 0.0f, 0.0f, W, H, GetCanvasSceneViewMatrix(W, H),
                              GetCanvasSceneProjectionMatrix(W, H), FLinearColor::Black, Overlay, ColourScale,
                              1.0f);
    RenderViewFamilyIntoCanvas(*Canvas, Family);
}

// ---- Registry and screen parameters ----

int32 CVFXManager::AssignRegistryOrder(UParticleSystemComponent* Component, int32 GroupId)
{
    // Looks up the entry by component and group together, as one component can be registered in
    // several groups. Without an entry the result is -1 and nothing changes.
    auto Entry = std::find_if(Registry.begin(), Registry.end(),
                              [&](const FVFXRegistryEntry& E)
                              { return E.Component == Component && E.GroupId == GroupId; });
    if (Entry == Registry.end())
        return -1;
    Entry->Order = -1;
    int32 Candidate = 0;
    for (size_t I = 0; I < Registry.size(); ++I)
    {
        const FVFXRegistryEntry& E = Registry[I];
        // Finds the lowest order no other component of the group holds. With 0, 1 and 3 taken the
        // candidate goes from 0 to 1 to 2 and stays there.
        if (E.GroupId == GroupId && E.Component != Component && E.Order == Candidate)
        {
            Candidate = E.Order + 1;
            I = size_t(-1); // the scan starts again
        }
    }
    Entry->Order = Candidate;
    return Candidate;
}

// All comparisons are exact, so a Percent of 0.999 already gives 0. One colour channel at exactly
// 0 or 1 is enough and alpha is not looked at: (0.5, 0, 0.7) gives 1, (0.5, 0.5, 0.5) gives 0.
int32 CVFXManager::IsFull(const FVFXScreenParams& P)
{
    if (P.Mode == 0 || P.Percent != 1.0f)
        return 0;
    const FLinearColor& C = P.Colours[0];
    return (C.R == 1.0f || C.G == 1.0f || C.B == 1.0f || C.R == 0.0f || C.G == 0.0f || C.B == 0.0f) ? 1 : 0;
}

namespace
{
FLinearColor Average(const FLinearColor& A, const FLinearColor& B)
{
    return FLinearColor((A.R + B.R) * 0.5f, (A.G + B.G) * 0.5f, (A.B + B.B) * 0.5f, (A.A + B.A) * 0.5f);
}
} // namespace

void CVFXManager::SetStagedScreenColor0(float R, float G, float B, float A)
{
    // While accumulating, this colour and the percent keep the values they had; colours 1 and 2
    // are replaced in either mode.
    if (!bAccumulate)
        Staged.Colours[0] = FLinearColor(R, G, B, A);
}

void CVFXManager::SetStagedScreenColor1(float R, float G, float B, float A)
{
    Staged.Colours[1] = FLinearColor(R, G, B, A);
}

void CVFXManager::SetStagedScreenColor2(float R, float G, float B, float A)
{
    Staged.Colours[2] = FLinearColor(R, G, B, A);
}

void CVFXManager::SetStagedScreenPercent(float Percent)
{
    if (!bAccumulate)
        Staged.Percent = Percent;
}

void CVFXManager::SetStagedScreenColor3(float R, float G, float B, float A)
{
    const FLinearColor New(R, G, B, A);
    // Each new colour counts for half, so the result depends on the order of the calls and is no
    // true mean: 0, then 1, then 1 gives 0.75.
    Staged.Colours[3] = bAccumulate ? Average(Staged.Colours[3], New) : New;
}

void CVFXManager::SetStagedScreenColor4(float R, float G, float B, float A)
{
    const FLinearColor New(R, G, B, A);
    Staged.Colours[4] = bAccumulate ? Average(Staged.Colours[4], New) : New;
}

void CVFXManager::SetStagedScreenValueA(float Value)
{
    Staged.ValueA = bAccumulate ? (Staged.ValueA + Value) * 0.5f : Value;
}

void CVFXManager::SetStagedScreenValueB(float Value)
{
    // Unlike value A, which is averaged, this one adds up while accumulating, with no upper limit
    // here.
    Staged.ValueB = bAccumulate ? Staged.ValueB + Value : Value;
}

void CVFXManager::SetViewportRect(int32 X, int32 Y, int32 Width, int32 Height)
{
    Viewport[0] = X, Viewport[1] = Y, Viewport[2] = Width, Viewport[3] = Height;
}

// ---- Effect components of a play ----

namespace
{
FBattleMenuStateQuery GBattleMenuStateQuery = nullptr;
} // namespace

void BattleMenu_SetStateQuery(FBattleMenuStateQuery Query)
{
    // Null is allowed and removes the query; BattleMenu_TestFlagBit1 then returns 0.
    GBattleMenuStateQuery = Query;
}

int32 BattleMenu_TestFlagBit1()
{
    if (GIsEditor && !GIsGame)
        return 0;
    uint32 State = 0;
    // State counts only if the query reports success. A state of 0x6 then gives 1, a state of 0x1
    // gives 0.
    if (!GBattleMenuStateQuery || !GBattleMenuStateQuery(State))
        return 0;
    return (State & 0x2u) != 0 ? 1 : 0;
}

// Picks the component's effect layer; the first rule that matches wins. Returns 1 when a layer was
// set. On 0 an earlier layer and its flag are left as they were.
int32 CVFXManager::SetupEffectComponent(UParticleSystemComponent* Component, void* PlayRequest)
{
    const UVFXParticleSystem* System = GetVFXTemplate(Component);
    if (!System || (System->VFXOptions & VFXSYS_NoEffectSetup))
        return 0;
    // One collision emitter is enough to exclude the whole system from layers. Only LOD level 0 is
    // looked at, and RenderOptions bit 0 keeps the finding for QueryComponentSystemFlag1.
    for (const UParticleEmitter* Emitter : System->Emitters)
    {
        const UParticleLODLevel* Level = Emitter ? Emitter->GetLODLevel(0) : nullptr;
        if (Level && Level->TypeDataModule && IsVFXCollisionTypeData(Level->TypeDataModule))
        {
            Component->RenderOptions |= 1;
            return 0;
        }
    }
    const bool bMenuBit = BattleMenu_TestFlagBit1() != 0;
    const auto SetLayer = [Component](int32 Layer)
    {
        // The flag is needed because 0 is a real layer, so the number alone can't tell a set layer
        // from an unset one.
        Component->VFXFlags |= PSCFLAG_EffectLayerSet;
        Component->EffectLayer = Layer;
        return 1;
    };
    const UObject* Package = System->GetOutermost();
    const FString PackageName = Package ? Package->GetName() : FString();
    // These two packages are matched by exact name and come before the play flags, so their layer
    // does not depend on the request.
    if (PackageName == TEXT("EF_QJ_BTL_02") || PackageName == TEXT("EF_QJ_BTL_21"))
        return SetLayer(bMenuBit ? 3 : 4);
    // The cast from void* is unchecked: PlayRequest must point to an FVorlPlayParam or be null,
    // and null counts as no flags.
    const auto* Request = static_cast<const FVorlPlayParam*>(PlayRequest);
    const uint32 PlayFlags = Request ? Request->PlayFlags : 0;
    // Bit 7 is tested before bit 9, so PlayFlags of 0x280, with both set, give layer 1 or 2 and
    // not 0.
    if (PlayFlags & (1u << 7))
        return SetLayer(bMenuBit ? 1 : 2);
    if (PlayFlags & (1u << 9))
        return SetLayer(0);
    return 0;
}
