// The style page made as the large controller makes its panels: given the
// controller's scene, bound and opened, it stays on the equipment-slot scene
// and stands at its own layer's place with its rows.
#include "Tests/Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoStyleTestKit.h"

#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyEquipSlotCtrl.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellUIList.h"
#include "Platform/Engine/UIScene.h"

#include <gtest/gtest.h>

using namespace StyleKit;

namespace
{
constexpr int32 FRAME_TOP = 17, ROW_NAME = 19, LIST = 22;

TEST_F(FDaxPartyStyleTest, GivenTheControllersSceneThePageKeepsTheSlotScene)
{
    ASSERT_TRUE(Open());
    UUIScene* Slots = UPellMenuManager::GetInstance()->GetUIScene(DAXPARTYSLOT_SCENE);
    ASSERT_NE(Slots, nullptr);
    ASSERT_NE(Big->GetUIScene(), nullptr);
    ASSERT_NE(Big->GetUIScene(), Slots);
    const auto* Layer = Cast<UPellUIAnimPanel>(Slots->FindChildByName(FName(TEXT("style_Panel"))));
    ASSERT_NE(Layer, nullptr);

    // As the controller's panel creation does it.
    const int32 Id = Windows->CreateWindow(UDaxMenuPartyUnitInfoBigPanelStyleChange::StaticClass());
    auto* Page = Windows->FindWindow<UDaxMenuPartyUnitInfoBigPanelStyleChange>(Id);
    ASSERT_NE(Page, nullptr);
    Page->AttachScene(Big->GetUIScene());
    Page->BindAnimations();
    for (int32 I = 0; I < 200 && Page->GetState() != PELLWINDOW_OPEN; ++I)
        Frame();
    ASSERT_EQ(Page->GetState(), PELLWINDOW_OPEN);

    EXPECT_EQ(Page->UIScene, Slots);
    EXPECT_NE(Cast<UPellUIList>(Page->FindChildWidget(LIST)), nullptr) << "the row list of the slot scene";
    EXPECT_FLOAT_EQ(Page->X, Layer->Position.X);
    EXPECT_FLOAT_EQ(Page->Y, Layer->Position.Y);

    Styles(0, {1, 2});
    const std::vector<FDrawnGlyph> Tiles = DrawAlone(Page);
    EXPECT_EQ(TextIn(Tiles, Page, ROW_NAME), u"Sb");
    EXPECT_EQ(TextIn(Tiles, Page, ROW_NAME, PITCH), u"Sc");
    EXPECT_EQ(At(Quads(Page), Page, FRAME_TOP).size(), size_t(1)) << "the frame at its place";
}
} // namespace
