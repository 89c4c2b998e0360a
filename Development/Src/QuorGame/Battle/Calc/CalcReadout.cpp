/*
 * Exposes battle data as small int32 functions: fields of unit, union, action and status rows,
 * bonus sums, single bits and status tests. Most are stamped out by macros that expand field
 * lists, and the rest are written by hand where a value needs a limit, a bit number or a fallback.
 * Union values are asked for by unit, and the union is derived from the unit number. Generated
 * setters differ in how they treat a value: bonuses are cut to 16 bits without a limit, byte
 * fields are clamped first, and others pass it to a service. The setters return 0.
 */
#include "Development/Src/QuorGame/Battle/Calc/CalcReadout.h"

#include "Development/Src/QuorGame/Battle/Calc/CalcHelpers.h"
#include "Development/Src/QuorGame/Battle/Calc/CalcSheets.h"
#include "Development/Src/QuorGame/Battle/Common/BattleBuiltin.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleStatus.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitServices.h"
#include "Platform/Core/Math.h"

#include <cstddef>

using FUnitStatusRow = FQuorPlanDatabattle_status_unitSt;
using FUnionStatusRow = FQuorPlanDatabattle_status_unionSt;

using unitStatusRowType = FUnitStatusRow;
using unionStatusRowType = FUnionStatusRow;

namespace
{
FUnitBattleRow& UnitRow(int32 Unit)
{
    // The looked-up pointer is used without a test, so callers have to pass a unit that has a row.
    return *BattleRecord_UnitBattle(Unit);
}
FUnionBattleRow& UnionRowOfUnit(int32 Unit)
{
    // Integer division drops the slot within the union, so all units of one union reach the same
    // row.
    return *BattleRecord_UnionBattle(Unit / UNION_SLOT_COUNT);
}
// The lower-case names of this function, its union counterpart and the two row type aliases
// matter: the status macros build them by pasting "Status" and "StatusRowType" onto the list's
// sheet word, so renaming one breaks the expansion.
const FUnitStatusRow& unitStatus(int32 Status)
{
    return CalcSheet_Row<FUnitStatusRow>(PLANDTID_battle_status_unit, Status);
}
const FUnionStatusRow& unionStatus(int32 Status)
{
    return CalcSheet_Row<FUnionStatusRow>(PLANDTID_battle_status_union, Status);
}

// Selects which of the two unit services adds up the bonuses for a code; the enumerator names are
// pasted in by the impress lists.
enum class EImpressQuery
{
    Impress,
    Command,
};
// How a sum is handed out: None as it is, Flag as 0 or 1, and Zero as a constant 0.
enum class EImpressShape
{
    None,
    Flag,
    Zero,
};

int32 ImpressSum(EImpressQuery Query, int32 Unit, int32 Code, EImpressShape Shape)
{
    // The service is called before the shape is looked at, so it runs for Zero as well, although
    // its sum is then dropped.
    const int32 Sum = Query == EImpressQuery::Impress ? BattleUnit_MakeParam_GetImpressHosei(Unit, Code)
                                                      : BattleUnit_MakeParam_GetCommandActHosei(Unit, Code);
    switch (Shape)
    {
        case EImpressShape::Flag:
            // A negative sum counts as not set: -2 and 0 give 0, while 1 and 7 give 1.
            return Sum >= 1 ? 1 : 0;
        case EImpressShape::Zero:
            return 0;
        default:
            return Sum;
    }
}

int32 BitOf(uint32 Word, int32 Bit)
{
    // Bit 0 is the lowest. Bit has to lie in 0-31, since a wider shift is undefined; the callers
    // with a variable number check it first.
    return int32((Word >> Bit) & 1u);
}
} // namespace

// Finds the equipment row of the unit's main weapon, slot 0. The result is null both for a unit
// without a weapon and for a weapon id that has no row, so callers have to test it.
BATTLE_HOT
const FEquipmentRow* CalcReadout_WeaponRow(int32 Unit)
{
    const int32 Weapon = _CalcFunc_GetUnitEquipmentId(Unit, 0);
    // A negative id means the slot is empty, and no sheet look-up is made.
    if (Weapon < 0)
        return nullptr;
    return BattleRecord_FindRow<FEquipmentRow>(PLANDTID_equipment_data, Weapon);
}

// Unit fields.
#define VDK_CALC_DEFINE_UNIT_FIELD(Stem, Member, Offset)                                                     \
    static_assert(offsetof(FUnitBattleRow, km_##Member) == Offset, "t_unit_battle " #Member);                \
    int32 BattleCalc_Get_##Stem(int32 Unit)                                                                  \
    {                                                                                                        \
        return int32(UnitRow(Unit).km_##Member);                                                             \
    }                                                                                                        \
    BATTLE_FUNCTION(BattleCalc_Get_##Stem, 1)
// Each list entry becomes one getter along with a compile-time check of the member's byte offset,
// so a change to the row layout stops the build instead of quietly reading another field.
VDK_CALC_UNIT_FIELDS(VDK_CALC_DEFINE_UNIT_FIELD)
#undef VDK_CALC_DEFINE_UNIT_FIELD

#define VDK_CALC_DEFINE_BONUS(Stem, Offset)                                                                  \
    static_assert(offsetof(FUnitBattleRow, km_##Stem) == Offset, "t_unit_battle " #Stem);                    \
    static_assert(sizeof(FUnitBattleRow::km_##Stem) == 2, "bonuses are shorts");                             \
    int32 BattleCalc_Get_##Stem(int32 Unit)                                                                  \
    {                                                                                                        \
        return int32(UnitRow(Unit).km_##Stem);                                                               \
    }                                                                                                        \
    BATTLE_FUNCTION(BattleCalc_Get_##Stem, 1)                                                                \
    int32 BattleCalc_Set_##Stem(int32 Unit, int32 Value)                                                     \
    {                                                                                                        \
        UnitRow(Unit).km_##Stem = s_short(Value);                                                            \
        return 0;                                                                                            \
    }                                                                                                        \
    BATTLE_FUNCTION(BattleCalc_Set_##Stem, 2)
VDK_CALC_UNIT_BONUSES(VDK_CALC_DEFINE_BONUS)
#undef VDK_CALC_DEFINE_BONUS

// Writers.
#define VDK_CALC_DEFINE_CLAMPED(Stem, Member, High)                                                          \
    static_assert(sizeof(FUnitBattleRow::km_##Member) == 1, "clamped fields are bytes");                     \
    int32 BattleCalc_Set_##Stem(int32 Unit, int32 Value)                                                     \
    {                                                                                                        \
        UnitRow(Unit).km_##Member = u_char(Clamp(Value, 0, High));                                           \
        return 0;                                                                                            \
    }                                                                                                        \
    BATTLE_FUNCTION(BattleCalc_Set_##Stem, 2)
VDK_CALC_UNIT_CLAMPED(VDK_CALC_DEFINE_CLAMPED)
#undef VDK_CALC_DEFINE_CLAMPED

#define VDK_CALC_DEFINE_SERVICE_WRITER(Stem, Service)                                                        \
    int32 BattleCalc_Set_##Stem(int32 Unit, int32 Value)                                                     \
    {                                                                                                        \
        Service(Unit, Value);                                                                                \
        return 0;                                                                                            \
    }                                                                                                        \
    BATTLE_FUNCTION(BattleCalc_Set_##Stem, 2)
VDK_CALC_UNIT_SERVICE_WRITERS(VDK_CALC_DEFINE_SERVICE_WRITER)
#undef VDK_CALC_DEFINE_SERVICE_WRITER

int32 BattleCalc_Set_battle_work_unit_ap_now(int32 Unit, int32 Value)
{
    // One reference serves both the limit and the write, so the value is held against the maximum
    // of the same unit.
    FUnitBattleRow& Row = UnitRow(Unit);
    // The result lies between 0 and the unit's current maximum: with a maximum of 100, 130 becomes
    // 100 and -5 becomes 0. The maximum therefore has to be set before this is called, and
    // lowering it later does not pull the current value down.
    if (Value < 0)
        Value = 0;
    else if (Value > Row.km_ap_max)
        Value = Row.km_ap_max;
    Row.km_ap_now = Value;
    return 0;
}
BATTLE_FUNCTION(BattleCalc_Set_battle_work_unit_ap_now, 2)

// Union fields.
#define VDK_CALC_DEFINE_UNION_FIELD(Stem, Member, Offset)                                                    \
    static_assert(offsetof(FUnionBattleRow, km_##Member) == Offset, "t_union_battle " #Member);              \
    int32 BattleCalc_Get_##Stem(int32 Unit)                                                                  \
    {                                                                                                        \
        return int32(UnionRowOfUnit(Unit).km_##Member);                                                      \
    }                                                                                                        \
    BATTLE_FUNCTION(BattleCalc_Get_##Stem, 1)
VDK_CALC_UNION_FIELDS(VDK_CALC_DEFINE_UNION_FIELD)
#undef VDK_CALC_DEFINE_UNION_FIELD

// Action fields.
#define VDK_CALC_DEFINE_ACTION(Stem, Member, Offset)                                                         \
    static_assert(offsetof(FActionRow, km_##Member) == Offset, "battle_action_data " #Member);               \
    int32 BattleCalc_Get_battle_action_data_##Stem(int32 Action)                                             \
    {                                                                                                        \
        return int32(CalcSheet_Action(Action).km_##Member);                                                  \
    }                                                                                                        \
    BATTLE_FUNCTION(BattleCalc_Get_battle_action_data_##Stem, 1)
VDK_CALC_ACTION_FIELDS(VDK_CALC_DEFINE_ACTION)
#undef VDK_CALC_DEFINE_ACTION

// Status definition fields.
#define VDK_CALC_DEFINE_STATUS(Stem, Sheet, Member, Offset)                                                  \
    static_assert(offsetof(Sheet##StatusRowType, km_##Member) == Offset, "status " #Member);                 \
    int32 BattleCalc_Get_##Stem(int32 Status)                                                                \
    {                                                                                                        \
        return int32(Sheet##Status(Status).km_##Member);                                                     \
    }                                                                                                        \
    BATTLE_FUNCTION(BattleCalc_Get_##Stem, 1)
VDK_CALC_STATUS_FIELDS(VDK_CALC_DEFINE_STATUS)
#undef VDK_CALC_DEFINE_STATUS

#define VDK_CALC_DEFINE_FIXED(Stem, Sheet, Member, Offset, Row)                                              \
    static_assert(offsetof(Sheet##StatusRowType, km_##Member) == Offset, "status " #Member);                 \
    int32 BattleCalc_Get_##Stem(int32)                                                                       \
    {                                                                                                        \
        return int32(Sheet##Status(Row).km_##Member);                                                        \
    }                                                                                                        \
    BATTLE_FUNCTION(BattleCalc_Get_##Stem, 1)
VDK_CALC_STATUS_FIXED(VDK_CALC_DEFINE_FIXED)
#undef VDK_CALC_DEFINE_FIXED

// Impress sums.
#define VDK_CALC_DEFINE_IMPRESS(Stem, Query, Code, Shape)                                                    \
    int32 BattleCalc_Get_etc_bttle_##Stem(int32 Unit)                                                        \
    {                                                                                                        \
        return ImpressSum(EImpressQuery::Query, Unit, Code, EImpressShape::Shape);                           \
    }                                                                                                        \
    BATTLE_FUNCTION(BattleCalc_Get_etc_bttle_##Stem, 1)
VDK_CALC_IMPRESS(VDK_CALC_DEFINE_IMPRESS)
#undef VDK_CALC_DEFINE_IMPRESS

#define VDK_CALC_DEFINE_ACT_IMPRESS(Stem, Code)                                                              \
    int32 BattleCalc_Get_act_bttle_##Stem(int32 Unit)                                                        \
    {                                                                                                        \
        return ImpressSum(EImpressQuery::Command, Unit, Code, EImpressShape::None);                          \
    }                                                                                                        \
    BATTLE_FUNCTION(BattleCalc_Get_act_bttle_##Stem, 1)
VDK_CALC_ACT_IMPRESS(VDK_CALC_DEFINE_ACT_IMPRESS)
#undef VDK_CALC_DEFINE_ACT_IMPRESS

#define VDK_CALC_DEFINE_BREED(Number, Breed)                                                                 \
    int32 BattleCalc_Get_etc_bttle_breed_type_##Number(int32 Unit)                                           \
    {                                                                                                        \
        return BattleUnit_MakeParam_CheckSpBreed(Unit, Breed) != 0 ? 1 : 0;                                  \
    }                                                                                                        \
    BATTLE_FUNCTION(BattleCalc_Get_etc_bttle_breed_type_##Number, 1)                                         \
    int32 BattleCalc_Get_etc_bttle_breed_type_num_##Number(int32 Unit)                                       \
    {                                                                                                        \
        return BattleUnit_MakeParam_GetSpBreedNum(Unit, Breed);                                              \
    }                                                                                                        \
    BATTLE_FUNCTION(BattleCalc_Get_etc_bttle_breed_type_num_##Number, 1)
VDK_CALC_SP_BREEDS(VDK_CALC_DEFINE_BREED)
#undef VDK_CALC_DEFINE_BREED

#define VDK_CALC_DEFINE_BREED_CATEGORY(Number, Category)                                                     \
    int32 BattleCalc_Get_etc_bttle_breed_category_##Number(int32 Unit)                                       \
    {                                                                                                        \
        return BattleUnit_MakeParam_CheckSpBreedCategory(Unit, Category) != 0 ? 1 : 0;                       \
    }                                                                                                        \
    BATTLE_FUNCTION(BattleCalc_Get_etc_bttle_breed_category_##Number, 1)                                     \
    int32 BattleCalc_Get_etc_bttle_breed_category_num_##Number(int32 Unit)                                   \
    {                                                                                                        \
        return BattleUnit_MakeParam_GetSpBreedCategoryNum(Unit, Category);                                   \
    }                                                                                                        \
    BATTLE_FUNCTION(BattleCalc_Get_etc_bttle_breed_category_num_##Number, 1)
VDK_CALC_SP_BREED_CATEGORIES(VDK_CALC_DEFINE_BREED_CATEGORY)
#undef VDK_CALC_DEFINE_BREED_CATEGORY

int32 BattleCalc_Get_etc_bttle_unit_effect_repeal(int32 Unit, int32 Status)
{
    // The service may return any non-zero number; callers get a plain 0 or 1.
    return BattleUnit_MakeParam_GetRepealUnitStatus(Unit, Status) != 0 ? 1 : 0;
}
BATTLE_FUNCTION(BattleCalc_Get_etc_bttle_unit_effect_repeal, 2)

int32 BattleCalc_Get_etc_bttle_union_effect_repeal(int32 Unit, int32 Status)
{
    // The unit number itself is passed on here, not the union number that the other union readers
    // derive from it.
    return BattleUnit_MakeParam_GetRepealUnionStatus(Unit, Status) != 0 ? 1 : 0;
}
BATTLE_FUNCTION(BattleCalc_Get_etc_bttle_union_effect_repeal, 2)

// Bits by number.
int32 BattleCalc_Get_battle_action_data_seigyo_control_flag(int32 Action, int32 N)
{
    // N counts from 1 at the lowest bit, so N = 3 reads bit 2, the one
    // UnitDamage_IsRangeAttackTarget tests for the main target's side. Numbers outside 1-32 give 0
    // rather than an invalid shift.
    return N >= 1 && N <= 32 ? BitOf(CalcSheet_Action(Action).km_seigyo, N - 1) : 0;
}
BATTLE_FUNCTION(BattleCalc_Get_battle_action_data_seigyo_control_flag, 2)

int32 BattleCalc_Get_battle_action_data_action_attr(int32 Action, int32 N)
{
    // Here N counts from 0 at the highest bit, the opposite of the control flags above. N = 23
    // reads bit 8, CALC_ACTION_PHYSICAL, and N = 22 reads bit 9, CALC_ACTION_MAGICAL.
    return N >= 0 && N <= 31 ? BitOf(CalcSheet_Action(Action).km_action_attr, 31 - N) : 0;
}
BATTLE_FUNCTION(BattleCalc_Get_battle_action_data_action_attr, 2)

int32 BattleCalc_Get_battle_action_data_act_seigyo_act_control_flag(int32 Action, int32 N)
{
    // Numbered from 1 at the lowest bit like the other control flags, but only up to 16, which
    // reads bit 15.
    return N >= 1 && N <= 16 ? BitOf(CalcSheet_Action(Action).km_act_seigyo, N - 1) : 0;
}
BATTLE_FUNCTION(BattleCalc_Get_battle_action_data_act_seigyo_act_control_flag, 2)

// The layout names 20 of the 32 rates; the rest lie in the padding after
// them, so every rate is read by its place in the row.
int32 BattleCalc_Get_battle_action_data_hit_dmgrate(int32 Action, int32 N)
{
    // The two checks pin both ends of the read: the rates start at byte 126, and the row has to
    // reach past byte 157.
    static_assert(offsetof(FActionRow, km_hit_dmgrate) == 126, "battle_action_data hit_dmgrate");
    static_assert(sizeof(FActionRow) >= 158, "the rates end at byte 157");
    // N is 1-based, hence the base of 125: N = 1 reads byte 126 and N = 32 reads byte 157.
    return N >= 1 && N <= 32 ? int32(CalcSheet_ReadAt<uint8>(CalcSheet_Action(Action), 125 + N)) : 0;
}
BATTLE_FUNCTION(BattleCalc_Get_battle_action_data_hit_dmgrate, 2)

int32 BattleCalc_Get_battle_action_data_multistage(int32 Action, int32 N)
{
    static_assert(offsetof(FActionRow, km_multistage) == 159, "battle_action_data multistage");
    // N = 1 is the first array element, and numbers outside 1-4 give 0 instead of reading past the
    // array.
    return N >= 1 && N <= 4 ? int32(CalcSheet_Action(Action).km_multistage[N - 1]) : 0;
}
BATTLE_FUNCTION(BattleCalc_Get_battle_action_data_multistage, 2)

int32 BattleCalc_Get_battle_status_unit_st_type_st_type(int32 Status, int32 N)
{
    // Sixteen type bits numbered from the top: N = 0 reads bit 15 and N = 15 reads bit 0. The
    // first argument is a status number, not a unit.
    return N >= 0 && N <= 15 ? BitOf(unitStatus(Status).km_st_type, 15 - N) : 0;
}
BATTLE_FUNCTION(BattleCalc_Get_battle_status_unit_st_type_st_type, 2)

int32 BattleCalc_Get_battle_status_union_st_type_st_type(int32 Status, int32 N)
{
    // The same top-down numbering as for unit statuses, read from the union status sheet.
    return N >= 0 && N <= 15 ? BitOf(unionStatus(Status).km_st_type, 15 - N) : 0;
}
BATTLE_FUNCTION(BattleCalc_Get_battle_status_union_st_type_st_type, 2)

BATTLE_HOT
int32 BattleCalc_Get_battle_status_unit_st_seigyo_st_seigyo(int32 Unit, int32 N)
{
    // The test on N protects the shift by 15 - N inside the lambda, which would turn negative from
    // 16 on.
    if (N < 0 || N > 15 || Unit < 0)
        return 0;
    // Asks whether the unit holds at least one status whose definition has the bit set; how many
    // such statuses it holds makes no difference. The search gives a negative number when nothing
    // matches, so a result of 0 is a hit and the comparison must stay >= 0.
    return FHeldStatuses::OfUnit(Unit).FindHeld(
               [N](int32 S) { return BitOf(unitStatus(S).km_st_seigyo, 15 - N) != 0; }) >= 0
               ? 1
               : 0;
}
BATTLE_FUNCTION(BattleCalc_Get_battle_status_unit_st_seigyo_st_seigyo, 2)

BATTLE_HOT
int32 BattleCalc_Get_battle_status_union_st_seigyo_st_seigyo(int32 Unit, int32 N)
{
    // Negative units have to be stopped before the division: it rounds towards zero, so -1 would
    // become union 0 and read a real union's statuses.
    if (N < 0 || N > 15 || Unit < 0)
        return 0;
    // The same search as for a unit, but over the statuses held by the union, with the bit taken
    // from the union status definitions.
    return FHeldStatuses::OfUnion(Unit / UNION_SLOT_COUNT)
                       .FindHeld([N](int32 S) { return BitOf(unionStatus(S).km_st_seigyo, 15 - N) != 0; }) >=
                   0
               ? 1
               : 0;
}
BATTLE_FUNCTION(BattleCalc_Get_battle_status_union_st_seigyo_st_seigyo, 2)

int32 BattleCalc_Get_equipment_data_internal_attr_control_flag18(int32 Unit)
{
    const FEquipmentRow* Weapon = CalcReadout_WeaponRow(Unit);
    // The number in the function's name is not the bit position: flag18 is bit 15 of the weapon's
    // control word. A unit without a weapon row reads as 0.
    return Weapon ? BitOf(Weapon->km_internal_attr_control, 15) : 0;
}
BATTLE_FUNCTION(BattleCalc_Get_equipment_data_internal_attr_control_flag18, 1)

int32 BattleCalc_Get_equipment_data_internal_attr_control_flag17(int32 Unit)
{
    const FEquipmentRow* Weapon = CalcReadout_WeaponRow(Unit);
    // One bit below flag18, with the same 0 for a missing weapon row.
    return Weapon ? BitOf(Weapon->km_internal_attr_control, 14) : 0;
}
BATTLE_FUNCTION(BattleCalc_Get_equipment_data_internal_attr_control_flag17, 1)

// Status tests and marks.
int32 BattleCalc_Get_unit_status(int32 Unit, int32 Status)
{
    // A negative result means this first test has no answer, and only then is the general test
    // asked. 0 is a real answer, "not held", and must not fall through.
    if (const int32 Held = BattleRecord_OwnTestUnitHolds(Unit, Status); Held >= 0)
        return Held;
    return Status_IsUnitHeld(Unit, Status);
}
BATTLE_FUNCTION(BattleCalc_Get_unit_status, 2)

BATTLE_HOT
int32 BattleCalc_Get_union_status(int32 Unit, int32 Status)
{
    // Without this, the division would turn a unit of -1 into union 0 and report that union's
    // statuses.
    if (Unit < 0)
        return 0;
    // The same two steps as for a unit: an answer of 0 or more is final, and a negative one passes
    // the question on to the general test.
    if (const int32 Held = BattleRecord_OwnTestUnionHolds(Unit / UNION_SLOT_COUNT, Status); Held >= 0)
        return Held;
    return Status_IsUnionHeld(Unit / UNION_SLOT_COUNT, Status);
}
BATTLE_FUNCTION(BattleCalc_Get_union_status, 2)

int32 BattleCalc_RESET_unit_status(int32 Side, int32 Status)
{
    // The first argument is a side, not a unit as in the neighbouring functions: 0 means the
    // target and any other number the caster.
    return _CalcFunc_ResetUnitStatus(Side, Status);
}
BATTLE_FUNCTION(BattleCalc_RESET_unit_status, 2)

namespace
{
// The two resistances have no fields of their own here: each is the counter of a unit status.
// Getter and setter share the constant, so they cannot drift apart to different statuses.
constexpr int32 RESIST_BUTSU_STATUS = 21;
constexpr int32 RESIST_MGC_STATUS = 23;
} // namespace

int32 BattleCalc_Get_resist_butsu(int32 Unit)
{
    // Returns the counter exactly as the status service reports it, without a check of the unit or
    // a limit on the value.
    return _StatusControl_GetUnitStatusCounter(Unit, RESIST_BUTSU_STATUS);
}
BATTLE_FUNCTION(BattleCalc_Get_resist_butsu, 1)

int32 BattleCalc_Get_resist_mgc(int32 Unit)
{
    return _StatusControl_GetUnitStatusCounter(Unit, RESIST_MGC_STATUS);
}
BATTLE_FUNCTION(BattleCalc_Get_resist_mgc, 1)

int32 BattleCalc_Set_resist_butsu(int32 Unit, int32 Value)
{
    // The value is handed on without a limit, unlike the clamped byte fields above, and the
    // function returns 0 whatever the service does.
    _StatusControl_SetUnitStatusCounter(Unit, RESIST_BUTSU_STATUS, Value);
    return 0;
}
BATTLE_FUNCTION(BattleCalc_Set_resist_butsu, 2)

int32 BattleCalc_Set_resist_mgc(int32 Unit, int32 Value)
{
    // Writes the counter of status 23 and leaves the one for status 21 alone, so the two
    // resistances are set independently.
    _StatusControl_SetUnitStatusCounter(Unit, RESIST_MGC_STATUS, Value);
    return 0;
}
BATTLE_FUNCTION(BattleCalc_Set_resist_mgc, 2)
