// A growth window and the four result counters over the game's results
// scene, drawn headless by the OpenGL backend at half the layout's size. The
// scene's textures are made in memory in flat colours and the counters'
// plates show through textures (material tiles draw by the state of the
// material system); the kit's font has no glyphs on this backend, so the
// texts are left to the table tests.
#include "Tests/Development/Src/QuorGame/Window/Battle/PellBattleImageTestKit.h"

#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleGrowthWindows.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleResultCounters.h"
#include "Platform/Engine/Texture2D.h"
#include "Platform/Render/Canvas.h"
#include "QuorGame/Inc/QuorPlanDataHead.h"
#include "Tests/Support/ImageTestSupport.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <string>

namespace
{
constexpr int32 GShotWidth = 640;
constexpr int32 GShotHeight = 360;
constexpr float Dt = 1.0f / 30.0f;

using FSceneImport = FPellBattleSceneImport;

class PellBattleResultsImageTest : public FPellBattleImageTest
{
protected:
    void SetUp() override
    {
        StartScene<UPellUIList, UPellMenuData, UPellBattleGrowth, UPellBattleGrowthController,
                   UPellBattleResultTurnNum, UPellBattleResultDefeatNum, UPellBattleResultRankNum,
                   UPellBattleResultChainNum>();
        StartManagers();
    }

    // The scene, its textures flat, and the digit strip.
    void ImportScene()
    {
        FSceneImport::ImportContentScenes(TEXT("MENU_0030_00"), "MENU_0030_00_JA.t3d", true);
        FillNamed(TEXT("MENU_9900_00_INTER"), TEXT("tx_menu_white"), FColor(255, 255, 255, 255));
        FillNamed(TEXT("MENU_9000_00_INTER"), TEXT("me1v_window_plate02c"), FColor(30, 50, 100, 230));
        LoadBenchDigits();
    }

    // The image of widget Id of the results scene shows With.
    void Surface(int32 Id, UObject* With)
    {
        auto* Image = Cast<UPellUIImage>(PellUI_FindChildWidget(Menu->GetUIScene(PELLRESULT_SCENE), Id));
        ASSERT_NE(Image, nullptr) << Id;
        Image->GetImageComponent()->SetImage(With);
    }

    // Every window drawn on a cleared half-size target, kept as Name beside
    // the test and compared with the fixture of that name.
    void Shoot(FImageTestContext& Context, const char* Name)
    {
        PellBattle_ShootWindows(Context, GShotWidth, GShotHeight, FLinearColor(0.06f, 0.08f, 0.1f, 1.0f),
                                Windows->Windows, Name);
    }
};

TEST_F(PellBattleResultsImageTest, AGrowthWindowOfThreeLines)
{
    FImageTestContext Context(GShotWidth, GShotHeight);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    ImportScene();
    // Unit 0 is battle character 1, character 1; three lines, the second special.
    Sheets.SetRows(QuorPlanSheet::t_unit_param, int32(sizeof(FQuorPlanDatat_unit_paramSt)), 1);
    Sheets.SetRows(QuorPlanSheet::unit_battle_pc, int32(sizeof(FQuorPlanDataunit_battle_pcSt)), 2);
    Sheets.Poke<int16>(QuorPlanSheet::t_unit_param, 0, 6, 1);
    Sheets.Poke<int16>(QuorPlanSheet::unit_battle_pc, 1, 0, 1);
    using FLogRow = FQuorPlanDatat_unit_battle_growth_logSt;
    Sheets.SetRows(QuorPlanSheet::t_unit_battle_growth_log, int32(sizeof(FLogRow)), 8);
    for (int32 R = 0; R < 8; ++R)
    {
        Sheets.Poke<int16>(QuorPlanSheet::t_unit_battle_growth_log, R, offsetof(FLogRow, km_log_unit),
                           int16(R < 3 ? 0 : -1));
        Sheets.Poke<uint8>(QuorPlanSheet::t_unit_battle_growth_log, R, offsetof(FLogRow, km_log_is_magic),
                           uint8(R == 1));
    }
    auto* Controller = Windows->FindWindow<UPellBattleGrowthController>(
        Windows->CreateWindow<UPellBattleGrowthController>());
    ASSERT_NE(Controller, nullptr);
    Controller->Start();
    UPellBattleGrowth* Window = nullptr;
    for (int32 I = 0; I < 400 && !(Window && Window->m_Flags & PELLGROWTH_AT_END); ++I)
    {
        Windows->Tick(Dt);
        Window = Controller->GetWindow(0);
    }
    ASSERT_NE(Window, nullptr);
    ASSERT_EQ(Window->GetShownRows(), 3);
    // The kit has no face table: the unit's face in a flat colour.
    UTexture2D* Face = FillFlat(ConstructObject<UTexture2D>(GetTransientPackage()), FColor(240, 200, 170, 255));
    for (FPellGrowthEntry& Line : Window->m_Entries)
        Line.m_Face = Face;
    Shoot(Context, "BattleGrowthWindow.png");
}

TEST_F(PellBattleResultsImageTest, TheFourCountersCountedUp)
{
    FImageTestContext Context(GShotWidth, GShotHeight);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    ImportScene();
    for (const TCHAR* Label :
         {TEXT("tx_btl_result_turn"), TEXT("tx_btl_result_defeat"), TEXT("tx_btl_result_defeat_unit"),
          TEXT("tx_btl_result_rank"), TEXT("tx_btl_result_chain")})
        FillNamed(TEXT("MENU_1030_01_JA"), Label, FColor(120, 200, 255, 255));
    UTexture2D* Plate = FillFlat(ConstructObject<UTexture2D>(GetTransientPackage()), FColor(60, 40, 90, 220));
    for (int32 Id : {65, 64, 63, 66})
        Surface(Id, Plate);
    // Turn 12 (stored 11), 37 defeated, rank 4, chain 6.
    Sheets.SetRows(QuorPlanSheet::t_battle_mainwork, int32(sizeof(FQuorPlanDatat_battle_mainworkSt)), 1);
    Sheets.Poke<int32>(QuorPlanSheet::t_battle_mainwork, 0, 68, 11);
    Sheets.Poke<int32>(QuorPlanSheet::t_battle_mainwork, 0, 72, 6);
    Sheets.Poke<int32>(QuorPlanSheet::t_battle_mainwork, 0, 1036, 37);
    Sheets.SetRows(QuorPlanSheet::t_system_work, int32(sizeof(FQuorPlanDatat_system_workSt)), 1);
    Sheets.Poke<int16>(QuorPlanSheet::t_system_work, 0, 6, 4);
    auto* Turn =
        Windows->FindWindow<UPellBattleResultTurnNum>(Windows->CreateWindow<UPellBattleResultTurnNum>());
    auto* Defeat =
        Windows->FindWindow<UPellBattleResultDefeatNum>(Windows->CreateWindow<UPellBattleResultDefeatNum>());
    auto* Rank =
        Windows->FindWindow<UPellBattleResultRankNum>(Windows->CreateWindow<UPellBattleResultRankNum>());
    auto* Chain =
        Windows->FindWindow<UPellBattleResultChainNum>(Windows->CreateWindow<UPellBattleResultChainNum>());
    ASSERT_TRUE(Turn && Defeat && Rank && Chain);
    Turn->StartPreResult();
    Defeat->StartPreResult();
    Rank->StartPreResult();
    Chain->StartPreResult();
    for (int32 I = 0; I < 90; ++I)
        Windows->Tick(Dt);
    ASSERT_EQ(Turn->m_CountNum.GetValue(), 12);
    ASSERT_EQ(Defeat->m_CountNum.GetValue(), 37);
    ASSERT_EQ(Rank->m_CountNum.GetValue(), 4);
    ASSERT_EQ(Chain->m_CountNum.GetValue(), 6);
    Shoot(Context, "BattleResultCounters.png");
}
} // namespace
