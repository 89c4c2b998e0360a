// The battle forcing switches: row 0 of t_debug_varnik, set by name from the
// debug console and consulted by the battle logic at fixed points. With every
// switch at its reset value a battle runs as without them.
//
// Every function takes and returns int32; one without a result returns -1.
#pragma once

#include "Platform/Core/CoreTypes.h"

// Plain pairs: the setter stores the low bytes of its value and returns -1,
// the getter returns the field widened by its sign.
// X(Setter, Getter, generated member of the forcing row)
#define VDK_DEBUG_FORCING_PAIRS(X)                                                                           \
    X(DebugBattle_SetSkip2Result, DebugBattle_IsSkip2Result, km_skip_to_result)                              \
    X(DebugBattle_SetEntryMonsterUnitFix, DebugBattle_GetEntryMonsterUnitFix, km_entry_monster_fix)          \
    X(DebugBattle_SetEntryMonsterLevelFix, DebugBattle_GetEntryMonsterLevel, km_entry_level_fix)             \
    X(DebugBattle_AddBindVorlFix_attr, DebugBattle_GetAddBindVorl_attr, km_bind_vorl_attr)                   \
    X(DebugBattle_AddBindVorlFix_deli, DebugBattle_GetAddBindVorl_deli, km_bind_vorl_deli)                   \
    X(DebugBattle_AddBindVorlFix_lv, DebugBattle_GetAddBindVorl_lv, km_bind_vorl_lv)                         \
    X(DebugBattle_SetForceDrop_normal1, DebugBattle_GetForceDrop_normal1, km_force_drop_normal1)             \
    X(DebugBattle_SetForceDrop_normal2, DebugBattle_GetForceDrop_normal2, km_force_drop_normal2)             \
    X(DebugBattle_SetForceDrop_rare1, DebugBattle_GetForceDrop_rare1, km_force_drop_rare1)                   \
    X(DebugBattle_SetForceDrop_rare2, DebugBattle_GetForceDrop_rare2, km_force_drop_rare2)                   \
    X(DebugBattle_SetForceDrop_add1, DebugBattle_GetForceDrop_add1, km_force_drop_add1)                      \
    X(DebugBattle_SetForceDrop_add2, DebugBattle_GetForceDrop_add2, km_force_drop_add2)                      \
    X(DebugBattle_Drill_SetRare, DebugBattle_Drill_GetRare, km_drill_rare)                                   \
    X(DebugBattle_Drill_SetSaisyuCount, DebugBattle_Drill_GetSaisyuCount, km_drill_saisyu_count)             \
    X(DebugBattle_ForceExp_SetCategoryEQStyle, DebugBattle_ForceExp_GetCategoryEQStyle,                      \
      km_force_exp_eq_style)                                                                                 \
    X(DebugBattle_ForceExp_SetCategoryEQ, DebugBattle_ForceExp_GetCategoryEQ, km_force_exp_eq)               \
    X(DebugBattle_ForceExp_SetCategoryMgc, DebugBattle_ForceExp_GetCategoryMgc, km_force_exp_mgc)            \
    X(DebugBattle_ForceExp_SetCategoryItem, DebugBattle_ForceExp_GetCategoryItme, km_force_exp_item)         \
    X(DebugBattle_ForceExp_SetArts, DebugBattle_ForceExp_GetArts, km_force_exp_arts)                         \
    X(DebugBattle_ForceExp_SetArtsDir, DebugBattle_ForceExp_GetArtsDir, km_force_exp_arts_dir)               \
    X(DebugBattle_ForceExp_SetArtsMistic, DebugBattle_ForceExp_GetArtsMistic, km_force_exp_arts_mistic)      \
    X(DebugBattle_ForceExp_SetArtsItem, DebugBattle_ForceExp_GetArtsItem, km_force_exp_item)                 \
    X(DebugBattle_Guild_SetClearId, DebugBattle_Guild_GetClearId, km_guild_clear_id)                         \
    X(DebugBattle_Guild_SetClearProgress, DebugBattle_Guild_GetClearProgress, km_guild_clear_progress)       \
    X(DebugBattle_Guild_SetMakeId, DebugBattle_Guild_GetMakeId, km_guild_make_id)                            \
    X(DebugBattle_SetForceNoGameOver, DebugBattle_GetForceNoGameOver, km_no_game_over)                       \
    X(DebugBattle_SetRRUnitId, DebugBattle_GetRRUnitId, km_reward_reserve_unit)                              \
    X(DebugBattle_SetRRMesType, DebugBattle_GetRRMesType, km_reward_reserve_type)                            \
    X(DebugBattle_SetFirstTurnNo, DebugBattle_GetFirstTurnNo, km_first_turn_no)                              \
    X(DebugBattle_SetSeqForceDelay, DebugBattle_GetSeqForceDelay, km_seq_force_delay)

#define VDK_DEBUG_FORCING_DECLARE(Setter, Getter, Member)                                                    \
    int32 Setter(int32 Value);                                                                               \
    int32 Getter();
VDK_DEBUG_FORCING_PAIRS(VDK_DEBUG_FORCING_DECLARE)
#undef VDK_DEBUG_FORCING_DECLARE

// Action fix. The setter turns the fix on for an action of 0 or more or -100
// (a random action) and off for any other action.
int32 DebugBattle_SetBattleActionFix(int32 Chara, int32 Action);
// The fix for a battle unit, by the unit's unit_characters row.
int32 DebugUlfTest_SetBtlUnitAction(int32 Unit, int32 Action);
int32 DebugBattle_ResetBattleActionFix();
int32 DebugBattle_IsBattleActionFix();
// The action a unit of unit_characters row Chara uses in place of Action.
// Does not test the enable byte; callers do.
int32 DebugBattle_GetBattleActionFix(int32 Chara, int32 Action);

// Reaction fix, kinds 0-5.
int32 DebugBattle_SetBattleReactionFix(int32 Chara, int32 Kind);
int32 DebugBattle_ResetBattleReactionFix();
int32 DebugBattle_IsBattleReactionFix();
int32 DebugBattle_GetBattleReactionFix(int32 Chara, int32 Reaction);

// Damage fixes: the simple one by side mask, and the unit and union ones per side.
int32 DebugBattle_SetFixDamage(int32 Side, int32 bLethal, int32 Value);
int32 DebugBattle_IsFixDamage();
int32 DebugBattle_GetFixDamage(int32 Unit, int32 Damage);
int32 DebugBattle_SetFixDamagePC(int32 Flags, int32 Mode, int32 UnitValue, int32 UnionValue);
int32 DebugBattle_SetFixDamageMons(int32 Flags, int32 Mode, int32 UnitValue, int32 UnionValue);
int32 DebugBattle_GetFixDamageUnit(int32 Unit, int32 Damage);
int32 DebugBattle_GetFixDamageUnion(int32 Unit, int32 Damage);

// Critical-trigger rates: 0-100, anything else -1 (off).
int32 DebugBattle_SetFixCTStartRate(int32 Rate);
int32 DebugBattle_IsFixCTStartRate();
int32 DebugBattle_GetFixCTStartRate();
int32 DebugBattle_SetFixCTAutorate(int32 Rate);
int32 DebugBattle_IsFixCTAutoRate();
int32 DebugBattle_GetFixCTAutoRate();
int32 DebugBattle_MenuCtrl_CriticalTriggerAuto(int32 Bits);
int32 DebugBattle_CriticalTriggerMenuSet(int32 bOn);
int32 DebugBattle_SetCTAutoSuccessAtLastFrame(int32 Value);

// Entry forcings.
int32 DebugBattle_SetEntryMonsterUnionFix(int32 UnionId);
int32 DebugBattle_IsEntryMonsterUnionFix();
int32 DebugBattle_GetEntryMonsterUnionFix();
int32 DebugBattle_SetEntryMonsterUnionLevel(int32 Level);
int32 DebugBattle_GetEntryMonsterUnionLevel();

// Ragdoll blow forcing; the angle getter answers in 65536-per-turn units.
int32 DebugBattle_SetUnitRagdollFix(int32 Power, int32 Angle);
int32 DebugBattle_IsUnitRagdollFix();
int32 DebugBattle_GetUnitRagdollPowerFix();
int32 DebugBattle_GetUnitRagdollAngleFix();

int32 DebugBattle_SetCaptureFix(int32 bOn);
int32 DebugBattle_GetCaptureFix();
int32 DebugBattle_VoiceOff(int32 bOn);
int32 DebugBattle_GetVoiceOff();
int32 DebugBattle_SetTurnIncOnly(int32 bOn);
int32 DebugBattle_GetTurnIncOnly();

int32 DebugBattle_AddBindVorlFixAll(int32 Attr, int32 Deli, int32 Lv);
int32 DebugBattle_IsAddBindVorlFix();

// Forced unit statuses: status s is bit s mod 31 of word s div 31 (0-92).
int32 DebugBattle_ForceApplyBadStatusUnit(int32 bOn);
int32 DebugBattle_IsForceApplyBadStatusUnit();
int32 DebugBattle_ApplyBadStatusValueUnit(int32 Status);
int32 DebugBattle_ReleaseBadStatusValueUnit(int32 Status);
int32 DebugBattle_ForceApplyBadStatusUnitExec(int32 Unit);
int32 DebugBattle_PrintBadStatusValueUnit();

// Drops: kind 1-6 is normal1, normal2, rare1, rare2, add1, add2; 0 all six.
int32 DebugBattle_SetForceDropItem_Raw(int32 Kind, int32 Value);
int32 DebugBattle_SetForceDropItem(int32 Kind, int32 Value);

int32 DebugBattle_Guild_SetClear(int32 Adventure, int32 Progress);
int32 DebugBattle_SetBattleRewardReserve(int32 Unit, int32 Type);
int32 DebugBattle_SetForceRunningPlay(int32 Value);
int32 DebugBattle_GetForceRunningPlay();
int32 DebugBattle_SetSeqForceCancel(int32 Value);
int32 DebugBattle_GetSeqForceCancel();

// The menu auto-decide switch (int 299 of row 0 of t_debug_work).
int32 DebugBattle_SetMenuAutoDecide(int32 Value);
int32 DebugBattle_GetMenuAutoDecide();

// Writes every reset value; the fields kept by the reset hold the design data's.
int32 DebugBattle_ResetAll();
