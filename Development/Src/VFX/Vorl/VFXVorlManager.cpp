/*
 * Starts, tracks and ends effect timeline plays, and runs the battle around them. Most of the work
 * is static and goes through a few keyed actors of the current world; the registered manager
 * object adds the time scales, the battle camera and the finish request. A play is built from an
 * asset, given a serial by the global effect actor and put on that actor's running list, where
 * later calls find it by serial. Each frame GameStep steps the battle host and then ticks the
 * global actor. UpdateBattleView moves the camera and turns a pending finish request into
 * EndBattle, which ends plays before it destroys the actors that hold them.
 */
#include "Development/Src/VFX/Vorl/VFXVorlManager.h"

#include "Development/Src/QuorGame/Field/QuorBattle.h"
#include "Development/Src/QuorGame/PlanData/PlanSheetAccess.h"
#include "Development/Src/QuorGame/Script/JxDebugLink.h"
#include "Development/Src/VFX/Particle/VFXUtility.h"
#include "Development/Src/VFX/Vorl/VFXBattleActor.h"
#include "Development/Src/VFX/Vorl/VFXBattleCamera.h"
#include "Development/Src/VFX/Vorl/VFXBattleServices.h"
#include "Development/Src/VFX/Vorl/VFXBattleTest.h"
#include "Development/Src/VFX/Vorl/VFXEffectSpawn.h"
#include "Development/Src/VFX/Vorl/VFXGlobalActor.h"
#include "Development/Src/VFX/Vorl/VFXResident.h"
#include "Development/Src/VFX/Vorl/VFXTrackDirector.h"
#include "Development/Src/VFX/Vorl/VFXVorl.h"
#include "Development/Src/VFX/Vorl/VFXVorlComponent.h"
#include "Development/Src/VFX/Vorl/VFXViewHiding.h"
#include "Development/Src/VFX/Vorl/VFXVorlDebug.h"
#include "Development/Src/VFX/Vorl/VFXVorlSupport.h"
#include "Platform/Core/ByteOrder.h"
#include "Platform/Core/Object/ObjectModel.h"
#include "Platform/Core/Random.h"
#include "Platform/Engine/Actor.h"
#include "Platform/Engine/PrimitiveComponent.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/ParticleSystemComponent.h"
#include "Platform/Engine/World.h"

#include <algorithm>
#include <utility>

UVFXVorlComponent* GCurrentHitRoot = nullptr;
int32 GVorlStageEnd = 0;

namespace
{
FVFXVorlManager* GVorlManager = nullptr;

// The effect-name sheet: word 0 the name's string id, byte 5 the hide radius.
constexpr const TCHAR* EffectNameSheet = TEXT("define_effect_name");
// Six bytes just cover both fields: the id takes bytes 0 to 3 and the radius is byte 5, the last
// one read.
constexpr int32 EffectNameRowBytes = 6;
// The encounter and closure sheets: words 0 and 1 the names' string ids.
constexpr const TCHAR* PlanSheets[] = {TEXT("define_battle_encounter"), TEXT("define_battle_closure")};

// The first spawn of a global effect actor in the process adds the draw hook.
bool GDrawHookAdded = false;

UWorld* _World()
{
    return GWorld;
}

// The first running-list slot holding Serial, or null.
UVFXVorlComponent** _FindRunningSlot(int32 Serial)
{
    // This makes the global actor when it is missing, so even a lookup can spawn it. The slot
    // returned points into the running list and holds only until that list grows or shrinks.
    AVFXGlobalActor* Global = FVFXVorlManager::GetVFXGlobalActor();
    if (!Global)
        return nullptr;
    // Slots can be null: EndVorlBySerial empties a slot without removing it.
    for (UVFXVorlComponent*& Slot : Global->RunningVorls)
        if (Slot && Slot->Serial == Serial)
            return &Slot;
    return nullptr;
}

// Ends every play of List and nulls its slots.
void _EndAll(TArray<UVFXVorlComponent*>& List)
{
    for (UVFXVorlComponent*& Slot : List)
        if (UVFXVorlComponent* Play = Slot)
        {
            // The slot is emptied before the play ends, so nothing reached from EndVorl can find
            // the play here again. The list keeps its length.
            Slot = nullptr;
            FVFXVorlManager::EndVorl(Play);
        }
}

// The post-physics tick of the current world's global effect actor.
void _DrawHookTick(float Delta)
{
    // The hook is added once for the process and outlives any one world, so the actor is looked up
    // on each tick. Finding instead of making it keeps a draw from spawning actors.
    if (UWorld* World = _World())
        if (auto* Global = Cast<AVFXGlobalActor>(World->FindKeyedActor(VORLKEY_Global)))
            Global->DrawHookTick(Delta);
}
} // namespace

void DrawVFXOverlayQueue(UGameViewportClient* /*Client*/, FViewport* /*Viewport*/, FCanvas* Canvas)
{
    UWorld* World = _World();
    if (auto* Global = World ? Cast<AVFXGlobalActor>(World->FindKeyedActor(VORLKEY_Global)) : nullptr)
        Global->DrawDebugQueue(Canvas);
}

FVFXVorlManager::FVFXVorlManager() : BattleCamera(std::make_unique<FVorlBattleCamera>())
{
    // The first manager built becomes the one behind the static calls; a further instance leaves
    // it in place, and its destructor does not clear it either.
    if (!GVorlManager)
    {
        GVorlManager = this;
    }
}

FVFXVorlManager::~FVFXVorlManager()
{
    CloseDebugLink();
    if (GVorlManager == this)
    {
        GVorlManager = nullptr;
    }
}

FVFXVorlManager* FVFXVorlManager::Get()
{
    return GVorlManager;
}

FVorlManagerLinks& FVFXVorlManager::Links()
{
    // Built on first use, so slots can be filled before any manager exists.
    static FVorlManagerLinks TheLinks;
    return TheLinks;
}

FVorlBattleCamera* FVFXVorlManager::GetBattleCamera()
{
    return GVorlManager ? GVorlManager->BattleCamera.get() : nullptr;
}

FVorlBattleHostView* FVFXVorlManager::GetBattleHostView()
{
    FVorlBattleCamera* Camera = GetBattleCamera();
    // The camera's host pointer is handed out only while the host actor is in the world. Once
    // DestroyQuorBattle has run, callers get null even if the camera still keeps the pointer.
    return Camera && Camera->BattleHost && GetQuorBattle() ? Camera->BattleHost : nullptr;
}

float FVFXVorlManager::GetTimeScale()
{
    return GVorlManager ? GVorlManager->TimeScale : 1.0f;
}

float FVFXVorlManager::GetExtraTimeScale()
{
    return GVorlManager ? GVorlManager->ExtraTimeScale : 1.0f;
}

void FVFXVorlManager::SetTimeScale(float NewScale)
{
    // The test is written so that a negative scale and a NaN both store 0: -0.5 gives 0, 0.25
    // stays 0.25.
    if (GVorlManager)
        GVorlManager->TimeScale = NewScale > 0.0f ? NewScale : 0.0f;
}

void FVFXVorlManager::SetExtraTimeScale(float NewScale)
{
    if (GVorlManager)
        GVorlManager->ExtraTimeScale = NewScale > 0.0f ? NewScale : 0.0f;
}

float FVFXVorlManager::GetUnscaledDelta()
{
    return GVorlManager ? GVorlManager->UnscaledDelta : 0.0f;
}

void FVFXVorlManager::SetUnscaledDelta(float Delta)
{
    if (GVorlManager)
        GVorlManager->UnscaledDelta = Delta;
}

// ---------------------------------------------------------------------------
// Keyed world actors

AVFXGlobalActor* FVFXVorlManager::GetVFXGlobalActor()
{
    UWorld* World = _World();
    if (!World)
        return nullptr;
    // An existing actor is returned as it is. The set-up below runs just for one made by this
    // call, so repeated calls do not wipe live state.
    if (auto* Found = Cast<AVFXGlobalActor>(World->FindKeyedActor(VORLKEY_Global)))
        return Found;
    auto* Global =
        Cast<AVFXGlobalActor>(World->GetOrSpawnKeyedActor(VORLKEY_Global, AVFXGlobalActor::StaticClass()));
    if (Global)
    {
        Global->SetFlags(RF_Transient);
        Global->CameraActor = nullptr;
        Global->PlayTime = 0.0f;
        Global->BattleTestAsset = nullptr;
        Global->BattleTestComponent = nullptr;
        Global->DisplayActors.clear();
        Global->HiddenObstacles.clear();
        // The flag takes the link's answer: if no hook could be added it stays false, and the next
        // global actor made tries again. One hook is enough for later actors, since its tick looks
        // the actor up.
        if (!GDrawHookAdded && Links().AddDrawHook)
            GDrawHookAdded = Links().AddDrawHook(&_DrawHookTick);
    }
    return Global;
}

AVFXBattleActor* FVFXVorlManager::GetBattleActor()
{
    UWorld* World = _World();
    return World ? Cast<AVFXBattleActor>(World->FindKeyedActor(VORLKEY_Battle)) : nullptr;
}

AQuorBattle* FVFXVorlManager::GetQuorBattle()
{
    UWorld* World = _World();
    return World ? Cast<AQuorBattle>(World->FindKeyedActor(VORLKEY_Host)) : nullptr;
}

AVFXVorlCollisionActor* FVFXVorlManager::GetCollisionActor()
{
    UWorld* World = _World();
    return World ? Cast<AVFXVorlCollisionActor>(
                       World->GetOrSpawnKeyedActor(VORLKEY_Collision, AVFXVorlCollisionActor::StaticClass()))
                 : nullptr;
}

// Also works on an actor that already exists, which then loses its state, its current plays and
// its requests. Plays still running are not ended here; the pointers are just dropped.
AVFXBattleActor* FVFXVorlManager::ResetBattleActor()
{
    UWorld* World = _World();
    auto* Battle = World ? Cast<AVFXBattleActor>(
                               World->GetOrSpawnKeyedActor(VORLKEY_Battle, AVFXBattleActor::StaticClass()))
                         : nullptr;
    if (!Battle)
        return nullptr;
    Battle->BattleState = FVorlBattleActorState();
    Battle->SetFlags(RF_Transient);
    Battle->BattleState.Flags &= ~VBATTLE_ResetClearMask;
    Battle->Current = Battle->Companion = Battle->Reserved = nullptr;
    Battle->PlayRequests.clear();
    // The camera keeps a pointer into the actor's own state, so DestroyBattleActor has to take it
    // back before the actor goes.
    if (FVorlBattleCamera* Camera = GetBattleCamera())
        Camera->BattleActor = &Battle->BattleState;
    return Battle;
}

AVFXBattleActor* FVFXVorlManager::PrepareBattleActor()
{
    AVFXBattleActor* Battle = ResetBattleActor();
    if (Battle)
        Battle->BattleState.Flags &= ~VBATTLE_CameraResetMode;
    return Battle;
}

void FVFXVorlManager::DestroyBattleActor()
{
    AVFXBattleActor* Battle = GetBattleActor();
    if (!Battle)
        return;
    // The pointer is cleared only if it is this actor's state; otherwise the camera would be left
    // pointing into a destroyed actor.
    if (FVorlBattleCamera* Camera = GetBattleCamera(); Camera && Camera->BattleActor == &Battle->BattleState)
        Camera->BattleActor = nullptr;
    Battle->ClearLists();
    // The world needs no null test here, as GetBattleActor has just found the actor in it.
    _World()->DestroyKeyedActor(VORLKEY_Battle);
}

AQuorBattle* FVFXVorlManager::SpawnQuorBattle()
{
    UWorld* World = _World();
    auto* Host =
        World ? Cast<AQuorBattle>(World->GetOrSpawnKeyedActor(VORLKEY_Host, AQuorBattle::StaticClass()))
              : nullptr;
    if (Host)
    {
        // Rooting keeps the host from being garbage collected during the battle; DestroyQuorBattle
        // unroots it before destroying it.
        Host->AddToRoot();
        Host->SetFlags(RF_Transient);
    }
    return Host;
}

void FVFXVorlManager::DestroyQuorBattle()
{
    AQuorBattle* Host = GetQuorBattle();
    if (!Host)
        return;
    Host->bBattleRunning = false;
    Host->RemoveFromRoot();
    _World()->DestroyKeyedActor(VORLKEY_Host);
}

void FVFXVorlManager::EnsureWorldActors()
{
    GetVFXGlobalActor();
    GetCollisionActor();
}

void FVFXVorlManager::DestroyWorldActors()
{
    // Done before the world test, so the camera actor is dropped even when there is no world. The
    // battle host under VORLKEY_Host is not touched by this method.
    if (FVorlBattleCamera* Camera = GetBattleCamera())
        Camera->DestroyCameraActor();
    UWorld* World = _World();
    if (!World)
        return;
    DestroyBattleActor();
    World->DestroyKeyedActor(VORLKEY_Global);
    World->DestroyKeyedActor(VORLKEY_Collision);
}

void FVFXVorlManager::ResetWorldActors()
{
    // The view has to go back to the player first, because the next call destroys the camera
    // actor.
    if (FVorlBattleCamera* Camera = GetBattleCamera())
        Camera->RestorePlayerView(0.5f);
    DestroyWorldActors();
    EnsureWorldActors();
}

// ---------------------------------------------------------------------------
// Plays

int32 FVFXVorlManager::PlayVorlBySheetId(FVorlPlayParam& Request, int32 Row)
{
    const uint8* Bytes = VorlSheet_RowBytes(EffectNameSheet, Row, EffectNameRowBytes);
    if (!Bytes)
        return 0;
    const FString Name = VorlPlan_Text(int32(appLoadLittle32(Bytes)));
    if (GVorlManager)
    {
        uint8& Order = GVorlManager->PlayOrder;
        // Orders run from 16 to 255. A fresh manager holds 0, so the first sheet play gets 16 and
        // 17 is stored; the play that gets 255 stores 0, and the one after it gets 16 again.
        if (Order < VORL_FirstPlayOrder)
            Order = VORL_FirstPlayOrder;
        Request.PlayOrder = Order;
        Order = uint8(Order + 1); // 255 wraps to 0, raised to 16 by the next play
    }
    // The whole byte is stored, but StartVorl and EndVorl read it as signed: 1 to 127 hide units,
    // while 0 and 128 to 255 hide none.
    Request.HideRadius = Bytes[5];
    return StartVorl(Request, Name);
}

int32 FVFXVorlManager::StartVorl(FVorlPlayParam& Request, const FString& Name)
{
    UVFXVorlComponent* Play = SpawnVorlByName(Name, Request);
    if (!Play)
        return 0;
    FVorlPlayParam& Own = Play->GetPlayParam();
    // A play started while a hit is being applied joins the hitting play's root; any other play is
    // its own root.
    Own.HitRoot = GCurrentHitRoot ? GCurrentHitRoot : Play;
    // The radius is in hundreds of world units: a byte of 3 hides units within 300 of the caster.
    // The group is filed under the play order, which EndVorl uses to show it again.
    if (int8(Own.HideRadius) > 0)
    {
        FVorlBattleHostView* Host = GetBattleHostView();
        if (Host && Own.Caster)
            Host->HideUnitsAroundPoint(Own.PlayOrder, Own.Caster, float(Own.HideRadius) * 100.0f, Own.Caster,
                                       Own.Target);
        else
            Own.HideRadius = 255;
    }
    AddRunningVorl(Play);
    return Play->Serial;
}

int32 FVFXVorlManager::PlayVorlByNameAndPlan(int32 Row, EVorlPlanSheet Sheet, bool bSecondName)
{
    // The enum value indexes PlanSheets, so both must keep the same order. The offset is in bytes:
    // 0 is the first name's word, 4 the second's.
    const FString Name = VorlSheet_RowText(PlanSheets[size_t(Sheet)], Row, bSecondName ? 4 : 0);
    if (Name.IsEmpty() || Name.Compare(VORL_NoName, ESearchCase::CaseSensitive) == 0)
        return 0;
    FVorlPlayParam Request;
    return StartVorl(Request, Name);
}

UVFXVorlComponent* FVFXVorlManager::SpawnVorlByName(const FString& Name, const FVorlPlayParam& Request)
{
    return SpawnVorlComponent(LoadVorlChecked(Name, false), Request);
}

UVFXVorlComponent* FVFXVorlManager::SpawnVorlComponent(UVFXVorl* Asset, const FVorlPlayParam& Request,
                                                       UVFXVorlComponent* Parent, bool bSecondSlot,
                                                       const FVector& Location, const FRotator& Rotation)
{
    // Both tests come before anything is made, so a failed start uses up no serial.
    AVFXGlobalActor* Global = GetVFXGlobalActor();
    if (!Asset || !Global)
        return nullptr;
    if (IsInGame())
        Asset->PreviewLink = 0;
    auto* Play = ConstructObject<UVFXVorlComponent>();
    if (!Play)
        return nullptr;
    const FMatrix Transform = FRotationTranslationMatrix(Rotation, Location);
    // A child is held by its parent and attached straight to the scene with no owning actor; a
    // play without a parent is owned by the global actor.
    if (Parent)
    {
        Parent->AddChild(Play, bSecondSlot);
        UWorld* World = _World();
        Play->Attach(nullptr, World ? World->Scene : nullptr, Transform);
    }
    else
    {
        Global->AttachComponent(Play);
    }
    Play->SetVorl(Asset, Request);
    // For a play on the global actor this is the step that places it, since AttachComponent is
    // given no transform.
    Play->SetTransform(Transform);
    Play->SetFlags(RF_Transient);
    // Child plays and top-level plays draw from the same counter, but a child is not on the
    // running list, so FindRunningVorl does not find it unless it is added.
    Play->Serial = Global->TakeNextSerial();
    return Play;
}

void FVFXVorlManager::AddRunningVorl(UVFXVorlComponent* Component)
{
    // There is no test for duplicates, and EndVorl erases a single slot, so a play must be added
    // once.
    if (AVFXGlobalActor* Global = GetVFXGlobalActor(); Global && Component)
        Global->RunningVorls.push_back(Component);
}

const TArray<UVFXVorlComponent*>& FVFXVorlManager::GetRunningVorls()
{
    // A shared empty list lets the method return a reference without a world. Otherwise the caller
    // sees the live list, which changes as plays start and end.
    static const TArray<UVFXVorlComponent*> None;
    AVFXGlobalActor* Global = GetVFXGlobalActor();
    return Global ? Global->RunningVorls : None;
}

UVFXVorlComponent* FVFXVorlManager::FindRunningVorl(int32 Serial)
{
    UVFXVorlComponent** Slot = _FindRunningSlot(Serial);
    return Slot ? *Slot : nullptr;
}

void FVFXVorlManager::EndVorlBySerial(int32 Serial)
{
    if (UVFXVorlComponent** Slot = _FindRunningSlot(Serial))
    {
        // With the slot nulled first, EndVorl no longer finds the play in the list and erases
        // nothing. The list keeps its length, so a loop that is walking it by index or iterator is
        // not upset.
        UVFXVorlComponent* Play = *Slot;
        *Slot = nullptr; // the tick removes the slot
        EndVorl(Play);
    }
}

void FVFXVorlManager::ReleaseLoopsBySerial(int32 Serial)
{
    if (UVFXVorlComponent* Play = FindRunningVorl(Serial))
        Play->ReleaseLoops();
}

int32 FVFXVorlManager::EndVorl(UVFXVorlComponent* Component)
{
    if (!Component)
        return 0;
    // The units the play hid come back once, however it ends: a play ends
    // itself when finished, before the global effect actor's sweep sees it.
    FVorlPlayParam& Request = Component->GetPlayParam();
    // Must run before StopAll, while the request still names the group to show. A radius of 0 or a
    // negative signed value means there is nothing to show.
    if (int8(Request.HideRadius) > 0)
    {
        if (FVorlBattleHostView* Host = GetBattleHostView())
        {
            Host->ShowFadeGroup(Request.PlayOrder, GetVorlViewTuning().VorlCompassShowUnitAlpha);
            // The camera needs no null test: GetBattleHostView answers non-null only when there is
            // one.
            GetBattleCamera()->State.ResetCameraCut();
        }
        // Marks the group as dealt with, even when no host was there to show it, so ending the
        // same play twice shows its units once.
        Request.HideRadius = 255;
    }
    if (AVFXGlobalActor* Global = GetVFXGlobalActor())
    {
        TArray<UVFXVorlComponent*>& Running = Global->RunningVorls;
        // This shortens the running list, so a caller looping over that list has to walk a copy,
        // as EndBattle does, or null the slot first.
        if (const auto It = std::find(Running.begin(), Running.end(), Component); It != Running.end())
            Running.erase(It);
    }
    Component->StopAll();
    return 0;
}

bool FVFXVorlManager::IsEncounterVorlLooping() const
{
    const UVFXVorlComponent* Play = FindRunningVorl(EncounterSerial);
    // A play that has ended or never started counts as looping, so code that waits on the loop is
    // not held up by a missing timeline.
    return !Play || Play->IsInLoopSection();
}

void FVFXVorlManager::PlayEncounterVorl(int32 SpecialBattle, int32 bFlag)
{
    bSoftResetEnabled = false;
    EncounterSerial = VorlBattle_PlayEncountVorl(SpecialBattle, bFlag);
}

void FVFXVorlManager::ReleaseEffectDeferred(UObject* Effect)
{
    // The release happens within this call; nothing is queued.
    StopAndReleaseEffect(Effect);
}

bool FVFXVorlManager::IsForcedLowDetail()
{
    return GVorlManager && GVorlManager->bForcedLowDetail;
}

void FVFXVorlManager::SetForcedLowDetail(bool bForced)
{
    if (GVorlManager)
        GVorlManager->bForcedLowDetail = bForced;
}

void FVFXVorlManager::StopAndReleaseEffect(UObject* Effect)
{
    // The order of the tests picks the way out: actors are destroyed, components are detached and
    // marked, other objects are just marked, and null does nothing.
    if (AActor* Actor = Cast<AActor>(Effect))
        Actor->Destroy();
    else if (auto* Component = Cast<UActorComponent>(Effect))
    {
        // It leaves its actor and the scene before it goes.
        if (AActor* Owner = Component->GetOwner())
            Owner->DetachComponent(Component);
        // Covers a component attached to the scene without an owner, as child plays are.
        Component->DetachIfAttached();
        Component->MarkPendingKill();
    }
    else if (Effect)
        Effect->MarkPendingKill();
}

// ---------------------------------------------------------------------------
// Battles

void VFXBattle_SeedGenerators(int32 Seed)
{
    // All the generators get the same word; a negative seed wraps, so -1 seeds 4294967295. The
    // utility's stream is left out when there is no utility.
    appSRand(uint32(Seed));
    SeedRandomFraction(uint32(Seed));
    if (FVFXUtility* Utility = GetVFXUtility())
        Utility->SeedByWord(uint32(Seed));
}

void FVFXVorlManager::StartBattle()
{
    bBattleRunning = true;
    bBattleEnded = false;
    // The host actor has to exist before InitBattle below, because GetBattleHostView answers null
    // without it.
    AQuorBattle* Host = SpawnQuorBattle();
    if (Host)
        Host->bBattleRunning = true;
    if (Links().OnBattleStart)
        Links().OnBattleStart();
    FinishResult = 0;
    BattleStartWord = 0;
    bSoftResetEnabled = false;
    BattleCamera->World = _World();
    BattleCamera->State.TransitionWords[0] = BattleCamera->State.TransitionWords[1] = 0;
    // Each battle's first camera takes the view without blend.
    BattleCamera->ResetForBattleStart();
    // Comes last, so the battle logic starts with the start link already called, the old result
    // cleared and the camera reset.
    if (Host && BattleCamera->BattleHost)
        BattleCamera->BattleHost->InitBattle();
}

void FVFXVorlManager::EndBattle()
{
    // The battle effect actor's plays and kept effects.
    if (AVFXBattleActor* Battle = GetBattleActor())
    {
        _EndAll(Battle->CurrentVorls);
        _EndAll(Battle->StageVorls);
        // Each slot is emptied as its effect is taken, so no pointer to a released effect stays in
        // the list.
        for (UParticleSystemComponent*& Slot : Battle->KeptParticles)
            if (UParticleSystemComponent* Effect = std::exchange(Slot, nullptr))
            {
                if (Effect->IsAttached())
                    Effect->Detach();
                StopAndReleaseEffect(Effect);
            }
        // Taking the front until the list is empty, rather than looping over it, also ends plays
        // that are queued while another one is ending. EndVorl ignores a null entry.
        while (!Battle->PendingVorls.empty())
        {
            UVFXVorlComponent* Play = Battle->PendingVorls.front();
            Battle->PendingVorls.erase(Battle->PendingVorls.begin());
            EndVorl(Play);
        }
    }
    FVorlBattleHostView* HostView = GetBattleHostView();
    // Every running play of the global effect actor.
    if (AVFXGlobalActor* Global = GetVFXGlobalActor())
    {
        Global->HiddenObstacles.clear();
        // -1 stands for no current play.
        if (Global->CurrentSerial != -1)
        {
            EndVorlBySerial(Global->CurrentSerial);
            Global->CurrentSerial = -1;
        }
        // EndVorl erases from the running list, so the loop walks a copy and the live list is
        // emptied beforehand.
        TArray<UVFXVorlComponent*> Running = Global->RunningVorls;
        Global->RunningVorls.clear();
        for (UVFXVorlComponent* Play : Running)
            if (Play)
                EndVorl(Play);
    }
    // The host's own ending comes before its actor is destroyed below. Outside the game both steps
    // are skipped and the host actor stays.
    if (IsInGame() && HostView)
        HostView->EndBattle();
    DestroyBattleActor();
    if (IsInGame())
        DestroyQuorBattle();
    // The result stays the request's second value (non-zero: defeat); a
    // finish to the field is no defeat.
    FinishRequest = 0;
    bBattleRunning = false;
    if (IsInGame() && Links().OnBattleEnd)
        Links().OnBattleEnd();
    // Resident entries go after the plays have been ended, and the collection below then runs with
    // both already let go.
    ReleaseAllResidentEntries();
    if (AVFXGlobalActor* Global = GetVFXGlobalActor())
        Global->ReleaseQueuedSounds();
    UWorld* World = _World();
    if (World)
        World->ForceGarbageCollection();
    if (IsInGame() && Links().CloseBattleSystemMessage)
    {
        Links().CloseBattleSystemMessage();
        // A second collection, since the window was closed after the first one.
        if (World)
            World->ForceGarbageCollection();
    }
}

void FVFXVorlManager::EndBattleIfInGame()
{
    if (!IsInGame())
        return;
    // Guests must leave while the battle still exists, so this comes before EndBattle.
    if (Links().ForceGuestOut)
        Links().ForceGuestOut();
    EndBattle();
}

int32 GVorlEditorHold = 0;

void FVFXVorlManager::GameStep(float Delta)
{
    if (GIsEditor && GVorlEditorHold)
        return;
    UWorld* World = _World();
    // The stop check runs once per frame and, when it answers true, skips both the battle and the
    // effects for that frame.
    if (!World || World->CheckStopConditions())
        return;
    // The battle steps first, so the effects tick sees this frame's battle state, not the last
    // one's.
    if (FVorlBattleHostView* Host = GetBattleHostView())
        Host->StepBattle(Delta);
    if (AVFXGlobalActor* Global = GetVFXGlobalActor())
        Global->TickVorl(Delta);
}

void FVFXVorlManager::UpdateBattleView(float Delta)
{
    // This switch stops more than the camera: a pending finish request also waits until it is off
    // again.
    if (GetVorlDebugState().BattleViewOff)
        return;
    if (!bViewStarted)
        bViewStarted = 1;
    BattleCamera->World = _World();
    const int32 Snap = BattleCamera->UpdateBattleView(Delta, bCameraOff);
    // Obstacles and units in the line of view are hidden only while a battle effect actor exists,
    // and after the camera has moved, so they are judged against the new view.
    if (GetBattleActor())
    {
        UpdateObstacleHiding(GetVFXGlobalActor());
        UpdateViewLineHiding(Delta, Snap != 0);
    }
    StepVorlBattleTest(Delta);
    // EndBattle sets the request back to 0, so this runs once per request. The ended flag is set
    // here and not in EndBattle, so a battle closed through EndBattleIfInGame does not set it.
    if (FinishRequest != 0)
    {
        EndBattle();
        bBattleEnded = true;
    }
    if (UWorld* World = _World())
        for (AActor* Actor : TArray<AActor*>(World->GetActors()))
            ApplyActorVisibility(Actor);
}

void FVFXVorlManager::ClearDebugLink()
{
    DebugLink.reset();
}

bool FVFXVorlManager::OpenDebugLink()
{
    if (!DebugLink)
        DebugLink = std::make_unique<JxDebugLink>();
    // The link is made active before its tools are started. An existing link is reused, so opening
    // twice is harmless to it.
    JxDebugLink_SetActive(DebugLink.get());
    JxDebugLink_EnsureTool(*DebugLink, 0);
    // The first tool's answer is ignored; success means that tool 1, the one SendDebugData writes
    // to, is running.
    return JxDebugLink_EnsureTool(*DebugLink, 1) != 0;
}

void FVFXVorlManager::SendDebugData(const void* Data, int32 Size)
{
    if (DebugLink)
        JxDebugLink_SendData(*DebugLink, Data, Size, 1);
}

void FVFXVorlManager::CloseDebugLink()
{
    // The active pointer is cleared only if it is this manager's link, and before the link is
    // freed, so it never points to a freed one.
    if (DebugLink && JxDebugLink_GetActive() == DebugLink.get())
        JxDebugLink_SetActive(nullptr);
    DebugLink.reset();
}

// ---- Collision particles ----

namespace
{
// The director instance collision hits belong to (null when the play has
// none); false when neither a battle effect actor in game mode nor a battle
// test play exists.
bool _FindCollisionDirector(UObject*& Director)
{
    // True for a plain game run and for play inside the editor, false for pure editing.
    if (!GIsEditor || GIsGame)
        if (AVFXBattleActor* Battle = FVFXVorlManager::GetBattleActor())
        {
            // A battle actor without a current play still answers true with a null director; the
            // battle test play is then not tried.
            Director = Battle->Current ? Battle->Current->GetDirectorInstance() : nullptr;
            return true;
        }
    // The global actor is looked for, not made.
    AVFXGlobalActor* Global =
        GWorld ? Cast<AVFXGlobalActor>(GWorld->FindKeyedActor(VORLKEY_Global)) : nullptr;
    UVFXVorlComponent* Test = Global ? Global->BattleTestComponent : nullptr;
    if (!Test || !Test->GetDirectorInstance())
        return false;
    Director = Test->GetDirectorInstance();
    return true;
}
} // namespace

FVFXVorlManager::FCollisionLinks& FVFXVorlManager::CollisionLinks()
{
    // Filled from the director track on the first call. Callers get a reference, so a slot
    // replaced later stays replaced.
    static FCollisionLinks Links = VFXTrackDirector_CollisionLinks();
    return Links;
}

void FVFXVorlManager::GetCollisionOwner(UObject*& Owner)
{
    // The answer is ignored on purpose of the contract: on false Owner keeps its value, while a
    // battle without a current play sets it to null.
    _FindCollisionDirector(Owner);
}

void FVFXVorlManager::NotifyCollisionHit(AQuorPawnBase* Unit)
{
    // Starts as null because the search leaves it untouched when it finds nothing. A hit is passed
    // on only with a unit, a director and a filled slot.
    UObject* Director = nullptr;
    if (Unit && _FindCollisionDirector(Director) && Director && CollisionLinks().OnUnitTouched)
        CollisionLinks().OnUnitTouched(Director, Unit);
}
