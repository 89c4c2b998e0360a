// Checked reads of the loaded sheet set for the menus: a row only when the
// set holds it with enough bytes, and fields read without alignment.
#pragma once

#include "Development/Src/QuorGame/Window/PellTextCodes.h"
#include "Platform/Core/CoreTypes.h"

// Row Row of Sheet when the sheet set holds it with at least Bytes bytes;
// nullptr otherwise.
const uint8* PellSheet_FindRow(int32 Sheet, int32 Row, int32 Bytes);

// The row count of Sheet; 0 without a set or for a sheet it does not have.
int32 PellSheet_RowCount(int32 Sheet);

// The 16-bit field at Offset of a row, signed and unsigned.
int32 PellSheet_ReadShort(const uint8* Row, int32 Offset);
int32 PellSheet_ReadUShort(const uint8* Row, int32 Offset);

// The text of row Row of a word sheet (its first field is the index of the
// string); empty for a row the sheet lacks.
FPellCodes PellBattle_WordText(int32 WordSheet, int32 Row);

// The hero's row of "t_unit_param": the row whose unsigned 16-bit field at
// byte 6 is the row index of the "unit_battle_pc" row labelled
// "BtlFriQuor"; -1 when none.
int32 PellShop_FindHeroRow();
