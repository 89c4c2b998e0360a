// Modules with effects beyond a particle's look: replaying a window of its
// life, a sound that follows it, and the pre-frame stop that tells the VFX
// manager such an emitter is running.
#pragma once

#include "Development/Src/VFX/Particle/VFXParticleModule.h"

class UAudioComponent;
class USoundCue;

// Particle flag: the particle's sound is playing.
inline constexpr uint32 VFXPF_SoundPlaying = 0x8000000;

// LoopFlags: a particle of this module has been spawned.
inline constexpr uint32 VFXLIFELOOP_Spawned = 0x1;

class UVFXParticleModuleLifeLoop : public UParticleModuleLifetimeBase
{
    DECLARE_CLASS(UVFXParticleModuleLifeLoop, UParticleModuleLifetimeBase, CLASS_None, VFX)
public:
    static void StaticRegisterProperties(UClass*);
    UVFXParticleModuleLifeLoop() { bSpawnModule = bUpdateModule = 1; }
    // Frame fields below 0 become 0.
    void PostEditChange(FProperty* PropertyThatChanged) override;
    void Spawn(FParticleEmitterInstance* Owner, int32 Offset, float SpawnTime) override;
    void Update(FParticleEmitterInstance* Owner, int32 Offset, float DeltaTime) override;
    uint32 RequiredBytes(FParticleEmitterInstance*) const override { return sizeof(int32); }

    int32 LoopStartFrame = 0;
    int32 LoopEndFrame = 0;
    int32 LoopCount = 1;  // passes: 1 plays once, 0 loops for ever
    uint32 LoopFlags = 0; // kept on the template (not saved)
};

class UVFXParticleModuleSound : public UVFXParticleModule
{
    DECLARE_CLASS(UVFXParticleModuleSound, UVFXParticleModule, CLASS_None, VFX)
public:
    static void StaticRegisterProperties(UClass*);
    UVFXParticleModuleSound() { bSpawnModule = bUpdateModule = 1; }
    void AddReferencedObjects(TArray<UObject*>& Out) override;
    void Spawn(FParticleEmitterInstance* Owner, int32 Offset, float SpawnTime) override;
    void Update(FParticleEmitterInstance* Owner, int32 Offset, float DeltaTime) override;
    uint32 RequiredBytes(FParticleEmitterInstance*) const override { return sizeof(uint32); }
    void KillParticle(FBaseParticle* Particle, int32 Offset) override;

    // The particle's audio component (the payload keeps a 32-bit handle).
    static UAudioComponent* GetSound(FBaseParticle& Particle, int32 Offset);

    USoundCue* SoundCue = nullptr;
};

class UVFXParticleModulePreFrameStop : public UVFXParticleModule
{
    DECLARE_CLASS(UVFXParticleModulePreFrameStop, UVFXParticleModule, CLASS_None, VFX)
public:
    UVFXParticleModulePreFrameStop() { bUpdateModule = 1; }
    void Update(FParticleEmitterInstance* Owner, int32 Offset, float DeltaTime) override;
    void ResetModule(FParticleEmitterInstance* Owner, int32 Offset, float Time) override;
};
