// The field AI drone over a small world: its latent moves polled to their
// end, free rotation, head look, fades, the enemy record and works, and its
// script calls by name.
#include "DroneTestKit.h"

#include "Development/Src/QuorGame/Anim/QuorAnimNodes.h"
#include "Development/Src/QuorGame/Field/Encounter/QuorFieldPawnAccess.h"
#include "Development/Src/QuorGame/Field/Manager/QuorFieldState.h"
#include "Development/Src/QuorGame/Field/Pawn/QuorFieldPawnLinks.h"
#include "Platform/Core/Random.h"
#include "Platform/Engine/AnimNodeSequence.h"
#include "Platform/Engine/AnimTree.h"
#include "Platform/Engine/NavigationPoint.h"
#include "Platform/Engine/SkeletalMeshComponent.h"

#include <cstring>
#include <string>
#include <vector>

namespace
{
class DroneMoveTest : public FDroneWorldTest
{
};

// ---- Latent action 601: move tracking ----

TEST_F(DroneMoveTest, MoveTrackingRunsUntilArrivalLostSightOrAGoneTarget)
{
    // Each case names how the move must end. bReached is compared with the pawn's
    // bReachedDestination, and MaxSeconds caps the time RunLatent reports, so a move that ends for
    // the wrong reason, such as running into the 3 second limit, fails as well.
    struct FCase
    {
        const char* What;
        bool bWall;          // a wall stands between pawn and target
        bool bDestroyTarget; // the target goes right after the start
        bool bReached;
        float MaxSeconds;
    };
    const FCase Cases[] = {
        {"a target in sight is reached", false, false, true, 1.2f},
        {"a wall between ends the move once sight is lost", true, false, false, 0.1f},
        {"a target that goes ends the move", false, true, false, 0.05f},
    };
    for (const FCase& C : Cases)
    {
        // The earlier case may have walked the pawn most of the way to its target, so place and
        // speed are put back before each start. The new target stands 300 units away along X on
        // the same Y line.
        DronePawn->SetLocation(FVector(-300, -300, 45));
        DronePawn->Velocity = FVector();
        // The box covers Y -400 to -200 at X -220 to -200, which puts it across the straight line
        // from the pawn at X -300 to the target at X 0, both on Y -300.
        AActor* Wall = C.bWall ? MakeBox(FVector(-220, -400, 0), FVector(-200, -200, 300)) : nullptr;
        APawn* Target = SpawnPawn<APawn>(FVector(0, -300, 45));
        Drone->MoveTracking(Target, nullptr, 0.0f, false, nullptr);
        ASSERT_EQ(Drone->GetLatentAction(), LATENT_DroneMoveTracking) << C.What;
        EXPECT_EQ(Drone->Destination, Target->Location) << C.What;
        EXPECT_EQ(Drone->LastTrackedPoint, Target->Location) << C.What;
        // The target goes after the start has been checked and before the first poll, so the poll
        // itself has to notice that it is gone.
        if (C.bDestroyTarget)
            Target->Destroy();
        const float Seconds = RunLatent(3.0f);
        EXPECT_EQ(Drone->GetLatentAction(), 0) << C.What;
        EXPECT_LE(Seconds, C.MaxSeconds) << C.What;
        EXPECT_EQ(DronePawn->bReachedDestination, C.bReached) << C.What;
        if (C.bReached)
        {
            // Arrival means stopping short of the target, not standing on its centre: from 300
            // units away the pawn covers about 256 and stops with 44 left, measured in the ground
            // plane.
            EXPECT_NEAR((Target->Location - DronePawn->Location).Size2D(), 44.0f, 3.0f) << C.What;
        }
        if (Wall)
            Wall->Destroy();
        // In the destroyed target case bDeleteMe is already set, and the check keeps Destroy from
        // being called a second time. The other cases clear their target here so that the next one
        // starts with an empty lane.
        if (!Target->bDeleteMe)
            Target->Destroy();
    }
}

TEST_F(DroneMoveTest, MoveTrackingStrafesOnlyWithAFocusOfItsOwn)
{
    APawn* Target = SpawnPawn<APawn>(FVector(0, -300, 45));
    APawn* Other = SpawnPawn<APawn>(FVector(0, 300, 45));
    Drone->MoveTracking(Target, nullptr, 0.0f, true, nullptr);
    // The fourth argument is true in both calls. Without a separate focus the target itself
    // becomes the Focus and the strafe flag stays clear; the second call passes Other and gets the
    // flag.
    EXPECT_EQ(Drone->ControllerFlags & CONTROLLERFLAG_Strafe, 0u);
    EXPECT_EQ(Drone->Focus, Target);
    Drone->MoveTracking(Target, Other, 0.0f, true, nullptr);
    EXPECT_NE(Drone->ControllerFlags & CONTROLLERFLAG_Strafe, 0u);
    // A strafing drone sees its target through anything.
    MakeBox(FVector(-220, -400, 0), FVector(-200, -200, 300));
    EXPECT_TRUE(Drone->LineOfTrackingTo(Target, nullptr));
}

TEST_F(DroneMoveTest, MoveTrackingWithoutAPawnDoesNothing)
{
    APawn* Target = SpawnPawn<APawn>(FVector(0, -300, 45));
    // The pawn has to be given up before the call: the start must then return without setting
    // MoveTarget or a latent action, or later polls would run with no pawn to move.
    Drone->UnPossess();
    Drone->MoveTracking(Target, nullptr, 0.0f, false, nullptr);
    EXPECT_EQ(Drone->GetLatentAction(), 0);
    EXPECT_EQ(Drone->MoveTarget, nullptr);
}

TEST_F(DroneMoveTest, MoveTrackingSetsTheWalkOnlyWhenAsked)
{
    APawn* Target = SpawnPawn<APawn>(FVector(0, -300, 45));
    DronePawn->bIsWalking = true;
    Drone->MoveTracking(Target, nullptr, 0.0f, false, nullptr);
    EXPECT_TRUE(DronePawn->bIsWalking);
    const bool bRun = false;
    // The last argument is a pointer so that it can say three things. Null leaves bIsWalking as it
    // was, while a pointed value is copied into it, so false here ends the walk.
    Drone->MoveTracking(Target, nullptr, 0.0f, false, &bRun);
    EXPECT_FALSE(DronePawn->bIsWalking);
}

// ---- Line of tracking ----

TEST_F(DroneMoveTest, LineOfTrackingToAPoint)
{
    MakeBox(FVector(-220, 100, 0), FVector(-200, 300, 300));
    const struct
    {
        const char* What;
        FVector Point;
        bool bSeen;
    } Cases[] = {
        {"a clear point", FVector(-300, 0, 45), true},
        {"the origin is never seen, clear or not", FVector(0, 0, 0), false},
        {"behind the wall", FVector(-100, 200, 45), false},
    };
    // The pawn now stands level with the wall. The line to (-100, 200) crosses X -220 to -200 at Y
    // 200 and is blocked, while the line to (-300, 0) stays at X -300 and passes beside it.
    DronePawn->SetLocation(FVector(-300, 200, 45));
    for (const auto& C : Cases)
        EXPECT_EQ(Drone->LineOfTrackingToPoint(C.Point, nullptr), C.bSeen) << C.What;
}

TEST_F(DroneMoveTest, LineOfTrackingToAnActor)
{
    APawn* Seen = SpawnPawn<APawn>(FVector(-300, 0, 45));
    APawn* Hidden = SpawnPawn<APawn>(FVector(-100, -300, 45));
    MakeBox(FVector(-220, -400, 0), FVector(-200, -200, 300));
    EXPECT_TRUE(Drone->LineOfTrackingTo(Seen, nullptr));
    EXPECT_FALSE(Drone->LineOfTrackingTo(Hidden, nullptr));
    // A null actor counts as not seen, so callers need not test their target first.
    EXPECT_FALSE(Drone->LineOfTrackingTo(nullptr, nullptr));
    // From a view point past the wall the hidden one shows.
    const FVector View(-150, -300, 20);
    // The view point replaces the pawn's own position as the start of the line. From X -150 to X
    // -100 nothing crosses the wall, whose far face is at X -200.
    EXPECT_TRUE(Drone->LineOfTrackingTo(Hidden, &View));
}

// ---- Latent action 603: free rotation ----

TEST_F(DroneMoveTest, FreeRotationTurnsByTheRoundedRateAndLandsOnTheTarget)
{
    // The target point lies along +Y: yaw 16384 exactly.
    constexpr int32 Target = 16384;
    // Yaw is counted in 65536 units to a full turn. A step is rate times delta, rounded: 100 *
    // 0.016 = 1.6 gives 2 units. With a target, a step that meets or passes it lands on it and
    // clears the flag, so Target - 1 plus 2 ends on Target and not on Target + 1. Distance is
    // measured in the direction of the turn: from Target + 1 with a positive rate there are 65535
    // units still to go, so the flag stays.
    struct FCase
    {
        const char* What;
        int32 StartYaw;
        int32 Rate;
        bool bTarget;
        float Delta;
        int32 ExpectedYaw;
        bool bFlagLeft;
    };
    const FCase Cases[] = {
        {"100 a second for 0.016 s turns 2 units", 1000, 100, false, 0.016f, 1002, false},
        {"a target 1 unit ahead is landed on exactly", Target - 1, 100, true, 0.016f, Target, false},
        {"a target further on is not reached yet", Target - 400, 100, true, 0.016f, Target - 398, true},
        {"turning the other way wraps below zero", 1, -100, false, 0.016f, 65535, false},
        {"a target passed turning the other way", Target + 1, -100, true, 0.016f, Target, false},
        {"a target behind the turn is a long way ahead", Target + 1, 100, true, 0.016f, Target + 3, true},
    };
    for (const FCase& C : Cases)
    {
        DronePawn->SetRotation(FRotator(0, C.StartYaw, 0));
        Drone->YawRate = C.Rate;
        // One case may leave the flag set because its target was not reached. Without clearing it,
        // the next case without a target would still be turning toward the old one.
        Drone->ControllerFlags &= ~CONTROLLERFLAG_FreeRotation;
        if (C.bTarget)
        {
            // Only the direction matters here. A point straight along +Y from the pawn gives yaw
            // 16384 whatever its distance.
            Drone->TurnTarget = DronePawn->Location + FVector(0, 1000, 0);
            Drone->FinishFreeRotation();
        }
        Drone->TickCPP(C.Delta);
        EXPECT_EQ(DronePawn->Rotation.Yaw, C.ExpectedYaw) << C.What;
        EXPECT_EQ(Drone->DesiredRotation.Yaw, C.ExpectedYaw) << C.What;
        EXPECT_EQ((Drone->ControllerFlags & CONTROLLERFLAG_FreeRotation) != 0, C.bFlagLeft) << C.What;
    }
}

TEST_F(DroneMoveTest, FinishFreeRotationWaitsForTheTurnToEnd)
{
    DronePawn->SetRotation(FRotator(0, 0, 0));
    Drone->YawRate = 16384; // a quarter turn a second
    Drone->TurnTarget = DronePawn->Location + FVector(0, 1000, 0);
    // A focus is set beforehand so that its removal shows: after the turn the drone has no Focus
    // actor and its FocalPoint is the turn target.
    Drone->Focus = Player;
    Drone->FinishFreeRotation();
    EXPECT_EQ(Drone->GetLatentAction(), LATENT_DroneFreeRotation);
    const float Seconds = RunLatent(3.0f);
    EXPECT_EQ(Drone->GetLatentAction(), 0);
    // 16384 units at 16384 a second take one second; the tolerance leaves room for the length of
    // the polling steps.
    EXPECT_NEAR(Seconds, 1.0f, 0.05f);
    EXPECT_EQ(DronePawn->Rotation.Yaw, 16384);
    EXPECT_EQ(Drone->Focus, nullptr);
    EXPECT_EQ(Drone->FocalPoint, Drone->TurnTarget);
}

TEST_F(DroneMoveTest, WithoutRatesTheFacingStepTurnsAMarkedPawn)
{
    int32 Steps = 0;
    GetDroneLinks().FacingStep = [&](APawn* Pawn, float)
    {
        ++Steps;
        Pawn->Rotation.Yaw += 10;
    };
    Drone->TickCPP(0.1f);
    EXPECT_EQ(Steps, 0);
    // Masking with the turn bits sets 0x800 only if it belongs to that group. If it did not, no
    // flag would be set and the step count below would stay at 0.
    Drone->DroneFlags |= QDRONE_TURN_BITS & 0x800;
    Drone->TickCPP(0.1f);
    EXPECT_EQ(Steps, 1);
    // The rotation is remembered after the step, so it already holds the 10 units added by it.
    EXPECT_EQ(Drone->RememberedRotation, DronePawn->Rotation);
}

// ---- Latent action 605: mascot slide ----

TEST_F(DroneMoveTest, MascotSlideMovesEvenlyAndEndsOnTheEndPoint)
{
    // With physics off nothing but the slide's own poll moves the pawn, which lets the positions
    // below be checked exactly.
    DronePawn->SetPhysics(PHYS_None);
    DronePawn->SetRotation(FRotator(0, 16384, 0));
    Drone->SlideEnd = DronePawn->Location + FVector(300, 0, 0);
    Drone->SlideDuration = 1.0f;
    const FVector Start = DronePawn->Location;
    Drone->MoveMascot();
    EXPECT_EQ(Drone->GetLatentAction(), LATENT_DroneMoveMascot);
    EXPECT_EQ(Drone->SlideStart, Start);
    EXPECT_EQ(Drone->Destination, Drone->SlideEnd);
    // Half of the one second is polled by hand: 0.5 / 1.0 of the 300 units is 150. RunLatent then
    // has only the other half second left to run.
    Drone->PollMoveMascot(0.5f);
    EXPECT_NEAR(DronePawn->Location.X, Start.X + 150.0f, 1e-3f);
    const float Seconds = RunLatent(2.0f);
    EXPECT_EQ(Drone->GetLatentAction(), 0);
    EXPECT_NEAR(Seconds, 0.5f, 0.05f);
    EXPECT_EQ(DronePawn->Location, Drone->SlideEnd);
    // The pawn keeps facing +Y while it slides along +X. The focal point is set 100 units ahead of
    // the end point in the facing direction, so the pawn does not turn toward its path once the
    // move is over.
    const FVector Ahead = Drone->SlideEnd + DronePawn->Rotation.Vector() * 100.0f;
    EXPECT_NEAR((Drone->FocalPoint - Ahead).Size(), 0.0f, 1e-2f);
}

TEST_F(DroneMoveTest, MascotSlideOfNoTimeEndsAtOnce)
{
    DronePawn->SetPhysics(PHYS_None);
    Drone->SlideEnd = FVector(-100, -100, 45);
    // A plain ratio of elapsed time to duration would be 0 / 0 here. The first poll must instead
    // put the pawn on the end point and finish, even with a delta of 0.
    Drone->SlideDuration = 0.0f;
    Drone->MoveMascot();
    Drone->PollMoveMascot(0.0f);
    EXPECT_EQ(Drone->GetLatentAction(), 0);
    EXPECT_EQ(DronePawn->Location, Drone->SlideEnd);
}

// ---- Mascot start point and path nodes ----

TEST_F(DroneMoveTest, MascotStartPointTurnsByTheAngleOneUnitShortOfAFullTurn)
{
    AActor* Base = SpawnPawn<APawn>(FVector(-600, 300, 45));
    Base->SetRotation(FRotator(0, 0, 0));
    // The placing link answers 7, a value the calculation has no reason to produce itself, so
    // seeing 7 below shows that the link's answer is passed on.
    GetDroneLinks().PlaceMascot = [](APawn*) { return 7; };
    struct FCase
    {
        const char* What;
        int32 Angle;
        // Computed in whole numbers as 65535 * angle / 360: 90 degrees gives 16383 and 360 gives
        // 65535, which is the same direction as one unit the other way.
        int32 Turn; // units added to the yaw from the player toward the base
    };
    const FCase Cases[] = {
        {"no angle stands toward the base", 0, 0},
        {"90 degrees", 90, 65535 * 90 / 360},
        {"360 degrees is one unit short", 360, 65535},
    };
    // The player stands to the base's right (negative measured angle): the turn is negated.
    const int32 Toward = (Base->Location - Player->Location).Rotation().Yaw;
    for (const FCase& C : Cases)
    {
        EXPECT_EQ(Drone->CalcMascotStartPoint(Base, 100.0f, C.Angle), 7) << C.What;
        const int32 Yaw = (DronePawn->Location - Player->Location).Rotation().Yaw & 0xFFFF;
        const int32 Expected = (Toward - C.Turn) & 0xFFFF;
        // The difference is folded into -32768 to 32767 before it is compared. Yaw 65535 against
        // an expected 0 then counts as -1 and not as nearly a full turn. Two units are allowed for
        // going from yaw to a position and back.
        EXPECT_LE(std::abs(((Yaw - Expected + 32768) & 0xFFFF) - 32768), 2) << C.What;
        EXPECT_NEAR((DronePawn->Location - Player->Location).Size(), 100.0f, 0.01f) << C.What;
        EXPECT_EQ(Drone->FocalPoint, Player->Location) << C.What;
        // Facing the player.
        const int32 Facing = (Player->Location - DronePawn->Location).Rotation().Yaw & 0xFFFF;
        EXPECT_EQ(DronePawn->Rotation.Yaw, Facing) << C.What;
        EXPECT_EQ(DronePawn->DesiredRotation.Yaw, Facing) << C.What;
    }
    // Without a player pawn there is nothing to place the mascot around. The answer is 0 although
    // the placing link would still say 7, so the call ends without it.
    PlayerController->UnPossess();
    EXPECT_EQ(Drone->CalcMascotStartPoint(Base, 100.0f, 90), 0);
}

TEST_F(DroneMoveTest, RandomPathNodeInRange)
{
    // The link decides which actors count as candidates. The first search runs before any node is
    // spawned and must answer null.
    GetDroneLinks().IsMovePathNode = [](const AActor* A) { return A->IsA<APathNode>(); };
    EXPECT_EQ(Drone->FindPathNodeMoveRand(500), nullptr);
    auto* Near = World->SpawnActor<APathNode>();
    Near->Location = DronePawn->Location + FVector(200, 0, 0);
    auto* Far = World->SpawnActor<APathNode>();
    // At 900 units this node is outside the first range of 500 and inside the second of 1000, so
    // the same two nodes serve both the single candidate and the random pick.
    Far->Location = DronePawn->Location + FVector(900, 0, 0);
    // One candidate: no random number is drawn.
    SeedRandomFraction(1234);
    EXPECT_EQ(Drone->FindPathNodeMoveRand(500), Near);
    EXPECT_EQ(GetRandomFractionSeed(), 1234u);
    // Both in range: one drawn.
    AActor* Picked = Drone->FindPathNodeMoveRand(1000);
    EXPECT_TRUE(Picked == Near || Picked == Far);
    EXPECT_NE(GetRandomFractionSeed(), 1234u);
}

// ---- Head look and fades ----

TEST_F(DroneMoveTest, HeadLookBlendsInHoldsAndBlendsOut)
{
    // The weight is elapsed time over 0.5 seconds: ticks of 0.25 give 0.5 and 1.0, the hold gives
    // 1.0, and the blend out starts its time afresh and gives 0.5. The fifth tick reaches zero;
    // instead of sending a weight it switches head control off with a null target and clears the
    // flag. That is why five ticks leave four weights.
    std::vector<float> Weights;
    std::vector<AActor*> Enabled;
    GetDroneLinks().UpdateHeadLook = [&](APawn*, AActor*, const FVector&, float W) { Weights.push_back(W); };
    GetDroneLinks().EnableHeadControl = [&](APawn*, AActor* Target) { Enabled.push_back(Target); };
    Drone->DroneFlags |= QDRONE_HEAD_LOOK;
    Drone->HeadLookState = HEADLOOK_BLEND_IN;
    Drone->HeadLookDuration = 0.5f;
    Drone->HeadLookActor = Player;
    Drone->TickCPP(0.25f);
    Drone->TickCPP(0.25f);
    EXPECT_EQ(Drone->HeadLookState, HEADLOOK_HOLD);
    Drone->TickCPP(0.25f);
    Drone->HeadLookState = HEADLOOK_BLEND_OUT;
    Drone->TickCPP(0.25f);
    Drone->TickCPP(0.25f);
    EXPECT_EQ(Weights, (std::vector<float>{0.5f, 1.0f, 1.0f, 0.5f}));
    EXPECT_EQ(Enabled, (std::vector<AActor*>{nullptr}));
    EXPECT_EQ(Drone->DroneFlags & QDRONE_HEAD_LOOK, 0u);
    // Any other state drops the look at once.
    Drone->DroneFlags |= QDRONE_HEAD_LOOK;
    // Neither blend nor hold applies in this state, so the tick clears the flag and sends no
    // weight, which keeps the count at four.
    Drone->HeadLookState = 3;
    Drone->TickCPP(0.25f);
    EXPECT_EQ(Drone->DroneFlags & QDRONE_HEAD_LOOK, 0u);
    EXPECT_EQ(Weights.size(), 4u);
}

TEST_F(DroneMoveTest, AFadeToZeroHidesAtItsEndAndALaterFadeShowsAtOnce)
{
    // The values read as elapsed, duration, from and to. After 0.25 of 0.5 seconds the alpha is
    // halfway from 1 to 0, and the pawn is hidden only when the fade has run out at 0.
    Drone->Fade = {0.0f, 0.5f, 1.0f, 0.0f};
    Drone->TickCPP(0.25f);
    EXPECT_FLOAT_EQ(DronePawn->ActorAlpha, 0.5f);
    EXPECT_FALSE(DronePawn->bHidden);
    Drone->TickCPP(0.25f);
    EXPECT_FLOAT_EQ(DronePawn->ActorAlpha, 0.0f);
    EXPECT_TRUE(DronePawn->bHidden);
    // From 0 to 0.5 over one second, the first 0.1 seconds give 0.05. The pawn has to be shown
    // again on that very tick, or the rise would go unseen.
    Drone->Fade = {0.0f, 1.0f, 0.0f, 0.5f};
    Drone->TickCPP(0.1f);
    EXPECT_FALSE(DronePawn->bHidden);
    EXPECT_NEAR(DronePawn->ActorAlpha, 0.05f, 1e-6f);
}

TEST_F(DroneMoveTest, AFieldEnemyFadesBothValuesAndItsSecondAlone)
{
    // First starts at -1, outside the range of a fade, so a missing call would show. Second is
    // both read and written through the links, as the enemy's own stored value.
    float First = -1.0f, Second = 1.0f;
    GetDroneLinks().IsFieldEnemy = [this](const AActor* A) { return A == DronePawn; };
    GetDroneLinks().SetEnemyFade = [&](AActor*, float V) { First = V; };
    GetDroneLinks().GetEnemySecondFade = [&](const AActor*) { return Second; };
    GetDroneLinks().SetEnemySecondFade = [&](AActor*, float V) { Second = V; };
    Drone->Fade = {0.0f, 1.0f, 1.0f, 0.0f};
    // The two fades run on separate clocks: after 0.5 seconds the first is half done at 0.5, and
    // the second, twice as long, has reached 0.75.
    Drone->SecondFade = {0.0f, 2.0f, 1.0f, 0.0f};
    Drone->TickCPP(0.5f);
    EXPECT_FLOAT_EQ(First, 0.5f);
    EXPECT_FLOAT_EQ(Second, 0.75f);
    // Not an enemy: only the pawn's own value moves.
    GetDroneLinks().IsFieldEnemy = nullptr;
    Drone->TickCPP(0.5f);
    EXPECT_FLOAT_EQ(First, 0.5f);
    EXPECT_FLOAT_EQ(Second, 0.75f);
    EXPECT_FLOAT_EQ(DronePawn->ActorAlpha, 0.0f);
}

// ---- Idling ----

// The drone with the field's own links, as the game installs them.
class DroneIdlingTest : public FDroneWorldTest
{
protected:
    void SetUp() override
    {
        UAnimNodeChangeByIdleType::StaticClass();
        FDroneWorldTest::SetUp();
        QuorField_InstallPawnLinks();
    }
    void TearDown() override
    {
        // The pawn access is taken away before the base fixture's own teardown, in the reverse
        // order of the setup.
        SetFieldPawnAccess(nullptr);
        FDroneWorldTest::TearDown();
    }
};

TEST_F(DroneIdlingTest, SetIdlingSwitchesThePawnsIdleTypeNodeAtOnce)
{
    auto* Mesh = ConstructObject<USkeletalMeshComponent>(DronePawn);
    DronePawn->Mesh = Mesh;
    auto* Tree = ConstructObject<UAnimTree>(Mesh);
    auto* Idle = ConstructObject<UAnimNodeChangeByIdleType>(Tree);
    // The order of adding sets the child index that SetIdling selects: Stand is 0, Look is 1 and
    // Sit is 2.
    for (const TCHAR* Name : {TEXT("Stand"), TEXT("Look"), TEXT("Sit")})
        Idle->AddChild(FName(Name), ConstructObject<UAnimNodeSequence>(Tree));
    Tree->AddChild(FName(TEXT("Idle")), Idle);
    // SetIdling is given no node, so it has to find this one by way of the pawn's mesh and its
    // animation tree. All three links must be in place before the call.
    Mesh->Animations = Tree;

    Drone->SetIdling(1, 0);
    // No tick runs between the call and the checks, so the weights must already be 0 and 1 when
    // SetIdling returns, with no blend in progress.
    EXPECT_EQ(Idle->ActiveChildIndex, 1);
    EXPECT_EQ(Idle->Children[0].Weight, 0.0f);
    EXPECT_EQ(Idle->Children[1].Weight, 1.0f);
    Drone->SetIdling(2, 0);
    EXPECT_EQ(Idle->ActiveChildIndex, 2);
}
} // namespace
