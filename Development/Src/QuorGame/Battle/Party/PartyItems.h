// Items going into and out of the party stores (the weapon, accessory and
// stack-item stores), the holding counters of t_system_work, how many of an
// item the party holds, and the menu order of the stores.
//
// Results of the adds and deletes: 0 success, 1 failure. Keys are item keys
// (sheet id << 16 | row); a store key names a row of a store.
#pragma once

#include "Platform/Core/CoreTypes.h"

// True for the sheets of the stack items (item_daiji, item_dougu,
// item_material, item_mons).
bool PartyItems_IsStackSheet(int32 Sheet);

// Adding.
int32 ShopScript_AddItem(int32 Key, int32 Count, int32 Level);
int32 ItemAdd_PartyEquip_WriteEquip(int32 Key, int32 Level, int32 StoreRow, int32 Category);
int32 ShopScript_WriteEquip(int32 Key, int32 Level, int32 StoreRow, int32 Category);
int32 ItemAdd_PartyEquip_WriteEquip_WeaponAndShield(int32 Key, int32 Level, int32 StoreRow);
// The counter update after a write can fail; the piece is written all the
// same and the result says so: 0 as well, with the report.
int32 ItemAdd_PartyEquip_WriteEquip_Weapon(int32 Key, int32 Level, int32 StoreRow);
int32 ItemAdd_PartyEquip_WriteEquip_Shield(int32 Key, int32 Level, int32 StoreRow);
int32 ItemAdd_PartyEquip_WriteEquip_Accessory(int32 Key, int32 StoreRow);
int32 ItemAdd_PartyEquip_CheckCanEquipWeaponQuor(int32 StoreRow);
int32 ItemAdd_PartyEquip_CheckCanEquipAccessoryQuor(int32 StoreRow);
int32 ItemAdd_PartyEquip_CheckCanEquipQuor_PushCanEqWork(int32 Value);
// The shop's stack add refuses a count that would pass 100; the reward's
// caps the stack at 100 (failure result 2).
int32 ItemAdd_PartyItem_WriteStackItem(int32 Key, int32 Count);
int32 ShopScript_WriteStackItem(int32 Key, int32 Count);
int32 ItemAdd_PartyItem_WriteStackItem_for_Reward(int32 Key, int32 Count, int32 RewardKind);
int32 ItemAdd_PartyItem_AddGetLogNum_Raw(int32 Row, int32 Count);
int32 ItemAdd_PartyItem_ExePackForUnitItemGrowth(int32 Row, int32 Count, int32 RewardKind);
int32 ItemAdd_AfterAddGrocery(int32 Key);
int32 ItemAdd_QuorOpenSkillCategory(int32 Key);
int32 ItemAdd_QuorOpenSkillCategory_Raw(int32 Row);
int32 ItemCheck_QuorOpenSkillCategory();
int32 ItemAdd_EquipDaijiEq(int32 Key);

// Deleting.
int32 Script_ItemDel(int32 Key, int32 Count);
int32 ShopScript_DelItem(int32 Key, int32 Count);
int32 ItemDel_PartyEquip(int32 Key);
int32 ItemDel_PartyEquip_Weapon(int32 StoreRow);
int32 ShopScript_DelWeapon(int32 StoreRow);
int32 ItemDel_PartyEquip_Accessory(int32 StoreRow);
int32 ShopScript_DelAccessory(int32 StoreRow);
int32 ItemDel_PartyItem(int32 Row, int32 Count);
int32 ShopScript_DelStackItem(int32 Row, int32 Count);
int32 ItemDel_ItemSkillUseComponent(int32 Unit, int32 Action, int32 Component);
int32 Script_ItemDel_ItemSkillUseComponent(int32 Unit, int32 Action, int32 Component);
int32 ItemDel_ItemSkillUseComponent_Raw(int32 Key, int32 Number);
int32 ItemDel_ItemSkillUseComponent_GetNeedComponent(int32 Action, int32 Number);
int32 ItemDel_ItemSkillUseComponent_GetNeedComponentNum(int32 Action, int32 Number);

// Holding counters: Mode 0 adds, 1 takes away (equipment one piece whatever
// the count).
int32 ShopScript_UpdateSystemCount(int32 Key, int32 Count, int32 Mode);

// Forwarders of the shop scripts.
int32 ShopScript_FindSameItem(int32 Key);
int32 ShopScript_FindVoidSlot(int32 Category);
int32 ShopScript_CountItemNum(int32 Key);
int32 ShopScript_GetType(int32 Row);
int32 ShopScript_GetEqCategory(int32 TypeRow);
int32 ShopScript_AddMoney(int32 Amount);
int32 ShopScript_DecMoney(int32 Amount);

// Counts of an item: in the stores, worn by the lead character (t_unit_param
// row 0), worn or carried by all party members.
int32 ItemCheck_CountPartyItemNum(int32 Key);
int32 ItemCheck_CountPartyEquipNum(int32 Key);
int32 ItemCheck_CountQuorEquipNum(int32 Key);
int32 ItemCheck_CountEquipNum(int32 Key);
int32 Script_ItemCheck_CountItemNum(int32 Key);
int32 ItemCheck_CountUnitEquipNum(int32 Key);
int32 ItemCheck_CountUnitItemNum(int32 Key);
int32 ItemCheck_CountItemFull(int32 Key);
// Pieces whose parameter Param (0-5, -1 any) is at least Minimum.
int32 ItemCheck_CountPartyEquipNum_IsNeedWeapon(int32 StoreRow, int32 Key, int32 Param, int32 Minimum);
int32 ItemCheck_CountUnitEquipNum_IsNeedWeapon(int32 Record, int32 Key, int32 Param, int32 Minimum);
int32 ItemCheck_CountPartyEquipNum_MeetRequirement(int32 Key, int32 Param, int32 Minimum);
int32 ItemCheck_CountUnitEquipNum_MeetRequirement(int32 Key, int32 Param, int32 Minimum);
int32 ItemCheck_CountItemFull_MeetRequirementWeapon(int32 Key, int32 Param, int32 Minimum);

// Menu order: menu_sort_id of a held row is its place 0, 1, ... in its list
// (the weapon store, the accessory store, each stack-item sheet); rows
// marked list_top_mark take the first places.
int32 ShopScript_GetNewSortID(int32 Key);
int32 ShopScript_CloseUp_SortID(int32 Key, int32 Position);
// Sets (1) or clears (0) the mark of a store row; 1 when it changed.
int32 ItemCtrlMSI_ListTopMarkCtrl_Weapon(int32 Row, int32 Marking);
int32 ItemCtrlMSI_ListTopMarkCtrl_Accessory(int32 Row, int32 Marking);
int32 ItemCtrlMSI_ListTopMarkCtrl_Item(int32 Row, int32 Marking);
int32 ItemCtrlMSI_Age_SortID_Weapon(int32 Row);
int32 ItemCtrlMSI_Age_SortID_Accessory(int32 Row);
int32 ItemCtrlMSI_Age_SortID_Item(int32 Row, int32 Sheet);
int32 ItemCtrlMSI_AgeFix_SortID_Weapon(int32 Old);
int32 ItemCtrlMSI_AgeFix_SortID_Accessory(int32 Old);
int32 ItemCtrlMSI_AgeFix_SortID_Item(int32 Min, int32 Old, int32 Sheet);
int32 ItemCtrlMSI_GetMinSortID_Item(int32 Sheet);
int32 ItemCtrlMSI_Sage_SortID_Weapon(int32 Row);
int32 ItemCtrlMSI_Sage_SortID_Accessory(int32 Row);
int32 ItemCtrlMSI_Sage_SortID_Item(int32 Row, int32 Sheet);
int32 ItemCtrlMSI_GetMaxSortID_Weapon();
int32 ItemCtrlMSI_GetMaxSortID_Accessory();
int32 ItemCtrlMSI_GetMaxSortID_Item(int32 Sheet);
int32 ItemCtrlMSI_SageFix_SortID_Weapon(int32 Old, int32 Max);
int32 ItemCtrlMSI_SageFix_SortID_Accessory(int32 Old, int32 Max);
int32 ItemCtrlMSI_SageFix_SortID_Item(int32 Old, int32 Max, int32 Sheet);

// Menu sorts (MenuSort.cpp, with the other lists' forms in MenuSort.h):
// renumber menu_sort_id of the held rows of one list in the order of a sort
// choice: marked rows first, then the choice's key, then the default order;
// equal rows keep their row order. A choice outside the list's table, or an
// item sheet that is not a stack-item sheet, is reported and changes
// nothing. Return -1.
// Weapons: 0 default, 1 level, 2 size, 3-8 the six base parameters, 9 sell
// price, 10 dismantle price.
int32 PartyWeapon_SortForMenu(int32 Choice);
// Accessories: 0 default, 1-6 the six parameters, 7 sell price, 8 dismantle price.
int32 PartyAccessory_SortForMenu(int32 Choice);
// Stack items of one item sheet, numbered from the sheet's base (tools 0,
// monster items 4096, materials 8192, key items 16384): 0 default, 1 count
// held, 2 sell price.
int32 PartyItem_SortForMenu(int32 Choice, int32 Sheet);
