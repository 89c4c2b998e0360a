// The quest screen as the player reaches it: opened by its way in over the
// content's quest table, log pages and tab icons, with the field's works of
// two quests, moved to the in-progress tab and drawn headless by the OpenGL
// backend at half the layout's size with the JA font of the built game tree;
// and the game tree's quest table against its log pages.
#include "Tests/Development/Src/QuorGame/Menu/Party/DaxMenuPartyQuestTestKit.h"

#include "Development/Src/QuorGame/Window/PellFontManager.h"
#include "Platform/Core/FileManager.h"
#include "Platform/Render/ImageFile.h"
#include "Tests/Development/Src/QuorGame/Window/Battle/PellBattleImageTestKit.h"
#include "Tests/Development/Src/QuorGame/Window/GameTreeTestKit.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace QuestKit;

namespace
{
constexpr int32 GShotWidth = 640;
constexpr int32 GShotHeight = 360;
const FLinearColor GBack(0.06f, 0.08f, 0.1f, 1.0f);

struct FImageKit : FPellBattleImageTest
{
    using FPellBattleImageTest::FillNamed;
    void TestBody() override {}
};

std::string ReadContent(const std::string& Path)
{
    std::ifstream In(std::string(VDK_SOURCE_DIR) + "/Content/" + Path, std::ios::binary);
    std::stringstream Read;
    Read << In.rdbuf();
    return Read.str();
}

class FDaxPartyQuestImageTest : public FDaxPartyQuestTest
{
protected:
    void TearDown() override
    {
        GameTree.ReleaseFont();
        FDaxPartyQuestTest::TearDown();
        ShutdownUISceneClient();
        ResetScreenLayout();
        FlushRenderingCommands();
        GameTree.RestoreTree();
    }
    // The built game tree's JA font in every slot, the content's quest
    // table and log pages, its tab icons and the words the screen shows.
    bool UseContent()
    {
        if (!GameTree.UseTreeAndFont(TEXT("")))
            return false;
        FImageKit::FillNamed(TEXT("MENU_9900_00_INTER"), TEXT("tx_menu_white"), FColor(255, 255, 255, 255));

        // The table, one row a line; comments left out.
        std::vector<FRow> Rows;
        std::istringstream Lines(ReadContent("MenuData/QUEST_LOG_00_JA/quest_log.tsv"));
        for (std::string Line; std::getline(Lines, Line);)
        {
            if (Line.empty() || Line[0] == '#')
                continue;
            FRow Row;
            int32 Column = 0;
            std::istringstream Cells(Line);
            for (std::string Cell; std::getline(Cells, Cell, '\t'); ++Column)
                if (!Cell.empty())
                    Row[Column] = FString::FromUtf8(Cell).Str();
            Rows.push_back(Row);
        }
        Table(Rows);
        FMessageListing Listing;
        FString Error;
        if (!MessageListing_Read(ReadContent("Messages/QUEST_LOG_01_JA.txt"), Listing, Error))
        {
            ADD_FAILURE() << Error.ToUtf8();
            return false;
        }
        auto* Pages = ConstructObject<UQuorMessageResource>(
            UQuorMessageResource::StaticClass(), CreatePackage(TEXT("QUEST_LOG_01") + Pell_CurrentLanguageSuffix()),
            FName(*Listing.Resource));
        Pages->MessageData = MessageListing_BuildBlock(Listing);
        Keep(Pages);
        // The icons of the tab package.
        for (int32 C = 0; C < DAXQUEST_CATEGORY_COUNT; ++C)
        {
            FImage Picture;
            const std::string Path = std::string(VDK_SOURCE_DIR) + "/Content/Menu/MENU_9100_02_JA/" +
                                     FString(DaxQuestTab_IconName(C)).ToUtf8() + ".png";
            if (!appLoadPng(FString::FromUtf8(Path), Picture, Error))
            {
                ADD_FAILURE() << Error.ToUtf8();
                return false;
            }
            // The panel's own copy and the scene's (the list's state icons).
            for (UTexture2D* Texture : {Icons[size_t(C)], FindObject<UTexture2D>(CreatePackage(TEXT("MENU_9100_02_JA")),
                                                                                 DaxQuestTab_IconName(C))})
                if (Texture)
                {
                    Texture->Init(Picture.SizeX, Picture.SizeY, Picture.Pixels, false);
                    Texture->UpdateResource();
                }
        }
        SheetRows(QuorPlanSheet::word_menu_command,
                  {{TEXT("quest"), FCodes().Text(u"クエスト").Close()},
                   {TEXT("que_category_all"), FCodes().Text(u"すべて").Close()},
                   {TEXT("que_category_occured"), FCodes().Text(u"発生").Close()},
                   {TEXT("que_category_inprogress"), FCodes().Text(u"進行中").Close()},
                   {TEXT("que_category_suspend"), FCodes().Text(u"中断").Close()},
                   {TEXT("que_category_faild"), FCodes().Text(u"失敗").Close()}});
        SheetRows(QuorPlanSheet::word_menu_misc,
                  {{TEXT("unknown"), FCodes().Text(u"？？？").Close()},
                   {TEXT("que_list_none"), FCodes().Text(u"受けているクエストはありません").Close()},
                   {TEXT("que_log_earlier"), FCodes().Text(u"＜ 前の記録").Close()},
                   {TEXT("que_log_later"), FCodes().Text(u"次の記録 ＞").Close()},
                   {TEXT("que_log_end"), FCodes().Text(u"記録はここまで").Close()}});
        Titles({{TEXT("q001"), FCodes().Text(u"消えた行商人").Close()},
                {TEXT("q002"), FCodes().Text(u"灯台の番人").Close()},
                {TEXT("q003"), FCodes().Text(u"行商人の礼").Close()}});
        return !HasFailure();
    }

    FGameTreeForTest GameTree;
};

TEST_F(FDaxPartyQuestImageTest, TheLogOfAQuestOnTheInProgressTab)
{
    FImageTestContext Context(GShotWidth, GShotHeight);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    if (!UseContent())
        return;
    // Quest 001 in progress (three pages), 002 suspended.
    SetWorkId(8001, 3);
    SetWorkId(8002, 2);
    UDaxMenuPartyQuestCtrl* Ctrl = OpenQuest();
    ASSERT_NE(Ctrl, nullptr);
    ASSERT_EQ(Ctrl->Log.Tabs, (TArray<uint8>{0, 2, 3}));
    Keys({NEXT_TAB});
    ASSERT_EQ(Ctrl->GetShownTab(), DAXQUEST_CATEGORY_IN_PROGRESS);
    ASSERT_EQ(Ctrl->LogEntryIndex, 2);
    UntilOpen(Log());
    ASSERT_FALSE(HasFatalFailure());
    // The layers' opening and the page's text run out.
    Frames(90);
    const TArray<UPellWindow*> Shown = {Panel<UDaxMenuPartyQuestPanelTitle>(DAXQUEST_SLOT_TITLE), Tab(), List(),
                                        Log()};
    for (UPellWindow* Window : Shown)
        ASSERT_NE(Window, nullptr);
    // One frame drawn and dropped, so the glyphs the texts need are made.
    {
        FBackBufferTarget Unseen(GShotWidth, GShotHeight);
        FCanvas Drop(&Unseen);
        for (UPellWindow* Window : Shown)
            Window->Draw(&Drop);
        Drop.Flush();
        FlushRenderingCommands();
    }
    PellBattle_ShootWindows(Context, GShotWidth, GShotHeight, GBack, Shown, "PartyQuestLog.png");
}
} // namespace

namespace
{
class FDaxPartyQuestContentTest : public FDaxPartyQuestTest
{
protected:
    void TearDown() override
    {
        FDaxPartyQuestTest::TearDown();
        GameTree.RestoreTree();
    }
    FGameTreeForTest GameTree;
};

TEST_F(FDaxPartyQuestContentTest, EveryStageOfTheGameTreesQuestsHasItsLogPage)
{
    GameTree.UseTree();
    const UPellMenuData* Content = DaxQuest_LoadTable();
    ASSERT_NE(Content, nullptr) << "QUEST_LOG_00_JA.quest_log (MenuDataContent)";
    // Every work at its most, once with quest 001 at its stage 3 (which
    // quest 003 asks for): every stage of every quest is reached.
    size_t Pages = 0;
    for (const int32 First : {3, 9})
    {
        const FDaxQuestLog Log = DaxQuest_BuildLog(Content, [First](int32 Id) { return Id == 8001 ? First : 9; });
        for (const FDaxQuestRecord& Quest : Log.Lists[0])
            for (const FDaxQuestEntry& Entry : Quest.Entries)
            {
                EXPECT_FALSE(DaxQuest_LoadPageText(Entry.Resource, Entry.Label).empty()) << Entry.Label.ToUtf8();
                ++Pages;
            }
    }
    EXPECT_EQ(Pages, size_t(3 + 3 + 1 + 4 + 3));
    // The walk's works: two quests, on the all, in-progress and suspended tabs.
    const FDaxQuestLog Walk = DaxQuest_BuildLog(Content, [](int32 Id) { return Id == 8001 ? 3 : Id == 8002 ? 2 : 0; });
    EXPECT_EQ(Walk.Tabs, (TArray<uint8>{0, 2, 3}));
}
} // namespace
