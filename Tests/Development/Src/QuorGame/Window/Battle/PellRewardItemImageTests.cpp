// The reward item list with its tab strip, count window and key guide over
// the game's scene 9, drawn headless by the OpenGL backend at half the
// layout's size. The scene's textures and the item icons are flat colours;
// the kit's font has no glyphs on this backend, so the texts are left to
// the table tests.
#include "Tests/Development/Src/QuorGame/Window/Battle/PellBattleImageTestKit.h"
#include "Tests/Development/Src/QuorGame/Window/Battle/PellRewardItemTestKit.h"

#include <gtest/gtest.h>

namespace
{
constexpr int32 GShotWidth = 640;
constexpr int32 GShotHeight = 360;
constexpr float Dt = 1.0f / 30.0f;

class PellRewardItemImageTest : public FPellBattleImageTest
{
protected:
    void SetUp() override
    {
        StartScene<UPellUIList, UPellMenuData, UPellRewardItemList, UPellRewardCategoryTab,
                   UPellRewardItemNumWindow, UPellRewardKeySignal, UPellCursor2D>();
        StartManagers();
    }
};

TEST_F(PellRewardItemImageTest, AFullWeaponStoreOnItsSecondPage)
{
    FImageTestContext Context(GShotWidth, GShotHeight);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    FPellBattleSceneImport::ImportContentScenes(TEXT("MENU_0060_00"), "MENU_0060_00_JA.t3d", true);
    ASSERT_FALSE(HasFatalFailure());
    FillNamed(TEXT("MENU_9900_00_INTER"), TEXT("tx_menu_white"), FColor(255, 255, 255, 255));
    FillNamed(TEXT("MENU_9500_00_INTER"), TEXT("tx_icon_set"), FColor(200, 200, 200, 255));
    FillNamed(TEXT("MENU_9000_00_INTER"), TEXT("me1v_window_plate02c"), FColor(30, 50, 100, 230));
    FillNamed(TEXT("MENU_9000_00_INTER"), TEXT("me1v_window_plate01c"), FColor(60, 40, 90, 230));
    LoadBenchDigits();
    ASSERT_FALSE(HasFatalFailure());
    // The tabs in four colours, brightest the current one.
    const FString TabPackage = TEXT("MENU_9100_01") + Pell_CurrentLanguageSuffix();
    const std::pair<const TCHAR*, FColor> Tabs[] = {{u"me1x_skilltab_icon01a", FColor(230, 80, 80, 255)},
                                                    {u"me1x_skilltab_icon02a", FColor(80, 230, 80, 255)},
                                                    {u"me1x_skilltab_icon03a", FColor(80, 80, 230, 255)},
                                                    {u"me1x_itemtab_icon03a", FColor(230, 230, 80, 255)}};
    for (const auto& [Name, Colour] : Tabs)
        FillNamed(*TabPackage, Name, Colour);
    // Twelve blades, the fourth of which may not be thrown away, and two shields.
    std::vector<PellRewardItemTest::FPiece> Pieces;
    std::vector<PellRewardItemTest::FSlot> Slots;
    for (int32 P = 0; P < 14; ++P)
    {
        Pieces.push_back({.Icon = P % 3, .Kind = P < 12 ? 0 : 3, .bNoDiscard = P == 3});
        Slots.push_back({.Piece = P, .Level = 0, .Sort = P});
    }
    PellRewardItemTest::SetPieces(Sheets, Pieces);
    PellRewardItemTest::SetWeapons(Sheets, Slots);
    PellRewardItemTest::SetAccessories(Sheets, {});
    Sheets.SetRows(QuorPlanSheet::equipment_category_size,
                   int32(sizeof(FQuorPlanDataequipment_category_sizeSt)), 4);
    for (int32 K = 0; K < 4; ++K)
        Sheets.Poke<int16>(QuorPlanSheet::equipment_category_size, K,
                           offsetof(FQuorPlanDataequipment_category_sizeSt, km_type_row), int16(K));

    auto* List = Windows->FindWindow<UPellRewardItemList>(Windows->CreateWindow<UPellRewardItemList>());
    ASSERT_NE(List, nullptr);
    List->m_IconTable.clear();
    const FColor Icons[] = {FColor(240, 160, 60, 255), FColor(60, 200, 240, 255), FColor(200, 90, 220, 255)};
    for (int32 N = 0; N < 3; ++N)
        List->m_IconTable.push_back(
            {N, FillFlat(ConstructObject<UTexture2D>(GetTransientPackage()), Icons[N])});
    List->OpenList(1, 0);
    for (int32 I = 0; I < 200 && List->GetState() != PELLWINDOW_OPEN; ++I)
        Windows->Tick(Dt);
    ASSERT_EQ(List->GetState(), PELLWINDOW_OPEN);
    ASSERT_EQ(List->m_Items.size(), 12u);
    // The cursor on item 9: the second page, eased to rest.
    List->CursorDown(9);
    for (int32 I = 0; I < 120; ++I)
        Windows->Tick(Dt);
    ASSERT_EQ(List->m_TopRow, 2);
    ASSERT_NEAR(List->m_ScrollOffset, List->m_ScrollTarget, 0.01f);
    PellBattle_ShootWindows(Context, GShotWidth, GShotHeight, FLinearColor(0.06f, 0.08f, 0.1f, 1.0f),
                            Windows->Windows, "RewardItemList.png");
}
} // namespace
