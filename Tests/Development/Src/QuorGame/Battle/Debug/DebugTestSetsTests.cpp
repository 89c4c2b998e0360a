/*
 * Runs the debug set-up and stepping routines on small hand-made sheets and checks the rows they
 * write, the values they return and the built-in calls they make. Tests that look at calls go
 * through the fixture's recorder, whose log grows over the whole test, so a later count includes
 * the earlier calls unless the test clears it.
 */
#include "Development/Src/QuorGame/Battle/Debug/DebugTestSets.h"

#include "BattleDebugFixture.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/RecordingBuiltins.h"

#include <vector>

namespace
{
using FReinforceRow = FQuorPlanDatat_encount_reinforceSt;
using FCalls = std::vector<std::vector<int32>>;

class DebugTestSets : public FBattleDebugTest
{
protected:
    FCalls ArgsOf(EBuiltin Id) const
    {
        FCalls Out;
        for (const FBuiltinCall& C : Builtins.CallsOf(Id))
            Out.push_back(C.Args);
        return Out;
    }
    FReinforceRow& Reinforce(int32 R)
    {
        return *reinterpret_cast<FReinforceRow*>(Set->Sheets[PLANDTID_t_encount_reinforce].GetRow(R));
    }
    FRecordingBuiltins Builtins;
};

TEST_F(DebugTestSets, GerlundStepsEndAtTheSixtieth)
{
    EXPECT_EQ(GerlundDebug_Init(), 0);
    for (int32 Step = 1; Step < 60; ++Step)
        ASSERT_EQ(GerlundDebug_Step(), 0) << Step;
    EXPECT_EQ(GerlundDebug_Step(), 1);
    EXPECT_EQ(GerlundDebug_Step(), 1);
    // 59 + 1 + 1 steps have run, so the step past the end still draws its random number.
    EXPECT_EQ(Builtins.CountOf(EBuiltin::_Prog_GetRandom), 61);
    EXPECT_EQ(GerlundDebug_Init(), 0);
    EXPECT_EQ(GerlundDebug_Step(), 0) << "the count starts again";
}

TEST_F(DebugTestSets, HitLevelShares)
{
    struct FCase
    {
        int32 Level, Hits, Share;
    };
    // Level 2 with one hit and level -1 lie outside the levels of their hit count and give 0,
    // while hit counts 0 and 5 give the whole 100.
    for (const FCase C : {FCase{0, 1, 30}, FCase{1, 1, 70}, FCase{2, 1, 0}, FCase{2, 2, 50}, FCase{3, 3, 40},
                          FCase{4, 4, 40}, FCase{-1, 4, 0}, FCase{0, 5, 100}, FCase{0, 0, 100}})
        EXPECT_EQ(DebugUnitDamage_GetHitLevelDamageRate(C.Level, C.Hits), C.Share)
            << C.Level << "/" << C.Hits;
}

TEST_F(DebugTestSets, UnitGridStopsAtEightyUnits)
{
    Rows(PLANDTID_unit_characters, int32(sizeof(FQuorPlanDataunit_charactersSt)), 1, false);
    auto& C =
        *reinterpret_cast<FQuorPlanDataunit_charactersSt*>(Set->Sheets[PLANDTID_unit_characters].GetRow(0));
    C.km_use_cylinder = 1;
    C.km_cylinder_radius = 20;
    C.km_cylinder_height = 10;
    DebugBattle_CreateBattleUnit_FR(100, 0);
    const FCalls Created = ArgsOf(EBuiltin::_Prog_CreateUnitModel);
    ASSERT_EQ(Created.size(), 80u);
    // Unit 0 at column 0, row 0; unit 79 at column 9, row 7.
    EXPECT_EQ((std::vector<int32>(Created[0].begin(), Created[0].begin() + 4)),
              (std::vector<int32>{0, 0, -90, -45}));
    // Ten units make a row, so 79 is column 9, row 7. The steps equal the cylinder radius and
    // height set above: -90 + 20 * 9 = 90 and -45 + 10 * 7 = 25.
    EXPECT_EQ((std::vector<int32>(Created[79].begin(), Created[79].begin() + 4)),
              (std::vector<int32>{79, 0, 90, 25}));
    Builtins.Calls.clear();
    DebugBattle_CreateBattleUnit_FR(3, -4);
    EXPECT_EQ(Builtins.CountOf(EBuiltin::_Prog_CreateUnitModel), 3) << "a negative model is model 0";
}

TEST_F(DebugTestSets, FakeReinforcementsSpreadTheirAngles)
{
    Rows(PLANDTID_t_encount_reinforce, int32(sizeof(FReinforceRow)), 26);
    DebugBattle_CreateFakeReinforce2(0, 100);
    EXPECT_EQ(Builtins.Calls.size(), 0u) << "no entry: nothing at all";
    DebugBattle_CreateFakeReinforce2(4, 100);
    // Four entries share a turn of 65536, which is 16384 each: 100, 16484, 32868 and 49252.
    for (int32 I = 0; I < 4; ++I)
        EXPECT_EQ(Reinforce(I).km_appear_angle, 100 + 16384 * I) << I;
}

TEST_F(DebugTestSets, ReinforcementTestPattern)
{
    Rows(PLANDTID_t_encount_reinforce, int32(sizeof(FReinforceRow)), 26);
    DebugBattle_FillTestDataEncountReinforce();
    EXPECT_EQ(Reinforce(3).km_stat, 1);
    EXPECT_EQ(Reinforce(13).km_appear_angle, 10);
    EXPECT_EQ(Reinforce(13).km_turn, 2);
    EXPECT_EQ(Reinforce(13).km_sub_order, 4);
    EXPECT_EQ(Reinforce(2).km_is_friend_call, 1);
    // 25 is the last of the 26 rows, so this also shows that the fill reaches the end of the
    // sheet.
    EXPECT_EQ(Reinforce(25).km_appear_angle, 6);
}

TEST_F(DebugTestSets, EndianPatternWritesItsThreeGroups)
{
    TestBattleWriteDataForEndianCheck();
    const auto Int = [this](int32 N) { return Peek<int32>(PLANDTID_t_debug_work, 0, 4 * N); };
    EXPECT_EQ(Int(20), 0xFF);
    EXPECT_EQ(uint32(Int(26)), 0xFFFFFFu);
    // Compared as unsigned because the top bit is set: read as int32 the value would be negative.
    EXPECT_EQ(uint32(Int(35)), 0xFF000000u);
    EXPECT_EQ(uint32(Int(42)), 0xFFFFFFFFu);
    EXPECT_EQ(uint32(Int(52)), 0xDEADFACEu);
}

TEST_F(DebugTestSets, CollisionStepTakesTheFirstButtonPressed)
{
    TestBattleCollisionTestInit();
    // Two buttons are down in the same frame, yet one move is expected, so the step must stop at
    // the first button it finds.
    Builtins.Answer(EBuiltin::_Prog_GetGamePadTrg,
                    [](const BuiltinArgs& A) { return A.Int(2) == 9 || A.Int(2) == 10; });
    TestBattleCollisionTestStep();
    const FCalls Moves = ArgsOf(EBuiltin::_Prog_SetPosUnitModel);
    ASSERT_EQ(Moves.size(), 1u);
    EXPECT_EQ((std::vector<int32>(Moves[0].begin() + 1, Moves[0].end())),
              (std::vector<int32>{0, 204, 0xBFFF}));
    Builtins.Fixed(EBuiltin::_Prog_GetGamePadTrg, 0);
    TestBattleCollisionTestStep();
    // The log was not cleared, so the 1 is still the move of the first step.
    EXPECT_EQ(Builtins.CountOf(EBuiltin::_Prog_SetPosUnitModel), 1) << "no button: nothing";
}

TEST_F(DebugTestSets, MotionCounterNeverGoesBelowZero)
{
    TestBattleManyPeopleLoadTestInit();
    Builtins.Answer(EBuiltin::_Prog_GetGamePadTrg, [](const BuiltinArgs& A) { return A.Int(2) == 0; });
    TestBattleUnitMotionControl();
    // Button 0 lowers the counter and button 1 raises it. Lowering from 0 leaves 0 but still sets
    // the motion, which is why three calls are expected below for a final value of 2.
    EXPECT_EQ(Work(0).km_test_work_a, 0);
    Builtins.Answer(EBuiltin::_Prog_GetGamePadTrg, [](const BuiltinArgs& A) { return A.Int(2) == 1; });
    TestBattleUnitMotionControl();
    TestBattleUnitMotionControl();
    EXPECT_EQ(Work(0).km_test_work_a, 2);
    const FCalls Motions = ArgsOf(EBuiltin::_Prog_UnitSetMotionType);
    ASSERT_EQ(Motions.size(), 3u);
    EXPECT_EQ(Motions.back()[1], 2);
}
} // namespace
