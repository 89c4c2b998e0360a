// The harness program: against a stand-in game, and against the game in a
// scratch copy of the game tree.
#include "Tests/Launch/HarnessRun.h"
#include "Tests/Support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
// What a finished program left behind. Exit stays -1 if the program could not be started or waited
// for; 127 means that the child failed before or at execv.
struct FRun
{
    int Exit = -1;
    std::string Out;
    std::string Err;
};

// A file that cannot be opened reads as an empty string.
std::string ReadFile(const fs::path& P)
{
    std::ifstream In(P, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(In), {});
}

class HarnessProgramTest : public ::testing::Test
{
protected:
    // The "run" folder becomes the child's XDG_RUNTIME_DIR. Creating it also creates the scratch
    // root if needed.
    void SetUp() override { fs::create_directories(Root / "run"); }

    // Runs Program with Args in Dir; its output goes to files of the scratch folder.
    FRun Run(const fs::path& Program, const std::vector<std::string>& Args, const fs::path& Dir)
    {
        const fs::path OutFile = Root / "out.txt";
        const fs::path ErrFile = Root / "err.txt";
        // Words owns the text that Argv points into. It must be complete before the pointers are
        // taken, since a growing vector moves its strings, and it must live until execv.
        std::vector<std::string> Words = {Program.string()};
        Words.insert(Words.end(), Args.begin(), Args.end());
        std::vector<char*> Argv;
        for (std::string& W : Words)
            Argv.push_back(W.data());
        // execv finds the end of the arguments by this null pointer.
        Argv.push_back(nullptr);
        const pid_t Pid = fork();
        if (Pid == 0)
        {
            const int Out = open(OutFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            const int Err = open(ErrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            const int In = open("/dev/null", O_RDONLY);
            // _exit and not exit: the child is a copy of the test program and must not run its
            // exit handlers or flush its copied output buffers.
            if (Out < 0 || Err < 0 || In < 0 || chdir(Dir.c_str()) != 0)
                _exit(127);
            dup2(Out, STDOUT_FILENO);
            dup2(Err, STDERR_FILENO);
            dup2(In, STDIN_FILENO);
            // Without these variables and with a runtime folder of its own, the program does not
            // pick up the desktop session or screen size of whoever runs the tests.
            unsetenv("DISPLAY");
            unsetenv("WAYLAND_DISPLAY");
            unsetenv("VENDRAKE_DESKTOP_SIZE");
            setenv("XDG_RUNTIME_DIR", (Root / "run").c_str(), 1);
            // Returns only on failure. It does not search PATH, and a relative Program would be
            // looked up from Dir, because chdir has already happened.
            execv(Argv[0], Argv.data());
            _exit(127);
        }
        FRun R;
        int Status = 0;
        // A program ended by a signal gets 128 plus the signal number, as in a shell: signal 9
        // gives 137.
        if (Pid > 0 && waitpid(Pid, &Status, 0) == Pid)
            R.Exit = WIFEXITED(Status) ? WEXITSTATUS(Status) : 128 + WTERMSIG(Status);
        // Read only after the wait, when the program has finished writing.
        R.Out = ReadFile(OutFile);
        R.Err = ReadFile(ErrFile);
        return R;
    }

    fs::path Harness() const { return fs::path(VDK_GAME_DIR) / "Binaries" / "OAHarness"; }

    FTestScratchDir Scratch;
    // Refers into Scratch, so it has to stay declared after it.
    const fs::path& Root = Scratch.Path;
};

// One harness run. OutParts and ErrParts are pieces that must occur somewhere in the output; their
// order is not checked.
struct FFakeGameCase
{
    const char* Name;
    std::vector<std::string> Args; // before "--"
    std::vector<std::string> Commands;
    // The harness's own code: in these cases 0 for a completed run, 1 for a run that failed and 2
    // for a bad command line.
    int Exit;
    std::vector<std::string> OutParts;
    std::vector<std::string> ErrParts;
};

void PrintTo(const FFakeGameCase& C, std::ostream* Os)
{
    *Os << C.Name;
}

class HarnessFakeGameTest : public HarnessProgramTest, public ::testing::WithParamInterface<FFakeGameCase>
{
};
} // namespace

TEST_P(HarnessFakeGameTest, RunsTheSequence)
{
    const FFakeGameCase& C = GetParam();
    // Options go before "--" and sequence commands after it. The case's options come after the
    // common ones.
    std::vector<std::string> Args = {"--game", VDK_OA_FAKE_GAME, "--timeout", "10"};
    Args.insert(Args.end(), C.Args.begin(), C.Args.end());
    Args.push_back("--");
    Args.insert(Args.end(), C.Commands.begin(), C.Commands.end());
    const FRun R = Run(Harness(), Args, Root);
    EXPECT_EQ(R.Exit, C.Exit) << R.Out << R.Err;
    for (const std::string& Part : C.OutParts)
        EXPECT_NE(R.Out.find(Part), std::string::npos) << "missing: " << Part << "\n" << R.Out;
    for (const std::string& Part : C.ErrParts)
        EXPECT_NE(R.Err.find(Part), std::string::npos) << "missing: " << Part << "\n" << R.Err;
}

INSTANTIATE_TEST_SUITE_P(
    Games, HarnessFakeGameTest,
    ::testing::Values(
        FFakeGameCase{"WholeSequence",
                      {"--arg", "play"},
                      {"options", "getoptions", "set:ScreenSize=W800x600", "set:TextureLODBiasChar=2",
                       "benchmarks", "run:bnc", "exit"},
                      0,
                      {"option ScreenSize enum W1280x720", "option TextureLODBiasChar int 0..6 steps 6",
                       "current ScreenSize=W1280x720", "set ScreenSize=W800x600 (enum)",
                       "set TextureLODBiasChar=2 (int)", "benchmark bnc", "benchmark started",
                       "result Score=50.000", "benchmark ended: 4 frames notified",
                       "game exited with code 0"},
                      {}},
        FFakeGameCase{"GameFailingAtExitFailsTheRun",
                      {"--arg", "play", "--env", "OA_FAKE_EXIT=3"},
                      {"benchmarks", "exit"},
                      1,
                      {"benchmark bnc", "game exited with code 3"},
                      {}},
        FFakeGameCase{"BadFrameIsRefused",
                      {"--arg", "badframe"},
                      {"exit"},
                      1,
                      {"game exited with code 0"},
                      {"bad frame from the game: bad magic 0x5A5A5A5A"}},
        FFakeGameCase{
            "GameThatNeverConnects", {"--arg", "quit"}, {"exit"}, 1, {}, {"ended before it connected"}},
        FFakeGameCase{"UnknownCommand", {}, {"options", "launch"}, 2, {}, {"unknown command 'launch'"}},
        FFakeGameCase{"BadEnvironmentWord", {"--env", "NOEQUALS"}, {"exit"}, 2, {}, {"is not NAME=VALUE"}}),
    [](const ::testing::TestParamInfo<FFakeGameCase>& Info) { return std::string(Info.param.Name); });

TEST_F(HarnessProgramTest, MissingGameIsABadCommandLine)
{
    const FRun R = Run(Harness(), {"--game", (Root / "nothing").string(), "--", "exit"}, Root);
    EXPECT_EQ(R.Exit, 2);
    EXPECT_NE(R.Err.find("is not an executable file"), std::string::npos) << R.Err;
}

// The game itself, driven through the whole sequence: the benchmark title
// switches the driver on and starts the requested run on BNC_0101.
TEST_F(HarnessProgramTest, GameCompletesTheSequenceAndKeepsTheSetOptions)
{
#ifdef VDK_OA_DRIVER_NOT_IN_GAME
    GTEST_SKIP()
        << "the game's start-up still has its stand-in OpenAutomate scan; the driver is not in the game yet";
#endif
    const fs::path Game(VDK_GAME_DIR);
    ASSERT_TRUE(fs::exists(Game / "Binaries" / "Vendrake")) << "build the Vendrake program first";
    // The game writes its settings and log into its own tree, so it runs in a copy and the built
    // tree stays as it was.
    fs::copy(Game / "Binaries", Root / "Binaries", fs::copy_options::recursive);
    fs::copy(Game / "QuorGame", Root / "QuorGame", fs::copy_options::recursive);
    // With the saved settings gone, the run starts from the defaults, and the values found in this
    // file at the end were written by this run.
    fs::remove_all(Root / "QuorGame" / "Config" / "QuorEngine.ini");
    // What is checked is the sequence and the options, not the battle: the
    // measured run is a cinematic of one second.
    const std::string Unchanged = VdkHarness::ShortenMeasuredRun(Root, 1.0, 0.5);
    ASSERT_TRUE(Unchanged.empty()) << "BNC_0101 has changed: " << Unchanged;
    // No --game is given: the harness is started from the copied Binaries folder and is expected
    // to run the game of that copy, whose settings and log are read below.
    const FRun R =
        Run(Root / "Binaries" / "OAHarness",
            {"--timeout", "60", "--env", "VENDRAKE_EULA=agree", "--",
             "options", "getoptions", "set:ScreenSize=W1920x1080", "set:TextureLODBiasChar=5", "benchmarks",
             "run:bnc", "exit"},
            Root / "Binaries");
    ASSERT_EQ(R.Exit, 0) << R.Out << R.Err;
    // The game's own log shares the output; the harness's lines start with their word.
    std::istringstream Lines(R.Out);
    size_t Options = 0;
    // Each match adds 1. The space after "option" matters, as it keeps out words that merely begin
    // the same way.
    for (std::string Line; std::getline(Lines, Line);)
        Options += Line.starts_with("option ");
    // The number of options the game declares; it has to change when an option is added or
    // removed.
    EXPECT_EQ(Options, 31u) << R.Out;
    for (const char* Part :
         {"option ScreenSize enum F1920x1200", "option FieldCharClip int 0..9 steps 9",
          "current ScreenSize=W1280x720", "current TextureLODBiasChar=3", "set ScreenSize=W1920x1080 (enum)",
          "set TextureLODBiasChar=5 (int)", "benchmark bnc", "benchmark started",
          "benchmark ended: ", "result Score=", "> exit", "game exited with code 0"})
        EXPECT_NE(R.Out.find(Part), std::string::npos) << "missing: " << Part << "\n" << R.Out;

    // The set options must outlive the process. W1920x1080 is stored as a width, a height and a
    // fullscreen setting that is off.
    const std::string Ini = ReadFile(Root / "QuorGame" / "Config" / "QuorEngine.ini");
    for (const char* Line : {"StartupResolutionX=1920", "StartupResolutionY=1080", "StartupFullscreen=False",
                             "nSettingTexLodBiasChar=5"})
        EXPECT_NE(Ini.find(Line), std::string::npos) << Line << "\n" << Ini;
    const std::string Log = ReadFile(Root / "Logs" / "Launch.log");
    EXPECT_NE(Log.find("OpenAutomate: harness connected"), std::string::npos) << Log;
    // The exit came from the harness, not from the start map's own quit.
    EXPECT_EQ(Log.find("QUIT"), std::string::npos) << Log;
}
