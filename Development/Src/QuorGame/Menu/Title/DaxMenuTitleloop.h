// The title-loop controller, as far as the menu manager and the player
// input use it. Least body until the title loop is built: its calls are
// recorded in the controller journal.
#pragma once

#include "Development/Src/QuorGame/Window/PellControllerJournal.h"

class FCanvas;

class UDaxMenuTitleloop : public FPellRecordingController
{
public:
    UDaxMenuTitleloop() : FPellRecordingController(TEXT("MenuTitleloop")) {}
    void Tick(float) { ++TickCount; }
    void Draw(FCanvas*) { ++DrawCount; }
    void CloseAll() { Record(TEXT("CloseAll")); }

    // The current screen's window id (-1: none).
    int32 ScreenWindowId = -1;
};
