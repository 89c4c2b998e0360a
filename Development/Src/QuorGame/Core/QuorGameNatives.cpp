// The natives of the game info, the effect timeline component, the battle
// host and the window classes: each takes its parameter block, calls one
// operation and stores the answer.
#include "Development/Src/QuorGame/Core/QuorGameNatives.h"

#include "Development/Src/QuorGame/Core/QuorGameInfo.h"
#include "Development/Src/QuorGame/Core/QuorGameNativeBlocks.h"
#include "Development/Src/QuorGame/Field/Player/QuorNativeThunk.h"
#include "Development/Src/QuorGame/Field/QuorBattle.h"
#include "Development/Src/VFX/Particle/VFXParticleSystem.h"
#include "Development/Src/VFX/Vorl/VFXEffectSpawn.h"
#include "Development/Src/VFX/Vorl/VFXVorlComponent.h"
#include "Platform/Engine/Emitter.h"
#include "Platform/Engine/ParticleSystemComponent.h"

#include <climits>

namespace
{
// A parameter block of the script or its defaults.
template <class TParams> TParams& Block(void* Params, TParams& Defaults)
{
    return Params ? *static_cast<TParams*>(Params) : Defaults;
}

template <int32 (AQuorGameInfo::*Get)(const FString&) const> void WorkGet(UObject* Self, void* Params)
{
    Thunk<AQuorGameInfo, FQuorNativeWorkGetParams>(Self, Params,
                                                   [](AQuorGameInfo& O, FQuorNativeWorkGetParams& P)
                                                   {
                                                       P.ReturnValue = (O.*Get)(P.Name);
                                                       P.Name.Empty();
                                                   });
}

template <void (AQuorGameInfo::*Set)(const FString&, int32)> void WorkSet(UObject* Self, void* Params)
{
    Thunk<AQuorGameInfo, FQuorNativeWorkSetParams>(Self, Params,
                                                   [](AQuorGameInfo& O, FQuorNativeWorkSetParams& P)
                                                   {
                                                       (O.*Set)(P.Name, P.Value);
                                                       P.Name.Empty();
                                                   });
}
} // namespace

// ---- AQuorGameInfo ----

void AQuorGameInfo_execVFXSpawnEmitter(UObject* Self, void* Params)
{
    if (!Cast<AQuorGameInfo>(Self))
        return;
    FQuorNativeSpawnEmitterParams Defaults;
    FQuorNativeSpawnEmitterParams& P = Block(Params, Defaults);
    P.ReturnValue = SpawnEmitterActor(Cast<UVFXParticleSystem>(P.Template), P.Location, FRotator());
}

void AQuorGameInfo_execVFXPlayEfx(UObject* Self, void* Params)
{
    if (!Cast<AQuorGameInfo>(Self))
        return;
    FQuorNativePlayEfxParams Defaults;
    FQuorNativePlayEfxParams& P = Block(Params, Defaults);
    P.ReturnValue = SpawnEffectAt(Cast<UVFXParticleSystem>(P.Effect), P.Location, P.Rotation);
}

void AQuorGameInfo_execVFXBeginGame(UObject* Self, void*)
{
    PlainThunk<AQuorGameInfo>(Self, [](AQuorGameInfo& O) { O.VFXBeginGame(); });
}

void AQuorGameInfo_execVFXEndGame(UObject* Self, void*)
{
    PlainThunk<AQuorGameInfo>(Self, [](AQuorGameInfo& O) { O.VFXEndGame(); });
}

void AQuorGameInfo_execPellBeginGame(UObject* Self, void*)
{
    PlainThunk<AQuorGameInfo>(Self, [](AQuorGameInfo& O) { O.PellBeginGame(); });
}

void AQuorGameInfo_execPellEndGame(UObject* Self, void*)
{
    PlainThunk<AQuorGameInfo>(Self, [](AQuorGameInfo& O) { O.PellEndGame(); });
}

void AQuorGameInfo_execWCMap_GetVisibleWork(UObject* Self, void* Params)
{
    WorkGet<&AQuorGameInfo::WCMap_GetVisibleWork>(Self, Params);
}

void AQuorGameInfo_execWCMap_SetVisibleWork(UObject* Self, void* Params)
{
    WorkSet<&AQuorGameInfo::WCMap_SetVisibleWork>(Self, Params);
}

void AQuorGameInfo_execWCMap_GetMapSelectWork(UObject* Self, void* Params)
{
    WorkGet<&AQuorGameInfo::WCMap_GetMapSelectWork>(Self, Params);
}

void AQuorGameInfo_execWCMap_SetMapSelectWork(UObject* Self, void* Params)
{
    WorkSet<&AQuorGameInfo::WCMap_SetMapSelectWork>(Self, Params);
}

void AQuorGameInfo_execWCMap_GetAccessWork(UObject* Self, void* Params)
{
    WorkGet<&AQuorGameInfo::WCMap_GetAccessWork>(Self, Params);
}

void AQuorGameInfo_execWCMap_SetAccessWork(UObject* Self, void* Params)
{
    WorkSet<&AQuorGameInfo::WCMap_SetAccessWork>(Self, Params);
}

// ---- UVFXVorlComponent ----

void UVFXVorlComponent_execsetLoopEnd(UObject* Self, void*)
{
    PlainThunk<UVFXVorlComponent>(Self, [](UVFXVorlComponent& O) { O.ReleaseLoops(); });
}

void UVFXVorlComponent_execsetLoopEndTimer(UObject* Self, void* Params)
{
    Thunk<UVFXVorlComponent, FQuorNativeFloatParams>(Self, Params,
                                                     [](UVFXVorlComponent& O, FQuorNativeFloatParams& P)
                                                     { O.SetLoopReleaseDelay(P.Value); });
}

void UVFXVorlComponent_execsetDelay(UObject* Self, void* Params)
{
    Thunk<UVFXVorlComponent, FQuorNativeFloatParams>(
        Self, Params, [](UVFXVorlComponent& O, FQuorNativeFloatParams& P) { O.SetStartDelay(P.Value); });
}

void UVFXVorlComponent_execisLooping(UObject* Self, void* Params)
{
    Thunk<UVFXVorlComponent, FQuorNativeBoolResultParams>(
        Self, Params,
        [](UVFXVorlComponent& O, FQuorNativeBoolResultParams& P)
        { P.ReturnValue = O.IsInLoopSection() ? 1 : 0; });
}

void UVFXVorlComponent_execGetLoopingCnt(UObject* Self, void* Params)
{
    Thunk<UVFXVorlComponent, FQuorNativeIntResultParams>(
        Self, Params,
        [](UVFXVorlComponent& O, FQuorNativeIntResultParams& P) { P.ReturnValue = O.GetMinLoopCount(); });
}

// ---- AQuorBattle ----

// The battle advances from the game's frame step, not from this tick.
void AQuorBattle_execTickBattle(UObject* Self, void* Params)
{
    Thunk<AQuorBattle, FQuorNativeDeltaTimeParams>(Self, Params,
                                                   [](AQuorBattle&, FQuorNativeDeltaTimeParams&) {});
}

// ---- Windows ----
//
// Least bodies until the window classes (the general window, the battle menu
// and its command window) and the map manager's clean-up are built: each
// takes its parameters and answers the default.

void UPellGeneralWindow_execFadeIn(UObject*, void*) {}
void UPellGeneralWindow_execFadeOutTop(UObject*, void*) {}
void UPellGeneralWindow_execFadeOutBottom(UObject*, void*) {}
void UPellGeneralWindow_execFadeOutLeft(UObject*, void*) {}
void UPellGeneralWindow_execFadeOutRight(UObject*, void*) {}

void UQuorBattleCommandWindow_execTick(UObject*, void*) {}
void UQuorBattleCommandWindow_execOpen(UObject*, void*) {}
void UQuorBattleCommandWindow_execClose(UObject*, void*) {}
void UQuorBattleCommandWindow_execFadeOut(UObject*, void*) {}
// These two are empty operations of the command window itself.
void UQuorBattleCommandWindow_execRemoveAllItem(UObject*, void*) {}
void UQuorBattleCommandWindow_execRemoveSelectItem(UObject*, void*) {}
void UQuorBattleCommandWindow_execSetMaxItemNum(UObject*, void*) {}
void UQuorBattleCommandWindow_execSetMaxLetterNum(UObject*, void*) {}

void UQuorBattleMenu_execTick(UObject*, void*) {}
void UQuorBattleMenu_execIsTickable(UObject*, void* Params)
{
    FQuorNativeBoolResultParams Defaults;
    Block(Params, Defaults).ReturnValue = 0;
}
void UQuorBattleMenu_execOpen(UObject*, void* Params)
{
    FQuorNativeBoolResultParams Defaults;
    Block(Params, Defaults).ReturnValue = 0;
}
void UQuorBattleMenu_execClose(UObject*, void*) {}
void UQuorBattleMenu_execFadeIn(UObject*, void*) {}
void UQuorBattleMenu_execFadeOut(UObject*, void*) {}
void UQuorBattleMenu_execGetQuorBattleCommandWindow(UObject*, void* Params)
{
    FQuorNativeObjectResultParams Defaults;
    Block(Params, Defaults).ReturnValue = nullptr;
}

void UPellMapManager_execCleanup(UObject*, void*) {}
