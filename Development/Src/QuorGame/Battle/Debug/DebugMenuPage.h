// What every page of the in-battle debug menu shares: the page work ints of
// row 0 of t_debug_work, the pad buttons, and text, tiles and framed boxes
// drawn through the debug display built-ins.
#pragma once

#include "Development/Src/QuorGame/Battle/Common/BattleBuiltin.h"
#include "Development/Src/QuorGame/Battle/Debug/DebugRows.h"

#include <cstddef>

// Int N of row 0 of t_debug_work (bytes 4N to 4N+3): the menu's state and the
// running page's work. Pages reuse the same ints for their own fields.
inline int32& DebugMenu_Int(int32 N)
{
    return reinterpret_cast<int32*>(&DebugWork_GetRow(0))[N];
}
// The pages use ints up to 138.
static_assert(sizeof(FDebugWorkRow) >= 4 * 139, "t_debug_work rows hold the page work area");

// Ints of row 0 that the generated row names; the pages' own constants must
// land on them.
#define VDK_DEBUG_MENU_INT_AT(Field, N)                                                                      \
    static_assert(offsetof(FDebugWorkRow, Field) == 4 * (N), #Field " is int " #N " of t_debug_work")

// Logical pad buttons as the debug pages name them: the left stick (Up,
// Down, Left, Right), the digital pad (Pad*), the right stick (R*), the
// shoulder buttons and the face buttons.
enum class EDebugPad : int32
{
    Down = 0,
    Up = 1,
    Left = 2,
    Right = 3,
    PadUp = 4,
    PadDown = 5,
    PadLeft = 6,
    PadRight = 7,
    RUp = 8,
    RDown = 9,
    RLeft = 10,
    RRight = 11,
    LB = 12,
    LT = 13,
    RB = 14,
    RT = 15,
    X = 18,
    Y = 19,
    B = 20,
    A = 21,
};

// The pad built-ins for pad 0: held, pressed this frame, pressed or repeating.
inline int32 DebugPad_NowValue(EDebugPad Button)
{
    return Battle_Builtin(EBuiltin::_Prog_GetGamePadNow, 2, 0, int32(Button));
}
inline int32 DebugPad_TrgValue(EDebugPad Button)
{
    return Battle_Builtin(EBuiltin::_Prog_GetGamePadTrg, 2, 0, int32(Button));
}
inline bool DebugPad_Now(EDebugPad Button)
{
    return DebugPad_NowValue(Button) != 0;
}
inline bool DebugPad_Trg(EDebugPad Button)
{
    return DebugPad_TrgValue(Button) != 0;
}
inline bool DebugPad_Rep(EDebugPad Button)
{
    return Battle_Builtin(EBuiltin::_Prog_GetGamePadRep, 2, 0, int32(Button)) != 0;
}

// Value taken into 0 to Count - 1, wrapping at both ends.
inline int32 DebugMenu_Wrap(int32 Value, int32 Count)
{
    if (Count <= 0)
        return 0;
    const int32 R = Value % Count;
    return R < 0 ? R + Count : R;
}

// Entry Cursor of a page table, or nullptr after Report (with the cursor)
// went to _Prog_Assert.
template <class T, size_t N> const T* DebugMenu_Pick(const T (&Table)[N], int32 Cursor, const char* Report)
{
    if (Cursor >= 0 && Cursor < int32(N))
        return &Table[Cursor];
    Battle_Assert(0, Report, Cursor);
    return nullptr;
}

// One line of text at (X, Y): _Prog_PrintScreen(x, y, format, values).
template <class... A> void DebugMenu_Print(int32 X, int32 Y, const char* Format, A... Values)
{
    Battle_Builtin(EBuiltin::_Prog_PrintScreen, int32(3 + sizeof...(A)), X, Y, Format, Values...);
}

// A filled rectangle: _Prog_DrawTile(x, y, width, height, colour), colour as
// alpha, red, green, blue from the top byte down.
inline void DebugMenu_Tile(int32 X, int32 Y, int32 Width, int32 Height, uint32 Colour)
{
    Battle_Builtin(EBuiltin::_Prog_DrawTile, 5, X, Y, Width, Height, int32(Colour));
}

inline constexpr uint32 DEBUG_MENU_BLUE = 0x800000CFu;
inline constexpr uint32 DEBUG_MENU_WHITE = 0xFFFFFFFFu;

// A page's framed box: the fill with the 4-pixel white border every page uses.
void DebugMenu_Box(int32 X, int32 Y, int32 Width, int32 Height, uint32 Fill);

// The list cursor mark of a row at Y: "-" at (X0, Y) and ">" at (X0 + 4, Y - 1).
void DebugMenu_CursorMark(int32 X0, int32 Y);

// y of list row N: 80 + 16N.
inline constexpr int32 DebugMenu_RowY(int32 N)
{
    return 80 + 16 * N;
}
