#include "Development/Src/QuorGame/Battle/Calc/CalcImpress.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleSheetFixture.h"

namespace
{
using FImpressRow = FQuorPlanDatabattle_specials_impressSt;

class CalcImpress : public FBattleTest
{
protected:
    void SetUp() override
    {
        FBattleTest::SetUp();
        Sheets->Rows<FImpressRow>(PLANDTID_battle_specials_impress, 3);
        FImpressRow& R = Impress(1);
        R.km_param[0] = 11;
        R.km_param[6] = 16;
        R.km_atk_attribute_defence[0] = 100;
        R.km_atk_type_defence[4] = 204;
        R.km_atk_attribute_offence[3] = 203; // kind 303
        R.km_atk_type_offence[0] = 44;
        R.km_eqstyle_teeth[6] = 106;
        R.km_eqcategory_teeth[5] = 125;
        R.km_attack_teeth = 13;
        R.km_attack_hitup[1] = 141;
        R.km_skill_teeth[4] = 174;
        R.km_st_affection = 21;
        R.km_sp_breed_category = -300;
        R.km_sp_breed_category_num = 31;
        R.km_sp_breed = 3100;
        R.km_sp_breed_num = 131;
        R.km_magic_skill_defence_damage[6] = 146;
        R.km_item_skill_offence_damage[5] = 55;
        R.km_moral_up = 60;
        R.km_moral_down = 61;
        R.km_cd_success = 72;
        R.km_addition_teeth = 81;
        R.km_add_effect_defence[1] = 221;
        R.km_repeal_unit_status = -2;
        R.km_repeal_union_status = 13;
        R.km_ability_effect[0] = 103;
        R.km_ability_effect[11] = 114;
        R.km_ability_damage_ap = 250;
        R.km_ability_terminate_ap = 251;
        // A neighbouring row that must never be read for row 1.
        std::memset(&Impress(2), 0xEE, sizeof(FImpressRow));
    }
    FImpressRow& Impress(int32 Row)
    {
        return Sheets->Row<FImpressRow>(PLANDTID_battle_specials_impress, Row);
    }
};

TEST_F(CalcImpress, GetParamReadsEachKindFromItsMemberWithItsWidth)
{
    struct FCase
    {
        int32 Kind;
        int32 Expected;
    };
    const FCase Cases[] = {
        {0, 11},      {6, 16},     {100, 100},  {204, 204},  {303, 203},   {400, 44},    {1106, 106},
        {1205, 125},  {1300, 13},  {1401, 141}, {1704, 174}, {2001, 21},   {3000, -300}, {3001, 31},
        {3100, 3100}, {3101, 131}, {4106, 146}, {5005, 55},  {6000, 60},   {6001, 61},   {7002, 72},
        {8001, 81},   {8201, 221}, {9001, -2},  {9101, 13},  {10003, 103}, {10014, 114}, {11000, 250},
        {11001, 251}, {1, 0},      {1800, 0},
    };
    for (const FCase& C : Cases)
        EXPECT_EQ(BtlImpress_GetParam(1, C.Kind), C.Expected) << "kind " << C.Kind;
}

TEST_F(CalcImpress, GetParamRefusesUnlistedKindsAndRowsOutsideTheSheet)
{
    const int32 UnknownKinds[] = {7,    99,   104,  205,  304,  1107, 1206, 1402,  1801,  2002,  3002,
                                  3102, 6002, 7003, 8002, 9000, 9002, 9100, 10002, 10015, 11002, -1};
    for (int32 Kind : UnknownKinds)
        EXPECT_EQ(BtlImpress_GetParam(1, Kind), -1) << "kind " << Kind;
    EXPECT_EQ(BtlImpress_GetParam(-1, 0), -1);
    EXPECT_EQ(BtlImpress_GetParam(3, 0), -1); // equal to the row count
    EXPECT_EQ(BtlImpress_GetParam(2, 0), 0xEE);
}

TEST_F(CalcImpress, StyleChangeTimelineFollowsTheStyleTable)
{
    struct FCase
    {
        int32 Current;
        int32 New;
        int32 Expected;
    };
    const FCase Cases[] = {
        {0, 0, -1}, {0, 1, 58}, {0, 2, 59}, {0, 3, -1},  {1, 0, 58}, {1, 1, -1},  {1, 2, 59}, {1, 6, -1},
        {2, 0, 58}, {2, 1, 59}, {2, 2, -1}, {2, -1, -1}, {4, 0, 58}, {4, 2, 58},  {4, 7, 58}, {5, 1, 58},
        {5, 5, -1}, {3, 0, -1}, {3, 1, -1}, {6, 0, -1},  {6, 2, -1}, {-1, 0, -1},
    };
    for (const FCase& C : Cases)
    {
        Sheets->Unit(7).km_eq_style = s_short(C.Current);
        EXPECT_EQ(_EquipmentCalc_StyleChangeVorlId_Raw(7, C.New), C.Expected) << C.Current << " -> " << C.New;
    }
    EXPECT_EQ(_EquipmentCalc_StyleChangeVorlId_Raw(-1, 0), -1);
    EXPECT_EQ(_EquipmentCalc_StyleChangeVorlId_Raw(80, 0), -1);
}
} // namespace
