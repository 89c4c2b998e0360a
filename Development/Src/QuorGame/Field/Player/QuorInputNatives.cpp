/*
 * Bridges script calls to UQuorPlayerInput and AQuorInput: a thunk gets an untyped object and,
 * where it needs one, a raw parameter block, calls one method and writes the answer back into the
 * block. The private templates hold the repeated shapes (plain call, bool answer, VKey query,
 * history list), and thunks with other parameters spell out the same steps by hand. The thunks
 * keep no state of their own, so whatever a call changes lives in the object or the block. When
 * the object is missing or of another class nothing is called, and a result field keeps the value
 * it had.
 */
#include "Development/Src/QuorGame/Field/Player/QuorInputNatives.h"

#include "Development/Src/QuorGame/Core/QuorGameNatives.h"
#include "Development/Src/QuorGame/Field/Player/QuorInput.h"
#include "Development/Src/QuorGame/Field/Player/QuorPlayerInput.h"

namespace
{
// The object and the parameter block of a native; null when either is missing.
template <class TObject> TObject* Target(UObject* Self)
{
    // Null covers both a missing object and one of another class, so callers need a single pointer
    // test before they use it.
    return Cast<TObject>(Self);
}

template <class TParams> TParams* Block(void* Params)
{
    // The cast checks nothing at run time: the block type a caller names must match, field for
    // field, what the script call laid out. A null pointer stays null, and callers test for that.
    return static_cast<TParams*>(Params);
}

// A native without parameters or result.
template <class TObject, void (TObject::*Op)()> void CallPlain(UObject* Self)
{
    // Only the object is tested, because these natives ignore their parameter pointer; a null
    // block does not stop the call.
    if (TObject* Obj = Target<TObject>(Self))
        (Obj->*Op)();
}

// A native answering a bool from no parameters.
template <class TObject, bool (TObject::*Op)() const> void CallBoolResult(UObject* Self, void* Params)
{
    // Op is fixed at compile time, but a virtual method called through a member pointer still
    // dispatches on the object's real class, so a subclass override is the one that runs.
    TObject* Obj = Target<TObject>(Self);
    auto* P = Block<FQuorNativeBoolResultParams>(Params);
    // The answer is stored as exactly 1 or 0. If the call is skipped, a block fresh from its
    // initializers still reads 0, while a reused one still holds its previous answer.
    if (Obj && P)
        P->ReturnValue = (Obj->*Op)() ? 1 : 0;
}

// A native taking a VKey and answering a bool.
template <bool (UQuorPlayerInput::*Op)(uint8) const> void CallVKeyQuery(UObject* Self, void* Params)
{
    UQuorPlayerInput* Obj = Target<UQuorPlayerInput>(Self);
    auto* P = Block<FQuorNativeVKeyQueryParams>(Params);
    // The VKey goes through as the byte the script gave, 0 to 255, with no range test at this
    // level.
    if (Obj && P)
        P->ReturnValue = (Obj->*Op)(P->VKey) ? 1 : 0;
}

// A native answering one of the key histories; the script result takes a copy.
template <TArray<FName> (UQuorPlayerInput::*Op)() const> void CallHistory(UObject* Self, void* Params)
{
    UQuorPlayerInput* Obj = Target<UQuorPlayerInput>(Self);
    auto* P = Block<FQuorNativeNameListResultParams>(Params);
    // The assignment replaces the old contents instead of appending, so the block must already
    // hold a constructed list. The script may then edit its list without touching the recorded
    // history.
    if (Obj && P)
        P->ReturnValue = (Obj->*Op)();
}
} // namespace

// ---- UQuorPlayerInput ----

void UQuorPlayerInput_execMakeKeyMap(UObject* Self, void*)
{
    CallPlain<UQuorPlayerInput, &UQuorPlayerInput::MakeKeyMap>(Self);
}

void UQuorPlayerInput_execResetKeySetting(UObject* Self, void*)
{
    CallPlain<UQuorPlayerInput, &UQuorPlayerInput::ResetKeySetting>(Self);
}

void UQuorPlayerInput_execLoadKeySetting(UObject* Self, void*)
{
    CallPlain<UQuorPlayerInput, &UQuorPlayerInput::LoadKeySetting>(Self);
}

void UQuorPlayerInput_execSaveKeySetting(UObject* Self, void*)
{
    CallPlain<UQuorPlayerInput, &UQuorPlayerInput::SaveKeySetting>(Self);
}

void UQuorPlayerInput_execClearKeyStatus(UObject* Self, void* Params)
{
    UQuorPlayerInput* Obj = Target<UQuorPlayerInput>(Self);
    auto* P = Block<FQuorNativeVKeyParams>(Params);
    // Without a block there is no VKey to name, so the call is dropped rather than made with a
    // default.
    if (Obj && P)
        Obj->ClearKeyStatus(P->VKey);
}

void UQuorPlayerInput_execClearKeyStatusAll(UObject* Self, void* Params)
{
    UQuorPlayerInput* Obj = Target<UQuorPlayerInput>(Self);
    // A null block is accepted here and means mode 0, so the clear still goes ahead, unlike in the
    // other thunks that take parameters. Default lives until the function returns, which covers
    // the whole use of P.
    const FQuorNativeClearAllParams Default;
    const auto* P = Params ? Block<FQuorNativeClearAllParams>(Params) : &Default;
    if (Obj)
        Obj->ClearKeyStatusAll(P->Mode);
}

void UQuorPlayerInput_execUpdateKeyStatus(UObject* Self, void* Params)
{
    UQuorPlayerInput* Obj = Target<UQuorPlayerInput>(Self);
    auto* P = Block<FQuorNativeDeltaTimeParams>(Params);
    if (Obj && P)
        Obj->UpdateKeyStatus(P->DeltaTime);
}

void UQuorPlayerInput_execIsKeyTrg(UObject* Self, void* Params)
{
    UQuorPlayerInput* Obj = Target<UQuorPlayerInput>(Self);
    // The key comes as an FName, so CallVKeyQuery, whose Op takes a uint8, cannot serve this thunk
    // or IsKeyPrs below.
    auto* P = Block<FQuorNativeKeyQueryParams>(Params);
    if (Obj && P)
        P->ReturnValue = Obj->IsKeyTrg(P->Key) ? 1 : 0;
}

void UQuorPlayerInput_execIsKeyPrs(UObject* Self, void* Params)
{
    UQuorPlayerInput* Obj = Target<UQuorPlayerInput>(Self);
    auto* P = Block<FQuorNativeKeyQueryParams>(Params);
    if (Obj && P)
        P->ReturnValue = Obj->IsKeyPrs(P->Key) ? 1 : 0;
}

void UQuorPlayerInput_execIsVKeyTrg(UObject* Self, void* Params)
{
    CallVKeyQuery<&UQuorPlayerInput::IsVKeyTrg>(Self, Params);
}

void UQuorPlayerInput_execIsVKeyTrgOff(UObject* Self, void* Params)
{
    CallVKeyQuery<&UQuorPlayerInput::IsVKeyTrgOff>(Self, Params);
}

void UQuorPlayerInput_execIsVKeyPrs(UObject* Self, void* Params)
{
    CallVKeyQuery<&UQuorPlayerInput::IsVKeyPrs>(Self, Params);
}

void UQuorPlayerInput_execIsVKeyRpt(UObject* Self, void* Params)
{
    CallVKeyQuery<&UQuorPlayerInput::IsVKeyRpt>(Self, Params);
}

void UQuorPlayerInput_execSetVKeyMask(UObject* Self, void* Params)
{
    UQuorPlayerInput* Obj = Target<UQuorPlayerInput>(Self);
    auto* P = Block<FQuorNativeSetVKeyMaskParams>(Params);
    // Any nonzero bMask counts as true, 2 as well as 1. The method's own answer is folded to 1 or
    // 0 on the way back.
    if (Obj && P)
        P->ReturnValue = Obj->SetVKeyMask(P->VKey, P->bMask != 0) ? 1 : 0;
}

void UQuorPlayerInput_execGetVKeyMask(UObject* Self, void* Params)
{
    UQuorPlayerInput* Obj = Target<UQuorPlayerInput>(Self);
    auto* P = Block<FQuorNativeGetVKeyMaskParams>(Params);
    if (Obj && P)
        P->ReturnValue = Obj->GetVKeyMask(P->VKey) ? 1 : 0;
}

void UQuorPlayerInput_execIsMoveInputMasked(UObject* Self, void* Params)
{
    CallBoolResult<UQuorPlayerInput, &UQuorPlayerInput::IsMoveInputMasked>(Self, Params);
}

void UQuorPlayerInput_execIsLookInputMasked(UObject* Self, void* Params)
{
    CallBoolResult<UQuorPlayerInput, &UQuorPlayerInput::IsLookInputMasked>(Self, Params);
}

void UQuorPlayerInput_execGetKeyAxis(UObject* Self, void* Params)
{
    UQuorPlayerInput* Obj = Target<UQuorPlayerInput>(Self);
    auto* P = Block<FQuorNativeKeyAxisParams>(Params);
    if (Obj && P)
        P->ReturnValue = Obj->GetKeyAxis(P->Axis);
}

void UQuorPlayerInput_execGetMousePerX(UObject* Self, void* Params)
{
    UQuorPlayerInput* Obj = Target<UQuorPlayerInput>(Self);
    auto* P = Block<FQuorNativeFloatResultParams>(Params);
    if (Obj && P)
        P->ReturnValue = Obj->GetMousePerX();
}

void UQuorPlayerInput_execClearHistKey(UObject* Self, void*)
{
    CallPlain<UQuorPlayerInput, &UQuorPlayerInput::ClearHistKey>(Self);
}

void UQuorPlayerInput_execStartHistKey(UObject* Self, void*)
{
    CallPlain<UQuorPlayerInput, &UQuorPlayerInput::StartHistKey>(Self);
}

void UQuorPlayerInput_execStopHistKey(UObject* Self, void*)
{
    CallPlain<UQuorPlayerInput, &UQuorPlayerInput::StopHistKey>(Self);
}

void UQuorPlayerInput_execGetHistKeyPad(UObject* Self, void* Params)
{
    CallHistory<&UQuorPlayerInput::GetHistKeyPad>(Self, Params);
}

void UQuorPlayerInput_execGetHistKey360(UObject* Self, void* Params)
{
    CallHistory<&UQuorPlayerInput::GetHistKey360>(Self, Params);
}

void UQuorPlayerInput_execGetHistKeyMouse(UObject* Self, void* Params)
{
    CallHistory<&UQuorPlayerInput::GetHistKeyMouse>(Self, Params);
}

void UQuorPlayerInput_execGetHistKeyOther(UObject* Self, void* Params)
{
    CallHistory<&UQuorPlayerInput::GetHistKeyOther>(Self, Params);
}

// ---- AQuorInput ----

void AQuorInput_execPolling(UObject* Self, void*)
{
    CallPlain<AQuorInput, &AQuorInput::Polling>(Self);
}

void AQuorInput_execGetNewKey(UObject* Self, void* Params)
{
    AQuorInput* Obj = Target<AQuorInput>(Self);
    auto* P = Block<FQuorNativeNameResultParams>(Params);
    // GetNewKey as AQuorInput defines it only returns NewKey, so reading does not use the key up:
    // a second read gets the same name until something overwrites it.
    if (Obj && P)
        P->ReturnValue = Obj->GetNewKey();
}

void AQuorInput_execSetNewKey(UObject* Self, void* Params)
{
    AQuorInput* Obj = Target<AQuorInput>(Self);
    auto* P = Block<FQuorNativeNameParams>(Params);
    // Writes the field that GetNewKey reads. A None name is passed on like any other, which lets a
    // script blank the stored key.
    if (Obj && P)
        Obj->SetNewKey(P->Key);
}

void AQuorInput_execIsPressDecideKey(UObject* Self, void* Params)
{
    CallBoolResult<AQuorInput, &AQuorInput::IsPressDecideKey>(Self, Params);
}

void AQuorInput_execIsPressCancelKey(UObject* Self, void* Params)
{
    CallBoolResult<AQuorInput, &AQuorInput::IsPressCancelKey>(Self, Params);
}

void AQuorInput_execIsPressUpKey(UObject* Self, void* Params)
{
    CallBoolResult<AQuorInput, &AQuorInput::IsPressUpKey>(Self, Params);
}

void AQuorInput_execIsPressDownKey(UObject* Self, void* Params)
{
    CallBoolResult<AQuorInput, &AQuorInput::IsPressDownKey>(Self, Params);
}

void AQuorInput_execIsPressLeftKey(UObject* Self, void* Params)
{
    CallBoolResult<AQuorInput, &AQuorInput::IsPressLeftKey>(Self, Params);
}

void AQuorInput_execIsPressRightKey(UObject* Self, void* Params)
{
    CallBoolResult<AQuorInput, &AQuorInput::IsPressRightKey>(Self, Params);
}

void AQuorInput_execIsPressBigKey(UObject* Self, void* Params)
{
    CallBoolResult<AQuorInput, &AQuorInput::IsPressBigKey>(Self, Params);
}

// A further query can reuse CallBoolResult only if its method is const, takes no parameters and
// returns bool; any other signature fails to compile as the template argument.
void AQuorInput_execIsPressSmallKey(UObject* Self, void* Params)
{
    CallBoolResult<AQuorInput, &AQuorInput::IsPressSmallKey>(Self, Params);
}
