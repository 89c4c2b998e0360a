/*
 * Builds and draws chains of sprite copies in two ways. The type data classes create an emitter
 * instance, whose Init fixes the payload offset and shape count that spawning, ticking and the
 * render data then share. PostSpawn fills a payload behind each particle's base record, and
 * UpdateShapes revises it after the base tick. GetDynamicData hands the copied particles and their
 * evaluated curve values to the render data. There the first kind hides or scales each particle as
 * it is prepared, while the second places, scales and draws every copy of a particle inside its
 * own Render.
 */
#include "Development/Src/VFX/Particle/VFXShapeTailEmitter.h"

#include "Development/Src/VFX/Particle/VFXUtility.h"

#include "Platform/Core/Object/Class.h"
#include "Platform/Core/Object/Property.h"
#include "Platform/Engine/ParticleEmitter.h"
#include "Platform/Engine/ParticleSystemComponent.h"
#include "Platform/Render/SceneView.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

IMPLEMENT_CLASS(UVFXParticleModuleTypeDataShapeTail)
IMPLEMENT_CLASS(UVFXParticleModuleTypeDataShapeTail2)

// ---- Type data ----

void UVFXParticleModuleTypeDataShapeTail::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXParticleModuleTypeDataShapeTail, HeadColor, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleTypeDataShapeTail, HeadAlpha, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleTypeDataShapeTail, HeadSize, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleTypeDataShapeTail, TailColor, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleTypeDataShapeTail, TailAlpha, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleTypeDataShapeTail, TailSize, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleTypeDataShapeTail, m_iShapeMax, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleTypeDataShapeTail, Spacing, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleTypeDataShapeTail, SizeScale, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleTypeDataShapeTail, bDistanceMode, CPF_Edit);
}

void UVFXParticleModuleTypeDataShapeTail::PostEditChange(FProperty* PropertyThatChanged)
{
    Super::PostEditChange(PropertyThatChanged);
    // The size and colour steps divide by the shape count less one, so a chain of one would divide
    // by zero. This runs on edits only; GetShapeCount applies the same floor to loaded values.
    if (m_iShapeMax < 2)
        m_iShapeMax = 2;
}

FParticleEmitterInstance* UVFXParticleModuleTypeDataShapeTail::CreateInstance(UParticleEmitter*,
                                                                              UParticleSystemComponent*)
{
    return new (std::nothrow) FVFXParticleShapeTailEmitterInstance();
}

void UVFXParticleModuleTypeDataShapeTail2::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXParticleModuleTypeDataShapeTail2, bRecordAsIs, CPF_Edit);
}

FParticleEmitterInstance* UVFXParticleModuleTypeDataShapeTail2::CreateInstance(UParticleEmitter*,
                                                                               UParticleSystemComponent*)
{
    return new (std::nothrow) FVFXParticleShapeTail2EmitterInstance();
}

// ---- ShapeTail instance ----

const UVFXParticleModuleTypeDataShapeTail* FVFXParticleShapeTailEmitterInstance::GetShapeTypeData() const
{
    // The type data is read from LOD level 0, whichever level is in use. The result is null
    // without a template, a level or a module of this type, so callers test it.
    const UParticleLODLevel* Level0 = SpriteTemplate ? SpriteTemplate->GetLODLevel(0) : nullptr;
    return Level0 ? Cast<UVFXParticleModuleTypeDataShapeTail>(Level0->TypeDataModule) : nullptr;
}

uint32 FVFXParticleShapeTailEmitterInstance::RequiredBytes() const
{
    // The payload lives at the offset Init computes, so this reservation and that offset have to
    // change together.
    return FVFXParticleSpriteSubUVEmitterInstance::RequiredBytes() + sizeof(FVFXShapeTailPayload);
}

void FVFXParticleShapeTailEmitterInstance::Init()
{
    FVFXParticleSpriteSubUVEmitterInstance::Init();
    // A positive offset also serves as the sign that Init has run: the ShapeTail2 release code and
    // the render data test it before touching a payload.
    ShapePayloadOffset = VFXBlockOffset + int32(sizeof(FVFXRotationBlock));
    const auto* TypeData = GetShapeTypeData();
    // The count is taken once, so an edit of the type data reaches spawning and drawing only after
    // another Init. Without type data it is 0, which makes the later steps do nothing.
    ShapeCount = TypeData ? TypeData->GetShapeCount() : 0;
    NextShapeIndex = 0;
}

void FVFXParticleShapeTailEmitterInstance::PostSpawn(FBaseParticle* Particle, float InterpolationPercentage,
                                                     float SpawnTime)
{
    FVFXParticleSpriteSubUVEmitterInstance::PostSpawn(Particle, InterpolationPercentage, SpawnTime);
    const auto* TypeData = GetShapeTypeData();
    if (!TypeData || ShapeCount < 2)
        return;
    const int32 N = ShapeCount;
    const int32 K = NextShapeIndex;
    // The memory behind a new particle is reset as a whole, so that Waited, HideMark and
    // FramesWaited start from zero.
    auto* Payload = ShapePayload<FVFXShapeTailPayload>(Particle);
    *Payload = FVFXShapeTailPayload{};
    Payload->ShapeIndex = K;
    // Only the value 1 counts as distance mode for this emitter; UpdateShapes makes the same test.
    Payload->bDistanceMode = TypeData->bDistanceMode == 1 ? 1 : 0;
    // Spawn modules may have given this particle values of its own. A later member takes over what
    // the last head stored, so the whole chain starts at one place with one base motion, size and
    // colour.
    if (K > 0)
    {
        Particle->Location = Head.Location;
        Particle->BaseVelocity = Head.BaseVelocity;
        Particle->BaseRotationRate = Head.BaseRotationRate;
        Particle->BaseSize = Head.BaseSize;
        Particle->BaseColor = Head.BaseColor;
    }
    else
        Head = {Particle->Location, Particle->BaseVelocity, Particle->BaseSize, Particle->BaseRotationRate,
                Particle->BaseColor};
    const float B = SpawnTime;
    if (Payload->bDistanceMode)
    {
        const float S =
            TypeData->SizeScale.Evaluate(B, const_cast<UVFXParticleModuleTypeDataShapeTail*>(TypeData));
        const float G = TypeData->Spacing.Evaluate(B);
        const float L = Particle->Size.X * S;
        const float H = L * TypeData->HeadSize.Evaluate(B).X;
        // Sizes fall evenly from head to tail, and the gap is a multiple of the sum of the sizes
        // of this shape and the one before it. With N = 5, L = 10, head 1 and tail 0.2, H is 10
        // and Step is 2. For K = 1 the sum is 10 + 8 = 18, so S = 1 and G = 1 give a gap of 51 *
        // 18 = 918.
        const float Step = (H - L * TypeData->TailSize.Evaluate(B).X) / float(N - 1);
        if (K > 0)
            Payload->Gap = (S * G + 50.0f) * ((H - float(K - 1) * Step) + (H - float(K) * Step));
        Payload->bVisible = K > 0 ? 0 : 1;
    }
    else
    {
        // In time mode the gap is a delay that grows with the index: Spacing 3 and K = 2 give 3 /
        // 30 * 2 = 0.2 seconds. UpdateShapes leaves this mode alone; the base's start-delay
        // handling reads the block instead.
        Payload->Gap = TypeData->Spacing.Evaluate(B) * VFXShapeFrameSeconds * float(K);
        Payload->bVisible = K <= 0 ? 1 : 0;
    }
    // With N = 4 successive spawns get 0, 1, 2, 3, 0 and so on. The counter lives in the instance,
    // so a chain may begin in one tick and be completed in a later one.
    NextShapeIndex = K + 1 >= N ? 0 : K + 1;
}

void FVFXParticleShapeTailEmitterInstance::Tick(float DeltaTime, bool bSuppressSpawning)
{
    // The base tick goes first, so the shapes are judged by the locations it leaves. UpdateShapes
    // is virtual: for ShapeTail2 this same call records the path.
    FVFXParticleSpriteSubUVEmitterInstance::Tick(DeltaTime, bSuppressSpawning);
    UpdateShapes(DeltaTime);
}

void FVFXParticleShapeTailEmitterInstance::TickEditor(UParticleLODLevel* HighLODLevel,
                                                      UParticleLODLevel* LowLODLevel, float Multiplier,
                                                      float DeltaTime, bool bSuppressSpawning)
{
    FVFXParticleSpriteSubUVEmitterInstance::TickEditor(HighLODLevel, LowLODLevel, Multiplier, DeltaTime,
                                                       bSuppressSpawning);
    UpdateShapes(DeltaTime);
}

void FVFXParticleShapeTailEmitterInstance::UpdateShapes(float)
{
    const auto* TypeData = GetShapeTypeData();
    if (!TypeData || TypeData->bDistanceMode != 1 || ShapeCount < 2)
        return;
    bool bChainStart = true, bBroken = false;
    const FBaseParticle* Previous = nullptr;
    // The walk goes down from the highest active index and expects each chain as 0, 1, 2 up to
    // ShapeCount - 1. Previous is the particle met just before, which is the one the gap is
    // measured against.
    for (int32 I = ActiveParticles - 1; I >= 0; --I)
    {
        FBaseParticle* P = GetParticle(I);
        auto* Payload = ShapePayload<FVFXShapeTailPayload>(P);
        // The first member met decides for its chain. If the head is gone and 1, 2, 3 remain of
        // four, the walk starts at 1, so all three are marked hidden; index 3 then ends the chain.
        if (bChainStart)
            bBroken = Payload->ShapeIndex != 0;
        if (Payload->ShapeIndex > 0)
        {
            // The mark is set one above the limit because PrepareParticle tests for strictly
            // greater. A shape that has once become visible stays so even if the distance shrinks
            // again, since nothing here clears bVisible.
            if (bBroken)
                Payload->HideMark = VFXShapeHideMark + 1.0f;
            else if (!Payload->bVisible && Previous &&
                     (P->Location - Previous->Location).Size() >= Payload->Gap)
                Payload->bVisible = 1;
        }
        bChainStart = Payload->ShapeIndex == ShapeCount - 1;
        Previous = P;
    }
}

FVFXShapeValues FVFXParticleShapeTailEmitterInstance::EvaluateShapeValues(const FBaseParticle& Particle) const
{
    FVFXShapeValues V;
    const auto* T = GetShapeTypeData();
    if (!T)
        return V;
    const float Time = Particle.RelativeTime;
    V.HeadSize = T->HeadSize.Evaluate(Time);
    V.TailSize = T->TailSize.Evaluate(Time);
    const FVector HC = T->HeadColor.Evaluate(Time), TC = T->TailColor.Evaluate(Time);
    V.HeadColour = FLinearColor(HC.X, HC.Y, HC.Z, T->HeadAlpha.Evaluate(Time));
    V.TailColour = FLinearColor(TC.X, TC.Y, TC.Z, T->TailAlpha.Evaluate(Time));
    V.SizeScale = T->SizeScale.Evaluate(Time);
    return V;
}

namespace
{
// The curve values of every particle handed over, in index-array order.
void HandOverShapeValues(const FVFXParticleShapeTailEmitterInstance& Instance, FDynamicEmitterDataBase* Made)
{
    if (!Made || Made->EmitterType != VFXDET_SubUV)
        return;
    // The sub-UV tag alone does not prove that the data is of the shape-tail kind, hence the
    // checked cast.
    auto* Data = dynamic_cast<FDynamicVFXShapeTailEmitterData*>(Made);
    if (!Data)
        return;
    // The smaller of both counts keeps the loop inside the index array. Values[I] belongs to
    // ParticleIndices[I], an order that IndexOfParticle and the ShapeTail2 Render rely on.
    const int32 Count = Min(Data->Source.ActiveParticleCount, int32(Data->Source.ParticleIndices.size()));
    Data->Values.resize(size_t(Max(Count, 0)));
    for (int32 I = 0; I < Count; ++I)
        Data->Values[size_t(I)] = Instance.EvaluateShapeValues(Data->Source.GetParticle(I));
}
} // namespace

FDynamicEmitterDataBase* FVFXParticleShapeTailEmitterInstance::GetDynamicData(bool bSelected)
{
    FDynamicEmitterDataBase* Made = FVFXParticleSpriteSubUVEmitterInstance::GetDynamicData(bSelected);
    HandOverShapeValues(*this, Made);
    return Made;
}

// ---- ShapeTail2 instance ----

FVFXShapeTail2Payload ReadShapeTail2Payload(const FBaseParticle& Particle, int32 Offset)
{
    // The payload holds pointers, which a 4-byte offset may leave misaligned for direct access, so
    // it is copied bytewise. Changes to the returned copy are lost unless it is written back.
    FVFXShapeTail2Payload Payload;
    std::memcpy(static_cast<void*>(&Payload), reinterpret_cast<const uint8*>(&Particle) + Offset,
                sizeof(Payload));
    return Payload;
}

void WriteShapeTail2Payload(FBaseParticle& Particle, int32 Offset, const FVFXShapeTail2Payload& Payload)
{
    std::memcpy(reinterpret_cast<uint8*>(&Particle) + Offset, static_cast<const void*>(&Payload),
                sizeof(Payload));
}

FVFXParticleShapeTail2EmitterInstance::~FVFXParticleShapeTail2EmitterInstance()
{
    // The paths are heap blocks owned by the particles and must go while the particle memory still
    // exists. Only active particles are walked, so one that dies earlier has to pass through
    // ReleaseParticle at that point or its block leaks.
    if (ParticleData && ShapePayloadOffset > 0)
        for (int32 I = 0; I < ActiveParticles; ++I)
            ReleaseParticle(GetParticle(I));
}

uint32 FVFXParticleShapeTail2EmitterInstance::RequiredBytes() const
{
    // This calls the sub-UV class directly, past ShapeTail, because the ShapeTail2 payload takes
    // the place of the other one at the same offset.
    return FVFXParticleSpriteSubUVEmitterInstance::RequiredBytes() + sizeof(FVFXShapeTail2Payload);
}

void FVFXParticleShapeTail2EmitterInstance::Init()
{
    FVFXParticleShapeTailEmitterInstance::Init();
    // Without matching type data HistoryLength stays 0, and PostSpawn then allocates no path.
    const auto* TypeData = Cast<UVFXParticleModuleTypeDataShapeTail2>(GetShapeTypeData());
    if (!TypeData)
        return;
    bRecordAsIs = TypeData->bRecordAsIs == 1;
    const int32 N = ShapeCount;
    ShapeSpacing = TypeData->Spacing.Evaluate(0.0f);
    if (TypeData->bDistanceMode != 0)
    {
        DistanceTableLength = N;
        // The history grows with spacing and shape count: spacing 0.5 and N = 4 give 1.5 * 100 * 4
        // = 600 entries, and spacing 0 or below gives 400.
        HistoryLength = ShapeSpacing <= 0.0f ? N * 100 : int32((ShapeSpacing + 1.0f) * 100.0f * float(N));
    }
    else
    {
        // Spacing 3 and N = 4 give 4 * 4 * 30 = 480 entries. One entry is added per UpdateShapes
        // call, so the seconds covered shrink as the tick rate rises.
        HistoryLength = int32((std::fabs(ShapeSpacing) + 1.0f) * float(N) * 30.0f);
        DistanceTableLength = 0;
    }
}

void FVFXParticleShapeTail2EmitterInstance::PostSpawn(FBaseParticle* Particle, float InterpolationPercentage,
                                                      float SpawnTime)
{
    // ShapeTail's own PostSpawn is skipped on purpose of layout: it would write its different
    // payload over this one and number the particles as chain members.
    FVFXParticleSpriteSubUVEmitterInstance::PostSpawn(Particle, InterpolationPercentage, SpawnTime);
    FVFXShapeTail2Payload Shape{};
    FVFXShapeTail2Payload* Payload = &Shape;
    // An empty payload is stored before the early returns, so that UpdateShapes and
    // ReleaseParticle find a null path rather than leftover bytes.
    WriteShapeTail2Payload(*Particle, ShapePayloadOffset, Shape);
    const auto* TypeData = GetShapeTypeData();
    if (!TypeData || HistoryLength <= 0)
        return;
    // One block holds the entries followed by the distance table, so freeing Path releases both.
    const size_t Bytes = size_t(HistoryLength) * sizeof(FVFXShapePathEntry) + size_t(DistanceTableLength) * 4;
    Payload->Path = static_cast<FVFXShapePathEntry*>(std::calloc(1, Bytes));
    if (!Payload->Path)
        return;
    Payload->Gap = ShapeSpacing;
    // The path is filled at the first UpdateShapes, not here, so it starts from the location the
    // particle has by then.
    Payload->bNeedsFill = 1;
    if (DistanceTableLength <= 0)
        return WriteShapeTail2Payload(*Particle, ShapePayloadOffset, Shape);
    float* Table = reinterpret_cast<float*>(Payload->Path + HistoryLength);
    Payload->DistanceTable = Table;
    const float S = TypeData->SizeScale.Evaluate(SpawnTime);
    Payload->Gap *= S;
    const float H = TypeData->HeadSize.Evaluate(SpawnTime).X * S;
    const float T = TypeData->TailSize.Evaluate(SpawnTime).X * S;
    const int32 N = DistanceTableLength;
    const float D = (H - T) / float(N - 1);
    // Each entry adds half the size of the previous shape and half of this one, so neighbours
    // touch edge to edge. With N = 3, head 1, tail 0.5 and scale 1, D is 0.25 and the table is 0,
    // 0.875, 1.5. These are multiples of the particle's width, which PlaceShapeCopy multiplies in.
    Table[0] = 0.0f;
    for (int32 I = 1; I < N; ++I)
        Table[I] = Table[I - 1] + 0.5f * (H - float(I - 1) * D) + 0.5f * (H - float(I) * D);
    WriteShapeTail2Payload(*Particle, ShapePayloadOffset, Shape);
}

void FVFXParticleShapeTail2EmitterInstance::UpdateShapes(float)
{
    const FMatrix WorldToLocal = Component ? Component->LocalToWorld.InverseSafe() : FMatrix::Identity;
    for (int32 I = 0; I < ActiveParticles; ++I)
    {
        FBaseParticle* P = GetParticle(I);
        FVFXShapeTail2Payload Shape = ReadShapeTail2Payload(*P, ShapePayloadOffset);
        FVFXShapeTail2Payload* Payload = &Shape;
        if (!Payload->Path)
            continue;
        // Unless bRecordAsIs is set, the location goes through the inverse of the component's
        // transform as it stands at this tick. PlaceShapeCopy later uses the stored position
        // unchanged.
        const FVFXShapePathEntry Record{
            bRecordAsIs ? P->Location : FVector(WorldToLocal.TransformFVector(P->Location)), P->RelativeTime};
        // The first record is spread over the whole history, so a search cannot run into entries
        // that are still zero.
        if (Payload->bNeedsFill)
        {
            for (int32 E = 0; E < HistoryLength; ++E)
                Payload->Path[E] = Record;
            Payload->bNeedsFill = 0;
            WriteShapeTail2Payload(*P, ShapePayloadOffset, Shape);
        }
        else
        {
            // The ranges overlap, which memmove allows and memcpy does not. The oldest entry drops
            // out and index 0 becomes free for the new one. The payload itself does not change, so
            // it needs no writing back.
            std::memmove(Payload->Path + 1, Payload->Path,
                         sizeof(FVFXShapePathEntry) * size_t(HistoryLength - 1));
            Payload->Path[0] = Record;
        }
    }
}

FDynamicEmitterDataBase* FVFXParticleShapeTail2EmitterInstance::GetDynamicData(bool bSelected)
{
    FDynamicEmitterDataBase* Made = FVFXParticleShapeTailEmitterInstance::GetDynamicData(bSelected);
    auto* Data = dynamic_cast<FDynamicVFXShapeTailEmitterData2*>(Made);
    if (!Data)
        return Made;
    const int32 Count = Min(Data->Source.ActiveParticleCount, int32(Data->Source.ParticleIndices.size()));
    const size_t PathBytes = size_t(HistoryLength) * sizeof(FVFXShapePathEntry);
    const size_t Slice = PathBytes + size_t(DistanceTableLength) * 4;
    Data->HistoryLength = HistoryLength;
    Data->PathSearchStart = HistoryLength - 1;
    Data->SliceBytes = int32(Slice);
    // The copies below keep pointers into this array, so it must not be resized once the loop has
    // begun.
    Data->Paths.assign(Slice * size_t(Max(Count, 0)), 0);
    for (int32 I = 0; I < Count; ++I)
    {
        // This is the render data's copy of the particle. The live particle keeps its own block
        // and remains the one to free it.
        auto& Copy = Data->GetMutableParticle(I);
        FVFXShapeTail2Payload Shape = ReadShapeTail2Payload(Copy, ShapePayloadOffset);
        FVFXShapeTail2Payload* Payload = &Shape;
        uint8* Out = Data->Paths.data() + Slice * size_t(I);
        if (Payload->Path)
            std::memcpy(Out, Payload->Path, Slice);
        // The copy reads only its own slice from here on.
        Payload->Path = reinterpret_cast<FVFXShapePathEntry*>(Out);
        // The copied pointer still refers to the live block, which the game thread may change or
        // free, so it is redirected into the slice as well.
        Payload->DistanceTable =
            DistanceTableLength > 0 ? reinterpret_cast<float*>(Out + PathBytes) : nullptr;
        WriteShapeTail2Payload(Copy, ShapePayloadOffset, Shape);
    }
    return Made;
}

void FVFXParticleShapeTail2EmitterInstance::ReleaseParticle(FBaseParticle* Particle)
{
    FVFXParticleShapeTailEmitterInstance::ReleaseParticle(Particle);
    // At offset 0 the payload read would take the start of the particle record for a path pointer
    // and free it.
    if (ShapePayloadOffset <= 0)
        return;
    FVFXShapeTail2Payload Shape = ReadShapeTail2Payload(*Particle, ShapePayloadOffset);
    // Freeing null does nothing, so a particle without a path may pass. Clearing both pointers
    // afterwards lets a second release of the same record do no harm.
    std::free(Shape.Path);
    Shape.Path = nullptr;
    Shape.DistanceTable = nullptr;
    WriteShapeTail2Payload(*Particle, ShapePayloadOffset, Shape);
}

// ---- Render data ----

FDynamicVFXShapeTailEmitterData::FDynamicVFXShapeTailEmitterData(FParticleEmitterInstance* Instance,
                                                                 int32 ActiveCount, int32 Stride,
                                                                 const FMaterialRenderProxy* Material)
    : FDynamicVFXSubUVEmitterData(Instance, ActiveCount, Stride, Material)
{
    // ShapeTail2 instances pass too, as their type names ShapeTail as parent. With another
    // instance ShapeCount stays 0 and Render draws nothing.
    if (Instance && Instance->IsA(&FVFXParticleShapeTailEmitterInstance::StaticType))
    {
        const auto* Shape = static_cast<const FVFXParticleShapeTailEmitterInstance*>(Instance);
        ShapePayloadOffset = Shape->ShapePayloadOffset;
        ShapeCount = Shape->ShapeCount;
    }
}

int32 FDynamicVFXShapeTailEmitterData::IndexOfParticle(const FBaseParticle& Particle) const
{
    // The particle must lie inside Source.ParticleData, since its slot comes from its address.
    // With a stride of 256, byte 768 is slot 3, and indices 5, 3, 0 give the result 1. The search
    // is linear for each particle.
    const ptrdiff_t Bytes = reinterpret_cast<const uint8*>(&Particle) - Source.ParticleData.data();
    if (Source.ParticleStride <= 0 || Bytes < 0)
        return -1;
    const int32 Slot = int32(Bytes / Source.ParticleStride);
    for (size_t I = 0; I < Source.ParticleIndices.size(); ++I)
        if (Source.ParticleIndices[I] == Slot)
            return int32(I);
    return -1;
}

void FDynamicVFXShapeTailEmitterData::ScaleShape(FBaseParticle& Particle, const FVFXShapeValues& V,
                                                 int32 K) const
{
    if (ShapeCount < 2)
        return;
    const bool bUniform = Source.ScreenAlignment == 0;
    const FVector H = FVFXUtility::ConvertSizeAxes(V.HeadSize, bUniform) * V.SizeScale;
    const FVector T = FVFXUtility::ConvertSizeAxes(V.TailSize, bUniform) * V.SizeScale;
    FLinearColor Colour = Particle.Color;
    if (Flags & VFXRF_TemplateBit9)
        Colour = Colour * ColorScaleA;
    const FLinearColor HC = V.HeadColour * Colour, TC = V.TailColour * Colour;
    // C runs from 0 at the head to 1 at the last shape. With five shapes K = 2 gives 0.5, so head
    // 1 and tail 0.2 scale the size by 0.6. The result multiplies what the particle already holds,
    // so a second call on the same record would scale it again.
    const float C = 1.0f / float(ShapeCount - 1) * float(K);
    Particle.Size =
        FVector(Particle.Size.X * (H.X - (H.X - T.X) * C), Particle.Size.Y * (H.Y - (H.Y - T.Y) * C),
                Particle.Size.Z * (H.Z - (H.Z - T.Z) * C));
    Particle.Color = HC - (HC - TC) * C;
}

void FDynamicVFXShapeTailEmitterData::PrepareParticle(FBaseParticle& Particle, int32 Pass)
{
    FDynamicVFXSubUVEmitterData::PrepareParticle(Particle, Pass);
    if (ShapePayloadOffset <= 0)
        return;
    FVFXShapeTailPayload Payload;
    std::memcpy(&Payload, reinterpret_cast<const uint8*>(&Particle) + ShapePayloadOffset, sizeof(Payload));
    // A hidden shape stays in the list and only loses its size. Returning here also keeps
    // ScaleShape from running on it.
    if (!Payload.bVisible || Payload.HideMark > VFXShapeHideMark)
    {
        Particle.Size = FVector();
        return;
    }
    // Without a matching entry in Values the shape keeps the size and colour of the sub-UV
    // preparation.
    const int32 Index = IndexOfParticle(Particle);
    if (Index >= 0 && size_t(Index) < Values.size())
        ScaleShape(Particle, Values[size_t(Index)], Payload.ShapeIndex);
}

void FDynamicVFXShapeTailEmitterData::PlaceParticle(FBaseParticle& Particle, const FVector& Anchor,
                                                    FMatrix& Transform)
{
    if (AttachMode < 1 || AttachMode > 4)
        return FDynamicVFXSubUVEmitterData::PlaceParticle(Particle, Anchor, Transform);
    // Both locations move by the same amount, so the step between them is preserved. With the
    // transform's origin at X = 10, a location at 4 and an old one at 3 become 10 and 9.
    const FVector Moved = Transform.GetOrigin() - Particle.Location;
    Particle.Location += Moved;
    Particle.OldLocation += Moved;
}

void FDynamicVFXShapeTailEmitterData::BuildParticleTransform(const FBaseParticle& Particle, bool)
{
    ParticleTransform = FMatrix::Identity;
    FDynamicVFXSubUVEmitterData::BuildParticleTransform(Particle, false);
    const auto* Stored = GetBlock<FVFXSpawnTransformBlock>(Particle, SpawnTransformBlockOffset);
    const FVector O = Stored ? Stored->Position : FVector();
    // Matrices apply from left to right here, so this offset by the stored origin takes effect
    // before any move to the camera.
    if ((Flags & VFXRF_ViewPlaced) || AttachMode == 3)
        ParticleTransform = ParticleTransform * FTranslationMatrix(O);
    if (AttachMode < 1 || AttachMode > 4 || !View)
        return;
    const FMatrix& V = View->ViewMatrix;
    if (AttachMode == 4)
    {
        // The quarter turns and the reordered origin set the particle up in view space, with the
        // stored X as depth along the view's Z axis. The inverse view matrix then carries it to
        // world space.
        ParticleTransform =
            ParticleTransform *
            (FRotationMatrix(FRotator(16384, 16384, 0)) * FTranslationMatrix(FVector(O.Y, O.Z, O.X))) *
            V.InverseSafe();
        return;
    }
    const FVector P(View->ViewOrigin);
    FVector T = P;
    if (AttachMode == 2)
    {
        // The first three entries of a view matrix column are a camera axis in world space.
        // Subtracting O makes the stored origin the pivot: with O = (100, 0, 0), a point at O ends
        // 100 units from the view origin along column 2. Modes 1 and 3 add the view origin alone.
        const auto Column = [&V](int32 C) { return FVector(V.M[0][C], V.M[1][C], V.M[2][C]); };
        T = P + Column(2) * O.X + Column(1) * O.Y + Column(0) * O.Z - O;
    }
    ParticleTransform = ParticleTransform * FTranslationMatrix(T);
}

void FDynamicVFXShapeTailEmitterData::Render(FParticleSystemSceneProxy* Proxy, FPrimitiveDrawInterface* PDI,
                                             const FSceneView* InView, uint32 DPGIndex)
{
    if (ShapeCount > 0)
        FDynamicVFXSubUVEmitterData::Render(Proxy, PDI, InView, DPGIndex);
}

FDynamicVFXShapeTailEmitterData2::FDynamicVFXShapeTailEmitterData2(FParticleEmitterInstance* Instance,
                                                                   int32 ActiveCount, int32 Stride,
                                                                   const FMaterialRenderProxy* Material)
    : FDynamicVFXShapeTailEmitterData(Instance, ActiveCount, Stride, Material)
{
    // Any nonzero value counts, as in the instance's Init, so a distance search goes with a table
    // that was allocated.
    if (const auto* Shape =
            Instance && Instance->IsA(&FVFXParticleShapeTailEmitterInstance::StaticType)
                ? static_cast<const FVFXParticleShapeTailEmitterInstance*>(Instance)->GetShapeTypeData()
                : nullptr)
        bDistanceMode = Shape->bDistanceMode != 0;
}

void FDynamicVFXShapeTailEmitterData2::PrepareParticle(FBaseParticle& Particle, int32 Pass)
{
    // ShapeTail's preparation would read this payload with the wrong layout, so it is bypassed.
    // Scaling happens per copy in Render instead.
    FDynamicVFXSubUVEmitterData::PrepareParticle(Particle, Pass);
}

bool FDynamicVFXShapeTailEmitterData2::PlaceShapeCopy(FBaseParticle& Particle, int32 N)
{
    FVFXShapeTail2Payload Shape = ReadShapeTail2Payload(Particle, ShapePayloadOffset);
    const FVFXShapeTail2Payload* Payload = &Shape;
    Shape.ShapeIndex = N;
    WriteShapeTail2Payload(Particle, ShapePayloadOffset, Shape);
    const FVFXShapePathEntry* Path = Payload->Path;
    bool bFound = false;
    FVector At;
    if (Path && HistoryLength > 0 && N == 0)
        At = Path[0].Position, bFound = true;
    else if (Path && !bDistanceMode)
    {
        // Relative times become seconds through the lifetime: with 2 seconds, a relative time of
        // 0.5 is an age of 1.
        const float Life = Particle.OneOverMaxLifetime > 0.0f ? 1.0f / Particle.OneOverMaxLifetime : 0.0f;
        const float Age = Particle.RelativeTime * Life;
        const float Lag = float(N) * Payload->Gap * VFXShapeFrameSeconds;
        // The search runs from old to new for two neighbours whose ages enclose the lag, and takes
        // the older one without blending. For a lag of 0.2 between ages 0.25 and 0.18 it takes
        // 0.25. The found index is kept for the next copy, which works because Render goes from
        // the largest lag to the smallest. A path too young for the lag yields no copy.
        for (int32 I = Min(PathSearchStart, HistoryLength - 1); I >= 1 && !bFound; --I)
            if (Age - Path[I].RelativeTime * Life >= Lag && Lag >= Age - Path[I - 1].RelativeTime * Life)
            {
                At = Path[I].Position, bFound = true;
                PathSearchStart = I;
            }
    }
    else if (Path && HistoryLength >= 3 && Payload->DistanceTable)
    {
        float D = Payload->DistanceTable[N] * Particle.Size.X;
        // Each unit of Gap lengthens the distance by 2 percent: table value 1.5 and width 10 give
        // 15, and a gap of 5 makes that 16.5.
        D += Payload->Gap * D * 0.02f;
        float Sum = 0.0f;
        for (int32 I = 0; I < HistoryLength - 2 && !bFound; ++I)
        {
            const FVector Newer = Path[I].Position, Older = Path[I + 1].Position;
            const FVector Segment = Newer - Older;
            const float Length = Segment.Size();
            Sum += Length;
            // Repeated positions give segments of no length, which must not be divided by. Where
            // the sum passes D, the excess leads back from the older end: with segments of 4 and D
            // = 10, the third brings the sum to 12, so the point lies 2 from Older towards Newer.
            if (Sum >= D && Length > 1e-8f)
            {
                At = Older + Segment / Length * (Sum - D);
                bFound = true;
            }
        }
    }
    Particle.Location = bFound ? At : FVector();
    return bFound;
}

void FDynamicVFXShapeTailEmitterData2::Render(FParticleSystemSceneProxy* Proxy, FPrimitiveDrawInterface* PDI,
                                              const FSceneView* InView, uint32 DPGIndex)
{
    if (ShapeCount <= 0 || !BeginRender(Proxy, PDI, InView, DPGIndex))
        return;
    int32 Total = Min(Source.ActiveParticleCount, int32(Source.ParticleIndices.size()));
    if (Source.MaxDrawCount >= 0)
        Total = Min(Total, Source.MaxDrawCount);
    DrawList.clear();
    for (int32 I = 0; I < Total; ++I)
        DrawList.emplace_back(I, 0.0f);
    // Total is derived from this count at each call, so it has to be restored, or the next Render
    // of the same data would stop after one particle.
    const int32 SavedActive = Source.ActiveParticleCount;
    Source.ActiveParticleCount = 1;
    const int32 Passes = Max(int32(MaterialPasses.size()), 1);
    for (int32 J = 0; J < Total; ++J)
    {
        FBaseParticle& Particle = GetMutableParticle(J);
        const FBaseParticle Saved = Particle;
        // Each particle searches its own path from its oldest entry.
        PathSearchStart = HistoryLength - 1;
        DrawCursor = J;
        // The tail is drawn first and the head last, so nearer shapes in the chain come out on
        // top. The falling index is also what the time search depends on.
        for (int32 N = ShapeCount - 1; N >= 0; --N)
        {
            // Placing and scaling overwrite the shared record, so each copy starts again from the
            // saved state. Placing has to precede ScaleShape, because the distance search needs
            // the unscaled width.
            Particle = Saved;
            if (!PlaceShapeCopy(Particle, N))
                continue;
            if (size_t(J) < Values.size())
                ScaleShape(Particle, Values[size_t(J)], N);
            BuildParticleTransform(Particle, false);
            for (int32 P = 0; P < Passes; ++P)
                DrawOnePass(PDI, InView, DPGIndex, P);
        }
        Particle = Saved;
    }
    Source.ActiveParticleCount = SavedActive;
    EndRender(PDI);
}
