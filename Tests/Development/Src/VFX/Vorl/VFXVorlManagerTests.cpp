/*
 * Tests the manager that starts, advances and ends timeline plays, together with the global actor,
 * battle actor and camera it works through. A play is started by name or sheet row, gets a serial,
 * is advanced by GameStep or directly by the global actor's TickVorl, and is then looked up or
 * ended by that serial. The fixture hangs a recording battle host on the camera, so hiding,
 * showing and stepping appear as an ordered text log. Manager links, resident state and camera are
 * shared between tests, so the fixture puts back what the tests replace, and many checks rely on
 * how far the chosen frame times add up.
 */
#include "Development/Src/QuorGame/Field/Manager/QuorFieldLinks.h"
#include "Development/Src/QuorGame/Field/QuorBattle.h"
#include "Development/Src/VFX/Vorl/VFXBattleActor.h"
#include "Development/Src/VFX/Vorl/VFXBattleCamera.h"
#include "Development/Src/VFX/Vorl/VFXBattleServices.h"
#include "Development/Src/VFX/Vorl/VFXEffectSpawn.h"
#include "Development/Src/VFX/Vorl/VFXTrackDirector.h"
#include "Development/Src/VFX/Vorl/VFXGlobalActor.h"
#include "Development/Src/VFX/Vorl/VFXResident.h"
#include "Development/Src/VFX/Vorl/VFXVorlManager.h"
#include "Development/Src/VFX/Vorl/VFXVorlSupport.h"
#include "Platform/Engine/AnimSet.h"
#include "Platform/Engine/Canvas.h"
#include "Platform/Engine/ParticleSystemComponent.h"
#include "Platform/Engine/Pawn.h"
#include "Platform/Render/Canvas.h"
#include "Platform/Engine/World.h"
#include "Tests/Development/Src/VFX/Vorl/VorlResourceTestKit.h"
#include "Tests/Development/Src/VFX/Vorl/VorlTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

// Sets the time scale to half while it updates, as a play-rate track does.
class UVorlHalfRateTestTrack : public UVorlTestTrack
{
    // Timelines refer to their tracks by class name as text, so the class has to be registered
    // before "VorlHalfRateTestTrack" can be used in one.
    DECLARE_CLASS(UVorlHalfRateTestTrack, UVorlTestTrack, CLASS_None, QuorGame)
public:
    void UpdateInstance(UVFXTrackInstance* Instance, float DeltaSeconds) override
    {
        // The base update comes first; the scale then changes while plays are still being
        // advanced, so the later stages of the same frame meet a different rate from the one the
        // frame began with.
        UVorlTestTrack::UpdateInstance(Instance, DeltaSeconds);
        FVFXVorlManager::SetTimeScale(0.5f);
    }
};
IMPLEMENT_CLASS(UVorlHalfRateTestTrack)

namespace
{
// The battle host's operations as text, in order.
struct FRecordingHost : FVorlBattleHostView
{
    void InitBattle() override { Log.push_back("init"); }
    void StepBattle(float) override { Log.push_back("step"); }
    void EndBattle() override { Log.push_back("end"); }
    // The time is logged as whole tenths, so a fade of 3.0 appears as 30; the cast drops anything
    // finer.
    void ShowFadeGroup(int32 Group, float FadeTime) override
    {
        Log.push_back("show " + std::to_string(Group) + " " + std::to_string(int32(FadeTime * 10.0f)));
    }
    // Logs the group, the radius and which units are spared. "centre kept" needs a non-null centre
    // that is also the first spared actor; "target kept" only needs a second spared actor.
    void HideUnitsAroundPoint(int32 Group, AActor* Centre, float Radius, AActor* KeepA,
                              AActor* KeepB) override
    {
        Log.push_back("hide " + std::to_string(Group) + " " + std::to_string(int32(Radius)) +
                      (Centre && Centre == KeepA ? " centre kept" : "") + (KeepB ? " target kept" : ""));
    }
    // Operations in call order. Tests clear it to leave out what their own setup caused.
    std::vector<std::string> Log;
};

// Fixture with a recording battle host on the camera and a global actor already made. It starts
// with no battle actor and no QuorBattle; tests that need them create them.
class VFXVorlManagerTest : public FVorlTest
{
protected:
    void SetUp() override
    {
        FVorlTest::SetUp();
        Camera = FVFXVorlManager::GetBattleCamera();
        // The host is a member of the fixture, so each test starts with an empty log.
        Camera->BattleHost = &Host;
        Global = FVFXVorlManager::GetVFXGlobalActor();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests may use
        // Global without checking it again.
        ASSERT_NE(Global, nullptr);
        SavedBenchmark = GetFieldLinks().IsBenchmarkMap;
    }
    void TearDown() override
    {
        GetFieldLinks().IsBenchmarkMap = SavedBenchmark;
        // Tests put lambdas into the links that refer to their own locals, so the links must be
        // emptied once the body has returned.
        FVFXVorlManager::Links() = FVorlManagerLinks();
        ResetVFXResidentState();
        FVorlTest::TearDown();
    }
    // A timeline of one test track over its whole length.
    UVFXVorl* Timeline(const char* Name, float Length, const char* TrackClass = "VorlTestTrack")
    {
        // The single track is enabled and spans 0 to Length, so it is active for the whole play.
        // The default class is a plain test track; a test passes another name to get special
        // behaviour.
        return MakeVorl(VorlText(Name, Length, {{TrackClass, "A", VORLTRACK_Enabled, 0.0f, Length}}));
    }
    // Takes the request by value, so whatever the start writes into it is lost to the caller;
    // tests that need those values call the manager themselves. Returns the play's serial, or 0
    // when nothing was started.
    static int32 Start(const char* Name, FVorlPlayParam Request = FVorlPlayParam())
    {
        return FVFXVorlManager::StartVorl(Request, FString::FromUtf8(Name));
    }
    // Makes a camera actor and offers it to the battle camera as a candidate for the view. Every
    // field is filled in before it is registered, and its serial comes from the battle camera's
    // own counter, so candidates added later carry later stamps.
    AVFXVorlCameraActor* AddCandidate(int32 Priority, const FVector& Location, uint32 Flags = 0,
                                      float Weight = 1.0f)
    {
        auto* C = Keep(ConstructObject<AVFXVorlCameraActor>());
        C->Priority = Priority;
        C->Serial = Camera->NextCameraStamp();
        C->Validity = 0.0f;
        C->Location = Location;
        C->CameraFlagsActive = Flags;
        C->BlendAlpha = Weight;
        Camera->RegisterCamera(C);
        return C;
    }

    FRecordingHost Host;
    FVorlBattleCamera* Camera = nullptr;
    AVFXGlobalActor* Global = nullptr;
    std::function<bool()> SavedBenchmark;
};

TEST_F(VFXVorlManagerTest, WorldActorsAreOnePerKeyAndNoneWithoutAWorld)
{
    EXPECT_EQ(FVFXVorlManager::GetVFXGlobalActor(), Global);
    EXPECT_EQ(World->FindKeyedActor(VORLKEY_Global), Global);
    EXPECT_TRUE(Global->HasAnyFlags(RF_Transient));
    AVFXVorlCollisionActor* Collision = FVFXVorlManager::GetCollisionActor();
    ASSERT_NE(Collision, nullptr);
    // Asking for the battle actor does not create it, unlike the global and collision actors,
    // whose getters do.
    EXPECT_EQ(FVFXVorlManager::GetBattleActor(), nullptr) << "made only by a reset";
    AVFXBattleActor* Battle = FVFXVorlManager::ResetBattleActor();
    ASSERT_NE(Battle, nullptr);
    EXPECT_EQ(FVFXVorlManager::GetBattleActor(), Battle);
    // The camera holds a pointer into the battle actor's own state, which is why destroying the
    // actors must also clear that pointer.
    EXPECT_EQ(Camera->BattleActor, &Battle->BattleState);

    // From here the fixture's Global refers to the destroyed actor, so the checks below ask the
    // world or the manager instead.
    FVFXVorlManager::DestroyWorldActors();
    for (int32 Key : {VORLKEY_Collision, VORLKEY_Global, VORLKEY_Battle})
        EXPECT_EQ(World->FindKeyedActor(Key), nullptr) << Key;
    EXPECT_EQ(Camera->BattleActor, nullptr);
    FVFXVorlManager::EnsureWorldActors();
    EXPECT_NE(World->FindKeyedActor(VORLKEY_Global), nullptr);
    EXPECT_NE(World->FindKeyedActor(VORLKEY_Collision), nullptr);

    // Made while there is still a world, so the failed start below is due to the missing world and
    // not to a missing timeline.
    Timeline("VT_Short", 0.25f);
    // Without a world each getter must return null and each start 0, and a step or a battle end
    // must simply return.
    GWorld = nullptr;
    EXPECT_EQ(FVFXVorlManager::GetVFXGlobalActor(), nullptr);
    EXPECT_EQ(FVFXVorlManager::GetCollisionActor(), nullptr);
    EXPECT_EQ(FVFXVorlManager::ResetBattleActor(), nullptr);
    EXPECT_EQ(FVFXVorlManager::SpawnQuorBattle(), nullptr);
    EXPECT_EQ(Start("VT_Short"), 0);
    EXPECT_TRUE(FVFXVorlManager::GetRunningVorls().empty());
    Manager->GameStep(0.1f);
    Manager->EndBattle();
    // The world is put back for the fixture's teardown.
    GWorld = World;
}

TEST_F(VFXVorlManagerTest, TheActorsPlaysNameTheirUnitsAndLoseTracksOfAnOwner)
{
    // Two tracks per play, one of the base test class and one of a class derived from it, so that
    // stopping by class can be told apart below.
    MakeVorl(VorlText("VT_Two", 5.0f, {{"VorlTestTrack", "A"}, {"VorlTestPastEndTrack", "B"}}));
    AActor* Caster = Keep(ConstructObject<AActor>());
    AActor* Target = Keep(ConstructObject<AActor>());
    FVorlPlayParam Both;
    Both.Caster = Caster;
    Both.Target = Target;
    FVorlPlayParam Alone;
    Alone.Caster = Target;
    UVFXVorlComponent* First = FVFXVorlManager::FindRunningVorl(Start("VT_Two", Both));
    UVFXVorlComponent* Second = FVFXVorlManager::FindRunningVorl(Start("VT_Two", Alone));
    ASSERT_NE(First, nullptr);
    ASSERT_NE(Second, nullptr);

    // The list is handed over with an entry already in it. The result has three entries: caster
    // and target of the first play, then the caster of the second. So the call empties the list
    // first and keeps duplicates.
    TArray<AActor*> Units{Caster};
    Global->CollectRunningUnits(Units);
    EXPECT_EQ(Units, (TArray<AActor*>{Caster, Target, Target}));
    Second->GetPlayParam().StateByte = 0x80; // stopped plays name none
    Global->CollectRunningUnits(Units);
    EXPECT_EQ(Units, (TArray<AActor*>{Caster, Target}));

    // The derived kind goes with its base class; only the caster's play loses it.
    Global->StopVorlTracksOfOwner(Caster, UVorlTestTrack::StaticClass());
    EXPECT_TRUE(First->GetInstances().empty());
    EXPECT_EQ(Second->GetInstances().size(), 2u);
    // Asking for the derived class removes just that track and leaves the base-class one, the
    // opposite of the call above, which took both.
    Global->StopVorlTracksOfOwner(Target, UVorlTestPastEndTrack::StaticClass());
    ASSERT_EQ(Second->GetInstances().size(), 1u);
    EXPECT_EQ(Second->GetInstances()[0]->Track->GetClass(), UVorlTestTrack::StaticClass());

    // A finished effect leaves the actor with the sweep; a running one stays.
    auto* Done = ConstructObject<UParticleSystemComponent>();
    auto* Running = ConstructObject<UParticleSystemComponent>();
    Global->AttachComponent(Done);
    Global->AttachComponent(Running);
    Done->bWasCompleted = true;
    // A time step of zero advances nothing but still runs the sweep over the attached components.
    Global->TickVorl(0.0f);
    const auto& Left = Global->GetComponents();
    EXPECT_EQ(std::count(Left.begin(), Left.end(), Done), 0);
    EXPECT_EQ(std::count(Left.begin(), Left.end(), Running), 1);

    // Detaches everything, plays and effects alike, whether or not they have finished.
    Global->DetachAllComponents();
    EXPECT_TRUE(Global->GetComponents().empty());
    EXPECT_FALSE(Running->IsAttached());
    EXPECT_FALSE(First->IsAttached());
}

TEST_F(VFXVorlManagerTest, SerialsWrapToOneAndNeverGoBelowIt)
{
    struct FCase
    {
        // Next is the serial expected after Counter. The maximum itself is still handed out, and
        // only the one after it wraps to 1. A counter below zero also gives 1, so 0 stays free to
        // mean that nothing was started.
        int32 Counter;
        int32 Max;
        int32 Next;
    } Cases[] = {
        {0, VORL_SerialMax, 1},
        {1, VORL_SerialMax, 2},
        {VORL_SerialMax - 1, VORL_SerialMax, VORL_SerialMax},
        {VORL_SerialMax, VORL_SerialMax, 1},
        {-7, VORL_SerialMax, 1},
        {VORL_SoundSerialMax - 1, VORL_SoundSerialMax, VORL_SoundSerialMax},
        {VORL_SoundSerialMax, VORL_SoundSerialMax, 1},
    };
    for (const FCase& C : Cases)
        EXPECT_EQ(NextVorlSerial(C.Counter, C.Max), C.Next) << C.Counter;

    Timeline("VT_Short", 0.25f);
    // Starts the real counter at its limit, so the first play must wrap to 1 and the second must
    // carry on from there with 2.
    Global->SerialCounter = VORL_SerialMax;
    EXPECT_EQ(Start("VT_Short"), 1);
    EXPECT_EQ(Start("VT_Short"), 2);
    // An unknown name, the text "-1" and an empty name all start nothing.
    for (const char* Name : {"VT_NoSuchTimeline", "-1", ""})
        EXPECT_EQ(Start(Name), 0) << Name;
    EXPECT_EQ(Global->SerialCounter, 2) << "nothing started takes no serial";
}

TEST_F(VFXVorlManagerTest, SheetPlaysTakeOrdersFrom16AndTheRowsHideRadius)
{
    Timeline("VT_Short", 0.25f);
    FVorlSheetSet Sheets;
    // Byte 5 of a row is the hide radius: 768 puts 3 there.
    Sheets.Sheet("define_effect_name", {"$name", "hide"});
    // 768 is 3 times 256, so with the low byte first its second byte is 3, and that is the byte
    // read as the radius.
    Sheets.Row("define_effect_name", {"VT_Short", "768"});

    std::vector<uint8> Orders;
    for (int32 I = 0; I < 2; ++I)
    {
        // A new request each round, because the call writes the radius and the play order back
        // into it.
        FVorlPlayParam Request;
        const int32 Serial = FVFXVorlManager::PlayVorlBySheetId(Request, 0);
        ASSERT_GT(Serial, 0);
        // The request shows the radius from the sheet, while the play itself ends up with 255, the
        // mark for nothing hidden.
        EXPECT_EQ(Request.HideRadius, 3);
        Orders.push_back(Request.PlayOrder);
        // Without a battle host nothing is hidden, so nothing is shown again.
        EXPECT_EQ(FVFXVorlManager::FindRunningVorl(Serial)->GetPlayParam().HideRadius, 255);
    }
    // 255 is the last order that fits in the byte. It is still given out, and the next play starts
    // again at 16 and not at 0.
    Manager->SetPlayOrder(255);
    for (int32 I = 0; I < 2; ++I)
    {
        FVorlPlayParam Request;
        FVFXVorlManager::PlayVorlBySheetId(Request, 0);
        Orders.push_back(Request.PlayOrder);
    }
    // The first two plays got 16 and 17; after the counter was set, the next two got 255 and then
    // 16.
    EXPECT_EQ(Orders, (std::vector<uint8>{16, 17, 255, 16}));

    FVorlPlayParam Request;
    // The sheet has a single row, number 0, so 1 and -1 lie just outside at either end. Both
    // return 0 and start nothing.
    EXPECT_EQ(FVFXVorlManager::PlayVorlBySheetId(Request, 1), 0) << "a row past the sheet";
    EXPECT_EQ(FVFXVorlManager::PlayVorlBySheetId(Request, -1), 0);
    EXPECT_TRUE(Host.Log.empty());
}

TEST_F(VFXVorlManagerTest, EndedSerialsAreNotFoundAndUnknownOnesChangeNothing)
{
    Timeline("VT_Long", 5.0f);
    const int32 First = Start("VT_Long");
    const int32 Second = Start("VT_Long");
    // The pointer is fetched before the play ends, since the serial no longer finds it afterwards.
    UVFXVorlComponent* FirstPlay = FVFXVorlManager::FindRunningVorl(First);
    ASSERT_NE(FirstPlay, nullptr);

    FVFXVorlManager::EndVorlBySerial(First);
    EXPECT_EQ(FVFXVorlManager::FindRunningVorl(First), nullptr);
    EXPECT_TRUE(FirstPlay->IsStopped());
    // No play has this serial. Both calls must return quietly and leave the second play running.
    FVFXVorlManager::EndVorlBySerial(12345);
    FVFXVorlManager::ReleaseLoopsBySerial(12345);
    ASSERT_NE(FVFXVorlManager::FindRunningVorl(Second), nullptr);
    EXPECT_FALSE(FVFXVorlManager::FindRunningVorl(Second)->IsStopped());

    // After a step the list holds the second play alone.
    Manager->GameStep(0.01f);
    EXPECT_EQ(FVFXVorlManager::GetRunningVorls(),
              (TArray<UVFXVorlComponent*>{FVFXVorlManager::FindRunningVorl(Second)}));
}

// A play registered for the post-physics pass leaves it with the global
// actor once it has finished; one still running stays.
TEST_F(VFXVorlManagerTest, FinishedPlaysLeaveThePostPhysicsList)
{
    Timeline("VT_Short", 0.1f);
    Timeline("VT_Long", 5.0f);
    AVFXGlobalActor* Global = FVFXVorlManager::GetVFXGlobalActor();
    UVFXVorlComponent* Short = FVFXVorlManager::FindRunningVorl(Start("VT_Short"));
    UVFXVorlComponent* Long = FVFXVorlManager::FindRunningVorl(Start("VT_Long"));
    ASSERT_TRUE(Short && Long);
    Global->AddPostPhysicsVorl(Short);
    Global->AddPostPhysicsVorl(Long);
    // Five frames of 0.05 make 0.25 seconds: past the end of the 0.1 second play and far from the
    // end of the 5 second one.
    for (int32 Frame = 0; Frame < 5; ++Frame)
        Global->TickVorl(0.05f);
    EXPECT_EQ(Global->PostPhysicsVorls, TArray<UVFXVorlComponent*>{Long});
}

TEST_F(VFXVorlManagerTest, ScalesOfZeroOrLessStopPlayback)
{
    // Pairs of the value set and the value read back: negative values become 0, and the others are
    // stored unchanged, above 1 included. Both scales follow the same rule.
    for (const auto& [Set, Stored] : {std::pair{-2.0f, 0.0f}, {0.0f, 0.0f}, {0.5f, 0.5f}, {3.0f, 3.0f}})
    {
        FVFXVorlManager::SetTimeScale(Set);
        FVFXVorlManager::SetExtraTimeScale(Set);
        EXPECT_EQ(FVFXVorlManager::GetTimeScale(), Stored) << Set;
        EXPECT_EQ(FVFXVorlManager::GetExtraTimeScale(), Stored) << Set;
    }
}

TEST_F(VFXVorlManagerTest, TheFinishPassAndViewStepRunAtTheRateSetDuringTheAdvance)
{
    Timeline("VT_HalfRate", 5.0f, "VorlHalfRateTestTrack");
    // The view step's delta shows in the delayed-switch timer of the camera.
    AVFXBattleActor* Battle = FVFXVorlManager::ResetBattleActor();
    ASSERT_NE(Battle, nullptr);
    // The flag on the battle state and the delayed-switch camera together make the camera's timer
    // run, which turns the view step's time into a number the test can read.
    Battle->BattleState.Flags |= VBATTLE_DelayCameraSwitch;
    AddCandidate(0, FVector(), VCAM_DelayedSwitch);

    struct FCase
    {
        float ScaleBefore;
        bool bHalfRatePlay;
        // The frame's 0.05 times the scale published in the frame, divided by the scale set before
        // it. With 1.0 before and the half-rate play, 0.05 * 0.5 / 1.0 = 0.025; with 2.0 before
        // and no such play, 0.05 * 1.0 / 2.0 = 0.025. A scale of 0 before gives 0.
        float ViewDelta;
    } Cases[] = {
        {1.0f, false, 0.05f}, // no play changes the scale: the frame at its rate
        {1.0f, true, 0.025f}, // set to 0.5 during the advance
        {2.0f, false, 0.025f},
        {0.0f, true, 0.0f}, // no division by a zero scale
    };
    for (const FCase& C : Cases)
    {
        const int32 Serial = C.bHalfRatePlay ? Start("VT_HalfRate") : 0;
        // Set again for each row, because every tick publishes a scale of its own.
        FVFXVorlManager::SetTimeScale(C.ScaleBefore);
        // The timer adds up, so it starts from zero to hold this tick's share alone.
        Camera->SwitchDelay = 0.0f;
        Global->TickVorl(0.05f);
        EXPECT_NEAR(Camera->SwitchDelay, C.ViewDelta, 1e-6f) << C.ScaleBefore << " " << C.bHalfRatePlay;
        // Each tick publishes 1.0 unless a play changes the scale during it, so a value set from
        // outside does not outlast the frame.
        EXPECT_EQ(FVFXVorlManager::GetTimeScale(), C.bHalfRatePlay ? 0.5f : 1.0f) << "published";
        FVFXVorlManager::EndVorlBySerial(Serial);
        // A tick without time clears the ended play away before the next row. In rows without a
        // play the serial is 0, which matches nothing.
        Global->TickVorl(0.0f);
    }
}

TEST_F(VFXVorlManagerTest, PlayTimeIsAddedInWholeMinutesOutsideTheBenchmark)
{
    std::vector<int32> Added;
    FVFXVorlManager::Links().AddPlayTime = [&](int32 Seconds) { Added.push_back(Seconds); };
    struct FCase
    {
        float Before;
        float Delta;
        bool bBenchmark;
        // With 59.9 before and a step of 0.2 the time reaches 60.1, so 60 seconds are handed over
        // and 0.1 stays. On the benchmark map the same 60 are taken off but not reported. 10.2 is
        // short of a minute and stays whole.
        std::vector<int32> Added;
        float After;
    } Cases[] = {
        {59.9f, 0.2f, false, {60}, 0.1f},
        {59.9f, 0.2f, true, {}, 0.1f},
        {10.0f, 0.2f, false, {}, 10.2f},
    };
    for (const FCase& C : Cases)
    {
        Added.clear();
        // Refers to the row of this pass, so it is replaced on every pass and the fixture puts the
        // original back at the end.
        GetFieldLinks().IsBenchmarkMap = [&] { return C.bBenchmark; };
        Global->PlayTime = C.Before;
        Global->TickVorl(C.Delta);
        EXPECT_EQ(Added, C.Added) << C.Before << " " << C.bBenchmark;
        // A small tolerance, since 60.1 minus 60 is not exactly 0.1 in floating point.
        EXPECT_NEAR(Global->PlayTime, C.After, 1e-4f);
    }
}

TEST_F(VFXVorlManagerTest, APlayEndingInItsStartFrameIsEndedInThatFrame)
{
    // Half as long as the step below, so the play is updated for the first time and passes its end
    // in the same frame.
    Timeline("VT_Blink", 0.05f);
    const int32 Serial = Start("VT_Blink");
    // Kept as a pointer because the serial finds nothing after the step, while the stopped state
    // still has to be read.
    UVFXVorlComponent* Play = FVFXVorlManager::FindRunningVorl(Serial);
    ASSERT_NE(Play, nullptr);
    Manager->GameStep(0.1f);
    EXPECT_TRUE(FVFXVorlManager::GetRunningVorls().empty());
    EXPECT_TRUE(Play->IsStopped());
    EXPECT_TRUE(Global->GetComponents().empty()) << "swept off the actor";
}

TEST_F(VFXVorlManagerTest, HiddenUnitsAreShownOnceWhenTheirPlayEnds)
{
    Timeline("VT_Short", 0.25f);
    // Hiding needs the battle host to be there; without it the radius is dropped and nothing is
    // logged.
    ASSERT_NE(FVFXVorlManager::SpawnQuorBattle(), nullptr);
    AActor* Caster = Keep(ConstructObject<AActor>());
    AActor* Target = Keep(ConstructObject<AActor>());
    struct FCase
    {
        uint8 Radius;
        bool bCaster;
        uint32 Flags;
        // The radius the play keeps. A play with no caster has no centre to hide around and keeps
        // 255, which also means nothing has to be shown at its end.
        uint8 Kept;
        std::vector<std::string> Log;
    } Cases[] = {
        {0, true, 0, 0, {}},
        {3, false, 0, 255, {}}, // no unit to hide around
        {3, true, 0, 3, {"hide 20 300 centre kept target kept", "show 20 30"}},
        {2, true, VORLPLAY_MainSequence, 2, {"hide 20 200 centre kept target kept", "show 20 30"}},
    };
    for (const FCase& C : Cases)
    {
        Host.Log.clear();
        Manager->SetPlayOrder(20);
        FVorlPlayParam Request;
        Request.HideRadius = C.Radius;
        // The play order serves as the group number, so the 20 comes back in both the "hide" and
        // the "show" lines. The radius reaches the host times 100: 3 becomes 300.
        Request.PlayOrder = 20;
        Request.PlayFlags = C.Flags;
        Request.Caster = C.bCaster ? Caster : nullptr;
        Request.Target = Target;
        UVFXVorlComponent* Play =
            FVFXVorlManager::FindRunningVorl(FVFXVorlManager::StartVorl(Request, TEXT("VT_Short")));
        ASSERT_NE(Play, nullptr);
        EXPECT_EQ(Play->GetPlayParam().HideRadius, C.Kept) << int32(C.Radius);
        // Four steps of 0.1 go past the 0.25 second length, so the play ends inside the loop and
        // the last step runs without it. A second "show" would therefore turn up in the log.
        for (int32 I = 0; I < 4; ++I)
            Manager->GameStep(0.1f);
        EXPECT_TRUE(FVFXVorlManager::GetRunningVorls().empty());
        // Each GameStep also steps the battle, so those entries are left out to compare just the
        // hiding and showing.
        std::vector<std::string> Ops;
        for (const std::string& Line : Host.Log)
            if (Line != "step")
                Ops.push_back(Line);
        EXPECT_EQ(Ops, C.Log) << int32(C.Radius) << " " << C.Flags;
    }
}

TEST_F(VFXVorlManagerTest, EndingAMainSequencePlayShowsItsGroup)
{
    Timeline("VT_Long", 5.0f);
    ASSERT_NE(FVFXVorlManager::SpawnQuorBattle(), nullptr);
    FVorlPlayParam Request;
    Request.Caster = Keep(ConstructObject<AActor>());
    Request.HideRadius = 4;
    Request.PlayOrder = 33;
    Request.PlayFlags = VORLPLAY_MainSequence;
    UVFXVorlComponent* Play =
        FVFXVorlManager::FindRunningVorl(FVFXVorlManager::StartVorl(Request, TEXT("VT_Long")));
    ASSERT_NE(Play, nullptr);
    // Removes the "hide" entry made by the start, so what remains comes from ending the play.
    Host.Log.clear();
    EXPECT_EQ(FVFXVorlManager::EndVorl(Play), 0);
    // No game step takes place in between, so the group is shown by EndVorl itself and not by a
    // later frame.
    EXPECT_EQ(Host.Log, (std::vector<std::string>{"show 33 30"}));
    EXPECT_TRUE(FVFXVorlManager::GetRunningVorls().empty());
    EXPECT_TRUE(Play->IsStopped());
}

TEST_F(VFXVorlManagerTest, EndBattleWithoutActorsStillEmptiesTheGlobalActor)
{
    Timeline("VT_Long", 5.0f);
    const int32 First = Start("VT_Long");
    Start("VT_Long");
    // A copy of the list, because EndBattle empties the original and the plays still have to be
    // checked afterwards.
    TArray<UVFXVorlComponent*> Plays = FVFXVorlManager::GetRunningVorls();
    // Given a real serial so that the reset to -1 can be seen.
    Global->CurrentSerial = First;
    Global->QueueSound(FName(TEXT("SE_NONE.SE_NONE")), nullptr, 7);
    // The point of the test is an end with neither battle actor nor battle host, so both
    // conditions are made certain first.
    ASSERT_EQ(FVFXVorlManager::GetBattleActor(), nullptr);
    ASSERT_EQ(FVFXVorlManager::GetQuorBattle(), nullptr);

    Manager->EndBattle();
    EXPECT_TRUE(FVFXVorlManager::GetRunningVorls().empty());
    EXPECT_TRUE(Global->QueuedSounds.empty());
    EXPECT_EQ(Global->CurrentSerial, -1);
    EXPECT_TRUE(World->IsGarbageCollectionRequested());
    for (UVFXVorlComponent* Play : Plays)
        EXPECT_TRUE(Play->IsStopped());
    // No battle was running, so the host must not be told of an end.
    EXPECT_TRUE(Host.Log.empty());
}

TEST_F(VFXVorlManagerTest, AQueuedSoundWaitsForItsRequestAndGoesWithoutACue)
{
    FResidentRequest Pending;
    Pending.Serial = 5;
    // The sound queued below names this serial, so it has to wait for as long as the request is in
    // the list.
    GetVFXResidentState().Requests.push_back(Pending);
    EXPECT_EQ(Global->QueueSound(FName(TEXT("SE_NONE.SE_NONE")), nullptr, 5), 1);

    Global->TickVorl(0.1f);
    ASSERT_EQ(Global->QueuedSounds.size(), 1u);
    EXPECT_EQ(Global->QueuedSounds[0].State, EVorlSoundState::Waiting);
    EXPECT_EQ(Global->QueuedSounds[0].RequestSerial, 5);

    // Removing the request is what frees the sound. The next tick moves it on and resets its
    // request serial to -1.
    GetVFXResidentState().Requests.clear();
    Global->TickVorl(0.1f);
    ASSERT_EQ(Global->QueuedSounds.size(), 1u);
    EXPECT_EQ(Global->QueuedSounds[0].State, EVorlSoundState::Playing)
        << "leaves waiting though no cue loads";
    EXPECT_EQ(Global->QueuedSounds[0].RequestSerial, -1);
    EXPECT_EQ(Global->QueuedSounds[0].Audio, nullptr);
    // With no audio to wait for, the entry is dropped one tick after it left the waiting state, so
    // a missing cue cannot block the queue.
    Global->TickVorl(0.1f);
    EXPECT_TRUE(Global->QueuedSounds.empty());
}

TEST_F(VFXVorlManagerTest, BattlesRunFramesAndEndOnAFinishRequestTwiceInARow)
{
    Timeline("VT_Short", 0.25f);
    std::vector<std::string> Hooks;
    FVFXVorlManager::Links().OnBattleStart = [&] { Hooks.push_back("start"); };
    FVFXVorlManager::Links().OnBattleEnd = [&] { Hooks.push_back("end"); };

    std::vector<FVector> FirstViews;
    // Two battles with different camera places: a view left over from the first battle would show
    // up in the second.
    for (const FVector& At : {FVector(100.0f, 0.0f, 0.0f), FVector(0.0f, 0.0f, 50.0f)})
    {
        Host.Log.clear();
        Manager->StartBattle();
        ASSERT_NE(FVFXVorlManager::GetQuorBattle(), nullptr);
        EXPECT_TRUE(QuorBattle_IsRunning());
        ASSERT_NE(FVFXVorlManager::PrepareBattleActor(), nullptr);
        // The battle's first camera, then a play that ends after 0.25 s.
        AVFXVorlCameraActor* First = AddCandidate(5, At, 0, 0.5f);
        const int32 Serial = Start("VT_Short");
        ASSERT_GT(Serial, 0);
        Manager->GameStep(0.1f);
        // Read after the first step, while this camera is new to the view.
        FirstViews.push_back(Camera->State.Output.Location);
        EXPECT_NE(FVFXVorlManager::FindRunningVorl(Serial), nullptr);
        Manager->GameStep(0.1f);
        // The third step brings the play to 0.3 seconds, past its 0.25, and the battle goes on
        // without it.
        Manager->GameStep(0.1f);
        EXPECT_EQ(FVFXVorlManager::FindRunningVorl(Serial), nullptr);
        EXPECT_FALSE(Manager->IsBattleOver());

        // This only records the request. The battle ends within the next GameStep, which still
        // steps the host once, hence four "step" entries before "end".
        Manager->SetFinishBattle(1, 0);
        Manager->GameStep(0.1f);
        EXPECT_TRUE(Manager->IsBattleOver());
        EXPECT_EQ(Manager->GetBattleResult(), 0) << "a finish to the field is no defeat";
        // The request is used up by the end, so it cannot finish the second battle as soon as that
        // one starts.
        EXPECT_EQ(Manager->IsFinishBattleRequested(), 0);
        EXPECT_FALSE(Manager->IsBattleRunning());
        EXPECT_EQ(FVFXVorlManager::GetQuorBattle(), nullptr);
        EXPECT_EQ(FVFXVorlManager::GetBattleActor(), nullptr);
        EXPECT_EQ(Host.Log, (std::vector<std::string>{"init", "step", "step", "step", "step", "end"}));
        // Taken out so that it does not compete with the next battle's first camera.
        Camera->UnregisterCamera(First);
    }
    // Each battle's first camera takes the view with its own pose, unblended.
    EXPECT_EQ(FirstViews, (std::vector<FVector>{FVector(100.0f, 0.0f, 0.0f), FVector(0.0f, 0.0f, 50.0f)}));
    EXPECT_EQ(Hooks, (std::vector<std::string>{"start", "end", "start", "end"}));
}

TEST_F(VFXVorlManagerTest, OtherPlaysHoldAPawnOrAMeshWhileTheyRun)
{
    // The second group is the director track; the pawn check asks on behalf of a director
    // instance, so each play needs one.
    MakeVorl(VorlText("VT_Directed", 5.0f, {{"VorlTestTrack", "A", VORLTRACK_Enabled, 0.0f, 5.0f}},
                      {"VorlTestDirectorTrack", "Dir", VORLTRACK_Enabled, 0.0f, 5.0f}));
    auto* Pawn = Keep(ConstructObject<APawn>());
    Pawn->Mesh = ConstructObject<USkeletalMeshComponent>(Pawn);
    auto* Other = Keep(ConstructObject<APawn>());
    auto* Set = Keep(ConstructObject<UAnimSet>());
    auto Start = [](AActor* Caster, AActor* Target)
    {
        FVorlPlayParam Request;
        Request.Caster = Caster;
        Request.Target = Target;
        UVFXVorlComponent* P =
            FVFXVorlManager::FindRunningVorl(FVFXVorlManager::StartVorl(Request, TEXT("VT_Directed")));
        EXPECT_NE(P->GetDirectorInstance(), nullptr);
        return P;
    };
    // The play that asks the questions. Its caster is also the target of the play below, so a
    // positive answer about that pawn has to come from the other play.
    UVFXVorlComponent* Own = Start(Other, nullptr);
    UVFXVorlComponent* Holder = Start(Pawn, Other);
    // The mesh check looks for a pair, a mesh and an animation set, so the holding play gets the
    // set and has the pawn with that mesh as its caster.
    Holder->AnimSets.push_back(Set);
    UVFXTrackInstanceDirector* OwnDirector = Own->GetDirectorInstance();

    struct FCase
    {
        const char* What;
        // The changes add up: in the last row the director is still marked finished as well as the
        // play being stopped.
        std::function<void()> Change;
        // Expected answers in order: the pawn, the pawn when finished directors count too, the
        // holder's target, and the mesh with its set. A finished director frees the pawns unless
        // the caller asks to include it, but not the mesh; a stopped play frees them all.
        bool bPawn, bPawnWithFinished, bTarget, bMesh;
    } Cases[] = {
        {"held as caster", [] {}, true, true, true, true},
        {"its director finished", [&] { Holder->GetDirectorInstance()->DirectorFlags |= VORLDIR_Finished; },
         false, true, false, true},
        {"stopped", [&] { Holder->GetPlayParam().StateByte = 0x80; }, false, false, false, false},
    };
    for (const FCase& C : Cases)
    {
        C.Change();
        EXPECT_EQ(Global->IsPawnInOtherVorl(OwnDirector, Pawn, false), C.bPawn) << C.What;
        EXPECT_EQ(Global->IsPawnInOtherVorl(OwnDirector, Pawn, true), C.bPawnWithFinished) << C.What;
        EXPECT_EQ(Global->IsPawnInOtherVorl(OwnDirector, Other, false), C.bTarget) << C.What << ": unit B";
        EXPECT_EQ(Global->IsMeshInOtherVorl(Own, Pawn->Mesh, Set), C.bMesh) << C.What;
        // A play never counts itself; another mesh or set is not held.
        EXPECT_FALSE(Global->IsPawnInOtherVorl(Holder->GetDirectorInstance(), Pawn, true)) << C.What;
        EXPECT_FALSE(Global->IsMeshInOtherVorl(Holder, Pawn->Mesh, Set)) << C.What;
        EXPECT_FALSE(Global->IsMeshInOtherVorl(Own, Pawn->Mesh, Pawn)) << C.What;
        EXPECT_FALSE(Global->IsMeshInOtherVorl(Own, nullptr, Set)) << C.What;
    }
}

TEST_F(VFXVorlManagerTest, CameraInstancesStopInHandoverPlaysAndTheirNestedOnes)
{
    const char* Text = "VT_Cams";
    MakeVorl(VorlText(Text, 5.0f,
                      {{"VorlTestCameraTrack", "Cam", VORLTRACK_Enabled, 0.0f, 5.0f},
                       {"VorlTestTrack", "Keep", VORLTRACK_Enabled, 0.0f, 5.0f}}));
    // Spawns the component directly so that a parent can be given; the start by name has no
    // argument for one.
    auto MakePlay = [&](uint32 Flags, UVFXVorlComponent* Parent)
    {
        FVorlPlayParam Request;
        Request.PlayFlags = Flags;
        UVFXVorl* Asset = LoadVorlChecked(FString::FromUtf8(Text), false);
        return FVFXVorlManager::SpawnVorlComponent(Asset, Request, Parent);
    };
    // Four plays cover the combinations: a top play with the handover flag, one nested in it with
    // the flag, one nested in it without, and a separate play without.
    UVFXVorlComponent* Top = MakePlay(VORLPLAY_CameraHandover, nullptr);
    UVFXVorlComponent* Nested = MakePlay(VORLPLAY_CameraHandover, Top);
    UVFXVorlComponent* NestedPlain = MakePlay(0, Top);
    UVFXVorlComponent* Plain = MakePlay(0, nullptr);
    auto Names = [](UVFXVorlComponent* P)
    {
        std::vector<std::string> Out;
        for (UVFXTrackInstance* Instance : P->GetInstances())
            Out.push_back(Instance->Track->m_strName.ToString().ToUtf8());
        return Out;
    };
    // Both values are set away from what the stop should leave behind, so that the reset can be
    // seen.
    Camera->State.TransitionWords[1] = 9;
    Camera->State.bForceSnap = false;
    // Ends only the camera tracks of plays that carry the handover flag; the other tracks, such as
    // "Keep", stay. A nested play needs the flag itself: being inside a flagged parent is not
    // enough.
    Global->StopAllVorl();
    EXPECT_EQ(Names(Top), std::vector<std::string>{"Keep"});
    EXPECT_EQ(Names(Nested), std::vector<std::string>{"Keep"});
    EXPECT_EQ(Names(NestedPlain), (std::vector<std::string>{"Cam", "Keep"}));
    EXPECT_EQ(Names(Plain), (std::vector<std::string>{"Cam", "Keep"}));
    EXPECT_EQ(Camera->State.TransitionWords[1], 0);
    EXPECT_TRUE(Camera->State.bForceSnap);
    // A null play has to be accepted without effect.
    AVFXGlobalActor::StopVorlCameraInstances(nullptr);
}

TEST_F(VFXVorlManagerTest, TheDebugQueueIsDrawnOnceAndEmptied)
{
    struct FTarget : FRenderTarget
    {
        uint32 GetRenderTargetSizeX() const override { return 640; }
        uint32 GetRenderTargetSizeY() const override { return 360; }
    } Target;
    FCanvas Canvas{&Target};
    Global->DebugTiles.push_back({10, 20, 30, 40, FLinearColor(1, 0, 0, 1)});
    // The half-transparent colour makes this tile use another blend mode than the first, so the
    // two cannot share a batch and two batches are expected.
    Global->DebugTiles.push_back({0, 0, 5, 5, FLinearColor(0, 1, 0, 0.5f)});
    Global->DebugTexts.push_back({4, 8, FString(TEXT("no font: not drawn"))});
    // No font is passed, so the queued text adds no batch, but it is still removed from the queue.
    DrawVFXOverlayQueue(nullptr, nullptr, &Canvas);
    const auto& Batches = Canvas.GetPendingBatches();
    ASSERT_EQ(Batches.size(), 2u);
    EXPECT_EQ(Batches[0].BlendMode, SE_BLEND_Opaque);
    EXPECT_EQ(Batches[0].Vertices[0].Color, FLinearColor(1, 0, 0, 1));
    EXPECT_EQ(Batches[1].BlendMode, SE_BLEND_Translucent) << "alpha below 1 blends";
    EXPECT_TRUE(Global->DebugTiles.empty());
    EXPECT_TRUE(Global->DebugTexts.empty());
    // Takes the pending batches out of the canvas, so that any found after the second call could
    // only have come from that call.
    Canvas.TakeDrawCommand();
    DrawVFXOverlayQueue(nullptr, nullptr, &Canvas);
    EXPECT_TRUE(Canvas.GetPendingBatches().empty()) << "drawn once";
}

TEST_F(VFXVorlManagerTest, TheFirstGlobalActorAddsTheDrawHookAndTheEndClosesTheSystemMessage)
{
    std::vector<std::function<void(float)>> Ticks;
    // Keeps the function it is given, so the test can call it as the engine's draw step would, and
    // returns true to report that the hook was taken.
    FVFXVorlManager::Links().AddDrawHook = [&](std::function<void(float)> Tick)
    {
        Ticks.push_back(std::move(Tick));
        return true;
    };
    // The fixture already made a global actor before this link was set, so that one is destroyed
    // and a new one made with the link in place.
    FVFXVorlManager::DestroyWorldActors();
    AVFXGlobalActor* Made = FVFXVorlManager::GetVFXGlobalActor();
    ASSERT_NE(Made, nullptr);
    // A second new actor must not add another hook, or the tick would run twice per frame.
    FVFXVorlManager::DestroyWorldActors();
    FVFXVorlManager::GetVFXGlobalActor();
    ASSERT_EQ(Ticks.size(), 1u) << "one hook per process";
    Ticks[0](0.1f); // the current actor's post-physics tick; none without a world
    GWorld = nullptr;
    // The hook looks up the actor on each call instead of keeping a pointer, so it must cope with
    // there being no world.
    Ticks[0](0.1f);
    GWorld = World;

    int32 Closed = 0;
    FVFXVorlManager::Links().CloseBattleSystemMessage = [&] { ++Closed; };
    // No battle was started here, yet the message is still closed, exactly once, and a garbage
    // collection is requested.
    Manager->EndBattle();
    EXPECT_EQ(Closed, 1);
    EXPECT_TRUE(World->IsGarbageCollectionRequested());
}

TEST_F(VFXVorlManagerTest, TheEncounterStartKeepsTheBattleLogicsSerial)
{
    Timeline("VT_Long", 5.0f);
    const int32 Serial = Start("VT_Long");
    // Static because the service lambda below has no capture list and could not use an ordinary
    // local.
    static int32 Given = 0;
    // Assigned separately, since a static's initializer runs only once per process.
    Given = Serial;
    // The services are shared by the whole process and are not reset by the fixture, so this copy
    // is installed again in the last line.
    const FVorlBattleServices Saved = VorlBattle_GetServices();
    FVorlBattleServices Services = Saved;
    // Returns the running play's serial only for a negative battle number with the flag set, and
    // -1 otherwise, so the result also proves which arguments were passed on.
    Services.PlayEncountVorl = [](int32 SpecialBattle, int32 bFlag)
    { return SpecialBattle < 0 && bFlag ? Given : -1; };
    VFXVorl_InstallBattleServices(Services);
    ASSERT_TRUE(Manager->IsSoftResetEnabled());
    // Starting the encounter also turns the soft reset off, which is why it is checked as enabled
    // just before.
    Manager->PlayEncounterVorl(-1, 1);
    EXPECT_FALSE(Manager->IsSoftResetEnabled());
    EXPECT_FALSE(Manager->IsEncounterVorlLooping()) << "its play runs, not yet in a loop";
    // Once the play has ended its serial finds nothing, and that counts as looping, so code
    // waiting for the loop is not held up by a play that is gone.
    FVFXVorlManager::EndVorlBySerial(Serial);
    EXPECT_TRUE(Manager->IsEncounterVorlLooping()) << "no longer runs";
    // Battle number 0 makes the service return -1, so there is no play to find and the answer
    // stays true.
    Manager->PlayEncounterVorl(0, 1); // a special battle: none
    EXPECT_TRUE(Manager->IsEncounterVorlLooping());
    VFXVorl_InstallBattleServices(Saved);
}
} // namespace
