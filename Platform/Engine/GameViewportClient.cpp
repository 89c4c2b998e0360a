#include "Platform/Engine/GameViewportClient.h"

#include "Platform/Engine/Engine.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/EngineHooks.h"

IMPLEMENT_CLASS(UGameViewportClient)

void FCanvas::Clear(FColor Color)
{
    FCanvasItem Item;
    Item.Kind = FCanvasItem::EKind::Clear;
    Item.Color = Color;
    Items.push_back(std::move(Item));
}

void FCanvas::DrawTile(float X, float Y, float SizeX, float SizeY, FColor Color)
{
    FCanvasItem Item;
    Item.Kind = FCanvasItem::EKind::Tile;
    Item.X = X;
    Item.Y = Y;
    Item.SizeX = SizeX;
    Item.SizeY = SizeY;
    Item.Color = Color;
    Items.push_back(std::move(Item));
}

void FCanvas::DrawString(const UFont* Font, float X, float Y, const FString& Text, FColor Color)
{
    FCanvasItem Item;
    Item.Kind = FCanvasItem::EKind::Text;
    Item.X = X;
    Item.Y = Y;
    Item.Color = Color;
    Item.Text = Text;
    Item.Font = Font;
    Items.push_back(std::move(Item));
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
