// The cursor keys the guild's employ and adventure lists share: page moves
// of eight rows, single steps, the stop of a held key at either end and the
// wrap of a fresh press.
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildListPaging.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace
{
// Packs key numbers into a mask with one bit per key: keys 0 and 3 give 1 | 8 = 9, and an empty
// list gives 0. Key numbers must stay below 64, the width of the mask.
uint64 Bits(std::initializer_list<uint8> Keys)
{
    uint64 Out = 0;
    // The 1 is widened before the shift; a plain int would be too narrow for the higher key
    // numbers.
    for (uint8 K : Keys)
        Out |= uint64(1) << K;
    return Out;
}

// A key that went down this frame: pressed, repeating and held.
FDaxGuildListKeys Fresh(std::initializer_list<uint8> Keys, std::initializer_list<uint8> Held = {})
{
    // The order is Pressed, Repeating, Held. Keys from the second list go into Held alone, so a
    // modifier given there does not count as a fresh press.
    return {Bits(Keys), Bits(Keys), Bits(Keys) | Bits(Held)};
}
// A key held down that repeats this frame.
FDaxGuildListKeys Repeat(std::initializer_list<uint8> Keys, std::initializer_list<uint8> Held = {})
{
    // Pressed stays 0, and this is what makes a key stop at the end of the list where a fresh
    // press would wrap.
    return {0, Bits(Keys), Bits(Keys) | Bits(Held)};
}

constexpr uint8 Up = DAXGUILDKEY_UP;
constexpr uint8 Down = DAXGUILDKEY_DOWN;
constexpr uint8 PageUp = DAXGUILDKEY_PAGE_UP;
constexpr uint8 PageDown = DAXGUILDKEY_PAGE_DOWN;
constexpr uint8 Modifier = DAXGUILDKEY_PAGE_MODIFIER;

struct FPagingCase
{
    const char* Name;
    FDaxGuildListKeys Keys;
    int32 Count;
    // The row before the move; Expected is the row after it.
    int32 Cursor;
    int32 Expected;
    EDaxGuildListMove Move;
};

TEST(DaxGuildListPaging, PageAndStepKeysMoveStopAndWrapByTheTable)
{
    using M = EDaxGuildListMove;
    // A page move is cut off at the ends: from row 5 of 10, 5 + 8 = 13 becomes 9. Wrapping starts
    // from the end row itself. Stopped means that a key was read but the cursor could not move,
    // while None stands for no usable key or an empty list. With one row a fresh press still
    // reports Step, although the cursor goes from 0 to 0.
    const FPagingCase Cases[] = {
        {"page down from row 5 of 10 stops at the last row", Repeat({PageDown}), 10, 5, 9, M::Page},
        {"a fresh page down at the last row wraps to 0", Fresh({PageDown}), 10, 9, 0, M::Page},
        {"a held page down at the last row stays", Repeat({PageDown}), 10, 9, 9, M::Stopped},
        {"page down moves eight rows", Repeat({PageDown}), 20, 2, 10, M::Page},
        {"page up from row 3 stops at row 0", Repeat({PageUp}), 10, 3, 0, M::Page},
        {"page up moves eight rows", Repeat({PageUp}), 20, 12, 4, M::Page},
        {"a fresh page up at row 0 wraps to the last row", Fresh({PageUp}), 10, 0, 9, M::Page},
        {"a held page up at row 0 stays", Repeat({PageUp}), 10, 0, 0, M::Stopped},
        {"the modifier with down pages", Repeat({Down}, {Modifier}), 20, 0, 8, M::Page},
        {"the modifier with up pages", Repeat({Up}, {Modifier}), 20, 9, 1, M::Page},
        {"a fresh down with the modifier at the end wraps", Fresh({Down}, {Modifier}), 10, 9, 0, M::Page},
        {"a fresh up with the modifier at row 0 wraps", Fresh({Up}, {Modifier}), 10, 0, 9, M::Page},
        {"down steps one row", Repeat({Down}), 10, 4, 5, M::Step},
        {"up steps one row", Repeat({Up}), 10, 4, 3, M::Step},
        {"a held down at the last row stays", Repeat({Down}), 10, 9, 9, M::Stopped},
        {"a fresh down at the last row wraps", Fresh({Down}), 10, 9, 0, M::Step},
        {"a fresh up at row 0 wraps", Fresh({Up}), 10, 0, 9, M::Step},
        {"a held up at row 0 stays", Repeat({Up}), 10, 0, 0, M::Stopped},
        {"page keys win over the step keys", Repeat({PageDown, Up}), 20, 5, 13, M::Page},
        {"one row: a fresh down wraps onto itself", Fresh({Down}), 1, 0, 0, M::Step},
        {"an empty list takes no key", Fresh({Down}), 0, 0, 0, M::None},
        {"no key leaves the cursor", FDaxGuildListKeys{}, 10, 4, 4, M::None},
        {"the modifier alone does nothing", Fresh({Modifier}), 10, 4, 4, M::None},
    };
    for (const FPagingCase& Case : Cases)
    {
        // A copy, because the call moves the cursor in place and the table is const.
        int32 Cursor = Case.Cursor;
        const EDaxGuildListMove Move = DaxGuildList_MoveCursor(Case.Keys, Cursor, Case.Count);
        EXPECT_EQ(Cursor, Case.Expected) << Case.Name;
        EXPECT_EQ(Move, Case.Move) << Case.Name;
    }
}

// Without an input object all three masks are empty, which the table above treats as "no key": the
// cursor stays where it is.
TEST(DaxGuildListPaging, NoInputReadsNoKeys)
{
    const FDaxGuildListKeys Keys = DaxGuildList_ReadKeys(nullptr);
    EXPECT_EQ(Keys.Pressed, 0u);
    EXPECT_EQ(Keys.Repeating, 0u);
    EXPECT_EQ(Keys.Held, 0u);
}
} // namespace
