/*
 * Defers loads in one process-wide queue. The queuing functions fill different fields of the same
 * request type, and appProcessAsyncLoading later takes the requests from the front and reports
 * each result. Nothing here locks the queue, so queuing and processing belong on one thread. The
 * import-fixup hook shares the state but not the queue.
 */
#include "Platform/Engine/AsyncLoading.h"

#include "Platform/Core/NoDestroy.h"

#include <algorithm>
#include <deque>

namespace
{
struct FAsyncLoadRequest
{
    FString PackageName;
    FString ObjectName; // empty for a package request
    UClass* Class = nullptr;
    std::function<UObject*()> Load; // the caller's own load, when set
    FAsyncLoadCompletion Completion;
};

struct FAsyncLoadingState
{
    std::deque<FAsyncLoadRequest> Queue;
    FImportFixupHook ImportFixup;
};

FAsyncLoadingState& State()
{
    static TNoDestroy<FAsyncLoadingState> S;
    return S.Get();
}

UObject* CarryOut(const FAsyncLoadRequest& Request)
{
    // Load is tested first because QueueAsyncLoad leaves both names empty, and an empty ObjectName
    // alone would be taken for a package request.
    if (Request.Load)
        return Request.Load();
    if (Request.ObjectName.IsEmpty())
        return LoadPackage(Request.PackageName);
    return StaticLoadObject(Request.Class, *Request.PackageName, *Request.ObjectName);
}
} // namespace

void LoadPackageAsync(const FString& PackageName, FAsyncLoadCompletion Completion)
{
    State().Queue.push_back({PackageName, FString(), nullptr, {}, std::move(Completion)});
}

void LoadObjectAsync(const FString& PackageName, const FString& ObjectName, UClass* Class,
                     FAsyncLoadCompletion Completion)
{
    State().Queue.push_back({PackageName, ObjectName, Class, {}, std::move(Completion)});
}

void QueueAsyncLoad(std::function<UObject*()> Load, FAsyncLoadCompletion Completion)
{
    State().Queue.push_back({FString(), FString(), nullptr, std::move(Load), std::move(Completion)});
}

int32 appProcessAsyncLoading(int32 MaxRequests)
{
    std::deque<FAsyncLoadRequest>& Queue = State().Queue;
    const size_t Queued = Queue.size();
    // The limit is fixed at entry: with 5 queued, MaxRequests 2 gives 2, while 9 or -1 gives 5.
    const size_t Limit = MaxRequests < 0 ? Queued : std::min(Queued, size_t(MaxRequests));
    int32 Done = 0;
    // Requests that routines queue meanwhile go to the back and wait.
    while (size_t(Done) < Limit && !Queue.empty())
    {
        // The request leaves the queue before it runs, so its load or routine may queue more or
        // cancel the rest; the loop's empty test covers such a cancel.
        FAsyncLoadRequest Request = std::move(Queue.front());
        Queue.pop_front();
        UObject* Loaded = CarryOut(Request);
        ++Done;
        if (Request.Completion)
            Request.Completion(Loaded);
    }
    return Done;
}

int32 appGetNumAsyncLoads()
{
    return int32(State().Queue.size());
}

void appCancelAsyncLoading()
{
    State().Queue.clear();
}

void appSetImportFixupHook(FImportFixupHook Hook)
{
    State().ImportFixup = std::move(Hook);
}

UObject* appImportFixup(UObject* Package, void* Helper)
{
    if (State().ImportFixup)
        State().ImportFixup(Package, Helper);
    return Package;
}
