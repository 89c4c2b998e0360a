// Corrections of unit growth and the action hit log. A growth formula is a
// base experience of define_battle_sys_unitprm_exp times corrections in
// ten-thousandths (battle rank, level difference, hit kind, HP or AP loss,
// battle chain), truncated after each step. The hit log holds the battle
// units that the current action hit, with the kind of each hit: 1 critical,
// 0 a plain hit, -1 avoided, guarded or blocked.
//
// Parameter types: 0 HP, 1 AP, 2 STR, 3 MGC, 4 SPD, 5 UNQ. Growth kinds of an
// action: 0 STR by a normal attack, 1 STR by fighting arts, 2 MGC by a mystic
// skill, 3 SPD, 4 UNQ, 5 weapon experience. Functions without a result
// return -1.
#pragma once

#include "Development/Src/QuorGame/Battle/Common/BattleRecords.h"

inline constexpr int32 HIT_LOG_COUNT = 80;
inline constexpr int32 GROWTH_NEUTRAL = 10000;

// Rows of define_battle_sys_unitprm_exp, one per growth source.
enum EUnitPrmExpRow : int32
{
    UNITPRM_HP_DAMAGE = 0,
    UNITPRM_HP_STR_LVUP = 1,
    UNITPRM_HP_ALIVE = 2,
    UNITPRM_AP_USED = 3,
    UNITPRM_AP_MGC_LVUP = 4,
    UNITPRM_AP_ALIVE = 5,
    UNITPRM_STR_ARTS = 6,
    UNITPRM_STR_ATTACK = 7,
    UNITPRM_STR_READY = 8,
    UNITPRM_STR_ALIVE = 9,
    UNITPRM_MGC_SKILL = 10,
    UNITPRM_MGC_READY = 11,
    UNITPRM_MGC_ALIVE = 12,
    UNITPRM_SPD_CT_SUCCESS = 13,
    UNITPRM_SPD_CT_FAILURE = 14,
    UNITPRM_SPD_ACTION = 15,
    UNITPRM_SPD_READY = 16,
    UNITPRM_SPD_ALIVE = 17,
    UNITPRM_UNQ_ACTION = 18,
    UNITPRM_UNQ_READY = 19,
    UNITPRM_UNQ_ALIVE = 20,
    UNITPRM_WEAPON_HIT = 21,
    UNITPRM_WEAPON_READY = 22,
    UNITPRM_SHIELD_BLOCK = 23,
    UNITPRM_SHIELD_READY = 24,
};

// ---- Look-ups (a row or -1) ----

int32 UnitGrowthCommon_GetSlabel_define_battle_sys_lvdif_offset_Raw(int32 LvDif);
// LvDif held to the smallest and largest key first.
int32 UnitGrowthCommon_GetSlabel_define_battle_sys_lvdif_offset(int32 LvDif);
// The first row whose dec_rate is at least Percent held to 0-100.
int32 UnitGrowthCommon_GetSlabel_define_battle_sys_dec_offset(int32 Percent);

// ---- Corrections (10000 where no row applies) ----

int32 UnitGrowthCommon_GetBtlRankHosei_Others();
int32 UnitGrowthCommon_GetBtlRankHosei_HpAp();
int32 UnitGrowthCommon_GetBtlRankHosei_ByHpApDec();
int32 UnitGrowthCommon_GetBtlRankHosei_Others_Raw(int32 Row);
int32 UnitGrowthCommon_GetBtlRankHosei_HpAp_Raw(int32 Row);
int32 UnitGrowthCommon_GetBtlRankHosei_ByHpApDec_Raw(int32 Row);
int32 UnitGrowthCommon_GetLvDifHosei_Others_Raw(int32 Row);
int32 UnitGrowthCommon_GetLvDifHosei_HpAp_Raw(int32 Row);
// lv_dif_hosei_others for the battle unit's btl_lv minus the battle rank.
int32 UnitGrowthCommon_GetLvDifHosei_Others(int32 Ignored, int32 Unit);
// lv_dif_hosei_others / _hpap for Level minus the battle rank.
int32 UnitGrowthCommom_GetLvDifHosei_BtlAlive(int32 Level);
int32 UnitGrowthCommon_GetLvDifHosei_HpAp(int32 Level);
// hp_dec_hosei (Flag 0) or ap_dec_hosei (1) of a loss percentage.
int32 UnitGrowthCommon_GetHpApDecHosei(int32 Percent, int32 Flag);
int32 UnitGrowthCommon_GetHpApDecHosei_Raw(int32 Row, int32 Flag);
// hosei_not_hit (-1), 10000 (0) or hosei_critical (1) of a source row.
int32 UnitGrowthCommon_GetHitTypeHosei(int32 Row, int32 HitType);
// base_exp of a growth kind's row; of a source row.
int32 UnitGrowthCommon_GetBaseExp(int32 GrowthParam);
int32 UnitGrowthCommon_GetUnitParamBaseExp(int32 Row);
int32 UnitGrowthCommon_GetUnitLv(int32 Unit);
// The chain correction of the current battle chain applied to Exp.
int32 UnitGrowthCommon_CalcExp_ChainHosei(int32 Exp);
// The level-difference row read for Level minus the battle rank (clamped).
int32 UnitGrowthCommon_GetLvDifRowOfLevel(int32 Level);
// The row of the battle rank (clamped).
int32 UnitGrowthCommon_GetBtlRankRow();
// A correction of a level-difference row, 10000 for a row outside the sheet.
int32 UnitGrowthCommon_LvDifValue(int32 Row, s_int FQuorPlanDatadefine_battle_sys_lvdif_offsetSt::*Field);

// ---- Exclusions ----

int32 UnitGrowthCommon_CheckNoGrowth(int32 Action);
// 1 without a character, in a union of union_type 1 or 2, or as a guest.
int32 UnitGrowthCommon_CheckNoGrowthBattleUnit(int32 Unit);
int32 UnitGrowthCommon_GetGrowthCategory(int32 Action);
int32 UnitGrowthCommon_GetAttackFlag(int32 Category);
int32 UnitGrowthCommon_CheckActionIsAttack(int32 Action);

// ---- Hit log ----

int32 UnitGrowthCommon_InitHitLog();
int32 Script_UnitGrowthCommon_InitHitLog();
int32 UnitGrowthCommon_SetHitLog(int32 Unit, int32 HitType, int32 Position);
int32 UnitGrowthCommon_ConvertHitType(int32 Reaction, int32 bCritical);
int32 UnitGrowthCommon_WriteHitLog(int32 Unit, int32 Reaction, int32 bCritical);
int32 Script_UnitGrowthCommon_WriteHitLog(int32 Unit, int32 Reaction, int32 bCritical);
int32 UnitGrowthCommon_GetHitCount();
int32 UnitGrowthCommon_SetHitCount(int32 Count);
int32 UnitGrowthCommon_GetTargetUnit(int32 Index);
int32 UnitGrowthCommon_SetTargetUnit(int32 Index, int32 Unit);
int32 UnitGrowthCommon_GetHitType(int32 Index);
int32 UnitGrowthCommon_SetHitType(int32 Index, int32 HitType);

// ---- Experience of the current action ----

int32 UnitGrowthCommon_CalcGetExp_OneTarget(int32 Base, int32 Unit, int32 HitUnit, int32 HitType,
                                            int32 GrowthParam);
// The mean of the per-target experience over the hit log, times the chain
// correction; 0 without a hit or a base.
int32 UnitGrowthCommon_CalcGetExp_AllTarget(int32 Unit, int32 GrowthParam);
