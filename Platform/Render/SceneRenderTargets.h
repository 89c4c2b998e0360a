// The scene's targets: scene colour (drawn into, copied to a texture the
// effects sample), the previous frame's scene colour, and depth. They grow
// to the largest size asked for, or follow the size exactly while the
// exact-size flag is set.
#pragma once

#include "Platform/Render/RenderResource.h"
#include "Platform/Render/TextureResource.h"

class FSceneRenderTargets : public FRenderResource
{
public:
    // Makes or remakes the targets for a size; rendering thread.
    void Allocate(uint32 SizeX, uint32 SizeY);
    void SetExactSize(bool bExact) { bExactSize = bExact; }
    bool IsExactSize() const { return bExactSize; }

    uint32 GetBufferSizeX() const { return BufferSizeX; }
    uint32 GetBufferSizeY() const { return BufferSizeY; }

    void BeginRenderingSceneColor();
    // Copies the scene colour into its texture (what distortion and blur read).
    void ResolveSceneColor();
    // Keeps this frame's resolved scene colour as the previous one.
    void SavePreviousSceneColor();

    FSurfaceRHIParamRef GetSceneColorSurface() const { return SceneColorSurface; }
    FTextureRHIParamRef GetSceneColorTexture() const { return SceneColorTexture; }
    FTextureRHIParamRef GetPreviousSceneColorTexture() const { return PreviousSceneColorTexture; }
    FSurfaceRHIParamRef GetSceneDepthSurface() const { return SceneDepthSurface; }

    void InitDynamicRHI() override;
    void ReleaseDynamicRHI() override;
    FString GetFriendlyName() const override { return TEXT("scene render targets"); }

private:
    uint32 BufferSizeX = 0;
    uint32 BufferSizeY = 0;
    bool bExactSize = false;
    FSurfaceRHIRef SceneColorSurface;
    FTextureRHIRef SceneColorTexture;
    FTextureRHIRef PreviousSceneColorTexture;
    FSurfaceRHIRef SceneDepthSurface;
};

FSceneRenderTargets& GetSceneRenderTargets();

// The scene colour as a render-target texture: sampled elsewhere (the
// viewport draw hands it to the canvas) or drawn into by a canvas.
class FSceneColorTextureProxy : public FTextureRenderTargetResource
{
public:
    FTextureRHIParamRef GetTexture() const { return GetSceneRenderTargets().GetSceneColorTexture(); }
    FTextureRHIParamRef GetResolveTexture() const override { return GetTexture(); }
    FSurfaceRHIRef GetRenderTargetSurface() const override
    {
        return GetSceneRenderTargets().GetSceneColorSurface();
    }
    uint32 GetSizeX() const override { return GetSceneRenderTargets().GetBufferSizeX(); }
    uint32 GetSizeY() const override { return GetSceneRenderTargets().GetBufferSizeY(); }
    FString GetFriendlyName() const override { return TEXT("scene colour"); }
};
