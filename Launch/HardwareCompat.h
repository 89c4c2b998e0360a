// The hardware compatibility level: the probe rates the machine 1 to 5 and
// the apply step sets the engine up for a level.
#pragma once

#include "Platform/Core/CoreTypes.h"

// The machine's level; 0 until the probe can rate anything.
int32 HardwareProbe_GetLevel();
// Applies a level to the engine settings; answers whether it was applied.
bool CompatLevel_Apply(int32 Level);
