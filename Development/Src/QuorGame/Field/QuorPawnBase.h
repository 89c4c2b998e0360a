// The battle pawn base.
//
// Least form until the pawn subsystem is built: the class and the fields
// the timeline reads and writes (the unit, its character row, the weapon
// type that picks a weapon branch, the model group, the weapon slots and
// attachments, the collision size, the mesh alpha effects fade with).
#pragma once

#include "Platform/Engine/Pawn.h"
#include "Platform/Engine/WorldCollision.h"

class AActor;
class UPrimitiveComponent;
class USkeletalMeshComponent;
class UVFXVorlComponent;

// One weapon of a battle pawn. Slot numbers: (right hand ? 1 : 0) +
// (second weapon ? 2 : 0).
struct FQuorWeaponSlot
{
    USkeletalMeshComponent* Mesh = nullptr; // made on the first attach
    UVFXVorlComponent* EquipVorl = nullptr; // the running equipment timeline
    int32 ModelRow = -1;                    // equipment_model row, -1 none
    int32 WeaponId = -1;
    float Scale = 1.0f;
    FName Socket;
};

// An actor attached to the pawn at a socket.
struct FQuorPawnAttachment
{
    AActor* Actor = nullptr;
    FName Socket;
};

class AQuorPawnBase : public AGamePawn
{
    DECLARE_CLASS(AQuorPawnBase, AGamePawn, CLASS_None, QuorGame)
public:
    static void StaticRegisterProperties(UClass*);
    void AddReferencedObjects(TArray<UObject*>& Out) override;

    // The body mesh as a skeletal component, or null.
    USkeletalMeshComponent* GetBodyMesh() const;

    int32 UnitIndex = -1;
    int32 CharacterId = -1;
    int32 WeaponType = -1;
    int32 MotionVariant = 0;
    int32 ModelGroup = 0;
    float CollisionRadius = 22.0f;
    float CollisionHeight = 22.0f;
    float MeshAlpha = 1.0f;
    TArray<FQuorWeaponSlot> WeaponSlots; // four once a weapon was attached
    TArray<FQuorPawnAttachment> Attachments;

    // Battle values (the battle host's): the pawn's words (QuorBattleWords.h),
    // the four character resources shared by pawns of one character row, the
    // attached meshes that follow the body's LOD and shadow, the timelines the
    // pawn owns and its walk.
    uint32 PawnFlags = 0;
    uint32 BattleStateBits = 0;
    uint8 StatusByte = 0;
    UObject* CharacterResources[4] = {};
    TArray<UPrimitiveComponent*> AttachedComponents;
    UVFXVorlComponent* IndicatorTimeline = nullptr;
    UVFXVorlComponent* WalkTimeline = nullptr;
    UVFXVorlComponent* PlaceTimeline = nullptr;
    uint8 WalkState = 0; // 0 standing, 1 walking, 2 arrived
    float WalkDelay = 0.0f;
    int32 SceneCount = 0;
    float GroundOffset = 0.0f;
    float CharacterFloat = 0.0f; // the character row's per-character value
    int32 MotionSetIndex = -1;
    uint8 UnitTag = 0;

    // Timeline animation: the serial the newest animation track took, the
    // timeline animation posed (none without one), the facing the battle
    // keeps, and the face: its ticket counter, running face instances and
    // the group and animation it plays.
    uint8 AnimSerial = 0;
    FName TimelineAnimName;
    FRotator StoredRotation;
    uint8 FaceCounter = 0;
    TArray<UObject*> FaceInstances;
    FName FaceGroupName;
    FName FaceAnimName;
};

// The game's physical material property: the ground name effect templates
// substitute for "@map@".
class UQuorPhysicalMaterialProperty : public UPhysicalMaterialPropertyBase
{
    DECLARE_CLASS(UQuorPhysicalMaterialProperty, UPhysicalMaterialPropertyBase, CLASS_None, QuorGame)
public:
    static void StaticRegisterProperties(UClass*);

    FName GroundName;
};
