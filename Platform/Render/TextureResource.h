// Textures on the render side: the resource of a 2D texture, made from a
// copy of its mips.
#pragma once

#include "Platform/Render/Canvas.h"
#include "Platform/Render/RenderResource.h"

// One mip: tightly packed rows, top row first.
struct FTexture2DMipData
{
    uint32 SizeX = 0;
    uint32 SizeY = 0;
    TArray<uint8> Data;
};

// Bytes of a mip of that size and format (0 for a format without a size).
uint32 CalcTextureMipSize(uint32 SizeX, uint32 SizeY, EPixelFormat Format);
// Checks a mip chain: each mip half the size of the one before (at least 1),
// data of the format's size. False with OutError naming the first fault.
bool ValidateTextureMips(EPixelFormat Format, const TArray<FTexture2DMipData>& Mips, FString& OutError);

// How a texture is sampled, and its name for logs.
struct FTextureSamplingDesc
{
    ESamplerFilter Filter = SF_Bilinear;
    ESamplerAddressMode AddressX = AM_Wrap;
    ESamplerAddressMode AddressY = AM_Wrap;
    FString Name;

    FSamplerStateRHIRef CreateSamplerState() const;
};

struct FTexture2DResourceDesc : FTextureSamplingDesc
{
    EPixelFormat Format = PF_A8R8G8B8;
    TArray<FTexture2DMipData> Mips;
    bool bSRGB = false;
};

// The resource of a UTexture2D. Mips from FirstResidentMip on are uploaded.
class FTexture2DResource : public FTexture
{
public:
    explicit FTexture2DResource(FTexture2DResourceDesc InDesc, uint32 InFirstResidentMip = 0);
    void InitRHI() override;
    uint32 GetSizeX() const override;
    uint32 GetSizeY() const override;
    FString GetFriendlyName() const override { return Desc.Name; }
    uint32 GetNumResidentMips() const;
    const FTexture2DResourceDesc& GetDesc() const { return Desc; }

private:
    FTexture2DResourceDesc Desc;
    uint32 FirstResidentMip;
};

// A texture that is also drawn into: its colour surface is the target, and
// the texture is what samplers read once the surface is resolved.
class FTextureRenderTargetResource : public FTexture, public FRenderTarget
{
public:
    // Copies what was drawn into the surface to the sampled texture.
    virtual void UpdateResolve();
    uint32 GetRenderTargetSizeX() const override { return GetSizeX(); }
    uint32 GetRenderTargetSizeY() const override { return GetSizeY(); }
    // The texture the surface resolves into (may differ from TextureRHI).
    virtual FTextureRHIParamRef GetResolveTexture() const { return TextureRHI; }
};

struct FTextureRenderTarget2DDesc : FTextureSamplingDesc
{
    uint32 SizeX = 0;
    uint32 SizeY = 0;
    EPixelFormat Format = PF_A8R8G8B8;
    FLinearColor ClearColor{0.0f, 1.0f, 0.0f, 1.0f};
};

// The resource of a UTextureRenderTarget2D: a colour surface of the size,
// cleared to its clear colour when made, and its resolve texture.
class FTextureRenderTarget2DResource : public FTextureRenderTargetResource
{
public:
    explicit FTextureRenderTarget2DResource(FTextureRenderTarget2DDesc InDesc) : Desc(std::move(InDesc)) {}
    void InitDynamicRHI() override;
    void ReleaseDynamicRHI() override;
    FSurfaceRHIRef GetRenderTargetSurface() const override { return Surface; }
    uint32 GetSizeX() const override { return Desc.SizeX; }
    uint32 GetSizeY() const override { return Desc.SizeY; }
    FString GetFriendlyName() const override { return Desc.Name; }
    const FTextureRenderTarget2DDesc& GetDesc() const { return Desc; }

private:
    FTextureRenderTarget2DDesc Desc;
    FSurfaceRHIRef Surface;
};

// Whether a render target of that size and format can be made; false with
// OutError naming the fault.
bool ValidateRenderTargetSize(uint32 SizeX, uint32 SizeY, EPixelFormat Format, FString& OutError);
