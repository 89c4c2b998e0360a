// The drone's movement: line of tracking, the latent moves 601 (toward an
// actor), 603 (free rotation to a point) and 605 (mascot slide), the free
// rotation step and the mascot's start point.
#include "Development/Src/QuorGame/Field/AI/QuorFieldAIDrone.h"

#include "Development/Src/QuorGame/Field/AI/QuorFieldAIDroneLinks.h"
#include "Development/Src/QuorGame/Field/Data/QuorFieldUtility.h"
#include "Development/Src/QuorGame/Field/Manager/QuorField.h"
#include "Platform/Core/WrapMath.h"
#include "Platform/Engine/CollisionComponent.h"
#include "Platform/Engine/Pawn.h"
#include "Platform/Engine/WorldCollision.h"

namespace
{
// Where a line of tracking meets an actor: 12 units above the bottom of its cylinder.
FVector _TrackingPoint(const AActor* Actor, const FVector& Location)
{
    float Radius = 0.0f, Height = 0.0f;
    GetCylinderSize(Actor->CollisionComponent, Radius, Height);
    // The location is taken as the cylinder's centre, so with a Height of 78 the point lies 66
    // units below it.
    return Location - FVector(0.0f, 0.0f, Height - 12.0f);
}

using ADrone = AQuorFieldAI_Drone;
constexpr FLatentPoll PollMoveTracking = &LatentMemberPoll<ADrone, &ADrone::PollMoveTracking>;
constexpr FLatentPoll PollFreeRotation = &LatentMemberPoll<ADrone, &ADrone::PollFinishFreeRotation>;
constexpr FLatentPoll PollMoveMascot = &LatentMemberPoll<ADrone, &ADrone::PollMoveMascot>;
} // namespace
// These numbers must match the LATENT_Drone constants, since the moves start their latent action
// with the constants and are polled by the number registered here.
IMPLEMENT_LATENT_ACTION(601, PollMoveTracking)
IMPLEMENT_LATENT_ACTION(603, PollFreeRotation)
IMPLEMENT_LATENT_ACTION(605, PollMoveMascot)

bool AQuorFieldAI_Drone::LineOfTrackingTo(const AActor* Actor, const FVector* ViewPoint) const
{
    // A strafing drone counts as in sight before anything else is tested, even with a null Actor.
    if (ControllerFlags & CONTROLLERFLAG_Strafe)
        return true;
    UWorld* World = GetWorld();
    if (!Actor || !World || (!ViewPoint && !Pawn))
        return false;
    const FVector Start = ViewPoint ? *ViewPoint : _TrackingPoint(Pawn, Pawn->Location);
    const FVector End = _TrackingPoint(Actor, Actor->Location);
    FCheckResult Hit;
    // A true result means the trace met nothing. A trace stopped by the tracked actor itself also
    // counts as a clear line.
    return World->SingleLineCheck(Hit, Pawn, Start, End, LINE_OF_TRACKING_TRACE_FLAGS) || Hit.Actor == Actor;
}

bool AQuorFieldAI_Drone::LineOfTrackingToPoint(const FVector& Point, const FVector* ViewPoint) const
{
    UWorld* World = GetWorld();
    // A zero vector is taken as no point, so the world origin itself cannot be tested.
    if (Point.IsZero() || !World || !Pawn)
        return false;
    const FVector Start = ViewPoint ? *ViewPoint : _TrackingPoint(Pawn, Pawn->Location);
    // A bare point has no cylinder, so the pawn's own is used, as if the pawn stood with its
    // centre at Point.
    const FVector End = _TrackingPoint(Pawn, Point);
    FCheckResult Hit;
    return World->SingleLineCheck(Hit, Pawn, Start, End, LINE_OF_TRACKING_TRACE_FLAGS);
}

void AQuorFieldAI_Drone::UpdateTracking()
{
    if (!Pawn)
        return;
    MoveDirection = Destination - Pawn->Location;
    // With a Focus actor set, the focal point is left alone.
    if (!Focus)
        FocalPoint = Destination;
    LastTrackedPoint = Destination;
}

void AQuorFieldAI_Drone::MoveTracking(AActor* Target, AActor* ViewFocus, float Offset, bool bStrafe,
                                      const bool* bWalk)
{
    if (!Pawn)
        return;
    // Without a ViewFocus the drone looks at the target, and a null bWalk keeps the pawn's current
    // walking state.
    if (!BeginMoveToward(LATENT_DroneMoveTracking, Target, ViewFocus ? ViewFocus : Target, Offset, bStrafe,
                         bWalk ? *bWalk : Pawn->bIsWalking))
        return;
    UpdateTracking();
    MovePawnToward(Destination, MoveTarget);
}

void AQuorFieldAI_Drone::PollMoveTracking(float DeltaSeconds)
{
    PollMoveToward(DeltaSeconds);
}

void AQuorFieldAI_Drone::UpdatePawnRotation()
{
    if (GetLatentAction() != LATENT_DroneMoveTracking || !Pawn)
        return;
    // A null MoveTarget fails the sight test and ends the move, unless the drone strafes; then
    // speed alone decides. Speed is horizontal, so a pawn that is purely falling counts as
    // stopped.
    if (!LineOfTrackingTo(MoveTarget, nullptr) || Pawn->Velocity.Size2D() < 1.0f)
    {
        Pawn->Acceleration = FVector();
        EndLatentAction();
        return;
    }
    UpdateTracking();
}

void AQuorFieldAI_Drone::MoveMascot()
{
    if (!Pawn)
        return;
    // SlideEnd and SlideDuration must be set before this call; it reads the end point, and the
    // poll reads the duration.
    SlideStart = Pawn->Location;
    SlideElapsed = 0.0f;
    MoveTarget = nullptr;
    Pawn->bReachedDestination = false;
    Pawn->ResetDesiredSpeed();
    Pawn->DestinationOffset = 0.0f;
    Pawn->NextPathRadius = 0.0f;
    SetMoveTimer(SlideEnd - SlideStart);
    Destination = SlideEnd;
    SetLatentAction(LATENT_DroneMoveMascot);
    ControllerFlags &= ~(CONTROLLERFLAG_Adjusting | CONTROLLERFLAG_Strafe);
    UpdateTracking();
}

void AQuorFieldAI_Drone::PollMoveMascot(float DeltaSeconds)
{
    if (!Pawn)
    {
        EndLatentAction();
        return;
    }
    SlideElapsed += DeltaSeconds;
    // A zero duration ends here on the first poll, which keeps the division below from running
    // with zero.
    if (SlideElapsed >= SlideDuration)
    {
        EndLatentAction();
        Pawn->SetLocation(SlideEnd);
        // The focal point goes 100 units ahead along the current facing, because SlideEnd itself
        // is now the pawn's location and would give no direction.
        FocalPoint = SlideEnd + Pawn->Rotation.Vector() * 100.0f;
        return;
    }
    const FVector Path = SlideEnd - SlideStart;
    // The position is worked out from the start, not added up per frame, so errors do not build
    // up: 300 units over 2 seconds puts the pawn 75 units along after 0.5 seconds.
    Pawn->SetLocation(SlideStart + Path.SafeNormal() * (Path.Size() / SlideDuration * SlideElapsed));
    UpdateTracking();
}

void AQuorFieldAI_Drone::FinishFreeRotation()
{
    ControllerFlags |= CONTROLLERFLAG_FreeRotation;
    SetLatentAction(LATENT_DroneFreeRotation);
}

void AQuorFieldAI_Drone::PollFinishFreeRotation(float)
{
    // TickFreeRotation clears the flag on reaching the target yaw, and that is what lets the
    // latent action finish.
    if (!Pawn || !(ControllerFlags & CONTROLLERFLAG_FreeRotation))
        EndLatentAction();
}

void AQuorFieldAI_Drone::TickFreeRotation(float DeltaSeconds)
{
    if (!YawRate && !PitchRate && !RollRate)
    {
        if (DroneFlags & QDRONE_TURN_BITS)
        {
            if (GetDroneLinks().FacingStep)
                GetDroneLinks().FacingStep(Pawn, DeltaSeconds);
            RememberedRotation = Pawn->Rotation;
        }
        return;
    }
    const int32 OldYaw = Pawn->Rotation.Yaw & 0xFFFF;
    const int32 Step = appRound(float(YawRate) * DeltaSeconds);
    int32 NewYaw = appWrapAdd(OldYaw, Step) & 0xFFFF;
    if (ControllerFlags & CONTROLLERFLAG_FreeRotation)
    {
        const int32 TargetYaw = (TurnTarget - Pawn->Location).Rotation().Yaw & 0xFFFF;
        // How far the target lies ahead in the turning direction.
        const int32 Ahead = YawRate >= 0 ? (TargetYaw - OldYaw) & 0xFFFF : (OldYaw - TargetYaw) & 0xFFFF;
        // The mask in Ahead handles the wrap at 65536: from 65000 to 500 turning up is 1036 units,
        // turning down 64500. A step of 1100 upward would overshoot, so the yaw lands exactly on
        // the target.
        if ((Step < 0 ? -Step : Step) >= Ahead)
        {
            NewYaw = TargetYaw;
            ControllerFlags &= ~CONTROLLERFLAG_FreeRotation;
            FocalPoint = TurnTarget;
            Focus = nullptr;
        }
    }
    if (NewYaw == OldYaw)
        return;
    FRotator Turned = Pawn->Rotation;
    Turned.Yaw = NewYaw;
    if (UWorld* World = GetWorld())
    {
        FCheckResult Hit;
        World->MoveActor(Pawn, FVector(), Turned, 0, Hit);
    }
    else
        Pawn->SetRotation(Turned);
    // The desired yaws follow the turn, so that rotation toward them does not pull the pawn back.
    DesiredRotation.Yaw = NewYaw;
    Pawn->DesiredRotation.Yaw = NewYaw;
}

int32 AQuorFieldAI_Drone::CalcMascotStartPoint(AActor* Base, float Distance, int32 Angle)
{
    APawn* Player = GQuorField ? GQuorField->GetPlayerPawn() : nullptr;
    if (!Player || !Pawn || !Base)
        return 0;
    const float Measured = AngleBetweenXY(Base->Rotation.Vector(), Player->Location - Base->Location);
    // Multiplying before dividing keeps precision: 90 degrees gives 16383, while 65535 / 360 first
    // would give 16380. The sign of the measured angle then picks the side.
    int32 Turn = appWrapMul(Angle, 65535) / 360;
    if (Measured < 0.0f)
        Turn = appWrapNeg(Turn);
    // The yaw starts from the direction player to Base, so an Angle of 0 puts the mascot on the
    // line toward Base.
    const int32 Yaw = appWrapAdd((Base->Location - Player->Location).Rotation().Yaw, Turn) & 0xFFFF;
    Pawn->SetLocation(Player->Location + FRotator(0, Yaw, 0).Vector() * Distance);
    FRotator Facing = Pawn->Rotation;
    // This needs the new location set above, as the mascot faces the player from there.
    Facing.Yaw = (Player->Location - Pawn->Location).Rotation().Yaw & 0xFFFF;
    Pawn->SetRotation(Facing);
    Pawn->DesiredRotation = Facing;
    FocalPoint = Player->Location;
    // The answer is also 0 when the slot is empty, though the pawn has been moved by then.
    return AskDroneLink(GetDroneLinks().PlaceMascot, 0, Pawn);
}
