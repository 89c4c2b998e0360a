// The sheet save data: the saved members of the work sheets packed into one
// byte block and back. The block has no header and no identifiers; reader and
// writer must see the same sheet set (the save file checks its size).
//
// Walk: every work sheet in set order, every row, every member with the saved
// flag, every element. 8-bit kinds take 1 byte, 16-bit kinds 2 and 32-bit
// kinds 4, least significant byte first. One-bit members form groups of up to
// eight flags in one byte (the n-th flag of a group in bit n); a value after an
// incomplete group closes it first. Bit arrays and unknown types are not
// stored. Each row ends by closing its group and rounding up to 4 bytes.
#pragma once

#include "Development/Src/QuorGame/PlanData/PlanSheetAccess.h"

#include <span>

// Bytes one element of a member of this type takes in the block: 1, 2 or 4
// for values, 0 for flags (they share group bytes) and for types not stored.
int32 SheetSave_GetElementBytes(uint8 Type);
bool SheetSave_IsFlagType(uint8 Type);

// The byte size of the block for the sheet set (0 without one).
uint32 GetSheetSaveSize(const UQuorPlanDataBase* Set = PlanData_GetSheetSet());

// A fingerprint of what the block's layout depends on: the name and row count
// of every work sheet and the type, offset, count and bit of its saved
// members. Blocks are only exchanged between sets with the same key.
uint64 GetSheetSaveLayoutKey(const UQuorPlanDataBase* Set = PlanData_GetSheetSet());

// Writes the block at the start of Out (the rest is left as it is); 1, or 0
// when Out is shorter than the block (nothing written). Padding and elements
// that lie outside their row are written as zero.
int32 WriteSheetSaveData(std::span<uint8> Out, const UQuorPlanDataBase* Set = PlanData_GetSheetSet());

// Stores every saved element of the block back into the rows; 1, or 0 when In
// is shorter than the block (nothing changed). Elements that lie outside their
// row are skipped.
int32 ReadSheetSaveData(std::span<const uint8> In, UQuorPlanDataBase* Set = PlanData_GetSheetSet());
