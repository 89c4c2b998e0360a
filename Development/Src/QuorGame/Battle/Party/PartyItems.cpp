// Adding items to the party stores and taking them out, with the holding
// counters of t_system_work.
#include "Development/Src/QuorGame/Battle/Party/PartyItems.h"

#include "Development/Src/QuorGame/Battle/Common/BattleBuiltin.h"
#include "Development/Src/QuorGame/Battle/Common/BattleCommonHelpers.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Common/BattleRecords.h"
#include "Development/Src/QuorGame/Battle/Party/EquipCheck.h"
#include "Development/Src/QuorGame/Battle/Party/EquipmentData.h"
#include "Development/Src/QuorGame/Battle/Party/EquipmentLevel.h"
#include "Development/Src/QuorGame/Battle/Party/ItemKey.h"
#include "Development/Src/QuorGame/Battle/Party/PartyCalls.h"
#include "Development/Src/QuorGame/Battle/Party/PartyData.h"
#include "Development/Src/QuorGame/Battle/Party/SystemWork.h"
#include "Platform/Core/Math.h"

namespace
{
using FPartyItemRow = FQuorPlanDatat_party_itemSt;
using FStoreWeaponRow = FQuorPlanDatat_party_equipment_weaponSt;
using FStoreAccessoryRow = FQuorPlanDatat_party_equipment_accessorySt;
using FDaijiRow = FQuorPlanDataitem_daijiSt;
using FDouguRow = FQuorPlanDataitem_douguSt;
using FMaterialRow = FQuorPlanDataitem_materialSt;

// The unit_param row whose equip checks and skill categories the functions below serve.
constexpr int32 LeadCharacter = 0;
// The key item whose first get counts for achievement 13.
constexpr int32 AchievementKeyItem = 0x0088016D;
constexpr int32 AchievementKeyItemId = 13;
// t_party_item rows of the 13 key items that open skill categories 14-26.
constexpr int32 OpenCategoryFirstRow = 1490;
constexpr int32 OpenCategoryCount = 13;
constexpr int32 OpenCategoryFirstCategory = 14;
// Key items worn at once in a character's special accessory slot.
struct FWornKeyItem
{
    int32 Row;
    int32 Character;
};
// A get of item_daiji row 219, for example, puts that key item on character 162. The rows are
// item_daiji rows, not rows of the party's item store.
constexpr FWornKeyItem GWornKeyItems[] = {{219, 162}, {220, 228}, {221, 5}};

const char* const CountFailed = "Updating t_system_work failed!\n";

FPartyItemRow* _PartyItem(int32 Row)
{
    return BattleRecord_FindRow<FPartyItemRow>(PLANDTID_t_party_item, Row);
}
FStoreWeaponRow* _StoreWeapon(int32 Row)
{
    return BattleRecord_FindRow<FStoreWeaponRow>(PLANDTID_t_party_equipment_weapon, Row);
}
FStoreAccessoryRow* _StoreAccessory(int32 Row)
{
    return BattleRecord_FindRow<FStoreAccessoryRow>(PLANDTID_t_party_equipment_accessory, Row);
}

bool _KeyRowIsBad(int32 Key)
{
    // The key is split into its sheet and row, and both are checked before a function uses the key
    // to pick a store or a counter.
    return Common_IsInvalidExcelIndex(ItemKey_Sheet(Key), ItemKey_Row(Key)) != 0;
}

// The holding counters after a piece or stack was written or removed. The
// write stands whatever the counters say, so a failed update is only
// reported.
void _Count(int32 Key, int32 Count, int32 Mode)
{
    // Mode 0 counts the pieces in and mode 1 counts them out. Callers run this after the store row
    // has changed, and they ignore the outcome.
    if (ShopScript_UpdateSystemCount(Key, Count, Mode) != 0)
        Battle_Assert(0, CountFailed);
}

// Bytes Offset.. of a design row, nullptr when the sheet's rows are shorter.
template <int32 Size> const uint8* _RowBytes(int32 Sheet, int32 Row)
{
    // The struct gives the row a size of Size bytes, so Size must reach past the last byte the
    // caller reads: five bytes from offset 57 need 62.
    struct FBytes
    {
        uint8 B[Size];
    };
    const FBytes* R = BattleRecord_FindRow<const FBytes>(Sheet, Row);
    return R ? R->B : nullptr;
}

// The weapon-store values of a piece at a level (read before the row is
// touched).
struct FWeaponValues
{
    // The zero defaults matter: a piece without an impress row keeps zeros in Impress and still
    // gets written.
    int32 Exp = 0;
    int32 Base[EQUIPMENT_PARAM_COUNT] = {};
    u_char Rates[4] = {};
    u_char Attributes[4] = {};
    s_char Impress[5] = {};
};
FWeaponValues _WeaponValues(int32 Row, int32 Level)
{
    FWeaponValues V;
    V.Exp = Weapon_CalcExp(Row, Level);
    // The order of this table is the order of V.Base: 0 and 1 are attack, 2 and 3 defence, 4 and 5
    // evasion, physical before magic. _WriteWeaponValues and the shield write rely on these
    // positions, so a change here must be made there too.
    int32 (*const Bases[])(int32, int32) = {Weapon_CalcPhyAtk_Base, Weapon_CalcMgcAtk_Base,
                                            Weapon_CalcPhyDef_Base, Weapon_CalcMgcDef_Base,
                                            Weapon_CalcPhyEva_Base, Weapon_CalcMgcEva_Base};
    for (int32 P = 0; P < EQUIPMENT_PARAM_COUNT; ++P)
        V.Base[P] = Bases[P](Row, Level);
    V.Rates[0] = u_char(Weapon_GetCroOnRate(Row));
    V.Rates[1] = u_char(Weapon_GetCroScRate(Row));
    V.Rates[2] = u_char(Weapon_GetCrdOnRate(Row));
    V.Rates[3] = u_char(Weapon_GetCrdScRate(Row));
    // The attribute and impress rows are named by the equipment_data row. Without that row both
    // lookups go on with -1 instead of reading through a null pointer.
    const FEquipmentDataRow* D = Equipment_FindRow(Row);
    const int32 Attribute = D ? D->km_attribute_row : -1;
    V.Attributes[0] = u_char(Weapon_GetAttrAtkZan_Raw(Attribute));
    V.Attributes[1] = u_char(Weapon_GetAttrAtkDa_Raw(Attribute));
    V.Attributes[2] = u_char(Weapon_GetAttrAtkShou_Raw(Attribute));
    V.Attributes[3] = u_char(Weapon_GetAttrAtkKantu_Raw(Attribute));
    constexpr int32 ImpressValues = 57;
    if (const uint8* I =
            _RowBytes<ImpressValues + 5>(PLANDTID_battle_specials_impress, D ? D->km_impress_row : -1))
        for (int32 K = 0; K < 5; ++K)
            V.Impress[K] = s_char(I[ImpressValues + K]);
    return V;
}

void _WriteWeaponValues(FStoreWeaponRow& S, const FWeaponValues& V)
{
    S.km_exp = V.Exp;
    // Same order as the function table in _WeaponValues, so that index P means the same parameter
    // on both sides. The values are narrowed from int32 to the row's 16-bit fields here.
    s_short* Bases[] = {&S.km_phy_atk_base, &S.km_mgc_atk_base, &S.km_phy_def_base,
                        &S.km_mgc_def_base, &S.km_phy_eva_base, &S.km_mgc_eva_base};
    for (int32 P = 0; P < EQUIPMENT_PARAM_COUNT; ++P)
        *Bases[P] = s_short(V.Base[P]);
    S.km_cro_on_rate = V.Rates[0];
    S.km_cro_sc_rate = V.Rates[1];
    S.km_crd_on_rate = V.Rates[2];
    S.km_crd_sc_rate = V.Rates[3];
    S.km_attr_atk_zan = V.Attributes[0];
    S.km_attr_atk_da = V.Attributes[1];
    S.km_attr_atk_shou = V.Attributes[2];
    S.km_attr_atk_kantu = V.Attributes[3];
    s_char* Impress[] = {&S.km_impress_value_1, &S.km_impress_value_2, &S.km_impress_value_3,
                         &S.km_impress_value_4, &S.km_impress_value_5};
    for (int32 K = 0; K < 5; ++K)
        *Impress[K] = V.Impress[K];
}

// Piece checks shared by the weapon and shield writes.
bool _EquipArgsAreBad(int32 Key, int32 Level, int32 StoreRow)
{
    // Returns true for bad arguments, after reporting the first one found. Both writers call it
    // before they change anything, so a refused write leaves the store row as it was, and
    // afterwards they may dereference the store row without a null test.
    if (Equipment_RowOfKey(Key) < 0)
    {
        Battle_Assert(0, "Invalid item globalkey!");
        return true;
    }
    if (Weapon_IsInvalid_ItemLevel(Level))
    {
        Battle_Assert(0, "Invalid level!(%d)", Level);
        return true;
    }
    if (!_StoreWeapon(StoreRow))
    {
        Battle_Assert(0, "Invalid index_id (%d)\n", StoreRow);
        return true;
    }
    return false;
}

// The new stack of a row: a first piece takes the next place of its list.
void _GrowStack(FPartyItemRow& R, int32 Key, int32 Count)
{
    // The test has to come before the addition, because km_num 0 is what marks the stack as not
    // yet listed. A stack that already holds pieces keeps its sort id.
    if (R.km_num == 0)
        R.km_menu_sort_id = s_short(ShopScript_GetNewSortID(Key));
    // Callers keep the sum within ITEM_STACK_MAX before they come here; this line narrows to one
    // byte without a check of its own.
    R.km_num = u_char(R.km_num + Count);
}

// Lead-character check of a new store row: the store key when the lead may
// wear it in one of the two slots, else -1, into can_eq_work.
int32 _CheckLeadCanEquip(int32 StoreKey, int32 FirstSlot)
{
    // FirstSlot is 0 for weapons and shields and 2 for accessories, so the pairs tried are slots 0
    // and 1 or slots 2 and 3. The check gets the store key, not the equipment_data key, so the
    // piece must already be in its store row.
    const int32 A = EquipWeaponCheck_CanSwap(LeadCharacter, FirstSlot, StoreKey);
    const int32 B = EquipWeaponCheck_CanSwap(LeadCharacter, FirstSlot + 1, StoreKey);
    // Two answers of the swap check, 0 and 2, count as wearable. One fitting slot of the pair is
    // enough.
    const auto Fits = [](int32 R) { return R == 0 || R == 2; };
    return ItemAdd_PartyEquip_CheckCanEquipQuor_PushCanEqWork(Fits(A) || Fits(B) ? StoreKey : -1);
}
} // namespace

int32 ShopScript_AddItem(int32 Key, int32 Count, int32 Level)
{
    // Takes the key of a design row and picks the store from its sheet. Returns 0 when the item
    // was stored and 1 when it was refused. Count matters only for stack items and Level only for
    // equipment: an equipment key adds one piece per call.
    if (_KeyRowIsBad(Key))
    {
        Battle_Assert(0, "Invalid globalkey!(%d)", Key);
        return 1;
    }
    switch (ItemKey_Sheet(Key))
    {
        case PLANDTID_equipment_data:
        {
            const int32 Category = Weapon_GetEqCategory_from_Globalkey(Key);
            if (Category == -1)
            {
                Battle_Assert(0, "Invalid equipment_data");
                return 1;
            }
            // A negative row means that the category has no free place. That can happen in normal
            // play, so it is a warning and not an assert, but the caller gets the same 1 as for a
            // bad key.
            const int32 Row = ItemCheck_FindVoidSlot(Category);
            if (Row < 0)
            {
                Party_Warning("Your slot is full!\n");
                return 1;
            }
            return ItemAdd_PartyEquip_WriteEquip(Key, Level, Row, Category);
        }
        case PLANDTID_item_daiji:
        case PLANDTID_item_dougu:
        case PLANDTID_item_material:
        case PLANDTID_item_mons:
            return ItemAdd_PartyItem_WriteStackItem(Key, Count);
        default:
            Battle_Assert(0, " ERROR!\n You use wrong GlobalKey!!!\n");
            return 1;
    }
}
// The number given with each function is its parameter count, so a changed signature needs a
// changed number here as well.
BATTLE_FUNCTION(ShopScript_AddItem, 3)

int32 ItemAdd_PartyEquip_WriteEquip(int32 Key, int32 Level, int32 StoreRow, int32 Category)
{
    if (_KeyRowIsBad(Key))
    {
        Battle_Assert(0, "Invalid globalkey!(%d)", Key);
        return 1;
    }
    if (ItemCommon_IsInvalidItemLevel(Key, Level))
    {
        Battle_Assert(0, "Invalid level!(%d)", Level);
        return 1;
    }
    // Weapons and shields share one store and go on together, while accessories have their own.
    // The accessory write takes no level, although Level was checked above for all three.
    switch (Category)
    {
        case EQUIPMENT_CATEGORY_WEAPON:
        case EQUIPMENT_CATEGORY_SHIELD:
            return ItemAdd_PartyEquip_WriteEquip_WeaponAndShield(Key, Level, StoreRow);
        case EQUIPMENT_CATEGORY_ACCESSORY:
            return ItemAdd_PartyEquip_WriteEquip_Accessory(Key, StoreRow);
        default:
            Battle_Assert(0, "Invalid EqCategory (%d) !", Category);
            return 1;
    }
}
BATTLE_FUNCTION(ItemAdd_PartyEquip_WriteEquip, 4)

int32 ShopScript_WriteEquip(int32 Key, int32 Level, int32 StoreRow, int32 Category)
{
    return ItemAdd_PartyEquip_WriteEquip(Key, Level, StoreRow, Category);
}
BATTLE_FUNCTION(ShopScript_WriteEquip, 4)

int32 ItemAdd_PartyEquip_WriteEquip_WeaponAndShield(int32 Key, int32 Level, int32 StoreRow)
{
    if (Equipment_RowOfKey(Key) < 0)
    {
        Battle_Assert(0, "Invalid item globalkey!");
        return 1;
    }
    if (Weapon_IsInvalid_ItemLevel(Level))
    {
        Battle_Assert(0, "Invalid level!(%d)", Level);
        return 1;
    }
    // The category is read again from the key and not taken from the caller. An accessory key that
    // arrives with a weapon category is therefore refused here before the weapon store is touched.
    switch (Weapon_GetEqCategory_from_Globalkey(Key))
    {
        case EQUIPMENT_CATEGORY_WEAPON:
            if (ItemAdd_PartyEquip_WriteEquip_Weapon(Key, Level, StoreRow) == 0)
                return 0;
            Battle_Assert(0, "Write weapon is failed!");
            return 1;
        case EQUIPMENT_CATEGORY_SHIELD:
            if (ItemAdd_PartyEquip_WriteEquip_Shield(Key, Level, StoreRow) == 0)
                return 0;
            Battle_Assert(0, "Write shield is failed!");
            return 1;
        default:
            Battle_Assert(0, "Invalid add_item_globalkey");
            return 1;
    }
}
BATTLE_FUNCTION(ItemAdd_PartyEquip_WriteEquip_WeaponAndShield, 3)

int32 ItemAdd_PartyEquip_WriteEquip_Weapon(int32 Key, int32 Level, int32 StoreRow)
{
    if (_EquipArgsAreBad(Key, Level, StoreRow))
        return 1;
    // Equipment_RowOfKey cannot be negative here, since the argument check has already refused
    // such keys.
    const FWeaponValues V = _WeaponValues(Equipment_RowOfKey(Key), Level);
    // Clearing the row first drops what an earlier piece left in it, including fields that are not
    // written below.
    Battle_Builtin(EBuiltin::_Prog_ClearSheetIndex, 2, PLANDTID_t_party_equipment_weapon, StoreRow);
    FStoreWeaponRow& S = *_StoreWeapon(StoreRow);
    // A negative key marks a store row as empty. The row stays empty while the new sort id is
    // worked out, so a look through the store at that moment does not take it for a piece already
    // held.
    S.km_globalkey = -1;
    const int32 Sort = ShopScript_GetNewSortID(Key);
    S.km_globalkey = Key;
    S.km_level = s_char(Level);
    _WriteWeaponValues(S, V);
    S.km_menu_sort_id = s_short(Sort);
    // This gets only the row number, so the key, level and base values must already stand in the
    // row.
    Weapon_PartyEq_MakeNowParam(StoreRow);
    _Count(Key, 1, 0);
    // Runs last because the lead's equip check looks the piece up by its store key. Its result is
    // left in km_can_eq_work, and the return value carries nothing.
    ItemAdd_PartyEquip_CheckCanEquipWeaponQuor(StoreRow);
    return 0;
}
BATTLE_FUNCTION(ItemAdd_PartyEquip_WriteEquip_Weapon, 3)

int32 ItemAdd_PartyEquip_WriteEquip_Shield(int32 Key, int32 Level, int32 StoreRow)
{
    if (_EquipArgsAreBad(Key, Level, StoreRow))
        return 1;
    const FWeaponValues V = _WeaponValues(Equipment_RowOfKey(Key), Level);
    FStoreWeaponRow& S = *_StoreWeapon(StoreRow);
    // As with a weapon, the row counts as empty until its sort id is known.
    S.km_globalkey = -1;
    const int32 Sort = ShopScript_GetNewSortID(Key);
    S.km_globalkey = Key;
    S.km_exp = V.Exp;
    S.km_level = s_char(Level);
    // From the shared value set a shield takes the evasion bases at positions 4 and 5 and the two
    // crd rates at 2 and 3, besides its exp and level. Attack, defence, cro rates, attributes and
    // impress values are not written for it.
    S.km_phy_eva_base = s_short(V.Base[4]);
    S.km_mgc_eva_base = s_short(V.Base[5]);
    S.km_crd_on_rate = V.Rates[2];
    S.km_crd_sc_rate = V.Rates[3];
    S.km_menu_sort_id = s_short(Sort);
    Weapon_PartyEq_MakeNowParam(StoreRow);
    _Count(Key, 1, 0);
    ItemAdd_PartyEquip_CheckCanEquipWeaponQuor(StoreRow);
    return 0;
}
BATTLE_FUNCTION(ItemAdd_PartyEquip_WriteEquip_Shield, 3)

int32 ItemAdd_PartyEquip_WriteEquip_Accessory(int32 Key, int32 StoreRow)
{
    FStoreAccessoryRow* S = _StoreAccessory(StoreRow);
    // A bad key and a missing store row share one message, so the text alone does not tell which
    // of them failed.
    if (Equipment_RowOfKey(Key) < 0 || !S)
    {
        Battle_Assert(0, "Invalid item globalkey!");
        return 1;
    }
    // The old key goes first and the new one comes only after the sort id, so the row reads as
    // empty in between.
    S->km_globalkey = -1;
    S->km_menu_sort_id = s_short(ShopScript_GetNewSortID(Key));
    S->km_globalkey = Key;
    _Count(Key, 1, 0);
    // Accessories also keep a get log, which the weapon and shield writes do not touch.
    ItemAdd_WriteAccessoryGetLog(Key);
    ItemAdd_PartyEquip_CheckCanEquipAccessoryQuor(StoreRow);
    return 0;
}
BATTLE_FUNCTION(ItemAdd_PartyEquip_WriteEquip_Accessory, 2)

int32 ItemAdd_PartyEquip_CheckCanEquipWeaponQuor(int32 StoreRow)
{
    return _CheckLeadCanEquip(EQUIPMENT_KEY_PARTY_WEAPON + StoreRow, 0);
}
BATTLE_FUNCTION(ItemAdd_PartyEquip_CheckCanEquipWeaponQuor, 1)

int32 ItemAdd_PartyEquip_CheckCanEquipAccessoryQuor(int32 StoreRow)
{
    return _CheckLeadCanEquip(EQUIPMENT_KEY_PARTY_ACCESSORY + StoreRow, 2);
}
BATTLE_FUNCTION(ItemAdd_PartyEquip_CheckCanEquipAccessoryQuor, 1)

int32 ItemAdd_PartyEquip_CheckCanEquipQuor_PushCanEqWork(int32 Value)
{
    // Leaves the answer in the one t_party_common row, where the next check overwrites it. The
    // return value is -1 in every case, so a caller that wants the answer must read km_can_eq_work
    // before another piece is added.
    if (FPartyCommonRow* C = PartyData_Common())
        C->km_can_eq_work = Value;
    return -1;
}
BATTLE_FUNCTION(ItemAdd_PartyEquip_CheckCanEquipQuor_PushCanEqWork, 1)

int32 ItemAdd_PartyItem_WriteStackItem(int32 Key, int32 Count)
{
    if (_KeyRowIsBad(Key))
    {
        Battle_Assert(0, "Invalid globalkey!(%d)", Key);
        return 1;
    }
    if (ItemCommon_IsInvalid_AddAndDelCount(Count))
    {
        Battle_Assert(0, " ERROR! Invalid Count (%d)!!!\n", Count);
        return 1;
    }
    // The stack row is looked up by the item's key. A missing row is a data error, because nothing
    // here creates one.
    const int32 Row = ItemCheck_FindSameItem(Key);
    FPartyItemRow* R = _PartyItem(Row);
    if (!R)
    {
        Battle_Assert(0, "Data Error! Cannot Find Add Item in t_Party_item");
        return 1;
    }
    // All or nothing: a stack without room for the whole Count is left unchanged and the call
    // returns 1. The reward version below fills it up instead.
    if (R->km_num + Count > ITEM_STACK_MAX)
    {
        Battle_Trace(0, -1, "Over Stack! (add item is = %d)\n", Key);
        return 1;
    }
    // From here on nothing is refused. The stack grows first, then the get log, the counters and
    // the effects of owning the item follow.
    _GrowStack(*R, Key, Count);
    ItemAdd_PartyItem_AddGetLogNum_Raw(Row, Count);
    _Count(Key, Count, 0);
    ItemAdd_AfterAddGrocery(Key);
    return 0;
}
BATTLE_FUNCTION(ItemAdd_PartyItem_WriteStackItem, 2)

int32 ShopScript_WriteStackItem(int32 Key, int32 Count)
{
    return ItemAdd_PartyItem_WriteStackItem(Key, Count);
}
BATTLE_FUNCTION(ShopScript_WriteStackItem, 2)

int32 ItemAdd_PartyItem_WriteStackItem_for_Reward(int32 Key, int32 Count, int32 RewardKind)
{
    // Bad input returns 2 here, where the plain stack write returns 1. A reward cut short by a
    // full stack still returns 0.
    constexpr int32 Invalid = 2;
    constexpr int32 FieldReward = 2;
    if (ItemCommon_IsInvalid_ItemGlobalkey(Key))
        return Invalid;
    if (ItemCommon_IsInvalid_AddAndDelCount(Count))
    {
        Battle_Assert(0, " ERROR! Invalid Count (%d)!!!\n", Count);
        return Invalid;
    }
    const int32 Row = ItemCheck_FindSameItem(Key);
    FPartyItemRow* R = _PartyItem(Row);
    if (!R)
    {
        Battle_Assert(0, "Data Error! Cannot Find Add Item in t_Party_item");
        return Invalid;
    }
    // Added is what really enters the stack. With five places left and a Count of 8, Added becomes
    // 5 and the other three are lost; with a full stack it becomes 0.
    int32 Added = Count;
    if (R->km_num + Count > ITEM_STACK_MAX)
    {
        Added = ITEM_STACK_MAX - R->km_num;
        Battle_Trace(0, -1, "Over Stack! (add item is = %d)\n", Key);
        Battle_Trace(0, -1, "count = %d\n", Added);
    }
    _GrowStack(*R, Key, Added);
    ItemAdd_PartyItem_ExePackForUnitItemGrowth(Row, Added, RewardKind);
    // With nothing added there is nothing to count, so a full stack leaves the system counters
    // alone.
    if (Added > 0)
        _Count(Key, Added, 0);
    // This call is given Count, the whole reward, and not the part that fitted into the stack.
    if (RewardKind == FieldReward)
        Party_CallByName("AimEquipment_FieldReward_GetMaterial", -1, Key, Count);
    ItemAdd_AfterAddGrocery(Key);
    return 0;
}
BATTLE_FUNCTION(ItemAdd_PartyItem_WriteStackItem_for_Reward, 3)

int32 ItemAdd_PartyItem_AddGetLogNum_Raw(int32 Row, int32 Count)
{
    FPartyItemRow* R = _PartyItem(Row);
    if (!R)
        return -1;
    // km_get_flag holds two things: bit 0 says that the item was obtained, and the bits above it
    // hold how many were. The shift takes the count out, and it is held at ITEM_STACK_MAX.
    const int32 Logged = Min(appWrapAdd(R->km_get_flag >> 1, Count), ITEM_STACK_MAX);
    // A flag of 7 means a count of 3 with the bit set. Adding 2 gives 5, if the stack cap allows
    // it, and 5 * 2 with bit 0 set is stored as 11.
    R->km_get_flag = u_char(Clamp(Logged * 2, 0, 255) | 1);
    return -1;
}
BATTLE_FUNCTION(ItemAdd_PartyItem_AddGetLogNum_Raw, 2)

int32 ItemAdd_PartyItem_ExePackForUnitItemGrowth(int32 Row, int32 Count, int32 RewardKind)
{
    switch (RewardKind)
    {
        // Kind 1 only marks the item as obtained and leaves the logged count alone. Kinds 2 and 3
        // add to the count, which sets the mark as well. Other kinds leave the log untouched.
        case 1:
            if (FPartyItemRow* R = _PartyItem(Row))
                R->km_get_flag |= 1;
            break;
        case 2:
        case 3:
            ItemAdd_PartyItem_AddGetLogNum_Raw(Row, Count);
            break;
        default:
            break;
    }
    return -1;
}
BATTLE_FUNCTION(ItemAdd_PartyItem_ExePackForUnitItemGrowth, 3)

int32 ItemAdd_AfterAddGrocery(int32 Key)
{
    // Both stack writes end here, so the effects of owning an item are the same for bought and
    // rewarded ones. It runs after the stack has grown, on each successful write and not just the
    // first.
    ItemAdd_QuorOpenSkillCategory(Key);
    if (Key == AchievementKeyItem)
        Battle_Builtin(EBuiltin::_Prog_Achievement_CountAdd, 2, AchievementKeyItemId, 1);
    ItemAdd_EquipDaijiEq(Key);
    return -1;
}
BATTLE_FUNCTION(ItemAdd_AfterAddGrocery, 1)

int32 ItemAdd_QuorOpenSkillCategory(int32 Key)
{
    if (ItemKey_Sheet(Key) == PLANDTID_item_daiji && !_KeyRowIsBad(Key))
        ItemAdd_QuorOpenSkillCategory_Raw(ItemKey_Row(Key));
    return -1;
}
BATTLE_FUNCTION(ItemAdd_QuorOpenSkillCategory, 1)

int32 ItemAdd_QuorOpenSkillCategory_Raw(int32 Row)
{
    const FDaijiRow* R = BattleRecord_FindRow<const FDaijiRow>(PLANDTID_item_daiji, Row);
    if (!R)
        return -1;
    for (int32 I = 0; I < OpenCategoryCount; ++I)
        if (R->km_open_category_flags[I] == 1)
            Party_CallByName("SkillGrowth_OpenCategory", -1, LeadCharacter, OpenCategoryFirstCategory + I);
    return -1;
}
BATTLE_FUNCTION(ItemAdd_QuorOpenSkillCategory_Raw, 1)

int32 ItemCheck_QuorOpenSkillCategory()
{
    // Opens the categories again from what the party owns, going through store rows 1490 to 1502.
    for (int32 Row = OpenCategoryFirstRow; Row < OpenCategoryFirstRow + OpenCategoryCount; ++Row)
    {
        // A row is skipped only if the item is neither held nor logged. An item that was obtained
        // and then given away still opens its categories, because its get flag stays set.
        const FPartyItemRow* R = _PartyItem(Row);
        if (!R || (R->km_num == 0 && R->km_get_flag == 0))
            continue;
        // The store rows are picked by number, so the key is checked to make sure that the row
        // really holds a key item before its row number is used on item_daiji.
        if (ItemKey_Sheet(R->km_globalkey) != PLANDTID_item_daiji)
        {
            Battle_Assert(0, "Invalid item daiji!!");
            continue;
        }
        ItemAdd_QuorOpenSkillCategory_Raw(ItemKey_Row(R->km_globalkey));
    }
    return -1;
}
BATTLE_FUNCTION(ItemCheck_QuorOpenSkillCategory, 0)

int32 ItemAdd_EquipDaijiEq(int32 Key)
{
    if (ItemKey_Sheet(Key) != PLANDTID_item_daiji)
        return -1;
    // Matching is by the row part of the key, which is enough because the sheet was tested above.
    for (const FWornKeyItem& W : GWornKeyItems)
        if (ItemKey_Row(Key) == W.Row)
            EquipWeapon_EquipDaijiEq(W.Character, Key);
    return -1;
}
BATTLE_FUNCTION(ItemAdd_EquipDaijiEq, 1)

int32 Script_ItemDel(int32 Key, int32 Count)
{
    // Removal takes keys of store rows, while adding takes keys of design rows: the caller names
    // the very piece or stack to take from. Count is used only for stacks, since an equipment
    // store row holds a single piece.
    switch (ItemKey_Sheet(Key))
    {
        case PLANDTID_t_party_equipment_weapon:
        case PLANDTID_t_party_equipment_accessory:
            return ItemDel_PartyEquip(Key);
        case PLANDTID_t_party_item:
            return ItemDel_PartyItem(ItemKey_Row(Key), Count);
        default:
            Battle_Assert(0, "Invalid globalkey (%d)", Key);
            return 1;
    }
}
BATTLE_FUNCTION(Script_ItemDel, 2)

int32 ShopScript_DelItem(int32 Key, int32 Count)
{
    if (_KeyRowIsBad(Key))
    {
        Battle_Assert(0, "Invalid globalkey (%d)\n", Key);
        return 1;
    }
    const int32 Row = ItemKey_Row(Key);
    switch (ItemKey_Sheet(Key))
    {
        case PLANDTID_t_party_equipment_weapon:
            return ItemDel_PartyEquip_Weapon(Row);
        case PLANDTID_t_party_equipment_accessory:
            return ItemDel_PartyEquip_Accessory(Row);
        case PLANDTID_t_party_item:
            if (ItemDel_PartyItem(Row, Count) != 0)
                return 1;
            // Runs only after the stack was really reduced. Unlike Script_ItemDel, this removal
            // also makes this follow-up call; its answer is ignored.
            Party_CallByName("ShopScript_DelItem_GetSozaiExp", -1, Row, Count);
            return 0;
        default:
            Battle_Assert(0, "Invalid globalkey (%d)\n", Key);
            return 1;
    }
}
BATTLE_FUNCTION(ShopScript_DelItem, 2)

int32 ItemDel_PartyEquip(int32 Key)
{
    switch (ItemKey_Sheet(Key))
    {
        case PLANDTID_t_party_equipment_weapon:
            return ItemDel_PartyEquip_Weapon(ItemKey_Row(Key));
        case PLANDTID_t_party_equipment_accessory:
            return ItemDel_PartyEquip_Accessory(ItemKey_Row(Key));
        default:
            Battle_Assert(0, "Invalid globalkey (%d)", Key);
            return 1;
    }
}
BATTLE_FUNCTION(ItemDel_PartyEquip, 1)

int32 ItemDel_PartyEquip_Weapon(int32 StoreRow)
{
    FStoreWeaponRow* S = _StoreWeapon(StoreRow);
    if (!S)
    {
        Battle_Assert(0, "Invalid index_id (%d)\n", StoreRow);
        return 1;
    }
    if (S->km_globalkey < 0)
    {
        Battle_Assert(0, " ERROR! You select empty slot (%d)!!\n", StoreRow);
        return 1;
    }
    // Key and sort id are copied out first, because clearing the row wipes them and both are
    // needed to close the list and lower the counters.
    const int32 Key = S->km_globalkey;
    const int32 Sort = S->km_menu_sort_id;
    Battle_Builtin(EBuiltin::_Prog_ClearSheetIndex, 2, PLANDTID_t_party_equipment_weapon, StoreRow);
    // Written after the clear, so that the row ends with the marks of an empty place: -1 for the
    // key and the sort id.
    S->km_globalkey = -1;
    S->km_menu_sort_id = -1;
    S->km_list_top_mark = 0;
    // Called once the row has left the list, with the place it used to hold.
    ShopScript_CloseUp_SortID(Key, Sort);
    _Count(Key, 1, 1);
    return 0;
}
BATTLE_FUNCTION(ItemDel_PartyEquip_Weapon, 1)

int32 ShopScript_DelWeapon(int32 StoreRow)
{
    return ItemDel_PartyEquip_Weapon(StoreRow);
}
BATTLE_FUNCTION(ShopScript_DelWeapon, 1)

int32 ItemDel_PartyEquip_Accessory(int32 StoreRow)
{
    FStoreAccessoryRow* S = _StoreAccessory(StoreRow);
    if (!S)
    {
        Battle_Assert(0, "Invalid index_id (%d)\n", StoreRow);
        return 1;
    }
    if (S->km_globalkey < 0)
    {
        Battle_Assert(0, " ERROR! You select empty slot (%d)!!\n", StoreRow);
        return 1;
    }
    // Saved before the reset for the same reason as in the weapon removal.
    const int32 Key = S->km_globalkey;
    const int32 Sort = S->km_menu_sort_id;
    S->km_globalkey = -1;
    S->km_menu_sort_id = -1;
    S->km_list_top_mark = 0;
    ShopScript_CloseUp_SortID(Key, Sort);
    _Count(Key, 1, 1);
    return 0;
}
BATTLE_FUNCTION(ItemDel_PartyEquip_Accessory, 1)

int32 ShopScript_DelAccessory(int32 StoreRow)
{
    return ItemDel_PartyEquip_Accessory(StoreRow);
}
BATTLE_FUNCTION(ShopScript_DelAccessory, 1)

int32 ItemDel_PartyItem(int32 Row, int32 Count)
{
    FPartyItemRow* R = _PartyItem(Row);
    if (!R)
    {
        Battle_Assert(0, "Invalid index_id (%d)\n", Row);
        return 1;
    }
    if (ItemCommon_IsInvalid_AddAndDelCount(Count))
    {
        Battle_Assert(0, "Invalid count (%d)", Count);
        return 1;
    }
    if (R->km_num == 0)
    {
        Battle_Assert(0, " ERROR! You select empty slot (%d)!!\n", Row);
        return 1;
    }
    // Worked out as int32, so that taking 7 from a stack of 5 shows up as -2 and is refused before
    // the value is narrowed to the row's byte.
    const int32 Left = R->km_num - Count;
    if (Left < 0)
    {
        Battle_Assert(0, " Invalid delete!\n if you delete, stack is (%d)!!\n", Left);
        return 1;
    }
    R->km_num = u_char(Left);
    // Only an emptied stack leaves the menu list; a smaller one keeps its place.
    if (Left == 0)
    {
        const int32 Sort = R->km_menu_sort_id;
        R->km_menu_sort_id = -1;
        R->km_list_top_mark = 0;
        ShopScript_CloseUp_SortID(R->km_globalkey, Sort);
    }
    // The row keeps its key even at km_num 0, which lets ItemCheck_FindSameItem find the stack
    // again on the next add. An empty stack is told by its number, not by a negative key as in the
    // equipment stores.
    _Count(R->km_globalkey, Count, 1);
    return 0;
}
BATTLE_FUNCTION(ItemDel_PartyItem, 2)

int32 ShopScript_DelStackItem(int32 Row, int32 Count)
{
    return ItemDel_PartyItem(Row, Count);
}
BATTLE_FUNCTION(ShopScript_DelStackItem, 2)

int32 ItemDel_ItemSkillUseComponent(int32 Unit, int32 Action, int32 Component)
{
    static constexpr const char* Names[][2] = {
        {"CalcFunc_GetConsumeComponent1Id", "CalcFunc_GetConsumeComponent1Num"},
        {"CalcFunc_GetConsumeComponent2Id", "CalcFunc_GetConsumeComponent2Num"}};
    if (Component < 1 || Component > 2)
        return -1;
    // Component 1 or 2 picks a pair of functions, one for the item_dougu row and one for the
    // amount. While they are not linked in, the defaults are row -1 and amount 0.
    const int32 Row = Party_CallByName(Names[Component - 1][0], -1, Unit, Action);
    const int32 Number = Party_CallByName(Names[Component - 1][1], 0, Unit, Action);
    // The row is checked before the key is built: a negative row would overwrite the sheet bits in
    // the OR below.
    if (!Common_IsInvalidExcelIndex(PLANDTID_item_dougu, Row))
        ItemDel_ItemSkillUseComponent_Raw((PLANDTID_item_dougu << 16) | Row, Number);
    return -1;
}
BATTLE_FUNCTION(ItemDel_ItemSkillUseComponent, 3)

int32 Script_ItemDel_ItemSkillUseComponent(int32 Unit, int32 Action, int32 Component)
{
    return ItemDel_ItemSkillUseComponent(Unit, Action, Component);
}
BATTLE_FUNCTION(Script_ItemDel_ItemSkillUseComponent, 3)

int32 ItemDel_ItemSkillUseComponent_Raw(int32 Key, int32 Number)
{
    // Nothing is taken unless the party holds the whole amount. The return value is -1 either way,
    // so it does not tell whether the components were used up.
    if (ItemCheck_CountPartyItemNum(Key) < Number)
    {
        Party_Warning("You don't have Enough Need Component : need_item is %d, need_num is %d", Key, Number);
        return -1;
    }
    const int32 Row = ItemCheck_FindSameItem(Key);
    // Number came with a design key, but the removal works on store keys, so the stack's own row
    // is put into a t_party_item key.
    Script_ItemDel((PLANDTID_t_party_item << 16) | Row, Number);
    return -1;
}
BATTLE_FUNCTION(ItemDel_ItemSkillUseComponent_Raw, 2)

int32 ItemDel_ItemSkillUseComponent_GetNeedComponent(int32 Action, int32 Number)
{
    // Each component takes four bytes of the action row: a 16-bit id at 86 or 90, and its one-byte
    // amount two bytes further on, which the next function reads.
    constexpr int32 Offsets[] = {86, 90};
    if (Number < 1 || Number > 2)
    {
        Battle_Assert(0, "Invalid component_number! (%d)", Number);
        return -1;
    }
    const uint8* A = _RowBytes<94>(PLANDTID_battle_action_data, Action);
    return A ? *reinterpret_cast<const s_short*>(A + Offsets[Number - 1]) : -1;
}
BATTLE_FUNCTION(ItemDel_ItemSkillUseComponent_GetNeedComponent, 2)

int32 ItemDel_ItemSkillUseComponent_GetNeedComponentNum(int32 Action, int32 Number)
{
    constexpr int32 Offsets[] = {88, 92};
    if (Number < 1 || Number > 2)
    {
        Battle_Assert(0, "Invalid component_number! (%d)", Number);
        return -1;
    }
    // The 94 bytes asked for cover both amounts, the second of which lies at offset 92. A missing
    // action row gives -1, which no stored byte can be mistaken for.
    const uint8* A = _RowBytes<94>(PLANDTID_battle_action_data, Action);
    return A ? A[Offsets[Number - 1]] : -1;
}
BATTLE_FUNCTION(ItemDel_ItemSkillUseComponent_GetNeedComponentNum, 2)

int32 ShopScript_UpdateSystemCount(int32 Key, int32 Count, int32 Mode)
{
    if (_KeyRowIsBad(Key))
    {
        Battle_Assert(0, "Invalid Globalkey!(%d)", Key);
        return 1;
    }
    if (ItemCommon_IsInvalid_AddAndDelCount(Count))
    {
        Battle_Assert(0, "Invalid Count!(%d)", Count);
        return 1;
    }
    if (Mode != 0 && Mode != 1)
    {
        Battle_Assert(0, "Invalid mode!(%d)", Mode);
        return 1;
    }
    FSystemWorkRow* W = PartyData_SystemWork();
    if (!W)
        return 1;
    // Each branch below finishes its checks before it adds, so a call that returns 1 has changed
    // no counter.
    const int32 Sign = Mode == 0 ? 1 : -1;
    const int32 Amount = Sign * Count;
    const int32 Row = ItemKey_Row(Key);
    // The unary plus turns the field into a plain value type, so one lambda serves fields of
    // different widths; decltype(Field) would be a reference.
    const auto Add = [](auto& Field, int32 By) { Field = decltype(+Field)(appWrapAdd(Field, By)); };
    const auto Category = [](int32 Sheet, int32 R) -> int32
    {
        if (Sheet == PLANDTID_item_dougu)
            if (const auto* D = BattleRecord_FindRow<const FDouguRow>(Sheet, R))
                return D->km_item_category;
        if (Sheet == PLANDTID_item_material)
            if (const auto* M = BattleRecord_FindRow<const FMaterialRow>(Sheet, R))
                return M->km_item_category;
        // Also reached when the design row is missing. The range test below refuses -1, so such an
        // item is reported and not counted.
        return -1;
    };
    switch (ItemKey_Sheet(Key))
    {
        case PLANDTID_equipment_data:
        {
            const FEquipmentDataRow* D = Equipment_FindRow(Row);
            const int32 Kind = D ? Weapon_GetWeaponCategory_Raw2nd(D->km_category_size_row) : -1;
            if (Kind < 0)
            {
                Battle_Assert(0, "Invalid Item Data! (item_equipment.xls/equipment_data : index_id = %d)",
                              Row);
                return 1;
            }
            // The total covers only kinds 0 to 6, while the counter per kind is kept for the
            // others too. Equipment moves by one piece whatever Count says.
            if (Kind < 7)
                Add(W->km_eq_total_count, Sign);
            Add(W->km_eq_kind_count[Kind], Sign);
            return 0;
        }
        case PLANDTID_item_daiji:
            Add(W->km_daiji_count, Amount);
            return 0;
        case PLANDTID_item_mons:
            Add(W->km_mons_count, Amount);
            // The get total only rises, so it still includes items that were later removed.
            if (Mode == 0)
                Add(W->km_mons_get_total, Count);
            return 0;
        case PLANDTID_item_dougu:
        case PLANDTID_item_material:
        {
            const bool bTool = ItemKey_Sheet(Key) == PLANDTID_item_dougu;
            const int32 C = Category(ItemKey_Sheet(Key), Row);
            // Tools have categories 4 to 9 and materials 10 to 15, which become counter indexes 0
            // to 5: tool category 6 lands in counter 2. Tool category 0 and material category 1
            // have no counter of their own and go into the total only.
            const int32 First = bTool ? 4 : 10;
            const int32 TotalOnly = bTool ? 0 : 1;
            if (C != TotalOnly && (C < First || C >= First + 6))
            {
                Battle_Assert(0, "Invalid Globalkey!(%d)", Key);
                return 1;
            }
            Add(bTool ? W->km_dougu_total_count : W->km_material_total_count, Amount);
            if (C != TotalOnly)
                Add(bTool ? W->km_dougu_category_count[C - First] : W->km_material_category_count[C - First],
                    Amount);
            return 0;
        }
        default:
            Battle_Assert(0, "Invalid Globalkey!(%d)", Key);
            return 1;
    }
}
BATTLE_FUNCTION(ShopScript_UpdateSystemCount, 3)

int32 ShopScript_FindSameItem(int32 Key)
{
    // This and the functions after it offer the same work under shop names, so a change of
    // behaviour belongs in the function called.
    return ItemCheck_FindSameItem(Key);
}
BATTLE_FUNCTION(ShopScript_FindSameItem, 1)

int32 ShopScript_FindVoidSlot(int32 Category)
{
    return ItemCheck_FindVoidSlot(Category);
}
BATTLE_FUNCTION(ShopScript_FindVoidSlot, 1)

int32 ShopScript_GetType(int32 Row)
{
    return Weapon_GetEqType(Row);
}
BATTLE_FUNCTION(ShopScript_GetType, 1)

int32 ShopScript_GetEqCategory(int32 TypeRow)
{
    return Weapon_GetEqCategory(TypeRow);
}
BATTLE_FUNCTION(ShopScript_GetEqCategory, 1)

int32 ShopScript_AddMoney(int32 Amount)
{
    return AddMoney_to_PartyMoney(Amount);
}
BATTLE_FUNCTION(ShopScript_AddMoney, 1)

int32 ShopScript_DecMoney(int32 Amount)
{
    // Amount is passed on with its sign as given; the called function does the subtracting.
    return DelMoney_from_PartyMoney(Amount);
}
BATTLE_FUNCTION(ShopScript_DecMoney, 1)
