// What the effect modules share: the spawn guards, payload access and the
// update loop over live particles.
#pragma once

#include "Development/Src/VFX/Particle/VFXParticleEmitterInstance.h"
#include "Platform/Core/Handles.h"
#include "Platform/Engine/ParticleSystemComponent.h"

// The effect instance of Owner when it can take module work (component,
// template, particle data and index array present); null otherwise.
inline FVFXParticleEmitterInstanceBase* VFXModuleInstance(FParticleEmitterInstance* Owner)
{
    FVFXParticleEmitterInstanceBase* Instance = AsVFXInstance(Owner);
    if (!Instance || !Instance->Component || !Instance->Component->Template || !Instance->ParticleData ||
        !Instance->ParticleIndices)
        return nullptr;
    return Instance;
}

// The same guards for any instance, game or engine.
inline bool HasModuleSpawnData(const FParticleEmitterInstance* Owner)
{
    return Owner && Owner->Component && Owner->Component->Template && Owner->ParticleData &&
           Owner->ParticleIndices;
}

template <class T> T& VFXPayload(FBaseParticle& Particle, int32 Offset)
{
    return *reinterpret_cast<T*>(reinterpret_cast<uint8*>(&Particle) + Offset);
}

// Which live particles an update visits besides skipping frozen ones.
enum class EVFXVisit : uint8
{
    Unfrozen,  // every particle not frozen
    NotKilled, // nor marked for release (relative time above 1000)
    NotHidden, // nor hidden (flag 0x8000)
};

// Every live particle the visit takes, last to first.
template <class TFn>
void ForEachMovingParticle(FParticleEmitterInstance& Owner, TFn&& Fn, EVFXVisit Visit = EVFXVisit::Unfrozen)
{
    for (int32 I = Owner.ActiveParticles - 1; I >= 0; --I)
    {
        FBaseParticle& P = *Owner.GetParticle(I);
        if (P.Flags & VFXPF_Frozen)
            continue;
        if (Visit == EVFXVisit::NotKilled && P.RelativeTime > 1000.0f)
            continue;
        if (Visit == EVFXVisit::NotHidden && (P.Flags & VFXPF_Hidden))
            continue;
        Fn(P);
    }
}

// A particle's age in seconds.
inline float ParticleAge(const FBaseParticle& P)
{
    return P.OneOverMaxLifetime != 0.0f ? P.RelativeTime / P.OneOverMaxLifetime : 0.0f;
}

// A 32-bit reference slot of a particle block or instance data: a handle
// of the platform's table, 0 for none.
template <class T> T* ResolveVFXRef(uint32 Ref)
{
    return static_cast<T*>(appResolveHandle(Ref));
}
inline void SetVFXRef(uint32& Ref, void* Ptr)
{
    if (Ref)
        appReleaseHandle(Ref);
    Ref = Ptr ? appRegisterHandle(Ptr) : 0;
}
