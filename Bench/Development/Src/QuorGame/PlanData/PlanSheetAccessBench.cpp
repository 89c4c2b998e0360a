// Raw row access against the checked member read of the sheet store.
#include "Development/Src/QuorGame/PlanData/PlanDataReport.h"
#include "Development/Src/QuorGame/PlanData/PlanSheetAccessors.h"
#include "Platform/Core/Object/ObjectModel.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace
{
constexpr int32 Units = 80;
constexpr int32 UnitRowSize = 720;

// The catalogue with t_unit_battle holding 80 rows of 720 bytes and a few members.
UQuorPlanDataBase* MakeSet()
{
    static UQuorPlanDataBase* Set = []
    {
        UObject::StaticInitClasses();
        UQuorPlanDataBase* S = ConstructObject<UQuorPlanDataBase>(GetTransientPackage());
        S->AddToRoot();
        for (int32 I = 0; I < QUOR_PLAN_SHEET_COUNT; ++I)
        {
            FQuorPlanSheet Sheet;
            Sheet.Name = FName(GQuorPlanSheetNames[I]);
            Sheet.SheetFlags = QPSF_Work;
            S->Sheets.push_back(std::move(Sheet));
        }
        FQuorPlanSheet& U = S->Sheets[QuorPlanSheet::t_unit_battle];
        U.RowSize = UnitRowSize;
        U.RowCount = Units;
        U.Rows.assign(size_t(Units) * UnitRowSize, 1);
        U.Labels.assign(size_t(Units), FName());
        auto Add = [&](const TCHAR* Name, uint8 Type, int32 Offset, uint8 Bit)
        {
            FQuorPlanMember M;
            M.MemberName = Name;
            M.Type = Type;
            M.Offset = Offset;
            M.Extent = 1;
            M.Min = -2147483646;
            M.Max = 2147483646;
            M.BitIndex = Bit;
            U.Members.push_back(M);
        };
        Add(TEXT("km_hp"), QPMT_SInt, 16, 0);
        Add(TEXT("km_lv"), QPMT_UChar, 4, 0);
        Add(TEXT("km_dead"), QPMT_Bit32, 8, 17);
        U.MemberCount = int32(U.Members.size());
        PlanData_SetSheetSet(S);
        return S;
    }();
    return Set;
}

void BM_PlanSheetGetRow(benchmark::State& State)
{
    MakeSet();
    uint32 Sum = 0;
    for (auto _ : State)
    {
        for (int32 Unit = 0; Unit < Units; ++Unit)
        {
            int32 Hp;
            std::memcpy(&Hp, static_cast<uint8*>(PlanSheet_GetRow(QuorPlanSheet::t_unit_battle, Unit)) + 16,
                        4);
            Sum += uint32(Hp);
        }
        benchmark::DoNotOptimize(Sum);
    }
    State.SetItemsProcessed(State.iterations() * Units);
}
BENCHMARK(BM_PlanSheetGetRow);

void BM_PlanSheetGetRowAccessor(benchmark::State& State)
{
    MakeSet();
    uint32 Sum = 0;
    for (auto _ : State)
    {
        for (int32 Unit = 0; Unit < Units; ++Unit)
        {
            int32 Hp;
            std::memcpy(&Hp, static_cast<uint8*>(PlanSheet_GetRow_t_unit_battle(Unit)) + 16, 4);
            Sum += uint32(Hp);
        }
        benchmark::DoNotOptimize(Sum);
    }
    State.SetItemsProcessed(State.iterations() * Units);
}
BENCHMARK(BM_PlanSheetGetRowAccessor);

// Checked read of one member (by its index) of every unit row.
void BM_ReadMember(benchmark::State& State)
{
    UQuorPlanDataBase* Set = MakeSet();
    const int32 Member = int32(State.range(0));
    uint32 Sum = 0;
    for (auto _ : State)
    {
        for (int32 Unit = 0; Unit < Units; ++Unit)
            Sum += uint32(Set->ReadMember(QuorPlanSheet::t_unit_battle, Unit, Member));
        benchmark::DoNotOptimize(Sum);
    }
    State.SetItemsProcessed(State.iterations() * Units);
}
BENCHMARK(BM_ReadMember)->Arg(0)->Arg(1)->Arg(2)->ArgNames({"member"});

void BM_WriteMember(benchmark::State& State)
{
    UQuorPlanDataBase* Set = MakeSet();
    int32 Value = 0;
    for (auto _ : State)
    {
        for (int32 Unit = 0; Unit < Units; ++Unit)
            Set->WriteMember(QuorPlanSheet::t_unit_battle, Unit, 0, ++Value & 0xFFFF);
    }
    State.SetItemsProcessed(State.iterations() * Units);
}
BENCHMARK(BM_WriteMember);
} // namespace
