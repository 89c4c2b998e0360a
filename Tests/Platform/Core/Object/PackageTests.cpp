/*
 * Saves packages, loads them back and checks that values, references and flags survive, in both
 * byte orders. Other tests cover how a name leads to a file, which errors are reported and to
 * whom, what the collector takes from a loaded package, and files damaged in one place at a time.
 * Loading a package that is in memory answers with the one there, so a test that means to read a
 * file first destroys the package or restarts the object system with StaticExit and
 * StaticInitClasses. Failed loads are also checked for leftovers, because a half-made package
 * would spoil the next load.
 */
#include <gtest/gtest.h>

#include "TestClasses.h"

#include "Platform/Core/FileManager.h"

#include <cstring>
#include <functional>

namespace
{
using PackageTest = FObjectTest;

// Packages saved here are found by name alone, with no search path added by the test.
const FString CookedDir = TEXT("..\\QuorGame\\CookedPC\\");

// Sets every property kind; Part and Other are exports of the same package,
// Foreign lives in another package.
void FillAsset(UTestAsset* A, UTestAsset* Other, UTestPart* Part, UObject* Foreign, UObject* Transient)
{
    // Several values are picked so that a wrong width or sign shows: 200 would come back as -56
    // from a signed byte, and 0xDEADBEEF does not fit a signed 32-bit integer.
    A->ByteValue = 200;
    A->Kind = TK_Second;
    A->IntValue = -123456;
    A->UIntValue = 0xDEADBEEFu;
    A->bFlagA = 0;
    A->bFlagB = 1;
    A->bPlain = true;
    // 3.25 and the weight -0.5 below are exact in binary, so the check after loading can compare
    // with plain equality.
    A->FloatValue = 3.25f;
    A->NameValue = FName(TEXT("Sword_3"));
    // Has characters outside Latin text, so a string cut down to 8-bit characters would not come
    // back equal.
    A->StrValue = FString(u"日本語 text");
    A->ObjRef = Foreign;
    A->OtherAsset = Other;
    A->Fixed[0] = 7;
    A->Fixed[1] = -8;
    A->Fixed[2] = 9;
    A->Item.Id = 1;
    A->Item.Label = TEXT("single");
    A->Item.Tag = FName(TEXT("Solo"));
    A->Item.Weight = -0.5f;
    A->Item.Inner.Bytes = {9, 8};
    A->Item.Values = {1, 2, 3};
    A->Items.resize(2);
    A->Items[0].Id = 10;
    A->Items[0].Label = TEXT("first");
    // A reference two structs deep inside an array, to an export of the same package.
    A->Items[0].Inner.Ref = Part;
    A->Items[1].Id = 11;
    A->Items[1].Tag = FName(TEXT("Second"));
    A->Items[1].Inner.Id = 99;
    A->Items[1].Inner.Bytes = {0, 255};
    A->Items[1].Values = {-1};
    // The empty array in the middle must keep its place, or the last blob would move to index 1.
    A->Blobs = {{1, 2, 3}, {}, {255}};
    A->Strings = {TEXT("a"), TEXT("")};
    // The four kinds of reference a package has to deal with: an inner object, null, a neighbour
    // in the same package, and a transient object, which is not saved.
    A->Refs = {Part, nullptr, Other, Transient};
    // This value and the next are set so that their loss can be seen: both must come back as 0,
    // while NativeData must survive.
    A->TransientValue = 77;
    A->NativeValue = 88;
    A->NativeData = {10, 20, 30};
}

void ExpectFilled(const UTestAsset* A, const UTestAsset* Other, const UTestPart* Part, const UObject* Foreign)
{
    // Mirrors FillAsset line by line, so a property added in one place has to be added in the
    // other to be tested.
    EXPECT_EQ(A->ByteValue, 200);
    EXPECT_EQ(A->Kind, TK_Second);
    EXPECT_EQ(A->IntValue, -123456);
    EXPECT_EQ(A->UIntValue, 0xDEADBEEFu);
    EXPECT_FALSE(A->bFlagA);
    EXPECT_TRUE(A->bFlagB);
    EXPECT_TRUE(A->bPlain);
    EXPECT_EQ(A->FloatValue, 3.25f);
    EXPECT_EQ(A->NameValue, FName(TEXT("Sword_3")));
    EXPECT_EQ(A->StrValue.Str(), u"日本語 text");
    EXPECT_EQ(A->ObjRef, Foreign);
    EXPECT_EQ(A->OtherAsset, Other);
    EXPECT_EQ(A->Fixed[0], 7);
    EXPECT_EQ(A->Fixed[1], -8);
    EXPECT_EQ(A->Fixed[2], 9);
    EXPECT_EQ(A->Item.Id, 1);
    EXPECT_EQ(A->Item.Label.Str(), u"single");
    EXPECT_EQ(A->Item.Tag, FName(TEXT("Solo")));
    EXPECT_EQ(A->Item.Weight, -0.5f);
    EXPECT_EQ(A->Item.Inner.Bytes, (TArray<uint8>{9, 8}));
    EXPECT_EQ(A->Item.Values, (TArray<int32>{1, 2, 3}));
    // Must hold before the elements are read, as indexing past the end is undefined.
    ASSERT_EQ(A->Items.size(), 2u);
    EXPECT_EQ(A->Items[0].Id, 10);
    EXPECT_EQ(A->Items[0].Label.Str(), u"first");
    EXPECT_EQ(A->Items[0].Inner.Ref, Part);
    EXPECT_EQ(A->Items[1].Id, 11);
    EXPECT_EQ(A->Items[1].Tag, FName(TEXT("Second")));
    EXPECT_EQ(A->Items[1].Inner.Id, 99);
    EXPECT_EQ(A->Items[1].Inner.Bytes, (TArray<uint8>{0, 255}));
    EXPECT_EQ(A->Items[1].Values, TArray<int32>{-1});
    EXPECT_EQ(A->Blobs, (TArray<TArray<uint8>>{{1, 2, 3}, {}, {255}}));
    ASSERT_EQ(A->Strings.size(), 2u);
    EXPECT_EQ(A->Strings[0].Str(), u"a");
    EXPECT_TRUE(A->Strings[1].IsEmpty());
    // Transient objects are saved as none.
    EXPECT_EQ(A->Refs, (TArray<UObject*>{const_cast<UTestPart*>(Part), nullptr,
                                         const_cast<UTestAsset*>(Other), nullptr}));
    EXPECT_EQ(A->TransientValue, 0);
    EXPECT_EQ(A->NativeValue, 0);
    EXPECT_EQ(A->NativeData, (TArray<int32>{10, 20, 30}));
}

// Saves "RoundTrip" (Main, Second, Main.Hinge, a transient Scratch) and "OtherPkg" (Foreign).
void SaveRoundTripPackages(uint32 SaveFlags)
{
    // Made first, because Main needs a pointer to Foreign. SaveFlags applies to both files, so in
    // the swapped case the import is read from a swapped package too.
    UPackage* Other = CreatePackage(TEXT("OtherPkg"));
    UTestBase* Foreign = ConstructObject<UTestBase>(Other, FName(TEXT("Foreign")), RF_Public | RF_Standalone);
    Foreign->BaseValue = 5;
    FString Error;
    ASSERT_TRUE(SavePackage(Other, CookedDir + TEXT("OtherPkg.upk"), SaveFlags, &Error)) << Error.ToUtf8();

    UPackage* Pkg = CreatePackage(TEXT("RoundTrip"));
    UTestAsset* Main = ConstructObject<UTestAsset>(Pkg, FName(TEXT("Main")), RF_Public | RF_Standalone);
    UTestAsset* Second = ConstructObject<UTestAsset>(Pkg, FName(TEXT("Second")));
    UTestPart* Hinge = ConstructObject<UTestPart>(Main, FName(TEXT("Hinge")));
    Hinge->PartValue = 42;
    // Transient although it lives in the package: it must not be exported, and the entry for it in
    // Main's Refs must load as null.
    UTestBase* Scratch = ConstructObject<UTestBase>(Pkg, FName(TEXT("Scratch")), RF_Transient);
    FillAsset(Main, Second, Hinge, Foreign, Scratch);
    // Main and Second refer to each other. Such a loop inside one package has to load, unlike a
    // loop between two packages, which is refused.
    Second->OtherAsset = Main;
    Second->ObjRef = ConstructObject<UTestBase>(); // in the transient package: saved as none
    ASSERT_TRUE(SavePackage(Pkg, CookedDir + TEXT("RoundTrip.upk"), SaveFlags, &Error)) << Error.ToUtf8();
    EXPECT_EQ(Pkg->GetFileName(), CookedDir + TEXT("RoundTrip.upk"));
}

TEST_F(PackageTest, RoundTripKeepsEveryPropertyKindAndReference)
{
    const struct
    {
        const char* What;
        uint32 Flags;
        // The first byte of the file shows its byte order: the magic number 0x4B504456 starts with
        // 0x56 when written low byte first and with 0x4B when swapped.
        uint8 FirstByte;
    } Cases[] = {{"native byte order", SAVE_None, 0x56}, {"byte swapped", SAVE_ByteSwap, 0x4B}};
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.What);
        // The second case saves under the same names, so all objects of the first have to be gone.
        UObject::StaticExit();
        UObject::StaticInitClasses();
        SaveRoundTripPackages(Case.Flags);
        TArray<uint8> Bytes;
        ASSERT_TRUE(GFileManager->LoadFileToArray(Bytes, CookedDir + TEXT("RoundTrip.upk")));
        EXPECT_EQ(Bytes[0], Case.FirstByte);

        // Nothing of either package stays in memory; loading brings both back.
        UObject::StaticExit();
        UObject::StaticInitClasses();
        // Proves that the load below cannot be answered from memory.
        ASSERT_EQ(CountObjectsInPackage(TEXT("RoundTrip")), 0);
        FString Error;
        UPackage* Pkg = LoadPackage(TEXT("roundtrip"), &Error);
        ASSERT_NE(Pkg, nullptr) << Error.ToUtf8();
        // The swapped file is recognised on loading, with no hint from the caller, and the package
        // remembers it in its flags.
        EXPECT_EQ(Pkg->PackageFlags, Case.Flags == SAVE_ByteSwap ? PKG_ByteSwapped : 0u);
        UTestAsset* Main = FindObject<UTestAsset>(Pkg, TEXT("Main"));
        UTestAsset* Second = FindObject<UTestAsset>(Pkg, TEXT("Second"));
        UTestPart* Hinge = FindObject<UTestPart>(Pkg, TEXT("Main.Hinge"));
        // The test asked just for RoundTrip; OtherPkg was loaded along with it because Main
        // imports Foreign.
        UTestBase* Foreign = FindObject<UTestBase>(nullptr, TEXT("OtherPkg.Foreign"));
        ASSERT_TRUE(Main && Second && Hinge && Foreign);
        ExpectFilled(Main, Second, Hinge, Foreign);
        EXPECT_EQ(Hinge->PartValue, 42);
        EXPECT_EQ(Foreign->BaseValue, 5);
        EXPECT_EQ(Second->OtherAsset, Main);
        EXPECT_EQ(Second->ObjRef, nullptr);
        EXPECT_EQ(FindObject<UObject>(Pkg, TEXT("Scratch")), nullptr);
        EXPECT_TRUE(Main->HasAllFlags(RF_Public | RF_Standalone));
        // Both flags mark unfinished loading, so neither may be left once LoadPackage has
        // returned.
        EXPECT_FALSE(Main->HasAnyFlags(RF_NeedLoad | RF_NeedPostLoad));
        EXPECT_EQ(CountObjectsInPackage(TEXT("RoundTrip")), 4); // the package and three exports

        // Loading again answers what is in memory.
        EXPECT_EQ(LoadPackage(TEXT("RoundTrip")), Pkg);
        EXPECT_EQ(LoadObject<UTestAsset>(TEXT("RoundTrip"), TEXT("Main")), Main);
        // With no package given, the name must be a full path, and the part before the first dot
        // names the package.
        EXPECT_EQ(LoadObject<UTestPart>(nullptr, TEXT("RoundTrip.Main.Hinge")), Hinge);
    }
}

TEST_F(PackageTest, LoadObjectReportsMissingPackagesObjectsAndClasses)
{
    SaveRoundTripPackages(SAVE_None);
    UObject::StaticExit();
    UObject::StaticInitClasses();
    TLogCapture<FString> Warnings;
    struct FCase
    {
        const TCHAR* Package;
        const TCHAR* Object;
        UClass* Class;
        const TCHAR* Message;
    };
    // The first message has the failure of LoadPackage inside that of LoadObject. The last case
    // gives neither a package nor a dot in the name, so there is no package to load from.
    const FCase Cases[] = {
        {TEXT("NoSuchPackage"), TEXT("Main"), UTestAsset::StaticClass(),
         TEXT("LoadObject 'NoSuchPackage.Main': LoadPackage 'NoSuchPackage': no file for the package")},
        {TEXT("RoundTrip"), TEXT("Missing"), UTestAsset::StaticClass(),
         TEXT("LoadObject 'RoundTrip.Missing': no such object in the package")},
        {TEXT("RoundTrip"), TEXT("Main"), UTestPart::StaticClass(),
         TEXT("LoadObject 'RoundTrip.Main': it is a TestAsset, not a TestPart")},
        {nullptr, TEXT("NoDot"), UTestAsset::StaticClass(), TEXT("package and object names are needed")},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(FString(C.Message).ToUtf8());
        FString Error;
        EXPECT_EQ(StaticLoadObject(C.Class, C.Package, C.Object, &Error), nullptr);
        EXPECT_GE(Error.InStr(C.Message), 0) << Error.ToUtf8();
        // LoadObject logs the warning even though the caller takes the error text. SavePackage
        // differs: it stays silent when given an Error to fill.
        EXPECT_TRUE(Warnings.Contains(C.Message));
    }
}

TEST_F(PackageTest, PackagesAreFoundInEverySearchPathWithoutRegardToCase)
{
    UPackage* Pkg = CreatePackage(TEXT("Extra"));
    ConstructObject<UTestBase>(Pkg, FName(TEXT("Thing")))->BaseValue = 3;
    // Written in capitals and outside the default search path, so finding it later tests both the
    // added path and the ignoring of case.
    ASSERT_TRUE(SavePackage(Pkg, TEXT("..\\Elsewhere\\EXTRA.UPK")));
    UObject::StaticExit();
    UObject::StaticInitClasses();

    FString Path;
    EXPECT_FALSE(FindPackageFile(TEXT("Extra"), Path));
    // This failure must not be remembered: the same name has to load once the path is added.
    EXPECT_EQ(LoadPackage(TEXT("Extra")), nullptr);
    AddPackageSearchPath(TEXT("..\\elsewhere"));
    EXPECT_TRUE(FindPackageFile(TEXT("extra"), Path));
    UTestBase* Thing = LoadObject<UTestBase>(TEXT("Extra"), TEXT("Thing"));
    ASSERT_NE(Thing, nullptr);
    EXPECT_EQ(Thing->BaseValue, 3);

    // A path names the file directly; the package is named after the file.
    UObject::StaticExit();
    UObject::StaticInitClasses();
    // Without the added path the name alone would not be found again, so the load below works
    // through the path it is given.
    ResetPackageSearchPaths();
    UPackage* ByPath = LoadPackage(TEXT("..\\Elsewhere\\Extra.upk"));
    ASSERT_NE(ByPath, nullptr);
    EXPECT_EQ(ByPath->GetName(), FString(TEXT("Extra")));
}

// A redirected name loads the file it is redirected to, found in no search
// path, under the package's own name.
TEST_F(PackageTest, ARedirectedNameLoadsTheFileItNames)
{
    UPackage* Pkg = CreatePackage(TEXT("Aside"));
    ConstructObject<UTestBase>(Pkg, FName(TEXT("Thing")))->BaseValue = 4;
    ASSERT_TRUE(SavePackage(Pkg, TEXT("..\\Elsewhere\\Aside.upk")));
    UObject::StaticExit();
    UObject::StaticInitClasses();
    int32 Asked = 0;
    // The function answers true when it has put a file in OutName, and false to leave the name to
    // the ordinary lookup. It holds a reference to the local Asked, so it must not stay installed
    // after this test.
    SetPackageNameRedirector(
        [&Asked](const FString& Name, FString& OutName)
        {
            ++Asked;
            if (!Name.Equals(TEXT("Aside")))
                return false;
            OutName = TEXT("..\\Elsewhere\\Aside.upk");
            return true;
        });
    UTestBase* Thing = LoadObject<UTestBase>(TEXT("Aside"), TEXT("Thing"));
    // Uninstalled before the ASSERT below, since a failing ASSERT leaves the test at once and the
    // function would stay behind with a reference to a dead variable.
    SetPackageNameRedirector(nullptr);
    ASSERT_NE(Thing, nullptr);
    EXPECT_EQ(Thing->BaseValue, 4);
    EXPECT_EQ(Thing->GetOutermost()->GetName(), FString(TEXT("Aside")));
    // How often the function is asked during one load is left open; it has to be asked at least
    // once.
    EXPECT_GE(Asked, 1);
}

TEST_F(PackageTest, SaveFailuresAreReportedAndKeepTheOldFile)
{
    UPackage* Pkg = CreatePackage(TEXT("Keep"));
    ConstructObject<UTestBase>(Pkg, FName(TEXT("Thing")));
    const FString Path = CookedDir + TEXT("Keep.upk");
    ASSERT_TRUE(SavePackage(Pkg, Path));
    TArray<uint8> Before;
    // The bytes of the good file, to be compared at the end: a refused save must not empty or
    // rewrite what is there.
    ASSERT_TRUE(GFileManager->LoadFileToArray(Before, Path));

    FString Error;
    FLogCapture Warnings(NAME_Warning);
    EXPECT_FALSE(SavePackage(nullptr, Path, SAVE_None, &Error));
    EXPECT_GE(Error.InStr(TEXT("no package given")), 0);
    EXPECT_FALSE(SavePackage(GetTransientPackage(), Path, SAVE_None, &Error));
    EXPECT_GE(Error.InStr(TEXT("transient")), 0);
    // The target is a directory: the write fails.
    ASSERT_TRUE(GFileManager->MakeDirectory(CookedDir + TEXT("IsADir.upk")));
    EXPECT_FALSE(SavePackage(Pkg, CookedDir + TEXT("IsADir.upk"), SAVE_None, &Error));
    EXPECT_GE(Error.InStr(TEXT("SavePackage 'Keep': cannot write")), 0) << Error.ToUtf8();
    // The caller that takes the error reports it; one that does not gets the warning.
    EXPECT_TRUE(Warnings.Lines.empty()) << Warnings.All();
    EXPECT_FALSE(SavePackage(Pkg, CookedDir + TEXT("IsADir.upk")));
    // Error still holds the text of the failed save before this one. The same failure without an
    // Error argument must log exactly that text, once.
    EXPECT_EQ(Warnings.Lines, std::vector<std::string>{Error.ToUtf8()});

    TArray<uint8> After;
    ASSERT_TRUE(GFileManager->LoadFileToArray(After, Path));
    EXPECT_EQ(Before, After);
}

// ---- Damaged files ----

int32 Get32(const TArray<uint8>& B, size_t At)
{
    // Copies the bytes because At need not be aligned for an int32. The value is read in the
    // machine's own byte order, which fits files saved without SAVE_ByteSwap, and At + 4 must lie
    // within B.
    int32 V;
    std::memcpy(&V, B.data() + At, 4);
    return V;
}
void Set32(TArray<uint8>& B, size_t At, int32 V)
{
    std::memcpy(B.data() + At, &V, 4);
}

// Offsets of the summary fields and of export entry fields.
constexpr size_t LicenseeVersionAt = 8, NameCountAt = 16, NameOffsetAt = 20, ExportOffsetAt = 36,
                 TotalSizeAt = 40;
// An entry is 36 bytes with its size field last, at 32. A field of entry i lies at the table's
// start + i * 36 + the field's offset, so the size of export 1 is 68 bytes into the table.
constexpr size_t ExportClassNameAt = 4, ExportOuterAt = 8, ExportNameAt = 12, ExportOffsetField = 28,
                 ExportSizeField = 32, ExportEntryBytes = 36;

// A package records the licensee version it was written with, and its
// objects read their data under that version (older licensee data loads).
TEST_F(PackageTest, ObjectsLoadUnderTheLicenseeVersionTheirPackageRecords)
{
    UPackage* Pkg = CreatePackage(TEXT("Versioned"));
    ConstructObject<UTestAsset>(Pkg, FName(TEXT("Main")));
    const FString Path = CookedDir + TEXT("Versioned.upk");
    ASSERT_TRUE(SavePackage(Pkg, Path));
    // The package must leave memory, or LoadPackage would return it without reading the altered
    // file.
    UObject::StaticDestroyObject(Pkg);
    TArray<uint8> Bytes;
    ASSERT_TRUE(GFileManager->LoadFileToArray(Bytes, Path));
    // The version follows the four bytes of the magic number, and the licensee version follows it
    // at offset 8.
    EXPECT_EQ(Get32(Bytes, 4), PACKAGE_FILE_VERSION);
    EXPECT_EQ(Get32(Bytes, LicenseeVersionAt), 9);

    // The current version, an older one and the lowest that loads. The values just outside this
    // range, 10 and -1, are refused in the test of damaged packages.
    for (int32 Licensee : {9, 7, 0})
    {
        SCOPED_TRACE(Licensee);
        Set32(Bytes, LicenseeVersionAt, Licensee);
        ASSERT_TRUE(GFileManager->SaveArrayToFile(Bytes, Path));
        FString Error;
        UPackage* Loaded = LoadPackage(Path, &Error);
        ASSERT_NE(Loaded, nullptr) << Error.ToUtf8();
        UTestAsset* Main = FindObject<UTestAsset>(Loaded, TEXT("Main"));
        ASSERT_NE(Main, nullptr);
        // UTestAsset notes the versions it sees while it is read, so this checks what the object's
        // own loading code is told, not just what the header says.
        EXPECT_EQ(Main->LoadedVersions, std::make_pair(PACKAGE_FILE_VERSION, Licensee));
        // Lets the next turn read the file again under its new version.
        UObject::StaticDestroyObject(Loaded);
    }
}

TEST_F(PackageTest, DamagedPackagesAreRefusedAndLeaveNothingBehind)
{
    UPackage* Pkg = CreatePackage(TEXT("Damaged"));
    UTestAsset* Main = ConstructObject<UTestAsset>(Pkg, FName(TEXT("Main")));
    Main->IntValue = 5;
    Main->NativeData = {1, 2};
    // A second export, so that damage can be aimed at either one: Main is export 0 and Second is
    // export 1, with its data at the end of the file.
    ConstructObject<UTestBase>(Pkg, FName(TEXT("Second")))->BaseValue = 6;
    const FString Path = CookedDir + TEXT("Damaged.upk");
    ASSERT_TRUE(SavePackage(Pkg, Path));
    UObject::StaticDestroyObject(Pkg);
    TArray<uint8> Good;
    ASSERT_TRUE(GFileManager->LoadFileToArray(Good, Path));
    // The place of the export table is read from the file, because it depends on the tables before
    // it. Offsets inside an entry are fixed.
    const size_t Export0 = size_t(Get32(Good, ExportOffsetAt));
    const size_t Export1 = Export0 + ExportEntryBytes;
    const int32 Size0 = Get32(Good, Export0 + ExportSizeField);
    const int32 Data0 = Get32(Good, Export0 + ExportOffsetField);
    const int32 Data1 = Get32(Good, Export1 + ExportOffsetField);

    // The first stored object property of Main (tag: type, size 4, array index 0).
    size_t ObjectValueAt = 0;
    // Tries every byte position in Main's data. Type, size and array index take 1 + 4 + 4 = 9
    // bytes, so the value starts at At + 9; with its own 4 bytes that makes the 13 which must
    // still fit. The first match ends the loop.
    for (size_t At = size_t(Data0); At + 13 <= size_t(Data0 + Size0) && !ObjectValueAt; ++At)
        if (Good[At] == uint8(EPropertyType::Object) && Get32(Good, At + 1) == 4 && Get32(Good, At + 5) == 0)
            ObjectValueAt = At + 9;
    ASSERT_NE(ObjectValueAt, 0u);

    // Replaces Second's data with a tag whose array element types nest a million deep.
    auto NestArraysDeep = [&](TArray<uint8>& B)
    {
        // Keeps the first 8 bytes of Second's data, which come before the type byte, and cuts off
        // the rest. Second's data is the last in the file, so nothing else is lost.
        B.resize(size_t(Data1) + 8);
        B.push_back(uint8(EPropertyType::Array));
        B.resize(B.size() + 8, 0); // size and array index
        // A reader that called itself for each level would go a million calls deep here. The load
        // has to stop at its limit of 32 and report it.
        B.resize(B.size() + 1000000, uint8(EPropertyType::Array));
        B.push_back(uint8(EPropertyType::Int));
        // The export's size and the file's total size are made to fit the new length. Otherwise
        // the size checks would refuse the file before the nested types are read.
        Set32(B, Export1 + ExportSizeField, int32(B.size()) - Data1);
        Set32(B, TotalSizeAt, int32(B.size()));
    };

    struct FCase
    {
        const char* What;
        std::function<void(TArray<uint8>&)> Damage;
        // An FString and not a plain pointer, because one message is built from the real size of
        // Main's data.
        FString Message;
    };
    // Each case damages one thing, so the message shows which check caught it. In the first,
    // flipping the low byte turns 0x56 into 0xA9, as its message shows. The lowest int32 is a case
    // of its own among object indexes: import indexes are negative, and negating this one does not
    // fit an int32.
    const FCase Cases[] = {
        {"bad magic", [](TArray<uint8>& B) { B[0] ^= 0xFF; }, TEXT("bad magic 0x4B5044A9, not a package")},
        {"older version", [](TArray<uint8>& B) { Set32(B, 4, 1); }, TEXT("version 1, expected 2")},
        {"licensee version newer than the program's",
         [](TArray<uint8>& B) { Set32(B, LicenseeVersionAt, 10); },
         TEXT("licensee version 10, expected at most 9")},
        {"negative licensee version", [](TArray<uint8>& B) { Set32(B, LicenseeVersionAt, -1); },
         TEXT("licensee version -1")},
        {"empty file", [](TArray<uint8>& B) { B.clear(); }, TEXT("file of 0 bytes is too short")},
        {"truncated inside the header", [](TArray<uint8>& B) { B.resize(20); },
         TEXT("file of 20 bytes is too short")},
        {"truncated inside the tables", [&](TArray<uint8>& B) { B.resize(Export0 + 10); },
         TEXT("(truncated or damaged)")},
        {"truncated by one byte", [](TArray<uint8>& B) { B.pop_back(); }, TEXT("(truncated or damaged)")},
        {"truncated with the size field made to match",
         [](TArray<uint8>& B)
         {
             // With the total size corrected the file as a whole looks complete, so the check of
             // the single export has to find that Second's data ends one byte past the end.
             B.pop_back();
             Set32(B, TotalSizeAt, int32(B.size()));
         },
         TEXT("export 1 (Second): data at")},
        {"name table larger than the file", [](TArray<uint8>& B) { Set32(B, NameCountAt, 1000000); },
         TEXT("name table (1000000 entries at 44) outside the file")},
        {"name table offset past the end",
         [](TArray<uint8>& B) { Set32(B, NameOffsetAt, int32(B.size()) + 4); }, TEXT("name table")},
        {"export offset past the end",
         [&](TArray<uint8>& B) { Set32(B, Export0 + ExportOffsetField, int32(B.size())); },
         TEXT("export 0 (Main): data at")},
        {"export offset inside the tables",
         [&](TArray<uint8>& B) { Set32(B, Export0 + ExportOffsetField, 44); },
         TEXT("export 0 (Main): data at 44")},
        {"export negative size", [&](TArray<uint8>& B) { Set32(B, Export0 + ExportSizeField, -1); },
         TEXT("size -1 outside the file")},
        {"name index out of range", [&](TArray<uint8>& B) { Set32(B, Export0 + ExportNameAt, 999); },
         TEXT("name index 999 out of range")},
        {"name index in export data out of range", [&](TArray<uint8>& B) { Set32(B, size_t(Data0), 5000); },
         TEXT("export 0 (Main): name index 5000 out of range")},
        {"unknown class",
         [&](TArray<uint8>& B) { Set32(B, Export0 + ExportClassNameAt, Get32(B, Export0 + ExportNameAt)); },
         TEXT("export 0 (Main): unknown class VdkTest.Main")},
        {"outers in a loop",
         [&](TArray<uint8>& B)
         {
             // Outer values count from one, so 2 is Second and 1 is Main: each becomes the outer
             // of the other, and walking up from either would not end.
             Set32(B, Export0 + ExportOuterAt, 2);
             Set32(B, Export1 + ExportOuterAt, 1);
         },
         TEXT("outers form a loop")},
        {"export data one byte short",
         [&](TArray<uint8>& B) { Set32(B, Export0 + ExportSizeField, Size0 - 1); },
         TEXT("export 0 (Main): read of")},
        {"export data one byte long",
         [&](TArray<uint8>& B) { Set32(B, Export0 + ExportSizeField, Size0 + 1); },
         FString::Printf(TEXT("export 0 (Main): read %d of %d bytes"), Size0, Size0 + 1)},
        {"object index of the lowest int32", [&](TArray<uint8>& B) { Set32(B, ObjectValueAt, INT32_MIN); },
         TEXT("export 0 (Main): object index -2147483648 out of range")},
        {"array element types nested a million deep", NestArraysDeep,
         TEXT("export 1 (Second): array element types nested deeper than 32")},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.What);
        // Damage is done to a fresh copy, so the cases do not add up.
        TArray<uint8> Bytes = Good;
        Case.Damage(Bytes);
        ASSERT_TRUE(GFileManager->SaveArrayToFile(Bytes, Path));
        TLogCapture<FString> Warnings;
        FString Error;
        EXPECT_EQ(LoadPackage(TEXT("Damaged"), &Error), nullptr);
        EXPECT_TRUE(Error.StartsWith(TEXT("LoadPackage 'Damaged': "))) << Error.ToUtf8();
        EXPECT_GE(Error.InStr(Case.Message), 0) << Error.ToUtf8();
        // The log gets the same text as the caller.
        EXPECT_TRUE(Warnings.Contains(Error));
        // Also guards the cases that follow: a package left in memory would be returned by the
        // next LoadPackage, and the damaged file would not be read.
        EXPECT_EQ(CountObjectsInPackage(TEXT("Damaged")), 0);
    }
    // The undamaged file still loads.
    ASSERT_TRUE(GFileManager->SaveArrayToFile(Good, Path));
    // Shows that the long row of failed loads has left nothing that blocks a good one.
    UPackage* Loaded = LoadPackage(TEXT("Damaged"));
    ASSERT_NE(Loaded, nullptr);
    EXPECT_EQ(FindObject<UTestAsset>(Loaded, TEXT("Main"))->NativeData, (TArray<int32>{1, 2}));
}

TEST_F(PackageTest, MissingOrCircularImportsAreRefused)
{
    // "Uses" refers into "Gone", which is never written.
    UPackage* Gone = CreatePackage(TEXT("Gone"));
    // Target exists in memory while Uses is saved, so the import is written although no file for
    // Gone ever is. The fault shows up on loading.
    UTestBase* Target = ConstructObject<UTestBase>(Gone, FName(TEXT("Target")));
    UPackage* Uses = CreatePackage(TEXT("Uses"));
    ConstructObject<UTestAsset>(Uses, FName(TEXT("Main")))->ObjRef = Target;
    ASSERT_TRUE(SavePackage(Uses, CookedDir + TEXT("Uses.upk")));

    // "Ping" and "Pong" refer to each other.
    UPackage* Ping = CreatePackage(TEXT("Ping"));
    UPackage* Pong = CreatePackage(TEXT("Pong"));
    UTestAsset* PingMain = ConstructObject<UTestAsset>(Ping, FName(TEXT("Main")));
    UTestAsset* PongMain = ConstructObject<UTestAsset>(Pong, FName(TEXT("Main")));
    PingMain->ObjRef = PongMain;
    PongMain->ObjRef = PingMain;
    // Saving works for both, since each finds the other in memory. Loading Ping needs Pong, which
    // needs Ping again while it is still being loaded.
    ASSERT_TRUE(SavePackage(Ping, CookedDir + TEXT("Ping.upk")));
    ASSERT_TRUE(SavePackage(Pong, CookedDir + TEXT("Pong.upk")));
    UObject::StaticExit();
    UObject::StaticInitClasses();

    FString Error;
    EXPECT_EQ(LoadPackage(TEXT("Uses"), &Error), nullptr);
    EXPECT_GE(Error.InStr(TEXT("imported package Gone failed to load")), 0) << Error.ToUtf8();
    EXPECT_EQ(CountObjectsInPackage(TEXT("Uses")), 0);

    EXPECT_EQ(LoadPackage(TEXT("Ping"), &Error), nullptr);
    // The error given to the caller names the import that failed directly, which is Pong, and both
    // half-loaded packages must be gone afterwards.
    EXPECT_GE(Error.InStr(TEXT("imported package Pong failed to load")), 0) << Error.ToUtf8();
    EXPECT_EQ(CountObjectsInPackage(TEXT("Ping")), 0);
    EXPECT_EQ(CountObjectsInPackage(TEXT("Pong")), 0);
}

TEST_F(PackageTest, LoadedPackagesAreCollectedUnlessStandaloneOrReferenced)
{
    SaveRoundTripPackages(SAVE_None);
    UObject::StaticExit();
    UObject::StaticInitClasses();
    UPackage* Pkg = LoadPackage(TEXT("RoundTrip"));
    ASSERT_NE(Pkg, nullptr);
    UObject::CollectGarbage(GARBAGE_COLLECTION_KEEPFLAGS);
    // Main is standalone: it keeps the package, Second and Hinge through its references,
    // and the foreign object it refers to.
    EXPECT_NE(FindObject<UTestAsset>(nullptr, TEXT("RoundTrip.Main")), nullptr);
    EXPECT_NE(FindObject<UTestAsset>(nullptr, TEXT("RoundTrip.Second")), nullptr);
    EXPECT_NE(FindObject<UTestBase>(nullptr, TEXT("OtherPkg.Foreign")), nullptr);
    // Without keep flags RF_Standalone no longer protects Main, so everything it held goes as
    // well, including Foreign in the other package.
    UObject::CollectGarbage(RF_NoFlags);
    EXPECT_EQ(CountObjectsInPackage(TEXT("RoundTrip")), 0);
    EXPECT_EQ(CountObjectsInPackage(TEXT("OtherPkg")), 0);
}

TEST_F(PackageTest, ObjectsTheCollectorTookFromALoadedPackageLoadAgainAndTheRestStay)
{
    {
        // The block keeps Pkg out of reach after StaticExit, which does away with the objects made
        // here.
        UPackage* Pkg = CreatePackage(TEXT("Halves"));
        ConstructObject<UTestAsset>(Pkg, FName(TEXT("Kept")), RF_Public)->IntValue = 1;
        ConstructObject<UTestAsset>(Pkg, FName(TEXT("Taken")), RF_Public)->IntValue = 2;
        ASSERT_TRUE(SavePackage(Pkg, CookedDir + TEXT("Halves.upk")));
    }
    UObject::StaticExit();
    UObject::StaticInitClasses();
    ASSERT_NE(LoadPackage(TEXT("Halves")), nullptr);
    auto* Kept = FindObject<UTestAsset>(nullptr, TEXT("Halves.Kept"));
    ASSERT_NE(Kept, nullptr);
    // The root keeps Kept and, as its outer, the package, while nothing holds Taken. This leaves a
    // loaded package with one of its objects missing.
    Kept->AddToRoot();
    Kept->IntValue = 10; // changed in memory: a reload must not read it again
    UObject::CollectGarbage(RF_NoFlags);
    ASSERT_EQ(FindObject<UTestAsset>(nullptr, TEXT("Halves.Taken")), nullptr) << "the collector took it";
    ASSERT_NE(FindObject<UPackage>(nullptr, TEXT("Halves")), nullptr) << "the package stays with Kept";

    // The package is in memory, but that alone must not decide the answer: the missing object is
    // read from the file, and the one still there is left alone.
    auto* Taken = LoadObject<UTestAsset>(TEXT("Halves"), TEXT("Taken"));
    ASSERT_NE(Taken, nullptr) << "read again from the file";
    EXPECT_EQ(Taken->IntValue, 2);
    EXPECT_EQ(FindObject<UTestAsset>(nullptr, TEXT("Halves.Kept")), Kept);
    EXPECT_EQ(Kept->IntValue, 10);
    EXPECT_EQ(CountObjectsInPackage(TEXT("Halves")), 3) << "the package and its two objects";

    // A file that has gone gives nothing back and changes nothing.
    UObject::CollectGarbage(RF_NoFlags);
    // The collection just above has taken Taken again, as nothing roots it, so the next load has
    // to go to the file that is deleted here.
    ASSERT_TRUE(GFileManager->Delete(CookedDir + TEXT("Halves.upk")));
    FString Error;
    EXPECT_EQ(LoadObject<UTestAsset>(TEXT("Halves"), TEXT("Taken"), &Error), nullptr);
    EXPECT_GE(Error.InStr(TEXT("Halves")), 0) << Error.ToUtf8();
    EXPECT_EQ(FindObject<UTestAsset>(nullptr, TEXT("Halves.Kept")), Kept);
    // The package and Kept: the failed load has neither added an object nor dropped one.
    EXPECT_EQ(CountObjectsInPackage(TEXT("Halves")), 2);
    Kept->RemoveFromRoot();
}
} // namespace
