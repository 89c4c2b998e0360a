#include "Development/Src/QuorGame/Battle/Calc/CalcStepShared.h"
#include "Development/Src/QuorGame/Battle/Calc/CalcSteps.h"

#include <array>

namespace
{
using FBindings = std::span<const FCalcStepBinding> (*)();
constexpr FBindings GGroups[] = {
    &CalcStepReaction_Bindings,  &CalcStepResult_Bindings, &CalcStepValue_Bindings,
    &CalcStepAttribute_Bindings, &CalcStepBase_Bindings,   &CalcStepFinal_Bindings,
    &CalcStepStatus_Bindings,
};

const std::array<FCalcStepFunction, CALC_STEP_COUNT>& StepTable()
{
    static const std::array<FCalcStepFunction, CALC_STEP_COUNT> Table = []
    {
        std::array<FCalcStepFunction, CALC_STEP_COUNT> T{};
        for (FBindings Group : GGroups)
            for (const FCalcStepBinding& B : Group())
                if (B.Step >= 0 && B.Step < CALC_STEP_COUNT)
                    T[size_t(B.Step)] = B.Function;
        return T;
    }();
    return Table;
}
} // namespace

FCalcStepFunction CalcSteps_Find(int32 Step)
{
    return Step >= 0 && Step < CALC_STEP_COUNT ? StepTable()[size_t(Step)] : nullptr;
}

void CalcSteps_InstallAll()
{
    for (int32 S = 0; S < CALC_STEP_COUNT; ++S)
        if (FCalcStepFunction F = StepTable()[size_t(S)])
            CalcFormula_SetStep(S, F);
}

std::vector<int32> CalcSteps_GetNumbers()
{
    std::vector<int32> Out;
    for (int32 S = 0; S < CALC_STEP_COUNT; ++S)
        if (StepTable()[size_t(S)])
            Out.push_back(S);
    return Out;
}
