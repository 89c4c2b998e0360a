// The scenario's variant for the battle windows: three player unions, the
// last a guest union, against the two monster unions, one of them locked up
// with the party's first union once the battle has entered them.
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleScenario.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
class BattleScenarioVariant : public FBattleContentTest
{
};

TEST_F(BattleScenarioVariant, EntersThreePlayerUnionsWithAGuestAndLocksOneMonsterUnionUp)
{
    BattleScenario_SetupVariant();
    FSequencePlayer Player;
    Player.AnswerOn(*Builtins);
    std::vector<int32> Types;
    std::vector<int32> Units;
    int32 Locked = -1;
    Player.OnMenu = [&]
    {
        if (!Types.empty())
            return;
        for (int32 Union = 0; Union < SCENARIO_VARIANT_UNIONS; ++Union)
        {
            const FUnionBattleRow* R = BattleUnion_FindRow(Union);
            Types.push_back(R && R->km_is_enable_menu ? int32(R->km_union_type) : -1);
            Units.push_back(int32(BattleScenario_LivingUnits(Union).size()));
        }
        BattleScenario_LockUpVariant();
        Locked = BattleUnion_IsLockUp2Target(SCENARIO_VARIANT_LOCKED_UNION, 0);
    };
    appSRand(1u);
    Script_InitBattleMain();
    Player.Run(SCENARIO_MAX_FRAMES);
    EXPECT_EQ(Types, (std::vector<int32>{0, 0, SCENARIO_VARIANT_GUEST_TYPE}));
    EXPECT_EQ(Units, (std::vector<int32>{1, 1, 1}));
    EXPECT_EQ(Locked, 1);
}
} // namespace
