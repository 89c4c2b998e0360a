// Where the editor's windows were: one "X,Y,W,H" value per window key in the
// section "WindowPosManager" of the editor ini.
#pragma once

#include "Platform/Core/FString.h"

class FWindowPosManager
{
public:
    // False, with the outputs as given (callers pass their defaults), when
    // the key has no value or the value is not four whole numbers with a
    // positive width and height.
    static bool LoadPosition(const FString& Key, int32& X, int32& Y, int32& W, int32& H);
    // Refused (logged, nothing stored) for an empty key, a key that cannot
    // stand in an ini line, or a width or height below 1.
    static void SavePosition(const FString& Key, int32 X, int32 Y, int32 W, int32 H);
};
