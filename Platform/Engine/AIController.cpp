/*
 * Starts latent moves of the pawn and carries them on frame by frame. A start method stores the
 * target, timer and focus, sets the latent number and steers once; the poll registered for that
 * number then runs until it calls EndLatentAction. Each poll counts MoveTimer down, tests for
 * arrival and sets the pawn's acceleration and desired rotation. Nothing here changes the pawn's
 * location itself.
 */
#include "Platform/Engine/AIController.h"

#include "Platform/Engine/CollisionComponent.h"
#include "Platform/Engine/NavigationPoint.h"
#include "Platform/Engine/Pawn.h"
#include "Platform/Engine/WorldCollision.h"

IMPLEMENT_CLASS(AAIController)

namespace
{
// How far apart touching cylinders may still stand: a blocked move stops a
// little short of contact.
constexpr float TouchSlack = 2.0f;

// A null actor yields a cylinder of size zero, which is how a bare point is measured as a goal.
void _Cylinder(const AActor* Actor, float& Radius, float& Height)
{
    Radius = Height = 0.0f;
    if (Actor)
        GetCylinderSize(Actor->CollisionComponent, Radius, Height);
}

constexpr FLatentPoll PollMoveToPoint = &LatentMemberPoll<AAIController, &AAIController::PollMoveTo>;
constexpr FLatentPoll PollMoveTowardGoal = &LatentMemberPoll<AAIController, &AAIController::PollMoveToward>;
} // namespace
// The literals must equal LATENT_MoveTo and LATENT_MoveToward, or the number set at the start
// would not lead to these polls.
IMPLEMENT_LATENT_ACTION(501, PollMoveToPoint)
IMPLEMENT_LATENT_ACTION(503, PollMoveTowardGoal)

void AAIController::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(AAIController, AdjustLoc, CPF_Transient);
    VDK_PROPERTY(AAIController, ControllerFlags, CPF_Transient);
}

void AAIController::SetMoveTimer(const FVector& MoveDir)
{
    if (!Pawn)
        return;
    const float Speed = Pawn->DesiredSpeed * Pawn->GetGroundSpeed();
    // At desired speed 0.5 and ground speed 600 the pawn makes 300 a second, so 600 units get 1 +
    // 1.3 * 2 = 3.6 seconds. A speed of zero gets one second and avoids the division.
    MoveTimer = Speed > 0.0f ? 1.0f + 1.3f * MoveDir.Size() / Speed : 1.0f;
}

FVector AAIController::GetDestinationOf(const AActor* Target) const
{
    return Target ? Target->Location : FVector();
}

void AAIController::MoveTo(const FVector& Dest, AActor* ViewFocus, bool bWalk)
{
    if (!Pawn)
        return;
    Pawn->SetWalking(bWalk);
    MoveTarget = nullptr;
    Pawn->bReachedDestination = false;
    // Comes before SetMoveTimer, which reads DesiredSpeed.
    Pawn->ResetDesiredSpeed();
    Pawn->DestinationOffset = 0.0f;
    Pawn->NextPathRadius = 0.0f;
    Focus = ViewFocus;
    Destination = Dest;
    // UpdatePawnRotation reads FocalPoint only when there is no focus actor, so it is set only in
    // that case.
    if (!Focus)
        FocalPoint = Dest;
    SetMoveTimer(Dest - Pawn->Location);
    ControllerFlags &= ~(CONTROLLERFLAG_Adjusting | CONTROLLERFLAG_Strafe);
    SetLatentAction(LATENT_MoveTo);
    // Steers at once instead of waiting for the first poll. The result can be ignored because
    // PollMoveTo tests for arrival again.
    MovePawnToward(Destination, nullptr);
}

void AAIController::MoveToward(AActor* Goal, AActor* ViewFocus, float DestinationOffset, bool bUseStrafing,
                               bool bWalk)
{
    if (BeginMoveToward(LATENT_MoveToward, Goal, ViewFocus, DestinationOffset, bUseStrafing, bWalk))
        MovePawnToward(Destination, MoveTarget);
}

bool AAIController::BeginMoveToward(int32 LatentNumber, AActor* Goal, AActor* ViewFocus,
                                    float DestinationOffset, bool bUseStrafing, bool bWalk)
{
    if (!Pawn || !Goal)
        return false;
    if (bWalk != Pawn->bIsWalking)
        Pawn->SetWalking(bWalk);
    MoveTarget = Goal;
    Pawn->bReachedDestination = false;
    Pawn->ResetDesiredSpeed();
    Pawn->DestinationOffset = DestinationOffset;
    Pawn->NextPathRadius = 0.0f;
    SetMoveTimer(Goal->Location - Pawn->Location);
    Focus = ViewFocus ? ViewFocus : Goal;
    Destination = GetDestinationOf(Goal);
    SetLatentAction(LatentNumber);
    ControllerFlags &= ~(CONTROLLERFLAG_Adjusting | CONTROLLERFLAG_Strafe);
    // Strafing needs something to face other than where the pawn goes.
    if (bUseStrafing && Focus != Goal)
        ControllerFlags |= CONTROLLERFLAG_Strafe;
    return true;
}

// Needs a pawn, which the callers have checked. The horizontal and vertical distances are judged
// separately, as between upright cylinders.
bool AAIController::HasReached(const FVector& Dest, const AActor* Goal) const
{
    float Radius, Height;
    _Cylinder(Pawn, Radius, Height);
    float GoalRadius = 0.0f, GoalHeight = 0.0f;
    _Cylinder(Goal, GoalRadius, GoalHeight);
    const FVector Dir = Dest - Pawn->Location;
    const float Reach = Radius + GoalRadius + Pawn->DestinationOffset;
    // Radii 34 and 40 with no offset allow 74 + 2 = 76; a bare point allows 34, without slack. The
    // Max keeps a negative offset from pulling the range below the pawn's own radius: with -50,
    // Reach is 24 but 34 + 2 is allowed.
    const float Allowed = Max(Radius, Reach) + (GoalRadius > 0.0f ? TouchSlack : 0.0f);
    return Dir.Size2D() <= Allowed && std::abs(Dir.Z) <= Height + GoalHeight + Pawn->GetMaxStepHeight();
}

bool AAIController::MovePawnToward(const FVector& Dest, const AActor* Goal)
{
    if (HasReached(Dest, Goal))
    {
        Pawn->Acceleration = FVector();
        Pawn->bReachedDestination = true;
        return true;
    }
    FVector Dir = Dest - Pawn->Location;
    // Steering is horizontal only; height differences are left to the physics mode.
    Dir.Z = 0.0f;
    Pawn->Acceleration = Dir.SafeNormal() * Pawn->AccelRate;
    return false;
}

void AAIController::PollMoveToward(float DeltaSeconds)
{
    MoveTimer -= DeltaSeconds;
    // The null tests come before the members are read. A falling pawn is spared the timeout, so
    // its move goes on at least until it stops falling.
    if (!MoveTarget || MoveTarget->bDeleteMe || !Pawn || Pawn->bDeleteMe ||
        (MoveTimer < 0.0f && Pawn->Physics != PHYS_Falling))
    {
        if (Pawn)
            Pawn->Acceleration = FVector();
        EndLatentAction();
        return;
    }
    if (IsAdjusting())
    {
        // Steer to the adjust point first; passing it counts as reaching it.
        const FVector Before = AdjustLoc - Pawn->Location;
        if (MovePawnToward(AdjustLoc, nullptr) || (Before | (AdjustLoc - Pawn->Location)) < 0.0f)
            ControllerFlags &= ~CONTROLLERFLAG_Adjusting;
        // A navigation point can come within reach during the detour, and the move then ends
        // without visiting the adjust point.
        if (MoveTarget->IsA<ANavigationPoint>() && HasReached(MoveTarget->Location, MoveTarget))
        {
            Pawn->Acceleration = FVector();
            EndLatentAction();
        }
        return;
    }
    // Read again each frame, because the target may have moved since the last one.
    Destination = GetDestinationOf(MoveTarget);
    if (MovePawnToward(Destination, MoveTarget))
    {
        EndLatentAction();
        return;
    }
    // A walking pawn right above a destination it cannot step down to.
    float Radius, Height;
    _Cylinder(Pawn, Radius, Height);
    const FVector Dir = Destination - Pawn->Location;
    // With radius 34 and step height 35, the destination must lie more than 2 * 35 + 34 = 104
    // below and less than 34 away sideways.
    if (Pawn->Physics == PHYS_Walking && Dir.Size2D() < Radius &&
        -Dir.Z > 2.0f * Pawn->GetMaxStepHeight() + Radius)
    {
        // A second subtraction in the same frame, so time runs out twice as fast while the pawn
        // stands there.
        MoveTimer -= DeltaSeconds;
        FCheckResult Hit;
        UWorld* World = GetWorld();
        if (World && !World->SingleLineCheck(Hit, Pawn, Destination, Pawn->Location, TRACE_World) &&
            Hit.Actor != MoveTarget)
        {
            Pawn->Acceleration = FVector();
            EndLatentAction();
            return;
        }
    }
    UpdatePawnRotation();
    // UpdatePawnRotation is virtual, so the action is looked up again in case an override has
    // ended it.
    if (GetLatentAction() != 0 && MoveTarget->IsA<APawn>())
        Pawn->ResetDesiredSpeed();
}

void AAIController::PollMoveTo(float DeltaSeconds)
{
    MoveTimer -= DeltaSeconds;
    // MovePawnToward stands last so that it runs only with a live pawn and time left; it steers as
    // well as tests.
    if (!Pawn || Pawn->bDeleteMe || (MoveTimer < 0.0f && Pawn->Physics != PHYS_Falling) ||
        MovePawnToward(Destination, nullptr))
    {
        if (Pawn)
            Pawn->Acceleration = FVector();
        EndLatentAction();
        return;
    }
    UpdatePawnRotation();
}

void AAIController::UpdatePawnRotation()
{
    if (!Pawn)
        return;
    const FVector Look = (Focus ? Focus->Location : FocalPoint) - Pawn->Location;
    // A focus straight above or below gives no yaw, so the earlier desired rotation stays.
    if (Look.SizeSquared2D() <= 0.0f)
        return;
    // Starting from the current rotation keeps its pitch and roll, and only the yaw is replaced.
    FRotator Wanted = Pawn->Rotation;
    Wanted.Yaw = FVector(Look.X, Look.Y, 0.0f).Rotation().Yaw;
    Pawn->DesiredRotation = Wanted;
    DesiredRotation = Wanted;
}
