// The standard effect sprite: the engine's sub-UV sprite kind built on the
// effect instance base, with a 48-byte 3-axis rotation block per particle,
// a velocity-aligned start rotation and removal by the kill mark.
#pragma once

#include "Development/Src/VFX/Particle/VFXParticleEmitterInstance.h"

// The engine's kinds over the effect base.
using FVFXEngineSpriteEmitterInstance = TParticleSpriteEmitterInstance<FVFXParticleEmitterInstanceBase>;
using FVFXEngineSubUVEmitterInstance = TParticleSpriteSubUVEmitterInstance<FVFXParticleEmitterInstanceBase>;
using FVFXEngineMeshEmitterInstance = TParticleMeshEmitterInstance<FVFXParticleEmitterInstanceBase>;

// A relative time above this marks a particle for removal.
inline constexpr float VFXKillMark = 1000.0f;

class FVFXParticleSpriteSubUVEmitterInstance : public FVFXEngineSubUVEmitterInstance
{
    DECLARE_PARTICLEEMITTERINSTANCE_TYPE("FVFXParticleSpriteSubUVEmitterInstance",
                                         &FVFXEngineSubUVEmitterInstance::StaticType)
public:
    // InstanceFlags: a mesh-rotation module asks for per-particle drawing.
    static constexpr uint32 PerParticleDraw = 0x1;

    void Init() override;
    uint32 RequiredBytes() const override
    {
        return FVFXEngineSubUVEmitterInstance::RequiredBytes() + sizeof(FVFXRotationBlock);
    }
    void PostSpawn(FBaseParticle* Particle, float InterpolationPercentage, float SpawnTime) override;
    // Removes marked particles and those past their life (relative time 1.0 stays).
    void KillParticles() override;
    bool HasRotationBlock() const override { return VFXBlockOffset > 0; }
    int32 GetRotationBlockOffset() const override { return VFXBlockOffset; }
    void SetRotationBlockOffset(int32 Offset) override { VFXBlockOffset = Offset; }

    int32 VFXBlockOffset = 0;
    uint32 InstanceFlags = 0;
};
