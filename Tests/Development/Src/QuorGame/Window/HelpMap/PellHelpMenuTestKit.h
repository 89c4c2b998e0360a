// The help menu's tests: the common windows' kit with the system sounds run
// to 300 (the help's sounds lie past the kit's hundred), the help scenes of
// the content tree, the page skin, and a help menu made through the menu
// manager.
#pragma once

#include "Development/Src/QuorGame/Window/HelpMap/PellAccessoryHelpWindows.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellDouguHelpWindows.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellShieldHelpWindows.h"
#include "Tests/Development/Src/QuorGame/Window/HelpMap/PellHelpTestKit.h"
#include "Tests/Development/Src/QuorGame/Window/PellCommonWindowsTestKit.h"

class FPellHelpMenuTest : public FPellCommonWindowTest
{
protected:
    void SetUp() override
    {
        UPellHelpMenu::StaticClass();
        FPellCommonWindowTest::SetUp();
        Menu = PellTest_RestartMenuWithSystemSounds();
        ASSERT_NE(Menu, nullptr) << "the system sound list";
        ASSERT_EQ(Menu->Resources.GetSystemSoundCount(), 300);
        ImportContentScenes(TEXT("MENU_0070_00"), "MENU_0070_00_JA.t3d", true);
        UPackage* SkinPackage = CreatePackage(TEXT("MENU_9000_00_INTER"));
        Skin = FindObject<UTexture2D>(SkinPackage, TEXT("me1v_window_plate02c"));
        if (!Skin)
            Skin = ConstructObject<UTexture2D>(UTexture2D::StaticClass(), SkinPackage,
                                               FName(TEXT("me1v_window_plate02c")));
        PellHelpMenu_GetLinks() = {};
        if (bMakeHelp)
            MakeHelp();
        if (HasFatalFailure())
            return;
        Played();
    }
    void TearDown() override
    {
        Menu->ReleaseHelpMenu();
        PellHelpMenu_GetLinks() = {};
        FPellCommonWindowTest::TearDown();
    }

    // The help menu made through the menu manager and its four helps taken.
    void MakeHelp()
    {
        Menu->CreateHelpMenu();
        Help = Menu->GetHelpMenu();
        ASSERT_NE(Help, nullptr);
        Weapon = Help->GetWeaponHelp();
        Shield = Help->GetShieldHelp();
        Accessory = Help->GetAccessoryHelp();
        Dougu = Help->GetDouguHelp();
        ASSERT_TRUE(Weapon && Shield && Accessory && Dougu);
    }

    // Frames until no page of any help is opening, showing or hiding.
    void Settle()
    {
        for (int32 I = 0; I < 200; ++I)
        {
            bool bMoving = false;
            for (UPellWindow* Window : Windows->Windows)
                if (Cast<UPellHelpPageWindow>(Window))
                {
                    const int32 State = Window->GetState();
                    bMoving |= State == PELLWINDOW_OPENING || State == PELLWINDOW_SHOWING ||
                               State == PELLWINDOW_HIDING;
                }
            if (!bMoving)
                return;
            Frame();
        }
    }
    // Which pages of a controller are up, by page number.
    static std::vector<int32> UpPages(const FPellHelpPages* Pages) { return PellHelpTest_UpPages(Pages); }
    static std::vector<int32> States(const FPellHelpPages* Pages)
    {
        std::vector<int32> Out;
        for (int32 N = 1; Pages && N <= Pages->GetPageCount(); ++N)
            Out.push_back(Pages->FindPage(N) ? Pages->FindPage(N)->GetState() : -1);
        return Out;
    }
    int32 HelpPageCount() const
    {
        int32 Count = 0;
        for (UPellWindow* Window : Windows->Windows)
            Count += Cast<UPellHelpPageWindow>(Window) != nullptr;
        return Count;
    }

    bool bMakeHelp = true;
    UTexture2D* Skin = nullptr;
    UPellHelpMenu* Help = nullptr;
    UPellWeaponHelp* Weapon = nullptr;
    UPellShieldHelp* Shield = nullptr;
    UPellAccessoryHelp* Accessory = nullptr;
    UPellDouguHelp* Dougu = nullptr;
};
