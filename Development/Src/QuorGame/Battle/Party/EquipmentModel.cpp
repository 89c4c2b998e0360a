/*
 * Puts a unit's equipment on its pawn and prepares the related battle data. The setup functions
 * resolve the main and sub pieces, from worn-weapon records for characters and straight from the
 * monster row for monsters, attach their models through engine builtins, and then set the motion
 * type for the style. For characters a further step scales off sub models that the style does not
 * show, and a later style change uses a table of show and hide requests. The rest picks
 * critical-trigger buttons and timelines and copies a weapon record's values into its battle
 * fields.
 */
#include "Development/Src/QuorGame/Battle/Party/EquipmentModel.h"

#include "Development/Src/QuorGame/Battle/Common/BattleBuiltin.h"
#include "Development/Src/QuorGame/Battle/Common/BattleCommonHelpers.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Party/EquipmentData.h"
#include "Development/Src/QuorGame/Battle/Party/EquipmentStyle.h"
#include "Platform/Core/Math.h"

#include <cstddef>

namespace
{
using FWeaponRecord = FQuorPlanDatat_unit_equipment_weaponSt;
using FMonsterRow = FQuorPlanDataunit_battle_monsterSt;
using FTriggerRow = FQuorPlanDatadefine_critical_trigger_eqSt;
using FActionRow = FQuorPlanDatabattle_action_dataSt;

// These numbers are passed to the engine builtins as the hand argument, so they cannot be
// renumbered here alone.
constexpr int32 MainHand = 1;
constexpr int32 SubHand = 0;
// Style numbers also index GStyleRequests, so these constants and that table must stay in step.
constexpr int32 StyleOhOh = 0;
constexpr int32 StyleOhWw = 2;
constexpr int32 StyleSFw = 4;
// Only this many low bits of km_internal_attr_control take part in the draw; higher bits are
// ignored.
constexpr int32 DeadVorlBits = 5;
constexpr int32 StyleChangeToSFwAction = 2136;

// One attach request: a model with its flag and timeline, at (hand, pair).
struct FModel
{
    // Member pointers let _Attach serve both model slots of a piece with the same code. A negative
    // model row means no model, and a negative timeline means none is set.
    s_short FEquipmentDataRow::*Row;
    u_char FEquipmentDataRow::*Flag;
    s_short FEquipmentDataRow::*Vorl;
};
constexpr FModel GFirstModel = {&FEquipmentDataRow::km_model_row, &FEquipmentDataRow::km_model_flag,
                                &FEquipmentDataRow::km_vorl_id};
constexpr FModel GSecondModel = {&FEquipmentDataRow::km_model_row_2, &FEquipmentDataRow::km_model_flag_2,
                                 &FEquipmentDataRow::km_vorl_id_2};

int32 _IsShield(int32 Row)
{
    // A type without a row counts as no shield, so the piece is then attached as a weapon.
    const int32 Type = Weapon_GetEqType(Row);
    const auto* T = BattleRecord_FindRow<const FQuorPlanDataequipment_typeSt>(PLANDTID_equipment_type, Type);
    return T && T->km_is_shield != 0 ? 1 : 0;
}

void _Attach(int32 Pawn, int32 Row, const FModel& M, int32 Hand, int32 Pair)
{
    const FEquipmentDataRow* R = Equipment_FindRow(Row);
    // A piece may lack one of its two models, so a negative model row is an ordinary case and ends
    // quietly, before its timeline is considered.
    if (!R || R->*M.Row < 0)
        return;
    const int32 Shield = _IsShield(Row);
    Battle_Builtin(EBuiltin::_Prog_UnitSetEquipModel, 7, Pawn, int32(R->*M.Row), Hand, Shield, Pair,
                   int32(R->*M.Flag), Equipment_GetWeaponVorlAttr(Row));
    // Uses the same hand, shield flag and pair as the model call above, since those values
    // together address the attached model. The number after the builtin's name is the count of
    // arguments that follow and must match them.
    if (R->*M.Vorl >= 0)
        Battle_Builtin(EBuiltin::_Prog_UnitSetEquipVorl, 5, Pawn, Hand, Shield, Pair, int32(R->*M.Vorl));
}

// The main piece goes to hand 1, the sub piece to hand 0; a four-armed pawn
// takes both models of each piece on the piece's own arm pair.
void _AttachPieces(int32 Pawn, int32 Main, int32 Sub, bool bFourArmed)
{
    // The index serves as both piece and arm pair. A four-armed pawn has the main piece at (hand
    // 1, pair 0) and (hand 0, pair 0) and the sub piece at (1, 1) and (0, 1). Any other pawn has
    // main at (1, 0) and sub at (0, 0).
    const int32 Pieces[] = {Main, Sub};
    for (int32 Pair = 0; Pair < 2; ++Pair)
    {
        // An empty main piece does not stop the sub piece from being attached.
        if (Pieces[Pair] < 0)
            continue;
        if (bFourArmed)
        {
            _Attach(Pawn, Pieces[Pair], GFirstModel, MainHand, Pair);
            _Attach(Pawn, Pieces[Pair], GSecondModel, SubHand, Pair);
        }
        else
            _Attach(Pawn, Pieces[Pair], GFirstModel, Pair == 0 ? MainHand : SubHand, 0);
    }
}

// A draw of 0..Count-1; an answer outside (a scripted generator) is held to
// the candidates so that it never indexes past them.
int32 _Draw(int32 Count)
{
    // Count must be at least 1, as the bounds would cross at 0; both callers deal with an empty
    // candidate list first. With Count 3, an answer of 7 becomes 2.
    return Clamp(Battle_Random(Count), 0, Count - 1);
}

// Shield is part of the address, so hiding a weapon and hiding a shield in the same hand are
// separate requests.
int32 _ScaleOff(int32 Pawn, int32 Hand, int32 Shield, int32 Pair)
{
    return Battle_Builtin(EBuiltin::_Prog_ScaleOffUnitEquipWeapon, 4, Pawn, Hand, Shield, Pair);
}

// The piece of a worn-weapon record (-1 empty); a record row below 0 and a
// filled record whose key is not a piece are reported.
int32 _RecordPiece(int32 Record, const char* NegativeReport, const char* KeyReport)
{
    // Three cases end without a piece. A negative record is reported here, a missing or empty
    // record is quiet because bare hands are normal, and a filled record with an unknown key is
    // reported below. Callers need only test for a negative result.
    if (Record < 0)
    {
        Battle_Assert(0, NegativeReport);
        return -1;
    }
    const auto* W = BattleRecord_FindRow<const FWeaponRecord>(PLANDTID_t_unit_equipment_weapon, Record);
    if (!W || W->km_eq_globalkey == -1)
        return -1;
    const int32 Row = Equipment_RowOfKey(W->km_eq_globalkey);
    if (Row < 0)
        Battle_Assert(0, KeyReport);
    return Row;
}

// The subkind of the sub piece for the hiding step: 1 weapon, 2 shield, 0 none.
int32 _SubKind(int32 Sub)
{
    // The two kinds are distinct bits, and _EquipmentAttach_StyleWeaponScaleOff tests the weapon
    // one as a bit.
    if (Sub < 0)
        return 0;
    return _IsShield(Sub) ? 2 : 1;
}

int32 _AttachCharacter(int32 Pawn, int32 Character, bool bFourArmed)
{
    const FUnitParamRow* R = BattleRecord_FindRow<const FUnitParamRow>(PLANDTID_t_unit_param, Character);
    if (!R)
        return -1;
    const int32 Main =
        _RecordPiece(R->km_eq_id_main, "Invalid EQIdMain. Must over 0.\n", "Invalid Globalkey found.(main)");
    const int32 Sub =
        _RecordPiece(R->km_eq_id_sub, "Invalid EQIdSub. Must over 0.\n", "Invalid Globalkey found.(sub)");
    // Attaching comes before the hiding step, which addresses the models by the hands and pairs
    // filled here.
    _AttachPieces(Pawn, Main, Sub, bFourArmed);
    // The style for hiding is taken from the unit's parameter row, whereas the motion type set by
    // Equipment_Setup uses the style its caller passes in.
    if (Sub >= 0)
        _EquipmentAttach_StyleWeaponScaleOff(Pawn, bFourArmed ? 1 : 0, R->km_eq_style, _SubKind(Sub));
    return -1;
}

int32 _AttachMonster(int32 Pawn, int32 Monster, bool bFourArmed)
{
    const FMonsterRow* M = BattleRecord_FindRow<const FMonsterRow>(PLANDTID_unit_battle_monster, Monster);
    if (!M)
        return -1;
    // The monster row stores piece rows directly, so there is no record or key to resolve. A
    // negative main piece is reported, but the sub piece is still attached.
    if (M->km_eq_main < 0)
        Battle_Assert(0, "Invalid weapon id detected.(Uid = %d)\n", Pawn);
    _AttachPieces(Pawn, M->km_eq_main, M->km_eq_sub, bFourArmed);
    return -1;
}

// The style-change requests: bit b selects request b.
struct FScaleRequest
{
    // This bit position is used twice: to select the request from a style's set and to mark it in
    // the result when it fails. A hide request has the bit of its matching show request plus 8,
    // for example 1 and 9 for the weapon in hand 1.
    int32 Bit;
    bool bShow;
    int32 Hand;
    int32 Shield;
    int32 Pair;
};
// Bits 5 to 7 have no entry, so setting them in a style's set would have no effect.
constexpr FScaleRequest GScaleRequests[] = {{0, true, 0, 0, 0},  {1, true, 1, 0, 0},   {2, true, 0, 0, 1},
                                            {3, true, 1, 0, 1},  {4, true, 0, 1, 0},   {8, false, 0, 0, 0},
                                            {9, false, 1, 0, 0}, {10, false, 0, 0, 1}, {11, false, 1, 0, 1},
                                            {12, false, 0, 1, 0}};
// The request set of each style; -1 a style without requests.
constexpr int32 GStyleRequests[EQUIPMENT_STYLE_COUNT] = {0x112, 0x1102, 0x1003, -1, 0xF, 0xC03, -1};

// Critical-trigger candidates 0-4 and the buttons they give.
constexpr u_char FTriggerRow::*GTriggerFlags[] = {&FTriggerRow::km_button_0, &FTriggerRow::km_button_1,
                                                  &FTriggerRow::km_button_2, &FTriggerRow::km_button_3,
                                                  &FTriggerRow::km_button_4};
// Runs parallel to GTriggerFlags: candidate 0 gives button 3 and candidate 4 gives button 5. No
// entry is 0, which leaves 0 free to mean that no button was found.
constexpr int32 GTriggerButtons[] = {3, 4, 2, 1, 5};

// Battle copies of a worn-weapon record: X(battle copy, source).
#define VDK_WEAPON_BATTLE_COPIES(X)                                                                          \
    X(phy_atk_btl, phy_atk_now)                                                                              \
    X(mgc_atk_btl, mgc_atk_now)                                                                              \
    X(phy_guard_btl, phy_guard_now)                                                                          \
    X(mgc_guard_btl, mgc_guard_now)                                                                          \
    X(phy_guard_ratio_btl, phy_guard_ratio_now)                                                              \
    X(mgc_guard_ratio_btl, mgc_guard_ratio_now)                                                              \
    X(co_exec_btl, co_exec_now)                                                                              \
    X(co_success_btl, co_success_now)                                                                        \
    X(cd_exec_btl, cd_exec_now)                                                                              \
    X(cd_success_btl, cd_success_now)                                                                        \
    X(attr_atk_zan_btl, attr_atk_zan_now)                                                                    \
    X(attr_atk_da_btl, attr_atk_da_now)                                                                      \
    X(attr_atk_syo_btl, attr_atk_syo_now)                                                                    \
    X(attr_atk_kan_btl, attr_atk_kan_now)                                                                    \
    X(impress_btl_1, impress_value_1)                                                                        \
    X(impress_btl_2, impress_value_2)                                                                        \
    X(impress_btl_3, impress_value_3)                                                                        \
    X(impress_btl_4, impress_value_4)                                                                        \
    X(impress_btl_5, impress_value_5)

// The sixteen further values: value_k then btl_k, one record each.
struct FExtraValue
{
    // Must match the generated row, padding included, because UnitEquipmentWeapon_SetupBattle
    // walks the row through a pointer to this struct.
    u_short Value;
    u_short Battle;
    u_char Pad[2];
};
constexpr int32 ExtraValueCount = 16;
// The three checks cover the stride, the place of the battle value inside a record, and the
// position of the last battle value at index 15. Together they keep the loop in the setup within
// the intended fields.
static_assert(offsetof(FWeaponRecord, km_extra_value_1) - offsetof(FWeaponRecord, km_extra_value_0) ==
              sizeof(FExtraValue));
static_assert(offsetof(FWeaponRecord, km_extra_btl_0) - offsetof(FWeaponRecord, km_extra_value_0) ==
              offsetof(FExtraValue, Battle));
static_assert(offsetof(FWeaponRecord, km_extra_btl_15) - offsetof(FWeaponRecord, km_extra_value_0) ==
              (ExtraValueCount - 1) * sizeof(FExtraValue) + offsetof(FExtraValue, Battle));
} // namespace

int32 Equipment_AttachWeapon_NotTharrans(int32 Pawn, int32 Character)
{
    return _AttachCharacter(Pawn, Character, false);
}
BATTLE_FUNCTION(Equipment_AttachWeapon_NotTharrans, 2)

int32 Equipment_AttachWeapon_OnlyTharrans(int32 Pawn, int32 Character)
{
    return _AttachCharacter(Pawn, Character, true);
}
BATTLE_FUNCTION(Equipment_AttachWeapon_OnlyTharrans, 2)

int32 MonsterEquipment_AttachWeapon_NotTharrans(int32 Pawn, int32 Monster)
{
    return _AttachMonster(Pawn, Monster, false);
}
BATTLE_FUNCTION(MonsterEquipment_AttachWeapon_NotTharrans, 2)

int32 MonsterEquipment_AttachWeapon_OnlyTharrans(int32 Pawn, int32 Monster)
{
    return _AttachMonster(Pawn, Monster, true);
}
BATTLE_FUNCTION(MonsterEquipment_AttachWeapon_OnlyTharrans, 2)

int32 Equipment_SetupMotion(int32 Pawn, int32 Style)
{
    // The style is translated into a motion type first; the engine is not given the style number
    // itself.
    Battle_Builtin(EBuiltin::_Prog_UnitSetMotionType, 2, Pawn, EquipmentEQStyle_Get_motion_type(Style));
    return 0;
}
BATTLE_FUNCTION(Equipment_SetupMotion, 2)

int32 Equipment_Setup(int32 Character, int32 Breed, int32 Style, int32 Pawn)
{
    // The caller supplies the breed here, while MonsterEquipment_Setup looks it up through the
    // monster's character row.
    if (Breed == EQUIPMENT_FOUR_ARMED_BREED)
        Equipment_AttachWeapon_OnlyTharrans(Pawn, Character);
    else
        Equipment_AttachWeapon_NotTharrans(Pawn, Character);
    Equipment_SetupMotion(Pawn, Style);
    return -1;
}
BATTLE_FUNCTION(Equipment_Setup, 4)

int32 MonsterEquipment_Setup(int32 Monster, int32 Style, int32 Pawn)
{
    const FMonsterRow* M = BattleRecord_FindRow<const FMonsterRow>(PLANDTID_unit_battle_monster, Monster);
    // A missing monster or character leaves C null and selects the ordinary two-handed path. For a
    // missing monster that path attaches nothing, yet the motion type is still set.
    const auto* C = M ? BattleRecord_FindRow<const FQuorPlanDataunit_charactersSt>(PLANDTID_unit_characters,
                                                                                   M->km_chara_id)
                      : nullptr;
    if (C && C->km_breed == EQUIPMENT_FOUR_ARMED_BREED)
        MonsterEquipment_AttachWeapon_OnlyTharrans(Pawn, Monster);
    else
        MonsterEquipment_AttachWeapon_NotTharrans(Pawn, Monster);
    Equipment_SetupMotion(Pawn, Style);
    return -1;
}
BATTLE_FUNCTION(MonsterEquipment_Setup, 3)

int32 _EquipmentAttach_StyleWeaponScaleOff(int32 Pawn, int32 FourArmed, int32 Style, int32 SubKind)
{
    if (SubKind == 0)
        return -1;
    // On a four-armed pawn the sub piece occupies both hands of pair 1, so both are hidden
    // together. Only style 4 leaves them visible.
    if (FourArmed)
    {
        if (Style != StyleSFw)
        {
            _ScaleOff(Pawn, MainHand, 0, 1);
            _ScaleOff(Pawn, SubHand, 0, 1);
        }
        return -1;
    }
    // Style 2 keeps the sub piece in view, so nothing is hidden.
    if (Style == StyleOhWw)
        return -1;
    // A sub weapon is hidden in every style that gets this far, whereas a sub shield stays visible
    // in style 0. The third argument of the call selects the weapon or the shield in the same
    // hand.
    if (SubKind & 1)
        _ScaleOff(Pawn, SubHand, 0, 0);
    else if (SubKind == 2 && Style != StyleOhOh)
        _ScaleOff(Pawn, SubHand, 1, 0);
    return -1;
}
BATTLE_FUNCTION(_EquipmentAttach_StyleWeaponScaleOff, 4)

int32 EquipmentCommon_SetWeaponScaleMax(int32 Pawn, int32 Style)
{
    // An unknown style gets the same -1 as a style without requests. The sets themselves are never
    // negative, so the sign test below is enough to tell them apart.
    const int32 Set = Style >= 0 && Style < EQUIPMENT_STYLE_COUNT ? GStyleRequests[Style] : -1;
    if (Set < 0)
        return -1;
    int32 Missed = 0;
    for (const FScaleRequest& Q : GScaleRequests)
    {
        if (!(Set & (1 << Q.Bit)))
            continue;
        const EBuiltin Id =
            Q.bShow ? EBuiltin::_Prog_ScaleOnUnitEquipWeapon : EBuiltin::_Prog_ScaleOffUnitEquipWeapon;
        // An answer of 0 from the engine marks the request as missed, and the loop goes on with
        // the others. The result is 0 when none was missed; if only the shield request of style 0
        // fails, it is 1 << 4 = 16.
        if (Battle_Builtin(Id, 4, Pawn, Q.Hand, Q.Shield, Q.Pair) == 0)
            Missed |= 1 << Q.Bit;
    }
    return Missed;
}
BATTLE_FUNCTION(EquipmentCommon_SetWeaponScaleMax, 2)

int32 EquipmentCommon_GetDeadVorlId(int32 Row)
{
    const FEquipmentDataRow* R = Equipment_FindRow(Row);
    if (!R)
        return -1;
    int32 Set[DeadVorlBits];
    int32 Count = 0;
    // Collects the positions of the set bits so that each is equally placed in the draw. With bits
    // 1 and 3 set, the list is {1, 3}, a draw of 1 answers 3, and no set bit answers -1.
    for (int32 B = 0; B < DeadVorlBits; ++B)
        if (R->km_internal_attr_control & (1u << B))
            Set[Count++] = B;
    return Count == 0 ? -1 : Set[_Draw(Count)];
}
BATTLE_FUNCTION(EquipmentCommon_GetDeadVorlId, 1)

int32 CTWeapon_GetUnitWeaponCategoryType(int32 Unit)
{
    // The range check must come first, because the unit's battle row is dereferenced below without
    // a null test.
    if (Unit < 0 || Unit >= PLAYER_UNIT_COUNT)
        return -1;
    const FUnitParamRow* P = BattleRecord_FindRow<const FUnitParamRow>(
        PLANDTID_t_unit_param, BattleRecord_UnitBattle(Unit)->km_id_pc);
    const auto* W =
        P ? BattleRecord_FindRow<const FWeaponRecord>(PLANDTID_t_unit_equipment_weapon, P->km_eq_id_main)
          : nullptr;
    // The chain runs from battle unit to parameter row, main weapon record, key and piece. A break
    // at any link ends as a null piece, so one report covers them all.
    const FEquipmentDataRow* R = W ? Equipment_FindRow(Equipment_RowOfKey(W->km_eq_globalkey)) : nullptr;
    if (!R)
    {
        Battle_Assert(0, "Invalid weapon id detected.");
        return -1;
    }
    return R->km_ct_category;
}
BATTLE_FUNCTION(CTWeapon_GetUnitWeaponCategoryType, 1)

int32 CTWeapon_GetButtonFromUnitWeapon(int32 Unit, int32 All)
{
    // Only the upper bound is tested here; a negative unit gets category -1 from the next call and
    // also ends with 0.
    if (Unit >= PLAYER_UNIT_COUNT)
        return 0;
    const int32 Category = CTWeapon_GetUnitWeaponCategoryType(Unit);
    if (Category < 0)
        return 0;
    const FTriggerRow* T =
        BattleRecord_FindRow<const FTriggerRow>(PLANDTID_define_critical_trigger_eq, Category);
    int32 Candidates[std::size(GTriggerFlags)];
    int32 Count = 0;
    // A nonzero All takes all five candidates without looking at the trigger row, so that row may
    // be missing. Otherwise a missing row leaves no candidates and is reported below.
    for (int32 C = 0; C < int32(std::size(GTriggerFlags)); ++C)
        if (All != 0 || (T && T->*GTriggerFlags[C] != 0))
            Candidates[Count++] = C;
    if (Count == 0)
    {
        Battle_Assert(0, "Invalid searchButtonIndex detected.\n");
        return 0;
    }
    // Two steps of indexing: the draw picks a place in the candidate list, and the candidate picks
    // the button. With candidates {1, 3}, a draw of 1 leads to candidate 3 and button 1.
    return GTriggerButtons[Candidates[_Draw(Count)]];
}
BATTLE_FUNCTION(CTWeapon_GetButtonFromUnitWeapon, 2)

int32 EquipmentCalc_GetEQStyleAfterChangeStyleCallback(int32 Action)
{
    // This one action has a fixed style, so its data row is not consulted.
    if (Action == StyleChangeToSFwAction)
        return StyleSFw;
    const FActionRow* A = BattleRecord_FindRow<const FActionRow>(PLANDTID_battle_action_data, Action);
    return A ? A->km_action_eq_style : -1;
}
BATTLE_FUNCTION(EquipmentCalc_GetEQStyleAfterChangeStyleCallback, 1)

int32 EquipmentCalc_StyleChangeVorlId(int32 Unit, int32 Action)
{
    const FActionRow* A = BattleRecord_FindRow<const FActionRow>(PLANDTID_battle_action_data, Action);
    const FUnitBattleRow* U = BattleRecord_FindRow<const FUnitBattleRow>(PLANDTID_t_unit_battle, Unit);
    if (!A || !U)
        return -1;
    const int32 Style = A->km_action_eq_style;
    // A negative style means the action changes nothing, and a style equal to the current one
    // needs no transition. Both end with -1.
    if (Style < 0 || Style == U->km_eq_style)
        return -1;
    // The calculation's timeline of the change, reached through the table: the
    // calculation is built on the party code.
    const int32 Args[] = {Unit, Style};
    // Starts at -1 so that the answer is no timeline if the call does not store one.
    int32 Vorl = -1;
    BattleFunction_Call("_EquipmentCalc_StyleChangeVorlId_Raw", Args, 2, Vorl);
    return Vorl;
}
BATTLE_FUNCTION(EquipmentCalc_StyleChangeVorlId, 2)

int32 UnitEquipmentWeapon_SetupBattle(int32 Weapon)
{
    // Here 1 means failure and 0 success. A negative record is warned about, while a missing row
    // fails quietly.
    if (Weapon < 0)
    {
        Battle_Builtin(EBuiltin::_Prog_Warning, 3, 0, "Invalid SLabel_sUNIT_EQUIPMENT_WEAPON_WORK.(%d)",
                       Weapon);
        return 1;
    }
    FWeaponRecord* W = BattleRecord_FindRow<FWeaponRecord>(PLANDTID_t_unit_equipment_weapon, Weapon);
    if (!W)
        return 1;
// Pastes the names together, so the pair (phy_atk_btl, phy_atk_now) sets km_phy_atk_btl from
// km_phy_atk_now. The now values must therefore be up to date before this runs, and a second run
// overwrites the battle values with them again.
#define VDK_WEAPON_BATTLE_COPY(Copy, Source) W->km_##Copy = u_short(W->km_##Source);
    VDK_WEAPON_BATTLE_COPIES(VDK_WEAPON_BATTLE_COPY)
#undef VDK_WEAPON_BATTLE_COPY
    FExtraValue* Extra = reinterpret_cast<FExtraValue*>(&W->km_extra_value_0);
    // Each further value is copied to the battle field beside it in the same record, leaving the
    // source unchanged.
    for (int32 K = 0; K < ExtraValueCount; ++K)
        Extra[K].Battle = Extra[K].Value;
    return 0;
}
BATTLE_FUNCTION(UnitEquipmentWeapon_SetupBattle, 1)
