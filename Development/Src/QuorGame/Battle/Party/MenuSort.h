// Menu sort orders of the shop, customise, unit and guild lists, and the
// script's unit sort built-in. The party stores' sorts are declared in
// PartyItems.h; all of them share one multi-key sort (MenuSort.cpp).
//
// Each sort takes a sort choice, an index into its list's table of key kinds,
// and writes order numbers into the sort field of the rows it lists, counting
// up from the list's base; rows that compare equal keep their row order. A
// choice outside the table, or an item sheet the list has no filter for, is
// reported and changes nothing. Every sort returns -1.
#pragma once

#include "Platform/Core/CoreTypes.h"

// t_shop_goods_list up to its first free row. All goods: 0 default, 1 price.
int32 ShopGoods_SortForMenu(int32 Choice);
// Weapons and shields (from 0x6000): 0 default, 1 level, 2 size, 3-8 the six
// parameters, 9 price.
int32 ShopGoodsWeapon_SortForMenu(int32 Choice);
// Accessories (from 0x8000): 0 default, 1-6 the six parameters, 7 price.
int32 ShopGoodsAccessory_SortForMenu(int32 Choice);
// Stack items of one item sheet (from the sheet's base): 0 default, 1 count
// held, 2 price.
int32 ShopGoodsItem_SortForMenu(int32 Choice, int32 Sheet);

// The used rows of t_customise_list, with the shop's tables.
int32 CustomiseList_SortForMenu(int32 Choice);
int32 CustomiseListWeapon_SortForMenu(int32 Choice);
int32 CustomiseListAccessory_SortForMenu(int32 Choice);
int32 CustomiseListItem_SortForMenu(int32 Choice, int32 Sheet);
// The used rows of t_customise_impro_target (list_order), with the party
// weapons' table.
int32 CustomiseImproTargetWriteSortIdx(int32 Choice);

// The party members of one group (0 leaders, numbered from 0; 1 troopers,
// from 4096) by unit key Choice 0-10: 0 class order, 1 HP, 2 AP, 3 strength,
// 4 magic, 5 speed, 6 attack, 7 defence, 8 magic attack, 9 magic defence,
// 10 starting AP; larger values first, ties by class order.
int32 PartyUnitSort_SortByKey(int32 Choice, int32 Group);
// The offered rows of t_guild_employ_list by their unit, unit keys 0-3.
int32 GuildEmployList_SortForMenu(int32 Choice);

// The class order of a character: counted down from 0x7FFFFFFF by its row of
// unit_battle_pc, so that larger comes first; 0 for a row outside t_unit_param.
int32 MenuSort_ClassOrder(int32 Character);

// The script's built-ins: _Prog_UnitParamWriteSortIdx numbers the party
// members 0, 1, ... by kind 0-9 (0 class order, 1 HP, 2 AP, 3 strength,
// 4 magic, 5 speed, 6 the main weapon's attack, 7-9 the HP, AP and strength
// growth experience), larger first, ties by class order, and gives every
// other character -1; the store forms (_Prog_PartyEquipmentWriteSortIdx,
// _Prog_PartyAccessoryWriteSortIdx, _Prog_PartyItemWriteSortIdx) do nothing.
// All return -1.
int32 MenuSort_UnitParamWriteSortIdx(int32 Kind);
int32 MenuSort_StoreWriteSortIdx(int32 Kind);
