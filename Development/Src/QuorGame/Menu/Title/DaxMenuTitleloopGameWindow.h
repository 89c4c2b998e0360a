// The game window's size as the title loop's screens set it.
#pragma once

#include "Platform/Core/CoreTypes.h"

// The game window at a size and mode unless it is there already, the
// viewport following; nothing without a game viewport.
void DaxMenuTitleloop_ResizeGameWindow(int32 Width, int32 Height, bool bFullscreen);
