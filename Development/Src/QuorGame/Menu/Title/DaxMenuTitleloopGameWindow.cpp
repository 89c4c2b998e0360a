// The game window's resize for the title loop's screens.
#include "Development/Src/QuorGame/Menu/Title/DaxMenuTitleloopGameWindow.h"

#include "Platform/Engine/Engine.h"
#include "Platform/Engine/GameClient.h"
#include "Platform/Engine/GameViewportClient.h"

// Puts the game client's window into a size and mode, returning early when all three already
// match, then passes the client's size on to the viewport.
void DaxMenuTitleloop_ResizeGameWindow(int32 Width, int32 Height, bool bFullscreen)
{
    UGameEngine* Engine = Cast<UGameEngine>(GEngine);
    FGameClient* Client = Engine && Engine->GameViewport ? Engine->GetClient() : nullptr;
    if (!Client)
        return;
    if (Client->GetSizeX() == Width && Client->GetSizeY() == Height && Client->IsFullscreen() == bFullscreen)
        return;
    Client->ResizeWindow(Width, Height, bFullscreen);
    // The size is read back from the client, so the viewport follows what the window became.
    if (FViewport* Viewport = Engine->GetViewport())
        Viewport->SetSize(Client->GetSizeX(), Client->GetSizeY());
}
