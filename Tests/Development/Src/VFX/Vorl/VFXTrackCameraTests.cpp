/*
 * Checks how timeline camera tracks spawn, place, rank, shake and stop their cameras, and how the
 * battle view chooses among them. A test builds a timeline asset, starts it as a play and steps it
 * with Frame, which makes the camera; the camera is then read, or changed by hand, before another
 * step. The view's own state moves on separately through ViewStep, so tests that need a current or
 * previous camera call it between frames. The battle camera, host and battle actor come from the
 * static manager, so cases that share them set them again and stop their plays before the next
 * case.
 */
#include "Development/Src/QuorGame/Field/QuorBattle.h"
#include "Development/Src/QuorGame/Field/QuorBattleWords.h"
#include "Development/Src/QuorGame/Field/QuorPawnBase.h"
#include "Development/Src/VFX/Vorl/VFXBattleActor.h"
#include "Development/Src/VFX/Vorl/VFXBattleCamera.h"
#include "Development/Src/VFX/Vorl/VFXGlobalActor.h"
#include "Development/Src/VFX/Vorl/VFXTrackCamera.h"
#include "Development/Src/VFX/Vorl/VFXVorlComponent.h"
#include "Platform/Core/Random.h"
#include "Platform/Engine/Distribution.h"
#include "Platform/Engine/World.h"
#include "VorlTestKit.h"

#include <climits>
#include <cmath>
#include <vector>

namespace
{
// The first frame of a play is mostly stepped by this much, so a test that wants an exact time
// subtracts it from the next step.
constexpr float Frame60 = 1.0f / 60.0f;

class VFXTrackCameraTest : public FVorlTest
{
protected:
    void SetUp() override
    {
        FVorlTest::SetUp();
        // Fetched after the base set-up and given this test's World, because spawned cameras and
        // GetActiveCamera are checked through this one object.
        Cam = FVFXVorlManager::GetBattleCamera();
        Cam->World = World;
    }

    // Constant distributions give the same value at whatever time the track samples them, so
    // expected results don't depend on where in its window a frame lands.
    UDistributionFloat* FloatCurve(float Value)
    {
        auto* Curve = Keep(ConstructObject<UDistributionFloatConstant>());
        Curve->Constant = Value;
        return Curve;
    }
    UDistributionVector* VectorCurve(const FVector& Value)
    {
        auto* Curve = Keep(ConstructObject<UDistributionVectorConstant>());
        Curve->Constant = Value;
        return Curve;
    }

    // A timeline of one camera track a second long: its flags, field of
    // view 60, aspect 1.5, the blend given, no shake.
    UVFXVorl* CameraVorl(uint32 CameraFlags, float Blend = 1.0f)
    {
        // The timeline lasts 2 s but the track's window closes at 1 s, which leaves time in which
        // the play still runs after its camera track has ended.
        UVFXVorl* Asset =
            MakeVorl(VorlText("CameraPlay", 2.0f,
                              {FVorlTrackDesc("VFXTrackCamera", "Cam", VORLTRACK_Enabled, 0.0f, 1.0f,
                                              "        CameraFlags=" + std::to_string(CameraFlags) + "\n")}));
        auto* Track = Cast<UVFXTrackCamera>(Asset->Tracks[0]);
        Track->FOVCurve.Distribution = FloatCurve(60.0f);
        Track->AspectRatioCurve.Distribution = FloatCurve(1.5f);
        Track->BlendCurve.Distribution = FloatCurve(Blend);
        // A shake curve scales the values drawn between the track's bounds, so amplitudes and a
        // period of 1 let the bounds come through unchanged. A test that wants a scaled period
        // replaces the curve.
        Track->ShakeAmplitudeCurve.Distribution = VectorCurve(FVector(1.0f, 1.0f, 1.0f));
        Track->ShakePeriodCurve.Distribution = FloatCurve(1.0f);
        return Asset;
    }
    // Relies on the camera track being the first in the asset, as CameraVorl builds it; the cast
    // result is used unchecked by the callers.
    static UVFXTrackCamera* CameraTrack(UVFXVorl* Asset) { return Cast<UVFXTrackCamera>(Asset->Tracks[0]); }
    static UVFXTrackInstanceCamera* CameraInstance(UVFXVorlComponent* Play)
    {
        // Found by the track name "Cam", so timelines written out in a test have to use that name
        // too for CameraOf to work.
        return Cast<UVFXTrackInstanceCamera>(InstanceOf(Play, "Cam"));
    }
    // Gives null when the play has no camera instance, and also when the instance holds no camera.
    // The camera is there after the play's first Frame, so callers step once before asking.
    static AVFXVorlCameraActor* CameraOf(UVFXVorlComponent* Play)
    {
        UVFXTrackInstanceCamera* Instance = CameraInstance(Play);
        return Instance ? Instance->Camera : nullptr;
    }
    AQuorPawnBase* SpawnPawn(const FVector& Location)
    {
        auto* Pawn =
            Cast<AQuorPawnBase>(World->SpawnActor(AQuorPawnBase::StaticClass(), NAME_None, Location));
        Keep(Pawn);
        return Pawn;
    }
    // The battle view's camera step.
    void ViewStep(float Delta = Frame60) { Cam->UpdateCamera(Delta, Cam->GetActiveCamera(Delta)); }

    FVorlBattleCamera* Cam = nullptr;
};

// ---- Priority ----

TEST_F(VFXTrackCameraTest, PriorityCurveIsTruncatedTowardZeroOrTakenFromTheHost)
{
    // Flags goes into the track's PriorityFlags text, while bHost decides whether a battle with
    // CameraPriority 7 exists. Only the two together replace the curve.
    struct FCase
    {
        float Curve;
        uint32 Flags;
        bool bHost;
        int32 Priority;
    };
    // Truncation and rounding down part ways below zero: -2.9 gives -2 here, where a floor would
    // give -3. The value 3.0e9 lies above 2147483647, so it is clamped before the conversion.
    const FCase Cases[] = {
        {2.9f, 0, false, 2},         {-2.9f, 0, false, -2},
        {0.5f, 0, false, 0},         {2.9f, 1, false, 2}, // the flag without a host keeps the curve
        {2.9f, 1, true, 7},          {2.9f, 0, true, 2},
        {3.0e9f, 0, false, INT_MAX}, // beyond int32: held at the end, not undefined
    };
    for (const FCase& C : Cases)
    {
        // The host outlives a case, so it is spawned or destroyed explicitly each time; otherwise
        // a case without a host could still see the 7 of an earlier one.
        if (C.bHost)
            FVFXVorlManager::SpawnQuorBattle()->CameraPriority = 7;
        else
            FVFXVorlManager::DestroyQuorBattle();
        // The camera track stands before the priority track, which fixes the indices: Tracks[0] is
        // the camera and Tracks[1] is the one given the curve.
        UVFXVorl* Asset =
            MakeVorl(VorlText("Prio", 2.0f,
                              {FVorlTrackDesc("VFXTrackCamera", "Cam", VORLTRACK_Enabled, 0.0f, 1.0f),
                               FVorlTrackDesc("VFXTrackPrioCamera", "Prio", VORLTRACK_Enabled, 0.0f, 1.0f,
                                              "        PriorityFlags=" + std::to_string(C.Flags) + "\n")}));
        Cast<UVFXTrackPrioCamera>(Asset->Tracks[1])->PriorityCurve.Distribution = FloatCurve(C.Curve);
        UVFXVorlComponent* Play = PlayVorl(Asset);
        Frame(Play, Frame60);
        ASSERT_NE(CameraOf(Play), nullptr);
        EXPECT_EQ(CameraOf(Play)->Priority, C.Priority)
            << C.Curve << " flags " << C.Flags << " host " << C.bHost;
        // Ends the play so that its camera is no candidate or previous shot for the next case.
        Play->StopAll();
    }
}

TEST_F(VFXTrackCameraTest, PriorityTracksLeaveOtherPlaysCamerasAlone)
{
    UVFXVorlComponent* WithCamera = PlayVorl(CameraVorl(0));
    Frame(WithCamera, Frame60);
    // Set by hand after the first frame, when the camera exists, to a value that neither priority
    // track of the other play would produce.
    CameraOf(WithCamera)->Priority = 5;
    // This play has both kinds of priority track but no camera track. With no camera of its own it
    // has nothing to write to, and must not fall back on one found elsewhere in the battle.
    UVFXVorl* PrioOnly =
        MakeVorl(VorlText("PrioOnly", 2.0f,
                          {FVorlTrackDesc("VFXTrackPrioCamera", "Prio", VORLTRACK_Enabled, 0.0f, 1.0f),
                           FVorlTrackDesc("VFXTrackPrioCamera2", "Prio2", VORLTRACK_Enabled)}));
    // If the track reached the foreign camera, its 5 would turn into -9.
    Cast<UVFXTrackPrioCamera>(PrioOnly->Tracks[0])->PriorityCurve.Distribution = FloatCurve(-9.0f);
    Frame(PlayVorl(PrioOnly), Frame60);
    EXPECT_EQ(CameraOf(WithCamera)->Priority, 5);
}

TEST(VFXTrackCameraKeys, TheKeyInForceIsTheLatestNotAfterTheTimeAndTheFirstOfEqualTimes)
{
    // The keys are out of time order on purpose, so the search can't stop at the first key that
    // lies after the time. The key at -100000 is not counted, or T = 0.1 would give 1 rather than
    // INT_MAX.
    const TArray<FVorlPriorityKey> Keys = {{0.5f, 4.0f}, {0.2f, 9.7f}, {0.5f, 6.0f}, {-100000.0f, 1.0f}};
    struct FCase
    {
        float T;
        int32 Priority;
    };
    // At T = 0.4 the key at 0.2 is the latest reached, and its 9.7 is cut to 9. At T = 0.5 the
    // values 4 and 6 tie on time and the earlier array entry gives 4.
    const FCase Cases[] = {
        {0.1f, INT_MAX},            // before every key that counts
        {0.2f, 9},                  // at a key's time, truncated
        {0.4f, 9},       {0.5f, 4}, // two keys at 0.5: the first in the array
        {3.0f, 4},
    };
    for (const FCase& C : Cases)
        EXPECT_EQ(FindKeyedCameraPriority(Keys, C.T), C.Priority) << C.T;
    // An empty array gives the same INT_MAX as a time before the first key, so the caller has one
    // "no key" value to test for.
    EXPECT_EQ(FindKeyedCameraPriority({}, 1.0f), INT_MAX);
}

// The track turns the finder's "no key" result into INT_MIN on a cut camera. Since the lowest
// priority wins the view, such a camera goes first until a key takes over.
TEST_F(VFXTrackCameraTest, KeyedPriorityGivesCutCamerasTheKeyAndBlendedOnesTheMinimum)
{
    struct FCase
    {
        const char* What;
        TArray<FVorlPriorityKey> Keys;
        float Time;
        bool bCut;
        int32 Priority;
    };
    // The minimum runs over all keys whatever the time, and after truncation: 3.0 and -1.5 become
    // 3 and -1, so a blended camera has -1 both at 0.1 s and at 0.6 s. A cut camera at 0.6 s uses
    // the key at 0.5 and gets 3.
    const FCase Cases[] = {
        {"cut, before the first key", {{0.5f, 3.0f}, {0.8f, -1.5f}}, 0.1f, true, INT_MIN},
        {"blended, before the first key", {{0.5f, 3.0f}, {0.8f, -1.5f}}, 0.1f, false, -1},
        {"cut, keyed", {{0.5f, 3.0f}, {0.8f, -1.5f}}, 0.6f, true, 3},
        {"blended, keyed", {{0.5f, 3.0f}, {0.8f, -1.5f}}, 0.6f, false, -1},
        {"cut, no keys", {}, 0.6f, true, INT_MIN},
        {"blended, no keys", {}, 0.6f, false, INT_MIN},
    };
    for (const FCase& C : Cases)
    {
        UVFXVorl* Asset = MakeVorl(
            VorlText("Prio2", 2.0f,
                     {FVorlTrackDesc("VFXTrackCamera", "Cam", VORLTRACK_Enabled, 0.0f, 1.0f),
                      FVorlTrackDesc("VFXTrackPrioCamera2", "Prio2", VORLTRACK_Enabled, 0.0f, 1.0f)}));
        Cast<UVFXTrackPrioCamera2>(Asset->Tracks[1])->PriorityKeys = C.Keys;
        UVFXVorlComponent* Play = PlayVorl(Asset);
        // The first step exists only to spawn the camera; its cut flag can't be forced before
        // that.
        Frame(Play, Frame60);
        AVFXVorlCameraActor* Camera = CameraOf(Play);
        ASSERT_NE(Camera, nullptr);
        // Changes the cut bit alone and keeps the other active flags, so the two kinds of case
        // differ in nothing else.
        Camera->CameraFlagsActive =
            C.bCut ? (Camera->CameraFlagsActive | VCAM_Cut) : (Camera->CameraFlagsActive & ~VCAM_Cut);
        // Brings the play to C.Time in total: for 0.1 s, one sixtieth has already passed and about
        // 0.083 s is added.
        Frame(Play, C.Time - Frame60);
        EXPECT_EQ(Camera->Priority, C.Priority) << C.What;
        Play->StopAll();
    }
}

TEST_F(VFXTrackCameraTest, TheViewTakesTheLowestPriorityThenTheNewestCamera)
{
    UVFXVorlComponent* First = PlayVorl(CameraVorl(0));
    Frame(First, Frame60);
    // Started from the same kind of asset with the same priority, so only the order of spawning
    // can separate the two cameras.
    UVFXVorlComponent* Second = PlayVorl(CameraVorl(0));
    Frame(Second, Frame60);
    AVFXVorlCameraActor* A = CameraOf(First);
    AVFXVorlCameraActor* B = CameraOf(Second);
    ASSERT_TRUE(A && B);
    // Serial grows with each spawned camera, and it is what breaks a tie in priority.
    EXPECT_GT(B->Serial, A->Serial);
    EXPECT_EQ(Cam->GetActiveCamera(0.0f), B);
    // The older camera now has the lower priority and wins, which shows that Serial is compared
    // only after Priority.
    A->Priority = -1;
    EXPECT_EQ(Cam->GetActiveCamera(0.0f), A);
}

// ---- The shot ----

TEST_F(VFXTrackCameraTest, AStartedCameraIsRegisteredPlacedAndCutUnlessItBlendsFromANearCamera)
{
    struct FCase
    {
        float Blend;
        bool bNearPrevious;
        bool bCut;
    };
    // Full blend weight cuts even next to the previous camera. At 0.5 the distance decides: 5000
    // units away is beyond the handover distance of 100 and cuts, while a previous camera at the
    // same place lets the shot blend.
    const FCase Cases[] = {{1.0f, true, true}, {0.5f, false, true}, {0.5f, true, false}};
    for (const FCase& C : Cases)
    {
        UVFXVorlComponent* Previous = PlayVorl(CameraVorl(0));
        Frame(Previous, Frame60);
        ViewStep();
        AVFXVorlCameraActor* Old = CameraOf(Previous);
        // Moved between two view steps: the first makes this camera current, and the second lets
        // the view take in its new place before the next shot is compared with it.
        Old->Location = C.bNearPrevious ? FVector() : FVector(5000.0f, 0.0f, 0.0f);
        ViewStep();
        Old->Priority = 1; // the new camera wins the choice once it is there

        UVFXVorl* Asset = CameraVorl(VCAMTRACK_CameraOption, C.Blend);
        // Both limits are set before the play starts, because the choice between cut and blend is
        // made when the camera starts.
        CameraTrack(Asset)->HandoverDistance = 100.0f;
        CameraTrack(Asset)->HandoverAngle = 10;
        UVFXVorlComponent* Play = PlayVorl(Asset);
        Frame(Play, Frame60);
        AVFXVorlCameraActor* Camera = CameraOf(Play);
        ASSERT_NE(Camera, nullptr);
        EXPECT_EQ(Camera->OwnerComponent, Play);
        EXPECT_EQ(Cam->FindCameraOfOwner(Play, 0), Camera);
        EXPECT_TRUE(Camera->HasAnyFlags(RF_Transient));
        EXPECT_FLOAT_EQ(Camera->FOVAngle, 60.0f);
        EXPECT_FLOAT_EQ(Camera->AspectRatio, 1.5f);
        // The blend curve's value arrives on the camera as it is, for the cut cases as well.
        EXPECT_FLOAT_EQ(Camera->BlendAlpha, C.Blend);
        EXPECT_EQ(Camera->CameraFlagsActive & VCAM_ViewLineTest, VCAM_ViewLineTest);
        EXPECT_EQ((Camera->CameraFlagsActive & VCAM_Cut) != 0, C.bCut)
            << C.Blend << " near " << C.bNearPrevious;
        // Both plays end here, so the next case starts without a leftover camera that could count
        // as its previous one.
        Play->StopAll();
        Previous->StopAll();
    }
}

TEST_F(VFXTrackCameraTest, StoppingAPlayInItsFirstFrameDestroysTheCameraItSpawned)
{
    UVFXVorlComponent* Play = PlayVorl(CameraVorl(0));
    Frame(Play, Frame60);
    AVFXVorlCameraActor* Camera = CameraOf(Play);
    ASSERT_NE(Camera, nullptr);
    // Without this step the camera would be a mere candidate and not State.Current, and the carry
    // offset checked at the end depends on its being the active one.
    ViewStep();
    ASSERT_EQ(Cam->State.Current, Camera);
    // Changed while the play is running: the offset is read from the track at the stop and not
    // copied at the start.
    CameraTrack(Play->GetAsset())->EndOffset = FVector(1.0f, 2.0f, 3.0f);
    Play->StopAll();
    EXPECT_TRUE(Camera->bDeleteMe);
    EXPECT_TRUE(Cam->GetCandidates().empty());
    // The view must let go of the destroyed camera in the same stop, without waiting for another
    // view step, or it would keep pointing at a deleted actor.
    EXPECT_EQ(Cam->State.Current, nullptr);
    EXPECT_EQ(Cam->State.CarryOffset, FVector(1.0f, 2.0f, 3.0f)); // it was the active camera
}

TEST_F(VFXTrackCameraTest, AHandoverCameraLastsWhileTheBattleActorHoldsIt)
{
    AVFXBattleActor* Battle = FVFXVorlManager::ResetBattleActor();
    // The two rounds differ in the battle actor's flag alone. With 0 the track finishes after its
    // window like any other; with the hold flag it stays unfinished past its end.
    for (uint32 Flags : {0u, VBATTLE_HoldHandoverCamera})
    {
        Battle->BattleState.Flags = Flags;
        FVorlPlayParam Request;
        // Marks the play as a handover, the kind of play whose camera the battle actor's hold flag
        // is checked on here.
        Request.PlayFlags = VORLPLAY_CameraHandover;
        UVFXVorlComponent* Play = PlayVorl(CameraVorl(0), Request);
        Frame(Play, Frame60);
        UVFXTrackInstanceCamera* Instance = CameraInstance(Play);
        ASSERT_NE(Instance, nullptr);
        Instance->LocalTime = 1.5f; // past the track's end
        EXPECT_EQ(Instance->IsFinished(), Flags == 0) << Flags;
        Play->StopAll();
    }
}

// A handover camera taking over from the host's event play ends that play
// and has the battle effect actor set the caster up before its target.
TEST_F(VFXTrackCameraTest, AHandoverFromTheHostsEventPlaySetsTheCasterUpBeforeItsTarget)
{
    FVFXVorlManager::ResetBattleActor();
    AQuorBattle* Host = FVFXVorlManager::SpawnQuorBattle();
    AQuorPawnBase* Caster = SpawnPawn(FVector(1000.0f, 0.0f, 0.0f));
    AQuorPawnBase* Target = SpawnPawn(FVector(0.0f, 0.0f, 0.0f));
    Caster->CollisionRadius = 30.0f;
    Target->CollisionRadius = 40.0f;
    UVFXVorlComponent* Scene = PlayVorl(CameraVorl(0));
    // A known serial is put on the running play so that the host's handle can name it, and so that
    // the lookup by 77 after the handover can show it is gone.
    Scene->Serial = 77;
    Host->SceneTimelineHandle = Scene->Serial;

    FVorlPlayParam Request;
    Request.Caster = Caster;
    Request.Target = Target;
    Request.PlayFlags = VORLPLAY_CameraHandover;
    UVFXVorlComponent* Play = PlayVorl(CameraVorl(0), Request);
    Frame(Play, Frame60);
    // The value -1 stands for no event play. The handle is cleared along with stopping the play,
    // so the host doesn't keep the serial of an ended one.
    EXPECT_EQ(Host->SceneTimelineHandle, -1);
    EXPECT_EQ(FVFXVorlManager::FindRunningVorl(77), nullptr) << "the event play ended";
    // The caster starts 1000 units out along +x and is brought in to the sum of the collision
    // radii, 30 + 40 = 70, on its own side of the target.
    EXPECT_NEAR(Caster->Location.X, 70.0f, 0.01f) << "within both radii of the target";
    EXPECT_NEAR(Caster->Location.Y, 0.0f, 0.01f);
    // From +x the target lies toward -x, a half turn, which is 0x8000 of 0x10000 units. The mask
    // makes -32768 and 32768 compare equal.
    EXPECT_EQ(Caster->Rotation.Yaw & 0xFFFF, 0x8000) << "facing the target";
    Play->StopAll();
}

// The number of random draws is part of the checked behaviour: one draw more or fewer would shift
// the shared random sequence for whatever draws next.
TEST_F(VFXTrackCameraTest, ShakeDrawsAmplitudesOnlyForUnequalBoundsAndSignsOnlyForANonZeroAmplitude)
{
    struct FCase
    {
        const char* What;
        FVector Min, Max;
        int32 Draws; // appRand draws of one shake
    };
    // Each shake takes one draw regardless, three more for amplitudes if the bounds differ and
    // three for signs if the amplitude isn't zero. That gives 0 + 3 + 1 = 4 for equal bounds, 1
    // for zero amplitudes and 3 + 3 + 1 = 7 for a range.
    const FCase Cases[] = {
        {"equal bounds", FVector(3.0f, 4.0f, 5.0f), FVector(3.0f, 4.0f, 5.0f), 4},
        {"zero amplitudes", FVector(), FVector(), 1},
        {"a range", FVector(1.0f, 1.0f, 1.0f), FVector(2.0f, 2.0f, 2.0f), 7},
    };
    for (const FCase& C : Cases)
    {
        UVFXVorl* Asset = CameraVorl(0);
        UVFXTrackCamera* Track = CameraTrack(Asset);
        Track->ShakeAmplitudeMin = C.Min;
        Track->ShakeAmplitudeMax = C.Max;
        // Equal period bounds fix the period at 0.5 without removing its draw: the zero-amplitude
        // case still counts one.
        Track->ShakePeriodMin = 0.5f;
        Track->ShakePeriodMax = 0.5f;
        Track->ShakePeriodCurve.Distribution = FloatCurve(2.0f);
        UVFXVorlComponent* Play = PlayVorl(Asset);
        Frame(Play, Frame60);
        UVFXTrackInstanceCamera* Instance = CameraInstance(Play);
        ASSERT_NE(Instance, nullptr);

        appSRand(77);
        std::vector<int32> Expected;
        // One number more than the shake uses. After reseeding and DrawShake, the next appRand has
        // to be that extra one, which proves the exact count of draws.
        for (int32 I = 0; I < C.Draws + 1; ++I)
            Expected.push_back(appRand());
        appSRand(77);
        // Cleared so that the 1.0 expected below comes from DrawShake alone and not from time left
        // over from the first frame.
        Instance->ShakeTimer = 0.0f;
        Instance->DrawShake();
        EXPECT_EQ(appRand(), Expected.back()) << C.What;
        EXPECT_FLOAT_EQ(Instance->ShakeTimer, 1.0f) << C.What; // period 0.5 times the curve's 2
        // Only with equal, nonzero bounds is the size of each axis known beforehand. No amplitude
        // is drawn then, so the first three numbers are the signs of X, Y and Z, and one above
        // 16383 makes its axis negative.
        if (C.Draws == 4)
        {
            const std::vector<int32> Signs(Expected.begin(), Expected.begin() + 3);
            EXPECT_FLOAT_EQ(Instance->ShakeOffset.X, Signs[0] > 16383 ? -3.0f : 3.0f);
            EXPECT_FLOAT_EQ(Instance->ShakeOffset.Y, Signs[1] > 16383 ? -4.0f : 4.0f);
            EXPECT_FLOAT_EQ(Instance->ShakeOffset.Z, Signs[2] > 16383 ? -5.0f : 5.0f);
        }
        if (C.Draws == 1)
        {
            EXPECT_EQ(Instance->ShakeOffset, FVector()) << C.What;
            // Placed without shake: where the points put it.
            Frame(Play, Frame60);
            EXPECT_EQ(CameraOf(Play)->Location, FVector());
        }
        Play->StopAll();
    }
}

TEST_F(VFXTrackCameraTest, AShakeOffsetMovesTheCameraAlongItsOwnAxes)
{
    UVFXVorl* Asset = CameraVorl(0);
    // A long period at both bounds keeps a fresh shake from falling due during the two short
    // frames.
    CameraTrack(Asset)->ShakePeriodMin = CameraTrack(Asset)->ShakePeriodMax = 10.0f;
    UVFXVorlComponent* Play = PlayVorl(Asset);
    Frame(Play, Frame60);
    UVFXTrackInstanceCamera* Instance = CameraInstance(Play);
    Instance->ShakeOffset = FVector(10.0f, 0.0f, 0.0f);
    // Time left on the timer makes the next frame use the offset set by hand; at zero a new shake
    // would be drawn over it.
    Instance->ShakeTimer = 5.0f;
    // The points give no rotation: forward is +x.
    Frame(Play, Frame60);
    EXPECT_NEAR(CameraOf(Play)->Location.X, 10.0f, 1e-4f);
    EXPECT_NEAR(CameraOf(Play)->Location.Y, 0.0f, 1e-4f);
}

TEST_F(VFXTrackCameraTest, AContinuedShotOrbitsTheSamePawnAndAFreshOneResetsTheCarry)
{
    AQuorPawnBase* Attacker = SpawnPawn(FVector(100.0f, 0.0f, 0.0f));
    AQuorPawnBase* Defender = SpawnPawn(FVector(-100.0f, 0.0f, 0.0f));
    AQuorPawnBase* Other = SpawnPawn(FVector(0.0f, 300.0f, 0.0f));
    FVorlPlayParam First;
    First.Caster = Attacker;
    // The defender is the target of the first shot and the caster of the next, which is the link
    // that lets a shot continue.
    First.Target = Defender;
    UVFXVorlComponent* FirstPlay = PlayVorl(CameraVorl(0), First);
    Frame(FirstPlay, Frame60);
    AVFXVorlCameraActor* Last = CameraOf(FirstPlay);
    Last->Location = FVector(10.0f, 20.0f, 30.0f);
    Last->Rotation = FRotator(0, 1000, 0);
    // Records the moved camera and its play's pawns as the view's last shot, which the continued
    // shot is compared with and starts from.
    ViewStep();
    ASSERT_EQ(Cam->State.Current, Last);

    struct FCase
    {
        const char* What;
        AActor* Caster;
        bool bOrbit;
    };
    const FCase Cases[] = {{"the last target acts", Defender, true}, {"another unit acts", Other, false}};
    for (const FCase& C : Cases)
    {
        // Both values are set again for each case, because a fresh shot overwrites them and its
        // result would otherwise pass into the next round.
        Cam->State.bCarryReset = false;
        Cam->State.CarryOffset = FVector(5.0f, 5.0f, 5.0f);
        FVorlPlayParam Request;
        Request.Caster = C.Caster;
        UVFXVorlComponent* Play =
            PlayVorl(CameraVorl(VCAMTRACK_FollowCaster | VCAMTRACK_ContinueShot), Request);
        Frame(Play, Frame60);
        AVFXVorlCameraActor* Camera = CameraOf(Play);
        ASSERT_NE(Camera, nullptr) << C.What;
        EXPECT_EQ(Camera->FollowPawn, C.Caster);
        EXPECT_EQ((Camera->CameraFlagsActive & VCAM_FollowCaster) != 0, true);
        EXPECT_EQ((Camera->CameraFlagsActive & VCAM_Orbit) != 0, C.bOrbit) << C.What;
        EXPECT_EQ((Camera->CameraFlagsActive & VCAM_FreshShot) != 0, !C.bOrbit) << C.What;
        EXPECT_EQ(Cam->State.bCarryReset, !C.bOrbit) << C.What;
        EXPECT_EQ(Cam->State.CarryOffset, C.bOrbit ? FVector(5.0f, 5.0f, 5.0f) : FVector()) << C.What;
        if (C.bOrbit)
        {
            // Started on the pawn at height 1 from the last camera's place,
            // then one orbit step of the same frame: the point eases to 0.8,
            // the camera from d = (110, 20, 29) toward 1000 out and 500 up.
            EXPECT_NEAR(Camera->FollowPoint.Z, 0.8f, 1e-5f);
            // The horizontal length of d, 111.803, eases a fifth of the way to 1000 and becomes
            // 289.443. X scales with it from 110 to 284.775, and the pawn's -100 brings it to
            // 184.775.
            EXPECT_NEAR(Camera->Location.X, 184.775f, 1e-2f);
            EXPECT_NEAR(Camera->Location.Y, 51.778f, 1e-2f);
            // The height eases from 29 to 29 + 471 * 0.2 = 123.2, and is then added to the point's
            // height of 1 from before its own easing.
            EXPECT_NEAR(Camera->Location.Z, 124.2f, 1e-2f);
        }
        Play->StopAll();
    }
}

TEST_F(VFXTrackCameraTest, TheOrbitEasesOutToAThousandAndUpToFiveHundredLookingAtThePawn)
{
    AQuorPawnBase* Pawn = SpawnPawn(FVector());
    FVorlPlayParam Request;
    Request.Caster = Pawn;
    UVFXVorlComponent* Play = PlayVorl(CameraVorl(VCAMTRACK_FollowCaster), Request);
    Frame(Play, Frame60);
    AVFXVorlCameraActor* Camera = CameraOf(Play);
    // This play continues no earlier shot, so it doesn't orbit by itself; the flag is set by hand
    // to test a single orbit step from chosen numbers.
    Camera->CameraFlagsActive |= VCAM_Orbit;
    Camera->FollowPoint = FVector(0.0f, 0.0f, 1.0f);
    Camera->Location = FVector(500.0f, 0.0f, 101.0f);
    Frame(Play, Frame60);
    // d = (500, 0, 100): x eases to 500 + (1000 - 500) * 0.2, z to 100 + 400 * 0.2, then + 1.
    EXPECT_NEAR(Camera->Location.X, 600.0f, 1e-3f);
    EXPECT_NEAR(Camera->Location.Y, 0.0f, 1e-3f);
    EXPECT_NEAR(Camera->Location.Z, 181.0f, 1e-3f);
    EXPECT_EQ(Camera->Rotation.Yaw & 0xffff, 32768); // it looked back toward the pawn
}

TEST_F(VFXTrackCameraTest, PawnMarksHoldOnlyWhileTheCameraIsActiveAndAreClearedAtTheStop)
{
    AQuorBattle* Host = FVFXVorlManager::SpawnQuorBattle();
    AQuorPawnBase* Caster = SpawnPawn(FVector());
    AQuorPawnBase* Target = SpawnPawn(FVector(200.0f, 0.0f, 0.0f));
    AQuorPawnBase* Bystander = SpawnPawn(FVector(0.0f, 200.0f, 0.0f));
    Host->UnitPawns[0] = Caster;
    Host->UnitPawns[1] = Target;
    Host->UnitPawns[2] = Bystander;

    UVFXVorlComponent* Winner = PlayVorl(CameraVorl(0));
    Frame(Winner, Frame60);
    // Keeps the other camera ahead in the choice, so the marking play runs its frames without
    // being active.
    CameraOf(Winner)->Priority = -5;

    FVorlPlayParam Request;
    Request.Caster = Caster;
    Request.Target = Target;
    UVFXVorlComponent* Play =
        PlayVorl(CameraVorl(VCAMTRACK_MarkCasterHeld | VCAMTRACK_MarkTargetCloseUp), Request);
    Frame(Play, Frame60);
    Frame(Play, Frame60);
    EXPECT_EQ(Caster->ActorFlags & ACTORBATTLE_Held, 0u) << "never active: no marks";
    EXPECT_EQ(Target->BattleStateBits & BATTLESTATE_Highlighted, 0u);

    // A highlight from elsewhere on a unit the shot doesn't involve, there to show that the
    // close-up wipes the marks of the host's listed units before setting its own.
    Bystander->BattleStateBits |= BATTLESTATE_Highlighted;
    // Removing the winner leaves the marking camera as the active one. No ViewStep is needed: the
    // next Frame finds this out and sets the marks.
    Winner->StopAll();
    Frame(Play, Frame60);
    EXPECT_EQ(Caster->ActorFlags & ACTORBATTLE_Held, ACTORBATTLE_Held);
    EXPECT_EQ(Target->BattleStateBits & BATTLESTATE_Highlighted, BATTLESTATE_Highlighted);
    // The two flags are separate: the caster is only held and the target only highlighted.
    EXPECT_EQ(Caster->BattleStateBits & BATTLESTATE_Highlighted, 0u);
    EXPECT_EQ(Bystander->BattleStateBits & BATTLESTATE_Highlighted, 0u) << "close-up marks cleared first";

    Play->StopAll();
    EXPECT_EQ(Caster->ActorFlags & ACTORBATTLE_Held, 0u);
    EXPECT_EQ(Target->BattleStateBits & BATTLESTATE_Highlighted, 0u);
}

TEST_F(VFXTrackCameraTest, KeepAboveGroundRaisesTheCameraToTen)
{
    for (uint32 Flags : {0u, VCAMTRACK_KeepAboveGround})
    {
        UVFXVorlComponent* Play = PlayVorl(CameraVorl(Flags));
        Frame(Play, Frame60);
        Frame(Play, Frame60);
        // With no points the shot sits at the origin, so its height is 0 unless the flag lifts it
        // to 10.
        EXPECT_FLOAT_EQ(CameraOf(Play)->Location.Z, Flags ? 10.0f : 0.0f);
        Play->StopAll();
    }
}
} // namespace
