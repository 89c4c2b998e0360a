/*
 * Starts and stops wx and drives the engine's tick from its idle events. WxEditor_Run hands
 * control to wx's main loop, while WxEditor_Init and WxEditor_Exit bracket a caller that pumps
 * events itself through WxEditor_ProcessEvents. Both ways reach OnInit, which starts a timer that
 * keeps idle events coming. The tick, its timing and the timer sit in one state object shared by
 * the free functions and the application class.
 */
#include "Platform/Editor/Wx/WxEditorApp.h"

#include "Platform/Core/Log.h"
#include "Platform/Editor/Wx/WxMessageBox.h"
#include "Platform/Engine/EngineGlobals.h"

#include <wx/evtloop.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/stopwatch.h>
#include <wx/timer.h>
#include <wx/utils.h>

#include <algorithm>
#include <chrono>
#include <memory>

// Provides the application factory wx needs without defining main, so the program keeps its own.
wxIMPLEMENT_APP_NO_MAIN(WxEditorApp);

namespace
{
// Kept outside the application object because WxEditor_Run fills it before wx creates that object.
// LastTick means nothing until bTicked is set.
struct FIdleState
{
    std::function<bool()> OnInit;
    std::function<void(float)> Tick;
    std::chrono::steady_clock::time_point LastTick;
    bool bTicked = false;
    std::unique_ptr<wxTimer> WakeTimer;
};

FIdleState& _Idle()
{
    static FIdleState State;
    return State;
}

bool _Limited()
{
    // A rate of zero or less counts as unlimited, which also keeps the divisions by the rate
    // valid.
    return GEditorFrameRateLimited && GEditorMaxFrameRate > 0.0f;
}

// The wake timer's period (idle events stop coming while nothing happens):
// half a frame, so that a tick is late by at most that.
int _FrameMilliseconds()
{
    // At 60 frames a second this gives int(8.33) = 8 ms. At 1000 the quotient truncates to 0 and
    // is raised to 1.
    return _Limited() ? std::max(1, int(500.0f / GEditorMaxFrameRate)) : 10;
}

void _LogAssert(const wxString& File, int Line, const wxString& Func, const wxString& Cond,
                const wxString& Msg)
{
    GLog->Log(NAME_Error, FString::Printf(TEXT("wx assert %s:%d %s: %s %s"), *FromWx(File), Line,
                                          *FromWx(Func), *FromWx(Cond), *FromWx(Msg)));
}
} // namespace

bool WxEditorApp::OnInit()
{
    // wx's own command-line parser would refuse the engine's switches, and
    // its assert box would stop an unattended run.
    wxSetAssertHandler(_LogAssert);
    wxInitAllImageHandlers();
    WxInstallDialogHandlers();
    Bind(wxEVT_IDLE, &WxEditorApp::OnIdle, this);
    FIdleState& State = _Idle();
    State.WakeTimer = std::make_unique<wxTimer>(this);
    Bind(wxEVT_TIMER, &WxEditorApp::OnWakeTimer, this, State.WakeTimer->GetId());
    State.WakeTimer->Start(_FrameMilliseconds());
    if (State.OnInit)
        return State.OnInit();
    return true;
}

int WxEditorApp::OnExit()
{
    FIdleState& State = _Idle();
    if (State.WakeTimer)
        State.WakeTimer->Stop();
    // The state is static and would outlive wx, so the timer is destroyed here while wx still
    // runs.
    State.WakeTimer.reset();
    WxRemoveDialogHandlers();
    return wxApp::OnExit();
}

void WxEditorApp::OnIdle(wxIdleEvent& Event)
{
    // Lets wx's own idle processing run as well.
    Event.Skip();
    FIdleState& State = _Idle();
    if (!State.Tick)
        return;
    const auto Now = std::chrono::steady_clock::now();
    const float Elapsed = State.bTicked ? std::chrono::duration<float>(Now - State.LastTick).count() : 0.0f;
    // LastTick stays untouched on this return, so time adds up. At a limit of 60, an idle event
    // after 10 ms is passed over and one after 18 ms ticks with 0.018.
    if (_Limited() && State.bTicked && Elapsed < 1.0f / GEditorMaxFrameRate)
        return;
    State.LastTick = Now;
    State.bTicked = true;
    // The first tick gets 0 unless the step is fixed, as there is no earlier tick to measure from.
    const float Delta = GFixedTimeStep ? 1.0f / 30.0f : Elapsed;
    // Copied: the tick may replace itself.
    std::function<void(float)> Tick = State.Tick;
    Tick(Delta);
    // Without a limit, idle events are requested back to back. With one, the wake timer brings the
    // next.
    if (!_Limited())
        Event.RequestMore();
}

void WxEditorApp::OnWakeTimer(wxTimerEvent&)
{
    FIdleState& State = _Idle();
    // The frame rate settings can change while running; the timer is restarted only when its
    // period differs.
    if (State.WakeTimer && State.WakeTimer->GetInterval() != _FrameMilliseconds())
        State.WakeTimer->Start(_FrameMilliseconds());
    wxWakeUpIdle();
}

int WxEditor_Run(int argc, char** argv, std::function<bool()> OnInit)
{
    // Must be stored before wxEntry, which calls the application's OnInit and returns only when
    // the main loop has ended.
    _Idle().OnInit = std::move(OnInit);
    const int Result = wxEntry(argc, argv);
    _Idle().OnInit = nullptr;
    return Result;
}

bool WxEditor_Init(int& argc, char** argv)
{
    if (!wxEntryStart(argc, argv))
        return false;
    if (!wxTheApp || !wxTheApp->CallOnInit())
    {
        // wxEntryStart has succeeded by now, so its work must be undone before reporting failure.
        wxEntryCleanup();
        return false;
    }
    return true;
}

void WxEditor_Exit()
{
    if (!wxTheApp)
        return;
    // Windows closed by the tests go away before wx does.
    WxEditor_ProcessEvents();
    // Nothing else calls OnExit on this path, and it has to come before wxEntryCleanup deletes the
    // application.
    wxTheApp->OnExit();
    wxEntryCleanup();
}

void WxEditor_SetIdleTick(std::function<void(float DeltaSeconds)> Tick)
{
    FIdleState& State = _Idle();
    State.Tick = std::move(Tick);
    // Makes a new tick start with no elapsed time; an empty function stops ticking.
    State.bTicked = false;
}

void WxEditor_ProcessEvents(int32 Milliseconds)
{
    if (!wxTheApp)
        return;
    std::unique_ptr<wxGUIEventLoop> Own;
    std::unique_ptr<wxEventLoopActivator> Activate;
    wxEventLoopBase* Loop = wxEventLoopBase::GetActive();
    if (!Loop)
    {
        Own = std::make_unique<wxGUIEventLoop>();
        // Makes the temporary loop the active one. Declared after Own, the activator is destroyed
        // first and restores the previous loop while this one still exists.
        Activate = std::make_unique<wxEventLoopActivator>(Own.get());
        Loop = Own.get();
    }
    const wxMilliClock_t End = wxGetLocalTimeMillis() + Milliseconds;
    for (int32 Pass = 0;; ++Pass)
    {
        // The cap lets idle handling and the time check run even if events keep arriving.
        for (int32 N = 0; N < 1000 && Loop->Pending(); ++N)
            Loop->Dispatch();
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
        if (Milliseconds <= 0)
        {
            // An idle handler that asks for more keeps something pending.
            if (!Loop->Pending() || Pass >= 50)
                break;
            continue;
        }
        if (wxGetLocalTimeMillis() >= End)
            break;
        // Waits up to 5 ms for an event instead of spinning until the deadline.
        Loop->DispatchTimeout(5);
    }
}

wxString ToWx(const FString& Text)
{
    return wxString::FromUTF8(Text.ToUtf8());
}

FString FromWx(const wxString& Text)
{
    return FString::FromUtf8(std::string(Text.utf8_str()));
}

// The text is in LeakSanitizer's suppression format, one pattern per line, matched as a substring
// of the names in a leak's stack.
const char* WxEditor_LeakSuppressions()
{
    // GTK, GLib, fontconfig, Mesa and D-Bus keep caches for the life of the
    // process; they are not the program's leaks.
    return "leak:libgtk-3.so\n"
           "leak:libgdk-3.so\n"
           "leak:libglib-2.0.so\n"
           "leak:libgobject-2.0.so\n"
           "leak:libgio-2.0.so\n"
           "leak:libfontconfig.so\n"
           "leak:libpango-1.0.so\n"
           "leak:libpangoft2-1.0.so\n"
           "leak:libpangocairo-1.0.so\n"
           "leak:libcairo.so\n"
           "leak:libharfbuzz.so\n"
           "leak:libX11.so\n"
           "leak:libEGL_mesa.so\n"
           "leak:libGLX_mesa.so\n"
           "leak:libgallium\n"
           "leak:_dri.so\n"
           "leak:libdbus-1.so\n";
}
