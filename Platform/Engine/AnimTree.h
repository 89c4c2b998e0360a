// The root of an animation tree: one child pose, the skeletal controls by
// bone, and the face animations.
#pragma once

#include "Platform/Engine/AnimNode.h"

class UAnimSet;
class USkelControlBase;

// The controls acting on one bone, chained through NextControl.
struct FSkelControlListHead
{
    DECLARE_STRUCT(FSkelControlListHead)
    static void StaticRegisterProperties(UScriptStruct*);
    FName BoneName;
    USkelControlBase* ControlHead = nullptr;
    int32 BoneIndex = INDEX_NONE; // resolved by InitAnim
};

class UAnimTree : public UAnimNodeBlendBase
{
    DECLARE_CLASS(UAnimTree, UAnimNodeBlendBase, CLASS_None, Engine)
public:
    static void StaticRegisterProperties(UClass*);
    void InitAnim(USkeletalMeshComponent* MeshComp, UAnimNodeBlendBase* Parent) override;
    // Child 0's pose (the reference pose without one).
    void GetBoneAtoms(TArray<FBoneAtom>& Atoms) override;

    // The control of that name, nullptr when none.
    USkelControlBase* FindSkelControl(FName ControlName) const;
    // Every control, list by list, in chain order.
    void GetSkelControls(TArray<USkelControlBase*>& Out) const;

    TArray<FSkelControlListHead> SkelControlLists;
    UAnimSet* FaceFXAnimations = nullptr;
};
