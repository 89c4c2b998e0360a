/*
 * Runs the OrvoMakeBattleOnlyPackage commandlet in a scratch game tree and checks the package it
 * writes. The fixture saves two small source packages, and WriteSheetSet saves a sheet whose rows
 * name the objects or packages to move; both are on disk before the run. ReadTable then loads the
 * result and pairs the path of each object with its entry in NetIndexTbl. The other tests cover
 * refused runs and old output files that are in the way.
 */
#include "Tests/Development/Src/QuorEditor/Commandlets/CommandletTestKit.h"

#include "Development/Src/QuorEditor/Commandlets/BattleOnlyPackage.h"
#include "Development/Src/QuorGame/PlanData/PlanSheetAccess.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanDataBase.h"
#include "Platform/Core/Object/IntArray.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Tests/Development/Src/QuorGame/PlanData/PlanDataFixture.h"

#include <map>
#include <vector>

namespace
{
namespace fs = std::filesystem;

using FTable = std::map<std::string, int32>; // object path -> table entry

class BattleOnlyPackageTest : public FCommandletTreeTest
{
protected:
    void SetUp() override
    {
        // The base class sets up the tree and the object classes, so it has to run before a
        // package can be created and saved.
        FCommandletTreeTest::SetUp();
        SavedLanguage = appGetLanguage();
        // The commandlet takes the sheet set of the current language, and the set written here is
        // the one of JA. TearDown puts the old language back so that later tests do not inherit
        // it.
        appSetLanguage(TEXT("JA"));
        // SrcA: A1 (with its subobject Sub) and A2; SrcB: B1 and B2.
        WriteSource(TEXT("SrcA"), {{TEXT("A1"), nullptr}, {TEXT("Sub"), TEXT("A1")}, {TEXT("A2"), nullptr}});
        WriteSource(TEXT("SrcB"), {{TEXT("B1"), nullptr}, {TEXT("B2"), nullptr}});
    }
    void TearDown() override
    {
        appSetLanguage(SavedLanguage);
        FCommandletTreeTest::TearDown();
    }

    struct FSourceObject
    {
        const TCHAR* Name;
        const TCHAR* Outer; // another object of the package, or none
    };
    // The order of Objects matters: an object inside another must come after it, because the outer
    // is looked up among those already made. The cases below expect that same order as the place
    // in the source list, as with A1 0, Sub 1, A2 2.
    static void WriteSource(const TCHAR* Name, std::initializer_list<FSourceObject> Objects)
    {
        UPackage* Package = CreatePackage(Name);
        for (const FSourceObject& O : Objects)
        {
            UObject* Outer = O.Outer ? FindObject<UObject>(Package, O.Outer) : Package;
            // A failed ASSERT leaves only this helper, not the test that called it.
            ASSERT_NE(ConstructObject<UIntArray>(Outer, FName(O.Name), RF_Public | RF_Standalone), nullptr);
        }
        SaveAndDrop(Package, std::string("QuorGame/CookedPC/") + FString(Name).ToUtf8() + ".upk");
    }

    // The Japanese sheet set, battle_only_resident naming Rows.
    static void WriteSheetSet(const std::vector<const char*>& Rows)
    {
        Drop(TEXT("PLAN_BTL_DT_JA")); // the set of an earlier run
        UPackage* Package = CreatePackage(TEXT("PLAN_BTL_DT_JA"));
        UQuorPlanDataBase* Set = ConstructObject<UQuorPlanDataBase>(
            Package, FName(QUOR_PLAN_DATA_OBJECT_NAME), RF_Public | RF_Standalone);
        ASSERT_NE(Set, nullptr);
        FPlanDataBuilder B(Set);
        B.AddCatalogue();
        const int32 Sheet = QuorPlanSheet::battle_only_resident;
        B.SetRows(Sheet, 4, int32(Rows.size()));
        B.AddMember(Sheet, TEXT("name"), QPMT_String, 0, 0, 0);
        // A row holds the number AddString returns, not the text itself. The rows must have been
        // set up by SetRows before they are filled.
        for (int32 Row = 0; Row < int32(Rows.size()); ++Row)
            B.Poke<int32>(Sheet, Row, 0, B.AddString(Rows[size_t(Row)]));
        SaveAndDrop(Package, "QuorGame/CookedPC/PLAN_BTL_DT_JA.upk");
    }

    fs::path Output() const { return Native("QuorGame/Content/BATTLE/BTL_PKG_ONLY.upk"); }

    // The written file's object list with each object's table entry, read
    // afresh from the file.
    FTable ReadTable(std::vector<std::string>* OutOrder = nullptr)
    {
        FTable Table;
        FPackageTables Tables;
        FString Error;
        // Reads the object list from the file without loading the package, so the paths do not
        // depend on what is in memory.
        EXPECT_TRUE(ReadPackageTables(BattleOnlyPackagePath, Tables, Error)) << Error.ToUtf8();
        // An outer may come later in the list than the objects inside it.
        std::vector<std::string> Paths;
        // Builds a path by walking up the outers. OuterIndex counts from 1, so 3 means Exports[2];
        // zero or less ends the walk at the package name. The lambda is handed to itself because
        // it has no name of its own to call.
        const auto PathOf = [&Tables](auto& Self, int32 I) -> std::string
        {
            const FPackageExportRow& Row = Tables.Exports[size_t(I)];
            return (Row.OuterIndex > 0 ? Self(Self, Row.OuterIndex - 1) : std::string("BTL_PKG_ONLY")) + "." +
                   Row.ObjectName.ToString().ToUtf8();
        };
        for (int32 I = 0; I < int32(Tables.Exports.size()); ++I)
            Paths.push_back(PathOf(PathOf, I));
        // The run may have left the package in memory. Without the drop, LoadPackage could hand
        // back that copy instead of reading the file.
        Drop(BattleOnlyPackageName);
        UPackage* Package = LoadPackage(BattleOnlyPackagePath, &Error);
        EXPECT_NE(Package, nullptr) << Error.ToUtf8();
        const UIntArray* Numbers = Package ? FindObject<UIntArray>(Package, TEXT("NetIndexTbl")) : nullptr;
        EXPECT_NE(Numbers, nullptr);
        // The empty table returned here matches no expected one, so the caller's comparison fails
        // as well.
        if (!Numbers)
            return Table;
        EXPECT_EQ(Numbers->Data.size(), Paths.size());
        // Entry K belongs to object K of the list. Both sizes bound the loop, so a mismatch,
        // reported above, does not read past the end.
        for (size_t K = 0; K < Paths.size() && K < Numbers->Data.size(); ++K)
            Table[Paths[K]] = Numbers->Data[K];
        if (OutOrder)
            *OutOrder = Paths;
        return Table;
    }

    FString SavedLanguage;
};

struct FBattleOnlyCase
{
    const char* Label;
    std::vector<const char*> Rows;
    // The result of the run: 1 when rows were skipped, however many. The case with seven skipped
    // rows expects 1 too.
    int32 Expected;
    FTable Table;                     // every object of the written package and its entry
    std::vector<std::string> Skipped; // rows named in a warning
};

// Each moved object keeps its place in its source package's object list,
// each group the size of that list, everything else -1.
TEST_F(BattleOnlyPackageTest, RowsMoveIntoGroupsNumberedByTheirSourcePackages)
{
    // Entries come from the source package, not from the rows. With SrcA.A2 as the one good row,
    // its group still gets 3, the size of the whole SrcA list, and A2 keeps 2. "srcb.B1" joins the
    // group of "SrcB.B2" because names ignore case. A row of "-1" is passed over without a
    // warning, while a repeated row is reported like one that does not load.
    const FBattleOnlyCase Cases[] = {
        {"empty sheet", {}, 0, {{"BTL_PKG_ONLY.NetIndexTbl", -1}}, {}},
        {"a package row takes its top-level objects; subobjects follow",
         {"SrcA", "-1"},
         0,
         {{"BTL_PKG_ONLY.NetIndexTbl", -1},
          {"BTL_PKG_ONLY.SrcA", 3},
          {"BTL_PKG_ONLY.SrcA.A1", 0},
          {"BTL_PKG_ONLY.SrcA.A1.Sub", 1},
          {"BTL_PKG_ONLY.SrcA.A2", 2}},
         {}},
        {"two objects of one package share its group",
         {"SrcB.B2", "srcb.B1"},
         0,
         {{"BTL_PKG_ONLY.NetIndexTbl", -1},
          {"BTL_PKG_ONLY.SrcB", 2},
          {"BTL_PKG_ONLY.SrcB.B1", 0},
          {"BTL_PKG_ONLY.SrcB.B2", 1}},
         {}},
        {"rows that do not load are reported and skipped",
         {"SrcB.Missing", "NoSuchPackage", "SrcA.A2", "NoSuchPackage.X", "..\\SrcA", "BTL_PKG_ONLY",
          "Transient", "Core"},
         1,
         {{"BTL_PKG_ONLY.NetIndexTbl", -1}, {"BTL_PKG_ONLY.SrcA", 3}, {"BTL_PKG_ONLY.SrcA.A2", 2}},
         {"SrcB.Missing", "NoSuchPackage", "NoSuchPackage.X", "..\\SrcA", "BTL_PKG_ONLY", "Transient",
          "Core"}},
        {"an object named twice moves once",
         {"SrcA.A1", "SrcA.A1"},
         1,
         {{"BTL_PKG_ONLY.NetIndexTbl", -1},
          {"BTL_PKG_ONLY.SrcA", 3},
          {"BTL_PKG_ONLY.SrcA.A1", 0},
          {"BTL_PKG_ONLY.SrcA.A1.Sub", 1}},
         {"SrcA.A1"}},
    };
    for (const FBattleOnlyCase& C : Cases)
    {
        SCOPED_TRACE(C.Label);
        WriteSheetSet(C.Rows);
        // Has to exist before the run, since it collects the warnings the run logs.
        FLogCapture Warnings(NAME_Warning, ELogEcho::Mute);
        EXPECT_EQ(Run("OrvoMakeBattleOnlyPackage"), C.Expected);
        // Whole maps are compared, so an object too many fails the case just like a missing one.
        EXPECT_EQ(ReadTable(), C.Table);
        for (const std::string& Row : C.Skipped)
            EXPECT_TRUE(
                Warnings.Contains(std::string("OrvoMakeBattleOnlyPackage: row \"") + Row + "\" skipped"))
                << Row << "\n"
                << Warnings.All();
        // The loop above finds the expected warnings; the count catches a warning for a row that
        // should have been accepted.
        int SkipLines = 0;
        for (const std::string& Line : Warnings.Lines)
            SkipLines += Line.find("OrvoMakeBattleOnlyPackage: row") != std::string::npos;
        EXPECT_EQ(SkipLines, int(C.Skipped.size())) << Warnings.All();
        // The run must not leave its sheet set in place for the rest of the process.
        EXPECT_EQ(PlanData_GetSheetSet(), nullptr);
        UObject::CollectGarbage(RF_Native);
    }
}

// The moved objects are read back from the new package as the game reads
// them; the source packages on disk are left as they were.
TEST_F(BattleOnlyPackageTest, TheWrittenPackageLoadsAndTheSourcesStay)
{
    WriteSheetSet({"SrcA.A1"});
    ASSERT_EQ(Run("OrvoMakeBattleOnlyPackage"), 0);
    Drop(BattleOnlyPackageName);
    UPackage* Package = LoadPackage(BattleOnlyPackagePath);
    ASSERT_NE(Package, nullptr);
    // The subobject was not named in the sheet; it has to come along with A1 and keep its path
    // below the group SrcA.
    EXPECT_NE(FindObject<UIntArray>(Package, TEXT("SrcA.A1.Sub")), nullptr);
    EXPECT_NE(LoadObject<UIntArray>(nullptr, TEXT("SrcA.A1.Sub")), nullptr);
    // A second run starts from a fresh package.
    WriteSheetSet({"SrcB.B1"});
    ASSERT_EQ(Run("OrvoMakeBattleOnlyPackage"), 0);
    // SrcA from the first run must be gone, so the groups of two runs do not pile up in one
    // package.
    EXPECT_EQ(
        ReadTable(),
        (FTable{{"BTL_PKG_ONLY.NetIndexTbl", -1}, {"BTL_PKG_ONLY.SrcB", 2}, {"BTL_PKG_ONLY.SrcB.B1", 0}}));
}

TEST_F(BattleOnlyPackageTest, ParametersAreRefused)
{
    // The sheet set is valid, so the parameter is the one reason left for the refusal.
    WriteSheetSet({"SrcA"});
    EXPECT_EQ(Run("OrvoMakeBattleOnlyPackage SrcA"), -1);
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0], "Usage: VendrakeEd OrvoMakeBattleOnlyPackage (no parameters)");
    EXPECT_FALSE(fs::exists(Output()));
}

TEST_F(BattleOnlyPackageTest, WithoutASheetSetNothingIsWritten)
{
    FLogCapture Errors(NAME_Error, ELogEcho::Mute);
    EXPECT_EQ(Run("OrvoMakeBattleOnlyPackage"), -1);
    EXPECT_TRUE(Errors.Contains("OrvoMakeBattleOnlyPackage: the sheet set of JA does not load"))
        << Errors.All();
    EXPECT_FALSE(fs::exists(Output()));
}

// Source control is not here: a read-only old package stays as it is and
// the run stops before moving anything.
TEST_F(BattleOnlyPackageTest, AReadOnlyOldPackageStopsTheRun)
{
    WriteSheetSet({"SrcA"});
    struct FCase
    {
        const char* Label;
        const char* Folder; // where the old file is
        bool bSearchPath;   // the package file cache knows it
        const char* Error;
    };
    const FCase Cases[] = {
        {"in the output folder", "QuorGame/Content/BATTLE", false, "is read-only"},
        {"known to the package file cache", "QuorGame/Old", true, "cannot delete"},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Label);
        const std::string Rel = std::string(C.Folder) + "/BTL_PKG_ONLY.upk";
        Dir.Write(Rel, "old");
        fs::permissions(Native(Rel), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        if (C.bSearchPath)
            AddSearchPath(C.Folder);
        // The cache has to be rebuilt after the file and the search path are in place, or it would
        // not know the old package.
        FPackageFileCache::Get().CachePaths();
        FLogCapture Errors(NAME_Error, ELogEcho::Mute);
        EXPECT_EQ(Run("OrvoMakeBattleOnlyPackage"), -1);
        EXPECT_TRUE(Errors.Contains(C.Error)) << Errors.All();
        EXPECT_EQ(Dir.Read(Rel), "old");
        // SrcA is named in the sheet, so finding it in memory would mean that the run had gone on
        // to load its sources.
        EXPECT_EQ(FindObject<UPackage>(nullptr, TEXT("SrcA")), nullptr);
        // The file is made writable again because some systems refuse to delete a read-only one.
        // File and search path are then removed, so the next case meets only its own old package.
        fs::permissions(Native(Rel), fs::perms::owner_all);
        fs::remove(Native(Rel));
        ResetPackageSearchPaths();
    }
}

// An old package the cache knows is deleted before the new one is written.
TEST_F(BattleOnlyPackageTest, AnOldPackageTheCacheKnowsIsReplaced)
{
    WriteSheetSet({"SrcB.B2"});
    AddSearchPath("QuorGame/Content/BATTLE");
    // The text "old" is not a package, so ReadTable can succeed only if the run has replaced the
    // file.
    Dir.Write("QuorGame/Content/BATTLE/BTL_PKG_ONLY.upk", "old");
    FPackageFileCache::Get().CachePaths();
    ASSERT_EQ(Run("OrvoMakeBattleOnlyPackage"), 0);
    EXPECT_EQ(
        ReadTable(),
        (FTable{{"BTL_PKG_ONLY.NetIndexTbl", -1}, {"BTL_PKG_ONLY.SrcB", 2}, {"BTL_PKG_ONLY.SrcB.B2", 1}}));
}
} // namespace
