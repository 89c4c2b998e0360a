// The test kit's sequence player on a small engagement: the set plays in its
// order through the callbacks and the hit path, each action lands once and
// its result work is freed.
#include "Development/Src/QuorGame/Battle/Calc/CalcResultWork.h"
#include "Tests/Development/Src/QuorGame/Battle/Flow/FlowTestFixture.h"

namespace
{
class SequencePlayer : public FFlowTest
{
protected:
    void SetUp() override
    {
        FFlowTest::SetUp();
        Player.AnswerOn(*Builtins);
        Sheets->Rows<FQuorPlanDatat_battle_action_hit_logSt>(PLANDTID_t_battle_action_hit_log, 1);
        // The plain action: one physical hit of the damage formula.
        auto& A = Sheets->Action(PlainAction);
        A.km_hit_dmgrate[0] = 100;
        A.km_Func = 180;
        A.km_at_power = 10;
        A.km_action_attr = 1u << 8;
        const std::pair<int32, int32> Costs[] = {{0, 10}, {1, 30}, {2, 20}, {40, 25}, {41, 5}};
        for (auto [Unit, Base] : Costs)
        {
            Sheets->Unit(Unit).km_base_cost = u_char(Base);
            Sheets->Unit(Unit).km_str = 20;
            Sheets->Unit(Unit).km_hp_max = Sheets->Unit(Unit).km_hp_now = 1000;
        }
        for (int32 N : {0, 8})
            Sheets->Union(N).km_hp_max = Sheets->Union(N).km_hp_now = 5000;
    }
    int32 Run(EBuiltin Id) { return Battle_CallBuiltin(Id, 0); }
    FSequencePlayer Player;
};

TEST_F(SequencePlayer, PlaysTheSetInOrderAndLandsEachActionOnce)
{
    BattleSequence_CreateSequenceVS(0, 8, 1, 1, -1, 0, 0, 0, 0, 0, 0);
    const std::vector<int32> Order = Casters();
    ASSERT_EQ(Order.size(), 5u);
    Run(EBuiltin::_Prog_InitBtlCmdSeq);
    Run(EBuiltin::_Prog_RunBtlCmdSeq);
    EXPECT_EQ(Run(EBuiltin::_Prog_IsRunBtlCmdSeq), 1) << "the set waits for the next frame";

    Player.PlaySet();
    EXPECT_EQ(Run(EBuiltin::_Prog_IsRunBtlCmdSeq), 0);
    std::vector<int32> Played;
    for (const auto& P : Player.Played)
        Played.push_back(P[0]);
    EXPECT_EQ(Played, Order);
    EXPECT_EQ(Player.Hits, 5) << "one attack each, no extra hit level";
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_PellMenu_RequestHitSignal), 5);
    for (int32 Unit : {0, 40})
        EXPECT_LT(Sheets->Unit(Unit).km_hp_now, 1000) << Unit << " was hit";
    for (int32 Work = 0; Work < 8; ++Work)
        EXPECT_EQ(CalcFunc_GetResultFlag_IsValid(Work), 0) << "result work " << Work << " is freed";
    EXPECT_EQ(Main().km_sequence_now, 4);
}
} // namespace
