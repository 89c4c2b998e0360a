// Status formula steps (parameter bonuses of statuses): none built yet.
#include "Development/Src/QuorGame/Battle/Calc/CalcStepShared.h"

std::span<const FCalcStepBinding> CalcStepStatus_Bindings()
{
    return {};
}
