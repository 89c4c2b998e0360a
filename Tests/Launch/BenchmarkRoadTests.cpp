// The benchmark's road in the built program, driven by the OpenAutomate
// harness: the benchmark title, the run on BNC_0101 (its event battle played
// to a winner under a looping director cinematic), the title screen on
// TTL_0000 and a second run, then the harness's exit.
#include "Tests/Launch/HarnessRun.h"
#include "Tests/Support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
using VdkHarness::CountOf;
using VdkHarness::ReadFile;

class BenchmarkRoadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string Missing;
        ASSERT_TRUE(VdkHarness::CopyGame(Root, Missing)) << Missing;
    }

    // Runs the harness in Binaries/ on the game with Words after "--"; its
    // output (the game's log shares it) is returned, its exit code in Exit.
    std::string RunHarness(const std::vector<std::string>& Words, int& Exit)
    {
        return VdkHarness::Run(Root, "60", Words, Exit);
    }

    FTestScratchDir Scratch;
    const fs::path& Root = Scratch.Path;
};
} // namespace

TEST_F(BenchmarkRoadTest, TwoHarnessRunsGoThroughTheTitleScreenAndLogTheirFrames)
{
    int Exit = -1;
    const std::string Out =
        RunHarness({"options", "set:ScreenSize=W1280x720", "benchmarks", "run:bnc", "run:bnc", "exit"}, Exit);
    ASSERT_EQ(Exit, 0) << Out;
    EXPECT_NE(Out.find("game exited with code 0"), std::string::npos) << Out;

    // Two runs, each begun, scored and ended; the second one through the title screen.
    EXPECT_EQ(CountOf(Out, "benchmark started"), 2u) << Out;
    EXPECT_EQ(CountOf(Out, "benchmark ended: "), 2u) << Out;
    const size_t FirstEnd = Out.find("benchmark ended: ");
    const size_t Title = Out.find("Map jump: arrived at TTL_0000");
    const size_t SecondStart = Out.find("benchmark started", FirstEnd);
    ASSERT_NE(Title, std::string::npos) << Out;
    EXPECT_LT(FirstEnd, Title);
    EXPECT_LT(Title, SecondStart);
    EXPECT_EQ(CountOf(Out, "Map jump: arrived at BNC_0101"), 2u) << Out;
    // Each run is the battle, begun after the arrival and over before the run ends.
    EXPECT_EQ(CountOf(Out, "Battle: started"), 2u) << Out;
    const size_t FirstBattle = Out.find("Battle: started");
    const size_t FirstBattleEnd = Out.find("Battle: ended", FirstBattle);
    EXPECT_LT(Out.find("Map jump: arrived at BNC_0101"), FirstBattle);
    EXPECT_LT(FirstBattleEnd, FirstEnd);
    // The same battle both times: one winner, the party, after as many turns.
    std::vector<std::string> Outcomes;
    const std::regex BattleEnd(R"(Battle: ended, won by ([^\n]*) after ([0-9]+) turns)");
    for (std::sregex_iterator It(Out.begin(), Out.end(), BattleEnd), End; It != End; ++It)
        Outcomes.push_back((*It)[0].str());
    ASSERT_EQ(Outcomes.size(), 2u) << Out;
    EXPECT_EQ(Outcomes[0], Outcomes[1]);
    EXPECT_NE(Outcomes[0].find("won by the party"), std::string::npos) << Outcomes[0];
    // All the road reaches exists and loads.
    EXPECT_EQ(CountOf(Out, "not found"), 0u) << Out;
    EXPECT_EQ(CountOf(Out, "not loaded"), 0u) << Out;
    // The run was not cut short, nor the game quit by its map.
    EXPECT_EQ(Out.find("Kismet: console command QUIT"), std::string::npos) << Out;

    std::vector<double> Scores;
    const std::regex ScoreLine(R"(result Score=([0-9.]+))");
    for (std::sregex_iterator It(Out.begin(), Out.end(), ScoreLine), End; It != End; ++It)
        Scores.push_back(std::stod((*It)[1].str()));
    ASSERT_EQ(Scores.size(), 2u) << Out;
    // Each score is that run's measured frames over its measured seconds.
    std::vector<double> Measured;
    const std::regex MeasureLine(R"(Benchmark measured: ([0-9]+) frames in ([0-9.]+) s)");
    for (std::sregex_iterator It(Out.begin(), Out.end(), MeasureLine), End; It != End; ++It)
        Measured.push_back(std::stod((*It)[1].str()) / std::stod((*It)[2].str()));
    ASSERT_EQ(Measured.size(), 2u) << Out;
    for (size_t Run = 0; Run < 2; ++Run)
        EXPECT_NEAR(Scores[Run], Measured[Run], 0.001 + Measured[Run] * 1e-6) << "run " << Run;

    // The log of the measured frames: min <= avg <= max, above 0, and the
    // scores (each run's frames / seconds) among them.
    const std::string Bench = ReadFile(Root / "Logs" / "benchmark.log");
    std::smatch M;
    ASSERT_TRUE(std::regex_search(Bench, M, std::regex(R"(min= *([0-9.]+) +avg= *([0-9.]+) +max= *([0-9.]+))")))
        << Bench;
    const double Min = std::stod(M[1].str()), Avg = std::stod(M[2].str()), Max = std::stod(M[3].str());
    EXPECT_GT(Min, 0.0) << Bench;
    EXPECT_LE(Min, Avg) << Bench;
    EXPECT_LE(Avg, Max) << Bench;
    EXPECT_EQ(Bench.find("placeholder"), std::string::npos) << Bench;
    for (const double Score : Scores)
    {
        EXPECT_GT(Score, 0.0);
        EXPECT_GE(Score, Min * 0.99) << Bench;
        EXPECT_LE(Score, Max * 1.01) << Bench;
    }
}
