// The menu manager's part of a saved game: its system data block of 20100
// bytes and the few values the save slots read. So far the block holds
// nothing: it is written as zeros and accepted as given.
#pragma once

#include "Platform/Core/CoreTypes.h"

#include <span>

inline constexpr uint32 PELL_MENU_SYSTEM_DATA_SIZE = 20100;

// Copies the block into the first PELL_MENU_SYSTEM_DATA_SIZE bytes of Out;
// 1, or 0 when Out is shorter (nothing written).
int32 PellMenu_SaveSystemData(std::span<uint8> Out);
// Whether a stored block can be loaded; nothing is changed.
bool PellMenu_CheckSystemData(std::span<const uint8> In);
// Replaces the block; 1, or 0 when In is shorter (nothing changed).
int32 PellMenu_LoadSystemData(std::span<const uint8> In);

// What the save slots take from the menu manager.
struct FPellMenuSaveValues
{
    int32 SaveSlotCount = 5;
    int32 MenuValue = 1; // kept in a slot header as value - 1
    uint8 FlagByte = 0;  // bit 0 is kept in a slot header
    uint8 HeaderByte = 0;
};
FPellMenuSaveValues PellMenu_GetSaveValues();
void PellMenu_SetSaveValues(const FPellMenuSaveValues& Values);
