// Drawing and pad reads of the battle debug pages and panels: text lines and
// tiles through the print and tile built-ins, framed boxes, list rows with
// their cursor mark, and the pad buttons of player 0.
#pragma once

#include "Development/Src/QuorGame/Battle/Common/BattleBuiltin.h"

// Logical pad buttons.
namespace DebugPad
{
inline constexpr int32 Down = 0;
inline constexpr int32 Up = 1;
inline constexpr int32 Left = 2;
inline constexpr int32 Right = 3;
inline constexpr int32 PadUp = 4;
inline constexpr int32 PadDown = 5;
inline constexpr int32 PadLeft = 6;
inline constexpr int32 PadRight = 7;
inline constexpr int32 LB = 12;
inline constexpr int32 LT = 13;
inline constexpr int32 RB = 14;
inline constexpr int32 RT = 15;
inline constexpr int32 X = 18;
inline constexpr int32 Y = 19;
inline constexpr int32 B = 20;
inline constexpr int32 A = 21;
} // namespace DebugPad

inline bool DebugPad_Held(int32 Button)
{
    return Battle_Builtin(EBuiltin::_Prog_GetGamePadNow, 2, 0, Button) != 0;
}
inline bool DebugPad_Pressed(int32 Button)
{
    return Battle_Builtin(EBuiltin::_Prog_GetGamePadTrg, 2, 0, Button) != 0;
}
inline bool DebugPad_Repeat(int32 Button)
{
    return Battle_Builtin(EBuiltin::_Prog_GetGamePadRep, 2, 0, Button) != 0;
}

// One text line at (X, Y).
template <class... A> void DebugScreen_Print(int32 X, int32 Y, const char* Format, A... Values)
{
    Battle_Builtin(EBuiltin::_Prog_PrintScreen, int32(3 + sizeof...(A)), X, Y, Format, Values...);
}

inline void DebugScreen_Tile(int32 X, int32 Y, int32 Width, int32 Height, uint32 Colour)
{
    Battle_Builtin(EBuiltin::_Prog_DrawTile, 5, X, Y, Width, Height, int32(Colour));
}

inline constexpr uint32 DEBUG_FRAME_WHITE = 0xFFFFFFFFu;
inline constexpr int32 DEBUG_FRAME_THICKNESS = 4;

// A filled box with a white border 4 pixels thick.
inline void DebugScreen_Frame(int32 X, int32 Y, int32 Width, int32 Height, uint32 Fill)
{
    constexpr int32 T = DEBUG_FRAME_THICKNESS;
    DebugScreen_Tile(X, Y, Width, Height, Fill);
    DebugScreen_Tile(X, Y, Width, T, DEBUG_FRAME_WHITE);
    DebugScreen_Tile(X, Y + Height - T, Width, T, DEBUG_FRAME_WHITE);
    DebugScreen_Tile(X, Y, T, Height, DEBUG_FRAME_WHITE);
    DebugScreen_Tile(X + Width - T, Y, T, Height, DEBUG_FRAME_WHITE);
}

// Screen y of list row Row.
inline constexpr int32 DebugScreen_RowY(int32 Row)
{
    return 80 + 16 * Row;
}

// The cursor mark of list row Row, left edge X0.
inline void DebugScreen_Cursor(int32 X0, int32 Row)
{
    DebugScreen_Print(X0, DebugScreen_RowY(Row), "-");
    DebugScreen_Print(X0 + 4, DebugScreen_RowY(Row) - 1, ">");
}

// Value + Step wrapped over 0 .. Count - 1 (0 for an empty range).
inline int32 DebugScreen_Wrap(int32 Value, int32 Step, int32 Count)
{
    if (Count <= 0)
        return 0;
    const int32 V = int32((int64(Value) + Step) % Count);
    return V < 0 ? V + Count : V;
}
