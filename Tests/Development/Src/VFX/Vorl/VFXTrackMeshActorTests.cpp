/*
 * Plays short timelines against one shared mesh actor and checks what the animation, opacity and
 * face tracks leave on the actor, on their instances and on the nodes of its animation tree. Play
 * builds the asset from text, lets the test's setup callback edit the parsed tracks and then
 * starts it; Frame and Frames advance the time, and the checks read the results. The actor
 * outlives a play, so a test that plays several times resets the fields it checks or stops the
 * component in between. The face tests add their own helpers on top of the same fixture.
 */
#include "Development/Src/VFX/Vorl/VFXAnimExtraData.h"
#include "Development/Src/VFX/Vorl/VFXTrackMeshActor.h"
#include "Development/Src/VFX/Vorl/VFXVorlActors.h"
#include "Platform/Core/Object/Class.h"
#include "Platform/Core/Random.h"
#include "Tests/Development/Src/VFX/Vorl/VorlEquipTestKit.h"
#include "Tests/Development/Src/VFX/Vorl/VorlMeshSourceTestKit.h"

#include <functional>

namespace
{
const FName Mesh(TEXT("Mesh"));
const FName Slash(TEXT("Slash"));
const FName Spin(TEXT("Spin"));

// A timeline mesh actor with the blend and face tree, a 2 s "Slash", a
// 1.5 s "Spin" and two face groups; the mesh track "Mesh" of each play
// hands it out from time MeshStart.
class VFXTrackMeshActorTest : public FVorlAnimTrackTest
{
protected:
    void SetUp() override
    {
        // The base fixture is set up before the first object is constructed. The face groups and
        // sequence lengths given below are the ones the tests count with, so changing a length
        // shifts their expected times.
        FVorlAnimTrackTest::SetUp();
        Actor = Keep(ConstructObject<AVFXVorlSkeletalMeshActor>());
        Skel = ConstructObject<USkeletalMeshComponent>(Actor);
        Actor->SkeletalMeshComponent = Skel;
        MotionSet = MakeAnimSet({{u"Slash", 2.0f}, {u"Spin", 1.5f}});
        Skel->AnimSets = {MotionSet, MakeAnimSet({{u"Smile", 1.0f}, {u"Wink", 0.4f}}, u"FaceHappy", Skel),
                          MakeAnimSet({{u"Frown", 0.8f}}, u"FaceSad", Skel)};
        Skel->SetAnimTreeTemplate(MakeVorlFaceTree());
    }

    // A 10 s timeline: the mesh track on MeshStart..10, then the tracks.
    UVFXVorlComponent* Play(TArray<FVorlTrackDesc> Tracks, const std::function<void(UVFXVorl*)>& Setup = {},
                            float MeshStart = 0.0f, AActor* Caster = nullptr)
    {
        // Inserted at the front whatever MeshStart is, so the mesh track has index 0 and the
        // tracks a test passes start at index 1. The Tracks[1] and Track<T>(1) lookups rely on
        // this.
        Tracks.insert(Tracks.begin(),
                      FVorlTrackDesc{"VorlTestMeshTrack", "Mesh", VORLTRACK_Enabled, MeshStart, 10.0f});
        Asset = MakeVorl(VorlText("VT_MeshActor", 10.0f, Tracks));
        if (!Asset)
            return nullptr;
        // The text describes a track's type, name, flags, times and plain properties; the live
        // actor pointer can only be filled in on the parsed object, and this has to happen before
        // the play starts.
        Cast<UVorlTestMeshTrack>(Asset->Tracks[0])->Actor = Actor;
        // An empty std::function throws when called, so the default is tested first. Setup runs
        // after parsing and before PlayVorl, which lets it change track properties that the start
        // will read.
        if (Setup)
            Setup(Asset);
        FVorlPlayParam Request;
        Request.Caster = Caster;
        Component = PlayVorl(Asset, Request);
        return Component;
    }
    template <class T> T* Track(size_t Index) const { return Cast<T>(Asset->Tracks[Index]); }
    // Searches the component of the latest Play, so after another Play the same name gives the new
    // instance. A pointer taken earlier still belongs to the earlier play.
    template <class T> T* Inst(const char* Name) const
    {
        return Cast<T>(Component->FindInstanceByTrackName(FName(*FString::FromUtf8(Name))));
    }
    AVFXVorlSkeletalMeshActor* Actor = nullptr;
    USkeletalMeshComponent* Skel = nullptr;
    UAnimSet* MotionSet = nullptr;
    UVFXVorl* Asset = nullptr;
};

// ---- Mesh animation ----

void SetMeshAnim(UVFXTrackMeshAnim* T, FName Anim, uint32 Flags = 0, float StartPosition = 0.0f,
                 float CrossFade = 0.0f)
{
    // This edits the track in the asset and not a running instance, so it belongs in the setup
    // callback. A test that wants another mesh track name overwrites MeshTrack after this call.
    T->MeshTrack = Mesh;
    T->AnimName = Anim;
    T->AnimFlags = Flags;
    T->StartPosition = StartPosition;
    T->CrossFadeTime = CrossFade;
}

TEST_F(VFXTrackMeshActorTest, MeshAnimationStartsOnTheActorAndTakesASerial)
{
    // One more start takes the serial from 255 to 0, and the instance must remember that same
    // wrapped value as its own.
    Actor->AnimSerial = 255; // the serial wraps
    Play({{"VFXTrackMeshAnim", "Anim", VORLTRACK_Enabled, 0.0f, 5.0f}},
         [](UVFXVorl* A) { SetMeshAnim(Cast<UVFXTrackMeshAnim>(A->Tracks[1]), Slash, 0, 0.5f, 0.0f); });
    // A step of zero starts the tracks at time 0 without moving them on, so the checks below see
    // the plain start state: AnimTime is still the start position 0.5.
    Frame(Component, 0.0f);
    auto* I = Inst<UVFXTrackInstanceMeshAnim>("Anim");
    EXPECT_EQ(I->Pawn, Actor);
    EXPECT_EQ(I->AnimName, Slash);
    EXPECT_EQ(Actor->VorlAnimName, Slash);
    EXPECT_EQ(Actor->AnimSerial, 0);
    EXPECT_EQ(I->PlaySerial, 0);
    EXPECT_EQ(Component->AnimSets, TArray<UAnimSet*>{MotionSet});
    const FVorlBlendNodes N = FindVorlBlendNodes(Skel);
    ASSERT_NE(N.Blend, nullptr);
    // The actor showed no animation before, so there is nothing to fade from and both nodes get
    // the new sequence at the same position.
    for (UAnimNodeSequence* Node : {N.A, N.B})
    {
        EXPECT_EQ(Node->AnimSeqName, Slash);
        EXPECT_TRUE(Node->bPlaying);
        EXPECT_FLOAT_EQ(Node->CurrentTime, 0.5f);
        EXPECT_FLOAT_EQ(Node->Rate, 1.0f);
    }
    EXPECT_FLOAT_EQ(N.Blend->TargetA, 1.0f);
    EXPECT_FLOAT_EQ(N.Blend->TimeA, 0.0001f);
    EXPECT_FLOAT_EQ(N.Blend->AlphaB, 0.0f);
    EXPECT_FLOAT_EQ(N.Blend->TargetB, 1.0f);
    EXPECT_FLOAT_EQ(N.Blend->TimeB, 0.0001f); // a cross-fade of 0 takes the shortest time
    EXPECT_FLOAT_EQ(I->AnimTime, 0.5f);

    // Two steps of 0.25 s on top of the start position 0.5 give 1.0, both in the instance and in
    // node B.
    Frames(2, 0.25f);
    EXPECT_FLOAT_EQ(I->AnimTime, 1.0f);
    EXPECT_FLOAT_EQ(N.B->CurrentTime, 1.0f);
    // The duration comes from the sequence: Slash lasts 2 s, although the track itself runs for 5
    // s.
    EXPECT_FLOAT_EQ(Asset->Tracks[1]->GetDuration(Component), 2.0f);
    Component->StopAll();
    EXPECT_TRUE(Actor->VorlAnimName.IsNone());
}

// Two animation tracks share one actor, and the serial decides which of them owns it. Slash takes
// serial 1 at time 0 and Spin takes 2 at 0.5 s; First then holds an outdated serial and must stop
// driving the nodes, although its track would run until 5 s.
TEST_F(VFXTrackMeshActorTest, ALaterMeshAnimationCrossFadesAndTheFirstGivesUpAtOnce)
{
    Play({{"VFXTrackMeshAnim", "First", VORLTRACK_Enabled, 0.0f, 5.0f},
          {"VFXTrackMeshAnim", "Second", VORLTRACK_Enabled, 0.5f, 5.0f}},
         [](UVFXVorl* A)
         {
             SetMeshAnim(Cast<UVFXTrackMeshAnim>(A->Tracks[1]), Slash);
             SetMeshAnim(Cast<UVFXTrackMeshAnim>(A->Tracks[2]), Spin, MESHANIM_Loop, 0.0f, 0.3f);
         });
    Frame(Component, 0.0f);
    Frames(2, 0.25f); // Slash at 0.5, then Spin starts
    const FVorlBlendNodes N = FindVorlBlendNodes(Skel);
    auto* First = Inst<UVFXTrackInstanceMeshAnim>("First");
    auto* Second = Inst<UVFXTrackInstanceMeshAnim>("Second");
    EXPECT_EQ(Actor->AnimSerial, 2);
    EXPECT_EQ(Second->PlaySerial, 2);
    EXPECT_EQ(N.A->AnimSeqName, Slash); // node A keeps what the actor showed
    EXPECT_EQ(N.B->AnimSeqName, Spin);
    EXPECT_TRUE(N.B->bLooping);
    EXPECT_FLOAT_EQ(N.Blend->TimeB, 0.3f);
    // One more step is needed for First to be updated after Spin has taken the newer serial; its
    // time then becomes the given-up marker.
    Frame(Component, 0.25f);
    EXPECT_FLOAT_EQ(First->AnimTime, VORL_AnimTimeGivenUp);
    EXPECT_GT(Second->AnimTime, 0.0f);
    EXPECT_LT(Second->AnimTime, 1.0f);
    // The first stopping leaves the second's animation on the actor.
    Component->FindInstanceByTrackName(FName(TEXT("First")))->Terminate();
    EXPECT_EQ(Actor->VorlAnimName, Spin);
}

// From 0.5, four steps of 0.5 s bring AnimTime to 2.5 in both cases, past the 2 s of Slash. With
// the loop flag the node shows 2.5 - 2.0 = 0.5, without it the position stops at the end, 2.0.
// AnimTime itself is not wrapped.
TEST_F(VFXTrackMeshActorTest, LoopWrapsTheShownPositionOnly)
{
    struct FCase
    {
        const char* Name;
        uint32 Flags;
        float AnimTime;
        float Position;
    };
    for (const FCase& C : TArray<FCase>{{"loop", MESHANIM_Loop, 2.5f, 0.5f}, {"no loop", 0, 2.5f, 2.0f}})
    {
        SCOPED_TRACE(C.Name);
        Play({{"VFXTrackMeshAnim", "Anim", VORLTRACK_Enabled, 0.0f, 5.0f}},
             [&](UVFXVorl* A) { SetMeshAnim(Cast<UVFXTrackMeshAnim>(A->Tracks[1]), Slash, C.Flags, 0.5f); });
        Frame(Component, 0.0f);
        Frames(4, 0.5f);
        EXPECT_FLOAT_EQ(Inst<UVFXTrackInstanceMeshAnim>("Anim")->AnimTime, C.AnimTime);
        EXPECT_FLOAT_EQ(FindVorlBlendNodes(Skel).B->CurrentTime, C.Position);
        Component->StopAll();
    }
}

// The actor and the sequence are looked up when the animation track starts. If either is missing
// then, the track stays idle for the whole play and does not try again, even when the actor
// appears later.
TEST_F(VFXTrackMeshActorTest, MeshAnimationWithoutItsActorAtStartDoesNothingAllPlay)
{
    struct FCase
    {
        const char* Name;
        float MeshStart;
        const char* MeshTrack;
        FName Anim;
    };
    const TArray<FCase> Cases = {
        {"the mesh track spawns later", 0.5f, "Mesh", Slash},
        {"no track of that name", 0.0f, "Nothing", Slash},
        {"an unknown sequence", 0.0f, "Mesh", FName(TEXT("NoSuchAnim"))},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        // The actor is shared by the cases, so the serial is set to a known value; a start that
        // went through would raise it to 1.
        Actor->AnimSerial = 0;
        Play(
            {{"VFXTrackMeshAnim", "Anim", VORLTRACK_Enabled, 0.0f, 5.0f}},
            [&](UVFXVorl* A)
            {
                SetMeshAnim(Cast<UVFXTrackMeshAnim>(A->Tracks[1]), C.Anim);
                // Replaces the name SetMeshAnim has just written, so this line has to come second.
                Cast<UVFXTrackMeshAnim>(A->Tracks[1])->MeshTrack = FName(*FString::FromUtf8(C.MeshTrack));
            },
            C.MeshStart);
        Frame(Component, 0.0f);
        // One second in all, well past the 0.5 s at which the late mesh track of the first case
        // starts.
        Frames(4, 0.25f);
        // Shows that the actor was there by now, so the untouched serial and nodes below come from
        // the failed lookup at the start and not from a mesh track that never ran.
        EXPECT_NE(Inst<UVorlTestMeshInstance>("Mesh")->MeshActor, nullptr);
        EXPECT_EQ(Actor->AnimSerial, 0);
        EXPECT_TRUE(Actor->VorlAnimName.IsNone());
        EXPECT_TRUE(FindVorlBlendNodes(Skel).B->AnimSeqName.IsNone());
        Component->StopAll();
    }
}

// With no AnimName, the sequence name is composed from the caster and the motion number:
// ModelGroup 2 and MotionNumber 7 lead to CA0000_F2007. The sequence lives in the caster's set, so
// the mesh actor has to take over that set and the caster's tree to play it.
TEST_F(VFXTrackMeshActorTest, AComposedNameComesFromTheCasterWithItsTree)
{
    AQuorPawnBase* Caster = Keep(MakeUnitPawn("CA0100_00_00.CA0123_SK_00", "CA0000_MOT_0.CA0000_AS_01"));
    Caster->ModelGroup = 2;
    USkeletalMeshComponent* Body = Caster->GetBodyMesh();
    UAnimSet* CasterSet = Body->AnimSets[0];
    auto* Seq = ConstructObject<UAnimSequence>(CasterSet);
    Seq->SequenceName = FName(TEXT("CA0000_F2007"));
    Seq->SequenceLength = 1.0f;
    // Added before Play, because the composed name has to be found in the caster's set when the
    // track starts.
    CasterSet->Sequences.push_back(Seq);
    Body->SetAnimTreeTemplate(MakeVorlBlendTree());
    Play(
        {{"VFXTrackMeshAnim", "Anim", VORLTRACK_Enabled, 0.0f, 5.0f}},
        [](UVFXVorl* A)
        {
            auto* T = Cast<UVFXTrackMeshAnim>(A->Tracks[1]);
            SetMeshAnim(T, NAME_None);
            T->MotionNumber = 7;
        },
        0.0f, Caster);
    Frame(Component, 0.0f);
    EXPECT_EQ(Inst<UVFXTrackInstanceMeshAnim>("Anim")->AnimName, FName(TEXT("CA0000_F2007")));
    // SetUp gave the mesh actor the face tree, so equal templates here mean that the start
    // replaced it with the one from the caster's body.
    EXPECT_EQ(Skel->AnimTreeTemplate, Body->AnimTreeTemplate);
    EXPECT_EQ(Component->AnimSets, TArray<UAnimSet*>{CasterSet});
    // The caster's set is appended behind the sets the mesh actor already had.
    EXPECT_EQ(Skel->AnimSets.back(), CasterSet);
    EXPECT_EQ(FindVorlBlendNodes(Skel).B->AnimSeqName, FName(TEXT("CA0000_F2007")));
}

TEST_F(VFXTrackMeshActorTest, HoldToAnimEndWaitsForTheSequenceAndAGivenUpInstanceFinishes)
{
    Play({{"VFXTrackMeshAnim", "Anim", VORLTRACK_Enabled, 0.0f, 0.5f}}, [](UVFXVorl* A)
         { SetMeshAnim(Cast<UVFXTrackMeshAnim>(A->Tracks[1]), Slash, MESHANIM_HoldToAnimEnd); });
    // The track ends at 0.5 s but Slash lasts 2 s. Without updates past the track end, the
    // instance would not get the time it needs to reach the end of the sequence.
    EXPECT_TRUE(Track<UVFXTrackMeshAnim>(1)->UpdatesPastEnd());
    Frame(Component, 0.0f);
    auto* I = Inst<UVFXTrackInstanceMeshAnim>("Anim");
    struct FCase
    {
        float LocalTime;
        float AnimTime;
        bool bFinished;
    };
    // In order: still inside the track; past its end at 0.5 but short of the 2 s sequence; past
    // both; and past the track end with the animation given up, where there is no sequence left to
    // wait for and the instance finishes at once.
    for (const FCase& C : TArray<FCase>{{0.4f, 0.4f, false},
                                        {1.0f, 1.0f, false},
                                        {2.1f, 2.1f, true},
                                        {1.0f, VORL_AnimTimeGivenUp, true}})
    {
        // The times are written straight into the instance, so IsFinished is tested on exact
        // values without stepping frames.
        I->LocalTime = C.LocalTime;
        I->AnimTime = C.AnimTime;
        EXPECT_EQ(I->IsFinished(), C.bFinished) << C.LocalTime << " " << C.AnimTime;
    }
}

TEST_F(VFXTrackMeshActorTest, SyncEntriesFireAtTheirKeyTimesAndNeverBeyondThem)
{
    // The key times hang on the sequence itself, here Sequences[0], which is Slash. An entry is
    // due at its key time plus the offset of the waiting track: 0.5 + 0 for Key0 and 1.0 + 0.25
    // for Key1.
    auto* Extra = ConstructObject<UVFXVorlAnimSequenceExtraData>(MotionSet);
    Extra->KeyTimes = {0.5f, 1.0f};
    MotionSet->Sequences[0]->ExtraData.push_back(Extra);
    // Three tracks wait for the animation track: key 0 with offset 0, key 1
    // with offset 0.25 and key 5, which the sequence does not have.
    auto Waiting = [](const char* Name, int32 Code, float Value)
    {
        // The last field is raw property text for the parser, so the indentation and line breaks
        // belong to the format. The event name is the name of the animation track, the code is the
        // key index and the value is the offset in seconds.
        return FVorlTrackDesc{"VorlTestTrack",
                              Name,
                              VORLTRACK_Enabled,
                              0.0f,
                              9.0f,
                              "        bWaitsForEvent=True\n        TriggerEventName=\"Anim\"\n"
                              "        TriggerCode=" +
                                  std::to_string(Code) + "\n        TriggerValue=" + std::to_string(Value) +
                                  "\n"};
    };
    Play({{"VFXTrackMeshAnim", "Anim", VORLTRACK_Enabled, 0.0f, 5.0f},
          Waiting("Key0", 0, 0.0f),
          Waiting("Key1", 1, 0.25f),
          Waiting("Key5", 5, 0.0f)},
         [](UVFXVorl* A) { SetMeshAnim(Cast<UVFXTrackMeshAnim>(A->Tracks[1]), Slash); });
    // The test track's reset count serves as the number of events it received. The index counts
    // the mesh track and the animation track first, so Key0 is 2, Key1 is 3 and Key5 is 4.
    auto Events = [&](size_t I) { return TestTrack(Asset, I)->Counts.Resets; };
    Frame(Component, 0.0f);
    // Key5 gets an entry too, although the sequence has no such key; the entry just never fires.
    EXPECT_EQ(Inst<UVFXTrackInstanceMeshAnim>("Anim")->SyncEntries.size(), 3u);
    struct FCase
    {
        float Delta; // the entries are tested at the time before the step
        int32 Key0, Key1, Key5;
    };
    // The times tested are 0, 0.5, 1.0, 1.25 and 1.75. Key0 is due at 0.5 and fires in the second
    // step, Key1 is due at 1.25 and fires in the fourth. The last step shows that neither fires
    // twice.
    for (const FCase& C :
         TArray<FCase>{{0.5f, 0, 0, 0}, {0.5f, 1, 0, 0}, {0.25f, 1, 0, 0}, {0.5f, 1, 1, 0}, {1.0f, 1, 1, 0}})
    {
        Frame(Component, C.Delta);
        EXPECT_EQ(Events(2), C.Key0) << Inst<UVFXTrackInstanceMeshAnim>("Anim")->AnimTime;
        EXPECT_EQ(Events(3), C.Key1) << Inst<UVFXTrackInstanceMeshAnim>("Anim")->AnimTime;
        EXPECT_EQ(Events(4), C.Key5);
    }
}

// ---- Mesh opacity ----

TEST_F(VFXTrackMeshActorTest, OpacityFollowsTheCurveAndSnapsNearOpaqueToOne)
{
    struct FCase
    {
        float Value;
        float Alpha;
    };
    // The snap begins between 0.97, which is kept, and 0.98, which becomes 1. Zero passes through
    // unchanged, and a curve value above 1 ends at 1 as well.
    for (const FCase& C : TArray<FCase>{{0.97f, 0.97f}, {0.98f, 1.0f}, {0.0f, 0.0f}, {1.5f, 1.0f}})
    {
        // None of the cases expects 0.5, so a track that failed to write the opacity would be
        // noticed.
        Actor->ActorAlpha = 0.5f;
        Play({{"VFXTrackMeshAlpha", "Alpha", VORLTRACK_Enabled, 0.0f, 1.0f}},
             [&](UVFXVorl* A)
             {
                 auto* T = Cast<UVFXTrackMeshAlpha>(A->Tracks[1]);
                 T->MeshTrack = Mesh;
                 T->AlphaCurve.Distribution = MakeConstantCurve(C.Value);
             });
        Frames(2, 0.1f);
        EXPECT_FLOAT_EQ(Actor->ActorAlpha, C.Alpha) << C.Value;
        Component->StopAll();
    }
}

TEST_F(VFXTrackMeshActorTest, OpacityStopShowsTheLastFrameOnTrackTime)
{
    // f(t) = t on a track from 1 to 1.5: its last frame shows 0.5; the
    // absolute end time 1.5 would snap to opaque.
    Play({{"VFXTrackMeshAlpha", "Alpha", VORLTRACK_Enabled, 1.0f, 1.5f}},
         [](UVFXVorl* A)
         {
             auto* T = Cast<UVFXTrackMeshAlpha>(A->Tracks[1]);
             T->MeshTrack = Mesh;
             T->AlphaCurve.Distribution = ConstructObject<UVorlTestTimeCurve>();
         });
    Frames(6, 0.2f); // 1.2 s: 0.2 into the track
    EXPECT_FLOAT_EQ(Actor->ActorAlpha, 0.2f);
    // Stopped at 1.2 s, the track still writes the value of its own end, f(0.5), and not the 0.2
    // it had reached.
    Component->FindInstanceByTrackName(FName(TEXT("Alpha")))->Terminate();
    EXPECT_FLOAT_EQ(Actor->ActorAlpha, 0.5f);
}

// The opacity track looks for its actor at time 0, while the mesh track hands it out from 0.5. The
// opacity must stay at 1 and not take the 0.3 of the curve.
TEST_F(VFXTrackMeshActorTest, OpacityWithoutAnActorTouchesNothing)
{
    Play(
        {{"VFXTrackMeshAlpha", "Alpha", VORLTRACK_Enabled, 0.0f, 1.0f}},
        [](UVFXVorl* A)
        {
            auto* T = Cast<UVFXTrackMeshAlpha>(A->Tracks[1]);
            T->MeshTrack = Mesh;
            T->AlphaCurve.Distribution = MakeConstantCurve(0.3f);
        },
        0.5f);
    Frames(8, 0.1f); // the actor appears at 0.5, after the opacity track started
    // Stopping comes before the check because a stop writes a last frame too, and that write must
    // also be skipped when there is no actor.
    Component->StopAll();
    EXPECT_FLOAT_EQ(Actor->ActorAlpha, 1.0f);
}

// ---- Mesh random face ----

class VFXTrackMeshFaceTest : public VFXTrackMeshActorTest
{
protected:
    static FVorlTrackDesc Face(const char* Name, float Start, float End)
    {
        return {"VFXTrackMeshFaceFXrand", Name, VORLTRACK_Enabled, Start, End};
    }
    static void SetFace(UVFXTrackMeshFaceFXrand* T, TArray<FName> Groups, TArray<FName> Anims,
                        uint32 Flags = 0)
    {
        // Groups and Anims are parallel lists: the entry at one index names a face group and a
        // sequence inside it. The blend-out time of 0.2 is what the stop checks expect on the hub.
        T->MeshTrack = Mesh;
        T->FaceGroups = std::move(Groups);
        T->FaceAnims = std::move(Anims);
        T->FaceFlags = Flags;
        T->BlendOutTime = 0.2f;
    }
    FVorlFaceNodes Nodes() const
    {
        // Searches again on each call, because tests swap the tree template and nodes found
        // earlier would belong to the old tree. The search result is dropped, so callers need the
        // whole face tree in place.
        FVorlFaceNodes N;
        FindFaceFXNodes(Skel, nullptr, N);
        return N;
    }
    // These match the sets from SetUp: FaceHappy holds Smile (1.0 s) and Wink (0.4 s), FaceSad
    // holds Frown (0.8 s).
    const FName Happy{TEXT("FaceHappy")};
    const FName Sad{TEXT("FaceSad")};
    const FName Smile{TEXT("Smile")};
    const FName Wink{TEXT("Wink")};
    const FName Frown{TEXT("Frown")};
};

TEST_F(VFXTrackMeshFaceTest, FaceNodesAreFoundOnlyInTheWholeFaceTree)
{
    FVorlFaceNodes N;
    ASSERT_TRUE(FindFaceFXNodes(Skel, nullptr, N));
    EXPECT_EQ(N.A->NodeName, FName(TEXT("FaceA")));
    EXPECT_EQ(N.B->NodeName, FName(TEXT("FaceB")));
    EXPECT_EQ(N.CrossFade->NodeName, FName(TEXT("FaceCross")));
    // A plain blend in place of the game's cross-fade hub is no face part.
    UAnimTree* PlainCross = MakeVorlFaceTree();
    auto* Core = Cast<UAnimNodeBlendBase>(PlainCross->FindAnimNode(FName(TEXT("FaceAnimCore"))));
    ASSERT_NE(Core, nullptr);
    auto* Plain = ConstructObject<UAnimNodeBlend>(PlainCross);
    // The plain blend takes over the children of the node it replaces, so the tree differs from a
    // whole one in the type of that single node.
    Plain->Children = Cast<UAnimNodeBlendBase>(Core->Children[0].Anim)->Children;
    Core->Children[0].Anim = Plain;
    Skel->SetAnimTreeTemplate(PlainCross);
    EXPECT_FALSE(FindFaceFXNodes(Skel, nullptr, N));
    Skel->SetAnimTreeTemplate(MakeVorlBlendTree());
    EXPECT_FALSE(FindFaceFXNodes(Skel, nullptr, N));
    // N was filled by the successful search above, so a null hub shows that a failed search clears
    // the old result.
    EXPECT_EQ(N.Hub, nullptr);
    EXPECT_FALSE(FindFaceFXNodes(nullptr, nullptr, N));
}

TEST_F(VFXTrackMeshFaceTest, TheChoiceIsBelowTheShorterListOrNoneForAnEmptyList)
{
    struct FCase
    {
        const char* Name;
        TArray<FName> Groups;
        TArray<FName> Anims;
        int32 Count; // choices possible; 0: none
    };
    // The number of choices is the length of the shorter list: three groups with one animation
    // leave index 0 alone, two and two leave 0 or 1, and an empty list on either side leaves none.
    const TArray<FCase> Cases = {
        {"one pair of three groups", {Sad, Happy, Happy}, {Frown}, 1},
        {"two pairs", {Happy, Happy}, {Smile, Wink}, 2},
        {"no animations", {Happy}, {}, 0},
        {"empty lists", {}, {}, 0},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        // The choice is random, so several fixed seeds try the bound while keeping each run
        // repeatable.
        for (uint32 Seed : {1u, 7u, 12345u, 99999u})
        {
            appSRand(Seed);
            // Cleared before each play, so that a name found afterwards was set by this play, and
            // the face starts from rest.
            Actor->FaceAnimName = NAME_None;
            Play({Face("Face", 0.0f, 1.0f)}, [&](UVFXVorl* A)
                 { SetFace(Cast<UVFXTrackMeshFaceFXrand>(A->Tracks[1]), C.Groups, C.Anims); });
            Frame(Component, 0.0f);
            const auto* I = Inst<UVFXTrackInstanceMeshFaceFX>("Face");
            if (C.Count == 0)
            {
                EXPECT_EQ(I->Choice, MESHFACE_NoChoice);
                EXPECT_TRUE(Actor->FaceAnimName.IsNone());
            }
            else
            {
                EXPECT_LT(I->Choice, C.Count);
                EXPECT_EQ(Actor->FaceAnimName, C.Anims[I->Choice]);
                EXPECT_EQ(Nodes().B->FaceFXAnimName, C.Anims[I->Choice]);
            }
            Component->StopAll();
        }
    }
}

TEST_F(VFXTrackMeshFaceTest, AFaceStartsFromRestOrCrossFadesFromWhatTheFaceShows)
{
    Play({Face("Face", 0.0f, 5.0f)},
         [&](UVFXVorl* A)
         {
             auto* T = Cast<UVFXTrackMeshFaceFXrand>(A->Tracks[1]);
             SetFace(T, {Sad}, {Frown}, MESHFACE_Loop);
             T->BlendInTime = 0.0f;
             T->CrossFadeTime = 0.25f;
         });
    // From rest: both nodes take the choice, the hub starts from 0.
    Skel->SetAnimTreeTemplate(MakeVorlFaceTree());
    // A weight left over from before; the start from rest has to put it back to 0 and then blend
    // towards 1. The play has been created but the face starts in the Frame call below, so the
    // tree can still be swapped here.
    Nodes().Hub->Child2Weight = 0.7f;
    Frame(Component, 0.0f);
    FVorlFaceNodes N = Nodes();
    EXPECT_EQ(N.A->FaceFXAnimName, Frown);
    EXPECT_EQ(N.B->FaceFXGroupName, Sad);
    // The node does not run by itself; its position is set from the instance's FaceTime, as the
    // loop test below shows.
    EXPECT_FALSE(N.B->bPlaying);
    EXPECT_TRUE(N.B->bLooping);
    EXPECT_FLOAT_EQ(N.Hub->Child2Weight, 0.0f);
    EXPECT_FLOAT_EQ(N.Hub->Child2WeightTarget, 1.0f);
    // A blend-in time of 0 is replaced by the shortest time, as with the mesh animation.
    EXPECT_FLOAT_EQ(N.Hub->BlendTimeToGo, 0.0001f);
    EXPECT_FLOAT_EQ(N.CrossFade->Position, 0.0f);
    EXPECT_FLOAT_EQ(N.CrossFade->BlendTimeToGo, 0.25f);
    EXPECT_EQ(Actor->FaceGroupName, Sad);
    EXPECT_EQ(Actor->FaceAnimName, Frown);
    Component->StopAll();
    EXPECT_TRUE(Actor->FaceAnimName.IsNone());
    EXPECT_EQ(Actor->FaceGroupName, Sad); // the group stays
    // Stopping fades the hub back to 0 over the track's BlendOutTime of 0.2.
    EXPECT_FLOAT_EQ(Nodes().Hub->Child2WeightTarget, 0.0f);
    EXPECT_FLOAT_EQ(Nodes().Hub->BlendTimeToGo, 0.2f);

    // With a face showing, node A takes it over.
    Actor->FaceGroupName = Happy;
    // Written by hand to stand for a face that is already showing, so the next start has something
    // to fade from.
    Actor->FaceAnimName = Smile;
    Play({Face("Face", 0.0f, 5.0f)},
         [&](UVFXVorl* A) { SetFace(Cast<UVFXTrackMeshFaceFXrand>(A->Tracks[1]), {Sad}, {Frown}); });
    Frame(Component, 0.0f);
    N = Nodes();
    EXPECT_EQ(N.A->FaceFXGroupName, Happy);
    EXPECT_EQ(N.A->FaceFXAnimName, Smile);
    EXPECT_EQ(N.B->FaceFXAnimName, Frown);
    EXPECT_EQ(Actor->FaceAnimName, Frown);
}

// Four steps of 0.25 s reach 1.0, and Frown lasts 0.8 s. Looping stores 1.0 - 0.8 = 0.2 in
// FaceTime itself, unlike the mesh animation, which wraps just the shown position. Without the
// flag the time runs on past the end unclamped.
TEST_F(VFXTrackMeshFaceTest, LoopStoresTheFaceTimeWrapped)
{
    struct FCase
    {
        const char* Name;
        uint32 Flags;
        float FaceTime;
    };
    for (const FCase& C : TArray<FCase>{{"loop", MESHFACE_Loop, 0.2f}, {"no loop", 0, 1.0f}})
    {
        SCOPED_TRACE(C.Name);
        Play({Face("Face", 0.0f, 5.0f)},
             [&](UVFXVorl* A)
             {
                 SetFace(Cast<UVFXTrackMeshFaceFXrand>(A->Tracks[1]), {Sad}, {Frown}, C.Flags); // 0.8 s
             });
        Frame(Component, 0.0f);
        Frames(4, 0.25f);
        EXPECT_NEAR(Inst<UVFXTrackInstanceMeshFaceFX>("Face")->FaceTime, C.FaceTime, 1e-5f);
        EXPECT_NEAR(Nodes().B->CurrentTime, C.FaceTime, 1e-5f);
        Component->StopAll();
    }
}

// Old takes ticket 255 and New wraps to 0, so a plain comparison of the numbers would pick the
// wrong face. The newer one drives the nodes while the older stays registered but suspended, ready
// to take over when the newer stops.
TEST_F(VFXTrackMeshFaceTest, TheNewestFaceWinsAcrossTheTicketWrapAndTheOlderTakesOverAfter)
{
    Actor->FaceSerial = 254; // tickets 255 and 0
    Play({Face("Old", 0.0f, 5.0f), Face("New", 0.25f, 1.0f)},
         [&](UVFXVorl* A)
         {
             SetFace(Cast<UVFXTrackMeshFaceFXrand>(A->Tracks[1]), {Happy}, {Smile});
             SetFace(Cast<UVFXTrackMeshFaceFXrand>(A->Tracks[2]), {Sad}, {Frown});
         });
    Frame(Component, 0.0f);
    Frames(2, 0.25f);
    auto* Old = Inst<UVFXTrackInstanceMeshFaceFX>("Old");
    auto* New = Inst<UVFXTrackInstanceMeshFaceFX>("New");
    EXPECT_EQ(Old->Ticket, 255);
    EXPECT_EQ(New->Ticket, 0);
    EXPECT_TRUE(Old->FaceFlags & VORLFACE_Suspended);
    EXPECT_FALSE(New->FaceFlags & VORLFACE_Suspended);
    EXPECT_EQ(Actor->FaceAnimName, Frown);
    EXPECT_EQ(Actor->FaceInstances.size(), 2u);

    New->Terminate();
    // The older face resumes on its next update after New has left the list, not inside Terminate,
    // so a step is needed before the checks.
    Frame(Component, 0.25f);
    EXPECT_EQ(Actor->FaceInstances, TArray<UVFXTrackInstance*>{Old});
    EXPECT_FALSE(Old->FaceFlags & VORLFACE_Suspended);
    EXPECT_EQ(Actor->FaceAnimName, Smile);
    EXPECT_EQ(Nodes().A->FaceFXAnimName, Frown); // crossing back from the newer face
    EXPECT_EQ(Nodes().B->FaceFXAnimName, Smile);
}

// A suspended face must leave quietly. If its stop did the usual clean-up, it would clear the
// actor's face name and fade the hub to 0 while New is still showing Frown.
TEST_F(VFXTrackMeshFaceTest, StoppingTheOlderFaceLeavesTheNewerAlone)
{
    Play({Face("Old", 0.0f, 0.5f), Face("New", 0.25f, 5.0f)},
         [&](UVFXVorl* A)
         {
             SetFace(Cast<UVFXTrackMeshFaceFXrand>(A->Tracks[1]), {Happy}, {Smile});
             SetFace(Cast<UVFXTrackMeshFaceFXrand>(A->Tracks[2]), {Sad}, {Frown});
         });
    Frame(Component, 0.0f);
    Frames(2, 0.25f);
    Inst<UVFXTrackInstanceMeshFaceFX>("Old")->Terminate();
    Frame(Component, 0.25f);
    auto* New = Inst<UVFXTrackInstanceMeshFaceFX>("New");
    EXPECT_EQ(Actor->FaceInstances, TArray<UVFXTrackInstance*>{New});
    EXPECT_EQ(Actor->FaceAnimName, Frown);
    EXPECT_FLOAT_EQ(Nodes().Hub->Child2WeightTarget, 1.0f);
}
} // namespace
