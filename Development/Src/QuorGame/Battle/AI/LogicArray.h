// The AI logic arrays of the battle, the unions and the units, and the status
// reservations kept in them: when the AI plans an action, the statuses it will
// give or release are marked on the target so that later plans of the same
// turn do not pick the same change twice.
//
// Statuses are 0-63 (bit Status % 32 of the first or second word); 31 and 63
// are never reserved. Every function without a result returns -1.
#pragma once

#include "Platform/Core/CoreTypes.h"

int32 LogicArrayMain_AllReset();
int32 LogicArrayUnion_AllReset(int32 Union);
// Zeroes the unit's array, then entry 6 := -1.
int32 LogicArrayUnit_AllReset(int32 Unit);

// The set or release words := 0.
int32 LogicArrayUnion_STSet_Clear(int32 Union);
int32 LogicArrayUnion_STReset_Clear(int32 Union);
int32 LogicArrayUnit_STSet_Clear(int32 Unit);
int32 LogicArrayUnit_STReset_Clear(int32 Unit);

// 1 when the status's bit is reserved, else 0.
int32 LogicArrayUnion_STSet_IsReserved(int32 Union, int32 Status);
int32 LogicArrayUnion_STReset_IsReserved(int32 Union, int32 Status);
int32 LogicArrayUnit_STSet_IsReserved(int32 Unit, int32 Status);
int32 LogicArrayUnit_STReset_IsReserved(int32 Unit, int32 Status);

// ORs in the statuses the action gives (STSet) or releases (STReset) on that
// kind of record; a negative action does nothing.
int32 LogicArrayUnion_STSet_Reservation(int32 Union, int32 Action);
int32 LogicArrayUnion_STReset_Reservation(int32 Union, int32 Action);
int32 LogicArrayUnit_STSet_Reservation(int32 Unit, int32 Action);
int32 LogicArrayUnit_STReset_Reservation(int32 Unit, int32 Action);

// XORs in the same bits: undoes one reservation of exactly those bits (and
// sets them when they were not reserved; stored reservations rely on this).
int32 LogicArrayUnion_STSet_Cancel(int32 Union, int32 Action);
int32 LogicArrayUnion_STReset_Cancel(int32 Union, int32 Action);
int32 LogicArrayUnit_STSet_Cancel(int32 Unit, int32 Action);
int32 LogicArrayUnit_STReset_Cancel(int32 Unit, int32 Action);

// Reserves all the action does to the target unit and its union; a reviving
// action (logic attribute row 17) also reserves its releases on the other
// present units of the union.
int32 LogicArray_STReservationAll(int32 TargetUnit, int32 Action);
// Cancels the target unit's and its union's reservations (not the revive's).
int32 LogicArray_STCancelAll(int32 TargetUnit, int32 Action);
// Clears the set and release words of every union and unit.
int32 LogicArray_STReserve_AllClear();
