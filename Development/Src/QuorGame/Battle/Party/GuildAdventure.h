// Guild adventures (requests posted at a guild counter): which adventures a
// counter lists, whether each can be cleared, and clearing one into the
// field reward work.
//
// An adventure's label is its outlet_guild_adventure row; its progress
// (listed before, cleared) lives in the t_guild_adventure_progress row that
// holds the label. A counter is an outlet_shop_ctrl_guild_su row.
#pragma once

#include "Platform/Core/CoreTypes.h"

// Target types of an adventure.
enum class EGuildTarget : int32
{
    Monsters = 1,
    Items = 2,
    Characters = 3,
    Chain = 4,
    Treasures = 5,
};

// Guild kinds of a counter and of the rows it lists.
inline constexpr int32 GUILD_KIND_COUNT = 3;

// Range checks of the guild rows: a bound of 0 is no bound. The flag form
// passes at once for flag id -1 and otherwise reads the game's work value.
bool Guild_InWindow(int32 Value, int32 Lowest, int32 Highest);
bool Guild_FlagInWindow(int32 FlagId, int32 Lowest, int32 Highest);
// Guild kind switch j (0-2) of a counter; 0 without the row.
int32 Guild_CounterKind(int32 Counter, int32 Kind);
// True when the party holds the key item of an item_daiji row.
bool Guild_OwnsKeyItem(int32 DaijiRow);

// The list a counter shows: 0 when one adventure at least was listed, else 1.
int32 GuildAdventure_SetList(int32 Counter);
int32 Script_GuildAdventure_SetList(int32 Counter);
int32 GuildAdventure_SetList_InitList();
int32 GuildAdventure_SetList_FindVoidSlot();
int32 GuildAdventure_SetList_CheckCanListUp(int32 Counter, int32 Adventure);
int32 GuildAdventure_SetList_CheckCanListUp_CheckGuildType(int32 Counter, int32 Adventure);
int32 GuildAdventure_SetList_CheckCanListUp_CheckCondition(int32 Adventure);
int32 GuildAdventure_SetList_CheckScenarioFlag(int32 Adventure);
int32 GuildAdventure_SetList_CheckEvFlag(int32 Adventure);
int32 GuildAdventure_SetList_CheckItemDaiji(int32 Adventure);
int32 GuildAdventure_SetList_CheckBtlRank(int32 Adventure);
int32 GuildAdventure_SetList_PushList(int32 Adventure);
int32 GuildAdventure_SetList_PushList_Raw(int32 Adventure, int32 Key0, int32 Key1, int32 Disp0, int32 Disp1,
                                          int32 Extra, int32 Progress, int32 New);
int32 GuildAdventure_SetList_WriteFlag(int32 Adventure);
int32 GuildAdventure_SetList_WriteFlag_Raw(int32 Id, int32 Value);
// 2 cleared, 1 clearable, 0 not yet (or the forced progress of the debug row).
int32 GuildAdventure_SetList_GetProgress(int32 Adventure);
int32 GuildAdventure_SetList_GetNewFlag(int32 Adventure);
int32 GuildAdventure_SetList_CheckAlreadyListUp(int32 Adventure);
int32 GuildAdventure_SetList_CheckAlreadyClear(int32 Adventure);
int32 GuildAdventure_SetList_SetListedFlag(int32 Adventure);
int32 GuildAdventure_SetList_SetClearFlag(int32 Adventure);
int32 GuildAdventure_SetList_CheckCanSkip_ReListUp(int32 Adventure);
int32 GuildAdventure_SetList_GetExtraFlag(int32 Adventure);
// The progress row of a label; -1 (reported) when none holds it.
int32 GuildAdventure_SetList_GetSlabel_t_guild_adventure_progress(int32 Label);
int32 GuildAdventure_SetOffNewFlag(int32 ListRow);
int32 Script_GuildAdventure_SetOffNewFlag(int32 ListRow);

// Clearability by target type: 1 or 0.
int32 GuildAdventure_Clear_CanClear(int32 Adventure);
int32 GuildAdventure_Clear_CanClearMons(int32 Adventure);
int32 GuildAdventure_Clear_CanClearItem(int32 Adventure);
int32 GuildAdventure_Clear_CanClearItem_Equip(int32 Adventure);
int32 GuildAdventure_Clear_CanClearItem_NotEquip(int32 Adventure);
int32 GuildAdventure_Clear_CanClearUnit(int32 Adventure);
int32 GuildAdventure_Clear_IsTargetUnit(int32 Character);
int32 GuildAdventure_Clear_CanClearUnit_Class(int32 Character, int32 ClassType);
int32 GuildAdventure_Clear_CanClearUnit_Param(int32 Character, int32 Param, int32 Value);
int32 GuildAdventure_Clear_CanClearChain(int32 Adventure);
int32 GuildAdventure_Clear_CanClearTreasure(int32 Adventure);

// Clears the adventure of a list row: the reward work, progress 2, the
// achievement and the cleared mark. 0.
int32 GuildAdventure_Clear(int32 ListRow);
int32 Script_GuildAdventure_Clear(int32 ListRow);
int32 GuildAdventure_Clear_WriteRewardWork(int32 Adventure);
// The reward list from an outlet_guild_adventure_reward row: 0, or -1 with
// the list left cleared.
int32 GuildAdventure_Clear_WriteRewardWork_Raw(int32 Reward);
