/*
 * Keeps two shared frame counts that requests raise and drawn views use up.
 */
#include "Platform/Engine/RefreshCounters.h"

int32 GVisibilityRefreshFrames = 0;
int32 GShadowRefreshFrames = 0;

void RefreshCounters_Request(int32 VisibilityFrames, int32 ShadowFrames)
{
    // With 3 left, a request for 2 keeps 3.
    if (VisibilityFrames > GVisibilityRefreshFrames)
        GVisibilityRefreshFrames = VisibilityFrames;
    if (ShadowFrames > GShadowRefreshFrames)
        GShadowRefreshFrames = ShadowFrames;
}

FViewRefreshState RefreshCounters_TakeForView()
{
    FViewRefreshState State;
    // Read before the countdown: a count of 1 still refreshes this view.
    State.bRefreshVisibility = GVisibilityRefreshFrames > 0;
    State.bRefreshShadows = GShadowRefreshFrames > 0;
    if (State.bRefreshVisibility)
        --GVisibilityRefreshFrames;
    if (State.bRefreshShadows)
        --GShadowRefreshFrames;
    return State;
}
