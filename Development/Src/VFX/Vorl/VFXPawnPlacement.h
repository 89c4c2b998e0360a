// What the timeline tracks and the battle test do with battle pawns: their
// place on the ground, test lines and sweeps, the ground below a point, and
// ragdolls: a pawn's body given to its physics asset's bodies, blown away,
// stood up again and handed back to its animation. (The ground placement
// itself is FVFXVorlManager::GetPawnGroundLocation.)
#pragma once

#include "Platform/Core/FName.h"
#include "Platform/Core/FString.h"
#include "Platform/Core/Math.h"

#include <array>

class AActor;
class AQuorPawnBase;
class UPhysicsAsset;
class USkeletalMeshComponent;
struct FCheckResult;

// Trace words, read with the world's trace-flag bits.
inline constexpr uint32 VORLTRACE_PathBlocked = 0x6096;
inline constexpr uint32 VORLTRACE_SlideMove = 0x6097;
inline constexpr uint32 VORLTRACE_GroundBelow = 0x2086;

// The actor's second flag word as the ragdolls use it: its actor
// collision, the standing bits a ragdoll clears and the get-up sets again,
// and the component update a ragdoll asks for.
inline constexpr uint32 ACTORFLAG2_CollideActors = 0x400;
inline constexpr uint32 ACTORFLAG2_BlockActors = 0x800;
inline constexpr uint32 ACTORFLAG2_Standing = 0x1000 | 0x2000;
inline constexpr uint32 ACTORFLAG2_PhysicsUpdate = 0x4000;
// A component's collision bits (its flag word's bits 20 and 21).
inline constexpr uint32 COMPFLAG_Collision = (1u << 20) | (1u << 21);

// The bone the ragdoll services follow and the get-up motions.
extern const FName NAME_RagdollCentreBone;
inline constexpr int32 VORL_GetUpFaceDownMotion = 21;
inline constexpr int32 VORL_GetUpFaceUpMotion = 22;

// The bone's world matrix as the mesh is posed now (its bodies included);
// the component's place for a bone it lacks.
FMatrix GetPosedBoneMatrix(USkeletalMeshComponent* Mesh, FName Bone);

// Mesh bound height + location z + 86 for a pawn with a mesh; another actor's saved z.
float GetPawnHeadHeight(AActor* Actor);
// Whether Actor's collision box swept from Start to End hits something.
bool IsPathBlocked(const FVector& Start, const FVector& End, AActor* Actor);
// Actor's box swept from Start by InOutDelta. True when nothing is hit;
// after a hit (copied to OutHit) the delta becomes the slide along what was
// hit (or along two walls), or zero across when the slide turns back; false.
bool SlideMoveTest(FCheckResult& OutHit, const FVector& Start, FVector& InOutDelta, AActor* Actor);
// The ground within 1000 units below Point (from 100 above it), 4 units
// into it; false when there is none. The collision actor stands at Point
// with the cylinder (Radius, Height), or Other's when given.
bool FindGroundBelow(FVector& OutLocation, const FVector& Point, AActor* Other, float Radius, float Height);

// Ragdolls. Each returns quietly for a null pawn or one without a mesh.
// StartRagdoll does nothing without a physics asset or bodies that fit.
void StartRagdoll(AQuorPawnBase* Pawn, UPhysicsAsset* Asset);
void StopRagdoll(AQuorPawnBase* Pawn);
// The mesh leaves its bodies (weight 1.0); the pawn's physics none.
void StopPawnPhysics(AQuorPawnBase* Pawn);
// Stands the pawn at the body's centre, turned by how the body lies, and
// chooses the get-up motion (21 face down, 22 face up) in OutName; with
// the timeline blend node both its timeline sequences hold it, stopped.
void GetUpFromRagdoll(AQuorPawnBase* Pawn, FName& OutName);
// Whether the centre bone's facing axis points down (a body face down).
bool IsRagdollFaceDown(const FMatrix& CentreBone);
// The yaw a pawn gets up with from a body whose centre bone is CentreBone.
int32 GetUpYaw(const FMatrix& CentreBone);
// The mesh's radial impulse, its strength divided by the bodies' total
// mass and, for a battle pawn, by its mass factor (its shown bit cleared).
// A mass or factor of 0 or less gives no impulse and a warning.
void ApplyRagdollImpulse(AActor* Actor, const FVector& Origin, float Radius, int32 Unused, float Strength);
// The pawn's ragdoll preparation: the ragdoll bit set (once).
void PrepareRagdollEquipment(AQuorPawnBase* Pawn);

// Every primitive component moved to the actor's place (skeletal meshes
// only while they follow their bodies).
void RefreshActorComponents(AActor* Actor);

// One unit of the battle test: the texts and numbers a test pawn is made from.
struct FVorlTestUnitRecord
{
    FString CharacterText;  // model name of a unit_characters row ("FA..." uses none)
    FString MotionTypeText; // "B<variant>"
    int32 AnimSetNumber = 0;
    float CollisionRadius = 0.0f; // 0: the row's
    float CollisionHeight = 0.0f;
    // Weapons in the order right first, left first, right second, left second.
    std::array<FString, 4> WeaponTexts;
    std::array<int32, 4> EquipmentIds{-1, -1, -1, -1};
    std::array<float, 4> EquipWidths{};
    std::array<float, 4> EquipLengths{};
};
// Each attachment with an equipment id fills a width or length of 0 from
// its equipment_model row (tenths).
void FillAttachmentSizeDefaults(FVorlTestUnitRecord& Record);
// A width or length of 0 filled from equipment_model row ModelRow (tenths);
// nothing for a negative row.
void FillEquipmentSizeDefaults(int32 ModelRow, float& Width, float& Length);
// A transient battle pawn for the battle test in the host's pawn Slot (one
// there is destroyed first), made from Record at Position (default (0, 0,
// 80)) turned by Rotation (default none), standing on the floor at 0 (the
// character rows hold no ground height); its sizes are the record's, or
// its character row's cylinder where the record holds 0. Null without a
// world, a host or a slot in range.
AQuorPawnBase* SpawnTestUnitPawn(int32 UnitIndex, int32 Slot, const FVorlTestUnitRecord& Record,
                                 const FVector* Position, const FRotator* Rotation);
