// Textures as assets: UTexture (sampling settings, the render resource) and
// UTexture2D (size, format, mips; residency queries). Mips are saved in the
// texture's package as native data after its properties.
#pragma once

#include "Platform/Core/Object/ObjectModel.h"
#include "Platform/Render/TextureResource.h"

#include <memory>

class UTexture : public UObject
{
    DECLARE_CLASS(UTexture, UObject, CLASS_Abstract, Engine)

public:
    static void StaticRegisterProperties(UClass* Class);
    void BeginDestroy() override;

    // The render resource; null before UpdateResource.
    FTexture* Resource = nullptr;
    // Remakes the render resource from the current data (release then init
    // through render commands).
    virtual void UpdateResource();
    // Releases the render resource (waits for the rendering thread).
    void ReleaseResource();
    virtual FTexture* CreateResource() { return nullptr; }
    // The sampling settings and path name, for a resource's description.
    void GetSamplingDesc(FTextureSamplingDesc& Out) const;

    uint8 Filter = SF_Bilinear; // ESamplerFilter
    uint8 AddressX = AM_Wrap;   // ESamplerAddressMode
    uint8 AddressY = AM_Wrap;
    uint8 SRGB = 0;
    uint8 bForceMiplevelsToBeResident = 0;
    // The texture LOD group (index into the group table) and the compression
    // kind (1 and 3: normal maps).
    uint8 LODGroup = 0;
    uint8 CompressionSettings = 0;

private:
    std::unique_ptr<FTexture> OwnedResource;
};

class UTexture2D : public UTexture
{
    DECLARE_CLASS(UTexture2D, UTexture, CLASS_None, Engine)

public:
    static void StaticRegisterProperties(UClass* Class);
    // Properties, then the mips (count, then size and bytes of each).
    // A mip chain that does not fit its size or format is an error naming
    // the texture; the texture then has no mips (the default texture draws).
    void Serialize(FArchive& Ar) override;
    void PostLoad() override;
    FTexture* CreateResource() override;

    // Sets size, format and the mips of RGBA8 pixels (mip 0 of SizeX x SizeY,
    // top row first), making the smaller mips by box filter when bMakeMips.
    // False (texture unchanged) when the data does not fit the size.
    bool Init(uint32 InSizeX, uint32 InSizeY, const TArray<uint8>& Rgba8, bool bMakeMips);

    uint32 GetSurfaceWidth() const { return SizeX; }
    uint32 GetSurfaceHeight() const { return SizeY; }
    int32 GetNumMips() const { return int32(Mips.size()); }
    // Every mip is resident (this platform keeps all mips loaded).
    bool IsFullyStreamedIn() const;
    // Asks for all mips to stay resident for Seconds (the engine's streaming
    // hint; here every mip is resident already).
    void SetForceMipLevelsToBeResident(float Seconds);
    // Waits for pending texture streaming (none is pending here).
    static void FlushResourceStreaming();

    int32 SizeX = 0;
    int32 SizeY = 0;
    uint8 Format = PF_A8R8G8B8; // EPixelFormat
    int32 ResidentMips = 0;
    TArray<FTexture2DMipData> Mips;
    // Where the texture was imported from (for errors).
    FString SourceFilePath;
};

// Imports a PNG as a texture of Outer named Name (mips made, RGBA8). Null
// with OutError naming the file and the object when the file does not read.
UTexture2D* ImportTexture2DFromPng(UObject* Outer, FName Name, const FString& PngPath, FString& OutError);
