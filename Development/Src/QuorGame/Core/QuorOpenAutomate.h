// The OpenAutomate benchmark driver: an outside harness lists and sets the
// graphics options, asks for the benchmarks, starts "bnc" and receives the
// displayed frames and the result "Score". Stepped once per frame from the
// engine tick; nothing happens until the benchmark title screen enables it,
// and without "-openautomate" on the command line it never becomes active.
// The measurement begins and ends a run and sends its score.
#pragma once

#include "Platform/Core/FString.h"

class FOpenAutomateSDK;

// Reads the tokens in order; after "-openautomate" (any case) the next token
// becomes the option text and the scan stops. A switch with nothing after it
// leaves the text empty.
void OpenAutomate_ScanCommandLine(const TArray<FString>& Tokens);
// The option text; empty when the switch was absent.
const FString& OpenAutomate_GetOptionText();

// The benchmark title screen switches the driver on.
void OpenAutomate_SetEnabled(bool bEnabled);
// The harness asked to run "bnc"; cleared when the benchmark ends.
bool OpenAutomate_IsRunRequested();
// Once per frame, first thing of the engine tick: initialises the SDK once,
// then serves one command per frame, or notifies a frame during a benchmark.
void OpenAutomate_Tick();
// The benchmark measurement starts and stops (after OpenAutomate_SetScore).
void OpenAutomate_BeginBenchmark();
void OpenAutomate_EndBenchmark();
// Sends the result "Score": the run's average frames per second.
void OpenAutomate_SetScore(float FramesPerSecond);

// Tests: the SDK the driver calls (nullptr for the socket client), and every
// state back to the start, option text included (the SDK set stays).
void OpenAutomate_SetSDK(FOpenAutomateSDK* SDK);
void OpenAutomate_Reset();
