// Item, money and reward debug operations: fill the party with items,
// exercise adding and deleting items and money, and stage the reward screen
// with chosen rewards and reserves. Console tools (called by name) over the
// party and reward operations; DebugScript_SetBtlReward_OnlyOne is also run
// by the reward reserve step when the forcing switches ask for it.
#pragma once

#include "Platform/Core/CoreTypes.h"

// Items. The write-all tools answer 0, or 1 for a count outside 1-100.
int32 DebugItem_WriteDouguAll(int32 N);
int32 DebugItem_WriteIkedoriAll(int32 N);
int32 DebugItem_WriteMaterialAll(int32 N);
int32 DebugItem_WriteDaijiAll(int32 N);
int32 DebugItem_WriteDaijiDLC(int32 N);
// Bit 0 tools, 1 monster items, 2 materials, 3 key items: set for a refused write.
int32 DebugItem_WriteAll(int32 N);
int32 Debug_UlfTest_AddItem(int32 Count);
int32 Debug_UlfTest_AddItemEquip(int32 Count);
int32 Debug_UlfTest_AddItemAccessory(int32 Count);
int32 Debug_UlfTest_AddItemFull();
int32 Debug_ItemDel();
int32 Debug_ShopScript_AddItem();
int32 Debug_ShopScript_AddItemEquip();
int32 Debug_ShopScript_DelItem();
int32 Debug_ShopScript_DelItemEquip();
int32 Debug_ShopScript_CheckMenuSortId();
int32 Debug_ShopScript_CheckMenuSortId_Weapon();
int32 Debug_ShopScript_CheckMenuSortId_Accessory();
int32 DebugBattle_MenuWeaponCheckBuy();
int32 DebugBattle_AddItem(int32 Key, int32 N, int32 Level);
int32 Debug_BattleReward_AddItem(int32 Count);
int32 Debug_BattleReward_AddItem_Raw();
int32 Debug_FieldReward_AddItem_StackItem();
int32 Debug_FieldReward_AddItem_Weapon();
int32 Debug_FieldReward_AddItem_Accessory(int32 Count);
int32 Debug_FieldReward_EventPrice();
int32 Debug_FieldReward_EvReward();

// Money.
int32 Debug_UlfTest_CheckMoney();
int32 Debug_ShopScript_CheckMoney();
int32 Debug_BattleReward_AddMoney();
int32 Debug_FieldReward_AddMoney();

// Rewards.
int32 DebugScript_SetBtlReward_OnlyOne(int32 Unit, int32 Kind);
int32 Debug_SetBtlReward_OnlyOne_Mons();
int32 Debug_SetBtlReward_OnlyOne_Material_Normal(int32 Unit);
int32 Debug_SetBtlReward_OnlyOne_Material_FullOne(int32 Unit);
int32 Debug_SetBtlReward_OnlyOne_Material_FullAll(int32 Unit);
int32 Debug_SetBtlReward_OnlyOne_Eq(int32 Unit);
int32 Debug_SetBtlRewardContest_Eq(int32 Unit);
int32 Debug_SetBtlRewardContest_UnitReserve_OneShortSlot(int32 Unit, int32 Slot);
int32 Debug_SetBtlRewardContest_UnitReserve_Raw(int32 Unit);
int32 Debug_SetBtlRewardContest_UnitReserve(int32 Unit);
int32 Debug_SetNeedMaterial_FullHave(int32 Unit);
int32 Debug_SetNeedMaterial_ZeroHave(int32 Unit);
int32 Script_Debug_SetBtlReward();
int32 Script_Debug_SetBtlRewardContest();
int32 Debug_AimEq();
int32 DebugScript_ChangeAimType(int32 Unit, int32 Type);
int32 Debug_UlfTest_SetUnitEquip(int32 Row, int32 Sub);
int32 Debug_SwapEquipment();
int32 DebugBattle_ChangeEquip(int32 Unit, int32 Slot, int32 Key, int32 Level);
int32 Debug_SetDummyHitLog();
int32 Debug_Init_Unit_Equip();
