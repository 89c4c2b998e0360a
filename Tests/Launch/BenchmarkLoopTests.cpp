// The benchmark with the title's loop switch on, the whole program in this
// process on a scratch copy of the game tree: on the benchmark title the
// switch is pressed and the run started with the keys a person presses,
// replayed through the pad replay; every run then ends in the loading movie
// and the jump back to BNC_0101, which starts the next one. After the last
// loop the program is asked to end. Each loop must play the same battle and
// measure alike. The default test run plays one loop into the next run,
// each battle ended with the program's console command "ENDBATTLE" once it
// is up; the long check (built with VDK_ROAD_WHOLE_BATTLE) plays twenty
// whole battles, and what a loop leaves alive must not grow from the second
// loop to the last.
#include "Development/Src/QuorGame/Menu/Title/DaxMenuTitleloop.h"
#include "Development/Src/QuorGame/Menu/Title/DaxMenuTitleloopBenchtitle.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/FullScreenMovie.h"
#include "Tests/Launch/PassCountsCheck.h"
#include "Tests/Launch/ProgramRoad.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

namespace
{
#ifdef VDK_ROAD_WHOLE_BATTLE
constexpr bool bWholeBattle = true;
constexpr int32 Loops = 20;
#else
constexpr bool bWholeBattle = false;
constexpr int32 Loops = 1;
#endif
// Frames after a battle's start when it is ended, where it is cut short.
constexpr int32 BattleFrames = 30;
constexpr int32 TitleTake = 72;
// Frames the title rests in its menu before the first key.
constexpr int32 RestFrames = 10;
// The run's screen, small (the world draws on the processor).
constexpr int32 RunScreenX = 640;
constexpr int32 RunScreenY = 360;
// A whole loop takes some 500 frames; a program that has not ended by then
// is cut short (its checks then fail).
constexpr int32 MaxFrames = 700 * (Loops + 1);

struct FLoopWatch
{
    int32 Frame = 0;
    int32 TitleRest = 0;
    bool bStarted = false;
    bool bExitAsked = false;
    bool bCutShort = false;
    int32 Battles = 0;
    int32 BattleStart = -1;
    int32 LoopFlagAtFirstBattle = -1;
    int32 ResultOpenFrames = 0;
    std::vector<std::string> Movies;
};
FLoopWatch* GLoop = nullptr;

void OnLoopFrame()
{
    FLoopWatch& W = *GLoop;
    if (W.Frame == 0)
    {
        // The program's hooks are in before its first frame.
        VdkProgramRoad::AlsoOnBattleStart(
            []
            {
                if (++GLoop->Battles == 1)
                    GLoop->LoopFlagAtFirstBattle = Benchtitle_GetLoopFlag();
                GLoop->BattleStart = GLoop->Frame;
            });
        FFullScreenMovieHooks& Movie = GetFullScreenMovie().GetHooks();
        Movie.PlayRequested = [Real = Movie.PlayRequested](const FString& Name)
        {
            if (Real)
                Real(Name);
            GLoop->Movies.push_back(Name.ToUtf8());
        };
    }
    ++W.Frame;
    UDaxMenuTitleloop* Titleloop = GPellMenuManager ? GPellMenuManager->GetMenuTitleloop() : nullptr;
    if (!W.bStarted && Titleloop && Titleloop->IsBenchtitleOpen() == 1)
    {
        const UDaxMenuTitleloopBenchtitleCtrl* Ctrl = DaxBenchtitle_FindCtrl();
        if (Ctrl && Ctrl->CurrentState == DAXBENCHTITLE_STATE_MENU && ++W.TitleRest == RestFrames)
        {
            W.bStarted = true;
            FDaxBenchtitleSettings& Chosen = Benchtitle_GetSettings();
            Chosen.ScreenWidth = RunScreenX;
            Chosen.ScreenHeight = RunScreenY;
            Chosen.Fullscreen = 0;
            VdkProgramRoad::StartTake(TitleTake);
        }
    }
    if (!bWholeBattle && W.BattleStart >= 0 && W.Frame == W.BattleStart + BattleFrames)
        GEngine->Exec(TEXT("ENDBATTLE"));
    if (Titleloop && Titleloop->IsBenchResultOpen() == 1)
        ++W.ResultOpenFrames;
    // The run after the last loop has begun.
    if (W.Battles > Loops && !W.bExitAsked)
    {
        W.bExitAsked = true;
        appRequestExit(false);
    }
    if (W.Frame >= MaxFrames && !W.bCutShort)
    {
        W.bCutShort = true;
        appRequestExit(false);
    }
}

std::vector<std::string> MatchesOf(const std::string& Log, const char* Pattern)
{
    std::vector<std::string> Out;
    const std::regex Line(Pattern);
    for (std::sregex_iterator It(Log.begin(), Log.end(), Line), End; It != End; ++It)
        Out.push_back((*It)[0].str());
    return Out;
}
} // namespace

TEST(BenchmarkLoop, LoopsWithTheLoopSwitchOnPlayTheSameBattleAndLeaveNothingBehind)
{
    VdkProgramRoad::FProgramRun Program("BenchmarkLoop");
    // On the title: down to the loop switch (past quit and the screen size),
    // switched on, up to start and started.
    const char *Down = "S", *Up = "W", *Decide = "Enter";
    const std::vector<VdkProgramRoad::FKeyPress> TitleKeys = {
        {0, Down}, {6, Down}, {12, Down}, {18, Decide}, {28, Up}, {34, Up}, {40, Up}, {46, Decide}};
    ASSERT_TRUE(Program.Prepare({{TitleTake, VdkProgramRoad::TakeOf(TitleKeys)}})) << Program.Missing;

    FLoopWatch Watch;
    GLoop = &Watch;
    const FFullScreenMovieHooks SavedMovieHooks = GetFullScreenMovie().GetHooks();
    Program.Run(&OnLoopFrame);
    GetFullScreenMovie().GetHooks() = SavedMovieHooks;
    GLoop = nullptr;

    const std::string& L = Program.Log;
    ASSERT_TRUE(Program.Missing.empty()) << Program.Missing;
    ASSERT_FALSE(Watch.bCutShort) << "the loops did not end within " << MaxFrames << " frames\n" << L;
    EXPECT_EQ(Program.Exit, 0) << L;
    ASSERT_TRUE(Watch.bStarted) << L;
    EXPECT_EQ(Watch.LoopFlagAtFirstBattle, 1) << "the keys switched the loop on";

    // Every loop: its battle, its measurement, the loading movie and the
    // jump back; no result screen and no "QUIT" on the way.
    EXPECT_EQ(Watch.Battles, Loops + 1) << L;
    EXPECT_EQ(VdkHarness::CountOf(L, "Map jump: arrived at BNC_0101"), size_t(Loops + 1)) << L;
    EXPECT_EQ(std::count(Watch.Movies.begin(), Watch.Movies.end(), std::string("loading")), Loops + 1)
        << "the title's start and each loop play the loading movie";
    EXPECT_EQ(Watch.ResultOpenFrames, 0) << "with the loop on, no result screen";
    EXPECT_EQ(L.find("Kismet: console command QUIT"), std::string::npos) << L;
    EXPECT_EQ(VdkHarness::CountOf(L, "not found"), 0u) << L;

    // The same battle each loop, measured alike: the stepped clock makes the
    // frames and seconds of every loop from the second on the same (the
    // first starts from the title).
    const std::vector<std::string> Outcomes = MatchesOf(L, R"(Battle: ended, won by [^\n]* after [0-9]+ turns)");
    ASSERT_EQ(Outcomes.size(), size_t(Loops)) << L;
    for (size_t I = 1; I < Outcomes.size(); ++I)
        EXPECT_EQ(Outcomes[I], Outcomes[0]) << "loop " << I + 1;
    if (bWholeBattle)
    {
        EXPECT_NE(Outcomes[0].find("won by the party"), std::string::npos) << Outcomes[0];
    }
    const std::vector<std::string> Measured = MatchesOf(L, R"(Benchmark measured: [0-9]+ frames in [0-9.]+ s, score [0-9.]+)");
    ASSERT_EQ(Measured.size(), size_t(Loops)) << L;
    for (size_t I = 2; I < Measured.size(); ++I)
        EXPECT_EQ(Measured[I], Measured[1]) << "loop " << I + 1;
    EXPECT_NE(Measured.back().find("score 30.000"), std::string::npos) << Measured.back();

    const std::vector<VdkPassCounts::FPass> Passes = VdkPassCounts::PassesOf(L);
    ASSERT_EQ(Passes.size(), size_t(Loops)) << "one count line for each loop\n" << L;
    if (Loops > 2)
        VdkPassCounts::ExpectNoGrowth(Passes[1], Passes.back());
}
