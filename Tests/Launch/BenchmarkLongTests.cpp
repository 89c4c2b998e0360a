// The long checks of the benchmark in the built program, through the
// OpenAutomate harness on the game tree as it is: many runs in one process
// (each must play the same battle, and what a run leaves alive, the
// program's per-pass counts, must not grow from the second run to the last),
// three runs whose later ones go through the title screen, and a run at the
// harness's 1920 x 1080. Not in the default test run: ctest -C long -L long.
#include "Tests/Launch/HarnessRun.h"
#include "Tests/Launch/PassCountsCheck.h"
#include "Tests/Support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
constexpr int32 Runs = 20;

using VdkHarness::CountOf;
using VdkHarness::ReadFile;
using VdkPassCounts::ExpectNoGrowth;
using VdkPassCounts::FPass;
using VdkPassCounts::PassesOf;

// The battle's outcome lines of the log (winner and turns), in order.
std::vector<std::string> BattleOutcomesOf(const std::string& Log)
{
    std::vector<std::string> Out;
    const std::regex Line(R"([^\n]*[Bb]attle[^\n]*(?:winner|won|Winner)[^\n]*)");
    for (std::sregex_iterator It(Log.begin(), Log.end(), Line), End; It != End; ++It)
        Out.push_back(It->str());
    return Out;
}

// The harness on a copy of the game tree, no test variable set.
class BenchmarkHarnessTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string Missing;
        ASSERT_TRUE(VdkHarness::CopyGame(Root, Missing)) << Missing;
    }
    std::string RunHarness(const std::vector<std::string>& Words, int& Exit)
    {
        return VdkHarness::Run(Root, "600", Words, Exit);
    }

    FTestScratchDir Scratch;
    const fs::path& Root = Scratch.Path;
};

// The scores of the harness's output, in order.
std::vector<double> ScoresOf(const std::string& Out)
{
    std::vector<double> Scores;
    const std::regex Line(R"(result Score=([0-9.]+))");
    for (std::sregex_iterator It(Out.begin(), Out.end(), Line), End; It != End; ++It)
        Scores.push_back(std::stod((*It)[1].str()));
    return Scores;
}

// Each run's measured frames over its measured seconds, in order.
std::vector<double> MeasuredRatesOf(const std::string& Out)
{
    std::vector<double> Rates;
    const std::regex Line(R"(Benchmark measured: ([0-9]+) frames in ([0-9.]+) s)");
    for (std::sregex_iterator It(Out.begin(), Out.end(), Line), End; It != End; ++It)
        Rates.push_back(std::stod((*It)[1].str()) / std::stod((*It)[2].str()));
    return Rates;
}

class BenchmarkLongTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string Missing;
        ASSERT_TRUE(VdkHarness::CopyGame(Root, Missing)) << Missing;
        // A measured cinematic, where the map plays one, runs two seconds here.
        const fs::path Map = Root / "QuorGame" / "Maps" / "BNC_0101_MP0.umap";
        std::string Text = ReadFile(Map);
        const std::string Five = "InterpLength=5.000000";
        if (const size_t Length = Text.find(Five); Length != std::string::npos)
        {
            Text.replace(Length, Five.size(), "InterpLength=2.000000");
            std::ofstream(Map, std::ios::binary) << Text;
        }
    }

    // Runs the harness in Binaries/ on the game with Words after "--"; its
    // output (the game's log shares it) is returned, its exit code in Exit.
    std::string RunHarness(const std::vector<std::string>& Words, int& Exit)
    {
        // The sanitizer's quarantine of freed memory would pass for growth.
        return VdkHarness::Run(
            Root, "600", Words, Exit,
            {{"ALSOFT_DRIVERS", "null"},
             {"ASAN_OPTIONS", "detect_leaks=0:quarantine_size_mb=1:intercept_tls_get_addr=0"}});
    }

    FTestScratchDir Scratch;
    const fs::path& Root = Scratch.Path;
};

} // namespace

TEST_F(BenchmarkLongTest, TwentyHarnessRunsInOneProcessPlayTheSameBattleAndLeaveNothingBehind)
{
    std::vector<std::string> Words = {"options", "set:ScreenSize=W1280x720", "benchmarks"};
    for (int32 I = 0; I < Runs; ++I)
        Words.push_back("run:bnc");
    Words.push_back("exit");
    int Exit = -1;
    const std::string Out = RunHarness(Words, Exit);
    ASSERT_EQ(Exit, 0) << Out;
    EXPECT_NE(Out.find("game exited with code 0"), std::string::npos) << Out;
    EXPECT_EQ(CountOf(Out, "benchmark started"), size_t(Runs)) << Out;
    EXPECT_EQ(CountOf(Out, "benchmark ended: "), size_t(Runs)) << Out;
    EXPECT_EQ(CountOf(Out, "result Score="), size_t(Runs)) << Out;
    EXPECT_EQ(Out.find("Kismet: console command QUIT"), std::string::npos) << Out;
    // Every run measured its frames.
    const std::regex ScoreLine(R"(result Score=([0-9.]+))");
    int32 Run = 0;
    for (std::sregex_iterator It(Out.begin(), Out.end(), ScoreLine), End; It != End; ++It, ++Run)
        EXPECT_GT(std::stod((*It)[1].str()), 0.0) << "run " << Run;

    const std::vector<FPass> Passes = PassesOf(Out);
    ASSERT_EQ(Passes.size(), size_t(Runs)) << "one count line for each pass\n" << Out;
    ExpectNoGrowth(Passes[1], Passes.back());

    // The same battle each time: the outcome lines, where the map plays a
    // battle, alike in every run.
    const std::vector<std::string> Outcomes = BattleOutcomesOf(Out);
    if (!Outcomes.empty())
    {
        ASSERT_EQ(Outcomes.size() % size_t(Runs), 0u) << Out;
        const size_t PerRun = Outcomes.size() / size_t(Runs);
        for (size_t I = PerRun; I < Outcomes.size(); ++I)
            EXPECT_EQ(Outcomes[I].substr(Outcomes[I].find("attle")), Outcomes[I % PerRun].substr(Outcomes[I % PerRun].find("attle")))
                << "run " << I / PerRun;
    }
}

// Three runs in one process, the later ones through the title screen: each
// begun, scored with its measured frames over its measured seconds, and
// ended; each the same battle, won by the party; the frame log beside them.
TEST_F(BenchmarkHarnessTest, ThreeRunsInOneProcessGoThroughTheTitleScreenAndGiveThreeScores)
{
    constexpr size_t Runs = 3;
    int Exit = -1;
    const std::string Out = RunHarness(
        {"options", "set:ScreenSize=W1280x720", "benchmarks", "run:bnc", "run:bnc", "run:bnc", "exit"}, Exit);
    ASSERT_EQ(Exit, 0) << Out;
    EXPECT_NE(Out.find("game exited with code 0"), std::string::npos) << Out;
    EXPECT_EQ(CountOf(Out, "benchmark started"), Runs) << Out;
    EXPECT_EQ(CountOf(Out, "benchmark ended: "), Runs) << Out;
    EXPECT_EQ(CountOf(Out, "Map jump: arrived at BNC_0101"), Runs) << Out;
    EXPECT_EQ(CountOf(Out, "Battle: started"), Runs) << Out;
    // Between one run's end and the next one's start, the title screen.
    size_t At = 0;
    for (size_t Run = 1; Run < Runs; ++Run)
    {
        const size_t End = Out.find("benchmark ended: ", At);
        const size_t Title = Out.find("Map jump: arrived at TTL_0000", End);
        const size_t Next = Out.find("benchmark started", End);
        ASSERT_NE(Title, std::string::npos) << "run " << Run << "\n" << Out;
        EXPECT_LT(Title, Next) << "run " << Run;
        At = Next;
    }
    // The same battle each time: won by the party, after as many turns.
    std::vector<std::string> Outcomes;
    const std::regex BattleEnd(R"(Battle: ended, won by ([^\n]*) after ([0-9]+) turns)");
    for (std::sregex_iterator It(Out.begin(), Out.end(), BattleEnd), End; It != End; ++It)
        Outcomes.push_back((*It)[0].str());
    ASSERT_EQ(Outcomes.size(), Runs) << Out;
    for (const std::string& Outcome : Outcomes)
        EXPECT_EQ(Outcome, Outcomes[0]);
    EXPECT_NE(Outcomes[0].find("won by the party"), std::string::npos) << Outcomes[0];
    EXPECT_EQ(CountOf(Out, "not found"), 0u) << Out;
    EXPECT_EQ(Out.find("Kismet: console command QUIT"), std::string::npos) << Out;

    const std::vector<double> Scores = ScoresOf(Out), Rates = MeasuredRatesOf(Out);
    ASSERT_EQ(Scores.size(), Runs) << Out;
    ASSERT_EQ(Rates.size(), Runs) << Out;
    const std::string Bench = ReadFile(Root / "Logs" / "benchmark.log");
    std::smatch M;
    ASSERT_TRUE(std::regex_search(Bench, M, std::regex(R"(min= *([0-9.]+) +avg= *([0-9.]+) +max= *([0-9.]+))")))
        << Bench;
    const double Min = std::stod(M[1].str()), Avg = std::stod(M[2].str()), Max = std::stod(M[3].str());
    EXPECT_GT(Min, 0.0) << Bench;
    EXPECT_LE(Min, Avg) << Bench;
    EXPECT_LE(Avg, Max) << Bench;
    for (size_t Run = 0; Run < Runs; ++Run)
    {
        EXPECT_NEAR(Scores[Run], Rates[Run], 0.001 + Rates[Run] * 1e-6) << "run " << Run;
        EXPECT_GE(Scores[Run], Min * 0.99) << Bench;
        EXPECT_LE(Scores[Run], Max * 1.01) << Bench;
    }
}

// "ScreenSize" W1920x1080: the window takes the size before the run and
// keeps it until the run is measured; the result screen gives 1280 x 720
// back. The size of the frames drawn is checked in the default run's
// harness test.
TEST_F(BenchmarkHarnessTest, ScreenSize1920x1080GivesA1920x1080Run)
{
    int Exit = -1;
    const std::string Out =
        RunHarness({"options", "set:ScreenSize=W1920x1080", "benchmarks", "run:bnc", "exit"}, Exit);
    ASSERT_EQ(Exit, 0) << Out;
    const size_t Resized = Out.find("Window resized to 1920x1080 windowed (headless)");
    const size_t Started = Out.find("benchmark started");
    const size_t Measured = Out.find("Benchmark measured: ");
    ASSERT_NE(Resized, std::string::npos) << Out;
    ASSERT_NE(Measured, std::string::npos) << Out;
    EXPECT_LT(Resized, Started) << Out;
    EXPECT_EQ(Out.substr(Resized + 1, Measured - Resized).find("Window resized to"), std::string::npos)
        << "no other size during the run\n" << Out;
    EXPECT_NE(Out.find("Window resized to 1280x720 windowed (headless)", Measured), std::string::npos) << Out;
    EXPECT_NE(Out.find("Battle: ended, won by the party"), std::string::npos) << Out;
    const std::vector<double> Scores = ScoresOf(Out), Rates = MeasuredRatesOf(Out);
    ASSERT_EQ(Scores.size(), 1u) << Out;
    ASSERT_EQ(Rates.size(), 1u) << Out;
    EXPECT_GT(Scores[0], 0.0);
    EXPECT_NEAR(Scores[0], Rates[0], 0.001 + Rates[0] * 1e-6);
    const std::string Ini = ReadFile(Root / "QuorGame" / "Config" / "QuorEngine.ini");
    for (const char* Line : {"StartupResolutionX=1920", "StartupResolutionY=1080", "StartupFullscreen=False"})
        EXPECT_NE(Ini.find(Line), std::string::npos) << Line << "\n" << Ini;
}
