#include "Development/Src/QuorGame/Field/Player/PadRecord.h"

#include "Development/Src/QuorGame/Field/PadRecordHooks.h"

void KeyInfoRecord_OnInputKey(int32, FName, int32) {}

void KeyInfoRecord_Tick(float) {}

void KeyInfoReplay_Tick(float&) {}
