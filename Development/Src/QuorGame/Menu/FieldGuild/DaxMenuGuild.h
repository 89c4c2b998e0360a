// The guild menu controller, as far as the menu manager uses it. Least
// body until the guild screens are built: its calls are recorded in the
// controller journal.
#pragma once

#include "Development/Src/QuorGame/Window/PellControllerJournal.h"

class FCanvas;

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
    // Kismet menu actions' stand-in: the guild menu never comes up until it is built.
    bool IsOpen() const { return bOpen; }
    bool bOpen = false;

    FString Data;
    int32 Mode = 0;
    int32 Flag = 0;
    // The "word_character" row of the counter's keeper (the shop name window's kind 2).
    int32 m_KeeperWordRow = 0;
};
