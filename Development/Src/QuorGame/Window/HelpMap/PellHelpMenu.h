// The help menu controller, as far as the menu manager uses it. Least body
// until the help windows are built: its calls are recorded in the
// controller journal.
#pragma once

#include "Development/Src/QuorGame/Window/PellControllerJournal.h"

class UPellHelpMenu : public FPellRecordingController
{
public:
    UPellHelpMenu() : FPellRecordingController(TEXT("HelpMenu")) {}
    void Start() { Record(TEXT("Start")); }
    void Close() { Record(TEXT("Close")); }
};
