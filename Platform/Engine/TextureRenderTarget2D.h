// A texture drawn into at run time: a canvas or a scene renders into its
// surface, materials and the canvas sample it like any other texture.
#pragma once

#include "Platform/Engine/Texture2D.h"

class UTextureRenderTarget2D : public UTexture
{
    DECLARE_CLASS(UTextureRenderTarget2D, UTexture, CLASS_None, Engine)

public:
    static void StaticRegisterProperties(UClass* Class);
    void PostLoad() override;
    FTexture* CreateResource() override;

    // Sets size and format and remakes the resource. False (target
    // unchanged) with an error naming the target when the size or format
    // cannot be a render target.
    bool Init(uint32 InSizeX, uint32 InSizeY, EPixelFormat InFormat = PF_A8R8G8B8);

    // The resource to draw into; null before Init or after a failed one.
    FTextureRenderTargetResource* GetRenderTargetResource() const;

    uint32 GetSurfaceWidth() const { return uint32(SizeX); }
    uint32 GetSurfaceHeight() const { return uint32(SizeY); }

    int32 SizeX = 0;
    int32 SizeY = 0;
    uint8 Format = PF_A8R8G8B8; // EPixelFormat
    // What a new surface holds before anything is drawn.
    FLinearColor ClearColor{0.0f, 1.0f, 0.0f, 1.0f};
};
