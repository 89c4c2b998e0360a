// The battle logic's trace lines, assertions and calls of missing built-ins on
// the game's own built-in table, and what a table installed in its place sees.
#include "Development/Src/QuorGame/Battle/Common/BattleBuiltin.h"
#include "Development/Src/QuorGame/Script/ScriptDebugOutput.h"
#include "Platform/Core/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace
{
// Collects the debug text output while alive.
struct FDebugText
{
    FDebugText()
    {
        Previous = ScriptDebug_SetSink([this](const FString& Text) { Lines.push_back(Text.ToUtf8()); });
    }
    ~FDebugText() { ScriptDebug_SetSink(std::move(Previous)); }
    std::vector<std::string> Lines;
    FScriptDebugSink Previous;
};

int32 GDrawsAsked = 0;
int32 CountingRandom(BuiltinArgs* Args)
{
    ++GDrawsAsked;
    return Args->Int(1) + 1000;
}

int32 GPrinted = 0;
int32 CountingPrint(BuiltinArgs*)
{
    ++GPrinted;
    return -1;
}

TEST(BattleBuiltin, TraceValuesAreEvaluatedOnlyWhenAPrintCanSeeThem)
{
    int32 Evaluated = 0;
    auto Value = [&] { return ++Evaluated; };
    ASSERT_FALSE(Battle_TraceIsOn()) << "the game's own print discards every line";
    Battle_Trace(0, 0x4040, "%d\n", Value());
    EXPECT_EQ(Evaluated, 0);

    std::array<BuiltinEntry, BUILTIN_COUNT> Table;
    std::copy(GBuiltinTable, GBuiltinTable + BUILTIN_COUNT, Table.begin());
    Table[int32(EBuiltin::_Prog_Printff)].Function = &CountingPrint;
    const BuiltinEntry* Previous = Builtin_SetActiveTable(Table.data());
    GPrinted = 0;
    Battle_Trace(0, 0x4040, "%d\n", Value());
    Builtin_SetActiveTable(Previous);
    EXPECT_EQ(Evaluated, 1);
    EXPECT_EQ(GPrinted, 1);
}

TEST(BattleBuiltin, OnlyFailingAssertionsReport)
{
    FDebugText Debug;
    Battle_Assert(1, "holds %d", 1);
    EXPECT_TRUE(Debug.Lines.empty());
    Battle_Assert(0, "failed %d", 7);
    EXPECT_EQ(Debug.Lines, std::vector<std::string>{"failed 7"});
}

TEST(BattleBuiltin, AMissingBuiltInReportsEveryCallWhileTheOutputIsWatched)
{
    // The first call names it in the log; nobody watches the debug output.
    EXPECT_EQ(Battle_CallBuiltin(EBuiltin::_Prog_BGMStop, 1, 0), -1);
    FDebugText Debug;
    EXPECT_EQ(Battle_CallBuiltin(EBuiltin::_Prog_BGMStop, 1, 0), -1);
    EXPECT_EQ(Battle_CallBuiltin(EBuiltin::_Prog_BGMStop, 1, 0), -1);
    EXPECT_EQ(Debug.Lines, std::vector<std::string>(2, "built-in _Prog_BGMStop is not available yet"));
}

// The battle's own draws take the random built-in's values from the same seed,
// bounds included; a table installed in its place is asked every draw.
TEST(BattleBuiltin, DrawsFollowTheRandomBuiltInOrTheTableInItsPlace)
{
    const int32 Bounds[] = {1, 2, 7, 100, 0, 32768, 1 << 30, 0x7FFFFFFF, -1, -100};
    appSRand(12345);
    std::vector<int32> Expected;
    for (const int32 N : Bounds)
        Expected.push_back(Battle_CallBuiltin(&_Prog_GetRandom, 1, N));
    appSRand(12345);
    std::vector<int32> Drawn;
    for (const int32 N : Bounds)
        Drawn.push_back(Battle_Random(N));
    EXPECT_EQ(Drawn, Expected);
    EXPECT_EQ(Expected[4], 0) << "a bound of 0 draws 0";

    std::array<BuiltinEntry, BUILTIN_COUNT> Table;
    std::copy(GBuiltinTable, GBuiltinTable + BUILTIN_COUNT, Table.begin());
    Table[int32(EBuiltin::_Prog_GetRandom)].Function = &CountingRandom;
    const BuiltinEntry* Previous = Builtin_SetActiveTable(Table.data());
    GDrawsAsked = 0;
    const uint32 Seed = appGetRandSeed();
    const int32 A = Battle_Random(5);
    const int32 B = Battle_Random(0);
    Builtin_SetActiveTable(Previous);
    EXPECT_EQ(A, 1005);
    EXPECT_EQ(B, 1000);
    EXPECT_EQ(GDrawsAsked, 2);
    EXPECT_EQ(appGetRandSeed(), Seed) << "the game's generator is not drawn from";
}
} // namespace
