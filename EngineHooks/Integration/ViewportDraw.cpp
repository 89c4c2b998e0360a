/*
 * Fills the engine's viewport draw slots with the game's steps and keeps the screen layout they
 * share. The start refreshes effect clocks, the per-player step stores each view, and the
 * views-built step turns the first player's stored view into the global scale and offset. The UI
 * step may redirect the canvas to the scene colour; the layer step then stacks canvas scene,
 * windows, fades and bars, bringing the canvas back to the viewport on the way. Matinee fades
 * reach the window manager through two further hooks.
 */
#include "EngineHooks/Integration/ViewportDraw.h"

#include "Development/Src/QuorGame/Core/ViewportDrawMode.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"
#include "Development/Src/VFX/Particle/VFXAbstractClass.h"
#include "Development/Src/VFX/Vorl/VFXVorlManager.h"
#include "Platform/Engine/Canvas.h"
#include "Platform/Engine/InterpTracks.h" // Matinee fade tracks
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/GameViewportClient.h"
#include "Platform/Engine/LocalPlayer.h"
#include "Platform/Engine/World.h"
#include "Platform/Render/RenderingThread.h"
#include "Platform/Render/Scene.h"
#include "Platform/Render/SceneRenderTargets.h"
#include "Platform/Win32/Display.h"

#include <cmath>

// Both are rewritten for each player view, so with several players they hold the values of the
// last one processed.
float GViewLetterboxY = 0.0f;
float GViewRenderTargetSizeY = 0.0f;

namespace
{
// ComputeScreenLayout holds the same size as reciprocals: 0.00078125 is 1/1280, 0.0013888889 is
// 1/720 and 0.28125 is half of 720/1280. They have to change together.
constexpr float LayoutSizeX = 1280.0f;
constexpr float LayoutSizeY = 720.0f;

bool InEditorOutsidePlay()
{
    return GIsEditor && !GIsPlayInEditorWorld;
}

// The canvas scene is drawn this frame: it has content and nobody holds it back.
bool IsCanvasSceneDrawn()
{
    // A true result also means the hook exists, which DrawCanvasScene relies on when it uses the
    // hook without a null test.
    CVFXAbstractClass* Hook = GetVFXHook();
    return Hook && Hook->CheckCanvasSceneCount() != 0 && Hook->IsCanvasSceneSuppressed() == 0;
}

void DrawCanvasScene(UGameViewportClient* Client, FViewport* Viewport, FCanvas* Canvas)
{
    const uint64 Flags = Client ? Client->ShowFlags : SHOW_DefaultGame;
    // The 64-bit show flags travel as two halves, low one first.
    GetVFXHook()->DrawCanvasScene(nullptr, Viewport, Canvas, nullptr, uint32(Flags), uint32(Flags >> 32));
}

// The scene colour as the canvas's target while the canvas scene draws
// under the UI; made on first use, kept for the program's life.
FSceneColorTextureProxy& GetSceneColorProxy()
{
    static FSceneColorTextureProxy* Proxy = new FSceneColorTextureProxy;
    return *Proxy;
}

// Material time in the game runs on the world's effect clocks (as the
// draw's start refreshed them); the editor keeps the family's own.
void TakeVFXMaterialTimes(FSceneViewFamily& Family)
{
    if (GIsEditor || !GWorld)
        return;
    Family.CurrentWorldTime = GWorld->VFXTimeSeconds;
    Family.CurrentRealTime = GWorld->VFXRealTimeSeconds;
}

// After a level change: one render of the new scene into a 1 x 1 view, so
// its resources exist before the first real frame.
void RenderLevelChangeView(UGameViewportClient* Client, FViewport* Viewport, FCanvas* Canvas)
{
    if (!GWorld || !GWorld->Scene)
        return;
    FSceneViewFamily Family;
    Family.TargetSizeX = Viewport->GetRenderTargetSizeX();
    Family.TargetSizeY = Viewport->GetRenderTargetSizeY();
    Family.Scene = GWorld->Scene;
    Family.ShowFlags = Client ? Client->ShowFlags : SHOW_DefaultGame;
    if (const AWorldInfo* Info = GWorld->GetWorldInfo())
    {
        Family.CurrentWorldTime = Info->TimeSeconds;
        Family.DeltaWorldTime = Info->DeltaSeconds;
        Family.CurrentRealTime = Info->RealTimeSeconds;
    }
    // Has to come after the world info block, whose two times it replaces in the game; the delta
    // stays the world's.
    TakeVFXMaterialTimes(Family);
    constexpr float Scale = 1.9073486e-6f; // 2^-19
    FMatrix ViewMatrix = FMatrix::Identity;
    // Scales and centres the world: a coordinate of -262144 lands on 0, the origin on 0.5 and
    // 262144 on 1.
    ViewMatrix.M[0][0] = ViewMatrix.M[1][1] = ViewMatrix.M[2][2] = Scale;
    ViewMatrix.M[3][0] = ViewMatrix.M[3][1] = ViewMatrix.M[3][2] = 0.5f;
    Family.Views.emplace_back(&Family, 0.0f, 0.0f, 1.0f, 1.0f, ViewMatrix, FMatrix::Identity,
                              FLinearColor(0, 0, 0, 1), FLinearColor(0, 0, 0, 1), FLinearColor(1, 1, 1, 1),
                              1.0f);
    RenderViewFamilyIntoCanvas(*Canvas, Family);
}

TArray<FVector4> ToVector4s(const TArray<FPlane>& Planes)
{
    return TArray<FVector4>(Planes.begin(), Planes.end());
}
} // namespace

FScreenLayout ComputeScreenLayout(float X, float Y, float W, float H)
{
    // Fits a 16:9 area to the view's width and centres it vertically; T is how far it reaches past
    // the view at top and bottom, negative when the view is taller. A 1280 x 1024 view at 0,0
    // gives T = 360 - 512 = -152, OffsetY 152 and both scales 1. At 2560 x 1080, T is 180, OffsetY
    // -180 and both scales 2. H cancels out of ScaleY, so the two scales agree apart from
    // rounding.
    const float T = W * 0.28125f - H * 0.5f;
    FScreenLayout Layout;
    Layout.ScaleX = W * 0.00078125f;
    Layout.OffsetX = X;
    Layout.OffsetY = Y - T;
    Layout.ScaleY = (2.0f * T + H) * 0.0013888889f;
    return Layout;
}

TArray<FPixelRect> ComputeLayoutBars(const FScreenLayout& Layout, int32 SizeX, int32 SizeY)
{
    // Edges are cut to whole pixels before comparing. For the 1280 x 1024 layout the area spans
    // 152 to 872 vertically, so one bar covers the top 152 rows and another starts at 872, with
    // none at the sides. A layout that fills or exceeds the target yields no bars.
    const float OX = std::trunc(Layout.OffsetX);
    const float OY = std::trunc(Layout.OffsetY);
    const float R = OX + std::trunc(LayoutSizeX * Layout.ScaleX);
    const float B = OY + std::trunc(LayoutSizeY * Layout.ScaleY);
    const float SX = float(SizeX);
    const float SY = float(SizeY);
    TArray<FPixelRect> Bars;
    if (OX > 0.0f)
        Bars.push_back({0.0f, 0.0f, OX, SY});
    if (R < SX)
        Bars.push_back({R, 0.0f, SX, SY});
    if (OY > 0.0f)
        Bars.push_back({OX, 0.0f, R, OY});
    if (B < SY)
        Bars.push_back({OX, B, R, SY});
    return Bars;
}

FPixelRect ComputeFadesRect(const FSceneViewFamily& Family, int32 ViewportSizeX, int32 ViewportSizeY)
{
    FPixelRect Rect{0.0f, 0.0f, float(ViewportSizeX), float(ViewportSizeY)};
    for (size_t Index = 0; Index < Family.Views.size(); ++Index)
    {
        const FSceneView& View = Family.Views[Index];
        const FPixelRect Own{std::trunc(View.X), std::trunc(View.Y), std::trunc(View.SizeX),
                             std::trunc(View.SizeY)};
        if (Index == 0)
        {
            // The first view replaces the whole-viewport default instead of merging with it; a
            // merge would hold the corner at 0 or less and the size at no less than the
            // viewport's. The default remains only for a family without views.
            Rect = Own;
            continue;
        }
        Rect.X = Min(Rect.X, Own.X);
        Rect.Y = Min(Rect.Y, Own.Y);
        Rect.SizeX = Max(Rect.SizeX, Own.SizeX);
        Rect.SizeY = Max(Rect.SizeY, Own.SizeY);
    }
    return Rect;
}

void ViewportDraw_Start(UGameViewportClient* Client, FViewport* Viewport, FCanvas* Canvas)
{
    PreDrawViewportDrawHooks(Viewport, Canvas);
    // Refreshed before the level-change render, which takes its material times from these clocks.
    if (GWorld)
        GWorld->UpdateVFXTimes();
    if (GLevelsChanged)
    {
        RenderLevelChangeView(Client, Viewport, Canvas);
        GLevelsChanged = false;
    }
}

void ViewportDraw_PlayerView(ULocalPlayer* Player, const FSceneView& View)
{
    // ViewportDraw_ViewsBuilt reads this stored rectangle back for the layout.
    Player->SetLastView(View.X, View.Y, View.SizeX, View.SizeY, View.ViewProjectionMatrix,
                        ToVector4s(View.ViewFrustum.Planes), ToVector4s(View.ViewFrustum.PermutedPlanes));
    GViewLetterboxY = View.Y;
    GViewRenderTargetSizeY = float(View.Family ? View.Family->TargetSizeY : 0u);
    // Any view that does not start at the top counts as letterboxed, for example one at Y 90.
    if (CVFXAbstractClass* Hook = GetVFXHook())
        Hook->SetViewLetterboxed(View.Y != 0.0f ? 1 : 0);
}

void ViewportDraw_ViewsBuilt(UGameViewportClient*, FViewport*, FSceneViewFamily& Family)
{
    TakeVFXMaterialTimes(Family);
    // Reset ahead of the early returns, so that the editor outside play, or a frame without a
    // local player, does not keep the previous frame's layout.
    ResetScreenLayout();
    if (InEditorOutsidePlay())
        return;
    const ULocalPlayer* First = GetLocalPlayer(0);
    if (!First)
        return;
    const FScreenLayout Layout =
        ComputeScreenLayout(First->LastViewX, First->LastViewY, First->LastViewSizeX, First->LastViewSizeY);
    GScreenScaleX = Layout.ScaleX;
    GScreenScaleY = Layout.ScaleY;
    GScreenOffsetX = Layout.OffsetX;
    GScreenOffsetY = Layout.OffsetY;
}

void ViewportDraw_UIStart(FViewport* Viewport, FCanvas* Canvas)
{
    if (!IsCanvasSceneDrawn())
        return;
    const uint32 SizeX = Viewport->GetRenderTargetSizeX();
    const uint32 SizeY = Viewport->GetRenderTargetSizeY();
    // The command runs later on the rendering thread, so the sizes are captured by value. It is
    // queued before the canvas is pointed at the scene colour.
    ENQUEUE_UNIQUE_RENDER_COMMAND(SizeSceneColorCommand,
                                  [SizeX, SizeY]
                                  {
                                      if (GDynamicRHI)
                                          GetSceneRenderTargets().Allocate(SizeX, SizeY);
                                  });
    Canvas->SetRenderTarget(&GetSceneColorProxy());
}

void ViewportDraw_GameLayers(UGameViewportClient* Client, FViewport* Viewport, FCanvas* Canvas,
                             const FSceneViewFamily& Family)
{
    if (GShowQuorMenuUI && GWorld)
        GWorld->DrawDrawables(Canvas);
    if (IsCanvasSceneDrawn())
    {
        // In the editor the canvas returns to the viewport here and the scene is drawn once. In
        // the game this first draw, the pre-fade windows and the fades still go to the target
        // chosen at UI start.
        if (GIsEditor)
            Canvas->SetRenderTarget(Viewport);
        DrawCanvasScene(Client, Viewport, Canvas);
    }
    UPellWindowManager* Windows = UPellWindowManager::GetInstance();
    if (Windows)
        Windows->DrawPreFadeWindows(Canvas);
    const FPixelRect Fades = ComputeFadesRect(Family, Viewport->GetSizeX(), Viewport->GetSizeY());
    if (Windows)
    {
        Windows->DrawFades(Canvas, Fades.X, Fades.Y, Fades.SizeX, Fades.SizeY);
        Windows->DrawPostFadeWindows(Canvas);
    }
    if (!GIsEditor && IsCanvasSceneDrawn())
    {
        // The game's second draw goes to the viewport itself. DrawCanvasScene reads the flags from
        // the client, so the skip flag is set there just for this call and cleared straight after;
        // without a client the default flags are used.
        Canvas->SetRenderTarget(Viewport);
        if (Client)
            Client->ShowFlags |= SHOW_SkipCanvasSceneRefresh;
        DrawCanvasScene(Client, Viewport, Canvas);
        if (Client)
            Client->ShowFlags &= ~SHOW_SkipCanvasSceneRefresh;
    }
    // The bars come after the switch back to the viewport and before the top-layer windows, which
    // can therefore cover them.
    const FScreenLayout Layout{GScreenScaleX, GScreenScaleY, GScreenOffsetX, GScreenOffsetY};
    for (const FPixelRect& Bar : ComputeLayoutBars(Layout, Viewport->GetSizeX(), Viewport->GetSizeY()))
        DrawCanvasTile(Canvas, Bar.X, Bar.Y, Bar.SizeX, Bar.SizeY, 0.0f, 0.0f, 1.0f, 1.0f,
                       FLinearColor(0, 0, 0, 1), nullptr, false);
    if (Windows)
        Windows->DrawTopLayerWindows(Canvas);
}

void ViewportDraw_End(UGameViewportClient* Client, FViewport* Viewport, FCanvas* Canvas)
{
    RunViewportDrawHooks(Viewport, Canvas);
    if (appIsImeOpen())
        appCloseIme();
    DrawVFXOverlayQueue(Client, Viewport, Canvas);
    VFXPostViewportDrawHook(Client, Viewport, Canvas);
}

// ---- Matinee fade tracks (window manager fade layer 0) ----
namespace
{
void MatineeFade_Set(float Amount, const FLinearColor& Color)
{
    // Amount goes in where a fourth colour component would stand; the colour's own alpha is not
    // used. Without a window manager the fade is dropped.
    if (UPellWindowManager* Windows = UPellWindowManager::GetInstance())
        Windows->SetFade(0, Color.R, Color.G, Color.B, Amount, 0.0f);
}

void MatineeFade_Clear()
{
    // Must name the same layer as MatineeFade_Set, or the fade would stay up.
    if (UPellWindowManager* Windows = UPellWindowManager::GetInstance())
        Windows->StopFade(0);
}
} // namespace

void InstallMatineeFadeHooks()
{
    FInterpFadeHooks& Fade = GetInterpFadeHooks();
    Fade.SetFade = &MatineeFade_Set;
    Fade.ClearFade = &MatineeFade_Clear;
}
// ---- end Matinee fade tracks ----

void InstallViewportDrawHooks()
{
    InstallMatineeFadeHooks(); // Matinee fade tracks
    FViewportDrawHooks& Hooks = GetViewportDrawHooks();
    Hooks.DrawStart = &ViewportDraw_Start;
    Hooks.PlayerView = &ViewportDraw_PlayerView;
    Hooks.ViewsBuilt = &ViewportDraw_ViewsBuilt;
    Hooks.UIStart = &ViewportDraw_UIStart;
    Hooks.AfterUI = &ViewportDraw_GameLayers;
    // The layers are drawn from AfterUI, so this slot is left empty.
    Hooks.AfterPostRender = nullptr;
    Hooks.DrawEnd = &ViewportDraw_End;
}
