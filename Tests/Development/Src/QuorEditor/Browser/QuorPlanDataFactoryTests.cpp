/*
 * Feeds small btx sheets through the two passes of the plan data import and checks the store
 * object they build up. A prescan writes a structure record into GPlanSheetBuilds under the
 * sheet's id; an import then turns the text into the next sheet of the package's store, so the
 * record for an id must be there before the import that reaches it. The records, the language
 * index and the base store live outside the fixture, which is why it resets them around a test.
 */
#include "Tests/Development/Src/QuorEditor/PlanCompiler/PlanTestSupport.h"

#include "Development/Src/QuorEditor/Browser/QuorPlanDataFactory.h"
#include "Development/Src/QuorEditor/PlanCompiler/PlanDataImport.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanDataBase.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Editor/EditorMessage.h"

using namespace PlanTest;

namespace
{
// Tab-separated cells: the first holds the directive and is empty in data rows. The "@" in the Ice
// row repeats the power of the row above, so both rows read back 3.
const std::u16string LabelSheet = Btx({"#TYPE\tSlabel\tELabel\tUCHAR\tstring", "#PREFIX\tACT\tact_",
                                       "#MIN\t\t\t1", "#COMMENT\t\t\t強さ\t名前", "#MEMBER\t\t\tpower\tname",
                                       "#DATA", "\tFire\tfire\t3\tfire", "\tIce\tice\t@\tice", "#END"});
// 16 bits of group f, 8 of group g (bits 16-23 of the same word), then a
// short bound to the labels of the first sheet and a string.
const int32 WorkBits[24] = {1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, /* g */ 0, 0, 0, 0, 0, 1, 0, 1};

std::string WorkRow0()
{
    std::string Row = "\tRow0";
    for (int32 Bit : WorkBits)
        Row += Bit ? "\t1" : "\t0";
    return Row + "\tice\tfire";
}

// Tab counts set the group widths: "16bit", "f" and 14 empty cells make 16 columns, "8bit", "g"
// and 6 empty cells make 8. The 25 tabs after #SPECIAL plus one more put act_ under USHORT, so
// resizing a group means changing that count too.
const std::u16string WorkSheet =
    Btx({"#WORK",
         "#TYPE\tSlabel\t16bit\tf" + std::string(14, '\t') + "\t8bit\tg" + std::string(6, '\t') +
             "\tUSHORT\tstring",
         "#SPECIAL" + std::string(25, '\t') + "\tact_", "#DATA", WorkRow0(), "\tRow1\t0\t1"});

class PlanFactoryTest : public FPlanTest
{
protected:
    void SetUp() override
    {
        FPlanTest::SetUp();
        UObject::StaticInitClasses();
        GPlanSheetBuilds.clear();
        GPlanDataLanguageIndex = 0;
        Factory = ConstructObject<UQuorPlanDataFactory>();
        // The sink holds this fixture's address, so TearDown has to take it down before the
        // fixture dies.
        appSetEditorMessageSink([this](const FString& Text) { Boxes.push_back(Text); });
    }
    void TearDown() override
    {
        for (UPackage* P : Made)
            UObject::StaticDestroyObject(P);
        GPlanSheetBuilds.clear();
        GPlanDataLanguageIndex = 0;
        UQuorPlanDataFactory::ReleaseBaseStore();
        appSetEditorMessageSink(nullptr);
        FPlanTest::TearDown();
    }

    UPackage* Package(const char16_t* Name)
    {
        UPackage* P = CreatePackage(FString(Name));
        Made.push_back(P);
        return P;
    }
    void Prescan(int32 Id, const std::u16string& Text)
    {
        // Growing comes before the address is taken, since a resize can move the records. Ids
        // skipped on the way get default records.
        if (int32(GPlanSheetBuilds.size()) <= Id)
            GPlanSheetBuilds.resize(size_t(Id) + 1);
        PlanData_PrescanSheet(Text, FString(PlanData_GetSheetName(Id)), &GPlanSheetBuilds[size_t(Id)], Id);
    }
    UQuorPlanDataBase* Import(UPackage* P, const FString& Name, const std::u16string& Text)
    {
        return Cast<UQuorPlanDataBase>(Factory->CreateFromText(
            UQuorPlanDataBase::StaticClass(), P, FName(Name), RF_Public | RF_Standalone, nullptr, u"btx",
            Text.data(), Text.data() + Text.size()));
    }
    // Gives -1 for an unknown name, and the callers index with the result directly, so Name has to
    // be one the sheet holds. Stored names carry a km_ prefix: the column "power" is found as
    // "km_power".
    static int32 MemberIndex(const FQuorPlanSheet& S, const char16_t* Name)
    {
        for (size_t I = 0; I < S.Members.size(); ++I)
            if (S.Members[I].MemberName.Str() == Name)
                return int32(I);
        return -1;
    }

    UQuorPlanDataFactory* Factory = nullptr;
    TArray<UPackage*> Made;
    TArray<FString> Boxes;
};

TEST_F(PlanFactoryTest, DefaultsMakeItTheTextImporterOfBtxFiles)
{
    EXPECT_EQ(Factory->SupportedClass, UQuorPlanDataBase::StaticClass());
    EXPECT_EQ(Factory->Formats, (TArray<FString>{FString(u"btx;PlanData")}));
    EXPECT_TRUE(Factory->bEditorImport);
    EXPECT_FALSE(Factory->bCreateNew);
    EXPECT_TRUE(Factory->bText);
    EXPECT_EQ(Factory->Description.Str(), u"Battle Plan Data");
}

TEST_F(PlanFactoryTest, EachFileBecomesTheNextSheetOfTheStore)
{
    Prescan(0, LabelSheet);
    Prescan(1, WorkSheet);
    UPackage* P = Package(u"PLAN_FACTORY_FILL");
    UQuorPlanDataBase* Store = Import(P, FString(u"msg_active_help"), LabelSheet);
    ASSERT_NE(Store, nullptr);
    EXPECT_EQ(Store->GetOuter(), P);
    EXPECT_EQ(Store->GetName(), FString(u"QUOR_PLAN_DATA"));
    EXPECT_EQ(Import(P, FString(u"msg_battle_action"), WorkSheet), Store);
    ASSERT_EQ(Store->GetSheetCount(), 2);
    EXPECT_TRUE(Messages.Lines.empty());

    const FQuorPlanSheet& A = Store->Sheets[0];
    EXPECT_EQ(A.Name, FName(u"msg_active_help"));
    EXPECT_EQ(A.RowSize, 8);
    EXPECT_EQ(A.RowCount, 2);
    EXPECT_EQ(A.MemberCount, 4);
    EXPECT_EQ(A.AliasSheet, -1);
    EXPECT_EQ(A.SheetFlags, 0u);
    EXPECT_EQ(A.Labels, (TArray<FName>{FName(u"Fire"), FName(u"Ice")}));
    const FQuorPlanMember& Power = A.Members[size_t(MemberIndex(A, u"km_power"))];
    // Columns count from 1 including the directive cell, so UCHAR, the fourth cell of #TYPE, is
    // column 4.
    EXPECT_EQ(Power.Column, 4);
    EXPECT_EQ(Power.Offset, 0);
    EXPECT_EQ(Power.Extent, 1);
    EXPECT_EQ(Power.Min, 1);
    EXPECT_EQ(Power.Max, 255);
    EXPECT_EQ(Power.Type, QPMT_UChar);
    EXPECT_EQ(Power.Comment.Str(), u"強さ");
    // Eight bytes a row: power at offset 0, three bytes of padding, then the string's index as
    // four little-endian bytes, 0 for "fire" and 1 for "ice".
    EXPECT_EQ(A.Rows, (TArray<uint8>{3, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 1, 0, 0, 0}));
    // Equal strings are not merged: the "fire" of the second sheet gets an entry of its own at
    // index 2.
    EXPECT_EQ(Store->StringTable,
              (TArray<TArray<uint8>>{{'f', 'i', 'r', 'e'}, {'i', 'c', 'e'}, {'f', 'i', 'r', 'e'}}));

    const FQuorPlanSheet& W = Store->Sheets[1];
    EXPECT_EQ(W.SheetFlags, uint32(QPSF_Work));
    // Four bytes for the bit word, four for the padded short, four for the string index.
    EXPECT_EQ(W.RowSize, 12);
    EXPECT_EQ(W.MemberCount, 1 + 16 + 8 + 2);
    // The label is member 0, f takes 1 to 16 and g 17 to 24, so the last bit of g is member 24 and
    // bit 16 + 7 = 23.
    const FQuorPlanMember& G7 = W.Members[size_t(1 + 16 + 7)];
    EXPECT_EQ(G7.Type, QPMT_Bit8);
    EXPECT_EQ(G7.Offset, 0);
    EXPECT_EQ(G7.BitIndex, 23);
    EXPECT_EQ(W.Members[size_t(1 + 16 + 8)].ExtraValues, (TArray<int32>{0})); // the USHORT bound to act_
}

TEST_F(PlanFactoryTest, LocalisedNamesLoseTheirLanguagePrefix)
{
    for (int32 I = 0; I <= 64; ++I)
        Prescan(I, Btx({"#TYPE\tUCHAR"}));
    UPackage* P = Package(u"PLAN_FACTORY_NAMES");
    UQuorPlanDataBase* Store = Import(P, FString(u"US_msg_active_help"), Btx({"#TYPE\tUCHAR"}));
    ASSERT_NE(Store, nullptr);
    EXPECT_EQ(Store->Sheets[0].Name, FName(u"msg_active_help"));
    Import(P, FString(u"msg_battle_action"), Btx({"#TYPE\tUCHAR"}));
    EXPECT_EQ(Store->Sheets[1].Name, FName(u"msg_battle_action"));
    // Sheets 0 and 1 exist, so this fills 2 to 63 under one repeated name. Each pass must append a
    // sheet for the loop to end.
    while (Store->GetSheetCount() < 64)
        Import(P, FString(u"sheet"), Btx({"#TYPE\tUCHAR"}));
    Import(P, FString(u"US_battle_lockup"), Btx({"#TYPE\tUCHAR"}));
    // The same US_ prefix that sheet 0 lost is kept at sheet 64.
    EXPECT_EQ(Store->Sheets[64].Name, FName(u"US_battle_lockup"));
}

TEST_F(PlanFactoryTest, AStoreAlreadyInThePackageIsAppendedTo)
{
    Prescan(0, LabelSheet);
    Prescan(1, LabelSheet);
    UPackage* P = Package(u"PLAN_FACTORY_APPEND");
    UQuorPlanDataBase* First = Import(P, FString(u"a"), LabelSheet);
    UQuorPlanDataBase* Second = Import(P, FString(u"b"), LabelSheet);
    EXPECT_EQ(First, Second);
    EXPECT_EQ(First->GetSheetCount(), 2);
}

TEST_F(PlanFactoryTest, PackageRoundTripKeepsTheSheetsAndTheStoreReadsTheCompiledLayout)
{
    Prescan(0, LabelSheet);
    Prescan(1, WorkSheet);
    UPackage* P = Package(u"PLAN_FACTORY_ROUND");
    Import(P, FString(u"msg_active_help"), LabelSheet);
    Import(P, FString(u"msg_battle_action"), WorkSheet);
    FTestScratchDir Dir("factory_round");
    const FString Path = FString::FromUtf8((Dir.Path / "PLAN_FACTORY_ROUND.upk").string());
    FString Error;
    ASSERT_TRUE(SavePackage(P, Path, SAVE_None, &Error)) << Error.ToUtf8();
    // The original goes before the load, so the lookups below find what came from the file. Made
    // is emptied as well, or TearDown would destroy the same package twice.
    UObject::StaticDestroyObject(P);
    Made.clear();

    UPackage* Loaded = LoadPackage(Path, &Error);
    ASSERT_NE(Loaded, nullptr) << Error.ToUtf8();
    Made.push_back(Loaded);
    UQuorPlanDataBase* Store = FindObject<UQuorPlanDataBase>(Loaded, u"QUOR_PLAN_DATA");
    ASSERT_NE(Store, nullptr);
    ASSERT_EQ(Store->GetSheetCount(), 2);
    const FQuorPlanSheet& W = Store->Sheets[1];
    EXPECT_EQ(W.Labels, (TArray<FName>{FName(u"Row0"), FName(u"Row1")}));
    EXPECT_EQ(W.Members[1].Comment.Str(), u""); // comments are not stored

    // The store reads each one-bit member as bit BitIndex of the word at its offset.
    for (int32 Bit = 0; Bit < 24; ++Bit)
        EXPECT_EQ(Store->ReadMember(1, 0, 1 + Bit), WorkBits[Bit]) << Bit;
    EXPECT_EQ(Store->ReadMember(1, 1, 2), 1);
    EXPECT_EQ(Store->ReadMember(1, 0, 1 + 24), 1);     // "ice" of the act_ labels
    EXPECT_EQ(Store->ReadMember(1, 0, 1 + 24 + 1), 2); // the string's index
    EXPECT_EQ(Store->GetMemberString(1, 0, 1 + 24 + 1).Str(), u"fire");
    EXPECT_EQ(Store->ReadMember(0, 1, MemberIndex(Store->Sheets[0], u"km_power")), 3);
}

TEST_F(PlanFactoryTest, MissingRecordsAndAMissingBaseStoreAddNothing)
{
    UPackage* P = Package(u"PLAN_FACTORY_MISSING");
    EXPECT_EQ(Import(P, FString(u"msg_active_help"), LabelSheet), nullptr);
    ASSERT_EQ(Messages.Lines.size(), 1u);
    EXPECT_EQ(Messages.Lines[0].Str(),
              u"msg_active_help: no structure record for sheet 0 (was the prescan run?)");

    // A later language without the base store: the shared sheets cannot be copied.
    for (int32 I = 0; I < 64; ++I)
        Prescan(I, Btx({"#TYPE\tUCHAR"}));
    GPlanDataLanguageIndex = 1;
    UPackage* Us = Package(u"PLAN_FACTORY_US");
    // Drops the line from the first half, so the count below covers the second package's imports.
    Messages.Lines.clear();
    for (int32 I = 0; I < 64; ++I)
        ASSERT_NE(Import(Us, FString(PlanData_GetSheetName(I)), Btx({"#TYPE\tUCHAR"})), nullptr);
    // The 64 imports above used up ids 0 to 63, so this one is sheet 64. The complaint is about
    // the copy, not a missing structure record, though none was prescanned for 64.
    EXPECT_EQ(Import(Us, FString(u"battle_lockup"), Btx({"#TYPE\tUCHAR"})), nullptr);
    ASSERT_EQ(Messages.Lines.size(), 1u);
    EXPECT_TRUE(Messages.Lines[0].StartsWith(FString(u"battle_lockup: sheet 64 cannot be copied")));
}
} // namespace
