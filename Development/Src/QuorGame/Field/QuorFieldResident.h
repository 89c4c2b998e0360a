// The field manager's part of the game's resident loading.
#pragma once

#include "Platform/Core/CoreTypes.h"

// Once, when the game's asynchronous resident loading starts.
void QuorField_PrepareResident();
// Whether the field manager's own resident data is ready.
bool QuorField_IsResidentReady();
// After the game-resident lists were loaded.
void QuorField_OnGameResidentLoaded();

// What the field manager keeps of it until it does its own work.
struct FQuorFieldResidentState
{
    int32 PrepareCount = 0;
    int32 ResidentStepCount = 0;
    bool bReady = true;
};
FQuorFieldResidentState& QuorField_GetResidentState();
