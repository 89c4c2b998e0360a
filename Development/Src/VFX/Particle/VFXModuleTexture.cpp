/*
 * Animates texture coordinates per particle and advances a per-particle sprite clock. Spawn stores
 * the start values in the module's payload; each Update combines them with the life curves through
 * Evaluate and hands the result to the sprite or the mesh writer, chosen by the type data of LOD
 * level 0. The tagged variant also claims one of sixteen entries in the particle's ID block at
 * spawn and keeps its index behind the base payload, so its Spawn has to run before its updates.
 * The two rate modules only add to a clock float in the particle's sprite rate block.
 */
#include "Development/Src/VFX/Particle/VFXModuleTexture.h"

#include "Development/Src/VFX/Particle/VFXBlurEmitter.h"
#include "Development/Src/VFX/Particle/VFXShapeTailEmitter.h"
#include "Development/Src/VFX/Particle/VFXFontEmitter.h"
#include "Development/Src/VFX/Particle/VFXTrailEmitter.h"
#include "Development/Src/VFX/Particle/VFXModuleSupport.h"
#include "Platform/Core/Object/Class.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/ParticleEmitter.h"

IMPLEMENT_CLASS(UVFXParticleModuleTextureMatrix)
IMPLEMENT_CLASS(UVFXParticleModuleTextureMatrixID)
IMPLEMENT_CLASS(UVFXParticleModuleSpriteRate)
IMPLEMENT_CLASS(UVFXParticleModuleSpriteRateInit)

namespace
{
// Reads level 0 whatever level the instance is running, and gives null when the owner, its
// template, the level or the module is absent.
const UParticleModuleRequired* Level0Required(const FParticleEmitterInstance* Owner)
{
    const UParticleLODLevel* Level0 =
        Owner && Owner->SpriteTemplate ? Owner->SpriteTemplate->GetLODLevel(0) : nullptr;
    return Level0 ? Level0->RequiredModule : nullptr;
}

// Spawn and Update both gate on this, so a payload that spawn skipped for lack of sub-images is
// not read later while the setting stays the same.
bool HasSubImages(const FParticleEmitterInstance* Owner)
{
    const UParticleModuleRequired* Required = Level0Required(Owner);
    return Required && Required->InterpolationMethod != PSUVIM_None;
}

enum class EMatrixTarget
{
    None,
    Sprite,
    Mesh
};

// Which update the emitter's type data takes.
EMatrixTarget TargetOf(const UParticleModuleTypeDataBase* TypeData)
{
    // An emitter without type data is handled as a plain sprite emitter.
    if (!TypeData)
        return EMatrixTarget::Sprite;
    // The first match wins, so the order of these tests matters for any type that derives from
    // another one in the chain.
    if (TypeData->IsA(UParticleModuleTypeDataMesh::StaticClass()))
        return EMatrixTarget::Mesh;
    // The second trail draws no texture matrix.
    if (TypeData->IsA(UVFXParticleModuleTypeDataTrail2::StaticClass()))
        return EMatrixTarget::None;
    if (TypeData->IsA(UVFXParticleModuleTypeDataBlur::StaticClass()) ||
        TypeData->IsA(UVFXParticleModuleTypeDataBlur2::StaticClass()) ||
        TypeData->IsA(UVFXParticleModuleTypeDataDamageFont::StaticClass()) ||
        TypeData->IsA(UVFXParticleModuleTypeDataTrail::StaticClass()) ||
        TypeData->IsA(UVFXParticleModuleTypeDataShapeTail::StaticClass()))
        return EMatrixTarget::Sprite;
    // Any other type data gets no matrix; a new emitter type that needs one has to be added to the
    // tests above.
    return EMatrixTarget::None;
}

// The entries start behind the five head floats, 20 bytes in, and take 24 bytes each, so entry 2
// lies at BlockOffset + 68. Callers check first that the block offset is not zero, which stands
// for no block.
FVFXTextureMatrixEntry* EntriesOf(FBaseParticle& P, int32 BlockOffset)
{
    return reinterpret_cast<FVFXTextureMatrixEntry*>(reinterpret_cast<uint8*>(&P) + BlockOffset +
                                                     VFXTextureMatrixIDHead);
}

} // namespace

void UVFXParticleModuleTextureMatrix::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXParticleModuleTextureMatrix, StartOffset, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleTextureMatrix, StartAngle, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleTextureMatrix, StartScale, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleTextureMatrix, OffsetOverLife, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleTextureMatrix, AngleOverLife, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleTextureMatrix, ScaleOverLife, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleTextureMatrix, RotationCentre, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleTextureMatrix, ScalePivot, CPF_Edit);
}

void UVFXParticleModuleTextureMatrix::Spawn(FParticleEmitterInstance* Owner, int32 Offset, float SpawnTime)
{
    // An offset of zero or less means the module has no payload to write to.
    if (!HasModuleSpawnData(Owner) || !HasSubImages(Owner) || Offset <= 0)
        return;
    FPayload& Payload = VFXPayload<FPayload>(*Owner->GetSpawningParticle(), Offset);
    Payload.StartOffset = StartOffset.Evaluate(SpawnTime, Owner->Component);
    Payload.StartScale = StartScale.Evaluate(SpawnTime, Owner->Component);
    Payload.StartAngle = StartAngle.Evaluate(SpawnTime, Owner->Component);
}

void UVFXParticleModuleTextureMatrix::Update(FParticleEmitterInstance* Owner, int32 Offset, float)
{
    FVFXParticleEmitterInstanceBase* Instance = VFXModuleInstance(Owner);
    if (!Instance || !HasSubImages(Instance) || Offset <= 0)
        return;
    // The chain of pointers needs no further checks: HasSubImages has just found both the template
    // and its level 0. The calls are virtual, so the tagged module reuses this dispatch with its
    // own writers.
    switch (TargetOf(Instance->SpriteTemplate->GetLODLevel(0)->TypeDataModule))
    {
        case EMatrixTarget::Sprite:
            UpdateSpriteMatrix(*Instance, Offset);
            break;
        case EMatrixTarget::Mesh:
            UpdateMeshMatrix(*Instance, Offset);
            break;
        case EMatrixTarget::None:
            break;
    }
}

// Offsets and angles add while scales multiply, so a curve of 0 for the former and 1 for the
// latter leaves the start values as they are. A start offset of 0.25 with 0.1 from the curve gives
// 0.35; a start scale of 2 with 0.5 gives 1. Centre and pivot come from their curves alone.
UVFXParticleModuleTextureMatrix::FMatrixValues
UVFXParticleModuleTextureMatrix::Evaluate(FBaseParticle& P, int32 Offset,
                                          UParticleSystemComponent* Component) const
{
    const FPayload& Start = VFXPayload<FPayload>(P, Offset);
    const float T = P.RelativeTime;
    const FVector LifeOffset = OffsetOverLife.Evaluate(T, Component);
    const FVector LifeScale = ScaleOverLife.Evaluate(T, Component);
    // The initialiser is positional and must keep the field order of FMatrixValues.
    return {LifeOffset.X + Start.StartOffset.X,
            LifeOffset.Y + Start.StartOffset.Y,
            Start.StartScale.X * LifeScale.X,
            Start.StartScale.Y * LifeScale.Y,
            AngleOverLife.Evaluate(T, Component) + Start.StartAngle,
            RotationCentre.Evaluate(T, Component),
            ScalePivot.Evaluate(T, Component)};
}

namespace
{
// The editor may have changed the levels: the instance's level is picked again.
void ReselectLODInEditor(FParticleEmitterInstance& Instance)
{
    if (GIsEditor)
        Instance.SetCurrentLODIndex(Instance.CurrentLODLevelIndex);
}

// Sets the flag on the required module itself, not on the instance, and nothing here clears it
// again. Other kinds of required module are left alone.
void MarkRequired(FParticleEmitterInstance& Instance)
{
    if (auto* Required = Cast<UVFXParticleModuleRequired>(Instance.GetRequiredModule()))
        Required->RequiredFlags |= VFXREQUIRED_TextureMatrix;
}

// Fn (particle, its matrix now) for every particle an update visits; each is marked.
template <class TFn>
void ForEachMatrix(const UVFXParticleModuleTextureMatrix& Module, FVFXParticleEmitterInstanceBase& Instance,
                   int32 Offset, TFn&& Fn)
{
    // Frozen particles and those marked for release are skipped, so they keep the matrix written
    // last.
    ForEachMovingParticle(
        Instance,
        [&](FBaseParticle& P)
        {
            Fn(P, Module.Evaluate(P, Offset, Instance.Component));
            P.Flags |= VFXPF_TextureMatrix;
        },
        EVFXVisit::NotKilled);
}

// Floats 0-4: the angle, the rotation centre and the scale pivot.
void WriteMatrixHead(float* Block, const UVFXParticleModuleTextureMatrix::FMatrixValues& V)
{
    Block[TEXMAT_Angle] = V.Angle;
    Block[TEXMAT_CentreX] = V.Centre.X;
    // Y is mirrored for the centre and the pivot: 0.25 is stored as 0.75, while 0.5 stays in the
    // middle.
    Block[TEXMAT_CentreY] = 1.0f - V.Centre.Y;
    Block[TEXMAT_PivotX] = V.Pivot.X;
    Block[TEXMAT_PivotY] = 1.0f - V.Pivot.Y;
}

// Gives null for an index of -1, which a particle carries when it found no free entry, and for an
// instance without the ID block. Callers must test the result.
FVFXTextureMatrixEntry* EntryOf(FVFXParticleEmitterInstanceBase& Instance, FBaseParticle& P, int32 Index)
{
    if (Index < 0 || Index >= VFXTextureMatrixEntries || !Instance.TextureMatrixIDBlockOffset)
        return nullptr;
    return EntriesOf(P, Instance.TextureMatrixIDBlockOffset) + Index;
}

// The mesh's sub-UV payload words: offset (0, 1) and scale (3, 4).
void WriteSubUV(FVFXParticleEmitterInstanceBase& Instance, FBaseParticle& P, float OffsetU, float OffsetV,
                float ScaleU, float ScaleV)
{
    // Word 2 is left untouched. Angle, centre and pivot have no place in this payload, so a mesh
    // only shifts and scales its texture.
    float* Words = Instance.GetBlock<float>(&P, Instance.SubUVDataOffset);
    Words[0] = OffsetU;
    Words[1] = OffsetV;
    Words[3] = ScaleU;
    Words[4] = ScaleV;
}
} // namespace

void UVFXParticleModuleTextureMatrix::UpdateSpriteMatrix(FVFXParticleEmitterInstanceBase& Instance,
                                                         int32 Offset)
{
    // The level is settled first because MarkRequired asks the instance for its required module.
    // The flag is set even when the block is absent and the update stops below.
    ReselectLODInEditor(Instance);
    MarkRequired(Instance);
    if (!Instance.TextureMatrixBlockOffset)
        return;
    ForEachMatrix(*this, Instance, Offset,
                  [&](FBaseParticle& P, const FMatrixValues& V)
                  {
                      float* Block = Instance.GetBlock<float>(&P, Instance.TextureMatrixBlockOffset);
                      // The sprite block holds the negated offset, so 0.35 is stored as -0.35; the
                      // mesh path passes it on unchanged.
                      Block[TEXMAT_OffsetX] = -V.OffsetX;
                      Block[TEXMAT_OffsetY] = -V.OffsetY;
                      Block[TEXMAT_ScaleX] = V.ScaleX;
                      Block[TEXMAT_ScaleY] = V.ScaleY;
                      WriteMatrixHead(Block, V);
                  });
}

void UVFXParticleModuleTextureMatrix::UpdateMeshMatrix(FVFXParticleEmitterInstanceBase& Instance,
                                                       int32 Offset)
{
    if (Instance.SubUVDataOffset <= 0)
        return;
    ForEachMatrix(*this, Instance, Offset,
                  [&](FBaseParticle& P, const FMatrixValues& V)
                  { WriteSubUV(Instance, P, V.OffsetX, V.OffsetY, V.ScaleX, V.ScaleY); });
}

// ---------------------------------------------------------------------------
// Tagged matrices

void UVFXParticleModuleTextureMatrixID::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXParticleModuleTextureMatrixID, MatrixID, CPF_Edit);
}

// The index sits right behind the 28 byte base payload, which is why RequiredBytes asks for four
// bytes more. Both must change together.
int32& UVFXParticleModuleTextureMatrixID::EntryIndex(FBaseParticle& P, int32 Offset)
{
    return VFXPayload<int32>(P, Offset + int32(sizeof(FPayload)));
}

void UVFXParticleModuleTextureMatrixID::Spawn(FParticleEmitterInstance* Owner, int32 Offset, float SpawnTime)
{
    if (!HasModuleSpawnData(Owner) || !HasSubImages(Owner) || Offset <= 0)
        return;
    // The base fills the payload first; the claimed entry below is built from it.
    Super::Spawn(Owner, Offset, SpawnTime);
    FBaseParticle& P = *Owner->GetSpawningParticle();
    int32& Index = EntryIndex(P, Offset);
    // Set before any return, since the updates read this index even when no entry could be
    // claimed.
    Index = -1;
    const FVFXParticleEmitterInstanceBase* Instance = AsVFXInstance(Owner);
    if (!Instance || !Instance->TextureMatrixIDBlockOffset)
        return;
    const FPayload& Pay = VFXPayload<FPayload>(P, Offset);
    FVFXTextureMatrixEntry* Entries = EntriesOf(P, Instance->TextureMatrixIDBlockOffset);
    // Takes the first unused entry, so several tagged modules on one particle each get their own.
    // With all sixteen taken the index stays -1.
    for (int32 I = 0; I < VFXTextureMatrixEntries; ++I)
        if (!Entries[I].Used)
        {
            Entries[I] = {Pay.StartOffset.X, Pay.StartOffset.Y, Pay.StartScale.X,
                          Pay.StartScale.Y,  MatrixID,          1};
            Index = I;
            return;
        }
}

void UVFXParticleModuleTextureMatrixID::UpdateSpriteMatrix(FVFXParticleEmitterInstanceBase& Instance,
                                                           int32 Offset)
{
    ReselectLODInEditor(Instance);
    MarkRequired(Instance);
    if (!Instance.TextureMatrixIDBlockOffset)
        return;
    ForEachMatrix(*this, Instance, Offset,
                  [&](FBaseParticle& P, const FMatrixValues& V)
                  {
                      // A particle without an entry skips only this part; the head below is still
                      // written.
                      if (FVFXTextureMatrixEntry* E = EntryOf(Instance, P, EntryIndex(P, Offset)))
                      {
                          E->OffsetU = -V.OffsetX;
                          E->OffsetV = -V.OffsetY;
                          E->ScaleU = V.ScaleX;
                          E->ScaleV = V.ScaleY;
                      }
                      // There is one head per particle, shared by all its entries. When several
                      // tagged modules update the same particle, the last one decides the angle,
                      // centre and pivot.
                      WriteMatrixHead(Instance.GetBlock<float>(&P, Instance.TextureMatrixIDBlockOffset), V);
                  });
}

void UVFXParticleModuleTextureMatrixID::UpdateMeshMatrix(FVFXParticleEmitterInstanceBase& Instance,
                                                         int32 Offset)
{
    if (Instance.SubUVDataOffset <= 0)
        return;
    ForEachMatrix(*this, Instance, Offset,
                  [&](FBaseParticle& P, const FMatrixValues& V)
                  {
                      // The entry receives only the offset here; its scale stays as spawn wrote
                      // it.
                      if (FVFXTextureMatrixEntry* E = EntryOf(Instance, P, EntryIndex(P, Offset)))
                      {
                          E->OffsetU = -V.OffsetX;
                          E->OffsetV = -V.OffsetY;
                      }
                      // The offset goes to the tagged entry, so the mesh payload gets zero offset
                      // and carries the scale alone.
                      WriteSubUV(Instance, P, 0.0f, 0.0f, V.ScaleX, V.ScaleY);
                  });
}

// ---------------------------------------------------------------------------
// Sprite clock

void UVFXParticleModuleSpriteRate::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXParticleModuleSpriteRate, Rate, CPF_Edit);
}

// Evaluates the rate curve at each particle's relative time and adds rate times frame time to its
// clock. A rate of 30 over 0.02 seconds adds 0.6. The module needs no payload, so the offset is
// ignored.
void UVFXParticleModuleSpriteRate::Update(FParticleEmitterInstance* Owner, int32, float DeltaTime)
{
    FVFXParticleEmitterInstanceBase* Instance = AsVFXInstance(Owner);
    if (!Instance || !Instance->SpriteRateBlockOffset)
        return;
    // The default visit skips frozen particles only, so their clocks stand still; unlike the
    // matrices, particles marked for release go on counting.
    ForEachMovingParticle(*Instance,
                          [&](FBaseParticle& P)
                          {
                              *Instance->GetBlock<float>(&P, Instance->SpriteRateBlockOffset) +=
                                  DeltaTime * Rate.Evaluate(P.RelativeTime, nullptr);
                          });
}

void UVFXParticleModuleSpriteRateInit::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXParticleModuleSpriteRateInit, Rate, CPF_Edit);
}

// Keeps one rate in the payload for the particle's whole life; Update multiplies this stored value
// and does not evaluate the distribution again.
void UVFXParticleModuleSpriteRateInit::Spawn(FParticleEmitterInstance* Owner, int32 Offset, float SpawnTime)
{
    if (Owner && Owner->ParticleData && Offset > 0)
        VFXPayload<float>(*Owner->GetSpawningParticle(), Offset) = Rate.Evaluate(SpawnTime, nullptr);
}

void UVFXParticleModuleSpriteRateInit::Update(FParticleEmitterInstance* Owner, int32 Offset, float DeltaTime)
{
    FVFXParticleEmitterInstanceBase* Instance = AsVFXInstance(Owner);
    // Both places are needed: the payload holds the rate, the instance's block the running clock.
    if (!Instance || !Instance->SpriteRateBlockOffset || Offset <= 0)
        return;
    ForEachMovingParticle(*Instance,
                          [&](FBaseParticle& P)
                          {
                              *Instance->GetBlock<float>(&P, Instance->SpriteRateBlockOffset) +=
                                  VFXPayload<float>(P, Offset) * DeltaTime;
                          });
}
