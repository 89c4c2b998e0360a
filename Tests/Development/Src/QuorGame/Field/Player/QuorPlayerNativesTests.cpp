/*
 * Calls the native thunks of the player controller, its camera and the camera data directly, each
 * with an object and a hand-filled parameter block. A test puts state on the fixture's objects,
 * calls the thunk, then reads the object or the block it wrote to. A null block stands for a call
 * that passes no arguments. Result fields mostly start at a value the thunk should not return, so
 * one that writes nothing fails the check.
 */
#include "PlayerControllerTestKit.h"

#include "Development/Src/QuorGame/Core/QuorGameNatives.h"
#include "Development/Src/QuorGame/Field/Player/QuorPlayerNatives.h"

namespace
{
using QuorPlayerNatives = FPlayerControllerTest;

TEST_F(QuorPlayerNatives, OptionalParametersTakeTheirDefaults)
{
    // SpRunForceCancel: the gauge is reset when the script leaves the flag out.
    Controller->SpRunInitSetting();
    // Non-zero beforehand, so the zero below can only come from the thunk's reset.
    Controller->DashGauge = 0.5f;
    AQuorPlayerController_execSpRunForceCancel(Controller, nullptr);
    EXPECT_FLOAT_EQ(Controller->DashGauge, 0.0f);

    // AddBadCond: 10 s when only the condition is given (condition 2, mask bit 4).
    FQuorNativeAddBadCondParams Add{2};
    AQuorPlayerController_execAddBadCond(Controller, &Add);
    // Two steps of 9.5 s straddle the default: 10 - 9.5 leaves 0.5 s, and the second step runs
    // past the end.
    FQuorNativeDeltaTimeParams Step{9.5f};
    AQuorPlayerController_execExecBadCond(Controller, &Step);
    // The query takes a mask, not the condition's number: condition 2 is 1 << 2 = 4.
    FQuorNativeIntBoolResultParams Is{4};
    AQuorPlayerController_execIsBadCond(Controller, &Is);
    EXPECT_EQ(Is.ReturnValue, 1u) << "half a second left";
    AQuorPlayerController_execExecBadCond(Controller, &Step);
    AQuorPlayerController_execIsBadCond(Controller, &Is);
    EXPECT_EQ(Is.ReturnValue, 0u);

    // ClearTargetMode: none clears whatever is targeted.
    Controller->StateA = QPCA_TARGET_MODE | QPCA_LOCK_ON;
    Controller->CurrentTarget = Pawn;
    AQuorPlayerController_execClearTargetMode(Controller, nullptr);
    EXPECT_EQ(Controller->CurrentTarget, nullptr);
    EXPECT_EQ(Controller->StateA & QPCA_TARGET_MODE, 0u);
}

TEST_F(QuorPlayerNatives, ResultsReachTheirBlocks)
{
    Controller->StateB = QPCB_BACK_TO_TITLE;
    Controller->GatherCountMax = 7;
    Field->SetBoolWork(7, 198, true);
    struct FCase
    {
        const char* What;
        FNativeThunk Thunk;
        int32 Expected;
    };
    const FCase Cases[] = {
        {"IsExecBackToTitle", &AQuorPlayerController_execIsExecBackToTitle, 1},
        {"SpRunIsEnable", &AQuorPlayerController_execSpRunIsEnable, 1},
        {"SignIn_Check", &AQuorPlayerController_execSignIn_Check, 1},
        {"SignIn_CheckDoUI", &AQuorPlayerController_execSignIn_CheckDoUI, 0},
        {"Save_ExistNewSpace_Check", &AQuorPlayerController_execSave_ExistNewSpace_Check, 1},
        {"MenuPartyIsEnable", &AQuorPlayerController_execMenuPartyIsEnable, 0},
        {"GetKismetPlayerHidden", &AQuorPlayerController_execGetKismetPlayerHidden, 0},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.What);
        // 7 is neither 0 nor 1, so a thunk that leaves the result alone fails in either kind of
        // case.
        FQuorNativeBoolResultParams P{7};
        C.Thunk(Controller, &P);
        EXPECT_EQ(int32(P.ReturnValue), C.Expected);
    }
    FQuorNativeIntResultParams Count{-1};
    // The reset has to come before the read: it fills the count from GatherCountMax, set to 7
    // above.
    AQuorPlayerController_execResGatherCount(Controller, nullptr);
    AQuorPlayerController_execGetGatherCount(Controller, &Count);
    EXPECT_EQ(Count.ReturnValue, 7);
    FQuorNativeAchievementParams Achievement{7, 3, 0};
    AQuorPlayerController_execAchievement_CountAdd(Controller, &Achievement);
    EXPECT_EQ(Achievement.ReturnValue, 1);
    FQuorNativeObjectResultParams ModeParam;
    AQuorPlayerController_execGetCamModeParam(Controller, &ModeParam);
    EXPECT_EQ(ModeParam.ReturnValue, Controller->CameraModes[0]);
    FQuorNativeBoolIntResultParams Minus{1, -1};
    // Counting down from step 0 is the edge case: the call reports 1 and the mode ends in the
    // first-person view.
    Mode().StepIndex = 0;
    UQuorPlayerCameraData_execLenCountMinus(Controller->CameraModes[0], &Minus);
    EXPECT_EQ(Minus.ReturnValue, 1);
    EXPECT_TRUE(Mode().IsFpsView());
}

TEST_F(QuorPlayerNatives, OutParametersAreWrittenBack)
{
    Controller->Rotation = FRotator();
    Controller->CamAutoRotSetYaw(1.0f, 4000, false);
    // The nines must all be overwritten, pitch and roll with 0. Half of the 1 s turn to yaw 4000
    // gives 2000.
    FQuorNativeAutoRotParamParams Rot{FRotator(9, 9, 9), 0.5f};
    AQuorPlayerController_execCamAutoRotGetParam(Controller, &Rot);
    EXPECT_EQ(Rot.OutDelta, FRotator(0, 2000, 0));

    AQuorPlayerCamera* Camera =
        Cast<AQuorPlayerCamera>(Controller->SpawnPlayerCamera(AQuorPlayerCamera::StaticClass()));
    ASSERT_NE(Camera, nullptr);
    FQuorNativeMoveLimitParams Move{FVector(0, 50, 0), FVector(), 100.0f, 7};
    AQuorPlayerCamera_execCamMoveLimit(Camera, &Move);
    EXPECT_EQ(Move.ReturnValue, 0);
    EXPECT_NEAR(Move.Point.Y, 100.0f, 1e-3f);

    FQuorNativeRotLimitParams Limit{FRotator(16000, 1, 2)};
    // The pitch of 16000 units is far above 10 degrees and is cut to it; yaw 1 and roll 2 must
    // pass unchanged.
    Mode().PitchLimitHigh = 10.0f;
    AQuorPlayerCamera_execCamRotLimit(Camera, &Limit);
    EXPECT_EQ(Limit.Rotation, FRotator(appTrunc(10.0f * QUOR_UNITS_PER_DEGREE), 1, 2));

    FQuorNativeShakeParams Add;
    Add.Shake.Name = TEXT("wave");
    Add.Shake.bFOVEnabled = 1;
    Add.Shake.FOVAmplitude = 2.0f;
    Add.Shake.FOVPeriod = 1.0f;
    AQuorPlayerCamera_execCamShakeAdd(Camera, &Add);
    Add.Shake.Name = TEXT("changed after the call");
    // Fatal on failure, since the next line indexes the first shake.
    ASSERT_EQ(Camera->Shakes.size(), 1u);
    EXPECT_EQ(Camera->Shakes[0].Name, FString(TEXT("wave"))) << "the camera keeps its own copy";
    // A quarter of the 1 s period is the peak of the wave, so the whole amplitude of 2 is added to
    // the default view's 90.
    FQuorNativeExecShakeParams Shake{0.25f, FTPOV()};
    AQuorPlayerCamera_execExecShake(Camera, &Shake);
    EXPECT_NEAR(Shake.View.FOV, 92.0f, 1e-3f);
}

TEST_F(QuorPlayerNatives, AWrongObjectOrNoBlockDoesNothing)
{
    FQuorNativeBoolResultParams P{5};
    AQuorPlayerController_execSignIn_Check(Input, &P);
    EXPECT_EQ(P.ReturnValue, 5u) << "not a controller";
    // From here on nothing is compared; the calls pass by returning without a crash.
    AQuorPlayerController_execSignIn_Check(nullptr, &P);
    AQuorPlayerCamera_execCamShakeClearAll(Controller, nullptr);
    UQuorPlayerCameraData_execInitData(nullptr, nullptr);
    // The one call here with an object of the right class, so only the block is absent.
    AQuorPlayerController_execForceCalcPlayerHidden(Controller, nullptr);
}
} // namespace
