// The link to the two development tools: the script debug server, which
// shows the game's text, and the sheet tool, which exchanges sheets.
//
// A tool is reached through its data-message endpoint, named like its lock
// and window ("JxDbgSrv_Console", "JxDbgExcel"). A tool that is not running
// is started from its program path (settings in the engine ini, section
// [QuorGame.JxDebugLink], keys DebugServerPath and SheetToolPath) with the
// endpoint name as its argument, then waited for 5 times 1 second.
#pragma once

#include "Platform/Core/FString.h"

inline constexpr int32 JXTOOL_DebugServer = 0;
inline constexpr int32 JXTOOL_SheetTool = 1;
inline constexpr int32 JXTOOL_Count = 2;
inline constexpr int32 JXDEBUG_TEXT_HEADER = 16;

struct JxDebugLink
{
    // The tools found so far. A tool that could not be started is not tried
    // again by this link.
    bool bFound[JXTOOL_Count] = {false, false};
    bool bGaveUp[JXTOOL_Count] = {false, false};
};

// The endpoint name and the default program of a tool.
const TCHAR* JxDebugLink_GetToolName(int32 Tool);
const TCHAR* JxDebugLink_GetDefaultProgram(int32 Tool);
// The program path from the settings, or the default.
FString JxDebugLink_GetProgram(int32 Tool);

// 1 when the tool runs (found, or started and come up), else 0. A tool that
// cannot be started or does not come up is one log line.
int32 JxDebugLink_EnsureTool(JxDebugLink& Link, int32 Tool);
// Sends a buffer to the tool as one data message (identifier 0) when the tool
// is ensured, waiting until it handled it.
void JxDebugLink_SendData(JxDebugLink& Link, const void* Buffer, int32 Size, int32 Tool);
// Sends a text to the debug server: int32 16, then the UTF-16 text and its zero.
void JxDebugLink_SendText(JxDebugLink& Link, const TCHAR* Text);
// The text message's bytes.
TArray<uint8> JxDebugLink_MakeTextMessage(const TCHAR* Text);

// The link the timeline manager's debug set-up made, if any.
void JxDebugLink_SetActive(JxDebugLink* Link);
JxDebugLink* JxDebugLink_GetActive();
// Sends a buffer to the sheet tool of the active link; nothing without one.
void JxDebugLink_SendToSheetTool(const void* Buffer, int32 Size);
