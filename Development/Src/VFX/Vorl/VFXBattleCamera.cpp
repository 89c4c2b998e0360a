/*
 * Chooses one camera from the registered candidates, blends a pose towards it and writes that pose
 * to one spawned camera actor that the player looks through. UpdateBattleView drives a frame:
 * GetActiveCamera chooses, then UpdateCamera has SetCamera note a change of camera and mixes Start
 * and Target into Output. State carries the poses between frames; its LastStamp, the serial of the
 * camera last set or -1 for none, tells a new camera from the same one. World, BattleActor and
 * BattleHost may be null, and the steps that need them are then skipped.
 */
#include "Development/Src/VFX/Vorl/VFXBattleCamera.h"

#include "Development/Src/VFX/Vorl/VFXViewHiding.h"
#include "Development/Src/VFX/Vorl/VFXVorlManager.h"
#include "Platform/Core/Object/Class.h"
#include "Platform/Core/WrapMath.h"
#include "Platform/Engine/Controller.h"
#include "Platform/Engine/World.h"

#include <algorithm>
#include <cmath>

namespace
{
bool IsValidCandidate(const AVFXVorlCameraActor& Camera)
{
    // Truncated to an integer within +-134217727 (NaN fails both tests).
    constexpr float Limit = float(VorlCameraValidRange) + 1.0f;
    return Camera.Validity > -Limit && Camera.Validity < Limit;
}

bool WithinAngle(int32 A, int32 B, int32 Tolerance)
{
    // Angles count 65536 to a turn, and the 16-bit cast keeps the shorter way round: A = 100 and B
    // = 65500 differ by 136, not -65400. Subtracting as unsigned keeps an overflow well defined.
    const int32 Diff = int16(uint16(uint32(A) - uint32(B)));
    return Diff >= -Tolerance && Diff <= Tolerance;
}

template <class T> T Lerp(const T& A, const T& B, float Alpha)
{
    return A + (B - A) * Alpha;
}
} // namespace

void ReadCameraPose(const AVFXVorlCameraActor& Camera, FVorlCameraPose& Pose)
{
    Pose.Location = Camera.Location;
    Pose.Rotation = Camera.Rotation;
    // Quat has to match Rotation, since BlendCameraPoses turns by Quat alone and rebuilds Rotation
    // from the result.
    Pose.Quat = FQuat(Camera.Rotation);
    Pose.FOV = Camera.FOVAngle;
    Pose.AspectRatio = Camera.AspectRatio;
    const AActor* A = Camera.LookAtActors[0];
    const AActor* B = Camera.LookAtActors[1];
    if (A && B)
        Pose.LookAt = (A->Location + B->Location) * 0.5f;
    else if (A || B)
        Pose.LookAt = (A ? A : B)->Location;
}

FVorlCameraPose BlendCameraPoses(const FVorlCameraPose& A, const FVorlCameraPose& B, float T)
{
    FVorlCameraPose Out;
    Out.Location = Lerp(A.Location, B.Location, T);
    Out.FOV = Lerp(A.FOV, B.FOV, T);
    Out.AspectRatio = Lerp(A.AspectRatio, B.AspectRatio, T);
    Out.LookAt = Lerp(A.LookAt, B.LookAt, T);
    Out.Quat = SlerpQuat(A.Quat, B.Quat, T);
    Out.Rotation = Out.Quat.Rotator();
    return Out;
}

void FVorlBattleCamera::RegisterCamera(AVFXVorlCameraActor* Camera)
{
    // Null and repeated cameras are ignored. List order counts, because it settles ties in
    // GetActiveCamera.
    if (Camera && std::find(Candidates.begin(), Candidates.end(), Camera) == Candidates.end())
        Candidates.push_back(Camera);
}

void FVorlBattleCamera::UnregisterCamera(AVFXVorlCameraActor* Camera)
{
    std::erase(Candidates, Camera);
}

AVFXVorlCameraActor* FVorlBattleCamera::FindCameraOfOwner(const UVFXVorlComponent* Owner, int32 N) const
{
    // N counts from 0 among this owner's cameras: the short circuit lowers N just on an owner
    // match, so N = 1 skips the first match and returns the second.
    for (AVFXVorlCameraActor* Camera : Candidates)
        if (Camera && Camera->OwnerComponent == Owner && N-- == 0)
            return Camera;
    return nullptr;
}

AVFXVorlCameraActor* FVorlBattleCamera::GetActiveCamera(float Delta)
{
    AVFXVorlCameraActor* Best = nullptr;
    int32 BestAge = 0;
    for (auto It = Candidates.rbegin(); It != Candidates.rend(); ++It)
    {
        AVFXVorlCameraActor* Camera = *It;
        if (!Camera || !IsValidCandidate(*Camera))
            continue;
        // Age is how far the counter has moved since the camera was stamped, so the smaller age is
        // the younger camera, also after the counter wraps.
        const int32 Age = appWrapSub(CameraStamp, Camera->Serial);
        // Walking from the back with strict tests lets the later of two equal cameras win.
        if (!Best || Camera->Priority < Best->Priority ||
            (Camera->Priority == Best->Priority && Age < BestAge))
        {
            Best = Camera;
            BestAge = Age;
        }
    }
    if (!Best)
        return nullptr;
    if (FVFXVorlManager::IsInGame())
    {
        if ((Best->CameraFlagsActive & VCAM_DelayedSwitch) && BattleActor &&
            (BattleActor->Flags & VBATTLE_DelayCameraSwitch))
        {
            // The test comes before the addition, so the frame that crosses the limit still waits:
            // with a limit of 0.1 and frames of 0.04, three calls answer null and the fourth the
            // camera. A Delta of 0 adds no waiting time.
            if (SwitchDelay < VorlCameraSwitchDelay)
            {
                SwitchDelay += Delta;
                return nullptr;
            }
        }
        else
        {
            SwitchDelay = 0.0f;
        }
    }
    return Best;
}

bool FVorlBattleCamera::IsNearLastCamera(const AVFXVorlCameraActor* Camera, float Distance, int32 Degrees)
{
    const AVFXVorlCameraActor* Active = GetActiveCamera(0.0f);
    if (!Camera || !Active || Camera == Active)
        return false;
    const FVector D = Camera->Location - State.Output.Location;
    if (D.X * D.X + D.Y * D.Y + D.Z * D.Z > Distance * Distance)
        return false;
    // Degrees to rotation units: 90 * 65536 / 360 = 16384.
    const int32 Tolerance = appWrapDiv(appWrapMul(Degrees, 65536), 360, 0);
    const FRotator& R = Camera->Rotation;
    const FRotator& O = State.Output.Rotation;
    return WithinAngle(R.Yaw, O.Yaw, Tolerance) && WithinAngle(R.Pitch, O.Pitch, Tolerance) &&
           WithinAngle(R.Roll, O.Roll, Tolerance);
}

void FVorlBattleCamera::SetCamera(AVFXVorlCameraActor* Camera, float Weight, bool bForceBlend)
{
    FVorlCameraState& S = State;
    S.Previous = S.Output;
    S.BlendWeight = Weight;
    if (Camera)
        ReadCameraPose(*Camera, S.Target);

    const int32 Stamp = Camera ? Camera->Serial : -1;
    const bool bCut = Camera && (Camera->CameraFlagsActive & VCAM_Cut);
    // LastStamp is also -1 after an update without a camera, so the camera that follows such a gap
    // counts as first again: it takes the view and snaps.
    const bool bFirst = S.LastStamp == -1;
    // Only a camera takes the view: with none the view stays where it is.
    if (bFirst && Camera && FVFXVorlManager::IsInGame())
        SetViewToCameraActor();
    // The same camera has refreshed Target and BlendWeight above; leaving now keeps Start, so a
    // running blend goes on from where it began.
    if (Stamp == S.LastStamp)
        return;

    S.Start = S.Previous;
    S.bCameraChanged = true;
    S.TransitionElapsed = 0.0f;
    S.bBlending = false;
    S.bTransitionActive = false;
    if (bFirst)
    {
        S.Start = S.Transition = S.Previous = S.Output = S.Target;
    }
    else
    {
        if (S.TransitionTime != 0.0f)
        {
            GetActiveCamera(0.0f);
            S.Transition = S.Target;
        }
        if (bCut || S.bForceSnap)
            S.Start = S.Output = S.Previous = S.Target;
        else
            S.bBlending = true;
    }
    // After a snap Start equals Target, so a forced blend begins at the camera's own pose and then
    // lags behind as the camera moves while the weight is below 1.
    if (bForceBlend)
        S.bBlending = true;
    S.bForceSnap = false;
    S.LastStamp = Stamp;

    if (Stamp == -1 || !FVFXVorlManager::IsInGame() || !BattleHost)
        return;
    if (S.bResetUnits)
    {
        S.bResetUnits = false;
        BattleHost->ShowFadeGroup(1, GetVorlViewTuning().LockUpCompassShowUnitAlpha);
        BattleHost->ResetUnitCameraAlpha();
    }
    BattleHost->MarkUnitsMovedByTimeline();
    for (int32 Group : S.ShowList)
        BattleHost->ShowFadeGroup(Group, GetVorlViewTuning().VorlCompassShowUnitAlpha);
    // Emptied so that the next camera change does not show these groups again.
    S.ShowList.clear();
    if (Camera && !(Camera->CameraFlagsActive & VCAM_ForceBlendKeepLod) && BattleActor &&
        BattleActor->bReducedLod)
    {
        BattleActor->bReducedLod = false;
        BattleHost->SetLodAndShadowMode(0);
    }
}

void FVorlBattleCamera::UpdateCamera(float Delta, AVFXVorlCameraActor* Camera)
{
    FVorlCameraState& S = State;
    S.Current = Camera;
    if (!Camera)
    {
        // Sets LastStamp to -1 and leaves Output alone, so the view holds its last pose.
        SetCamera(nullptr, 0.0f, false);
        // A delayed switch still has its candidate; the view waits for it.
        if (std::none_of(Candidates.begin(), Candidates.end(),
                         [](const AVFXVorlCameraActor* C) { return C && IsValidCandidate(*C); }))
            GiveViewBackToHost();
        return;
    }
    SetCamera(Camera, Camera->BlendAlpha, (Camera->CameraFlagsActive & VCAM_ForceBlendKeepLod) != 0);
    // With Start at X 0, Target at X 100 and a weight of 0.25, Output lies at X 25. At full weight
    // Start follows the target, so a weight that drops later blends from the last full pose.
    if (S.BlendWeight < 1.0f && S.bBlending)
        S.Output = BlendCameraPoses(S.Start, S.Target, S.BlendWeight);
    else
        S.Output = S.Start = S.Previous = S.Target;

    if (S.TransitionTime != 0.0f)
    {
        S.TransitionElapsed += Delta;
        // The square root makes the move quick at first: after a quarter of the time the alpha is
        // already 0.5.
        if (S.TransitionElapsed < S.TransitionTime && S.bTransitionActive)
            S.Output =
                BlendCameraPoses(S.Output, S.Transition, std::sqrt(S.TransitionElapsed / S.TransitionTime));
        else
            S.TransitionTime = 0.0f;
    }

    if (FVFXVorlManager::IsInGame())
        if (AVFXVorlCameraActor* Actor = GetCameraActor())
        {
            Actor->Location = S.Output.Location;
            Actor->Rotation = S.Output.Rotation;
            Actor->FOVAngle = S.Output.FOV;
            Actor->bConstrainAspectRatio = true;
            Actor->AspectRatio = VorlCameraAspectRatio;
        }
}

int32 FVorlBattleCamera::UpdateBattleView(float Delta, bool bCameraOff)
{
    int32 Snap = BattleActor ? BattleActor->DefaultSnap : 0;
    if (bCameraOff)
        return Snap;
    AVFXVorlCameraActor* Camera = GetActiveCamera(Delta);
    if (Camera)
    {
        // The masked bit replaces the default even when it is 0.
        Snap = Camera->CameraFlagsActive & VCAM_ViewLineTest;
        Camera->bConstrainAspectRatio = true;
        Camera->AspectRatio = VorlCameraAspectRatio;
    }
    UpdateCamera(Delta, Camera);
    return Snap;
}

void FVorlBattleCamera::ResetBattleCamera(int32 Mode)
{
    if (BattleActor)
    {
        uint32& Flags = BattleActor->Flags;
        Flags |= VBATTLE_CameraReset;
        // Mode 1 turns flags of 0x208 into 0x58 over these steps: 0x10 and 0x40 set, 0x200
        // cleared, 0x08 kept.
        Flags = (Flags & ~VBATTLE_CameraResetMode) | ((Mode & 1) ? VBATTLE_CameraResetMode : 0u);
        Flags &= ~VBATTLE_CameraHeld;
    }
    State.TransitionTime = 0.0f;
    State.TransitionWords[0] = State.TransitionWords[1] = 0;
    State.bForceSnap = true;
}

void FVorlBattleCamera::ResetForBattleStart()
{
    State.LastStamp = -1;
}

AVFXVorlCameraActor* FVorlBattleCamera::GetCameraActor()
{
    // A destroyed actor is forgotten first, so that a fresh one can be spawned. The answer is
    // still null without a World or when the spawn fails.
    if (CameraActor && (CameraActor->bDeleteMe || CameraActor->IsPendingKill()))
        CameraActor = nullptr;
    if (!CameraActor && World)
    {
        CameraActor = Cast<AVFXVorlCameraActor>(
            World->SpawnActor(AVFXVorlCameraActor::StaticClass(), NAME_None, FVector(), FRotator()));
        if (CameraActor)
        {
            CameraActor->SetFlags(RF_Transient);
            CameraActor->AspectRatio = VorlCameraAspectRatio;
            CameraActor->bConstrainAspectRatio = true;
        }
    }
    return CameraActor;
}

void FVorlBattleCamera::DestroyCameraActor()
{
    if (!CameraActor)
        return;
    // The view leaves while the actor still exists, so the player is not left looking through a
    // destroyed one.
    RestorePlayerView(0.0f);
    if (World)
        World->DestroyActor(CameraActor);
    CameraActor = nullptr;
}

void FVorlBattleCamera::RestorePlayerView(float BlendTime)
{
    if (APlayerController* PC = World ? World->GetPlayerController(0) : nullptr)
    {
        FViewTargetTransitionParams Params;
        Params.BlendTime = BlendTime;
        PC->SetViewTarget(nullptr, Params); // none: its own pawn
    }
}

void FVorlBattleCamera::GiveViewBackToHost()
{
    APlayerController* PC = World ? World->GetPlayerController(0) : nullptr;
    // Checking the view target leaves alone a view that something else has taken. CameraActor is
    // read directly because GetCameraActor could spawn one.
    if (BattleHost && CameraActor && PC && PC->GetViewTarget() == CameraActor && FVFXVorlManager::IsInGame())
        BattleHost->ResetViewTarget();
}

void FVorlBattleCamera::SetViewToCameraActor()
{
    AVFXVorlCameraActor* Actor = GetCameraActor();
    APlayerController* PC = World ? World->GetPlayerController(0) : nullptr;
    if (Actor && PC)
        PC->SetViewTarget(Actor, FViewTargetTransitionParams{});
}
