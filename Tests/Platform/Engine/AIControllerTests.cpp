// The AI controller's latent moves in the physics fixture level, polled to
// their end by the world's ticks.
#include "PhysicsWorldTestKit.h"

#include "Platform/Engine/AIController.h"

namespace
{
// Adds to the physics level a pawn with its controller and a loop that ticks the world, so a test
// starts a move, runs it and then looks at how it ended.
class AIControllerTest : public FPhysicsWorldTest
{
protected:
    // A walking pawn at Location driven by a new AI controller.
    AAIController* SpawnWalker(const FVector& Location)
    {
        APawn* Pawn = SpawnCylinder(Location);
        Pawn->SetPhysics(PHYS_Walking);
        auto* AI = World->SpawnActor<AAIController>();
        AI->Possess(Pawn);
        return AI;
    }
    // Ticks until the latent action ends or Seconds pass; the time taken.
    float RunMove(AAIController* AI, float Seconds)
    {
        // The action is looked at before each tick, so a move that has already ended gives 0. A
        // result of about Seconds does not tell whether the move finished, so callers check
        // GetLatentAction afterwards.
        float T = 0.0f;
        for (; T < Seconds && AI->GetLatentAction() != 0; T += 1.0f / 60.0f)
            World->Tick(1.0f / 60.0f);
        return T;
    }
};

TEST_F(AIControllerTest, MoveTowardEndsOnArrivalOnTimeOutOrWhenTheGoalGoes)
{
    struct FCase
    {
        const char* What;
        FVector Goal;
        bool bDestroyGoal;
        bool bReached;
        // Bounds on the time RunMove returns. The open path takes about (300 - 44) / 600 = 0.43 s,
        // the wall case about 2.52 s, and a destroyed goal has some three ticks to be noticed.
        float MinSeconds, MaxSeconds;
    };
    const FCase Cases[] = {
        // 300 units at 600 a second, the cylinders touching 44 units early.
        {"an open path arrives", FVector(200, -300, 46), false, true, 0.3f, 0.8f},
        // Behind the east wall: the pawn presses on it until the timer
        // (1 + 1.3 x 700 / 600 s) runs out.
        {"a goal behind a wall times out", FVector(600, -300, 46), false, false, 2.4f, 2.7f},
        {"a destroyed goal ends the move", FVector(200, -300, 46), true, false, 0.0f, 0.05f},
    };
    for (const FCase& C : Cases)
    {
        AAIController* AI = SpawnWalker(FVector(-100, -300, 46));
        AActor* Goal = SpawnCylinder<AActor>(C.Goal);
        AI->MoveToward(Goal, nullptr, 0.0f, false, false);
        ASSERT_EQ(AI->GetLatentAction(), LATENT_MoveToward) << C.What;
        EXPECT_EQ(AI->MoveTarget, Goal) << C.What;
        // No focus was passed, so the goal itself becomes the focus.
        EXPECT_EQ(AI->Focus, Goal) << C.What;
        if (C.bDestroyGoal)
            Goal->Destroy();
        // Well beyond the longest MaxSeconds, so a move that hangs shows up as a failure and not
        // as an endless loop.
        const float Seconds = RunMove(AI, 5.0f);
        EXPECT_EQ(AI->GetLatentAction(), 0) << C.What;
        EXPECT_GE(Seconds, C.MinSeconds) << C.What;
        EXPECT_LE(Seconds, C.MaxSeconds) << C.What;
        EXPECT_EQ(AI->Pawn->bReachedDestination, C.bReached) << C.What;
        EXPECT_TRUE(AI->Pawn->Acceleration.IsZero()) << C.What;
        // The next pawn spawns at the same spot, so this one has to go. It is reached through the
        // controller and so goes first.
        AI->Pawn->Destroy();
        AI->Destroy();
    }
}

TEST_F(AIControllerTest, AnAdjustingMoveGoesByTheAdjustPointFirst)
{
    AAIController* AI = SpawnWalker(FVector(-100, -300, 46));
    AActor* Goal = SpawnCylinder<AActor>(FVector(200, -300, 46));
    AI->MoveToward(Goal, nullptr, 0.0f, false, false);
    // Set after MoveToward has started, as a detour within a running move. Start and goal share Y
    // -300, so a rise in Y can only come from the adjust point at Y -100.
    AI->AdjustLoc = FVector(-100, -100, 46);
    AI->ControllerFlags |= CONTROLLERFLAG_Adjusting;
    float MostY = -300.0f;
    // Stops after 180 ticks, 3 s, should the flag not clear; the check after the loop tells the
    // two endings apart.
    for (int32 Frame = 0; Frame < 180 && AI->IsAdjusting(); ++Frame)
    {
        World->Tick(1.0f / 60.0f);
        MostY = Max(MostY, AI->Pawn->Location.Y);
    }
    EXPECT_FALSE(AI->IsAdjusting());
    EXPECT_GT(MostY, -130.0f); // it went up toward the adjust point
    // The detour does not end the latent action: the walk to the goal goes on from here.
    EXPECT_EQ(AI->GetLatentAction(), LATENT_MoveToward);
    RunMove(AI, 3.0f);
    EXPECT_TRUE(AI->Pawn->bReachedDestination);
}

TEST_F(AIControllerTest, MoveToReachesThePointFacingIt)
{
    AAIController* AI = SpawnWalker(FVector(-100, -300, 46));
    AI->MoveTo(FVector(-100, 0, 46), nullptr, false);
    EXPECT_EQ(AI->GetLatentAction(), LATENT_MoveTo);
    RunMove(AI, 3.0f);
    EXPECT_EQ(AI->GetLatentAction(), 0);
    EXPECT_TRUE(AI->Pawn->bReachedDestination);
    EXPECT_NEAR(AI->Pawn->Location.Y, 0.0f, 40.0f);
    // A full turn is 65536 units, so 16384 is 90 degrees.
    EXPECT_EQ(AI->Pawn->DesiredRotation.Yaw, 16384); // along +Y
}

TEST_F(AIControllerTest, MovesNeedAPawnAndAGoal)
{
    auto* AI = World->SpawnActor<AAIController>();
    AActor* Goal = SpawnCylinder<AActor>(FVector(200, -300, 46));
    AI->MoveToward(Goal, nullptr, 0.0f, false, false);
    AI->MoveTo(FVector(0, 0, 46), nullptr, false);
    // One check covers both calls above, made while the controller has no pawn. The second half
    // has the pawn but no goal.
    EXPECT_EQ(AI->GetLatentAction(), 0);
    AI->Possess(SpawnCylinder(FVector(-100, -300, 46)));
    AI->MoveToward(nullptr, nullptr, 0.0f, false, false);
    EXPECT_EQ(AI->GetLatentAction(), 0);
}

TEST_F(AIControllerTest, StrafingNeedsAFocusOtherThanTheGoal)
{
    AAIController* AI = SpawnWalker(FVector(-100, -300, 46));
    AActor* Goal = SpawnCylinder<AActor>(FVector(200, -300, 46));
    AActor* Other = SpawnCylinder<AActor>(FVector(0, 200, 46));
    // Strafing is asked for, but without a focus the goal takes that place, and there is nothing
    // else to face.
    AI->MoveToward(Goal, nullptr, 0.0f, true, false);
    EXPECT_EQ(AI->ControllerFlags & CONTROLLERFLAG_Strafe, 0u);
    AI->MoveToward(Goal, Other, 0.0f, true, false);
    EXPECT_NE(AI->ControllerFlags & CONTROLLERFLAG_Strafe, 0u);
    EXPECT_EQ(AI->Focus, Other);
}

TEST_F(AIControllerTest, MoveTimerAllowsTheWalkAndALittleMore)
{
    AAIController* AI = SpawnWalker(FVector(0, 0, 46));
    AI->Pawn->DesiredSpeed = 0.5f;
    AI->SetMoveTimer(FVector(600, 0, 0));
    // Half of the 600 units a second is 300, so 600 units take 2 s and the timer is 1 + 1.3 x 2 =
    // 3.6 s.
    EXPECT_FLOAT_EQ(AI->MoveTimer, 1.0f + 1.3f * 600.0f / 300.0f);
}
} // namespace
