// The steps of a walk through the menus with replayed keys: the walk's
// scratch tree (the engine ini the game names at start, the saves, a wall
// clock of its own) and its end, the game's start with the title screens' links kept, the title
// opened by its map's level and its cursor moved, a key checked
// against the player input's key map, one key press and the frames after
// it, frames run until a condition holds, the settings screen's key
// capture and the stored key setting, a map's level brought into the
// world so that its sequence begins, the program's draw mode, the console
// commands recorded, and a sound group's volume.
#pragma once

#include "Development/Src/QuorGame/Core/QuorSaveData.h"
#include "Development/Src/QuorGame/Core/ViewportDrawMode.h"
#include "Development/Src/QuorGame/Field/Manager/QuorFieldPlayerStart.h"
#include "Development/Src/QuorGame/Field/Player/PadRecord.h"
#include "Development/Src/QuorGame/Field/Player/QuorKeySetting.h"
#include "Development/Src/QuorGame/Field/Player/QuorPlayerInput.h"
#include "Development/Src/QuorGame/Kismet/QuorSeqActions.h"
#include "Development/Src/QuorGame/Menu/Info/DaxConfigValues.h"
#include "Development/Src/QuorGame/Menu/Info/DaxMenuInfo.h"
#include "Development/Src/QuorGame/Menu/Info/DaxSettingsValues.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoConfigCtrl.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSaveLoadCtrl.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSettingCtrl.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSettingPanels.h"
#include "Development/Src/QuorGame/Menu/Title/DaxMenuTitleloop.h"
#include "Development/Src/QuorGame/Menu/Title/DaxMenuTitleloopBenchtitle.h"
#include "Development/Src/QuorGame/Menu/Title/DaxMenuTitleloopTitleCtrl.h"
#include "Platform/Core/Config.h"
#include "Platform/Core/PlatformTime.h"
#include "Platform/Engine/AsyncLoading.h"
#include "Platform/Engine/AudioDevice.h"
#include "Platform/Engine/EngineHooks.h"
#include "Platform/Engine/FullScreenMovie.h"
#include "Platform/Engine/SaveGameDir.h"
#include "Platform/Engine/Sequence.h"
#include "EngineHooks/Integration/GameTickHooks.h"
#include "Platform/Engine/World.h"
#include "Tests/Content/Menu/MenuEndToEndTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

class FMenuWalkTest : public FMenuEndToEndTest
{
protected:
    explicit FMenuWalkTest(int32 InTakeNumber) : TakeNumber(InTakeNumber) {}

    // The walk's scratch tree: the engine ini, the menu game's tree, and the
    // saves kept there, never in the player's folder. The saves' dates are
    // drawn: the walk's wall clock starts at 10:00 on 1 April 2026 and moves
    // a minute on at every reading.
    void EnterWalkTree()
    {
        GWalkClockReadings = 0;
        FPlatformTimeHooks Clock;
        Clock.SystemTime = &WalkClock;
        appSetTimeHooks(Clock);
        EnterEngineIni();
        EnterMenuGameTree();
        appSetSaveGameDir(FString::FromUtf8((Tree.Path / "SaveData").string()));
    }

    // The game's start on Map; the title screens' links the game fills are
    // kept to be put back by EndWalk.
    void StartWalkGame(EMenuGameMap Map = EMenuGameMap::Main)
    {
        ASSERT_NO_FATAL_FAILURE(StartMenuGame({}, Map));
        SavedBenchLinks = DaxBenchtitle_GetLinks();
        SavedInfoLinks = DaxMenuInfo_GetLinks();
    }

    // The walk's end: the replay, a listing the screens started, the draw
    // mode, a movie still playing and the command recording go; the game
    // ends; the links, the scratch tree, the engine ini and the save folder
    // are put back.
    void EndWalk()
    {
        End_KeyInfoReplay();
        SaveTask_Finish();
        if (bInProgramDrawMode)
            LeaveProgramDrawMode();
        GetFullScreenMovie().GameThreadStopMovie(0.0f, false, true);
        if (bRecordingCommands)
            GEngineHooks.Exec = SavedExec;
        bRecordingCommands = false;
        DaxBenchtitle_GetLinks() = SavedBenchLinks;
        DaxMenuInfo_GetLinks() = SavedInfoLinks;
        EndMenuGame();
        DaxConfigValues_GetLinks() = SavedConfigValues;
        DaxConfigScreen_GetLinks() = SavedConfigScreen;
        DaxSettings_GetLinks() = SavedSettings;
        LeaveMenuGameTree();
        LeaveEngineIni();
        appSetSaveGameDir(FString());
        appSetTimeHooks(FPlatformTimeHooks{});
    }

    static inline int32 GWalkClockReadings = 0;
    static void WalkClock(int32& Year, int32& Month, int32& DayOfWeek, int32& Day, int32& Hour, int32& Min,
                          int32& Sec, int32& MSec)
    {
        const int32 Minutes = GWalkClockReadings++;
        Year = 2026, Month = 4, DayOfWeek = 3, Day = 1 + Minutes / (14 * 60);
        Hour = 10 + Minutes / 60 % 14, Min = Minutes % 60, Sec = 0, MSec = 0;
    }

    // The engine ini of the content, where the game names it at start;
    // LeaveEngineIni puts the old name back.
    void EnterEngineIni()
    {
        Tree.Write("QuorGame/Config/QuorEngine.ini", ContentConfigFile("DefaultEngine.ini"));
        SavedEngineIni = GEngineIni;
        GEngineIni = TEXT("..\\QuorGame\\Config\\QuorEngine.ini");
    }
    void LeaveEngineIni() { GEngineIni = SavedEngineIni; }

    // The info menu's screens and their panels, which the window manager
    // makes by name.
    static void NameInfoScreenClasses()
    {
        for (UClass* C :
             {UDaxMenuInfoConfigCtrl::StaticClass(), UDaxMenuInfoConfigPanelMain::StaticClass(),
              UDaxMenuInfoSaveLoadCtrl::StaticClass(), UDaxMenuInfoSaveLoadPanelDataList::StaticClass(),
              UDaxMenuInfoSaveLoadPanelKeySignal::StaticClass(), UDaxMenuInfoSaveLoadPanelPage::StaticClass(),
              UDaxMenuInfoSaveLoadPanelProgress::StaticClass(), UDaxMenuInfoSaveLoadPanelTitle::StaticClass(),
              UDaxMenuInfoSettingCtrl::StaticClass(), UDaxMenuInfoSettingPanelMain::StaticClass(),
              UDaxMenuInfoSettingPanelPulldown::StaticClass(), UDaxMenuInfoSettingPanelAnalogSet::StaticClass()})
            (void)C;
    }

    // The title's screens and the title map's objects, made by their class
    // names.
    static void NameTitleClasses()
    {
        for (UClass* C :
             {UDaxMenuTitleloopTitleCtrl::StaticClass(), UDaxMenuTitleloopTitlePanelBlackBg::StaticClass(),
              UDaxMenuTitleloopTitlePanelCopyright::StaticClass(), UDaxMenuTitleloopTitlePanelMenu::StaticClass(),
              UDaxMenuTitleloopTitlePanelFenqLogo::StaticClass(), UDaxMenuTitleloopTitlePanelTitleBg::StaticClass(),
              UDaxMenuTitleloopTitlePanelTitleLogo::StaticClass(), UDaxMenuTitleloopTitlePanelUe3Logo::StaticClass(),
              USequence::StaticClass(), USeqEvent_LevelLoaded::StaticClass(), USeqAct_QuorMenuCtrl::StaticClass(),
              AQuorFieldPlayerStart::StaticClass()})
            (void)C;
    }

    // The title map's level begins (copied by CopyMaps): its sequence opens
    // the title, which comes up from black to its menu; then its opening
    // animations end. Null, with a failure, when it stops short.
    UDaxMenuTitleloopTitleCtrl* OpenTitle()
    {
        EnterLevel("TTL_0000_MP0");
        if (::testing::Test::HasFatalFailure())
            return nullptr;
        RunFrame();
        EXPECT_EQ(Titleloop()->IsTitleOpen(), 1) << "the level's menu action opened the title";
        auto* Ctrl = Cast<UDaxMenuTitleloopTitleCtrl>(Titleloop()->FindScreen(EDaxTitleloopScreen::Title));
        if (!Ctrl)
        {
            ADD_FAILURE() << "no title controller";
            return nullptr;
        }
        if (!RunUntil([&] { return Ctrl->CurrentState == DAXTITLE_STATE_MENU && Ctrl->IsPanelOpen(DAXTITLE_SLOT_MENU); },
                      300))
        {
            ADD_FAILURE() << "the title stopped in state " << int32(Ctrl->CurrentState);
            return nullptr;
        }
        for (int32 I = 0; I < 30; ++I)
            RunFrame();
        return Ctrl;
    }

    // The title's cursor moved to Item with the down key.
    void MoveTitleCursor(UDaxMenuTitleloopTitleCtrl* Ctrl, int32 Item)
    {
        const std::string Down = KeyOf("S", DAXTITLE_KEY_DOWN);
        for (int32 I = 0; I < 4 && Ctrl->Cursor != Item; ++I)
            Step(Down, 6);
        ASSERT_EQ(Ctrl->Cursor, Item);
    }

    // The program's draw mode "DEFAULT" made current and the world's tick
    // running the draw-mode hooks, as the program's start sets them up (the
    // save task steps its listings on a hook of the current mode);
    // LeaveProgramDrawMode takes them away again.
    void EnterProgramDrawMode()
    {
        SavedTickStart = GWorldHooks.TickStart;
        SavedTickEnd = GWorldHooks.TickEnd;
        bMadeDrawModes = FViewportDrawModeTable::Get() == nullptr;
        FViewportDrawModeTable::Create();
        RegisterViewportDrawMode(FViewportDrawMode(TEXT("DEFAULT"), 0));
        SetViewportDrawMode(TEXT("DEFAULT"));
        GWorldHooks.TickStart = &Game_WorldTickStart;
        GWorldHooks.TickEnd = &Game_WorldTickEnd;
        bInProgramDrawMode = true;
    }
    void LeaveProgramDrawMode()
    {
        GWorldHooks.TickStart = SavedTickStart;
        GWorldHooks.TickEnd = SavedTickEnd;
        if (bMadeDrawModes)
            FViewportDrawModeTable::Destroy();
        bMadeDrawModes = false;
        bInProgramDrawMode = false;
    }

    // The console commands the screens and the levels give, recorded in
    // Commands instead of run (the program would end on "QUIT").
    void RecordConsoleCommands()
    {
        SavedExec = GEngineHooks.Exec;
        bRecordingCommands = true;
        GEngineHooks.Exec = [this](const TCHAR* Cmd)
        {
            Commands.push_back(FString(Cmd).ToUtf8());
            return true;
        };
    }
    int32 CountCommand(const char* Command) const
    {
        return int32(std::count(Commands.begin(), Commands.end(), std::string(Command)));
    }

    // The game tree's maps copied into the scratch tree ("BEN_0000_MP0", ...).
    void CopyMaps(std::initializer_list<const char*> Maps)
    {
        namespace fs = std::filesystem;
        const fs::path From = fs::path(VDK_GAME_DIR) / "QuorGame" / "Maps";
        fs::create_directories(Tree.Path / "QuorGame/Maps");
        for (const char* Map : Maps)
            fs::copy_file(From / (std::string(Map) + ".umap"), Tree.Path / "QuorGame/Maps" / (std::string(Map) + ".umap"),
                          fs::copy_options::overwrite_existing);
    }

    // The level of Map joins the world as the engine brings a level in; its
    // sequence begins with the next frame.
    void EnterLevel(const char* Map)
    {
        const FName Level(*FString::FromUtf8(Map));
        ASSERT_TRUE(World->GetWorldInfo()->PrepareMapChange({Level}));
        for (int32 I = 0; I < 100 && World->GetWorldInfo()->IsPreparingMapChange() &&
                        !World->GetWorldInfo()->IsMapChangeReady();
             ++I)
            appProcessAsyncLoading();
        ASSERT_TRUE(World->GetWorldInfo()->IsMapChangeReady()) << World->GetWorldInfo()->GetMapChangeError().ToUtf8();
        World->GetWorldInfo()->CommitMapChange();
        World->UpdatePendingMapChange();
        ASSERT_NE(World->FindStreamingLevel(Level), nullptr);
    }

    // Key, checked to raise VKey through the player input's key map (made
    // in the controller's first tick). The cursor keys of the walks are W,
    // A, S and D: they also move, and the player input raises the menu's
    // cursor keys from the movement.
    std::string KeyOf(const char* Key, uint8 VKey) const
    {
        const auto* Input = Cast<UQuorPlayerInput>(Controller->PlayerInput);
        const TArray<uint8> Keys = Input ? Input->FindVKeys(FName(*FString::FromUtf8(Key))) : TArray<uint8>();
        const bool bBound = std::find(Keys.begin(), Keys.end(), VKey) != Keys.end();
        EXPECT_TRUE(bBound) << "the key setting binds " << Key << " to " << int32(VKey);
        return bBound ? std::string(Key) : std::string();
    }

    // One step of a walk: the key pressed in the step's first frame and let
    // go two frames later, then the rest of Frames (at least 3) frames of
    // the main loop.
    void Step(const std::string& Key, int32 Frames)
    {
        std::vector<FKeyInfoFrame> Take(size_t(std::max(Frames, 3)), TakeFrame());
        PressKey(Take, 0, Key.c_str());
        StartTake(Take, TakeNumber);
        for (size_t F = 0; F < Take.size(); ++F)
            RunFrame();
        End_KeyInfoReplay();
    }

    // Runs frames until Done holds, at most Frames; whether it held.
    template <class F> bool RunUntil(F&& Done, int32 Frames)
    {
        for (int32 I = 0; I < Frames && !Done(); ++I)
            RunFrame();
        return Done();
    }

    // From the settings screen's category row: along to the keyboard page,
    // down to the menu's "up", right to its second key and decide; the
    // screen then captures the next key pressed.
    void StartKeyCapture(UDaxMenuInfoSettingCtrl* Ctrl)
    {
        const std::string Down = KeyOf("S", DAXSETTING_KEY_DOWN), Right = KeyOf("D", DAXSETTING_KEY_RIGHT);
        const std::string Decide = KeyOf("Enter", DAXSETTING_KEY_DECIDE);
        ASSERT_FALSE(Down.empty() || Right.empty() || Decide.empty());
        Step(Right, 6);
        Step(Right, 6);
        ASSERT_EQ(Ctrl->Category, DAXSETTING_CATEGORY_KEYBOARD);
        Step(Decide, 6);
        ASSERT_EQ(Ctrl->CurrentState, DAXSETTING_STATE_KEYBOARD);
        ASSERT_EQ(Ctrl->KeyCursor, DAXSETTING_ITEM_KEYBOARD_TYPE);
        Step(Down, 6);
        ASSERT_EQ(Ctrl->KeyCursor, DAXSETTING_ITEM_KEYBOARD_TYPE + 1) << "the menu's up";
        Step(Right, 6);
        ASSERT_EQ(Ctrl->KeySlot, 1);
        Step(Decide, 6);
        ASSERT_NE(Ctrl->ControlFlags & DAXSETTING_FLAG_CAPTURE, 0u) << "capturing";
    }

    // Whether the key setting read again from its ini binds Key to VKey.
    static bool StoredKeySettingBinds(FName Key, uint8 VKey)
    {
        UQuorKeySetting* Stored = ConstructObject<UQuorKeySetting>(GetTransientPackage());
        Stored->LoadConfig();
        return std::any_of(Stored->KeyList1.begin(), Stored->KeyList1.end(),
                           [&](const FQuorKeyBind& B) { return B.KeyName == Key && B.VKey == VKey; });
    }

    // The volume of a sound class group ("ConfigMusic", ...).
    static float Volume(const TCHAR* Group) { return GetAudioDevice()->GetSoundClassVolume(FName(Group)); }

    UDaxMenuTitleloop* Titleloop() const { return Menus->GetMenuTitleloop(); }
    UDaxMenuInfo* Info() const { return Menus->GetMenuInfo(); }

    const int32 TakeNumber;
    std::vector<std::string> Commands;

private:
    FString SavedEngineIni;
    std::function<void(float)> SavedTickStart;
    std::function<void(float)> SavedTickEnd;
    bool bMadeDrawModes = false;
    bool bInProgramDrawMode = false;
    std::function<bool(const TCHAR*)> SavedExec;
    bool bRecordingCommands = false;
    FDaxBenchtitleLinks SavedBenchLinks;
    FDaxMenuInfoLinks SavedInfoLinks;
    FDaxConfigValuesLinks SavedConfigValues = DaxConfigValues_GetLinks();
    FDaxConfigScreenLinks SavedConfigScreen = DaxConfigScreen_GetLinks();
    FDaxSettingsLinks SavedSettings = DaxSettings_GetLinks();
};
