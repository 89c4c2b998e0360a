/*
 * Checks how the skill help controller turns an action or category id into the one panel that is
 * shown. The fixture fills two small plan sheets, so an action id leads to a category-sub row and
 * from there to the main category that picks Arts, Item or Etc. Tests open the screen through the
 * info menu functions, call SetSkill, then run frames, because a request only reaches the panels
 * on a later tick. They then compare the controller's stored ids and states with what the panels
 * report.
 */
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSkillHelpCtrl.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSkillHelpPanelArts.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSkillHelpPanelCategory.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSkillHelpPanelItem.h"

#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "QuorGame/Inc/QuorPlanDataHead.h"
#include "Tests/Development/Src/QuorGame/Menu/Info/Screens/MenuScreenTestKit.h"
#include "Tests/Support/TestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>

namespace
{
// Main categories of battle_act_category_sub rows 0..7; action k (k < 8)
// has category-sub k, action 8 a negative one, action 9 one beyond the sheet.
constexpr std::array<int16, 8> MainCategories = {0, 1, 2, 3, 4, 5, 6, -1};
// Two rows more than the category sheet, to hold the two actions whose category-sub is not a row
// of it.
constexpr int32 ActionRows = 10;
constexpr int32 CategoryRows = int32(MainCategories.size());

// The screen opened through the info menu, over the two sheets it reads and
// the scenes of its panels.
class DaxMenuInfoSkillHelpCtrlTest : public FMenuScreenTest
{
protected:
    void SetUp() override
    {
        FMenuScreenTest::SetUp();
        ImportContentScenes(TEXT("MENU_0070_00"), "MENU_0070_00_JA.t3d", true);
        using FSub = FQuorPlanDatabattle_act_category_subSt;
        using FAction = FQuorPlanDatabattle_action_dataSt;
        // The row size comes from the same struct as the offsetof below, so both must name the
        // same type for Poke to hit the intended field.
        Sheets.SetRows(QuorPlanSheet::battle_act_category_sub, int32(sizeof(FSub)), CategoryRows);
        for (int32 Row = 0; Row < CategoryRows; ++Row)
            Sheets.Poke<int16>(QuorPlanSheet::battle_act_category_sub, Row, offsetof(FSub, km_main_category),
                               MainCategories[size_t(Row)]);
        Sheets.SetRows(QuorPlanSheet::battle_action_data, int32(sizeof(FAction)), ActionRows);
        // Rows 0 to 7 point at the category-sub row of the same number. Row 8 gets -1 and row 9
        // gets 8, the first index past the category sheet's last row 7.
        for (int32 Row = 0; Row < ActionRows; ++Row)
            Sheets.Poke<int16>(QuorPlanSheet::battle_action_data, Row, offsetof(FAction, km_category_sub),
                               int16(Row < CategoryRows ? Row
                                     : Row == 8         ? -1
                                                        : CategoryRows));
    }

    // A gtest ASSERT needs a function that returns void, so a null controller is only recorded
    // here. Callers repeat the check with ASSERT_NE before they use the pointer.
    UDaxMenuInfoSkillHelpCtrl* OpenScreen()
    {
        DaxMenuInfo_SetSkillHelpOpen(true);
        UDaxMenuInfoSkillHelpCtrl* Ctrl = DaxMenuInfo_GetSkillHelpCtrl();
        EXPECT_NE(Ctrl, nullptr);
        return Ctrl;
    }
    // What the panel of a slot shows: the action (the category panel: the category).
    static int32 Shown(const UPellWindow* Panel)
    {
        if (auto* Arts = Cast<UDaxMenuInfoSkillHelpPanelArts>(Panel))
            return Arts->ShownAction;
        if (auto* Item = Cast<UDaxMenuInfoSkillHelpPanelItem>(Panel))
            return Item->ShownAction;
        if (auto* Etc = Cast<UDaxMenuInfoSkillHelpPanelEtc>(Panel))
            return Etc->ShownAction;
        if (auto* Category = Cast<UDaxMenuInfoSkillHelpPanelCategory>(Panel))
            return Category->ShownCategory;
        // Differs from the -1 of a panel that has shown nothing yet, so a panel of an unexpected
        // class does not pass for an empty one in an equality check.
        return -100;
    }
    // Frames until exactly the panel of the state is open and every other is hidden.
    void UntilShown(UDaxMenuInfoSkillHelpCtrl* Ctrl, EDaxSkillHelpState State)
    {
        // A panel's slot is the number of its state minus one. None matches no slot, so every
        // panel is then expected to be hidden. A failing ASSERT leaves only this helper; the
        // calling test goes on.
        for (int32 Slot = 0; Slot < DAXSKILLHELP_PANELS; ++Slot)
        {
            const UPellWindow* Panel = Ctrl->GetPanel(Slot);
            ASSERT_NE(Panel, nullptr) << Slot;
            const bool bShown = Slot == int32(State) - 1;
            UntilState(Panel, bShown ? PELLWINDOW_OPEN : PELLWINDOW_HIDDEN);
            EXPECT_EQ(Panel->GetState(), bShown ? PELLWINDOW_OPEN : PELLWINDOW_HIDDEN) << "slot " << Slot;
        }
    }
};

TEST_F(DaxMenuInfoSkillHelpCtrlTest, OpeningTwiceMakesOneScreenWhosePanelsStartHiddenOnTheirOwnScenes)
{
    UDaxMenuInfoSkillHelpCtrl* Ctrl = OpenScreen();
    ASSERT_NE(Ctrl, nullptr);
    const int32 Handle = Info()->SkillHelpHandle;
    ASSERT_GT(Handle, 0);
    // The handle was saved before this call, so an equal value afterwards means no second
    // controller replaced the first.
    DaxMenuInfo_SetSkillHelpOpen(true);
    EXPECT_EQ(Info()->SkillHelpHandle, Handle) << "a second request does nothing";
    EXPECT_TRUE(DaxMenuInfo_IsSkillHelpOpen());
    EXPECT_TRUE(Ctrl->IsRunning());
    EXPECT_EQ(Ctrl->Scene, nullptr) << "the controller has no scene of its own";
    EXPECT_EQ(Ctrl->GetShownState(), EDaxSkillHelpState::None);

    const struct
    {
        int32 Slot;
        UClass* Class;
        int32 Scene;
    } Panels[] = {
        {DAXSKILLHELP_SLOT_ARTS, UDaxMenuInfoSkillHelpPanelArts::StaticClass(), DAXSKILLHELP_SCENE_ARTS},
        {DAXSKILLHELP_SLOT_ITEM, UDaxMenuInfoSkillHelpPanelItem::StaticClass(), DAXSKILLHELP_SCENE_ITEM},
        {DAXSKILLHELP_SLOT_ETC, UDaxMenuInfoSkillHelpPanelEtc::StaticClass(), DAXSKILLHELP_SCENE_ETC},
        {DAXSKILLHELP_SLOT_CATEGORY, UDaxMenuInfoSkillHelpPanelCategory::StaticClass(),
         DAXSKILLHELP_SCENE_CATEGORY},
    };
    for (const auto& P : Panels)
    {
        // The scene and the layer binding are read through the general window class, so the cast
        // comes first; the exact class is compared separately.
        auto* Panel = Cast<UPellGeneralWindow>(Ctrl->GetPanel(P.Slot));
        ASSERT_NE(Panel, nullptr) << P.Slot;
        EXPECT_EQ(Panel->GetClass(), P.Class) << P.Slot;
        // Checked before the comparison with the menu's scene, since two null pointers would count
        // as equal.
        EXPECT_NE(Panel->UIScene, nullptr) << P.Slot;
        EXPECT_EQ(Panel->UIScene, Menu->GetUIScene(P.Scene)) << P.Slot;
        EXPECT_TRUE(Panel->AreLayersBound()) << "its three animation panels, slot " << P.Slot;
        EXPECT_EQ(Panel->GetLayer(), DAXSKILLHELP_PANEL_LAYER);
        EXPECT_FALSE(Panel->IsActive()) << "hidden at once, slot " << P.Slot;
    }
    // This index is one past the last panel slot, so the handle array is longer than the panel
    // count and the extra entry stays unused at -1.
    EXPECT_EQ(Ctrl->PanelHandles[DAXSKILLHELP_PANELS], -1);
    // Before this frame the panels are merely inactive; the hidden state is checked after one
    // tick.
    Frame();
    for (const auto& P : Panels)
        EXPECT_EQ(Ctrl->GetPanel(P.Slot)->GetState(), PELLWINDOW_HIDDEN) << P.Slot;
}

TEST_F(DaxMenuInfoSkillHelpCtrlTest, EachKindShowsItsOwnPanelWithWhatItExplains)
{
    UDaxMenuInfoSkillHelpCtrl* Ctrl = OpenScreen();
    ASSERT_NE(Ctrl, nullptr);
    // The cases run in order on one controller, so each starts with the panel of the case before
    // it still open and also tests the switch. For example, action 7 leads to sub 7, whose main
    // category is -1, which gives Arts. Action 8 has sub -1, is treated as sub 0 and so reads main
    // category 0, again Arts.
    const struct
    {
        int32 Action, Category;
        EDaxSkillHelpState State;
        const char* Why;
    } Cases[] = {
        {0, -1, EDaxSkillHelpState::Arts, "main category 0; action 0 is shown from the first draw"},
        {1, 7, EDaxSkillHelpState::Arts, "main category 1; an action decides over a category"},
        {2, -1, EDaxSkillHelpState::Etc, "main category 2"},
        {3, -1, EDaxSkillHelpState::Item, "main category 3"},
        {4, -1, EDaxSkillHelpState::Arts, "main category 4"},
        {5, -1, EDaxSkillHelpState::Etc, "main category 5"},
        {6, -1, EDaxSkillHelpState::Arts, "main categories above 5"},
        {7, -1, EDaxSkillHelpState::Arts, "negative main categories"},
        {8, -1, EDaxSkillHelpState::Arts, "a negative category-sub counts as 0"},
        {-1, 5, EDaxSkillHelpState::Category, "a category without an action"},
        {-1, 0, EDaxSkillHelpState::Category, "category 0 is shown from the first draw"},
        {3, -1, EDaxSkillHelpState::Item, "back to an item"},
        {-1, -1, EDaxSkillHelpState::None, "nothing to explain"},
    };
    for (const auto& C : Cases)
    {
        SCOPED_TRACE(C.Why);
        Ctrl->SetSkill(C.Action, C.Category);
        // SetSkill settles the next state and the stored ids at once, while the shown state
        // follows only with the frame below.
        EXPECT_EQ(Ctrl->GetNextState(), C.State);
        EXPECT_EQ(Ctrl->ActionId, C.Action);
        EXPECT_EQ(Ctrl->CategoryId, C.Category);
        Frame();
        EXPECT_EQ(Ctrl->GetShownState(), C.State) << "taken over by the next tick";
        UntilShown(Ctrl, C.State);
        // None has no panel, so its number minus one must not be used as a slot.
        if (C.State != EDaxSkillHelpState::None)
        {
            EXPECT_EQ(Shown(Ctrl->GetPanel(int32(C.State) - 1)),
                      C.State == EDaxSkillHelpState::Category ? C.Category : C.Action);
        }
    }
}

TEST_F(DaxMenuInfoSkillHelpCtrlTest, ANegativeIdIsRememberedButLeavesWhatThePanelShows)
{
    UDaxMenuInfoSkillHelpCtrl* Ctrl = OpenScreen();
    ASSERT_NE(Ctrl, nullptr);
    // Action 4 wins over category 2, so Arts opens and the category panel stays hidden although a
    // category was stored.
    Ctrl->SetSkill(4, 2);
    UntilShown(Ctrl, EDaxSkillHelpState::Arts);
    Ctrl->SetSkill(-1, -1);
    // Exactly one frame: the panel must be caught while hiding, and a longer wait could find it
    // already hidden.
    Frame();
    auto* Arts = Cast<UDaxMenuInfoSkillHelpPanelArts>(Ctrl->GetPanel(DAXSKILLHELP_SLOT_ARTS));
    ASSERT_NE(Arts, nullptr);
    EXPECT_EQ(Arts->GetState(), PELLWINDOW_HIDING) << "still drawn while it hides";
    // LastAction follows the controller's id, while ShownAction keeps the last valid one. Clearing
    // both would change the panel's content while it is still visible.
    EXPECT_EQ(Arts->LastAction, -1);
    EXPECT_EQ(Arts->ShownAction, 4);
    auto* Category = Cast<UDaxMenuInfoSkillHelpPanelCategory>(Ctrl->GetPanel(DAXSKILLHELP_SLOT_CATEGORY));
    ASSERT_NE(Category, nullptr);
    EXPECT_EQ(Category->LastCategory, -1) << "a hidden panel reads nothing";
    EXPECT_EQ(Category->ShownCategory, -1);
}

TEST_F(DaxMenuInfoSkillHelpCtrlTest, OnlyTheLastOfTwoRequestsInOneFrameCounts)
{
    UDaxMenuInfoSkillHelpCtrl* Ctrl = OpenScreen();
    ASSERT_NE(Ctrl, nullptr);
    // No frame runs between the two calls, so action 2, which alone would open Etc, is replaced by
    // action 3 before a tick sees it.
    Ctrl->SetSkill(2, -1);
    Ctrl->SetSkill(3, -1);
    Frame();
    EXPECT_EQ(Ctrl->GetShownState(), EDaxSkillHelpState::Item);
    UntilShown(Ctrl, EDaxSkillHelpState::Item);
    EXPECT_EQ(Shown(Ctrl->GetPanel(DAXSKILLHELP_SLOT_ETC)), -1) << "the etc panel never showed";
}

TEST_F(DaxMenuInfoSkillHelpCtrlTest, AnIdBeyondItsSheetIsWarnedAndShowsNoPanel)
{
    UDaxMenuInfoSkillHelpCtrl* Ctrl = OpenScreen();
    ASSERT_NE(Ctrl, nullptr);
    // An id past its sheet is stored as -1. Action 10 still blocks a valid category 3: the
    // category is kept, but nothing is shown. Action 9 is a real row and stays stored, yet its sub
    // 8 is past the category rows, so the state is None. With action 2 and category 8 only the
    // category is dropped and Etc opens.
    const struct
    {
        int32 Action, Category;
        EDaxSkillHelpState State;
        int32 StoredAction, StoredCategory;
        const char* Warned;
    } Cases[] = {
        {ActionRows, -1, EDaxSkillHelpState::None, -1, -1, "action 10 is beyond"},
        {0x7FFFFFFF, -1, EDaxSkillHelpState::None, -1, -1, "action 2147483647 is beyond"},
        {ActionRows, 3, EDaxSkillHelpState::None, -1, 3, "action 10 is beyond"},
        {-1, CategoryRows, EDaxSkillHelpState::None, -1, -1, "category 8 is beyond"},
        {9, -1, EDaxSkillHelpState::None, 9, -1, "category of the action 8 is beyond"},
        {2, CategoryRows, EDaxSkillHelpState::Etc, 2, -1, "category 8 is beyond"},
    };
    for (const auto& C : Cases)
    {
        SCOPED_TRACE(C.Warned);
        // Each case starts from an open Arts panel, so a result of None has to hide something.
        Ctrl->SetSkill(1, -1);
        UntilShown(Ctrl, EDaxSkillHelpState::Arts);
        {
            // The inner scope limits the capture to the one SetSkill call, so warnings from later
            // frames do not disturb the count of one.
            FLogCapture Warnings(NAME_Warning, ELogEcho::Mute);
            Ctrl->SetSkill(C.Action, C.Category);
            ASSERT_EQ(Warnings.Lines.size(), 1u);
            EXPECT_TRUE(Warnings.Contains(C.Warned)) << Warnings.All();
        }
        EXPECT_EQ(Ctrl->ActionId, C.StoredAction);
        EXPECT_EQ(Ctrl->CategoryId, C.StoredCategory);
        Frame();
        EXPECT_EQ(Ctrl->GetShownState(), C.State);
        UntilShown(Ctrl, C.State);
        // Hidden panels are checked too; a -1 passes, an id at or past the row count does not.
        for (int32 Slot = 0; Slot < DAXSKILLHELP_PANELS; ++Slot)
        {
            const int32 Id = Shown(Ctrl->GetPanel(Slot));
            EXPECT_LT(Id, Slot == DAXSKILLHELP_SLOT_CATEGORY ? CategoryRows : ActionRows) << "slot " << Slot;
        }
    }
}

TEST_F(DaxMenuInfoSkillHelpCtrlTest, TheOpenerClosesTheScreenAndOpensANewOne)
{
    DaxMenuInfo_SetSkillHelpSkill(3); // no screen: nothing
    UDaxMenuInfoSkillHelpCtrl* Ctrl = OpenScreen();
    ASSERT_NE(Ctrl, nullptr);
    // Set by hand so that the -1 expected below can only come from the call that follows.
    Ctrl->CategoryId = 5;
    DaxMenuInfo_SetSkillHelpSkill(3);
    EXPECT_EQ(Ctrl->ActionId, 3);
    EXPECT_EQ(Ctrl->CategoryId, -1) << "the info menu passes no category";
    UntilShown(Ctrl, EDaxSkillHelpState::Item);

    const int32 Handle = Info()->SkillHelpHandle;
    // Closing resets the controller's own handles to -1, so copies are taken first; without them
    // the closing windows could not be looked up.
    std::array<int32, DAXSKILLHELP_PANELS> Panels{};
    for (int32 Slot = 0; Slot < DAXSKILLHELP_PANELS; ++Slot)
        Panels[size_t(Slot)] = Ctrl->PanelHandles[size_t(Slot)];
    DaxMenuInfo_SetSkillHelpOpen(false);
    EXPECT_EQ(Info()->SkillHelpHandle, -1);
    EXPECT_FALSE(DaxMenuInfo_IsSkillHelpOpen());
    EXPECT_EQ(DaxMenuInfo_GetSkillHelpCtrl(), nullptr);
    // The controller object still exists while it closes, so it can be read here. Once the frames
    // further down have removed it, the pointer must not be used.
    EXPECT_EQ(Ctrl->GetState(), PELLWINDOW_CLOSING);
    EXPECT_FALSE(Ctrl->IsRunning());
    for (int32 Slot = 0; Slot < DAXSKILLHELP_PANELS; ++Slot)
    {
        EXPECT_EQ(Ctrl->PanelHandles[size_t(Slot)], -1) << Slot;
        const UPellWindow* Panel = Windows->FindWindow(Panels[size_t(Slot)]);
        ASSERT_NE(Panel, nullptr) << Slot;
        EXPECT_TRUE(Panel->GetState() == PELLWINDOW_CLOSING || Panel->GetState() == PELLWINDOW_CLOSED)
            << Slot;
    }
    DaxMenuInfo_SetSkillHelpOpen(false); // closed: nothing
    DaxMenuInfo_SetSkillHelpSkill(2);
    // Still the 3 from before the close: the request for action 2 did not reach the closing
    // controller.
    EXPECT_EQ(Ctrl->ActionId, 3);

    const auto AnyLeft = [&]
    {
        bool bLeft = Windows->FindWindow(Handle) != nullptr;
        for (int32 Id : Panels)
            bLeft |= Windows->FindWindow(Id) != nullptr;
        return bLeft;
    };
    // The limit of 200 frames keeps a window that does not go away from hanging the test; the
    // expectation after the loop then fails.
    for (int32 I = 0; I < 200 && AnyLeft(); ++I)
        Frame();
    EXPECT_FALSE(AnyLeft()) << "the closed controller and its panels go";

    UDaxMenuInfoSkillHelpCtrl* Again = OpenScreen();
    ASSERT_NE(Again, nullptr);
    for (int32 Slot = 0; Slot < DAXSKILLHELP_PANELS; ++Slot)
    {
        EXPECT_GT(Again->PanelHandles[size_t(Slot)], 0) << Slot;
        EXPECT_EQ(Shown(Again->GetPanel(Slot)), -1) << "new panels, slot " << Slot;
    }
    EXPECT_EQ(Again->GetShownState(), EDaxSkillHelpState::None) << "a new screen explains nothing yet";
    // A new controller starts with action 0 rather than -1, yet its shown state is None until a
    // skill is set.
    EXPECT_EQ(Again->ActionId, 0);
}

TEST_F(DaxMenuInfoSkillHelpCtrlTest, ACloseAllKeepsTheScreen)
{
    UDaxMenuInfoSkillHelpCtrl* Ctrl = OpenScreen();
    ASSERT_NE(Ctrl, nullptr);
    Ctrl->SetSkill(5, -1);
    UntilShown(Ctrl, EDaxSkillHelpState::Etc);
    // Called while the Etc panel is open, followed by a frame so that a close would have time to
    // act. The pointer comparison then tells the same controller from a newly made one.
    Windows->CloseAllWindows();
    Frame();
    EXPECT_EQ(DaxMenuInfo_GetSkillHelpCtrl(), Ctrl);
    for (int32 Slot = 0; Slot < DAXSKILLHELP_PANELS; ++Slot)
        EXPECT_NE(Ctrl->GetPanel(Slot), nullptr) << Slot;
}
} // namespace
