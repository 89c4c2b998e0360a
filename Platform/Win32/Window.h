// Windows of this process and of the running copy, found and shown.
#pragma once

#include "Platform/Win32/WinTypes.h"

class FWindow
{
public:
    explicit FWindow(int32 InProcessId) : ProcessId(InProcessId) {}
    virtual ~FWindow() = default;
    FWindow(const FWindow&) = delete;
    FWindow& operator=(const FWindow&) = delete;

    int32 GetProcessId() const { return ProcessId; }

private:
    int32 ProcessId;
};

// The running copy's window: a live process that holds one of the named
// locks this process asked for (FNamedMutex::Create) and registered a window
// of that class (null or empty matches any) and title. nullptr when none.
// The handle stays valid for the life of the process.
HWND FindWindow(const TCHAR* ClassName, const TCHAR* WindowName);

// Asks the window's process to show its window (SIGUSR1 to that process; in
// this process the request flag is set directly). SW_HIDE asks nothing.
// True when the request was delivered.
bool ShowWindow(HWND Window, int32 ShowCommand);

// The running copy's side: the handler is installed when a named lock is
// taken; the engine loop polls the flag once a frame.
void appInstallShowWindowHandler();
bool appConsumeShowWindowRequest();
