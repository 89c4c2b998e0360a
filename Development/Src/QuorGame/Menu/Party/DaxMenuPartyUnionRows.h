// Readers of the party's union and unit rows shared by the member and union
// board screens: whether a union is formed, a unit's character name and its
// must-join flag.
#pragma once

#include "Development/Src/QuorGame/Window/PellTextCodes.h"

// Whether the "t_union_param" row exists, is enabled and has a leader.
bool DaxPartyUnion_IsFormed(int32 UnionRow);
// The character name of a "t_unit_param" row through its battle record, its
// character row and its word row; the blank text (0xE001 0xE00B) when a link
// is negative or beyond its sheet, or the name is empty.
FPellCodes DaxPartyUnit_Name(int32 Unit);
// Whether the unit's battle record bears the must-join flag (byte 6: the unit
// may not stay outside the unions); false without the rows.
bool DaxPartyUnit_IsMustJoin(int32 Unit);
