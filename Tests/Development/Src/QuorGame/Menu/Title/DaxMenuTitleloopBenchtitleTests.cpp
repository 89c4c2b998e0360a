/*
 * Drives the benchmark title screen through its manager, frame by frame, and checks what the
 * player would see, hear and start. The fixture swaps the global settings, driver links and field
 * object for its own and puts them back afterwards, because all three live longer than a single
 * test. A typical test opens the screen, runs frames until the menu state is reached, sends keys,
 * and reads the controller's state, cursors and panels. Sounds are taken by Played(), which also
 * empties the record, so an expected list holds only what sounded since the last call. State
 * changes often need one more Frame() after the key before the new state can be checked.
 */
#include "Development/Src/QuorGame/Menu/Title/DaxMenuTitleloopBenchtitle.h"

#include "Development/Src/QuorGame/Field/Manager/QuorField.h"
#include "Development/Src/QuorGame/Menu/Info/DaxMenuInfo.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuParty.h"
#include "Development/Src/QuorGame/Window/PellUIList.h"
#include "Platform/Core/Config.h"
#include "Platform/Engine/EngineHooks.h"
#include "Platform/Engine/FullScreenMovie.h"
#include "Platform/Win32/Display.h"
#include "Tests/Development/Src/QuorGame/Menu/Info/Screens/MenuScreenTestKit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

// The kit's controller, defined once per test program.
IMPLEMENT_CLASS(APellTestPauseController)

namespace
{
using Strings = std::vector<std::string>;

// The benchmark title opened through the title-loop manager over the
// game's scene 75 (its images made empty in memory), with a field manager,
// the loading movie and the console commands recorded, and the benchmark
// settings and the driver's links back at their start.
class DaxBenchtitleTest : public FMenuScreenTest
{
protected:
    // The old links are copied before they are cleared, and only then are the test's own functions
    // put in. Those functions capture this fixture, so they are valid only until TearDown puts the
    // saved links back. The settings are reset here as well as in TearDown, so a test does not
    // depend on what ran earlier in the program.
    void SetUp() override
    {
        UDaxMenuParty::StaticClass(); // the party menu whose flags the screen clears
        FMenuScreenTest::SetUp();
        ImportContentScenes(TEXT("MENU_BENCH_0"), "MENU_BENCH_0.t3d", false);
        appForceHeadless(true);
        Benchtitle_GetSettings() = {};
        SavedLinks = DaxBenchtitle_GetLinks();
        DaxBenchtitle_GetLinks() = {};
        DaxBenchtitle_GetLinks().SetDriverEnabled = [this](bool bOn) { DriverCalls.push_back(bOn); };
        // The function reads the flag at each call, so a test can open the screen with no run
        // asked and set bRunRequested later, while the menu is up.
        DaxBenchtitle_GetLinks().IsRunRequested = [this] { return bRunRequested; };
        SavedField = GQuorField;
        Field = ConstructObject<UQuorField>();
        // GQuorField is a plain global pointer, which does not keep the object alive for the
        // garbage collector. The root entry does, until TearDown removes it.
        Field->AddToRoot();
        GQuorField = Field;
        RecordCommands();
        RecordMovies();
    }
    // Undoes SetUp before the base fixture goes down. The global pointer is turned back to the old
    // field before the test's field loses its root entry, so the global does not point to an
    // object that may be collected.
    void TearDown() override
    {
        StopMovies();
        GQuorField = SavedField;
        Field->RemoveFromRoot();
        DaxBenchtitle_GetLinks() = SavedLinks;
        Benchtitle_GetSettings() = {};
        appForceHeadless(false);
        FMenuScreenTest::TearDown();
    }

    // Opened through the manager, its first frames run until the menu is
    // up and every sound so far taken.
    UDaxMenuTitleloopBenchtitleCtrl* OpenToMenu()
    {
        // Opening goes through the manager and not through a direct window creation, so the
        // manager's handle is set and its open, close and draw checks work on the same controller.
        Titleloop()->SetBenchtitle(1);
        UDaxMenuTitleloopBenchtitleCtrl* Ctrl = DaxBenchtitle_FindCtrl();
        EXPECT_NE(Ctrl, nullptr);
        if (!Ctrl)
            return nullptr;
        // The limit of 200 frames turns a screen that never reaches its menu into a failed check
        // below instead of an endless loop.
        for (int32 I = 0; I < 200 && Ctrl->CurrentState != DAXBENCHTITLE_STATE_MENU; ++I)
            Frame();
        EXPECT_EQ(Ctrl->CurrentState, DAXBENCHTITLE_STATE_MENU);
        // The menu state is entered one frame before its entry work shows, so one more frame runs
        // before the sounds are dropped. Without it a sound or call from the entry could land in
        // the calling test's own checks.
        Frame();
        Played();
        return Ctrl;
    }
    // Whether the panel of the slot shows (is there and active).
    bool IsShown(UDaxMenuTitleloopBenchtitleCtrl* Ctrl, int32 Slot)
    {
        // A slot without a window gives null here, which counts as not shown, the same as a window
        // that is there but inactive.
        const UPellWindow* Panel = Ctrl->FindPanelWindow(Slot);
        return Panel && Panel->IsActive();
    }
    int32 CountWindows(UClass* Class) const
    {
        int32 N = 0;
        for (UPellWindow* Window : Windows->Windows)
            if (Window && Window->IsA(Class))
                ++N;
        return N;
    }

    UQuorField* Field = nullptr;
    UQuorField* SavedField = nullptr;
    FDaxBenchtitleLinks SavedLinks;
    // Keeps each value the screen passed, in order, so a test can tell one call from several and
    // not just see the last setting.
    std::vector<bool> DriverCalls;
    bool bRunRequested = false;
};

// ---- The scene ----

TEST_F(DaxBenchtitleTest, SceneSeventyFiveHoldsEveryWidgetOfTheScreenWithItsClass)
{
    UUIScene* Scene = Menu->GetUIScene(DAXBENCHTITLE_SCENE);
    ASSERT_NE(Scene, nullptr);
    EXPECT_EQ(Scene->GetName().ToUtf8(), "bench_01");
    const struct
    {
        UClass* Class;
        std::vector<int32> Ids;
    } Cases[] = {
        {UPellUIImage::StaticClass(),
         {3,  4,  5,  7,  9,  10, 11, 12, 13, 16, 19, 20, 21, 22, 23, 31, 32, 33, 34, 39,
          40, 41, 42, 43, 44, 45, 49, 50, 51, 52, 53, 54, 56, 60, 63, 64, 74, 76, 77, 80}},
        {UPellUIBitmapFont::StaticClass(), {58, 59, 73, 75}},
        {UPellUIList::StaticClass(), {57}},
        {UUIObject::StaticClass(), {61, 72}},
    };
    // The ASSERT ends the test at the first missing id, because the next line uses the widget. A
    // wrong class is only noted, so one run can list several of them.
    for (const auto& C : Cases)
        for (int32 Id : C.Ids)
        {
            UUIObject* Widget = PellUI_FindChildWidget(Scene, Id);
            ASSERT_NE(Widget, nullptr) << Id;
            EXPECT_TRUE(Widget->IsA(C.Class)) << Id << " is a " << Widget->GetClass()->GetName().ToUtf8();
        }
    for (const char* Name : {"mainmenu", "pulldown"})
        EXPECT_NE(Cast<UPellUIAnimPanel>(Scene->FindChildByName(FName(*FString::FromUtf8(Name)))), nullptr)
            << Name;
    // These are the four bitmap fonts of the table above. Being there with the right class is not
    // enough for them to show numbers, so the digit texture must have been resolved too.
    for (int32 Id : {58, 59, 73, 75})
        EXPECT_NE(Cast<UPellUIBitmapFont>(PellUI_FindChildWidget(Scene, Id))->m_DigitTexture, nullptr)
            << "digits of " << Id;
}

// Works on the content files as text, without loading the scene: each reference found in the scene
// must lead to a picture file or to a named object in its package's text file.
TEST_F(DaxBenchtitleTest, TheScenesImagesAreContentOfTheMenuPackages)
{
    std::ifstream In(std::string(VDK_SOURCE_DIR) + "/Content/UI/MENU_BENCH_0.t3d");
    ASSERT_TRUE(In);
    std::stringstream Text;
    Text << In.rdbuf();
    const std::string Scene = Text.str();
    // The three groups are the kind, the package and the object. Texture2D'PKG.Button' gives
    // Content/Menu/PKG/Button.png, while a MaterialInstanceConstant of the same name is searched
    // for in Content/Menu/PKG.t3d. The pattern allows exactly one dot, so a path with a further
    // part between package and object is not matched.
    const std::regex Reference("(Texture2D|MaterialInstanceConstant)'([A-Za-z0-9_]+)\\.([A-Za-z0-9_]+)'");
    int32 Count = 0;
    for (std::sregex_iterator It(Scene.begin(), Scene.end(), Reference), End; It != End; ++It, ++Count)
    {
        const std::string Kind = (*It)[1], Package = (*It)[2], Object = (*It)[3];
        const std::string Menu = std::string(VDK_SOURCE_DIR) + "/Content/Menu/" + Package;
        if (Kind == "Texture2D")
        {
            EXPECT_TRUE(std::ifstream(Menu + "/" + Object + ".png").good()) << Package << "." << Object;
            continue;
        }
        std::ifstream Materials(Menu + ".t3d");
        std::stringstream Read;
        Read << Materials.rdbuf();
        // The line break belongs to the search: without it "Name=Button" would also be found
        // inside "Name=ButtonWide", and a missing object could pass.
        EXPECT_NE(Read.str().find("Name=" + Object + "\n"), std::string::npos) << Package << "." << Object;
    }
    // With no match the loop would check nothing and pass, so a lower limit on the count proves
    // that the pattern still fits the file's form.
    EXPECT_GT(Count, 40);
}

// ---- The manager's handles ----

TEST_F(DaxBenchtitleTest, TheManagerOpensOnceClosesAndForgetsAScreenThatWasRemoved)
{
    UClass* Ctrl = UDaxMenuTitleloopBenchtitleCtrl::StaticClass();
    struct FCase
    {
        const char* Name;
        std::function<void(UDaxMenuTitleloop&)> Steps;
        bool bOpen;        // IsBenchtitleOpen afterwards
        int32 Controllers; // live controllers (not closing) afterwards
        int32 MenuModeOn;  // the field's menu mode afterwards
    };
    // Counts from the window list itself and not through the manager, so a second controller that
    // the manager does not know of is noticed. A closing window is still in the list for a while
    // and is left out.
    auto Live = [&]
    {
        int32 N = 0;
        for (UPellWindow* Window : Windows->Windows)
            if (Window && Window->IsA(Ctrl) && Window->GetState() != PELLWINDOW_CLOSING)
                ++N;
        return N;
    };
    auto Remove = [&](UDaxMenuTitleloop& T)
    {
        // Destroys the window by a copy of the id, behind the manager's back. The manager's handle
        // is not touched by the call and still holds the old id, which is the state these cases
        // are about.
        int32 Id = T.BenchtitleHandle;
        Windows->DestroyWindow(Id);
    };
    // Each case starts with the menu mode at 1. Closing brings it to 0 even if nothing was open,
    // but a window removed without the manager leaves it at 1, since no close ran.
    const FCase Cases[] = {
        {"opened twice", [](UDaxMenuTitleloop& T) { T.SetBenchtitle(1), T.SetBenchtitle(1); }, true, 1, 1},
        {"closed", [](UDaxMenuTitleloop& T) { T.SetBenchtitle(1), T.SetBenchtitle(0); }, false, 0, 0},
        {"closed unopened", [](UDaxMenuTitleloop& T) { T.SetBenchtitle(0); }, false, 0, 0},
        {"removed by the window manager", [&](UDaxMenuTitleloop& T) { T.SetBenchtitle(1), Remove(T); }, false,
         0, 1},
        {"removed, then opened again",
         [&](UDaxMenuTitleloop& T) { T.SetBenchtitle(1), Remove(T), T.SetBenchtitle(1); }, true, 1, 1},
        {"removed, its id taken by another window",
         [&](UDaxMenuTitleloop& T)
         {
             T.SetBenchtitle(1);
             const int32 Old = T.BenchtitleHandle;
             Remove(T);
             // The case means something only if the new window really got the freed id: then the
             // old handle finds a window, but one of the wrong class. A failed ASSERT leaves just
             // this lambda, and the checks after it still run.
             ASSERT_EQ(Create<UPellWindow>()->WindowId, Old);
         },
         false, 0, 1},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        // Destroying windows changes the manager's list, so the loop walks a copy of it. All
        // windows of the case before must be gone, or the count of live controllers would include
        // them.
        for (UPellWindow* Window : TArray<UPellWindow*>(Windows->Windows))
            if (Window)
            {
                int32 Id = Window->WindowId;
                Windows->DestroyWindow(Id);
            }
        *Titleloop() = UDaxMenuTitleloop();
        Field->MenuModeOn = 1; // a close leaves the menu mode also when nothing was open
        C.Steps(*Titleloop());
        EXPECT_EQ(Titleloop()->IsBenchtitleOpen(), C.bOpen ? 1 : 0);
        // Stays after the IsBenchtitleOpen() check: when the window was removed last, that query
        // is the only manager method called between the removal and this line, and the handle must
        // be -1 by now.
        EXPECT_EQ(Titleloop()->BenchtitleHandle >= 0, C.bOpen) << "a closed screen's handle is -1";
        EXPECT_EQ(Live(), C.Controllers);
        EXPECT_EQ(Field->MenuModeOn, C.MenuModeOn);
        if (C.MenuModeOn)
        {
            // The type is checked only where the mode is still on; for the closed cases its value
            // is left open.
            EXPECT_EQ(Field->MenuModeType, 8);
        }
    }
}

// The benchmark title is open during both cases, so its unchanged handle shows that close-all
// picks out the staff roll. The second case adds a handle whose window is gone and whose id now
// belongs to a stranger.
TEST_F(DaxBenchtitleTest, CloseAllClosesOnlyTheStaffRollAndNeverAnotherWindowOnItsOldId)
{
    UDaxMenuTitleloop* T = Titleloop();
    T->SetBenchtitle(1);
    const int32 Bench = T->BenchtitleHandle;
    struct FCase
    {
        const char* Name;
        bool bStale; // the staff roll was removed and another window took its id
    };
    for (const FCase C : {FCase{"open", false}, FCase{"removed, id reused", true}})
    {
        SCOPED_TRACE(C.Name);
        T->SetStaffroll(1);
        ASSERT_GT(T->StaffrollHandle, 0);
        // The pointer is taken while the staff roll is certainly there. In the stale case the
        // window is destroyed below, and Roll must not be used after that; the check at the end
        // reads it only when no other window was made.
        UPellWindow* Roll = Windows->FindWindow(T->StaffrollHandle);
        UPellWindow* Other = nullptr;
        if (C.bStale)
        {
            int32 Id = T->StaffrollHandle;
            const int32 Old = Id;
            Windows->DestroyWindow(Id);
            Other = Create<UPellWindow>();
            ASSERT_EQ(Other->WindowId, Old);
            Other->Show();
        }
        Menu->CloseAllMenus();
        EXPECT_EQ(T->StaffrollHandle, -1);
        if (Other)
            EXPECT_NE(Other->GetState(), PELLWINDOW_CLOSING) << "the other window is left alone";
        else
            EXPECT_EQ(Roll->GetState(), PELLWINDOW_CLOSING);
        EXPECT_EQ(T->BenchtitleHandle, Bench) << "the benchmark title stays through close-all";
        // Gives the closing staff roll time to finish, so the next case starts from a fresh one.
        for (int32 I = 0; I < 60; ++I)
            Frame();
    }
}

// ---- The controller's tick ----

TEST_F(DaxBenchtitleTest, FadeInRunsOnceAndTheMenuWaitsForTheBackground)
{
    UDaxMenuInfo* Info = Menu->GetMenuInfo();
    // The message serves as a probe: the fade-in's entry hides it. It is added before opening, so
    // its being hidden after the first key proves that the entry ran.
    Info->AddInfoMessage(2, TEXT("msg"), 1.0f);
    IDaxMenuParty* Party = Menu->GetMenuParty();
    ASSERT_NE(Party, nullptr);
    Party->SetOpenFlags(0xFFu);
    Titleloop()->SetBenchtitle(1);
    UDaxMenuTitleloopBenchtitleCtrl* Ctrl = DaxBenchtitle_FindCtrl();
    ASSERT_NE(Ctrl, nullptr);
    // Read before any frame has run, so opening itself must set the black; a fade that started
    // with the first frame would let the scene behind show for a moment.
    EXPECT_EQ(Windows->GetFadeAlpha(1), 1.0f) << "black at once";
    EXPECT_EQ(Ctrl->Resolutions[0].Width, 1280);

    // Keys before the background is open do nothing.
    Press(PELLKEY_DECIDE);
    EXPECT_FALSE(Info->InfoMessages[2].bShown) << "the fade-in's entry cleared the messages";
    // Only the bits of DAXBENCHTITLE_PARTY_BITS may be cleared. Starting from all eight low bits
    // set shows that the others survive.
    EXPECT_EQ(Party->GetOpenFlags(), 0xFFu & ~DAXBENCHTITLE_PARTY_BITS);
    Party->SetOpenFlags(0);
    EXPECT_EQ(Ctrl->CurrentState, DAXBENCHTITLE_STATE_FADE_IN);
    // Puts the probe back after the entry has run. If the entry ran again in one of the coming
    // frames, the message would be hidden again.
    Info->AddInfoMessage(2, TEXT("msg"), 1.0f);
    // Press() runs a frame itself, which is what moves the fade on here. Both keys are tried each
    // round, so a key taken too early would move the cursor, play a sound or leave for another
    // state.
    for (int32 I = 0; I < 200 && !Ctrl->IsBackgroundOpen(); ++I)
    {
        Press(PELLKEY_DOWN);
        Press(PELLKEY_DECIDE);
    }
    ASSERT_TRUE(Ctrl->IsBackgroundOpen());
    EXPECT_TRUE(Info->InfoMessages[2].bShown) << "the entry ran once";
    EXPECT_EQ(Ctrl->MenuCursor, 0);
    EXPECT_TRUE(Played().empty()) << "no key acted before the background";
    EXPECT_TRUE(DriverCalls.empty());

    Frame();
    EXPECT_EQ(Ctrl->CurrentState, DAXBENCHTITLE_STATE_MENU);
    Frame();
    // The whole list is compared, so the driver must have been switched on exactly once, and not
    // at any point during the fade-in.
    EXPECT_EQ(DriverCalls, std::vector<bool>{true}) << "the harness is served from the menu on";
    EXPECT_EQ(Benchtitle_GetSettings().FirstEntry, 0);
    Press(PELLKEY_DOWN);
    EXPECT_EQ(Ctrl->MenuCursor, 1);
    EXPECT_EQ(Played(), std::vector<int32>{1});
}

TEST_F(DaxBenchtitleTest, EachStateShowsItsPanels)
{
    UDaxMenuTitleloopBenchtitleCtrl* Ctrl = OpenToMenu();
    ASSERT_NE(Ctrl, nullptr);
    struct FCase
    {
        const char* Name;
        std::vector<uint8> Keys; // pressed from the menu
        uint8 State;
        bool Shown[3]; // background, pull-down, cursor
    };
    // The cases share one controller and build on each other: two steps down from entry 0 reach
    // entry 2, where decide opens the pull-down, and the third case's cancel closes that same
    // pull-down. They cannot be reordered.
    const FCase Cases[] = {
        {"menu", {}, DAXBENCHTITLE_STATE_MENU, {true, false, true}},
        {"pull-down",
         {PELLKEY_DOWN, PELLKEY_DOWN, PELLKEY_DECIDE},
         DAXBENCHTITLE_STATE_PULLDOWN,
         {true, true, true}},
        {"back to the menu", {PELLKEY_CANCEL}, DAXBENCHTITLE_STATE_MENU, {true, false, true}},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        for (uint8 Key : C.Keys)
            Press(Key);
        // The panels need some frames to open or close, so the check waits 30 frames and looks at
        // the settled picture.
        for (int32 I = 0; I < 30; ++I)
            Frame();
        EXPECT_EQ(Ctrl->CurrentState, C.State);
        for (int32 Slot = 0; Slot < 3; ++Slot)
            EXPECT_EQ(IsShown(Ctrl, Slot), C.Shown[Slot]) << Slot;
    }
    // Closing hides every panel at once, whatever the state.
    Titleloop()->SetBenchtitle(0);
    // No frame runs between the close and these checks, so the panels must be let go within the
    // close call itself, and the controller can still be read while it is closing.
    EXPECT_EQ(Ctrl->GetState(), PELLWINDOW_CLOSING);
    for (int32 Slot = 0; Slot < 3; ++Slot)
        EXPECT_EQ(Ctrl->PanelHandles[size_t(Slot)], -1);
}

TEST_F(DaxBenchtitleTest, WithoutAPlayerControllerNoKeyActs)
{
    // Must be set before the screen opens, since the controller already has its PlayerInput when
    // the opening call returns.
    PellMessage_GetLinks().FindInput = []() -> UObject* { return nullptr; };
    Titleloop()->SetBenchtitle(1);
    UDaxMenuTitleloopBenchtitleCtrl* Ctrl = DaxBenchtitle_FindCtrl();
    ASSERT_NE(Ctrl, nullptr);
    EXPECT_EQ(Ctrl->PlayerInput, nullptr);
    // The presses also count as frames, enough for the fade-in to end, so keys arrive both before
    // and after the menu is up.
    for (int32 I = 0; I < 60; ++I)
        Press(PELLKEY_DOWN);
    EXPECT_EQ(Ctrl->CurrentState, DAXBENCHTITLE_STATE_MENU) << "the screen still reaches its menu";
    EXPECT_EQ(Ctrl->MenuCursor, 0);
}

// ---- Keys of the menu and the pull-down ----

TEST_F(DaxBenchtitleTest, AHeldKeyStopsAtTheEndsAndAFreshPressWraps)
{
    UDaxMenuTitleloopBenchtitleCtrl* Ctrl = OpenToMenu();
    ASSERT_NE(Ctrl, nullptr);
    const int32 Last = int32(Ctrl->Resolutions.size()) - 1;
    struct FCase
    {
        bool bList;
        int32 From;
        uint8 Key;
        bool bFresh;
        int32 To;
        bool bSound;
    };
    // The menu has entries 0 to 3. At entry 3 a held down key stays and is silent, while a new
    // press goes to 0 with sound 1; away from the ends a held key moves one step like a press. All
    // menu cases come before the list cases, because the pull-down is not closed again once it is
    // open.
    const FCase Cases[] = {
        {false, 3, PELLKEY_DOWN, false, 3, false}, {false, 3, PELLKEY_DOWN, true, 0, true},
        {false, 0, PELLKEY_UP, false, 0, false},   {false, 0, PELLKEY_UP, true, 3, true},
        {false, 1, PELLKEY_DOWN, false, 2, true},  {true, Last, PELLKEY_DOWN, false, Last, false},
        {true, Last, PELLKEY_DOWN, true, 0, true}, {true, 0, PELLKEY_UP, false, 0, false},
        {true, 0, PELLKEY_UP, true, Last, true},   {true, 4, PELLKEY_UP, false, 3, true},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(::testing::Message() << (C.bList ? "list " : "menu ") << C.From << " key " << int(C.Key)
                                          << (C.bFresh ? " pressed" : " held"));
        // True for the first list case only; the later ones find the pull-down still open.
        if (C.bList && Ctrl->CurrentState != DAXBENCHTITLE_STATE_PULLDOWN)
        {
            Ctrl->MenuCursor = DAXBENCHTITLE_ENTRY_RESOLUTION;
            Press(PELLKEY_DECIDE);
            Frame();
            ASSERT_EQ(Ctrl->CurrentState, DAXBENCHTITLE_STATE_PULLDOWN);
        }
        // A reference to the controller's own cursor: writing it places the start, and reading it
        // after the key gives the result.
        int32& Cursor = C.bList ? Ctrl->ListCursor : Ctrl->MenuCursor;
        Cursor = C.From;
        // Drops the sound of opening the pull-down, so the check below sees only the key under
        // test.
        Played();
        C.bFresh ? Press(C.Key) : Hold(C.Key);
        EXPECT_EQ(Cursor, C.To);
        EXPECT_EQ(Played(), C.bSound ? std::vector<int32>{1} : std::vector<int32>{});
    }
}

// Cancel never ends the game by itself: the first one moves the cursor to quit, and the command is
// sent only when decide is pressed there.
TEST_F(DaxBenchtitleTest, CancelGoesToQuitOnceAndQuitAsksTheEngineToEnd)
{
    UDaxMenuTitleloopBenchtitleCtrl* Ctrl = OpenToMenu();
    ASSERT_NE(Ctrl, nullptr);
    Press(PELLKEY_CANCEL);
    EXPECT_EQ(Ctrl->MenuCursor, DAXBENCHTITLE_ENTRY_QUIT);
    EXPECT_EQ(Played(), std::vector<int32>{5});
    Press(PELLKEY_CANCEL);
    EXPECT_TRUE(Played().empty()) << "on quit cancel does nothing";
    EXPECT_TRUE(Commands.empty());
    Press(PELLKEY_DECIDE);
    EXPECT_EQ(Played(), std::vector<int32>{2});
    EXPECT_EQ(Commands, Strings{"QUIT"});
}

TEST_F(DaxBenchtitleTest, TheLoopSwitchTurnsOnWithSound6AndOffWithSound7)
{
    UDaxMenuTitleloopBenchtitleCtrl* Ctrl = OpenToMenu();
    ASSERT_NE(Ctrl, nullptr);
    Ctrl->MenuCursor = DAXBENCHTITLE_ENTRY_LOOP;
    // Three steps, so that the switch ends on. The check after reopening then tells a kept choice
    // from the reset value 0.
    const struct
    {
        int32 Sound;
        int32 Loop;
    } Steps[] = {{6, 1}, {7, 0}, {6, 1}};
    for (const auto& S : Steps)
    {
        Press(PELLKEY_DECIDE);
        EXPECT_EQ(Played(), std::vector<int32>{S.Sound});
        EXPECT_EQ(Benchtitle_GetLoopFlag(), S.Loop);
    }
    // The choice outlives the screen.
    Titleloop()->SetBenchtitle(0);
    // Lets the closed screen finish before the next one opens, so the lookup by OpenToMenu() finds
    // the new controller.
    for (int32 I = 0; I < 60; ++I)
        Frame();
    ASSERT_NE(OpenToMenu(), nullptr);
    EXPECT_EQ(Benchtitle_GetLoopFlag(), 1);
    EXPECT_EQ(DaxBenchtitle_FindCtrl()->MenuCursor, 0) << "a new screen starts on start";
}

// ---- Resolutions ----

TEST_F(DaxBenchtitleTest, TheResolutionListIsTheSettingsListAndThePullDownStartsOnTheChoice)
{
    TArray<FDaxResolutionEntry> Expected;
    DaxSettings_BuildResolutionList(Expected);
    struct FCase
    {
        int32 Width, Height, Fullscreen;
        int32 Cursor; // the list cursor as the pull-down opens
    };
    // Size and screen mode are matched together: 1024x768 is row 3 in full screen and row 10 in a
    // window. A size that is not in the list falls back to row 0 instead of leaving the cursor
    // outside the list.
    const FCase Cases[] = {
        {1280, 720, 0, 0},
        {1024, 768, 1, 3},  // the display's mode, full screen
        {1024, 768, 0, 10}, // the same size windowed
        {1366, 768, 0, 0},  // a size no longer listed
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(::testing::Message() << C.Width << "x" << C.Height << (C.Fullscreen ? " full" : ""));
        // Written before the screen opens, as if left by an earlier visit. Each round closes the
        // screen again, so no controller carries its cursor into the next case.
        Benchtitle_GetSettings() = {C.Width, C.Height, C.Fullscreen, 0, 0};
        UDaxMenuTitleloopBenchtitleCtrl* Ctrl = OpenToMenu();
        ASSERT_NE(Ctrl, nullptr);
        // Must stop the test on a difference, since the loop below indexes both lists by the same
        // count.
        ASSERT_EQ(Ctrl->Resolutions.size(), Expected.size());
        for (size_t I = 0; I < Expected.size(); ++I)
        {
            EXPECT_EQ(Ctrl->Resolutions[I].Width, Expected[I].Width) << I;
            EXPECT_EQ(Ctrl->Resolutions[I].Height, Expected[I].Height) << I;
            EXPECT_EQ(Ctrl->Resolutions[I].Flags, Expected[I].Flags) << I;
        }
        Ctrl->MenuCursor = DAXBENCHTITLE_ENTRY_RESOLUTION;
        Press(PELLKEY_DECIDE);
        Frame();
        EXPECT_EQ(Ctrl->ListCursor, C.Cursor);
        Titleloop()->SetBenchtitle(0);
        for (int32 I = 0; I < 60; ++I)
            Frame();
    }
}

TEST_F(DaxBenchtitleTest, DecideTakesTheRowAndCancelKeepsTheChoice)
{
    UDaxMenuTitleloopBenchtitleCtrl* Ctrl = OpenToMenu();
    ASSERT_NE(Ctrl, nullptr);
    Ctrl->MenuCursor = DAXBENCHTITLE_ENTRY_RESOLUTION;
    Press(PELLKEY_DECIDE);
    Frame();
    Press(PELLKEY_DOWN);
    Press(PELLKEY_CANCEL);
    // One list for three keys: decide opens with 2, down moves with 1, cancel closes with 5.
    EXPECT_EQ(Played(), (std::vector<int32>{2, 1, 5}));
    EXPECT_EQ(Benchtitle_GetScreenWidth(), 1280) << "cancel keeps the choice";
    Frame();
    Press(PELLKEY_DECIDE);
    Frame();
    // One step down must give row 1 again. If the pull-down kept the cursor of the cancelled
    // visit, this step would reach row 2 and the checks below would fail.
    Press(PELLKEY_DOWN);
    Press(PELLKEY_DECIDE);
    const FDaxResolutionEntry& Row = Ctrl->Resolutions[1];
    EXPECT_EQ(Benchtitle_GetScreenWidth(), Row.Width);
    EXPECT_EQ(Benchtitle_GetScreenHeight(), Row.Height);
    EXPECT_EQ(Benchtitle_GetFullscreen(), 1);
    Frame();
    EXPECT_EQ(Ctrl->CurrentState, DAXBENCHTITLE_STATE_MENU);
}

TEST_F(DaxBenchtitleTest, ThePullDownsFirstRowKeepsTheCursorInView)
{
    using P = UDaxMenuTitleloopBenchtitlePanelPulldown;
    struct FCase
    {
        int32 Cursor, Count, Rows, First, Expected;
    };
    // The result R keeps R <= Cursor < R + Rows, and lies from 0 to Count - Rows, or is 0 for a
    // short list. Cursor 8 with 8 rows from 0 needs 8 - 8 + 1 = 1. In the last case the cursor 10
    // is already visible from row 9, but 12 - 8 = 4 is the last full page, so the upper limit
    // wins.
    const FCase Cases[] = {
        {0, 17, 8, 5, 0},  // the first record: the top
        {16, 17, 8, 0, 9}, // the last record: the last page
        {4, 5, 8, 0, 0},   // fewer records than rows
        {8, 17, 8, 0, 1},  // below the page: scrolled down to it
        {3, 17, 8, 5, 3},  // above the page: scrolled up to it
        {5, 17, 8, 2, 2},  // inside the page: kept
        {10, 12, 8, 9, 4}, // a page past the end: pulled back to the last page
    };
    for (const FCase& C : Cases)
        EXPECT_EQ(P::FirstRowFor(C.Cursor, C.Count, C.Rows, C.First), C.Expected)
            << C.Cursor << " of " << C.Count << " from " << C.First;
}

TEST_F(DaxBenchtitleTest, RowsFadeOverEightPixelsAtTheBandsEdges)
{
    UDaxMenuTitleloopBenchtitleCtrl* Ctrl = OpenToMenu();
    ASSERT_NE(Ctrl, nullptr);
    auto* Pulldown =
        Cast<UDaxMenuTitleloopBenchtitlePanelPulldown>(Ctrl->FindPanel(DAXBENCHTITLE_PANEL_PULLDOWN));
    ASSERT_NE(Pulldown, nullptr);
    const UUIObject* Area = Pulldown->FindChildWidget(61);
    ASSERT_NE(Area, nullptr);
    const float H = Area->Size.Y;
    // The four limits are offsets from the top of widget 61's area: a row fades in between the
    // first two and out between the last two, each 8 pixels apart and centred on the area's edge.
    EXPECT_EQ(Pulldown->Band[0], -4.0f);
    EXPECT_EQ(Pulldown->Band[1], 4.0f);
    EXPECT_EQ(Pulldown->Band[2], H - 4.0f);
    EXPECT_EQ(Pulldown->Band[3], H + 4.0f);
    // BandFactor takes the row's top with this offset added, while the limits in Band are without
    // it.
    const float W = Pulldown->Y;
    struct FCase
    {
        float Top, Height, Factor;
    };
    // The top edge decides at the upper end, the bottom edge at the lower one. Top 0 lies 4 of 8
    // pixels inside -4, giving 0.5. Top H - 20 with height 20 ends at H, 4 of 8 pixels before H +
    // 4, giving 0.5 again.
    const FCase Cases[] = {
        {-5.0f, 20.0f, 0.0f},     // above the band
        {-4.0f, 20.0f, 0.0f},     // at its top edge
        {0.0f, 20.0f, 0.5f},      // half-way in
        {4.0f, 20.0f, 1.0f},      // fully shown
        {H - 24.0f, 20.0f, 1.0f}, // down to the bottom limit
        {H - 20.0f, 20.0f, 0.5f}, // half-way out
        {H - 15.0f, 20.0f, 0.0f}, // past the band
    };
    for (const FCase& C : Cases)
        EXPECT_NEAR(Pulldown->BandFactor(W + C.Top, C.Height), C.Factor, 1e-5f) << C.Top;
}

TEST_F(DaxBenchtitleTest, TheListScrollsToTheCursorAtFifteenTimesTheDistance)
{
    UDaxMenuTitleloopBenchtitleCtrl* Ctrl = OpenToMenu();
    ASSERT_NE(Ctrl, nullptr);
    auto* Pulldown =
        Cast<UDaxMenuTitleloopBenchtitlePanelPulldown>(Ctrl->FindPanel(DAXBENCHTITLE_PANEL_PULLDOWN));
    ASSERT_NE(Pulldown, nullptr);
    auto* List = Cast<UPellUIList>(Pulldown->FindChildWidget(57));
    ASSERT_NE(List, nullptr);
    // The distance from one row to the next, which turns a row number into a scroll distance.
    const float Pitch = List->GetCellShift(0, 1).Y;
    const int32 Rows = List->m_RowCount;
    // A list that fits on one page would never scroll, and the checks below would compare zeros.
    ASSERT_GT(int32(Ctrl->Resolutions.size()), Rows);
    Ctrl->MenuCursor = DAXBENCHTITLE_ENTRY_RESOLUTION;
    Press(PELLKEY_DECIDE);
    Frame();
    // Up from the first record wraps to the last: the last page.
    Press(PELLKEY_UP);
    const int32 Count = int32(Ctrl->Resolutions.size());
    EXPECT_EQ(Pulldown->FirstRow, Count - Rows);
    // The target is negative because the rows move up: with 17 records and 8 visible rows it is -9
    // times the pitch.
    EXPECT_FLOAT_EQ(Pulldown->ScrollTarget, -float(Count - Rows) * Pitch);
    for (int32 I = 0; I < 60; ++I)
        Frame();
    // Compared almost exactly, so the scroll must really arrive at its target and not just creep
    // towards it.
    EXPECT_FLOAT_EQ(Pulldown->Scroll, Pulldown->ScrollTarget);
    // Down wraps back to the top; one tick of dt moves 15 x distance x dt.
    Press(PELLKEY_DOWN);
    // Read after the press, because Press() runs a frame of its own and may already have scrolled
    // a part of the way.
    const float From = Pulldown->Scroll;
    Frame({}, 0.01f);
    // With dt 0.01 the share moved is 15 x 0.01 = 0.15, so 0.85 of the distance to the top
    // remains: from -100 the list would be at -85.
    EXPECT_NEAR(Pulldown->Scroll, From + (0.0f - From) * 0.15f, 1e-3f);
    EXPECT_EQ(Pulldown->FirstRow, 0);
}

// ---- Background, highlights and the pointer ----

TEST_F(DaxBenchtitleTest, TheHighlightHandsItsPlaceToThePointerAndTheFieldLightsUpWhileTheListIsOpen)
{
    UDaxMenuTitleloopBenchtitleCtrl* Ctrl = OpenToMenu();
    ASSERT_NE(Ctrl, nullptr);
    UPellMenuScreenPanel* Bg = Ctrl->FindPanel(DAXBENCHTITLE_PANEL_BG);
    auto* Cursor = Cast<UDaxMenuTitleloopBenchtitlePanelCursor>(Ctrl->FindPanel(DAXBENCHTITLE_PANEL_CURSOR));
    ASSERT_NE(Bg, nullptr);
    ASSERT_NE(Cursor, nullptr);
    const struct
    {
        // The widget ids do not follow the entries' order: entry 2 belongs to 34 and entry 3 to
        // 33.
        int32 Entry;
        int32 Widget;
    } Cases[] = {{3, 33}, {2, 34}, {1, 32}, {0, 31}};
    for (const auto& C : Cases)
    {
        SCOPED_TRACE(C.Entry);
        Ctrl->MenuCursor = C.Entry;
        // Two frames, so the highlight can set the marker and the pointer can then reach it,
        // whichever panel ticks first.
        Frame();
        Frame();
        const FVector2D At = Bg->GetWidgetPlace(Bg->FindChildWidget(C.Widget), 72);
        // The marker sits 4 pixels left of and 2 above the highlight: a highlight at (100, 50)
        // gives (96, 48).
        EXPECT_FLOAT_EQ(Ctrl->MarkerX, At.X - 4.0f);
        EXPECT_FLOAT_EQ(Ctrl->MarkerY, At.Y - 2.0f);
        EXPECT_GT(Ctrl->MarkerAlpha, 0.0f);
        EXPECT_FLOAT_EQ(Cursor->PointerX, Ctrl->MarkerX);
        EXPECT_FLOAT_EQ(Cursor->PointerY, Ctrl->MarkerY);
    }

    // The resolution field's copies: "anim_switch" and brighter green and blue in the pull-down.
    Ctrl->MenuCursor = DAXBENCHTITLE_ENTRY_RESOLUTION;
    // The open round must come first, since the cancel of the second round closes the pull-down it
    // opened.
    for (bool bOpen : {true, false})
    {
        SCOPED_TRACE(bOpen ? "open" : "closed");
        Press(bOpen ? PELLKEY_DECIDE : PELLKEY_CANCEL);
        Frame();
        for (int32 Slot : {2, 3, 4})
        {
            ASSERT_GT(Bg->MaterialCopies.size(), size_t(Slot));
            UMaterialInstanceConstant* Copy = Bg->MaterialCopies[size_t(Slot)];
            ASSERT_NE(Copy, nullptr);
            float Switch = -1.0f;
            ASSERT_TRUE(Copy->GetScalarParameterValue(FName(TEXT("anim_switch")), Switch));
            EXPECT_EQ(Switch, bOpen ? 1.0f : 0.0f) << Slot;
            FLinearColor Colour;
            ASSERT_TRUE(Copy->GetVectorParameterValue(FName(TEXT("Color")), Colour));
            // The ratio of green to red is checked instead of green alone, so a brightness applied
            // to both channels alike does not matter.
            EXPECT_NEAR(Colour.G / Colour.R, bOpen ? 2.0f : 1.0f, 1e-4f) << Slot;
        }
    }
}

TEST_F(DaxBenchtitleTest, TheBackgroundDrawsTheChoicesAndOnlyTheHighlightedEntrysWidgets)
{
    UDaxMenuTitleloopBenchtitleCtrl* Ctrl = OpenToMenu();
    ASSERT_NE(Ctrl, nullptr);
    UPellMenuScreenPanel* Bg = Ctrl->FindPanel(DAXBENCHTITLE_PANEL_BG);
    ASSERT_NE(Bg, nullptr);
    // Which of the widgets drew: a tile on each one's rectangle.
    auto Drawn = [&](std::initializer_list<int32> Ids)
    {
        // A new canvas for each call, so the glyphs read back come from this one draw and not from
        // the case before.
        Canvas = std::make_unique<FCanvas>(&Target);
        Bg->Draw(Canvas.get());
        const std::vector<FDrawnGlyph> Tiles = Glyphs();
        std::vector<int32> Out;
        for (int32 Id : Ids)
        {
            const auto* Widget = Cast<UUIImage>(Bg->FindChildWidget(Id));
            const FVector2D At = Bg->GetWidgetPlace(Widget, 72);
            // The alternatives of one place differ in colour.
            const FLinearColor Colour = Widget->ImageComponent->GetDrawColor() * Bg->Color;
            // A widget counts as drawn if some tile has its place and size to half a pixel and its
            // colour to 0.02. The break puts an id out once even if several tiles fit, and the
            // result keeps the order of Ids, so it can be compared directly.
            for (const FDrawnGlyph& T : Tiles)
                if (std::fabs(T.X - At.X) < 0.5f && std::fabs(T.Y - At.Y) < 0.5f &&
                    std::fabs(T.W - Widget->Size.X) < 0.5f && std::fabs(T.H - Widget->Size.Y) < 0.5f &&
                    std::fabs(T.Color.R - Colour.R) < 0.02f && std::fabs(T.Color.G - Colour.G) < 0.02f &&
                    std::fabs(T.Color.B - Colour.B) < 0.02f)
                {
                    Out.push_back(Id);
                    break;
                }
        }
        return Out;
    };
    const std::initializer_list<int32> Choices = {31, 32, 33, 34, 10, 11, 12, 13, 16, 39, 76, 77, 4, 19};
    struct FCase
    {
        const char* Name;
        int32 Cursor;
        int32 Loop, Fullscreen;
        bool bController;
        std::vector<int32> Expected; // of Choices, in that order
    };
    // Exactly one of 16 and 39 follows the loop switch, and one of 77 and 76 the full-screen flag.
    // Each entry adds its own pair, such as 31 and 10 for start; 4 and 19 are there in all cases.
    // Without a controller no pair is drawn, but the choices still are, as they come from the
    // settings.
    const FCase Cases[] = {
        {"start", 0, 0, 0, true, {31, 10, 39, 76, 4, 19}},
        {"quit", 1, 0, 0, true, {32, 11, 39, 76, 4, 19}},
        {"resolution", 2, 0, 1, true, {34, 12, 39, 77, 4, 19}},
        {"loop, switched on", 3, 1, 0, true, {33, 13, 16, 76, 4, 19}},
        {"no controller", 3, 1, 1, false, {16, 77, 4, 19}},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        Ctrl->MenuCursor = C.Cursor;
        Benchtitle_GetSettings().LoopFlag = C.Loop;
        Benchtitle_GetSettings().Fullscreen = C.Fullscreen;
        // Setting the handle to -1 hides the controller from lookups through the manager while its
        // window lives on. The real handle is put back right after the draw, so the manager knows
        // its screen again.
        const int32 Handle = Titleloop()->BenchtitleHandle;
        if (!C.bController)
            Titleloop()->BenchtitleHandle = -1;
        EXPECT_EQ(Drawn(Choices), C.Expected);
        Titleloop()->BenchtitleHandle = Handle;
    }
}

TEST_F(DaxBenchtitleTest, APointerOnALongFrameLandsOnTheMarkerAndSwaysThreePixels)
{
    UDaxMenuTitleloopBenchtitleCtrl* Ctrl = OpenToMenu();
    ASSERT_NE(Ctrl, nullptr);
    auto* Cursor = Cast<UDaxMenuTitleloopBenchtitlePanelCursor>(Ctrl->FindPanel(DAXBENCHTITLE_PANEL_CURSOR));
    ASSERT_NE(Cursor, nullptr);
    // On frames this long a step in proportion to Dt could carry the pointer past its goal, so the
    // move has to be limited to the distance that is left.
    for (float Dt : {0.5f, 1.0f, 2.5f})
    {
        SCOPED_TRACE(Dt);
        // Put back to the corner each round, so the whole way has to be covered in one tick. Only
        // the cursor panel is ticked, and the marker stays where it is.
        Cursor->PointerX = 0.0f;
        Cursor->PointerY = 0.0f;
        Cursor->Tick(Dt);
        EXPECT_FLOAT_EQ(Cursor->PointerX, Ctrl->MarkerX) << "never past the marker";
        EXPECT_FLOAT_EQ(Cursor->PointerY, Ctrl->MarkerY);
    }
    using C = UDaxMenuTitleloopBenchtitlePanelCursor;
    EXPECT_NEAR(C::SwayAt(0.0), 0.0f, 1e-4f);
    EXPECT_NEAR(C::SwayAt(0.5), 3.0f, 1e-4f);
    EXPECT_NEAR(C::SwayAt(1.5), -3.0f, 1e-4f);
    // 100000.5 is 50000 whole periods of 2 s plus half a second, so the sway must be the same as
    // at 0.5; a little more rounding is allowed at such a large time.
    EXPECT_NEAR(C::SwayAt(100000.5), 3.0f, 1e-3f) << "a period of 2 s at any time";
}

// ---- Starting a run ----

TEST_F(DaxBenchtitleTest, StartFadesOutPlaysTheLoadingMovieClosesAndMeasures)
{
    UDaxMenuTitleloopBenchtitleCtrl* Ctrl = OpenToMenu();
    ASSERT_NE(Ctrl, nullptr);
    // Fixes the starting value, so the 0 at the end shows that starting the run left the menu
    // mode.
    EXPECT_EQ(Field->MenuModeOn, 1);
    Press(PELLKEY_DECIDE);
    EXPECT_EQ(Played(), std::vector<int32>{3});
    Frame();
    EXPECT_EQ(Ctrl->CurrentState, DAXBENCHTITLE_STATE_START);
    EXPECT_TRUE(Movies.empty()) << "not before the screen is black";
    // Stops in the first frame in which the manager reports the screen closed, so the controller
    // can still be read below while its window is closing.
    for (int32 I = 0; I < 60 && Titleloop()->IsBenchtitleOpen(); ++I)
        Frame();
    EXPECT_EQ(Titleloop()->IsBenchtitleOpen(), 0);
    EXPECT_EQ(Movies, Strings{"loading"}) << "Movies\\loading.bik";
    EXPECT_TRUE(Menu->GetMenuInfo()->IsMeasuringBenchmarkScore());
    EXPECT_EQ(Field->MenuModeOn, 0) << "the menu mode is left";
    EXPECT_EQ(Ctrl->RequestedState, DAXBENCHTITLE_STATE_CLOSING);
}

// The cue is made in memory under the package and object name the screen looks for, and it must
// exist before the screen opens to be found.
TEST_F(DaxBenchtitleTest, TheMusicStartsWithTheMenuOnceAndStopsWhenTheRunStarts)
{
    auto* Music = ConstructObject<USoundCue>(USoundCue::StaticClass(), CreatePackage(TEXT("MUSIC_BNC_00")),
                                             FName(TEXT("sys_003")));
    // Gives the cue a wave as its first node, so that it has something to play and an audio
    // component can be made for it.
    Music->FirstNode = ConstructObject<USoundNodeWave>(USoundNodeWave::StaticClass(), Music);
    UDaxMenuTitleloopBenchtitleCtrl* Ctrl = OpenToMenu();
    ASSERT_NE(Ctrl, nullptr);
    EXPECT_EQ(Ctrl->MusicCue, Music);
    EXPECT_EQ(FindAudioComponents(Controller, Music).size(), 1u) << "on the player controller";
    EXPECT_TRUE(Ctrl->bMusicPlaying);
    // Back from the pull-down the menu is entered again: no second music.
    Ctrl->MenuCursor = DAXBENCHTITLE_ENTRY_RESOLUTION;
    Press(PELLKEY_DECIDE);
    Frame();
    Press(PELLKEY_CANCEL);
    Frame();
    // Still one component after the menu state was entered a second time; starting the music at
    // each entry would lay a second copy over the first.
    EXPECT_EQ(FindAudioComponents(Controller, Music).size(), 1u);
    Ctrl->MenuCursor = DAXBENCHTITLE_ENTRY_START;
    Press(PELLKEY_DECIDE);
    Frame();
    EXPECT_FALSE(Ctrl->bMusicPlaying);
}

// The menu is first reached without a request, then the flag is set, so the start can only come
// from the request and not from opening the screen.
TEST_F(DaxBenchtitleTest, AHarnessRunStartsFromTheMenuWithTheSizeOfItsStartupKeys)
{
    GConfig->SetInt(TEXT("WinDrv.WindowsClient"), TEXT("StartupResolutionX"), 1024, GEngineIni);
    GConfig->SetInt(TEXT("WinDrv.WindowsClient"), TEXT("StartupResolutionY"), 768, GEngineIni);
    GConfig->SetBool(TEXT("WinDrv.WindowsClient"), TEXT("StartupFullscreen"), true, GEngineIni);
    UDaxMenuTitleloopBenchtitleCtrl* Ctrl = OpenToMenu();
    ASSERT_NE(Ctrl, nullptr);
    EXPECT_EQ(Ctrl->CurrentState, DAXBENCHTITLE_STATE_MENU) << "no run asked: the menu waits";
    bRunRequested = true;
    Frame();
    Frame();
    EXPECT_EQ(Ctrl->CurrentState, DAXBENCHTITLE_STATE_START);
    // The same sound as when the player presses decide on start, though no key was pressed here.
    EXPECT_EQ(Played(), std::vector<int32>{3});
    // The settings start at a width of 1280, so 1024 can only have come from the startup keys.
    EXPECT_EQ(Benchtitle_GetScreenWidth(), 1024);
    EXPECT_EQ(Benchtitle_GetScreenHeight(), 768);
    EXPECT_EQ(Benchtitle_GetFullscreen(), 1);
    // The configuration is global to the test program; left in place, these keys would reach the
    // tests that run later.
    GConfig->EmptySection(TEXT("WinDrv.WindowsClient"), GEngineIni);
}
} // namespace
