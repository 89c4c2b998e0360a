// Bringing a placement from the game's info-text record into the editor: the
// designer picks one record file, then one entry of what it holds. Modal;
// the UI thread.
#pragma once

#include "Platform/Core/FString.h"
#include "Platform/Core/Math.h"

// The open-file dialog's wildcard.
inline constexpr const TCHAR* GInfoTextWildcard =
    TEXT("QuorInfoText files (*.txt)|*.txt|All files (*.*)|*.*");

// The files picked in the open-file dialog (open, file must exist, several
// may be picked), which opens over the editor in the game's screenshot
// folder (where the game writes its records); false
// when it was cancelled. A queued file-dialog answer (a script's "file" line)
// is taken first, as the one file picked.
bool ChooseInfoTextFiles(TArray<FString>& OutPaths);

// The steps after the file dialog. Unless Paths holds one file, warns
// "Importは、１ファイルを選んでください" and reads none. Then offers the
// player's and the camera's location and rotation the record holds (warning
// when it holds none, or does not read) and writes what the picked entry
// covers into Location and/or Rotation. True when one of them was written;
// false, both untouched, after a warning or a cancelled choice.
bool ImportInfoTextLocRotFromFiles(const TArray<FString>& Paths, FVector& Location, FRotator& Rotation);
// The same for the camera's field of view ("Camera - Fovy") into Value.
bool ImportInfoTextFloatFromFiles(const TArray<FString>& Paths, float& Value);

// The whole flow: the file dialog (false, with no message, when cancelled),
// then the steps above.
bool ImportInfoTextLocRot(FVector& Location, FRotator& Rotation);
bool ImportInfoTextFloat(float& Value);
