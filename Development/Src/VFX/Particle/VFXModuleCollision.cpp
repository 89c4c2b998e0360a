/*
 * Fills each new particle's bound block with bounce settings and starting state. Two templates
 * serve both variants: one registers the common properties, the other writes the common part of
 * the block and returns null when the instance has none, in which case Spawn does nothing more.
 * The curve variant then adds its fall acceleration and refreshes it on update, while the other
 * adds its scatter limits and marks the block as a trajectory.
 */
#include "Development/Src/VFX/Particle/VFXModuleCollision.h"

#include "Development/Src/VFX/Particle/VFXModuleSupport.h"
#include "Platform/Core/Object/Class.h"

IMPLEMENT_CLASS(UVFXParticleModuleBound)
IMPLEMENT_CLASS(UVFXParticleModuleBound2)
IMPLEMENT_CLASS(UVFXParticleModuleCollision)

namespace
{
// A template because the settings macro gives each class its own members, with no common base to
// register them on.
template <class TModule> void RegisterBoundSettings()
{
    VDK_PROPERTY(TModule, RestitutionStep, CPF_Edit);
    VDK_PROPERTY(TModule, RadiusFactor, CPF_Edit);
    VDK_PROPERTY(TModule, FloorOffset, CPF_Edit);
    VDK_PROPERTY(TModule, SpinLow, CPF_Edit);
    VDK_PROPERTY(TModule, SpinHigh, CPF_Edit);
    VDK_PROPERTY(TModule, AimSpread, CPF_Edit);
    VDK_PROPERTY(TModule, Gravity, CPF_Edit);
    VDK_PROPERTY(TModule, Friction, CPF_Edit);
}

// A vector takes the entries Field to Field + 2, so its field constant needs three free places.
void SetWords(float* Bound, int32 Field, const FVector& V)
{
    Bound[Field] = V.X;
    Bound[Field + 1] = V.Y;
    Bound[Field + 2] = V.Z;
}

// The new particle's bound block with the settings both variants share;
// null when the instance takes no bound work.
template <class TModule> float* SpawnBoundBlock(const TModule& M, FParticleEmitterInstance* Owner)
{
    FVFXParticleEmitterInstanceBase* Instance = VFXModuleInstance(Owner);
    // An offset of 0 means that the instance has no bound block.
    if (!Instance || !Instance->BoundBlockOffset)
        return nullptr;
    float* Bound = Instance->GetBlock<float>(Instance->GetSpawningParticle(), Instance->BoundBlockOffset);
    Bound[BOUND_RestitutionStep] = M.RestitutionStep;
    Bound[BOUND_RadiusFactor] = M.RadiusFactor;
    Bound[BOUND_FloorOffset] = M.FloorOffset;
    SetWords(Bound, BOUND_SpinLow, M.SpinLow);
    SetWords(Bound, BOUND_SpinHigh, M.SpinHigh);
    Bound[BOUND_AimSpread] = M.AimSpread;
    Bound[BOUND_Gravity] = M.Gravity;
    Bound[BOUND_Friction] = M.Friction;
    // From here on it is running state, not settings. It is written at spawn so that a reused
    // particle slot does not start with values from its last particle.
    Bound[BOUND_FrictionStep] = M.Friction;
    Bound[BOUND_Restitution] = 0.0f;
    Bound[BOUND_LastBounceTime] = -1.0f;
    SetWords(Bound, BOUND_AimRotation, FVector());
    return Bound;
}
} // namespace

void UVFXParticleModuleBound::StaticRegisterProperties(UClass*)
{
    RegisterBoundSettings<UVFXParticleModuleBound>();
    VDK_PROPERTY(UVFXParticleModuleBound, FallAcceleration, CPF_Edit);
}

void UVFXParticleModuleBound::Spawn(FParticleEmitterInstance* Owner, int32, float SpawnTime)
{
    // The first value is taken at SpawnTime and without a component; Update replaces it with one
    // taken at the particle's relative time.
    if (float* Bound = SpawnBoundBlock(*this, Owner))
        Bound[BOUND_FallAcceleration] = FallAcceleration.Evaluate(SpawnTime, nullptr);
}

void UVFXParticleModuleBound::Update(FParticleEmitterInstance* Owner, int32, float)
{
    FVFXParticleEmitterInstanceBase* Instance = AsVFXInstance(Owner);
    if (!Instance || !Instance->BoundBlockOffset)
        return;
    ForEachMovingParticle(*Instance,
                          [&](FBaseParticle& P)
                          {
                              Instance->GetBlock<float>(&P,
                                                        Instance->BoundBlockOffset)[BOUND_FallAcceleration] =
                                  FallAcceleration.Evaluate(P.RelativeTime, Instance->Component);
                          });
}

void UVFXParticleModuleBound2::StaticRegisterProperties(UClass*)
{
    RegisterBoundSettings<UVFXParticleModuleBound2>();
    VDK_PROPERTY(UVFXParticleModuleBound2, ScatterLow, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleBound2, ScatterHigh, CPF_Edit);
}

void UVFXParticleModuleBound2::Spawn(FParticleEmitterInstance* Owner, int32, float)
{
    if (float* Bound = SpawnBoundBlock(*this, Owner))
    {
        Bound[BOUND_ScatterLow] = ScatterLow;
        Bound[BOUND_ScatterHigh] = ScatterHigh;
        // This entry holds an integer in a block of floats. It must be read back as int32, since 1
        // and 1.0f have different bits.
        reinterpret_cast<int32*>(Bound)[BOUND_Trajectory] = 1;
    }
}
