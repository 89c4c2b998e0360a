/*
 * Checks how the tracks of a VFX timeline keep time, loop, follow a point, spawn instances and
 * hold their keys. Timelines are written as text by VorlText and turned into assets by MakeVorl.
 * The timing tests take a single instance without a component from MakeInstance and drive it with
 * Step, while the follow and hit level tests play the whole asset through PlayVorl; the rest ask
 * the asset or track directly. Update counts sit on the track, not on the instance, and the time
 * scale is static state of the manager. An instance is reset before its first step and marked
 * again before each step that should update it.
 */
#include "Platform/Engine/Actor.h"
#include "VorlTestKit.h"

#include <functional>

namespace
{
// Drives one instance by hand, so that a test picks the exact delta of each frame and nothing else
// moves the time.
class VFXTrackTest : public FVorlTest
{
protected:
    // The instance of a one-track timeline, reset as a play resets it.
    UVFXTrackInstance* MakeInstance(const FVorlTrackDesc& Desc, bool bDirector = false)
    {
        // A director goes in as VorlText's separate last argument with an empty track list, so it
        // has to be fetched from DirectorTrack; Tracks[0] would not exist.
        UVFXVorl* Asset = bDirector ? MakeVorl(VorlText("VT_One", 10.0f, {}, Desc))
                                    : MakeVorl(VorlText("VT_One", 10.0f, {Desc}));
        if (!Asset)
            return nullptr;
        UVFXTrack* Track = bDirector ? Asset->DirectorTrack : Asset->Tracks[0];
        // No component is passed, so the instance is not part of any play and advances only when a
        // test calls Advance.
        UVFXTrackInstance* Instance = Track->SpawnInstance(nullptr);
        if (Instance)
        {
            Keep(Instance);
            Instance->Reset();
        }
        return Instance;
    }
    // One marked frame. Advance uses the mark up, so it is set again here each time; without it
    // the time would move but the track would neither start nor update.
    static void Step(UVFXTrackInstance* Instance, float DeltaSeconds)
    {
        Instance->RunFlags |= VORLINST_AdvanceThisFrame;
        Instance->Advance(DeltaSeconds);
    }
};

// One row of the advance table: the track, the frames it is given and the state expected after the
// last of them.
struct FAdvanceCase
{
    const char* Name;
    FVorlTrackDesc Track;
    // Seconds handed to Step, one entry per frame. Their sum differs from LocalTime as soon as the
    // track wraps.
    TArray<float> Frames;
    float LocalTime;
    int32 Updates;
    // Wraps are counted, not frames, and the count stops at VORL_MaxLoopCount. With a loop end of
    // 0.125, one frame of 0.4375 wraps three times and leaves 0.0625; a count that began one below
    // the maximum ends at the maximum.
    int32 LoopCount;
    // Whether the track is still looping at the end. It can be false with a LoopCount above 0,
    // when the loop was stopped after a wrap.
    bool bLooping;
    // The two defaulted members come last so that rows can leave them out. A row that sets Before
    // must spell out bDirector too, since rows are filled by position.
    bool bDirector = false;
    std::function<void(UVFXTrackInstance*)> Before = {};
};

// The flags of a row are taken as a whole, so Enabled has to be included: a track without it
// spawns no instance.
constexpr uint32 Loop = VORLTRACK_Enabled | VORLTRACK_Loop;
} // namespace

TEST_F(VFXTrackTest, AdvanceStartsUpdatesAndLoopsAsItsWindowSays)
{
    // A wrap takes the loop's length off the time: in [0.25, 0.75], 0.5 + 0.5 = 1.0 becomes 0.5.
    // In the row with a loop duration of 0.3125, the second frame wraps 0.25 to 0.0625; by the
    // third, 0.375 s have passed, so 0.1875 no longer wraps and the fourth ends at 0.3125. In the
    // thin window the length is about 0.00000012, while floats near 1.0e8 are 8 apart: taking it
    // off changes nothing, so repeated subtraction alone would never finish.
    const TArray<FAdvanceCase> Cases = {
        {"window jumped in one frame starts once and updates once",
         {"VorlTestTrack", "Jump", VORLTRACK_Enabled, 0.2f, 0.3f},
         {1.0f, 0.1f},
         1.1f,
         1,
         0,
         false},
        {"before the window nothing updates",
         {"VorlTestTrack", "Late", VORLTRACK_Enabled, 0.5f, 1.0f},
         {0.1f, 0.1f, 0.1f},
         0.3f,
         0,
         0,
         false},
        {"inside the window every frame updates",
         {"VorlTestTrack", "In", VORLTRACK_Enabled, 0.0f, 0.25f},
         {0.1f, 0.1f, 0.1f, 0.1f},
         0.4f,
         2,
         0,
         false},
        {"a kind that updates past its end keeps updating",
         {"VorlTestPastEndTrack", "Past", VORLTRACK_Enabled, 0.0f, 0.25f},
         {0.1f, 0.1f, 0.1f, 0.1f},
         0.4f,
         4,
         0,
         false},
        {"a director updates outside its window",
         {"VorlTestDirectorTrack", "Dir", VORLTRACK_Enabled, 0.5f, 0.6f},
         {0.1f, 0.1f, 0.1f},
         0.3f,
         3,
         0,
         false,
         true},
        {"a loop wraps back to its start",
         {"VorlTestTrack", "Wrap", Loop, 0.0f, 2.0f, "LoopStart=0.25\nLoopEnd=0.75\n"},
         {0.5f, 0.5f, 0.5f},
         0.5f,
         3,
         2,
         true},
        {"loop start equal to loop end pins the time there",
         {"VorlTestTrack", "Pin", Loop, 0.0f, 2.0f, "LoopStart=0.5\nLoopEnd=0.5\n"},
         {0.7f, 0.7f},
         0.5f,
         2,
         2,
         true},
        {"loop start after loop end stops the loop at its end",
         {"VorlTestTrack", "Back", Loop, 0.0f, 2.0f, "LoopStart=0.8\nLoopEnd=0.5\n"},
         {0.7f},
         0.5f,
         1,
         1,
         false},
        {"a loop duration of 0 ends looping on the first frame",
         {"VorlTestTrack", "Once", Loop | VORLTRACK_LoopDurationLimited, 0.0f, 2.0f, "LoopEnd=0.05\n"},
         {0.1f},
         0.1f,
         1,
         0,
         false},
        {"a loop duration runs out",
         {"VorlTestTrack", "Limited", Loop | VORLTRACK_LoopDurationLimited, 0.0f, 2.0f,
          "LoopEnd=0.1875\nLoopDuration=0.3125\n"},
         {0.125f, 0.125f, 0.125f, 0.125f},
         0.3125f,
         4,
         1,
         false},
        {"many wraps in one frame saturate the loop count",
         {"VorlTestTrack", "Sat", Loop, 0.0f, 2.0f, "LoopEnd=0.125\n"},
         {0.4375f},
         0.0625f,
         1,
         VORL_MaxLoopCount,
         true,
         false,
         [](UVFXTrackInstance* I) { I->LoopCount = VORL_MaxLoopCount - 1; }},
        {"a window too thin for the time's precision still ends the wrap",
         {"VorlTestTrack", "Thin", Loop, 0.0f, 1.0e9f, "LoopStart=1.0\nLoopEnd=1.00000012\n"},
         {1.0e8f},
         1.0f,
         1,
         1,
         true},
    };
    for (const FAdvanceCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        UVFXTrackInstance* Instance = MakeInstance(C.Track, C.bDirector);
        ASSERT_NE(Instance, nullptr);
        // Has to follow MakeInstance, which resets the instance, and precede the first step, so
        // that the first wrap sees the prepared LoopCount.
        if (C.Before)
            C.Before(Instance);
        for (float Delta : C.Frames)
            Step(Instance, Delta);
        // The two test track classes each carry their own Counts, so the cast must match the kind
        // that MakeInstance fetched.
        const int32 Updates = C.bDirector
                                  ? CastChecked<UVorlTestDirectorTrack>(Instance->Track)->Counts.Updates
                                  : CastChecked<UVorlTestTrack>(Instance->Track)->Counts.Updates;
        EXPECT_FLOAT_EQ(Instance->LocalTime, C.LocalTime);
        EXPECT_EQ(Updates, C.Updates);
        EXPECT_EQ(Instance->LoopCount, C.LoopCount);
        EXPECT_EQ(Instance->IsLooping(), C.bLooping);
        // Started stays true after the window has passed: the skipped window ends at 1.1, long
        // after 0.3, and still counts as started.
        EXPECT_EQ(Instance->IsStarted(), Updates > 0);
        EXPECT_EQ(Instance->RunFlags & VORLINST_AdvanceThisFrame, 0u);
    }
}

// Calls Advance directly instead of Step. The time of 0.25 lies inside [0, 1], so the missing mark
// is the only thing that keeps the track from starting.
TEST_F(VFXTrackTest, WithoutTheFrameMarkOnlyTheTimeMoves)
{
    UVFXTrackInstance* Instance = MakeInstance({"VorlTestTrack", "Quiet", VORLTRACK_Enabled, 0.0f, 1.0f});
    ASSERT_NE(Instance, nullptr);
    Instance->Advance(0.25f);
    EXPECT_FLOAT_EQ(Instance->LocalTime, 0.25f);
    EXPECT_FALSE(Instance->IsStarted());
    EXPECT_EQ(CastChecked<UVorlTestTrack>(Instance->Track)->Counts.Updates, 0);
}

// At scale 0.5 the given 0.05 stands for 0.1 real seconds. At scale 0 the given delta is 0 and no
// division can recover the real one, so the 0.1 has to come from the unscaled delta.
TEST_F(VFXTrackTest, IgnoringTheTimeScaleRunsAtRealSpeedAndTakesTheUnscaledDeltaAtScaleZero)
{
    struct FCase
    {
        float Scale;
        float Delta; // as the component gives it: already scaled
        float Unscaled;
        float LocalTime;
    } Cases[] = {{1.0f, 0.1f, 0.1f, 0.1f}, {0.5f, 0.05f, 0.1f, 0.1f}, {0.0f, 0.0f, 0.1f, 0.1f}};
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Scale);
        FVFXVorlManager::SetTimeScale(C.Scale);
        FVFXVorlManager::SetUnscaledDelta(C.Unscaled);
        UVFXTrackInstance* Instance = MakeInstance(
            {"VorlTestTrack", "Real", VORLTRACK_Enabled | VORLTRACK_IgnoreTimeScale, 0.0f, 1.0f});
        ASSERT_NE(Instance, nullptr);
        Step(Instance, C.Delta);
        EXPECT_FLOAT_EQ(Instance->LocalTime, C.LocalTime);
    }
}

// With frames of 0.1, the 0.15 location timer runs out in the second frame and the 0.35 rotation
// timer in the fourth. What is frozen is the last place followed before that frame, not the
// point's new one: X stays 100 though the point is already at 200, and yaw stays 3000, not 4000.
TEST_F(VFXTrackTest, FollowTimersFreezeLocationAndRotationEachAtItsOwnTime)
{
    UVFXVorl* Asset =
        MakeVorl(VorlText("VT_Follow", 10.0f,
                          {{"VorlTestTrack", "Point", VORLTRACK_Enabled, 0.0f, 5.0f},
                           {"VorlTestTrack", "Follower", VORLTRACK_Enabled, 0.0f, 5.0f,
                            "LocationPoint=\"Point\"\nRotationPoint=\"Point\"\nLocationFollowTime=0.15\n"
                            "RotationFollowTime=0.35\n"}}));
    ASSERT_NE(Asset, nullptr);
    UVFXVorlComponent* Component = PlayVorl(Asset);
    UVFXTrackInstance* Point = InstanceOf(Component, "Point");
    UVFXTrackInstance* Follower = InstanceOf(Component, "Follower");
    ASSERT_TRUE(Point && Follower);
    EXPECT_EQ(Follower->LocationSource, Point);
    EXPECT_EQ(Follower->RotationSource, Point);
    auto* Actor = Keep(ConstructObject<AActor>());

    // The point moves before the frame, so a follower that still follows shows the new values at
    // once and a frozen one shows the old.
    const auto MovePointAndApply = [&](float X, int32 Yaw)
    {
        Point->Location = FVector(X, 0.0f, 0.0f);
        Point->Rotation = FRotator(0, Yaw, 0);
        Frame(Component, 0.1f);
        Follower->ApplyToActor(Actor, false);
    };
    MovePointAndApply(100.0f, 1000);
    EXPECT_FLOAT_EQ(Actor->Location.X, 100.0f);
    MovePointAndApply(200.0f, 2000); // the location timer runs out in this frame
    // A follower whose timer has run out becomes its own source, so later moves of the point can't
    // reach it.
    EXPECT_EQ(Follower->LocationSource, Follower);
    EXPECT_FLOAT_EQ(Actor->Location.X, 100.0f);
    EXPECT_EQ(Actor->Rotation.Yaw, 2000);
    MovePointAndApply(300.0f, 3000);
    MovePointAndApply(400.0f, 4000); // and the rotation timer in this one
    EXPECT_FLOAT_EQ(Actor->Location.X, 100.0f);
    EXPECT_EQ(Actor->Rotation.Yaw, 3000);
    EXPECT_EQ(Follower->RotationSource, Follower);
}

// The height is raised to 10 on the actor alone. The instance keeps its 3, so whatever uses it as
// a source still gets the true place.
TEST_F(VFXTrackTest, ApplyToActorClampsOnlyTheActorsHeight)
{
    UVFXTrackInstance* Instance = MakeInstance({"VorlTestTrack", "Low", VORLTRACK_Enabled, 0.0f, 1.0f});
    ASSERT_NE(Instance, nullptr);
    Instance->Location = FVector(1.0f, 2.0f, 3.0f);
    // ApplyToActor reads the place from the source, so the instance has to be its own source for
    // the Location set above to count.
    Instance->LocationSource = Instance;
    auto* Actor = Keep(ConstructObject<AActor>());
    Instance->ApplyToActor(Actor, true);
    EXPECT_FLOAT_EQ(Actor->Location.Z, 10.0f);
    EXPECT_FLOAT_EQ(Instance->Location.Z, 3.0f);
    Instance->ApplyToActor(nullptr, true); // nothing to place
    // Without a source the place is the origin.
    Instance->LocationSource = nullptr;
    Instance->ApplyToActor(Actor, false);
    EXPECT_EQ(Actor->Location, FVector());
}

// A track is made when it is enabled and its level is not above the play's. Equal levels pass, as
// 99 against 99 and 2 against 2 show; 3 against 2 does not.
TEST_F(VFXTrackTest, SpawnInstanceNeedsEnabledAndAHitLevelThePlayReaches)
{
    struct FCase
    {
        uint32 Flags;
        int32 TrackLevel;
        uint8 PlayLevel;
        bool bMade;
    } Cases[] = {
        {VORLTRACK_Enabled, 0, 99, true},  {0, 0, 99, false},
        {VORLTRACK_Enabled, 99, 99, true}, {VORLTRACK_Enabled, 100, 99, false},
        {VORLTRACK_Enabled, 3, 2, false},  {VORLTRACK_Enabled, 2, 2, true},
    };
    for (const FCase& C : Cases)
    {
        // The cast makes the uint8 level print as a number instead of a character.
        SCOPED_TRACE(testing::Message() << C.Flags << " " << C.TrackLevel << " " << int(C.PlayLevel));
        UVFXVorl* Asset = MakeVorl(VorlText("VT_Level", 1.0f,
                                            {{"VorlTestTrack", "Gate", C.Flags, 0.0f, 1.0f,
                                              "HitLevel=" + std::to_string(C.TrackLevel) + "\n"}}));
        ASSERT_NE(Asset, nullptr);
        FVorlPlayParam Request;
        Request.HitLevel = C.PlayLevel;
        UVFXVorlComponent* Component = PlayVorl(Asset, Request);
        // A refused track leaves no entry at all, so the instance list can be shorter than the
        // track list.
        EXPECT_EQ(Component->GetInstances().size(), C.bMade ? 1u : 0u);
    }
}

// After the five insertions the times are 0.1, 0.5, 0.5, 0.9, 2.0, the newer 0.5 at index 1.
TEST_F(VFXTrackTest, KeysStayInTimeOrderAndTheFirstIsNeverRemoved)
{
    UVFXVorl* Asset = MakeVorl(VorlText("VT_Keys", 1.0f, {{"VorlTestTrack", "Keyed"}}));
    ASSERT_NE(Asset, nullptr);
    UVorlTestTrack* Track = TestTrack(Asset, 0);
    for (float Time : {0.5f, 0.1f, 0.9f})
        Track->AddKeyframe(Time);
    // A key at an existing time goes before it; a key after all is appended.
    EXPECT_EQ(Track->AddKeyframe(0.5f), 1);
    EXPECT_EQ(Track->AddKeyframe(2.0f), 4);
    ASSERT_EQ(Track->GetKeyCount(), 5);
    const UVFXTrackKeyFrame* Twin = Track->GetKey(1);

    // The index found is that of the first key at or after the time: 0.6 gives 3, the key at 0.9,
    // and 0.5 gives the first of its two keys. Past the last key it equals the key count, which
    // GetKey answers with null.
    struct FFind
    {
        float Time;
        int32 Index;
    } Finds[] = {{0.0f, 0}, {0.1f, 0}, {0.2f, 1}, {0.5f, 1}, {0.6f, 3}, {2.0f, 4}, {3.0f, 5}};
    for (const FFind& F : Finds)
        EXPECT_EQ(Track->FindKeyIndexForTime(F.Time), F.Index) << F.Time;
    EXPECT_EQ(Track->GetKey(-1), nullptr);
    EXPECT_EQ(Track->GetKey(5), nullptr);

    EXPECT_FALSE(Track->RemoveKeyAtTime(0.1f)); // the first key
    EXPECT_FALSE(Track->RemoveKeyAtTime(0.3f)); // no key there
    EXPECT_EQ(Track->GetKeyCount(), 5);
    EXPECT_TRUE(Track->RemoveKeyAtTime(0.5f)); // the first of the two
    ASSERT_EQ(Track->GetKeyCount(), 4);
    // Twin is only compared here, not read, because its key has been removed. Comparing addresses
    // tells the two keys of equal time apart.
    EXPECT_NE(Track->GetKey(1), Twin);
    EXPECT_FLOAT_EQ(Track->GetKey(1)->KeyTime, 0.5f);
}

// Spot_1 merely begins with the old name and must stay. The trigger event name is replaced along
// with the two points.
TEST_F(VFXTrackTest, RenameReferencesReplacesOnlyWholeNames)
{
    UVFXVorl* Asset = MakeVorl(
        VorlText("VT_Rename", 1.0f,
                 {{"VorlTestTrack", "Ref", VORLTRACK_Enabled, 0.0f, 1.0f,
                   "LocationPoint=\"Spot\"\nRotationPoint=\"Spot_1\"\nTriggerEventName=\"Spot\"\n"}}));
    ASSERT_NE(Asset, nullptr);
    UVFXTrack* Track = Asset->Tracks[0];
    Track->RenameReferences(FName(TEXT("Spot")), FName(TEXT("Place")));
    EXPECT_EQ(Track->LocationPoint, FName(TEXT("Place")));
    EXPECT_EQ(Track->TriggerEventName, FName(TEXT("Place")));
    EXPECT_EQ(Track->RotationPoint, FName(TEXT("Spot_1")));
}

// The looping track is the second one, so a check of the first track alone would fail here.
TEST_F(VFXTrackTest, AssetLoopsWhenAnyTrackLoops)
{
    EXPECT_FALSE(MakeVorl(VorlText("VT_NoLoop", 1.0f, {{"VorlTestTrack", "A"}}))->IsLoop());
    EXPECT_TRUE(MakeVorl(VorlText("VT_Loop", 1.0f, {{"VorlTestTrack", "A"}, {"VorlTestTrack", "B", Loop}}))
                    ->IsLoop());
}
