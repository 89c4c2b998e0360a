// The save and load screen over the game's layout of scene 44, drawn
// headless by the OpenGL backend at half the layout's size with the JA font
// of the built game tree: the load list with a damaged and a cleared slot,
// and a save's gauge half way and in its flash. The layout's textures are
// flat colours.
#include "Tests/Development/Src/QuorGame/Menu/Info/Screens/SaveLoadTestKit.h"
#include "Tests/Development/Src/QuorGame/Window/Battle/PellBattleImageTestKit.h"
#include "Tests/Development/Src/QuorGame/Window/GameTreeTestKit.h"

#include <gtest/gtest.h>

namespace
{
constexpr int32 GShotWidth = 640;
constexpr int32 GShotHeight = 360;
const FLinearColor GBack(0.06f, 0.08f, 0.1f, 1.0f);

// The image kit's content helpers.
struct FImageKit : FPellBattleImageTest
{
    using FPellBattleImageTest::FillNamed;
    using FPellBattleImageTest::LoadBenchDigits;
    void TestBody() override {}
};

class DaxMenuInfoSaveLoadPanelImageTest : public FSaveLoadScreenTest
{
protected:
    void TearDown() override
    {
        GameTree.ReleaseFont();
        FSaveLoadScreenTest::TearDown();
        ShutdownUISceneClient();
        ResetScreenLayout();
        FlushRenderingCommands();
        GameTree.RestoreTree();
    }
    // The built game tree in Japanese, its JA font in every slot, the
    // layout's flat textures and the digit strip; false (with a failure)
    // without the font.
    bool UseGameTree()
    {
        if (!GameTree.UseTreeAndFont(TEXT("ja")))
            return false;
        FPellBattleSceneImport::ImportContentScenes(TEXT("MENU_0080_00_JA"), "MENU_0080_00_JA.t3d", false);
        FImageKit::FillNamed(TEXT("MENU_9900_00_INTER"), TEXT("tx_menu_white"), FColor(255, 255, 255, 255));
        FImageKit::LoadBenchDigits();
        SheetRows(QuorPlanSheet::word_menu_misc,
                  {{TEXT("unknown"), FCodes().Text(u"？？？").Close()},
                   {TEXT("empty_slot_text"), FCodes().Text(u"データがありません").Close()},
                   {TEXT("no_free_space"), FCodes().Text(u"空き容量がありません").Close()},
                   {TEXT("save_broken_data"), FCodes().Text(u"破損したデータ").Close()},
                   {TEXT("new_game"), FCodes().Text(u"ニューゲーム").Close()},
                   {TEXT("help_separator"), FCodes().Text(u"／").Close()}});
        SheetRows(QuorPlanSheet::word_menu_caption,
                  {{TEXT("save_auto_caption"), FCodes().Text(u"オートセーブ").Close()},
                   {TEXT("save_rank_caption"), FCodes().Text(u"バトルランク").Close()},
                   {TEXT("save_clear_caption"), FCodes().Text(u"クリア回数").Close()},
                   {TEXT("save_page_caption"), FCodes().Text(u"ページ").Close()}});
        SheetRows(QuorPlanSheet::word_menu_command,
                  {{TEXT("load"), FCodes().Text(u"ロード").Close()}, {TEXT("save"), FCodes().Text(u"セーブ").Close()}});
        SheetRows(QuorPlanSheet::msg_system_message,
                  {{TEXT("prg_save"), FCodes().Text(u"セーブしています").Close()}});
        return !HasFailure();
    }
    TArray<UPellWindow*> Shown()
    {
        TArray<UPellWindow*> Out;
        for (int32 Slot : {DAXSAVELOAD_PANEL_DATA_LIST, DAXSAVELOAD_PANEL_PAGE, DAXSAVELOAD_PANEL_PROGRESS,
                           DAXSAVELOAD_PANEL_TITLE})
            Out.push_back(Ctrl->FindPanelWindow(Slot));
        return Out;
    }
    // One frame drawn and dropped, so the glyphs the texts need are made.
    void DrawUnseen()
    {
        FBackBufferTarget Target(GShotWidth, GShotHeight);
        FCanvas Canvas(&Target);
        for (UPellWindow* Window : Shown())
            if (Window)
                Window->Draw(&Canvas);
        Canvas.Flush();
        FlushRenderingCommands();
    }
    void UntilPanelOpen(int32 Slot)
    {
        for (int32 I = 0; I < 100 && Ctrl->FindPanelWindow(Slot)->GetState() != PELLWINDOW_OPEN; ++I)
            Step();
        ASSERT_EQ(Ctrl->FindPanelWindow(Slot)->GetState(), PELLWINDOW_OPEN);
    }

    FGameTreeForTest GameTree;
};
} // namespace

TEST_F(DaxMenuInfoSaveLoadPanelImageTest, TheLoadListWithADamagedAndAClearedSlot)
{
    FImageTestContext Context(GShotWidth, GShotHeight);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    if (!UseGameTree())
        return;
    CopyFixture("autosave00.sav", 0);
    CopyFixture("valid01.sav", 1);
    CopyFixture("cleared02.sav", 2);
    CopyFixture("baddigest03.sav", 3);
    OpenScreen(0);
    ASSERT_FALSE(HasFatalFailure());
    UntilPanelOpen(DAXSAVELOAD_PANEL_DATA_LIST);
    ASSERT_FALSE(HasFatalFailure());
    Ctrl->CursorRow = 2;
    for (int32 I = 0; I < 10; ++I)
        Step();
    DrawUnseen();
    PellBattle_ShootWindows(Context, GShotWidth, GShotHeight, GBack, Shown(), "SaveLoadList.png");
}

TEST_F(DaxMenuInfoSaveLoadPanelImageTest, TheGaugeHalfWayAndItsFlash)
{
    FImageTestContext Context(GShotWidth, GShotHeight);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    if (!UseGameTree())
        return;
    CopyFixture("valid01.sav", 1);
    OpenScreen(1);
    ASSERT_FALSE(HasFatalFailure());
    Ctrl->StatusFlags |= DAXSAVELOAD_LABEL_SHOWN | DAXSAVELOAD_GAUGE_SHOWN | DAXSAVELOAD_WORK_LOOK;
    Ctrl->ProgressLabel = TEXT("prg_save");
    Ctrl->ProgressRate = 0.5f;
    UntilPanelOpen(DAXSAVELOAD_PANEL_PROGRESS);
    ASSERT_FALSE(HasFatalFailure());
    DrawUnseen();
    PellBattle_ShootWindows(Context, GShotWidth, GShotHeight, GBack, Shown(), "SaveLoadGauge.png");

    Ctrl->ProgressRate = 1.0f;
    Ctrl->SettleTime = 0.5f;
    DrawUnseen();
    PellBattle_ShootWindows(Context, GShotWidth, GShotHeight, GBack, Shown(), "SaveLoadFlash.png");
}
