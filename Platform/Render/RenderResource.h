// Render resources: objects with RHI parts made and dropped on the
// rendering thread. Every initialised resource is in one global list, in
// the order it was initialised. While there is no backend the listed
// resources have no RHI parts: RHIInit makes them, RHIExit drops them.
#pragma once

#include "Platform/Render/RHI.h"

class FRenderResource
{
public:
    FRenderResource() = default;
    FRenderResource(const FRenderResource&) = delete;
    FRenderResource& operator=(const FRenderResource&) = delete;
    // A resource must be released before it goes; a live one is taken off
    // the list here (and its RHI parts dropped) so the list never dangles.
    virtual ~FRenderResource();

    // Makes the RHI parts that do not change with the device, then those
    // that do. Rendering thread.
    virtual void InitRHI() {}
    virtual void ReleaseRHI() {}
    // RHI parts that are remade when the device is (dynamic buffers, targets).
    virtual void InitDynamicRHI() {}
    virtual void ReleaseDynamicRHI() {}

    // Adds the resource to the global list and makes its RHI parts, or
    // leaves them to RHIInit when there is no backend yet; a second call
    // does nothing. Rendering thread.
    void InitResource();
    // Drops the RHI parts and takes the resource off the list; does nothing
    // when not initialised. Rendering thread.
    void ReleaseResource();
    // ReleaseRHI then InitRHI of an initialised resource (new contents); the
    // parts are remade only while there is a backend.
    void UpdateRHI();

    bool IsInitialized() const { return bInitialized; }
    // For logs: what the resource is.
    virtual FString GetFriendlyName() const { return TEXT("undescribed resource"); }

    // The initialised resources, oldest first.
    static const TArray<FRenderResource*>& GetResourceList();
    // The device was remade: every resource's dynamic parts are dropped then
    // made again, in list order.
    static void ReinitAllDynamicRHI();
    // A backend came up: every listed resource makes its RHI parts, oldest
    // first (RHIInit).
    static void InitAllRHI();
    // The backend goes: every listed resource drops its RHI parts, newest
    // first, and stays listed for the next backend (RHIExit).
    static void ReleaseAllRHI();

private:
    bool bInitialized = false;
};

// Enqueue InitResource / ReleaseResource (inline without a thread).
void BeginInitResource(FRenderResource* Resource);
void BeginReleaseResource(FRenderResource* Resource);
// Enqueues UpdateRHI.
void BeginUpdateResourceRHI(FRenderResource* Resource);

// The engine's base resources.
class FVertexBuffer : public FRenderResource
{
public:
    FVertexBufferRHIRef VertexBufferRHI;
    void ReleaseRHI() override { VertexBufferRHI.SafeRelease(); }
    FString GetFriendlyName() const override { return TEXT("vertex buffer"); }
};

class FIndexBuffer : public FRenderResource
{
public:
    FIndexBufferRHIRef IndexBufferRHI;
    void ReleaseRHI() override { IndexBufferRHI.SafeRelease(); }
    FString GetFriendlyName() const override { return TEXT("index buffer"); }
};

class FVertexDeclarationResource : public FRenderResource
{
public:
    FVertexDeclarationElementList Elements;
    FVertexDeclarationRHIRef VertexDeclarationRHI;
    void InitRHI() override { VertexDeclarationRHI = RHICreateVertexDeclaration(Elements); }
    void ReleaseRHI() override { VertexDeclarationRHI.SafeRelease(); }
    FString GetFriendlyName() const override { return TEXT("vertex declaration"); }
};

class FTexture : public FRenderResource
{
public:
    FTextureRHIRef TextureRHI;
    FSamplerStateRHIRef SamplerStateRHI;
    void ReleaseRHI() override
    {
        TextureRHI.SafeRelease();
        SamplerStateRHI.SafeRelease();
    }
    virtual uint32 GetSizeX() const { return TextureRHI ? TextureRHI->SizeX : 0; }
    virtual uint32 GetSizeY() const { return TextureRHI ? TextureRHI->SizeY : 0; }
    FString GetFriendlyName() const override { return TEXT("texture"); }
};

// A resource made on first use and released at exit with the others
// (TGlobalResource<FMyBuffer> GMyBuffer;). The rendering device's exit
// releases every resource still in the list.
template <class T> class TGlobalResource : public T
{
public:
    template <class... TArgs> explicit TGlobalResource(TArgs&&... Args) : T(std::forward<TArgs>(Args)...) {}
    ~TGlobalResource() override
    {
        if (this->IsInitialized())
            this->ReleaseResource();
    }
};

// Releases every initialised resource, newest first (device shutdown).
void ReleaseAllRenderResources();
