// Unit presets: the level by battle rank, the skill group of a rank and the
// category level writes.
#include "Development/Src/QuorGame/Battle/Party/UnitPreset.h"
#include "Tests/Development/Src/QuorGame/Battle/Party/PartyTestFixture.h"

#include <gtest/gtest.h>

namespace
{
using FPresetLevelRow = FQuorPlanDataunit_growth_preset_param_lvSt;
using FArtsRow = FQuorPlanDataunit_action_artsSt;
using FSkillCategoryRow = FQuorPlanDatabattle_act_skill_categorySt;
using FMgcCategoryRow = FQuorPlanDatat_unit_skill_mgc_categorySt;

class UnitPreset : public FPartyTest
{
protected:
    void SetUp() override
    {
        FPartyTest::SetUp();
        // Bonus 1 up to rank 10, 3 for ranks 11-20, 5 from rank 21.
        Sheets->Rows<FPresetLevelRow>(PLANDTID_unit_growth_preset_param_lv, 3);
        Level(0) = {0, 10, 1};
        Level(1) = {11, 20, 3};
        Level(2) = {21, 0, 5};
        Sheets->Rows<FPartyPcRow>(PLANDTID_unit_battle_pc, 1);
        Sheets->Param(0).km_btl_pc_id = 0;
    }
    FPresetLevelRow& Level(int32 R)
    {
        return Sheets->Row<FPresetLevelRow>(PLANDTID_unit_growth_preset_param_lv, R);
    }
    FArtsRow& Arts(int32 R) { return Sheets->Row<FArtsRow>(PLANDTID_unit_action_arts, R); }
};

TEST_F(UnitPreset, LevelBonusByRankRange)
{
    const int32 Cases[][2] = {{0, 1}, {10, 1}, {11, 3}, {12, 3}, {20, 3}, {21, 5}, {200, 5}};
    for (const auto& C : Cases)
        EXPECT_EQ(PlayerUnitPresetParam_UnitParam_GetParamLevelHosei(C[0]), C[1]) << "rank " << C[0];
    Level(0) = {5, 10, 1};
    EXPECT_EQ(PlayerUnitPresetParam_UnitParam_GetParamLevelHosei(4), 0) << "no row holds rank 4";
}

TEST_F(UnitPreset, PresetLevelIsTheBonusPlusTheOffsetWithin1To99)
{
    struct FCase
    {
        int32 Rank, Offset, Level;
    };
    const FCase Cases[] = {{12, 97, 99}, {12, 10, 13}, {0, 0, 1}, {25, 94, 99}};
    for (const FCase& C : Cases)
    {
        Work().km_battle_rank = s_short(C.Rank);
        Sheets->Row<FPartyPcRow>(PLANDTID_unit_battle_pc, 0).km_param_lv_start = u_char(C.Offset);
        EXPECT_EQ(PlayerUnitPresetParam_UnitParam_GetParamLevel(0), C.Level) << C.Rank << " + " << C.Offset;
    }
    Sheets->Rows<FPresetLevelRow>(PLANDTID_unit_growth_preset_param_lv, 0);
    Sheets->Row<FPartyPcRow>(PLANDTID_unit_battle_pc, 0).km_param_lv_start = 0;
    EXPECT_EQ(PlayerUnitPresetParam_UnitParam_GetParamLevel(0), 1) << "no bonus and no offset";
}

TEST_F(UnitPreset, SkillGroupOfTheRank)
{
    // Group 0: row 0 for ranks up to 10, rows 1-2 for 11-20, row 4 from 21;
    // group 1 at row 3 for rank 0 only.
    Sheets->Rows<FArtsRow>(PLANDTID_unit_action_arts, 5);
    Arts(0) = {0, 0, 10, 1};
    Arts(1) = {0, 11, 20, 2};
    Arts(2) = {7, 0, 0, 1}; // inside the run of row 1: never a group head
    Arts(3) = {1, 0, 0, 1};
    Arts(4) = {0, 21, 0, 1};
    struct FCase
    {
        int32 Group, Rank, Row;
    };
    const FCase Cases[] = {{0, 5, 0}, {0, 10, 0}, {0, 15, 1}, {0, 30, 4}, {1, 0, 3}, {1, 5, -1}, {7, 0, -1}};
    for (const FCase& C : Cases)
        EXPECT_EQ(PlayerUnitPresetSkill_FindGroup(PLANDTID_unit_action_arts, C.Group, C.Rank), C.Row)
            << "group " << C.Group << " at rank " << C.Rank;
    // A row count of 0 is reported and the walk still ends.
    Arts(0).km_check_num = 0;
    EXPECT_EQ(PlayerUnitPresetSkill_FindGroup(PLANDTID_unit_action_arts, 5, 0), -1);
    EXPECT_FALSE(Builtins->FailedAsserts().empty());
}

// A magic or item category without its mark has no record in the row: the
// level write is refused and nothing is written.
TEST_F(UnitPreset, ACategoryLevelWithoutItsMarkIsRefused)
{
    Sheets->Rows<FSkillCategoryRow>(PLANDTID_battle_act_skill_category, 27);
    Sheets->Row<FSkillCategoryRow>(PLANDTID_battle_act_skill_category, 16).km_is_magic_category = 1;
    Sheets->Rows<FMgcCategoryRow>(PLANDTID_t_unit_skill_mgc_category, 1);
    Sheets->Cast(PLANDTID_t_unit_skill_mgc_category, 7, 0, sizeof(FMgcCategoryRow) / 7);
    Sheets->Param(0).km_mgccategory_growth = 0;
    StandIns->Fixed("SkillGetSlabel_t_unit_skill_mgc_category", 0);
    const auto Written = [this]
    {
        return !StandIns->CallsOf("SkillGrowth_MgcCategory_SetUnitLvBase_Cast").empty() ||
               Sheets->Row<FMgcCategoryRow>(PLANDTID_t_unit_skill_mgc_category, 0).km_lv_base_3 != 0;
    };
    EXPECT_EQ(PlayerUnitPresetParam_SkillParam_SetCategoryLevel(0, 2, 3, 5), -1);
    EXPECT_FALSE(Written()) << "row 17 has no magic mark";
    EXPECT_EQ(Builtins->FailedAsserts().size(), 1u);
    EXPECT_EQ(Sheets->Row<FMgcCategoryRow>(PLANDTID_t_unit_skill_mgc_category, 0).km_lv_base_2, 0);
    Sheets->Row<FSkillCategoryRow>(PLANDTID_battle_act_skill_category, 17).km_is_magic_category = 1;
    PlayerUnitPresetParam_SkillParam_SetCategoryLevel(0, 2, 3, 5);
    EXPECT_TRUE(Written()) << "with its mark";
    Builtins->Clear();
    PlayerUnitPresetParam_SkillParam_SetCategoryLevel(0, 3, 0, 5);
    EXPECT_EQ(Builtins->FailedAsserts().size(), 1u) << "item row 21 lacks its mark too";
}
} // namespace
