/*
 * Plays a particle template through one emitter instance per emitter, on the game thread.
 * Activation builds or re-initialises the instances, joins the scene and runs the warm-up through
 * the same Tick that later runs per frame. Tick picks the time step and advances the instances,
 * then FinishTick settles completion, bounds and velocity and puts the component in a pending
 * list. A flush turns each listed component into a render record and sends it to the proxy found
 * in a shared map. A template being let go must be retired first, so that it outlives the render
 * commands already queued.
 */
#include "Platform/Engine/ParticleSystemComponent.h"

#include "Platform/Core/Log.h"
#include "Platform/Core/Object/Class.h"
#include "Platform/Core/Object/Property.h"
#include "Platform/Engine/Actor.h"
#include "Platform/Engine/Controller.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/LocalPlayer.h"
#include "Platform/Engine/ParticleEmitterInstances.h"
#include "Platform/Engine/ParticleHooks.h"
#include "Platform/Engine/ParticleRender.h"
#include "Platform/Engine/StaticMesh.h"
#include "Platform/Engine/World.h"
#include "Platform/Render/SceneView.h"

#include <algorithm>
#include <map>
#include <memory>

IMPLEMENT_CLASS(UParticleSystemComponent)
IMPLEMENT_CLASS(UCascadeParticleSystemComponent)

namespace
{
constexpr float WarmupTickStep = 0.032f;
// A longer warm-up would hold the game thread for minutes.
constexpr float MaxWarmupTime = 60.0f;

// The lists hold bare component pointers, not render data, so a component has to leave them before
// it is destroyed or detached.
TArray<UParticleSystemComponent*>& PendingList(EParticlePendingList List)
{
    static TArray<UParticleSystemComponent*> Lists[2];
    return Lists[List == PPL_CanvasScene ? 1 : 0];
}

// Searches both lists instead of reading the canvas flag, because the flag may have changed since
// the component was queued.
void RemoveFromPendingLists(UParticleSystemComponent* Component)
{
    for (EParticlePendingList List : {PPL_World, PPL_CanvasScene})
    {
        TArray<UParticleSystemComponent*>& L = PendingList(List);
        L.erase(std::remove(L.begin(), L.end(), Component), L.end());
    }
}

// Templates let go while render data of theirs may still be queued.
struct FRetiredTemplate
{
    // Held as a plain pointer: the root set keeps the object alive while the entry waits, whether
    // this entry or something else put it there.
    UParticleSystem* Template;
    std::unique_ptr<FRenderCommandFence> Fence;
    bool bRooted; // the fence put it in the root set
};
TArray<FRetiredTemplate>& RetiredTemplates()
{
    static TArray<FRetiredTemplate> List;
    return List;
}

// The scene proxies of live components, for the render commands.
std::map<const UParticleSystemComponent*, FParticleSystemSceneProxy*>& ComponentProxies()
{
    static std::map<const UParticleSystemComponent*, FParticleSystemSceneProxy*> Map;
    return Map;
}
} // namespace

// Call this while the pointer is still held, before it is overwritten or dropped. Normally it
// returns at once and a later poll releases the template; only the unreachable case below blocks
// until the rendering thread has caught up.
void RetireParticleTemplate(UParticleSystem* Template)
{
    if (!Template)
        return;
    if (Template->HasAnyFlags(RF_Unreachable))
    {
        // Freed by the same collection as its component: nothing can keep it,
        // so the rendering thread is let finish with it now, and no
        // retirement of it may outlive it.
        FRenderCommandFence Fence;
        Fence.BeginFence();
        Fence.Wait();
        std::erase_if(RetiredTemplates(), [Template](const FRetiredTemplate& R) { return R.Template == Template; });
        return;
    }
    auto Fence = std::make_unique<FRenderCommandFence>();
    Fence->BeginFence();
    // Only the retirement that really roots the template is marked, so a template rooted elsewhere
    // is never unrooted by this code.
    const bool bRoot = !Template->HasAnyFlags(RF_RootSet);
    if (bRoot)
        Template->AddToRoot();
    RetiredTemplates().push_back({Template, std::move(Fence), bRoot});
    UpdateParticleTemplateFence();
}

// Polls without waiting. Example: a template retired twice has a first entry marked as rooting and
// a second that is not, since the flag was already set. When the first fence passes, the mark
// moves to the second entry and the template stays rooted; when the second passes, it leaves the
// root set.
int32 UpdateParticleTemplateFence()
{
    TArray<FRetiredTemplate>& List = RetiredTemplates();
    for (auto It = List.begin(); It != List.end();)
    {
        if (It->Fence->GetNumPendingFences() > 0)
        {
            ++It;
            continue;
        }
        // Both values are copied out because the erase destroys the entry. The erase also comes
        // before the search below, which would otherwise find the finished entry itself.
        UParticleSystem* Template = It->Template;
        const bool bRooted = It->bRooted;
        It = List.erase(It);
        // Out of the root set once no other retirement of it is pending.
        const bool bStillHeld = std::any_of(
            List.begin(), List.end(), [&](const FRetiredTemplate& R) { return R.Template == Template; });
        if (bRooted && !bStillHeld)
            Template->RemoveFromRoot();
        else if (bRooted)
            for (FRetiredTemplate& R : List)
                if (R.Template == Template)
                {
                    // One heir is enough: the mark travels from entry to entry until the last one
                    // for this template is erased.
                    R.bRooted = true;
                    break;
                }
    }
    return int32(List.size());
}

// Polls first, so asking can itself release finished templates, and a true answer means a fence is
// still pending now.
bool IsParticleTemplateFenced(const UParticleSystem* Template)
{
    UpdateParticleTemplateFence();
    for (const FRetiredTemplate& R : RetiredTemplates())
        if (R.Template == Template)
            return true;
    return false;
}

// ---------------------------------------------------------------------------

void UParticleSystemComponent::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UParticleSystemComponent, Template, CPF_Edit);
    VDK_PROPERTY(UParticleSystemComponent, bAutoActivate, CPF_Edit);
    VDK_PROPERTY(UParticleSystemComponent, bResetOnDetach, CPF_Edit);
    VDK_PROPERTY(UParticleSystemComponent, LODLevel, CPF_Edit);
    VDK_PROPERTY(UParticleSystemComponent, EditorLODLevel, CPF_Edit);
    VDK_PROPERTY(UParticleSystemComponent, LODMethod, CPF_Edit);
    VDK_PROPERTY(UParticleSystemComponent, SecondsBeforeInactive, CPF_Edit);
    VDK_PROPERTY(UParticleSystemComponent, GroupID, CPF_Edit);
    VDK_PROPERTY(UParticleSystemComponent, EffectRate, CPF_Edit);
    VDK_PROPERTY(UParticleSystemComponent, EffectLayer, CPF_Edit);
}

UParticleSystemComponent::UParticleSystemComponent() = default;

// Repeats part of BeginDestroy for a component deleted without it. After a BeginDestroy both calls
// find nothing left to do.
UParticleSystemComponent::~UParticleSystemComponent()
{
    RemoveFromPendingLists(this);
    DeleteInstances();
}

void UParticleSystemComponent::AddReferencedObjects(TArray<UObject*>& Out)
{
    UPrimitiveComponent::AddReferencedObjects(Out);
    for (UStaticMeshComponent* C : SMComponents)
        if (C)
            Out.push_back(C);
}

// The instances go before the template is retired, so none is left that was made from it.
void UParticleSystemComponent::BeginDestroy()
{
    RemoveFromPendingLists(this);
    DeleteInstances();
    RetireTemplate();
    UPrimitiveComponent::BeginDestroy();
}

void UParticleSystemComponent::RetireTemplate()
{
    RetireParticleTemplate(Template);
}

void UParticleSystemComponent::DeleteInstances()
{
    for (FParticleEmitterInstance* Instance : EmitterInstances)
        delete Instance;
    // Without the clear the array would keep dangling pointers, and ActivateSystem would take them
    // for live instances. Null slots need no test, as deleting null does nothing.
    EmitterInstances.clear();
}

FPrimitiveSceneProxy* UParticleSystemComponent::CreateSceneProxy()
{
    // Drops the old entry first, so that a path which records no new proxy cannot leave the map
    // pointing at an earlier one.
    ComponentProxies().erase(this);
    if (!bIsActive)
        return nullptr;
    const FParticleSystemHooks& Hooks = GetParticleSystemHooks();
    FPrimitiveSceneProxy* Proxy =
        Hooks.CreateParticleSceneProxy ? Hooks.CreateParticleSceneProxy(this) : nullptr;
    if (!Proxy)
    {
        auto* Own = new FParticleSystemSceneProxy(this);
        ComponentProxies()[this] = Own;
        return Own;
    }
    // A hook may supply a proxy of another type. It is returned but not recorded, and the flush
    // then drops this component's updates because it finds no entry.
    if (auto* Particle = dynamic_cast<FParticleSystemSceneProxy*>(Proxy))
        ComponentProxies()[this] = Particle;
    return Proxy;
}

void UParticleSystemComponent::OnAttach(FSceneInterface* InScene)
{
    AttachedScene = InScene;
    bJustAttached = true;
    // Tells ActivateSystem that an attach is already running, so it does not call AttachToScene
    // from inside it. Activation precedes the base class call so that bIsActive is set by then;
    // CreateSceneProxy returns null for an inactive component.
    bAttaching = true;
    // A component stopped with DeactivateSystem stays stopped when attached again, while one that
    // merely completed starts over.
    if (bAutoActivate && !bIsActive && !bWasDeactivated && Template)
        ActivateSystem();
    bAttaching = false;
    UPrimitiveComponent::OnAttach(InScene);
}

void UParticleSystemComponent::OnDetach()
{
    // Forgetting the scene keeps a later ActivateSystem from entering it through this pointer.
    AttachedScene = nullptr;
    RemoveFromPendingLists(this);
    ComponentProxies().erase(this);
    if (bResetOnDetach)
        ResetParticles(true);
    UPrimitiveComponent::OnDetach();
}

void UParticleSystemComponent::UpdateTransform()
{
    UPrimitiveComponent::UpdateTransform();
}

void UParticleSystemComponent::SetTemplate(UParticleSystem* NewTemplate)
{
    // Setting the same template again does not restart the effect; ResetParticles and
    // ActivateSystem do that.
    if (NewTemplate == Template)
        return;
    const bool bWasActive = bIsActive;
    RetireTemplate();
    // Emptying the list makes ActivateSystem build new instances. Otherwise a new template with
    // the same emitter count would have the old template's instances re-initialised.
    ResetParticles(true);
    Template = NewTemplate;
    bWasCompleted = false;
    // Clearing this lets bAutoActivate start the new template even if the old one had been stopped
    // by hand.
    bWasDeactivated = false;
    if (Template && (bWasActive || bAutoActivate))
        ActivateSystem();
}

void UParticleSystemComponent::InitParticles()
{
    if (IsTemplate())
        return;
    if (!Template)
    {
        DeleteInstances();
    }
    else if (EmitterInstances.size() == Template->Emitters.size())
    {
        for (size_t I = 0; I < EmitterInstances.size(); ++I)
        {
            FParticleEmitterInstance* Instance = EmitterInstances[I];
            UParticleEmitter* Emitter = Template->Emitters[I];
            if (!Instance && Emitter)
                EmitterInstances[I] = Emitter->CreateInstance(this);
            else if (Instance)
            {
                Instance->InitParameters(Emitter, this, false);
                Instance->Init();
            }
        }
    }
    else
    {
        DeleteInstances();
        for (UParticleEmitter* Emitter : Template->Emitters)
            EmitterInstances.push_back(Emitter ? Emitter->CreateInstance(this) : nullptr);
    }
    for (FParticleEmitterInstance* Instance : EmitterInstances)
        if (Instance)
            Instance->SetCurrentLODIndex(LODLevel);
    const FParticleSystemHooks& Hooks = GetParticleSystemHooks();
    if (Hooks.ResetComponentVFXParams)
        Hooks.ResetComponentVFXParams(this);
}

// Does not return early for a system that is already running: its instances are kept, but the
// warm-up runs again on top of them. SetActive is the call that leaves a running system alone.
void UParticleSystemComponent::ActivateSystem()
{
    if (IsTemplate() || !Template)
        return;
    if (EmitterInstances.empty() || bWasCompleted || bWasDeactivated || !bIsActive)
        InitParticles();
    bIsActive = true;
    bWasCompleted = false;
    bWasDeactivated = false;
    // Starts the velocity measurement here, so that the first FinishTick does not count the
    // distance from an earlier position as movement.
    OldPosition = LocalToWorld.GetOrigin();
    // An inactive component had no proxy: it enters its scene now.
    // (A component attached while inactive made no proxy and holds no scene.)
    FSceneInterface* TargetScene = GetScene() ? GetScene() : AttachedScene;
    if (!bAttaching && TargetScene && ComponentProxies().find(this) == ComponentProxies().end())
        AttachToScene(TargetScene);

    const FParticleSystemHooks& Hooks = GetParticleSystemHooks();
    float Warmup = Template->WarmupTime;
    if (Hooks.AdjustWarmupTime)
        Warmup = Hooks.AdjustWarmupTime(Template, Warmup);
    // Tested after the hook, so the limit also holds for a time the game has adjusted.
    if (Warmup > MaxWarmupTime)
    {
        warnf(TEXT("%s warms up for %g seconds; warmed up for %g"), *Template->GetPathName(), double(Warmup),
              double(MaxWarmupTime));
        Warmup = MaxWarmupTime;
    }
    if (Hooks.SetWarmupActive)
        Hooks.SetWarmupActive(true);
    bVFXParamsCopied = false;
    // A warm-up of 0.1 gives four ticks, at 0, 0.032, 0.064 and 0.096. The step is only what Tick
    // is handed: a fixed-step template still advances its emitters by its own UpdateTime_Delta, so
    // with 0.016 a warm-up of 1 second makes 32 ticks and moves the emitters by 0.512 seconds.
    if (Warmup != 0.0f)
    {
        // Keeps the warm-up ticks from queuing render data. The previous value is restored
        // afterwards, so a caller that had set the flag itself keeps its setting.
        const bool bSavedSkip = bSkipUpdateDynamicDataDuringTick;
        bSkipUpdateDynamicDataDuringTick = true;
        bWarmingUp = true;
        for (FParticleEmitterInstance* Instance : EmitterInstances)
            if (Instance)
                Instance->ResetBurstList();
        // Elapsed 0, 0.032, 0.064 ... while below the warm-up time.
        for (int32 Step = 0; float(Step) * WarmupTickStep < Warmup; ++Step)
            Tick(WarmupTickStep);
        // This is the component's own field. The template's WarmupTime is untouched, so the next
        // activation warms up again.
        WarmupTime = 0.0f;
        bSkipUpdateDynamicDataDuringTick = bSavedSkip;
        bWarmingUp = false;
    }
    if (Hooks.SetWarmupActive)
        Hooks.SetWarmupActive(false);
    // The warm-up ticks have added to this sum; it counts from the end of the warm-up.
    AccumTickTime = 0.0f;
}

// Living particles are not cut off unless their instance asks for it. Tick goes on with spawning
// suppressed until no instance has an active particle, then returns early.
void UParticleSystemComponent::DeactivateSystem()
{
    bIsActive = false;
    bWasDeactivated = true;
    for (FParticleEmitterInstance* Instance : EmitterInstances)
        if (Instance && Instance->bKillOnDeactivate)
            Instance->KillParticlesForced();
}

void UParticleSystemComponent::SetActive(bool bNowActive)
{
    if (bNowActive && !bIsActive)
        ActivateSystem();
    else if (!bNowActive && bIsActive)
        DeactivateSystem();
}

void UParticleSystemComponent::SetDisp2(bool bDisplay, bool bPauseWhileHidden)
{
    bDisp = bDisplay;
    bHiddenPause = bPauseWhileHidden;
}

void UParticleSystemComponent::RequestFade()
{
    if (const FParticleSystemHooks& Hooks = GetParticleSystemHooks(); Hooks.FadeEmitters)
        Hooks.FadeEmitters(this);
}

void UParticleSystemComponent::SetLODLevel(int32 InLODLevel)
{
    if (!Template)
        return;
    // At least one level is assumed, which keeps the clamp range valid. With three levels a
    // request for 5 gives 2 and -1 gives 0; with none the result is 0.
    const int32 Count = Max(Template->GetLODLevelCount(), 1);
    LODLevel = Clamp(InLODLevel, 0, Count - 1);
    const FParticleSystemHooks& Hooks = GetParticleSystemHooks();
    if (Hooks.AdjustComponentLODLevel)
        Hooks.AdjustComponentLODLevel(this, &InLODLevel);
    for (FParticleEmitterInstance* Instance : EmitterInstances)
        if (Instance)
            Instance->SetCurrentLODIndex(LODLevel);
}

void UParticleSystemComponent::ResetParticles(bool bEmptyInstances)
{
    for (FParticleEmitterInstance* Instance : EmitterInstances)
        if (Instance)
            Instance->KillParticlesForced();
    if (bEmptyInstances)
        DeleteInstances();
    // An empty box is not valid, so the view test falls back to the component's origin until
    // bounds are computed again.
    Bounds = FBox();
}

void UParticleSystemComponent::ReleaseVFX()
{
    RemoveFromPendingLists(this);
    if (AActor* OwnerActor = GetOwner())
        OwnerActor->DetachComponent(this);
    // Covers a component that is in a scene without an owner actor.
    DetachIfAttached();
    bIsActive = false;
    // Keeps bAutoActivate from restarting the effect if the component is attached again.
    bWasDeactivated = true;
    ResetParticles(true);
    const FParticleSystemHooks& Hooks = GetParticleSystemHooks();
    if (Hooks.ReleaseComponentVFX)
        Hooks.ReleaseComponentVFX(this);
}

// Null slots count as complete, so an empty list answers true. Tick returns before reaching this
// test when there are no instances.
bool UParticleSystemComponent::AllEmittersComplete() const
{
    for (const FParticleEmitterInstance* Instance : EmitterInstances)
        if (Instance && !Instance->HasCompleted())
            return false;
    return true;
}

int32 UParticleSystemComponent::DetermineLODLevel(const FVector* ViewOrigin) const
{
    if (!Template || !ViewOrigin)
        return 0;
    return Template->GetLODLevelForDistance(FDist(*ViewOrigin, LocalToWorld.GetOrigin()));
}

namespace
{
// Where the first player sees from; false when there is no player.
bool GetFirstPlayerViewOrigin(const UParticleSystemComponent* Component, FVector& OutOrigin)
{
    UWorld* World = Component->GetOwner() ? Component->GetOwner()->GetWorld() : GWorld;
    APlayerController* Player = World ? World->GetPlayerController(0) : nullptr;
    if (!Player)
        return false;
    FRotator Rotation;
    Player->GetPlayerViewPoint(OutOrigin, Rotation);
    return true;
}
} // namespace

void UParticleSystemComponent::TickEmitters(float DeltaTime, bool bSuppressSpawning)
{
    // By index: an instance's tick may insert instances behind itself.
    for (size_t I = 0; I < EmitterInstances.size(); ++I)
        if (FParticleEmitterInstance* Instance = EmitterInstances[I];
            Instance && Instance->CurrentLODLevel && Instance->CurrentLODLevel->bEnabled)
            Instance->Tick(DeltaTime, bSuppressSpawning);
}

namespace
{
// Whether the sphere of the component's bounds lies inside every plane of
// the player's last view (no planes: inside).
bool IsInLastView(const UParticleSystemComponent* Component, const ULocalPlayer& Player)
{
    const FVector Centre =
        Component->Bounds.IsValid ? Component->Bounds.GetCenter() : Component->LocalToWorld.GetOrigin();
    // The planes face outwards, so a positive distance is outside. With a radius of 50, a centre
    // 60 units out fails and one 40 units out passes: a sphere that only partly reaches in still
    // counts as visible.
    for (const FVector4& P : Player.LastViewPlanes)
        if (FPlane(P.X, P.Y, P.Z, P.W).PlaneDot(Centre) > Component->BoundsRadius)
            return false;
    return true;
}

// The levels of Emitter around the editor's LOD setting and the blend
// between them (0 at High).
void GetEditorLODLevels(UParticleEmitter* Emitter, int32 Setting, UParticleLODLevel*& OutHigh,
                        UParticleLODLevel*& OutLow, float& OutMultiplier)
{
    // Example with level settings 0, 50 and 100: a setting of 75 gives High 50, Low 100 and a
    // multiplier of 25 / 50 = 0.5. At 100 there is no level above, so Low becomes High and the
    // multiplier stays 0.
    OutHigh = OutLow = nullptr;
    OutMultiplier = 0.0f;
    for (UParticleLODLevel* Level : Emitter->LODLevels)
    {
        if (!Level)
            continue;
        if (Level->LevelSetting <= Setting && (!OutHigh || Level->LevelSetting > OutHigh->LevelSetting))
            OutHigh = Level;
        if (Level->LevelSetting > Setting && (!OutLow || Level->LevelSetting < OutLow->LevelSetting))
            OutLow = Level;
    }
    if (!OutHigh)
        OutHigh = Emitter->GetLODLevel(0);
    if (!OutLow)
        OutLow = OutHigh;
    // Both tests guard the division: the fallbacks above can make the two the same level, and two
    // levels can share one setting.
    if (OutHigh && OutLow != OutHigh && OutLow->LevelSetting != OutHigh->LevelSetting)
        OutMultiplier =
            float(Setting - OutHigh->LevelSetting) / float(OutLow->LevelSetting - OutHigh->LevelSetting);
}
} // namespace

void UParticleSystemComponent::Tick(float DeltaTime)
{
    const FParticleSystemHooks& Hooks = GetParticleSystemHooks();
    // A replay asked for: the effect starts again in this tick.
    if (PlayState == 2)
    {
        bLoopEndTimerArmed = false;
        LoopEndTimer = 0.0f;
        ResetParticles(true);
        bWasDeactivated = false;
        ActivateSystem();
        PlayState = 0;
    }
    if (!IsDisp() && bHiddenPause)
        return;
    if (!Template || EmitterInstances.empty())
        return;
    if (!bIsActive)
    {
        // A stopped system keeps ticking while particles remain, so that they can live out their
        // time.
        bool bAnyAlive = false;
        for (FParticleEmitterInstance* Instance : EmitterInstances)
            bAnyAlive = bAnyAlive || (Instance && Instance->ActiveParticles > 0);
        if (!bAnyAlive)
            return;
    }
    // A system not drawn for longer than its limit stops ticking.
    const bool bSkipInactivity = Hooks.SkipInactivityTest && Hooks.SkipInactivityTest(this);
    // Example: with a limit of 2 and a last render at 10, the system stops ticking once world time
    // passes 12 and resumes when LastRenderTime moves on. A limit of 0 turns the test off.
    if (!bSkipInactivity && SecondsBeforeInactive > 0.0f)
    {
        UWorld* World = GetOwner() ? GetOwner()->GetWorld() : GWorld;
        if (World && World->GetWorldInfo() &&
            World->GetWorldInfo()->TimeSeconds - LastRenderTime > SecondsBeforeInactive)
        {
            bForcedInActive = true;
            return;
        }
    }
    if (Hooks.UsesViewTickCulling && Hooks.UsesViewTickCulling(this))
        if (const ULocalPlayer* Player = GetLocalPlayer(0))
            if (!IsInLastView(this, *Player))
                return;
    // Reached only when the tick goes ahead; a return for view culling leaves the flag as it was.
    bForcedInActive = false;

    const float Dilation = GetOwner() ? GetOwner()->CustomTimeDilation : 1.0f;
    DeltaTime *= Dilation * (Hooks.GetTimeScale ? Hooks.GetTimeScale() : 1.0f);
    // From here two steps are in use: EmitterDelta drives the emitters, DeltaTime the LOD check
    // and the velocity. In real time they are equal: a frame of 0.04 at dilation 0.5 and
    // EffectRate 2 gives 0.04 for both. A nonzero UpdateModeOverride sends even a real-time
    // template down the fixed-step paths.
    const bool bRealTime = Template->SystemUpdateMode == EPSUM_RealTime && UpdateModeOverride == 0;
    float EmitterDelta = DeltaTime;
    if (bRealTime)
    {
        DeltaTime *= EffectRate;
        EmitterDelta = DeltaTime;
    }
    else if (Hooks.GetFixedTimeStep)
    {
        // The step is written to the template, which other components may share, so it is computed
        // anew in each tick before it is used. EffectRate is not applied on this path.
        Template->UpdateTime_Delta = Hooks.GetFixedTimeStep(this, DeltaTime);
        EmitterDelta = Template->UpdateTime_Delta;
    }
    else
    {
        EmitterDelta = Template->UpdateTime_Delta;
        if (Template->SystemUpdateMode == EPSUM_FixedTimeScaled)
            EmitterDelta *= EffectRate;
    }
    AccumTickTime += EmitterDelta;
    if (GIsEditor && !GIsGame)
    {
        // TickEditor ends with its own FinishTick, hence the return.
        TickEditor(DeltaTime);
        return;
    }
    if (Hooks.TickComponentTimers)
        Hooks.TickComponentTimers(this, EmitterDelta);

    // Automatic LOD from the first player's view, every check interval.
    if (Template->LODMethod == PARTICLESYSTEMLODMETHOD_Automatic && !Template->LODDistances.empty() &&
        !bWarmingUp)
    {
        LODCheckTime += DeltaTime;
        FVector ViewOrigin;
        // The time is reset only when a player was found. Without one it keeps growing, and the
        // check happens in the first tick that has a player.
        if (LODCheckTime >= Template->LODDistanceCheckTime && GetFirstPlayerViewOrigin(this, ViewOrigin))
        {
            LODCheckTime = 0.0f;
            const int32 Wanted = DetermineLODLevel(&ViewOrigin);
            // SetLODLevel touches every instance, so it is called only on a change.
            if (Wanted != LODLevel)
                SetLODLevel(Wanted);
        }
    }

    TickEmitters(EmitterDelta, !bIsActive);
    FinishTick(DeltaTime);
}

void UParticleSystemComponent::FinishTick(float DeltaTime)
{
    const FParticleSystemHooks& Hooks = GetParticleSystemHooks();
    bJustAttached = false;
    // Runs once per activation and only for an active system: one stopped by DeactivateSystem
    // never reports completion.
    if (bIsActive && !bWasCompleted && AllEmittersComplete())
    {
        bWasCompleted = true;
        // In the callback bWasCompleted is already true and bIsActive still is; the latter is
        // cleared after it returns.
        if (OnSystemFinished)
            OnSystemFinished(this);
        for (FParticleEmitterInstance* Instance : EmitterInstances)
            if (Instance && Instance->bKillOnCompleted)
                Instance->KillParticlesForced();
        bIsActive = false;
        if (Hooks.OnComponentCompleted)
            Hooks.OnComponentCompleted(this);
    }

    UpdateComponentBounds();
    const FVector Origin = LocalToWorld.GetOrigin();
    // Distance over the scaled time step: 10 units in a step of 0.05 give 200 units per second. A
    // step of 0, as when time is stopped, gives zero velocity instead of a division by zero.
    PartSysVelocity = DeltaTime > 0.0f ? (Origin - OldPosition) / DeltaTime : FVector();
    OldPosition = Origin;
    if (Hooks.InitComponentVFXParams)
        Hooks.InitComponentVFXParams(this);
    if (!bSkipUpdateDynamicDataDuringTick)
        UpdateDynamicData();
}

void UParticleSystemComponent::TickEditor(float DeltaTime)
{
    if (!Template)
        return;
    const FParticleSystemHooks& Hooks = GetParticleSystemHooks();
    const float Delta =
        Hooks.GetEditorPreviewDelta ? Hooks.GetEditorPreviewDelta(this, DeltaTime) : DeltaTime;
    if (Hooks.TickComponentTimers)
        Hooks.TickComponentTimers(this, Delta);
    for (size_t I = 0; I < EmitterInstances.size(); ++I)
    {
        FParticleEmitterInstance* Instance = EmitterInstances[I];
        // The instance list can be longer than the template's emitter list; an instance without an
        // emitter at its index is not ticked here.
        UParticleEmitter* Emitter = I < Template->Emitters.size() ? Template->Emitters[I] : nullptr;
        if (!Instance || !Emitter)
            continue;
        UParticleLODLevel* High = nullptr;
        UParticleLODLevel* Low = nullptr;
        float Multiplier = 0.0f;
        GetEditorLODLevels(Emitter, EditorLODLevel, High, Low, Multiplier);
        if (High && High->bEnabled)
            Instance->TickEditor(High, Low, Multiplier, Delta, !bIsActive);
    }
    FinishTick(DeltaTime);
}

void UParticleSystemComponent::UpdateComponentBounds()
{
    FBox Box;
    for (FParticleEmitterInstance* Instance : EmitterInstances)
        if (Instance)
            Box += Instance->GetBoundingBox();
    Bounds = Box;
    // The radius is measured from the component's origin, so the distance to the box centre is
    // added. An extent of (3, 4, 0), length 5, with its centre 5 units away gives 10. The minimum
    // of 1 also stands in when no particle gave a box.
    BoundsRadius = Box.IsValid
                       ? Max(Box.GetExtent().Size() + FDist(Box.GetCenter(), LocalToWorld.GetOrigin()), 1.0f)
                       : 1.0f;
}

void UParticleSystemComponent::UpdateDynamicData()
{
    TArray<UParticleSystemComponent*>& List =
        PendingList((VFXFlags & PSCFLAG_InCanvasScene) ? PPL_CanvasScene : PPL_World);
    // One entry per component and list, however often it ticks before the flush; the flush reads
    // the state current at that time.
    if (std::find(List.begin(), List.end(), this) == List.end())
        List.push_back(this);
}

FParticleDynamicData* UParticleSystemComponent::CreateDynamicData()
{
    // The caller owns the result. A record comes back even when no instance had data, so the proxy
    // is also told that there is nothing left to draw.
    auto Data = std::make_unique<FParticleDynamicData>();
    for (FParticleEmitterInstance* Instance : EmitterInstances)
        if (Instance)
            if (FDynamicEmitterDataBase* EmitterData = Instance->GetDynamicData(false))
                Data->DynamicEmitterDataArray.emplace_back(EmitterData);
    Data->BoundingBox = Bounds;
    // Screen-placed effects of the canvas scene lie outside its view's
    // frustum in their own coordinates: they are drawn flat (2D) too.
    Data->bDrawn2D = bForceVFX2D || ((VFXFlags & PSCFLAG_ScreenPlacement) && (VFXFlags & PSCFLAG_InCanvasScene));
    return Data.release();
}

void FlushPendingParticleUpdates(EParticlePendingList List)
{
    TArray<UParticleSystemComponent*> Pending;
    // Taking the whole list first leaves it empty, so a component queued during the loop waits for
    // the next flush instead of changing the array being walked.
    Pending.swap(PendingList(List));
    for (UParticleSystemComponent* Component : Pending)
    {
        auto It = ComponentProxies().find(Component);
        if (It == ComponentProxies().end())
            continue; // not in a scene: nothing draws the data
        FParticleSystemSceneProxy* Proxy = It->second;
        // The record is built here, on the calling thread, so the render command never reads an
        // emitter instance that the game may be changing.
        std::shared_ptr<FParticleDynamicData> Data(Component->CreateDynamicData());
        ENQUEUE_UNIQUE_RENDER_COMMAND(ParticleUpdateDataCommand,
                                      [Proxy, Data]() mutable
                                      {
                                          // The proxy takes the record; the command holds none afterwards.
                                          Proxy->UpdateData(new FParticleDynamicData(std::move(*Data)));
                                      });
    }
    // Gives retired templates a regular poll, so they are released even when nothing else is being
    // retired.
    UpdateParticleTemplateFence();
}

int32 GetNumPendingParticleUpdates(EParticlePendingList List)
{
    return int32(PendingList(List).size());
}
