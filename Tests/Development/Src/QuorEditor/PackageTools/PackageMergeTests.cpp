/*
 * Runs the merge and split commandlets on small packages saved to a test directory, then checks
 * exit codes, file names and the objects that load back. Most tests write sources, rescan the
 * package file cache so the commandlet can find them, run it, and call DropAll so that the values
 * read afterwards come from disk. The first test covers the file extensions that package tools
 * take from the engine ini.
 */
#include "PackageToolsFixture.h"

#include "Development/Src/QuorEditor/PackageTools/PackageMerge.h"
#include "Development/Src/QuorEditor/PackageTools/PackageToolsCommon.h"
#include "Platform/Core/Config.h"
#include "Platform/Core/Object/ObjectRedirector.h"
#include "Platform/Core/Object/PackageFileCache.h"
#include "Platform/Engine/World.h"

#include <filesystem>

namespace
{
namespace fs = std::filesystem;
using PackageMergeTest = FPackageToolsTest;

// Gives -1 when the object does not load as a UPkgToolThing, so the values stored by these tests
// are positive to keep the two apart.
int32 ValueOf(const char* Package, const char* Object)
{
    auto* T = LoadObject<UPkgToolThing>(FString::FromUtf8(Package).operator*(), FString::FromUtf8(Object).operator*());
    return T ? T->Value : -1;
}

// A directory that does not exist gives an empty list. The names are sorted because
// directory_iterator promises no order, and callers compare whole lists.
TArray<std::string> FilesIn(const fs::path& Dir)
{
    TArray<std::string> Names;
    if (fs::exists(Dir))
        for (const auto& E : fs::directory_iterator(Dir))
            Names.push_back(E.path().filename().string());
    std::sort(Names.begin(), Names.end());
    return Names;
}
} // namespace

// An empty MapExt counts as unset and falls back to umap. The package extension is the first
// listed one that is neither the map nor the script extension, compared without case: in the last
// case VMAP and U are passed over and pak wins over the later upk.
TEST_F(PackageMergeTest, PackageExtensionsComeFromTheEngineIni)
{
    struct FCase
    {
        const char* Ini;
        const char* Map;
        const char* Package;
    };
    const FCase Cases[] = {
        {"", "umap", "upk"},
        {"[URL]\nMapExt=\n[Core.System]\nExtensions=umap\nExtensions=u\n", "umap", "upk"},
        {"[URL]\nMapExt=vmap\n[Core.System]\nExtensions=VMAP\nExtensions=U\nExtensions=pak\nExtensions=upk\n",
         "vmap", "pak"},
    };
    const FString SavedIni = GEngineIni;
    GEngineIni = TEXT("..\\QuorGame\\Config\\QuorEngine.ini");
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Ini);
        // Drops the ini text cached by the pass before; otherwise the newly written file would not
        // be read.
        GConfig->Reset();
        Dir.Write("QuorGame/Config/QuorEngine.ini", C.Ini);
        FString Map, Script, Package;
        GetPackageExtensions(Map, Script, Package);
        EXPECT_EQ(Map.ToUtf8(), C.Map);
        EXPECT_EQ(Script.ToUtf8(), "u");
        EXPECT_EQ(Package.ToUtf8(), C.Package);
    }
    GEngineIni = SavedIni;
}

// Sources are taken in command line order and the last argument is the destination. SrcA's A keeps
// its name, SrcB's becomes A_0 and SrcC's becomes A_1. SrcC's A_0 is then taken too, and gets a
// number added to its whole name: A_0_0.
TEST_F(PackageMergeTest, TakenNamesBecomeNameUnderscoreNumber)
{
    WriteThings("SrcA", {{"A", 1}, {"Only", 10}});
    WriteThings("SrcB", {{"A", 2}});
    WriteThings("SrcC", {{"A", 3}, {"A_0", 4}});
    FPackageFileCache::Get().CachePaths();
    EXPECT_EQ(RunCommandlet(TEXT("QvMergePackages SrcA SrcB SrcC Merged.pkg")), 0);
    DropAll();
    // The name loses its extension; the file takes the package extension.
    ASSERT_TRUE(fs::exists(Cooked() / "Merged.upk"));
    EXPECT_FALSE(fs::exists(Cooked() / "Merged.pkg.upk"));
    EXPECT_EQ(ValueOf("Merged", "A"), 1);
    EXPECT_EQ(ValueOf("Merged", "Only"), 10);
    EXPECT_EQ(ValueOf("Merged", "A_0"), 2);
    EXPECT_EQ(ValueOf("Merged", "A_1"), 3);
    // SrcC's own "A_0" finds that name taken and takes the next of its own.
    EXPECT_EQ(ValueOf("Merged", "A_0_0"), 4);
    // The sources hold redirectors to where their objects went.
    auto* R = LoadObject<UObjectRedirector>(TEXT("SrcB"), TEXT("A"));
    ASSERT_NE(R, nullptr);
    EXPECT_TRUE(R->DestinationObject->GetPathName().Equals(TEXT("Merged.A_0")));
    // Asking for the thing's class instead of the redirector's follows the redirector to
    // Merged.A_0_0, which holds 4.
    EXPECT_EQ(LoadObject<UPkgToolThing>(TEXT("SrcC"), TEXT("A_0"))->Value, 4);
}

// Objects already in the destination keep their names, so the incoming A gives way to the 9 stored
// there and becomes A_0, while B is free and stays B.
TEST_F(PackageMergeTest, MergingIntoAnExistingPackageKeepsWhatItHolds)
{
    WriteThings("SrcA", {{"A", 1}});
    WriteThings("SrcB", {{"B", 2}});
    WriteThings("Target", {{"Kept", 7}, {"A", 9}});
    FPackageFileCache::Get().CachePaths();
    EXPECT_EQ(RunCommandlet(TEXT("QvMergePackages SrcA SrcB Target")), 0);
    DropAll();
    EXPECT_EQ(ValueOf("Target", "Kept"), 7);
    EXPECT_EQ(ValueOf("Target", "A"), 9);
    EXPECT_EQ(ValueOf("Target", "A_0"), 1);
    EXPECT_EQ(ValueOf("Target", "B"), 2);
}

// A source with no file refuses the whole merge, while one whose file does not load is skipped, as
// long as another source loads. A single source or a destination given as a path is refused as
// well. The file lists show that a refused merge creates no package.
TEST_F(PackageMergeTest, MergeRefusesBadArgumentsAndMissingSources)
{
    WriteThings("SrcA", {{"A", 1}});
    WriteFile(Cooked() / "Broken.upk", "not a package at all, truly not a package!!!!!");
    FPackageFileCache::Get().CachePaths();
    const TArray<std::string> Before = FilesIn(Cooked());
    struct FCase
    {
        const TCHAR* Line;
        int32 Expected;
    };
    const FCase Cases[] = {
        {TEXT("QvMergePackages"), -1},
        {TEXT("QvMergePackages SrcA Merged"), -1},
        {TEXT("QvMergePackages SrcA Missing Merged"), -1},
        {TEXT("QvMergePackages Broken Broken Merged"), -1}, // no source loads
        {TEXT("QvMergePackages SrcA Broken ..\\..\\Merged"), -1},
    };
    for (const FCase& C : Cases)
    {
        EXPECT_EQ(RunCommandlet(C.Line), C.Expected) << FString(C.Line).ToUtf8();
        DropAll();
        EXPECT_EQ(FilesIn(Cooked()), Before) << FString(C.Line).ToUtf8();
    }
    // A source that does not load is passed over.
    EXPECT_EQ(RunCommandlet(TEXT("QvMergePackages Broken SrcA Merged")), 0);
    DropAll();
    EXPECT_EQ(ValueOf("Merged", "A"), 1);
}

// The merged package has to be written before the sources. If they were saved first, a failed
// write would leave redirectors to objects that no file holds.
TEST_F(PackageMergeTest, SourcesAreNotSavedOverWhenTheMergedPackageCannotBeWritten)
{
    WriteThings("SrcA", {{"A", 1}});
    WriteThings("SrcB", {{"B", 2}});
    WriteThings("Merged", {{"Old", 5}});
    SetReadOnly(Cooked() / "Merged.upk", true);
    const std::string A = ReadFile(Cooked() / "SrcA.upk"), M = ReadFile(Cooked() / "Merged.upk");
    FPackageFileCache::Get().CachePaths();
    FLogCapture Log;
    EXPECT_EQ(RunCommandlet(TEXT("QvMergePackages SrcA SrcB Merged")), -1);
    EXPECT_TRUE(Log.Contains("Merged.upk is read-only, not saved"));
    EXPECT_EQ(ReadFile(Cooked() / "SrcA.upk"), A);
    EXPECT_EQ(ReadFile(Cooked() / "Merged.upk"), M);
    SetReadOnly(Cooked() / "Merged.upk", false);
    DropAll();
    EXPECT_EQ(ValueOf("SrcA", "A"), 1);
}

// Four objects give three files: the redirector gets none, and the world takes the map extension.
// Beta's reference must follow Alpha into its new package, where its path becomes Alpha.Alpha.
TEST_F(PackageMergeTest, SplitGivesEachObjectItsOwnPackage)
{
    UPackage* Src = CreatePackage(TEXT("Bundle"));
    auto* Alpha = ConstructObject<UPkgToolThing>(Src, FName(TEXT("Alpha")), RF_Public | RF_Standalone);
    Alpha->Value = 1;
    auto* Beta = ConstructObject<UPkgToolThing>(Src, FName(TEXT("Beta")), RF_Public | RF_Standalone);
    Beta->Value = 2;
    Beta->Ref = Alpha;
    auto* R = ConstructObject<UObjectRedirector>(Src, FName(TEXT("Old")), RF_Public | RF_Standalone);
    R->DestinationObject = Alpha;
    ConstructObject<UWorld>(Src, FName(TEXT("TheWorld")), RF_Public | RF_Standalone);
    ASSERT_TRUE(SavePackage(Src, CookedPath("Bundle")));
    DropAll();

    EXPECT_EQ(RunCommandlet(TEXT("QvSplitPackage Bundle ..\\Split")), 0);
    EXPECT_EQ(FilesIn(Dir.Path / "Split"), (TArray<std::string>{"Alpha.upk", "Beta.upk", "TheWorld.umap"}));
    DropAll();
    // Beta now imports from the Alpha package, which can only be found by name if Split is
    // searched.
    AddPackageSearchPath(TEXT("..\\Split"));
    UPackage* B = LoadPackage(FString::FromUtf8((Dir.Path / "Split" / "Beta.upk").string()));
    ASSERT_NE(B, nullptr);
    auto* LoadedBeta = FindObject<UPkgToolThing>(B, TEXT("Beta"));
    ASSERT_NE(LoadedBeta, nullptr);
    EXPECT_EQ(LoadedBeta->Value, 2);
    ASSERT_NE(LoadedBeta->Ref, nullptr);
    EXPECT_TRUE(LoadedBeta->Ref->GetPathName().Equals(TEXT("Alpha.Alpha")));
}

// The target name Alpha belongs to a package on disk that already holds an Alpha. That object is
// skipped with a log line, Beta is still split off, and the exit code stays 0.
TEST_F(PackageMergeTest, SplitNeverPutsTwoObjectsOfOneNameInAPackage)
{
    WriteThings("Bundle", {{"Alpha", 1}, {"Beta", 2}});
    // A package named like an object already holds one of that name.
    WriteThings("Alpha", {{"Alpha", 99}});
    FPackageFileCache::Get().CachePaths();
    FLogCapture Log;
    EXPECT_EQ(RunCommandlet(TEXT("QvSplitPackage Bundle ..\\Split")), 0);
    EXPECT_TRUE(Log.Contains("Alpha already holds an object named Alpha"));
    EXPECT_EQ(FilesIn(Dir.Path / "Split"), (TArray<std::string>{"Beta.upk"}));
    // Looked up in memory without DropAll, because the check is on the package as the run left it.
    UPackage* Alpha = FindObject<UPackage>(nullptr, TEXT("Alpha"));
    ASSERT_NE(Alpha, nullptr);
    TArray<UObject*> Inside;
    GetObjectsWithOuter(Alpha, Inside, false);
    EXPECT_EQ(Inside.size(), 1u);
}

// The split adds its object to the loaded Gamma and saves that package under Split, so the new
// file holds both Gamma and the earlier Other.
TEST_F(PackageMergeTest, SplitIntoAPackageAlreadyLoadedWritesThatPackage)
{
    WriteThings("Bundle", {{"Gamma", 3}});
    WriteThings("Gamma", {{"Other", 4}});
    FPackageFileCache::Get().CachePaths();
    ASSERT_NE(Load("Gamma"), nullptr);
    EXPECT_EQ(RunCommandlet(TEXT("QvSplitPackage Bundle ..\\Split")), 0);
    EXPECT_EQ(FilesIn(Dir.Path / "Split"), (TArray<std::string>{"Gamma.upk"}));
    DropAll();
    UPackage* Gamma = LoadPackage(FString::FromUtf8((Dir.Path / "Split" / "Gamma.upk").string()));
    ASSERT_NE(Gamma, nullptr);
    EXPECT_EQ(FindObject<UPkgToolThing>(Gamma, TEXT("Gamma"))->Value, 3);
    EXPECT_EQ(FindObject<UPkgToolThing>(Gamma, TEXT("Other"))->Value, 4);
}

// Wrong argument counts give -1, but a source that is missing or holds only redirectors gives 0
// and writes nothing.
TEST_F(PackageMergeTest, SplitOfNothingOrBadArguments)
{
    UPackage* Src = CreatePackage(TEXT("OnlyRedirectors"));
    ConstructObject<UObjectRedirector>(Src, FName(TEXT("Old")), RF_Public | RF_Standalone);
    ASSERT_TRUE(SavePackage(Src, CookedPath("OnlyRedirectors")));
    DropAll();
    struct FCase
    {
        const TCHAR* Line;
        int32 Expected;
    };
    const FCase Cases[] = {
        {TEXT("QvSplitPackage"), -1},
        {TEXT("QvSplitPackage OnlyRedirectors"), -1},
        {TEXT("QvSplitPackage A B C"), -1},
        {TEXT("QvSplitPackage OnlyRedirectors ..\\Split"), 0},
        {TEXT("QvSplitPackage Missing ..\\Split"), 0},
    };
    for (const FCase& C : Cases)
        EXPECT_EQ(RunCommandlet(C.Line), C.Expected) << FString(C.Line).ToUtf8();
    EXPECT_TRUE(FilesIn(Dir.Path / "Split").empty());
}
