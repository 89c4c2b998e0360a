/*
 * Checks the small read and write functions that expose battle data by name: fields of the unit
 * and union rows, sums of impress values from equipment, bits of actions and statuses, and queries
 * on combos and encounters. Most tests write known values into the sheets and compare what a table
 * of functions gives back. Some functions also act: they set status timers, mark statuses in the
 * calc temp work or raise a union's logic flag, so those tests look at the state afterwards and
 * not just at the return value. SetUp enters two player units with and without a weapon, a third
 * player unit and a monster, which the tests share.
 */
#include "Development/Src/QuorGame/Battle/Calc/CalcReadout.h"
#include "Development/Src/QuorGame/Battle/Calc/CalcTempWork.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnionCommand.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleSheetFixture.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/ImpressRows.h"

#include <map>
#include <memory>
#include <vector>

namespace
{
constexpr int32 PC = 0;   // character 0, main weapon row 1 -> equipment 3
constexpr int32 MON = 40; // monster 0, main weapon equipment 2
constexpr int32 BARE = 1; // character 1, no weapon
constexpr int32 ACT = 1;

class CalcReadout : public FBattleTest
{
protected:
    void SetUp() override
    {
        FBattleTest::SetUp();
        // 64 rows match the two 32-bit words of a status set, which can name statuses 0 to 63.
        Sheets->Rows<FQuorPlanDatabattle_status_unitSt>(PLANDTID_battle_status_unit, 64);
        Sheets->Rows<FQuorPlanDatabattle_status_unionSt>(PLANDTID_battle_status_union, 64);
        Sheets->Rows<FQuorPlanDatabattle_specials_attributeSt>(PLANDTID_battle_specials_attribute, 8);
        Sheets->Rows<FQuorPlanDatabattle_specials_impressSt>(PLANDTID_battle_specials_impress, 8);
        Sheets->Rows<FQuorPlanDatabattle_status_setSt>(PLANDTID_battle_status_set, 4);
        Sheets->Rows<FQuorPlanDatabattle_status_resetSt>(PLANDTID_battle_status_reset, 4);
        Sheets->Rows<FQuorPlanDatabattle_lockupSt>(PLANDTID_battle_lockup, 4);
        Sheets->Rows<FQuorPlanDatadefine_critical_trigger_actSt>(PLANDTID_define_critical_trigger_act, 4);
        Sheets->EnterUnit(PC, 0);
        Sheets->EnterUnit(BARE, 1);
        Sheets->EnterUnit(2, 2);
        Sheets->EnterUnit(MON, -1, 0);
        // A player's weapon is found in two steps: the character names weapon row 1, and the low
        // half of that row's key 0x50003 names equipment row 3.
        Sheets->Param(0).km_eq_id_main = 1;
        Sheets->Row<FQuorPlanDatat_unit_equipment_weaponSt>(PLANDTID_t_unit_equipment_weapon, 1)
            .km_eq_globalkey = 0x50003;
        // A monster names its equipment row directly, without a weapon row in between.
        Sheets->Row<FQuorPlanDataunit_battle_monsterSt>(PLANDTID_unit_battle_monster, 0).km_eq_main = 2;
        // Made after the sheets are filled, as it writes into them.
        Impress = std::make_unique<FImpressRows>(*Sheets);
        // The calc temp work is reached without going through the fixture, so marks left by
        // another test have to be cleared first.
        CalcTemp_Clear();
    }
    void TearDown() override
    {
        // Released before the base fixture's TearDown, because it works on the sheets held by that
        // fixture.
        Impress.reset();
        FBattleTest::TearDown();
    }
    FEquipmentRow& Equipment(int32 Row) { return Sheets->Row<FEquipmentRow>(PLANDTID_equipment_data, Row); }
    FQuorPlanDatabattle_status_unitSt& UnitStatus(int32 S)
    {
        return Sheets->Row<FQuorPlanDatabattle_status_unitSt>(PLANDTID_battle_status_unit, S);
    }
    FQuorPlanDatabattle_status_unionSt& UnionStatus(int32 S)
    {
        return Sheets->Row<FQuorPlanDatabattle_status_unionSt>(PLANDTID_battle_status_union, S);
    }

    // Owned by pointer because it needs the sheets, which are ready to use once the base SetUp has
    // run.
    std::unique_ptr<FImpressRows> Impress;
};

using FGet1 = int32 (*)(int32);
using FSet2 = int32 (*)(int32, int32);

TEST_F(CalcReadout, UnitFieldsAreReadAtTheirPlaceAndWidth)
{
    struct FCase
    {
        FGet1 Get;
        int32 Offset, Width; // width 1 unsigned byte, 2 signed short, 4 int
    };
    // The offsets are fixed parts of the unit row's layout. Moving a field in the row without its
    // read function following makes its case fail.
    const FCase Cases[] = {
        {BattleCalc_Get_battle_work_unit_hp, 20, 4},
        {BattleCalc_Get_battle_work_unit_ap_charge, 44, 4},
        {BattleCalc_Get_battle_work_unit_str, 49, 1},
        {BattleCalc_Get_battle_work_unit_spd, 64, 1},
        {BattleCalc_Get_battle_work_eq_weapon_cro_onrate, 80, 1},
        {BattleCalc_Get_battle_work_eq_shield_crd_scrate, 85, 1},
        {BattleCalc_Get_battle_work_eq_weapon_eva_butsu, 90, 1},
        {BattleCalc_Get_battle_work_eq_shield_eva_mgc, 93, 1},
        {BattleCalc_Get_battle_eq_weapon_att_kantu, 107, 1},
        {BattleCalc_Get_battle_work_unit_df_poison, 116, 1},
        {BattleCalc_Get_battle_unit_ap_charge, 148, 4},
        {BattleCalc_Get_battle_unit_spd, 154, 1},
        {BattleCalc_Get_battle_eq_weapon_eva_butsu, 160, 1},
        {BattleCalc_Get_battle_eq_shield_eva_butsu, 162, 1},
        {BattleCalc_Get_battle_unit_df_att_zan, 170, 1},
        {BattleCalc_Get_battle_unit_df_poison, 178, 1},
        {BattleCalc_Get_battle_unit_base_tension_style, 184, 1},
        {BattleCalc_Get_offset_unit_hp, 188, 4},
        {BattleCalc_Get_offset_unit_spd, 202, 1},
        {BattleCalc_Get_offset_unit_df_att_zan, 204, 1},
        {BattleCalc_Get_offset_unit_df_poison, 212, 1},
        {BattleCalc_Get_moral_bonus_str, 214, 2},
        {BattleCalc_Get_moral_bonus_eq_shield_eva_mgc, 232, 2},
        {BattleCalc_Get_param_bonus_apc, 234, 2},
        {BattleCalc_Get_param_bonus_eq_shield_eva_mgc, 254, 2},
        {BattleCalc_Get_EQ_style, 256, 2},
        {BattleCalc_Get_EQ_style_btl_ap, 264, 1},
        {BattleCalc_Get_EQ_weapon_category, 266, 1},
        {BattleCalc_Get_EQ_eqsukill_oh_oh_LV, 267, 1},
        {BattleCalc_Get_EQ_eqsukill_s_th_LV, 273, 1},
        {BattleCalc_Get_EQ_category_lv_sword, 274, 1},
        {BattleCalc_Get_EQ_category_lv_staff, 279, 1},
        {BattleCalc_Get_Magic_totsugeki_LV, 280, 1},
        {BattleCalc_Get_Magic_kinki_LV, 286, 1},
        {BattleCalc_Get_Global_breed_category, 16, 1},
        {BattleCalc_Get_Global_breed, 17, 1},
    };
    for (const FCase& C : Cases)
    {
        // Clearing the row keeps an earlier case's value from satisfying a function that reads the
        // wrong place.
        std::memset(Sheets->Bytes(PLANDTID_t_unit_battle, 7), 0, sizeof(FUnitBattleRow));
        if (C.Width == 1)
            Sheets->Poke<uint8>(PLANDTID_t_unit_battle, 7, C.Offset, 200);
        else if (C.Width == 2)
            Sheets->Poke<int16>(PLANDTID_t_unit_battle, 7, C.Offset, -1234);
        else
            Sheets->Poke<int32>(PLANDTID_t_unit_battle, 7, C.Offset, -123456);
        // The values show sign and width: 200 would read as -56 from a signed byte, and -1234 as
        // 64302 from an unsigned short.
        EXPECT_EQ(C.Get(7), C.Width == 1 ? 200 : (C.Width == 2 ? -1234 : -123456)) << "offset " << C.Offset;
    }
}

// Unit 7 lies in union 1, with five units to a union. The functions without "now" in their name
// give the maximum, not the current value.
TEST_F(CalcReadout, UnionFieldsComeFromTheUnitsUnion)
{
    Sheets->Union(1).km_hp_now = 11;
    Sheets->Union(1).km_hp_max = 22;
    Sheets->Union(1).km_ap_now = 33;
    Sheets->Union(1).km_ap_max = 44;
    EXPECT_EQ(BattleCalc_Get_battle_work_union_hp_now(7), 11);
    EXPECT_EQ(BattleCalc_Get_battle_work_union_hp(7), 22);
    EXPECT_EQ(BattleCalc_Get_battle_work_union_ap_now(7), 33);
    EXPECT_EQ(BattleCalc_Get_battle_work_union_ap(7), 44);
}

TEST_F(CalcReadout, WritersSaturateOrStoreAsTheFieldAllows)
{
    // The AP writer is limited by this maximum, so 80 is stored as 50. The HP maximum is set above
    // the 1234 written below.
    Sheets->Unit(PC).km_ap_max = 50;
    Sheets->Unit(PC).km_hp_max = 2000;
    struct FCase
    {
        FSet2 Set;
        FGet1 Get;
        int32 Value, Stored;
    };
    // Evasion stops at 0 and 100, ability and defence bytes at 0 and 255. The bonus fields don't
    // saturate: they are signed shorts that keep the low 16 bits, so 0x12345 becomes 0x2345 and
    // -300 stays as it is.
    const FCase Cases[] = {
        {BattleCalc_Set_battle_work_eq_weapon_eva_butsu, BattleCalc_Get_battle_work_eq_weapon_eva_butsu, 130,
         100},
        {BattleCalc_Set_battle_work_eq_shield_eva_mgc, BattleCalc_Get_battle_work_eq_shield_eva_mgc, -1, 0},
        {BattleCalc_Set_battle_work_eq_shield_eva_butsu, BattleCalc_Get_battle_work_eq_shield_eva_butsu, 100,
         100},
        {BattleCalc_Set_battle_work_unit_str, BattleCalc_Get_battle_work_unit_str, -4, 0},
        {BattleCalc_Set_battle_work_unit_mgc, BattleCalc_Get_battle_work_unit_mgc, 256, 255},
        {BattleCalc_Set_battle_work_eq_weapon_dp_mgc, BattleCalc_Get_battle_work_eq_weapon_dp_mgc, 300, 255},
        {BattleCalc_Set_battle_work_unit_df_poison, BattleCalc_Get_battle_work_unit_df_poison, 0x7FFFFFFF,
         255},
        {BattleCalc_Set_battle_work_unit_df_att_zan, BattleCalc_Get_battle_work_unit_df_att_zan, 77, 77},
        {BattleCalc_Set_battle_work_unit_ap_now, BattleCalc_Get_battle_work_unit_ap_now, 80, 50},
        {BattleCalc_Set_battle_work_unit_ap_now, BattleCalc_Get_battle_work_unit_ap_now, -5, 0},
        {BattleCalc_Set_battle_work_unit_ap_now, BattleCalc_Get_battle_work_unit_ap_now, 49, 49},
        {BattleCalc_Set_moral_bonus_spd, BattleCalc_Get_moral_bonus_spd, -300, -300},
        {BattleCalc_Set_param_bonus_eq_weapon_dp_mgc, BattleCalc_Get_param_bonus_eq_weapon_dp_mgc, 0x12345,
         0x2345},
        {BattleCalc_Set_battle_work_unit_hp_now, BattleCalc_Get_battle_work_unit_hp_now, 1234, 1234},
        {BattleCalc_Set_battle_work_unit_ap_charge, BattleCalc_Get_battle_work_unit_ap_charge, 9, 9},
        {BattleCalc_Set_resist_mgc, BattleCalc_Get_resist_mgc, 3, 3},
    };
    for (const FCase& C : Cases)
    {
        // The writers return 0 whether or not the value was limited; reading it back is how a
        // caller learns what was stored.
        EXPECT_EQ(C.Set(PC, C.Value), 0);
        EXPECT_EQ(C.Get(PC), C.Stored) << "value " << C.Value;
    }
    // A neighbouring field is untouched by a saturated write.
    EXPECT_EQ(Sheets->Unit(PC).km_eva_w_mgc, 0);
    // The magic resistance has no field of its own here: it is kept as the counter of unit status
    // 23.
    EXPECT_EQ(_StatusControl_GetUnitStatusCounter(PC, 23), 3);
    EXPECT_EQ(BattleCalc_Get_resist_butsu(PC), 0);
}

TEST_F(CalcReadout, ImpressSumsAskTheirCodeAndShapeTheAnswer)
{
    // Tells where the test must place the sum: in the ordinary slots, in the command and action
    // slots, or in a row that pairs a breed or category key with a value.
    enum class ESource
    {
        Impress,
        Command,
        Breed,
        Category,
    };
    struct FCase
    {
        FGet1 Get;
        ESource Source;
        int32 Code, Sum, Expected;
    };
    // A negative sum comes from slots that name no row (-1 each).
    const FCase Cases[] = {
        {BattleCalc_Get_etc_bttle_atk_attribute_offence_kantu, ESource::Impress, 303, -7, -7},
        {BattleCalc_Get_etc_bttle_atk_type_offence_05, ESource::Impress, 404, 9, 9},
        {BattleCalc_Get_etc_bttle_atk_attribute_defence_zan, ESource::Command, 100, 4, 4},
        {BattleCalc_Get_act_bttle_atk_attribute_defence_shou, ESource::Command, 102, 6, 6},
        {BattleCalc_Get_act_bttle_atk_type_defence_05, ESource::Command, 204, 8, 8},
        {BattleCalc_Get_etc_bttle_eqcategory_teeth_eq_mace, ESource::Impress, 1205, 3, 3},
        {BattleCalc_Get_etc_bttle_attack_teeth, ESource::Impress, 1300, 50, 0},
        {BattleCalc_Get_etc_bttle_skill_uniq_teeth, ESource::Impress, 1704, 2, 2},
        {BattleCalc_Get_etc_bttle_magic_skill_defence_damage_07, ESource::Impress, 4106, 12, 12},
        {BattleCalc_Get_etc_bttle_item_skill_offence_damage_06, ESource::Impress, 5005, 13, 13},
        {BattleCalc_Get_etc_bttle_add_effect_defence_01, ESource::Impress, 8200, 5, 1},
        {BattleCalc_Get_etc_bttle_add_effect_defence_02, ESource::Impress, 8201, -3, 0},
        {BattleCalc_Get_etc_bttle_ability_effect_04, ESource::Impress, 10003, 1, 1},
        {BattleCalc_Get_etc_bttle_ability_effect_05, ESource::Impress, 10004, 0, 0},
        {BattleCalc_Get_etc_bttle_ability_terminate_ap, ESource::Impress, 11001, 14, 14},
        {BattleCalc_Get_etc_bttle_breed_type_01, ESource::Breed, 17, 5, 1},
        {BattleCalc_Get_etc_bttle_breed_type_num_33, ESource::Breed, 49, 5, 5},
        {BattleCalc_Get_etc_bttle_breed_category_01, ESource::Category, 4, 2, 1},
        {BattleCalc_Get_etc_bttle_breed_category_num_13, ESource::Category, 16, 6, 6},
    };
    // A row special against Key (its value Value) in a slot of PC.
    auto Special = [&](int32 KeyCode, int32 Key, int32 Value)
    {
        const int32 Row = Impress->NewRow(PC);
        // The key and its value sit under two consecutive codes of the same row, which is what
        // ties them together.
        Impress->Write(Row, KeyCode, Key);
        Impress->Write(Row, KeyCode + 1, Value);
    };
    for (const FCase& C : Cases)
    {
        Impress->Clear();
        switch (C.Source)
        {
            case ESource::Impress:
                // A sum of -7 is made from seven slots that name no row.
                if (C.Sum < 0)
                    Impress->AddMissing(PC, -C.Sum);
                else
                    Impress->Set(PC, C.Code, C.Sum);
                // Not every code has a known successor, so the neighbour is written just where one
                // exists.
                if (Impress->Knows(C.Code + 1))
                    Impress->Set(PC, C.Code + 1, 200); // a neighbouring code must not leak in
                break;
            case ESource::Command:
                Impress->Set(PC, C.Code, C.Sum, true);
                if (Impress->Knows(C.Code + 1))
                    Impress->Set(PC, C.Code + 1, 200, true);
                // If the ordinary slots were counted as well, the first of these cases would give
                // 104 instead of 4.
                Impress->Set(PC, C.Code, 100); // outside the command and action slots
                break;
            case ESource::Breed:
            case ESource::Category:
            {
                const int32 KeyCode = C.Source == ESource::Breed ? 3100 : 3000;
                Special(KeyCode, C.Code, C.Sum);
                // A second row with the next key and a large value shows that the rows are matched
                // by key and not simply added up.
                Special(KeyCode, C.Code + 1, 200);
                break;
            }
        }
        EXPECT_EQ(C.Get(PC), C.Expected) << "code " << C.Code;
    }
    // The best attack attribute: every sum below zero gives 0.
    Impress->Clear();
    Impress->AddMissing(PC, 2);
    EXPECT_EQ(BattleCalc_Get_PROG_BEST_etc_bttle_atk_attribute_offence(PC), 0);
    // The two missing slots still take 2 off, so the sums are 9 - 2 = 7 and 4 - 2 = 2, and the
    // better one is returned.
    Impress->Set(PC, 302, 9);
    Impress->Set(PC, 301, 4);
    EXPECT_EQ(BattleCalc_Get_PROG_BEST_etc_bttle_atk_attribute_offence(PC), 7);
}

TEST_F(CalcReadout, BitsByNumberFollowTheirNumbering)
{
    FActionRow& A = Sheets->Action(ACT);
    A.km_seigyo = 1u | (1u << 31);
    A.km_action_attr = 1u << 31;
    A.km_act_seigyo = 1u << 15;
    // Rate 1 is at byte 126, so rate 32 is at 126 + 31 = 157.
    Sheets->Poke<uint8>(PLANDTID_battle_action_data, ACT, 157, 42); // past the named rates
    Sheets->Poke<uint8>(PLANDTID_battle_action_data, ACT, 126, 7);
    A.km_multistage[3] = 5;
    UnitStatus(3).km_st_type = 1;
    UnionStatus(3).km_st_type = 0x8000;
    struct FCase
    {
        int32 (*Get)(int32, int32);
        int32 Row, N, Expected;
    };
    // The numbering differs by field. Control flags, damage rates and multistage values count from
    // 1, so flag 32 is bit 31. The attribute and status type bits count from 0 at the top: n = 0
    // is bit 31 of the attributes and bit 15 of a status type. Numbers outside the range give 0.
    const FCase Cases[] = {
        {BattleCalc_Get_battle_action_data_seigyo_control_flag, ACT, 1, 1},
        {BattleCalc_Get_battle_action_data_seigyo_control_flag, ACT, 32, 1},
        {BattleCalc_Get_battle_action_data_seigyo_control_flag, ACT, 2, 0},
        {BattleCalc_Get_battle_action_data_seigyo_control_flag, ACT, 0, 0},
        {BattleCalc_Get_battle_action_data_seigyo_control_flag, ACT, 33, 0},
        {BattleCalc_Get_battle_action_data_action_attr, ACT, 0, 1},
        {BattleCalc_Get_battle_action_data_action_attr, ACT, 31, 0},
        {BattleCalc_Get_battle_action_data_action_attr, ACT, 32, 0},
        {BattleCalc_Get_battle_action_data_act_seigyo_act_control_flag, ACT, 16, 1},
        {BattleCalc_Get_battle_action_data_act_seigyo_act_control_flag, ACT, 17, 0},
        {BattleCalc_Get_battle_action_data_hit_dmgrate, ACT, 1, 7},
        {BattleCalc_Get_battle_action_data_hit_dmgrate, ACT, 32, 42},
        {BattleCalc_Get_battle_action_data_hit_dmgrate, ACT, 33, 0},
        {BattleCalc_Get_battle_action_data_multistage, ACT, 4, 5},
        {BattleCalc_Get_battle_action_data_multistage, ACT, 5, 0},
        {BattleCalc_Get_battle_status_unit_st_type_st_type, 3, 15, 1},
        {BattleCalc_Get_battle_status_unit_st_type_st_type, 3, 0, 0},
        {BattleCalc_Get_battle_status_union_st_type_st_type, 3, 0, 1},
        {BattleCalc_Get_battle_status_union_st_type_st_type, 3, 16, 0},
    };
    for (const FCase& C : Cases)
        EXPECT_EQ(C.Get(C.Row, C.N), C.Expected) << "n " << C.N;
}

TEST_F(CalcReadout, StatusControlBitsOnlyCountStatusesTheUnitHas)
{
    // The bit is 15 - n: n = 3 reads bit 12 and n = 0 reads bit 15.
    UnitStatus(5).km_st_seigyo = 1u << 12;  // n = 3
    UnionStatus(6).km_st_seigyo = 1u << 15; // n = 0
    // The definition has the bit already, but the unit doesn't have status 5 yet, so the answer is
    // 0.
    EXPECT_EQ(BattleCalc_Get_battle_status_unit_st_seigyo_st_seigyo(PC, 3), 0);
    Builtins->SetUnitStatus(PC, 5);
    Builtins->SetUnionStatus(0, 6);
    EXPECT_EQ(BattleCalc_Get_battle_status_unit_st_seigyo_st_seigyo(PC, 3), 1);
    EXPECT_EQ(BattleCalc_Get_battle_status_unit_st_seigyo_st_seigyo(PC, 2), 0);
    EXPECT_EQ(BattleCalc_Get_battle_status_unit_st_seigyo_st_seigyo(PC, 16), 0);
    // BARE has the status through union 0, to which it belongs with PC. The monster is in union 8
    // and doesn't.
    EXPECT_EQ(BattleCalc_Get_battle_status_union_st_seigyo_st_seigyo(BARE, 0), 1);
    EXPECT_EQ(BattleCalc_Get_battle_status_union_st_seigyo_st_seigyo(MON, 0), 0);
    EXPECT_EQ(BattleCalc_Get_unit_status(PC, 5), 1);
    EXPECT_EQ(BattleCalc_Get_union_status(4, 6), 1);
    EXPECT_EQ(BattleCalc_Get_union_status(-1, 6), 0);
}

TEST_F(CalcReadout, StatusDefinitionFieldsAndFixedRows)
{
    UnitStatus(9).km_count = 4;
    UnitStatus(9).km_unit_invi_physics_num = -2;
    UnionStatus(9).km_union_offset_act_ct_odds = -30;
    // From here on the rows are fixed inside the read functions: the calls below pass 0 and still
    // get the values of rows 24, 27, 31, 8 and 13.
    UnionStatus(24).km_union_offset_plus_damage = 15;
    UnionStatus(27).km_union_offset_minus_damage = -20;
    UnitStatus(31).km_unit_offset_minus_damage = -25;
    UnitStatus(8).km_unit_sp_damage_to_death_odds = 35;
    UnionStatus(13).km_unit_sp_damage_to_death_odds = 45;
    EXPECT_EQ(BattleCalc_Get_battle_status_unit_count(9), 4);
    // The union sheet's row 9 has no count, so this 0 shows that unit and union definitions are
    // not mixed up.
    EXPECT_EQ(BattleCalc_Get_battle_status_union_count(9), 0);
    EXPECT_EQ(BattleCalc_Get_battle_status_unit_unit_invi_physics_num(9), -2);
    EXPECT_EQ(BattleCalc_Get_battle_status_union_union_offset_act_ct_odds(9), -30);
    EXPECT_EQ(BattleCalc_Get_battle_status_union_union_offset_plus_damage(0), 15);
    EXPECT_EQ(BattleCalc_Get_battle_status_union_union_offset_minus_damage(0), -20);
    EXPECT_EQ(BattleCalc_Get_battle_status_unit_unit_offset_minus_damage(0), -25);
    EXPECT_EQ(BattleCalc_Get_battle_status_unit_unit_sp_damage_to_death_odds(0), 35);
    EXPECT_EQ(BattleCalc_Get_battle_status_union_unit_sp_damage_to_death_odds(0), 45);
}

TEST_F(CalcReadout, ActionKindFromTheActionOrTheCastersWeapon)
{
    auto& Attr = Sheets->Row<FQuorPlanDatabattle_specials_attributeSt>(PLANDTID_battle_specials_attribute, 0);
    Attr.km_vorl_attr = 3; // shou
    auto& Best = Sheets->Row<FQuorPlanDatabattle_specials_attributeSt>(PLANDTID_battle_specials_attribute, 1);
    Best.km_vorl_attr = 1;
    Best.km_attr_atk[3] = 2; // the best attribute
    Sheets->Row<FQuorPlanDatabattle_specials_impressSt>(PLANDTID_battle_specials_impress, 2)
        .km_atk_type_offence[3] = 1; // acid
    Sheets->Row<FQuorPlanDatabattle_specials_impressSt>(PLANDTID_battle_specials_impress, 3)
        .km_atk_type_offence[0] = 1; // fire
    Equipment(3).km_attribute_row = 1;
    Equipment(3).km_impress_row = 3;
    Equipment(2).km_attribute_row = 0;
    Equipment(2).km_impress_row = -1;

    FActionRow& A = Sheets->Action(ACT);
    A.km_add_attribute = 0;
    A.km_add_impress = 2;
    // With km_Func 0 the kind comes from the caster's weapon, and the action's own rows set above
    // are ignored. PC's weapon points at attribute row 1 and impress row 3, which give 4 and 0.
    // The unarmed unit gets -1 for both.
    A.km_Func = 0;
    EXPECT_EQ(BattleCalc_Get_PROG_ACT_ATTRIBUTE(PC, ACT), 4);
    EXPECT_EQ(BattleCalc_Get_PROG_ACT_ATTACK_TYPE(PC, ACT), 0);
    EXPECT_EQ(BattleCalc_Get_PROG_ACT_ATTRIBUTE(MON, ACT), 2);
    EXPECT_EQ(BattleCalc_Get_PROG_ACT_ATTACK_TYPE(MON, ACT), -1);
    EXPECT_EQ(BattleCalc_Get_PROG_ACT_ATTRIBUTE(BARE, ACT), -1);
    EXPECT_EQ(BattleCalc_Get_PROG_ACT_ATTACK_TYPE(BARE, ACT), -1);
    // With another formula the action's own rows decide: attribute row 0 holds kind 3, which is
    // index 2, and impress row 2 has type 3 set.
    A.km_Func = 3;
    EXPECT_EQ(BattleCalc_Get_PROG_ACT_ATTRIBUTE(PC, ACT), 2);
    EXPECT_EQ(BattleCalc_Get_PROG_ACT_ATTACK_TYPE(PC, ACT), 3);
    A.km_add_attribute = -1;
    EXPECT_EQ(BattleCalc_Get_PROG_ACT_ATTRIBUTE(PC, ACT), -1);

    struct FKind
    {
        int32 Kind, Mode, Expected;
    };
    // Kinds 1 to 4 become indices 0 to 3, and other kinds give -1. For kind 1 the value in
    // km_attr_atk[3] changes the answer: 0 keeps index 0, 1 gives -1, and 9 gives 4, the best
    // attribute.
    const FKind Kinds[] = {{1, 0, 0}, {1, 1, -1}, {1, 9, 4}, {2, 0, 1}, {4, 0, 3}, {5, 0, -1}, {0, 0, -1}};
    // Undoes the -1 from the check above, which would make every kind below come out as -1.
    A.km_add_attribute = 0;
    for (const FKind& K : Kinds)
    {
        Attr.km_vorl_attr = u_char(K.Kind);
        Attr.km_attr_atk[3] = u_char(K.Mode);
        EXPECT_EQ(BattleCalc_Get_PROG_ACT_ATTRIBUTE(PC, ACT), K.Expected) << K.Kind << "/" << K.Mode;
    }
}

TEST_F(CalcReadout, CategoriesCriticalTriggerActAndWeaponFields)
{
    struct FCase
    {
        int32 Category, Item, Magic;
    };
    // Sub-categories 8 to 14 are magic and map to 0 to 6; 15 to 20 are items and map to 0 to 5.
    // The cases sit on the borders, where a category must belong to one side and give -1 on the
    // other.
    const FCase Cases[] = {{7, -1, -1}, {8, -1, 0}, {14, -1, 6}, {15, 0, -1}, {20, 5, -1}, {21, -1, -1}};
    for (const FCase& C : Cases)
    {
        Sheets->Action(ACT).km_category_sub = s_short(C.Category);
        EXPECT_EQ(BattleCalc_Get_PROG_USE_ACTION_ITEM_CATEGORY(ACT), C.Item) << C.Category;
        EXPECT_EQ(BattleCalc_Get_PROG_USE_ACTION_MAGIC_CATEGORY(ACT), C.Magic) << C.Category;
    }
    Sheets->Poke<uint8>(PLANDTID_define_critical_trigger_act, 2, 0, 60);
    Sheets->Action(ACT).km_ct_act = 2;
    EXPECT_EQ(BattleCalc_Get_PROG_CT_ACT(ACT), 60);
    // -1 names no trigger row, so the rate falls back to 0.
    Sheets->Action(ACT).km_ct_act = -1;
    EXPECT_EQ(BattleCalc_Get_PROG_CT_ACT(ACT), 0);

    Equipment(3).km_ct = 12;
    Equipment(3).km_internal_attr_control = 1u << 15;
    EXPECT_EQ(BattleCalc_Get_equipment_data_ct(PC), 12);
    // Bit 15 of the weapon's control word is flag 18, and flag 17 must not pick it up.
    EXPECT_EQ(BattleCalc_Get_equipment_data_internal_attr_control_flag18(PC), 1);
    EXPECT_EQ(BattleCalc_Get_equipment_data_internal_attr_control_flag17(PC), 0);
    // Without a weapon nothing is read.
    EXPECT_EQ(BattleCalc_Get_equipment_data_ct(BARE), 0);
    EXPECT_EQ(BattleCalc_Get_equipment_data_internal_attr_control_flag18(BARE), 0);
    // A weapon id beyond the equipment sheet reads nothing either.
    Sheets->Row<FQuorPlanDataunit_battle_monsterSt>(PLANDTID_unit_battle_monster, 0).km_eq_main = 500;
    EXPECT_EQ(BattleCalc_Get_equipment_data_ct(MON), 0);
}

TEST_F(CalcReadout, StatusSetsMarkEveryBitInAscendingOrder)
{
    auto& Set = Sheets->Row<FQuorPlanDatabattle_status_setSt>(PLANDTID_battle_status_set, 1);
    Set.km_unit_status[0] = 1u << 3;
    // A status number is word * 32 + bit, so word 1 with bit 31 is 32 + 31 = 63.
    Set.km_unit_status[1] = 1u << 31; // status 63
    Set.km_union_status[1] = 1u;      // union status 32
    auto& Reset = Sheets->Row<FQuorPlanDatabattle_status_resetSt>(PLANDTID_battle_status_reset, 2);
    Reset.km_unit_status[0] = 1u << 7;
    Reset.km_union_status[0] = 1u << 1;
    Sheets->Poke<int16>(PLANDTID_equipment_data, 3, 48, 1); // the weapon's status set
    Sheets->Poke<int16>(PLANDTID_equipment_data, 3, 50, -1);
    FActionRow& A = Sheets->Action(ACT);
    // The action has a reset id but no set id, the reverse of the weapon. Each answer below
    // therefore tells which of the two was asked.
    A.km_set_status_id = -1;
    A.km_reset_status_id = 2;
    A.km_Func = 0;

    EXPECT_EQ(BattleCalc_Get_PROG_SET_STATUS_SET(PC, 0, ACT), 1);
    EXPECT_EQ(BattleCalc_Get_PROG_IS_SET_STATUS_ACTION(PC, 0, ACT), 1);
    EXPECT_EQ(BattleCalc_Get_PROG_IS_RESET_STATUS_ACTION(PC, 0, ACT), 0);
    EXPECT_EQ(BattleCalc_Get_PROG_IS_SET_STATUS_ACTION(BARE, 0, ACT), 0);
    // The 0 returned here is no status. The statuses themselves are left as marks in the calc temp
    // work, where the next lines look for them.
    EXPECT_EQ(BattleCalc_Get_PROG_SET_STATUS(PC, 0, ACT), 0);
    EXPECT_TRUE(CalcTemp_HasStatus(ECalcStatusSet::TargetUnitSet, 3));
    EXPECT_TRUE(CalcTemp_HasStatus(ECalcStatusSet::TargetUnitSet, 63));
    // Bit 31 belongs to the second word; reading it from the first would mark status 31 instead of
    // 63.
    EXPECT_FALSE(CalcTemp_HasStatus(ECalcStatusSet::TargetUnitSet, 31));
    EXPECT_TRUE(CalcTemp_HasStatus(ECalcStatusSet::UnionSet, 32));

    A.km_Func = 5; // the action's own ids now
    EXPECT_EQ(BattleCalc_Get_PROG_SET_STATUS_SET(PC, 0, ACT), -1);
    EXPECT_EQ(BattleCalc_Get_PROG_RESET_STATUS(PC, 0, ACT), 0);
    EXPECT_TRUE(CalcTemp_HasStatus(ECalcStatusSet::TargetUnitReset, 7));
    // The action's resets are meant for the target, so the caster's set has to stay empty.
    EXPECT_FALSE(CalcTemp_HasStatus(ECalcStatusSet::CasterUnitReset, 7));
    EXPECT_TRUE(CalcTemp_HasStatus(ECalcStatusSet::UnionReset, 1));

    // The first argument chooses whose set is marked: 1 is the caster's.
    EXPECT_EQ(BattleCalc_RESET_unit_status(1, 9), 0);
    EXPECT_TRUE(CalcTemp_HasStatus(ECalcStatusSet::CasterUnitReset, 9));
}

TEST_F(CalcReadout, StatusDurationsNeverFallBelowOneTurn)
{
    struct FCase
    {
        int32 Count;
        uint16 Type;
        int32 Availableness, Affection, Turns;
    };
    // Type bit 0 adds the availableness, so 5 + 4 = 9. Bit 1 takes off the affection, so 5 - 3 =
    // 2, while 1 - 3 is raised to 1. With neither bit the count is used as it is, again with at
    // least 1.
    const FCase Cases[] = {
        {1, 2, 0, 3, 1}, // affection cannot shorten below 1
        {5, 2, 9, 3, 2}, // affection only
        {5, 1, 4, 3, 9}, // availableness wins over affection
        {5, 3, 4, 3, 9}, // both bits: availableness
        {0, 0, 4, 3, 1}, // neither bit, no count
        {4, 0, 4, 3, 4},
    };
    for (const FCase& C : Cases)
    {
        UnitStatus(10).km_count = u_char(C.Count);
        UnitStatus(10).km_st_type = C.Type;
        UnionStatus(10).km_count = u_char(C.Count);
        UnionStatus(10).km_st_type = C.Type;
        Impress->Set(PC, 2000, C.Availableness);
        Impress->Set(PC, 2001, C.Affection);
        EXPECT_EQ(BattleCalc_Get_PROG_UNIT_STATUS_TURN(PC, 10), C.Turns) << C.Count << "/" << C.Type;
        // The function also stores the turns as the status's timer, so calling it just to look up
        // a duration changes the unit.
        EXPECT_EQ(_StatusControl_GetUnitStatusTimer(PC, 10), C.Turns);
        EXPECT_EQ(BattleCalc_Get_PROG_UNION_STATUS_TURN(0, 10), C.Turns) << C.Count << "/" << C.Type;
        EXPECT_EQ(_StatusControl_GetUnionStatusTimer(0, 10), C.Turns);
    }
}

TEST_F(CalcReadout, UnionImpressBestSkipsDeadUnitsAndNoUnion)
{
    Impress->Set(PC, 2000, 2);
    Impress->Set(BARE, 2000, 6);
    // A negative sum in the union must not lower the best of the others.
    Impress->AddMissing(2, 4); // every sum of unit 2 is -4
    EXPECT_EQ(BattleCalc_Get_etc_bttle_st_availableness_union(0), 6);
    Builtins->SetUnitStatus(BARE, 1); // dead
    // The dead unit's 6 no longer counts, which leaves PC's 2.
    EXPECT_EQ(BattleCalc_Get_etc_bttle_st_availableness_union(0), 2);
    EXPECT_EQ(BattleCalc_Get_etc_bttle_st_affection_union(0), 0);
    EXPECT_EQ(BattleCalc_Get_etc_bttle_st_availableness_union(-1), 0);
}

TEST_F(CalcReadout, UnionFollowUpsRunEveryStatusOfTheUnion)
{
    // Formula 240 gives the unit the turns of the unit status row: unit
    // statuses 4 and 40 show which union statuses had their formula run.
    auto UnitRows = [this](int32 S) -> FQuorPlanDatabattle_status_unitSt&
    { return Sheets->Row<FQuorPlanDatabattle_status_unitSt>(PLANDTID_battle_status_unit, S); };
    auto UnionRow = [this](int32 S) -> FQuorPlanDatabattle_status_unionSt&
    { return Sheets->Row<FQuorPlanDatabattle_status_unionSt>(PLANDTID_battle_status_union, S); };
    UnitRows(4).km_count = 3;
    UnitRows(40).km_count = 5;
    // Gives union status 40 a binding priority, so that the unit's bound effect can be checked
    // after the statuses have run.
    UnionRow(40).km_bind_priority = 1;
    auto Formulas = [&](u_char Set, u_char Reset)
    {
        for (int32 S : {4, 40})
        {
            UnionRow(S).km_set_calc_func = Set;
            UnionRow(S).km_reset_calc_func = Reset;
            // The timers go back to 0, so that a 3 or 5 found later comes from the next call and
            // not from an earlier one.
            _StatusControl_SetUnitStatusTimer(BARE, S, 0);
        }
    };
    auto Timers = [&]
    {
        return std::vector<int32>{_StatusControl_GetUnitStatusTimer(BARE, 4),
                                  _StatusControl_GetUnitStatusTimer(BARE, 40)};
    };
    Builtins->SetUnionStatus(0, 40);
    Builtins->SetUnionStatus(0, 4);
    Formulas(0, 240);
    // Status 99 is not among the union's statuses, yet 4 and 40 both run: the call works through
    // what the union has.
    EXPECT_EQ(BattleCalc_Get_PROG_UNION_STATUS_DOWN_UNITDEAD(BARE, 99), 0);
    EXPECT_EQ(Timers(), (std::vector<int32>{3, 5})) << "the release formulas";
    EXPECT_EQ(_StatusControl_GetNowBindedStatus(BARE), STATUS_UNIQUE_UNION + 40)
        << "the bound effect follows";
    Formulas(240, 0);
    // Recovery runs the set formulas where a unit's death ran the release formulas, so the
    // statuses take hold on the unit again.
    EXPECT_EQ(BattleCalc_Get_PROG_UNION_STATUS_RESET_UNITRECOVER(BARE, 99), 0);
    EXPECT_EQ(Timers(), (std::vector<int32>{3, 5})) << "the set formulas";
    Formulas(240, 240);
    // Without a unit nothing runs, although both kinds of formula are in place.
    EXPECT_EQ(_BattleCalc_Get_PROG_UNION_STATUS_XXX(-1, 0, 1), 0);
    EXPECT_EQ(Timers(), (std::vector<int32>{0, 0}));
}

TEST_F(CalcReadout, DecoyAndStealthStartOnlyFromTheFirstUnit)
{
    // Two monster unions face union 0: 8 holds it as its sub-target, 9 does
    // not. A decoy asks both to re-think, a stealth only the one aiming at it.
    Sheets->Row<FQuorPlanDatadefine_union_typeSt>(PLANDTID_define_union_type, 0).km_is_ally = 1;
    Sheets->EnterUnit(45, -1, 0);
    // The monster unions get another type than the players' type 0, which is marked as ally, so
    // the two sides face each other.
    for (int32 U : {8, 9})
        Sheets->Union(U).km_union_type = 1;
    Sheets->Union(8).km_sub_target_union_id = 0;
    Sheets->Union(9).km_sub_target_union_id = -1;
    auto Rethinking = [&]
    {
        std::vector<int32> Out;
        for (int32 U : {8, 9})
            if (BattleUnion_LogicFlag_bCheck(U, 4) == 1)
                Out.push_back(U);
        // The flags are cleared once read, so each case starts without a request left by the one
        // before.
        Sheets->Union(8).km_logic_flag = Sheets->Union(9).km_logic_flag = 0;
        return Out;
    };
    struct FCase
    {
        int32 Unit, Status;
        std::vector<int32> Rethinking;
    };
    // The status number picks the effect, 19 for the decoy and 20 for the stealth, while 21 does
    // nothing. BARE is the second unit of its union, so its decoy asks nobody to re-think, and
    // neither does unit -1.
    const FCase Cases[] = {
        {PC, 19, {8, 9}}, {PC, 20, {8}}, {BARE, 19, {}}, {PC, 21, {}}, {-1, 19, {}},
    };
    for (const FCase& C : Cases)
    {
        EXPECT_EQ(BattleCalc_Get_PROG_STATUS_SET_DECOY(C.Unit, C.Status), 0);
        EXPECT_EQ(Rethinking(), C.Rethinking) << C.Unit << "/" << C.Status;
    }
    // The first slot may be empty: the first unit is then the next one.
    Sheets->Union(0).km_unit_id0 = -1;
    // With the first slot empty BARE leads the union, so the same unit that had no effect above
    // now makes union 8 re-think.
    EXPECT_EQ(BattleCalc_Get_PROG_STATUS_SET_STEALTH(BARE, 20), 0);
    EXPECT_EQ(Rethinking(), std::vector<int32>{8});
}

TEST_F(CalcReadout, LockupCombosAndEncounterQueries)
{
    Sheets->Poke<uint8>(PLANDTID_battle_lockup, 3, 0, 14);
    // The lock-up row is indexed by the opposing union: entry 8 leads to row 3 and its value 14.
    // Entry 1 is -1, so unit 5 of union 1 gives 0.
    Sheets->Union(0).km_lockup_situation[8] = 3;
    Sheets->Union(0).km_lockup_situation[1] = -1;
    EXPECT_EQ(BattleCalc_Get_PROG_UNION_LOCKUP_STATUS(PC, MON), 14);
    EXPECT_EQ(BattleCalc_Get_PROG_UNION_LOCKUP_STATUS(PC, 5), 0) << "no lock-up row";

    auto& Main = Sheets->Row<FQuorPlanDatat_battle_mainworkSt>(PLANDTID_t_battle_mainwork, 0);
    struct FCase
    {
        int8 Combo;
        int32 Last, Alive; // Alive: units of union 0 entered
        int32 Combo1, Final;
    };
    // A final combo needs three things at once: a combo count of 2, no union mate acting next, and
    // three units in the union. The cases from the third on take away one of them in turn. A
    // negative count is no combo at all.
    const FCase Cases[] = {
        {0, 1, 3, 0, 0}, {1, 1, 3, 1, 0}, {2, 1, 3, 1, 1}, {2, 0, 3, 1, 0}, {2, 1, 2, 1, 0}, {-1, 1, 3, 0, 0},
    };
    Sheets->Rows<FQuorPlanDatat_battle_sequence_listSt>(PLANDTID_t_battle_sequence_list, 2);
    for (const FCase& C : Cases)
    {
        // Emptying the third slot leaves the union with two units.
        Sheets->Union(0).km_unit_id2 = C.Alive == 3 ? 2 : -1;
        CalcSheet_WriteAt<int8>(Main, 1220, C.Combo);
        // PC's entry plays now; a union mate's entry follows unless PC is the last.
        Main.km_sequence_now = 0;
        Main.km_sequence_count = 2;
        auto& Now = Sheets->Row<FQuorPlanDatat_battle_sequence_listSt>(PLANDTID_t_battle_sequence_list, 0);
        auto& Next = Sheets->Row<FQuorPlanDatat_battle_sequence_listSt>(PLANDTID_t_battle_sequence_list, 1);
        Now.km_command_type = 0;
        Now.km_caster_unit = PC;
        Next.km_command_type = 0;
        // Unit 45 belongs to another union, which makes PC the last of its own to act; PC + 1 is a
        // mate still to come.
        Next.km_caster_unit = C.Last ? 45 : PC + 1;
        EXPECT_EQ(BattleCalc_Get_action_combo_flag(), C.Combo1) << int32(C.Combo);
        EXPECT_EQ(BattleCalc_Get_action_final_combo_flag(PC), C.Final) << int32(C.Combo) << "/" << C.Last;
        EXPECT_EQ(CalcFunc_IsFinalCombo(PC), C.Final);
        EXPECT_EQ(BattleCalc_Get_PROG_GET_FINAL_ACT_UNIT(PC), C.Last);
    }

    auto& Encount = Sheets->Row<FQuorPlanDatat_encount_infoSt>(PLANDTID_t_encount_info, 0);
    const int32 Ids[] = {-1, 0, 1};
    for (int32 Id : Ids)
    {
        Encount.km_special_battle_id = Id;
        // Battle id 0 answers the first check and id 1 the second. The -1 matches neither, so it
        // can't be taken for id 0.
        EXPECT_EQ(BattleCalc_Get_IsEV0010(), Id == 0 ? 1 : 0);
        EXPECT_EQ(BattleCalc_Get_IsEV0070(), Id == 1 ? 1 : 0);
    }
    EXPECT_EQ(BattleCalc_Get_PROG_UNIT_IS_MONSTER(39), 0);
    EXPECT_EQ(BattleCalc_Get_PROG_UNIT_IS_MONSTER(40), 1);
    // The last combo case left the third slot filled, so the count is back at 3.
    EXPECT_EQ(BattleCalc_Get_Battle_work_union_unit_count(PC), 3);
    EXPECT_EQ(BattleCalc_Get_PROG_CT1_MANUAL_MODE(), 0);
}

TEST_F(CalcReadout, BuiltinQueriesPassTheirArguments)
{
    Builtins->Fixed(EBuiltin::_DaxMenu_CriticalTriggerOffenceIsAuto, 1);
    Builtins->Fixed(EBuiltin::_DaxMenu_CriticalTriggerDefenceIsAuto, 0);
    // The script's argument arrives at index 1 of the builtin call. Doubling it shows that the
    // number was passed on: 21 comes back as 42.
    Builtins->Answer(EBuiltin::_Prog_GetGlobalFlag, [](const BuiltinArgs& A) { return A.Int(1) * 2; });
    Builtins->Answer(EBuiltin::_Prog_UnitIsRagdolling,
                     [](const BuiltinArgs& A) { return A.Int(1) == 3 ? 7 : 0; });
    EXPECT_EQ(BattleCalc_Get_GAME_config_CT1_AUTO(), 1);
    EXPECT_EQ(BattleCalc_Get_GAME_config_CT2_AUTO(), 0);
    EXPECT_EQ(BattleCalc_GET_PROG_GET_GLOBAL_FLAG(21), 42);
    // The builtin answers 7 and the function turns that into a plain 1.
    EXPECT_EQ(BattleCalc_Get_PROG_GET_RAGDOLL_NOW(3), 1);
    EXPECT_EQ(BattleCalc_Get_PROG_GET_RAGDOLL_NOW(4), 0);
}

TEST_F(CalcReadout, ReadOutsAreRegisteredWithTheirArgumentCounts)
{
    struct FCase
    {
        const char* Name;
        int32 Count;
    };
    const FCase Cases[] = {
        {"BattleCalc_Get_battle_work_unit_hp", 1},
        {"BattleCalc_Set_moral_bonus_str", 2},
        {"BattleCalc_Set_battle_work_unit_ap_now", 2},
        {"BattleCalc_Get_etc_bttle_breed_type_num_33", 1},
        {"BattleCalc_Get_act_bttle_atk_type_defence_01", 1},
        {"BattleCalc_Get_PROG_SET_STATUS", 3},
        {"BattleCalc_Get_action_combo_flag", 0},
        {"CalcFunc_IsFinalCombo", 1},
        {"BattleCalc_Get_battle_action_data_hit_dmgrate", 2},
        {"BattleCalc_RESET_unit_status", 2},
    };
    for (const FCase& C : Cases)
    {
        // The functions are found by name at run time, so a misspelt or missing registration shows
        // up here and not at compile time.
        const FBattleFunctionEntry* E = BattleFunction_Find(C.Name);
        // Stops the test before the entry is read through a null pointer.
        ASSERT_NE(E, nullptr) << C.Name;
        EXPECT_EQ(E->ArgCount, C.Count) << C.Name;
    }
}
} // namespace
