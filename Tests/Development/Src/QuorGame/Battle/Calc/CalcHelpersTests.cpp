#include "Development/Src/QuorGame/Battle/Calc/CalcHelpers.h"
#include "Development/Src/QuorGame/Battle/Calc/CalcTempWork.h"
#include "Development/Src/QuorGame/Battle/Calc/CalcSheets.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleSheetFixture.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/ImpressRows.h"

namespace
{
class CalcHelpers : public FBattleTest
{
};
} // namespace

TEST(CalcHelpersClamp, Table)
{
    struct
    {
        int32 A, Low, High, Min, Max, Limit;
    } Cases[] = {
        {5, 10, 3, 10, 5, 3}, // the upper bound is applied last
        {-4, 0, 255, 0, -4, 0},
        {300, 0, 255, 300, 0, 255},
        {50, 0, 100, 50, 0, 50},
    };
    for (const auto& C : Cases)
    {
        EXPECT_EQ(_CalcFunc_CheckMin(C.A, C.Low), C.Min);
        EXPECT_EQ(_CalcFunc_CheckMax(C.A, C.Low), C.Max);
        EXPECT_EQ(_CalcFunc_CheckLimit(C.A, C.Low, C.High), C.Limit);
    }
    EXPECT_EQ(_CalcFunc_GetAbs(-7), 7);
    EXPECT_EQ(_CalcFunc_GetAbs(INT32_MIN), INT32_MIN) << "wraps instead of overflowing";
}

TEST_F(CalcHelpers, EquipmentResolvesThroughTheWeaponRowAndItemKeys)
{
    Sheets->EnterUnit(0, 2);
    Sheets->Param(2).km_eq_id_main = 3;
    Sheets->Row<FQuorPlanDatat_unit_equipment_weaponSt>(PLANDTID_t_unit_equipment_weapon, 3).km_eq_globalkey =
        (127 << 16) | 6;
    Sheets->Param(2).km_eq_accessory1 = (127 << 16) | 5;
    EXPECT_EQ(_CalcFunc_GetUnitEquipmentId(0, 0), 6);
    EXPECT_EQ(_CalcFunc_GetUnitEquipmentId(0, 1), -1) << "no sub equipment";
    EXPECT_EQ(_CalcFunc_GetUnitEquipmentId(0, 2), 5);
    EXPECT_EQ(_CalcFunc_GetUnitEquipmentId(0, 3), -1);
    EXPECT_EQ(_CalcFunc_GetUnitEquipmentId(0, 4), -1);

    // Equipment 6 is a weapon: category size 1 -> type 2 with the weapon byte.
    Sheets->Row<FQuorPlanDataequipment_dataSt>(PLANDTID_equipment_data, 6).km_category_size_row = 1;
    Sheets->Row<FQuorPlanDataequipment_category_sizeSt>(PLANDTID_equipment_category_size, 1).km_type_row = 2;
    Sheets->Row<FQuorPlanDataequipment_typeSt>(PLANDTID_equipment_type, 2).km_is_weapon = 1;
    EXPECT_EQ(_CalcFunc_IsUnitEquipmentWeapon(0, 0), 1);
    EXPECT_EQ(_CalcFunc_IsUnitEquipmentShield(0, 0), 0);
    EXPECT_EQ(_CalcFunc_IsUnitEquipmentWeapon(0, 1), 0);

    Sheets->Param(2).km_eq_id_main = -1;
    EXPECT_EQ(_CalcFunc_GetUnitEquipmentId(0, 0), -1);
    EXPECT_EQ(_CalcFunc_IsUnitEquipmentWeapon(0, 0), 0);

    // A monster's equipment comes from its monster row; a unit with neither id has none.
    Sheets->EnterUnit(40, -1, 1);
    auto& Mons = Sheets->Row<FQuorPlanDataunit_battle_monsterSt>(PLANDTID_unit_battle_monster, 1);
    Mons.km_eq_main = 4;
    Mons.km_eq_sub = 7;
    Mons.km_eq_acce1 = -1;
    Mons.km_eq_acce2 = 2;
    const int32 Expected[] = {4, 7, -1, 2, -1};
    for (int32 Slot = 0; Slot < 5; ++Slot)
    {
        EXPECT_EQ(_CalcFunc_GetUnitEquipmentId(40, Slot), Expected[Slot]) << Slot;
        EXPECT_EQ(_CalcFunc_GetUnitEquipmentId(41, Slot), -1) << Slot;
    }
}

TEST_F(CalcHelpers, ActionPredicatesReadTheirFlagBits)
{
    struct
    {
        int32 (*Predicate)(int32);
        uint32 FlagWord;
        uint32 SecondWord;
    } Cases[] = {
        {&_CalcFunc_IsAttackAction, 1u << 1, 0},   {&_CalcFunc_IsRecoverAction, 1u << 3, 0},
        {&_CalcFunc_IsRecoverAction, 1u << 5, 0},  {&_CalcFunc_IsPhygicsAction, 1u << 8, 0},
        {&_CalcFunc_IsMagicalAction, 1u << 9, 0},  {&_CalcFunc_IsArtsSkill, 1u << 13, 0},
        {&_CalcFunc_IsMagicSkill, 1u << 14, 0},    {&_CalcFunc_IsItemSkill, 1u << 15, 0},
        {&_CalcFunc_IsUniqueSkill, 1u << 16, 0},   {&_CalcFunc_IsReviveAction, 1u << 17, 0},
        {&_CalcFunc_IsNoVoiceAction, 0, 1u << 10},
    };
    for (const auto& C : Cases)
    {
        Sheets->Action(1).km_action_attr = C.FlagWord;
        Sheets->Action(1).km_act_seigyo = C.SecondWord;
        EXPECT_EQ(C.Predicate(1), 1);
        // Every other bit of the action's words set.
        Sheets->Action(1).km_action_attr = C.FlagWord ? ~C.FlagWord & ~0x38u : ~0u;
        Sheets->Action(1).km_act_seigyo = C.SecondWord ? ~C.SecondWord : ~0u;
        if (C.Predicate == &_CalcFunc_IsNoVoiceAction)
            Sheets->Action(1).km_act_seigyo = ~C.SecondWord;
        else
            Sheets->Action(1).km_act_seigyo = ~0u;
        if (C.Predicate != &_CalcFunc_IsRecoverAction)
            Sheets->Action(1).km_action_attr = C.FlagWord ? ~C.FlagWord : ~0u;
        EXPECT_EQ(C.Predicate(1), 0);
    }
}

TEST_F(CalcHelpers, StatusSetsMarkTheirSideAndIgnoreIdsFrom64)
{
    CalcTemp_Clear();
    _CalcFunc_SetUnitStatus(17);
    EXPECT_EQ(_CalcFunc_IsSetUnitStatus(17), 1);
    EXPECT_EQ(_CalcFunc_IsSetUnitStatus(1), 0);
    _CalcFunc_SetUnitStatus(64);
    EXPECT_EQ(_CalcFunc_IsSetUnitStatus(64), 0);
    _CalcFunc_ResetUnitStatus(1, 33);
    EXPECT_EQ(_CalcFunc_IsResetUnitStatus(1, 33), 1);
    EXPECT_EQ(_CalcFunc_IsResetUnitStatus(0, 33), 0);
    _CalcFunc_ResetUnitStatus(0, 63);
    EXPECT_EQ(_CalcFunc_IsResetUnitStatus(0, 63), 1);
    _CalcFunc_SetUnionStatus(16);
    _CalcFunc_ResetUnionStatus(15);
    EXPECT_EQ(_CalcFunc_IsSetUnionStatus(16), 1);
    EXPECT_EQ(_CalcFunc_IsResetUnionStatus(15), 1);
    EXPECT_EQ(_CalcFunc_IsSetUnionStatus(15), 0);
    // Status s is bit s % 16 of word s / 16 of the target set (byte 176).
    EXPECT_EQ(Sheets->Peek<uint32>(PLANDTID_t_battle_calc_temp, 0, 176 + 4), 1u << 1);
}

TEST_F(CalcHelpers, TeamAndUnionLookups)
{
    Sheets->EnterUnit(7, 0);
    Sheets->EnterUnit(45, -1, 0);
    Sheets->Union(9).km_union_type = 3;
    Sheets->Row<FQuorPlanDatadefine_union_typeSt>(PLANDTID_define_union_type, 3).km_is_ally = 1;
    EXPECT_EQ(_CalcFunc_GetUnionByUnit(-1), -1);
    EXPECT_EQ(_CalcFunc_GetUnionByUnit(7), 1);
    EXPECT_EQ(_CalcFunc_IsAllyTeamByUnit(45), 1);
    EXPECT_EQ(_CalcFunc_IsAllyTeamByUnit(7), 0);
    EXPECT_EQ(_CalcFunc_GetUnionOfTeam(1, 1), 1);
    EXPECT_EQ(_CalcFunc_GetUnionOfTeam(2, 1), 9);
    EXPECT_EQ(_CalcFunc_GetUnionOfTeam(1, 2), -1) << "not enabled";
    EXPECT_EQ(_CalcFunc_GetUnitOfTeam(1, 1, 2), 7);
    EXPECT_EQ(_CalcFunc_GetUnitOfTeam(1, 1, 3), -1);
    EXPECT_EQ(_CalcFunc_GetUnitOfUnion(-1, 0), -1);
    EXPECT_EQ(_CalcFunc_IsUnitAlive(7), 1);
    EXPECT_EQ(_CalcFunc_IsUnionAlive(1), 1);
    Builtins->SetUnitStatus(7, 2);
    EXPECT_EQ(_CalcFunc_IsUnitAlive(7), 0);
    EXPECT_EQ(_CalcFunc_IsUnionAlive(1), 0);
    EXPECT_EQ(_CalcFunc_IsUnitAlive(8), 0) << "an invalid unit counts as dead";
}

TEST_F(CalcHelpers, ApCostAndComponents)
{
    Sheets->EnterUnit(0, 0);
    Sheets->EnterUnit(40, -1, 0);
    auto& A = Sheets->Action(2);
    A.km_cost_ap = 5;
    A.km_use_item1 = 12;
    A.km_use_item1_num = 3;
    A.km_use_item2 = 0xFFFF;
    A.km_use_item2_num = 9;
    FImpressRows Impress(*Sheets);
    Impress.Set(0, 1800, 10);
    EXPECT_EQ(CalcFunc_GetConsumeAp(0, -1, 2), 1);
    Impress.Clear();
    Impress.AddMissing(0, 3); // slots naming no row: the correction is -3
    EXPECT_EQ(CalcFunc_GetConsumeAp(0, -1, 2), 8);
    A.km_cost_ap = 255;
    Impress.AddMissing(0, 6);
    EXPECT_EQ(CalcFunc_GetConsumeAp(0, -1, 2), 264) << "the cap is 999";
    A.km_cost_ap = 5;
    Impress.Set(40, 1800, 2);
    EXPECT_EQ(CalcFunc_GetConsumeAp(40, -1, 2), 3) << "monsters follow the same rule";
    Impress.Clear();
    Impress.Set(0, 1800, 2);
    A.km_cost_ap = 0;
    EXPECT_EQ(CalcFunc_GetConsumeAp(0, -1, 2), 0);
    A.km_cost_ap = 5;

    EXPECT_EQ(CalcFunc_GetConsumeComponent1Id(0, -1, 2), 12);
    EXPECT_EQ(CalcFunc_GetConsumeComponent1Num(0, -1, 2), 3);
    EXPECT_EQ(CalcFunc_GetConsumeComponent2Id(0, -1, 2), -1);
    EXPECT_EQ(CalcFunc_GetConsumeComponent2Num(0, -1, 2), 0);
    EXPECT_EQ(CalcFunc_GetConsumeComponent1Id(40, -1, 2), -1) << "monsters consume nothing";
    EXPECT_EQ(_CalcFunc_GetConsumeComponentId(0, -1, 2, 0, 3), -1);

    // A new skill costs nothing with the check on: action 2 waits in the
    // character's new-skill work with a do number.
    Sheets->Rows<FQuorPlanDatat_unit_battle_new_skillSt>(PLANDTID_t_unit_battle_new_skill, 1);
    auto& Work = Sheets->Row<FQuorPlanDatat_unit_battle_new_skillSt>(PLANDTID_t_unit_battle_new_skill, 0);
    Work.km_owner = 0;
    Work.km_action[0] = 2;
    Work.km_action[1] = -1;
    Work.km_do_number[0] = 0;
    Sheets->Param(0).km_new_skill = 0;
    Sheets->Param(0).km_skill_usable = -1;
    EXPECT_EQ(CalcFunc_GetConsumeAp(0, -1, 2), 0);
    EXPECT_EQ(CalcFunc_GetConsumeAp_NoNewArtsCheck(0, -1, 2), 3);
    EXPECT_EQ(CalcFunc_GetConsumeComponent1Id(0, -1, 2), -1);
    EXPECT_EQ(CalcFunc_GetConsumeComponent1Id_NoNewArtsCheck(0, -1, 2), 12);

    // Union types 1 and 2 consume no components.
    Sheets->Union(0).km_union_type = 2;
    EXPECT_EQ(CalcFunc_GetConsumeComponent1Num_NoNewArtsCheck(0, -1, 2), 0);
}

TEST_F(CalcHelpers, ActingCost)
{
    Sheets->EnterUnit(0, 0);
    auto& U = Sheets->Unit(0);
    U.km_base_cost = 20;
    U.km_spd = 50;
    U.km_eq_style = 1;
    Sheets->Row<FQuorPlanDataequipment_eqstyleSt>(PLANDTID_equipment_eqstyle, 1).km_pad_4[2] = 120;
    struct
    {
        int32 ActCost, Status, Random, Expected;
    } Cases[] = {
        {0, 59, 0, 1},
        {255, 59, 0, 65534},
        {10, 59, 0, 65533},
        {10, 9, 0, 65532},
        // 120 * 10 * 50 / 10000 - 30 / (4 + 1) - 50 - 20 + 65530
        {10, -1, 4, 6 - 6 - 50 - 20 + 65530},
        {200, -1, 29, 120 - 1 - 50 - 20 + 65530 > 65530 ? 65530 : 120 - 1 - 50 - 20 + 65530},
    };
    for (const auto& C : Cases)
    {
        FRecordingBuiltins B;
        if (C.Status >= 0)
            B.SetUnitStatus(0, C.Status);
        B.Queue(EBuiltin::_Prog_GetRandom, {C.Random});
        Sheets->Action(1).km_exe_cost = uint8(C.ActCost);
        EXPECT_EQ(CalcFunc_CalcActingCost(0, 5, 1), C.Expected) << C.ActCost << "/" << C.Status;
        ASSERT_FALSE(B.Traces().empty());
        EXPECT_NE(B.Traces().back().find("CalcFunc_CalcActingCost"), std::string::npos);
    }
}

TEST_F(CalcHelpers, RowsOutsideTheSheetReadAsZeroAndDropWrites)
{
    using FHitLogRow = FQuorPlanDatat_battle_action_hit_logSt;
    Sheets->Rows<FHitLogRow>(PLANDTID_t_battle_action_hit_log, 0);
    FHitLogRow& None = CalcSheet_Row<FHitLogRow>(PLANDTID_t_battle_action_hit_log, 0);
    None.km_hit_count = 5;
    EXPECT_EQ(CalcSheet_Row<FHitLogRow>(PLANDTID_t_battle_action_hit_log, 0).km_hit_count, 0);
    Sheets->Rows<FHitLogRow>(PLANDTID_t_battle_action_hit_log, 2);
    for (int32 Row : {-1, 2})
        EXPECT_EQ(&CalcSheet_Row<FHitLogRow>(PLANDTID_t_battle_action_hit_log, Row).km_hit_count,
                  &CalcSheet_Row<FHitLogRow>(PLANDTID_t_battle_action_hit_log, 3).km_hit_count)
            << Row;
    CalcSheet_Row<FHitLogRow>(PLANDTID_t_battle_action_hit_log, 1).km_hit_count = 7;
    EXPECT_EQ(Sheets->Row<FHitLogRow>(PLANDTID_t_battle_action_hit_log, 1).km_hit_count, 7);
}
