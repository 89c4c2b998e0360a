// Scripted battles described by a row of entry_extra_battle_data: fixed
// positions of the player and monster unions, automatic reinforcements,
// friend-call positions, a forced guest, starting statuses, the battle's own
// music, and its own win and lose conditions (target monsters and a turn
// limit) with their progress in t_battle_spend_info.
//
// Every function takes and returns int32. A special battle id, a position
// row or a condition row that names no row is reported and read as "none".
#pragma once

#include "Platform/Core/CoreTypes.h"

// Most friend-call positions collected from one battle's position blocks.
inline constexpr int32 SPECIAL_FRIEND_CALL_MAX = 64;

// ---- Entry ----

// Enters the player and monster blocks of the battle, lays the unions out and
// gives the starting statuses; -1.
int32 SpecialBattle_Init(int32 Id);
// Enters the party unions at the rows of the player block that start at
// Block; the number entered.
int32 SpecialBattle_InitPlayer(int32 Block);
// Enters the monster rows of the block at Block that enter at once (and
// queues the automatic reinforcements); the number entered at once.
int32 SpecialBattle_InitMonster(int32 Block);
// Row of the block whose entry_group_set is -(10 + Slot); -1 none.
int32 SpecialBattle_GetPCEntryIndex(int32 Block, int32 Slot);
// The first row of the block after the one at Block.
int32 SpecialBattle_GetMonsterIndexHead(int32 Block);
// entry_group_set of a position row; -1 for a bad row.
int32 SpecialBattle_Get_EntryMonsterUnionIdx(int32 Row);
// angle of a position row as a unit angle; 0 for a bad row.
int32 SpecialBattle_Get_EntryUnrealAngle(int32 Row);
// A random friend-call position row (negative entry_turn) of the battle; -1 none.
int32 SpecialBattle_Get_EntryExtraPosition_By_FriendCall(int32 Id);
// Traces, for every special battle, whether it has a friend-call position; -1.
int32 DebugSpecialBattle_CheckSpecialFriendCallExist();
// The player union (0-7) holding an entered unit of the character; -1 none.
int32 SpecialBattle_BattleUnion_SearchBTLPC(int32 Character);
// Starting union statuses of particular battles; -1.
int32 SpecialBattle_ApplyInvisibleFlag(int32 Id);
int32 SpecialBattle_ApplyBadStatus(int32 Id);
// Starts the battle's own music unless bgm_nonstop; -1.
int32 SpecialBattle_InitBGM(int32 Id);

// ---- Forced guest ----

// guest_pc of the current special battle; -1 for a normal encounter.
int32 SpecialBattle_GetForceGuestInCharacters();
// Adds the battle's guest union to the party: 1 added, 0 no guest, -1 normal
// encounter, guest already in a union or the party already has a guest.
int32 SpecialBattle_ForceGuestInCharacters();
// Discharges every party union marked force_guest and clears the marks; -1.
int32 SpecialBattle_ForceGuestOutCharacters();
// Teaches the arts won by particular battles; 0.
int32 SpecialBattle_FinishCall();

// ---- Win and lose conditions ----

// Clears t_battle_spend_info, then fills in the targets of battle Id (>= 0); -1.
int32 BattleSPConditionEnd_Init(int32 Id);
int32 _BattleSPConditionEnd_ClearTargetMonsIdWork();
int32 _BattleSPCondtionEnd_SetupTargetMonsIdWork(int32 Id);
// Row of entry_battle_win_condition of battle Id; -1 none.
int32 _BattleSPCondtionEnd_CheckIsNeedCheck(int32 Id);
// 1 when the row's turn_limit is 0 or more and below Turn.
int32 _BattleSPConditionEnd_CheckTurn(int32 Row, int32 Turn);
// 1 when every used target is destroyed (also when none is used).
int32 _BattleSPConditionEnd_CheckTargetAllDestroy();
// Marks the targets of the monster id destroyed: -1; 0 without a condition.
int32 BattleSPConditonEnd_SendDeadMonsId(int32 Monster);
// 1 when the monster id is a target of the current condition.
int32 BattleSPConditionEnd_CheckTargetMonster(int32 Monster);
// 0 no condition or still going, 1 won (all targets down), 2 lost (turn limit passed).
int32 BattleSPConditionEnd_CheckStatus();
int32 BattleSPConditionEnd_IsWinResultSkip();
// 0 when a lost condition ends the battle without a game over, else 1.
int32 BattleSPConditionEnd_IsLoseGameOver();
// Opens the lose message; 0.
int32 BattleSPConditionEnd_CreateLoseMessage();
int32 BattleSPConditionEnd_IsLoseMessageEnd();
