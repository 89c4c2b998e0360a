// The actor's physics modes: walking on floors (with steps and sliding along
// walls), falling under gravity, rotating at a rate. Interpolating actors are
// placed by whoever drives them; rigid bodies move in the physics scene.
#include "Platform/Core/Log.h"
#include "Platform/Engine/CollisionComponent.h"
#include "Platform/Engine/WorldCollision.h"

namespace
{
// A walking actor keeps between these distances above its floor.
constexpr float MinFloorDist = 1.9f;
// Only a distance outside this band is corrected, so small height differences do not shift the
// actor on each tick.
constexpr float MaxFloorDist = 2.4f;
// How fast a walking actor without acceleration slows (fraction of speed a second).
constexpr float BrakingRate = 8.0f;
} // namespace

void AActor::SetPhysics(uint8 NewPhysics)
{
    // Setting the current mode again does nothing, so a repeated call cannot wipe a vertical speed
    // or a base set since the first.
    if (Physics == NewPhysics)
        return;
    Physics = NewPhysics;
    if (Physics == PHYS_Walking)
        Velocity.Z = 0;
    else if (Physics == PHYS_Falling)
        Base = nullptr;
}

void AActor::SetCollision(bool bNewCollideActors, bool bNewBlockActors)
{
    bCollideActors = bNewCollideActors;
    bBlockActors = bNewBlockActors;
}

void AActor::SetBase(AActor* NewBase, FName NewBaseBone)
{
    // The walk starts at NewBase itself, so standing directly on oneself is caught too. A loop in
    // the chain would keep later walks from ending. A null NewBase skips the walk and clears both
    // the base and its bone.
    for (AActor* A = NewBase; A; A = A->Base)
        if (A == this)
        {
            GLog->Logf(NAME_Warning, TEXT("SetBase: %s would stand on itself"), *GetName());
            return;
        }
    Base = NewBase;
    BaseBone = NewBase ? NewBaseBone : FName();
}

void AActor::TwoWallAdjust(const FVector& DesiredDir, FVector& Delta, const FVector& HitNormal,
                           const FVector& OldHitNormal, float HitTime)
{
    if ((OldHitNormal | HitNormal) <= 0) // a corner of 90 degrees or less: move along the crease
    {
        // The crease lies in both walls. Its sign does not matter, as it enters the product twice.
        // Only the part of Delta along it is kept, scaled to what is left of the move: three
        // quarters with HitTime 0.25.
        const FVector Crease = (HitNormal ^ OldHitNormal).SafeNormal();
        Delta = Crease * (Delta | Crease) * (1.0f - HitTime);
        if ((DesiredDir | Delta) < 0)
            Delta = -Delta;
    }
    else // along the new wall
    {
        // Taking out the part along the normal leaves motion parallel to the wall. If that no
        // longer leads toward DesiredDir, the actor stops rather than turning back.
        Delta = (Delta - HitNormal * (Delta | HitNormal)) * (1.0f - HitTime);
        if ((Delta | DesiredDir) <= 0)
            Delta = FVector();
    }
    // Two upright walls with normals (1,0,0) and (0,1,0) have a vertical crease, so a walking
    // actor stops in such a corner.
    if (Physics == PHYS_Walking)
        Delta.Z = 0;
}

void AActor::performPhysics(float DeltaSeconds)
{
    // The negated comparison also refuses a NaN time step.
    if (bDeleteMe || !GetWorld() || !(DeltaSeconds > 0))
        return;
    switch (Physics)
    {
        case PHYS_Walking:
            physWalking(DeltaSeconds);
            break;
        case PHYS_Falling:
            physFalling(DeltaSeconds);
            break;
        case PHYS_Rotating:
            physRotating(DeltaSeconds);
            break;
        default: // none, interpolating, rigid body: nothing moves the actor here
            break;
    }
}

void AActor::physWalking(float DeltaSeconds)
{
    UWorld* World = GetWorld();
    FVector Accel(Acceleration.X, Acceleration.Y, 0);
    Velocity.Z = 0;
    // Braking keeps 1 - 8 * DeltaSeconds of the speed: 0.6 of it after a tick of 0.05 s. From
    // 0.125 s up, Max stops the actor where the factor would otherwise reverse it.
    if (Accel.IsNearlyZero())
        Velocity = Velocity * Max(0.0f, 1.0f - BrakingRate * DeltaSeconds);
    else
        Velocity = Velocity + Accel * DeltaSeconds;
    const float MaxSpeed = GetGroundSpeed();
    if (Velocity.SizeSquared() > MaxSpeed * MaxSpeed)
        Velocity = Velocity.SafeNormal() * MaxSpeed;

    const FVector Delta = Velocity * DeltaSeconds;
    if (!Delta.IsNearlyZero())
    {
        FCheckResult Hit;
        World->MoveActor(this, Delta, Rotation, 0, Hit);
        if (Hit.Time < 1.0f && Hit.Normal.Z < GetWalkableFloorZ())
        {
            // A wall or a step: climb what is low enough, else slide along it.
            const FVector Remaining = Delta * (1.0f - Hit.Time);
            const FVector Before = Location;
            const float StepHeight = GetMaxStepHeight();
            FCheckResult Up, Across, Down;
            // The step is tried as three real moves: up, across by what is left, and down. A low
            // ceiling can cut the climb short, so the way down uses the height actually gained,
            // plus MaxFloorDist to reach the floor from walking distance.
            World->MoveActor(this, FVector(0, 0, StepHeight), Rotation, 0, Up);
            const float Climbed = Location.Z - Before.Z;
            World->MoveActor(this, Remaining, Rotation, 0, Across);
            World->MoveActor(this, FVector(0, 0, -(Climbed + MaxFloorDist)), Rotation, 0, Down);
            const bool bStepped = Across.Time > 0 && Down.Time < 1.0f &&
                                  Down.Normal.Z >= GetWalkableFloorZ() &&
                                  (Location - Before).SizeSquared2D() > KINDA_SMALL_NUMBER;
            if (!bStepped)
            {
                // The trial moves have already changed Location, so it is put back by hand and the
                // collision data brought in line with it.
                Location = Before;
                World->GetCollision().SyncActor(this);
                HitWall(Hit.Normal, Hit.Actor);
                const FVector DesiredDir = Delta.SafeNormal();
                // The slide below overwrites Hit, while the first wall's normal is still needed
                // for the corner and for the velocity.
                const FVector OldNormal = Hit.Normal;
                FVector Slide = Remaining - Hit.Normal * (Remaining | Hit.Normal);
                Slide.Z = 0;
                if ((Slide | DesiredDir) >= 0 && !Slide.IsNearlyZero())
                {
                    World->MoveActor(this, Slide, Rotation, 0, Hit);
                    if (Hit.Time < 1.0f)
                    {
                        TwoWallAdjust(DesiredDir, Slide, Hit.Normal, OldNormal, Hit.Time);
                        if (!Slide.IsNearlyZero())
                            World->MoveActor(this, Slide, Rotation, 0, Hit);
                    }
                }
                // Speed into the wall is lost.
                Velocity = Velocity - OldNormal * (Velocity | OldNormal);
                // The normal of a leaning wall has a Z part, so the line above can leave vertical
                // speed behind.
                Velocity.Z = 0;
            }
        }
    }
    // Runs even when the actor did not move, since its floor may have moved or gone.
    FindFloor(DeltaSeconds);
}

bool AActor::FindFloor(float)
{
    UWorld* World = GetWorld();
    if (!bCollideWorld)
        return true;
    FCheckResult Floor;
    // Looking a full step height down lets the actor follow stairs and slopes without starting to
    // fall.
    const float Reach = GetMaxStepHeight() + MaxFloorDist;
    if (!World->GetCollision().SweepActor(Floor, this, FVector(0, 0, -Reach)) ||
        Floor.Normal.Z < GetWalkableFloorZ())
    {
        SetPhysics(PHYS_Falling);
        return false;
    }
    const float Dist = Reach * Floor.Time;
    if (Dist < MinFloorDist || Dist > MaxFloorDist)
    {
        // The target is the middle of the band, 2.15 above the floor: at Dist 3 the actor drops by
        // 0.85, at Dist 1 it rises by 1.15.
        Location.Z += 0.5f * (MinFloorDist + MaxFloorDist) - Dist;
        World->GetCollision().SyncActor(this);
    }
    if (Base != Floor.Actor)
        SetBase(Floor.Actor);
    return true;
}

void AActor::physFalling(float DeltaSeconds)
{
    UWorld* World = GetWorld();
    Velocity.Z += World->GetPhysicsScene().GetGravityZ() * DeltaSeconds;
    const FVector Delta = Velocity * DeltaSeconds;
    FCheckResult Hit;
    World->MoveActor(this, Delta, Rotation, 0, Hit);
    for (int32 Bounce = 0; Bounce < 2 && Hit.Time < 1.0f; ++Bounce)
    {
        if (Hit.Normal.Z >= GetWalkableFloorZ())
        {
            // Landed comes first because SetPhysics clears Velocity.Z, the speed of the impact.
            // FindFloor comes last, so that it can set height and base, or return the actor to
            // falling, without the mode being overwritten.
            Landed(Hit.Normal, Hit.Actor);
            SetPhysics(PHYS_Walking);
            FindFloor(DeltaSeconds);
            return;
        }
        HitWall(Hit.Normal, Hit.Actor);
        Velocity = Velocity - Hit.Normal * (Velocity | Hit.Normal);
        const FVector Remaining = Delta * (1.0f - Hit.Time);
        const FVector Slide = Remaining - Hit.Normal * (Remaining | Hit.Normal);
        if (Slide.IsNearlyZero())
            break;
        World->MoveActor(this, Slide, Rotation, 0, Hit);
    }
}

void AActor::physRotating(float DeltaSeconds)
{
    FCheckResult Hit;
    // A move of zero length carries the new rotation, so turning goes through MoveActor like the
    // other modes instead of writing Rotation directly.
    GetWorld()->MoveActor(this, FVector(), Rotation + RotationRate * DeltaSeconds, 0, Hit);
}
