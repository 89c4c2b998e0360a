/*
 * Keeps the derived values of party characters in step with their level data, equipment, class and
 * formation, and gives access to their rows. A full refresh runs from PlayerUnit_UpdateParam:
 * first the character's own values, then the formation values with the equipment part, and last
 * the union. Impresses follow a second path, in which equipment, class and formation fill separate
 * slots of the character row, while command and action write to the battle unit row. The plain
 * setters change only their own field, so a caller that changes an input must start the refresh
 * itself.
 */
#include "Development/Src/QuorGame/Battle/Party/PlayerUnitParam.h"

#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Party/BattlePartyServices.h"
#include "Development/Src/QuorGame/Battle/Party/PartyData.h"
#include "Development/Src/QuorGame/Battle/Party/PlayerUnion.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleFormation.h"
#include "Development/Src/QuorGame/Battle/Unit/UnitParamAccess.h"
#include "Development/Src/QuorGame/Battle/Unit/UnitParamGrowth.h"
#include "Platform/Core/Math.h"
#include "Platform/Core/WrapMath.h"

#include <cstddef>

namespace
{
using FClassRow = FQuorPlanDataunit_classSt;
using FJinRow = FQuorPlanDatabattle_jin_dataSt;
using FCommandRow = FQuorPlanDatabattle_commandSt;
using FActionRow = FQuorPlanDatabattle_action_dataSt;

// These offsets tie the members to the layout of the data rows, so a shifted or renamed member
// stops the build instead of reading a neighbouring field.
static_assert(offsetof(FClassRow, km_class_bonus) == 58, "the class impresses");
static_assert(offsetof(FJinRow, km_front_bonus) == 32 && offsetof(FJinRow, km_rear_bonus) == 34,
              "the formation impresses");
static_assert(offsetof(FCommandRow, km_impress) == 20, "the command impress");
static_assert(offsetof(FActionRow, km_add_impress) == 68, "the action impress");

// Kind under which the bonus on the AP charge is looked up, in the own values and in the formation
// values alike.
constexpr int32 ApChargeKind = 2;
// Attack and defence are kept apart because the attack values are compressed before they are
// stored and the defence values are not.
constexpr int32 EqAttackKinds[] = {100, 101};
constexpr int32 EqDefenceKinds[] = {102, 103};
// The curve of _CompressAttack would turn downwards past 320, so holding the input at 255 keeps a
// stronger attack from yielding a lower value.
constexpr int32 EqAttackHold = 255;
constexpr int32 BoardFront = 0;
constexpr int32 BoardRear = 1;

// The union the character sits in, or nullptr.
FUnionParamRow* _UnionOf(const FUnitParamRow& C)
{
    return PartyData_Union(C.km_union_id);
}

// d x 100 / (d x d / 1024 + 100) of an attack held at 255.
int32 _CompressAttack(int32 D)
{
    // All divisions drop the remainder. For 100 this gives 10000 / (9 + 100) = 91, and for 255 it
    // gives 25500 / (63 + 100) = 156, which is also the answer for 300.
    D = Min(D, EqAttackHold);
    return appWrapMul(D, 100) / (appWrapMul(D, D) / 1024 + 100);
}

// A battle unit's impress slot := Impress; units outside t_unit_battle are ignored.
void _SetUnitImpress(int32 Unit, int32 Slot, int32 Impress)
{
    // Slot is not tested here, so callers must pass one of the impress slot constants.
    if (FUnitBattleRow* U = BattleRecord_FindRow<FUnitBattleRow>(PLANDTID_t_unit_battle, Unit))
        U->km_add_impress[Slot] = s_short(Impress);
}

// The global key of the character's main (0) or sub (1) worn weapon, -1 none.
int32 _WornKey(int32 Character, int32 Side)
{
    // A missing character and a missing weapon record both answer -1, the same as an empty slot,
    // so callers need only one test.
    const FUnitParamRow* C = PartyData_Character(Character);
    const FWornWeaponRow* W = C ? PartyData_WornWeapon(*C, Side) : nullptr;
    return W ? W->km_eq_globalkey : -1;
}

// Party members with is_party_leader matching bLeader outside guest unions.
int32 _CountMembers(bool bLeader)
{
    int32 N = 0;
    const int32 Count = PartyData_RowCount(PLANDTID_t_unit_param);
    for (int32 I = 0; I < Count; ++I)
    {
        const FUnitParamRow* C = PartyData_Character(I);
        // The leader flag is reduced to true or false before the comparison, so any value other
        // than 0 counts as a leader.
        if (!C || !C->km_is_party_member || (C->km_is_party_leader != 0) != bLeader)
            continue;
        const FUnionParamRow* U = _UnionOf(*C);
        // A member who sits in no union is counted too; only members of a guest union are left
        // out.
        if (!U || U->km_union_type != UNION_TYPE_GUEST)
            ++N;
    }
    return N;
}
} // namespace

int32 PlayerUnit_UpdateParam_Raw(int32 Character)
{
    // Recomputes the values that do not depend on the formation and stores each in its Now field.
    // Neither the formation values nor the union are touched, so PlayerUnit_UpdateParam is the
    // call for a complete refresh.
    FUnitParamRow* C = PartyData_Character(Character);
    if (!C)
        return -1;
    for (int32 K = 0; K < UNIT_PARAM_TYPE_COUNT; ++K)
        UnitParam_SetParam_Now(Character, K, UnitParam_CalcParam_Now(Character, K));
    // The bonus is worked out from the base multiplied by 100 but added to the plain base: a base
    // of 7 is passed as 700, and the bonus that comes back is added to 7.
    const int32 V = UnitParam_CalcApChargeBase(Character);
    UnitParam_SetApCharge_Now(Character, appWrapAdd(V, UnitParam_CalcParam_GetParamPlus_Now(
                                                           Character, appWrapMul(V, 100), ApChargeKind)));
    for (int32 K = 0; K < UNIT_ATTR_TYPE_COUNT; ++K)
        UnitParam_SetAttrDef_Now(Character, K, UnitParam_CalcParam_AttrDef_Now(Character, K));
    for (int32 K = 0; K < UNIT_ATK_TYPE_COUNT; ++K)
        UnitParam_SetAtkTypeDef_Now(Character, K, UnitParam_CalcParam_AtkTypeDef_Now(Character, K));
    // The current tension falls back to its base on each refresh, so a changed tension does not
    // survive this call.
    C->km_tension_now = C->km_tension_base;
    return -1;
}
BATTLE_FUNCTION(PlayerUnit_UpdateParam_Raw, 1)

int32 PlayerUnit_UpdateParam_JinParam(int32 Character)
{
    // Counterpart of PlayerUnit_UpdateParam_Raw for the Jin fields. A character outside a union
    // has no formation, so the function leaves early and the former Jin values stay in place.
    const FUnitParamRow* C = PartyData_Character(Character);
    if (!C || !_UnionOf(*C))
        return -1;
    for (int32 K = 0; K < UNIT_PARAM_TYPE_COUNT; ++K)
        UnitParam_SetParam_Jin(Character, K, UnitParam_CalcParam_Jin(Character, K));
    // Starts from the same base charge as the own value and differs only in the bonus, which is
    // the formation one.
    const int32 V = UnitParam_CalcApChargeBase(Character);
    UnitParam_SetApCharge_Jin(Character, appWrapAdd(V, UnitParam_CalcParam_GetParamPlus_Jin(
                                                           Character, appWrapMul(V, 100), ApChargeKind)));
    for (int32 K = 0; K < UNIT_ATTR_TYPE_COUNT; ++K)
        UnitParam_SetAttrDef_Jin(Character, K, UnitParam_CalcParam_AttrDef_Jin(Character, K));
    for (int32 K = 0; K < UNIT_ATK_TYPE_COUNT; ++K)
        UnitParam_SetAtkTypeDef_Jin(Character, K, UnitParam_CalcParam_AtkTypeDef_Jin(Character, K));
    // The equipment part has its own function, so it can also be refreshed alone.
    return PlayerUnit_UpdateParam_EquipJinParam(Character);
}
BATTLE_FUNCTION(PlayerUnit_UpdateParam_JinParam, 1)

int32 PlayerUnit_UpdateParam_EquipJinParam(int32 Character)
{
    const FUnitParamRow* C = PartyData_Character(Character);
    if (!C || !_UnionOf(*C))
        return -1;
    // Takes the base of an equipment value and corrects it for the position in the formation. Both
    // loops below use it, so attack and defence get the same correction.
    auto Value = [Character](int32 Kind)
    {
        return UnitParam_CalcParam_JinPositionHosei(Character, Kind,
                                                    UnitParam_CalcEqParam_Base(Character, Kind));
    };
    // The position correction comes before the compression, so the limit of 255 applies to the
    // corrected value. A corrected attack of 200 is stored as 20000 / (39 + 100) = 143, while a
    // corrected defence of 200 is stored as 200.
    for (int32 Kind : EqAttackKinds)
        UnitParam_SetEqParam_Jin(Character, Kind, _CompressAttack(Value(Kind)));
    for (int32 Kind : EqDefenceKinds)
        UnitParam_SetEqParam_Jin(Character, Kind, Value(Kind));
    return -1;
}
BATTLE_FUNCTION(PlayerUnit_UpdateParam_EquipJinParam, 1)

int32 PlayerUnit_UpdateParam(int32 Character)
{
    const FUnitParamRow* C = PartyData_Character(Character);
    if (!C)
        return -1;
    // The order goes from the character outwards: own values, formation values, then the union, so
    // the union is updated after its member has new values. Without a union only the first step
    // has an effect.
    PlayerUnit_UpdateParam_Raw(Character);
    PlayerUnit_UpdateParam_JinParam(Character);
    if (_UnionOf(*C))
        PlayerUnion_UpdateParam(C->km_union_id);
    return -1;
}
BATTLE_FUNCTION(PlayerUnit_UpdateParam, 1)

int32 PlayerUnit_SetEquipBtlImpress(int32 Character)
{
    FUnitParamRow* C = PartyData_Character(Character);
    if (!C)
        return -1;
    // The order of the keys fixes the slots: main weapon 0, sub weapon 1, accessories 2 and 3.
    const int32 Keys[] = {PlayerUnit_GetEquipment_MainSlot(Character),
                          PlayerUnit_GetEquipment_SubSlot(Character), C->km_eq_accessory1,
                          C->km_eq_accessory2};
    for (int32 Slot = 0; Slot < 4; ++Slot)
    {
        // Each slot is cleared first, so the impress of a removed piece does not remain when the
        // slot is empty or the new piece has none.
        C->km_add_impress[Slot] = -1;
        if (Keys[Slot] != -1)
            if (const int32 Impress = Weapon_GetBtlImpress(Keys[Slot]); Impress != -1)
                C->km_add_impress[Slot] = s_short(Impress);
    }
    return -1;
}
BATTLE_FUNCTION(PlayerUnit_SetEquipBtlImpress, 1)

int32 PlayerUnit_SetClassBtlImpress(int32 Character)
{
    FUnitParamRow* C = PartyData_Character(Character);
    // Without a class the slots keep what they hold; they are not cleared.
    if (!C || C->km_class_id == -1)
        return -1;
    // An id with no class row is reported with its number, and the slots stay unchanged.
    const FClassRow* Class =
        BattleRecord_FindRowReported<FClassRow>(PLANDTID_unit_class, C->km_class_id, "Invalid class_id (%d)");
    if (!Class)
        return -1;
    for (int32 I = 0; I < 4; ++I)
    {
        int32 Impress = Class->km_class_bonus[I];
        // An impress that occurs twice in the class row is kept only at its first place. The
        // comparison reads the class row and not the stored slots, so bonuses 5, 5, 7, 5 are
        // stored as 5, -1, 7, -1.
        for (int32 Earlier = 0; Earlier < I; ++Earlier)
            if (Class->km_class_bonus[Earlier] == Impress)
                Impress = -1;
        C->km_add_impress[IMPRESS_SLOT_CLASS + I] = s_short(Impress);
    }
    return -1;
}
BATTLE_FUNCTION(PlayerUnit_SetClassBtlImpress, 1)

int32 PlayerUnit_SetJinBtlImpress_GetJinImpress(int32 Formation, int32 Slot)
{
    // Looks up the impress without storing it. The formation and slot decide between front and
    // rear row, and a place in neither row gives -1, as does an unknown formation.
    const FJinRow* Jin = BattleRecord_FindRow<FJinRow>(PLANDTID_battle_jin_data, Formation);
    if (!Jin)
        return -1;
    const int32 Row = Script_BattleBoard_GetFrontRear(Formation, Slot);
    return Row == BoardFront ? Jin->km_front_bonus : Row == BoardRear ? Jin->km_rear_bonus : -1;
}
BATTLE_FUNCTION(PlayerUnit_SetJinBtlImpress_GetJinImpress, 2)

int32 PlayerUnit_SetJinBtlImpress_Raw(int32 Character, int32 Formation, int32 Slot)
{
    // Takes formation and slot from the caller, so it works without regard to the union the
    // character sits in. A place without an impress writes -1 and so clears the slot.
    if (FUnitParamRow* C = PartyData_Character(Character))
        C->km_add_impress[IMPRESS_SLOT_FORMATION] =
            s_short(PlayerUnit_SetJinBtlImpress_GetJinImpress(Formation, Slot));
    return -1;
}
BATTLE_FUNCTION(PlayerUnit_SetJinBtlImpress_Raw, 3)

int32 PlayerUnit_SetJinBtlImpress(int32 Character)
{
    const FUnitParamRow* C = PartyData_Character(Character);
    const FUnionParamRow* U = C ? _UnionOf(*C) : nullptr;
    // The position is searched in the union by character. Without a union or with a negative
    // formation id the slot keeps its former impress.
    if (U && U->km_jin_id >= 0)
        PlayerUnit_SetJinBtlImpress_Raw(Character, U->km_jin_id,
                                        PlayerUnion_SearchUnit(C->km_union_id, Character));
    return -1;
}
BATTLE_FUNCTION(PlayerUnit_SetJinBtlImpress, 1)

int32 PlayerUnit_SetBtlImpress_All(int32 Character)
{
    // The three sources write to different slots, so none overwrites the result of another. The
    // command and action slots belong to the battle unit and are not part of this.
    PlayerUnit_SetEquipBtlImpress(Character);
    PlayerUnit_SetClassBtlImpress(Character);
    PlayerUnit_SetJinBtlImpress(Character);
    return -1;
}
BATTLE_FUNCTION(PlayerUnit_SetBtlImpress_All, 1)

int32 PlayerUnit_GetBtlImpress(int32 Character, int32 Slot)
{
    const FUnitParamRow* C = PartyData_Character(Character);
    // Slots outside the range answer -1, which is also the value of an empty slot.
    return C && Slot >= 0 && Slot < IMPRESS_SLOT_COUNT ? C->km_add_impress[Slot] : -1;
}
BATTLE_FUNCTION(PlayerUnit_GetBtlImpress, 2)

int32 PlayerUnit_SetBtlImpress(int32 Character, int32 Slot, int32 Impress)
{
    FUnitParamRow* C = PartyData_Character(Character);
    // A slot outside the range is ignored, which protects the fields that follow the array.
    if (C && Slot >= 0 && Slot < IMPRESS_SLOT_COUNT)
        C->km_add_impress[Slot] = s_short(Impress);
    return -1;
}
BATTLE_FUNCTION(PlayerUnit_SetBtlImpress, 3)

int32 PlayerUnit_SetCommandBtlImpress_GetCommandImpress(int32 Command)
{
    const FCommandRow* R = BattleRecord_FindRow<FCommandRow>(PLANDTID_battle_command, Command);
    return R ? R->km_impress : -1;
}
BATTLE_FUNCTION(PlayerUnit_SetCommandBtlImpress_GetCommandImpress, 1)

int32 PlayerUnit_SetCommandBtlImpress(int32 Unit, int32 Command)
{
    // The target is a row of t_unit_battle and not a character. A command that is not found writes
    // -1 and clears the slot.
    _SetUnitImpress(Unit, IMPRESS_SLOT_COMMAND, PlayerUnit_SetCommandBtlImpress_GetCommandImpress(Command));
    return -1;
}
BATTLE_FUNCTION(PlayerUnit_SetCommandBtlImpress, 2)

int32 PlayerUnit_InitCommandBtlImpress(int32 Unit)
{
    // Clears the slot by writing -1, the value for no impress; 0 would be an impress id.
    _SetUnitImpress(Unit, IMPRESS_SLOT_COMMAND, -1);
    return -1;
}
BATTLE_FUNCTION(PlayerUnit_InitCommandBtlImpress, 1)

int32 PlayerUnit_SetActionBtlImpress(int32 Unit, int32 Action)
{
    const FActionRow* R = BattleRecord_FindRow<FActionRow>(PLANDTID_battle_action_data, Action);
    // A value of -2 in the action row is treated like a missing row, so both clear the slot of the
    // unit and -2 itself is not stored.
    const int32 Impress = R && R->km_add_impress != -2 ? R->km_add_impress : -1;
    _SetUnitImpress(Unit, IMPRESS_SLOT_ACTION, Impress);
    return -1;
}
BATTLE_FUNCTION(PlayerUnit_SetActionBtlImpress, 2)

int32 PlayerUnit_InitActionBtlImpress(int32 Unit)
{
    _SetUnitImpress(Unit, IMPRESS_SLOT_ACTION, -1);
    return -1;
}
BATTLE_FUNCTION(PlayerUnit_InitActionBtlImpress, 1)

int32 PlayerUnit_SetEnable(int32 Character, int32 bOn)
{
    if (FUnitParamRow* C = PartyData_Character(Character))
    {
        // Joining sets both flags, but leaving clears only the membership, so km_is_appear
        // continues to show that the character has appeared once. Leaving also drops the link to
        // the union.
        if (bOn)
            C->km_is_appear = C->km_is_party_member = 1;
        else
        {
            C->km_is_party_member = 0;
            C->km_union_id = -1;
        }
    }
    return -1;
}
BATTLE_FUNCTION(PlayerUnit_SetEnable, 2)

int32 PlayerUnit_SetLeader(int32 Character, int32 bOn)
{
    if (FUnitParamRow* C = PartyData_Character(Character))
        C->km_is_party_leader = bOn ? 1 : 0;
    return 0;
}
BATTLE_FUNCTION(PlayerUnit_SetLeader, 2)

int32 PlayerUnit_DischargeUnit(int32 Character)
{
    // Takes the character out of its union but leaves it a party member, unlike
    // PlayerUnit_SetEnable with 0. The union row itself is not changed here.
    if (FUnitParamRow* C = PartyData_Character(Character))
        C->km_union_id = -1;
    return -1;
}
BATTLE_FUNCTION(PlayerUnit_DischargeUnit, 1)

int32 PlatyerUnit_IsGuestUnit(int32 Character)
{
    const FUnitParamRow* C = PartyData_Character(Character);
    // The union is only looked at for party members, so a character outside the party is not a
    // guest even if its row still names a guest union.
    const FUnionParamRow* U = C && C->km_is_party_member ? _UnionOf(*C) : nullptr;
    return U && U->km_union_type == UNION_TYPE_GUEST ? 1 : 0;
}
BATTLE_FUNCTION(PlatyerUnit_IsGuestUnit, 1)

int32 PlayerUnit_GetLeaderUnitCount()
{
    return _CountMembers(true);
}
BATTLE_FUNCTION(PlayerUnit_GetLeaderUnitCount, 0)

int32 PlayerUnit_GetTrooperUnitCount()
{
    return _CountMembers(false);
}
BATTLE_FUNCTION(PlayerUnit_GetTrooperUnitCount, 0)

int32 PlayerUnit_NewGameCallback_ClearLoadFlags()
{
    const int32 Count = PartyData_RowCount(PLANDTID_t_unit_param);
    // Clears the flag for all rows of the sheet, not only for party members.
    for (int32 I = 0; I < Count; ++I)
        if (FUnitParamRow* C = PartyData_Character(I))
            C->km_is_loaded = 0;
    return -1;
}
BATTLE_FUNCTION(PlayerUnit_NewGameCallback_ClearLoadFlags, 0)

int32 PlayerUnit_Init(int32 Character)
{
    const FUnitParamRow* C = PartyData_Character(Character);
    if (!C)
        return -1;
    // The order matters: the preset values come first, then the equipment, which writes the start
    // style without a check, then the style check, which needs the weapons in place. Money and
    // items follow last and come from the same unit_battle_pc row.
    PlayerUnitPresetParam_Raw(Character);
    PlayerUnit_Init_Equipment(Character, C->km_btl_pc_id);
    EqStyle_EnableCheck(Character);
    PlayerUnit_Init_Item(Character, C->km_btl_pc_id);
    return -1;
}
BATTLE_FUNCTION(PlayerUnit_Init, 1)

int32 Script_PlayerUnit_NakamaTalkBonus(int32 Character)
{
    return UnitGrowthParam_NakamaTalkBonus(Character);
}
BATTLE_FUNCTION(Script_PlayerUnit_NakamaTalkBonus, 1)

int32 ChangeCharacterClothes(int32 Character, int32 CharaRow)
{
    // Only the link to the character row changes; it is stored in 16 bits. Equipment and derived
    // values are not touched.
    if (FUnitParamRow* C = PartyData_Character(Character))
        C->km_chara_pc_id = u_short(CharaRow);
    return -1;
}
BATTLE_FUNCTION(ChangeCharacterClothes, 2)

int32 PlayerUnit_GetBreed(int32 Character)
{
    // The breed is read from the base character row, and a missing row gives -1.
    const FPartyCharaRow* Chara = PartyData_BaseCharaRow(Character);
    return Chara ? Chara->km_breed : -1;
}
BATTLE_FUNCTION(PlayerUnit_GetBreed, 1)

int32 PlayerUnit_Get_HeroPoint(int32 Character, int32 Kind)
{
    // Kinds run from 0 to HERO_POINT_COUNT - 1. Others are reported and count as 0 points, so they
    // cannot reach the lookup.
    if (Kind < 0 || Kind >= HERO_POINT_COUNT)
    {
        Battle_Assert(0, "Unknow hero type.(%d)\n", Kind);
        return 0;
    }
    return PartyData_HeroPoint(Character, Kind);
}
BATTLE_FUNCTION(PlayerUnit_Get_HeroPoint, 2)

// Plain fields of a character: X(getter, member, answer without a row).
#define VDK_PLAYER_UNIT_FIELDS(X)                                                                            \
    X(PlayerUnit_IsLeaderUnit, km_is_party_leader, 0)                                                        \
    X(PlayerUnit_GetUnionId, km_union_id, -1)                                                                \
    X(PlayerUnit_GetCharaClass, km_class_id, -1)                                                             \
    X(PlayerUnit_GetBtlPCId, km_btl_pc_id, -1)                                                               \
    X(PlayerUnit_GetUnitCharactersPCId, km_chara_pc_id, -1)                                                  \
    X(PlayerUnit_GetSkillUsableId_Direct, km_skill_usable, -1)                                               \
    X(PlayerUnit_GetEquipment_Style, km_eq_style, -1)                                                        \
    X(PlayerUnit_GetAccessorySp, km_eq_accessory_special, -1)
#define VDK_PLAYER_UNIT_DEFINE_FIELD(Name, Member, Otherwise)                                                \
    int32 Name(int32 Character)                                                                              \
    {                                                                                                        \
        const FUnitParamRow* C = PartyData_Character(Character);                                             \
        return C ? int32(C->Member) : Otherwise;                                                             \
    }                                                                                                        \
    BATTLE_FUNCTION(Name, 1)
VDK_PLAYER_UNIT_FIELDS(VDK_PLAYER_UNIT_DEFINE_FIELD)
#undef VDK_PLAYER_UNIT_DEFINE_FIELD
#undef VDK_PLAYER_UNIT_FIELDS

int32 PlayerUnit_SetCharaClass(int32 Character, int32 Class)
{
    // Stores the id only. The class impresses still belong to the former class until
    // PlayerUnit_SetClassBtlImpress runs.
    if (FUnitParamRow* C = PartyData_Character(Character))
        C->km_class_id = s_short(Class);
    return -1;
}
BATTLE_FUNCTION(PlayerUnit_SetCharaClass, 2)

int32 PlayerUnit_Set_EqStyle_Direct(int32 Character, int32 Style)
{
    // Writes the style without comparing it with the weapons, which PlayerUnit_Set_EqStyle_Auto
    // does; the caller has to know that it fits.
    if (FUnitParamRow* C = PartyData_Character(Character))
        C->km_eq_style = u_char(Style);
    return -1;
}
BATTLE_FUNCTION(PlayerUnit_Set_EqStyle_Direct, 2)

int32 PlayerUnit_GetEquipment_MainSlot(int32 Character)
{
    // Goes through the worn weapon record, because the character row holds the id of that record
    // and not the key of the weapon.
    return _WornKey(Character, 0);
}
BATTLE_FUNCTION(PlayerUnit_GetEquipment_MainSlot, 1)

int32 PlayerUnit_GetEquipment_SubSlot(int32 Character)
{
    return _WornKey(Character, 1);
}
BATTLE_FUNCTION(PlayerUnit_GetEquipment_SubSlot, 1)

int32 PlayerUnit_GetAccessory(int32 Character, int32 bFirst)
{
    const FUnitParamRow* C = PartyData_Character(Character);
    // Accessories have no record of their own, so the key comes straight from the character row.
    return C ? (bFirst ? C->km_eq_accessory1 : C->km_eq_accessory2) : -1;
}
BATTLE_FUNCTION(PlayerUnit_GetAccessory, 2)

int32 PlayerUnit_SetAccessory(int32 Character, int32 Key, int32 bFirst)
{
    // A key carries its sheet in the upper 16 bits, and an accessory key must show the equipment
    // sheet there. A key of -1 empties the slot.
    Battle_Assert(Key == -1 || (Key >> 16) == PARTY_EQUIPMENT_KEY_SHEET,
                  "Invalid Globalkey_Accessory detected.");
    // Sets the key alone: the stock, the weight, the impresses and the derived values stay as they
    // were, so the caller has to bring them up to date.
    if (FUnitParamRow* C = PartyData_Character(Character))
        (bFirst ? C->km_eq_accessory1 : C->km_eq_accessory2) = Key;
    return -1;
}
BATTLE_FUNCTION(PlayerUnit_SetAccessory, 3)
