// The game viewport: the viewport and its canvas, the viewport client
// interfaces and the engine's game viewport client, which ticks and draws the
// viewport and takes its input and console commands.
#pragma once

#include "Platform/Core/Math.h"
#include "Platform/Core/Object/ObjectModel.h"
#include "Platform/Render/Canvas.h"

class UFont;
class UForceFeedbackManager;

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

private:
    int32 SizeX;
    int32 SizeY;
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

class UGameViewportClient : public UObject, public FViewportClient, public FExec
{
    DECLARE_CLASS(UGameViewportClient, UObject, CLASS_Transient, Engine)

public:
    static void StaticRegisterProperties(UClass*);

    // The engine viewport's tick: the game's viewport tick hook, when installed.
    virtual void Tick(float DeltaSeconds);
    // The world's view (nothing is drawn for it yet), then the game's viewport
    // draw hook, when installed.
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
    // Toggled by "TOGGLEOCCLUSION" and "TOGGLEUI".
    bool bDisableWorldOcclusion = false;
    bool bUISuppressed = false;
    // Kept by the game: how long no input came, reset on input.
    int32 InputIdleValue = 0;

    // The first pad's rumble (made on first use); the game client drives
    // the pad with it every frame.
    UForceFeedbackManager* GetForceFeedbackManager();
    UForceFeedbackManager* ForceFeedbackManager = nullptr;
};
