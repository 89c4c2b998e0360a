/*
 * Draws frames of an editor viewport client and asks which hit proxy answers at a pixel or in a
 * box, then checks show flags, key routing and selection by click. A scripted mode, kept in the
 * global mode tools and reset before each test, draws through callbacks that the test sets. Hit
 * queries and clicks read what the last drawn frame left behind, so DrawFrame has to come before
 * them. The fixture's proxies carry ids, which lets the tests compare plain numbers.
 */
#include "Platform/Editor/EditorViewportClient.h"

#include "Platform/Editor/EditorModes.h"
#include "Platform/Engine/Camera.h"
#include "Platform/Engine/World.h"
#include "Tests/Platform/Editor/EditorEngineTestKit.h"
#include "Tests/Platform/Render/RecordingTestKit.h"
#include "Tests/Support/TestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{
class FTestHitProxy : public HHitProxy
{
public:
    explicit FTestHitProxy(int32 InId) : Id(InId) {}
    int32 Id;
};

// A mode whose drawing and input the test sets.
class FScriptedMode : public FEdMode
{
public:
    static constexpr int32 ID = 901;
    FScriptedMode() : FEdMode(ID, TEXT("Scripted")) {}
    void Render(const FSceneView*, FViewport*, FPrimitiveDrawInterface* PDI) override
    {
        // Counted before the optional callback, so a frame counts even with no callback set. The
        // cast below is unchecked and holds only while the caller passes an
        // FEditorViewportDrawInterface.
        ++RenderCount;
        if (OnRender)
            OnRender(static_cast<FEditorViewportDrawInterface&>(*PDI));
    }
    void DrawHUD(FEditorLevelViewportClient*, FViewport*, const FSceneView*, FCanvas* Canvas) override
    {
        ++HUDCount;
        if (OnHUD)
            OnHUD(*Canvas);
    }
    bool InputKey(FEditorLevelViewportClient*, FViewport*, FName Key, EInputEvent) override
    {
        return TakenKey && Key == *TakenKey;
    }
    std::function<void(FEditorViewportDrawInterface&)> OnRender;
    std::function<void(FCanvas&)> OnHUD;
    std::optional<FName> TakenKey;
    int32 RenderCount = 0;
    int32 HUDCount = 0;
};

// A 200 x 100 viewport looking down +X from the origin (90 degrees across),
// the scripted mode current, a recording backend under the canvas.
class EditorViewportClientTest : public FRecordingRenderTest
{
protected:
    void SetUp() override
    {
        FRecordingRenderTest::SetUp();
        FEditorModeTools& Tools = GEditorModeTools();
        // The mode tools are global and keep the mode between tests, so it is added once and found
        // again afterwards.
        if (!Tools.FindMode(FScriptedMode::ID))
            Tools.AddMode(new FScriptedMode);
        Mode = static_cast<FScriptedMode*>(Tools.FindMode(FScriptedMode::ID));
        // Callbacks left by an earlier test hold references to that test's fixture and locals, so
        // they must go before the next frame.
        Mode->OnRender = {};
        Mode->OnHUD = {};
        Mode->TakenKey.reset();
        Mode->RenderCount = Mode->HUDCount = 0;
        Tools.ActivateMode(FScriptedMode::ID);
        Canvas = std::make_unique<FCanvas>(&Viewport);
    }
    void TearDown() override
    {
        GEditorModeTools().ActivateMode(EM_Default);
        Canvas.reset();
        FRecordingRenderTest::TearDown();
    }
    void DrawFrame() { Client.Draw(&Viewport, Canvas.get()); }
    int32 HitAt(int32 X, int32 Y) const
    {
        // Unchecked cast: valid only while the frame holds FTestHitProxy objects. The actor test,
        // whose frames hold HActor proxies, queries the client with dynamic_cast instead.
        const auto* Proxy = static_cast<const FTestHitProxy*>(Client.GetHitProxyAt(X, Y));
        return Proxy ? Proxy->Id : 0;
    }
    std::vector<int32> HitsIn(int32 MinX, int32 MinY, int32 MaxX, int32 MaxY) const
    {
        TArray<HHitProxy*> Found;
        Client.GetHitProxiesInBox(MinX, MinY, MaxX, MaxY, Found);
        std::vector<int32> Ids;
        for (HHitProxy* P : Found)
            Ids.push_back(static_cast<FTestHitProxy*>(P)->Id);
        return Ids;
    }
    size_t PendingLineVertices() const
    {
        size_t N = 0;
        for (const FCanvas::FBatch& B : Canvas->GetPendingBatches())
            if (B.Type == PT_LineList)
                N += B.Vertices.size();
        return N;
    }

    FViewport Viewport{200, 100};
    std::unique_ptr<FCanvas> Canvas;
    FEditorLevelViewportClient Client;
    FScriptedMode* Mode = nullptr;
    FHitProxyRef A{new FTestHitProxy(1)};
    FHitProxyRef B{new FTestHitProxy(2)};
    FHitProxyRef C{new FTestHitProxy(3)};
};

TEST_F(EditorViewportClientTest, AtAPixelTheLastDrawnWins)
{
    Mode->OnRender = [&](FEditorViewportDrawInterface& PDI)
    {
        // In the middle of the view: pixels 95..105 x 45..55.
        PDI.SetHitProxy(C.GetReference());
        PDI.DrawPoint({1000.0f, 0.0f, 0.0f}, FLinearColor::White, 10.0f, SDPG_World);
    };
    Mode->OnHUD = [&](FCanvas& Canvas)
    {
        Canvas.SetHitProxy(A.GetReference());
        Canvas.DrawTile(10, 10, 50, 50, 0, 0, 1, 1, FLinearColor::White);
        Canvas.SetHitProxy(B.GetReference());
        // Covers 30..79 both ways, as 30 + 50 = 80 is the first pixel past it; over 30..59 it lies
        // on A's tile.
        Canvas.DrawTile(30, 30, 50, 50, 0, 0, 1, 1, FLinearColor::White);
        // Covers pixels 100..119 x 50..69 and so the lower right part of the point. Pixel (102,
        // 52) lies in both and answers B, as the HUD comes after the 3D drawing; (97, 47) lies in
        // the point alone.
        Canvas.DrawTile(100, 50, 20, 20, 0, 0, 1, 1, FLinearColor::White);
    };
    DrawFrame();
    struct FCase
    {
        int32 X, Y, Expected;
    };
    const FCase Cases[] = {
        {15, 15, 1},  // A only
        {35, 35, 2},  // A under B
        {29, 29, 1},  // just outside B
        {79, 79, 2},  // B's last pixel
        {80, 80, 0},  // past B
        {97, 47, 3},  // the 3D point alone
        {102, 52, 2}, // the HUD tile over the 3D point
        {199, 99, 0}, // nothing there
        {-1, -1, 0},  {5000, 5000, 0},
    };
    for (const FCase& Case : Cases)
        EXPECT_EQ(HitAt(Case.X, Case.Y), Case.Expected) << Case.X << "," << Case.Y;
}

TEST_F(EditorViewportClientTest, ABoxCollectsEachProxyOnceInDrawOrder)
{
    Mode->OnHUD = [&](FCanvas& Canvas)
    {
        Canvas.SetHitProxy(B.GetReference());
        Canvas.DrawTile(100, 10, 20, 20, 0, 0, 1, 1, FLinearColor::White);
        Canvas.SetHitProxy(A.GetReference());
        Canvas.DrawTile(10, 10, 20, 20, 0, 0, 1, 1, FLinearColor::White);
        Canvas.DrawTile(10, 60, 20, 20, 0, 0, 1, 1, FLinearColor::White);
        Canvas.SetHitProxy(B.GetReference());
        // B is drawn first and last but reported once, at the place of its first drawing, which
        // gives {2, 1}.
        Canvas.DrawTile(150, 60, 20, 20, 0, 0, 1, 1, FLinearColor::White);
    };
    DrawFrame();
    struct FCase
    {
        const char* Name;
        int32 MinX, MinY, MaxX, MaxY;
        std::vector<int32> Expected;
    };
    // Box corners are inclusive and may come in either order. A's first tile covers 10..29, so a
    // box starting at (29, 29) still touches it by one pixel.
    const FCase Cases[] = {
        {"all", 0, 0, 199, 99, {2, 1}},
        {"corners the other way", 199, 99, 0, 0, {2, 1}},
        {"A's two tiles", 0, 0, 40, 99, {1}},
        {"a single pixel", 15, 65, 15, 65, {1}},
        {"touching the edge pixel", 29, 29, 60, 40, {1}},
        {"between", 40, 40, 90, 50, {}},
        {"outside the view", 300, 300, 400, 400, {}},
    };
    for (const FCase& Case : Cases)
        EXPECT_EQ(HitsIn(Case.MinX, Case.MinY, Case.MaxX, Case.MaxY), Case.Expected) << Case.Name;
}

TEST_F(EditorViewportClientTest, DrawInterfaceElementsAnswerWhereTheyProject)
{
    Mode->OnRender = [&](FEditorViewportDrawInterface& PDI)
    {
        PDI.SetHitProxy(A.GetReference());
        // Starts behind the eye and passes below it: what lies in front lands
        // from the bottom edge up towards the middle.
        PDI.DrawLine({-1000.0f, 0.0f, -100.0f}, {1000.0f, 0.0f, -100.0f}, FLinearColor::White, SDPG_World);
        PDI.SetHitProxy(B.GetReference());
        // Wholly behind: nothing.
        PDI.DrawLine({-1000.0f, -50.0f, 0.0f}, {-10.0f, 50.0f, 0.0f}, FLinearColor::White, SDPG_World);
        PDI.DrawPoint({-1000.0f, 0.0f, 0.0f}, FLinearColor::White, 10.0f, SDPG_World);
        // A box to the right of the view's middle.
        PDI.SetHitProxy(C.GetReference());
        // Seen across, the box reaches from 100 * 200 / 1100 = 18 to 100 * 300 / 1000 = 30 pixels
        // right of the middle. Pixel 120 is inside and its mirror image 80 is not, so a swapped
        // side would fail.
        PDI.AddHitBox(FBox({1000.0f, 200.0f, -50.0f}, {1100.0f, 300.0f, 50.0f}));
        PDI.SetHitProxy(nullptr);
        PDI.DrawPoint({1000.0f, 0.0f, 50.0f}, FLinearColor::White, 10.0f, SDPG_World);
    };
    DrawFrame();
    // The view is 200 pixels wide over 90 degrees, so a point lands 100 * offset / distance pixels
    // from the middle. The line runs 100 units below the eye: row 90, 40 pixels below the middle,
    // shows it 250 units ahead, and its far end at 1000 stops at row 60.
    EXPECT_EQ(HitAt(100, 90), 1);
    EXPECT_EQ(HitAt(100, 30), 0);
    EXPECT_EQ(HitAt(120, 50), 3);
    EXPECT_EQ(HitAt(80, 50), 0);
    EXPECT_EQ(HitsIn(0, 0, 199, 99), (std::vector<int32>{1, 3}));
}

TEST_F(EditorViewportClientTest, EachFrameReplacesTheLastFramesProxies)
{
    Mode->OnHUD = [&](FCanvas& Canvas)
    {
        Canvas.SetHitProxy(A.GetReference());
        Canvas.DrawTile(10, 10, 20, 20, 0, 0, 1, 1, FLinearColor::White);
        // Left set: the next frame must not draw under it.
    };
    DrawFrame();
    ASSERT_EQ(HitAt(15, 15), 1);
    EXPECT_TRUE(Client.AreHitProxiesValid());
    Client.Invalidate();
    EXPECT_FALSE(Client.AreHitProxiesValid());

    // The second frame sets no proxy in either pass: (15, 15) checks the canvas and (100, 50) the
    // draw interface for a proxy carried over.
    Mode->OnHUD = [&](FCanvas& Canvas) { Canvas.DrawTile(10, 10, 20, 20, 0, 0, 1, 1, FLinearColor::White); };
    Mode->OnRender = [&](FEditorViewportDrawInterface& PDI) {
        PDI.DrawPoint({1000.0f, 0.0f, 0.0f}, FLinearColor::White, 10.0f, SDPG_World);
    };
    DrawFrame();
    EXPECT_EQ(HitAt(15, 15), 0);
    EXPECT_EQ(HitAt(100, 50), 0);
    EXPECT_TRUE(HitsIn(0, 0, 199, 99).empty());
}

TEST_F(EditorViewportClientTest, ShowFlagsDecideWhatIsDrawn)
{
    struct FCase
    {
        const char* Name;
        EShowFlags Cleared;
        bool bGrid;
        bool bMode;
    };
    const FCase Cases[] = {
        {"everything", 0, true, true},
        {"no grid", SHOW_Grid, false, true},
        {"no mode drawing", SHOW_ModeWidgets, true, false},
        {"neither", SHOW_Grid | SHOW_ModeWidgets, false, false},
    };
    // The axes would add lines too, and PendingLineVertices cannot tell them from the grid's.
    Client.bDrawAxes = false;
    for (const FCase& Case : Cases)
    {
        Client.ShowFlags = SHOW_DefaultEditor & ~Case.Cleared;
        Mode->RenderCount = Mode->HUDCount = 0;
        DrawFrame();
        EXPECT_EQ(PendingLineVertices() > 0, Case.bGrid) << Case.Name;
        EXPECT_EQ(Mode->RenderCount, Case.bMode ? 1 : 0) << Case.Name;
        EXPECT_EQ(Mode->HUDCount, Case.bMode ? 1 : 0) << Case.Name;
        // Empties the pending batches; otherwise the grid of the first row would be counted in the
        // row without a grid.
        Canvas->Flush();
    }
}

TEST_F(EditorViewportClientTest, ShowFlagTogglesKeepTheOtherBits)
{
    Client.ShowFlags = SHOW_DefaultEditor;
    const EShowFlags Before = Client.ShowFlags;
    for (EShowFlags Flag :
         {SHOW_Collision, SHOW_Bounds, SHOW_Grid, SHOW_VFX, SHOW_Selection, SHOW_DynamicShadows})
    {
        const bool bWasSet = Client.IsShowFlagSet(Flag);
        Client.ToggleShowFlags(Flag);
        EXPECT_NE(Client.IsShowFlagSet(Flag), bWasSet) << std::hex << Flag;
        EXPECT_EQ(Client.ShowFlags & ~Flag, Before & ~Flag) << std::hex << Flag;
        Client.ToggleShowFlags(Flag);
        EXPECT_EQ(Client.ShowFlags, Before) << std::hex << Flag;
    }
    // High and low words apart: the Vorl viewport's flags.
    Client.ShowFlags = (EShowFlags(0x16A63FD9) << 32) | 0x0300337E;
    // 0x0300337E without 0x200 is 0x0300317E. The flags are wider than 32 bits, so a mask built
    // from a 32-bit value could wipe the high word; the comparison covers both words.
    Client.SetShowFlags(0x200, false);
    Client.SetShowFlags(SHOW_Grid, false);
    EXPECT_EQ(Client.ShowFlags, ((EShowFlags(0x16A63FD9) << 32) | 0x0300317E) & ~SHOW_Grid);
    // Drawing settles the pending redraw, so a request seen later comes from the calls below.
    DrawFrame();
    EXPECT_FALSE(Client.NeedsRedraw());
    Client.SetShowFlags(SHOW_Grid, false); // no change: no redraw
    EXPECT_FALSE(Client.NeedsRedraw());
    Client.SetShowFlags(SHOW_Grid, true);
    EXPECT_TRUE(Client.NeedsRedraw());
}

TEST_F(EditorViewportClientTest, KeysGoToTheModeFirst)
{
    const FName ScrollUp(TEXT("MouseScrollUp"));
    struct FCase
    {
        const char* Name;
        std::optional<FName> ModeTakes;
        FName Key;
        bool bHandled;
        bool bCameraMoves;
    };
    const FCase Cases[] = {
        {"the mode takes a key", FName(TEXT("L")), FName(TEXT("L")), true, false},
        {"nobody takes a key", std::nullopt, FName(TEXT("L")), false, false},
        {"the camera takes the wheel", std::nullopt, ScrollUp, true, true},
        {"the mode takes the wheel first", ScrollUp, ScrollUp, true, false},
    };
    for (const FCase& Case : Cases)
    {
        Mode->TakenKey = Case.ModeTakes;
        // The row before may have moved the eye. Scrolling up moves it forward along +X, so X > 0
        // means that the camera took the wheel.
        Client.ViewLocation = FVector(0.0f, 0.0f, 0.0f);
        EXPECT_EQ(Client.InputKey(&Viewport, 0, Case.Key, EInputEvent::Pressed), Case.bHandled) << Case.Name;
        EXPECT_EQ(Client.ViewLocation.X > 0.0f, Case.bCameraMoves) << Case.Name;
    }
}

TEST_F(EditorViewportClientTest, TheFrameIsClearedEvenWithoutAWorld)
{
    const size_t ClearsBefore = CountLines("Clear");
    DrawFrame();
    Canvas->Flush();
    EXPECT_GT(CountLines("Clear"), ClearsBefore);
}

TEST_F(EditorViewportClientTest, AClickOnAnActorSelectsItAlone)
{
    // Two cameras 500 units ahead, the second 200 to the side; a third
    // (behind the eye) selected before. The view's middle is (100, 50); the
    // world info at the eye answers no click.
    FTestEditorEngine Engine;
    Engine.Start();
    // Stops the engine on every way out, as a failed ASSERT returns from the test at once.
    // Declared after Engine, it runs before Engine is destroyed, and it resets GWorld so that
    // later tests do not see this world.
    struct FStop
    {
        FTestEditorEngine& Engine;
        ~FStop()
        {
            Engine.Stop();
            GWorld = nullptr;
        }
    } Stop{Engine};
    GEditor->NewMap();
    UWorld* World = GEditor->GetEditorWorld();
    ASSERT_TRUE(World && GWorld == World);
    AActor* Ahead = World->SpawnActor(ACameraActor::StaticClass(), NAME_None, FVector(500.0f, 0.0f, 0.0f));
    AActor* Aside = World->SpawnActor(ACameraActor::StaticClass(), NAME_None, FVector(500.0f, 200.0f, 0.0f));
    AActor* Before = World->SpawnActor(ACameraActor::StaticClass(), NAME_None, FVector(-500.0f, 0.0f, 0.0f));
    ASSERT_TRUE(Ahead && Aside && Before);
    USelection* Selected = GEditor->GetSelectedActors();
    DrawFrame();
    // 200 units aside at 500 ahead: 40 pixels right of the middle.
    const auto* AsideHit = dynamic_cast<HActor*>(Client.GetHitProxyAt(140, 50));
    ASSERT_TRUE(AsideHit && AsideHit->Actor == Aside);

    const FName Left(TEXT("LeftMouseButton"));
    // A press on empty view is not taken and keeps the selection, and so does a release over an
    // actor. When the mode takes the press, InputKey answers true but the selection stays as it
    // was.
    const struct
    {
        const char* What;
        int X, Y;
        bool bModeTakes;
        EInputEvent Event;
        bool bTaken;
        AActor* Selects; // null: the one selected before stays alone
    } Cases[] = {
        {"the actor ahead", 100, 50, false, EInputEvent::Pressed, true, Ahead},
        {"the one aside", 140, 50, false, EInputEvent::Pressed, true, Aside},
        {"nothing there", 100, 5, false, EInputEvent::Pressed, false, nullptr},
        {"a release", 100, 50, false, EInputEvent::Released, false, nullptr},
        {"the mode takes the click", 100, 50, true, EInputEvent::Pressed, true, nullptr},
    };
    for (const auto& C : Cases)
    {
        Selected->DeselectAll();
        // Each row starts with just this actor selected, so a click that added to the selection
        // would leave two and fail the size check.
        Selected->Select(Before);
        Mode->TakenKey = C.bModeTakes ? std::optional<FName>(Left) : std::nullopt;
        Viewport.SetMousePosition(C.X, C.Y);
        EXPECT_EQ(Client.InputKey(&Viewport, 0, Left, C.Event), C.bTaken) << C.What;
        const TArray<UObject*> Now = Selected->GetSelected();
        ASSERT_EQ(Now.size(), 1u) << C.What;
        EXPECT_EQ(Now[0], C.Selects ? C.Selects : Before) << C.What;
    }

    // An actor gone since the frame is not selected; without the actor
    // icons shown no actor answers.
    Mode->TakenKey.reset();
    // Set after the frame, so the actor's proxy is still under the pixel and the click itself has
    // to turn it down.
    Ahead->bDeleteMe = true;
    Selected->DeselectAll();
    Viewport.SetMousePosition(100, 50);
    EXPECT_FALSE(Client.InputKey(&Viewport, 0, Left, EInputEvent::Pressed));
    EXPECT_TRUE(Selected->GetSelected().empty());
    // Restored, so that the missing hit below comes from the cleared flag and not from the deleted
    // mark.
    Ahead->bDeleteMe = false;
    Client.SetShowFlags(SHOW_Sprites, false);
    DrawFrame();
    EXPECT_EQ(dynamic_cast<HActor*>(Client.GetHitProxyAt(100, 50)), nullptr);
}
} // namespace
