// The engine loop: pre-initialisation, initialisation, the frame and exit,
// and the guarded main that runs them.
#pragma once

#include "Platform/Core/FString.h"

class FEngineLoop
{
public:
    // Command line, ini files, log, the default map, registration. Answers
    // the error level (0 to go on).
    int32 PreInit(const TCHAR* CmdLine);
    // Start-up packages, the engine object and its start map. Answers 0, or
    // 1 (exit requested) when the engine object or a game's start map fails.
    int32 Init();
    // One frame: frame time, the engine object's tick.
    void Tick();
    // Runs once, also after a failed start; a second call does nothing.
    void Exit();

    // The map of the default player URL, as pre-initialisation found it.
    const FString& GetDefaultMapName() const { return DefaultMapName; }

    // The frame-time update: fixed 1/30 s steps while the fixed-step
    // benchmark runs, else the time since the last frame (after the
    // CapElapsedTime hook), waiting for the engine object's maximum tick
    // rate (after the LimitTickRate hook): one sleep, then yields for the
    // last 3 ms.
    double UpdateFrameTime();

    // Back to the state before PreInit (tests).
    void Reset();

private:
    FString DefaultMapName;
    double LastTime = -1.0;     // frame-time update
    bool bExited = false;
};

extern FEngineLoop GEngineLoop;

struct FEngineHooks;

// Pre-initialisation's registration: the engine's classes, the class
// registrants of Hooks, the class objects, then the name registrants.
void appRegisterStartupClasses(const FEngineHooks& Hooks);

// Pre-initialisation, then (unless it failed or exit was requested) the
// initialisation and the main loop — each pass the FrameStart hook, then
// the tick — until exit is requested, then the exit. An exception is passed
// on to the program's crash path, which logs it and runs appPreExit and
// appExit (the exit runs there). Answers the error level.
int32 GuardedMain(const TCHAR* CmdLine);

// Logs a start-up step label and passes it to the StartupStep hook.
void appStartupStep(const TCHAR* Label);

// The engine's pre-exit and final exit: the first flushes the ini files, the
// second runs the engine loop's exit if it has not run yet, closes the log
// and the display. Each runs once.
void appPreExit();
void appExit();

// The ini files of the game as "..\QuorGame\Config\Quor<Kind>.ini", each
// made from "..\QuorGame\Config\Default<Kind>.ini" when missing or when
// Regenerate is set. Sets GEngineIni, GGameIni, GInputIni, GUIIni,
// GEditorIni and GSystemSettingsIni. False when a file could not be made.
bool appInitIniFiles(bool Regenerate);

// "..\Logs\Launch.log" and "..\Logs\benchmark.log".
inline constexpr const TCHAR* GLaunchLogPath = TEXT("..\\Logs\\Launch.log");
inline constexpr const TCHAR* GBenchmarkLogPath = TEXT("..\\Logs\\benchmark.log");
