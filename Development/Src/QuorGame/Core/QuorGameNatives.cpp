// The natives of the game info, the effect timeline component, the battle
// host and the window classes: each takes its parameter block, calls one
// operation and stores the answer.
#include "Development/Src/QuorGame/Core/QuorGameNatives.h"

#include "Development/Src/QuorGame/Core/QuorGameInfo.h"
#include "Development/Src/QuorGame/Core/QuorGameNativeBlocks.h"
#include "Development/Src/QuorGame/Field/Player/QuorNativeThunk.h"
#include "Development/Src/QuorGame/Field/QuorBattle.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellMapManager.h"
#include "Development/Src/QuorGame/Window/PellWindow.h"
#include "Development/Src/QuorGame/Window/QuorBattleCommandWindow.h"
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
    // With no block from the script, the reference is to the caller's own Defaults. A result
    // written through it is then dropped when the thunk returns, so the callers below need no null
    // test before they store their answer.
    return Params ? *static_cast<TParams*>(Params) : Defaults;
}

// The getter is a template argument rather than a captured value, so the lambda captures nothing
// and each map work native gets a body of its own with its getter fixed in.
template <int32 (AQuorGameInfo::*Get)(const FString&) const> void WorkGet(UObject* Self, void* Params)
{
    Thunk<AQuorGameInfo, FQuorNativeWorkGetParams>(Self, Params,
                                                   [](AQuorGameInfo& O, FQuorNativeWorkGetParams& P)
                                                   {
                                                       // The answer is an int32 copied into the block, so
                                                       // it does not depend on the name released on the
                                                       // next line. The script sees -1 when no entry has
                                                       // the name.
                                                       P.ReturnValue = (O.*Get)(P.Name);
                                                       // The getter takes the name by reference, so the
                                                       // release has to come after the call. Emptied
                                                       // earlier, every lookup would be made with an empty
                                                       // string.
                                                       P.Name.Empty();
                                                   });
}

// Same pattern as WorkGet, but nothing is written back. A name that matches no entry leaves the
// map data unchanged, and the script is not told.
template <void (AQuorGameInfo::*Set)(const FString&, int32)> void WorkSet(UObject* Self, void* Params)
{
    Thunk<AQuorGameInfo, FQuorNativeWorkSetParams>(Self, Params,
                                                   [](AQuorGameInfo& O, FQuorNativeWorkSetParams& P)
                                                   {
                                                       (O.*Set)(P.Name, P.Value);
                                                       // The name is emptied whether or not the setter
                                                       // found an entry, so the string in the block cannot
                                                       // be read again after the call.
                                                       P.Name.Empty();
                                                   });
}
} // namespace

// ---- AQuorGameInfo ----

void AQuorGameInfo_execVFXSpawnEmitter(UObject* Self, void* Params)
{
    // The cast only checks the type of the caller, because the spawn below is a free function that
    // needs no game info. A wrong or null Self returns early and leaves the block's ReturnValue as
    // it was.
    if (!Cast<AQuorGameInfo>(Self))
        return;
    // Defaults must live in this scope, since P may refer to it until the end of the function.
    FQuorNativeSpawnEmitterParams Defaults;
    FQuorNativeSpawnEmitterParams& P = Block(Params, Defaults);
    // The emitter gets a default rotation whatever the script passed in Rotation, and the block's
    // int and name are not read either. A Template that is not a UVFXParticleSystem reaches the
    // spawn as null.
    P.ReturnValue = SpawnEmitterActor(Cast<UVFXParticleSystem>(P.Template), P.Location, FRotator());
}

void AQuorGameInfo_execVFXPlayEfx(UObject* Self, void* Params)
{
    if (!Cast<AQuorGameInfo>(Self))
        return;
    FQuorNativePlayEfxParams Defaults;
    FQuorNativePlayEfxParams& P = Block(Params, Defaults);
    // Unlike VFXSpawnEmitter, this one passes the script's rotation on. The spawned object goes
    // back through ReturnValue.
    P.ReturnValue = SpawnEffectAt(Cast<UVFXParticleSystem>(P.Effect), P.Location, P.Rotation);
}

void AQuorGameInfo_execVFXBeginGame(UObject* Self, void*)
{
    // PlainThunk serves the natives that have neither arguments nor a result, which is why the
    // parameter block is left unnamed in these signatures.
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
    // This getter compares whole names without case, so the script has to pass the full stored
    // name, including the leading part that the matching setter skips.
    WorkGet<&AQuorGameInfo::WCMap_GetVisibleWork>(Self, Params);
}

void AQuorGameInfo_execWCMap_SetVisibleWork(UObject* Self, void* Params)
{
    // The name given here is compared with the stored name from its 15th character on. A stored
    // name of 20 characters is therefore matched by its last 6, and the full name that works for
    // the getter is not the one to pass.
    WorkSet<&AQuorGameInfo::WCMap_SetVisibleWork>(Self, Params);
}

void AQuorGameInfo_execWCMap_GetMapSelectWork(UObject* Self, void* Params)
{
    WorkGet<&AQuorGameInfo::WCMap_GetMapSelectWork>(Self, Params);
}

void AQuorGameInfo_execWCMap_SetMapSelectWork(UObject* Self, void* Params)
{
    // Follows the visible setter's rule: the script passes the stored name without its first 14
    // characters.
    WorkSet<&AQuorGameInfo::WCMap_SetMapSelectWork>(Self, Params);
}

void AQuorGameInfo_execWCMap_GetAccessWork(UObject* Self, void* Params)
{
    WorkGet<&AQuorGameInfo::WCMap_GetAccessWork>(Self, Params);
}

void AQuorGameInfo_execWCMap_SetAccessWork(UObject* Self, void* Params)
{
    // Compares whole names, so unlike the other two pairs the access getter and setter accept the
    // same string.
    WorkSet<&AQuorGameInfo::WCMap_SetAccessWork>(Self, Params);
}

// ---- UVFXVorlComponent ----

void UVFXVorlComponent_execsetLoopEnd(UObject* Self, void*)
{
    PlainThunk<UVFXVorlComponent>(Self, [](UVFXVorlComponent& O) { O.ReleaseLoops(); });
}

void UVFXVorlComponent_execsetLoopEndTimer(UObject* Self, void* Params)
{
    // The value goes to the component unchecked. Any limit on a zero or negative delay has to be
    // kept by SetLoopReleaseDelay, and the same holds for SetStartDelay in the next thunk.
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
    // The answer is stored as exactly 1 or 0, the two values a script bool result is given here.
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
    // The empty body still gives the script's call a handler to reach. Advancing the battle here
    // too would step it twice in a frame.
    Thunk<AQuorBattle, FQuorNativeDeltaTimeParams>(Self, Params,
                                                   [](AQuorBattle&, FQuorNativeDeltaTimeParams&) {});
}

// ---- Windows ----

// The general window's slides: in (back to its base position) and out to
// each side, each the way it is named.
void UPellGeneralWindow_execFadeIn(UObject* Self, void*)
{
    // The fade natives move the window and take no duration from the script. Coming in is
    // SlideBack, a return to the base position, so it is the same call whichever side the window
    // left by.
    PlainThunk<UPellGeneralWindow>(Self, [](UPellGeneralWindow& O) { O.SlideBack(); });
}

void UPellGeneralWindow_execFadeOutTop(UObject* Self, void*)
{
    PlainThunk<UPellGeneralWindow>(Self, [](UPellGeneralWindow& O) { O.SlideOutUp(); });
}

void UPellGeneralWindow_execFadeOutBottom(UObject* Self, void*)
{
    PlainThunk<UPellGeneralWindow>(Self, [](UPellGeneralWindow& O) { O.SlideOutDown(); });
}

void UPellGeneralWindow_execFadeOutLeft(UObject* Self, void*)
{
    PlainThunk<UPellGeneralWindow>(Self, [](UPellGeneralWindow& O) { O.SlideOutLeft(); });
}

void UPellGeneralWindow_execFadeOutRight(UObject* Self, void*)
{
    PlainThunk<UPellGeneralWindow>(Self, [](UPellGeneralWindow& O) { O.SlideOutRight(); });
}

// The battle command window and the battle menu: the item counts are the
// rows, the letter counts the columns, the fades the slides; the two item
// removals are the window's empty operations.

void UQuorBattleCommandWindow_execTick(UObject* Self, void* Params)
{
    Thunk<UQuorBattleCommandWindow, FQuorNativeDeltaTimeParams>(
        Self, Params,
        [](UQuorBattleCommandWindow& O, FQuorNativeDeltaTimeParams& P) { O.Tick(P.DeltaTime); });
}
void UQuorBattleCommandWindow_execOpen(UObject* Self, void*)
{
    // The script's Open builds the panels and reports nothing back. The battle menu's Open further
    // down differs in that it returns a result.
    PlainThunk<UQuorBattleCommandWindow>(Self, [](UQuorBattleCommandWindow& O) { O.CreatePanels(); });
}
void UQuorBattleCommandWindow_execClose(UObject* Self, void*)
{
    PlainThunk<UQuorBattleCommandWindow>(Self, [](UQuorBattleCommandWindow& O) { O.Close(); });
}
void UQuorBattleCommandWindow_execFadeOut(UObject* Self, void*)
{
    PlainThunk<UQuorBattleCommandWindow>(Self, [](UQuorBattleCommandWindow& O) { O.SlideOut(); });
}
void UQuorBattleCommandWindow_execRemoveAllItem(UObject* Self, void*)
{
    PlainThunk<UQuorBattleCommandWindow>(Self, [](UQuorBattleCommandWindow& O) { O.RemoveAllItems(); });
}
void UQuorBattleCommandWindow_execRemoveSelectItem(UObject* Self, void* Params)
{
    // The value is still read from the block and handed over, so the call keeps its script
    // signature although the operation behind it is empty.
    Thunk<UQuorBattleCommandWindow, FQuorNativeIntParams>(
        Self, Params,
        [](UQuorBattleCommandWindow& O, FQuorNativeIntParams& P) { O.RemoveSelectedItem(P.Value); });
}
void UQuorBattleCommandWindow_execSetMaxItemNum(UObject* Self, void* Params)
{
    // Rows are set here and columns in the letter native below. Neither thunk limits the number,
    // so zero and negative values reach the window as they are.
    Thunk<UQuorBattleCommandWindow, FQuorNativeIntParams>(
        Self, Params, [](UQuorBattleCommandWindow& O, FQuorNativeIntParams& P) { O.SetRows(P.Value); });
}
void UQuorBattleCommandWindow_execSetMaxLetterNum(UObject* Self, void* Params)
{
    Thunk<UQuorBattleCommandWindow, FQuorNativeIntParams>(
        Self, Params, [](UQuorBattleCommandWindow& O, FQuorNativeIntParams& P) { O.SetColumns(P.Value); });
}

void UQuorBattleMenu_execTick(UObject* Self, void* Params)
{
    Thunk<UQuorBattleMenu, FQuorNativeDeltaTimeParams>(
        Self, Params, [](UQuorBattleMenu& O, FQuorNativeDeltaTimeParams& P) { O.Tick(P.DeltaTime); });
}
void UQuorBattleMenu_execIsTickable(UObject* Self, void* Params)
{
    Thunk<UQuorBattleMenu, FQuorNativeBoolResultParams>(Self, Params,
                                                        [](UQuorBattleMenu& O, FQuorNativeBoolResultParams& P)
                                                        { P.ReturnValue = O.IsTickable(); });
}
void UQuorBattleMenu_execOpen(UObject* Self, void* Params)
{
    // Open answers with a number and the script expects a bool. The comparison turns any nonzero
    // answer into true, so 2 is reported the same way as 1.
    Thunk<UQuorBattleMenu, FQuorNativeBoolResultParams>(Self, Params,
                                                        [](UQuorBattleMenu& O, FQuorNativeBoolResultParams& P)
                                                        { P.ReturnValue = O.Open() != 0; });
}
void UQuorBattleMenu_execClose(UObject* Self, void*)
{
    PlainThunk<UQuorBattleMenu>(Self, [](UQuorBattleMenu& O) { O.Close(); });
}
void UQuorBattleMenu_execFadeIn(UObject* Self, void*)
{
    // The menu comes in with SlideIn, whereas the general window's native of the same name calls
    // SlideBack.
    PlainThunk<UQuorBattleMenu>(Self, [](UQuorBattleMenu& O) { O.SlideIn(); });
}
void UQuorBattleMenu_execFadeOut(UObject* Self, void*)
{
    PlainThunk<UQuorBattleMenu>(Self, [](UQuorBattleMenu& O) { O.SlideOut(); });
}
void UQuorBattleMenu_execGetQuorBattleCommandWindow(UObject* Self, void* Params)
{
    Thunk<UQuorBattleMenu, FQuorNativeObjectResultParams>(
        Self, Params,
        [](UQuorBattleMenu& O, FQuorNativeObjectResultParams& P) { P.ReturnValue = O.GetCommandWindow(); });
}

void UPellMapManager_execCleanup(UObject* Self, void*)
{
    PlainThunk<UPellMapManager>(Self, [](UPellMapManager& O) { O.Cleanup(); });
}
