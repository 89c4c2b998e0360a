/*
 * Keeps the surfaces the scene is drawn into and the textures its colour is copied to, all of one
 * size. Allocate sets that size and creates them; drawing then binds the surfaces, resolves colour
 * into a texture and swaps the two textures to keep the earlier image.
 */
#include "Platform/Render/SceneRenderTargets.h"

void FSceneRenderTargets::Allocate(uint32 SizeX, uint32 SizeY)
{
    uint32 NewX = SizeX, NewY = SizeY;
    if (!bExactSize)
    {
        // Each axis grows separately and never shrinks here: 1280x720 followed by 800x900 gives
        // 1280x900.
        NewX = Max(SizeX, BufferSizeX);
        NewY = Max(SizeY, BufferSizeY);
    }
    if (NewX == BufferSizeX && NewY == BufferSizeY && IsInitialized())
        return;
    BufferSizeX = NewX;
    BufferSizeY = NewY;
    if (IsInitialized())
    {
        ReleaseDynamicRHI();
        InitDynamicRHI();
    }
    else
        InitResource();
}

void FSceneRenderTargets::InitDynamicRHI()
{
    // With a zero dimension nothing is created, and ResolveSceneColor skips its copy on null
    // references.
    if (!BufferSizeX || !BufferSizeY)
        return;
    SceneColorSurface = RHICreateTargetableSurface(BufferSizeX, BufferSizeY, PF_A8R8G8B8);
    SceneColorTexture = RHICreateTexture2D(BufferSizeX, BufferSizeY, PF_A8R8G8B8, 1, TexCreate_ResolveTarget);
    PreviousSceneColorTexture =
        RHICreateTexture2D(BufferSizeX, BufferSizeY, PF_A8R8G8B8, 1, TexCreate_ResolveTarget);
    SceneDepthSurface = RHICreateTargetableSurface(BufferSizeX, BufferSizeY, PF_DepthStencil);
}

void FSceneRenderTargets::ReleaseDynamicRHI()
{
    SceneColorSurface.SafeRelease();
    SceneColorTexture.SafeRelease();
    PreviousSceneColorTexture.SafeRelease();
    SceneDepthSurface.SafeRelease();
}

void FSceneRenderTargets::BeginRenderingSceneColor()
{
    RHISetRenderTarget(SceneColorSurface, SceneDepthSurface);
}

void FSceneRenderTargets::ResolveSceneColor()
{
    if (SceneColorSurface && SceneColorTexture)
        RHICopyToResolveTarget(SceneColorSurface, SceneColorTexture);
}

void FSceneRenderTargets::SavePreviousSceneColor()
{
    // No pixels are copied; SceneColorTexture now holds the older image until the next resolve
    // overwrites it.
    std::swap(SceneColorTexture, PreviousSceneColorTexture);
}

FSceneRenderTargets& GetSceneRenderTargets()
{
    static TGlobalResource<FSceneRenderTargets> Targets;
    return Targets;
}
