// The numbered calculation steps Battle_CalcFuncSub_N and their hand-over to
// the formula dispatch.
#pragma once

#include "Development/Src/QuorGame/Battle/Calc/CalcFormula.h"

// The body of step N built here, or nullptr.
FCalcStepFunction CalcSteps_Find(int32 Step);
// Installs every step built here into the dispatch's step table.
void CalcSteps_InstallAll();
// Step numbers that have a body here, ascending.
std::vector<int32> CalcSteps_GetNumbers();
