#include "Platform/Engine/GameViewportClient.h"

#include "Platform/Engine/LocalPlayer.h"

#include "Platform/Engine/Engine.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/EngineHooks.h"
#include "Platform/Engine/ForceFeedback.h"
#include "Platform/Engine/FullScreenMovie.h"
#include "Platform/Engine/World.h"
#include "Platform/Core/Parse.h"

IMPLEMENT_CLASS(UGameViewportClient)

void UGameViewportClient::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UGameViewportClient, ForceFeedbackManager, CPF_Transient);
}

UForceFeedbackManager* UGameViewportClient::GetForceFeedbackManager()
{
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

void UGameViewportClient::Draw(FViewport* InViewport, FCanvas* Canvas)
{
    const FEngineHooks& Hooks = GEngineHooks;
    if (Hooks.ViewportDraw)
        Hooks.ViewportDraw(InViewport, Canvas);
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
    if (GEngineHooks.ViewportClientExec && GEngineHooks.ViewportClientExec(Stream))
        return true;
    if (ParseCommand(Stream, TEXT("TOGGLEUI")))
    {
        bUISuppressed = !bUISuppressed;
        return true;
    }
    return GEngine && GEngine->Exec(Cmd);
}

void UGameViewportClient::CloseRequested(FViewport* InViewport)
{
    if (InViewport == Viewport)
        Viewport = nullptr;
    if (!GIsPlayInEditorWorld)
        appRequestExit(false);
}
