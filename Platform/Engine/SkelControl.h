// Skeletal controls: after the pose is composed, each control replaces the
// component-space transforms of a few bones, mixed in by its strength.
#pragma once

#include "Platform/Core/Math.h"
#include "Platform/Core/Object/ObjectModel.h"

class USkeletalMeshComponent;

class USkelControlBase : public UObject
{
    DECLARE_CLASS(USkelControlBase, UObject, CLASS_None, Engine)
public:
    static void StaticRegisterProperties(UClass*);

    // Strength toward 1 (over BlendInTime) or 0 (over BlendOutTime).
    void SetSkelControlActive(bool bInActive);
    // Strength toward a value over a time (0 or less: at once).
    void SetSkelControlStrength(float NewStrength, float InBlendTime);
    virtual void TickSkelControl(float DeltaSeconds, USkeletalMeshComponent* SkelComp);
    bool IsActive() const { return StrengthTarget > 0.0f; }

    // The bones the control replaces, for a control on BoneIndex.
    virtual void GetAffectedBones(int32 BoneIndex, USkeletalMeshComponent* SkelComp,
                                  TArray<int32>& OutBoneIndices);
    // Their new component-space transforms, one per affected bone. The
    // base leaves them as they are.
    virtual void CalculateNewBoneTransforms(int32 BoneIndex, USkeletalMeshComponent* SkelComp,
                                            TArray<FMatrix>& OutBoneTransforms);
    // The editor's widgets: how many, the world frame of one for a control
    // on BoneIndex, and a drag of it by DragVec (world units). None by default.
    virtual int32 GetWidgetCount() { return 0; }
    virtual FMatrix GetWidgetTM(int32 WidgetIndex, USkeletalMeshComponent* SkelComp, int32 BoneIndex);
    virtual void HandleWidgetDrag(int32 /*WidgetIndex*/, const FVector& /*DragVec*/) {}
    // The bone a control names itself: a control in the component's game
    // bone controllers acts on it. None by default (such a control is
    // passed over there).
    virtual FName GetControlledBoneName() const { return FName(); }

    FName ControlName;
    float ControlStrength = 1.0f;
    float BlendInTime = 0.0f;
    float BlendOutTime = 0.0f;
    float StrengthTarget = 1.0f;
    float BlendTimeToGo = 0.0f;
    USkelControlBase* NextControl = nullptr;
};

// Turns a bone so that one of its axes points at a target.
class USkelControlLookAt : public USkelControlBase
{
    DECLARE_CLASS(USkelControlLookAt, USkelControlBase, CLASS_None, Engine)
public:
    static void StaticRegisterProperties(UClass*);
    void CalculateNewBoneTransforms(int32 BoneIndex, USkeletalMeshComponent* SkelComp,
                                    TArray<FMatrix>& OutBoneTransforms) override;
    // World space (or component space with bTargetInComponentSpace).
    void SetTargetLocation(const FVector& NewTarget) { TargetLocation = NewTarget; }

    FVector TargetLocation = FVector(0, 0, 0);
    uint8 LookAtAxis = 0; // 0 X, 1 Y, 2 Z of the bone
    bool bInvertLookAtAxis = false;
    bool bTargetInComponentSpace = false;
    float MaxAngle = 0.0f; // degrees from the animated direction; 0: no limit
};

// Two-bone reach: the control's bone (the end), its parent (the joint) and
// grandparent (the root) are turned so that the end reaches EffectorLocation
// (component space), bending toward where the joint already is.
class USkelControlLimb : public USkelControlBase
{
    DECLARE_CLASS(USkelControlLimb, USkelControlBase, CLASS_None, Engine)
public:
    static void StaticRegisterProperties(UClass*);
    void GetAffectedBones(int32 BoneIndex, USkeletalMeshComponent* SkelComp,
                          TArray<int32>& OutBoneIndices) override;
    void CalculateNewBoneTransforms(int32 BoneIndex, USkeletalMeshComponent* SkelComp,
                                    TArray<FMatrix>& OutBoneTransforms) override;

    FVector EffectorLocation = FVector(0, 0, 0);

protected:
    // The limb solved for Effector (component space) into Out (root, joint, end).
    void SolveLimb(int32 BoneIndex, USkeletalMeshComponent* SkelComp, const FVector& Effector,
                   TArray<FMatrix>& Out) const;
};

// Where the ground lies below a point: the trace the foot placement of
// SkelComp asks of the world (hit location in world space). By default the
// line check of the owner's world (appFootPlacementLineCheck). Null: no
// trace, no placement.
using FFootPlacementLineCheck = bool (*)(const USkeletalMeshComponent* SkelComp, const FVector& Start,
                                         const FVector& End, FVector& OutHitLocation);
extern FFootPlacementLineCheck GFootPlacementLineCheck;

// Plants a foot on the ground under it: traces from MaxUpAdjustment above
// the foot to MaxDownAdjustment below, and reaches FootOffset above the hit.
class USkelControlFootPlacement : public USkelControlLimb
{
    DECLARE_CLASS(USkelControlFootPlacement, USkelControlLimb, CLASS_None, Engine)
public:
    static void StaticRegisterProperties(UClass*);
    void CalculateNewBoneTransforms(int32 BoneIndex, USkeletalMeshComponent* SkelComp,
                                    TArray<FMatrix>& OutBoneTransforms) override;
    // The larger of the two adjustments.
    float GetReach() const { return Max(MaxUpAdjustment, MaxDownAdjustment); }

    float FootOffset = 0.0f;
    float MaxUpAdjustment = 0.0f;
    float MaxDownAdjustment = 0.0f;
    bool bOnlyEnableForUpAdjustment = false;
    bool bMoving = false; // the owner is moving; kept for its owner
};
