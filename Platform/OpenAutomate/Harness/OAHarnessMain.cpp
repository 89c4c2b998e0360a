// OAHarness: starts the game with "-openautomate <socket>", serves the
// automation protocol on that socket and runs a command sequence:
//
//   OAHarness [--game PATH] [--socket PATH] [--timeout SECONDS]
//             [--arg WORD]... [--env NAME=VALUE]... -- COMMAND...
//
// Commands: options, getoptions, set:Name=Value, benchmarks, run:Name, exit.
// The game defaults to Vendrake beside this program and runs in its own
// folder. Exit code 0 when the whole sequence was served and the game
// exited with 0; 1 when the session or the game failed; 2 for a bad command
// line; 3 when the time limit ran out (the game is then killed).
#include "Platform/OpenAutomate/OpenAutomateHarness.h"

#include "Platform/Core/Environment.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <csignal>
#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
using FClock = std::chrono::steady_clock;

// The command line as read. Game and Socket stay empty when not given, which tells main to choose
// them.
struct FOptions
{
    std::string Game;
    std::string Socket;
    double TimeoutSeconds = 60.0;
    std::vector<std::string> GameArgs;
    std::vector<std::string> GameEnv;
    std::vector<std::string> Commands;
};

void PrintLine(const std::string& Line)
{
    std::fprintf(stdout, "%s\n", Line.c_str());
    // Flushed at once so that progress shows in order with the game's own output even when stdout
    // is a pipe.
    std::fflush(stdout);
}

void PrintError(const std::string& Line)
{
    std::fprintf(stderr, "OAHarness: %s\n", Line.c_str());
    std::fflush(stderr);
}

// Returns the exit code for a bad command line, so main can return the call itself.
int Usage(const std::string& Why)
{
    PrintError(Why);
    std::fprintf(stderr, "usage: OAHarness [--game PATH] [--socket PATH] [--timeout SECONDS] [--arg WORD]... "
                         "[--env NAME=VALUE]... -- COMMAND...\n"
                         "commands: options getoptions set:Name=Value benchmarks run:Name exit\n");
    return 2;
}

bool ParseOptions(int Argc, char** Argv, FOptions& Out, std::string& Error)
{
    int I = 1;
    for (; I < Argc; ++I)
    {
        const std::string A = Argv[I];
        if (A == "--")
        {
            ++I;
            break;
        }
        // Every option but "--" takes the next word whatever it looks like: "--arg --" hands "--"
        // to the game and does not end the options.
        if (I + 1 >= Argc)
        {
            Error = "'" + A + "' needs a value";
            return false;
        }
        const std::string V = Argv[++I];
        if (A == "--game")
            Out.Game = V;
        else if (A == "--socket")
            Out.Socket = V;
        else if (A == "--arg")
            Out.GameArgs.push_back(V);
        else if (A == "--env")
        {
            // An empty value fails the find, so front() is reached only with text in V. "=x" is
            // refused, while "A=" passes and sets an empty variable.
            if (V.find('=') == std::string::npos || V.front() == '=')
            {
                Error = "--env '" + V + "' is not NAME=VALUE";
                return false;
            }
            Out.GameEnv.push_back(V);
        }
        else if (A == "--timeout")
        {
            char* End = nullptr;
            Out.TimeoutSeconds = std::strtod(V.c_str(), &End);
            // The whole word must be a number, so "5s" is refused. Written as a negated
            // comparison, the test refuses NaN too.
            if (End == V.c_str() || *End != '\0' || !(Out.TimeoutSeconds > 0.0))
            {
                Error = "--timeout '" + V + "' is not a positive number of seconds";
                return false;
            }
        }
        else
        {
            Error = "unknown option '" + A + "'";
            return false;
        }
    }
    for (; I < Argc; ++I)
        Out.Commands.emplace_back(Argv[I]);
    if (Out.Commands.empty())
    {
        Error = "no commands";
        return false;
    }
    return true;
}

// Never negative, because poll takes a negative timeout as waiting without end.
double SecondsLeft(FClock::time_point Deadline)
{
    const double Left = std::chrono::duration<double>(Deadline - FClock::now()).count();
    return Left > 0.0 ? Left : 0.0;
}

// Waits for the child until Deadline: its exit code (128 + signal when
// killed by one), or -1 when the time ran out.
int WaitForChild(pid_t Pid, int PidFd, FClock::time_point Deadline)
{
    for (;;)
    {
        int Status = 0;
        // Asked before the deadline is looked at, so a child that has already ended gives its exit
        // code even when no time is left.
        const pid_t R = ::waitpid(Pid, &Status, WNOHANG);
        if (R == Pid)
            return WIFEXITED(Status) ? WEXITSTATUS(Status) : 128 + WTERMSIG(Status);
        if (R < 0 && errno != EINTR)
            return 127;
        const double Left = SecondsLeft(Deadline);
        if (Left <= 0.0)
            return -1;
        // With a process descriptor the wait ends when the child does;
        // without one, check again after a short while.
        const int Ms = PidFd >= 0 ? static_cast<int>(Left * 1000.0) + 1 : 50;
        // The extra millisecond in Ms rounds up: with 0.4 ms left the wait is 1 ms, where 0 would
        // make the loop spin.
        pollfd P{PidFd, POLLIN, 0};
        ::poll(PidFd >= 0 ? &P : nullptr, PidFd >= 0 ? 1 : 0, Ms);
    }
}

// True once the child has ended; it is left to be collected.
bool ChildHasEnded(pid_t Pid)
{
    // waitid also returns 0 while the child still runs; si_pid then stays 0, which is what the
    // comparison tells apart. WNOWAIT leaves the exit status for WaitForChild.
    siginfo_t Info{};
    return ::waitid(P_PID, static_cast<id_t>(Pid), &Info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
           Info.si_pid == Pid;
}

void KillChild(pid_t Pid)
{
    ::kill(Pid, SIGKILL);
    // SIGKILL cannot be caught, so this blocking wait ends soon and collects the child.
    int Status = 0;
    ::waitpid(Pid, &Status, 0);
}

pid_t StartGame(const FOptions& O, const std::string& Socket)
{
    // Made absolute before the child changes folder, or a relative path would be looked up from
    // the game's folder.
    const fs::path Game = fs::absolute(O.Game);
    std::vector<std::string> Args = {Game.string(), "-openautomate", Socket};
    Args.insert(Args.end(), O.GameArgs.begin(), O.GameArgs.end());
    // These pointers lead into the strings of Args, which must not change or grow until execv. The
    // list ends with a null, as execv requires.
    std::vector<char*> Argv;
    for (std::string& A : Args)
        Argv.push_back(A.data());
    Argv.push_back(nullptr);
    std::vector<std::string> Env = O.GameEnv;

    const pid_t Pid = ::fork();
    if (Pid != 0)
        return Pid;
    // From here on this is the child. It leaves by _exit, since a normal exit would also flush
    // output buffers copied from the parent. The code 127 reaches the parent as the game's exit
    // code.
    if (::chdir(Game.parent_path().c_str()) != 0)
        _exit(127);
    // putenv keeps the pointer instead of copying, so Env has to live until execv.
    for (std::string& E : Env)
        ::putenv(E.data());
    ::execv(Argv[0], Argv.data());
    std::fprintf(stderr, "OAHarness: cannot start %s: %s\n", Argv[0], std::strerror(errno));
    _exit(127);
}

// A private folder for the socket, removed at the end.
class FSocketFolder
{
public:
    bool Make(std::string& Error)
    {
        const char* Tmp = appGetEnvNonEmpty("TMPDIR");
        std::string Template = std::string(Tmp ? Tmp : "/tmp") + "/oaharness-XXXXXX";
        // mkdtemp replaces the X's in place and creates the folder for this user alone. Folder is
        // set only on success, so after a failure the destructor removes nothing.
        if (!::mkdtemp(Template.data()))
        {
            Error = std::string("cannot make a socket folder: ") + std::strerror(errno);
            return false;
        }
        Folder = Template;
        return true;
    }
    ~FSocketFolder()
    {
        if (!Folder.empty())
        {
            std::error_code Ignored;
            // The error code form keeps a failed removal from throwing out of the destructor.
            fs::remove_all(Folder, Ignored);
        }
    }
    std::string Folder;
};
} // namespace

int main(int Argc, char** Argv)
{
    FOptions O;
    std::string Error;
    if (!ParseOptions(Argc, Argv, O, Error))
        return Usage(Error);
    // The commands are checked before anything is created or started, so a mistyped one costs no
    // game launch.
    std::vector<FOAHarnessStep> Steps;
    if (!OA_ParseHarnessSteps(O.Commands, Steps, Error))
        return Usage(Error);
    if (O.Game.empty())
        O.Game = (fs::read_symlink("/proc/self/exe").parent_path() / "Vendrake").string();
    if (::access(O.Game.c_str(), X_OK) != 0)
        return Usage("the game '" + O.Game + "' is not an executable file");

    // Lives until main returns, so the socket's folder outlasts the session. With --socket given
    // it stays empty and nothing is removed.
    FSocketFolder Folder;
    if (O.Socket.empty())
    {
        if (!Folder.Make(Error))
            return Usage(Error);
        O.Socket = Folder.Folder + "/oa.sock";
    }
    // Listening starts before the game does, so the game can connect as soon as it runs.
    FOASocket Listener;
    if (!OA_Listen(O.Socket, Listener, Error))
    {
        PrintError(Error);
        return 1;
    }

    // One deadline covers connecting, serving and exiting: if connecting takes 20 of 60 seconds,
    // 40 are left for the rest.
    const FClock::time_point Deadline = FClock::now() + std::chrono::duration_cast<FClock::duration>(
                                                            std::chrono::duration<double>(O.TimeoutSeconds));
    const pid_t Pid = StartGame(O, O.Socket);
    if (Pid < 0)
    {
        PrintError(std::string("fork: ") + std::strerror(errno));
        ::unlink(O.Socket.c_str());
        return 1;
    }
    // Gives -1 where the kernel lacks this call; the waits below then fall back to short polls.
    const int PidFd = static_cast<int>(::syscall(SYS_pidfd_open, Pid, 0));

    // Without a process descriptor, look for the game's end between short waits.
    FOASocket Client;
    bool bAccepted = false;
    bool bGameEnded = false;
    while (!bAccepted && !bGameEnded && SecondsLeft(Deadline) > 0.0)
    {
        // The descriptor can interrupt the accept when the game ends, so one wait may use all the
        // time left. Without it the wait is cut to 0.05 seconds to let ChildHasEnded look in
        // between.
        const double Slice = PidFd >= 0 ? SecondsLeft(Deadline) : std::min(0.05, SecondsLeft(Deadline));
        bool bWoken = false;
        bAccepted = OA_Accept(Listener, Slice, Client, Error, PidFd, &bWoken);
        if (!bAccepted && !bWoken && PidFd >= 0 && SecondsLeft(Deadline) > 0.0)
            break; // a real error
        if (!bAccepted)
            bGameEnded = bWoken || ChildHasEnded(Pid);
    }
    // One connection is all that is served, so the socket goes away as soon as the wait is over.
    Listener.Close();
    ::unlink(O.Socket.c_str());

    int Result = 0;
    bool bServed = false;
    if (bAccepted && !OA_CheckPeerIsSameUser(Client, Error))
    {
        PrintError("refused the connection: " + Error);
        bAccepted = false;
        // Keeps the branch below from printing a second message; the failing exit code comes from
        // bServed staying false.
        Result = 1;
    }
    if (bAccepted)
    {
        FOAConnection Connection(std::move(Client));
        FOAHarnessSession Session(Steps, PrintLine);
        bServed = Session.Serve(Connection, SecondsLeft(Deadline));
        if (!bServed)
            PrintError(Session.GetError());
        // Closed before waiting for the exit, so the game is not left with an open connection that
        // nobody serves.
        Connection.Close();
    }
    else if (Result == 0)
    {
        PrintError(bGameEnded
                       ? "the game ended before it connected"
                       : (SecondsLeft(Deadline) <= 0.0 ? "the game did not connect within the time limit"
                                                       : "waiting for the game: " + Error));
    }

    const int GameExit = WaitForChild(Pid, PidFd, Deadline);
    if (PidFd >= 0)
        ::close(PidFd);
    if (GameExit < 0)
    {
        PrintError("the game did not exit within the time limit; killed");
        // The wait timed out without collecting the child, so Pid still names the game.
        KillChild(Pid);
        return 3;
    }
    PrintLine("game exited with code " + std::to_string(GameExit));
    // Both must hold: a game that exits with 0 after a broken session still gives 1.
    return bServed && GameExit == 0 ? 0 : 1;
}
