#include "Platform/Engine/GameViewportClient.h"

#include "Platform/Engine/Engine.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/EngineHooks.h"

IMPLEMENT_CLASS(UGameViewportClient)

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

bool UGameViewportClient::InputKey(FViewport*, int32, FName, EInputEvent, float, bool)
{
    return false;
}

bool UGameViewportClient::InputAxis(FViewport*, int32, FName, float, float, bool)
{
    return false;
}

bool UGameViewportClient::Exec(const TCHAR* Cmd)
{
    return GEngine && GEngine->Exec(Cmd);
}

void UGameViewportClient::CloseRequested(FViewport* InViewport)
{
    if (InViewport == Viewport)
        Viewport = nullptr;
    if (!GIsPlayInEditorWorld)
        appRequestExit(false);
}
