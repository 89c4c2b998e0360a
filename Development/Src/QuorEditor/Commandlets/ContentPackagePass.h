// The walk of the battle content commandlets over the package file cache:
// which files they pass over, one package in memory at a time, and what
// must outlive the collection after each package.
#pragma once

#include "Platform/Core/Object/Package.h"

#include <initializer_list>

// The parameter string split by the engine's command-line splitter.
struct FContentPassParams
{
    TArray<FString> Tokens;
    TArray<FString> Switches; // without their "-" or "/"

    explicit FContentPassParams(const FString& Params);
    // A switch given as "-Name" or "/Name", without case.
    bool HasSwitch(const TCHAR* Name) const;
    // The first switch that is none of Known (without case; a "Key=value"
    // switch is matched by "Key="); empty when all are known.
    FString FindUnknownSwitch(std::initializer_list<const TCHAR*> Known) const;
};

// Whether Path contains one of Tokens, in the same case (an empty token
// matches every path).
bool ContentPass_PathHasToken(const FString& Path, const TArray<FString>& Tokens);
// "LocalShaderCache" or "RefShaderCache" in the path, in that case.
bool ContentPass_IsShaderCache(const FString& Path);
// The extension equals the engine's map extension ([URL] MapExt of the
// engine ini, "umap" without it), without case.
bool ContentPass_IsMapFile(const FString& Path);
// Script packages: the extension "u", without case.
bool ContentPass_IsScriptPackage(const FString& Path);
// Whether Text is in Path, without case and with "/" taken as "\".
bool ContentPass_PathContains(const FString& Path, const FString& Text);

// Every package file of the package file cache, rescanned.
TArray<FString> ContentPass_GetPackageFiles();
// The package of a file, loaded when it is not in memory; null when it does
// not load (the loader reports why).
UPackage* ContentPass_LoadPackageFile(const FString& Path);
// Every live object of class T inside Package.
template <class T> TArray<T*> ContentPass_ObjectsIn(UPackage* Package)
{
    TArray<T*> Out;
    for (TObjectIterator<T> It; It; ++It)
        if (It->IsIn(Package))
            Out.push_back(*It);
    return Out;
}
// The collection after each package: only native and rooted objects stay.
void ContentPass_CollectGarbage();

// Keeps an object in the root set while it lives (a commandlet outlives the
// collections of its own run); one that was rooted before stays rooted.
class FContentPassRoot
{
public:
    explicit FContentPassRoot(UObject* InObject);
    ~FContentPassRoot();
    FContentPassRoot(const FContentPassRoot&) = delete;
    FContentPassRoot& operator=(const FContentPassRoot&) = delete;

private:
    UObject* Object;
    bool bWasRooted;
};
