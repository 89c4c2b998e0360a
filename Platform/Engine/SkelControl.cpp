/*
 * Each control answers two matching questions: which bones it replaces, and what their new
 * component-space matrices are. The base holds the strength and moves it toward its target on each
 * tick, while the subclasses compute full-strength transforms and never look at the strength. The
 * look-at control turns one bone; the limb control solves a three-bone chain with the law of
 * cosines. Foot placement reuses that solver with an effector found by a line check. Where a
 * control has nothing to do, it hands back the animated pose or an empty list.
 */
#include "Platform/Engine/SkelControl.h"

#include "Platform/Engine/SkeletalMeshComponent.h"
#include "Platform/Engine/WorldCollision.h"

IMPLEMENT_CLASS(USkelControlBase)
IMPLEMENT_CLASS(USkelControlLookAt)
IMPLEMENT_CLASS(USkelControlLimb)
IMPLEMENT_CLASS(USkelControlFootPlacement)

FFootPlacementLineCheck GFootPlacementLineCheck = &appFootPlacementLineCheck;

void USkelControlBase::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(USkelControlBase, ControlName, CPF_Edit);
    VDK_PROPERTY(USkelControlBase, ControlStrength, CPF_Edit);
    VDK_PROPERTY(USkelControlBase, BlendInTime, CPF_Edit);
    VDK_PROPERTY(USkelControlBase, BlendOutTime, CPF_Edit);
    VDK_PROPERTY(USkelControlBase, StrengthTarget, CPF_Edit);
    VDK_PROPERTY(USkelControlBase, NextControl, CPF_Edit);
}

void USkelControlBase::SetSkelControlActive(bool bInActive)
{
    SetSkelControlStrength(bInActive ? 1.0f : 0.0f, bInActive ? BlendInTime : BlendOutTime);
}

void USkelControlBase::SetSkelControlStrength(float NewStrength, float InBlendTime)
{
    // A new call in mid-blend starts from the present ControlStrength and takes the full new time,
    // so the strength does not jump unless the time is 0.
    StrengthTarget = Clamp(NewStrength, 0.0f, 1.0f);
    BlendTimeToGo = Max(InBlendTime, 0.0f);
    if (BlendTimeToGo <= 0.0f)
        ControlStrength = StrengthTarget;
}

void USkelControlBase::TickSkelControl(float DeltaSeconds, USkeletalMeshComponent*)
{
    if (BlendTimeToGo <= 0.0f)
        return;
    // The last step lands on the target exactly, so no rounding error is left over, and the
    // division below never sees a remaining time of 0.
    if (BlendTimeToGo <= DeltaSeconds)
    {
        ControlStrength = StrengthTarget;
        BlendTimeToGo = 0.0f;
        return;
    }
    // Closing the share DeltaSeconds / BlendTimeToGo of the remaining gap gives a straight line.
    // From 0 to 1 over 1 second in ticks of 0.25: the first adds 1 * 0.25, the second 0.75 * (0.25
    // / 0.75), again 0.25. The time must be reduced after this line, not before.
    ControlStrength += (StrengthTarget - ControlStrength) * (DeltaSeconds / BlendTimeToGo);
    BlendTimeToGo -= DeltaSeconds;
}

void USkelControlBase::GetAffectedBones(int32 BoneIndex, USkeletalMeshComponent*, TArray<int32>& Out)
{
    Out.assign(1, BoneIndex);
}

void USkelControlBase::CalculateNewBoneTransforms(int32 BoneIndex, USkeletalMeshComponent* SkelComp,
                                                  TArray<FMatrix>& Out)
{
    // Entry for entry this matches GetAffectedBones; an override that changes the count or order
    // of one must change the other.
    Out.assign(1, SkelComp->SpaceBases[size_t(BoneIndex)]);
}

FMatrix USkelControlBase::GetWidgetTM(int32, USkeletalMeshComponent*, int32)
{
    return FMatrix::Identity;
}

// The shortest turn that takes direction From to direction To (both unit).
static FQuat FindBetween(const FVector& From, const FVector& To)
{
    // Rounding can push the dot product of unit vectors slightly past 1, which is outside the
    // domain of the arc cosine.
    const float Dot = Clamp(From | To, -1.0f, 1.0f);
    FVector Axis = From ^ To;
    // Parallel vectors have no cross product to turn about. The same direction needs no turn;
    // opposite ones need a half turn about some perpendicular axis. The world axis crossed with
    // From is chosen so as not to lie along it: From (1,0,0) is crossed with Y, giving Z.
    if (Axis.SizeSquared() < 1.e-12f)
    {
        if (Dot > 0.0f)
            return FQuat::Identity;
        Axis = Abs(From.X) < 0.9f ? From ^ FVector(1, 0, 0) : From ^ FVector(0, 1, 0);
    }
    return FQuat(Axis.SafeNormal(), appAcos(Dot));
}

// M turned by Q about its own origin.
static FMatrix TurnMatrix(const FMatrix& M, const FQuat& Q)
{
    const FVector Origin = M.GetOrigin();
    FMatrix Out = M;
    // The origin is taken out while the rotation is multiplied in on the right, in component
    // space; otherwise the bone would swing around the component's origin.
    Out.SetOrigin(FVector(0, 0, 0));
    Out = Out * Q.ToMatrix();
    Out.SetOrigin(Origin);
    return Out;
}

// ---- USkelControlLookAt ----

void USkelControlLookAt::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(USkelControlLookAt, LookAtAxis, CPF_Edit);
    VDK_PROPERTY(USkelControlLookAt, bInvertLookAtAxis, CPF_Edit);
    VDK_PROPERTY(USkelControlLookAt, bTargetInComponentSpace, CPF_Edit);
    VDK_PROPERTY(USkelControlLookAt, MaxAngle, CPF_Edit);
}

void USkelControlLookAt::CalculateNewBoneTransforms(int32 BoneIndex, USkeletalMeshComponent* SkelComp,
                                                    TArray<FMatrix>& Out)
{
    const FMatrix& Bone = SkelComp->SpaceBases[size_t(BoneIndex)];
    Out.assign(1, Bone);
    // The bone matrices are in component space, so a world target is brought there before the two
    // are compared.
    const FVector Target =
        bTargetInComponentSpace
            ? TargetLocation
            : FVector(SkelComp->LocalToWorld.InverseSafe().TransformFVector(TargetLocation));
    const FVector Desired = (Target - Bone.GetOrigin()).SafeNormal();
    // Values of LookAtAxis above 2 are read as Z, so the axis index stays in range.
    FVector Current = Bone.GetAxis(Min<int32>(LookAtAxis, 2)).SafeNormal();
    if (bInvertLookAtAxis)
        Current = -Current;
    // A target on the bone's own origin or a collapsed axis gives no direction, and the bone keeps
    // its animated transform.
    if (Desired.IsZero() || Current.IsZero())
        return;
    FQuat Turn = FindBetween(Current, Desired);
    if (MaxAngle > 0.0f)
    {
        const float Angle = appAcos(Current | Desired);
        const float Limit = MaxAngle * (PI / 180.0f);
        // Goes only part of the way, measured from the animated pose: with 90 degrees to turn and
        // a MaxAngle of 30, a third of the turn is applied.
        if (Angle > Limit)
            Turn = SlerpQuat(FQuat::Identity, Turn, Limit / Angle);
    }
    Out[0] = TurnMatrix(Bone, Turn);
}

// ---- USkelControlLimb ----

void USkelControlLimb::StaticRegisterProperties(UClass*) {}

void USkelControlLimb::GetAffectedBones(int32 BoneIndex, USkeletalMeshComponent* SkelComp, TArray<int32>& Out)
{
    Out.clear();
    const USkeletalMesh* Mesh = SkelComp->SkeletalMesh;
    // Bone 0 is the skeleton's root and its own parent, so it can be the limb's root but not its
    // joint or end. A bone 3 under bone 2 under bone 0 gives {0, 2, 3}; a direct child of bone 0
    // gives an empty list.
    const int32 Joint = BoneIndex > 0 ? Mesh->RefSkeleton[size_t(BoneIndex)].ParentIndex : 0;
    const int32 Root = Joint > 0 ? Mesh->RefSkeleton[size_t(Joint)].ParentIndex : 0;
    if (BoneIndex <= 0 || Joint <= 0 || Root == Joint)
        return; // a limb needs three bones
    Out = {Root, Joint, BoneIndex};
}

void USkelControlLimb::SolveLimb(int32 BoneIndex, USkeletalMeshComponent* SkelComp, const FVector& Effector,
                                 TArray<FMatrix>& Out) const
{
    TArray<int32> Bones;
    const_cast<USkelControlLimb*>(this)->GetAffectedBones(BoneIndex, SkelComp, Bones);
    Out.clear();
    if (Bones.size() != 3)
        return;
    const FMatrix RootM = SkelComp->SpaceBases[size_t(Bones[0])];
    const FMatrix JointM = SkelComp->SpaceBases[size_t(Bones[1])];
    const FMatrix EndM = SkelComp->SpaceBases[size_t(Bones[2])];
    const FVector A = RootM.GetOrigin(), B = JointM.GetOrigin(), C = EndM.GetOrigin();
    const float Upper = (B - A).Size(), Lower = (C - B).Size();
    // Set before the checks, so a limb with a zero-length bone, or a target on its root, comes
    // back as animated.
    Out = {RootM, JointM, EndM};
    FVector ToTarget = Effector - A;
    const float Reach = ToTarget.Size();
    if (Upper <= KINDA_SMALL_NUMBER || Lower <= KINDA_SMALL_NUMBER || Reach <= KINDA_SMALL_NUMBER)
        return;
    const FVector Dir = ToTarget / Reach;
    // Keeps the triangle solvable. Bones of 3 and 4 can span distances between 1 and 7, so a
    // target 10 away leaves the limb almost straight, just short of 7.
    const float Dist =
        Clamp(Reach, Abs(Upper - Lower) + KINDA_SMALL_NUMBER, Upper + Lower - KINDA_SMALL_NUMBER);
    // The bend stays in the plane of the present joint.
    FVector Bend = (B - A) - Dir * ((B - A) | Dir);
    if (!Bend.Normalize())
        Bend = Abs(Dir.Z) < 0.9f ? (Dir ^ FVector(0, 0, 1)).SafeNormal() : FVector(1, 0, 0);
    // The law of cosines gives the angle at the root. With Upper 3, Lower 4 and Dist 5 the cosine
    // is (9 + 25 - 16) / 30 = 0.6 and the sine 0.8, so the joint lies 1.8 along Dir and 2.4 along
    // Bend.
    const float CosA =
        Clamp((Upper * Upper + Dist * Dist - Lower * Lower) / (2.0f * Upper * Dist), -1.0f, 1.0f);
    const float SinA = appSqrt(Max(0.0f, 1.0f - CosA * CosA));
    const FVector NewB = A + Dir * (Upper * CosA) + Bend * (Upper * SinA);
    const FVector NewC = A + Dir * Dist;

    const FQuat RootTurn = FindBetween((B - A).SafeNormal(), (NewB - A).SafeNormal());
    Out[0] = TurnMatrix(RootM, RootTurn);
    const FVector TurnedLower = RootTurn.RotateVector(C - B).SafeNormal();
    // The root's turn already carries the lower bone along, so only the rest of the way to NewC is
    // added to it.
    const FQuat JointTurn = FindBetween(TurnedLower, (NewC - NewB).SafeNormal()) * RootTurn;
    Out[1] = TurnMatrix(JointM, JointTurn);
    // TurnMatrix keeps a bone's old origin, so the joint, and below it the end, must be moved to
    // their solved places by hand.
    Out[1].SetOrigin(NewB);
    Out[2] = EndM; // the end keeps its orientation
    Out[2].SetOrigin(NewC);
}

void USkelControlLimb::CalculateNewBoneTransforms(int32 BoneIndex, USkeletalMeshComponent* SkelComp,
                                                  TArray<FMatrix>& Out)
{
    SolveLimb(BoneIndex, SkelComp, EffectorLocation, Out);
}

// ---- USkelControlFootPlacement ----

void USkelControlFootPlacement::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(USkelControlFootPlacement, FootOffset, CPF_Edit);
    VDK_PROPERTY(USkelControlFootPlacement, MaxUpAdjustment, CPF_Edit);
    VDK_PROPERTY(USkelControlFootPlacement, MaxDownAdjustment, CPF_Edit);
    VDK_PROPERTY(USkelControlFootPlacement, bOnlyEnableForUpAdjustment, CPF_Edit);
}

void USkelControlFootPlacement::CalculateNewBoneTransforms(int32 BoneIndex, USkeletalMeshComponent* SkelComp,
                                                           TArray<FMatrix>& Out)
{
    TArray<int32> Bones;
    GetAffectedBones(BoneIndex, SkelComp, Bones);
    Out.clear();
    // The animated pose is the answer for each early return below: no line check set, no ground
    // hit, or no adjustment to make.
    for (int32 B : Bones)
        Out.push_back(SkelComp->SpaceBases[size_t(B)]);
    if (Bones.size() != 3 || !GFootPlacementLineCheck)
        return;
    const FMatrix& ToWorld = SkelComp->LocalToWorld;
    const FVector Foot = ToWorld.TransformFVector(SkelComp->SpaceBases[size_t(BoneIndex)].GetOrigin());
    FVector Hit;
    if (!GFootPlacementLineCheck(SkelComp, Foot + FVector(0, 0, MaxUpAdjustment),
                                 Foot - FVector(0, 0, MaxDownAdjustment), Hit))
        return;
    // Computed in world space, along world Z. A foot at 10, ground at 14 and an offset of 2 ask
    // for 6 up; with a MaxUpAdjustment of 5 the foot rises by 5.
    const float Adjust = Clamp(Hit.Z + FootOffset - Foot.Z, -MaxDownAdjustment, MaxUpAdjustment);
    if ((bOnlyEnableForUpAdjustment && Adjust < 0.0f) || Abs(Adjust) <= KINDA_SMALL_NUMBER)
        return;
    const FVector WorldEffector = Foot + FVector(0, 0, Adjust);
    // The solver works in component space. EffectorLocation from the base class plays no part
    // here.
    SolveLimb(BoneIndex, SkelComp, ToWorld.InverseSafe().TransformFVector(WorldEffector), Out);
}
