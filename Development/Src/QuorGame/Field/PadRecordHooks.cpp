#include "Development/Src/QuorGame/Field/PadRecordHooks.h"

// No take can be started yet, so there is nothing to record or replay.
void KeyInfoRecord_Tick(float /*TimeStep*/) {}

void KeyInfoReplay_Tick(float /*TimeStep*/) {}
