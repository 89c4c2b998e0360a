/*
 * Tests how battle actions and result works move tension at three levels: a unit's own value, its
 * union's total and the team value in the battle main work. Acts add to unit, union or team; unit
 * tension is then folded into the union, and the team value selects a band that gives the union a
 * status. The fixture sets both tensions to 500 and all rates to 100, so a test changes only what
 * it is about. Status and random calls go through recorded built-ins, which tests read back or
 * script. Several tables reset the tensions in each pass, because the functions under test
 * accumulate.
 */
#include "Development/Src/QuorGame/Battle/Calc/CalcTension.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitServices.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleSheetFixture.h"

#include <optional>

namespace
{
using FActRow = FQuorPlanDatadefine_battle_sys_tension_actSt;

class CalcTension : public FBattleTest
{
protected:
    void SetUp() override
    {
        FBattleTest::SetUp();
        StandIns->Reset();
        // Four rows exist, so act 99 can stand for an act without a row.
        Sheets->Rows<FActRow>(PLANDTID_define_battle_sys_tension_act, 4);
        // Rate rows: level rate int8 at byte 1, morale rate int32 at byte 4.
        Sheets->Rows<FQuorPlanDatadefine_battle_sys_tension_rankSt>(PLANDTID_define_battle_sys_tension_rank,
                                                                    3, 8);
        Sheets->Rows<FQuorPlanDatadefine_battle_sys_tension_moralSt>(PLANDTID_define_battle_sys_tension_moral,
                                                                     3, 8);
        // 100 is the neutral percentage: multiplying or dividing by it leaves the team change as
        // it was.
        for (int32 R = 0; R < 3; ++R)
        {
            LevelRate(R, 100);
            MoralRate(R, 100);
        }
        // The ally mark on the union type decides the sign of a team change. Units of union type 0
        // raise the team value by gaining, and those of type 1 lower it.
        Sheets->Row<FQuorPlanDatadefine_union_typeSt>(PLANDTID_define_union_type, 0).km_is_ally = 1;
        Sheets->Union(8).km_union_type = 1; // the enemy's union type
        Sheets->EnterUnit(0, 0);
        Sheets->EnterUnit(1, 1);
        Sheets->EnterUnit(40, -1, 0);
        Team() = 500;
        Sheets->Union(0).km_tension = 500;
    }
    // The rate is narrowed to int8, so a case can't use more than 127 here. Morale rates are int32
    // and may be 200.
    void LevelRate(int32 Row, int32 Rate)
    {
        Sheets->Poke<int8>(PLANDTID_define_battle_sys_tension_rank, Row, 1, int8(Rate));
    }
    void MoralRate(int32 Row, int32 Rate)
    {
        Sheets->Poke<int32>(PLANDTID_define_battle_sys_tension_moral, Row, 4, Rate);
    }
    FActRow& Act(int32 Row) { return Sheets->Row<FActRow>(PLANDTID_define_battle_sys_tension_act, Row); }
    s_int& Team()
    {
        return Sheets->Row<FQuorPlanDatat_battle_mainworkSt>(PLANDTID_t_battle_mainwork, 0)
            .km_tension_internal;
    }
    // The union statuses applied (or released) through the status built-ins.
    std::vector<int32> StatusCalls(EBuiltin Id)
    {
        std::vector<int32> Out;
        // The union id is dropped, so callers can check which statuses were used and in what
        // order, but not on which union.
        for (const auto& [Union, Status] : Builtins->StatusCallsOf(Id))
            Out.push_back(Status);
        return Out;
    }
};

// Each limit is tested from both sides. From 900 the status is 24, from 800 it is 23, from 700 it
// is 22; 300 to 699 gives none; below 300 it is 25, below 200 it is 26 and below 100 it is 27.
TEST_F(CalcTension, TeamTensionBandsGiveTheirUnionStatus)
{
    struct FCase
    {
        int32 Team;
        std::optional<int32> Status;
    };
    const FCase Cases[] = {{1000, 24}, {900, 24}, {899, 23}, {800, 23}, {799, 22}, {700, 22}, {699, {}},
                           {300, {}},  {299, 25}, {200, 25}, {199, 26}, {100, 26}, {99, 27},  {0, 27}};
    for (const FCase& C : Cases)
    {
        Builtins->Clear();
        Team() = C.Team;
        EXPECT_EQ(_CalcFunc_ApplyTensionStatus(), 0);
        const std::vector<int32> Expected = C.Status ? std::vector<int32>{*C.Status} : std::vector<int32>{};
        EXPECT_EQ(StatusCalls(EBuiltin::_Prog_BattleUnion_ApplyBadStatus), Expected) << "team " << C.Team;
    }
}

// Entering the top band adds 50 to the union once, 500 to 550, and entering the bottom band takes
// 50 away again. The menu copy has to follow the total.
TEST_F(CalcTension, NewTopAndBottomBandsMoveTheUnionTensionOnce)
{
    Team() = 950;
    _CalcFunc_ApplyTensionStatus();
    EXPECT_EQ(Sheets->Union(0).km_tension, 550);
    EXPECT_EQ(Sheets->Union(0).km_tension_menu, 550);
    // Already carrying it: no second set, no second gain.
    Builtins->SetUnionStatus(0, 24);
    Builtins->Clear();
    _CalcFunc_ApplyTensionStatus();
    EXPECT_TRUE(StatusCalls(EBuiltin::_Prog_BattleUnion_ApplyBadStatus).empty());
    EXPECT_EQ(Sheets->Union(0).km_tension, 550);

    Team() = 50;
    _CalcFunc_ApplyTensionStatus();
    EXPECT_EQ(Sheets->Union(0).km_tension, 500);
    // A band status that the status control refuses gives nothing.
    Builtins->SetUnionStatus(0, 40);
    // Status 40, which the union now carries, denies status 26 through bit 26 of its first deny
    // word. Team 120 lies in the band of 26, so the application is refused and the union stays at
    // 500.
    Sheets->Row<FStatusUnionCheckRow>(PLANDTID_battle_status_union_chk, 40).km_deny_status[0] = 1u << 26;
    Team() = 120;
    _CalcFunc_ApplyTensionStatus();
    EXPECT_EQ(Sheets->Union(0).km_tension, 500);
}

// The statuses are set as 26 then 23 but released as 23 then 26, so the order follows the status
// number and not the order of arrival.
TEST_F(CalcTension, NeutralBandClearsCarriedBandStatusesInOrder)
{
    Builtins->SetUnionStatus(0, 26);
    Builtins->SetUnionStatus(0, 23);
    Builtins->SetUnionStatus(9, 22); // an enemy union is left alone
    Team() = 500;
    _CalcFunc_ApplyTensionStatus();
    EXPECT_EQ(StatusCalls(EBuiltin::_Prog_BattleUnion_ReleaseBadStatus), (std::vector<int32>{23, 26}));
    EXPECT_TRUE(StatusCalls(EBuiltin::_Prog_BattleUnion_ApplyBadStatus).empty());
}

// The union receives the act value plus a base: the unit's own 10 on a gain, 40 + 10 = 50, and the
// other unit's 7 on a loss, -40 - 7 = -47. The team change uses the style value 5 instead, is
// divided by 5 and then scaled by the level and morale rates.
TEST_F(CalcTension, UnitValueMovesUnitUnionAndTeamTension)
{
    Sheets->Unit(0).km_tension_base = 10;
    Sheets->Unit(0).km_tension_style = 5;
    Sheets->Unit(0).km_btl_lv = 5;
    Sheets->Unit(40).km_btl_lv = 5;
    Sheets->Unit(40).km_tension_base = 7;
    struct FCase
    {
        int32 Value;
        int32 LevelDiff; // unit level minus the other's
        int32 Rank2Rate;
        int32 MoralRow0;
        int32 Union;
        int32 Team;
    };
    // The size of the level difference picks the rate row, ending at row 2, and its sign picks the
    // direction. A gain is multiplied by the rate when the unit is stronger and divided by it when
    // weaker, while a loss is divided when stronger. Integer division drops the fraction towards
    // zero: 10.8 becomes 10 and -7.5 becomes -7.
    const FCase Cases[] = {
        {15, 0, 100, 100, 525, 500},  // |v| below 20: no team change
        {40, 0, 100, 100, 550, 509},  // (40 + 5) / 5 = 9
        {40, 0, 100, 200, 550, 518},  // morale rate 200
        {40, -2, 120, 100, 550, 507}, // other is stronger: 9 * 100 / 120
        {40, 2, 120, 100, 550, 510},  // unit is stronger: 120 * 9 / 100
        {40, 9, 120, 100, 550, 510},  // beyond the last row: the last row
        {40, 2, -5, 100, 550, 500},   // a rate below 1 counts as 1: 1 * 9 / 100
        {-40, 0, 100, 100, 453, 491}, // loss: (-40 - 5) / 5 = -9; pending -40 - 7
        {-40, 2, 120, 100, 453, 493}, // loss when stronger: -9 * 100 / 120
    };
    for (const FCase& C : Cases)
    {
        Team() = 500;
        Sheets->Union(0).km_tension = 500;
        // Unit 0 stays at level 5, so the difference is produced by moving the other unit's level.
        Sheets->Unit(40).km_btl_lv = s_short(5 - C.LevelDiff);
        LevelRate(2, C.Rank2Rate);
        MoralRate(0, C.MoralRow0);
        Act(1).km_unit_value = s_short(C.Value);
        EXPECT_EQ(_CalcFunc_ApplyTension(0, 40, 1), 0);
        EXPECT_EQ(Sheets->Union(0).km_tension, C.Union) << "value " << C.Value << " diff " << C.LevelDiff;
        EXPECT_EQ(Team(), C.Team) << "value " << C.Value << " diff " << C.LevelDiff;
        EXPECT_EQ(Sheets->Unit(0).km_tension, 0) << "folded into the union";
    }
}

TEST_F(CalcTension, EnemyGainLowersTheTeamTension)
{
    Act(1).km_unit_value = 40;
    _CalcFunc_ApplyTension(40, 0, 1);
    EXPECT_EQ(Team(), 492); // (40 + 0) / 5 = 8 against the player's side
}

// Both act values are non-zero, so unchanged tensions prove that the call gave up early. It still
// returns 0, which means callers can't tell this from success.
TEST_F(CalcTension, NoUnitNoTension)
{
    Act(1).km_unit_value = 60;
    Act(1).km_team_value = 60;
    for (int32 Unit : {-1, 80})
        EXPECT_EQ(_CalcFunc_ApplyTension(Unit, 0, 1), 0);
    EXPECT_EQ(_CalcFunc_ApplyTension(0, 40, 99), 0) << "an act without a row";
    EXPECT_EQ(Team(), 500);
    EXPECT_EQ(Sheets->Union(0).km_tension, 500);
}

// The team part needs the other unit's level, so without that unit it is skipped and an assert is
// recorded. The union part doesn't depend on it and still adds 60.
TEST_F(CalcTension, UnitValueWithoutOtherUnitIsReportedAndLeavesTheTeam)
{
    Act(1).km_unit_value = 60;
    _CalcFunc_ApplyTension(0, -1, 1);
    EXPECT_EQ(Builtins->FailedAsserts(),
              (std::vector<std::string>{"\t:_CalcFunc_ApplyTension: Need SubUnitId.\n"}));
    EXPECT_EQ(Team(), 500);
    EXPECT_EQ(Sheets->Union(0).km_tension, 560);
}

// In the low bands a union gain of 10 becomes 12, 13 or 30 for statuses 25, 26 and 27, while a
// loss stays at -10. The team value is added unscaled in every case, and this path needs no other
// unit.
TEST_F(CalcTension, UnionGainsAreScaledInTheLowBandsAndLossesAreNot)
{
    struct FCase
    {
        int32 Status;
        int32 Value;
        int32 Union;
    };
    const FCase Cases[] = {{-1, 10, 510}, {25, 10, 512},  {26, 10, 513},
                           {27, 10, 530}, {26, -10, 490}, {27, -10, 490}};
    for (const FCase& C : Cases)
    {
        // A new recorder drops the status set by the previous case. The reset ends the old one
        // before the new one is constructed; assignment alone would have both alive for a moment.
        Builtins.reset();
        Builtins = std::make_unique<FRecordingBuiltins>();
        if (C.Status >= 0)
            Builtins->SetUnionStatus(0, C.Status);
        Sheets->Union(0).km_tension = 500;
        Act(2).km_union_value = s_short(C.Value);
        Act(2).km_team_value = 7;
        Team() = 500;
        _CalcFunc_ApplyTension(0, -1, 2);
        EXPECT_EQ(Sheets->Union(0).km_tension, C.Union) << "status " << C.Status << " value " << C.Value;
        EXPECT_EQ(Sheets->Union(0).km_tension_hendo, 0);
        EXPECT_EQ(Team(), 507);
    }
}

// The total is union plus pending plus living units, then limited to 0 to 1000: 900 + 200 + 100
// gives 1000, 20 - 150 + 100 gives 0, and 400 + 50 + 100 gives 550. What was folded is zeroed so
// it can't count twice, while the dead unit keeps its 77.
TEST_F(CalcTension, UnionTotalIsClampedAndOnlyLivingUnitsAreFolded)
{
    struct FCase
    {
        int32 Tension;
        int32 Hendo;
        int32 Expected;
    };
    const FCase Cases[] = {{900, 200, 1000}, {20, -150, 0}, {400, 50, 550}};
    for (const FCase& C : Cases)
    {
        Builtins->SetUnitStatus(1, 1); // unit 1 is dead
        Sheets->Union(0).km_tension = s_short(C.Tension);
        Sheets->Union(0).km_tension_hendo = s_short(C.Hendo);
        Sheets->Unit(0).km_tension = 100;
        Sheets->Unit(1).km_tension = 77;
        EXPECT_EQ(_CalcFunc_AdjustUnionTension(0), -1);
        EXPECT_EQ(Sheets->Union(0).km_tension, C.Expected);
        EXPECT_EQ(Sheets->Union(0).km_tension_menu, C.Expected);
        EXPECT_EQ(Sheets->Union(0).km_tension_hendo, 0);
        EXPECT_EQ(Sheets->Unit(0).km_tension, 0);
        EXPECT_EQ(Sheets->Unit(1).km_tension, 77);
    }
}

// The work's morale amounts are losses of the target. Kind 1 changes nothing; kind 0 takes 20 from
// the target's union and 30 from the team.
TEST_F(CalcTension, ResultWorkMoraleIsAppliedOnlyForKindZero)
{
    auto& Work = Sheets->Work(2);
    Work.km_TG = 3;
    Work.km_TG_MORAL_UNION = 20;
    Work.km_TG_MORAL_TEAM = 30;
    EXPECT_EQ(_CalcFunc_AdjustTensionOneByCalcWork(2, 1), 0);
    EXPECT_EQ(Sheets->Union(0).km_tension, 500);
    EXPECT_EQ(Team(), 500);

    EXPECT_EQ(CalcFunc_AdjustTensionByCalcWork(2), 0);
    EXPECT_EQ(Sheets->Union(0).km_tension, 480);
    EXPECT_EQ(Team(), 470);

    // The team change is reversed for an enemy, 470 + 30 = 500, but its own union still loses 20.
    Work.km_TG = 42; // an enemy target: the team gains
    Sheets->Union(8).km_tension = 300;
    EXPECT_EQ(_CalcFunc_AdjustTensionBothByCalcWork(2), 0);
    EXPECT_EQ(Sheets->Union(8).km_tension, 280);
    EXPECT_EQ(Team(), 500);

    Work.km_TG = -1; // no target unit: nothing to change
    EXPECT_EQ(_CalcFunc_AdjustTensionOneByCalcWork(2, 0), 0);
    EXPECT_EQ(Team(), 500);
}

// A positive amount is divided among the living units of the first unit's side, 30 / 3 = 10, and a
// negative one among those of the other side. With nobody left alive the amount is returned
// undivided, which avoids a division by zero.
TEST_F(CalcTension, SharedTensionAndFumbleState)
{
    Sheets->EnterUnit(2, 2);
    EXPECT_EQ(_CalcFunc_AdjustUnitModifiedTension(0, 40, 30), 10);   // three living units
    EXPECT_EQ(_CalcFunc_AdjustUnitModifiedTension(0, 40, -30), -30); // one living enemy
    Builtins->SetUnitStatus(40, 1);
    EXPECT_EQ(_CalcFunc_AdjustUnitModifiedTension(0, 40, -30), -30); // none left: unchanged

    // Without union status 3 the answer is 0 before a random number is drawn.
    EXPECT_EQ(CalcFunc_GetFambleState(0), 0);
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_GetRandom), 0);
    Builtins->SetUnionStatus(0, 3);
    Sheets->Unit(0).km_tension = 100; // chance 40
    // The roll must be below the chance: against 40, a 39 fumbles and a 40 doesn't.
    Builtins->Queue(EBuiltin::_Prog_GetRandom, {39, 40});
    EXPECT_EQ(CalcFunc_GetFambleState(0), 1);
    EXPECT_EQ(CalcFunc_GetFambleState(0), 0);
    Sheets->Unit(0).km_tension = 1000; // clamped to 100
    // 99 is the highest roll that a chance of 100 still has to cover.
    Builtins->Queue(EBuiltin::_Prog_GetRandom, {99});
    EXPECT_EQ(CalcFunc_GetFambleState(0), 1);
}
} // namespace
