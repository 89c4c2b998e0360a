// Services of the party, equipment, growth and reward code that the battle
// calculation, the damage application and the battle rank call. Least bodies
// until that code is built, all in BattlePartyStandIns.cpp: the rank
// experience lives in t_system_work; the rest are stand-ins (BattleStandIn.h)
// that answer their default.
#pragma once

#include "Development/Src/QuorGame/Battle/Common/BattleStandIn.h"
#include "Development/Src/QuorGame/Battle/Party/MonsterKillCount.h"
#include "Development/Src/QuorGame/Battle/Party/PartyModels.h"
#include "Development/Src/QuorGame/Battle/Party/PlayerUnion.h"
#include "Development/Src/QuorGame/Battle/Party/PlayerUnionEntry.h"
#include "Development/Src/QuorGame/Battle/Party/PlayerUnitParam.h"
#include "Development/Src/QuorGame/Battle/Party/SkillGrowth.h"
#include "Development/Src/QuorGame/Battle/Party/SystemWork.h"
#include "Development/Src/QuorGame/Battle/Party/EquipmentData.h"
#include "Development/Src/QuorGame/Battle/Party/EquipmentLevel.h"
#include "Development/Src/QuorGame/Battle/Party/EquipmentModel.h"
#include "Development/Src/QuorGame/Battle/Party/EquipmentStyle.h"
#include "Development/Src/QuorGame/Battle/Party/ItemKey.h"
#include "Development/Src/QuorGame/Battle/Party/EquipCheck.h"
#include "Development/Src/QuorGame/Battle/Party/PartyItems.h"
#include "Development/Src/QuorGame/Battle/Party/PlayerUnitEquip.h"
#include "Development/Src/QuorGame/Battle/Party/PartySet.h"
#include "Development/Src/QuorGame/Battle/Party/BattleReward.h"
#include "Development/Src/QuorGame/Battle/Party/RewardItems.h"
#include "Development/Src/QuorGame/Battle/Party/UnitPreset.h"
#include "Development/Src/QuorGame/Battle/Party/UnitGrowth.h"
#include "Development/Src/QuorGame/Battle/Party/ClassChange.h"
#include "Development/Src/QuorGame/Battle/Party/GuildAdventure.h"
#include "Development/Src/QuorGame/Battle/Party/GuildEmploy.h"
#include "Development/Src/QuorGame/Battle/Party/ShopGoods.h"
#include "Development/Src/QuorGame/Battle/Party/TradeStock.h"

// X(Name, default answer, (parameters), arguments...). ItemCheck_CountPartyItemNum
// is the party's stock of the item of a global key. The PlayerUnion and
// PlayerUnit calls recompute a party union's (t_union_param row) or a
// character's (t_unit_param row) formation impressions and parameters.
// CalcEquipmentWeight is the total weight of a character's equipment.
#define VDK_PARTY_STANDINS(X)                                                                                \
    VDK_PARTY_ITEM_STANDINS(X)                                                                               \
    VDK_PARTY_UNION_STANDINS(X)                                                                              \
    VDK_PARTY_UNIT_STANDINS(X)                                                                               \
    VDK_PARTY_SKILL_STANDINS(X)                                                                              \
    VDK_PARTY_FLOW_STANDINS(X)                                                                               \
    VDK_PARTY_AIM_STANDINS(X)

// What the battle flow asks of the growth, reward and item code at
// battle entry, while sequences play and at the battle's end.
// SetOffDoneFlag is 0 when the action still grows the unit; ChanceMeEffectOn
// 1 when the unit's magic chance effect should play.
#define VDK_PARTY_FLOW_STANDINS(X)                                                                           \
    X(Script_AimEquipment_SetAim_CountAttack, -1, (int32 Unit, int32 Action), Unit, Action)                  \
    X(PartyTalk_Count_All, -1, ())

// What the reward code and the logic helpers ask of the equipment aims. By
// character (t_unit_param row): GetCastNumber the weapon slot (0 main, 1 sub)
// of an aim cast, -1 none; GetAimWeapon_Raw the equipment_data row a cast
// wants; CheckIsAimWeapon_GetAimCast the cast of the slot's aim that an item
// meets (-1 none); CheckIsAimWeaponEX_* 1 for an extra aim of the slot;
// CheckIsNowEqHighLevel 1 when the slot holds the item below the level;
// GetAimAccessoryType the aimed accessory type of slot 2 or 3 for an aim type;
// the have slots (1-8) of personal items and the short slots of the aims'
// materials;
// GetNeedBaseEq the base weapon an aim side still needs (-1 none); the
// bookkeeping of needed materials and money; CheckNoBuy non-zero to leave an
// improvement (outlet_customise_improving key) out.
#define VDK_PARTY_AIM_STANDINS(X)                                                                            \
    X(AimEquipment_GetCastNumber, -1, (int32 C, int32 Cast), C, Cast)                                        \
    X(AimEquipment_GetAimWeapon_Raw, -1, (int32 C, int32 Slot, int32 AimType, int32 Cast), C, Slot, AimType, \
      Cast)                                                                                                  \
    X(AimEquipment_SetAim_SelectCustomiseWay_Impro_CheckNoBuy, 0, (int32 Key), Key)                          \
    X(AimEquipment_CheckIsAimWeapon_GetAimCast, -1, (int32 C, int32 Slot, int32 Key), C, Slot, Key)          \
    X(AimEquipment_CheckIsAimWeaponEX_Main, 0, (int32 C, int32 Key), C, Key)                                 \
    X(AimEquipment_CheckIsAimWeaponEX_Sub, 0, (int32 C, int32 Key), C, Key)                                  \
    X(AimEquipment_CheckIsNowEqHighLevel, 0, (int32 C, int32 Slot, int32 Key, int32 Level), C, Slot, Key,    \
      Level)                                                                                                 \
    X(AimEquipment_GetAimAccessoryType, -1, (int32 C, int32 Type, int32 Slot), C, Type, Slot)                \
    X(AimEquipment_GetHaveSlot, -1, (int32 C, int32 Key), C, Key)                                            \
    X(AimEquipment_FindVoidUnitItemSlot, -1, (int32 C), C)                                                   \
    X(AimEquipment_SetHaveItem, -1, (int32 C, int32 Slot, int32 Key), C, Slot, Key)                          \
    X(AimEquipment_AddHaveNum, -1, (int32 C, int32 Slot, int32 Count), C, Slot, Count)                       \
    X(AimEquipment_GetShortMaterialSlot, -1, (int32 C, int32 Side, int32 Key), C, Side, Key)                 \
    X(AimEquipment_GetShortNum_Raw, 0, (int32 C, int32 Slot), C, Slot)                                       \
    X(AimEquipment_GetNeedBaseEq, -1, (int32 C, int32 Side), C, Side)                                        \
    X(AimEquipment_SetAim_SetNeedMaterialNum, -1, (int32 C), C)                                              \
    X(AimEquipment_FixShortMoney, -1, (int32 C, int32 Money), C, Money)                                      \
    X(AimEquipment_FieldReward_GetMaterial, -1, (int32 Key, int32 Count), Key, Count)                        \
    X(AimEquipment_SellMode_HelpModeSet, -1, (int32 C), C)                                                   \
    X(AimEquipment_SellMode_SetShortMoney_BaseEq_Raw, -1, (int32 C, int32 Side, int32 Key), C, Side, Key)    \
    X(AimEquipment_SellMode_SetShortMoney_Material, -1, (int32 C, int32 Side), C, Side)                      \
    X(AimEquipment_SellMode_SetShortMoney_Fix, -1, (int32 C, int32 Side), C, Side)                           \
    X(AimEquipment_SellMode_GetMoney_SellNotNeedMaterial, -1, (int32 C), C)                                  \
    X(AimEquipment_SetAim_ChangeAimType, 0, (int32 C), C)                                                    \
    X(AimEquipment_SetAim_SetNewAimWeapon_ChangedAimType, -1, (int32 C), C)                                  \
    X(AimEquipment_SetAim_SetNewAimWeapon, -1, (int32 C, int32 Slot), C, Slot)

// Read-outs of the customise code that the item and equipment queries
// forward to: the break cost of an equipment_data row (-1 not breakable) and
// a parameter by kind of a customise-improve target or customise list row.
#define VDK_PARTY_ITEM_STANDINS(X)                                                                           \
    X(CustomiseBreak_GetBreakCost, -1, (int32 Row), Row)                                                     \
    X(CustomiseImpro_GetParam, -1, (int32 Row, int32 Kind), Row, Kind)                                       \
    X(Customise_GetParam, -1, (int32 Row, int32 Kind), Row, Kind)

// Equipment and party-union services of the unit parameters. SearchUnit is
// the slot 0-4 of a t_unit_param row in a t_union_param row (-1 absent); the
// ListTopMarkCtrl calls answer 1 when the mark changed.
#define VDK_PARTY_EQUIPMENT_STANDINS(X)

// Party unions entering and leaving a battle. GetEntryNo_from_SortId packs
// the party order (count in bits 24-27, t_union_param row of position j in
// bits 3j..3j+2); EntryUnion enters a t_union_param row as a battle union at
// a position and unit angle; PartySet_Add_Body adds a party set (a guest);
// The SkillGrowth calls teach the arts won by particular special battles.
#define VDK_PARTY_UNION_STANDINS(X)

// What a character's parameters ask of code not built yet: nothing now.
#define VDK_PARTY_UNIT_STANDINS(X)

// What skill growth asks of the re-emergence code: the re-emergence shares
// of reserve members.
#define VDK_PARTY_SKILL_STANDINS(X)                                                                          \
    X(PlayerUnit_GetReEmergenceExp_SkillEqStyle, -1, (int32 C, int32 Category, int32 Amount), C, Category,   \
      Amount)                                                                                                \
    X(PlayerUnit_GetReEmergenceExp_SkillEqCategory, -1, (int32 C, int32 Category, int32 Amount), C,          \
      Category, Amount)                                                                                      \
    X(PlayerUnit_GetReEmergenceExp_SkillMgcCategory, -1, (int32 C, int32 Category, int32 Amount), C,         \
      Category, Amount)                                                                                      \
    X(PlayerUnit_GetReEmergenceExp_SkillItemCategory, -1, (int32 C, int32 Category, int32 Amount), C,        \
      Category, Amount)                                                                                      \
    X(PlayerUnit_GetReEmergenceExp_SkillArts, -1, (int32 C, int32 Action, int32 Amount), C, Action, Amount)  \
    X(PlayerUnit_GetReEmergenceExp_SkillArtsDir, -1, (int32 C, int32 Action, int32 Amount), C, Action,       \
      Amount)                                                                                                \
    X(PlayerUnit_GetReEmergenceExp_SkillMagic, -1, (int32 C, int32 Action, int32 Amount), C, Action, Amount) \
    X(PlayerUnit_GetReEmergenceExp_SkillItem, -1, (int32 C, int32 Action, int32 Amount), C, Action, Amount)

VDK_PARTY_STANDINS(VDK_BATTLE_STANDIN_DECLARE)
