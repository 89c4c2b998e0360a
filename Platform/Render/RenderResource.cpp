/*
 * Keeps the global list of initialised render resources and walks it whenever their RHI parts are
 * made, dropped or remade. InitResource appends and ReleaseResource erases, so the list order is
 * the order of initialisation. The mutex is not held across the virtual Init and Release calls,
 * because those may come back to the list.
 */
#include "Platform/Render/RenderResource.h"

#include "Platform/Core/Log.h"
#include "Platform/Render/RenderingThread.h"

#include <algorithm>
#include <mutex>

namespace
{
struct FResourceList
{
    std::mutex Lock;
    TArray<FRenderResource*> Resources;
};

FResourceList& GetList()
{
    // Allocated once and never deleted, so static resources destroyed at exit still find the list
    // and its mutex.
    static FResourceList* List = new FResourceList;
    return *List;
}

// The walks use a copy: a nested InitResource would lock the non-recursive mutex again, and its
// push_back could move the array being iterated.
TArray<FRenderResource*> CopyList()
{
    FResourceList& L = GetList();
    std::lock_guard<std::mutex> Guard(L.Lock);
    return L.Resources;
}
} // namespace

FRenderResource::~FRenderResource()
{
    if (bInitialized)
    {
        GLog->Logf(NAME_Warning, TEXT("A %s was destroyed while initialised; released now"),
                   *GetFriendlyName());
        // The derived parts are gone; only the list entry is left to drop.
        FResourceList& L = GetList();
        std::lock_guard<std::mutex> Guard(L.Lock);
        std::erase(L.Resources, this);
    }
}

void FRenderResource::InitResource()
{
    if (bInitialized)
        return;
    {
        FResourceList& L = GetList();
        std::lock_guard<std::mutex> Guard(L.Lock);
        L.Resources.push_back(this);
    }
    // Set before the parts are made, so a nested InitResource on the same object returns at once
    // instead of listing it twice.
    bInitialized = true;
    // Without a backend the parts wait for RHIInit.
    if (GDynamicRHI)
    {
        InitDynamicRHI();
        InitRHI();
    }
}

void FRenderResource::ReleaseResource()
{
    if (!bInitialized)
        return;
    ReleaseRHI();
    ReleaseDynamicRHI();
    bInitialized = false;
    FResourceList& L = GetList();
    std::lock_guard<std::mutex> Guard(L.Lock);
    std::erase(L.Resources, this);
}

void FRenderResource::UpdateRHI()
{
    if (!bInitialized)
        return;
    // Dropping and remaking leaves the list alone, so the resource keeps its place in the order.
    ReleaseRHI();
    ReleaseDynamicRHI();
    if (!GDynamicRHI)
        return;
    InitDynamicRHI();
    InitRHI();
}

const TArray<FRenderResource*>& FRenderResource::GetResourceList()
{
    return GetList().Resources;
}

void FRenderResource::ReinitAllDynamicRHI()
{
    const TArray<FRenderResource*> Copy = CopyList();
    for (FRenderResource* R : Copy)
        R->ReleaseDynamicRHI();
    if (!GDynamicRHI)
        return;
    for (FRenderResource* R : Copy)
        R->InitDynamicRHI();
}

void FRenderResource::InitAllRHI()
{
    // A copy: a resource's InitRHI may initialise others, which make their
    // own parts at once.
    for (FRenderResource* R : CopyList())
    {
        R->InitDynamicRHI();
        R->InitRHI();
    }
}

void FRenderResource::ReleaseAllRHI()
{
    const TArray<FRenderResource*> Copy = CopyList();
    for (auto It = Copy.rbegin(); It != Copy.rend(); ++It)
    {
        (*It)->ReleaseRHI();
        (*It)->ReleaseDynamicRHI();
    }
}

void BeginInitResource(FRenderResource* Resource)
{
    ENQUEUE_UNIQUE_RENDER_COMMAND(InitResourceCommand, [Resource] { Resource->InitResource(); });
}

void BeginReleaseResource(FRenderResource* Resource)
{
    ENQUEUE_UNIQUE_RENDER_COMMAND(ReleaseResourceCommand, [Resource] { Resource->ReleaseResource(); });
}

void BeginUpdateResourceRHI(FRenderResource* Resource)
{
    ENQUEUE_UNIQUE_RENDER_COMMAND(UpdateResourceCommand, [Resource] { Resource->UpdateRHI(); });
}

void ReleaseAllRenderResources()
{
    for (;;)
    {
        // The back is read anew on each pass, because a release may take other resources with it.
        // With A, B, C listed, if releasing C also releases B, the next pass finds A.
        FRenderResource* Newest = nullptr;
        {
            FResourceList& L = GetList();
            std::lock_guard<std::mutex> Guard(L.Lock);
            if (L.Resources.empty())
                return;
            Newest = L.Resources.back();
        }
        Newest->ReleaseResource();
    }
}
