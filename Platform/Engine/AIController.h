// The AI controller: latent moves of its pawn toward an actor or a point,
// polled every tick until the pawn arrives, the move timer runs out or the
// target goes, with the pawn turned toward its focus on the way.
#pragma once

#include "Platform/Engine/Controller.h"

// Bits of AController::ControllerFlags that the moves read and write.
inline constexpr uint32 CONTROLLERFLAG_Strafe = 0x100;    // the pawn keeps facing its focus
inline constexpr uint32 CONTROLLERFLAG_Adjusting = 0x400; // steering around an obstacle to AdjustLoc

// The latent numbers of the moves.
inline constexpr int32 LATENT_MoveTo = 501;
inline constexpr int32 LATENT_MoveToward = 503;

class AAIController : public AController
{
    DECLARE_CLASS(AAIController, AController, CLASS_None, Engine)

public:
    static void StaticRegisterProperties(UClass*);

    // Latent: walks (bWalk) or runs the pawn to Dest, facing ViewFocus
    // (the destination without one). Nothing without a pawn.
    void MoveTo(const FVector& Dest, AActor* ViewFocus, bool bWalk);
    // Latent: moves the pawn toward Goal, stopping DestinationOffset short
    // of it, facing ViewFocus (Goal without one). Nothing without a pawn.
    void MoveToward(AActor* Goal, AActor* ViewFocus, float DestinationOffset, bool bUseStrafing, bool bWalk);
    // MoveToward's set-up under the caller's latent number; false (nothing
    // set) without a pawn or a goal.
    bool BeginMoveToward(int32 LatentNumber, AActor* Goal, AActor* ViewFocus, float DestinationOffset,
                         bool bUseStrafing, bool bWalk);

    // One frame of the move toward MoveTarget: ends when the target or the
    // pawn is gone, the move timer has run out on the ground, the pawn
    // arrived, or it stands over a destination it cannot drop to.
    void PollMoveToward(float DeltaSeconds);
    // One frame of the move to Destination.
    void PollMoveTo(float DeltaSeconds);

    // Turns the pawn's desired rotation toward the focus actor, else the
    // focal point (yaw only).
    void UpdatePawnRotation() override;
    // The time a move along MoveDir may take: 1 + 1.3 x its length over the
    // pawn's speed (desired speed x ground speed).
    void SetMoveTimer(const FVector& MoveDir);
    // Where a move toward Target aims: its location.
    virtual FVector GetDestinationOf(const AActor* Target) const;

    bool IsAdjusting() const { return (ControllerFlags & CONTROLLERFLAG_Adjusting) != 0; }

protected:
    // Accelerates the pawn toward Dest; true when it has reached it (Goal's
    // cylinder touched, or within its own radius of the point).
    bool MovePawnToward(const FVector& Dest, const AActor* Goal);
    bool HasReached(const FVector& Dest, const AActor* Goal) const;
};
