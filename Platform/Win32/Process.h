// Starting a local tool and waiting for it, the way the game's debug
// commands run their helpers: no shell, the arguments as a list, the working
// folder set for the child alone (this process's own folder never changes).
#pragma once

#include "Platform/Core/FString.h"

struct FProcessResult
{
    bool bStarted = false; // false: the program could not be run at all
    int32 ExitCode = -1;   // the child's exit status; -1 when it died of a signal
    FString Error;         // why it did not start
};

// Runs Program (a native path, used as it is: no search of PATH) with Args
// in WorkingDir (empty: this process's folder) and waits for it to end.
FProcessResult appRunProcessAndWait(const std::string& Program, const TArray<std::string>& Args,
                                    const std::string& WorkingDir);
