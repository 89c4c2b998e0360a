// The field and guild menu controllers, as far as the menu manager uses
// them. Least bodies until the field and guild menus are built: their calls
// are recorded in the controller journal.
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
};

class UDaxMenuGuild : public FPellRecordingController
{
public:
    UDaxMenuGuild() : FPellRecordingController(TEXT("MenuGuild")) {}
    void Tick(float) { ++TickCount; }
    void Draw(FCanvas*) { ++DrawCount; }
    void CloseAll() { Record(TEXT("CloseAll")); }
    void SetData(const FString& InData)
    {
        Data = InData;
        Record(TEXT("SetData"));
    }
    void Open(int32 InMode, int32 InFlag)
    {
        Mode = InMode;
        Flag = InFlag;
        Record(TEXT("Open"));
    }

    FString Data;
    int32 Mode = 0;
    int32 Flag = 0;
};
