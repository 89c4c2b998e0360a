/*
 * Answers fixed values: level 0, and false for any level passed.
 */
#include "Launch/HardwareCompat.h"

int32 HardwareProbe_GetLevel()
{
    return 0;
}

bool CompatLevel_Apply(int32 /*Level*/)
{
    return false;
}
