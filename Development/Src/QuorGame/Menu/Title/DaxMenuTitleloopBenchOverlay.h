// The benchmark run overlay's work: what the panel that lies over the picture
// during a measured run does each frame and draws. It ends the loading
// movie as the level fades in, keeps the run's keys locked for a moment,
// shows a prompt for five seconds on the first key after that, and abandons
// the run (to the map "BM0_0101") on Escape pressed while the prompt shows.
// It draws the current frame rate of the last 20 frames and, with the loop
// mode on, the average over the run and the run before it.
//
// The panel (the info menu manager's benchmark panel,
// UDaxMenuInfoPanelBenchmark) keeps the three values and calls these from
// its tick and draw.
#pragma once

#include "Development/Src/QuorGame/Menu/Title/DaxMenuTitleloopBenchResult.h"

class UPellMenuScreenPanel;

// Bit of the overlay's flags: a run is being measured.
inline constexpr uint32 DAXBENCHOVERLAY_MEASURING = 0x1;
// How long the prompt shows.
inline constexpr float DAXBENCHOVERLAY_PROMPT_SECONDS = 5.0f;
inline constexpr const TCHAR* DAXBENCHOVERLAY_ABANDON_MAP = TEXT("BM0_0101");

// The overlay's values, owned by its panel.
struct FDaxBenchOverlayValues
{
    uint32& Flags;
    float& KeyLock;
    float& PromptTime;
};

// What the overlay shows of the measurement.
struct FDaxBenchOverlayFigures
{
    bool bShown = false;      // measuring, no jump pending, a frame counted, a second measured
    double Rate = 0.0;        // 20 over the sum of the last 20 frame times
    bool bLoopShown = false;  // loop mode on and a frame and a whole second counted
    double LoopAverage = 0.0; // frames over whole seconds, carried values included
};
FDaxBenchOverlayFigures DaxBenchOverlay_GetFigures(uint32 Flags);
// The digits of a shown value, in double precision.
FDaxScoreDigits DaxBenchOverlay_Digits(double Value);

// One frame of the overlay after the panel's own tick (steps for a closed
// panel are the panel's): nothing unless measuring; the prompt gone while
// there is no field manager or a map jump is pending; the loading movie
// stopped once the black fade lifts; keys thrown away while the lock runs
// (it runs only while no movie plays); then the keys.
void DaxBenchOverlay_Tick(const FDaxBenchOverlayValues& Values, float DeltaSeconds);
// The run given up: the measurement stopped, every count of it (this run's,
// the run before and the carried ones) cleared, the jump to "BM0_0101".
void DaxBenchOverlay_AbandonRun();
// The overlay's widgets of scene 75, drawn by Panel while shown.
void DaxBenchOverlay_Draw(UPellMenuScreenPanel& Panel, FCanvas* Canvas, uint32 Flags, float PromptTime);
