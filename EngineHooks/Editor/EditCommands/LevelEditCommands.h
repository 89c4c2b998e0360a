// The game's level edit commands in the editor's command interpreter: the
// "EDIT" family's "QUOR COPY NAME", "QUORINFOTEXT IMPORT LOCROT", "FLIP" and
// "SetSRT", and the top-level "LOCATIONOFFSET" that moves the whole loaded
// world. FLIP, SetSRT and LOCATIONOFFSET are one undo step each; a command
// that changes the level marks its package dirty. The UI thread.
#pragma once

#include "Platform/Core/FString.h"
#include "Platform/Core/Math.h"

#include <functional>

// The dialogs and the import the commands use: the editor's own unless
// replaced (tests answer them).
struct FLevelEditCommandsUI
{
    // The game's warning box, modal.
    std::function<void(const FString& Title, const FString& Message)> ShowWarning;
    // The SRT entry in widget mode Mode (0 translate, 1 rotate, 2 and 3
    // scale) showing InOutValues; true when confirmed, InOutValues then
    // holding the typed values.
    std::function<bool(int32 Mode, FVector& InOutValues)> EnterSRT;
    // The info-text placement import (ImportInfoTextLocRot).
    std::function<bool(FVector& Location, FRotator& Rotation)> ImportLocRot;
};

FLevelEditCommandsUI& GetLevelEditCommandsUI();

inline constexpr const TCHAR* LevelEditWarningTitle = TEXT("Quor Warning");

// Rotation units per typed degree, and degrees shown per unit.
inline constexpr float SRTUnitsPerDegree = 182.04445f;
inline constexpr float SRTDegreesPerUnit = 0.0054931640625f;

// Degrees to rotation units, truncated toward zero (held to the 32-bit range).
int32 SRTDegreesToUnits(float Degrees);

// The text after "EDIT": the game's words in turn. False for text that
// matches none of them, and for every command but SetSRT, as the engine's
// family answers.
bool ExecEditCommand(const TCHAR* Str);
// The SRT entry for the selection in the current widget mode; always true.
bool ExecSetSRT();
// The offset entry, then every level's actors and the world-space keys of
// their Matinee data moved by the typed offset; always true.
bool ExecLocationOffset();

// Adds "EDIT" and "LOCATIONOFFSET" to the editor's command interpreter.
void InstallLevelEditCommands();
void RemoveLevelEditCommands();
