// The two cursor movers: the map's location cursor, an effect in the 3-D
// world, and the screen cursor of the battle, reward and shop windows, an
// effect on the UI effect actor. Each frame a cursor covers a fixed share
// (its rate) of the remaining distance to its target; the frame time does
// not count.
#pragma once

#include "Development/Src/QuorGame/Window/PellWorldDrawable.h"
#include "Platform/Core/Math.h"
#include "Platform/Core/Object/ObjectModel.h"
#include "Platform/Engine/Tickable.h"

class AActor;
class UParticleSystemComponent;

// UPellCursor3D::CursorFlags.
inline constexpr uint32 PCUR3D_Created = 1u << 0;
// UPellCursor3D::AxisFlags.
enum EPellCursorAxis : uint32
{
    PCUR_AxisX = 1u << 0,
    PCUR_AxisY = 1u << 1,
    PCUR_AxisZ = 1u << 2,
};
// UPellCursor2D::CursorFlags: created; Create does nothing more.
inline constexpr uint8 PCUR2D_Created = 1u << 0;

// The cursor kinds that Create takes.
inline constexpr int32 PCUR3D_KIND_WORLD = 0;
inline constexpr int32 PCUR3D_KIND_CITY = 1;

class UPellCursor3D : public UObject, public FTickableObject, public FPellWorldDrawable
{
    DECLARE_CLASS(UPellCursor3D, UObject, CLASS_None, QuorGame)

public:
    UPellCursor3D();
    void AddReferencedObjects(TArray<UObject*>& Out) override;
    void FinishDestroy() override;

    // One step towards the target on the flagged axes; the effect follows.
    virtual void UpdateMove();
    // The effect's translation; zero without an effect.
    virtual FVector GetPosition() const;
    // Places the effect at once (with an owner).
    virtual void SetPosition(float X, float Y, float Z);
    virtual void MoveTo(float X, float Y, float Z, float InRate, bool bMoveX, bool bMoveY, bool bMoveZ);
    // Once: the effect of the kind (0 world map, 1 city map) on the world's
    // VFX actor (keyed actor 1, spawned when missing).
    virtual void Create(int32 Kind);
    // Destroys the effect.
    virtual void Release();

    void Tick(float DeltaSeconds) override;
    void Draw(FCanvas*) override {}

    uint32 CursorFlags = 0;
    AActor* Owner = nullptr;
    UParticleSystemComponent* Effect = nullptr;
    float TargetX = 0.0f;
    float TargetY = 0.0f;
    float TargetZ = 0.0f;
    float Rate = 0.0f;
    uint8 Hold = 0;
    uint32 AxisFlags = 0; // EPellCursorAxis
};

class UPellCursor2D : public UObject, public FTickableObject, public FPellWorldDrawable
{
    DECLARE_CLASS(UPellCursor2D, UObject, CLASS_None, QuorGame)

public:
    UPellCursor2D();
    void AddReferencedObjects(TArray<UObject*>& Out) override;
    void FinishDestroy() override;

    // One step towards the target; the effect is placed at the new point.
    virtual void UpdateMove();
    // The effect's screen point; zero without an effect.
    virtual FVector2D GetPosition() const;
    // Places the effect at once (with an owner).
    virtual void SetPosition(float X, float Y);
    // Switches the effect on or off.
    virtual void SetActive(bool bOn);
    virtual void SetColor(float R, float G, float B, float A);
    // Glides towards the screen point (X, Y); the first call starts the
    // cursor moving after its creation.
    virtual void MoveTo(float X, float Y, float InRate);
    // Once: the effect of the kind (0 or 1) on the UI effect actor; the
    // cursor holds still until its first move.
    virtual void Create(int32 Kind);
    // Destroys the effect and forgets the owner; Create may follow again.
    virtual void Release();

    void Tick(float DeltaSeconds) override;
    void Draw(FCanvas*) override {}

    uint8 CursorFlags = 0; // PCUR2D_Created
    AActor* Owner = nullptr;
    UParticleSystemComponent* m_PSComp = nullptr;
    float TargetX = 0.0f;
    float TargetY = 0.0f;
    float Rate = 0.0f;
    uint8 Hold = 0;
};
