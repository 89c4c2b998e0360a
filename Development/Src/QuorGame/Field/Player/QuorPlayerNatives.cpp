/*
 * Bridges script calls to C++ methods of the player controller, the player camera and the camera
 * data object. Each entry point takes an untyped object and an untyped parameter block, names the
 * real types as template arguments, and supplies a small lambda that makes the one typed call.
 * Where there are arguments or a result to carry, Thunk gives the lambda a typed record; inputs
 * are read from it and results are written back to its ReturnValue or out fields. Calls that need
 * no record go through PlainThunk. No state is kept here, so the order in which related operations
 * run is left to the caller.
 */
#include "Development/Src/QuorGame/Field/Player/QuorPlayerNatives.h"

#include "Development/Src/QuorGame/Core/QuorGameNatives.h"
#include "Development/Src/QuorGame/Field/Player/QuorPlayerCamera.h"
#include "Development/Src/QuorGame/Field/Player/QuorPlayerController.h"
#include "Development/Src/QuorGame/Field/Player/QuorNativeThunk.h"

namespace
{
// The camera operation gets its own copy of the script's record.
FCameraShake CopyShake(const FCameraShake& Record)
{
    // Returning by value is what makes the copy. The result is a temporary that lives until the
    // end of the calling expression, so a camera method may use it during the call but must not
    // keep a pointer or reference to it.
    return Record;
}
} // namespace

// ---- AQuorPlayerController ----

void AQuorPlayerController_execTickPlayerHidden(UObject* Self, void* Params)
{
    // The two template arguments say how the untyped pointers are to be read: the first is the
    // class behind Self, the second the layout behind Params. The compiler cannot check either
    // against what the caller really passes, so a record type that doesn't match the script-side
    // argument list would make the lambda read the wrong bytes.
    Thunk<AQuorPlayerController, FQuorNativeDeltaTimeParams>(
        Self, Params,
        [](AQuorPlayerController& O, FQuorNativeDeltaTimeParams& P) { O.TickPlayerHidden(P.DeltaTime); });
}

// Takes the frame time from the record, whereas the ForceCalcPlayerHidden entry point further down
// calls a separate method that is given no time at all. The two are not interchangeable from the
// caller's side.
void AQuorPlayerController_execCalcPlayerHidden(UObject* Self, void* Params)
{
    Thunk<AQuorPlayerController, FQuorNativeDeltaTimeParams>(
        Self, Params,
        [](AQuorPlayerController& O, FQuorNativeDeltaTimeParams& P) { O.CalcPlayerHidden(P.DeltaTime); });
}

void AQuorPlayerController_execUpdateFieldPlayer(UObject* Self, void* Params)
{
    Thunk<AQuorPlayerController, FQuorNativeDeltaTimeParams>(
        Self, Params,
        [](AQuorPlayerController& O, FQuorNativeDeltaTimeParams& P) { O.UpdateFieldPlayer(P.DeltaTime); });
}

// The elapsed time comes from the caller and is forwarded unscaled, so SpRunUpdate sees exactly
// the step the script supplied.
void AQuorPlayerController_execSpRunUpdate(UObject* Self, void* Params)
{
    Thunk<AQuorPlayerController, FQuorNativeDeltaTimeParams>(
        Self, Params,
        [](AQuorPlayerController& O, FQuorNativeDeltaTimeParams& P) { O.SpRunUpdate(P.DeltaTime); });
}

void AQuorPlayerController_execExecUpdateFieldPawnFromPl(UObject* Self, void* Params)
{
    Thunk<AQuorPlayerController, FQuorNativeDeltaTimeParams>(
        Self, Params,
        [](AQuorPlayerController& O, FQuorNativeDeltaTimeParams& P)
        { O.ExecUpdateFieldPawnFromPl(P.DeltaTime); });
}

// Only a time step crosses here. The condition mask and its duration enter separately through
// AddBadCond, so this call and that one have to meet in state held by the controller.
void AQuorPlayerController_execExecBadCond(UObject* Self, void* Params)
{
    Thunk<AQuorPlayerController, FQuorNativeDeltaTimeParams>(
        Self, Params,
        [](AQuorPlayerController& O, FQuorNativeDeltaTimeParams& P) { O.ExecBadCond(P.DeltaTime); });
}

void AQuorPlayerController_execSetTargetActiveHelp(UObject* Self, void* Params)
{
    Thunk<AQuorPlayerController, FQuorNativeDeltaTimeParams>(
        Self, Params,
        [](AQuorPlayerController& O, FQuorNativeDeltaTimeParams& P) { O.SetTargetActiveHelp(P.DeltaTime); });
}

void AQuorPlayerController_execSetPlayerHidden(UObject* Self, void* Params)
{
    // The flag is stored as a number in the record, and comparing with zero turns it into a real
    // bool. A stored 1 and a stored 4 both become true; only 0 becomes false. Testing for equality
    // with 1 instead would lose the second case.
    Thunk<AQuorPlayerController, FQuorNativeBoolParams>(Self, Params,
                                                        [](AQuorPlayerController& O, FQuorNativeBoolParams& P)
                                                        { O.SetPlayerHidden(P.bValue != 0); });
}

void AQuorPlayerController_execSetQuorGamePause(UObject* Self, void* Params)
{
    // One record type serves the single-flag setters, so the method named in the lambda is the
    // only thing that tells this entry point from its neighbours. Check that name first when
    // copying one of these blocks.
    Thunk<AQuorPlayerController, FQuorNativeBoolParams>(Self, Params,
                                                        [](AQuorPlayerController& O, FQuorNativeBoolParams& P)
                                                        { O.SetQuorGamePause(P.bValue != 0); });
}

void AQuorPlayerController_execCameraUseFpsViewChange(UObject* Self, void* Params)
{
    Thunk<AQuorPlayerController, FQuorNativeBoolParams>(Self, Params,
                                                        [](AQuorPlayerController& O, FQuorNativeBoolParams& P)
                                                        { O.CameraUseFpsViewChange(P.bValue != 0); });
}

// Sets a flag only and gives no answer back. The sign-in check is driven through separate start,
// stop and main-step entry points, of which only the main step returns a value.
void AQuorPlayerController_execAutoSignInCheckSetNeed(UObject* Self, void* Params)
{
    Thunk<AQuorPlayerController, FQuorNativeBoolParams>(Self, Params,
                                                        [](AQuorPlayerController& O, FQuorNativeBoolParams& P)
                                                        { O.AutoSignInCheckSetNeed(P.bValue != 0); });
}

// Calls a different method from the SetPlayerHidden entry point, with the same record type.
// GetKismetPlayerHidden is the matching read, so a script that wants this value back should ask
// there.
void AQuorPlayerController_execSetKismetPlayerHidden(UObject* Self, void* Params)
{
    Thunk<AQuorPlayerController, FQuorNativeBoolParams>(Self, Params,
                                                        [](AQuorPlayerController& O, FQuorNativeBoolParams& P)
                                                        { O.SetKismetPlayerHidden(P.bValue != 0); });
}

void AQuorPlayerController_execSpRunForceCancel(UObject* Self, void* Params)
{
    // The record's field is named for what it controls: any nonzero bResetGauge passes true, and
    // zero passes false. The caller must therefore always fill it in, since there is no default at
    // this level.
    Thunk<AQuorPlayerController, FQuorNativeForceCancelParams>(
        Self, Params,
        [](AQuorPlayerController& O, FQuorNativeForceCancelParams& P)
        { O.SpRunForceCancel(P.bResetGauge != 0); });
}

// The second parameter is left unnamed because nothing is read from it or written to it. It stays
// in the signature so that this function has the same type as the entry points that do use a
// record.
void AQuorPlayerController_execForceCalcPlayerHidden(UObject* Self, void*)
{
    PlainThunk<AQuorPlayerController>(Self, [](AQuorPlayerController& O) { O.ForceCalcPlayerHidden(); });
}

void AQuorPlayerController_execResGatherCount(UObject* Self, void*)
{
    PlainThunk<AQuorPlayerController>(Self, [](AQuorPlayerController& O) { O.ResGatherCount(); });
}

void AQuorPlayerController_execClearBadCond(UObject* Self, void*)
{
    PlainThunk<AQuorPlayerController>(Self, [](AQuorPlayerController& O) { O.ClearBadCond(); });
}

// No result travels back, so the script cannot learn from this call alone whether the save
// succeeded.
void AQuorPlayerController_execSaveGame(UObject* Self, void*)
{
    PlainThunk<AQuorPlayerController>(Self, [](AQuorPlayerController& O) { O.SaveGame(); });
}

void AQuorPlayerController_execLoadGame(UObject* Self, void*)
{
    PlainThunk<AQuorPlayerController>(Self, [](AQuorPlayerController& O) { O.LoadGame(); });
}

// The caller cannot say how far to move, since no amount is passed. The size of a step is decided
// on the C++ side, and the minus and toggle entry points work the same way.
void AQuorPlayerController_execCameraDistancePlus(UObject* Self, void*)
{
    PlainThunk<AQuorPlayerController>(Self, [](AQuorPlayerController& O) { O.CameraDistancePlus(); });
}

void AQuorPlayerController_execCameraDistanceMinus(UObject* Self, void*)
{
    PlainThunk<AQuorPlayerController>(Self, [](AQuorPlayerController& O) { O.CameraDistanceMinus(); });
}

void AQuorPlayerController_execCameraDistanceTogle(UObject* Self, void*)
{
    PlainThunk<AQuorPlayerController>(Self, [](AQuorPlayerController& O) { O.CameraDistanceTogle(); });
}

void AQuorPlayerController_execCameraResetCore(UObject* Self, void*)
{
    PlainThunk<AQuorPlayerController>(Self, [](AQuorPlayerController& O) { O.CameraResetCore(); });
}

void AQuorPlayerController_execSpRunInitSetting(UObject* Self, void*)
{
    PlainThunk<AQuorPlayerController>(Self, [](AQuorPlayerController& O) { O.SpRunInitSetting(); });
}

void AQuorPlayerController_execSpRunResetSetting(UObject* Self, void*)
{
    PlainThunk<AQuorPlayerController>(Self, [](AQuorPlayerController& O) { O.SpRunResetSetting(); });
}

// Start, brake, tired and end are four independent calls without arguments or results. Nothing
// here stops a script from calling them out of sequence, so the sequence has to be kept by the
// caller or by the controller.
void AQuorPlayerController_execSpRunMotStart(UObject* Self, void*)
{
    PlainThunk<AQuorPlayerController>(Self, [](AQuorPlayerController& O) { O.SpRunMotStart(); });
}

void AQuorPlayerController_execSpRunMotChangeBrake(UObject* Self, void*)
{
    PlainThunk<AQuorPlayerController>(Self, [](AQuorPlayerController& O) { O.SpRunMotChangeBrake(); });
}

void AQuorPlayerController_execSpRunMotChangeTired(UObject* Self, void*)
{
    PlainThunk<AQuorPlayerController>(Self, [](AQuorPlayerController& O) { O.SpRunMotChangeTired(); });
}

void AQuorPlayerController_execSpRunMotEnd(UObject* Self, void*)
{
    PlainThunk<AQuorPlayerController>(Self, [](AQuorPlayerController& O) { O.SpRunMotEnd(); });
}

// Neither a count nor a result is passed. To find out whether running is enabled afterwards, the
// script has to make a separate call, such as SpRunIsEnable.
void AQuorPlayerController_execSpRunResetEnableCount(UObject* Self, void*)
{
    PlainThunk<AQuorPlayerController>(Self, [](AQuorPlayerController& O) { O.SpRunResetEnableCount(); });
}

void AQuorPlayerController_execAutoSignInCheckStart(UObject* Self, void*)
{
    PlainThunk<AQuorPlayerController>(Self, [](AQuorPlayerController& O) { O.AutoSignInCheckStart(); });
}

void AQuorPlayerController_execAutoSignInCheckStop(UObject* Self, void*)
{
    PlainThunk<AQuorPlayerController>(Self, [](AQuorPlayerController& O) { O.AutoSignInCheckStop(); });
}

void AQuorPlayerController_execGamerProfile_ExecReadSetting(UObject* Self, void*)
{
    PlainThunk<AQuorPlayerController>(Self,
                                      [](AQuorPlayerController& O) { O.GamerProfile_ExecReadSetting(); });
}

// Returns nothing to the script. The answers come from separate entry points, SignIn_Check and
// SignIn_CheckDoUI, and the storage selection group below is split in the same way.
void AQuorPlayerController_execSignIn_ExecUI(UObject* Self, void*)
{
    PlainThunk<AQuorPlayerController>(Self, [](AQuorPlayerController& O) { O.SignIn_ExecUI(); });
}

void AQuorPlayerController_execSelectStorage_ExecUI(UObject* Self, void*)
{
    PlainThunk<AQuorPlayerController>(Self, [](AQuorPlayerController& O) { O.SelectStorage_ExecUI(); });
}

// The start call reports nothing. Completion, outcome and timeout are read through three separate
// entry points, so a script normally calls this once and then asks those, testing for completion
// before it relies on the outcome.
void AQuorPlayerController_execSave_ExistData_Check_Start(UObject* Self, void*)
{
    PlainThunk<AQuorPlayerController>(Self, [](AQuorPlayerController& O) { O.Save_ExistData_Check_Start(); });
}

void AQuorPlayerController_execExecSoftResetJump(UObject* Self, void* Params)
{
    // ReturnValue lives in the caller's own record, reached by reference, so the assignment is
    // what delivers the result. Dropping it would still compile but would leave the caller reading
    // whatever the slot held before.
    Thunk<AQuorPlayerController, FQuorNativeIntResultParams>(
        Self, Params,
        [](AQuorPlayerController& O, FQuorNativeIntResultParams& P)
        { P.ReturnValue = O.ExecSoftResetJump(); });
}

void AQuorPlayerController_execGetGatherCount(UObject* Self, void* Params)
{
    Thunk<AQuorPlayerController, FQuorNativeIntResultParams>(
        Self, Params,
        [](AQuorPlayerController& O, FQuorNativeIntResultParams& P) { P.ReturnValue = O.GetGatherCount(); });
}

void AQuorPlayerController_execGetGatherCountMax(UObject* Self, void* Params)
{
    // Reads the upper figure, while GetGatherCount reads the current one. They are two calls, so a
    // script that compares the numbers gets them at two separate moments.
    Thunk<AQuorPlayerController, FQuorNativeIntResultParams>(
        Self, Params,
        [](AQuorPlayerController& O, FQuorNativeIntResultParams& P)
        { P.ReturnValue = O.GetGatherCountMax(); });
}

void AQuorPlayerController_execCalculateSaveDataSize(UObject* Self, void* Params)
{
    Thunk<AQuorPlayerController, FQuorNativeIntResultParams>(
        Self, Params,
        [](AQuorPlayerController& O, FQuorNativeIntResultParams& P)
        { P.ReturnValue = O.CalculateSaveDataSize(); });
}

void AQuorPlayerController_execCheckFieldAction(UObject* Self, void* Params)
{
    // This record carries both an input and a result. DeltaTime is read to make the call before
    // ReturnValue is assigned, so storing the answer cannot disturb the argument.
    Thunk<AQuorPlayerController, FQuorNativeDeltaTimeIntResultParams>(
        Self, Params,
        [](AQuorPlayerController& O, FQuorNativeDeltaTimeIntResultParams& P)
        { P.ReturnValue = O.CheckFieldAction(P.DeltaTime); });
}

void AQuorPlayerController_execIsDungeonMap(UObject* Self, void* Params)
{
    // The conditional writes exactly 1 for true and 0 for false into a numeric slot. This keeps
    // the stored form fixed for script code that reads the value, and it mirrors the nonzero test
    // used when flags come in.
    Thunk<AQuorPlayerController, FQuorNativeBoolResultParams>(
        Self, Params,
        [](AQuorPlayerController& O, FQuorNativeBoolResultParams& P)
        { P.ReturnValue = O.IsDungeonMap() ? 1 : 0; });
}

void AQuorPlayerController_execIsWalkOnlyMap(UObject* Self, void* Params)
{
    Thunk<AQuorPlayerController, FQuorNativeBoolResultParams>(
        Self, Params,
        [](AQuorPlayerController& O, FQuorNativeBoolResultParams& P)
        { P.ReturnValue = O.IsWalkOnlyMap() ? 1 : 0; });
}

void AQuorPlayerController_execGetIsMenuMode(UObject* Self, void* Params)
{
    Thunk<AQuorPlayerController, FQuorNativeBoolResultParams>(
        Self, Params,
        [](AQuorPlayerController& O, FQuorNativeBoolResultParams& P)
        { P.ReturnValue = O.GetIsMenuMode() ? 1 : 0; });
}

void AQuorPlayerController_execGetIsWorldMapMode(UObject* Self, void* Params)
{
    Thunk<AQuorPlayerController, FQuorNativeBoolResultParams>(
        Self, Params,
        [](AQuorPlayerController& O, FQuorNativeBoolResultParams& P)
        { P.ReturnValue = O.GetIsWorldMapMode() ? 1 : 0; });
}

void AQuorPlayerController_execGetIsCityMapMode(UObject* Self, void* Params)
{
    Thunk<AQuorPlayerController, FQuorNativeBoolResultParams>(
        Self, Params,
        [](AQuorPlayerController& O, FQuorNativeBoolResultParams& P)
        { P.ReturnValue = O.GetIsCityMapMode() ? 1 : 0; });
}

void AQuorPlayerController_execGetIsBattleMenu(UObject* Self, void* Params)
{
    Thunk<AQuorPlayerController, FQuorNativeBoolResultParams>(
        Self, Params,
        [](AQuorPlayerController& O, FQuorNativeBoolResultParams& P)
        { P.ReturnValue = O.GetIsBattleMenu() ? 1 : 0; });
}

void AQuorPlayerController_execIsFPSViewNow(UObject* Self, void* Params)
{
    Thunk<AQuorPlayerController, FQuorNativeBoolResultParams>(
        Self, Params,
        [](AQuorPlayerController& O, FQuorNativeBoolResultParams& P)
        { P.ReturnValue = O.IsFPSViewNow() ? 1 : 0; });
}

void AQuorPlayerController_execIsForceUnlockFPSViewTimeNow(UObject* Self, void* Params)
{
    Thunk<AQuorPlayerController, FQuorNativeBoolResultParams>(
        Self, Params,
        [](AQuorPlayerController& O, FQuorNativeBoolResultParams& P)
        { P.ReturnValue = O.IsForceUnlockFPSViewTimeNow() ? 1 : 0; });
}

void AQuorPlayerController_execSpRunIsEnable(UObject* Self, void* Params)
{
    Thunk<AQuorPlayerController, FQuorNativeBoolResultParams>(
        Self, Params,
        [](AQuorPlayerController& O, FQuorNativeBoolResultParams& P)
        { P.ReturnValue = O.SpRunIsEnable() ? 1 : 0; });
}

void AQuorPlayerController_execSpRunIsKeyInput(UObject* Self, void* Params)
{
    // Asks about key input only. SpRunIsEnable and IsSpRunDisableTime answer through their own
    // entry points, and no combined answer is formed here, so a script that needs several of these
    // conditions must join them itself.
    Thunk<AQuorPlayerController, FQuorNativeBoolResultParams>(
        Self, Params,
        [](AQuorPlayerController& O, FQuorNativeBoolResultParams& P)
        { P.ReturnValue = O.SpRunIsKeyInput() ? 1 : 0; });
}

void AQuorPlayerController_execIsSpRunDisableTime(UObject* Self, void* Params)
{
    Thunk<AQuorPlayerController, FQuorNativeBoolResultParams>(
        Self, Params,
        [](AQuorPlayerController& O, FQuorNativeBoolResultParams& P)
        { P.ReturnValue = O.IsSpRunDisableTime() ? 1 : 0; });
}

void AQuorPlayerController_execMenuPartyIsActive(UObject* Self, void* Params)
{
    Thunk<AQuorPlayerController, FQuorNativeBoolResultParams>(
        Self, Params,
        [](AQuorPlayerController& O, FQuorNativeBoolResultParams& P)
        { P.ReturnValue = O.MenuPartyIsActive() ? 1 : 0; });
}

void AQuorPlayerController_execMenuPartyOpen(UObject* Self, void* Params)
{
    // The method's bool is the whole answer. A caller that ignores ReturnValue cannot tell the
    // true outcome from the false one, and no reason for a false is passed along.
    Thunk<AQuorPlayerController, FQuorNativeBoolResultParams>(
        Self, Params,
        [](AQuorPlayerController& O, FQuorNativeBoolResultParams& P)
        { P.ReturnValue = O.MenuPartyOpen() ? 1 : 0; });
}

void AQuorPlayerController_execMenuPartyIsEnable(UObject* Self, void* Params)
{
    Thunk<AQuorPlayerController, FQuorNativeBoolResultParams>(
        Self, Params,
        [](AQuorPlayerController& O, FQuorNativeBoolResultParams& P)
        { P.ReturnValue = O.MenuPartyIsEnable() ? 1 : 0; });
}

void AQuorPlayerController_execLocationMapIsActive(UObject* Self, void* Params)
{
    Thunk<AQuorPlayerController, FQuorNativeBoolResultParams>(
        Self, Params,
        [](AQuorPlayerController& O, FQuorNativeBoolResultParams& P)
        { P.ReturnValue = O.LocationMapIsActive() ? 1 : 0; });
}

void AQuorPlayerController_execLocationMapOpen(UObject* Self, void* Params)
{
    Thunk<AQuorPlayerController, FQuorNativeBoolResultParams>(
        Self, Params,
        [](AQuorPlayerController& O, FQuorNativeBoolResultParams& P)
        { P.ReturnValue = O.LocationMapOpen() ? 1 : 0; });
}

void AQuorPlayerController_execLocationMapIsEnable(UObject* Self, void* Params)
{
    Thunk<AQuorPlayerController, FQuorNativeBoolResultParams>(
        Self, Params,
        [](AQuorPlayerController& O, FQuorNativeBoolResultParams& P)
        { P.ReturnValue = O.LocationMapIsEnable() ? 1 : 0; });
}

void AQuorPlayerController_execCityMapOpen(UObject* Self, void* Params)
{
    // Has the same shape as the party menu and location map open calls. Which screen is meant
    // depends solely on the method named in the lambda, not on anything in the record.
    Thunk<AQuorPlayerController, FQuorNativeBoolResultParams>(
        Self, Params,
        [](AQuorPlayerController& O, FQuorNativeBoolResultParams& P)
        { P.ReturnValue = O.CityMapOpen() ? 1 : 0; });
}

void AQuorPlayerController_execAutoSignInCheckMainProc(UObject* Self, void* Params)
{
    // No time step is supplied to this main step, unlike the update entry points near the top. Its
    // bool comes back to the script as 1 or 0, while the matching start and stop calls return
    // nothing.
    Thunk<AQuorPlayerController, FQuorNativeBoolResultParams>(
        Self, Params,
        [](AQuorPlayerController& O, FQuorNativeBoolResultParams& P)
        { P.ReturnValue = O.AutoSignInCheckMainProc() ? 1 : 0; });
}

void AQuorPlayerController_execIsExecBackToTitle(UObject* Self, void* Params)
{
    Thunk<AQuorPlayerController, FQuorNativeBoolResultParams>(
        Self, Params,
        [](AQuorPlayerController& O, FQuorNativeBoolResultParams& P)
        { P.ReturnValue = O.IsExecBackToTitle() ? 1 : 0; });
}

void AQuorPlayerController_execSignIn_Check(UObject* Self, void* Params)
{
    Thunk<AQuorPlayerController, FQuorNativeBoolResultParams>(
        Self, Params,
        [](AQuorPlayerController& O, FQuorNativeBoolResultParams& P)
        { P.ReturnValue = O.SignIn_Check() ? 1 : 0; });
}

void AQuorPlayerController_execSignIn_CheckDoUI(UObject* Self, void* Params)
{
    Thunk<AQuorPlayerController, FQuorNativeBoolResultParams>(
        Self, Params,
        [](AQuorPlayerController& O, FQuorNativeBoolResultParams& P)
        { P.ReturnValue = O.SignIn_CheckDoUI() ? 1 : 0; });
}

void AQuorPlayerController_execSelectStorage_Check(UObject* Self, void* Params)
{
    Thunk<AQuorPlayerController, FQuorNativeBoolResultParams>(
        Self, Params,
        [](AQuorPlayerController& O, FQuorNativeBoolResultParams& P)
        { P.ReturnValue = O.SelectStorage_Check() ? 1 : 0; });
}

void AQuorPlayerController_execSelectStorage_CheckDoUI(UObject* Self, void* Params)
{
    Thunk<AQuorPlayerController, FQuorNativeBoolResultParams>(
        Self, Params,
        [](AQuorPlayerController& O, FQuorNativeBoolResultParams& P)
        { P.ReturnValue = O.SelectStorage_CheckDoUI() ? 1 : 0; });
}

void AQuorPlayerController_execSave_ExistNewSpace_Check(UObject* Self, void* Params)
{
    Thunk<AQuorPlayerController, FQuorNativeBoolResultParams>(
        Self, Params,
        [](AQuorPlayerController& O, FQuorNativeBoolResultParams& P)
        { P.ReturnValue = O.Save_ExistNewSpace_Check() ? 1 : 0; });
}

void AQuorPlayerController_execSave_ExistData_Check_IsFinish(UObject* Self, void* Params)
{
    Thunk<AQuorPlayerController, FQuorNativeBoolResultParams>(
        Self, Params,
        [](AQuorPlayerController& O, FQuorNativeBoolResultParams& P)
        { P.ReturnValue = O.Save_ExistData_Check_IsFinish() ? 1 : 0; });
}

void AQuorPlayerController_execSave_ExistData_Check_IsResult(UObject* Self, void* Params)
{
    Thunk<AQuorPlayerController, FQuorNativeBoolResultParams>(
        Self, Params,
        [](AQuorPlayerController& O, FQuorNativeBoolResultParams& P)
        { P.ReturnValue = O.Save_ExistData_Check_IsResult() ? 1 : 0; });
}

void AQuorPlayerController_execSave_ExistData_Check_IsTimeOut(UObject* Self, void* Params)
{
    // Timeout is kept apart from IsFinish and IsResult, so a script that waits for the finish flag
    // alone would not see a timeout unless it also asks here.
    Thunk<AQuorPlayerController, FQuorNativeBoolResultParams>(
        Self, Params,
        [](AQuorPlayerController& O, FQuorNativeBoolResultParams& P)
        { P.ReturnValue = O.Save_ExistData_Check_IsTimeOut() ? 1 : 0; });
}

void AQuorPlayerController_execGetKismetPlayerHidden(UObject* Self, void* Params)
{
    Thunk<AQuorPlayerController, FQuorNativeBoolResultParams>(
        Self, Params,
        [](AQuorPlayerController& O, FQuorNativeBoolResultParams& P)
        { P.ReturnValue = O.GetKismetPlayerHidden() ? 1 : 0; });
}

void AQuorPlayerController_execAddGatherCount(UObject* Self, void* Params)
{
    // The number is forwarded without clamping. Any limit, such as the maximum set through
    // SetGatherCountMax, has to be applied inside the controller, not in this layer.
    Thunk<AQuorPlayerController, FQuorNativeIntParams>(
        Self, Params, [](AQuorPlayerController& O, FQuorNativeIntParams& P) { O.AddGatherCount(P.Value); });
}

void AQuorPlayerController_execSetGatherCountMax(UObject* Self, void* Params)
{
    Thunk<AQuorPlayerController, FQuorNativeIntParams>(Self, Params,
                                                       [](AQuorPlayerController& O, FQuorNativeIntParams& P)
                                                       { O.SetGatherCountMax(P.Value); });
}

void AQuorPlayerController_execAddGatherCountMax(UObject* Self, void* Params)
{
    // Shares its record with SetGatherCountMax, so a Value of 5 means "add 5" here and "set to 5"
    // there. Mixing up the two method names would compile without complaint.
    Thunk<AQuorPlayerController, FQuorNativeIntParams>(Self, Params,
                                                       [](AQuorPlayerController& O, FQuorNativeIntParams& P)
                                                       { O.AddGatherCountMax(P.Value); });
}

void AQuorPlayerController_execMapJumpAfterCamSet(UObject* Self, void* Params)
{
    Thunk<AQuorPlayerController, FQuorNativeIntParams>(Self, Params,
                                                       [](AQuorPlayerController& O, FQuorNativeIntParams& P)
                                                       { O.MapJumpAfterCamSet(P.Value); });
}

void AQuorPlayerController_execAddBadCond(UObject* Self, void* Params)
{
    // Mask and Time are positional in the method call, with the mask first. If both convert as
    // plain numbers, swapping them could compile silently and register the wrong condition for the
    // wrong duration.
    Thunk<AQuorPlayerController, FQuorNativeAddBadCondParams>(
        Self, Params,
        [](AQuorPlayerController& O, FQuorNativeAddBadCondParams& P) { O.AddBadCond(P.Mask, P.Time); });
}

void AQuorPlayerController_execIsBadCond(UObject* Self, void* Params)
{
    // Value goes in and the answer comes back in the same record. The method's result is reduced
    // to 1 or 0, so the script learns whether the test held but not which part of Value matched.
    Thunk<AQuorPlayerController, FQuorNativeIntBoolResultParams>(
        Self, Params,
        [](AQuorPlayerController& O, FQuorNativeIntBoolResultParams& P)
        { P.ReturnValue = O.IsBadCond(P.Value) ? 1 : 0; });
}

void AQuorPlayerController_execClearTargetMode(UObject* Self, void* Params)
{
    // Actor is forwarded as the caller stored it, with no test at this level. What an empty or
    // unrelated actor means is for ClearTargetMode to decide.
    Thunk<AQuorPlayerController, FQuorNativeClearTargetParams>(
        Self, Params,
        [](AQuorPlayerController& O, FQuorNativeClearTargetParams& P) { O.ClearTargetMode(P.Actor); });
}

void AQuorPlayerController_execCheckTargetMode(UObject* Self, void* Params)
{
    // Four flags are converted one by one and passed by position: next, previous, lock, take
    // action. Since they all arrive as bools, the compiler cannot notice a swapped pair. With
    // bNext at 1 and the rest at 0, the call becomes CheckTargetMode(true, false, false, false).
    // Conflicting requests, such as next and previous together, are passed through as they are.
    Thunk<AQuorPlayerController, FQuorNativeCheckTargetParams>(
        Self, Params,
        [](AQuorPlayerController& O, FQuorNativeCheckTargetParams& P)
        { O.CheckTargetMode(P.bNext != 0, P.bPrevious != 0, P.bLock != 0, P.bTakeAction != 0); });
}

void AQuorPlayerController_execGetCamModeParam(UObject* Self, void* Params)
{
    // The object is stored in the result slot just as the method returns it. No step here creates,
    // copies or releases it.
    Thunk<AQuorPlayerController, FQuorNativeObjectResultParams>(
        Self, Params,
        [](AQuorPlayerController& O, FQuorNativeObjectResultParams& P)
        { P.ReturnValue = O.GetCamModeParam(); });
}

void AQuorPlayerController_execCamAutoRotGetParam(UObject* Self, void* Params)
{
    // The record's own OutDelta is passed, not a local copy, so what the method writes through
    // that argument lands where the script will look for it. The output comes first and the time
    // step second, and there is no ReturnValue.
    Thunk<AQuorPlayerController, FQuorNativeAutoRotParamParams>(
        Self, Params,
        [](AQuorPlayerController& O, FQuorNativeAutoRotParamParams& P)
        { O.CamAutoRotGetParam(P.OutDelta, P.DeltaTime); });
}

void AQuorPlayerController_execCamAutoRotSetPitch(UObject* Self, void* Params)
{
    // Time comes before Angle in the call. Angle is handed on without unit conversion, so the
    // script must already use the unit the method works in.
    Thunk<AQuorPlayerController, FQuorNativeAutoRotSetParams>(
        Self, Params,
        [](AQuorPlayerController& O, FQuorNativeAutoRotSetParams& P)
        { O.CamAutoRotSetPitch(P.Time, P.Angle, P.bStopOnLook != 0); });
}

void AQuorPlayerController_execCamAutoRotSetYaw(UObject* Self, void* Params)
{
    // Pitch and yaw use the same record type, so the axis is chosen only by the method called.
    // Nothing in the record would reveal a call sent to the wrong axis.
    Thunk<AQuorPlayerController, FQuorNativeAutoRotSetParams>(
        Self, Params,
        [](AQuorPlayerController& O, FQuorNativeAutoRotSetParams& P)
        { O.CamAutoRotSetYaw(P.Time, P.Angle, P.bStopOnLook != 0); });
}

void AQuorPlayerController_execExecFieldMenuCheck(UObject* Self, void* Params)
{
    // The method takes no arguments, so no input is read from the record. The record type still
    // matters because it fixes where ReturnValue is written, so it has to keep matching the
    // script-side signature. The method's result is tested against zero first, so a return of 3,
    // for instance, reaches the script as 1.
    Thunk<AQuorPlayerController, FQuorNativeDeltaTimeBoolResultParams>(
        Self, Params,
        [](AQuorPlayerController& O, FQuorNativeDeltaTimeBoolResultParams& P)
        { P.ReturnValue = O.ExecFieldMenuCheck() != 0 ? 1 : 0; });
}

void AQuorPlayerController_execExecFieldPauseCheck(UObject* Self, void* Params)
{
    // Like the menu check, this reduces a numeric result to 1 or 0 and passes no time step on. A
    // script that needs the exact number cannot get it through this call.
    Thunk<AQuorPlayerController, FQuorNativeDeltaTimeBoolResultParams>(
        Self, Params,
        [](AQuorPlayerController& O, FQuorNativeDeltaTimeBoolResultParams& P)
        { P.ReturnValue = O.ExecFieldPauseCheck() != 0 ? 1 : 0; });
}

void AQuorPlayerController_execAchievement_CountAdd(UObject* Self, void* Params)
{
    // The result is stored as returned, without the reduction to 1 or 0 used for bool queries, so
    // its meaning is set entirely by the method. Id comes first and Count second.
    Thunk<AQuorPlayerController, FQuorNativeAchievementParams>(
        Self, Params,
        [](AQuorPlayerController& O, FQuorNativeAchievementParams& P)
        { P.ReturnValue = O.Achievement_CountAdd(P.Id, P.Count); });
}

void AQuorPlayerController_execAchievement_CountSet(UObject* Self, void* Params)
{
    // Uses the same record as the add call, but a Count of 10 is passed to a method that sets
    // instead of one that adds. Repeating this call is therefore not equivalent to repeating the
    // other.
    Thunk<AQuorPlayerController, FQuorNativeAchievementParams>(
        Self, Params,
        [](AQuorPlayerController& O, FQuorNativeAchievementParams& P)
        { P.ReturnValue = O.Achievement_CountSet(P.Id, P.Count); });
}

void AQuorPlayerController_execSetPresence(UObject* Self, void* Params)
{
    // Record is indexed, and only its first element is handed to SetPresence. The caller must have
    // filled element 0 before the call.
    Thunk<AQuorPlayerController, FQuorNativePresenceParams>(
        Self, Params,
        [](AQuorPlayerController& O, FQuorNativePresenceParams& P) { O.SetPresence(P.Record[0]); });
}

// ---- AQuorPlayerCamera ----

void AQuorPlayerCamera_execCamShakeClearAll(UObject* Self, void*)
{
    // From here the class argument changes to AQuorPlayerCamera. Registering one of these
    // functions against a controller object would make Self be treated as the wrong class, which
    // the untyped signature cannot prevent at compile time.
    PlainThunk<AQuorPlayerCamera>(Self, [](AQuorPlayerCamera& O) { O.CamShakeClearAll(); });
}

void AQuorPlayerCamera_execExecShake(UObject* Self, void* Params)
{
    // View is passed straight from the record, so if the method changes it through a reference,
    // the script sees the change. The shake add and remove calls below differ in that they pass a
    // copy.
    Thunk<AQuorPlayerCamera, FQuorNativeExecShakeParams>(
        Self, Params,
        [](AQuorPlayerCamera& O, FQuorNativeExecShakeParams& P) { O.ExecShake(P.DeltaTime, P.View); });
}

void AQuorPlayerCamera_execExecCameraControlEx(UObject* Self, void* Params)
{
    // The record parameter is unnamed because ExecCameraControlEx takes no arguments, so the
    // script's time step stops here. The call still goes through Thunk with the time-step record,
    // not PlainThunk, and so keeps stating what the script supplies.
    Thunk<AQuorPlayerCamera, FQuorNativeDeltaTimeParams>(
        Self, Params, [](AQuorPlayerCamera& O, FQuorNativeDeltaTimeParams&) { O.ExecCameraControlEx(); });
}

void AQuorPlayerCamera_execCamMoveLimit(UObject* Self, void* Params)
{
    Thunk<AQuorPlayerCamera, FQuorNativeMoveLimitParams>(
        Self, Params,
        [](AQuorPlayerCamera& O, FQuorNativeMoveLimitParams& P) {
            // Point is passed whole, but the centre is split into three numbers to suit the
            // method's parameter list. For a centre of (10, 20, 30) and a MinDistance of 50, the
            // call is CamMoveLimit(Point, 10, 20, 30, 50), and a true result is stored as 1. Keep
            // the X, Y, Z order, as a swap would compile and measure from the wrong place.
            P.ReturnValue =
                O.CamMoveLimit(P.Point, P.Centre.X, P.Centre.Y, P.Centre.Z, P.MinDistance) ? 1 : 0;
        });
}

void AQuorPlayerCamera_execCamRotLimit(UObject* Self, void* Params)
{
    // Only the pitch is handed over, so this call cannot alter the yaw or roll in the script's
    // rotation. No result is stored either; an adjusted pitch can reach the script only through
    // that one field.
    Thunk<AQuorPlayerCamera, FQuorNativeRotLimitParams>(Self, Params,
                                                        [](AQuorPlayerCamera& O, FQuorNativeRotLimitParams& P)
                                                        { O.CamRotLimit(P.Rotation.Pitch); });
}

void AQuorPlayerCamera_execCalcDistanceModeQuadCurve(UObject* Self, void* Params)
{
    // Needs just the distance and the pitch, so two rotations that differ only in yaw or roll give
    // the method the same input. The computed value is stored without conversion.
    Thunk<AQuorPlayerCamera, FQuorNativeQuadCurveParams>(
        Self, Params,
        [](AQuorPlayerCamera& O, FQuorNativeQuadCurveParams& P)
        { P.ReturnValue = O.CalcDistanceModeQuadCurve(P.Distance, P.Rotation.Pitch); });
}

void AQuorPlayerCamera_execCamRotLockOnMode(UObject* Self, void* Params)
{
    // OutRotation and CurrentRotation are separate fields, so the method can read the present
    // rotation while it writes the new one. Their positions in the call matter: exchanging them
    // could compile, yet would read the output and overwrite the input.
    Thunk<AQuorPlayerCamera, FQuorNativeLockOnParams>(
        Self, Params,
        [](AQuorPlayerCamera& O, FQuorNativeLockOnParams& P)
        { O.CamRotLockOnMode(P.bFlag != 0, P.OutRotation, P.CameraLocation, P.CurrentRotation); });
}

void AQuorPlayerCamera_execCamShakeAdd(UObject* Self, void* Params)
{
    // The method receives a temporary, so changes it makes to the shake while running do not
    // appear in the script's record. To keep the shake after the call, it has to store the
    // contents.
    Thunk<AQuorPlayerCamera, FQuorNativeShakeParams>(Self, Params,
                                                     [](AQuorPlayerCamera& O, FQuorNativeShakeParams& P)
                                                     { O.CamShakeAdd(CopyShake(P.Shake)); });
}

void AQuorPlayerCamera_execCamShakeRemove(UObject* Self, void* Params)
{
    // The shake to remove also arrives as a temporary, whose address matches neither the script's
    // record nor a stored shake. Finding the right entry therefore has to depend on the contents,
    // not on identity.
    Thunk<AQuorPlayerCamera, FQuorNativeShakeParams>(Self, Params,
                                                     [](AQuorPlayerCamera& O, FQuorNativeShakeParams& P)
                                                     { O.CamShakeRemove(CopyShake(P.Shake)); });
}

// ---- UQuorPlayerCameraData ----

void UQuorPlayerCameraData_execGetModeLen(UObject* Self, void* Params)
{
    // These last entry points act on the camera data object, not on the camera itself, so the
    // script must call them on that object. The length is stored without rounding or scaling.
    Thunk<UQuorPlayerCameraData, FQuorNativeFloatResultParams>(
        Self, Params,
        [](UQuorPlayerCameraData& O, FQuorNativeFloatResultParams& P) { P.ReturnValue = O.GetModeLen(); });
}

void UQuorPlayerCameraData_execLenCountPlus(UObject* Self, void* Params)
{
    // The flag is converted in both directions: a bValue of 2 goes in as true, and a true result
    // comes out as 1. The input and the result are separate fields, so the caller's flag survives
    // the call.
    Thunk<UQuorPlayerCameraData, FQuorNativeBoolIntResultParams>(
        Self, Params,
        [](UQuorPlayerCameraData& O, FQuorNativeBoolIntResultParams& P)
        { P.ReturnValue = O.LenCountPlus(P.bValue != 0) ? 1 : 0; });
}

void UQuorPlayerCameraData_execLenCountMinus(UObject* Self, void* Params)
{
    // Differs from the plus version only in the method called, and uses the same record, so the
    // script can handle the two answers identically.
    Thunk<UQuorPlayerCameraData, FQuorNativeBoolIntResultParams>(
        Self, Params,
        [](UQuorPlayerCameraData& O, FQuorNativeBoolIntResultParams& P)
        { P.ReturnValue = O.LenCountMinus(P.bValue != 0) ? 1 : 0; });
}

void UQuorPlayerCameraData_execLenCountToggle(UObject* Self, void*)
{
    // Unlike plus and minus, the toggle takes no flag and reports no result. A script that wants
    // to know the length afterwards has to ask for it separately, for example through GetModeLen.
    PlainThunk<UQuorPlayerCameraData>(Self, [](UQuorPlayerCameraData& O) { O.LenCountToggle(); });
}

void UQuorPlayerCameraData_execInitData(UObject* Self, void*)
{
    // Nothing in this layer makes initialisation run before the length calls, so that order has to
    // be arranged by whoever owns the data object.
    PlainThunk<UQuorPlayerCameraData>(Self, [](UQuorPlayerCameraData& O) { O.InitData(); });
}
