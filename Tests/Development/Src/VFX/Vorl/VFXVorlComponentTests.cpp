#include "Development/Src/QuorGame/Field/QuorPawnBase.h"
#include "Platform/Engine/PrimitiveComponent.h"
#include "VorlTestKit.h"

namespace
{
class VFXVorlComponentTest : public FVorlTest
{
protected:
    // A component playing Asset as a nested play of Parent.
    UVFXVorlComponent* PlayNested(UVFXVorlComponent* Parent, UVFXVorl* Asset, bool bBlocking)
    {
        auto* Child = Keep(ConstructObject<UVFXVorlComponent>());
        Child->Attach(nullptr, nullptr, FMatrix());
        Child->SetVorl(Asset, FVorlPlayParam());
        Parent->AddChild(Child, bBlocking);
        return Child;
    }
    static int32 Updates(UVFXVorl* Asset, size_t Track) { return TestTrack(Asset, Track)->Counts.Updates; }
};

constexpr uint32 On = VORLTRACK_Enabled;
constexpr uint32 Blocking = VORLTRACK_Enabled | VORLTRACK_Blocking;
constexpr uint32 Remove = VORLTRACK_RemoveWhenFinished;
} // namespace

TEST_F(VFXVorlComponentTest, PlayMakesDirectorAndNonWaitingInstancesInTrackOrder)
{
    UVFXVorl* Asset = MakeVorl(
        VorlText("VT_Play", 5.0f,
                 {{"VorlTestTrack", "A"},
                  {"VorlTestTrack", "Waits", On, 0.0f, 1.0f, "bWaitsForEvent=True\n"},
                  {"VorlTestTrack", "Stops", On, 0.0f, 1.0f, "bWaitsForEvent=True\nbEventStops=True\n"},
                  {"VorlTestTrack", "Off", 0}},
                 {"VorlTestDirectorTrack", "Dir"}));
    ASSERT_NE(Asset, nullptr);
    UVFXVorlComponent* Component = PlayVorl(Asset);
    ASSERT_NE(Component->GetDirectorInstance(), nullptr);
    ASSERT_EQ(Component->GetInstances().size(), 2u);
    EXPECT_EQ(Component->GetInstances()[0]->Track, Asset->Tracks[0]);
    EXPECT_EQ(Component->GetInstances()[1]->Track, Asset->Tracks[2]);
    // The disabled track was tried; the waiting one was not.
    EXPECT_EQ(Component->TrackCreated, (TArray<int32>{1, 0, 1, 1}));
    EXPECT_EQ(TestTrack(Asset, 0)->Counts.Resets, 1);
    EXPECT_EQ(TestTrack(Asset, 0)->TypeId, 60399);
    EXPECT_FALSE(Component->IsStopped());
}

TEST_F(VFXVorlComponentTest, ADirectorThatCannotBeMadePlaysNothingAndEndsOnTheFirstFrame)
{
    const FVorlTrackDesc Directors[] = {
        {"VorlTestDirectorTrack", "Disabled", 0},
        {"VorlTestDirectorTrack", "TooHigh", On, 0.0f, 1.0f, "HitLevel=100\n"},
        {"VorlTestFalseDirectorTrack", "NotADirector"},
    };
    for (const FVorlTrackDesc& Director : Directors)
    {
        SCOPED_TRACE(Director.Name);
        UVFXVorl* Asset = MakeVorl(VorlText("VT_NoDirector", 5.0f, {{"VorlTestTrack", "A"}}, Director));
        ASSERT_NE(Asset, nullptr);
        UVFXVorlComponent* Component = PlayVorl(Asset);
        EXPECT_EQ(Component->GetDirectorInstance(), nullptr);
        EXPECT_TRUE(Component->GetInstances().empty());
        Frame(Component, 0.1f);
        EXPECT_EQ(Component->GetAsset(), nullptr);
        EXPECT_FALSE(IsRunning(Component));
        EXPECT_EQ(TestTrack(Asset, 0)->Counts.Updates, 0);
    }
}

TEST_F(VFXVorlComponentTest, ABlockingTrackHoldsLaterTracksUntilItIsRemoved)
{
    UVFXVorl* Asset = MakeVorl(VorlText("VT_Block", 5.0f,
                                        {{"VorlTestTrack", "Before"},
                                         {"VorlTestTrack", "Gate", Blocking | Remove, 0.0f, 0.25f},
                                         {"VorlTestTrack", "After"}}));
    ASSERT_NE(Asset, nullptr);
    UVFXVorlComponent* Component = PlayVorl(Asset);
    for (int32 I = 0; I < 3; ++I)
        Frame(Component, 0.1f); // Gate finishes at 0.3 and leaves in that frame's finish pass
    EXPECT_EQ(Updates(Asset, 0), 3);
    EXPECT_EQ(Updates(Asset, 1), 2);
    EXPECT_EQ(Updates(Asset, 2), 0);
    EXPECT_EQ(InstanceOf(Component, "Gate"), nullptr);
    EXPECT_EQ(TestTrack(Asset, 1)->Counts.Stops, 1);
    EXPECT_FLOAT_EQ(InstanceOf(Component, "After")->LocalTime, 0.0f);
    Frame(Component, 0.1f);
    EXPECT_EQ(Updates(Asset, 2), 1);
    EXPECT_FLOAT_EQ(InstanceOf(Component, "After")->LocalTime, 0.1f);
}

TEST_F(VFXVorlComponentTest, AnUnfinishedBlockingTrackStopsTheFinishPass)
{
    // Without RemoveWhenFinished the gate stays, and the later track's
    // removal waits behind it while it runs.
    UVFXVorl* Asset = MakeVorl(VorlText("VT_BlockFinish", 5.0f,
                                        {{"VorlTestTrack", "Gate", Blocking, 0.0f, 0.25f},
                                         {"VorlTestTrack", "Short", On | Remove, 0.0f, 0.0f}}));
    ASSERT_NE(Asset, nullptr);
    UVFXVorlComponent* Component = PlayVorl(Asset);
    Frame(Component, 0.1f);
    EXPECT_NE(InstanceOf(Component, "Short"), nullptr);
    EXPECT_EQ(Updates(Asset, 1), 0);
    for (int32 I = 0; I < 2; ++I)
        Frame(Component, 0.1f);
    // Gate has finished but stays in the list, blocking every advance after it.
    EXPECT_NE(InstanceOf(Component, "Short"), nullptr);
    EXPECT_EQ(Updates(Asset, 1), 0);
    EXPECT_TRUE(IsRunning(Component));
}

TEST_F(VFXVorlComponentTest, ANestedBlockingChildFreezesOnlyItsParentsTracks)
{
    UVFXVorl* ParentAsset =
        MakeVorl(VorlText("VT_Parent", 5.0f, {{"VorlTestTrack", "Own"}}, {"VorlTestDirectorTrack", "Dir"}));
    UVFXVorl* ChildAsset = MakeVorl(VorlText("VT_Held", 5.0f, {{"VorlTestTrack", "Hold", On, 0.0f, 0.25f}}));
    UVFXVorl* SideAsset = MakeVorl(VorlText("VT_Side", 5.0f, {{"VorlTestTrack", "Side"}}));
    ASSERT_TRUE(ParentAsset && ChildAsset && SideAsset);
    UVFXVorlComponent* Parent = PlayVorl(ParentAsset);
    UVFXVorlComponent* Side = PlayNested(Parent, SideAsset, false);
    UVFXVorlComponent* Held = PlayNested(Parent, ChildAsset, true);
    for (int32 I = 0; I < 2; ++I)
        Frame(Parent, 0.1f);
    EXPECT_EQ(Updates(ParentAsset, 0), 0);
    EXPECT_FLOAT_EQ(InstanceOf(Parent, "Own")->LocalTime, 0.0f);
    EXPECT_FLOAT_EQ(Parent->Time, 0.2f);
    EXPECT_FLOAT_EQ(Parent->Elapsed, 0.0f); // the finish pass waits too
    EXPECT_EQ(CastChecked<UVorlTestDirectorTrack>(ParentAsset->DirectorTrack)->Counts.Updates, 2);
    EXPECT_EQ(Updates(SideAsset, 0), 2);
    EXPECT_EQ(Updates(ChildAsset, 0), 2);
    // The child finishes at 0.3: it leaves, and the parent's track moves in the same frame.
    Frame(Parent, 0.1f);
    EXPECT_TRUE(Parent->BlockingChildren.empty());
    EXPECT_EQ(Held->GetAsset(), ChildAsset);
    EXPECT_EQ(Updates(ParentAsset, 0), 1);
    EXPECT_EQ(Parent->Children, (TArray<UVFXVorlComponent*>{Side}));
}

TEST_F(VFXVorlComponentTest, EventsCreateTracksOnlyForAnExactMatchAndOnlyOnce)
{
    struct FCase
    {
        const char* Name;
        float Value;
        int32 Code;
        bool bCreates;
    } Cases[] = {
        {"Go", 1.5f, 7, true},     {"go", 1.5f, 7, true},    {"Go", 1.5f, 8, false},
        {"Go", 1.5001f, 7, false}, {"Gone", 1.5f, 7, false}, {"Go", 0.0f, 0, false},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(testing::Message() << C.Name << " " << C.Value << " " << C.Code);
        UVFXVorl* Asset = MakeVorl(
            VorlText("VT_Event", 5.0f,
                     {{"VorlTestTrack", "Idle"},
                      {"VorlTestTrack", "Waiter", On, 0.0f, 1.0f,
                       "bWaitsForEvent=True\nTriggerEventName=\"Go\"\nTriggerValue=1.5\nTriggerCode=7\n"}}));
        ASSERT_NE(Asset, nullptr);
        UVFXVorlComponent* Component = PlayVorl(Asset);
        const FName Event(*FString::FromUtf8(C.Name));
        Component->DispatchEvent(nullptr, Event, C.Value, C.Code);
        Component->DispatchEvent(nullptr, Event, C.Value, C.Code);
        EXPECT_EQ(Component->GetInstances().size(), C.bCreates ? 2u : 1u);
        EXPECT_EQ(TestTrack(Asset, 1)->Counts.Resets, C.bCreates ? 1 : 0);
        // Every live instance hears every event.
        EXPECT_EQ(TestTrack(Asset, 0)->Counts.Events, 2);
    }
}

TEST_F(VFXVorlComponentTest, AnEventStopsTheLoopOfAnEventStopsTrack)
{
    UVFXVorl* Asset = MakeVorl(
        VorlText("VT_EventStops", 5.0f,
                 {{"VorlTestTrack", "Looper", On | VORLTRACK_Loop, 0.0f, 0.3f,
                   "LoopEnd=0.25\nbWaitsForEvent=True\nbEventStops=True\nTriggerEventName=\"Stop\"\n"}}));
    ASSERT_NE(Asset, nullptr);
    UVFXVorlComponent* Component = PlayVorl(Asset);
    UVFXTrackInstance* Looper = InstanceOf(Component, "Looper");
    ASSERT_NE(Looper, nullptr);
    for (int32 I = 0; I < 10; ++I)
        Frame(Component, 0.1f);
    EXPECT_TRUE(Looper->IsLooping());
    Component->DispatchEvent(nullptr, FName(TEXT("Stop")), 0.0f, 0);
    EXPECT_FALSE(Looper->IsLooping());
    EXPECT_EQ(Component->GetInstances().size(), 1u); // no second instance
    for (int32 I = 0; I < 4 && IsRunning(Component); ++I)
        Frame(Component, 0.1f);
    EXPECT_FALSE(IsRunning(Component));
}

TEST_F(VFXVorlComponentTest, AFinishedTrackFiresItsEventWhenRemovedAndStartsTheWaitingTrack)
{
    UVFXVorl* Asset =
        MakeVorl(VorlText("VT_Chain", 5.0f,
                          {{"VorlTestTrack", "First", On | Remove | VORLTRACK_FireEventOnFinish, 0.0f, 0.15f,
                            "TriggerCode=5\n"},
                           {"VorlTestTrack", "Then", On, 0.0f, 0.15f,
                            "bWaitsForEvent=True\nTriggerEventName=\"First\"\nTriggerCode=5\n"},
                           {"VorlTestTrack", "Never", On, 0.0f, 0.15f,
                            "bWaitsForEvent=True\nTriggerEventName=\"First\"\nTriggerCode=0\n"}}));
    ASSERT_NE(Asset, nullptr);
    UVFXVorlComponent* Component = PlayVorl(Asset);
    Frame(Component, 0.1f);
    EXPECT_EQ(InstanceOf(Component, "Then"), nullptr);
    Frame(Component, 0.1f); // First finishes
    EXPECT_EQ(InstanceOf(Component, "First"), nullptr);
    EXPECT_NE(InstanceOf(Component, "Then"), nullptr);
    EXPECT_EQ(InstanceOf(Component, "Never"), nullptr);
    EXPECT_EQ(TestTrack(Asset, 0)->Counts.Stops, 1);
    EXPECT_TRUE(IsRunning(Component));
    Frame(Component, 0.1f);
    EXPECT_EQ(Updates(Asset, 1), 1);
}

TEST_F(VFXVorlComponentTest, TheLoopReleaseFiresEveryFrameOnceItsDelayRanOut)
{
    UVFXVorl* Asset = MakeVorl(VorlText(
        "VT_Release", 5.0f, {{"VorlTestTrack", "Looper", On | VORLTRACK_Loop, 0.0f, 2.0f, "LoopEnd=0.5\n"}}));
    ASSERT_NE(Asset, nullptr);
    UVFXVorlComponent* Component = PlayVorl(Asset);
    UVFXTrackInstance* Looper = InstanceOf(Component, "Looper");
    Component->SetLoopReleaseDelay(0.15f);
    Frame(Component, 0.1f);
    Frame(Component, 0.1f);
    EXPECT_TRUE(Looper->IsLooping());
    Frame(Component, 0.1f);
    EXPECT_FALSE(Looper->IsLooping());
    for (int32 I = 0; I < 3; ++I)
    {
        Looper->SetLooping(true);
        Frame(Component, 0.1f);
        EXPECT_FALSE(Looper->IsLooping()) << I;
    }
    EXPECT_TRUE(Component->ControlFlags & VORLCTRL_LoopReleaseArmed);
}

TEST_F(VFXVorlComponentTest, TheLengthEndsThePlayUnlessItIsNegative)
{
    struct FCase
    {
        float Length;
        int32 EndFrame; // -1: still running after 100 frames
    } Cases[] = {{0.35f, 4}, {0.3f, 3}, {-1000.5f, 1}, {-1000.0f, 1}, {-999.5f, -1}, {-0.5f, -1}};
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Length);
        UVFXVorl* Asset = MakeVorl(
            VorlText("VT_Length", C.Length,
                     {{"VorlTestTrack", "Looper", On | VORLTRACK_Loop, 0.0f, 5.0f, "LoopEnd=1.0\n"}}));
        ASSERT_NE(Asset, nullptr);
        UVFXVorlComponent* Component = PlayVorl(Asset);
        int32 Ended = -1;
        for (int32 I = 1; I <= 100 && Ended < 0; ++I)
        {
            Frame(Component, 0.1f);
            if (!IsRunning(Component))
                Ended = I;
        }
        EXPECT_EQ(Ended, C.EndFrame);
        if (C.EndFrame < 0)
        {
            EXPECT_FLOAT_EQ(Component->Time, VORL_PinnedTime);
        }
    }
}

TEST_F(VFXVorlComponentTest, ATimelineWhoseTracksAllWaitEndsOnTheFirstFrame)
{
    UVFXVorl* Asset = MakeVorl(VorlText("VT_AllWait", 5.0f,
                                        {{"VorlTestTrack", "A", On, 0.0f, 1.0f, "bWaitsForEvent=True\n"},
                                         {"VorlTestTrack", "B", On, 0.0f, 1.0f, "bWaitsForEvent=True\n"}}));
    ASSERT_NE(Asset, nullptr);
    UVFXVorlComponent* Component = PlayVorl(Asset);
    EXPECT_TRUE(Component->IsFinished(nullptr));
    Frame(Component, 0.1f);
    EXPECT_FALSE(IsRunning(Component));
    EXPECT_TRUE(Component->IsStopped());
}

TEST_F(VFXVorlComponentTest, IsFinishedWaitsForChildrenTheDirectorAndEveryInstance)
{
    UVFXVorl* Asset = MakeVorl(VorlText("VT_Finish", 5.0f, {{"VorlTestTrack", "A", On, 0.0f, 0.15f}},
                                        {"VorlTestDirectorTrack", "Dir", On, 0.0f, 0.35f}));
    UVFXVorl* ChildAsset = MakeVorl(VorlText("VT_FinishChild", 5.0f, {{"VorlTestTrack", "C"}}));
    ASSERT_TRUE(Asset && ChildAsset);
    UVFXVorlComponent* Component = PlayVorl(Asset);
    Frame(Component, 0.2f);
    EXPECT_FALSE(Component->IsFinished(nullptr)); // the director runs to 0.35
    EXPECT_TRUE(Component->IsFinished(Component->GetDirectorInstance()));
    UVFXVorlComponent* Child = PlayNested(Component, ChildAsset, false);
    EXPECT_FALSE(Component->IsFinished(Component->GetDirectorInstance()));
    Child->StopAll();
    Frame(Component, 0.2f); // the stopped child leaves; the director is done
    EXPECT_FALSE(IsRunning(Component));
}

TEST_F(VFXVorlComponentTest, FindPointInstanceReachesASiblingThroughTheTopParent)
{
    UVFXVorl* TopAsset = MakeVorl(VorlText("VT_Top", 5.0f, {{"VorlTestTrack", "TopPoint"}}));
    UVFXVorl* PointAsset = MakeVorl(VorlText("VT_Points", 5.0f, {{"VorlTestTrack", "Spot"}}));
    UVFXVorl* UserAsset = MakeVorl(VorlText("VT_User", 5.0f, {{"VorlTestTrack", "User"}}));
    UVFXVorl* HeldAsset = MakeVorl(VorlText("VT_HeldPoints", 5.0f, {{"VorlTestTrack", "Hidden"}}));
    ASSERT_TRUE(TopAsset && PointAsset && UserAsset && HeldAsset);
    UVFXVorlComponent* Top = PlayVorl(TopAsset);
    UVFXVorlComponent* Points = PlayNested(Top, PointAsset, false);
    UVFXVorlComponent* User = PlayNested(Top, UserAsset, false);
    PlayNested(Top, HeldAsset, true);

    EXPECT_EQ(User->FindPointInstance(FName(TEXT("Spot"))), InstanceOf(Points, "Spot"));
    EXPECT_EQ(User->FindPointInstance(FName(TEXT("TopPoint"))), InstanceOf(Top, "TopPoint"));
    EXPECT_EQ(User->FindPointInstance(FName(TEXT("User"))), InstanceOf(User, "User"));
    // Blocking children are not searched, and no name finds nothing.
    EXPECT_EQ(User->FindPointInstance(FName(TEXT("Hidden"))), nullptr);
    EXPECT_EQ(User->FindPointInstance(FName()), nullptr);
    EXPECT_EQ(Points->FindInstanceInTree(FName(TEXT("User"))), nullptr);
    EXPECT_TRUE(Points->HasInstance(InstanceOf(User, "User")));
}

TEST_F(VFXVorlComponentTest, StopAllReleasesEverythingAndLeavesTheComponentReusable)
{
    UVFXVorl* Asset =
        MakeVorl(VorlText("VT_Stop", 5.0f, {{"VorlTestTrack", "A"}}, {"VorlTestDirectorTrack", "Dir"}));
    UVFXVorl* ChildAsset = MakeVorl(VorlText("VT_StopChild", 5.0f, {{"VorlTestTrack", "C"}}));
    ASSERT_TRUE(Asset && ChildAsset);
    FVorlPlayParam Request;
    Request.Caster = Keep(ConstructObject<AActor>());
    UVFXVorlComponent* Component = PlayVorl(Asset, Request);
    UVFXVorlComponent* Child = PlayNested(Component, ChildAsset, false);
    auto* Effect = ConstructObject<UVFXVorlComponent>(GetTransientPackage());
    Component->SpawnedEffects.push_back(Effect);
    Component->StopAll();
    EXPECT_TRUE(Component->IsStopped());
    EXPECT_EQ(Component->GetAsset(), nullptr);
    EXPECT_EQ(Component->GetUnit(0), nullptr);
    EXPECT_TRUE(Component->GetInstances().empty() && Component->Children.empty());
    EXPECT_TRUE(Component->SpawnedEffects.empty() && Component->TrackCreated.empty());
    EXPECT_EQ(Component->GetDirectorInstance(), nullptr);
    EXPECT_EQ(Child->GetAsset(), nullptr);
    EXPECT_EQ(TestTrack(Asset, 0)->Counts.Stops, 1);
    EXPECT_TRUE(Effect->IsPendingKill());

    Component->SetVorl(Asset, Request);
    EXPECT_FALSE(Component->IsStopped());
    EXPECT_EQ(Component->GetInstances().size(), 1u);
    EXPECT_EQ(Component->GetUnit(0), Request.Caster);
}

TEST_F(VFXVorlComponentTest, LoopQueriesLookOnlyAtLoopingInstances)
{
    UVFXVorl* Asset = MakeVorl(VorlText(
        "VT_LoopQuery", 5.0f,
        {{"VorlTestTrack", "Plain"},
         {"VorlTestTrack", "Fast", On | VORLTRACK_Loop, 0.0f, 5.0f, "LoopStart=0.25\nLoopEnd=0.5\n"},
         {"VorlTestTrack", "Slow", On | VORLTRACK_Loop, 0.0f, 5.0f, "LoopStart=0.5\nLoopEnd=1.0\n"}}));
    ASSERT_NE(Asset, nullptr);
    UVFXVorlComponent* Component = PlayVorl(Asset);
    EXPECT_FALSE(Component->IsInLoopSection()); // Fast's time is below its loop start
    for (int32 I = 0; I < 6; ++I)
        Frame(Component, 0.125f); // Fast wrapped once, Slow not yet
    EXPECT_TRUE(Component->IsInLoopSection());
    EXPECT_EQ(Component->GetMinLoopCount(), 0);
    Component->ReleaseLoops();
    EXPECT_FALSE(Component->IsInLoopSection());
    EXPECT_EQ(Component->GetMinLoopCount(), 2147483647);
}

TEST_F(VFXVorlComponentTest, AFadeReachesEveryNestedPlayAndTheLoopingTreeThenEnds)
{
    UVFXVorl* Asset = MakeVorl(VorlText(
        "VT_FadeOut", 10.0f, // the length ends any play: longer than the test runs
        {{"VorlTestTrack", "Loop", On | VORLTRACK_Loop, 0.0f, 1.0f, "LoopStart=0.25\nLoopEnd=0.5\n"}}));
    ASSERT_NE(Asset, nullptr);
    UVFXVorlComponent* Component = PlayVorl(Asset);
    UVFXVorlComponent* Beside = PlayNested(Component, Asset, false);
    UVFXVorlComponent* Holding = PlayNested(Component, Asset, true);
    const auto Looping = [](const UVFXVorlComponent* Play)
    { return !Play->GetInstances().empty() && Play->GetInstances()[0]->IsLooping(); };
    for (int32 I = 0; I < 16; ++I)
        Frame(Component, 0.125f);
    EXPECT_FALSE(Component->IsFinished(nullptr)); // looping: never ends by itself
    for (const UVFXVorlComponent* Play : {Component, Beside, Holding})
        EXPECT_TRUE(Looping(Play));

    Component->FadeOut();
    for (const UVFXVorlComponent* Play : {Component, Beside, Holding})
        EXPECT_FALSE(Looping(Play));
    int32 Frames = 0;
    for (; Frames < 40 && !Component->IsStopped(); ++Frames)
        Frame(Component, 0.125f);
    EXPECT_TRUE(Component->IsStopped()); // ended by itself, long before its length
    EXPECT_LT(Frames, 40);
}

TEST_F(VFXVorlComponentTest, TheStartDelayHoldsEverythingButTheClock)
{
    UVFXVorl* Asset = MakeVorl(VorlText("VT_Delay", 5.0f, {{"VorlTestTrack", "A"}}));
    ASSERT_NE(Asset, nullptr);
    UVFXVorlComponent* Component = PlayVorl(Asset);
    Component->SetStartDelay(0.15f);
    Frame(Component, 0.1f);
    Frame(Component, 0.1f);
    EXPECT_EQ(Updates(Asset, 0), 0);
    Frame(Component, 0.1f); // the delay is over: this frame plays
    EXPECT_EQ(Updates(Asset, 0), 1);
    EXPECT_FLOAT_EQ(Component->Time, 0.3f);
    EXPECT_FALSE(Component->ControlFlags & VORLCTRL_StartDelayArmed);
}

TEST_F(VFXVorlComponentTest, UnitAlphaIsTheFainterUnitsMeshAlphaWhenTheTimelineFadesWithUnits)
{
    auto* Caster = Keep(ConstructObject<AQuorPawnBase>());
    Caster->MeshAlpha = 0.4f;
    Caster->Mesh = ConstructObject<UVFXVorlComponent>(Caster);
    auto* NoMesh = Keep(ConstructObject<AQuorPawnBase>());
    NoMesh->MeshAlpha = 0.1f;
    auto* Plain = Keep(ConstructObject<AActor>());
    struct FCase
    {
        uint32 Flags;
        AActor* Caster;
        AActor* Target;
        float Alpha;
    } Cases[] = {
        {0, Caster, nullptr, 1.0f},
        {VORL_FadeWithUnits, Caster, nullptr, 0.4f},
        {VORL_FadeWithUnits, Caster, Plain, 0.4f},
        {VORL_FadeWithUnits, NoMesh, Plain, 1.0f},
    };
    for (const FCase& C : Cases)
    {
        UVFXVorl* Asset = MakeVorl(VorlText("VT_Alpha", 5.0f, {{"VorlTestTrack", "A"}}, {},
                                            "VorlFlags=" + std::to_string(C.Flags) + "\n"));
        FVorlPlayParam Request;
        Request.Caster = C.Caster;
        Request.Target = C.Target;
        EXPECT_FLOAT_EQ(PlayVorl(Asset, Request)->GetUnitAlpha(), C.Alpha);
    }
}

TEST_F(VFXVorlComponentTest, APlaySpawnedByNameStaysAliveWhileItRuns)
{
    UVFXVorl* Asset = MakeVorl(VorlText("VT_Spawned", 0.25f, {{"VorlTestTrack", "A"}}));
    ASSERT_NE(Asset, nullptr);
    FVorlPlayParam Request;
    EXPECT_EQ(FVFXVorlManager::StartVorl(Request, TEXT("VT_NoSuchTimeline")), 0);
    UVFXVorlComponent* Component =
        FVFXVorlManager::FindRunningVorl(FVFXVorlManager::StartVorl(Request, TEXT("VT_Spawned")));
    ASSERT_NE(Component, nullptr);
    UObject::CollectGarbage();
    ASSERT_TRUE(IsRunning(Component));
    EXPECT_EQ(Component->GetAsset(), Asset);
    for (int32 I = 0; I < 3; ++I)
        Frame(Component, 0.1f);
    EXPECT_FALSE(IsRunning(Component));
    EXPECT_FALSE(Component->HasAnyFlags(RF_RootSet));
}
