// The five-bone skeleton the game's animation tests share, built in code:
//   0 "root"  at the origin
//   1 "spine" 10 up from root
//   2 "head"  5 up from spine
//   3 "arm"   4 along X from spine, turned a quarter about X (its own Z
//             axis is not the component's)
//   4 "jaw"   1 along X and 1 down from head
// Bones are numbered so that a depth-first walk differs from index order
// (spine: head, jaw, arm). The anim set "Body" animates all five bones:
// "Idle" (the reference pose, 2 s), "Nod" (the head pitches a quarter over
// 1 s), "Lift" (the spine rises from 10 to 20 over 1 s). The face set
// "FX_EVT" holds "Idle_01" (over 1 s the jaw drops 1 and opens a quarter).
#pragma once

#include "Platform/Engine/AnimNode.h"
#include "Tests/Platform/Engine/AnimTestKit.h"

#include <vector>

namespace QuorAnimKit
{
inline constexpr int32 Root = 0, Spine = 1, Head = 2, Arm = 3, Jaw = 4, NumBones = 5;
inline const FQuat ArmTurn = FQuat(FVector(1, 0, 0), PI / 2);
inline const FQuat QuarterPitch = FQuat(FVector(0, 1, 0), PI / 2);
} // namespace QuorAnimKit

inline USkeletalMesh* MakeFiveBoneMesh(UObject* Outer)
{
    USkeletalMesh* Mesh = ConstructObject<USkeletalMesh>(Outer, FName(TEXT("FiveBoneMesh")));
    auto Bone = [&](const TCHAR* Name, int32 Parent, FVector Pos, FQuat Orientation = FQuat::Identity)
    {
        FMeshBone B;
        B.Name = FName(Name);
        B.ParentIndex = Parent;
        B.Position = Pos;
        B.Orientation = Orientation;
        Mesh->RefSkeleton.push_back(B);
    };
    Bone(TEXT("root"), 0, {0, 0, 0});
    Bone(TEXT("spine"), 0, {0, 0, 10});
    Bone(TEXT("head"), 1, {0, 0, 5});
    Bone(TEXT("arm"), 1, {4, 0, 0}, QuorAnimKit::ArmTurn);
    Bone(TEXT("jaw"), 2, {1, 0, -1});
    Mesh->CalculateInvRefMatrices();

    // LOD 0: one vertex on the jaw, one on the arm.
    FStaticLODModel LOD;
    FSkelMeshSection Section;
    Section.BoneMap = {0, 1, 2, 3, 4};
    Section.NumVertices = 2;
    LOD.Sections.push_back(Section);
    FSoftSkinVertex OnJaw;
    OnJaw.Position = {1, 0, 14};
    OnJaw.InfluenceBones[0] = 4;
    FSoftSkinVertex OnArm;
    OnArm.Position = {4, 0, 10};
    OnArm.InfluenceBones[0] = 3;
    LOD.Vertices = {OnJaw, OnArm};
    Mesh->LODModels = {LOD};
    Mesh->LODInfo = {{1.0f, 0.0f}};
    return Mesh;
}

// The reference tracks of the five bones, for sequences to change.
inline TArray<FRawAnimSequenceTrack> FiveBoneStillTracks()
{
    return {
        {{FVector(0, 0, 0)}, {FQuat::Identity}},
        {{FVector(0, 0, 10)}, {FQuat::Identity}},
        {{FVector(0, 0, 5)}, {FQuat::Identity}},
        {{FVector(4, 0, 0)}, {QuorAnimKit::ArmTurn}},
        {{FVector(1, 0, -1)}, {FQuat::Identity}},
    };
}

inline UAnimSet* MakeFiveBoneAnimSet(UObject* Outer, const TCHAR* Name = TEXT("Body"))
{
    UAnimSet* Set = ConstructObject<UAnimSet>(Outer, FName(Name));
    Set->TrackBoneNames = {FName(TEXT("root")), FName(TEXT("spine")), FName(TEXT("head")), FName(TEXT("arm")),
                           FName(TEXT("jaw"))};
    MakeSequence(Set, TEXT("Idle"), 2.0f, FiveBoneStillTracks());
    TArray<FRawAnimSequenceTrack> Nod = FiveBoneStillTracks();
    Nod[QuorAnimKit::Head].RotKeys = {FQuat::Identity, QuorAnimKit::QuarterPitch};
    MakeSequence(Set, TEXT("Nod"), 1.0f, Nod);
    TArray<FRawAnimSequenceTrack> Lift = FiveBoneStillTracks();
    Lift[QuorAnimKit::Spine].PosKeys = {FVector(0, 0, 10), FVector(0, 0, 20)};
    MakeSequence(Set, TEXT("Lift"), 1.0f, Lift);
    return Set;
}

// The face set "FX_EVT" with "Idle_01": the jaw alone drops and opens.
inline UAnimSet* MakeFiveBoneFaceSet(UObject* Outer)
{
    UAnimSet* Set = ConstructObject<UAnimSet>(Outer, FName(TEXT("FX_EVT")));
    Set->TrackBoneNames = {FName(TEXT("jaw"))};
    MakeSequence(Set, TEXT("Idle_01"), 1.0f,
                 {{{FVector(1, 0, -1), FVector(1, 0, -2)}, {FQuat::Identity, FQuat(FVector(0, 1, 0), -PI / 2)}}});
    return Set;
}

// FAnimTest (component, tree and node helpers) on the five-bone skeleton
// and the "Body" set.
class FQuorAnimTest : public FAnimTest
{
protected:
    USkeletalMesh* MakeFixtureMesh() override { return MakeFiveBoneMesh(nullptr); }
    UAnimSet* MakeFixtureAnimSet() override { return MakeFiveBoneAnimSet(nullptr); }

    // A node of class T with NumChildren sequence children ("C0", "C1", ...
    // playing "Idle"), outered to the component.
    template <class T> T* MakeBlendNode(int32 NumChildren, const TCHAR* Name = TEXT("Blend"))
    {
        T* Node = MakeNode<T>(Comp, Name);
        for (int32 i = 0; i < NumChildren; ++i)
        {
            const FString ChildName = FString::Printf(TEXT("C%d"), i);
            Node->AddChild(FName(*ChildName), MakeSeqNode(Comp, *ChildName, TEXT("Idle")));
        }
        return Node;
    }
    // The children's weights in order.
    static std::vector<float> Weights(const UAnimNodeBlendBase* Node)
    {
        std::vector<float> Out;
        for (const FAnimBlendChild& Child : Node->Children)
            Out.push_back(Child.Weight);
        return Out;
    }
};

// Each weight within 1e-4 of the expected ones (and as many).
inline void ExpectWeights(const std::vector<float>& Expected, const std::vector<float>& Actual)
{
    ASSERT_EQ(Expected.size(), Actual.size());
    for (size_t i = 0; i < Expected.size(); ++i)
        EXPECT_NEAR(Expected[i], Actual[i], 1e-4f) << "child " << i;
}

// Every element within Tolerance.
inline void ExpectMatrixNear(const FMatrix& Expected, const FMatrix& Actual, float Tolerance = 1e-3f)
{
    for (int32 r = 0; r < 4; ++r)
        for (int32 c = 0; c < 4; ++c)
            EXPECT_NEAR(Expected.M[r][c], Actual.M[r][c], Tolerance) << "element " << r << "," << c;
}
