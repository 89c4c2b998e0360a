#include "Development/Src/VFX/Particle/VFXModuleTexture.h"

#include "Development/Src/VFX/Particle/VFXModuleSupport.h"
#include "Platform/Core/Object/Class.h"
#include "Platform/Engine/ParticleEmitter.h"

IMPLEMENT_CLASS(UVFXParticleModuleTextureMatrix)
IMPLEMENT_CLASS(UVFXParticleModuleTextureMatrixID)
IMPLEMENT_CLASS(UVFXParticleModuleSpriteRate)
IMPLEMENT_CLASS(UVFXParticleModuleSpriteRateInit)

namespace
{
const UParticleModuleRequired* Level0Required(const FParticleEmitterInstance* Owner)
{
    const UParticleLODLevel* Level0 =
        Owner && Owner->SpriteTemplate ? Owner->SpriteTemplate->GetLODLevel(0) : nullptr;
    return Level0 ? Level0->RequiredModule : nullptr;
}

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
    if (!TypeData)
        return EMatrixTarget::Sprite;
    if (TypeData->IsA(UParticleModuleTypeDataMesh::StaticClass()))
        return EMatrixTarget::Mesh;
    // The second trail draws no texture matrix.
    if (TypeData->IsA(UVFXParticleModuleTypeDataTrail2::StaticClass()))
        return EMatrixTarget::None;
    if (TypeData->IsA(UVFXParticleModuleTypeDataBlur::StaticClass()) ||
        TypeData->IsA(UVFXParticleModuleTypeDataDamageFont::StaticClass()) ||
        TypeData->IsA(UVFXParticleModuleTypeDataTrail::StaticClass()) ||
        TypeData->IsA(UVFXParticleModuleTypeDataShapeTail::StaticClass()))
        return EMatrixTarget::Sprite;
    return EMatrixTarget::None;
}

FVFXTextureMatrixEntry* EntriesOf(FBaseParticle& P, int32 BlockOffset)
{
    return reinterpret_cast<FVFXTextureMatrixEntry*>(reinterpret_cast<uint8*>(&P) + BlockOffset +
                                                     VFXTextureMatrixIDHead);
}

// Floats 0-4: the angle, the rotation centre and the scale pivot.
void WriteMatrixHead(float* Block, float Angle, const FVector& Centre, const FVector& Pivot)
{
    Block[TEXMAT_Angle] = Angle;
    Block[TEXMAT_CentreX] = Centre.X;
    Block[TEXMAT_CentreY] = 1.0f - Centre.Y;
    Block[TEXMAT_PivotX] = Pivot.X;
    Block[TEXMAT_PivotY] = 1.0f - Pivot.Y;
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

UVFXParticleModuleTextureMatrix::FLifeValues
UVFXParticleModuleTextureMatrix::EvaluateLife(const FBaseParticle& P, UParticleSystemComponent* Component) const
{
    const float T = P.RelativeTime;
    return {OffsetOverLife.Evaluate(T, Component), ScaleOverLife.Evaluate(T, Component),
            AngleOverLife.Evaluate(T, Component), RotationCentre.Evaluate(T, Component),
            ScalePivot.Evaluate(T, Component)};
}

namespace
{
void MarkRequired(FParticleEmitterInstance& Instance)
{
    if (auto* Required = Cast<UVFXParticleModuleRequired>(Instance.GetRequiredModule()))
        Required->RequiredFlags |= VFXREQUIRED_TextureMatrix;
}
} // namespace

void UVFXParticleModuleTextureMatrix::UpdateSpriteMatrix(FVFXParticleEmitterInstanceBase& Instance, int32 Offset)
{
    MarkRequired(Instance);
    if (!Instance.TextureMatrixBlockOffset)
        return;
    ForEachMovingParticle(
        Instance,
        [&](FBaseParticle& P)
        {
            const FPayload& Pay = VFXPayload<FPayload>(P, Offset);
            const FLifeValues L = EvaluateLife(P, Instance.Component);
            float* Block = Instance.GetBlock<float>(&P, Instance.TextureMatrixBlockOffset);
            Block[TEXMAT_OffsetX] = -(L.Offset.X + Pay.StartOffset.X);
            Block[TEXMAT_OffsetY] = -(L.Offset.Y + Pay.StartOffset.Y);
            Block[TEXMAT_ScaleX] = Pay.StartScale.X * L.Scale.X;
            Block[TEXMAT_ScaleY] = Pay.StartScale.Y * L.Scale.Y;
            WriteMatrixHead(Block, L.Angle + Pay.StartAngle, L.Centre, L.Pivot);
            P.Flags |= VFXPF_TextureMatrix;
        },
        EVFXVisit::NotKilled);
}

void UVFXParticleModuleTextureMatrix::UpdateMeshMatrix(FVFXParticleEmitterInstanceBase& Instance, int32 Offset)
{
    if (Instance.SubUVDataOffset <= 0)
        return;
    ForEachMovingParticle(
        Instance,
        [&](FBaseParticle& P)
        {
            const FPayload& Pay = VFXPayload<FPayload>(P, Offset);
            const FLifeValues L = EvaluateLife(P, Instance.Component);
            float* Words = Instance.GetBlock<float>(&P, Instance.SubUVDataOffset);
            Words[0] = Pay.StartOffset.X + L.Offset.X;
            Words[1] = Pay.StartOffset.Y + L.Offset.Y;
            Words[3] = Pay.StartScale.X * L.Scale.X;
            Words[4] = Pay.StartScale.Y * L.Scale.Y;
            P.Flags |= VFXPF_TextureMatrix;
        },
        EVFXVisit::NotKilled);
}

// ---------------------------------------------------------------------------
// Tagged matrices

void UVFXParticleModuleTextureMatrixID::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXParticleModuleTextureMatrixID, MatrixID, CPF_Edit);
}

int32& UVFXParticleModuleTextureMatrixID::EntryIndex(FBaseParticle& P, int32 Offset)
{
    return VFXPayload<int32>(P, Offset + int32(sizeof(FPayload)));
}

void UVFXParticleModuleTextureMatrixID::Spawn(FParticleEmitterInstance* Owner, int32 Offset, float SpawnTime)
{
    if (!HasModuleSpawnData(Owner) || !HasSubImages(Owner) || Offset <= 0)
        return;
    Super::Spawn(Owner, Offset, SpawnTime);
    FBaseParticle& P = *Owner->GetSpawningParticle();
    int32& Index = EntryIndex(P, Offset);
    Index = -1;
    const FVFXParticleEmitterInstanceBase* Instance = AsVFXInstance(Owner);
    if (!Instance || !Instance->TextureMatrixIDBlockOffset)
        return;
    const FPayload& Pay = VFXPayload<FPayload>(P, Offset);
    FVFXTextureMatrixEntry* Entries = EntriesOf(P, Instance->TextureMatrixIDBlockOffset);
    for (int32 I = 0; I < VFXTextureMatrixEntries; ++I)
        if (!Entries[I].Used)
        {
            Entries[I] = {Pay.StartOffset.X, Pay.StartOffset.Y, Pay.StartScale.X, Pay.StartScale.Y, MatrixID, 1};
            Index = I;
            return;
        }
}

void UVFXParticleModuleTextureMatrixID::UpdateSpriteMatrix(FVFXParticleEmitterInstanceBase& Instance,
                                                           int32 Offset)
{
    MarkRequired(Instance);
    if (!Instance.TextureMatrixIDBlockOffset)
        return;
    ForEachMovingParticle(
        Instance,
        [&](FBaseParticle& P)
        {
            const FPayload& Pay = VFXPayload<FPayload>(P, Offset);
            const FLifeValues L = EvaluateLife(P, Instance.Component);
            if (const int32 Index = EntryIndex(P, Offset); Index >= 0)
            {
                FVFXTextureMatrixEntry& E = EntriesOf(P, Instance.TextureMatrixIDBlockOffset)[Index];
                E.OffsetU = -(L.Offset.X + Pay.StartOffset.X);
                E.OffsetV = -(L.Offset.Y + Pay.StartOffset.Y);
                E.ScaleU = Pay.StartScale.X * L.Scale.X;
                E.ScaleV = Pay.StartScale.Y * L.Scale.Y;
            }
            WriteMatrixHead(Instance.GetBlock<float>(&P, Instance.TextureMatrixIDBlockOffset),
                            L.Angle + Pay.StartAngle, L.Centre, L.Pivot);
            P.Flags |= VFXPF_TextureMatrix;
        },
        EVFXVisit::NotKilled);
}

void UVFXParticleModuleTextureMatrixID::UpdateMeshMatrix(FVFXParticleEmitterInstanceBase& Instance, int32 Offset)
{
    if (Instance.SubUVDataOffset <= 0)
        return;
    ForEachMovingParticle(
        Instance,
        [&](FBaseParticle& P)
        {
            const FPayload& Pay = VFXPayload<FPayload>(P, Offset);
            const FLifeValues L = EvaluateLife(P, Instance.Component);
            if (const int32 Index = EntryIndex(P, Offset); Index >= 0 && Instance.TextureMatrixIDBlockOffset)
            {
                FVFXTextureMatrixEntry& E = EntriesOf(P, Instance.TextureMatrixIDBlockOffset)[Index];
                E.OffsetU = -(L.Offset.X + Pay.StartOffset.X);
                E.OffsetV = -(L.Offset.Y + Pay.StartOffset.Y);
            }
            float* Words = Instance.GetBlock<float>(&P, Instance.SubUVDataOffset);
            Words[0] = Words[1] = 0.0f;
            Words[3] = Pay.StartScale.X * L.Scale.X;
            Words[4] = Pay.StartScale.Y * L.Scale.Y;
            P.Flags |= VFXPF_TextureMatrix;
        },
        EVFXVisit::NotKilled);
}

// ---------------------------------------------------------------------------
// Sprite clock

void UVFXParticleModuleSpriteRate::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXParticleModuleSpriteRate, Rate, CPF_Edit);
}

void UVFXParticleModuleSpriteRate::Update(FParticleEmitterInstance* Owner, int32, float DeltaTime)
{
    FVFXParticleEmitterInstanceBase* Instance = AsVFXInstance(Owner);
    if (!Instance || !Instance->SpriteRateBlockOffset)
        return;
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

void UVFXParticleModuleSpriteRateInit::Spawn(FParticleEmitterInstance* Owner, int32 Offset, float SpawnTime)
{
    if (Owner && Owner->ParticleData && Offset > 0)
        VFXPayload<float>(*Owner->GetSpawningParticle(), Offset) = Rate.Evaluate(SpawnTime, nullptr);
}

void UVFXParticleModuleSpriteRateInit::Update(FParticleEmitterInstance* Owner, int32 Offset, float DeltaTime)
{
    FVFXParticleEmitterInstanceBase* Instance = AsVFXInstance(Owner);
    if (!Instance || !Instance->SpriteRateBlockOffset || Offset <= 0)
        return;
    ForEachMovingParticle(*Instance,
                          [&](FBaseParticle& P)
                          {
                              *Instance->GetBlock<float>(&P, Instance->SpriteRateBlockOffset) +=
                                  VFXPayload<float>(P, Offset) * DeltaTime;
                          });
}
