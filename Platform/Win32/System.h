// Process and machine queries the game makes.
#pragma once

#include "Platform/Core/CoreTypes.h"

// Remote-desktop sessions do not exist here: always false.
bool appIsRemoteSession();

// True when a tracer (a debugger) is attached: TracerPid of /proc/self/status.
bool IsDebuggerPresent();

// Whether a key is held down now. Without a display no key is ever down.
// Known keys: VK_F8.
bool appIsKeyDown(int32 VirtualKey);

// SetThreadExecutionState's flags.
inline constexpr uint32 ES_SYSTEM_REQUIRED = 0x00000001u;
inline constexpr uint32 ES_DISPLAY_REQUIRED = 0x00000002u;
inline constexpr uint32 ES_CONTINUOUS = 0x80000000u;

// With ES_DISPLAY_REQUIRED keeps the screen saver off while a display is up
// (nothing headless). Answers the flags of the previous call.
uint32 SetThreadExecutionState(uint32 Flags);
// How many calls asked for the display (tests).
uint32 appGetDisplayRequestCount();
