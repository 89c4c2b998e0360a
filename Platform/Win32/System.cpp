/*
 * Answers the game's questions about the process, keyboard and display through /proc and SDL. The
 * requests to keep the display on share two globals, the last flags and a counter.
 */
#include "Platform/Win32/System.h"

#include "Platform/Win32/Display.h"
#include "Platform/Win32/WinTypes.h"

#include <SDL.h>
#include <cstdlib>
#include <fstream>
#include <string>

bool appIsRemoteSession()
{
    return false;
}

bool IsDebuggerPresent()
{
    std::ifstream Status("/proc/self/status");
    std::string Line;
    while (std::getline(Status, Line))
    {
        // The number starts at index 10, after "TracerPid:"; strtol skips the tab. 0 means no
        // tracer, and a file that cannot be read also ends in false.
        if (Line.rfind("TracerPid:", 0) == 0)
            return std::strtol(Line.c_str() + 10, nullptr, 10) != 0;
    }
    return false;
}

bool appIsKeyDown(int32 VirtualKey)
{
    SDL_Scancode Code = SDL_SCANCODE_UNKNOWN;
    switch (VirtualKey)
    {
        case VK_F8:
            Code = SDL_SCANCODE_F8;
            break;
        default:
            return false;
    }
    if (!appHasDisplay())
        return false;
    // The key array is only as fresh as the last pump of events. SDL owns it, so it is not freed.
    SDL_PumpEvents();
    int NumKeys = 0;
    const Uint8* Keys = SDL_GetKeyboardState(&NumKeys);
    return Keys && Code < NumKeys && Keys[Code] != 0;
}

namespace
{
uint32 GExecutionState = ES_CONTINUOUS;
uint32 GDisplayRequests = 0;
} // namespace

uint32 SetThreadExecutionState(uint32 Flags)
{
    const uint32 Previous = GExecutionState;
    GExecutionState = Flags;
    if (Flags & ES_DISPLAY_REQUIRED)
    {
        // Counted before the video check, so requests made headless show up as well.
        ++GDisplayRequests;
        if (SDL_WasInit(SDL_INIT_VIDEO) != 0)
            SDL_DisableScreenSaver();
    }
    return Previous;
}

uint32 appGetDisplayRequestCount()
{
    return GDisplayRequests;
}
