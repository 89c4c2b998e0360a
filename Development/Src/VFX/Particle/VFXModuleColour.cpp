/*
 * Drives particle colour and size from curves over particle age. In both modules Spawn and Update
 * call the editor versions with no lower level, so one path serves plain play and the blend
 * between two LOD levels. The colour module overwrites the colour with its value. The size module
 * multiplies what Size already holds, so its result depends on what was done to Size before it
 * ran.
 */
#include "Development/Src/VFX/Particle/VFXModuleColour.h"

#include "Development/Src/VFX/Particle/VFXModuleSupport.h"
#include "Development/Src/VFX/Particle/VFXUtility.h"
#include "Platform/Core/Object/Class.h"
#include "Platform/Engine/ParticleEmitter.h"

IMPLEMENT_CLASS(UVFXOrvoParticleModuleColorOverTime)
IMPLEMENT_CLASS(UVFXOrvoParticleModuleSizeMultiplyTime)

namespace
{
// The new particle, when the instance has one to spawn into.
FBaseParticle* SpawningParticle(FParticleEmitterInstance* Owner)
{
    // Both arrays are tested before GetSpawningParticle is called, so callers need only check for
    // null.
    return Owner && Owner->ParticleData && Owner->ParticleIndices ? Owner->GetSpawningParticle() : nullptr;
}

// M is the weight of A: with A at 1, B at 0 and M at 0.25 the result is 0.25. M is not clamped, so
// a value outside 0 to 1 goes beyond the two colours.
FLinearColor Blend(const FLinearColor& A, const FLinearColor& B, float M)
{
    return A * M + B * (1.0f - M);
}

// This module's value, or its blend with the lower level's copy.
template <class TModule, class TFn>
auto Blended(const TModule& This, const TModule* Lower, float M, TFn&& Value)
{
    // Value runs on both modules with the same captured age. Without a lower module M has no
    // effect.
    return Lower ? Blend(Value(This), Value(*Lower), M) : Value(This);
}
} // namespace

// ---------------------------------------------------------------------------
// Colour over time

void UVFXOrvoParticleModuleColorOverTime::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXOrvoParticleModuleColorOverTime, ColorOverTime, CPF_Edit);
    VDK_PROPERTY(UVFXOrvoParticleModuleColorOverTime, AlphaOverTime, CPF_Edit);
    VDK_PROPERTY(UVFXOrvoParticleModuleColorOverTime, bClampAlpha, CPF_Edit);
}

void UVFXOrvoParticleModuleColorOverTime::PostEditChange(FProperty* PropertyThatChanged)
{
    // The clamp setting is handed over when the curves are added to the editor, so a change to it
    // needs them added again. Other properties go straight to the base call.
    if (PropertyThatChanged && PropertyThatChanged->Name == FName(TEXT("bClampAlpha")))
    {
        // The system that shows the module: its outer, or through a LOD
        // level the outer of that level's emitter.
        UObject* Owner = GetOuter();
        if (Owner && Owner->IsA(UParticleLODLevel::StaticClass()))
            Owner = Owner->GetOuter() ? Owner->GetOuter()->GetOuter() : nullptr;
        if (Owner && Owner->IsA(UParticleSystem::StaticClass()))
            if (UInterpCurveEdSetup* Setup = static_cast<UParticleSystem*>(Owner)->CurveEdSetup)
            {
                // The old curves go first; adding alone would leave the module's curves listed
                // with the former clamp setting.
                FVFXUtility::RemoveObjectCurvesFromEditor(this, Setup);
                AddModuleCurvesToEditor(Setup);
            }
    }
    Super::PostEditChange(PropertyThatChanged);
}

void UVFXOrvoParticleModuleColorOverTime::AddModuleCurvesToEditor(UInterpCurveEdSetup* Setup)
{
    FVFXUtility::AddObjectColourCurvesToEditor(this, Setup, ModuleEditorColor, bClampAlpha);
}

FLinearColor UVFXOrvoParticleModuleColorOverTime::ColourAt(float Age,
                                                           UParticleSystemComponent* Component) const
{
    // Colour and alpha come from separate curves, both read at the same age.
    return FVFXUtility::MakeColourWithAlpha(ColorOverTime.Evaluate(Age, Component),
                                            AlphaOverTime.Evaluate(Age, Component));
}

void UVFXOrvoParticleModuleColorOverTime::Spawn(FParticleEmitterInstance* Owner, int32 Offset,
                                                float SpawnTime)
{
    SpawnEditor(Owner, Offset, SpawnTime, nullptr, 1.0f);
}

void UVFXOrvoParticleModuleColorOverTime::Update(FParticleEmitterInstance* Owner, int32 Offset,
                                                 float DeltaTime)
{
    UpdateEditor(Owner, Offset, DeltaTime, nullptr, 1.0f);
}

void UVFXOrvoParticleModuleColorOverTime::SpawnEditor(FParticleEmitterInstance* Owner, int32, float,
                                                      const UVFXOrvoParticleModuleColorOverTime* Lower,
                                                      float Multiplier)
{
    FBaseParticle* P = SpawningParticle(Owner);
    if (!P)
        return;
    const float Age = ParticleAge(*P);
    // Spawn sets the base colour along with the current one. UpdateEditor writes only Color, so
    // BaseColor keeps its spawn value as far as this module goes.
    P->Color = P->BaseColor = Blended(*this, Lower, Multiplier,
                                      [&](const UVFXOrvoParticleModuleColorOverTime& M)
                                      { return M.ColourAt(Age, Owner->Component); });
}

void UVFXOrvoParticleModuleColorOverTime::UpdateEditor(FParticleEmitterInstance* Owner, int32, float,
                                                       const UVFXOrvoParticleModuleColorOverTime* Lower,
                                                       float Multiplier)
{
    if (!Owner || !Owner->ParticleData)
        return;
    ForEachMovingParticle(*Owner,
                          [&](FBaseParticle& P)
                          {
                              // The age is taken per particle, as particles spawned at different
                              // times stand at different points of the curves.
                              const float Age = ParticleAge(P);
                              P.Color = Blended(*this, Lower, Multiplier,
                                                [&](const UVFXOrvoParticleModuleColorOverTime& M)
                                                { return M.ColourAt(Age, Owner->Component); });
                          });
}

// ---------------------------------------------------------------------------
// Size multiplied over time

void UVFXOrvoParticleModuleSizeMultiplyTime::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXOrvoParticleModuleSizeMultiplyTime, TimeMultiplier, CPF_Edit);
    VDK_PROPERTY(UVFXOrvoParticleModuleSizeMultiplyTime, MultiplyX, CPF_Edit);
    VDK_PROPERTY(UVFXOrvoParticleModuleSizeMultiplyTime, MultiplyY, CPF_Edit);
    VDK_PROPERTY(UVFXOrvoParticleModuleSizeMultiplyTime, MultiplyZ, CPF_Edit);
}

// An axis whose flag is off keeps its size: with only X and Z on, the factor (2, 3, 4) turns (1,
// 1, 1) into (2, 1, 4).
void UVFXOrvoParticleModuleSizeMultiplyTime::Apply(FBaseParticle& P, const FVector& V) const
{
    if (MultiplyX)
        P.Size.X *= V.X;
    if (MultiplyY)
        P.Size.Y *= V.Y;
    if (MultiplyZ)
        P.Size.Z *= V.Z;
}

namespace
{
FVector MultiplierAt(const UVFXOrvoParticleModuleSizeMultiplyTime& This,
                     const UVFXOrvoParticleModuleSizeMultiplyTime* Lower, float M, float Age,
                     UParticleSystemComponent* Component)
{
    const FVector V = This.TimeMultiplier.Evaluate(Age, Component);
    // Only the lower module's curve takes part, not its axis flags, since Apply runs on the upper
    // module. With 2 here, 4 below and M at 0.25 the factor is 0.5 + 3 = 3.5.
    return Lower ? V * M + Lower->TimeMultiplier.Evaluate(Age, Component) * (1.0f - M) : V;
}
} // namespace

void UVFXOrvoParticleModuleSizeMultiplyTime::Spawn(FParticleEmitterInstance* Owner, int32 Offset,
                                                   float SpawnTime)
{
    SpawnEditor(Owner, Offset, SpawnTime, nullptr, 1.0f);
}

void UVFXOrvoParticleModuleSizeMultiplyTime::Update(FParticleEmitterInstance* Owner, int32 Offset,
                                                    float DeltaTime)
{
    UpdateEditor(Owner, Offset, DeltaTime, nullptr, 1.0f);
}

void UVFXOrvoParticleModuleSizeMultiplyTime::SpawnEditor(FParticleEmitterInstance* Owner, int32, float,
                                                         const UVFXOrvoParticleModuleSizeMultiplyTime* Lower,
                                                         float Multiplier)
{
    // Scales Size alone and leaves the particle's other fields as they were. Because it
    // multiplies, Size must already hold its starting value when this module spawns.
    if (FBaseParticle* P = SpawningParticle(Owner))
        Apply(*P, MultiplierAt(*this, Lower, Multiplier, ParticleAge(*P), Owner->Component));
}

void UVFXOrvoParticleModuleSizeMultiplyTime::UpdateEditor(FParticleEmitterInstance* Owner, int32, float,
                                                          const UVFXOrvoParticleModuleSizeMultiplyTime* Lower,
                                                          float Multiplier)
{
    // Without particle data there is nothing to visit, so the call ends before the walk.
    if (!Owner || !Owner->ParticleData)
        return;
    // The factor applies to the current Size, not to a stored start size. Unless Size is set back
    // between passes the factors pile up: 10 with a factor of 2 becomes 20, then 40.
    ForEachMovingParticle(
        *Owner, [&](FBaseParticle& P)
        { Apply(P, MultiplierAt(*this, Lower, Multiplier, ParticleAge(P), Owner->Component)); });
}
