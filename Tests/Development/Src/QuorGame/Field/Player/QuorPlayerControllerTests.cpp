/*
 * Exercises the player controller through its tick and direct calls: quitting, soft reset, camera
 * distance, the dash, menus, pause, fading, targeting and saved state. A test sets globals, field
 * state and the callbacks of GetPlayerLinks, feeds keys or calls a method, then reads the state
 * bits, the pawn, the world and what the fixture recorded, such as sounds and opened menus. Some
 * requests are taken one tick after they are raised, so the number and order of ticks matter. The
 * fade fixture adds a camera at a known distance, and the targeting fixture builds on it with a
 * candidate list.
 */
#include "PlayerControllerTestKit.h"

#include "Platform/Engine/Pawn.h"
#include "Platform/Win32/System.h"

#include <cmath>

namespace
{
using QuorPlayerController = FPlayerControllerTest;

// ---- Quit ----

TEST_F(QuorPlayerController, QuitKeyRaisesTheRequestAndEndsElsewhereAtTheNextTick)
{
    MakeEngine();
    // Press includes the tick that reads the key. That tick only sets GQuitRequest; the following
    // one acts on it, clears it and releases the keys.
    Press("Escape", VKEY_QUIT);
    EXPECT_EQ(GQuitRequest, 1);
    EXPECT_FALSE(GIsRequestingExit) << "the tick that sees the key only raises the request";
    Controller->Tick(0.1f);
    EXPECT_TRUE(GIsRequestingExit) << "\"QUIT\" at once off the main map";
    EXPECT_EQ(GQuitRequest, 0);
    EXPECT_EQ(ConfirmOpens, 0);
    EXPECT_FALSE(Input->IsVKeyPrs(VKEY_QUIT)) << "every key let go";
}

TEST_F(QuorPlayerController, QuitOnTheMainMapAsksOneTickLaterAndFollowsTheAnswer)
{
    struct FCase
    {
        const char* What;
        EQuorQuitAnswer Answer;
        bool bExits;
    };
    const FCase Cases[] = {{"cancel", EQuorQuitAnswer::Cancel, false}, {"quit", EQuorQuitAnswer::Quit, true}};
    MakeEngine();
    // On the main map the request passes through stages: the first tick marks it, the second opens
    // the dialog, and later ticks poll the answer while GQuitRequest stays 1. Either answer ends
    // the request; Quit alone also sets the exit flag.
    bMainMap = true;
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.What);
        GIsRequestingExit = false;
        ConfirmOpens = 0;
        Answer = EQuorQuitAnswer::Pending;
        GQuitRequest = 1;
        Controller->Tick(0.1f);
        EXPECT_EQ(ConfirmOpens, 0) << "the first tick only marks the request";
        Controller->Tick(0.1f);
        EXPECT_EQ(ConfirmOpens, 1);
        Controller->Tick(0.1f);
        EXPECT_EQ(GQuitRequest, 1) << "unanswered: still asking";
        Answer = C.Answer;
        Controller->Tick(0.1f);
        EXPECT_EQ(GQuitRequest, 0);
        EXPECT_EQ(GIsRequestingExit, C.bExits);
        // Both stage bits have to be gone, since the next case raises a new request on the same
        // controller and expects its first tick to open nothing.
        EXPECT_EQ(Controller->StateB & (QPCB_QUIT_STAGE_1 | QPCB_QUIT_STAGE_2), 0u);
        EXPECT_EQ(ConfirmOpens, 1);
    }
}

TEST_F(QuorPlayerController, QuitWaitsWhileTheFieldIsBusy)
{
    MakeEngine();
    GQuitRequest = 1;
    // A busy field delays the request rather than dropping it: the same GQuitRequest is honoured
    // by the first tick after the state returns to 0.
    Field->MapJumpState = 2;
    Controller->Tick(0.1f);
    EXPECT_FALSE(GIsRequestingExit);
    Field->MapJumpState = 0;
    Controller->Tick(0.1f);
    EXPECT_TRUE(GIsRequestingExit);
}

// ---- Soft reset ----

TEST_F(QuorPlayerController, SoftResetTravelsToTheTitleOnlyWhereAllowed)
{
    struct FCase
    {
        const char* What;
        const TCHAR* Map;
        int32 Enabled;
        bool bStillPending;
        bool bTravels;
    };
    // The outcomes differ in what becomes of the mark: on the title map it is dropped without
    // travel, with the setting at 0 it stays and waits, and when allowed it is consumed, TTL_0000
    // becomes the target and the pause is cleared once.
    const FCase Cases[] = {
        {"on the title map", TEXT("TTL_0000"), 1, false, false},
        {"disabled by the battle script", TEXT("TSW_0000"), 0, true, false},
        {"allowed", TEXT("TSW_0000"), 1, false, true},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.What);
        Controller->StateB = 0;
        Pauses.clear();
        Field->CurrentMapName = C.Map;
        Field->TargetMapName = FString();
        Field->JumpKind = JUMP_NONE;
        Builtin_GetSettings().SoftResetEnable = C.Enabled;
        Press("F5", VKEY_SOFT_RESET);
        ASSERT_TRUE(Controller->StateB & QPCB_SOFT_RESET_PENDING) << "the key's tick marks it";
        Controller->Tick(0.1f);
        EXPECT_EQ((Controller->StateB & QPCB_SOFT_RESET_PENDING) != 0, C.bStillPending);
        EXPECT_EQ(Controller->IsExecBackToTitle(), C.bTravels);
        EXPECT_EQ(Field->TargetMapName.Equals(TEXT("TTL_0000")), C.bTravels);
        EXPECT_EQ(Pauses, C.bTravels ? std::vector<bool>{false} : std::vector<bool>{}) << "ClearPause";
    }
}

TEST_F(QuorPlayerController, SoftResetKeyIsIgnoredWhileDisabledByTheController)
{
    // This bit works earlier than the SoftResetEnable setting: the key press is not marked at all,
    // so no reset is left waiting.
    Controller->StateB = QPCB_SOFT_RESET_DISABLED;
    Press("F5", VKEY_SOFT_RESET);
    EXPECT_FALSE(Controller->StateB & QPCB_SOFT_RESET_PENDING);
}

// ---- Camera distance and reset ----

TEST_F(QuorPlayerController, CameraDistanceStepsAndFreeDistance)
{
    struct FCase
    {
        const char* What;
        uint32 StateA;
        bool bPlus;
        int32 Index;
        bool bFps;
        float Distance;
        int32 ExpectIndex;
        bool bExpectFps;
        float ExpectDistance;
    };
    // Free distance moves by 50 and leaves the index alone: 130 becomes 80, while 30 would become
    // -20, so the distance is held at 1 and first person begins. Stepped distance changes the
    // index and takes that step's length, 300 at index 2; entering first person at -1 keeps the
    // old 100.
    const FCase Cases[] = {
        {"free minus below 1 enters first person", QPCA_FREE_DISTANCE, false, 1, false, 30, 1, true, 1},
        {"free minus", QPCA_FREE_DISTANCE, false, 1, false, 130, 1, false, 80},
        {"free plus leaves first person", QPCA_FREE_DISTANCE, true, 1, true, 1, 1, false, 51},
        {"step minus into first person keeps the distance", QPCA_FPS_ALLOWED, false, 0, false, 100, -1, true,
         100},
        {"step plus out of first person", QPCA_FPS_ALLOWED, true, -1, true, 100, 0, false, 100},
        {"step plus", 0, true, 1, false, 200, 2, false, 300},
        {"step plus at the last step", 0, true, 3, false, 400, 3, false, 400},
        {"step minus without first person stops at 0", 0, false, 0, false, 100, 0, false, 100},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.What);
        Controller->StateA = C.StateA;
        Mode().StepIndex = C.Index;
        Mode().SetFpsView(C.bFps);
        Mode().Distance = C.Distance;
        if (C.bPlus)
            Controller->CameraDistancePlus();
        else
            Controller->CameraDistanceMinus();
        EXPECT_EQ(Mode().StepIndex, C.ExpectIndex);
        EXPECT_EQ(Mode().IsFpsView(), C.bExpectFps);
        EXPECT_FLOAT_EQ(Mode().Distance, C.ExpectDistance);
    }
}

TEST_F(QuorPlayerController, FirstPersonIsLeftWhenItIsNoLongerAllowed)
{
    // Index -1 belongs to first person, so withdrawing the permission must also bring the step
    // back to 0, or GetModeLen would wrap it to the last length in the array.
    Mode().StepIndex = -1;
    Mode().SetFpsView(true);
    Controller->bEngineAllowsFpsView = true;
    Controller->CameraUseFpsViewChange(true);
    EXPECT_TRUE(Mode().IsFpsView());
    Controller->CameraUseFpsViewChange(false);
    EXPECT_FALSE(Mode().IsFpsView());
    EXPECT_EQ(Mode().StepIndex, 0);
    EXPECT_FALSE(Controller->StateA & QPCA_FPS_ALLOWED);
}

TEST_F(QuorPlayerController, CameraResetTurnsBehindThePawnInTimeByTheAngle)
{
    struct FCase
    {
        const char* What;
        int32 PawnYaw;
        // Here d is the dot product of the two view directions: 1 when aligned gives 0 s, 0 at a
        // quarter turn gives 0.15 s and -1 when opposite gives the full 0.3 s.
        float Seconds; // 0.3 x (1 - (d + 1) / 2)
    };
    // Level views keep the dot product to the yaw.
    const FCase Cases[] = {{"aligned", 0, 0.0f}, {"a quarter turn", 16384, 0.15f}, {"opposite", 32768, 0.3f}};
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.What);
        Controller->DefaultPitch = 0;
        Controller->Rotation = FRotator(0, 0, 0);
        Pawn->Rotation = FRotator(0, C.PawnYaw, 0);
        Mode().StepIndex = 3;
        Controller->CameraResetCore();
        EXPECT_EQ(Mode().StepIndex, 1) << "the mode starts over";
        EXPECT_NEAR(Controller->YawRotation.Duration, C.Seconds, 1e-3f);
        // The script applies the deltas each frame until the turn ends.
        for (int32 Frame = 0; Frame < 10; ++Frame)
        {
            // Ten frames of 0.05 s cover 0.5 s, longer than the longest turn, so calls after the
            // end must add nothing. Half a turn in 0.3 s is 5461.33 units a frame, yet the sum
            // must land exactly on the target yaw, without drift from rounding.
            FRotator Delta;
            Controller->CamAutoRotGetParam(Delta, 0.05f);
            Controller->Rotation += Delta;
        }
        EXPECT_EQ(Controller->Rotation.Yaw & 0xFFFF, C.PawnYaw);
        EXPECT_EQ(FRotator::NormalizeAxis(Controller->Rotation.Pitch), 0);
        EXPECT_FALSE(Controller->YawRotation.bRunning);
    }
}

TEST_F(QuorPlayerController, AutoRotationStopsOnLookOnlyWhenAsked)
{
    for (const bool bStop : {false, true})
    {
        SCOPED_TRACE(bStop);
        Controller->Rotation = FRotator();
        // Half of a 1 s turn of 8192 gives 4096. With the stop flag set, the mouse value cancels
        // the turn in the same call, before it adds anything.
        Controller->CamAutoRotSetYaw(1.0f, 8192, bStop);
        Input->aMouseX = 150.0f;
        FRotator Delta;
        Controller->CamAutoRotGetParam(Delta, 0.5f);
        Input->aMouseX = 0.0f;
        EXPECT_EQ(Delta.Yaw, bStop ? 0 : 4096);
        EXPECT_EQ(Controller->YawRotation.bRunning, !bStop);
    }
}

// ---- Dash ----

TEST_F(QuorPlayerController, DashRampSlowsTheWorldAndKeepsThePlayerAtSpeed)
{
    Controller->DashLowestDilation = 0.5f;
    Controller->DashRampTime = 0.5f;
    Controller->DashRecoveryTime = 1.0f;
    World->GetWorldInfo()->TimeDilation = 1.0f;
    Controller->SpRunInitSetting();
    struct FStep
    {
        const char* What;
        uint32 SetBits;
        float DeltaTime;
        float Dilation;
        bool bRampRuns;
    };
    // Falling takes (1 - 0.5) / 0.5 x 0.25 = 0.25 a step until it holds at 0.5. Braking gives back
    // (1 - 0.5) / 1 x 0.25 = 0.125, so 0.625. At that rate the last step would reach only 0.875,
    // but 0.5 s is as long as DashRampTime, so the dilation is set to 1 and the ramp bit cleared.
    const FStep Steps[] = {
        {"falling", 0, 0.25f, 0.75f, true},
        {"falling to the lowest", 0, 0.25f, 0.5f, true},
        {"held at the lowest", 0, 0.25f, 0.5f, true},
        {"braking rises by the recovery time", QPCA_DASH_BRAKE, 0.25f, 0.625f, true},
        {"a step as long as the ramp ends it", QPCA_DASH_BRAKE, 0.5f, 1.0f, false},
    };
    for (const FStep& S : Steps)
    {
        SCOPED_TRACE(S.What);
        Controller->StateA |= S.SetBits;
        Controller->SpRunUpdate(S.DeltaTime);
        EXPECT_FLOAT_EQ(Controller->DashDilation, S.Dilation);
        EXPECT_FLOAT_EQ(World->GetWorldInfo()->TimeDilation, S.Dilation);
        // The controller and the pawn get the reciprocal, so world and own dilation multiply to 1:
        // at 0.625 it is 1.6.
        const float Own = S.Dilation < 1.0f ? 1.0f / S.Dilation : 1.0f;
        EXPECT_FLOAT_EQ(Controller->CustomTimeDilation, Own);
        EXPECT_FLOAT_EQ(Pawn->CustomTimeDilation, Own);
        EXPECT_EQ((Controller->StateA & QPCA_DASH_RAMP) != 0, S.bRampRuns);
    }
}

TEST_F(QuorPlayerController, ForceCancelEndsTheDashAndRestoresTheSpeed)
{
    Pawn->GroundSpeed = 600.0f;
    // Keeps the ground speed of this moment, 600, as the one to restore, so the speed has to be
    // set before this call and raised after it.
    Controller->SpRunInitSetting();
    Pawn->GroundSpeed = 1200.0f;
    Controller->SpRunUpdate(0.1f);
    Controller->SpRunForceCancel(true);
    EXPECT_FALSE(Controller->StateA & (QPCA_DASH | QPCA_DASH_BRAKE));
    EXPECT_FLOAT_EQ(Controller->DashGauge, 0.0f);
    EXPECT_FLOAT_EQ(World->GetWorldInfo()->TimeDilation, 1.0f);
    EXPECT_FLOAT_EQ(Pawn->CustomTimeDilation, 1.0f);
    EXPECT_FLOAT_EQ(Pawn->GroundSpeed, 600.0f);
    Controller->DashGauge = 0.5f;
    Controller->SpRunForceCancel(true);
    EXPECT_FLOAT_EQ(Controller->DashGauge, 0.5f) << "not dashing: nothing to cancel";
}

TEST_F(QuorPlayerController, MapJumpStateFourCancelsTheDashAndFillsTheGauge)
{
    Controller->SpRunInitSetting();
    Controller->DashGauge = 0.2f;
    Field->MapJumpState = 4; // busy too: the field steps wait
    Controller->Tick(0.1f);
    EXPECT_FALSE(Controller->StateA & QPCA_DASH);
    // A cancel by itself leaves the gauge at 0, so 0.99 shows that the fill comes after it in the
    // same tick.
    EXPECT_FLOAT_EQ(Controller->DashGauge, 0.99f);
}

TEST_F(QuorPlayerController, TheDashKeyDrainsTheGaugeWhileHeldAndItFillsAgainAfter)
{
    Bind("LeftShift", VKEY_DASH);
    Controller->DashDrainSeconds = 2.0f;
    Controller->DashRefillSeconds = 1.0f;
    // Where the story keeps the dash shut, the key does nothing.
    Key("LeftShift", EInputEvent::Pressed);
    Controller->Tick(0.1f);
    EXPECT_FALSE(Controller->StateA & QPCA_DASH);
    // Let go before the dash is allowed, so that the press in the steps below is a new one.
    Key("LeftShift", EInputEvent::Released);
    Controller->Tick(0.1f);

    Field->SetBoolWork(7, 198, true);
    struct FStep
    {
        const char* What;
        bool bHeld;
        float DeltaTime;
        bool bDashing;
        float Gauge;
    };
    // The tick that starts the dash drains nothing. Later ticks of the dash take dt / 2, including
    // the one that sees the key released: 0.5 - 0.1 / 2 = 0.45. Only the tick after that refills,
    // 0.45 + 0.25 = 0.7, and the gauge stops at 1.
    const FStep Steps[] = {
        {"the press starts the dash", true, 0.1f, true, 1.0f},
        {"held: drains by dt / 2 s", true, 0.5f, true, 0.75f},
        {"held on", true, 0.5f, true, 0.5f},
        {"let go: the dash ends", false, 0.1f, false, 0.45f},
        {"and the gauge fills by dt / 1 s", false, 0.25f, false, 0.7f},
        {"up to full", false, 1.0f, false, 1.0f},
    };
    for (const FStep& S : Steps)
    {
        SCOPED_TRACE(S.What);
        Key("LeftShift", S.bHeld ? EInputEvent::Pressed : EInputEvent::Released);
        Controller->Tick(S.DeltaTime);
        EXPECT_EQ((Controller->StateA & QPCA_DASH) != 0, S.bDashing);
        EXPECT_NEAR(Controller->DashGauge, S.Gauge, 1e-4f);
    }
    EXPECT_FLOAT_EQ(World->GetWorldInfo()->TimeDilation, Controller->DashDilation) << "the ramp ran";

    // An empty gauge ends a held dash.
    Key("LeftShift", EInputEvent::Released);
    Controller->Tick(0.1f);
    Key("LeftShift", EInputEvent::Pressed);
    Controller->Tick(0.1f);
    ASSERT_TRUE(Controller->StateA & QPCA_DASH);
    // Five seconds would drain 2.5 gauges; the value stops at 0 and the dash ends although the key
    // is still held.
    Controller->Tick(5.0f);
    EXPECT_FALSE(Controller->StateA & QPCA_DASH);
    EXPECT_FLOAT_EQ(Controller->DashGauge, 0.0f);
}

// ---- Menus and pause ----

TEST_F(QuorPlayerController, PartyMenuOpensOnlyWhenNothingBlocksIt)
{
    struct FCase
    {
        const char* What;
        bool bDash;
        bool bFading;
        float Block;
        bool bOpens;
        std::vector<int32> Sounds;
    };
    // Of these refusals only the dash is heard. A fading window or a running block timer refuses
    // silently, so the empty sound lists are part of what is checked.
    const FCase Cases[] = {
        {"free", false, false, 0.0f, true, {QSND_PARTY_MENU}},
        {"dashing", true, false, 0.0f, false, {QSND_REFUSED_DASHING}},
        {"a window fades", false, true, 0.0f, false, {}},
        {"blocked after a menu", false, false, 0.5f, false, {}},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.What);
        Sounds.clear();
        bPartyOpen = false;
        Controller->StateA = C.bDash ? QPCA_DASH : 0;
        Controller->MenuBlockTimer = C.Block;
        GetPlayerLinks().IsWindowFading = [&C] { return C.bFading; };
        EXPECT_EQ(Controller->MenuPartyOpen(), C.bOpens);
        EXPECT_EQ(bPartyOpen, C.bOpens);
        EXPECT_EQ(Sounds, C.Sounds);
    }
}

TEST_F(QuorPlayerController, LocationMapAndCityMapOpenings)
{
    bMapAllowed = false;
    EXPECT_FALSE(Controller->LocationMapOpen());
    bMapAllowed = true;
    EXPECT_TRUE(Controller->LocationMapOpen());
    EXPECT_EQ(Sounds, (std::vector<int32>{QSND_REFUSED, QSND_LOCATION_MAP}));
    EXPECT_FALSE(Controller->CityMapOpen()) << "a map without a zone label";
    EXPECT_FALSE(Controller->StateA & QPCA_CITY_MAP_JUMP);
}

TEST_F(QuorPlayerController, FieldMenuCheckOpensByKeyAndHoldsThePawnWhileOpen)
{
    Field->SetBoolWork(7, 196, true); // party menu enabled
    Trigger("P", VKEY_PARTY_MENU);
    // The result is 1 when no menu takes over and 0 once one has opened or is open. No input
    // update is made between these direct calls, so the key stays newly pressed and the field
    // state and the enabling flag decide.
    Field->MapJumpState = 1;
    EXPECT_EQ(Controller->ExecFieldMenuCheck(), 1) << "busy field";
    Field->MapJumpState = 0;
    EXPECT_EQ(Controller->ExecFieldMenuCheck(), 0);
    EXPECT_TRUE(bPartyOpen);
    Pawn->Velocity = FVector(100, 0, 0);
    EXPECT_EQ(Controller->ExecFieldMenuCheck(), 0);
    EXPECT_EQ(Pawn->Velocity, FVector()) << "held while the menu is open";
    bPartyOpen = false;
    Field->SetBoolWork(7, 196, false);
    EXPECT_EQ(Controller->ExecFieldMenuCheck(), 1) << "disabled: the key does nothing";
    EXPECT_FALSE(bPartyOpen);
}

TEST_F(QuorPlayerController, PauseCheckOpensThePauseMenuByKeyOrAnnouncedController)
{
    EXPECT_EQ(Controller->ExecFieldPauseCheck(), 1);
    Trigger("Pause", VKEY_PAUSE);
    Controller->StateB = QPCB_PAUSE_LOCKED;
    EXPECT_EQ(Controller->ExecFieldPauseCheck(), 1) << "locked";
    Controller->StateB = 0;
    EXPECT_EQ(Controller->ExecFieldPauseCheck(), 0);
    EXPECT_EQ(PauseOpens, 1);
    EXPECT_EQ(Controller->ExecFieldPauseCheck(), 0) << "one open already: not again";
    EXPECT_EQ(PauseOpens, 1);
    // Ages the key first; were it still new, it would open the pause menu itself and the check
    // could not tell that the announced controller did.
    Update(0.1f); // the key is no longer new
    PauseOpens = 0;
    GWorld = World;
    // The announcement works like a key press: it stores the id and makes the next check open the
    // menu. Resetting the id withdraws it, so the last check returns 1 and opens nothing.
    QuorPlayer_AnnounceControllerId(2);
    EXPECT_EQ(GActiveControllerId, 2);
    EXPECT_EQ(Controller->ExecFieldPauseCheck(), 0);
    EXPECT_EQ(PauseOpens, 1);
    QuorPlayer_ResetControllerId();
    PauseOpens = 0;
    EXPECT_EQ(Controller->ExecFieldPauseCheck(), 1);
    EXPECT_EQ(PauseOpens, 0);
}

TEST_F(QuorPlayerController, MenuBlockTimerCountsDownOnlyWithTheMenusClosed)
{
    GetPlayerLinks().GetMenuBlockTime = [] { return 0.5f; };
    // While the menu is up the timer is held at the block time of 0.5. It runs down from the first
    // tick with the menus closed, 0.5 - 0.2 = 0.3, and stops at 0.
    bPartyOpen = true;
    Controller->Tick(0.1f);
    EXPECT_FLOAT_EQ(Controller->MenuBlockTimer, 0.5f);
    bPartyOpen = false;
    Controller->Tick(0.2f);
    EXPECT_FLOAT_EQ(Controller->MenuBlockTimer, 0.3f);
    Controller->Tick(1.0f);
    EXPECT_FLOAT_EQ(Controller->MenuBlockTimer, 0.0f);
}

TEST_F(QuorPlayerController, PauseEventsReachTheGamePauseUnlessLocked)
{
    Controller->ProcessEvent(FName(TEXT("QuorGamePause")));
    Controller->ProcessEvent(FName(TEXT("ClearPause")));
    // The lock holds back the pause but lets the clear through, hence true, false, false: a pause
    // set before the lock can still be lifted.
    Controller->StateB = QPCB_PAUSE_LOCKED;
    Controller->ProcessEvent(FName(TEXT("QuorGamePause")));
    Controller->ProcessEvent(FName(TEXT("ClearPause")));
    EXPECT_EQ(Pauses, (std::vector<bool>{true, false, false}));
    GWorld = World;
    UBOOL bPause = 1;
    Controller->StateB = QPCB_NO_PAUSE_EVENT;
    Controller->ProcessEvent(FName(TEXT("SetPauseEventQuor")), &bPause);
    EXPECT_FALSE(World->GetWorldInfo()->bPaused) << "not taken while suppressed";
    Controller->StateB = 0;
    Controller->ProcessEvent(FName(TEXT("SetPauseEventQuor")), &bPause);
    EXPECT_TRUE(World->GetWorldInfo()->bPaused);
}

TEST_F(QuorPlayerController, LookSpeedFactorFollowsTheViewsSetting)
{
    struct FCase
    {
        float Setting;
        float Factor;
    };
    // Two straight pieces meet at the middle setting: 0.6 + 0.8 x s up to 0.5, then 1 + 3 x (s -
    // 0.5), so 0.25 gives 0.8 and 0.75 gives 1.75.
    const FCase Cases[] = {{0.0f, 0.6f}, {0.25f, 0.8f}, {0.5f, 1.0f}, {0.75f, 1.75f}, {1.0f, 2.5f}};
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Setting);
        Controller->LookSpeedNormal = C.Setting;
        // Bit 8 arrives as the value 2 in LookOptions, so the option bits are moved down before
        // the input gets them.
        Controller->StateA = 1u << 8; // the second look option of the normal view
        Controller->Tick(0.1f);
        EXPECT_FLOAT_EQ(Input->LookSpeedFactor, C.Factor);
        EXPECT_EQ(Input->LookOptions, 2u);
    }
}

TEST_F(QuorPlayerController, DisplayIsKeptOnEveryFiveSeconds)
{
    // The count is not reset here, so only its growth is compared. The first tick asks at once and
    // every fifth tick after it asks again, which makes eleven ticks the fewest that show three
    // requests.
    const uint32 Before = appGetDisplayRequestCount();
    for (int32 Second = 0; Second < 11; ++Second)
        Controller->Tick(1.0f);
    EXPECT_EQ(appGetDisplayRequestCount() - Before, 3u) << "at 0, 5 and 10 s";
}

// ---- Player fade ----

class QuorPlayerFade : public FPlayerControllerTest
{
protected:
    void SetUp() override
    {
        FPlayerControllerTest::SetUp();
        Camera = SpawnCamera();
        ASSERT_NE(Camera, nullptr);
        // Opacity runs from 0 at 50 units to 1 at 150, so a camera at 100 aims for 0.5. The
        // unequal speeds let a test tell fading out from fading in.
        Mode().FadeNearDistance = 50.0f;
        Mode().FadeFarDistance = 150.0f;
        Mode().FadeNearOpacity = 0.0f;
        Mode().FadeFarOpacity = 1.0f;
        Mode().FadeOutSpeed = 2.0f;
        Mode().FadeInSpeed = 4.0f;
    }
    // The camera at Distance behind the pawn.
    void PlaceCamera(float Distance)
    {
        // Rewrites the length of step 1 and selects it, then updates the camera, because a new
        // step length reaches the camera's position only through an update.
        Mode().Steps[1] = Distance;
        Mode().StepIndex = 1;
        Camera->UpdateCamera(0.0f);
    }
    AQuorPlayerCamera* Camera = nullptr;
};

TEST_F(QuorPlayerFade, OpacityMovesTowardTheDistancesTargetAtTheModesSpeeds)
{
    struct FCase
    {
        const char* What;
        float Distance;
        float Start;
        float DeltaTime;
        float Expected;
    };
    // Each change is speed x time and stops at the target: 1 - 2 x 0.1 = 0.8, 0.5 + 4 x 0.1 = 0.9,
    // and 100 s still ends at 0.5. The starting value is raised to 0 first, so -3 becomes 0.4, and
    // 0.9995 jumps to 1 even with no time passing.
    const FCase Cases[] = {
        {"far: visible", 200.0f, 1.0f, 0.1f, 1.0f},
        {"near: fades out at 2 a second", 20.0f, 1.0f, 0.1f, 0.8f},
        {"halfway: the target is one half", 100.0f, 1.0f, 100.0f, 0.5f},
        {"fades in at 4 a second", 200.0f, 0.5f, 0.1f, 0.9f},
        {"a negative opacity starts from 0", 200.0f, -3.0f, 0.1f, 0.4f},
        {"near enough snaps", 200.0f, 0.9995f, 0.0f, 1.0f},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.What);
        PlaceCamera(C.Distance);
        Pawn->MeshAlpha = C.Start;
        Controller->CalcPlayerHidden(C.DeltaTime);
        EXPECT_NEAR(Pawn->MeshAlpha, C.Expected, 1e-4f);
        EXPECT_EQ(Pawn->bHidden, Pawn->MeshAlpha <= 0.0f);
    }
}

TEST_F(QuorPlayerFade, ForcedFadeHidesAtOnceAndScriptHidingWins)
{
    PlaceCamera(20.0f);
    Controller->ForceCalcPlayerHidden();
    EXPECT_FLOAT_EQ(Pawn->MeshAlpha, 0.0f);
    EXPECT_TRUE(Pawn->bHidden);
    PlaceCamera(200.0f);
    Controller->SetPlayerHidden(true);
    // At 200 units and after 100 s the pawn would be fully faded in; it stays hidden because the
    // script's choice comes first. Lifting that choice restores opacity 1 at once.
    Controller->TickPlayerHidden(100.0f);
    EXPECT_TRUE(Pawn->bHidden) << "hidden by script: no fade";
    Controller->SetPlayerHidden(false);
    EXPECT_FALSE(Pawn->bHidden);
    EXPECT_FLOAT_EQ(Pawn->MeshAlpha, 1.0f);
}

TEST_F(QuorPlayerFade, ForceVisibleCameraKeepsThePawnShown)
{
    PlaceCamera(20.0f);
    // At 20 units the mode asks for opacity 0; the camera's flag overrides that and gives 1.
    Camera->bForceVisible = true;
    Pawn->MeshAlpha = 0.5f;
    Controller->ForceCalcPlayerHidden();
    EXPECT_FLOAT_EQ(Pawn->MeshAlpha, 1.0f);
}

TEST_F(QuorPlayerFade, FieldPawnsBetweenCameraAndPlayerFadeOut)
{
    PlaceCamera(200.0f); // the camera at (-200, 0, 64)
    AQuorPawnBase* Tree = World->SpawnActor<AQuorPawnBase>();
    Tree->Location = FVector(-200, 0, 0);
    FQuorFadePawn Fade;
    Fade.Pawn = Tree;
    Fade.bHasMesh = true;
    // The volume is an elliptical cylinder around location plus centre: with the tree at (-200, 0,
    // 0) it spans Z 20 to 80 and holds the camera at Z 64. Moved 25 in Y, it leaves the camera
    // outside the radius of 20; lowered by 40, it ends at Z 40, below the camera.
    Fade.FadeCentre = FVector(0, 0, 50);
    Fade.RadiusX = 40.0f;
    Fade.RadiusY = 20.0f;
    Fade.HalfHeight = 30.0f;
    Fade.MaxOpacity = 0.8f;
    Controller->FieldPawnFadeSpeed = 2.0f;
    // Hands out a span over the local Fade, so the opacity the controller writes lands in it and
    // can be read back after the call.
    Controller->GatherFadePawns = [&Fade] { return std::span<FQuorFadePawn>(&Fade, 1); };
    struct FCase
    {
        const char* What;
        FVector TreeAt;
        bool bForceVisible;
        float Start;
        float Expected;
    };
    // Speed 2 over 0.1 s moves the opacity by 0.2, between 0 and MaxOpacity: 0.75 stops at 0.8. A
    // forced view ignores that maximum and gives 1.
    const FCase Cases[] = {
        {"the camera inside: down at 2 a second", FVector(-200, 0, 0), false, 0.8f, 0.6f},
        {"down no further than 0", FVector(-200, 0, 0), false, 0.1f, 0.0f},
        {"beside the ellipse: back up", FVector(-200, 25, 0), false, 0.5f, 0.7f},
        {"up no further than its maximum", FVector(-200, 25, 0), false, 0.75f, 0.8f},
        {"above the cylinder", FVector(-200, 0, -40), false, 0.5f, 0.7f},
        {"a forced view shows it whole", FVector(-200, 0, 0), true, 0.2f, 1.0f},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.What);
        Tree->Location = C.TreeAt;
        Camera->bForceVisible = C.bForceVisible;
        Fade.Opacity = C.Start;
        Fade.bExcluded = false;
        Controller->ExecUpdateFieldPawnFromPl(0.1f);
        EXPECT_NEAR(Fade.Opacity, C.Expected, 1e-5f);
    }
    // The forced view and the tree around the camera remain from the last case and would set 1;
    // the exclusion is what keeps 0.3. The enemy flag is raised all the same.
    Fade.bExcluded = true;
    Fade.bEnemyWithFade = true;
    Fade.Opacity = 0.3f;
    Controller->ExecUpdateFieldPawnFromPl(0.1f);
    EXPECT_FLOAT_EQ(Fade.Opacity, 0.3f) << "excluded";
    EXPECT_TRUE(Controller->StateA & QPCA_FADE_ENEMY);
}

// ---- Targeting ----

class QuorPlayerTargeting : public QuorPlayerFade
{
protected:
    void SetUp() override
    {
        QuorPlayerFade::SetUp();
        PlaceCamera(200.0f);
        Controller->AcquireRange = 1000.0f;
        Controller->LoseRange = 1500.0f;
        // Returns a copy of the list for each check, so a test changes what the controller sees by
        // assigning Candidates between calls.
        Controller->GatherTargetCandidates = [this] { return Candidates; };
        Enemy = World->SpawnActor<AQuorPawnBase>();
        Other = World->SpawnActor<AQuorPawnBase>();
    }
    FQuorTargetCandidate At(AActor* Actor, const FVector& Point, bool bAction = false)
    {
        FQuorTargetCandidate C;
        C.Pawn = Actor;
        C.LockOnPoint = Point;
        C.bTargetable = true;
        C.bActionPasses = bAction;
        return C;
    }
    TArray<FQuorTargetCandidate> Candidates;
    AQuorPawnBase* Enemy = nullptr;
    AQuorPawnBase* Other = nullptr;
};

TEST_F(QuorPlayerTargeting, NextWithoutAnyoneInRangeSaysSo)
{
    Candidates = {At(Enemy, FVector(5000, 0, 64))};
    Controller->CheckTargetMode(true, false, false, false);
    EXPECT_EQ(Sounds, (std::vector<int32>{QSND_NO_TARGET}));
    EXPECT_FALSE(Controller->StateA & QPCA_TARGET_MODE);
}

TEST_F(QuorPlayerTargeting, NextChoosesTheNearestAndLockTogglesLockOn)
{
    // The farther pawn comes first in the list, so taking the first entry would fail. The first
    // argument asks for the next target and the third switches lock-on, on with one call and off
    // with the next.
    Candidates = {At(Other, FVector(700, 0, 64)), At(Enemy, FVector(400, 0, 64))};
    Controller->CheckTargetMode(true, false, false, false);
    EXPECT_EQ(Controller->CurrentTarget, Enemy);
    EXPECT_TRUE(Controller->StateA & QPCA_TARGET_MODE);
    Controller->CheckTargetMode(false, false, true, false);
    EXPECT_TRUE(Controller->StateA & QPCA_LOCK_ON);
    Controller->CheckTargetMode(false, false, true, false);
    EXPECT_FALSE(Controller->StateA & QPCA_LOCK_ON);
    EXPECT_EQ(Sounds, (std::vector<int32>{QSND_TARGET_CHOSEN, QSND_LOCK_ON, QSND_LOCK_OFF}));
    EXPECT_EQ(Controller->InRangeList.size(), 2u);
}

TEST_F(QuorPlayerTargeting, LockedTargetOutsideTheViewStaysWithinTheLoseRange)
{
    Candidates = {At(Enemy, FVector(400, 0, 64))};
    Controller->CheckTargetMode(true, false, false, false);
    Controller->CheckTargetMode(false, false, true, false);
    ASSERT_TRUE(Controller->StateA & QPCA_LOCK_ON);
    // The range is measured from the camera at (-200, 0, 64): the root of 200 squared plus 1100
    // squared is about 1118, past 1000 but under 1500. The fade ratio is then (1118 - 1000) / 500,
    // about 0.24, within the tolerance around 0.2.
    Candidates = {At(Enemy, FVector(-400, 1100, 64))}; // behind the camera, 1,100 away
    Controller->CheckTargetMode(false, false, false, false);
    EXPECT_EQ(Controller->CurrentTarget, Enemy);
    EXPECT_NEAR(Controller->TargetFadeRatio, 0.2f, 0.05f) << "past the acquire range it fades";
    Controller->StateA &= ~QPCA_LOCK_ON;
    Controller->CheckTargetMode(false, false, false, false);
    EXPECT_EQ(Controller->CurrentTarget, nullptr) << "without lock-on the view cone counts";
    EXPECT_EQ(Sounds.back(), QSND_TARGET_CLEARED);
}

TEST_F(QuorPlayerTargeting, ActionTargetIsTheNearestToThePlayerThatPasses)
{
    // Both pass the action test, so distance decides: 300 beats 600. No target was asked for, so
    // the pawn becomes the current one without the chosen bit. The encounter then drops it
    // although the candidates have not changed.
    Candidates = {At(Other, FVector(300, 0, 64), true), At(Enemy, FVector(600, 0, 64), true)};
    Controller->CheckTargetMode(false, false, false, false);
    EXPECT_EQ(Controller->ActionTarget, Other);
    EXPECT_EQ(Controller->CurrentTarget, Other) << "the automatic target";
    EXPECT_FALSE(Controller->StateA & QPCA_TARGET_CHOSEN);
    Field->EncounterState = 1;
    Controller->CheckTargetMode(false, false, false, false);
    EXPECT_EQ(Controller->CurrentTarget, nullptr) << "an encounter ends targeting";
}

TEST_F(QuorPlayerTargeting, HiddenPawnsNeedOneClearLineFromTheirKindsPoints)
{
    // Only lines from above the pawn reach the camera.
    Controller->IsLineClear = [](const FVector& From, const FVector&) { return From.Z > 100.0f; };
    struct FCase
    {
        const char* What;
        int32 Kind;
        uint32 StateA;
        bool bSeen;
    };
    const FCase Cases[] = {
        {"a plain pawn: its lock-on point only", 2, 0, false},
        {"kind 1: raised by its height", 1, 0, true},
        {"kind 4", 4, 0, true},
        {"any kind with several points asked for", 2, QPCA_MULTI_POINT_TRACE, true},
    };
    Enemy->Location = FVector(400, 0, 0);
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.What);
        Controller->StateA = C.StateA;
        // A target kept from the round before could satisfy the check without a new search.
        Controller->CurrentTarget = nullptr;
        FQuorTargetCandidate Candidate = At(Enemy, FVector(400, 0, 64));
        Candidate.Kind = C.Kind;
        Candidate.Height = 150.0f;
        Candidates = {Candidate};
        Controller->CheckTargetMode(true, false, false, false);
        EXPECT_EQ(Controller->CurrentTarget == Enemy, C.bSeen);
    }
}

// ---- Snapshot and the rest ----

TEST_F(QuorPlayerController, CameraSnapshotTravelsWithTheFieldState)
{
    GWorld = World;
    Pawn->Location = FVector(10, 20, 30);
    Pawn->Rotation = FRotator(0, 4096, 0);
    // The negative pitch has to come back as -1000 and not as its wrapped 16-bit form, 64536.
    Controller->Rotation = FRotator(-1000, 4096, 0);
    Mode().StepIndex = 2;
    Mode().Distance = 300.0f;
    Controller->CameraModes[1]->SetFpsView(true);
    std::vector<uint8> Block(UQuorField::GetFieldStateSize());
    ASSERT_EQ(Field->SaveFieldState(Block), 1);
    // Wipes what was saved, so the values checked below can only come from the block.
    Pawn->Location = FVector();
    Controller->Rotation = FRotator();
    Mode().StepIndex = 0;
    Controller->CameraModes[1]->SetFpsView(false);
    ASSERT_EQ(Field->LoadFieldState(Block), 1);
    EXPECT_EQ(Pawn->Location, FVector(10, 20, 30));
    EXPECT_EQ(Controller->Rotation, FRotator(-1000, 4096, 0));
    EXPECT_EQ(Mode().StepIndex, 2);
    EXPECT_FLOAT_EQ(Mode().Distance, 300.0f);
    EXPECT_TRUE(Controller->CameraModes[1]->IsFpsView());
}

TEST_F(QuorPlayerController, SignInCheckStates)
{
    struct FCase
    {
        uint32 StateA;
        bool bResult;
        uint32 After;
    };
    // In these cases false goes with the failed bit, and true leaves the bits as they were. A
    // pending sign-in loses its pending bit and gains the failed one; running without needed fails
    // too.
    const FCase Cases[] = {
        {0, true, 0},
        {QPCA_SIGN_IN_FAILED, false, QPCA_SIGN_IN_FAILED},
        {QPCA_SIGN_IN_RUNNING | QPCA_SIGN_IN_NEEDED, true, QPCA_SIGN_IN_RUNNING | QPCA_SIGN_IN_NEEDED},
        {QPCA_SIGN_IN_RUNNING | QPCA_SIGN_IN_NEEDED | QPCA_SIGN_IN_PENDING, false,
         QPCA_SIGN_IN_RUNNING | QPCA_SIGN_IN_NEEDED | QPCA_SIGN_IN_FAILED},
        {QPCA_SIGN_IN_RUNNING, false, QPCA_SIGN_IN_RUNNING | QPCA_SIGN_IN_FAILED},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.StateA);
        Controller->StateA = C.StateA;
        EXPECT_EQ(Controller->AutoSignInCheckMainProc(), C.bResult);
        EXPECT_EQ(Controller->StateA, C.After);
    }
}

TEST_F(QuorPlayerController, SaveExistenceCheckReportsThroughItsFlags)
{
    EXPECT_EQ(Controller->Save_ExistData_Check_Start(), 2) << "no save module: failed at once";
    EXPECT_TRUE(Controller->Save_ExistData_Check_IsFinish());
    EXPECT_FALSE(Controller->Save_ExistData_Check_IsResult());
    GWorld = World;
    std::function<void(bool)> Done;
    // Keeps the completion callback instead of calling it, which holds the check between started
    // and finished until Done is called below.
    GetPlayerLinks().StartSaveExistCheck = [&Done](std::function<void(bool)> D)
    {
        Done = std::move(D);
        return true;
    };
    GetPlayerLinks().IsSaveCheckTimedOut = [] { return true; };
    EXPECT_EQ(Controller->Save_ExistData_Check_Start(), 1);
    EXPECT_FALSE(Controller->Save_ExistData_Check_IsFinish());
    // Completion sets the finished flag. IsResult becomes true although the value passed is false,
    // so it does not repeat that value; the time-out is asked from its own link.
    Done(false);
    EXPECT_TRUE(Controller->Save_ExistData_Check_IsFinish());
    EXPECT_TRUE(Controller->Save_ExistData_Check_IsResult());
    EXPECT_TRUE(Controller->Save_ExistData_Check_IsTimeOut());
}

TEST_F(QuorPlayerController, FieldTickWalksThePawnAlongTheControllersYaw)
{
    Bind("W", VKEY_MOVE_UP);
    Key("W", EInputEvent::Pressed);
    Controller->Rotation = FRotator(0, 16384, 0); // facing +Y
    Pawn->GroundSpeed = 100.0f;
    Controller->Tick(0.5f); // the movement values follow the key one update later
    // Only this tick moves the pawn: 100 units a second for 0.5 s is 50, not 100.
    Controller->Tick(0.5f);
    EXPECT_NEAR(Pawn->Location.X, 0.0f, 0.1f);
    EXPECT_NEAR(Pawn->Location.Y, 50.0f, 0.1f);
    Field->PlayerLocks[LOCK_MOVE] = 1;
    Controller->Tick(0.5f);
    EXPECT_NEAR(Pawn->Location.Y, 50.0f, 0.1f) << "locked: no move";
}

// A menu over the paused field (the world's field pause) reads the keys from
// the world's tick; the controller's field steps wait: the pawn stays and
// the pause key opens no pause menu.
TEST_F(QuorPlayerController, UnderTheFieldPauseTheKeysAreReadAndTheFieldStepsWait)
{
    Bind("W", VKEY_MOVE_UP);
    Bind("Escape", VKEY_PAUSE);
    Controller->Rotation = FRotator(0, 16384, 0); // facing +Y
    Pawn->GroundSpeed = 100.0f;
    World->FieldPause = 1;
    Key("W", EInputEvent::Pressed);
    Key("Escape", EInputEvent::Pressed);
    World->Tick(0.5f);
    EXPECT_TRUE(Input->IsVKeyTrg(VKEY_PAUSE)) << "pressed in this frame";
    World->Tick(0.5f);
    EXPECT_FALSE(Input->IsVKeyTrg(VKEY_PAUSE)) << "held: one press";
    EXPECT_TRUE(Input->IsVKeyPrs(VKEY_PAUSE));
    EXPECT_EQ(PauseOpens, 0);
    EXPECT_NEAR(Pawn->Location.Y, 0.0f, 0.1f) << "the pawn waits";
    Key("Escape", EInputEvent::Released);
    World->FieldPause = 0;
    // One tick covers the full 50: W was read during the pause, so the movement values are already
    // set and there is no tick of delay as in the test above.
    World->Tick(0.5f);
    EXPECT_NEAR(Pawn->Location.Y, 50.0f, 0.1f) << "the field steps again";
}

// The location map's menu mode pauses the field; the controller still asks
// whether the map is up, and that question ends the mode once it is gone.
TEST_F(QuorPlayerController, TheLocationMapsMenuModeIsAskedAboutUnderTheFieldPause)
{
    int32 Asks = 0;
    // The answer itself ends the menu mode when the map is gone, as a side effect inside the
    // controller's tick, so MenuModeOn is already 0 when the tick returns.
    GetPlayerLinks().IsLocationMapOpen = [&]
    {
        ++Asks;
        if (!bMapOpen)
            Field->SetMenuMode(false, 0, nullptr);
        return bMapOpen;
    };
    struct FCase
    {
        const char* What;
        int32 MenuMode;
        bool bMapUp;
        int32 Asks;
        int32 MenuModeAfter;
    } Cases[] = {
        {"the map is up: the mode stays", 8, true, 1, 1},
        {"the map has gone: the mode ends", 8, false, 1, 0},
        {"another menu's mode: not asked", 5, false, 0, 1},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.What);
        Field->SetMenuMode(true, C.MenuMode, nullptr);
        World->FieldPause = 1;
        bMapOpen = C.bMapUp;
        Asks = 0;
        Controller->Tick(0.1f);
        EXPECT_EQ(Asks, C.Asks);
        EXPECT_EQ(Field->MenuModeOn, C.MenuModeAfter);
        Field->SetMenuMode(false, 0, nullptr);
        World->FieldPause = 0;
    }
}

TEST_F(QuorPlayerController, GetQuorPlayerControllerPrefersTheFieldsController)
{
    GWorld = World;
    EXPECT_EQ(GetQuorPlayerController(), Controller);
    // Without the field the lookup falls back to the world's controller, and with neither it gives
    // null, so callers have to be ready for null.
    GQuorField = nullptr;
    EXPECT_EQ(GetQuorPlayerController(), Controller);
    GWorld = nullptr;
    EXPECT_EQ(GetQuorPlayerController(), nullptr);
}
} // namespace
