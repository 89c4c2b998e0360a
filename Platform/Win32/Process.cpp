/*
 * Runs a program with posix_spawn and blocks until that child ends. The result separates a start
 * that failed, with bStarted false and a text in Error, from a run that ended with an exit code.
 */
#include "Platform/Win32/Process.h"

#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

FProcessResult appRunProcessAndWait(const std::string& Program, const TArray<std::string>& Args,
                                    const std::string& WorkingDir)
{
    FProcessResult Result;
    TArray<char*> Argv;
    // Argv borrows the strings' memory, so Program and Args must stay unchanged until the spawn
    // returns. The casts only satisfy the signature.
    Argv.push_back(const_cast<char*>(Program.c_str()));
    for (const std::string& A : Args)
        Argv.push_back(const_cast<char*>(A.c_str()));
    Argv.push_back(nullptr);

    posix_spawn_file_actions_t Actions;
    posix_spawn_file_actions_init(&Actions);
    if (!WorkingDir.empty())
        posix_spawn_file_actions_addchdir_np(&Actions, WorkingDir.c_str());
    pid_t Pid = 0;
    // The child's failure to change folder or to execute is reported here.
    const int SpawnError = posix_spawn(&Pid, Program.c_str(), &Actions, nullptr, Argv.data(), environ);
    posix_spawn_file_actions_destroy(&Actions);
    if (SpawnError != 0)
    {
        Result.Error =
            FString::Printf(TEXT("cannot run %hs: %hs"), Program.c_str(), std::strerror(SpawnError));
        return Result;
    }
    Result.bStarted = true;
    int Status = 0;
    // A signal handler running here can interrupt the wait, which is then simply repeated; other
    // errors mean the exit status cannot be had.
    while (waitpid(Pid, &Status, 0) < 0)
        if (errno != EINTR)
        {
            Result.Error = FString::Printf(TEXT("lost %hs: %hs"), Program.c_str(), std::strerror(errno));
            return Result;
        }
    Result.ExitCode = WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
    return Result;
}
