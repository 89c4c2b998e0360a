// A small battle for the damage tests: player units 0 and 1 in union 0, a
// monster union 8 with units 40 (its leader) and 41, one pending result work
// and one queued sequence line of unit 0 against unit 41.
#pragma once

#include "Development/Src/QuorGame/Battle/Calc/CalcDamage.h"
#include "Development/Src/QuorGame/Battle/Calc/CalcRank.h"
#include "Development/Src/QuorGame/Battle/Flow/BattleHitReaction.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitServices.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleSheetFixture.h"

#include <array>
#include <span>
#include <string>
#include <vector>

class FCalcDamageTest : public FBattleTest
{
protected:
    static constexpr int32 Work = 1;
    static constexpr int32 LineRow = 0;

    void SetUp() override
    {
        FBattleTest::SetUp();
        StandIns->Reset();
        Sheets->Rows<FQuorPlanDatat_battle_sequence_listSt>(PLANDTID_t_battle_sequence_list, 6);
        Sheets->Rows<FQuorPlanDatat_battle_action_hit_logSt>(PLANDTID_t_battle_action_hit_log, 1);
        Sheets->Rows<FQuorPlanDatat_battle_rank_calcSt>(PLANDTID_t_battle_rank_calc, 1);
        Sheets->Rows<FQuorPlanDatadefine_battle_sys_brank_expSt>(PLANDTID_define_battle_sys_brank_exp, 1);
        Sheets->Rows<FQuorPlanDatat_system_workSt>(PLANDTID_t_system_work, 1);
        for (int32 L = 0; L < 6; ++L)
            Line(L).km_command_type = -1;
        Sheets->Union(8).km_union_type = 1;
        for (int32 Unit : {0, 1})
            Enter(Unit, Unit, -1);
        for (int32 Unit : {40, 41})
            Enter(Unit, -1, 0);
        for (int32 Union : {0, 8})
        {
            FUnionBattleRow& N = Sheets->Union(Union);
            N.km_command = N.km_target_union_id = N.km_sub_target_union_id = N.km_last_target_union_id = -1;
            N.km_last_command = N.km_logic_target_union_id = N.km_logic_target_unit = -1;
            Sheets->Union(Union).km_hp_max = 200;
            Sheets->Union(Union).km_hp_now = 200;
            Sheets->Union(Union).km_ap_max = 100;
            Sheets->Union(Union).km_ap_now = 50;
        }
        // The side tension of a battle's start, and the characters' rows the
        // kill presentation reads.
        Main().km_tension_internal = 500;
        Sheets->Rows<FQuorPlanDataunit_charactersSt>(PLANDTID_unit_characters, 4);
        Main().km_active_union_caster = 0;
        Main().km_active_union_target = 8;
        Sheets->Row<FQuorPlanDataunit_battle_monsterSt>(PLANDTID_unit_battle_monster, 0).km_demise = -1;

        // Action 1 lands in one hit.
        Sheets->Action(1).km_hit_dmgrate[0] = 100;
        Line(LineRow).km_command_type = 0;
        Line(LineRow).km_caster_unit = 0;
        Line(LineRow).km_target_unit = 41;
        Line(LineRow).km_calc_work_id = Work;
        Line(LineRow).km_counter_action = 34;
        Result(0, 30);

        // Statuses set through the status control show in the status built-in.
        Builtins->TrackStatusChanges();
    }

    void Enter(int32 Unit, int32 Character, int32 Monster)
    {
        Sheets->EnterUnit(Unit, Character, Monster);
        FUnitBattleRow& R = Sheets->Unit(Unit);
        R.km_hp_max = 100;
        R.km_hp_now = 100;
        // No action planned yet, as the battle's clear leaves a unit.
        R.km_command = R.km_target_union = R.km_target_unit = R.km_last_command = R.km_last_target_unit = -1;
        R.km_pre_command = R.km_post_command = R.km_post_target_unit_id = -1;
    }
    // Result work Work in use, damaging its target by Damage (unit and union).
    void Result(int32 Flags, int32 Damage)
    {
        auto& W = Sheets->Work(Work);
        W.km_FLAG = 1 | Flags;
        W.km_RESULT = 1;
        W.km_TG = 41;
        W.km_TG_UNIT_HP_CHANGE = Damage;
        W.km_TG_UNION_HP_CHANGE = Damage;
    }
    FQuorPlanDatat_battle_sequence_listSt& Line(int32 Row)
    {
        return Sheets->Row<FQuorPlanDatat_battle_sequence_listSt>(PLANDTID_t_battle_sequence_list, Row);
    }
    FQuorPlanDatat_battle_mainworkSt& Main()
    {
        return Sheets->Row<FQuorPlanDatat_battle_mainworkSt>(PLANDTID_t_battle_mainwork, 0);
    }
    int32 Calls(const char* Name) const { return StandIns->CountOf(Name); }
    // (index, status) of the statuses applied or released through a status built-in.
    std::vector<std::pair<int32, int32>> StatusCalls(EBuiltin Id) const
    {
        return Builtins->StatusCallsOf(Id);
    }
    // (unit, timeline, bind) of the timelines started over units, but for
    // the status pop-ups.
    std::vector<std::array<int32, 3>> Timelines() const
    {
        std::vector<std::array<int32, 3>> Out;
        for (const auto& T : Builtins->UnitTimelines())
            if (T[1] < STATUS_POPUP_VORL_FIRST)
                Out.push_back(T);
        return Out;
    }
    int32 Hp(int32 Unit) const { return Sheets->Unit(Unit).km_hp_now; }
    std::vector<int32> ArgsOf(const char* Name, size_t Nth = 0) const
    {
        const auto C = StandIns->CallsOf(Name);
        return Nth < C.size() ? C[Nth].Args : std::vector<int32>{};
    }
};
