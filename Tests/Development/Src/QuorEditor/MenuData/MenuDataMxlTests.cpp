// The designers' ".mxl" form of menu-data tables: its grammar, its import
// into a table, its twin beside a ".tsv" in a package folder, and the
// browser type that lists the tables.
#include "Development/Src/QuorEditor/MenuData/MenuDataBrowserType.h"
#include "Development/Src/QuorEditor/MenuData/MenuDataFactory.h"
#include "Development/Src/QuorEditor/MenuData/MenuDataMxl.h"
#include "Development/Src/QuorGame/Window/PellMenuData.h"
#include "Platform/Core/Object/Package.h"
#include "Tests/Support/TestSupport.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;

// Cells as "row,column=text" (a CR shown as "\r").
std::vector<std::string> Describe(const TArray<FMenuDataMxlCell>& Cells)
{
    std::vector<std::string> Out;
    for (const FMenuDataMxlCell& Cell : Cells)
    {
        std::string Text;
        for (const char Ch : Cell.Text.ToUtf8())
            Text += Ch == '\r' ? std::string("\\r") : std::string(1, Ch);
        Out.push_back(std::to_string(Cell.Row) + "," + std::to_string(Cell.Column) + "=" + Text);
    }
    return Out;
}

std::vector<std::vector<std::string>> RowsOf(const UPellMenuData& Table)
{
    std::vector<std::vector<std::string>> Out;
    for (const FPellMenuDataRow& Row : Table.Rows)
    {
        auto& Cells = Out.emplace_back();
        for (const FString& Cell : Row.Cells)
            Cells.push_back(Cell.ToUtf8());
    }
    return Out;
}

TEST(MenuDataMxl, CellsOfTheGrammar)
{
    struct FCase
    {
        const char* Label;
        std::u16string Text;
        std::vector<std::string> Cells;
    };
    const std::u16string Prefixes = u"#PREFIX\tp\tq\t\n";
    const std::vector<FCase> Cases = {
        {"prefixes for columns 1 and 2", Prefixes + u"a\tb\tc\n", {"0,0=a", "0,1=pb", "0,2=qc"}},
        {"a prefix ended by the line feed is not taken",
         u"#PREFIX\tp\tq\na\tb\tc\n",
         {"0,0=a", "0,1=pb", "0,2=c"}},
        {"an empty cell gets no prefix", Prefixes + u"x\t\tz\n", {"0,0=x", "0,1=", "0,2=qz"}},
        {"the first prefix of a column wins", u"#PREFIX\tp\t\n#prefix\tq\t\nv\tw\n", {"0,0=v", "0,1=pw"}},
        {"a prefix line whose marker is not the first cell",
         u"k\t#PREFIX\tp\t\nx\ty\tz\n",
         {"0,0=k", "1,0=x", "1,1=y", "1,2=pz"}},
        {"a line ended by a tab stores its cells only", u"x\t\n", {"0,0=x"}},
        {"an empty line stores one empty cell", u"a\n\nb\n", {"0,0=a", "1,0=", "2,0=b"}},
        {"an empty line after a tab-ended line stores nothing", u"x\t\n\nb\n", {"0,0=x", "2,0=b"}},
        {"a last line without a line feed", u"a\tb\nc\td", {"0,0=a", "0,1=b", "1,0=c", "1,1=d"}},
        {"a last line ended by a tab", u"a\nb\t", {"0,0=a", "1,0=b"}},
        {"a last comment line without a line feed", u"a\n#c", {"0,0=a"}},
        {"#end stops the data", u"a\n#End\nb\n", {"0,0=a"}},
        {"#end as a first cell", u"a\n#END\tx\nb\n", {"0,0=a"}},
        {"a prefix line after #end still sets prefixes", u"a\tb\n#end\n#PREFIX\tp\t\n", {"0,0=a", "0,1=pb"}},
        {"#endx is a comment", u"#endx\nb\n", {"0,0=b"}},
        {"a # inside the first cell makes the line a comment", u"abc#def\nx\n", {"0,0=x"}},
        {"a comment after stored cells ends the row", u"a\tb#c\nd\n", {"0,0=a", "1,0=d"}},
        {"text before #end in its cell is no end", u"x#end\nb\n", {"0,0=b"}},
        {"CR LF keeps the CR in the last cell", u"a\tb\r\nc\r\n", {"0,0=a", "0,1=b\\r", "1,0=c\\r"}},
        {"blanks are kept", u" a \t b\n", {"0,0= a ", "0,1= b"}},
        {"NULs are skipped", std::u16string(u"a\0b\tc\n", 6), {"0,0=ab", "0,1=c"}},
        {"Japanese", u"\u5473\u65B9\t\u6575\n", {"0,0=味方", "0,1=敵"}},
        {"empty text", u"", {}},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Label);
        TArray<FMenuDataMxlCell> Cells = {{9, 9, TEXT("stale")}};
        FString Error;
        ASSERT_TRUE(MenuData_ReadMxl(C.Text, Cells, Error)) << Error.ToUtf8();
        EXPECT_EQ(Describe(Cells), C.Cells);
    }
}

TEST(MenuDataMxl, TextThatWasNotUtf8IsRefusedWithItsPlace)
{
    TArray<FMenuDataMxlCell> Cells = {{0, 0, TEXT("stale")}};
    FString Error;
    EXPECT_FALSE(MenuData_ReadMxl(u"ok\tok\nfine\t\uFFFD\n", Cells, Error));
    EXPECT_EQ(Error.ToUtf8(), "line 2, cell 2: the text is not UTF-8");
    EXPECT_TRUE(Cells.empty());
}

class MenuDataMxlImport : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UObject::StaticInitClasses();
        Factory = ConstructObject<UPellMenuDataFactory>(GetTransientPackage());
    }
    void TearDown() override { UObject::StaticExit(); }

    UPellMenuData* Import(UPackage* Package, const char* Name, const fs::path& File)
    {
        return static_cast<UPellMenuData*>(UFactory::StaticImportObject(
            UPellMenuData::StaticClass(), Package, FName(FString::FromUtf8(Name)), RF_Standalone,
            FString::FromUtf8(File.string()), nullptr, Factory));
    }
    fs::path Write(const std::string& Rel, const std::string& Text)
    {
        Dir.Write(Rel, Text);
        return Dir.Path / Rel;
    }

    FTestScratchDir Dir;
    UPellMenuDataFactory* Factory = nullptr;
};

TEST_F(MenuDataMxlImport, TheFactoryOffersBothForms)
{
    ASSERT_EQ(Factory->Formats.size(), 2u);
    EXPECT_EQ(Factory->Formats[1].ToUtf8(), "mxl;Menu Data");
    EXPECT_EQ(Factory->Description.ToUtf8(), "Menu Data");
    EXPECT_TRUE(Factory->bText);
    EXPECT_TRUE(Factory->bEditorImport);
    EXPECT_FALSE(Factory->bCreateNew);
    EXPECT_EQ(FindImportFactory(TEXT("mxl"))->GetClass(), UPellMenuDataFactory::StaticClass());
}

TEST_F(MenuDataMxlImport, AFileBecomesAPublicTableAndEachStoredCellIsLogged)
{
    UPackage* Package = CreatePackage(TEXT("MXL_IMPORT"));
    const fs::path File = Write("kinds.MXL", "# kinds\n#PREFIX\tIMG_\t\nplayer\tface\nenemy\t\n");
    TLogCapture<std::string> Log(AnyLogCategory);
    UPellMenuData* Table = Import(Package, "kinds", File);
    ASSERT_NE(Table, nullptr);
    EXPECT_EQ(Table->GetOuter(), Package);
    EXPECT_TRUE(Table->HasAnyFlags(RF_Public));
    EXPECT_EQ(RowsOf(*Table), (std::vector<std::vector<std::string>>{{"player", "IMG_face"}, {"enemy"}}));
    for (const char* Line : {"player", "IMG_face", "enemy"})
        EXPECT_TRUE(Log.Has(Line)) << Line << "\n" << Log.All();
}

TEST_F(MenuDataMxlImport, AReimportRefillsTheSameTableAndABadTextLosesNothing)
{
    UPackage* Package = CreatePackage(TEXT("MXL_REFILL"));
    UPellMenuData* First = Import(Package, "t", Write("t.mxl", "a\tb\nc\nd\n"));
    ASSERT_NE(First, nullptr);
    UPellMenuData* Second = Import(Package, "t", Write("t.mxl", "x\n"));
    EXPECT_EQ(Second, First);
    EXPECT_EQ(RowsOf(*First), (std::vector<std::vector<std::string>>{{"x"}}));

    FLogCapture Errors(NAME_Error);
    EXPECT_EQ(Import(Package, "t", Write("t.mxl", "y\n\xff\xfe\x01\n")), nullptr);
    EXPECT_TRUE(Errors.Contains("Menu data t: line 2, cell 1: the text is not UTF-8")) << Errors.All();
    EXPECT_EQ(RowsOf(*First), (std::vector<std::vector<std::string>>{{"x"}}));
}

TEST_F(MenuDataMxlImport, TheContentTwinImportsAsItsTsv)
{
    const fs::path Folder = fs::path(VDK_SOURCE_DIR) / "Content/MenuData/BTL_MENU_DAT_JA";
    UPellMenuData* FromTsv = Import(CreatePackage(TEXT("TWIN_TSV")), "union_type", Folder / "union_type.tsv");
    UPellMenuData* FromMxl = Import(CreatePackage(TEXT("TWIN_MXL")), "union_type", Folder / "union_type.mxl");
    ASSERT_NE(FromTsv, nullptr);
    ASSERT_NE(FromMxl, nullptr);
    EXPECT_EQ(FromTsv->GetRowCount(), 8);
    EXPECT_EQ(FromTsv->GetColumnCount(), 20);
    EXPECT_EQ(RowsOf(*FromMxl), RowsOf(*FromTsv));
}

class MenuDataTwinFolder : public MenuDataMxlImport
{
protected:
    FString Folder(const char* Name) { return FString::FromUtf8((Dir.Path / Name).string()); }
    FString Out(const char* Name)
    {
        return FString::FromUtf8((Dir.Path / (std::string(Name) + ".upk")).string());
    }
};

// The twin changes nothing in the package: the same bytes with and without it.
TEST_F(MenuDataTwinFolder, AMatchingTwinLeavesThePackageAsItsTsvMakesIt)
{
    const std::string Tsv = "player\t0\t味方\nenemy\t3\t敵\n";
    Write("PLAIN/BTL/union_type.tsv", Tsv);
    Write("TWIN/BTL/union_type.tsv", Tsv);
    Write("TWIN/BTL/union_type.mxl", "# two kinds\nplayer\t0\t味方\nenemy\t3\t敵");
    FString Error;
    ASSERT_TRUE(MenuData_CompilePackage(Folder("PLAIN/BTL"), Out("PLAIN"), Error)) << Error.ToUtf8();
    FLogCapture Log(NAME_Log);
    ASSERT_TRUE(MenuData_CompilePackage(Folder("TWIN/BTL"), Out("TWIN"), Error)) << Error.ToUtf8();
    EXPECT_TRUE(Log.Contains("union_type.mxl matches")) << Log.All();
    EXPECT_FALSE(Log.Has("player")) << "the twin is not imported";
    EXPECT_EQ(Dir.Read("TWIN.upk"), Dir.Read("PLAIN.upk"));
}

TEST_F(MenuDataTwinFolder, ATwinThatDiffersFailsTheFolderAndNamesTheCell)
{
    struct FCase
    {
        const char* Label;
        const char* Twin;
        const char* Error;
    };
    const FCase Cases[] = {
        {"a cell", "a\tb\nc\tX\n", "row 2, column 2 reads \"X\" against \"d\""},
        {"a row more", "a\tb\nc\td\ne\n", "row 3, column 1 reads \"e\" against \"\""},
        {"a row less", "a\tb\n", "row 2, column 1 reads \"\" against \"c\""},
        {"a cell more", "a\tb\tc\nc\td\n", "row 1, column 3 reads \"c\" against \"\""},
        {"not UTF-8", "a\tb\n\xff\n", "union_type.mxl: line 2, cell 1: the text is not UTF-8"},
    };
    Write("BTL/union_type.tsv", "a\tb\nc\td\n");
    FString Error;
    ASSERT_TRUE(MenuData_CompilePackage(Folder("BTL"), Out("BTL"), Error)) << Error.ToUtf8();
    const std::string Before = Dir.Read("BTL.upk");
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Label);
        Write("BTL/union_type.mxl", C.Twin);
        EXPECT_FALSE(MenuData_CompilePackage(Folder("BTL"), Out("BTL"), Error));
        EXPECT_NE(Error.ToUtf8().find(C.Error), std::string::npos) << Error.ToUtf8();
        EXPECT_NE(Error.ToUtf8().find("union_type.mxl"), std::string::npos) << Error.ToUtf8();
        EXPECT_EQ(Dir.Read("BTL.upk"), Before);
        EXPECT_EQ(FindObject<UPackage>(nullptr, TEXT("BTL")), nullptr);
    }
}

TEST_F(MenuDataTwinFolder, AnMxlWithoutATsvIsImported)
{
    Write("MENU/help_keys.mxl", "#PREFIX\tKEY_\t\nconfirm\tA\ncancel\tB\n");
    FString Error;
    ASSERT_TRUE(MenuData_CompilePackage(Folder("MENU"), Out("MENU"), Error)) << Error.ToUtf8();
    UPackage* Package = LoadPackage(Out("MENU"), &Error);
    ASSERT_NE(Package, nullptr) << Error.ToUtf8();
    const UPellMenuData* Table = FindObject<UPellMenuData>(Package, TEXT("help_keys"));
    ASSERT_NE(Table, nullptr);
    EXPECT_EQ(RowsOf(*Table),
              (std::vector<std::vector<std::string>>{{"confirm", "KEY_A"}, {"cancel", "KEY_B"}}));
}

std::vector<std::string> Items(const FEditorMenu& Menu)
{
    std::vector<std::string> Out;
    for (const FEditorMenuItem& I : Menu.GetItems())
        Out.push_back(std::to_string(I.Id) + ":" + I.Label.ToUtf8());
    return Out;
}

TEST(MenuDataBrowserType, ListsTablesInGreenWithTheCommonItemsAndOpensNothing)
{
    UObject::StaticInitClasses();
    ResetGenericBrowserTypes();
    std::vector<UObject*> Opened;
    const auto SavedOpen = GOpenPropertyWindowFrame;
    GOpenPropertyWindowFrame = [&](UObject* Object) { Opened.push_back(Object); };

    UClass* TypeClass = UQuorEditorGenericBrowserType_PellMenuData::StaticClass();
    UGenericBrowserType* Type = nullptr;
    for (UGenericBrowserType* Each : GetGenericBrowserTypes())
        if (Each->GetClass() == TypeClass)
            Type = Each;
    ASSERT_NE(Type, nullptr);
    ASSERT_EQ(Type->SupportInfo.size(), 1u);
    const FGenericSupportInfo& Info = Type->SupportInfo[0];
    EXPECT_EQ(Info.Class, UPellMenuData::StaticClass());
    EXPECT_EQ(Info.BorderColor, FColor(0, 255, 0, 255));
    EXPECT_EQ(Info.Flags, 0u);
    ASSERT_NE(Info.ContextMenu, nullptr);
    WxMBGenericBrowserContext Common;
    Common.AppendCommonObjectItems();
    EXPECT_EQ(Items(*Info.ContextMenu), Items(Common));

    UPellMenuData* Table = ConstructObject<UPellMenuData>(CreatePackage(TEXT("BROWSE")), FName(TEXT("t")));
    UPellMsgData* Messages = ConstructObject<UPellMsgData>(CreatePackage(TEXT("BROWSE")), FName(TEXT("m")));
    EXPECT_EQ(FindBrowserTypeFor(Table), Type);
    EXPECT_FALSE(Type->Supports(Messages));
    EXPECT_TRUE(Type->ShowObjectEditor(Table));
    EXPECT_TRUE(Opened.empty()) << "no property window";

    GOpenPropertyWindowFrame = SavedOpen;
    ResetGenericBrowserTypes();
    UObject::StaticExit();
}
} // namespace
