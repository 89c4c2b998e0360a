// The game's pawn base: every character pawn (battle units, field pawns,
// the menu's models). On top of the engine's game pawn it plants the feet on
// the ground through the "FOOT_IK" foot-placement controls and lowers or
// raises the mesh to match, picks footstep sounds and effects by the ground
// material, plays effect timelines from script under one rate limit, and
// carries the battle values the battle host drives.
#pragma once

#include "Development/Src/QuorGame/Field/QuorBattleWords.h"
#include "Platform/Engine/Pawn.h"
#include "Platform/Engine/SkelControl.h"
#include "Platform/Engine/WorldCollision.h"

class AActor;
class UPhysicsAsset;
class UPrimitiveComponent;
class USkeletalMeshComponent;
class UQuorPawnFootstep;
class UVFXVorlComponent;

// The pawn's movement state bit that switches the resting offset to
// MeshBaseZAlt and keeps foot placement off.
inline constexpr uint8 PAWNMOVE_Alternate = 0x8;
// Actor flag bits of the foot update: 0x80000 keeps it off, 0x40000 forces it on.
inline constexpr uint32 ACTORFLAG_NoFootPlacement = 0x00080000;
inline constexpr uint32 ACTORFLAG_ForceFootPlacement = 0x00040000;

// A foot control's bones: the foot and its parent.
struct FQuorFootBones
{
    int32 Foot = INDEX_NONE;
    int32 Parent = INDEX_NONE;
};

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
    static const TCHAR* StaticConfigName() { return TEXT("Pawn"); }
    static void StaticRegisterProperties(UClass*);
    void AddReferencedObjects(TArray<UObject*>& Out) override;

    // The body mesh as a skeletal component, or null.
    USkeletalMeshComponent* GetBodyMesh() const;

    // ---- Natives, in slot order ----
    // Rebuilds FootControls and FootBones from the tree's "FOOT_IK" controls.
    virtual void PostInitAnimTreeFunction(USkeletalMeshComponent* SkelComp);
    virtual void SetIkEnable(bool bEnable);
    virtual bool UseFootPlacementThisTick();
    // Snaps the feet at once.
    virtual void ForceUpdateFootPlacement();
    virtual void NativeTick() {}
    virtual FName GetSpecialMaterialName() const;
    // The footstep material of the ground under Bone; the empty name when none.
    virtual FName GetMaterialBelowFeet(FName Bone);
    // The action id of the heaviest active animation node that has one; -1.
    virtual int32 GetCurrentActionID() const;
    // Plays Vorl with the pawn as caster under the shared rate limit; false when skipped.
    virtual bool PlayVorl(UObject* Vorl, int32 Value, int32 Data);
    virtual bool CanPlayFootStep() const;
    virtual float GetFootStepRange() const;
    // Whether the pawn takes part now (the field pawns answer it).
    virtual bool IsActivePawn() const { return true; }
    // The field manager's talk range, squared.
    virtual float GetTalkRangeSquared() const;

    // The movement step, then the foot update.
    void performPhysics(float DeltaSeconds) override;
    // One foot update (every physics step; Delta >= 999 snaps).
    void UpdateFootPlacement(bool bEnabled, float DeltaSeconds);
    // The collision cylinder's half height (the pawn's own value without one).
    float GetPawnCollisionHeight() const;

    // ---- Foot placement and footsteps ----
    uint32 PawnFlags = 0;
    float MeshBaseZ = 0.0f;
    float MeshBaseZAlt = 0.0f;
    float FootBaseZ = 0.0f;
    float FootSmoothZ = 0.0f;
    int32 StillFrames = 0;
    TArray<USkelControlFootPlacement*> FootControls;
    TArray<FQuorFootBones> FootBones;
    AActor* LastBase = nullptr;
    float LastBaseZ = 0.0f;
    UQuorPawnFootstep* Footstep = nullptr;
    int32 FootstepPreload = -1;
    uint8 MoveState = 0;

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
    // pawn owns and its walk. PawnFlags is above.
    uint32 BattleStateBits = 0;
    uint8 StatusByte = 0;
    uint8 PlacementCounter = 0; // moves on whenever the battle places or turns the pawn (wraps)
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

    // Battle view fading: six factors whose product the meshes are drawn
    // with (PAWNALPHA_* name those of the view hiding), and the target the
    // view alpha approaches. The fade alpha moves by FadeRate per second.
    float AlphaFactors[6] = {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
    float ViewAlphaTarget = 1.0f;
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
    uint8 LookAtCounter = 0; // the newest head look-at track's ticket
    // Placement and ragdolls (the timeline's pawn services): the pawn stands
    // at GroundOffset - HeightOffset; the base location the battle keeps;
    // the blow's mass factor; the ragdoll's physics asset, the collision
    // kept aside while it runs and the get-up ticket counter.
    float HeightOffset = 0.0f;
    FVector BaseLocation;
    float MassFactor = 1.0f;
    UPhysicsAsset* PhysicsAsset = nullptr;
    UPrimitiveComponent* KeptCollisionComponent = nullptr;
    uint8 GetUpCounter = 0;
};

// A pawn with a companion object that lives around its physics set-up and
// ticks with it, and an idle clock: a player pawn left unchanged for 7200 s
// sets its controller's idle flag.
class AQuorPawn : public AQuorPawnBase
{
    DECLARE_CLASS(AQuorPawn, AQuorPawnBase, CLASS_None, QuorGame)
public:
    void AddReferencedObjects(TArray<UObject*>& Out) override;
    void Tick(float DeltaSeconds) override;
    // The per-frame pawn update after the engine's.
    void UpdatePawn(float DeltaSeconds);
    // Around the physics set-up: the companion is made before and dropped after.
    void InitPhysicsSetup();
    void TermPhysicsSetup();

    UObject* Companion = nullptr;
    float CompanionTime = 0.0f;
    FVector IdleLocation;
    FRotator IdleRotation;
    double IdleSince = -1.0;
};

// Controller flag an idle player pawn sets.
inline constexpr uint32 CONTROLLERFLAG_Idle = 0x1;
inline constexpr double PAWN_IDLE_SECONDS = 7200.0;

class AQuorPawnMonsterBase : public AQuorPawnBase
{
    DECLARE_CLASS(AQuorPawnMonsterBase, AQuorPawnBase, CLASS_None, QuorGame)
public:
    static const TCHAR* StaticConfigName() { return TEXT("Game"); }
    int32 MonsterValues[2] = {};
};

inline constexpr int32 PAWNALPHA_View = 0;
inline constexpr int32 PAWNALPHA_Fade = 1;

// The game's physical material property: the footstep material of the
// ground, also the name effect templates substitute for "@map@".
class UQuorPhysicalMaterialProperty : public UPhysicalMaterialPropertyBase
{
    DECLARE_CLASS(UQuorPhysicalMaterialProperty, UPhysicalMaterialPropertyBase, CLASS_None, QuorGame)
public:
    static void StaticRegisterProperties(UClass*);

    FName MaterialName;
};

// The game's physical material property of what a line from Start to End
// hits with trace flags Flags (the material kind added); null when the line
// hits nothing or a material without that property.
const UQuorPhysicalMaterialProperty* TraceGroundMaterial(AActor* Source, const FVector& Start,
                                                         const FVector& End, uint32 Flags);
// Its material name; none when there is no such property.
FName TraceGroundMaterialName(AActor* Source, const FVector& Start, const FVector& End, uint32 Flags);

// A foot-placement control that places nothing by itself.
class UDummySkelControlFootPlacement : public USkelControlFootPlacement
{
    DECLARE_CLASS(UDummySkelControlFootPlacement, USkelControlFootPlacement, CLASS_None, QuorGame)
public:
    void GetAffectedBones(int32, USkeletalMeshComponent*, TArray<int32>& Out) override { Out.clear(); }
    void CalculateNewBoneTransforms(int32, USkeletalMeshComponent*, TArray<FMatrix>& Out) override
    {
        Out.clear();
    }
};

// The PlayVorl limiter on its own, on the platform clock (appSeconds): true
// when one more play fits into the last 5 s.
bool PawnVorl_TakePlay();
void PawnVorl_ResetLimiter();
inline constexpr int32 PAWN_VORL_MAX_PLAYS = 160;
inline constexpr double PAWN_VORL_WINDOW = 5.0;
inline constexpr double PAWN_VORL_SLOT = 1.0 / 30.0;

// Quality of a pawn's mesh and what is attached to it.
void SetPawnForcedLod(AQuorPawnBase* Pawn, int32 Level);
void SetPawnShadowMode(AQuorPawnBase* Pawn, uint8 Mode);
