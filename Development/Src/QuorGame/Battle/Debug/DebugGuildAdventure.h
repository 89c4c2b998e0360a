// Debug operations of the guild adventures: an adventure is made listable or
// cleared by writing what its conditions ask for, or the list is set
// directly. The Script_ forms are the same operations under the battle
// scripts' names.
//
// An adventure is an outlet_guild_adventure row, a list row a row of
// t_guild_adventure_list, a guild an outlet_shop_ctrl_guild_su row. Every
// function returns -1.
#pragma once

#include "Platform/Core/CoreTypes.h"

// Scenario flag, individual flag, key item and battle rank, in that order.
int32 DebugGuildAdv_SetPartyListUp(int32 Adventure);
int32 Script_DebugGuildAdv_SetPartyListUp(int32 Adventure);
int32 DebugGuildAdv_SetPartyListUp_Scenario(int32 Adventure);
int32 DebugGuildAdv_SetPartyListUp_IndivFlag(int32 Adventure);
int32 DebugGuildAdv_SetPartyListUp_Daiji(int32 Adventure);
int32 DebugGuildAdv_SetPartyListUp_BtlRank(int32 Adventure);

// Fulfils the adventure's mission by its type (1-5; another type does nothing).
int32 DebugGuildAdv_SetPartyClear(int32 Adventure);
int32 Script_DebugGuildAdv_SetPartyClear(int32 Adventure);
int32 DebugGuildAdv_SetPartyClear_Mons(int32 Adventure);
int32 DebugGuildAdv_SetPartyClear_Item(int32 Adventure);
int32 DebugGuildAdv_SetPartyClear_Unit(int32 Adventure);
int32 DebugGuildAdv_SetPartyClear_Chain(int32 Adventure);
int32 DebugGuildAdv_SetPartyClear_Treasure(int32 Adventure);
// Character Unit (a t_unit_param row) meets the adventure's unit mission.
int32 DebugGuildAdv_SetPartyClear_Unit_Raw(int32 Unit, int32 Adventure);
// The mission of the adventure in a list row; nothing for an empty row.
int32 DebugGuildAdv_SetPartyClear_ByList(int32 ListRow);
int32 Script_DebugGuildAdv_SetPartyClear_ByList(int32 ListRow);

// Progress byte of a list row, for progress 0-2 only.
int32 DebugGuildAdv_SetListProgress(int32 ListRow, int32 Progress);
int32 Script_DebugGuildAdv_SetListProgress(int32 ListRow, int32 Progress);
// Pushes one adventure onto the list.
int32 DebugGuildAdv_SetListUp(int32 Adventure);
int32 Script_DebugGuildAdv_SetListUp(int32 Adventure);
// Empties the list, then pushes every adventure of one of the guild's kinds.
int32 DebugGuildAdv_SetListUp_Full(int32 Guild);
int32 Script_DebugGuildAdv_SetListUp_Full(int32 Guild);
