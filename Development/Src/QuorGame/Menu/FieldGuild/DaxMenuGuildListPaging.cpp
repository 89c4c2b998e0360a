// The guild lists' cursor keys.
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildListPaging.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"

// Packs three questions per key into one bit mask each, so that the cursor code can test
// combinations of keys without asking the input again.
FDaxGuildListKeys DaxGuildList_ReadKeys(UObject* PlayerInput)
{
    FDaxGuildListKeys Keys;
    if (!PlayerInput)
        return Keys;
    for (uint8 VKey = DAXGUILDKEY_UP; VKey <= 43; ++VKey)
    {
        // The cast matters: keys from 32 up would not fit a shift of a 32-bit one.
        const uint64 Bit = uint64(1) << VKey;
        if (PellWindow_IsVKeyTrg(PlayerInput, VKey))
            Keys.Pressed |= Bit;
        if (PellWindow_IsVKeyRpt(PlayerInput, VKey))
            Keys.Repeating |= Bit;
        if (PellWindow_IsVKeyPrs(PlayerInput, VKey))
            Keys.Held |= Bit;
    }
    return Keys;
}

// Fires on the repeat bits and uses the fresh-press bits only to decide about wrapping. With 20
// rows, page up from row 3 gives 0 because 3 - 8 is negative, and a new press there wraps to 19;
// page down from 15 gives 19, not 23.
EDaxGuildListMove DaxGuildList_MoveCursor(const FDaxGuildListKeys& Keys, int32& InOutCursor, int32 Count)
{
    if (Count <= 0)
        return EDaxGuildListMove::None;
    const int32 Last = Count - 1;
    const bool bModifier = Keys.Prs(DAXGUILDKEY_PAGE_MODIFIER);
    // The page tests come before the single steps because the modifier with up also sets the
    // repeat bit of up, which would otherwise move one row.
    if (Keys.Rpt(DAXGUILDKEY_PAGE_UP) || (bModifier && Keys.Rpt(DAXGUILDKEY_UP)))
    {
        if (InOutCursor > 0)
            InOutCursor = InOutCursor - DAXGUILDLIST_PAGE_ROWS < 0 ? 0 : InOutCursor - DAXGUILDLIST_PAGE_ROWS;
        else if (Keys.Trg(DAXGUILDKEY_PAGE_UP) || Keys.Trg(DAXGUILDKEY_UP))
            InOutCursor = Last;
        else
            return EDaxGuildListMove::Stopped;
        return EDaxGuildListMove::Page;
    }
    if (Keys.Rpt(DAXGUILDKEY_PAGE_DOWN) || (bModifier && Keys.Rpt(DAXGUILDKEY_DOWN)))
    {
        if (InOutCursor < Last)
            InOutCursor = InOutCursor + DAXGUILDLIST_PAGE_ROWS > Last ? Last : InOutCursor + DAXGUILDLIST_PAGE_ROWS;
        else if (Keys.Trg(DAXGUILDKEY_PAGE_DOWN) || Keys.Trg(DAXGUILDKEY_DOWN))
            InOutCursor = 0;
        else
            return EDaxGuildListMove::Stopped;
        return EDaxGuildListMove::Page;
    }
    // Reached only when no page move applied, so up counts here without the modifier.
    if (Keys.Rpt(DAXGUILDKEY_UP))
    {
        if (InOutCursor > 0)
            --InOutCursor;
        else if (Keys.Trg(DAXGUILDKEY_UP))
            InOutCursor = Last;
        else
            return EDaxGuildListMove::Stopped;
        return EDaxGuildListMove::Step;
    }
    if (Keys.Rpt(DAXGUILDKEY_DOWN))
    {
        if (InOutCursor < Last)
            ++InOutCursor;
        else if (Keys.Trg(DAXGUILDKEY_DOWN))
            InOutCursor = 0;
        else
            return EDaxGuildListMove::Stopped;
        return EDaxGuildListMove::Step;
    }
    return EDaxGuildListMove::None;
}
