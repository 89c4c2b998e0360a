// The debug console's way into the battle functions: a typed line names a
// function of the battle-function table and gives its arguments.
//
//   JX <name> [argument ...]
//
// An argument is a decimal integer, "[sheet" (the sheet's id) or
// "[sheet.label" (two arguments: the sheet's id and the row of that label).
// Replies go to the log: "<name>=<result>" after a call, otherwise a line
// saying what was wrong.
#pragma once

#include "Platform/Core/FString.h"

#include <string>

inline constexpr int32 BATTLE_CONSOLE_MAX_ARGS = 20;

struct FBattleConsoleLine
{
    std::string Name;
    int32 Args[BATTLE_CONSOLE_MAX_ARGS] = {};
    int32 Count = 0;
};

// Reads "name argument...". False, with Error saying which word was wrong,
// for an empty line, a name that is no function name, an argument that is no
// number or no known sheet or label, or more than 20 arguments.
bool BattleConsole_ParseLine(const FString& Line, FBattleConsoleLine& Out, FString& Error);

// Calls the function named Name (without regard to case) when its argument
// count is Count; logs "<name>=<result>" and answers the result. A name found
// with another count logs "function parameter number not match <Count>"; when
// nothing is called it logs "not found function <name>" and answers -1.
int32 BattleConsole_CallByName(const char* Name, int32 Count, const int32* Args);

// Parses and calls a line; -1 (after logging why) when it cannot be read.
int32 BattleConsole_ExecLine(const FString& Line);

// The game's console hook: handles "JX <line>" and answers true for it;
// false for every other command.
bool BattleConsole_Exec(const TCHAR* Cmd);
