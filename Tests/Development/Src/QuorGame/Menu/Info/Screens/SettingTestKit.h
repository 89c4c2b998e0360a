// The settings screen's tests: over the menu screens' kit (window manager,
// menu manager, the content's UI scenes, a world with a player controller,
// system sounds up to 300), the player's input is a game input with its key
// settings whose virtual keys the test sets per frame (pressed, repeating,
// held), an engine ini in a scratch folder, the settings links recorded, and
// the screen opened through the info menu's opener. A headless game viewport
// can be started for the display-mode tests.
#pragma once

#include "Development/Src/QuorGame/Field/Player/QuorKeySetting.h"
#include "Development/Src/QuorGame/Field/Player/QuorPlayerInput.h"
#include "Development/Src/QuorGame/Menu/Info/DaxMenuInfo.h"
#include "Development/Src/QuorGame/Menu/Info/DaxSettingsValues.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSettingCtrl.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSettingPanels.h"
#include "Platform/Core/Config.h"
#include "Platform/Core/FileManager.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/GameClient.h"
#include "Platform/Win32/Display.h"
#include "Tests/Development/Src/QuorGame/Menu/Info/Screens/MenuScreenTestKit.h"
#include "Tests/Support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

class FSettingScreenTest : public FMenuScreenTest
{
protected:
    void SetUp() override
    {
        FMenuScreenTest::SetUp();
        UQuorPlayerInput::StaticClass();
        UQuorKeySetting::StaticClass();
        UDaxMenuInfoSettingCtrl::StaticClass();
        UDaxMenuInfoSettingPanelMain::StaticClass();
        UDaxMenuInfoSettingPanelPulldown::StaticClass();
        UDaxMenuInfoSettingPanelAnalogSet::StaticClass();
        UObject::StaticInitClasses();
        AddSystemSounds(300);

        // The game's input in place of the kit's plain one.
        Input->RemoveFromRoot();
        Player = ConstructObject<UQuorPlayerInput>(Controller);
        Player->AddToRoot();
        Player->KeySetting = ConstructObject<UQuorKeySetting>(GetTransientPackage());
        Controller->PlayerInput = Player;
        Input = Player;
        PellCommonWindow_GetLinks().IsVKeyPrs = [this](UObject* In, uint8 VKey)
        { return In == Input && Held.count(VKey) > 0; };

        // Ini files the screen writes (the engine ini, the key settings)
        // land in the scratch tree.
        std::filesystem::create_directories(Dir.Path / "Binaries");
        std::filesystem::create_directories(Dir.Path / "QuorGame" / "Config");
        GFileManager->SetBaseDir(FString::FromUtf8((Dir.Path / "Binaries").string()));
        SavedIni = GEngineIni;
        GEngineIni = FString::FromUtf8((Dir.Path / "Engine.ini").string());
        Dir.Write("Engine.ini", "[Engine.Engine]\n");
        SavedSettings = DaxSettings_GetLinks();
        DaxSettingScreen_InstallLinks();
    }
    void TearDown() override
    {
        if (ClosingDown)
            ClosingDown();
        DaxSettings_GetLinks() = SavedSettings;
        GConfig->UnloadFile(GEngineIni);
        GEngineIni = SavedIni;
        GFileManager->SetBaseDir(FString());
        FMenuScreenTest::TearDown();
    }

    // Opened as the info menu opens it, run until the main panel is open,
    // the sounds so far taken.
    UDaxMenuInfoSettingCtrl* OpenScreen()
    {
        DaxMenuInfo_SetSettingOpen(1);
        UDaxMenuInfoSettingCtrl* Ctrl = DaxMenuInfo_GetSettingCtrl();
        EXPECT_NE(Ctrl, nullptr);
        if (!Ctrl || !Ctrl->GetMainPanel())
            return nullptr;
        UntilOpen(Ctrl->GetMainPanel());
        Played();
        return Ctrl;
    }

    // One frame with these virtual keys: a fresh press (it repeats too), a
    // repeat without a fresh press, held, and the held keys of the frame.
    void Press(uint8 Key, std::set<uint8> Hold = {})
    {
        Held = std::move(Hold);
        Held.insert(Key);
        Frame({Key}, 1.0f / 30.0f, {Key});
        Held.clear();
    }
    void Repeat(uint8 Key, std::set<uint8> Hold = {})
    {
        Held = std::move(Hold);
        Held.insert(Key);
        Frame({}, 1.0f / 30.0f, {Key});
        Held.clear();
    }
    void Wait(float Seconds) { Frame({}, Seconds); }

    // Dismisses the window of Handle (a system message), then one frame.
    void Dismiss(int32 Handle)
    {
        UPellWindow* Window = Windows->FindWindow(Handle);
        ASSERT_NE(Window, nullptr);
        Window->Close();
        for (int32 I = 0; I < 200 && Windows->FindWindow(Handle); ++I)
            Frame();
        Frame();
    }
    // The countdown a confirm dialog shows: remaining and whole seconds;
    // -1 for no dialog.
    std::pair<float, float> Countdown(int32 Handle)
    {
        auto* Dialog = Windows->FindWindow<UPellConfirmDialogWindow>(Handle);
        return Dialog ? std::pair<float, float>{Dialog->NumberValue, Dialog->SecondNumberValue}
                      : std::pair<float, float>{-1.0f, -1.0f};
    }

    std::string IniText() const { return Dir.Read("Engine.ini"); }

    // The engine started headless on an empty map: a game client and its
    // viewport (size 1280 x 720, windowed); the kit's world stays current.
    void StartViewport()
    {
        std::filesystem::create_directories(Dir.Path / "QuorGame" / "Maps");
        std::ofstream(Dir.Path / "QuorGame" / "Maps" / "Start.umap", std::ios::binary);
        appForceHeadless(true);
        Engine->StartMap = TEXT("Start");
        UWorld* Kept = GWorld;
        Engine->Init();
        GWorld = Kept;
        ASSERT_NE(Engine->GetClient(), nullptr);
        ASSERT_NE(Engine->GameViewport, nullptr);
        ClosingDown = [this]
        {
            Engine->PreExit();
            appForceHeadless(false);
        };
    }
    FGameClient* Client() const { return Engine->GetClient(); }

    FTestScratchDir Dir{"SettingScreen"};
    UQuorPlayerInput* Player = nullptr;
    std::set<uint8> Held;
    FString SavedIni;
    FDaxSettingsLinks SavedSettings;
    std::function<void()> ClosingDown;
};
