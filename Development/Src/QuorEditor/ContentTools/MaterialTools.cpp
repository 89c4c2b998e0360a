/*
 * Walks the content package files one at a time, loading each and visiting the objects of one
 * class inside it. Both commandlets get their files from ToolPackageFiles, which turns the command
 * line into the arguments of FilterToolPackageFiles. The recompile tool then rebuilds shaders and
 * may save the package, while the search tool only prints what it finds. Loaded objects pile up
 * during a walk, so garbage is collected between packages, and object pointers must not be carried
 * from one package to the next.
 */
#include "Development/Src/QuorEditor/ContentTools/MaterialTools.h"

#include "Development/Src/QuorEditor/ContentTools/ContentPackages.h"
#include "Development/Src/VFX/Particle/VFXModuleBurst.h"
#include "Platform/Core/FileManager.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Engine/Material.h"

#include <algorithm>

IMPLEMENT_CLASS(UZwReCompileMaterialCommandlet)
IMPLEMENT_CLASS(UZwSerchVFXBurstEmitterDataCommandlet)

namespace
{
// The engine's map extension.
const TCHAR* const MapExtension = TEXT("umap");

bool HasSwitch(const TArray<FString>& Switches, const TCHAR* Name)
{
    return std::any_of(Switches.begin(), Switches.end(), [&](const FString& S) { return S.Equals(Name); });
}

// The tokens act as name filters only under -UpkFile; without that switch they have no effect on
// the selection.
TArray<FString> ToolPackageFiles(const TArray<FString>& Tokens, const TArray<FString>& Switches)
{
    return FilterToolPackageFiles(GetContentPackageFiles(), HasSwitch(Switches, TEXT("UpkFile")), Tokens,
                                  HasSwitch(Switches, TEXT("SkipMaps")));
}
} // namespace

TArray<FString> FilterToolPackageFiles(const TArray<FString>& Files, bool bUpkFile,
                                       const TArray<FString>& Tokens, bool bSkipMaps)
{
    TArray<FString> Out;
    for (const FString& File : Files)
    {
        // A token may match anywhere in the path, folder names included. With bUpkFile set and no
        // tokens, none_of is true for every file and the result is empty.
        if (bUpkFile && std::none_of(Tokens.begin(), Tokens.end(),
                                     [&](const FString& T)
                                     { return File.InStr(T, false, ESearchCase::CaseSensitive) >= 0; }))
            continue;
        if (IsShaderCacheFile(File))
            continue;
        if (bSkipMaps && HasFileExtension(File, MapExtension))
            continue;
        Out.push_back(File);
    }
    return Out;
}

bool IsEventOrEffectPackageFile(const FString& File)
{
    // "Content\EFFECT\Fire.upk" has the parts Content, EFFECT and Fire.upk, and matches on the
    // second. "Content\EFFECTS\Fire.upk" and "Content\EFFECT.upk" do not match. Writing the bound
    // as I + 1 keeps it from wrapping around if there are no parts.
    const TArray<FString> Parts = File.Replace(TEXT("/"), TEXT("\\")).Split(TEXT("\\"));
    // Every part but the last (the file's own name).
    for (size_t I = 0; I + 1 < Parts.size(); ++I)
        if (Parts[I].Compare(TEXT("EVENT"), ESearchCase::CaseSensitive) == 0 ||
            Parts[I].Compare(TEXT("EFFECT"), ESearchCase::CaseSensitive) == 0)
            return true;
    return false;
}

int32 UZwReCompileMaterialCommandlet::Main(const FString& Params)
{
    TArray<FString> Tokens, Switches;
    ParseCommandLine(*Params, Tokens, Switches);
    const bool bVerify = HasSwitch(Switches, TEXT("VERIFY"));
    const bool bCheckOut = HasSwitch(Switches, TEXT("AutoCheckOutPackages"));

    // Keeps this commandlet object alive through the garbage collections in the loop.
    const FKeepRooted KeepSelf(this);
    int32 Failed = 0;
    for (const FString& File : ToolPackageFiles(Tokens, Switches))
    {
        const bool bReadOnly = GFileManager->IsReadOnly(File);
        // Files with the extension "u" are skipped whatever the switches. A read-only file is
        // loaded only when -VERIFY or -AutoCheckOutPackages is given.
        if (HasFileExtension(File, TEXT("u")) || (bReadOnly && !bVerify && !bCheckOut))
            continue;
        UPackage* Package = LoadPackage(File);
        if (!Package)
            continue;
        bool bRebuilt = false;
        for (TObjectIterator<UMaterial> It; *It; ++It)
        {
            // The iterator covers all loaded materials, including those of other packages still in
            // memory, so the ones outside this package must be filtered out.
            if (!(*It)->IsIn(Package))
                continue;
            // Its faults are logged by the compile, each with shader file and line.
            if (!(*It)->CacheResourceShaders())
            {
                ++Failed;
                GLog->Logf(NAME_Error, TEXT("ZwReCompileMaterial: %s: material %s does not compile"), *File,
                           *(*It)->GetPathName());
            }
            bRebuilt = true;
        }
        // A package without materials has nothing rebuilt and is not saved.
        if (bRebuilt)
        {
            // Source control is a no-op: a read-only file stays read-only.
            if (bReadOnly && bCheckOut)
            {
                warnf(TEXT("ZwReCompileMaterial: %s is read-only, not saved"), *File);
                continue;
            }
            if (!bReadOnly)
                SaveContentPackage(TEXT("ZwReCompileMaterial"), Package, File);
        }
        CollectGarbageKeepingNative();
    }
    if (Failed > 0)
        GLog->Logf(NAME_Warning, TEXT("ZwReCompileMaterial: %d material(s) do not compile"), Failed);
    return 0;
}

int32 UZwSerchVFXBurstEmitterDataCommandlet::Main(const FString& Params)
{
    TArray<FString> Tokens, Switches;
    ParseCommandLine(*Params, Tokens, Switches);

    const FKeepRooted KeepSelf(this);
    int32 Total = 0;
    for (const FString& File : ToolPackageFiles(Tokens, Switches))
    {
        // Tested before loading, so packages outside those folders cost no load.
        if (!IsEventOrEffectPackageFile(File))
            continue;
        UPackage* Package = LoadPackage(File);
        if (!Package)
            continue;
        TArray<FString> Found;
        // Keeps path strings rather than module pointers, so the list does not depend on the
        // modules staying loaded.
        for (TObjectIterator<UVFXParticleModuleBurstEmitter> It; *It; ++It)
            if ((*It)->IsIn(Package))
                Found.push_back((*It)->GetPathName());
        // The iterator's order is not by name; sorting keeps the listing stable between runs.
        std::sort(Found.begin(), Found.end());
        for (const FString& Path : Found)
            PrintFinding(FString::Printf(TEXT("ZwSerchVFXBurstEmitterData: %s: %s"), *File, *Path));
        if (!Found.empty())
            PrintFinding(FString::Printf(TEXT("ZwSerchVFXBurstEmitterData: %s: %d burst emitter module(s)"),
                                         *File, int32(Found.size())));
        Total += int32(Found.size());
        CollectGarbageKeepingNative();
    }
    // Printed even when the total is 0, so a finished search can be told from one that stopped
    // early.
    PrintFinding(
        FString::Printf(TEXT("ZwSerchVFXBurstEmitterData: %d burst emitter module(s) found"), Total));
    return 0;
}
