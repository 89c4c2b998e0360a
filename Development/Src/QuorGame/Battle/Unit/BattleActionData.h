// Readers of battle_action_data (one row per battle action, the action id is
// the row) and of battle_action_attach_effect. Every reader takes the action
// id and returns an int; none of them writes.
//
// An action outside the sheet is reported and reads as a row whose references
// are all "none" and whose values and flags are 0.
#pragma once

#include "Platform/Core/CoreTypes.h"
#include "QuorGame/Inc/QuorPlanDataHead.h"

using FActionDataRow = FQuorPlanDatabattle_action_dataSt;

// The action's row (the none row above for an action outside the sheet).
const FActionDataRow& BattleActionData_Row(int32 Action);

// The attribute mask of an attribute word stored with attribute k at bit
// 31 - k: bit k of the mask is attribute k for k = 0 to 30, bit 31 is clear.
constexpr int32 BattleActionData_AttrMask(uint32 Stored)
{
    // The word reversed bit for bit (halves, bytes, nibbles, pairs, bits),
    // without attribute 31 (stored bit 0).
    uint32 W = Stored >> 16 | Stored << 16;
    W = (W >> 8 & 0x00FF00FFu) | (W & 0x00FF00FFu) << 8;
    W = (W >> 4 & 0x0F0F0F0Fu) | (W & 0x0F0F0F0Fu) << 4;
    W = (W >> 2 & 0x33333333u) | (W & 0x33333333u) << 2;
    W = (W >> 1 & 0x55555555u) | (W & 0x55555555u) << 1;
    return int32(W & 0x7FFFFFFFu);
}

// Plain field reads. X(Function, member of the row, type the value is read as)
// use_item1/2 read as signed, so their none (0xFFFF) is -1.
#define VDK_ACTION_DATA_FIELDS(X)                                                                            \
    X(BattleActionData_GetSeqMsg, km_seq_msg, int32)                                                         \
    X(BattleActionData_GetExeCost, km_exe_cost, int32)                                                       \
    X(BattleActionData_GetAPCost, km_cost_ap, int32)                                                         \
    X(BattleActionData_GetUseItem1, km_use_item1, int16)                                                     \
    X(BattleActionData_GetUseItem2, km_use_item2, int16)                                                     \
    X(BattleActionData_GetUseItem1Num, km_use_item1_num, int32)                                              \
    X(BattleActionData_GetUseItem2Num, km_use_item2_num, int32)                                              \
    X(BattleActionData_GetBtlActTypeId, km_btl_act_type_id, int32)                                           \
    X(BattleActionData_GetLogicPower, km_logic_power, int32)                                                 \
    X(BattleActionData_GetSubCategory, km_category_sub, int32)                                               \
    X(BattleActionData_Get_add_attribute, km_add_attribute, int32)                                           \
    X(BattleActionData_Get_add_impress, km_add_impress, int32)                                               \
    X(BattleActionData_Get_attach_effect, km_attach_effect, int32)                                           \
    X(BattleActionData_Get_ActionEqStyle, km_action_eq_style, int32)                                         \
    X(BattleActionData_GetInSyncAction, km_in_sync_action, int32)                                            \
    X(BattleActionData_GetActRange, km_act_range, int32)

// Single-bit tests, 1 or 0. X(Function, flag word of the row, bit)
#define VDK_ACTION_DATA_BITS(X)                                                                              \
    X(BattleActionData_GetTarget_TargetUnit, km_seigyo, 0)                                                   \
    X(BattleActionData_GetTarget_TargetUnionSingle, km_seigyo, 1)                                            \
    X(BattleActionData_IsMultiAttackAction_vs_Union, km_seigyo, 1)                                           \
    X(BattleActionData_GetTarget_TargetUnionAll, km_seigyo, 2)                                               \
    X(BattleActionData_IsMultiAttackAction_vs_Team, km_seigyo, 2)                                            \
    X(BattleActionData_GetTarget_AllUnit, km_seigyo, 6)                                                      \
    X(BattleActionData_IsMultiAttackAction_vs_Any, km_seigyo, 6)                                             \
    X(BattleActionData_IsEscapeAction, km_seigyo, 10)                                                        \
    X(BattleAcitionData_IsNoActionOrder, km_seigyo, 13)                                                      \
    X(BattleActionData_GetFriendCallAction, km_seigyo, 15)                                                   \
    X(BattleActionData_IsSummonCallAction, km_seigyo, 16)                                                    \
    X(BattleAcitionData_IsAnonymous, km_seigyo, 31)                                                          \
    X(BattleActionData_IsHPRecoverAction, km_action_attr, 3)                                                 \
    X(BattleActionData_IsAPRecoverAction, km_action_attr, 4)                                                 \
    X(BattleActionData_IsPhysicalAttack, km_action_attr, 8)                                                  \
    X(BattleActionData_IsMagicAttack, km_action_attr, 9)                                                     \
    X(BattleActionData_IsArtsSkill, km_action_attr, 13)                                                      \
    X(BattleActionData_IsMagicSkill, km_action_attr, 14)                                                     \
    X(BattleActionData_IsItemSkill, km_action_attr, 15)                                                      \
    X(BattleActionData_IsBigArts, km_action_attr, 16)                                                        \
    X(BattleActionData_IsRebirthAction, km_action_attr, 17)                                                  \
    X(BattleActionData_IsResurrection_Union, km_action_attr, 17)                                             \
    X(BattleActionData_IsWeaponArts, km_action_attr, 21)                                                     \
    X(BattleActionData_CanUseInConfuse, km_act_seigyo, 13)

// Declarations and definitions of the readers of such lists.
#define VDK_ACTION_DATA_DECLARE(Function, ...) int32 Function(int32 Action);
#define VDK_ACTION_DATA_FIELD_DEFINE(Function, Member, Type)                                                 \
    int32 Function(int32 Action)                                                                             \
    {                                                                                                        \
        return int32(Type(BattleActionData_Row(Action).Member));                                             \
    }                                                                                                        \
    BATTLE_FUNCTION(Function, 1)
#define VDK_ACTION_DATA_BIT_DEFINE(Function, Word, Bit)                                                      \
    int32 Function(int32 Action)                                                                             \
    {                                                                                                        \
        return int32((BattleActionData_Row(Action).Word >> (Bit)) & 1u);                                     \
    }                                                                                                        \
    BATTLE_FUNCTION(Function, 1)

VDK_ACTION_DATA_FIELDS(VDK_ACTION_DATA_DECLARE)
VDK_ACTION_DATA_BITS(VDK_ACTION_DATA_DECLARE)

// skill_lv / arts_type of a battle_action_attach_effect row; -1 (reported) for
// a row outside the sheet.
int32 BattleActionAttachEffect_Get_skill_lv(int32 Row);
int32 BattleActionAttachEffect_Get_arts_type(int32 Row);

// The attribute mask of action_attr (BattleActionData_AttrMask).
int32 BattleActionData_GetLogicActionAttr(int32 Action);
// The main category: the 16-bit value at byte 6 of the action's
// battle_act_category_sub row; -1 (reported) for a row outside that sheet.
int32 BattleActionData_GetMainCategory(int32 Action);
// The motion type of the action's equipment style; -1 when the action needs no
// style or (reported) the style is outside equipment_eqstyle.
int32 BattleActionData_Get_ActionMotionId(int32 Action);
// skill_lv / arts_type of the action's attached effect; -1 without one.
int32 BattleActionData_Get_skill_lv_effectid(int32 Action);
int32 BattleActionData_Get_arts_type_effect_id(int32 Action);
// 1 for an attack (attribute bit 1) that is physical (bit 8) and neither a
// magic (bit 14) nor an item skill (bit 15).
int32 BattleActionData_IsUnitWeaponAttackAction(int32 Action);
// The hell-gate (2694, 2695) and conqueror (2567-2570) state changes; no sheet read.
int32 BattleActionData_IsHellgateStateChangeAction(int32 Action);
int32 BattleActionData_IsConquerorStateChangeAction(int32 Action);
// Damage share in percent of hit 0-19; another hit is reported and gives -1.
int32 BattleActionData_GetAttackRate(int32 Action, int32 Hit);
// The leading non-zero damage shares (at most 20). Reports an action without
// hits (unless it is a summon or friend call or a state change, which have
// none) and shares that do not add up to 100.
int32 BattleActionData_GetAttackCount(int32 Action);
// Attribute bit 10; reports a multi attack that targets neither a union, a
// side nor anyone (control bits 1, 2 and 6 all clear).
int32 BattleActionData_IsMultiAttackAction(int32 Action);
// One of the dead-ragdoll kinds 0-4 the action may play, drawn at random; -1
// when it has none.
int32 BattleActionData_GetDeadRagdollVorlId(int32 Action);
// 1 when a kill by the action throws the body: its ragdoll_blow, or the
// debug switch that throws every kill.
int32 BattleActionData_IsRagdollBlowAttack(int32 Action);
// act_range of the action of a queued single-action sequence entry; reports
// an entry of another kind; -1 (reported) for a row outside the list.
int32 Script_GetBattleActionRange(int32 SequenceRow);
