// A control that moves and/or turns one bone and carries its whole subtree
// along, the children keeping their pose relative to it.
#pragma once

#include "Platform/Engine/SkelControl.h"

class USkelControlSingleBoneQuor : public USkelControlBase
{
    DECLARE_CLASS(USkelControlSingleBoneQuor, USkelControlBase, CLASS_None, Engine)
public:
    static void StaticRegisterProperties(UClass*);

    // The controlled bone (bone 0 when the mesh has no bone of that name),
    // then its descendants depth first, lower indices first. Nothing when
    // the mesh has no bones.
    void GetAffectedBones(int32 BoneIndex, USkeletalMeshComponent* SkelComp,
                          TArray<int32>& OutBoneIndices) override;
    // One matrix per affected bone, in the same order: the bone's turned
    // and moved transform, and each descendant's carried along with it.
    void CalculateNewBoneTransforms(int32 BoneIndex, USkeletalMeshComponent* SkelComp,
                                    TArray<FMatrix>& OutBoneTransforms) override;
    // The translation widget, when the control moves the bone.
    int32 GetWidgetCount() override { return bApplyTranslation ? 1 : 0; }
    // The owner's frame (the component's frame without an owner) at the
    // bone's world location.
    FMatrix GetWidgetTM(int32 WidgetIndex, USkeletalMeshComponent* SkelComp, int32 BoneIndex) override;
    void HandleWidgetDrag(int32 /*WidgetIndex*/, const FVector& DragVec) override { BoneTranslation += DragVec; }
    FName GetControlledBoneName() const override { return ControlledBoneName; }

    FName ControlledBoneName;
    bool bApplyTranslation = false;
    bool bAddTranslation = false; // an offset in the bone's own frame, else a position
    bool bApplyRotation = false;
    bool bAddRotation = false; // a turn in the bone's own frame, else a component-space rotation
    FVector BoneTranslation = FVector(0, 0, 0);
    FRotator BoneRotation;
};
