/*
 * Reads and writes unit battle parameters through tables of field accessors: a type number picks
 * an entry, a stage picks one accessor of it, and the accessor reaches the member of the
 * t_unit_param row. Accessors that take a type check it before they look up the row, so a bad type
 * is reported without touching the record. Setters answer -1 whether or not they stored a value. A
 * second group reads start values from unit_battle_pc, either by row number (the _Raw forms) or
 * through the row number kept in the party record. The rest turns types into impression kinds.
 */
#include "Development/Src/QuorGame/Battle/Unit/UnitParamAccess.h"

#include "Development/Src/QuorGame/Battle/Common/BattleBuiltin.h"
#include "Development/Src/QuorGame/Battle/Common/BattleCommonHelpers.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitRecord.h"
#include "Platform/Core/Math.h"
#include "Platform/Core/WrapMath.h"

#include <array>
#include <span>
#include <type_traits>

namespace
{
// Each format takes one number, the rejected type or id, so a replacement text must keep exactly
// one %d.
constexpr const char* InvalidParamType = "Invalid param_type (%d)";
constexpr const char* InvalidAttrType = "Invalid attr type! (%d)";
constexpr const char* InvalidAtkType = "Invalid atk_type_id! (%d)";

// Base values are held in hundredths: 255 * 100 + 99 = 25599, the largest base whose whole part
// still fits the cap of 255 used for the now and formation stages.
constexpr int32 DefenceBaseCap = 25599;
// Shared by the now and formation stages of the defences and by the equipment values; raising it
// affects all of these setters.
constexpr int32 ByteCap = 255;
constexpr int32 ApChargeCap = 999;
// ap_charge_base holds 16 signed bits.
constexpr int32 ApChargeBaseCap = 32767;
// Id of the first GEqJin entry, so ids 100-103 map to entries 0-3.
constexpr int32 EqParamFirst = 100;

// One field of a row, read widened and written cut to its width.
template <class Row> struct TField
{
    // Plain function pointers give members of different widths one signature, which lets them sit
    // together in a constexpr table.
    int32 (*Read)(const Row&);
    void (*Write)(Row&, int32);
};
template <class Row, auto Field> int32 _Read(const Row& R)
{
    return int32(R.*Field);
}
template <class Row, auto Field> void _Write(Row& R, int32 Value)
{
    // The cast takes the member's declared type, so bits that don't fit are lost: 300 in an
    // unsigned 8-bit member would become 44. Setters that need a limit must clamp before calling
    // this.
    R.*Field = std::remove_reference_t<decltype(R.*Field)>(Value);
}
// Row and member are template arguments, so a misspelt or removed member stops the build instead
// of failing at run time.
#define VDK_FIELD(Row, Member)                                                                               \
    TField<Row>                                                                                              \
    {                                                                                                        \
        &_Read<Row, &Row::Member>, &_Write<Row, &Row::Member>                                                \
    }

using FParamField = TField<FUnitParamRow>;

// A table as a span of any length.
template <class T, size_t N> constexpr std::span<const T> _Span(const T (&Table)[N])
{
    // Template deduction doesn't convert an array to a span by itself; this wrapper lets the
    // helpers below deduce T and accept tables of any length.
    return Table;
}

// The stages of a parameter type and the caps of its setters.
struct FTypeFields
{
    // The accessors all have the same type, so swapping two of them in the initialiser still
    // compiles and silently reads the wrong stage.
    FParamField Exp, Level, Base, Now, Jin;
    // BaseCap is in hundredths and NowCap in whole units: for hp, 9999 * 100 + 99 = 999999. The
    // formation stage uses NowCap too.
    int32 BaseCap, NowCap;
};
// The stages of a defence.
struct FDefenceFields
{
    FParamField Base, Now, Jin;
};

// X(field prefix, base cap, now and formation cap), by parameter type.
#define VDK_UNIT_PARAM_TYPES(X)                                                                              \
    X(hp, 999999, 9999)                                                                                      \
    X(ap, 99999, 999)                                                                                        \
    X(str, 25599, 255)                                                                                       \
    X(mgc, 25599, 255)                                                                                       \
    X(spd, 25599, 255)                                                                                       \
    X(idn, 25599, 255)
// The initialiser is positional and must keep the member order of FTypeFields. The field names are
// pasted from the prefix, so each parameter needs the _exp, _level, _base, _now and _jin members.
#define VDK_TYPE_FIELDS(P, BaseCap, NowCap)                                                                  \
    FTypeFields{VDK_FIELD(FUnitParamRow, km_##P##_exp),                                                      \
                VDK_FIELD(FUnitParamRow, km_##P##_level),                                                    \
                VDK_FIELD(FUnitParamRow, km_##P##_base),                                                     \
                VDK_FIELD(FUnitParamRow, km_##P##_now),                                                      \
                VDK_FIELD(FUnitParamRow, km_##P##_jin),                                                      \
                BaseCap,                                                                                     \
                NowCap},
// The position in the list is the parameter type: 0 hp, 1 ap, 2 str, 3 mgc, 4 spd, 5 idn.
// Reordering the list changes what every type number means.
constexpr FTypeFields GParamTypes[] = {VDK_UNIT_PARAM_TYPES(VDK_TYPE_FIELDS)};
#undef VDK_TYPE_FIELDS

// The second experience lives in the battle unit's row, not in the party record, so its accessors
// are built on another row type.
#define VDK_EXP2(P) VDK_FIELD(FUnitBattleRow, km_##P##_exp2),
// Takes the caps only to fit the shared list and drops them; these fields have no limit here.
#define VDK_EXP2_OF_TYPE(P, BaseCap, NowCap) VDK_EXP2(P)
// Built from the same list as GParamTypes, which keeps the type order of both tables equal.
constexpr TField<FUnitBattleRow> GSecondExp[] = {VDK_UNIT_PARAM_TYPES(VDK_EXP2_OF_TYPE)};
#undef VDK_EXP2_OF_TYPE
#undef VDK_EXP2

// The trailing comma is part of the macro, so entries are written one after another without a
// separator.
#define VDK_DEFENCE(P)                                                                                       \
    FDefenceFields{VDK_FIELD(FUnitParamRow, km_##P##_base), VDK_FIELD(FUnitParamRow, km_##P##_now),          \
                   VDK_FIELD(FUnitParamRow, km_##P##_jin)},
// Order is the attribute type, 0-3; the impression conversion further down numbers its kinds in
// the same order.
constexpr FDefenceFields GAttrDefences[] = {VDK_DEFENCE(attr_def_zan) VDK_DEFENCE(attr_def_da)
                                                VDK_DEFENCE(attr_def_syo) VDK_DEFENCE(attr_def_kan)};
// Order is the attack type, 0-4.
constexpr FDefenceFields GAtkTypeDefences[] = {VDK_DEFENCE(type_def_fire) VDK_DEFENCE(
    type_def_thunder) VDK_DEFENCE(type_def_ice) VDK_DEFENCE(type_def_acid) VDK_DEFENCE(type_def_poison)};
#undef VDK_DEFENCE

// Reached by id rather than parameter type. The double underscore in km_ap_mgc__jin is the
// member's real spelling and must stay.
constexpr FParamField GEqJin[] = {
    VDK_FIELD(FUnitParamRow, km_ap_butsu_jin), VDK_FIELD(FUnitParamRow, km_ap_mgc__jin),
    VDK_FIELD(FUnitParamRow, km_dp_butsu_jin), VDK_FIELD(FUnitParamRow, km_dp_mgc_jin)};

// Ties the tables to the public counts, so a type added to only one side stops the build. The
// impression conversions check their ranges against the counts alone.
static_assert(std::size(GParamTypes) == UNIT_PARAM_TYPE_COUNT);
static_assert(std::size(GAttrDefences) == UNIT_ATTR_TYPE_COUNT);
static_assert(std::size(GAtkTypeDefences) == UNIT_ATK_TYPE_COUNT);

// Entry Type of a table; an invalid type is reported with Format.
template <class T> const T* _Entry(std::span<const T> Table, int32 Type, const char* Format)
{
    const T* E = BattleUnit_CodeEntry(Table, 0, Type);
    if (!E)
        Battle_Assert(0, Format, Type);
    // Null means the report has been made; callers only have to skip the row lookup and must not
    // report again.
    return E;
}

// Stage is a pointer to member that picks the accessor inside the entry, so one body serves all
// stages and both entry kinds. Otherwise is the answer for a bad type as well as for a missing
// row, and callers can't tell the two apart.
template <class T>
int32 _Get(int32 Unit, std::span<const T> Table, FParamField T::*Stage, int32 Type, const char* Format,
           int32 Otherwise)
{
    const T* E = _Entry(Table, Type, Format);
    const FUnitParamRow* R = E ? UnitParam_FindRow(Unit) : nullptr;
    return R ? (E->*Stage).Read(*R) : Otherwise;
}
// The value is clamped to 0..Cap before the write cuts it to the field's width, so a negative
// value stores 0 and an hp now value of 12000 stores 9999. Nothing is written for a bad type or a
// missing row.
template <class T>
int32 _Set(int32 Unit, std::span<const T> Table, FParamField T::*Stage, int32 Type, const char* Format,
           int32 Cap, int32 Value)
{
    const T* E = _Entry(Table, Type, Format);
    if (FUnitParamRow* R = E ? UnitParam_FindRow(Unit) : nullptr)
        (E->*Stage).Write(*R, Clamp(Value, 0, Cap));
    return -1;
}

// Looks the entry up without a report, because _SetParam calls this before _Set, which makes the
// report. The 0 for a bad type never reaches a field, as _Set finds no entry either.
int32 _TypeCap(int32 Type, int32 FTypeFields::*Cap)
{
    const FTypeFields* E = BattleUnit_CodeEntry(_Span(GParamTypes), 0, Type);
    return E ? E->*Cap : 0;
}

// Setter of a parameter stage with the type's cap.
int32 _SetParam(int32 Unit, int32 Type, int32 Value, FParamField FTypeFields::*Stage, int32 FTypeFields::*Cap)
{
    return _Set(Unit, _Span(GParamTypes), Stage, Type, InvalidParamType, _TypeCap(Type, Cap), Value);
}

const FUnitPcRow* _PcRow(int32 Pc)
{
    return BattleRecord_FindRowReported<FUnitPcRow>(PLANDTID_unit_battle_pc, Pc,
                                                    "Invalid unit_battle_pc row (%d)\n");
}
// Read may be a lambda or the Read pointer of a TField. It runs only with a found row, so it can
// use its argument without a test.
template <class F> int32 _ReadPc(int32 Pc, int32 Otherwise, F Read)
{
    const FUnitPcRow* R = _PcRow(Pc);
    return R ? Read(*R) : Otherwise;
}

} // namespace

// Returns the row itself, writable, so the setters change the party record in place. Null comes
// after a report, and each caller has to test for it.
FUnitParamRow* UnitParam_FindRow(int32 Unit)
{
    return BattleRecord_FindRowReported<FUnitParamRow>(PLANDTID_t_unit_param, Unit,
                                                       "Invalid t_unit_param row (%d)\n");
}

int32 UnitParam_GetParam_Exp(int32 Unit, int32 Type)
{
    return _Get(Unit, _Span(GParamTypes), &FTypeFields::Exp, Type, InvalidParamType, 0);
}
// The second argument is the number of parameters and has to change together with the signature.
BATTLE_FUNCTION(UnitParam_GetParam_Exp, 2)

int32 UnitParam_GetParam_Exp2nd(int32 BattleUnit, int32 Type)
{
    const TField<FUnitBattleRow>* E = _Entry(_Span(GSecondExp), Type, InvalidParamType);
    const FUnitBattleRow* R = E ? BattleUnit_FindRow(BattleUnit) : nullptr;
    // The unit is reported only when the type was good; with a bad type R is null as well, but
    // _Entry has already reported that.
    if (E && !R)
        Battle_Assert(0, "Invalid unit index detected.(unitIdx = %d)\n", BattleUnit);
    return R ? E->Read(*R) : 0;
}
BATTLE_FUNCTION(UnitParam_GetParam_Exp2nd, 2)

int32 UnitParam_StoreParamExp(int32 Unit, int32 Type, int32 Exp)
{
    // Doesn't go through _Set because experience has no cap: the value is stored as given, cut
    // only to the field's width.
    const FTypeFields* E = _Entry(_Span(GParamTypes), Type, InvalidParamType);
    if (FUnitParamRow* R = E ? UnitParam_FindRow(Unit) : nullptr)
        E->Exp.Write(*R, Exp);
    return -1;
}

// Counterpart of UnitParam_GetParam_Exp2nd on the battle unit's row. It takes a battle unit index,
// not a party record row, and stores the value without a limit.
int32 UnitParam_StoreParamExp2nd(int32 BattleUnit, int32 Type, int32 Exp)
{
    const TField<FUnitBattleRow>* E = _Entry(_Span(GSecondExp), Type, InvalidParamType);
    FUnitBattleRow* R = E ? BattleUnit_FindRow(BattleUnit) : nullptr;
    if (E && !R)
        Battle_Assert(0, "Invalid unit index detected.(unitIdx = %d)\n", BattleUnit);
    if (R)
        E->Write(*R, Exp);
    return -1;
}

int32 UnitParam_GetParam_Lv(int32 Unit, int32 Type)
{
    // A bad type or missing row reads as level 1, not 0, so callers always get a usable lowest
    // level from a failed lookup.
    return _Get(Unit, _Span(GParamTypes), &FTypeFields::Level, Type, InvalidParamType, 1);
}
BATTLE_FUNCTION(UnitParam_GetParam_Lv, 2)

int32 UnitParam_SetParam_Lv(int32 Unit, int32 Type, int32 Level)
{
    // The level is written without a range check, so the caller is responsible for passing one
    // that fits the field.
    const FTypeFields* E = _Entry(_Span(GParamTypes), Type, InvalidParamType);
    if (FUnitParamRow* R = E ? UnitParam_FindRow(Unit) : nullptr)
        E->Level.Write(*R, Level);
    return -1;
}
BATTLE_FUNCTION(UnitParam_SetParam_Lv, 3)

int32 UnitParam_GetParam_Base(int32 Unit, int32 Type)
{
    // In hundredths. The failure answer is 1 here and for the now stage but 0 for the formation
    // stage, so it can't be told from a stored 1.
    return _Get(Unit, _Span(GParamTypes), &FTypeFields::Base, Type, InvalidParamType, 1);
}
BATTLE_FUNCTION(UnitParam_GetParam_Base, 2)

int32 UnitParam_GetParam_Now(int32 Unit, int32 Type)
{
    return _Get(Unit, _Span(GParamTypes), &FTypeFields::Now, Type, InvalidParamType, 1);
}
BATTLE_FUNCTION(UnitParam_GetParam_Now, 2)

int32 UnitParam_GetParam_Jin(int32 Unit, int32 Type)
{
    // Answers 0 on failure, unlike the base and now stages.
    return _Get(Unit, _Span(GParamTypes), &FTypeFields::Jin, Type, InvalidParamType, 0);
}
BATTLE_FUNCTION(UnitParam_GetParam_Jin, 2)

int32 UnitParam_SetParam_Base(int32 Unit, int32 Type, int32 Value)
{
    // Value is in hundredths here and in whole units for the now and formation setters: a str of
    // 40 is passed as 4000 to this one and as 40 to those.
    return _SetParam(Unit, Type, Value, &FTypeFields::Base, &FTypeFields::BaseCap);
}
BATTLE_FUNCTION(UnitParam_SetParam_Base, 3)

int32 UnitParam_SetParam_Now(int32 Unit, int32 Type, int32 Value)
{
    return _SetParam(Unit, Type, Value, &FTypeFields::Now, &FTypeFields::NowCap);
}
BATTLE_FUNCTION(UnitParam_SetParam_Now, 3)

int32 UnitParam_SetParam_Jin(int32 Unit, int32 Type, int32 Value)
{
    // The formation stage has no cap of its own and shares the one of the now stage.
    return _SetParam(Unit, Type, Value, &FTypeFields::Jin, &FTypeFields::NowCap);
}
BATTLE_FUNCTION(UnitParam_SetParam_Jin, 3)

int32 UnitParam_SetParam_Base_GetMax(int32 Type)
{
    // For str this gives 25599, in hundredths. A bad type gives 0 without a report, in this
    // function and in the now form.
    return _TypeCap(Type, &FTypeFields::BaseCap);
}
BATTLE_FUNCTION(UnitParam_SetParam_Base_GetMax, 1)

int32 UnitParam_SetParam_Now_GetMax(int32 Type)
{
    return _TypeCap(Type, &FTypeFields::NowCap);
}
BATTLE_FUNCTION(UnitParam_SetParam_Now_GetMax, 1)

int32 UnitParam_IsMaxParamBase(int32 Unit, int32 Type)
{
    const FTypeFields* E = _Entry(_Span(GParamTypes), Type, InvalidParamType);
    const FUnitParamRow* R = E ? UnitParam_FindRow(Unit) : nullptr;
    // Equality is enough for values set through UnitParam_SetParam_Base, which clamps to this same
    // cap: an hp base of 1200000 is clamped to 999999 and then counts as the maximum. A bad type
    // or missing row answers 0.
    return R && E->Base.Read(*R) == E->BaseCap ? 1 : 0;
}
BATTLE_FUNCTION(UnitParam_IsMaxParamBase, 2)

// Defence accessors: X(name, table, invalid-type report).
#define VDK_UNIT_PARAM_DEFENCES(X)                                                                           \
    X(AttrDef, GAttrDefences, InvalidAttrType)                                                               \
    X(AtkTypeDef, GAtkTypeDefences, InvalidAtkType)
#define VDK_DEFINE_DEFENCE_STAGE(Name, Table, Format, Stage, Cap)                                            \
    int32 UnitParam_Get##Name##_##Stage(int32 Unit, int32 Type)                                              \
    {                                                                                                        \
        return _Get(Unit, _Span(Table), &FDefenceFields::Stage, Type, Format, 0);                            \
    }                                                                                                        \
    BATTLE_FUNCTION(UnitParam_Get##Name##_##Stage, 2)                                                        \
    int32 UnitParam_Set##Name##_##Stage(int32 Unit, int32 Type, int32 Value)                                 \
    {                                                                                                        \
        return _Set(Unit, _Span(Table), &FDefenceFields::Stage, Type, Format, Cap, Value);                   \
    }                                                                                                        \
    BATTLE_FUNCTION(UnitParam_Set##Name##_##Stage, 3)
#define VDK_DEFINE_DEFENCE(Name, Table, Format)                                                              \
    VDK_DEFINE_DEFENCE_STAGE(Name, Table, Format, Base, DefenceBaseCap)                                      \
    VDK_DEFINE_DEFENCE_STAGE(Name, Table, Format, Now, ByteCap)                                              \
    VDK_DEFINE_DEFENCE_STAGE(Name, Table, Format, Jin, ByteCap)
VDK_UNIT_PARAM_DEFENCES(VDK_DEFINE_DEFENCE)
#undef VDK_DEFINE_DEFENCE
#undef VDK_DEFINE_DEFENCE_STAGE

// Single fields of the party record. Getters: X(name, field); setters:
// X(name, field, cap), a cap of 0 storing the value as the field holds it.
#define VDK_UNIT_PARAM_FIELD_GETTERS(X)                                                                      \
    X(GetApCharge_Base, ap_charge_base)                                                                      \
    X(GetApCharge_Now, ap_charge_now)                                                                        \
    X(GetApCharge_Jin, ap_charge_jin)                                                                        \
    X(GetTensionBase, tension_base)                                                                          \
    X(GetTensionNow, tension_now)
#define VDK_UNIT_PARAM_FIELD_SETTERS(X)                                                                      \
    X(SetApCharge_Base, ap_charge_base, ApChargeBaseCap)                                                     \
    X(SetApCharge_Now, ap_charge_now, ApChargeCap)                                                           \
    X(SetApCharge_Jin, ap_charge_jin, ApChargeCap)                                                           \
    X(SetClass, class_id, 0)                                                                                 \
    X(SetTensionBase, tension_base, 0)
#define VDK_DEFINE_GETTER(Name, Field)                                                                       \
    int32 UnitParam_##Name(int32 Unit)                                                                       \
    {                                                                                                        \
        const FUnitParamRow* R = UnitParam_FindRow(Unit);                                                    \
        return R ? int32(R->km_##Field) : 0;                                                                 \
    }                                                                                                        \
    BATTLE_FUNCTION(UnitParam_##Name, 1)
#define VDK_DEFINE_SETTER(Name, Field, Cap)                                                                  \
    int32 UnitParam_##Name(int32 Unit, int32 Value)                                                          \
    {                                                                                                        \
        if (FUnitParamRow* R = UnitParam_FindRow(Unit))                                                      \
            _Write<FUnitParamRow, &FUnitParamRow::km_##Field>(*R, Cap > 0 ? Clamp(Value, 0, Cap) : Value);   \
        return -1;                                                                                           \
    }                                                                                                        \
    BATTLE_FUNCTION(UnitParam_##Name, 2)
VDK_UNIT_PARAM_FIELD_GETTERS(VDK_DEFINE_GETTER)
VDK_UNIT_PARAM_FIELD_SETTERS(VDK_DEFINE_SETTER)
#undef VDK_DEFINE_SETTER
#undef VDK_DEFINE_GETTER

int32 UnitParam_GetEqParam_Jin(int32 Unit, int32 Id)
{
    // An id outside 100-103 reads as 0 without a report; the setter below does report it.
    const FParamField* F = BattleUnit_CodeEntry(_Span(GEqJin), EqParamFirst, Id);
    const FUnitParamRow* R = F ? UnitParam_FindRow(Unit) : nullptr;
    return R ? F->Read(*R) : 0;
}
BATTLE_FUNCTION(UnitParam_GetEqParam_Jin, 2)

int32 UnitParam_SetEqParam_Jin(int32 Unit, int32 Id, int32 Value)
{
    const FParamField* F = BattleUnit_CodeEntry(_Span(GEqJin), EqParamFirst, Id);
    // The lookup itself makes no report, so the setter adds it. The row is then skipped, because F
    // is null.
    if (!F)
        Battle_Assert(0, InvalidParamType, Id);
    if (FUnitParamRow* R = F ? UnitParam_FindRow(Unit) : nullptr)
        F->Write(*R, Clamp(Value, 0, ByteCap));
    return -1;
}
BATTLE_FUNCTION(UnitParam_SetEqParam_Jin, 3)

int32 UnitParam_SetEqParam_Jin_GetMax(int32 Id)
{
    // Works as a validity test too: 255 for ids 100-103 and 0 for another id.
    return BattleUnit_CodeEntry(_Span(GEqJin), EqParamFirst, Id) ? ByteCap : 0;
}
BATTLE_FUNCTION(UnitParam_SetEqParam_Jin_GetMax, 1)

int32 UnitParam_RoundMinMax(int32 Min, int32 Value, int32 Max)
{
    // The lower bound is applied first, so Max wins when the bounds cross: Min 10, Value 5, Max 3
    // goes to 10 and then to 3.
    if (Value < Min)
        Value = Min;
    if (Value > Max)
        Value = Max;
    return Value;
}
BATTLE_FUNCTION(UnitParam_RoundMinMax, 3)

// ---- Start values of unit_battle_pc ----

namespace
{
// Start value fields by parameter type (whole units).
constexpr TField<FUnitPcRow> GStartParams[] = {
    VDK_FIELD(FUnitPcRow, km_hp_start),  VDK_FIELD(FUnitPcRow, km_ap_start),
    VDK_FIELD(FUnitPcRow, km_str_start), VDK_FIELD(FUnitPcRow, km_mgc_start),
    VDK_FIELD(FUnitPcRow, km_spd_start), VDK_FIELD(FUnitPcRow, km_unq_start)};
// UnitParam_GetGrowthType_Raw also uses this table as its type check, so its length guards the
// growth index as well.
static_assert(std::size(GStartParams) == UNIT_PARAM_TYPE_COUNT);

// Slots in order: main, sub and the two accessories.
constexpr TField<FUnitPcRow> GStartEquip[] = {
    VDK_FIELD(FUnitPcRow, km_eq_main_start), VDK_FIELD(FUnitPcRow, km_eq_sub_start),
    VDK_FIELD(FUnitPcRow, km_eq_acce1_start), VDK_FIELD(FUnitPcRow, km_eq_acce2_start)};
// Only the main and sub slots have a start level, so this table is shorter than GStartEquip on
// purpose of the lookup: slots 2 and 3 find no entry.
constexpr TField<FUnitPcRow> GStartEquipLevel[] = {VDK_FIELD(FUnitPcRow, km_eq_main_lv_start),
                                                   VDK_FIELD(FUnitPcRow, km_eq_sub_lv_start)};
static_assert(std::size(GStartEquip) == UNIT_START_EQUIP_SLOT_COUNT);

// Growth types are stored type by type with three level bands each, so this is the stride of
// km_growth_type.
constexpr int32 GrowthBandCount = 3;

// Start defence Type of a row's defence array; an invalid type is reported.
template <auto Field> int32 _StartDefence(int32 Pc, int32 Type, const char* Format)
{
    // The length is read from the member's type inside decltype, so no row is built and the check
    // follows the array if the sheet changes.
    constexpr int32 Count = int32(std::extent_v<std::remove_reference_t<decltype(FUnitPcRow{}.*Field)>>);
    // Must precede the read, since Type indexes the row's array directly in the lambda.
    if (Type < 0 || Type >= Count)
    {
        Battle_Assert(0, Format, Type);
        return 0;
    }
    return _ReadPc(Pc, 0, [Type](const FUnitPcRow& R) { return int32((R.*Field)[Type]); });
}
} // namespace

int32 UnitParam_GetStartParamLv_Raw(int32 Pc)
{
    return _ReadPc(Pc, 1, [](const FUnitPcRow& R) { return int32(R.km_param_lv_start); });
}
BATTLE_FUNCTION(UnitParam_GetStartParamLv_Raw, 1)

int32 UnitParam_GetParamStart_Raw(int32 Pc, int32 Type)
{
    const TField<FUnitPcRow>* F = _Entry(_Span(GStartParams), Type, InvalidParamType);
    // Start values are whole units and are brought to the hundredths of the base stage: a start of
    // 35 gives 3500, which can go to UnitParam_SetParam_Base unchanged.
    return F ? _ReadPc(Pc, 0, [F](const FUnitPcRow& R) { return appWrapMul(F->Read(R), 100); }) : 0;
}
BATTLE_FUNCTION(UnitParam_GetParamStart_Raw, 2)

int32 UnitParam_GetApChargeStart_Raw(int32 Pc)
{
    // Returned as stored, without the factor of 100 that the parameter start values get.
    return _ReadPc(Pc, 0, [](const FUnitPcRow& R) { return int32(R.km_ap_charge_start); });
}
BATTLE_FUNCTION(UnitParam_GetApChargeStart_Raw, 1)

int32 UnitParam_GetGrowthType_Raw(int32 Pc, int32 Type, int32 Level)
{
    // The table serves only as a range check here; the value itself comes from km_growth_type.
    if (!BattleUnit_CodeEntry(_Span(GStartParams), 0, Type))
    {
        Battle_Assert(0, InvalidParamType, Type);
        return -1;
    }
    // Levels from 256 on have no band and give -1 without a report and before any row lookup.
    if (Level >= 256)
        return -1;
    // Bands are up to 100, 101-200 and 201-255. There is no lower check, so level 0 or below falls
    // in the first band.
    const int32 Band = Level <= 100 ? 0 : Level <= 200 ? 1 : 2;
    // Type 2 at level 150 reads entry 2 * 3 + 1 = 7. The last entry used is 5 * 3 + 2 = 17, for
    // type 5 in the top band.
    return _ReadPc(
        Pc, -1, [&](const FUnitPcRow& R) { return int32(R.km_growth_type[Type * GrowthBandCount + Band]); });
}
BATTLE_FUNCTION(UnitParam_GetGrowthType_Raw, 3)

int32 UnitParam_GetAttrDefStart_Raw(int32 Pc, int32 Type)
{
    return _StartDefence<&FUnitPcRow::km_attr_def_start>(Pc, Type, InvalidAttrType);
}
BATTLE_FUNCTION(UnitParam_GetAttrDefStart_Raw, 2)

int32 UnitParam_GetAtkTypeDefStart_Raw(int32 Pc, int32 Type)
{
    return _StartDefence<&FUnitPcRow::km_type_def_start>(Pc, Type, InvalidAtkType);
}
BATTLE_FUNCTION(UnitParam_GetAtkTypeDefStart_Raw, 2)

int32 UnitParam_GetClassStart_Raw(int32 Pc)
{
    // Answers -1, not 0, for a missing row, so that class row 0 stays distinct from a failed
    // lookup.
    return _ReadPc(Pc, -1, [](const FUnitPcRow& R) { return int32(R.km_class_start); });
}
BATTLE_FUNCTION(UnitParam_GetClassStart_Raw, 1)

int32 UnitParam_GetGuestUnitFlag_Raw(int32 Pc)
{
    return _ReadPc(Pc, 0, [](const FUnitPcRow& R) { return int32(R.km_guest_flag); });
}
BATTLE_FUNCTION(UnitParam_GetGuestUnitFlag_Raw, 1)

int32 UnitParam_GetTensionStart_Raw(int32 Pc)
{
    return _ReadPc(Pc, 0, [](const FUnitPcRow& R) { return int32(R.km_tension_start); });
}
BATTLE_FUNCTION(UnitParam_GetTensionStart_Raw, 1)

int32 UnitParam_GetTensionStyle_Raw(int32 Pc)
{
    return _ReadPc(Pc, 0, [](const FUnitPcRow& R) { return int32(R.km_tension_style); });
}
BATTLE_FUNCTION(UnitParam_GetTensionStyle_Raw, 1)

// The plain forms read the party record's unit_battle_pc row: X(name, answer
// without a party record, (extra parameters), extra arguments...).
#define VDK_UNIT_PARAM_START_VALUES(X)                                                                       \
    X(GetStartParamLv, 1, ())                                                                                \
    X(GetParamStart, 0, (, int32 Type), Type)                                                                \
    X(GetApChargeStart, 0, ())                                                                               \
    X(GetGrowthType, -1, (, int32 Type, int32 Level), Type, Level)                                           \
    X(GetAttrDefStart, 0, (, int32 Type), Type)                                                              \
    X(GetAtkTypeDefStart, 0, (, int32 Type), Type)                                                           \
    X(GetClassStart, -1, ())                                                                                 \
    X(GetGuestUnitFlag, 0, ())                                                                               \
    X(GetTensionStart, 0, ())                                                                                \
    X(GetTensionStyle, 0, ())
#define VDK_EXPAND(...) __VA_ARGS__
#define VDK_DEFINE_START_VALUE(Name, Otherwise, Params, ...)                                                 \
    int32 UnitParam_##Name(int32 Unit VDK_EXPAND Params)                                                     \
    {                                                                                                        \
        const FUnitParamRow* R = UnitParam_FindRow(Unit);                                                    \
        return R ? UnitParam_##Name##_Raw(int32(R->km_btl_pc_id) __VA_OPT__(, ) __VA_ARGS__) : Otherwise;    \
    }                                                                                                        \
    BATTLE_FUNCTION(UnitParam_##Name, BattleFunctionDetail::TArity<decltype(&UnitParam_##Name)>::Value)
VDK_UNIT_PARAM_START_VALUES(VDK_DEFINE_START_VALUE)
#undef VDK_DEFINE_START_VALUE
#undef VDK_EXPAND

int32 UnitParam_GetStartEquipLabel(int32 Pc, int32 Slot)
{
    // A slot outside 0-3 gives -1 without a report; only a bad row number is reported, by _ReadPc.
    const TField<FUnitPcRow>* F = BattleUnit_CodeEntry(_Span(GStartEquip), 0, Slot);
    return F ? _ReadPc(Pc, -1, F->Read) : -1;
}
BATTLE_FUNCTION(UnitParam_GetStartEquipLabel, 2)

int32 UnitParam_GetStartEquipLevel(int32 Pc, int32 Slot)
{
    // Slots 2 and 3 are valid for the label but have no level field, so they answer 0 here.
    const TField<FUnitPcRow>* F = BattleUnit_CodeEntry(_Span(GStartEquipLevel), 0, Slot);
    return F ? _ReadPc(Pc, 0, F->Read) : 0;
}
BATTLE_FUNCTION(UnitParam_GetStartEquipLevel, 2)

int32 UnitParam_GetStartEquipGlobalkey(int32 Pc, int32 Slot)
{
    // The label is passed on untested, even when it is -1; UnitParam_EquipmentGlobalKey checks the
    // row index before it builds a key.
    return UnitParam_EquipmentGlobalKey(UnitParam_GetStartEquipLabel(Pc, Slot));
}
BATTLE_FUNCTION(UnitParam_GetStartEquipGlobalkey, 2)

int32 UnitParam_GetBreed(int32 Pc)
{
    // Takes two steps, from the start row to its character row and from there to the breed.
    return _ReadPc(Pc, -1,
                   [](const FUnitPcRow& R)
                   {
                       // Uses the lookup without a report, so a start row whose character isn't
                       // found quietly gives -1, while a bad Pc is reported.
                       const FUnitCharactersRow* C =
                           BattleRecord_FindRow<FUnitCharactersRow>(PLANDTID_unit_characters, R.km_chara_id);
                       return C ? int32(C->km_breed) : -1;
                   });
}
BATTLE_FUNCTION(UnitParam_GetBreed, 1)

int32 UnitParam_EquipmentGlobalKey(int32 Row)
{
    // The index is tested first so that a row outside equipment_data gives -1 and never a key that
    // looks valid.
    return Common_IsInvalidExcelIndex(PLANDTID_equipment_data, Row)
               ? -1
               : Common_MakeGlobalKey(PLANDTID_equipment_data, Row);
}

// ---- Impression kinds ----

int32 UnitParam_Convert_UnitParamType_to_BtlImpressType(int32 Type)
{
    // Kind 2 belongs to no parameter type, so the kinds run one ahead from type 2 on: str (2)
    // gives 3 and idn (5) gives 6. A plain cast of the type would be wrong there.
    static constexpr int32 Kinds[] = {0, 1, 3, 4, 5, 6};
    const int32* K = BattleUnit_CodeEntry(_Span(Kinds), 0, Type);
    return K ? *K : -1;
}
BATTLE_FUNCTION(UnitParam_Convert_UnitParamType_to_BtlImpressType, 1)

int32 UnitParam_Convert_AttrDefType_to_BtlimpressType(int32 Type)
{
    // Attribute kinds start at 100, so types 0-3 give 100-103. A bad type gives -1 without a
    // report, as in the other two conversions.
    return Type >= 0 && Type < UNIT_ATTR_TYPE_COUNT ? 100 + Type : -1;
}
BATTLE_FUNCTION(UnitParam_Convert_AttrDefType_to_BtlimpressType, 1)

int32 UnitParam_Convert_AtkTypeDef_to_BtlimpressType(int32 Type)
{
    // Attack type kinds start at 200, so types 0-4 give 200-204 and stay apart from the attribute
    // kinds.
    return Type >= 0 && Type < UNIT_ATK_TYPE_COUNT ? 200 + Type : -1;
}
BATTLE_FUNCTION(UnitParam_Convert_AtkTypeDef_to_BtlimpressType, 1)
