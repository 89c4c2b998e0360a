// What the numbered calculation steps share: the step table they fill, the
// status rows, rolls and the guard-rate store.
#pragma once

#include "Development/Src/QuorGame/Battle/Calc/CalcArith.h"
#include "Development/Src/QuorGame/Battle/Calc/CalcFormula.h"
#include "Development/Src/QuorGame/Battle/Calc/CalcSheets.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"

#include <span>

// One step body and its number.
struct FCalcStepBinding
{
    int32 Step;
    FCalcStepFunction Function;
};

// The steps of each group (one list per source file).
std::span<const FCalcStepBinding> CalcStepReaction_Bindings();
std::span<const FCalcStepBinding> CalcStepResult_Bindings();
std::span<const FCalcStepBinding> CalcStepValue_Bindings();
std::span<const FCalcStepBinding> CalcStepAttribute_Bindings();
std::span<const FCalcStepBinding> CalcStepBase_Bindings();
std::span<const FCalcStepBinding> CalcStepFinal_Bindings();
std::span<const FCalcStepBinding> CalcStepStatus_Bindings();

// A step function named after its number, registered in the battle-function
// table. The body is the block that follows.
#define VDK_CALC_STEP(N)                                                                                     \
    int32 Battle_CalcFuncSub_##N(int32 Caster, int32 Target, int32 Action, int32 Work);                      \
    BATTLE_FUNCTION(Battle_CalcFuncSub_##N, 4)                                                               \
    int32 Battle_CalcFuncSub_##N([[maybe_unused]] int32 Caster, [[maybe_unused]] int32 Target,               \
                                 [[maybe_unused]] int32 Action, [[maybe_unused]] int32 Work)

// An entry of a group's list of steps.
#define VDK_CALC_STEP_BIND(N) FCalcStepBinding{N, &Battle_CalcFuncSub_##N},

namespace CalcStep
{
inline constexpr int32 SIDE_TARGET = 0;
inline constexpr int32 SIDE_CASTER = 1;

// Status definition rows (nullptr outside the sheet).
const FQuorPlanDatabattle_status_unitSt* UnitStatusRow(int32 Status);
const FQuorPlanDatabattle_status_unionSt* UnionStatusRow(int32 Status);

inline bool Bit(uint32 Word, int32 N)
{
    return ((Word >> N) & 1u) != 0;
}

// A roll that succeeds when Random(100) is below Rate.
bool Roll(int32 Rate);

// Stores a rate through Set, halving it under lock-up 14 or 18 and raising a
// negative result to 0.
void StoreGuardRate(int32 (*Set)(int32, int32), int32 Work, int32 Rate, int32 Caster, int32 Target);
} // namespace CalcStep
