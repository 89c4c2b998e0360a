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

    // ---- Kismet menu actions: stand-in until the title loop is built ----
    // The calls are recorded ("SetBenchtitle(1)"); no screen is made, so
    // every handle stays -1 (closed) unless a stand-in sets it.
    void SetTitle(int32 bOpen) { RecordSet(TEXT("SetTitle"), bOpen); }
    void SetStaffroll(int32 bOpen) { RecordSet(TEXT("SetStaffroll"), bOpen); }
    void SetBenchtitle(int32 bOpen) { RecordSet(TEXT("SetBenchtitle"), bOpen); }
    void SetBenchResult(int32 bOpen) { RecordSet(TEXT("SetBenchResult"), bOpen); }
    bool IsTitleOpen() const { return TitleHandle >= 0; }
    bool IsStaffrollOpen() const { return StaffrollHandle >= 0; }
    bool IsBenchtitleOpen() const { return BenchtitleHandle >= 0; }
    bool IsBenchResultOpen() const { return BenchResultHandle >= 0; }
    int32 TitleHandle = -1;
    int32 StaffrollHandle = -1;
    int32 BenchtitleHandle = -1;
    int32 BenchResultHandle = -1;

private:
    void RecordSet(const TCHAR* Call, int32 bOpen) { Record(*FString::Printf(TEXT("%s(%d)"), Call, bOpen)); }
    // ---- end of the Kismet menu actions' stand-in ----
};

// Kismet menu actions' stand-in: the benchmark title screen's loop flag
// (0 or 1), until that screen is built.
inline int32& Benchtitle_LoopFlagStandIn()
{
    static int32 Flag = 0;
    return Flag;
}
inline int32 Benchtitle_GetLoopFlag()
{
    return Benchtitle_LoopFlagStandIn();
}
