// The game's layouts carry every widget the talk-select windows and the
// number input name, with the class each is drawn as.
#include "Development/Src/QuorGame/Window/PellUIList.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Tests/Development/Src/QuorGame/Window/PellCommonWindowsTestKit.h"

#include <gtest/gtest.h>

namespace
{
using PellShopPanelScenesTest = FPellCommonWindowTest;

// Stands in for widget classes so that a table row can name one as plain data. IsKind maps each
// value to its Cast, so a new kind needs an entry here and a case there.
enum class EKind
{
    Panel,
    Image,
    Number,
    Label,
    Box,
    List,
    Effect,
};

// Cast also accepts derived classes, so a widget passes when its class is the named one or a
// subclass of it. The final return is reached just for a value that matches no case.
bool IsKind(UUIObject* Widget, EKind Kind)
{
    switch (Kind)
    {
    case EKind::Panel:
        return Cast<UPellUIAnimPanel>(Widget) != nullptr;
    case EKind::Image:
        return Cast<UPellUIImage>(Widget) != nullptr;
    case EKind::Number:
        return Cast<UPellUIBitmapFont>(Widget) != nullptr;
    case EKind::Label:
        return Cast<UPellUIText>(Widget) != nullptr;
    case EKind::Box:
        return Cast<UPellUITextBox>(Widget) != nullptr;
    case EKind::List:
        return Cast<UPellUIList>(Widget) != nullptr;
    case EKind::Effect:
        return Cast<UPellUIVFX>(Widget) != nullptr;
    }
    return false;
}
} // namespace

TEST_F(PellShopPanelScenesTest, TalkSelectAndNumberInputWidgetsAreInTheirScenes)
{
    ImportContentScenes(TEXT("MENU_0050_00"), "MENU_0050_00_JA.t3d", true);
    // An ASSERT inside a helper leaves only that helper, so the test itself has to stop here when
    // the import failed.
    ASSERT_FALSE(HasFatalFailure());
    struct FCase
    {
        int32 Scene;
        std::vector<std::pair<int32, EKind>> Widgets;
    };
    using K = EKind;
    const FCase Cases[] = {
        {7,
         {{26, K::Panel}, {15, K::Panel}, {14, K::Panel}, {17, K::List}, {21, K::Image}, {23, K::Box},
          {18, K::Panel}, {25, K::Image}}},
        {14,
         {{55, K::Panel}, {30, K::Panel}, {29, K::Panel}, {54, K::Image}, {53, K::Label}, {52, K::Number},
          {51, K::Label}, {50, K::Number}, {49, K::Number}, {48, K::Image}, {47, K::Image}, {46, K::Number},
          {0, K::Effect}, {1, K::Effect}, {2, K::Effect}, {3, K::Effect}, {4, K::Effect}, {5, K::Effect},
          {36, K::Image}, {35, K::Number}, {34, K::Image}, {114, K::Box}}},
    };
    for (const FCase& C : Cases)
    {
        UUIScene* Scene = Menu->GetUIScene(C.Scene);
        // Stops the test because the lookups below need the scene, while the widget checks use
        // EXPECT so that one run reports every mismatch along with its ids.
        ASSERT_NE(Scene, nullptr) << C.Scene;
        for (const auto& [Id, Kind] : C.Widgets)
            EXPECT_TRUE(IsKind(PellUI_FindChildWidget(Scene, Id), Kind)) << "scene " << C.Scene << " widget " << Id;
    }
    // The choices' cells: one row each, three rows.
    const auto* Choices = Cast<UPellUIList>(PellUI_FindChildWidget(Menu->GetUIScene(7), 17));
    // Guards the dereference that follows.
    ASSERT_NE(Choices, nullptr);
    EXPECT_EQ(Choices->m_RowCount, 3);
}
