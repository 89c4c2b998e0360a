/*
 * Checks how the battle camera chooses among registered candidate cameras and turns the choice
 * into one output pose. GetActiveCamera picks a candidate by validity, priority and age, and
 * UpdateCamera then snaps or blends the output towards it, telling the battle host about a change.
 * The choice comes first in each frame, because the blend takes its result and compares it with
 * the stamp of the last camera. State, such as the switch delay and the snap request, carries over
 * from frame to frame, so the order of calls within a test matters. A second fixture adds a world
 * and a player controller to follow who holds the player's view.
 */
#include "Development/Src/VFX/Vorl/VFXBattleCamera.h"
#include "Platform/Engine/Controller.h"
#include "Platform/Engine/World.h"
#include "Tests/Development/Src/VFX/Vorl/VorlTestKit.h"

#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace
{
// Records the battle host operations a camera change asks for.
class FRecordingHostView : public FVorlBattleHostView
{
public:
    // The time is cut to three characters, so 1.5, which std::to_string writes as 1.500000, is
    // logged as "1.5".
    void ShowFadeGroup(int32 Group, float FadeTime) override
    {
        Log.push_back("show " + std::to_string(Group) + " " + std::to_string(FadeTime).substr(0, 3));
    }
    void ResetUnitCameraAlpha() override { Log.push_back("reset alpha"); }
    void MarkUnitsMovedByTimeline() override { Log.push_back("mark units"); }
    void SetLodAndShadowMode(int32 Mode) override { Log.push_back("lod " + std::to_string(Mode)); }
    std::vector<std::string> Log;
};

class VFXBattleCameraTest : public FVorlTest
{
protected:
    // A registered valid candidate with the next stamp.
    AVFXVorlCameraActor* AddCamera(int32 Priority, const FVector& Location = FVector(), int32 Yaw = 0,
                                   uint32 Flags = 0, float Weight = 1.0f)
    {
        // The stamp comes from the camera's own counter, so of two cameras added with equal
        // priority the later one wins. The default weight of 1 puts the output on the target pose
        // at the first update.
        AVFXVorlCameraActor* C = MakeCamera(Priority, Cam.NextCameraStamp());
        C->Location = Location;
        C->Rotation = FRotator(0, Yaw, 0);
        C->CameraFlagsActive = Flags;
        C->BlendAlpha = Weight;
        Cam.RegisterCamera(C);
        return C;
    }
    // Makes a candidate without registering it, for tests that set the stamp by hand or use a
    // camera object of their own. Validity 0 lies within the accepted range, so the candidate
    // counts unless a test says otherwise.
    AVFXVorlCameraActor* MakeCamera(int32 Priority, int32 Stamp, float Validity = 0.0f)
    {
        auto* C = Keep(ConstructObject<AVFXVorlCameraActor>());
        C->Priority = Priority;
        C->Serial = Stamp;
        C->Validity = Validity;
        return C;
    }
    // The camera choice then blend, as the battle view step runs it.
    void Step(float Delta = 1.0f / 60.0f) { Cam.UpdateCamera(Delta, Cam.GetActiveCamera(Delta)); }

    FVorlBattleCamera Cam;
    FVorlBattleActorState Battle;
};

TEST_F(VFXBattleCameraTest, ChoiceByPriorityAgeOrderValidityAndDelay)
{
    struct FCand
    {
        int32 Priority;
        int32 Stamp;
        float Validity = 0.0f;
        uint32 Flags = 0;
    };
    struct FStep
    {
        float Delta;
        int32 Expected; // list index, -1 none
    };
    struct FCase
    {
        const char* Name;
        std::vector<FCand> List;
        int32 Counter;
        uint32 BattleFlags;
        std::vector<FStep> Steps;
    };
    const float Unset = VorlCameraUnset;
    const float NaN = std::numeric_limits<float>::quiet_NaN();
    // The lower priority number wins, then the newer stamp, then the later list entry. Validity
    // must lie strictly inside the range: 134217728 is out, while -134217720, the next float
    // towards zero on the other side, is in. The delay is checked before the frame's time is
    // added: the second step finds 0.0625 s and still waits, and the third finds 0.125 s and
    // switches although its own delta is 0.
    const FCase Cases[] = {
        {"lower priority wins, first in list", {{1, 0}, {3, 1}}, 2, 0, {{0.0f, 0}}},
        {"lower priority wins, last in list", {{3, 0}, {1, 1}}, 2, 0, {{0.0f, 1}}},
        {"equal priority: the later spawned wins", {{2, 9}, {2, 5}}, 10, 0, {{0.0f, 0}}},
        {"equal priority, other order", {{2, 5}, {2, 9}}, 10, 0, {{0.0f, 1}}},
        {"equal age: the later entry", {{2, 5}, {2, 5}}, 10, 0, {{0.0f, 1}}},
        {"unset candidates do not count", {{0, 0, Unset}, {5, 1}}, 2, 0, {{0.0f, 1}}},
        {"validity at the range's edge", {{0, 0, 134217728.0f}, {1, 1, -134217720.0f}}, 2, 0, {{0.0f, 1}}},
        {"NaN validity does not count", {{0, 0, NaN}, {1, 1}}, 2, 0, {{0.0f, 1}}},
        {"none eligible", {{0, 0, Unset}, {0, 1, -Unset}}, 2, 0, {{0.0f, -1}}},
        {"empty list", {}, 0, 0, {{0.0f, -1}}},
        {"delayed switch waits 0.1 s of frames",
         {{1, 0, 0.0f, VCAM_DelayedSwitch}},
         1,
         VBATTLE_DelayCameraSwitch,
         {{0.0625f, -1}, {0.0625f, -1}, {0.0f, 0}, {0.0625f, 0}}},
        {"delayed switch without the battle's flag is at once",
         {{1, 0, 0.0f, VCAM_DelayedSwitch}},
         1,
         0,
         {{0.0f, 0}}},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        // Each case gets its own camera, so that no candidate, stamp or waiting time of an earlier
        // case leaks in; the steps within a case share it, which lets the delay add up.
        FVorlBattleCamera Local;
        FVorlBattleActorState LocalBattle;
        LocalBattle.Flags = C.BattleFlags;
        Local.BattleActor = &LocalBattle;
        std::vector<AVFXVorlCameraActor*> Made;
        for (const FCand& Cand : C.List)
        {
            AVFXVorlCameraActor* Camera = MakeCamera(Cand.Priority, Cand.Stamp, Cand.Validity);
            Camera->CameraFlagsActive = Cand.Flags;
            Local.RegisterCamera(Camera);
            Made.push_back(Camera);
        }
        // Moves the counter past the stamps given by hand, 10 for the cases with 5 and 9, as if
        // the cameras had been spawned in the usual way.
        for (int32 I = 0; I < C.Counter; ++I)
            Local.NextCameraStamp();
        for (size_t S = 0; S < C.Steps.size(); ++S)
        {
            SCOPED_TRACE("step " + std::to_string(S));
            const int32 E = C.Steps[S].Expected;
            // Made follows the order of the case's list, so the expected number indexes it
            // directly.
            EXPECT_EQ(Local.GetActiveCamera(C.Steps[S].Delta), E < 0 ? nullptr : Made[size_t(E)]);
        }
    }
}

TEST_F(VFXBattleCameraTest, AnotherCandidateRestartsTheSwitchDelay)
{
    Battle.Flags = VBATTLE_DelayCameraSwitch;
    Cam.BattleActor = &Battle;
    AVFXVorlCameraActor* Delayed = AddCamera(5, FVector(), 0, VCAM_DelayedSwitch);
    EXPECT_EQ(Cam.GetActiveCamera(0.0625f), nullptr);
    AVFXVorlCameraActor* Plain = AddCamera(1);
    EXPECT_EQ(Cam.GetActiveCamera(0.0625f), Plain);
    Cam.UnregisterCamera(Plain);
    EXPECT_EQ(Cam.GetActiveCamera(0.0625f), nullptr) << "the wait starts over";
    // This call shows the restart. Had the first 0.0625 s been kept, the wait would stand at 0.125
    // s here and Delayed would already be chosen.
    EXPECT_EQ(Cam.GetActiveCamera(0.0625f), nullptr);
    EXPECT_EQ(Cam.GetActiveCamera(0.0f), Delayed);
}

TEST_F(VFXBattleCameraTest, RegistryKeepsOneEntryPerCameraAndFindsByOwner)
{
    auto* OwnerA = Keep(ConstructObject<UVFXVorlComponent>());
    auto* OwnerB = Keep(ConstructObject<UVFXVorlComponent>());
    AVFXVorlCameraActor* A0 = AddCamera(0);
    AVFXVorlCameraActor* B0 = AddCamera(0);
    AVFXVorlCameraActor* A1 = AddCamera(0);
    A0->OwnerComponent = A1->OwnerComponent = OwnerA;
    B0->OwnerComponent = OwnerB;
    // Registering a camera again neither adds an entry nor moves the old one to the end: A0 is
    // still the owner's first camera below.
    Cam.RegisterCamera(A0);
    EXPECT_EQ(Cam.GetCandidates().size(), 3u);

    // The index counts the owner's own cameras in order of registration, so A1, third in the whole
    // list, is number 1 of OwnerA.
    EXPECT_EQ(Cam.FindCameraOfOwner(OwnerA, 0), A0);
    EXPECT_EQ(Cam.FindCameraOfOwner(OwnerA, 1), A1);
    EXPECT_EQ(Cam.FindCameraOfOwner(OwnerA, 2), nullptr);
    EXPECT_EQ(Cam.FindCameraOfOwner(OwnerB, 0), B0);

    // Removing a camera moves the later ones of its owner down, so an index does not stay with one
    // camera.
    Cam.UnregisterCamera(A0);
    EXPECT_EQ(Cam.FindCameraOfOwner(OwnerA, 0), A1);
    EXPECT_EQ(Cam.GetCandidates().size(), 2u);
}

TEST_F(VFXBattleCameraTest, NearLastCameraComparesPlaceAndEachAngle)
{
    struct FCase
    {
        const char* Name;
        FVector Location;
        FRotator Rotation;
        bool bExpected;
    };
    // A whole turn is 65536 units, so 45 degrees are 8192, and both limits are inclusive. A roll
    // of 65536 - 8192 is the same as -8192 and passes. The place (60, 80, 0) is exactly 100 away;
    // with 80.5 the distance is about 100.4.
    const FCase Cases[] = {
        {"yaw 8192 is within 45 degrees", FVector(), FRotator(0, 8192, 0), true},
        {"yaw 8193 is not", FVector(), FRotator(0, 8193, 0), false},
        {"negative yaw", FVector(), FRotator(0, -8192, 0), true},
        {"pitch 8193", FVector(), FRotator(8193, 0, 0), false},
        {"roll across the turn", FVector(), FRotator(0, 0, 65536 - 8192), true},
        {"yaw a whole turn away", FVector(), FRotator(0, 65536 + 100, 0), true},
        {"at the distance", FVector(60.0f, 80.0f, 0.0f), FRotator(), true},
        {"past the distance", FVector(60.0f, 80.5f, 0.0f), FRotator(), false},
    };
    // Registering is enough here, without an update. Priority 0 against 9 makes this one the
    // active camera, at the origin with no rotation, which the cases are measured from.
    AVFXVorlCameraActor* Active = AddCamera(0);
    AVFXVorlCameraActor* Other = AddCamera(9);
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        Other->Location = C.Location;
        Other->Rotation = C.Rotation;
        EXPECT_EQ(Cam.IsNearLastCamera(Other, 100.0f, 45), C.bExpected);
    }
    // The active camera does not count as near itself, although its distance and angles are all
    // zero.
    EXPECT_FALSE(Cam.IsNearLastCamera(Active, 100.0f, 45)) << "the active camera itself";
    EXPECT_FALSE(Cam.IsNearLastCamera(nullptr, 100.0f, 45));
    Cam.UnregisterCamera(Active);
    Cam.UnregisterCamera(Other);
    EXPECT_FALSE(Cam.IsNearLastCamera(Other, 100.0f, 45)) << "no active camera";
}

TEST_F(VFXBattleCameraTest, ChangeBlendsCutsOrSnapsByFlagsAndWeight)
{
    struct FCase
    {
        const char* Name;
        uint32 Flags;
        float Weight;
        bool bResetFirst; // ResetBattleCamera before the change
        float ExpectedX;
        int32 ExpectedYaw;
    };
    // The second camera stands at x = 100 with yaw 16384 and FOV 60. Weight 0.5 therefore ends at
    // 50 and 8192, while a cut, a full weight or a reset beforehand puts the output on the target
    // itself.
    const FCase Cases[] = {
        {"weight 0.5 gives the halfway pose", 0, 0.5f, false, 50.0f, 8192},
        {"cut replaces the pose at once", VCAM_Cut, 0.5f, false, 100.0f, 16384},
        {"weight 1 is the target", 0, 1.0f, false, 100.0f, 16384},
        {"force snap after a reset", 0, 0.5f, true, 100.0f, 16384},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        FVorlBattleCamera Local;
        AVFXVorlCameraActor* First = MakeCamera(5, Local.NextCameraStamp());
        First->BlendAlpha = 0.5f;
        Local.RegisterCamera(First);
        Local.UpdateCamera(0.0f, Local.GetActiveCamera(0.0f));
        // The battle's first camera snaps whatever its weight.
        EXPECT_EQ(Local.State.Output.Location, FVector());
        EXPECT_EQ(Local.State.LastStamp, First->Serial);

        AVFXVorlCameraActor* Second = MakeCamera(1, Local.NextCameraStamp());
        Second->Location = FVector(100.0f, 0.0f, 0.0f);
        Second->Rotation = FRotator(0, 16384, 0);
        Second->FOVAngle = 60.0f;
        Second->CameraFlagsActive = C.Flags;
        Second->BlendAlpha = C.Weight;
        Local.RegisterCamera(Second);
        // The reset comes after the first camera was taken and before the second is, so the snap
        // it asks for falls on this change; the case has the same weight as the first one, which
        // blends.
        if (C.bResetFirst)
            Local.ResetBattleCamera(0);
        Local.UpdateCamera(1.0f / 60.0f, Local.GetActiveCamera(0.0f));

        EXPECT_NEAR(Local.State.Output.Location.X, C.ExpectedX, 1e-3f);
        EXPECT_NEAR(Local.State.Output.Rotation.Yaw, C.ExpectedYaw, 2);
        // Halfway between the first camera's 90 and the second's 60 is 75.
        EXPECT_NEAR(Local.State.Output.FOV, C.ExpectedX == 50.0f ? 75.0f : 60.0f, 1e-3f);
        // The snap request is used up by the change; left set, it would turn the next blend into a
        // snap as well.
        EXPECT_FALSE(Local.State.bForceSnap);
    }
}
TEST_F(VFXBattleCameraTest, TransitionMovesTowardsItsPoseBySquareRootOfTime)
{
    AddCamera(0);
    // Takes the battle's first camera, and the change that comes with it, before the transition is
    // set up by hand.
    Step();
    Cam.State.TransitionTime = 1.0f;
    Cam.State.Transition.Location = FVector(100.0f, 0.0f, 0.0f);
    // The pose holds its rotation twice, so the quaternion is derived from the rotation to keep
    // both in step.
    Cam.State.Transition.Quat = FQuat(Cam.State.Transition.Rotation);
    Cam.State.bTransitionActive = true;

    Step(0.25f);
    EXPECT_NEAR(Cam.State.Output.Location.X, 50.0f, 1e-3f) << "sqrt(0.25) of the way";
    // 0.25 + 0.75 reaches the length of 1 s. The transition ends within this step and the output
    // is the camera's own pose at 0, not the transition's pose at 100.
    Step(0.75f);
    EXPECT_EQ(Cam.State.TransitionTime, 0.0f) << "ended at its length";
    EXPECT_EQ(Cam.State.Output.Location.X, 0.0f);
}

TEST_F(VFXBattleCameraTest, ResetSetsTheBattleFlagsAndDropsTheTransition)
{
    struct FCase
    {
        uint32 Before;
        int32 Mode;
        uint32 After;
    };
    // Mode 0 clears the reset-mode flag and any other value sets it, as 3 does. The held flag is
    // dropped, and flags that do not belong to the reset, such as the switch delay, survive.
    const FCase Cases[] = {
        {VBATTLE_CameraHeld | VBATTLE_CameraResetMode, 0, VBATTLE_CameraReset},
        {0, 1, VBATTLE_CameraReset | VBATTLE_CameraResetMode},
        {VBATTLE_DelayCameraSwitch, 3,
         VBATTLE_DelayCameraSwitch | VBATTLE_CameraReset | VBATTLE_CameraResetMode},
    };
    Cam.BattleActor = &Battle;
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Before);
        Battle.Flags = C.Before;
        Cam.State.TransitionTime = 2.0f;
        // Both words start out nonzero, so that the check for zero below can tell that the reset
        // cleared them.
        Cam.State.TransitionWords[0] = Cam.State.TransitionWords[1] = 7;
        Cam.ResetBattleCamera(C.Mode);
        EXPECT_EQ(Battle.Flags, C.After);
        EXPECT_EQ(Cam.State.TransitionTime, 0.0f);
        EXPECT_EQ(Cam.State.TransitionWords[0] | Cam.State.TransitionWords[1], 0);
        EXPECT_TRUE(Cam.State.bForceSnap);
    }
}

TEST_F(VFXBattleCameraTest, ChangeAsksTheHostToShowUnitsAgainAndRestoreDetail)
{
    FRecordingHostView Host;
    Cam.BattleHost = &Host;
    Cam.BattleActor = &Battle;
    // The first camera of the battle: units are marked as moved by timelines.
    AVFXVorlCameraActor* First = AddCamera(5);
    Step();
    EXPECT_EQ(Host.Log, (std::vector<std::string>{"mark units"}));

    Host.Log.clear();
    // An ordinary change logs no more than "mark units". The further lines come from what is set
    // here: the unit reset, the two listed units and the reduced detail. Comparing the whole log
    // also fixes the order, with the detail restored last.
    Cam.State.bResetUnits = true;
    Cam.State.ShowList = {4, 6};
    Battle.bReducedLod = true;
    AddCamera(1);
    Step();
    EXPECT_EQ(Host.Log, (std::vector<std::string>{"show 1 1.5", "reset alpha", "mark units", "show 4 3.0",
                                                  "show 6 3.0", "lod 0"}));
    EXPECT_TRUE(Cam.State.ShowList.empty());
    EXPECT_FALSE(Battle.bReducedLod);

    // The same camera again asks for nothing.
    Host.Log.clear();
    // The active camera's stamp equals the last one taken, so this step is not a change.
    Step();
    EXPECT_TRUE(Host.Log.empty());

    // A keep-detail camera leaves the reduced detail on.
    Battle.bReducedLod = true;
    AddCamera(0, FVector(), 0, VCAM_ForceBlendKeepLod);
    Step();
    EXPECT_EQ(Host.Log, (std::vector<std::string>{"mark units"}));
    EXPECT_TRUE(Battle.bReducedLod);

    // Losing every camera is no change the host hears of.
    Host.Log.clear();
    // The loop runs over a copy of the candidates, because unregistering removes entries from the
    // list itself and would upset an iteration over it.
    for (AVFXVorlCameraActor* C : TArray<AVFXVorlCameraActor*>(Cam.GetCandidates()))
        Cam.UnregisterCamera(C);
    Step();
    EXPECT_TRUE(Host.Log.empty());
    // A stamp of -1 stands for no camera, so whichever camera comes next counts as a change.
    EXPECT_EQ(Cam.State.LastStamp, -1);
    (void)First;
}

class VFXBattleCameraWorldTest : public VFXBattleCameraTest
{
protected:
    void SetUp() override
    {
        VFXBattleCameraTest::SetUp();
        World = ConstructObject<UWorld>();
        // Rooting keeps the world from being garbage collected while the fixture holds it by a
        // plain pointer; TearDown takes it off the root again.
        World->AddToRoot();
        PC = World->SpawnActor<APlayerController>();
        Cam.World = World;
    }
    void TearDown() override
    {
        // The camera actor lives in the world, so it has to go before the world is cleaned up.
        Cam.DestroyCameraActor();
        World->CleanupWorld();
        World->RemoveFromRoot();
        VFXBattleCameraTest::TearDown();
    }
    // One battle: a start, the first camera at Location, then a second
    // camera at (0, 0, 0) with weight 0.5; answers the output after each.
    std::pair<FVector, FVector> PlayBattle(const FVector& FirstAt)
    {
        // Without this call the first camera, having a weight of 0.5, would be blended from the
        // pose the last battle left.
        Cam.ResetForBattleStart();
        AVFXVorlCameraActor* First = AddCamera(5, FirstAt, 0, 0, 0.5f);
        Step();
        const FVector AfterFirst = Cam.State.Output.Location;
        AVFXVorlCameraActor* Second = AddCamera(1, FVector(), 0, 0, 0.5f);
        Step();
        const FVector AfterSecond = Cam.State.Output.Location;
        // Both cameras are removed after their outputs are stored, so that the next battle starts
        // with no candidates and its first camera is the one chosen.
        Cam.UnregisterCamera(First);
        Cam.UnregisterCamera(Second);
        return {AfterFirst, AfterSecond};
    }

    UWorld* World = nullptr;
    APlayerController* PC = nullptr;
};

TEST_F(VFXBattleCameraWorldTest, FirstCameraTakesTheViewAndTheActorFollowsTheOutput)
{
    ASSERT_NE(PC, nullptr);
    AVFXVorlCameraActor* Candidate = AddCamera(0, FVector(10.0f, 20.0f, 30.0f), 4096);
    Candidate->FOVAngle = 50.0f;
    Candidate->AspectRatio = 1.25f;
    Step();

    AVFXVorlCameraActor* Actor = Cam.GetCameraActor();
    ASSERT_NE(Actor, nullptr);
    // The view goes to an actor of the battle camera's own, which copies the output; the
    // candidates remain mere sources of a pose.
    EXPECT_NE(Actor, Candidate);
    EXPECT_EQ(PC->GetViewTarget(), Actor);
    EXPECT_EQ(Actor->Location, FVector(10.0f, 20.0f, 30.0f));
    EXPECT_NEAR(Actor->Rotation.Yaw, 4096, 2);
    EXPECT_EQ(Actor->FOVAngle, 50.0f);
    EXPECT_TRUE(Actor->bConstrainAspectRatio);
    EXPECT_FLOAT_EQ(Actor->AspectRatio, VorlCameraAspectRatio) << "16:9 whatever the candidate's";
    EXPECT_TRUE(Actor->HasAnyFlags(RF_Transient));
    EXPECT_EQ(Cam.GetCameraActor(), Actor) << "made once";

    Cam.DestroyCameraActor();
    // The player's view must let go of the actor when it is destroyed, or the controller would
    // keep looking through a deleted one.
    EXPECT_NE(PC->GetViewTarget(), Actor);
    EXPECT_TRUE(Actor->bDeleteMe);
}

TEST_F(VFXBattleCameraWorldTest, EachBattleStartsWithASnapLikeTheFirst)
{
    const auto [FirstA, SecondA] = PlayBattle(FVector(100.0f, 0.0f, 0.0f));
    EXPECT_EQ(FirstA, FVector(100.0f, 0.0f, 0.0f));
    EXPECT_NEAR(SecondA.X, 50.0f, 1e-3f);

    // The next battle's first camera snaps to its own pose instead of
    // blending from where the last battle left the view.
    PC->SetViewTarget(nullptr);
    // The last battle ended at x = 50, so a blend with weight 0.5 towards 100 would give 75 here
    // instead of 100.
    const auto [FirstB, SecondB] = PlayBattle(FVector(100.0f, 0.0f, 0.0f));
    EXPECT_EQ(FirstB, FirstA);
    EXPECT_EQ(SecondB, SecondA);
    EXPECT_EQ(PC->GetViewTarget(), Cam.GetCameraActor()) << "the view is taken again";
}

// The host view that gives the player's view to its own camera.
class FViewTakingHostView : public FVorlBattleHostView
{
public:
    void ResetViewTarget() override
    {
        ++Resets;
        PC->SetViewTarget(Camera);
    }
    APlayerController* PC = nullptr;
    ACameraActor* Camera = nullptr;
    int32 Resets = 0;
};

// A timeline camera takes the player's view for the camera actor; while a
// valid candidate is left (one waiting for its delayed switch) the actor
// keeps it; once none is left the battle host has it back, once. No
// candidate takes the view from the host, and without a host the actor
// keeps the view.
TEST_F(VFXBattleCameraWorldTest, TheViewGoesBackToTheHostOnceNoTimelineCameraIsLeft)
{
    FViewTakingHostView Host;
    Host.PC = PC;
    Host.Camera = World->SpawnActor<ACameraActor>();
    Cam.BattleActor = &Battle;
    Battle.Flags = VBATTLE_DelayCameraSwitch;
    const AActor* HostCamera = Host.Camera;
    for (bool bHost : {true, false})
    {
        SCOPED_TRACE(bHost ? "with a host" : "without a host");
        // Both passes use the same controller and battle camera, so the host, the count, the
        // battle state and the view are all set anew at the start of each.
        Cam.BattleHost = bHost ? &Host : nullptr;
        Host.Resets = 0;
        Cam.ResetForBattleStart();
        PC->SetViewTarget(Host.Camera);
        Step();
        EXPECT_EQ(PC->GetViewTarget(), HostCamera) << "no candidate: the view stays";

        AVFXVorlCameraActor* First = AddCamera(0, FVector(10.0f, 0.0f, 0.0f));
        Step();
        const AActor* Actor = Cam.GetCameraActor();
        EXPECT_EQ(PC->GetViewTarget(), Actor);

        // A newer shot that waits for its switch: no candidate is chosen.
        AVFXVorlCameraActor* Waiting = AddCamera(0, FVector(20.0f, 0.0f, 0.0f), 0, VCAM_DelayedSwitch);
        Cam.UnregisterCamera(First);
        // 0.05 s is short of the 0.1 s delay, so no camera is current. The waiting candidate is
        // still valid, though, and that is what keeps the view from going back.
        Step(0.05f);
        EXPECT_EQ(Cam.State.Current, nullptr);
        EXPECT_EQ(PC->GetViewTarget(), Actor) << "the waiting shot keeps the view";
        EXPECT_EQ(Host.Resets, 0);

        Cam.UnregisterCamera(Waiting);
        Step();
        // The second step without candidates shows that the host is called once on the loss, not
        // on every frame after it.
        Step();
        EXPECT_EQ(PC->GetViewTarget(), bHost ? HostCamera : Actor);
        EXPECT_EQ(Host.Resets, bHost ? 1 : 0);
        // The waiting camera at x = 20 was never chosen, so the actor still stands where the first
        // one put it.
        EXPECT_EQ(Actor->Location, FVector(10.0f, 0.0f, 0.0f)) << "the actor keeps its last pose";
    }
    // The host is a local of this test while the battle camera belongs to the fixture, and
    // TearDown still calls the camera after the local is gone.
    Cam.BattleHost = nullptr;
    Cam.BattleActor = nullptr;
}

TEST_F(VFXBattleCameraTest, BattleViewStepAnswersTheSnapWord)
{
    Battle.DefaultSnap = 7;
    Cam.BattleActor = &Battle;
    EXPECT_EQ(Cam.UpdateBattleView(0.0f, false), 7) << "no candidate: the battle's default";
    AVFXVorlCameraActor* C = AddCamera(0, FVector(5.0f, 0.0f, 0.0f), 0, VCAM_ViewLineTest);
    C->AspectRatio = 1.0f;
    // With a candidate that asks for the view line test the answer is 1 instead of the battle's
    // default of 7. The step also writes the fixed aspect ratio into the candidate itself,
    // replacing the 1.0 set above.
    EXPECT_EQ(Cam.UpdateBattleView(0.0f, false), 1);
    EXPECT_FLOAT_EQ(C->AspectRatio, VorlCameraAspectRatio);
    EXPECT_EQ(Cam.State.Output.Location.X, 5.0f);

    C->Location = FVector(9.0f, 0.0f, 0.0f);
    // With the camera switched off the candidate is passed over: the default comes back, and the
    // output stays at 5 although the candidate has moved to 9.
    EXPECT_EQ(Cam.UpdateBattleView(0.0f, true), 7) << "camera switched off";
    EXPECT_EQ(Cam.State.Output.Location.X, 5.0f);
}

TEST_F(VFXBattleCameraTest, ManagerOwnsOneBattleCamera)
{
    ASSERT_NE(FVFXVorlManager::GetBattleCamera(), nullptr);
    // A stamp of -1 shows that the manager's camera has not taken any candidate yet.
    EXPECT_EQ(FVFXVorlManager::GetBattleCamera()->State.LastStamp, -1);
}
} // namespace
