// Weapons of battle pawns and menu characters: the four weapon slots,
// attaching and detaching weapon meshes, equipment timelines, material
// colour variants and emblem materials, and the refresh of a pawn's body.
#pragma once

#include "Platform/Core/FString.h"

class AActor;
class AQuorPawnBase;
class ASkeletalMeshActor;
class FJxScriptVM;
class UAnimTree;
class USkeletalMesh;
class USkeletalMeshComponent;
struct FVorlPlayParam;

inline constexpr int32 WEAPON_SLOT_COUNT = 4;

// (right ? 1 : 0) + (second ? 2 : 0): 0 left first, 1 right first, 2 left second, 3 right second.
constexpr int32 WeaponSlotOf(bool bRight, bool bSecond)
{
    return (bRight ? 1 : 0) + (bSecond ? 2 : 0);
}

// The four slots with their initial values, unless the pawn has slots.
void InitPawnWeaponSlots(AQuorPawnBase* Pawn);
// The weapon mesh of a slot: the actor's own component for a request that
// stands the unit's mesh for its weapon, a pawn's slot mesh, a menu
// character's body, another skeletal-mesh actor's attached weapon of that slot.
USkeletalMeshComponent* GetUnitMesh(AActor* Actor, int32 Slot, const FVorlPlayParam& Request);
// The first equipment_model row whose name's last six characters equal the
// first six of MeshName (without case), or -1.
int32 FindEquipmentModelRow(const FString& MeshName);

// Attaches a weapon mesh to a slot (the old one is detached first); false,
// with the slot emptied, for no mesh.
bool AttachUnitWeapon(AQuorPawnBase* Pawn, USkeletalMesh* WeaponMesh, bool bRight, bool bShield, bool bSecond,
                      int32 MaterialVariant, int32 WeaponId);
bool AttachActorWeapon(ASkeletalMeshActor* Actor, USkeletalMesh* WeaponMesh, bool bRight, bool bShield,
                       bool bSecond, int32 MaterialVariant);
// Swaps every "_A_".."_E_" material of the mesh (characters 7 to 9) for the
// variant's letter ('A' + Variant).
void ApplyMaterialVariant(USkeletalMeshComponent* SkelComp, int32 Variant);
void ApplyWeaponMaterialVariant(AQuorPawnBase* Pawn, int32 Slot, int32 Variant, FJxScriptVM* Script);
void ApplyUnitEmbResource(USkeletalMeshComponent* SkelComp, int32 EmblemRow);

// Equipment timelines. Missing slots are reported through the script's
// error print and otherwise ignored.
void SetUnitEquipVorl(AQuorPawnBase* Pawn, int32 Slot, int32 EffectRow, FJxScriptVM* Script);
void SetActorEquipVorl(ASkeletalMeshActor* Actor, int32 Slot, int32 EffectRow, FJxScriptVM* Script);
void EndUnitEquipVorl(AQuorPawnBase* Pawn, int32 Slot, FJxScriptVM* Script);

// The pawn after its mesh changed: collision size, random start positions
// of its looping animations, model group, upright rotation.
void RefreshUnitPawn(AQuorPawnBase* Pawn);
void RandomizeAnimStartPositions(USkeletalMeshComponent* SkelComp, UAnimTree* TreeTemplate);
