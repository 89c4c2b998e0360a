// The selection sort the battle's in-place sheet sorts share: equal rows keep
// their order (the picked row moves up, the rows it passes move down by one).
#pragma once

#include "Platform/Core/CoreTypes.h"

// Sorts N rows by Before(a, b) (a goes first); Move(From, To), From > To,
// puts row From at place To and moves rows To..From-1 down by one.
template <class FBefore, class FMove> void Battle_StableSelectionSort(int32 N, FBefore Before, FMove Move)
{
    for (int32 I = 0; I < N; ++I)
    {
        int32 Best = I;
        for (int32 J = I + 1; J < N; ++J)
            if (Before(J, Best))
                Best = J;
        if (Best != I)
            Move(Best, I);
    }
}

// Move for rows reached through an array of pointers: the picked row's
// value goes up, the others' values down.
template <class TRow> void Battle_MoveRowUp(TRow* const* Rows, int32 From, int32 To)
{
    TRow Picked = *Rows[From];
    for (int32 K = From; K > To; --K)
        *Rows[K] = *Rows[K - 1];
    *Rows[To] = Picked;
}
