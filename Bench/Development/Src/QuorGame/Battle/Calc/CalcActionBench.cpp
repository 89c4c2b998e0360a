// Whole actions per second: the pipeline's result work for one attack and its
// application at the hit frame, on a small fixture battle.
#include "Development/Src/QuorGame/Battle/Calc/CalcDamage.h"
#include "Development/Src/QuorGame/Battle/Calc/CalcResultWork.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleStandInCalls.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleSheetFixture.h"

#include <benchmark/benchmark.h>

static void BM_WholeAction(benchmark::State& State)
{
    FBattleFixture Sheets(32);
    FRecordingBuiltins Builtins;
    Builtins.Fixed(EBuiltin::_Prog_Printff, -1);
    Builtins.Fixed(EBuiltin::_Prog_GetRandom, 0);
    Sheets.Rows<FQuorPlanDatat_battle_sequence_listSt>(PLANDTID_t_battle_sequence_list, 6);
    Sheets.Rows<FQuorPlanDatat_battle_action_hit_logSt>(PLANDTID_t_battle_action_hit_log, 1);
    Sheets.Rows<FQuorPlanDatat_battle_rank_calcSt>(PLANDTID_t_battle_rank_calc, 1);
    Sheets.Rows<FQuorPlanDatat_system_workSt>(PLANDTID_t_system_work, 1);
    Sheets.EnterUnit(0, 0);
    Sheets.EnterUnit(40, -1, 0);
    Sheets.EnterUnit(41, -1, 0);
    Sheets.Union(8).km_union_type = 1;
    Sheets.Row<FQuorPlanDataunit_battle_monsterSt>(PLANDTID_unit_battle_monster, 0).km_demise = -1;
    Sheets.Unit(0).km_str = 40;
    Sheets.Unit(0).km_ap_butsu = 30;
    Sheets.Action(1).km_at_power = 10;
    Sheets.Action(1).km_action_attr = 1u << 8;
    Sheets.Action(1).km_Func = uint16(State.range(0));
    auto& Line = Sheets.Row<FQuorPlanDatat_battle_sequence_listSt>(PLANDTID_t_battle_sequence_list, 0);
    Line.km_command_type = 0;
    Line.km_caster_unit = 0;
    Line.km_target_unit = 41;
    BattleStandInCalls().Reset();
    BattleStandInCalls().Answer(
        "VFX_BR_Function_Hit", [](const std::vector<int32>& A)
        { return UnitDamage_HitCommon(A[0], A[1], 1, A[3], A[8], A[7], A[4], A[5], A[6], A[13]); });
    for (auto _ : State)
    {
        // The target is whole again before every action: hits never run out.
        Sheets.Unit(41).km_hp_max = 1000000;
        Sheets.Unit(41).km_hp_now = 1000000;
        Sheets.Union(8).km_hp_max = 1000000;
        Sheets.Union(8).km_hp_now = 1000000;
        const int32 Id = CalcFunc_CalcResult(0, 41, 1);
        Line.km_calc_work_id = s_short(Id);
        benchmark::DoNotOptimize(Script_SetUnitDamage(0, 6, 1, 0, 0, 0, 0, 0, 41, 1, 0, 0, 0, 0));
        CalcFunc_ResetResultWork(Id);
        Builtins.Clear();
        BattleStandInCalls().Calls.clear();
    }
    State.SetItemsProcessed(State.iterations());
}
BENCHMARK(BM_WholeAction)->Arg(180)->Arg(80);
