/*
 * Reads and updates party equipment data for the battle scripts and menus. Single weapon values
 * come from functions generated from the header's value list; small tables then map numeric ids
 * onto those functions, so a lookup by id ends in the same row read as a direct call. The unit
 * operations find the t_unit_param row first and do nothing without it, while the mark operations
 * change list flags and answer whether something changed. Setters return -1 whether or not they
 * stored anything, so a caller can't tell success from their result.
 */
#include "Development/Src/QuorGame/Battle/Unit/EquipmentValue.h"

#include "Development/Src/QuorGame/Battle/Common/BattleBuiltin.h"
#include "Development/Src/QuorGame/Battle/Common/BattleCommonHelpers.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Party/BattlePartyServices.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitRecord.h"
#include "Development/Src/QuorGame/Battle/Unit/UnitParamAccess.h"
#include "Platform/Core/Math.h"

#include <span>

namespace
{
using FSkillUsableRow = FQuorPlanDatat_unit_skill_usableSt;

// First id of each table below: an id minus its first id is the position in the table.
constexpr int32 ParamFirst = 100;
constexpr int32 AttrAtkFirst = 200;
// Bounds the index into both km_action and km_not_use, so it must not exceed the length of either
// array.
constexpr int32 SkillEntryCount = 200;

const FUnitEquipmentWeaponRow* _WeaponRow(int32 Weapon)
{
    return BattleRecord_FindRowReported<FUnitEquipmentWeaponRow>(
        PLANDTID_t_unit_equipment_weapon, Weapon, "Invalid t_unit_equipment_weapon row (%d)\n");
}

using FWeaponRead = int32 (*)(int32 Weapon);
// The id is resolved before the weapon row is touched, so an unknown id gives 0 without a report
// even when Weapon is invalid too. Example: First 100 and Id 102 pick entry 2, the physical guard.
int32 _ByCode(std::span<const FWeaponRead> Table, int32 First, int32 Weapon, int32 Id)
{
    const FWeaponRead* Read = BattleUnit_CodeEntry(Table, First, Id);
    return Read ? (*Read)(Weapon) : 0;
}
} // namespace

// Makes one reader per entry of VDK_UNIT_EQ_VALUES and registers it. The header declares from the
// same list, so a value added there gets both its declaration and its body. The expansion stays
// outside the unnamed namespace so that the definitions match those declarations.
#define VDK_UNIT_EQ_DEFINE(Name, Field)                                                                      \
    int32 UnitEq_Get##Name(int32 Weapon)                                                                     \
    {                                                                                                        \
        const FUnitEquipmentWeaponRow* R = _WeaponRow(Weapon);                                               \
        return R ? int32(R->km_##Field) : 0;                                                                 \
    }                                                                                                        \
    BATTLE_FUNCTION(UnitEq_Get##Name, 1)
VDK_UNIT_EQ_VALUES(VDK_UNIT_EQ_DEFINE)
#undef VDK_UNIT_EQ_DEFINE

namespace
{
// Position is meaning here: entry 0 answers id 100 and entry 5 id 105. Inserting or reordering an
// entry shifts the ids that scripts pass.
constexpr FWeaponRead GBaseValues[] = {&UnitEq_GetPhyAtk_Base,        &UnitEq_GetMgcAtk_Base,
                                       &UnitEq_GetPhyGuard_Base,      &UnitEq_GetMgcGuard_Base,
                                       &UnitEq_GetPhyGuardRatio_Base, &UnitEq_GetMgcGuardRatio_Base};
// Must keep the order of GBaseValues, so that one id names the same value at both stages.
constexpr FWeaponRead GNowValues[] = {&UnitEq_GetPhyAtk_Now,        &UnitEq_GetMgcAtk_Now,
                                      &UnitEq_GetPhyGuard_Now,      &UnitEq_GetMgcGuard_Now,
                                      &UnitEq_GetPhyGuardRatio_Now, &UnitEq_GetMgcGuardRatio_Now};
// Entry 0 answers id 200, so 203 reads kan.
constexpr FWeaponRead GAttrAtkValues[] = {&UnitEq_GetAttrAtkZan_Now, &UnitEq_GetAttrAtkDa_Now,
                                          &UnitEq_GetAttrAtkSyo_Now, &UnitEq_GetAttrAtkKan_Now};
} // namespace

int32 UnitEq_GetParam_Base(int32 Weapon, int32 Id)
{
    return _ByCode(GBaseValues, ParamFirst, Weapon, Id);
}
BATTLE_FUNCTION(UnitEq_GetParam_Base, 2)

int32 UnitEq_GetParam_Now(int32 Weapon, int32 Id)
{
    return _ByCode(GNowValues, ParamFirst, Weapon, Id);
}
BATTLE_FUNCTION(UnitEq_GetParam_Now, 2)

int32 UnitEq_GetAttrAtk_Now(int32 Weapon, int32 Id)
{
    return _ByCode(GAttrAtkValues, AttrAtkFirst, Weapon, Id);
}
BATTLE_FUNCTION(UnitEq_GetAttrAtk_Now, 2)

int32 PlayerUnit_UpdateParam_WhenEquipChange(int32 Unit)
{
    const FUnitParamRow* R = UnitParam_FindRow(Unit);
    if (!R)
        return -1;
    // Both ids are copied before the first call, so the two weapon updates use the equipment as it
    // stood on entry.
    const int32 Main = R->km_eq_id_main;
    const int32 Sub = R->km_eq_id_sub;
    Weapon_UpdateParam(Main);
    Weapon_UpdateParam(Sub);
    PlayerUnit_SetEquipBtlImpress(Unit);
    EqStyle_EnableCheck(Unit);
    PlayerUnit_UpdateEqWeight(Unit);
    PlayerUnit_UpdateParam(Unit);
    return -1;
}
BATTLE_FUNCTION(PlayerUnit_UpdateParam_WhenEquipChange, 1)

int32 PlayerUnit_SetWeight_Now(int32 Unit, int32 Weight)
{
    // The clamp comes before the narrowing to a byte: 300 is stored as 255 and -5 as 0, where a
    // bare cast would give 44 and 251.
    if (FUnitParamRow* R = UnitParam_FindRow(Unit))
        R->km_weight_now = u_char(Clamp(Weight, 0, 255));
    return -1;
}
BATTLE_FUNCTION(PlayerUnit_SetWeight_Now, 2)

int32 Script2Menu_PlayerUnit_SetEqStyle(int32 Unit, int32 Style)
{
    FUnitParamRow* R = UnitParam_FindRow(Unit);
    if (!R)
        return -1;
    // The style goes into the row first because EqStyle_EnableCheck is handed only the unit, not
    // the style.
    R->km_eq_style = u_char(Style);
    EqStyle_EnableCheck(Unit);
    return -1;
}
BATTLE_FUNCTION(Script2Menu_PlayerUnit_SetEqStyle, 2)

int32 Script2Menu_EqStyle_EnableCheck(int32 Unit, int32 Style)
{
    // Asks about a style passed in, without storing it in the row here.
    return EqStyle_EnableCheck2(Unit, Style);
}
BATTLE_FUNCTION(Script2Menu_EqStyle_EnableCheck, 2)

int32 Script2Menu_PartyItem_Mark_Ctrl(int32 Key, int32 Mark)
{
    // The global key is split into a sheet and a row; the sheet then decides which list's mark
    // function gets the row.
    const int32 Sheet = Battle_Builtin(EBuiltin::_Prog_GetGlobalPlanDtID, 1, Key);
    const int32 Row = Battle_Builtin(EBuiltin::_Prog_GetGlobalPlanDtN, 1, Key);
    if (!Common_IsInvalidExcelIndex(Sheet, Row))
    {
        switch (Sheet)
        {
            case PLANDTID_t_party_equipment_weapon:
                return ItemCtrlMSI_ListTopMarkCtrl_Weapon(Row, Mark) != 0 ? 1 : 0;
            case PLANDTID_t_party_equipment_accessory:
                return ItemCtrlMSI_ListTopMarkCtrl_Accessory(Row, Mark) != 0 ? 1 : 0;
            case PLANDTID_t_party_item:
                return ItemCtrlMSI_ListTopMarkCtrl_Item(Row, Mark) != 0 ? 1 : 0;
            default:
                // A valid key of some other sheet leaves the switch and ends in the same report as
                // an invalid key.
                break;
        }
    }
    Battle_Assert(0, "Invalid Globalkey!(%d)", Key);
    return 0;
}
BATTLE_FUNCTION(Script2Menu_PartyItem_Mark_Ctrl, 2)

int32 Script2Menu_PartySkill_Mark_Ctrl(int32 Row, int32 Index, int32 Mark)
{
    FSkillUsableRow* R = BattleRecord_FindRowReported<FSkillUsableRow>(
        PLANDTID_t_unit_skill_usable, Row, "Invalid t_unit_skill_usable row (%d)\n");
    if (!R)
        return 0;
    // The range test must stay first: it keeps km_action[Index] from being read out of bounds.
    // Index 199 is the last one accepted, and a negative action marks an empty entry.
    if (Index < 0 || Index >= SkillEntryCount || R->km_action[Index] < 0)
    {
        Battle_Assert(0,
                      "Script2Menu_PartySkill_Mark_Ctrl : invalid array_index. skill_usable_id = %d, "
                      "array_index = %d, marking = %d",
                      Row, Index, Mark);
        return 0;
    }
    if (Mark != 0 && Mark != 1)
    {
        Battle_Assert(0,
                      "Script2Menu_PartySkill_Mark_Ctrl : invalid marking value. skill_usable_id = %d, "
                      "array_index = %d, marking = %d",
                      Row, Index, Mark);
        return 0;
    }
    u_char& NotUse = R->km_not_use[Index];
    // Writes only when the stored flag is the opposite of Mark. Mark 1 over a stored 0 writes 1
    // and answers 1; Mark 1 over a stored 1 is only traced and answers 0.
    if (NotUse == (Mark == 0 ? 1 : 0))
    {
        NotUse = u_char(Mark);
        return 1;
    }
    Battle_Trace(0, 0,
                 "Script2Menu_PartySkill_Mark_Ctrl : dont_use_mark not changed. skill_usable_id = %d, "
                 "array_index = %d, marking = %d",
                 Row, Index, Mark);
    return 0;
}
BATTLE_FUNCTION(Script2Menu_PartySkill_Mark_Ctrl, 3)

namespace
{
// Null for a slot other than 0 and 1. Both callers dereference the result untested, so they have
// to reject such slots beforehand.
s_int* _AimField(FUnitParamRow& R, int32 Slot)
{
    switch (Slot)
    {
        case 0:
            return &R.km_aim_main_weapon_id;
        case 1:
            return &R.km_aim_sub_weapon_id;
        default:
            return nullptr;
    }
}
} // namespace

int32 L_UnitParam_GetAimWeaponID(int32 Unit, int32 Slot)
{
    if (Slot != 0 && Slot != 1)
        return -1;
    FUnitParamRow* R = UnitParam_FindRow(Unit);
    return R ? *_AimField(*R, Slot) : -1;
}
BATTLE_FUNCTION(L_UnitParam_GetAimWeaponID, 2)

int32 L_UnitParam_GetAimWeaponID_L(int32 Unit, int32 Slot)
{
    // A stored key of -1 looks the same as a bad slot or unit, and all three end here without a
    // key lookup.
    const int32 Key = L_UnitParam_GetAimWeaponID(Unit, Slot);
    if (Key == -1)
        return -1;
    // The result is used as a row number: 0 is a valid row, and any negative answer becomes -1.
    const int32 Row = Common_IsInvalidGlobalKey(Key, PLANDTID_equipment_data);
    return Row >= 0 ? Row : -1;
}
BATTLE_FUNCTION(L_UnitParam_GetAimWeaponID_L, 2)

int32 L_UnitParam_SetAimWeaponID(int32 Unit, int32 Slot, int32 Key)
{
    if (Slot != 0 && Slot != 1)
        return -1;
    if (FUnitParamRow* R = UnitParam_FindRow(Unit))
        *_AimField(*R, Slot) = Key;
    return -1;
}
BATTLE_FUNCTION(L_UnitParam_SetAimWeaponID, 3)
