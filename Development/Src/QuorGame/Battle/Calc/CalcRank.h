// The party's battle rank: the per-battle statistics of t_battle_rank_calc
// and the victory calculation that turns them into rank experience and levels.
//
// Every function takes and returns int32; one without a result returns -1.
#pragma once

#include "Platform/Core/CoreTypes.h"

inline constexpr int32 BTLRANK_VALUE_MAX = 999999999;
inline constexpr int32 BTLRANK_MAX = 255;

// Rank 1, experience 0 and a cleared battle work.
int32 BtlRankCalc_InitWork_GameStart();
int32 Script_BtlRankCalc_InitWork_GameStart();
// All seven fields of the battle work to 0.
int32 BtlRankCalc_InitWork_BeforeBattle();
int32 Script_BtlRankCalc_InitWork_BeforeBattle();

// A monster entered: counts it and adds its battle level.
int32 BtlRankCalc_EntryMons(int32 Unit);
int32 BtlRankCalc_EntryMons_AddMonsCount();
int32 BtlRankCalc_EntryMons_AddMonsLv(int32 Unit);

// Union damage above 0: suffered for a player union (0-7), dealt otherwise.
int32 BtlRankCalc_UnionDamage(int32 Union, int32 Damage);
int32 Script_BtlRankCalc_UnionDamage(int32 Union, int32 Damage);
int32 BtlRankCalc_UnionDamage_PcUnion(int32 Damage);
int32 BtlRankCalc_UnionDamage_MonsUnion(int32 Damage);

// A defeated monster union (above 7) counts and earns the base experience.
int32 BtlRankCalc_DefeatUnion(int32 Union);
int32 Script_BtlRankCalc_DefeatUnion(int32 Union);
int32 BtlRankCalc_DefeatUnion_AddDefeatCount();
int32 BtlRankCalc_DefeatUnion_AddExp2nd();
int32 BtlRankCalc_DefeatUnion_AddExp2nd_GetBaseExp();

// A defeated player unit (below 40) counts.
int32 BtlRankCalc_DefeatUnit(int32 Unit);
int32 Script_BtlRankCalc_DefeatUnit(int32 Unit);

// The victory calculation.
int32 BtlRankCalc();
int32 Script_BtlRankCalc();
int32 BtlRankCalc_CalcExp2ndHosei();
int32 BtlRankCalc_CalcHosei(int32 Exp);
int32 BtlRankCalc_AddExp();
// Spends whole levels of rank experience; no level-up when the experience per
// level is not positive.
int32 BtlRankCalc_LvUp();

// The six correction percentages.
int32 BtlRankCalc_CalcHosei_GetDefeatUnionHosei();
int32 BtlRankCalc_CalcHosei_GetTurnHosei();
int32 BtlRankCalc_CalcHosei_GetChainHosei();
int32 BtlRankCalc_CalcHosei_GetDamageHosei();
int32 BtlRankCalc_CalcHosei_GetDefeatPcHosei();
int32 BtlRankCalc_CalcHosei_GetLvDifHosei();

int32 BtlRankCalc_GetNeedExp();
int32 BtlRankCalc_CalcExp(int32 A, int32 B);
int32 BtlRankCalc_GetEnemyLvAverage();
int32 BtlRankCalc_GetEnemyTeamLvDif();

// The fields; setters clamp to 0 and the field's limit.
int32 BtlRankCalc_GetBtlRankExp2nd();
int32 BtlRankCalc_GetDefeatUnionCount();
int32 BtlRankCalc_GetDamageSuffered();
int32 BtlRankCalc_GetDamageDeal();
int32 BtlRankCalc_GetDefeatPcCount();
int32 BtlRankCalc_GetEntryMonsCount();
int32 BtlRankCalc_GetEntryMonsLvTotal();
int32 BtlRankCalc_SetBtlRankExp2nd(int32 Value);
int32 BtlRankCalc_SetDefeatUnionCount(int32 Value);
int32 BtlRankCalc_SetDamageSuffered(int32 Value);
int32 BtlRankCalc_SetDamageDeal(int32 Value);
int32 BtlRankCalc_SetDefeatPcCount(int32 Value);
int32 BtlRankCalc_SetEntryMonsCount(int32 Value);
int32 BtlRankCalc_SetEntryMonsLvTotal(int32 Value);
