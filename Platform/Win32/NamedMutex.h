// One running copy at a time: a named lock held for the life of the process.
#pragma once

#include "Platform/Core/FString.h"

#include <string>

enum class EMutexResult
{
    Created,       // this process holds the lock now
    AlreadyExists, // another open of the lock holds it (another copy runs)
    Failed,        // the lock file could not be made or locked
};

// The lock is the file "<Name>.lock" in the lock directory, held with flock
// and never released by the program: the kernel drops it when the process
// ends, so a lock file left by a dead process is simply taken over. The
// holder's pid is the file's first line; a window the holder registers is
// recorded after it so that another copy can find it.
class FNamedMutex
{
public:
    static EMutexResult Create(const TCHAR* Name);

    // $XDG_RUNTIME_DIR when it names a directory, else /tmp/vendrake-<uid>
    // (made with mode 0700 and refused unless it is ours and private).
    // Empty when neither can be used.
    static std::string GetLockDirectory();

    // Records this process's window in every lock it holds.
    static void RegisterWindow(const TCHAR* ClassName, const TCHAR* Title);

    // The live process that holds the lock Name and has registered a window
    // matching ClassName (empty or null matches any) and Title; 0 when none.
    static int32 FindWindowHolder(const TCHAR* Name, const TCHAR* ClassName, const TCHAR* Title);

    // Every name this process asked for, held or not, in order.
    static TArray<FString> GetRequestedNames();
};
