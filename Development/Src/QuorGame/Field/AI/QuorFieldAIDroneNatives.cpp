/*
 * Bridges script calls to the field AI drone's C++ methods. Functions with arguments or a result
 * pass Self and the untyped parameter pointer to Thunk, naming the drone class and a block type,
 * so a short lambda works on a typed drone O and a typed block P. The lambda reads its arguments
 * from P, calls the drone method and writes a result, if there is one, back into the same block.
 * Calls with neither arguments nor result go through PlainThunk instead. Script booleans cross as
 * integers, compared with zero on the way in and written as 1 or 0 on the way out. No state is
 * kept here between calls.
 */
#include "Development/Src/QuorGame/Field/AI/QuorFieldAIDroneNatives.h"

#include "Development/Src/QuorGame/Core/QuorGameNatives.h"
#include "Development/Src/QuorGame/Field/AI/QuorFieldAIDrone.h"
#include "Development/Src/QuorGame/Field/Player/QuorNativeThunk.h"

// The parameter pointer stays unnamed because the call has no arguments and no result, so there is
// no block to read or fill.
void AQuorFieldAI_Drone_execZevDebug(UObject* Self, void*)
{
    PlainThunk<AQuorFieldAI_Drone>(Self, [](AQuorFieldAI_Drone& O) { O.ZevDebug(); });
}

// Params arrives as a bare void pointer, so the compiler cannot check that the block type named
// here fits the script's declaration. The fields must agree in order and type: for this call an
// int32 in, then an object pointer out.
void AQuorFieldAI_Drone_execFindPathNodeMoveRand(UObject* Self, void* Params)
{
    Thunk<AQuorFieldAI_Drone, FQuorNativeIntObjectResultParams>(
        Self, Params,
        [](AQuorFieldAI_Drone& O, FQuorNativeIntObjectResultParams& P)
        { P.ReturnValue = O.FindPathNodeMoveRand(P.Value); });
}

void AQuorFieldAI_Drone_execCallFunc(UObject* Self, void* Params)
{
    Thunk<AQuorFieldAI_Drone, FQuorNativeNameParams>(
        Self, Params, [](AQuorFieldAI_Drone& O, FQuorNativeNameParams& P) { O.CallFunc(P.Key); });
}

// Where CallFunc carries a name alone and answers nothing, this form adds one int32 argument and
// hands an int32 back. The two need different blocks, so switching a script call from one to the
// other also changes the layout it must fill.
void AQuorFieldAI_Drone_execCallFuncP1R(UObject* Self, void* Params)
{
    Thunk<AQuorFieldAI_Drone, FQuorNativeCallFuncParams>(
        Self, Params,
        [](AQuorFieldAI_Drone& O, FQuorNativeCallFuncParams& P)
        { P.ReturnValue = O.CallFuncP1R(P.Function, P.Value); });
}

// The yaw comes back as a float, while execCalcMascotStartPoint takes its angle as an int32.
// Neither thunk converts between the two forms.
void AQuorFieldAI_Drone_execCalcAngleYaw(UObject* Self, void* Params)
{
    Thunk<AQuorFieldAI_Drone, FQuorNativeVectorFloatResultParams>(
        Self, Params,
        [](AQuorFieldAI_Drone& O, FQuorNativeVectorFloatResultParams& P)
        { P.ReturnValue = O.CalcAngleYaw(P.Point); });
}

void AQuorFieldAI_Drone_execGetGroundMaterial(UObject* Self, void* Params)
{
    Thunk<AQuorFieldAI_Drone, FQuorNativeNameResultParams>(
        Self, Params,
        [](AQuorFieldAI_Drone& O, FQuorNativeNameResultParams& P) { P.ReturnValue = O.GetGroundMaterial(); });
}

// The bool is spelled out as 1 or 0 so that the block's integer result holds one of exactly two
// values.
void AQuorFieldAI_Drone_execIsEnemy(UObject* Self, void* Params)
{
    Thunk<AQuorFieldAI_Drone, FQuorNativeBoolResultParams>(
        Self, Params,
        [](AQuorFieldAI_Drone& O, FQuorNativeBoolResultParams& P) { P.ReturnValue = O.IsEnemy() ? 1 : 0; });
}

// The answer goes into Value, the block's third field, because getter and setter share one layout
// without a ReturnValue. With Kind 2, Index 5 and Value 0 coming in and a drone answer of 7, the
// block ends up as 2, 5, 7. Whatever Value held before the call is lost.
void AQuorFieldAI_Drone_execGetGlobalInt(UObject* Self, void* Params)
{
    Thunk<AQuorFieldAI_Drone, FQuorNativeWorkParams>(Self, Params,
                                                     [](AQuorFieldAI_Drone& O, FQuorNativeWorkParams& P)
                                                     { P.Value = O.GetGlobalInt(P.Kind, P.Index); });
}

// Uses the getter's block in the other direction: here Value is an input, and the lambda writes
// nothing back.
void AQuorFieldAI_Drone_execSetGlobalInt(UObject* Self, void* Params)
{
    Thunk<AQuorFieldAI_Drone, FQuorNativeWorkParams>(Self, Params,
                                                     [](AQuorFieldAI_Drone& O, FQuorNativeWorkParams& P)
                                                     { O.SetGlobalInt(P.Kind, P.Index, P.Value); });
}

// As with the int getter, the answer replaces the third field, bValue, so a flag the caller left
// there does not survive.
void AQuorFieldAI_Drone_execGetGlobalBool(UObject* Self, void* Params)
{
    Thunk<AQuorFieldAI_Drone, FQuorNativeWorkBoolParams>(
        Self, Params,
        [](AQuorFieldAI_Drone& O, FQuorNativeWorkBoolParams& P)
        { P.bValue = O.GetGlobalBool(P.Kind, P.Index) ? 1 : 0; });
}

// Any non-zero bValue counts as true, so a 4 from the script reaches SetGlobalBool just as a 1
// does.
void AQuorFieldAI_Drone_execSetGlobalBool(UObject* Self, void* Params)
{
    Thunk<AQuorFieldAI_Drone, FQuorNativeWorkBoolParams>(
        Self, Params,
        [](AQuorFieldAI_Drone& O, FQuorNativeWorkBoolParams& P)
        { O.SetGlobalBool(P.Kind, P.Index, P.bValue != 0); });
}

// Value is the input here and the answer has a field of its own, so the input is still in the
// block after the call. The global accessors differ: there Value itself receives the answer.
void AQuorFieldAI_Drone_execGetActorInt(UObject* Self, void* Params)
{
    Thunk<AQuorFieldAI_Drone, FQuorNativeIntIntResultParams>(
        Self, Params,
        [](AQuorFieldAI_Drone& O, FQuorNativeIntIntResultParams& P)
        { P.ReturnValue = O.GetActorInt(P.Value); });
}

// First takes the place that Value has in execGetActorInt, and Second is the number to store. Both
// are int32, so swapping them would still compile.
void AQuorFieldAI_Drone_execSetActorInt(UObject* Self, void* Params)
{
    Thunk<AQuorFieldAI_Drone, FQuorNativeIntPairParams>(Self, Params,
                                                        [](AQuorFieldAI_Drone& O, FQuorNativeIntPairParams& P)
                                                        { O.SetActorInt(P.First, P.Second); });
}

// The int32 input and the boolean answer are separate fields, unlike execGetGlobalBool, which
// answers in the field its setter reads.
void AQuorFieldAI_Drone_execGetActorBool(UObject* Self, void* Params)
{
    Thunk<AQuorFieldAI_Drone, FQuorNativeIntBoolResultParams>(
        Self, Params,
        [](AQuorFieldAI_Drone& O, FQuorNativeIntBoolResultParams& P)
        { P.ReturnValue = O.GetActorBool(P.Value) ? 1 : 0; });
}

// Value is the number handed over first and bValue the flag to store. The names are close and
// int32 converts to bool implicitly, so a mix-up would not be reported as a type error.
void AQuorFieldAI_Drone_execSetActorBool(UObject* Self, void* Params)
{
    Thunk<AQuorFieldAI_Drone, FQuorNativeIntSetBoolParams>(
        Self, Params,
        [](AQuorFieldAI_Drone& O, FQuorNativeIntSetBoolParams& P)
        { O.SetActorBool(P.Value, P.bValue != 0); });
}

// The enemy accessors reuse the block types of the actor accessors and differ just in the drone
// method called. A wrong method name copied from that group would compile, so the name in the
// lambda is what keeps the two groups apart.
void AQuorFieldAI_Drone_execGetEnemyInt(UObject* Self, void* Params)
{
    Thunk<AQuorFieldAI_Drone, FQuorNativeIntIntResultParams>(
        Self, Params,
        [](AQuorFieldAI_Drone& O, FQuorNativeIntIntResultParams& P)
        { P.ReturnValue = O.GetEnemyInt(P.Value); });
}

void AQuorFieldAI_Drone_execSetEnemyInt(UObject* Self, void* Params)
{
    Thunk<AQuorFieldAI_Drone, FQuorNativeIntPairParams>(Self, Params,
                                                        [](AQuorFieldAI_Drone& O, FQuorNativeIntPairParams& P)
                                                        { O.SetEnemyInt(P.First, P.Second); });
}

void AQuorFieldAI_Drone_execGetEnemyBool(UObject* Self, void* Params)
{
    Thunk<AQuorFieldAI_Drone, FQuorNativeIntBoolResultParams>(
        Self, Params,
        [](AQuorFieldAI_Drone& O, FQuorNativeIntBoolResultParams& P)
        { P.ReturnValue = O.GetEnemyBool(P.Value) ? 1 : 0; });
}

// Argument order and the non-zero test match execSetActorBool; keep the two in step if the shared
// block changes.
void AQuorFieldAI_Drone_execSetEnemyBool(UObject* Self, void* Params)
{
    Thunk<AQuorFieldAI_Drone, FQuorNativeIntSetBoolParams>(
        Self, Params,
        [](AQuorFieldAI_Drone& O, FQuorNativeIntSetBoolParams& P)
        { O.SetEnemyBool(P.Value, P.bValue != 0); });
}

// No selector is passed for the point, unlike the int and bool enemy accessors, so the block holds
// the resulting vector alone.
void AQuorFieldAI_Drone_execGetEnemyPoint(UObject* Self, void* Params)
{
    Thunk<AQuorFieldAI_Drone, FQuorNativeVectorResultParams>(
        Self, Params,
        [](AQuorFieldAI_Drone& O, FQuorNativeVectorResultParams& P) { P.ReturnValue = O.GetEnemyPoint(); });
}

void AQuorFieldAI_Drone_execSetEnemyPoint(UObject* Self, void* Params)
{
    Thunk<AQuorFieldAI_Drone, FQuorNativeVectorParams>(
        Self, Params, [](AQuorFieldAI_Drone& O, FQuorNativeVectorParams& P) { O.SetEnemyPoint(P.Value); });
}

// The target crosses as an int32, not as an object pointer, and is passed on unchanged in both
// directions.
void AQuorFieldAI_Drone_execGetEnemyTarget(UObject* Self, void* Params)
{
    Thunk<AQuorFieldAI_Drone, FQuorNativeIntResultParams>(
        Self, Params,
        [](AQuorFieldAI_Drone& O, FQuorNativeIntResultParams& P) { P.ReturnValue = O.GetEnemyTarget(); });
}

void AQuorFieldAI_Drone_execSetEnemyTarget(UObject* Self, void* Params)
{
    Thunk<AQuorFieldAI_Drone, FQuorNativeIntParams>(
        Self, Params, [](AQuorFieldAI_Drone& O, FQuorNativeIntParams& P) { O.SetEnemyTarget(P.Value); });
}

void AQuorFieldAI_Drone_execGetEnemyLatentFloat(UObject* Self, void* Params)
{
    Thunk<AQuorFieldAI_Drone, FQuorNativeFloatResultParams>(
        Self, Params,
        [](AQuorFieldAI_Drone& O, FQuorNativeFloatResultParams& P)
        { P.ReturnValue = O.GetEnemyLatentFloat(); });
}

// The float is handed over as it comes, without clamping or scaling, so any range limit has to be
// applied by the caller or in SetEnemyLatentFloat.
void AQuorFieldAI_Drone_execSetEnemyLatentFloat(UObject* Self, void* Params)
{
    Thunk<AQuorFieldAI_Drone, FQuorNativeFloatParams>(Self, Params,
                                                      [](AQuorFieldAI_Drone& O, FQuorNativeFloatParams& P)
                                                      { O.SetEnemyLatentFloat(P.Value); });
}

// Death is an int32 and not a flag: it is not folded to 0 or 1, so other values pass through the
// getter and the setter intact.
void AQuorFieldAI_Drone_execGetEnemyDeath(UObject* Self, void* Params)
{
    Thunk<AQuorFieldAI_Drone, FQuorNativeIntResultParams>(
        Self, Params,
        [](AQuorFieldAI_Drone& O, FQuorNativeIntResultParams& P) { P.ReturnValue = O.GetEnemyDeath(); });
}

void AQuorFieldAI_Drone_execSetEnemyDeath(UObject* Self, void* Params)
{
    Thunk<AQuorFieldAI_Drone, FQuorNativeIntParams>(
        Self, Params, [](AQuorFieldAI_Drone& O, FQuorNativeIntParams& P) { O.SetEnemyDeath(P.Value); });
}

// Has its own drone methods apart from GetEnemyPoint and SetEnemyPoint, although the blocks are
// the same; the block type does not tell which of the two points is meant.
void AQuorFieldAI_Drone_execGetEnemyDeathPoint(UObject* Self, void* Params)
{
    Thunk<AQuorFieldAI_Drone, FQuorNativeVectorResultParams>(
        Self, Params,
        [](AQuorFieldAI_Drone& O, FQuorNativeVectorResultParams& P)
        { P.ReturnValue = O.GetEnemyDeathPoint(); });
}

void AQuorFieldAI_Drone_execSetEnemyDeathPoint(UObject* Self, void* Params)
{
    Thunk<AQuorFieldAI_Drone, FQuorNativeVectorParams>(Self, Params,
                                                       [](AQuorFieldAI_Drone& O, FQuorNativeVectorParams& P)
                                                       { O.SetEnemyDeathPoint(P.Value); });
}

// Actor is null when the script leaves it out, and that null is passed on as it is, so Encount has
// to accept it.
void AQuorFieldAI_Drone_execEncount(UObject* Self, void* Params)
{
    Thunk<AQuorFieldAI_Drone, FQuorNativeEncountParams>(Self, Params,
                                                        [](AQuorFieldAI_Drone& O, FQuorNativeEncountParams& P)
                                                        { P.ReturnValue = O.Encount(P.Actor) ? 1 : 0; });
}

// Only bC is turned into a bool. The result is a plain int32 and is not folded to 0 or 1 as
// Encount's is, so a caller must not treat the two answers alike.
void AQuorFieldAI_Drone_execEncountDrag(UObject* Self, void* Params)
{
    Thunk<AQuorFieldAI_Drone, FQuorNativeEncountDragParams>(
        Self, Params,
        [](AQuorFieldAI_Drone& O, FQuorNativeEncountDragParams& P)
        { P.ReturnValue = O.EncountDrag(P.A, P.B, P.bC != 0); });
}

void AQuorFieldAI_Drone_execGetQuorField(UObject* Self, void* Params)
{
    Thunk<AQuorFieldAI_Drone, FQuorNativeObjectResultParams>(
        Self, Params,
        [](AQuorFieldAI_Drone& O, FQuorNativeObjectResultParams& P) { P.ReturnValue = O.GetQuorField(); });
}

void AQuorFieldAI_Drone_execGetPlayerDrone(UObject* Self, void* Params)
{
    Thunk<AQuorFieldAI_Drone, FQuorNativeObjectResultParams>(
        Self, Params,
        [](AQuorFieldAI_Drone& O, FQuorNativeObjectResultParams& P) { P.ReturnValue = O.GetPlayerDrone(); });
}

void AQuorFieldAI_Drone_execGetMascotDrone(UObject* Self, void* Params)
{
    Thunk<AQuorFieldAI_Drone, FQuorNativeObjectResultParams>(
        Self, Params,
        [](AQuorFieldAI_Drone& O, FQuorNativeObjectResultParams& P) { P.ReturnValue = O.GetMascotDrone(); });
}

void AQuorFieldAI_Drone_execCalcMascotStartPoint(UObject* Self, void* Params)
{
    // Base is declared as a plain UObject pointer in the block, so it is narrowed to AActor before
    // the call. Cast gives null for an object that is not an actor, which means
    // CalcMascotStartPoint can receive null even when the script passed something.
    Thunk<AQuorFieldAI_Drone, FQuorNativeMascotStartParams>(
        Self, Params,
        [](AQuorFieldAI_Drone& O, FQuorNativeMascotStartParams& P)
        { P.ReturnValue = O.CalcMascotStartPoint(Cast<AActor>(P.Base), P.Distance, P.Angle); });
}

void AQuorFieldAI_Drone_execGetPlayerPosition(UObject* Self, void* Params)
{
    Thunk<AQuorFieldAI_Drone, FQuorNativeVectorResultParams>(
        Self, Params,
        [](AQuorFieldAI_Drone& O, FQuorNativeVectorResultParams& P)
        { P.ReturnValue = O.GetPlayerPosition(); });
}

void AQuorFieldAI_Drone_execGetLimitationType(UObject* Self, void* Params)
{
    Thunk<AQuorFieldAI_Drone, FQuorNativeIntResultParams>(
        Self, Params,
        [](AQuorFieldAI_Drone& O, FQuorNativeIntResultParams& P) { P.ReturnValue = O.GetLimitationType(); });
}

// A separate query from execGetLimitationType with the same int32 result block; neither takes an
// argument.
void AQuorFieldAI_Drone_execGetLimitationMenuType(UObject* Self, void* Params)
{
    Thunk<AQuorFieldAI_Drone, FQuorNativeIntResultParams>(
        Self, Params,
        [](AQuorFieldAI_Drone& O, FQuorNativeIntResultParams& P)
        { P.ReturnValue = O.GetLimitationMenuType(); });
}

void AQuorFieldAI_Drone_execGetCinematicModeMT(UObject* Self, void* Params)
{
    Thunk<AQuorFieldAI_Drone, FQuorNativeIntResultParams>(
        Self, Params,
        [](AQuorFieldAI_Drone& O, FQuorNativeIntResultParams& P) { P.ReturnValue = O.GetCinematicModeMT(); });
}

void AQuorFieldAI_Drone_execSetCinematicMode(UObject* Self, void* Params)
{
    Thunk<AQuorFieldAI_Drone, FQuorNativeCinematicModeParams>(
        Self, Params,
        [](AQuorFieldAI_Drone& O, FQuorNativeCinematicModeParams& P)
        {
            // The seven flags are positional and all become bool, so two swapped ones would
            // compile unnoticed; keep them in the order of the block's fields. With bOn at 1 and
            // the other fields at their defaults, the call becomes true, false, true, true, true,
            // true, true.
            O.SetCinematicMode(P.bOn != 0, P.bHidePlayer != 0, P.bAffectsHUD != 0, P.bAffectsMovement != 0,
                               P.bAffectsTurning != 0, P.bAffectsButtons != 0, P.bResetInput != 0);
        });
}

// The C and F modes share one block and differ in the drone method alone. A block with bOn at 0
// still passes its Type along, so the method sees both values when a mode is switched off.
void AQuorFieldAI_Drone_execSetCLimitationMode(UObject* Self, void* Params)
{
    Thunk<AQuorFieldAI_Drone, FQuorNativeLimitationParams>(
        Self, Params,
        [](AQuorFieldAI_Drone& O, FQuorNativeLimitationParams& P)
        { O.SetCLimitationMode(P.bOn != 0, P.Type); });
}

void AQuorFieldAI_Drone_execSetFLimitationMode(UObject* Self, void* Params)
{
    Thunk<AQuorFieldAI_Drone, FQuorNativeLimitationParams>(
        Self, Params,
        [](AQuorFieldAI_Drone& O, FQuorNativeLimitationParams& P)
        { O.SetFLimitationMode(P.bOn != 0, P.Type); });
}

// Takes neither a flag nor a type, so it goes through PlainThunk, unlike the two setters above.
// There is no counterpart here for the F mode.
void AQuorFieldAI_Drone_execResCLimitationMode(UObject* Self, void*)
{
    PlainThunk<AQuorFieldAI_Drone>(Self, [](AQuorFieldAI_Drone& O) { O.ResCLimitationMode(); });
}

// The clear flag defaults to 1, so a script that gives just the action number asks for clearing
// too; it has to pass 0 explicitly to avoid that.
void AQuorFieldAI_Drone_execSetPendingAction(UObject* Self, void* Params)
{
    Thunk<AQuorFieldAI_Drone, FQuorNativePendingActionParams>(
        Self, Params,
        [](AQuorFieldAI_Drone& O, FQuorNativePendingActionParams& P)
        { O.SetPendingAction(P.Value, P.bClear != 0); });
}

void AQuorFieldAI_Drone_execSetActionMode(UObject* Self, void* Params)
{
    Thunk<AQuorFieldAI_Drone, FQuorNativeBoolParams>(Self, Params,
                                                     [](AQuorFieldAI_Drone& O, FQuorNativeBoolParams& P)
                                                     { O.SetActionMode(P.bValue != 0); });
}

void AQuorFieldAI_Drone_execActivateRemoteEvent(UObject* Self, void* Params)
{
    Thunk<AQuorFieldAI_Drone, FQuorNativeNameParams>(
        Self, Params, [](AQuorFieldAI_Drone& O, FQuorNativeNameParams& P) { O.ActivateRemoteEvent(P.Key); });
}

void AQuorFieldAI_Drone_execGetPlayerMoveCondition(UObject* Self, void* Params)
{
    Thunk<AQuorFieldAI_Drone, FQuorNativeIntResultParams>(
        Self, Params,
        [](AQuorFieldAI_Drone& O, FQuorNativeIntResultParams& P)
        { P.ReturnValue = O.GetPlayerMoveCondition(); });
}

void AQuorFieldAI_Drone_execFindAnimSequence(UObject* Self, void* Params)
{
    Thunk<AQuorFieldAI_Drone, FQuorNativeKeyQueryParams>(
        Self, Params,
        [](AQuorFieldAI_Drone& O, FQuorNativeKeyQueryParams& P)
        { P.ReturnValue = O.FindAnimSequence(P.Key) ? 1 : 0; });
}

// Value is an int32 in the block but is converted to float for PlayAnim, and the last argument is
// fixed at 0.0f because the block has no field for it. With just a name given, the call is
// PlayAnim(Name, 1, 0.0f, 0.0f, 1.0f, 0.0f).
void AQuorFieldAI_Drone_execPlayAnim(UObject* Self, void* Params)
{
    Thunk<AQuorFieldAI_Drone, FQuorNativePlayAnimParams>(
        Self, Params,
        [](AQuorFieldAI_Drone& O, FQuorNativePlayAnimParams& P)
        { O.PlayAnim(P.Name, P.Number, float(P.Value), P.StartTime, P.Blend, 0.0f); });
}

// Shares PlayAnim's block, yet Value goes on as an int32 and the fixed last argument is 1.0f. With
// just a name given, the call is PlayFX(Name, 1, 0, 0.0f, 1.0f, 1.0f). Changing a default in the
// block affects both calls.
void AQuorFieldAI_Drone_execPlayFX(UObject* Self, void* Params)
{
    Thunk<AQuorFieldAI_Drone, FQuorNativePlayAnimParams>(
        Self, Params,
        [](AQuorFieldAI_Drone& O, FQuorNativePlayAnimParams& P)
        { O.PlayFX(P.Name, P.Number, P.Value, P.StartTime, P.Blend, 1.0f); });
}

void AQuorFieldAI_Drone_execSetIdling(UObject* Self, void* Params)
{
    Thunk<AQuorFieldAI_Drone, FQuorNativeIntPairParams>(Self, Params,
                                                        [](AQuorFieldAI_Drone& O, FQuorNativeIntPairParams& P)
                                                        { O.SetIdling(P.First, P.Second); });
}

// Answers with an object pointer, whereas LoadVorl and LoadSE answer with an int32 and take no
// flags, hence the separate block.
void AQuorFieldAI_Drone_execQuorLoadObject(UObject* Self, void* Params)
{
    Thunk<AQuorFieldAI_Drone, FQuorNativeLoadObjectParams>(
        Self, Params,
        [](AQuorFieldAI_Drone& O, FQuorNativeLoadObjectParams& P)
        { P.ReturnValue = O.QuorLoadObject(P.Package, P.Name, P.Flags); });
}

void AQuorFieldAI_Drone_execLoadVorl(UObject* Self, void* Params)
{
    Thunk<AQuorFieldAI_Drone, FQuorNativeLoadAssetParams>(
        Self, Params,
        [](AQuorFieldAI_Drone& O, FQuorNativeLoadAssetParams& P)
        { P.ReturnValue = O.LoadVorl(P.Package, P.Name); });
}

// Picks the Vorl by an int32 id, where execPlayVorl picks it by name. Actor stays null when
// omitted and is not replaced here.
void AQuorFieldAI_Drone_execPlayVorlID(UObject* Self, void* Params)
{
    Thunk<AQuorFieldAI_Drone, FQuorNativePlayVorlIdParams>(
        Self, Params,
        [](AQuorFieldAI_Drone& O, FQuorNativePlayVorlIdParams& P)
        { P.ReturnValue = O.PlayVorlID(P.Id, P.Actor); });
}

void AQuorFieldAI_Drone_execPlayVorl(UObject* Self, void* Params)
{
    Thunk<AQuorFieldAI_Drone, FQuorNativePlayVorlParams>(
        Self, Params,
        [](AQuorFieldAI_Drone& O, FQuorNativePlayVorlParams& P)
        { P.ReturnValue = O.PlayVorl(P.Timeline, P.Actor); });
}

void AQuorFieldAI_Drone_execEndLoopVorl(UObject* Self, void* Params)
{
    Thunk<AQuorFieldAI_Drone, FQuorNativeIntParams>(
        Self, Params, [](AQuorFieldAI_Drone& O, FQuorNativeIntParams& P) { O.EndLoopVorl(P.Value); });
}

void AQuorFieldAI_Drone_execLoadSE(UObject* Self, void* Params)
{
    Thunk<AQuorFieldAI_Drone, FQuorNativeLoadAssetParams>(
        Self, Params,
        [](AQuorFieldAI_Drone& O, FQuorNativeLoadAssetParams& P)
        { P.ReturnValue = O.LoadSE(P.Package, P.Name); });
}

// The id-based play calls, this one and PlaySEE, share a block that starts with an int32. PlaySE
// and PlaySE2 use one that starts with a name, so the two block types cannot be exchanged even
// though the remaining fields match.
void AQuorFieldAI_Drone_execPlaySEID(UObject* Self, void* Params)
{
    Thunk<AQuorFieldAI_Drone, FQuorNativePlaySoundIdParams>(
        Self, Params,
        [](AQuorFieldAI_Drone& O, FQuorNativePlaySoundIdParams& P)
        { P.ReturnValue = O.PlaySEID(P.Id, P.Actor, P.bKeep != 0, P.FadeIn); });
}

void AQuorFieldAI_Drone_execPlaySE(UObject* Self, void* Params)
{
    Thunk<AQuorFieldAI_Drone, FQuorNativePlaySoundParams>(
        Self, Params,
        [](AQuorFieldAI_Drone& O, FQuorNativePlaySoundParams& P)
        { P.ReturnValue = O.PlaySE(P.Sound, P.Actor, P.bKeep != 0, P.FadeIn); });
}

// Same block and argument order as PlaySE; the method name is the whole difference between the
// two.
void AQuorFieldAI_Drone_execPlaySE2(UObject* Self, void* Params)
{
    Thunk<AQuorFieldAI_Drone, FQuorNativePlaySoundParams>(
        Self, Params,
        [](AQuorFieldAI_Drone& O, FQuorNativePlaySoundParams& P)
        { P.ReturnValue = O.PlaySE2(P.Sound, P.Actor, P.bKeep != 0, P.FadeIn); });
}

void AQuorFieldAI_Drone_execPlaySEE(UObject* Self, void* Params)
{
    Thunk<AQuorFieldAI_Drone, FQuorNativePlaySoundIdParams>(
        Self, Params,
        [](AQuorFieldAI_Drone& O, FQuorNativePlaySoundIdParams& P)
        { P.ReturnValue = O.PlaySEE(P.Id, P.Actor, P.bKeep != 0, P.FadeIn); });
}

// An omitted fade time arrives as 1.5, so a script that wants no fade time must pass 0 itself.
void AQuorFieldAI_Drone_execStopSE(UObject* Self, void* Params)
{
    Thunk<AQuorFieldAI_Drone, FQuorNativeStopSoundParams>(
        Self, Params,
        [](AQuorFieldAI_Drone& O, FQuorNativeStopSoundParams& P) { O.StopSE(P.Index, P.FadeTime); });
}

void AQuorFieldAI_Drone_execPlayMenuSE(UObject* Self, void* Params)
{
    Thunk<AQuorFieldAI_Drone, FQuorNativeIntParams>(
        Self, Params, [](AQuorFieldAI_Drone& O, FQuorNativeIntParams& P) { O.PlayMenuSE(P.Value); });
}

void AQuorFieldAI_Drone_execTickCPP(UObject* Self, void* Params)
{
    Thunk<AQuorFieldAI_Drone, FQuorNativeDeltaTimeParams>(
        Self, Params, [](AQuorFieldAI_Drone& O, FQuorNativeDeltaTimeParams& P) { O.TickCPP(P.DeltaTime); });
}

void AQuorFieldAI_Drone_execClientMessage(UObject* Self, void* Params)
{
    Thunk<AQuorFieldAI_Drone, FQuorNativeStringParams>(
        Self, Params, [](AQuorFieldAI_Drone& O, FQuorNativeStringParams& P) { O.ClientMessage(P.Text); });
}

void AQuorFieldAI_Drone_execLineOfTrackingToPoint(UObject* Self, void* Params)
{
    Thunk<AQuorFieldAI_Drone, FQuorNativeTrackPointParams>(
        Self, Params,
        [](AQuorFieldAI_Drone& O, FQuorNativeTrackPointParams& P) {
            // The method takes the view point by pointer, with null for none, while the block
            // holds it by value; a zero vector is therefore mapped to null. A view point of (0, 0,
            // 0) cannot be passed as a real position, but (0, 0, 1) goes through as an address
            // inside P, which must not be kept after the call.
            P.ReturnValue =
                O.LineOfTrackingToPoint(P.Point, P.ViewPoint.IsZero() ? nullptr : &P.ViewPoint) ? 1 : 0;
        });
}

void AQuorFieldAI_Drone_execLineOfTrackingTo(UObject* Self, void* Params)
{
    Thunk<AQuorFieldAI_Drone, FQuorNativeTrackActorParams>(
        Self, Params,
        [](AQuorFieldAI_Drone& O, FQuorNativeTrackActorParams& P) {
            // Follows the same zero-to-null rule as the point version. Actor is passed on
            // unchecked, so a null one reaches LineOfTrackingTo.
            P.ReturnValue =
                O.LineOfTrackingTo(P.Actor, P.ViewPoint.IsZero() ? nullptr : &P.ViewPoint) ? 1 : 0;
        });
}

void AQuorFieldAI_Drone_execMoveMascot(UObject* Self, void*)
{
    PlainThunk<AQuorFieldAI_Drone>(Self, [](AQuorFieldAI_Drone& O) { O.MoveMascot(); });
}

void AQuorFieldAI_Drone_execFinishFreeRotation(UObject* Self, void*)
{
    PlainThunk<AQuorFieldAI_Drone>(Self, [](AQuorFieldAI_Drone& O) { O.FinishFreeRotation(); });
}

void AQuorFieldAI_Drone_execMoveTracking(UObject* Self, void* Params)
{
    Thunk<AQuorFieldAI_Drone, FQuorNativeMoveTrackingParams>(
        Self, Params,
        [](AQuorFieldAI_Drone& O, FQuorNativeMoveTrackingParams& P)
        {
            // Walk has three states: -1 leaves walking as it is, 0 means false and any other value
            // means true. The bool needs a named local because its address is taken below; for -1
            // it comes out true but is not used.
            const bool bWalk = P.Walk != 0;
            // Null tells MoveTracking that no walking state was given. Otherwise the pointer
            // refers to the local bWalk, which ends with this lambda, so the value has to be read
            // during the call and the pointer not stored. Walk at 0 thus passes a pointer to
            // false, which is not the same as passing null.
            O.MoveTracking(P.Target, P.Focus, P.Offset, P.bStrafe != 0,
                           P.Walk == MOVE_TRACKING_WALK_UNCHANGED ? nullptr : &bWalk);
        });
}
