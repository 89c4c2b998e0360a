// The title screen as a person meets it, headless: the title map's level
// begins play in a world with the local player of the content's game ini and
// key setting, the game's managers started by the game info on the main map
// (Japanese), the game tree's packages, UI scenes, fonts, plan data and
// sounds. The level's sequence opens the title through the title-loop
// manager; keys replayed through the pad replay walk from its menu into the
// settings, the configuration and the load screen; each step's frame is
// compared with its fixture and written for a person to look at; what the
// walk changed (the ini files, the key map, the volume, the loaded save) is
// read back afterwards.
#include "Development/Src/QuorGame/Core/QuorSaveData.h"
#include "Development/Src/QuorGame/Field/Manager/QuorField.h"
#include "Development/Src/QuorGame/Field/Manager/QuorFieldPlayerStart.h"
#include "Development/Src/QuorGame/Kismet/QuorSeqActions.h"
#include "Development/Src/QuorGame/Menu/Info/DaxConfigValues.h"
#include "Development/Src/QuorGame/Menu/Info/DaxMenuInfo.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoConfigCtrl.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSaveLoadCtrl.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSettingCtrl.h"
#include "Development/Src/QuorGame/Menu/Title/DaxMenuTitleloop.h"
#include "Development/Src/QuorGame/Menu/Title/DaxMenuTitleloopBenchtitle.h"
#include "Development/Src/QuorGame/Menu/Title/DaxMenuTitleloopTitleCtrl.h"
#include "Development/Src/QuorGame/Window/PellConfirmDialog.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"
#include "Platform/Engine/Sequence.h"
#include "Tests/Content/Menu/MenuWalkTestKit.h"
#include "Tests/Support/ImageTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using Strings = std::vector<std::string>;

class TitleScreenEndToEnd : public FMenuWalkTest
{
protected:
    TitleScreenEndToEnd() : FMenuWalkTest(64) {}

    void SetUp() override
    {
        EnterWalkTree();
        CopyMaps({"TTL_0000_MP0"});
        NameTitleClasses();
        NameInfoScreenClasses();
        // The program's first title.
        DaxMenuTitleloopTitle_GetRunValues() = {};
        ASSERT_NO_FATAL_FAILURE(StartWalkGame());
        // The save task steps its listings (the title's check for a save
        // among them) on the program's draw mode.
        EnterProgramDrawMode();
        DaxBenchtitle_GetLinks().IsRunRequested = [] { return false; };
        RecordConsoleCommands();
    }
    void TearDown() override
    {
        DaxMenuTitleloopTitle_GetRunValues() = {};
        EndWalk();
    }
};

// The title's system item opens the settings; a key is captured on the
// keyboard page and OK writes it; back on the title the new key moves the
// cursor.
TEST_F(TitleScreenEndToEnd, TheSettingsFromTheTitleReassignAKeyThatTheTitleThenObeys)
{
    FImageTestContext Context(ViewX, ViewY);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    RunFrame(); // the controller's input is made in its first tick
    auto* Input = Cast<UQuorPlayerInput>(Controller->PlayerInput);
    ASSERT_NE(Input, nullptr);
    const std::string Decide = KeyOf("Enter", DAXSETTING_KEY_DECIDE);
    const std::string Cancel = KeyOf("SpaceBar", DAXSETTING_KEY_CANCEL);
    ASSERT_FALSE(Decide.empty() || Cancel.empty());
    const FName NewKey(TEXT("K"));
    ASSERT_TRUE(Input->FindVKeys(NewKey).empty()) << "K starts unbound";

    UDaxMenuTitleloopTitleCtrl* Ctrl = OpenTitle();
    ASSERT_NE(Ctrl, nullptr);
    EXPECT_EQ(DaxMenuTitleloopTitle_GetRunValues().FirstTitle, 0) << "the menu was reached";
    EXPECT_EQ(Ctrl->Cursor, DAXTITLE_ITEM_NEWGAME) << "no save found: the cursor on new game";
    EXPECT_TRUE(Commands.empty());
    CheckPicture(Context, "TitleScreenMenu.png");
    ASSERT_NO_FATAL_FAILURE(MoveTitleCursor(Ctrl, DAXTITLE_ITEM_SYSTEM));
    CheckPicture(Context, "TitleScreenSystemItem.png");

    // Decide: the menu's panels hide and the settings open over the title.
    Step(Decide, 3);
    ASSERT_EQ(Ctrl->CurrentState, DAXTITLE_STATE_SYSTEM);
    UDaxMenuInfoSettingCtrl* Settings = DaxMenuInfo_GetSettingCtrl();
    ASSERT_NE(Settings, nullptr);
    const int32 Handle = Info()->SettingHandle;
    ASSERT_TRUE(RunUntil([&] { return Settings->IsMainPanelOpen(); }, 60));
    ASSERT_EQ(Settings->Category, DAXSETTING_CATEGORY_SYSTEM);
    for (int32 I = 0; I < 10; ++I)
        RunFrame();
    CheckPicture(Context, "TitleScreenSettings.png");

    // The keyboard page: the second key of the menu's "up" captured as K.
    ASSERT_NO_FATAL_FAILURE(StartKeyCapture(Settings));
    Step("K", 10);
    EXPECT_EQ(Settings->ControlFlags & DAXSETTING_FLAG_CAPTURE, 0u) << "captured";
    CheckPicture(Context, "TitleScreenSettingsKeyCaptured.png");

    // OK: cancel to the category row, decide; the title takes its menu back.
    Step(Cancel, 6);
    ASSERT_NE(Settings->ControlFlags & DAXSETTING_FLAG_ON_OK, 0u);
    Step(Decide, 3);
    ASSERT_TRUE(RunUntil([&] { return !DaxMenuInfo_IsSettingOpen(); }, 60));
    EXPECT_TRUE(RunUntil([&] { return Windows->FindWindow(Handle) == nullptr; }, 60)) << "the screen went";
    ASSERT_TRUE(RunUntil([&] { return Ctrl->CurrentState == DAXTITLE_STATE_MENU && Ctrl->IsPanelOpen(DAXTITLE_SLOT_MENU); },
                         120))
        << "state " << int32(Ctrl->CurrentState);
    for (int32 I = 0; I < 30; ++I)
        RunFrame();
    EXPECT_EQ(Ctrl->RebootMessage, -1) << "a key needs no restart";
    EXPECT_EQ(Ctrl->Cursor, DAXTITLE_ITEM_SYSTEM);
    EXPECT_EQ(Info()->m_MenuFlags & DAXMENUINFO_INFO_ALWAYS, 0u) << "the modal-screen flag cleared";
    CheckPicture(Context, "TitleScreenBackFromSettings.png");

    // The stored key setting holds K; the window size is in the engine ini
    // as the settings wrote it (this world has no game client to resize).
    GConfig->Reset();
    EXPECT_TRUE(StoredKeySettingBinds(NewKey, DAXSETTING_KEY_UP)) << "QuorKeySetting.ini holds the new binding";
    int32 X = 0, Y = 0;
    EXPECT_TRUE(GConfig->GetInt(TEXT("WinDrv.WindowsClient"), TEXT("StartupResolutionX"), X, GEngineIni));
    EXPECT_TRUE(GConfig->GetInt(TEXT("WinDrv.WindowsClient"), TEXT("StartupResolutionY"), Y, GEngineIni));
    EXPECT_GT(X, 0);
    EXPECT_GT(Y, 0);

    // K now moves the title's cursor up, as the menu's own up key does.
    Step("K", 6);
    EXPECT_EQ(Ctrl->Cursor, DAXTITLE_ITEM_LOAD);
    EXPECT_TRUE(Commands.empty()) << Commands.front();
}

// A new game opens the configuration first: the music lowered there is
// heard at once; backing out (and saying yes to losing the change) puts the
// volume back and returns to the title's menu.
TEST_F(TitleScreenEndToEnd, TheNewGamesConfigurationLowersTheMusicAndBackingOutReturnsToTheMenu)
{
    FImageTestContext Context(ViewX, ViewY);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    RunFrame();
    const std::string Up = KeyOf("W", DAXTITLE_KEY_UP), Down = KeyOf("S", DAXCONFIG_KEY_DOWN);
    const std::string Left = KeyOf("A", DAXCONFIG_KEY_LEFT), Back = KeyOf("Tab", DAXCONFIG_KEY_BACK);
    const std::string Decide = KeyOf("Enter", DAXCONFIG_KEY_DECIDE);
    ASSERT_FALSE(Up.empty() || Down.empty() || Left.empty() || Back.empty() || Decide.empty());
    UDaxMenuTitleloopTitleCtrl* Ctrl = OpenTitle();
    ASSERT_NE(Ctrl, nullptr);
    for (int32 I = 0; I < 4 && Ctrl->Cursor != DAXTITLE_ITEM_NEWGAME; ++I)
        Step(Up, 6);
    ASSERT_EQ(Ctrl->Cursor, DAXTITLE_ITEM_NEWGAME);
    const float Before = Volume(TEXT("ConfigMusic"));
    ASSERT_FLOAT_EQ(Before, 1.0f) << "the music at its default";

    Step(Decide, 3);
    ASSERT_TRUE(RunUntil([&] { return Ctrl->CurrentState == DAXTITLE_STATE_NEWGAME_CONFIG && DaxMenuInfo_IsConfigOpen(); },
                         120))
        << "state " << int32(Ctrl->CurrentState);
    auto* Config = Windows->FindWindow<UDaxMenuInfoConfigCtrl>(Info()->ConfigHandle);
    ASSERT_NE(Config, nullptr);
    ASSERT_TRUE(RunUntil([&] { return Config->GetMainPanel() && Config->GetMainPanel()->GetState() == PELLWINDOW_OPEN; },
                         60));
    for (int32 I = 0; I < 4; ++I)
        Step(Down, 4);
    ASSERT_EQ(Config->CursorRow, int32(EDaxConfigItem::MusicVolume));
    Step(Left, 4);
    Step(Left, 4);
    EXPECT_NEAR(Config->Working.MusicVolume, 0.9f, 1e-5f);
    EXPECT_NEAR(Volume(TEXT("ConfigMusic")), 0.9f, 1e-5f) << "previewed at once";
    CheckPicture(Context, "TitleScreenConfigMusicLowered.png");

    // Back asks; down to "yes" and decide.
    Step(Back, 20);
    const int32 Dialog = Config->BackConfirmHandle;
    ASSERT_NE(Windows->FindWindow<UPellConfirmDialogWindow>(Dialog), nullptr) << "\"conf_back\" asks";
    Step(Down, 6);
    Step(Decide, 3);
    ASSERT_TRUE(RunUntil([&] { return Ctrl->CurrentState == DAXTITLE_STATE_MENU && Ctrl->IsPanelOpen(DAXTITLE_SLOT_MENU); },
                         120))
        << "state " << int32(Ctrl->CurrentState);
    for (int32 I = 0; I < 30; ++I)
        RunFrame();
    EXPECT_FALSE(DaxMenuInfo_IsConfigOpen());
    EXPECT_EQ(Windows->FindWindow(Dialog), nullptr);
    EXPECT_FLOAT_EQ(Volume(TEXT("ConfigMusic")), Before) << "the volume from before the screen";
    EXPECT_FLOAT_EQ(PellMenu_GetSystemData().GetConfigItem(int32(EDaxConfigItem::MusicVolume)), Before);
    EXPECT_EQ(Ctrl->Cursor, DAXTITLE_ITEM_NEWGAME);
    EXPECT_EQ(Titleloop()->IsTitleOpen(), 1) << "no game started";
    CheckPicture(Context, "TitleScreenBackFromConfig.png");
}

// A save written in slot 1 with the music at 0.6; the music then at 0.2;
// the title's load item loads it: the screen goes and the game starts on
// the save's map with the saved configuration.
TEST_F(TitleScreenEndToEnd, TheTitlesLoadItemLoadsASaveAndStartsTheGame)
{
    FImageTestContext Context(ViewX, ViewY);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    RunFrame();
    const std::string Decide = KeyOf("Enter", DAXSAVELOAD_KEY_DECIDE);
    ASSERT_FALSE(Decide.empty());
    const int32 Music = int32(EDaxConfigItem::MusicVolume);
    PellMenu_GetSystemData().SetConfigItem(Music, 0.6f);
    FQuorSaveHeader Header;
    SaveSlot_InitHeader(Header, 1, DaxSaveLoad_CurrentLocation(), DaxSaveLoad_BattleRankByte());
    ASSERT_EQ(SaveSlot_Write(Header), 1);
    TArray<uint8> Image;
    ASSERT_TRUE(GFileManager->LoadFileToArray(Image, *(SaveSlot_GetDirectory() + TEXT("\\savegame01"))));
    PellMenu_GetSystemData().SetConfigItem(Music, 0.2f);
    ASSERT_NEAR(Volume(TEXT("ConfigMusic")), 0.2f, 1e-5f);

    UDaxMenuTitleloopTitleCtrl* Ctrl = OpenTitle();
    ASSERT_NE(Ctrl, nullptr);
    EXPECT_EQ(Ctrl->Cursor, DAXTITLE_ITEM_LOAD) << "a save there: the cursor stays on load";
    ASSERT_NO_FATAL_FAILURE(MoveTitleCursor(Ctrl, DAXTITLE_ITEM_LOAD));
    const int32 Handle = Titleloop()->TitleHandle;
    Step(Decide, 3);
    ASSERT_TRUE(RunUntil([&] { return DaxMenuInfo_IsSaveLoadOpen(); }, 60)) << "state " << int32(Ctrl->CurrentState);
    UDaxMenuInfoSaveLoadCtrl* Load = DaxMenuInfo_GetSaveLoadCtrl();
    ASSERT_NE(Load, nullptr);
    ASSERT_TRUE(RunUntil([&] { return Load->GetScreenState() == EDaxSaveLoadState::SlotSelect; }, 120));
    for (int32 I = 0; I < 30; ++I)
        RunFrame();
    EXPECT_EQ(Load->GetCursorSlot(), 1) << "the cursor on the newest save";
    CheckPicture(Context, "TitleScreenLoadList.png");

    // Decide, the progress to its end, decide on the finish note.
    Step(Decide, 2);
    ASSERT_TRUE(RunUntil([&] { return Load->GetScreenState() == EDaxSaveLoadState::Finish; }, 300))
        << "state " << int32(Load->GetScreenState());
    Step(Decide, 3);
    EXPECT_NEAR(Volume(TEXT("ConfigMusic")), 0.6f, 1e-5f) << "the saved configuration";
    EXPECT_NEAR(PellMenu_GetSystemData().GetConfigItem(Music), 0.6f, 1e-5f);

    // The title fades to black, starts the loaded game and closes.
    ASSERT_TRUE(RunUntil([&] { return Titleloop()->IsTitleOpen() == 0; }, 200)) << "state " << int32(Ctrl->CurrentState);
    EXPECT_NE(GQuorGlobal->Flags & (DAXTITLE_GLOBAL_FIRST | DAXTITLE_GLOBAL_LOADED), 0u);
    EXPECT_EQ(GQuorGlobal->Flags & (DAXTITLE_GLOBAL_FIRST | DAXTITLE_GLOBAL_LOADED),
              DAXTITLE_GLOBAL_FIRST | DAXTITLE_GLOBAL_LOADED) << "a loaded game started";
    EXPECT_FALSE(GQuorField->TargetMapName.IsEmpty()) << "the map jump to the save's map";
    EXPECT_EQ(GQuorField->TargetMapName, GQuorField->CurrentMapName);
    EXPECT_EQ(Windows->GetFadeAlpha(PELLFADE_BLACK), 1.0f);
    EXPECT_TRUE(RunUntil([&] { return Windows->FindWindow(Handle) == nullptr; }, 60)) << "the screen went";
    EXPECT_TRUE(Commands.empty()) << Commands.front();
}

// The game's fresh start as the title makes it: the game tree's sheet set
// takes its rows from its file again, in place.
TEST_F(TitleScreenEndToEnd, TheGameWorkResetGivesTheGameTreesSheetsTheirFilesRows)
{
    UQuorPlanDataBase* Set = PlanData_GetSheetSet();
    ASSERT_NE(Set, nullptr);
    const int32 Sheet = Set->FindSheet(TEXT("t_system_work"));
    ASSERT_GE(Sheet, 0);
    ASSERT_FALSE(Set->Sheets[size_t(Sheet)].Rows.empty());
    const TArray<uint8> FromFile = Set->Sheets[size_t(Sheet)].Rows;
    Set->Sheets[size_t(Sheet)].Rows[0] = uint8(~FromFile[0]);
    const auto& Reset = DaxMenuTitleloopTitle_GetLinks().ResetGameWork;
    ASSERT_TRUE(Reset);
    Reset();
    EXPECT_EQ(PlanData_GetSheetSet(), Set);
    EXPECT_EQ(Set->Sheets[size_t(Sheet)].Rows, FromFile);
    EXPECT_EQ(Set->GetOutermost()->GetName().ToUtf8(), "PLAN_BTL_DT_JA");
}
} // namespace
