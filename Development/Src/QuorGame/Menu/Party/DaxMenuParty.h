// The party menu controller, as far as the menu manager uses it. Least body
// until the party menu is built: its calls are recorded in the controller
// journal.
#pragma once

#include "Development/Src/QuorGame/Window/PellControllerJournal.h"

class FCanvas;

class UDaxMenuParty : public FPellRecordingController
{
public:
    UDaxMenuParty() : FPellRecordingController(TEXT("MenuParty")) {}
    void Tick(float) { ++TickCount; }
    void Draw(FCanvas*) { ++DrawCount; }
    void CloseAll() { Record(TEXT("CloseAll")); }
};
