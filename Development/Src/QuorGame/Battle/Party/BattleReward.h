// The rewards of a battle: the reward work (t_battle_reward, one slot per
// item, the first slot holding item -1 ends the list), the drops of dead
// monsters, the victory bonus, the break lotteries of monster items, the
// money of the battle, the reservation of slots by party characters and the
// hand-out of the reserved slots.
//
// A slot's aim cast is a signed byte: 0 and up a cast of the character's aim,
// REWARD_AIM_CAST_UPGRADE (stored 254) an upgrade of the weapon in hand,
// REWARD_AIM_CAST_EXTRA (stored 255) an extra aim.
#pragma once

#include "Platform/Core/CoreTypes.h"

inline constexpr int32 REWARD_AIM_CAST_UPGRADE = -2;
inline constexpr int32 REWARD_AIM_CAST_EXTRA = -1;
// Most pieces of one stack item in a slot; most pieces of a broken-item
// lottery's fall-back item.
inline constexpr int32 REWARD_PIECES_MAX = 100;
inline constexpr int32 REWARD_BREAK_FALLBACK_MAX = 99;
// Game work value that lets the party characters reserve rewards.
inline constexpr int32 REWARD_RESERVE_FLAG = 108108;

// The work.
int32 BattleReward_InitRewardWork();
int32 Script_BattleReward_InitRewardWork();
int32 BattleReward_InitUnitIsReservedFlag();
// Rows of t_battle_reward; the slots before the first free one.
int32 BattleReward_GetSlotCount();
int32 BattleReward_GetUsedSlotCount();

// Drops of a dead battle unit: 1 when a monster item was written, else 0.
int32 BattleReward_Lot(int32 Unit);
int32 Script_BattleReward_Lot(int32 Unit);
// Steps by unit_battle_monster row; the writes give 1 for a monster item.
int32 BattleReward_MoneyDrop(int32 Monster);
int32 BattleReward_MoneyDrop_Raw(int32 Monster);
int32 BattleReward_SurelyDropItem(int32 Monster);
int32 BattleReward_LotNormal(int32 Monster);
int32 BattleReward_LotSpecial(int32 Monster);
int32 BattleReward_WriteLotItem(int32 Item, int32 Level, int32 Count, int32 Percent);
int32 BattleReward_CountLotItem();
// The slot an item goes into (-1 none): equipment the first free slot, other
// items the first free slot or the first holding the item with the same
// break flag that may be merged into.
int32 BattleReward_FindWriteSlot(int32 Item, int32 bBreak);
int32 BattleReward_WriteRewardWork(int32 Slot, int32 Item, int32 Level, int32 Count, int32 bBreak,
                                   int32 bNoMerge, int32 bSureDrop, int32 bBonusTarget);
int32 BattleReward_IsItemMons(int32 Slot);
int32 BattleReward_GetRewardNum(int32 Slot);
int32 BattleReward_GetIsBreakFlag(int32 Slot);

// The define_battle_sys_idodds row: the first whose defeat_count is at least
// N, else the last (0 for an empty table); without N the row for the enemies
// defeated so far + 1.
int32 BattleReward_GetSlabel_define_battle_sys_idodds_Raw(int32 N);
int32 BattleReward_GetSlabel_define_battle_sys_idodds();

// The victory bonus.
int32 BattleReward_GetBonus();
int32 Script_BattleReward_GetBonus();
int32 BattleReawrd_GetBonus_GetTargetSlotCount();
int32 BattleReawrd_GetBonus_GetBonusTarget(int32 N);
int32 BattleReward_GetBonus_GetBonusCount(int32 Row);
int32 BattleReward_GetBonus_GetBonusCountMax(int32 Row);

// Money of the battle (with the defeat correction) and the part of it that
// the correction adds; adding money to the party (-1 for a negative amount).
int32 BattleReward_GetMoney();
int32 Script_BattleReward_GetMoney();
int32 BattleReward_MoneyBonus();
int32 Script_BattleReward_MoneyBonus();
int32 BattleReward_MoneyBonus_GetDefeatHosei(int32 Row);
int32 Script_BattleReward_AddMoney(int32 Amount);

// Break lotteries of monster items (t_battle_reward_break_mons rows, four
// positions each) and breaking a monster item in the reward window (0 done
// or nothing to break, 1 bad slot).
int32 BattleReward_MonsLot();
int32 Script_BattleReward_MonsLot();
int32 BattleReward_MonsLot_DoLot(int32 MonsRow, int32 BreakRow);
int32 BattleReward_MonsLot_ReLot(int32 Slot);
int32 BattleReward_BreakMons(int32 Slot);
int32 Script_BattleReward_BreakMons(int32 Slot);
int32 BattleReward_BreakMons_Raw(int32 Slot);
int32 BattleReward_BreakMons_DecItemNum(int32 Slot);
int32 BattleReward_GetBreakMonsWorkLinkId(int32 Slot);
int32 BattleReward_SetBreakMonsWorkLinkId(int32 Slot, int32 BreakRow);
// Lottery K (1-4) of an item_mons row.
int32 BattleReward_GetBreakMonsItem(int32 MonsRow, int32 K);
int32 BattleReward_GetBreakMonsItemOdds(int32 MonsRow, int32 K);
int32 BattleReward_GetBreakMonsItemNumMax(int32 MonsRow, int32 K);
int32 BattleReward_MonsLot_GetItem(int32 BreakRow, int32 Position);
int32 BattleReward_MonsLot_SetItem(int32 BreakRow, int32 Position, int32 Item);
int32 BattleReward_MonsLot_GetItemNum(int32 BreakRow, int32 Position);
int32 BattleReward_MonsLot_SetItemNum(int32 BreakRow, int32 Position, int32 Count);
int32 BattleReward_MonsLot_AddItem(int32 BreakRow, int32 Item, int32 Max);
int32 BattleReward_MonsLot_AddItemNum(int32 BreakRow, int32 Position, int32 Max, int32 Add);
int32 BattleReward_MonsLot_FindWriteDim(int32 BreakRow, int32 Item);
int32 BattleReward_MonsLot_FindVoidWorkId();
int32 BattleReward_MonsLot_IsNoItem(int32 BreakRow);
int32 BattleReward_MonsLot_InitBreakMonsWork();
int32 BattleReward_MonsLot_InitBreakMonsWork_OneSlot(int32 BreakRow);
int32 BattleReward_SetBreakMonsMaterialLog();

// The other characters' share: the sell value of the battle's materials and
// tools, added to the money of every fighting character but the hero.
int32 BattleReward_NpcGetMoney();
int32 BattleReward_NpcGetMoney_CalcMoney();
int32 BattleReward_NpcGetMoney_CheckUnit(int32 Unit);
int32 BattleReward_NpcGetMoney_CheckSellItem(int32 Item);

int32 Script_BattleReward_Steal(int32 Slot);

// ---------------------------------------------------------------------------
// Reservation of reward slots by party characters (t_unit_param rows). Slot
// kinds of a reservation: 0 main, 1 sub, 2 accessory 1, 3 accessory 2, 4
// monster item; -1 a material (no flag).

// The victory step: reserves only while the reserve game work value is 1.
int32 BattleReward_SetReserve();
int32 Script_BattleReward_SetReserve();
// Equipment: the candidates go to the aim work list with priority level +
// 20 x rank, and are reserved from the highest priority down.
int32 BattleReward_SetReserve_EqNew();
int32 BattleReward_SetReserve_EqNew_SetUpAimEqTempWork();
int32 BattleReward_SetReserve_EqNew_SetUpReserve();
int32 BattleReward_SetReserve_EqNew_SetUpReserve_Weapon(int32 TempRow);
int32 BattleReward_SetReserve_EqNew_SetUpReserve_Weapon_Raw(int32 Character, int32 TempRow, int32 Eor,
                                                            int32 bMember);
// The six tries of a weapon, in order: 1 when a candidate was written.
int32 BattleReward_SetReserve_EqNew_SetUpReserve_Weapon_MainAimEq(int32 Character, int32 TempRow, int32 Eor,
                                                                  int32 bMember);
int32 BattleReward_SetReserve_EqNew_SetUpReserve_Weapon_SubAimEq(int32 Character, int32 TempRow, int32 Eor,
                                                                 int32 bMember);
int32 BattleReward_SetReserve_EqNew_SetUpReserve_Weapon_MainNowEq(int32 Character, int32 TempRow, int32 Eor,
                                                                  int32 bMember);
int32 BattleReward_SetReserve_EqNew_SetUpReserve_Weapon_SubNowEq(int32 Character, int32 TempRow, int32 Eor,
                                                                 int32 bMember);
int32 BattleReward_SetReserve_EqNew_SetUpReserve_Weapon_MainAimEqEx(int32 Character, int32 TempRow, int32 Eor,
                                                                    int32 bMember);
int32 BattleReward_SetReserve_EqNew_SetUpReserve_Weapon_SubAimEqEx(int32 Character, int32 TempRow, int32 Eor,
                                                                   int32 bMember);
int32 BattleReward_SetReserve_EqNew_SetUpReserve_Accessory(int32 TempRow);
int32 BattleReward_SetReserve_EqNew_SetUpReserve_Accessory_Raw(int32 Character, int32 TempRow);
int32 BattleReward_SetReserve_EqNew_SetUpReserve_Accessory_CheckIsTargetAcce(int32 Character, int32 Item,
                                                                             int32 Slot);
int32 BattleReward_SetReserve_EqNew_SetUpReserve_Raw(int32 TempRow);
int32 BattleReward_SetReserve_EqNew_IsTarget(int32 Item);
int32 BattleReward_SetReserve_EqNew_SetUpReserve_IsTargetUnit(int32 Character);
// Materials.
int32 BattleReward_SetReserve_Item();
int32 BattleReward_SetReserve_Item_Raw(int32 Slot, int32 Item);
int32 BattleReward_SetReserve_ItemMaterial(int32 Slot, int32 Item);
int32 BattleReward_SetReserve_ItemMaterial_Raw(int32 Character, int32 Item);
int32 BattleReward_SetReserve_ItemMaterial_Set(int32 Slot, int32 Character, int32 Item, int32 Count);
int32 BattleReward_SetReserve_ItemMaterial_SetMain(int32 Slot, int32 Character, int32 Item, int32 Count);
int32 BattleReward_SetReserve_ItemMaterial_SetSub(int32 Slot, int32 Character, int32 Item, int32 Count);
int32 BattleReward_SetReserve_ItemMaterial_SetMainAndSub(int32 Slot, int32 Character, int32 Item,
                                                         int32 Count);
int32 BattleReward_SetReserve_ItemMaterial_SetNormal(int32 Slot, int32 Character, int32 Side, int32 Item,
                                                     int32 Count);
int32 BattleReward_SetReserve_ItemMaterial_SetSellMode(int32 Slot, int32 Character, int32 Side, int32 Item,
                                                       int32 Count);
int32 BattleReward_SetReserve_ItemMaterial_SetHalfSellMode(int32 Slot, int32 Character, int32 Side,
                                                           int32 Item, int32 Count);
// Claim message types: 0 not enough, 1 a step on, 2 the aim complete, 102
// the other side's aim complete (message of type 2); -1 none.
int32 BattleReward_SetReserve_ItemMaterial_GetReserveMesType(int32 Character, int32 Side, int32 Item,
                                                             int32 Count);
int32 BattleReward_SetReserve_ItemMaterial_GetReserveMesType_SellMode(int32 Character, int32 Side, int32 Item,
                                                                      int32 Count);
int32 BattleReward_SetReserve_ItemMaterial_GetReserveMesType_HalfSellMode(int32 Character, int32 Side,
                                                                          int32 Item, int32 Count);
int32 BattleReward_SetReserve_ItemMaterial_GetReserveName(int32 Character, int32 Side, int32 Type,
                                                          int32 Item);
int32 BattleReward_SetReserve_ItemMaterial_CheckOtherFull_Main(int32 Character, int32 Item);
int32 BattleReward_SetReserve_ItemMaterial_CheckOtherFull_Sub(int32 Character, int32 Item);
// The choice among the candidates: fighters before the others, then the
// highest eagerness, then a uniform draw.
int32 BattleReward_SetReserve_SelectUnit();
int32 BattleReward_SetReserve_SelectReserveUnitWorkSlot();
int32 BattleReward_SetReserve_SelectUnit_CheckBtlMember();
int32 BattleReward_SetReserve_SelectUnit_GetHighestEOR(int32 bMember);
int32 BattleReward_SetReserve_SelectUnit_GetHighestEORCount(int32 bMember, int32 Eor);
int32 BattleReward_SetReserve_SelectUnit_Raw(int32 bMember, int32 Eor, int32 N);
int32 BattleReward_SetReserve_SelectReserveUnitWorkSlot_Raw(int32 bMember, int32 Eor, int32 N);
// The candidate work and the slot's reservation fields.
int32 BattleReward_SetReserve_InitBtlRewardReserve();
int32 BattleReward_SetReserve_SetReserveWork(int32 Character, int32 Slot);
int32 BattleReward_SetReserve_WriteReserveWork(int32 Character, int32 Slot, int32 bMember, int32 Eor,
                                               int32 Row);
int32 BattleReward_SetReserve_FindVoidReserveUnitSlot();
int32 BattleReward_SetReserve_GetReserveEqSlot(int32 Character);
int32 BattleReward_SetReserve_WriteReserve(int32 Slot, int32 Character, int32 Mes, int32 Name, int32 Mes2,
                                           int32 Last);
int32 BattleReward_SetReserve_EqNew_SetUpReserve_SetUnitAimInfo_BtlRewardReserve(int32 Row, int32 AimSlot,
                                                                                 int32 AimCast);
int32 BattleReward_SetReserve_EqNew_SetUpReserve_SetUnitAimInfo_BtlReward(int32 Slot, int32 AimSlot,
                                                                          int32 AimCast);
int32 BattleReward_SetReserve_SetReservedFlag(int32 Character, int32 Slot);
int32 BattleReward_SetReserve_GetReservedFlag(int32 Character, int32 Slot);
// Getters.
int32 BattleReward_SetReserve_GetEOR(int32 Character);
int32 BattleReward_SetReserve_GetEOR_Raw(int32 Pc);
int32 BattleReward_SetReserve_IsBtlMember(int32 Character);
int32 BattleReward_SetReserve_GetMesId(int32 Character, int32 Type);
int32 BattleReward_SetResrve_GetSlable_unit_growth_lootmeg(int32 Character);
int32 BattleReward_SetResrve_GetSlable_unit_growth_lootmeg_Raw(int32 Pc);
int32 BattleReward_SetReserve_GetNeedItemNum(int32 Character, int32 Item);
int32 BattleReward_SetReserve_GetNeedItemNum_Main(int32 Character, int32 Item);
int32 BattleReward_SetReserve_GetNeedItemNum_Sub(int32 Character, int32 Item);
int32 BattleReward_SetReserve_GetUnitEqLv(int32 Character, int32 Slot);
int32 BattleReward_SetReserve_GetUnitEqLv_Raw(int32 Weapon);
int32 BattleReward_SetReserve_GetNotTargetFlag(int32 Item);
int32 BattleReward_SetReserve_GetNotTargetFlag_Raw(int32 Row);
int32 BattleReward_SetReserve_GetRewardItem(int32 Slot);
int32 BattleReward_SetReserve_GetRewardItemLv(int32 Slot);
int32 BattleReward_SetReserve_GetAimEqSlot(int32 Slot);
int32 BattleReward_SetReserve_GetAimCast(int32 Slot);
int32 BattleReward_SetReserve_ReserveUnitWork_GetUnitId(int32 Row);
int32 BattleReward_SetReserve_ReserveUnitWork_GetAimEqSlot(int32 Row);
int32 BattleReward_SetReserve_ReserveUnitWork_GetAimEqCast(int32 Row);
// The older reservation by level (weapons from level 9 down, accessories from
// the highest rank down), kept beside the aim-driven one; the victory step
// does not use it. EqWeaponAim gives 1 when it reserved the slot; Side 0
// tries the aims, Side 1 the pieces in hand at a lower level. GetSecondRank
// is the highest accessory rank below Above, -2 none.
int32 BattleReward_SetReserve_EqWeapon();
int32 BattleReward_SetReserve_EqWeaponAim(int32 Slot, int32 Side);
int32 BattleReward_SetReserve_EqWeaponAim_Raw(int32 Character, int32 Side, int32 Item, int32 Level);
int32 BattleReward_SetReserve_EqWeapon_CheckMainTwoHanded(int32 Character);
int32 BattleReward_SetReserve_EqAccessory();
int32 BattleReward_SetReserve_EqAccessory_GetSecondRank(int32 Above);
int32 BattleReward_SetReserve_EqAccessory_Raw(int32 Slot, int32 Item, int32 Rank);
// The hero takes a slot in the reward window: 1 for a slot outside the work.
int32 BattleReward_SetReserve_GetQuor(int32 Slot);
int32 Script_BattleReward_SetReserve_GetQuor(int32 Slot);

// ---------------------------------------------------------------------------
// Hand-out of the reserved slots when the reward window closes: 0 when the
// last handled slot was handed out, 1 otherwise.
int32 BattleReward_SetReserve_GetPersonal();
int32 Script_BattleReward_SetReserve_GetPersonal();
int32 BattleReward_SetReserve_GetPersonal_Raw(int32 Slot);
int32 BattleReward_SetReserve_GetPersonal_EqNew(int32 Character, int32 Item, int32 Level, int32 AimSlot,
                                                int32 AimCast);
int32 BattleReward_SetReserve_GetPersonal_WeaponNew(int32 Character, int32 Item, int32 Level, int32 AimSlot,
                                                    int32 AimCast);
int32 BattleReward_SetReserve_GetPersonal_SetEq_WeaponNew(int32 Character, int32 Slot, int32 Item,
                                                          int32 Level, int32 AimCast);
int32 BattleReward_SetReserve_GetPersonal_SetEq_WeaponNew_Raw(int32 Character, int32 Slot, int32 Item,
                                                              int32 Level, int32 Exp, int32 AimCast,
                                                              int32 bCheck);
int32 BattleReward_SetReserve_GetPersonal_ChangeEqNew(int32 Character, int32 Slot, int32 Item, int32 Level,
                                                      int32 Exp, int32 AimCast);
// The older hand-out (debug tools): the same steps by equipment slot, without
// the aim casts and the sub aim's money.
int32 BattleReward_SetReserve_GetPersonal_Eq(int32 Character, int32 Item, int32 Level, int32 Slot);
int32 BattleReward_SetReserve_GetPersonal_Weapon(int32 Character, int32 Item, int32 Level, int32 Slot);
int32 BattleReward_SetReserve_GetPersonal_SetEq_Weapon(int32 Character, int32 Slot, int32 Item, int32 Level);
int32 BattleReward_SetReserve_GetPersonal_SetEq_Weapon_Raw(int32 Character, int32 Slot, int32 Item,
                                                           int32 Level, int32 Exp, int32 bCheck);
int32 BattleReward_SetReserve_GetPersonal_ChangeEq(int32 Character, int32 Slot, int32 Item, int32 Level,
                                                   int32 Exp);
int32 BattleReward_SetReserve_GetPersonal_Accessory(int32 Character, int32 Item);
int32 BattleReward_SetReserve_GetPersonal_Item(int32 Character, int32 Item, int32 Count);
int32 BattleReward_SetReserve_GetPersonal_FixShortMoney(int32 Character, int32 Item, int32 Count);
int32 BattleReward_SetReserve_GetPersonal_ConvertMainSub(int32 Slot);
int32 BattleReward_SetReserve_GetPersonal_ConvertMainSub_MainSlotGet(int32 Slot);
int32 BattleReward_SetReserve_GetPersonal_ConvertMainSub_SubSlotGet(int32 Slot);
int32 BattleReward_SetReserve_GetPersonal_CheckIsGetSlot(int32 Character, int32 AimSlot, int32 bCheck);
int32 BattleReward_SetReserve_GetPersonal_ChangeEq_SetCastNumber(int32 Character, int32 Slot, int32 Cast);
int32 BattleReward_SetReserve_GetPersonal_SetEq_GetUnitEqSlot(int32 Character, int32 Slot);
int32 BattleReward_SetReserve_GetPersonal_SetEq_Acce(int32 Character, int32 Slot, int32 Item);
int32 BattleReward_SetReserve_GetPersonal_ClearWeapon(int32 Character, int32 Slot);
