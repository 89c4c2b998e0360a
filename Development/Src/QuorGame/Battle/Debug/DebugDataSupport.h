// Checked byte, 16-bit and 32-bit reads and writes at the byte offsets of
// sheet rows, for the data checks, books and fake data. A read out of reach
// gives its Otherwise; a write out of reach does nothing and answers false.
#pragma once

#include "Development/Src/QuorGame/Battle/Debug/ConsoleSupport.h"

inline int32 DebugData_U8(int32 Sheet, int32 Row, int32 Offset, int32 Otherwise = 0)
{
    const uint8* P = DebugConsole_RowByte(Sheet, Row, Offset);
    return P ? int32(*P) : Otherwise;
}

inline int32 DebugData_S8(int32 Sheet, int32 Row, int32 Offset, int32 Otherwise = 0)
{
    const uint8* P = DebugConsole_RowByte(Sheet, Row, Offset);
    return P ? int32(int8(*P)) : Otherwise;
}

// The 32-bit value at byte Offset (a multiple of 4).
inline int32 DebugData_S32(int32 Sheet, int32 Row, int32 Offset, int32 Otherwise = -1)
{
    const int32* P = Offset % 4 == 0 ? DebugConsole_RowInt(Sheet, Row, Offset / 4) : nullptr;
    return P ? *P : Otherwise;
}

inline bool DebugData_Set8(int32 Sheet, int32 Row, int32 Offset, int32 Value)
{
    uint8* P = DebugConsole_RowByte(Sheet, Row, Offset);
    if (P)
        *P = uint8(Value);
    return P != nullptr;
}

inline bool DebugData_Set16(int32 Sheet, int32 Row, int32 Offset, int32 Value)
{
    uint8* P =
        DebugConsole_RowByte(Sheet, Row, Offset + 1) ? DebugConsole_RowByte(Sheet, Row, Offset) : nullptr;
    if (P)
        appStoreLittle16(P, uint16(Value));
    return P != nullptr;
}

// The 32-bit value at byte Offset (a multiple of 4).
inline bool DebugData_Set32(int32 Sheet, int32 Row, int32 Offset, int32 Value)
{
    int32* P = Offset % 4 == 0 ? DebugConsole_RowInt(Sheet, Row, Offset / 4) : nullptr;
    if (P)
        *P = Value;
    return P != nullptr;
}

// A console tool that does nothing and returns -1, registered by name.
#define VDK_DEBUG_EMPTY_TOOL(Name)                                                                           \
    int32 Name()                                                                                             \
    {                                                                                                        \
        return -1;                                                                                           \
    }                                                                                                        \
    BATTLE_FUNCTION(Name, 0)

// A console tool that passes its Count arguments to a built-in and returns -1.
#define VDK_DEBUG_BUILTIN_TOOL(Name, Builtin, Count, Params, ...)                                            \
    int32 Name Params                                                                                        \
    {                                                                                                        \
        Battle_Builtin(EBuiltin::Builtin, Count __VA_OPT__(, ) __VA_ARGS__);                                 \
        return -1;                                                                                           \
    }                                                                                                        \
    BATTLE_FUNCTION(Name, Count)
