#include "Platform/Render/RHI.h"

#include "Platform/Core/Log.h"
#include "Platform/Render/ImageFile.h"
#include "Platform/Render/RenderResource.h"

#include <mutex>
#include <vector>

FDynamicRHI* GDynamicRHI = nullptr;

namespace
{
std::unique_ptr<FDynamicRHI> GOwnedRHI;

// Name tables parallel to the enumerations.
constexpr const TCHAR* GElementTypeNames[] = {
    TEXT("VET_None"),   TEXT("VET_Float1"),       TEXT("VET_Float2"),  TEXT("VET_Float3"),
    TEXT("VET_Float4"), TEXT("VET_PackedNormal"), TEXT("VET_UByte4"),  TEXT("VET_UByte4N"),
    TEXT("VET_Color"),  TEXT("VET_Short2"),       TEXT("VET_Short2N"), TEXT("VET_Half2"),
};
constexpr uint32 GElementTypeSizes[] = {0, 4, 8, 12, 16, 4, 4, 4, 4, 4, 4, 4};
constexpr const TCHAR* GElementUsageNames[] = {
    TEXT("VEU_Position"), TEXT("VEU_TextureCoordinate"), TEXT("VEU_BlendWeight"), TEXT("VEU_BlendIndices"),
    TEXT("VEU_Normal"),   TEXT("VEU_Tangent"),           TEXT("VEU_Binormal"),    TEXT("VEU_Color"),
};
// Attribute location of each usage; texture coordinates add their index.
constexpr int32 GUsageLocations[] = {0, 7, 5, 6, 1, 2, 3, 4};
constexpr const TCHAR* GPrimitiveTypeNames[] = {
    TEXT("PT_TriangleList"), TEXT("PT_TriangleFan"), TEXT("PT_TriangleStrip"),
    TEXT("PT_LineList"),     TEXT("PT_PointList"),
};
constexpr const TCHAR* GPixelFormatNames[] = {
    TEXT("PF_Unknown"), TEXT("PF_A8R8G8B8"), TEXT("PF_DepthStencil"), TEXT("PF_G8"), TEXT("PF_FloatRGBA"),
};

template <size_t N> const TCHAR* NameOf(const TCHAR* const (&Table)[N], uint8 Code)
{
    return Code < N ? Table[Code] : TEXT("(unknown)");
}

// A call that cannot go on: logged once per call site kind, nothing done.
bool Refuse(const TCHAR* Call, const TCHAR* Why)
{
    GLog->Logf(NAME_Warning, TEXT("%s: %s; nothing done"), Call, Why);
    return false;
}

bool HaveRHI(const TCHAR* Call)
{
    return GDynamicRHI ? true : Refuse(Call, TEXT("no drawing backend"));
}

bool CheckPrimitiveType(const TCHAR* Call, EPrimitiveType Type)
{
    return Type < PT_MAX ? true : Refuse(Call, TEXT("unknown primitive type"));
}

// The states made for the current backend.
struct FStaticStateCache
{
    std::mutex Lock;
    std::vector<std::pair<FBlendStateInitializerRHI, FBlendStateRHIRef>> Blend;
    std::vector<std::pair<FDepthStateInitializerRHI, FDepthStateRHIRef>> Depth;
    std::vector<std::pair<FRasterizerStateInitializerRHI, FRasterizerStateRHIRef>> Rasterizer;
    std::vector<std::pair<FSamplerStateInitializerRHI, FSamplerStateRHIRef>> Sampler;
};
FStaticStateCache& GetStaticStates()
{
    static FStaticStateCache* Cache = new FStaticStateCache;
    return *Cache;
}

template <class TInit, class TRef, class TMake>
auto FindOrMake(std::vector<std::pair<TInit, TRef>>& List, const TInit& Init, TMake Make)
{
    std::lock_guard<std::mutex> Guard(GetStaticStates().Lock);
    for (auto& [Key, State] : List)
        if (Key == Init)
            return State.GetReference();
    List.emplace_back(Init, Make(Init));
    return List.back().second.GetReference();
}
} // namespace

int32 RHIGetVertexAttributeLocation(EVertexElementUsage Usage, uint8 UsageIndex)
{
    if (Usage >= VEU_MAX)
        return -1;
    if (Usage == VEU_TextureCoordinate)
        return UsageIndex < 8 ? GUsageLocations[Usage] + UsageIndex : -1;
    return UsageIndex == 0 ? GUsageLocations[Usage] : -1;
}

uint32 RHIGetVertexElementTypeSize(uint8 Type)
{
    return Type < VET_MAX ? GElementTypeSizes[Type] : 0;
}

uint32 RHIGetVertexCountForPrimitiveCount(uint32 NumPrimitives, EPrimitiveType Type)
{
    switch (Type)
    {
        case PT_TriangleList:
            return NumPrimitives * 3;
        case PT_TriangleFan:
        case PT_TriangleStrip:
            return NumPrimitives ? NumPrimitives + 2 : 0;
        case PT_LineList:
            return NumPrimitives * 2;
        case PT_PointList:
            return NumPrimitives;
        default:
            return 0;
    }
}

const TCHAR* GetVertexElementTypeName(uint8 Type)
{
    return NameOf(GElementTypeNames, Type);
}
const TCHAR* GetVertexElementUsageName(uint8 Usage)
{
    return NameOf(GElementUsageNames, Usage);
}
const TCHAR* GetPrimitiveTypeName(uint8 Type)
{
    return NameOf(GPrimitiveTypeNames, Type);
}
const TCHAR* GetPixelFormatName(uint8 Format)
{
    return NameOf(GPixelFormatNames, Format);
}

const FShaderParameterInfo* FShaderParameterMap::FindParameter(const FString& Name) const
{
    for (const FShaderParameterInfo& P : Parameters)
        if (P.Name.Str() == Name.Str())
            return &P;
    return nullptr;
}

bool FShaderParameterMap::FindParameterAllocation(const FString& Name, int32& OutLocation,
                                                  uint32& OutNumBytes) const
{
    const FShaderParameterInfo* P = FindParameter(Name);
    OutLocation = P ? P->Location : -1;
    OutNumBytes = P ? P->NumBytes : 0;
    return P != nullptr;
}

void RHIInit(std::unique_ptr<FDynamicRHI> RHI)
{
    RHIExit();
    GOwnedRHI = std::move(RHI);
    GDynamicRHI = GOwnedRHI.get();
    // Resources initialised before there was a backend get their parts now.
    if (GDynamicRHI)
        FRenderResource::InitAllRHI();
}

void RHIExit()
{
    // The resources' parts belong to this backend; the next one remakes them.
    if (GDynamicRHI)
        FRenderResource::ReleaseAllRHI();
    {
        FStaticStateCache& Cache = GetStaticStates();
        std::lock_guard<std::mutex> Guard(Cache.Lock);
        Cache.Blend.clear();
        Cache.Depth.clear();
        Cache.Rasterizer.clear();
        Cache.Sampler.clear();
    }
    GDynamicRHI = nullptr;
    GOwnedRHI.reset();
}

namespace RHIStaticStates
{
FBlendStateRHIParamRef Blend(const FBlendStateInitializerRHI& Init)
{
    return FindOrMake(GetStaticStates().Blend, Init, RHICreateBlendState);
}
FDepthStateRHIParamRef Depth(const FDepthStateInitializerRHI& Init)
{
    return FindOrMake(GetStaticStates().Depth, Init, RHICreateDepthState);
}
FRasterizerStateRHIParamRef Rasterizer(const FRasterizerStateInitializerRHI& Init)
{
    return FindOrMake(GetStaticStates().Rasterizer, Init, RHICreateRasterizerState);
}
FSamplerStateRHIParamRef Sampler(const FSamplerStateInitializerRHI& Init)
{
    return FindOrMake(GetStaticStates().Sampler, Init, RHICreateSamplerState);
}
} // namespace RHIStaticStates

// The calls: argument checks, then the backend.

FBlendStateRHIRef RHICreateBlendState(const FBlendStateInitializerRHI& Init)
{
    return HaveRHI(TEXT("RHICreateBlendState")) ? GDynamicRHI->CreateBlendState(Init) : nullptr;
}
FDepthStateRHIRef RHICreateDepthState(const FDepthStateInitializerRHI& Init)
{
    return HaveRHI(TEXT("RHICreateDepthState")) ? GDynamicRHI->CreateDepthState(Init) : nullptr;
}
FRasterizerStateRHIRef RHICreateRasterizerState(const FRasterizerStateInitializerRHI& Init)
{
    return HaveRHI(TEXT("RHICreateRasterizerState")) ? GDynamicRHI->CreateRasterizerState(Init) : nullptr;
}
FSamplerStateRHIRef RHICreateSamplerState(const FSamplerStateInitializerRHI& Init)
{
    return HaveRHI(TEXT("RHICreateSamplerState")) ? GDynamicRHI->CreateSamplerState(Init) : nullptr;
}

FVertexBufferRHIRef RHICreateVertexBuffer(uint32 Size, const void* Data, bool bDynamic)
{
    if (!HaveRHI(TEXT("RHICreateVertexBuffer")))
        return nullptr;
    if (Size == 0)
        return Refuse(TEXT("RHICreateVertexBuffer"), TEXT("size 0")), nullptr;
    return GDynamicRHI->CreateVertexBuffer(Size, Data, bDynamic);
}

FIndexBufferRHIRef RHICreateIndexBuffer(uint32 Stride, uint32 Size, const void* Data, bool bDynamic)
{
    if (!HaveRHI(TEXT("RHICreateIndexBuffer")))
        return nullptr;
    if (Stride != 2 && Stride != 4)
        return Refuse(TEXT("RHICreateIndexBuffer"), TEXT("index stride is not 2 or 4")), nullptr;
    if (Size == 0 || Size % Stride != 0)
        return Refuse(TEXT("RHICreateIndexBuffer"), TEXT("size is not a whole number of indices")), nullptr;
    return GDynamicRHI->CreateIndexBuffer(Stride, Size, Data, bDynamic);
}

bool RHIUpdateVertexBuffer(FVertexBufferRHIParamRef VB, uint32 Offset, uint32 Size, const void* Data)
{
    if (!HaveRHI(TEXT("RHIUpdateVertexBuffer")))
        return false;
    if (!VB || !Data)
        return Refuse(TEXT("RHIUpdateVertexBuffer"), TEXT("no buffer or no data"));
    if (uint64(Offset) + Size > VB->Size)
        return Refuse(TEXT("RHIUpdateVertexBuffer"), TEXT("range past the end of the buffer"));
    return GDynamicRHI->UpdateVertexBuffer(VB, Offset, Size, Data);
}

bool RHIUpdateIndexBuffer(FIndexBufferRHIParamRef IB, uint32 Offset, uint32 Size, const void* Data)
{
    if (!HaveRHI(TEXT("RHIUpdateIndexBuffer")))
        return false;
    if (!IB || !Data)
        return Refuse(TEXT("RHIUpdateIndexBuffer"), TEXT("no buffer or no data"));
    if (uint64(Offset) + Size > IB->Size)
        return Refuse(TEXT("RHIUpdateIndexBuffer"), TEXT("range past the end of the buffer"));
    return GDynamicRHI->UpdateIndexBuffer(IB, Offset, Size, Data);
}

FVertexDeclarationRHIRef RHICreateVertexDeclaration(const FVertexDeclarationElementList& Elements)
{
    if (!HaveRHI(TEXT("RHICreateVertexDeclaration")))
        return nullptr;
    if (Elements.size() > MaxVertexElementCount)
        return Refuse(TEXT("RHICreateVertexDeclaration"), TEXT("more than 16 elements")), nullptr;
    for (const FVertexElement& E : Elements)
    {
        if (E.StreamIndex >= MaxVertexStreams)
            return Refuse(TEXT("RHICreateVertexDeclaration"), TEXT("stream index past 7")), nullptr;
        if (RHIGetVertexElementTypeSize(E.Type) == 0)
            return Refuse(TEXT("RHICreateVertexDeclaration"), TEXT("unknown element type")), nullptr;
        if (RHIGetVertexAttributeLocation(EVertexElementUsage(E.Usage), E.UsageIndex) < 0)
            return Refuse(TEXT("RHICreateVertexDeclaration"), TEXT("unknown usage or usage index")), nullptr;
    }
    return GDynamicRHI->CreateVertexDeclaration(Elements);
}

FVertexShaderRHIRef RHICreateVertexShader(const FString& Name, std::string_view Source, FString& OutError)
{
    if (!GDynamicRHI)
        return OutError = TEXT("RHICreateVertexShader: no drawing backend"), nullptr;
    return GDynamicRHI->CreateVertexShader(Name, Source, OutError);
}

FPixelShaderRHIRef RHICreatePixelShader(const FString& Name, std::string_view Source, FString& OutError)
{
    if (!GDynamicRHI)
        return OutError = TEXT("RHICreatePixelShader: no drawing backend"), nullptr;
    return GDynamicRHI->CreatePixelShader(Name, Source, OutError);
}

FBoundShaderStateRHIRef RHICreateBoundShaderState(FVertexDeclarationRHIParamRef Declaration,
                                                  FVertexShaderRHIParamRef VertexShader,
                                                  FPixelShaderRHIParamRef PixelShader, FString& OutError)
{
    if (!GDynamicRHI)
        return OutError = TEXT("RHICreateBoundShaderState: no drawing backend"), nullptr;
    if (!Declaration || !VertexShader || !PixelShader)
        return OutError =
                   TEXT("RHICreateBoundShaderState: a declaration, a vertex and a pixel shader are needed"),
               nullptr;
    return GDynamicRHI->CreateBoundShaderState(Declaration, VertexShader, PixelShader, OutError);
}

FTexture2DRHIRef RHICreateTexture2D(uint32 SizeX, uint32 SizeY, EPixelFormat Format, uint32 NumMips,
                                    uint32 Flags)
{
    if (!HaveRHI(TEXT("RHICreateTexture2D")))
        return nullptr;
    if (SizeX == 0 || SizeY == 0 || SizeX > 16384 || SizeY > 16384)
        return Refuse(TEXT("RHICreateTexture2D"), TEXT("size outside 1..16384")), nullptr;
    if (Format != PF_A8R8G8B8 && Format != PF_G8 && Format != PF_FloatRGBA)
        return Refuse(TEXT("RHICreateTexture2D"), TEXT("format is not a texture format")), nullptr;
    uint32 MaxMips = 1;
    for (uint32 S = SizeX > SizeY ? SizeX : SizeY; S > 1; S >>= 1)
        ++MaxMips;
    if (NumMips == 0 || NumMips > MaxMips)
        return Refuse(TEXT("RHICreateTexture2D"), TEXT("mip count outside 1..the full chain")), nullptr;
    return GDynamicRHI->CreateTexture2D(SizeX, SizeY, Format, NumMips, Flags);
}

bool RHIUpdateTexture2D(FTexture2DRHIParamRef Texture, uint32 MipIndex, const void* Data, uint32 DataSize)
{
    if (!HaveRHI(TEXT("RHIUpdateTexture2D")))
        return false;
    if (!Texture || !Data)
        return Refuse(TEXT("RHIUpdateTexture2D"), TEXT("no texture or no data"));
    if (MipIndex >= Texture->NumMips)
        return Refuse(TEXT("RHIUpdateTexture2D"), TEXT("mip index past the texture's mips"));
    const uint32 MipX = Texture->SizeX >> MipIndex ? Texture->SizeX >> MipIndex : 1;
    const uint32 MipY = Texture->SizeY >> MipIndex ? Texture->SizeY >> MipIndex : 1;
    const uint32 BytesPerPixel = Texture->Format == PF_G8 ? 1 : Texture->Format == PF_FloatRGBA ? 8 : 4;
    if (uint64(MipX) * MipY * BytesPerPixel != DataSize)
        return Refuse(TEXT("RHIUpdateTexture2D"), TEXT("data size does not match the mip"));
    return GDynamicRHI->UpdateTexture2D(Texture, MipIndex, Data, DataSize);
}

FSurfaceRHIRef RHICreateTargetableSurface(uint32 SizeX, uint32 SizeY, EPixelFormat Format)
{
    if (!HaveRHI(TEXT("RHICreateTargetableSurface")))
        return nullptr;
    if (SizeX == 0 || SizeY == 0 || SizeX > 16384 || SizeY > 16384)
        return Refuse(TEXT("RHICreateTargetableSurface"), TEXT("size outside 1..16384")), nullptr;
    if (Format != PF_A8R8G8B8 && Format != PF_DepthStencil && Format != PF_FloatRGBA)
        return Refuse(TEXT("RHICreateTargetableSurface"), TEXT("format is not a target format")), nullptr;
    return GDynamicRHI->CreateTargetableSurface(SizeX, SizeY, Format);
}

FSurfaceRHIRef RHIGetBackBuffer()
{
    return HaveRHI(TEXT("RHIGetBackBuffer")) ? GDynamicRHI->GetBackBuffer() : nullptr;
}

void RHICopyToResolveTarget(FSurfaceRHIParamRef Source, FTexture2DRHIParamRef Dest)
{
    if (!HaveRHI(TEXT("RHICopyToResolveTarget")))
        return;
    if (!Source || !Dest || Source->Format == PF_DepthStencil)
        return void(Refuse(TEXT("RHICopyToResolveTarget"), TEXT("no colour surface or no texture")));
    if (Source->SizeX != Dest->SizeX || Source->SizeY != Dest->SizeY)
        return void(Refuse(TEXT("RHICopyToResolveTarget"), TEXT("surface and texture sizes differ")));
    GDynamicRHI->CopyToResolveTarget(Source, Dest);
}

bool RHIReadSurfaceData(FSurfaceRHIParamRef Surface, uint32 MinX, uint32 MinY, uint32 MaxX, uint32 MaxY,
                        FImage& Out)
{
    Out = FImage();
    if (!HaveRHI(TEXT("RHIReadSurfaceData")))
        return false;
    if (!Surface || Surface->Format == PF_DepthStencil)
        return Refuse(TEXT("RHIReadSurfaceData"), TEXT("no colour surface"));
    if (MinX >= MaxX || MinY >= MaxY || MaxX > Surface->SizeX || MaxY > Surface->SizeY)
        return Refuse(TEXT("RHIReadSurfaceData"), TEXT("rectangle empty or outside the surface"));
    return GDynamicRHI->ReadSurfaceData(Surface, MinX, MinY, MaxX, MaxY, Out);
}

void RHISetRenderTarget(FSurfaceRHIParamRef Color, FSurfaceRHIParamRef Depth)
{
    if (!HaveRHI(TEXT("RHISetRenderTarget")))
        return;
    if ((Color && Color->Format == PF_DepthStencil) || (Depth && Depth->Format != PF_DepthStencil))
        return void(Refuse(TEXT("RHISetRenderTarget"), TEXT("colour and depth surfaces swapped")));
    GDynamicRHI->SetRenderTarget(Color, Depth);
}

void RHISetViewport(uint32 MinX, uint32 MinY, float MinZ, uint32 MaxX, uint32 MaxY, float MaxZ)
{
    if (HaveRHI(TEXT("RHISetViewport")))
        GDynamicRHI->SetViewport(MinX, MinY, MinZ, MaxX, MaxY, MaxZ);
}
void RHISetScissorRect(bool bEnable, uint32 MinX, uint32 MinY, uint32 MaxX, uint32 MaxY)
{
    if (HaveRHI(TEXT("RHISetScissorRect")))
        GDynamicRHI->SetScissorRect(bEnable, MinX, MinY, MaxX, MaxY);
}
void RHISetBlendState(FBlendStateRHIParamRef State)
{
    if (HaveRHI(TEXT("RHISetBlendState")))
        GDynamicRHI->SetBlendState(State);
}
void RHISetDepthState(FDepthStateRHIParamRef State)
{
    if (HaveRHI(TEXT("RHISetDepthState")))
        GDynamicRHI->SetDepthState(State);
}
void RHISetRasterizerState(FRasterizerStateRHIParamRef State)
{
    if (HaveRHI(TEXT("RHISetRasterizerState")))
        GDynamicRHI->SetRasterizerState(State);
}
void RHISetColorWriteEnable(bool bEnable)
{
    if (HaveRHI(TEXT("RHISetColorWriteEnable")))
        GDynamicRHI->SetColorWriteEnable(bEnable);
}
void RHISetBoundShaderState(FBoundShaderStateRHIParamRef State)
{
    if (HaveRHI(TEXT("RHISetBoundShaderState")))
        GDynamicRHI->SetBoundShaderState(State);
}
void RHISetStreamSource(uint32 StreamIndex, FVertexBufferRHIParamRef VB, uint32 Stride)
{
    if (!HaveRHI(TEXT("RHISetStreamSource")))
        return;
    if (StreamIndex >= MaxVertexStreams)
        return void(Refuse(TEXT("RHISetStreamSource"), TEXT("stream index past 7")));
    GDynamicRHI->SetStreamSource(StreamIndex, VB, Stride);
}
void RHISetShaderParameter(int32 Location, const void* Data, uint32 NumBytes)
{
    if (!HaveRHI(TEXT("RHISetShaderParameter")))
        return;
    if (Location < 0 || !Data || NumBytes == 0)
        return; // an optional parameter the shader does not declare
    GDynamicRHI->SetShaderParameter(Location, Data, NumBytes);
}
void RHISetShaderTexture(int32 Location, FTextureRHIParamRef Texture, FSamplerStateRHIParamRef Sampler)
{
    if (!HaveRHI(TEXT("RHISetShaderTexture")) || Location < 0)
        return;
    GDynamicRHI->SetShaderTexture(Location, Texture, Sampler);
}
void RHIClear(bool bClearColor, const FLinearColor& Color, bool bClearDepth, float Depth, bool bClearStencil,
              uint32 Stencil)
{
    if (HaveRHI(TEXT("RHIClear")))
        GDynamicRHI->Clear(bClearColor, Color, bClearDepth, Depth, bClearStencil, Stencil);
}
void RHIDrawPrimitive(EPrimitiveType Type, uint32 BaseVertexIndex, uint32 NumPrimitives)
{
    if (!HaveRHI(TEXT("RHIDrawPrimitive")) || !CheckPrimitiveType(TEXT("RHIDrawPrimitive"), Type))
        return;
    if (NumPrimitives > 0)
        GDynamicRHI->DrawPrimitive(Type, BaseVertexIndex, NumPrimitives);
}
void RHIDrawIndexedPrimitive(FIndexBufferRHIParamRef IB, EPrimitiveType Type, int32 BaseVertexIndex,
                             uint32 MinIndex, uint32 NumVertices, uint32 StartIndex, uint32 NumPrimitives)
{
    const TCHAR* Call = TEXT("RHIDrawIndexedPrimitive");
    if (!HaveRHI(Call) || !CheckPrimitiveType(Call, Type))
        return;
    if (!IB)
        return void(Refuse(Call, TEXT("no index buffer")));
    if (NumPrimitives == 0)
        return;
    const uint64 Last = uint64(StartIndex) + RHIGetVertexCountForPrimitiveCount(NumPrimitives, Type);
    if (Last * IB->Stride > IB->Size)
        return void(Refuse(Call, TEXT("indices past the end of the index buffer")));
    GDynamicRHI->DrawIndexedPrimitive(IB, Type, BaseVertexIndex, MinIndex, NumVertices, StartIndex,
                                      NumPrimitives);
}
void RHIDrawPrimitiveUP(EPrimitiveType Type, uint32 NumPrimitives, const void* VertexData,
                        uint32 VertexStride)
{
    const TCHAR* Call = TEXT("RHIDrawPrimitiveUP");
    if (!HaveRHI(Call) || !CheckPrimitiveType(Call, Type))
        return;
    if (!VertexData || VertexStride == 0)
        return void(Refuse(Call, TEXT("no vertex data")));
    if (NumPrimitives > 0)
        GDynamicRHI->DrawPrimitiveUP(Type, NumPrimitives, VertexData, VertexStride);
}
void RHIDrawIndexedPrimitiveUP(EPrimitiveType Type, uint32 MinVertexIndex, uint32 NumVertices,
                               uint32 NumPrimitives, const void* IndexData, uint32 IndexStride,
                               const void* VertexData, uint32 VertexStride)
{
    const TCHAR* Call = TEXT("RHIDrawIndexedPrimitiveUP");
    if (!HaveRHI(Call) || !CheckPrimitiveType(Call, Type))
        return;
    if (!IndexData || !VertexData || VertexStride == 0 || NumVertices == 0)
        return void(Refuse(Call, TEXT("no index or vertex data")));
    if (IndexStride != 2 && IndexStride != 4)
        return void(Refuse(Call, TEXT("index stride is not 2 or 4")));
    if (NumPrimitives > 0)
        GDynamicRHI->DrawIndexedPrimitiveUP(Type, MinVertexIndex, NumVertices, NumPrimitives, IndexData,
                                            IndexStride, VertexData, VertexStride);
}
void RHIPresent()
{
    if (HaveRHI(TEXT("RHIPresent")))
        GDynamicRHI->Present();
}
void RHIFinish()
{
    if (HaveRHI(TEXT("RHIFinish")))
        GDynamicRHI->Finish();
}
