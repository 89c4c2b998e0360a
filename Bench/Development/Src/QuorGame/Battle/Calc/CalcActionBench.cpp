// Whole actions per second on the game's own built-in table: the pipeline's
// result work for one attack of unit 0 on monster 41, then its application at
// the hit frame, on a small fixture battle. The figure is the "actions/s"
// counter.
#include "Development/Src/QuorGame/Battle/Calc/CalcDamage.h"
#include "Development/Src/QuorGame/Battle/Calc/CalcResultWork.h"
#include "Development/Src/QuorGame/Battle/Debug/DebugRows.h"
#include "Platform/Core/Random.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleSheetFixture.h"

#include <benchmark/benchmark.h>

namespace
{
void BM_WholeAction(benchmark::State& State)
{
    FBattleFixture Sheets(32);
    Sheets.Rows<FQuorPlanDatat_battle_sequence_listSt>(PLANDTID_t_battle_sequence_list, 6);
    Sheets.Rows<FQuorPlanDatat_battle_action_hit_logSt>(PLANDTID_t_battle_action_hit_log, 1);
    Sheets.Rows<FQuorPlanDatat_battle_rank_calcSt>(PLANDTID_t_battle_rank_calc, 1);
    Sheets.Rows<FQuorPlanDatat_system_workSt>(PLANDTID_t_system_work, 1);
    Sheets.Rows<FQuorPlanDataunit_charactersSt>(PLANDTID_unit_characters, 1);
    // The debug switches, all off, as the game's sheet set has them.
    Sheets.Rows<FForcingRow>(PLANDTID_t_debug_varnik, 1);
    DebugForcing_SetOff(Sheets.Row<FForcingRow>(PLANDTID_t_debug_varnik, 0));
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
    Sheets.Action(1).km_hit_dmgrate[0] = 100;
    auto& HitLog = Sheets.Row<FQuorPlanDatat_battle_action_hit_logSt>(PLANDTID_t_battle_action_hit_log, 0);
    auto& Line = Sheets.Row<FQuorPlanDatat_battle_sequence_listSt>(PLANDTID_t_battle_sequence_list, 0);
    Line.km_command_type = 0;
    Line.km_caster_unit = 0;
    Line.km_target_unit = 41;
    appSRand(1);
    for (auto _ : State)
    {
        // The target is whole again before every action: hits never run out.
        Sheets.Unit(41).km_hp_max = 1000000;
        Sheets.Unit(41).km_hp_now = 1000000;
        Sheets.Union(8).km_hp_max = 1000000;
        Sheets.Union(8).km_hp_now = 1000000;
        HitLog.km_hit_count = 0;
        const int32 Id = CalcFunc_CalcResult(0, 41, 1);
        Line.km_calc_work_id = s_short(Id);
        benchmark::DoNotOptimize(Script_SetUnitDamage(0, 6, 1, 0, 0, 0, 0, 0, 41, 1, 0, 0, 0, 0));
        CalcFunc_ResetResultWork(Id);
    }
    State.counters["actions/s"] = benchmark::Counter(double(State.iterations()), benchmark::Counter::kIsRate);
}
} // namespace

BENCHMARK(BM_WholeAction)->ArgName("formula")->Arg(20)->Arg(180)->Arg(80);
