// Readers of battle_action_data and battle_action_attach_effect.
#include "Development/Src/QuorGame/Battle/Unit/BattleActionData.h"

#include "Development/Src/QuorGame/Battle/Common/BattleBuiltin.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Common/BattleRecords.h"
#include "Development/Src/QuorGame/Battle/Debug/DebugForcing.h"

#include "Platform/Core/Math.h"

#include <array>

namespace
{
using FAttachEffectRow = FQuorPlanDatabattle_action_attach_effectSt;
using FCategorySubRow = FQuorPlanDatabattle_act_category_subSt;
using FEqStyleRow = FQuorPlanDataequipment_eqstyleSt;
using FSequenceRow = FQuorPlanDatat_battle_sequence_listSt;

constexpr int32 HIT_COUNT = 20;

// Control bits (seigyo) and attribute bits (action_attr) read by the derived rules.
constexpr uint32 SeigyoVsUnion = 1u << 1;
constexpr uint32 SeigyoVsTeam = 1u << 2;
constexpr uint32 SeigyoVsAny = 1u << 6;
constexpr uint32 SeigyoFriendCall = 1u << 15;
constexpr uint32 SeigyoSummonCall = 1u << 16;
constexpr uint32 AttrAttack = 1u << 1;
constexpr uint32 AttrPhysical = 1u << 8;
constexpr uint32 AttrMulti = 1u << 10;
constexpr uint32 AttrMagicSkill = 1u << 14;
constexpr uint32 AttrItemSkill = 1u << 15;
constexpr int32 DeadRagdollKinds = 5;

FActionDataRow MakeNoneRow()
{
    FActionDataRow R{};
    R.km_action_eq_style = -1;
    R.km_in_sync_action = -1;
    R.km_only_chara = -1;
    R.km_add_attribute = -1;
    R.km_add_impress = -1;
    R.km_attach_effect = -1;
    R.km_set_status_id = -1;
    R.km_reset_status_id = -1;
    R.km_use_item1 = 0xFFFF;
    R.km_use_item2 = 0xFFFF;
    R.km_ct_act = -1;
    return R;
}

int32 _Bit(uint32 Word, int32 Bit)
{
    return int32((Word >> Bit) & 1u);
}
} // namespace

const FActionDataRow& BattleActionData_Row(int32 Action)
{
    if (const FActionDataRow* R = BattleRecord_FindRowReported<const FActionDataRow>(
            PLANDTID_battle_action_data, Action, "Invalid action id detected.(SLabel_sBTL_ACTION = %d)\n"))
        return *R;
    static const FActionDataRow None = MakeNoneRow();
    return None;
}

VDK_ACTION_DATA_FIELDS(VDK_ACTION_DATA_FIELD_DEFINE)
VDK_ACTION_DATA_BITS(VDK_ACTION_DATA_BIT_DEFINE)

int32 BattleActionAttachEffect_Get_skill_lv(int32 Row)
{
    const auto* R = BattleRecord_FindRowReported<const FAttachEffectRow>(
        PLANDTID_battle_action_attach_effect, Row, "Invalid attach effect detected.(%d)\n");
    return R ? R->km_skill_lv : -1;
}
BATTLE_FUNCTION(BattleActionAttachEffect_Get_skill_lv, 1)

int32 BattleActionAttachEffect_Get_arts_type(int32 Row)
{
    const auto* R = BattleRecord_FindRowReported<const FAttachEffectRow>(
        PLANDTID_battle_action_attach_effect, Row, "Invalid attach effect detected.(%d)\n");
    return R ? R->km_arts_type : -1;
}
BATTLE_FUNCTION(BattleActionAttachEffect_Get_arts_type, 1)

int32 BattleActionData_GetLogicActionAttr(int32 Action)
{
    return BattleActionData_AttrMask(BattleActionData_Row(Action).km_action_attr);
}
BATTLE_FUNCTION(BattleActionData_GetLogicActionAttr, 1)

int32 BattleActionData_GetMainCategory(int32 Action)
{
    const auto* R = BattleRecord_FindRowReported<const FCategorySubRow>(
        PLANDTID_battle_act_category_sub, BattleActionData_Row(Action).km_category_sub,
        "Invalid category_sub detected.(%d)\n");
    return R ? R->km_main_category : -1;
}
BATTLE_FUNCTION(BattleActionData_GetMainCategory, 1)

int32 BattleActionData_Get_ActionMotionId(int32 Action)
{
    const int32 Style = BattleActionData_Row(Action).km_action_eq_style;
    if (Style < 0)
        return -1;
    const auto* R = BattleRecord_FindRowReported<const FEqStyleRow>(
        PLANDTID_equipment_eqstyle, Style, "Invalid action_eq_style detected.(%d)\n");
    return R ? R->km_motion_type : -1;
}
BATTLE_FUNCTION(BattleActionData_Get_ActionMotionId, 1)

int32 BattleActionData_Get_skill_lv_effectid(int32 Action)
{
    const int32 Effect = BattleActionData_Row(Action).km_attach_effect;
    return Effect < 0 ? -1 : BattleActionAttachEffect_Get_skill_lv(Effect);
}
BATTLE_FUNCTION(BattleActionData_Get_skill_lv_effectid, 1)

int32 BattleActionData_Get_arts_type_effect_id(int32 Action)
{
    const int32 Effect = BattleActionData_Row(Action).km_attach_effect;
    return Effect < 0 ? -1 : BattleActionAttachEffect_Get_arts_type(Effect);
}
BATTLE_FUNCTION(BattleActionData_Get_arts_type_effect_id, 1)

int32 BattleActionData_IsUnitWeaponAttackAction(int32 Action)
{
    const uint32 Attr = BattleActionData_Row(Action).km_action_attr;
    return (Attr & (AttrAttack | AttrPhysical | AttrMagicSkill | AttrItemSkill)) ==
                   (AttrAttack | AttrPhysical)
               ? 1
               : 0;
}
BATTLE_FUNCTION(BattleActionData_IsUnitWeaponAttackAction, 1)

int32 BattleActionData_IsHellgateStateChangeAction(int32 Action)
{
    return Action == 2694 || Action == 2695 ? 1 : 0;
}
BATTLE_FUNCTION(BattleActionData_IsHellgateStateChangeAction, 1)

int32 BattleActionData_IsConquerorStateChangeAction(int32 Action)
{
    return Action >= 2567 && Action <= 2570 ? 1 : 0;
}
BATTLE_FUNCTION(BattleActionData_IsConquerorStateChangeAction, 1)

int32 BattleActionData_GetAttackRate(int32 Action, int32 Hit)
{
    if (Hit < 0 || Hit >= HIT_COUNT)
    {
        Battle_Assert(0, "Invalid attackNoCnt detected.(Action : %d-> %d)\n", Action, Hit);
        return -1;
    }
    return BattleActionData_Row(Action).km_hit_dmgrate[Hit];
}
BATTLE_FUNCTION(BattleActionData_GetAttackRate, 2)

int32 BattleActionData_GetAttackCount(int32 Action)
{
    const FActionDataRow& R = BattleActionData_Row(Action);
    int32 Count = 0;
    int32 Sum = 0;
    while (Count < HIT_COUNT && R.km_hit_dmgrate[Count] != 0)
        Sum += R.km_hit_dmgrate[Count++];
    if (Count == 0)
    {
        // Calls and state changes have no hits of their own.
        if ((R.km_seigyo & (SeigyoSummonCall | SeigyoFriendCall)) != 0 ||
            BattleActionData_IsHellgateStateChangeAction(Action) ||
            BattleActionData_IsConquerorStateChangeAction(Action))
            return 0;
        Battle_Assert(0, "Invalid BtlActionHitCount detected.(SLabel_sBTL_ACTION = %d)\n", Action);
    }
    Battle_Assert(Sum == 100, "Invalid dmg rate found(not 100%%) index = %d\n", Action);
    return Count;
}
BATTLE_FUNCTION(BattleActionData_GetAttackCount, 1)

int32 BattleActionData_IsMultiAttackAction(int32 Action)
{
    const FActionDataRow& R = BattleActionData_Row(Action);
    const int32 bMulti = (R.km_action_attr & AttrMulti) != 0 ? 1 : 0;
    if (bMulti && (R.km_seigyo & (SeigyoVsUnion | SeigyoVsTeam | SeigyoVsAny)) == 0)
        Battle_Assert(0, "IKENAI MULTIATTACK ACTION DATA!\nSLabelID = %d\n", Action);
    return bMulti;
}
BATTLE_FUNCTION(BattleActionData_IsMultiAttackAction, 1)

int32 BattleActionData_GetDeadRagdollVorlId(int32 Action)
{
    const uint32 Flags = BattleActionData_Row(Action).km_dead_ragdoll_flags;
    std::array<int32, DeadRagdollKinds> Kinds{};
    int32 Count = 0;
    for (int32 K = 0; K < DeadRagdollKinds; ++K)
        if (_Bit(Flags, K))
            Kinds[size_t(Count++)] = K;
    if (Count == 0)
        return -1;
    return Kinds[size_t(Clamp(Battle_Random(Count), 0, Count - 1))];
}
BATTLE_FUNCTION(BattleActionData_GetDeadRagdollVorlId, 1)

int32 BattleActionData_IsRagdollBlowAttack(int32 Action)
{
    if (BattleActionData_Row(Action).km_ragdoll_blow != 0)
        return 1;
    return DebugBattle_IsUnitRagdollFix();
}
BATTLE_FUNCTION(BattleActionData_IsRagdollBlowAttack, 1)

int32 Script_GetBattleActionRange(int32 SequenceRow)
{
    // The action of a single-action entry is its fifth int (byte 16).
    const FSequenceRow* R = BattleRecord_FindRow<FSequenceRow>(PLANDTID_t_battle_sequence_list, SequenceRow);
    if (!R || R->km_command_type != 0)
        Battle_Assert(0, "Invalid sequence id detected.(cmdTableIdx = %d)\n", SequenceRow);
    if (!R)
        return -1;
    return BattleActionData_GetActRange(R->km_action);
}
BATTLE_FUNCTION(Script_GetBattleActionRange, 1)
