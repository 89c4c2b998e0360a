/*
 * Counts the resident loading steps in one shared state, created on first use, whose ready flag
 * starts out true.
 */
#include "Development/Src/QuorGame/Field/QuorFieldResident.h"

FQuorFieldResidentState& QuorField_GetResidentState()
{
    static FQuorFieldResidentState State;
    return State;
}

void QuorField_PrepareResident()
{
    ++QuorField_GetResidentState().PrepareCount;
}

bool QuorField_IsResidentReady()
{
    return QuorField_GetResidentState().bReady;
}

void QuorField_OnGameResidentLoaded()
{
    ++QuorField_GetResidentState().ResidentStepCount;
}
