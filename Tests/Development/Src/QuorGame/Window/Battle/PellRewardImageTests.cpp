// The field reward window and its full-store question over the game's own
// scenes, drawn headless by the OpenGL backend at half the layout's size with
// the JA font of the built game tree. The scenes' textures are flat colours;
// their material images are the game tree's menu materials.
#include "Development/Src/QuorGame/Window/Battle/PellRewardConfirmDialog.h"
#include "Development/Src/QuorGame/Window/Battle/PellRewardWindow.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/Material.h"
#include "QuorGame/Inc/QuorPlanDataHead.h"
#include "Tests/Development/Src/QuorGame/Window/Battle/PellBattleImageTestKit.h"
#include "Tests/Development/Src/QuorGame/Window/Battle/PellRewardTestKit.h"
#include "Tests/Platform/Render/SceneTestKit.h"
#include "Tests/Support/ImageTestSupport.h"

#include <gtest/gtest.h>

namespace
{
constexpr int32 GShotWidth = 640;
constexpr int32 GShotHeight = 360;
constexpr float Dt = 1.0f / 30.0f;

class PellRewardImageTest : public FPellBattleImageTest
{
protected:
    using FWorkRow = FQuorPlanDatat_field_reward_list_workSt;

    void SetUp() override
    {
        StartScene<UPellUIList, UPellMenuData, UMaterial, UPellRewardWindow, UPellRewardHaveNum,
                   UPellRewardConfirmDialog, UPellRewardItemList, UPellCursor2D>();
        StartManagers();
        SavedIsGame = GIsGame;
        GIsGame = true;
    }
    void TearDown() override
    {
        Menu->ReleaseHelpMenu();
        GIsGame = SavedIsGame;
        FPellBattleImageTest::TearDown();
    }

    // The game's tree and font, the reward scenes over flat textures, the
    // item rows and texts, and a work row of a weapon, herbs, a ring and money.
    void MakeReward()
    {
        UseGameTree();
        ImportMenuMaterials();
        ASSERT_FALSE(HasFatalFailure());
        FPellBattleSceneImport::ImportContentScenes(TEXT("MENU_0060_00"), "MENU_0060_00_JA.t3d", true);
        ASSERT_FALSE(HasFatalFailure());
        FillNamed(TEXT("MENU_9900_00_INTER"), TEXT("tx_menu_white"), FColor(255, 255, 255, 255));
        FillNamed(TEXT("MENU_1030_00_INTER"), TEXT("tx_btl_result_plate"), FColor(30, 40, 80, 230));
        FillNamed(TEXT("MENU_9500_00_INTER"), TEXT("tx_key_frame"), FColor(240, 200, 80, 255));
        FillNamed(TEXT("MENU_9500_00_INTER"), TEXT("tx_key_plate"), FColor(70, 80, 110, 255));
        FillNamed(TEXT("MENU_9500_00_INTER"), TEXT("tx_icon_set"), FColor(230, 140, 60, 255));
        FillNamed(TEXT("MENU_8000_00_INTER"), TEXT("me1v_arrow_side01b"), FColor(255, 255, 255, 255));
        FillNamed(TEXT("MENU_9000_00_INTER"), TEXT("me1v_window_plate02c"), FColor(20, 24, 40, 230));
        LoadBenchDigits();
        ASSERT_FALSE(HasFatalFailure());
        Menu->PrepareResident();
        if (!UseGameFont())
            return;
        Menu->CreateHelpMenu();
        PellRewardRows_Lay(Sheets);
        Sheets.SetRows(QuorPlanSheet::t_system_work, int32(sizeof(FQuorPlanDatat_system_workSt)), 1);
        Sheets.SetRows(QuorPlanSheet::t_field_reward_list_work, int32(sizeof(FWorkRow)), 1);
        FWorkRow Row{};
        Row.km_frw_money = 1200;
        Row.km_frw_item_0 = (QuorPlanSheet::equipment_data << 16) | 0;
        Row.km_frw_level_0 = 3;
        Row.km_frw_num_0 = 1;
        Row.km_frw_item_1 = (QuorPlanSheet::item_dougu << 16) | 0;
        Row.km_frw_num_1 = 12;
        Row.km_frw_item_2 = (QuorPlanSheet::equipment_data << 16) | 2;
        Row.km_frw_num_2 = 1;
        Row.km_frw_item_3 = Row.km_frw_item_4 = -1;
        Sheets.Poke<FWorkRow>(QuorPlanSheet::t_field_reward_list_work, 0, 0, Row);
    }
    // Frames of the window manager, each drawn as the game draws them: the
    // texts fade in over the frames they are drawn in.
    void Frames(int32 Count)
    {
        FBackBufferTarget Target(GShotWidth, GShotHeight);
        for (int32 I = 0; I < Count; ++I)
        {
            Windows->Tick(Dt);
            FCanvas Canvas(&Target);
            for (UPellWindow* Window : Windows->Windows)
                if (Window)
                    Window->Draw(&Canvas);
            Canvas.Flush();
        }
    }
    void Shoot(FImageTestContext& Context, const TArray<UPellWindow*>& Shown, const char* Fixture)
    {
        PellBattle_ShootWindows(Context, GShotWidth, GShotHeight, FLinearColor(0.08f, 0.1f, 0.08f, 1.0f),
                                Shown, Fixture);
    }

    bool SavedIsGame = false;
    FSourceShaderDirectory Shaders;
};

// The window of mode 1 with the cursor on the herbs, then the full-store
// question about a ring that may be dropped.
TEST_F(PellRewardImageTest, FieldRewardWindowAndTheFullStoreQuestion)
{
    FImageTestContext Context(GShotWidth, GShotHeight);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    MakeReward();
    ASSERT_FALSE(HasFatalFailure());
    const int32 Id = Windows->CreateWindow<UPellRewardWindow>();
    auto* Window = Windows->FindWindow<UPellRewardWindow>(Id);
    ASSERT_NE(Window, nullptr);
    ASSERT_EQ(Window->OpenReward(1), 1);
    Frames(30);
    ASSERT_EQ(Window->GetState(), PELLWINDOW_OPEN);
    Window->CursorDown();
    Frames(30);
    Shoot(Context, {Window, Windows->FindWindow<UPellRewardHaveNum>(Window->m_HaveNumId)},
          "FieldRewardWindow.png");
    const int32 DialogId = Windows->CreateWindow<UPellRewardConfirmDialog>();
    auto* Dialog = Windows->FindWindow<UPellRewardConfirmDialog>(DialogId);
    ASSERT_NE(Dialog, nullptr);
    const FPellRewardEntry& Ring = Window->m_Rewards[2];
    Dialog->OpenDialog(0, Ring.m_Name, Window->GetIconTexture(Ring.m_IconId), Ring.m_Kind, Ring.m_GlobalKey,
                       0, 0);
    Frames(30);
    ASSERT_EQ(Dialog->GetState(), PELLWINDOW_OPEN);
    Shoot(Context, {Dialog}, "FieldRewardOverflowQuestion.png");
}
} // namespace
