// The debug pages' and panels' names for the menu's drawing and pad reads
// (DebugMenuPage.h): text lines, tiles, framed boxes, list rows with their
// cursor mark, and the pad buttons of player 0 by number.
#pragma once

#include "Development/Src/QuorGame/Battle/Debug/DebugMenuPage.h"

// The pad buttons as numbers.
namespace DebugPad
{
inline constexpr int32 Down = int32(EDebugPad::Down);
inline constexpr int32 Up = int32(EDebugPad::Up);
inline constexpr int32 Left = int32(EDebugPad::Left);
inline constexpr int32 Right = int32(EDebugPad::Right);
inline constexpr int32 PadUp = int32(EDebugPad::PadUp);
inline constexpr int32 PadDown = int32(EDebugPad::PadDown);
inline constexpr int32 PadLeft = int32(EDebugPad::PadLeft);
inline constexpr int32 PadRight = int32(EDebugPad::PadRight);
inline constexpr int32 LB = int32(EDebugPad::LB);
inline constexpr int32 LT = int32(EDebugPad::LT);
inline constexpr int32 RB = int32(EDebugPad::RB);
inline constexpr int32 RT = int32(EDebugPad::RT);
inline constexpr int32 X = int32(EDebugPad::X);
inline constexpr int32 Y = int32(EDebugPad::Y);
inline constexpr int32 B = int32(EDebugPad::B);
inline constexpr int32 A = int32(EDebugPad::A);
} // namespace DebugPad

inline bool DebugPad_Held(int32 Button)
{
    return DebugPad_Now(EDebugPad(Button));
}
inline bool DebugPad_Pressed(int32 Button)
{
    return DebugPad_Trg(EDebugPad(Button));
}
inline bool DebugPad_Repeat(int32 Button)
{
    return DebugPad_Rep(EDebugPad(Button));
}

// One text line at (X, Y).
template <class... A> void DebugScreen_Print(int32 X, int32 Y, const char* Format, A... Values)
{
    DebugMenu_Print(X, Y, Format, Values...);
}

inline void DebugScreen_Tile(int32 X, int32 Y, int32 Width, int32 Height, uint32 Colour)
{
    DebugMenu_Tile(X, Y, Width, Height, Colour);
}

inline constexpr uint32 DEBUG_FRAME_WHITE = DEBUG_MENU_WHITE;
inline constexpr int32 DEBUG_FRAME_THICKNESS = 4;

// A filled box with a white border 4 pixels thick.
inline void DebugScreen_Frame(int32 X, int32 Y, int32 Width, int32 Height, uint32 Fill)
{
    DebugMenu_Box(X, Y, Width, Height, Fill);
}

// Screen y of list row Row.
inline constexpr int32 DebugScreen_RowY(int32 Row)
{
    return DebugMenu_RowY(Row);
}

// The cursor mark of list row Row, left edge X0.
inline void DebugScreen_Cursor(int32 X0, int32 Row)
{
    DebugMenu_CursorMark(X0, DebugScreen_RowY(Row));
}

// Value + Step wrapped over 0 .. Count - 1 (0 for an empty range).
inline int32 DebugScreen_Wrap(int32 Value, int32 Step, int32 Count)
{
    return Count <= 0 ? 0 : DebugMenu_Wrap(int32((int64(Value) + Step) % Count), Count);
}
