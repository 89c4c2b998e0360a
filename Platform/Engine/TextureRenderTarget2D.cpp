/*
 * Gives a texture a surface to draw into in place of stored pixels. Init and PostLoad check size
 * and format, then UpdateResource of the base class calls CreateResource, which describes the
 * surface from the members. CreateResource repeats the check because the members are public and
 * UpdateResource can be called without Init.
 */
#include "Platform/Engine/TextureRenderTarget2D.h"

#include "Platform/Core/Log.h"

IMPLEMENT_CLASS(UTextureRenderTarget2D)

void UTextureRenderTarget2D::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UTextureRenderTarget2D, SizeX, CPF_Edit);
    VDK_PROPERTY(UTextureRenderTarget2D, SizeY, CPF_Edit);
    VDK_PROPERTY(UTextureRenderTarget2D, Format, CPF_Edit);
}

void UTextureRenderTarget2D::PostLoad()
{
    Super::PostLoad();
    FString Error;
    if (ValidateRenderTargetSize(uint32(SizeX), uint32(SizeY), EPixelFormat(Format), Error))
        UpdateResource();
    else
        GLog->Logf(NAME_Error, TEXT("Render target %s: %s; it has no surface"), *GetPathName(), *Error);
}

bool UTextureRenderTarget2D::Init(uint32 InSizeX, uint32 InSizeY, EPixelFormat InFormat)
{
    FString Error;
    if (!ValidateRenderTargetSize(InSizeX, InSizeY, InFormat, Error))
    {
        GLog->Logf(NAME_Error, TEXT("Render target %s: %s"), *GetPathName(), *Error);
        return false;
    }
    // The members have to be set before UpdateResource, since CreateResource reads them and takes
    // no arguments.
    SizeX = int32(InSizeX);
    SizeY = int32(InSizeY);
    Format = InFormat;
    UpdateResource();
    return true;
}

FTexture* UTextureRenderTarget2D::CreateResource()
{
    FString Error;
    if (!ValidateRenderTargetSize(uint32(SizeX), uint32(SizeY), EPixelFormat(Format), Error))
        return nullptr;
    FTextureRenderTarget2DDesc D;
    D.SizeX = uint32(SizeX);
    D.SizeY = uint32(SizeY);
    D.Format = EPixelFormat(Format);
    D.ClearColor = ClearColor;
    GetSamplingDesc(D);
    return new FTextureRenderTarget2DResource(std::move(D));
}

FTextureRenderTargetResource* UTextureRenderTarget2D::GetRenderTargetResource() const
{
    // The downcast relies on CreateResource making no other type; a subclass that returns another
    // one would break it. Null stays null.
    return static_cast<FTextureRenderTarget2DResource*>(Resource);
}
