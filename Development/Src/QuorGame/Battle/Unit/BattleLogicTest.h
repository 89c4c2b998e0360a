// The small questions the AI asks about units and unions: whether a side
// attack or rear assault can go on, whether a union can take another lock-up,
// which unit of a union can still be targeted, its leader's level, whether it
// is being charged, and a unit's action packs and usable actions. Each is a
// pure read of the battle records and design sheets; every function takes and
// returns int32.
#pragma once

#include "Platform/Core/CoreTypes.h"

// 1 when the target holds a lock-up, can hold more than one and the caster
// is on its side (side attack) or at its rear; else 0.
int32 L_BattleUnion_IsSideAttackContinueEnable(int32 Caster, int32 Target);
int32 L_BattleUnion_IsRearAssaultContinueEnable(int32 Caster, int32 Target);
// 1 when lockup_max is above 1 and a lock-up slot is still free.
int32 L_BattleUnion_IsMultiLockEnable(int32 Union);
// The first unit of the union that AI actions may target; else its leader;
// else -1.
int32 L_BattleUnion_GetTargetableUnit(int32 Union);
// btl_lv of the union's leader; -1 without one.
int32 L_BattleUnion_GetLeaderLv(int32 Union);
// 1 when an enabled union charges this one (situation 17 on an enemy union,
// 18 on a player union).
int32 L_BattleUnion_IsRaidLocked(int32 Union);
// Entry Pack (0-3) of the unit's action packs; -1 without a source row or for
// another pack.
int32 L_BattleUnit_GetActionPack(int32 Unit, int32 Pack);
// 1 when one of the unit's four action packs is 0 or more.
int32 L_BattleUnit_IsExistActionPack(int32 Unit);
// The first unit in use whose battle-source key is Key; -1 when none.
int32 L_BattleUnit_GetUnitIndex_From_BTL_XX_Global(int32 Key);
// Entry Index of the character's usable-action list: -1 without a list, past
// its end or for an action the player switched off.
int32 L_BattleUnit_GetUsableActionPC(int32 Unit, int32 Index);
