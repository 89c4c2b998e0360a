#include "Tests/Development/Src/QuorGame/Window/HelpMap/PellHelpMenuTestKit.h"
#include "Tests/Support/TestSupport.h"

#include "Platform/Core/Object/Class.h"

IMPLEMENT_CLASS(APellTestPauseController)

namespace
{
constexpr int32 SWORD = 0x00E80001, OTHER_SWORD = 0x00E80002;
} // namespace

class PellHelpMenuTest : public FPellHelpMenuTest
{
};

TEST_F(PellHelpMenuTest, InitialisationLeavesNoHelpAndThirteenUnopenedPages)
{
    EXPECT_EQ(PellHelpTest_Target(Help), (std::vector<int32>{255, -1, -1}));
    EXPECT_EQ(Help->GetDisplayFlags(), PELLHELP_DISPLAY_DETAIL);
    EXPECT_TRUE(Help->IsInputOn());
    EXPECT_FALSE(Help->IsFailed());
    EXPECT_TRUE(Help->HasAnyFlags(RF_RootSet));
    EXPECT_FALSE(Help->IsTickable());
    EXPECT_EQ(HelpPageCount(), 13);
    for (const FPellHelpPages* Pages : {static_cast<const FPellHelpPages*>(Weapon),
                                        static_cast<const FPellHelpPages*>(Shield),
                                        static_cast<const FPellHelpPages*>(Accessory),
                                        static_cast<const FPellHelpPages*>(Dougu)})
    {
        EXPECT_EQ(Pages->Flags, PELLHELP_PAGES_MADE);
        for (int32 State : States(Pages))
            EXPECT_EQ(State, PELLWINDOW_UNOPENED);
    }
    EXPECT_TRUE(Weapon->HasAnyFlags(RF_RootSet));
    // The frame of every page: layer 9, frame style 2, the page skin, its scene.
    const struct
    {
        const FPellHelpPages* Pages;
        int32 Scene;
    } Scenes[] = {{Weapon, 27}, {Shield, 28}, {Accessory, 29}};
    for (const auto& S : Scenes)
        for (int32 N = 1; N <= S.Pages->GetPageCount(); ++N)
        {
            const UPellHelpPageWindow* Page = S.Pages->FindPage(N);
            ASSERT_NE(Page, nullptr);
            EXPECT_EQ(Page->GetLayer(), 9);
            EXPECT_EQ(Page->FrameStyle, 2);
            EXPECT_EQ(Page->GetSkin(), Skin);
            EXPECT_EQ(Page->UIScene, Menu->GetUIScene(S.Scene)) << "scene " << S.Scene;
            EXPECT_NE(Page->UIScene, nullptr) << "scene " << S.Scene;
        }
    EXPECT_EQ(Dougu->GetPageWindow1()->UIScene, nullptr) << "chosen at every fill";
    EXPECT_EQ(Dougu->GetPageWindow2()->UIScene, Menu->GetUIScene(30));
    EXPECT_TRUE(Dougu->GetPageWindow2()->AreLayersBound()) << "bound once at initialisation";
    // Nothing is shown before a target.
    Help->ShowCurrentHelp();
    Help->HideCurrentHelp();
    EXPECT_EQ(States(Weapon), (std::vector<int32>{0, 0, 0, 0}));
    EXPECT_FALSE(Help->IsAnyHelpShown());
}

TEST_F(PellHelpMenuTest, EachKindShowsItsOwnHelpAndHidesTheOthers)
{
    struct FCase
    {
        int32 Kind;
        std::vector<int32> Up; // helps with their first page up
        std::vector<int32> ItemPages;
    };
    const FCase Cases[] = {
        {1, {1}, {}}, {2, {2}, {}}, {3, {3}, {}}, {4, {4}, {1, 2}}, {5, {4}, {1}}, {6, {4}, {1}},
        {8, {4}, {1}}, {7, {}, {}},  {0, {}, {}},  {255, {}, {}},
    };
    for (const FCase& C : Cases)
    {
        // From a weapon on screen.
        Help->SetHelpTarget(1, SWORD, 0, 1);
        Settle();
        ASSERT_EQ(PellHelpTest_UpHelps(Help), std::vector<int32>{1});
        Help->SetHelpTarget(C.Kind, 0x00880003, 2, 1);
        Settle();
        EXPECT_EQ(PellHelpTest_UpHelps(Help), C.Up) << "kind " << C.Kind;
        EXPECT_EQ(PellHelpTest_Target(Help), (std::vector<int32>{C.Kind, 0x00880003, 2})) << "kind " << C.Kind;
        if (PellHelp_IsItemKind(C.Kind))
        {
            EXPECT_EQ(UpPages(Dougu), C.ItemPages) << "kind " << C.Kind;
            EXPECT_EQ(Dougu->ItemKind, C.Kind);
        }
        EXPECT_EQ(Help->IsAnyHelpShown(), !C.Up.empty()) << "kind " << C.Kind;
    }
}

TEST_F(PellHelpMenuTest, AnUnchangedTargetRefillsOnlyWhenForcedOrHidden)
{
    Help->SetHelpTarget(1, SWORD, 3, 1);
    Settle();
    UPellWeaponHelpWindow4* Models = Weapon->GetPageWindow4();
    struct FCase
    {
        const char* Name;
        bool bHideFirst;
        int32 Target, SubValue, bForce;
        bool bRefilled;
    };
    const FCase Cases[] = {
        {"same, not forced", false, SWORD, 3, 0, false},
        {"same, forced", false, SWORD, 3, 1, true},
        {"other sub-value", false, SWORD, 4, 0, true},
        {"other target", false, OTHER_SWORD, 4, 0, true},
        {"same after a hide", true, OTHER_SWORD, 4, 0, true},
    };
    for (const FCase& C : Cases)
    {
        if (C.bHideFirst)
        {
            Help->HideCurrentHelp();
            Settle();
            ASSERT_FALSE(Help->IsAnyHelpShown()) << C.Name;
        }
        Models->ShownItem = -7; // the refill writes the target here
        Help->SetHelpTarget(1, C.Target, C.SubValue, C.bForce);
        Settle();
        EXPECT_EQ(Models->ShownItem, C.bRefilled ? C.Target : -7) << C.Name;
        EXPECT_EQ(PellHelpTest_UpHelps(Help), std::vector<int32>{1}) << C.Name;
    }
}

TEST_F(PellHelpMenuTest, TheDetailFlagHidesTheThirdPagesUntilSetAgain)
{
    Help->SetHelpTarget(1, SWORD, 0, 1);
    Settle();
    EXPECT_EQ(UpPages(Weapon), (std::vector<int32>{1, 2, 3}));
    Help->SetDisplayFlag(0);
    EXPECT_EQ(Weapon->GetPageWindow3()->GetState(), PELLWINDOW_HIDING) << "at once";
    Settle();
    EXPECT_EQ(UpPages(Weapon), (std::vector<int32>{1, 2}));
    Help->SetHelpTarget(3, 0x00E80010, 0, 1);
    Settle();
    EXPECT_EQ(UpPages(Accessory), (std::vector<int32>{1, 2})) << "later targets keep it hidden";
    Help->SetDisplayFlag(1);
    Settle();
    EXPECT_EQ(UpPages(Accessory), (std::vector<int32>{1, 2, 3}));
    EXPECT_TRUE(UpPages(Weapon).empty());
}

TEST_F(PellHelpMenuTest, TheModelViewFlagWaitsForTheNextFill)
{
    Help->SetHelpTarget(1, SWORD, 0, 1);
    Settle();
    Help->SetModelViewFlag(1);
    Settle();
    EXPECT_EQ(UpPages(Weapon), (std::vector<int32>{1, 2, 3})) << "no window changes at once";
    Help->SetHelpTarget(1, SWORD, 0, 1);
    Settle();
    EXPECT_EQ(UpPages(Weapon), (std::vector<int32>{1, 2, 3, 4})) << "pages 2 and 3 are left as they were";
    // The first opening of the shield help in model view.
    Help->SetHelpTarget(2, 0x00E80020, 0, 1);
    Settle();
    EXPECT_EQ(UpPages(Shield), (std::vector<int32>{1, 4}));
    Help->SetModelViewFlag(0);
    Settle();
    EXPECT_EQ(UpPages(Shield), (std::vector<int32>{1, 4})) << "a shown model page stays until a fill";
    EXPECT_FALSE(Help->HasDisplayFlag(PELLHELP_DISPLAY_MODEL_VIEW));
}

TEST_F(PellHelpMenuTest, TheInputFlagAndTheBusyAnswer)
{
    Help->SetMenuFlag(0);
    EXPECT_FALSE(Help->IsInputOn());
    Help->SetMenuFlag(1);
    EXPECT_TRUE(Help->IsInputOn());
    EXPECT_FALSE(Help->IsWeaponOrShieldHelpBusy());
    PellHelpTest_SetWeaponModelsLoading(Help, true);
    EXPECT_TRUE(Help->IsWeaponOrShieldHelpBusy());
    PellHelpTest_SetWeaponModelsLoading(Help, false);
    Shield->GetPageWindow4()->m_PreloadHandles[0] = 3;
    Shield->GetPageWindow4()->m_PreloadHandles[1] = 4;
    EXPECT_TRUE(Help->IsWeaponOrShieldHelpBusy()) << "the shield help's models";
}

TEST_F(PellHelpMenuTest, ShutdownRemovesEveryPageAndTheControllers)
{
    Help->SetHelpTarget(4, 0x00880003, 0, 1);
    Settle();
    Menu->ReleaseHelpMenu();
    EXPECT_EQ(Menu->GetHelpMenu(), nullptr);
    EXPECT_EQ(HelpPageCount(), 0);
    Menu->CreateHelpMenu();
    ASSERT_NE(Menu->GetHelpMenu(), nullptr);
    EXPECT_EQ(HelpPageCount(), 13) << "a fresh help menu";
    EXPECT_EQ(Menu->GetHelpMenu()->GetDisplayFlags(), PELLHELP_DISPLAY_DETAIL);
}

class PellHelpMenuFailedTest : public FPellHelpMenuTest
{
protected:
    void SetUp() override
    {
        bMakeHelp = false;
        FPellHelpMenuTest::SetUp();
    }
};

TEST_F(PellHelpMenuFailedTest, AControllerThatCannotBeMadeIsNamedAndTheMenuDoesNothing)
{
    const struct
    {
        UClass* Class;
        const char* Text;
    } Cases[] = {
        {UPellWeaponHelp::StaticClass(), "check failed: m_WeaponHelp (UPellWeaponHelp)"},
        {UPellShieldHelp::StaticClass(), "check failed: m_ShieldHelp (UPellShieldHelp)"},
        {UPellAccessoryHelp::StaticClass(), "check failed: m_AccessoryHelp (UPellAccessoryHelp)"},
        {UPellDouguHelp::StaticClass(), "check failed: m_DouguHelp (UPellDouguHelp)"},
    };
    for (const auto& C : Cases)
    {
        PellHelpMenu_GetLinks().ConstructController = [&C](UClass* Class) -> UObject*
        { return Class == C.Class ? nullptr : StaticConstructObject(Class, GetTransientPackage()); };
        FLogCapture Warnings;
        Menu->CreateHelpMenu();
        UPellHelpMenu* Failed = Menu->GetHelpMenu();
        ASSERT_NE(Failed, nullptr) << C.Text;
        EXPECT_TRUE(Warnings.Has(C.Text)) << Warnings.All();
        EXPECT_TRUE(Failed->IsFailed());
        EXPECT_EQ(Failed->GetWeaponHelp(), nullptr);
        EXPECT_EQ(Failed->GetDouguHelp(), nullptr);
        EXPECT_EQ(HelpPageCount(), 0) << C.Text;
        Failed->SetHelpTarget(1, SWORD, 0, 1);
        Failed->ShowCurrentHelp();
        Failed->SetDisplayFlag(0);
        Failed->SetMenuFlag(0);
        EXPECT_FALSE(Failed->IsAnyHelpShown());
        EXPECT_FALSE(Failed->IsWeaponOrShieldHelpBusy());
        EXPECT_EQ(PellHelpTest_Target(Failed), (std::vector<int32>{255, -1, -1})) << "nothing stored";
        Menu->ReleaseHelpMenu(); // Shutdown does nothing
        EXPECT_EQ(Menu->GetHelpMenu(), nullptr);
    }
}
