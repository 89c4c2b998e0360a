// What the world's traces and moves answer, the trace flags, and physical
// materials. The world keeps its actors' collision in a physics scene that
// follows the actors (their location, rotation, collision size and flags).
#pragma once

#include "Platform/Engine/World.h"
#include "Platform/Physics/PhysicsScene.h"

// The scene category of ragdoll bodies: they hit the level, not actors, and
// no trace sees them.
inline constexpr uint32 RagdollCategory = 0x10000;

// Trace flags: which kinds of collision a check sees, and how it answers.
enum ETraceFlags : uint32
{
    TRACE_Pawns = 0x1,
    TRACE_Movers = 0x2,
    TRACE_Level = 0x4,
    TRACE_Volumes = 0x8,
    TRACE_Others = 0x10,
    TRACE_Blocking = 0x40, // only actors that block
    TRACE_LevelGeometry = 0x80,
    TRACE_StopAtAnyHit = 0x200,
    TRACE_Material = 0x800, // the hit's physical material
    TRACE_Terrain = 0x2000,

    TRACE_World = TRACE_Level | TRACE_Movers | TRACE_LevelGeometry | TRACE_Terrain,
    TRACE_AllColliding = TRACE_Pawns | TRACE_Movers | TRACE_Level | TRACE_Volumes | TRACE_Others |
                         TRACE_LevelGeometry | TRACE_Terrain,
};

// Extra data a game hangs on a physical material (its footstep kind ...).
class UPhysicalMaterialPropertyBase : public UObject
{
    DECLARE_CLASS(UPhysicalMaterialPropertyBase, UObject, CLASS_Abstract, Engine)
};

class UPhysicalMaterial : public UObject
{
    DECLARE_CLASS(UPhysicalMaterial, UObject, CLASS_None, Engine)

public:
    static void StaticRegisterProperties(UClass*);

    // The property object of this material, or of the nearest parent that
    // has one; null when none has.
    UPhysicalMaterialPropertyBase* GetPhysicalMaterialProperty() const;

    float Friction = 0.7f;
    float Restitution = 0.3f;
    float Density = 1.0f;
    UPhysicalMaterial* Parent = nullptr;
    UPhysicalMaterialPropertyBase* PhysicalMaterialProperty = nullptr;
};

// One hit of a check or move. Location is where the trace's point (or the
// swept extent's centre) stops; Time the fraction of the path travelled.
struct FCheckResult
{
    AActor* Actor = nullptr;
    UPrimitiveComponent* Component = nullptr;
    FVector Location;
    FVector Normal;
    float Time = 1.0f;
    int32 Item = INDEX_NONE; // the triangle of level geometry
    UPhysicalMaterial* PhysMaterial = nullptr;
    FName BoneName;
};

// Something that runs after each frame's physics steps (ragdolls reading
// their bodies, effects watching them).
class FPostPhysicsReceiver
{
public:
    virtual ~FPostPhysicsReceiver() = default;
    virtual void PostPhysicsUpdate(float DeltaSeconds) = 0;
};

// The world's collision: one physics-scene object per actor with collision.
class FWorldCollision : public std::enable_shared_from_this<FWorldCollision>
{
public:
    explicit FWorldCollision(UWorld& InWorld) : World(InWorld) {}

    // Brings the scene in line with the actors: adds, moves, resizes and
    // removes their objects. The physics step does it once a frame.
    void Sync();
    // What a query does first: the whole Sync when the actor list changed,
    // else only the actors that move (pawns, movers, others). Level geometry
    // and volumes that are moved in place follow at the next Sync or SyncActor.
    void SyncForQuery();
    // Brings one actor's object in line (after a move).
    void SyncActor(AActor* Actor);

    bool Trace(FCheckResult& Hit, AActor* Source, const FVector& End, const FVector& Start, uint32 TraceFlags,
               const FVector& Extent);
    void TraceAll(TArray<FCheckResult>& Hits, AActor* Source, const FVector& End, const FVector& Start,
                  uint32 TraceFlags, const FVector& Extent);
    // The actor's collision swept by Delta against what blocks it.
    bool SweepActor(FCheckResult& Hit, AActor* Actor, const FVector& Delta);

    FPhysicsScene& GetScene() { return Scene; }
    // Receivers run in the order added; each once.
    void AddPostPhysics(FPostPhysicsReceiver* Receiver);
    void RemovePostPhysics(FPostPhysicsReceiver* Receiver);
    void RunPostPhysics(float DeltaSeconds);
    // Fixed-step time not yet simulated.
    float PendingTime = 0.0f;

    struct FRecord
    {
        AActor* Actor = nullptr;
        UPrimitiveComponent* Component = nullptr;
        int32 Object = INDEX_NONE;
        uint32 Kind = 0;
        uint8 Physics = 0;      // the actor's mode when the kind was taken
        bool bCylinder = false; // Component is a UCylinderComponent
        bool bNoShape = false;  // Component gave no usable shape
        FVector Location;
        FRotator Rotation;
        float Radius = 0, Height = 0;
        uint32 Stamp = 0;
    };

private:
    FRecord* FindRecord(AActor* Actor);
    void Update(FRecord& Record);
    void FillHit(FCheckResult& Hit, const FPhysicsHit& From, uint32 TraceFlags) const;

    UWorld& World;
    FPhysicsScene Scene;
    TArray<std::unique_ptr<FRecord>> Records;
    TArray<FRecord*> MovingRecords; // of pawns, movers and others
    TArray<AActor*> SyncedActors;   // the actor list at the last Sync
    TArray<FPostPhysicsReceiver*> PostPhysics;
    uint32 Stamp = 0;
};

// The ground under a foot: the nearest hit of the level, movers and level
// geometry along Start..End in the world of SkelComp's owner, the owner
// itself left out. False with no owner, no world or no hit.
bool appFootPlacementLineCheck(const USkeletalMeshComponent* SkelComp, const FVector& Start,
                               const FVector& End, FVector& OutHitLocation);

// The kind (one TRACE_ bit) of an actor's collision.
uint32 GetCollisionKind(AActor* Actor);

// The collision and physics classes, so that maps can name them.
void appRegisterPhysicsClasses();
