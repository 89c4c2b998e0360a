// The engine's save directory: $XDG_DATA_HOME/Vendrake/SaveData, or
// ~/.local/share/Vendrake/SaveData when XDG_DATA_HOME is unset or not an
// absolute path. It is made when asked for.
#pragma once

#include "Platform/Core/FString.h"

// The directory as an absolute native path (a form the file manager takes).
FString appSaveGameDir();
// Uses Dir instead (tests); an empty text goes back to the default.
void appSetSaveGameDir(const FString& Dir);
