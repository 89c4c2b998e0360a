/*
 * Drives the debug commands as typed text lines and checks three things: the boolean answer, the
 * reply lines, and the global state or objects the command changed. Most tests go through the base
 * fixture's Exec, which passes the line to ExecVorlDebugCommand and keeps the replies in Out. The
 * switches, links and view tuning are process-wide, so the fixture resets them before and after
 * each test. A second fixture builds a small game tree on disk, where the script tool is a real
 * shell script that records how it was started. Its failure tests call RunVorlScriptTool directly
 * to see the result code as well as the reply.
 */
#include "Development/Src/QuorGame/Field/QuorBattle.h"
#include "Development/Src/QuorGame/Script/BuiltinState.h"
#include "Development/Src/VFX/Vorl/VFXCriticalTrigger.h"
#include "Development/Src/VFX/Vorl/VFXGlobalActor.h"
#include "Development/Src/VFX/Vorl/VFXViewHiding.h"
#include "Development/Src/VFX/Vorl/VFXVorlDebug.h"
#include "Platform/Core/Config.h"
#include "Platform/Core/FileManager.h"
#include "Platform/Engine/ParticleEmitter.h"
#include "Platform/Engine/ParticleModule.h"
#include "Platform/Engine/SkeletalMeshActor.h"
#include "Tests/Development/Src/VFX/Vorl/VorlResourceTestKit.h"
#include "Tests/Support/TestSupport.h"
#include "VorlTestKit.h"

#include <filesystem>
#include <functional>
#include <sys/stat.h>

namespace
{
// Base fixture for the command tests. The state behind the commands lives in globals reached
// through accessor functions, so this class puts the defaults back on both sides of a test;
// otherwise a switch set by one test would change what the next one sees.
class VFXVorlDebugTest : public FVorlTest
{
protected:
    void SetUp() override
    {
        // The base runs first, so the resets below have the last word over anything it sets.
        FVorlTest::SetUp();
        GetVorlDebugState() = FVorlDebugState();
        GetVorlDebugLinks() = FVorlDebugLinks();
        GetVorlViewTuning() = FVorlViewTuning();
        Builtin_GetSettings().BattlePlayRate = 1.0f;
        FVorlCriticalTrigger::AlwaysPerfect() = false;
    }
    void TearDown() override
    {
        GetVorlDebugState() = FVorlDebugState();
        // Tests install link lambdas that capture their own locals by reference. Those locals are
        // gone once the test body returns, so the links must be dropped here before anything could
        // call them.
        GetVorlDebugLinks() = FVorlDebugLinks();
        GetVorlViewTuning() = FVorlViewTuning();
        Builtin_GetSettings().BattlePlayRate = 1.0f;
        FVorlCriticalTrigger::AlwaysPerfect() = false;
        FVorlTest::TearDown();
    }
    // Runs one command line and returns its answer. The old replies are cleared first, so
    // Out.Lines holds the replies of the latest command alone. Code that calls RunVorlScriptTool
    // without this helper has to clear them itself.
    bool Exec(const char* Line)
    {
        Out.Lines.clear();
        // The temporary FString lives until the end of the full expression, so the character
        // pointer stays valid for the whole call.
        return ExecVorlDebugCommand(*FString::FromUtf8(Line), Out);
    }
    FVorlReplies Out;
};
} // namespace

// Each command's switch and answer. Commands after "btlcam" in the list are
// also tried on what an earlier one left of the line.
TEST_F(VFXVorlDebugTest, CommandsSetTheirSwitchesAndAnswerAsListed)
{
    // A reference, not a copy: the lambdas in the table read the live state after each command has
    // run.
    const FVorlDebugState& S = GetVorlDebugState();
    struct FCase
    {
        const char* Line;
        bool bAnswer;
        // Evaluated after the command. Rows that just return true check the answer alone.
        std::function<bool()> Holds;
    };
    // The rows share state and depend on their order. The second "togglevorl" expects 0 because
    // the first one set 1, and DBGFRAMEOFF expects the count of 20 that DBGFRAMEON left. "DBGRATE
    // 3 VFXdt" expects DeltaToggle 0 because the earlier "VFXdt" row set it to 1 and this one
    // flips it back. A number is read up to the first character that does not fit, so "3x" gives
    // 3, and a negative VFXplayRate ends at 0.
    const FCase Cases[] = {
        {"DBGRATE 2.5", false, [] { return Builtin_GetSettings().BattlePlayRate == 2.5f; }},
        {"DBGRATE", false, [] { return Builtin_GetSettings().BattlePlayRate == 1.0f; }},
        {"dbgrate 0.5", false, [] { return Builtin_GetSettings().BattlePlayRate == 0.5f; }},
        {"VFXplayRate 2", true, [] { return FVFXVorlManager::GetExtraTimeScale() == 2.0f; }},
        {"VFXplayRate -3", true, [] { return FVFXVorlManager::GetExtraTimeScale() == 0.0f; }},
        {"VFXplayRate", true, [] { return FVFXVorlManager::GetExtraTimeScale() == 1.0f; }},
        {"VFXplayRate nan", true, [] { return FVFXVorlManager::GetExtraTimeScale() == 1.0f; }},
        {"VFXplayRate 1e300", true, [] { return FVFXVorlManager::GetExtraTimeScale() == 1.0f; }},
        {"DBGRATE 3x", false, [] { return Builtin_GetSettings().BattlePlayRate == 3.0f; }},
        {"BTLLOD 1e20", false, [] { return true; }},
        {"EXCELSN -9e99", true, [] { return true; }},
        {"DBGFRAMEON", false, [&] { return S.FrameDebug == 1 && S.FrameDebugCount == 20; }},
        {"DBGFRAMEOFF", false, [&] { return S.FrameDebug == 0 && S.FrameDebugCount == 20; }},
        {"JXDBPOFF", false, [&] { return S.ScriptPrint == 0; }},
        {"JXDBPON", false, [&] { return S.ScriptPrint == 1; }},
        {"EquipWeaponAssertOn", false, [&] { return S.EquipWeaponAssert == 1; }},
        {"CTPERFECT", false, [] { return FVorlCriticalTrigger::AlwaysPerfect(); }},
        {"togglevorl", false, [&] { return S.BattleViewOff == 1; }},
        {"togglevorl", false, [&] { return S.BattleViewOff == 0; }},
        {"togglelog", false, [&] { return S.LogFlag == 1; }},
        {"VFXdt", true, [&] { return S.DeltaToggle == 1; }},
        {"VFXtickGC", true, [&] { return S.DebugFlags == 1; }},
        {"VFXtickGC", true, [&] { return S.DebugFlags == 0; }},
        {"btlcam", false, [&] { return S.CameraDebug == 1; }},
        // A first-list command, then one of the second list on the rest.
        {"DBGRATE 3 VFXdt", true,
         [&] { return Builtin_GetSettings().BattlePlayRate == 3.0f && S.DeltaToggle == 0; }},
        {"JXDBPOFF VFXplayRate 4", true,
         [&] { return S.ScriptPrint == 0 && FVFXVorlManager::GetExtraTimeScale() == 4.0f; }},
        // View tuning, reached when no debug command matched.
        {"ViewLineHideRate0 2.5", true, [] { return GetVorlViewTuning().ViewLineHideRate0 == 2.5f; }},
        {"CamHideIsLerge 0", true, [] { return GetVorlViewTuning().CamHideIsLerge == 0; }},
        {"ObsHideDebugDisp 3", true, [] { return GetVorlViewTuning().ObsHideDebugDisp == 1; }},
        {"AT10ON", true, [&] { return S.AT10 == 1; }},
        {"360ASSERTOFF", true, [&] { return S.AssertSuppress == 1; }},
        {"btlidleon", true, [&] { return S.IdleBattle == 1; }},
        {"btlidleoff", true, [&] { return S.IdleBattle == 0; }},
        {"BTLSAVETEST", true, [] { return true; }},
        {"ENDBATTLE", true, [] { return true; }},
        {"no_such_command 1", false, [] { return true; }},
        {"", false, [] { return true; }},
    };
    for (const FCase& C : Cases)
    {
        // Non-fatal checks, so one wrong row still lets the later rows run; the command line is
        // printed to tell the rows apart.
        EXPECT_EQ(Exec(C.Line), C.bAnswer) << C.Line;
        EXPECT_TRUE(C.Holds()) << C.Line;
    }
}

// "JX", the reinforcement sort and the sheet dump go to the battle logic's
// links; the sort reports false and the others true.
TEST_F(VFXVorlDebugTest, BattleLogicCommandsGoThroughTheirLinks)
{
    // Sheets are numbered in the order they are added: t_first is 0 and t_test is 1, which is
    // where "dump:1" below comes from.
    FVorlSheetSet Sheets;
    Sheets.Sheet("t_first", {"a"});
    Sheets.Sheet("t_test", {"a"});
    // One shared list for all three links, so the final comparison checks the order of the calls
    // as well as their arguments.
    TArray<std::string> Calls;
    FVorlDebugLinks& L = GetVorlDebugLinks();
    L.ExecBattleFunctionLine = [&](const FString& Line) { Calls.push_back("jx:" + Line.ToUtf8()); };
    L.SortEncounterReinforcements = [&](int32 Mode) { Calls.push_back("sort:" + std::to_string(Mode)); };
    L.DumpSheet = [&](int32 Sheet) { Calls.push_back("dump:" + std::to_string(Sheet)); };

    // The command word matches in lower case too, and the text after it reaches the link
    // unchanged, bracket and dot included.
    EXPECT_TRUE(Exec("jx BtlDbgSet_x 3 [t_test.ROW"));
    // The digit at the end of the command word is the mode handed to the link, here 2.
    EXPECT_FALSE(Exec("SortEncountReinforce2"));
    EXPECT_TRUE(Exec("JXSHEET t_test"));
    // An unknown sheet name is still answered with true, but the link is not called: the expected
    // list holds a single "dump" entry.
    EXPECT_TRUE(Exec("JXSHEET no_such_sheet"));
    EXPECT_EQ(Calls, (TArray<std::string>{"jx:BtlDbgSet_x 3 [t_test.ROW", "sort:2", "dump:1"}));

    // With the links emptied, "JX" still answers true and reports the absence in a reply instead
    // of calling an empty function.
    GetVorlDebugLinks() = FVorlDebugLinks();
    EXPECT_TRUE(Exec("JX Anything"));
    EXPECT_EQ(Out.Lines, std::vector<std::string>{"JX: the battle functions are not linked in"});
}

// The sheet inspector's replies, and its answers for names and rows that
// do not exist.
TEST_F(VFXVorlDebugTest, SheetCommandsReplyWithTheSheetsValues)
{
    FVorlSheetSet Sheets;
    // Takes sheet number 0, so that t_test gets number 1 and a sheet number of 0 cannot pass for
    // the right result.
    Sheets.Sheet("t_first", {"a"});
    // The column declared as "$name" holds text and is asked for below as plain "name".
    Sheets.Sheet("t_test", {"hp", "$name"});
    Sheets.Row("t_test", {"10", "alpha"}, "ROW_A");
    Sheets.Row("t_test", {"40", "beta"}, "ROW_B");
    struct FCase
    {
        const char* Line;
        std::vector<std::string> Replies;
    };
    // GlobalKey is the sheet number times 65536 plus the row: ROW_B is row 1 of sheet 1, so 65536
    // + 1 = 65537. A name that is not found gives -1 for itself and for the key. The Japanese
    // endings say that the index value is wrong or that the sheet does not exist; t_test has two
    // rows, so index 2 is the first one refused. EXCEL matches sheet and column names without
    // regard to case.
    const FCase Cases[] = {
        {"btl_slabel2index t_test", {"btl_slabel2index  SheetNo=1"}},
        {"btl_slabel2index t_test ROW_B", {"btl_slabel2index  SheetNo=1  SLabelNo=1  GlobalKey=65537"}},
        {"btl_slabel2index t_test NO_ROW", {"btl_slabel2index  SheetNo=1  SLabelNo=-1  GlobalKey=-1"}},
        {"btl_slabel2index no_sheet ROW_A", {"btl_slabel2index  SheetNo=-1  SLabelNo=-1  GlobalKey=-1"}},
        {"btl_slabel2index", {}},
        {"btl_index2slabel t_test", {"btl_index2slabel  SheetNo=1"}},
        {"btl_index2slabel t_test 0",
         {"btl_index2slabel  SheetNo=1  SLabel=ROW_A  SLabelNo=0  GlobalKey=65536"}},
        {"btl_index2slabel t_test 2", {"btl_index2slabel  sheetNo=1  maxIndex=2 index=2 の値がおかしい"}},
        {"btl_index2slabel t_test -1", {"btl_index2slabel  sheetNo=1  maxIndex=2 index=-1 の値がおかしい"}},
        {"btl_index2slabel no_sheet 0", {"btl_index2slabel  sheetNo=-1  maxIndex=0 index=0 の値がおかしい"}},
        {"EXCELSN 1", {"EXCELSN  SheetNo=1 SheetName=t_test"}},
        {"EXCELSN", {"EXCELSN  SheetNo=0 SheetName=t_first"}},
        {"EXCELSN 2", {"EXCELSN  SheetNo=2 はありません"}},
        {"EXCELSN -1", {"EXCELSN  SheetNo=-1 はありません"}},
        {"EXCEL t_test hp 1", {"t_test[1].hp = 40"}},
        {"EXCEL T_TEST HP 0", {"t_test[0].hp = 10"}},
        {"EXCEL t_test name 1", {"t_test[1].name = beta"}},
        {"EXCEL no_sheet hp 0", {"sheet no_sheet is not found"}},
        {"EXCEL t_test mp 0", {"sheet t_test menber mp is not found"}},
    };
    for (const FCase& C : Cases)
    {
        // The answer is true even for failed lookups and for a command without arguments that
        // replies nothing, so the reply lines alone tell success from failure.
        EXPECT_TRUE(Exec(C.Line)) << C.Line;
        EXPECT_EQ(Out.Lines, C.Replies) << C.Line;
    }
}

// A row outside the sheet reads as the sheet store reports it, never
// outside the rows.
TEST_F(VFXVorlDebugTest, ASheetValueOfARowOutsideTheSheetIsReportedNotRead)
{
    FVorlSheetSet Sheets;
    Sheets.Sheet("t_test", {"hp"});
    Sheets.Row("t_test", {"10"});
    // The sheet has one row, so row 7 is well past its end. The reply keeps the normal form with
    // -1 as the value, and the command still answers true.
    EXPECT_TRUE(Exec("EXCEL t_test hp 7"));
    EXPECT_EQ(Out.Lines, std::vector<std::string>{"t_test[7].hp = -1"});
}

// Names typed for "playvorl" are object names: with a path separator or
// ".." they are refused; fewer than three values do nothing; a play of a
// known timeline is its own hit root and stays off the running list.
TEST_F(VFXVorlDebugTest, PlayvorlPlaysAnObjectNameWithTheUnitsPawns)
{
    UVFXVorl* Asset = MakeVorl(VorlText("VT_DbgPlay", 2.0f, {{"VorlTestTrack", "A"}}));
    ASSERT_NE(Asset, nullptr);
    AQuorBattle* Host = FVFXVorlManager::SpawnQuorBattle();
    ASSERT_NE(Host, nullptr);
    auto* Caster = Keep(ConstructObject<AQuorPawnBase>());
    auto* Target = Keep(ConstructObject<AQuorPawnBase>());
    // The slot numbers are the unit numbers typed in the commands below: 2 for the caster and 41
    // for the target.
    Host->UnitPawns[2] = Caster;
    Host->UnitPawns[41] = Target;

    // One example for each refused form: a backslash, a forward slash, and ".." inside a name that
    // has no separator.
    for (const char* Refused :
         {"playvorl ..\\Evil.Vorl 2 41", "playvorl a/b 2 41", "playvorl Pkg..Vorl 2 41"})
    {
        Exec(Refused);
        // Fatal, because the next line reads the first reply and must not do so on an empty list.
        ASSERT_EQ(Out.Lines.size(), 1u) << Refused;
        EXPECT_NE(Out.Lines[0].find("is not an object name"), std::string::npos) << Refused;
    }
    // The name and one unit make only two values, so the command stops without a reply.
    Exec((std::string("playvorl ") + Asset->GetPathName().ToUtf8() + " 2").c_str());
    EXPECT_TRUE(Out.Lines.empty());
    AVFXGlobalActor* Global = FVFXVorlManager::GetVFXGlobalActor();
    // Counted after the incomplete command, so the check below measures the complete one alone.
    const size_t Before = Global->GetComponents().size();
    Exec((std::string("playvorl ") + Asset->GetPathName().ToUtf8() + " 2 41").c_str());
    EXPECT_TRUE(Out.Lines.empty());
    ASSERT_EQ(Global->GetComponents().size(), Before + 1);
    // The new component is the last one in the actor's list, which is why back() finds the play
    // just started.
    auto* Play = Cast<UVFXVorlComponent>(Global->GetComponents().back());
    ASSERT_NE(Play, nullptr);
    EXPECT_EQ(Play->GetPlayParam().HitRoot, Play);
    EXPECT_EQ(Play->GetPlayParam().Caster, Caster);
    EXPECT_EQ(Play->GetPlayParam().Target, Target);
    EXPECT_FALSE(IsRunning(Play));
    // This name is well formed, so it passes the name check and fails later, at the lookup, with a
    // different reply.
    Exec("playvorl VT_NoSuchPackage.VT_NoSuch 2 41");
    EXPECT_EQ(Out.Lines, std::vector<std::string>{"playvorl: no timeline VT_NoSuchPackage.VT_NoSuch"});
    // Iterates by reference so that the slots themselves are emptied; the host then holds no
    // pointers to this test's pawns.
    for (AQuorPawnBase*& Slot : Host->UnitPawns)
        Slot = nullptr;
}

// The two replies separate the two stages: a name with a path in it is turned away by the name
// check, while a well-formed name gets as far as the lookup and is reported as not loaded.
TEST_F(VFXVorlDebugTest, PlaysoundRefusesPathsAndNamesNoCueThatIsNotLoaded)
{
    Exec("playsound ../SE_WEAPON_00.x");
    EXPECT_EQ(Out.Lines, std::vector<std::string>{"playsound: ../SE_WEAPON_00.x is not an object name"});
    Exec("playsound SE_NOT_LOADED.Cue");
    EXPECT_EQ(Out.Lines, std::vector<std::string>{"playsound: no sound cue SE_NOT_LOADED.Cue is loaded"});
}

// ---------------------------------------------------------------------------
// "JXC": the script tool from the settings, run in its folder.

namespace
{
// A game tree in a scratch folder: Binaries/ is the base folder, Tools/jx a
// shell script that writes its arguments and working folder and ends with
// the code in its folder's code.txt, and a folder outside the tree.
class VFXVorlScriptToolTest : public VFXVorlDebugTest
{
protected:
    void SetUp() override
    {
        VFXVorlDebugTest::SetUp();
        // The base folder and the tool settings are process-wide, so both are saved before the
        // lines below change them, and TearDown puts them back.
        SavedBase = GFileManager->GetBaseDir();
        SavedSettings = GetVorlScriptToolSettings();
        std::filesystem::create_directories(Scratch.Path / "Game/Binaries");
        std::filesystem::create_directories(Scratch.Path / "Game/Tools/work");
        WriteTool("Game/Tools/jx");
        // Outside is a sibling of Game in the scratch folder, so a path needs two steps up from
        // Binaries to reach it.
        WriteTool("Outside/jx");
        // This link lies inside the tree by its text but resolves to a file outside it, so
        // comparing path strings alone would let it through.
        std::filesystem::create_symlink(Scratch.Path / "Outside/jx", Scratch.Path / "Game/Tools/link");
        // Relative tool paths start at this folder: "..\Tools\jx" from Game/Binaries leads to
        // Game/Tools/jx. The settings use backslashes although the script needs a POSIX shell.
        GFileManager->SetBaseDir(FString::FromUtf8((Scratch.Path / "Game/Binaries").string()));
        GetVorlScriptToolSettings().Program = TEXT("..\\Tools\\jx");
        GetVorlScriptToolSettings().Folder = TEXT("..\\Tools\\work");
        // Counts the reloads instead of loading anything. It captures this, so it has to go before
        // the fixture does; the parent's TearDown clears the links.
        GetVorlDebugLinks().ReloadBattleScriptPackage = [this](FString&)
        {
            ++Reloads;
            return true;
        };
    }
    void TearDown() override
    {
        // Undoes this fixture's own changes before the parent's TearDown runs, in reverse order of
        // SetUp.
        GFileManager->SetBaseDir(SavedBase);
        GetVorlScriptToolSettings() = SavedSettings;
        VFXVorlDebugTest::TearDown();
    }
    void WriteTool(const std::string& Rel)
    {
        // The script writes each argument on a line of its own, so "jxexe\nerrlog\n" means exactly
        // two arguments. All its file names are relative, so the records land in whatever folder
        // the tool was started in, and the exit code is read from there too.
        Scratch.Write(
            Rel, "#!/bin/sh\nprintf '%s\\n' \"$@\" > args.txt\npwd > cwd.txt\nexit \"$(cat code.txt)\"\n");
        ::chmod((Scratch.Path / Rel).c_str(), 0755);
    }
    // Reads a record from the folder the settings name as the tool's working folder. Output of a
    // tool started elsewhere would not be found here.
    std::string Work(const std::string& Name) const { return Scratch.Read("Game/Tools/work/" + Name); }

    FTestScratchDir Scratch{"ScriptTool"};
    FString SavedBase;
    FVorlScriptToolSettings SavedSettings;
    // Number of times the script reload was asked for; the table test sets it back to 0 for each
    // row.
    int32 Reloads = 0;
};
} // namespace

// The tool gets "jxexe" (and "errlog" when that is the first word: nothing
// else of the line), runs in its folder while the game's own stays; only
// exit code 0 reloads the battle script.
TEST_F(VFXVorlScriptToolTest, TheToolRunsInItsFolderWithItsArgumentsAndItsCodeDecides)
{
    struct FCase
    {
        const char* Line;
        int32 Code;
        const char* Args;
        int32 Reloads;
        const char* Reply;
    };
    // "errlog" counts in either case, but only as the first word: in the row starting with ";" it
    // comes last and is dropped with the rest, so no typed text reaches the tool or a shell. Code
    // 255 is the largest exit status a process can report.
    const FCase Cases[] = {
        {"JXC", 0, "jxexe\n", 1, "JXC: the battle script was reloaded"},
        {"JXC errlog", 0, "jxexe\nerrlog\n", 1, "JXC: the battle script was reloaded"},
        {"jxc ERRLOG more words", 0, "jxexe\nerrlog\n", 1, "JXC: the battle script was reloaded"},
        {"JXC ; rm -rf / ; errlog", 0, "jxexe\n", 1, "JXC: the battle script was reloaded"},
        {"JXC /bin/sh", 2, "jxexe\n", 0,
         "JXC: the script tool ended with code 2; the battle script is unchanged"},
        {"JXC errlog", 255, "jxexe\nerrlog\n", 0,
         "JXC: the script tool ended with code 255; the battle script is unchanged"},
    };
    // The game's own working folder, compared after each run to show that starting the tool
    // elsewhere did not move the game.
    const std::filesystem::path Before = std::filesystem::current_path();
    for (const FCase& C : Cases)
    {
        Reloads = 0;
        Scratch.Write("Game/Tools/work/code.txt", std::to_string(C.Code));
        // Emptied before each run, so arguments recorded by the row before cannot satisfy the
        // check if the tool does not start.
        Scratch.Write("Game/Tools/work/args.txt", "");
        Exec(C.Line);
        EXPECT_EQ(Work("args.txt"), C.Args) << C.Line;
        // The expected path has its links resolved, because the scratch folder may itself be
        // reached through one; the newline is the one pwd prints.
        EXPECT_EQ(Work("cwd.txt"),
                  std::filesystem::canonical(Scratch.Path / "Game/Tools/work").string() + "\n")
            << C.Line;
        EXPECT_EQ(Reloads, C.Reloads) << C.Line;
        EXPECT_EQ(Out.Lines, std::vector<std::string>{C.Reply}) << C.Line;
        EXPECT_EQ(std::filesystem::current_path(), Before) << C.Line;
    }
}

TEST_F(VFXVorlScriptToolTest, AFailedReloadAndAMissingLoaderAreReported)
{
    // Exit code 0 is needed to get as far as the reload, which is the step under test.
    Scratch.Write("Game/Tools/work/code.txt", "0");
    // The loader reports its reason through the reference argument, and that text must appear at
    // the end of the reply.
    GetVorlDebugLinks().ReloadBattleScriptPackage = [](FString& Error)
    {
        Error = TEXT("package PLAN_BTL_SC is damaged");
        return false;
    };
    EXPECT_EQ(RunVorlScriptTool(false, Out), EVorlScriptToolResult::ReloadFailed);
    EXPECT_EQ(Out.Lines, std::vector<std::string>{
                             "JXC: the battle script was not reloaded: package PLAN_BTL_SC is damaged"});
    // RunVorlScriptTool adds to the list it is given, so the first reply has to be removed by
    // hand.
    Out.Lines.clear();
    // No loader at all gives the same result code as a failing one; only the reply text tells them
    // apart.
    GetVorlDebugLinks().ReloadBattleScriptPackage = nullptr;
    EXPECT_EQ(RunVorlScriptTool(false, Out), EVorlScriptToolResult::ReloadFailed);
    EXPECT_EQ(Out.Lines,
              std::vector<std::string>{
                  "JXC: the battle script was not reloaded: no battle script loader is linked in"});
}

// A program or folder outside the game's tree is refused before anything
// runs, also when a link inside the tree points out of it; a missing or
// unrunnable tool is a line, not a crash.
TEST_F(VFXVorlScriptToolTest, PathsOutsideTheTreeAreRefusedAndAMissingToolIsReported)
{
    // Both folders get a code file, so a tool started by mistake in either place would run to a
    // normal end and leave its args.txt as proof.
    Scratch.Write("Game/Tools/work/code.txt", "0");
    Scratch.Write("Outside/code.txt", "0");
    // Written without the executable permission that WriteTool sets, so the file exists but cannot
    // be started.
    Scratch.Write("Game/Tools/plain", "not a program\n");
    struct FCase
    {
        const TCHAR* Program;
        const TCHAR* Folder;
        EVorlScriptToolResult Result;
        const char* ReplyStart;
    };
    // The first three rows are refused: a program outside by its path, a program outside through
    // the link, and a good program with a folder outside. The last three lie inside the tree but
    // cannot start: the program is missing, it is not executable, or its working folder does not
    // exist.
    const FCase Cases[] = {
        {TEXT("..\\..\\Outside\\jx"), TEXT("..\\Tools\\work"), EVorlScriptToolResult::Refused,
         "JXC: ..\\..\\Outside\\jx lies outside"},
        {TEXT("..\\Tools\\link"), TEXT("..\\Tools\\work"), EVorlScriptToolResult::Refused,
         "JXC: ..\\Tools\\link lies outside"},
        {TEXT("..\\Tools\\jx"), TEXT("..\\..\\Outside"), EVorlScriptToolResult::Refused,
         "JXC: ..\\..\\Outside lies outside"},
        {TEXT("..\\Tools\\nothing"), TEXT("..\\Tools\\work"), EVorlScriptToolResult::NotStarted,
         "JXC: the script tool ..\\Tools\\nothing is missing"},
        {TEXT("..\\Tools\\plain"), TEXT("..\\Tools\\work"), EVorlScriptToolResult::NotStarted,
         "JXC: cannot run "},
        {TEXT("..\\Tools\\jx"), TEXT("..\\Tools\\no_folder"), EVorlScriptToolResult::NotStarted,
         "JXC: cannot run "},
    };
    for (const FCase& C : Cases)
    {
        GetVorlScriptToolSettings().Program = C.Program;
        GetVorlScriptToolSettings().Folder = C.Folder;
        Out.Lines.clear();
        EXPECT_EQ(RunVorlScriptTool(true, Out), C.Result) << FString(C.Program).ToUtf8();
        ASSERT_EQ(Out.Lines.size(), 1u);
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test; the rest of the reply may vary.
        EXPECT_EQ(Out.Lines[0].rfind(C.ReplyStart, 0), 0u) << Out.Lines[0];
    }
    EXPECT_EQ(Reloads, 0);
    // The script's first act is to write args.txt into its working folder, so the absence of that
    // file in both folders shows that no row started it.
    EXPECT_FALSE(std::filesystem::exists(Scratch.Path / "Outside/args.txt"));
    EXPECT_FALSE(std::filesystem::exists(Scratch.Path / "Game/Tools/work/args.txt"));
}

// "showmap" hides and shows the map's mesh actors and nothing else;
// "DumpCascade" writes each particle system with its emitters and modules.
TEST_F(VFXVorlDebugTest, MapAndParticleCommandsReachTheirObjects)
{
    auto* Mesh = World->SpawnActor<ASkeletalMeshActor>();
    auto* Other = World->SpawnActor<AActor>();
    ASSERT_NE(Mesh, nullptr);
    // Without a value the command hides; with 1 it shows again. The plain actor is the control
    // that must stay visible.
    EXPECT_TRUE(Exec("showmap"));
    EXPECT_TRUE(Mesh->bHidden);
    EXPECT_FALSE(Other->bHidden);
    EXPECT_TRUE(Exec("showmap 1"));
    EXPECT_FALSE(Mesh->bHidden);

    // Each object below is created inside the one before it: system in package, emitter in system,
    // level in emitter. The package and system names together give the "VT_DbgCascade.Sparks" of
    // the dump.
    UPackage* Package = Keep(CreatePackage(TEXT("VT_DbgCascade")));
    auto* System = ConstructObject<UParticleSystem>(Package, FName(TEXT("Sparks")));
    auto* Emitter = ConstructObject<UParticleSpriteEmitter>(System, FName(TEXT("Spark")));
    auto* Level = ConstructObject<UParticleLODLevel>(Emitter);
    Level->Modules.push_back(ConstructObject<UParticleModuleRequired>(Level));
    Emitter->LODLevels.push_back(Level);
    System->Emitters.push_back(Emitter);
    // The dump goes to the log and not to the command's replies, so the log is captured, without
    // echo.
    FLogCapture Log{NAME_Log, ELogEcho::Mute};
    EXPECT_TRUE(Exec("DumpCascade"));
    const std::vector<std::string> Expected{"DumpCascade: VT_DbgCascade.Sparks",
                                            "  ParticleSpriteEmitter Spark",
                                            "    LOD 0: ParticleModuleRequired"};
    // Looks for the three lines as one unbroken run anywhere in the log, so other particle systems
    // that happen to be loaded may be dumped before or after this one.
    EXPECT_NE(std::search(Log.Lines.begin(), Log.Lines.end(), Expected.begin(), Expected.end()),
              Log.Lines.end())
        << Log.All();
}

// The tool's paths come from the game ini; a key missing there keeps its value.
TEST_F(VFXVorlScriptToolTest, TheToolsPathsAreReadFromTheGameIni)
{
    const FString SavedIni = GEngineIni;
    // Relative to the base folder Game/Binaries, so it names the file written on the next line
    // under Game/Config.
    GEngineIni = TEXT("..\\Config\\TestEngine.ini");
    Scratch.Write("Game/Config/TestEngine.ini", "[VFX.VorlDebug]\nScriptTool=..\\Tools\\jx2\n");
    // Drops any copy held in memory, so that the load below has to read the file from disk.
    GConfig->UnloadFile(GEngineIni);
    LoadVorlScriptToolSettings();
    EXPECT_EQ(GetVorlScriptToolSettings().Program, FString(TEXT("..\\Tools\\jx2")));
    // The ini has no key for the folder, so the value set by the fixture must survive the load.
    EXPECT_EQ(GetVorlScriptToolSettings().Folder, FString(TEXT("..\\Tools\\work")));
    GConfig->UnloadFile(GEngineIni);
    GEngineIni = SavedIni;
    // A freshly built settings object shows the built-in defaults, which the load above must not
    // have altered.
    EXPECT_EQ(FVorlScriptToolSettings().Program,
              FString(TEXT("C:\\quor\\game\\UnrealEngine3\\Binaries\\jx.exe")));
    EXPECT_EQ(FVorlScriptToolSettings().Folder, FString(TEXT("C:\\quor\\plan_org_data\\BATTLE\\jx")));
}

// "ragdoll" starts the freeze timeline (a mode other than 0) or the get-up
// timeline on each present pawn of units 0-4 and 40-44, each its caster.
TEST_F(VFXVorlDebugTest, RagdollStartsItsTimelineOnTheFirstUnitsOfEachSide)
{
    UPackage* Package = Keep(CreatePackage(TEXT("EF_QJ_BTL_01")));
    for (const char* Name : {"ACT_DLL_freeze_01", "ACT_DLL_getup_01"})
    {
        TArray<UObject*> Objects;
        FString Error;
        // Both timelines are imported from text into the package made above, under the names the
        // command is expected to play.
        ASSERT_TRUE(ImportObjectsText(FString::FromUtf8(VorlText(Name, 2.0f, {{"VorlTestTrack", "A"}})),
                                      Package, Objects, Error))
            << Error.ToUtf8();
        Keep(Objects[0]);
    }
    AQuorBattle* Host = FVFXVorlManager::SpawnQuorBattle();
    ASSERT_NE(Host, nullptr);
    // Units 0, 4, 40 and 44 are the ends of the two ranges; 5, 39 and 45 lie just outside and must
    // be skipped. The slots between the ends, such as 1 to 3, stay empty and must be passed over.
    const int32 Units[] = {0, 4, 5, 39, 40, 44, 45};
    for (int32 Unit : Units)
        Host->UnitPawns[Unit] = Keep(ConstructObject<AQuorPawnBase>());
    struct FCase
    {
        const char* Line;
        const char* Timeline;
    };
    // A value of -2 counts as a mode other than 0, and a missing value counts as 0.
    for (const FCase& C : {FCase{"ragdoll 1", "ACT_DLL_freeze_01"}, FCase{"ragdoll -2", "ACT_DLL_freeze_01"},
                           FCase{"ragdoll 0", "ACT_DLL_getup_01"}, FCase{"ragdoll", "ACT_DLL_getup_01"}})
    {
        // Plays started by earlier rows are still running, so each row looks only at the entries
        // added after this count.
        const size_t Before = FVFXVorlManager::GetRunningVorls().size();
        Exec(C.Line);
        TArray<AActor*> Casters;
        const TArray<UVFXVorlComponent*>& Running = FVFXVorlManager::GetRunningVorls();
        // Seven pawns are present but only four stand in the two ranges. The check is fatal
        // because the loop and the list comparison below rely on it.
        ASSERT_EQ(Running.size(), Before + 4) << C.Line;
        for (size_t I = Before; I < Running.size(); ++I)
        {
            EXPECT_EQ(Running[I]->GetAsset()->GetName(), FString::FromUtf8(C.Timeline)) << C.Line;
            Casters.push_back(Running[I]->GetPlayParam().Caster);
        }
        // The order matters as well: plays start in rising unit number, the low range before the
        // high one.
        EXPECT_EQ(Casters, (TArray<AActor*>{Host->UnitPawns[0], Host->UnitPawns[4], Host->UnitPawns[40],
                                            Host->UnitPawns[44]}))
            << C.Line;
    }
    for (AQuorPawnBase*& Slot : Host->UnitPawns)
        Slot = nullptr;
}
