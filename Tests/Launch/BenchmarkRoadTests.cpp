// The benchmark through the OpenAutomate harness in the built program, its
// battle left out for a short measured cinematic (the battle itself plays in
// the road's frames and in the long check): the harness's screen size is the
// size the run draws at, and the run hands one score, its measured frames
// over its measured seconds, with the frame log beside it.
#include "Tests/Launch/HarnessRun.h"
#include "Tests/Support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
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
        // Measured for its last two seconds, enough frames past the ten the
        // log skips even on a loaded machine; the shot falls inside it.
        const std::string Unchanged = VdkHarness::ShortenMeasuredRun(Root, 3.5, 3.3);
        ASSERT_TRUE(Unchanged.empty()) << "BNC_0101 has changed: " << Unchanged;
    }

    FTestScratchDir Scratch;
    const fs::path& Root = Scratch.Path;
};

// The width and height of a PNG file, from its header.
bool PngSize(const std::string& Png, uint32& Width, uint32& Height)
{
    if (Png.size() < 24 || Png.compare(1, 3, "PNG") != 0)
        return false;
    const auto Word = [&Png](size_t At)
    {
        return uint32(uint8(Png[At])) << 24 | uint32(uint8(Png[At + 1])) << 16 | uint32(uint8(Png[At + 2])) << 8 |
               uint32(uint8(Png[At + 3]));
    };
    Width = Word(16);
    Height = Word(20);
    return true;
}
} // namespace

TEST_F(BenchmarkRoadTest, TheHarnessScreenSizeIsTheRunsSizeAndTheRunHandsItsScore)
{
    int Exit = -1;
    const std::string Out =
        VdkHarness::Run(Root, "60", {"options", "set:ScreenSize=W1920x1080", "benchmarks", "run:bnc", "exit"}, Exit);
    ASSERT_EQ(Exit, 0) << Out;
    EXPECT_NE(Out.find("game exited with code 0"), std::string::npos) << Out;
    EXPECT_EQ(CountOf(Out, "benchmark started"), 1u) << Out;
    EXPECT_EQ(CountOf(Out, "benchmark ended: "), 1u) << Out;
    EXPECT_EQ(CountOf(Out, "Map jump: arrived at BNC_0101"), 1u) << Out;
    EXPECT_EQ(CountOf(Out, "not found"), 0u) << Out;
    EXPECT_EQ(Out.find("Kismet: console command QUIT"), std::string::npos) << "the harness ends the program\n" << Out;

    // The frame drawn during the measured run has the harness's size.
    const size_t Started = Out.find("benchmark started");
    const size_t Shot = Out.find("Wrote screenshot ", Started);
    const size_t Measured = Out.find("Benchmark measured: ");
    ASSERT_NE(Shot, std::string::npos) << Out;
    EXPECT_LT(Shot, Measured) << "the shot falls inside the measured run\n" << Out;
    uint32 Width = 0, Height = 0;
    ASSERT_TRUE(PngSize(ReadFile(Root / "QuorGame" / "ScreenShots" / "Shot00000.png"), Width, Height));
    EXPECT_EQ(Width, 1920u);
    EXPECT_EQ(Height, 1080u);

    // One score: the run's measured frames over its measured seconds.
    std::smatch M;
    ASSERT_TRUE(std::regex_search(Out, M, std::regex(R"(Benchmark measured: ([0-9]+) frames in ([0-9.]+) s)")))
        << Out;
    const double Frames = std::stod(M[1].str()), Seconds = std::stod(M[2].str());
    ASSERT_GT(Frames, 0.0) << Out;
    ASSERT_GT(Seconds, 0.0) << Out;
    ASSERT_EQ(CountOf(Out, "result Score="), 1u) << Out;
    ASSERT_TRUE(std::regex_search(Out, M, std::regex(R"(result Score=([0-9.]+))"))) << Out;
    const double Score = std::stod(M[1].str());
    EXPECT_NEAR(Score, Frames / Seconds, 0.001 + Score * 1e-6);

    // The log of the measured frames: min <= avg <= max, above 0, the score among them.
    const std::string Bench = ReadFile(Root / "Logs" / "benchmark.log");
    ASSERT_TRUE(std::regex_search(Bench, M, std::regex(R"(min= *([0-9.]+) +avg= *([0-9.]+) +max= *([0-9.]+))")))
        << Bench;
    const double Min = std::stod(M[1].str()), Avg = std::stod(M[2].str()), Max = std::stod(M[3].str());
    EXPECT_GT(Min, 0.0) << Bench;
    EXPECT_LE(Min, Avg) << Bench;
    EXPECT_LE(Avg, Max) << Bench;
    EXPECT_GE(Score, Min * 0.99) << Bench;
    EXPECT_LE(Score, Max * 1.01) << Bench;
    EXPECT_EQ(Bench.find("placeholder"), std::string::npos) << Bench;
}
