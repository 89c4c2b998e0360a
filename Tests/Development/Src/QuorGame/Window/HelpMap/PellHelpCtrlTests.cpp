#include "Tests/Development/Src/QuorGame/Window/HelpMap/PellHelpMenuTestKit.h"

namespace
{
constexpr int32 SWORD = 0x00E80001, OTHER_SWORD = 0x00E80002;
} // namespace

class PellHelpCtrlTest : public FPellHelpMenuTest
{
protected:
    void SetDisplay(bool bDetail, bool bModelView)
    {
        Help->DisplayFlags = (bDetail ? PELLHELP_DISPLAY_DETAIL : 0u) | (bModelView ? PELLHELP_DISPLAY_MODEL_VIEW : 0u);
    }
};

TEST_F(PellHelpCtrlTest, TheFirstSetItemOpensEveryPageAndTheSecondRefillsAllButAHiddenThird)
{
    SetDisplay(false, false);
    Weapon->SetItem(SWORD, 1);
    EXPECT_TRUE(Weapon->HasFlag(PELLHELP_OPEN));
    for (int32 N = 1; N <= 4; ++N)
        EXPECT_NE(Weapon->FindPage(N)->GetState(), PELLWINDOW_UNOPENED) << "page " << N;
    Settle();
    EXPECT_EQ(States(Weapon), (std::vector<int32>{PELLWINDOW_OPEN, PELLWINDOW_OPEN, PELLWINDOW_HIDDEN,
                                                  PELLWINDOW_HIDDEN}));
    EXPECT_TRUE(Weapon->GetPageWindow1()->AreLayersBound());
    EXPECT_EQ(Weapon->GetPageWindow3()->ShownItem, SWORD);
    EXPECT_EQ(Weapon->GetPageWindow4()->ShownItem, SWORD);
    Weapon->SetItem(OTHER_SWORD, 2);
    Settle();
    EXPECT_EQ(UpPages(Weapon), (std::vector<int32>{1, 2}));
    EXPECT_EQ(Weapon->GetPageWindow4()->ShownItem, OTHER_SWORD) << "page 4 refilled";
    EXPECT_EQ(Weapon->GetPageWindow3()->ShownItem, SWORD) << "page 3 is not refilled without the detail flag";
    EXPECT_EQ(Weapon->GetPageWindow1()->GetState(), PELLWINDOW_OPEN);
}

TEST_F(PellHelpCtrlTest, ShowPagesInModelViewShowsPagesOneAndFourOnly)
{
    Weapon->SetItem(SWORD, 0);
    Settle();
    Weapon->HidePages();
    Settle();
    EXPECT_TRUE(UpPages(Weapon).empty());
    SetDisplay(true, true);
    Weapon->ShowPages();
    Settle();
    EXPECT_EQ(UpPages(Weapon), (std::vector<int32>{1, 4})) << "pages 2 and 3 stay hidden";
    SetDisplay(true, false);
    Weapon->ShowPages();
    Settle();
    EXPECT_EQ(UpPages(Weapon), (std::vector<int32>{1, 2, 3, 4})) << "and page 4 is left as it was";
}

TEST_F(PellHelpCtrlTest, HidePagesBeforeAnyItemDoesNothing)
{
    for (FPellHelpPages* Pages : {static_cast<FPellHelpPages*>(Weapon), static_cast<FPellHelpPages*>(Shield),
                                  static_cast<FPellHelpPages*>(Accessory), static_cast<FPellHelpPages*>(Dougu)})
    {
        const std::vector<int32> Before = States(Pages);
        if (Pages == Weapon)
            Weapon->HidePages();
        else if (Pages == Shield)
            Shield->HidePages();
        else if (Pages == Accessory)
            Accessory->HidePages();
        else
            Dougu->HidePages();
        EXPECT_EQ(States(Pages), Before);
    }
}

TEST_F(PellHelpCtrlTest, ModelsAreLoadingOnlyWhileBothPreloadsArePending)
{
    const struct
    {
        int32 A, B;
        bool bLoading;
    } Cases[] = {{-1, -1, false}, {5, -1, false}, {-1, 6, false}, {5, 6, true}, {-2, 6, true}, {-2, -2, true}};
    for (const auto& C : Cases)
    {
        for (UPellHelpPageWindow* Page : {static_cast<UPellHelpPageWindow*>(Weapon->GetPageWindow4()),
                                          static_cast<UPellHelpPageWindow*>(Shield->GetPageWindow4())})
        {
            int32* Handles = Cast<UPellWeaponHelpWindow4>(Page) ? Cast<UPellWeaponHelpWindow4>(Page)->m_PreloadHandles
                                                                : Cast<UPellShieldHelpWindow4>(Page)->m_PreloadHandles;
            Handles[0] = C.A;
            Handles[1] = C.B;
        }
        EXPECT_EQ(Weapon->IsModelLoading(), C.bLoading) << C.A << "," << C.B;
        EXPECT_EQ(Shield->IsModelLoading(), C.bLoading) << C.A << "," << C.B;
    }
    // Without page 4 (its window gone) nothing is loading.
    int32 Id = Weapon->PageIds[3];
    Windows->DestroyWindow(Id);
    EXPECT_FALSE(Weapon->IsModelLoading());
}

TEST_F(PellHelpCtrlTest, EveryPageComparesTheSlotBitTwoNamesFromTheOpeningOn)
{
    Weapon->SetItem(SWORD, 0);
    Accessory->SetItem(0x00E80010, 0);
    Settle();
    EXPECT_FALSE(Weapon->HasFlag(PELLHELP_FIRST_SLOT)) << "bit 2 starts clear";
    EXPECT_EQ(Weapon->GetPageWindow2()->ComparedSlot, 0);
    EXPECT_EQ(Weapon->GetPageWindow3()->ComparedSlot, 0);
    EXPECT_EQ(Accessory->GetPageWindow2()->ComparedSlot, 0);
    EXPECT_EQ(Accessory->GetPageWindow3()->ComparedSlot, 0);
    Weapon->ToggleComparedSlot();
    Accessory->ToggleComparedSlot();
    EXPECT_EQ(Weapon->GetPageWindow2()->ComparedSlot, 1);
    EXPECT_EQ(Weapon->GetPageWindow3()->ComparedSlot, 1);
    EXPECT_EQ(Accessory->GetPageWindow2()->ComparedSlot, 1);
    EXPECT_EQ(Accessory->GetPageWindow3()->ComparedSlot, 1);
    // Without the detail flag the toggle changes nothing.
    SetDisplay(false, false);
    Weapon->ToggleComparedSlot();
    EXPECT_TRUE(Weapon->HasFlag(PELLHELP_FIRST_SLOT));
    EXPECT_EQ(Weapon->GetPageWindow2()->ComparedSlot, 1);
}

TEST_F(PellHelpCtrlTest, AnItemOtherThanAComponentOpensPageTwoAndHidesItAtOnce)
{
    const struct
    {
        int32 Kind;
        int32 Scene;
        std::vector<int32> Up;
    } Cases[] = {{5, 31, {1}}, {4, 30, {1, 2}}, {8, 31, {1}}, {4, 30, {1, 2}}, {6, 31, {1}}};
    for (const auto& C : Cases)
    {
        Dougu->SetItem(C.Kind, 0x00880001, 0);
        if (C.Kind != 4 && Dougu->GetPageWindow2()->GetState() != PELLWINDOW_HIDDEN)
        {
            EXPECT_EQ(Dougu->GetPageWindow2()->GetState(), PELLWINDOW_HIDING) << "kind " << C.Kind;
        }
        Settle();
        EXPECT_EQ(UpPages(Dougu), C.Up) << "kind " << C.Kind;
        EXPECT_EQ(Dougu->GetPageWindow1()->UIScene, Menu->GetUIScene(C.Scene)) << "kind " << C.Kind;
        EXPECT_TRUE(Dougu->GetPageWindow1()->AreLayersBound());
        EXPECT_NE(Dougu->GetPageWindow1()->FindChildWidget(7), nullptr) << "the widgets of the chosen scene";
    }
}

// One key table for the first pages: the model-view key 38 and the
// compared-slot keys 42 and 43.
TEST_F(PellHelpCtrlTest, TheFirstPagesKeys)
{
    struct FCase
    {
        const char* Name;
        int32 Kind; // 1 weapon, 2 shield, 3 accessory
        bool bDetail, bModelView;
        std::set<uint8> Pressed, Repeated;
        std::vector<int32> Sounds;
        bool bSlotToggled, bModelViewAfter;
        std::vector<int32> Up;
    };
    const FCase Cases[] = {
        {"weapon 42", 1, true, false, {42}, {}, {208}, true, false, {1, 2, 3}},
        {"weapon 43", 1, true, false, {43}, {}, {208}, true, false, {1, 2, 3}},
        {"weapon 42 without detail", 1, false, false, {42}, {}, {}, false, false, {1, 2}},
        {"weapon 38", 1, true, false, {38}, {}, {286}, false, true, {1, 4}},
        {"weapon 38 and 42", 1, true, false, {38, 42}, {}, {208}, true, false, {1, 2, 3}},
        {"weapon 42 in model view", 1, true, true, {42}, {}, {}, false, true, {1, 4}},
        {"weapon 38 in model view", 1, true, true, {38}, {}, {286}, false, false, {1, 2, 3}},
        {"weapon 38 in model view without detail", 1, false, true, {38}, {}, {286}, false, false, {1, 2}},
        {"weapon 42 held", 1, true, false, {}, {42}, {}, false, false, {1, 2, 3}},
        {"shield 38", 2, true, false, {38}, {}, {286}, false, true, {1, 4}},
        {"shield 42", 2, true, false, {42}, {}, {}, false, false, {1, 2, 3}},
        // A fresh press also counts as a repeat.
        {"accessory 42", 3, true, false, {42}, {42}, {208}, true, false, {1, 2, 3}},
        {"accessory 43 held", 3, true, false, {}, {43}, {208}, true, false, {1, 2, 3}},
        {"accessory 42 without detail", 3, false, false, {42}, {42}, {}, false, false, {1, 2}},
        {"accessory 38", 3, true, false, {38}, {}, {}, false, false, {1, 2, 3}},
    };
    for (const FCase& C : Cases)
    {
        Menu->ReleaseHelpMenu();
        Menu->CreateHelpMenu();
        Help = Menu->GetHelpMenu();
        SetDisplay(C.bDetail, C.bModelView);
        Help->SetHelpTarget(C.Kind, SWORD, 0, 1);
        Settle();
        FPellHelpPages* Pages = C.Kind == 1   ? static_cast<FPellHelpPages*>(Help->GetWeaponHelp())
                                : C.Kind == 2 ? static_cast<FPellHelpPages*>(Help->GetShieldHelp())
                                              : static_cast<FPellHelpPages*>(Help->GetAccessoryHelp());
        Played();
        Frame(C.Pressed, 1.0f / 30.0f, C.Repeated);
        EXPECT_EQ(Played(), C.Sounds) << C.Name;
        EXPECT_EQ(Pages->HasFlag(PELLHELP_FIRST_SLOT), C.bSlotToggled) << C.Name;
        EXPECT_EQ(Help->HasDisplayFlag(PELLHELP_DISPLAY_MODEL_VIEW), C.bModelViewAfter) << C.Name;
        Settle();
        EXPECT_EQ(UpPages(Pages), C.Up) << C.Name;
    }
}

TEST_F(PellHelpCtrlTest, KeysWaitForAnOpenPageAndTheInputFlag)
{
    Help->SetHelpTarget(1, SWORD, 0, 1);
    const UPellWindow* First = Weapon->GetPageWindow1();
    ASSERT_EQ(First->GetState(), PELLWINDOW_OPENING);
    Frame({38});
    EXPECT_TRUE(Played().empty()) << "opening";
    Settle();
    Help->SetMenuFlag(0);
    Frame({38});
    Frame({42});
    EXPECT_TRUE(Played().empty()) << "input flag clear";
    EXPECT_FALSE(Help->HasDisplayFlag(PELLHELP_DISPLAY_MODEL_VIEW));
    Help->SetMenuFlag(1);
    Help->HideCurrentHelp();
    Frame({38});
    EXPECT_TRUE(Played().empty()) << "hiding";
    Settle();
    Frame({38});
    EXPECT_TRUE(Played().empty()) << "hidden";
    Help->ShowCurrentHelp();
    ASSERT_EQ(First->GetState(), PELLWINDOW_SHOWING);
    Frame({42});
    EXPECT_TRUE(Played().empty()) << "showing";
    Settle();
    Frame({42});
    EXPECT_EQ(Played(), std::vector<int32>{208}) << "open again";
}

TEST_F(PellHelpCtrlTest, APageDrawsItsWidgetsOnlyWhileActive)
{
    Help->SetHelpTarget(1, SWORD, 0, 1);
    Settle();
    UPellWeaponHelpWindow1* Page = Weapon->GetPageWindow1();
    Page->SetWidgetText(92, PellMessage_FromString(u"A sharp blade"));
    Frame();
    EXPECT_NE(Page->FindChildWidget(93), nullptr);
    EXPECT_NE(Page->FindChildWidget(92), nullptr);
    EXPECT_NE(Page->FindChildWidget(55), nullptr);
    EXPECT_NE(Page->FindChildWidget(272), nullptr) << "the key guide label";
    EXPECT_TRUE(Page->DrawChildWidget(Canvas.get(), 93));
    EXPECT_TRUE(Page->DrawChildWidget(Canvas.get(), 92));
    EXPECT_FALSE(Page->DrawChildWidget(Canvas.get(), 66)) << "a number is the page's own";
    EXPECT_FALSE(Page->DrawChildWidget(Canvas.get(), 9999));
    // Removal closes the page's scene.
    Page->OnRemove();
    EXPECT_EQ(Page->UIScene, nullptr);
}
