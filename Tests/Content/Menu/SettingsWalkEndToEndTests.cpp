// The settings screen walked as a person walks it, headless: the title map's
// level opens the title, its system item opens the settings, and takes of
// key input replayed through the pad replay go through every page to its
// last row, open pull-downs, assign a key and leave with OK or with back.
// The frames of each page (at its top and at its end) and of the open
// pull-downs are compared with their fixtures and written for a person to
// look at; the ini files and the key map are read back afterwards.
#include "Development/Src/QuorGame/Field/Player/QuorPlayerInput.h"
#include "Development/Src/QuorGame/Menu/Info/DaxMenuInfo.h"
#include "Development/Src/QuorGame/Menu/Info/DaxSettingsValues.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSettingCtrl.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSettingPanelMain.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSettingPanelPulldown.h"
#include "Development/Src/QuorGame/Menu/Title/DaxMenuTitleloopBenchtitle.h"
#include "Development/Src/QuorGame/Menu/Title/DaxMenuTitleloopTitleCtrl.h"
#include "Development/Src/QuorGame/Window/PellConfirmDialog.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"
#include "Platform/Core/Config.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/GameClient.h"
#include "Platform/Win32/Display.h"
#include "Tests/Content/Menu/MenuWalkTestKit.h"
#include "Tests/Support/ImageTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace
{
class SettingsWalkEndToEnd : public FMenuWalkTest
{
protected:
    SettingsWalkEndToEnd() : FMenuWalkTest(66) {}

    void SetUp() override
    {
        EnterWalkTree();
        // The voice language of the engine ini, as the program's start sets it.
        SavedVoiceLanguage = appGetVoiceLanguage();
        FString Voice = TEXT("JA");
        GConfig->GetString(TEXT("Engine.Engine"), TEXT("LanguageVoice"), Voice, GEngineIni);
        appSetVoiceLanguage(Voice);
        CopyMaps({"TTL_0000_MP0"});
        NameTitleClasses();
        NameInfoScreenClasses();
        DaxMenuTitleloopTitle_GetRunValues() = {};
        ASSERT_NO_FATAL_FAILURE(StartWalkGame());
        // The save task steps its listings (the title's check for a save
        // among them) on the program's draw mode.
        EnterProgramDrawMode();
        DaxBenchtitle_GetLinks().IsRunRequested = [] { return false; };
        RecordConsoleCommands();
        RunFrame(); // the controller's input is made in its first tick
        ASSERT_NE(Cast<UQuorPlayerInput>(Controller->PlayerInput), nullptr);
        Down = KeyOf("S", DAXSETTING_KEY_DOWN);
        Right = KeyOf("D", DAXSETTING_KEY_RIGHT);
        Decide = KeyOf("Enter", DAXSETTING_KEY_DECIDE);
        Cancel = KeyOf("SpaceBar", DAXSETTING_KEY_CANCEL);
        Back = KeyOf("Tab", DAXSETTING_KEY_BACK);
        JumpDown = KeyOf("PageDown", DAXSETTING_KEY_JUMP_DOWN);
        NextCategory = KeyOf("E", DAXSETTING_KEY_NEXT_CATEGORY);
        for (const std::string* Key : {&Down, &Right, &Decide, &Cancel, &Back, &JumpDown, &NextCategory})
            ASSERT_FALSE(Key->empty());
    }
    void TearDown() override
    {
        DaxMenuTitleloopTitle_GetRunValues() = {};
        EndWalk();
        appSetVoiceLanguage(SavedVoiceLanguage);
        if (bEngineClient)
            appForceHeadless(false);
    }

    // The engine's own client and viewport, headless, as the program's start
    // makes them (the display-mode step resizes them); the walk's world and
    // its viewport client stay current.
    void StartEngineClient()
    {
        namespace fs = std::filesystem;
        fs::create_directories(Tree.Path / "QuorGame/Maps");
        std::ofstream(Tree.Path / "QuorGame/Maps/Start.umap", std::ios::binary);
        appForceHeadless(true);
        bEngineClient = true;
        auto* Engine = Cast<UGameEngine>(GEngine);
        ASSERT_NE(Engine, nullptr);
        Engine->StartMap = TEXT("Start");
        UWorld* KeptWorld = GWorld;
        UGameViewportClient* KeptViewport = Engine->GameViewport;
        Engine->Init();
        GWorld = KeptWorld;
        Engine->GameViewport = KeptViewport;
        ASSERT_NE(Engine->GetClient(), nullptr);
    }

    // The title opened (once), its cursor on the system item, decided: the
    // settings open over the title on the category row of the system page.
    UDaxMenuInfoSettingCtrl* OpenSettingsFromTitle()
    {
        if (!Title)
            Title = OpenTitle();
        if (!Title)
            return nullptr;
        MoveTitleCursor(Title, DAXTITLE_ITEM_SYSTEM);
        if (::testing::Test::HasFatalFailure())
            return nullptr;
        Step(Decide, 3);
        EXPECT_EQ(Title->CurrentState, DAXTITLE_STATE_SYSTEM);
        UDaxMenuInfoSettingCtrl* Settings = DaxMenuInfo_GetSettingCtrl();
        if (!Settings || !RunUntil([&] { return Settings->IsMainPanelOpen(); }, 60))
        {
            ADD_FAILURE() << "the settings did not open";
            return nullptr;
        }
        Handle = Info()->SettingHandle;
        for (int32 I = 0; I < 10; ++I)
            RunFrame();
        EXPECT_EQ(Settings->CurrentState, DAXSETTING_STATE_CATEGORY);
        EXPECT_EQ(Settings->Category, DAXSETTING_CATEGORY_SYSTEM);
        return Settings;
    }

    // The page cursor taken to Last: page down while it jumps, then down
    // one row at a time; the page stays State.
    void WalkToLastRow(UDaxMenuInfoSettingCtrl* Settings, uint8 State, int32& Cursor, int32 Last)
    {
        for (int32 I = 0; I < 12 && Cursor < Last; ++I)
        {
            const int32 Before = Cursor;
            Step(JumpDown, 3);
            if (Cursor == Before)
                break;
        }
        for (int32 I = 0; I < 60 && Cursor < Last; ++I)
            Step(Down, 3);
        ASSERT_EQ(Cursor, Last);
        ASSERT_EQ(Settings->CurrentState, State);
        // The auto-scroll settles on the last row's group.
        const UDaxMenuInfoSettingPanelMain* Panel = Settings->GetMainPanel();
        ASSERT_NE(Panel, nullptr);
        const int32 Page = int32(State) - 1;
        for (int32 I = 0; I < 300 && Panel->m_PageScroll[Page] != Panel->m_PageScrollTarget[Page]; ++I)
            RunFrame();
        ASSERT_EQ(Panel->m_PageScroll[Page], Panel->m_PageScrollTarget[Page]) << "the page scrolled to its end";
        RunFrame();
    }

    // The next category's page, entered from a page with its category key.
    void NextPage(UDaxMenuInfoSettingCtrl* Settings, int32 Category)
    {
        Step(NextCategory, 3);
        ASSERT_EQ(Settings->Category, Category);
        ASSERT_EQ(Settings->CurrentState, uint8(Category + 1));
        for (int32 I = 0; I < 6; ++I)
            RunFrame();
    }

    // Decide on the cursor row opens the pull-down; its panel comes up.
    void OpenPulldown(UDaxMenuInfoSettingCtrl* Settings)
    {
        Step(Decide, 3);
        ASSERT_EQ(Settings->CurrentState, DAXSETTING_STATE_PULLDOWN);
        ASSERT_NE(Settings->GetPulldownPanel(), nullptr);
        ASSERT_TRUE(RunUntil([&] { return Settings->GetPulldownPanel()->GetState() == PELLWINDOW_OPEN; }, 60));
        for (int32 I = 0; I < 10; ++I)
            RunFrame();
    }

    // On the keyboard page at row 21: down to the menu's "up", right to its
    // second key, decide, K: K is captured there.
    void AssignSecondUpKey(UDaxMenuInfoSettingCtrl* Settings)
    {
        Step(Down, 3);
        ASSERT_EQ(Settings->KeyCursor, DAXSETTING_ITEM_KEYBOARD_TYPE + 1) << "the menu's up";
        Step(Right, 3);
        ASSERT_EQ(Settings->KeySlot, 1);
        Step(Decide, 3);
        ASSERT_NE(Settings->ControlFlags & DAXSETTING_FLAG_CAPTURE, 0u) << "capturing";
        Step("K", 6);
        ASSERT_EQ(Settings->ControlFlags & DAXSETTING_FLAG_CAPTURE, 0u) << "captured";
        const FName* Second = Settings->Working.GetKeySlot(DAXSETTING_ITEM_KEYBOARD_TYPE + 1, true);
        ASSERT_NE(Second, nullptr);
        ASSERT_EQ(*Second, NewKey);
    }

    // The settings gone and the title's menu back.
    void ExpectBackOnTheTitle()
    {
        ASSERT_TRUE(RunUntil([&] { return !DaxMenuInfo_IsSettingOpen(); }, 60));
        EXPECT_TRUE(RunUntil([&] { return Windows->FindWindow(Handle) == nullptr; }, 60)) << "the screen went";
        ASSERT_TRUE(RunUntil([&] { return Title->CurrentState == DAXTITLE_STATE_MENU &&
                                          Title->IsPanelOpen(DAXTITLE_SLOT_MENU); },
                             120))
            << "state " << int32(Title->CurrentState);
        EXPECT_EQ(Title->Cursor, DAXTITLE_ITEM_SYSTEM);
        EXPECT_TRUE(Commands.empty()) << Commands.front();
    }

    // Every ini file of the walk's tree, by its path, with its bytes.
    std::map<std::string, std::string> IniFiles() const
    {
        namespace fs = std::filesystem;
        std::map<std::string, std::string> Files;
        for (const fs::directory_entry& E : fs::recursive_directory_iterator(Tree.Path))
        {
            if (!E.is_regular_file() || E.path().extension() != ".ini")
                continue;
            std::ifstream In(E.path(), std::ios::binary);
            std::ostringstream Bytes;
            Bytes << In.rdbuf();
            Files[fs::relative(E.path(), Tree.Path).generic_string()] = Bytes.str();
        }
        return Files;
    }

    // The lines where two texts part, for a failure's message.
    static std::string FirstDifference(const std::string& Was, const std::string& Is)
    {
        const size_t At = size_t(std::mismatch(Was.begin(), Was.end(), Is.begin(), Is.end()).first - Was.begin());
        const size_t From = Was.rfind('\n', At == 0 ? 0 : At - 1);
        const size_t Start = From == std::string::npos ? 0 : From + 1;
        return "was: " + Was.substr(Start, 160) + "\nis:  " + Is.substr(std::min(Start, Is.size()), 160);
    }
    static int32 EngineInt(const TCHAR* Section, const TCHAR* Key)
    {
        int32 Value = -1;
        EXPECT_TRUE(GConfig->GetInt(Section, Key, Value, GEngineIni)) << FString(Key).ToUtf8();
        return Value;
    }
    static bool Binds(FName Key, uint8 VKey, const UQuorPlayerInput* Input)
    {
        const TArray<uint8> Keys = Input->FindVKeys(Key);
        return std::find(Keys.begin(), Keys.end(), VKey) != Keys.end();
    }

    std::string Down, Right, Decide, Cancel, Back, JumpDown, NextCategory;
    const FName NewKey{TEXT("K")};
    UDaxMenuTitleloopTitleCtrl* Title = nullptr;
    int32 Handle = -1;
    bool bEngineClient = false;
    FString SavedVoiceLanguage;
};

// Every page from its top to its last row; the resolution pull-down picks
// the next size, the keyboard-type pull-down is cancelled, the second key of
// the menu's "up" becomes K; OK writes what was chosen.
TEST_F(SettingsWalkEndToEnd, EveryPageToItsLastRowAPickACancelledPullDownAKeyAndOk)
{
    FImageTestContext Context(ViewX, ViewY);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    auto* Input = Cast<UQuorPlayerInput>(Controller->PlayerInput);
    ASSERT_TRUE(Input->FindVKeys(NewKey).empty()) << "K starts unbound";
    UDaxMenuInfoSettingCtrl* Settings = OpenSettingsFromTitle();
    ASSERT_NE(Settings, nullptr);
    const FDaxSettingValues Opened = Settings->AsOpened;
    ASSERT_GE(Settings->Resolutions.size(), 2u) << "a list to pick from";
    const FName FirstUp = *Settings->Working.GetKeySlot(DAXSETTING_ITEM_KEYBOARD_TYPE + 1, false);
    const FName SecondUp = *Settings->Working.GetKeySlot(DAXSETTING_ITEM_KEYBOARD_TYPE + 1, true);
    ASSERT_NE(SecondUp, NewKey);

    // The system page; decide on the resolution opens its list on the
    // opened mode; down one and decide.
    Step(Down, 3);
    ASSERT_EQ(Settings->CurrentState, DAXSETTING_STATE_SYSTEM);
    ASSERT_EQ(Settings->SystemCursor, DAXSETTING_ITEM_DISPLAY_MODE);
    for (int32 I = 0; I < 6; ++I)
        RunFrame();
    CheckPicture(Context, "SettingsWalkSystemTop.png");
    ASSERT_NO_FATAL_FAILURE(OpenPulldown(Settings));
    EXPECT_EQ(Settings->GetPulldownPanel()->GetItemCount(), int32(Settings->Resolutions.size()));
    const FDaxResolutionEntry& Current = Settings->Resolutions[size_t(Settings->PulldownCursor)];
    EXPECT_EQ(Current.Width, Opened.ResolutionX) << "the list opens on the opened mode";
    EXPECT_EQ(Current.Height, Opened.ResolutionY);
    const int32 Picked = (Settings->PulldownCursor + 1) % int32(Settings->Resolutions.size());
    Step(Down, 3);
    ASSERT_EQ(Settings->PulldownCursor, Picked);
    for (int32 I = 0; I < 4; ++I)
        RunFrame();
    CheckPicture(Context, "SettingsWalkResolutionPulldown.png");
    // The list hangs from the resolution row's box, inside the list area.
    EXPECT_GT(Settings->PulldownAnchor.X, 80.0f) << Settings->PulldownAnchor.Y;
    EXPECT_GE(Settings->PulldownAnchor.Y, 140.0f);
    EXPECT_LT(Settings->PulldownAnchor.Y, 620.0f);
    Step(Decide, 6);
    ASSERT_EQ(Settings->CurrentState, DAXSETTING_STATE_SYSTEM) << "back on the page";
    // This world has no game client to resize, so the mode cannot be shown
    // and asked for: the working mode stays the opened one.
    EXPECT_EQ(Settings->Working.ResolutionX, Opened.ResolutionX);
    EXPECT_EQ(Settings->Working.ResolutionY, Opened.ResolutionY);
    ASSERT_NO_FATAL_FAILURE(WalkToLastRow(Settings, DAXSETTING_STATE_SYSTEM, Settings->SystemCursor,
                                          DAXSETTING_SYSTEM_LAST));
    CheckPicture(Context, "SettingsWalkSystemEnd.png");

    // The graphics page.
    ASSERT_NO_FATAL_FAILURE(NextPage(Settings, DAXSETTING_CATEGORY_GRAPHICS));
    EXPECT_EQ(Settings->GraphicsCursor, DAXSETTING_GRAPHICS_FIRST);
    CheckPicture(Context, "SettingsWalkGraphicsTop.png");
    ASSERT_NO_FATAL_FAILURE(WalkToLastRow(Settings, DAXSETTING_STATE_GRAPHICS, Settings->GraphicsCursor,
                                          DAXSETTING_GRAPHICS_LAST));
    CheckPicture(Context, "SettingsWalkGraphicsEnd.png");

    // The keyboard page: the keyboard-type list opened and cancelled, the key
    // assigned, then down to the reset row.
    ASSERT_NO_FATAL_FAILURE(NextPage(Settings, DAXSETTING_CATEGORY_KEYBOARD));
    EXPECT_EQ(Settings->KeyCursor, DAXSETTING_ITEM_KEYBOARD_TYPE);
    CheckPicture(Context, "SettingsWalkKeyboardTop.png");
    ASSERT_NO_FATAL_FAILURE(OpenPulldown(Settings));
    EXPECT_EQ(Settings->GetPulldownPanel()->GetItemCount(), int32(Settings->KeyboardTypeNames.size()));
    EXPECT_EQ(Settings->PulldownCursor, Opened.KeyboardType);
    CheckPicture(Context, "SettingsWalkKeyboardTypePulldown.png");
    if (Settings->KeyboardTypeNames.size() > 1)
    {
        Step(Down, 3);
        EXPECT_NE(Settings->PulldownCursor, Opened.KeyboardType) << "another type under the cursor";
    }
    Step(Cancel, 6);
    ASSERT_EQ(Settings->CurrentState, DAXSETTING_STATE_KEYBOARD);
    EXPECT_EQ(Settings->Working.KeyboardType, Opened.KeyboardType) << "cancelled";
    EXPECT_LE(Settings->DialogHandles[DAXSETTING_DIALOG_KEYBOARD_TYPE], 0) << "nothing asked";
    ASSERT_NO_FATAL_FAILURE(AssignSecondUpKey(Settings));
    EXPECT_TRUE(Binds(NewKey, DAXSETTING_KEY_UP, Input)) << "the key map rebuilt at once";
    ASSERT_NO_FATAL_FAILURE(WalkToLastRow(Settings, DAXSETTING_STATE_KEYBOARD, Settings->KeyCursor,
                                          DAXSETTING_KEYBOARD_LAST));
    CheckPicture(Context, "SettingsWalkKeyboardEnd.png");

    // The pad and mouse pages.
    ASSERT_NO_FATAL_FAILURE(NextPage(Settings, DAXSETTING_CATEGORY_PAD));
    EXPECT_EQ(Settings->PadCursor, DAXSETTING_PAD_FIRST);
    CheckPicture(Context, "SettingsWalkPadTop.png");
    ASSERT_NO_FATAL_FAILURE(WalkToLastRow(Settings, DAXSETTING_STATE_PAD, Settings->PadCursor, DAXSETTING_PAD_LAST));
    CheckPicture(Context, "SettingsWalkPadEnd.png");
    ASSERT_NO_FATAL_FAILURE(NextPage(Settings, DAXSETTING_CATEGORY_MOUSE));
    EXPECT_EQ(Settings->MouseCursor, DAXSETTING_MOUSE_FIRST);
    CheckPicture(Context, "SettingsWalkMouseTop.png");
    ASSERT_NO_FATAL_FAILURE(WalkToLastRow(Settings, DAXSETTING_STATE_MOUSE, Settings->MouseCursor,
                                          DAXSETTING_MOUSE_LAST));
    CheckPicture(Context, "SettingsWalkMouseEnd.png");

    // Walking the pages changed nothing but the key.
    FDaxSettingValues Expected = Opened;
    *Expected.GetKeySlot(DAXSETTING_ITEM_KEYBOARD_TYPE + 1, true) = NewKey;
    EXPECT_TRUE(Settings->Working == Expected);

    // Down past the last row reaches OK; decide leaves.
    Step(Down, 3);
    ASSERT_EQ(Settings->CurrentState, DAXSETTING_STATE_CATEGORY);
    ASSERT_NE(Settings->ControlFlags & DAXSETTING_FLAG_ON_OK, 0u);
    Step(Decide, 3);
    ASSERT_NO_FATAL_FAILURE(ExpectBackOnTheTitle());
    EXPECT_EQ(Title->RebootMessage, -1) << "nothing chosen needs a restart";

    // Read again from disk: the mode and the keyboard type as opened, the
    // key map and the stored key setting with K.
    GConfig->Reset();
    EXPECT_EQ(EngineInt(TEXT("WinDrv.WindowsClient"), TEXT("StartupResolutionX")), Opened.ResolutionX);
    EXPECT_EQ(EngineInt(TEXT("WinDrv.WindowsClient"), TEXT("StartupResolutionY")), Opened.ResolutionY);
    EXPECT_EQ(EngineInt(TEXT("Engine.Engine"), TEXT("nSettingInputKeyboardType")), Opened.KeyboardType);
    EXPECT_TRUE(StoredKeySettingBinds(NewKey, DAXSETTING_KEY_UP)) << "the stored key setting holds K";
    EXPECT_TRUE(Binds(NewKey, DAXSETTING_KEY_UP, Input));
    EXPECT_TRUE(Binds(FirstUp, DAXSETTING_KEY_UP, Input)) << "the first key of up kept";
    EXPECT_FALSE(Binds(SecondUp, DAXSETTING_KEY_UP, Input)) << "the second key of up replaced";
}

// Changes (a switch turned, a key assigned, which writes the key setting at
// once), then back, and yes to losing them: every ini file is as it was
// before the screen, byte for byte, and the key map as before. The ini files
// are first those the screen wrote when it was last left with OK (a first
// write puts the content's files in the writer's form).
TEST_F(SettingsWalkEndToEnd, BackAfterChangesLeavesTheIniFilesByteEqual)
{
    FImageTestContext Context(ViewX, ViewY);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    auto* Input = Cast<UQuorPlayerInput>(Controller->PlayerInput);
    UDaxMenuInfoSettingCtrl* Settings = OpenSettingsFromTitle();
    ASSERT_NE(Settings, nullptr);
    Step(Cancel, 3);
    ASSERT_NE(Settings->ControlFlags & DAXSETTING_FLAG_ON_OK, 0u);
    Step(Decide, 3);
    ASSERT_NO_FATAL_FAILURE(ExpectBackOnTheTitle());

    Settings = OpenSettingsFromTitle();
    ASSERT_NE(Settings, nullptr);
    const std::map<std::string, std::string> Before = IniFiles();
    ASSERT_FALSE(Before.empty());
    const uint32 Pause = Settings->AsOpened.PauseFlags;

    // The pause-while-inactive switch turned on the system page.
    Step(Down, 3);
    Step(Down, 3);
    ASSERT_EQ(Settings->SystemCursor, 2);
    Step(Decide, 3);
    EXPECT_NE(Settings->Working.PauseFlags, Pause) << "turned";
    // The keyboard page: K on the second key of up.
    Step(NextCategory, 3);
    Step(NextCategory, 3);
    ASSERT_EQ(Settings->CurrentState, DAXSETTING_STATE_KEYBOARD);
    ASSERT_NO_FATAL_FAILURE(AssignSecondUpKey(Settings));
    EXPECT_TRUE(Binds(NewKey, DAXSETTING_KEY_UP, Input));

    // Back asks; down to "yes" and decide.
    Step(Back, 20);
    const int32 Dialog = Settings->DialogHandles[DAXSETTING_DIALOG_BACK];
    ASSERT_NE(Windows->FindWindow<UPellConfirmDialogWindow>(Dialog), nullptr) << "\"conf_back\" asks";
    CheckPicture(Context, "SettingsWalkBackConfirm.png");
    Step(Down, 6);
    Step(Decide, 3);
    ASSERT_NO_FATAL_FAILURE(ExpectBackOnTheTitle());

    const std::map<std::string, std::string> After = IniFiles();
    for (const auto& [Path, Bytes] : Before)
    {
        const auto Found = After.find(Path);
        ASSERT_NE(Found, After.end()) << Path << " went";
        EXPECT_TRUE(Found->second == Bytes) << Path << " changed:\n" << FirstDifference(Bytes, Found->second);
    }
    for (const auto& [Path, Bytes] : After)
        EXPECT_TRUE(Before.count(Path)) << Path << " was made";
    EXPECT_FALSE(Binds(NewKey, DAXSETTING_KEY_UP, Input)) << "the key map as before";
    GConfig->Reset();
    EXPECT_FALSE(StoredKeySettingBinds(NewKey, DAXSETTING_KEY_UP));
}
// With the engine's client there, the size picked in the resolution list is
// shown at once and asked for; yes keeps it, and OK writes it.
TEST_F(SettingsWalkEndToEnd, ASizePickedAndKeptIsWhatOkWrites)
{
    ASSERT_NO_FATAL_FAILURE(StartEngineClient());
    FGameClient* Game = Cast<UGameEngine>(GEngine)->GetClient();
    UDaxMenuInfoSettingCtrl* Settings = OpenSettingsFromTitle();
    ASSERT_NE(Settings, nullptr);
    ASSERT_GE(Settings->Resolutions.size(), 2u);
    Step(Down, 3);
    ASSERT_NO_FATAL_FAILURE(OpenPulldown(Settings));
    const int32 Picked = (Settings->PulldownCursor + 1) % int32(Settings->Resolutions.size());
    const FDaxResolutionEntry Entry = Settings->Resolutions[size_t(Picked)];
    Step(Down, 3);
    ASSERT_EQ(Settings->PulldownCursor, Picked);
    Step(Decide, 10);
    EXPECT_EQ(Game->GetSizeX(), Entry.Width) << "shown at once";
    EXPECT_EQ(Game->GetSizeY(), Entry.Height);
    const int32 Dialog = Settings->DialogHandles[DAXSETTING_DIALOG_DISPLAY_MODE];
    auto* Confirm = Windows->FindWindow<UPellConfirmDialogWindow>(Dialog);
    ASSERT_NE(Confirm, nullptr) << "\"sys_setting_resochange\" asks";
    for (int32 I = 0; I < 2 && Confirm->Cursor != PELLCONFIRM_YES; ++I)
        Step(Down, 4);
    ASSERT_EQ(Confirm->Cursor, PELLCONFIRM_YES);
    Step(Decide, 10);
    EXPECT_EQ(Settings->DialogHandles[DAXSETTING_DIALOG_DISPLAY_MODE], -1) << "answered";
    EXPECT_EQ(Settings->Working.ResolutionX, Entry.Width) << "kept";
    EXPECT_EQ(Settings->Working.ResolutionY, Entry.Height);

    Step(Cancel, 3);
    ASSERT_NE(Settings->ControlFlags & DAXSETTING_FLAG_ON_OK, 0u);
    Step(Decide, 3);
    ASSERT_NO_FATAL_FAILURE(ExpectBackOnTheTitle());
    GConfig->Reset();
    EXPECT_EQ(EngineInt(TEXT("WinDrv.WindowsClient"), TEXT("StartupResolutionX")), Entry.Width);
    EXPECT_EQ(EngineInt(TEXT("WinDrv.WindowsClient"), TEXT("StartupResolutionY")), Entry.Height);
    FString Fullscreen;
    EXPECT_TRUE(GConfig->GetString(TEXT("WinDrv.WindowsClient"), TEXT("StartupFullscreen"), Fullscreen, GEngineIni));
    EXPECT_EQ(Fullscreen.ToUtf8(), (Entry.Flags & 1u) ? "True" : "False");
}
} // namespace
