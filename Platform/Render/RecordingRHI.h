// The recording backend: makes no GL objects and logs every call with its
// arguments as one text line, for tests that check what was drawn.
#pragma once

#include "Platform/Render/RHI.h"

#include <mutex>
#include <string>

// Lines read like "CreateVertexBuffer VB1 Size=48 Dynamic=0" and
// "DrawPrimitive PT_TriangleList Base=0 Prims=2"; resources are named by
// kind and a number counting from 1 per recorder (BS blend, DS depth,
// RS rasterizer, SS sampler, VB, IB, VD declaration, VS, PS, BSS, TX
// texture, SF surface, BB the back buffer).
class FRecordingRHI : public FDynamicRHI
{
public:
    // A back buffer of that size.
    explicit FRecordingRHI(uint32 BackBufferSizeX = 1280, uint32 BackBufferSizeY = 720);
    ~FRecordingRHI() override;

    // The lines so far, and taking them (the log starts again empty).
    TArray<std::string> GetLines() const;
    TArray<std::string> TakeLines();
    // Every line, each ended by LF.
    std::string GetText() const;
    // Read-backs fill each pixel with this colour (R, G, B, A).
    void SetReadBackColor(FColor Color) { ReadBackColor = Color; }

    ERHIBackend GetBackend() const override { return ERHIBackend::Recording; }
    FString GetDescription() const override { return TEXT("recording"); }

    FBlendStateRHIRef CreateBlendState(const FBlendStateInitializerRHI& Init) override;
    FDepthStateRHIRef CreateDepthState(const FDepthStateInitializerRHI& Init) override;
    FRasterizerStateRHIRef CreateRasterizerState(const FRasterizerStateInitializerRHI& Init) override;
    FSamplerStateRHIRef CreateSamplerState(const FSamplerStateInitializerRHI& Init) override;
    FVertexBufferRHIRef CreateVertexBuffer(uint32 Size, const void* Data, bool bDynamic) override;
    FIndexBufferRHIRef CreateIndexBuffer(uint32 Stride, uint32 Size, const void* Data,
                                         bool bDynamic) override;
    bool UpdateVertexBuffer(FVertexBufferRHIParamRef VB, uint32 Offset, uint32 Size,
                            const void* Data) override;
    bool UpdateIndexBuffer(FIndexBufferRHIParamRef IB, uint32 Offset, uint32 Size, const void* Data) override;
    FVertexDeclarationRHIRef CreateVertexDeclaration(const FVertexDeclarationElementList& Elements) override;
    FVertexShaderRHIRef CreateVertexShader(const FString& Name, std::string_view Source,
                                           FString& OutError) override;
    FPixelShaderRHIRef CreatePixelShader(const FString& Name, std::string_view Source,
                                         FString& OutError) override;
    FBoundShaderStateRHIRef CreateBoundShaderState(FVertexDeclarationRHIParamRef Declaration,
                                                   FVertexShaderRHIParamRef VertexShader,
                                                   FPixelShaderRHIParamRef PixelShader,
                                                   FString& OutError) override;
    FTexture2DRHIRef CreateTexture2D(uint32 SizeX, uint32 SizeY, EPixelFormat Format, uint32 NumMips,
                                     uint32 Flags) override;
    bool UpdateTexture2D(FTexture2DRHIParamRef Texture, uint32 MipIndex, const void* Data,
                         uint32 DataSize) override;
    FSurfaceRHIRef CreateTargetableSurface(uint32 SizeX, uint32 SizeY, EPixelFormat Format) override;
    FSurfaceRHIRef GetBackBuffer() override;
    void CopyToResolveTarget(FSurfaceRHIParamRef Source, FTexture2DRHIParamRef Dest) override;
    bool ReadSurfaceData(FSurfaceRHIParamRef Surface, uint32 MinX, uint32 MinY, uint32 MaxX, uint32 MaxY,
                         FImage& Out) override;
    void SetRenderTarget(FSurfaceRHIParamRef Color, FSurfaceRHIParamRef Depth) override;
    void SetViewport(uint32 MinX, uint32 MinY, float MinZ, uint32 MaxX, uint32 MaxY, float MaxZ) override;
    void SetScissorRect(bool bEnable, uint32 MinX, uint32 MinY, uint32 MaxX, uint32 MaxY) override;
    void SetBlendState(FBlendStateRHIParamRef State) override;
    void SetDepthState(FDepthStateRHIParamRef State) override;
    void SetRasterizerState(FRasterizerStateRHIParamRef State) override;
    void SetColorWriteEnable(bool bEnable) override;
    void SetBoundShaderState(FBoundShaderStateRHIParamRef State) override;
    void SetStreamSource(uint32 StreamIndex, FVertexBufferRHIParamRef VB, uint32 Stride) override;
    void SetShaderParameter(int32 Location, const void* Data, uint32 NumBytes) override;
    void SetShaderTexture(int32 Location, FTextureRHIParamRef Texture,
                          FSamplerStateRHIParamRef Sampler) override;
    void Clear(bool bClearColor, const FLinearColor& Color, bool bClearDepth, float Depth, bool bClearStencil,
               uint32 Stencil) override;
    void DrawPrimitive(EPrimitiveType Type, uint32 BaseVertexIndex, uint32 NumPrimitives) override;
    void DrawIndexedPrimitive(FIndexBufferRHIParamRef IB, EPrimitiveType Type, int32 BaseVertexIndex,
                              uint32 MinIndex, uint32 NumVertices, uint32 StartIndex,
                              uint32 NumPrimitives) override;
    void DrawPrimitiveUP(EPrimitiveType Type, uint32 NumPrimitives, const void* VertexData,
                         uint32 VertexStride) override;
    void DrawIndexedPrimitiveUP(EPrimitiveType Type, uint32 MinVertexIndex, uint32 NumVertices,
                                uint32 NumPrimitives, const void* IndexData, uint32 IndexStride,
                                const void* VertexData, uint32 VertexStride) override;
    void Present() override;
    void Finish() override;

    // Called by the resources' destructors: "Release VB1".
    void LogRelease(const std::string& Handle);

private:
    void Log(std::string Line);
    std::string NewHandle(const char* Kind);
    FBoundShaderStateRHIParamRef CurrentBoundShaderState = nullptr;

    mutable std::mutex Lock;
    TArray<std::string> Lines;
    TArray<uint32> Counters;
    FSurfaceRHIRef BackBuffer;
    FColor ReadBackColor{0, 0, 0, 255};
    std::shared_ptr<bool> Alive; // resources outliving the recorder log nothing
};

// The handle text of a resource the recorder made ("VB1"), "null" for none
// and "?" for another backend's.
std::string RecordingHandleOf(const FRHIResource* Resource);

// The uniforms a GLSL source declares ("uniform vec4 Color;", arrays
// included), in order; Location is the order counting from 0. The
// recording backend's parameter maps come from it.
TArray<FShaderParameterInfo> ParseGlslUniforms(std::string_view Source);
