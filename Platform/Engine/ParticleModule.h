// Particle modules: the pieces of an emitter's LOD level that set particles
// up when they spawn and change them every frame. Each class says by its
// defaults whether it is in the level's spawn list, update list or both.
#pragma once

#include "Platform/Engine/Distribution.h"

class FParticleEmitterInstance;
class FParticleUpdateProgram;
class FPrimitiveDrawInterface;
class FSceneView;
class UParticleEmitter;
class UParticleSystemComponent;
class UMaterialInterface;
class UStaticMesh;
struct FBaseParticle;

class UParticleModule : public UObject
{
    DECLARE_CLASS(UParticleModule, UObject, CLASS_Abstract, Engine)
public:
    static void StaticRegisterProperties(UClass*);

    // A new particle: the record at index-array position ActiveParticles,
    // its payload at Offset, SpawnTime seconds old at the frame's end.
    virtual void Spawn(FParticleEmitterInstance* Owner, int32 Offset, float SpawnTime);
    // Every active particle, once a frame. The default hands the live
    // particles, from the last, to UpdateParticles in batches.
    virtual void Update(FParticleEmitterInstance* Owner, int32 Offset, float DeltaTime);
    // The update of a batch of live particles (their records, payloads at Offset).
    virtual void UpdateParticles(FParticleEmitterInstance* Owner, int32 Offset, float DeltaTime,
                                 FBaseParticle* const* Particles, int32 Count);
    // True when the update is UpdateParticles and a pure function of each
    // particle: it reads and writes that particle's record and payload only,
    // draws no random numbers and changes nothing else. The instance may
    // then run it in one walk with the frame's reset and other such modules.
    // A subclass that overrides Update answers false.
    virtual bool IsPerParticleUpdate() const { return false; }
    // A per-particle update as the ops of Program that do what
    // UpdateParticles does, where the module can say so; the default adds
    // a call of UpdateParticles.
    virtual void AddUpdateOps(FParticleEmitterInstance* Owner, int32 Offset, FParticleUpdateProgram& Program);
    virtual uint32 RequiredBytes(FParticleEmitterInstance* Owner) const;
    virtual uint32 RequiredBytesPerInstance(FParticleEmitterInstance* Owner) const;
    virtual void SetToSensibleDefaults() {}
    // The distribution objects of the module (what a curve editor shows).
    virtual void GetCurveObjects(TArray<UObject*>& OutCurves);
    // The editor's 3D preview of the module for one instance (nothing here).
    virtual void DrawPreview(FParticleEmitterInstance* /*Owner*/, const FSceneView* /*View*/,
                             FPrimitiveDrawInterface* /*PDI*/)
    {
    }
    // Bakes the module's distributions.
    void PostLoad() override;
    void PostEditChange(FProperty* PropertyThatChanged) override;

    bool IsEnabled() const { return bEnabled != 0; }

    // The flag word: bit 0 spawn list, bit 1 update list, bit 5 enabled.
    uint32 bSpawnModule : 1 = 0;
    uint32 bUpdateModule : 1 = 0;
    uint32 bCurvesAsColor : 1 = 0;
    uint32 b3DDrawMode : 1 = 0;
    uint32 bSupported3DDrawMode : 1 = 0;
    uint32 bEnabled : 1 = 1;
    uint32 bEditable : 1 = 1;
    FColor ModuleEditorColor;
};

#define DECLARE_PARTICLE_MODULE_BASE(TClass, TSuper)                                                         \
    class TClass : public TSuper                                                                             \
    {                                                                                                        \
        DECLARE_CLASS(TClass, TSuper, CLASS_Abstract, Engine)                                                \
    };
DECLARE_PARTICLE_MODULE_BASE(UParticleModuleAccelerationBase, UParticleModule)
DECLARE_PARTICLE_MODULE_BASE(UParticleModuleCollisionBase, UParticleModule)
DECLARE_PARTICLE_MODULE_BASE(UParticleModuleColorBase, UParticleModule)
DECLARE_PARTICLE_MODULE_BASE(UParticleModuleLifetimeBase, UParticleModule)
DECLARE_PARTICLE_MODULE_BASE(UParticleModuleLocationBase, UParticleModule)
DECLARE_PARTICLE_MODULE_BASE(UParticleModuleOrientationBase, UParticleModule)
DECLARE_PARTICLE_MODULE_BASE(UParticleModuleRotationBase, UParticleModule)
DECLARE_PARTICLE_MODULE_BASE(UParticleModuleRotationRateBase, UParticleModule)
DECLARE_PARTICLE_MODULE_BASE(UParticleModuleSizeBase, UParticleModule)
DECLARE_PARTICLE_MODULE_BASE(UParticleModuleSubUVBase, UParticleModule)
DECLARE_PARTICLE_MODULE_BASE(UParticleModuleVelocityBase, UParticleModule)
DECLARE_PARTICLE_MODULE_BASE(UParticleModuleOrbitBase, UParticleModule)
#undef DECLARE_PARTICLE_MODULE_BASE

// The type-data base: a module that decides what kind of instance the
// emitter makes (null: the emitter's own choice).
class UParticleModuleTypeDataBase : public UParticleModule
{
    DECLARE_CLASS(UParticleModuleTypeDataBase, UParticleModule, CLASS_Abstract, Engine)
public:
    virtual FParticleEmitterInstance* CreateInstance(UParticleEmitter* InEmitterParent,
                                                     UParticleSystemComponent* InComponent);
};

// Screen alignment of sprites.
enum EParticleScreenAlignment : uint8
{
    PSA_Square = 0,
    PSA_Rectangle = 1,
    PSA_Velocity = 2,
    PSA_TypeSpecific = 3,
};

// How sub-images are chosen.
enum EParticleSubUVInterpMethod : uint8
{
    PSUVIM_None = 0,
    PSUVIM_Linear = 1,
    PSUVIM_Linear_Blend = 2,
    PSUVIM_Random = 3,
    PSUVIM_Random_Blend = 4,
};

// A burst: Count particles (CountLow..Count when CountLow is 0 or more)
// when the emitter time crosses Time, once a loop.
struct FParticleBurst
{
    DECLARE_STRUCT(FParticleBurst)
    static void StaticRegisterProperties(UScriptStruct*);
    int32 Count = 0;
    int32 CountLow = -1;
    float Time = 0.0f;
};

class UParticleModuleRequired : public UParticleModule
{
    DECLARE_CLASS(UParticleModuleRequired, UParticleModule, CLASS_None, Engine)
public:
    static void StaticRegisterProperties(UClass*);
    UParticleModuleRequired();
    void SetToSensibleDefaults() override;

    UMaterialInterface* Material = nullptr;
    uint8 ScreenAlignment = PSA_Square;
    bool bUseLocalSpace = false;
    bool bKillOnDeactivate = false;
    bool bKillOnCompleted = false;
    bool bRequiresSorting = false;
    // Seconds a loop lasts (0: the emitter never ends a loop), how many
    // loops (0: endless) and the delay before each (or only the first).
    float EmitterDuration = 1.0f;
    int32 EmitterLoops = 0;
    float EmitterDelay = 0.0f;
    bool bDelayFirstLoopOnly = false;
    FRawDistributionFloat SpawnRate;
    TArray<FParticleBurst> BurstList;
    uint8 InterpolationMethod = PSUVIM_None;
    int32 SubImages_Horizontal = 1;
    int32 SubImages_Vertical = 1;
    bool bScaleUV = false;
    float RandomImageTime = 0.0f;
    int32 MaxDrawCount = -1; // below 0: every active particle is drawn
    uint8 MeshAlignment = 0;
};

// The sheet's sub-images across and down, each 1 to MaxSubImages.
inline constexpr int32 MaxSubImages = 1024;
void GetSubImageCounts(const UParticleModuleRequired& Required, int32& OutAcross, int32& OutDown);
// The image number of a position in the sheet (0 to count - 1; 0 for NaN).
int32 GetSubImageNumber(float Position, int32 Count);

// --- Lifetime, location, velocity, acceleration -----------------------------

class UParticleModuleLifetime : public UParticleModuleLifetimeBase
{
    DECLARE_CLASS(UParticleModuleLifetime, UParticleModuleLifetimeBase, CLASS_None, Engine)
public:
    static void StaticRegisterProperties(UClass*);
    UParticleModuleLifetime();
    void Spawn(FParticleEmitterInstance* Owner, int32 Offset, float SpawnTime) override;
    // The longest lifetime the distribution gives.
    float GetMaxLifetime() const;
    FRawDistributionFloat Lifetime;
};

class UParticleModuleLocation : public UParticleModuleLocationBase
{
    DECLARE_CLASS(UParticleModuleLocation, UParticleModuleLocationBase, CLASS_None, Engine)
public:
    static void StaticRegisterProperties(UClass*);
    UParticleModuleLocation();
    void Spawn(FParticleEmitterInstance* Owner, int32 Offset, float SpawnTime) override;
    FRawDistributionVector StartLocation;
};

class UParticleModuleVelocity : public UParticleModuleVelocityBase
{
    DECLARE_CLASS(UParticleModuleVelocity, UParticleModuleVelocityBase, CLASS_None, Engine)
public:
    static void StaticRegisterProperties(UClass*);
    UParticleModuleVelocity();
    void Spawn(FParticleEmitterInstance* Owner, int32 Offset, float SpawnTime) override;
    FRawDistributionVector StartVelocity;
    FRawDistributionFloat StartVelocityRadial; // along the particle's offset from the emitter
};

class UParticleModuleVelocityOverLifetime : public UParticleModuleVelocityBase
{
    DECLARE_CLASS(UParticleModuleVelocityOverLifetime, UParticleModuleVelocityBase, CLASS_None, Engine)
public:
    static void StaticRegisterProperties(UClass*);
    UParticleModuleVelocityOverLifetime();
    void UpdateParticles(FParticleEmitterInstance* Owner, int32 Offset, float DeltaTime,
                         FBaseParticle* const* Particles, int32 Count) override;
    bool IsPerParticleUpdate() const override;
    void AddUpdateOps(FParticleEmitterInstance* Owner, int32 Offset,
                      FParticleUpdateProgram& Program) override;
    FRawDistributionVector VelOverLife;
    bool Absolute = false; // the velocity is the value, else scaled by it
};

class UParticleModuleAcceleration : public UParticleModuleAccelerationBase
{
    DECLARE_CLASS(UParticleModuleAcceleration, UParticleModuleAccelerationBase, CLASS_None, Engine)
public:
    static void StaticRegisterProperties(UClass*);
    UParticleModuleAcceleration();
    void Spawn(FParticleEmitterInstance* Owner, int32 Offset, float SpawnTime) override;
    void UpdateParticles(FParticleEmitterInstance* Owner, int32 Offset, float DeltaTime,
                         FBaseParticle* const* Particles, int32 Count) override;
    bool IsPerParticleUpdate() const override;
    void AddUpdateOps(FParticleEmitterInstance* Owner, int32 Offset,
                      FParticleUpdateProgram& Program) override;
    uint32 RequiredBytes(FParticleEmitterInstance*) const override { return sizeof(FVector); }
    FRawDistributionVector Acceleration;
};

class UParticleModuleAccelerationOverLifetime : public UParticleModuleAccelerationBase
{
    DECLARE_CLASS(UParticleModuleAccelerationOverLifetime, UParticleModuleAccelerationBase, CLASS_None,
                  Engine)
public:
    static void StaticRegisterProperties(UClass*);
    UParticleModuleAccelerationOverLifetime();
    void UpdateParticles(FParticleEmitterInstance* Owner, int32 Offset, float DeltaTime,
                         FBaseParticle* const* Particles, int32 Count) override;
    bool IsPerParticleUpdate() const override;
    FRawDistributionVector AccelOverLife;
};

// --- Colour and size --------------------------------------------------------

class UParticleModuleColor : public UParticleModuleColorBase
{
    DECLARE_CLASS(UParticleModuleColor, UParticleModuleColorBase, CLASS_None, Engine)
public:
    static void StaticRegisterProperties(UClass*);
    UParticleModuleColor();
    void Spawn(FParticleEmitterInstance* Owner, int32 Offset, float SpawnTime) override;
    FRawDistributionVector StartColor;
    FRawDistributionFloat StartAlpha;
};

class UParticleModuleColorOverLife : public UParticleModuleColorBase
{
    DECLARE_CLASS(UParticleModuleColorOverLife, UParticleModuleColorBase, CLASS_None, Engine)
public:
    static void StaticRegisterProperties(UClass*);
    UParticleModuleColorOverLife();
    void Spawn(FParticleEmitterInstance* Owner, int32 Offset, float SpawnTime) override;
    void UpdateParticles(FParticleEmitterInstance* Owner, int32 Offset, float DeltaTime,
                         FBaseParticle* const* Particles, int32 Count) override;
    bool IsPerParticleUpdate() const override;
    void AddUpdateOps(FParticleEmitterInstance* Owner, int32 Offset,
                      FParticleUpdateProgram& Program) override;
    FRawDistributionVector ColorOverLife;
    FRawDistributionFloat AlphaOverLife;
};

class UParticleModuleColorScaleOverLife : public UParticleModuleColorBase
{
    DECLARE_CLASS(UParticleModuleColorScaleOverLife, UParticleModuleColorBase, CLASS_None, Engine)
public:
    static void StaticRegisterProperties(UClass*);
    UParticleModuleColorScaleOverLife();
    void UpdateParticles(FParticleEmitterInstance* Owner, int32 Offset, float DeltaTime,
                         FBaseParticle* const* Particles, int32 Count) override;
    bool IsPerParticleUpdate() const override;
    void AddUpdateOps(FParticleEmitterInstance* Owner, int32 Offset,
                      FParticleUpdateProgram& Program) override;
    FRawDistributionVector ColorScaleOverLife;
    FRawDistributionFloat AlphaScaleOverLife;
};

class UParticleModuleSize : public UParticleModuleSizeBase
{
    DECLARE_CLASS(UParticleModuleSize, UParticleModuleSizeBase, CLASS_None, Engine)
public:
    static void StaticRegisterProperties(UClass*);
    UParticleModuleSize();
    void Spawn(FParticleEmitterInstance* Owner, int32 Offset, float SpawnTime) override;
    FRawDistributionVector StartSize;
};

// Size by life: the size scaled per axis by the value at the relative time.
class UParticleModuleSizeMultiplyLife : public UParticleModuleSizeBase
{
    DECLARE_CLASS(UParticleModuleSizeMultiplyLife, UParticleModuleSizeBase, CLASS_None, Engine)
public:
    static void StaticRegisterProperties(UClass*);
    UParticleModuleSizeMultiplyLife();
    // A new module's multiplier: a curve of one key of 1 at the start.
    void SetToSensibleDefaults() override;
    void Spawn(FParticleEmitterInstance* Owner, int32 Offset, float SpawnTime) override;
    void UpdateParticles(FParticleEmitterInstance* Owner, int32 Offset, float DeltaTime,
                         FBaseParticle* const* Particles, int32 Count) override;
    bool IsPerParticleUpdate() const override;
    void AddUpdateOps(FParticleEmitterInstance* Owner, int32 Offset,
                      FParticleUpdateProgram& Program) override;
    FRawDistributionVector LifeMultiplier;
    bool MultiplyX = true;
    bool MultiplyY = true;
    bool MultiplyZ = true;
};

// --- Rotation ---------------------------------------------------------------

// Rotations and rates are in turns (1 = 360 degrees).
class UParticleModuleRotation : public UParticleModuleRotationBase
{
    DECLARE_CLASS(UParticleModuleRotation, UParticleModuleRotationBase, CLASS_None, Engine)
public:
    static void StaticRegisterProperties(UClass*);
    UParticleModuleRotation();
    void Spawn(FParticleEmitterInstance* Owner, int32 Offset, float SpawnTime) override;
    FRawDistributionFloat StartRotation;
};

class UParticleModuleRotationRate : public UParticleModuleRotationRateBase
{
    DECLARE_CLASS(UParticleModuleRotationRate, UParticleModuleRotationRateBase, CLASS_None, Engine)
public:
    static void StaticRegisterProperties(UClass*);
    UParticleModuleRotationRate();
    void Spawn(FParticleEmitterInstance* Owner, int32 Offset, float SpawnTime) override;
    FRawDistributionFloat StartRotationRate;
};

class UParticleModuleRotationOverLifetime : public UParticleModuleRotationBase
{
    DECLARE_CLASS(UParticleModuleRotationOverLifetime, UParticleModuleRotationBase, CLASS_None, Engine)
public:
    static void StaticRegisterProperties(UClass*);
    UParticleModuleRotationOverLifetime();
    void UpdateParticles(FParticleEmitterInstance* Owner, int32 Offset, float DeltaTime,
                         FBaseParticle* const* Particles, int32 Count) override;
    bool IsPerParticleUpdate() const override;
    void AddUpdateOps(FParticleEmitterInstance* Owner, int32 Offset,
                      FParticleUpdateProgram& Program) override;
    FRawDistributionFloat RotationOverLife;
    bool Scale = true; // scales the rotation, else adds to it
};

class UParticleModuleRotationRateMultiplyLife : public UParticleModuleRotationRateBase
{
    DECLARE_CLASS(UParticleModuleRotationRateMultiplyLife, UParticleModuleRotationRateBase, CLASS_None,
                  Engine)
public:
    static void StaticRegisterProperties(UClass*);
    UParticleModuleRotationRateMultiplyLife();
    void UpdateParticles(FParticleEmitterInstance* Owner, int32 Offset, float DeltaTime,
                         FBaseParticle* const* Particles, int32 Count) override;
    bool IsPerParticleUpdate() const override;
    void AddUpdateOps(FParticleEmitterInstance* Owner, int32 Offset,
                      FParticleUpdateProgram& Program) override;
    FRawDistributionFloat LifeMultiplier;
};

// The mesh particle's three rotations (turns), kept in its payload.
struct FMeshRotationPayloadData
{
    FVector Rotation;
};

class UParticleModuleMeshRotation : public UParticleModuleRotationBase
{
    DECLARE_CLASS(UParticleModuleMeshRotation, UParticleModuleRotationBase, CLASS_None, Engine)
public:
    static void StaticRegisterProperties(UClass*);
    UParticleModuleMeshRotation();
    void Spawn(FParticleEmitterInstance* Owner, int32 Offset, float SpawnTime) override;
    uint32 RequiredBytes(FParticleEmitterInstance*) const override
    {
        return sizeof(FMeshRotationPayloadData);
    }
    FRawDistributionVector StartRotation;
};

// --- Orbit, sub-UV, axis lock -----------------------------------------------

// Payload floats 0-17: base offset, offset, rotation, base rotation rate,
// rotation rate, previous offset. The per-frame reset moves the offset to
// the previous offset and the base values back into place.
struct FOrbitChainModuleInstancePayload
{
    FVector BaseOffset;       // 0-2
    FVector Offset;           // 3-5
    FVector Rotation;         // 6-8
    FVector BaseRotationRate; // 9-11
    FVector RotationRate;     // 12-14
    FVector PreviousOffset;   // 15-17
};
static_assert(sizeof(FOrbitChainModuleInstancePayload) == 18 * sizeof(float));

class UParticleModuleOrbit : public UParticleModuleOrbitBase
{
    DECLARE_CLASS(UParticleModuleOrbit, UParticleModuleOrbitBase, CLASS_None, Engine)
public:
    static void StaticRegisterProperties(UClass*);
    UParticleModuleOrbit();
    void Spawn(FParticleEmitterInstance* Owner, int32 Offset, float SpawnTime) override;
    void UpdateParticles(FParticleEmitterInstance* Owner, int32 Offset, float DeltaTime,
                         FBaseParticle* const* Particles, int32 Count) override;
    bool IsPerParticleUpdate() const override;
    void AddUpdateOps(FParticleEmitterInstance* Owner, int32 Offset,
                      FParticleUpdateProgram& Program) override;
    uint32 RequiredBytes(FParticleEmitterInstance*) const override
    {
        return sizeof(FOrbitChainModuleInstancePayload);
    }
    FRawDistributionVector OffsetAmount;
    FRawDistributionVector RotationAmount;
    FRawDistributionVector RotationRateAmount;
};

// The sub-image of each particle from a distribution over its relative time.
class UParticleModuleSubUV : public UParticleModuleSubUVBase
{
    DECLARE_CLASS(UParticleModuleSubUV, UParticleModuleSubUVBase, CLASS_None, Engine)
public:
    static void StaticRegisterProperties(UClass*);
    UParticleModuleSubUV();
    void Spawn(FParticleEmitterInstance* Owner, int32 Offset, float SpawnTime) override;
    void UpdateParticles(FParticleEmitterInstance* Owner, int32 Offset, float DeltaTime,
                         FBaseParticle* const* Particles, int32 Count) override;
    bool IsPerParticleUpdate() const override;
    FRawDistributionFloat SubImageIndex;
};

// Axis locks of sprites: 1-3 lock to +X, +Y, +Z, 4-6 to -X, -Y, -Z, 7-9
// rotate about X, Y, Z.
enum EParticleAxisLock : uint8
{
    EPAL_NONE = 0,
    EPAL_X = 1,
    EPAL_Y = 2,
    EPAL_Z = 3,
    EPAL_NEGATIVE_X = 4,
    EPAL_NEGATIVE_Y = 5,
    EPAL_NEGATIVE_Z = 6,
    EPAL_ROTATE_X = 7,
    EPAL_ROTATE_Y = 8,
    EPAL_ROTATE_Z = 9,
};

class UParticleModuleOrientationAxisLock : public UParticleModuleOrientationBase
{
    DECLARE_CLASS(UParticleModuleOrientationAxisLock, UParticleModuleOrientationBase, CLASS_None, Engine)
public:
    static void StaticRegisterProperties(UClass*);
    uint8 LockAxisFlags = EPAL_NONE;
};

// Mesh particles: the emitter draws Mesh for each particle.
class UParticleModuleTypeDataMesh : public UParticleModuleTypeDataBase
{
    DECLARE_CLASS(UParticleModuleTypeDataMesh, UParticleModuleTypeDataBase, CLASS_None, Engine)
public:
    static void StaticRegisterProperties(UClass*);
    FParticleEmitterInstance* CreateInstance(UParticleEmitter* InEmitterParent,
                                             UParticleSystemComponent* InComponent) override;
    UStaticMesh* Mesh = nullptr;
    bool CastShadows = false;
    bool bOverrideMaterial = false;
    uint8 MeshAlignment = 0;
};

// Trails: every particle is a point of the emitter's trail, linked to the
// points spawned before and after it; the trail keeps its newest points.
class UParticleModuleTypeDataTrail : public UParticleModuleTypeDataBase
{
    DECLARE_CLASS(UParticleModuleTypeDataTrail, UParticleModuleTypeDataBase, CLASS_None, Engine)
public:
    static void StaticRegisterProperties(UClass*);
    FParticleEmitterInstance* CreateInstance(UParticleEmitter* InEmitterParent,
                                             UParticleSystemComponent* InComponent) override;
    // The points a trail holds (1 or more): when new points pass it, the
    // oldest are killed.
    int32 MaxTrailPoints = 32;
};
