/*
 * Runs a timeline's camera shot and sets the priorities of the cameras its play registered. At
 * start an instance spawns a camera actor, registers it with the battle camera and settles whether
 * it cuts in and whether it carries on the previous shot. Each update evaluates the curves, places
 * the camera and adds the shake last; stop unregisters the actor before destroying it. The
 * priority tracks hold no camera themselves: they look cameras up by owning component, so they
 * reach only those already registered for the same play.
 */
#include "Development/Src/VFX/Vorl/VFXTrackCamera.h"

#include "Development/Src/QuorGame/Field/QuorBattle.h"
#include "Development/Src/QuorGame/Field/QuorBattleWords.h"
#include "Development/Src/QuorGame/Field/QuorPawnBase.h"
#include "Development/Src/VFX/Vorl/VFXBattleActor.h"
#include "Development/Src/VFX/Vorl/VFXBattleCamera.h"
#include "Development/Src/VFX/Vorl/VFXVorlComponent.h"
#include "Development/Src/VFX/Vorl/VFXVorlManager.h"
#include "Platform/Core/Object/Class.h"
#include "Platform/Core/Random.h"
#include "Platform/Engine/World.h"

#include <cmath>

IMPLEMENT_CLASS(UVFXTrackCamera)
IMPLEMENT_CLASS(UVFXTrackInstanceCamera)
IMPLEMENT_CLASS(UVFXTrackPrioCamera)
IMPLEMENT_CLASS(UVFXTrackInstancePrioCamera)
IMPLEMENT_STRUCT(FVorlPriorityKey)
IMPLEMENT_CLASS(UVFXTrackPrioCamera2)
IMPLEMENT_CLASS(UVFXTrackInstancePrioCamera2)

namespace
{
// The battle effect actor sets the request's caster up at its approach point.
void _PlaceCaster(const FVorlPlayParam& Request)
{
    if (AVFXBattleActor* Actor = FVFXVorlManager::GetBattleActor())
    {
        // The request is const, so the actor works on a copy, and whatever it writes to Entry ends
        // with this call.
        FVorlPlayParam Entry = Request;
        Actor->ComputeApproachPoint(Entry);
    }
}

// A uniform fraction from one appRand draw (0..32767 over 32767).
float _RandFraction()
{
    return float(appRand()) / 32767.0f;
}

// The battle host while the game plays in a world, else null.
AQuorBattle* _GameHost()
{
    return FVFXVorlManager::IsInGame() && GWorld ? FVFXVorlManager::GetQuorBattle() : nullptr;
}

// Takes the highlight off all units of the host, so that a following _MarkUnits leaves only the
// shot's own units highlighted. Empty slots are skipped.
void _ClearCloseUpMarks(AQuorBattle& Host)
{
    for (AQuorPawnBase* Pawn : Host.UnitPawns)
        if (Pawn)
            Pawn->BattleStateBits &= ~BATTLESTATE_Highlighted;
}

void _SetLodAndShadowMode(int32 Mode)
{
    if (FVorlBattleHostView* Host = FVFXVorlManager::GetBattleHostView())
        Host->SetLodAndShadowMode(Mode);
}

// The held and close-up marks the flags ask for on one pawn, set or cleared.
void _Mark(AActor* Unit, uint32 Flags, uint32 HeldBit, uint32 CloseUpBit, bool bSet)
{
    AQuorPawnBase* Pawn = Cast<AQuorPawnBase>(Unit);
    if (!Pawn)
        return;
    // The two marks are independent: a flag word asking only for the held mark leaves the
    // highlight as it was, both when setting and when clearing.
    if (Flags & HeldBit)
        Pawn->ActorFlags =
            bSet ? (Pawn->ActorFlags | ACTORBATTLE_Held) : (Pawn->ActorFlags & ~ACTORBATTLE_Held);
    if (Flags & CloseUpBit)
        Pawn->BattleStateBits = bSet ? (Pawn->BattleStateBits | BATTLESTATE_Highlighted)
                                     : (Pawn->BattleStateBits & ~BATTLESTATE_Highlighted);
}

// Needs an Owner. OnInstanceStop tests for one, and in an update a non-null Camera means that
// OnInstanceStart had found one.
void _MarkUnits(const UVFXTrackInstance* Instance, uint32 Flags, bool bSet)
{
    _Mark(Instance->Owner->GetUnit(0), Flags, VCAMTRACK_MarkCasterHeld, VCAMTRACK_MarkCasterCloseUp, bSet);
    _Mark(Instance->Owner->GetUnit(1), Flags, VCAMTRACK_MarkTargetHeld, VCAMTRACK_MarkTargetCloseUp, bSet);
}

// Whether a new shot of Request continues the last camera's: the caster is
// the last play's target, or its caster when that play is followed by camera.
bool _ContinuesLastShot(const FVorlPlayParam& Request, const AVFXVorlCameraActor* Last)
{
    const UVFXVorlComponent* LastPlay = Last ? Last->OwnerComponent : nullptr;
    if (!LastPlay)
        return false;
    const FVorlPlayParam& LastRequest = LastPlay->GetPlayParam();
    // After a play in which A acts on B, a shot with B as caster continues it. A second shot with
    // A as caster does so only if the earlier play carried VORLPLAY_FollowedByCamera.
    return Request.Caster == LastRequest.Target ||
           ((LastRequest.PlayFlags & VORLPLAY_FollowedByCamera) && Request.Caster == LastRequest.Caster);
}

// The orbit of a continued shot: the point follows the pawn, the camera
// eases to 1000 out and 500 up from it and looks at it.
void _Orbit(AVFXVorlCameraActor& Camera)
{
    // With no pawn to follow, the target is the point itself, so the step below is zero and the
    // point stays put.
    const FVector PawnPos = Camera.FollowPawn ? Camera.FollowPawn->Location : Camera.FollowPoint;
    // Each call closes a fifth of the gap: from 100 units away the point moves 20, then 16.
    Camera.FollowPoint += (PawnPos - Camera.FollowPoint) * 0.2f;
    // The focus stays at height 1 whatever the pawn's height, so only horizontal movement of the
    // pawn shifts the view.
    const FVector Focus(Camera.FollowPoint.X, Camera.FollowPoint.Y, 1.0f);
    const FVector D = Camera.Location - Focus;
    FVector2D N(D.X, D.Y);
    const float Size2 = D.X * D.X + D.Y * D.Y;
    // A camera straight above the focus has no horizontal direction; N stays zero there to avoid
    // dividing by zero.
    if (Size2 < 1e-8f)
        N = FVector2D(0.0f, 0.0f);
    else if (Size2 != 1.0f)
        N = FVector2D(D.X / std::sqrt(Size2), D.Y / std::sqrt(Size2));
    // Distance and height ease separately. A camera 2000 out and 1000 up goes to 1800 and 900 in
    // one call; at 1000 and 500 the corrections vanish.
    const FVector Relative(D.X + (N.X * 1000.0f - D.X) * 0.2f, D.Y + (N.Y * 1000.0f - D.Y) * 0.2f,
                           D.Z + (500.0f - D.Z) * 0.2f);
    // The direction is taken from the location before this call's step, so swapping these two
    // assignments would change the view.
    Camera.Rotation = (Focus - Camera.Location).Rotation();
    // Relative is measured from the focus, so its height of 1 is added back to Z.
    Camera.Location =
        FVector(Camera.FollowPoint.X + Relative.X, Camera.FollowPoint.Y + Relative.Y, Relative.Z + 1.0f);
    Camera.ForceUpdateComponents(false, true);
}
} // namespace

void UVFXTrackCamera::StaticRegisterProperties(UClass*)
{
    // The track's fields are edited data (CPF_Edit), while the running state of the instances is
    // registered as CPF_Transient.
    VDK_PROPERTY(UVFXTrackCamera, FOVCurve, CPF_Edit);
    VDK_PROPERTY(UVFXTrackCamera, AspectRatioCurve, CPF_Edit);
    VDK_PROPERTY(UVFXTrackCamera, BlendCurve, CPF_Edit);
    VDK_PROPERTY(UVFXTrackCamera, HandoverDistance, CPF_Edit);
    VDK_PROPERTY(UVFXTrackCamera, HandoverAngle, CPF_Edit);
    VDK_PROPERTY(UVFXTrackCamera, EndOffset, CPF_Edit);
    VDK_PROPERTY(UVFXTrackCamera, CameraFlags, CPF_Edit);
    VDK_PROPERTY(UVFXTrackCamera, ShakeAmplitudeMax, CPF_Edit);
    VDK_PROPERTY(UVFXTrackCamera, ShakeAmplitudeMin, CPF_Edit);
    VDK_PROPERTY(UVFXTrackCamera, ShakeAmplitudeCurve, CPF_Edit);
    VDK_PROPERTY(UVFXTrackCamera, ShakePeriodMax, CPF_Edit);
    VDK_PROPERTY(UVFXTrackCamera, ShakePeriodMin, CPF_Edit);
    VDK_PROPERTY(UVFXTrackCamera, ShakePeriodCurve, CPF_Edit);
}

UVFXTrackInstance* UVFXTrackCamera::CreateInstance(UObject* Outer)
{
    return MakeTrackInstance<UVFXTrackInstanceCamera>(this, Outer);
}

void UVFXTrackCamera::OnInstanceStart(UVFXTrackInstance* Instance)
{
    auto* Inst = Cast<UVFXTrackInstanceCamera>(Instance);
    FVorlBattleCamera* BattleCamera = FVFXVorlManager::GetBattleCamera();
    // With any of these absent nothing is spawned, and while Camera is null UpdateInstance returns
    // early.
    if (!Inst || !Inst->Owner || !BattleCamera || !GWorld)
        return;
    Inst->ShakeOffset = FVector();
    // DrawShake adds a period to the timer instead of replacing it, so the timer must be zero
    // before the first draw.
    Inst->ShakeTimer = 0.0f;
    Inst->DrawShake();

    auto* Camera = Cast<AVFXVorlCameraActor>(
        GWorld->SpawnActor(AVFXVorlCameraActor::StaticClass(), NAME_None, FVector(), FRotator()));
    if (!Camera)
        return;
    Inst->Camera = Camera;
    Camera->SetFlags(RF_Transient);
    Camera->Serial = BattleCamera->NextCameraStamp();
    Camera->AspectRatio = VorlCameraAspectRatio;
    Camera->bConstrainAspectRatio = true;
    const FVorlPlayParam& Request = Inst->Owner->GetPlayParam();
    // Without the follow flag both this and the look-at actor are null, which also rules out the
    // orbit further down.
    Camera->FollowPawn = (CameraFlags & VCAMTRACK_FollowCaster) ? Request.Caster : nullptr;
    Camera->LookAtActors[0] = Camera->FollowPawn;
    Camera->BlendAlpha = 0.0f;
    Camera->CameraFlagsActive = ((CameraFlags & VCAMTRACK_FollowCaster) ? VCAM_FollowCaster : 0u) |
                                ((CameraFlags & VCAMTRACK_CameraOption) ? VCAM_ViewLineTest : 0u);
    Camera->HandoverDistance = HandoverDistance;
    Camera->HandoverAngle = HandoverAngle;
    Camera->OwnerComponent = Inst->Owner;
    BattleCamera->RegisterCamera(Camera);

    // The camera has to be in place before IsNearLastCamera compares it below.
    Inst->ApplyToActor(Camera, false);
    const float T = Inst->GetTrackTime();
    Camera->AspectRatio = AspectRatioCurve.Evaluate(T);
    Camera->FOVAngle = FOVCurve.Evaluate(T);
    Camera->BlendAlpha = BlendCurve.Evaluate(T);
    // A cut is assumed and taken back only for a blended shot near the last camera. At a blend
    // alpha of 1 the distance is not even tested; at 0.5 the handover limits decide.
    // UVFXTrackPrioCamera2 reads this flag later to choose a priority.
    Camera->CameraFlagsActive |= VCAM_Cut;
    if (Camera->BlendAlpha < 1.0f && BattleCamera->IsNearLastCamera(Camera, HandoverDistance, HandoverAngle))
        Camera->CameraFlagsActive &= ~VCAM_Cut;
    // A candidate from here on: the handover test above compared it with
    // the camera active before it.
    Camera->Validity = 0.0f;

    if (AQuorBattle* Host = _GameHost())
    {
        if (CameraFlags & VCAMTRACK_CloseUpMarks)
            _ClearCloseUpMarks(*Host);
        // The host's event play hands over to this one.
        if ((Request.PlayFlags & VORLPLAY_CameraHandover) && Host->SceneTimelineHandle != -1 &&
            FVFXVorlManager::FindRunningVorl(Host->SceneTimelineHandle))
        {
            // A camera track that stops may leave its EndOffset in State.CarryOffset, so the carry
            // is reset after the old play is ended, not before. Clearing the handle keeps a later
            // start from ending the same play again.
            FVFXVorlManager::EndVorlBySerial(Host->SceneTimelineHandle);
            Host->SceneTimelineHandle = -1;
            _PlaceCaster(Request);
            BattleCamera->State.ResetCarry();
        }
    }
    if (!(CameraFlags & VCAMTRACK_ContinueShot))
        return;
    if (BattleCamera->BattleActor)
        BattleCamera->BattleActor->bReducedLod = true;
    const AVFXVorlCameraActor* Last = BattleCamera->State.Current;
    // FollowPawn is tested first because it equals the request's caster here; a null caster could
    // otherwise match a null target of the last play.
    if (Camera->FollowPawn && Last && Last != Camera && _ContinuesLastShot(Request, Last))
    {
        // The same height of 1 that _Orbit gives its focus.
        Camera->FollowPoint = FVector(Camera->FollowPawn->Location.X, Camera->FollowPawn->Location.Y, 1.0f);
        Camera->CameraFlagsActive |= VCAM_Orbit;
        // Replaces the pose set by ApplyToActor, so the first orbit step eases away from where the
        // last camera stood.
        Camera->Location = Last->Location;
        Camera->Rotation = Last->Rotation;
    }
    else
    {
        Camera->CameraFlagsActive |= VCAM_FreshShot;
        BattleCamera->State.ResetCarry();
    }
}

void UVFXTrackCamera::UpdateInstance(UVFXTrackInstance* Instance, float DeltaSeconds)
{
    auto* Inst = Cast<UVFXTrackInstanceCamera>(Instance);
    AVFXVorlCameraActor* Camera = Inst ? Inst->Camera : nullptr;
    FVorlBattleCamera* BattleCamera = FVFXVorlManager::GetBattleCamera();
    if (!Camera || !BattleCamera)
        return;
    AQuorBattle* Host = _GameHost();
    // The marks are renewed on every update in which this camera is the active one, so a shot that
    // loses the view and regains it marks its units again.
    if (Host && (CameraFlags & VCAMTRACK_Marks) && BattleCamera->GetActiveCamera(0.0f) == Camera)
    {
        // Must come before _MarkUnits, or it would wipe the highlights this shot sets.
        if (CameraFlags & VCAMTRACK_CloseUpMarks)
            _ClearCloseUpMarks(*Host);
        _MarkUnits(Inst, CameraFlags, true);
        if (!(CameraFlags & VCAMTRACK_ContinueShot) && (CameraFlags & VCAMTRACK_CloseUpMarks))
            _SetLodAndShadowMode(1);
    }

    const float T = Inst->GetTrackTime();
    Camera->AspectRatio = AspectRatioCurve.Evaluate(T);
    Camera->FOVAngle = FOVCurve.Evaluate(T);
    Camera->BlendAlpha = BlendCurve.Evaluate(T);

    // The flag is chosen once at start. While it is set, the timeline's points no longer place the
    // camera.
    if (Camera->CameraFlagsActive & VCAM_Orbit)
        _Orbit(*Camera);
    else
        Inst->ApplyToActor(Camera, (CameraFlags & VCAMTRACK_KeepAboveGround) != 0);

    // The overshoot carries over: with 0.02 left, a frame of 0.03 gives -0.01, and a new period of
    // 0.10 leaves 0.09. At most one draw happens per update.
    Inst->ShakeTimer -= DeltaSeconds;
    if (Inst->ShakeTimer <= 0.0f)
        Inst->DrawShake();
    const FVector& S = Inst->ShakeOffset;
    // A negligible offset is skipped, which saves a second component update.
    if (std::fabs(S.X) >= 0.0001f || std::fabs(S.Y) >= 0.0001f || std::fabs(S.Z) >= 0.0001f)
    {
        // The offset is turned from camera axes into world axes. With a yaw of 90 degrees and no
        // pitch or roll, an X offset of 5 moves the camera 5 along world Y.
        const FRotationMatrix Axes(Camera->Rotation);
        Camera->Location += Axes.GetAxis(0) * S.X + Axes.GetAxis(1) * S.Y + Axes.GetAxis(2) * S.Z;
        Camera->ForceUpdateComponents(false, true);
    }
}

void UVFXTrackCamera::OnInstanceStop(UVFXTrackInstance* Instance)
{
    auto* Inst = Cast<UVFXTrackInstanceCamera>(Instance);
    if (!Inst)
        return;
    FVorlBattleCamera* BattleCamera = FVFXVorlManager::GetBattleCamera();
    if (AVFXVorlCameraActor* Camera = Inst->Camera)
    {
        if (BattleCamera)
        {
            // Asked while the camera is still registered; only a shot that is active when it ends
            // passes its offset on.
            if (BattleCamera->GetActiveCamera(0.0f) == Camera)
                BattleCamera->State.CarryOffset = EndOffset;
            BattleCamera->UnregisterCamera(Camera);
            // State must not keep pointing at an actor that is about to be destroyed.
            if (BattleCamera->State.Current == Camera)
                BattleCamera->State.Current = nullptr;
        }
        if (UWorld* World = Camera->GetWorld())
            World->DestroyActor(Camera);
        Inst->Camera = nullptr;
    }
    // The active camera is not asked for here, because marks set earlier stay on the units after
    // the shot loses the view.
    if (Inst->Owner && _GameHost() && (CameraFlags & VCAMTRACK_Marks))
    {
        _MarkUnits(Inst, CameraFlags, false);
        if (!(CameraFlags & VCAMTRACK_ContinueShot) && (CameraFlags & VCAMTRACK_CloseUpMarks))
            _SetLodAndShadowMode(1);
    }
}

void UVFXTrackCamera::ResetInstance(UVFXTrackInstance* Instance)
{
    // Only forgets the actor; unregistering and destroying it belong to OnInstanceStop.
    if (auto* Inst = Cast<UVFXTrackInstanceCamera>(Instance))
        Inst->Camera = nullptr;
}

void UVFXTrackInstanceCamera::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXTrackInstanceCamera, Camera, CPF_Transient);
    VDK_PROPERTY(UVFXTrackInstanceCamera, ShakeTimer, CPF_Transient);
    VDK_PROPERTY(UVFXTrackInstanceCamera, ShakeOffset, CPF_Transient);
}

void UVFXTrackInstanceCamera::AddReferencedObjects(TArray<UObject*>& Out)
{
    Super::AddReferencedObjects(Out);
    // Reports the spawned actor to the garbage collector as in use for as long as the instance
    // points at it.
    if (Camera)
        Out.push_back(Camera);
}

bool UVFXTrackInstanceCamera::IsFinished() const
{
    if (!Super::IsFinished())
        return false;
    // Without a battle effect actor nothing can hold the shot, so it finishes like any other.
    if (Owner && (Owner->GetPlayParam().PlayFlags & VORLPLAY_CameraHandover))
        if (AVFXBattleActor* Battle = FVFXVorlManager::GetBattleActor())
            return (Battle->BattleState.Flags & VBATTLE_HoldHandoverCamera) == 0;
    return true;
}

// Per axis the offset is (minimum + fraction * range) * curve with a random sign. Limits of 2 and
// 6, a fraction of 0.25 and a curve value of 0.5 give 3 * 0.5, so +1.5 or -1.5.
void UVFXTrackInstanceCamera::DrawShake()
{
    const auto* CameraTrack = Cast<UVFXTrackCamera>(Track);
    if (!CameraTrack)
        return;
    const float T = GetTrackTime();
    const FVector& Min = CameraTrack->ShakeAmplitudeMin;
    const FVector Range = CameraTrack->ShakeAmplitudeMax - Min;
    FVector Amplitude = Min;
    // Equal limits on all axes use up no random numbers, but a range on one axis draws for all
    // three.
    if (Range.X != 0.0f || Range.Y != 0.0f || Range.Z != 0.0f)
    {
        // Separate locals fix the order of the draws; as constructor arguments they could be
        // evaluated in any order.
        const float FX = _RandFraction();
        const float FY = _RandFraction();
        const float FZ = _RandFraction();
        Amplitude = FVector(Min.X + FX * Range.X, Min.Y + FY * Range.Y, Min.Z + FZ * Range.Z);
    }
    const FVector Factor = CameraTrack->ShakeAmplitudeCurve.Evaluate(T);
    Amplitude = FVector(Amplitude.X * Factor.X, Amplitude.Y * Factor.Y, Amplitude.Z * Factor.Z);
    if (Amplitude.X == 0.0f && Amplitude.Y == 0.0f && Amplitude.Z == 0.0f)
    {
        ShakeOffset = FVector();
    }
    else
    {
        // Of the 32768 possible values 16384 lie above 16383, so both signs are equally likely.
        const bool bNegX = appRand() > 16383;
        const bool bNegY = appRand() > 16383;
        const bool bNegZ = appRand() > 16383;
        ShakeOffset = FVector(bNegX ? -Amplitude.X : Amplitude.X, bNegY ? -Amplitude.Y : Amplitude.Y,
                              bNegZ ? -Amplitude.Z : Amplitude.Z);
    }
    const float Period = CameraTrack->ShakePeriodMin +
                         _RandFraction() * (CameraTrack->ShakePeriodMax - CameraTrack->ShakePeriodMin);
    // A period of zero leaves the timer at or below zero, which makes the next update draw again.
    ShakeTimer += Period * CameraTrack->ShakePeriodCurve.Evaluate(T);
}

// ---- Camera priority tracks ----

namespace
{
// Every camera the instance's play registered gets Priority, or the host's
// camera priority with VPRIOCAM_UseHostPriority and a battle host.
template <class TPriorityOf>
void _WriteCameraPriorities(const UVFXTrackInstance* Instance, uint32 Flags, TPriorityOf&& PriorityOf)
{
    FVorlBattleCamera* BattleCamera = FVFXVorlManager::GetBattleCamera();
    if (!BattleCamera || !Instance->Owner)
        return;
    // Asks for the owner's cameras by index until there are no more; a play without registered
    // cameras writes nothing.
    for (int32 N = 0;; ++N)
    {
        AVFXVorlCameraActor* Camera = BattleCamera->FindCameraOfOwner(Instance->Owner, N);
        if (!Camera)
            break;
        Camera->Priority = PriorityOf(*Camera);
        // The host's value replaces the computed one, which stands when there is no battle host.
        if (Flags & VPRIOCAM_UseHostPriority)
            if (AQuorBattle* Host = FVFXVorlManager::GetQuorBattle())
                Camera->Priority = Host->CameraPriority;
    }
}

// The lowest value is written as a subtraction because 2147483648 does not fit an int32 literal.
// The float marker is 2 to the 31st, which a float holds exactly, unlike 2147483647.
constexpr int32 NoKeyPriority = 2147483647;
constexpr int32 LowestPriority = -2147483647 - 1;
constexpr float NoMinimumPriority = 2147483648.0f;

// A priority value truncated toward zero; beyond the int32 range it stops
// at the ends (NaN gives 0) rather than being undefined.
int32 _TruncatePriority(float Value)
{
    // Only NaN differs from itself. It would fail both range tests below and reach the cast, so it
    // is caught first.
    if (!(Value == Value))
        return 0;
    if (Value >= 2147483648.0f)
        return NoKeyPriority;
    if (Value <= -2147483648.0f)
        return LowestPriority;
    // In range by now: 7.9 becomes 7 and -7.9 becomes -7.
    return int32(Value);
}
} // namespace

void UVFXTrackPrioCamera::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXTrackPrioCamera, PriorityCurve, CPF_Edit);
    VDK_PROPERTY(UVFXTrackPrioCamera, PriorityFlags, CPF_Edit);
}

UVFXTrackInstance* UVFXTrackPrioCamera::CreateInstance(UObject* Outer)
{
    return MakeTrackInstance<UVFXTrackInstancePrioCamera>(this, Outer);
}

void UVFXTrackPrioCamera::UpdateInstance(UVFXTrackInstance* Instance, float)
{
    auto* Inst = Cast<UVFXTrackInstancePrioCamera>(Instance);
    if (!Inst)
        return;
    // The instance keeps the untruncated curve value; the cameras get the integer.
    Inst->CurrentPriority = PriorityCurve.Evaluate(Inst->GetTrackTime());
    const int32 Priority = _TruncatePriority(Inst->CurrentPriority);
    _WriteCameraPriorities(Inst, PriorityFlags, [Priority](const AVFXVorlCameraActor&) { return Priority; });
}

void UVFXTrackInstancePrioCamera::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXTrackInstancePrioCamera, CurrentPriority, CPF_Transient);
}

void FVorlPriorityKey::StaticRegisterProperties(UScriptStruct*)
{
    VDK_PROPERTY(FVorlPriorityKey, Time, CPF_Edit);
    VDK_PROPERTY(FVorlPriorityKey, Priority, CPF_Edit);
}

// One pass over unsorted keys. With (time 0, priority 5), (2, 9) and (1, 3) at T = 1.5, the first
// is taken, the second is still ahead and the third replaces the first, giving 3.
int32 FindKeyedCameraPriority(const TArray<FVorlPriorityKey>& Keys, float T)
{
    int32 Best = NoKeyPriority;
    // Below any time a key is expected to have; a key at or before it would not be chosen.
    float BestTime = -100000.0f;
    for (const FVorlPriorityKey& Key : Keys)
        if (T >= Key.Time && Key.Time > BestTime)
        {
            Best = _TruncatePriority(Key.Priority);
            BestTime = Key.Time;
        }
    return Best;
}

void UVFXTrackPrioCamera2::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXTrackPrioCamera2, PriorityKeys, CPF_Edit);
    VDK_PROPERTY(UVFXTrackPrioCamera2, PriorityFlags, CPF_Edit);
}

UVFXTrackInstance* UVFXTrackPrioCamera2::CreateInstance(UObject* Outer)
{
    return MakeTrackInstance<UVFXTrackInstancePrioCamera2>(this, Outer);
}

void UVFXTrackPrioCamera2::OnInstanceStart(UVFXTrackInstance* Instance)
{
    auto* Inst = Cast<UVFXTrackInstancePrioCamera2>(Instance);
    if (!Inst)
        return;
    // Found once per start. Without keys the marker stays, and UpdateInstance recognises it; the
    // field's default of 0 would pass for a real minimum, so this has to run before the first
    // update.
    Inst->MinimumPriority = NoMinimumPriority;
    for (const FVorlPriorityKey& Key : PriorityKeys)
        if (Key.Priority < Inst->MinimumPriority)
            Inst->MinimumPriority = Key.Priority;
}

void UVFXTrackPrioCamera2::UpdateInstance(UVFXTrackInstance* Instance, float)
{
    auto* Inst = Cast<UVFXTrackInstancePrioCamera2>(Instance);
    if (!Inst)
        return;
    const int32 Best = FindKeyedCameraPriority(PriorityKeys, Inst->GetTrackTime());
    // A float cannot hold every int32, and NoKeyPriority rounds up to 2147483648, so the
    // priorities below are worked out from Best and not from this field.
    Inst->KeyedPriority = float(Best);
    // Cut cameras take the key in force; blended ones the smallest key.
    const int32 CutPriority = Best == NoKeyPriority ? LowestPriority : Best;
    // With keys (1, 5) and (2, 3), at time 0.5 a cut camera gets the lowest priority, as no key is
    // in force yet, while a blended one already gets 3. At 1.5 they get 5 and 3.
    const int32 BlendPriority = Inst->MinimumPriority >= NoMinimumPriority
                                    ? LowestPriority
                                    : _TruncatePriority(Inst->MinimumPriority);
    _WriteCameraPriorities(Inst, PriorityFlags,
                           [&](const AVFXVorlCameraActor& Camera)
                           { return (Camera.CameraFlagsActive & VCAM_Cut) ? CutPriority : BlendPriority; });
}

void UVFXTrackInstancePrioCamera2::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXTrackInstancePrioCamera2, KeyedPriority, CPF_Transient);
    VDK_PROPERTY(UVFXTrackInstancePrioCamera2, MinimumPriority, CPF_Transient);
}
