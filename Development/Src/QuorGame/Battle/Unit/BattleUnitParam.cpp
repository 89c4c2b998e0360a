/*
 * Gives access to the parameter fields of a unit's battle row. Two templates do the plain reads
 * and writes: each finds the row, and a write passes its value through one clamp function first.
 * The lists in the header are expanded here into a function per getter and setter, and tables of
 * pointers to those functions let a caller choose a field by code. The rates and the magic-burst
 * functions are written by hand on the same row. Maxima have to be stored before current HP and
 * AP, because the clamp of a current value reads the maximum from the row.
 */
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitParam.h"

#include "Development/Src/QuorGame/Battle/Common/BattleBuiltin.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitRecord.h"
#include "Platform/Core/Math.h"
#include "Platform/Core/WrapMath.h"

#include <array>
#include <span>
#include <type_traits>

namespace
{
constexpr int32 PlayerHpCap = 9999;
constexpr int32 PlayerApCap = 999;
constexpr int32 ByteCap = 255;
constexpr int32 RateCap = 100;
// Tension that counts as 100 percent. Division truncates, so 254 gives 25400 / 255 = 99 and only
// 255 reaches 100 within a byte.
constexpr int32 TensionScale = 255;
// Has to stay within 255, since the points are stored in a byte.
constexpr int32 MgcBurstCap = 200;
constexpr int32 LowHpRate = 10;

// The unit's row; a unit outside the record is reported.
FUnitBattleRow* _ParamRow(int32 Unit)
{
    // Null goes back to the caller after the report, so each user of this function still has to
    // test the result.
    FUnitBattleRow* R = BattleUnit_FindRow(Unit);
    if (!R)
        Battle_Assert(0, "Invalid unit index detected.(unitIdx = %d)\n", Unit);
    return R;
}

// Decides whether the HP and AP caps apply. id_pc must therefore be in the row before HP or AP is
// set, or the value is clamped by the wrong rule.
bool _IsPlayerSourced(const FUnitBattleRow& R)
{
    return R.km_id_pc != -1;
}

// Turns a requested value into the one to store, without writing anything. The row is needed
// because some limits depend on the unit's source or on its current maxima.
int32 _ClampFor(const FUnitBattleRow& R, EUnitClamp Clamp, int32 Value)
{
    switch (Clamp)
    {
        case EUnitClamp::None:
            return Value;
        case EUnitClamp::Hp:
            // The parameter named Clamp hides the function of that name here, so the global
            // function has to be called with the leading ::.
            return _IsPlayerSourced(R) ? ::Clamp(Value, 0, PlayerHpCap) : Value;
        case EUnitClamp::Ap:
            return _IsPlayerSourced(R) ? ::Clamp(Value, 0, PlayerApCap) : Value;
        case EUnitClamp::Byte:
            return ::Clamp(Value, 0, ByteCap);
        case EUnitClamp::Rate:
            return ::Clamp(Value, 0, RateCap);
        case EUnitClamp::HpNow:
            // The limit is hp_max as it stands at this moment. With hp_max 500 a request of 620
            // stores 500, and with hp_max still 0 any request stores 0.
            return _IsPlayerSourced(R) ? ::Clamp(Value, 0, R.km_hp_max) : Value;
        case EUnitClamp::ApNow:
            return ::Clamp(Value, 0, R.km_ap_max);
    }
    // Reached only by a value that is none of the enumerators; it passes through unclamped. As the
    // switch has no default, compilers can warn about a new enumerator without a case.
    return Value;
}

// The field is a template argument, so each getter is its own instance with a plain int32 (int32)
// signature. A result of 0 can be a stored 0 or a missing unit.
template <auto Field> int32 _GetField(int32 Unit)
{
    const FUnitBattleRow* R = _ParamRow(Unit);
    return R ? int32(R->*Field) : 0;
}

// Shared body of the setters: find the row, clamp, convert to the field's type, store. Clamp and
// Result are template arguments, fixed for each setter by its list entry.
template <auto Field, EUnitClamp Clamp, EUnitSetResult Result> int32 _SetField(int32 Unit, int32 Value)
{
    FUnitBattleRow* R = _ParamRow(Unit);
    if (!R)
        return Result == EUnitSetResult::Stored ? 0 : -1;
    using FValue = std::remove_reference_t<decltype(R->*Field)>;
    // The conversion comes after the clamp, so a value within the field's range survives
    // unchanged. With None nothing limits it first: 300 converted to an unsigned byte would become
    // 44.
    const FValue Stored = FValue(_ClampFor(*R, Clamp, Value));
    R->*Field = Stored;
    // Returns the value after conversion, so the caller sees what the field now holds rather than
    // what was asked for.
    return Result == EUnitSetResult::Stored ? int32(Stored) : -1;
}

// One code of a kind family: the field's getter (null: none) and setter.
struct FKindField
{
    int32 (*Get)(int32 Unit);
    // Must not be null: _SetByKind calls it without a test, while Get is tested before use.
    int32 (*Set)(int32 Unit, int32 Value);
};
// Maps a run of consecutive codes to accessors. The position in Fields is the code minus First, so
// reordering a table changes the meaning of its codes.
struct FKindFamily
{
    int32 First;
    std::span<const FKindField> Fields;

    // Null for a code outside the family; both users below rely on that to ignore unknown codes.
    const FKindField* Find(int32 Kind) const { return BattleUnit_CodeEntry(Fields, First, Kind); }
};

int32 _GetByKind(const FKindFamily& Family, int32 Unit, int32 Kind)
{
    // The code is looked up before the unit, so an unknown code answers 0 without the unit being
    // checked or reported.
    const FKindField* F = Family.Find(Kind);
    return F && F->Get ? F->Get(Unit) : 0;
}
// Drops what the field's setter returns. Even a setter that gives back its stored value, such as
// the one for ap_butsu, answers -1 through this form.
int32 _SetByKind(const FKindFamily& Family, int32 Unit, int32 Kind, int32 Value)
{
    if (const FKindField* F = Family.Find(Kind))
        F->Set(Unit, Value);
    return -1;
}
} // namespace

// Field gets the km_ prefix of the record member, and Clamp and Result must be enumerator names.
// The entry for hp_now thus becomes a getter on km_hp_now and a setter using EUnitClamp::HpNow.
// The number given to BATTLE_FUNCTION equals the function's parameter count.
#define VDK_UNIT_PARAM_DEFINE_FIELD(Getter, Setter, Field, Clamp, Result)                                    \
    int32 BattleUnit_##Getter(int32 Unit)                                                                    \
    {                                                                                                        \
        return _GetField<&FUnitBattleRow::km_##Field>(Unit);                                                 \
    }                                                                                                        \
    BATTLE_FUNCTION(BattleUnit_##Getter, 1)                                                                  \
    int32 BattleUnit_##Setter(int32 Unit, int32 Value)                                                       \
    {                                                                                                        \
        return _SetField<&FUnitBattleRow::km_##Field, EUnitClamp::Clamp, EUnitSetResult::Result>(Unit,       \
                                                                                                 Value);     \
    }                                                                                                        \
    BATTLE_FUNCTION(BattleUnit_##Setter, 2)
#define VDK_UNIT_PARAM_DEFINE_SETTER(Setter, Field, Clamp, Result)                                           \
    int32 BattleUnit_##Setter(int32 Unit, int32 Value)                                                       \
    {                                                                                                        \
        return _SetField<&FUnitBattleRow::km_##Field, EUnitClamp::Clamp, EUnitSetResult::Result>(Unit,       \
                                                                                                 Value);     \
    }                                                                                                        \
    BATTLE_FUNCTION(BattleUnit_##Setter, 2)
// A second function reading the same field, not a copy of the value: GetHP and GetHPNow_Direct
// both read km_hp_now.
#define VDK_UNIT_PARAM_DEFINE_ALIAS(Getter, Field)                                                           \
    int32 BattleUnit_##Getter(int32 Unit)                                                                    \
    {                                                                                                        \
        return _GetField<&FUnitBattleRow::km_##Field>(Unit);                                                 \
    }                                                                                                        \
    BATTLE_FUNCTION(BattleUnit_##Getter, 1)

VDK_UNIT_PARAM_FIELDS(VDK_UNIT_PARAM_DEFINE_FIELD)
VDK_UNIT_PARAM_SETTERS(VDK_UNIT_PARAM_DEFINE_SETTER)
VDK_UNIT_PARAM_ALIASES(VDK_UNIT_PARAM_DEFINE_ALIAS)

namespace
{
// Builds a getter and setter pair from one name, so both functions must be spelled alike after Get
// and Set.
#define VDK_KIND(Name)                                                                                       \
    {                                                                                                        \
        &BattleUnit_Get##Name, &BattleUnit_Set##Name                                                         \
    }
#define VDK_KIND_SET_ONLY(Name)                                                                              \
    {                                                                                                        \
        nullptr, &BattleUnit_Set##Name                                                                       \
    }

// Parameter codes 0 HP maximum, 1 AP maximum, 2 STR, 3 MGC, 4 SPD, 5 UNQ;
// attack and defence 100-103; attack attributes 200-203; attribute defences
// 0-3 (zan, da, syo, kan); attack-type defences 0-4 (fire, thunder, ice,
// acid, poison).
constexpr FKindField BaseParamFields[] = {VDK_KIND(HPMax_Base), VDK_KIND(APMax_Base), VDK_KIND(STR_Base),
                                          VDK_KIND(MGC_Base),   VDK_KIND(SPD_Base),   VDK_KIND(UNQ_Base)};
// Codes 100-103 in order: physical attack, magic attack, physical defence, magic defence. The
// battle-layer table further down keeps the same order.
constexpr FKindField BaseEqParamFields[] = {VDK_KIND(PhyAtk_Base), VDK_KIND(MgcAtk_Base),
                                            VDK_KIND(PhyDef_Base), VDK_KIND(MgcDef_Base)};
constexpr FKindField BaseAttrAtkFields[] = {VDK_KIND(AttrAtkZan_Base), VDK_KIND(AttrAtkDa_Base),
                                            VDK_KIND(AttrAtkSyo_Base), VDK_KIND(AttrAtkKan_Base)};
constexpr FKindField BaseAttrDefFields[] = {VDK_KIND(AttrDefZan_Base), VDK_KIND(AttrDefDa_Base),
                                            VDK_KIND(AttrDefSyo_Base), VDK_KIND(AttrDefKan_Base)};
constexpr FKindField BaseAtkTypeDefFields[] = {
    VDK_KIND(AtkTypeDefFire_Base), VDK_KIND(AtkTypeDefThunder_Base), VDK_KIND(AtkTypeDefIce_Base),
    VDK_KIND(AtkTypeDefAcid_Base), VDK_KIND(AtkTypeDefPoison_Base)};
constexpr FKindField JinParamFields[] = {VDK_KIND(HPMax_Jin), VDK_KIND(APMax_Jin), VDK_KIND(STR_Jin),
                                         VDK_KIND(MGC_Jin),   VDK_KIND(SPD_Jin),   VDK_KIND(UNQ_Jin)};
constexpr FKindField JinAttrDefFields[] = {VDK_KIND(AttrDefZan_Jin), VDK_KIND(AttrDefDa_Jin),
                                           VDK_KIND(AttrDefSyo_Jin), VDK_KIND(AttrDefKan_Jin)};
constexpr FKindField JinAtkTypeDefFields[] = {VDK_KIND(AtkTypeDefFire_Jin), VDK_KIND(AtkTypeDefThunder_Jin),
                                              VDK_KIND(AtkTypeDefIce_Jin), VDK_KIND(AtkTypeDefAcid_Jin),
                                              VDK_KIND(AtkTypeDefPoison_Jin)};
// Code 5 has no getter entry because UNQ_Direct is in the setter-only list; its null getter would
// read as 0.
constexpr FKindField DirectParamFields[] = {VDK_KIND(HPMax_Direct), VDK_KIND(APMax_Direct),
                                            VDK_KIND(STR_Direct),   VDK_KIND(MGC_Direct),
                                            VDK_KIND(SPD_Direct),   VDK_KIND_SET_ONLY(UNQ_Direct)};
constexpr FKindField DirectEqParamFields[] = {VDK_KIND(APButsu), VDK_KIND(APMgc), VDK_KIND(DPButsu),
                                              VDK_KIND(DPMgc)};
constexpr FKindField DirectAttrAtkFields[] = {VDK_KIND(AttrAtkZan_Direct), VDK_KIND(AttrAtkDa_Direct),
                                              VDK_KIND(AttrAtkSyo_Direct), VDK_KIND(AttrAtkKan_Direct)};
constexpr FKindField DirectAttrDefFields[] = {VDK_KIND(AttrDefZan_Direct), VDK_KIND(AttrDefDa_Direct),
                                              VDK_KIND(AttrDefSyo_Direct), VDK_KIND(AttrDefKan_Direct)};
constexpr FKindField DirectAtkTypeDefFields[] = {
    VDK_KIND(TypeDefFire_Direct), VDK_KIND(TypeDefThunder_Direct), VDK_KIND(TypeDefIce_Direct),
    VDK_KIND(TypeDefAcid_Direct), VDK_KIND(TypeDefPoison_Direct)};
#undef VDK_KIND
#undef VDK_KIND_SET_ONLY

constexpr int32 ParamFirst = 0;
constexpr int32 EqParamFirst = 100;
constexpr int32 AttrAtkFirst = 200;
// The two kinds of defence both start at 0, so a code means nothing without its family: 0 is zan
// in an attribute family and fire in an attack-type family.
constexpr int32 DefenceFirst = 0;

// These names are the second column of the kind lists in the header. Each family keeps a span,
// which does not own its table, so the tables must live as long as the families do; at namespace
// scope they do.
constexpr FKindFamily BaseParam{ParamFirst, BaseParamFields};
constexpr FKindFamily BaseEqParam{EqParamFirst, BaseEqParamFields};
constexpr FKindFamily BaseAttrAtk{AttrAtkFirst, BaseAttrAtkFields};
constexpr FKindFamily BaseAttrDef{DefenceFirst, BaseAttrDefFields};
constexpr FKindFamily BaseAtkTypeDef{DefenceFirst, BaseAtkTypeDefFields};
constexpr FKindFamily JinParam{ParamFirst, JinParamFields};
constexpr FKindFamily JinAttrDef{DefenceFirst, JinAttrDefFields};
constexpr FKindFamily JinAtkTypeDef{DefenceFirst, JinAtkTypeDefFields};
constexpr FKindFamily DirectParam{ParamFirst, DirectParamFields};
constexpr FKindFamily DirectEqParam{EqParamFirst, DirectEqParamFields};
constexpr FKindFamily DirectAttrAtk{AttrAtkFirst, DirectAttrAtkFields};
constexpr FKindFamily DirectAttrDef{DefenceFirst, DirectAttrDefFields};
constexpr FKindFamily DirectAtkTypeDef{DefenceFirst, DirectAtkTypeDefFields};

// Value x 100 / Max, or 0 and the report when Max is not positive.
int32 _Percent(int32 Unit, int32 Value, int32 Max, const char* Report)
{
    // Covers zero as well as negative maxima, so the division below cannot divide by zero. Report
    // must take exactly one integer, the unit.
    if (Max <= 0)
    {
        Battle_Assert(0, Report, Unit);
        return 0;
    }
    // Multiplying first keeps the precision: 250 of 1000 is 25000 / 1000 = 25, whereas dividing
    // first would give 0. The product wraps once Value is above 21474836.
    return appWrapMul(Value, 100) / Max;
}
constexpr const char* InvalidHpMaxText = "Invalid HPMax detected.(unitIdx = %d)\n";
constexpr const char* InvalidApMaxText = "Invalid APMax detected.(unitIdx = %d)\n";
} // namespace

#define VDK_UNIT_PARAM_DEFINE_KIND_GETTER(Name, Family)                                                      \
    int32 BattleUnit_##Name(int32 Unit, int32 Kind)                                                          \
    {                                                                                                        \
        return _GetByKind(Family, Unit, Kind);                                                               \
    }                                                                                                        \
    BATTLE_FUNCTION(BattleUnit_##Name, 2)
#define VDK_UNIT_PARAM_DEFINE_KIND_SETTER(Name, Family)                                                      \
    int32 BattleUnit_##Name(int32 Unit, int32 Kind, int32 Value)                                             \
    {                                                                                                        \
        return _SetByKind(Family, Unit, Kind, Value);                                                        \
    }                                                                                                        \
    BATTLE_FUNCTION(BattleUnit_##Name, 3)

// The second column of the lists is resolved here, so the families above must already be defined
// at this point.
VDK_UNIT_PARAM_KIND_GETTERS(VDK_UNIT_PARAM_DEFINE_KIND_GETTER)
VDK_UNIT_PARAM_KIND_SETTERS(VDK_UNIT_PARAM_DEFINE_KIND_SETTER)

int32 BattleUnit_GetHPRate(int32 Unit)
{
    const FUnitBattleRow* R = _ParamRow(Unit);
    // The result can pass 100, as nothing limits hp_now when the maximum is lowered afterwards.
    return R ? _Percent(Unit, R->km_hp_now, R->km_hp_max, InvalidHpMaxText) : 0;
}
BATTLE_FUNCTION(BattleUnit_GetHPRate, 1)

int32 BattleUnit_GetAPRate(int32 Unit)
{
    const FUnitBattleRow* R = _ParamRow(Unit);
    return R ? _Percent(Unit, R->km_ap_now, R->km_ap_max, InvalidApMaxText) : 0;
}
BATTLE_FUNCTION(BattleUnit_GetAPRate, 1)

int32 BattleUnit_IsUnitHPLess10Percent(int32 Unit)
{
    // A maximum that is not positive is reported by the rate and answers 0.
    const FUnitBattleRow* R = _ParamRow(Unit);
    if (!R)
        return 0;
    const int32 Rate = _Percent(Unit, R->km_hp_now, R->km_hp_max, InvalidHpMaxText);
    // The test of the maximum is needed because _Percent answers 0 for a bad one, which would pass
    // as low HP. 999 of 9999 gives rate 9 and answers 1; 1000 of 9999 gives 10 and answers 0.
    return R->km_hp_max > 0 && Rate < LowHpRate ? 1 : 0;
}
BATTLE_FUNCTION(BattleUnit_IsUnitHPLess10Percent, 1)

int32 BattleUnit_GetTensionRate(int32 Unit)
{
    // Goes through the generated getter, so a missing unit is reported there and gives rate 0.
    return BattleUnit_GetTension_Direct(Unit) * 100 / TensionScale;
}
BATTLE_FUNCTION(BattleUnit_GetTensionRate, 1)

int32 BattleUnit_GetTensionOldRate(int32 Unit)
{
    return BattleUnit_GetTensionOld_Direct(Unit) * 100 / TensionScale;
}
BATTLE_FUNCTION(BattleUnit_GetTensionOldRate, 1)

int32 BattleUnit_Add_MgcBurstPoint(int32 Unit, int32 Points)
{
    // A negative amount never takes the points below 0.
    if (FUnitBattleRow* R = _ParamRow(Unit))
        R->km_mgc_burst = u_char(Clamp(appWrapAdd(R->km_mgc_burst, Points), 0, MgcBurstCap));
    // With 150 points held, adding 80 makes 230 and stores 200; with 30 held, adding -50 stores 0.
    return -1;
}
BATTLE_FUNCTION(BattleUnit_Add_MgcBurstPoint, 2)

int32 BattleUnit_Reset_MgcBurstPoint(int32 Unit)
{
    // The same byte holds the win-motion delay, so this also clears a delay that was set.
    if (FUnitBattleRow* R = _ParamRow(Unit))
        R->km_mgc_burst = 0;
    return -1;
}
BATTLE_FUNCTION(BattleUnit_Reset_MgcBurstPoint, 1)

int32 BattleUnit_IsMgcBurstEnable(int32 Unit)
{
    const FUnitBattleRow* R = _ParamRow(Unit);
    // True from 200 upwards. It speaks of points only while the byte holds points; a delay of 200
    // frames or more would answer 1 as well.
    return R && R->km_mgc_burst > MgcBurstCap - 1 ? 1 : 0;
}
BATTLE_FUNCTION(BattleUnit_IsMgcBurstEnable, 1)

int32 BattleUnit_SetWinMotionDelayCounter(int32 Unit, int32 Frames)
{
    // The counter is one byte: a longer delay waits the longest it can hold.
    if (FUnitBattleRow* R = _ParamRow(Unit))
        R->km_mgc_burst = u_char(Clamp(Frames, 0, ByteCap));
    // Whatever points the byte held are gone after this call, as the delay replaces them.
    return -1;
}
BATTLE_FUNCTION(BattleUnit_SetWinMotionDelayCounter, 2)

int32 BattleUnit_GetWinMotionDelayCounter(int32 Unit)
{
    const FUnitBattleRow* R = _ParamRow(Unit);
    // Reads the shared byte as it is, so before a delay is set this returns the burst points.
    return R ? R->km_mgc_burst : 0;
}
BATTLE_FUNCTION(BattleUnit_GetWinMotionDelayCounter, 1)
