// The settings screen's image tests: the screen's classes and managers
// started over the plan sheets of the image kit, and the scene 45 of the
// content, its textures, the JA font of the built game tree and the
// content's command words made ready for one opening through the info menu;
// a page shot at its top and scrolled to its end.
#pragma once

#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSettingCtrl.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSettingPanels.h"

#include "Development/Src/QuorGame/Menu/Info/DaxMenuInfo.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Tests/Development/Src/QuorGame/Window/Battle/PellBattleImageTestKit.h"
#include "Tests/Support/ImageTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

class FSettingPageImageTest : public FPellBattleImageTest
{
protected:
    // Half the layout's size.
    static constexpr int32 ShotWidth = 640;
    static constexpr int32 ShotHeight = 360;

    void SetUp() override
    {
        StartScene<UPellUIList, UDaxMenuInfoSettingCtrl, UDaxMenuInfoSettingPanelMain,
                   UDaxMenuInfoSettingPanelPulldown, UDaxMenuInfoSettingPanelAnalogSet>();
        StartManagers();
    }

    // The rows of a content sheet of labelled messages ("<TAB>label<TAB>hex
    // bytes") as the word sheet Sheet.
    void ContentWords(int32 Sheet, const char* File)
    {
        std::ifstream In(std::string(VDK_SOURCE_DIR) + "/Content/PlanData/" + File, std::ios::binary);
        ASSERT_TRUE(In) << File;
        std::vector<FPellCodes> Codes;
        std::vector<FString> Labels;
        std::string Line;
        while (std::getline(In, Line))
        {
            if (Line.size() < 2 || Line[0] != '\t')
                continue;
            const size_t Tab = Line.find('\t', 1);
            ASSERT_NE(Tab, std::string::npos) << Line;
            const std::string Hex = Line.substr(Tab + 1);
            FPellCodes Bytes;
            for (size_t I = 0; I + 1 < Hex.size(); I += 2)
                Bytes.push_back(uint8(std::stoi(Hex.substr(I, 2), nullptr, 16)));
            Codes.push_back(std::move(Bytes));
            Labels.push_back(FString::FromUtf8(Line.substr(1, Tab - 1)));
        }
        ASSERT_FALSE(Codes.empty()) << File;
        std::vector<const TCHAR*> Names;
        for (const FString& Label : Labels)
            Names.push_back(*Label);
        Words(Sheet, Codes, Names);
    }

    // The game tree and the screen's textures: the white, the tab icons, the
    // OK button, the switch lamps and the scroll bars; false (with a failure)
    // when one is missing.
    bool LoadSettingPictures()
    {
        UseGameTree();
        FillNamed(TEXT("MENU_9900_00_INTER"), TEXT("tx_menu_white"), FColor(255, 255, 255, 255));
        for (const TCHAR* Name : {TEXT("me1x_systab_icon01a"), TEXT("me1x_systab_icon02a"),
                                  TEXT("me1x_systab_icon03a"), TEXT("me1x_systab_icon04a"),
                                  TEXT("me1x_systab_icon05a"), TEXT("me1x_sys_ok01a"), TEXT("me1x_sys_ok02a")})
            LoadPicture(TEXT("MENU_9100_01_JA"), Name);
        // The switch lamps and the page scroll bar.
        LoadPicture(TEXT("MENU_9500_00_INTER"), TEXT("tx_icon_set"));
        if (!HasFatalFailure())
            LoadScrollBarPictures();
        return !HasFatalFailure();
    }
    // Scene 45 of the content; false (with a failure) when it does not import.
    bool ImportSettingScene()
    {
        FPellBattleSceneImport::ImportContentScenes(TEXT("MENU_0080_00"), "MENU_0080_00_JA.t3d", true);
        return !HasFatalFailure();
    }
    // The menu's resident pieces and the JA font; false (with a failure)
    // when the font is missing.
    bool FinishSettingScene()
    {
        Menu->PrepareResident();
        return UseGameFont();
    }
    // The pictures, scene 45, the resident pieces and the JA font.
    bool PrepareSettingScene() { return LoadSettingPictures() && ImportSettingScene() && FinishSettingScene(); }

    // The scene with the content's command words and "unknown"; false (with
    // a failure) when one is missing.
    bool PrepareSettingScreen()
    {
        if (!PrepareSettingScene())
            return false;
        ContentWords(QuorPlanSheet::word_menu_command, "word_menu_command.btx");
        Words(QuorPlanSheet::word_menu_misc, std::vector<FPellCodes>{FCodes().Text(u"？？？").End()},
              {TEXT("unknown")});
        return !HasFatalFailure();
    }

    // The settings screen opened through the info menu; null (with a
    // failure) when it does not open.
    UDaxMenuInfoSettingCtrl* OpenSettingCtrl()
    {
        DaxMenuInfo_SetSettingOpen(1);
        UDaxMenuInfoSettingCtrl* Ctrl = DaxMenuInfo_GetSettingCtrl();
        EXPECT_NE(Ctrl, nullptr);
        return Ctrl;
    }
    // The screen prepared with the content's words and opened.
    UDaxMenuInfoSettingCtrl* OpenSettingScreen() { return PrepareSettingScreen() ? OpenSettingCtrl() : nullptr; }

    // The page of Category edited (controller state State) with the cursor
    // Cursor on First, shot at its top as Top; then on Last, scrolled below
    // Beyond to its end (Row, when given, following it), shot as End.
    // Settle frames pass between choosing the category and the edit.
    void ShootPage(FImageTestContext& Context, UDaxMenuInfoSettingCtrl* Ctrl, uint8 Category, uint8 State,
                   int32& Cursor, int32 First, int32 Last, float Beyond, const char* Top, const char* End,
                   int32 Settle = 30, int32 UDaxMenuInfoSettingPanelMain::*Row = nullptr)
    {
        UDaxMenuInfoSettingPanelMain* Panel = Ctrl->GetMainPanel();
        ASSERT_NE(Panel, nullptr);
        Ctrl->Category = Category;
        if (Settle > 0)
            Frames(Settle);
        Ctrl->RequestState(State);
        Frames(2);
        ASSERT_EQ(Ctrl->CurrentState, State);
        Cursor = First;
        Frames(60);
        ASSERT_EQ(Panel->GetState(), PELLWINDOW_OPEN);
        ASSERT_EQ(Ctrl->CurrentState, State);
        ASSERT_EQ(Panel->m_Page, int32(Category));
        EXPECT_FLOAT_EQ(Panel->m_PageScroll[Category], 0.0f);
        PellBattle_ShootWindows(Context, ShotWidth, ShotHeight, FLinearColor(0.0f, 0.0f, 0.0f, 1.0f), {Panel}, Top);
        Cursor = Last;
        Frames(120);
        if (Row)
        {
            ASSERT_EQ(Panel->*Row, Last);
        }
        ASSERT_LT(Panel->m_PageScroll[Category], Beyond) << "scrolled to the last row";
        EXPECT_FLOAT_EQ(Panel->m_PageScroll[Category], Panel->m_PageScrollTarget[Category]);
        PellBattle_ShootWindows(Context, ShotWidth, ShotHeight, FLinearColor(0.0f, 0.0f, 0.0f, 1.0f), {Panel}, End);
    }
};
