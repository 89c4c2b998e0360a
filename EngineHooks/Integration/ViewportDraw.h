// The game's steps in the viewport draw: the draw-mode hooks around it, the
// extra render after a level change, the players' last views, the screen
// layout transform that maps the 1280 x 720 layout onto the first player's
// view, the game's world drawables, the effect canvas scene, the window
// passes, the layout bars and the overlay queue.
#pragma once

#include "EngineHooks/Integration/ConsoleCommands.h"
#include "Platform/Core/Math.h"

class FCanvas;
class FSceneView;
class FSceneViewFamily;
class FViewport;
class ULocalPlayer;
class UGameViewportClient;

// The last player view's top edge in pixels inside its render target, and
// that target's height.
extern float GViewLetterboxY;
extern float GViewRenderTargetSizeY;

// The layout transform of a view (whole pixels): scales and offsets that
// fit 1280 x 720 across its width, centred vertically.
struct FScreenLayout
{
    float ScaleX = 1.0f;
    float ScaleY = 1.0f;
    float OffsetX = 0.0f;
    float OffsetY = 0.0f;
    bool operator==(const FScreenLayout&) const = default;
};
FScreenLayout ComputeScreenLayout(float ViewX, float ViewY, float ViewSizeX, float ViewSizeY);

// A rectangle in pixels: position and size.
struct FPixelRect
{
    float X = 0.0f;
    float Y = 0.0f;
    float SizeX = 0.0f;
    float SizeY = 0.0f;
    bool operator==(const FPixelRect&) const = default;
};

// The black bars of a layout over a viewport of SizeX x SizeY: left, right,
// top, bottom, each only when the layout leaves room for it. A bar's size
// may reach past the viewport; the canvas clips it.
TArray<FPixelRect> ComputeLayoutBars(const FScreenLayout& Layout, int32 SizeX, int32 SizeY);

// The rectangle the fades cover: the viewport, or the span of the views'
// smallest corner and largest size.
FPixelRect ComputeFadesRect(const FSceneViewFamily& Family, int32 ViewportSizeX, int32 ViewportSizeY);

// The steps, one per insertion point of the viewport draw.
void ViewportDraw_Start(UGameViewportClient* Client, FViewport* Viewport, FCanvas* Canvas);
void ViewportDraw_PlayerView(ULocalPlayer* Player, const FSceneView& View);
void ViewportDraw_ViewsBuilt(UGameViewportClient* Client, FViewport* Viewport, FSceneViewFamily& Family);
void ViewportDraw_UIStart(FViewport* Viewport, FCanvas* Canvas);
// The game's layers over the players' views, each pass once, in this order:
// the world drawables (map, menu and window managers' main pass) while
// GShowQuorMenuUI is on, the canvas scene under the UI, the window manager's
// pre-fade windows, its fades over the views' span (the viewport without
// views), its post-fade windows, the canvas scene over the viewport, the
// layout bars, and last the top-layer windows. Drawn in pixels of a canvas
// of the viewport's size; the layout transform maps the 1280 x 720 layout
// onto it. The viewport draw runs it after its UI block (our engine raises
// no post-render event before the top layer); a frame drawn outside the
// viewport client calls it the same way.
void ViewportDraw_GameLayers(UGameViewportClient* Client, FViewport* Viewport, FCanvas* Canvas,
                             const FSceneViewFamily& Family);
void ViewportDraw_End(UGameViewportClient* Client, FViewport* Viewport, FCanvas* Canvas);

// Fills the viewport draw's insertion points with the steps above.
void InstallViewportDrawHooks();
// The Matinee fade tracks' fade: the window manager's fade layer 0
// (InstallViewportDrawHooks installs it too).
void InstallMatineeFadeHooks();
