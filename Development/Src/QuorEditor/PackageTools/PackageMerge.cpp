#include "Development/Src/QuorEditor/PackageTools/PackageMerge.h"

#include "Development/Src/QuorEditor/ContentTools/ContentPackages.h"
#include "Development/Src/QuorEditor/PackageTools/PackageToolsCommon.h"
#include "Platform/Core/FileManager.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Object/ObjectRedirector.h"
#include "Platform/Core/Object/PackageFileCache.h"
#include "Platform/Engine/World.h"

#include <algorithm>

IMPLEMENT_CLASS(UQvMergePackagesCommandlet)
IMPLEMENT_CLASS(UQvSplitPackageCommandlet)

TArray<UObject*> PackageTools_TopLevelObjects(const TArray<UPackage*>& Packages)
{
    TArray<UObject*> Out;
    for (TObjectIterator<UObject> It; It; ++It)
    {
        UObject* Obj = *It;
        if (Obj->HasAnyFlags(RF_ClassDefaultObject | RF_Transient) || !Obj->GetOuter())
            continue;
        if (std::find(Packages.begin(), Packages.end(), Obj->GetOuter()) != Packages.end())
            Out.push_back(Obj);
    }
    return Out;
}

FName PackageTools_UniqueMergeName(UObject* Obj, UObject* Outer)
{
    if (PackageTools_IsNameFree(Obj, Obj->GetFName(), Outer))
        return Obj->GetFName();
    const FString Base = Obj->GetName();
    for (int32 N = 0;; ++N)
    {
        const FName Candidate(*FString::Printf(TEXT("%s_%d"), *Base, N));
        if (PackageTools_IsNameFree(Obj, Candidate, Outer))
            return Candidate;
    }
}

namespace
{
// The package named Name as the engine's full load gives it: in memory, else
// read from its file, else new. Null when its file does not load (a new
// empty package saved over it would lose what it holds).
UPackage* _FullyLoadedPackage(const TCHAR* Tool, const FString& Name)
{
    if (UPackage* InMemory = FindObject<UPackage>(nullptr, Name))
        if (!InMemory->GetOuter())
            return InMemory;
    FString File;
    if (FPackageFileCache::Get().FindPackageFile(Name, File) &&
        PackageTools_Extension(File).Equals(TEXT("upk")))
    {
        FString Error;
        UPackage* Loaded = LoadPackage(File, &Error);
        if (!Loaded)
            warnf(TEXT("%s: %s does not load, so nothing joins it: %s"), Tool, *File, *Error);
        return Loaded;
    }
    return CreatePackage(Name);
}
} // namespace

int32 UQvMergePackagesCommandlet::Main(const FString& Params)
{
    TArray<FString> Tokens, Switches;
    ParseCommandLine(*Params, Tokens, Switches);
    if (Tokens.size() < 3)
    {
        PackageTools_DebugMessage(TEXT("source_package1 source_package2 [source_packageN ...] new_package"));
        return -1;
    }
    FPackageFileCache::Get().CachePaths();
    TArray<FString> SourceFiles;
    TArray<UPackage*> Sources;
    FString OutputDir;
    for (size_t I = 0; I + 1 < Tokens.size(); ++I)
    {
        FString File;
        if (!FPackageFileCache::Get().FindPackageFile(Tokens[I], File))
        {
            warnf(TEXT("QvMergePackages: no package file for %s"), *Tokens[I]);
            return -1;
        }
        UPackage* Package = LoadPackage(File);
        if (!Package)
            continue;
        if (std::find(Sources.begin(), Sources.end(), Package) != Sources.end())
            continue;
        SourceFiles.push_back(File);
        Sources.push_back(Package);
        if (OutputDir.IsEmpty())
            OutputDir = PackageTools_Directory(File);
    }
    if (Sources.empty())
    {
        warnf(TEXT("QvMergePackages: no source package loaded, nothing is merged"));
        return -1;
    }

    FString NewName = Tokens.back();
    if (const int32 Dot = NewName.InStr(TEXT(".")); Dot >= 0)
        NewName = NewName.Left(Dot);
    if (!PackageTools_IsPlainFileName(NewName))
    {
        warnf(TEXT("QvMergePackages: '%s' is not a package name"), *Tokens.back());
        return -1;
    }

    const TArray<UObject*> Objects = PackageTools_TopLevelObjects(Sources);
    UPackage* NewPackage = _FullyLoadedPackage(TEXT("QvMergePackages"), NewName);
    if (!NewPackage)
        return -1;
    for (UObject* Obj : Objects)
    {
        if (Obj->GetOuter() == NewPackage)
            continue;
        const FName Name = PackageTools_UniqueMergeName(Obj, NewPackage);
        if (!PackageTools_RenameLeavingRedirector(Obj, Name, NewPackage))
            warnf(TEXT("QvMergePackages: %s cannot move into %s"), *Obj->GetFullName(), *NewName);
    }

    FString MapExt, ScriptExt, PackageExt;
    GetPackageExtensions(MapExt, ScriptExt, PackageExt);
    const FString OutFile = PackageTools_OutputFile(OutputDir, NewName, PackageExt);
    // The sources keep only redirectors to the new package: without it
    // written they are not saved over.
    if (!SaveContentPackage(TEXT("QvMergePackages"), NewPackage, OutFile))
    {
        warnf(TEXT("QvMergePackages: %s was not written, the sources are left as they were"), *OutFile);
        return -1;
    }
    for (size_t I = 0; I < Sources.size(); ++I)
        if (Sources[I] != NewPackage)
            SaveContentPackage(TEXT("QvMergePackages"), Sources[I], SourceFiles[I]);
    return 0;
}

int32 UQvSplitPackageCommandlet::Main(const FString& Params)
{
    TArray<FString> Tokens, Switches;
    ParseCommandLine(*Params, Tokens, Switches);
    if (Tokens.size() != 2)
    {
        PackageTools_DebugMessage(TEXT("source_package new_package_directory"));
        return -1;
    }
    const FString OutputDir = Tokens[1];
    GFileManager->MakeDirectory(OutputDir, false);
    FPackageFileCache::Get().CachePaths();

    UPackage* Source = LoadPackage(Tokens[0]);
    if (!Source)
        return 0;
    UWorld* World = FindObject<UWorld>(Source, TEXT("TheWorld"));

    TArray<UObject*> Objects;
    for (UObject* Obj : PackageTools_TopLevelObjects({Source}))
        if (!Obj->IsA(UObjectRedirector::StaticClass()))
            Objects.push_back(Obj);

    TArray<UObject*> Moved;
    for (UObject* Obj : Objects)
    {
        const FString Name = Obj->GetName();
        if (!PackageTools_IsPlainFileName(Name))
        {
            warnf(TEXT("QvSplitPackage: %s cannot name a package file, not moved"), *Obj->GetFullName());
            continue;
        }
        UPackage* Target = _FullyLoadedPackage(TEXT("QvSplitPackage"), Name);
        if (!Target)
            continue;
        // Never two objects of one name in one package.
        if (!PackageTools_IsNameFree(Obj, Obj->GetFName(), Target) || !Obj->Rename(Obj->GetFName(), Target))
        {
            warnf(TEXT("QvSplitPackage: %s already holds an object named %s; %s is not moved"), *Name, *Name,
                  *Obj->GetFullName());
            continue;
        }
        Moved.push_back(Obj);
    }

    FString MapExt, ScriptExt, PackageExt;
    GetPackageExtensions(MapExt, ScriptExt, PackageExt);
    for (UObject* Obj : Moved)
    {
        UPackage* Outer = Cast<UPackage>(Obj->GetOuter());
        if (!Outer)
            continue;
        const FString& Ext = Obj == World ? MapExt : PackageExt;
        SaveContentPackage(TEXT("QvSplitPackage"), Outer, PackageTools_OutputFile(OutputDir, Outer->GetName(), Ext));
    }
    return 0;
}
