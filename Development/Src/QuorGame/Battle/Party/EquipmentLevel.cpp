/*
 * Answers questions about a piece of equipment at a level, and about stored weapons, by reading
 * plan-data rows. A piece's row names its equipment_level row, whose record for the level supplies
 * the experience threshold, the parameter correction and the price correction; the parameter
 * functions scale the piece's byte by that correction and then cap it. Stored weapons keep their
 * own base values, and the refresh functions derive the capped now bytes from them. The read-outs
 * at the end take a numeric kind and dispatch on the key's sheet to whichever row holds the
 * answer. Parameter order 0-5 is shared by the tables here, so they must change together.
 */
#include "Development/Src/QuorGame/Battle/Party/EquipmentLevel.h"

#include "Development/Src/QuorGame/Battle/Common/BattleBuiltin.h"
#include "Development/Src/QuorGame/Battle/Common/BattleCommonHelpers.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Party/BattlePartyServices.h"
#include "Development/Src/QuorGame/Battle/Party/EquipmentData.h"
#include "Development/Src/QuorGame/Battle/Party/ItemKey.h"
#include "Development/Src/QuorGame/Battle/Unit/EquipmentValue.h"
#include "Platform/Core/Math.h"

#include <cstddef>

namespace
{
using FLevelRow = FQuorPlanDataequipment_levelSt;
using FStoreWeaponRow = FQuorPlanDatat_party_equipment_weaponSt;
using FStoreAccessoryRow = FQuorPlanDatat_party_equipment_accessorySt;
using FImpressRow = FQuorPlanDatabattle_specials_impressSt;

// One level record of an equipment_level row, as the row's generated members
// lay it out: need_exp_k, hosei_k, pad_k, price_hosei_k.
struct FLevelRecord
{
    // The field order and types mirror the generated row, because _LevelRecord casts the row's
    // memory to an array of this struct. Reordering or resizing a field breaks that cast, and the
    // assertions below stop the build when the layouts differ.
    s_int NeedExp;
    s_char Hosei;
    u_char Pad;
    u_short PriceHosei;
};
// Counts both ends of the range: 9 - (-9) + 1 = 19 records, indexed 0 to 18.
constexpr int32 LevelRecordCount = EQUIPMENT_LEVEL_MAX - EQUIPMENT_LEVEL_MIN + 1;
// The distance between two neighbouring thresholds proves the stride of the array view.
static_assert(offsetof(FLevelRow, km_need_exp_1) - offsetof(FLevelRow, km_need_exp_0) ==
              sizeof(FLevelRecord));
// A record offset can only equal a row offset if the first record starts at the very beginning of
// the row.
static_assert(offsetof(FLevelRow, km_hosei_0) == offsetof(FLevelRecord, Hosei));
static_assert(offsetof(FLevelRow, km_price_hosei_0) == offsetof(FLevelRecord, PriceHosei));
// Checking the last field of the last record, index 18, catches a row that has fewer levels or a
// gap somewhere in between.
static_assert(offsetof(FLevelRow, km_price_hosei_18) ==
              (LevelRecordCount - 1) * sizeof(FLevelRecord) + offsetof(FLevelRecord, PriceHosei));

// In percent, so 100 leaves a price as it is. The parameter correction works differently: there 0
// means unchanged, since 100 is added to it.
constexpr int32 NoPriceCorrection = 100;
// Bounds the index into km_skill_growth_hosei.
constexpr int32 SkillGrowthKinds = 9;

// The record of Level on a level row; nullptr for a bad row or level.
const FLevelRecord* _LevelRecord(int32 LevelRow, int32 Level)
{
    // Nothing is reported here, so callers that want a report make their own checks first. The
    // pointer leads into the row itself and is not a copy.
    const FLevelRow* R = BattleRecord_FindRow<const FLevelRow>(PLANDTID_equipment_level, LevelRow);
    if (!R || Weapon_IsInvalid_ItemLevel(Level))
        return nullptr;
    // Shifts the signed level to an array index: level -9 gives record 0, level 0 gives record 9
    // and level 9 gives record 18. The range check above must come first, or the arithmetic would
    // leave the row.
    return reinterpret_cast<const FLevelRecord*>(&R->km_need_exp_0) + (Level - EQUIPMENT_LEVEL_MIN);
}

// The piece's level record, with the reports of a bad row or level.
const FLevelRecord* _PieceLevelRecord(int32 Row, int32 Level)
{
    // The piece is checked before the level, so a call with both wrong reports only the piece.
    const FEquipmentDataRow* R = Equipment_FindRow(Row);
    if (!R)
    {
        Battle_Assert(0, "Invalid SLabel!(%d)", Row);
        return nullptr;
    }
    if (Weapon_IsInvalid_ItemLevel(Level))
    {
        Battle_Assert(0, "Invalid level!(%d)", Level);
        return nullptr;
    }
    // Row and level are good at this point. A piece whose level row cannot be found still yields
    // nullptr, without a report from this function.
    return _LevelRecord(R->km_level_row, Level);
}

// A value of the piece's level record; 0 for a bad row or level (reported).
template <class T> int32 _PieceLevelValue(int32 Row, int32 Level, T FLevelRecord::*Field)
{
    // T is deduced from the member pointer, so one body serves both the threshold and the signed
    // correction. The cast to int32 keeps the sign of a negative correction.
    const FLevelRecord* L = _PieceLevelRecord(Row, Level);
    return L ? int32(L->*Field) : 0;
}

// The stored values of a worn-weapon record and a store row, base and now,
// with the cap of the now byte, in parameter order.
template <class Row> struct TStoredParam
{
    // The base is a signed short and the now value an unsigned byte, which is why a plain
    // assignment between them would not do and each entry carries a cap.
    s_short Row::*Base;
    u_char Row::*Now;
    int32 Cap;
};
using FRecordParam = TStoredParam<FUnitEquipmentWeaponRow>;
using FStoreParam = TStoredParam<FStoreWeaponRow>;
// The index is the parameter number 0-5. This row type says guard and guard_ratio where the store
// row says def and eva, so the position, not the field name, ties the two tables together.
constexpr FRecordParam GRecordParams[EQUIPMENT_PARAM_COUNT] = {
    {&FUnitEquipmentWeaponRow::km_phy_atk_base, &FUnitEquipmentWeaponRow::km_phy_atk_now, 255},
    {&FUnitEquipmentWeaponRow::km_mgc_atk_base, &FUnitEquipmentWeaponRow::km_mgc_atk_now, 255},
    {&FUnitEquipmentWeaponRow::km_phy_guard_base, &FUnitEquipmentWeaponRow::km_phy_guard_now, 255},
    {&FUnitEquipmentWeaponRow::km_mgc_guard_base, &FUnitEquipmentWeaponRow::km_mgc_guard_now, 255},
    {&FUnitEquipmentWeaponRow::km_phy_guard_ratio_base, &FUnitEquipmentWeaponRow::km_phy_guard_ratio_now,
     100},
    {&FUnitEquipmentWeaponRow::km_mgc_guard_ratio_base, &FUnitEquipmentWeaponRow::km_mgc_guard_ratio_now,
     100}};
// Store-row counterpart of the table above. Weapon_GetParamBase_from_PartyWeapon also indexes it
// directly by kind, so reordering entries would change what a kind answers.
constexpr FStoreParam GStoreParams[EQUIPMENT_PARAM_COUNT] = {
    {&FStoreWeaponRow::km_phy_atk_base, &FStoreWeaponRow::km_phy_atk_now, 255},
    {&FStoreWeaponRow::km_mgc_atk_base, &FStoreWeaponRow::km_mgc_atk_now, 255},
    {&FStoreWeaponRow::km_phy_def_base, &FStoreWeaponRow::km_phy_def_now, 255},
    {&FStoreWeaponRow::km_mgc_def_base, &FStoreWeaponRow::km_mgc_def_now, 255},
    {&FStoreWeaponRow::km_phy_eva_base, &FStoreWeaponRow::km_phy_eva_now, 100},
    {&FStoreWeaponRow::km_mgc_eva_base, &FStoreWeaponRow::km_mgc_eva_now, 100}};

// Clamping comes before the narrowing cast; otherwise a base of 300 would wrap to 44 in the byte.
// With the cap it becomes 255, a ratio of 120 becomes 100, and a base of -5 becomes 0. The base
// itself is left alone, so repeating the refresh gives the same result.
template <class Row, std::size_t N> void _RefreshNow(Row& R, const TStoredParam<Row> (&Params)[N])
{
    for (const TStoredParam<Row>& P : Params)
        R.*P.Now = u_char(Clamp(int32(R.*P.Base), 0, P.Cap));
}

// The parameter at a level: the byte scaled by the level's correction, held
// to 0..BaseCap.
int32 _ParamAtLevel(int32 Row, int32 Level, u_char FEquipmentDataRow::*Field, int32 BaseCap)
{
    // A missing piece continues with a base of 0 after the report, so the result is 0. A bad level
    // on a good piece gets a correction of 0 from Weapon_GetLevelHosei, which yields the unscaled
    // byte.
    const FEquipmentDataRow* R = Equipment_FindRow(Row);
    if (!R)
        Battle_Assert(0, "Invalid SLabel!(%d)", Row);
    const int32 Base = R ? int32(R->*Field) : 0;
    const int32 Value = Weapon_CalcParamBase(Base, Weapon_GetLevelHosei(Row, Level));
    // A correction below -100 makes the scaled value negative, and it is raised to 0 here.
    return Value < 0 ? 0 : Min(Value, BaseCap);
}

// The parameter as worn: weapons and shields only within -9..9.
int32 _ParamWorn(int32 Row, int32 Level, u_char FEquipmentDataRow::*Field, int32 BaseCap, int32 WornCap)
{
    // Testing the row first keeps a missing piece quiet here, whereas _ParamAtLevel would report
    // it.
    if (!Equipment_FindRow(Row))
        return 0;
    switch (Weapon_GetEqCategory_from_sEQ(Row))
    {
        case EQUIPMENT_CATEGORY_WEAPON:
        case EQUIPMENT_CATEGORY_SHIELD:
            // Returns 0 before the level lookup, so no report is made for these two categories.
            if (Weapon_IsInvalid_ItemLevel(Level))
                return 0;
            break;
        case EQUIPMENT_CATEGORY_ACCESSORY:
            // An accessory is not tested for its level. With a level such as 12, the lookup
            // reports it, the correction is 0, and a byte of 30 is answered as 30.
            break;
        default:
            return 0;
    }
    // Two caps apply in turn: BaseCap limits the scaled value, WornCap what the wearer gets. A
    // byte of 200 with a correction of 50 scales to 300 and is worn as 255.
    return Clamp(_ParamAtLevel(Row, Level, Field, BaseCap), 0, WornCap);
}

FUnitEquipmentWeaponRow* _Record(int32 Weapon)
{
    return BattleRecord_FindRow<FUnitEquipmentWeaponRow>(PLANDTID_t_unit_equipment_weapon, Weapon);
}
FStoreWeaponRow* _StoreWeapon(int32 StoreRow)
{
    return BattleRecord_FindRow<FStoreWeaponRow>(PLANDTID_t_party_equipment_weapon, StoreRow);
}

// Kinds that every filled weapon row answers from the piece it holds.
int32 _PieceKind(int32 Key, int32 Kind)
{
    // The key stored in the row is resolved to a piece first; a key that leads to no piece answers
    // -1 for all of these kinds. Kinds 250 and 251 are not among them and also give -1.
    const int32 Row = Equipment_RowOfKey(Key);
    if (Row < 0)
        return -1;
    switch (Kind)
    {
        case 102:
            return Weapon_GetSize_Raw(Row);
        case 103:
            return ItemCommon_GetSellPrice_Eq(Row);
        case 104:
            return CustomiseBreak_GetBreakCost(Row);
        case 10000:
            return Weapon_GetDefaultSortId(Row);
        default:
            return -1;
    }
}

// The read-out of a worn record or a store row holding Key: its stored
// values (Base of a parameter), experience and level, else the piece's; -1
// for an empty row.
template <class FBase> int32 _StoredReadOut(int32 Key, int32 Exp, int32 Level, int32 Kind, FBase Base)
{
    if (Key == -1)
        return -1;
    // Base is called only with 0-5, so the callables passed in may use the number as a table index
    // without checking it.
    if (Kind >= 0 && Kind < EQUIPMENT_PARAM_COUNT)
        return Base(Kind);
    switch (Kind)
    {
        case 100:
            return Exp;
        case 101:
            return Level;
        default:
            return _PieceKind(Key, Kind);
    }
}
} // namespace

// Answers an int32 flag where 1 means invalid, so a true result is the failure case.
int32 Weapon_IsInvalid_ItemLevel(int32 Level)
{
    return Level < EQUIPMENT_LEVEL_MIN || Level > EQUIPMENT_LEVEL_MAX ? 1 : 0;
}
BATTLE_FUNCTION(Weapon_IsInvalid_ItemLevel, 1)

int32 Weapon_GetLevel_EqGrowthType(int32 LevelRow, int32 Exp)
{
    // Probes level 0, which is in range by definition, so nullptr can only mean a missing row.
    // This single check lets the loop dereference each record without testing it.
    if (!_LevelRecord(LevelRow, 0))
        return 0;
    // The search starts at -8 because -9 is the floor: its own threshold is never read. Thresholds
    // must rise with the level, as the first larger one ends the search. With 100 for -8 and 250
    // for -7, Exp 99 gives -9, Exp 100 gives -8 and Exp 250 reaches at least -7.
    for (int32 Level = EQUIPMENT_LEVEL_MIN + 1; Level <= EQUIPMENT_LEVEL_MAX; ++Level)
        if (_LevelRecord(LevelRow, Level)->NeedExp > Exp)
            return Level - 1;
    return EQUIPMENT_LEVEL_MAX;
}
BATTLE_FUNCTION(Weapon_GetLevel_EqGrowthType, 2)

int32 Weapon_GetLevel_Slabel(int32 Row, int32 Exp)
{
    const FEquipmentDataRow* R = Equipment_FindRow(Row);
    if (!R)
    {
        Battle_Assert(0, "Invalid equip index (%d)", Row);
        return -1;
    }
    return Weapon_GetLevel_EqGrowthType(R->km_level_row, Exp);
}
BATTLE_FUNCTION(Weapon_GetLevel_Slabel, 2)

int32 Weapon_GetLevel(int32 Key, int32 Exp)
{
    if (Key == -1)
        return -1;
    // The two failure values differ: an empty key is -1, while a key without a piece row gives 0,
    // which is also an ordinary level.
    const int32 Row = Equipment_RowOfSheetKey(Key);
    return Row < 0 ? 0 : Weapon_GetLevel_Slabel(Row, Exp);
}
BATTLE_FUNCTION(Weapon_GetLevel, 2)

int32 Weapon_CalcExp(int32 Row, int32 Level)
{
    return _PieceLevelValue(Row, Level, &FLevelRecord::NeedExp);
}
BATTLE_FUNCTION(Weapon_CalcExp, 2)

int32 Weapon_CalcExp_from_Globalkey(int32 Key, int32 Level)
{
    const int32 Row = Equipment_RowOfSheetKey(Key);
    return Row < 0 ? 0 : Weapon_CalcExp(Row, Level);
}
BATTLE_FUNCTION(Weapon_CalcExp_from_Globalkey, 2)

int32 Weapon_GetLevelHosei(int32 Row, int32 Level)
{
    return _PieceLevelValue(Row, Level, &FLevelRecord::Hosei);
}
BATTLE_FUNCTION(Weapon_GetLevelHosei, 2)

// A level outside -9..9 answers 100 on purpose: it has no record, and 100 %
// sells the piece at its buy price where a correction of 10000 would ask a
// hundred times that.
int32 Weapon_GetPriceHosei_Raw(int32 LevelRow, int32 Level)
{
    const FLevelRecord* L = _LevelRecord(LevelRow, Level);
    return L ? L->PriceHosei : NoPriceCorrection;
}
BATTLE_FUNCTION(Weapon_GetPriceHosei_Raw, 2)

int32 Weapon_GetPriceHosei(int32 Key, int32 Level)
{
    const FEquipmentDataRow* R = Equipment_FindRow(Equipment_RowOfKey(Key));
    // A negative level row marks a piece without level data and is settled here before any lookup
    // is made with it.
    if (!R || R->km_level_row < 0)
        return NoPriceCorrection;
    return Weapon_GetPriceHosei_Raw(R->km_level_row, Level);
}
BATTLE_FUNCTION(Weapon_GetPriceHosei, 2)

#define VDK_EQUIPMENT_PARAM_DEFINE(Name, Field, BaseCap, WornCap)                                            \
    int32 Weapon_Calc##Name##_Base(int32 Row, int32 Level)                                                   \
    {                                                                                                        \
        return _ParamAtLevel(Row, Level, &FEquipmentDataRow::Field, BaseCap);                                \
    }                                                                                                        \
    BATTLE_FUNCTION(Weapon_Calc##Name##_Base, 2)                                                             \
    int32 Weapon_Get##Name(int32 Row, int32 Level)                                                           \
    {                                                                                                        \
        return _ParamWorn(Row, Level, &FEquipmentDataRow::Field, BaseCap, WornCap);                          \
    }                                                                                                        \
    BATTLE_FUNCTION(Weapon_Get##Name, 2)                                                                     \
    int32 Weapon_Get##Name##_Raw(int32 Row)                                                                  \
    {                                                                                                        \
        const FEquipmentDataRow* R = Equipment_FindRow(Row);                                                 \
        if (!R)                                                                                              \
            Battle_Assert(0, "Invalid SLabel!(%d)", Row);                                                    \
        return R ? int32(R->Field) : 0;                                                                      \
    }                                                                                                        \
    BATTLE_FUNCTION(Weapon_Get##Name##_Raw, 1)
VDK_EQUIPMENT_PARAMS(VDK_EQUIPMENT_PARAM_DEFINE)
#undef VDK_EQUIPMENT_PARAM_DEFINE

namespace
{
using FWornParam = int32 (*)(int32 Row, int32 Level);
// Expands to the address of the worn getter, so read-outs by kind give the value with the worn cap
// applied.
#define VDK_EQUIPMENT_PARAM_WORN(Name, Field, BaseCap, WornCap) &Weapon_Get##Name,
// The order of VDK_EQUIPMENT_PARAMS sets the index. A seventh entry there without a larger
// EQUIPMENT_PARAM_COUNT fails to compile, but a larger count without an entry leaves a null
// pointer that the kind check would let through.
constexpr FWornParam GWornParams[EQUIPMENT_PARAM_COUNT] = {VDK_EQUIPMENT_PARAMS(VDK_EQUIPMENT_PARAM_WORN)};
#undef VDK_EQUIPMENT_PARAM_WORN
} // namespace

int32 Weapon_CalcParamBase(int32 Value, int32 Hosei)
{
    // Multiplies before dividing to keep precision, and the division drops the fraction toward
    // zero. A value of 15 with a correction of -10 gives 15 * 90 / 100 = 13, and a correction of 0
    // gives the value back.
    return appWrapMul(Value, appWrapAdd(Hosei, 100)) / 100;
}
BATTLE_FUNCTION(Weapon_CalcParamBase, 2)

int32 Weapon_CalcParamNow(int32 Value)
{
    return Value;
}
BATTLE_FUNCTION(Weapon_CalcParamNow, 1)

int32 Weapon_RoundMinMax(int32 Min, int32 Value, int32 Max)
{
    // The lower bound is tested first, which decides the result for crossed bounds: with Min 5 and
    // Max 3, a value of 4 gives 5 and a value of 6 gives 3.
    return Value < Min ? Min : (Value > Max ? Max : Value);
}
BATTLE_FUNCTION(Weapon_RoundMinMax, 3)

int32 Weapon_UpdateParam(int32 Weapon)
{
    // The result is -1 whether or not the record exists, so it says nothing about success.
    if (FUnitEquipmentWeaponRow* R = _Record(Weapon))
        _RefreshNow(*R, GRecordParams);
    return -1;
}
BATTLE_FUNCTION(Weapon_UpdateParam, 1)

int32 Weapon_UpdateUnitEqParam(int32 Unit)
{
    const FUnitParamRow* R = BattleRecord_FindRow<const FUnitParamRow>(PLANDTID_t_unit_param, Unit);
    if (!R)
        return -1;
    // The two hands are refreshed independently, and a hand without a record is passed over
    // without affecting the other.
    Weapon_UpdateParam(R->km_eq_id_main);
    Weapon_UpdateParam(R->km_eq_id_sub);
    return -1;
}
BATTLE_FUNCTION(Weapon_UpdateUnitEqParam, 1)

int32 Weapon_PartyEq_MakeNowParam(int32 StoreRow)
{
    FStoreWeaponRow* R = _StoreWeapon(StoreRow);
    // An empty store slot, marked by key -1, keeps its bytes untouched.
    if (R && R->km_globalkey != -1)
        _RefreshNow(*R, GStoreParams);
    return -1;
}
BATTLE_FUNCTION(Weapon_PartyEq_MakeNowParam, 1)

int32 Weapon_GetSkillGrowthHosei_Raw(int32 Row, int32 Kind)
{
    // The kind becomes an array index below, so it is rejected before the piece is looked up. A
    // missing piece gives the same 0 but no warning.
    if (Kind < 0 || Kind >= SkillGrowthKinds)
    {
        Battle_Builtin(EBuiltin::_Prog_Warning, 3, 0, "Invalid growth_param! (%d)", Kind);
        return 0;
    }
    const FEquipmentDataRow* R = Equipment_FindRow(Row);
    return R ? int32(R->km_skill_growth_hosei[Kind]) : 0;
}
BATTLE_FUNCTION(Weapon_GetSkillGrowthHosei_Raw, 2)

int32 Weapon_GetSkillGrowthHosei(int32 Key, int32 Kind)
{
    return Equipment_ForKey(Key, 0, Weapon_GetSkillGrowthHosei_Raw, Kind);
}
BATTLE_FUNCTION(Weapon_GetSkillGrowthHosei, 2)

int32 Weapon_GetParamBase_from_EqData(int32 Row, int32 Level, int32 Kind)
{
    // For an equipment_data row nothing is stored, so the parameter is computed from the level the
    // caller passes in.
    if (Kind >= 0 && Kind < EQUIPMENT_PARAM_COUNT)
        return GWornParams[Kind](Row, Level);
    switch (Kind)
    {
        case 100:
            return Weapon_CalcExp(Row, Level);
        case 101:
            // The level is handed back as given, without a range check.
            return Level;
        case 102:
            return Weapon_GetSize_Raw(Row);
        case 103:
        case 250:
            return ItemCommon_GetSellPrice_Eq(Row);
        case 104:
        case 251:
            return CustomiseBreak_GetBreakCost(Row);
        case 10000:
            return Weapon_GetDefaultSortId(Row);
        default:
            // The accessory read-out needs the piece to have an impress row, so a piece without
            // one answers -1 here.
            return Kind >= 200 && Kind <= 205 ? Accessory_GetParam_from_EqData(Row, Kind) : -1;
    }
}
BATTLE_FUNCTION(Weapon_GetParamBase_from_EqData, 3)

int32 Weapon_GetParamBase_from_PartyWeapon(int32 StoreRow, int32 Kind)
{
    const FStoreWeaponRow* R = _StoreWeapon(StoreRow);
    return R ? _StoredReadOut(R->km_globalkey, R->km_exp, R->km_level, Kind,
                              [R](int32 Param) { return int32(R->*GStoreParams[Param].Base); })
             : -1;
}
BATTLE_FUNCTION(Weapon_GetParamBase_from_PartyWeapon, 2)

int32 Weapon_GetParamBase_from_UnitWeapon(int32 Weapon, int32 Kind)
{
    const FUnitEquipmentWeaponRow* R = _Record(Weapon);
    return R ? _StoredReadOut(R->km_eq_globalkey, R->km_eq_exp, R->km_eq_lv, Kind,
                              [Weapon](int32 Param) { return UnitEq_GetParam_Base(Weapon, 100 + Param); })
             : -1;
}
BATTLE_FUNCTION(Weapon_GetParamBase_from_UnitWeapon, 2)

int32 Accessory_GetParam_from_EqData(int32 Row, int32 Kind)
{
    const FEquipmentDataRow* R = Equipment_FindRow(Row);
    // This test comes before the switch, so a piece without an impress row answers -1 even for its
    // sell price, break cost and sort id.
    if (!R || R->km_impress_row == -1)
        return -1;
    switch (Kind)
    {
        case 103:
        case 250:
            return ItemCommon_GetSellPrice_Eq(Row);
        case 104:
        case 251:
            return CustomiseBreak_GetBreakCost(Row);
        case 10000:
            return R->km_default_sort_id;
        default:
            break;
    }
    // Guards the index into km_param below: kinds 200 to 205 map to entries 0 to 5, so 203 reads
    // entry 3.
    if (Kind < 200 || Kind > 205)
        return -1;
    const FImpressRow* I =
        BattleRecord_FindRow<const FImpressRow>(PLANDTID_battle_specials_impress, R->km_impress_row);
    return I ? int32(I->km_param[Kind - 200]) : -1;
}
BATTLE_FUNCTION(Accessory_GetParam_from_EqData, 2)

int32 Accessory_GetParam_from_PartyAcce(int32 StoreRow, int32 Kind)
{
    const FStoreAccessoryRow* R =
        BattleRecord_FindRow<const FStoreAccessoryRow>(PLANDTID_t_party_equipment_accessory, StoreRow);
    if (!R || R->km_globalkey == -1)
        return -1;
    // The store row holds only a key, so the answer comes from the piece behind it, with -1 as the
    // fallback.
    return Equipment_ForKey(R->km_globalkey, -1, Accessory_GetParam_from_EqData, Kind);
}
BATTLE_FUNCTION(Accessory_GetParam_from_PartyAcce, 2)

namespace
{
// The read-outs that both key forms share, by the key's sheet; -1 for a
// sheet neither answers.
int32 _SharedReadOut(int32 Sheet, int32 Row, int32 Kind)
{
    // Row is the row part of the key and belongs to the given sheet, so each case must pass it to
    // a function that reads that same sheet.
    switch (Sheet)
    {
        case PLANDTID_t_customise_impro_target:
            return CustomiseImpro_GetParam(Row, Kind);
        case PLANDTID_t_customise_list:
            return Customise_GetParam(Row, Kind);
        case PLANDTID_t_party_equipment_accessory:
            return Accessory_GetParam_from_PartyAcce(Row, Kind);
        case PLANDTID_t_shop_goods_list:
            return ShopMakeList_GetParam(Row, Kind);
        default:
            return -1;
    }
}
} // namespace

int32 Weapon_GetParamBase_from_Globalkey(int32 Key, int32 Level, int32 Kind)
{
    const int32 Sheet = ItemKey_Sheet(Key);
    const int32 Row = ItemKey_Row(Key);
    // Level is used only for a key that points at equipment_data. The other sheets answer without
    // it; stored weapons, for instance, report the level held in their own row.
    switch (Sheet)
    {
        case PLANDTID_equipment_data:
            return Weapon_GetParamBase_from_EqData(Row, Level, Kind);
        case PLANDTID_t_party_equipment_weapon:
            return Weapon_GetParamBase_from_PartyWeapon(Row, Kind);
        case PLANDTID_t_unit_equipment_weapon:
            return Weapon_GetParamBase_from_UnitWeapon(Row, Kind);
        default:
            return _SharedReadOut(Sheet, Row, Kind);
    }
}
BATTLE_FUNCTION(Weapon_GetParamBase_from_Globalkey, 3)

int32 Accessory_GetParam_from_Globalkey(int32 Key, int32 Kind)
{
    const int32 Sheet = ItemKey_Sheet(Key);
    const int32 Row = ItemKey_Row(Key);
    // Keys of carried or worn weapons are not handled in this form; they reach the default of
    // _SharedReadOut and give -1.
    return Sheet == PLANDTID_equipment_data ? Accessory_GetParam_from_EqData(Row, Kind)
                                            : _SharedReadOut(Sheet, Row, Kind);
}
BATTLE_FUNCTION(Accessory_GetParam_from_Globalkey, 2)
