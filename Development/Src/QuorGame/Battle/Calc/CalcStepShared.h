// What the numbered calculation steps share: their registration, the
// status rows, rolls and the guard-rate store.
#pragma once

#include "Development/Src/QuorGame/Battle/Calc/CalcFormula.h"
#include "Development/Src/QuorGame/Battle/Calc/CalcHelpers.h"
#include "Development/Src/QuorGame/Battle/Calc/CalcReadout.h"
#include "Development/Src/QuorGame/Battle/Calc/CalcSheets.h"
#include "Development/Src/QuorGame/Battle/Calc/CalcSteps.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Platform/Core/WrapMath.h"

#include <cstddef>
#include <iterator>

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

// _CalcFunc_IsPhygicsAction / _CalcFunc_IsMagicalAction of a row already looked up.
inline bool IsPhysical(const FActionRow& A)
{
    return (A.km_action_attr & CALC_ACTION_PHYSICAL) != 0;
}
inline bool IsMagical(const FActionRow& A)
{
    return (A.km_action_attr & CALC_ACTION_MAGICAL) != 0;
}

// A roll that succeeds when Random(100) is below Rate.
bool Roll(int32 Rate);

// Stores a rate through Set, halving it under lock-up 14 or 18 and raising a
// negative result to 0.
template <int32 (*Set)(int32, int32)> void StoreGuardRate(int32 Work, int32 Rate, int32 Caster, int32 Target)
{
    const int32 Situation = BattleCalc_Get_PROG_UNION_LOCKUP_STATUS(Caster, Target);
    if (Situation == 14 || Situation == 18)
    {
        Set(Work, Rate);
        Rate /= 2;
    }
    Set(Work, Rate);
    if (Rate < 0)
        Set(Work, 0);
}
// The index of Step's row in a constant table of step rows (each with a Step
// member); the table's size when it has none.
template <class FTable> constexpr std::size_t FindStepRow(const FTable& Table, int32 Step)
{
    std::size_t I = 0;
    while (I < std::size(Table) && Table[I].Step != Step)
        ++I;
    return I;
}
} // namespace CalcStep
