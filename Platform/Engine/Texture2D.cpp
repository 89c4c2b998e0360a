/*
 * Holds a texture's pixels and sampling settings on the game side and describes them to a render
 * resource that is set up and released through render commands. Pixels come in by loading a
 * package, through Init from RGBA8 data, or from a PNG import. PostLoad makes the resource after a
 * load; after Init or an import, the caller has to call UpdateResource before Resource is set.
 * Resource is the raw pointer to the object that OwnedResource keeps alive, so the two have to
 * change together.
 */
#include "Platform/Engine/Texture2D.h"

#include "Platform/Core/Log.h"
#include "Platform/Render/ImageFile.h"
#include "Platform/Render/RenderingThread.h"

IMPLEMENT_CLASS(UTexture)
IMPLEMENT_CLASS(UTexture2D)

void UTexture::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UTexture, Filter, CPF_Edit);
    VDK_PROPERTY(UTexture, AddressX, CPF_Edit);
    VDK_PROPERTY(UTexture, AddressY, CPF_Edit);
    VDK_PROPERTY(UTexture, SRGB, CPF_Edit);
    VDK_PROPERTY(UTexture, bForceMiplevelsToBeResident, CPF_Edit);
    VDK_PROPERTY(UTexture, LODGroup, CPF_Edit);
    VDK_PROPERTY(UTexture, CompressionSettings, CPF_Edit);
}

void UTexture::UpdateResource()
{
    // The old resource has to go first: the reset on the next line would otherwise delete it while
    // queued render commands may still use it.
    ReleaseResource();
    OwnedResource.reset(CreateResource());
    Resource = OwnedResource.get();
    // CreateResource may return null, as it does for a texture without mips; then nothing is
    // queued and Resource stays null.
    if (Resource)
        BeginInitResource(Resource);
}

void UTexture::ReleaseResource()
{
    // Makes a second call harmless and spares the wait for a texture that has no resource.
    if (!Resource)
        return;
    BeginReleaseResource(Resource);
    // The release above is only queued. The flush waits until the rendering thread has run it and
    // the commands queued before it; deleting the object earlier would leave those commands with a
    // dangling pointer.
    FlushRenderingCommands();
    Resource = nullptr;
    OwnedResource.reset();
}

void UTexture::GetSamplingDesc(FTextureSamplingDesc& Out) const
{
    Out.Filter = ESamplerFilter(Filter);
    Out.AddressX = ESamplerAddressMode(AddressX);
    Out.AddressY = ESamplerAddressMode(AddressY);
    Out.Name = GetPathName();
}

void UTexture::BeginDestroy()
{
    ReleaseResource();
    Super::BeginDestroy();
}

void UTexture2D::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UTexture2D, SizeX, CPF_EditConst);
    VDK_PROPERTY(UTexture2D, SizeY, CPF_EditConst);
    VDK_PROPERTY(UTexture2D, Format, CPF_EditConst);
    VDK_PROPERTY(UTexture2D, SourceFilePath, CPF_EditConst);
}

void UTexture2D::Serialize(FArchive& Ar)
{
    Super::Serialize(Ar);
    // When saving, the count comes from the array; when loading, the stream overwrites it. One
    // sequence of statements thus serves both directions and keeps the saved layout the same.
    int32 NumMips = int32(Mips.size());
    Ar << NumMips;
    if (Ar.IsLoading())
    {
        Mips.clear();
        // Checked before the resize, so that a damaged count cannot ask for a huge allocation.
        // Init makes at most 14 mips, for a side of 8192 (2 to the 13th, down to 1).
        if (NumMips < 0 || NumMips > 16)
        {
            Ar.SetError(FString::Printf(TEXT("texture %s: %d mips"), *GetPathName(), NumMips));
            return;
        }
        Mips.resize(size_t(NumMips));
    }
    for (FTexture2DMipData& M : Mips)
    {
        Ar << M.SizeX << M.SizeY << M.Data;
        if (Ar.IsError())
            break;
    }
    if (Ar.IsLoading())
    {
        FString Error;
        // The tests stop at the first failure: the mips are examined only when the stream itself
        // read without an error.
        if (Ar.IsError() || !ValidateTextureMips(EPixelFormat(Format), Mips, Error) ||
            Mips[0].SizeX != uint32(SizeX) || Mips[0].SizeY != uint32(SizeY))
        {
            // No stream error and no message from the mip check leaves the size comparison as the
            // reason.
            if (!Ar.IsError() && Error.IsEmpty())
                Error = FString::Printf(TEXT("size %dx%d differs from its first mip"), SizeX, SizeY);
            // A texture that does not read draws as the default texture; the package still loads.
            GLog->Logf(NAME_Error, TEXT("Texture %s (from %s): %s; the default texture is used"),
                       *GetPathName(), *SourceFilePath, Ar.IsError() ? *Ar.GetError() : *Error);
            Mips.clear();
        }
        ResidentMips = int32(Mips.size());
    }
}

void UTexture2D::PostLoad()
{
    Super::PostLoad();
    // By now the format, the sampling settings and the mips have been read, and CreateResource
    // needs all of them.
    UpdateResource();
}

FTexture* UTexture2D::CreateResource()
{
    if (Mips.empty())
        return nullptr;
    FTexture2DResourceDesc D;
    D.Format = EPixelFormat(Format);
    D.Mips = Mips;
    GetSamplingDesc(D);
    D.bSRGB = SRGB != 0;
    // The caller owns the new object; UpdateResource puts it into OwnedResource.
    return new FTexture2DResource(std::move(D));
}

bool UTexture2D::Init(uint32 InSizeX, uint32 InSizeY, const TArray<uint8>& Rgba8, bool bMakeMips)
{
    // A 4 x 2 image needs exactly 32 bytes. All checks come before the first member is written,
    // which is what leaves a refused texture unchanged.
    if (InSizeX == 0 || InSizeY == 0 || InSizeX > 8192 || InSizeY > 8192 ||
        Rgba8.size() != size_t(InSizeX) * InSizeY * 4)
        return false;
    TArray<FTexture2DMipData> NewMips;
    NewMips.push_back({InSizeX, InSizeY, Rgba8});
    // Each side halves, rounding down, and stops at 1: 5 x 2 gives 2 x 1 and then 1 x 1, three
    // mips in all.
    while (bMakeMips && (NewMips.back().SizeX > 1 || NewMips.back().SizeY > 1))
    {
        const FTexture2DMipData& Src = NewMips.back();
        FTexture2DMipData Dst{std::max(1u, Src.SizeX / 2), std::max(1u, Src.SizeY / 2), {}};
        Dst.Data.resize(size_t(Dst.SizeX) * Dst.SizeY * 4);
        for (uint32 Y = 0; Y < Dst.SizeY; ++Y)
            for (uint32 X = 0; X < Dst.SizeX; ++X)
                for (uint32 C = 0; C < 4; ++C)
                {
                    uint32 Sum = 0, N = 0;
                    for (uint32 DY = 0; DY < 2; ++DY)
                        for (uint32 DX = 0; DX < 2; ++DX)
                        {
                            // The clamp matters where a source side is already 1: from 2 x 1, both
                            // values of DY read row 0, so each texel counts twice and N is still
                            // 4.
                            const uint32 SX = std::min(Src.SizeX - 1, X * 2 + DX);
                            const uint32 SY = std::min(Src.SizeY - 1, Y * 2 + DY);
                            Sum += Src.Data[(size_t(SY) * Src.SizeX + SX) * 4 + C];
                            ++N;
                        }
                    // Adding half of N rounds to the nearest value: a sum of 6 gives (6 + 2) / 4 =
                    // 2, where plain division gives 1.
                    Dst.Data[(size_t(Y) * Dst.SizeX + X) * 4 + C] = uint8((Sum + N / 2) / N);
                }
        // Src refers into NewMips, and push_back may move the array, so the new mip is filled
        // apart and added only after the last read of Src.
        NewMips.push_back(std::move(Dst));
    }
    SizeX = int32(InSizeX);
    SizeY = int32(InSizeY);
    Format = PF_A8R8G8B8;
    Mips = std::move(NewMips);
    ResidentMips = int32(Mips.size());
    return true;
}

bool UTexture2D::IsFullyStreamedIn() const
{
    return ResidentMips == GetNumMips();
}

void UTexture2D::SetForceMipLevelsToBeResident(float Seconds)
{
    // Only the sign of Seconds is kept: a positive value sets the flag with no countdown here,
    // zero or less clears it.
    bForceMiplevelsToBeResident = Seconds > 0.0f ? 1 : 0;
}

void UTexture2D::FlushResourceStreaming()
{
    FlushRenderingCommands();
}

UTexture2D* ImportTexture2DFromPng(UObject* Outer, FName Name, const FString& PngPath, FString& OutError)
{
    FImage Image;
    FString Error;
    if (!appLoadPng(PngPath, Image, Error))
    {
        OutError = FString::Printf(TEXT("Texture %s from %s: %s"), *Name.ToString(), *PngPath, *Error);
        return nullptr;
    }
    UTexture2D* Texture = ConstructObject<UTexture2D>(Outer, Name, RF_Public | RF_Standalone);
    // An image with a side above 8192 may decode but is refused by Init, hence the size in the
    // message.
    if (!Texture || !Texture->Init(uint32(Image.SizeX), uint32(Image.SizeY), Image.Pixels, true))
    {
        OutError = FString::Printf(TEXT("Texture %s from %s: cannot be made (%dx%d)"), *Name.ToString(),
                                   *PngPath, Image.SizeX, Image.SizeY);
        return nullptr;
    }
    Texture->SourceFilePath = PngPath;
    return Texture;
}
