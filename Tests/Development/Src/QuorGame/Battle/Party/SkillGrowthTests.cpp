/*
 * Checks the rules beneath skill growth one at a time: the experience formula, the level
 * thresholds, the usable list, the order of waiting new skills and the magic chance roll. SetUp
 * gives character 0 one usable row and one new-skill row, and the tests call the growth functions
 * and read those rows back. A new skill first waits in the work row with a do number, and
 * performing it moves it into the usable list. Random results are queued ahead of the calls that
 * draw them.
 */
#include "Development/Src/QuorGame/Battle/Common/BattleCommonHelpers.h"
#include "Development/Src/QuorGame/Battle/Party/SkillGrowth.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleSheetFixture.h"

#include <gtest/gtest.h>

#include <utility>

namespace
{
using FGrowthRow = FQuorPlanDatabattle_action_growthSt;
using FLevelTableRow = FQuorPlanDataunit_growth_skillSt;

class SkillGrowthTest : public FBattleTest
{
protected:
    void SetUp() override
    {
        FBattleTest::SetUp();
        Sheets->Rows<FGrowthRow>(PLANDTID_battle_action_growth, 1);
        Sheets->Row<FGrowthRow>(PLANDTID_battle_action_growth, 0) = {0, 100, 300, 600, 1000};
        // Category levels 1-5 with the same thresholds for every index.
        Sheets->Rows<FLevelTableRow>(PLANDTID_unit_growth_skill, 5);
        const int32 Need[] = {0, 100, 300, 600, 1000};
        // One row per level, numbered from 1. Each style index gets the same threshold, so the
        // style a test passes does not affect the level it expects.
        for (int32 L = 0; L < 5; ++L)
        {
            FLevelTableRow& R = Sheets->Row<FLevelTableRow>(PLANDTID_unit_growth_skill, L);
            R.km_level = u_char(L + 1);
            for (s_int& V : R.km_need_exp_eqstyle)
                V = Need[L];
        }
        Sheets->Rows<FSkillUsableRow>(PLANDTID_t_unit_skill_usable, 1);
        Sheets->Param(0).km_skill_usable = 0;
        SkillGrowthCommon_InitSkillUsable(0);
        Sheets->Rows<FNewSkillRow>(PLANDTID_t_unit_battle_new_skill, 1);
        SkillGrowth_InitUnitSkill_BeforeBattle_InitBattleNewSkill();
        Sheets->Param(0).km_new_skill = 0;
        Sheets->Rows<FQuorPlanDatat_temp_workSt>(PLANDTID_t_temp_work, 4);
    }
    FSkillUsableRow& Usable() { return Sheets->Row<FSkillUsableRow>(PLANDTID_t_unit_skill_usable, 0); }
    FNewSkillRow& Work() { return Sheets->Row<FNewSkillRow>(PLANDTID_t_unit_battle_new_skill, 0); }
    // Action A: unique id, sub category, kind bits, rank, skill group, level.
    void Skill(int32 A, int32 Unique, int32 Sub, uint32 Kind, int32 Rank = 0, int32 Group = 0, int32 Lv = 1)
    {
        // Rank, group and level matter to the new-skill work, unique id and sub category to the
        // usable list. Tests that do not look at sub categories pass -1. The two -1 fields at the
        // end leave the skill open to any character and equipment.
        FSkillActionRow& R = Sheets->Action(A);
        R.km_unique_id = u_short(Unique);
        R.km_category_sub = s_short(Sub);
        R.km_seigyo = Kind;
        R.km_skill_rank = s_short(Rank);
        R.km_btl_act_type_id = s_short(Group);
        R.km_skill_lv = s_char(Lv);
        R.km_only_eq = -1;
        R.km_only_chara = -1;
    }
};

// H1 and H2 are parts of 10000, H3 is a plain factor and H4 a percentage, each division dropping
// its fraction before the next step. 15 * 15000 / 10000 gives 22, and 22 * 3 = 66; truncating once
// at the end would give 67. Integer division rounds toward zero, so -4.5 becomes -4.
TEST_F(SkillGrowthTest, ExperienceFormulaTruncatesStepByStep)
{
    struct FCase
    {
        int32 Base, H1, H2, H3, H4, Expected;
    } Cases[] = {
        {10, 10000, 10000, 2, 100, 20}, // neutral corrections
        {15, 5000, 10000, 1, 100, 7},   // 7.5 truncates after the first step
        {15, 10000, 15000, 3, 100, 66}, // 22 after the level correction, times 3
        {7, 10000, 10000, 0, 100, 0},   // a piece without correction gives nothing
        {-9, 10000, 5000, 1, 100, -4},  // toward zero, not down
        {50, 10000, 10000, 3, 50, 75},  // the last factor is a percentage
    };
    for (const FCase& C : Cases)
        EXPECT_EQ(SkillGrowthCommon_CalcExp(C.Base, C.H1, C.H2, C.H3, C.H4), C.Expected) << C.Base;
}

// Both tables hold the same numbers, but skills compare inclusively and categories strictly. At
// exactly 100 a skill is level 2 and a category still level 1; at 101 both are 2. Experience 0
// does not pass even the first threshold, so the category gives -1.
TEST_F(SkillGrowthTest, SkillsReachAThresholdCategoriesMustPassIt)
{
    struct FCase
    {
        int32 Exp, Skill, Category;
    } Cases[] = {{0, 1, -1}, {1, 1, 1}, {99, 1, 1}, {100, 2, 1}, {101, 2, 2}, {1000, 5, 4}, {1001, 5, 5}};
    for (const FCase& C : Cases)
    {
        EXPECT_EQ(SkillGrowthCommon_GetSkillLv(C.Exp, 0), C.Skill) << C.Exp;
        EXPECT_EQ(SkillGrowth_EqStyle_GetLevel(2, C.Exp), C.Category) << C.Exp;
    }
    // Styles run from 0 to 6, so 7 is the first invalid one: it raises the script assert and
    // returns -1.
    EXPECT_EQ(SkillGrowth_EqStyle_GetLevel(7, 50), -1);
    EXPECT_EQ(Builtins->FailedAsserts(), (std::vector<std::string>{"Invalid eq_style! (%d)"}));
}

TEST_F(SkillGrowthTest, UsableListKeepsOneEntryPerSkillAndEachSubCategoryOnce)
{
    Skill(1, 10, 4, ACTION_FLAG_ARTS);
    Skill(2, 10, 4, ACTION_FLAG_ARTS, 0, 0, 2); // level 2 of the same skill
    Skill(3, 11, 4, ACTION_FLAG_ARTS);
    Skill(4, 12, 5, ACTION_FLAG_ARTS);
    // Action 2 comes last on purpose. It shares unique id 10 with action 1, so it must land in
    // entry 0 and leave entry 3 empty. Sub category 4 arrives three times and is listed once.
    for (int32 A : {1, 3, 4, 2})
        SkillGrowth_SkillUsable_AddSkill(0, A, 1);
    EXPECT_EQ(Usable().km_action[0], 2) << "the new level replaces the old in place";
    EXPECT_EQ(Usable().km_action[1], 3);
    EXPECT_EQ(Usable().km_action[2], 4);
    EXPECT_EQ(Usable().km_action[3], -1);
    EXPECT_EQ(Usable().km_usable_category[0], 4);
    EXPECT_EQ(Usable().km_usable_category[1], 5);
    EXPECT_EQ(Usable().km_usable_category[2], -1);
    // The replaced lower level is still not reported as unusable, although its action number is
    // gone from the list.
    EXPECT_EQ(SkillGrowthCommon_IsNotUsableSkill(0, 1), 0);

    // The 27 category entries: a full list takes nothing more.
    for (int32 C = 0; C < SKILL_USABLE_CATEGORY_COUNT; ++C)
        Usable().km_usable_category[C] = s_short(100 + C);
    // Sub category 7 lies outside the values 100 to 126 just written, so finding it would mean an
    // entry was overwritten. The search for 126 confirms that the last entry, 26, survived.
    Skill(5, 13, 7, ACTION_FLAG_ARTS);
    SkillGrowthUsable_AddSkillCategory(0, 5);
    EXPECT_EQ(SkillGrowthUsable_FindSameCategory(0, 7), -1);
    EXPECT_EQ(SkillGrowthUsable_FindSameCategory(0, 126), 26);
}

TEST_F(SkillGrowthTest, CloseUpMovesTheWholeEntryWithItsExclusionMark)
{
    for (int32 E = 0; E < 3; ++E)
    {
        Usable().km_action[E] = s_short(E + 1);
        Usable().km_menu_disp[E] = 1;
        Usable().km_usable_battle[E] = 1;
    }
    Usable().km_not_use[2] = 1; // the player excluded skill 3
    // Removing entry 0 shifts the later ones down by one. The arrays run in parallel, so the mark
    // must go from index 2 to 1 together with action 3, and the freed entry must be cleared or the
    // next skill put there would inherit it.
    SkillGrowth_SkillUsable_CloseUpSkill(0, 0);
    EXPECT_EQ(Usable().km_action[0], 2);
    EXPECT_EQ(Usable().km_action[1], 3);
    EXPECT_EQ(Usable().km_action[2], -1);
    EXPECT_EQ(Usable().km_not_use[1], 1) << "the mark stays with skill 3";
    EXPECT_EQ(Usable().km_not_use[0], 0);
    EXPECT_EQ(Usable().km_not_use[2], 0);
}

TEST_F(SkillGrowthTest, NewSkillsOfOneRankDrawTheirPlaceAndAHigherRankComesAfter)
{
    Skill(1, 1, -1, ACTION_FLAG_ARTS, 1, 1);
    Skill(2, 2, -1, ACTION_FLAG_ARTS, 1, 2);
    Skill(3, 3, -1, ACTION_FLAG_ARTS, 2, 3);
    SkillGrowth_WriteNewSkillWork(0, 1, 1, 1);
    // The peer draws a place from 0 to 1: the script picks 0, before action 1.
    Builtins->Queue(EBuiltin::_Prog_GetRandom, {0});
    SkillGrowth_WriteNewSkillWork(0, 2, 1, 1);
    // Rank 2 goes behind both rank 1 skills without a draw, which is why nothing is queued for it
    // and one random call is expected in total.
    SkillGrowth_WriteNewSkillWork(0, 3, 1, 1);
    // The work entries stay where they were written and just the do numbers change. Action 1
    // started at 0 and moves to 1 when action 2 is drawn in front of it.
    EXPECT_EQ(Work().km_do_number[0], 1);
    EXPECT_EQ(Work().km_do_number[1], 0);
    EXPECT_EQ(Work().km_do_number[2], 2);
    ASSERT_EQ(Builtins->CountOf(EBuiltin::_Prog_GetRandom), 1);
    EXPECT_EQ(Builtins->CallsOf(EBuiltin::_Prog_GetRandom)[0].Args, (std::vector<int32>{2}));
}

TEST_F(SkillGrowthTest, ABetterLevelOfAGroupTakesThePlaceOfTheWaitingOne)
{
    Skill(1, 1, -1, ACTION_FLAG_ARTS, 0, 7, 2);
    Skill(2, 1, -1, ACTION_FLAG_ARTS, 0, 7, 3);
    SkillGrowth_WriteNewSkillWork(0, 1, 1, 0);
    SkillGrowth_WriteNewSkillWork(0, 2, 1, 0);
    // Both levels are in group 7, so level 3 takes over do number 0 and the entry of level 2
    // remains with -1, no longer waiting.
    EXPECT_EQ(Work().km_do_number[0], -1);
    EXPECT_EQ(Work().km_do_number[1], 0);
    // Level 2 recorded after level 3 is kept without a do number.
    SkillGrowth_WriteNewSkillWork(0, 1, 1, 0);
    EXPECT_EQ(Work().km_action[2], 1);
    EXPECT_EQ(Work().km_do_number[2], -1);

    // Performing the pending one makes it usable; an unknown action changes nothing.
    Sheets->EnterUnit(0, 0);
    EXPECT_EQ(SkillGrowth_ActionIsNewSkill_ForCalc(0, 2), 1);
    // No action, no unit, a monster unit and a character outside the sheet have no new skill.
    Sheets->EnterUnit(40, -1, 0);
    Sheets->EnterUnit(1, 99);
    // Action 2 is pending for character 0, so the last three pairs must fail because of the unit
    // and not because of the action.
    for (const auto& [Unit, Action] : {std::pair{0, -1}, {-1, 2}, {40, 2}, {1, 2}})
        EXPECT_EQ(SkillGrowth_ActionIsNewSkill_ForCalc(Unit, Action), 0) << Unit << " " << Action;
    EXPECT_EQ(Script_SkillGrowth_SetOffDoneFlag(0, 5), 0);
    // Clears the do number and adds the skill to the usable list in one step, so from here on the
    // action no longer counts as new.
    EXPECT_EQ(Script_SkillGrowth_SetOffDoneFlag(0, 2), 1);
    EXPECT_EQ(Work().km_do_number[1], -1);
    EXPECT_EQ(Usable().km_action[0], 2);
    EXPECT_EQ(SkillGrowth_ActionIsNewSkill_ForCalc(0, 2), 0);
}

TEST_F(SkillGrowthTest, MagicChanceRollsAgainstTheOddsAndDrawsUniformly)
{
    Sheets->Rows<FQuorPlanDatadefine_battle_sys_mcoddsSt>(PLANDTID_define_battle_sys_mcodds, 5);
    Sheets->Row<FQuorPlanDatadefine_battle_sys_mcoddsSt>(PLANDTID_define_battle_sys_mcodds, 1).km_mc_odds =
        30;
    Sheets->Rows<FMagicChanceFlagRow>(PLANDTID_t_unit_magic_chance_flag, 1);
    Sheets->Param(0).km_magic_chance_flag = 0;
    auto& Flag = Sheets->Row<FMagicChanceFlagRow>(PLANDTID_t_unit_magic_chance_flag, 0);
    // One value per check, used in order. The roll must be below the odds: 30 against 30 fails, 29
    // succeeds.
    Builtins->Queue(EBuiltin::_Prog_GetRandom, {30, 29});
    SkillGrowth_MagicChance_GetFlagCheck(0, 1);
    EXPECT_EQ(Flag.km_chance_on, 0) << "30 does not beat odds of 30";
    SkillGrowth_MagicChance_GetFlagCheck(0, 1);
    EXPECT_EQ(Flag.km_chance_on, 1);
    EXPECT_EQ(Flag.km_chance_me_effect, 1);

    // Seventeen candidates over two rows: draw 16 is entry 0 of row 1.
    SkillGrowthCommon_InitTempWork();
    EXPECT_EQ(SkillGrowth_MagicChance_SelectGrowth_Raw(), -1);
    // A temp row holds 16 entries, so candidate 16 goes to row 1, entry 0, with value 116. Draws
    // 16 and 15 test both sides of that row boundary.
    for (int32 I = 0; I < 17; ++I)
        Common_SetTempArray(I / 16, I % 16, 100 + I);
    // Removes the two flag rolls from the record, so that call 0 below is the first candidate
    // draw, with its bound of 17.
    Builtins->Clear();
    Builtins->Queue(EBuiltin::_Prog_GetRandom, {16, 15});
    EXPECT_EQ(SkillGrowth_MagicChance_SelectGrowth_Raw(), 116);
    EXPECT_EQ(SkillGrowth_MagicChance_SelectGrowth_Raw(), 115);
    EXPECT_EQ(Builtins->CallsOf(EBuiltin::_Prog_GetRandom)[0].Args, (std::vector<int32>{17}));
}
} // namespace
