// Checks of the hand-edited design data (event rewards and prices, the party
// item table, formations, actions, entry tables, style switches, unit
// commands, material sources, customise paths) and the repair of bad aims in
// saved character rows. Every check reports through _Prog_Assert or
// _Prog_Warning and goes on; only the rescue functions change data.
#pragma once

#include "Platform/Core/CoreTypes.h"

int32 DebugDataCheck_Main(int32 Mode);
// Error count when Mode is non-zero (counting mode), else 0 (assertion mode).
int32 DebugDataCheck_EventReward(int32 Mode);
int32 DebugDataCheck_EventPrice(int32 Mode);
// 0 when t_party_item is consistent, 1 at its first error.
int32 Debug_Check_PartyItemLabel();
// Number of formation rows checked.
int32 DebugBattle_CheckJinParam();
int32 DebugBattle_BattleActionDataCheck(int32 bSkip);
int32 DebugBattle_BattleActionDataCheck_MultiAttackParam();
int32 DebugBattle_CheckEntryExtraBattlePosition();
int32 DebugBattle_Check_EMUInterval();
int32 Debug_EMUData();
int32 DebugBattle_EmuCheckIsInvalidLabel(int32 Row);
int32 DebugBattle_CheckEQSwitchTable();
int32 DebugBattleMain_CheckCommnadAndSubEtc();
int32 Debug_CriticalTrigger_FuncUnitCheck(int32 Sequence);
int32 DebugCheck_MaterialIsMonsterDrop(int32 Key);
int32 DebugCheck_MaterialIsMonsterBreak(int32 Key);
int32 DebugCheck_MaterialIsSaisyu(int32 Key);
int32 DebugCheck_MaterialIsZaiho(int32 Key);
int32 DebugCheck_MaterialIsTreasure(int32 Key);
int32 DebugCheck_MaterialIsFieldReward(int32 Key);
int32 DebugCheck_MaterialIsBreakOnly();
int32 DebugFind_NoCustomiseWeapon();
int32 DebugBattle_SavedataRescue(int32 Flags);
int32 DebugBattle_SaveDataRescue2(int32 Unit, int32 Value);
int32 DebugBattle_UnitCountCheck(int32 bLeadersOnly, int32 Breeds);
int32 __DebugBattle_UnitCountCheck_CheckBreed(int32 Breeds, int32 Category, int32 bFemale);
int32 DebugBattle_CountClass(int32 Class);
