// Process-wide state of the engine: run flags, the command line, languages.
#pragma once

#include "Platform/Core/FString.h"

extern bool GIsRequestingExit; // the main loop runs while this is clear
extern bool GIsEditor;
extern bool GIsGame;
extern bool GIsStarted;    // set by the program's entry for the time it runs
extern bool GIsGuarded;    // set by the program's entry while the guarded main runs
extern bool GIsUnattended; // nobody answers questions (never set in this program)
// The game runs in the editor's play-in-editor session (never set in this program).
extern bool GIsPlayInEditorWorld;
// Rebuilds every ini file from its default file (like the switch REGENERATEINIS).
extern bool GRegenerateInis;
extern FString GGameName; // "None" until the game names itself

// Frame times of the engine loop, in seconds.
extern double GCurrentTime; // time of the current frame
extern double GDeltaTime;   // the last frame's time as the world ticked it

// The editor's frame-rate limit: while on (in the editor, outside
// play-in-editor) frames come no faster than GEditorMaxFrameRate per second
// (20 by default); a limit of 0 or less switches the waiting off.
extern bool GEditorFrameRateLimited;
extern float GEditorMaxFrameRate;
// While set, each frame advances game time by exactly 1/30 s.
extern bool GFixedTimeStep;

// Asks the main loop to end after the current frame. Force ends the process
// at once (exit code 0) after the log is closed.
void appRequestExit(bool Force);

// The engine's command line: the text given to the engine with its first
// token (the program's name) dropped and leading space removed.
void appSetCommandLine(const TCHAR* CmdLine);
const TCHAR* appCmdLine();

// The current text and voice languages ("JA", "US", ...); the text
// language picks the localisation files.
void appSetLanguage(const FString& Language);
const FString& appGetLanguage();
void appSetVoiceLanguage(const FString& Language);
const FString& appGetVoiceLanguage();
