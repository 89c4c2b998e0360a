/*
 * Lets script drive a particle component through 22 small thunks, which cast the object, read a
 * parameter block and then set a field or call the component or the effect hook. One macro
 * declares the thunks and another builds their table, and that table feeds the lookup by text, the
 * engine's native table and the binding on the class. Results travel back in the block that Params
 * points to. For an object of another class a thunk does nothing and leaves the block as it was.
 */
#include "EngineHooks/Integration/ParticleComponentNatives.h"

#include "EngineHooks/Integration/EngineGameClasses.h"

#include "Development/Src/VFX/Particle/VFXAbstractClass.h"
#include "Platform/Core/Object/Class.h"
#include "Platform/Engine/ParticleSystemComponent.h"

#include <cstring>
#include <vector>

namespace
{
// Nothing checks this cast: the struct a thunk names must match the layout its script function
// passes, or the thunk reads the wrong bytes.
template <class TParms> TParms& ParmsOf(void* Params)
{
    return *static_cast<TParms*>(Params);
}

UParticleSystemComponent* ComponentOf(UObject* Self)
{
    return Cast<UParticleSystemComponent>(Self);
}

// Each thunk reads its arguments and calls the component or the hook.
#define VDK_PSC_NATIVE(Function) void exec##Function(UObject* Self, [[maybe_unused]] void* Params)

VDK_PSC_NATIVE(SetNotPositionScale)
{
    // A script bool arrives as a 32-bit word, and any value other than 0 counts as true.
    if (auto* C = ComponentOf(Self))
        C->bNotPositionScale = ParmsOf<FPSCBoolParms>(Params).bValue != 0;
}
VDK_PSC_NATIVE(SetVFXLODLevel)
{
    if (auto* C = ComponentOf(Self))
        C->VFXLODLevel = ParmsOf<FPSCIntParms>(Params).Value;
}
VDK_PSC_NATIVE(SetMenuRot)
{
    if (auto* C = ComponentOf(Self))
        C->MenuRotation = ParmsOf<FPSCRotatorParms>(Params).Rotation;
}
VDK_PSC_NATIVE(ForceVFX2D)
{
    if (auto* C = ComponentOf(Self))
        C->bForceVFX2D = ParmsOf<FPSCBoolParms>(Params).bValue != 0;
}
VDK_PSC_NATIVE(SetDisp2)
{
    if (auto* C = ComponentOf(Self))
    {
        const FPSCTwoBoolParms& P = ParmsOf<FPSCTwoBoolParms>(Params);
        C->SetDisp2(P.bFirst != 0, P.bSecond != 0);
    }
}
VDK_PSC_NATIVE(GetGroupID)
{
    if (auto* C = ComponentOf(Self))
        ParmsOf<FPSCIntResult>(Params).ReturnValue = C->GroupID;
}
VDK_PSC_NATIVE(SetGroupID)
{
    // Joining goes through the effect hook instead of plainly writing GroupID, the field that
    // GetGroupID reads.
    if (auto* C = ComponentOf(Self))
        JoinComponentGroup(GetVFXHookOrDefaults(), C, ParmsOf<FPSCIntParms>(Params).Value);
}
VDK_PSC_NATIVE(SetEffectRateF)
{
    if (auto* C = ComponentOf(Self))
        C->EffectRate = ParmsOf<FPSCFloatParms>(Params).Value;
}
// The rate in percent (100: as authored).
VDK_PSC_NATIVE(SetEffectRate)
{
    // Writes the same field as SetEffectRateF, in other units: 150 here equals 1.5 there. The
    // later call of the two wins.
    if (auto* C = ComponentOf(Self))
        C->EffectRate = float(ParmsOf<FPSCIntParms>(Params).Value) * 0.01f;
}
VDK_PSC_NATIVE(isLoopEffect)
{
    // Asks about a different mark of the emitter instances than isLooping does, so the two answers
    // can differ.
    if (auto* C = ComponentOf(Self))
        ParmsOf<FPSCBoolResult>(Params).ReturnValue =
            GetVFXHookOrDefaults().AnyEmitterInstanceBit2(C) ? 1 : 0;
}
VDK_PSC_NATIVE(isLooping)
{
    if (auto* C = ComponentOf(Self))
        ParmsOf<FPSCBoolResult>(Params).ReturnValue =
            GetVFXHookOrDefaults().AnyEmitterInstanceFlagged(C) ? 1 : 0;
}
// Seconds before the effect starts; 0 or less disarms the delay.
VDK_PSC_NATIVE(setDelay)
{
    if (auto* C = ComponentOf(Self))
    {
        C->DelayTime = ParmsOf<FPSCFloatParms>(Params).Value;
        C->bDelayTimeArmed = C->DelayTime > 0.0f;
    }
}
// Seconds until the loop ends.
VDK_PSC_NATIVE(setLoopEndTimer)
{
    if (auto* C = ComponentOf(Self))
    {
        // Arms the timer for every value, 0 included, whereas setDelay arms only above 0.
        C->LoopEndTimer = ParmsOf<FPSCFloatParms>(Params).Value;
        C->bLoopEndTimerArmed = true;
    }
}
VDK_PSC_NATIVE(setLoopEnd)
{
    // Changes no field here; ending the loop is left to the hook's OnComponentDetached step.
    if (auto* C = ComponentOf(Self))
        GetVFXHookOrDefaults().OnComponentDetached(C);
}
VDK_PSC_NATIVE(setMasterColor)
{
    if (auto* C = ComponentOf(Self))
    {
        const FLinearColor& Colour = ParmsOf<FPSCColorParms>(Params).Colour;
        C->SetVFXColor(Colour.R, Colour.G, Colour.B, Colour.A);
    }
}
VDK_PSC_NATIVE(IsPlay)
{
    if (auto* C = ComponentOf(Self))
        ParmsOf<FPSCBoolResult>(Params).ReturnValue = C->bIsActive ? 1 : 0;
}
VDK_PSC_NATIVE(IsDisp)
{
    if (auto* C = ComponentOf(Self))
        ParmsOf<FPSCBoolResult>(Params).ReturnValue = C->IsDisp() ? 1 : 0;
}
VDK_PSC_NATIVE(Destroy)
{
    // Deletes nothing itself: the call goes to the hook's OnComponentReattached step, whatever the
    // script name suggests.
    if (auto* C = ComponentOf(Self))
        GetVFXHookOrDefaults().OnComponentReattached(C);
}
VDK_PSC_NATIVE(SetDisp)
{
    if (auto* C = ComponentOf(Self))
        C->bDisp = ParmsOf<FPSCBoolParms>(Params).bValue != 0;
}
// The next tick resets the effect and plays it again.
VDK_PSC_NATIVE(Replay)
{
    if (auto* C = ComponentOf(Self))
        C->PlayState = 2;
}
// Held: no more spawning, the effect timers stand.
VDK_PSC_NATIVE(Stop)
{
    if (auto* C = ComponentOf(Self))
    {
        // The state is set before the call, so code that runs during the deactivation already sees
        // the component as held. Play keeps the same order with state 0.
        C->PlayState = 1;
        C->DeactivateSystem();
    }
}
VDK_PSC_NATIVE(Play)
{
    if (auto* C = ComponentOf(Self))
    {
        C->PlayState = 0;
        C->ActivateSystem();
    }
}
#undef VDK_PSC_NATIVE

// Builds a row from the bare function name, so text, script name and thunk cannot disagree. Stop
// gives "intUParticleSystemComponentexecStop", "Stop" and &execStop. The spelling is kept as
// written, so setDelay stays in lower case at the front.
#define VDK_PSC_ROW(Function)                                                                                \
    {                                                                                                        \
        "intUParticleSystemComponentexec" #Function, TEXT(#Function), &exec##Function                        \
    }
constexpr FParticleComponentNative Natives[] = {
    VDK_PSC_ROW(SetNotPositionScale),
    VDK_PSC_ROW(SetVFXLODLevel),
    VDK_PSC_ROW(SetMenuRot),
    VDK_PSC_ROW(ForceVFX2D),
    VDK_PSC_ROW(SetDisp2),
    VDK_PSC_ROW(GetGroupID),
    VDK_PSC_ROW(SetGroupID),
    VDK_PSC_ROW(SetEffectRateF),
    VDK_PSC_ROW(SetEffectRate),
    VDK_PSC_ROW(isLoopEffect),
    VDK_PSC_ROW(isLooping),
    VDK_PSC_ROW(setDelay),
    VDK_PSC_ROW(setLoopEndTimer),
    VDK_PSC_ROW(setLoopEnd),
    VDK_PSC_ROW(setMasterColor),
    VDK_PSC_ROW(IsPlay),
    VDK_PSC_ROW(IsDisp),
    VDK_PSC_ROW(Destroy),
    VDK_PSC_ROW(SetDisp),
    VDK_PSC_ROW(Replay),
    VDK_PSC_ROW(Stop),
    VDK_PSC_ROW(Play),
};
#undef VDK_PSC_ROW
static_assert(std::size(Natives) == 22);
} // namespace

std::span<const FParticleComponentNative> GetParticleComponentNatives()
{
    return Natives;
}

FNativeThunk EngineNativeLookup_UParticleSystemComponent(const ANSICHAR* Text)
{
    if (!Text)
        return nullptr;
    // Compares whole strings, which keeps names such as SetDisp and SetDisp2 apart.
    for (const FParticleComponentNative& Native : Natives)
        if (std::strcmp(Native.Text, Text) == 0)
            return Native.Thunk;
    return nullptr;
}

void RegisterParticleComponentNatives()
{
    // The engine's table takes only the full text and the thunk; the short function name is used
    // for the class binding below. Both go through Natives in the same order.
    std::vector<FNativeTableRow> Rows;
    for (const FParticleComponentNative& Native : Natives)
        Rows.push_back({Native.Text, Native.Thunk});
    SetParticleSystemComponentNatives(Rows);
    UClass* Class = UParticleSystemComponent::StaticClass();
    for (const FParticleComponentNative& Native : Natives)
        Class->AddNativeFunction(FName(Native.Function), Native.Thunk);
}
