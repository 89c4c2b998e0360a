/*
 * Limits, stores and derives a union's battle values on its row: HP, AP, tension, attack, defence
 * and speed. Plain setters pass through _Set, which applies a limit before writing, while the
 * derivation functions sum or average the unit rows and hand the results to those setters. Damage
 * and AP changes work on the row directly and also keep the low-HP status or the AP forecast in
 * step. Unit ids must be in the union's slots before anything is derived, and maximum HP must be
 * stored before current HP. Sums and products use wrapping arithmetic, so an overflow wraps
 * instead of being undefined.
 */
#include "Development/Src/QuorGame/Battle/Unit/BattleUnionParam.h"

#include "Development/Src/QuorGame/Battle/AI/BattleAIServices.h"
#include "Development/Src/QuorGame/Battle/Common/BattleBuiltin.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnionRecord.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitRecord.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitServices.h"
#include "Platform/Core/Math.h"
#include "Platform/Core/WrapMath.h"

#include <type_traits>

namespace
{
constexpr int32 PlayerHpCap = 9999;
constexpr int32 PlayerApCap = 999;
constexpr int32 ByteCap = 255;
constexpr int32 UnionTensionCap = 1000;
constexpr int32 EntryTension = 255;
// Brings the 0-1000 tension down to a 0-100 rate, dropping the remainder: the entry tension of 255
// reads as 25.
constexpr int32 TensionRateDivisor = 10;
constexpr int32 LowHpRate = 30;

bool _IsPlayerSide(int32 Union)
{
    return BattleUnion_IsPCUnion(Union) != 0;
}

void _WarnMinus()
{
    Battle_Builtin(EBuiltin::_Prog_Warning, 2, 0, "minus value! set ZERO.");
}

// Returns the value to store without writing anything itself. The Player limits leave unions of
// the other side unbounded, so 12000 HP becomes 9999 for a player union and stays 12000 for an
// enemy one.
int32 _Limit(int32 Union, const FUnionBattleRow& R, EUnionClamp Limit, int32 Value)
{
    switch (Limit)
    {
        case EUnionClamp::None:
            return Value;
        case EUnionClamp::PlayerHp:
            return _IsPlayerSide(Union) ? Clamp(Value, 0, PlayerHpCap) : Value;
        case EUnionClamp::PlayerAp:
            return _IsPlayerSide(Union) ? Clamp(Value, 0, PlayerApCap) : Value;
        // Uses the maximum already on the row, so a new maximum has to be written first: 5000 HP
        // against an old maximum of 3000 would be cut to 3000 and stay there.
        case EUnionClamp::PlayerHpNow:
            return _IsPlayerSide(Union) ? Clamp(Value, 0, R.km_hp_max) : Value;
        case EUnionClamp::Byte:
            return Clamp(Value, 0, ByteCap);
        // Speed never drops below 1: 0 and -5 both give 1, and 300 gives 255.
        case EUnionClamp::MoveSpd:
            return Value > 0 ? Min(Value, ByteCap) : 1;
        case EUnionClamp::NotNegative:
            if (Value >= 0)
                return Value;
            _WarnMinus();
            return 0;
    }
    // Reached only by a value that matches no case; it passes through unlimited.
    return Value;
}

template <auto Field, EUnionClamp Limit> int32 _Set(int32 Union, int32 Value)
{
    // The limit runs on the full int32 before the cast to the field's own type. With a limit of
    // None a narrow field simply takes the converted value, so large values can change there. The
    // answer is -1 whether or not a row was found.
    if (FUnionBattleRow* R = BattleUnion_FindRowReported(Union))
        R->*Field = std::remove_reference_t<decltype(R->*Field)>(_Limit(Union, *R, Limit, Value));
    return -1;
}

// Sums Value(unit row, k) for k below N into Sums[k] over the union's units
// (the valid ids of its five slots); answers the unit count.
template <size_t N, class FValue> int32 _SumUnits(const FUnionBattleRow& R, FValue Value, int32 (&Sums)[N])
{
    // Callers pass an uninitialised array, so it is cleared here even when no unit is found.
    for (int32& S : Sums)
        S = 0;
    int32 Count = 0;
    for (int32 Unit : {R.km_unit_id0, R.km_unit_id1, R.km_unit_id2, R.km_unit_id3, R.km_unit_id4})
    {
        const FUnitBattleRow* U = BattleUnit_FindRow(Unit);
        // An id without a unit row is skipped and not counted, so averages divide by the units
        // found and not by five.
        if (!U)
            continue;
        ++Count;
        for (size_t K = 0; K < N; ++K)
            Sums[K] = appWrapAdd(Sums[K], Value(*U, K));
    }
    return Count;
}

// A unit field whose sum over the union goes to one of its setters.
struct FUnitSum
{
    // Plain function pointers, which a lambda without captures converts to; this lets the tables
    // below be constexpr.
    int32 (*Read)(const FUnitBattleRow&);
    int32 (*Set)(int32, int32);
};
// How a sum is stored: only a positive one, every one, or as the average.
enum class ESumUse
{
    // A sum of zero or less leaves the union's stored value as it was, so an old value can survive
    // a new derivation.
    Positive,
    All,
    Average,
};

// Builds one table entry; the int32 conversion lets fields of different widths share one reader
// type.
#define VDK_UNIT_SUM(Field, Setter)                                                                          \
    FUnitSum                                                                                                 \
    {                                                                                                        \
        [](const FUnitBattleRow& U) { return int32(U.Field); }, Setter                                       \
    }

// Sums the fields over the union's units and stores each, in table order.
template <size_t N> int32 _StoreSums(int32 Union, const FUnitSum (&Fields)[N], ESumUse Use)
{
    const FUnionBattleRow* R = BattleUnion_FindRowReported(Union);
    if (!R)
        return -1;
    int32 Sums[N];
    // All sums are complete before the first setter runs, so table order affects only the limits
    // that setters apply, not the totals.
    const int32 Count = _SumUnits(
        *R, [&](const FUnitBattleRow& U, size_t K) { return Fields[K].Read(U); }, Sums);
    for (size_t K = 0; K < N; ++K)
    {
        if (Use == ESumUse::Positive && Sums[K] <= 0)
            continue;
        // With no units the zero sum is stored undivided, which avoids dividing by zero. Otherwise
        // the division truncates: 100 and 51 over two units give 75.
        Fields[K].Set(Union, Use == ESumUse::Average && Count > 0 ? Sums[K] / Count : Sums[K]);
    }
    return -1;
}
} // namespace

// Defines the setter and registers it under the same name; the number given to BATTLE_FUNCTION
// matches the parameter count, as in the other registrations here.
#define VDK_UNION_PARAM_DEFINE_SETTER(Name, Field, Limit)                                                    \
    int32 Name(int32 Union, int32 Value)                                                                     \
    {                                                                                                        \
        return _Set<&FUnionBattleRow::Field, EUnionClamp::Limit>(Union, Value);                              \
    }                                                                                                        \
    BATTLE_FUNCTION(Name, 2)
#define VDK_UNION_PARAM_DEFINE_GETTER(Name, Field)                                                           \
    int32 Name(int32 Union)                                                                                  \
    {                                                                                                        \
        return BattleUnion_ReadFieldReported<&FUnionBattleRow::Field>(Union);                                \
    }                                                                                                        \
    BATTLE_FUNCTION(Name, 1)

// Each list entry becomes a function plus its registration, so a plain accessor is added or
// removed in the list and not by hand.
VDK_UNION_PARAM_SETTERS(VDK_UNION_PARAM_DEFINE_SETTER)
VDK_UNION_PARAM_GETTERS(VDK_UNION_PARAM_DEFINE_GETTER)

int32 BattleUnion_SetHP0(int32 Union)
{
    // Bypasses the damage path, so no low-HP status is set or reset from here.
    BattleUnion_WriteFieldReported<&FUnionBattleRow::km_hp_now>(Union, 0);
    return -1;
}
BATTLE_FUNCTION(BattleUnion_SetHP0, 1)

int32 BattleUnion_SetTension_Direct(int32 Union, int32 Value)
{
    // Both tension fields get the same limited value, so they agree after this call: 1200 stores
    // 1000 in each.
    if (FUnionBattleRow* R = BattleUnion_FindRowReported(Union))
        R->km_tension = R->km_tension_menu = s_short(Clamp(Value, 0, UnionTensionCap));
    return -1;
}
BATTLE_FUNCTION(BattleUnion_SetTension_Direct, 2)

int32 BattleUnion_SetAPAdd(int32 Union, int32 Value)
{
    FUnionBattleRow* R = BattleUnion_FindRowReported(Union);
    // Other union types are silently left unchanged, and ResetApAdd inherits that rule.
    if (R && R->km_union_type == UNION_TYPE_PARTY)
        R->km_ap_add = Value;
    return -1;
}
BATTLE_FUNCTION(BattleUnion_SetAPAdd, 2)

int32 BattleUnion_ResetApAdd(int32 Union)
{
    return BattleUnion_SetAPAdd(Union, 0);
}
BATTLE_FUNCTION(BattleUnion_ResetApAdd, 1)

int32 BattleUnion_ResetApForecast(int32 Union)
{
    // Starts the forecast again from the current AP; a negative current AP is reported and gives
    // 0.
    if (FUnionBattleRow* R = BattleUnion_FindRowReported(Union))
        R->km_ap_forecast = _Limit(Union, *R, EUnionClamp::NotNegative, R->km_ap_now);
    return -1;
}
BATTLE_FUNCTION(BattleUnion_ResetApForecast, 1)

// ---- Derived values ----

namespace
{
// Now x 100 / Max; 0 and the report unless Max is positive.
int32 _Rate(int32 Now, int32 Max, const char* Report, int32 Union)
{
    if (Max <= 0)
    {
        Battle_Assert(0, Report, Union);
        return 0;
    }
    // Multiplying first keeps the percentage from collapsing to 0, and the fraction is dropped:
    // 299 of 1000 gives 29. The product wraps once Now exceeds about 21 million.
    return appWrapDiv(appWrapMul(Now, 100), Max, 0);
}
} // namespace

int32 BattleUnion_GetHPRate_Direct(int32 Union)
{
    const FUnionBattleRow* R = BattleUnion_FindRowReported(Union);
    return R ? _Rate(R->km_hp_now, R->km_hp_max, "hp_max is 0 detected (unionIdx = %d)\n", Union) : 0;
}
BATTLE_FUNCTION(BattleUnion_GetHPRate_Direct, 1)

int32 BattleUnion_GetAPRate_Direct(int32 Union)
{
    const FUnionBattleRow* R = BattleUnion_FindRowReported(Union);
    return R ? _Rate(R->km_ap_now, R->km_ap_max, "ap_max is 0 detected (unionIdx = %d)\n", Union) : 0;
}
BATTLE_FUNCTION(BattleUnion_GetAPRate_Direct, 1)

int32 BattleUnion_GetTensionRate(int32 Union)
{
    return BattleUnion_GetTension_Direct(Union) / TensionRateDivisor;
}
BATTLE_FUNCTION(BattleUnion_GetTensionRate, 1)

int32 BattleUnion_GetTensionOldRate(int32 Union)
{
    return BattleUnion_GetTensionOld_Direct(Union) / TensionRateDivisor;
}
BATTLE_FUNCTION(BattleUnion_GetTensionOldRate, 1)

int32 BattleUnion_GetTotalApForecast(int32 Union)
{
    // The AP by which the forecast lies below the current value: 80 now and a forecast of 60 give
    // 20. It is negative when the forecast is higher.
    return appWrapSub(BattleUnion_GetAPNow_Direct(Union), BattleUnion_GetApForecastDirect(Union));
}
BATTLE_FUNCTION(BattleUnion_GetTotalApForecast, 1)

// ---- Damage and AP ----

int32 BattleUnion_AddDamage(int32 Union, int32 Damage)
{
    FUnionBattleRow* R = BattleUnion_FindRowReported(Union);
    // Answers 1 when the damage used up the HP and 0 when some is left; a missing row also gives
    // 0.
    return R ? BattleUnion_AddDamageOfRow(Union, *R, Damage) : 0;
}
BATTLE_FUNCTION(BattleUnion_AddDamage, 2)

int32 BattleUnion_AddDamageOfRow(int32 Union, FUnionBattleRow& R, int32 Damage)
{
    // HP is taken first, so the status below is judged on what remains. When it is used up, the
    // function leaves before touching the low-HP status.
    if (BattleRecord_TakeHp(R, Damage) != 0)
        return 1;
    Battle_Assert(R.km_hp_max > 0, "Invalid UnionHP Max detected.(UnionIdx = %d)\n", Union);
    // With no positive maximum the cap has left no HP: used up, as above.
    if (R.km_hp_max <= 0)
    {
        R.km_hp_now = 0;
        return 1;
    }
    // The rate is truncated before the comparison, so 309 of 1000 counts as 30 and sets the
    // status, while 310 gives 31 and resets it. Healing above the threshold through negative
    // damage therefore removes the status too.
    if (appWrapMul(R.km_hp_now, 100) / R.km_hp_max > LowHpRate)
        StatusControl_ResetUnionStatusOf(Union, UNION_STATUS_LOW_HP, 1, -1, &R);
    else
        _StatusControl_SetUnionStatus(Union, UNION_STATUS_LOW_HP, 1, -1);
    return 0;
}

// Limits damage a unit deals within its own union so that at least 1 HP remains: at 50 HP, 80
// damage becomes 49. Damage from another union, or with a negative caster, comes back unchanged.
// Negative damage also passes through.
int32 BattleUnion_AddDamageCorrection(int32 Caster, int32 Target, int32 Damage)
{
    const int32 Union = BattleRecord_UnionOfUnit(Target);
    if (Caster < 0 || BattleRecord_UnionOfUnit(Caster) != Union)
        return Damage;
    const FUnionBattleRow* R = BattleUnion_FindRowReported(Union);
    // A union already at 0 takes 0: the cap never turns a hit into a heal.
    return R ? Min(Damage, Max(appWrapSub(R->km_hp_now, 1), 0)) : Damage;
}
BATTLE_FUNCTION(BattleUnion_AddDamageCorrection, 3)

int32 BattleUnion_AddTotalDamage(int32 Union, int32 Damage)
{
    // Negative damage can lower the running total, but not below 0.
    if (FUnionBattleRow* R = BattleUnion_FindRowReported(Union))
        R->km_total_damage = Max(appWrapAdd(R->km_total_damage, Damage), 0);
    return -1;
}
BATTLE_FUNCTION(BattleUnion_AddTotalDamage, 2)

int32 BattleUnion_ClearTotalDamageAll()
{
    BattleUnion_ForEachRow([](FUnionBattleRow& R) { R.km_total_damage = 0; });
    return -1;
}
BATTLE_FUNCTION(BattleUnion_ClearTotalDamageAll, 0)

int32 BattleUnion_AddDamage_AP(int32 Union, int32 Damage)
{
    FUnionBattleRow* R = BattleRecord_FindRow<FUnionBattleRow>(PLANDTID_t_union_battle, Union);
    if (!R) [[unlikely]]
    {
        BattleUnion_ReportMissingRow(Union);
        return -1;
    }
    BattleUnion_AddDamage_APOfRow(*R, Damage);
    return -1;
}
BATTLE_FUNCTION(BattleUnion_AddDamage_AP, 2)

void BattleUnion_AddDamage_APOfRow(FUnionBattleRow& R, int32 Damage)
{
    // Kept from before the write, because both the displayed gain and the forecast need the real
    // change, not the requested one.
    const int32 Now = R.km_ap_now;
    const int32 Left = appWrapSub(Now, Damage);
    // Negative damage restores AP up to the maximum: 80 of 100 with damage -50 gives 100, a change
    // of 20. Damage of 100 at 80 gives 0, a change of -80.
    const int32 Next = Left < 0 ? 0 : Min(R.km_ap_max, Left);
    // A loss leaves km_ap_add alone; only a real gain of a party union overwrites it.
    if (Next > Now && R.km_union_type == UNION_TYPE_PARTY)
        R.km_ap_add = appWrapSub(Next, Now);
    R.km_ap_now = Next;
    LogicAction_APForecast_DamageOfRow(R, appWrapSub(Next, Now));
}

int32 BattleUnion_UpdateAPCharge(int32 Union)
{
    // Checks only that the union has a row, before its number is used to work out unit ids.
    if (!BattleUnion_FindRowReported(Union))
        return -1;
    int32 Sum = 0;
    // Walks consecutive unit ids from slot 0 instead of the km_unit_id fields that _SumUnits
    // reads, and counts enabled units only.
    const int32 First = BattleRecord_UnitOfSlot(Union, 0);
    for (int32 Unit = First; Unit < First + UNION_SLOT_COUNT; ++Unit)
        if (BattleUnit_IsEnable(Unit))
            Sum = appWrapAdd(Sum, BattleUnit_FindRow(Unit)->km_ap_charge);
    return BattleUnion_SetApCharge_Direct(Union, Sum);
}
BATTLE_FUNCTION(BattleUnion_UpdateAPCharge, 1)

int32 BattleUnion_AddAp_By_APCharge(int32 Step)
{
    // Step acts as a switch: zero or less does nothing, and any positive value grants one charge.
    if (Step <= 0)
        return -1;
    for (int32 Union = 0; Union < BATTLE_UNION_COUNT; ++Union)
    {
        FUnionBattleRow* R = BattleUnion_FindRow(Union);
        // Empty, disabled and dead unions are skipped without a report.
        if (!R || !R->km_is_enable || BattleUnion_IsBadStatus_Dead(Union) != 0)
            continue;
        // Must come before km_ap_charge is read, so that the gain reflects the units enabled at
        // this moment.
        BattleUnion_UpdateAPCharge(Union);
        int32 Gain = R->km_ap_charge;
        // Cuts the gain to the room left, so km_ap_add holds what was really gained: 90 of 100
        // with a charge of 25 gives 10.
        if (appWrapAdd(R->km_ap_now, Gain) > R->km_ap_max)
            Gain = appWrapSub(R->km_ap_max, R->km_ap_now);
        R->km_ap_now = appWrapAdd(R->km_ap_now, Gain);
        if (R->km_union_type == UNION_TYPE_PARTY)
            R->km_ap_add = Gain;
    }
    return -1;
}
BATTLE_FUNCTION(BattleUnion_AddAp_By_APCharge, 1)

// ---- Derivation ----

int32 BattleUnion_MakeParam_BaseParam(int32 Union)
{
    static constexpr FUnitSum Fields[] = {
        VDK_UNIT_SUM(km_hp_max_base, BattleUnion_SetHp_Base),
        VDK_UNIT_SUM(km_ap_max_base, BattleUnion_SetAp_Base),
        VDK_UNIT_SUM(km_ap_charge_base, BattleUnion_SetApCharge_Base),
    };
    return _StoreSums(Union, Fields, ESumUse::Positive);
}
BATTLE_FUNCTION(BattleUnion_MakeParam_BaseParam, 1)

int32 BattleUnion_MakeParam_JinParam(int32 Union)
{
    static constexpr FUnitSum Fields[] = {
        VDK_UNIT_SUM(km_hp_max_jin, BattleUnion_SetHp_Jin),
        VDK_UNIT_SUM(km_ap_max_jin, BattleUnion_SetAp_Jin),
        VDK_UNIT_SUM(km_ap_charge_jin, BattleUnion_SetApCharge_Jin),
    };
    return _StoreSums(Union, Fields, ESumUse::Positive);
}
BATTLE_FUNCTION(BattleUnion_MakeParam_JinParam, 1)

int32 BattleUnion_MakeParam_MoveSpd(int32 Union)
{
    const FUnionBattleRow* R = BattleUnion_FindRowReported(Union);
    if (!R)
        return -1;
    int32 Sums[2];
    const int32 Count = _SumUnits(
        *R,
        [](const FUnitBattleRow& U, size_t K) { return K == 0 ? int32(U.km_spd_jin) : int32(U.km_weight); },
        Sums);
    // Speed and weight are averaged and truncated separately before subtracting: speeds totalling
    // 181 and weights totalling 35 over three units give 60 - 11 = 49. A sum of zero or less stays
    // undivided.
    for (int32& S : Sums)
        if (Count > 0 && S > 0)
            S /= Count;
    return BattleUnion_SetMoveSpd_Direct(Union, appWrapSub(Sums[0], Sums[1]));
}
BATTLE_FUNCTION(BattleUnion_MakeParam_MoveSpd, 1)

int32 BattleUnion_MakeParam_Tension(int32 Union)
{
    if (FUnionBattleRow* R = BattleUnion_FindRowReported(Union))
        R->km_tension = R->km_tension_menu = EntryTension;
    return -1;
}
BATTLE_FUNCTION(BattleUnion_MakeParam_Tension, 1)

int32 BattleUnion_MakeParam_Summon(int32 Union, int32 Unit, int32 Formation, int32 Slot)
{
    // The unit id has to be stored before the steps below, which find their units through the
    // union's id fields.
    BattleUnion_SetJinId(Union, Formation);
    BattleUnion_SetUnitId(Union, Slot, Unit);
    BattleUnion_MakeParam_BaseParam(Union);
    BattleUnion_MakeParam_JinParam(Union);
    BattleUnion_MakeParam_Summon_UnitParam(Union);
    BattleUnion_MakeParam_Summon_EqParam(Union);
    BattleUnion_MakeParam_MoveSpd(Union);
    return BattleUnion_MakeParam_Tension(Union);
}
BATTLE_FUNCTION(BattleUnion_MakeParam_Summon, 4)

int32 BattleUnion_MakeParam_Summon_UnitParam(int32 Union)
{
    // The maximum HP is stored before the HP now that it limits.
    static constexpr FUnitSum Fields[] = {
        VDK_UNIT_SUM(km_hp_max, BattleUnion_SetHpMax_Direct),
        VDK_UNIT_SUM(km_ap_max, BattleUnion_SetApMax_Direct),
        VDK_UNIT_SUM(km_ap_charge, BattleUnion_SetApCharge_Direct),
        VDK_UNIT_SUM(km_str, BattleUnion_SetSTR_Direct),
        VDK_UNIT_SUM(km_mgc, BattleUnion_SetMGC_Direct),
        VDK_UNIT_SUM(km_spd, BattleUnion_SetSPD_Direct),
        VDK_UNIT_SUM(km_hp_now, BattleUnion_SetHpNow_Direct),
        VDK_UNIT_SUM(km_ap_now, BattleUnion_SetAPNow_Direct),
    };
    return _StoreSums(Union, Fields, ESumUse::All);
}
BATTLE_FUNCTION(BattleUnion_MakeParam_Summon_UnitParam, 1)

int32 BattleUnion_MakeParam_Summon_EqParam(int32 Union)
{
    static constexpr FUnitSum Averaged[] = {
        VDK_UNIT_SUM(km_ap_butsu, BattleUnion_SetPhyAtk_Direct),
        VDK_UNIT_SUM(km_ap_mgc, BattleUnion_SetMgcAtk_Direct),
        VDK_UNIT_SUM(km_dp_buts, BattleUnion_SetPhyDef_Direct),
        VDK_UNIT_SUM(km_dp_mgc, BattleUnion_SetMgcDef_Direct),
    };
    // Weight is stored as a total, unlike the averaged values above; BattleUnion_MakeParam_MoveSpd
    // works out its own average from the units and does not use this total.
    static constexpr FUnitSum Summed[] = {VDK_UNIT_SUM(km_weight, BattleUnion_SetWeight_Direct)};
    _StoreSums(Union, Averaged, ESumUse::Average);
    return _StoreSums(Union, Summed, ESumUse::All);
}
BATTLE_FUNCTION(BattleUnion_MakeParam_Summon_EqParam, 1)
