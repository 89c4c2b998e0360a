/*
 * Lets a second copy find the running copy's window and ask it to come forward. The search goes
 * through the lock names this process requested and wraps a match in a handle; showing that handle
 * sends SIGUSR1 to the holder. There the handler only sets a flag, which the program takes up
 * later by polling.
 */
#include "Platform/Win32/Window.h"

#include "Platform/Core/FString.h"
#include "Platform/Win32/NamedMutex.h"

#include <csignal>
#include <deque>
#include <memory>
#include <mutex>
#include <signal.h>
#include <unistd.h>

namespace
{
// A signal handler may touch little else than a volatile sig_atomic_t, so the real work waits for
// appConsumeShowWindowRequest.
volatile std::sig_atomic_t GShowWindowRequested = 0;

void OnShowWindowSignal(int)
{
    GShowWindowRequested = 1;
}

// The running copy's window, remembered with the lock it was found through
// so that the holder is checked again before it is signalled.
class FForeignWindow : public FWindow
{
public:
    FForeignWindow(int32 Pid, FString InLock, FString InClass, FString InTitle)
        : FWindow(Pid), LockName(std::move(InLock)), ClassName(std::move(InClass)), Title(std::move(InTitle))
    {
    }
    bool IsSame(int32 Pid, const FString& InLock, const FString& InClass, const FString& InTitle) const
    {
        return GetProcessId() == Pid && LockName.Equals(InLock, ESearchCase::CaseSensitive) &&
               ClassName == InClass && Title == InTitle;
    }
    // Repeats the whole search with the stored names; a different pid, or 0, means this handle is
    // out of date.
    bool IsStillHeld() const
    {
        return FNamedMutex::FindWindowHolder(*LockName, *ClassName, *Title) == GetProcessId();
    }

private:
    FString LockName;
    FString ClassName;
    FString Title;
};

struct FForeignWindows
{
    std::mutex Lock;
    std::deque<std::unique_ptr<FForeignWindow>> Windows; // handles live for the process
};

FForeignWindows& Foreign()
{
    static FForeignWindows* W = new FForeignWindows;
    return *W;
}
} // namespace

// SIGUSR1 ends a process that has no handler for it, so this must run before others can learn the
// pid. Repeated calls do nothing.
void appInstallShowWindowHandler()
{
    static std::once_flag Once;
    std::call_once(Once,
                   []
                   {
                       struct sigaction Action = {};
                       Action.sa_handler = &OnShowWindowSignal;
                       sigemptyset(&Action.sa_mask);
                       // System calls that can be restarted go on after the signal instead of
                       // failing with EINTR.
                       Action.sa_flags = SA_RESTART;
                       sigaction(SIGUSR1, &Action, nullptr);
                   });
}

bool appConsumeShowWindowRequest()
{
    if (!GShowWindowRequested)
        return false;
    // Several requests made before this point merge into one.
    GShowWindowRequested = 0;
    return true;
}

HWND FindWindow(const TCHAR* ClassName, const TCHAR* WindowName)
{
    for (const FString& Name : FNamedMutex::GetRequestedNames())
    {
        const int32 Pid = FNamedMutex::FindWindowHolder(*Name, ClassName, WindowName);
        if (Pid <= 0)
            continue;
        FForeignWindows& F = Foreign();
        std::lock_guard<std::mutex> Guard(F.Lock);
        // An equal handle is used again, so repeated searches give the same pointer and the list
        // does not grow.
        for (const std::unique_ptr<FForeignWindow>& W : F.Windows)
            if (W->IsSame(Pid, Name, FString(ClassName), FString(WindowName)))
                return W.get();
        F.Windows.push_back(
            std::make_unique<FForeignWindow>(Pid, Name, FString(ClassName), FString(WindowName)));
        return F.Windows.back().get();
    }
    return nullptr;
}

bool ShowWindow(HWND Window, int32 ShowCommand)
{
    if (!Window || ShowCommand == SW_HIDE)
        return false;
    // Our own window needs no signal; the same flag is set directly. Apart from SW_HIDE, every
    // command counts as a request to show.
    if (Window->GetProcessId() == int32(getpid()))
    {
        GShowWindowRequested = 1;
        return true;
    }
    // Only a process that still holds the lock is signalled, never a pid
    // that was reused after the copy ended.
    const auto* Foreign = dynamic_cast<const FForeignWindow*>(Window);
    // A handle that did not come from FindWindow fails the cast and is refused.
    if (!Foreign || !Foreign->IsStillHeld())
        return false;
    return kill(pid_t(Window->GetProcessId()), SIGUSR1) == 0;
}
