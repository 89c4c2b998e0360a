// Colour and size over a particle's age in seconds (not its relative
// life), so that a curve keyed in frames means the same whatever the
// particle's lifetime. The editor forms blend with the module's copy on
// the next lower level of detail.
#pragma once

#include "Development/Src/VFX/Particle/VFXParticleModule.h"
#include "Platform/Engine/Distribution.h"

class UVFXOrvoParticleModuleColorOverTime : public UParticleModuleColorBase
{
    DECLARE_CLASS(UVFXOrvoParticleModuleColorOverTime, UParticleModuleColorBase, CLASS_None, VFX)
public:
    static void StaticRegisterProperties(UClass*);
    UVFXOrvoParticleModuleColorOverTime() { bSpawnModule = bUpdateModule = 1; }
    void Spawn(FParticleEmitterInstance* Owner, int32 Offset, float SpawnTime) override;
    void Update(FParticleEmitterInstance* Owner, int32 Offset, float DeltaTime) override;
    // The editor forms: every value is this x Multiplier + Lower's x (1 - Multiplier).
    void SpawnEditor(FParticleEmitterInstance* Owner, int32 Offset, float SpawnTime,
                     const UVFXOrvoParticleModuleColorOverTime* Lower, float Multiplier);
    void UpdateEditor(FParticleEmitterInstance* Owner, int32 Offset, float DeltaTime,
                      const UVFXOrvoParticleModuleColorOverTime* Lower, float Multiplier);
    // Refreshes the module's curves in its system's curve editor when
    // bClampAlpha changes, then the base version.
    void PostEditChange(FProperty* PropertyThatChanged) override;
    // Every distribution as a floating-point colour curve in the module's
    // editor colour; the alpha kept in [0, 1] when bClampAlpha.
    void AddModuleCurvesToEditor(UInterpCurveEdSetup* Setup);
    // (colour, alpha) at Age seconds.
    FLinearColor ColourAt(float Age, UParticleSystemComponent* Component) const;

    FRawDistributionVector ColorOverTime;
    FRawDistributionFloat AlphaOverTime;
    bool bClampAlpha = true;
};

class UVFXOrvoParticleModuleSizeMultiplyTime : public UParticleModuleSizeBase
{
    DECLARE_CLASS(UVFXOrvoParticleModuleSizeMultiplyTime, UParticleModuleSizeBase, CLASS_None, VFX)
public:
    static void StaticRegisterProperties(UClass*);
    UVFXOrvoParticleModuleSizeMultiplyTime() { bSpawnModule = bUpdateModule = 1; }
    void Spawn(FParticleEmitterInstance* Owner, int32 Offset, float SpawnTime) override;
    void Update(FParticleEmitterInstance* Owner, int32 Offset, float DeltaTime) override;
    void SpawnEditor(FParticleEmitterInstance* Owner, int32 Offset, float SpawnTime,
                     const UVFXOrvoParticleModuleSizeMultiplyTime* Lower, float Multiplier);
    void UpdateEditor(FParticleEmitterInstance* Owner, int32 Offset, float DeltaTime,
                      const UVFXOrvoParticleModuleSizeMultiplyTime* Lower, float Multiplier);
    // Size times the multiplier on the chosen axes.
    void Apply(FBaseParticle& P, const FVector& Multiplier) const;

    FRawDistributionVector TimeMultiplier;
    bool MultiplyX = true;
    bool MultiplyY = true;
    bool MultiplyZ = true;
};
