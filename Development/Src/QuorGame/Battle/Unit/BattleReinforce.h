// The reinforcement queue (t_encount_reinforce): enemy groups that wait some
// turns before they enter, from far encounters, a full enemy side, monsters
// calling friends and scheduled groups. At the end of a turn the queue counts
// down and the ready groups that fit enter with an arrival sequence each.
//
// Every function takes and returns int32; one without a result returns -1.
#pragma once

#include "Development/Src/QuorGame/Battle/Common/BattleRecords.h"

using FReinforceRow = FQuorPlanDatat_encount_reinforceSt;

inline constexpr int32 REINFORCE_STAT_FREE = -1;
inline constexpr int32 REINFORCE_STAT_WAIT = 0;
// Command kind of an arrival entry of the sequence list.
inline constexpr int32 REINFORCE_SEQUENCE_KIND = 2000;
// The group whose entered unions get union status 59.
inline constexpr int32 REINFORCE_BAD_STATUS_GROUP = 8090;
inline constexpr int32 REINFORCE_BAD_STATUS = 59;

// ---- Rows ----

// Frees every row.
int32 Battle_Reinforce_Init();
// Free one row; a row outside the sheet is reported.
int32 Battle_Reinforce_ClearOne(int32 Row);
int32 Battle_Reinforce_Del(int32 Row);
// The first free row, else -1.
int32 Battle_Reinforce_Search_EmptyWork();
// Fields of a row; -1 for a row outside the sheet (reported).
int32 Battle_Reinforce_GetEncountDataId(int32 Row);
int32 Battle_Reinforce_GetEntryMonsterUnionId(int32 Row);
int32 Battle_Reinforce_GetMapSymbolId(int32 Row);
int32 Battle_Reinforce_GetAppearAngle(int32 Row);

// ---- Queueing ----

// Queues the group of t_encount_data row EncountData (a full queue is reported).
int32 Battle_Reinforce_Add(int32 EncountData);
// Queues the group a monster unit calls; Special is the special-battle entry
// or -1. 1 when nothing was queued for a player unit or a full queue, else 0.
int32 Battle_Reinforce_Add_By_FriendCall(int32 Unit, int32 Special);
// Queues a scheduled group (Unused1/2 are not read). 1 for a full queue, else -1.
int32 Battle_Reinforce_Add_By_SpecialBattleAuto(int32 Group, int32 Turn, int32 SubOrder, int32 Unused1,
                                                int32 Unused2, int32 Degrees);
// Wait in turns of a group at Distance: the first band at least Distance, or the last band.
int32 Battle_ReinForce_Distance2Turn(int32 Distance);

// ---- End of turn ----

// Counts the waiting rows down to 0.
int32 Battle_Reinforce_DeclimentTurn();
// The first waiting row with turn 0, else -1.
int32 Battle_Reinforce_GetReady();
// 1 when a ready group fits the free enemy rows keeping one free, else 0.
int32 Battle_Reinforce_Check();
// Enters every ready group that fits and writes one arrival entry per union.
int32 Battle_Reinforce_CreateUnionAndSequence();
int32 Battle_Reinforce_StartSequence();
int32 Battle_Reinforce_IsRunning();
// 0 while an entered unit of the union has no model yet, else 1.
int32 Battle_Reinforce_IsReady(int32 Union);
// Writes the arrival entry Line of the sequence list.
int32 Battle_Reinforce_CreateSequenceOne(int32 Line, int32 Angle, int32 Union, int32 Value48, int32 Value16,
                                         int32 Value52);
int32 Battle_Reinforce_ApplyBadStatus(int32 Group, int32 Union);
// Union count of a row's group through the group entry.
int32 Battle_Reinforce_GetUnionCount(int32 Row);
// Union count of a waiting row from its group's check_num (5 per union).
int32 Battle_Reinforce_CalcUnionCount(int32 Row);

// ---- Friend calls ----

// 1 for the monster rows whose call is chosen by a roll (519, 520).
int32 BattleFriendCall_IsSpecialCallMonster(int32 Monster);
// The called group of a monster row: a roll for rows 520 and 584, else Default.
int32 BattleFriendCall_GetId(int32 Monster, int32 Default);
int32 _BattleFriendCall_Calc_ETV_99_E05();
int32 _BattleFriendCall_Calc_BND_99_E04();
