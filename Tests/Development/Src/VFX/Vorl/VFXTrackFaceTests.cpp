/*
 * Plays face tracks on a pawn with a test anim tree and checks the face nodes, the pawn's face
 * fields and the track instances. A test builds a track as property text, starts it through Play,
 * steps time by hand with Frame and then reads the tree. When faces overlap, the newer one takes
 * node B while the previous one moves to node A, and the pawn records which face is current. A
 * play needs one Frame, if only of 0 seconds, before the nodes show its face.
 */
#include "Development/Src/VFX/Vorl/VFXTrackFace.h"
#include "Development/Src/VFX/Vorl/VFXTrackKeyFrames.h"
#include "Development/Src/VFX/Vorl/VFXVorlManager.h"
#include "Platform/Core/Random.h"
#include "Tests/Development/Src/VFX/Vorl/VorlAnimTestKit.h"

namespace
{
const FName Smile(TEXT("Smile"));
const FName Frown(TEXT("Frown"));
const FName Blink(TEXT("Blink"));
const FName GroupA(TEXT("FaceGroupA"));
const FName GroupB(TEXT("FaceGroupB"));

FVorlTrackDesc FaceTrack(const char* Name, const char* Group, const char* Anim, float End = 5.0f,
                         const std::string& Extra = {})
{
    // Extra is pasted after the fixed properties, so it has to bring its own indentation and line
    // end, as in "        FaceFlags=1\n". End is the track's end in seconds and can be shorter
    // than the clip.
    return FVorlTrackDesc("VFXTrackFaceFX", Name, VORLTRACK_Enabled, 0.0f, End,
                          "        FaceUnit=0\n        FaceGroup=\"" + std::string(Group) +
                              "\"\n        FaceAnim=\"" + Anim + "\"\n" + Extra);
}

FVorlTrackDesc RandTrack(const char* Name, const std::string& Groups, const std::string& Anims)
{
    // Groups and Anims go between the brackets as they are, so the caller writes the quotes and
    // commas. An empty string gives an empty list.
    return FVorlTrackDesc("VFXTrackFaceFXrand", Name, VORLTRACK_Enabled, 0.0f, 5.0f,
                          "        FaceUnit=0\n        FaceGroups=(" + Groups + ")\n        FaceAnims=(" +
                              Anims + ")\n");
}

class VFXTrackFaceTest : public FVorlAnimTest
{
protected:
    void SetUp() override
    {
        FVorlAnimTest::SetUp();
        Pawn = MakeTreePawn(Tree, true);
        // Both sets hold clips of the same names and lengths, so a clip name alone does not tell
        // which group was used. The lengths of 1, 2 and 0.5 seconds are what the loop and wait
        // checks below count on.
        for (const char* Group : {"FaceGroupA", "FaceGroupB"})
        {
            auto* Set = ConstructObject<UAnimSet>(Pawn, FName(FString::FromUtf8(Group)));
            AddSequence(Set, "Smile", 1.0f);
            AddSequence(Set, "Frown", 2.0f);
            AddSequence(Set, "Blink", 0.5f);
            Pawn->GetBodyMesh()->AnimSets.push_back(Set);
        }
    }

    UVFXVorlComponent* Play(const char* Name, const FVorlTrackDesc& Track)
    {
        // The timeline lasts 10 seconds, longer than the tracks used here, so a track reaches its
        // end before the timeline does.
        return PlayVorl(MakeVorl(VorlText(Name, 10.0f, {Track})), Units(Pawn, nullptr));
    }

    static UVFXTrackInstanceFaceFX* FaceOf(UVFXVorlComponent* Component, const char* Name)
    {
        return Cast<UVFXTrackInstanceFaceFX>(InstanceOf(Component, Name));
    }

    AQuorPawnBase* Pawn = nullptr;
    FVorlTestTree Tree;
};

TEST_F(VFXTrackFaceTest, AFirstFaceFadesInOnBothNodesWithTheLeastBlendForZeroTimes)
{
    UVFXVorlComponent* Component = Play("Face", FaceTrack("Face", "FaceGroupA", "Smile"));
    Frame(Component, 0.0f);
    // No face was showing before, so there is nothing to fade from and both nodes get the same
    // clip. The blend times were left at zero and come out as 0.0001.
    EXPECT_EQ(Tree.FaceA->FaceFXAnimName, Smile);
    EXPECT_EQ(Tree.FaceB->FaceFXAnimName, Smile);
    EXPECT_EQ(Tree.FaceB->FaceFXGroupName, GroupA);
    EXPECT_NE(Tree.FaceB->AnimSeq, nullptr);
    EXPECT_FALSE(Tree.FaceB->bPlaying); // the track drives its position
    EXPECT_FLOAT_EQ(Tree.FaceHub->Child2WeightTarget, 1.0f);
    EXPECT_FLOAT_EQ(Tree.FaceHub->BlendTimeToGo, 0.0001f);
    EXPECT_FLOAT_EQ(Tree.CrossFade->TargetPosition, 1.0f);
    EXPECT_FLOAT_EQ(Tree.CrossFade->BlendTimeToGo, 0.0001f);
    EXPECT_EQ(Pawn->FaceAnimName, Smile);
    EXPECT_EQ(Pawn->FaceGroupName, GroupA);
    Frame(Component, 0.4f);
    EXPECT_NEAR(Tree.FaceB->CurrentTime, 0.4f, 1e-5f);
}

TEST_F(VFXTrackFaceTest, TheNewestFaceWinsAcrossTheTicketWrap)
{
    // The counter is a uint8. Two plays started from 254 or 255 take tickets around the step from
    // 255 to 0, where a plain greater-than test would call the older play the newer one.
    for (uint8 Counter : {uint8(0), uint8(254), uint8(255)})
    {
        Pawn->FaceCounter = Counter;
        // Clearing the name makes each pass begin with a first face, so Smile is what the second
        // play finds and moves to node A.
        Pawn->FaceAnimName = NAME_None;
        UVFXVorlComponent* Older = Play("Older", FaceTrack("Face", "FaceGroupA", "Smile"));
        Frame(Older, 0.0f);
        UVFXVorlComponent* Newer = Play("Newer", FaceTrack("Face", "FaceGroupB", "Frown"));
        Frame(Newer, 0.0f);
        EXPECT_EQ(Tree.FaceA->FaceFXAnimName, Smile) << int(Counter); // what the face showed moves to A
        // The older play is advanced by a different amount from the newer one. Node B standing at
        // 0.25 and not 0.5 shows that its time comes from the newer play.
        Frame(Older, 0.5f);
        Frame(Newer, 0.25f);
        EXPECT_TRUE(FaceOf(Older, "Face")->FaceState & VORLFACESTATE_Suspended) << int(Counter);
        EXPECT_FALSE(FaceOf(Newer, "Face")->FaceState & VORLFACESTATE_Suspended);
        EXPECT_EQ(Tree.FaceB->FaceFXAnimName, Frown);
        EXPECT_NEAR(Tree.FaceB->CurrentTime, 0.25f, 1e-5f);
        FVFXVorlManager::EndVorl(Newer);
        FVFXVorlManager::EndVorl(Older);
        EXPECT_TRUE(Pawn->FaceInstances.empty());
    }
}

TEST_F(VFXTrackFaceTest, TheOlderFaceTakesOverWhenTheNewerStopsAndNotTheOtherWayRound)
{
    UVFXVorlComponent* Older = Play("Older", FaceTrack("Face", "FaceGroupA", "Smile"));
    Frame(Older, 0.0f);
    UVFXVorlComponent* Newer = Play("Newer", FaceTrack("Face", "FaceGroupB", "Frown"));
    Frame(Newer, 0.0f);
    Frame(Older, 0.1f);
    // Ending the newer play does not switch the face by itself. The pawn still names Frown until
    // the older play gets its next frame, notices that it is the newest left and takes the face
    // back.
    FVFXVorlManager::EndVorl(Newer);
    EXPECT_FLOAT_EQ(Tree.FaceHub->Child2WeightTarget, 1.0f); // the older keeps the face
    EXPECT_EQ(Pawn->FaceAnimName, Frown);
    Frame(Older, 0.1f);
    EXPECT_FALSE(FaceOf(Older, "Face")->FaceState & VORLFACESTATE_Suspended);
    EXPECT_EQ(Tree.FaceA->FaceFXAnimName, Frown);
    EXPECT_EQ(Tree.FaceB->FaceFXAnimName, Smile);
    EXPECT_EQ(Tree.FaceB->FaceFXGroupName, GroupA);
    EXPECT_EQ(Pawn->FaceAnimName, Smile);

    // Stopping the older while a newer one runs leaves the face alone.
    UVFXVorlComponent* Third = Play("Third", FaceTrack("Face", "FaceGroupA", "Blink"));
    Frame(Third, 0.0f);
    FVFXVorlManager::EndVorl(Older);
    EXPECT_FLOAT_EQ(Tree.FaceHub->Child2WeightTarget, 1.0f);
    EXPECT_EQ(Pawn->FaceAnimName, Blink);
    FVFXVorlManager::EndVorl(Third);
    // With no face play left, the hub's target weight drops to 0 and the pawn's face name is
    // cleared.
    EXPECT_FLOAT_EQ(Tree.FaceHub->Child2WeightTarget, 0.0f);
    EXPECT_TRUE(Pawn->FaceAnimName.IsNone());
}

TEST_F(VFXTrackFaceTest, RandomFacesChooseAmongTheShorterListAndAnEmptyOnePlaysNothing)
{
    struct FCase
    {
        std::string Groups, Anims;
        TArray<FName> Allowed; // empty: nothing plays
    };
    // One index picks from both lists, so it has to stay below the shorter length. Three groups
    // with two clips allow index 0 or 1, and one group with three clips allows index 0 alone,
    // which is Blink.
    const FCase Cases[] = {
        {"\"FaceGroupA\",\"FaceGroupB\",\"FaceGroupA\"", "\"Smile\",\"Frown\"", {Smile, Frown}},
        {"\"FaceGroupB\"", "\"Blink\",\"Smile\",\"Frown\"", {Blink}},
        {"", "\"Smile\"", {}},
    };
    for (const FCase& C : Cases)
        for (uint32 Seed = 1; Seed <= 8; ++Seed)
        {
            // Seeding before the play starts makes the draw repeatable, and eight seeds give the
            // choice a chance to vary.
            appSRand(Seed);
            // A name that no clip has shows whether the track wrote to the pawn. With an empty
            // list it must still be there after the frame.
            Pawn->FaceAnimName = FName(TEXT("Kept"));
            UVFXVorlComponent* Component = Play("Rand", RandTrack("Face", C.Groups, C.Anims));
            Frame(Component, 0.0f);
            const UVFXTrackInstanceFaceFX* Inst = FaceOf(Component, "Face");
            if (C.Allowed.empty())
            {
                EXPECT_EQ(Inst->Choice, VORLFACE_NoChoice);
                EXPECT_EQ(Pawn->FaceAnimName, FName(TEXT("Kept")));
            }
            else
            {
                EXPECT_LT(size_t(Inst->Choice), C.Allowed.size()) << C.Groups << " seed " << Seed;
                EXPECT_EQ(Pawn->FaceAnimName, C.Allowed[Inst->Choice]);
            }
            Pawn->FaceInstances.clear();
            FVFXVorlManager::EndVorl(Component);
        }
}

TEST_F(VFXTrackFaceTest, LoopingFacesWrapAndWaitForEndHoldsWhileTheClipPlays)
{
    UVFXVorlComponent* Loop =
        Play("Loop", FaceTrack("Face", "FaceGroupA", "Smile", 5.0f, "        FaceFlags=1\n"));
    Frame(Loop, 0.0f);
    Frame(Loop, 0.75f);
    Frame(Loop, 0.75f);
    // Two steps of 0.75 make 1.5 seconds, and the Smile clip is 1 second long, so the position
    // wraps to 0.5.
    EXPECT_NEAR(Tree.FaceB->CurrentTime, 0.5f, 1e-5f);
    EXPECT_TRUE(Tree.FaceB->bLooping);
    FVFXVorlManager::EndVorl(Loop);

    UVFXVorlComponent* Wait =
        Play("Wait", FaceTrack("Face", "FaceGroupA", "Frown", 0.5f, "        FaceFlags=2\n"));
    Frame(Wait, 0.0f);
    Frame(Wait, 1.0f); // past the track's end, 1 s into a 2 s clip
    ASSERT_NE(FaceOf(Wait, "Face"), nullptr);
    EXPECT_FALSE(FaceOf(Wait, "Face")->IsFinished());
    // This brings the time to 2.5 seconds, past the 2 second clip, so the hold is over. The
    // component may have dropped the instance by then or still keep it as finished, and both are
    // accepted.
    Frame(Wait, 1.5f);
    EXPECT_TRUE(FaceOf(Wait, "Face") == nullptr || FaceOf(Wait, "Face")->IsFinished());
}

TEST_F(VFXTrackFaceTest, AMissingFacePartIsBuiltFromTheTemplate)
{
    // A pawn whose hub has no face part, and a template holding one.
    FVorlTestTree Bare;
    AQuorPawnBase* Plain = MakeTreePawn(Bare, true);
    // Cutting the hub down to one child removes the face part but leaves the hub for the copy to
    // be attached to.
    Bare.FaceHub->Children.resize(1);
    auto* Set = ConstructObject<UAnimSet>(Plain, GroupA);
    AddSequence(Set, "Smile", 1.0f);
    Plain->GetBodyMesh()->AnimSets.push_back(Set);
    FVorlTestTree Shape;
    MakeTreePawn(Shape, true);
    UObject* Template = Shape.FaceHub->GetOuter(); // the tree the face part lives in

    FVorlFaceNodes Nodes;
    // Without a template there is nothing to build from, so the search fails. This has to run
    // before the next call, which adds the missing part to the tree.
    EXPECT_FALSE(FindFaceFXNodes(Plain->GetBodyMesh(), nullptr, Nodes));
    ASSERT_TRUE(FindFaceFXNodes(Plain->GetBodyMesh(), Template, Nodes));
    EXPECT_EQ(Nodes.Hub, Bare.FaceHub);
    EXPECT_NE(Nodes.CrossFade, Shape.CrossFade); // a copy
    // The copied nodes must belong to this pawn's mesh and not to the template's. The clip on the
    // next line is found through the anim set that was added to this mesh.
    EXPECT_EQ(Nodes.A->SkelComponent, Plain->GetBodyMesh());
    EXPECT_TRUE(Nodes.B->PlayFaceFXAnim(GroupA, Smile));
}

TEST_F(VFXTrackFaceTest, FaceKeysAreFaceKeys)
{
    UVFXVorl* Asset = MakeVorl(VorlText("Keys", 10.0f, {FaceTrack("Face", "FaceGroupA", "Smile")}));
    // AddKeyframe returns the position in time order. The key at 1.0 goes in front of the one at
    // 2.0, so both calls return 0 and the first key ends up at index 1.
    EXPECT_EQ(Asset->Tracks[0]->AddKeyframe(2.0f), 0);
    EXPECT_EQ(Asset->Tracks[0]->AddKeyframe(1.0f), 0);
    EXPECT_NE(Cast<UVFXTrackKeyFrameFaceFX>(Asset->Tracks[0]->GetKey(1)), nullptr);
}
} // namespace
