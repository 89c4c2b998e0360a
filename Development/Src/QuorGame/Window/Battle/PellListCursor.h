#pragma once

#include "Platform/Core/CoreTypes.h"

// The cursor of a paged list: Cursor indexes the rows, CursorRow is its line
// on screen and TopRow the row shown on the first line; Rows lines fit.

// Cursor moved by Delta (either way) to NewCursor, still inside the list:
// the line follows it and the page scrolls once it leaves the screen.
inline void PellList_StepLines(int32 Delta, int32 NewCursor, int32 Count, int32 Rows, int32& CursorRow,
                               int32& TopRow)
{
    CursorRow += Delta;
    if (Delta > 0 && CursorRow > Rows - 1)
    {
        CursorRow = Rows - 1;
        if (TopRow < Count - 1)
            TopRow = NewCursor - (Rows - 1);
    }
    else if (Delta < 0 && CursorRow < 0)
    {
        CursorRow = 0;
        if (TopRow > 0)
            TopRow = NewCursor;
    }
}

inline void PellList_ToFirst(int32& Cursor, int32& CursorRow, int32& TopRow)
{
    Cursor = CursorRow = TopRow = 0;
}

// The last row, on the last line of a full page.
inline void PellList_ToLast(int32 Count, int32 Rows, int32& Cursor, int32& CursorRow, int32& TopRow)
{
    Cursor = Count - 1;
    CursorRow = Count < Rows ? Count - 1 : Rows - 1;
    TopRow = Count < Rows ? 0 : Count - Rows;
}

// Moves the cursor of a non-empty list by Delta rows (a page or one). A step
// past an end stops on that end; from the end itself it wraps to the other.
inline void PellList_MoveCursor(int32 Delta, int32 Count, int32 Rows, int32& Cursor, int32& CursorRow,
                                int32& TopRow)
{
    if (Count < 1 || Delta == 0)
        return;
    const int32 New = Cursor + Delta;
    if (New >= 0 && New <= Count - 1)
    {
        Cursor = New;
        PellList_StepLines(Delta, New, Count, Rows, CursorRow, TopRow);
    }
    else if (Delta > 0 ? Cursor == Count - 1 : Cursor != 0)
        PellList_ToFirst(Cursor, CursorRow, TopRow);
    else
        PellList_ToLast(Count, Rows, Cursor, CursorRow, TopRow);
}
