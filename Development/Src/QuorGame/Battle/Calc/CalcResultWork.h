// The calculation pipeline and the result works: rows of t_battle_calc_damage
// that hold one pending action result each; a row index is a calc work id.
#pragma once

#include "Development/Src/QuorGame/Battle/Calc/CalcSheets.h"

inline constexpr int32 CALC_HP_CHANGE_LIMIT = 999999;

// Result work row of a calc work id; block 0 is the target's, 1 the caster's.
FCalcDamageRow& CalcResult_Row(int32 Id);
FCalcDamageBlock& CalcResult_Block(int32 Id, int32 Side);

int32 _CalcFunc_CalcMain(int32 Caster, int32 Target, int32 Action);
int32 CalcFunc_CalcResult(int32 Caster, int32 Target, int32 Action);
int32 _CalcFunc_SearchVacantWork();
int32 _CalcFunc_CalcResultNew(int32 Id, int32 Caster, int32 Target, int32 Action);
int32 _CalcFunc_InitWork(int32 Id);
int32 _CalcFunc_SetResultWorkFromCalcWork(int32 Id);
int32 _CalcFunc_CheckLegal(int32 Id);
int32 _CalcFunc_CheckLegalTemp(int32 Id);
int32 CalcFunc_ResetResultWork(int32 Id);
int32 CalcFunc_ResetResultWorkAll();
int32 _CalcFunc_ResetCalcWork();

int32 CalcFunc_GetResultFlag(int32 Id);
int32 CalcFunc_GetResultFlag_IsValid(int32 Id);
int32 CalcFunc_GetResultFlag_IsCriticalHit(int32 Id);
int32 CalcFunc_GetResultFlag_IsNoHpPopup(int32 Id);
int32 CalcFunc_GetResultFlag_IsTargetDelay(int32 Id);
int32 CalcFunc_GetResultFlag_IsDispResistPopup(int32 Id);
int32 CalcFunc_GetResultType(int32 Id);
int32 CalcFunc_GetCriticalTriggerType(int32 Id);
// Side 0 the target block, any other the caster block.
int32 CalcFunc_GetHpChangeValue(int32 Id, int32 Side);
int32 CalcFunc_GetApChangeValue(int32 Id, int32 Side);
int32 CalcFunc_GetUnionHpChangeValue(int32 Id, int32 Side);
int32 CalcFunc_GetUnionApChangeValue(int32 Id, int32 Side);
int32 CalcFunc_GetAdditionalAttackNum(int32 Id);
// An index below 0 or not below the hit count asserts and gives 0.
int32 CalcFunc_GetAdditionalAttackDamage(int32 Id, int32 Index);
int32 CalcFunc_GetTadanAttackNum(int32 Id);
int32 CalcFunc_GetTadanDamageDamage(int32 Id, int32 Index);
int32 CalcFunc_GetTadanDamageMask(int32 Id);
// Kind 1 FLAG ... 12 TADAN_HIT_MASK; any other kind 0.
int32 _CalcFunc_GetWorkValue(int32 Id, int32 Side, int32 Kind, int32 Index);
