// The composite read-outs: choices from the action or the caster's weapon,
// status marks and durations, union follow-ups, lock-up and combos.
#include "Development/Src/QuorGame/Battle/AI/BattleAIServices.h"
#include "Development/Src/QuorGame/Battle/Calc/CalcHelpers.h"
#include "Development/Src/QuorGame/Battle/Calc/CalcReadout.h"
#include "Development/Src/QuorGame/Battle/Calc/CalcSheets.h"
#include "Development/Src/QuorGame/Battle/Calc/CalcTempWork.h"
#include "Development/Src/QuorGame/Battle/Common/BattleBuiltin.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Party/BattlePartyServices.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitServices.h"
#include "Platform/Core/WrapMath.h"

#include <algorithm>
#include <cstddef>

namespace
{
// Weapon fields that the equipment layout keeps inside its padding at 48.
constexpr int32 WEAPON_STATUS_SET = 48;
// The reset id sits two bytes after the set id, so both are read as neighbouring shorts of the
// same padding.
constexpr int32 WEAPON_STATUS_RESET = 50;
// WeaponPadShort subtracts 48 to index into this padding, so if the field moved, both status ids
// would be read from the wrong bytes.
static_assert(offsetof(FEquipmentRow, km_pad_48) == 48, "equipment_data padding at 48");

// The combo counter of the battle main work (a signed byte at 1220).
constexpr int32 COMBO_COUNTER_OFFSET = 1220;

// Codes handed to BattleUnit_MakeParam_GetImpressHosei to choose which sum it returns; they are
// not row ids of a sheet read here.
constexpr int32 IMPRESS_ST_AVAILABLENESS = 2000;
constexpr int32 IMPRESS_ST_AFFECTION = 2001;
constexpr int32 STATUS_DECOY = 19;
constexpr int32 STATUS_STEALTH = 20;

// The sign test comes first because integer division truncates toward zero: -1 divided by the slot
// count would give union 0 instead of none.
int32 UnionOf(int32 Unit)
{
    return Unit < 0 ? -1 : Unit / UNION_SLOT_COUNT;
}

// Decides where the composite read-outs look: a non-zero km_Func means the action's own columns
// count, zero sends them to the caster's weapon row.
bool HasFormula(const FActionRow& Act)
{
    return Act.km_Func != 0;
}

// A short of the caster's weapon row inside the padding at 48; -1 without one.
int32 WeaponPadShort(int32 Caster, int32 Offset)
{
    const FEquipmentRow* Weapon = CalcReadout_WeaponRow(Caster);
    // Offset is counted from the start of the weapon row, so 50 reads the short at byte 2 of the
    // padding. The short is signed, so a negative id stays negative and means "no set" to the
    // callers, just like a missing weapon.
    return Weapon ? int32(CalcSheet_ReadAt<s_short>(Weapon->km_pad_48, Offset - 48)) : -1;
}

int32 ComboCounter()
{
    const auto& Main = CalcSheet_Row<FQuorPlanDatat_battle_mainworkSt>(PLANDTID_t_battle_mainwork, 0);
    // Read as signed, so a stored 0xFF is -1 and fails the "greater than" tests of the combo
    // flags.
    return int32(CalcSheet_ReadAt<int8>(Main, COMBO_COUNTER_OFFSET));
}

// The largest impress sum of the living units of a union, at least 0.
int32 UnionImpressBest(int32 Union, int32 Code)
{
    if (Union < 0)
        return 0;
    // Starting from 0 hides negative sums: units at -4 and -2 give 0, the same as a union with no
    // living unit.
    int32 Best = 0;
    for (int32 Slot = 0; Slot < UNION_SLOT_COUNT; ++Slot)
    {
        // A negative answer marks a slot without a usable unit; it must be dropped before the dead
        // check and the sum, which both take a unit index.
        const int32 Unit = BattleUnion_IsUnitEnableDirect(Union, Slot);
        if (Unit >= 0 && BattleUnit_IsBadStatus_Dead(Unit) == 0)
            Best = std::max(Best, BattleUnit_MakeParam_GetImpressHosei(Unit, Code));
    }
    return Best;
}

// Duration of a status: its count, raised by the availableness or lowered by
// the affection sum as its type bits say, and never below 1.
int32 StatusTurns(int32 Count, uint32 Type, int32 Availableness, int32 Affection)
{
    int32 Turns = Count;
    // Bit 0 wins over bit 1: with Type 3 only the availableness is added and the affection is
    // ignored.
    if (Type & 1u)
        Turns = appWrapAdd(Turns, Availableness);
    else if (Type & 2u)
        Turns = appWrapSub(Turns, Affection);
    // A count of 3 lowered by an affection of 5 gives -2, which comes out as 1, so a status that
    // takes hold lasts at least one turn.
    return Turns < 1 ? 1 : Turns;
}

// Marks every bit of a 64-bit set (two words) through Mark, ascending.
template <class F> void MarkBits(const uint32 (&Words)[2], F Mark)
{
    // Status S lives in word S / 32 at bit S % 32; status 37, for example, is bit 5 of the second
    // word.
    for (int32 S = 0; S < 64; ++S)
        if ((Words[S / 32] >> (S % 32)) & 1u)
            Mark(S);
}

// Marks every unit and union status of row Id of a status-set sheet; 0 always.
template <class Row, class FUnitMark, class FUnionMark>
int32 MarkStatusRow(int32 Sheet, int32 Id, FUnitMark UnitMark, FUnionMark UnionMark)
{
    // Callers pass the id on unchecked, so the negative "no set" value ends here before any
    // lookup.
    if (Id < 0)
        return 0;
    const Row* R = BattleRecord_FindRow<Row>(Sheet, Id);
    if (!R)
        return 0;
    // Unit marks all run before the union marks. Both sheets must keep each set as exactly two
    // 32-bit words, or MarkBits will not accept them.
    MarkBits(R->km_unit_status, UnitMark);
    MarkBits(R->km_union_status, UnionMark);
    return 0;
}
} // namespace

int32 BattleCalc_Get_PROG_BEST_etc_bttle_atk_attribute_offence(int32 Unit)
{
    // The leading 0 is a floor: if all four attributes are negative, the result is 0.
    return std::max({0, BattleCalc_Get_etc_bttle_atk_attribute_offence_zan(Unit),
                     BattleCalc_Get_etc_bttle_atk_attribute_offence_da(Unit),
                     BattleCalc_Get_etc_bttle_atk_attribute_offence_shou(Unit),
                     BattleCalc_Get_etc_bttle_atk_attribute_offence_kantu(Unit)});
}
// The number after the name matches the function's parameter count here and in the registrations
// below; change both together.
BATTLE_FUNCTION(BattleCalc_Get_PROG_BEST_etc_bttle_atk_attribute_offence, 1)

int32 BattleCalc_Get_PROG_BEST_battle_eq_weapon_att(int32 Unit)
{
    // Unlike the offence read-out above, this has no floor, so four negative values give the
    // largest of them.
    return std::max(
        {BattleCalc_Get_battle_eq_weapon_att_zan(Unit), BattleCalc_Get_battle_eq_weapon_att_da(Unit),
         BattleCalc_Get_battle_eq_weapon_att_shou(Unit), BattleCalc_Get_battle_eq_weapon_att_kantu(Unit)});
}
BATTLE_FUNCTION(BattleCalc_Get_PROG_BEST_battle_eq_weapon_att, 1)

int32 BattleCalc_Get_etc_bttle_st_availableness_union(int32 Union)
{
    // Takes a union index, not a unit; a negative index gives 0.
    return UnionImpressBest(Union, IMPRESS_ST_AVAILABLENESS);
}
BATTLE_FUNCTION(BattleCalc_Get_etc_bttle_st_availableness_union, 1)

int32 BattleCalc_Get_etc_bttle_st_affection_union(int32 Union)
{
    return UnionImpressBest(Union, IMPRESS_ST_AFFECTION);
}
BATTLE_FUNCTION(BattleCalc_Get_etc_bttle_st_affection_union, 1)

BATTLE_HOT
int32 BattleCalc_Get_PROG_ACT_ATTRIBUTE(int32 Caster, int32 Action)
{
    const FActionRow& Act = CalcSheet_Action(Action);
    int32 Id = Act.km_add_attribute;
    // Without a formula the action's own attribute id is discarded, even if it is set, and the
    // weapon decides; an unarmed caster then has no attribute.
    if (!HasFormula(Act))
    {
        const FEquipmentRow* Weapon = CalcReadout_WeaponRow(Caster);
        Id = Weapon ? Weapon->km_attribute_row : -1;
    }
    if (Id < 0)
        return -1;
    const auto* Row = BattleRecord_FindRow<FQuorPlanDatabattle_specials_attributeSt>(
        PLANDTID_battle_specials_attribute, Id);
    if (!Row)
        return -1;
    // The sheet counts its kinds from 1 and the result from 0, so kind 3 gives 2. Kind 1 alone is
    // split further, and unlisted kinds count as no attribute.
    switch (Row->km_vorl_attr)
    {
        case 1:
        {
            // Mode 0 gives 0, mode 1 gives -1 as if there were no attribute, and any other mode
            // gives the extra result 4.
            const int32 Mode = Row->km_attr_atk[3]; // the byte at 6
            return Mode == 0 ? 0 : (Mode == 1 ? -1 : 4);
        }
        case 2:
            return 1;
        case 3:
            return 2;
        case 4:
            return 3;
        default:
            return -1;
    }
}
BATTLE_FUNCTION(BattleCalc_Get_PROG_ACT_ATTRIBUTE, 2)

int32 BattleCalc_Get_PROG_ACT_ATTACK_TYPE(int32 Caster, int32 Action)
{
    const FActionRow& Act = CalcSheet_Action(Action);
    int32 Id = Act.km_add_impress;
    // Same choice as in the attribute read-out: the weapon's impress row replaces the action's
    // when there is no formula.
    if (!HasFormula(Act))
    {
        const FEquipmentRow* Weapon = CalcReadout_WeaponRow(Caster);
        Id = Weapon ? Weapon->km_impress_row : -1;
    }
    if (Id < 0)
        return -1;
    const auto* Row =
        BattleRecord_FindRow<FQuorPlanDatabattle_specials_impressSt>(PLANDTID_battle_specials_impress, Id);
    if (!Row)
        return -1;
    // Pins the column to its place in the sheet; a shifted layout would make the loop below test
    // unrelated bytes without any error.
    static_assert(offsetof(FQuorPlanDatabattle_specials_impressSt, km_atk_type_offence) == 57,
                  "battle_specials_impress atk_type_offence");
    // The lowest non-zero column wins, so 0, 0, 7, 0, 3 gives type 2. The size of the value does
    // not matter.
    for (int32 I = 0; I < 5; ++I)
        if (Row->km_atk_type_offence[I] != 0)
            return I;
    return -1;
}
BATTLE_FUNCTION(BattleCalc_Get_PROG_ACT_ATTACK_TYPE, 2)

int32 BattleCalc_Get_PROG_USE_ACTION_ITEM_CATEGORY(int32 Action)
{
    const int32 Category = CalcSheet_Action(Action).km_category_sub;
    // Sub-categories 15 to 20 become 0 to 5, so 17 gives 2; anything else is -1.
    return Category >= 15 && Category <= 20 ? Category - 15 : -1;
}
BATTLE_FUNCTION(BattleCalc_Get_PROG_USE_ACTION_ITEM_CATEGORY, 1)

int32 BattleCalc_Get_PROG_USE_ACTION_MAGIC_CATEGORY(int32 Action)
{
    const int32 Category = CalcSheet_Action(Action).km_category_sub;
    // Sub-categories 8 to 14 become 0 to 6. The range ends right below the item range, so an
    // action has at most one of the two categories.
    return Category >= 8 && Category <= 14 ? Category - 8 : -1;
}
BATTLE_FUNCTION(BattleCalc_Get_PROG_USE_ACTION_MAGIC_CATEGORY, 1)

int32 BattleCalc_Get_PROG_CT_ACT(int32 Action)
{
    const int32 Index = CalcSheet_Action(Action).km_ct_act;
    // A negative index means the action names no trigger row, which reads as a rate of 0, the same
    // as a row that cannot be found.
    if (Index < 0)
        return 0;
    const auto* Row = BattleRecord_FindRow<FQuorPlanDatadefine_critical_trigger_actSt>(
        PLANDTID_define_critical_trigger_act, Index);
    // The layout keeps the rate inside its reserve word: the byte at 0.
    return Row ? int32(CalcSheet_ReadAt<uint8>(*Row, 0)) : 0;
}
BATTLE_FUNCTION(BattleCalc_Get_PROG_CT_ACT, 1)

int32 BattleCalc_Get_equipment_data_ct(int32 Unit)
{
    const FEquipmentRow* Weapon = CalcReadout_WeaponRow(Unit);
    return Weapon ? int32(Weapon->km_ct) : 0;
}
BATTLE_FUNCTION(BattleCalc_Get_equipment_data_ct, 1)

// Status marks.
int32 BattleCalc_Get_PROG_SET_STATUS_SET(int32 Caster, int32, int32 Action)
{
    const FActionRow& Act = CalcSheet_Action(Action);
    // Gives a row id of battle_status_set, not a status number. The unused middle parameter keeps
    // the three-argument form shared by the status read-outs.
    return HasFormula(Act) ? int32(Act.km_set_status_id) : WeaponPadShort(Caster, WEAPON_STATUS_SET);
}
BATTLE_FUNCTION(BattleCalc_Get_PROG_SET_STATUS_SET, 3)

int32 BattleCalc_Get_PROG_IS_SET_STATUS_ACTION(int32 Caster, int32 Ignored, int32 Action)
{
    // Row 0 is a valid set, so the test is "at least 0". Only the id is tested; the row itself is
    // not looked up.
    return BattleCalc_Get_PROG_SET_STATUS_SET(Caster, Ignored, Action) >= 0 ? 1 : 0;
}
BATTLE_FUNCTION(BattleCalc_Get_PROG_IS_SET_STATUS_ACTION, 3)

int32 BattleCalc_Get_PROG_SET_STATUS(int32 Caster, int32 Ignored, int32 Action)
{
    // The result is always 0; the work lies in the marks. Caster serves only to find the weapon,
    // and the mark calls get nothing but the status number.
    return MarkStatusRow<FQuorPlanDatabattle_status_setSt>(
        PLANDTID_battle_status_set, BattleCalc_Get_PROG_SET_STATUS_SET(Caster, Ignored, Action),
        [](int32 S) { _CalcFunc_SetUnitStatus(S); }, [](int32 S) { _CalcFunc_SetUnionStatus(S); });
}
BATTLE_FUNCTION(BattleCalc_Get_PROG_SET_STATUS, 3)

int32 BattleCalc_Get_PROG_RESET_STATUS_SET(int32 Caster, int32, int32 Action)
{
    const FActionRow& Act = CalcSheet_Action(Action);
    // Mirrors the set version with the reset column and the weapon short at 50, so an action can
    // set and reset through two independent rows.
    return HasFormula(Act) ? int32(Act.km_reset_status_id) : WeaponPadShort(Caster, WEAPON_STATUS_RESET);
}
BATTLE_FUNCTION(BattleCalc_Get_PROG_RESET_STATUS_SET, 3)

int32 BattleCalc_Get_PROG_IS_RESET_STATUS_ACTION(int32 Caster, int32 Ignored, int32 Action)
{
    return BattleCalc_Get_PROG_RESET_STATUS_SET(Caster, Ignored, Action) >= 0 ? 1 : 0;
}
BATTLE_FUNCTION(BattleCalc_Get_PROG_IS_RESET_STATUS_ACTION, 3)

int32 BattleCalc_Get_PROG_RESET_STATUS(int32 Caster, int32 Ignored, int32 Action)
{
    // Ids come from battle_status_reset here, a separate sheet, so the same number names a
    // different row than in the set version.
    return MarkStatusRow<FQuorPlanDatabattle_status_resetSt>(
        PLANDTID_battle_status_reset, BattleCalc_Get_PROG_RESET_STATUS_SET(Caster, Ignored, Action),
        [](int32 S) { _CalcFunc_ResetUnitStatus(0, S); }, [](int32 S) { _CalcFunc_ResetUnionStatus(S); });
}
BATTLE_FUNCTION(BattleCalc_Get_PROG_RESET_STATUS, 3)

// Durations.
int32 BattleCalc_Get_PROG_UNIT_STATUS_TURN(int32 Unit, int32 Status)
{
    const auto& Row = CalcSheet_Row<FQuorPlanDatabattle_status_unitSt>(PLANDTID_battle_status_unit, Status);
    const uint32 Type = Row.km_st_type;
    // Each sum is fetched only if its type bit is set. A count of 3 with type 1 and an
    // availableness of 2 gives 5 turns.
    const int32 Turns =
        StatusTurns(Row.km_count, Type,
                    (Type & 1u) ? BattleUnit_MakeParam_GetImpressHosei(Unit, IMPRESS_ST_AVAILABLENESS) : 0,
                    (Type & 2u) ? BattleUnit_MakeParam_GetImpressHosei(Unit, IMPRESS_ST_AFFECTION) : 0);
    // Despite its name this read-out writes: each call sets the unit's timer for the status again,
    // so it is not a harmless query.
    _StatusControl_SetUnitStatusTimer(Unit, Status, Turns);
    return Turns;
}
BATTLE_FUNCTION(BattleCalc_Get_PROG_UNIT_STATUS_TURN, 2)

int32 BattleCalc_Get_PROG_UNION_STATUS_TURN(int32 Union, int32 Status)
{
    const auto& Row = CalcSheet_Row<FQuorPlanDatabattle_status_unionSt>(PLANDTID_battle_status_union, Status);
    const uint32 Type = Row.km_st_type;
    // The union takes the best sum among its living units, not a total. As that sum is never
    // negative, affection can only shorten the duration here.
    const int32 Turns = StatusTurns(Row.km_count, Type,
                                    (Type & 1u) ? BattleCalc_Get_etc_bttle_st_availableness_union(Union) : 0,
                                    (Type & 2u) ? BattleCalc_Get_etc_bttle_st_affection_union(Union) : 0);
    // Stores the timer as the unit version does, but under the union index.
    _StatusControl_SetUnionStatusTimer(Union, Status, Turns);
    return Turns;
}
BATTLE_FUNCTION(BattleCalc_Get_PROG_UNION_STATUS_TURN, 2)

// Union follow-ups.
int32 _BattleCalc_Get_PROG_UNION_STATUS_XXX(int32 Unit, int32, int32 Flag)
{
    if (Unit < 0) // the union of -1 has no statuses
        return 0;
    for (int32 S = 0; S < CALC_STATUS_COUNT; ++S)
    {
        // Statuses are walked in ascending order, and those not active for the unit's union are
        // skipped.
        if (!BattleCalc_Get_union_status(Unit, S))
            continue;
        _StatusControl_BindVorlAdjust(Unit);
        // The last argument is the inverse of Flag: the unit-dead entry passes 1 and sends 0, the
        // recover entry passes 0 and sends 1.
        _StatusControl_CallCalcFuncByUnitOfStatusChangeUnion(Unit, S, -1, 0, Flag ? 0 : 1);
    }
    return 0;
}
BATTLE_FUNCTION(_BattleCalc_Get_PROG_UNION_STATUS_XXX, 3)

int32 BattleCalc_Get_PROG_UNION_STATUS_DOWN_UNITDEAD(int32 Unit, int32 Ignored)
{
    return _BattleCalc_Get_PROG_UNION_STATUS_XXX(Unit, Ignored, 1);
}
BATTLE_FUNCTION(BattleCalc_Get_PROG_UNION_STATUS_DOWN_UNITDEAD, 2)

int32 BattleCalc_Get_PROG_UNION_STATUS_RESET_UNITRECOVER(int32 Unit, int32 Ignored)
{
    return _BattleCalc_Get_PROG_UNION_STATUS_XXX(Unit, Ignored, 0);
}
BATTLE_FUNCTION(BattleCalc_Get_PROG_UNION_STATUS_RESET_UNITRECOVER, 2)

// Decoy and stealth start from the first unit of the union.
int32 BattleCalc_Get_PROG_STATUS_SET_XXX(int32 Unit, int32 Status)
{
    const int32 Union = UnionOf(Unit);
    if (Union < 0)
        return 0;
    int32 First = -1;
    // The walk stops at the first slot that holds a unit, so empty leading slots do not matter.
    for (int32 Slot = 0; Slot < UNION_SLOT_COUNT && First < 0; ++Slot)
        First = _CalcFunc_GetUnitOfUnion(Union, Slot);
    // Only the first unit goes on. When the status is applied to every unit of a union, the switch
    // is therefore made once and not once per unit.
    if (First < 0 || First != Unit)
        return 0;
    // Any other status passes through without effect.
    if (Status == STATUS_DECOY)
        LogicCommon_ThinkStatus_SetDecoy(Union);
    else if (Status == STATUS_STEALTH)
        LogicCommon_ThinkStatus_SetStealth(Union);
    return 0;
}
BATTLE_FUNCTION(BattleCalc_Get_PROG_STATUS_SET_XXX, 2)

int32 BattleCalc_Get_PROG_STATUS_SET_DECOY(int32 Unit, int32 Status)
{
    // Status is forwarded as it comes, so the value and not the function's name decides between
    // decoy and stealth.
    return BattleCalc_Get_PROG_STATUS_SET_XXX(Unit, Status);
}
BATTLE_FUNCTION(BattleCalc_Get_PROG_STATUS_SET_DECOY, 2)

int32 BattleCalc_Get_PROG_STATUS_SET_STEALTH(int32 Unit, int32 Status)
{
    return BattleCalc_Get_PROG_STATUS_SET_XXX(Unit, Status);
}
BATTLE_FUNCTION(BattleCalc_Get_PROG_STATUS_SET_STEALTH, 2)

// The lock-up kind of the attacker's union against the target's; 0 when the
// entry names no battle_lockup row.
BATTLE_HOT
int32 BattleCalc_Get_PROG_UNION_LOCKUP_STATUS(int32 Attacker, int32 Target)
{
    // Both arguments are unit indexes and must not be negative, because they are divided directly
    // without the check in UnionOf.
    const FUnionBattleRow& Row = *BattleRecord_UnionBattle(Attacker / UNION_SLOT_COUNT);
    // The entry is directional: the row belongs to the attacker's union and the column to the
    // target's, so swapping the two reads a different entry.
    const int32 Situation = Row.km_lockup_situation[Target / UNION_SLOT_COUNT];
    const auto* Lockup =
        BattleRecord_FindRow<FQuorPlanDatabattle_lockupSt>(PLANDTID_battle_lockup, Situation);
    return Lockup ? int32(CalcSheet_ReadAt<uint8>(*Lockup, 0)) : 0;
}
BATTLE_FUNCTION(BattleCalc_Get_PROG_UNION_LOCKUP_STATUS, 2)

// Units and combos.
int32 BattleCalc_Get_PROG_UNIT_IS_MONSTER(int32 Unit)
{
    // Judged by index alone: player units fill the indexes below PLAYER_UNIT_COUNT. A unit of -1
    // gives 0.
    return Unit >= PLAYER_UNIT_COUNT ? 1 : 0;
}
BATTLE_FUNCTION(BattleCalc_Get_PROG_UNIT_IS_MONSTER, 1)

int32 BattleCalc_Get_Battle_work_union_unit_count(int32 Unit)
{
    // Takes a unit, not a union; a negative unit is passed on as union -1.
    return BattleUnion_GetEnableUnitCount(UnionOf(Unit));
}
BATTLE_FUNCTION(BattleCalc_Get_Battle_work_union_unit_count, 1)

int32 BattleCalc_Get_action_combo_flag()
{
    return ComboCounter() > 0 ? 1 : 0;
}
BATTLE_FUNCTION(BattleCalc_Get_action_combo_flag, 0)

int32 BattleCalc_Get_action_final_combo_flag(int32 Unit)
{
    // A final combo needs three living units in the union, the last acting unit and a counter
    // above 1. With a counter of 1 the plain combo flag is already 1, but this one is still 0.
    if (_VoiceControl_GetAliveUnitNumInUnion(UnionOf(Unit)) < 3)
        return 0;
    if (!BattleSequence_IsLastUnit_In_SameUnion(Unit))
        return 0;
    return ComboCounter() > 1 ? 1 : 0;
}
BATTLE_FUNCTION(BattleCalc_Get_action_final_combo_flag, 1)

int32 CalcFunc_IsFinalCombo(int32 Unit)
{
    return BattleCalc_Get_action_final_combo_flag(Unit);
}
BATTLE_FUNCTION(CalcFunc_IsFinalCombo, 1)

int32 BattleCalc_Get_PROG_GET_FINAL_ACT_UNIT(int32 Unit)
{
    // Tests the position in the sequence only; neither the living units nor the combo counter
    // count here.
    return BattleSequence_IsLastUnit_In_SameUnion(Unit) ? 1 : 0;
}
BATTLE_FUNCTION(BattleCalc_Get_PROG_GET_FINAL_ACT_UNIT, 1)

int32 BattleCalc_Get_PROG_NEW_FIGHTING_ARTS(int32 Unit, int32 Action)
{
    return SkillGrowth_ActionIsNewSkill_ForCalc(Unit, Action) ? 1 : 0;
}
BATTLE_FUNCTION(BattleCalc_Get_PROG_NEW_FIGHTING_ARTS, 2)

namespace
{
// Looked up by the unit's characters label, not its index; the result may be null, and both
// callers turn that into 0.
const FQuorPlanDataunit_charactersSt* CharactersRow(int32 Unit)
{
    return BattleRecord_FindRow<FQuorPlanDataunit_charactersSt>(PLANDTID_unit_characters,
                                                                BattleUnit_Get_UnitCharactersLabel(Unit));
}
} // namespace

int32 BattleCalc_Get_Global_breed2(int32 Unit)
{
    static_assert(offsetof(FQuorPlanDataunit_charactersSt, km_breed) == 100, "unit_characters breed");
    const auto* Row = CharactersRow(Unit);
    return Row ? int32(Row->km_breed) : 0;
}
BATTLE_FUNCTION(BattleCalc_Get_Global_breed2, 1)

int32 BattleCalc_Get_unit_characters_shield_count(int32 Unit)
{
    // Guards the column's place, since the sheet row is read through this struct and a shift would
    // return another column's value.
    static_assert(offsetof(FQuorPlanDataunit_charactersSt, km_shield_count) == 122,
                  "unit_characters shield_count");
    const auto* Row = CharactersRow(Unit);
    return Row ? int32(Row->km_shield_count) : 0;
}
BATTLE_FUNCTION(BattleCalc_Get_unit_characters_shield_count, 1)

namespace
{
int32 SpecialBattleId()
{
    // There is one encounter record, row 0, so the battle checks below need no unit.
    return CalcSheet_Row<FQuorPlanDatat_encount_infoSt>(PLANDTID_t_encount_info, 0).km_special_battle_id;
}
} // namespace

int32 BattleCalc_Get_IsEV0010()
{
    // Id 0 is a battle of its own here, not "none"; as the next check tests the same id for 1, the
    // two are never both true.
    return SpecialBattleId() == 0 ? 1 : 0;
}
BATTLE_FUNCTION(BattleCalc_Get_IsEV0010, 0)

int32 BattleCalc_Get_IsEV0070()
{
    return SpecialBattleId() == 1 ? 1 : 0;
}
BATTLE_FUNCTION(BattleCalc_Get_IsEV0070, 0)

int32 BattleCalc_Get_GAME_config_CT1_AUTO()
{
    // The number after the builtin is the count of arguments that follow it, 0 here. The builtin's
    // result is returned unchanged.
    return Battle_CallBuiltin(EBuiltin::_DaxMenu_CriticalTriggerOffenceIsAuto, 0);
}
BATTLE_FUNCTION(BattleCalc_Get_GAME_config_CT1_AUTO, 0)

int32 BattleCalc_Get_GAME_config_CT2_AUTO()
{
    return Battle_CallBuiltin(EBuiltin::_DaxMenu_CriticalTriggerDefenceIsAuto, 0);
}
BATTLE_FUNCTION(BattleCalc_Get_GAME_config_CT2_AUTO, 0)

int32 BattleCalc_Get_PROG_CT1_MANUAL_MODE()
{
    // Constant 0, whatever the two automatic settings above say.
    return 0;
}
BATTLE_FUNCTION(BattleCalc_Get_PROG_CT1_MANUAL_MODE, 0)

int32 BattleCalc_GET_PROG_GET_GLOBAL_FLAG(int32 Flag)
{
    // Passes the builtin's value through as it is, so callers should not rely on it being just 0
    // or 1.
    return Battle_CallBuiltin(EBuiltin::_Prog_GetGlobalFlag, 1, Flag);
}
BATTLE_FUNCTION(BattleCalc_GET_PROG_GET_GLOBAL_FLAG, 1)

int32 BattleCalc_Get_PROG_GET_RAGDOLL_NOW(int32 Unit)
{
    // Reduces any non-zero answer to 1, unlike the global flag read-out above.
    return Battle_CallBuiltin(EBuiltin::_Prog_UnitIsRagdolling, 1, Unit) != 0 ? 1 : 0;
}
BATTLE_FUNCTION(BattleCalc_Get_PROG_GET_RAGDOLL_NOW, 1)
