// Field access of the aim files: the have and short slots of a character's
// row, its aim fields by weapon slot and the reports of a bad slot.
#pragma once

#include "Development/Src/QuorGame/Battle/Party/AimEquipment.h"
#include "Development/Src/QuorGame/Battle/Party/PartyData.h"
#include "Development/Src/QuorGame/Battle/Party/RewardWork.h"

// A material slot: its key and its count fields.
struct FAimMaterialSlot
{
    s_int* Item = nullptr;
    s_char* Count = nullptr;
    explicit operator bool() const { return Item != nullptr; }
};

// Have slot 1-8 of a character; empty for another slot or a bad unit.
inline FAimMaterialSlot AimEq_HaveSlot(FUnitParamRow* C, int32 Slot)
{
    static constexpr s_int FUnitParamRow::*Items[AIM_HAVE_SLOTS] = {
        &FUnitParamRow::km_item1, &FUnitParamRow::km_item2, &FUnitParamRow::km_item3,
        &FUnitParamRow::km_item4, &FUnitParamRow::km_item5, &FUnitParamRow::km_item6,
        &FUnitParamRow::km_item7, &FUnitParamRow::km_item8};
    static constexpr s_char FUnitParamRow::*Counts[AIM_HAVE_SLOTS] = {
        &FUnitParamRow::km_num1, &FUnitParamRow::km_num2, &FUnitParamRow::km_num3, &FUnitParamRow::km_num4,
        &FUnitParamRow::km_num5, &FUnitParamRow::km_num6, &FUnitParamRow::km_num7, &FUnitParamRow::km_num8};
    if (!C || Slot < 1 || Slot > AIM_HAVE_SLOTS)
        return {};
    return {&(C->*Items[Slot - 1]), &(C->*Counts[Slot - 1])};
}

// Short slot 1-8 (1-4 main, 5-8 sub); empty for another slot or a bad unit.
inline FAimMaterialSlot AimEq_ShortSlot(FUnitParamRow* C, int32 Slot)
{
    if (!C || Slot < 1 || Slot > 2 * REWARD_NEED_COUNT)
        return {};
    FRewardNeed Needs[REWARD_NEED_COUNT];
    RewardWork_Needs(*C, (Slot - 1) / REWARD_NEED_COUNT, Needs);
    const FRewardNeed& N = Needs[(Slot - 1) % REWARD_NEED_COUNT];
    return {N.Item, N.Count};
}

// The first short slot (1 or 5) of weapon slot 0 or 1.
inline constexpr int32 AimEq_FirstShortSlot(int32 Slot)
{
    return Slot == 1 ? REWARD_NEED_COUNT + 1 : 1;
}

// Fields of a weapon slot (0 main, 1 sub); nullptr for another slot.
struct FAimWeaponSide
{
    s_char* Cast;
    s_int* Weapon;
    s_int* Way;
    s_int* NeedMoney;
    u_char* HelpMode;
};
inline bool AimEq_Side(FUnitParamRow* C, int32 Slot, FAimWeaponSide& Out)
{
    if (!C || (Slot != 0 && Slot != 1))
        return false;
    Out = Slot == 0 ? FAimWeaponSide{&C->km_aim_main, &C->km_aim_main_weapon_id, &C->km_aim_main_customise,
                                     &C->km_need_money_main, &C->km_need_money_mode_main}
                    : FAimWeaponSide{&C->km_aim_sub, &C->km_aim_sub_weapon_id, &C->km_aim_sub_customise,
                                     &C->km_need_money_sub, &C->km_need_money_mode_sub};
    return true;
}
