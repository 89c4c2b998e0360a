// The long check of the benchmark in the built program: many runs in one
// process through the OpenAutomate harness. Each run must play the same
// battle, and what a run leaves alive (the program's per-pass counts) must
// not grow from the second run to the last. Not in the default test run:
// ctest -C long -L long.
#include "Tests/Launch/HarnessRun.h"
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

struct FPass
{
    int64 Objects = 0, Actors = 0, Components = 0, Windows = 0, Texts = 0, Particles = 0, Audio = 0, ResidentKB = 0;
};

std::vector<FPass> PassesOf(const std::string& Log)
{
    std::vector<FPass> Out;
    const std::regex Line(R"(pass [0-9]+: objects=([0-9]+) actors=([0-9]+) components=([0-9]+) windows=([0-9]+) )"
                          R"(texts=([0-9]+) particles=([0-9]+) audio=([0-9]+) residentkb=([0-9]+))");
    for (std::sregex_iterator It(Log.begin(), Log.end(), Line), End; It != End; ++It)
    {
        const auto N = [&](int I) { return std::stoll((*It)[I].str()); };
        Out.push_back({N(1), N(2), N(3), N(4), N(5), N(6), N(7), N(8)});
    }
    return Out;
}

// The battle's outcome lines of the log (winner and turns), in order.
std::vector<std::string> BattleOutcomesOf(const std::string& Log)
{
    std::vector<std::string> Out;
    const std::regex Line(R"([^\n]*[Bb]attle[^\n]*(?:winner|won|Winner)[^\n]*)");
    for (std::sregex_iterator It(Log.begin(), Log.end(), Line), End; It != End; ++It)
        Out.push_back(It->str());
    return Out;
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

// The counts after the second pass (the first warms the caches) against
// those after the last: equal within a few objects, and the resident
// memory within a small margin.
void ExpectNoGrowth(const FPass& Second, const FPass& Last)
{
    const auto Near = [](int64 A, int64 B, int64 Slack) { return B <= A + Slack && A <= B + Slack; };
    EXPECT_TRUE(Near(Second.Objects, Last.Objects, 16)) << Second.Objects << " -> " << Last.Objects;
    EXPECT_TRUE(Near(Second.Actors, Last.Actors, 2)) << Second.Actors << " -> " << Last.Actors;
    EXPECT_TRUE(Near(Second.Components, Last.Components, 4)) << Second.Components << " -> " << Last.Components;
    EXPECT_EQ(Second.Windows, Last.Windows);
    EXPECT_TRUE(Near(Second.Texts, Last.Texts, 2)) << Second.Texts << " -> " << Last.Texts;
    EXPECT_TRUE(Near(Second.Particles, Last.Particles, 2)) << Second.Particles << " -> " << Last.Particles;
    EXPECT_TRUE(Near(Second.Audio, Last.Audio, 2)) << Second.Audio << " -> " << Last.Audio;
    EXPECT_GT(Last.ResidentKB, 0);
    EXPECT_LE(Last.ResidentKB, Second.ResidentKB + Second.ResidentKB / 20 + 32 * 1024)
        << "resident memory " << Second.ResidentKB << " KB -> " << Last.ResidentKB << " KB";
}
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
