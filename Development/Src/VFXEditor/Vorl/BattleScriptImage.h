// The compiled battle-script image (".jxx"), as the script compiler writes it.
//
// Little-endian. A header of eight 32-bit words: instruction bytes (the
// instruction count is this divided by 8), data bytes, integer count, then
// the byte offsets from the image start of the instruction, data, integer,
// string and function sections. Instructions are 8 bytes (opcode u8, file
// u8, line u16, operand i32); the string section is a 32-bit count and that
// many UTF-16 strings each ended by a 16-bit zero, back to back; the
// function section a 32-bit count and that many entries of a 32-bit value
// and a zero-ended UTF-16 name, each entry starting on a 4-byte boundary of
// the image: the next begins at (start + 4 + 2 * (name length + 1) + 3) & ~3,
// start measured from the image start.
#pragma once

#include "Development/Src/QuorGame/Script/JxProgram.h"
#include "Platform/Core/FString.h"

inline constexpr int64 BATTLE_SCRIPT_HEADER_SIZE = 32;

// The five sections of an image, read.
struct FBattleScriptImage
{
    TArray<JxInstruction> Instructions;
    TArray<uint8> Blob;
    TArray<int32> IntConstants;
    TArray<FString> Strings;
    TArray<JxFunctionRecord> Functions;
};

// Reads the image of Size bytes at Data into Out. False with OutError naming
// the field ("instruction offset", "string count", "function 2 name" ...)
// when anything it points at lies outside the image; Out is then unchanged.
bool BattleScriptImage_Read(const uint8* Data, int64 Size, FBattleScriptImage& Out, FString& OutError);

// The position of the function entry after one at EntryOffset (from the image
// start) whose name has NameLength characters.
constexpr uint64 BattleScriptImage_NextFunctionEntry(uint64 EntryOffset, uint64 NameLength)
{
    return (EntryOffset + 4 + 2 * (NameLength + 1) + 3) & ~uint64(3);
}
