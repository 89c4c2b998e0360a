// Guild employment and leaving the party: the characters a guild counter
// offers (t_guild_employ_list), hiring and dismissing, the menu sort ids of
// the hired, and the battle and play-time counters that a dismissed
// character waits out before it may be hired again.
//
// A character is a t_unit_param row; its guild row is the first
// outlet_guild_unit row with its btl_pc_id; a counter is an
// outlet_shop_ctrl_guild_su row.
#pragma once

#include "Platform/Core/CoreTypes.h"

// Lists the counter's offer: 0 when one character at least was listed, 1
// when none, -1 when the list ran full.
int32 GuildEmploy_ListUp(int32 Counter);
int32 Script_GuildEmploy_ListUp(int32 Counter);
int32 GuildEmploy_ListUp_UnitCheck(int32 Row);
int32 GuildEmploy_ListUp_UnitCheck_FirstEmploy(int32 Character, int32 PcId, int32 Row);
int32 GuildEmploy_ListUp_UnitCheck_FirstEmploy_Raw(int32 Character, int32 Row);
int32 GuildEmploy_ListUp_UnitCheck_ReEmploy(int32 Character, int32 PcId, int32 Row);
// The five checks of a first employment: 1 passes, 0 fails.
int32 GuildEmploy_ListUp_UnitCheck_FirstEmploy_CheckScenario(int32 Character, int32 Row);
int32 GuildEmploy_ListUp_UnitCheck_FirstEmploy_CheckUnique(int32 Character, int32 Row);
int32 GuildEmploy_ListUp_UnitCheck_FirstEmploy_CheckDaiji(int32 Character, int32 Row);
int32 GuildEmploy_ListUp_UnitCheck_FirstEmploy_CheckBtlRank(int32 Character, int32 Row);
int32 GuildEmploy_ListUp_UnitCheck_FirstEmploy_CheckAdventureClear(int32 Character, int32 Row);
// Adds a character to the offer: 0, or -1 (reported) for a slot outside it.
int32 GuildEmploy_ListUp_UnitCheck_AddUnit_Raw(int32 Slot, int32 Character, int32 Price);
int32 GuildEmploy_ListUp_UnitCheck_AddUnit(int32 Character, int32 Row);
int32 GuildEmploy_InitList();
int32 GuildEmploy_ListUp_FindVoidSlot();

// Hiring: 0, or -1 for a character outside t_unit_param or already in the
// party (nothing changes).
int32 Script_GuildEmploy_EmployUnit(int32 Character);
int32 Script_GuildEmploy_SetPartyInFlag(int32 Character);
int32 Script_GuildEmploy_DecMoney(int32 Amount);
int32 Script_GuildEmploy_GetEnableEmployUnitCount();
int32 GuildEmploy_GetEnableEmployCorvelCount();
int32 Script_GuildEmploy_GetEnableEmployCorvelCount();

// Dismissing: 0, or 1 when the character may not leave.
int32 GuildPartyOut(int32 Character);
int32 Script_GuildPartyOut(int32 Character);
int32 GuildPartyOut_CanLeave(int32 Character);
int32 GuildPartyOut_CheckIsPartyLock(int32 Character);
int32 GuildPartyOut_CountCanLeave();
int32 Script_GuildPartyOut_CountCanLeave();

// Menu sort ids: leaders count from 0, troopers from 4096.
int32 GuildEmploy_GetUnitSortIdMax_t_unit_param(int32 Character);
int32 GuildEmploy_EmployUnit_SetUnitSortId(int32 Character);
int32 GuildEmploy_SetUnitSortId(int32 Character, int32 Value);
int32 GuildPartyOut_ResetSortId(int32 Character);

// Counters of t_system_work.
int32 GuildEmploy_AddEncountNum();
int32 Script_GuildEmploy_AddEncountNum();
int32 GuildEmploy_AddPlayTime();
int32 GuildEmploy_AddPlayTime2(int32 Seconds);
int32 GuildEmploy_InitWork_NewGame();
int32 Script_GuildEmploy_InitWork_NewGame();
// Takes the battles and minutes counted since the last listing off every
// character's wait, then restarts the counters.
int32 GuildEmploy_ReEmployCountControl();

// The character's guild row (-1 none) and its waits after leaving.
int32 GuildPartyOut_GetSlabel_outlet_guild_unit(int32 Character);
int32 GuildPartyOut_GetNeedBattleCount(int32 Character);
int32 GuildPartyOut_GetNeedPlayTime(int32 Character);
int32 GuildPartyOut_SetBattleCount(int32 Character);
int32 GuildPartyOut_SetPlayTime(int32 Character);
