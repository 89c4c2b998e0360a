#include "Development/Src/QuorEditor/AImap/AImapFactory.h"
#include "Development/Src/QuorEditor/AImap/AImapGrid.h"
#include "Development/Src/QuorGame/Battle/AI/BattleAImap.h"
#include "Platform/Core/Config.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Editor/EditorMessage.h"
#include "Tests/Development/Src/QuorEditor/AImap/AImapBitmapFixture.h"
#include "Tests/Support/TestSupport.h"

#include <optional>
#include <vector>

namespace
{
TEST(AImapPlacementTest, KeysAreFoundAnywhereAndReadAsCNumbers)
{
    const struct
    {
        const char16_t* Text;
        FAImapPlacement Expected;
    } Cases[] = {
        {u"offsetX=1\noffsetY=2\nwidth=3\nheight=4\n", {1, 2, 3, 4}},
        {u"height=4;width=3 any text offsetY=2,offsetX=1", {1, 2, 3, 4}},
        {u"offsetX= 12.5 offsetY=\t-3e2 width=abc height=7.5cells", {12.5f, -300, 0, 7.5f}},
        {u"offsetX=1 offsetX=5 offsetY=2 width=3 height=4", {1, 2, 3, 4}}, // the first occurrence
        {u"幅 width=3 高さ height=4 offsetX=1 offsetY=2", {1, 2, 3, 4}},
        {u"offsetXY=1 offsetX=9 offsetY=2 width=3 height=4", {9, 2, 3, 4}},
    };
    for (const auto& C : Cases)
    {
        FAImapPlacement Read;
        const TCHAR* Missing = TEXT("?");
        ASSERT_TRUE(AImap_ReadPlacement(C.Text, Read, Missing)) << FString(C.Text).ToUtf8();
        EXPECT_EQ(Missing, nullptr);
        EXPECT_EQ(Read.OffsetX, C.Expected.OffsetX) << FString(C.Text).ToUtf8();
        EXPECT_EQ(Read.OffsetY, C.Expected.OffsetY) << FString(C.Text).ToUtf8();
        EXPECT_EQ(Read.Width, C.Expected.Width) << FString(C.Text).ToUtf8();
        EXPECT_EQ(Read.Height, C.Expected.Height) << FString(C.Text).ToUtf8();
    }
}

TEST(AImapPlacementTest, TheFirstMissingKeyIsNamed)
{
    const struct
    {
        const char16_t* Text;
        const char* Missing;
    } Cases[] = {
        {u"", "offsetX"},
        {u"offsetx=1 offsetY=2 width=3 height=4", "offsetX"},
        {u"offsetX=1 width=3 height=4", "offsetY"},
        {u"offsetX=1 offsetY=2 height=4 width 3", "width"},
        {u"offsetX=1 offsetY=2 width=3", "height"},
    };
    for (const auto& C : Cases)
    {
        FAImapPlacement Read{5, 6, 7, 8};
        const TCHAR* Missing = nullptr;
        EXPECT_FALSE(AImap_ReadPlacement(C.Text, Read, Missing));
        ASSERT_NE(Missing, nullptr);
        EXPECT_EQ(FString(Missing).ToUtf8(), C.Missing) << FString(C.Text).ToUtf8();
        EXPECT_EQ(Read.OffsetX, 5.0f); // nothing is given out
    }
}

// A package, the AI-map source folder in a scratch folder, and the boxes shown.
class AImapFactoryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UQuorBattleAImapFactory::StaticClass();
        UQuorBattleAImap::StaticClass();
        UObject::StaticInitClasses();
        AImap_SetSourceDir(FString::FromUtf8(Dir.Path.string()));
        appSetMessageBoxHandler(
            [this](EAppMsgType, const FString&, const FString& Text)
            {
                Boxes.push_back(Text.ToUtf8());
                return int32(AMA_OK);
            });
        Package = CreatePackage(TEXT("AImapFactoryTest"));
        Factory = ConstructObject<UQuorBattleAImapFactory>(GetTransientPackage());
    }
    void TearDown() override
    {
        appSetMessageBoxHandler(nullptr);
        AImap_SetSourceDir(FString());
        UObject::StaticExit();
    }

    UQuorBattleAImap* Import(const char* Name, const std::u16string& Aim)
    {
        Boxes.clear();
        UObject* Made = Factory->CreateFromText(UQuorBattleAImap::StaticClass(), Package,
                                                FName(FString::FromUtf8(Name)), RF_Public | RF_Standalone,
                                                nullptr, TEXT("aim"), Aim.data(), Aim.data() + Aim.size());
        return Cast<UQuorBattleAImap>(Made);
    }
    UQuorBattleAImap* InPackage(const char* Name) const
    {
        return FindObject<UQuorBattleAImap>(Package, FString::FromUtf8(Name));
    }

    FTestScratchDir Dir;
    UPackage* Package = nullptr;
    UQuorBattleAImapFactory* Factory = nullptr;
    std::vector<std::string> Boxes;
};

const std::u16string Placement = u"offsetX=-100\noffsetY=250.5\nwidth=51200\nheight=25600\n";

TEST_F(AImapFactoryTest, MakesTheMapOfItsPlacementAndBitmap)
{
    Dir.Write("BB_0003.bmp",
              AImapBitmapFile([](int X, int Y) { return X < 10 && Y < 2 ? AImapWhite : AImapBlack; }));
    UQuorBattleAImap* Map = Import("BB_0003", Placement);
    ASSERT_NE(Map, nullptr);
    EXPECT_EQ(Map, InPackage("BB_0003"));
    EXPECT_TRUE(Map->HasAnyFlags(RF_Standalone));
    EXPECT_EQ(Map->cell_origin_x, -100.0f);
    EXPECT_EQ(Map->cell_origin_y, 250.5f);
    EXPECT_EQ(Map->size_x, 51100.0f);
    EXPECT_EQ(Map->size_y, 25850.5f);
    // 10 open, 502 blocked, 10 open, then blocked to the end.
    EXPECT_EQ(Map->cells, (TArray<uint8>{4, 0, 0, 0, 1, 10, 0, 0, 1, 246, 1, 10, 0, 0, 0, 3, 253, 246}));
    EXPECT_TRUE(Boxes.empty());
}

// Whatever makes the sources unusable is shown, makes no map and leaves a
// map already there as it was.
TEST_F(AImapFactoryTest, UnusableSourcesMakeNothingAndChangeNothing)
{
    std::string Wide = AImapPlainBitmapFile(AImapWhite);
    AImapStore16(Wide, 28, 32);
    const struct
    {
        const char* Name;
        std::u16string Aim;
        std::optional<std::string> Bitmap;
        std::string Box;
    } Cases[] = {
        {"no offsetX", u"offsetY=1 width=2 height=3", AImapPlainBitmapFile(AImapWhite),
         "cannot find offsetX  fileName=BB_0004\n"},
        {"no height", u"offsetX=0 offsetY=1 width=2", AImapPlainBitmapFile(AImapWhite),
         "cannot find height  fileName=BB_0004\n"},
        {"no bitmap", Placement, std::nullopt, "cannot open file BB_0004.bmp="},
        {"32 bits", Placement, Wide, "bmp format error file BB_0004.bmp=512 x 512 pixels of 32 bits"},
        {"cut short", Placement, AImapPlainBitmapFile(AImapWhite).substr(0, 4000),
         "bmp format error file BB_0004.bmp=the pixels at byte 54 need 786432 bytes"},
    };
    for (const bool bExisting : {false, true})
        for (const auto& C : Cases)
        {
            SCOPED_TRACE(std::string(C.Name) + (bExisting ? ", map there" : ""));
            if (UQuorBattleAImap* Old = InPackage("BB_0004"))
                UObject::StaticDestroyObject(Old);
            UQuorBattleAImap* Old = nullptr;
            if (bExisting)
            {
                Old = ConstructObject<UQuorBattleAImap>(Package, FName(TEXT("BB_0004")),
                                                        RF_Public | RF_Standalone);
                Old->cell_origin_x = 7.0f;
                Old->size_y = 9.0f;
                Old->cells = {1, 2, 3};
            }
            std::filesystem::remove(Dir.Path / "BB_0004.bmp");
            if (C.Bitmap)
                Dir.Write("BB_0004.bmp", *C.Bitmap);
            EXPECT_EQ(Import("BB_0004", C.Aim), nullptr);
            ASSERT_EQ(Boxes.size(), 1u);
            EXPECT_EQ(Boxes[0].rfind(C.Box, 0), 0u) << Boxes[0];
            EXPECT_EQ(InPackage("BB_0004"), Old);
            if (Old)
            {
                EXPECT_EQ(Old->cell_origin_x, 7.0f);
                EXPECT_EQ(Old->size_y, 9.0f);
                EXPECT_EQ(Old->cells, (TArray<uint8>{1, 2, 3}));
            }
        }
}

// A map already loaded takes the new sources in place.
TEST_F(AImapFactoryTest, ReimportRefillsTheMapInPlace)
{
    Dir.Write("BB_0005.bmp", AImapPlainBitmapFile(AImapWhite));
    UQuorBattleAImap* First = Import("BB_0005", Placement);
    ASSERT_NE(First, nullptr);
    Dir.Write("BB_0005.bmp", AImapPlainBitmapFile(AImapBlack));
    UQuorBattleAImap* Second = Import("BB_0005", u"offsetX=1 offsetY=2 width=3 height=4");
    EXPECT_EQ(Second, First);
    EXPECT_EQ(First->cell_origin_x, 1.0f);
    EXPECT_EQ(First->size_y, 6.0f);
    EXPECT_EQ(First->cells, (TArray<uint8>{1, 0, 0, 0, 0, 0, 0, 4, 0, 0}));
}

TEST_F(AImapFactoryTest, BadColoursAreSummedUpAndTheMapIsStillMade)
{
    Dir.Write("BB_0006.bmp", AImapBitmapFile(
                                 [](int X, int Y) {
                                     return Y == 9 && X > 509 ? FAImapRgb{1, 2, 3} : AImapWhite;
                                 }));
    FLogCapture Errors(NAME_Error);
    GAImapBadColourCount = 5;
    UQuorBattleAImap* Map = Import("BB_0006", Placement);
    ASSERT_NE(Map, nullptr);
    EXPECT_EQ(GAImapBadColourCount, 2);
    EXPECT_EQ(Map->cells, (TArray<uint8>{1, 0, 0, 0, 1, 0, 0, 4, 0, 0}));
    const std::string Rule(75, '=');
    EXPECT_EQ(Errors.All(), "FileName=BB_0006  x=510 y=9  r=1 g=2 b=3\n"
                            "FileName=BB_0006  x=511 y=9  r=1 g=2 b=3\n" +
                                Rule + "\nbmpFileName=BB_0006  2点 おかしな色があります\n" + Rule +
                                "\n\n\n\n");
    EXPECT_EQ(Boxes, std::vector<std::string>{"bmpFileName=BB_0006  2点 おかしな色があります"});
}

TEST_F(AImapFactoryTest, BitmapFolderComesFromTheSwitchTheIniOrTheDesignersFolder)
{
    const FString SavedIni = GEditorIni;
    const FString SavedBase = GFileManager->GetBaseDir();
    std::filesystem::create_directories(Dir.Path / "Binaries");
    GFileManager->SetBaseDir(FString::FromUtf8((Dir.Path / "Binaries").string()));
    GEditorIni = TEXT("..\\QuorGame\\Config\\QuorEditor.ini");
    GConfig->Reset();
    const FString Override = AImap_SetSourceDir(FString());

    EXPECT_EQ(AImap_GetBitmapPath(TEXT("BB_0001")).ToUtf8(),
              "..\\..\\..\\plan_org_data\\BATTLE\\battle_bitmap\\BB_0001.bmp");
    Dir.Write("QuorGame/Config/QuorEditor.ini", "[QuorEditor.PlanData]\nAImapSourceDir=D:\\maps\\\n");
    GConfig->Reset();
    EXPECT_EQ(AImap_GetBitmapPath(TEXT("BB_0001")).ToUtf8(), "D:\\maps\\BB_0001.bmp");
    EXPECT_EQ(AImap_SetSourceDir(TEXT("/work/boards")).ToUtf8(), "");
    EXPECT_EQ(AImap_GetBitmapPath(TEXT("BB_0001")).ToUtf8(), "/work/boards/BB_0001.bmp");
    EXPECT_EQ(AImap_SetSourceDir(Override).ToUtf8(), "/work/boards");

    GConfig->Reset();
    GEditorIni = SavedIni;
    GFileManager->SetBaseDir(SavedBase);
}
} // namespace
