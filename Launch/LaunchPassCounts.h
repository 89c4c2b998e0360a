// What a benchmark pass leaves alive, logged when the pass ends, so that a
// long run can compare its passes: live objects, actors, components, windows,
// texts, particle components, playing audio sources and resident memory.
#pragma once

#include "Platform/Core/CoreTypes.h"

struct FLaunchPassCounts
{
    int32 Objects = 0;
    int32 Actors = 0;
    int32 Components = 0;
    int32 Windows = 0;
    int32 Texts = 0;
    int32 Particles = 0;
    int32 AudioSources = 0;
    int64 ResidentKB = 0; // from /proc/self/statm; 0 when unreadable
};

FLaunchPassCounts Launch_CountPass();

// One line under the category "PassCounts":
// "pass N: objects= actors= components= windows= texts= particles= audio= residentkb=".
void Launch_LogPassCounts();

// Logs the counts at the end of every measured pass.
void Launch_InstallPassCounts();
