// Reward items, field rewards and event prices.
#include "Development/Src/QuorGame/Battle/Party/RewardItems.h"

#include "Development/Src/QuorGame/Battle/Common/BattleBuiltin.h"
#include "Development/Src/QuorGame/Battle/Common/BattleCommonHelpers.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Common/BattleRecords.h"
#include "Development/Src/QuorGame/Battle/Party/EquipmentData.h"
#include "Development/Src/QuorGame/Battle/Party/ItemKey.h"
#include "Development/Src/QuorGame/Battle/Party/PartyData.h"
#include "Development/Src/QuorGame/Battle/Party/PartyItems.h"
#include "Development/Src/QuorGame/Battle/Party/SystemWork.h"
#include "Platform/Core/Math.h"

#include <array>

namespace
{
using FRewardListRow = FQuorPlanDatat_field_reward_list_workSt;
using FTreasureRow = FQuorPlanDatamap_treasureSt;
using FEventRewardRow = FQuorPlanDataevent_rewardSt;
using FEventPriceRow = FQuorPlanDataevent_priceSt;
using FGuildRewardRow = FQuorPlanDataoutlet_guild_adventure_rewardSt;
using FPartyItemRow = FQuorPlanDatat_party_itemSt;

constexpr int32 Invalid = 2;
constexpr int32 NoSlot = 1;
constexpr int32 NoLevel = -9;
constexpr int32 TreasureCountMax = 65000;
constexpr int32 ItemCount = 4;

// One item of a treasure, reward or price row.
struct FRowItem
{
    int32 Key;
    int32 Level;
    int32 Count;
};
template <class Row> std::array<FRowItem, ItemCount> _Items(const Row& R)
{
    if constexpr (requires { R.km_level_1; })
        return {{{R.km_item_1, R.km_level_1, R.km_num_1},
                 {R.km_item_2, R.km_level_2, R.km_num_2},
                 {R.km_item_3, R.km_level_3, R.km_num_3},
                 {R.km_item_4, R.km_level_4, R.km_num_4}}};
    else
        return {{{R.km_item_1, NoLevel, R.km_num_1},
                 {R.km_item_2, NoLevel, R.km_num_2},
                 {R.km_item_3, NoLevel, R.km_num_3},
                 {R.km_item_4, NoLevel, R.km_num_4}}};
}

// "ItemNN has ..." reports numbered by the item.
template <class... A> void _ItemReport(int32 Item, const char* What, A... Values)
{
    static constexpr const char* Prefix[] = {"Item01 has ", "Item02 has ", "Item03 has ", "Item04 has "};
    char Format[96];
    snprintf(Format, sizeof(Format), "%s%s", Prefix[Item], What);
    Battle_Assert(0, Format, Values...);
}

// The list entries a reward row makes; false (reported) at the first bad item.
bool _ListEntries(const std::array<FRowItem, ItemCount>& Items, std::array<FRowItem, ItemCount>& Entries,
                  bool& bAny)
{
    for (int32 I = 0; I < ItemCount; ++I)
    {
        const FRowItem& It = Items[size_t(I)];
        Entries[size_t(I)] = {-1, 0, 0};
        if (It.Key == -1)
            continue;
        const int32 Sheet = ItemKey_Sheet(It.Key);
        if (FieldReward_IsInvalid_ItemGlobalkey(It.Key) ||
            (Sheet != PLANDTID_equipment_data && !PartyItems_IsStackSheet(Sheet)))
        {
            _ItemReport(I, "Invalid Globalkey!(%d)", It.Key);
            return false;
        }
        if (Sheet == PLANDTID_equipment_data)
        {
            if (FieldReward_IsInvalid_ItemLevel(It.Key, It.Level))
            {
                _ItemReport(I, "Invalid level!(%d)", It.Level);
                return false;
            }
            Entries[size_t(I)] = {It.Key, Weapon_CheckAccessory(It.Key) ? NoLevel : It.Level, 1};
        }
        else
        {
            if (FieldReward_IsInvalid_ItemNum(It.Count))
            {
                _ItemReport(I, "Invalid num!(%d)", It.Count);
                return false;
            }
            Entries[size_t(I)] = {It.Key, NoLevel, It.Count};
        }
        bAny = true;
    }
    return true;
}

template <class Row>
int32 _MakeRewardWork(int32 Sheet, int32 Index, const char* BadRow, const char* Empty, bool bTreasure)
{
    FieldReward_InitRewardWork();
    const Row* R = BattleRecord_FindRow<const Row>(Sheet, Index);
    if (!R)
    {
        Battle_Assert(0, BadRow, Index);
        return -1;
    }
    std::array<FRowItem, ItemCount> Entries{};
    bool bAny = false;
    if (!_ListEntries(_Items(*R), Entries, bAny))
        return -1;
    if (R->km_money == 0 && !bAny)
    {
        Battle_Assert(0, Empty);
        return -1;
    }
    FRewardListRow* L = BattleRecord_FindRow<FRewardListRow>(PLANDTID_t_field_reward_list_work, 0);
    if (!L)
        return -1;
    L->km_frw_money = R->km_money;
    s_int* Keys[] = {&L->km_frw_item_1, &L->km_frw_item_2, &L->km_frw_item_3, &L->km_frw_item_4};
    s_int* Levels[] = {&L->km_frw_level_1, &L->km_frw_level_2, &L->km_frw_level_3, &L->km_frw_level_4};
    u_char* Nums[] = {&L->km_frw_num_1, &L->km_frw_num_2, &L->km_frw_num_3, &L->km_frw_num_4};
    for (int32 I = 0; I < ItemCount; ++I)
    {
        *Keys[I] = Entries[size_t(I)].Key;
        *Levels[I] = Entries[size_t(I)].Level;
        *Nums[I] = u_char(Entries[size_t(I)].Count);
    }
    if (bTreasure)
        FieldReward_MapTreasure_AddCount();
    return 0;
}
} // namespace

int32 Reward_AddItem(int32 Key, int32 Count, int32 Level, int32 Source)
{
    const int32 Sheet = ItemKey_Sheet(Key);
    if (Sheet == PLANDTID_equipment_data && Equipment_RowOfKey(Key) >= 0)
    {
        switch (Weapon_GetEqCategory(Weapon_GetEqType_from_Globalkey(Key)))
        {
            case EQUIPMENT_CATEGORY_WEAPON:
            case EQUIPMENT_CATEGORY_SHIELD:
                return Reward_AddItem_EquipmentWeapon(Key, Level);
            case EQUIPMENT_CATEGORY_ACCESSORY:
                return Reward_AddItem_EquipmentAccessory(Key);
            default:
                Battle_Assert(0, "Invalid add item data (%d)", Key);
                return Invalid;
        }
    }
    if (PartyItems_IsStackSheet(Sheet))
        return Reward_AddItem_PartyItem(Key, Count, Source);
    Battle_Assert(0, "Invalid Add_Item_Globalkey (%d)!!\n", Key);
    return Invalid;
}
BATTLE_FUNCTION(Reward_AddItem, 4)

int32 Script_BattleReward_AddItem(int32 Key, int32 Count, int32 Level)
{
    return Reward_AddItem(Key, Count, Level, 1);
}
BATTLE_FUNCTION(Script_BattleReward_AddItem, 3)

int32 Script_FieldReward_AddItem(int32 Key, int32 Count, int32 Level)
{
    return Reward_AddItem(Key, Count, Level, 2);
}
BATTLE_FUNCTION(Script_FieldReward_AddItem, 3)

int32 Reward_AddItem_EquipmentWeapon(int32 Key, int32 Level)
{
    if (Equipment_RowOfKey(Key) < 0)
    {
        Battle_Assert(0, "Invalid item globalkey!");
        return Invalid;
    }
    if (Level < -9 || Level > 9)
    {
        Battle_Assert(0, "Invalid level!(%d)", Level);
        return Invalid;
    }
    const int32 Slot = ItemCheck_FindVoidSlot(EQUIPMENT_CATEGORY_WEAPON);
    if (Slot < 0)
    {
        Battle_Trace(0, -1, "there is no void slot!\n");
        return NoSlot;
    }
    return ItemAdd_PartyEquip_WriteEquip_WeaponAndShield(Key, Level, Slot) == 1 ? Invalid : 0;
}
BATTLE_FUNCTION(Reward_AddItem_EquipmentWeapon, 2)

int32 Reward_AddItem_EquipmentAccessory(int32 Key)
{
    if (Equipment_RowOfKey(Key) < 0)
    {
        Battle_Assert(0, "Invalid item globalkey!");
        return Invalid;
    }
    const int32 Slot = ItemCheck_FindVoidSlot(EQUIPMENT_CATEGORY_ACCESSORY);
    if (Slot < 0)
    {
        Battle_Trace(0, -1, "there is no void slot!\n");
        return NoSlot;
    }
    return ItemAdd_PartyEquip_WriteEquip_Accessory(Key, Slot) == 1 ? Invalid : 0;
}
BATTLE_FUNCTION(Reward_AddItem_EquipmentAccessory, 1)

int32 Reward_AddItem_PartyItem(int32 Key, int32 Count, int32 Source)
{
    if (Common_IsInvalidExcelIndex(ItemKey_Sheet(Key), ItemKey_Row(Key)))
    {
        Battle_Assert(0, "Invalid item globalkey!");
        return Invalid;
    }
    if (ItemCommon_IsInvalid_AddAndDelCount(Count))
    {
        Battle_Assert(0, "Invalid add_item_num!");
        return Invalid;
    }
    return ItemAdd_PartyItem_WriteStackItem_for_Reward(Key, Count, Source);
}
BATTLE_FUNCTION(Reward_AddItem_PartyItem, 3)

int32 Script_FieldReward_AddMoney(int32 Amount)
{
    if (Amount < 0)
    {
        Battle_Assert(0, "Invalid adding money! (%d)", Amount);
        return -1;
    }
    AddMoney_to_PartyMoney(Amount);
    return 0;
}
BATTLE_FUNCTION(Script_FieldReward_AddMoney, 1)

int32 FieldReward_InitRewardWork()
{
    FRewardListRow* L = BattleRecord_FindRow<FRewardListRow>(PLANDTID_t_field_reward_list_work, 0);
    if (!L)
        return -1;
    *L = FRewardListRow{};
    for (s_int* Key :
         {&L->km_frw_item_0, &L->km_frw_item_1, &L->km_frw_item_2, &L->km_frw_item_3, &L->km_frw_item_4})
        *Key = -1;
    return -1;
}
BATTLE_FUNCTION(FieldReward_InitRewardWork, 0)

int32 FieldReward_MakeRewardWork_MapTreasure(int32 Treasure)
{
    Battle_Trace(0, -1, "FieldReward_MakeRewardWork_MapTreasure() : %d\n", Treasure);
    return _MakeRewardWork<FTreasureRow>(PLANDTID_map_treasure, Treasure, "Invalid sMAP_TREASURE_Lable!(%d)",
                                         "Empty Treasure!", true);
}
BATTLE_FUNCTION(FieldReward_MakeRewardWork_MapTreasure, 1)

int32 FieldReward_MakeRewardWork_EventReward(int32 Reward)
{
    return _MakeRewardWork<FEventRewardRow>(PLANDTID_event_reward, Reward, "Invalid sEVENT_REWARD_Label!(%d)",
                                            "This Reward has nothing!", false);
}
BATTLE_FUNCTION(FieldReward_MakeRewardWork_EventReward, 1)

int32 FieldReward_MakeRewardWork_GuildAdventureReward(int32 Reward)
{
    return _MakeRewardWork<FGuildRewardRow>(PLANDTID_outlet_guild_adventure_reward, Reward,
                                            "Invalid outlet_guild_adventure_reward row!(%d)", "Empty Reward!",
                                            false);
}

// Everything is checked before anything is taken, so a price that cannot be
// paid in full takes nothing.
int32 FieldReward_EventPrice(int32 Price)
{
    const FEventPriceRow* P = BattleRecord_FindRow<const FEventPriceRow>(PLANDTID_event_price, Price);
    if (!P)
    {
        Battle_Assert(0, "Invalid sEVENT_PRICE_Label!(%d)", Price);
        return 1;
    }
    const std::array<FRowItem, ItemCount> Items = _Items(*P);
    bool bAny = false;
    for (int32 I = 0; I < ItemCount; ++I)
    {
        const FRowItem& It = Items[size_t(I)];
        if (It.Key == -1)
            continue;
        if (FieldReward_IsInvalid_ItemGlobalkey(It.Key) || !PartyItems_IsStackSheet(ItemKey_Sheet(It.Key)))
        {
            _ItemReport(I, "Invalid Globalkey!(%d)", It.Key);
            return 1;
        }
        if (FieldReward_IsInvalid_ItemNum(It.Count))
        {
            _ItemReport(I, "Invalid num!(%d)", It.Count);
            return 1;
        }
        bAny = true;
    }
    const FPartyCommonRow* Common = PartyData_Common();
    if (P->km_money > 0 && (!Common || P->km_money > Common->km_party_money))
    {
        Battle_Trace(0, -1, "You don't have enough money!\n");
        return 1;
    }
    if (P->km_money == 0 && !bAny)
    {
        Battle_Assert(0, "This Price has nothing!");
        return 1;
    }
    // What each stack holds, with the same item named twice paid from one
    // stack.
    std::array<int32, ItemCount> Stacks{};
    for (int32 I = 0; I < ItemCount; ++I)
    {
        const FRowItem& It = Items[size_t(I)];
        Stacks[size_t(I)] = -1;
        if (It.Key == -1)
            continue;
        const int32 Row = ItemCheck_FindSameItem(It.Key);
        const FPartyItemRow* S = BattleRecord_FindRow<const FPartyItemRow>(PLANDTID_t_party_item, Row);
        if (!S)
        {
            Battle_Assert(0, "Data Error! Cannot Find Event Price Item in t_Party_item");
            return 1;
        }
        int32 Need = 0;
        for (int32 J = 0; J <= I; ++J)
            Need += Items[size_t(J)].Key == It.Key ? Items[size_t(J)].Count : 0;
        if (S->km_num < Need)
        {
            static constexpr const char* Short[] = {
                "You don't have enough NeedItem_01!\n", "You don't have enough NeedItem_02!\n",
                "You don't have enough NeedItem_03!\n", "You don't have enough NeedItem_04!\n"};
            Battle_Trace(0, -1, Short[I]);
            return 1;
        }
        Stacks[size_t(I)] = Row;
    }
    if (P->km_money > 0 && DelMoney_from_PartyMoney(P->km_money) != 0)
    {
        Battle_Assert(0, "Invalid!");
        return 1;
    }
    for (int32 I = 0; I < ItemCount; ++I)
        if (Stacks[size_t(I)] >= 0 && ItemDel_PartyItem(Stacks[size_t(I)], Items[size_t(I)].Count) != 0)
        {
            Battle_Assert(0, "Invalid!");
            return 1;
        }
    return 0;
}
BATTLE_FUNCTION(FieldReward_EventPrice, 1)

int32 FieldReward_IsInvalid_ItemGlobalkey(int32 Key)
{
    if (Key == -1)
        return 0;
    return Common_IsInvalidExcelIndex(ItemKey_Sheet(Key), ItemKey_Row(Key)) ? 1 : 0;
}
BATTLE_FUNCTION(FieldReward_IsInvalid_ItemGlobalkey, 1)

int32 FieldReward_IsInvalid_ItemNum(int32 Count)
{
    return Count < 1 || Count > ITEM_STACK_MAX ? 1 : 0;
}
BATTLE_FUNCTION(FieldReward_IsInvalid_ItemNum, 1)

int32 FieldReward_IsInvalid_ItemLevel(int32 Key, int32 Level)
{
    return ItemCommon_IsInvalidItemLevel(Key, Level);
}
BATTLE_FUNCTION(FieldReward_IsInvalid_ItemLevel, 2)

int32 FieldReward_MapTreasure_AddCount()
{
    if (FSystemWorkRow* W = PartyData_SystemWork())
        W->km_treasure_count = u_short(Min(W->km_treasure_count + 1, TreasureCountMax));
    return -1;
}
BATTLE_FUNCTION(FieldReward_MapTreasure_AddCount, 0)
