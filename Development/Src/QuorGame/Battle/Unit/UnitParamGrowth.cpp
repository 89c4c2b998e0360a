/*
 * Turns a character's growth types, impressions, formation position and weapons into parameter
 * values. Base values come from walking the growth records one level at a time; now and formation
 * values start from a base, add the impression gains in whole units and may then be scaled by
 * position. Apart from the two exp setters, the functions here return their result without storing
 * it. The now and formation calculations read the stored base, so a caller must store a new base
 * before asking for them. A failed lookup becomes a null record, an empty span or an unchanged
 * value, and the calculation carries on with that.
 */
#include "Development/Src/QuorGame/Battle/Unit/UnitParamGrowth.h"

#include "Development/Src/QuorGame/Battle/Common/BattleBuiltin.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Party/BattlePartyServices.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleImpressParam.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitRecord.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitServices.h"
#include "Development/Src/QuorGame/Battle/Unit/EquipmentValue.h"
#include "Development/Src/QuorGame/Battle/Unit/UnitParamAccess.h"
#include "Platform/Core/Math.h"
#include "Platform/Core/WrapMath.h"

namespace
{
using FGrowthRecord = FQuorPlanDatat_cast_unit_growth_paraSt;

constexpr int32 BandLevels = 100;
constexpr int32 ExpCapLevel = 99;
constexpr int32 NowImpressSlots = 8;
// The formation count takes in the eight now slots plus one more, so an impression in slot 8
// affects formation values only.
constexpr int32 JinImpressSlots = 9;
constexpr int32 ApChargeKind = 2;
constexpr int32 NoTalkBonusType = 5;

// The growth records of a growth type: its row of unit_growth_para read as
// runs of level records. Empty for a growth type that is not a row.
struct FGrowthRecords
{
    const uint8* First = nullptr;
    int32 Stride = 0;
    int32 Count = 0;

    const FGrowthRecord* At(int32 Record) const
    {
        return Record >= 0 && Record < Count ? reinterpret_cast<const FGrowthRecord*>(First + Record * Stride)
                                             : nullptr;
    }
};

FGrowthRecords _Records(int32 GrowthType)
{
    const UQuorPlanDataBase* Set = PlanData_GetSheetSet();
    if (!Set || !Set->IsValidSheet(PLANDTID_unit_growth_para))
        return {};
    const FQuorPlanSheet& S = Set->Sheets[SIZE_T(PLANDTID_unit_growth_para)];
    // The stride must cover a whole record; this also keeps the division below from ever dividing
    // by zero.
    if (GrowthType < 0 || GrowthType >= S.RowCount || S.CastStride < int32(sizeof(FGrowthRecord)) ||
        S.CastBase < 0)
        return {};
    // Only records that lie wholly inside the row.
    const int32 Fit = (S.RowSize - S.CastBase - int32(sizeof(FGrowthRecord))) / S.CastStride + 1;
    return {S.GetRow(GrowthType) + S.CastBase, S.CastStride, Clamp(S.CastCount, 0, Max(Fit, 0))};
}

// Record of level Level in its band, -1 for a level outside 1-255.
int32 _RecordOfLevel(int32 Level)
{
    if (Level < 1 || Level > UNIT_PARAM_LEVEL_MAX)
        return -1;
    // Each band starts again at record 0: level 100 gives 99, level 101 gives 0 and level 255
    // gives 54. The band itself is lost here, so the caller must pair the record with the growth
    // type of the same band.
    return (Level - 1) % BandLevels;
}

const FGrowthRecord* _LevelRecord(int32 GrowthType, int32 Level)
{
    // A level outside 1-255 arrives as record -1, which At answers with null, so a bad level and a
    // bad growth type share one report. The temporary holds only a pointer into the sheet, so the
    // record outlives it.
    const FGrowthRecord* R = _Records(GrowthType).At(_RecordOfLevel(Level));
    if (!R)
        Battle_Assert(0, "Invalid growth record (growth_type = %d, level = %d)\n", GrowthType, Level);
    return R;
}

// Level 1 lies in the first band. The exp functions use this growth type throughout, because they
// work with levels 1-99 only.
int32 _FirstBandType(int32 Unit, int32 Type)
{
    return UnitParam_GetGrowthType(Unit, Type, 1);
}

// The growth types of a character's three bands for the type.
std::array<int32, UNIT_GROWTH_BAND_COUNT> _BandTypes(int32 Pc, int32 Type)
{
    std::array<int32, UNIT_GROWTH_BAND_COUNT> Types{};
    // Asks at levels 1, 101 and 201, the first level of each band.
    for (int32 Band = 0; Band < UNIT_GROWTH_BAND_COUNT; ++Band)
        Types[size_t(Band)] = UnitParam_GetGrowthType_Raw(Pc, Type, Band * BandLevels + 1);
    return Types;
}

bool _IsParamType(int32 Type)
{
    return Type >= 0 && Type < UNIT_PARAM_TYPE_COUNT;
}

std::span<const int16> _ImpressSlots(const FUnitParamRow& R, int32 Count)
{
    // Count is not checked against the array, so km_add_impress must hold at least JinImpressSlots
    // entries.
    return std::span<const int16>(R.km_add_impress, size_t(Count));
}

std::span<const int16> _Slots(int32 Unit, int32 Count)
{
    const FUnitParamRow* R = UnitParam_FindRow(Unit);
    // Without a row the empty span makes the gain 0, leaving callers with Base / 100.
    return R ? _ImpressSlots(*R, Count) : std::span<const int16>();
}

int32 _ParamPlus(int32 Unit, int32 Base, int32 Kind, int32 Slots)
{
    return UnitParamGrowth_ImpressGain(_Slots(Unit, Slots), Base, Kind);
}

// Gain + Base / 100 with the impressions of the now or formation slots.
int32 _WithImpressions(int32 Unit, int32 Base, int32 Kind, int32 Slots)
{
    return UnitParamGrowth_WithImpressions(_Slots(Unit, Slots), Base, Kind);
}

// A defence base x 100 with the impressions of its kind.
int32 _AttrDef(int32 Unit, int32 Type, int32 Slots)
{
    // Defence bases are stored in whole units, while the impression formulas expect hundredths. A
    // base of 50 goes in as 5000; one 10 % impression gains 5 and the result is 55.
    return _WithImpressions(Unit, appWrapMul(UnitParam_GetAttrDef_Base(Unit, Type), 100),
                            UnitParam_Convert_AttrDefType_to_BtlimpressType(Type), Slots);
}
int32 _AtkTypeDef(int32 Unit, int32 Type, int32 Slots)
{
    return _WithImpressions(Unit, appWrapMul(UnitParam_GetAtkTypeDef_Base(Unit, Type), 100),
                            UnitParam_Convert_AtkTypeDef_to_BtlimpressType(Type), Slots);
}

} // namespace

// The start value counts as the value before level 1, so level 1 already applies record 0. Level
// 102 takes all 100 steps of the first band and two of the second. Each step truncates and feeds
// the next, so the steps cannot be merged into one factor.
int32 UnitParamGrowth_Grow(int32 Start, const std::array<int32, UNIT_GROWTH_BAND_COUNT>& BandTypes,
                           int32 Level)
{
    if (Level < 1)
        return 1;
    int32 Value = Start;
    const int32 Last = Min(Level, UNIT_PARAM_LEVEL_MAX);
    for (int32 Band = 0; Band < UNIT_GROWTH_BAND_COUNT && Band * BandLevels < Last; ++Band)
    {
        const FGrowthRecords Records = _Records(BandTypes[size_t(Band)]);
        const int32 Steps = Min(Last - Band * BandLevels, BandLevels);
        // A band with too few records is reported once, with its first missing level. Its existing
        // steps still apply and the next bands still run.
        if (Steps > Records.Count)
            Battle_Assert(0, "Invalid growth record (growth_type = %d, level = %d)\n",
                          BandTypes[size_t(Band)], Band * BandLevels + Records.Count + 1);
        for (int32 Record = 0; Record < Min(Steps, Records.Count); ++Record)
            Value = UnitParam_CalcParam_Raw(Value, Records.At(Record)->km_hosei);
    }
    // The walk has already stopped at 255, so the value returned is that of level 255.
    if (Level > UNIT_PARAM_LEVEL_MAX)
        Battle_Assert(0, "Invalid param_level(%d)!", Level);
    return Value;
}

int32 UnitParamGrowth_ImpressGain(std::span<const int16> Slots, int32 Base, int32 Kind)
{
    int32 Sum = 0;
    bool bAny = false;
    for (const int16 Impress : Slots)
    {
        // -1 marks an empty slot.
        if (Impress == -1)
            continue;
        const int32 Percent = BtlImpress_GetParam(Impress, Kind);
        if (Percent > 0)
        {
            Sum = appWrapAdd(Sum, UnitParam_CalcParamDif(Base, Percent));
            bAny = true;
        }
    }
    // The minimum applies to the total, not to each impression. With base 500 a 10 % impression
    // gains 5 - 5 = 0, so one or two of them both give 1. Without a positive percentage the gain
    // stays 0.
    return bAny && Sum < 1 ? 1 : Sum;
}

int32 UnitParamGrowth_WithImpressions(std::span<const int16> Slots, int32 Base, int32 Kind)
{
    return UnitParam_CalcParamAddDif(Base, UnitParamGrowth_ImpressGain(Slots, Base, Kind));
}

int32 UnitParam_GetNeedExp_Raw(int32 GrowthType, int32 Level)
{
    const FGrowthRecord* R = _LevelRecord(GrowthType, Level);
    return R ? R->km_need_exp : 0;
}
// The number equals the function's parameter count, here and in the registrations below; keep the
// two in step.
BATTLE_FUNCTION(UnitParam_GetNeedExp_Raw, 2)

int32 UnitParam_GetParamHosei(int32 GrowthType, int32 Level)
{
    const FGrowthRecord* R = _LevelRecord(GrowthType, Level);
    return R ? R->km_hosei : 0;
}
BATTLE_FUNCTION(UnitParam_GetParamHosei, 2)

int32 UnitParam_GetNeedExp(int32 Unit, int32 Type, int32 Level)
{
    // Level is used twice: to choose the band's growth type and to find the record within that
    // band.
    return UnitParam_GetNeedExp_Raw(UnitParam_GetGrowthType(Unit, Type, Level), Level);
}
BATTLE_FUNCTION(UnitParam_GetNeedExp, 3)

int32 UnitParam_GetParamLv_ByExp(int32 Unit, int32 Type, int32 Exp)
{
    const FGrowthRecords Records = _Records(_FirstBandType(Unit, Type));
    // Searching downward finds the highest level whose need is met. With needs of 0, 100 and 250
    // for levels 1-3 and higher needs above, 180 exp gives level 2. Missing records are skipped
    // without a report, and exp below every need still gives 1.
    for (int32 Level = ExpCapLevel; Level >= 1; --Level)
    {
        const FGrowthRecord* R = Records.At(Level - 1);
        if (R && R->km_need_exp <= Exp)
            return Level;
    }
    return 1;
}
BATTLE_FUNCTION(UnitParam_GetParamLv_ByExp, 3)

int32 UnitParam_SetParam_Exp(int32 Unit, int32 Type, int32 Exp)
{
    // An invalid type skips the cap lookup and goes straight to the store function, which reports
    // it.
    if (!_IsParamType(Type))
        return UnitParam_StoreParamExp(Unit, Type, Exp);
    // A growth type without a level-99 record reads a cap of 0, so any exp is then stored as 0.
    const int32 Cap = UnitParam_GetNeedExp_Raw(_FirstBandType(Unit, Type), ExpCapLevel);
    return UnitParam_StoreParamExp(Unit, Type, Clamp(Exp, 0, Max(Cap, 0)));
}
BATTLE_FUNCTION(UnitParam_SetParam_Exp, 3)

int32 UnitParam_SetParam_Exp2nd(int32 BattleUnit, int32 Type, int32 Exp)
{
    const FUnitBattleRow* B = BattleUnit_FindRow(BattleUnit);
    const int32 Character = B ? B->km_id_pc : -1;
    // The cap needs the character's growth type. If the type is invalid or no party row is found,
    // Exp passes on unclamped.
    if (_IsParamType(Type) && BattleRecord_FindRow<FUnitParamRow>(PLANDTID_t_unit_param, Character))
    {
        const int32 Cap = UnitParam_GetNeedExp_Raw(_FirstBandType(Character, Type), ExpCapLevel);
        Exp = Clamp(Exp, 0, Max(Cap, 0));
    }
    return UnitParam_StoreParamExp2nd(BattleUnit, Type, Exp);
}
BATTLE_FUNCTION(UnitParam_SetParam_Exp2nd, 3)

int32 UnitParam_CalcParam_IgnoreNakamaTalk(int32 Unit, int32 Type, int32 Level)
{
    if (!_IsParamType(Type))
    {
        Battle_Assert(0, "Invalid param_type (%d)", Type);
        return 0;
    }
    const FUnitParamRow* R = UnitParam_FindRow(Unit);
    if (!R)
        return 0;
    // The start value and growth types come from the unit_battle_pc row, not from the party
    // record's stored base.
    const int32 Pc = R->km_btl_pc_id;
    return UnitParamGrowth_Grow(UnitParam_GetParamStart_Raw(Pc, Type), _BandTypes(Pc, Type), Level);
}
BATTLE_FUNCTION(UnitParam_CalcParam_IgnoreNakamaTalk, 3)

int32 UnitParam_CalcParam(int32 Unit, int32 Type, int32 Level)
{
    const int32 Value = UnitParam_CalcParam_IgnoreNakamaTalk(Unit, Type, Level);
    // The growth call above has already reported an invalid type, so the row lookup is skipped for
    // one.
    const FUnitParamRow* R = _IsParamType(Type) ? UnitParam_FindRow(Unit) : nullptr;
    if (!R || R->km_nakama_talk_bonus != 1 || Type == NoTalkBonusType)
        return Value;
    // -1 means the character has no talk bonus row, which leaves the grown value as it is.
    const int32 Row =
        UnitGrowthParam_NakamaTalkBonus_GetSlabel_define_battle_sys_nakama_talk_Raw(R->km_btl_pc_id);
    return Row == -1 ? Value
                     : UnitGrowthParam_NakamaTalkBonus_CalcBonusParam_Raw(
                           Value, UnitGrowthParam_NakamaTalkBonus_GetParamBonus_Raw(Row, Type));
}
BATTLE_FUNCTION(UnitParam_CalcParam, 3)

int32 UnitParam_CalcParam_Raw(int32 Value, int32 PerMille)
{
    // Multiplies before dividing to keep precision: 12345 at 50 per mille adds 617 and gives
    // 12962. The product wraps past 2147483647, which a value of 999999 reaches at 2148 per mille.
    return appWrapAdd(Value, appWrapMul(Value, PerMille) / 1000);
}
BATTLE_FUNCTION(UnitParam_CalcParam_Raw, 2)

int32 UnitParam_CalcApChargeBase_Raw(int32 Start, int32 ApBase)
{
    // ApBase is in hundredths, so each 10 whole AP add one point: 12345 adds 12.
    return appWrapAdd(Start, ApBase / 1000);
}
BATTLE_FUNCTION(UnitParam_CalcApChargeBase_Raw, 2)

int32 UnitParam_CalcApChargeBase(int32 Unit)
{
    return UnitParam_CalcApChargeBase_Raw(UnitParam_GetApChargeStart(Unit), UnitParam_GetParam_Base(Unit, 1));
}
BATTLE_FUNCTION(UnitParam_CalcApChargeBase, 1)

int32 UnitParam_CalcParamDif(int32 Base, int32 Percent)
{
    // Subtracts two already truncated whole values, so the gain depends on where the base lies.
    // Base 12345 at 10 % gives 135 - 123 = 12; base 190 gives 2 - 1 = 1, although 10 % of it is
    // only 0.19.
    return appWrapSub(appWrapMul(Base, appWrapAdd(Percent, 100)) / 100 / 100, Base / 100);
}
BATTLE_FUNCTION(UnitParam_CalcParamDif, 2)

int32 UnitParam_CalcParamAddDif(int32 Base, int32 Gain)
{
    return appWrapAdd(Gain, Base / 100);
}
BATTLE_FUNCTION(UnitParam_CalcParamAddDif, 2)

int32 UnitParam_CalcParam_GetParamPlus_Now(int32 Unit, int32 Base, int32 Kind)
{
    return _ParamPlus(Unit, Base, Kind, NowImpressSlots);
}
BATTLE_FUNCTION(UnitParam_CalcParam_GetParamPlus_Now, 3)

int32 UnitParam_CalcParam_GetParamPlus_Jin(int32 Unit, int32 Base, int32 Kind)
{
    return _ParamPlus(Unit, Base, Kind, JinImpressSlots);
}
BATTLE_FUNCTION(UnitParam_CalcParam_GetParamPlus_Jin, 3)

int32 UnitParam_CalcParam_JinPositionHosei_Raw(int32 Value, int32 Formation, int32 Slot, int32 Kind)
{
    return appWrapMul(Value, BattleJin_GetPositionHosei(Formation, Slot, Kind)) / 100;
}
BATTLE_FUNCTION(UnitParam_CalcParam_JinPositionHosei_Raw, 4)

int32 UnitParam_CalcParam_JinPositionHosei(int32 Unit, int32 Kind, int32 Value)
{
    // Kind is a parameter type here (2-4 are STR, MGC and SPD) or an equipment value id, not an
    // impression kind, where 2 means AP charge. Other kinds return before any lookup.
    const bool bScaled = (Kind >= 2 && Kind <= 4) || (Kind >= 100 && Kind <= 103);
    const FUnitParamRow* R = bScaled ? UnitParam_FindRow(Unit) : nullptr;
    if (!R)
        return Value;
    const int32 Union = R->km_union_id;
    const FUnionParamRow* U = BattleRecord_FindRow<FUnionParamRow>(PLANDTID_t_union_param, Union);
    if (!U || !BattleRecord_FindRow<FQuorPlanDatabattle_jin_dataSt>(PLANDTID_battle_jin_data, U->km_jin_id))
        return Value;
    return UnitParam_CalcParam_JinPositionHosei_Raw(Value, U->km_jin_id, PlayerUnion_SearchUnit(Union, Unit),
                                                    Kind);
}
BATTLE_FUNCTION(UnitParam_CalcParam_JinPositionHosei, 3)

int32 UnitParam_CalcParam_Now(int32 Unit, int32 Type)
{
    // The parameter base is already in hundredths, so unlike AP charge and the defences it is not
    // multiplied by 100.
    return _WithImpressions(Unit, UnitParam_GetParam_Base(Unit, Type),
                            UnitParam_Convert_UnitParamType_to_BtlImpressType(Type), NowImpressSlots);
}
BATTLE_FUNCTION(UnitParam_CalcParam_Now, 2)

int32 UnitParam_CalcApCharge_Now(int32 Unit)
{
    // Works from the start charge and the stored AP base, not from the stored AP charge base.
    return _WithImpressions(Unit, appWrapMul(UnitParam_CalcApChargeBase(Unit), 100), ApChargeKind,
                            NowImpressSlots);
}
BATTLE_FUNCTION(UnitParam_CalcApCharge_Now, 1)

int32 UnitParam_CalcParam_AttrDef_Now(int32 Unit, int32 Type)
{
    return _AttrDef(Unit, Type, NowImpressSlots);
}
BATTLE_FUNCTION(UnitParam_CalcParam_AttrDef_Now, 2)

int32 UnitParam_CalcParam_AtkTypeDef_Now(int32 Unit, int32 Type)
{
    return _AtkTypeDef(Unit, Type, NowImpressSlots);
}
BATTLE_FUNCTION(UnitParam_CalcParam_AtkTypeDef_Now, 2)

int32 UnitParam_CalcParam_Jin(int32 Unit, int32 Type)
{
    // Impressions come first and the position percentage then scales the whole-unit sum, gains
    // included: 135 at 120 % gives 162.
    const int32 Value =
        _WithImpressions(Unit, UnitParam_GetParam_Base(Unit, Type),
                         UnitParam_Convert_UnitParamType_to_BtlImpressType(Type), JinImpressSlots);
    return UnitParam_CalcParam_JinPositionHosei(Unit, Type, Value);
}
BATTLE_FUNCTION(UnitParam_CalcParam_Jin, 2)

int32 UnitParam_CalcApCharge_Jin(int32 Unit)
{
    // AP charge gets no position scaling in formation, and neither do the two defence groups
    // below.
    return _WithImpressions(Unit, appWrapMul(UnitParam_CalcApChargeBase(Unit), 100), ApChargeKind,
                            JinImpressSlots);
}
BATTLE_FUNCTION(UnitParam_CalcApCharge_Jin, 1)

int32 UnitParam_CalcParam_AttrDef_Jin(int32 Unit, int32 Type)
{
    return _AttrDef(Unit, Type, JinImpressSlots);
}
BATTLE_FUNCTION(UnitParam_CalcParam_AttrDef_Jin, 2)

int32 UnitParam_CalcParam_AtkTypeDef_Jin(int32 Unit, int32 Type)
{
    return _AtkTypeDef(Unit, Type, JinImpressSlots);
}
BATTLE_FUNCTION(UnitParam_CalcParam_AtkTypeDef_Jin, 2)

int32 UnitParam_CalcEqParam_Base(int32 Unit, int32 Id)
{
    const FUnitParamRow* R = UnitParam_FindRow(Unit);
    if (!R)
        return 0;
    // A slot of -1 holds no weapon.
    const int32 Main = R->km_eq_id_main == -1 ? 0 : UnitEq_GetParam_Now(R->km_eq_id_main, Id);
    const FUnitEquipmentWeaponRow* Sub = R->km_eq_id_sub == -1
                                             ? nullptr
                                             : BattleRecord_FindRowReported<FUnitEquipmentWeaponRow>(
                                                   PLANDTID_t_unit_equipment_weapon, R->km_eq_id_sub,
                                                   "Invalid t_unit_equipment_weapon row (%d)\n");
    // The key is tested before the category lookup, so -1 is never passed to it. A sub weapon that
    // fails any test leaves the main value whole rather than halved.
    if (!Sub || Sub->km_eq_globalkey == -1 || Weapon_GetEqCategory_from_Globalkey(Sub->km_eq_globalkey) != 0)
        return Main;
    // An empty main slot counts as 0 in the mean: main 50 and sub 41 give 45, but sub 41 alone
    // gives 20.
    return appWrapAdd(Main, UnitEq_GetParam_Now(R->km_eq_id_sub, Id)) / 2;
}
BATTLE_FUNCTION(UnitParam_CalcEqParam_Base, 2)

int32 UnitParam_GetEqParam_Jin_Nise(int32 Unit, int32 Id)
{
    switch (Id)
    {
        case 100:
        case 101:
            return UnitParam_CalcParam_JinPositionHosei(Unit, Id, UnitParam_CalcEqParam_Base(Unit, Id));
        case 102:
        case 103:
            // Defences come from the stored formation value, so they change only once that has
            // been set, while the attacks above follow the weapons at once.
            return UnitParam_GetEqParam_Jin(Unit, Id);
        default:
            return 0;
    }
}
BATTLE_FUNCTION(UnitParam_GetEqParam_Jin_Nise, 2)
