/*
 * Finds what loading a package brings into memory by comparing two walks of the object table, one
 * taken before the load and one after it. Main does this for each package on the command line,
 * including the streaming levels of its world, and writes the difference through
 * PellDependPackage_EncodeLines. All packages share one process, so each round needs its own
 * garbage collection and snapshot.
 */
#include "Development/Src/QuorEditor/PackageTools/DependPackage.h"

#include "Development/Src/QuorEditor/ContentTools/ContentPackages.h"
#include "Development/Src/QuorEditor/PackageTools/PackageToolsCommon.h"
#include "Platform/Core/FileManager.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Object/PackageFileCache.h"
#include "Platform/Engine/World.h"

#include <unordered_set>

IMPLEMENT_CLASS(UPellDependPackageCommandlet)

TArray<uint8> PellDependPackage_EncodeLines(const TArray<FString>& Lines)
{
    // The lines "A" and a tab-led "B" come out as the bytes 41 0D 0A 09 42 0D 0A.
    TArray<uint8> Bytes;
    for (const FString& Line : Lines)
    {
        for (int32 I = 0; I < Line.Len(); ++I)
            Bytes.push_back(Line[I] > 255 ? uint8(127) : uint8(Line[I]));
        Bytes.push_back('\r');
        Bytes.push_back('\n');
    }
    return Bytes;
}

int32 UPellDependPackageCommandlet::Main(const FString& Params)
{
    TArray<FString> Tokens, Switches;
    ParseCommandLine(*Params, Tokens, Switches);
    if (Tokens.size() < 2)
        return 0;
    int32 Result = 0;
    for (size_t I = 1; I < Tokens.size(); ++I)
    {
        // Whatever survives this collection lands in Before and is missing from the list, even
        // when this package depends on it.
        UObject::CollectGarbage(RF_Native);
        std::unordered_set<const UObject*> Before;
        for (TObjectIterator<UPackage> It; It; ++It)
            Before.insert(*It);

        UPackage* Package = LoadPackage(Tokens[I]);
        if (!Package)
            continue;
        // Levels are loaded before the second walk so that their packages count too; null entries
        // and levels without a file are passed over.
        if (UWorld* World = FindObject<UWorld>(Package, TEXT("TheWorld")))
            for (ULevel* Level : World->GetStreamingLevels())
            {
                FString File;
                if (Level && FPackageFileCache::Get().FindPackageFile(Level->LevelName.ToString(), File))
                    LoadPackage(File);
            }

        // The list file stays inside the output folder.
        if (!PackageTools_IsPlainFileName(Tokens[I]))
        {
            GLog->Logf(NAME_Error, TEXT("PellDependPackage: '%s' cannot name a list file in %s"), *Tokens[I],
                       *Tokens[0]);
            Result = 1;
            continue;
        }
        const FString OutFile = Tokens[0] + TEXT("/") + Tokens[I] + TEXT(".txt");
        TArray<FString> Lines;
        for (TObjectIterator<UPackage> It; It; ++It)
        {
            // A package with an outer is a group inside another package, not a dependency of its
            // own.
            if (It->GetOuter())
                continue;
            // Tested before the snapshot, so the package gets its line even if it was already in
            // memory.
            if (*It == Package)
                Lines.push_back(It->GetName());
            else if (!Before.count(*It))
                Lines.push_back(TEXT("\t") + It->GetName());
        }
        // A read-only list stays as it is.
        std::unique_ptr<FArchive> Writer =
            GFileManager->IsReadOnly(OutFile) ? nullptr : GFileManager->CreateFileWriter(OutFile);
        TArray<uint8> Bytes = PellDependPackage_EncodeLines(Lines);
        bool bWritten = false;
        if (Writer)
        {
            Writer->Serialize(Bytes.data(), int64(Bytes.size()));
            // Buffered bytes may fail only when they are flushed, so the result is known after
            // Close. A null Writer, as for a read-only list, also ends as a failure.
            bWritten = Writer->Close() && !Writer->IsError();
        }
        if (!bWritten)
        {
            GLog->Logf(NAME_Error, TEXT("PellDependPackage: cannot write %s"), *OutFile);
            Result = 1;
        }
    }
    return Result;
}
