// The editor's wx application: start-up of the program and of the window
// tests, the message box and file dialog handlers, and the idle tick.
#pragma once

#include "Platform/Core/FString.h"

#include <wx/app.h>
#include <wx/timer.h>

#include <functional>

class WxEditorApp : public wxApp
{
public:
    // Installs the dialog handlers and the idle tick, then calls the
    // program's start (if any). The command line is the engine's: wx's own
    // parser is not run.
    bool OnInit() override;
    int OnExit() override;

private:
    void OnIdle(wxIdleEvent& Event);
    void OnWakeTimer(wxTimerEvent& Event);
};

wxDECLARE_APP(WxEditorApp);

// Runs the editor's windows: OnInit opens them (false ends at once); answers
// the exit code when the last window closes.
int WxEditor_Run(int argc, char** argv, std::function<bool()> OnInit);

// Starts wx without a main loop (the window tests); false when no display.
bool WxEditor_Init(int& argc, char** argv);
void WxEditor_Exit();

// Called on idle, at most GEditorMaxFrameRate times a second while
// GEditorFrameRateLimited (DeltaSeconds is 1/30 s under GFixedTimeStep).
// Null removes it.
void WxEditor_SetIdleTick(std::function<void(float DeltaSeconds)> Tick);

// Dispatches events (timers, paints, pending and idle events) for about
// Milliseconds; with 0, until nothing is pending. Usable with or without a
// running event loop.
void WxEditor_ProcessEvents(int32 Milliseconds = 0);

// FString <-> wxString.
wxString ToWx(const FString& Text);
FString FromWx(const wxString& Text);

// The leak-check suppressions of the libraries under the windows, for the
// programs' __lsan_default_suppressions in sanitizer builds.
const char* WxEditor_LeakSuppressions();
