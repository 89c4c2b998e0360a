// A select window as the game runs it, headless: a world with the local
// player of the content's game ini and key setting, the window manager
// started into the world's drawables, and a take of key input replayed
// through the pad replay. Each frame runs the pad hooks, the world tick
// (which ticks the manager) and the viewport draw on a headless OpenGL
// context; the open, moved and closing looks are compared with fixtures.
#include "Development/Src/QuorGame/Core/GameState.h"
#include "Development/Src/QuorGame/Field/Manager/QuorField.h"
#include "Development/Src/QuorGame/Field/PadRecordHooks.h"
#include "Development/Src/QuorGame/Field/Footstep/QuorTrackFootstep.h"
#include "Development/Src/QuorGame/Field/Player/PadRecord.h"
#include "Development/Src/QuorGame/Field/Player/QuorPlayerCamera.h"
#include "Development/Src/QuorGame/Field/Player/QuorPlayerController.h"
#include "Development/Src/QuorGame/Field/Player/QuorPlayerInput.h"
#include "Development/Src/QuorGame/Field/Manager/QuorFieldLinks.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellMenuSaveData.h"
#include "Development/Src/QuorGame/Window/PellMenuVoices.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellSubtitleWindow.h"
#include "Development/Src/QuorGame/Window/PellUIList.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"
#include "EngineHooks/Integration/ViewportDraw.h"
#include "Tests/Content/Menu/MenuEndToEndTestKit.h"
#include "Platform/Core/Config.h"
#include "Platform/Core/FileManager.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Engine/Canvas.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/GameViewportClient.h"
#include "Platform/Engine/LocalPlayer.h"
#include "Platform/Engine/World.h"
#include "Tests/Platform/Engine/UISceneTestKit.h"
#include "Tests/Support/ImageTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

namespace
{
// Widgets of the fixture scene UI_TEST_SELECT.select_01.
constexpr int32 RowsId = 10;
constexpr int32 RowTextId = 11;
constexpr int32 RowCursorId = 12;

// The select window of the fixture scene, reading the player input the way
// the game's panels do: down and up move the cursor, decide chooses and
// slides the window out to the right; once out it closes. It draws its
// frame, a bar per row and the cursor while it rests or slides.
class UEndToEndSelectWindow : public UPellSelectWindow
{
    DECLARE_CLASS(UEndToEndSelectWindow, UPellSelectWindow, CLASS_Transient, QuorGame)

public:
    void CreatePanels() override
    {
        FString Error;
        UUIScene* Scene = UIFixture_OpenScene("UI_TEST_SELECT", "select_01", Error);
        if (!Scene)
        {
            ADD_FAILURE() << Error.ToUtf8();
            return;
        }
        UIScene = Scene;
        for (int32 Type : {PELLWINDOW_LAYER_START, PELLWINDOW_LAYER_MAIN, PELLWINDOW_LAYER_END})
            BindLayer(Type, Cast<UPellUIAnimPanel>(FindChildWidget(Type)));
        const FVector2D TopLeft = MainLayer.Corners[0];
        const FVector2D BottomRight = MainLayer.Corners[2];
        OpenStyled(TopLeft.X, TopLeft.Y, BottomRight.X - TopLeft.X, BottomRight.Y - TopLeft.Y, 2, 0.0f);
        // The open drops the scene and the input; the window keeps both.
        UIScene = Scene;
        SubclassRef = PellWindow_FindInput();
        SetBasePosition(TopLeft.X, TopLeft.Y);
        SetFlag(PELLWINDOW_REMOVE_WHEN_CLOSED, true);
        Items = {TEXT("Attack"), TEXT("Magic"), TEXT("Item"), TEXT("Escape")};
        Values = {100, 200, 300, 400};
        ItemCount = int32(Items.size());
        Cursor = 0;
    }

    void Tick(float DeltaSeconds) override
    {
        UPellSelectWindow::Tick(DeltaSeconds);
        if (State == PELLWINDOW_OPEN && !IsDecided())
        {
            if (PellWindow_IsVKeyTrg(SubclassRef, PELLKEY_DOWN))
                CursorDown(1);
            else if (PellWindow_IsVKeyTrg(SubclassRef, PELLKEY_UP))
                CursorUp(1);
            else if (PellWindow_IsVKeyTrg(SubclassRef, PELLKEY_DECIDE))
            {
                SetDecided();
                SlideOutRight();
            }
        }
        else if (State == PELLWINDOW_SLID_OUT)
            Close();
    }

    void Draw(FCanvas* Canvas) override
    {
        UPellSelectWindow::Draw(Canvas);
        const bool bRows =
            State == PELLWINDOW_OPEN || (State >= PELLWINDOW_SLIDE_UP && State <= PELLWINDOW_SLID_OUT);
        auto* Rows = Cast<UPellUIList>(FindChildWidget(RowsId));
        if (!Canvas || !bRows || !Rows || !IsVisible())
            return;
        UUIObject* Text = Rows->FindItem(RowTextId);
        UUIObject* Mark = Rows->FindItem(RowCursorId);
        if (!Text || !Mark)
            return;
        // The rows move with the window.
        const float DX = X - BaseX;
        const float DY = Y - BaseY;
        for (int32 Row = 0; Row < ItemCount; ++Row)
        {
            const FVector2D At = Rows->GetCellPosition(RowTextId, 0, Row);
            const float Shade = Row == Cursor ? 0.9f : 0.35f;
            DrawCanvasTileScaled(Canvas, At.X + DX, At.Y + DY, Text->GetWidth(), Text->GetHeight(), 0.0f,
                                 0.0f, 1.0f, 1.0f, FLinearColor(Shade, Shade, Shade, 0.8f * Color.A), nullptr,
                                 true);
        }
        const FVector2D At = Rows->GetCellPosition(RowCursorId, 0, Cursor);
        DrawCanvasTileScaled(Canvas, At.X + DX, At.Y + DY, Mark->GetWidth(), Mark->GetHeight(), 0.0f, 0.0f,
                             1.0f, 1.0f, FLinearColor(1.0f, 0.75f, 0.1f, Color.A), nullptr, true);
    }

    void OnRemove() override { PellWindow_CloseScene(UIScene); }
};
IMPLEMENT_CLASS(UEndToEndSelectWindow)

class SelectWindowEndToEnd : public FMenuEndToEndTest
{
protected:
    static constexpr int32 Take = 60;

    void SetUp() override
    {
        WriteGameConfig();
        // The game tree's cooked packages (the menu package with the window
        // skin) and shaders.
        const std::filesystem::path Game(VDK_GAME_DIR);
        std::filesystem::create_directory_symlink(Game / "QuorGame/CookedPC",
                                                  Tree.Path / "QuorGame/CookedPC");
        std::filesystem::create_directory_symlink(Game / "Engine", Tree.Path / "Engine");
        EnterGameTree();
        ResetPackageSearchPaths();
        ResetScreenLayout();

        RegisterPlayerClasses();
        UEndToEndSelectWindow::StaticClass();
        UObject::StaticInitClasses();
        Game_InstallFieldLinks();
        InstallViewportDrawHooks();

        ASSERT_NO_FATAL_FAILURE(SpawnPlayer(&Viewport));

        Menus = UPellMenuManager::CreateInstance();
        Windows = UPellWindowManager::CreateInstance();
        ASSERT_NE(Windows, nullptr);
        Windows->Initialize();
        Windows->Start(2);
    }
    void TearDown() override
    {
        End_KeyInfoReplay();
        UPellWindowManager::DestroyInstance();
        UPellMenuManager::DestroyInstance();
        UIFixture_Release();
        Links.Restore();
        GetViewportDrawHooks() = {};
        ReleasePlayer();
        ResetScreenLayout();
        ResetPackageSearchPaths();
        LeaveGameTree();
    }

    // One frame of the main loop: the pad hooks, the world, the viewport draw.
    void RunFrame()
    {
        float Step = Frame;
        KeyInfoRecord_Tick(Step);
        KeyInfoReplay_Tick(Step);
        World->Tick(Step);
        FCanvas Canvas(&Viewport);
        Canvas.Clear(FLinearColor(0.02f, 0.04f, 0.12f, 1.0f));
        Client->Draw(&Viewport, &Canvas);
        Canvas.Flush();
    }

    UPellMenuManager* Menus = nullptr;
    UPellWindowManager* Windows = nullptr;
};

TEST_F(SelectWindowEndToEnd, TwoRowsDownAndDecideChoosesTheThirdRowThenTheWindowSlidesClosesAndGoes)
{
    FImageTestContext Context(ViewX, ViewY);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);

    // The take: the window opens for 12 frames, then "S" (down) is pressed
    // twice and Enter (decide) once.
    std::vector<FKeyInfoFrame> Frames(34, TakeFrame({}));
    Frames[12] = TakeFrame({{"S", EInputEvent::Pressed}});
    Frames[14] = TakeFrame({{"S", EInputEvent::Released}});
    Frames[18] = TakeFrame({{"S", EInputEvent::Pressed}});
    Frames[20] = TakeFrame({{"S", EInputEvent::Released}});
    Frames[26] = TakeFrame({{"Enter", EInputEvent::Pressed}});
    Frames[28] = TakeFrame({{"Enter", EInputEvent::Released}});
    TArray<uint8> Bytes;
    KeyInfo_WriteFrames(Frames, Bytes);
    ASSERT_TRUE(GFileManager->SaveArrayToFile(Bytes, KeyInfo_FileName(Take, 0)));

    RunFrame(); // the player's input is up
    ASSERT_NE(Controller->PlayerInput, nullptr);
    int32 Id = Windows->CreateWindow(UEndToEndSelectWindow::StaticClass());
    ASSERT_GT(Id, 0);
    auto* Select = Windows->FindWindow<UPellSelectWindow>(Id);
    ASSERT_NE(Select, nullptr);
    ASSERT_NE(Select->GetSkin(), nullptr) << "window skin 0 of the game tree's menu package";
    Select->CreatePanels();
    ASSERT_EQ(Select->State, PELLWINDOW_OPENING);
    ASSERT_NE(Select->SubclassRef, nullptr) << "the player's input";

    Start_KeyInfoReplay(Take);
    ASSERT_TRUE(KeyInfo_IsReplaying());
    std::vector<int32> States;
    std::vector<int32> Cursors;
    int32 DecidedIndex = -1;
    int32 DecidedValue = -1;
    int32 DecidedFrame = -1;
    std::vector<float> SlideXs;
    float ClosingStartX = -1.0f; // X in the first closing frame
    bool bOpenShot = false, bMovedShot = false, bClosingShot = false;
    int32 FrameIndex = 0;
    for (; FrameIndex < 90; ++FrameIndex)
    {
        RunFrame();
        Select = Windows->FindWindow<UPellSelectWindow>(Id);
        if (!Select)
            break;
        if (States.empty() || States.back() != Select->State)
            States.push_back(Select->State);
        if (Cursors.empty() || Cursors.back() != Select->Cursor)
            Cursors.push_back(Select->Cursor);
        if (Select->IsDecided() && DecidedFrame < 0)
        {
            DecidedIndex = Select->GetDecidedIndex();
            DecidedValue = Select->GetDecidedValue();
            DecidedFrame = FrameIndex;
        }
        if (Select->State == PELLWINDOW_SLIDE_RIGHT)
            SlideXs.push_back(Select->X);
        if (Select->State == PELLWINDOW_CLOSING && ClosingStartX < 0.0f)
            ClosingStartX = Select->X;
        if (!bOpenShot && Select->State == PELLWINDOW_OPEN)
        {
            bOpenShot = true;
            EXPECT_EQ(Select->X, 440.0f);
            EXPECT_EQ(Select->Height, 200.0f);
            CheckPicture(Context, "SelectWindowOpen.png");
        }
        if (!bMovedShot && Select->Cursor == 2 && !Select->IsDecided())
        {
            bMovedShot = true;
            CheckPicture(Context, "SelectWindowMoved.png");
        }
        // Halfway through the close, after the main look's delay.
        if (!bClosingShot && Select->State == PELLWINDOW_CLOSING &&
            Select->StateTimer >= Select->MainLayer.Duration * 0.5f - 1e-4f)
        {
            bClosingShot = true;
            EXPECT_LT(Select->Height, 200.0f);
            CheckPicture(Context, "SelectWindowClosing.png");
        }
    }
    EXPECT_FALSE(KeyInfo_IsReplaying()) << "the take played to its end";
    EXPECT_TRUE(bOpenShot && bMovedShot && bClosingShot);

    EXPECT_EQ(DecidedIndex, 2) << "the third row";
    EXPECT_EQ(DecidedValue, 300);
    EXPECT_EQ(DecidedFrame, 26) << "decided in the frame of the key";
    EXPECT_EQ(Cursors, (std::vector<int32>{0, 1, 2}));
    // Opening, open, the slide to the right (out and closed in one tick),
    // closing; removed once closed.
    EXPECT_EQ(States, (std::vector<int32>{PELLWINDOW_OPENING, PELLWINDOW_OPEN, PELLWINDOW_SLIDE_RIGHT,
                                          PELLWINDOW_CLOSING}));
    // The slide starts in the tick after the decision and moves right each
    // tick until the window is off the screen, where it closes.
    ASSERT_GE(SlideXs.size(), 2u);
    EXPECT_EQ(SlideXs.front(), 440.0f);
    for (size_t I = 1; I < SlideXs.size(); ++I)
        EXPECT_GT(SlideXs[I], SlideXs[I - 1]);
    EXPECT_EQ(ClosingStartX, PELLWINDOW_SCREEN_WIDTH);
    EXPECT_LT(FrameIndex, 90) << "the window was removed";
    EXPECT_EQ(Windows->FindWindow(Id), nullptr);
    EXPECT_EQ(Windows->FindWindowIndex(Id), -1);
    EXPECT_EQ(Windows->Windows[size_t(Id)], nullptr) << "its slot is free again";
    EXPECT_EQ(Windows->DestroyWindow(Id), 0) << "nothing left to destroy";
}
} // namespace
