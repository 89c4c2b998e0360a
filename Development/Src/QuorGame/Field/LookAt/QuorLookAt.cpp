/*
 * Turns a pawn's eyes and head toward a world point or an actor by writing aim-offset nodes and
 * the head's look-at control. The blend functions turn one progress value into staged weights and
 * smoothings, then aim the eyes and after them the head. Each aim mirrors the point to the pawn's
 * front, measures it from the head bone in a chosen frame and scales it by a weight. Nothing is
 * held here between calls: smoothing starts from what the nodes and the control hold, so the
 * result depends on how often the functions are called.
 */
#include "Development/Src/QuorGame/Field/LookAt/QuorLookAt.h"

#include "Platform/Engine/AnimNode.h"
#include "Platform/Engine/AnimTree.h"
#include "Platform/Engine/Pawn.h"
#include "Platform/Engine/SkelControl.h"
#include "Platform/Engine/SkeletalMeshComponent.h"

#include <algorithm>

namespace
{
// The two factors are reciprocal (0.866 x 1.1547344 is 1 within rounding), so an aim read by
// LookAt_GetHeadOffset and written by LookAt_SetHeadOffsetScaled comes back unchanged: 0.5 reads
// as 0.433 and is stored as 0.5. Change them together.
constexpr float HEAD_OFFSET_SCALE = 0.866f;
constexpr float HEAD_OFFSET_UNSCALE = 1.1547344f;
constexpr float HEAD_AHEAD = 1000.0f;
constexpr float WEIGHT_EPSILON = 0.0001f;
// The node and bone names, made on first use (not during static start-up).
const FName& OffsetNode()
{
    static const FName Name(TEXT("Offset"));
    return Name;
}
const FName& EyeOffsetNode()
{
    static const FName Name(TEXT("EyeOffset"));
    return Name;
}
const FName& HeadBone()
{
    static const FName Name(TEXT("head"));
    return Name;
}
const FName& SpineBone()
{
    static const FName Name(TEXT("spine"));
    return Name;
}

// Below 0.0001 counts as 0, above 1 as 1.
float _Unit(float V)
{
    return V < WEIGHT_EPSILON ? 0.0f : std::min(V, 1.0f);
}

USkeletalMeshComponent* _Mesh(APawn* Pawn)
{
    return Pawn ? Cast<USkeletalMeshComponent>(Pawn->Mesh) : nullptr;
}

// Fn answers true to end the walk, false to go on to the next node of that name. Without a pawn, a
// mesh or an animation tree Fn is not called.
template <class TFn> void _ForEachAimNode(APawn* Pawn, FName Name, TFn&& Fn)
{
    USkeletalMeshComponent* Mesh = _Mesh(Pawn);
    if (!Mesh || !Mesh->Animations)
        return;
    TArray<UAnimNode*> Nodes;
    Mesh->Animations->GetNodes(Nodes);
    for (UAnimNode* Node : Nodes)
        if (UAnimNodeAimOffset* Aim = Cast<UAnimNodeAimOffset>(Node); Aim && Aim->NodeName == Name)
            if (Fn(*Aim))
                return;
}

void _SetAim(APawn* Pawn, FName Name, float First, float Second, float Smoothing)
{
    _ForEachAimNode(Pawn, Name,
                    [&](UAnimNodeAimOffset& Aim)
                    {
                        // Smoothing is the share of the distance that remains after a call, not
                        // after a second: from 0 toward 1 with 0.75 the aim goes to 0.25, then
                        // 0.4375. At 1 it holds still, which is the upper limit for callers.
                        if (Smoothing <= 0.0f)
                        {
                            Aim.AimX = First;
                            Aim.AimY = Second;
                        }
                        else
                        {
                            Aim.AimX += (First - Aim.AimX) * (1.0f - Smoothing);
                            Aim.AimY += (Second - Aim.AimY) * (1.0f - Smoothing);
                        }
                        return false;
                    });
}

FMatrix _Bone(USkeletalMeshComponent* Mesh, FName Bone)
{
    return Mesh->GetBoneMatrix(Mesh->MatchRefBone(Bone));
}

// The point mirrored to the front of the pawn when it lies behind.
FVector _InFront(const APawn* Pawn, const FVector& Point)
{
    const FVector Delta = Point - Pawn->Location;
    const float Distance = Delta.Size();
    const FVector Direction = Delta.SizeSquared() < 1e-8f ? FVector() : Delta * (1.0f / Distance);
    const FVector Facing = Pawn->Rotation.Vector();
    const float Dot = Direction | Facing;
    if (Dot >= 0.0f)
        return Point;
    // Reflects the direction in the plane across the facing and keeps the distance. Facing (1, 0,
    // 0) with the point at (-3, 4, 0) from the pawn: distance 5, direction (-0.6, 0.8, 0), Dot
    // -0.6, so the result lies at (3, 4, 0).
    return Pawn->Location + (Facing * (-2.0f * Dot) + Direction) * Distance;
}

// The aim toward Point from Origin in the pawn's frame or in the frame of FrameBone.
FQuorAim _AimOf(APawn* Pawn, USkeletalMeshComponent* Mesh, const FVector& Point, const FVector& Origin,
                FName FrameBone, bool bPawnFrame)
{
    if (bPawnFrame)
    {
        const FRotationMatrix Frame(Pawn->Rotation);
        const float Scale = Pawn->DrawScale != 0.0f ? 1.0f / Pawn->DrawScale : 1.0f;
        return LookAt_AimInFrame((Point - Origin) * Scale, Frame.GetAxis(0), Frame.GetAxis(1),
                                 Frame.GetAxis(2), true);
    }
    const FMatrix Frame = _Bone(Mesh, FrameBone);
    return LookAt_AimInFrame(Point - Origin, Frame.GetAxis(0).SafeNormal(), Frame.GetAxis(1).SafeNormal(),
                             Frame.GetAxis(2).SafeNormal(), false);
}

FVector _TargetPoint(AActor* Target, FName Bone)
{
    // LookAt_BlendToBone comes here with a null target when it switches the look-at off; the zero
    // point is then not used.
    if (!Target)
        return FVector();
    APawn* Pawn = Cast<APawn>(Target);
    USkeletalMeshComponent* Mesh = _Mesh(Pawn);
    if (Mesh && Bone != NAME_None && Mesh->SkeletalMesh && Mesh->MatchRefBone(Bone) != INDEX_NONE)
        return Mesh->GetBoneLocation(Bone);
    return Target->Location;
}
} // namespace

USkelControlLookAt* LookAt_FindHeadControl(AActor* Actor)
{
    USkeletalMeshComponent* Mesh = _Mesh(Cast<APawn>(Actor));
    const UAnimTree* Tree = Mesh ? Cast<UAnimTree>(Mesh->Animations) : nullptr;
    if (!Tree)
        return nullptr;
    for (const FSkelControlListHead& List : Tree->SkelControlLists)
        if (List.BoneName == HeadBone())
            for (USkelControlBase* C = List.ControlHead; C; C = C->NextControl)
                if (USkelControlLookAt* LookAt = Cast<USkelControlLookAt>(C))
                    return LookAt;
    return nullptr;
}

FQuorAim LookAt_AimInFrame(const FVector& Offset, const FVector& X, const FVector& Y, const FVector& Z,
                           bool bPawnFrame)
{
    FVector Local = FVector(Offset | X, Offset | Y, Offset | Z).SafeNormal();
    Local.X = std::fabs(Local.X);
    FQuorAim Aim;
    if (bPawnFrame)
    {
        // Each value is a sine and stays within -1..1. In the pawn's frame the offset (3, 4, 0)
        // gives First -0.8 and Second 0; straight up has no horizontal part, so First is 0 and
        // Second 1.
        Aim.First = -FVector(Local.X, Local.Y, 0.0f).SafeNormal().Y;
        Aim.Second = Local.Z;
    }
    else
    {
        // In a bone's frame First comes from Z and Second from Y, each measured against X alone:
        // (3, 0, 4) gives (-0.8, 0) and (3, 4, 0) gives (0, -0.8).
        Aim.First = -FVector(Local.X, 0.0f, Local.Z).SafeNormal().Z;
        Aim.Second = -FVector(Local.X, Local.Y, 0.0f).SafeNormal().Y;
    }
    return Aim;
}

void LookAt_SetHeadOffset(APawn* Pawn, float Horizontal, float Vertical, float Smoothing)
{
    _SetAim(Pawn, OffsetNode(), Horizontal, Vertical, Smoothing);
}

FQuorAim LookAt_GetHeadOffset(APawn* Pawn)
{
    FQuorAim Out;
    _ForEachAimNode(Pawn, OffsetNode(),
                    [&](UAnimNodeAimOffset& Aim)
                    {
                        Out = {Aim.AimX * HEAD_OFFSET_SCALE, Aim.AimY * HEAD_OFFSET_SCALE};
                        return true;
                    });
    return Out;
}

void LookAt_SetHeadOffsetScaled(APawn* Pawn, float Horizontal, float Vertical, float Smoothing)
{
    LookAt_SetHeadOffset(Pawn, Clamp(Horizontal * HEAD_OFFSET_UNSCALE, -1.0f, 1.0f),
                         Clamp(Vertical * HEAD_OFFSET_UNSCALE, -1.0f, 1.0f), Smoothing);
}

void LookAt_SetEyeOffset(APawn* Pawn, float Horizontal, float Vertical, float Smoothing)
{
    // Doubling makes the eyes reach their limit at half the aim: 0.3 is written as 0.6, 0.5 and
    // above as 1.
    _SetAim(Pawn, EyeOffsetNode(), Clamp(Horizontal * 2.0f, -1.0f, 1.0f), Clamp(Vertical * 2.0f, -1.0f, 1.0f),
            Smoothing);
}

void LookAt_ResetEyeOffset(APawn* Pawn, bool bKeep)
{
    if (!bKeep)
        LookAt_SetEyeOffset(Pawn, 0.0f, 0.0f, 0.0f);
}

void LookAt_EnableHeadControl(APawn* Pawn, bool bEnable)
{
    USkelControlLookAt* Control = LookAt_FindHeadControl(Pawn);
    if (!Control)
    {
        // Without a look-at control the head can still be turned by the Offset nodes, so switching
        // off clears them; switching on has nothing to do.
        if (!bEnable)
            LookAt_SetHeadOffset(Pawn, 0.0f, 0.0f, 0.0f);
        return;
    }
    if (bEnable)
    {
        // Only a control without strength gets a new start target. LookAt_AimHeadAtPoint smooths
        // from the held target, so a stale one would swing the head from an old direction, while
        // resetting a running control on each call would undo its progress.
        if (Control->ControlStrength <= WEIGHT_EPSILON)
        {
            const FMatrix Head = _Bone(_Mesh(Pawn), HeadBone());
            Control->SetTargetLocation(Head.GetOrigin() + Head.GetAxis(0).SafeNormal() * HEAD_AHEAD);
        }
        Control->SetSkelControlActive(true);
        return;
    }
    Control->SetSkelControlStrength(0.0f, 0.0f);
    LookAt_SetHeadOffset(Pawn, 0.0f, 0.0f, 0.0f);
}

void LookAt_AimEyesAtPoint(APawn* Pawn, const FVector& InPoint, float Weight, float Smoothing,
                           bool bPawnFrame)
{
    Weight = _Unit(Weight);
    Smoothing = _Unit(Smoothing);
    USkeletalMeshComponent* Mesh = _Mesh(Pawn);
    if (!Mesh)
        return;
    const FVector Point = _InFront(Pawn, InPoint);
    if (!Mesh->Animations)
        return;
    const FVector Head = _Bone(Mesh, HeadBone()).GetOrigin();
    FQuorAim Aim = _AimOf(Pawn, Mesh, Point, Head, HeadBone(), bPawnFrame);
    if (Weight < 1.0f)
        Aim = {Aim.First * Weight, Aim.Second * Weight};
    LookAt_SetEyeOffset(Pawn, Aim.First, Aim.Second, Smoothing);
}

void LookAt_AimEyesAtBone(APawn* Pawn, AActor* Target, FName Bone, float Weight, float Smoothing,
                          bool bPawnFrame)
{
    if (Target)
        LookAt_AimEyesAtPoint(Pawn, _TargetPoint(Target, Bone), Weight, Smoothing, bPawnFrame);
}

void LookAt_AimHeadAtPoint(APawn* Pawn, const FVector& InPoint, float HeadWeight, float HeadSmoothing,
                           bool bOffsetOn, float OffsetFactor, float OffsetSmoothing, bool bPawnFrame,
                           bool bSpineFrame)
{
    HeadWeight = _Unit(HeadWeight);
    HeadSmoothing = _Unit(HeadSmoothing);
    USkeletalMeshComponent* Mesh = _Mesh(Pawn);
    if (!Mesh)
        return;
    const FVector Point = _InFront(Pawn, InPoint);
    USkelControlLookAt* Control = LookAt_FindHeadControl(Pawn);
    // Read before the reset below, which overwrites the running aim in the nodes.
    const FQuorAim Current = LookAt_GetHeadOffset(Pawn);
    // The bones stand unturned while the new aim is measured.
    if (Control)
        Control->SetSkelControlStrength(0.0f, 0.0f);
    LookAt_SetHeadOffset(Pawn, 0.0f, 0.0f, 0.0f);
    // The bone matrices read further down come from this pose. Without the rebuild they would
    // contain the turn of earlier calls, and the new aim would be measured against its own result.
    if (Mesh->SkeletalMesh)
        Mesh->UpdateSkeletonPose();
    // Puts the old aim back so that the smoothing in the last step starts from it and not from 0;
    // the scaled setter undoes the getter's 0.866.
    LookAt_SetHeadOffsetScaled(Pawn, Current.First, Current.Second, 0.0f);
    if (Control)
    {
        Control->SetSkelControlStrength(HeadWeight, 0.0f);
        FVector Target = Point;
        if (HeadSmoothing > 0.0f)
        {
            const FVector Now = Control->TargetLocation;
            // Moves the target part of the way: from 0 toward 100 with 0.75 it goes to 25. At 1
            // the held target stays, even when the point moves.
            Target = HeadSmoothing >= 1.0f ? Now : Now + (Point - Now) * (1.0f - HeadSmoothing);
        }
        // The engine's control keeps one target, the desired one as well.
        Control->SetTargetLocation(Target);
    }
    if (!bOffsetOn || !Mesh->Animations)
        return;
    const FVector Head = _Bone(Mesh, HeadBone()).GetOrigin();
    FQuorAim Aim = _AimOf(Pawn, Mesh, Point, Head, bSpineFrame ? SpineBone() : HeadBone(), bPawnFrame);
    if (HeadWeight < 1.0f)
        Aim = {Aim.First * HeadWeight, Aim.Second * HeadWeight};
    const float Scale = OffsetFactor * HEAD_OFFSET_UNSCALE;
    LookAt_SetHeadOffset(Pawn, Clamp(Aim.First * Scale, -1.0f, 1.0f), Clamp(Aim.Second * Scale, -1.0f, 1.0f),
                         OffsetSmoothing);
}

void LookAt_AimHeadAtBone(APawn* Pawn, AActor* Target, FName Bone, float HeadWeight, float HeadSmoothing,
                          bool bOffsetOn, float OffsetFactor, float OffsetSmoothing, bool bPawnFrame,
                          bool bSpineFrame)
{
    if (Target)
        LookAt_AimHeadAtPoint(Pawn, _TargetPoint(Target, Bone), HeadWeight, HeadSmoothing, bOffsetOn,
                              OffsetFactor, OffsetSmoothing, bPawnFrame, bSpineFrame);
}

FQuorLookAtStage LookAt_StageOf(float Progress, bool bReverse)
{
    const float P = std::min(Progress, 1.0f);
    // Forward, the smoothing equals the weight, so at weight 1 the aim holds what earlier calls
    // reached. In reverse it is 1 - weight: a body value of 0.167 gives 0.833, and weight 1 gives
    // 0, which sets the aim at once.
    const auto Smoothing = [bReverse](float Weight)
    { return bReverse && Weight > 0.0f ? 1.0f - Weight : Weight; };
    FQuorLookAtStage S;
    // The eyes lead, the head follows and the body comes last: the ramps run over 0..0.5, 0.1..0.8
    // and 0.4..1, the factors being 1 / 0.7 and 1 / 0.6. Progress 0.5 gives eyes 1, head 0.571 and
    // body 0.167.
    S.EyeWeight = std::min(1.0f, 2.0f * P);
    S.HeadWeight = P < 0.1f ? 0.0f : (P > 0.8f ? 1.0f : (P - 0.1f) * 1.4285715f);
    S.BodyValue = P < 0.4f ? 0.0f : std::min(1.0f, (P - 0.4f) * 1.6666666f);
    S.EyeSmoothing = Smoothing(S.EyeWeight);
    S.HeadSmoothing = Smoothing(S.HeadWeight);
    S.BodySmoothing = Smoothing(S.BodyValue);
    return S;
}

void LookAt_BlendToPoint(APawn* Pawn, const FVector& Point, bool bReverse, float Progress)
{
    if (Progress <= 0.0f)
    {
        LookAt_EnableHeadControl(Pawn, false);
        LookAt_ResetEyeOffset(Pawn, false);
        return;
    }
    // Must come before the aiming: it seeds the control's target from which LookAt_AimHeadAtPoint
    // smooths.
    LookAt_EnableHeadControl(Pawn, true);
    const FQuorLookAtStage S = LookAt_StageOf(Progress, bReverse);
    LookAt_AimEyesAtPoint(Pawn, Point, S.EyeWeight, S.EyeSmoothing, false);
    LookAt_AimHeadAtPoint(Pawn, Point, S.HeadWeight, S.HeadSmoothing, true, 1.0f, S.BodySmoothing, false);
}

void LookAt_BlendToBone(APawn* Pawn, AActor* Target, FName Bone, bool bReverse, float Progress)
{
    // A lost target with progress left keeps the last aim; progress 0 or less switches the look-at
    // off even without a target.
    if (Target || Progress <= 0.0f)
        LookAt_BlendToPoint(Pawn, _TargetPoint(Target, Bone), bReverse, Progress);
}

void LookAt_BlendHead(APawn* Pawn, AActor* Other, FName Bone, float Weight)
{
    LookAt_BlendToBone(Pawn, Other, Bone, false, Weight);
}

void LookAt_UpdateHead(APawn* Pawn, AActor* Target, float Weight)
{
    // NAME_None makes _TargetPoint take the actor's Location instead of a bone.
    LookAt_BlendToBone(Pawn, Target, NAME_None, false, Weight);
}

void LookAt_UpdateHead(APawn* Pawn, const FVector& Point, float Weight)
{
    LookAt_BlendToPoint(Pawn, Point, false, Weight);
}
