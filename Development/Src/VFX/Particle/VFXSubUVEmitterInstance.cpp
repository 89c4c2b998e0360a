/*
 * Sets up, spawns and removes sprite particles that carry a sub-UV payload with a rotation block
 * right behind it. Init fixes the block offset and decides whether particles are drawn one by one;
 * PostSpawn and KillParticles rely on both, so Init has to run first. Render data later copies the
 * offset and the draw flag from the instance.
 */
#include "Development/Src/VFX/Particle/VFXSubUVEmitterInstance.h"

#include "Development/Src/VFX/Particle/VFXParticleModuleMotion.h"
#include "Development/Src/VFX/Particle/VFXParticleSystem.h"
#include "Platform/Engine/ParticleEmitterInstanceKinds.h"

#include <cstring>

template class TParticleSpriteEmitterInstance<FVFXParticleEmitterInstanceBase>;
template class TParticleSpriteSubUVEmitterInstance<FVFXParticleEmitterInstanceBase>;
template class TParticleMeshEmitterInstance<FVFXParticleEmitterInstanceBase>;

void FVFXParticleSpriteSubUVEmitterInstance::Init()
{
    UParticleLODLevel* Level0 = SpriteTemplate ? SpriteTemplate->GetLODLevel(0) : nullptr;
    if (Level0 && Level0->RequiredModule)
    {
        // The kind draws its own frames: the sheet is one image, blended.
        Level0->RequiredModule->InterpolationMethod = PSUVIM_Linear_Blend;
        Level0->RequiredModule->SubImages_Horizontal = 1;
        Level0->RequiredModule->SubImages_Vertical = 1;
    }
    FVFXEngineSubUVEmitterInstance::Init();
    // RequiredBytes reserves the matching sizeof(FVFXRotationBlock), so the two must change
    // together.
    VFXBlockOffset = SubUVDataOffset + int32(sizeof(FSubUVSpritePayload));
    Location = FVector();
    // An orientation mode already chosen wins over the module scan; the null test also guards the
    // loop below.
    if (OrientationMode != 0 || !Level0)
        return;
    for (const UParticleModule* Module : Level0->Modules)
        if (Module && (Module->IsA(UParticleModuleMeshRotation::StaticClass()) ||
                       Module->IsA(UVFXParticleModuleMeshRotation::StaticClass())))
        {
            InstanceFlags |= PerParticleDraw;
            OrientationMode = 1;
            break;
        }
}

void FVFXParticleSpriteSubUVEmitterInstance::PostSpawn(FBaseParticle* Particle, float InterpolationPercentage,
                                                       float SpawnTime)
{
    FVFXParticleEmitterInstanceBase::PostSpawn(Particle, InterpolationPercentage, SpawnTime);
    const UVFXParticleSpriteEmitter* Template = GetVFXTemplate();
    if (Template && Template->ScreenAlignment == PSA_Velocity && OrientationMode != 0)
    {
        const uint8 Settings = uint8(Template->EmitterFlags);
        // The bits are inverted: a clear 0x40 or 0x80 turns mirroring on, so settings of 0 mirror
        // both ways.
        if (!(Settings & 0x40))
            Particle->Flags |= VFXPF_MirrorU;
        if (!(Settings & 0x80))
            Particle->Flags |= VFXPF_MirrorV;
        if (auto* Block = GetBlock<FVFXRotationBlock>(Particle, VFXBlockOffset))
            Block->VelocityAligned = VelocityFacingDegrees(Particle->Velocity);
    }
    // Comes last, so the particle starts on image (0, 0) with blend 0 whatever the base spawn
    // wrote there.
    std::memset(GetSubUVPayload(Particle), 0, sizeof(FSubUVSpritePayload));
}

void FVFXParticleSpriteSubUVEmitterInstance::KillParticles()
{
    for (int32 I = ActiveParticles - 1; I >= 0; --I)
    {
        FBaseParticle* P = GetParticle(I);
        // The kill mark, and the end of life the engine's own kill step keeps.
        if (!(P->RelativeTime > VFXKillMark) && !(P->RelativeTime > 1.0f))
            continue;
        std::memset(GetSubUVPayload(P), 0, sizeof(FSubUVSpritePayload));
        if (VFXBlockOffset > 0)
            std::memset(reinterpret_cast<uint8*>(P) + VFXBlockOffset, 0, sizeof(FVFXRotationBlock));
        if (SpawnTransformBlockOffset > 0)
            std::memset(reinterpret_cast<uint8*>(P) + SpawnTransformBlockOffset, 0,
                        sizeof(FVFXSpawnTransformBlock));
        // Release comes before removal, while P is still the particle at index I.
        ReleaseParticle(P);
        KillParticleAt(I);
    }
}
