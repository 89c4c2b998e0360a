/*
 * Turns window messages into game state. Focus and activation changes are looked up in a small
 * table, and the matching row sets or clears one pause reason before the pause state is
 * recomputed; a close request is handled apart from the table. The boolean result tells the window
 * procedure whether the event was taken.
 */
#include "EngineHooks/Integration/WindowEvents.h"

#include "Development/Src/QuorGame/Core/GameState.h"
#include "Development/Src/QuorGame/Field/Player/QuorPlayerController.h"
#include "Development/Src/QuorGame/Script/WorkSheetExchange.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/GameViewportClient.h"
#include "Platform/Win32/Display.h"

namespace
{
// The pause flag a window event sets or clears.
struct FPauseEdge
{
    EViewportWindowEvent Event;
    EGamePauseReason Reason;
    bool bSet;
};
// Focus and activation keep separate reasons, so regaining focus clears its own reason and leaves
// a deactivation in force until Activated arrives.
constexpr FPauseEdge PauseEdges[] = {
    {EViewportWindowEvent::FocusLost, EGamePauseReason::FocusLost, true},
    {EViewportWindowEvent::FocusGained, EGamePauseReason::FocusLost, false},
    {EViewportWindowEvent::Deactivated, EGamePauseReason::Deactivated, true},
    {EViewportWindowEvent::Activated, EGamePauseReason::Deactivated, false},
};
} // namespace

bool Game_OnViewportWindowEvent(EViewportWindowEvent Event)
{
    for (const FPauseEdge& Edge : PauseEdges)
        if (Edge.Event == Event)
        {
            Game_SetPauseReason(Edge.Reason, Edge.bSet);
            // The recompute must follow the change of the reason, or it would work from the old
            // set.
            Game_UpdatePauseState();
            return false; // the engine's handling goes on
        }
    if (Event == EViewportWindowEvent::CloseRequested && !GIsEditor)
    {
        GQuitRequest = 1;
        return true;
    }
    return false;
}

void Game_OnViewportCopyData(const COPYDATASTRUCT& Data)
{
    WorkSheet_OnCopyData(&Data);
}

void InstallViewportWindowHooks()
{
    FViewportWindowHooks& Hooks = GetViewportWindowHooks();
    Hooks.WindowEvent = &Game_OnViewportWindowEvent;
    Hooks.CopyData = &Game_OnViewportCopyData;
}
