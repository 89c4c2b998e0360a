/*
 * Connects script calls to the C++ methods of the pawn base, the footstep set, the field pawn and
 * the field actor. Each native receives the object and an untyped parameter block, and Thunk hands
 * both to a small lambda as typed references. The lambda passes the block's fields as arguments
 * and stores any result back in the same block, which is where the script side finds it.
 * PlainThunk serves the natives that use no block. The block type named in a Thunk call decides
 * how the memory is read, so it must fit the script declaration field by field.
 */
#include "Development/Src/QuorGame/Field/Pawn/QuorPawnNatives.h"

#include "Development/Src/QuorGame/Core/QuorGameNatives.h"
#include "Development/Src/QuorGame/Field/AI/QuorFieldAIDroneNatives.h"
#include "Development/Src/QuorGame/Field/Pawn/QuorFieldPawns.h"
#include "Development/Src/QuorGame/Field/Pawn/QuorPawnFootstep.h"
#include "Development/Src/QuorGame/Field/Player/QuorNativeThunk.h"

// ---- AQuorPawnBase ----

void AQuorPawnBase_execPostInitAnimTreeFunction(UObject* Self, void* Params)
{
    // The component comes from the script's block and is passed on as it is, null included.
    Thunk<AQuorPawnBase, FQuorPawnNativeMeshParams>(Self, Params,
                                                    [](AQuorPawnBase& O, FQuorPawnNativeMeshParams& P)
                                                    { O.PostInitAnimTreeFunction(P.SkelComp); });
}

void AQuorPawnBase_execSetIkEnable(UObject* Self, void* Params)
{
    // Script booleans are integers, so the value is compared with 0: any nonzero value enables.
    Thunk<AQuorPawnBase, FQuorNativeBoolParams>(
        Self, Params, [](AQuorPawnBase& O, FQuorNativeBoolParams& P) { O.SetIkEnable(P.bValue != 0); });
}

void AQuorPawnBase_execUseFootPlacementThisTick(UObject* Self, void* Params)
{
    // The method's result goes into the block as returned, without the step to 1 or 0 that the
    // AQuorField queries take.
    Thunk<AQuorPawnBase, FQuorNativeBoolResultParams>(Self, Params,
                                                      [](AQuorPawnBase& O, FQuorNativeBoolResultParams& P)
                                                      { P.ReturnValue = O.UseFootPlacementThisTick(); });
}

void AQuorPawnBase_execForceUpdateFootPlacement(UObject* Self, void*)
{
    // No arguments and no result, so the parameter pointer stays unnamed and unread.
    PlainThunk<AQuorPawnBase>(Self, [](AQuorPawnBase& O) { O.ForceUpdateFootPlacement(); });
}

void AQuorPawnBase_execNativeTick(UObject* Self, void*)
{
    // Lets script run the native part of the tick; nothing is passed in or handed back.
    PlainThunk<AQuorPawnBase>(Self, [](AQuorPawnBase& O) { O.NativeTick(); });
}

void AQuorPawnBase_execGetSpecialMaterialName(UObject* Self, void* Params)
{
    // The block holds nothing but the result, so its name field is the first and only thing
    // written.
    Thunk<AQuorPawnBase, FQuorPawnNativeNameResultParams>(
        Self, Params,
        [](AQuorPawnBase& O, FQuorPawnNativeNameResultParams& P)
        { P.ReturnValue = O.GetSpecialMaterialName(); });
}

void AQuorPawnBase_execGetMaterialBelowFeet(UObject* Self, void* Params)
{
    // Bone is read and ReturnValue written in one block; the two names have the same type, so
    // swapping the fields would compile and still break the call.
    Thunk<AQuorPawnBase, FQuorPawnNativeBoneParams>(Self, Params,
                                                    [](AQuorPawnBase& O, FQuorPawnNativeBoneParams& P)
                                                    { P.ReturnValue = O.GetMaterialBelowFeet(P.Bone); });
}

void AQuorPawnBase_execGetCurrentActionID(UObject* Self, void* Params)
{
    Thunk<AQuorPawnBase, FQuorNativeIntResultParams>(Self, Params,
                                                     [](AQuorPawnBase& O, FQuorNativeIntResultParams& P)
                                                     { P.ReturnValue = O.GetCurrentActionID(); });
}

void AQuorPawnBase_execPlayVorl(UObject* Self, void* Params)
{
    // The three fields are passed in block order. Value and Data are both int32, so the compiler
    // would not notice if they were exchanged.
    Thunk<AQuorPawnBase, FQuorPawnNativePlayVorlParams>(Self, Params,
                                                        [](AQuorPawnBase& O, FQuorPawnNativePlayVorlParams& P)
                                                        { O.PlayVorl(P.Vorl, P.Value, P.Data); });
}

void AQuorPawnBase_execCanPlayFootStep(UObject* Self, void* Params)
{
    Thunk<AQuorPawnBase, FQuorNativeBoolResultParams>(Self, Params,
                                                      [](AQuorPawnBase& O, FQuorNativeBoolResultParams& P)
                                                      { P.ReturnValue = O.CanPlayFootStep(); });
}

void AQuorPawnBase_execGetFootStepRange(UObject* Self, void* Params)
{
    // Uses the block with the float result; FQuorPawnNativeFloatParams is its counterpart for a
    // float going in.
    Thunk<AQuorPawnBase, FQuorPawnNativeFloatResultParams>(
        Self, Params,
        [](AQuorPawnBase& O, FQuorPawnNativeFloatResultParams& P) { P.ReturnValue = O.GetFootStepRange(); });
}

// ---- UQuorPawnFootstep ----

void UQuorPawnFootstep_execGetFootstepInfoIndex(UObject* Self, void* Params)
{
    // The result is -1 when the set has no entry for this kind and material, so script must test
    // it before using it as an index.
    Thunk<UQuorPawnFootstep, FQuorFootstepNativeIndexParams>(
        Self, Params,
        [](UQuorPawnFootstep& O, FQuorFootstepNativeIndexParams& P)
        { P.ReturnValue = O.GetFootstepInfoIndex(P.FootKind, P.Material); });
}

void UQuorPawnFootstep_execGetFootstepInfo(UObject* Self, void* Params)
{
    // Sound and Effect are bound by reference, so the method writes its outputs straight into the
    // block. A missing entry sets both to null there, whatever the script had in them.
    Thunk<UQuorPawnFootstep, FQuorFootstepNativeInfoParams>(
        Self, Params,
        [](UQuorPawnFootstep& O, FQuorFootstepNativeInfoParams& P)
        { O.GetFootstepInfo(P.FootKind, P.Material, P.Sound, P.Effect); });
}

void UQuorPawnFootstep_execInitialize(UObject* Self, void* Params)
{
    // Calling this on a set that is already filled rebuilds it, so indices that script got from
    // GetFootstepInfoIndex before are no longer valid.
    Thunk<UQuorPawnFootstep, FQuorFootstepNativeInitParams>(
        Self, Params,
        [](UQuorPawnFootstep& O, FQuorFootstepNativeInitParams& P)
        { O.Initialize(P.SoundName, P.EffectName, P.Materials); });
}

// ---- AQuorPawnFieldBase ----

void AQuorPawnFieldBase_execChkFlag(UObject* Self, void* Params)
{
    // Script integers are signed and the flag words unsigned, hence the casts both ways. The
    // result is a mask, not 0 or 1: asking for 6 when only bit 1 is set gives 2. With bit 31 in
    // the mask the script sees a negative number, so it should be compared with 0 by inequality.
    Thunk<AQuorPawnFieldBase, FQuorFieldPawnNativeCheckParams>(
        Self, Params,
        [](AQuorPawnFieldBase& O, FQuorFieldPawnNativeCheckParams& P)
        { P.ReturnValue = int32(O.ChkFlag(uint32(P.Bits))); });
}

void AQuorPawnFieldBase_execSetFlag(UObject* Self, void* Params)
{
    // The switch defaults to 1 in the block, so a call that leaves it out sets the bits; 0 is
    // passed to the method as false.
    Thunk<AQuorPawnFieldBase, FQuorFieldPawnNativeSetParams>(
        Self, Params,
        [](AQuorPawnFieldBase& O, FQuorFieldPawnNativeSetParams& P)
        { O.SetFlag(uint32(P.Bits), P.bOn != 0); });
}

void AQuorPawnFieldBase_execResFlag(UObject* Self, void* Params)
{
    // Shares the block of SetFlag, but bOn is not read here, so its value has no influence.
    Thunk<AQuorPawnFieldBase, FQuorFieldPawnNativeSetParams>(
        Self, Params,
        [](AQuorPawnFieldBase& O, FQuorFieldPawnNativeSetParams& P) { O.ResFlag(uint32(P.Bits)); });
}

void AQuorPawnFieldBase_execChkFlag2(UObject* Self, void* Params)
{
    // Same block and casts as ChkFlag, but on the second flag word; the bits of the two words are
    // not interchangeable.
    Thunk<AQuorPawnFieldBase, FQuorFieldPawnNativeCheckParams>(
        Self, Params,
        [](AQuorPawnFieldBase& O, FQuorFieldPawnNativeCheckParams& P)
        { P.ReturnValue = int32(O.ChkFlag2(uint32(P.Bits))); });
}

void AQuorPawnFieldBase_execSetFlag2(UObject* Self, void* Params)
{
    // Same block as SetFlag, so the switch again defaults to on when it is left out.
    Thunk<AQuorPawnFieldBase, FQuorFieldPawnNativeSetParams>(
        Self, Params,
        [](AQuorPawnFieldBase& O, FQuorFieldPawnNativeSetParams& P)
        { O.SetFlag2(uint32(P.Bits), P.bOn != 0); });
}

// The argument is both the end of the native's name and the method called, so the two cannot drift
// apart. It fits methods that take a single bool.
#define VDK_FIELD_PAWN_SWITCH(Function)                                                                      \
    void AQuorPawnFieldBase_exec##Function(UObject* Self, void* Params)                                      \
    {                                                                                                        \
        Thunk<AQuorPawnFieldBase, FQuorNativeBoolParams>(Self, Params,                                       \
                                                         [](AQuorPawnFieldBase& O, FQuorNativeBoolParams& P) \
                                                         { O.Function(P.bValue != 0); });                    \
    }
VDK_FIELD_PAWN_SWITCH(SetVisible)
VDK_FIELD_PAWN_SWITCH(SetBlockActors)
VDK_FIELD_PAWN_SWITCH(SetFreezeTick)
VDK_FIELD_PAWN_SWITCH(SetIK)
VDK_FIELD_PAWN_SWITCH(SetMotion)
#undef VDK_FIELD_PAWN_SWITCH

void AQuorPawnFieldBase_execSetCullDistance(UObject* Self, void* Params)
{
    // The distance is passed on unchanged; no range is enforced at this point.
    Thunk<AQuorPawnFieldBase, FQuorPawnNativeFloatParams>(
        Self, Params,
        [](AQuorPawnFieldBase& O, FQuorPawnNativeFloatParams& P) { O.SetCullDistance(P.Value); });
}

// ---- AQuorField ----

#define VDK_FIELD_ACTOR_ROW_NATIVE(Function)                                                                 \
    void AQuorField_exec##Function(UObject* Self, void* Params)                                              \
    {                                                                                                        \
        Thunk<AQuorField, FQuorNativeIntParams>(                                                             \
            Self, Params, [](AQuorField& O, FQuorNativeIntParams& P) { O.Function(P.Value); });              \
    }
// These take one integer and write nothing back to the block, so whatever the method finds has to
// be read from the actor afterwards.
VDK_FIELD_ACTOR_ROW_NATIVE(GetBattleMapInfo)
VDK_FIELD_ACTOR_ROW_NATIVE(GetRewardMascot)
VDK_FIELD_ACTOR_ROW_NATIVE(GetRewardList)
VDK_FIELD_ACTOR_ROW_NATIVE(GetRewardHist)
VDK_FIELD_ACTOR_ROW_NATIVE(GetRewardInfo)
#undef VDK_FIELD_ACTOR_ROW_NATIVE

#define VDK_FIELD_ACTOR_REWARD_NATIVE(Function)                                                              \
    void AQuorField_exec##Function(UObject* Self, void* Params)                                              \
    {                                                                                                        \
        Thunk<AQuorField, FQuorNativeIntParams>(                                                             \
            Self, Params, [](AQuorField&, FQuorNativeIntParams& P) { AQuorField::Function(P.Value); });      \
    }
VDK_FIELD_ACTOR_REWARD_NATIVE(CallBattleFuncMapGather)
VDK_FIELD_ACTOR_REWARD_NATIVE(CallBattleFuncMapZaiho)
VDK_FIELD_ACTOR_REWARD_NATIVE(CallBattleFuncMapTreasure)
#undef VDK_FIELD_ACTOR_REWARD_NATIVE

void AQuorField_execGetSettingFieldCharModelClipLevel(UObject* Self, void* Params)
{
    Thunk<AQuorField, FQuorNativeIntResultParams>(Self, Params,
                                                  [](AQuorField&, FQuorNativeIntResultParams& P) {
                                                      // Called through the class, as it needs no actor
                                                      // state; the object parameter only gives the thunk
                                                      // its type and stays unnamed.
                                                      P.ReturnValue =
                                                          AQuorField::GetSettingFieldCharModelClipLevel();
                                                  });
}

void AQuorField_execOpenRewardMenu(UObject* Self, void* Params)
{
    // The integer is handed over unchecked, so its valid range is up to the method.
    Thunk<AQuorField, FQuorNativeIntParams>(
        Self, Params, [](AQuorField& O, FQuorNativeIntParams& P) { O.OpenRewardMenu(P.Value); });
}

void AQuorField_execIsOpenMenu(UObject* Self, void* Params)
{
    // The answer is stored as exactly 1 or 0, since the block holds an integer rather than a C++
    // bool.
    Thunk<AQuorField, FQuorNativeBoolResultParams>(Self, Params,
                                                   [](AQuorField& O, FQuorNativeBoolResultParams& P)
                                                   { P.ReturnValue = O.IsOpenMenu() ? 1 : 0; });
}

void AQuorField_execIsOpenSystem(UObject* Self, void* Params)
{
    Thunk<AQuorField, FQuorNativeBoolResultParams>(Self, Params,
                                                   [](AQuorField& O, FQuorNativeBoolResultParams& P)
                                                   { P.ReturnValue = O.IsOpenSystem() ? 1 : 0; });
}

void AQuorField_execIsOpenTalk(UObject* Self, void* Params)
{
    // A static query, so it gives the same answer whichever field actor the script calls it on.
    Thunk<AQuorField, FQuorNativeBoolResultParams>(Self, Params,
                                                   [](AQuorField&, FQuorNativeBoolResultParams& P)
                                                   { P.ReturnValue = AQuorField::IsOpenTalk() ? 1 : 0; });
}

void AQuorField_execOpenSystemMessage(UObject* Self, void* Params)
{
    // The block's Object field is left unread; it still has to stay in the struct, because the
    // script passes it.
    Thunk<AQuorField, FQuorFieldNativeSystemMessageParams>(
        Self, Params,
        [](AQuorField& O, FQuorFieldNativeSystemMessageParams& P)
        { O.OpenSystemMessage(P.Message, P.bWait != 0); });
}

void AQuorField_execOpenNoNameTalk(UObject* Self, void* Params)
{
    Thunk<AQuorField, FQuorNativeStringParams>(
        Self, Params, [](AQuorField& O, FQuorNativeStringParams& P) { O.OpenNoNameTalk(P.Text); });
}

void AQuorField_execClosePanelMessage(UObject* Self, void* Params)
{
    // Shares its block with IsOpenPanel; ReturnValue stays untouched here. A line left out arrives
    // as -1.
    Thunk<AQuorField, FQuorFieldNativePanelLineParams>(
        Self, Params, [](AQuorField& O, FQuorFieldNativePanelLineParams& P) { O.ClosePanelMessage(P.Line); });
}

void AQuorField_execIsOpenPanel(UObject* Self, void* Params)
{
    // The same Line default of -1 applies, and the answer is written beside it as 1 or 0.
    Thunk<AQuorField, FQuorFieldNativePanelLineParams>(
        Self, Params,
        [](AQuorField& O, FQuorFieldNativePanelLineParams& P) { P.ReturnValue = O.IsOpenPanel(P.Line) ? 1 : 0; });
}

void AQuorField_execOpenGatherChain(UObject* Self, void* Params)
{
    Thunk<AQuorField, FQuorFieldNativeGatherChainParams>(
        Self, Params, [](AQuorField& O, FQuorFieldNativeGatherChainParams& P) { O.OpenGatherChain(P.Count); });
}

void AQuorField_execOpenPanelMessage(UObject* Self, void* Params)
{
    // Without its optional values the call means panel 0 with the label shown.
    Thunk<AQuorField, FQuorFieldNativePanelMessageParams>(
        Self, Params,
        [](AQuorField& O, FQuorFieldNativePanelMessageParams& P)
        { O.OpenPanelMessage(P.Label, P.Panel, P.bHidden != 0); });
}

void AQuorField_execGetLocationInfo(UObject* Self, void* /*Params*/)
{
    // Has neither arguments nor a result in a block, so the plain form is enough.
    PlainThunk<AQuorField>(Self, [](AQuorField& O) { O.GetLocationInfo(); });
}
