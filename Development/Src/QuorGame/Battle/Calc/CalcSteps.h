// The numbered calculation steps Battle_CalcFuncSub_N and their hand-over to
// the formula dispatch. A step registers itself where it is defined:
//
//   VDK_CALC_STEP(272)
//   {
//       ...
//       return 0;
//   }
//
// Registration runs during static initialisation (the calculation library is
// linked whole), before any formula runs; the dispatch builds its table from
// the registered bodies once, at its first use.
#pragma once

#include "Development/Src/QuorGame/Battle/Calc/CalcFormula.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"

// Records the body of step N (called by VDK_CALC_STEP). A number outside the
// step table, a null body or a second body for a number is kept out and
// reported; returns whether the body was recorded.
bool CalcSteps_Register(int32 Step, FCalcStepFunction Function);

// The body of step N registered here, or nullptr.
FCalcStepFunction CalcSteps_Find(int32 Step);
// Installs every registered step into the dispatch's step table.
void CalcSteps_InstallAll();
// Step numbers that have a registered body, ascending.
std::vector<int32> CalcSteps_GetNumbers();

namespace CalcStepsDetail
{
struct FRegistrar
{
    FRegistrar(int32 Step, FCalcStepFunction Function) { CalcSteps_Register(Step, Function); }
};
} // namespace CalcStepsDetail

// A step function named after its number, registered as step N and in the
// battle-function table. The body is the block that follows.
#define VDK_CALC_STEP(N)                                                                                     \
    BATTLE_HOT int32 Battle_CalcFuncSub_##N(int32 Caster, int32 Target, int32 Action, int32 Work);           \
    BATTLE_FUNCTION(Battle_CalcFuncSub_##N, 4)                                                               \
    static const CalcStepsDetail::FRegistrar CalcStepRegistrar_##N{N, &Battle_CalcFuncSub_##N};              \
    int32 Battle_CalcFuncSub_##N([[maybe_unused]] int32 Caster, [[maybe_unused]] int32 Target,               \
                                 [[maybe_unused]] int32 Action, [[maybe_unused]] int32 Work)
