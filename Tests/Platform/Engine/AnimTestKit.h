// A small skeleton for the animation tests, built in code:
//   0 "root" at the origin
//   1 "spine" 10 up from root        (socket "R_Wep": 2 along X, yaw 90)
//   2 "head" 5 up from spine
//   3 "LeftLeg" 0 along Y from root, (hip) -> 4 "LeftKnee" 10 down -> 5 "LeftFoot" 10 down
// and an anim set "Figure" with "idle" (all still) and "run" (spine rises
// from 10 to 20 over 1 s and turns a quarter yaw; notify "Step" at 0.5 s).
#pragma once

#include "Platform/Engine/AnimNodeSequence.h"
#include "Platform/Engine/AnimTree.h"
#include "Platform/Engine/SkelControl.h"
#include "Platform/Engine/SkeletalMeshComponent.h"
#include "Tests/Support/TestSupport.h"

#include <gtest/gtest.h>

inline const FQuat QuarterYaw = FQuat(FVector(0, 0, 1), PI / 2);

inline USkeletalMesh* MakeTestMesh(UObject* Outer)
{
    USkeletalMesh* Mesh = ConstructObject<USkeletalMesh>(Outer, FName(TEXT("TestMesh")));
    auto Bone = [&](const TCHAR* Name, int32 Parent, FVector Pos)
    {
        FMeshBone B;
        B.Name = FName(Name);
        B.ParentIndex = Parent;
        B.Position = Pos;
        Mesh->RefSkeleton.push_back(B);
    };
    Bone(TEXT("root"), 0, {0, 0, 0});
    Bone(TEXT("spine"), 0, {0, 0, 10});
    Bone(TEXT("head"), 1, {0, 0, 5});
    Bone(TEXT("LeftLeg"), 0, {0, 0, 0});
    Bone(TEXT("LeftKnee"), 3, {0, 0, -10});
    Bone(TEXT("LeftFoot"), 4, {0, 0, -10});
    Mesh->CalculateInvRefMatrices();

    USkeletalMeshSocket* Socket = ConstructObject<USkeletalMeshSocket>(Mesh, FName(TEXT("R_Wep")));
    Socket->SocketName = FName(TEXT("R_Wep"));
    Socket->BoneName = FName(TEXT("spine"));
    Socket->RelativeLocation = {2, 0, 0};
    Socket->RelativeRotation = FRotator(0, 16384, 0);
    Mesh->Sockets.push_back(Socket);

    // LOD 0: one vertex on the head, one shared half and half by spine and root.
    FStaticLODModel LOD;
    FSkelMeshSection Section;
    Section.BoneMap = {0, 1, 2};
    Section.NumVertices = 2;
    LOD.Sections.push_back(Section);
    FSoftSkinVertex OnHead;
    OnHead.Position = {1, 0, 15};
    OnHead.InfluenceBones[0] = 2;
    FSoftSkinVertex Shared;
    Shared.Position = {0, 0, 10};
    Shared.InfluenceBones[0] = 0;
    Shared.InfluenceBones[1] = 1;
    Shared.InfluenceWeights[0] = 128;
    Shared.InfluenceWeights[1] = 127;
    LOD.Vertices = {OnHead, Shared};
    Mesh->LODModels = {LOD, LOD, LOD};
    Mesh->LODInfo = {{1.0f, 0.0f}, {0.5f, 0.05f}, {0.2f, 0.05f}};
    return Mesh;
}

inline UAnimSequence* MakeSequence(UAnimSet* Set, const TCHAR* Name, float Length,
                                   TArray<FRawAnimSequenceTrack> Tracks)
{
    UAnimSequence* Seq = ConstructObject<UAnimSequence>(Set, FName(Name));
    Seq->SequenceName = FName(Name);
    Seq->SequenceLength = Length;
    Seq->NumFrames = 2;
    Seq->RawAnimData = std::move(Tracks);
    Set->Sequences.push_back(Seq);
    return Seq;
}

inline UAnimSet* MakeTestAnimSet(UObject* Outer, const TCHAR* Name = TEXT("Figure"))
{
    UAnimSet* Set = ConstructObject<UAnimSet>(Outer, FName(Name));
    Set->TrackBoneNames = {FName(TEXT("root")), FName(TEXT("spine")), FName(TEXT("head"))};
    FRawAnimSequenceTrack Still{{FVector(0, 0, 0)}, {FQuat::Identity}};
    FRawAnimSequenceTrack Spine{{FVector(0, 0, 10)}, {FQuat::Identity}};
    FRawAnimSequenceTrack Head{{FVector(0, 0, 5)}, {FQuat::Identity}};
    MakeSequence(Set, TEXT("idle"), 2.0f, {Still, Spine, Head});
    FRawAnimSequenceTrack RunSpine{{FVector(0, 0, 10), FVector(0, 0, 20)}, {QuarterYaw, QuarterYaw}};
    UAnimSequence* Run = MakeSequence(Set, TEXT("run"), 1.0f, {Still, RunSpine, Head});
    Run->Notifies = {{0.5f, FName(TEXT("Step"))}};
    return Set;
}

// The component with the test mesh and anim set, at the origin.
class FAnimTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        appRegisterAnimationClasses();
        UObject::StaticInitClasses();
        Mesh = MakeFixtureMesh();
        Mesh->AddToRoot();
        Set = MakeFixtureAnimSet();
        Set->AddToRoot();
        Comp = ConstructObject<USkeletalMeshComponent>();
        Comp->AddToRoot();
        Comp->SetSkeletalMesh(Mesh);
        Comp->AnimSets.push_back(Set);
    }
    void TearDown() override
    {
        for (UObject* O :
             {static_cast<UObject*>(Comp), static_cast<UObject*>(Set), static_cast<UObject*>(Mesh)})
            O->RemoveFromRoot();
        UObject::CollectGarbage();
    }
    // The skeleton and the anim set of the fixture; other kits give theirs.
    virtual USkeletalMesh* MakeFixtureMesh() { return MakeTestMesh(nullptr); }
    virtual UAnimSet* MakeFixtureAnimSet() { return MakeTestAnimSet(nullptr); }
    template <class T> T* MakeNode(UObject* Outer, const TCHAR* Name)
    {
        T* Node = ConstructObject<T>(Outer);
        Node->NodeName = FName(Name);
        return Node;
    }
    UAnimNodeSequence* MakeSeqNode(UObject* Outer, const TCHAR* Name, const TCHAR* Anim)
    {
        UAnimNodeSequence* Node = MakeNode<UAnimNodeSequence>(Outer, Name);
        Node->AnimSeqName = FName(Anim);
        return Node;
    }
    // A tree of one child, given straight to the component.
    UAnimTree* UseTree(UAnimNode* Child)
    {
        UAnimTree* Tree = Cast<UAnimTree>(Child->GetOuter());
        if (!Tree)
            Tree = ConstructObject<UAnimTree>(Comp);
        Tree->Children.clear();
        Tree->AddChild(FName(TEXT("Child")), Child);
        Comp->Animations = Tree;
        Comp->InitAnimTree();
        return Tree;
    }
    USkeletalMesh* Mesh = nullptr;
    UAnimSet* Set = nullptr;
    USkeletalMeshComponent* Comp = nullptr;
};

inline void ExpectVectorNear(const FVector& Expected, const FVector& Actual, float Tolerance = 1e-3f)
{
    EXPECT_NEAR(Expected.X, Actual.X, Tolerance);
    EXPECT_NEAR(Expected.Y, Actual.Y, Tolerance);
    EXPECT_NEAR(Expected.Z, Actual.Z, Tolerance);
}
