// Runs the built program in a scratch copy of the game tree.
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
        // The placeholder start map quits after a shorter run here.
        const fs::path Map = Root / "QuorGame" / "Maps" / "BEN_0000_MP0.umap";
        std::string Text = ReadFile(Map);
        const size_t Delay = Text.find("Delay=");
        ASSERT_NE(Delay, std::string::npos);
        Text.replace(Delay, Text.find('\n', Delay) - Delay, "Delay=0.300000");
        std::ofstream(Map, std::ios::binary) << Text;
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

    // The first start wrote the install language and cleared its key.
    const std::string Ini = ReadFile(Root / "QuorGame" / "Config" / "QuorEngine.ini");
    EXPECT_NE(Ini.find("bExSettingFirstStartupAfterInstall=False"), std::string::npos) << Ini;
    EXPECT_NE(Ini.find("Language=JA"), std::string::npos);
}

TEST_F(ProgramTest, RefusedAgreementEndsBeforeTheEngine)
{
    EXPECT_EQ(Run({"VENDRAKE_EULA=refuse"}), 0);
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
