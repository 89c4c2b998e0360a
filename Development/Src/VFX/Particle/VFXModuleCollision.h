// Modules that make effect particles fall onto the floor and bounce: they
// fill the particle's bound block at spawn; the instance's bounce step does
// the physics. The collision module is empty.
#pragma once

#include "Development/Src/VFX/Particle/VFXParticleModule.h"
#include "Platform/Engine/Distribution.h"

// The bounce settings both bound modules hold.
#define VFX_BOUND_SETTINGS                                                                                   \
    float RestitutionStep = 0.0f;                                                                            \
    float RadiusFactor = 0.0f;                                                                               \
    float FloorOffset = 0.0f;                                                                                \
    FVector SpinLow;                                                                                         \
    FVector SpinHigh;                                                                                        \
    float AimSpread = 0.0f;                                                                                  \
    float Gravity = 0.0f;                                                                                    \
    float Friction = 0.0f;

// The simple variant; its fall acceleration follows a curve over life.
class UVFXParticleModuleBound : public UParticleModuleLocationBase
{
    DECLARE_CLASS(UVFXParticleModuleBound, UParticleModuleLocationBase, CLASS_None, VFX)
public:
    static void StaticRegisterProperties(UClass*);
    UVFXParticleModuleBound() { bSpawnModule = bUpdateModule = 1; }
    void Spawn(FParticleEmitterInstance* Owner, int32 Offset, float SpawnTime) override;
    void Update(FParticleEmitterInstance* Owner, int32 Offset, float DeltaTime) override;
    VFX_BOUND_SETTINGS
    FRawDistributionFloat FallAcceleration;
};

// The trajectory variant with a random scatter at each bounce.
class UVFXParticleModuleBound2 : public UParticleModuleLocationBase
{
    DECLARE_CLASS(UVFXParticleModuleBound2, UParticleModuleLocationBase, CLASS_None, VFX)
public:
    static void StaticRegisterProperties(UClass*);
    UVFXParticleModuleBound2() { bSpawnModule = 1; }
    void Spawn(FParticleEmitterInstance* Owner, int32 Offset, float SpawnTime) override;
    VFX_BOUND_SETTINGS
    float ScatterLow = 0.0f;
    float ScatterHigh = 0.0f;
};

class UVFXParticleModuleCollision : public UParticleModuleCollisionBase
{
    DECLARE_CLASS(UVFXParticleModuleCollision, UParticleModuleCollisionBase, CLASS_None, VFX)
};
