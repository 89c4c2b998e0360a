// The two refresh frame counters: written on the game thread to ask the
// next views drawn to refresh the state a camera cut leaves stale, the
// first for visibility, the second for shadows. Each view drawn takes what
// they ask and counts each one above zero down by one.
#pragma once

#include "Platform/Core/CoreTypes.h"

extern int32 GVisibilityRefreshFrames;
extern int32 GShadowRefreshFrames;

// What one drawn view refreshes.
struct FViewRefreshState
{
    bool bRefreshVisibility = false;
    bool bRefreshShadows = false;
};

// Raises each counter to at least its value (a smaller or negative value
// leaves it as it is), so that one request never cuts another short.
void RefreshCounters_Request(int32 VisibilityFrames, int32 ShadowFrames);

// Called once for every view drawn: what the view refreshes, then each
// counter above zero counted down by one.
FViewRefreshState RefreshCounters_TakeForView();
