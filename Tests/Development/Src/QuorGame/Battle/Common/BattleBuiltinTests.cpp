// The battle logic's trace lines, assertions and calls of missing built-ins on
// the game's own built-in table, and what a table installed in its place sees.
#include "Development/Src/QuorGame/Battle/Common/BattleBuiltin.h"
#include "Development/Src/QuorGame/Script/ScriptDebugOutput.h"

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
} // namespace
