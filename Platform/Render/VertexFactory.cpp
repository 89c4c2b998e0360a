#include "Platform/Render/VertexFactory.h"

#include "Platform/Core/Log.h"

#include <algorithm>

namespace
{
TArray<FVertexFactoryType*>& TypeList()
{
    static TArray<FVertexFactoryType*> List;
    return List;
}
} // namespace

FVertexFactoryType::FVertexFactoryType(const TCHAR* InName, const TCHAR* InShaderFilename,
                                       bool bInUsedWithMaterials, bool bInSupportsStaticLighting,
                                       std::string_view InShaderCode)
    : Name(InName), ShaderFilename(InShaderFilename), bUsedWithMaterials(bInUsedWithMaterials),
      bSupportsStaticLighting(bInSupportsStaticLighting), ShaderCode(InShaderCode)
{
    TypeList().push_back(this);
}

FVertexFactoryType::~FVertexFactoryType()
{
    auto& List = TypeList();
    List.erase(std::remove(List.begin(), List.end(), this), List.end());
}

const TArray<FVertexFactoryType*>& FVertexFactoryType::GetTypeList()
{
    return TypeList();
}

FVertexFactoryType* FVertexFactoryType::GetVFByName(const FString& InName)
{
    for (FVertexFactoryType* Type : TypeList())
        if (Type->Name.Equals(InName))
            return Type;
    return nullptr;
}

void FVertexFactory::Set() const
{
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
                   *GetType()->GetName(), NumRows, NumStreams);
        return false;
    }
    FVertexDeclarationElementList NewElements;
    for (uint32 I = 0; I < NumRows; ++I)
    {
        const FVertexElementRow& R = Rows[I];
        const uint32 Size = RHIGetVertexElementTypeSize(R.Type);
        if (Size == 0 || R.Usage >= VEU_MAX || R.Stream >= NumStreams ||
            RHIGetVertexAttributeLocation(EVertexElementUsage(R.Usage), R.UsageIndex) < 0 ||
            R.Offset + Size > StreamStrides[R.Stream])
        {
            GLog->Logf(
                NAME_Warning,
                TEXT("%s: element %u (stream %u, offset %u, type %u, usage %u) does not fit its stream"),
                *GetType()->GetName(), I, uint32(R.Stream), uint32(R.Offset), uint32(R.Type),
                uint32(R.Usage));
            return false;
        }
        NewElements.push_back({R.Stream, R.Offset, R.Type, R.Usage, R.UsageIndex});
    }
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
    Declaration.SafeRelease();
}

// ---------------------------------------------------------------------------

namespace
{
constexpr std::string_view GLocalVertexFactoryCode = R"(
layout(location = 0) in vec4 Position;
layout(location = 1) in vec3 TangentZ;
layout(location = 4) in vec4 VertexColor;
layout(location = 7) in vec2 TexCoord0;
uniform mat4 LocalToWorld;
vec4 VertexFactoryGetWorldPosition() { return LocalToWorld * Position; }
vec3 VertexFactoryGetWorldNormal() { return normalize((LocalToWorld * vec4(TangentZ, 0.0)).xyz); }
vec4 VertexFactoryGetColor() { return VertexColor; }
vec2 VertexFactoryGetTexCoord() { return TexCoord0; }
)";

constexpr std::string_view GGPUSkinVertexFactoryCode = R"(
layout(location = 0) in vec4 Position;
layout(location = 1) in vec3 TangentZ;
layout(location = 4) in vec4 VertexColor;
layout(location = 5) in vec4 BlendWeights;
layout(location = 6) in vec4 BlendIndices;
layout(location = 7) in vec2 TexCoord0;
uniform mat4 LocalToWorld;
uniform mat4 BoneMatrices[64];
mat4 SkinMatrix()
{
    return BoneMatrices[int(BlendIndices.x)] * BlendWeights.x + BoneMatrices[int(BlendIndices.y)] * BlendWeights.y +
           BoneMatrices[int(BlendIndices.z)] * BlendWeights.z + BoneMatrices[int(BlendIndices.w)] * BlendWeights.w;
}
vec4 VertexFactoryGetWorldPosition() { return LocalToWorld * (SkinMatrix() * Position); }
vec3 VertexFactoryGetWorldNormal() { return normalize((LocalToWorld * (SkinMatrix() * vec4(TangentZ, 0.0))).xyz); }
vec4 VertexFactoryGetColor() { return VertexColor; }
vec2 VertexFactoryGetTexCoord() { return TexCoord0; }
)";

constexpr std::string_view GSimpleElementVertexFactoryCode = R"(
layout(location = 0) in vec4 Position;
layout(location = 4) in vec4 VertexColor;
layout(location = 7) in vec2 TexCoord0;
vec4 VertexFactoryGetWorldPosition() { return Position; }
vec3 VertexFactoryGetWorldNormal() { return vec3(0.0, 0.0, 1.0); }
vec4 VertexFactoryGetColor() { return VertexColor; }
vec2 VertexFactoryGetTexCoord() { return TexCoord0; }
)";

} // namespace

IMPLEMENT_VERTEX_FACTORY_TYPE(FLocalVertexFactory, "LocalVertexFactory", true, true, GLocalVertexFactoryCode)
IMPLEMENT_VERTEX_FACTORY_TYPE(FGPUSkinVertexFactory, "GpuSkinVertexFactory", true, false,
                              GGPUSkinVertexFactoryCode)
IMPLEMENT_VERTEX_FACTORY_TYPE(FSimpleElementVertexFactory, "SimpleElementVertexFactory", false, false,
                              GSimpleElementVertexFactoryCode)

void FLocalVertexFactory::SetData(const DataType& InData)
{
    Data = InData;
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
    const uint32 Stride = sizeof(FSimpleElementVertex);
    InitFromElementTable(Rows, 3, &Stride, 1);
}

FSimpleElementVertexFactory& GetSimpleElementVertexFactory()
{
    static TGlobalResource<FSimpleElementVertexFactory> Factory;
    if (!Factory.IsInitialized())
        Factory.InitResource();
    return Factory;
}
