/*
 * Collects step functions in one table indexed by step number, then hands the filled slots to the
 * calculation formula. Registration has to come before the install, which passes on just the
 * functions present at that moment. The lookup and the number list read the same table.
 */
#include "Development/Src/QuorGame/Battle/Calc/CalcSteps.h"

#include "Platform/Core/Log.h"

#include <array>

namespace
{
// Zero before any registrar runs: constant initialisation precedes the
// dynamic initialisation of every translation unit.
constinit std::array<FCalcStepFunction, CALC_STEP_COUNT> GRegistered{};
} // namespace

bool CalcSteps_Register(int32 Step, FCalcStepFunction Function)
{
    if (Step < 0 || Step >= CALC_STEP_COUNT || !Function)
    {
        GLog->Logf(NAME_Warning, u"Calculation step %d cannot be registered; it is ignored", Step);
        return false;
    }
    if (GRegistered[size_t(Step)])
    {
        GLog->Logf(NAME_Warning, u"Calculation step %d registered twice; the second one is ignored", Step);
        return false;
    }
    GRegistered[size_t(Step)] = Function;
    return true;
}

FCalcStepFunction CalcSteps_Find(int32 Step)
{
    // The range test comes before the indexing, so a number outside the table gives nullptr, just
    // as an unregistered step does.
    return Step >= 0 && Step < CALC_STEP_COUNT ? GRegistered[size_t(Step)] : nullptr;
}

void CalcSteps_InstallAll()
{
    for (int32 S = 0; S < CALC_STEP_COUNT; ++S)
        if (FCalcStepFunction F = GRegistered[size_t(S)])
            CalcFormula_SetStep(S, F);
}

std::vector<int32> CalcSteps_GetNumbers()
{
    std::vector<int32> Out;
    for (int32 S = 0; S < CALC_STEP_COUNT; ++S)
        if (GRegistered[size_t(S)])
            Out.push_back(S);
    return Out;
}
