// The aim work list.
#include "Development/Src/QuorGame/Battle/Party/AimEqTempWork.h"

#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Party/ItemKey.h"
#include "Development/Src/QuorGame/Battle/Party/PartyData.h"
#include "Development/Src/QuorGame/Battle/Party/RewardWork.h"

namespace
{
using FAimTempRow = FQuorPlanDatat_aim_eq_tempSt;
using FStoreWeaponRow = FQuorPlanDatat_party_equipment_weaponSt;

// Separate from the -1 the other getters give for a missing row, so a failed level lookup has its
// own value.
constexpr int32 NoLevel = -9;

// The result can be null, which _Get, _Set and the add test for. The loops dereference it
// directly, relying on each index below the row count having a row.
FAimTempRow* _Row(int32 Row)
{
    return BattleRecord_FindRow<FAimTempRow>(PLANDTID_t_aim_eq_temp, Row);
}
// A missing row reads as -1, the same value a cleared field holds, so callers cannot tell the two
// apart.
int32 _Get(int32 Row, s_int FAimTempRow::*Field)
{
    const FAimTempRow* R = _Row(Row);
    return R ? R->*Field : -1;
}
// Returns -1 whether or not the write took place; a missing row is skipped silently.
int32 _Set(int32 Row, s_int FAimTempRow::*Field, int32 Value)
{
    if (FAimTempRow* R = _Row(Row))
        R->*Field = Value;
    return -1;
}
} // namespace

int32 AimEquipment_InitAimEqTempWork()
{
    const int32 Count = PartyData_RowCount(PLANDTID_t_aim_eq_temp);
    // A work key of -1 marks the row as free, and a priority of -1 keeps it from raising the
    // maximum.
    for (int32 R = 0; R < Count; ++R)
        *_Row(R) = {-1, -1, -1};
    return -1;
}
BATTLE_FUNCTION(AimEquipment_InitAimEqTempWork, 0)

int32 AimEquipment_FindVoidAimEqTempWork()
{
    const int32 Count = PartyData_RowCount(PLANDTID_t_aim_eq_temp);
    // The lowest free row wins. Only the work key is tested, so the other two fields may still
    // hold old values.
    for (int32 R = 0; R < Count; ++R)
        if (_Row(R)->km_work_key == -1)
            return R;
    return -1;
}
BATTLE_FUNCTION(AimEquipment_FindVoidAimEqTempWork, 0)

int32 AimEquipment_AddAimEqTempWork(int32 WorkKey, int32 EqKey, int32 Priority)
{
    // When the list is full the search yields -1, and the entry is dropped if that finds no row.
    // Duplicates are not checked, and adding a WorkKey of -1 leaves the row free for the next add
    // to overwrite.
    if (FAimTempRow* R = _Row(AimEquipment_FindVoidAimEqTempWork()))
        *R = {WorkKey, EqKey, Priority};
    return -1;
}
BATTLE_FUNCTION(AimEquipment_AddAimEqTempWork, 3)

int32 AimEquipment_GetAimEqTempWork_MaxPriority()
{
    // Priorities 3, 7 and -1 give 7; a fully cleared list gives -1. Rows count even if their work
    // key is -1.
    int32 Max = -1;
    const int32 Count = PartyData_RowCount(PLANDTID_t_aim_eq_temp);
    for (int32 R = 0; R < Count; ++R)
        Max = _Row(R)->km_priority > Max ? _Row(R)->km_priority : Max;
    return Max;
}
BATTLE_FUNCTION(AimEquipment_GetAimEqTempWork_MaxPriority, 0)

int32 AimEquipment_GetAimEqTempWork_WorkGlobalkey(int32 Row)
{
    return _Get(Row, &FAimTempRow::km_work_key);
}
BATTLE_FUNCTION(AimEquipment_GetAimEqTempWork_WorkGlobalkey, 1)

int32 AimEquipment_SetAimEqTempWork_WorkGlobalkey(int32 Row, int32 Key)
{
    // Writing -1 frees the row for the next add but leaves its priority in the maximum.
    return _Set(Row, &FAimTempRow::km_work_key, Key);
}
BATTLE_FUNCTION(AimEquipment_SetAimEqTempWork_WorkGlobalkey, 2)

int32 AimEquipment_GetAimEqTempWork_EqGlobalkey(int32 Row)
{
    return _Get(Row, &FAimTempRow::km_eq_key);
}
BATTLE_FUNCTION(AimEquipment_GetAimEqTempWork_EqGlobalkey, 1)

int32 AimEquipment_SetAimEqTempWork_EqGlobalkey(int32 Row, int32 Key)
{
    return _Set(Row, &FAimTempRow::km_eq_key, Key);
}
BATTLE_FUNCTION(AimEquipment_SetAimEqTempWork_EqGlobalkey, 2)

int32 AimEquipment_GetAimEqTempWork_Priority(int32 Row)
{
    return _Get(Row, &FAimTempRow::km_priority);
}
BATTLE_FUNCTION(AimEquipment_GetAimEqTempWork_Priority, 1)

int32 AimEquipment_SetAimEqTempWork_Priority(int32 Row, int32 Priority)
{
    return _Set(Row, &FAimTempRow::km_priority, Priority);
}
BATTLE_FUNCTION(AimEquipment_SetAimEqTempWork_Priority, 2)

int32 AimEquipment_GetAimEqTempWork_EqLevel(int32 Row)
{
    // The level comes from the item the work key refers to, not the eq key. The key's sheet
    // selects the table and its row the record.
    const int32 Key = AimEquipment_GetAimEqTempWork_WorkGlobalkey(Row);
    switch (ItemKey_Sheet(Key))
    {
        case PLANDTID_t_battle_reward:
            if (const FRewardSlot* S = RewardWork_Slot(ItemKey_Row(Key)))
                return S->km_rew_level;
            break;
        case PLANDTID_t_party_equipment_weapon:
            if (const FStoreWeaponRow* W = BattleRecord_FindRow<const FStoreWeaponRow>(
                    PLANDTID_t_party_equipment_weapon, ItemKey_Row(Key)))
                return W->km_level;
            break;
        default:
            break;
    }
    // Reached for any other sheet and when the slot or weapon row is not found.
    return NoLevel;
}
BATTLE_FUNCTION(AimEquipment_GetAimEqTempWork_EqLevel, 1)
