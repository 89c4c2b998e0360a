// The game-wide values of t_system_work: party limits, battle counters, the
// battle rank, the one-time battle message flags, the guild's counters and the
// battle speed; the party money of t_party_common; the party limits of the
// story stages (define_battle_party_max); the menu sort entries.
//
// Without a t_system_work row a getter answers 0 and a setter stores nothing.
#pragma once

#include "Development/Src/QuorGame/Battle/Party/PartyData.h"

// Plain values: X(getter, setter, member, lowest, highest, setter's result).
// A setter clamps into [lowest, highest] and stores the low bytes of the
// field; a getter reads the field widened by its sign.
#define VDK_SYSTEM_WORK_VALUES(X)                                                                            \
    X(SystemWork_GetPartyUnionMax, SystemWork_SetPartyUnionMax, km_party_union_max, INT32_MIN, INT32_MAX,    \
      -1)                                                                                                    \
    X(SystemWork_GetPartyUnitMax, SystemWork_SetPartyUnitMax, km_party_unit_max, INT32_MIN, INT32_MAX, -1)   \
    X(SystemWork_GetBattleUnitCount, SystemWork_SetBattleUnitCount, km_battle_unit_count, INT32_MIN,         \
      INT32_MAX, 0)                                                                                          \
    X(SystemWork_GetBattleLeaderCount, SystemWork_SetBattleLeaderCount, km_battle_leader_count, INT32_MIN,   \
      INT32_MAX, 0)                                                                                          \
    X(SystemWork_GetTrooperCount, SystemWork_SetTrooperCount, km_trooper_count, INT32_MIN, INT32_MAX, 0)     \
    X(SystemWork_GetBattleRank, SystemWork_SetBattleRank, km_battle_rank, INT32_MIN, INT32_MAX, -1)          \
    X(SystemWork_GetBtlRankExp, SystemWork_SetBtlRankExp, km_battle_rank_exp, INT32_MIN, INT32_MAX, -1)      \
    X(SystemWork_GetBattleCount_Encount, SystemWork_SetBattleCount_Encount, km_battle_count_encount, 0,      \
      SYSTEM_WORK_COUNT_MAX, -1)                                                                             \
    X(SystemWork_GetBattleChainCount_Now, SystemWork_SetBattleChainCount_Now, km_battle_chain_count_now,     \
      INT32_MIN, INT32_MAX, -1)                                                                              \
    X(SystemWork_GetBattleChainCount_Max, SystemWork_SetBattleChainCount_Max, km_battle_chain_count_max,     \
      INT32_MIN, INT32_MAX, -1)                                                                              \
    X(SystemWork_GetTreasureCount, SystemWork_SetTreasureCount, km_treasure_count, INT32_MIN, INT32_MAX, -1) \
    X(SystemWork_GetPlayTime, SystemWork_SetPlayTime, km_play_time, 0, SYSTEM_WORK_PLAY_TIME_MAX, -1)        \
    X(SystemWork_GetPlayTimeAddMode, SystemWork_SetPlayTimeAddMode, km_play_time_add_mode, 0, 1, -1)         \
    X(SystemWork_GetEncountForEmploy, SystemWork_SetEncountForEmploy, km_encount_for_employ, 0,              \
      SYSTEM_WORK_COUNT_MAX, -1)

// Counters that count up by one: X(adder, getter, member). 16-bit wrap.
#define VDK_SYSTEM_WORK_COUNTERS(X)                                                                          \
    X(SystemWork_AddCriticalDefenceCount_Success, SystemWork_GetCriticalDefenceCount_Success,                \
      km_critical_defence_success)                                                                           \
    X(SystemWork_AddCriticalDefenceCount_Failed, SystemWork_GetCriticalDefenceCount_Failed,                  \
      km_critical_defence_failed)                                                                            \
    X(SystemWork_AddCriticalOffenceCount_Success, SystemWork_GetCriticalOffenceCount_Success,                \
      km_critical_offence_success)                                                                           \
    X(SystemWork_AddCriticalOffenceCount_Failed, SystemWork_GetCriticalOffenceCount_Failed,                  \
      km_critical_offence_failed)

// One-time battle message flags (0 not shown yet, 1 shown): X(getter, setter,
// member). The setter takes nothing and writes 1.
#define VDK_SYSTEM_WORK_MESSAGE_FLAGS(X)                                                                     \
    X(SystemWork_GetBtlMsg_GuestUnionFlag, SystemWork_SetBtlMsg_GuestUnionFlag, km_btl_msg_guest_union)      \
    X(SystemWork_GetBtlMsg_CriticalTriggerFlag, SystemWork_SetBtlMsg_CriticalTriggerFlag,                    \
      km_btl_msg_critical_trigger)                                                                           \
    X(SystemWork_GetBtlMsg_EnemyAdvantage, SystemWork_SetBtlMsg_EnemyAdvantage, km_btl_msg_enemy_advantage)  \
    X(SystemWork_GetBtlMsg_Dead, SystemWork_SetBtlMsg_Dead, km_btl_msg_dead)                                 \
    X(SystemWork_GetBtlMsg_Fumble, SystemWork_SetBtlMsg_Fumble, km_btl_msg_fumble)                           \
    X(SystemWork_GetBtlMsg_SideAttack, SystemWork_SetBtlMsg_SideAttack, km_btl_msg_side_attack)              \
    X(SystemWork_GetBtlMsg_RearAssault, SystemWork_SetBtlMsg_RearAssault, km_btl_msg_rear_assault)           \
    X(SystemWork_GetBtlMsg_MassiveStrike, SystemWork_SetBtlMsg_MassiveStrike, km_btl_msg_massive_strike)     \
    X(SystemWork_GetBtlMsg_Intercept, SystemWork_SetBtlMsg_Intercept, km_btl_msg_intercept)                  \
    X(SystemWork_GetBtlMsg_Charge, SystemWork_SetBtlMsg_Charge, km_btl_msg_charge)

inline constexpr int32 SYSTEM_WORK_COUNT_MAX = 9999;
// 999:59:59 in seconds.
inline constexpr int32 SYSTEM_WORK_PLAY_TIME_MAX = 3599999;
inline constexpr int32 BATTLE_SPEED_MIN = 100;
inline constexpr int32 BATTLE_SPEED_MAX = 1600;
inline constexpr int32 PARTY_LIMIT_KIND_COUNT = 5;

#define VDK_SYSTEM_WORK_DECLARE_VALUE(Get, Set, ...)                                                         \
    int32 Get();                                                                                             \
    int32 Set(int32 Value);
#define VDK_SYSTEM_WORK_DECLARE_COUNTER(Add, Get, ...)                                                       \
    int32 Add();                                                                                             \
    int32 Get();
#define VDK_SYSTEM_WORK_DECLARE_FLAG(Get, Set, ...)                                                          \
    int32 Get();                                                                                             \
    int32 Set();
VDK_SYSTEM_WORK_VALUES(VDK_SYSTEM_WORK_DECLARE_VALUE)
VDK_SYSTEM_WORK_COUNTERS(VDK_SYSTEM_WORK_DECLARE_COUNTER)
VDK_SYSTEM_WORK_MESSAGE_FLAGS(VDK_SYSTEM_WORK_DECLARE_FLAG)
#undef VDK_SYSTEM_WORK_DECLARE_VALUE
#undef VDK_SYSTEM_WORK_DECLARE_COUNTER
#undef VDK_SYSTEM_WORK_DECLARE_FLAG

// battle_count_encount + 1 within 0-9999; at the start of every ordinary battle.
int32 SystemWork_AddEncountNum();
// Success + failed.
int32 SystemWork_GetCriticalDefenceCount_All();
int32 SystemWork_GetCriticalOffenceCount_All();
// battle_resident_off := 1 (Off) or 0 (On); IsBattleResidentOn is 1 while it is 0.
int32 SystemWork_SetBattleResidentOff();
int32 SystemWork_SetBattleResidentOn();
int32 SystemWOrk_IsBattleResidentOn();
// The battle play rate in percent. The setter stores 100-1600 and returns 0,
// and refuses any other value with 1.
int32 SystemWork_GetBattleSpeed();
int32 SystemWork_SetBattleSpeed(int32 Speed);

// Party money, 0 to 99,999,999. Add: money and the earned total + Amount,
// each held at 99,999,999; achievement 5 counts Amount; 1 when the money was
// held, else 0. Del: 1 and nothing changed when the money does not cover
// Amount; else money - Amount, the spent total + Amount (held at the cap),
// achievement 6 counts Amount, and 0. Sums wrap as 32-bit values.
int32 AddMoney_to_PartyMoney(int32 Amount);
int32 DelMoney_from_PartyMoney(int32 Amount);
int32 Script_CheckMoney();

// Party limits by kind: 0 party unions, 1 battle units, 2 battle leaders,
// 3 party leaders, 4 troopers. Another kind reads 0 and writes nothing.
int32 SetPartyMax_GetMaxNum_SystemWork(int32 Kind);
int32 SetPartyMax_SetMaxNum_SystemWork(int32 Kind, int32 Value);
// The limit and the message switch of a kind in a define_battle_party_max row.
int32 SetPartyMax_GetMaxNum(int32 Row, int32 Kind);
int32 SetPartyMax_GetMesOk(int32 Row, int32 Kind);
// The kind's mirror global flag := Value; the kind's message flag := 1.
int32 SetPartyMax_SetMaxNum_GlobalFlag(int32 Kind, int32 Value);
int32 SetPartyMax_SetMesOk(int32 Kind);
// The row for a story progress: the row whose progress equals it, or the last
// row when it is at or above the last row's progress; -1 for none.
int32 SetPartyMax_GetSlabel_define_battle_party_max_Raw(int32 Progress);
int32 SetPartyMax_GetSlabel_define_battle_party_max();
// Applies the row's limit of one kind, or of every kind in order.
int32 SetPartyMax_OneType(int32 Row, int32 Kind);
int32 SetPartyMax_AllType(int32 Row);
// Applies the row of the current story progress, when there is one.
int32 SetPartyMax();
int32 Script_SetPartyMax();

// Menu sort entries: the sort built-ins with a sort kind. -1.
int32 Script_MenuSort_UnitParam(int32 Kind);
int32 Script_MenuSort_PartyEquipment(int32 Kind);
int32 Script_MenuSort_PartyAccessory(int32 Kind);
int32 Script_MenuSort_PartyItem(int32 Kind);
