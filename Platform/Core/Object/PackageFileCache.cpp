/*
 * Scans the package search paths and the Maps folder into one flat list of game paths, then
 * answers name lookups and full listings from it. Both queries call EnsureCached, so the first one
 * pays for the scan and later ones see the same snapshot. Files or search paths added afterwards
 * stay unseen until CachePaths runs again.
 */
#include "Platform/Core/Object/PackageFileCache.h"

#include "Platform/Core/FileManager.h"
#include "Platform/Core/NoDestroy.h"
#include "Platform/Core/Object/Package.h"

#include <algorithm>

namespace
{
const TCHAR* const MapsDir = TEXT("..\\QuorGame\\Maps");

FString JoinDir(const FString& Dir, const FString& File)
{
    if (Dir.IsEmpty() || Dir.EndsWith(TEXT("\\")) || Dir.EndsWith(TEXT("/")))
        return Dir + File;
    return Dir + TEXT("\\") + File;
}

// "..\Dir\Name.upk" -> "Name.upk".
FString FileNameOf(const FString& Path)
{
    int32 Start = 0;
    for (int32 I = 0; I < Path.Len(); ++I)
        if (Path[I] == u'\\' || Path[I] == u'/')
            Start = I + 1;
    return Path.Mid(Start);
}
} // namespace

FPackageFileCache& FPackageFileCache::Get()
{
    static TNoDestroy<FPackageFileCache> Cache;
    return Cache.Get();
}

void FPackageFileCache::CachePaths()
{
    Files.clear();
    auto AddFolder = [this](const FString& Dir, const TCHAR* Extension)
    {
        TArray<FString> Found = GFileManager->FindFiles(JoinDir(Dir, FString(TEXT("*")) + Extension));
        // Sorting inside each folder keeps the winner among equal names independent of the order
        // FindFiles returns.
        std::sort(Found.begin(), Found.end(), [](const FString& A, const FString& B) { return A.Compare(B) < 0; });
        for (const FString& Name : Found)
        {
            // The wildcard also takes "x.upkold"-like names on some systems; keep exact extensions.
            if (!Name.EndsWith(Extension))
                continue;
            const FString Path = JoinDir(Dir, Name);
            // Two search paths can lead to the same file path; the earlier entry keeps its place.
            const bool Known = std::any_of(Files.begin(), Files.end(),
                                           [&](const FString& F) { return F.Equals(Path); });
            if (!Known)
                Files.push_back(Path);
        }
    };
    for (const FString& Dir : GetPackageSearchPaths())
        AddFolder(Dir, TEXT(".upk"));
    // Maps come last, so for a bare name a .upk wins over a .umap of the same name.
    AddFolder(MapsDir, TEXT(".umap"));
    bCached = true;
}

void FPackageFileCache::EnsureCached()
{
    if (!bCached)
        CachePaths();
}

bool FPackageFileCache::FindPackageFile(const FString& PackageName, FString& OutPath)
{
    if (PackageName.IsEmpty() || PackageName.InStr(TEXT("\\")) >= 0 || PackageName.InStr(TEXT("/")) >= 0 ||
        PackageName.InStr(TEXT("..")) >= 0)
        return false;
    EnsureCached();
    // A dot in the request makes the extension count: "Arena.umap" is compared with whole file
    // names, "Arena" with the part before the dot.
    const bool WithExtension = PackageName.InStr(TEXT(".")) >= 0;
    // Search-path order decides between equal names.
    for (const FString& Path : Files)
    {
        const FString File = FileNameOf(Path);
        const int32 Dot = File.InStr(TEXT("."), true);
        const FString Compared = WithExtension || Dot < 0 ? File : File.Left(Dot);
        if (Compared.Equals(PackageName))
        {
            OutPath = Path;
            return true;
        }
    }
    return false;
}

TArray<FString> FPackageFileCache::GetAllPackageFiles()
{
    EnsureCached();
    // Sorts a copy, since Files must stay in search order for FindPackageFile.
    TArray<FString> Sorted = Files;
    std::sort(Sorted.begin(), Sorted.end(), [](const FString& A, const FString& B) { return A.Compare(B) < 0; });
    return Sorted;
}
