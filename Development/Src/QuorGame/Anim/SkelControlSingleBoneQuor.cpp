/*
 * Works out where a controlled bone and its subtree go when the bone is moved, turned or both.
 * GetAffectedBones fixes the order of the bones, and CalculateNewBoneTransforms calls it itself so
 * that its matrices match that list one to one. The whole change is gathered in one matrix in the
 * bone's own frame and then applied to the descendants as well.
 */
#include "Development/Src/QuorGame/Anim/SkelControlSingleBoneQuor.h"

#include "Platform/Core/Object/Class.h"
#include "Platform/Core/Object/Property.h"
#include "Platform/Engine/Actor.h"
#include "Platform/Engine/SkeletalMeshComponent.h"

IMPLEMENT_CLASS(USkelControlSingleBoneQuor)

void USkelControlSingleBoneQuor::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(USkelControlSingleBoneQuor, ControlledBoneName, CPF_Edit);
    VDK_PROPERTY(USkelControlSingleBoneQuor, bApplyTranslation, CPF_Edit);
    VDK_PROPERTY(USkelControlSingleBoneQuor, bAddTranslation, CPF_Edit);
    VDK_PROPERTY(USkelControlSingleBoneQuor, bApplyRotation, CPF_Edit);
    VDK_PROPERTY(USkelControlSingleBoneQuor, bAddRotation, CPF_Edit);
    VDK_PROPERTY(USkelControlSingleBoneQuor, BoneTranslation, CPF_Edit);
    VDK_PROPERTY(USkelControlSingleBoneQuor, BoneRotation, CPF_Edit);
}

namespace
{
// Recurses as soon as a child is found, so with 1 and 2 under 0 and 3 under 1 the order from bone
// 0 is 1, 3, 2. The I != Bone test keeps a bone that is its own parent from recursing without end.
void _AppendDescendants(const TArray<FMeshBone>& Bones, int32 Bone, TArray<int32>& Out)
{
    for (int32 I = 1; I < int32(Bones.size()); ++I)
        if (I != Bone && Bones[size_t(I)].ParentIndex == Bone)
        {
            Out.push_back(I);
            _AppendDescendants(Bones, I, Out);
        }
}
} // namespace

void USkelControlSingleBoneQuor::GetAffectedBones(int32, USkeletalMeshComponent* SkelComp, TArray<int32>& Out)
{
    Out.clear();
    const USkeletalMesh* Mesh = SkelComp ? SkelComp->SkeletalMesh : nullptr;
    // Bone 0 stands in for a missing name, but a mesh without bones has
    // nothing to move (and no matrix to read).
    if (!Mesh || Mesh->RefSkeleton.empty())
        return;
    const int32 Bone = Max(Mesh->MatchRefBone(ControlledBoneName), 0);
    Out.push_back(Bone);
    _AppendDescendants(Mesh->RefSkeleton, Bone, Out);
}

void USkelControlSingleBoneQuor::CalculateNewBoneTransforms(int32 BoneIndex, USkeletalMeshComponent* SkelComp,
                                                            TArray<FMatrix>& Out)
{
    Out.clear();
    TArray<int32> Bones;
    GetAffectedBones(BoneIndex, SkelComp, Bones);
    // One missing matrix gives up the whole result, since a shorter list would no longer match the
    // affected bones. A null SkelComp is not read here, because the bone list is then empty.
    for (int32 Bone : Bones)
        if (size_t(Bone) >= SkelComp->SpaceBases.size())
            return;
    if (Bones.empty())
        return;
    const FMatrix B = SkelComp->SpaceBases[size_t(Bones[0])];
    const FMatrix InvB = B.Inverse();
    FMatrix Delta;
    if (bApplyRotation)
    {
        const FMatrix R = FRotationMatrix(BoneRotation);
        if (bAddRotation)
            Delta = R;
        else
        {
            // Delta is multiplied by B later, so taking out B's own rotation and scale here leaves
            // R as the bone's component-space axes.
            FMatrix BRotation = B;
            BRotation.SetOrigin(FVector(0, 0, 0));
            Delta = R * BRotation.Inverse();
        }
        // The turn pivots on the bone's origin. The translation must be set after this line, which
        // would wipe it.
        Delta.SetOrigin(FVector(0, 0, 0));
    }
    // An absolute translation is the bone's component-space position: the
    // offset from where the bone is, taken into the bone's frame.
    if (bApplyTranslation)
        Delta.SetOrigin(bAddTranslation ? BoneTranslation : FVector(InvB.TransformFVector(BoneTranslation)));
    // B * Carry equals Delta * B, and the same Carry on a descendant keeps its pose relative to
    // the bone.
    const FMatrix Carry = InvB * Delta * B;
    Out.push_back(B * Carry);
    for (size_t I = 1; I < Bones.size(); ++I)
        Out.push_back(SkelComp->SpaceBases[size_t(Bones[I])] * Carry);
}

FMatrix USkelControlSingleBoneQuor::GetWidgetTM(int32, USkeletalMeshComponent* SkelComp, int32 BoneIndex)
{
    if (!SkelComp)
        return FMatrix::Identity;
    const FMatrix& ComponentToWorld = SkelComp->LocalToWorld;
    const AActor* Owner = SkelComp->GetOwner();
    const FMatrix ComponentToFrame = Owner ? ComponentToWorld * Owner->LocalToWorld().Inverse() : ComponentToWorld;
    // With an owner the component's terms cancel and leave the owner's LocalToWorld, so the widget
    // takes the actor's axes.
    FMatrix Widget = ComponentToFrame.Inverse() * ComponentToWorld;
    const bool bHasBone = BoneIndex >= 0 && size_t(BoneIndex) < SkelComp->SpaceBases.size();
    const FVector BoneOrigin = bHasBone ? SkelComp->SpaceBases[size_t(BoneIndex)].GetOrigin() : FVector(0, 0, 0);
    Widget.SetOrigin(ComponentToWorld.TransformFVector(BoneOrigin));
    return Widget;
}
