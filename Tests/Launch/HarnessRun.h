// The built program in a scratch copy, run through the OpenAutomate harness:
// for the tests that play the benchmark from the outside.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace VdkHarness
{
inline std::string ReadFile(const std::filesystem::path& P)
{
    std::ifstream In(P, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(In), {});
}

inline size_t CountOf(const std::string& Text, const std::string& Part)
{
    size_t N = 0;
    for (size_t At = Text.find(Part); At != std::string::npos; At = Text.find(Part, At + Part.size()))
        ++N;
    return N;
}

// Copies the built game (Binaries, QuorGame and the engine's shaders when the
// build made them) under Root without its engine ini, with a run/ folder for
// XDG_RUNTIME_DIR. False when the program or the harness is not built.
inline bool CopyGame(const std::filesystem::path& Root, std::string& Missing)
{
    namespace fs = std::filesystem;
    const fs::path Game(VDK_GAME_DIR);
    for (const char* Program : {"Vendrake", "OAHarness"})
        if (!fs::exists(Game / "Binaries" / Program))
        {
            Missing = std::string("build the ") + Program + " program first";
            return false;
        }
    fs::copy(Game / "Binaries", Root / "Binaries", fs::copy_options::recursive);
    fs::copy(Game / "QuorGame", Root / "QuorGame", fs::copy_options::recursive);
    if (fs::exists(Game / "Engine"))
        fs::copy(Game / "Engine", Root / "Engine", fs::copy_options::recursive);
    fs::remove_all(Root / "QuorGame" / "Config" / "QuorEngine.ini");
    fs::create_directories(Root / "run");
    return true;
}

// BNC_0101 of the copy under Root with its battle left out: the fade in
// starts a director cinematic of Seconds alone, whose end fades out to the
// map's loop action and result screen; a "shot" ShotAt seconds into the
// level. Empty, or what of the map was not found to change.
inline std::string ShortenMeasuredRun(const std::filesystem::path& Root, double Seconds, double ShotAt)
{
    const std::filesystem::path Map = Root / "QuorGame" / "Maps" / "BNC_0101_MP0.umap";
    std::string Text = ReadFile(Map);
    const auto Replace = [&Text](const std::string& From, const std::string& To)
    {
        const size_t At = Text.find(From);
        if (At == std::string::npos)
            return false;
        Text.replace(At, From.size(), To);
        return true;
    };
    const std::string Length = "InterpLength=" + std::to_string(Seconds);
    if (!Replace("(LinkedOp=ZevSeqAct_EventBattle'Main.Battle'),", ""))
        return "the fade in's link to the battle";
    if (!Replace("        bLooping=True\n",
                 "        OutputLinks(0)=(Links=((LinkedOp=SeqAct_QuorNowLoading'Main.FadeOut')),LinkDesc=\"Completed\")\n"))
        return "the looping cinematic";
    if (!Replace("InterpLength=10.000000", Length))
        return "the cinematic's length";
    Text += "Begin Object Class=TimedConsoleCommand Name=TestShot\n    Delay=" + std::to_string(ShotAt) +
            "\n    Command=\"shot\"\nEnd Object\n";
    std::ofstream(Map, std::ios::binary) << Text;
    return {};
}

// Runs the harness in Root/Binaries with Words after "--", headless, with the
// variables Env set besides; its output (the game's log shares it) is
// returned, its exit code in Exit.
inline std::string Run(const std::filesystem::path& Root, const std::string& TimeoutSeconds,
                       const std::vector<std::string>& Words, int& Exit,
                       const std::vector<std::pair<std::string, std::string>>& Env = {})
{
    std::vector<std::string> Args = {"./OAHarness", "--timeout",           TimeoutSeconds,
                                     "--env",       "VENDRAKE_EULA=agree", "--"};
    Args.insert(Args.end(), Words.begin(), Words.end());
    std::vector<char*> Argv;
    for (std::string& A : Args)
        Argv.push_back(A.data());
    Argv.push_back(nullptr);
    const std::filesystem::path OutFile = Root / "out.txt";
    const pid_t Pid = fork();
    if (Pid == 0)
    {
        const int Out = open(OutFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int In = open("/dev/null", O_RDONLY);
        if (Out < 0 || In < 0 || chdir((Root / "Binaries").c_str()) != 0)
            _exit(127);
        dup2(Out, STDOUT_FILENO);
        dup2(Out, STDERR_FILENO);
        dup2(In, STDIN_FILENO);
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("VENDRAKE_DESKTOP_SIZE");
        setenv("XDG_RUNTIME_DIR", (Root / "run").c_str(), 1);
        for (const auto& [Name, Value] : Env)
            setenv(Name.c_str(), Value.c_str(), 1);
        execv(Argv[0], Argv.data());
        _exit(127);
    }
    int Status = 0;
    Exit = -1;
    if (Pid > 0 && waitpid(Pid, &Status, 0) == Pid)
        Exit = WIFEXITED(Status) ? WEXITSTATUS(Status) : 128 + WTERMSIG(Status);
    return ReadFile(OutFile);
}
} // namespace VdkHarness
