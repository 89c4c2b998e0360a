// Runs the built program in a scratch copy of the game tree.
#include "Platform/Render/ImageFile.h"
#include "Tests/Support/ImageTestSupport.h"
#include "Tests/Support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
class ProgramTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const fs::path Game(VDK_GAME_DIR);
        ASSERT_TRUE(fs::exists(Game / "Binaries" / "Vendrake")) << "build the Vendrake program first";
        fs::copy(Game / "Binaries", Root / "Binaries", fs::copy_options::recursive);
        fs::copy(Game / "QuorGame", Root / "QuorGame", fs::copy_options::recursive);
        fs::remove_all(Root / "QuorGame" / "Config" / "QuorEngine.ini");
        fs::create_directories(Root / "run");
        // The start map's benchmark title waits for a person; here the map
        // quits on its own after a short while.
        std::ofstream(Root / "QuorGame" / "Maps" / "BEN_0000_MP0.umap", std::ios::binary | std::ios::app)
            << "Begin Object Class=TimedConsoleCommand Name=TestQuit\n    Delay=0.300000\n    Command=\"QUIT\"\n"
               "End Object\n";
    }

    static std::string ReadFile(const fs::path& P)
    {
        std::ifstream In(P, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(In), {});
    }
    std::string Log() { return ReadFile(Root / "Logs" / "Launch.log"); }

    // Starts the program in Binaries/ with the given extra environment; its
    // output goes to a pipe whose read end is returned in OutFd (or is discarded).
    pid_t Start(const std::vector<std::string>& Env, int* OutFd = nullptr)
    {
        int Pipe[2] = {-1, -1};
        if (OutFd && pipe(Pipe) != 0)
        {
            return -1;
        }
        const pid_t Pid = fork();
        if (Pid == 0)
        {
            const int Out = OutFd ? Pipe[1] : open("/dev/null", O_WRONLY);
            dup2(Out, STDOUT_FILENO);
            dup2(Out, STDERR_FILENO);
            const int In = open("/dev/null", O_RDONLY);
            dup2(In, STDIN_FILENO);
            if (OutFd)
            {
                close(Pipe[0]);
            }
            Exec(Env);
        }
        if (OutFd)
        {
            close(Pipe[1]);
            *OutFd = Pipe[0];
        }
        return Pid;
    }
    // Starts the program on a new terminal; MasterFd is the test's side of it.
    pid_t StartOnTerminal(const std::vector<std::string>& Env, int& MasterFd)
    {
        MasterFd = posix_openpt(O_RDWR | O_NOCTTY);
        if (MasterFd < 0 || grantpt(MasterFd) != 0 || unlockpt(MasterFd) != 0)
        {
            return -1;
        }
        const std::string SlaveName = ptsname(MasterFd);
        const pid_t Pid = fork();
        if (Pid == 0)
        {
            setsid();
            const int Slave = open(SlaveName.c_str(), O_RDWR);
            dup2(Slave, STDIN_FILENO);
            dup2(Slave, STDOUT_FILENO);
            dup2(Slave, STDERR_FILENO);
            close(MasterFd);
            Exec(Env);
        }
        return Pid;
    }
    [[noreturn]] void Exec(const std::vector<std::string>& Env)
    {
        if (chdir((Root / "Binaries").c_str()) != 0)
        {
            _exit(127);
        }
        {
            unsetenv("DISPLAY");
            unsetenv("WAYLAND_DISPLAY");
            unsetenv("VENDRAKE_DESKTOP_SIZE");
            setenv("XDG_RUNTIME_DIR", (Root / "run").c_str(), 1);
            for (const std::string& E : Env)
            {
                putenv(const_cast<char*>(E.c_str()));
            }
        }
        execl("./Vendrake", "Vendrake", static_cast<char*>(nullptr));
        _exit(127);
    }
    static int Wait(pid_t Pid)
    {
        int Status = 0;
        if (waitpid(Pid, &Status, 0) != Pid)
        {
            return -1;
        }
        return WIFEXITED(Status) ? WEXITSTATUS(Status) : 128 + WTERMSIG(Status);
    }
    int Run(const std::vector<std::string>& Env) { return Wait(Start(Env)); }

    // Reads the child's output until Marker has appeared (true) or the output ends.
    static bool ReadUntil(int Fd, const std::string& Marker, std::string& Output)
    {
        char Buffer[4096];
        while (Output.find(Marker) == std::string::npos)
        {
            const ssize_t N = read(Fd, Buffer, sizeof(Buffer));
            if (N <= 0)
            {
                return false;
            }
            Output.append(Buffer, static_cast<size_t>(N));
        }
        return true;
    }

    FTestScratchDir Scratch;
    const fs::path& Root = Scratch.Path;
};
} // namespace

TEST_F(ProgramTest, AgreedStartRunsTheStartUpStepsAndExitsCleanly)
{
    ASSERT_EQ(Run({"VENDRAKE_EULA=agree"}), 0);
    const std::string L = Log();
    for (const char* Step :
         {"Game: Quor", "Native script packages: VFX QuorGame Zev Orvo PLANStartup Plan",
          "Registering classes: QuorGame", "FEngineLoop::Init() Start",
          "FEngineLoop::Init() Start InitializeQuorGlobal", "FEngineLoop::Init() Finish InitializeQuorGlobal",
          "FEngineLoop::Init() Start LoadQuorResident",
          "FEngineLoop::Init() Start VFXAbstractClass.CreateCanvasScene",
          "FEngineLoop::Init() Finish VFXAbstractClass.CreateCanvasScene", "FEngineLoop::Init() Finish",
          "Exiting."})
    {
        EXPECT_NE(L.find(Step), std::string::npos) << "missing step: " << Step << "\n" << L;
    }
    EXPECT_LT(L.find("Start InitializeQuorGlobal"), L.find("Start GEngine.Init()"));
    EXPECT_LT(L.find("Finish GEngine.Init()"), L.find("Start LoadQuorResident"));
    // The step logged before the file opened is its first line.
    EXPECT_EQ(L.rfind("Init: FEngineLoop::PreInit()\nInit: Game: Quor\n", 0), 0u) << L;

    // The configured game classes are linked into the program and used.
    EXPECT_NE(L.find("Init: Game viewport client: QuorGame.QuorGameViewportClient\n"), std::string::npos)
        << L;
    EXPECT_NE(L.find("Init: Game info: QuorGame.QuorGameInfo\n"), std::string::npos) << L;
    EXPECT_EQ(L.find("instead"), std::string::npos) << L;
    // The fonts load before the drawing device is made; their textures wait
    // for it rather than being refused.
    EXPECT_EQ(L.find("Warning: Font "), std::string::npos) << "a font did not load:\n" << L;
    EXPECT_EQ(L.find("no drawing backend"), std::string::npos) << L;

    // The player and its controller are made at start; no run was measured.
    EXPECT_EQ(L.find("No player controller"), std::string::npos) << L;
    EXPECT_FALSE(fs::exists(Root / "Logs" / "benchmark.log"));

    // The first start wrote the install language and cleared its key.
    const std::string Ini = ReadFile(Root / "QuorGame" / "Config" / "QuorEngine.ini");
    EXPECT_NE(Ini.find("bExSettingFirstStartupAfterInstall=False"), std::string::npos) << Ini;
    EXPECT_NE(Ini.find("Language=JA"), std::string::npos);
}

TEST_F(ProgramTest, RefusedAgreementEndsBeforeTheEngine)
{
    int Out = -1;
    const pid_t Pid = Start({"VENDRAKE_EULA=refuse"}, &Out);
    ASSERT_GT(Pid, 0);
    std::string Output;
    ReadUntil(Out, std::string(1, '\0'), Output); // to the end of its output
    close(Out);
    EXPECT_EQ(Wait(Pid), 0);
    EXPECT_EQ(Output, "The licence agreement was refused: Vendrake ends without starting.\n");
    EXPECT_FALSE(fs::exists(Root / "Logs" / "Launch.log"));
    EXPECT_FALSE(fs::exists(Root / "QuorGame" / "Config" / "QuorEngine.ini"));
}

TEST_F(ProgramTest, DesktopBelowTheFloorExitsBeforeInitialisation)
{
    EXPECT_EQ(Run({"VENDRAKE_EULA=agree", "VENDRAKE_DESKTOP_SIZE=639x480"}), 0);
    const std::string L = Log();
    EXPECT_NE(L.find("640 x 480"), std::string::npos) << L;
    EXPECT_EQ(L.find("FEngineLoop::Init() Start"), std::string::npos);
}

TEST_F(ProgramTest, SecondCopyStartedMeanwhileExitsAtOnce)
{
    // The first copy holds the lock while it waits for the licence answer on its terminal.
    int Terminal = -1;
    const pid_t First = StartOnTerminal({}, Terminal);
    ASSERT_GT(First, 0);
    std::string FirstOutput;
    const bool bAsking = ReadUntil(Terminal, "(n)? ", FirstOutput);

    int SecondOut = -1;
    const pid_t Second = Start({"VENDRAKE_EULA=agree"}, &SecondOut);
    std::string SecondOutput;
    ReadUntil(SecondOut, std::string(1, '\0'), SecondOutput); // to the end of its output
    close(SecondOut);
    const int SecondExit = Wait(Second);

    const std::string Yes = "y\n";
    const bool bAnswered = write(Terminal, Yes.data(), Yes.size()) == static_cast<ssize_t>(Yes.size());
    ReadUntil(Terminal, std::string(1, '\0'), FirstOutput); // ends when the first copy closes its terminal
    close(Terminal);
    const int FirstExit = Wait(First);

    ASSERT_TRUE(bAsking) << FirstOutput;
    EXPECT_TRUE(bAnswered);
    EXPECT_NE(FirstOutput.find("同意する (y) / 同意しない (n)? "), std::string::npos) << FirstOutput;
    EXPECT_EQ(SecondExit, 0);
    EXPECT_EQ(SecondOutput.find("Command line:"), std::string::npos) << SecondOutput;
    EXPECT_EQ(FirstExit, 0);
    const std::string L = Log();
    EXPECT_EQ(L.find("Engine initialized"), L.rfind("Engine initialized"));
    EXPECT_NE(L.find("Engine initialized"), std::string::npos);
    EXPECT_NE(L.find("Exiting."), std::string::npos);
}

TEST_F(ProgramTest, HeadlessRunDrawsThroughTheRenderingThreadAndShotWritesAPng)
{
    // A shot early in the run, then the map's own quit.
    std::ofstream(Root / "QuorGame" / "Maps" / "BEN_0000_MP0.umap", std::ios::binary | std::ios::app)
        << "Begin Object Class=TimedConsoleCommand Name=TakeShot\n    Delay=0.100000\n    Command=\"shot\"\n"
           "End Object\n";
    ASSERT_EQ(Run({"VENDRAKE_EULA=agree"}), 0);
    const std::string L = Log();
    const bool bOpenGL =
        L.find("Init: Drawing headless with OpenGL on EGL surfaceless: ") != std::string::npos;
    EXPECT_TRUE(bOpenGL || L.find("drawing is recorded, nothing is shown") != std::string::npos) << L;
    EXPECT_NE(L.find("Wrote screenshot ..\\QuorGame\\ScreenShots\\Shot00000.png (1280x720)"),
              std::string::npos)
        << L;
    const std::string Png = ReadFile(Root / "QuorGame" / "ScreenShots" / "Shot00000.png");
    ASSERT_GT(Png.size(), 8u);
    EXPECT_EQ(Png.substr(1, 3), "PNG");
}

// The start map's benchmark title, opened by the map's own menu action,
// shows in the program's frame: its windows draw through the game's viewport.
TEST_F(ProgramTest, TheBenchmarkTitleShowsInTheProgramsFrame)
{
    // The map as the game has it, with a shot once the title has faded in.
    const fs::path Map = Root / "QuorGame" / "Maps" / "BEN_0000_MP0.umap";
    fs::copy_file(fs::path(VDK_GAME_DIR) / "QuorGame" / "Maps" / "BEN_0000_MP0.umap", Map,
                  fs::copy_options::overwrite_existing);
    // The engine's shaders, which the materials of the windows compile from.
    fs::copy(fs::path(VDK_GAME_DIR) / "Engine", Root / "Engine", fs::copy_options::recursive);
    // No start-up movie over the first frames.
    for (const char* Movie : {"FENQ_UTECK_0.bik", "FENQ_UTECK_0.mkv"})
        fs::remove(Root / "QuorGame" / "Movies" / Movie);
    std::ofstream(Map, std::ios::binary | std::ios::app)
        << "Begin Object Class=TimedConsoleCommand Name=TakeShot\n    Delay=0.800000\n    Command=\"shot\"\n"
           "End Object\nBegin Object Class=TimedConsoleCommand Name=TestQuit\n    Delay=1.000000\n"
           "    Command=\"QUIT\"\nEnd Object\n";
    ASSERT_EQ(Run({"VENDRAKE_EULA=agree"}), 0);
    if (Log().find("Init: Drawing headless with OpenGL on EGL surfaceless: ") == std::string::npos)
        GTEST_SKIP() << "no headless OpenGL context (install Mesa's EGL)";
    FImage Shot;
    FString Error;
    ASSERT_TRUE(appLoadPng(FString::FromUtf8((Root / "QuorGame" / "ScreenShots" / "Shot00000.png").string()), Shot,
                           Error))
        << Error.ToUtf8() << "\n"
        << Log();
    EXPECT_TRUE(MatchesImageFixture(Shot, "ProgramBenchmarkTitle.png"));
}

namespace
{
// The program on a damaged copy of the game tree, run to its end.
template <class FCase>
class TDamagedTreeTest : public ProgramTest, public ::testing::WithParamInterface<FCase>
{
protected:
    // The exit code; Output holds what the program printed.
    int RunToEnd(std::string& Output)
    {
        int Out = -1;
        const pid_t Pid = Start({"VENDRAKE_EULA=agree"}, &Out);
        if (Pid <= 0)
        {
            return -1;
        }
        ReadUntil(Out, std::string(1, '\0'), Output); // to the end of its output
        close(Out);
        return Wait(Pid);
    }
    fs::path Config() const { return Root / "QuorGame" / "Config"; }
};

struct FDamagedIniCase
{
    const char* Name;
    const char* Kind; // Quor<Kind>.ini, made from Default<Kind>.ini
    std::string Bytes;
    const char* Damage;
    const char* Section; // a section of the default
    bool StartAgain;     // a second start finds the remade file sound
};
void PrintTo(const FDamagedIniCase& Case, std::ostream* Os)
{
    *Os << Case.Name;
}
using DamagedIniTest = TDamagedTreeTest<FDamagedIniCase>;

// A game ini that cannot serve is named, moved aside and made again: the run
// goes on as after an install, and the next start finds a sound file.
TEST_P(DamagedIniTest, IsNamedMovedAsideAndMadeAgain)
{
    const FDamagedIniCase& Case = GetParam();
    const std::string Name = std::string("Quor") + Case.Kind + ".ini";
    std::ofstream(Config() / Name, std::ios::binary) << Case.Bytes;
    std::string Output;
    EXPECT_EQ(RunToEnd(Output), 0) << Output;
    const std::string Warning =
        std::string("Warning: The ini file ..\\QuorGame\\Config\\") + Name + " is damaged (" + Case.Damage +
        "); it is moved aside as ..\\QuorGame\\Config\\" + Name +
        ".bad and made again from ..\\QuorGame\\Config\\Default" + Case.Kind + ".ini\n";
    EXPECT_NE(Output.find(Warning), std::string::npos) << Output;
    EXPECT_NE(Log().find(Warning), std::string::npos);
    EXPECT_EQ(ReadFile(Config() / (Name + ".bad")), Case.Bytes);
    EXPECT_NE(ReadFile(Config() / Name).find(std::string("\n[") + Case.Section + "]\n"), std::string::npos);
    EXPECT_NE(Log().find("Engine initialized"), std::string::npos);
    EXPECT_NE(Log().find("Exiting."), std::string::npos);

    if (Case.StartAgain)
    {
        const std::string Remade = ReadFile(Config() / Name);
        Output.clear();
        EXPECT_EQ(RunToEnd(Output), 0);
        EXPECT_EQ(Output.find("is damaged"), std::string::npos) << Output;
        EXPECT_EQ(ReadFile(Config() / Name), Remade);
        EXPECT_EQ(ReadFile(Config() / (Name + ".bad")), Case.Bytes);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Program, DamagedIniTest,
    ::testing::Values(FDamagedIniCase{"EmptyEngineIni", "Engine", "", "it is empty", "URL", true},
                      FDamagedIniCase{"BinaryEngineIni", "Engine",
                                      std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "it is not text",
                                      "URL", false},
                      FDamagedIniCase{"WordsForSystemSettings", "SystemSettings", "ResX 1280 ResY 720\n",
                                      "it holds no section", "SystemSettings", false}),
    [](const ::testing::TestParamInfo<FDamagedIniCase>& Info) { return std::string(Info.param.Name); });

struct FBadStartMapCase
{
    const char* Name;
    const char* Map;       // BEN_0000_MP0.umap's new text, or nullptr
    const char* EngineIni; // QuorEngine.ini, or nullptr to make it from its default
    const char* Error;
};
void PrintTo(const FBadStartMapCase& Case, std::ostream* Os)
{
    *Os << Case.Name;
}
using BadStartMapTest = TDamagedTreeTest<FBadStartMapCase>;

// Without a start map that loads the program says so and ends with exit
// code 1 before the first frame, writing no benchmark log.
TEST_P(BadStartMapTest, EndsWithAnErrorAndExitCodeOne)
{
    const FBadStartMapCase& Case = GetParam();
    if (Case.Map)
    {
        std::ofstream(Root / "QuorGame" / "Maps" / "BEN_0000_MP0.umap", std::ios::binary) << Case.Map;
    }
    if (Case.EngineIni)
    {
        std::ofstream(Config() / "QuorEngine.ini", std::ios::binary) << Case.EngineIni;
    }
    std::string Output;
    EXPECT_EQ(RunToEnd(Output), 1) << Output;
    EXPECT_NE(Output.find(std::string("Error: ") + Case.Error), std::string::npos) << Output;
    EXPECT_EQ(Output.find("Warning: The ini file"), std::string::npos) << Output;
    EXPECT_EQ(Log().find("Engine initialized"), std::string::npos);
    EXPECT_NE(Log().find("Exiting."), std::string::npos);
    EXPECT_FALSE(fs::exists(Root / "Logs" / "benchmark.log"));
}

INSTANTIATE_TEST_SUITE_P(
    Program, BadStartMapTest,
    ::testing::Values(
        FBadStartMapCase{
            "DamagedMap", "Begin Object Class=TimedConsoleCommand Name=BenchmarkRun\n    Dela", nullptr,
            "Failed to load map 'BEN_0000_MP0.umap': ..\\QuorGame\\Maps\\BEN_0000_MP0.umap: line 1: "
            "Begin Object without End Object; the game cannot run without its start map\n"},
        FBadStartMapCase{"NoLocalMap", nullptr, "[URL]\n[Engine.Engine]\nLanguage=JA\n",
                         "No start map: the command line names none, nor [URL] LocalMap of "
                         "..\\QuorGame\\Config\\QuorEngine.ini; the game cannot run\n"}),
    [](const ::testing::TestParamInfo<FBadStartMapCase>& Info) { return std::string(Info.param.Name); });
} // namespace
