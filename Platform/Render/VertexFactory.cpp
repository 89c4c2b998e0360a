/*
 * Gathers the elements and streams of a mesh's vertices, makes the RHI declaration from them and
 * looks up factory types by name. A layout comes either from components, through SetData or
 * SetSkinData and AddElement, or from a checked table through InitFromElementTable. InitRHI then
 * makes the declaration from Elements, and Set binds the buffers for a draw. Elements name their
 * streams by index, so the two lists must change together, and a layout changed after InitRHI
 * needs a new declaration.
 */
#include "Platform/Render/VertexFactory.h"

#include "Platform/Core/Log.h"
#include "Platform/Render/DrawingPolicy.h"

#include <algorithm>

FVertexFactoryType::FVertexFactoryType(const TCHAR* InName, const TCHAR* InShaderFilename,
                                       bool bInUsedWithMaterials, bool bInSupportsStaticLighting,
                                       ShouldCacheType InShouldCacheRef)
    : Name(InName), ShaderFilename(FString(InShaderFilename) + TEXT(".glsl")),
      bUsedWithMaterials(bInUsedWithMaterials), bSupportsStaticLighting(bInSupportsStaticLighting),
      ShouldCacheRef(InShouldCacheRef)
{
}

TArray<FVertexFactoryType*> FVertexFactoryType::GetTypeList()
{
    TArray<FVertexFactoryType*> Out;
    // The base list can hold types of other classes, which the cast filters out. The list is built
    // anew on each call, and its pointers are not owned by the caller.
    for (FShaderVertexFactoryType* Type : FShaderVertexFactoryType::GetTypeList())
        if (auto* Engine = dynamic_cast<FVertexFactoryType*>(Type))
            Out.push_back(Engine);
    return Out;
}

FVertexFactoryType* FVertexFactoryType::GetVFByName(const FString& InName)
{
    for (FVertexFactoryType* Type : GetTypeList())
        if (Type->Name.Equals(InName))
            return Type;
    return nullptr;
}

void FVertexFactory::Set() const
{
    // The position in Streams is the slot number, so a stream without a buffer still binds null to
    // keep later slots in place. The RHI buffer is looked up here, at each call, so one remade
    // since the last draw is picked up.
    for (size_t I = 0; I < Streams.size(); ++I)
        RHISetStreamSource(uint32(I),
                           Streams[I].VertexBuffer ? Streams[I].VertexBuffer->VertexBufferRHI.GetReference()
                                                   : nullptr,
                           Streams[I].Stride);
}

uint32 FVertexFactory::GetStride(uint32 StreamIndex) const
{
    return StreamIndex < Streams.size() ? Streams[StreamIndex].Stride : 0;
}

bool FVertexFactory::HasElement(EVertexElementUsage Usage, uint8 UsageIndex) const
{
    return std::any_of(Elements.begin(), Elements.end(),
                       [&](const FVertexElement& E)
                       { return E.Usage == Usage && E.UsageIndex == UsageIndex; });
}

bool FVertexFactory::InitFromElementTable(const FVertexElementRow* Rows, uint32 NumRows,
                                          const uint32* StreamStrides, uint32 NumStreams)
{
    if (NumRows > MaxVertexElementCount || NumStreams > MaxVertexStreams)
    {
        GLog->Logf(NAME_Warning, TEXT("%s: %u elements on %u streams is more than a declaration takes"),
                   GetType()->GetName(), NumRows, NumStreams);
        return false;
    }
    FVertexDeclarationElementList NewElements;
    for (uint32 I = 0; I < NumRows; ++I)
    {
        const FVertexElementRow& R = Rows[I];
        const uint32 Size = RHIGetVertexElementTypeSize(R.Type);
        // The order matters: the usage is checked before its cast, and the stream before it
        // indexes StreamStrides. The last test keeps an element inside one vertex: a VET_Float2 at
        // offset 16 ends at 24 and fails with a stride of 20.
        if (Size == 0 || R.Usage >= VEU_MAX || R.Stream >= NumStreams ||
            RHIGetVertexAttributeLocation(EVertexElementUsage(R.Usage), R.UsageIndex) < 0 ||
            R.Offset + Size > StreamStrides[R.Stream])
        {
            GLog->Logf(
                NAME_Warning,
                TEXT("%s: element %u (stream %u, offset %u, type %u, usage %u) does not fit its stream"),
                GetType()->GetName(), I, uint32(R.Stream), uint32(R.Offset), uint32(R.Type), uint32(R.Usage));
            return false;
        }
        NewElements.push_back({R.Stream, R.Offset, R.Type, R.Usage, R.UsageIndex});
    }
    // Members change only after every row has passed. Buffers bound earlier are dropped with the
    // old streams, so SetStream has to follow this call.
    Elements = std::move(NewElements);
    Streams.assign(NumStreams, {});
    for (uint32 S = 0; S < NumStreams; ++S)
        Streams[S].Stride = StreamStrides[S];
    return true;
}

void FVertexFactory::SetStream(uint32 StreamIndex, const FVertexBuffer* VertexBuffer)
{
    if (StreamIndex < Streams.size())
        Streams[StreamIndex].VertexBuffer = VertexBuffer;
}

void FVertexFactory::AddElement(const FVertexStreamComponent& Component, EVertexElementUsage Usage,
                                uint8 UsageIndex)
{
    if (!Component.IsSet())
        return;
    // Components share a stream when both buffer and stride match. Position at offset 0 and a
    // normal at offset 12 of one buffer with stride 32 give two elements on stream 0; a colour
    // from a second buffer then opens stream 1.
    uint32 Stream = 0;
    while (Stream < Streams.size() && !(Streams[Stream].VertexBuffer == Component.VertexBuffer &&
                                        Streams[Stream].Stride == Component.Stride))
        ++Stream;
    if (Stream == Streams.size())
        Streams.push_back({Component.VertexBuffer, Component.Stride});
    Elements.push_back({uint8(Stream), Component.Offset, Component.Type, uint8(Usage), UsageIndex});
}

void FVertexFactory::InitRHI()
{
    Declaration = RHICreateVertexDeclaration(Elements);
}

void FVertexFactory::ReleaseRHI()
{
    // The pass states linked with the declaration hold it (and a program each).
    ReleasePassBoundShaderStatesOf(Declaration);
    Declaration.SafeRelease();
}

// ---------------------------------------------------------------------------

IMPLEMENT_VERTEX_FACTORY_TYPE(FLocalVertexFactory, "LocalVertexFactory", true, true)
IMPLEMENT_VERTEX_FACTORY_TYPE(FGPUSkinVertexFactory, "GpuSkinVertexFactory", true, false)
IMPLEMENT_VERTEX_FACTORY_TYPE(FSimpleElementVertexFactory, "SimpleElementVertexFactory", true, false)

bool FSimpleElementVertexFactory::ShouldCache(EShaderPlatform, const FMaterial*,
                                              const FShaderType* ShaderType)
{
    return IsSimpleElementMaterialShaderType(ShaderType);
}

void FLocalVertexFactory::SetData(const DataType& InData)
{
    Data = InData;
    // Clearing both lists lets a second call replace the layout. Position is added first, so when
    // it is set its buffer is stream 0, the one GetStride reports by default.
    Streams.clear();
    Elements.clear();
    AddElement(Data.PositionComponent, VEU_Position);
    AddElement(Data.TangentBasisComponents[0], VEU_Tangent);
    AddElement(Data.TangentBasisComponents[1], VEU_Normal);
    AddElement(Data.ColorComponent, VEU_Color);
    for (size_t I = 0; I < Data.TextureCoordinates.size() && I < 8; ++I)
        AddElement(Data.TextureCoordinates[I], VEU_TextureCoordinate, uint8(I));
}

void FGPUSkinVertexFactory::SetSkinData(const SkinDataType& InData)
{
    SkinData = InData;
    // SetData clears the lists, so the bone elements have to be added after it. Calling SetData
    // alone on a skinned factory would leave them out.
    SetData(InData);
    AddElement(SkinData.BoneIndices, VEU_BlendIndices);
    AddElement(SkinData.BoneWeights, VEU_BlendWeight);
}

FSimpleElementVertexFactory::FSimpleElementVertexFactory()
{
    const FVertexElementRow Rows[] = {
        {0, offsetof(FSimpleElementVertex, Position), VET_Float4, VEU_Position, 0},
        {0, offsetof(FSimpleElementVertex, TextureCoordinate), VET_Float2, VEU_TextureCoordinate, 0},
        {0, offsetof(FSimpleElementVertex, Color), VET_Float4, VEU_Color, 0},
    };
    // offsetof and sizeof follow changes to the struct's layout, but the VET_ codes in the rows
    // must be kept in step with its member types by hand.
    const uint32 Stride = sizeof(FSimpleElementVertex);
    InitFromElementTable(Rows, 3, &Stride, 1);
}

FSimpleElementVertexFactory& GetSimpleElementVertexFactory()
{
    static TGlobalResource<FSimpleElementVertexFactory> Factory;
    // The test runs on every call, so a factory that was released is initialised again on its next
    // use.
    if (!Factory.IsInitialized())
        Factory.InitResource();
    return Factory;
}
