// Small services of the tracks, the battle effect actor and the battle
// code: a unit's skeletal component and animation nodes, motion sets,
// rotation matrices in several axis orders, turning, colours and the fade
// factor of a box against a screen window.
#pragma once

#include "Platform/Core/FName.h"
#include "Platform/Core/Math.h"

#include <memory>

class AActor;
class FSceneViewFamily;
class AQuorPawnBase;
class UAnimNodeSequence;
class UAnimSequence;
class UAnimSet;
class USkelControlBase;
class USkeletalMeshComponent;
class UVFXAnimNodeBlend;
class UVFXVorlComponent;

// A pawn's mesh or a skeletal-mesh actor's component; null otherwise.
USkeletalMeshComponent* GetSkeletalComponent(AActor* Actor);
// The last animation set of the component that has a sequence of that name.
bool FindAnimInSkeletalComponent(const USkeletalMeshComponent* SkelComp, FName Name, UAnimSet*& OutSet,
                                 UAnimSequence*& OutSequence);
// The one VFX blend node of the tree (with three children) and the sequence
// nodes among its second and third children.
bool FindVFXBlendNode(const USkeletalMeshComponent* SkelComp, UVFXAnimNodeBlend*& OutBlend,
                      UAnimNodeSequence*& OutFirst, UAnimNodeSequence*& OutSecond);
// The first skeletal-control list head of the actor's tree that is a look-at control.
USkelControlBase* FindLookAtControl(AActor* Actor);
// The "EyeRandTime" node's active child becomes Mode, blended in 0 s for
// mode 1 and 0.1 s otherwise (the weights follow at the node's next tick);
// nothing without it.
void SetEyeRandTime(USkeletalMeshComponent* SkelComp, int32 Mode);

// (trigger code, trigger value bits, 0) of every waiting track of the
// component's asset whose trigger event is Name.
struct FVorlSyncEntry
{
    int32 Code = 0;
    float Value = 0.0f;
    int32 Zero = 0;
};
void CollectSyncEntries(const UVFXVorlComponent* Component, FName Name, TArray<FVorlSyncEntry>& Out);

template <class T> bool AddUnique(TArray<T*>& Array, T* Item)
{
    for (T* Existing : Array)
        if (Existing == Item)
            return false;
    Array.push_back(Item);
    return true;
}

// Motion sets: sequence nodes whose sequence name ends with a two-digit set number.
void SwitchMotionSetNumber(USkeletalMeshComponent* SkelComp, int32 From, int32 To);
void SetMotionSetPosition(USkeletalMeshComponent* SkelComp, int32 Set, float Fraction);
void SetMotionSetRate(USkeletalMeshComponent* SkelComp, int32 Set, float Rate);
void SetMotion11Position(AQuorPawnBase* Pawn, float Time);

// Rotation matrices on the engine's sine table.
FMatrix MakeRotationMatrix(const FRotator& Rotation);
FMatrix MakePitchMatrix(int32 Pitch);
FMatrix MakeRollMatrix(int32 Roll);
// Angles in degrees: x roll, y pitch, z yaw. Order 0 the engine's matrix;
// 1 to 5 pitch-roll-yaw, yaw-pitch-roll, yaw-roll-pitch, roll-pitch-yaw,
// roll-yaw-pitch; any other order leaves the matrix as it is.
void MakeAxisOrderRotationMatrix(FMatrix& InOut, int32 Order, const FVector& Degrees);
void MakeMatrixFromDirection(const FVector& Direction, FMatrix& InOut);
// Current turned by at most MaxStep toward Target, the short way (16-bit angles).
int32 TurnAngleToward(int32 Current, int32 Target, int32 MaxStep);
FLinearColor MakeColor(const FVector& Rgb, float Alpha);
// How much of a box [a, c] lies in a window [e, g], by the fade rule; the
// smaller of the x and y factors.
float ScreenWindowFactor(float A, float C, float E, float G);
float ScreenWindowFactor(const FVector2D& BoxMin, const FVector2D& BoxMax, const FVector2D& WindowMin,
                         const FVector2D& WindowMax);
void SetActorHiddenForPreview(AActor* Actor, bool bHidden);

// The view of the game viewport's first local player (a family holding the
// one view, owned by the caller; the previous one is freed first) and that
// player's view location and rotation. False, with no view, when there is
// no player with a controller or no game viewport.
bool GetPlayerSceneView(std::unique_ptr<FSceneViewFamily>& InOutView, FVector& OutLocation,
                        FRotator& OutRotation);
