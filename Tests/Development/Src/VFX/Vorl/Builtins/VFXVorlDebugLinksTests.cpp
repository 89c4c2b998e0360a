// The timeline console's links to the battle logic: "JX" lines reach the
// battle-function table through the battle console, and the reinforcement
// sort and the sheet dump go to their built-ins.
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/VFX/Vorl/VFXVorlDebug.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/RecordingBuiltins.h"
#include "Tests/Support/TestSupport.h"

namespace
{
int32 VorlDebugTest_Add(int32 A, int32 B)
{
    return A + B;
}
// Registers the function under its own name with two parameters; a JX line with another argument
// count is refused, as the third case below shows.
BATTLE_FUNCTION(VorlDebugTest_Add, 2)

class FNoReplies : public FOutputDevice
{
public:
    void Serialize(const TCHAR*, FName) override { ++Count; }
    int32 Count = 0;
};

TEST(VFXVorlDebugLinksTest, JxLinesCallTheBattleFunctionsByName)
{
    FLogCapture Log{NAME_Log, ELogEcho::Mute};
    FNoReplies Out;
    struct FCase
    {
        const char16_t* Line;
        std::vector<std::string> Logged;
    };
    // Command and function name match in either case, and the log prints the registered spelling:
    // -5 + 3 gives VorlDebugTest_Add=-2. One argument logs two lines, the count mismatch and then
    // the failed lookup; 21 arguments stop at the limit of 20 with a single line.
    const FCase Cases[] = {
        {u"JX VorlDebugTest_Add 2 40", {"VorlDebugTest_Add=42"}},
        {u"jx vorldebugtest_add -5 3", {"VorlDebugTest_Add=-2"}},
        {u"JX VorlDebugTest_Add 2",
         {"function parameter number not match 1", "not found function VorlDebugTest_Add"}},
        {u"JX VorlDebugTest_Add 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21",
         {"JX: too many arguments (21, at most 20)"}},
    };
    for (const FCase& C : Cases)
    {
        Log.Lines.clear();
        // True means the line was taken as a command, not that the function ran: the two failing
        // cases answer true as well.
        EXPECT_TRUE(ExecVorlDebugCommand(C.Line, Out)) << FString(C.Line).ToUtf8();
        EXPECT_EQ(Log.Lines, C.Logged) << FString(C.Line).ToUtf8();
    }
    EXPECT_EQ(Out.Count, 0);
    // The game's console hook answers for the line too.
    Log.Lines.clear();
    EXPECT_TRUE(VorlDebug_Exec(u"JX VorlDebugTest_Add 1 1"));
    EXPECT_EQ(Log.Lines, std::vector<std::string>{"VorlDebugTest_Add=2"});
}

TEST(VFXVorlDebugLinksTest, TheSortAndTheSheetDumpCallTheirBuiltins)
{
    FRecordingBuiltins Builtins;
    GetVorlDebugLinks().SortEncounterReinforcements(1);
    GetVorlDebugLinks().DumpSheet(12);
    EXPECT_EQ(Builtins.CountOf(EBuiltin::_Prog_SortEncountReinforce), 1);
    // Stops the test if the dump was not recorded, since the next line reads the first call.
    ASSERT_EQ(Builtins.CountOf(EBuiltin::_Prog_DumpBattleWork), 1);
    EXPECT_EQ(Builtins.CallsOf(EBuiltin::_Prog_DumpBattleWork)[0].Args, std::vector<int32>{12});
}
} // namespace
