/*
 * Tests the layer between package files and objects: reading a file's tables alone, the helper
 * that sees a loader's import rows before they resolve, editing those rows, following redirectors,
 * and the cache that maps package names to files. Several tests begin by writing two small
 * packages, one referring into the other, and dropping both from memory so that what follows has
 * to come from disk. Some then alter the bytes of a file on purpose. A change to the files on disk
 * needs a new CachePaths call before lookups by name can be relied on.
 */
#include <gtest/gtest.h>

#include "TestClasses.h"

#include "Platform/Core/FileManager.h"
#include "Platform/Core/Object/ObjectRedirector.h"
#include "Platform/Core/Object/PackageFileCache.h"

#include <cstring>
#include <fstream>

namespace
{
using PackageLinkerTest = FObjectTest;

// The game's own form of the directory that the tests reach on disk as Root / "QuorGame" /
// "CookedPC"; both must name the same place.
const FString CookedDir = TEXT("..\\QuorGame\\CookedPC\\");

// Commandlet mode for the time of a test, and no helper left behind.
struct FCommandletMode
{
    FCommandletMode() { GIsRunningCommandlet = true; }
    ~FCommandletMode()
    {
        // Takes the helper out before the mode is switched off, so the next test starts with none
        // installed.
        ResetPackageLoaders(nullptr, nullptr);
        GIsRunningCommandlet = false;
    }
};

// Records every loader it is shown, as it saw it.
class FRecordingHelper : public FFixupImportMapHelper
{
public:
    void FixupImportMap(FLinkerLoad* Linker) override
    {
        // Both pushes store copies. The rows of a live loader are resolved soon after this call,
        // so a pointer to the loader would later show the resolved state and not what the helper
        // was given.
        Seen.push_back(Linker->PackageName);
        SeenImports.push_back(Linker->ImportMap);
    }
    TArray<FString> Seen;
    TArray<TArray<FLinkerImport>> SeenImports;
};

// Lib holds Target; User holds an asset referring to Lib.Target. Both are
// saved and dropped from memory.
void WriteLibAndUser()
{
    UPackage* Lib = CreatePackage(TEXT("LinkLib"));
    UTestBase* Target = ConstructObject<UTestBase>(Lib, FName(TEXT("Target")), RF_Public | RF_Standalone);
    // Lets a later test tell the real Target, read back from its file, from an object that merely
    // has its name.
    Target->BaseValue = 5;
    // The ASSERT macros return from the function they stand in, so this helper has to return void.
    ASSERT_TRUE(SavePackage(Lib, CookedDir + TEXT("LinkLib.upk")));
    UPackage* User = CreatePackage(TEXT("LinkUser"));
    UTestAsset* A = ConstructObject<UTestAsset>(User, FName(TEXT("Asset")), RF_Public | RF_Standalone);
    // This one pointer crosses packages, so saving User writes two import rows: one for the
    // package LinkLib and one for Target inside it.
    A->ObjRef = Target;
    ASSERT_TRUE(SavePackage(User, CookedDir + TEXT("LinkUser.upk")));
    // With both gone from memory, a later LoadPackage has to read the files.
    UObject::StaticDestroyObject(User);
    UObject::StaticDestroyObject(Lib);
}

void Overwrite(const std::filesystem::path& P, const std::string& Bytes)
{
    // Truncating matters when the new bytes are shorter than the old ones: no tail of the old file
    // may stay. The stream closes on return, so the next reader sees the whole content.
    std::ofstream Out(P, std::ios::binary | std::ios::trunc);
    Out.write(Bytes.data(), std::streamsize(Bytes.size()));
}

std::string ReadBytes(const std::filesystem::path& P)
{
    std::ifstream In(P, std::ios::binary);
    // Reads up to the end of the file; a file that cannot be opened gives an empty string.
    return std::string(std::istreambuf_iterator<char>(In), {});
}

// Replaces a name of the file's name table by another of the same length
// (names are stored as UTF-16).
void PatchName(const std::filesystem::path& P, std::u16string_view From, std::u16string_view To)
{
    // With equal lengths nothing in the file moves, so the offsets and sizes stored in it stay
    // right and the name is the one thing that differs.
    ASSERT_EQ(From.size(), To.size());
    std::string Bytes = ReadBytes(P);
    // Two bytes for each UTF-16 unit: "TestAsset" has 9 units and is searched for as 18 bytes.
    const std::string F(reinterpret_cast<const char*>(From.data()), From.size() * 2);
    const std::string T(reinterpret_cast<const char*>(To.data()), To.size() * 2);
    // The first match is enough: the tables refer to a name by its index, so changing the one
    // entry changes it for every row that uses it.
    const size_t At = Bytes.find(F);
    ASSERT_NE(At, std::string::npos);
    Bytes.replace(At, F.size(), T);
    Overwrite(P, Bytes);
}
} // namespace

TEST_F(PackageLinkerTest, TablesReadWithoutMakingObjects)
{
    WriteLibAndUser();
    const int32 ObjectsBefore = UObject::GetObjectCount();
    FPackageTables T;
    FString Error;
    ASSERT_TRUE(ReadPackageTables(TEXT("LinkUser"), T, Error)) << Error.ToUtf8();
    EXPECT_EQ(UObject::GetObjectCount(), ObjectsBefore);
    // LinkUser imports from LinkLib, but reading its tables must not load that package either.
    EXPECT_EQ(CountObjectsInPackage(TEXT("LinkUser")), 0);
    EXPECT_EQ(CountObjectsInPackage(TEXT("LinkLib")), 0);

    // The two import rows are LinkLib and Target. The classes get no rows of their own; each row
    // names its class in the ClassPackage and ClassName columns.
    EXPECT_EQ(T.Summary.ImportCount, 2);
    EXPECT_EQ(T.Summary.ExportCount, 1);
    ASSERT_EQ(T.Imports.size(), 2u);
    // The package row comes before the object inside it.
    EXPECT_EQ(T.Imports[0].ClassPackage, FName(TEXT("Core")));
    EXPECT_EQ(T.Imports[0].ClassName, FName(TEXT("Package")));
    EXPECT_EQ(T.Imports[0].ObjectName, FName(TEXT("LinkLib")));
    EXPECT_EQ(T.Imports[0].OuterIndex, 0);
    EXPECT_EQ(T.Imports[1].ClassPackage, FName(TEXT("VdkTest")));
    EXPECT_EQ(T.Imports[1].ClassName, FName(TEXT("TestBase")));
    EXPECT_EQ(T.Imports[1].ObjectName, FName(TEXT("Target")));
    // Outer indexes count from one, with 0 for none. A negative value points into the imports: -1
    // is row 0, which is LinkLib here, and -3 would be row 2.
    EXPECT_EQ(T.Imports[1].OuterIndex, -1);
    ASSERT_EQ(T.Exports.size(), 1u);
    EXPECT_EQ(T.Exports[0].ClassName, FName(TEXT("TestAsset")));
    EXPECT_EQ(T.Exports[0].ObjectName, FName(TEXT("Asset")));
    EXPECT_EQ(T.Exports[0].ObjectFlags, RF_Public | RF_Standalone);
    EXPECT_EQ(int32(T.Names.size()), T.Summary.NameCount);

    // The same file by its game path.
    FPackageTables ByPath;
    ASSERT_TRUE(ReadPackageTables(CookedDir + TEXT("LinkUser.upk"), ByPath, Error)) << Error.ToUtf8();
    EXPECT_EQ(ByPath.Names, T.Names);
}

TEST_F(PackageLinkerTest, TablesOfAPackageWhoseClassIsGoneStillRead)
{
    WriteLibAndUser();
    const std::filesystem::path File = Root / "QuorGame" / "CookedPC" / "LinkUser.upk";
    PatchName(File, u"TestAsset", u"GoneAsset");
    FPackageTables T;
    FString Error;
    // Table reading treats a class as a plain name and does not look it up, so an unknown one is
    // no error at this level.
    ASSERT_TRUE(ReadPackageTables(TEXT("LinkUser"), T, Error)) << Error.ToUtf8();
    EXPECT_EQ(T.Exports[0].ClassName, FName(TEXT("GoneAsset")));
    FString LoadError;
    // A full load has to find the class to make the object, so here the same file fails, and no
    // part of the package may stay in memory.
    EXPECT_EQ(LoadPackage(TEXT("LinkUser"), &LoadError), nullptr);
    EXPECT_NE(LoadError.InStr(TEXT("unknown class VdkTest.GoneAsset")), -1) << LoadError.ToUtf8();
    EXPECT_EQ(CountObjectsInPackage(TEXT("LinkUser")), 0);
}

TEST_F(PackageLinkerTest, DamagedOrMissingTablesAreRefusedWithTheirFault)
{
    WriteLibAndUser();
    const std::filesystem::path File = Root / "QuorGame" / "CookedPC" / "LinkUser.upk";
    const std::string Good = ReadBytes(File);
    struct FCase
    {
        const char* What;
        std::string Bytes; // empty: no file
        const TCHAR* Expected;
    };
    std::string BadName = Good;
    // The first import's class package index (just after the name table).
    FPackageTables T;
    FString Error;
    // Reads the good file to learn where its import table starts, which depends on the length of
    // the name table before it.
    ASSERT_TRUE(ReadPackageTables(TEXT("LinkUser"), T, Error));
    const int32 BigIndex = 1000;
    // The file has far fewer than 1000 names. The length is unchanged, so the size checks pass and
    // the index is what gets refused.
    std::memcpy(BadName.data() + T.Summary.ImportOffset, &BigIndex, 4);
    // The text in the second case is long enough to be read as a header, so it is refused for its
    // magic number and not for being short. The truncated case keeps everything but the last three
    // bytes.
    const FCase Cases[] = {
        {"missing", std::string(), TEXT("no file for the package")},
        {"not a package", std::string("hello, this is no package at all, not at all!!"), TEXT("bad magic")},
        {"truncated", Good.substr(0, Good.size() - 3), TEXT("truncated")},
        {"name index", BadName, TEXT("name index 1000 out of range")},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.What);
        // Removed first in every case, so the one with empty Bytes really has no file.
        std::filesystem::remove(File);
        if (!C.Bytes.empty())
            Overwrite(File, C.Bytes);
        // Lookups answer from the list made by the last scan, so the removed or rewritten file has
        // to be scanned in before the read.
        FPackageFileCache::Get().CachePaths();
        FPackageTables Out;
        FString Why;
        const int32 ObjectsBefore = UObject::GetObjectCount();
        EXPECT_FALSE(ReadPackageTables(TEXT("LinkUser"), Out, Why));
        EXPECT_NE(Why.InStr(C.Expected), -1) << Why.ToUtf8();
        EXPECT_EQ(UObject::GetObjectCount(), ObjectsBefore);
    }
}

TEST_F(PackageLinkerTest, TheInstalledHelperSeesEveryLoaderOnceBeforeItsImportsResolve)
{
    WriteLibAndUser();
    FCommandletMode Mode;
    FRecordingHelper Helper;
    // Must come before LoadPackage: the helper is shown a loader when it is made, so packages
    // loaded earlier would be missed.
    ResetPackageLoaders(nullptr, &Helper);
    EXPECT_EQ(GImportMapFixupHelper, &Helper);
    ASSERT_NE(LoadPackage(TEXT("LinkUser")), nullptr);
    // User's loader first (its import of LinkLib is found after the fix-up).
    ASSERT_EQ(Helper.Seen.size(), 2u);
    EXPECT_TRUE(Helper.Seen[0].Equals(TEXT("LinkUser")));
    EXPECT_TRUE(Helper.Seen[1].Equals(TEXT("LinkLib")));
    ASSERT_EQ(Helper.SeenImports[0].size(), 2u);
    // Row 1 is Target. The copied row still has no object and no source index, which shows that
    // the helper ran before the imports were resolved and could have redirected them.
    EXPECT_EQ(Helper.SeenImports[0][1].XObject, nullptr);
    EXPECT_EQ(Helper.SeenImports[0][1].SourceIndex, INDEX_NONE);
    // A package in memory makes no new loader.
    ASSERT_NE(LoadPackage(TEXT("LinkUser")), nullptr);
    EXPECT_EQ(Helper.Seen.size(), 2u);
}

TEST_F(PackageLinkerTest, ResetInstallsOnlyInCommandletModeAndSavingKeepsTheHelper)
{
    FRecordingHelper Helper;
    ASSERT_FALSE(GIsRunningCommandlet);
    // Commandlet mode is off here, so the helper passed in is ignored and the global pointer stays
    // null.
    ResetPackageLoaders(nullptr, &Helper);
    EXPECT_EQ(GImportMapFixupHelper, nullptr);

    FCommandletMode Mode;
    ResetPackageLoaders(nullptr, &Helper);
    ASSERT_EQ(GImportMapFixupHelper, &Helper);
    UPackage* Pkg = CreatePackage(TEXT("Kept"));
    ConstructObject<UTestBase>(Pkg, FName(TEXT("A")), RF_Public | RF_Standalone);
    ASSERT_TRUE(SavePackage(Pkg, CookedDir + TEXT("Kept.upk")));
    // A run that fixes packages and saves them in turn relies on this: its helper must still be
    // there for the next load.
    EXPECT_EQ(GImportMapFixupHelper, &Helper);
    // A reset with null uninstalls it, as the engine's own resets do.
    ResetPackageLoaders(Pkg, nullptr);
    EXPECT_EQ(GImportMapFixupHelper, nullptr);
}

TEST_F(PackageLinkerTest, ImportRowsAreFoundSetAndAddedOnALoader)
{
    UPackage* Lib = CreatePackage(TEXT("RowLib"));
    UTestBase* Obj = ConstructObject<UTestBase>(Lib, FName(TEXT("Thing")), RF_Public);
    const FName Core(TEXT("Core")), Package(TEXT("Package")), VdkTest(TEXT("VdkTest")), Base(TEXT("TestBase"));
    FLinkerLoad L;
    // A loader built by hand, with no file behind it. Row 1 has outer -1, so Thing lies in the
    // package of row 0. Rows 0 and 2 are equal on purpose, to test which one a search returns.
    L.ImportMap = {
        {FName(TEXT("RowLib")), 0, Core, Package, nullptr, INDEX_NONE},
        {FName(TEXT("Thing"), 1, FNAME_Add), -1, VdkTest, Base, nullptr, INDEX_NONE},
        {FName(TEXT("RowLib")), 0, Core, Package, nullptr, INDEX_NONE},
    };
    // The map was filled directly, so the count has to be set by hand; AddImportRow raises it from
    // 3 to 4 further down.
    L.Summary.ImportCount = 3;
    FFixupImportMapHelper H;
    struct FFind
    {
        // A row matches when all four values agree: class package, class name, object name with
        // its number, and outer index.
        FName ClassPackage, ClassName, ObjectName;
        int32 Outer;
        int32 Expected;
    };
    const FFind Finds[] = {
        {Core, Package, FName(TEXT("RowLib")), 0, 0},          // the lowest of two equal rows
        {Core, Package, FName(TEXT("RowLib")), -1, INDEX_NONE}, // outer differs
        {VdkTest, Base, FName(TEXT("Thing"), 1, FNAME_Add), -1, 1},
        {VdkTest, Base, FName(TEXT("Thing")), -1, INDEX_NONE}, // name number differs
    };
    for (const FFind& F : Finds)
        EXPECT_EQ(H.FindImportRow(&L, F.ClassPackage, F.ClassName, F.ObjectName, F.Outer), F.Expected);

    // Set: the fields written, the old resolution forgotten, verified again.
    L.ImportMap[1].XObject = Lib;
    // Stale resolution values. If SetImportRow left them, the row would go on pointing at Lib
    // whatever its new names say.
    L.ImportMap[1].SourceIndex = 99;
    // Outer -3 is row 2, which has not been resolved yet. Finding Thing needs its package first,
    // so this call also fills in XObject of row 2, as checked below. The new name has no number
    // and so matches Obj.
    H.SetImportRow(&L, 1, VdkTest, Base, FName(TEXT("Thing")), -3);
    EXPECT_EQ(L.ImportMap[1].ObjectName, FName(TEXT("Thing")));
    EXPECT_EQ(L.ImportMap[1].OuterIndex, -3);
    EXPECT_EQ(L.ImportMap[1].XObject, Obj);
    EXPECT_EQ(L.ImportMap[2].XObject, Lib);
    // A row that does not resolve stays as written, unresolved.
    H.SetImportRow(&L, 1, VdkTest, Base, FName(TEXT("Missing")), -1);
    EXPECT_EQ(L.ImportMap[1].ObjectName, FName(TEXT("Missing")));
    EXPECT_EQ(L.ImportMap[1].XObject, nullptr);
    // The 99 set above must be gone as well, so that the row reads as never resolved.
    EXPECT_EQ(L.ImportMap[1].SourceIndex, INDEX_NONE);

    FLinkerImport Extra;
    Extra.ClassPackage = VdkTest;
    Extra.ClassName = Base;
    Extra.ObjectName = FName(TEXT("Thing"));
    Extra.OuterIndex = -1;
    Extra.XObject = Lib; // not taken over
    // The answer is the index of the new row: three rows were there, so it is 3. Its outer -1
    // leads to row 0, and the object is looked up from the names, giving Obj and not the Lib
    // passed in.
    EXPECT_EQ(H.AddImportRow(&L, Extra), 3);
    EXPECT_EQ(L.Summary.ImportCount, 4);
    EXPECT_EQ(L.ImportMap[3].XObject, Obj);
}

TEST_F(PackageLinkerTest, RedirectorsLeadToTheirDestination)
{
    UPackage* Pkg = CreatePackage(TEXT("Redir"));
    UTestBase* Dest = ConstructObject<UTestBase>(Pkg, FName(TEXT("Dest")), RF_Public);
    auto* R1 = ConstructObject<UObjectRedirector>(Pkg, FName(TEXT("R1")), RF_Public);
    auto* R2 = ConstructObject<UObjectRedirector>(Pkg, FName(TEXT("R2")), RF_Public);
    // A chain of two, so that following has to go on past the first redirector: R1 leads to R2,
    // and R2 to Dest.
    R1->DestinationObject = R2;
    R2->DestinationObject = Dest;
    EXPECT_EQ(FollowRedirectors(R1), Dest);
    EXPECT_EQ(FollowRedirectors(Dest), Dest);
    EXPECT_EQ(FollowRedirectors(nullptr), nullptr);
    auto* Empty = ConstructObject<UObjectRedirector>(Pkg, FName(TEXT("Empty")), RF_Public);
    EXPECT_EQ(FollowRedirectors(Empty), nullptr);
    auto* Loop = ConstructObject<UObjectRedirector>(Pkg, FName(TEXT("Loop")), RF_Public);
    // The shortest possible loop. Following it must end, and it gives null, the same answer as a
    // redirector with no destination.
    Loop->DestinationObject = Loop;
    EXPECT_EQ(FollowRedirectors(Loop), nullptr);
}

TEST_F(PackageLinkerTest, AReferenceToAMovedObjectLoadsThroughItsRedirector)
{
    WriteLibAndUser();
    // Target moves to LinkNew; LinkLib keeps a redirector in its place.
    UPackage* Lib = LoadPackage(TEXT("LinkLib"));
    ASSERT_NE(Lib, nullptr);
    UObject* Target = StaticFindObject(nullptr, Lib, TEXT("Target"));
    UPackage* New = CreatePackage(TEXT("LinkNew"));
    // The move has to come before the redirector is made: it takes Target out of LinkLib and so
    // frees the name there. Both then use the name Target, in different packages.
    ASSERT_TRUE(Target->Rename(FName(TEXT("Target")), New));
    auto* R = ConstructObject<UObjectRedirector>(Lib, FName(TEXT("Target")), RF_Public | RF_Standalone);
    R->DestinationObject = Target;
    // Both changed packages are written. LinkUser.upk stays as it was and still imports
    // LinkLib.Target, which is now the redirector.
    ASSERT_TRUE(SavePackage(New, CookedDir + TEXT("LinkNew.upk")));
    ASSERT_TRUE(SavePackage(Lib, CookedDir + TEXT("LinkLib.upk")));
    // Dropped from memory, so that loading LinkUser has to go by way of the files, from LinkLib to
    // LinkNew.
    UObject::StaticDestroyObject(Lib);
    UObject::StaticDestroyObject(New);

    UPackage* User = LoadPackage(TEXT("LinkUser"));
    ASSERT_NE(User, nullptr);
    auto* A = FindObject<UTestAsset>(User, TEXT("Asset"));
    ASSERT_NE(A, nullptr);
    ASSERT_NE(A->ObjRef, nullptr);
    EXPECT_TRUE(A->ObjRef->GetPathName().Equals(TEXT("LinkNew.Target")));
    EXPECT_EQ(static_cast<UTestBase*>(A->ObjRef)->BaseValue, 5);
    // By path too; asking for the redirector itself gives the redirector.
    EXPECT_EQ(LoadObject<UTestBase>(TEXT("LinkLib"), TEXT("Target")), A->ObjRef);
    // The class asked for decides. UTestBase is not what is stored under this name, so the
    // redirector is followed; UObjectRedirector is, so it is returned itself.
    EXPECT_NE(LoadObject<UObjectRedirector>(TEXT("LinkLib"), TEXT("Target")), nullptr);
}

TEST_F(PackageLinkerTest, TheFileCacheListsSearchPathPackagesAndMaps)
{
    std::filesystem::create_directories(Root / "QuorGame" / "Extra");
    std::filesystem::create_directories(Root / "QuorGame" / "Maps");
    // One byte is enough for these files, since the cache goes by file names and does not read
    // packages here.
    Overwrite(Root / "QuorGame" / "CookedPC" / "Beta.upk", "x");
    Overwrite(Root / "QuorGame" / "CookedPC" / "alpha.upk", "x");
    Overwrite(Root / "QuorGame" / "CookedPC" / "notes.txt", "x");
    Overwrite(Root / "QuorGame" / "Extra" / "Gamma.upk", "x");
    Overwrite(Root / "QuorGame" / "Maps" / "TST_0000.umap", "x");
    // Extra is listed because it is added as a search path, and that has to happen before
    // CachePaths scans.
    AddPackageSearchPath(TEXT("..\\QuorGame\\Extra"));
    FPackageFileCache& Cache = FPackageFileCache::Get();
    Cache.CachePaths();
    const TArray<FString> All = Cache.GetAllPackageFiles();
    TArray<std::string> Names;
    for (const FString& F : All)
        Names.push_back(F.ToUtf8());
    // The order ignores case: by plain character codes "Beta" would come before "alpha". notes.txt
    // is left out, as it is neither a package nor a map.
    EXPECT_EQ(Names, (TArray<std::string>{"..\\QuorGame\\CookedPC\\alpha.upk", "..\\QuorGame\\CookedPC\\Beta.upk",
                                          "..\\QuorGame\\Extra\\Gamma.upk", "..\\QuorGame\\Maps\\TST_0000.umap"}));
    struct FFind
    {
        const TCHAR* Name;
        const char* Expected; // null: not found
    };
    // A name is found with or without its extension and in any case, and maps count too. A name
    // with a directory in it, a file of another kind and an empty name are not found.
    const FFind Finds[] = {
        {TEXT("ALPHA"), "..\\QuorGame\\CookedPC\\alpha.upk"},
        {TEXT("gamma.upk"), "..\\QuorGame\\Extra\\Gamma.upk"},
        {TEXT("TST_0000"), "..\\QuorGame\\Maps\\TST_0000.umap"},
        {TEXT("notes"), nullptr},
        {TEXT("..\\CookedPC\\Beta"), nullptr},
        {TEXT(""), nullptr},
    };
    for (const FFind& F : Finds)
    {
        FString Path;
        SCOPED_TRACE(FString(F.Name).ToUtf8());
        EXPECT_EQ(Cache.FindPackageFile(F.Name, Path), F.Expected != nullptr);
        if (F.Expected)
        {
            EXPECT_EQ(Path.ToUtf8(), F.Expected);
        }
    }
    // A file made later is found after a rescan.
    Overwrite(Root / "QuorGame" / "CookedPC" / "Late.upk", "x");
    FString Path;
    // The file is on disk, but the last scan was made before it was written.
    EXPECT_FALSE(Cache.FindPackageFile(TEXT("Late"), Path));
    Cache.CachePaths();
    EXPECT_TRUE(Cache.FindPackageFile(TEXT("Late"), Path));
}
