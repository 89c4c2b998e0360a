// The head look-at, rumble and footstep tracks.
#include "Development/Src/QuorGame/Field/QuorBattleWords.h"
#include "Development/Src/VFX/Vorl/VFXTrackLookAt.h"
#include "Platform/Core/Random.h"
#include "Platform/Engine/AnimTree.h"
#include "Platform/Engine/Controller.h"
#include "Platform/Engine/ForceFeedback.h"
#include "Platform/Engine/GameViewportClient.h"
#include "Platform/Engine/LocalPlayer.h"
#include "Platform/Engine/SkelControl.h"
#include "Platform/Engine/SkeletalMeshActor.h"
#include "Platform/Engine/SkeletalMeshComponent.h"
#include "Tests/Development/Src/VFX/Vorl/BattleTrackTestKit.h"
#include "Tests/Support/TestSupport.h"

#include <string>

namespace
{
// Gives the text of a constant curve followed by the property that points to it. The name must
// differ between the curves of one track, which is why the rumble track uses "S" and "I".
std::string FloatCurve(const char* Property, const char* Name, float Value)
{
    return std::string("        Begin Object Class=DistributionFloatConstant Name=") + Name +
           "\n            Constant=" + std::to_string(Value) + "\n        End Object\n        " + Property +
           "=(Distribution=DistributionFloatConstant'" + Name + "')\n";
}

// ---- Head look-at ----

// The caster's mesh has a tree whose one control list is a look-at control;
// point track "P" (at (10, 20, 30)) is the target of look-at track "L".
class VFXTrackHeadLookAtTest : public FVorlBattleTrackTest
{
protected:
    void SetUp() override
    {
        FVorlBattleTrackTest::SetUp();
        Control = GiveLookAtControl(Caster);
    }
    // Builds mesh, tree and control, each with the previous one as its outer, and hooks the mesh
    // to the unit. It serves both pawns and plain skeletal mesh actors, since one test needs a
    // unit that has a control but is not a pawn.
    static USkelControlLookAt* GiveLookAtControl(AActor* Unit)
    {
        auto* Mesh = ConstructObject<USkeletalMeshComponent>(Unit);
        auto* Tree = ConstructObject<UAnimTree>(Mesh);
        auto* LookAt = ConstructObject<USkelControlLookAt>(Tree);
        Tree->SkelControlLists.push_back({FName(TEXT("Head")), LookAt});
        Mesh->Animations = Tree;
        if (auto* Pawn = Cast<APawn>(Unit))
            Pawn->Mesh = Mesh;
        else if (auto* MeshActor = Cast<ASkeletalMeshActor>(Unit))
            MeshActor->SkeletalMeshComponent = Mesh;
        // Switched off with no blend time, so a strength above zero seen later was put there by a
        // track or by the test itself.
        LookAt->SetSkelControlStrength(0.0f, 0.0f);
        return LookAt;
    }
    // P over [0, 2], L over [0, 1] looking at Point with strength 0.6.
    void Play(uint8 Unit, const char* Point, AActor* CasterActor = nullptr)
    {
        const std::string Props = "        LookAtUnit=" + std::to_string(Unit) +
                                  "\n        LookAtPoint=" + Point + "\n" +
                                  FloatCurve("LookAtStrengthCurve", "S", 0.6f);
        UVFXVorl* Asset =
            MakeVorl(VorlText("VT_LookAt", 5.0f,
                              {{"VorlTestTrack", "P", VORLTRACK_Enabled, 0.0f, 2.0f},
                               {"VFXTrackHeadLookAt", "L", VORLTRACK_Enabled, 0.0f, 1.0f, Props}}));
        ASSERT_NE(Asset, nullptr);
        FVorlPlayParam R = Request();
        // Without an actor argument the caster from the standard request stays.
        if (CasterActor)
            R.Caster = CasterActor;
        Component = PlayVorl(Asset, R);
        Component->FindInstanceByTrackName(FName(TEXT("P")))->Location = FVector(10, 20, 30);
    }
    // Play has to return nothing because it uses ASSERT_NE, so the started component is left here
    // for the test.
    UVFXVorlComponent* Component = nullptr;
    USkelControlLookAt* Control = nullptr;
};

// A start raises the unit's LookAtCounter and keeps the new value as its ticket. The track writes
// to the control and releases it at the stop only while the counter still equals that ticket.
TEST_F(VFXTrackHeadLookAtTest, TheControlFollowsThePointOnlyWhileTheTrackHoldsTheNewestTicket)
{
    struct FCase
    {
        const char* Name;
        uint8 Unit;
        const char* Point;
        uint32 StateBits;   // set on the caster after the start
        bool bTakenOver;    // a newer look-at took the caster after the start
        bool bStarts;       // the control was switched on and a ticket taken
        bool bFollows;      // target and strength written every frame
        bool bStopReleases; // the stop switches the control off
    };
    // The ragdoll row shows that following and releasing are separate: the track stops writing,
    // but it still holds the newest ticket and so switches the control off at the stop. In the
    // last three rows no ticket is taken, so the stop touches nothing either.
    const FCase Cases[] = {
        {"caster looks at the point", 0, "P", 0, false, true, true, true},
        {"ragdoll leaves the control alone", 0, "P", BATTLESTATE_MoveLocked, false, true, false, true},
        {"a newer look-at took over", 0, "P", 0, true, true, false, false},
        {"no such point", 0, "Missing", 0, false, false, false, false},
        {"unit 2 names no unit", LOOKAT_NoUnit, "P", 0, false, false, false, false},
        {"the target unit has no control", 1, "P", 0, false, false, false, false},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        // Both counters and the control are shared by the cases, so each case starts from 7 with
        // the control off.
        Caster->LookAtCounter = Target->LookAtCounter = 7;
        Caster->BattleStateBits = 0;
        Control->SetSkelControlStrength(0.0f, 0.0f);
        Play(C.Unit, C.Point);
        Frame(Component, 0.1f);
        // Unit 1 is the target; for the other units the caster's counter is looked at, including
        // unit 2, where it must stay at 7.
        EXPECT_EQ((C.Unit == 1 ? Target : Caster)->LookAtCounter, C.bStarts ? 8 : 7);
        Caster->BattleStateBits = C.StateBits;
        // The counter goes from 8 to 9, as another start would make it, and the ticket 8 is out of
        // date.
        if (C.bTakenOver)
            ++Caster->LookAtCounter;
        // These marks differ from what the track writes, 0.6 and (10, 20, 30), so a single write
        // in the next frame shows, and so does the lack of one.
        Control->ControlStrength = Control->StrengthTarget = 0.25f;
        Control->SetTargetLocation(FVector(-1, -1, -1));
        Frame(Component, 0.1f);
        EXPECT_EQ(Control->TargetLocation, C.bFollows ? FVector(10, 20, 30) : FVector(-1, -1, -1));
        EXPECT_FLOAT_EQ(Control->ControlStrength, C.bFollows ? 0.6f : 0.25f);
        EXPECT_FLOAT_EQ(Control->StrengthTarget, C.bFollows ? 0.6f : 0.25f);
        Component->StopAll();
        EXPECT_FLOAT_EQ(Control->StrengthTarget, C.bStopReleases ? 0.0f : 0.25f);
    }
}

TEST_F(VFXTrackHeadLookAtTest, AUnitThatIsNoGamePawnLogsTheWarningEveryFrameAndIsLeftAlone)
{
    auto* Actor = Keep(World->SpawnActor<ASkeletalMeshActor>());
    USkelControlLookAt* ActorControl = GiveLookAtControl(Actor);
    Play(0, "P", Actor);
    // The capture opens after the play has started, so the count covers just the three frames: one
    // warning per update and not one per play.
    FLogCapture Log(FAnyLogCategory{});
    for (int32 I = 0; I < 3; ++I)
        Frame(Component, 0.1f);
    EXPECT_EQ(Log.Count("VFX WARNING: SkeletalMeshActor class is not extends QuorPawnBase!!"), 3);
    EXPECT_FLOAT_EQ(ActorControl->StrengthTarget, 0.0f);
    EXPECT_EQ(ActorControl->TargetLocation, FVector(0, 0, 0));
}

TEST_F(VFXTrackHeadLookAtTest, ARenamedPointTrackIsRenamedInTheLookAtTrack)
{
    Play(0, "P");
    auto* Track = Cast<UVFXTrackHeadLookAt>(Component->GetAsset()->Tracks[1]);
    ASSERT_NE(Track, nullptr);
    // The look-at track finds its point by name. Left with the old name it would be in the "no
    // such point" case above, where the look-at does not start.
    Track->RenameReferences(FName(TEXT("P")), FName(TEXT("Q")));
    EXPECT_EQ(Track->LookAtPoint, FName(TEXT("Q")));
}

// ---- Rumble ----

// Rumble tracks with strength 1000..3000 and interval 0.5..1.5 s, both
// curves constant; the generator seeded so that draws repeat.
class VFXTrackForceFeedbackTest : public FVorlTest
{
protected:
    void SetUp() override
    {
        FVorlTest::SetUp();
        // The rumble state is global, and a start adds one to the generation. Beginning at 0 makes
        // the first rumble of each test generation 1.
        GRumbleGeneration = 0;
        GRumbleActive = 0;
        GRumbleStrength = 0;
        appSRand(1);
    }
    void TearDown() override
    {
        GRumbleActive = 0;
        GRumbleStrength = 0;
        FVorlTest::TearDown();
    }
    UVFXTrackForceFeedback* MakeRumble(float StrengthMin, float StrengthMax, float Factor = 1.0f)
    {
        // The interval curve of 2 doubles the interval drawn from 0.5 to 1.5, so countdowns run
        // from 1 to 3 seconds, which fits in the track's 5. With the default Factor of 1 the drawn
        // strength stays as it is.
        const std::string Props = "        RumbleStrengthMin=" + std::to_string(StrengthMin) +
                                  "\n        RumbleStrengthMax=" + std::to_string(StrengthMax) +
                                  "\n        RumbleIntervalMin=0.5\n        RumbleIntervalMax=1.5\n" +
                                  FloatCurve("RumbleStrengthCurve", "S", Factor) +
                                  FloatCurve("RumbleIntervalCurve", "I", 2.0f);
        UVFXVorl* Asset = MakeVorl(VorlText(
            "VT_Rumble", 10.0f, {{"VFXTrackForceFeedback", "R", VORLTRACK_Enabled, 0.0f, 5.0f, Props}}));
        return Asset ? Cast<UVFXTrackForceFeedback>(Asset->Tracks[0]) : nullptr;
    }
    UVFXVorlComponent* PlayRumble(float StrengthMin = 1000.0f, float StrengthMax = 3000.0f)
    {
        UVFXTrackForceFeedback* Track = MakeRumble(StrengthMin, StrengthMax);
        // The track's outer is the asset that holds it, so the asset need not be passed along.
        return Track ? PlayVorl(Cast<UVFXVorl>(Track->GetOuter())) : nullptr;
    }
    static UVFXTrackInstanceForceFeedback* Inst(UVFXVorlComponent* Component)
    {
        return Cast<UVFXTrackInstanceForceFeedback>(Component->FindInstanceByTrackName(FName(TEXT("R"))));
    }
};

TEST_F(VFXTrackForceFeedbackTest, APulseDrawsStrengthAndIntervalFromTheGeneratorAndTheCurves)
{
    struct FCase
    {
        const char* Name;
        float Min, Max;
        int32 Draws; // appRand calls of the first pulse
    };
    for (const FCase& C : {FCase{"range", 1000.0f, 3000.0f, 2}, FCase{"max equals min", 2000.0f, 2000.0f, 1}})
    {
        SCOPED_TRACE(C.Name);
        // Drawing two numbers and then seeding with the same value again means the pulse will draw
        // exactly R1 and R2.
        appSRand(5);
        const int32 R1 = appRand();
        const int32 R2 = appRand();
        appSRand(5);
        UVFXVorlComponent* Component = PlayRumble(C.Min, C.Max);
        ASSERT_NE(Component, nullptr);
        Frame(Component, 0.1f);
        UVFXTrackInstanceForceFeedback* I = Inst(Component);
        ASSERT_NE(I, nullptr);
        // Strength is drawn before the interval. With equal limits there is no strength draw, so
        // the interval gets the first number instead; an extra draw would shift the whole
        // sequence.
        const int32 StrengthDraw = C.Draws == 2 ? R1 : 0;
        const int32 IntervalDraw = C.Draws == 2 ? R2 : R1;
        // The factor is 1/32767, so a draw of 0 gives the minimum and 32767 the maximum. In the
        // range case a draw of 16384 gives about 2000.
        const float Strength = C.Min + float(StrengthDraw) * (C.Max - C.Min) * 3.051851e-05f;
        EXPECT_FLOAT_EQ(I->Strength, Strength);
        // The start drew the countdown; the first update took its delta off.
        EXPECT_FLOAT_EQ(I->Countdown, 2.0f * (0.5f + float(IntervalDraw) * 3.051851e-05f) - 0.1f);
        EXPECT_EQ(GRumbleActive, 1);
        EXPECT_EQ(GRumbleStrength, uint16(Strength));
        Component->StopAll();
        EXPECT_EQ(GRumbleActive, 0);
        EXPECT_EQ(GRumbleStrength, 0);
    }
}

TEST_F(VFXTrackForceFeedbackTest, TheMotorStrengthIsTheStrengthTruncatedAndSaturatedToSixteenBits)
{
    struct FCase
    {
        float Strength;
        uint16 Motor;
    };
    // Equal limits make the strength exact. 400.7 loses its fraction, 70000 stops at 65535 where a
    // plain 16-bit wrap would give 4464, and -50 stops at 0 with the rumble still marked active.
    for (const FCase& C : {FCase{400.7f, 400}, FCase{70000.0f, 65535}, FCase{-50.0f, 0}})
    {
        SCOPED_TRACE(C.Strength);
        UVFXVorlComponent* Component = PlayRumble(C.Strength, C.Strength);
        Frame(Component, 0.1f);
        EXPECT_EQ(GRumbleActive, 1);
        EXPECT_EQ(GRumbleStrength, C.Motor);
        Component->StopAll();
    }
}

TEST_F(VFXTrackForceFeedbackTest, ACountdownRunningOutDrawsTheNextPulse)
{
    UVFXVorlComponent* Component = PlayRumble();
    ASSERT_NE(Component, nullptr);
    Frame(Component, 0.1f);
    UVFXTrackInstanceForceFeedback* I = Inst(Component);
    const float Left = I->Countdown;
    // A draw changes the seed, so comparing seeds shows whether one took place.
    const uint32 SeedBefore = appGetRandSeed();
    // The countdown is brought to 0.01 and nothing may be drawn yet. The following 0.02 takes it
    // to -0.01 and starts the next pulse. The smallest new value is then 0.99, and the 0.98 below
    // leaves room for rounding.
    Frame(Component, Left - 0.01f);
    EXPECT_EQ(appGetRandSeed(), SeedBefore);
    Frame(Component, 0.02f);
    EXPECT_NE(appGetRandSeed(), SeedBefore);
    // The new interval (at least 1 s) is added to what was left (-0.01 s).
    EXPECT_GT(I->Countdown, 0.98f);
}

TEST_F(VFXTrackForceFeedbackTest, OnlyTheLatestStartedRumbleWritesAndTheEarlierStopLeavesItOn)
{
    UVFXVorlComponent* Earlier = PlayRumble(100.0f, 100.0f);
    Frame(Earlier, 0.1f);
    EXPECT_EQ(GRumbleStrength, 100);
    UVFXVorlComponent* Later = PlayRumble(700.0f, 700.0f);
    Frame(Later, 0.1f);
    // The earlier rumble is updated last on purpose: its older generation, not the order of
    // updates, must keep it from writing 100.
    Frame(Earlier, 0.1f);
    EXPECT_EQ(GRumbleStrength, 700);
    // The same generation check applies to the stop. Without it the end of an old rumble would
    // silence a newer one that is still running.
    Earlier->StopAll();
    EXPECT_EQ(GRumbleActive, 1);
    EXPECT_EQ(GRumbleStrength, 700);
    Later->StopAll();
    EXPECT_EQ(GRumbleActive, 0);
}

TEST_F(VFXTrackForceFeedbackTest, AfterTwoHundredFiftySixStartsAnOldInstanceDrivesTheRumbleAgain)
{
    UVFXVorlComponent* Old = PlayRumble(300.0f, 300.0f);
    Frame(Old, 0.1f);
    // The generation is one byte. From the reset in SetUp, Old gets 1 and Newer gets 2.
    const uint8 OldGeneration = Inst(Old)->Generation;
    UVFXVorlComponent* Newer = PlayRumble(900.0f, 900.0f);
    Frame(Newer, 0.1f);
    // 255 further starts bring the counter round to the old instance's value.
    GRumbleGeneration = uint8(GRumbleGeneration + 254);
    // Adding 254 to 2 wraps to 0, one start short of Old's value. The next start makes it 1 again.
    EXPECT_NE(GRumbleGeneration, OldGeneration);
    UVFXVorlComponent* Wrapping = PlayRumble(500.0f, 500.0f);
    Frame(Wrapping, 0.1f);
    EXPECT_EQ(GRumbleGeneration, OldGeneration);
    // Newer still holds 2, which does not match, so the 500 stays. Old holds 1 and therefore
    // writes its 300 once more.
    Frame(Newer, 0.1f);
    EXPECT_EQ(GRumbleStrength, 500);
    Frame(Old, 0.1f);
    EXPECT_EQ(GRumbleStrength, 300);
}

TEST_F(VFXTrackForceFeedbackTest, ThePlayersControllerFlagOrForceFeedbackSettingSilencesTheFrame)
{
    auto* Player = Keep(ConstructObject<ULocalPlayer>());
    auto* Client = Keep(ConstructObject<UGameViewportClient>());
    Player->ViewportClient = Client;
    // The settings are looked up through local player 0, so the cases mean something only if that
    // is the player built here.
    ASSERT_EQ(GetLocalPlayer(0), Player);
    Player->Actor = Keep(World->SpawnActor<APlayerController>());
    struct FCase
    {
        const char* Name;
        uint32 ControllerFlags;
        bool bAllow;
        bool bInGame;
        int32 Active;
    };
    // In the game either the controller flag or the manager's setting is enough to silence the
    // rumble. The last row has both against it but is not in game, so neither is consulted and the
    // rumble runs.
    const FCase Cases[] = {
        {"allowed", 0, true, true, 1},
        {"controller flag", CONTROLLERFLAG_NoRumble, true, true, 0},
        {"setting off", 0, false, true, 0},
        {"editor preview ignores the player", CONTROLLERFLAG_NoRumble, false, false, 1},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        Player->Actor->ControllerFlags = C.ControllerFlags;
        Client->GetForceFeedbackManager()->bAllowForceFeedback = C.bAllow;
        FVFXVorlManager::SetInGame(C.bInGame);
        // Starting from 1 shows that a silenced frame writes zeros. If it merely skipped its
        // update, both values would remain 1.
        GRumbleActive = 1;
        GRumbleStrength = 1;
        UVFXVorlComponent* Component = PlayRumble(400.0f, 400.0f);
        Frame(Component, 0.1f);
        EXPECT_EQ(GRumbleActive, C.Active);
        EXPECT_EQ(GRumbleStrength, C.Active ? 400 : 0);
        Component->StopAll();
    }
    // The in-game switch is static and the last case left it off, so it is turned back on for the
    // tests that follow.
    FVFXVorlManager::SetInGame(true);
    Player->Actor = nullptr;
}

// ---- Footstep ----

TEST_F(VFXTrackForceFeedbackTest, AFootstepTrackMakesNoInstanceAndDoesNotHoldUpTheEnd)
{
    // The footstep track lasts 5 seconds and the test track 0.25, so the two possible end times
    // are far apart.
    UVFXVorl* Asset = MakeVorl(
        VorlText("VT_FootStep", 10.0f,
                 {{"VFXTrackFootStep", "F", VORLTRACK_Enabled, 0.0f, 5.0f, "        FootStepValueA=3\n"},
                  {"VorlTestTrack", "T", VORLTRACK_Enabled, 0.0f, 0.25f}}));
    ASSERT_NE(Asset, nullptr);
    EXPECT_EQ(Cast<UVFXTrackFootStep>(Asset->Tracks[0])->FootStepValueA, 3);
    UVFXVorlComponent* Component = PlayVorl(Asset);
    // The footstep track is the first in the asset, yet the sole instance belongs to the second;
    // instance indices therefore do not match track indices.
    ASSERT_EQ(Component->GetInstances().size(), 1u);
    EXPECT_EQ(Component->GetInstances()[0]->Track, Asset->Tracks[1]);
    // Four frames of 0.125 reach 0.5 seconds at most. That is past the test track but well before
    // the footstep's 5 or the asset's 10, so the play ends because its one instance is done.
    for (int32 I = 0; I < 4 && IsRunning(Component); ++I)
        Frame(Component, 0.125f);
    EXPECT_FALSE(IsRunning(Component));
}
} // namespace
