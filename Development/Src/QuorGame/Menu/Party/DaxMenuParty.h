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
    // The menu's flag word; least body until the party menu is built: the
    // benchmark title and the title clear its bits 4, 8 and 0x20.
    uint32 FlagWord = 0;

    // ---- Kismet menu actions: stand-in until the party menu is built ----
    // The open calls are recorded ("SetOpen(1,1)"); with no screen to show
    // the menu stays closed (bOpen is left to whoever stands in for it).
    void SetOpen(int32 bInOpen, int32 Option) { RecordOpen(TEXT("SetOpen"), bInOpen, Option); }
    void OpenWithTop(int32 bInOpen, int32 Option) { RecordOpen(TEXT("OpenWithTop"), bInOpen, Option); }
    void OpenNoTop(int32 bInOpen, int32 Option) { RecordOpen(TEXT("OpenNoTop"), bInOpen, Option); }
    void OpenWithTopAlt(int32 bInOpen, int32 Option) { RecordOpen(TEXT("OpenWithTopAlt"), bInOpen, Option); }
    bool IsOpen() const { return bOpen; }
    bool bOpen = false;

private:
    void RecordOpen(const TCHAR* Call, int32 bInOpen, int32 Option)
    {
        Record(*FString::Printf(TEXT("%s(%d,%d)"), Call, bInOpen, Option));
    }
    // ---- end of the Kismet menu actions' stand-in ----
};
