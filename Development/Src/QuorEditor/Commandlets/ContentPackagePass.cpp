/*
 * Shared steps of the commandlets that walk package files: split the parameters, list the files,
 * filter them by path, load one package, then collect garbage before the next. The path tests read
 * only strings (and, for maps, the engine ini), so callers run them before the costly load. A
 * commandlet that calls ContentPass_CollectGarbage holds itself in a FContentPassRoot for the run,
 * since the collection keeps only native and rooted objects.
 */
#include "Development/Src/QuorEditor/Commandlets/ContentPackagePass.h"

#include "Platform/Core/Config.h"
#include "Platform/Core/FileManager.h"
#include "Platform/Core/Object/PackageFileCache.h"
#include "Platform/Editor/Commandlet.h"
#include "Platform/Editor/Factory.h"

#include <filesystem>

namespace
{
// Changes slashes only; case is left to the caller's InStr.
FString _Backslashed(const FString& Text)
{
    std::u16string S = Text.Str();
    for (char16_t& C : S)
        if (C == u'/')
            C = u'\\';
    return FString(std::move(S));
}
} // namespace

FContentPassParams::FContentPassParams(const FString& Params)
{
    UCommandlet::ParseCommandLine(*Params, Tokens, Switches);
}

bool FContentPassParams::HasSwitch(const TCHAR* Name) const
{
    for (const FString& Switch : Switches)
        if (Switch.Equals(Name))
            return true;
    return false;
}

FString FContentPassParams::FindUnknownSwitch(std::initializer_list<const TCHAR*> Known) const
{
    for (const FString& Switch : Switches)
    {
        bool bKnown = false;
        for (const TCHAR* Name : Known)
        {
            const FString Key(Name);
            // A key ending in "=" matches by prefix, so "RESAVECLASS=" takes "RESAVECLASS=Foo";
            // any other key must equal the whole switch.
            bKnown = Key.EndsWith(TEXT("=")) ? Switch.StartsWith(Key) : Switch.Equals(Key);
            if (bKnown)
                break;
        }
        // An empty switch returned as it is would read as "all known" to the caller, so "-" is
        // returned in its place.
        if (!bKnown)
            return Switch.IsEmpty() ? FString(TEXT("-")) : Switch;
    }
    return FString();
}

bool ContentPass_PathHasToken(const FString& Path, const TArray<FString>& Tokens)
{
    // With no tokens nothing matches, so a caller filtering by them passes over every file.
    for (const FString& Token : Tokens)
        if (Path.InStr(Token, false, ESearchCase::CaseSensitive) != INDEX_NONE)
            return true;
    return false;
}

bool ContentPass_IsShaderCache(const FString& Path)
{
    return Path.InStr(TEXT("LocalShaderCache"), false, ESearchCase::CaseSensitive) != INDEX_NONE ||
           Path.InStr(TEXT("RefShaderCache"), false, ESearchCase::CaseSensitive) != INDEX_NONE;
}

bool ContentPass_IsMapFile(const FString& Path)
{
    FString MapExt;
    if (!GConfig->GetString(TEXT("URL"), TEXT("MapExt"), MapExt, GEngineIni) || MapExt.IsEmpty())
        MapExt = TEXT("umap");
    return appGetFileExtension(Path).Equals(MapExt);
}

bool ContentPass_IsScriptPackage(const FString& Path)
{
    return appGetFileExtension(Path).Equals(TEXT("u"));
}

bool ContentPass_PathContains(const FString& Path, const FString& Text)
{
    return _Backslashed(Path).InStr(_Backslashed(Text)) != INDEX_NONE;
}

TArray<FString> ContentPass_GetPackageFiles()
{
    FPackageFileCache& Cache = FPackageFileCache::Get();
    Cache.CachePaths();
    return Cache.GetAllPackageFiles();
}

UPackage* ContentPass_LoadPackageFile(const FString& Path)
{
    return LoadPackage(Path);
}

void ContentPass_CollectGarbage()
{
    UObject::CollectGarbage(RF_Native);
}

// bWasRooted is read in the initializer list, before AddToRoot; read afterwards it would be true
// for every object, and the destructor would never unroot one.
FContentPassRoot::FContentPassRoot(UObject* InObject)
    : Object(InObject), bWasRooted(InObject && InObject->HasAnyFlags(RF_RootSet))
{
    if (Object)
        Object->AddToRoot();
}

FContentPassRoot::~FContentPassRoot()
{
    if (Object && !bWasRooted)
        Object->RemoveFromRoot();
}
