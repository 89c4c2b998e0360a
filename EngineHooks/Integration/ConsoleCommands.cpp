/*
 * Flips one global flag when the console text parses as the menu toggle command.
 */
#include "EngineHooks/Integration/ConsoleCommands.h"

#include "Platform/Core/Parse.h"

bool GShowQuorMenuUI = true;

bool Exec_ToggleQuorMenuUI(const TCHAR* Cmd)
{
    const TCHAR* Stream = Cmd;
    if (!ParseCommand(Stream, TEXT("TOGGLEUI_QUORMENU")))
        return false;
    GShowQuorMenuUI = !GShowQuorMenuUI;
    return true;
}
