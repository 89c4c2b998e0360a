// Gambit evaluations per second on the game's own built-in table: one
// condition of a family, evaluated for union 0 of a full battle of 16 unions
// of five units. The figure is the "evaluations/s" counter.
#include "Development/Src/QuorGame/Battle/AI/LogicGambit.h"
#include "Platform/Core/Random.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleSheetFixture.h"

#include <benchmark/benchmark.h>

#include <iterator>

namespace
{
constexpr int32 Key(int32 Sheet, int32 Row)
{
    return (Sheet << 16) | Row;
}

struct FCondition
{
    int32 Kind, Subject, V1, V2;
};
// A few conditions of each family; the caster unit is set for unit kinds.
const FCondition GStatistics[] = {{15, 18, 0, 0}, {15, 97, 0, 0}, {4, 82, 0, 0}, {4, 94, 0, 0}};
const FCondition GUnitTests[] = {
    {4, 148, Key(PLANDTID_unit_class, 1), 0},
    {4, 152, Key(PLANDTID_unit_class_category, 4), 2},
    {4, 157, 0, 0},
    {4, 440, Key(PLANDTID_battle_status_unit, 3), 0},
};
const FCondition GUnionUnits[] = {
    {15, 180, Key(PLANDTID_unit_class, 1), 2},
    {15, 212, Key(PLANDTID_unit_class, 1), 0},
    {15, 608, Key(PLANDTID_unit_class, 1), 0},
    {15, 191, 3, 0},
};
const FCondition GUnionState[] = {{15, 340, 0, 0}, {15, 363, 2, 5}, {15, 429, 40, 80}, {15, 577, 1, 0}};
const FCondition GBattleWide[] = {{15, 470, 20, 0}, {15, 491, 2, 0}, {15, 510, 20, 80}, {15, 520, 4, 0}};
struct FFamily
{
    const FCondition* Rows;
    int32 Count;
};
const FFamily GFamilies[] = {
    {GStatistics, int32(std::size(GStatistics))}, {GUnitTests, int32(std::size(GUnitTests))},
    {GUnionUnits, int32(std::size(GUnionUnits))}, {GUnionState, int32(std::size(GUnionState))},
    {GBattleWide, int32(std::size(GBattleWide))},
};

// Unions 0-7 of the player's side, 8-15 enemies, five monster units each with
// varied statistics and two classes; union 0 may aim at every enemy unit.
void _MakeBattle(FBattleFixture& Sheets)
{
    Sheets.Rows<FQuorPlanDataunit_classSt>(PLANDTID_unit_class, 3);
    auto& Class = Sheets.Row<FQuorPlanDataunit_classSt>(PLANDTID_unit_class, 1);
    Class.km_class_ancestry = 4;
    Class.km_class_level = 3;
    Sheets.Rows<FQuorPlanDataunit_charactersSt>(PLANDTID_unit_characters, 1);
    Sheets.Row<FQuorPlanDatadefine_union_typeSt>(PLANDTID_define_union_type, 0).km_is_ally = 1;
    for (int32 N = 0; N < BATTLE_UNION_COUNT; ++N)
    {
        FUnionBattleRow& U = Sheets.Union(N);
        std::fill(std::begin(U.km_lockup), std::end(U.km_lockup), s_char(-1));
        std::fill(std::begin(U.km_target_unit_array), std::end(U.km_target_unit_array), s_char(-1));
        U.km_union_type = s_short(N < PARTY_UNION_COUNT ? 0 : 1);
        U.km_sub_target_union_id = -1;
        U.km_last_target_union_id = -1;
        U.km_command = -1;
        U.km_hp_max = 1000;
        U.km_hp_now = s_int(100 + N * 50);
        U.km_logic_array[2] = N % 7;
        U.km_targeted_count = s_short(N % 3);
        for (int32 Slot = 0; Slot < UNION_SLOT_COUNT; ++Slot)
        {
            const int32 Unit = N * UNION_SLOT_COUNT + Slot;
            Sheets.EnterUnit(Unit, -1, 0);
            FUnitBattleRow& R = Sheets.Unit(Unit);
            R.km_hp_max = 500;
            R.km_hp_now = s_int(50 + (Unit * 37) % 450);
            R.km_unit_class = s_short(Unit % 3 == 0 ? 1 : 2);
        }
    }
    FQuorPlanDatat_battle_mainworkSt& Main =
        Sheets.Row<FQuorPlanDatat_battle_mainworkSt>(PLANDTID_t_battle_mainwork, 0);
    Main.km_turn = 3;
    Main.km_tension_menu = 500;
    for (int32 I = 0; I < 31; ++I)
        Sheets.Union(0).km_target_unit_array[I] = s_char(PLAYER_UNIT_COUNT + I);
}

void BM_GambitEvaluation(benchmark::State& State)
{
    FBattleFixture Sheets;
    _MakeBattle(Sheets);
    appSRand(1);
    const FFamily& Family = GFamilies[State.range(0)];
    int32 Next = 0;
    for (auto _ : State)
    {
        const FCondition& C = Family.Rows[Next];
        Next = Next + 1 == Family.Count ? 0 : Next + 1;
        const int32 CasterUnit = C.Kind >= 1 && C.Kind <= 12 ? 0 : -1;
        benchmark::DoNotOptimize(
            LogicGambit_Core(2, -1, 0, 8, CasterUnit, C.Kind, C.Subject, C.V1, C.V2, 0, 0, 0, 0, 0, -1, 0));
    }
    State.counters["evaluations/s"] =
        benchmark::Counter(double(State.iterations()), benchmark::Counter::kIsRate);
}
} // namespace

// Families: 0 statistics, 1 unit tests, 2 counts over a union's units, 3
// union state, 4 battle-wide conditions.
BENCHMARK(BM_GambitEvaluation)->ArgName("family")->DenseRange(0, int32(std::size(GFamilies)) - 1);
