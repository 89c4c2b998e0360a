/*
 * Forms the root of an animation tree: it hands the pose request to its first child and keeps
 * per-bone chains of skeletal controls. InitAnim resolves each chain's bone name to an index, and
 * lookups by name walk the collected chains.
 */
#include "Platform/Engine/AnimTree.h"

#include "Platform/Engine/AnimSet.h"
#include "Platform/Engine/SkelControl.h"
#include "Platform/Engine/SkeletalMeshComponent.h"

#include <algorithm>

IMPLEMENT_STRUCT(FSkelControlListHead)
IMPLEMENT_CLASS(UAnimTree)

void FSkelControlListHead::StaticRegisterProperties(UScriptStruct*)
{
    VDK_PROPERTY(FSkelControlListHead, BoneName, CPF_Edit);
    VDK_PROPERTY(FSkelControlListHead, ControlHead, CPF_Edit);
}

void UAnimTree::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UAnimTree, SkelControlLists, CPF_Edit);
    VDK_PROPERTY(UAnimTree, FaceFXAnimations, CPF_Edit);
}

void UAnimTree::InitAnim(USkeletalMeshComponent* MeshComp, UAnimNodeBlendBase* Parent)
{
    Super::InitAnim(MeshComp, Parent);
    // The indices belong to the current mesh, so a mesh change needs another InitAnim; without a
    // mesh they become INDEX_NONE.
    for (FSkelControlListHead& Head : SkelControlLists)
        Head.BoneIndex =
            MeshComp && MeshComp->SkeletalMesh ? MeshComp->MatchRefBone(Head.BoneName) : INDEX_NONE;
}

void UAnimTree::GetBoneAtoms(TArray<FBoneAtom>& Atoms)
{
    // The child's pose passes through whole, whatever its weight.
    if (!Children.empty() && Children[0].Anim)
        Children[0].Anim->GetBoneAtoms(Atoms);
    else
        FillRefPose(Atoms);
}

USkelControlBase* UAnimTree::FindSkelControl(FName ControlName) const
{
    if (ControlName.IsNone())
        return nullptr;
    TArray<USkelControlBase*> All;
    GetSkelControls(All);
    for (USkelControlBase* Control : All)
        if (Control->ControlName == ControlName)
            return Control;
    return nullptr;
}

void UAnimTree::GetSkelControls(TArray<USkelControlBase*>& Out) const
{
    // The check covers all of Out, so a chain A, B, A yields A and B, and a chain also stops where
    // it joins one already collected.
    for (const FSkelControlListHead& Head : SkelControlLists)
        // A control met again ends the chain (a chain that loops).
        for (USkelControlBase* C = Head.ControlHead; C && std::find(Out.begin(), Out.end(), C) == Out.end();
             C = C->NextControl)
            Out.push_back(C);
}
