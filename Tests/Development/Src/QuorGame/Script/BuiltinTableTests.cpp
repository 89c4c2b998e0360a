/*
 * Checks the table that ties built-in names and numbers to functions, and the way a call hands its
 * values over. The table tests go both ways: GetBuiltin turns an index into an entry, and
 * FindBuiltin turns that entry's name back into the same index. The call tests go through
 * Battle_CallBuiltin, whose second argument is the number of values the built-in may read. Debug
 * and log captures show what an unavailable built-in reports.
 */
#include "Development/Src/QuorGame/Script/BuiltinTable.h"

#include "ScriptTestFixture.h"

#include <set>
#include <string>

namespace
{
struct FEntryCase
{
    // Position in GBuiltinTable. Other tests index the same table with EBuiltin values, so the
    // enumerators and the entries must keep the same order.
    int32 Index;
    const char* Name;
    // -1 stands for a variable number: _Prog_Assert is such an entry and is called with counts
    // from 0 up to 13 by the check tests.
    int32 ArgCount;
};

// Spot checks across the whole table, first and last included.
const FEntryCase EntryCases[] = {
    {0, "_Prog_Assert", -1},
    {1, "_Prog_Warning", -1},
    {2, "_Prog_Test", 1},
    {13, "_Prog_GrowthParam_GetLevelByExp", 2},
    {30, "_Prog_BlowRagdoll", 8},
    {64, "_Prog_BGMPlay", 2},
    {70, "_Prog_PrintScreen", -1},
    {75, "_Prog_GetRandom", 1},
    {93, "_PellMenu_OpenMainMenu", 0},
    {114, "_Prog_StartCriticalTriggerInput", 7},
    {151, "_PellMenu_SystemMessage", 4},
    {171, "_Prog_EntryRect", 6},
    {211, "_Prog_Printff", -1},
    {229, "_Prog_CreateUnitModelReinForce", 12},
    {233, "_Prog_FinishBattleGoTitleGoTitile", 0},
    {257, "_Prog_PrintSlabel", 2},
    {262, "_Prog_GetExp_ArtsSkill", 2},
    {300, "_Prog_GetLvNow_EqCategory", 2},
    {323, "_Prog_SetLvBattle_ItemCategory", 3},
};

TEST(BuiltinTable, HoldsEveryEntryInOrder)
{
    ASSERT_EQ(BUILTIN_COUNT, 324);
    ASSERT_EQ(std::size(GBuiltinTable), size_t(324));
    for (const FEntryCase& C : EntryCases)
    {
        SCOPED_TRACE(C.Name);
        const BuiltinEntry* Entry = GetBuiltin(uint16(C.Index));
        ASSERT_NE(Entry, nullptr);
        EXPECT_STREQ(Entry->Name, C.Name);
        EXPECT_EQ(Entry->ArgCount, C.ArgCount);
        EXPECT_NE(Entry->Function, nullptr);
        EXPECT_EQ(FindBuiltin(C.Name), C.Index);
    }
}

TEST(BuiltinTable, ArgumentCountsAndNamesAreTheTablesOwn)
{
    std::set<std::string> Names;
    // One counter for each argument count from -1 to 12, shifted by one, so 12 arguments land in
    // Counts[13]. The two assertions in the loop end the test before a count outside that range
    // could index past the array.
    int32 Counts[14] = {};
    for (const BuiltinEntry& E : GBuiltinTable)
    {
        Names.insert(E.Name);
        ASSERT_GE(E.ArgCount, -1);
        ASSERT_LE(E.ArgCount, 12);
        ++Counts[E.ArgCount + 1];
    }
    // A repeated name would shrink the set, and FindBuiltin could then answer only one of the two
    // indices.
    EXPECT_EQ(Names.size(), size_t(324));
    // -1, 0, 1, ... 8, 12
    const int32 Expected[14] = {4, 78, 87, 76, 52, 7, 7, 3, 4, 5, 0, 0, 0, 1};
    for (int32 I = 0; I < 14; ++I)
        EXPECT_EQ(Counts[I], Expected[I]) << "argument count " << I - 1;
}

TEST(BuiltinTable, FindAndGetRefuseWhatIsNotThere)
{
    // Names match whole and by case: a lower-case letter or a trailing space is enough to miss.
    EXPECT_EQ(FindBuiltin("_prog_assert"), -1);
    EXPECT_EQ(FindBuiltin("_Prog_Assert "), -1);
    EXPECT_EQ(FindBuiltin(""), -1);
    EXPECT_EQ(FindBuiltin(nullptr), -1);
    // 324 is the first index past the last entry, 0xFFFF the largest a uint16 can carry.
    EXPECT_EQ(GetBuiltin(324), nullptr);
    EXPECT_EQ(GetBuiltin(0xFFFF), nullptr);
}

TEST(BuiltinCall, PassesTheFirstCountValues)
{
    EXPECT_EQ(Battle_CallBuiltin(_Prog_Test, 1, 5), 4);
    // A frame of count 0: the value is not read.
    EXPECT_EQ(Battle_CallBuiltin(_Prog_Test, 0, 5), -1);
    // Too few values for the built-in: what is missing reads as 0.
    EXPECT_EQ(Battle_CallBuiltin(_Prog_Test, 0), -1);
    // The answer is the low 16 bits of the key. The count of 3 is larger than the one value
    // passed, which does no harm because the rest reads as 0.
    EXPECT_EQ(Battle_CallBuiltin(_Prog_GetGlobalPlanDtN, 3, 0x00EA0007), 7);
    // The assertion with no arguments at all holds.
    EXPECT_EQ(Battle_CallBuiltin(_Prog_Assert, 0), 1);
}

TEST(BuiltinCall, SlotsCarryValuesAndAddresses)
{
    BuiltinArgs Args;
    BuiltinDetail::Fill(Args, 3, -2, "text", int8(-1));
    EXPECT_EQ(Args.count, 3);
    // Slots are numbered from 1. Slot 0 and the slot past the count both read as 0, and the int8
    // keeps its sign when widened.
    EXPECT_EQ(Args.Int(1), -2);
    EXPECT_EQ(Args.Text(2), "text");
    EXPECT_EQ(Args.Int(3), -1);
    EXPECT_EQ(Args.Int(4), 0);
    EXPECT_EQ(Args.Slot(0), 0);
}

TEST(BuiltinCall, EntriesOfMissingSubsystemsReportThemselves)
{
    FDebugCapture Debug;
    FLogCapture Log;
    EXPECT_EQ(Battle_CallBuiltin(_Prog_BGMPlay, 2, 1, 2), -1);
    EXPECT_EQ(Battle_CallBuiltin(_Prog_BGMPlay, 2, 1, 2), -1);
    EXPECT_TRUE(Debug.Contains("built-in _Prog_BGMPlay is not available yet"));
    // The log names each missing built-in once.
    int32 Lines = 0;
    for (const std::string& L : Log.Lines)
        Lines += L.find("_Prog_BGMPlay") != std::string::npos;
    // At most one, not exactly one: if the name was already logged earlier in the same process,
    // this capture sees no line at all.
    EXPECT_LE(Lines, 1);
    EXPECT_EQ(GBuiltinTable[int32(EBuiltin::_Prog_BGMPlay)].Function, &Builtin_NotAvailableYet);
    EXPECT_NE(GBuiltinTable[int32(EBuiltin::_Prog_GetRandom)].Function, &Builtin_NotAvailableYet);
}

TEST(BuiltinCall, DebugPrintPrintsNothing)
{
    FDebugCapture Debug;
    EXPECT_EQ(Battle_DebugPrintf("%d %s", 1, "x"), -1);
    EXPECT_TRUE(Debug.Texts.empty());
}
} // namespace
