/*
 * Checks how a general window moves through its states: opening and showing run from the start
 * layer to the main one, closing and hiding from the main layer to the end one, and slides take it
 * off the screen and back. Tick drives this: a layer's delay runs out first, then the state timer
 * advances and geometry and colour are blended between two layers. SetState picks the timer's
 * first value, so a motion turned halfway keeps its place. BindThree sets up the layers from which
 * many of the expected numbers are worked out.
 */
#include "Development/Src/QuorGame/Window/PellWindow.h"

#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Platform/Core/Object/Class.h"
#include "Tests/Support/TestSupport.h"

#include <gtest/gtest.h>

namespace
{
// Counts OnStateChanged calls, so a test can tell a change that notifies from one that is refused
// or finished on the spot.
class UTestGeneralWindow : public UPellGeneralWindow
{
    DECLARE_CLASS(UTestGeneralWindow, UPellGeneralWindow, CLASS_Transient, QuorGame)
public:
    void OnStateChanged() override { ++Notified; }
    int32 Notified = 0;
};
IMPLEMENT_CLASS(UTestGeneralWindow)

// A layer over the rectangle (X, Y, W, H), in seconds.
FPellWindowLayer Layer(float X, float Y, float W, float H, float Duration, float Alpha = 1.0f, uint8 Curve = 2)
{
    FPellWindowLayer L;
    L.Curve = Curve;
    L.Duration = Duration;
    L.Color = FLinearColor(1.0f, 1.0f, 1.0f, Alpha);
    // The corner order is top left, bottom left, bottom right, top right. The tests of
    // MoveLayerEdge and BindLayer rely on it: the left edge is corners 0 and 1, the top edge 0 and
    // 3.
    L.Corners = {FVector2D(X, Y), FVector2D(X, Y + H), FVector2D(X + W, Y + H), FVector2D(X + W, Y)};
    return L;
}

class PellGeneralWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UObject::StaticInitClasses();
        Window = ConstructObject<UTestGeneralWindow>();
    }
    void TearDown() override { UObject::CollectGarbage(); }

    // Start at (0, 100) 200 x 50 transparent, main at (100, 100) 400 x 100,
    // end back at the start; both motions linear over the given times.
    void BindThree(float StartDuration, float MainDuration)
    {
        Window->StartLayer = Layer(0, 100, 200, 50, StartDuration, 0.0f);
        Window->MainLayer = Layer(100, 100, 400, 100, MainDuration);
        Window->EndLayer = Layer(0, 100, 200, 50, 0.0f, 0.0f);
        // The layers are written straight into the window and marked bound by hand, so their
        // durations stay in seconds. BindLayer and BindLayerRaw would turn start and main
        // durations from frames into seconds.
        Window->BoundFlags = 1;
    }
    void Ticks(int32 Count, float Seconds)
    {
        for (int32 I = 0; I < Count; ++I)
            Window->Tick(Seconds);
    }

    UTestGeneralWindow* Window = nullptr;
};

TEST_F(PellGeneralWindowTest, SetStateLayerStepTimersAndHideHold)
{
    struct FCase
    {
        const char* Name;
        int32 From, To;
        float Timer;
        bool bHold;
        int32 State;
        float TimerAfter;
        bool bHoldAfter;
        bool bNotified;
        int32 DelayLayer; // 0 none, 1 start, 2 main: whose delay runs after
    };
    // Main duration 0.5 s, start duration 0.4 s.
    const FCase Cases[] = {
        {"unopened hide runs to its end", 0, 6, 0.0f, false, 6, 100000.0f, true, true, 2},
        {"hide mid-open mirrors the timer", 1, 6, 0.2f, false, 6, 0.3f, true, true, 2},
        {"hide at the open's start ends at once", 1, 6, 0.0f, false, 7, 0.5f, false, false, 2},
        {"hide mid-show mirrors the timer", 5, 6, 0.1f, false, 6, 0.4f, true, true, 2},
        {"show mid-hide mirrors the timer", 6, 5, 0.1f, true, 5, 0.3f, false, true, 1},
        {"close mid-hide keeps the timer", 6, 3, 0.1f, true, 3, 0.1f, false, true, 0},
        {"hide when open", 2, 6, 0.4f, false, 6, 0.0f, true, true, 2},
        {"close when open", 2, 3, 0.4f, false, 3, 0.0f, false, true, 2},
        {"open", 0, 1, 0.3f, false, 1, 0.0f, false, true, 1},
        {"show when hidden", 7, 5, 0.3f, false, 5, 0.0f, false, true, 1},
        {"open when open", 2, 1, 0.4f, true, 2, 0.4f, false, false, 0},
        {"hide when hidden", 7, 6, 0.5f, true, 7, 0.5f, false, false, 2},
        {"close when unopened", 0, 3, 0.0f, false, 4, 0.0f, false, false, 2},
        {"close when hidden", 7, 3, 0.5f, false, 4, 0.5f, false, false, 2},
        {"slide", 2, 10, 0.4f, false, 10, 0.0f, false, true, 0},
    };
    // When a motion is turned round, the new timer is the new motion's duration less the time
    // already run. Hiding 0.2 s into the open gives 0.5 - 0.2 = 0.3, and showing 0.1 s into the
    // hide gives 0.4 - 0.1 = 0.3. Hiding at timer 0 gives 0.5, already the end of the hide, so the
    // window is hidden with no notification. A close during a hide keeps its 0.1, as both run the
    // same way.
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        // A new window per row, so that Notified starts at 0 and no delay is left running from the
        // row before.
        Window = ConstructObject<UTestGeneralWindow>();
        BindThree(0.4f, 0.5f);
        Window->State = uint8(C.From);
        Window->StateTimer = C.Timer;
        // Not 0, so the check below can tell a delay timer that was reset from one left alone.
        Window->DelayTimer = 0.7f;
        Window->SetFlag(PELLWINDOW_HIDE_HOLD, C.bHold);
        Window->SetState(C.To);
        EXPECT_EQ(Window->GetState(), C.State);
        EXPECT_NEAR(Window->StateTimer, C.TimerAfter, 1e-6f);
        EXPECT_EQ(Window->HasFlag(PELLWINDOW_HIDE_HOLD), C.bHoldAfter);
        EXPECT_EQ(Window->Notified, C.bNotified ? 1 : 0);
        EXPECT_EQ(Window->StartLayer.IsDelayRunning(), C.DelayLayer == 1);
        EXPECT_EQ(Window->MainLayer.IsDelayRunning(), C.DelayLayer == 2);
        if (C.DelayLayer != 0)
        {
            EXPECT_EQ(Window->DelayTimer, 0.0f);
        }
    }
}

TEST_F(PellGeneralWindowTest, WithoutBoundLayersTheAnimationsCompleteAtOnce)
{
    Window->OpenStyled(10, 20, 300, 40, 2, 1.5f);
    EXPECT_EQ(Window->FrameStyle, 2);
    EXPECT_EQ(Window->OpenSpeed, 1.5f);
    Window->Tick(0.1f);
    EXPECT_EQ(Window->GetState(), PELLWINDOW_OPEN);
    EXPECT_EQ(Window->X, 10);
    EXPECT_EQ(Window->Width, 300);
    Window->Hide();
    EXPECT_EQ(Window->GetState(), PELLWINDOW_HIDING);
    Window->Tick(0.1f);
    EXPECT_EQ(Window->GetState(), PELLWINDOW_HIDDEN);
    Window->Show();
    Window->Tick(0.1f);
    EXPECT_EQ(Window->GetState(), PELLWINDOW_OPEN);
    Window->Close();
    Window->Tick(0.1f);
    EXPECT_EQ(Window->GetState(), PELLWINDOW_CLOSED);
    EXPECT_EQ(Window->Height, 40) << "the rectangle stays as opened";

    // A hide of an unopened window without layers is hidden at once.
    UTestGeneralWindow* Other = ConstructObject<UTestGeneralWindow>();
    Other->Hide();
    EXPECT_EQ(Other->GetState(), PELLWINDOW_HIDDEN);
}

TEST_F(PellGeneralWindowTest, OpenStyledClearsReferencesAndKeepsANegativeSpeedOut)
{
    // The fields are filled with leftovers first, the window's own pointer serving as a reference
    // that is not null, so the checks show OpenStyled clearing them. The speed of -1 leaves the 3
    // in place.
    Window->OpenSpeed = 3.0f;
    Window->ScratchValue = 2.0f;
    Window->SubclassRef = Window;
    Window->StateTimer = 0.6f;
    EXPECT_EQ(Window->OpenStyled(1, 2, 3, 4, 5, -1.0f), 1);
    EXPECT_EQ(Window->OpenSpeed, 3.0f);
    EXPECT_EQ(Window->ScratchValue, 0.0f);
    EXPECT_EQ(Window->SubclassRef, nullptr);
    EXPECT_EQ(Window->UIScene, nullptr);
    EXPECT_EQ(Window->StateTimer, 0.0f);
    EXPECT_EQ(Window->GetState(), PELLWINDOW_OPENING);
    EXPECT_EQ(Window->Notified, 1);
}

TEST_F(PellGeneralWindowTest, ZeroDurationsOpenOnTheFirstTick)
{
    BindThree(0.0f, 0.0f);
    // The 10 x 10 rectangle given here does not last: with layers bound, the main layer decides
    // where the window rests, at (100, 100) and 400 x 100.
    Window->OpenStyled(0, 0, 10, 10, 1, 0.0f);
    Window->Tick(0.016f);
    EXPECT_EQ(Window->GetState(), PELLWINDOW_OPEN);
    EXPECT_EQ(Window->X, 100);
    EXPECT_EQ(Window->Y, 100);
    EXPECT_EQ(Window->Width, 400);
    EXPECT_EQ(Window->Height, 100);
    EXPECT_EQ(Window->GetColor().A, 1.0f);
}

TEST_F(PellGeneralWindowTest, OpenRestCloseThroughTheLayers)
{
    BindThree(0.5f, 0.25f);
    Window->OpenStyled(0, 0, 10, 10, 1, 0.0f);
    Window->Tick(0.125f); // the start delay (0) ends; the state timer stands
    EXPECT_EQ(Window->StateTimer, 0.0f);
    EXPECT_EQ(Window->X, 0);
    EXPECT_EQ(Window->Width, 200);
    // 0.125 s of the 0.5 s open is a quarter of the way: X from 0 to 100 reads 25, width from 200
    // to 400 reads 250, height from 50 to 100 reads 62.5 and alpha from 0 to 1 reads 0.25.
    Window->Tick(0.125f);
    EXPECT_NEAR(Window->X, 25.0f, 1e-4f);
    EXPECT_NEAR(Window->Width, 250.0f, 1e-4f);
    EXPECT_NEAR(Window->Height, 62.5f, 1e-4f);
    EXPECT_NEAR(Window->GetColor().A, 0.25f, 1e-6f);
    // Steps of 0.125 s are exact in binary, so four of them add up to 0.5 without rounding and the
    // open ends on the last of these ticks.
    Ticks(3, 0.125f);
    EXPECT_EQ(Window->GetState(), PELLWINDOW_OPEN);
    EXPECT_EQ(Window->X, 100);
    EXPECT_EQ(Window->Width, 400);

    // At rest the window follows the main layer and the draw offset.
    Window->MoveLayerEdge(PELLWINDOW_LAYER_MAIN, PELLWINDOW_EDGE_LEFT, 20.0f);
    Window->SetDrawOffset(5.0f, -10.0f);
    // The left edge goes from 100 to 120 while the right one stays at 500, so the width is 380.
    // The draw offset comes on top: 120 + 5 = 125 and 100 - 10 = 90.
    Window->Tick(0.125f);
    EXPECT_EQ(Window->GetState(), PELLWINDOW_OPEN);
    EXPECT_EQ(Window->X, 125);
    EXPECT_EQ(Window->Y, 90);
    EXPECT_EQ(Window->Width, 380);
    Window->SetDrawOffset(0, 0);

    Window->Close();
    Window->Tick(0.125f); // the main delay ends
    // The close takes its time from the main layer, 0.25 s, so 0.125 s is half way and alpha has
    // fallen from 1 to 0.5.
    Window->Tick(0.125f);
    EXPECT_EQ(Window->GetState(), PELLWINDOW_CLOSING);
    EXPECT_NEAR(Window->GetColor().A, 0.5f, 1e-6f);
    Window->Tick(0.125f);
    EXPECT_EQ(Window->GetState(), PELLWINDOW_CLOSED);
    EXPECT_EQ(Window->X, 0);
    EXPECT_EQ(Window->Width, 200);
}

TEST_F(PellGeneralWindowTest, StartDelayHoldsTheStartLook)
{
    BindThree(0.2f, 0.2f);
    Window->StartLayer.Delay = 0.5f; // 15 frames
    Window->OpenStyled(0, 0, 10, 10, 1, 0.0f);
    Ticks(2, 0.2f);
    EXPECT_EQ(Window->StateTimer, 0.0f);
    EXPECT_EQ(Window->X, 0);
    EXPECT_TRUE(Window->StartLayer.IsDelayRunning());
    Window->Tick(0.2f); // 0.6 s: the delay ends
    EXPECT_FALSE(Window->StartLayer.IsDelayRunning());
    EXPECT_EQ(Window->X, 0);
    // The 0.1 s by which the delay was overrun is not carried into the motion. The timer starts
    // from 0 here, and 0.1 s of 0.2 s is half the way to X 100.
    Window->Tick(0.1f);
    EXPECT_NEAR(Window->X, 50.0f, 1e-4f);
}

TEST_F(PellGeneralWindowTest, HideOfAnUnopenedWindowShowsTheEndLookForOneTick)
{
    BindThree(0.2f, 0.3f);
    Window->EndLayer.Color = FLinearColor(0.2f, 0.4f, 0.6f, 0.0f);
    Window->Hide();
    EXPECT_EQ(Window->GetState(), PELLWINDOW_HIDING);
    // The timer of this hide starts far beyond its 0.3 s, so the first tick lands on the end look.
    // That tick also uses up the hide hold, which keeps the window hiding; the next one finds the
    // flag clear and hides it.
    Window->Tick(0.1f);
    EXPECT_EQ(Window->GetState(), PELLWINDOW_HIDING);
    EXPECT_EQ(Window->X, 0) << "at the end look at once";
    EXPECT_EQ(Window->GetColor().G, 0.4f);
    EXPECT_FALSE(Window->HasFlag(PELLWINDOW_HIDE_HOLD));
    Window->Tick(0.1f);
    EXPECT_EQ(Window->GetState(), PELLWINDOW_HIDDEN);
}

TEST_F(PellGeneralWindowTest, HideHalfwayThroughTheOpenTurnsWhereItStands)
{
    BindThree(0.5f, 0.5f);
    Window->OpenStyled(0, 0, 10, 10, 1, 0.0f);
    Window->Tick(0.0625f); // the delay
    Ticks(2, 0.125f);
    EXPECT_EQ(Window->X, 50.0f);
    // 0.25 s of the 0.5 s open have run, so the hide starts at 0.5 - 0.25 = 0.25, which on the way
    // from X 100 to 0 is again 50.
    Window->Hide();
    EXPECT_EQ(Window->StateTimer, 0.25f);
    Window->Tick(0.0625f); // the main delay
    EXPECT_EQ(Window->X, 50.0f) << "the hide starts from where the open stood";
    // Two ticks bring the timer to 0.5 s and the window to its end look, yet the hold keeps it
    // hiding for one more tick. A close has no hold and is closed on the tick that reaches the
    // end.
    Ticks(2, 0.125f);
    EXPECT_EQ(Window->GetState(), PELLWINDOW_HIDING);
    EXPECT_EQ(Window->X, 0);
    Window->Tick(0.125f);
    EXPECT_EQ(Window->GetState(), PELLWINDOW_HIDDEN);

    // Shown again half way through the hide.
    Window->Show();
    Window->Tick(0.0625f);
    Ticks(2, 0.125f);
    Window->Hide();
    Window->Tick(0.0625f);
    Window->Tick(0.125f);
    // The hide was turned at 0.25 s and ran 0.125 s more, to 0.375. Showing again gives 0.5 -
    // 0.375 = 0.125, a quarter of the open, hence X 25.
    Window->Show();
    EXPECT_EQ(Window->StateTimer, 0.125f);
    Window->Tick(0.0625f);
    EXPECT_EQ(Window->X, 25.0f);
}

TEST_F(PellGeneralWindowTest, InterpolateGeometryByCurve)
{
    struct FCase
    {
        const char* Name;
        uint8 Curve;
        float Duration, Timer;
        float Distance;
        float X, TimerAfter, Progress;
    };
    const FCase Cases[] = {
        {"accelerating", 0, 1.0f, 0.5f, 100.0f, 25.0f, 0.5f, 0.5f},
        {"starting fast", 1, 1.0f, 0.5f, 100.0f, 37.5f, 0.5f, 0.5f},
        {"linear", 2, 1.0f, 0.5f, 100.0f, 50.0f, 0.5f, 0.5f},
        {"unknown curve is linear", 9, 1.0f, 0.25f, 100.0f, 25.0f, 0.25f, 0.25f},
        {"accelerating ends on the target", 0, 1.0f, 1.0f, 100.0f, 100.0f, 1.0f, 1.0f},
        {"starting fast ends on the target", 1, 2.0f, 2.0f, 100.0f, 100.0f, 2.0f, 1.0f},
        {"timer past the duration is clamped", 1, 1.0f, 3.0f, 100.0f, 100.0f, 1.0f, 1.0f},
        {"no duration snaps", 0, 0.0f, 0.5f, 100.0f, 100.0f, 0.0f, 1.0f},
        {"one pixel snaps", 0, 1.0f, 0.1f, 1.0f, 1.0f, 0.1f, 0.1f},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        // Curve and duration come from the From layer; the target has no duration here. With 100
        // to cover, curve 0 at half time gives 0.5 x 0.5 = 0.25 and so X 25, while linear gives
        // 50.
        const FPellWindowLayer From = Layer(0, 0, 50, 20, C.Duration, 1.0f, C.Curve);
        const FPellWindowLayer To = Layer(C.Distance, 0, 50, 20, 0.0f);
        Window->StateTimer = C.Timer;
        Window->InterpolateGeometry(To, From);
        EXPECT_NEAR(Window->X, C.X, 1e-4f);
        EXPECT_NEAR(Window->Width, 50.0f, 1e-4f);
        EXPECT_NEAR(Window->Height, 20.0f, 1e-4f);
        // The timer is written back as well: 3 s on a 1 s motion becomes 1, and a motion without
        // duration sets it to 0 with progress 1. A distance of one pixel jumps to the target but
        // leaves timer and progress at 0.1.
        EXPECT_NEAR(Window->StateTimer, C.TimerAfter, 1e-6f);
        EXPECT_NEAR(Window->GetProgress(), C.Progress, 1e-6f);
        EXPECT_EQ(Window->ProgressA, Window->ProgressB);
    }
}

TEST_F(PellGeneralWindowTest, InterpolateColorBlendsWithoutClamping)
{
    FPellWindowLayer From = Layer(0, 0, 10, 10, 1.0f);
    FPellWindowLayer To = Layer(0, 0, 10, 10, 0.0f);
    From.Color = FLinearColor(0.0f, 1.0f, 0.5f, 0.0f);
    To.Color = FLinearColor(1.0f, 0.0f, 2.5f, 1.0f);
    Window->StateTimer = 0.75f;
    // Geometry goes first, as it works out the progress, here 0.75 s of 1 s. The colour is blended
    // by the same share: blue is 0.5 + 2.0 x 0.75 = 2.0, above 1 and not cut.
    Window->InterpolateGeometry(To, From);
    Window->InterpolateColor(To, From);
    const FLinearColor C = Window->GetColor();
    EXPECT_FLOAT_EQ(C.R, 0.75f);
    EXPECT_FLOAT_EQ(C.G, 0.25f);
    EXPECT_FLOAT_EQ(C.B, 2.0f);
    EXPECT_FLOAT_EQ(C.A, 0.75f);
}

TEST_F(PellGeneralWindowTest, MoveLayerEdgeKinds)
{
    struct FCase
    {
        int32 Kind;
        float Amount;
        float Left, Top, Right, Bottom;
    };
    // The main layer spans (100, 100)-(300, 140).
    const FCase Cases[] = {
        {PELLWINDOW_EDGE_TOP, 10, 100, 110, 300, 140},
        {PELLWINDOW_EDGE_TOP, 100, 100, 140, 300, 140}, // never below the bottom
        {PELLWINDOW_EDGE_TOP, -20, 100, 80, 300, 140},
        {PELLWINDOW_EDGE_BOTTOM, 10, 100, 100, 300, 150},
        {PELLWINDOW_EDGE_BOTTOM, -100, 100, 100, 300, 100},
        {PELLWINDOW_EDGE_LEFT, 50, 150, 100, 300, 140},
        {PELLWINDOW_EDGE_LEFT, 500, 300, 100, 300, 140},
        {PELLWINDOW_EDGE_RIGHT, -50, 100, 100, 250, 140},
        {PELLWINDOW_EDGE_RIGHT, -500, 100, 100, 100, 140},
        {PELLWINDOW_EDGE_VERTICAL_INWARD, 20, 100, 110, 300, 130},
        {PELLWINDOW_EDGE_VERTICAL_INWARD, 100, 100, 90, 300, 90}, // crossed: the top stops at the bottom
        {PELLWINDOW_EDGE_VERTICAL_INWARD, -20, 100, 90, 300, 150},
        {PELLWINDOW_EDGE_HORIZONTAL_INWARD, 100, 150, 100, 250, 140},
        {PELLWINDOW_EDGE_HORIZONTAL_INWARD, 600, 0, 100, 0, 140},
        {PELLWINDOW_EDGE_HORIZONTAL_INWARD, -40, 80, 100, 320, 140},
        {6, 10, 100, 100, 300, 140}, // no such kind
    };
    // An inward move gives half the amount to each side: 20 takes the top from 100 to 110 and the
    // bottom from 140 to 130. If the sides cross, the right or bottom one sets the place: 600 puts
    // the right at 300 - 300 = 0, and the left, which would be 400, is cut to 0. A negative amount
    // moves the sides apart.
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(testing::Message() << "kind " << C.Kind << " by " << C.Amount);
        Window->MainLayer = Layer(100, 100, 200, 40, 0.0f);
        EXPECT_EQ(Window->MoveLayerEdge(PELLWINDOW_LAYER_MAIN, C.Kind, C.Amount), C.Kind);
        const auto& K = Window->MainLayer.Corners;
        EXPECT_EQ(K[0].X, C.Left);
        EXPECT_EQ(K[1].X, C.Left);
        EXPECT_EQ(K[0].Y, C.Top);
        EXPECT_EQ(K[3].Y, C.Top);
        EXPECT_EQ(K[2].X, C.Right);
        EXPECT_EQ(K[3].X, C.Right);
        EXPECT_EQ(K[1].Y, C.Bottom);
        EXPECT_EQ(K[2].Y, C.Bottom);
    }
    // Layer number 4 and an amount of 0 both leave the start layer as it was, yet the kind is
    // returned each time, so the return value does not tell whether an edge moved.
    const FPellWindowLayer Before = Window->StartLayer;
    EXPECT_EQ(Window->MoveLayerEdge(4, PELLWINDOW_EDGE_TOP, 10), PELLWINDOW_EDGE_TOP);
    EXPECT_EQ(Window->MoveLayerEdge(PELLWINDOW_LAYER_START, PELLWINDOW_EDGE_TOP, 0), PELLWINDOW_EDGE_TOP);
    EXPECT_EQ(Window->StartLayer.Corners[0].Y, Before.Corners[0].Y);
}

TEST_F(PellGeneralWindowTest, SlidesCoverTheirDistanceInTheSlideTime)
{
    struct FCase
    {
        const char* Name;
        void (UPellGeneralWindow::*Slide)();
        float MovedX, MovedY; // after one 0.1 s tick
        float EndX, EndY;
    };
    // Base (200, 100), 300 x 80, slide time 0.5 s.
    const FCase Cases[] = {
        {"up", &UPellGeneralWindow::SlideOutUp, 0, -36, 200, -180},
        {"down", &UPellGeneralWindow::SlideOutDown, 0, 124, 200, 720},
        {"right", &UPellGeneralWindow::SlideOutRight, 216, 0, 1280, 100},
        {"left", &UPellGeneralWindow::SlideOutLeft, -100, 0, -500, 100},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        Window = ConstructObject<UTestGeneralWindow>();
        Window->OpenStyled(0, 0, 300, 80, 1, 0.0f);
        Window->SetBasePosition(200, 100);
        Window->Tick(0.016f);
        ASSERT_EQ(Window->GetState(), PELLWINDOW_OPEN);
        Window->SlideTime = 0.5f;
        (Window->*C.Slide)();
        // One 0.1 s tick is a fifth of the 0.5 s slide. Going down, 720 - 100 = 620 gives a move
        // of 124; going right, 1280 - 200 = 1080 gives 216. Up and left count the window's size
        // in: 100 + 80 = 180 gives 36, and 200 + 300 = 500 gives 100.
        Window->Tick(0.1f);
        EXPECT_NEAR(Window->X, 200 + C.MovedX, 1e-3f);
        EXPECT_NEAR(Window->Y, 100 + C.MovedY, 1e-3f);
        EXPECT_EQ(Window->StateTimer, 0.0f);
        Ticks(20, 0.1f);
        EXPECT_EQ(Window->GetState(), PELLWINDOW_SLID_OUT);
        EXPECT_EQ(Window->X, C.EndX);
        EXPECT_EQ(Window->Y, C.EndY);

        // Back a quarter of the way per tick, then open.
        Window->SlideBack();
        Window->Tick(0.1f);
        EXPECT_NEAR(Window->X, C.EndX + (200 - C.EndX) * 0.25f, 1e-3f);
        // Quarter steps alone do not quite arrive: 40 of them leave about 0.01 of 1080 pixels. The
        // exact checks hold because the window is put on its base once it is close.
        Ticks(40, 0.1f);
        EXPECT_EQ(Window->GetState(), PELLWINDOW_OPEN);
        EXPECT_EQ(Window->X, 200);
        EXPECT_EQ(Window->Y, 100);
    }
}

TEST_F(PellGeneralWindowTest, NoSlideTimePutsTheWindowAtTheSlidesEnd)
{
    for (float SlideTime : {0.0f, -1.0f})
    {
        SCOPED_TRACE(SlideTime);
        Window = ConstructObject<UTestGeneralWindow>();
        Window->OpenStyled(0, 0, 300, 80, 1, 0.0f);
        Window->SetBasePosition(200, 100);
        Window->Tick(0.016f);
        Window->SlideTime = SlideTime;
        Window->SlideOutDown();
        Window->Tick(0.1f);
        EXPECT_EQ(Window->GetState(), PELLWINDOW_SLID_OUT);
        EXPECT_EQ(Window->Y, 720);
    }
}

TEST_F(PellGeneralWindowTest, PositionVectorAlsoSetsTheBase)
{
    // The two overloads differ: separate floats leave the base alone, while the vector moves it
    // too, and with it the place a slide comes back to.
    Window->SetPosition(5.0f, 6.0f);
    EXPECT_EQ(Window->BaseX, 0.0f);
    Window->SetPosition(FVector2D(7.0f, 8.0f));
    EXPECT_EQ(Window->X, 7.0f);
    EXPECT_EQ(Window->BaseX, 7.0f);
    EXPECT_EQ(Window->BaseY, 8.0f);
}

TEST_F(PellGeneralWindowTest, BindLayerFromAnAnimationPanel)
{
    UPellUIAnimPanel* Panel = ConstructObject<UPellUIAnimPanel>();
    Panel->SetRenderBounds(100, 50, 500, 250);
    Panel->m_Curve = 1;
    Panel->m_Duration = 15.0f;
    Panel->m_Delay = 6.0f;
    Panel->m_Color[0] = 0.5f;
    Panel->m_Color[3] = 0.25f;
    Window->MainLayer.Reserved = {1.0f, 2.0f, 3.0f};
    Window->EndLayer.Reserved = {1.0f, 2.0f, 3.0f};

    // Panel times are frames at 30 a second: 15 frames become 0.5 s and a delay of 6 becomes 0.2
    // s. The bounds are left, top, right, bottom and turn into four corners in layer order.
    // Reserved was filled above so that its clearing shows.
    Window->BindLayer(PELLWINDOW_LAYER_MAIN, Panel);
    EXPECT_TRUE(Window->AreLayersBound());
    const FPellWindowLayer& Main = Window->MainLayer;
    EXPECT_EQ(Main.Curve, 1);
    EXPECT_NEAR(Main.Duration, 0.5f, 1e-6f);
    EXPECT_NEAR(Main.Delay, 0.2f, 1e-6f);
    EXPECT_EQ(Main.Color.R, 0.5f);
    EXPECT_EQ(Main.Color.A, 0.25f);
    EXPECT_EQ(Main.Reserved, (std::array<float, 3>{}));
    const std::array<FVector2D, 4> Corners = {FVector2D(100, 50), FVector2D(100, 250), FVector2D(500, 250),
                                              FVector2D(500, 50)};
    for (size_t I = 0; I < 4; ++I)
    {
        EXPECT_EQ(Main.Corners[I].X, Corners[I].X) << I;
        EXPECT_EQ(Main.Corners[I].Y, Corners[I].Y) << I;
    }

    Window->BindLayer(PELLWINDOW_LAYER_END, Panel);
    EXPECT_EQ(Window->EndLayer.Duration, 15.0f) << "the end layer keeps frames";
    EXPECT_EQ(Window->EndLayer.Reserved[2], 3.0f);

    // A raw record for the start layer is converted like a panel: 30 frames become 1 s and
    // Reserved is zeroed. The corners are taken as they are, so the right edge is 1 + 3 = 4.
    FPellWindowLayer Raw = Layer(1, 2, 3, 4, 30.0f);
    Raw.Delay = 0.0f;
    Raw.Reserved = {4.0f, 5.0f, 6.0f};
    Window->BindLayerRaw(PELLWINDOW_LAYER_START, Raw);
    EXPECT_NEAR(Window->StartLayer.Duration, 1.0f, 1e-6f);
    EXPECT_EQ(Window->StartLayer.Delay, 0.0f);
    EXPECT_EQ(Window->StartLayer.Reserved[0], 0.0f);
    EXPECT_EQ(Window->StartLayer.Corners[2].X, 4.0f);

    // Another type only marks the layers bound.
    UTestGeneralWindow* Other = ConstructObject<UTestGeneralWindow>();
    Other->BindLayerRecord(7, Raw);
    EXPECT_TRUE(Other->AreLayersBound());
    EXPECT_EQ(Other->MainLayer.Duration, 0.0f);
}

TEST_F(PellGeneralWindowTest, BindingNoPanelWarnsAndChangesNothing)
{
    TLogCapture<std::string> Log;
    Window->BindLayer(PELLWINDOW_LAYER_MAIN, nullptr);
    EXPECT_TRUE(Log.Contains("no animation panel"));
    EXPECT_FALSE(Window->AreLayersBound());
    EXPECT_EQ(Window->MainLayer.Duration, 0.0f);
}
TEST_F(PellGeneralWindowTest, TheTickAdvancesTheOwnedTextsInEveryState)
{
    PellMessageManager& Messages = PellMessageManager::Get();
    // The message manager is shared, so it is set up afresh before use and again at the end, after
    // the window has let go of its handles.
    Messages.Init();
    FPellTextEntry Entry;
    Entry.Codes = {'A', 0, 'B', 0, 'C', 0};
    Entry.Typewriter = 1;
    Entry.CharacterDelay = 30.0f; // a glyph a second
    const int32 Handle = Messages.AddText(Entry);
    ASSERT_GT(Handle, 0);
    Window->OwnedTexts.push_back({0, 0, 0});
    // The real handle sits between 0 and -1, which shows that entries without a text behind them
    // do not keep the tick from reaching the others.
    Window->OwnedTexts.push_back({Handle, 0, 0});
    Window->OwnedTexts.push_back({-1, 0, 0});
    Window->Tick(0.25f); // unopened
    Window->State = PELLWINDOW_CLOSED;
    Window->Tick(0.25f);
    ASSERT_NE(Messages.FindText(Handle), nullptr);
    EXPECT_FLOAT_EQ(Messages.FindText(Handle)->RevealTimer, 0.5f);
    EXPECT_EQ(Window->GetState(), PELLWINDOW_CLOSED);
    Window->OwnedTexts.clear();
    Messages.Init();
}
} // namespace
