// The characters' aim tables for tests: three unit_growth_aim_weapon rows per
// unit_battle_pc row p (rows 3p, 3p + 1, 3p + 2 of aim types 1, 2, 3) whose
// casts want nothing, and two unit_growth_aim_accessory rows per accessory
// slot; and the customise recipes and party stacks that aims and the shop
// read.
#pragma once

#include "Development/Src/QuorGame/Battle/Party/AimEquipment.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleSheetFixture.h"

#include <cstddef>

using FAimWeaponRow = FQuorPlanDataunit_growth_aim_weaponSt;
using FAimCastRecord = FQuorPlanDatat_cast_unit_growth_aim_weaponSt;
using FAimAccessoryRow = FQuorPlanDataunit_growth_aim_accessorySt;

// Aim rows for pc rows 0 to PcRows - 1; each pc row's aim_weapon names its
// first row and its accessory rows are 4p, 4p + 1 (slot 2) and 4p + 2,
// 4p + 3 (slot 3), of aim types 1 and 2 and no aim flag.
inline void AimTables(FBattleSheetSet& S, int32 PcRows)
{
    S.Rows<FAimWeaponRow>(PLANDTID_unit_growth_aim_weapon, 3 * PcRows);
    S.Cast(
        PLANDTID_unit_growth_aim_weapon, AIM_CAST_COUNT, int32(offsetof(FAimWeaponRow, km_change_btl_rank_0)),
        int32(offsetof(FAimWeaponRow, km_change_btl_rank_1) - offsetof(FAimWeaponRow, km_change_btl_rank_0)));
    for (int32 Row = 0; Row < 3 * PcRows; ++Row)
    {
        S.Row<FAimWeaponRow>(PLANDTID_unit_growth_aim_weapon, Row).km_aim_type = u_char(1 + Row % 3);
        for (int32 Cast = 0; Cast < AIM_CAST_COUNT; ++Cast)
        {
            auto* R = static_cast<FAimCastRecord*>(
                PlanSheet_GetCastRecord(PLANDTID_unit_growth_aim_weapon, Row, Cast));
            R->km_main_weapon = R->km_sub_weapon = -1;
        }
    }
    S.Rows<FAimAccessoryRow>(PLANDTID_unit_growth_aim_accessory, 4 * PcRows);
    for (int32 Row = 0; Row < 4 * PcRows; ++Row)
        S.Row<FAimAccessoryRow>(PLANDTID_unit_growth_aim_accessory, Row).km_aim_type = u_char(1 + Row % 2);
    for (int32 P = 0; P < PcRows; ++P)
    {
        auto& Pc = S.Row<FQuorPlanDataunit_battle_pcSt>(PLANDTID_unit_battle_pc, P);
        Pc.km_aim_weapon = s_short(3 * P);
        Pc.km_aim_acce[0] = s_short(4 * P);
        Pc.km_aim_acce[1] = s_short(4 * P + 2);
    }
}

// Cast Cast of pc row Pc's aim row for aim type Type.
inline FAimCastRecord& AimCast(int32 Pc, int32 Type, int32 Cast)
{
    return *static_cast<FAimCastRecord*>(
        PlanSheet_GetCastRecord(PLANDTID_unit_growth_aim_weapon, 3 * Pc + Type - 1, Cast));
}

// Accessory aim type AimType (0-9, -1 none) for the rows of pc row Pc's slot
// 2 or 3 (both rows).
inline void AimAccessoryType(FBattleSheetSet& S, int32 Pc, int32 Slot, int32 AimType)
{
    static constexpr int32 FlagOfType[] = {8, 0, 9, 1, 2, 3, 4, 5, 6, 7};
    for (int32 Row = 4 * Pc + 2 * (Slot - 2); Row < 4 * Pc + 2 * (Slot - 1); ++Row)
    {
        FAimAccessoryRow& R = S.Row<FAimAccessoryRow>(PLANDTID_unit_growth_aim_accessory, Row);
        for (u_char& F : R.km_param_flag)
            F = 0;
        if (AimType >= 0)
            R.km_param_flag[FlagOfType[AimType]] = 1;
    }
}

// A character with no aims: no cast, wanted weapon or way, nothing carried or
// short, no need money.
inline void AimNone(FUnitParamRow& C)
{
    C.km_aim_main = C.km_aim_sub = -1;
    C.km_aim_main_weapon_id = C.km_aim_sub_weapon_id = -1;
    C.km_aim_main_customise = C.km_aim_sub_customise = -1;
    C.km_need_money_main = C.km_need_money_sub = 0;
    for (s_int* Item : {&C.km_item1, &C.km_item2, &C.km_item3, &C.km_item4, &C.km_item5, &C.km_item6,
                        &C.km_item7, &C.km_item8, &C.km_need_item_main_01, &C.km_need_item_main_02,
                        &C.km_need_item_main_03, &C.km_need_item_main_04, &C.km_need_item_sub_01,
                        &C.km_need_item_sub_02, &C.km_need_item_sub_03, &C.km_need_item_sub_04})
        *Item = -1;
}

// A t_party_item row holding Count of Key with its get flags.
inline void PartyStack(FQuorPlanDatat_party_itemSt& R, int32 Key, int32 Count, int32 GetFlag)
{
    R.km_globalkey = Key;
    R.km_num = u_char(Count);
    R.km_get_flag = u_char(GetFlag);
}

// A creation or improvement recipe making Piece for Cost from up to two
// materials, no key item.
template <class T>
void CustomiseRecipe(T& R, int32 Piece, int32 Cost, int32 M1, int32 N1, int32 M2 = -1, int32 N2 = 0)
{
    R.km_create_item = Piece;
    R.km_cost = Cost;
    R.km_need_daiji = -1;
    R.km_mat_item_1 = M1;
    R.km_mat_num_1 = u_char(N1);
    R.km_mat_item_2 = M2;
    R.km_mat_num_2 = u_char(N2);
    R.km_mat_item_3 = R.km_mat_item_4 = -1;
}
