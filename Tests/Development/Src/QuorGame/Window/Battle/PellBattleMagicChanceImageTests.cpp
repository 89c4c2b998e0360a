// The magic chance window over the game's results scene, drawn headless by
// the OpenGL backend at half the layout's size: five skills, the cursor on
// the second, one skill without an icon. The scene's textures are flat
// colours (the backdrop too, in place of its material); the kit's font has
// no glyphs on this backend, so the names are left to the table tests.
#include "Tests/Development/Src/QuorGame/Window/Battle/PellBattleImageTestKit.h"

#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleMagicChance.h"
#include "Development/Src/QuorGame/Window/PellConfirmDialog.h"
#include "Platform/Engine/Texture2D.h"
#include "Platform/Render/Canvas.h"
#include "QuorGame/Inc/QuorPlanDataHead.h"
#include "Tests/Support/ImageTestSupport.h"

#include <gtest/gtest.h>

#include <cstddef>

namespace
{
constexpr int32 GShotWidth = 640;
constexpr int32 GShotHeight = 360;
constexpr float Dt = 1.0f / 30.0f;

using FSceneImport = FPellBattleSceneImport;

class PellBattleMagicChanceImageTest : public FPellBattleImageTest
{
protected:
    void SetUp() override
    {
        StartScene<UPellUIList, UPellMenuData, UPellBattleMagicChance, UPellConfirmDialogWindow>();
        StartManagers();
    }
};

TEST_F(PellBattleMagicChanceImageTest, FiveSkillsWithTheCursorOnTheSecond)
{
    FImageTestContext Context(GShotWidth, GShotHeight);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    FSceneImport::ImportContentScenes(TEXT("MENU_0030_00"), "MENU_0030_00_JA.t3d", true);
    FillNamed(TEXT("MENU_9900_00_INTER"), TEXT("tx_menu_white"), FColor(255, 255, 255, 255));
    FillNamed(TEXT("MENU_9000_00_INTER"), TEXT("tx_menu_glow"), FColor(255, 230, 150, 200));
    FillNamed(TEXT("MENU_9500_00_INTER"), TEXT("tx_icon_set"), FColor(90, 200, 120, 255));
    FillNamed(TEXT("MENU_9000_00_INTER"), TEXT("me1v_window_plate02c"), FColor(30, 50, 100, 230));
    // The backdrop's material draws by the state of the material system: a
    // half-dark flat texture in its place.
    auto* Backdrop =
        Cast<UPellUIImage>(PellUI_FindChildWidget(Menu->GetUIScene(PELLMAGICCHANCE_SCENE), 54));
    ASSERT_NE(Backdrop, nullptr);
    Backdrop->GetImageComponent()->SetImage(
        FillFlat(ConstructObject<UTexture2D>(GetTransientPackage()), FColor(0, 0, 0, 128)));
    // Five skills of two sort keys; the fourth category has no icon.
    using FActionRow = FQuorPlanDatabattle_action_dataSt;
    using FSubRow = FQuorPlanDatabattle_act_category_subSt;
    Sheets.SetRows(QuorPlanSheet::battle_action_data, int32(sizeof(FActionRow)), 5);
    Sheets.SetRows(QuorPlanSheet::battle_act_category_sub, int32(sizeof(FSubRow)), 5);
    for (int32 I = 0; I < 5; ++I)
    {
        Sheets.Poke<int16>(QuorPlanSheet::battle_action_data, I, offsetof(FActionRow, km_sort_index), int16(I % 2));
        Sheets.Poke<int16>(QuorPlanSheet::battle_action_data, I, offsetof(FActionRow, km_category_sub), int16(I));
        Sheets.Poke<int8>(QuorPlanSheet::battle_action_data, I, 20, int8(I == 0));
    }
    const int32 Source = QuorPlanSheet::t_unit_magic_chance_get_skill;
    Sheets.SetRows(Source, int32(sizeof(FQuorPlanDatat_unit_magic_chance_get_skillSt)), 1);
    Set->Sheets[size_t(Source)].Labels[0] = FName(TEXT("PC_000"));
    for (int32 I = 0; I < PELLMAGICCHANCE_MAX_SKILLS; ++I)
        Sheets.Poke<int16>(Source, 0, 2 * I, int16(I < 5 ? I : -1));
    Menu->m_TutorialFlags |= PELLTUTORIAL_MAGIC_CHANCE;

    auto* Chance = Windows->FindWindow<UPellBattleMagicChance>(Windows->CreateWindow<UPellBattleMagicChance>());
    ASSERT_NE(Chance, nullptr);
    Chance->CreatePanels();
    ASSERT_EQ(Chance->m_SkillList.size(), 5u);
    const FColor Icons[] = {{230, 80, 60, 255}, {80, 140, 240, 255}, {240, 220, 80, 255}, {0, 0, 0, 0},
                            {180, 90, 220, 255}};
    for (int32 I = 0; I < 5; ++I)
        Chance->m_SkillList[size_t(I)].m_IconTex =
            Icons[I].A ? FillFlat(ConstructObject<UTexture2D>(GetTransientPackage()), Icons[I]) : nullptr;
    for (int32 I = 0; I < 60 && Chance->GetState() != PELLWINDOW_OPEN; ++I)
        Windows->Tick(Dt);
    ASSERT_EQ(Chance->GetState(), PELLWINDOW_OPEN);
    Chance->CursorDown(1);
    PellBattle_ShootWindows(Context, GShotWidth, GShotHeight, FLinearColor(0.06f, 0.08f, 0.1f, 1.0f),
                            {Chance}, "BattleMagicChance.png");
}
} // namespace
