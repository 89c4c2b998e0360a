// Special checks of the gambit conditions: small decisions of their own on
// whether a union uses a summon, a special art, an in-sync attack or a
// combination art now, whether it waits, whether a key item is at hand and
// whether a named character is near. Most end in a chance roll that bit 1 of
// the deciding union's logic_flag (the force bit) turns into a certainty.
#pragma once

#include "Platform/Core/CoreTypes.h"

// Weapon-arts chance 0-100 by the union's tension rate, and its roll.
int32 LogicGambit_GetWeaponArtsRatio(int32 Union);
int32 LogicGambit_CheckWeaponArts(int32 Union);
// 1 when the union stands free and its side outnumbers the other by more than 2.
int32 LogicGambit_CheckSPWait(int32 Union);
int32 LogicGambit_CheckHellGate(int32 Union);
// 1 when the two characters a combination art type needs (334, 338) are
// both in the union and able, or for any other type.
int32 LogicGambit_CheckGattaiArts(int32 Union, int32 Type);
int32 LogicGambit_CheckEV0830SummonCommand();
// Chance rolls for a summon (type row 172-174), an in-sync attack and a
// special art of a battle_action_type row; Given is the union the condition
// looks at (its union_type 4 or 5 raises the chance).
int32 LogicGambit_CheckSummonCommand(int32 Union, int32 Given, int32 Type);
int32 LogicGambit_CheckInsyncCommand(int32 Union, int32 Given, int32 Ignored);
int32 LogicGambit_CheckWendrakeArtsCommand(int32 Union, int32 Given, int32 Type);
// An unplanned in-sync action for the union's leader, or -1.
int32 LogicGambit_CheckSuddenlyInsync(int32 Union);
// 1 when the party holds the item or a character wears it as special accessory.
int32 LogicGambit_CheckDaiji(int32 Key);
// 1 when a targetable unit of the character Key stands within Range * 100 of
// the unit (or, for no unit, of the union's leader).
int32 LogicGambit_IsUnitBattleLabelInRange(int32 Union, int32 Unit, int32 Key, int32 Range);
// 1 unless some other targetable union of the side (-1: any) stands within
// (Mode 0) or beyond (Mode 1) Range * 100 of the union.
int32 LogicGambit_IsNotUnionInRange(int32 Union, int32 Side, int32 Mode, int32 Range);
int32 L_BattleUnion_GetUnionIndex_From_BTL_XX_Global(int32 Key);
