// Formula dispatch: a formula is a fixed chain of numbered calculation steps
// over the temp work; the first non-zero step result ends it.
#pragma once

#include "Platform/Core/CoreTypes.h"

#include <span>
#include <vector>

inline constexpr int32 CALC_STEP_COUNT = 662;    // step numbers 0-661
inline constexpr int32 CALC_FORMULA_LIMIT = 254; // formula numbers 0-253

// One step: (caster, target, action, value) -> 0 to go on, else the end.
using FCalcStepFunction = int32 (*)(int32 Caster, int32 Target, int32 Action, int32 Value);

// Clears the temp work and runs the formula; 0 for an unknown number.
int32 Battle_CalcFuncCallMain(int32 Formula, int32 Caster, int32 Target, int32 Action, int32 Value);

// The steps of a formula in order (empty for an unknown number).
std::span<const uint16> CalcFormula_GetSteps(int32 Formula);
// Every formula number of the table, ascending.
std::vector<int32> CalcFormula_GetFormulas();

// The body of step N; steps without one run as "not available yet": they
// report once and let the chain go on (0).
FCalcStepFunction CalcFormula_GetStep(int32 Step);
// Installs a body (nullptr removes it); returns the previous one.
FCalcStepFunction CalcFormula_SetStep(int32 Step, FCalcStepFunction Function);
// Step numbers that some formula uses and that have no body yet, ascending.
std::vector<int32> CalcFormula_GetMissingSteps();
// Whether the formula runs as one function of direct calls while no one
// watches trace lines: each of its steps has its own body installed.
bool CalcFormula_RunsWhole(int32 Formula);

// Step 89 and the weapon formula read-out: runs the caster's weapon formula
// (26 for a monster caster), unless it is 0.
int32 BattleCalc_Get_PROG_EQ_WEAPON(int32 Caster, int32 Target, int32 Action, int32 Work);
