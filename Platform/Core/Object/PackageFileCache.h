// The package files the tools work over: every ".upk" of the package search
// paths and every ".umap" of the game tree's Maps folder, as game paths.
#pragma once

#include "Platform/Core/FString.h"

class FPackageFileCache
{
public:
    static FPackageFileCache& Get();
    // Rescans the folders (the first use scans).
    void CachePaths();
    // The game path of the package file named PackageName ("Name" or
    // "Name.ext"), without regard to case; false when none is known. A name
    // with a path separator or ".." is never found.
    bool FindPackageFile(const FString& PackageName, FString& OutPath);
    // Every file, sorted by game path (without regard to case).
    TArray<FString> GetAllPackageFiles();

private:
    void EnsureCached();
    bool bCached = false;
    TArray<FString> Files;
};
