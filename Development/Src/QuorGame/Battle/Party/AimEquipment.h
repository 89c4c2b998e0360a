// The party characters' own equipment aims: for each weapon slot a wanted
// weapon, the customise way (a creation or improvement recipe key) that makes
// it, the materials still short and the money they would cost; up to eight
// carried materials, the character's money and debt; and the aim step that
// sells, buys and customises after battles.
//
// A unit is a t_unit_param row. Aim slots: 0 main, 1 sub, 2 accessory 1,
// 3 accessory 2. Have slots 1-8 are the carried materials (item1-8, num1-8);
// short slots 1-4 the main aim's needed materials, 5-8 the sub aim's. Aim
// types: 1 balanced, 2 physical, 3 magic. Help modes of a weapon slot: 0 on
// its own, 1 needs the base piece, 2 wants material help, 3 forced to
// replace its weapon.
#pragma once

#include "Platform/Core/CoreTypes.h"

inline constexpr int32 AIM_HAVE_SLOTS = 8;
inline constexpr int32 AIM_CAST_COUNT = 16;
inline constexpr int32 AIM_WAY_CANDIDATES = 16;
// Game work values: the aim step runs only while AIM_STEP_FLAG is 1;
// AIM_HELP_FLAG tunes the material help type.
inline constexpr int32 AIM_STEP_FLAG = 108108;
inline constexpr int32 AIM_HELP_FLAG = 108123;

// ---------------------------------------------------------------------------
// Records and accessors.

// Slot kinds: 0-3 map to themselves, anything else -1 (the first two report).
int32 AimEquipment_ConvertSlotKind(int32 Kind);
int32 AimEquipment_CounvertAimSlot(int32 Kind);
int32 AimEquipment_ChangeEq_ConvertEqSlotKind(int32 Kind);

// Carried materials. A have slot outside 1-8 reports; getters give -1 and 0.
int32 AimEquipment_GetHaveSlot(int32 Unit, int32 Key);
int32 AimEquipment_FindVoidUnitItemSlot(int32 Unit);
int32 AimEquipment_GetHaveItem(int32 Unit, int32 Slot);
int32 AimEquipment_SetHaveItem(int32 Unit, int32 Slot, int32 Key);
int32 AimEquipment_GetHaveNum(int32 Unit, int32 Slot);
int32 AimEquipment_SetHaveNum(int32 Unit, int32 Slot, int32 Count);
// 1 (nothing changed) when the count would go below 0 or the slot is bad;
// reaching 0 empties the slot; at most 100. 0 otherwise.
int32 AimEquipment_AddHaveNum(int32 Unit, int32 Slot, int32 Delta);
// The count carried, -1 when not carried.
int32 AimEquipment_GetHaveNum_from_ItemGlobalkey(int32 Unit, int32 Key);

// Short materials by short slot 1-8, and by aim slot and number 1-4.
int32 AimEquipment_GetShortMaterial_Raw(int32 Unit, int32 Slot);
int32 AimEquipment_SetShortMaterial_Raw(int32 Unit, int32 Slot, int32 Key);
int32 AimEquipment_GetShortNum_Raw(int32 Unit, int32 Slot);
int32 AimEquipment_SetShortNum_Raw(int32 Unit, int32 Slot, int32 Count);
int32 AimEquipment_GetShortMaterial(int32 Unit, int32 AimSlot, int32 I);
int32 AimEquipment_SetShortMaterial(int32 Unit, int32 AimSlot, int32 I, int32 Key);
int32 AimEquipment_GetShortNum(int32 Unit, int32 AimSlot, int32 I);
int32 AimEquipment_SetShortNum(int32 Unit, int32 AimSlot, int32 I, int32 Count);
// The short slot of the aim slot's side that names Key, -1 none.
int32 AimEquipment_GetShortMaterialSlot(int32 Unit, int32 AimSlot, int32 Key);

// Money and debt.
int32 AimEquipment_GetUnitHaveMoney(int32 Unit);
int32 AimEquipment_SetUnitHaveMoney(int32 Unit, int32 Money);
int32 AimEquipment_SellMode_GetMoney_GetUnitHaveMoney(int32 Unit);
// 1 (nothing changed) when the sum is negative; else money = min(sum, cap), 0.
int32 AimEquipment_SellMode_GetMoney_AddUnitMoney(int32 Unit, int32 Delta);
int32 AimEquipment_AddUnitDebit(int32 Unit, int32 Delta);
int32 AimEquipment_GetShortMoney(int32 Unit, int32 Slot);
int32 AimEquipment_SetShortMoney(int32 Unit, int32 Slot, int32 Money);
int32 AimEquipment_GetShortMoneyFull(int32 Unit);
// Pays Paid off the main need first, the rest off the sub need.
int32 AimEquipment_FixShortMoney(int32 Unit, int32 Paid);

// Aim state.
int32 AimEquipment_GetCastNumber(int32 Unit, int32 Slot);
int32 AimEquipment_SetCastNumber(int32 Unit, int32 Slot, int32 Cast);
int32 AimEquipment_GetAimWeaponId(int32 Unit, int32 Slot);
int32 AimEquipment_SetAimWeaponId(int32 Unit, int32 Slot, int32 Key);
int32 AimEquipment_GetCustomiseWay(int32 Unit, int32 Slot);
int32 AimEquipment_SetCustomiseWay(int32 Unit, int32 Slot, int32 Way);
int32 AimEquipment_GetAimType(int32 Unit);
int32 AimEquipment_SetAimType(int32 Unit, int32 Type);
int32 AimEquipment_SetAim_SetAimType(int32 Unit, int32 Type);
int32 AimEquipment_SetAim_IsOpenedAimType(int32 Unit, int32 Type);
int32 AimEquipment_SetAim_OpenAimType(int32 Unit, int32 Type);
int32 AimEquipment_SetHelpMode(int32 Unit, int32 Slot, int32 Mode);
int32 AimEquipment_GetNowHelpMode(int32 Unit, int32 Slot);
int32 AimEquipment_SetAim_InitAttackCount(int32 Unit);
// Kind 0 counts a physical attack, 1 a magic one.
int32 AimEquipment_SetAim_CountAttack_AddCount(int32 Unit, int32 Kind);
// eqs_reserve: set when a battle or talk count passed since the last step.
int32 AimEquipment_SellMode_CheckBattleCount(int32 Unit);
int32 AimEquipment_SellMode_SetBattleCount(int32 Unit);
int32 AimEquipment_SellMode_ResetBattleCount(int32 Unit);
// The worn-weapon record of slot 0 or 1 and what it holds.
int32 AimEquipment_GetSlabel_t_unit_equipment_weapon(int32 Unit, int32 Slot);
int32 AimEquipment_GetNowEq(int32 Unit, int32 Slot);
int32 AimEquipment_GetNowEqLV(int32 Unit, int32 Slot);
int32 AimEquipment_GetNowEqEXP(int32 Unit, int32 Slot);
// 1 when the slot holds Key below Level.
int32 AimEquipment_CheckIsNowEqHighLevel(int32 Unit, int32 Slot, int32 Key, int32 Level);
// The character's rows of the aim tables (-1 none).
int32 AimEquipment_GetSlabel_unit_growth_aim_weapon(int32 Unit);
int32 AimEquipment_GetSlabel_unit_growth_aim_weapon_Raw(int32 PcRow);
int32 AimEquipment_GetSlabel_unit_growth_aim_weapon_AddAimType(int32 Unit, int32 Type);
int32 AimEquipment_GetSlabel_unit_growth_aim_accessory(int32 Unit, int32 Slot);
int32 AimEquipment_GetSlabel_unit_growth_aim_accessory_Raw(int32 PcRow, int32 Slot);
int32 AimEquipment_GetForcedBtlRank(int32 Rank);
int32 AimEquipment_GetUnitAcceRank(int32 Unit, int32 Slot);
int32 AimEquipment_GetUnitEqRank(int32 Unit, int32 Slot);
int32 AimEquipment_ChangeEq_Accessory_SetUnitAcce(int32 Unit, int32 Slot, int32 Key);

// The aim work list t_aim_eq_temp: rows of (work key, equipment key,
// priority), -1 empty, that the reward reservation and the party talk fill
// with offered pieces and walk by priority.
int32 AimEquipment_InitAimEqTempWork();
int32 AimEquipment_FindVoidAimEqTempWork();
// Fills the first free row (nothing when full).
int32 AimEquipment_AddAimEqTempWork(int32 WorkKey, int32 EqKey, int32 Priority);
// The largest priority of the list, -1 when all are -1.
int32 AimEquipment_GetAimEqTempWork_MaxPriority();
int32 AimEquipment_GetAimEqTempWork_WorkGlobalkey(int32 Row);
int32 AimEquipment_SetAimEqTempWork_WorkGlobalkey(int32 Row, int32 Key);
int32 AimEquipment_GetAimEqTempWork_EqGlobalkey(int32 Row);
int32 AimEquipment_SetAimEqTempWork_EqGlobalkey(int32 Row, int32 Key);
int32 AimEquipment_GetAimEqTempWork_Priority(int32 Row);
int32 AimEquipment_SetAimEqTempWork_Priority(int32 Row, int32 Priority);
// The level of the piece the work key names: a reward slot's or a
// weapon-store row's; -9 for any other key.
int32 AimEquipment_GetAimEqTempWork_EqLevel(int32 Row);

// The customise-way candidates: sixteen keys in row 0 of t_temp_work, -1 ends.
int32 AimEquipment_SetAim_SelectCustomiseWay_InitTempWork();
int32 AimEquipment_SetAim_SelectCustomiseWay_GetTempVoidSlot();
int32 AimEquipment_SetAim_SelectCustomiseWay_SetTempWork_Raw(int32 Key, int32 I);
// Appends Key: 1, or 0 when the list is full.
int32 AimEquipment_SetAim_SelectCustomiseWay_SetTempWork(int32 Key);

// ---------------------------------------------------------------------------
// Choosing aims and needed materials.

int32 AimEquipment_SetAim_CountAttack_Raw(int32 Unit, int32 Action);
int32 AimEquipment_SetAim_CountAttack(int32 BattleUnit, int32 Action);
int32 Script_AimEquipment_SetAim_CountAttack(int32 BattleUnit, int32 Action);
// 1 when the aim type changed.
int32 AimEquipment_SetAim_ChangeAimType(int32 Unit);
int32 AimEquipment_SetInitUnit_AimType(int32 Unit);

// The equipment_data row a cast of the aim row for Type wants in Slot.
int32 AimEquipment_GetAimWeapon_Raw(int32 Unit, int32 Cast, int32 Type, int32 Slot);
int32 AimEquipment_GetAimWeapon(int32 Unit, int32 Slot);
int32 AimEquipment_GetChangeBtlRank(int32 Unit, int32 Slot);
int32 AimEquipment_SetAim_CheckCanEquip(int32 Unit, int32 Slot, int32 Row);
int32 AimEquipment_SetAim_GetNewCastNumber(int32 Unit, int32 Start, int32 Type, int32 Slot);
int32 AimEquipment_SetAim_SetNewCast(int32 Unit, int32 Slot);
int32 AimEquipment_SetInit_GetCurrentEqCastNumber(int32 Unit, int32 Slot);
int32 AimEquipment_SetInitUnit_AimEq_GetCastNumber(int32 Unit, int32 Slot);

// The recipe key that turns the worn piece into the wanted one, -1 none.
int32 AimEquipment_SetAim_SelectCustomiseWay(int32 WornKey, int32 AimKey);
int32 AimEquipment_SetAim_SelectCustomiseWay_ImproFirst(int32 WornKey, int32 AimKey);
int32 AimEquipment_SetAim_SelectCustomiseWay_CreateOnly(int32 AimKey);
int32 AimEquipment_SetAim_SelectCustomiseWay_Create(int32 AimKey);
int32 AimEquipment_SetAim_SelectCustomiseWay_Impro(int32 AimKey);
int32 AimEquipment_SetAim_SelectCustomiseWay_GetTempWork();
int32 AimEquipment_SetAim_SelectCustomiseWay_GetTempWork_Create();
int32 AimEquipment_SetAim_SelectCustomiseWay_GetTempWork_Create_GetLvMax();
int32 AimEquipment_SetAim_SelectCustomiseWay_GetTempWork_Create_GetLvMaxCount(int32 Level);
int32 AimEquipment_SetAim_SelsectCustomiseWay_GetTempWork_Create_Raw(int32 Level, int32 N);
int32 AimEquipment_SetAim_SelectCustomiseWay_GetTempWork_Impro();
int32 AimEquipment_SetAim_SetCustomise(int32 Unit, int32 Slot);
// 1 when one of the recipe's materials may not be bought.
int32 AimEquipment_SetAim_SelectCustomiseWay_Impro_CheckNoBuy(int32 RecipeKey);
int32 AimEquipment_SetAim_CheckMaterialIsNoBuy(int32 Key);
int32 AimEquipment_GetNeedCustomiseMaterial(int32 Way, int32 I);
int32 AimEquipment_GetNeedCustomiseMaterialNum(int32 Way, int32 I);
// The base piece of the slot's way when it is an improvement, -1 otherwise.
int32 AimEquipment_GetNeedBaseEq(int32 Unit, int32 Slot);
int32 AimEquipment_GetNeedBaseEq_Raw(int32 RecipeRow);

int32 AimEquipment_SetAim_SetInitShortMaterial(int32 Unit, int32 Slot);
int32 AimEquipment_SetAim_SetNeedMaterial(int32 Unit, int32 Slot);
int32 AimEquipment_SetAim_SetNeedMaterialNum(int32 Unit);
int32 AimEquipment_SetAim_SetNeedMaterialNum_Raw(int32 Unit, int32 Key, int32 Slot);
int32 AimEquipment_SetAim_SetNeedMaterialNum_MainAndSub(int32 Unit, int32 Key);
int32 AimEquipment_SetAim_SetNeedMaterialNum_PreferMain(int32 Unit, int32 Key);
int32 AimEquipment_SetAim_SetNeedMaterialNum_PreferSub(int32 Unit, int32 Key);
// 0, 2 or 3.
int32 AimEquipment_GetMaterialHelpType(int32 Unit, int32 Slot);

int32 AimEquipment_SetAim_SetNewAimWeapon(int32 Unit, int32 Slot);
int32 AimEquipment_SetAim_SetNewAimWeapon_NextCast(int32 Unit, int32 Slot);
int32 AimEquipment_SetAim_SetNewAimWeapon_ChangedAimType(int32 Unit);
int32 AimEquipment_SetInitUnit_AimEq(int32 Unit);
int32 AimEquipment_SetInitUnit_AimEq_Raw(int32 Unit, int32 Slot);
int32 AimEquipment_SetInitUnit(int32 Unit);
int32 AimEquipment_SetInit();
int32 Script_AimEquipment_SetInit();
int32 AimEquipment_SetAim_PartyTalkCountReset(int32 Unit);

// Whether a piece is something a character aims for.
int32 AimEquipment_CheckIsAimWeapon_GetAimCast_Raw(int32 Unit, int32 Slot, int32 Row);
int32 AimEquipment_CheckIsAimWeapon_GetAimCast(int32 Unit, int32 Slot, int32 Key);
int32 AimEquipment_CheckIsAimWeapon(int32 Unit, int32 Key, int32 Level);
int32 AimEquipment_CheckIsAimWeapon2(int32 Unit, int32 Key, int32 Level);
int32 AimEquipment_CheckIsAimWeaponEX_Main(int32 Unit, int32 Key);
int32 AimEquipment_CheckIsAimWeaponEX_Sub(int32 Unit, int32 Key);
int32 AimEquipment_GetAimAccessoryType_Raw(int32 Row);
int32 AimEquipment_GetAimAccessoryType(int32 Unit, int32 Type, int32 Slot);
int32 AimEquipment_ChangeEq_Accessory_CheckAimType(int32 Unit, int32 Slot, int32 Row);

// ---------------------------------------------------------------------------
// Selling, buying and changing equipment.

// The aim step of the party (only while AIM_STEP_FLAG is 1); -1.
int32 AimEquipment();
int32 Script_AimEquipment();
// The step of one character: 1 when it bought materials.
int32 AimEquipment_Raw(int32 Unit);
int32 AimEquipment_IsTargetUnit(int32 Unit);
int32 AimEquipment_RefreshItemGetLog();
int32 AimEquipment_SellMode_GetHelpMode(int32 Unit, int32 Slot);
int32 AimEquipment_SellMode_HelpModeSet(int32 Unit);
int32 AimEquipment_SellMode_CheckBuyUnit(int32 Unit);
int32 AimEquipment_SellMode_LotIsBuy();
int32 AimEquipment_SellMode_SetBattleCount_All();
int32 AimEquipment_SellMode_GetMoney_SellNotNeedMaterial(int32 Unit);
int32 AimEquipment_SellMode_GetMoney_Raw(int32 Unit);
int32 AimEquipment_SellMode_GetMoney(int32 Unit);
int32 AimEquipment_SellMode_GetMoney_SellItem(int32 Unit, int32 Key, int32 Count);
int32 AimEquipment_SellMode_CheckCanBuy(int32 Key, int32 Mode);
int32 AimEquipment_SellMode_CheckCanBuyMaterial(int32 Unit, int32 Slot);
int32 AimEquipment_SellMode_BuyMaterial(int32 Unit, int32 Slot);
// Discount 0 halves the buy price, 1 takes a fifth.
int32 AimEquipment_SellMode_BuyMaterial_Raw(int32 Unit, int32 Slot, int32 Key, int32 Count, int32 Discount);
int32 AimEquipment_SellMode_SetShortMoney(int32 Unit, int32 Slot);
int32 AimEquipment_SellMode_SetShortMoney_BaseEq(int32 Unit, int32 Slot);
int32 AimEquipment_SellMode_SetShortMoney_BaseEq_Raw(int32 Unit, int32 Slot, int32 Key);
int32 AimEquipment_SellMode_SetShortMoney_Material(int32 Unit, int32 Slot);
int32 AimEquipment_SellMode_SetShortMoney_Fix(int32 Unit, int32 Slot);
int32 AimEquipment_ChangeEq(int32 Unit, int32 Slot);
int32 AimEquipment_ChangeEq_Create(int32 Unit, int32 Slot);
int32 AimEquipment_ChangeEq_Impro(int32 Unit, int32 Slot);
int32 AimEquipment_ChangeEq_UseMaterial(int32 Unit, int32 Way);
int32 AimEquipment_ChangeEq_ExeChange(int32 Unit, int32 Slot, int32 Key, int32 Level, int32 Exp);
int32 AimEquipment_ChangeEq_Accessory(int32 Unit, int32 Slot);
int32 AimEquipment_ChangeEq_Accessory_GetRankMax();
// 1 when the character paid the accessory's price (refused: money short).
int32 AimEquipment_ChengeEq_Accessory_CheckMoney(int32 Unit, int32 Row);
int32 AimEquipment_CheckCanBuy_Acc(int32 Key);
int32 AimEquipment_CheckCanBuy(int32 Key);
int32 AimEquipment_CheckAlreadyGetMaterial(int32 Key);
int32 AimEquipment_FieldReward_GetMaterial(int32 Key, int32 Count);
int32 AimEquipment_GetMaterial_Raw(int32 Unit, int32 Key, int32 Count);
