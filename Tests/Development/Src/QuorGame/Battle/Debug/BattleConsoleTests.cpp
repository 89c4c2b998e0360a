/*
 * Checks the debug console from the typed text down to the sheet rows it changes. A line is first
 * split into a function name and int arguments, then the name is looked up without regard to case
 * and the function is called only if the argument count fits. The outermost hook accepts lines
 * starting with the word JX and leaves others to someone else. Results and refusals go to the log,
 * so the tests read the captured log as well as the return value.
 */
#include "Development/Src/QuorGame/Battle/Debug/BattleConsole.h"

#include "BattleDebugFixture.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/RecordingBuiltins.h"
#include "Tests/Support/TestSupport.h"

#include <vector>

namespace
{
class BattleConsole : public FBattleDebugTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, since it builds the sheets whose label is set next. The
        // label on row 2 is what the bracket arguments below resolve to.
        FBattleDebugTest::SetUp();
        Set->Sheets[PLANDTID_t_unit_param].Labels[2] = FName(TEXT("BtlFriGuest"));
    }
    FRecordingBuiltins Builtins;
    FLogCapture Log{NAME_Log, ELogEcho::Mute};
};

TEST_F(BattleConsole, LinesAreReadIntoANameAndArguments)
{
    struct FCase
    {
        const char16_t* Line;
        const char* Name;
        std::vector<int32> Args;
    };
    // A word starting with [ becomes the number of the named sheet, and with .Label it becomes two
    // arguments, sheet and row. So [T_UNIT_PARAM.BtlFriGuest 9 gives three arguments, the second
    // being 2. Sheet names ignore case, and a plus sign and INT32_MIN are accepted.
    const FCase Cases[] = {
        {u"hdb", "hdb", {}},
        {u"  DebugOstra_Power\t2   -4  ", "DebugOstra_Power", {2, -4}},
        {u"f -2147483648 +7 0", "f", {INT32_MIN, 7, 0}},
        {u"f [t_unit_param", "f", {PLANDTID_t_unit_param}},
        {u"f [T_UNIT_PARAM.BtlFriGuest 9", "f", {PLANDTID_t_unit_param, 2, 9}},
        {u"f 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20",
         "f",
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(FString(C.Line).ToUtf8());
        FBattleConsoleLine Line;
        FString Error;
        // The test stops here on a refusal, because the name and count are only compared for a
        // line that was read.
        ASSERT_TRUE(BattleConsole_ParseLine(C.Line, Line, Error)) << Error.ToUtf8();
        EXPECT_EQ(Line.Name, C.Name);
        EXPECT_EQ(std::vector<int32>(Line.Args, Line.Args + Line.Count), C.Args);
    }
}

TEST_F(BattleConsole, BadLinesAreRefusedWithTheWordThatWasWrong)
{
    struct FCase
    {
        const char16_t* Line;
        const char* Reason;
    };
    // The limit is 20 arguments after expansion. The last line has 19 numbers and one bracket
    // word, which counts as two and makes 21.
    const FCase Cases[] = {
        {u"   ", "no function name"},
        {u"9lives 1", "9lives is not a function name"},
        {u"f 12abc", "12abc is not a 32-bit decimal number"},
        {u"f 2147483648", "2147483648 is not a 32-bit decimal number"},
        {u"f -", "- is not a 32-bit decimal number"},
        {u"f 0x10", "0x10 is not a 32-bit decimal number"},
        {u"f [no_such_sheet", "[no_such_sheet names no sheet"},
        {u"f [", "[ names no sheet"},
        {u"f [t_unit_param.NoSuchLabel", "names no row of the sheet"},
        {u"f [t_unit_param.", "names no row of the sheet"},
        {u"f 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21", "too many arguments"},
        {u"f 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 [t_unit_param.BtlFriGuest",
         "too many arguments"},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(FString(C.Line).ToUtf8());
        FBattleConsoleLine Line;
        FString Error;
        EXPECT_FALSE(BattleConsole_ParseLine(C.Line, Line, Error));
        // Only part of the message is compared, as some reasons are listed without the word that
        // precedes them.
        EXPECT_NE(Error.ToUtf8().find(C.Reason), std::string::npos) << Error.ToUtf8();
    }
}

TEST_F(BattleConsole, CallsByNameWithoutCaseAndReportsTheResult)
{
    EXPECT_EQ(BattleConsole_ExecLine(TEXT("debugostra_power 2 4")), 8);
    // The log carries the name as registered, not as typed.
    EXPECT_TRUE(Log.Has("DebugOstra_Power=8"));
    EXPECT_EQ(BattleConsole_ExecLine(TEXT("BTLDBGGET_T_UNIT_PARAM_HP_NOW 1")), 0);
    EXPECT_EQ(Log.Count("BtlDbgGet_t_unit_param_hp_now=0"), 1);
}

TEST_F(BattleConsole, AnotherArgumentCountIsReportedAndNothingIsCalled)
{
    BattleRecord_UnitBattle(3)->km_hp_now = 40;
    EXPECT_EQ(BattleConsole_ExecLine(TEXT("BtlDbgSet_t_unit_battle_hp_now 3")), -1);
    // A wrong count is logged twice, first as a mismatch and then as a function not found, and the
    // order is part of the check. The stored HP of 40 shows that the setter did not run.
    EXPECT_EQ(Log.Lines, (std::vector<std::string>{"function parameter number not match 1",
                                                   "not found function BtlDbgSet_t_unit_battle_hp_now"}));
    EXPECT_EQ(BattleRecord_UnitBattle(3)->km_hp_now, 40);
    // The captured lines pile up, so they are emptied before the next exact comparison.
    Log.Lines.clear();
    EXPECT_EQ(BattleConsole_ExecLine(TEXT("NoSuchFunction")), -1);
    EXPECT_EQ(Log.Lines, std::vector<std::string>{"not found function NoSuchFunction"});
    Log.Lines.clear();
    EXPECT_EQ(BattleConsole_ExecLine(TEXT("hdb zero")), -1);
    EXPECT_EQ(Log.Lines, std::vector<std::string>{"JX: argument zero is not a 32-bit decimal number"});
}

// The game's console hook takes "JX" lines only.
TEST_F(BattleConsole, ExecHandlesJxLinesOnly)
{
    struct FCase
    {
        const char16_t* Command;
        bool bHandled;
    };
    // JX must stand as a word of its own: JXDB is not taken, while JX alone is handled even though
    // it names no function. Case and leading blanks do not matter.
    for (const FCase& C :
         {FCase{u"JX hdb", true}, FCase{u"  jx  hdb", true}, FCase{u"JX", true}, FCase{u"JXDB", false},
          FCase{u"JXC errlog", false}, FCase{u"stat fps", false}, FCase{u"", false}})
        EXPECT_EQ(BattleConsole_Exec(C.Command), C.bHandled) << FString(C.Command).ToUtf8();
    EXPECT_FALSE(BattleConsole_Exec(nullptr));
}

// A sample of registered functions typed at the console, seen on the sheets.
TEST_F(BattleConsole, TypedCommandsChangeTheFixtureSheets)
{
    FUnionBattleRow& U2 = *BattleRecord_UnionBattle(2);
    U2.km_is_enable = 1;
    U2.km_hp_max = 400;
    U2.km_hp_now = 400;
    BattleRecord_UnitBattle(77)->km_hp_now = 10;

    // The order matters for the unit list: clearing sets the marks to -1, and only then is unit 79
    // set to 0. In the other order its mark would be lost.
    const char16_t* const Lines[] = {
        u"JX BtlDbgSet_t_unit_battle_hp_now 77 250",
        u"JX BtlDbgSet_t_union_battle_lockup 5 2 -1",
        u"JX DebugOstraMasterSpark 2 250",
        u"JX DebugOstra_ClearUnitList",
        u"JX DebugOstra_InitUnitList 79",
        u"JX battledebug_enable",
        u"JX ma_kuteki 1",
    };
    for (const char16_t* Line : Lines)
        EXPECT_TRUE(BattleConsole_Exec(Line));
    EXPECT_EQ(BattleRecord_UnitBattle(77)->km_hp_now, 250);
    EXPECT_EQ(Peek<int8>(PLANDTID_t_union_battle, 5, 200), -1);
    // 250 percent is limited to 100, so the union ends at its maximum of 400 and not at 1000.
    EXPECT_EQ(U2.km_hp_now, 400);
    // Unit marks run on from int 292 of row 3 (300 ints) into row 4.
    EXPECT_EQ(Peek<int32>(PLANDTID_t_debug_work, 4, 4 * (292 + 79 - 300)), 0);
    EXPECT_EQ(Peek<int32>(PLANDTID_t_debug_work, 4, 4 * (292 + 78 - 300)), -1);
    EXPECT_EQ(Peek<int32>(PLANDTID_t_debug_work, 3, 4 * 292), -1);
    EXPECT_EQ(Work(0).km_debug_battle_on, 1);
    // One command fills both masks, for the player side and the monster side, with 3.
    EXPECT_EQ(Forcing().km_fix_damage_pc_flags, 3);
    EXPECT_EQ(Forcing().km_fix_damage_mons_flags, 3);
    EXPECT_TRUE(Log.Has("BtlDbgSet_t_unit_battle_hp_now=0"));
}
} // namespace
