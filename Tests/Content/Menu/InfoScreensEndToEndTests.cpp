// The info menu's screens as the game runs them, headless: a world with the
// local player of the content's game ini and key setting, the game's
// managers started by the game info on the main map (Japanese), the game
// tree's packages, UI scenes, fonts, plan data and sounds. Each screen is
// opened as the info menu opens it (made by the window manager, then its
// Open) and driven by takes of key input replayed through the pad replay;
// each step's frame is compared with its fixture and written for a person to
// look at.
#include "Development/Src/QuorGame/Core/QuorSaveData.h"
#include "Development/Src/QuorGame/Field/Player/QuorPlayerInput.h"
#include "Development/Src/QuorGame/Menu/Info/DaxConfigValues.h"
#include "Development/Src/QuorGame/Menu/Info/DaxMenuInfo.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoConfigCtrl.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSaveLoadCtrl.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSettingCtrl.h"
#include "Development/Src/QuorGame/Window/PellConfirmDialog.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"
#include "Platform/Core/Config.h"
#include "Tests/Content/Menu/MenuWalkTestKit.h"
#include "Tests/Support/ImageTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
class InfoScreensEndToEnd : public FMenuWalkTest
{
protected:
    InfoScreensEndToEnd() : FMenuWalkTest(62) {}

    // The walk's tree holds the engine ini the settings write and the saves.
    void SetUp() override
    {
        EnterWalkTree();
        NameInfoScreenClasses();
        ASSERT_NO_FATAL_FAILURE(StartWalkGame());
    }
    void TearDown() override { EndWalk(); }
};

TEST_F(InfoScreensEndToEnd, TheConfigScreensMusicLoweredAndBackedOutReturnsItsVolume)
{
    FImageTestContext Context(ViewX, ViewY);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    RunFrame(); // the controller's input is made in its first tick
    ASSERT_NE(Cast<UQuorPlayerInput>(Controller->PlayerInput), nullptr);
    const float Before = Volume(TEXT("ConfigMusic"));
    ASSERT_FLOAT_EQ(Before, 1.0f) << "the music at its default";

    // Opened from the title (mode 0): the window manager makes the
    // controller, its Open makes the panel; the panel opens in some frames.
    DaxMenuInfo_SetConfigMode(0);
    DaxMenuInfo_SetConfigOpen(1);
    const int32 Handle = Info()->ConfigHandle;
    auto* Ctrl = Windows->FindWindow<UDaxMenuInfoConfigCtrl>(Handle);
    ASSERT_NE(Ctrl, nullptr);
    for (int32 I = 0; I < 60 && !(Ctrl->GetMainPanel() && Ctrl->GetMainPanel()->GetState() == PELLWINDOW_OPEN); ++I)
        RunFrame();
    ASSERT_NE(Ctrl->GetMainPanel(), nullptr);
    ASSERT_EQ(Ctrl->GetMainPanel()->GetState(), PELLWINDOW_OPEN);
    ASSERT_EQ(Ctrl->CursorRow, 0);

    // Down to the music row, left twice, back; on the dialog down to "yes"
    // and decide.
    const std::string Down = KeyOf("S", DAXCONFIG_KEY_DOWN), Left = KeyOf("A", DAXCONFIG_KEY_LEFT);
    const std::string Back = KeyOf("Tab", DAXCONFIG_KEY_BACK), Decide = KeyOf("Enter", DAXCONFIG_KEY_DECIDE);
    ASSERT_FALSE(Down.empty() || Left.empty() || Back.empty() || Decide.empty());
    std::vector<FKeyInfoFrame> Take(70, TakeFrame());
    for (size_t At : {0u, 4u, 8u, 12u})
        PressKey(Take, At, Down.c_str());
    PressKey(Take, 16, Left.c_str());
    PressKey(Take, 20, Left.c_str());
    PressKey(Take, 26, Back.c_str());
    PressKey(Take, 50, Down.c_str());
    PressKey(Take, 60, Decide.c_str());
    StartTake(Take, TakeNumber);

    int32 DialogHandle = -1;
    int32 ClosedFrame = -1;
    bool bLoweredShot = false, bDialogShot = false;
    for (int32 F = 0; F < 100; ++F)
    {
        RunFrame();
        Ctrl = Windows->FindWindow<UDaxMenuInfoConfigCtrl>(Handle);
        if (Ctrl && Ctrl->BackConfirmHandle > 0)
            DialogHandle = Ctrl->BackConfirmHandle;
        if (F == 24)
        {
            // Two steps down from 1.0, previewed at once.
            ASSERT_NE(Ctrl, nullptr);
            EXPECT_EQ(Ctrl->CursorRow, int32(EDaxConfigItem::MusicVolume));
            EXPECT_NEAR(Ctrl->Working.MusicVolume, 0.9f, 1e-5f);
            EXPECT_NEAR(Volume(TEXT("ConfigMusic")), 0.9f, 1e-5f);
            EXPECT_EQ(Info()->InfoMessages[1].Text.ToUtf8(), "音楽の音量を調整します。") << "the row's help line";
            bLoweredShot = true;
            CheckPicture(Context, "InfoScreenConfigMusicLowered.png");
        }
        if (F == 56)
        {
            // The changed values ask before they go; "yes" chosen.
            auto* Dialog = Windows->FindWindow<UPellConfirmDialogWindow>(DialogHandle);
            ASSERT_NE(Dialog, nullptr) << "\"conf_back\" asks";
            EXPECT_EQ(Dialog->State, PELLWINDOW_OPEN);
            EXPECT_EQ(Dialog->Cursor, PELLCONFIRM_YES);
            EXPECT_NEAR(Volume(TEXT("ConfigMusic")), 0.9f, 1e-5f) << "still the preview";
            bDialogShot = true;
            CheckPicture(Context, "InfoScreenConfigBackConfirm.png");
        }
        if (ClosedFrame < 0 && Info()->ConfigHandle == -1)
            ClosedFrame = F;
        if (ClosedFrame >= 0 && !Ctrl && !Windows->FindWindow(DialogHandle))
            break;
    }
    EXPECT_TRUE(bLoweredShot && bDialogShot);
    // The dialog answers in the frame of the decide key; the screen, ticked
    // before it, takes the answer in the next.
    EXPECT_EQ(ClosedFrame, 61);
    EXPECT_FLOAT_EQ(Volume(TEXT("ConfigMusic")), Before) << "the volume from before the screen";
    EXPECT_FLOAT_EQ(PellMenu_GetSystemData().GetConfigItem(int32(EDaxConfigItem::MusicVolume)), Before);
    EXPECT_NE(Info()->ConfigFlags & 1u, 0u) << "left by back";
    EXPECT_FALSE(DaxMenuInfo_IsConfigOpen());
    EXPECT_EQ(Windows->FindWindow(Handle), nullptr) << "the screen went";
    EXPECT_EQ(Windows->FindWindow(DialogHandle), nullptr) << "and its dialog";
    CheckPicture(Context, "InfoScreenConfigClosed.png");
}

// The display-mode step needs the game engine's own client and viewport,
// which only the engine's start makes; this world has neither, so the walk
// leaves the window size alone.
TEST_F(InfoScreensEndToEnd, TheSettingsCaptureAKeyAndOkWritesTheIniAndRebuildsTheKeyMap)
{
    FImageTestContext Context(ViewX, ViewY);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    RunFrame(); // the controller's input is made in its first tick
    auto* Input = Cast<UQuorPlayerInput>(Controller->PlayerInput);
    ASSERT_NE(Input, nullptr);
    const std::string Decide = KeyOf("Enter", DAXSETTING_KEY_DECIDE), Cancel = KeyOf("SpaceBar", DAXSETTING_KEY_CANCEL);
    ASSERT_FALSE(Decide.empty() || Cancel.empty());
    const FName NewKey(TEXT("K"));
    ASSERT_TRUE(Input->FindVKeys(NewKey).empty()) << "K starts unbound";

    // Opened as the title opens it: the window manager makes the
    // controller, its Open makes the panels.
    DaxMenuInfo_SetSettingOpen(1);
    UDaxMenuInfoSettingCtrl* Ctrl = DaxMenuInfo_GetSettingCtrl();
    ASSERT_NE(Ctrl, nullptr);
    const int32 Handle = Info()->SettingHandle;
    for (int32 I = 0; I < 60 && !Ctrl->IsMainPanelOpen(); ++I)
        RunFrame();
    ASSERT_TRUE(Ctrl->IsMainPanelOpen());
    ASSERT_EQ(Ctrl->CurrentState, DAXSETTING_STATE_CATEGORY);
    ASSERT_EQ(Ctrl->Category, DAXSETTING_CATEGORY_SYSTEM);

    // Along the category row to the keyboard page: the second key of the
    // menu's "up" captured as K.
    ASSERT_NO_FATAL_FAILURE(StartKeyCapture(Ctrl));
    CheckPicture(Context, "InfoScreenSettingsCapture.png");
    Step("K", 10);
    EXPECT_EQ(Ctrl->ControlFlags & DAXSETTING_FLAG_CAPTURE, 0u) << "captured";
    const FName* Second = Ctrl->Working.GetKeySlot(DAXSETTING_ITEM_KEYBOARD_TYPE + 1, true);
    ASSERT_NE(Second, nullptr);
    EXPECT_EQ(*Second, NewKey);
    const TArray<uint8> Keys = Input->FindVKeys(NewKey);
    EXPECT_NE(std::find(Keys.begin(), Keys.end(), uint8(DAXSETTING_KEY_UP)), Keys.end())
        << "the key map rebuilt at once: K raises the menu's up";

    // OK: cancel to the category row (the OK button), decide.
    Step(Cancel, 6);
    ASSERT_EQ(Ctrl->CurrentState, DAXSETTING_STATE_CATEGORY);
    ASSERT_NE(Ctrl->ControlFlags & DAXSETTING_FLAG_ON_OK, 0u);
    CheckPicture(Context, "InfoScreenSettingsOnOk.png");
    Step(Decide, 30);
    EXPECT_FALSE(DaxMenuInfo_IsSettingOpen());
    EXPECT_EQ(Windows->FindWindow(Handle), nullptr) << "the screen went";
    CheckPicture(Context, "InfoScreenSettingsClosed.png");

    // The ini keys written and flushed (read again from disk); the stored
    // key settings hold K.
    GConfig->Reset();
    int32 X = 0;
    EXPECT_TRUE(GConfig->GetInt(TEXT("WinDrv.WindowsClient"), TEXT("StartupResolutionX"), X, GEngineIni));
    EXPECT_GT(X, 0);
    FString Language;
    EXPECT_TRUE(GConfig->GetString(TEXT("Engine.Engine"), TEXT("Language"), Language, GEngineIni));
    EXPECT_TRUE(StoredKeySettingBinds(NewKey, DAXSETTING_KEY_UP)) << "QuorKeySetting.ini holds the new binding";
    const TArray<uint8> After = Input->FindVKeys(NewKey);
    EXPECT_NE(std::find(After.begin(), After.end(), uint8(DAXSETTING_KEY_UP)), After.end());
}

// Saved in slot 1 of an empty save folder from the running field (music at
// 0.6), the music then set to 0.2, loaded back: the save's configuration
// block brings the music back.
TEST_F(InfoScreensEndToEnd, ASaveInSlotOneLoadsBack)
{
    FImageTestContext Context(ViewX, ViewY);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    RunFrame(); // the controller's input is made in its first tick
    ASSERT_NE(Cast<UQuorPlayerInput>(Controller->PlayerInput), nullptr);
    const std::string Down = KeyOf("S", DAXSAVELOAD_KEY_DOWN), Decide = KeyOf("Enter", DAXSAVELOAD_KEY_DECIDE);
    const std::string Cancel = KeyOf("SpaceBar", DAXSAVELOAD_KEY_CANCEL);
    ASSERT_FALSE(Down.empty() || Decide.empty() || Cancel.empty());
    const int32 Music = int32(EDaxConfigItem::MusicVolume);
    PellMenu_GetSystemData().SetConfigItem(Music, 0.6f);
    ASSERT_NEAR(Volume(TEXT("ConfigMusic")), 0.6f, 1e-5f);

    // Opens the screen in a mode and waits for its slot list.
    const auto OpenScreen = [&](EDaxSaveLoadMode Mode) -> UDaxMenuInfoSaveLoadCtrl*
    {
        DaxMenuInfo_SetSaveLoadOpen(1);
        DaxMenuInfo_SetSaveLoadMode(uint8(Mode));
        UDaxMenuInfoSaveLoadCtrl* Ctrl = DaxMenuInfo_GetSaveLoadCtrl();
        EXPECT_NE(Ctrl, nullptr);
        if (!Ctrl || !RunUntil([&] { return Ctrl->GetScreenState() == EDaxSaveLoadState::SlotSelect; }, 120))
            return nullptr;
        for (int32 I = 0; I < 30; ++I)
            RunFrame(); // the panels open
        return Ctrl;
    };
    // Decide, then the progress to its end; decide closes the finish note.
    const auto Work = [&](UDaxMenuInfoSaveLoadCtrl* Ctrl, const char* Picture)
    {
        Step(Decide, 2);
        ASSERT_TRUE(RunUntil([&] { return Ctrl->GetScreenState() == EDaxSaveLoadState::Finish; }, 300))
            << "state " << int32(Ctrl->GetScreenState());
        for (int32 I = 0; I < 20; ++I)
            RunFrame();
        CheckPicture(Context, Picture);
        Step(Decide, 10);
    };

    UDaxMenuInfoSaveLoadCtrl* Save = OpenScreen(EDaxSaveLoadMode::Save);
    ASSERT_NE(Save, nullptr);
    const int32 Handle = Info()->SaveLoadHandle;
    for (int32 I = 0; I < 8 && Save->GetCursorSlot() != 1; ++I)
        Step(Down, 6);
    ASSERT_EQ(Save->GetCursorSlot(), 1);
    CheckPicture(Context, "InfoScreenSaveSlot1.png");
    ASSERT_NO_FATAL_FAILURE(Work(Save, "InfoScreenSaveFinished.png"));
    ASSERT_EQ(Save->GetScreenState(), EDaxSaveLoadState::SlotSelect) << "back on the list after a save";
    const FDaxSaveSlotEntry* Saved = Save->FindSlot(1);
    ASSERT_NE(Saved, nullptr);
    EXPECT_TRUE(Saved->bExists);
    EXPECT_FALSE(Saved->bBroken);
    Step(Cancel, 2);
    ASSERT_TRUE(RunUntil([&] { return Windows->FindWindow(Handle) == nullptr; }, 120)) << "the save screen went";

    // The file is there and whole.
    TArray<uint8> Image;
    ASSERT_TRUE(GFileManager->LoadFileToArray(Image, *(SaveSlot_GetDirectory() + TEXT("\\savegame01"))));
    EXPECT_EQ(SaveFile_CheckImage(std::span<const uint8>(Image.data(), Image.size()), 1), ESaveResult::Ok);

    PellMenu_GetSystemData().SetConfigItem(Music, 0.2f);
    ASSERT_NEAR(Volume(TEXT("ConfigMusic")), 0.2f, 1e-5f);
    UDaxMenuInfoSaveLoadCtrl* Load = OpenScreen(EDaxSaveLoadMode::Load);
    ASSERT_NE(Load, nullptr);
    EXPECT_EQ(Load->GetCursorSlot(), 1) << "the cursor on the newest save";
    ASSERT_NO_FATAL_FAILURE(Work(Load, "InfoScreenLoadFinished.png"));
    EXPECT_TRUE(RunUntil([&] { return !DaxMenuInfo_IsSaveLoadOpen(); }, 120)) << "a load leaves the screen";
    EXPECT_NEAR(Volume(TEXT("ConfigMusic")), 0.6f, 1e-5f) << "the saved configuration";
    EXPECT_NEAR(PellMenu_GetSystemData().GetConfigItem(Music), 0.6f, 1e-5f);
}

// The vertical camera reverse default is the world's first player
// controller's flag.
TEST_F(InfoScreensEndToEnd, TheVerticalReverseDefaultIsTheFirstControllersFlag)
{
    for (const bool bFlag : {false, true, false})
    {
        Controller->bCameraReverseYDefault = bFlag;
        FDaxConfigValues Record;
        FDaxConfigValues::SetDefault(Record, int32(EDaxConfigItem::CameraReverseY));
        EXPECT_EQ(Record.GetItem(int32(EDaxConfigItem::CameraReverseY)), bFlag ? 1.0f : 0.0f) << bFlag;
        EXPECT_EQ(Record.CameraFlags, bFlag ? 2u : 0u) << "bit 1 only";
    }
}
} // namespace
