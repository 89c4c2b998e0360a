// The cursor keys that the guild's employ and adventure lists share: page
// up and down by eight rows (page keys, or the page modifier held with up
// or down) and single steps, stopping at either end on a held key and
// wrapping only on a fresh press.
#pragma once

#include "Platform/Core/CoreTypes.h"

class UObject;

inline constexpr uint8 DAXGUILDKEY_UP = 28;
inline constexpr uint8 DAXGUILDKEY_DOWN = 29;
inline constexpr uint8 DAXGUILDKEY_TAB_LEFT = 30;
inline constexpr uint8 DAXGUILDKEY_TAB_RIGHT = 31;
inline constexpr uint8 DAXGUILDKEY_DECIDE = 32;
inline constexpr uint8 DAXGUILDKEY_CANCEL = 33;
inline constexpr uint8 DAXGUILDKEY_PAGE_MODIFIER = 34;
inline constexpr uint8 DAXGUILDKEY_PAGE_UP = 35;
inline constexpr uint8 DAXGUILDKEY_PAGE_DOWN = 36;
inline constexpr uint8 DAXGUILDKEY_UNIT_STATUS = 37;
inline constexpr uint8 DAXGUILDKEY_SORT = 41;

// Rows a page key moves.
inline constexpr int32 DAXGUILDLIST_PAGE_ROWS = 8;

// The state of the virtual keys below 64 in one frame, one bit per key.
struct FDaxGuildListKeys
{
    uint64 Pressed = 0;   // went down this frame
    uint64 Repeating = 0; // went down or repeats this frame
    uint64 Held = 0;      // is down

    bool Trg(uint8 VKey) const { return (Pressed >> VKey) & 1u; }
    bool Rpt(uint8 VKey) const { return (Repeating >> VKey) & 1u; }
    bool Prs(uint8 VKey) const { return (Held >> VKey) & 1u; }
};

// The player input's keys 28 to 43 this frame; none without an input.
FDaxGuildListKeys DaxGuildList_ReadKeys(UObject* PlayerInput);

enum class EDaxGuildListMove : uint8
{
    None,    // no cursor key was down
    Stopped, // a held key at an end: the key is taken, the cursor stays
    Page, // a page move (the caller plays its page sound)
    Step, // a one-row move (the caller plays its cursor sound)
};

// Page up, page down, up, down, the first that acts; nothing for an empty
// list. The cursor is moved in place; None and Stopped leave it as it was.
EDaxGuildListMove DaxGuildList_MoveCursor(const FDaxGuildListKeys& Keys, int32& InOutCursor, int32 Count);
