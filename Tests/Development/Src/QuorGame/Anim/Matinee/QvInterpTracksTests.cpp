/*
 * Drives the matinee tracks for camera, attachment, notifies, shadows and translucency directly,
 * without a running matinee, and checks what they write to actors, components and global counters.
 * A test fills a track's key array or curve, calls Start to bind the group to an actor, then calls
 * UpdateTrack with chosen positions and reads the result. Two small subclasses stand in for real
 * camera data and for a real notify receiver, so inputs are exact and deliveries can be counted.
 * The fixtures build on one another: the base one owns the figure, the group and the group
 * instance, and the camera and attach ones add a ready track. The refresh counters and GEngine are
 * process-wide, so they are put back around the tests that change them.
 */
#include "Development/Src/QuorGame/Anim/Matinee/QvInterpTracks.h"

#include "Development/Src/QuorGame/Anim/QvFBXCameraData.h"
#include "Platform/Engine/Camera.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/InterpAnimNotify.h"
#include "Platform/Engine/RefreshCounters.h"
#include "Platform/Engine/SkeletalMeshActor.h"
#include "Tests/Platform/Engine/AnimTestKit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

// Camera data that plays one fixed camera: a point in the camera's own
// space, a roll and a field of view, for Duration seconds.
class UQvTestCameraData : public UQvFBXCameraData
{
    DECLARE_CLASS(UQvTestCameraData, UQvFBXCameraData, CLASS_None, Engine)
public:
    float GetDuration() const override { return Duration; }
    int32 Calc(float LocalTime, FMatrix& OutMatrix, float& OutRoll, float& OutFieldOfView) const override
    {
        LastLocalTime = LocalTime;
        OutMatrix = FTranslationMatrix(At);
        OutRoll = Roll;
        // With FieldOfView at 0 the caller's value passes through untouched, which lets a test see
        // which angle the track handed in.
        if (FieldOfView > 0.0f)
            OutFieldOfView = FieldOfView;
        return Camera;
    }

    float Duration = 1.0f;
    FVector At;
    float Roll = 0.0f;
    float FieldOfView = 0.0f; // 0: the actor's own is handed back
    int32 Camera = 0;
    // Mutable because Calc is const yet has to record the local time it was given; -1 means Calc
    // has not run.
    mutable float LastLocalTime = -1.0f;
};
IMPLEMENT_CLASS(UQvTestCameraData)

// A receiver track that counts the notifies handed to it.
class UQvTestReceiverTrack : public UInterpTrackQvAnimNotifyReceiver
{
    DECLARE_CLASS(UQvTestReceiverTrack, UInterpTrackQvAnimNotifyReceiver, CLASS_None, Engine)
public:
    // Does not call the base class, so Heard counts deliveries only and nothing is played or
    // spawned from here.
    int32 Notify(const FAnimNotifyEvent&, UInterpTrackInst*, UAnimNodeSequence*) override
    {
        ++Heard;
        return 1;
    }
    int32 Heard = 0;
};
IMPLEMENT_CLASS(UQvTestReceiverTrack)

namespace
{
// The tolerance of 0.01 absorbs the rounding of positions that have passed through rotation
// matrices; What names the failed expectation in the output.
void ExpectNear(const FVector& Actual, const FVector& Expected, const char* What)
{
    EXPECT_NEAR(Actual.X, Expected.X, 0.01f) << What;
    EXPECT_NEAR(Actual.Y, Expected.Y, 0.01f) << What;
    EXPECT_NEAR(Actual.Z, Expected.Z, 0.01f) << What;
}

// The figure of the animation kit as a skeletal-mesh actor, a group bound
// to an actor of the test's choosing.
class QvInterpTracksTest : public FAnimTest
{
protected:
    void SetUp() override
    {
        // Registration comes before the kit's SetUp and before the first ConstructObject, so the
        // classes are known by the time objects of them are made.
        appRegisterEngineClasses();
        UQvTestCameraData::StaticClass();
        UQvTestReceiverTrack::StaticClass();
        FAnimTest::SetUp();
        Figure = ConstructObject<ASkeletalMeshActor>();
        // Rooted so that garbage collection cannot take the actor during a test; TearDown has to
        // remove each root added here.
        Figure->AddToRoot();
        Figure->SkeletalMeshComponent = Comp;
        Figure->AttachComponent(Comp);
        Group = ConstructObject<UInterpGroup>();
        Group->AddToRoot();
        // The counters are globals that a camera cut raises. They are cleared here and again in
        // TearDown so that one test's cut is not seen by the next.
        GVisibilityRefreshFrames = 0;
        GShadowRefreshFrames = 0;
    }
    void TearDown() override
    {
        // Null in a test that never called Start, such as the key-editing ones.
        if (GrInst)
            GrInst->RemoveFromRoot();
        Group->RemoveFromRoot();
        Figure->RemoveFromRoot();
        GVisibilityRefreshFrames = 0;
        GShadowRefreshFrames = 0;
        FAnimTest::TearDown();
    }
    // Appends to the group, so tracks keep the order in which a test adds them. Add them before
    // Start, which builds the instances from the group as it is then.
    template <class T> T* AddTrack()
    {
        T* Track = ConstructObject<T>(Group);
        Group->InterpTracks.push_back(Track);
        return Track;
    }
    // Binds the group to On through a fresh group instance and returns the instance of the last
    // track added. A test with several tracks has to index GrInst->TrackInst for the others. A
    // second call drops the root of the earlier group instance without terminating it, so track
    // instances from before should no longer be used.
    UInterpTrackInst* Start(AActor* On)
    {
        if (GrInst)
            GrInst->RemoveFromRoot();
        GrInst = ConstructObject<UInterpGroupInst>();
        GrInst->AddToRoot();
        GrInst->InitGroupInst(Group, On);
        return GrInst->TrackInst.back();
    }
    // Camera is the index Calc returns, by which the track tells one camera in the data from
    // another.
    UQvTestCameraData* MakeData(float Duration, int32 Camera = 0)
    {
        auto* Data = ConstructObject<UQvTestCameraData>(Group);
        Data->Duration = Duration;
        Data->Camera = Camera;
        return Data;
    }
    // Leaves the base actor and the offsets at their defaults, so the data alone places the
    // camera.
    static FQvFBXCameraTrackKey CameraKey(float Time, UQvFBXCameraData* Data)
    {
        FQvFBXCameraTrackKey Key;
        Key.Time = Time;
        Key.CameraData = Data;
        return Key;
    }

    ASkeletalMeshActor* Figure = nullptr;
    UInterpGroup* Group = nullptr;
    UInterpGroupInst* GrInst = nullptr;
};

// ---- Key rules ----

TEST_F(QvInterpTracksTest, CameraKeyEditsKeepTheKeysOtherFields)
{
    auto* Track = AddTrack<UInterpTrackQvFBXCamera>();
    UQvTestCameraData* Data = MakeData(1.0f);
    EXPECT_EQ(Track->AddKeyframe(1.0f, nullptr, 0), 0);
    EXPECT_EQ(Track->AddKeyframe(2.0f, nullptr, 0), 1);
    // The array now reads 1.0 (new), 1.0 (old), 2.0.
    EXPECT_EQ(Track->AddKeyframe(1.0f, nullptr, 0), 0) << "a new key goes before an equal time";
    EXPECT_EQ(Track->CameraKeys[0].CameraData, nullptr);
    EXPECT_EQ(Track->CameraKeys[0].OffsetLocation, FVector());

    // A reference to slot 0, not to the key itself: the re-sort below puts another key in that
    // slot, which is why the moved key is read through a new reference.
    FQvFBXCameraTrackKey& Key = Track->CameraKeys[0];
    Key.CameraData = Data;
    Key.BaseActor = Figure;
    Key.OffsetLocation = FVector(1, 2, 3);
    Key.OffsetRotation = FRotator(4, 5, 6);
    // The key leaves slot 0 and goes in after 1.0 and 2.0, so its new index is 2. The fields set
    // above must travel with it.
    EXPECT_EQ(Track->SetKeyframeTime(0, 3.0f, true), 2);
    const FQvFBXCameraTrackKey& Moved = Track->CameraKeys[2];
    EXPECT_EQ(Moved.Time, 3.0f);
    EXPECT_EQ(Moved.CameraData, Data);
    EXPECT_EQ(Moved.BaseActor, Figure);
    EXPECT_EQ(Moved.OffsetLocation, FVector(1, 2, 3));
    EXPECT_EQ(Moved.OffsetRotation, FRotator(4, 5, 6));

    // The copy at 0.5 sorts before the rest, giving 0.5, 1.0, 2.0, 3.0, and it carries the camera
    // data along.
    EXPECT_EQ(Track->DuplicateKeyframe(2, 0.5f), 0);
    EXPECT_EQ(Track->CameraKeys[0].CameraData, Data);
    // Bad indices are harmless: duplicating gives INDEX_NONE, moving hands the index back, and
    // removing changes nothing, so four keys remain.
    EXPECT_EQ(Track->DuplicateKeyframe(9, 0.5f), INDEX_NONE);
    EXPECT_EQ(Track->SetKeyframeTime(-1, 0.5f, true), -1);
    Track->RemoveKeyframe(7);
    EXPECT_EQ(Track->GetNumKeyframes(), 4);
    float Start = 0.0f, End = 0.0f;
    Track->GetTimeRange(Start, End);
    EXPECT_EQ(Start, 0.5f);
    EXPECT_EQ(End, 3.0f);
    // With four keys, index 4 is one past the end and reads as time 0.
    EXPECT_EQ(Track->GetKeyframeTime(4), 0.0f);
}

TEST_F(QvInterpTracksTest, StateKeysStartAsOnAndMoveWithTheirFlags)
{
    auto* Track = AddTrack<UInterpTrackQvAttach>();
    Track->AddKeyframe(2.0f, nullptr, 0);
    Track->AddKeyframe(1.0f, nullptr, 0);
    EXPECT_EQ(Track->AttachKeys[0].Flags, 1u);
    Track->AttachKeys[0].Flags = 0;
    // The keys stand at 1.0 and 2.0; moving the first to 5.0 puts it behind the other, and its
    // cleared flag has to go with it.
    EXPECT_EQ(Track->SetKeyframeTime(0, 5.0f, true), 1);
    EXPECT_EQ(Track->AttachKeys[1].Flags, 0u);
    // The array is now out of time order, 2.0 then 0.5, and the index stays 1. A caller that
    // passes false has to sort later itself.
    EXPECT_EQ(Track->SetKeyframeTime(1, 0.5f, false), 1) << "without re-sort only the time is written";
    EXPECT_EQ(Track->AttachKeys[1].Time, 0.5f);
}

TEST_F(QvInterpTracksTest, SnappingOffersEachKeysStartThenItsEnd)
{
    auto* Camera = AddTrack<UInterpTrackQvFBXCamera>();
    Camera->CameraKeys = {CameraKey(1.0f, MakeData(2.0f)), CameraKey(2.0f, MakeData(0.5f)),
                          CameraKey(4.0f, nullptr)};
    auto* Shadow = AddTrack<UInterpTrackQvCastShadowControl>();
    Shadow->CastShadowKeys = {{1.0f, 1}, {3.0f, 0}};
    struct FCase
    {
        const char* What;
        UInterpTrack* Track;
        float Position;
        // Indices of keys whose start and end are both left out of the search.
        TArray<int32> Ignore;
        bool bFound;
        float Snapped;
    };
    // For example, 2.6 is 0.1 from the end of the second camera key, 2.0 + 0.5 = 2.5, and farther
    // from the other candidates. In the tie at 2.25 both 2.0 and 2.5 are exactly 0.25 away, values
    // a float holds without rounding, so the order of comparison decides.
    const FCase Cases[] = {
        {"the start of a key", Camera, 1.1f, {}, true, 1.0f},
        {"the end is cut back to the next key", Camera, 2.9f, {1}, true, 3.0f},
        {"the end of a key's play", Camera, 2.6f, {}, true, 2.5f},
        {"a key without data ends where it starts", Camera, 4.4f, {}, true, 4.0f},
        {"an equal distance to start and end goes to the start", Camera, 2.25f, {0, 2}, true, 2.0f},
        {"every key ignored", Camera, 1.0f, {0, 1, 2}, false, -1.0f},
        {"a state key ends where it starts", Shadow, 2.1f, {}, true, 3.0f},
        {"a tie between two state keys goes to the first", Shadow, 2.0f, {}, true, 1.0f},
    };
    for (const FCase& C : Cases)
    {
        // Preset to -1 so that the case with no candidate also proves the output is left
        // unwritten.
        float Out = -1.0f;
        EXPECT_EQ(C.Track->GetClosestSnapPosition(C.Position, C.Ignore, Out), C.bFound) << C.What;
        EXPECT_FLOAT_EQ(Out, C.Snapped) << C.What;
    }
}

// ---- FBX camera ----

class QvFBXCameraTest : public QvInterpTracksTest
{
protected:
    void SetUp() override
    {
        QvInterpTracksTest::SetUp();
        Camera = ConstructObject<ACameraActor>();
        Camera->AddToRoot();
        // The angle a play starts from; expected fields of view without data of their own are 60
        // plus the track's offset.
        Camera->FOVAngle = 60.0f;
        Track = AddTrack<UInterpTrackQvFBXCamera>();
        // Two different counts, so a track that mixed up the two counters would fail in IsCut.
        Track->VisibilityRefreshFrames = 3;
        Track->ShadowRefreshFrames = 2;
    }
    void TearDown() override
    {
        Camera->RemoveFromRoot();
        QvInterpTracksTest::TearDown();
    }
    UInterpTrackInstQvFBXCamera* Play()
    {
        return Cast<UInterpTrackInstQvFBXCamera>(Start(Camera));
    }
    // Plays Position and reports whether it was a cut (the counters
    // reloaded), leaving the counters at 0 again as the drawn views would.
    bool IsCut(UInterpTrackInst* Inst, float Position)
    {
        // Cleared first because a cut only raises a counter: a value left at 3 or more would hide
        // whether this update reloaded it.
        GVisibilityRefreshFrames = 0;
        GShadowRefreshFrames = 0;
        Track->UpdateTrack(Position, Inst, false);
        const bool bCut = GVisibilityRefreshFrames == 3 && GShadowRefreshFrames == 2;
        // Both counters have to reload together or not at all; one without the other fails here
        // whatever the caller expected.
        EXPECT_TRUE(bCut || (GVisibilityRefreshFrames == 0 && GShadowRefreshFrames == 0)) << Position;
        GVisibilityRefreshFrames = 0;
        GShadowRefreshFrames = 0;
        return bCut;
    }

    ACameraActor* Camera = nullptr;
    UInterpTrackQvFBXCamera* Track = nullptr;
};

TEST_F(QvFBXCameraTest, PlacesTheCameraByDataOffsetAndBase)
{
    UQvTestCameraData* Data = MakeData(2.0f);
    Data->At = FVector(10, 0, 0);
    Data->Roll = 5.0f;
    Data->FieldOfView = 40.0f;
    AActor* Base = ConstructObject<AActor>(Group);
    Base->Location = FVector(1000, 0, 0);
    FQvFBXCameraTrackKey Key = CameraKey(1.0f, Data);
    Key.BaseActor = Base;
    Key.OffsetLocation = FVector(0, 100, 0);
    // A yaw of 16384 is a quarter turn, as 65536 units make a full circle.
    Key.OffsetRotation = FRotator(0, 16384, 0);
    Track->CameraKeys = {Key};
    Track->FOVOffset = 5.0f;
    UInterpTrackInst* Inst = Play();

    Track->UpdateTrack(1.5f, Inst, false);
    // Local time is the position less the key's time: 1.5 - 1.0 = 0.5.
    EXPECT_FLOAT_EQ(Data->LastLocalTime, 0.5f);
    // The quarter turn takes (10, 0, 0) to (0, 10, 0), the offset makes it (0, 110, 0) and the
    // base (1000, 110, 0). Adding the offset before the turn would give a different point.
    ExpectNear(Camera->Location, FVector(1000, 110, 0), "the point turned by the offset, then moved by it and the base");
    // Masking folds the yaw into a single turn, so an equal angle stored as a negative number or
    // with extra turns still matches.
    EXPECT_NEAR(Camera->Rotation.Yaw & 0xFFFF, 16384, 1);
    EXPECT_EQ(Camera->Rotation.Roll, int32(5.0f * QvRollUnitsPerDegree));
    // The data's 40 plus the track's FOVOffset of 5.
    EXPECT_FLOAT_EQ(Camera->FOVAngle, 45.0f);
}

TEST_F(QvFBXCameraTest, OverlappingKeysPlayTheFirstInArrayOrder)
{
    UQvTestCameraData* Long = MakeData(5.0f, 7);
    UQvTestCameraData* Short = MakeData(1.0f, 8);
    Long->At = FVector(1, 0, 0);
    Short->At = FVector(2, 0, 0);
    // Long covers 0 up to 5 and Short covers 1 up to 2, so position 1.5 lies in both.
    Track->CameraKeys = {CameraKey(0.0f, Long), CameraKey(1.0f, Short)};
    UInterpTrackInst* Inst = Play();
    Track->UpdateTrack(1.5f, Inst, false);
    ExpectNear(Camera->Location, FVector(1, 0, 0), "the first key covering the position");
    EXPECT_EQ(Track->FindCoveringKey(1.5f), 0);
    EXPECT_EQ(Track->FindCoveringKey(5.0f), INDEX_NONE) << "the play ends before time plus duration";
}

TEST_F(QvFBXCameraTest, WithNoCoveringKeyTheCameraKeepsItsPlaceAndFieldOfView)
{
    UQvTestCameraData* Data = MakeData(1.0f);
    Data->At = FVector(50, 0, 0);
    Data->Roll = 10.0f;
    // The first key plays from 0 up to 1. The second has no data, so it covers nothing even at
    // 1.6.
    Track->CameraKeys = {CameraKey(0.0f, Data), CameraKey(1.5f, nullptr)};
    Track->FOVOffset = 5.0f;
    UInterpTrackInst* Inst = Play();
    // Several frames in a row, because an error that builds up needs more than one: feeding the
    // actor's current angle back in would give 65, 70, then 75.
    for (float Position : {0.2f, 0.4f, 0.5f})
        Track->UpdateTrack(Position, Inst, false);
    EXPECT_FLOAT_EQ(Camera->FOVAngle, 65.0f)
        << "the field of view the play began with, handed back, plus the offset once";
    const FVector Place = Camera->Location;
    const FRotator Turn = Camera->Rotation;

    // The gap between the keys, then after the key without data, then two more frames to show that
    // nothing drifts.
    for (float Position : {1.2f, 1.6f, 3.0f, 4.0f})
        Track->UpdateTrack(Position, Inst, false);
    EXPECT_EQ(Camera->Location, Place);
    EXPECT_EQ(Camera->Rotation, Turn) << "no roll is added without a key";
    EXPECT_FLOAT_EQ(Camera->FOVAngle, 65.0f) << "the offset is not added again on every frame";
}

TEST_F(QvFBXCameraTest, ACutIsAChangeOfKeyOrCameraAndReloadsTheCounters)
{
    UQvTestCameraData* Shared = MakeData(1.0f, 0);
    UQvTestCameraData* TwoCameras = MakeData(2.0f, 0);
    Track->CameraKeys = {CameraKey(0.0f, Shared), CameraKey(1.0f, Shared), CameraKey(2.0f, TwoCameras)};
    UInterpTrackInstQvFBXCamera* Inst = Play();
    // Before the first frame the remembered key index equals the number of keys, 3, and the camera
    // is -1; the same pair is stored again once the position is past the last key.
    EXPECT_EQ(Inst->LastKeyIndex, 3);
    EXPECT_EQ(Inst->LastCameraIndex, -1);

    struct FStep
    {
        float Position;
        int32 CameraIndex;
        bool bCut;
        const char* What;
    };
    // The steps run in order on one instance, and each is judged against the key and camera
    // remembered from the step before, so they cannot be reordered freely.
    const FStep Steps[] = {
        {0.1f, 0, true, "the first frame is always a cut"},
        {0.5f, 0, false, "the same key and camera"},
        {1.2f, 0, true, "the same data on the next key: the key index alone is a cut"},
        {2.1f, 0, true, "the next key"},
        {2.5f, 3, true, "the camera changes within the key"},
        {2.7f, 3, false, "the same camera"},
        {4.5f, 3, true, "past every key"},
        {5.0f, 3, false, "still past every key"},
    };
    for (const FStep& S : Steps)
    {
        // Matters only from 2.0 up to 4.0, where the third key plays TwoCameras; there, going from
        // 0 to 3 is a cut without a change of key.
        TwoCameras->Camera = S.CameraIndex;
        EXPECT_EQ(IsCut(Inst, S.Position), S.bCut) << S.What;
    }
    EXPECT_EQ(Inst->LastKeyIndex, 3);
    EXPECT_EQ(Inst->LastCameraIndex, -1);
}

TEST_F(QvFBXCameraTest, ACutRaisesTheCountersWithoutCuttingALongerRequestShort)
{
    Track->CameraKeys = {CameraKey(0.0f, MakeData(1.0f))};
    UInterpTrackInst* Inst = Play();
    GVisibilityRefreshFrames = 10;
    GShadowRefreshFrames = 1;
    // The first frame is a cut. Each counter becomes the larger of its value and the track's: 10
    // against 3 stays 10, and 1 against 2 becomes 2.
    Track->UpdateTrack(0.5f, Inst, false);
    EXPECT_EQ(GVisibilityRefreshFrames, 10);
    EXPECT_EQ(GShadowRefreshFrames, 2);
    Track->UpdateTrack(0.6f, Inst, false);
    EXPECT_EQ(GVisibilityRefreshFrames, 10) << "a frame without a cut leaves the count-down to the drawn views";
    EXPECT_EQ(GShadowRefreshFrames, 2);
}

TEST_F(QvFBXCameraTest, ANewPlayStartsWithACut)
{
    Track->CameraKeys = {CameraKey(0.0f, MakeData(1.0f))};
    UInterpTrackInst* Inst = Play();
    EXPECT_TRUE(IsCut(Inst, 0.5f));
    // The position is the same as before, so only the reset of the remembered key on ending and
    // starting the instance can make the next frame a cut.
    Inst->TermTrackInst(Track);
    Inst->InitTrackInst(Track);
    EXPECT_TRUE(IsCut(Inst, 0.5f));
}

TEST_F(QvFBXCameraTest, AnActorThatIsNoCameraIsLeftAlone)
{
    Track->CameraKeys = {CameraKey(0.0f, MakeData(1.0f))};
    Figure->Location = FVector(5, 6, 7);
    // Binds the camera track to the figure, which is not an ACameraActor; neither its place nor
    // the counters may change.
    UInterpTrackInst* Inst = Start(Figure);
    Track->UpdateTrack(0.5f, Inst, false);
    EXPECT_EQ(Figure->Location, FVector(5, 6, 7));
    EXPECT_EQ(GVisibilityRefreshFrames, 0);
}

// ---- Attach ----

class QvAttachTest : public QvInterpTracksTest
{
protected:
    void SetUp() override
    {
        QvInterpTracksTest::SetUp();
        Rider = ConstructObject<AActor>(Group);
        // The three collision flags start on so that the attach test can tell they are restored
        // after the actor is placed.
        Rider->bCollideActors = true;
        Rider->bBlockActors = true;
        Rider->bCollideWorld = true;
        Target = ConstructObject<AActor>(Group);
        Target->Location = FVector(100, 0, 0);
        // Turned a quarter so that an offset applied in world space would land elsewhere than one
        // applied in the target's space.
        Target->Rotation = FRotator(0, 16384, 0);
        Track = AddTrack<UInterpTrackQvAttach>();
        Track->AttachTarget = Target;
        // Attach at 1 s and detach at 2 s; the second number is the key's flags.
        Track->AttachKeys = {{1.0f, 1}, {2.0f, 0}};
    }

    AActor* Rider = nullptr;
    AActor* Target = nullptr;
    UInterpTrackQvAttach* Track = nullptr;
};

TEST_F(QvAttachTest, AttachPlacesAndBasesTheActorAndADetachLeavesItHidden)
{
    Track->AttachFlags = QVATTACH_HardAttach | QVATTACH_UseRelativeLocation;
    Track->RelativeLocation = FVector(10, 0, 0);
    Track->RelativeRotation = FRotator(0, 100, 0); // not used: its bit is clear
    UInterpTrackInst* Inst = Start(Rider);

    Track->UpdateTrack(0.5f, Inst, false);
    EXPECT_EQ(Rider->Base, nullptr) << "before the first key nothing happens";
    EXPECT_FALSE(Rider->bHidden);

    Track->UpdateTrack(1.0f, Inst, false);
    EXPECT_EQ(Rider->Base, Target);
    EXPECT_TRUE(Rider->bHardAttach);
    EXPECT_FALSE(Rider->bHidden);
    // (10, 0, 0) turned by the target's yaw is (0, 10, 0), and adding the target's place gives
    // (100, 10, 0).
    ExpectNear(Rider->Location, FVector(100, 10, 0), "the offset turned with the target");
    // The target's own yaw. Had the unused RelativeRotation been applied it would be 16484, well
    // outside the tolerance of 1.
    EXPECT_NEAR(Rider->Rotation.Yaw & 0xFFFF, 16384, 1);
    EXPECT_TRUE(Rider->bCollideActors && Rider->bBlockActors && Rider->bCollideWorld) << "collision put back";

    // Moved away by hand so that a repeated attach would show as a jump back to the target.
    Rider->Location = FVector(0, 0, 0);
    Track->UpdateTrack(1.5f, Inst, false);
    EXPECT_EQ(Rider->Location, FVector(0, 0, 0)) << "within one state nothing is done again";

    Track->UpdateTrack(2.0f, Inst, false);
    EXPECT_EQ(Rider->Base, nullptr);
    EXPECT_TRUE(Rider->bHidden) << "a detached actor stays hidden";
    EXPECT_EQ(Cast<UInterpTrackInstQvAttach>(Inst)->LastState, EQvAttachState::Detached);

    // The state follows from the last key at or before the position, so scrubbing back from 2.0 to
    // 1.2 is a change from detached to attached, and it also clears bHidden.
    Track->UpdateTrack(1.2f, Inst, false);
    EXPECT_EQ(Rider->Base, Target) << "going back over the attach key attaches again";
    EXPECT_FALSE(Rider->bHidden);
}

TEST_F(QvAttachTest, ASocketOfTheTargetsMeshPlacesTheActorOnItsBone)
{
    Figure->SetLocation(FVector(0, 50, 0));
    Track->AttachTarget = Figure;
    Track->SocketOrBoneName = FName(TEXT("R_Wep"));
    UInterpTrackInst* Inst = Start(Rider);
    Track->UpdateTrack(1.0f, Inst, false);
    EXPECT_EQ(Rider->Base, Figure);
    // The base bone is the bone that carries the socket, not the name given to the track.
    EXPECT_EQ(Rider->BaseBone, FName(TEXT("spine")));
    const USkeletalMeshSocket* Socket = Comp->SkeletalMesh->Sockets[0];
    // The socket's own transform comes first and the bone's second, as row vectors are multiplied
    // from the left; swapping the factors gives another place.
    const FMatrix Expected = FRotationTranslationMatrix(Socket->RelativeRotation, Socket->RelativeLocation) *
                             Comp->GetBoneMatrix(Comp->MatchRefBone(FName(TEXT("spine"))));
    ExpectNear(Rider->Location, Expected.GetOrigin(), "the socket on its bone");
}

TEST_F(QvAttachTest, WithoutATargetOrActorNothingHappens)
{
    Track->AttachTarget = nullptr;
    UInterpTrackInst* Inst = Start(Rider);
    Track->UpdateTrack(1.0f, Inst, false);
    EXPECT_EQ(Rider->Base, nullptr);
    // A failed attach is not recorded as done, so the track can still attach later. That also
    // leaves bDeleteMe as the only thing holding back the update below.
    EXPECT_EQ(Cast<UInterpTrackInstQvAttach>(Inst)->LastState, EQvAttachState::None);

    Track->AttachTarget = Target;
    Rider->bDeleteMe = true;
    Track->UpdateTrack(1.0f, Inst, false);
    EXPECT_EQ(Rider->Base, nullptr) << "an actor being destroyed is left alone";
}

// ---- Notify receiver ----

TEST_F(QvInterpTracksTest, ReceiverKeysSwitchTheHearingOfNotifies)
{
    auto* Track = AddTrack<UQvTestReceiverTrack>();
    EXPECT_EQ(Track->AddKeyframe(2.0f, nullptr, 0), 0);
    EXPECT_EQ(Track->AddKeyframe(1.0f, nullptr, 0), 0);
    // The second AddKeyframe put the 1 s key in front, so index 1 is the 2 s key.
    Track->ReceiverKeys[1].Flags = 0; // on at 1 s, off at 2 s
    EXPECT_EQ(Track->GetKeyframeColor(0), FColor(100, 100, 200, 255));
    auto* Inst = Cast<UInterpTrackInstQvAnimNotifyReceiver>(Start(Figure));
    ASSERT_TRUE(Inst);
    const FAnimNotifyEvent Step = FAnimNotifyEvent::Footstep(0);
    struct FCase
    {
        float Position;
        bool bReceiving;
    };
    // The last case goes back in time, from off at 2.0 to 1.2, and must switch hearing on again.
    const FCase Cases[] = {{0.5f, false}, {1.0f, true}, {1.5f, true}, {2.0f, false}, {1.2f, true}};
    for (const FCase& C : Cases)
    {
        // Heard is never reset, so each case looks at the difference.
        const int32 Before = Track->Heard;
        Track->UpdateTrack(C.Position, Inst, false);
        EXPECT_EQ(Inst->ReceiverFlags & 1u, C.bReceiving ? 1u : 0u) << C.Position;
        // Sent through the mesh component rather than to the track, so the whole way from
        // component to receiver is tested.
        Comp->NotifyAnim(nullptr, Step);
        EXPECT_EQ(Track->Heard - Before, C.bReceiving ? 1 : 0) << C.Position;
    }
    GrInst->TermGroupInst(true);
    Comp->NotifyAnim(nullptr, Step);
    // The three are the notifies sent at 1.0, 1.5 and 1.2; the one after TermGroupInst adds none.
    EXPECT_EQ(Track->Heard, 3) << "a finished instance hears nothing";
}

TEST_F(QvInterpTracksTest, AReceiverWithoutKeysHearsWhileItsInstanceLives)
{
    auto* Track = AddTrack<UQvTestReceiverTrack>();
    UInterpTrackInst* Inst = Start(Figure);
    Track->UpdateTrack(1.0f, Inst, false);
    // With no keys there is nothing to switch hearing off, so one notify counts once.
    Comp->NotifyAnim(nullptr, FAnimNotifyEvent::Footstep(1));
    EXPECT_EQ(Track->Heard, 1);
}

// ---- Cast shadow ----

TEST_F(QvInterpTracksTest, CastShadowFollowsTheLastKeyPassed)
{
    auto* Track = AddTrack<UInterpTrackQvCastShadowControl>();
    Track->CastShadowKeys = {{1.0f, 0}, {2.0f, 1}};
    UInterpTrackInst* Inst = Start(Figure);
    Comp->CastShadow = true;
    Track->UpdateTrack(0.5f, Inst, false);
    EXPECT_TRUE(Comp->CastShadow) << "before the first key";
    // A key counts as passed at its exact time, so 1.0 already applies the first key's 0.
    Track->UpdateTrack(1.0f, Inst, false);
    EXPECT_FALSE(Comp->CastShadow);
    Track->UpdateTrack(2.5f, Inst, false);
    EXPECT_TRUE(Comp->CastShadow);

    AActor* Bare = ConstructObject<AActor>(Group);
    // The key at 1.0 would turn the shadow off, so a stray write would show on Comp, which the
    // step before left on.
    Track->UpdateTrack(1.0f, Start(Bare), false);
    EXPECT_TRUE(Comp->CastShadow) << "an actor without a mesh is left alone";
}

// ---- Curve tracks ----

TEST_F(QvInterpTracksTest, ForcedTranslucencyIsClampedToTheUnitRange)
{
    auto* Track = AddTrack<UInterpTrackQvForceTranslucent>();
    UInterpTrackInst* Inst = Start(Figure);
    struct FCase
    {
        float Curve;
        float Written;
    };
    // NaN compares false with any number, so its result depends on how the clamp is written; this
    // table fixes it at 1.0.
    const FCase Cases[] = {
        {0.4f, 0.4f}, {1.7f, 1.0f}, {-0.2f, 0.0f}, {1.0f, 1.0f}, {std::numeric_limits<float>::quiet_NaN(), 1.0f},
    };
    for (const FCase& C : Cases)
    {
        // Leaves one constant point per case, so the curve at 0.5 is exactly the value listed.
        Track->FloatTrack.Points.clear();
        Track->AddCurvePoint(0.0f, C.Curve, CIM_Constant);
        Track->UpdateTrack(0.5f, Inst, false);
        EXPECT_FLOAT_EQ(Comp->ForceTranslucentAmount, C.Written) << C.Curve;
    }
}

TEST_F(QvInterpTracksTest, ForcedTranslucencyWritesTheSelectedAmount)
{
    auto* Track = AddTrack<UInterpTrackQvForceTranslucent>();
    EXPECT_EQ(Track->AddKeyframe(0.0f, nullptr, CIM_Constant), 0);
    EXPECT_FLOAT_EQ(Track->FloatTrack.Points[0].OutVal, 1.0f) << "a new key is fully translucent";
    Track->FloatTrack.Points[0].OutVal = 0.25f;
    UInterpTrackInst* Inst = Start(Figure);
    // Selectors 1 to 3 choose the actor's amounts at index 0 to 2, whereas the test above, with
    // the selector left at its default, writes the component's amount.
    for (uint8 Selector = 1; Selector <= 3; ++Selector)
    {
        Track->TargetSelector = Selector;
        Track->UpdateTrack(0.5f, Inst, false);
        EXPECT_FLOAT_EQ(Figure->ForceTranslucent[Selector - 1], 0.25f) << int32(Selector);
    }
    EXPECT_FLOAT_EQ(Comp->ForceTranslucentAmount, 0.0f);

    // Selector 4 would map to index 3. The curve value changes to 0.75 so that a write to the
    // component or to one of the actor's amounts would be seen.
    Track->TargetSelector = 4;
    Track->FloatTrack.Points[0].OutVal = 0.75f;
    Track->UpdateTrack(0.5f, Inst, false);
    EXPECT_FLOAT_EQ(Comp->ForceTranslucentAmount, 0.0f) << "a selector above 3 writes nothing";
    for (float Amount : Figure->ForceTranslucent)
        EXPECT_FLOAT_EQ(Amount, 0.25f);

    Track->FloatTrack.Points.clear();
    Track->TargetSelector = 2;
    // The selected amount and the component's are made different, 0.6 and 0.1, so that falling
    // back on the wrong one without keys would show.
    Figure->ForceTranslucent[1] = 0.6f;
    Comp->ForceTranslucentAmount = 0.1f;
    Track->UpdateTrack(0.5f, Inst, false);
    EXPECT_FLOAT_EQ(Figure->ForceTranslucent[1], 0.6f) << "without keys the amount keeps its own value";
}

TEST_F(QvInterpTracksTest, BlendColourAndBiasCurvesWriteTheirTargets)
{
    auto* Color = AddTrack<UInterpTrackQvForceTranslucentBlendColor>();
    auto* Extrusion = AddTrack<UInterpTrackQvExtrusionBias>();
    auto* Shadow = AddTrack<UInterpTrackQvShadowBias>();
    Start(Figure);
    // Instances are in the order the tracks were added: colour, then extrusion. Start's return
    // value would be the one for the shadow bias.
    UInterpTrackInst* ColorInst = GrInst->TrackInst[0];
    UInterpTrackInst* ExtrusionInst = GrInst->TrackInst[1];

    Comp->ForceTranslucentBlendColor = FVector(0.2f, 0.3f, 0.4f);
    Color->UpdateTrack(0.5f, ColorInst, false);
    EXPECT_EQ(Comp->ForceTranslucentBlendColor, FVector(0.2f, 0.3f, 0.4f)) << "without keys the colour stays";
    Color->AddKeyframe(0.0f, nullptr, CIM_Constant);
    EXPECT_EQ(Color->VectorTrack.Points[0].OutVal, FVector(1, 1, 1));
    Color->VectorTrack.Points[0].OutVal = FVector(1.5f, -1.0f, 0.5f);
    Color->UpdateTrack(0.5f, ColorInst, false);
    // Each channel is clamped by itself: 1.5 becomes 1, -1 becomes 0, and 0.5 stays.
    EXPECT_EQ(Comp->ForceTranslucentBlendColor, FVector(1.0f, 0.0f, 0.5f));

    Comp->ExtrusionBias = 3.0f;
    Extrusion->UpdateTrack(0.5f, ExtrusionInst, false);
    EXPECT_FLOAT_EQ(Comp->ExtrusionBias, 3.0f);
    Extrusion->AddKeyframe(0.0f, nullptr, CIM_Constant);
    Extrusion->UpdateTrack(0.5f, ExtrusionInst, false);
    EXPECT_FLOAT_EQ(Comp->ExtrusionBias, 0.0f) << "a new key's value is 0";
    Extrusion->FloatTrack.Points[0].OutVal = -2.5f;
    Extrusion->UpdateTrack(0.5f, ExtrusionInst, false);
    EXPECT_FLOAT_EQ(Comp->ExtrusionBias, -2.5f) << "the biases are not clamped";

    // Saved because the shadow bias is written through the global engine. The checks up to the
    // restore are EXPECTs, which go on after a failure; an ASSERT among them would return early
    // and leave GEngine on the test's engine.
    UEngine* SavedEngine = GEngine;
    UGameEngine* Engine = ConstructObject<UGameEngine>();
    GEngine = Engine;
    Engine->ShadowBias = 0.5f;
    // The instance is null on purpose: this track reaches its target through GEngine, and without
    // keys it leaves the bias at 0.5.
    Shadow->UpdateTrack(0.5f, nullptr, false);
    EXPECT_FLOAT_EQ(Engine->ShadowBias, 0.5f);
    Shadow->AddKeyframe(0.0f, nullptr, CIM_Constant);
    Shadow->FloatTrack.Points[0].OutVal = 7.0f;
    Shadow->UpdateTrack(0.5f, nullptr, false);
    EXPECT_FLOAT_EQ(Engine->ShadowBias, 7.0f) << "the shadow bias needs no actor";
    GEngine = SavedEngine;
}
} // namespace
