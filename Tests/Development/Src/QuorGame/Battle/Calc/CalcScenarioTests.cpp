// Whole actions: the pipeline computes a result work from the fixture battle,
// the hit frame applies it, and the sheets show the outcome.
#include "Development/Src/QuorGame/Battle/Calc/CalcDamage.h"
#include "Development/Src/QuorGame/Battle/Calc/CalcReadout.h"
#include "Development/Src/QuorGame/Battle/Calc/CalcResultWork.h"
#include "Tests/Development/Src/QuorGame/Battle/Calc/CalcDamageTestFixture.h"

#include <algorithm>

namespace
{
constexpr int32 ACT = 1;
constexpr int32 CASTER = 0;
constexpr int32 TARGET = 41;

class CalcScenario : public FCalcDamageTest
{
protected:
    void SetUp() override
    {
        FCalcDamageTest::SetUp();
        Sheets->Unit(CASTER).km_str = 40;
        Sheets->Unit(CASTER).km_ap_butsu = 30;
        Sheets->Unit(TARGET).km_dp_buts = 5;
        Sheets->Action(ACT).km_at_power = 10;
        Sheets->Action(ACT).km_action_attr = 1u << 8; // physical
    }
    // One action: the result work, then its hit on the target.
    int32 Act(int32 Formula, int32 Reaction, int32& Bits)
    {
        Sheets->Action(ACT).km_Func = uint16(Formula);
        const int32 Id = CalcFunc_CalcResult(CASTER, TARGET, ACT);
        if (Id < 0)
            return Id;
        Line(LineRow).km_calc_work_id = s_short(Id);
        Bits = Script_SetUnitDamage(LineRow, 6, Reaction, 0, CASTER, 0, 0, 0, TARGET, ACT, 0, 0, 0, 0);
        return Id;
    }
};

TEST_F(CalcScenario, WholeActionsChangeTheSheetsAsComputed)
{
    struct FCase
    {
        int32 Formula, Random, TargetHp;
        int32 Reaction; // 1 hit, 3 avoid
    };
    const FCase Cases[] = {
        {180, 0, 100, 1},                                     // damage beyond the target's HP kills
        {182, 99, 100, 1}, {80, 0, 20, 1},                    // a recovery, capped at hp_max
        {80, 0, 90, 1},    {104, 0, 50, 1}, {180, 0, 100, 3}, // avoided

    };
    for (const FCase& C : Cases)
    {
        // Every action starts from a fresh battle (a kill stays on the sheets).
        TearDown();
        SetUp();
        Builtins->Fixed(EBuiltin::_Prog_GetRandom, C.Random);
        Sheets->Unit(TARGET).km_hp_now = C.TargetHp;
        Sheets->Union(8).km_hp_now = 200;
        int32 Bits = -1;
        const int32 Id = Act(C.Formula, C.Reaction, Bits);
        ASSERT_GE(Id, 0) << C.Formula;
        const auto& W = Sheets->Work(Id);
        const int32 Change = W.km_TG_UNIT_HP_CHANGE;
        EXPECT_EQ(CalcFunc_GetResultFlag_IsValid(Id), 1);
        EXPECT_EQ(W.km_CT, CASTER);
        EXPECT_EQ(W.km_TG, TARGET);
        EXPECT_NE(Change, 0) << "formula " << C.Formula << " computes a change";
        const int32 Hp = Sheets->Unit(TARGET).km_hp_now;
        if (C.Reaction == 1)
        {
            // Positive changes are damage, negative ones recovery.
            const int32 Expected = std::clamp(C.TargetHp - Change, 0, 100);
            EXPECT_EQ(Hp, Expected) << "formula " << C.Formula << " change " << Change;
            EXPECT_EQ(Bits & UNIT_DAMAGE_KILLED, Expected == 0 ? UNIT_DAMAGE_KILLED : 0);
        }
        else
        {
            EXPECT_EQ(Hp, C.TargetHp) << "an avoided hit changes nothing";
            EXPECT_EQ(Bits, 0);
        }
        EXPECT_EQ(Builtins->FailedAsserts(), std::vector<std::string>{}) << C.Formula;
        CalcFunc_ResetResultWork(Id);
    }
}
} // namespace
