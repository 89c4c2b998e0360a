// Modules that move and turn effect particles: velocity and acceleration on
// the motion and acceleration multiply blocks, screen and 3-axis rotation,
// and the per-instance settings copied at spawn (billboard lock axis,
// projection, depth bias, pivot, transform order).
#pragma once

#include "Development/Src/VFX/Particle/VFXParticleModule.h"
#include "Platform/Engine/Distribution.h"

// The unit vector of W: W when W . W is 1, zero below 1e-8, else W times the
// reciprocal root refined by one Newton step.
FVector VFXSafeNormal(const FVector& W);

class UVFXParticleModuleVelocity : public UParticleModuleVelocityBase
{
    DECLARE_CLASS(UVFXParticleModuleVelocity, UParticleModuleVelocityBase, CLASS_None, VFX)
public:
    static void StaticRegisterProperties(UClass*);
    UVFXParticleModuleVelocity() { bSpawnModule = 1; }
    void Spawn(FParticleEmitterInstance* Owner, int32 Offset, float SpawnTime) override;
    FRawDistributionVector StartVelocity;
    FRawDistributionFloat StartVelocityRadial;
};

class UVFXParticleModuleVelocityOverLifetime : public UParticleModuleVelocityBase
{
    DECLARE_CLASS(UVFXParticleModuleVelocityOverLifetime, UParticleModuleVelocityBase, CLASS_None, VFX)
public:
    static void StaticRegisterProperties(UClass*);
    UVFXParticleModuleVelocityOverLifetime() { bUpdateModule = 1; }
    void Update(FParticleEmitterInstance* Owner, int32 Offset, float DeltaTime) override;
    FRawDistributionVector VelOverLife;
};

// Kept and saved; it moves nothing.
class UVFXParticleModuleVelLifeCylinder : public UParticleModuleVelocityBase
{
    DECLARE_CLASS(UVFXParticleModuleVelLifeCylinder, UParticleModuleVelocityBase, CLASS_None, VFX)
public:
    static void StaticRegisterProperties(UClass*);
    FRawDistributionVector CylinderVelocity;
};

class UVFXParticleModuleAcceleration : public UParticleModuleAccelerationBase
{
    DECLARE_CLASS(UVFXParticleModuleAcceleration, UParticleModuleAccelerationBase, CLASS_None, VFX)
public:
    static void StaticRegisterProperties(UClass*);
    UVFXParticleModuleAcceleration() { bSpawnModule = bUpdateModule = 1; }
    void Spawn(FParticleEmitterInstance* Owner, int32 Offset, float SpawnTime) override;
    // Each particle's motion gains its own acceleration: a walk of its own.
    void UpdateParticles(FParticleEmitterInstance* Owner, int32 Offset, float DeltaTime,
                         FBaseParticle* const* Particles, int32 Count) override;
    bool IsPerParticleUpdate() const override { return true; }
    uint32 RequiredBytes(FParticleEmitterInstance*) const override { return sizeof(FVector); }
    FRawDistributionVector Acceleration;
};

class UVFXParticleModuleAccelerationOverLifetime : public UParticleModuleAccelerationBase
{
    DECLARE_CLASS(UVFXParticleModuleAccelerationOverLifetime, UParticleModuleAccelerationBase, CLASS_None,
                  VFX)
public:
    static void StaticRegisterProperties(UClass*);
    UVFXParticleModuleAccelerationOverLifetime() { bUpdateModule = 1; }
    void Update(FParticleEmitterInstance* Owner, int32 Offset, float DeltaTime) override;
    FRawDistributionVector AccelOverLife;
};

class UVFXParticleModuleAccelerationMul : public UParticleModuleAccelerationBase
{
    DECLARE_CLASS(UVFXParticleModuleAccelerationMul, UParticleModuleAccelerationBase, CLASS_None, VFX)
public:
    static void StaticRegisterProperties(UClass*);
    UVFXParticleModuleAccelerationMul() { bSpawnModule = bUpdateModule = 1; }
    void Spawn(FParticleEmitterInstance* Owner, int32 Offset, float SpawnTime) override;
    void Update(FParticleEmitterInstance* Owner, int32 Offset, float DeltaTime) override;
    uint32 RequiredBytes(FParticleEmitterInstance*) const override { return sizeof(FVector); }
    FRawDistributionVector Acceleration;
};

// Rescales the step the multiply module wrote this frame: stands behind it.
class UVFXParticleModuleAccelerationMulOverLifetime : public UParticleModuleAccelerationBase
{
    DECLARE_CLASS(UVFXParticleModuleAccelerationMulOverLifetime, UParticleModuleAccelerationBase, CLASS_None,
                  VFX)
public:
    static void StaticRegisterProperties(UClass*);
    UVFXParticleModuleAccelerationMulOverLifetime() { bUpdateModule = 1; }
    void Update(FParticleEmitterInstance* Owner, int32 Offset, float DeltaTime) override;
    FRawDistributionVector AccelerationScale;
};

// A module whose editor ticks over two LOD levels blend its values with the
// module at the same place of the lower level: Blend x its own + (1 - Blend)
// x the lower one's (Lower null or of another class: its own alone).
class IVFXLODBlendModule
{
public:
    virtual ~IVFXLODBlendModule() = default;
    virtual void SpawnWithLODBlend(FParticleEmitterInstance* Owner, int32 Offset, float SpawnTime,
                                   const UParticleModule* Lower, float Blend) = 0;
    virtual void UpdateWithLODBlend(FParticleEmitterInstance* Owner, int32 Offset, float DeltaTime,
                                    const UParticleModule* Lower, float Blend) = 0;
};
// Module as a LOD-blending module; null for the others.
IVFXLODBlendModule* AsLODBlendModule(UParticleModule* Module);

// A LOD-blending module over the engine base TBase: its plain spawn and
// update are the blended ones without a lower module.
template <class TBase> class TVFXLODBlendModule : public TBase, public IVFXLODBlendModule
{
public:
    void Spawn(FParticleEmitterInstance* Owner, int32 Offset, float SpawnTime) override
    {
        this->SpawnWithLODBlend(Owner, Offset, SpawnTime, nullptr, 1.0f);
    }
    void Update(FParticleEmitterInstance* Owner, int32 Offset, float DeltaTime) override
    {
        this->UpdateWithLODBlend(Owner, Offset, DeltaTime, nullptr, 1.0f);
    }
};

// Screen-plane rotation: start angle plus the angle over life (degrees).
class UVFXParticleModuleRotation : public UParticleModuleRotationBase, public IVFXLODBlendModule
{
    DECLARE_CLASS(UVFXParticleModuleRotation, UParticleModuleRotationBase, CLASS_None, VFX)
public:
    static void StaticRegisterProperties(UClass*);
    UVFXParticleModuleRotation() { bSpawnModule = bUpdateModule = 1; }
    void Spawn(FParticleEmitterInstance* Owner, int32 Offset, float SpawnTime) override
    {
        SpawnWithLODBlend(Owner, Offset, SpawnTime, nullptr, 1.0f);
    }
    // The angle of each particle from its own age: a walk of its own unless
    // the curve draws random numbers.
    void UpdateParticles(FParticleEmitterInstance* Owner, int32 Offset, float DeltaTime,
                         FBaseParticle* const* Particles, int32 Count) override;
    bool IsPerParticleUpdate() const override { return !IsRandomDistribution(RotationOverLife); }
    void SpawnWithLODBlend(FParticleEmitterInstance* Owner, int32 Offset, float SpawnTime,
                           const UParticleModule* Lower, float Blend) override;
    void UpdateWithLODBlend(FParticleEmitterInstance* Owner, int32 Offset, float DeltaTime,
                            const UParticleModule* Lower, float Blend) override;
    uint32 RequiredBytes(FParticleEmitterInstance*) const override { return sizeof(float); }
    FRawDistributionFloat StartRotation;
    FRawDistributionFloat RotationOverLife;

private:
    void TurnParticle(FBaseParticle& P, int32 Offset, UParticleSystemComponent* Component,
                      const FRawDistributionFloat* LowerCurve, float Blend) const;
};

// The 3-axis rotation of mesh and sub-UV kinds.
class UVFXParticleModuleMeshRotation : public TVFXLODBlendModule<UParticleModuleRotationBase>
{
    DECLARE_CLASS(UVFXParticleModuleMeshRotation, UParticleModuleRotationBase, CLASS_None, VFX)
public:
    static void StaticRegisterProperties(UClass*);
    UVFXParticleModuleMeshRotation() { bSpawnModule = bUpdateModule = 1; }
    void SpawnWithLODBlend(FParticleEmitterInstance* Owner, int32 Offset, float SpawnTime,
                           const UParticleModule* Lower, float Blend) override;
    void UpdateWithLODBlend(FParticleEmitterInstance* Owner, int32 Offset, float DeltaTime,
                            const UParticleModule* Lower, float Blend) override;
    uint32 RequiredBytes(FParticleEmitterInstance*) const override { return sizeof(FVector); }
    FRawDistributionVector StartRotation;
    FRawDistributionVector RotationOverLife;
};

class UVFXParticleModuleLockAxisBillboard : public UParticleModuleOrientationBase
{
    DECLARE_CLASS(UVFXParticleModuleLockAxisBillboard, UParticleModuleOrientationBase, CLASS_None, VFX)
public:
    static void StaticRegisterProperties(UClass*);
    UVFXParticleModuleLockAxisBillboard() { bSpawnModule = 1; }
    void Spawn(FParticleEmitterInstance* Owner, int32 Offset, float SpawnTime) override;
    FVector LockAxis;
};

class UVFXParticleModulePerspective : public UVFXParticleModule
{
    DECLARE_CLASS(UVFXParticleModulePerspective, UVFXParticleModule, CLASS_None, VFX)
public:
    static void StaticRegisterProperties(UClass*);
    UVFXParticleModulePerspective() { bSpawnModule = 1; }
    void Spawn(FParticleEmitterInstance* Owner, int32 Offset, float SpawnTime) override;
    int32 ProjectionMode = 0;
    float ProjectionValue = 0.0f;
};

class UVFXParticleModulePivotOffset : public UParticleModuleSubUVBase
{
    DECLARE_CLASS(UVFXParticleModulePivotOffset, UParticleModuleSubUVBase, CLASS_None, VFX)
public:
    static void StaticRegisterProperties(UClass*);
    UVFXParticleModulePivotOffset() { bSpawnModule = 1; }
    void Spawn(FParticleEmitterInstance* Owner, int32 Offset, float SpawnTime) override;
    FVector2D PivotOffset;
};

class UVFXParticleModuleDepthBias : public UVFXParticleModule
{
    DECLARE_CLASS(UVFXParticleModuleDepthBias, UVFXParticleModule, CLASS_None, VFX)
public:
    static void StaticRegisterProperties(UClass*);
    UVFXParticleModuleDepthBias() { bSpawnModule = 1; }
    void Spawn(FParticleEmitterInstance* Owner, int32 Offset, float SpawnTime) override;
    float DepthBias = 0.0f;
};

// Sets the order in which each particle's transform is composed.
class UVFXParticleModuleCalcOrder : public UVFXParticleModule
{
    DECLARE_CLASS(UVFXParticleModuleCalcOrder, UVFXParticleModule, CLASS_None, VFX)
public:
    static void StaticRegisterProperties(UClass*);
    UVFXParticleModuleCalcOrder() { bSpawnModule = 1; }
    void Spawn(FParticleEmitterInstance* Owner, int32 Offset, float SpawnTime) override;
    uint8 TransformOrder = 0;
    uint8 RotationOrder = 0;
};
