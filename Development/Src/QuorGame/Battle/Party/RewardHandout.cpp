// Hand-out of the reserved reward slots to their characters when the reward
// window closes.
#include "Development/Src/QuorGame/Battle/Common/BattleBuiltin.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Party/BattlePartyServices.h"
#include "Development/Src/QuorGame/Battle/Party/BattleReward.h"
#include "Development/Src/QuorGame/Battle/Party/EquipCheck.h"
#include "Development/Src/QuorGame/Battle/Party/EquipmentData.h"
#include "Development/Src/QuorGame/Battle/Party/EquipmentLevel.h"
#include "Development/Src/QuorGame/Battle/Party/EquipmentStyle.h"
#include "Development/Src/QuorGame/Battle/Party/ItemKey.h"
#include "Development/Src/QuorGame/Battle/Party/PartyData.h"
#include "Development/Src/QuorGame/Battle/Party/PlayerUnitEquip.h"
#include "Development/Src/QuorGame/Battle/Party/RewardWork.h"
#include "Development/Src/QuorGame/Battle/Party/SkillGrowth.h"
#include "Platform/Core/Math.h"
#include "Platform/Core/WrapMath.h"

namespace
{
constexpr int32 SlotMain = 0;
constexpr int32 SlotSub = 1;
constexpr int32 SlotAccessory1 = 2;
constexpr int32 SlotAccessory2 = 3;
constexpr int32 SubShortFirst = 5;

int32 _WornKey(const FUnitParamRow& C, int32 Side)
{
    const FWornWeaponRow* W = PartyData_WornWeapon(C, Side);
    return W ? W->km_eq_globalkey : -1;
}

// Another slot reserved by the same character for an aim side that the hero
// took; -1 none.
template <class P> int32 _HeroTakenSibling(int32 Slot, int32 AimSlot, P Also)
{
    const FRewardSlot* R = RewardWork_Slot(Slot);
    if (!R)
        return -1;
    const int32 Used = BattleReward_GetUsedSlotCount();
    for (int32 S = 0; S < Used; ++S)
    {
        const FRewardSlot& O = *RewardWork_Slot(S);
        if (S != Slot && O.km_rew_rsv_unit == R->km_rew_rsv_unit && O.km_rew_aim_slot == AimSlot &&
            O.km_rew_hero_taken == 1 && Also(O))
            return S;
    }
    return -1;
}

// A price share of the sub aim's needs: divided by 2 in mode 0, by 5 above
// mode 1, at least 1.
int64 _Share(int64 Price, int32 Mode)
{
    const int32 Divisor = Mode == 0 ? 2 : Mode > 1 ? 5 : 1;
    return Max<int64>(Price / Divisor, 1);
}

// The money the sub aim still needs, after the character's own money and
// the sell value of its surplus sub materials.
void _SubShortMoney(int32 Character, FUnitParamRow& C)
{
    C.km_need_money_sub = 0;
    const int32 Mode = C.km_need_money_mode_sub;
    int32 Need = 0;
    const int32 Base = AimEquipment_GetNeedBaseEq(Character, SlotSub);
    if (Mode != 0 && Base != -1 && Base != _WornKey(C, SlotSub))
        Need = PartyData_HoldMoney(Need + _Share(ItemCommon_GetBuyPrice(Base), Mode));
    FRewardNeed Needs[REWARD_NEED_COUNT];
    RewardWork_Needs(C, SlotSub, Needs);
    if (Mode > 1)
        for (int32 K = 0; K < REWARD_NEED_COUNT; ++K)
        {
            const int32 Short = AimEquipment_GetShortNum_Raw(Character, SubShortFirst + K);
            if (*Needs[K].Item != -1 && Short > 0)
            {
                const int64 Cost = int64(Short) * ItemCommon_GetBuyPrice(*Needs[K].Item);
                Need = PartyData_HoldMoney(Need + _Share(Cost, Mode));
            }
        }
    if (Mode == 0)
        return;
    Need = Max(appWrapSub(Need, C.km_money), 0);
    for (int32 K = 0; K < REWARD_NEED_COUNT; ++K)
    {
        const int32 Short = AimEquipment_GetShortNum_Raw(Character, SubShortFirst + K);
        if (*Needs[K].Item != -1 && Short < 0)
            Need = Max(PartyData_HoldMoney(Need + int64(Short) * ItemCommon_GetSellPrice(*Needs[K].Item)), 0);
    }
    C.km_need_money_sub = Need;
}
} // namespace

int32 BattleReward_SetReserve_GetPersonal_SetEq_GetUnitEqSlot(int32 Character, int32 Slot)
{
    const FUnitParamRow* C = PartyData_Character(Character);
    if (!C)
        return -1;
    return Slot == SlotMain ? C->km_eq_id_main : Slot == SlotSub ? C->km_eq_id_sub : -1;
}
BATTLE_FUNCTION(BattleReward_SetReserve_GetPersonal_SetEq_GetUnitEqSlot, 2)

int32 BattleReward_SetReserve_GetPersonal_ChangeEq_SetCastNumber(int32 Character, int32 Slot, int32 Cast)
{
    if (FUnitParamRow* C = PartyData_Character(Character))
    {
        if (Slot == SlotMain)
            C->km_aim_main = s_char(Cast);
        else if (Slot == SlotSub)
            C->km_aim_sub = s_char(Cast);
    }
    return -1;
}
BATTLE_FUNCTION(BattleReward_SetReserve_GetPersonal_ChangeEq_SetCastNumber, 3)

int32 BattleReward_SetReserve_GetPersonal_ClearWeapon(int32 Character, int32 Slot)
{
    const int32 Record = BattleReward_SetReserve_GetPersonal_SetEq_GetUnitEqSlot(Character, Slot);
    FWornWeaponRow* W = BattleRecord_FindRow<FWornWeaponRow>(PLANDTID_t_unit_equipment_weapon, Record);
    if (!W)
        return -1;
    Weapon_UnloadResident(Character, Slot);
    Battle_Builtin(EBuiltin::_Prog_ClearSheetIndex, 2, PLANDTID_t_unit_equipment_weapon, Record);
    W->km_eq_globalkey = -1;
    return -1;
}
BATTLE_FUNCTION(BattleReward_SetReserve_GetPersonal_ClearWeapon, 2)

int32 BattleReward_SetReserve_GetPersonal_SetEq_Acce(int32 Character, int32 Slot, int32 Item)
{
    FUnitParamRow* C = PartyData_Character(Character);
    if (!C || !Weapon_CheckAccessory(Item) || (Slot != SlotAccessory1 && Slot != SlotAccessory2))
        return 1;
    (Slot == SlotAccessory1 ? C->km_eq_accessory1 : C->km_eq_accessory2) = Item;
    return 0;
}
BATTLE_FUNCTION(BattleReward_SetReserve_GetPersonal_SetEq_Acce, 3)

int32 BattleReward_SetReserve_GetPersonal_Accessory(int32 Character, int32 Item)
{
    const FUnitParamRow* C = PartyData_Character(Character);
    if (!C)
        return 1;
    const int32 Type = Weapon_GetAcceAimType(Item);
    const int32 Rank = Weapon_GetEqRank(Item);
    const int32 Worn[] = {C->km_eq_accessory1, C->km_eq_accessory2};
    for (int32 Slot : {SlotAccessory1, SlotAccessory2})
        if (Type >= 0 && AimEquipment_GetAimAccessoryType(Character, C->km_aim_type, Slot) == Type &&
            Weapon_GetEqRank(Worn[Slot - SlotAccessory1]) < Rank)
            return BattleReward_SetReserve_GetPersonal_SetEq_Acce(Character, Slot, Item);
    return 1;
}
BATTLE_FUNCTION(BattleReward_SetReserve_GetPersonal_Accessory, 2)

int32 BattleReward_SetReserve_GetPersonal_CheckIsGetSlot(int32 Character, int32 AimSlot, int32 bCheck)
{
    if (!bCheck)
        return 0;
    const int32 Used = BattleReward_GetUsedSlotCount();
    for (int32 S = 0; S < Used; ++S)
    {
        const FRewardSlot& R = *RewardWork_Slot(S);
        if (R.km_rew_rsv_unit == Character && R.km_rew_aim_slot == AimSlot && R.km_rew_hero_taken == 0)
            return 1;
    }
    return 0;
}
BATTLE_FUNCTION(BattleReward_SetReserve_GetPersonal_CheckIsGetSlot, 3)

namespace
{
// The steps of a weapon change shared by the aim-driven hand-out and the
// older one, which leaves the aim casts and the sub aim's money alone.
int32 _ChangeEq(int32 Character, int32 Slot, int32 Item, int32 Level, int32 Exp, int32 AimCast, bool bAim)
{
    FUnitParamRow* C = PartyData_Character(Character);
    if (!C || (Slot != SlotMain && Slot != SlotSub))
        return 1;
    const bool bTwoHanded = Weapon_CheckTwoHanded(Character, Item) == 1;
    if (Slot == SlotSub)
    {
        if (bTwoHanded)
        {
            Battle_Assert(0, "Invalid Data! two_handed weapon is set for sub slot!");
            return 1;
        }
        if (Init_Unit_Equipment_Weapon_Raw(Character, SlotSub, Item, Level, Exp) != 0)
            return 1;
        if (bAim)
            C->km_aim_sub = s_char(AimCast);
        Battle_CallByName("L_UnitParam_SetAimWeaponID", -1, Character, SlotSub, Item);
        AimEquipment_SetAim_SetNewAimWeapon(Character, SlotSub);
    }
    else
    {
        if (Init_Unit_Equipment_Weapon_Raw(Character, SlotMain, Item, Level, Exp) != 0)
            return 1;
        if (bAim)
            C->km_aim_main = s_char(AimCast);
        C->km_aim_main_weapon_id = Item;
        if (bTwoHanded && _WornKey(*C, SlotSub) != -1)
        {
            BattleReward_SetReserve_GetPersonal_ClearWeapon(Character, SlotSub);
            if (bAim && AimCast >= -1)
                C->km_aim_sub = s_char(AimCast);
            C->km_aim_sub_weapon_id = -1;
        }
        if (AimEquipment_SetAim_ChangeAimType(Character))
            AimEquipment_SetAim_SetNewAimWeapon_ChangedAimType(Character);
        else
        {
            AimEquipment_SetAim_SetNewAimWeapon(Character, SlotMain);
            if (!ItemCheck_IsEquipment(_WornKey(*C, SlotSub)) &&
                Weapon_CheckTwoHanded(Character, C->km_aim_main_weapon_id) != 1)
                AimEquipment_SetAim_SetNewAimWeapon(Character, SlotSub);
        }
        C->km_phy_atk_count = 0;
        C->km_mgc_atk_count = 0;
    }
    AimEquipment_SellMode_GetMoney_SellNotNeedMaterial(Character);
    return 0;
}

int32 _SetEqWeapon(int32 Character, int32 Slot, int32 Item, int32 Level, int32 Exp, int32 AimCast,
                   int32 bCheck, bool bAim)
{
    FUnitParamRow* C = PartyData_Character(Character);
    if (!C)
        return 1;
    if (const int32 Result = _ChangeEq(Character, Slot, Item, Level, Exp, AimCast, bAim))
        return Result;
    // The weapon left in the other slot keeps its aim unless a reservation
    // for that slot is still to come.
    const int32 Other = Slot == SlotMain ? SlotSub : SlotMain;
    const int32 OtherKey = _WornKey(*C, Other);
    if (bAim && OtherKey != -1 &&
        !BattleReward_SetReserve_GetPersonal_CheckIsGetSlot(Character, Other, bCheck))
    {
        const int32 Cast = AimEquipment_CheckIsAimWeapon_GetAimCast(Character, Other, OtherKey);
        BattleReward_SetReserve_GetPersonal_ChangeEq_SetCastNumber(
            Character, Other, Cast == -1 ? REWARD_AIM_CAST_UPGRADE : Cast);
    }
    PlayerUnit_Set_EqStyle(Character);
    AimEquipment_SetAim_SetNeedMaterialNum(Character);
    AimEquipment_SellMode_HelpModeSet(Character);
    C->km_need_money_main = 0;
    const int32 ModeMain = C->km_need_money_mode_main;
    const int32 BaseMain = AimEquipment_GetNeedBaseEq(Character, SlotMain);
    if (ModeMain != 0 && BaseMain != -1 && BaseMain != _WornKey(*C, SlotMain))
        AimEquipment_SellMode_SetShortMoney_BaseEq_Raw(Character, SlotMain, BaseMain);
    if (ModeMain > 1)
        AimEquipment_SellMode_SetShortMoney_Material(Character, SlotMain);
    if (ModeMain != 0)
        AimEquipment_SellMode_SetShortMoney_Fix(Character, SlotMain);
    if (bAim)
        _SubShortMoney(Character, *C);
    return 0;
}

// A reserved piece of equipment into its slot; the character's parameters and
// equipment skills follow the change.
template <class W> int32 _Equip(int32 Character, int32 Item, int32 AimSlot, W Weapon)
{
    const FUnitParamRow* C = PartyData_Character(Character);
    if (!C || Weapon_GetNotAimFlag(Item) == 1)
        return 1;
    const int32 OldMain = _WornKey(*C, SlotMain);
    const int32 OldSub = _WornKey(*C, SlotSub);
    const int32 OldAccessory1 = C->km_eq_accessory1;
    const int32 OldAccessory2 = C->km_eq_accessory2;
    int32 Result = 1;
    switch (Weapon_GetEqCategory_from_Globalkey(Item))
    {
        case EQUIPMENT_CATEGORY_WEAPON:
        case EQUIPMENT_CATEGORY_SHIELD:
            if (AimSlot != SlotMain && AimSlot != SlotSub)
                return 1;
            Result = Weapon();
            break;
        case EQUIPMENT_CATEGORY_ACCESSORY:
            Result = BattleReward_SetReserve_GetPersonal_Accessory(Character, Item);
            break;
        default:
            return 1;
    }
    Battle_CallByName("PlayerUnit_UpdateParam_WhenEquipChange", -1, Character);
    SkillGrowth_ByChangeEquip(Character, OldMain, OldSub, OldAccessory1, OldAccessory2);
    return Result;
}
} // namespace

int32 BattleReward_SetReserve_GetPersonal_ChangeEqNew(int32 Character, int32 Slot, int32 Item, int32 Level,
                                                      int32 Exp, int32 AimCast)
{
    return _ChangeEq(Character, Slot, Item, Level, Exp, AimCast, true);
}
BATTLE_FUNCTION(BattleReward_SetReserve_GetPersonal_ChangeEqNew, 6)

int32 BattleReward_SetReserve_GetPersonal_SetEq_WeaponNew_Raw(int32 Character, int32 Slot, int32 Item,
                                                              int32 Level, int32 Exp, int32 AimCast,
                                                              int32 bCheck)
{
    return _SetEqWeapon(Character, Slot, Item, Level, Exp, AimCast, bCheck, true);
}
BATTLE_FUNCTION(BattleReward_SetReserve_GetPersonal_SetEq_WeaponNew_Raw, 7)

int32 BattleReward_SetReserve_GetPersonal_SetEq_WeaponNew(int32 Character, int32 Slot, int32 Item,
                                                          int32 Level, int32 AimCast)
{
    return BattleReward_SetReserve_GetPersonal_SetEq_WeaponNew_Raw(
        Character, Slot, Item, Level, Weapon_CalcExp_from_Globalkey(Item, Level), AimCast, 1);
}
BATTLE_FUNCTION(BattleReward_SetReserve_GetPersonal_SetEq_WeaponNew, 5)

int32 BattleReward_SetReserve_GetPersonal_WeaponNew(int32 Character, int32 Item, int32 Level, int32 AimSlot,
                                                    int32 AimCast)
{
    if (AimSlot != SlotMain && AimSlot != SlotSub)
        return 1;
    return BattleReward_SetReserve_GetPersonal_SetEq_WeaponNew(Character, AimSlot, Item, Level, AimCast);
}
BATTLE_FUNCTION(BattleReward_SetReserve_GetPersonal_WeaponNew, 5)

int32 BattleReward_SetReserve_GetPersonal_EqNew(int32 Character, int32 Item, int32 Level, int32 AimSlot,
                                                int32 AimCast)
{
    return _Equip(
        Character, Item, AimSlot,
        [=]
        { return BattleReward_SetReserve_GetPersonal_WeaponNew(Character, Item, Level, AimSlot, AimCast); });
}
BATTLE_FUNCTION(BattleReward_SetReserve_GetPersonal_EqNew, 5)

int32 BattleReward_SetReserve_GetPersonal_ChangeEq(int32 Character, int32 Slot, int32 Item, int32 Level,
                                                   int32 Exp)
{
    return _ChangeEq(Character, Slot, Item, Level, Exp, -1, false);
}
BATTLE_FUNCTION(BattleReward_SetReserve_GetPersonal_ChangeEq, 5)

int32 BattleReward_SetReserve_GetPersonal_SetEq_Weapon_Raw(int32 Character, int32 Slot, int32 Item,
                                                           int32 Level, int32 Exp, int32 bCheck)
{
    return _SetEqWeapon(Character, Slot, Item, Level, Exp, -1, bCheck, false);
}
BATTLE_FUNCTION(BattleReward_SetReserve_GetPersonal_SetEq_Weapon_Raw, 6)

int32 BattleReward_SetReserve_GetPersonal_SetEq_Weapon(int32 Character, int32 Slot, int32 Item, int32 Level)
{
    return BattleReward_SetReserve_GetPersonal_SetEq_Weapon_Raw(
        Character, Slot, Item, Level, Weapon_CalcExp_from_Globalkey(Item, Level), 1);
}
BATTLE_FUNCTION(BattleReward_SetReserve_GetPersonal_SetEq_Weapon, 4)

int32 BattleReward_SetReserve_GetPersonal_Weapon(int32 Character, int32 Item, int32 Level, int32 Slot)
{
    if (Slot != SlotMain && Slot != SlotSub)
        return 1;
    return BattleReward_SetReserve_GetPersonal_SetEq_Weapon(Character, Slot, Item, Level);
}
BATTLE_FUNCTION(BattleReward_SetReserve_GetPersonal_Weapon, 4)

int32 BattleReward_SetReserve_GetPersonal_Eq(int32 Character, int32 Item, int32 Level, int32 Slot)
{
    return _Equip(Character, Item, Slot,
                  [=] { return BattleReward_SetReserve_GetPersonal_Weapon(Character, Item, Level, Slot); });
}
BATTLE_FUNCTION(BattleReward_SetReserve_GetPersonal_Eq, 4)

int32 BattleReward_SetReserve_GetPersonal_FixShortMoney(int32 Character, int32 Item, int32 Count)
{
    const FUnitParamRow* C = PartyData_Character(Character);
    if (!C || appWrapAdd(C->km_need_money_main, C->km_need_money_sub) <= 0)
        return -1;
    const int32 Need = BattleReward_SetReserve_GetNeedItemNum(Character, Item);
    if (Need > 0 && Need < Count)
        Count -= Need;
    const int32 Price = ItemCommon_GetSellPrice(Item);
    if (Price > 0)
        AimEquipment_FixShortMoney(Character, PartyData_HoldMoney(int64(Count) * Price));
    return -1;
}
BATTLE_FUNCTION(BattleReward_SetReserve_GetPersonal_FixShortMoney, 3)

int32 BattleReward_SetReserve_GetPersonal_Item(int32 Character, int32 Item, int32 Count)
{
    int32 Have = AimEquipment_GetHaveSlot(Character, Item);
    if (Have < 0)
    {
        Have = AimEquipment_FindVoidUnitItemSlot(Character);
        if (Have >= 0)
            AimEquipment_SetHaveItem(Character, Have, Item);
    }
    if (Have < 0)
    {
        Battle_Assert(0, "Can't Find Void Slot in Unit Item! Invalid Program!");
        return 1;
    }
    AimEquipment_AddHaveNum(Character, Have, Count);
    BattleReward_SetReserve_GetPersonal_FixShortMoney(Character, Item, Count);
    AimEquipment_SetAim_SetNeedMaterialNum(Character);
    return 0;
}
BATTLE_FUNCTION(BattleReward_SetReserve_GetPersonal_Item, 3)

int32 BattleReward_SetReserve_GetPersonal_ConvertMainSub_MainSlotGet(int32 Slot)
{
    return _HeroTakenSibling(Slot, SlotMain, [](const FRewardSlot&) { return true; });
}
BATTLE_FUNCTION(BattleReward_SetReserve_GetPersonal_ConvertMainSub_MainSlotGet, 1)

int32 BattleReward_SetReserve_GetPersonal_ConvertMainSub_SubSlotGet(int32 Slot)
{
    return _HeroTakenSibling(Slot, SlotSub, [](const FRewardSlot& O) { return O.km_rew_aim_cast >= 0; });
}
BATTLE_FUNCTION(BattleReward_SetReserve_GetPersonal_ConvertMainSub_SubSlotGet, 1)

int32 BattleReward_SetReserve_GetPersonal_ConvertMainSub(int32 Slot)
{
    FRewardSlot* R = RewardWork_Slot(Slot);
    if (!R)
        return -1;
    const int32 Character = R->km_rew_rsv_unit;
    if (R->km_rew_aim_slot == SlotMain && R->km_rew_aim_cast == REWARD_AIM_CAST_UPGRADE)
    {
        if (BattleReward_SetReserve_GetPersonal_ConvertMainSub_SubSlotGet(Slot) < 0)
            return -1;
        const int32 Cast = AimEquipment_CheckIsAimWeapon_GetAimCast(Character, SlotSub, R->km_rew_item);
        if (Cast != -1)
            BattleReward_SetReserve_EqNew_SetUpReserve_SetUnitAimInfo_BtlReward(Slot, SlotSub, Cast);
    }
    else if (R->km_rew_aim_slot == SlotSub)
    {
        const FRewardSlot* Main =
            RewardWork_Slot(BattleReward_SetReserve_GetPersonal_ConvertMainSub_MainSlotGet(Slot));
        if (!Main)
            return -1;
        if (R->km_rew_aim_cast < 0 || Main->km_rew_aim_cast < 0)
        {
            if (R->km_rew_aim_cast == REWARD_AIM_CAST_UPGRADE &&
                Main->km_rew_aim_cast == REWARD_AIM_CAST_UPGRADE &&
                AimEquipment_CheckIsNowEqHighLevel(Character, SlotMain, R->km_rew_item, R->km_rew_level))
                BattleReward_SetReserve_EqNew_SetUpReserve_SetUnitAimInfo_BtlReward(Slot, SlotMain,
                                                                                    REWARD_AIM_CAST_UPGRADE);
        }
        else if (const int32 Cast =
                     AimEquipment_CheckIsAimWeapon_GetAimCast(Character, SlotMain, R->km_rew_item);
                 Cast != -1)
            BattleReward_SetReserve_EqNew_SetUpReserve_SetUnitAimInfo_BtlReward(Slot, SlotMain, Cast);
    }
    return -1;
}
BATTLE_FUNCTION(BattleReward_SetReserve_GetPersonal_ConvertMainSub, 1)

int32 BattleReward_SetReserve_GetPersonal_Raw(int32 Slot)
{
    BattleReward_SetReserve_GetPersonal_ConvertMainSub(Slot);
    const FRewardSlot* R = RewardWork_Slot(Slot);
    if (!R)
        return 1;
    const int32 Item = R->km_rew_item;
    if (ItemCheck_IsEquipment(Item))
        return BattleReward_SetReserve_GetPersonal_EqNew(R->km_rew_rsv_unit, Item, R->km_rew_level,
                                                         R->km_rew_aim_slot, R->km_rew_aim_cast);
    if (ItemCheck_IsStackItem(Item))
        return BattleReward_SetReserve_GetPersonal_Item(R->km_rew_rsv_unit, Item, R->km_rew_num);
    return 1;
}
BATTLE_FUNCTION(BattleReward_SetReserve_GetPersonal_Raw, 1)

int32 BattleReward_SetReserve_GetPersonal()
{
    BattleReward_SetBreakMonsMaterialLog();
    int32 Result = 1;
    const int32 Used = BattleReward_GetUsedSlotCount();
    for (int32 S = 0; S < Used; ++S)
    {
        const FRewardSlot& R = *RewardWork_Slot(S);
        if (R.km_rew_hero_taken == 0 && R.km_rew_rsv_unit != -1)
            Result = BattleReward_SetReserve_GetPersonal_Raw(S);
        if (R.km_rew_break == 1)
            AimEquipment_FieldReward_GetMaterial(R.km_rew_item, R.km_rew_num);
    }
    BattleReward_NpcGetMoney();
    return Result;
}
BATTLE_FUNCTION(BattleReward_SetReserve_GetPersonal, 0)

int32 Script_BattleReward_SetReserve_GetPersonal()
{
    return BattleReward_SetReserve_GetPersonal();
}
BATTLE_FUNCTION(Script_BattleReward_SetReserve_GetPersonal, 0)
