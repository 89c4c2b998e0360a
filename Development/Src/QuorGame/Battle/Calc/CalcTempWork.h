// The calculation temp work: row 0 of t_battle_calc_temp, the one scratch
// record of the formula being evaluated, and its accessors.
//
// Getters take one ignored argument (the formula's fourth value) and setters
// (work, value) unless noted. Side arguments: non-zero the caster, zero the
// target.
#pragma once

#include "Development/Src/QuorGame/Battle/Calc/CalcSheets.h"
#include "Development/Src/QuorGame/Battle/Common/BattleBuiltin.h"

// A row may be longer than this; bytes from 1024 on keep their values across a clear.
// CalcTemp_Clear checks at compile time that the row is at least this long.
inline constexpr int32 CALC_TEMP_CLEAR_BYTES = 1024;
// Equals four words of 16 used bits, and also the width of the uint64 that CalcTemp_GetStatusSet
// returns. A larger count would need a wider return type as well as more room per set, since 16
// bytes hold exactly four words.
inline constexpr int32 CALC_STATUS_COUNT = 64;

namespace CalcTempDetail
{
// The temp row while a formula runs, looked up once at its start (the battle
// logic never moves a sheet's rows); nullptr outside a run and for a sheet
// without rows.
extern FCalcTempRow* GPinnedRow;
// The row looked up in the sheet store.
[[gnu::noinline]] BATTLE_HOT FCalcTempRow& LookUpRow();
} // namespace CalcTempDetail

// The way in to the temp work for the accessors below. It returns a reference into the live sheet
// row, so a write through it is seen at once by the next step, and nothing has to be stored back.
inline FCalcTempRow& CalcTemp_Row()
{
    // The pinned pointer saves a sheet lookup on every field access, which adds up because a step
    // may touch many fields. It changes speed, not meaning: the pin and the lookup both address
    // row 0 of t_battle_calc_temp.
    if (FCalcTempRow* Row = CalcTempDetail::GPinnedRow) [[likely]]
        return *Row;
    // Reached outside a pin's scope. The lookup is marked noinline, so the many places that inline
    // this function carry just a call for the rare path.
    return CalcTempDetail::LookUpRow();
}

// Pins the temp row for the scope's lifetime; the outer pin comes back at its end.
class FCalcTempPin
{
public:
    // The initialiser saves the current pin before the body replaces it. With the two the other
    // way round, Outer would hold the new row and the destructor could not bring the old pin back.
    FCalcTempPin() : Outer(CalcTempDetail::GPinnedRow)
    {
        // Finding no row is not an error here: the null is stored as it is, and accesses then fall
        // through to LookUpRow as if nothing were pinned.
        CalcTempDetail::GPinnedRow = BattleRecord_FindRow<FCalcTempRow>(PLANDTID_t_battle_calc_temp, 0);
    }
    // Nested pins have to end in the reverse of the order they began, which local variables do by
    // themselves. The outermost pin restores null, so no row pointer is kept after the run.
    ~FCalcTempPin() { CalcTempDetail::GPinnedRow = Outer; }
    // A copy would hold the same Outer and restore it a second time, possibly while another pin is
    // active, so copying and assignment are ruled out.
    FCalcTempPin(const FCalcTempPin&) = delete;
    FCalcTempPin& operator=(const FCalcTempPin&) = delete;

private:
    // Borrowed from the sheet store and not owned; the destructor puts the pointer back but frees
    // nothing.
    FCalcTempRow* Outer;
};

// The five status bit sets: status s is bit s % 16 of word s / 16.
enum class ECalcStatusSet : int32
{
    // The enumerator numbers are storage positions: a set starts at its number times 16 bytes in
    // the status area, so TargetUnitReset begins at byte 32. CalcTemp_GetStatusSets walks 0 to 4
    // in the same order, and changing a number would point its readers and writers at another
    // set's bits.
    CasterUnitReset = 0,
    TargetUnitSet = 1,
    TargetUnitReset = 2,
    UnionSet = 3,
    UnionReset = 4,
};
// An id outside 0 to 63 reads as not set, which matches CalcTemp_AddStatus ignoring it, so callers
// can pass an id without testing its range first.
bool CalcTemp_HasStatus(ECalcStatusSet Set, int32 Status);
// The whole set: bit s for status s.
uint64 CalcTemp_GetStatusSet(ECalcStatusSet Set);
// All five sets, indexed by ECalcStatusSet, in one read of the row.
void CalcTemp_GetStatusSets(uint64 (&Out)[5]);
// Whether any of the five sets has a status.
bool CalcTemp_HasAnyStatus();
// An id of 64 or more (or below 0) changes nothing.
void CalcTemp_AddStatus(ECalcStatusSet Set, int32 Status);

// The flag word is the row's first word (the generated bit members).
inline uint32 CalcTemp_GetFlags()
{
    // Reads the word as a whole, because a flag is chosen here by bit number and a bit member can
    // only be reached by name.
    return CalcSheet_ReadAt<uint32>(CalcTemp_Row(), 0);
}
// Replaces the full 32 bits. To change one flag, start from CalcTemp_GetFlags as SetFlag does;
// passing a lone bit would clear the other flags.
inline void CalcTemp_SetFlags(uint32 Flags)
{
    CalcSheet_WriteAt(CalcTemp_Row(), 0, Flags);
}
// After a clear the result is 0. Codes 2 to 5 come from the ACT_result setters for even, dodge,
// weapon guard and shield guard; 0 and 1 are the values with which the multi-hit roll goes ahead.
inline int32 CalcTemp_GetActResult()
{
    return CalcSheet_ReadAt<int32>(CalcTemp_Row().km_pad_4, 0);
}
// Stores whatever code it is given, without a flag test or a trace line. The ACT_result setters
// add the flag test, so a step that passes on a success flag should go through them.
inline void CalcTemp_SetActResult(int32 Result)
{
    CalcSheet_WriteAt(CalcTemp_Row().km_pad_4, 0, Result);
}
inline int32 CalcTemp_GetHitMask()
{
    return CalcSheet_ReadAt<int32>(CalcTemp_Row().km_pad_264, 0);
}
// Overwrites the whole mask, so a caller that adds hits has to read it first. With bit 31 set the
// stored number is negative, so test the mask by its bits or against 0 and not by its sign.
inline void CalcTemp_SetHitMask(int32 Mask)
{
    CalcSheet_WriteAt(CalcTemp_Row().km_pad_264, 0, Mask);
}

// Clears the first 1024 bytes, then both resist works become -1.
void CalcTemp_Clear();

// Flag bits: X(stem, bit, setter takes the value only).
#define VDK_CALC_TEMP_FLAGS(X)                                                                               \
    X(reaction_check_flag, 0, 0)                                                                             \
    X(reaction_flag, 1, 0)                                                                                   \
    X(weapon_guard_success_flag, 2, 0)                                                                       \
    X(shield_guard_success_flag, 3, 0)                                                                       \
    X(avoid_success_flag, 4, 0)                                                                              \
    X(even_success_flag, 5, 0)                                                                               \
    X(CT1_check_flag, 6, 0)                                                                                  \
    X(CT1_flag, 7, 0)                                                                                        \
    X(CT1_success_flag, 8, 0)                                                                                \
    X(CT2_check_flag, 9, 0)                                                                                  \
    X(CT2_flag, 10, 0)                                                                                       \
    X(CT2_success_flag, 11, 0)                                                                               \
    X(CT2_shield_guard_success_flag, 12, 0)                                                                  \
    X(CT2_weapon_guard_success_flag, 13, 0)                                                                  \
    X(CT2_avoid_success_flag, 14, 0)                                                                         \
    X(critical_hit_flag, 15, 0)                                                                              \
    X(delay_hit_flag, 16, 0)                                                                                 \
    X(GO_TO_SUM, 17, 0)                                                                                      \
    X(disp_damage_flag, 18, 1)                                                                               \
    X(disp_regist_flag, 19, 1)                                                                               \
    X(safety_flag, 20, 1)

// Forcing kinds of the rate getters (row 6 of t_debug_work).
enum class ECalcForcing : int32
{
    // The value getters test for this kind at compile time and return the field directly, so an
    // unforced value costs no call to CalcTemp_ForcedRate.
    None,
    // Of this two-bit field, 1 forces the rate to 100 and 2 forces it to 0; 0 and 3 leave it
    // alone. A stored rate of 0 stays 0 in each case. Defence reads its own bits by the same rule,
    // so the two triggers can be forced independently.
    Offence,     // critical trigger 1: bits 2-3 of the trigger forcing
    Defence,     // critical trigger 2: bits 4-5
    // The four reaction kinds share one setting that holds a single number. A setting of 2 makes a
    // non-zero even rate 100 and the avoid and guard rates 0; a setting of 0 leaves the four as
    // stored.
    Even,        // reaction forcing 2
    Avoid,       // 3
    WeaponGuard, // 4
    ShieldGuard, // 5
    // Follows the sign of its setting: below 0 gives a rate of 0, above 0 gives 100, and 0 keeps
    // the stored rate. Unlike the other kinds it also applies to a stored rate of 0.
    StatusHit,   // status-hit forcing, unless status_hit_flag is -1
};
// Rate as the debug forcing of that kind leaves it.
int32 CalcTemp_ForcedRate(ECalcForcing Forcing, int32 Rate);

// Plain int fields with getter and setter: X(stem, logs on set, forcing).
#define VDK_CALC_TEMP_VALUES(X)                                                                              \
    X(EQ_shield_size_bonus, 0, None)                                                                         \
    X(CT1_accrual_rate, 1, Offence)                                                                          \
    X(CT1_exercise_rate, 1, None)                                                                            \
    X(CT2_accrual_rate, 1, Defence)                                                                          \
    X(CT2_exercise_rate, 1, None)                                                                            \
    X(shield_guard_accrual_rate, 1, ShieldGuard)                                                             \
    X(weapon_guard_accrual_rate, 1, WeaponGuard)                                                             \
    X(avoid_accrual_rate, 1, Avoid)                                                                          \
    X(even_accrual_rate, 1, Even)                                                                            \
    X(critical_hit_rate, 1, None)                                                                            \
    X(status_attack_rate, 1, StatusHit)                                                                      \
    X(BTL_AP, 1, None)                                                                                       \
    X(BTL_AT, 1, None)                                                                                       \
    X(BTL_DP, 1, None)                                                                                       \
    X(BTL_ATTRIBUTE_AT, 1, None)                                                                             \
    X(BTL_ATTRIBUTE_DP, 1, None)                                                                             \
    X(BTL_TYPE_AT, 1, None)                                                                                  \
    X(BTL_TYPE_DP, 1, None)                                                                                  \
    X(curse_hit_rate, 0, None)                                                                               \
    X(delay_hit_rate, 0, None)                                                                               \
    X(sokusi_rate, 0, None)                                                                                  \
    X(union_sokusi_rate, 0, None)                                                                            \
    X(ACT_level_bonus, 0, None)                                                                              \
    X(Final_damage_factor, 0, None)                                                                          \
    X(status_hit_flag, 1, None)                                                                              \
    X(resist_butsu_work, 0, None)                                                                            \
    X(resist_mgc_work, 0, None)                                                                              \
    X(tuigeki_rate, 1, None)                                                                                 \
    X(tadan_num, 0, None)                                                                                    \
    X(moral_bonus_str_ambit, 0, None)                                                                        \
    X(moral_bonus_mgc_ambit, 0, None)                                                                        \
    X(moral_bonus_spd_ambit, 0, None)                                                                        \
    X(moral_bonus_eq_weapon_ap_butsu_ambit, 0, None)                                                         \
    X(moral_bonus_eq_weapon_ap_mgc_ambit, 0, None)                                                           \
    X(moral_bonus_eq_weapon_dp_butsu_ambit, 0, None)                                                         \
    X(moral_bonus_eq_weapon_dp_mgc_ambit, 0, None)                                                           \
    X(moral_bonus_eq_weapon_eva_butsu_ambit, 0, None)                                                        \
    X(moral_bonus_eq_shield_eva_butsu_ambit, 0, None)                                                        \
    X(moral_bonus_eq_shield_eva_mgc_ambit, 0, None)                                                          \
    X(param_bonus_apc_ambit, 0, None)                                                                        \
    X(param_bonus_str_ambit, 0, None)                                                                        \
    X(param_bonus_mgc_ambit, 0, None)                                                                        \
    X(param_bonus_spd_ambit, 0, None)                                                                        \
    X(param_bonus_eq_weapon_ap_butsu_ambit, 0, None)                                                         \
    X(param_bonus_eq_weapon_ap_mgc_ambit, 0, None)                                                           \
    X(param_bonus_eq_weapon_dp_butsu_ambit, 0, None)                                                         \
    X(param_bonus_eq_weapon_dp_mgc_ambit, 0, None)                                                           \
    X(param_bonus_eq_weapon_eva_butsu_ambit, 0, None)                                                        \
    X(param_bonus_eq_shield_eva_butsu_ambit, 0, None)                                                        \
    X(param_bonus_eq_shield_eva_mgc_ambit, 0, None)

// Side families: X(stem, logs on set with _CT / _TG).
#define VDK_CALC_TEMP_SIDE_VALUES(X)                                                                         \
    X(HP_DAMAGE_BASE, 1)                                                                                     \
    X(HP_RECOVER_BASE, 1)                                                                                    \
    X(AP_DAMAGE_BASE, 1)                                                                                     \
    X(AP_RECOVER_BASE, 1)                                                                                    \
    X(HP_DAMAGE_UNIT, 0)                                                                                     \
    X(HP_DAMAGE_UNION, 0)                                                                                    \
    X(AP_DAMAGE_UNIT, 0)                                                                                     \
    X(AP_DAMAGE_UNION, 0)

// Morale setters (no getters; they return -1).
#define VDK_CALC_TEMP_MORALE(X)                                                                              \
    X(MORAL_DAMAGE_TEAM) X(MORAL_RECOVER_TEAM) X(MORAL_DAMAGE_UNION) X(MORAL_RECOVER_UNION)

// Indexed families: X(stem, count), index 1..count.
#define VDK_CALC_TEMP_INDEXED(X) X(TUIGEKI_DAMAGE, 4) X(TADAN_DAMAGE, 32)

namespace CalcTempDetail
{
// Returns exactly 0 or 1 and not the bit's weight, so results can be compared or added up. Bit has
// to be from 0 to 31, as a larger shift is undefined; the flag list uses 0 to 20.
BATTLE_HOT inline int32 GetFlag(int32 Bit)
{
    return (CalcTemp_GetFlags() >> Bit) & 1u ? 1 : 0;
}
// Any non-zero Value sets the flag, negative ones included, and 0 clears it.
BATTLE_HOT inline void SetFlag(int32 Bit, int32 Value)
{
    const uint32 Mask = 1u << Bit;
    const uint32 Flags = CalcTemp_GetFlags();
    // Rebuilds the word from the flags just read, so neighbouring flags keep their state. For bit
    // 3 the mask is 8: flags 0x11 become 0x19 when it is set, and clearing it again gives 0x11.
    CalcTemp_SetFlags(Value ? (Flags | Mask) : (Flags & ~Mask));
}
} // namespace CalcTempDetail

// The accessors are defined here, so that the steps read and write the temp
// work without a call; CalcTempWork.cpp registers them.
#define VDK_CALC_FLAG_SETTER_ARGS_0 int32, int32 Value
// The OneArg column of the flag list selects between these two argument lists by token pasting.
// Flags with a 1 there, such as safety_flag, take the value as their first and sole argument,
// while the rest ignore a leading work argument.
#define VDK_CALC_FLAG_SETTER_ARGS_1 int32 Value
// Turns one list entry into a getter and a setter. CalcTempWork.cpp expands the same list to
// register them, so a flag added to the list gets its definition and its registration together.
// The bit number is a constant in both bodies, so mask and shift can be worked out at compile
// time.
#define VDK_CALC_DEFINE_FLAG(Stem, Bit, OneArg)                                                              \
    BATTLE_HOT inline int32 BattleCalc_Get_##Stem(int32)                                                     \
    {                                                                                                        \
        return CalcTempDetail::GetFlag(Bit);                                                                 \
    }                                                                                                        \
    BATTLE_HOT inline int32 BattleCalc_Set_##Stem(VDK_CALC_FLAG_SETTER_ARGS_##OneArg)                        \
    {                                                                                                        \
        CalcTempDetail::SetFlag(Bit, Value);                                                                 \
        return 0;                                                                                            \
    }
// The lists below are expanded in the same way, with different bodies. Value getters may apply a
// debug forcing, while their setters store the raw number, so what is read back can differ from
// what was written. Side accessors choose between the _CT field and the plain one. Indexed
// accessors count from 1: index 1 is element 0, and an index outside 1 to the count reads as 0 and
// writes nothing.
VDK_CALC_TEMP_FLAGS(VDK_CALC_DEFINE_FLAG)
#undef VDK_CALC_DEFINE_FLAG

#define VDK_CALC_DEFINE_VALUE(Stem, Logs, Forcing)                                                           \
    BATTLE_HOT inline int32 BattleCalc_Get_##Stem(int32)                                                     \
    {                                                                                                        \
        if constexpr (ECalcForcing::Forcing == ECalcForcing::None)                                           \
            return CalcTemp_Row().km_##Stem;                                                                 \
        else                                                                                                 \
            return CalcTemp_ForcedRate(ECalcForcing::Forcing, CalcTemp_Row().km_##Stem);                     \
    }                                                                                                        \
    BATTLE_HOT inline int32 BattleCalc_Set_##Stem(int32, int32 Value)                                        \
    {                                                                                                        \
        CalcTemp_Row().km_##Stem = Value;                                                                    \
        if (Logs)                                                                                            \
            Battle_Trace(1, 0x4040, "\t:BattleCalc_Set_" #Stem " -> %d.\n", Value);                          \
        return 0;                                                                                            \
    }
VDK_CALC_TEMP_VALUES(VDK_CALC_DEFINE_VALUE)
#undef VDK_CALC_DEFINE_VALUE

#define VDK_CALC_DEFINE_SIDE(Stem, Logs)                                                                     \
    BATTLE_HOT inline int32 BattleCalc_Get_##Stem(int32 Side)                                                \
    {                                                                                                        \
        return Side ? CalcTemp_Row().km_##Stem##_CT : CalcTemp_Row().km_##Stem;                              \
    }                                                                                                        \
    BATTLE_HOT inline int32 BattleCalc_Set_##Stem(int32 Side, int32 Value)                                   \
    {                                                                                                        \
        (Side ? CalcTemp_Row().km_##Stem##_CT : CalcTemp_Row().km_##Stem) = Value;                           \
        if (Logs)                                                                                            \
            Battle_Trace(1, 0x4040,                                                                          \
                         Side ? "\t:BattleCalc_Set_" #Stem "_CT -> %d.\n"                                    \
                              : "\t:BattleCalc_Set_" #Stem "_TG -> %d.\n",                                   \
                         Value);                                                                             \
        return 0;                                                                                            \
    }
VDK_CALC_TEMP_SIDE_VALUES(VDK_CALC_DEFINE_SIDE)
#undef VDK_CALC_DEFINE_SIDE

#define VDK_CALC_DEFINE_MORALE(Stem)                                                                         \
    BATTLE_HOT inline int32 BattleCalc_Set_##Stem(int32, int32 Value)                                        \
    {                                                                                                        \
        CalcTemp_Row().km_##Stem = Value;                                                                    \
        return -1;                                                                                           \
    }
VDK_CALC_TEMP_MORALE(VDK_CALC_DEFINE_MORALE)
#undef VDK_CALC_DEFINE_MORALE

#define VDK_CALC_DEFINE_INDEXED(Stem, Count)                                                                 \
    BATTLE_HOT inline int32 BattleCalc_Get_##Stem(int32, int32 Index)                                        \
    {                                                                                                        \
        return Index >= 1 && Index <= Count ? CalcTemp_Row().km_##Stem[Index - 1] : 0;                       \
    }                                                                                                        \
    BATTLE_HOT inline int32 BattleCalc_Set_##Stem(int32, int32 Index, int32 Value)                           \
    {                                                                                                        \
        if (Index >= 1 && Index <= Count)                                                                    \
            CalcTemp_Row().km_##Stem[Index - 1] = Value;                                                     \
        return 0;                                                                                            \
    }
VDK_CALC_TEMP_INDEXED(VDK_CALC_DEFINE_INDEXED)
#undef VDK_CALC_DEFINE_INDEXED

// The result setters write their code (2, 3, 4, 5) only for a non-zero flag.
int32 BattleCalc_Set_ACT_result_even(int32 Work, int32 Flag);
// Stores 3 when Flag is non-zero. With a zero Flag the result of an earlier setter stays, so a
// step can call these setters one after another with its success flags, and the last non-zero one
// wins.
int32 BattleCalc_Set_ACT_result_dodge(int32 Work, int32 Flag);
// Stores 4 under the same rule; Work is ignored.
int32 BattleCalc_Set_ACT_result_weapon_guard(int32 Work, int32 Flag);
// Stores 5 under the same rule. Like its siblings it returns 0 whether or not it stored anything,
// so the return value does not tell if the result changed.
int32 BattleCalc_Set_ACT_result_shield_guard(int32 Work, int32 Flag);

// The parked handle: the setter takes the value only and returns it.
int32 BattleCalc_Get_Calc_temp_work(int32 Work);
// The missing work argument sets this apart from the usual setter shape: the first argument is
// what gets stored. Returning it lets an expression park a value and go on using it.
int32 BattleCalc_Set_Calc_temp_work(int32 Value);

// The number of additional attacks: stored as given, or as the debug
// forcing minus 1 while that is positive.
int32 BattleCalc_Get_tuigeki_num(int32 Work);
// The forcing is applied on writing, unlike the rates, which are forced on reading. The getter
// therefore returns the number already forced, and a later change of the debug setting has no
// effect until the next call here.
int32 BattleCalc_Set_tuigeki_num(int32 Work, int32 Value);
// Four rolls against tuigeki_rate; the count, not stored.
int32 BattleCalc_Get_PROG_TUIGEKI_NUM(int32 Work);
// Multi-hit landing rolls for entries 1 to tadan_num - 1.
int32 BattleCalc_Get_PROG_CALC_TADAN_HIT(int32 Work, int32 Unit, int32 Action);
