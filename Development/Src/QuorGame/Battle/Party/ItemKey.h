// Items and the item key: the key tests, the data of items by key and by row
// of their sheets, the stack-item store (t_party_item), the equipment stores,
// the accessory get log and the parameter query by key.
//
// An item key is a sheet id in the high 16 bits and a row in the low 16
// bits; -1 is no item. A key is valid when its row is a row of its sheet.
// Equipment (equipment_data) and the stack items (item_daiji, item_dougu,
// item_material, item_mons) are the item kinds.
#pragma once

#include "Platform/Core/CoreTypes.h"

// Item category defines: equipment 0 weapon, 1 shield, 2 accessory; stack
// items 4 tool, 5 monster item, 6 material, 7 key item.
inline constexpr int32 ITEM_CATEGORY_DOUGU = 4;
inline constexpr int32 ITEM_CATEGORY_MONS = 5;
inline constexpr int32 ITEM_CATEGORY_MATERIAL = 6;
inline constexpr int32 ITEM_CATEGORY_DAIJI = 7;
// Most of one stack item the party holds.
inline constexpr int32 ITEM_STACK_MAX = 100;

// The sheet id (high 16 bits, signed) and the row (low 16 bits) of a key.
int32 ItemKey_Sheet(int32 Key);
int32 ItemKey_Row(int32 Key);

// Key checks. IsInvalid_ItemGlobalkey reports "Invalid globalkey!(%d)" and
// gives 1 for a key whose row is not a row of its sheet.
int32 ItemCommon_IsInvalid_ItemGlobalkey(int32 Key);
// 1 when Count is not within 1-100.
int32 ItemCommon_IsInvalid_AddAndDelCount(int32 Count);
int32 ItemCheck_IsEquipment(int32 Key);
int32 ItemCheck_IsItemDaiji(int32 Key);
int32 ItemCheck_IsItemDougu(int32 Key);
int32 ItemCheck_IsItemMaterial(int32 Key);
int32 ItemCheck_IsItemMons(int32 Key);
// 4-7 for a valid stack-item key, else -1.
int32 ItemCheck_GetStackItemCategoryDefine(int32 Key);
int32 ItemCheck_IsStackItem(int32 Key);
// Equipment: its equipment category; stack items: their define; -1 otherwise.
int32 ItemCheck_GetItemCategoryDefine(int32 Key);
// 1 when the level is not one the item may have: weapons and shields -9..9,
// accessories any, stack items (IsInvalidItemLevel) any.
int32 ItemCommon_IsInvalidEquipLevel(int32 Key, int32 Level);
int32 ItemCommon_IsInvalidEquipLevel_Raw(int32 Row, int32 Level);
int32 ItemCommon_IsInvalidItemLevel(int32 Key, int32 Level);

// Item data by key: prices (-1 not bought or sold), the word key of the
// name, the menu and break-only flags and the default sort id.
int32 ItemCommon_GetBuyPrice(int32 Key);
int32 ItemCommon_GetSellPrice(int32 Key);
int32 ItemCommon_GetItemName(int32 Key);
int32 ItemCommon_GetNoMenuFlag(int32 Key);
int32 ItemCommon_GetBreakOnlyFlag(int32 Key);
int32 ItemCommon_GetDefaultSortId(int32 Key);

// The same by row of the item's sheet, X(kind suffix, name suffix): a row
// outside the sheet answers 0.
#define VDK_ITEM_ROW_KINDS(X)                                                                                \
    X(Eq, Eq)                                                                                                \
    X(Dougu, Dougu)                                                                                          \
    X(Mons, ItemMons)                                                                                        \
    X(Material, Material)                                                                                    \
    X(Daiji, Daiji)
#define VDK_ITEM_ROW_DECLARE(Kind, NameKind)                                                                 \
    int32 ItemCommon_GetBuyPrice_##Kind(int32 Row);                                                          \
    int32 ItemCommon_GetSellPrice_##Kind(int32 Row);                                                         \
    int32 ItemCommon_Get##NameKind##Name(int32 Row);
VDK_ITEM_ROW_KINDS(VDK_ITEM_ROW_DECLARE)
#undef VDK_ITEM_ROW_DECLARE
int32 ItemCommon_GetNoMenuFlag_Dougu(int32 Row);
int32 ItemCommon_GetNoMenuFlag_Mons(int32 Row);
int32 ItemCommon_GetNoMenuFlag_Material(int32 Row);
int32 ItemCommon_GetNoMenuFlag_Daiji(int32 Row);
int32 ItemCommon_GetBreakOnlyFlag_Raw(int32 Row);
int32 ItemCommon_GetDefaultSortId_Dougu(int32 Row);
int32 ItemCommon_GetDefaultSortId_Mons(int32 Row);
int32 ItemCommon_GetDefaultSortId_Material(int32 Row);
int32 ItemCommon_GetDefaultSortId_Daiji(int32 Row);

// The stack-item store. FindSameItem: the first row holding the key, -1.
// The get flag: bit 0 obtained once, bits 1-7 the get-log count (x 2).
int32 ItemCheck_FindSameItem(int32 Key);
int32 ItemCheck_IsPossesion_PartyItem(int32 Key);
int32 ItemCheck_IsPossesion_PartyItem_Raw(int32 Key);
int32 ItemCommon_GetPartyItemGetFlag(int32 Key);
int32 ItemCommon_GetPartyItemGetFlag_Raw(int32 Row);
int32 ItemCommon_GetAlreadyGetFlag(int32 Key);
int32 ItemCommon_GetAlreadyGetFlag_Raw(int32 Row);
int32 ItemCommon_GetItemGetLogNum(int32 Key);
int32 ItemCommon_GetItemGetLogNum_Raw(int32 Row);
int32 ItemCommon_SetPartyItemGetFlag(int32 Key, int32 Value);
int32 ItemCommon_SetPartyItemGetFlag_Raw(int32 Row, int32 Value);
int32 ItemCommon_SetAlreadyGetFlag(int32 Key);
int32 ItemCommon_SetAlreadyGetFlag_Raw(int32 Row);
int32 ItemCheck_GetItemParam_from_PartyItem(int32 Row, int32 Param);

// Free rows of the stores: category 0 and 1 the weapon store, 2 the
// accessory store, 3 t_party_item; -1 when none is free or the piece or key
// is not equipment (reported).
int32 ItemCheck_FindVoidSlot(int32 Category);
int32 ItemCheck_FindVoidSlot_from_Slabel_sEQ(int32 Row);
int32 ItemCheck_FindVoidSlot_from_Globalkey(int32 Key);
// The equipment key a store row holds (-1 for a bad row), and that of a
// store key of either store (-1 for another key).
int32 ItemCheck_PartyWeapon_GetWeaponDataGlobalkey(int32 StoreRow);
int32 ItemCheck_PartyAcce_GetAccessoryDataGlobalkey(int32 StoreRow);
int32 ItemCheck_GetWeaponDataGlobalkey(int32 PartyKey);

// The accessory get log.
int32 ItemAdd_WriteAccessoryGetLog_FindSameAcceSlot(int32 Row);
int32 ItemAdd_WriteAccessoryGetLog_GetIsGet(int32 LogRow);
int32 ItemAdd_WriteAccessoryGetLog_SetIsGet(int32 LogRow, int32 Value);
int32 ItemAdd_WriteAccessoryGetLog(int32 Key);
int32 ItemCheck_AccessoryIsAlreadyGet(int32 Key);
int32 ItemCheck_AccessoryIsAlreadyGet_Raw(int32 Row);

// Parameter query by key for the menus: stack items 1000 count, 1001 sell
// price, 10000 default sort id; customise, store and shop rows through their
// read-outs; -1 otherwise.
int32 ItemCheck_GetItemParam_from_DataGlobalkey(int32 Key, int32 Param);
int32 ItemCheck_GetItemParam_from_Globalkey(int32 Key, int32 Param);
int32 Script_ItemCheck_GetItemParam_from_Globalkey(int32 Key, int32 Param);
