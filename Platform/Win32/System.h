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
