// Asynchronous loading of packages and objects. Requests wait in a queue and
// are carried out, in the order they were made, when the engine tick
// processes the queue on the game thread; each request's completion routine
// is then called with what was loaded (nullptr when the load failed, after the
// loader's warning). Routines may queue further requests; those wait for the
// next pass.
#pragma once

#include "Platform/Core/Object/ObjectModel.h"

#include <functional>

using FAsyncLoadCompletion = std::function<void(UObject* Loaded)>;

// Queues the load of a package by name; the routine gets the package.
void LoadPackageAsync(const FString& PackageName, FAsyncLoadCompletion Completion);
// Queues the load of ObjectName (a path inside the package) of PackageName;
// the routine gets the object, which must be of Class when one is given.
void LoadObjectAsync(const FString& PackageName, const FString& ObjectName, UClass* Class,
                     FAsyncLoadCompletion Completion);

// Queues a load the caller carries out itself (a map's level, say): Load
// runs on the game thread when the queue reaches it, and the routine gets
// what it answered.
void QueueAsyncLoad(std::function<UObject*()> Load, FAsyncLoadCompletion Completion);

// Carries out at most MaxRequests of the requests queued before this call
// (all of them when MaxRequests is negative); answers how many it carried out.
int32 appProcessAsyncLoading(int32 MaxRequests = -1);
// Requests queued and not yet carried out.
int32 appGetNumAsyncLoads();
// Drops every queued request without calling its routine (exit and tests).
void appCancelAsyncLoading();

// The loader's import-fixup hook: an editor tool may install one that is told
// of a loaded package and a helper; game runs install none.
using FImportFixupHook = std::function<void(UObject* Package, void* Helper)>;
void appSetImportFixupHook(FImportFixupHook Hook);
// Passes Package and Helper to the installed hook, if any; answers Package.
UObject* appImportFixup(UObject* Package, void* Helper);
