// Modules that carry whole effects on particles: every particle of a burst
// emitter drives a child emitter instance through a matrix of its own, and
// the burst effect module keeps an actor on the owning component.
#pragma once

#include "Development/Src/VFX/Particle/VFXParticleModule.h"

class AActor;
class UVFXMatrix;
class UVFXParticleSpriteEmitter;
class FVFXParticleEmitterInstanceBase;

// BurstFlags bits.
enum EVFXBurstFlags : int32
{
    VFXBURST_DisableChildSpawn = 0x1, // into the child template's spawn-disabled bit
    VFXBURST_DurationFromLifetime = 0x2,
    VFXBURST_KeepParentTransform = 0x4,
};

class UVFXParticleModuleBurstEmitter : public UVFXParticleModule
{
    DECLARE_CLASS(UVFXParticleModuleBurstEmitter, UVFXParticleModule, CLASS_None, VFX)
public:
    static void StaticRegisterProperties(UClass*);
    UVFXParticleModuleBurstEmitter() { bSpawnModule = bUpdateModule = 1; }
    void Spawn(FParticleEmitterInstance* Owner, int32 Offset, float SpawnTime) override;
    void Update(FParticleEmitterInstance* Owner, int32 Offset, float DeltaTime) override;
    uint32 RequiredBytes(FParticleEmitterInstance*) const override { return 8; }
    void ResetModule(FParticleEmitterInstance* Owner, int32 Offset, float Time) override;
    void KillParticle(FBaseParticle* Particle, int32 Offset) override;

    // The particle's child and its matrix (kept as 32-bit handles).
    struct FPayload
    {
        uint32 Child;
        uint32 Matrix;
    };
    static FVFXParticleEmitterInstanceBase* GetChild(FBaseParticle& Particle, int32 Offset);
    static UVFXMatrix* GetChildMatrix(FBaseParticle& Particle, int32 Offset);

    // Where a new child of Parent and template Child goes in the list: the
    // index it is inserted behind, or -1 when it cannot be listed. Null
    // entries leave the list first.
    static int32 FindChildSlot(TArray<FParticleEmitterInstance*>& List,
                               const FParticleEmitterInstance* Parent, const UParticleEmitter* Child);

    FName ChildEmitterName;
    int32 BurstFlags = 0;
};

class UVFXParticleModuleBurstEfx : public UVFXParticleModule
{
    DECLARE_CLASS(UVFXParticleModuleBurstEfx, UVFXParticleModule, CLASS_None, VFX)
public:
    UVFXParticleModuleBurstEfx() { bUpdateModule = 1; }
    void Update(FParticleEmitterInstance* Owner, int32 Offset, float DeltaTime) override;
    uint32 RequiredBytesPerInstance(FParticleEmitterInstance*) const override { return 4; }
    virtual void ReleaseSlot(FParticleEmitterInstance* /*Owner*/) {}
    // Destroys the attached actor and clears it.
    virtual void ReleaseActor(FParticleEmitterInstance* Owner);

    // The instance's attached actor slot (a 32-bit handle); null without instance data.
    uint32* GetAttachedSlot(FParticleEmitterInstance* Owner) const;
    AActor* GetAttachedActor(FParticleEmitterInstance* Owner) const;
    void SetAttachedActor(FParticleEmitterInstance* Owner, AActor* Actor) const;
};
