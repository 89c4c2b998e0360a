/*
 * Moves and turns particles by writing to blocks of data that the emitter instance keeps for each
 * particle. The velocity and acceleration modules add to or scale a motion block, the multiply
 * pair works on a block of accumulated steps, and the rotation modules write angles. Where a value
 * is drawn once per particle, Spawn stores it in the module's payload at Offset and the update
 * reads it back from there. A block offset of zero means that the instance has no such block, and
 * the module then leaves the particle alone. The remaining modules copy plain settings to the
 * instance or the new particle at spawn.
 */
#include "Development/Src/VFX/Particle/VFXParticleModuleMotion.h"

#include "Development/Src/VFX/Particle/VFXModuleSupport.h"
#include "Development/Src/VFX/Particle/VFXParticleEmitterInstance.h"
#include "Development/Src/VFX/Particle/VFXSubUVEmitterInstance.h"
#include "Platform/Core/Object/Class.h"
#include "Platform/Engine/ParticleEmitter.h"
#include "Platform/Engine/ParticleSystemComponent.h"

#include <cmath>
#include <cstring>

IMPLEMENT_CLASS(UVFXParticleModuleVelocity)
IMPLEMENT_CLASS(UVFXParticleModuleVelocityOverLifetime)
IMPLEMENT_CLASS(UVFXParticleModuleVelLifeCylinder)
IMPLEMENT_CLASS(UVFXParticleModuleAcceleration)
IMPLEMENT_CLASS(UVFXParticleModuleAccelerationOverLifetime)
IMPLEMENT_CLASS(UVFXParticleModuleAccelerationMul)
IMPLEMENT_CLASS(UVFXParticleModuleAccelerationMulOverLifetime)
IMPLEMENT_CLASS(UVFXParticleModuleRotation)
IMPLEMENT_CLASS(UVFXParticleModuleMeshRotation)
IMPLEMENT_CLASS(UVFXParticleModuleLockAxisBillboard)
IMPLEMENT_CLASS(UVFXParticleModulePerspective)
IMPLEMENT_CLASS(UVFXParticleModulePivotOffset)
IMPLEMENT_CLASS(UVFXParticleModuleDepthBias)
IMPLEMENT_CLASS(UVFXParticleModuleCalcOrder)

namespace
{
// Pi / 180 in double precision, so that a converted angle is rounded to float just once, at the
// cast.
constexpr double DegreesToRadians = 0.017453292519943295;

} // namespace

FVector VFXSafeNormal(const FVector& W)
{
    // The operator | is the dot product, so S is the squared length and the limits below apply to
    // squares: 1e-8 stands for a length of 1e-4.
    const float S = W | W;
    // A vector that is already of unit length comes back bit for bit, without the rounding of the
    // steps below.
    if (S == 1.0f)
        return W;
    // Keeps the division below away from zero; callers get a zero direction for a vector too short
    // to have a usable one.
    if (S < 1e-8f)
        return FVector();
    // The reciprocal root with the one refinement step the estimate gets.
    float R = 1.0f / std::sqrt(S);
    // An exact root passes through unchanged: S = 4 gives R = 0.5, and 0.5 * (3 - 4 * 0.25) * 0.5
    // is 0.5 again. An R that is slightly off is pulled towards the true value.
    R = R * (3.0f - S * R * R) * 0.5f;
    return W * R;
}

// ---------------------------------------------------------------------------
// Velocity

void UVFXParticleModuleVelocity::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXParticleModuleVelocity, StartVelocity, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleVelocity, StartVelocityRadial, CPF_Edit);
}

// Gives the new particle a start velocity plus a speed along the line from the emitter's origin to
// the particle. The particle's location must be set before this runs, because the radial direction
// is taken from it.
void UVFXParticleModuleVelocity::Spawn(FParticleEmitterInstance* Owner, int32, float)
{
    FVFXParticleEmitterInstanceBase* Instance = VFXModuleInstance(Owner);
    if (!Instance || !Instance->MotionBlockOffset)
        return;
    FBaseParticle& P = *Instance->GetSpawningParticle();
    UParticleSystemComponent* Component = Instance->Component;
    // Both distributions are sampled at the emitter's time, not at the particle's age.
    FVector V = StartVelocity.Evaluate(Instance->EmitterTime, Component);
    const UParticleModuleRequired* Required =
        Instance->CurrentLODLevel ? Instance->CurrentLODLevel->RequiredModule : nullptr;
    FVector D;
    // In local space a particle's location is already relative to the emitter, so it serves as the
    // outward direction itself, and the velocity needs no transform.
    if (Required && Required->bUseLocalSpace)
        D = VFXSafeNormal(P.Location);
    else
    {
        // In world space the instance's location has to be taken off first; without that the
        // direction would point away from the world's origin.
        D = VFXSafeNormal(P.Location - Instance->Location);
        // StartVelocity is authored in the component's space, so it is turned into world space
        // here. It is a direction and takes no translation.
        V = Component->LocalToWorld.TransformNormal(V);
    }
    // Added after the transform because D is already in the space the particle moves in. A
    // particle that spawns on the origin has a zero D and gets no radial speed.
    V += D * StartVelocityRadial.Evaluate(Instance->EmitterTime, Component);
    FVFXMotionBlock* Motion = Instance->GetMotion(&P);
    // Added rather than assigned, so several velocity modules on one emitter sum up. Both values
    // take the same amount and agree until an over-life module scales Velocity alone.
    Motion->Velocity += V;
    Motion->BaseVelocity += V;
}

void UVFXParticleModuleVelocityOverLifetime::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXParticleModuleVelocityOverLifetime, VelOverLife, CPF_Edit);
}

void UVFXParticleModuleVelocityOverLifetime::Update(FParticleEmitterInstance* Owner, int32, float)
{
    FVFXParticleEmitterInstanceBase* Instance = VFXModuleInstance(Owner);
    if (!Instance || !Instance->MotionBlockOffset)
        return;
    // The factor applies per axis to what Velocity holds at this moment, so whatever a later
    // module adds in the same update is not scaled by it. BaseVelocity keeps the unscaled sum.
    ForEachMovingParticle(
        *Instance, [&](FBaseParticle& P)
        { Instance->GetMotion(&P)->Velocity *= VelOverLife.Evaluate(P.RelativeTime, Instance->Component); });
}

void UVFXParticleModuleVelLifeCylinder::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXParticleModuleVelLifeCylinder, CylinderVelocity, CPF_Edit);
}

// ---------------------------------------------------------------------------
// Acceleration

void UVFXParticleModuleAcceleration::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXParticleModuleAcceleration, Acceleration, CPF_Edit);
}

// Draws the particle's acceleration once and keeps it in the payload, so a random distribution
// gives each particle one constant value for its whole life instead of a new one on each update.
void UVFXParticleModuleAcceleration::Spawn(FParticleEmitterInstance* Owner, int32 Offset, float SpawnTime)
{
    FVFXParticleEmitterInstanceBase* Instance = VFXModuleInstance(Owner);
    if (!Instance || !Instance->MotionBlockOffset || Offset <= 0)
        return;
    FBaseParticle& P = *Instance->GetSpawningParticle();
    const FVector A = Acceleration.Evaluate(Instance->EmitterTime, Instance->Component);
    VFXPayload<FVector>(P, Offset) = A;
    FVFXMotionBlock* Motion = Instance->GetMotion(&P);
    // Applies the part of the frame that the particle has already lived: with A.Z = -980 and a
    // SpawnTime of 0.01 the particle starts with -9.8 added to its Z velocity.
    Motion->Velocity += A * SpawnTime;
    Motion->BaseVelocity += A * SpawnTime;
}

// Reads the acceleration stored by Spawn and evaluates no distribution. Each particle is changed
// from its own data alone, so the result does not depend on the order of the list.
void UVFXParticleModuleAcceleration::UpdateParticles(FParticleEmitterInstance* Owner, int32 Offset,
                                                     float DeltaTime, FBaseParticle* const* Particles,
                                                     int32 Count)
{
    FVFXParticleEmitterInstanceBase* Instance = VFXModuleInstance(Owner);
    if (!Instance || !Instance->MotionBlockOffset || Offset <= 0)
        return;
    for (int32 I = 0; I < Count; ++I)
    {
        FBaseParticle& P = *Particles[I];
        // A frozen particle gains no velocity, so it does not pick up a burst of speed for the
        // time it stood still.
        if (P.Flags & VFXPF_Frozen)
            continue;
        const FVector Step = VFXPayload<FVector>(P, Offset) * DeltaTime;
        FVFXMotionBlock* Motion = Instance->GetMotion(&P);
        Motion->Velocity += Step;
        Motion->BaseVelocity += Step;
    }
}

void UVFXParticleModuleAccelerationOverLifetime::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXParticleModuleAccelerationOverLifetime, AccelOverLife, CPF_Edit);
}

void UVFXParticleModuleAccelerationOverLifetime::Update(FParticleEmitterInstance* Owner, int32,
                                                        float DeltaTime)
{
    FVFXParticleEmitterInstanceBase* Instance = VFXModuleInstance(Owner);
    if (!Instance || !Instance->MotionBlockOffset)
        return;
    // Nothing is stored per particle here: the curve is read anew on each update at the particle's
    // relative age, which is why the module has no spawn step and asks for no payload.
    ForEachMovingParticle(*Instance,
                          [&](FBaseParticle& P)
                          {
                              // The curve gives a rate per second; the product with DeltaTime is
                              // the velocity gained in this update.
                              const FVector Step =
                                  AccelOverLife.Evaluate(P.RelativeTime, Instance->Component) * DeltaTime;
                              // BaseVelocity takes the step as well, so the gain is part of the
                              // unscaled sum and not just of the current Velocity.
                              FVFXMotionBlock* Motion = Instance->GetMotion(&P);
                              Motion->Velocity += Step;
                              Motion->BaseVelocity += Step;
                          });
}

void UVFXParticleModuleAccelerationMul::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXParticleModuleAccelerationMul, Acceleration, CPF_Edit);
}

namespace
{
// Adds one step to both running sums and remembers it in Block.Step. The over-life module needs
// that remembered step to correct the sums afterwards, so a step must not be added to them without
// going through here.
void AddStep(FVFXAccelerationMulBlock& Block, const FVector& Step)
{
    Block.Step = Step;
    Block.Accumulated += Step;
    Block.AccumulatedCopy += Step;
}
} // namespace

// Like the plain acceleration's spawn, it draws one value per particle into the payload, but the
// first partial step goes to the multiply block and leaves the velocities untouched.
void UVFXParticleModuleAccelerationMul::Spawn(FParticleEmitterInstance* Owner, int32 Offset, float SpawnTime)
{
    FVFXParticleEmitterInstanceBase* Instance = VFXModuleInstance(Owner);
    if (!Instance || !Instance->AccelerationMulBlockOffset || Offset <= 0)
        return;
    FBaseParticle& P = *Instance->GetSpawningParticle();
    const FVector A = Acceleration.Evaluate(Instance->EmitterTime, Instance->Component);
    VFXPayload<FVector>(P, Offset) = A;
    AddStep(*Instance->GetBlock<FVFXAccelerationMulBlock>(&P, Instance->AccelerationMulBlockOffset),
            A * SpawnTime);
}

// Turns the stored acceleration into this update's step. Block.Step is overwritten, so it
// describes the latest step alone, while the sums keep growing.
void UVFXParticleModuleAccelerationMul::Update(FParticleEmitterInstance* Owner, int32 Offset, float DeltaTime)
{
    FVFXParticleEmitterInstanceBase* Instance = VFXModuleInstance(Owner);
    if (!Instance || !Instance->AccelerationMulBlockOffset || Offset <= 0)
        return;
    ForEachMovingParticle(
        *Instance,
        [&](FBaseParticle& P)
        {
            AddStep(*Instance->GetBlock<FVFXAccelerationMulBlock>(&P, Instance->AccelerationMulBlockOffset),
                    VFXPayload<FVector>(P, Offset) * DeltaTime);
        });
}

void UVFXParticleModuleAccelerationMulOverLifetime::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXParticleModuleAccelerationMulOverLifetime, AccelerationScale, CPF_Edit);
}

// Replaces the latest step in both sums by the same step times the curve's value. It works on
// steps that are already added, so it has an effect just where the multiply module ran before it.
void UVFXParticleModuleAccelerationMulOverLifetime::Update(FParticleEmitterInstance* Owner, int32, float)
{
    FVFXParticleEmitterInstanceBase* Instance = VFXModuleInstance(Owner);
    if (!Instance || !Instance->AccelerationMulBlockOffset)
        return;
    ForEachMovingParticle(*Instance,
                          [&](FBaseParticle& P)
                          {
                              auto& Block = *Instance->GetBlock<FVFXAccelerationMulBlock>(
                                  &P, Instance->AccelerationMulBlockOffset);
                              const FVector M =
                                  AccelerationScale.Evaluate(P.RelativeTime, Instance->Component);
                              // Taken as a copy, because Block.Step is overwritten at the end
                              // while the old value is still needed for both sums.
                              const FVector S = Block.Step;
                              // Takes the old step out and puts the scaled one in. With a sum of
                              // 10, a step of 2 and a factor of 0.5 the change is 1 - 2, and the
                              // sum becomes 9, as if the step had been 1 from the start.
                              Block.Accumulated += S * M - S;
                              Block.AccumulatedCopy += S * M - S;
                              // Stored back so that a second scaling module goes on from the step
                              // now contained in the sums: another factor of 0.5 takes 1 down to
                              // 0.5 and the sum from 9 to 8.5.
                              Block.Step = S * M;
                          });
}

// ---------------------------------------------------------------------------
// Rotation

void UVFXParticleModuleRotation::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXParticleModuleRotation, StartRotation, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleRotation, RotationOverLife, CPF_Edit);
}

namespace
{
// Raw's value at T, blended with the lower module's the same distribution.
template <class TRaw>
auto BlendedValue(const TRaw& Raw, const TRaw* Lower, float T, UParticleSystemComponent* Component,
                  float Blend)
{
    const auto Value = Raw.Evaluate(T, Component);
    // With a Blend of 0.25, an own value of 40 and a lower one of 80 the result is 10 + 60 = 70.
    // Without a lower module Blend is ignored and the own value is returned whole.
    return Lower ? Value * Blend + Lower->Evaluate(T, Component) * (1.0f - Blend) : Value;
}
} // namespace

// Tests the concrete classes one by one. A new class that implements the interface must be added
// to this chain, or it is reported as not blending.
IVFXLODBlendModule* AsLODBlendModule(UParticleModule* Module)
{
    if (auto* Rotation = Cast<UVFXParticleModuleRotation>(Module))
        return Rotation;
    if (auto* Mesh = Cast<UVFXParticleModuleMeshRotation>(Module))
        return Mesh;
    return nullptr;
}

void UVFXParticleModuleRotation::SpawnWithLODBlend(FParticleEmitterInstance* Owner, int32 Offset,
                                                   float SpawnTime, const UParticleModule* Lower, float Blend)
{
    if (!Owner || Offset <= 0 || !Owner->ParticleData)
        return;
    // A Lower of another class becomes null here, which makes BlendedValue fall back to this
    // module's own value.
    const auto* Low = Cast<UVFXParticleModuleRotation>(Lower);
    const float Degrees =
        BlendedValue(StartRotation, Low ? &Low->StartRotation : nullptr, SpawnTime, Owner->Component, Blend);
    // The payload holds radians although the property is in degrees: 180 is stored as about
    // 3.14159. TurnParticle relies on that unit when it adds the payload to its own angle.
    VFXPayload<float>(*Owner->GetSpawningParticle(), Offset) = float(double(Degrees) * DegreesToRadians);
}

// Sets the particle's angle for its present age. The result is assigned, not accumulated, so it
// does not depend on the frame rate and replaces an angle written earlier: a start of 30 degrees
// with a curve value of 90 gives 120 degrees, about 2.094 radians.
void UVFXParticleModuleRotation::TurnParticle(FBaseParticle& P, int32 Offset,
                                              UParticleSystemComponent* Component,
                                              const FRawDistributionFloat* LowerCurve, float Blend) const
{
    const float Degrees = BlendedValue(RotationOverLife, LowerCurve, P.RelativeTime, Component, Blend);
    P.Rotation = float(double(Degrees) * DegreesToRadians) + VFXPayload<float>(P, Offset);
}

// Gives the same angles as UpdateWithLODBlend without a lower module, but walks the list the
// caller passes in instead of the emitter's own particles.
void UVFXParticleModuleRotation::UpdateParticles(FParticleEmitterInstance* Owner, int32 Offset, float,
                                                 FBaseParticle* const* Particles, int32 Count)
{
    if (!Owner || Offset <= 0)
        return;
    for (int32 I = 0; I < Count; ++I)
        if (!(Particles[I]->Flags & VFXPF_Frozen))
            TurnParticle(*Particles[I], Offset, Owner->Component, nullptr, 1.0f);
}

void UVFXParticleModuleRotation::UpdateWithLODBlend(FParticleEmitterInstance* Owner, int32 Offset, float,
                                                    const UParticleModule* Lower, float Blend)
{
    if (!Owner || Offset <= 0)
        return;
    const auto* Low = Cast<UVFXParticleModuleRotation>(Lower);
    // Looked up once before the walk; a null curve tells TurnParticle to use this module's curve
    // alone.
    const FRawDistributionFloat* LowCurve = Low ? &Low->RotationOverLife : nullptr;
    ForEachMovingParticle(*Owner, [&](FBaseParticle& P)
                          { TurnParticle(P, Offset, Owner->Component, LowCurve, Blend); });
}

void UVFXParticleModuleMeshRotation::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXParticleModuleMeshRotation, StartRotation, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleMeshRotation, RotationOverLife, CPF_Edit);
}

namespace
{
// The 3-axis rotation offset of the kinds the module turns; 0 for others.
int32 MeshRotationOffset(FParticleEmitterInstance* Owner)
{
    // The type test must come before the cast below, which does no check of its own and would
    // misread an instance of another kind.
    if (!Owner || !Owner->IsA(&FVFXEngineSubUVEmitterInstance::StaticType))
        return 0;
    return static_cast<FVFXParticleEmitterInstanceBase*>(Owner)->GetRotationBlockOffset();
}
} // namespace

void UVFXParticleModuleMeshRotation::SpawnWithLODBlend(FParticleEmitterInstance* Owner, int32 Offset,
                                                       float SpawnTime, const UParticleModule* Lower,
                                                       float Blend)
{
    // Only the sub-UV and mesh kinds take a start rotation. The particle data is checked as well,
    // because the new particle is reached through it.
    if (!Owner || Offset <= 0 || !Owner->ParticleData ||
        !(Owner->IsA(&FVFXEngineSubUVEmitterInstance::StaticType) ||
          Owner->IsA(&FVFXEngineMeshEmitterInstance::StaticType)))
        return;
    const auto* Low = Cast<UVFXParticleModuleMeshRotation>(Lower);
    // The three angles are stored in the unit of the distribution; unlike the screen rotation,
    // nothing is converted to radians here.
    VFXPayload<FVector>(*Owner->GetSpawningParticle(), Offset) =
        BlendedValue(StartRotation, Low ? &Low->StartRotation : nullptr, SpawnTime, Owner->Component, Blend);
}

void UVFXParticleModuleMeshRotation::UpdateWithLODBlend(FParticleEmitterInstance* Owner, int32 Offset, float,
                                                        const UParticleModule* Lower, float Blend)
{
    // Rotation is where the resulting angles go, while Offset is where Spawn left the start
    // angles; both must exist for the sum below.
    const int32 Rotation = MeshRotationOffset(Owner);
    if (Rotation <= 0 || Offset <= 0)
        return;
    const auto* Low = Cast<UVFXParticleModuleMeshRotation>(Lower);
    const FRawDistributionVector* LowCurve = Low ? &Low->RotationOverLife : nullptr;
    ForEachMovingParticle(*Owner,
                          [&](FBaseParticle& P)
                          {
                              // Assigned anew as curve plus start rotation, so the start value
                              // stays intact in the payload and the turn does not add up from
                              // frame to frame.
                              VFXPayload<FVector>(P, Rotation) =
                                  BlendedValue(RotationOverLife, LowCurve, P.RelativeTime, Owner->Component,
                                               Blend) +
                                  VFXPayload<FVector>(P, Offset);
                          });
}

// ---------------------------------------------------------------------------
// Settings copied at spawn

void UVFXParticleModuleLockAxisBillboard::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXParticleModuleLockAxisBillboard, LockAxis, CPF_Edit);
}

// The axis belongs to the whole instance, so a spawn sets it for the particles already alive too.
// A LockAxis of zero length is stored as the zero vector.
void UVFXParticleModuleLockAxisBillboard::Spawn(FParticleEmitterInstance* Owner, int32, float)
{
    if (FVFXParticleEmitterInstanceBase* Instance = AsVFXInstance(Owner))
        Instance->RotationOverride = VFXSafeNormal(LockAxis);
}

void UVFXParticleModulePerspective::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXParticleModulePerspective, ProjectionMode, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModulePerspective, ProjectionValue, CPF_Edit);
}

// Both settings are held once per instance, and each spawn writes them again; before the first
// spawn the instance keeps the values it was created with.
void UVFXParticleModulePerspective::Spawn(FParticleEmitterInstance* Owner, int32, float)
{
    if (FVFXParticleEmitterInstanceBase* Instance = AsVFXInstance(Owner))
    {
        Instance->ProjectionMode = ProjectionMode;
        Instance->ProjectionValue = ProjectionValue;
    }
}

void UVFXParticleModulePivotOffset::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXParticleModulePivotOffset, PivotOffset, CPF_Edit);
}

void UVFXParticleModulePivotOffset::Spawn(FParticleEmitterInstance* Owner, int32, float)
{
    FVFXParticleEmitterInstanceBase* Instance = AsVFXInstance(Owner);
    // Unlike the instance-wide settings, the pivot is written into the new particle's own block,
    // so the particle data, the indices and the block must all be there.
    if (!Instance || !Instance->ParticleData || !Instance->ParticleIndices || !Instance->PivotBlockOffset)
        return;
    *Instance->GetBlock<FVector2D>(Instance->GetSpawningParticle(), Instance->PivotBlockOffset) = PivotOffset;
}

void UVFXParticleModuleDepthBias::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXParticleModuleDepthBias, DepthBias, CPF_Edit);
}

void UVFXParticleModuleDepthBias::Spawn(FParticleEmitterInstance* Owner, int32, float)
{
    if (FVFXParticleEmitterInstanceBase* Instance = AsVFXInstance(Owner))
        Instance->DepthBias = DepthBias;
}

void UVFXParticleModuleCalcOrder::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXParticleModuleCalcOrder, TransformOrder, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleCalcOrder, RotationOrder, CPF_Edit);
}

void UVFXParticleModuleCalcOrder::Spawn(FParticleEmitterInstance* Owner, int32, float)
{
    if (!Owner || !Owner->Component || !Owner->Component->Template || !Owner->ParticleData ||
        !Owner->ParticleIndices)
        return;
    // The order goes into this particle's flag word and not into the instance, so particles
    // spawned earlier keep theirs.
    FBaseParticle& P = *Owner->GetSpawningParticle();
    // The explicit bit is needed because orders of 0 add no bits of their own and could not be
    // told from an order that was not set. The casts make the shifts unsigned.
    P.Flags |= VFXPF_ExplicitOrder | (uint32(TransformOrder) << VFXPF_TransformOrderShift) |
               (uint32(RotationOrder) << VFXPF_RotationOrderShift);
}
