// Guild adventure debug: make an adventure listable or cleared by writing
// what its conditions ask for, or set the guild's list directly. Console
// tools (called by name); every one returns -1.
#pragma once

#include "Platform/Core/CoreTypes.h"

int32 DebugGuildAdv_SetPartyListUp(int32 Adventure);
int32 Script_DebugGuildAdv_SetPartyListUp(int32 Adventure);
int32 DebugGuildAdv_SetPartyListUp_Scenario(int32 Adventure);
int32 DebugGuildAdv_SetPartyListUp_IndivFlag(int32 Adventure);
int32 DebugGuildAdv_SetPartyListUp_Daiji(int32 Adventure);
int32 DebugGuildAdv_SetPartyListUp_BtlRank(int32 Adventure);
int32 DebugGuildAdv_SetPartyClear(int32 Adventure);
int32 Script_DebugGuildAdv_SetPartyClear(int32 Adventure);
int32 DebugGuildAdv_SetPartyClear_Mons(int32 Adventure);
int32 DebugGuildAdv_SetPartyClear_Item(int32 Adventure);
int32 DebugGuildAdv_SetPartyClear_Unit(int32 Adventure);
int32 DebugGuildAdv_SetPartyClear_Unit_Raw(int32 Unit, int32 Adventure);
int32 DebugGuildAdv_SetPartyClear_Chain(int32 Adventure);
int32 DebugGuildAdv_SetPartyClear_Treasure(int32 Adventure);
int32 DebugGuildAdv_SetPartyClear_ByList(int32 ListRow);
int32 Script_DebugGuildAdv_SetPartyClear_ByList(int32 ListRow);
int32 DebugGuildAdv_SetListProgress(int32 ListRow, int32 Progress);
int32 Script_DebugGuildAdv_SetListProgress(int32 ListRow, int32 Progress);
int32 DebugGuildAdv_SetListUp(int32 Adventure);
int32 Script_DebugGuildAdv_SetListUp(int32 Adventure);
int32 DebugGuildAdv_SetListUp_Full(int32 Guild);
int32 Script_DebugGuildAdv_SetListUp_Full(int32 Guild);
