// The game viewport: the viewport and its canvas, the viewport client
// interfaces and the engine's game viewport client, which ticks and draws the
// viewport and takes its input and console commands.
#pragma once

#include "Platform/Core/Math.h"
#include "Platform/Core/Object/ObjectModel.h"
#include "Platform/Render/Canvas.h"
#include "Platform/Render/SceneView.h"

#include <functional>

class UFont;
class UForceFeedbackManager;
class ULocalPlayer;
class UGameViewportClient;
struct COPYDATASTRUCT;
enum class EViewportWindowEvent : uint8;

enum class EInputEvent : uint8
{
    Pressed,
    Released,
    Repeat,
    DoubleClick,
    Axis,
};

// The surface the game draws into: the back buffer.
class FViewport : public FRenderTarget
{
public:
    FViewport(int32 InSizeX = 0, int32 InSizeY = 0) : SizeX(InSizeX), SizeY(InSizeY) {}
    int32 GetSizeX() const { return SizeX; }
    int32 GetSizeY() const { return SizeY; }
    void SetSize(int32 InSizeX, int32 InSizeY)
    {
        SizeX = InSizeX;
        SizeY = InSizeY;
    }
    uint32 GetRenderTargetSizeX() const override { return uint32(Max(SizeX, 0)); }
    uint32 GetRenderTargetSizeY() const override { return uint32(Max(SizeY, 0)); }
    bool IsBackBuffer() const override { return true; }
    // The mouse position in the viewport (pixels from the left and the top),
    // kept by the input device.
    int32 GetMouseX() const { return MouseX; }
    int32 GetMouseY() const { return MouseY; }
    void SetMousePosition(int32 X, int32 Y)
    {
        MouseX = X;
        MouseY = Y;
    }

private:
    int32 SizeX;
    int32 SizeY;
    int32 MouseX = 0;
    int32 MouseY = 0;
};

// What a viewport asks of whoever fills it.
class FViewportClient
{
public:
    virtual ~FViewportClient() = default;
    virtual void Draw(FViewport* Viewport, FCanvas* Canvas) = 0;
    // True when the input was handled.
    virtual bool InputKey(FViewport* Viewport, int32 ControllerId, FName Key, EInputEvent Event,
                          float AmountDepressed = 1.0f, bool bGamepad = false) = 0;
    virtual bool InputAxis(FViewport* Viewport, int32 ControllerId, FName Key, float Delta, float DeltaTime,
                           bool bGamepad = false) = 0;
    // The viewport's window asks to be closed.
    virtual void CloseRequested(FViewport* Viewport) = 0;
};

// Takes console commands; true when the command was handled.
class FExec
{
public:
    virtual ~FExec() = default;
    virtual bool Exec(const TCHAR* Cmd) = 0;
};

// The places in the viewport draw where the game adds its steps; an empty
// slot adds nothing. In draw order.
struct FViewportDrawHooks
{
    // First, before the frame's view family is built.
    std::function<void(UGameViewportClient*, FViewport*, FCanvas*)> DrawStart;
    // For each local player that got a view this frame, after its view is in the family.
    std::function<void(ULocalPlayer*, const FSceneView&)> PlayerView;
    // After every player's view, before the family is rendered (the game may
    // change the family's times there).
    std::function<void(UGameViewportClient*, FViewport*, FSceneViewFamily&)> ViewsBuilt;
    // First in the UI block (only while the UI is drawn).
    std::function<void(FViewport*, FCanvas*)> UIStart;
    // After the UI block and the editor's UI preview.
    std::function<void(UGameViewportClient*, FViewport*, FCanvas*, const FSceneViewFamily&)> AfterUI;
    // After the client's post-render event.
    std::function<void(UGameViewportClient*, FViewport*, FCanvas*)> AfterPostRender;
    // Last, after the capture requests.
    std::function<void(UGameViewportClient*, FViewport*, FCanvas*)> DrawEnd;
};
FViewportDrawHooks& GetViewportDrawHooks();

// The game's steps in the viewport window's procedure; empty slots keep the
// engine's handling.
struct FViewportWindowHooks
{
    // A state change of the window; true when the game took it (a close
    // request taken does not close the window).
    std::function<bool(EViewportWindowEvent Event)> WindowEvent;
    // A data message that reached the window's endpoint. While set, the game
    // client listens under the window's class name.
    std::function<void(const COPYDATASTRUCT& Data)> CopyData;
};
FViewportWindowHooks& GetViewportWindowHooks();

// Adds the view of a player's part of the viewport, seen from its
// controller's view point, to Family; false (nothing added) when the player
// has no controller.
bool AddLocalPlayerView(const ULocalPlayer& Player, FSceneViewFamily& Family, const FViewport& Viewport);
// The family's target size from Viewport, its show flags, and GWorld's scene
// and times (none without a world).
void InitViewFamilyFromWorld(FSceneViewFamily& Family, const FViewport& Viewport, EShowFlags ShowFlags);

class UGameViewportClient : public UObject, public FViewportClient, public FExec
{
    DECLARE_CLASS(UGameViewportClient, UObject, CLASS_Transient, Engine)

public:
    static void StaticRegisterProperties(UClass*);

    // The engine viewport's tick: the game's viewport tick hook, when installed.
    virtual void Tick(float DeltaSeconds);
    // The players' views of the current world rendered into the canvas,
    // then the UI, the post-render event and the draw hooks around them.
    void Draw(FViewport* Viewport, FCanvas* Canvas) override;
    // Input goes to the local player's controller (the current world's
    // first); nothing is handled without one.
    bool InputKey(FViewport* Viewport, int32 ControllerId, FName Key, EInputEvent Event,
                  float AmountDepressed = 1.0f, bool bGamepad = false) override;
    bool InputAxis(FViewport* Viewport, int32 ControllerId, FName Key, float Delta, float DeltaTime,
                   bool bGamepad = false) override;
    // The client's console commands ("TOGGLEOCCLUSION", the game's,
    // "TOGGLEUI"), then the engine's.
    bool Exec(const TCHAR* Cmd) override;
    // Lets go of the viewport; outside a play-in-editor session the game ends.
    void CloseRequested(FViewport* Viewport) override;

    // The viewport this client fills, nullptr once it was closed.
    FViewport* Viewport = nullptr;
    // Toggled by "TOGGLEOCCLUSION".
    bool bDisableWorldOcclusion = false;
    // The engine's UI drawing (TOGGLEUI).
    bool bUIRendering = true;
    EShowFlags ShowFlags = SHOW_DefaultGame;
    // Kept by the game: how long no input came, reset on input.
    int32 InputIdleValue = 0;

    // The first pad's rumble (made on first use); the game client drives
    // the pad with it every frame.
    UForceFeedbackManager* GetForceFeedbackManager();
    UForceFeedbackManager* ForceFeedbackManager = nullptr;
};
