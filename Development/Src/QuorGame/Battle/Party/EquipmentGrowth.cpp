// Weapon growth: main and sub weapons gain battle experience from attacks and
// readying, a shield from blocks and readying; after a victory it is added to
// the worn weapons, whose level and base values follow.
#include "Development/Src/QuorGame/Battle/Common/BattleCommonHelpers.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Party/EquipmentData.h"
#include "Development/Src/QuorGame/Battle/Party/EquipmentLevel.h"
#include "Development/Src/QuorGame/Battle/Party/PartyCalls.h"
#include "Development/Src/QuorGame/Battle/Party/PlayerUnitEquip.h"
#include "Development/Src/QuorGame/Battle/Party/SkillData.h"
#include "Development/Src/QuorGame/Battle/Party/UnitGrowth.h"
#include "Platform/Core/Math.h"
#include "Platform/Core/WrapMath.h"

namespace
{
using FLvDifRow = FQuorPlanDatadefine_battle_sys_lvdif_offsetSt;
using FMessageRow = FQuorPlanDatadefine_battle_sys_gr_messageSt;

constexpr int32 GrowthTrace = 10;
constexpr int32 GrowthTraceMask = 0x40000;
// A result of Weapon_GetWeaponCategory, whose categories run 0-7. Equipment_type's shield
// category, EQUIPMENT_CATEGORY_SHIELD, is a different coding with value 1, so the two must not be
// mixed.
constexpr int32 ShieldCategory = 6;
constexpr int32 MainSlot = 0;
constexpr int32 SubSlot = 1;

FUnitBattleRow* _Unit(int32 Unit)
{
    return BattleRecord_FindRow<FUnitBattleRow>(PLANDTID_t_unit_battle, Unit);
}
// The battle experience field of a slot kind, nullptr (reported) for another.
s_int* _Exp2nd(FUnitBattleRow& U, int32 Slot)
{
    // Returns a pointer into the battle row itself, so a write through it changes the unit's
    // stored battle experience at once.
    if (Slot == MainSlot)
        return &U.km_main_exp2;
    if (Slot == SubSlot)
        return &U.km_sub_exp2;
    Battle_Assert(0, "Invalid Slabel_sEQ_SLOT_KIND (%d)", Slot);
    return nullptr;
}
// The worn-weapon row of a character's slot, -1 for none.
int32 _WeaponRow(int32 Character, int32 Slot)
{
    const FUnitParamRow* P = PartyData_Character(Character);
    if (!P)
        return -1;
    // Every slot other than MainSlot reads the sub field and nothing is reported.
    // EquipGrowth_SetExp2nd therefore calls _Exp2nd, which refuses unknown slots, before it looks
    // up the weapon.
    return Slot == MainSlot ? P->km_eq_id_main : P->km_eq_id_sub;
}
int32 _WeaponKey(int32 Character, int32 Slot)
{
    const FWornWeaponRow* W = BattleRecord_FindRow<const FWornWeaponRow>(PLANDTID_t_unit_equipment_weapon,
                                                                         _WeaponRow(Character, Slot));
    return W ? W->km_eq_globalkey : -1;
}
int32 _Character(int32 Unit)
{
    return SkillData_CharacterOfUnit(Unit);
}
// 1 when the sub slot holds a weapon other than a shield (0 for a shield, -1
// for an empty slot).
int32 _SubIsWeapon(int32 Character)
{
    // The answer has three states, so callers compare with 1 or 0 explicitly; used as a plain
    // condition, the -1 of an empty slot would count as true.
    const int32 Category = Weapon_GetWeaponCategory(_WeaponKey(Character, SubSlot));
    return Category == -1 ? -1 : (Category == ShieldCategory ? 0 : 1);
}
// The experience range of a piece: the thresholds of levels -9 and 9.
struct FExpRange
{
    // The defaults 0 and 0 form a range that holds only zero, so clamping to an unset range stores
    // 0.
    int32 Low = 0;
    int32 High = 0;
};
FExpRange _Range(int32 Key)
{
    // Weapon_CalcExp takes a row of the equipment sheet, so a key of another sheet must stop here:
    // its low 16 bits would pick an unrelated piece.
    if (Key == -1 || (Key >> 16) != PLANDTID_equipment_data)
        return {};
    const int32 Row = Key & 0xFFFF;
    return {Weapon_CalcExp(Row, EQUIPMENT_LEVEL_MIN), Weapon_CalcExp(Row, EQUIPMENT_LEVEL_MAX)};
}
// Adds readying or hit experience to the main weapon, and to the sub weapon
// when it is not a shield.
void _AddToWeapons(int32 Unit, int32 Exp)
{
    // Both weapons receive the full amount; it is not split between them. A shield in the sub slot
    // is left out because it earns by its own formula in EquipGrowth_Shield and
    // EquipGrowth_Shield_Ready.
    EquipGrowth_AddExp2nd(Unit, MainSlot, Exp);
    if (_SubIsWeapon(_Character(Unit)) == 1)
        EquipGrowth_AddExp2nd(Unit, SubSlot, Exp);
}
} // namespace

// ---- Corrections ----

int32 EquipGrowth_GetEqStyleHosei_Raw(int32 StyleRow)
{
    // This correction is in percent while the others are in 1/10000. The fallback 100 is therefore
    // neutral, and a missing style row leaves the experience unchanged.
    const auto* R =
        BattleRecord_FindRow<const FQuorPlanDataequipment_eqstyleSt>(PLANDTID_equipment_eqstyle, StyleRow);
    // Byte 4 of the row: the weapon-growth correction in percent.
    return R ? R->km_pad_4[0] : 100;
}
// The second argument is the parameter count of the function, here and in the lines like it below,
// so it has to change together with the signature.
BATTLE_FUNCTION(EquipGrowth_GetEqStyleHosei_Raw, 1)

int32 EquipGrowth_GetEqStyleHosei(int32 Unit)
{
    const FUnitParamRow* P = PartyData_Character(_Character(Unit));
    return P ? EquipGrowth_GetEqStyleHosei_Raw(P->km_eq_style) : 100;
}
BATTLE_FUNCTION(EquipGrowth_GetEqStyleHosei, 1)

int32 EquipGrowth_GetBtlRankHosei_Raw(int32 Row)
{
    return UnitGrowthCommon_LvDifValue(Row, &FLvDifRow::km_btl_rank_hosei_eq);
}
BATTLE_FUNCTION(EquipGrowth_GetBtlRankHosei_Raw, 1)

int32 EquipGrowth_GetBtlRankHosei()
{
    return EquipGrowth_GetBtlRankHosei_Raw(UnitGrowthCommon_GetBtlRankRow());
}
BATTLE_FUNCTION(EquipGrowth_GetBtlRankHosei, 0)

int32 EquipGrowth_GetLvDifHosei_Raw(int32 Row)
{
    return UnitGrowthCommon_LvDifValue(Row, &FLvDifRow::km_lv_dif_hosei_eq);
}
BATTLE_FUNCTION(EquipGrowth_GetLvDifHosei_Raw, 1)

int32 EquipGrowth_GetLvDifHosei(int32 /*Ignored*/, int32 Unit)
{
    // Only the second unit's level picks the row. Callers pass the opponent there: the unit hit,
    // the target of the readying, or the attacker whose blow was blocked.
    return EquipGrowth_GetLvDifHosei_Raw(
        UnitGrowthCommon_GetLvDifRowOfLevel(UnitGrowthCommon_GetUnitLv(Unit)));
}
BATTLE_FUNCTION(EquipGrowth_GetLvDifHosei, 2)

int32 EquipGrowth_CalcExp_ChainHosei(int32 Exp)
{
    return UnitGrowthCommon_CalcExp_ChainHosei(Exp);
}
BATTLE_FUNCTION(EquipGrowth_CalcExp_ChainHosei, 1)

// ---- Formulas ----

int32 EquipGrowth_Weapon_CalcGetExp_Raw(int32 Base, int32 Style, int32 R, int32 D, int32 H)
{
    // Each correction is applied and truncated in turn, so reordering the steps can change the
    // result. Base 150, R 12000, D 8000, H 10000 and Style 110 give 180, 144, 144 and then 15840 /
    // 100 = 158. Dividing after each factor also keeps the products small: with a correction of
    // 10000, a base above 214748 already exceeds int32.
    return appWrapMul(Style, appWrapMul(H, appWrapMul(D, appWrapMul(Base, R) / 10000) / 10000) / 10000) / 100;
}
BATTLE_FUNCTION(EquipGrowth_Weapon_CalcGetExp_Raw, 5)

int32 EquipGrowth_Weapon_CalcGetExp(int32 Base, int32 Unit, int32 HitUnit, int32 HitType)
{
    // The style comes from the attacking unit and the level correction from the unit it hit;
    // swapping the two changes both factors.
    return EquipGrowth_Weapon_CalcGetExp_Raw(Base, EquipGrowth_GetEqStyleHosei(Unit),
                                             EquipGrowth_GetBtlRankHosei(),
                                             EquipGrowth_GetLvDifHosei(Unit, HitUnit),
                                             UnitGrowthCommon_GetHitTypeHosei(UNITPRM_WEAPON_HIT, HitType));
}
BATTLE_FUNCTION(EquipGrowth_Weapon_CalcGetExp, 4)

int32 EquipGrowth_Weapon_Ready_CalcGetExp_Raw(int32 Base, int32 Style, int32 R, int32 D)
{
    // The attack formula without the hit type factor; it gives the same result as an H of 10000,
    // so 150 with R 12000, D 8000 and Style 110 again ends at 158.
    return appWrapMul(Style, appWrapMul(D, appWrapMul(Base, R) / 10000) / 10000) / 100;
}
BATTLE_FUNCTION(EquipGrowth_Weapon_Ready_CalcGetExp_Raw, 4)

int32 EquipGrowth_Weapon_Ready_CalcGetExp(int32 Base, int32 Unit, int32 Target)
{
    const int32 R = EquipGrowth_GetBtlRankHosei();
    const int32 D = EquipGrowth_GetLvDifHosei(Unit, Target);
    const int32 Style = EquipGrowth_GetEqStyleHosei(Unit);
    Battle_Trace(GrowthTrace, GrowthTraceMask, "weapon :: base_exp = %d\n", Base);
    // The traced intermediate values are computed again here, apart from the _Raw formula, so a
    // change to its steps has to be repeated in these lines to keep the log true.
    Battle_Trace(GrowthTrace, GrowthTraceMask, "btl_rank_hosei = %d, get_exp = %d\n", R,
                 appWrapMul(Base, R) / 10000);
    Battle_Trace(GrowthTrace, GrowthTraceMask, "lv_dif_hosei = %d, get_exp = %d\n", D,
                 appWrapMul(D, appWrapMul(Base, R) / 10000) / 10000);
    const int32 Exp = EquipGrowth_Weapon_Ready_CalcGetExp_Raw(Base, Style, R, D);
    Battle_Trace(GrowthTrace, GrowthTraceMask, "eq_style_hosei = %d, get_exp = %d\n", Style, Exp);
    return Exp;
}
BATTLE_FUNCTION(EquipGrowth_Weapon_Ready_CalcGetExp, 3)

int32 EquipGrowth_Shield_CalcGetExp_Raw(int32 A, int32 B, int32 C)
{
    // Shields have no style or hit type factor. A base of 80 with corrections 12000 and 5000 gives
    // 96, then 48.
    return appWrapMul(C, appWrapMul(A, B) / 10000) / 10000;
}
BATTLE_FUNCTION(EquipGrowth_Shield_CalcGetExp_Raw, 3)

int32 EquipGrowth_Shield_CalcGetExp(int32 Base, int32 Attacker, int32 /*Defender*/)
{
    return EquipGrowth_Shield_CalcGetExp_Raw(Base, EquipGrowth_GetBtlRankHosei(),
                                             EquipGrowth_GetLvDifHosei(0, Attacker));
}
BATTLE_FUNCTION(EquipGrowth_Shield_CalcGetExp, 3)

int32 EquipGrowth_Shield_Ready_CalcGetExp_Raw(int32 Base, int32 R, int32 D)
{
    return EquipGrowth_Shield_CalcGetExp_Raw(Base, R, D);
}
BATTLE_FUNCTION(EquipGrowth_Shield_Ready_CalcGetExp_Raw, 3)

int32 EquipGrowth_Shield_Ready_CalcGetExp(int32 Base, int32 /*Unit*/, int32 Target)
{
    const int32 R = EquipGrowth_GetBtlRankHosei();
    const int32 D = EquipGrowth_GetLvDifHosei(0, Target);
    Battle_Trace(GrowthTrace, GrowthTraceMask, "shield :: base_exp = %d\n", Base);
    Battle_Trace(GrowthTrace, GrowthTraceMask, "btl_rank_hosei = %d, get_exp = %d\n", R,
                 appWrapMul(Base, R) / 10000);
    const int32 Exp = EquipGrowth_Shield_Ready_CalcGetExp_Raw(Base, R, D);
    Battle_Trace(GrowthTrace, GrowthTraceMask, "lv_dif_hosei = %d, get_exp = %d\n", D, Exp);
    return Exp;
}
BATTLE_FUNCTION(EquipGrowth_Shield_Ready_CalcGetExp, 3)

// ---- Battle experience ----

int32 EquipGrowth_SetExp2nd(int32 Unit, int32 Slot, int32 Value)
{
    // Returns -1 on success and on refusal alike, so the result does not tell whether a value was
    // stored.
    FUnitBattleRow* U = _Unit(Unit);
    const int32 C = _Character(Unit);
    if (!U || C < 0)
        return -1;
    s_int* Field = _Exp2nd(*U, Slot);
    // An empty sub slot keeps its old value. An empty main slot is not refused here: its key is
    // -1, the range is 0 to 0, and the field becomes 0.
    if (!Field || (Slot == SubSlot && _WeaponRow(C, SubSlot) == -1))
        return -1;
    // The limits are the experience thresholds of the piece worn now, so the field cannot pass the
    // top level's threshold. Max keeps the upper limit from falling below the lower one.
    const FExpRange Range = _Range(_WeaponKey(C, Slot));
    *Field = Clamp(Value, Range.Low, Max(Range.Low, Range.High));
    return -1;
}
BATTLE_FUNCTION(EquipGrowth_SetExp2nd, 3)

int32 EquipGrowth_GetExp2nd(int32 Unit, int32 Slot)
{
    FUnitBattleRow* U = _Unit(Unit);
    const s_int* Field = U ? _Exp2nd(*U, Slot) : nullptr;
    return Field ? *Field : 0;
}
BATTLE_FUNCTION(EquipGrowth_GetExp2nd, 2)

int32 EquipGrowth_AddExp2nd(int32 Unit, int32 Slot, int32 Exp)
{
    // The sum passes through the clamp of EquipGrowth_SetExp2nd: with an upper threshold of 320, a
    // stored 300 plus 50 becomes 320 and the rest is lost.
    return EquipGrowth_SetExp2nd(Unit, Slot, appWrapAdd(EquipGrowth_GetExp2nd(Unit, Slot), Exp));
}
BATTLE_FUNCTION(EquipGrowth_AddExp2nd, 3)

// ---- Growth moments ----

int32 EquipGrowth_Weapon(int32 Unit, int32 Action)
{
    if (UnitGrowthCommon_CheckActionIsAttack(Action) != 1 || _Character(Unit) < 0)
        return -1;
    const int32 Exp = UnitGrowthCommon_CalcGetExp_AllTarget(Unit, 5);
    // Zero and negative totals are dropped, so an attack cannot lower the stored experience.
    if (Exp > 0)
        _AddToWeapons(Unit, Exp);
    return -1;
}
BATTLE_FUNCTION(EquipGrowth_Weapon, 2)

int32 EquipGrowth_Weapon_Ready_GetExp(int32 Unit, int32 Target)
{
    // A base of 0 skips the formula together with its traces. The chain correction comes last, on
    // the already truncated result.
    const int32 Base = UnitGrowthCommon_GetUnitParamBaseExp(UNITPRM_WEAPON_READY);
    return Base == 0
               ? 0
               : EquipGrowth_CalcExp_ChainHosei(EquipGrowth_Weapon_Ready_CalcGetExp(Base, Unit, Target));
}
BATTLE_FUNCTION(EquipGrowth_Weapon_Ready_GetExp, 2)

int32 EquipGrowth_Weapon_Ready(int32 Unit, int32 Target)
{
    const int32 C = _Character(Unit);
    if (C < 0)
        return -1;
    const int32 Exp = EquipGrowth_Weapon_Ready_GetExp(Unit, Target);
    if (Exp > 0)
        _AddToWeapons(Unit, Exp);
    // This stands outside the test above, so a shield still earns when the weapon amount is 0. One
    // readying gives the sub slot either weapon or shield experience, not both; an empty slot (-1)
    // gets neither.
    if (_SubIsWeapon(C) == 0)
        EquipGrowth_Shield_Ready(Unit, Target);
    return -1;
}
BATTLE_FUNCTION(EquipGrowth_Weapon_Ready, 2)

int32 EquipGrowth_Shield(int32 Attacker, int32 Defender)
{
    // The experience goes to the defender, while the attacker only supplies the level for the
    // correction. Whether the sub slot really holds a shield is not tested here; just an empty
    // slot is refused, in EquipGrowth_SetExp2nd.
    const int32 Base = UnitGrowthCommon_GetUnitParamBaseExp(UNITPRM_SHIELD_BLOCK);
    if (Base != 0)
        EquipGrowth_AddExp2nd(
            Defender, SubSlot,
            EquipGrowth_CalcExp_ChainHosei(EquipGrowth_Shield_CalcGetExp(Base, Attacker, Defender)));
    return -1;
}
BATTLE_FUNCTION(EquipGrowth_Shield, 2)

int32 Script_EquipGrowth_Shield(int32 Attacker, int32 Defender)
{
    return EquipGrowth_Shield(Attacker, Defender);
}
BATTLE_FUNCTION(Script_EquipGrowth_Shield, 2)

int32 EquipGrowth_Shield_Ready(int32 Unit, int32 Target)
{
    // The shield test is made by EquipGrowth_Weapon_Ready before it calls this; another caller has
    // to make it first.
    const int32 Base = UnitGrowthCommon_GetUnitParamBaseExp(UNITPRM_SHIELD_READY);
    if (Base != 0)
        EquipGrowth_AddExp2nd(
            Unit, SubSlot,
            EquipGrowth_CalcExp_ChainHosei(EquipGrowth_Shield_Ready_CalcGetExp(Base, Unit, Target)));
    return -1;
}
BATTLE_FUNCTION(EquipGrowth_Shield_Ready, 2)

// ---- After battle ----

int32 EquipGrowth_AfterBattle_Raw(int32 Character, int32 WeaponRow, int32 BattleExp)
{
    FWornWeaponRow* W = BattleRecord_FindRow<FWornWeaponRow>(PLANDTID_t_unit_equipment_weapon, WeaponRow);
    if (!W || W->km_eq_globalkey == -1)
        return 0;
    const int32 Key = W->km_eq_globalkey;
    const FExpRange Range = _Range(Key);
    // The new total is stored before the level test, so experience is kept even when the function
    // returns 0. A return of 1 means that the level rose.
    W->km_eq_exp = Clamp(appWrapAdd(W->km_eq_exp, BattleExp), Range.Low, Max(Range.Low, Range.High));
    const int32 Level = Weapon_GetLevel(Key, W->km_eq_exp);
    // The stored level can only rise here, and the base values are left alone unless it does.
    if (Level <= W->km_eq_lv)
        return 0;
    const int32 Row = Key & 0xFFFF;
    W->km_eq_lv = s_char(Level);
    // The base values are computed from the new level, not added step by step, so a jump from
    // level 2 to 5 needs one pass and makes one log request. The casts narrow to the row's fields,
    // so results must fit 16 bits.
    W->km_phy_atk_base = s_short(Weapon_CalcPhyAtk_Base(Row, Level));
    W->km_mgc_atk_base = s_short(Weapon_CalcMgcAtk_Base(Row, Level));
    W->km_phy_guard_base = s_short(Weapon_CalcPhyDef_Base(Row, Level));
    W->km_mgc_guard_base = s_short(Weapon_CalcMgcDef_Base(Row, Level));
    W->km_phy_guard_ratio_base = s_short(Weapon_CalcPhyEva_Base(Row, Level));
    W->km_mgc_guard_ratio_base = s_short(Weapon_CalcMgcEva_Base(Row, Level));
    EquipGrowth_SetResultLog(Character, Row);
    return 1;
}
BATTLE_FUNCTION(EquipGrowth_AfterBattle_Raw, 3)

int32 EquipGrowth_AfterBattle(int32 Unit)
{
    const int32 C = _Character(Unit);
    const FUnitBattleRow* U = _Unit(Unit);
    if (C < 0 || !U)
        return 0;
    // Both calls run before the results are tested. Joining them in one || condition would skip
    // the sub weapon, and lose its experience, whenever the main weapon rose. The battle fields
    // are not cleared here, so a second call with the same values adds them again.
    const int32 Main = EquipGrowth_AfterBattle_Raw(C, _WeaponRow(C, MainSlot), U->km_main_exp2);
    const int32 Sub = EquipGrowth_AfterBattle_Raw(C, _WeaponRow(C, SubSlot), U->km_sub_exp2);
    if (Main == 0 && Sub == 0)
        return 0;
    // Runs once, after both weapon rows hold their new base values, and is skipped when neither
    // level rose.
    PlayerUnit_UpdateWeaponParam(C);
    return 1;
}
BATTLE_FUNCTION(EquipGrowth_AfterBattle, 1)

int32 EquipGrowth_SetResultLog(int32 Character, int32 Row)
{
    const FMessageRow* M =
        BattleRecord_FindRow<const FMessageRow>(PLANDTID_define_battle_sys_gr_message, GROWTH_LOG_WEAPON);
    const auto* E = BattleRecord_FindRow<const FQuorPlanDataequipment_dataSt>(PLANDTID_equipment_data, Row);
    // The message row also acts as a switch: unless km_gr_disp is 1, no log is written, though the
    // growth itself stands.
    if (!M || M->km_gr_disp != 1)
        return -1;
    // With no free log slot the message is dropped without a report; the new level is already
    // stored by then.
    const int32 Slot = UntiGrowthCommon_FindVoidSlot_BattleGrowthLogWork();
    // The weapon's name is passed as a key into the word_equipment sheet, or -1 when the piece has
    // no equipment_data row.
    if (Slot != -1)
        UnitGrowthCommon_WriteGrowthLog(
            Slot, Character, M->km_gr_message_id,
            E ? Common_MakeGlobalKey(PLANDTID_word_equipment, u_short(E->km_name_word_row)) : -1);
    return -1;
}
BATTLE_FUNCTION(EquipGrowth_SetResultLog, 2)
