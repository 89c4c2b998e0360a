// The customise shop: creating equipment from materials, improving a weapon
// into a better one and breaking a piece into materials, with the lists the
// shop windows show and the recipe getters the characters' aims read.
//
// A creation recipe is an outlet_customise_create row (key 0x980000 + row),
// an improvement recipe an outlet_customise_improving row (0x990000 + row).
// The shop list is t_customise_list, the improvement targets
// t_customise_impro_target. Material numbers are 1-4.
#pragma once

#include "Platform/Core/CoreTypes.h"

inline constexpr int32 CUSTOMISE_MATERIALS = 4;

// Recipe getters: another material number reports and gives -1 (material)
// or 0 (count, flag).
int32 CustomiseCreate_GetNeedMaterial(int32 Row, int32 I);
int32 CustomiseCreate_GetNeedNum(int32 Row, int32 I);
int32 CustomiseCreate_GetKeyFlag(int32 Row, int32 I);
int32 CustomiseCreate_GetAutoOnlyFlag(int32 Row);
int32 CustomiseCreate_GetNeedDaiji(int32 Row);
int32 CustomiseCreate_GetCreateItem(int32 Row);
int32 CustomiseCreate_GetCreateItemLv(int32 Row);
int32 CustomiseCreate_GetCost(int32 Row);
int32 CustomiseImpro_GetNeedMaterial(int32 Row, int32 I);
int32 CustomiseImpro_GetNeedNum(int32 Row, int32 I);
int32 CustomiseImpro_GetKeyFlag(int32 Row, int32 I);
int32 CustomiseImpro_GetNeedDaiji(int32 Row);
int32 CustomiseImpro_GetCreateItem(int32 Row);
int32 CustomiseImpro_GetBaseEq(int32 Row);
int32 CustomiseImpro_GetCost(int32 Row);
// Material I and its count of a recipe key of either kind (-1 and 0 for
// another key).
int32 CustomiseCommon_GetNeedMaterial_from_CustomiseWayGlobalkey(int32 Way, int32 I);
int32 CustomiseCommon_GetNeedNum_from_CustomiseWayGlobalkey(int32 Way, int32 I);

// Shop list getters.
int32 CustomiseCommon_GetNeedMaterial_from_CustomList(int32 Row, int32 I);
int32 CustomiseCommon_GetNeedNum_from_CustomList(int32 Row, int32 I);
int32 CustomiseCommon_GetNeedMoney_from_CustomList(int32 Row);
int32 Customise_GetPrice(int32 Row);
int32 CustomiseCommon_GetNewEq_from_CustomList(int32 Row);
int32 CustomiseCommon_GetNewEqLv_from_CustomList(int32 Row);
int32 CustomiseImpro_GetBaseEqWork(int32 Row);
// Improvement target getters.
int32 CustomiseImpro_ListUp_GetBaseEqWork(int32 Row);
int32 CustomiseImpro_GetDefaultSortId(int32 Row);
int32 CustomiseImpro_SetDefaultSortId(int32 Row, int32 Sort);

// Work keys (a worn-weapon record or weapon-store key): the piece, its level
// and exp; -1, -9 and 0 for another key.
int32 CustomiseImpro_GetBaseEq_from_EqWorkGlobalkey(int32 Work);
int32 CustomiseImpro_GetBaseEqLv(int32 Work);
int32 CustomiseImpro_GetBaseEqExp(int32 Work);
int32 CustomiseImpro_GetBaseEq_from_List(int32 TargetRow);
int32 CustomiseImpro_GetEqSlotKind(int32 Unit, int32 Record);
int32 CustomiseImpro_GetSlabel_t_unit_param(int32 Record);
int32 CustomiseImpro_SetUnitCreateEq(int32 Unit, int32 Slot, int32 Key, int32 Level, int32 Exp);

// List maintenance.
int32 CustomiseCommon_InitCustomiseList();
int32 CustomiseCommon_ListUp_FindVoidSlot();
int32 CustomiseCommon_ListUp_Push(int32 Row, int32 NewEq, int32 BaseWork, int32 Level, int32 Price, int32 M1,
                                  int32 N1, int32 M2, int32 N2, int32 M3, int32 N3, int32 M4, int32 N4);
int32 CustomiseImpro_InitImproTargetList();
int32 CustomiseImpro_ListUp_TargetEq_FindVoidSlot();
int32 CustomiseImpro_ListUp_TargetEq_WriteList(int32 Row, int32 Eq, int32 Work, int32 Level, int32 HeroSlot,
                                               int32 Type, int32 Sort);
int32 CustomiseImpro_ListUp_TargetEq_PartyEq_CheckQuorSub();

// Listing checks: 1 passes.
int32 CustomiseCreate_ListUp_CheckAutoOnly(int32 Row);
int32 CustomiseCreate_ListUp_CheckDaiji(int32 Row);
int32 CustomiseImpro_ListUp_CheckDaiji(int32 Row);
int32 CustomiseCreate_ListUp_CheckKey(int32 Row);
int32 CustomiseImpro_ListUp_CheckKey(int32 Row);

// Read-outs by kind: 10000 the default sort id, 30000 the price; -1 else.
int32 Customise_GetParam(int32 Row, int32 Kind);
int32 Customise_GetParam_from_Globalkey(int32 Key, int32 Kind);
int32 Customise_GetDefaultSortId(int32 Row);
int32 CustomiseImpro_GetParam(int32 Row, int32 Kind);

// Breaking: the cost (-1 not breakable) and the materials of an
// equipment_data row; the equipment key a store key holds.
int32 CustomiseBreak_GetBreakCost(int32 Row);
int32 CustomiseBreak_GetItem_AfterBreak(int32 Row, int32 I);
int32 CustomiseBreak_GetNum_AfterBreak(int32 Row, int32 I);
int32 CustomiseBreak_GetBreakItem(int32 StoreKey);

// Money and materials of a list entry: UseMoney 1 when paid, else 0.
int32 CustomiseCommon_UseMoney(int32 Row);
int32 CustomiseCommon_UseMaterial(int32 Row);
// 1 when the party holds the entry's materials and can pay its price.
int32 CustomiseCommon_CheckCanPay(int32 Row);

// The lists.
int32 CustomiseCreate_ListUp();
int32 Script_CustomiseCreate_ListUp();
int32 CustomiseCreate_ListUp_PushCustomise(int32 Recipe);
int32 CustomiseImpro_ListUp_TargetEq();
int32 Script_CustomiseImpro_ListUp_TargetEq();
int32 CustomiseImpro_ListUp_TargetEq_QuorEq();
int32 CustomiseImpro_ListUp_TargetEq_QuorEq_Raw(int32 Record, int32 Kind);
int32 CustomiseImpro_ListUp_TargetEq_QuorEq_WriteList(int32 Record, int32 Kind);
int32 CustomiseImpro_ListUp_TargetEq_PartyEq();
int32 CustomiseImpro_ListUp_TargetEq_PartyEq_WriteList(int32 StoreRow, int32 bQuorSub);
// 0 no recipe, 1 improvable, 2 a key material missing, 3 a key item missing.
int32 CustomiseImpro_ListUp_TargetEq_GetCustomType(int32 Key);
int32 CustomiseImpro_ListUp(int32 TargetRow);
int32 Script_CustomiseImpro_ListUp(int32 TargetRow);
int32 CustomiseImpro_ListUp_Raw(int32 Base, int32 Work);
int32 CustomiseImpro_ListUp_PushCustomise(int32 Recipe, int32 Work);

// Execution: 0 done, -1 refused (nothing changed when the payment or the
// materials fall short).
int32 CustomiseCreate_Exe(int32 Row);
int32 Script_CustomiseCreate_Exe(int32 Row);
int32 CustomiseCreate_Exe_GetNewEq(int32 Row);
int32 CustomiseImpro_Exe(int32 Row);
int32 Script_CustomiseImpro_Exe(int32 Row);
int32 CustomiseImpro_Exe_GetNewEq(int32 Row);
int32 CustomiseBreak_Exe(int32 StoreKey);
int32 Script_CustomiseBreak_Exe(int32 StoreKey);
