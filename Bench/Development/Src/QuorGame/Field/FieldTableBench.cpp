// The field's sorted table search against the standard library: FindRowSorted
// on a table of 10,000 rows sorted by text, and std::lower_bound over the same
// keys held in a sorted vector with the same text compare. The program ends by
// printing the table search's speed as a fraction of std::lower_bound's.
#include "Bench/Support/RatioReporter.h"
#include "Development/Src/QuorEditor/Field/FieldTableText.h"
#include "Development/Src/QuorGame/Field/Data/QuorBinaryTable.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace
{
constexpr int32 RowCount = 10000;

struct FFixture
{
    FQuorBinaryTable Table;
    std::vector<std::string> Sorted;  // the peer's keys
    std::vector<std::u16string> Keys; // what both look up, in a scrambled order

    FFixture()
    {
        std::string Text = "Table BENCH\nColumn int ID\nColumn text LABEL\n";
        std::vector<std::string> Labels;
        for (int32 I = 0; I < RowCount; ++I)
        {
            // Labels of map-name shape, in both letter cases.
            char Label[32];
            std::snprintf(Label, sizeof(Label), "%s_%04d_%c", (I % 3) ? "TST" : "abc", (I * 7919) % RowCount,
                          'A' + I % 26);
            Labels.push_back(Label);
            Text += "Row " + std::to_string(I) + " \"" + Label + "\"\n";
        }
        std::vector<FFieldTableSource> Tables;
        FString Error;
        if (!FieldTable_ReadText(Text + "End\n", Tables, Error) || !Table.Assign(&Tables[0].Image))
            std::abort();
        Table.SortByText(2);
        for (uint32 R = 0; R < Table.GetRowCount(); ++R)
            Sorted.push_back(Table.GetTextAt(int32(R), 2));
        for (int32 I = 0; I < RowCount; ++I)
        {
            const std::string& L = Labels[size_t((I * 4001) % RowCount)];
            std::u16string Key(L.begin(), L.end());
            for (char16_t& Ch : Key)
                if (Ch >= u'a' && Ch <= u'z')
                    Ch = char16_t(Ch - u'a' + u'A');
            Keys.push_back(Key);
        }
    }
};

const FFixture& Fixture()
{
    static const FFixture F;
    return F;
}

void BM_FindRowSorted(benchmark::State& State)
{
    const FFixture& F = Fixture();
    for (auto _ : State)
    {
        int64 Sum = 0;
        for (const std::u16string& Key : F.Keys)
            Sum += F.Table.FindRowSorted(2, Key);
        benchmark::DoNotOptimize(Sum);
        if (Sum < 0)
            State.SkipWithError("a key was not found");
    }
    State.SetItemsProcessed(State.iterations() * int64(F.Keys.size()));
}
BENCHMARK(BM_FindRowSorted)->Unit(benchmark::kMicrosecond);

void BM_StdLowerBound(benchmark::State& State)
{
    const FFixture& F = Fixture();
    for (auto _ : State)
    {
        int64 Sum = 0;
        for (const std::u16string& Key : F.Keys)
        {
            const auto It = std::lower_bound(F.Sorted.begin(), F.Sorted.end(), Key,
                                             [](const std::string& Row, const std::u16string& K)
                                             { return CompareTableText(Row.c_str(), K) < 0; });
            Sum +=
                It != F.Sorted.end() && CompareTableText(It->c_str(), Key) == 0 ? It - F.Sorted.begin() : -1;
        }
        benchmark::DoNotOptimize(Sum);
        if (Sum < 0)
            State.SkipWithError("a key was not found");
    }
    State.SetItemsProcessed(State.iterations() * int64(F.Keys.size()));
}
BENCHMARK(BM_StdLowerBound)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    FRatioReporter Reporter;
    if (!RunRatioBenchmarks(argc, argv, Reporter))
        return 1;
    const auto Table = Reporter.Seconds.find("BM_FindRowSorted");
    const auto Peer = Reporter.Seconds.find("BM_StdLowerBound");
    if (Table != Reporter.Seconds.end() && Peer != Reporter.Seconds.end() && Table->second > 0)
        std::printf(
            "%d look-ups in %d sorted rows: FindRowSorted %.1f us, std::lower_bound %.1f us; the table "
            "search runs at %.2f of std::lower_bound's speed\n",
            RowCount, RowCount, Table->second, Peer->second, Peer->second / Table->second);
    return 0;
}
