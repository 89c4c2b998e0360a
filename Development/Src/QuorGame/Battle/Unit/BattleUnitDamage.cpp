/*
 * Takes damage off unit rows and answers what follows from a kill: drop, capture, ragdoll, death
 * timeline and growth. Nothing is held here between calls; the state lives in the battle records
 * and is found by unit index, where indices below PLAYER_UNIT_COUNT are the party's side.
 * BattleUnit_AddDamageCorrection only computes a number, so its limit takes effect when a caller
 * runs it first and passes the result to BattleUnit_AddDamage, which does not look at unions. The
 * weapon questions turn a unit into packed equipment keys and read the equipment sheet through
 * them.
 */
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitDamage.h"

#include "Development/Src/QuorGame/Battle/Common/BattleBuiltin.h"
#include "Development/Src/QuorGame/Battle/Common/BattleCommonHelpers.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Common/BattleRecords.h"
#include "Development/Src/QuorGame/Battle/Party/BattlePartyServices.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleStatusControl.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitRecord.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitServices.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitSource.h"
#include "Platform/Core/WrapMath.h"

#include <algorithm>
#include <array>

namespace
{
constexpr int32 StatusLowHp = 0;
constexpr int32 StatusDead = 1;
constexpr int32 LowHpPercent = 30;
constexpr int32 EquipmentSheet = PLANDTID_equipment_data;

// Ragdoll weight rate by the raw breed of the unit's character; some rates
// apply only to a character with a non-zero sex_type.
struct FRagdollRate
{
    int32 Breed;
    int32 Rate;
    bool bNeedsSex;
};
constexpr std::array<FRagdollRate, 6> GRagdollRates{{
    {0, 200, true},
    {2, 300, false},
    {29, 425, false},
    {35, 325, false},
    {36, 275, false},
    {45, 180, false},
}};

// The unit's unit_characters row; a negative id is reported.
const FUnitCharactersRow* _CharacterRow(int32 Unit)
{
    // The row is tested before the label is read, so a unit without a row gets the same report as
    // a negative label, with -1 as its id.
    if (!BattleUnit_FindRow(Unit))
    {
        Battle_Assert(0, "Invalid unit_characters idx detected.(unitIdx = %d, id = %d)\n", Unit, -1);
        return nullptr;
    }
    const int32 Id = BattleUnit_Get_UnitCharactersLabel(Unit);
    if (Id < 0)
    {
        Battle_Assert(0, "Invalid unit_characters idx detected.(unitIdx = %d, id = %d)\n", Unit, Id);
        return nullptr;
    }
    return BattleRecord_FindRowReported<const FUnitCharactersRow>(
        PLANDTID_unit_characters, Id, "Invalid unit_characters idx detected.(%d)\n");
}

// A key holds the sheet in its upper 16 bits and the row in its lower 16: 0x00050012 is sheet 5,
// row 18. The shift is done unsigned, so key -1 gives sheet 65535 and not a negative number.
int32 _KeySheet(int32 Key)
{
    return int32(uint32(Key) >> 16);
}
int32 _KeyRow(int32 Key)
{
    return Key & 0xFFFF;
}

// The equipment key of a t_unit_equipment_weapon row; -1 for none or a row
// outside the sheet (reported).
int32 _EquippedKey(int32 WeaponRow)
{
    // An empty slot leaves before the reporting lookup, so an unarmed unit is not reported as a
    // bad row.
    if (WeaponRow < 0)
        return -1;
    const auto* W = BattleRecord_FindRowReported<const FQuorPlanDatat_unit_equipment_weaponSt>(
        PLANDTID_t_unit_equipment_weapon, WeaponRow, "Invalid SLabel_sUNIT_EQUIPMENT_WEAPON_WORK.(%d)");
    return W ? W->km_eq_globalkey : -1;
}

// The equipment key of a monster's equipment label (-1 stays -1).
int32 _MonsterKey(int32 Label)
{
    return Label == -1 ? -1 : Common_MakeGlobalKey(EquipmentSheet, Label);
}

struct FWeaponKeys
{
    // Both keys start at -1, so a unit or source row that is not found reads as unarmed.
    int32 Main = -1;
    int32 Sub = -1;
};

// Main and sub weapon keys of a party unit (through its t_unit_param row) or
// a monster unit (through its unit_battle_monster row).
FWeaponKeys _WeaponKeys(int32 Unit)
{
    FWeaponKeys Keys;
    const FUnitBattleRow* R = BattleUnit_FindRow(Unit);
    if (!R)
        return Keys;
    if (Unit < PLAYER_UNIT_COUNT)
    {
        const int32 Pc = R->km_id_pc;
        Battle_Assert(Pc >= 0, "Invalid pc id detected.(SLabel_sUNIT_BATTLE_WORK : %d -> %d)\n", Unit, Pc);
        if (const FUnitParamRow* P = BattleRecord_FindRow<FUnitParamRow>(PLANDTID_t_unit_param, Pc))
        {
            Keys.Main = _EquippedKey(P->km_eq_id_main);
            Keys.Sub = _EquippedKey(P->km_eq_id_sub);
        }
        return Keys;
    }
    if (const FUnitMonsterRow* M = BattleUnitSource_MonsterRow(Unit))
    {
        Keys.Main = _MonsterKey(M->km_eq_main);
        Keys.Sub = _MonsterKey(M->km_eq_sub);
    }
    return Keys;
}

// The death timeline of an equipment key known to lie on the equipment sheet.
int32 _DeadVorl(int32 Key)
{
    return EquipmentCommon_GetDeadVorlId(_KeyRow(Key));
}

// Whether the unit grows after a victory: enabled, living, on the player's
// side and neither guest nor summon.
bool _GrowsAfterBattle(int32 Unit)
{
    return Unit < PLAYER_UNIT_COUNT && BattleUnit_IsEnable(Unit) && BattleUnit_IsBadStatus_Dead(Unit) == 0 &&
           BattleUnit_IsGuestUnit(Unit) == 0 && BattleUnit_IsSummonUnit(Unit) == 0;
}
} // namespace

int32 BattleUnit_AddDamage(int32 Unit, int32 Damage)
{
    FUnitBattleRow* R = BattleUnit_FindRow(Unit);
    if (!R)
    {
        Battle_Assert(0, "Invalid Unit detected.\n");
        return 0;
    }
    // The HP before the hit is kept because the revival test below needs it after the row has been
    // overwritten.
    const int32 Old = R->km_hp_now;
    int32 New = appWrapSub(Old, Damage);
    // With 50 HP and hp_max 100, damage 70 gives -20, which is stored as 0 and answers 1; damage
    // -80 gives 130, which is cut to 100. Only the result is tested, so a unit already at 0 that
    // takes 0 or more damage answers 1 again.
    const int32 bKilled = New <= 0 ? 1 : 0;
    New = bKilled ? 0 : std::min(New, int32(R->km_hp_max));
    R->km_hp_now = New;
    // Only the way back from 0 is handled here. StatusDead is not set in this function; the caller
    // learns of the death from the return value.
    if (Old <= 0 && New > 0)
        StatusControl_ResetUnitStatusOf(Unit, StatusDead, R);

    const int32 HpMax = R->km_hp_max;
    Battle_Assert(HpMax > 0, "Invalid hp_max detected.(unitIdx = %d)\n", Unit);
    if (HpMax > 0)
    {
        // The division drops the fraction, so 309 of 1000 HP still counts as 30 and holds the
        // status, while 310 counts as 31 and clears it. A unit at 0 HP holds it too.
        if (appWrapMul(New, 100) / HpMax <= LowHpPercent)
            _StatusControl_SetUnitStatus(Unit, StatusLowHp, 1, -1);
        else
            StatusControl_ResetUnitStatusOf(Unit, StatusLowHp, R);
    }
    // The status-change call is left out for a killing hit, and it comes after both statuses have
    // been updated.
    if (!bKilled)
        Battle_Builtin(EBuiltin::_Prog_BattleUnit_bStatusChange, 1, Unit);
    return bKilled;
}
BATTLE_FUNCTION(BattleUnit_AddDamage, 2)

int32 BattleUnit_AddDamageCorrection(int32 Caster, int32 Target, int32 Damage)
{
    const FUnitBattleRow* T = BattleUnit_FindEnabledRow(Target);
    Battle_Assert(T != nullptr, "Invalid Unit detected.\n");
    // A caster outside the record belongs to no union.
    if (BattleUnit_IsDeadOfRow(Target, T) != 0 ||
        BattleRecord_UnionOfUnit(Caster) != BattleRecord_UnionOfUnit(Target) || !BattleUnit_FindRow(Caster))
        return Damage;
    // Not dead: the target's row is enabled.
    const int32 Hp = T->km_hp_now;
    // With 40 HP, damage 55 is lowered to 39 and leaves 1 HP, while damage 39 passes unchanged. A
    // target at 1 HP gets damage 0.
    return appWrapSub(Hp, Damage) < 1 ? Hp - 1 : Damage;
}
BATTLE_FUNCTION(BattleUnit_AddDamageCorrection, 3)

int32 BattleUnit_CalcDamage()
{
    return -1;
}
BATTLE_FUNCTION(BattleUnit_CalcDamage, 0)

int32 BattleUnit_DropItem(int32 Unit)
{
    if (Unit < PLAYER_UNIT_COUNT)
        return 0;
    const int32 Result = BattleReward_Lot(Unit);
    if (Result == 0 || Result == 1)
        return Result;
    Battle_Assert(0, "Script_BattleReward_Lot() : Invalid value return.(rv = %d)", Result);
    return 0;
}
BATTLE_FUNCTION(BattleUnit_DropItem, 1)

int32 BattleUnit_IsSpecialTargetUnit(int32 Unit)
{
    if (Unit < PLAYER_UNIT_COUNT)
        return 0;
    const int32 Monster = BattleUnit_Get_sBTL_MONS(Unit);
    if (Monster < 0)
    {
        Battle_Assert(0, "Invalid sBTL_MONS detected.(unitIdx = %d, m = %d)\n", Unit, Monster);
        return 0;
    }
    return BattleSPConditionEnd_CheckTargetMonster(Monster) != 0 ? 1 : 0;
}
BATTLE_FUNCTION(BattleUnit_IsSpecialTargetUnit, 1)

int32 BattleUnit_IsCaptureDeny(int32 Unit)
{
    const FUnitCharactersRow* C = _CharacterRow(Unit);
    // A character row that cannot be found answers 0, the same as a character that does not deny
    // capture.
    return C && C->km_capture_deny != 0 ? 1 : 0;
}
BATTLE_FUNCTION(BattleUnit_IsCaptureDeny, 1)

int32 BattleUnit_IsRagdollDeny(int32 Unit)
{
    const FUnitCharactersRow* C = _CharacterRow(Unit);
    return C && C->km_ragdoll_deny != 0 ? 1 : 0;
}
BATTLE_FUNCTION(BattleUnit_IsRagdollDeny, 1)

int32 BattleUnit_SetRagdollWeightParam(int32 Unit)
{
    const FUnitCharactersRow* C = _CharacterRow(Unit);
    if (!C)
        return -1;
    // Each breed stands once in the table, so the search ends at the first match even if the sex
    // test turns the rate down. Breed 0 with sex_type 0, or a breed not listed, makes no call at
    // all.
    for (const FRagdollRate& R : GRagdollRates)
        if (R.Breed == C->km_breed)
        {
            if (!R.bNeedsSex || C->km_sex_type != 0)
                Battle_Builtin(EBuiltin::_Prog_SetUnitRagdollWeightRate, 2, Unit, R.Rate);
            break;
        }
    return -1;
}
BATTLE_FUNCTION(BattleUnit_SetRagdollWeightParam, 1)

int32 BattleUnit_GetDemise(int32 Unit)
{
    if (Unit < PLAYER_UNIT_COUNT || Unit >= BATTLE_UNIT_COUNT)
        return -1;
    const FUnitBattleRow* R = BattleUnit_FindRow(Unit);
    if (!R || R->km_id_mons < 0)
        return -1;
    const FUnitMonsterRow* M = BattleUnitSource_MonsterRow(Unit);
    return M ? M->km_demise : -1;
}
BATTLE_FUNCTION(BattleUnit_GetDemise, 1)

int32 BattleUnit_GetWeaponDeadRagdollVorlId(int32 Unit, int32 SubFlag)
{
    const FWeaponKeys Keys = _WeaponKeys(Unit);
    Battle_Assert(Keys.Main != -1, "Invalid mainweapon detected.(unitid = %d)\n", Unit);
    if (SubFlag != 0)
    {
        Battle_Assert(Keys.Sub != -1, "Invalid subweapon detected.(not equip)(unitid = %d)\n", Unit);
        Battle_Assert(Weapon_CheckIsShield(Keys.Sub) != 0,
                      "Invalid subweapon detected.(kind error)(unitId = %d)\n", Unit);
        // In this branch the sheet test alone chooses between a timeline and -1; the main weapon
        // plays no part in the result.
        const bool bOnSheet = _KeySheet(Keys.Sub) == EquipmentSheet;
        Battle_Assert(bOnSheet, "Invalid sid detected.(sid = %d, subWeaponid = %d)\n", _KeySheet(Keys.Sub),
                      Keys.Sub);
        return bOnSheet ? _DeadVorl(Keys.Sub) : -1;
    }
    // No main weapon: nothing to read the timeline from.
    if (_KeySheet(Keys.Main) != EquipmentSheet)
        return -1;
    // A shield is left out of the draw, since its timeline is asked for through SubFlag. The draw
    // needs a sub weapon that is no shield and lies on the equipment sheet.
    if (Keys.Sub == -1 || Weapon_CheckIsShield(Keys.Sub) != 0 || _KeySheet(Keys.Sub) != EquipmentSheet)
        return _DeadVorl(Keys.Main);
    const int32 MainVorl = _DeadVorl(Keys.Main);
    const int32 SubVorl = _DeadVorl(Keys.Sub);
    const int32 Pick = Battle_Random(2);
    Battle_Assert(Pick >= 0 && Pick <= 1, "random error.\n");
    return Pick == 0 ? MainVorl : SubVorl;
}
BATTLE_FUNCTION(BattleUnit_GetWeaponDeadRagdollVorlId, 2)

int32 BattleUnit_GetWeaponAttrVorlId(int32 Unit)
{
    const int32 Key = _WeaponKeys(Unit).Main;
    Battle_Assert(Key != -1, "Invalid mainweapon detected.(unitid = %d)\n", Unit);
    if (Key == -1)
        return -1;
    const bool bOnSheet = _KeySheet(Key) == EquipmentSheet;
    Battle_Assert(bOnSheet, "Invalid sheet id detected.\n");
    if (!bOnSheet)
        return -1;
    const auto* E = BattleRecord_FindRowReported<const FQuorPlanDataequipment_dataSt>(
        EquipmentSheet, _KeyRow(Key), "Invalid equipment_data row detected.(%d)\n");
    // The weapon leads to an impression row and that row to the timeline. A negative impression
    // means none and returns before the second reporting lookup.
    const int32 Impress = E ? int32(E->km_impress_row) : -1;
    if (Impress < 0)
        return -1;
    const auto* I = BattleRecord_FindRowReported<const FQuorPlanDatabattle_specials_impressSt>(
        PLANDTID_battle_specials_impress, Impress, "Invalid battle_specials_impress row detected.(%d)\n");
    return I ? int32(I->km_attr_vorl_id) : -1;
}
BATTLE_FUNCTION(BattleUnit_GetWeaponAttrVorlId, 1)

int32 BattleUnitPlayer_Growth_AfterBattle()
{
    const auto* Rank =
        BattleRecord_FindRow<const FQuorPlanDatat_battle_rank_calcSt>(PLANDTID_t_battle_rank_calc, 0);
    const int32 Count = Rank ? int32(Rank->km_entered_monster_count) : 0;
    const int32 Total = Rank ? int32(Rank->km_entered_monster_level_total) : 0;
    // The mean is rounded down: a level total of 50 over 3 monsters gives 16. It is 0 when the row
    // is missing or either number is not positive, which also keeps the division from a zero
    // count.
    const int32 Mean = Count > 0 && Total > 0 ? Total / Count : 0;
    bool bFirst = true;
    // The walk stops at the first index without a row. Monster indices are visited too, but
    // _GrowsAfterBattle turns them away.
    for (int32 Unit = 0; Unit < BATTLE_UNIT_COUNT && BattleUnit_FindRow(Unit); ++Unit)
    {
        if (!_GrowsAfterBattle(Unit))
            continue;
        UnitGrowth_AfterBattle(Unit, Mean);
        // The reserve members are handled once, right after the first unit that qualifies; if no
        // unit qualifies, this call is not made.
        if (bFirst)
            UnitGrowthParam_AfterBattle_ReserveMember_All(Unit);
        bFirst = false;
    }
    return -1;
}
BATTLE_FUNCTION(BattleUnitPlayer_Growth_AfterBattle, 0)
