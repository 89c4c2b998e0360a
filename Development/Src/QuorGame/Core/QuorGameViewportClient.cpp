/*
 * Passes the engine's viewport events on to the base class after doing the game's share first.
 * Both input handlers return the base's answer unchanged, and the close handler drops the game's
 * process-wide managers before the base handles the close.
 */
#include "Development/Src/QuorGame/Core/QuorGameViewportClient.h"

#include "Development/Src/QuorGame/Window/HelpMap/PellMapManager.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/FullScreenMovie.h"

IMPLEMENT_CLASS(UQuorGameViewportClient)

bool UQuorGameViewportClient::InputKey(FViewport* InViewport, int32 ControllerId, FName Key,
                                       EInputEvent Event, float AmountDepressed, bool bGamepad)
{
    InputIdleValue = 0;
    return Super::InputKey(InViewport, ControllerId, Key, Event, AmountDepressed, bGamepad);
}

bool UQuorGameViewportClient::InputAxis(FViewport* InViewport, int32 ControllerId, FName Key, float Delta,
                                        float DeltaTime, bool bGamepad)
{
    // The reset depends neither on Delta nor on whether the base class handles the input.
    InputIdleValue = 0;
    return Super::InputAxis(InViewport, ControllerId, Key, Delta, DeltaTime, bGamepad);
}

void UQuorGameViewportClient::CloseRequested(FViewport* InViewport)
{
    // The editor's process outlives a play session, so state left in these process-wide objects
    // would carry over into the next one.
    if (GIsPlayInEditorWorld)
    {
        GetFullScreenMovie().GameThreadStopMovie(0.0f, false, true);
        PellMessageManager::Get().Init();
        UPellMapManager::ReleaseInstance();
        UPellWindowManager::ReleaseInstance();
        UPellMenuManager::ReleaseInstance();
    }
    Super::CloseRequested(InViewport);
}
