// Actors: the things of a world, with a place, components and a tick.
#pragma once

#include "Platform/Core/Math.h"
#include "Platform/Core/Object/ObjectModel.h"

class AController;
class APawn;
class AWorldInfo;
class UActorComponent;
class UPrimitiveComponent;
class USkeletalMeshComponent;
class UWorld;
class UInterpTrackMove;
class UInterpTrackInstMove;

// The world ticks actors group by group; the physics step runs after the
// first group and before the last.
enum ETickingGroup : uint8
{
    TG_PreAsyncWork = 0,
    TG_DuringAsyncWork = 1,
    TG_PostAsyncWork = 2,
    TG_MAX = 3,
};

// Named bits of the first actor flag word. The word is storage the game sets
// and reads; only the drawing looks at scene-hidden and visible.
inline constexpr uint32 ACTORFLAG_SceneHidden = 0x00010000; // not drawn in the scene
inline constexpr uint32 ACTORFLAG_Bit17 = 0x00020000;
inline constexpr uint32 ACTORFLAG_Bit18 = 0x00040000;
inline constexpr uint32 ACTORFLAG_Visible = 0x00080000; // drawn (battle visibility)
inline constexpr uint32 ACTORFLAG_Bit28 = 0x10000000;

// How an actor moves each physics step (ActorPhysics.cpp).
enum EPhysics : uint8
{
    PHYS_None = 0,
    PHYS_Walking = 1,
    PHYS_Falling = 2,
    PHYS_Rotating = 5,
    PHYS_Interpolating = 7,
    PHYS_RigidBody = 10,
};

class AActor : public UObject
{
    // Inside a world, or inside a level of a world.
    DECLARE_CLASS(AActor, UObject, CLASS_None, Engine)

public:
    static void StaticRegisterProperties(UClass*);

    // Once, after the actor is in the world (spawned or loaded with the map).
    virtual void BeginPlay() {}
    virtual void Tick(float DeltaSeconds);
    // After every actor and tickable object of the frame has ticked and the
    // actor's components follow its place.
    virtual void PostWorldTick(float /*DeltaSeconds*/) {}
    // The mesh whose effect status the world sends each frame; none by default.
    virtual USkeletalMeshComponent* GetStatusMeshComponent() { return nullptr; }
    // Sends the effect status of what is attached to the actor; nothing by default.
    virtual void SendAttachmentVFXStatus() {}
    // True for actors the world's field-pause word keeps from ticking.
    virtual bool IsStoppedByFieldPause() const { return false; }
    // The actor's time dilation times the world's.
    float GetDilatedDelta(float WorldDeltaSeconds) const { return WorldDeltaSeconds * CustomTimeDilation; }

    UWorld* GetWorld() const;
    AWorldInfo* GetWorldInfo() const;
    // Destroys the actor in its world (see UWorld::DestroyActor).
    bool Destroy();

    // Place. Setting it moves the attached components along.
    bool SetLocation(const FVector& NewLocation);
    bool SetRotation(const FRotator& NewRotation);
    void SetDrawScale(float NewScale);
    void SetDrawScale3D(const FVector& NewScale3D);
    void SetHidden(bool bNewHidden);
    // The actor's local-to-world matrix: scale, rotation, translation; and
    // its inverse. Kinds placed by a matrix of their own override both.
    virtual FMatrix LocalToWorld() const;
    virtual FMatrix WorldToLocal() const { return LocalToWorld().Inverse(); }

    // Components: attaching gives the component its owner, its place and,
    // when the world has a scene, a proxy in it.
    void AttachComponent(UActorComponent* Component);
    // The component in Slot, made in this actor first when there is none, attached.
    template <class T> T* AttachOwnComponent(T*& Slot)
    {
        if (!Slot)
            Slot = ConstructObject<T>(this);
        if (Slot && !Slot->IsAttached())
            AttachComponent(Slot);
        return Slot;
    }
    void DetachComponent(UActorComponent* Component);
    // Moves every attached component to the actor's place. Unless
    // bTransformOnly, the components are attached again (proxies remade).
    void ForceUpdateComponents(bool bCollisionUpdate = false, bool bTransformOnly = true);
    // Detaches and attaches every component again (after a drawing flag changed).
    void ReattachComponents();
    const TArray<UActorComponent*>& GetComponents() const { return Components; }

    // Keeps the present place to go back to later.
    void SaveTransform();
    void RestoreTransform();

    // Collision and movement (ActorPhysics.cpp, WorldCollision.cpp).
    virtual APawn* GetAPawn() { return nullptr; }
    virtual bool IsVolumeBrush() const { return false; }
    virtual float GetMaxStepHeight() const { return 35.0f; }
    virtual float GetGroundSpeed() const { return 600.0f; }
    virtual float GetWalkableFloorZ() const { return 0.7f; }
    void SetPhysics(uint8 NewPhysics);
    void SetCollision(bool bNewCollideActors, bool bNewBlockActors);
    void SetBase(AActor* NewBase, FName NewBaseBone = NAME_None);
    // One step of the actor's physics mode.
    virtual void performPhysics(float DeltaSeconds);
    // Delta turned along a second wall met while sliding along a first.
    virtual void TwoWallAdjust(const FVector& DesiredDir, FVector& Delta, const FVector& HitNormal,
                               const FVector& OldHitNormal, float HitTime);
    virtual void Landed(const FVector& /*HitNormal*/, AActor* /*FloorActor*/) {}
    virtual void HitWall(const FVector& /*HitNormal*/, AActor* /*Wall*/) {}

    // ---- Matinee moves (InterpTracks.cpp) ----
    // Moves the actor to the move track's place at CurTime; DeltaTime gives
    // the velocity.
    virtual void MoveWithInterpMoveTrack(UInterpTrackMove* MoveTrack, UInterpTrackInstMove* MoveInst,
                                         float CurTime, float DeltaTime);
    // The pending offset of an object controlling the actor's moves, which
    // bounds a short Matinee move and is then cleared; no actor has one.
    virtual FVector* GetInterpMovePendingOffset() { return nullptr; }
    // ---- end Matinee moves ----

    FVector Location;
    FRotator Rotation;
    float DrawScale = 1.0f;
    FVector DrawScale3D{1.0f, 1.0f, 1.0f};
    FName Tag;
    AActor* Owner = nullptr;
    APawn* Instigator = nullptr;

    uint8 TickGroup = TG_PreAsyncWork;
    float CustomTimeDilation = 1.0f; // scales the delta this actor's tick gets
    uint32 ActorFlags = ACTORFLAG_Visible;
    uint32 ActorFlags2 = 0;

    // Battle visibility, read by the drawing.
    float ActorAlpha = 1.0f;
    float FadeRate = 0.0f;
    uint8 HideGroup = 0;
    float TimeFactor = 1.0f; // reset to 1 at turn end
    // The actor's three forced-translucency amounts (0..1), for the drawing.
    float ForceTranslucent[3] = {0.0f, 0.0f, 0.0f};

    // A kept place (SaveTransform).
    FVector SavedLocation;
    FRotator SavedRotation;
    bool bHasSavedTransform = false;

    bool bHidden = false;
    bool bDeleteMe = false;    // destroyed; leaves the actor list at the end of the tick
    bool bHasAudio = false;    // the actor carries sound
    bool bAudioPaused = false; // its sound is paused
    bool bTickWhenPaused = false;

    uint8 Physics = PHYS_None;
    FVector Velocity;
    FVector Acceleration;
    FRotator RotationRate;
    AActor* Base = nullptr;
    FName BaseBone;
    bool bHardAttach = false; // attached rigidly to its base (and its bone)
    UPrimitiveComponent* CollisionComponent = nullptr;
    bool bCollideActors = false; // takes part in traces and moves of actors
    bool bBlockActors = false;   // stops moving actors and blocking-only traces
    bool bCollideWorld = false;  // its moves stop at the level
    bool bWorldGeometry = false; // part of the level

protected:
    void physWalking(float DeltaSeconds);
    void physFalling(float DeltaSeconds);
    void physRotating(float DeltaSeconds);
    // Finds the floor below; false (and falling) when there is none within a step.
    bool FindFloor(float DeltaSeconds);

    TArray<UActorComponent*> Components;
};
