#include "Development/Src/QuorGame/Battle/Calc/CalcStepShared.h"

#include "Development/Src/QuorGame/Battle/Calc/CalcHelpers.h"
#include "Development/Src/QuorGame/Battle/Calc/CalcTempWork.h"
#include "Development/Src/QuorGame/Battle/Common/BattleBuiltin.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitServices.h"

#include <algorithm>

namespace CalcStep
{
namespace
{
constexpr int32 TRIGGER_ENABLE_FLAG = 108107;
constexpr int32 COMBO_COUNTER_OFFSET = 1220;
constexpr int32 UNION_STATUS_NO_TRIGGER = 13;

// Action fields kept inside padding of the generated layout.
constexpr int32 ACTION_CATEGORY_OFFSET = 12;
constexpr int32 ACTION_ATTRIBUTE_OFFSET = 66;
constexpr int32 ACTION_ATTACK_TYPE_OFFSET = 68;
// Weapon fields of equipment_data.
constexpr int32 WEAPON_ATTRIBUTE_OFFSET = 38;
constexpr int32 WEAPON_ATTACK_TYPE_OFFSET = 40;
constexpr int32 WEAPON_SET_STATUS_OFFSET = 48;
constexpr int32 WEAPON_RESET_STATUS_OFFSET = 50;
// First of the five type bytes of a battle_specials_impress row.
constexpr int32 IMPRESS_TYPE_OFFSET = 57;

bool UsesOwnKind(int32 Action)
{
    return Act(Action).km_Func != 0;
}

int32 ActionOrWeaponShort(int32 Caster, int32 Action, int32 ActionOffset, int32 WeaponOffset)
{
    if (UsesOwnKind(Action))
        return CalcSheet_ReadAt<int16>(Act(Action), ActionOffset);
    const FEquipmentRow* W = Weapon(Caster);
    return W ? CalcSheet_ReadAt<int16>(*W, WeaponOffset) : -1;
}

template <class TRow> void MarkStatuses(int32 Sheet, int32 Id, bool bSet)
{
    const uint8* Bytes = RowBytes(Sheet, Id);
    if (!Bytes)
        return;
    TRow Row;
    std::memcpy(&Row, Bytes, sizeof(Row));
    for (int32 S = 0; S < 64; ++S)
    {
        if (Bit(Row.km_unit_status[S / 32], S % 32))
            bSet ? _CalcFunc_SetUnitStatus(S) : _CalcFunc_ResetUnitStatus(SIDE_TARGET, S);
    }
    for (int32 S = 0; S < 64; ++S)
    {
        if (Bit(Row.km_union_status[S / 32], S % 32))
            bSet ? _CalcFunc_SetUnionStatus(S) : _CalcFunc_ResetUnionStatus(S);
    }
}
} // namespace

const uint8* RowBytes(int32 Sheet, int32 Row)
{
    UQuorPlanDataBase* Set = PlanData_GetSheetSet();
    if (!Set || Sheet < 0 || Sheet >= int32(Set->Sheets.size()))
        return nullptr;
    const FQuorPlanSheet& S = Set->Sheets[size_t(Sheet)];
    if (Row < 0 || Row >= S.RowCount)
        return nullptr;
    return static_cast<const uint8*>(PlanSheet_GetRow(Sheet, Row));
}

FUnitBattleRow& Unit(int32 U)
{
    return CalcSheet_Row<FUnitBattleRow>(PLANDTID_t_unit_battle, U);
}

FUnionBattleRow& UnionOf(int32 U)
{
    return CalcSheet_Row<FUnionBattleRow>(PLANDTID_t_union_battle, U / UNION_SLOT_COUNT);
}

FActionRow& Act(int32 Action)
{
    return CalcSheet_Action(Action);
}

const FQuorPlanDatabattle_status_unitSt* UnitStatusRow(int32 Status)
{
    return reinterpret_cast<const FQuorPlanDatabattle_status_unitSt*>(
        RowBytes(PLANDTID_battle_status_unit, Status));
}

const FQuorPlanDatabattle_status_unionSt* UnionStatusRow(int32 Status)
{
    return reinterpret_cast<const FQuorPlanDatabattle_status_unionSt*>(
        RowBytes(PLANDTID_battle_status_union, Status));
}

int32 Impress(int32 U, int32 Code)
{
    return BattleUnit_MakeParam_GetImpressHosei(U, Code);
}

int32 ActImpress(int32 U, int32 Code)
{
    return BattleUnit_MakeParam_GetCommandActHosei(U, Code);
}

bool HasUnitStatus(int32 U, int32 Status)
{
    return Battle_Builtin(EBuiltin::_Prog_BattleUnit_IsBadStatus, 2, U, Status) != 0;
}

bool HasUnionStatus(int32 U, int32 Status)
{
    return Battle_Builtin(EBuiltin::_Prog_BattleUnion_IsBadStatus, 2, _CalcFunc_GetUnionByUnit(U), Status) !=
           0;
}

int32 Random(int32 N)
{
    return Battle_Random(N);
}

bool Roll(int32 Rate)
{
    return Random(100) < Rate;
}

bool IsPhysical(int32 Action)
{
    return _CalcFunc_IsPhygicsAction(Action) != 0;
}

bool IsMagical(int32 Action)
{
    return _CalcFunc_IsMagicalAction(Action) != 0;
}

int32 SpecialBattleId()
{
    return ReadByte<int32>(PLANDTID_t_encount_info, 0, 0, -1);
}

int32 ComboCounter()
{
    return ReadByte<int8>(PLANDTID_t_battle_mainwork, 0, COMBO_COUNTER_OFFSET);
}

bool IsTriggerFreeBattle(int32 Caster)
{
    if (Battle_Builtin(EBuiltin::_Prog_GetGlobalFlag, 1, TRIGGER_ENABLE_FLAG) == 0)
        return true;
    const int32 Special = SpecialBattleId();
    if (Special == 0 || Special == 1)
        return true;
    return HasUnionStatus(Caster, UNION_STATUS_NO_TRIGGER);
}

int32 FinalComboFlag(int32 U)
{
    if (_VoiceControl_GetAliveUnitNumInUnion(_CalcFunc_GetUnionByUnit(U)) < 3)
        return 0;
    if (BattleSequence_IsLastUnit_In_SameUnion(U) == 0)
        return 0;
    return ComboCounter() > 1 ? 1 : 0;
}

int32 LockUpSituation(int32 Attacker, int32 Target)
{
    if (Attacker < 0 || Target < 0)
        return 0;
    const int32 Row = UnionOf(Attacker).km_lockup_situation[Target / UNION_SLOT_COUNT];
    return ReadByte<uint8>(PLANDTID_battle_lockup, Row, 0);
}

void StoreGuardRate(int32 (*Set)(int32, int32), int32 Work, int32 Rate, int32 Caster, int32 Target)
{
    const int32 Situation = LockUpSituation(Caster, Target);
    if (Situation == 14 || Situation == 18)
    {
        Set(Work, Rate);
        Rate /= 2;
    }
    Set(Work, Rate);
    if (Rate < 0)
        Set(Work, 0);
}

const FEquipmentRow* Weapon(int32 U)
{
    const int32 Row = _CalcFunc_GetUnitEquipmentId(U, 0);
    return reinterpret_cast<const FEquipmentRow*>(RowBytes(PLANDTID_equipment_data, Row));
}

int32 ActAttribute(int32 Caster, int32 Action)
{
    const int32 Id = ActionOrWeaponShort(Caster, Action, ACTION_ATTRIBUTE_OFFSET, WEAPON_ATTRIBUTE_OFFSET);
    const uint8* Row = Id < 0 ? nullptr : RowBytes(PLANDTID_battle_specials_attribute, Id);
    if (!Row)
        return -1;
    switch (Row[2])
    {
        case 1:
            return Row[6] == 0 ? 0 : (Row[6] == 1 ? -1 : 4);
        case 2:
            return 1;
        case 3:
            return 2;
        case 4:
            return 3;
        default:
            return -1;
    }
}

int32 ActAttackType(int32 Caster, int32 Action)
{
    const int32 Id =
        ActionOrWeaponShort(Caster, Action, ACTION_ATTACK_TYPE_OFFSET, WEAPON_ATTACK_TYPE_OFFSET);
    const uint8* Row = Id < 0 ? nullptr : RowBytes(PLANDTID_battle_specials_impress, Id);
    if (!Row)
        return -1;
    for (int32 T = 0; T < 5; ++T)
        if (Row[IMPRESS_TYPE_OFFSET + T] != 0)
            return T;
    return -1;
}

int32 MagicCategory(int32 Action)
{
    const int32 Category = CalcSheet_ReadAt<int16>(Act(Action), ACTION_CATEGORY_OFFSET);
    return Category >= 8 && Category <= 14 ? Category - 8 : -1;
}

int32 ItemCategory(int32 Action)
{
    const int32 Category = CalcSheet_ReadAt<int16>(Act(Action), ACTION_CATEGORY_OFFSET);
    return Category >= 15 && Category <= 20 ? Category - 15 : -1;
}

int32 CriticalTriggerAct(int32 Action)
{
    const int32 Index = Act(Action).km_ct_act;
    if (Index < 0)
        return 0;
    return ReadByte<uint8>(PLANDTID_define_critical_trigger_act, Index, 0);
}

int32 SetStatusSetId(int32 Caster, int32 Action)
{
    if (UsesOwnKind(Action))
        return Act(Action).km_set_status_id;
    const FEquipmentRow* W = Weapon(Caster);
    return W ? CalcSheet_ReadAt<int16>(*W, WEAPON_SET_STATUS_OFFSET) : -1;
}

int32 ResetStatusSetId(int32 Caster, int32 Action)
{
    if (UsesOwnKind(Action))
        return Act(Action).km_reset_status_id;
    const FEquipmentRow* W = Weapon(Caster);
    return W ? CalcSheet_ReadAt<int16>(*W, WEAPON_RESET_STATUS_OFFSET) : -1;
}

void MarkSetStatuses(int32 Caster, int32 Action)
{
    const int32 Id = SetStatusSetId(Caster, Action);
    if (Id >= 0)
        MarkStatuses<FQuorPlanDatabattle_status_setSt>(PLANDTID_battle_status_set, Id, true);
}

void MarkResetStatuses(int32 Caster, int32 Action)
{
    const int32 Id = ResetStatusSetId(Caster, Action);
    if (Id >= 0)
        MarkStatuses<FQuorPlanDatabattle_status_resetSt>(PLANDTID_battle_status_reset, Id, false);
}
} // namespace CalcStep
