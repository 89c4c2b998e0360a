// A window's place kept under the window-position keys of the editor ini.
#pragma once

#include "Platform/Core/CoreTypes.h"
#include "Platform/Core/FString.h"

class wxWindow;

// Puts the window where Key last saved it; false, and the window untouched,
// when nothing is saved there.
bool LoadWindowPlace(wxWindow* Window, const FString& Key);
// Puts the window at (X, Y, W, H), then where Key last saved it, if it did.
void RestoreWindowPlace(wxWindow* Window, const FString& Key, int32 X, int32 Y, int32 W, int32 H);
// Saves the window's position and size under Key.
void SaveWindowPlace(wxWindow* Window, const FString& Key);
