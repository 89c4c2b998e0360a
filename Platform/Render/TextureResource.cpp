/*
 * Checks mip chains and render target sizes, and turns the accepted ones into RHI textures,
 * surfaces and samplers. A plain texture uploads its mips from the first resident one down, so its
 * reported size is that of the largest uploaded mip, not of Mips[0]. A render target is drawn
 * through a surface, and samplers see the result only after UpdateResolve copies it over. Both
 * paths reject formats for which CalcTextureMipSize gives 0; a failed check is logged and creates
 * nothing.
 */
#include "Platform/Render/TextureResource.h"

#include "Platform/Core/Log.h"

#include <algorithm>

uint32 CalcTextureMipSize(uint32 SizeX, uint32 SizeY, EPixelFormat Format)
{
    switch (Format)
    {
        case PF_A8R8G8B8:
            return SizeX * SizeY * 4;
        case PF_G8:
            return SizeX * SizeY;
        case PF_FloatRGBA:
            return SizeX * SizeY * 8;
        // A result of 0 marks the format as unsupported. Both validators probe for it with a 1x1
        // size, so a new case here opens the format to textures and render targets alike.
        default:
            return 0;
    }
}

bool ValidateTextureMips(EPixelFormat Format, const TArray<FTexture2DMipData>& Mips, FString& OutError)
{
    constexpr uint32 MaxSize = 8192;
    if (Mips.empty())
    {
        OutError = TEXT("no mips");
        return false;
    }
    if (CalcTextureMipSize(1, 1, Format) == 0)
    {
        OutError = FString::Printf(TEXT("pixel format %s cannot be a texture"), GetPixelFormatName(Format));
        return false;
    }
    for (size_t I = 0; I < Mips.size(); ++I)
    {
        const FTexture2DMipData& M = Mips[I];
        // A 256x64 chain goes 128x32, 64x16 and on to 2x1 at mip 7, where 64 >> 7 is 0 and max
        // lifts it to 1. Mip 0 is compared with itself, so only the range tests can fail it.
        const uint32 WantX = I == 0 ? M.SizeX : std::max(1u, Mips[0].SizeX >> I);
        const uint32 WantY = I == 0 ? M.SizeY : std::max(1u, Mips[0].SizeY >> I);
        if (M.SizeX == 0 || M.SizeY == 0 || M.SizeX > MaxSize || M.SizeY > MaxSize || M.SizeX != WantX ||
            M.SizeY != WantY)
        {
            OutError = FString::Printf(TEXT("mip %d is %ux%u, expected %ux%u"), int32(I), M.SizeX, M.SizeY,
                                       WantX, WantY);
            return false;
        }
        if (M.Data.size() != CalcTextureMipSize(M.SizeX, M.SizeY, Format))
        {
            OutError = FString::Printf(TEXT("mip %d has %d bytes, expected %u"), int32(I),
                                       int32(M.Data.size()), CalcTextureMipSize(M.SizeX, M.SizeY, Format));
            return false;
        }
    }
    return true;
}

FTexture2DResource::FTexture2DResource(FTexture2DResourceDesc InDesc, uint32 InFirstResidentMip)
    : Desc(std::move(InDesc)), FirstResidentMip(InFirstResidentMip)
{
    // With 5 mips, a first resident mip of 9 becomes 4, so at least one mip stays resident. An
    // empty chain keeps the value, which is why the getters test for emptiness before they index.
    if (!Desc.Mips.empty() && FirstResidentMip >= Desc.Mips.size())
        FirstResidentMip = uint32(Desc.Mips.size()) - 1;
}

uint32 FTexture2DResource::GetNumResidentMips() const
{
    return Desc.Mips.empty() ? 0 : uint32(Desc.Mips.size()) - FirstResidentMip;
}

uint32 FTexture2DResource::GetSizeX() const
{
    return Desc.Mips.empty() ? 0 : Desc.Mips[FirstResidentMip].SizeX;
}

uint32 FTexture2DResource::GetSizeY() const
{
    return Desc.Mips.empty() ? 0 : Desc.Mips[FirstResidentMip].SizeY;
}

void FTexture2DResource::InitRHI()
{
    FString Error;
    if (!ValidateTextureMips(Desc.Format, Desc.Mips, Error))
    {
        GLog->Logf(NAME_Error, TEXT("Texture %s: %s"), *Desc.Name, *Error);
        return;
    }
    const uint32 NumMips = GetNumResidentMips();
    TextureRHI = RHICreateTexture2D(GetSizeX(), GetSizeY(), Desc.Format, NumMips,
                                    Desc.bSRGB ? TexCreate_SRGB : TexCreate_None);
    if (!TextureRHI)
        return;
    // Level 0 of the RHI texture is Desc.Mips[FirstResidentMip]: with 10 mips and a first resident
    // mip of 2, levels 0 to 7 take mips 2 to 9.
    for (uint32 Mip = 0; Mip < NumMips; ++Mip)
    {
        const FTexture2DMipData& M = Desc.Mips[FirstResidentMip + Mip];
        RHIUpdateTexture2D(TextureRHI, Mip, M.Data.data(), uint32(M.Data.size()));
    }
    SamplerStateRHI = Desc.CreateSamplerState();
}

FSamplerStateRHIRef FTextureSamplingDesc::CreateSamplerState() const
{
    FSamplerStateInitializerRHI S;
    S.Filter = Filter;
    S.AddressU = AddressX;
    S.AddressV = AddressY;
    S.AddressW = AM_Wrap;
    return RHICreateSamplerState(S);
}

void FTextureRenderTargetResource::UpdateResolve()
{
    const FSurfaceRHIRef Surface = GetRenderTargetSurface();
    if (Surface && GetResolveTexture())
        RHICopyToResolveTarget(Surface, GetResolveTexture());
}

bool ValidateRenderTargetSize(uint32 SizeX, uint32 SizeY, EPixelFormat Format, FString& OutError)
{
    constexpr uint32 MaxSize = 8192;
    if (SizeX == 0 || SizeY == 0 || SizeX > MaxSize || SizeY > MaxSize)
        OutError = FString::Printf(TEXT("size %ux%u is outside 1..%u"), SizeX, SizeY, MaxSize);
    else if (CalcTextureMipSize(1, 1, Format) == 0)
        OutError =
            FString::Printf(TEXT("pixel format %s cannot be a render target"), GetPixelFormatName(Format));
    else
        return true;
    return false;
}

void FTextureRenderTarget2DResource::InitDynamicRHI()
{
    FString Error;
    if (!ValidateRenderTargetSize(Desc.SizeX, Desc.SizeY, Desc.Format, Error))
    {
        GLog->Logf(NAME_Error, TEXT("Render target %s: %s"), *Desc.Name, *Error);
        return;
    }
    Surface = RHICreateTargetableSurface(Desc.SizeX, Desc.SizeY, Desc.Format);
    TextureRHI = RHICreateTexture2D(Desc.SizeX, Desc.SizeY, Desc.Format, 1, TexCreate_ResolveTarget);
    SamplerStateRHI = Desc.CreateSamplerState();
    if (!Surface)
        return;
    // A new target starts as its clear colour, drawn or not.
    RHISetRenderTarget(Surface, nullptr);
    RHISetViewport(0, 0, 0.0f, Desc.SizeX, Desc.SizeY, 1.0f);
    RHIClear(true, Desc.ClearColor, false, 1.0f, false, 0);
    // The clear reached only the surface; without this copy samplers would not see the clear
    // colour.
    UpdateResolve();
    // This binds the back buffer whatever target was bound before, so a caller in the middle of a
    // pass must set its own target again.
    RHISetRenderTarget(RHIGetBackBuffer(), nullptr);
}

void FTextureRenderTarget2DResource::ReleaseDynamicRHI()
{
    Surface.SafeRelease();
    TextureRHI.SafeRelease();
    SamplerStateRHI.SafeRelease();
}
