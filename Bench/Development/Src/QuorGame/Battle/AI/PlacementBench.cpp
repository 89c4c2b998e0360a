// The placement solver on a full board of 16 unions of five units on the
// sample AI map (from the package the build compiles): the lock-up layout of
// eight locked-up pairs (groups, ring search, overlap pushes, facing and the
// relayout of the 80 models), and the overlap resolution of 80 crowded unit
// circles alone. The figures are the "layouts/s" and "resolutions/s" counters.
#include "Development/Src/QuorGame/Battle/AI/LogicFormationLayout.h"
#include "Tests/Development/Src/QuorGame/Battle/AI/AImapFixture.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleSheetFixture.h"

#include <benchmark/benchmark.h>

namespace
{
// 16 unions of five entered units, all crowded near the blocked square;
// union U is locked up with union U + 8.
struct FFullBoard
{
    FBattleFixture Sheets;
    FRecordingBuiltins Builtins;
    UQuorBattleAImap* Map = LoadBuiltSampleBoard();
    std::unique_ptr<FBattlePawnTable> Board = Map ? std::make_unique<FBattlePawnTable>(*Map) : nullptr;

    void Reset()
    {
        for (int32 U = 0; U < BATTLE_UNION_COUNT; ++U)
        {
            FUnionBattleRow& N = Sheets.Union(U);
            N.km_is_enable = 1;
            N.km_radius = 300;
            N.km_pos_x = -2000 + (U % 4) * 150;
            N.km_pos_y = 2000 + (U / 4) * 150;
            N.km_sub_target_union_id = -1;
            for (s_char& L : N.km_lockup)
                L = -1;
            N.km_lockup[0] = s_char(U < 8 ? U + 8 : U - 8);
            FBattleUnionMove* Move = Board->GetUnionMove(U);
            Move->MeetX = float(-2000 + (U % 8) * 100);
            Move->MeetY = 2000.0f;
            for (int32 Slot = 0; Slot < UNION_SLOT_COUNT; ++Slot)
            {
                const int32 Unit = U * UNION_SLOT_COUNT + Slot;
                Sheets.EnterUnit(Unit, U < 8 ? 0 : -1, U < 8 ? -1 : 1);
                Sheets.Unit(Unit).km_pos_jin_x = Slot * 80 - 160;
                Sheets.Unit(Unit).km_pos_jin_y = (Slot % 2) * 60;
                Board->AddPawn(Unit, float(N.km_pos_x), float(N.km_pos_y), 0.0f, 60.0f);
            }
        }
    }
};

void BM_LockupLayoutFullBoard(benchmark::State& State)
{
    FFullBoard B;
    if (!B.Board)
    {
        State.SkipWithError("the sample AI map does not load");
        return;
    }
    for (auto _ : State)
    {
        State.PauseTiming();
        B.Reset();
        State.ResumeTiming();
        B.Board->GetAIPath()->LayoutLockupGroups();
        benchmark::DoNotOptimize(B.Sheets.Union(15).km_pos_x);
    }
    State.counters["layouts/s"] = benchmark::Counter(double(State.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LockupLayoutFullBoard)->Unit(benchmark::kMicrosecond);

void BM_ResolveOverlaps80Units(benchmark::State& State)
{
    FFullBoard B;
    if (!B.Board)
    {
        State.SkipWithError("the sample AI map does not load");
        return;
    }
    CQuorAIPath& Path = *B.Board->GetAIPath();
    for (auto _ : State)
    {
        Path.Clear();
        for (int32 Unit = 0; Unit < BATTLE_UNIT_COUNT; ++Unit)
            Path.AddNode(float(-2200 + (Unit % 10) * 40), float(1800 + (Unit / 10) * 40), 0.0f, 60.0f, Unit,
                         false);
        Path.ResolveOverlaps();
        benchmark::DoNotOptimize(Path.GetNode(79).min_x);
    }
    State.counters["resolutions/s"] =
        benchmark::Counter(double(State.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ResolveOverlaps80Units)->Unit(benchmark::kMicrosecond);
} // namespace
