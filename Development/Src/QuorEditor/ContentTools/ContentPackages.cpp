/*
 * Gives the content commandlets their shared helpers for finding, saving and releasing packages.
 * Lookups go to the package file cache, while saving turns a refusal or failure into a warning and
 * a false result, so callers can go on to the next package.
 */
#include "Development/Src/QuorEditor/ContentTools/ContentPackages.h"

#include "Platform/Core/FileManager.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Core/Object/PackageFileCache.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

TArray<FString> GetContentPackageFiles()
{
    return FPackageFileCache::Get().GetAllPackageFiles();
}

bool FindContentPackageFile(const FString& Name, FString& OutPath)
{
    return FPackageFileCache::Get().FindPackageFile(Name, OutPath);
}

bool SaveContentPackage(const TCHAR* Tool, UPackage* Package, const FString& GamePath)
{
    // Source control is a no-op here: a read-only file stays as it is.
    if (GFileManager->IsReadOnly(GamePath))
    {
        warnf(TEXT("%s: %s is read-only, not saved"), Tool, *GamePath);
        return false;
    }
    FString Error;
    if (!SavePackage(Package, GamePath, SAVE_None, &Error))
    {
        warnf(TEXT("%s: %s was not saved: %s"), Tool, *GamePath, *Error);
        return false;
    }
    return true;
}

bool IsShaderCacheFile(const FString& Name)
{
    return Name.InStr(TEXT("LocalShaderCache"), false, ESearchCase::CaseSensitive) >= 0 ||
           Name.InStr(TEXT("RefShaderCache"), false, ESearchCase::CaseSensitive) >= 0;
}

void CollectGarbageKeepingNative()
{
    UObject::CollectGarbage(RF_Native);
}

// The old root flag is read before AddToRoot sets it, so the destructor leaves an object that was
// already rooted in the root set.
FKeepRooted::FKeepRooted(UObject* InObject) : Object(InObject), bWasRooted(InObject->HasAnyFlags(RF_RootSet))
{
    Object->AddToRoot();
}

FKeepRooted::~FKeepRooted()
{
    if (!bWasRooted)
        Object->RemoveFromRoot();
}

bool HasFileExtension(const FString& File, const TCHAR* Extension)
{
    // The dot must come after the last slash of either kind, or a folder's dot would count:
    // Maps.old/Readme has no extension.
    const int32 Dot = File.InStr(TEXT("."), true);
    const int32 Slash = std::max(File.InStr(TEXT("\\"), true), File.InStr(TEXT("/"), true));
    return Dot > Slash && File.Mid(Dot + 1).Equals(Extension);
}

void PrintFinding(const FString& Line)
{
    GLog->Log(NAME_Log, Line);
    // Flushed per line, so that findings appear while a long run is still going.
    std::printf("%s\n", Line.ToUtf8().c_str());
    std::fflush(stdout);
}
