// What the save and load screen's panels share: their start and the word
// texts they show.
#pragma once

#include "Development/Src/QuorGame/Window/PellTextCodes.h"
#include "Platform/Core/CoreTypes.h"
#include "Platform/Core/FString.h"

class UPellMenuScreenPanel;

// The common start of a panel's Init: the panel frame's start (its layer,
// no skin, no frame), then the open controller's scene (none without one).
void DaxSaveLoadPanel_Start(UPellMenuScreenPanel& Panel);
// The text of Label's row in Sheet; the blank text when the row is missing
// or its text empty.
FPellCodes DaxSaveLoadPanel_SheetText(int32 Sheet, const FString& Label);
// A string as a message text: its characters, closed; the blank text for
// an empty string.
FPellCodes DaxSaveLoadPanel_StringText(const FString& Text);
