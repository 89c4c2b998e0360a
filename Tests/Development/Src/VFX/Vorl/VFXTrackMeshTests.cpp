// The mesh track: the timeline mesh actor it spawns, animates, moves and
// destroys, and the mesh actor tracks driving that actor.
#include "Development/Src/VFX/Vorl/VFXTrackMesh.h"
#include "Development/Src/VFX/Vorl/VFXTrackMeshActor.h"
#include "Development/Src/VFX/Vorl/VFXVorlActors.h"
#include "Platform/Engine/World.h"
#include "Tests/Development/Src/VFX/Vorl/VorlEquipTestKit.h"

#include <functional>
#include <string>

namespace
{
const FName Slash(TEXT("Slash"));

// A 10 s timeline with a point track "P" and the mesh track "Mesh" on
// MeshStart..MeshEnd; the mesh "MeshPkg.Prop" (bound height 50) with the
// blend tree and a set holding a 3 s "Slash".
class VFXTrackMeshTest : public FVorlAnimTrackTest
{
protected:
    void SetUp() override
    {
        FVorlAnimTrackTest::SetUp();
        Prop = Keep(MakeNamed<USkeletalMesh>("MeshPkg.Prop"));
        // Vertices from z = -20 to 80: a bounding box 50 units half high.
        FStaticLODModel& LOD = Prop->LODModels.emplace_back();
        // The lowest and highest vertex span 100 units, so half the height is 50; the vertex at 10
        // lies between them and changes nothing. The placement test depends on this 50.
        for (const float Z : {-20.0f, 80.0f, 10.0f})
            LOD.Vertices.push_back(FSoftSkinVertex{FVector(0, 5, Z)});
        Set = Keep(MakeAnimSet({{u"Slash", 3.0f}}));
        Tree = Keep(MakeVorlBlendTree());
    }
    UVFXVorlComponent* Play(const std::string& MeshProps, TArray<FVorlTrackDesc> Tracks = {},
                            const std::function<void(UVFXTrackMesh*)>& Setup = {}, float MeshEnd = 5.0f,
                            const FVorlPlayParam& Request = FVorlPlayParam())
    {
        // The point track becomes index 0 and the mesh track index 1, so tracks passed by a test
        // start at index 2. MeshProps is appended as raw property text and has to consist of
        // complete, indented lines.
        Tracks.insert(Tracks.begin(), {{"VorlTestTrack", "P", VORLTRACK_Enabled, 0.0f, 10.0f},
                                       {"VFXTrackMesh", "Mesh", VORLTRACK_Enabled, 0.0f, MeshEnd,
                                        "        LocationPoint=P\n        RotationPoint=P\n" + MeshProps}});
        Asset = MakeVorl(VorlText("VT_Mesh", 10.0f, Tracks));
        if (!Asset)
            return nullptr;
        auto* T = Cast<UVFXTrackMesh>(Asset->Tracks[1]);
        // Objects are assigned on the parsed track because the text built here carries plain
        // properties only. These are defaults that let a test change just what it is about.
        T->SkeletalMesh = Prop;
        T->AnimTreeTemplate = Tree;
        T->AnimSets = {Set};
        T->AnimSeqName = Slash;
        T->ScaleCurve.Distribution = MakeConstantCurve(1.0f);
        // Runs after the defaults, so it can replace them, and after Asset is set, so it can also
        // reach the other tracks through Asset. It has to finish before PlayVorl starts the
        // timeline.
        if (Setup)
            Setup(T);
        Component = PlayVorl(Asset, Request);
        return Component;
    }
    UVFXTrackInstanceMesh* MeshInst() const
    {
        // Looked up by name on the component of the latest play, so the result changes with each
        // Play.
        return Cast<UVFXTrackInstanceMesh>(InstanceOf(Component, "Mesh"));
    }
    USkeletalMesh* Prop = nullptr;
    UAnimSet* Set = nullptr;
    UAnimTree* Tree = nullptr;
    UVFXVorl* Asset = nullptr;
};

TEST_F(VFXTrackMeshTest, StartSpawnsTheActorWithTheMeshTreeSetsAndAnimation)
{
    struct FCase
    {
        const char* Name;
        uint32 Flags;
        float BlendTime;
        float FadeTime; // of the cross-fade to node B
        bool bLoop;
        uint32 ComponentBit;
    };
    // The second case also shows that the track's option flag arrives as a different flag on the
    // spawned component, while the first expects that component bit to stay clear.
    const FCase Cases[] = {
        {"a blend time of 0 takes the shortest", 0, 0.0f, 0.0001f, false, 0},
        {"blend time, loop and option", VORLMESH_Loop | VORLMESH_SkelOption, 0.3f, 0.3f, true,
         VORLMESH_ComponentOption},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        Play("        MeshFlags=" + std::to_string(C.Flags) +
             "\n        BlendTime=" + std::to_string(C.BlendTime) + "\n");
        Frame(Component, 0.0f);
        UVFXTrackInstanceMesh* I = MeshInst();
        AVFXVorlSkeletalMeshActor* Actor = I->MeshActor;
        ASSERT_NE(Actor, nullptr);
        EXPECT_EQ(Actor->GetWorld(), World);
        EXPECT_TRUE(Actor->HasAnyFlags(RF_Transient));
        // Compared with the whole mask, so every flag in it has to be set and not just one of
        // them.
        EXPECT_EQ(Actor->ActorFlags & VORLMESH_ActorFlags, VORLMESH_ActorFlags);
        EXPECT_EQ(I->GetVorlMeshActor(), Actor);
        USkeletalMeshComponent* Skel = I->MeshComponent;
        ASSERT_EQ(Skel, Actor->SkeletalMeshComponent);
        EXPECT_EQ(Skel->SkeletalMesh, Prop);
        EXPECT_EQ(Skel->AnimTreeTemplate, Tree);
        EXPECT_EQ(Skel->AnimSets, TArray<UAnimSet*>{Set});
        EXPECT_EQ(Component->AnimSets, TArray<UAnimSet*>{Set});
        EXPECT_EQ(Skel->ComponentFlags & VORLMESH_ComponentOption, C.ComponentBit);
        EXPECT_EQ(I->AnimName, Slash);
        const FVorlBlendNodes N = FindVorlBlendNodes(Skel);
        ASSERT_TRUE(N);
        // Both nodes start on the same sequence, since a newly spawned actor has nothing earlier
        // to fade from.
        for (UAnimNodeSequence* Node : {N.A, N.B})
        {
            EXPECT_EQ(Node->AnimSeqName, Slash);
            EXPECT_TRUE(Node->bPlaying);
        }
        EXPECT_EQ(N.B->bLooping, C.bLoop);
        EXPECT_FLOAT_EQ(N.Blend->AlphaA, 1.0f); // at once
        EXPECT_FLOAT_EQ(N.Blend->AlphaB, 0.0f);
        EXPECT_FLOAT_EQ(N.Blend->TargetB, 1.0f);
        EXPECT_FLOAT_EQ(N.Blend->TimeB, C.FadeTime);
        Component->StopAll();
    }
}

TEST_F(VFXTrackMeshTest, TheActorFollowsThePointAndSitsItsScaledBoundHeightBelow)
{
    struct FCase
    {
        float Scale;
        float Z; // of the actor under a point at height 30
    };
    // The actor's height is the point's 30 minus 50 times the scale: 30 - 50 = -20, 30 - 100 =
    // -70, and 30 for a scale of 0.
    for (const FCase& C : {FCase{1.0f, -20.0f}, FCase{2.0f, -70.0f}, FCase{0.0f, 30.0f}})
    {
        SCOPED_TRACE(C.Scale);
        Play({}, {}, [&](UVFXTrackMesh* T) { T->ScaleCurve.Distribution = MakeConstantCurve(C.Scale); });
        // The point is moved by hand before the first frame, so the mesh track already finds these
        // values when it spawns the actor.
        InstanceOf(Component, "P")->Location = FVector(10, 20, 30);
        InstanceOf(Component, "P")->Rotation = FRotator(0, 16384, 0);
        Frame(Component, 0.1f);
        AVFXVorlSkeletalMeshActor* Actor = MeshInst()->MeshActor;
        ASSERT_NE(Actor, nullptr);
        EXPECT_EQ(Actor->Location, FVector(10, 20, C.Z));
        EXPECT_EQ(Actor->Rotation, FRotator(0, 16384, 0));
        EXPECT_FLOAT_EQ(MeshInst()->MeshComponent->Scale, C.Scale);
        // The instance keeps the unshifted position of the point; the drop by the bound height
        // applies to the actor alone.
        EXPECT_EQ(MeshInst()->Location, FVector(10, 20, 30));
        Component->StopAll();
    }
}

TEST_F(VFXTrackMeshTest, TheStopDestroysTheActorEvenWhenThePlayEndsEarly)
{
    Play({});
    Frame(Component, 0.1f);
    UVFXTrackInstanceMesh* I = MeshInst();
    // Held in a local because the stop clears I->MeshActor, and the checks still have to read the
    // actor afterwards.
    AVFXVorlSkeletalMeshActor* Actor = I->MeshActor;
    ASSERT_NE(Actor, nullptr);
    // Stands for a face track still registered on the actor; the stop has to empty this list as
    // well.
    Actor->FaceInstances.push_back(I);
    FVFXVorlManager::EndVorl(Component); // at 0.1 s of a 5 s track
    EXPECT_TRUE(Actor->bDeleteMe);
    EXPECT_TRUE(Actor->FaceInstances.empty());
    EXPECT_EQ(I->MeshActor, nullptr);
    EXPECT_EQ(I->GetVorlMeshActor(), nullptr);
}

TEST_F(VFXTrackMeshTest, HoldToAnimEndKeepsTheInstanceUnfinishedUntilTheAnimationHasPlayed)
{
    struct FCase
    {
        uint32 Flags;
        float LocalTime;
        bool bFinished;
    };
    // A 3 s animation on a track ending at 1 s.
    const FCase Cases[] = {
        {VORLMESH_HoldToAnimEnd, 0.5f, false},
        {VORLMESH_HoldToAnimEnd, 1.5f, false},
        {VORLMESH_HoldToAnimEnd, 3.1f, true},
        {0, 1.5f, true},
        {0, 0.5f, false},
    };
    for (const FCase& C : Cases)
    {
        Play("        MeshFlags=" + std::to_string(C.Flags) + "\n", {}, {}, 1.0f);
        Frame(Component, 0.0f);
        // Set after the starting frame, so IsFinished can be asked about 3.1 s without playing
        // that long.
        MeshInst()->LocalTime = C.LocalTime;
        EXPECT_EQ(MeshInst()->IsFinished(), C.bFinished) << C.Flags << " at " << C.LocalTime;
        Component->StopAll();
    }
}

TEST_F(VFXTrackMeshTest, AMeshMissingOrNotBuildableSpawnsNothing)
{
    AQuorPawnBase* Caster = Keep(MakeUnitPawn("CA0100_00_00.CA0101_SK_00", ""));
    FVorlPlayParam WithCaster;
    WithCaster.Caster = Caster;
    struct FCase
    {
        const char* Name;
        const char* Template;
        uint32 Flags;
        const FVorlPlayParam* Request;
        USkeletalMesh* Expected;
    };
    const FVorlPlayParam NoUnits;
    // Just the first case can build a mesh: it has a caster, does not ask for the target and names
    // a mesh that exists. Each of the others breaks one of these conditions.
    const FCase Cases[] = {
        {"built from the caster", "MeshPkg.Prop", 0, &WithCaster, Prop},
        {"no caster to build from", "MeshPkg.Prop", 0, &NoUnits, nullptr},
        {"the target is asked for and missing", "MeshPkg.Prop", VORLMESH_UseTarget, &WithCaster, nullptr},
        {"no such mesh", "MeshPkg.Nothing", 0, &WithCaster, nullptr},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        // Counted before Play, so an actor spawned by a failed build would show up in the
        // comparison below.
        const size_t ActorsBefore = World->GetActors().size();
        Play(
            "        MeshFlags=" + std::to_string(C.Flags) + "\n", {},
            [&](UVFXTrackMesh* T)
            {
                // Clearing the mesh that Play assigned forces the track to build one from the
                // name.
                T->SkeletalMesh = nullptr;
                T->MeshNameA = FString::FromUtf8(C.Template);
            },
            5.0f, *C.Request);
        Frames(2, 0.1f);
        UVFXTrackInstanceMesh* I = MeshInst();
        if (C.Expected)
        {
            ASSERT_NE(I->MeshComponent, nullptr);
            EXPECT_EQ(I->MeshComponent->SkeletalMesh, C.Expected);
            // The build also writes the name it used back to the track in the asset, not to the
            // instance.
            EXPECT_EQ(Cast<UVFXTrackMesh>(Asset->Tracks[1])->MeshNameB, FString(TEXT("MeshPkg.Prop")));
        }
        else
        {
            EXPECT_EQ(I->MeshActor, nullptr);
            EXPECT_EQ(I->MeshComponent, nullptr);
            EXPECT_EQ(World->GetActors().size(), ActorsBefore);
        }
        Component->StopAll();
    }
}

TEST_F(VFXTrackMeshTest, ATreeWithoutTheBlendNodeShowsTheMeshWithoutAnimation)
{
    // A newly constructed tree has no blend node. The mesh must still appear, and AnimName stays
    // none although Play asked for Slash.
    Play({}, {}, [this](UVFXTrackMesh* T) { T->AnimTreeTemplate = Keep(ConstructObject<UAnimTree>()); });
    Frame(Component, 0.1f);
    ASSERT_NE(MeshInst()->MeshComponent, nullptr);
    EXPECT_EQ(MeshInst()->MeshComponent->SkeletalMesh, Prop);
    EXPECT_TRUE(MeshInst()->AnimName.IsNone());
}

// The mesh actor tracks find the actor through the mesh track's instance.
TEST_F(VFXTrackMeshTest, TheMeshActorTracksDriveTheSpawnedActor)
{
    Play({},
         {{"VFXTrackMeshAnim", "Anim", VORLTRACK_Enabled, 0.5f, 5.0f},
          {"VFXTrackMeshAlpha", "Alpha", VORLTRACK_Enabled, 0.5f, 1.0f}},
         [&](UVFXTrackMesh* T)
         {
             // The spawned actor gets this same Set, so Spin has to be in it for the animation
             // track to find the sequence.
             Set->Sequences.push_back(MakeAnimSet({{u"Spin", 1.5f}})->Sequences[0]);
             auto* Anim = Cast<UVFXTrackMeshAnim>(Asset->Tracks[2]);
             // The tracks refer to the mesh track by its name, which is how they reach the actor
             // it spawned.
             Anim->MeshTrack = T->m_strName;
             Anim->AnimName = FName(TEXT("Spin"));
             Anim->CrossFadeTime = 0.2f;
             auto* Alpha = Cast<UVFXTrackMeshAlpha>(Asset->Tracks[3]);
             Alpha->MeshTrack = T->m_strName;
             Alpha->AlphaCurve.Distribution = MakeConstantCurve(0.4f);
         });
    // The mesh track spawns its actor here at time 0, half a second before the other two tracks
    // start and look for it.
    Frame(Component, 0.0f);
    // Reaches 0.6 s, so both tracks have started at 0.5 and are still running.
    Frames(6, 0.1f);
    AVFXVorlSkeletalMeshActor* Actor = MeshInst()->MeshActor;
    ASSERT_NE(Actor, nullptr);
    auto* Anim = Cast<UVFXTrackInstanceMeshAnim>(InstanceOf(Component, "Anim"));
    EXPECT_EQ(Anim->Pawn, Actor);
    EXPECT_EQ(Actor->VorlAnimName, FName(TEXT("Spin")));
    const FVorlBlendNodes N = FindVorlBlendNodes(MeshInst()->MeshComponent);
    EXPECT_EQ(N.B->AnimSeqName, FName(TEXT("Spin")));
    EXPECT_FLOAT_EQ(N.Blend->TimeB, 0.2f);
    EXPECT_FLOAT_EQ(Actor->ActorAlpha, 0.4f);
    // The animation track would run until 5 s, so the actor is destroyed while a track driving it
    // is still active.
    Component->StopAll();
    EXPECT_TRUE(Actor->bDeleteMe);
}
} // namespace
