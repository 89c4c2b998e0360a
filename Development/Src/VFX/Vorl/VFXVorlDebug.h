// The timeline manager's developer console: battle and timeline debug
// commands, the sheet inspector and the view-tuning setters. Every command
// matches its keyword without case at the start of the line; the rest of
// the line is its argument text. Replies go to the output device given.
#pragma once

#include "Platform/Core/FString.h"
#include "Platform/Core/Log.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <type_traits>

// The switches the commands set (process-wide).
struct FVorlDebugState
{
    int32 ScriptPrint = 1;       // JXDBPON / JXDBPOFF
    int32 EquipWeaponAssert = 0; // EquipWeaponAssertOn / Off
    int32 FrameDebug = 0;        // DBGFRAMEON / OFF
    int32 FrameDebugCount = 0;   // 20 when switched on
    int32 BattleViewOff = 0;     // togglevorl: the battle view step stops early
    int32 BattleFlag = 0;        // togglebattle
    int32 LogFlag = 0;           // togglelog
    int32 CameraDebug = 0;       // btlcam
    int32 AssertSuppress = 0;    // 360ASSERTOFF sets it
    int32 AT10 = 0;
    int32 IdleBattle = 0;
    int32 DeltaToggle = 0; // VFXdt
    int32 DebugFlags = 0;  // VFXtickGC: bit 0
};
FVorlDebugState& GetVorlDebugState();

// What the commands need from the code above the timeline library (the
// battle logic and the game's tools); an empty slot does nothing.
struct FVorlDebugLinks
{
    // "JX": a line naming a battle function and its arguments.
    std::function<void(const FString& Line)> ExecBattleFunctionLine;
    // "SortEncountReinforceN".
    std::function<void(int32 Mode)> SortEncounterReinforcements;
    // "JXSHEET": every row of the sheet to the log.
    std::function<void(int32 Sheet)> DumpSheet;
    // After the script tool succeeded: the compiled battle script loaded
    // again; false (with a reason) when it could not be.
    std::function<bool(FString& Error)> ReloadBattleScriptPackage;
    // "btlcam": the battle host's camera debug switch.
    std::function<void()> ToggleHostCameraDebug;
};
FVorlDebugLinks& GetVorlDebugLinks();

// The script tool "JXC" runs: program and working folder, both in the
// game's path form. They are settings ([VFX.VorlDebug] ScriptTool and
// ScriptToolFolder of the game ini), never console text.
struct FVorlScriptToolSettings
{
    FString Program = TEXT("C:\\quor\\game\\UnrealEngine3\\Binaries\\jx.exe");
    FString Folder = TEXT("C:\\quor\\plan_org_data\\BATTLE\\jx");
};
FVorlScriptToolSettings& GetVorlScriptToolSettings();
// The settings read from the game ini (keys missing keep their values).
void LoadVorlScriptToolSettings();
// Folders the tool and its working folder must lie in (native paths);
// empty: the game tree (the parent of the base folder) alone.
TArray<std::string>& GetVorlScriptToolRoots();

// What "JXC" did.
enum class EVorlScriptToolResult : uint8
{
    Refused,      // a path lies outside the allowed folders
    NotStarted,   // the tool is missing or cannot run
    Failed,       // it ran and ended with a code other than 0
    ReloadFailed, // it succeeded; the script could not be loaded again
    Reloaded,
};
// Runs the tool with "jxexe" (and "errlog" with bErrorLog) in its folder
// and waits; on exit code 0 the battle script is reloaded. Each outcome is
// one line on Out.
EVorlScriptToolResult RunVorlScriptTool(bool bErrorLog, FOutputDevice& Out);

// The next word of a command's text read as "%d" or "%f" would (a leading
// decimal number; integers are held to 32 bits); Stream moves past it.
// False, with Value and Stream as they were, when no word follows or it
// starts with no finite number.
bool ReadConsoleNumber(const TCHAR*& Stream, double& Value);
template <class T> bool ReadConsoleNumber(const TCHAR*& Stream, T& Value)
{
    double Read = 0.0;
    if (!ReadConsoleNumber(Stream, Read))
        return false;
    if constexpr (std::is_integral_v<T>)
        Value = T(std::clamp(Read, double(std::numeric_limits<int32>::min()),
                             double(std::numeric_limits<int32>::max())));
    else
        Value = T(Read);
    return true;
}

// Whether Name can be an object name typed at the console: no path
// separator and no "..".
bool IsConsoleObjectName(const FString& Name);

// The dispatcher: true for the commands that say so, else the remaining
// text is offered to the sheet and the view-tuning commands.
bool ExecVorlDebugCommand(const TCHAR* Text, FOutputDevice& Out);
bool ExecVorlSheetCommand(const TCHAR* Text, FOutputDevice& Out);
bool ExecVorlViewTuningCommand(const TCHAR* Text);

// The game's console hook: the dispatcher with replies in the log.
bool VorlDebug_Exec(const TCHAR* Cmd);
