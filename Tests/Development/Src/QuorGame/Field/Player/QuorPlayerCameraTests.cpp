/*
 * Checks the camera's distance steps and the player camera built on them, mostly with tables of
 * inputs and worked results. The first fixture makes a mode data object by itself and calls its
 * step methods. The second spawns a camera, writes the active mode through Mode(), calls a camera
 * method and reads the view, pitch or shake state it leaves. Angles are 16-bit turns, 65536 to the
 * circle, so a downward pitch appears as a large number.
 */
#include "PlayerControllerTestKit.h"

#include "Platform/Engine/Pawn.h"

#include <cmath>

namespace
{
// ---- Camera mode data ----

class QuorPlayerCameraData : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UObject::StaticInitClasses();
        Data = ConstructObject<UQuorPlayerCameraData>();
        Data->AddToRoot();
        const float Steps[8] = {100, 200, 300, 400, 500, 600, 650, 700};
        std::copy(std::begin(Steps), std::end(Steps), Data->Steps);
        // Three usable steps out of eight lengths: stepping and toggling stay within 0 to 2, while
        // GetModeLen wraps over the whole array, so index 3 still gives 400 and -9 gives entry 7,
        // 700.
        Data->StepCount = 3;
    }
    void TearDown() override { UObject::StaticExit(); }
    UQuorPlayerCameraData* Data = nullptr;
};

TEST_F(QuorPlayerCameraData, StepLengthWrapsTowardNegativeInfinity)
{
    const std::pair<int32, float> Cases[] = {{0, 100}, {3, 400}, {-1, 700}, {-9, 700}, {9, 200}};
    for (const auto& [Index, Length] : Cases)
    {
        Data->StepIndex = Index;
        EXPECT_FLOAT_EQ(Data->GetModeLen(), Length) << Index;
    }
}

TEST_F(QuorPlayerCameraData, FirstPersonRoundTripKeepsTheDistanceAndComesBackAtStepZero)
{
    // First person lies one step below 0: the index goes to -1 and the distance stays 100. The
    // return values say whether anything changed.
    Data->StepIndex = 0;
    Data->Distance = 100.0f;
    EXPECT_TRUE(Data->LenCountMinus(true));
    EXPECT_TRUE(Data->IsFpsView());
    EXPECT_EQ(Data->StepIndex, -1);
    EXPECT_FLOAT_EQ(Data->Distance, 100.0f);
    EXPECT_FALSE(Data->LenCountMinus(true)) << "already in first person";
    EXPECT_TRUE(Data->LenCountPlus(true));
    EXPECT_FALSE(Data->IsFpsView());
    EXPECT_EQ(Data->StepIndex, 0);
    EXPECT_FLOAT_EQ(Data->Distance, 100.0f);
}

TEST_F(QuorPlayerCameraData, StepsStopAtTheirEndsToggleWrapsAndInitStartsAtOne)
{
    Data->StepIndex = 2;
    EXPECT_FALSE(Data->LenCountPlus(false)) << "the last usable step";
    // From index 2 a plain step fails, but the toggle wraps to 0 and also loads that step's
    // length. With false passed, the step down from 0 is refused instead of entering first person.
    Data->LenCountToggle();
    EXPECT_EQ(Data->StepIndex, 0);
    EXPECT_FLOAT_EQ(Data->Distance, 100.0f);
    EXPECT_FALSE(Data->LenCountMinus(false));
    Data->SetFpsView(true);
    Data->InitData();
    EXPECT_FALSE(Data->IsFpsView());
    EXPECT_EQ(Data->StepIndex, 1);
    EXPECT_FLOAT_EQ(Data->Distance, 200.0f);
}

// ---- Player camera ----

class QuorPlayerCamera : public FPlayerControllerTest
{
protected:
    void SetUp() override
    {
        FPlayerControllerTest::SetUp();
        Camera = SpawnCamera();
        ASSERT_NE(Camera, nullptr);
    }
    static FCameraShake Shake(const char* Name, float Duration)
    {
        FCameraShake S;
        S.Name = FString::FromUtf8(Name);
        S.Duration = Duration;
        return S;
    }
    AQuorPlayerCamera* Camera = nullptr;
};

TEST_F(QuorPlayerCamera, MoveLimitPushesAPointOutToTheMinimum)
{
    struct FCase
    {
        const char* What;
        FVector Point;
        bool bUnchanged;
        FVector Expected;
    };
    // The centre is (10, 0, 0) and the minimum 100. A point 50 out along Y moves to 100 along the
    // same line; at the centre there is no direction to push in, so the point stays although the
    // result is false.
    const FCase Cases[] = {
        {"50 units out", FVector(10, 50, 0), false, FVector(10, 100, 0)},
        {"far enough", FVector(10, 150, 0), true, FVector(10, 150, 0)},
        {"on the centre", FVector(10, 0, 0), false, FVector(10, 0, 0)},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.What);
        FVector Point = C.Point;
        EXPECT_EQ(Camera->CamMoveLimit(Point, 10, 0, 0, 100), C.bUnchanged);
        EXPECT_NEAR(Point.X, C.Expected.X, 1e-3f);
        EXPECT_NEAR(Point.Y, C.Expected.Y, 1e-3f);
        EXPECT_NEAR(Point.Z, C.Expected.Z, 1e-3f);
    }
}

TEST_F(QuorPlayerCamera, PitchLimitsOfEitherModeType)
{
    Mode().PitchLimitLow = -60.0f;
    Mode().PitchLimitHigh = 45.0f;
    Mode().CurvePitchLow = -30.0f;
    Mode().CurvePitchHigh = 20.0f;
    struct FCase
    {
        uint8 Type;
        int32 Pitch;
        int32 Expected;
    };
    // A limit below the horizon wraps: 60 degrees are about 10922 units, giving 54614. Pitch 60000
    // is about 30.4 degrees down, inside the -60 of type 0 but just past the -30 of type 1, which
    // clamps it to 60075.
    const int32 Down60 = 65536 - appTrunc(60.0f * QUOR_UNITS_PER_DEGREE);
    const int32 Down30 = 65536 - appTrunc(30.0f * QUOR_UNITS_PER_DEGREE);
    const FCase Cases[] = {
        {0, 60000, 60000},                                   // 30 degrees down: within
        {0, 50000, Down60},                                  // 85 down
        {0, 16000, appTrunc(45.0f * QUOR_UNITS_PER_DEGREE)}, // 88 up
        {0, 1000, 1000},
        {1, 60000, Down30},
        {1, 16000, appTrunc(20.0f * QUOR_UNITS_PER_DEGREE)},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(testing::Message() << int(C.Type) << " " << C.Pitch);
        Mode().ModeType = C.Type;
        int32 Pitch = C.Pitch;
        Camera->CamRotLimit(Pitch);
        EXPECT_EQ(Pitch, C.Expected);
    }
}

TEST_F(QuorPlayerCamera, DistanceCurveRunsFromTheNearToTheFarPitch)
{
    Mode().CurvePitchLow = -40.0f; // far end
    Mode().CurvePitchHigh = 40.0f; // near end
    Mode().NearDistance = 100.0f;
    Mode().DistanceScale = 2.0f;
    struct FCase
    {
        uint8 Type;
        float Degrees;
        float Expected;
    };
    // Type 0 returns the 300 passed in. Type 1 runs from 100 at 40 degrees to 300 x 2 = 600 at -40
    // and holds those ends beyond; at 0 degrees the fraction is 0.5, squared 0.25, so 100 + 500 x
    // 0.25 = 225.
    const FCase Cases[] = {
        {0, 0.0f, 300.0f},   {1, 40.0f, 100.0f},  {1, 60.0f, 100.0f},
        {1, -40.0f, 600.0f}, {1, -80.0f, 600.0f}, {1, 0.0f, 100.0f + 500.0f * 0.25f},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Degrees);
        Mode().ModeType = C.Type;
        // Masking turns a negative angle into its wrapped 16-bit form, -40 degrees becoming about
        // 58255.
        const int32 Pitch = int32(uint32(appTrunc(C.Degrees * QUOR_UNITS_PER_DEGREE)) & 0xFFFF);
        EXPECT_NEAR(Camera->CalcDistanceModeQuadCurve(300.0f, Pitch), C.Expected, 0.5f);
    }
}

TEST_F(QuorPlayerCamera, ShakeFadesInButItsFieldOfViewDoesNot)
{
    FCameraShake S = Shake("quake", 0.0f);
    S.FadeInTime = 1.0f;
    S.Loc.bEnabled = 1;
    S.Loc.Amplitude[2] = 10.0f;
    S.Loc.Period[2] = 1.0f;
    S.bFOVEnabled = 1;
    S.FOVAmplitude = 5.0f;
    S.FOVPeriod = 1.0f;
    Camera->CamShakeAdd(S);
    FTPOV View;
    // The weight is taken from the time before this frame, still 0, while the cycle position moves
    // first, to 0.25 of its period, where the sine is 1.
    Camera->ExecShake(0.25f, View);
    EXPECT_NEAR(View.Location.Z, 0.0f, 1e-4f) << "weight 0 at the start";
    EXPECT_NEAR(View.FOV, 90.0f + 5.0f, 1e-3f) << "sin(90 degrees), full strength";
    View = FTPOV();
    // Puts the shake at the end of its fade-in and its Z cycle back at the start, so the same 0.25
    // s frame samples the crest again, now at weight 1.
    Camera->Shakes[0].Elapsed = 1.0f;
    Camera->Shakes[0].LocPosition[2] = 0.0f;
    Camera->ExecShake(0.25f, View);
    EXPECT_NEAR(View.Location.Z, 10.0f, 1e-3f) << "full strength after the fade-in";
}

TEST_F(QuorPlayerCamera, ShakeWithAPauseMovesForAPeriodThenRests)
{
    FCameraShake S = Shake("beat", 0.0f);
    S.bFOVEnabled = 1;
    S.FOVAmplitude = 1.0f;
    S.FOVPeriod = 1.0f;
    S.FOVPause = 0.5f;
    Camera->CamShakeAdd(S);
    // The cycle position and the rest left, frame by frame over 3 s.
    std::vector<std::pair<float, float>> States;
    // Four frames fill the period, the fifth resets the position and starts the 0.5 s rest, and
    // two more use it up, so the pattern repeats after seven. Quarters are exact in binary, which
    // lets the floats be compared for equality.
    for (int32 Frame = 0; Frame < 12; ++Frame)
    {
        FTPOV View;
        Camera->ExecShake(0.25f, View);
        States.emplace_back(Camera->Shakes[0].FOVPosition, Camera->Shakes[0].FOVPauseTimer);
    }
    const std::vector<std::pair<float, float>> Expected = {
        {0.25f, 0}, {0.5f, 0},  {0.75f, 0}, {1.0f, 0},  {0, 0.5f}, {0, 0.25f},
        {0, 0},     {0.25f, 0}, {0.5f, 0},  {0.75f, 0}, {1.0f, 0}, {0, 0.5f},
    };
    EXPECT_EQ(States, Expected);
}

TEST_F(QuorPlayerCamera, ShakesByNameReplaceWithoutRestartingAndEndOnTime)
{
    FCameraShake S = Shake("Quake", 1.0f);
    S.FadeInTime = 0.5f;
    Camera->CamShakeAdd(S);
    FTPOV View;
    Camera->ExecShake(0.5f, View);
    FCameraShake Again = Shake("QUAKE", 2.0f);
    Again.FadeInTime = 9.0f;
    Camera->CamShakeAdd(Again);
    ASSERT_EQ(Camera->Shakes.size(), 1u);
    EXPECT_FLOAT_EQ(Camera->Shakes[0].Elapsed, 0.5f) << "not restarted";
    EXPECT_FLOAT_EQ(Camera->Shakes[0].FadeInTime, 0.5f) << "fade times kept";
    EXPECT_FLOAT_EQ(Camera->Shakes[0].Duration, 2.0f);

    FCameraShake Next = Shake("next", 0.0f);
    Next.bFOVEnabled = 1;
    Next.FOVAmplitude = 1.0f;
    Next.FOVPeriod = 4.0f;
    Camera->CamShakeAdd(Next);
    View = FTPOV();
    // The first shake stood at 0.5 s and reaches its new duration of 2 here, so it is removed
    // during the update; the second must neither be skipped nor run twice.
    Camera->ExecShake(1.5f, View);
    ASSERT_EQ(Camera->Shakes.size(), 1u) << "the first one ended";
    EXPECT_NEAR(View.FOV, 90.0f + std::sin(2.0f * PI * 1.5f / 4.0f), 1e-4f)
        << "the shake moved into its place still ran this frame";
    Camera->CamShakeRemove(Shake("NEXT", 0.0f));
    EXPECT_TRUE(Camera->Shakes.empty());
}

TEST_F(QuorPlayerCamera, CameraKeysResetAndStepTheDistance)
{
    Controller->StateA = QPCA_LOCK_ON;
    Mode().StepIndex = 1;
    Trigger("R", VKEY_CAMERA_RESET);
    Field->MapJumpState = 3;
    Camera->ExecCameraControlEx();
    EXPECT_TRUE(Controller->StateA & QPCA_LOCK_ON) << "a jump blocks the keys";
    Field->MapJumpState = 0;
    Camera->ExecCameraControlEx();
    EXPECT_FALSE(Controller->StateA & QPCA_LOCK_ON);
    Mode().StepIndex = 1;
    Trigger("PageUp", VKEY_CAMERA_NEAR);
    Camera->ExecCameraControlEx();
    EXPECT_EQ(Mode().StepIndex, 2);
    Trigger("PageDown", VKEY_CAMERA_FAR);
    Camera->ExecCameraControlEx();
    EXPECT_EQ(Mode().StepIndex, 1);
}

TEST_F(QuorPlayerCamera, ViewOfThePawnAtTheModeDistanceAndOfACameraActor)
{
    Pawn->Location = FVector(0, 0, 0);
    Pawn->EyeHeight = Pawn->BaseEyeHeight = 50.0f;
    Controller->Rotation = FRotator(0, 16384, 0);
    Mode().StepIndex = 1; // 200
    Camera->UpdateCamera(0.0f);
    // Yaw 16384 faces +Y, so 200 behind the pawn is Y -200, and the eye height lifts the view to
    // 50.
    EXPECT_NEAR(Camera->GetCameraCache().Location.Y, -200.0f, 0.5f);
    EXPECT_NEAR(Camera->GetCameraCache().Location.Z, 50.0f, 0.5f);
    ACameraActor* Fixed = World->SpawnActor<ACameraActor>();
    Fixed->Location = FVector(5, 6, 7);
    Fixed->FOVAngle = 40.0f;
    Controller->SetViewTarget(Fixed);
    Camera->UpdateCamera(0.0f);
    EXPECT_EQ(Camera->GetCameraCache().Location, FVector(5, 6, 7));
    EXPECT_FLOAT_EQ(Camera->GetCameraCache().FOV, 40.0f);
}

TEST_F(QuorPlayerCamera, LockOnAimsAtTheTargetAndEndsWhenTooClose)
{
    Controller->StateA = QPCA_TARGET_MODE | QPCA_LOCK_ON;
    Controller->CurrentTarget = Pawn;
    Controller->TargetLockOnPoint = FVector(1000, 1000, 0);
    FRotator Out;
    // The aim goes from the origin to TargetLockOnPoint: equal X and Y give an eighth of a turn,
    // 65536 / 8 = 8192.
    Camera->CamRotLockOnMode(true, Out, FVector(), FRotator());
    EXPECT_EQ(Out.Yaw & 0xFFFF, 8192) << "45 degrees";
    Controller->TargetLockOnPoint = FVector(50, 0, 0);
    Camera->CamRotLockOnMode(false, Out, FVector(), FRotator());
    EXPECT_FALSE(Controller->StateA & QPCA_LOCK_ON);
}
} // namespace
