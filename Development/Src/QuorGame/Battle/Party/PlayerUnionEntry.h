// The party unions entering a battle as the player's battle unions 0-7, in
// menu order, each at its place of the player's start formation.
//
// Entry order word: bits 3i..3i+2 the party union of the i-th union to enter
// (7 for positions past the count), bits 24-27 the number of enabled unions.
#pragma once

#include "Platform/Core/CoreTypes.h"

// Offset of start position 0-7 from the anchor, as written into rows 0-7 of
// t_temp_work (x in value 0, y in value 1).
struct FEntryOffset
{
    int32 X;
    int32 Y;
};
inline constexpr FEntryOffset GEntryStartOffsets[8] = {{0, 0},         {-600, -600},  {600, -600},
                                                       {-1200, -1200}, {-600, -1200}, {0, -1200},
                                                       {600, -1200},   {1200, -1200}};

int32 EntryPlayerUnion_GetEntryNo_from_SortId();
// Enters every enabled party union around (X, Y) facing Angle. 0.
int32 EntryPlayerUnion_EntryAllUnion(int32 X, int32 Y, int32 Angle);
// Enters one party union as battle union Union at (X, Y). -1.
int32 EntryPlayerUnion_EntryUnion(int32 PartyUnion, int32 Union, int32 X, int32 Y, int32 Angle);
// The character in a slot, or -1 (a bad union or slot is reported).
int32 EntryPlayerUnion_GetCharacterID(int32 PartyUnion, int32 Slot);
// Preloads one character for a battle slot. -1.
int32 EntryPlayerUnion_EntryUnit(int32 Character, int32 Union, int32 Slot);
