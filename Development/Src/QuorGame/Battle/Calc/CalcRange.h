// Range damage (a multi-target action computed and applied unit by unit as
// its effect sweeps the field) and the poison damage of special sequences.
//
// A packed range result holds the calc work id in its high 16 bits and the
// reaction kind in its low 16 bits; RANGE_DAMAGE_NONE (calc work 4095,
// reaction 0) means no damage for the unit.
#pragma once

#include "Platform/Core/CoreTypes.h"

inline constexpr int32 RANGE_CALC_WORK_NONE = 0x0FFF;
inline constexpr int32 RANGE_DAMAGE_NONE = 0x0FFF0000;

int32 UnitDamage_IsRangeAttackTarget(int32 Unit, int32 Caster, int32 Action, int32 MainTarget);
// The packed range result for Unit; RANGE_DAMAGE_NONE when it takes no damage
// or no result work is free.
int32 Script_CalcUnitRangeDamage(int32 Line, int32 LineCount, int32 Caster, int32 Action, int32 Unit);
// Applies a packed range result at the hit frame and releases its result work
// (unless it belongs to the line). Returns the reaction kind.
int32 Script_SetUnitRangeDamage(int32 Line, int32 LineCount, int32 Caster, int32 X, int32 Y, int32 Z,
                                int32 Unit, int32 Action, int32 Packed);
// 1 when the poison hit killed a unit or ended a union, else 0.
int32 Script_PoisonDamageCallback(int32 Unit, int32 Line, int32 LineCount);
