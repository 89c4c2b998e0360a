/*
 * Runs the plan data import on sheet files and checks its return code, its log, its message boxes
 * and the packages it writes. Most tests write a set of small sheets into a scratch directory, run
 * PlanData_Import, and read the result back with LoadStore, so that the checks see what was saved
 * and not what the import left in memory. The source directory, base directory, sheet set and
 * message sink are global state, which the fixture sets before each test and clears or replaces
 * around the next. An import returns 0 on success and 1 when a sheet is wrong or missing; the
 * commandlet answers -1 to arguments it can't use.
 */
#include "Tests/Development/Src/QuorEditor/PlanCompiler/PlanTestSupport.h"

#include "Development/Src/QuorEditor/Browser/QuorEditorClasses.h"
#include "Development/Src/QuorEditor/Browser/QuorPlanDataFactory.h"
#include "Development/Src/QuorEditor/PlanCompiler/PlanDataImport.h"
#include "Development/Src/QuorGame/PlanData/PlanSheetAccessors.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanDataBase.h"
#include "Platform/Core/CodePage.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Editor/EditorMessage.h"

using namespace PlanTest;

namespace
{
// Binary mode keeps line ends and CP932 bytes as they are in the file. A file that can't be opened
// reads as an empty string, just as an empty file does.
std::string ReadBytes(const std::filesystem::path& P)
{
    std::ifstream In(P, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
}

class PlanImportTest : public FPlanTest
{
protected:
    // The base fixture and class registration come first, then the directories. The base directory
    // is the scratch Game/Binaries, where the log appears; the packages land beside it, under
    // Game/QuorGame/CookedPC.
    void SetUp() override
    {
        FPlanTest::SetUp();
        QuorEditor_RegisterClasses();
        UObject::StaticInitClasses();
        std::filesystem::create_directories(Binaries());
        GFileManager->SetBaseDir(FString::FromUtf8(Binaries().string()));
        PlanData_SetSourceDir(FString::FromUtf8(Source().string()));
        // The sink holds this fixture's address, so TearDown has to remove it before the fixture
        // is gone. With it in place, message boxes become entries in Boxes.
        appSetEditorMessageSink([this](const FString& Text) { Boxes.push_back(Text); });
    }
    void TearDown() override
    {
        // The sheet set may point at a store inside one of the packages, so it is cleared before
        // they are destroyed.
        PlanData_SetSheetSet(nullptr);
        DropPackages();
        GFileManager->SetBaseDir(FString());
        appSetEditorMessageSink(nullptr);
        FPlanTest::TearDown();
    }
    // Destroys the plan data package of each language that is in memory; languages not loaded are
    // passed over. The factory's base store has to be released first, or it would be left pointing
    // at a destroyed object.
    static void DropPackages()
    {
        UQuorPlanDataFactory::ReleaseBaseStore(); // it may be one of them
        for (const TCHAR* Language : PlanDataLanguages)
            if (UPackage* P = FindObject<UPackage>(nullptr, FString(u"PLAN_BTL_DT_") + Language))
                UObject::StaticDestroyObject(P);
    }
    std::filesystem::path Binaries() const { return Dir.Path / "Game" / "Binaries"; }
    std::filesystem::path Cooked(const char* Package) const
    {
        return Dir.Path / "Game" / "QuorGame" / "CookedPC" / (std::string(Package) + ".upk");
    }
    std::filesystem::path Source() const { return Dir.Path / "src"; }

    // The store as read back from the package file.
    UQuorPlanDataBase* LoadStore(const TCHAR* Package)
    {
        // Without this the load could find the object the import has just built and prove nothing
        // about the file. It also destroys any store returned earlier, so finish with one language
        // before loading the next.
        DropPackages();
        return LoadObject<UQuorPlanDataBase>(Package, u"QUOR_PLAN_DATA");
    }

    FTestScratchDir Dir{"import"};
    TArray<FString> Boxes;
};

TEST(PlanImportLanguages, FromTheEndOfTheParameterString)
{
    // An empty expected list stands for all languages. The end of the string decides and case
    // doesn't matter: "source IT" gives IT, and "xall" counts as all because of its last three
    // letters.
    const std::pair<const char16_t*, TArray<FString>> Cases[] = {
        {u"ja", {FString(u"JA")}},
        {u"us", {FString(u"US")}},
        {u"source IT", {FString(u"IT")}},
        {u"all", {}},
        {u"-ALL", {}},
        {u"xall", {}},
    };
    for (const auto& [Params, Expected] : Cases)
    {
        TArray<FString> Languages;
        ASSERT_TRUE(PlanData_ParseLanguages(FString(Params), Languages)) << FString(Params).ToUtf8();
        if (Expected.empty())
            EXPECT_EQ(Languages.size(), 6u);
        else
            EXPECT_EQ(Languages, Expected);
    }
    TArray<FString> Languages;
    // Rejected in turn: nothing at all, too short for a code, an unknown code, and a valid code
    // that isn't at the end, as "ja x" ends in " x".
    for (const char16_t* Bad : {u"", u"j", u"zz", u"ja x"})
        EXPECT_FALSE(PlanData_ParseLanguages(FString(Bad), Languages)) << FString(Bad).ToUtf8();
}

TEST_F(PlanImportTest, TheGameContentCompilesWithoutMessages)
{
    // Replaces the scratch source set by SetUp with the real content; the output still goes to the
    // scratch directory.
    PlanData_SetSourceDir(FString::FromUtf8(VDK_SOURCE_DIR) + u"/Content/PlanData");
    ASSERT_EQ(PlanData_Import(true, FString(u"JA")), 0);
    EXPECT_TRUE(Messages.Lines.empty());
    EXPECT_TRUE(Boxes.empty());
    EXPECT_EQ(ReadBytes(Binaries() / "QuorPlanDataLogJA.txt"), "");

    UQuorPlanDataBase* Store = LoadStore(u"PLAN_BTL_DT_JA");
    ASSERT_NE(Store, nullptr);
    ASSERT_EQ(Store->GetSheetCount(), 320);
    // A sheet's index is its identity: accessors and ReadMember go by number, so each name must
    // stand at its own catalogue position.
    for (int32 I = 0; I < 320; ++I)
        ASSERT_EQ(Store->Sheets[size_t(I)].Name, FName(PlanData_GetSheetName(I))) << I;
    EXPECT_TRUE(Store->Sheets[245].IsWorkSheet());
    EXPECT_FALSE(Store->Sheets[260].IsWorkSheet());

    // The start-up code's own lookup: the hero's t_unit_param row names the
    // unit_battle_pc row labelled "BtlFriQuor" in its 16-bit field at byte 6.
    PlanData_SetSheetSet(Store);
    // The generated accessors read from the global sheet set, so they can be called only after the
    // store has been installed above.
    const int32 Hero = PlanSheet_FindRowIndex_unit_battle_pc(FName(u"BtlFriQuor"), 0);
    ASSERT_GE(Hero, 0);
    ASSERT_GT(PlanSheet_GetCount_t_unit_param(), 0);
    const uint8* Unit = static_cast<const uint8*>(PlanSheet_GetRow_t_unit_param(0));
    // Puts the field together low byte first: bytes 02 01 would give 2 | 1 << 8, which is 258. The
    // shift binds tighter than the OR.
    EXPECT_EQ(int32(Unit[6] | Unit[7] << 8), Hero);
}

TEST_F(PlanImportTest, ABadSheetFailsTheRunAndLandsInTheLog)
{
    // Two separate mistakes in one sheet: a FLOAT member type, which is refused, and 300 in a
    // UCHAR column, which holds at most 255. Both must be reported, so the first may not end the
    // run.
    WriteSheetSet(Source(), {{"battle_lockup", Btx({"#TYPE\tUCHAR\tFLOAT", "#DATA", "\t300"})}});
    EXPECT_EQ(PlanData_Import(true, FString(u"ja")), 1);
    const FString Path = PlanData_GetSourcePath(64);
    const std::string Log = ReadBytes(Binaries() / "QuorPlanDataLogJA.txt");
    // The log is compared byte for byte in CP932. Columns count from A for the keyword cell, so
    // FLOAT on the first line is column C, and 300, after the empty first cell of the third line,
    // is column B.
    EXPECT_EQ(
        Log,
        appToCP932(FString(u"BTX [") + Path + u":l=1:c=C] で メンバー変数の タイプ FLOAT がおかしい") + "\n" +
            appToCP932(FString(u"BTX [battle_lockup:l=3:c=B] で 型 UCHAR が 300 でオーバーしている")) + "\n");
    // However many lines the log has, there is a single box, and it gives the total.
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Str(), u"コンバートで 2 個のエラーがあります");
    EXPECT_TRUE(
        std::filesystem::exists(Cooked("PLAN_BTL_DT_JA"))); // the sheets compiled as far as they could
}

TEST_F(PlanImportTest, ARowPastOneMebibyteIsAMessageAndFailsTheRun)
{
    // The empty cell after #DIM skips the UCHAR column, so the size applies to the INT. At four
    // bytes each that is 2,400,000,000 bytes, more than a signed 32-bit integer holds, so the
    // limit must be tested without the product wrapping.
    WriteSheetSet(Source(),
                  {{"battle_lockup", Btx({"#DIM\t\t600000000", "#TYPE\tUCHAR\tINT", "#DATA", "\t1\t2"})}});
    EXPECT_EQ(PlanData_Import(true, FString(u"ja")), 1);
    EXPECT_EQ(ReadBytes(Binaries() / "QuorPlanDataLogJA.txt"),
              appToCP932(FString(u"BTX [") + PlanData_GetSourcePath(64) +
                         u":l=2:c=C] で #DIM 600000000 makes the row larger than 1048576 bytes; the "
                         u"member keeps one element") +
                  "\n");
    UQuorPlanDataBase* Store = LoadStore(u"PLAN_BTL_DT_JA");
    ASSERT_NE(Store, nullptr);
    // With one element kept, the UCHAR is at byte 0 and the INT is aligned to byte 4, giving a row
    // of 8. The value 2 still arrives in member 1, so the rest of the sheet was compiled normally.
    EXPECT_EQ(Store->Sheets[64].RowSize, 8);
    EXPECT_EQ(Store->ReadMember(64, 0, 1), 2);
}

// Sheet files are read one character per byte unless a byte-order mark says
// UTF-16 or UTF-8; a string cell keeps the file's bytes.
TEST_F(PlanImportTest, SheetFilesWithoutAMarkKeepTheirBytes)
{
    // Writes the complete set first, because a missing file stops the import; three of the sheets
    // are then overwritten with exact bytes.
    WriteSheetSet(Source());
    auto WriteRaw = [this](const char* Sheet, const std::string& Bytes)
    {
        std::ofstream Out(Source() / (std::string(Sheet) + ".btx"), std::ios::binary | std::ios::trunc);
        Out << Bytes;
    };
    // Without a mark, E9 is one character and C3 A9 are two, although the latter would be a single
    // é in UTF-8. The next file has the same C3 A9 behind a UTF-8 mark and must give one
    // character.
    WriteRaw("battle_lockup", "#TYPE\tstring\tstring\n#DATA\n\t\xE9\t\xC3\xA9\n");
    WriteRaw("battle_situation", "\xEF\xBB\xBF#TYPE\tstring\n#DATA\n\t\xC3\xA9\n");
    std::string Utf16 = "\xFF\xFE";
    // Builds little-endian UTF-16 by hand, low byte first, to match the FF FE mark: U+00E9 becomes
    // E9 00.
    for (char16_t C : std::u16string(u"#TYPE\tstring\n#DATA\n\t\u00E9\n"))
        (Utf16 += char(C & 0xFF)) += char(C >> 8);
    WriteRaw("battle_act_category_eq", Utf16);
    ASSERT_EQ(PlanData_Import(true, FString(u"ja")), 0);
    EXPECT_TRUE(Messages.Lines.empty());

    UQuorPlanDataBase* Store = LoadStore(u"PLAN_BTL_DT_JA");
    ASSERT_NE(Store, nullptr);
    EXPECT_EQ(Store->GetMemberString(64, 0, 0).Str(), u"\u00E9");
    EXPECT_EQ(Store->GetMemberString(64, 0, 1).Str(), u"\u00C3\u00A9");
    EXPECT_EQ(Store->GetMemberString(65, 0, 0).Str(), u"\u00E9");
    EXPECT_EQ(Store->GetMemberString(66, 0, 0).Str(), u"\u00E9");
}

TEST_F(PlanImportTest, AMissingBaseFileStopsTheRun)
{
    WriteSheetSet(Source());
    std::filesystem::remove(Source() / "unit_class.btx");
    EXPECT_EQ(PlanData_Import(true, FString(u"ja")), 1);
    // Unlike a bad cell, which still leaves a package compiled as far as possible, a missing file
    // leaves none.
    EXPECT_FALSE(std::filesystem::exists(Cooked("PLAN_BTL_DT_JA")));
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0], FString(u"cannot open ") + PlanData_GetSourcePath(263));
}

TEST_F(PlanImportTest, WrongArgumentsDoNothing)
{
    UOrvoPlanDataImportCommandlet* Commandlet = ConstructObject<UOrvoPlanDataImportCommandlet>();
    ASSERT_NE(Commandlet, nullptr);
    // Each of the three calls must answer -1 and show one box. The last has an option but no
    // language at its end.
    EXPECT_EQ(Commandlet->Main(FString()), -1);
    EXPECT_EQ(Commandlet->Main(FString(u"zz")), -1);
    EXPECT_EQ(Commandlet->Main(FString(u"-source=/nowhere")), -1);
    ASSERT_EQ(Boxes.size(), 3u);
    EXPECT_TRUE(Boxes[0].StartsWith(FString(u"Usage: VendrakeEd OrvoPlanDataImport")));
    // Not even an empty log may appear, so the arguments are checked before any file is opened for
    // writing.
    EXPECT_TRUE(std::filesystem::is_empty(Binaries()));
}

TEST_F(PlanImportTest, LaterLanguagesCompileTheirOwnTextsAndCopyTheSharedSheets)
{
    // The base file makes one string, the US file three: the copied sheets'
    // string indices must follow.
    const std::u16string Strings = Btx({"#TYPE\tstring\tstring\tstring", "#DATA", "\tja"});
    WriteSheetSet(Source(), {{"msg_active_help", Strings},
                             {"US_msg_active_help", Btx({"#TYPE\tstring", "#DATA", "\tu1\tu2\tu3"})},
                             {"battle_lockup", Btx({"#TYPE\tUCHAR\tstring", "#DATA", "\t7\tlock"})}});
    // The other languages read their own prefixed files for sheets 0 to 63 and share the rest with
    // JA. Each gets an empty sheet where the set has none; the existence check keeps the
    // US_msg_active_help written above.
    for (const char* Language : {"US", "FR", "DE", "IT", "ES"})
        for (int32 I = 0; I < 64; ++I)
        {
            const std::string Name =
                std::string(Language) + "_" + FString(PlanData_GetSheetName(I)).ToUtf8() + ".btx";
            if (!std::filesystem::exists(Source() / Name))
                WriteUtf8(Source() / Name, Btx({"#TYPE\tULONG", "#DATA"}));
        }
    ASSERT_EQ(PlanData_Import(true, FString(u"all")), 0);
    EXPECT_TRUE(Messages.Lines.empty());

    for (const TCHAR* Language : PlanDataLanguages)
    {
        SCOPED_TRACE(FString(Language).ToUtf8());
        UQuorPlanDataBase* Store = LoadStore(*(FString(u"PLAN_BTL_DT_") + Language));
        ASSERT_NE(Store, nullptr);
        ASSERT_EQ(Store->GetSheetCount(), 320);
        // Sheet 64 lies just past the language sheets, so its number and its string must be the
        // same in every package, even where the texts before it differ.
        EXPECT_EQ(Store->ReadMember(64, 0, 0), 7);
        EXPECT_EQ(Store->GetMemberString(64, 0, 1).Str(), u"lock");
    }
    EXPECT_EQ(LoadStore(u"PLAN_BTL_DT_JA")->GetMemberString(0, 0, 0).Str(), u"ja");
    UQuorPlanDataBase* Us = LoadStore(u"PLAN_BTL_DT_US");
    ASSERT_NE(Us, nullptr);
    EXPECT_EQ(Us->GetMemberString(0, 0, 0).Str(), u"u1");
    // The member layout comes from the base file: the US file declares one string column, yet its
    // third cell is read as member 2 because the JA sheet has three.
    EXPECT_EQ(Us->GetMemberString(0, 0, 2).Str(), u"u3");
    EXPECT_EQ(Us->Sheets[0].Name, FName(u"msg_active_help"));
}
} // namespace
