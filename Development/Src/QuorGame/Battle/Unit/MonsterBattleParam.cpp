/*
 * Works out a monster's battle values from its unit_battle_monster row and the impressions of the
 * battle unit that plays it. Mons picks the row with the base numbers, while Unit picks the
 * impression slots, so the two indexes are not interchangeable. A computed parameter goes from the
 * base value, scaled to hundredths, through growth for the level and then through the impressions.
 * The Base and Now functions use eight impression slots and the Jin functions nine; otherwise they
 * share the same helpers. The plain getters skip growth and impressions, and nothing here stores
 * into a row.
 */
#include "Development/Src/QuorGame/Battle/Unit/MonsterBattleParam.h"

#include "Development/Src/QuorGame/Battle/Common/BattleBuiltin.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Party/BattlePartyServices.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitRecord.h"
#include "Development/Src/QuorGame/Battle/Unit/UnitParamAccess.h"
#include "Development/Src/QuorGame/Battle/Unit/UnitParamGrowth.h"
#include "Platform/Core/WrapMath.h"

#include <span>

namespace
{
using FAttributeRow = FQuorPlanDatabattle_specials_attributeSt;

// Both counts start from slot 0, so the Jin functions see the same eight slots plus slot 8.
// km_add_impress has to hold at least nine entries, as _Slots takes the count unchecked.
constexpr int32 NowImpressSlots = 8;
constexpr int32 JinImpressSlots = 9;
// Position of km_ap_base in the list of _BaseOf.
constexpr int32 ApType = 1;
// An impression kind, not a parameter type: it goes to the impression helpers directly, without
// the conversion _Param makes.
constexpr int32 ApChargeKind = 2;

const FUnitMonsterRow* _MonsRow(int32 Mons)
{
    return BattleRecord_FindRowReported<FUnitMonsterRow>(PLANDTID_unit_battle_monster, Mons,
                                                         "Invalid unit_battle_monster row (%d)\n");
}
// Does the row lookup once for the simple getters. Otherwise is the answer for a missing row:
// callers pass -1 for ids and the equipment style, and 0 for the rest.
template <class F> int32 _ReadMons(int32 Mons, int32 Otherwise, F Read)
{
    const FUnitMonsterRow* R = _MonsRow(Mons);
    return R ? Read(*R) : Otherwise;
}

// Base values by parameter type, whole units.
int32 _BaseOf(const FUnitMonsterRow& R, int32 Type)
{
    // The order defines the parameter types: 0 hp, 1 ap, 2 str, 3 mgc, 4 spd, 5 unq.
    // km_growth_type is indexed with the same type, so the two must stay in step.
    const int32 Values[] = {R.km_hp_base,  R.km_ap_base,  R.km_str_base,
                            R.km_mgc_base, R.km_spd_base, R.km_unq_base};
    const int32* V = BattleUnit_CodeEntry(std::span<const int32>(Values), 0, Type);
    return V ? *V : 0;
}

// km_growth_type is a flat array holding all bands of type 0, then those of type 1, and so on;
// band 1 of type 2 is entry 2 * UNIT_GROWTH_BAND_COUNT + 1. Type isn't checked here, so callers
// must have done it.
std::array<int32, UNIT_GROWTH_BAND_COUNT> _BandTypes(const FUnitMonsterRow& R, int32 Type)
{
    std::array<int32, UNIT_GROWTH_BAND_COUNT> Types{};
    for (int32 Band = 0; Band < UNIT_GROWTH_BAND_COUNT; ++Band)
        Types[size_t(Band)] = R.km_growth_type[Type * UNIT_GROWTH_BAND_COUNT + Band];
    return Types;
}

// The grown base value (hundredths) of the type at the level.
int32 _Grown(const FUnitMonsterRow& R, int32 Type, int32 Level)
{
    // Scaling comes before growth, so a base of 45 enters as 4500 and growth can work in fractions
    // of a point.
    return UnitParamGrowth_Grow(appWrapMul(_BaseOf(R, Type), 100), _BandTypes(R, Type), Level);
}

// The battle unit's impression slots 0-7 or 0-8; none (and a report) for a
// unit outside the record.
std::span<const int16> _Slots(int32 Unit, int32 Count)
{
    const FUnitBattleRow* R = BattleUnit_FindRow(Unit);
    if (!R)
    {
        Battle_Assert(0, "Invalid unit index detected.(unitIdx = %d)\n", Unit);
        // The empty span is still handed on, so after the report the calculation continues with no
        // slots.
        return {};
    }
    // A view into the unit's row, not a copy; the callers use it at once and don't keep it.
    return std::span<const int16>(R->km_add_impress, size_t(Count));
}

// Needs no monster row, because the caller supplies Base itself.
int32 _ImpressPlus(int32 Unit, int32 Base, int32 Kind, int32 Slots)
{
    return UnitParamGrowth_ImpressGain(_Slots(Unit, Slots), Base, Kind);
}

// Last step of _Param, _ApCharge and _Defence, which all hand over Base in hundredths.
int32 _WithImpressions(int32 Unit, int32 Base, int32 Kind, int32 Slots)
{
    return UnitParamGrowth_WithImpressions(_Slots(Unit, Slots), Base, Kind);
}

int32 _Param(int32 Unit, int32 Mons, int32 Level, int32 Type, int32 Slots)
{
    // Protects the growth array from a bad type, and answers 0 without a report.
    if (Type < 0 || Type >= UNIT_PARAM_TYPE_COUNT)
        return 0;
    // The unit is looked up only once the monster row is found, so a bad Mons reports just the
    // row.
    const FUnitMonsterRow* R = _MonsRow(Mons);
    return R ? _WithImpressions(Unit, _Grown(*R, Type, Level),
                                UnitParam_Convert_UnitParamType_to_BtlImpressType(Type), Slots)
             : 0;
}

int32 _ApCharge(int32 Unit, int32 Mons, int32 Level, int32 Slots)
{
    const FUnitMonsterRow* R = _MonsRow(Mons);
    if (!R)
        return 0;
    // The charge is derived from the AP grown to Level but without impressions, so the slots act
    // once, on the finished charge. The factor 100 brings the result to the scale of the other
    // values.
    const int32 Charge =
        appWrapMul(UnitParam_CalcApChargeBase_Raw(R->km_ap_charge_base, _Grown(*R, ApType, Level)), 100);
    return _WithImpressions(Unit, Charge, ApChargeKind, Slots);
}

// A defence of the row times 100 with the impressions of kind First + type.
template <auto Field, int32 Count>
int32 _Defence(int32 Unit, int32 Mons, int32 Type, int32 First, int32 Slots)
{
    // Count is the bound that belongs to Field, so the two template arguments must be changed
    // together.
    if (Type < 0 || Type >= Count)
        return 0;
    const FUnitMonsterRow* R = _MonsRow(Mons);
    // Example: attribute type 3 with a stored 20 passes 2000 and kind 103; attack type 1 passes
    // kind 201.
    return R ? _WithImpressions(Unit, appWrapMul((R->*Field)[Type], 100), First + Type, Slots) : 0;
}

// A bad monster row is reported, but a character id that names no row quietly gives null, unlike
// in _CharacterRow.
const FUnitCharactersRow* _CharacterOf(int32 Mons)
{
    const FUnitMonsterRow* R = _MonsRow(Mons);
    return R ? BattleRecord_FindRow<FUnitCharactersRow>(PLANDTID_unit_characters, R->km_chara_id) : nullptr;
}
const FUnitCharactersRow* _CharacterRow(int32 Character)
{
    return BattleRecord_FindRowReported<FUnitCharactersRow>(PLANDTID_unit_characters, Character,
                                                            "Invalid unit_characters row (%d)\n");
}
} // namespace

int32 UnitBtlMons_GetCharaId(int32 Mons)
{
    return _ReadMons(Mons, -1, [](const FUnitMonsterRow& R) { return int32(R.km_chara_id); });
}
BATTLE_FUNCTION(UnitBtlMons_GetCharaId, 1)

int32 UnitBtlMons_GetCLass(int32 Mons)
{
    return _ReadMons(Mons, -1, [](const FUnitMonsterRow& R) { return int32(R.km_class_id); });
}
BATTLE_FUNCTION(UnitBtlMons_GetCLass, 1)

int32 UnitBtlMons_GetEquip(int32 Mons, int32 Slot)
{
    // Also guards Rows below, which has four entries: the slot count must not grow beyond it.
    if (Slot < 0 || Slot >= UNIT_START_EQUIP_SLOT_COUNT)
        return -1;
    return _ReadMons(Mons, -1,
                     [Slot](const FUnitMonsterRow& R)
                     {
                         const int32 Rows[] = {R.km_eq_main, R.km_eq_sub, R.km_eq_acce1, R.km_eq_acce2};
                         return Rows[Slot];
                     });
}
BATTLE_FUNCTION(UnitBtlMons_GetEquip, 2)

int32 UnitBtlMons_GetEquipLevel(int32 Mons, int32 Slot)
{
    // Only the main and sub weapons have a level; the accessory slots 2 and 3 answer 0.
    if (Slot != 0 && Slot != 1)
        return 0;
    return _ReadMons(Mons, 0,
                     [Slot](const FUnitMonsterRow& R)
                     { return int32(Slot == 0 ? R.km_eq_main_lv : R.km_eq_sub_lv); });
}
BATTLE_FUNCTION(UnitBtlMons_GetEquipLevel, 2)

int32 UnitBtlMons_GetEquipGlobalkey(int32 Mons, int32 Slot)
{
    // The -1 of a bad slot or row is passed on untested, so the key lookup decides the answer for
    // it.
    return UnitParam_EquipmentGlobalKey(UnitBtlMons_GetEquip(Mons, Slot));
}
BATTLE_FUNCTION(UnitBtlMons_GetEquipGlobalkey, 2)

int32 UnitBtlMons_GetEqStyle(int32 Mons)
{
    return _ReadMons(Mons, -1, [](const FUnitMonsterRow& R) { return int32(R.km_eq_style); });
}
BATTLE_FUNCTION(UnitBtlMons_GetEqStyle, 1)

int32 UnitBtlMons_GetBaseParam(int32 Mons, int32 Type)
{
    if (Type < 0 || Type >= UNIT_PARAM_TYPE_COUNT)
        return 0;
    // In hundredths, so a base of 45 answers 4500, with neither growth nor impressions.
    return _ReadMons(Mons, 0, [Type](const FUnitMonsterRow& R) { return appWrapMul(_BaseOf(R, Type), 100); });
}
BATTLE_FUNCTION(UnitBtlMons_GetBaseParam, 2)

int32 UnitBtlMons_GetBaseParamGrowthType(int32 Mons, int32 Type, int32 Level)
{
    if (Type < 0 || Type >= UNIT_PARAM_TYPE_COUNT || Level > UNIT_PARAM_LEVEL_MAX)
        return 0;
    // The upper ends are inclusive: level 100 is band 0, 101 and 200 are band 1, 201 is band 2.
    // There is no lower limit, so level 0 reads band 0.
    const int32 Band = Level <= 100 ? 0 : Level <= 200 ? 1 : 2;
    return _ReadMons(Mons, 0, [&](const FUnitMonsterRow& R) { return _BandTypes(R, Type)[size_t(Band)]; });
}
BATTLE_FUNCTION(UnitBtlMons_GetBaseParamGrowthType, 3)

int32 UnitBtlMons_GetBaseApCharge(int32 Mons)
{
    // The stored number as it is, not in hundredths as from the CalcApCharge functions.
    return _ReadMons(Mons, 0, [](const FUnitMonsterRow& R) { return int32(R.km_ap_charge_base); });
}
BATTLE_FUNCTION(UnitBtlMons_GetBaseApCharge, 1)

int32 UnitBtlMons_GetBaseAttrDef(int32 Mons, int32 Type)
{
    if (Type < 0 || Type >= UNIT_ATTR_TYPE_COUNT)
        return 0;
    // Whole units straight from the row; the CalcAttrDef functions multiply the same field by 100.
    return _ReadMons(Mons, 0, [Type](const FUnitMonsterRow& R) { return int32(R.km_attr_def[Type]); });
}
BATTLE_FUNCTION(UnitBtlMons_GetBaseAttrDef, 2)

int32 UnitBtlMons_GetBaseAtkTypeDef(int32 Mons, int32 Type)
{
    if (Type < 0 || Type >= UNIT_ATK_TYPE_COUNT)
        return 0;
    return _ReadMons(Mons, 0, [Type](const FUnitMonsterRow& R) { return int32(R.km_type_def[Type]); });
}
BATTLE_FUNCTION(UnitBtlMons_GetBaseAtkTypeDef, 2)

int32 UnitBtlMons_GetBaseTension(int32 Mons)
{
    return _ReadMons(Mons, 0, [](const FUnitMonsterRow& R) { return int32(R.km_tension); });
}
BATTLE_FUNCTION(UnitBtlMons_GetBaseTension, 1)

int32 UnitBtlMons_GetTensionStyle(int32 Mons)
{
    return _ReadMons(Mons, 0, [](const FUnitMonsterRow& R) { return int32(R.km_tension_style); });
}
BATTLE_FUNCTION(UnitBtlMons_GetTensionStyle, 1)

int32 UnitBtlMons_GetBreed(int32 Mons)
{
    const FUnitCharactersRow* C = _CharacterOf(Mons);
    return C ? C->km_breed : -1;
}
BATTLE_FUNCTION(UnitBtlMons_GetBreed, 1)

int32 UnitBtlMons_GetBreedCategory(int32 Mons)
{
    const FUnitCharactersRow* C = _CharacterOf(Mons);
    return C ? C->km_breed_category : -1;
}
BATTLE_FUNCTION(UnitBtlMons_GetBreedCategory, 1)

int32 UnitBtlMons_GetBreed_Raw(int32 Character)
{
    // Takes a unit_characters row directly, where UnitBtlMons_GetBreed starts from a monster row.
    const FUnitCharactersRow* C = _CharacterRow(Character);
    return C ? C->km_breed : -1;
}
BATTLE_FUNCTION(UnitBtlMons_GetBreed_Raw, 1)

int32 UnitBtlMons_GetBreedCategory_Raw(int32 Character)
{
    const FUnitCharactersRow* C = _CharacterRow(Character);
    return C ? C->km_breed_category : -1;
}
BATTLE_FUNCTION(UnitBtlMons_GetBreedCategory_Raw, 1)

int32 UnitBtlMons_GetWeaponAttrAtk(int32 Attribute, int32 Id)
{
    // Tested before the lookup, so Id - 200 stays within 0-3 and a bad id causes no report; id 202
    // reads entry 2.
    if (Id < 200 || Id > 203)
        return 0;
    const FAttributeRow* R = BattleRecord_FindRowReported<FAttributeRow>(
        PLANDTID_battle_specials_attribute, Attribute, "Invalid battle_specials_attribute row (%d)\n");
    return R ? R->km_attr_atk[Id - 200] : 0;
}
BATTLE_FUNCTION(UnitBtlMons_GetWeaponAttrAtk, 2)

int32 UnitBtlMons_GetWeaponParam(int32 Equipment, int32 Level, int32 Id)
{
    using FWeaponValue = int32 (*)(int32, int32);
    // Entries answer ids 100-105 in order, the same ids as UnitEq_GetParam_Base; 104 and 105 go to
    // the Eva functions here. The values come from the equipment and level, not from a weapon
    // instance.
    static constexpr FWeaponValue Values[] = {&Weapon_GetPhyAtk, &Weapon_GetMgcAtk, &Weapon_GetPhyDef,
                                              &Weapon_GetMgcDef, &Weapon_GetPhyEva, &Weapon_GetMgcEva};
    const FWeaponValue* Value = BattleUnit_CodeEntry(std::span<const FWeaponValue>(Values), 100, Id);
    return Value ? (*Value)(Equipment, Level) : 0;
}
BATTLE_FUNCTION(UnitBtlMons_GetWeaponParam, 3)

int32 UnitBtlMons_CalcParamPlus_Now(int32 Unit, int32 Base, int32 Kind)
{
    return _ImpressPlus(Unit, Base, Kind, NowImpressSlots);
}
BATTLE_FUNCTION(UnitBtlMons_CalcParamPlus_Now, 3)

int32 UnitBtlMons_CalcParamPlus_Jin(int32 Unit, int32 Base, int32 Kind)
{
    return _ImpressPlus(Unit, Base, Kind, JinImpressSlots);
}
BATTLE_FUNCTION(UnitBtlMons_CalcParamPlus_Jin, 3)

int32 UnitBtlMons_CalcParam_Base(int32 Unit, int32 Mons, int32 Level, int32 Type)
{
    // Base here still includes impressions from slots 0-7, unlike UnitBtlMons_GetBaseParam.
    return _Param(Unit, Mons, Level, Type, NowImpressSlots);
}
BATTLE_FUNCTION(UnitBtlMons_CalcParam_Base, 4)

int32 UnitBtlMons_CalcApCharge_Base(int32 Unit, int32 Mons, int32 Level)
{
    return _ApCharge(Unit, Mons, Level, NowImpressSlots);
}
BATTLE_FUNCTION(UnitBtlMons_CalcApCharge_Base, 3)

int32 UnitBtlMons_CalcAttrDef_Base(int32 Unit, int32 Mons, int32 Type)
{
    // Attribute defences use impression kinds from 100 up, attack type defences those from 200 up.
    return _Defence<&FUnitMonsterRow::km_attr_def, UNIT_ATTR_TYPE_COUNT>(Unit, Mons, Type, 100,
                                                                         NowImpressSlots);
}
BATTLE_FUNCTION(UnitBtlMons_CalcAttrDef_Base, 3)

int32 UnitBtlMons_CalcAtkTypeDef_Base(int32 Unit, int32 Mons, int32 Type)
{
    return _Defence<&FUnitMonsterRow::km_type_def, UNIT_ATK_TYPE_COUNT>(Unit, Mons, Type, 200,
                                                                        NowImpressSlots);
}
BATTLE_FUNCTION(UnitBtlMons_CalcAtkTypeDef_Base, 3)

int32 UnitBtlMons_CalcParam_Jin(int32 Unit, int32 Mons, int32 Level, int32 Formation, int32 Slot, int32 Type)
{
    const int32 Value = _Param(Unit, Mons, Level, Type, JinImpressSlots);
    // Only str, mgc and spd (types 2 to 4) depend on Formation and Slot, and they are adjusted
    // after the impressions. For hp, ap and unq both arguments are ignored.
    return Type >= 2 && Type <= 4 ? UnitParam_CalcParam_JinPositionHosei_Raw(Value, Formation, Slot, Type)
                                  : Value;
}
BATTLE_FUNCTION(UnitBtlMons_CalcParam_Jin, 6)

int32 UnitBtlMons_CalcApCharge_Jin(int32 Unit, int32 Mons, int32 Level)
{
    // Takes no formation or slot: the AP charge differs from the Base function only by the ninth
    // impression slot.
    return _ApCharge(Unit, Mons, Level, JinImpressSlots);
}
BATTLE_FUNCTION(UnitBtlMons_CalcApCharge_Jin, 3)

int32 UnitBtlMons_CalcAttrDef_Jin(int32 Unit, int32 Mons, int32 Type)
{
    return _Defence<&FUnitMonsterRow::km_attr_def, UNIT_ATTR_TYPE_COUNT>(Unit, Mons, Type, 100,
                                                                         JinImpressSlots);
}
BATTLE_FUNCTION(UnitBtlMons_CalcAttrDef_Jin, 3)

int32 UnitBtlMons_CalcAtkTypeDef_Jin(int32 Unit, int32 Mons, int32 Type)
{
    return _Defence<&FUnitMonsterRow::km_type_def, UNIT_ATK_TYPE_COUNT>(Unit, Mons, Type, 200,
                                                                        JinImpressSlots);
}
BATTLE_FUNCTION(UnitBtlMons_CalcAtkTypeDef_Jin, 3)
