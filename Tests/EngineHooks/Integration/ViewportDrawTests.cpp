/*
 * Calls the viewport client's Draw on a bare viewport and canvas, and reads the result from the
 * batches still pending in the canvas, from globals and from a recording hook. The main fixture
 * loads a world, installs the draw hooks and creates the window manager; its own Draw gives each
 * frame a new viewport and canvas. The tile helpers see only what was not flushed during the
 * frame. Layout, editor flags, hooks and window manager are global, so teardown resets them before
 * the object system exits.
 */
#include "Tests/Platform/Engine/EngineTestTree.h"

#include "Development/Src/QuorGame/Window/PellWindowManager.h"
#include "Development/Src/QuorGame/Window/PellWorldDrawable.h"
#include "Development/Src/VFX/Particle/VFXAbstractClass.h"
#include "EngineHooks/Integration/ViewportDraw.h"
#include "Platform/Engine/Canvas.h"
#include "Platform/Engine/GameViewportClient.h"
#include "Platform/Engine/Interp.h"
#include "Platform/Engine/InterpTracks.h"
#include "Platform/Engine/LocalPlayer.h"
#include "Platform/Render/RenderingThread.h"
#include "Platform/Render/Scene.h"
#include "Platform/Render/SceneRenderTargets.h"

#include <memory>
#include <string>
#include <tuple>

namespace
{
// A hook whose canvas scene has content unless told otherwise; it notes the
// canvas-scene draws and the letterbox answers it gets.
class FCanvasSceneHook : public CVFXAbstractClass
{
public:
    int32 CheckCanvasSceneCount() override { return Content; }
    int32 IsCanvasSceneSuppressed() override { return Suppressed; }
    void SetViewLetterboxed(int32 bLetterboxed) override { Letterboxed.push_back(bLetterboxed); }
    // Notes the canvas target at the time of the call, because the frame moves the canvas between
    // targets and leaves it on the viewport at the end.
    void DrawCanvasScene(const FSceneView*, void* Target, FCanvas* Canvas, void*, uint32 Low, uint32) override
    {
        Draws.push_back({Target, Canvas->GetRenderTarget(), (Low & 0x10000000u) != 0});
    }
    struct FDraw
    {
        void* Viewport;
        FRenderTarget* CanvasTarget;
        bool bSkipRefresh;
    };
    // With content, drawing the canvas scene flushes tiles already in the canvas. Tests that count
    // fades or render calls after the frame set this to 0 so that those batches stay pending.
    int32 Content = 1;
    int32 Suppressed = 0;
    TArray<FDraw> Draws;
    TArray<int32> Letterboxed;
};

class FCountingDrawable : public FPellWorldDrawable
{
public:
    void Draw(FCanvas*) override { ++Draws; }
    int32 Draws = 0;
};

// A rectangle an opaque tile covers, from its four vertices (clipped by the canvas).
struct FRect
{
    float X0, Y0, X1, Y1;
    bool operator==(const FRect&) const = default;
};
std::ostream& operator<<(std::ostream& Out, const FRect& R)
{
    return Out << "(" << R.X0 << "," << R.Y0 << ")-(" << R.X1 << "," << R.Y1 << ")";
}

// The layout bars are drawn as opaque tiles, so the pending opaque batches give them back in
// drawing order. The result holds two corners for each tile, not a corner and a size.
TArray<FRect> OpaqueTiles(const FCanvas& Canvas)
{
    TArray<FRect> Rects;
    const float SizeX = float(Canvas.GetRenderTarget()->GetRenderTargetSizeX());
    const float SizeY = float(Canvas.GetRenderTarget()->GetRenderTargetSizeY());
    for (const FCanvas::FBatch& Batch : Canvas.GetPendingBatches())
    {
        if (Batch.RenderCall || Batch.BlendMode != SE_BLEND_Opaque)
            continue;
        // Each tile has four vertices in a row, so 8 vertices give two rectangles. The bound V + 3
        // keeps the inner loop inside the array, and an empty batch adds nothing.
        for (size_t V = 0; V + 3 < Batch.Vertices.size(); V += 4)
        {
            // Starts inside out, so the first vertex replaces all four values.
            FRect R{1e9f, 1e9f, -1e9f, -1e9f};
            for (size_t I = V; I < V + 4; ++I)
            {
                R.X0 = Min(R.X0, Batch.Vertices[I].Position.X);
                R.Y0 = Min(R.Y0, Batch.Vertices[I].Position.Y);
                R.X1 = Max(R.X1, Batch.Vertices[I].Position.X);
                R.Y1 = Max(R.Y1, Batch.Vertices[I].Position.Y);
            }
            // What the target shows of it.
            Rects.push_back({Max(R.X0, 0.0f), Max(R.Y0, 0.0f), Min(R.X1, SizeX), Min(R.Y1, SizeY)});
        }
    }
    return Rects;
}

// The rectangles of the untextured blended tiles (the fades), clipped to the target.
TArray<FRect> TranslucentTiles(const FCanvas& Canvas)
{
    TArray<FRect> Rects;
    for (const FCanvas::FBatch& Batch : Canvas.GetPendingBatches())
    {
        // A batch with a texture is left out, so other blended drawing does not count as a fade.
        if (Batch.RenderCall || Batch.BlendMode != SE_BLEND_Translucent || Batch.Texture)
            continue;
        for (size_t V = 0; V + 3 < Batch.Vertices.size(); V += 4)
        {
            FRect R{1e9f, 1e9f, -1e9f, -1e9f};
            for (size_t I = V; I < V + 4; ++I)
            {
                R.X0 = Min(R.X0, Batch.Vertices[I].Position.X);
                R.Y0 = Min(R.Y0, Batch.Vertices[I].Position.Y);
                R.X1 = Max(R.X1, Batch.Vertices[I].Position.X);
                R.Y1 = Max(R.Y1, Batch.Vertices[I].Position.Y);
            }
            Rects.push_back(R);
        }
    }
    return Rects;
}

// The draws of UPassWindow: "<name> <pass flags> <fade tiles pending>".
TArray<std::string> GPassLog;

class UPassWindow : public UPellWindow
{
    DECLARE_CLASS(UPassWindow, UPellWindow, CLASS_Transient, QuorGame)
public:
    void Draw(FCanvas* Canvas) override
    {
        // The fade count tells where in the frame the window came: 0 before the fades, 1 or more
        // after them. "pre 4 0" is the window "pre", drawn under pass flags 4 with no fade pending
        // yet.
        GPassLog.push_back(Name + " " + std::to_string(UPellWindowManager::GetInstance()->GetPassFlags()) + " " +
                           std::to_string(TranslucentTiles(*Canvas).size()));
    }
    std::string Name;
};
IMPLEMENT_CLASS(UPassWindow)

size_t RenderCalls(const FCanvas& Canvas)
{
    size_t N = 0;
    for (const FCanvas::FBatch& Batch : Canvas.GetPendingBatches())
        N += Batch.RenderCall ? 1 : 0;
    return N;
}

class ViewportDrawTest : public FEngineTreeTest
{
protected:
    void SetUp() override
    {
        FEngineTreeTest::SetUp();
        appRegisterEngineClasses();
        UObject::StaticInitClasses();
        Write("QuorGame/Maps/Base.umap", "");
        FString Error;
        World = UWorld::LoadMap(TEXT("Base"), Error);
        ASSERT_NE(World, nullptr) << Error.ToUtf8();
        World->AddToRoot();
        GWorld = World;
        // Left on, the flag would make the first Draw of a test take a level change.
        GLevelsChanged = false;
        Client = ConstructObject<UGameViewportClient>();
        Client->AddToRoot();
        InstallViewportDrawHooks();
        SetVFXHook(&Hook);
        Windows = UPellWindowManager::CreateInstance();
        GShowQuorMenuUI = 1;
    }
    void TearDown() override
    {
        // The canvas goes first, since it was built on the viewport's address and would otherwise
        // outlive its target.
        Canvas.reset();
        Viewport.reset();
        UPellWindowManager::DestroyInstance();
        SetVFXHook(nullptr);
        // Hooks, drawables and scenes can refer to locals of the test body, which are gone by now.
        // They are cleared here so that this also happens when a test stopped early.
        GetViewportDrawHooks() = {};
        GetInterpFadeHooks() = {};
        World->SetDrawable(0, nullptr);
        World->Scene = nullptr;
        GWorld = nullptr;
        GIsEditor = false;
        GIsPlayInEditorWorld = false;
        GShowQuorMenuUI = 1;
        ResetScreenLayout();
        // Queued rendering commands may still refer to engine objects, so they run out before
        // StaticExit.
        FlushRenderingCommands();
        UObject::StaticExit();
        FEngineTreeTest::TearDown();
    }

    // Origin and size are fractions of the viewport: origin (0, 0.5) with size (1, 0.5) is the
    // lower half. Players are rooted and stay for the rest of the test, so later draws include
    // them. The spawn is checked with EXPECT because ASSERT needs a function that returns void.
    ULocalPlayer* AddPlayer(float OriginX = 0, float OriginY = 0, float SizeX = 1, float SizeY = 1)
    {
        auto* Player = ConstructObject<ULocalPlayer>();
        Player->AddToRoot();
        EXPECT_TRUE(Player->SpawnPlayActor(World));
        Player->Origin = FVector2D(OriginX, OriginY);
        Player->Size = FVector2D(SizeX, SizeY);
        return Player;
    }

    // One draw of the client into a fresh canvas over a fresh viewport.
    void Draw(int32 SizeX, int32 SizeY)
    {
        // The old canvas still points at the old viewport, which the next line destroys. The new
        // canvas is not flushed here, so its last batches can be read after the call.
        Canvas.reset();
        Viewport = std::make_unique<FViewport>(SizeX, SizeY);
        Canvas = std::make_unique<FCanvas>(Viewport.get());
        Client->Draw(Viewport.get(), Canvas.get());
    }

    UWorld* World = nullptr;
    UGameViewportClient* Client = nullptr;
    UPellWindowManager* Windows = nullptr;
    FCanvasSceneHook Hook;
    std::unique_ptr<FViewport> Viewport;
    std::unique_ptr<FCanvas> Canvas;
};

TEST_F(ViewportDrawTest, LayoutFitsTheFirstViewAndBarsMaskTheRest)
{
    struct FCase
    {
        const char* What;
        int32 SizeX, SizeY;
        bool bEditor;
        FScreenLayout Layout;
        TArray<FRect> Bars;
    };
    // In the game the width gives the scale and the layout is centred in height. For 1680x1050:
    // 1680 / 1280 = 1.3125, 720 * 1.3125 = 945, (1050 - 945) / 2 = 52.5, and the bar edges are cut
    // to rows 52 and 997. For 2560x1080 the offset is (1080 - 1440) / 2 = -180: the layout
    // overflows the viewport and no bar is needed.
    const FCase Cases[] = {
        {"1280x720", 1280, 720, false, {1.0f, 1.0f, 0.0f, 0.0f}, {}},
        {"1024x768", 1024, 768, false, {0.8f, 0.8f, 0.0f, 96.0f}, {{0, 0, 1024, 96}, {0, 672, 1024, 768}}},
        {"1680x1050",
         1680,
         1050,
         false,
         {1.3125f, 1.3125f, 0.0f, 52.5f},
         {{0, 0, 1680, 52}, {0, 997, 1680, 1050}}},
        {"2560x1080", 2560, 1080, false, {2.0f, 2.0f, 0.0f, -180.0f}, {}},
        // The editor outside play keeps the plain transform: the layout is
        // the top left 1280 x 720, the rest is barred.
        {"editor 1024x768", 1024, 768, true, {1.0f, 1.0f, 0.0f, 0.0f}, {{0, 720, 1024, 768}}},
        {"editor 1680x1050",
         1680,
         1050,
         true,
         {1.0f, 1.0f, 0.0f, 0.0f},
         {{1280, 0, 1680, 1050}, {0, 720, 1280, 1050}}},
    };
    AddPlayer();
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.What);
        // Play in the editor stays off in this test, so true means the editor outside play.
        GIsEditor = C.bEditor;
        Draw(C.SizeX, C.SizeY);
        EXPECT_FLOAT_EQ(GScreenScaleX, C.Layout.ScaleX);
        EXPECT_FLOAT_EQ(GScreenScaleY, C.Layout.ScaleY);
        EXPECT_FLOAT_EQ(GScreenOffsetX, C.Layout.OffsetX);
        EXPECT_FLOAT_EQ(GScreenOffsetY, C.Layout.OffsetY);
        EXPECT_EQ(OpaqueTiles(*Canvas), C.Bars);
    }
}

// An FPixelRect holds a corner and a size, unlike FRect with its two corners. In the second case
// the right bar starts at 100 + 1280 * 0.5 = 740 and gets the full viewport width of 800, so it
// ends at 1540 before clipping. The 720 * 0.5 = 360 rows fill the height, so no bar lies above or
// below.
TEST_F(ViewportDrawTest, BarsOfALayoutBeforeClipping)
{
    // The bottom bar's height reaches past the viewport; the canvas clips it.
    EXPECT_EQ(ComputeLayoutBars(ComputeScreenLayout(0, 0, 1024, 768), 1024, 768),
              (TArray<FPixelRect>{{0, 0, 1024, 96}, {0, 672, 1024, 768}}));
    // A layout shifted right leaves a bar on the left as tall as the viewport.
    EXPECT_EQ(ComputeLayoutBars({0.5f, 0.5f, 100.0f, 0.0f}, 800, 360),
              (TArray<FPixelRect>{{0, 0, 100, 360}, {740, 0, 800, 360}}));
}

TEST_F(ViewportDrawTest, WithoutALocalPlayerTheLayoutStaysPlain)
{
    // Stand for values left by an earlier frame: with no player to fit the layout to, the draw
    // must put back scale 1 and offset 0.
    GScreenScaleX = 3.0f;
    GScreenOffsetY = 7.0f;
    Draw(1024, 768);
    EXPECT_EQ(GScreenScaleX, 1.0f);
    EXPECT_EQ(GScreenScaleY, 1.0f);
    EXPECT_EQ(GScreenOffsetX, 0.0f);
    EXPECT_EQ(GScreenOffsetY, 0.0f);
    EXPECT_TRUE(Hook.Letterboxed.empty());
}

TEST_F(ViewportDrawTest, EveryPlayerWithAViewKeepsItsLastViewAndTheLetterbox)
{
    ULocalPlayer* Top = AddPlayer(0.0f, 0.0f, 1.0f, 0.5f);
    ULocalPlayer* Bottom = AddPlayer(0.0f, 0.5f, 1.0f, 0.5f);
    ULocalPlayer* Idle = AddPlayer();
    Idle->Actor = nullptr; // no controller, no view
    Idle->LastViewX = 7.0f;
    Idle->LastViewSizeY = 9.0f;

    FSceneViewFamily Seen;
    // Replaces the installed hook to catch the family, then calls ViewportDraw_GameLayers itself
    // so that the frame still draws its layers. The family is copied so that it can be read after
    // the draw.
    GetViewportDrawHooks().AfterUI =
        [&](UGameViewportClient* C, FViewport* V, FCanvas* Cv, const FSceneViewFamily& Family)
    {
        Seen = Family;
        ViewportDraw_GameLayers(C, V, Cv, Family);
    };
    Draw(1001, 601);
    ASSERT_EQ(Seen.Views.size(), 2u);

    // Truncated rectangles (601 / 2 = 300.5 at the split).
    EXPECT_EQ(Top->LastViewX, 0.0f);
    // Both halves are 300 rows high. The lower one starts at 300.5, cut to 300, and ends at 600,
    // so the last of the 601 rows lies in neither view.
    EXPECT_EQ(Top->LastViewY, 0.0f);
    EXPECT_EQ(Top->LastViewSizeX, 1001.0f);
    EXPECT_EQ(Top->LastViewSizeY, 300.0f);
    EXPECT_EQ(Bottom->LastViewY, 300.0f);
    EXPECT_EQ(Bottom->LastViewSizeY, 300.0f);
    EXPECT_EQ(Bottom->LastViewProjection, Seen.Views[1].ViewProjectionMatrix);
    EXPECT_EQ(Bottom->LastViewPlanes.size(), Seen.Views[1].ViewFrustum.Planes.size());
    EXPECT_EQ(Bottom->LastViewPermutedPlanes.size(), Seen.Views[1].ViewFrustum.PermutedPlanes.size());
    // Needed because the size checks above would also pass with nothing stored on either side.
    EXPECT_FALSE(Bottom->LastViewPlanes.empty());
    // The last view sets the letterbox values; the hook hears each view.
    EXPECT_EQ(GViewLetterboxY, 300.0f);
    EXPECT_EQ(GViewRenderTargetSizeY, 601.0f);
    EXPECT_EQ(Hook.Letterboxed, (TArray<int32>{0, 1}));
    // A player without a view keeps what it had.
    EXPECT_EQ(Idle->LastViewX, 7.0f);
    EXPECT_EQ(Idle->LastViewSizeY, 9.0f);
    // The layout follows the first player: 1001 wide, centred on its 300 rows.
    EXPECT_FLOAT_EQ(GScreenScaleX, 1001.0f / 1280.0f);
    // 0.28125 is half of 720 / 1280, so the second term is half the scaled layout height. 150 -
    // 281.53 gives about -131.53: the layout is higher than the view and starts above it.
    EXPECT_FLOAT_EQ(GScreenOffsetY, 300.0f * 0.5f - 1001.0f * 0.28125f);
}

TEST_F(ViewportDrawTest, FadesCoverTheViewsSmallestCornerAndLargestSize)
{
    struct FCase
    {
        const char* What;
        TArray<std::array<float, 4>> Views;
        FPixelRect Expected;
    };
    // The smallest X and Y and the largest width and height are each taken on their own. The
    // uneven case gives min(100, 20), min(50, 80), max(300, 500) and max(200, 100), a rectangle
    // that neither view has. Two views side by side therefore give only the left half of the
    // viewport.
    const FCase Cases[] = {
        {"no view: the viewport", {}, {0, 0, 1280, 720}},
        {"one view, truncated", {{10.7f, 20.2f, 600.9f, 400.5f}}, {10, 20, 600, 400}},
        {"split left and right", {{0, 0, 640, 720}, {640, 0, 640, 720}}, {0, 0, 640, 720}},
        {"split top and bottom", {{0, 360, 1280, 360}, {0, 0, 1280, 360}}, {0, 0, 1280, 360}},
        {"uneven", {{100, 50, 300, 200}, {20, 80, 500, 100}}, {20, 50, 500, 200}},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.What);
        FSceneViewFamily Family;
        for (const auto& V : C.Views)
            Family.Views.emplace_back(&Family, V[0], V[1], V[2], V[3], FMatrix::Identity, FMatrix::Identity);
        EXPECT_EQ(ComputeFadesRect(Family, 1280, 720), C.Expected);
    }

    // The draw hands the window manager that rectangle: a visible fade
    // layer covers it.
    Hook.Content = 0; // nothing flushes the canvas
    Windows->SetFade(0, 1.0f, 0.0f, 1.0f, 0.5f, 0.0f);
    AddPlayer(0.0f, 0.0f, 0.5f, 1.0f);
    AddPlayer(0.5f, 0.0f, 0.5f, 1.0f);
    Draw(1280, 720);
    EXPECT_EQ(TranslucentTiles(*Canvas), (TArray<FRect>{{0, 0, 640, 720}}));
}

TEST_F(ViewportDrawTest, AMatineeFadeTrackFadesWindowLayerZeroAndClearsItAtTheEndUnlessItPersists)
{
    for (const bool bPersist : {false, true})
    {
        SCOPED_TRACE(bPersist ? "persists" : "cleared");
        // The window manager lives through both passes, so layer 0 is stopped to drop what the
        // pass before left on it.
        Windows->StopFade(0);
        Windows->SetFade(1, 0.0f, 0.0f, 1.0f, 0.25f, 0.0f); // the other layer is not the track's

        // A 2 s Matinee whose director fades in orange over its first second.
        auto* Sequence =
            ConstructObject<USequence>(nullptr, FName(bPersist ? TEXT("Persists") : TEXT("Clears")));
        Sequence->AddToRoot();
        auto* Data = ConstructObject<UInterpData>(Sequence);
        Data->InterpLength = 2.0f;
        auto* Director = ConstructObject<UInterpGroupDirector>(Data, FName(TEXT("Director")));
        Director->GroupName = Director->GetFName();
        Data->InterpGroups.push_back(Director);
        auto* Fade = ConstructObject<UInterpTrackFade>(Director);
        Director->InterpTracks.push_back(Fade);
        Fade->FadeColor = FLinearColor(1.0f, 0.5f, 0.0f, 1.0f);
        Fade->bPersistFade = bPersist;
        // A straight line from 0 to 1 over one second: at 0.5 s the fade alpha is 0.5, and after
        // the last key it holds 1.
        Fade->AddCurvePoint(0.0f, 0.0f, CIM_Linear);
        Fade->AddCurvePoint(1.0f, 1.0f, CIM_Linear);
        auto* Interp = ConstructObject<USeqAct_Interp>(Sequence);
        Sequence->SequenceObjects = {Data, Interp};
        Sequence->InitializeSequence();
        const int32 DataLink = Interp->FindVariableLink(TEXT("Data"));
        ASSERT_NE(DataLink, INDEX_NONE);
        Interp->VariableLinks[size_t(DataLink)].LinkedVariables.push_back(Data);

        Interp->ActivateInput(0);
        // The three updates bring the play position to 0.5, 1.5 and 2.5 s. The first two lie
        // inside the 2 s length; the third passes the end, where the action stops and a fade that
        // does not persist is cleared.
        Sequence->UpdateOp(0.5f);
        ASSERT_TRUE(Interp->bActive);
        ASSERT_GE(Windows->GetFadeLayers().size(), 2u);
        const FPellFadeLayer& Layer0 = Windows->GetFadeLayers()[0];
        EXPECT_EQ(Layer0.Current, FLinearColor(1.0f, 0.5f, 0.0f, 0.5f)); // at once, not over time
        EXPECT_FALSE(Layer0.IsRunning());
        Hook.Content = 0; // nothing flushes the canvas
        Draw(1280, 720);
        EXPECT_EQ(TranslucentTiles(*Canvas).size(), 2u) << "the two layers are drawn";

        Sequence->UpdateOp(1.0f);
        EXPECT_FLOAT_EQ(Windows->GetFadeAlpha(0), 1.0f);
        Sequence->UpdateOp(1.0f); // past the end
        EXPECT_FALSE(Interp->bActive);
        EXPECT_FLOAT_EQ(Windows->GetFadeAlpha(0), bPersist ? 1.0f : 0.0f);
        EXPECT_FLOAT_EQ(Windows->GetFadeAlpha(1), 0.25f);
        Sequence->RemoveFromRoot();
    }
}

TEST_F(ViewportDrawTest, ALevelChangeRendersOneTinyViewOnce)
{
    FScene Scene(World);
    World->Scene = &Scene;
    Hook.Content = 0; // the canvas keeps the viewport all frame, nothing is flushed
    // No players: the only scene render is the level-change one.
    for (const bool bChanged : {true, false, true})
    {
        // The draw takes the flag: it renders once and switches it off. The false pass therefore
        // adds nothing, and the last true shows that a second change is rendered too.
        GLevelsChanged = bChanged;
        Draw(640, 360);
        EXPECT_EQ(RenderCalls(*Canvas), bChanged ? 1u : 0u);
        EXPECT_FALSE(GLevelsChanged);
    }
    // Without a scene nothing renders, and the change is still taken.
    World->Scene = nullptr;
    // The flag must go off here too, or a later frame with a scene would render for an old change.
    GLevelsChanged = true;
    Draw(640, 360);
    EXPECT_EQ(RenderCalls(*Canvas), 0u);
    EXPECT_FALSE(GLevelsChanged);
}

TEST_F(ViewportDrawTest, TheMenuToggleHidesOnlyTheWorldDrawables)
{
    Hook.Content = 0; // nothing flushes the canvas
    FCountingDrawable Drawable;
    World->SetDrawable(0, &Drawable);
    Windows->Start(2);
    // One visible fade, so windows drawn after it log a count of 1 and those before it 0.
    Windows->SetFade(1, 0.0f, 0.0f, 0.0f, 0.5f, 0.0f);
    // Created in an order other than the drawing order, so the log cannot match by creation order
    // alone. "top" and "main" have the same flags and differ only in layer, 12 against 0.
    for (const auto& [Name, Layer, Flags] : {std::tuple<const char*, uint8, uint32>{"top", 12, 0},
                                             {"post", 0, PELLWINDOW_TOP_PASS},
                                             {"main", 0, 0},
                                             {"pre", 0, PELLWINDOW_OVERLAY_PASS}})
    {
        auto* Window = Windows->FindWindow<UPassWindow>(Windows->CreateWindow<UPassWindow>());
        ASSERT_NE(Window, nullptr);
        Window->Name = Name;
        Window->State = PELLWINDOW_OPEN;
        Window->Layer = Layer;
        Window->Flags = Flags;
    }
    // Each window: the pass flags it is drawn under and the fade tiles drawn before it.
    const TArray<std::string> Passes = {"pre 4 0", "post 2 1", "top 0 1"};
    // Draws is a running total, as the counter is not reset: 1 after the first frame, still 1 with
    // the menu hidden, 2 once it is back.
    const struct
    {
        int32 Show;
        int32 Draws;
    } Steps[] = {{1, 1}, {0, 1}, {1, 2}};
    for (const auto& Step : Steps)
    {
        GShowQuorMenuUI = Step.Show;
        GPassLog.clear();
        Draw(1280, 720);
        EXPECT_EQ(Drawable.Draws, Step.Draws);
        // Pre-fade, fades, post-fade and top layer run every frame.
        TArray<std::string> Expected = Passes;
        // The main pass goes away together with the world drawables; when shown it comes first,
        // under flags 1 and before the fade.
        if (Step.Show)
            Expected.insert(Expected.begin(), "main 1 0");
        EXPECT_EQ(GPassLog, Expected);
    }
}

TEST_F(ViewportDrawTest, CanvasSceneDrawsUnderTheUIAndAgainOverIt)
{
    struct FCase
    {
        const char* What;
        bool bEditor;
        int32 Content, Suppressed;
        TArray<bool> SkipRefresh; // per draw of the canvas scene
        bool bUnderUIOnSceneColour;
    };
    // The game draws the canvas scene twice, first with a refresh on a target other than the
    // viewport, then again with the refresh skipped. Play in the editor draws it once, straight on
    // the viewport. With no content, or when suppressed, it is not drawn and the list stays empty.
    const FCase Cases[] = {
        {"game", false, 1, 0, {false, true}, true},
        {"editor", true, 1, 0, {false}, false},
        {"no content", false, 0, 0, {}, false},
        {"suppressed", false, 1, 1, {}, false},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.What);
        GIsEditor = C.bEditor;
        GIsPlayInEditorWorld = C.bEditor;
        Hook.Content = C.Content;
        Hook.Suppressed = C.Suppressed;
        Hook.Draws.clear();
        Draw(1280, 720);
        // An ASSERT, because the loop below uses one index for both lists.
        ASSERT_EQ(Hook.Draws.size(), C.SkipRefresh.size());
        for (size_t I = 0; I < Hook.Draws.size(); ++I)
        {
            EXPECT_EQ(Hook.Draws[I].Viewport, Viewport.get());
            EXPECT_EQ(Hook.Draws[I].bSkipRefresh, C.SkipRefresh[I]);
        }
        if (!Hook.Draws.empty())
        {
            const bool bOnSceneColour = Hook.Draws[0].CanvasTarget != Viewport.get();
            EXPECT_EQ(bOnSceneColour, C.bUnderUIOnSceneColour);
        }
        // The flag is back off, and the canvas ends on the viewport.
        EXPECT_EQ(Client->ShowFlags & SHOW_SkipCanvasSceneRefresh, 0u);
        EXPECT_EQ(Canvas->GetRenderTarget(), Viewport.get());
    }
}

TEST_F(ViewportDrawTest, TheDrawRefreshesTheWorldsEffectClocks)
{
    // The draw copies both clocks from the world info to the world, even with no player and so no
    // view.
    World->GetWorldInfo()->VFXTimeSeconds = 2.5f;
    World->GetWorldInfo()->VFXRealTimeSeconds = 4.0f;
    Draw(320, 180);
    EXPECT_EQ(World->VFXTimeSeconds, 2.5f);
    EXPECT_EQ(World->VFXRealTimeSeconds, 4.0f);
}

// The family's material times are the world's effect clocks in the game
// and the world's own clocks in the editor.
TEST_F(ViewportDrawTest, TheFamilysMaterialTimesAreTheEffectClocksInTheGame)
{
    AWorldInfo* Info = World->GetWorldInfo();
    Info->TimeSeconds = 10.0f;
    Info->RealTimeSeconds = 20.0f;
    Info->VFXTimeSeconds = 2.5f;
    Info->VFXRealTimeSeconds = 4.0f;
    // Start at a value that no case expects, so a hook that was not called shows up.
    float SeenTime = -1.0f, SeenRealTime = -1.0f;
    // This is a copy of the installed hook, which the wrapper calls to keep the frame complete. A
    // reference would name the wrapper itself, which would then call itself without end.
    auto AfterUI = GetViewportDrawHooks().AfterUI;
    GetViewportDrawHooks().AfterUI =
        [&](UGameViewportClient* C, FViewport* V, FCanvas* Cv, const FSceneViewFamily& Family)
    {
        SeenTime = Family.CurrentWorldTime;
        SeenRealTime = Family.CurrentRealTime;
        AfterUI(C, V, Cv, Family);
    };
    AddPlayer();
    for (const auto& [bEditor, Time, RealTime] :
         {std::tuple{false, 2.5f, 4.0f}, std::tuple{true, 10.0f, 20.0f}})
    {
        SCOPED_TRACE(bEditor);
        GIsEditor = bEditor;
        Draw(320, 180);
        EXPECT_EQ(SeenTime, Time);
        EXPECT_EQ(SeenRealTime, RealTime);
    }
}
} // namespace
