// Head and eye look-at: aim values written into a pawn's aim-offset nodes
// "Offset" (head) and "EyeOffset" (eyes), and the look-at control in the
// control list of the bone "head".
#pragma once

#include "Platform/Core/FName.h"
#include "Platform/Core/Math.h"

class AActor;
class APawn;
class USkelControlLookAt;

// An aim pair as written: the first value, then the second.
struct FQuorAim
{
    float First = 0.0f;
    float Second = 0.0f;
};

// The look-at control in the control list of the bone "head"; null when none.
USkelControlLookAt* LookAt_FindHeadControl(AActor* Actor);

// Every "Offset" node: set at once (smoothing 0 or less) or moved toward the
// pair by (target - current) x (1 - smoothing).
void LookAt_SetHeadOffset(APawn* Pawn, float Horizontal, float Vertical, float Smoothing);
// The first "Offset" node's aim x 0.866; (0, 0) without one.
FQuorAim LookAt_GetHeadOffset(APawn* Pawn);
// Both values x 1.1547344, clamped to -1..1, then LookAt_SetHeadOffset.
void LookAt_SetHeadOffsetScaled(APawn* Pawn, float Horizontal, float Vertical, float Smoothing);
// Both values doubled, clamped to -1..1, into every "EyeOffset" node.
void LookAt_SetEyeOffset(APawn* Pawn, float Horizontal, float Vertical, float Smoothing);
void LookAt_ResetEyeOffset(APawn* Pawn, bool bKeep);
// On: the control active, aimed 1000 ahead of the head bone when it had no
// strength. Off: its strength 0 at once and the head offset (0, 0).
void LookAt_EnableHeadControl(APawn* Pawn, bool bEnable);

// The eyes toward a point (or a bone of an actor: its location without one).
void LookAt_AimEyesAtPoint(APawn* Pawn, const FVector& Point, float Weight, float Smoothing, bool bPawnFrame);
void LookAt_AimEyesAtBone(APawn* Pawn, AActor* Target, FName Bone, float Weight, float Smoothing,
                          bool bPawnFrame);
// The head toward a point with the look-at control and, with bOffsetOn, an
// aim on the "Offset" node in the head bone's frame (the spine's with bSpineFrame).
void LookAt_AimHeadAtPoint(APawn* Pawn, const FVector& Point, float HeadWeight, float HeadSmoothing,
                           bool bOffsetOn, float OffsetFactor, float OffsetSmoothing, bool bPawnFrame,
                           bool bSpineFrame = false);
void LookAt_AimHeadAtBone(APawn* Pawn, AActor* Target, FName Bone, float HeadWeight, float HeadSmoothing,
                          bool bOffsetOn, float OffsetFactor, float OffsetSmoothing, bool bPawnFrame,
                          bool bSpineFrame = false);
// Eyes, head and upper body staged by one progress value (0 or less: off).
void LookAt_BlendToPoint(APawn* Pawn, const FVector& Point, bool bReverse, float Progress);
void LookAt_BlendToBone(APawn* Pawn, AActor* Target, FName Bone, bool bReverse, float Progress);

// The forms the field pawns call: talk facing's head blend toward an actor's
// bone, and the field AI's per-frame head update toward an actor or a point
// (a weight 0..1 as the blend progress).
void LookAt_BlendHead(APawn* Pawn, AActor* Other, FName Bone, float Weight);
void LookAt_UpdateHead(APawn* Pawn, AActor* Target, float Weight);
void LookAt_UpdateHead(APawn* Pawn, const FVector& Point, float Weight);

// The weights of a blend progress: the eyes', the head's and the upper
// body's, each with its smoothing.
struct FQuorLookAtStage
{
    float EyeWeight = 0.0f, EyeSmoothing = 0.0f;
    float HeadWeight = 0.0f, HeadSmoothing = 0.0f;
    float BodyValue = 0.0f, BodySmoothing = 0.0f;
};
FQuorLookAtStage LookAt_StageOf(float Progress, bool bReverse);
// The two aim values of an offset seen in a frame of unit axes X, Y, Z: a
// bone's frame, or with bPawnFrame the pawn's (forward, sideways, up).
FQuorAim LookAt_AimInFrame(const FVector& Offset, const FVector& X, const FVector& Y, const FVector& Z,
                           bool bPawnFrame);
