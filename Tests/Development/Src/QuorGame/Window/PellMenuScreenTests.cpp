/*
 * Drives a menu screen controller and its panels frame by frame, then checks what a panel draws.
 * The first group of tests opens a two-panel controller through the kit's window manager, requests
 * states and reads back the log its state handler leaves. Further tests cover its music and the
 * functions that open and close a screen through an integer handle, where -1 means closed. The
 * widget tests hang images, numbers and texts in a hand-made scene, draw them through the panel
 * and read the pending canvas batches as tiles. The last test renders such a scene for real and
 * compares the picture with a stored image, using its own fixture instead of the kit's.
 */
#include "Development/Src/QuorGame/Window/PellMenuScreen.h"

#include "Tests/Development/Src/QuorGame/Window/PellCommonWindowsTestKit.h"

#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Platform/Core/FileManager.h"
#include "Platform/Engine/Canvas.h"
#include "Platform/Engine/MaterialInstance.h"
#include "Platform/Engine/Texture2D.h"
#include "Platform/Render/Canvas.h"
#include "Tests/Support/ImageTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

// A screen of two panels: slot 0 shows in state 0, slot 1 in state 1.
class UPellTestScreenPanel : public UPellMenuScreenPanel
{
    DECLARE_CLASS(UPellTestScreenPanel, UPellMenuScreenPanel, CLASS_Transient, QuorGame)
public:
    uint8 GetPanelLayer() const override { return 4; }
};
IMPLEMENT_CLASS(UPellTestScreenPanel)

class UPellTestScreenCtrl : public UPellMenuScreenCtrl
{
    DECLARE_CLASS(UPellTestScreenCtrl, UPellMenuScreenCtrl, CLASS_Transient, QuorGame)
public:
    UClass* GetPanelClass(int32 Slot) const override
    {
        // Slots from 2 up have no class, so their handles are expected to stay at -1 after
        // CreatePanels.
        return Slot < 2 ? UPellTestScreenPanel::StaticClass() : nullptr;
    }
    // The slot number doubles as the state number, so state 2, which one test enters, shows
    // neither panel.
    bool IsPanelShown(int32 Slot, uint8 S) const override { return Slot == S; }
    // Writes one log line per call, such as "1 enter" or "2 frame", so a test can compare the
    // exact order of calls.
    bool UpdateState(uint8 S, bool bEnter, bool bLeave, float) override
    {
        // Enter is tested before leave, and a call with neither flag counts as the regular frame
        // call.
        Calls.push_back(std::to_string(S) + (bEnter ? " enter" : bLeave ? " leave" : " frame"));
        // Returning false means the handler is still waiting, and the controller then keeps its
        // entered bit for another frame.
        return !bWait;
    }
    bool CallsLeaveHandler() const override { return bLeaveToo; }
    bool PollDialogs() override { return bDialogOpen; }

    // The log grows until the fixture's Calls takes it away.
    std::vector<std::string> Calls;
    // These switches are read at each call, so a test can flip them between two frames.
    bool bWait = false;
    bool bLeaveToo = false;
    bool bDialogOpen = false;
};
IMPLEMENT_CLASS(UPellTestScreenCtrl)

// The same screen with music: the kit's system sound cue "SE_5".
class UPellTestMusicScreenCtrl : public UPellTestScreenCtrl
{
    DECLARE_CLASS(UPellTestMusicScreenCtrl, UPellTestScreenCtrl, CLASS_Transient, QuorGame)
public:
    bool GetMusicName(FString& OutPackage, FString& OutObject) const override
    {
        // Names a cue the kit already provides, so MusicCue resolves without a music package.
        OutPackage = TEXT("SE_SYSTEM_00");
        OutObject = TEXT("SE_5");
        return true;
    }
};
IMPLEMENT_CLASS(UPellTestMusicScreenCtrl)

namespace
{
class PellMenuScreenTest : public FPellCommonWindowTest
{
protected:
    UPellTestScreenCtrl* Open()
    {
        // Create runs Init but makes no panels; CreatePanels has to follow before the slots hold
        // windows.
        auto* Ctrl = Create<UPellTestScreenCtrl>();
        Ctrl->CreatePanels();
        return Ctrl;
    }
    // Hands over the log and leaves it empty, so each check sees just the calls since the previous
    // one.
    std::vector<std::string> Calls(UPellTestScreenCtrl* Ctrl)
    {
        std::vector<std::string> Out;
        Out.swap(Ctrl->Calls);
        return Out;
    }
};

TEST_F(PellMenuScreenTest, OpeningCreatesEachPanelOnceHiddenAtOnceWithTheRunningBit)
{
    auto* Ctrl = Create<UPellTestScreenCtrl>();
    ASSERT_NE(Ctrl, nullptr);
    EXPECT_EQ(Ctrl->PanelHandles, TArray<int32>(8, -1)) << "Init ran in CreateWindow";
    Ctrl->Init();
    // Had the second Init done its work again, it could have touched handles that are already in
    // use; here they must still be eight times -1.
    EXPECT_EQ(Ctrl->PanelHandles, TArray<int32>(8, -1)) << "a second Init does nothing";

    Ctrl->CreatePanels();
    EXPECT_EQ(Ctrl->GetState(), PELLWINDOW_OPENING);
    EXPECT_TRUE(Ctrl->IsRunning());
    EXPECT_EQ(Ctrl->PlayerInput, Input);
    // Kept to compare with the handles after the second CreatePanels call, which must not replace
    // live panels.
    const int32 First = Ctrl->PanelHandles[0], Second = Ctrl->PanelHandles[1];
    EXPECT_GT(First, 0);
    EXPECT_GT(Second, 0);
    EXPECT_NE(First, Second);
    for (int32 Slot = 2; Slot < 8; ++Slot)
        EXPECT_EQ(Ctrl->PanelHandles[size_t(Slot)], -1) << Slot;
    for (int32 Slot = 0; Slot < 2; ++Slot)
    {
        UPellMenuScreenPanel* Panel = Ctrl->FindPanel(Slot);
        // An assert, because the checks below dereference the panel.
        ASSERT_NE(Panel, nullptr);
        EXPECT_FALSE(Panel->IsActive()) << "hidden before the first tick";
        EXPECT_EQ(Panel->GetLayer(), 4);
        EXPECT_FALSE(Panel->HasFlag(PELLWINDOW_REMOVE_ON_CLOSE_ALL));
        EXPECT_EQ(Panel->GetSkin(), nullptr);
    }

    Ctrl->CreatePanels();
    EXPECT_EQ(Ctrl->PanelHandles[0], First) << "a live panel is kept";
    EXPECT_EQ(Ctrl->PanelHandles[1], Second);
}

TEST_F(PellMenuScreenTest, AStateChangeEntersOnceThenTicksAndResetsTheStateTime)
{
    UPellTestScreenCtrl* Ctrl = Open();
    Frame();
    EXPECT_EQ(Calls(Ctrl), (std::vector<std::string>{"0 frame"})) << "state 0 needs no change";
    // State 0 is the starting state, so its time runs from the first frame with no request made.
    EXPECT_GT(Ctrl->StateTime, 0.0f);

    // A request only notes the wish: the enter call and the first frame call of the new state both
    // come in the next Frame.
    Ctrl->RequestState(1);
    Frame();
    EXPECT_EQ(Calls(Ctrl), (std::vector<std::string>{"1 enter", "1 frame"})) << "the left state is not called";
    EXPECT_EQ(Ctrl->CurrentState, 1);
    // The time was above zero in state 0. Entering state 1 sets it back and the same frame then
    // adds its own step, which leaves one thirtieth of a second.
    EXPECT_FLOAT_EQ(Ctrl->StateTime, 1.0f / 30.0f);
    EXPECT_FALSE(Ctrl->IsStateEntered());

    Ctrl->RequestState(1);
    Frame();
    EXPECT_EQ(Calls(Ctrl), (std::vector<std::string>{"1 frame"})) << "the same state is not entered again";

    // With this on, the state being left gets a call too, under its own number and before the new
    // one is entered, hence "1 leave" ahead of "2 enter".
    Ctrl->bLeaveToo = true;
    Ctrl->bWait = true;
    Ctrl->RequestState(2);
    Frame();
    EXPECT_EQ(Calls(Ctrl), (std::vector<std::string>{"1 leave", "2 enter", "2 frame"}));
    EXPECT_TRUE(Ctrl->IsStateEntered()) << "a waiting handler keeps the bit";
    // The next frame call returns true, and that clears the bit without another enter.
    Ctrl->bWait = false;
    Frame();
    EXPECT_FALSE(Ctrl->IsStateEntered());
}

TEST_F(PellMenuScreenTest, PanelsFollowTheVisibilityTableUntilTheScreenCloses)
{
    UPellTestScreenCtrl* Ctrl = Open();
    UPellWindow* First = Ctrl->FindPanelWindow(0);
    UPellWindow* Second = Ctrl->FindPanelWindow(1);
    // Runs frames until the first panel has opened; the second must still be inactive, as state 0
    // shows slot 0 alone.
    UntilOpen(First);
    EXPECT_FALSE(Second->IsActive());

    Ctrl->RequestState(1);
    UntilOpen(Second);
    EXPECT_FALSE(First->IsActive());

    // Close sets the handles back to -1 at once, while the windows live on to play their closing.
    // The ids are saved first so the loop below can still look them up.
    const int32 FirstId = Ctrl->PanelHandles[0], SecondId = Ctrl->PanelHandles[1];
    Ctrl->Close();
    EXPECT_EQ(Ctrl->PanelHandles[0], -1);
    EXPECT_EQ(Ctrl->PanelHandles[1], -1);
    EXPECT_FALSE(Ctrl->IsRunning());
    EXPECT_EQ(Ctrl->GetState(), PELLWINDOW_CLOSING);
    EXPECT_EQ(Second->GetState(), PELLWINDOW_CLOSING);
    // Throws away the calls made so far, so the last check covers just the frames after Close.
    Calls(Ctrl);
    // The bound of 200 frames keeps a window that never goes from hanging the test; the two checks
    // after the loop then fail instead.
    for (int32 I = 0; I < 200 && (Windows->FindWindow(FirstId) || Windows->FindWindow(SecondId)); ++I)
        Frame();
    EXPECT_EQ(Windows->FindWindow(FirstId), nullptr) << "closed panels are removed";
    EXPECT_EQ(Windows->FindWindow(SecondId), nullptr);
    EXPECT_TRUE(Calls(Ctrl).empty()) << "no handler runs after the close";
}

TEST_F(PellMenuScreenTest, ARemovedPanelIsSkippedAndItsHandleStillReset)
{
    UPellTestScreenCtrl* Ctrl = Open();
    // DestroyWindow gets a copy, so the controller's own handle keeps its old value and goes
    // stale, which is the case under test.
    int32 Gone = Ctrl->PanelHandles[0];
    Windows->DestroyWindow(Gone);
    EXPECT_EQ(Ctrl->FindPanel(0), nullptr);
    EXPECT_GT(Ctrl->PanelHandles[0], 0) << "the handle still names the removed window";
    Frame(); // the tick skips the missing panel
    Ctrl->Close();
    EXPECT_EQ(Ctrl->PanelHandles[0], -1);
    EXPECT_EQ(Ctrl->PanelHandles[1], -1);
}

TEST_F(PellMenuScreenTest, WithoutAPlayerControllerNoKeyActsUntilAnInputAppears)
{
    // Replaced before the controller is created, because the input is first looked up while it
    // opens.
    PellMessage_GetLinks().FindInput = []() -> UObject* { return nullptr; };
    UPellTestScreenCtrl* Ctrl = Open();
    EXPECT_EQ(Ctrl->PlayerInput, nullptr);
    // Both keys are down for the kit, so the false results below come from the missing input and
    // not from idle keys.
    Pressed = {PELLKEY_DECIDE};
    Repeated = {PELLKEY_DOWN};
    EXPECT_FALSE(Ctrl->IsVKeyTrg(PELLKEY_DECIDE));
    int32 Cursor = 0;
    EXPECT_FALSE(Ctrl->StepVerticalCursor(Cursor, 3));
    EXPECT_EQ(Cursor, 0);
    Frame();
    EXPECT_EQ(Ctrl->PlayerInput, nullptr);

    // The controller is not told of the change; its next frame finds the input by itself.
    PellMessage_GetLinks().FindInput = [this]() -> UObject* { return Input; };
    Frame();
    EXPECT_EQ(Ctrl->PlayerInput, Input) << "looked up again while none";
    Pressed = {PELLKEY_DECIDE};
    EXPECT_TRUE(Ctrl->IsVKeyTrg(PELLKEY_DECIDE));
}

TEST_F(PellMenuScreenTest, AHeldCursorStopsAtEitherEndAndAFreshPressWraps)
{
    UPellTestScreenCtrl* Ctrl = Open();
    // Clears the sounds noted while the screen opened, so the first case starts from an empty
    // list.
    Played();
    // With 3 entries the cursor runs from 0 to 2. Down from 2 stays at 2 while the key is held,
    // but a fresh press takes it to 0; up from 0 mirrors this and lands on 2.
    const struct
    {
        int32 From;
        uint8 Key;
        bool bFresh;
        int32 To;
        bool bMoved;
    } Cases[] = {
        {0, PELLKEY_DOWN, false, 1, true},  {2, PELLKEY_DOWN, false, 2, false},
        {2, PELLKEY_DOWN, true, 0, true},   {1, PELLKEY_UP, false, 0, true},
        {0, PELLKEY_UP, false, 0, false},   {0, PELLKEY_UP, true, 2, true},
    };
    for (const auto& C : Cases)
    {
        // The key repeats in each case; being in the pressed set as well is what marks a fresh
        // press and allows the wrap.
        Repeated = {C.Key};
        Pressed = C.bFresh ? std::set<uint8>{C.Key} : std::set<uint8>{};
        int32 Cursor = C.From;
        EXPECT_EQ(Ctrl->StepVerticalCursor(Cursor, 3), C.bMoved) << C.From << " key " << int32(C.Key);
        EXPECT_EQ(Cursor, C.To) << C.From << " key " << int32(C.Key);
        // Sound 1 belongs to a real move. A cursor held against an end stays silent, so holding
        // the key does not repeat the sound.
        EXPECT_EQ(Played(), C.bMoved ? std::vector<int32>{1} : std::vector<int32>{});
    }
}

TEST_F(PellMenuScreenTest, AnOpenDialogIsServedBeforeTheStateHandler)
{
    UPellTestScreenCtrl* Ctrl = Open();
    // Set together with the request to show the order inside a frame: first the state change, then
    // the dialog poll, and the frame call only if no dialog is open.
    Ctrl->bDialogOpen = true;
    Ctrl->RequestState(1);
    Frame();
    EXPECT_EQ(Calls(Ctrl), (std::vector<std::string>{"1 enter"})) << "the change happens, the frame waits";
    Frame();
    EXPECT_TRUE(Calls(Ctrl).empty());
    // The state was entered while the dialog was up, so closing the dialog brings plain frame
    // calls and no second enter.
    Ctrl->bDialogOpen = false;
    Frame();
    EXPECT_EQ(Calls(Ctrl), (std::vector<std::string>{"1 frame"}));
}

TEST_F(PellMenuScreenTest, MusicStartsOnceOnThePlayerControllerAndFadesOutOnClose)
{
    auto* Ctrl = Create<UPellTestMusicScreenCtrl>();
    // The cue is already resolved when Create returns, before any start.
    ASSERT_NE(Ctrl->MusicCue, nullptr);
    Ctrl->CreatePanels();
    Ctrl->StartMusic();
    // The playing flag set by the first start makes this one do nothing; a second component would
    // play the tune twice over itself.
    Ctrl->StartMusic();
    const TArray<UAudioComponent*> Music = FindAudioComponents(Controller, Ctrl->MusicCue);
    ASSERT_EQ(Music.size(), 1u) << "started once";
    EXPECT_TRUE(Ctrl->bMusicPlaying);
    EXPECT_EQ(Music[0]->GetFadeTargetLevel(), 1.0f);
    // Without this flag the music carries on while the game is paused.
    EXPECT_FALSE(Music[0]->AudioFlags & AC_PausedWithGame);

    Ctrl->Close();
    EXPECT_FALSE(Ctrl->bMusicPlaying);
    // Close lowers the fade target and leaves the component in place, so the sound dies away
    // instead of being cut.
    EXPECT_EQ(Music[0]->GetFadeTargetLevel(), 0.0f) << "fading out";
}

// A screen the window manager removes without its close (a map arrival)
// stops its music; a later start is the one the next stop fades, not the
// earlier component still fading out; a faded component goes once silent.
TEST_F(PellMenuScreenTest, MusicStopsWhenTheScreenIsRemovedAndEachStopFadesTheLatestStart)
{
    auto* Ctrl = Create<UPellTestMusicScreenCtrl>();
    ASSERT_NE(Ctrl->MusicCue, nullptr);
    Ctrl->StartMusic();
    Ctrl->StopMusic();
    // The stop cleared the playing flag, so this start makes a second component while the first is
    // still fading.
    Ctrl->StartMusic();
    const TArray<UAudioComponent*> Music = FindAudioComponents(Controller, Ctrl->MusicCue);
    ASSERT_EQ(Music.size(), 2u);
    // The earlier component comes first in the list, and the later start must not have raised its
    // target again.
    EXPECT_EQ(Music[0]->GetFadeTargetLevel(), 0.0f);
    EXPECT_TRUE(Music[0]->AudioFlags & AC_AutoDestroy);
    EXPECT_EQ(Music[1]->GetFadeTargetLevel(), 1.0f);

    int32 Id = Ctrl->WindowId;
    // Goes straight to the window manager without calling Close, so the fade has to come from the
    // controller's removal.
    Windows->DestroyWindow(Id);
    EXPECT_EQ(Music[1]->GetFadeTargetLevel(), 0.0f) << "the removed screen's music fades out";
    EXPECT_TRUE(Music[1]->AudioFlags & AC_AutoDestroy);
}

TEST_F(PellMenuScreenTest, WithoutAPlayerControllerTheMusicCountsAsStartedAndNothingPlays)
{
    auto* Ctrl = Create<UPellTestMusicScreenCtrl>();
    // With no world there is no player controller to play on. The start must still set its flag,
    // so that the stop that follows has something to clear.
    GWorld = nullptr;
    Ctrl->StartMusic();
    EXPECT_TRUE(Ctrl->bMusicPlaying);
    // Put back before the rest of the test and the fixture's teardown, which work with the world
    // the kit made.
    GWorld = World;
    EXPECT_TRUE(FindAudioComponents(Controller, Ctrl->MusicCue).empty());
    Ctrl->StopMusic();
    EXPECT_FALSE(Ctrl->bMusicPlaying);
}

TEST(PellMenuScreenDrawTest, NearZeroUVSizesBecomeAHundredthSignedByTheOffset)
{
    // The offset alone picks the sign: at 0 a size of -0.005 turns into 0.01, while at 0.99 a size
    // of 0.005 turns into -0.01, which keeps the rectangle inside the texture. Sizes such as 0.5
    // and -0.25 are far enough from zero to pass unchanged.
    const struct
    {
        float Offset, Size, Expected;
    } Cases[] = {{1.0f, 0.0f, -0.01f}, {0.99f, 0.005f, -0.01f}, {0.5f, 0.0f, 0.01f},
                 {0.0f, -0.005f, 0.01f}, {0.2f, 0.5f, 0.5f},     {0.9f, -0.25f, -0.25f}};
    for (const auto& C : Cases)
        EXPECT_EQ(PellMenuScreen_SafeUVSize(C.Offset, C.Size), C.Expected) << C.Offset << " " << C.Size;
}
} // namespace

namespace
{
// ---- A menu manager's handle of a screen ----

TEST_F(PellMenuScreenTest, AScreenOpensOnceByItsHandleAndAGoneControllerCountsAsClosed)
{
    int32 Handle = -1;
    // Takes the handle by reference, since asking may also reset it, as the stale handle further
    // down shows.
    EXPECT_FALSE(PellMenuScreen_IsScreenOpen(Handle));
    PellMenuScreen_CloseScreen(Handle);
    EXPECT_EQ(Handle, -1) << "closing what is not open changes nothing";

    UPellMenuScreenCtrl* Ctrl = PellMenuScreen_OpenScreen(Handle, UPellTestScreenCtrl::StaticClass());
    ASSERT_NE(Ctrl, nullptr);
    EXPECT_GT(Handle, 0);
    EXPECT_TRUE(Ctrl->IsRunning()) << "its panels were created";
    EXPECT_GT(Ctrl->PanelHandles[0], 0);
    const int32 First = Handle;
    EXPECT_EQ(PellMenuScreen_OpenScreen(Handle, UPellTestScreenCtrl::StaticClass()), Ctrl);
    EXPECT_EQ(Handle, First) << "a second open makes no second controller";
    EXPECT_TRUE(PellMenuScreen_IsScreenOpen(Handle));

    // The last argument is the wanted condition: 0 closes an open screen and 1 opens a closed one.
    PellMenuScreen_SetScreen(Handle, UPellTestScreenCtrl::StaticClass(), 0);
    EXPECT_EQ(Handle, -1);
    // The handle is already -1 although the controller is still closing, so the handle says what
    // was asked and not whether the window is gone.
    EXPECT_EQ(Ctrl->GetState(), PELLWINDOW_CLOSING);
    EXPECT_FALSE(PellMenuScreen_IsScreenOpen(Handle));

    // The window manager removed the controller (a map arrival's reset).
    PellMenuScreen_SetScreen(Handle, UPellTestScreenCtrl::StaticClass(), 1);
    const int32 Removed = Handle;
    ASSERT_GT(Removed, 0);
    int32 Gone = Removed;
    Windows->DestroyWindow(Gone);
    // Asking resets the handle it is given. The copy takes that reset, so Handle is still stale
    // when OpenScreen gets it below.
    int32 Asked = Removed;
    EXPECT_FALSE(PellMenuScreen_IsScreenOpen(Asked));
    EXPECT_EQ(Asked, -1) << "a handle that no longer resolves goes back to -1";
    UPellMenuScreenCtrl* Again = PellMenuScreen_OpenScreen(Handle, UPellTestScreenCtrl::StaticClass());
    ASSERT_NE(Again, nullptr) << "opened anew over the stale handle";
    EXPECT_NE(Windows->FindWindow(Handle), nullptr);

    int32 Zero = 0;
    EXPECT_TRUE(PellMenuScreen_IsScreenOpen(Zero)) << "0 or above counts as open";
    int32 Other = -1;
    // The class is a window but not a screen controller, so no controller comes back and no panels
    // can be made through it, yet the handle is filled.
    EXPECT_EQ(PellMenuScreen_OpenScreen(Other, UPellTestScreenPanel::StaticClass()), nullptr)
        << "a window that is no controller";
    EXPECT_GT(Other, 0) << "it stays open under its handle and closes by it";
    PellMenuScreen_CloseScreen(Other);
    EXPECT_EQ(Other, -1);
}

// ---- The draw block ----

// A tile of the canvas: its rectangle, texture rectangle and what it drew with.
struct FDrawnTile
{
    float X = 0, Y = 0, W = 0, H = 0;
    // U and V are the texture position at the top left corner; UL and VL are the signed way from
    // there to the bottom right, so a mirrored tile has negative values.
    float U = 0, V = 0, UL = 0, VL = 0;
    FLinearColor Color;
    const FTexture* Texture = nullptr;
    const FMaterialRenderProxy* Material = nullptr;
};

// Adds a scene, a panel and the helpers that fill group 5 on top of the kit's windows. Positions
// and colours are picked so that each term leaves its own trace in the result.
class PellMenuScreenWidgetTest : public PellMenuScreenTest
{
protected:
    void SetUp() override
    {
        PellMenuScreenTest::SetUp();
        Scene = ConstructObject<UUIScene>();
        // Nothing else is sure to hold the scene during a test, so it is rooted against garbage
        // collection until TearDown.
        Scene->AddToRoot();
        // Group 5 at (100, 50) in the scene; its images stand at (10, 20).
        Group = ConstructObject<UUIPanel>(Scene);
        Group->WidgetId = 5;
        Group->Position = {100.0f, 50.0f};
        Scene->InsertChild(Group);
        // Width and height differ, so a texel rectangle divided by the wrong side would show up in
        // the UVs.
        Texture = MakeTexture(64, 32);
        Digits = MakeTexture(64, 64);
        Material = ConstructObject<UMaterialInstanceConstant>(Scene, FName(TEXT("mi_panel_test")));
        Panel = Create<UPellTestScreenPanel>();
        Panel->UIScene = Scene;
        // Set by hand to skip the opening frames and draw at once.
        Panel->State = PELLWINDOW_OPEN;
        // The window offset joins each position: an image at (10, 20) in group 5 lands at 100 + 10
        // + 7 = 117 and 50 + 20 + 3 = 73.
        Panel->X = 7.0f;
        Panel->Y = 3.0f;
        // Green and alpha are below 1, so a draw that forgets to multiply by the window colour
        // gives a wrong value.
        Panel->Color = FLinearColor(1.0f, 0.5f, 1.0f, 0.8f);
    }
    void TearDown() override
    {
        // Undoes the root from SetUp before the kit's teardown, or the scene would outlive the
        // test.
        Scene->RemoveFromRoot();
        PellMenuScreenTest::TearDown();
    }
    UTexture2D* MakeTexture(uint32 SizeX, uint32 SizeY)
    {
        auto* Made = ConstructObject<UTexture2D>(Scene);
        // Four bytes a texel, all 255: plain opaque white, so a drawn colour comes from tints
        // alone. The cast makes the product a size_t from its first factor on.
        TArray<uint8> Pixels(size_t(SizeX) * SizeY * 4, 255);
        EXPECT_TRUE(Made->Init(SizeX, SizeY, Pixels, false));
        // Creates the render resource, which the image test compares with the texture of the drawn
        // tile.
        Made->UpdateResource();
        return Made;
    }
    // An image of the surface in group 5, with the overrides when given.
    UPellUIImage* AddImage(int32 Id, UObject* Surface, const FLinearColor* Colour = nullptr,
                           const FTextureCoordinates* Texels = nullptr)
    {
        auto* Image = ConstructObject<UPellUIImage>(Scene);
        Image->WidgetId = Id;
        Image->Position = {10.0f, 20.0f};
        Image->Size = {40.0f, 30.0f};
        Group->InsertChild(Image);
        UUIComp_DrawImage* Component = Image->GetImageComponent();
        Component->SetImage(Surface);
        if (Colour)
            Component->SetColorOverride(*Colour, true);
        if (Texels)
        {
            // The rectangle is written straight into the component, so the flag that makes it
            // count has to be set by hand too; the colour setter takes its flag as an argument.
            Component->Coordinates = *Texels;
            Component->StyleFlags |= UIIMAGESTYLE_OverrideCoordinates;
        }
        return Image;
    }
    // A number of three digits over the 4 x 4 cells of 16 texels.
    UPellUIBitmapFont* AddNumber(int32 Id, uint8 Align)
    {
        auto* Number = ConstructObject<UPellUIBitmapFont>(Scene);
        Number->WidgetId = Id;
        Number->Position = {10.0f, 20.0f};
        Number->m_DigitCount = 3;
        // Cells of 16 texels in the 64 x 64 digit texture give four to a row, so digit 9 sits in
        // column 1 of row 2.
        Number->m_CellSize = 16;
        Number->m_Align = Align;
        Number->m_DigitTexture = Digits;
        Number->m_Color[0] = 0.5f;
        Group->InsertChild(Number);
        return Number;
    }
    // The tiles drawn since the last call.
    std::vector<FDrawnTile> Tiles()
    {
        std::vector<FDrawnTile> Out;
        for (const FCanvas::FBatch& Batch : Canvas->GetPendingBatches())
            for (size_t I = 0; I + 3 < Batch.Vertices.size(); I += 4)
            {
                FDrawnTile T;
                float MaxX = -1e9f, MaxY = -1e9f, MaxU = -1e9f, MaxV = -1e9f;
                // Start values beyond any real position, so the first vertex replaces them.
                T.X = T.Y = T.U = T.V = 1e9f;
                for (size_t J = I; J < I + 4; ++J)
                {
                    const FSimpleElementVertex& P = Batch.Vertices[J];
                    T.X = std::min(T.X, P.Position.X);
                    T.Y = std::min(T.Y, P.Position.Y);
                    MaxX = std::max(MaxX, P.Position.X);
                    MaxY = std::max(MaxY, P.Position.Y);
                }
                // The texture rectangle as given: from the top left corner to the bottom right.
                for (size_t J = I; J < I + 4; ++J)
                {
                    const FSimpleElementVertex& P = Batch.Vertices[J];
                    // An exact compare works because the corner values were copied from these same
                    // vertices. The UVs are read at the corners instead of by min and max, which
                    // would turn a negative size such as -0.01 into a positive one. The bounds
                    // must be complete first, hence the second loop.
                    if (P.Position.X == T.X && P.Position.Y == T.Y)
                    {
                        T.U = P.TextureCoordinate.X;
                        T.V = P.TextureCoordinate.Y;
                    }
                    if (P.Position.X == MaxX && P.Position.Y == MaxY)
                    {
                        MaxU = P.TextureCoordinate.X;
                        MaxV = P.TextureCoordinate.Y;
                    }
                }
                T.W = MaxX - T.X;
                T.H = MaxY - T.Y;
                T.UL = MaxU - T.U;
                T.VL = MaxV - T.V;
                // The first vertex stands for the whole tile, which assumes one colour across it.
                T.Color = Batch.Vertices[I].Color;
                T.Texture = Batch.Texture;
                T.Material = Batch.Material;
                Out.push_back(T);
            }
        // A fresh canvas has no pending batches, so the next call returns just what was drawn in
        // between.
        Canvas = std::make_unique<FCanvas>(&Target);
        return Out;
    }

    UUIScene* Scene = nullptr;
    UUIPanel* Group = nullptr;
    UTexture2D* Texture = nullptr;
    UTexture2D* Digits = nullptr;
    UMaterialInstanceConstant* Material = nullptr;
    UPellTestScreenPanel* Panel = nullptr;
};

std::string Describe(const FLinearColor& C)
{
    return "(" + std::to_string(C.R) + ", " + std::to_string(C.G) + ", " + std::to_string(C.B) + ", " +
           std::to_string(C.A) + ")";
}

// Leaves room for rounding in products and divisions such as 0.5 * 0.8; the values compared are
// far further apart than this.
bool Near(float A, float B) { return std::fabs(A - B) < 1e-4f; }
FTextureCoordinates Texels(float U, float V, float UL, float VL)
{
    FTextureCoordinates Out;
    Out.U = U;
    Out.V = V;
    Out.UL = UL;
    Out.VL = VL;
    return Out;
}
bool Near(const FLinearColor& A, const FLinearColor& B)
{
    return Near(A.R, B.R) && Near(A.G, B.G) && Near(A.B, B.B) && Near(A.A, B.A);
}

TEST_F(PellMenuScreenWidgetTest, ImagesTakeTheirOverridesTheWindowColourAndTheirAnchor)
{
    const FLinearColor Tint(0.5f, 1.0f, 0.25f, 0.5f);
    const FLinearColor Clear(1.0f, 1.0f, 1.0f, 0.0f);
    // Over 64 x 32 texels this becomes 16/64 = 0.25, 8/32 = 0.25, 32/64 = 0.5 and 16/32 = 0.5.
    const FTextureCoordinates Quarter = Texels(16.0f, 8.0f, 32.0f, 16.0f);
    // U is 64/64 = 1 with no width, so the width turns into -0.01 and reaches back into the
    // texture; V is 0 with no height, so the height turns into 0.01.
    const FTextureCoordinates RightEdge = Texels(64.0f, 0.0f, 0.0f, 0.0f);
    // Already in the 0 to 1 range: a material has no texel size to divide by.
    const FTextureCoordinates MaterialTexels = Texels(0.25f, 0.5f, 0.5f, 0.25f);
    AddImage(10, Texture);
    AddImage(11, Texture, &Tint);
    AddImage(12, Texture, nullptr, &Quarter);
    AddImage(13, Texture, nullptr, &RightEdge);
    AddImage(14, Material, nullptr, &MaterialTexels);
    AddImage(15, Texture, &Clear);
    // An unkeyed holder at (1, 2) in group 5: its position counts to the top.
    auto* Holder = ConstructObject<UUIPanel>(Scene);
    Holder->Position = {1.0f, 2.0f};
    Group->InsertChild(Holder);
    UPellUIImage* Held = AddImage(17, Texture);
    // AddImage put the image under the group; this hangs it under the holder, whose (1, 2) then
    // counts as well: 100 + 1 + 10 + 7 = 118 and 50 + 2 + 20 + 3 = 75.
    Holder->InsertChild(Held);
    const FLinearColor Window = Panel->Color;
    const struct
    {
        const char* Name;
        // The anchor is the id of the parent where adding up stops, that parent's own position
        // left out. Anchor 5 gives 10 + 7 = 17 and 20 + 3 = 23.
        int32 Id, Anchor;
        bool bDrawn;
        float X, Y, U, V, UL, VL;
        FLinearColor Colour;
        bool bMaterial;
    } Cases[] = {
        {"plain, summed to the top", 10, 0, true, 117, 73, 0, 0, 1, 1, Window, false},
        {"summed below group 5", 10, 5, true, 17, 23, 0, 0, 1, 1, Window, false},
        {"an anchor that is no parent walks to the top", 10, 99, true, 117, 73, 0, 0, 1, 1, Window, false},
        {"colour override (bit 0)", 11, 0, true, 117, 73, 0, 0, 1, 1, Tint * Window, false},
        {"texel rectangle (bit 2) over 64 x 32", 12, 0, true, 117, 73, 0.25f, 0.25f, 0.5f, 0.5f, Window, false},
        {"no width at the right edge, no height at the top", 13, 0, true, 117, 73, 1, 0, -0.01f, 0.01f, Window,
         false},
        {"a material's texels stand as they are", 14, 0, true, 117, 73, 0.25f, 0.5f, 0.5f, 0.25f, Window, true},
        {"anchor 0 walks past an unkeyed holder", 17, 0, true, 118, 75, 0, 0, 1, 1, Window, false},
        {"alpha 0 draws nothing", 15, 0, false, 0, 0, 0, 0, 0, 0, {}, false},
        {"no widget of the id", 16, 0, false, 0, 0, 0, 0, 0, 0, {}, false},
    };
    // Drops whatever was drawn before, as the first case counts its tiles.
    Tiles();
    for (const auto& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        EXPECT_EQ(Panel->DrawWidget(Canvas.get(), C.Id, C.Anchor), C.bDrawn);
        const std::vector<FDrawnTile> Drawn = Tiles();
        // Must stop a failing case here, because the first tile is read below.
        ASSERT_EQ(Drawn.size(), C.bDrawn ? 1u : 0u);
        if (!C.bDrawn)
            continue;
        const FDrawnTile& T = Drawn[0];
        EXPECT_TRUE(Near(T.X, C.X) && Near(T.Y, C.Y) && Near(T.W, 40) && Near(T.H, 30)) << T.X << ", " << T.Y;
        EXPECT_TRUE(Near(T.U, C.U) && Near(T.V, C.V) && Near(T.UL, C.UL) && Near(T.VL, C.VL))
            << T.U << " " << T.V << " " << T.UL << " " << T.VL;
        EXPECT_EQ(T.Material != nullptr, C.bMaterial);
        // A material carries its colour in a parameter and not in the vertices, so this table
        // leaves its colour out and the next test reads the parameter.
        if (!C.bMaterial)
        {
            EXPECT_EQ(T.Texture, Texture->Resource);
            EXPECT_TRUE(Near(T.Color, C.Colour)) << Describe(T.Color);
        }
    }
}

TEST_F(PellMenuScreenWidgetTest, AMaterialImageSetsColorOnTheCopyOfItsSlotMadeOnce)
{
    AddImage(14, Material);
    const FName ColorName(TEXT("Color"));
    FLinearColor Got;

    // The copy's colour is the given tint times the window's: 0.5 * 1, 0.5 * 0.5, 0.5 * 1 and 0.5
    // * 0.8, which is (0.5, 0.25, 0.5, 0.4).
    ASSERT_TRUE(Panel->DrawWidget(Canvas.get(), 14, 0, 2, FLinearColor(0.5f, 0.5f, 0.5f, 0.5f)));
    // Slot 2 needs three entries; 0 and 1 stay null until a widget draws with them.
    ASSERT_EQ(Panel->MaterialCopies.size(), 3u) << "grown with empty slots to the widget's";
    EXPECT_EQ(Panel->MaterialCopies[0], nullptr);
    UMaterialInstanceConstant* Copy = Panel->MaterialCopies[2];
    ASSERT_NE(Copy, nullptr);
    EXPECT_NE(Copy, Material);
    EXPECT_EQ(Copy->GetOuter(), Material->GetOuter());
    ASSERT_TRUE(Copy->GetVectorParameterValue(ColorName, Got));
    EXPECT_TRUE(Near(Got, FLinearColor(0.5f, 0.25f, 0.5f, 0.4f))) << Describe(Got);
    EXPECT_FALSE(Material->GetVectorParameterValue(ColorName, Got)) << "the original is left alone";
    std::vector<FDrawnTile> Drawn = Tiles();
    ASSERT_EQ(Drawn.size(), 1u);
    // The tile has to use the copy's proxy, otherwise the colour set on the copy would never reach
    // the screen.
    EXPECT_EQ(Drawn[0].Material, Copy->GetRenderProxy());

    // With a white window and no tint given, the parameter must be overwritten with plain white
    // and keep nothing of the earlier draw.
    Panel->Color = FLinearColor(1.0f, 1.0f, 1.0f, 1.0f);
    ASSERT_TRUE(Panel->DrawWidget(Canvas.get(), 14, 0, 2));
    EXPECT_EQ(Panel->MaterialCopies[2], Copy) << "kept for the window's life";
    ASSERT_TRUE(Copy->GetVectorParameterValue(ColorName, Got));
    EXPECT_TRUE(Near(Got, FLinearColor(1.0f, 1.0f, 1.0f, 1.0f))) << Describe(Got);

    // Comes last because without a slot the colour is written into the shared material itself,
    // after which the check that the original is untouched could not hold.
    ASSERT_TRUE(Panel->DrawWidget(Canvas.get(), 14, 0));
    ASSERT_TRUE(Material->GetVectorParameterValue(ColorName, Got)) << "no slot: the material itself";
    EXPECT_EQ(Panel->MaterialCopies.size(), 3u);
}

TEST_F(PellMenuScreenWidgetTest, APreparedWidgetKeepsItsPlaceAndColourAtAlphaZero)
{
    AddImage(10, Texture);
    Panel->Color.A = 0.0f;
    FPellMenuWidgetDraw Draw;
    // Preparing works out place, colour and surface and succeeds even when nothing would be
    // visible, so a caller can still use the position. The refusal at alpha 0 belongs to the
    // drawing step.
    ASSERT_TRUE(Panel->PrepareWidget(10, 0, FLinearColor(1.0f, 1.0f, 1.0f, 1.0f), Draw));
    EXPECT_FLOAT_EQ(Draw.X, 117.0f);
    EXPECT_FLOAT_EQ(Draw.Y, 73.0f);
    EXPECT_FLOAT_EQ(Draw.Colour.A, 0.0f);
    EXPECT_EQ(Draw.Surface, Texture);
    EXPECT_FALSE(Panel->DrawPreparedWidget(Canvas.get(), Draw));
    EXPECT_TRUE(Tiles().empty());
    EXPECT_FALSE(Panel->PrepareWidget(5, 0, FLinearColor(1.0f, 1.0f, 1.0f, 1.0f), Draw)) << "a group is no image";
}

TEST_F(PellMenuScreenWidgetTest, NumbersCapAtTheirDigitsNinesWithoutLeadingZeros)
{
    AddNumber(30, 0);
    AddNumber(31, 2);
    // Red is halved by the number's own colour and green by the window's, which gives (0.5, 0.5,
    // 1, 0.8).
    const FLinearColor Expected = FLinearColor(0.5f, 1.0f, 1.0f, 1.0f) * Panel->Color;
    const struct
    {
        int32 Id, Value;
        std::vector<int32> Glyphs;
        float FirstX;
    } Cases[] = {
        {30, 1234, {9, 9, 9}, 117.0f}, {30, 999, {9, 9, 9}, 117.0f}, {30, 7, {7}, 117.0f},
        {30, 40, {4, 0}, 117.0f},      {31, 7, {7}, 117.0f + 32.0f},  {30, 0, {0}, 117.0f},
    };
    Tiles();
    for (const auto& C : Cases)
    {
        SCOPED_TRACE(std::to_string(C.Id) + ": " + std::to_string(C.Value));
        EXPECT_TRUE(Panel->DrawWidgetNumber(Canvas.get(), C.Id, 0, C.Value));
        const std::vector<FDrawnTile> Drawn = Tiles();
        std::vector<int32> Glyphs;
        for (const FDrawnTile& T : Drawn)
        {
            // Turns the tile's UV back into a digit over the 4 x 4 grid: U 0.25 and V 0.5 give 1 +
            // 4 * 2 = 9. Rounding comes first, as a cast alone would cut 0.9999 down to 0.
            Glyphs.push_back(int32(std::lround(T.U * 4.0f)) + 4 * int32(std::lround(T.V * 4.0f)));
            EXPECT_TRUE(Near(T.Color, Expected)) << Describe(T.Color);
            EXPECT_FLOAT_EQ(T.Y, 73.0f);
        }
        EXPECT_EQ(Glyphs, C.Glyphs);
        // Guards the read of the first tile below.
        ASSERT_FALSE(Drawn.empty());
        EXPECT_FLOAT_EQ(Drawn[0].X, C.FirstX);
    }
    Panel->Color.A = 0.0f;
    EXPECT_FALSE(Panel->DrawWidgetNumber(Canvas.get(), 30, 0, 5));
    EXPECT_FALSE(Panel->DrawWidgetNumber(Canvas.get(), 5, 0, 5)) << "a group is no number";
    EXPECT_TRUE(Tiles().empty());
}

TEST_F(PellMenuScreenWidgetTest, WidgetTextsComeFromTheWordSheetOrAreBlankAndDrawAtTheirWidget)
{
    // The sheet gets this one row, so the label "cap_missing" finds nothing and its widget falls
    // back to the blank text.
    SheetRows(QuorPlanSheet::word_menu_caption,
              {{TEXT("cap_ok"), FCodes().Text(u"OK").Code(PELLCODE_MessageEnd).Code(PELLCODE_StreamEnd).C}});
    auto AddText = [this](int32 Id, const TCHAR* Label, uint8 Kind)
    {
        auto* Text = ConstructObject<UPellUIText>(Scene);
        Text->WidgetId = Id;
        Text->Position = {10.0f, 20.0f};
        Text->Size = {200.0f, 24.0f};
        Text->m_MsgLabel = Label;
        Text->m_LabelKind = Kind;
        Text->m_Color[1] = 0.5f;
        Group->InsertChild(Text);
    };
    AddText(20, TEXT("cap_ok"), PELLUI_LABEL_MenuCaption);
    AddText(21, TEXT("cap_missing"), PELLUI_LABEL_MenuCaption);
    // Has neither label nor position, so it covers the blank text for a box and an origin made of
    // the window offset and the draw offset alone.
    auto* Box = ConstructObject<UPellUITextBox>(Scene);
    Box->WidgetId = 22;
    Box->Size = {300.0f, 60.0f};
    Box->m_Color[0] = 0.0f;
    Group->InsertChild(Box);

    FPellCodes Ok;
    PellMessage_WriteChars(Ok, u"OK");
    PellMessage_WriteCode(Ok, PELLCODE_MessageEnd);
    PellMessage_WriteCode(Ok, PELLCODE_StreamEnd);
    const struct
    {
        int32 Id;
        FPellCodes Codes;
        FLinearColor Colour;
    } Cases[] = {
        {20, Ok, {1.0f, 0.5f, 1.0f, 1.0f}},
        {21, PellMenuScreen_BlankText(), {1.0f, 0.5f, 1.0f, 1.0f}},
        {22, PellMenuScreen_BlankText(), {0.0f, 1.0f, 1.0f, 1.0f}},
    };
    // Blank text is not an empty array but these four bytes, so a widget without words still gets
    // an entry that can be found and drawn.
    EXPECT_EQ(PellMenuScreen_BlankText(), (FPellCodes{0x01, 0xE0, 0x0B, 0xE0}));
    for (const auto& C : Cases)
    {
        SCOPED_TRACE(C.Id);
        const int32 Index = Panel->AddWidgetText(C.Id);
        ASSERT_EQ(Index, int32(Panel->OwnedTexts.size()) - 1);
        const UPellGeneralWindow::FOwnedText& Entry = Panel->OwnedTexts[size_t(Index)];
        // The two values let the entry remember its widget: the first marks where the text came
        // from, the second holds the widget's id.
        EXPECT_EQ(Entry.Value1, PELLMENUSCREEN_TEXT_FROM_WIDGET);
        EXPECT_EQ(Entry.Value2, C.Id);
        const FPellTextEntry* Text = Messages().FindText(Entry.Handle);
        ASSERT_NE(Text, nullptr);
        EXPECT_EQ(Text->Codes, C.Codes);
        EXPECT_EQ(Text->SkipRequested, 1) << "shown whole";
        EXPECT_EQ(Text->Temporary, 0) << "the panel is kept through close-all";
        // Before the first draw the entry waits at a fixed start height; DrawTextEntry then moves
        // it to the widget.
        EXPECT_FLOAT_EQ(Text->OriginY, PELLMENUSCREEN_TEXT_START_Y);

        // Anchor 5 leaves out the group's (100, 50), and 2 and 1 are added as an offset: widget 20
        // lands at 7 + 10 + 2 = 19 and 3 + 20 + 1 = 24, the box at 9 and 4. The last argument
        // scales alpha alone.
        EXPECT_TRUE(Panel->DrawTextEntry(Canvas.get(), Index, 5, 2.0f, 1.0f, 0.5f));
        EXPECT_FLOAT_EQ(Text->OriginX, 7.0f + (C.Id == 22 ? 0.0f : 10.0f) + 2.0f);
        EXPECT_FLOAT_EQ(Text->OriginY, 3.0f + (C.Id == 22 ? 0.0f : 20.0f) + 1.0f);
        FLinearColor Colour = C.Colour * Panel->Color;
        // For widget 20 the result is (1, 0.25, 1, 0.4): green is 0.5 * 0.5 and alpha is 0.8 *
        // 0.5.
        Colour.A *= 0.5f;
        EXPECT_TRUE(Near(Text->Colour, Colour)) << Describe(Text->Colour);
    }
    EXPECT_EQ(Panel->AddWidgetText(10), -1) << "no text widget of the id";
    EXPECT_EQ(Panel->OwnedTexts.size(), 3u);

    // An entry without text, or faded out, draws nothing.
    Panel->OwnedTexts.push_back({-1, PELLMENUSCREEN_TEXT_FROM_WIDGET, 20});
    Tiles();
    EXPECT_FALSE(Panel->DrawTextEntry(Canvas.get(), 3));
    EXPECT_FALSE(Panel->DrawTextEntry(Canvas.get(), 0, 0, 0.0f, 0.0f, 0.0f));
    // Index 9 lies past the four entries and must be refused without reading the array.
    EXPECT_FALSE(Panel->DrawTextEntry(Canvas.get(), 9));
    EXPECT_TRUE(Tiles().empty());
    EXPECT_TRUE(Panel->DrawTextEntry(Canvas.get(), 0));
    EXPECT_EQ(Tiles().size(), 2u) << "the two glyphs of OK";
}

TEST_F(PellMenuScreenWidgetTest, ATextMadeWhileTheWindowGoesWithCloseAllIsTemporary)
{
    auto* Text = ConstructObject<UPellUIText>(Scene);
    Text->WidgetId = 20;
    Group->InsertChild(Text);
    // Has to come before AddWidgetText, since the text takes its temporary mark when it is made.
    Panel->SetRemoveOnCloseAll(true);
    FPellCodes Given;
    PellMessage_WriteChars(Given, u"x");
    PellMessage_WriteCode(Given, PELLCODE_MessageEnd);
    PellMessage_WriteCode(Given, PELLCODE_StreamEnd);
    // Codes passed in replace the lookup by label, so the widget needs no label here.
    const int32 Index = Panel->AddWidgetText(20, &Given);
    ASSERT_GE(Index, 0);
    const FPellTextEntry* Made = Messages().FindText(Panel->OwnedTexts[size_t(Index)].Handle);
    ASSERT_NE(Made, nullptr);
    EXPECT_EQ(Made->Temporary, 1);
    EXPECT_EQ(Made->Codes, Given) << "the given text over the widget's label";
}
} // namespace

// ---- The draw block on screen ----

namespace
{
// The picture holds the whole scene: the track, furthest right, ends at 4 + 8 + 120 + 16 = 148 and
// reaches down to 4 + 8 + 72 = 84.
constexpr int32 GPanelShotWidth = 160;
constexpr int32 GPanelShotHeight = 96;

// The panel over a hand-made scene, drawn by the OpenGL backend, with a
// material of the game tree's menu package (the scroll bars' track).
class PellMenuScreenImageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // This fixture does not build on the window kit, so it registers the engine classes itself
        // before any object is made.
        appRegisterEngineClasses();
        UObject::StaticInitClasses();
        // Packages are found from the game's Binaries folder, so the real menu package can be
        // loaded; TearDown sets the base directory back to empty.
        GFileManager->SetBaseDir(FString::FromUtf8(std::string(VDK_GAME_DIR) + "/Binaries"));
        ResetPackageSearchPaths();
        ResetScreenLayout();
        Menu = UPellMenuManager::CreateInstance();
    }
    void TearDown() override
    {
        // The panel goes before the scene it points to. Both may still be null when a test ends
        // early, hence the check.
        for (UObject* Own : {static_cast<UObject*>(Panel), static_cast<UObject*>(Scene)})
            if (Own)
            {
                Own->RemoveFromRoot();
                UObject::StaticDestroyObject(Own);
            }
        // The manager handed out the material, so it goes before the package that holds it.
        UPellMenuManager::DestroyInstance();
        // The menu package goes with the test: the others load their own.
        if (Loaded)
            UObject::StaticDestroyObject(Loaded);
        UObject::CollectGarbage();
        // Lets the render thread finish its queued work before the next test begins.
        FlushRenderingCommands();
        GFileManager->SetBaseDir(FString());
    }
    // All four start as null, so TearDown can run after a test that stopped at any point.
    UUIScene* Scene = nullptr;
    UPellMenuScreenPanel* Panel = nullptr;
    UObject* Loaded = nullptr;
    UPellMenuManager* Menu = nullptr;
};

// A checker of 8 x 8 texels: red and white squares of 4.
UTexture2D* MakeChecker(UObject* Outer)
{
    TArray<uint8> Pixels;
    for (int32 Y = 0; Y < 8; ++Y)
        for (int32 X = 0; X < 8; ++X)
        {
            // Squares with an even sum are red: the top left gives 0 + 0 and is red, the top right
            // gives 1 + 0 and is white.
            const bool bRed = ((X / 4) + (Y / 4)) % 2 == 0;
            for (uint8 C : {uint8(255), uint8(bRed ? 40 : 255), uint8(bRed ? 40 : 255), uint8(255)})
                Pixels.push_back(C);
        }
    auto* Texture = ConstructObject<UTexture2D>(Outer);
    Texture->Init(8, 8, Pixels, false);
    // Point filtering keeps the squares sharp when 8 texels are stretched to 32 pixels, so the
    // picture has hard edges to compare.
    Texture->Filter = SF_Point;
    Texture->UpdateResource();
    return Texture;
}

// Digits 0..9 in a 4 x 4 grid of 8-texel cells: digit k lights k + 1 rows.
UTexture2D* MakeDigits(UObject* Outer)
{
    TArray<uint8> Pixels(32 * 32 * 4, 0);
    for (int32 Glyph = 0; Glyph < 10; ++Glyph)
        for (int32 Row = 0; Row < 8; ++Row)
            for (int32 Col = 1; Col < 7; ++Col)
            {
                // The row count wraps at 8, so digits 8 and 9 light one and two rows like 0 and 1.
                // The extra bar in columns 1 and 2 over the full height tells them apart.
                const bool bLit = Row < (Glyph % 8) + 1 || (Glyph >= 8 && Col < 3);
                // Finds the texel in a 32-wide image of four bytes each. Digit 7 is in column 3 of
                // row 1, so its texel at row 0, column 1 starts at (8 * 32 + 25) * 4 = 1124.
                uint8* P = &Pixels[(size_t((Glyph / 4) * 8 + Row) * 32 + size_t((Glyph % 4) * 8 + Col)) * 4];
                P[0] = P[1] = P[2] = 255;
                // Unlit texels are white but fully transparent, so the background shows between
                // the rows; columns 0 and 7 are left clear as a gap between digits.
                P[3] = bLit ? 255 : 0;
            }
    auto* Texture = ConstructObject<UTexture2D>(Outer);
    Texture->Init(32, 32, Pixels, false);
    Texture->Filter = SF_Point;
    Texture->UpdateResource();
    return Texture;
}

TEST_F(PellMenuScreenImageTest, ImagesAMaterialAndANumberDrawAtTheirPlacesInTheirColours)
{
    FImageTestContext Context(GPanelShotWidth, GPanelShotHeight);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    UMaterialInstanceConstant* Track = Menu->GetScrollBarMaterial(0);
    ASSERT_NE(Track, nullptr) << "scroll-bar material 0 of the game tree's menu package";
    // The package that holds the material is kept so that TearDown can destroy it.
    Loaded = Track->GetOutermost();

    Scene = ConstructObject<UUIScene>();
    Scene->AddToRoot();
    auto* Group = ConstructObject<UUIPanel>(Scene);
    Group->WidgetId = 5;
    // Together with the window at (4, 4) this moves the scene by 12, so image 10 starts at (12,
    // 12).
    Group->Position = {8.0f, 8.0f};
    Scene->InsertChild(Group);
    UTexture2D* Checker = MakeChecker(Scene);
    auto AddImage = [&](int32 Id, UObject* Surface, FVector2D At, FVector2D Size) -> UUIComp_DrawImage*
    {
        auto* Image = ConstructObject<UPellUIImage>(Scene);
        Image->WidgetId = Id;
        Image->Position = At;
        Image->Size = Size;
        Group->InsertChild(Image);
        Image->GetImageComponent()->SetImage(Surface);
        return Image->GetImageComponent();
    };
    AddImage(10, Checker, {0, 0}, {32, 32});
    // White squares show the tint itself and red ones the tint times red, so the picture proves
    // that the colour multiplies the texture.
    AddImage(11, Checker, {40, 0}, {32, 32})->SetColorOverride(FLinearColor(0.2f, 0.6f, 1.0f, 1.0f), true);
    UUIComp_DrawImage* Corner = AddImage(12, Checker, {80, 0}, {32, 32});
    // Half of the 8 texels each way, so U runs from 0.5 to 1 and V from 0 to 0.5.
    Corner->Coordinates = Texels(4.0f, 0.0f, 4.0f, 4.0f); // the top right white square
    Corner->StyleFlags |= UIIMAGESTYLE_OverrideCoordinates;
    AddImage(13, Track, {120, 0}, {16, 72})->SetColorOverride(FLinearColor(1.0f, 0.8f, 0.2f, 1.0f), true);
    AddImage(14, Checker, {0, 40}, {32, 32})->SetColorOverride(FLinearColor(1.0f, 1.0f, 1.0f, 0.0f), true);
    auto* Number = ConstructObject<UPellUIBitmapFont>(Scene);
    Number->WidgetId = 30;
    Number->Position = {40.0f, 48.0f};
    Number->m_DigitCount = 3;
    Number->m_CellSize = 8;
    // Cells of 8 texels are drawn twice as large, with a gap between them, which the fixed-size
    // numbers of the other fixture do not cover.
    Number->m_GlyphScaleX = Number->m_GlyphScaleY = 2.0f;
    Number->m_Spacing = 2.0f;
    Number->m_Align = 2;
    Number->m_DigitTexture = MakeDigits(Scene);
    Number->m_Color[1] = 0.5f;
    Group->InsertChild(Number);

    // Made without the window manager, so rooting, Init and the open state are all done by hand.
    Panel = ConstructObject<UPellMenuScreenPanel>();
    Panel->AddToRoot();
    Panel->Init();
    Panel->UIScene = Scene;
    Panel->State = PELLWINDOW_OPEN;
    Panel->X = 4.0f;
    Panel->Y = 4.0f;
    // The slightly lowered alpha makes the background shine through, so blending shows in the
    // picture too.
    Panel->Color = FLinearColor(1.0f, 1.0f, 1.0f, 0.9f);

    FBackBufferTarget Target(GPanelShotWidth, GPanelShotHeight);
    {
        FCanvas Canvas(&Target);
        Canvas.Clear(FLinearColor(0.05f, 0.05f, 0.15f, 1.0f));
        for (int32 Id : {10, 11, 12})
            EXPECT_TRUE(Panel->DrawWidget(&Canvas, Id, 0)) << Id;
        // Slot 0 makes the panel draw with its own copy, so the tint is not written into the
        // material of the loaded package.
        EXPECT_TRUE(Panel->DrawWidget(&Canvas, 13, 0, 0)) << "the track through its copy";
        EXPECT_FALSE(Panel->DrawWidget(&Canvas, 14, 0)) << "alpha 0";
        EXPECT_TRUE(Panel->DrawWidgetNumber(&Canvas, 30, 0, 47)) << "right-aligned in three cells";
        // Sends the batches to the target before the canvas ends; the picture is read back
        // afterwards.
        Canvas.Flush();
    }
    const FImage Picture = Context.ReadBack();
    // Saved before the comparison, so a mismatch leaves the drawn picture in the working directory
    // to look at.
    const std::string Shown = (std::filesystem::current_path() / "PanelWidgetSteps.png").string();
    FString Error;
    EXPECT_TRUE(appSavePng(FString::FromUtf8(Shown), Picture, Error)) << Error.ToUtf8();
    EXPECT_TRUE(MatchesImageFixture(Picture, "PanelWidgetSteps.png"));
}
} // namespace
