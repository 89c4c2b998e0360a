// The map-jump console command of the game's exec path.
#pragma once

#include "Platform/Core/FString.h"

enum class EMapJumpParse : uint8
{
    Ok,
    NotMapJump, // another command
    NoMap,
    BadStart, // not a whole number of -1 or more
    TooManyWords,
};

// Reads "MJ <map> [start]" or "MAPJUMP <map> [start]"; the start is -1 when absent.
EMapJumpParse ParseMapJumpCommand(const TCHAR* Cmd, FString& OutMap, int32& OutStart);

// Runs the command: a jump with fade kinds 1 and loading-screen kind 0. True
// when Cmd is the command (a refusal is logged with its reason).
bool QuorField_ExecMapJump(const TCHAR* Cmd);
