/*
 * Checks moving script classes between packages at three levels. A move file's text becomes a
 * table of entries; that table rewrites a linker's import rows or is matched against stored
 * package tables; and a commandlet run applies it to real package files. The first two levels
 * build their input in memory, while MoveScriptTest saves packages, patches them back to the old
 * package name and runs the commandlet on them. GImportMapFixupHelper is global state that must be
 * null again after a run.
 */
#include "PackageToolsFixture.h"

#include "Development/Src/QuorEditor/PackageTools/MoveScript.h"
#include "Platform/Core/FileManager.h"
#include "Platform/Core/Object/PackageFileCache.h"

#include <filesystem>
#include <tuple>

namespace
{
namespace fs = std::filesystem;

// Names go through FName, so a trailing number is split off here just as it is for entries read
// from text; that makes Quor_3 comparable on both sides.
FQvScriptMoveEntry Entry(const TCHAR* SrcPackage, const TCHAR* SrcClass, const TCHAR* DstPackage,
                         const TCHAR* DstClass)
{
    return {FName(SrcPackage), FName(SrcClass), FName(DstPackage), FName(DstClass)};
}

bool SameEntry(const FQvScriptMoveEntry& A, const FQvScriptMoveEntry& B)
{
    return A.SrcPackage == B.SrcPackage && A.SrcClass == B.SrcClass && A.DstPackage == B.DstPackage &&
           A.DstClass == B.DstClass;
}

const FName Core(TEXT("Core")), Class(TEXT("Class")), Package(TEXT("Package"));

// A linker with rows {object name, outer, class package, class name}.
FLinkerLoad Linker(std::initializer_list<FLinkerImport> Rows)
{
    FLinkerLoad L;
    L.PackageName = TEXT("Content");
    L.ImportMap = Rows;
    L.Summary.ImportCount = int32(L.ImportMap.size());
    return L;
}

// Outer is 0 for a row without an outer, else the negated row position counted from one: -1 is
// ImportMap[0] and -4 is ImportMap[3].
FLinkerImport Row(const TCHAR* Object, int32 Outer, const TCHAR* ClassPackage, const TCHAR* ClassName)
{
    return {FName(Object), Outer, FName(ClassPackage), FName(ClassName), nullptr, INDEX_NONE};
}

using ImportRows = TArray<std::tuple<std::string, int32, std::string, std::string>>;
ImportRows RowsOf(const FLinkerLoad& L)
{
    ImportRows Out;
    for (const FLinkerImport& R : L.ImportMap)
        Out.emplace_back(R.ObjectName.ToString().ToUtf8(), R.OuterIndex, R.ClassPackage.ToString().ToUtf8(),
                         R.ClassName.ToString().ToUtf8());
    return Out;
}
} // namespace

TEST(MoveScriptTable, TheFixtureMoveFileGivesItsUsableLinesInOrder)
{
    FString Text;
    ASSERT_TRUE(GFileManager->LoadFileToString(Text, FString::FromUtf8(VDK_FIXTURE_DIR "/Editor/MoveScript.txt"),
                                               EUnmarkedText::Bytewise));
    const TArray<FQvScriptMoveEntry> Table = QvMoveScript_ReadMoveTable(Text);
    const FQvScriptMoveEntry Expected[] = {
        Entry(TEXT("MoveScriptOld"), TEXT("MovedWidget"), TEXT("MoveScriptNew"), TEXT("MovedWidget")),
        Entry(TEXT("MoveScriptOld"), TEXT("OldPanel"), TEXT("MoveScriptNew"), TEXT("NewPanel")),
        Entry(TEXT("QuorGame"), TEXT("Quor_3"), TEXT("QuorGame"), TEXT("Quor_4")),
        Entry(TEXT("\"Quoted"), TEXT("A|B\""), TEXT("Dst"), TEXT("B")),
    };
    // Has to be fatal, since the loop below indexes Expected by the table's size and would run
    // past its end on a longer table.
    ASSERT_EQ(Table.size(), std::size(Expected));
    for (size_t I = 0; I < Table.size(); ++I)
        EXPECT_TRUE(SameEntry(Table[I], Expected[I])) << I;
    // Names are made in add mode: a trailing "_3" is the name number.
    EXPECT_EQ(Table[2].SrcClass.GetPlainName().ToUtf8(), "Quor");
    // The stored number is one above the written suffix, because 0 means a name without a number;
    // the suffix _3 is therefore held as 4.
    EXPECT_EQ(Table[2].SrcClass.GetNumber(), 4);
}

// A line counts when, after its comment is cut off, it holds exactly two paths, each with text on
// both sides of its first dot, and the two differ as FNames. "A.B A.B.C" counts because the second
// class is "B.C"; "A. C.D" fails on its empty class.
TEST(MoveScriptTable, OnlyLinesOfTwoDifferingClassPathsAreTaken)
{
    struct FCase
    {
        const char16_t* Text;
        size_t Entries;
    };
    // Lines end at CR LF, at a lone CR or at a bar outside quotes. In "A.B C.D|E.F G.H|" the last
    // bar leaves an empty rest that adds nothing, so the count is 2.
    const FCase Cases[] = {
        {u"", 0},
        {u"A.B C.D", 1},
        {u"A.B\tC.D\r\nE.F G.H", 2},
        {u"A.B C.D // E.F G.H", 1},
        {u"// A.B C.D", 0},
        {u"A.B", 0},
        {u"A.B C.D E.F", 0},
        {u"AB C.D", 0},
        {u"A. C.D", 0},
        {u"A.B .D", 0},
        {u"A.B a.b", 0},  // the same class without case
        {u"A.B A.C", 1},  // renamed inside its package
        {u"A.B A.B.C", 1}, // the class is the text after the first "."
        {u"A.B C.D|E.F G.H|", 2},
        {u"A.B C.D\r\rA.B C.D", 2}, // duplicates are kept
    };
    for (const FCase& C : Cases)
        EXPECT_EQ(QvMoveScript_ReadMoveTable(FString(C.Text)).size(), C.Entries) << FString(C.Text).ToUtf8();
}

// Class package and class name must both match an entry. W1 matches both and takes both new names,
// W2 matches only the package and W3 only the class. Outers stay, because the objects' class has
// moved and not the objects.
TEST(MoveScriptHelper, ObjectsOfAMovedClassTakeTheNewClass)
{
    const TArray<FQvScriptMoveEntry> Table = {
        Entry(TEXT("OldPkg"), TEXT("Widget"), TEXT("NewPkg"), TEXT("Gadget"))};
    QvMoveScriptHelper Helper(&Table);
    FLinkerLoad L = Linker({Row(TEXT("Lib"), 0, TEXT("Core"), TEXT("Package")),
                            Row(TEXT("W1"), -1, TEXT("OldPkg"), TEXT("Widget")),
                            Row(TEXT("W2"), -1, TEXT("OldPkg"), TEXT("Other")),
                            Row(TEXT("W3"), -1, TEXT("Elsewhere"), TEXT("Widget"))});
    Helper.FixupImportMap(&L);
    EXPECT_EQ(RowsOf(L), (ImportRows{{"Lib", 0, "Core", "Package"},
                                     {"W1", -1, "NewPkg", "Gadget"},
                                     {"W2", -1, "OldPkg", "Other"},
                                     {"W3", -1, "Elsewhere", "Widget"}}));
}

// These rows are the class object itself, known by its class Core.Class, its own name and the
// package row its outer points at. A move gives it the new name and an outer naming the
// destination's package row. A missing package row is appended at the end, so positions that other
// rows refer to stay valid.
TEST(MoveScriptHelper, AMovedClassObjectGoesUnderItsNewPackageRow)
{
    struct FCase
    {
        const char* What;
        TArray<FQvScriptMoveEntry> Table;
        FLinkerLoad Before;
        ImportRows After;
    };
    // In the first case the map has three rows, so the added NewPkg lands at index 3 and both
    // classes take outer -4. In the name number case there are two rows, so the added one is index
    // 2, outer -3, and Widget_7 loses its number. Outer -9 would be index 8 of a three-row map and
    // must match nothing. The old package's row is kept even when no row refers to it any more.
    FCase Cases[] = {
        {"a new package row is added and shared by two classes",
         {Entry(TEXT("OldPkg"), TEXT("Widget"), TEXT("NewPkg"), TEXT("Widget")),
          Entry(TEXT("OldPkg"), TEXT("Panel"), TEXT("NewPkg"), TEXT("Board"))},
         Linker({Row(TEXT("OldPkg"), 0, TEXT("Core"), TEXT("Package")),
                 Row(TEXT("Widget"), -1, TEXT("Core"), TEXT("Class")),
                 Row(TEXT("Panel"), -1, TEXT("Core"), TEXT("Class"))}),
         {{"OldPkg", 0, "Core", "Package"},
          {"Widget", -4, "Core", "Class"},
          {"Board", -4, "Core", "Class"},
          {"NewPkg", 0, "Core", "Package"}}},
        {"an existing destination package row is reused",
         {Entry(TEXT("OldPkg"), TEXT("Widget"), TEXT("NewPkg"), TEXT("Widget"))},
         Linker({Row(TEXT("NewPkg"), 0, TEXT("Core"), TEXT("Package")),
                 Row(TEXT("OldPkg"), 0, TEXT("Core"), TEXT("Package")),
                 Row(TEXT("Widget"), -2, TEXT("Core"), TEXT("Class"))}),
         {{"NewPkg", 0, "Core", "Package"}, {"OldPkg", 0, "Core", "Package"}, {"Widget", -1, "Core", "Class"}}},
        {"a rename inside its own package changes the class name only",
         {Entry(TEXT("Pkg"), TEXT("Widget"), TEXT("Pkg"), TEXT("Gadget"))},
         Linker({Row(TEXT("Pkg"), 0, TEXT("Core"), TEXT("Package")),
                 Row(TEXT("Widget"), -1, TEXT("Core"), TEXT("Class")),
                 Row(TEXT("W1"), -1, TEXT("Pkg"), TEXT("Widget"))}),
         {{"Pkg", 0, "Core", "Package"}, {"Gadget", -1, "Core", "Class"}, {"W1", -1, "Pkg", "Gadget"}}},
        {"the class object's name number is not compared",
         {Entry(TEXT("OldPkg"), TEXT("Widget"), TEXT("NewPkg"), TEXT("Widget"))},
         Linker({Row(TEXT("OldPkg"), 0, TEXT("Core"), TEXT("Package")),
                 Row(TEXT("Widget_7"), -1, TEXT("Core"), TEXT("Class"))}),
         {{"OldPkg", 0, "Core", "Package"}, {"Widget", -3, "Core", "Class"}, {"NewPkg", 0, "Core", "Package"}}},
        {"a class object inside another package, or with an outer naming no row, stays",
         {Entry(TEXT("OldPkg"), TEXT("Widget"), TEXT("NewPkg"), TEXT("Widget"))},
         Linker({Row(TEXT("Other"), 0, TEXT("Core"), TEXT("Package")),
                 Row(TEXT("Widget"), -1, TEXT("Core"), TEXT("Class")),
                 Row(TEXT("Widget"), -9, TEXT("Core"), TEXT("Class"))}),
         {{"Other", 0, "Core", "Package"}, {"Widget", -1, "Core", "Class"}, {"Widget", -9, "Core", "Class"}}},
        {"an empty table changes nothing",
         {},
         Linker({Row(TEXT("OldPkg"), 0, TEXT("Core"), TEXT("Package")),
                 Row(TEXT("Widget"), -1, TEXT("Core"), TEXT("Class"))}),
         {{"OldPkg", 0, "Core", "Package"}, {"Widget", -1, "Core", "Class"}}},
    };
    for (FCase& C : Cases)
    {
        SCOPED_TRACE(C.What);
        QvMoveScriptHelper Helper(&C.Table);
        Helper.FixupImportMap(&C.Before);
        EXPECT_EQ(RowsOf(C.Before), C.After);
        // The summary's count has to follow an appended row: the first case starts at 3 and ends
        // at 4.
        EXPECT_EQ(C.Before.Summary.ImportCount, int32(C.After.size()));
    }
}

TEST(MoveScriptHelper, StoredTablesReferToAMovedClassThroughObjectsOrTheClassObject)
{
    const TArray<FQvScriptMoveEntry> Table = {
        Entry(TEXT("OldPkg"), TEXT("Widget"), TEXT("NewPkg"), TEXT("Widget"))};
    auto Imports = [](std::initializer_list<FPackageImportRow> Rows)
    {
        FPackageTables T;
        T.Imports = Rows;
        return T;
    };
    auto Imp = [](const TCHAR* ClassPackage, const TCHAR* ClassName, int32 Outer, const TCHAR* Object)
    { return FPackageImportRow{FName(ClassPackage), FName(ClassName), Outer, FName(Object)}; };
    // Has no imports, so a true answer can only come from the export row, which begins with its
    // class package and class name.
    FPackageTables WithExport;
    WithExport.Exports.push_back({FName(TEXT("OldPkg")), FName(TEXT("Widget")), 0, FName(TEXT("W")), 0});
    struct FCase
    {
        const char* What;
        FPackageTables Tables;
        bool Refers;
    };
    // Outers resolve as in the linker: -1 is Imports[0], so the Widget class object counts under
    // OldPkg but not under Other. With a single row, -5 names nothing and gives false. The last
    // case already names the new package, so a package once fixed is not picked again.
    const FCase Cases[] = {
        {"object of the class", Imports({Imp(TEXT("Core"), TEXT("Package"), 0, TEXT("Lib")),
                                         Imp(TEXT("OldPkg"), TEXT("Widget"), -1, TEXT("W"))}),
         true},
        {"the class object", Imports({Imp(TEXT("Core"), TEXT("Package"), 0, TEXT("OldPkg")),
                                      Imp(TEXT("Core"), TEXT("Class"), -1, TEXT("Widget"))}),
         true},
        {"class object of another package", Imports({Imp(TEXT("Core"), TEXT("Package"), 0, TEXT("Other")),
                                                      Imp(TEXT("Core"), TEXT("Class"), -1, TEXT("Widget"))}),
         false},
        {"class object with an outer naming no row", Imports({Imp(TEXT("Core"), TEXT("Class"), -5, TEXT("Widget"))}),
         false},
        {"an export of the class", WithExport, true},
        {"nothing moved", Imports({Imp(TEXT("Core"), TEXT("Package"), 0, TEXT("Lib")),
                                   Imp(TEXT("NewPkg"), TEXT("Widget"), -1, TEXT("W"))}),
         false},
    };
    for (const FCase& C : Cases)
        EXPECT_EQ(QvMoveScript_RefersToMovedClass(C.Tables, Table), C.Refers) << C.What;
    EXPECT_FALSE(QvMoveScript_RefersToMovedClass(Cases[0].Tables, {}));
}

// Content saved with UMovedWidget, then patched to name it where it was
// before the move that the fixture move file lists.
class MoveScriptTest : public FPackageToolsTest
{
protected:
    // The base SetUp goes first, as it registers the classes and sets the directory that relative
    // paths start from. Content is saved under the real class name and patched afterwards, because
    // no class exists under the old package name to construct an object from.
    void SetUp() override
    {
        FPackageToolsTest::SetUp();
        UPackage* Content = CreatePackage(TEXT("MoveContent"));
        auto* W = ConstructObject<UMovedWidget>(Content, FName(TEXT("Widget")), RF_Public | RF_Standalone);
        W->Value = 42;
        ASSERT_TRUE(SavePackage(Content, CookedPath("MoveContent")));
        UPackage* User = CreatePackage(TEXT("MoveUser"));
        auto* T = ConstructObject<UPkgToolThing>(User, FName(TEXT("Holder")), RF_Public | RF_Standalone);
        // This reference makes MoveUser name the moved class through an import, while MoveContent
        // names it through an export, so a run has both kinds to handle.
        T->Ref = W;
        ASSERT_TRUE(SavePackage(User, CookedPath("MoveUser")));
        // Drops the saved packages from memory, so that later loads read the patched files.
        DropAll();
        WriteThings("Untouched", {{"Plain", 1}});
        for (const char* Name : {"MoveContent", "MoveUser"})
            PatchName(Cooked() / (std::string(Name) + ".upk"), u"MoveScriptNew", u"MoveScriptOld");
        // The editor fixture's move file; the command line takes it from the tree.
        fs::copy_file(fs::path(VDK_FIXTURE_DIR) / "Editor" / "MoveScript.txt", Dir.Path / "moves.txt");
        MoveFile = TEXT("..\\moves.txt");
        FPackageFileCache::Get().CachePaths();
    }
    // Rest is appended unchanged, so a filter has to bring its own leading space.
    int32 Run(const FString& Rest = FString())
    {
        return RunCommandlet(TEXT("QvMoveScript ") + MoveFile + Rest);
    }
    FString MoveFile;
};

// The first load must fail on the old class name; this proves that the patch took effect and that
// the load at the end succeeds because of the run.
TEST_F(MoveScriptTest, MovedContentIsSavedWithTheNewClassAndLoads)
{
    FString Error;
    ASSERT_EQ(LoadPackage(TEXT("MoveContent"), &Error), nullptr);
    EXPECT_NE(Error.InStr(TEXT("unknown class MoveScriptOld.MovedWidget")), -1) << Error.ToUtf8();
    const std::string UntouchedBefore = ReadFile(Cooked() / "Untouched.upk");

    FLogCapture Log(AnyLogCategory);
    EXPECT_EQ(Run(), 0);
    // A helper left installed would go on applying to packages loaded after the run.
    EXPECT_EQ(GImportMapFixupHelper, nullptr);
    EXPECT_EQ(ReadFile(Cooked() / "Untouched.upk"), UntouchedBefore);
    EXPECT_TRUE(Log.Contains("QvMoveScript: saved ..\\QuorGame\\CookedPC\\MoveContent.upk"));
    EXPECT_TRUE(Log.Contains("QvMoveScript: saved ..\\QuorGame\\CookedPC\\MoveUser.upk"));

    DropAll();
    FPackageTables Tables;
    ASSERT_TRUE(ReadPackageTables(TEXT("MoveContent"), Tables, Error)) << Error.ToUtf8();
    // This move keeps the class name, so only the class package can show that the export was
    // changed.
    EXPECT_EQ(Tables.Exports[0].ClassPackage, FName(TEXT("MoveScriptNew")));
    UPackage* User = Load("MoveUser");
    ASSERT_NE(User, nullptr);
    auto* Holder = FindObject<UPkgToolThing>(User, TEXT("Holder"));
    ASSERT_NE(Holder, nullptr);
    auto* W = Cast<UMovedWidget>(Holder->Ref);
    ASSERT_NE(W, nullptr);
    EXPECT_EQ(W->Value, 42);
    EXPECT_TRUE(W->GetPathName().Equals(TEXT("MoveContent.Widget")));
}

// Both filters must pick MoveContent alone, whatever the case. MoveUser also names the old class
// and an unfiltered run would save it, so its unchanged bytes show the filter at work.
TEST_F(MoveScriptTest, AFilterSelectsPackagesByNameWithOrWithoutExtension)
{
    for (const char* Filter : {" movecontent", " MoveContent.upk"})
    {
        SCOPED_TRACE(Filter);
        const std::string UserBefore = ReadFile(Cooked() / "MoveUser.upk");
        const std::string ContentBefore = ReadFile(Cooked() / "MoveContent.upk");
        EXPECT_EQ(Run(FString::FromUtf8(Filter)), 0);
        EXPECT_EQ(ReadFile(Cooked() / "MoveUser.upk"), UserBefore);
        EXPECT_NE(ReadFile(Cooked() / "MoveContent.upk"), ContentBefore);
        // The run has fixed the file, so the next filter needs the old name put back, with no
        // loaded copy standing in for it.
        DropAll();
        PatchName(Cooked() / "MoveContent.upk", u"MoveScriptNew", u"MoveScriptOld");
    }
}

// A package that cannot be written does not fail the run: the exit code stays 0 and the log
// carries the report.
TEST_F(MoveScriptTest, AReadOnlyPackageIsReportedAndLeftAsItIs)
{
    SetReadOnly(Cooked() / "MoveContent.upk", true);
    const std::string Before = ReadFile(Cooked() / "MoveContent.upk");
    FLogCapture Log(AnyLogCategory);
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(Log.Contains("MoveContent.upk is read-only, not saved"));
    EXPECT_EQ(ReadFile(Cooked() / "MoveContent.upk"), Before);
    SetReadOnly(Cooked() / "MoveContent.upk", false);
}

TEST_F(MoveScriptTest, ExitCodesOfBadArgumentsAndInputs)
{
    // Neither line gives an entry: the first holds one path and the second names the same class
    // twice.
    Dir.Write("useless.txt", "OneWord.Only\nA.B A.B\n");
    const std::string ContentBefore = ReadFile(Cooked() / "MoveContent.upk");
    struct FCase
    {
        const char* What;
        FString Line;
        int32 Expected;
    };
    const FCase Cases[] = {
        {"no move file", TEXT("QvMoveScript"), -1},
        {"unreadable move file", TEXT("QvMoveScript ..\\nope.txt"), -1},
        {"nothing to move", TEXT("QvMoveScript ..\\useless.txt"), 0},
    };
    for (const FCase& C : Cases)
    {
        EXPECT_EQ(RunCommandlet(C.Line), C.Expected) << C.What;
        EXPECT_EQ(GImportMapFixupHelper, nullptr) << C.What;
    }
    EXPECT_EQ(ReadFile(Cooked() / "MoveContent.upk"), ContentBefore);

    // A package file that does not read stops the run.
    fs::create_symlink(Cooked() / "gone.bin", Cooked() / "AAA_Broken.upk");
    FPackageFileCache::Get().CachePaths();
    FLogCapture Log(AnyLogCategory);
    EXPECT_EQ(Run(), -1);
    EXPECT_TRUE(Log.Contains("can not load package:..\\QuorGame\\CookedPC\\AAA_Broken.upk"));
    EXPECT_EQ(GImportMapFixupHelper, nullptr);
}
