// The config, settings, stick and save/load screens as a player walks them,
// headless: from the title on TTL_0000 (its menu opens the settings, the
// load screen and, for a new game, the config) and on the field, where the
// info menu opens the save screen as the party menu will. Keys come from
// takes replayed through the pad replay; the key frames are compared with
// their fixtures and written for a person; what the walk changed (the ini
// files, the save folder, the sheets, the running game after a fresh start)
// is read back afterwards.
#include "Development/Src/QuorGame/Battle/Party/PartyData.h"
#include "Development/Src/QuorGame/Field/Player/QuorKeySetting.h"
#include "Development/Src/QuorGame/Menu/Info/DaxConfigValues.h"
#include "Development/Src/QuorGame/Menu/Info/DaxMenuInfo.h"
#include "Development/Src/QuorGame/Menu/Info/DaxSettingsValues.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoConfigCtrl.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSaveLoadCtrl.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSettingCtrl.h"
#include "Development/Src/QuorGame/Menu/Title/DaxMenuTitleloopTitleCtrl.h"
#include "Development/Src/QuorGame/Window/PellConfirmDialog.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"
#include "Tests/Content/Menu/InfoPanelsWalkTestKit.h"
#include "Tests/Content/ShopWalkSupport.h"
#include "Tests/Support/ImageTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class InfoPanelsEndToEnd : public FInfoPanelsWalkTest
{
protected:
    // A work value of the field's story (integer work 0, index 5).
    static constexpr int32 StoryWork = 5;

    // The walk's pad buttons, each checked against the key map: the menus
    // share their virtual keys (28 up ... 43 next tab).
    void TakeKeys()
    {
        Up = KeyOf("XboxTypeS_DPad_Up", DAXSETTING_KEY_UP);
        Down = KeyOf("XboxTypeS_DPad_Down", DAXSETTING_KEY_DOWN);
        Left = KeyOf("XboxTypeS_DPad_Left", DAXSETTING_KEY_LEFT);
        Decide = KeyOf("XboxTypeS_A", DAXSETTING_KEY_DECIDE);
        Cancel = KeyOf("XboxTypeS_B", DAXSETTING_KEY_CANCEL);
        Back = KeyOf("XboxTypeS_Start", DAXSETTING_KEY_BACK);
        NextTab = KeyOf("XboxTypeS_RightShoulder", DAXSETTING_KEY_NEXT_CATEGORY);
        PageDown = KeyOf("XboxTypeS_RightTrigger", DAXSETTING_KEY_JUMP_DOWN);
    }

    // The config of a new game from the title's menu, open and waiting.
    UDaxMenuInfoConfigCtrl* OpenNewGameConfig(UDaxMenuTitleloopTitleCtrl* Title)
    {
        for (int32 I = 0; I < 4 && Title->Cursor != DAXTITLE_ITEM_NEWGAME; ++I)
            Step(Up, 6);
        EXPECT_EQ(Title->Cursor, DAXTITLE_ITEM_NEWGAME);
        Step(Decide, 3);
        if (!RunUntil(
                [&] {
                    return Title->CurrentState == DAXTITLE_STATE_NEWGAME_CONFIG && DaxMenuInfo_IsConfigOpen();
                },
                120))
        {
            ADD_FAILURE() << "title state " << int32(Title->CurrentState);
            return nullptr;
        }
        auto* Config = Windows->FindWindow<UDaxMenuInfoConfigCtrl>(Info()->ConfigHandle);
        if (!Config ||
            !RunUntil(
                [&]
                { return Config->GetMainPanel() && Config->GetMainPanel()->GetState() == PELLWINDOW_OPEN; },
                60))
        {
            ADD_FAILURE() << "the config panel did not open";
            return nullptr;
        }
        return Config;
    }

    // The save screen opened on the field through the info menu, on its list.
    UDaxMenuInfoSaveLoadCtrl* OpenSaveScreen()
    {
        DaxMenuInfo_SetSaveLoadOpen(1);
        DaxMenuInfo_SetSaveLoadMode(uint8(EDaxSaveLoadMode::Save));
        UDaxMenuInfoSaveLoadCtrl* Ctrl = DaxMenuInfo_GetSaveLoadCtrl();
        if (!Ctrl || !RunUntil([&] { return Ctrl->GetScreenState() == EDaxSaveLoadState::SlotSelect; }, 120))
        {
            ADD_FAILURE() << "the save screen did not reach its list";
            return nullptr;
        }
        for (int32 I = 0; I < 30; ++I)
            RunFrame(); // the panels open
        return Ctrl;
    }

    void MoveSlotCursor(UDaxMenuInfoSaveLoadCtrl* Ctrl, int32 Slot)
    {
        for (int32 I = 0; I < 8 && Ctrl->GetCursorSlot() != Slot; ++I)
            Step(Ctrl->GetCursorSlot() < Slot ? Down : Up, 6);
        ASSERT_EQ(Ctrl->GetCursorSlot(), Slot);
    }

    // The confirm dialog Handle answered: its cursor moved to Choice, decide.
    void Answer(int32 Handle, int32 Choice)
    {
        auto* Dialog = Windows->FindWindow<UPellConfirmDialogWindow>(Handle);
        ASSERT_NE(Dialog, nullptr);
        ASSERT_TRUE(RunUntil([&] { return Dialog->State == PELLWINDOW_OPEN; }, 60));
        for (int32 I = 0; I < 2 && Dialog->Cursor != Choice; ++I)
            Step(Dialog->Cursor < Choice ? Down : Up, 6);
        ASSERT_EQ(Dialog->Cursor, Choice);
        Step(Decide, 3);
    }

    // From a decide on the list: the progress to its end and the finish note
    // closed. With pictures, the gauge half full and the finish flash at its
    // height are compared.
    void RunProgress(UDaxMenuInfoSaveLoadCtrl* Ctrl, const FImageTestContext* Context = nullptr)
    {
        bool bGauge = false, bFlash = false;
        for (int32 F = 0; F < 300 && Ctrl->GetScreenState() != EDaxSaveLoadState::Finish; ++F)
        {
            RunFrame();
            if (!Context)
                continue;
            if (!bGauge && Ctrl->GetScreenState() == EDaxSaveLoadState::Working && Ctrl->ProgressRate >= 0.5f)
            {
                bGauge = true;
                CheckPicture(*Context, "InfoPanelsWalkSaveGauge.png");
            }
            if (!bFlash && Ctrl->GetScreenState() == EDaxSaveLoadState::Settle && Ctrl->SettleTime >= 0.5f)
            {
                bFlash = true;
                CheckPicture(*Context, "InfoPanelsWalkSaveFlash.png");
            }
        }
        ASSERT_EQ(Ctrl->GetScreenState(), EDaxSaveLoadState::Finish)
            << "state " << int32(Ctrl->GetScreenState());
        if (Context)
        {
            EXPECT_TRUE(bGauge && bFlash) << "the gauge and the flash were seen";
        }
        for (int32 I = 0; I < 20; ++I)
            RunFrame();
        Step(Decide, 10);
    }

    std::string Up, Down, Left, Decide, Cancel, Back, NextTab, PageDown;
};

// The title's system item: the pad page by the tab key, the move stick
// assigned crosswise in the stick dialog, OK writes it. The load item shows
// the slots (a whole save, a cleared one, a broken one) and is left.
TEST_F(InfoPanelsEndToEnd, FromTheTitleTheSettingsAssignTheStickAndTheLoadListShowsTheSlots)
{
    FImageTestContext Context(ViewX, ViewY);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    RunFrame(); // the controller's input is made in its first tick
    ASSERT_NO_FATAL_FAILURE(TakeKeys());
    ASSERT_TRUE(WriteSave(1));
    ASSERT_TRUE(WriteSave(2, true, 2));
    ASSERT_TRUE(WriteBrokenSave(3));

    UDaxMenuTitleloopTitleCtrl* Title = OpenTitle();
    ASSERT_NE(Title, nullptr);

    // The settings, along the tab strip to the pad page.
    ASSERT_NO_FATAL_FAILURE(MoveTitleCursor(Title, DAXTITLE_ITEM_SYSTEM));
    Step(Decide, 3);
    UDaxMenuInfoSettingCtrl* Settings = DaxMenuInfo_GetSettingCtrl();
    ASSERT_NE(Settings, nullptr);
    ASSERT_TRUE(RunUntil([&] { return Settings->IsMainPanelOpen(); }, 60));
    for (int32 I = 0; I < 10; ++I)
        RunFrame();
    for (int32 Tab = 0; Tab < 3; ++Tab)
        Step(NextTab, 6);
    ASSERT_EQ(Settings->Category, DAXSETTING_CATEGORY_PAD);
    ASSERT_EQ(Settings->CurrentState, DAXSETTING_STATE_CATEGORY);
    CheckPicture(Context, "InfoPanelsWalkTabStrip.png");

    // Down the pad page by group jumps to the move stick; its dialog.
    Step(Decide, 6);
    ASSERT_EQ(Settings->CurrentState, DAXSETTING_STATE_PAD);
    for (int32 I = 0; I < 4 && Settings->PadCursor != DAX_SETTING_MOVE_STICK; ++I)
        Step(PageDown, 6);
    ASSERT_EQ(Settings->PadCursor, DAX_SETTING_MOVE_STICK);
    ASSERT_LE(Settings->Working.PadPreset, 1) << "the dialog reads the pad's own axes";
    Step(Decide, 3);
    ASSERT_TRUE(RunUntil(
        [&]
        {
            const UPellWindow* Panel = Settings->GetAnalogPanel();
            return Settings->CurrentState == DAXSETTING_STATE_ANALOG && Panel &&
                   Panel->GetState() == PELLWINDOW_OPEN;
        },
        60));
    ASSERT_EQ(Settings->AnalogStep, 0);

    // Up, down, left and right of the movement given as the stick's right,
    // left, up and down: each step takes the axis pushed furthest.
    struct FPush
    {
        float X, Y;
    };
    const FPush Pushes[4] = {{1.0f, 0.0f}, {-1.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, -1.0f}};
    for (int32 S = 0; S < 4; ++S)
    {
        PlayTake(StickTake(Pushes[S].X, Pushes[S].Y, Decide));
        ASSERT_EQ(Settings->AnalogStep, S + 1) << "step " << S;
    }
    EXPECT_EQ(Settings->ControlFlags & UDaxMenuInfoSettingCtrl::AnalogFinishFlag, 0u)
        << "the check starts on no";
    CheckPicture(Context, "InfoPanelsWalkAnalogStep4.png");
    Step(Up, 6);
    ASSERT_NE(Settings->ControlFlags & UDaxMenuInfoSettingCtrl::AnalogFinishFlag, 0u) << "yes";
    Step(Decide, 10);
    ASSERT_EQ(Settings->CurrentState, DAXSETTING_STATE_PAD) << "back on the pad page";
    const FDaxStickSlots& Move = Settings->Working.MoveStick;
    for (int32 S = 0; S < 4; ++S)
        EXPECT_EQ(Move.Keys[S].ToString().ToUtf8(), S < 2 ? "XboxTypeS_LeftX" : "XboxTypeS_LeftY")
            << "slot " << S;

    // OK: cancel to the category row, decide; the title takes its menu back.
    Step(Cancel, 6);
    ASSERT_NE(Settings->ControlFlags & DAXSETTING_FLAG_ON_OK, 0u);
    Step(Decide, 3);
    ASSERT_TRUE(RunUntil([&] { return !DaxMenuInfo_IsSettingOpen(); }, 60));
    ASSERT_TRUE(BackOnTitleMenu(Title)) << "state " << int32(Title->CurrentState);

    // The stored key setting moves with the new axes: each direction of the
    // movement (1 up, 2 down, 3 right, 4 left) on the axis pushed for it,
    // starting at 0.3 of the push, full at 0.9.
    const struct
    {
        const char* Axis;
        float Sign;
    } Directions[4] = {{"XboxTypeS_LeftX", 1.0f},
                       {"XboxTypeS_LeftX", -1.0f},
                       {"XboxTypeS_LeftY", -1.0f},
                       {"XboxTypeS_LeftY", 1.0f}};
    GConfig->Reset();
    UQuorKeySetting* Stored = ConstructObject<UQuorKeySetting>(GetTransientPackage());
    Stored->LoadConfig();
    for (int32 Direction = 1; Direction <= 4; ++Direction)
    {
        SCOPED_TRACE("direction " + std::to_string(Direction));
        const FQuorAxisDirBind* Found = nullptr;
        for (const FQuorAxisDirBind& Bind : Stored->AxisDirList)
            if (Bind.Direction == Direction)
                Found = &Bind;
        ASSERT_NE(Found, nullptr);
        const auto& Want = Directions[Direction - 1];
        EXPECT_EQ(Found->AxisName.ToString().ToUtf8(), Want.Axis);
        EXPECT_NEAR(Found->StartValue, 0.3f * Want.Sign, 1e-5f);
        EXPECT_NEAR(Found->FullValue, 0.9f * Want.Sign, 1e-5f);
    }

    // The load list: the whole save, the cleared one (twice) and the broken
    // one; left again with cancel.
    ASSERT_NO_FATAL_FAILURE(MoveTitleCursor(Title, DAXTITLE_ITEM_LOAD));
    Step(Decide, 3);
    ASSERT_TRUE(RunUntil([&] { return DaxMenuInfo_IsSaveLoadOpen(); }, 60));
    UDaxMenuInfoSaveLoadCtrl* Load = DaxMenuInfo_GetSaveLoadCtrl();
    ASSERT_NE(Load, nullptr);
    ASSERT_TRUE(RunUntil([&] { return Load->GetScreenState() == EDaxSaveLoadState::SlotSelect; }, 120));
    for (int32 I = 0; I < 30; ++I)
        RunFrame();
    ASSERT_NE(Load->FindSlot(3), nullptr);
    EXPECT_TRUE(Load->FindSlot(1)->bExists && !Load->FindSlot(1)->bCleared);
    EXPECT_TRUE(Load->FindSlot(2)->bCleared);
    EXPECT_EQ(Load->FindSlot(2)->ClearCount, 2);
    EXPECT_TRUE(Load->FindSlot(3)->bBroken);
    CheckPicture(Context, "InfoPanelsWalkLoadList.png");
    Step(Cancel, 3);
    ASSERT_TRUE(RunUntil([&] { return !DaxMenuInfo_IsSaveLoadOpen(); }, 120));
    ASSERT_TRUE(BackOnTitleMenu(Title)) << "state " << int32(Title->CurrentState);
}

// The title's new game opens the config: the brightness and the music
// lowered (heard at once), down the list into its last group, OK: the game
// starts with them.
TEST_F(InfoPanelsEndToEnd, FromTheTitleANewGamesConfigLowersBrightnessAndMusicAndStartsTheGame)
{
    FImageTestContext Context(ViewX, ViewY);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    RunFrame(); // the controller's input is made in its first tick
    ASSERT_NO_FATAL_FAILURE(TakeKeys());
    UDaxMenuTitleloopTitleCtrl* Title = OpenTitle();
    ASSERT_NE(Title, nullptr);

    // Its config from the defaults; the brightness and the music
    // two steps down, then down the list into its last group; OK.
    UDaxMenuInfoConfigCtrl* Config = OpenNewGameConfig(Title);
    ASSERT_NE(Config, nullptr);
    const int32 Brightness = int32(EDaxConfigItem::Brightness), Music = int32(EDaxConfigItem::MusicVolume);
    const float BrightnessBefore = Config->Working.GetItem(Brightness);
    ASSERT_EQ(Config->CursorRow, Brightness);
    Step(Left, 4);
    Step(Left, 4);
    const float BrightnessAfter = Config->Working.GetItem(Brightness);
    EXPECT_LT(BrightnessAfter, BrightnessBefore);
    for (int32 I = 0; I < 8 && Config->CursorRow < Music; ++I)
        Step(Down, 4);
    ASSERT_EQ(Config->CursorRow, Music);
    Step(Left, 4);
    Step(Left, 4);
    EXPECT_NEAR(Config->Working.GetItem(Music), 0.9f, 1e-5f);
    EXPECT_NEAR(Volume(TEXT("ConfigMusic")), 0.9f, 1e-5f) << "previewed at once";
    for (int32 I = 0; I < 8 && Config->CursorRow < int32(EDaxConfigItem::CameraAutoFollow); ++I)
        Step(Down, 4);
    ASSERT_EQ(Config->CursorRow, int32(EDaxConfigItem::CameraAutoFollow));
    {
        // Two frames into the step down to the last group: the list on its
        // way to bring the group into view.
        std::vector<FKeyInfoFrame> Take(3, TakeFrame());
        PressKey(Take, 0, Down.c_str());
        StartTake(Take, TakeNumber);
        RunFrame();
        RunFrame();
        const UDaxMenuInfoConfigPanelMain* Panel = Config->GetMainPanel();
        ASSERT_NE(Panel, nullptr);
        EXPECT_LT(Panel->ScrollTarget, Panel->Scroll) << "the list moves up";
        EXPECT_LT(Panel->Scroll, 0.0f) << "and has moved";
        CheckPicture(Context, "InfoPanelsWalkConfigScroll.png");
        RunFrame();
        End_KeyInfoReplay();
        for (int32 I = 0; I < 6; ++I)
            RunFrame();
    }
    EXPECT_EQ(Config->CursorRow, int32(EDaxConfigItem::Vibration));
    Step(Cancel, 4);
    ASSERT_EQ(Config->CursorRow, DAXCONFIG_ROW_OK) << "cancel goes to OK";
    Step(Decide, 3);
    ASSERT_TRUE(RunUntil([&] { return Titleloop()->IsTitleOpen() == 0; }, 300))
        << "state " << int32(Title->CurrentState);
    EXPECT_FALSE(Info()->IsConfigCancelled());
    EXPECT_NE(GQuorGlobal->Flags & DAXTITLE_GLOBAL_FIRST, 0u) << "a new game started";
    EXPECT_EQ(GQuorGlobal->Flags & DAXTITLE_GLOBAL_LOADED, 0u);
    EXPECT_FALSE(GQuorField->TargetMapName.IsEmpty()) << "the jump to the new game's map";
    EXPECT_NEAR(PellMenu_GetSystemData().GetConfigItem(Music), 0.9f, 1e-5f);
    EXPECT_NEAR(PellMenu_GetSystemData().GetConfigItem(Brightness), BrightnessAfter, 1e-5f);
    EXPECT_NEAR(Volume(TEXT("ConfigMusic")), 0.9f, 1e-5f);
    EXPECT_TRUE(Commands.empty()) << Commands.front();
}

// On the field the save screen saves in slot 1 and overwrites slot 2; the
// program ends, the game changes no more; a fresh start loads slot 1 from
// the title: the field, the party, the system data and the config are what
// was saved.
TEST_F(InfoPanelsEndToEnd, SavedOnTheFieldAndLoadedAfterAFreshStartTheGameIsAsSaved)
{
    FImageTestContext Context(ViewX, ViewY);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    RunFrame();
    ASSERT_NO_FATAL_FAILURE(TakeKeys());
    const int32 Music = int32(EDaxConfigItem::MusicVolume);
    ASSERT_TRUE(WriteSave(2)) << "an older save in slot 2";
    const std::vector<uint8> Older = SlotImage(2);

    // The game as it is saved: the leader's hit points, the music, the
    // field's map and a work value of its story.
    FUnitParamRow* Leader = PartyData_Character(0);
    ASSERT_NE(Leader, nullptr);
    Leader->km_hp_now = int16(Leader->km_hp_now + 7);
    const int32 LeaderHp = Leader->km_hp_now;
    PellMenu_GetSystemData().SetConfigItem(Music, 0.6f);
    GQuorField->CurrentMapName = TEXT("TST_0030");
    GQuorField->SetWorkById(StoryWork, 4321);

    UDaxMenuInfoSaveLoadCtrl* Save = OpenSaveScreen();
    ASSERT_NE(Save, nullptr);
    ASSERT_NO_FATAL_FAILURE(MoveSlotCursor(Save, 1));
    Step(Decide, 2);
    ASSERT_NO_FATAL_FAILURE(RunProgress(Save, &Context));
    ASSERT_EQ(Save->GetScreenState(), EDaxSaveLoadState::SlotSelect) << "back on the list";
    EXPECT_TRUE(Save->FindSlot(1)->bExists);

    // Slot 2 asks before it is overwritten: yes.
    ASSERT_NO_FATAL_FAILURE(MoveSlotCursor(Save, 2));
    Step(Decide, 10);
    ASSERT_EQ(Save->GetScreenState(), EDaxSaveLoadState::SaveConfirm);
    ASSERT_NO_FATAL_FAILURE(Answer(Save->ConfirmHandle, PELLCONFIRM_YES));
    ASSERT_NO_FATAL_FAILURE(RunProgress(Save));
    Step(Cancel, 2);
    ASSERT_TRUE(RunUntil([&] { return !DaxMenuInfo_IsSaveLoadOpen(); }, 120)) << "the save screen went";

    // Both files whole; slot 2 no longer the older save, and the two hold
    // the same game.
    const std::vector<uint8> First = SlotImage(1), Second = SlotImage(2);
    ASSERT_EQ(SaveFile_CheckImage(First, 1), ESaveResult::Ok);
    ASSERT_EQ(SaveFile_CheckImage(Second, 2), ESaveResult::Ok);
    EXPECT_NE(Second, Older);
    ASSERT_EQ(First.size(), Second.size());
    for (const FSection& Section : Sections())
        EXPECT_EQ(SectionDifference(First, Second, Section), "");

    // The running game moves on, then the program ends and starts again.
    Leader->km_hp_now = int16(LeaderHp + 1);
    PellMenu_GetSystemData().SetConfigItem(Music, 0.2f);
    ASSERT_NO_FATAL_FAILURE(RestartProgram());
    RunFrame();
    ASSERT_NO_FATAL_FAILURE(TakeKeys());
    ASSERT_NE(PartyData_Character(0), nullptr);
    EXPECT_NE(PartyData_Character(0)->km_hp_now, LeaderHp) << "a fresh start's party";
    EXPECT_EQ(GQuorField->GetWorkById(StoryWork), 0);

    UDaxMenuTitleloopTitleCtrl* Title = OpenTitle();
    ASSERT_NE(Title, nullptr);
    EXPECT_EQ(Title->Cursor, DAXTITLE_ITEM_LOAD) << "the saves found";
    Step(Decide, 3);
    ASSERT_TRUE(RunUntil([&] { return DaxMenuInfo_IsSaveLoadOpen(); }, 60));
    UDaxMenuInfoSaveLoadCtrl* Load = DaxMenuInfo_GetSaveLoadCtrl();
    ASSERT_NE(Load, nullptr);
    ASSERT_TRUE(RunUntil([&] { return Load->GetScreenState() == EDaxSaveLoadState::SlotSelect; }, 120));
    for (int32 I = 0; I < 30; ++I)
        RunFrame();
    EXPECT_EQ(Load->GetCursorSlot(), 2) << "the cursor on the newest save";
    ASSERT_NO_FATAL_FAILURE(MoveSlotCursor(Load, 1));
    Step(Decide, 2);
    ASSERT_TRUE(RunUntil([&] { return Load->GetScreenState() == EDaxSaveLoadState::Finish; }, 300))
        << "state " << int32(Load->GetScreenState());

    // The field's state holds the saved map (the jump there is the load
    // callback's). Arrived there, what a save would write is the file:
    // settings, system data, field and sheets byte for byte; the config is
    // in effect.
    EXPECT_EQ(GQuorField->GetStateMapName().ToUtf8(), "TST_0030");
    EXPECT_EQ(GQuorField->GetWorkById(StoryWork), 4321) << "the field";
    ASSERT_NE(PartyData_Character(0), nullptr);
    EXPECT_EQ(PartyData_Character(0)->km_hp_now, LeaderHp) << "the party";
    EXPECT_NEAR(Volume(TEXT("ConfigMusic")), 0.6f, 1e-5f) << "the saved config in effect";
    EXPECT_NEAR(PellMenu_GetSystemData().GetConfigItem(Music), 0.6f, 1e-5f);
    const FString TitleMap = GQuorField->CurrentMapName;
    GQuorField->CurrentMapName = GQuorField->GetStateMapName();
    const std::vector<uint8> Loaded = RunningImage(First);
    GQuorField->CurrentMapName = TitleMap;
    ASSERT_EQ(Loaded.size(), First.size());
    for (const FSection& Section : Sections())
        EXPECT_EQ(SectionDifference(First, Loaded, Section), "");

    // The title goes on into the loaded game.
    Step(Decide, 3);
    ASSERT_TRUE(RunUntil([&] { return Titleloop()->IsTitleOpen() == 0; }, 200))
        << "state " << int32(Title->CurrentState);
    EXPECT_EQ(GQuorGlobal->Flags & (DAXTITLE_GLOBAL_FIRST | DAXTITLE_GLOBAL_LOADED),
              DAXTITLE_GLOBAL_FIRST | DAXTITLE_GLOBAL_LOADED);
    EXPECT_EQ(PartyData_Character(0)->km_hp_now, LeaderHp);
    EXPECT_EQ(GQuorField->GetWorkById(StoryWork), 4321);
}

// On the field the save screen's overwrite declined and the screen left;
// then from the title a new game's config changed and backed out of (yes to
// losing the change): the ini files, the save folder and the sheets are as
// before.
TEST_F(InfoPanelsEndToEnd, ADeclinedOverwriteAndACancelledConfigChangeNoRecord)
{
    RunFrame();
    ASSERT_NO_FATAL_FAILURE(TakeKeys());
    ASSERT_TRUE(WriteSave(1));
    const FFileBytes IniBefore = ConfigBytes(), SavesBefore = FolderBytes(SaveFolder());
    const std::vector<std::vector<uint8>> SheetsBefore = AllSheetBytes();
    ASSERT_FALSE(IniBefore.empty());
    ASSERT_EQ(SavesBefore.size(), 1u);
    ASSERT_FALSE(SheetsBefore.empty());

    // The save screen opened and left once (the info menu's help lines take
    // their texts), then again on slot 1: overwrite? no; then left. The
    // second opening leaves the UI effect actor's components and the message
    // texts as it found them.
    ASSERT_NE(OpenSaveScreen(), nullptr);
    Step(Cancel, 2);
    ASSERT_TRUE(RunUntil([&] { return !DaxMenuInfo_IsSaveLoadOpen(); }, 120)) << "the save screen went";
    for (int32 I = 0; I < 10; ++I)
        RunFrame();
    const int32 Effects = ShopWalk::CountEffects(), Texts = ShopWalk::CountTexts();
    UDaxMenuInfoSaveLoadCtrl* Save = OpenSaveScreen();
    ASSERT_NE(Save, nullptr);
    ASSERT_NO_FATAL_FAILURE(MoveSlotCursor(Save, 1));
    Step(Decide, 10);
    ASSERT_EQ(Save->GetScreenState(), EDaxSaveLoadState::SaveConfirm);
    ASSERT_NO_FATAL_FAILURE(Answer(Save->ConfirmHandle, PELLCONFIRM_NO));
    ASSERT_TRUE(RunUntil([&] { return Save->GetScreenState() == EDaxSaveLoadState::SlotSelect; }, 60));
    Step(Cancel, 2);
    ASSERT_TRUE(RunUntil([&] { return !DaxMenuInfo_IsSaveLoadOpen(); }, 120)) << "the save screen went";
    for (int32 I = 0; I < 10; ++I)
        RunFrame();
    EXPECT_EQ(ShopWalk::CountEffects(), Effects);
    EXPECT_EQ(ShopWalk::CountTexts(), Texts);

    // The title's new game: the music a step down, back, yes.
    UDaxMenuTitleloopTitleCtrl* Title = OpenTitle();
    ASSERT_NE(Title, nullptr);
    UDaxMenuInfoConfigCtrl* Config = OpenNewGameConfig(Title);
    ASSERT_NE(Config, nullptr);
    const int32 Music = int32(EDaxConfigItem::MusicVolume);
    for (int32 I = 0; I < 8 && Config->CursorRow < Music; ++I)
        Step(Down, 4);
    ASSERT_EQ(Config->CursorRow, Music);
    Step(Left, 4);
    EXPECT_NEAR(Volume(TEXT("ConfigMusic")), 0.95f, 1e-5f);
    Step(Back, 20);
    ASSERT_NO_FATAL_FAILURE(Answer(Config->BackConfirmHandle, PELLCONFIRM_YES));
    ASSERT_TRUE(BackOnTitleMenu(Title)) << "state " << int32(Title->CurrentState);
    EXPECT_TRUE(Info()->IsConfigCancelled());
    EXPECT_EQ(Titleloop()->IsTitleOpen(), 1) << "no game started";
    EXPECT_FLOAT_EQ(Volume(TEXT("ConfigMusic")), 1.0f);

    EXPECT_EQ(ConfigBytes(), IniBefore) << "the ini files";
    EXPECT_EQ(FolderBytes(SaveFolder()), SavesBefore) << "the save folder";
    const std::vector<std::vector<uint8>> SheetsAfter = AllSheetBytes();
    ASSERT_EQ(SheetsAfter.size(), SheetsBefore.size());
    for (size_t Sheet = 0; Sheet < SheetsAfter.size(); ++Sheet)
        EXPECT_EQ(SheetsAfter[Sheet], SheetsBefore[Sheet]) << "sheet " << Sheet;
}
} // namespace
