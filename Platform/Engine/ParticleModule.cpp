/*
 * Gives newly spawned particles their starting values and changes live ones over time, one module
 * per aspect such as colour, size or spin. Spawn works on the owner's spawning particle and mostly
 * samples distributions at EmitterTime, while over-life updates sample them at the particle's
 * RelativeTime. Update gathers live particles into batches for UpdateParticles, and AddUpdateOps
 * describes the same work as ops for an FParticleUpdateProgram, falling back to the module itself.
 * Modules share the particle's fields, so their order matters: one may add to, scale or replace
 * what another wrote. The type data classes create the emitter instance instead.
 */
#include "Platform/Engine/ParticleModule.h"

#include "Platform/Core/Object/Class.h"
#include "Platform/Core/Object/Property.h"
#include "Platform/Engine/Material.h"
#include "Platform/Engine/ParticleEmitterInstances.h"
#include "Platform/Engine/ParticleHooks.h"
#include "Platform/Engine/ParticleSystemComponent.h"
#include "Platform/Engine/ParticleUpdateProgram.h"
#include "Platform/Engine/StaticMesh.h"

IMPLEMENT_CLASS(UParticleModule)
IMPLEMENT_CLASS(UParticleModuleAccelerationBase)
IMPLEMENT_CLASS(UParticleModuleCollisionBase)
IMPLEMENT_CLASS(UParticleModuleColorBase)
IMPLEMENT_CLASS(UParticleModuleLifetimeBase)
IMPLEMENT_CLASS(UParticleModuleLocationBase)
IMPLEMENT_CLASS(UParticleModuleOrientationBase)
IMPLEMENT_CLASS(UParticleModuleRotationBase)
IMPLEMENT_CLASS(UParticleModuleRotationRateBase)
IMPLEMENT_CLASS(UParticleModuleSizeBase)
IMPLEMENT_CLASS(UParticleModuleSubUVBase)
IMPLEMENT_CLASS(UParticleModuleVelocityBase)
IMPLEMENT_CLASS(UParticleModuleOrbitBase)
IMPLEMENT_CLASS(UParticleModuleTypeDataBase)
IMPLEMENT_STRUCT(FParticleBurst)
IMPLEMENT_CLASS(UParticleModuleRequired)
IMPLEMENT_CLASS(UParticleModuleLifetime)
IMPLEMENT_CLASS(UParticleModuleLocation)
IMPLEMENT_CLASS(UParticleModuleVelocity)
IMPLEMENT_CLASS(UParticleModuleVelocityOverLifetime)
IMPLEMENT_CLASS(UParticleModuleAcceleration)
IMPLEMENT_CLASS(UParticleModuleAccelerationOverLifetime)
IMPLEMENT_CLASS(UParticleModuleColor)
IMPLEMENT_CLASS(UParticleModuleColorOverLife)
IMPLEMENT_CLASS(UParticleModuleColorScaleOverLife)
IMPLEMENT_CLASS(UParticleModuleSize)
IMPLEMENT_CLASS(UParticleModuleSizeMultiplyLife)
IMPLEMENT_CLASS(UParticleModuleRotation)
IMPLEMENT_CLASS(UParticleModuleRotationRate)
IMPLEMENT_CLASS(UParticleModuleRotationOverLifetime)
IMPLEMENT_CLASS(UParticleModuleRotationRateMultiplyLife)
IMPLEMENT_CLASS(UParticleModuleMeshRotation)
IMPLEMENT_CLASS(UParticleModuleOrbit)
IMPLEMENT_CLASS(UParticleModuleSubUV)
IMPLEMENT_CLASS(UParticleModuleOrientationAxisLock)
IMPLEMENT_CLASS(UParticleModuleTypeDataMesh)
IMPLEMENT_CLASS(UParticleModuleTypeDataTrail)

namespace
{
// Rotation distributions hold turns, and this factor makes them radians: 0.25 becomes PI / 2.
constexpr float TwoPi = 2.0f * PI;

// A vector of the module in the space the particles live in.
FVector ToParticleSpace(const FParticleEmitterInstance* Owner, const FVector& V)
{
    // The required module may be null, in which case the particles are treated as living in world
    // space.
    const UParticleModuleRequired* Required = Owner->GetRequiredModule();
    // Local-space particles keep the module's vector as it is, and so does an owner without a
    // component, since there is no matrix to apply.
    if ((Required && Required->bUseLocalSpace) || !Owner->Component)
        return V;
    // The vector is transformed as a direction, so the component's position is not added.
    // StartLocation therefore stays an offset that can be added to a particle's Location.
    return Owner->Component->LocalToWorld.TransformNormal(V);
}

// Offset counts bytes from the start of the particle, not elements of T, and nothing checks it.
// Spawn and the later update must get the same Offset, or the update reads something other than
// what Spawn stored.
template <class T> T* PayloadOf(FBaseParticle& Particle, int32 Offset)
{
    return reinterpret_cast<T*>(reinterpret_cast<uint8*>(&Particle) + Offset);
}

using FTablePositions = FRawDistribution::FTableRead::TPositions<ParticleBatchSize>;

// Body(Run, N, Times) over runs of at most ParticleBatchSize particles,
// with the runs' relative times side by side.
template <class TBody> void ForEachTimeRun(FBaseParticle* const* Particles, int32 Count, TBody&& Body)
{
    // One stack buffer serves all the runs, so Body must not keep the Times pointer after it
    // returns.
    float Times[ParticleBatchSize];
    for (int32 First = 0; First < Count; First += ParticleBatchSize)
    {
        // The last run takes what is left. If the batch size were 16, 40 particles would give runs
        // of 16, 16 and 8; a Count of 0 never calls Body.
        const int32 N = Min(Count - First, ParticleBatchSize);
        for (int32 I = 0; I < N; ++I)
            Times[I] = Particles[First + I]->RelativeTime;
        Body(Particles + First, N, Times);
    }
}

using FUpdateOp = FParticleUpdateProgram::FOp;

// Op over the first Values values of Raw's table (the lanes left Fill);
// false when Raw is not read from a plain table or cannot be packed.
template <class TRawDistribution>
bool AddCurveOp(FParticleUpdateProgram& Program, FUpdateOp Op, const TRawDistribution& Raw, int32 Values,
                float Fill)
{
    // Op comes in by value, so the caller's copy keeps its old Curve. On false no op has been
    // added, which lets the caller add the whole module instead without the work being done twice.
    FRawDistribution::FTableRead Read;
    if (!GetPlainTableRead(Raw, Read))
        return false;
    Op.Curve = Program.AddCurve(Read, Values, nullptr, Fill);
    // A negative index means the program did not take the curve, so no op may refer to it.
    if (Op.Curve < 0)
        return false;
    // The op goes in last, once its curve index is known to be valid.
    Program.AddOp(Op);
    return true;
}

// A colour op of Kind: the colour curve with the alpha curve in lane 3 (1
// without an alpha distribution), as the batch update reads them.
bool AddColorOp(FParticleUpdateProgram& Program, FParticleUpdateProgram::EOp Kind,
                const FRawDistributionVector& Colour, const FRawDistributionFloat& Alpha)
{
    FRawDistribution::FTableRead ColorRead, AlphaRead;
    // A missing alpha distribution is a normal case meaning an alpha of 1, not a reason to fail.
    // The test below then leaves AlphaRead unfilled, and the first branch does not touch it.
    const bool bAlpha = Alpha.Distribution != nullptr;
    if (!GetPlainTableRead(Colour, ColorRead) || (bAlpha && !GetPlainTableRead(Alpha, AlphaRead)))
        return false;
    FUpdateOp Op;
    Op.Kind = Kind;
    // There are three layouts: colour with a constant 1 in the fourth lane, colour and alpha
    // packed into one curve when their steps match, or two separate curves. Packing needs equal
    // steps because one table position then serves all four lanes.
    if (!bAlpha)
        Op.Curve = Program.AddCurve(ColorRead, 3, nullptr, 1.0f);
    else if (ColorRead.HasSameSteps(AlphaRead))
        Op.Curve = Program.AddCurve(ColorRead, 3, &AlphaRead);
    else
    {
        // With different steps a given time falls at different table positions, so alpha gets a
        // curve of its own with one value.
        Op.Curve = Program.AddCurve(ColorRead, 3);
        Op.AlphaCurve = Program.AddCurve(AlphaRead, 1);
        if (Op.AlphaCurve < 0)
            return false;
    }
    // Checks the colour curve for all three layouts before the op is added.
    if (Op.Curve < 0)
        return false;
    Program.AddOp(Op);
    return true;
}
} // namespace

// ---------------------------------------------------------------------------

void UParticleModule::StaticRegisterProperties(UClass*)
{
    // The spawn and update bits are transient and not editable because the constructors of the
    // derived modules set them. They describe what a class does rather than a user's choice.
    VDK_BITFIELD(UParticleModule, bSpawnModule, CPF_Transient);
    VDK_BITFIELD(UParticleModule, bUpdateModule, CPF_Transient);
    VDK_BITFIELD(UParticleModule, bCurvesAsColor, CPF_Edit);
    VDK_BITFIELD(UParticleModule, bEnabled, CPF_Edit);
    VDK_BITFIELD(UParticleModule, bEditable, CPF_Edit);
}

void UParticleModule::Spawn(FParticleEmitterInstance*, int32, float) {}
// Fills batches from the highest active index down to 0, so 5 active particles are passed as 4, 3,
// 2, 1, 0. Modules normally override UpdateParticles rather than this loop. With no active
// particles UpdateParticles is not called.
void UParticleModule::Update(FParticleEmitterInstance* Owner, int32 Offset, float DeltaTime)
{
    FBaseParticle* Batch[ParticleBatchSize];
    for (int32 Next = Owner->ActiveParticles; Next > 0;)
    {
        int32 Count = 0;
        // Next is decremented before use, since ActiveParticles is a count and the last valid
        // index is one below it.
        while (Next > 0 && Count < ParticleBatchSize)
            Batch[Count++] = Owner->GetParticle(--Next);
        UpdateParticles(Owner, Offset, DeltaTime, Batch, Count);
    }
}

void UParticleModule::UpdateParticles(FParticleEmitterInstance*, int32, float, FBaseParticle* const*, int32)
{
}

// The default adds the module itself as a step of the program. Overrides call this when their work
// cannot be written as an op, so a module must end up adding either its op or itself, not both.
void UParticleModule::AddUpdateOps(FParticleEmitterInstance*, int32 Offset, FParticleUpdateProgram& Program)
{
    Program.AddModule(this, Offset);
}

uint32 UParticleModule::RequiredBytes(FParticleEmitterInstance*) const
{
    return 0;
}

uint32 UParticleModule::RequiredBytesPerInstance(FParticleEmitterInstance*) const
{
    return 0;
}

// Passes the whole object on, so derived modules need not list their own distributions here.
void UParticleModule::GetCurveObjects(TArray<UObject*>& OutCurves)
{
    GetRawDistributionObjects(this, OutCurves);
}

// The base class loads first, then the raw distributions are set up from the loaded properties. An
// override in a derived module has to call this, or its distributions miss that step.
void UParticleModule::PostLoad()
{
    UObject::PostLoad();
    InitializeRawDistributions(this);
}

// Runs whichever property changed, without looking at PropertyThatChanged, so an edit to a
// distribution cannot leave the raw data behind.
void UParticleModule::PostEditChange(FProperty* PropertyThatChanged)
{
    UObject::PostEditChange(PropertyThatChanged);
    InitializeRawDistributions(this);
}

// Null means this type data has no instance type of its own, so callers must be ready for it. The
// mesh and trail versions below return a real instance.
FParticleEmitterInstance* UParticleModuleTypeDataBase::CreateInstance(UParticleEmitter*,
                                                                      UParticleSystemComponent*)
{
    return nullptr;
}

// ---------------------------------------------------------------------------

void FParticleBurst::StaticRegisterProperties(UScriptStruct*)
{
    VDK_PROPERTY(FParticleBurst, Count, CPF_Edit);
    VDK_PROPERTY(FParticleBurst, CountLow, CPF_Edit);
    VDK_PROPERTY(FParticleBurst, Time, CPF_Edit);
}

void UParticleModuleRequired::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UParticleModuleRequired, Material, CPF_Edit);
    VDK_PROPERTY(UParticleModuleRequired, ScreenAlignment, CPF_Edit);
    VDK_PROPERTY(UParticleModuleRequired, bUseLocalSpace, CPF_Edit);
    VDK_PROPERTY(UParticleModuleRequired, bKillOnDeactivate, CPF_Edit);
    VDK_PROPERTY(UParticleModuleRequired, bKillOnCompleted, CPF_Edit);
    VDK_PROPERTY(UParticleModuleRequired, bRequiresSorting, CPF_Edit);
    VDK_PROPERTY(UParticleModuleRequired, EmitterDuration, CPF_Edit);
    VDK_PROPERTY(UParticleModuleRequired, EmitterLoops, CPF_Edit);
    VDK_PROPERTY(UParticleModuleRequired, EmitterDelay, CPF_Edit);
    VDK_PROPERTY(UParticleModuleRequired, bDelayFirstLoopOnly, CPF_Edit);
    VDK_PROPERTY(UParticleModuleRequired, SpawnRate, CPF_Edit);
    VDK_PROPERTY(UParticleModuleRequired, BurstList, CPF_Edit);
    VDK_PROPERTY(UParticleModuleRequired, InterpolationMethod, CPF_Edit);
    VDK_PROPERTY(UParticleModuleRequired, SubImages_Horizontal, CPF_Edit);
    VDK_PROPERTY(UParticleModuleRequired, SubImages_Vertical, CPF_Edit);
    VDK_PROPERTY(UParticleModuleRequired, bScaleUV, CPF_Edit);
    VDK_PROPERTY(UParticleModuleRequired, RandomImageTime, CPF_Edit);
    VDK_PROPERTY(UParticleModuleRequired, MaxDrawCount, CPF_Edit);
    VDK_PROPERTY(UParticleModuleRequired, MeshAlignment, CPF_Edit);
}

UParticleModuleRequired::UParticleModuleRequired()
{
    bSpawnModule = 1;
    bUpdateModule = 1;
}

void UParticleModuleRequired::SetToSensibleDefaults()
{
    EmitterDuration = 1.0f;
    EmitterLoops = 0;
    // A spawn rate that is already set is kept, while the duration and loop count above are
    // overwritten each time.
    if (!SpawnRate.Distribution)
    {
        auto* Rate = ConstructObject<UDistributionFloatConstant>(this);
        Rate->Constant = 10.0f;
        SpawnRate.Distribution = Rate;
    }
    // Comes after the assignment so that it works from the new distribution, and also runs when
    // the old one was kept.
    SpawnRate.Initialize();
}

// Both counts come out as at least 1, so callers can divide by them and their product is never 0.
// For example, 0 across and 4 down becomes 1 and 4.
void GetSubImageCounts(const UParticleModuleRequired& Required, int32& OutAcross, int32& OutDown)
{
    OutAcross = Clamp(Required.SubImages_Horizontal, 1, MaxSubImages);
    OutDown = Clamp(Required.SubImages_Vertical, 1, MaxSubImages);
}

// Turns a fractional image position into a whole index from 0 to Count - 1, for a Count of at
// least 1. With 16 images, 2.7 gives 2, 20.0 gives 15 and -3.0 gives 0.
int32 GetSubImageNumber(float Position, int32 Count)
{
    // Written as a negated test so that NaN, which fails any comparison, also gives 0.
    if (!(Position > 0.0f))
        return 0;
    // The upper bound is tested before the cast, because converting a float too large for int32 is
    // undefined.
    return Position >= float(Count - 1) ? Count - 1 : int32(Position);
}

// ---------------------------------------------------------------------------

void UParticleModuleLifetime::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UParticleModuleLifetime, Lifetime, CPF_Edit);
}

UParticleModuleLifetime::UParticleModuleLifetime()
{
    bSpawnModule = 1;
}

// Stores the lifetime as its reciprocal, so ageing is a multiplication. A lifetime of 2 with a
// SpawnTime of 0.1 gives 0.5 and a RelativeTime of 0.05.
void UParticleModuleLifetime::Spawn(FParticleEmitterInstance* Owner, int32, float SpawnTime)
{
    FBaseParticle& Particle = *Owner->GetSpawningParticle();
    const float MaxLifetime = Lifetime.Evaluate(Owner->EmitterTime, Owner->Component);
    // A lifetime of 0 or less never ends.
    Particle.OneOverMaxLifetime = MaxLifetime > 0.0f ? 1.0f / MaxLifetime : 0.0f;
    // Without an end of life the factor is 0, so RelativeTime starts at 0 whatever SpawnTime is.
    // Modules that read RelativeTime in their own Spawn see this value only if they run after this
    // one.
    Particle.RelativeTime = SpawnTime * Particle.OneOverMaxLifetime;
}

float UParticleModuleLifetime::GetMaxLifetime() const
{
    // Both ends start at 0 and the larger one is returned, so the result does not depend on which
    // end of the range is the higher.
    float Lo = 0.0f, Hi = 0.0f;
    Lifetime.GetOutRange(Lo, Hi);
    return Max(Lo, Hi);
}

void UParticleModuleLocation::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UParticleModuleLocation, StartLocation, CPF_Edit);
}

UParticleModuleLocation::UParticleModuleLocation()
{
    bSpawnModule = 1;
}

// Adds to Location instead of setting it, so several location modules can be combined and the
// position already in the particle is kept.
void UParticleModuleLocation::Spawn(FParticleEmitterInstance* Owner, int32, float)
{
    FBaseParticle& Particle = *Owner->GetSpawningParticle();
    Particle.Location += ToParticleSpace(Owner, StartLocation.Evaluate(Owner->EmitterTime, Owner->Component));
}

void UParticleModuleVelocity::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UParticleModuleVelocity, StartVelocity, CPF_Edit);
    VDK_PROPERTY(UParticleModuleVelocity, StartVelocityRadial, CPF_Edit);
}

UParticleModuleVelocity::UParticleModuleVelocity()
{
    bSpawnModule = 1;
}

// The radial part uses the particle's Location, so location modules must have spawned before this
// one for their offset to count.
void UParticleModuleVelocity::Spawn(FParticleEmitterInstance* Owner, int32, float)
{
    FBaseParticle& Particle = *Owner->GetSpawningParticle();
    FVector Velocity = ToParticleSpace(Owner, StartVelocity.Evaluate(Owner->EmitterTime, Owner->Component));
    // The centre must be in the same space as Location: the zero vector for local-space particles,
    // the emitter's location for world space.
    const FVector Origin = Owner->GetRequiredModule() && Owner->GetRequiredModule()->bUseLocalSpace
                               ? FVector()
                               : Owner->Location;
    // A particle at (3, 4, 0) from the centre with a radial speed of 10 gains (6, 8, 0). One
    // exactly at the centre has no direction and gains nothing. The direction is already in
    // particle space, so it does not go through ToParticleSpace.
    Velocity += (Particle.Location - Origin).SafeNormal() *
                StartVelocityRadial.Evaluate(Owner->EmitterTime, Owner->Component);
    // The start velocity goes into both fields, so BaseVelocity holds it too when over-life
    // modules scale Velocity alone.
    Particle.Velocity += Velocity;
    Particle.BaseVelocity += Velocity;
}

void UParticleModuleVelocityOverLifetime::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UParticleModuleVelocityOverLifetime, VelOverLife, CPF_Edit);
    VDK_PROPERTY(UParticleModuleVelocityOverLifetime, Absolute, CPF_Edit);
}

UParticleModuleVelocityOverLifetime::UParticleModuleVelocityOverLifetime()
{
    bUpdateModule = 1;
}

void UParticleModuleVelocityOverLifetime::UpdateParticles(FParticleEmitterInstance* Owner, int32, float,
                                                          FBaseParticle* const* Particles, int32 Count)
{
    for (int32 I = 0; I < Count; ++I)
    {
        FBaseParticle& Particle = *Particles[I];
        const FVector Value = VelOverLife.Evaluate(Particle.RelativeTime, Owner->Component);
        // Absolute replaces the velocity and discards what earlier modules put there, so its value
        // needs converting to particle space. Otherwise the value is a plain factor per axis on
        // the current velocity and is not converted. BaseVelocity is left alone in both cases.
        if (Absolute)
            Particle.Velocity = ToParticleSpace(Owner, Value);
        else
            Particle.Velocity = {Particle.Velocity.X * Value.X, Particle.Velocity.Y * Value.Y,
                                 Particle.Velocity.Z * Value.Z};
    }
}

// True when a particle's result follows from that particle and its RelativeTime. A random
// distribution breaks this, because its value is drawn and does not follow from the time.
bool UParticleModuleVelocityOverLifetime::IsPerParticleUpdate() const
{
    return !IsRandomDistribution(VelOverLife);
}

void UParticleModuleVelocityOverLifetime::AddUpdateOps(FParticleEmitterInstance* Owner, int32 Offset,
                                                       FParticleUpdateProgram& Program)
{
    // The absolute value is turned into the particles' space: the module does that itself.
    FUpdateOp Op;
    Op.Kind = FParticleUpdateProgram::OP_VelocityScale;
    // Absolute is tested first, so no curve is added to the program in that case. The scale uses
    // three values, and the unused fourth lane is filled with 1.
    if (Absolute || !AddCurveOp(Program, Op, VelOverLife, 3, 1.0f))
        UParticleModule::AddUpdateOps(Owner, Offset, Program);
}

void UParticleModuleAcceleration::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UParticleModuleAcceleration, Acceleration, CPF_Edit);
}

UParticleModuleAcceleration::UParticleModuleAcceleration()
{
    bSpawnModule = 1;
    bUpdateModule = 1;
}

// Samples the acceleration once and keeps it in the particle's payload, already in particle space.
// A later change of the emitter's time or the component's transform does not alter it for this
// particle.
void UParticleModuleAcceleration::Spawn(FParticleEmitterInstance* Owner, int32 Offset, float SpawnTime)
{
    FBaseParticle& Particle = *Owner->GetSpawningParticle();
    const FVector A = ToParticleSpace(Owner, Acceleration.Evaluate(Owner->EmitterTime, Owner->Component));
    *PayloadOf<FVector>(Particle, Offset) = A;
    // Makes up for the part of the frame the particle has already lived: an acceleration of -100
    // with a SpawnTime of 0.02 gives -2 at once.
    Particle.Velocity += A * SpawnTime;
    Particle.BaseVelocity += A * SpawnTime;
}

void UParticleModuleAcceleration::UpdateParticles(FParticleEmitterInstance*, int32 Offset, float DeltaTime,
                                                  FBaseParticle* const* Particles, int32 Count)
{
    for (int32 I = 0; I < Count; ++I)
    {
        FBaseParticle& Particle = *Particles[I];
        // Reads what Spawn stored, so a particle that did not go through this module's Spawn has
        // no valid value here.
        const FVector A = *PayloadOf<FVector>(Particle, Offset);
        Particle.Velocity += A * DeltaTime;
        Particle.BaseVelocity += A * DeltaTime;
    }
}

// True without a test for randomness, since the update reads the stored vector and samples no
// distribution.
bool UParticleModuleAcceleration::IsPerParticleUpdate() const
{
    return true;
}

// The op needs the payload offset and no curve, so nothing here can fail and there is no fallback
// to the base method.
void UParticleModuleAcceleration::AddUpdateOps(FParticleEmitterInstance*, int32 Offset,
                                               FParticleUpdateProgram& Program)
{
    FUpdateOp Op;
    Op.Kind = FParticleUpdateProgram::OP_Acceleration;
    Op.Offset = Offset;
    Program.AddOp(Op);
}

void UParticleModuleAccelerationOverLifetime::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UParticleModuleAccelerationOverLifetime, AccelOverLife, CPF_Edit);
}

UParticleModuleAccelerationOverLifetime::UParticleModuleAccelerationOverLifetime()
{
    bUpdateModule = 1;
}

void UParticleModuleAccelerationOverLifetime::UpdateParticles(FParticleEmitterInstance* Owner, int32,
                                                              float DeltaTime,
                                                              FBaseParticle* const* Particles, int32 Count)
{
    for (int32 I = 0; I < Count; ++I)
    {
        FBaseParticle& Particle = *Particles[I];
        // Sampled and converted anew in each update, unlike the stored vector of
        // UParticleModuleAcceleration, so world-space particles follow the component's current
        // transform.
        const FVector A =
            ToParticleSpace(Owner, AccelOverLife.Evaluate(Particle.RelativeTime, Owner->Component));
        Particle.Velocity += A * DeltaTime;
        Particle.BaseVelocity += A * DeltaTime;
    }
}

bool UParticleModuleAccelerationOverLifetime::IsPerParticleUpdate() const
{
    return !IsRandomDistribution(AccelOverLife);
}

// ---------------------------------------------------------------------------

void UParticleModuleColor::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UParticleModuleColor, StartColor, CPF_Edit);
    VDK_PROPERTY(UParticleModuleColor, StartAlpha, CPF_Edit);
}

UParticleModuleColor::UParticleModuleColor()
{
    bSpawnModule = 1;
    bCurvesAsColor = 1;
}

// Replaces both Color and BaseColor, so a colour module that spawned earlier loses its value.
// Without an alpha distribution the particle is opaque, with an alpha of 1.
void UParticleModuleColor::Spawn(FParticleEmitterInstance* Owner, int32, float)
{
    FBaseParticle& Particle = *Owner->GetSpawningParticle();
    const FVector C = StartColor.Evaluate(Owner->EmitterTime, Owner->Component);
    const float A =
        StartAlpha.Distribution ? StartAlpha.Evaluate(Owner->EmitterTime, Owner->Component) : 1.0f;
    Particle.Color = Particle.BaseColor = FLinearColor(C.X, C.Y, C.Z, A);
}

void UParticleModuleColorOverLife::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UParticleModuleColorOverLife, ColorOverLife, CPF_Edit);
    VDK_PROPERTY(UParticleModuleColorOverLife, AlphaOverLife, CPF_Edit);
}

UParticleModuleColorOverLife::UParticleModuleColorOverLife()
{
    bSpawnModule = 1;
    bUpdateModule = 1;
    bCurvesAsColor = 1;
}

namespace
{
// Samples one particle's colour through the distributions, for Spawn and for updates that cannot
// read plain tables. The default alpha of 1 suits both users: opaque as a colour, unchanged as a
// scale.
FLinearColor ColorAtLife(const FRawDistributionVector& Colour, const FRawDistributionFloat& Alpha, float Time,
                         UObject* Data)
{
    const FVector C = Colour.Evaluate(Time, Data);
    return {C.X, C.Y, C.Z, Alpha.Distribution ? Alpha.Evaluate(Time, Data) : 1.0f};
}
} // namespace

void UParticleModuleColorOverLife::Spawn(FParticleEmitterInstance* Owner, int32, float)
{
    FBaseParticle& Particle = *Owner->GetSpawningParticle();
    Particle.Color = Particle.BaseColor =
        ColorAtLife(ColorOverLife, AlphaOverLife, Particle.RelativeTime, Owner->Component);
}

void UParticleModuleColorOverLife::UpdateParticles(FParticleEmitterInstance* Owner, int32, float,
                                                   FBaseParticle* const* Particles, int32 Count)
{
    // Two paths that must give the same colours. If the colour, and the alpha where there is one,
    // can be read from plain tables, they are looked up in runs; otherwise each particle is
    // evaluated through its distributions.
    FRawDistribution::FTableRead ColorRead, AlphaRead;
    const bool bAlpha = AlphaOverLife.Distribution != nullptr;
    if (GetPlainTableRead(ColorOverLife, ColorRead) &&
        (!bAlpha || GetPlainTableRead(AlphaOverLife, AlphaRead)))
    {
        // Curves over the same times (the usual 0 to 1) share the positions.
        const bool bShared = bAlpha && ColorRead.HasSameSteps(AlphaRead);
        ForEachTimeRun(Particles, Count,
                       [&](FBaseParticle* const* Run, int32 N, const float* Times)
                       {
                           FTablePositions ColorAt, AlphaAt;
                           // Finds the table positions for the whole run first, so the loop below
                           // has just the reads left to do.
                           ColorRead.LocateAll(Times, N, ColorAt);
                           if (bAlpha && !bShared)
                               AlphaRead.LocateAll(Times, N, AlphaAt);
                           // Without alpha this refers to positions that were not filled, which is
                           // why the read below is guarded by bAlpha.
                           const FTablePositions& AlphaAtRef = bShared ? ColorAt : AlphaAt;
                           for (int32 I = 0; I < N; ++I)
                           {
                               // The fourth entry starts at 1 and stays so when there is no alpha
                               // curve. Otherwise the read into C + 3 overwrites it.
                               float C[4] = {0.0f, 0.0f, 0.0f, 1.0f};
                               ColorRead.ReadAt<3>(ColorAt, I, C);
                               if (bAlpha)
                                   AlphaRead.ReadAt<1>(AlphaAtRef, I, C + 3);
                               Run[I]->Color = {C[0], C[1], C[2], C[3]};
                           }
                       });
        return;
    }
    for (int32 I = 0; I < Count; ++I)
    {
        FBaseParticle& Particle = *Particles[I];
        // Changes Color alone; BaseColor keeps the value from Spawn.
        Particle.Color = ColorAtLife(ColorOverLife, AlphaOverLife, Particle.RelativeTime, Owner->Component);
    }
}

bool UParticleModuleColorOverLife::IsPerParticleUpdate() const
{
    return !IsRandomDistribution(ColorOverLife) && !IsRandomDistribution(AlphaOverLife);
}

void UParticleModuleColorOverLife::AddUpdateOps(FParticleEmitterInstance* Owner, int32 Offset,
                                                FParticleUpdateProgram& Program)
{
    if (!AddColorOp(Program, FParticleUpdateProgram::OP_Color, ColorOverLife, AlphaOverLife))
        UParticleModule::AddUpdateOps(Owner, Offset, Program);
}

void UParticleModuleColorScaleOverLife::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UParticleModuleColorScaleOverLife, ColorScaleOverLife, CPF_Edit);
    VDK_PROPERTY(UParticleModuleColorScaleOverLife, AlphaScaleOverLife, CPF_Edit);
}

UParticleModuleColorScaleOverLife::UParticleModuleColorScaleOverLife()
{
    bUpdateModule = 1;
    bCurvesAsColor = 1;
}

// Multiplies the colour the particle has at this point, so it must run after a module that sets
// Color, such as UParticleModuleColorOverLife, or its effect is overwritten. A colour of (0.8,
// 0.4, 0.2, 1) scaled by 0.5 without an alpha curve gives (0.4, 0.2, 0.1, 1).
void UParticleModuleColorScaleOverLife::UpdateParticles(FParticleEmitterInstance* Owner, int32, float,
                                                        FBaseParticle* const* Particles, int32 Count)
{
    for (int32 I = 0; I < Count; ++I)
    {
        FBaseParticle& Particle = *Particles[I];
        Particle.Color = Particle.Color * ColorAtLife(ColorScaleOverLife, AlphaScaleOverLife,
                                                      Particle.RelativeTime, Owner->Component);
    }
}

bool UParticleModuleColorScaleOverLife::IsPerParticleUpdate() const
{
    return !IsRandomDistribution(ColorScaleOverLife) && !IsRandomDistribution(AlphaScaleOverLife);
}

void UParticleModuleColorScaleOverLife::AddUpdateOps(FParticleEmitterInstance* Owner, int32 Offset,
                                                     FParticleUpdateProgram& Program)
{
    if (!AddColorOp(Program, FParticleUpdateProgram::OP_ColorScale, ColorScaleOverLife, AlphaScaleOverLife))
        UParticleModule::AddUpdateOps(Owner, Offset, Program);
}

void UParticleModuleSize::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UParticleModuleSize, StartSize, CPF_Edit);
}

UParticleModuleSize::UParticleModuleSize()
{
    bSpawnModule = 1;
}

// Adds to both sizes, so several size modules sum up. BaseSize keeps the unscaled size when
// UParticleModuleSizeMultiplyLife changes Size.
void UParticleModuleSize::Spawn(FParticleEmitterInstance* Owner, int32, float)
{
    FBaseParticle& Particle = *Owner->GetSpawningParticle();
    const FVector Size = StartSize.Evaluate(Owner->EmitterTime, Owner->Component);
    Particle.Size += Size;
    Particle.BaseSize += Size;
}

void UParticleModuleSizeMultiplyLife::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UParticleModuleSizeMultiplyLife, LifeMultiplier, CPF_Edit);
    VDK_PROPERTY(UParticleModuleSizeMultiplyLife, MultiplyX, CPF_Edit);
    VDK_PROPERTY(UParticleModuleSizeMultiplyLife, MultiplyY, CPF_Edit);
    VDK_PROPERTY(UParticleModuleSizeMultiplyLife, MultiplyZ, CPF_Edit);
}

UParticleModuleSizeMultiplyLife::UParticleModuleSizeMultiplyLife()
{
    bSpawnModule = 1;
    bUpdateModule = 1;
}

void UParticleModuleSizeMultiplyLife::SetToSensibleDefaults()
{
    // An existing multiplier is left as it is. Otherwise the module gets a curve with a single
    // point of (1, 1, 1), which leaves the size unchanged until someone edits it.
    if (LifeMultiplier.Distribution)
        return;
    auto* Curve = ConstructObject<UDistributionVectorConstantCurve>(this, NAME_None, RF_Transactional);
    Curve->ConstantCurve.AddPoint(0.0f, FVector(1.0f, 1.0f, 1.0f), CIM_CurveAuto);
    LifeMultiplier.Distribution = Curve;
    LifeMultiplier.Initialize();
}

namespace
{
// An axis that is switched off keeps its size instead of being multiplied by the curve. BaseSize
// is not touched.
void ScaleSize(FBaseParticle& Particle, const FVector& Scale, const UParticleModuleSizeMultiplyLife& M)
{
    if (M.MultiplyX)
        Particle.Size.X *= Scale.X;
    if (M.MultiplyY)
        Particle.Size.Y *= Scale.Y;
    if (M.MultiplyZ)
        Particle.Size.Z *= Scale.Z;
}
} // namespace

void UParticleModuleSizeMultiplyLife::Spawn(FParticleEmitterInstance* Owner, int32, float)
{
    FBaseParticle& Particle = *Owner->GetSpawningParticle();
    // Applies the multiplier at birth, before the first update. It scales the size present now, so
    // a size module that spawns later adds an unscaled amount.
    ScaleSize(Particle, LifeMultiplier.Evaluate(Particle.RelativeTime, Owner->Component), *this);
}

void UParticleModuleSizeMultiplyLife::UpdateParticles(FParticleEmitterInstance* Owner, int32, float,
                                                      FBaseParticle* const* Particles, int32 Count)
{
    FRawDistribution::FTableRead Read;
    // The table path and the loop after it both end in ScaleSize, so the axis switches count in
    // either case.
    if (GetPlainTableRead(LifeMultiplier, Read))
    {
        ForEachTimeRun(Particles, Count,
                       [&](FBaseParticle* const* Run, int32 N, const float* Times)
                       {
                           FTablePositions At;
                           Read.LocateAll(Times, N, At);
                           for (int32 I = 0; I < N; ++I)
                           {
                               float Scale[3];
                               Read.ReadAt<3>(At, I, Scale);
                               ScaleSize(*Run[I], FVector(Scale[0], Scale[1], Scale[2]), *this);
                           }
                       });
        return;
    }
    for (int32 I = 0; I < Count; ++I)
    {
        FBaseParticle& Particle = *Particles[I];
        ScaleSize(Particle, LifeMultiplier.Evaluate(Particle.RelativeTime, Owner->Component), *this);
    }
}

bool UParticleModuleSizeMultiplyLife::IsPerParticleUpdate() const
{
    return !IsRandomDistribution(LifeMultiplier);
}

void UParticleModuleSizeMultiplyLife::AddUpdateOps(FParticleEmitterInstance* Owner, int32 Offset,
                                                   FParticleUpdateProgram& Program)
{
    FUpdateOp Op;
    Op.Kind = FParticleUpdateProgram::OP_SizeScale;
    // One bit per axis, the same switches ScaleSize tests: X is 1, Y is 2 and Z is 4, so X and Z
    // together give 5.
    Op.Axes = (MultiplyX ? 1u : 0u) | (MultiplyY ? 2u : 0u) | (MultiplyZ ? 4u : 0u);
    if (!AddCurveOp(Program, Op, LifeMultiplier, 3, 1.0f))
        UParticleModule::AddUpdateOps(Owner, Offset, Program);
}

// ---------------------------------------------------------------------------

void UParticleModuleRotation::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UParticleModuleRotation, StartRotation, CPF_Edit);
}

UParticleModuleRotation::UParticleModuleRotation()
{
    bSpawnModule = 1;
}

void UParticleModuleRotation::Spawn(FParticleEmitterInstance* Owner, int32, float)
{
    FBaseParticle& Particle = *Owner->GetSpawningParticle();
    // The start rotation is in turns and is added, so earlier rotation modules still count.
    Particle.Rotation += StartRotation.Evaluate(Owner->EmitterTime, Owner->Component) * TwoPi;
}

void UParticleModuleRotationRate::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UParticleModuleRotationRate, StartRotationRate, CPF_Edit);
}

UParticleModuleRotationRate::UParticleModuleRotationRate()
{
    bSpawnModule = 1;
}

void UParticleModuleRotationRate::Spawn(FParticleEmitterInstance* Owner, int32, float)
{
    FBaseParticle& Particle = *Owner->GetSpawningParticle();
    const float Rate = StartRotationRate.Evaluate(Owner->EmitterTime, Owner->Component) * TwoPi;
    // The rate is kept in both fields, so BaseRotationRate still has the start value after
    // UParticleModuleRotationRateMultiplyLife has scaled RotationRate.
    Particle.RotationRate += Rate;
    Particle.BaseRotationRate += Rate;
}

void UParticleModuleRotationOverLifetime::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UParticleModuleRotationOverLifetime, RotationOverLife, CPF_Edit);
    VDK_PROPERTY(UParticleModuleRotationOverLifetime, Scale, CPF_Edit);
}

UParticleModuleRotationOverLifetime::UParticleModuleRotationOverLifetime()
{
    bUpdateModule = 1;
}

void UParticleModuleRotationOverLifetime::UpdateParticles(FParticleEmitterInstance* Owner, int32, float,
                                                          FBaseParticle* const* Particles, int32 Count)
{
    for (int32 I = 0; I < Count; ++I)
    {
        FBaseParticle& Particle = *Particles[I];
        const float Value = RotationOverLife.Evaluate(Particle.RelativeTime, Owner->Component);
        // As a scale the value is a plain factor and must not be multiplied by TwoPi. As an
        // addition it is in turns: 0.5 adds PI.
        if (Scale)
            Particle.Rotation *= Value;
        else
            Particle.Rotation += Value * TwoPi;
    }
}

bool UParticleModuleRotationOverLifetime::IsPerParticleUpdate() const
{
    return !IsRandomDistribution(RotationOverLife);
}

void UParticleModuleRotationOverLifetime::AddUpdateOps(FParticleEmitterInstance* Owner, int32 Offset,
                                                       FParticleUpdateProgram& Program)
{
    FUpdateOp Op;
    // The op kind follows the same switch as UpdateParticles, so a change to one branch there has
    // to be matched here.
    Op.Kind = Scale ? FParticleUpdateProgram::OP_RotationScale : FParticleUpdateProgram::OP_RotationAdd;
    Op.Factor = TwoPi;
    if (!AddCurveOp(Program, Op, RotationOverLife, 1, 0.0f))
        UParticleModule::AddUpdateOps(Owner, Offset, Program);
}

void UParticleModuleRotationRateMultiplyLife::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UParticleModuleRotationRateMultiplyLife, LifeMultiplier, CPF_Edit);
}

UParticleModuleRotationRateMultiplyLife::UParticleModuleRotationRateMultiplyLife()
{
    bUpdateModule = 1;
}

// Scales the current RotationRate and leaves BaseRotationRate alone, so it should run after the
// modules that set the rate.
void UParticleModuleRotationRateMultiplyLife::UpdateParticles(FParticleEmitterInstance* Owner, int32, float,
                                                              FBaseParticle* const* Particles, int32 Count)
{
    for (int32 I = 0; I < Count; ++I)
    {
        FBaseParticle& Particle = *Particles[I];
        Particle.RotationRate *= LifeMultiplier.Evaluate(Particle.RelativeTime, Owner->Component);
    }
}

bool UParticleModuleRotationRateMultiplyLife::IsPerParticleUpdate() const
{
    return !IsRandomDistribution(LifeMultiplier);
}

void UParticleModuleRotationRateMultiplyLife::AddUpdateOps(FParticleEmitterInstance* Owner, int32 Offset,
                                                           FParticleUpdateProgram& Program)
{
    FUpdateOp Op;
    Op.Kind = FParticleUpdateProgram::OP_RotationRateScale;
    // The curve has one value per step, and the other lanes are filled with 0.
    if (!AddCurveOp(Program, Op, LifeMultiplier, 1, 0.0f))
        UParticleModule::AddUpdateOps(Owner, Offset, Program);
}

void UParticleModuleMeshRotation::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UParticleModuleMeshRotation, StartRotation, CPF_Edit);
}

UParticleModuleMeshRotation::UParticleModuleMeshRotation()
{
    bSpawnModule = 1;
}

void UParticleModuleMeshRotation::Spawn(FParticleEmitterInstance* Owner, int32 Offset, float)
{
    FBaseParticle& Particle = *Owner->GetSpawningParticle();
    // Sets the payload instead of adding to it, so whatever the bytes held before does not matter.
    // The three components are turned from turns into radians.
    PayloadOf<FMeshRotationPayloadData>(Particle, Offset)->Rotation =
        StartRotation.Evaluate(Owner->EmitterTime, Owner->Component) * TwoPi;
}

// ---------------------------------------------------------------------------

void UParticleModuleOrbit::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UParticleModuleOrbit, OffsetAmount, CPF_Edit);
    VDK_PROPERTY(UParticleModuleOrbit, RotationAmount, CPF_Edit);
    VDK_PROPERTY(UParticleModuleOrbit, RotationRateAmount, CPF_Edit);
}

UParticleModuleOrbit::UParticleModuleOrbit()
{
    bSpawnModule = 1;
    bUpdateModule = 1;
}

void UParticleModuleOrbit::Spawn(FParticleEmitterInstance* Owner, int32 Offset, float)
{
    FBaseParticle& Particle = *Owner->GetSpawningParticle();
    auto& Orbit = *PayloadOf<FOrbitChainModuleInstancePayload>(Particle, Offset);
    // The previous offset starts equal to the current one, so a new particle shows no movement
    // between the two.
    Orbit.BaseOffset = Orbit.Offset = Orbit.PreviousOffset =
        OffsetAmount.Evaluate(Owner->EmitterTime, Owner->Component);
    // Rotation and rate are stored as the distributions give them, without the TwoPi factor used
    // by the other rotation modules. Code that reads this payload has to allow for the different
    // unit.
    Orbit.Rotation = RotationAmount.Evaluate(Owner->EmitterTime, Owner->Component);
    Orbit.BaseRotationRate = Orbit.RotationRate =
        RotationRateAmount.Evaluate(Owner->EmitterTime, Owner->Component);
}

void UParticleModuleOrbit::UpdateParticles(FParticleEmitterInstance*, int32 Offset, float DeltaTime,
                                           FBaseParticle* const* Particles, int32 Count)
{
    for (int32 I = 0; I < Count; ++I)
    {
        FBaseParticle& Particle = *Particles[I];
        auto& Orbit = *PayloadOf<FOrbitChainModuleInstancePayload>(Particle, Offset);
        Orbit.Rotation += Orbit.RotationRate * DeltaTime;
    }
}

bool UParticleModuleOrbit::IsPerParticleUpdate() const
{
    return true;
}

void UParticleModuleOrbit::AddUpdateOps(FParticleEmitterInstance*, int32 Offset,
                                        FParticleUpdateProgram& Program)
{
    FUpdateOp Op;
    // The update needs nothing but the payload and the frame time, so it goes in as an op without
    // a curve or fallback.
    Op.Kind = FParticleUpdateProgram::OP_OrbitSpin;
    Op.Offset = Offset;
    Program.AddOp(Op);
}

void UParticleModuleSubUV::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UParticleModuleSubUV, SubImageIndex, CPF_Edit);
}

UParticleModuleSubUV::UParticleModuleSubUV()
{
    bSpawnModule = 1;
    bUpdateModule = 1;
}

namespace
{
// Sets the particle's sub-image from an image number (and the blend to the next).
void SetSubImage(const FParticleEmitterInstance* Owner, FBaseParticle& Particle, float ImageIndex)
{
    const UParticleModuleRequired* Required = Owner->GetRequiredModule();
    // An offset of 0 means the emitter keeps no sub-image data. Going on would write the payload
    // over the start of the particle itself.
    if (!Owner->SubUVDataOffset || !Required)
        return;
    int32 Across, Down;
    GetSubImageCounts(*Required, Across, Down);
    // Images are numbered row by row. With 4 across and 2 down, index 5.25 gives image 5 at column
    // 1, row 1, the next image 6 at column 2, row 1, and a blend of 0.25 if the method blends.
    const int32 Count = Across * Down;
    const int32 Image = GetSubImageNumber(ImageIndex, Count);
    // The extra test gives NaN the position 0, matching the image number chosen above, so that it
    // cannot reach Interpolation through Clamp.
    const float Clamped =
        Image == 0 && !(ImageIndex > 0.0f) ? 0.0f : Clamp(ImageIndex, 0.0f, float(Count - 1));
    // Stops at the last image rather than wrapping to the first. There the position is clamped to
    // the same number, so the blend is 0 as well.
    const int32 Next = Min(Image + 1, Count - 1);
    auto& Payload = *PayloadOf<FSubUVSpritePayload>(Particle, Owner->SubUVDataOffset);
    Payload.ImageH = float(Image % Across);
    Payload.ImageV = float(Image / Across);
    Payload.Image2H = float(Next % Across);
    Payload.Image2V = float(Next / Across);
    // The two blending methods get the fractional part, from 0 up to but not including 1. Other
    // methods get 0, although the next image is filled in for them too.
    Payload.Interpolation = Required->InterpolationMethod == PSUVIM_Linear_Blend ||
                                    Required->InterpolationMethod == PSUVIM_Random_Blend
                                ? Clamped - float(Image)
                                : 0.0f;
}
} // namespace

void UParticleModuleSubUV::Spawn(FParticleEmitterInstance* Owner, int32, float)
{
    FBaseParticle& Particle = *Owner->GetSpawningParticle();
    // Uses RelativeTime, not EmitterTime as most start values do, so the first image matches the
    // one an update would choose at that age.
    SetSubImage(Owner, Particle, SubImageIndex.Evaluate(Particle.RelativeTime, Owner->Component));
}

// Ignores its own offset parameter, because the sub-image payload is found through the owner's
// SubUVDataOffset in SetSubImage.
void UParticleModuleSubUV::UpdateParticles(FParticleEmitterInstance* Owner, int32, float,
                                           FBaseParticle* const* Particles, int32 Count)
{
    for (int32 I = 0; I < Count; ++I)
    {
        FBaseParticle& Particle = *Particles[I];
        SetSubImage(Owner, Particle, SubImageIndex.Evaluate(Particle.RelativeTime, Owner->Component));
    }
}

bool UParticleModuleSubUV::IsPerParticleUpdate() const
{
    return !IsRandomDistribution(SubImageIndex);
}

void UParticleModuleOrientationAxisLock::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UParticleModuleOrientationAxisLock, LockAxisFlags, CPF_Edit);
}

void UParticleModuleTypeDataMesh::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UParticleModuleTypeDataMesh, Mesh, CPF_Edit);
    VDK_PROPERTY(UParticleModuleTypeDataMesh, CastShadows, CPF_Edit);
    VDK_PROPERTY(UParticleModuleTypeDataMesh, bOverrideMaterial, CPF_Edit);
    VDK_PROPERTY(UParticleModuleTypeDataMesh, MeshAlignment, CPF_Edit);
}

FParticleEmitterInstance* UParticleModuleTypeDataMesh::CreateInstance(UParticleEmitter* Emitter,
                                                                      UParticleSystemComponent* Component)
{
    // A registered hook gets the first chance to supply the instance. If there is no hook, or it
    // returns null, the standard mesh instance is used, so this method does not return null.
    const FParticleSystemHooks& Hooks = GetParticleSystemHooks();
    if (Hooks.CreateMeshInstance)
        if (FParticleEmitterInstance* Instance = Hooks.CreateMeshInstance(Emitter, Component))
            return Instance;
    // The new instance is not told its emitter or component here, and no pointer to it is kept, so
    // both setting it up and owning it fall to the caller.
    return new FParticleMeshEmitterInstance();
}

void UParticleModuleTypeDataTrail::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UParticleModuleTypeDataTrail, MaxTrailPoints, CPF_Edit);
}

// Asks no hook, unlike the mesh version, and likewise leaves setup and ownership of the instance
// to the caller.
FParticleEmitterInstance* UParticleModuleTypeDataTrail::CreateInstance(UParticleEmitter*,
                                                                       UParticleSystemComponent*)
{
    return new FParticleTrailEmitterInstance();
}
