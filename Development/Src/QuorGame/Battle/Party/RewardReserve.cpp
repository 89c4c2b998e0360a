// Reservation of reward slots by the party characters who pursue an aim.
#include "Development/Src/QuorGame/Battle/Common/BattleBuiltin.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Party/AimEquipment.h"
#include "Development/Src/QuorGame/Battle/Party/BattlePartyServices.h"
#include "Development/Src/QuorGame/Battle/Party/BattleReward.h"
#include "Development/Src/QuorGame/Battle/Party/EquipmentData.h"
#include "Development/Src/QuorGame/Battle/Party/ItemKey.h"
#include "Development/Src/QuorGame/Battle/Party/PartyData.h"
#include "Development/Src/QuorGame/Battle/Party/PlayerUnitParam.h"
#include "Development/Src/QuorGame/Battle/Party/RewardWork.h"
#include "Platform/Core/WrapMath.h"

namespace
{
using FLootMessageRow = FQuorPlanDataunit_growth_lootmegSt;

// The main and sub numbers double as the side argument of the need, worn-weapon and aim helpers,
// so _TryAim can pass one value as side, reservation slot and aim slot. Renumbering them would
// break that.
constexpr int32 SlotMain = 0;
constexpr int32 SlotSub = 1;
constexpr int32 SlotAccessory1 = 2;
constexpr int32 SlotAccessory2 = 3;
constexpr int32 SlotMons = 4;
// Message types 3 and 4 index the loot message columns read by BattleReward_SetReserve_GetMesId,
// which accepts 0 to 4.
constexpr int32 MesClaim = 3;
constexpr int32 MesEquipment = 4;
// Lies outside the 0 to 4 message range on purpose: _WriteMaterialClaim turns it into type 2 for
// the message text, while GetReserveName still sees 102 and names the weapon of the opposite side.
constexpr int32 MesOtherSide = 102;
// The level reported for an empty hand or an unknown character. It equals the lowest level that
// BattleReward_SetReserve_EqWeapon visits, so it does not by itself prove that a hand is empty;
// compare the worn key as well.
constexpr int32 NoLevel = -9;
// The stored byte of union_id for a character outside every union.
constexpr uint8 NoUnionByte = 255;

// The need entry (0-3) of a side naming the item, -1 none.
int32 _NeedIndex(int32 Character, int32 Side, int32 Item)
{
    FUnitParamRow* C = PartyData_Character(Character);
    if (!C)
        return -1;
    // RewardWork_Needs fills the array with pointers for the item and count of each entry, hence
    // the dereferences here and in the callers.
    FRewardNeed Needs[REWARD_NEED_COUNT];
    RewardWork_Needs(*C, Side, Needs);
    // The first match wins, so if two entries of one side name the same item, only the earlier one
    // is found and counted.
    for (int32 K = 0; K < REWARD_NEED_COUNT; ++K)
        if (*Needs[K].Item == Item)
            return K;
    return -1;
}
// The amount stored in the need entry that names the item, 0 when the side does not name it. This
// is the entry's own count, not the shortage, which _ShortOf asks for.
int32 _NeedNum(int32 Character, int32 Side, int32 Item)
{
    const int32 K = _NeedIndex(Character, Side, Item);
    if (K < 0)
        return 0;
    FRewardNeed Needs[REWARD_NEED_COUNT];
    // Dereferenced without a check because _NeedIndex returns -1 for a missing character, and that
    // case has already left above.
    RewardWork_Needs(*PartyData_Character(Character), Side, Needs);
    return *Needs[K].Count;
}

// Money still named as needed for a side. A missing character or a side other than 0 and 1 gives
// 0, which the material code reads as no need.
int32 _NeedMoney(int32 Character, int32 Side)
{
    const FUnitParamRow* C = PartyData_Character(Character);
    if (!C)
        return 0;
    return Side == 0 ? C->km_need_money_main : Side == 1 ? C->km_need_money_sub : 0;
}

// Maps a slot number to its flag byte inside the character row. The pointer goes into the live
// row, so the getter and the setter share one mapping; an unknown slot, -1 included, gives null.
u_char* _ReservedFlag(FUnitParamRow& C, int32 Slot)
{
    switch (Slot)
    {
        case SlotMain:
            return &C.km_reserve_main;
        case SlotSub:
            return &C.km_reserve_sub;
        case SlotAccessory1:
            return &C.km_reserve_acce_01;
        case SlotAccessory2:
            return &C.km_reserve_acce_02;
        case SlotMons:
            return &C.km_reserve_mons;
        default:
            return nullptr;
    }
}

// The rank of the accessory worn in slot 2 or 3 (0 none).
int32 _AccessoryRank(int32 Character, int32 Slot)
{
    const FUnitParamRow* C = PartyData_Character(Character);
    if (!C || (Slot != SlotAccessory1 && Slot != SlotAccessory2))
        return 0;
    // An empty or unsuitable slot counts as rank 0 where it returns early, so an accessory of any
    // positive rank beats it in the strict comparisons of the callers.
    return Weapon_GetEqRank(Slot == SlotAccessory1 ? C->km_eq_accessory1 : C->km_eq_accessory2);
}

// The candidate rows before the first free one.
int32 _CandidateCount()
{
    // Candidates are written from the front and a unit of -1 ends the list. With units 3, 7, -1
    // the result is 2, which is both the number of candidates and the next row to write; a full
    // table gives the row count. Clearing a row in the middle would hide the ones behind it.
    const int32 Count = PartyData_RowCount(PLANDTID_t_battle_reward_reserve);
    for (int32 R = 0; R < Count; ++R)
        if (RewardWork_Candidate(R)->km_rsv_unit == -1)
            return R;
    return Count;
}

// Writes a candidate for the slot (with its aim slot and cast), as
// SetReserveWork does: 1 when written.
int32 _WriteCandidate(int32 Character, int32 Slot, int32 AimSlot, int32 AimCast)
{
    // Materials pass slot -1, which has no reserved flag; without the first test the getter would
    // assert and report the slot as taken. For an equipment slot, a character who has already
    // reserved it cannot become a candidate for it again.
    if (Slot != -1 && BattleReward_SetReserve_GetReservedFlag(Character, Slot))
        return 0;
    // A full table gives -1 after an assertion, and the character is then left out of the draw.
    const int32 Row = BattleReward_SetReserve_FindVoidReserveUnitSlot();
    if (Row < 0)
        return 0;
    // This call fills unit, slot, membership and eagerness but leaves the aim fields alone, so the
    // aim information has to be written to the same row right after it.
    BattleReward_SetReserve_WriteReserveWork(Character, Slot, BattleReward_SetReserve_IsBtlMember(Character),
                                             BattleReward_SetReserve_GetEOR(Character), Row);
    BattleReward_SetReserve_EqNew_SetUpReserve_SetUnitAimInfo_BtlRewardReserve(Row, AimSlot, AimCast);
    return 1;
}

// The gate used by every loop over the characters here. An eagerness of 0, which is also what a
// missing battle row yields, keeps a character out of all draws.
bool _IsEligible(int32 Character)
{
    return BattleReward_SetReserve_EqNew_SetUpReserve_IsTargetUnit(Character) &&
           BattleReward_SetReserve_GetEOR(Character) > 0;
}

// The k-th candidate row with the member value and eagerness, k drawn among n.
int32 _PickCandidate(int32 bMember, int32 Eor, int32 N)
{
    // N has to be the count of rows with exactly this membership and eagerness, or the drawn index
    // can lie beyond the last match and the result is -1.
    const int32 K = Battle_Random(N);
    const int32 Count = _CandidateCount();
    for (int32 R = 0, Seen = 0; R < Count; ++R)
    {
        const FRewardCandidate& C = *RewardWork_Candidate(R);
        // Seen advances only on rows that pass both comparisons, because && stops before the
        // increment otherwise. With matches in rows 0, 2 and 5 and K = 1, row 0 sees 0, row 2 sees
        // 1 and is returned.
        if (C.km_rsv_btl_member == bMember && C.km_rsv_eor == Eor && Seen++ == K)
            return R;
    }
    return -1;
}
// Draws the winning candidate row. Battle members come before everyone else, then the highest
// eagerness among them counts, and chance decides between equals. With members of eagerness 2, 5
// and 5 and a non-member of 9, the draw is between the two fives. Each call draws again, so keep
// the row instead of calling twice.
int32 _Pick()
{
    const int32 bMember = BattleReward_SetReserve_SelectUnit_CheckBtlMember();
    const int32 Eor = BattleReward_SetReserve_SelectUnit_GetHighestEOR(bMember);
    return BattleReward_SetReserve_SelectReserveUnitWorkSlot_Raw(
        bMember, Eor, BattleReward_SetReserve_SelectUnit_GetHighestEORCount(bMember, Eor));
}

// The weapon tries share: the temp row's item and level.
int32 _TempItem(int32 TempRow)
{
    return AimEquipment_GetAimEqTempWork_EqGlobalkey(TempRow);
}
int32 _WornKey(int32 Character, int32 Side)
{
    const FUnitParamRow* C = PartyData_Character(Character);
    const FWornWeaponRow* W = C ? PartyData_WornWeapon(*C, Side) : nullptr;
    // An empty hand and a missing character both give -1, the same value as no item. Callers have
    // to rule out an item of -1 before comparing, or an empty hand would match it.
    return W ? W->km_eq_globalkey : -1;
}
// Candidate when the item is the weapon aimed for on this side, or whatever else yields a cast
// other than -1. The cast is kept with the candidate and later copied to the reward slot.
int32 _TryAim(int32 Character, int32 TempRow, int32 Side)
{
    const int32 Cast = AimEquipment_CheckIsAimWeapon_GetAimCast(Character, Side, _TempItem(TempRow));
    return Cast == -1 ? 0 : _WriteCandidate(Character, Side, Side, Cast);
}
// Candidate when the reward is a higher level of the very weapon worn on this side. With level 3
// in hand a reward of level 5 qualifies, and one of level 3 or lower does not.
int32 _TryInHand(int32 Character, int32 TempRow, int32 Side)
{
    const int32 Item = _TempItem(TempRow);
    if (Item == -1 || _WornKey(Character, Side) != Item ||
        BattleReward_SetReserve_GetUnitEqLv(Character, Side) >=
            AimEquipment_GetAimEqTempWork_EqLevel(TempRow))
        return 0;
    return _WriteCandidate(Character, Side, Side, REWARD_AIM_CAST_UPGRADE);
}
// Last resort of the weapon tries: the extra aim checks, one for each side, marked with their own
// cast so that the claim can be told from a plain aim or an upgrade.
int32 _TryExtra(int32 Character, int32 TempRow, int32 Side)
{
    const int32 Item = _TempItem(TempRow);
    const int32 bExtra = Side == SlotMain ? AimEquipment_CheckIsAimWeaponEX_Main(Character, Item)
                                          : AimEquipment_CheckIsAimWeaponEX_Sub(Character, Item);
    return bExtra == 1 ? _WriteCandidate(Character, Side, Side, REWARD_AIM_CAST_EXTRA) : 0;
}

// The material's claim for a side: message type and the reservation written.
int32 _ShortOf(int32 Character, int32 Side, int32 Item)
{
    // Two lookups: the item is first resolved to a need slot of the side, and the shortage is then
    // read for that slot.
    return AimEquipment_GetShortNum_Raw(Character, AimEquipment_GetShortMaterialSlot(Character, Side, Item));
}
int32 _OtherFull(int32 Character, int32 Side, int32 Item)
{
    // Goes through the registered functions, which both end in _CheckOtherFull. Any side other
    // than 0 is treated as the sub side.
    return Side == 0 ? BattleReward_SetReserve_ItemMaterial_CheckOtherFull_Main(Character, Item)
                     : BattleReward_SetReserve_ItemMaterial_CheckOtherFull_Sub(Character, Item);
}
// Turns a message type into the texts of a claim and writes them to the reward slot. Type selects
// the message and the name separately. A type of -1 still records the character and the claim
// text, with message and name both -1.
int32 _WriteMaterialClaim(int32 Slot, int32 Character, int32 Side, int32 Item, int32 Type)
{
    return BattleReward_SetReserve_WriteReserve(
        Slot, Character, BattleReward_SetReserve_GetMesId(Character, Type == MesOtherSide ? 2 : Type),
        BattleReward_SetReserve_ItemMaterial_GetReserveName(Character, Side, Type, Item),
        BattleReward_SetReserve_GetMesId(Character, MesClaim), -1);
}
// Every other need entry of the side is met and the base weapon it needs is
// in hand.
int32 _CheckOtherFull(int32 Character, int32 Side, int32 Item)
{
    FUnitParamRow* C = PartyData_Character(Character);
    if (!C)
        return 0;
    FRewardNeed Needs[REWARD_NEED_COUNT];
    RewardWork_Needs(*C, Side, Needs);
    // Skips empty entries and the item itself, since that one is judged by the caller against the
    // reward's count. Need slots are numbered from 1 across both sides: with four entries a side,
    // entry 1 of the sub side is 1 * 4 + 1 + 1 = 6.
    for (int32 K = 0; K < REWARD_NEED_COUNT; ++K)
        if (*Needs[K].Item != -1 && *Needs[K].Item != Item &&
            AimEquipment_GetShortNum_Raw(Character, Side * REWARD_NEED_COUNT + K + 1) > 0)
            return 0;
    // A base of -1 means that no base weapon is needed, and is tested first so that it is not
    // mistaken for an empty hand, whose key is also -1.
    const int32 Base = AimEquipment_GetNeedBaseEq(Character, Side);
    return Base == -1 || Base == _WornKey(Character, Side) ? 1 : 0;
}
// Gives the slot to the chosen candidate: the claim messages, the item's
// name, the candidate's aim slot and cast when bAim, and the character's
// reservation flag for the slot of its first candidate row. 1 when reserved.
int32 _ReserveForChosen(int32 Slot, int32 Item, bool bAim)
{
    // Drawn once, and everything below is read from this row. A second draw could name one
    // character and use the aim information of another.
    const int32 Row = BattleReward_SetReserve_SelectReserveUnitWorkSlot();
    const int32 Character = BattleReward_SetReserve_ReserveUnitWork_GetUnitId(Row);
    // Covers an empty draw, where the row is -1 and so is the unit, as well as a reward slot that
    // does not exist. Nothing has been written at this point.
    if (Character < 0 || !RewardWork_Slot(Slot))
        return 0;
    BattleReward_SetReserve_WriteReserve(
        Slot, Character, BattleReward_SetReserve_GetMesId(Character, MesEquipment),
        ItemCommon_GetItemName(Item), BattleReward_SetReserve_GetMesId(Character, MesClaim), -1);
    // The older reservation by level writes its candidates with -1 for slot and cast and passes
    // false, so the aim fields of the reward slot keep what they held.
    if (bAim)
        BattleReward_SetReserve_EqNew_SetUpReserve_SetUnitAimInfo_BtlReward(
            Slot, BattleReward_SetReserve_ReserveUnitWork_GetAimEqSlot(Row),
            BattleReward_SetReserve_ReserveUnitWork_GetAimEqCast(Row));
    // Taking the character's first row is enough because the loops here write at most one
    // candidate per character and item. The flag then makes _WriteCandidate refuse this slot for
    // later items, so the order in which items are handled decides who gets what.
    BattleReward_SetReserve_SetReservedFlag(Character, BattleReward_SetReserve_GetReserveEqSlot(Character));
    return 1;
}

// The equipment slots of the reward work that may be reserved, with their
// category.
template <class F> void _ForReservableEquipment(F Visit)
{
    // Visits in slot order and only the slots in use. Callers that want another order, by level or
    // rank, run this repeatedly and filter inside the visitor.
    const int32 Used = BattleReward_GetUsedSlotCount();
    for (int32 S = 0; S < Used; ++S)
    {
        const FRewardSlot& R = *RewardWork_Slot(S);
        if (BattleReward_SetReserve_EqNew_IsTarget(R.km_rew_item))
            Visit(S, R, Weapon_GetEqCategory_from_Globalkey(R.km_rew_item));
    }
}
} // namespace

// ---------------------------------------------------------------------------
// Getters.

int32 BattleReward_SetReserve_GetEOR_Raw(int32 Pc)
{
    const FPartyPcRow* R = BattleRecord_FindRow<const FPartyPcRow>(PLANDTID_unit_battle_pc, Pc);
    // A missing row gives 0, which _IsEligible treats as not taking part.
    return R ? R->km_reserve_eor : 0;
}
// In each registration here the number equals the function's parameter count, so a changed
// signature needs its registration changed too.
BATTLE_FUNCTION(BattleReward_SetReserve_GetEOR_Raw, 1)

int32 BattleReward_SetReserve_GetEOR(int32 Character)
{
    const FUnitParamRow* C = PartyData_Character(Character);
    return C ? BattleReward_SetReserve_GetEOR_Raw(C->km_btl_pc_id) : 0;
}
BATTLE_FUNCTION(BattleReward_SetReserve_GetEOR, 1)

int32 BattleReward_SetReserve_IsBtlMember(int32 Character)
{
    const FUnitParamRow* C = PartyData_Character(Character);
    // The cast to an unsigned byte makes a stored -1 and a stored 255 compare alike, whichever
    // signedness the column has.
    return C && C->km_is_party_member == 1 && uint8(C->km_union_id) != NoUnionByte ? 1 : 0;
}
BATTLE_FUNCTION(BattleReward_SetReserve_IsBtlMember, 1)

int32 BattleReward_SetResrve_GetSlable_unit_growth_lootmeg_Raw(int32 Pc)
{
    const FPartyPcRow* R = BattleRecord_FindRow<const FPartyPcRow>(PLANDTID_unit_battle_pc, Pc);
    return R ? R->km_lootmes : -1;
}
BATTLE_FUNCTION(BattleReward_SetResrve_GetSlable_unit_growth_lootmeg_Raw, 1)

int32 BattleReward_SetResrve_GetSlable_unit_growth_lootmeg(int32 Character)
{
    const FUnitParamRow* C = PartyData_Character(Character);
    return C ? BattleReward_SetResrve_GetSlable_unit_growth_lootmeg_Raw(C->km_btl_pc_id) : -1;
}
BATTLE_FUNCTION(BattleReward_SetResrve_GetSlable_unit_growth_lootmeg, 1)

int32 BattleReward_SetReserve_GetMesId(int32 Character, int32 Type)
{
    const FLootMessageRow* R = BattleRecord_FindRow<const FLootMessageRow>(
        PLANDTID_unit_growth_lootmeg, BattleReward_SetResrve_GetSlable_unit_growth_lootmeg(Character));
    // The range test protects the five-entry array below. Type 102 also ends here with -1, which
    // is why _WriteMaterialClaim converts it beforehand.
    if (!R || Type < 0 || Type > 4)
        return -1;
    const int32 Ids[] = {R->km_loot_mes_0, R->km_loot_mes_1, R->km_loot_mes_2, R->km_loot_mes_3,
                         R->km_loot_mes_4};
    return Ids[Type];
}
BATTLE_FUNCTION(BattleReward_SetReserve_GetMesId, 2)

int32 BattleReward_SetReserve_GetNeedItemNum_Main(int32 Character, int32 Item)
{
    return _NeedNum(Character, 0, Item);
}
BATTLE_FUNCTION(BattleReward_SetReserve_GetNeedItemNum_Main, 2)

int32 BattleReward_SetReserve_GetNeedItemNum_Sub(int32 Character, int32 Item)
{
    return _NeedNum(Character, 1, Item);
}
BATTLE_FUNCTION(BattleReward_SetReserve_GetNeedItemNum_Sub, 2)

int32 BattleReward_SetReserve_GetNeedItemNum(int32 Character, int32 Item)
{
    // Counts both sides together: 2 for the main weapon and 3 for the sub weapon give 5.
    // ItemMaterial_Raw only asks whether this is above 0.
    return appWrapAdd(BattleReward_SetReserve_GetNeedItemNum_Main(Character, Item),
                      BattleReward_SetReserve_GetNeedItemNum_Sub(Character, Item));
}
BATTLE_FUNCTION(BattleReward_SetReserve_GetNeedItemNum, 2)

int32 BattleReward_SetReserve_GetUnitEqLv_Raw(int32 Weapon)
{
    const FWornWeaponRow* W =
        BattleRecord_FindRow<const FWornWeaponRow>(PLANDTID_t_unit_equipment_weapon, Weapon);
    // A weapon row may exist without holding a weapon, so the key is checked before its level is
    // believed.
    return W && W->km_eq_globalkey != -1 ? W->km_eq_lv : NoLevel;
}
BATTLE_FUNCTION(BattleReward_SetReserve_GetUnitEqLv_Raw, 1)

int32 BattleReward_SetReserve_GetUnitEqLv(int32 Character, int32 Slot)
{
    const FUnitParamRow* C = PartyData_Character(Character);
    // Accessory and other slots have no weapon level and are answered like an empty hand.
    if (!C || (Slot != SlotMain && Slot != SlotSub))
        return NoLevel;
    return BattleReward_SetReserve_GetUnitEqLv_Raw(Slot == SlotMain ? C->km_eq_id_main : C->km_eq_id_sub);
}
BATTLE_FUNCTION(BattleReward_SetReserve_GetUnitEqLv, 2)

int32 BattleReward_SetReserve_GetNotTargetFlag_Raw(int32 Row)
{
    return Weapon_GetNotAimFlag_Raw(Row);
}
BATTLE_FUNCTION(BattleReward_SetReserve_GetNotTargetFlag_Raw, 1)

int32 BattleReward_SetReserve_GetNotTargetFlag(int32 Item)
{
    return Weapon_GetNotAimFlag(Item);
}
BATTLE_FUNCTION(BattleReward_SetReserve_GetNotTargetFlag, 1)

int32 BattleReward_SetReserve_GetRewardItem(int32 Slot)
{
    const FRewardSlot* R = RewardWork_Slot(Slot);
    return R ? R->km_rew_item : -1;
}
BATTLE_FUNCTION(BattleReward_SetReserve_GetRewardItem, 1)

int32 BattleReward_SetReserve_GetRewardItemLv(int32 Slot)
{
    const FRewardSlot* R = RewardWork_Slot(Slot);
    // A bad slot gives 0, which is also an ordinary level, so use the -1 of
    // BattleReward_SetReserve_GetRewardItem to recognise one.
    return R ? R->km_rew_level : 0;
}
BATTLE_FUNCTION(BattleReward_SetReserve_GetRewardItemLv, 1)

int32 BattleReward_SetReserve_GetAimEqSlot(int32 Slot)
{
    const FRewardSlot* R = RewardWork_Slot(Slot);
    return R ? R->km_rew_aim_slot : -1;
}
BATTLE_FUNCTION(BattleReward_SetReserve_GetAimEqSlot, 1)

int32 BattleReward_SetReserve_GetAimCast(int32 Slot)
{
    const FRewardSlot* R = RewardWork_Slot(Slot);
    return R ? R->km_rew_aim_cast : -1;
}
BATTLE_FUNCTION(BattleReward_SetReserve_GetAimCast, 1)

int32 BattleReward_SetReserve_ReserveUnitWork_GetUnitId(int32 Row)
{
    const FRewardCandidate* C = RewardWork_Candidate(Row);
    return C ? C->km_rsv_unit : -1;
}
BATTLE_FUNCTION(BattleReward_SetReserve_ReserveUnitWork_GetUnitId, 1)

int32 BattleReward_SetReserve_ReserveUnitWork_GetAimEqSlot(int32 Row)
{
    const FRewardCandidate* C = RewardWork_Candidate(Row);
    return C ? C->km_rsv_aim_slot : -1;
}
BATTLE_FUNCTION(BattleReward_SetReserve_ReserveUnitWork_GetAimEqSlot, 1)

int32 BattleReward_SetReserve_ReserveUnitWork_GetAimEqCast(int32 Row)
{
    const FRewardCandidate* C = RewardWork_Candidate(Row);
    return C ? C->km_rsv_aim_cast : -1;
}
BATTLE_FUNCTION(BattleReward_SetReserve_ReserveUnitWork_GetAimEqCast, 1)

// ---------------------------------------------------------------------------
// Flags and the candidate work.

int32 BattleReward_SetReserve_GetReservedFlag(int32 Character, int32 Slot)
{
    FUnitParamRow* C = PartyData_Character(Character);
    u_char* Flag = C ? _ReservedFlag(*C, Slot) : nullptr;
    // A missing character ends here as well as an unknown slot. Answering 1 makes _WriteCandidate
    // treat the slot as taken, so no candidate is written for it.
    if (!Flag)
    {
        Battle_Assert(0, "Invalid reserved slot (%d)", Slot);
        return 1;
    }
    return *Flag;
}
BATTLE_FUNCTION(BattleReward_SetReserve_GetReservedFlag, 2)

int32 BattleReward_SetReserve_SetReservedFlag(int32 Character, int32 Slot)
{
    // Only ever sets the flag. The -1 returned here, as by the other writing functions of this
    // group, carries no result, so success cannot be read from it.
    FUnitParamRow* C = PartyData_Character(Character);
    u_char* Flag = C ? _ReservedFlag(*C, Slot) : nullptr;
    if (!Flag)
        Battle_Assert(0, "Invalid reserved slot (%d)", Slot);
    else
        *Flag = 1;
    return -1;
}
BATTLE_FUNCTION(BattleReward_SetReserve_SetReservedFlag, 2)

int32 BattleReward_SetReserve_InitBtlRewardReserve()
{
    const int32 Count = PartyData_RowCount(PLANDTID_t_battle_reward_reserve);
    // Clears every row rather than stopping at the first free one, and the -1 in the unit column
    // restores the end mark that _CandidateCount looks for. The characters' reserved flags are
    // left alone, so reservations made for earlier items still count.
    for (int32 R = 0; R < Count; ++R)
    {
        FRewardCandidate& C = *RewardWork_Candidate(R);
        C.km_rsv_unit = C.km_rsv_slot = C.km_rsv_aim_slot = C.km_rsv_aim_cast = -1;
        C.km_rsv_btl_member = C.km_rsv_eor = 0;
    }
    return -1;
}
BATTLE_FUNCTION(BattleReward_SetReserve_InitBtlRewardReserve, 0)

int32 BattleReward_SetReserve_FindVoidReserveUnitSlot()
{
    const int32 Count = PartyData_RowCount(PLANDTID_t_battle_reward_reserve);
    const int32 Row = _CandidateCount();
    // _CandidateCount returns the full row count when no free row is left, so equality means a
    // full table and not a usable row.
    if (Row < Count)
        return Row;
    Battle_Assert(0, "Invalid void slot (%d)", Row);
    return -1;
}
BATTLE_FUNCTION(BattleReward_SetReserve_FindVoidReserveUnitSlot, 0)

int32 BattleReward_SetReserve_WriteReserveWork(int32 Character, int32 Slot, int32 bMember, int32 Eor,
                                               int32 Row)
{
    // The values are narrowed to the column types. Eagerness is kept in one unsigned byte, so the
    // later comparisons see it only within 0 to 255. The aim columns are not touched.
    if (FRewardCandidate* C = RewardWork_Candidate(Row))
    {
        C->km_rsv_unit = s_short(Character);
        C->km_rsv_slot = s_char(Slot);
        C->km_rsv_btl_member = u_char(bMember);
        C->km_rsv_eor = u_char(Eor);
    }
    return -1;
}
BATTLE_FUNCTION(BattleReward_SetReserve_WriteReserveWork, 5)

int32 BattleReward_SetReserve_SetReserveWork(int32 Character, int32 Slot)
{
    // The form without aim information, used for accessories, for materials with slot -1, and by
    // the older reservation. Returns 1 only when a row was really written.
    return _WriteCandidate(Character, Slot, -1, -1);
}
BATTLE_FUNCTION(BattleReward_SetReserve_SetReserveWork, 2)

int32 BattleReward_SetReserve_GetReserveEqSlot(int32 Character)
{
    const int32 Count = _CandidateCount();
    // Returns the slot of the earliest row of the character. For a material candidate that stored
    // slot is -1, the same as when the character has no row.
    for (int32 R = 0; R < Count; ++R)
        if (RewardWork_Candidate(R)->km_rsv_unit == Character)
            return RewardWork_Candidate(R)->km_rsv_slot;
    return -1;
}
BATTLE_FUNCTION(BattleReward_SetReserve_GetReserveEqSlot, 1)

int32 BattleReward_SetReserve_EqNew_SetUpReserve_SetUnitAimInfo_BtlRewardReserve(int32 Row, int32 AimSlot,
                                                                                 int32 AimCast)
{
    if (FRewardCandidate* C = RewardWork_Candidate(Row))
    {
        C->km_rsv_aim_slot = s_short(AimSlot);
        C->km_rsv_aim_cast = s_char(AimCast);
    }
    return -1;
}
BATTLE_FUNCTION(BattleReward_SetReserve_EqNew_SetUpReserve_SetUnitAimInfo_BtlRewardReserve, 3)

int32 BattleReward_SetReserve_EqNew_SetUpReserve_SetUnitAimInfo_BtlReward(int32 Slot, int32 AimSlot,
                                                                          int32 AimCast)
{
    // Same fields as in the candidate row, but on the reward slot itself, where they outlast the
    // clearing of the candidates for the next item.
    if (FRewardSlot* R = RewardWork_Slot(Slot))
    {
        R->km_rew_aim_slot = s_short(AimSlot);
        R->km_rew_aim_cast = s_char(AimCast);
    }
    return -1;
}
BATTLE_FUNCTION(BattleReward_SetReserve_EqNew_SetUpReserve_SetUnitAimInfo_BtlReward, 3)

int32 BattleReward_SetReserve_WriteReserve(int32 Slot, int32 Character, int32 Mes, int32 Name, int32 Mes2,
                                           int32 Last)
{
    // Replaces whatever claim the slot held before. A bad slot is ignored without any sign to the
    // caller.
    if (FRewardSlot* R = RewardWork_Slot(Slot))
    {
        R->km_rew_rsv_unit = s_short(Character);
        R->km_rew_rsv_mes = s_short(Mes);
        R->km_rew_rsv_name = Name;
        R->km_rew_rsv_mes2 = s_short(Mes2);
        R->km_rew_rsv_last = Last;
    }
    return -1;
}
BATTLE_FUNCTION(BattleReward_SetReserve_WriteReserve, 6)

// ---------------------------------------------------------------------------
// The choice.

int32 BattleReward_SetReserve_SelectUnit_CheckBtlMember()
{
    // One member among the candidates is enough to limit the whole draw to members; the others are
    // considered only when this gives 0.
    const int32 Count = _CandidateCount();
    for (int32 R = 0; R < Count; ++R)
        if (RewardWork_Candidate(R)->km_rsv_btl_member == 1)
            return 1;
    return 0;
}
BATTLE_FUNCTION(BattleReward_SetReserve_SelectUnit_CheckBtlMember, 0)

int32 BattleReward_SetReserve_SelectUnit_GetHighestEOR(int32 bMember)
{
    // Starts from 0, so a group without candidates yields 0, the same as one whose candidates all
    // have eagerness 0.
    int32 Highest = 0;
    const int32 Count = _CandidateCount();
    for (int32 R = 0; R < Count; ++R)
    {
        const FRewardCandidate& C = *RewardWork_Candidate(R);
        if (C.km_rsv_btl_member == bMember && C.km_rsv_eor > Highest)
            Highest = C.km_rsv_eor;
    }
    return Highest;
}
BATTLE_FUNCTION(BattleReward_SetReserve_SelectUnit_GetHighestEOR, 1)

int32 BattleReward_SetReserve_SelectUnit_GetHighestEORCount(int32 bMember, int32 Eor)
{
    // Must use the same two comparisons as _PickCandidate, because this count is the range of its
    // random draw.
    int32 N = 0;
    const int32 Count = _CandidateCount();
    for (int32 R = 0; R < Count; ++R)
    {
        const FRewardCandidate& C = *RewardWork_Candidate(R);
        N += C.km_rsv_btl_member == bMember && C.km_rsv_eor == Eor ? 1 : 0;
    }
    return N;
}
BATTLE_FUNCTION(BattleReward_SetReserve_SelectUnit_GetHighestEORCount, 2)

int32 BattleReward_SetReserve_SelectReserveUnitWorkSlot_Raw(int32 bMember, int32 Eor, int32 N)
{
    return _PickCandidate(bMember, Eor, N);
}
BATTLE_FUNCTION(BattleReward_SetReserve_SelectReserveUnitWorkSlot_Raw, 3)

int32 BattleReward_SetReserve_SelectUnit_Raw(int32 bMember, int32 Eor, int32 N)
{
    // Returns the character instead of the row, so the aim information of the drawn row is lost;
    // take the row variant when that is needed.
    return BattleReward_SetReserve_ReserveUnitWork_GetUnitId(_PickCandidate(bMember, Eor, N));
}
BATTLE_FUNCTION(BattleReward_SetReserve_SelectUnit_Raw, 3)

int32 BattleReward_SetReserve_SelectReserveUnitWorkSlot()
{
    return _Pick();
}
BATTLE_FUNCTION(BattleReward_SetReserve_SelectReserveUnitWorkSlot, 0)

int32 BattleReward_SetReserve_SelectUnit()
{
    // Makes a draw of its own. The result need not belong to the row given by an earlier call of
    // SelectReserveUnitWorkSlot.
    return BattleReward_SetReserve_ReserveUnitWork_GetUnitId(_Pick());
}
BATTLE_FUNCTION(BattleReward_SetReserve_SelectUnit, 0)

// ---------------------------------------------------------------------------
// Equipment.

int32 BattleReward_SetReserve_EqNew_IsTarget(int32 Item)
{
    // Being equipment is not enough: items flagged as not to be aimed for stay out of both the
    // aim-driven and the older reservation.
    return ItemCheck_IsEquipment(Item) && !BattleReward_SetReserve_GetNotTargetFlag(Item) ? 1 : 0;
}
BATTLE_FUNCTION(BattleReward_SetReserve_EqNew_IsTarget, 1)

int32 BattleReward_SetReserve_EqNew_SetUpReserve_IsTargetUnit(int32 Character)
{
    const FUnitParamRow* C = PartyData_Character(Character);
    // Character 0 is excluded by number, and guests are excluded even while they are in the party.
    // Membership here does not ask for a union, unlike BattleReward_SetReserve_IsBtlMember, so
    // characters outside every union can still be candidates behind the battle members.
    return Character != 0 && C && C->km_is_party_member == 1 && !PlatyerUnit_IsGuestUnit(Character) ? 1 : 0;
}
BATTLE_FUNCTION(BattleReward_SetReserve_EqNew_SetUpReserve_IsTargetUnit, 1)

int32 BattleReward_SetReserve_EqNew_SetUpAimEqTempWork()
{
    const int32 Count = BattleReward_GetSlotCount();
    // Walks all the slots, not just the used ones, and leaves it to the target test to drop those
    // without suitable equipment.
    for (int32 S = 0; S < Count; ++S)
    {
        const FRewardSlot& R = *RewardWork_Slot(S);
        if (!BattleReward_SetReserve_EqNew_IsTarget(R.km_rew_item))
            continue;
        // Asked before adding, so a full temp table ends the collection and the remaining rewards
        // are not offered in this pass.
        if (AimEquipment_FindVoidAimEqTempWork() < 0)
            break;
        // The work key packs the table into the upper 16 bits and the slot into the lower ones.
        // Slot 5 comes back as row 5 in BattleReward_SetReserve_EqNew_SetUpReserve_Raw, which is
        // how a temp row finds its way to the reward slot.
        AimEquipment_AddAimEqTempWork((PLANDTID_t_battle_reward << 16) | S, R.km_rew_item,
                                      Weapon_GetReservePriority(R.km_rew_item, R.km_rew_level));
    }
    return -1;
}
BATTLE_FUNCTION(BattleReward_SetReserve_EqNew_SetUpAimEqTempWork, 0)

int32 BattleReward_SetReserve_EqNew_SetUpReserve_Weapon_MainAimEq(int32 Character, int32 TempRow, int32,
                                                                  int32)
{
    // The two unnamed parameters are not used by any of the six tries; they keep the signatures
    // equal so that all fit the table in Weapon_Raw.
    return _TryAim(Character, TempRow, SlotMain);
}
BATTLE_FUNCTION(BattleReward_SetReserve_EqNew_SetUpReserve_Weapon_MainAimEq, 4)

int32 BattleReward_SetReserve_EqNew_SetUpReserve_Weapon_SubAimEq(int32 Character, int32 TempRow, int32, int32)
{
    return _TryAim(Character, TempRow, SlotSub);
}
BATTLE_FUNCTION(BattleReward_SetReserve_EqNew_SetUpReserve_Weapon_SubAimEq, 4)

int32 BattleReward_SetReserve_EqNew_SetUpReserve_Weapon_MainNowEq(int32 Character, int32 TempRow, int32,
                                                                  int32)
{
    return _TryInHand(Character, TempRow, SlotMain);
}
BATTLE_FUNCTION(BattleReward_SetReserve_EqNew_SetUpReserve_Weapon_MainNowEq, 4)

int32 BattleReward_SetReserve_EqNew_SetUpReserve_Weapon_SubNowEq(int32 Character, int32 TempRow, int32, int32)
{
    return _TryInHand(Character, TempRow, SlotSub);
}
BATTLE_FUNCTION(BattleReward_SetReserve_EqNew_SetUpReserve_Weapon_SubNowEq, 4)

int32 BattleReward_SetReserve_EqNew_SetUpReserve_Weapon_MainAimEqEx(int32 Character, int32 TempRow, int32,
                                                                    int32)
{
    return _TryExtra(Character, TempRow, SlotMain);
}
BATTLE_FUNCTION(BattleReward_SetReserve_EqNew_SetUpReserve_Weapon_MainAimEqEx, 4)

int32 BattleReward_SetReserve_EqNew_SetUpReserve_Weapon_SubAimEqEx(int32 Character, int32 TempRow, int32,
                                                                   int32)
{
    return _TryExtra(Character, TempRow, SlotSub);
}
BATTLE_FUNCTION(BattleReward_SetReserve_EqNew_SetUpReserve_Weapon_SubAimEqEx, 4)

int32 BattleReward_SetReserve_EqNew_SetUpReserve_Weapon_Raw(int32 Character, int32 TempRow, int32 Eor,
                                                            int32 bMember)
{
    using FTry = int32 (*)(int32, int32, int32, int32);
    // The order is the preference: aimed weapon, then upgrade of the one in hand, then extra aim,
    // with main before sub each time.
    static constexpr FTry Tries[] = {BattleReward_SetReserve_EqNew_SetUpReserve_Weapon_MainAimEq,
                                     BattleReward_SetReserve_EqNew_SetUpReserve_Weapon_SubAimEq,
                                     BattleReward_SetReserve_EqNew_SetUpReserve_Weapon_MainNowEq,
                                     BattleReward_SetReserve_EqNew_SetUpReserve_Weapon_SubNowEq,
                                     BattleReward_SetReserve_EqNew_SetUpReserve_Weapon_MainAimEqEx,
                                     BattleReward_SetReserve_EqNew_SetUpReserve_Weapon_SubAimEqEx};
    // Stops at the first try that writes a candidate, which keeps it to one row per character. A
    // try also fails when its slot is already reserved, so a character whose main slot is taken
    // can still get a weapon through the sub side.
    for (FTry Try : Tries)
        if (Try(Character, TempRow, Eor, bMember))
            return 1;
    return 0;
}
BATTLE_FUNCTION(BattleReward_SetReserve_EqNew_SetUpReserve_Weapon_Raw, 4)

int32 BattleReward_SetReserve_EqNew_SetUpReserve_Weapon(int32 TempRow)
{
    // Candidates of the previous item would otherwise still be in the table and could win this
    // one.
    BattleReward_SetReserve_InitBtlRewardReserve();
    bool bAny = false;
    const int32 Count = PartyData_RowCount(PLANDTID_t_unit_param);
    // The |= evaluates the call for each eligible character. Written as bAny || call, the loop
    // would stop collecting after the first candidate and the draw would have no choice.
    for (int32 C = 0; C < Count; ++C)
        if (_IsEligible(C))
            bAny |= BattleReward_SetReserve_EqNew_SetUpReserve_Weapon_Raw(
                        C, TempRow, BattleReward_SetReserve_GetEOR(C),
                        BattleReward_SetReserve_IsBtlMember(C)) != 0;
    // The draw needs at least one candidate. Without one the reward slot is left unreserved.
    if (bAny)
        BattleReward_SetReserve_EqNew_SetUpReserve_Raw(TempRow);
    return -1;
}
BATTLE_FUNCTION(BattleReward_SetReserve_EqNew_SetUpReserve_Weapon, 1)

int32 BattleReward_SetReserve_EqNew_SetUpReserve_Accessory_CheckIsTargetAcce(int32 Character, int32 Item,
                                                                             int32 Slot)
{
    const FUnitParamRow* C = PartyData_Character(Character);
    const int32 Type = Weapon_GetAcceAimType(Item);
    // A negative type is refused first, so an item without an aim type cannot match a slot whose
    // aim type is also negative.
    if (!C || Type < 0 || Type != AimEquipment_GetAimAccessoryType(Character, C->km_aim_type, Slot))
        return 0;
    // Strictly better only: rank 2 worn against rank 3 offered qualifies, while equal ranks do
    // not.
    return _AccessoryRank(Character, Slot) < Weapon_GetEqRank(Item) ? 1 : 0;
}
BATTLE_FUNCTION(BattleReward_SetReserve_EqNew_SetUpReserve_Accessory_CheckIsTargetAcce, 3)

int32 BattleReward_SetReserve_EqNew_SetUpReserve_Accessory_Raw(int32 Character, int32 TempRow)
{
    const int32 Item = _TempItem(TempRow);
    // The first slot that suits the item decides. If that slot is already reserved the result is 0
    // and the second slot is not tried, which differs from the weapon tries.
    if (BattleReward_SetReserve_EqNew_SetUpReserve_Accessory_CheckIsTargetAcce(Character, Item,
                                                                               SlotAccessory1))
        return BattleReward_SetReserve_SetReserveWork(Character, SlotAccessory1);
    if (BattleReward_SetReserve_EqNew_SetUpReserve_Accessory_CheckIsTargetAcce(Character, Item,
                                                                               SlotAccessory2))
        return BattleReward_SetReserve_SetReserveWork(Character, SlotAccessory2);
    return 0;
}
BATTLE_FUNCTION(BattleReward_SetReserve_EqNew_SetUpReserve_Accessory_Raw, 2)

int32 BattleReward_SetReserve_EqNew_SetUpReserve_Accessory(int32 TempRow)
{
    // Same course as for weapons: clear, collect at most one row per character, then draw if
    // anyone was collected.
    BattleReward_SetReserve_InitBtlRewardReserve();
    bool bAny = false;
    const int32 Count = PartyData_RowCount(PLANDTID_t_unit_param);
    for (int32 C = 0; C < Count; ++C)
        if (_IsEligible(C))
            bAny |= BattleReward_SetReserve_EqNew_SetUpReserve_Accessory_Raw(C, TempRow) != 0;
    if (bAny)
        BattleReward_SetReserve_EqNew_SetUpReserve_Raw(TempRow);
    return -1;
}
BATTLE_FUNCTION(BattleReward_SetReserve_EqNew_SetUpReserve_Accessory, 1)

int32 BattleReward_SetReserve_EqNew_SetUpReserve_Raw(int32 TempRow)
{
    const int32 WorkKey = AimEquipment_GetAimEqTempWork_WorkGlobalkey(TempRow);
    // A temp row can carry the key of another table; only keys of the battle reward table name a
    // slot that can be reserved, so the rest are ignored.
    if (ItemKey_Sheet(WorkKey) != PLANDTID_t_battle_reward)
        return -1;
    _ReserveForChosen(ItemKey_Row(WorkKey), _TempItem(TempRow), true);
    return -1;
}
BATTLE_FUNCTION(BattleReward_SetReserve_EqNew_SetUpReserve_Raw, 1)

int32 BattleReward_SetReserve_EqNew_SetUpReserve()
{
    const int32 Count = PartyData_RowCount(PLANDTID_t_aim_eq_temp);
    // Works from the highest priority down. With priorities 5, 9, 5 the first round handles row 1
    // and the second rows 0 and 2, in row order. Early rows matter, since a reservation closes the
    // character's slot for later ones.
    for (int32 Priority = AimEquipment_GetAimEqTempWork_MaxPriority(); Priority >= 0;
         Priority = AimEquipment_GetAimEqTempWork_MaxPriority())
        for (int32 Row = 0; Row < Count; ++Row)
        {
            if (AimEquipment_GetAimEqTempWork_Priority(Row) != Priority)
                continue;
            const int32 Category = Weapon_GetEqCategory_from_Globalkey(_TempItem(Row));
            if (Category == EQUIPMENT_CATEGORY_WEAPON || Category == EQUIPMENT_CATEGORY_SHIELD)
                BattleReward_SetReserve_EqNew_SetUpReserve_Weapon(Row);
            else if (Category == EQUIPMENT_CATEGORY_ACCESSORY)
                BattleReward_SetReserve_EqNew_SetUpReserve_Accessory(Row);
            // Retires the row whatever its category was. The maximum is read again after each
            // round, so a row that kept its priority would make the outer loop run forever.
            AimEquipment_SetAimEqTempWork_Priority(Row, -1);
        }
    return -1;
}
BATTLE_FUNCTION(BattleReward_SetReserve_EqNew_SetUpReserve, 0)

int32 BattleReward_SetReserve_EqNew()
{
    // The temp table has to be emptied before it is filled, and filled before it is worked off,
    // because SetUpReserve takes all it handles from there.
    AimEquipment_InitAimEqTempWork();
    BattleReward_SetReserve_EqNew_SetUpAimEqTempWork();
    return BattleReward_SetReserve_EqNew_SetUpReserve();
}
BATTLE_FUNCTION(BattleReward_SetReserve_EqNew, 0)

// ---------------------------------------------------------------------------
// Materials.

int32 BattleReward_SetReserve_ItemMaterial_CheckOtherFull_Main(int32 Character, int32 Item)
{
    return _CheckOtherFull(Character, 0, Item);
}
BATTLE_FUNCTION(BattleReward_SetReserve_ItemMaterial_CheckOtherFull_Main, 2)

int32 BattleReward_SetReserve_ItemMaterial_CheckOtherFull_Sub(int32 Character, int32 Item)
{
    return _CheckOtherFull(Character, 1, Item);
}
BATTLE_FUNCTION(BattleReward_SetReserve_ItemMaterial_CheckOtherFull_Sub, 2)

int32 BattleReward_SetReserve_ItemMaterial_GetReserveMesType(int32 Character, int32 Side, int32 Item,
                                                             int32 Count)
{
    // Type 0 when the reward does not cover the shortage, 1 when it covers this material only, 2
    // when it also completes the side. With 5 short, a count of 3 gives 0; a count of 5 gives 2 if
    // the other needs are met and 1 if not.
    if (Count < _ShortOf(Character, Side, Item))
        return 0;
    return _OtherFull(Character, Side, Item) ? 2 : 1;
}
BATTLE_FUNCTION(BattleReward_SetReserve_ItemMaterial_GetReserveMesType, 4)

int32 BattleReward_SetReserve_ItemMaterial_GetReserveMesType_SellMode(int32 Character, int32 Side, int32 Item,
                                                                      int32 Count)
{
    // A price of -1 means that the item has none, and the type -1 then leaves the claim without
    // message and name.
    const int32 Price = ItemCommon_GetSellPrice(Item);
    if (Price == -1)
        return -1;
    // Widened to 64 bits because count times price can exceed int32: 50000 * 50000 is 2500000000.
    // With 1000 needed and a price of 150, 6 pieces make 900 and give 0, while 7 make 1050 and
    // give 2.
    return int64(Count) * Price < _NeedMoney(Character, Side) ? 0 : 2;
}
BATTLE_FUNCTION(BattleReward_SetReserve_ItemMaterial_GetReserveMesType_SellMode, 4)

int32 BattleReward_SetReserve_ItemMaterial_GetReserveMesType_HalfSellMode(int32 Character, int32 Side,
                                                                          int32 Item, int32 Count)
{
    const int32 Short = _ShortOf(Character, Side, Item);
    // The order of the tests is the rule: first this material, then the whole side, and only then
    // what the surplus would bring for the other side.
    if (Count < Short)
        return 0;
    if (_OtherFull(Character, Side, Item))
        return 2;
    const int32 Other = Side == 0 ? _NeedMoney(Character, 1) : Side == 1 ? _NeedMoney(Character, 0) : 0;
    // Only the pieces beyond the shortage count as sold. With 10 received, 3 short and a price of
    // 100, the surplus is worth 700: a need of 600 on the other side gives 102, a need of exactly
    // 700 gives 1. A price of -1 makes the product zero or negative, so a positive need is not
    // met.
    return Other < int64(ItemCommon_GetSellPrice(Item)) * (int64(Count) - Short) ? MesOtherSide : 1;
}
BATTLE_FUNCTION(BattleReward_SetReserve_ItemMaterial_GetReserveMesType_HalfSellMode, 4)

int32 BattleReward_SetReserve_ItemMaterial_GetReserveName(int32 Character, int32 Side, int32 Type, int32 Item)
{
    auto AimName = [Character](int32 AimSide)
    {
        // The script function yields the row of the aimed weapon, with -1 as the default. The row
        // is checked before it is combined with the weapon key bits, since OR with -1 would give
        // -1 and not a key.
        const int32 Row = Battle_CallByName("L_UnitParam_GetAimWeaponID_L", -1, Character, AimSide);
        return Row < 0 ? -1 : ItemCommon_GetItemName(EQUIPMENT_KEY_PIECE | Row);
    };
    switch (Type)
    {
        // Type 1 names the material and types 2 and 102 name a weapon. Type 0 has no case of its
        // own and falls to the default, so its message goes out with the name -1.
        case 1:
            return ItemCommon_GetItemName(Item);
        case 2:
            return AimName(Side);
        case MesOtherSide:
            return AimName(Side == 0 ? 1 : 0);
        default:
            return -1;
    }
}
BATTLE_FUNCTION(BattleReward_SetReserve_ItemMaterial_GetReserveName, 4)

int32 BattleReward_SetReserve_ItemMaterial_SetNormal(int32 Slot, int32 Character, int32 Side, int32 Item,
                                                     int32 Count)
{
    // The three Set functions differ only in how they find the message type; slot, texts and claim
    // are written the same way for all.
    return _WriteMaterialClaim(
        Slot, Character, Side, Item,
        BattleReward_SetReserve_ItemMaterial_GetReserveMesType(Character, Side, Item, Count));
}
BATTLE_FUNCTION(BattleReward_SetReserve_ItemMaterial_SetNormal, 5)

int32 BattleReward_SetReserve_ItemMaterial_SetSellMode(int32 Slot, int32 Character, int32 Side, int32 Item,
                                                       int32 Count)
{
    return _WriteMaterialClaim(
        Slot, Character, Side, Item,
        BattleReward_SetReserve_ItemMaterial_GetReserveMesType_SellMode(Character, Side, Item, Count));
}
BATTLE_FUNCTION(BattleReward_SetReserve_ItemMaterial_SetSellMode, 5)

int32 BattleReward_SetReserve_ItemMaterial_SetHalfSellMode(int32 Slot, int32 Character, int32 Side,
                                                           int32 Item, int32 Count)
{
    return _WriteMaterialClaim(
        Slot, Character, Side, Item,
        BattleReward_SetReserve_ItemMaterial_GetReserveMesType_HalfSellMode(Character, Side, Item, Count));
}
BATTLE_FUNCTION(BattleReward_SetReserve_ItemMaterial_SetHalfSellMode, 5)

int32 BattleReward_SetReserve_ItemMaterial_SetMain(int32 Slot, int32 Character, int32 Item, int32 Count)
{
    const int32 M = _NeedMoney(Character, 0);
    const int32 S = _NeedMoney(Character, 1);
    // The main side names the item. If the main money is settled and only the sub side still wants
    // money, the surplus may be sold for it, so the half-sell form is used; otherwise the plain
    // one.
    if (BattleReward_SetReserve_GetNeedItemNum_Main(Character, Item) > 0)
        return S > 0 && M <= 0
                   ? BattleReward_SetReserve_ItemMaterial_SetHalfSellMode(Slot, Character, 0, Item, Count)
                   : BattleReward_SetReserve_ItemMaterial_SetNormal(Slot, Character, 0, Item, Count);
    // The item itself is not wanted any more, so the claim is about its selling price. Main money
    // goes first: with both sides in need side 0 is passed, and side 1 only when the main side
    // needs none.
    if (M > 0 || S > 0)
        return BattleReward_SetReserve_ItemMaterial_SetSellMode(Slot, Character, M <= 0 ? 1 : 0, Item, Count);
    return -1;
}
BATTLE_FUNCTION(BattleReward_SetReserve_ItemMaterial_SetMain, 4)

int32 BattleReward_SetReserve_ItemMaterial_SetSub(int32 Slot, int32 Character, int32 Item, int32 Count)
{
    const int32 M = _NeedMoney(Character, 0);
    const int32 S = _NeedMoney(Character, 1);
    // Mirror of the main case: the half-sell form is used only when the main side wants money and
    // the sub side does not. M = 500 and S = 0 takes it; M = 500 and S = 200 takes the plain form.
    if (BattleReward_SetReserve_GetNeedItemNum_Sub(Character, Item) >= 1)
        return M <= 0 || S > 0
                   ? BattleReward_SetReserve_ItemMaterial_SetNormal(Slot, Character, 1, Item, Count)
                   : BattleReward_SetReserve_ItemMaterial_SetHalfSellMode(Slot, Character, 1, Item, Count);
    // Here the sub side goes first, opposite to SetMain: with money needed on both sides side 1 is
    // passed, and side 0 only when the main side alone needs it.
    if (M > 0 || S > 0)
        return BattleReward_SetReserve_ItemMaterial_SetSellMode(Slot, Character, M <= 0 || S > 0 ? 1 : 0,
                                                                Item, Count);
    return -1;
}
BATTLE_FUNCTION(BattleReward_SetReserve_ItemMaterial_SetSub, 4)

int32 BattleReward_SetReserve_ItemMaterial_SetMainAndSub(int32 Slot, int32 Character, int32 Item, int32 Count)
{
    const int32 M = _NeedMoney(Character, 0);
    const int32 S = _NeedMoney(Character, 1);
    const int32 Main = BattleReward_SetReserve_GetNeedItemNum_Main(Character, Item);
    const int32 Sub = BattleReward_SetReserve_GetNeedItemNum_Sub(Character, Item);
    // Both sides name the item. The main side gets it unless its count is settled, or the sub side
    // also wants it while only the sub money is open. With counts 2 and 1, M = 0 and S = 300
    // choose the sub side; M = 100 and S = 300 choose the main side.
    if (Main > 0 || Sub > 0)
        return BattleReward_SetReserve_ItemMaterial_SetNormal(
            Slot, Character, Main <= 0 || (Sub > 0 && M <= 0 && S > 0) ? 1 : 0, Item, Count);
    // Neither side needs more of the item, so selling for money remains, with the main side first
    // as in SetMain.
    if (M > 0 || S > 0)
        return BattleReward_SetReserve_ItemMaterial_SetSellMode(Slot, Character, M <= 0 ? 1 : 0, Item, Count);
    return -1;
}
BATTLE_FUNCTION(BattleReward_SetReserve_ItemMaterial_SetMainAndSub, 4)

int32 BattleReward_SetReserve_ItemMaterial_Set(int32 Slot, int32 Character, int32 Item, int32 Count)
{
    // Decided by which sides name the item, not by how many they need; an entry with a count of 0
    // still selects its side, and the functions below look at the counts. An unknown character
    // names nothing and ends with -1.
    const bool bMain = _NeedIndex(Character, 0, Item) >= 0;
    const bool bSub = _NeedIndex(Character, 1, Item) >= 0;
    if (bMain && bSub)
        return BattleReward_SetReserve_ItemMaterial_SetMainAndSub(Slot, Character, Item, Count);
    if (bMain)
        return BattleReward_SetReserve_ItemMaterial_SetMain(Slot, Character, Item, Count);
    if (bSub)
        return BattleReward_SetReserve_ItemMaterial_SetSub(Slot, Character, Item, Count);
    return -1;
}
BATTLE_FUNCTION(BattleReward_SetReserve_ItemMaterial_Set, 4)

int32 BattleReward_SetReserve_ItemMaterial_Raw(int32 Character, int32 Item)
{
    // The character must be able to store the item: either a stack of it is already held or an
    // item slot is free. Otherwise the claim could not be carried out, however great the need.
    if (AimEquipment_GetHaveSlot(Character, Item) < 0 && AimEquipment_FindVoidUnitItemSlot(Character) < 0)
        return 0;
    if (_NeedIndex(Character, 0, Item) < 0 && _NeedIndex(Character, 1, Item) < 0)
        return 0;
    return BattleReward_SetReserve_GetNeedItemNum(Character, Item) > 0 ? 1 : 0;
}
BATTLE_FUNCTION(BattleReward_SetReserve_ItemMaterial_Raw, 2)

int32 BattleReward_SetReserve_ItemMaterial(int32 Slot, int32 Item)
{
    // Relies on BattleReward_SetReserve_Item_Raw having cleared the candidates; a direct call
    // would add to whatever is in the table.
    bool bAny = false;
    const int32 Count = PartyData_RowCount(PLANDTID_t_unit_param);
    // Slot -1 skips the reserved flags, so one character may claim several materials in the same
    // battle, while equipment is limited to one reservation per slot.
    for (int32 C = 0; C < Count; ++C)
        if (_IsEligible(C) && BattleReward_SetReserve_ItemMaterial_Raw(C, Item))
            bAny |= BattleReward_SetReserve_SetReserveWork(C, -1) != 0;
    if (!bAny)
        return -1;
    // The winner is drawn once and passed on. The count is the whole amount in the reward slot,
    // which the message types compare with the shortage.
    return BattleReward_SetReserve_ItemMaterial_Set(Slot, BattleReward_SetReserve_SelectUnit(), Item,
                                                    BattleReward_GetRewardNum(Slot));
}
BATTLE_FUNCTION(BattleReward_SetReserve_ItemMaterial, 2)

int32 BattleReward_SetReserve_Item_Raw(int32 Slot, int32 Item)
{
    BattleReward_SetReserve_InitBtlRewardReserve();
    return ItemCheck_IsItemMaterial(Item) ? BattleReward_SetReserve_ItemMaterial(Slot, Item) : -1;
}
BATTLE_FUNCTION(BattleReward_SetReserve_Item_Raw, 2)

int32 BattleReward_SetReserve_Item()
{
    // Slots are treated independently and in order. The needs are not reduced by a claim here, so
    // two slots with the same material are both judged against the same shortage.
    const int32 Used = BattleReward_GetUsedSlotCount();
    for (int32 S = 0; S < Used; ++S)
        BattleReward_SetReserve_Item_Raw(S, RewardWork_Slot(S)->km_rew_item);
    return -1;
}
BATTLE_FUNCTION(BattleReward_SetReserve_Item, 0)

// ---------------------------------------------------------------------------
// The victory step and the hero's claim.

int32 BattleReward_SetReserve()
{
    // Equipment and materials use the same candidate table one after the other; each clears it for
    // itself, so neither step may be interleaved with the other.
    if (Battle_Builtin(EBuiltin::_Prog_GetGlobalFlag, 1, REWARD_RESERVE_FLAG) == 1)
    {
        BattleReward_SetReserve_EqNew();
        BattleReward_SetReserve_Item();
    }
    // The debug tools' staged reservation for a chosen character.
    const FForcingSwitches* Force = BattleRecord_FindRow<const FForcingSwitches>(PLANDTID_t_debug_varnik, 0);
    // Runs whether or not the global flag is set, and after the regular reservation. It needs both
    // the debug row and an existing character.
    if (Force && PartyData_Character(Force->km_reward_reserve_unit))
        Battle_CallByName("DebugScript_SetBtlReward_OnlyOne", -1, int32(Force->km_reward_reserve_unit),
                          int32(Force->km_reward_reserve_type));
    return -1;
}
BATTLE_FUNCTION(BattleReward_SetReserve, 0)

int32 Script_BattleReward_SetReserve()
{
    return BattleReward_SetReserve();
}
BATTLE_FUNCTION(Script_BattleReward_SetReserve, 0)

int32 BattleReward_SetReserve_GetQuor(int32 Slot)
{
    FRewardSlot* R = RewardWork_Slot(Slot);
    // The return is turned round compared with the reserving functions: 1 means that the slot does
    // not exist, 0 that the mark was set.
    if (!R)
        return 1;
    R->km_rew_hero_taken = 1;
    return 0;
}
BATTLE_FUNCTION(BattleReward_SetReserve_GetQuor, 1)

int32 Script_BattleReward_SetReserve_GetQuor(int32 Slot)
{
    return BattleReward_SetReserve_GetQuor(Slot);
}
BATTLE_FUNCTION(Script_BattleReward_SetReserve_GetQuor, 1)

// ---------------------------------------------------------------------------
// The older reservation by level, kept beside the aim-driven one.

int32 BattleReward_SetReserve_EqWeapon_CheckMainTwoHanded(int32 Character)
{
    const FUnitParamRow* C = PartyData_Character(Character);
    if (!C)
        return 0;
    // For these styles the sub hand is treated as not free, so the older reservation offers
    // nothing for it. A missing character counts as not two-handed.
    const int32 Style = C->km_eq_style;
    return Style == 1 || Style == 3 || Style == 5 || Style == 6 ? 1 : 0;
}
BATTLE_FUNCTION(BattleReward_SetReserve_EqWeapon_CheckMainTwoHanded, 1)

int32 BattleReward_SetReserve_EqWeaponAim_Raw(int32 Character, int32 Side, int32 Item, int32 Level)
{
    // Side is not a hand here but the pass: 0 looks for the aimed weapon, 1 for a higher level of
    // a worn one. Each pass tests the main hand first and the sub hand only when the main weapon
    // leaves it free.
    const bool bSubFree = !BattleReward_SetReserve_EqWeapon_CheckMainTwoHanded(Character);
    if (Side == 0)
    {
        const int32 Row = Equipment_RowOfKey(Item);
        auto Aim = [Character](int32 AimSide)
        { return Battle_CallByName("L_UnitParam_GetAimWeaponID_L", -1, Character, AimSide); };
        // Aimed weapons are given as table rows, so the key is converted first. The test for Row
        // >= 0 keeps an item without a row from matching an aim of -1.
        if (Row >= 0 && Row == Aim(SlotMain))
            return BattleReward_SetReserve_SetReserveWork(Character, SlotMain);
        if (Row >= 0 && bSubFree && Row == Aim(SlotSub))
            return BattleReward_SetReserve_SetReserveWork(Character, SlotSub);
        return 0;
    }
    // An item of -1 is refused because _WornKey gives -1 for an empty hand and the two would
    // compare equal.
    if (Side != 1 || Item == -1)
        return 0;
    // The level must be strictly higher than the worn one, and the first hand that qualifies
    // decides even if its slot proves to be reserved already.
    if (_WornKey(Character, SlotMain) == Item &&
        BattleReward_SetReserve_GetUnitEqLv(Character, SlotMain) < Level)
        return BattleReward_SetReserve_SetReserveWork(Character, SlotMain);
    if (bSubFree && _WornKey(Character, SlotSub) == Item &&
        BattleReward_SetReserve_GetUnitEqLv(Character, SlotSub) < Level)
        return BattleReward_SetReserve_SetReserveWork(Character, SlotSub);
    return 0;
}
BATTLE_FUNCTION(BattleReward_SetReserve_EqWeaponAim_Raw, 4)

int32 BattleReward_SetReserve_EqWeaponAim(int32 Slot, int32 Side)
{
    const FRewardSlot* R = RewardWork_Slot(Slot);
    if (!R)
        return 0;
    // Cleared for each pass too, since EqWeapon may call this twice for one slot and the second
    // pass must start without candidates.
    BattleReward_SetReserve_InitBtlRewardReserve();
    bool bAny = false;
    const int32 Count = PartyData_RowCount(PLANDTID_t_unit_param);
    for (int32 C = 0; C < Count; ++C)
        if (_IsEligible(C))
            bAny |= BattleReward_SetReserve_EqWeaponAim_Raw(C, Side, R->km_rew_item, R->km_rew_level) != 0;
    return bAny ? _ReserveForChosen(Slot, R->km_rew_item, false) : 0;
}
BATTLE_FUNCTION(BattleReward_SetReserve_EqWeaponAim, 2)

int32 BattleReward_SetReserve_EqWeapon()
{
    // High levels are handed out first, because a reservation closes the character's slot for the
    // following items. Of rewards at level 2 and 7 the 7 is offered first. Levels outside 9 to -9
    // are not visited.
    for (int32 Level = 9; Level >= -9; --Level)
        _ForReservableEquipment(
            [Level](int32 Slot, const FRewardSlot& R, int32 Category)
            {
                if (R.km_rew_level != Level ||
                    (Category != EQUIPMENT_CATEGORY_WEAPON && Category != EQUIPMENT_CATEGORY_SHIELD))
                    return;
                // The upgrade pass runs only if the aim pass reserved nothing, so someone aiming
                // for the weapon comes before someone who already wears it.
                if (!BattleReward_SetReserve_EqWeaponAim(Slot, 0))
                    BattleReward_SetReserve_EqWeaponAim(Slot, 1);
            });
    return -1;
}
BATTLE_FUNCTION(BattleReward_SetReserve_EqWeapon, 0)

int32 BattleReward_SetReserve_EqAccessory_GetSecondRank(int32 Above)
{
    // Finds the highest accessory rank strictly below the bound, with -2 for none. Among ranks 1,
    // 3, 3 and 5, a bound of 5 gives 3, a bound of 3 gives 1, and a bound of 1 gives -2.
    int32 Rank = -2;
    _ForReservableEquipment(
        [&](int32, const FRewardSlot& R, int32 Category)
        {
            const int32 Of = Weapon_GetEqRank(R.km_rew_item);
            if (Category == EQUIPMENT_CATEGORY_ACCESSORY && Of < Above && Of > Rank)
                Rank = Of;
        });
    return Rank;
}
BATTLE_FUNCTION(BattleReward_SetReserve_EqAccessory_GetSecondRank, 1)

int32 BattleReward_SetReserve_EqAccessory_Raw(int32 Slot, int32 Item, int32 Rank)
{
    BattleReward_SetReserve_InitBtlRewardReserve();
    const int32 Type = Weapon_GetAcceAimType(Item);
    bool bAny = false;
    const int32 Count = PartyData_RowCount(PLANDTID_t_unit_param);
    for (int32 C = 0; C < Count; ++C)
    {
        // An item without an aim type suits nobody, so it passes over everyone and the function
        // returns 0.
        if (!_IsEligible(C) || Type < 0)
            continue;
        const int32 Aim = PartyData_Character(C)->km_aim_type;
        for (int32 AccessorySlot : {SlotAccessory1, SlotAccessory2})
            if (AimEquipment_GetAimAccessoryType(C, Aim, AccessorySlot) == Type &&
                _AccessoryRank(C, AccessorySlot) < Rank)
            {
                bAny |= BattleReward_SetReserve_SetReserveWork(C, AccessorySlot) != 0;
                // One candidate row per character: after the first suitable slot the second is
                // skipped, even if the first was already reserved and no row was written.
                break;
            }
    }
    return bAny ? _ReserveForChosen(Slot, Item, false) : 0;
}
BATTLE_FUNCTION(BattleReward_SetReserve_EqAccessory_Raw, 3)

int32 BattleReward_SetReserve_EqAccessory()
{
    // Starts from the largest int32 so that the top rank is found first, then feeds each rank back
    // as the next bound. The rank falls strictly every round, so the loop ends at -2, and items
    // that share a rank are all handled in one round.
    for (int32 Rank = BattleReward_SetReserve_EqAccessory_GetSecondRank(0x7FFFFFFF); Rank != -2;
         Rank = BattleReward_SetReserve_EqAccessory_GetSecondRank(Rank))
        _ForReservableEquipment(
            [Rank](int32 Slot, const FRewardSlot& R, int32 Category)
            {
                if (Category == EQUIPMENT_CATEGORY_ACCESSORY && Weapon_GetEqRank(R.km_rew_item) == Rank)
                    BattleReward_SetReserve_EqAccessory_Raw(Slot, R.km_rew_item, Rank);
            });
    return -1;
}
BATTLE_FUNCTION(BattleReward_SetReserve_EqAccessory, 0)
