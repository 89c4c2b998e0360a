/*
 * Runs the head look-at and rumble tracks, both of which write to something that several running
 * tracks may share: a pawn's look-at control and the global pad state. Each start takes the next
 * number from a counter, the pawn's LookAtCounter or GRumbleGeneration, and update and stop act
 * only while the instance's number is still the current one. The newest start therefore wins, and
 * an older track ending late cannot switch off its successor. The footstep kind only registers its
 * saved values.
 */
#include "Development/Src/VFX/Vorl/VFXTrackLookAt.h"

#include "Development/Src/QuorGame/Field/QuorBattleWords.h"
#include "Development/Src/QuorGame/Field/QuorPawnBase.h"
#include "Development/Src/VFX/Vorl/VFXAnimServices.h"
#include "Development/Src/VFX/Vorl/VFXVorlComponent.h"
#include "Development/Src/VFX/Vorl/VFXVorlManager.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Object/Class.h"
#include "Platform/Core/Random.h"
#include "Platform/Engine/Controller.h"
#include "Platform/Engine/ForceFeedback.h"
#include "Platform/Engine/GameViewportClient.h"
#include "Platform/Engine/LocalPlayer.h"
#include "Platform/Engine/SkelControl.h"

IMPLEMENT_CLASS(UVFXTrackHeadLookAt)
IMPLEMENT_CLASS(UVFXTrackInstanceHeadLookAt)
IMPLEMENT_CLASS(UVFXTrackForceFeedback)
IMPLEMENT_CLASS(UVFXTrackInstanceForceFeedback)
IMPLEMENT_CLASS(UVFXTrackFootStep)
IMPLEMENT_CLASS(UVFXTrackInstanceFootStep)

namespace
{
// The look-at control of the instance's unit, or null.
USkelControlLookAt* _LookAtControl(const UVFXTrackInstanceHeadLookAt* Inst)
{
    // Looked up anew on each call rather than kept in the instance, so callers must check for null
    // every time.
    return Cast<USkelControlLookAt>(FindLookAtControl(Inst->Unit));
}

// The pawn when the instance still holds its look-at ticket and has a target.
AQuorPawnBase* _OwningPawn(const UVFXTrackInstanceHeadLookAt* Inst)
{
    AQuorPawnBase* Pawn = Cast<AQuorPawnBase>(Inst->Unit);
    // With the counter at 0, a first track takes ticket 1 and a second on the same pawn takes 2.
    // The first then no longer matches, so its updates and its stop leave the control alone, even
    // after the second has stopped.
    return Pawn && Inst->Ticket == Pawn->LookAtCounter && Inst->Target ? Pawn : nullptr;
}
} // namespace

// ---- Head look-at ----

void UVFXTrackHeadLookAt::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXTrackHeadLookAt, LookAtUnit, CPF_Edit);
    VDK_PROPERTY(UVFXTrackHeadLookAt, LookAtPoint, CPF_Edit);
    VDK_PROPERTY(UVFXTrackHeadLookAt, LookAtStrengthCurve, CPF_Edit);
}

void UVFXTrackInstanceHeadLookAt::StaticRegisterProperties(UClass*)
{
    // Unit stays the first property because GetInstanceActor takes an instance's actor from there.
    VDK_PROPERTY(UVFXTrackInstanceHeadLookAt, Unit, CPF_Transient);
    VDK_PROPERTY(UVFXTrackInstanceHeadLookAt, Target, CPF_Transient);
    VDK_PROPERTY(UVFXTrackInstanceHeadLookAt, Ticket, CPF_Transient);
}

UVFXTrackInstance* UVFXTrackHeadLookAt::CreateInstance(UObject* Outer)
{
    return MakeTrackInstance<UVFXTrackInstanceHeadLookAt>(this, Outer);
}

void UVFXTrackHeadLookAt::RenameReferences(const FName& OldName, const FName& NewName)
{
    Super::RenameReferences(OldName, NewName);
    // LookAtPoint refers to another track by name, so it has to follow when that track is renamed.
    if (LookAtPoint == OldName)
        LookAtPoint = NewName;
}

void UVFXTrackHeadLookAt::OnInstanceStart(UVFXTrackInstance* Instance)
{
    auto* Inst = Cast<UVFXTrackInstanceHeadLookAt>(Instance);
    if (!Inst || !Inst->Owner)
        return;
    Inst->Unit = LookAtUnit == LOOKAT_NoUnit ? nullptr : Inst->Owner->GetUnit(LookAtUnit);
    AQuorPawnBase* Pawn = Cast<AQuorPawnBase>(Inst->Unit);
    if (!Pawn)
        return;
    // The target is another track's instance, not a fixed place, so the head can follow it as it
    // moves.
    Inst->Target = Inst->Owner->FindPointInstance(LookAtPoint);
    if (!Inst->Target)
        return;
    USkelControlLookAt* Control = _LookAtControl(Inst);
    if (!Control)
        return;
    Control->SetSkelControlActive(true);
    // Taken last, once pawn, target and control are all known. A start that fails earlier leaves
    // the counter as it was and does not take the pawn from a track already steering it.
    Inst->Ticket = ++Pawn->LookAtCounter;
}

void UVFXTrackHeadLookAt::UpdateInstance(UVFXTrackInstance* Instance, float)
{
    auto* Inst = Cast<UVFXTrackInstanceHeadLookAt>(Instance);
    if (!Inst || !Inst->Unit)
        return;
    const AQuorPawnBase* Pawn = Cast<AQuorPawnBase>(Inst->Unit);
    if (!Pawn)
    {
        debugf(TEXT("VFX WARNING: %s class is not extends QuorPawnBase!!"),
               *Inst->Unit->GetClass()->GetName());
        return;
    }
    // While the pawn is move-locked, or once a newer track holds it, the control is not written
    // and keeps what it was last given.
    if ((Pawn->BattleStateBits & BATTLESTATE_MoveLocked) || !_OwningPawn(Inst))
        return;
    USkelControlLookAt* Control = _LookAtControl(Inst);
    if (!Control)
        return;
    // The target's location is written into this instance's own Location, which is then handed to
    // the control.
    Inst->Target->GetLocation(Inst->Location);
    Control->SetTargetLocation(Inst->Location);
    const float Strength = LookAtStrengthCurve.Evaluate(Inst->GetTrackTime(), Inst->Owner);
    // At once: the platform's look-at control has no blend of its own beside the strength.
    Control->ControlStrength = Control->StrengthTarget = Strength;
    // With no time left and the target equal to the strength, there is nothing for the control to
    // blend toward until the next update.
    Control->BlendTimeToGo = 0.0f;
}

void UVFXTrackHeadLookAt::OnInstanceStop(UVFXTrackInstance* Instance)
{
    auto* Inst = Cast<UVFXTrackInstanceHeadLookAt>(Instance);
    if (!Inst || !_OwningPawn(Inst))
        return;
    if (USkelControlLookAt* Control = _LookAtControl(Inst))
        Control->SetSkelControlActive(false);
}

// ---- Rumble ----

void UVFXTrackForceFeedback::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXTrackForceFeedback, RumbleStrengthMax, CPF_Edit);
    VDK_PROPERTY(UVFXTrackForceFeedback, RumbleStrengthMin, CPF_Edit);
    VDK_PROPERTY(UVFXTrackForceFeedback, RumbleStrengthCurve, CPF_Edit);
    VDK_PROPERTY(UVFXTrackForceFeedback, RumbleIntervalMax, CPF_Edit);
    VDK_PROPERTY(UVFXTrackForceFeedback, RumbleIntervalMin, CPF_Edit);
    VDK_PROPERTY(UVFXTrackForceFeedback, RumbleIntervalCurve, CPF_Edit);
}

void UVFXTrackInstanceForceFeedback::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXTrackInstanceForceFeedback, Countdown, CPF_Transient);
    VDK_PROPERTY(UVFXTrackInstanceForceFeedback, Strength, CPF_Transient);
    VDK_PROPERTY(UVFXTrackInstanceForceFeedback, Generation, CPF_Transient);
}

UVFXTrackInstance* UVFXTrackForceFeedback::CreateInstance(UObject* Outer)
{
    return MakeTrackInstance<UVFXTrackInstanceForceFeedback>(this, Outer);
}

namespace
{
// appRand's range mapped onto [0, 1].
constexpr float RUMBLE_RandScale = 3.051851e-05f;

// One pulse: a new strength, and the countdown lengthened by a new interval.
void _RumblePulse(const UVFXTrackForceFeedback* Track, UVFXTrackInstanceForceFeedback* Inst)
{
    const float T = Inst->GetTrackTime();
    float Base = Track->RumbleStrengthMin;
    // Minimum 100 and maximum 300 with a draw of 16384 give about 100 + 200 * 0.5 = 200, before
    // the curve's factor. Equal bounds skip the draw and use the minimum.
    if (Track->RumbleStrengthMax != Track->RumbleStrengthMin)
        Base += float(appRand()) * (Track->RumbleStrengthMax - Track->RumbleStrengthMin) * RUMBLE_RandScale;
    Inst->Strength = Track->RumbleStrengthCurve.Evaluate(T, Inst->Owner) * Base;
    const float Interval =
        Track->RumbleIntervalMin +
        float(appRand()) * (Track->RumbleIntervalMax - Track->RumbleIntervalMin) * RUMBLE_RandScale;
    // Added rather than assigned, so the overshoot of the last pulse is kept: a countdown at -0.05
    // with an interval of 0.5 and a curve factor of 1 becomes 0.45, and the average rhythm does
    // not drift with the frame rate.
    Inst->Countdown += Track->RumbleIntervalCurve.Evaluate(T, Inst->Owner) * Interval;
}

// Whether the player lets the pad rumble now: no player controller, or one
// without the no-rumble flag whose force-feedback setting is on.
bool _PlayerAllowsRumble()
{
    const ULocalPlayer* Player = GetLocalPlayer(0);
    const APlayerController* Controller = Player ? Player->Actor : nullptr;
    if (!Controller)
        return true;
    if (Controller->ControllerFlags & CONTROLLERFLAG_NoRumble)
        return false;
    UGameViewportClient* Client = Player->ViewportClient;
    const UForceFeedbackManager* Settings = Client ? Client->GetForceFeedbackManager() : nullptr;
    // A missing viewport client or settings object counts as allowed; only a setting that is
    // switched off refuses.
    return !Settings || Settings->bAllowForceFeedback;
}
} // namespace

void UVFXTrackForceFeedback::OnInstanceStart(UVFXTrackInstance* Instance)
{
    auto* Inst = Cast<UVFXTrackInstanceForceFeedback>(Instance);
    if (!Inst)
        return;
    // The pulse adds to the countdown, so what an earlier run left must be cleared first.
    Inst->Countdown = 0.0f;
    Inst->Strength = 0.0f;
    // From here on, update and stop of older rumble instances return early. The number is not
    // given back at stop, so an older track does not resume.
    Inst->Generation = ++GRumbleGeneration;
    _RumblePulse(this, Inst);
}

void UVFXTrackForceFeedback::UpdateInstance(UVFXTrackInstance* Instance, float DeltaSeconds)
{
    auto* Inst = Cast<UVFXTrackInstanceForceFeedback>(Instance);
    if (!Inst || Inst->Generation != GRumbleGeneration)
        return;
    Inst->Countdown -= DeltaSeconds;
    // At most one pulse is drawn per update; if the countdown is still not above zero afterwards,
    // the next update draws again.
    if (Inst->Countdown <= 0.0f)
        _RumblePulse(this, Inst);
    // Silenced before the permission check, so a refusal leaves the pad still. The countdown has
    // already run by then, so pulses keep their rhythm while rumble is refused. Outside the game
    // the check is skipped.
    GRumbleActive = 0;
    GRumbleStrength = 0;
    if (FVFXVorlManager::IsInGame() && !_PlayerAllowsRumble())
        return;
    GRumbleActive = 1;
    // Saturated: a strength past the motor's range must not wrap to a weak rumble.
    GRumbleStrength = uint16(appTrunc(Clamp(Inst->Strength, 0.0f, 65535.0f)));
}

void UVFXTrackForceFeedback::OnInstanceStop(UVFXTrackInstance* Instance)
{
    const auto* Inst = Cast<UVFXTrackInstanceForceFeedback>(Instance);
    // Without this check, the end of an older track would cut off the rumble of a newer one.
    if (!Inst || Inst->Generation != GRumbleGeneration)
        return;
    GRumbleActive = 0;
    GRumbleStrength = 0;
}

// ---- Footstep ----

void UVFXTrackFootStep::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXTrackFootStep, FootStepValueA, CPF_Edit);
    VDK_PROPERTY(UVFXTrackFootStep, FootStepValueB, CPF_Edit);
}
