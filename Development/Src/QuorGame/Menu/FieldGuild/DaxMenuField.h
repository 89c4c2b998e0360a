// The field menu controller, as far as the menu manager uses it. Least
// body until the field menus are built: its calls are recorded in the
// controller journal.
#pragma once

#include "Development/Src/QuorGame/Window/PellControllerJournal.h"

class FCanvas;

class UDaxMenuField : public FPellRecordingController
{
public:
    UDaxMenuField() : FPellRecordingController(TEXT("MenuField")) {}
    void Tick(float) { ++TickCount; }
    void Draw(FCanvas*) { ++DrawCount; }
    void CloseAll() { Record(TEXT("CloseAll")); }
    // Closes the eight field-menu panels.
    void ClosePanels() { Record(TEXT("ClosePanels")); }
    // The location name after a map jump, with its fade value.
    void ShowLocationName(const FString& Text, int32 Value)
    {
        LocationName = Text;
        LocationNameValue = Value;
        Record(TEXT("ShowLocationName"));
    }

    FString LocationName;
    int32 LocationNameValue = 0;

    // Least body until the field menu is built: no field-parameter panel
    // can be open, so there is nothing to reset.
    void ResetFieldParamPanel() {}

    // The message flag of a field-menu message line (0 or 1), which a window
    // over the field sets while it is up. Least body: the flags are kept and
    // the calls recorded as "SetMessageFlag(line,b)".
    void SetMessageFlag(int32 Line, int32 bOn)
    {
        if (Line >= 0 && Line < 2)
            bMessageFlag[Line] = bOn != 0;
        Record(*FString::Printf(TEXT("SetMessageFlag(%d,%d)"), Line, bOn != 0 ? 1 : 0));
    }
    bool bMessageFlag[2] = {false, false};

    // ---- Kismet menu actions: stand-in until the field menu is built ----
    // The calls are recorded; there is no message panel or location map, so
    // no line is busy and the map is never up (the flags stand in for them).
    void SetMessageLabel(int32 Line, const FString& Label, int32 Option)
    {
        Record(*FString::Printf(TEXT("SetMessageLabel(%d,%s,%d)"), Line, *Label, Option));
    }
    void ClearMessage(int32 Line) { Record(*FString::Printf(TEXT("ClearMessage(%d)"), Line)); }
    bool IsMessageLineBusy(int32 Line) const { return Line >= 0 && Line < 2 && bMessageLineBusy[Line]; }
    void SetLocationMapOpen(int32 bOpen) { Record(*FString::Printf(TEXT("SetLocationMapOpen(%d)"), bOpen)); }
    bool IsLocationMapBusy() const { return bLocationMapBusy; }
    bool bMessageLineBusy[2] = {false, false};
    bool bLocationMapBusy = false;
    // ---- end of the Kismet menu actions' stand-in ----
};
