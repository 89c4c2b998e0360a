/*
 * Ticks the help map's camera by hand and reads back its location. MoveTo takes a target, a rate
 * and one flag per axis; each Tick of an unfrozen camera then closes that share of the distance
 * left, so the steps shrink as the target nears. IsMoving is read after a tick, once the step is
 * known.
 */
#include "Development/Src/QuorGame/Window/HelpMap/PellCameraActor.h"

#include "Tests/Development/Src/QuorGame/Window/HelpMap/PellCursorTestKit.h"

#include <gtest/gtest.h>

namespace
{
class PellCameraActorTest : public FPellCursorTest
{
protected:
    APellCameraActor* Spawn(const FVector& Where = FVector())
    {
        auto* Camera = Cast<APellCameraActor>(World->SpawnActor(APellCameraActor::StaticClass()));
        Camera->Location = Where;
        return Camera;
    }
};

TEST_F(PellCameraActorTest, RateQuarterOverHundredStopsMovingWithAboutTwoUnitsLeftAndStillCreeps)
{
    APellCameraActor* Camera = Spawn();
    Camera->MoveTo(100.0f, 0.0f, 0.0f, 0.25f, true, true, false);
    int32 Frames = 0;
    float LeftWhenStopped = 0.0f;
    for (; Frames < 100; ++Frames)
    {
        const float Left = 100.0f - Camera->Location.X;
        Camera->Tick(1.0f / 60.0f);
        if (!Camera->IsMoving())
        {
            LeftWhenStopped = Left;
            break;
        }
        EXPECT_GT(0.25f * Left, 0.5f) << "frame " << Frames;
    }
    // 100 x 0.75^n: the step 25 x 0.75^n falls to 0.5 or below at n = 14.
    EXPECT_EQ(Frames, 14);
    EXPECT_LE(0.25f * LeftWhenStopped, 0.5f);
    // The tick that ends the move still applies its step: about 1.78 units were left before it,
    // and three quarters of that remain.
    EXPECT_NEAR(100.0f - Camera->Location.X, 1.34f, 0.01f);
    const float X = Camera->Location.X;
    Camera->Tick(1.0f / 60.0f);
    EXPECT_GT(Camera->Location.X, X) << "the camera creeps on once it no longer counts as moving";
    EXPECT_FALSE(Camera->IsMoving());
}

TEST_F(PellCameraActorTest, OnlyTheAxesAskedForMove)
{
    struct FCase
    {
        bool bX, bY, bZ;
    };
    // Each target lies 100 away on its axis, so one tick at rate 0.5 adds 50 where the flag is
    // set, such as 10 to 60 on X.
    const FCase Cases[] = {
        {true, true, false}, {false, true, true}, {true, false, false}, {false, false, true}};
    for (const FCase& C : Cases)
    {
        APellCameraActor* Camera = Spawn(FVector(10.0f, 20.0f, 30.0f));
        Camera->MoveTo(110.0f, 120.0f, 130.0f, 0.5f, C.bX, C.bY, C.bZ);
        Camera->Tick(0.016f);
        EXPECT_FLOAT_EQ(Camera->Location.X, C.bX ? 60.0f : 10.0f);
        EXPECT_FLOAT_EQ(Camera->Location.Y, C.bY ? 70.0f : 20.0f);
        EXPECT_FLOAT_EQ(Camera->Location.Z, C.bZ ? 80.0f : 30.0f) << "the height moves only when asked";
    }
}

TEST_F(PellCameraActorTest, HeightAloneDoesNotCountAsMoving)
{
    APellCameraActor* Camera = Spawn(FVector(5.0f, 5.0f, 0.0f));
    Camera->MoveTo(5.0f, 5.0f, 14400.0f, 0.25f, true, true, true);
    // X and Y already sit on their targets; the height takes a quarter of 14400 and still has
    // 10800 to go.
    Camera->Tick(0.016f);
    EXPECT_FALSE(Camera->IsMoving());
    EXPECT_FLOAT_EQ(Camera->Location.Z, 3600.0f);
}

TEST_F(PellCameraActorTest, AMoveTakesTheSameFramesAtAnyFrameRate)
{
    APellCameraActor* Fast = Spawn();
    APellCameraActor* Slow = Spawn();
    Fast->MoveTo(-300.0f, 200.0f, 50.0f, 0.25f, true, true, true);
    Slow->MoveTo(-300.0f, 200.0f, 50.0f, 0.25f, true, true, true);
    // Nine ticks are 0.15 s for one camera and 0.6 s for the other, so equal positions mean the
    // step ignores the delta time.
    for (int32 I = 0; I < 9; ++I)
    {
        Fast->Tick(1.0f / 60.0f);
        Slow->Tick(1.0f / 15.0f);
    }
    EXPECT_FLOAT_EQ(Fast->Location.X, Slow->Location.X);
    EXPECT_FLOAT_EQ(Fast->Location.Y, Slow->Location.Y);
    EXPECT_FLOAT_EQ(Fast->Location.Z, Slow->Location.Z);
    EXPECT_EQ(Fast->IsMoving(), Slow->IsMoving());
}

TEST_F(PellCameraActorTest, AFrozenCameraStaysUntilTheNextMoveRequest)
{
    APellCameraActor* Camera = Spawn();
    Camera->MoveTo(100.0f, 0.0f, 0.0f, 0.5f, true, true, true);
    // Set after MoveTo, because a move request resets Frozen to 0.
    Camera->Frozen = 1;
    Camera->Tick(0.016f);
    EXPECT_FLOAT_EQ(Camera->Location.X, 0.0f);
    Camera->MoveTo(100.0f, 0.0f, 0.0f, 0.5f, true, true, true);
    EXPECT_EQ(Camera->Frozen, 0);
    Camera->Tick(0.016f);
    EXPECT_FLOAT_EQ(Camera->Location.X, 50.0f);
}
} // namespace
