/*
 * Draws the local players' views into the canvas and routes keys, axes, console commands and close
 * requests. Draw builds a view family on the stack for each frame, adds a view for each player
 * with a controller, renders it and calls the installed hooks in a fixed order around these steps.
 * Input takes a separate path, through GetInputPlayer to one controller. The hook tables are
 * shared statics that the game fills through their getters.
 */
#include "Platform/Engine/GameViewportClient.h"

#include "Platform/Engine/LocalPlayer.h"

#include "Platform/Engine/Engine.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/EngineHooks.h"
#include "Platform/Engine/ForceFeedback.h"
#include "Platform/Engine/FullScreenMovie.h"
#include "Platform/Engine/RefreshCounters.h"
#include "Platform/Engine/World.h"
#include "Platform/Core/Parse.h"
#include "Platform/Render/Scene.h"

#include <cmath>

IMPLEMENT_CLASS(UGameViewportClient)

void UGameViewportClient::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UGameViewportClient, ForceFeedbackManager, CPF_Transient);
}

UForceFeedbackManager* UGameViewportClient::GetForceFeedbackManager()
{
    // Built on the first call; later calls return the same manager.
    if (!ForceFeedbackManager)
        ForceFeedbackManager = ConstructObject<UForceFeedbackManager>(this);
    return ForceFeedbackManager;
}

void UGameViewportClient::Tick(float DeltaSeconds)
{
    const FEngineHooks& Hooks = GEngineHooks;
    if (Hooks.ViewportTick)
        Hooks.ViewportTick(DeltaSeconds);
}

FViewportWindowHooks& GetViewportWindowHooks()
{
    // A function-local static is built on the first call, so hooks can be installed even from
    // another file's static initialisation.
    static FViewportWindowHooks Hooks;
    return Hooks;
}

FViewportDrawHooks& GetViewportDrawHooks()
{
    static FViewportDrawHooks Hooks;
    return Hooks;
}

bool AddLocalPlayerView(const ULocalPlayer& Player, FSceneViewFamily& Family, const FViewport& Viewport)
{
    const APlayerController* Controller = Player.Actor;
    if (!Controller)
        return false;
    const FTPOV POV = Controller->GetPlayerView();
    const float SizeX = float(Viewport.GetSizeX());
    const float SizeY = float(Viewport.GetSizeY());
    // The player's part is given as fractions of the viewport and cut to whole pixels: an origin
    // of 0.5 in a width of 1281 is 640.5, which becomes 640.
    const float X = std::trunc(Player.Origin.X * SizeX);
    const float Y = std::trunc(Player.Origin.Y * SizeY);
    // At least one pixel each way, so that W / H below never divides by zero in a tiny or
    // minimised viewport.
    const float W = Max(std::trunc(Player.Size.X * SizeX), 1.0f);
    const float H = Max(std::trunc(Player.Size.Y * SizeY), 1.0f);
    FMatrix ViewMatrix, Projection;
    MakePlayerViewMatrices(POV, W / H, ViewMatrix, Projection);
    Family.Views.emplace_back(&Family, X, Y, W, H, ViewMatrix, Projection);
    return true;
}

void UGameViewportClient::Draw(FViewport* InViewport, FCanvas* Canvas)
{
    const FViewportDrawHooks& Hooks = GetViewportDrawHooks();
    // Calling an empty std::function throws, so each slot is tested before its call.
    if (Hooks.DrawStart)
        Hooks.DrawStart(this, InViewport, Canvas);

    FSceneViewFamily Family;
    InitViewFamilyFromWorld(Family, *InViewport, ShowFlags);
    // The first missing player ends the loop; a player without a controller is only passed over.
    // The view handed to the hook lives in this call's local Family, so a hook must not keep a
    // reference to it.
    for (int32 Index = 0; ULocalPlayer* Player = GetLocalPlayer(Index); ++Index)
        if (AddLocalPlayerView(*Player, Family, *InViewport) && Hooks.PlayerView)
            Hooks.PlayerView(Player, Family.Views.back());
    if (Hooks.ViewsBuilt)
        Hooks.ViewsBuilt(this, InViewport, Family);
    // Without a scene or a view only the rendering is skipped; the hooks below still run.
    if (Family.Scene && !Family.Views.empty())
    {
        // Each view drawn takes its frame of the refresh counters.
        for (size_t View = 0; View < Family.Views.size(); ++View)
            RefreshCounters_TakeForView();
        RenderViewFamilyIntoCanvas(*Canvas, Family);
    }

    if (bUIRendering && Hooks.UIStart)
        Hooks.UIStart(InViewport, Canvas);
    if (Hooks.AfterUI)
        Hooks.AfterUI(this, InViewport, Canvas, Family);
    if (Hooks.AfterPostRender)
        Hooks.AfterPostRender(this, InViewport, Canvas);
    if (Hooks.DrawEnd)
        Hooks.DrawEnd(this, InViewport, Canvas);
}

// The one local player is the current world's first player controller.
// The first local player's controller; before a local player has one, the
// world's first player controller.
static APlayerController* GetInputPlayer()
{
    if (ULocalPlayer* Local = GetLocalPlayer(0); Local && Local->Actor)
        return Local->Actor;
    return GWorld ? GWorld->GetPlayerController(0) : nullptr;
}

bool UGameViewportClient::InputKey(FViewport*, int32 ControllerId, FName Key, EInputEvent Event,
                                   float AmountDepressed, bool bGamepad)
{
    // The movie is offered keys first, and one it takes never reaches the controller. Axis input
    // goes straight to the controller.
    if (GetFullScreenMovie().InputKey(Key, Event))
        return true;
    APlayerController* Player = GetInputPlayer();
    return Player && Player->InputKey(ControllerId, Key, Event, AmountDepressed, bGamepad);
}

bool UGameViewportClient::InputAxis(FViewport*, int32 ControllerId, FName Key, float Delta, float DeltaTime,
                                    bool bGamepad)
{
    APlayerController* Player = GetInputPlayer();
    return Player && Player->InputAxis(ControllerId, Key, Delta, DeltaTime, bGamepad);
}

bool UGameViewportClient::Exec(const TCHAR* Cmd)
{
    const TCHAR* Stream = Cmd ? Cmd : TEXT("");
    if (ParseCommand(Stream, TEXT("TOGGLEOCCLUSION")))
    {
        bDisableWorldOcclusion = !bDisableWorldOcclusion;
        return true;
    }
    // The game's hook comes before TOGGLEUI, so it can take that command over, but it never sees
    // TOGGLEOCCLUSION.
    if (GEngineHooks.ViewportClientExec && GEngineHooks.ViewportClientExec(Stream))
        return true;
    if (ParseCommand(Stream, TEXT("TOGGLEUI")))
    {
        bUIRendering = !bUIRendering;
        return true;
    }
    // The engine gets the command as it was passed in, not the parsed Stream.
    return GEngine && GEngine->Exec(Cmd);
}

void UGameViewportClient::CloseRequested(FViewport* InViewport)
{
    // Another viewport's request leaves this client's pointer alone.
    if (InViewport == Viewport)
        Viewport = nullptr;
    if (!GIsPlayInEditorWorld)
        appRequestExit(false);
}

void InitViewFamilyFromWorld(FSceneViewFamily& Family, const FViewport& Viewport, EShowFlags ShowFlags)
{
    Family.TargetSizeX = Viewport.GetRenderTargetSizeX();
    Family.TargetSizeY = Viewport.GetRenderTargetSizeY();
    Family.ShowFlags = ShowFlags;
    // Size and flags are set by now, so a family without a world still has a valid target.
    if (!GWorld)
        return;
    Family.Scene = GWorld->Scene;
    if (const AWorldInfo* Info = GWorld->GetWorldInfo())
    {
        Family.CurrentWorldTime = Info->TimeSeconds;
        Family.CurrentRealTime = Info->RealTimeSeconds;
        Family.DeltaWorldTime = Info->DeltaSeconds;
    }
}
