/*
 * Tests how a character moves to another class: by level within a family, by rank within a line,
 * and when the skills and shown parameters allow it. The fixture builds a small class table plus
 * one character's magic and item levels, and the helpers write single rows of them. The change
 * tests fill in that table and run UnitGrowth_ClassChange_Raw, while the later ones call the skill
 * and parameter checks directly. The rows live in shared sheets, so a loop that reuses a class row
 * or the hero's class has to set it again for each case.
 */
#include "Development/Src/QuorGame/Battle/Common/BattleCommonHelpers.h"
#include "Development/Src/QuorGame/Battle/Party/ClassChange.h"
#include "Development/Src/QuorGame/Battle/Party/SkillData.h"
#include "Development/Src/QuorGame/Battle/Party/UnitGrowth.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleSheetFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using FClassRow = FQuorPlanDataunit_classSt;
using FLogRow = FQuorPlanDatat_unit_battle_growth_logSt;
using FMessageRow = FQuorPlanDatadefine_battle_sys_gr_messageSt;

constexpr int32 HERO = 0;
// As the current class this flag bit keeps the character where it is; as a candidate it takes the
// class out of a rank-up.
constexpr uint32 FIXED = 0x8000;

// Character 0 with shown STR and MGC 10 in class row 0, a class table of
// eight rows (all of family 9 unless set) and the magic (14-20) and item
// (21-26) categories, whose levels come from the character's records.
class ClassChangeTest : public FBattleTest
{
protected:
    void SetUp() override
    {
        FBattleTest::SetUp();
        Sheets->Rows<FClassRow>(PLANDTID_unit_class, 8);
        for (int32 C = 0; C < 8; ++C)
        {
            // Labels start at 30, so a logged name tells which class it came from: class 3 gives
            // 33.
            Class(C).km_name_label = s_short(30 + C);
            Class(C).km_class_type = 9;
        }
        Sheets->Rows<FSkillCategoryRow>(PLANDTID_battle_act_skill_category, 27);
        for (int32 C = 0; C < 27; ++C)
        {
            FSkillCategoryRow& R = Sheets->Row<FSkillCategoryRow>(PLANDTID_battle_act_skill_category, C);
            R.km_eq_style = -1;
            R.km_weapon_type = -1;
            R.km_is_magic_category = u_char(C >= SKILL_MGC_FIRST && C <= SKILL_MGC_LAST);
            R.km_is_item_category = u_char(C >= SKILL_ITEM_FIRST);
        }
        for (int32 Sheet :
             {int32(PLANDTID_t_unit_skill_mgc_category), int32(PLANDTID_t_unit_skill_item_category)})
        {
            // One row holds the seven level records side by side, and the cast lets them be read
            // by number; the hero reaches them because both of its growth fields name row 0.
            Sheets->Rows<FSkillLevelRecord>(Sheet, 1, 7 * int32(sizeof(FSkillLevelRecord)));
            Sheets->Cast(Sheet, 7, 0, int32(sizeof(FSkillLevelRecord)));
        }
        Sheets->Param(HERO).km_mgccategory_growth = 0;
        Sheets->Param(HERO).km_itemcategory_growth = 0;
        Sheets->Param(HERO).km_class_id = 0;
        Shown(10, 10);
        Sheets->Rows<FLogRow>(PLANDTID_t_unit_battle_growth_log, 4);
        Sheets->Rows<FMessageRow>(PLANDTID_define_battle_sys_gr_message, 13);
        UnitGrowth_InitBeforeBattle_InitBattleGrowthLog();
    }
    FClassRow& Class(int32 C) { return Sheets->Row<FClassRow>(PLANDTID_unit_class, C); }
    void Shown(int32 Str, int32 Mgc)
    {
        // Parameters are stored in hundredths: a shown 10 is kept as 1000.
        Sheets->Param(HERO).km_str_base = s_short(Str * 100);
        Sheets->Param(HERO).km_mgc_base = s_short(Mgc * 100);
    }
    // Line, rank, family and level of a class row.
    void Place(int32 C, int32 Line, int32 Rank, int32 Family, int32 Level)
    {
        Class(C).km_class_ancestry = s_short(Line);
        Class(C).km_class_rank = u_char(Rank);
        Class(C).km_class_type = s_short(Family);
        Class(C).km_class_level = u_char(Level);
    }
    void SkillLevel(int32 Category, int32 Level)
    {
        const bool bMagic = Category <= SKILL_MGC_LAST;
        SkillData_Record<FSkillLevelRecord>(bMagic ? PLANDTID_t_unit_skill_mgc_category
                                                   : PLANDTID_t_unit_skill_item_category,
                                            0, Category - (bMagic ? SKILL_MGC_FIRST : SKILL_ITEM_FIRST))
            ->km_lv_base = s_char(Level);
    }
    void Need(int32 C, int32 Category, int32 Level)
    {
        if (Category < 20)
            Class(C).km_need_skill_param[Category - 1] = u_char(Level);
        else
            Class(C).km_need_skill_param_2[Category - 21] = u_char(Level);
    }
};

// Class 2 has the highest level of the family, 4, but asks for STR 50 against a shown 10. Classes
// 3 and 4 tie at level 3 and the earlier row wins; class 5 has level 6 but another family. The
// return value is 1 only when the class changed, so the fixed case gives 0.
TEST_F(ClassChangeTest, LevelUpTakesTheHighestPassingClassOfTheFamily)
{
    Place(0, 1, 1, 1, 1);
    Place(1, 1, 1, 1, 2);
    Place(2, 1, 1, 1, 4);
    Class(2).km_need_unit_param_str = 50; // the highest fails
    Place(3, 1, 1, 1, 3);
    Place(4, 1, 1, 1, 3); // the same level later in row order
    Place(5, 1, 1, 2, 6); // another family
    struct FCase
    {
        const char* What;
        uint32 CurrentFlags;
        int32 Expected;
    } Cases[] = {{"highest passing level, first in row order", 0, 3}, {"a fixed class keeps it", FIXED, 0}};
    for (const FCase& C : Cases)
    {
        // The case before may have moved the hero, and the candidates depend on the class it
        // starts from.
        Sheets->Param(HERO).km_class_id = 0;
        Class(0).km_class_flags = C.CurrentFlags;
        EXPECT_EQ(UnitGrowth_ClassChange_Raw(HERO), C.Expected != 0 ? 1 : 0) << C.What;
        EXPECT_EQ(Sheets->Param(HERO).km_class_id, C.Expected) << C.What;
    }
}

TEST_F(ClassChangeTest, RankUpDrawsAmongTheBestCandidatesOfTheTargetLine)
{
    Shown(40, 10); // STR leans: 40 - 10 > (50 / 2) / 10 + 1
    Place(0, 1, 1, 1, 1);
    Class(0).km_class_rank_up_flag = 1;
    Place(1, 1, 2, 2, 1);
    Place(2, 1, 2, 3, 1);
    Place(3, 1, 1, 4, 5); // not of a higher rank
    Place(4, 5, 3, 5, 1); // another line
    Place(5, 1, 3, 6, 1);
    Class(5).km_need_unit_param_mgc = 50; // the best rank fails
    Place(6, 1, 2, 7, 1);
    // Classes 1, 2 and 6 share rank 2 on the hero's line, and this flag removes 6. Class 5 fails
    // its need, so the draw is made between two classes: 0 picks class 1 and 1 picks class 2.
    Class(6).km_class_flags = FIXED;
    EXPECT_EQ(UnitGrowth_ClassChange_SearchTargetClassAncestry(HERO), CLASS_LINE_WEAPON);
    for (int32 Draw : {0, 1})
    {
        Sheets->Param(HERO).km_class_id = 0;
        Builtins->Clear();
        Builtins->Queue(EBuiltin::_Prog_GetRandom, {Draw});
        EXPECT_EQ(UnitGrowth_ClassChange_Raw(HERO), 1);
        EXPECT_EQ(Sheets->Param(HERO).km_class_id, 1 + Draw);
        const auto Draws = Builtins->CallsOf(EBuiltin::_Prog_GetRandom);
        ASSERT_EQ(Draws.size(), 1u);
        EXPECT_EQ(Draws[0].Args, std::vector<int32>{2});
    }
    // Parameters that lean nowhere leave the line to the skills.
    Shown(12, 10);
    // 12 - 10 is 2, and the limit is (22 / 2) / 10 + 1 = 2 in whole numbers; 2 is not greater than
    // 2, so no line is chosen.
    EXPECT_EQ(UnitGrowth_ClassChange_SearchTargetClassAncestry_Param(HERO), -1);
}

TEST_F(ClassChangeTest, ANewClassIsLoggedWithItsName)
{
    Sheets->Row<FMessageRow>(PLANDTID_define_battle_sys_gr_message, GROWTH_LOG_CLASS).km_gr_disp = 1;
    Sheets->Row<FMessageRow>(PLANDTID_define_battle_sys_gr_message, GROWTH_LOG_CLASS).km_gr_message_id = 55;
    UnitGrowth_ClassChange_SetNewClass(HERO, 3);
    const FLogRow& L = Sheets->Row<FLogRow>(PLANDTID_t_unit_battle_growth_log, 0);
    EXPECT_EQ(Sheets->Param(HERO).km_class_id, 3);
    EXPECT_EQ(L.km_log_unit, HERO);
    EXPECT_EQ(L.km_log_message, 55);
    EXPECT_EQ(L.km_log_name, Common_MakeGlobalKey(PLANDTID_word_unit_class, 33));
}

// The needs 255 and 254 are not levels: they ask for the highest of the kind and for above the
// average. Magic 15 at level 3 misses the average, so untrained categories cannot be part of it: 8
// over seven categories would be about 1. Without flag 0x8 each need has to be met, with it one is
// enough.
TEST_F(ClassChangeTest, SkillRequirementsOfAClass)
{
    // Magic 14: 5, 15: 3; item 21: 2.
    SkillLevel(14, 5);
    SkillLevel(15, 3);
    SkillLevel(21, 2);
    struct FCase
    {
        const char* What;
        std::vector<std::pair<int32, int32>> Needs; // category, level
        uint32 Flags;
        int32 MgcCount, MgcLevel, RankUp, Expected;
    } Cases[] = {
        {"levels met", {{14, 4}, {21, 2}}, 0, 0, 0, 1, 1},
        {"a level short", {{14, 6}}, 0, 0, 0, 1, 0},
        {"the highest of its kind", {{14, 255}}, 0, 0, 0, 1, 1},
        {"not the highest", {{15, 255}}, 0, 0, 0, 1, 0},
        {"a level-up takes any positive level", {{15, 255}}, 0, 0, 0, 0, 1},
        {"above the average", {{14, 254}}, 0, 0, 0, 1, 1},
        {"below the average", {{15, 254}}, 0, 0, 0, 1, 0},
        {"any of the kind", {{14, 9}, {15, 3}}, 0x8, 0, 0, 1, 1},
        {"all of the kind", {{14, 9}, {15, 3}}, 0, 0, 0, 1, 0},
        {"too few magic categories at the level", {}, 0, 2, 4, 1, 0},
        {"enough magic categories at the level", {}, 0, 2, 3, 1, 1},
        {"magic over items", {}, 0x100, 0, 0, 1, 1},
        {"items over magic", {}, 0x200, 0, 0, 1, 0},
        {"neither leans", {}, 0x300, 0, 0, 1, 0},
        {"balance counts only for a rank-up", {}, 0x200, 0, 0, 0, 1},
    };
    for (const FCase& C : Cases)
    {
        // Clears the needs and flags of the case before, so it has to come ahead of the Need
        // calls.
        Class(1) = {};
        for (const auto& [Category, Level] : C.Needs)
            Need(1, Category, Level);
        Class(1).km_class_flags = C.Flags;
        Class(1).km_need_mgc_category_cnt = u_char(C.MgcCount);
        Class(1).km_need_mgc_category_threshold_lv = u_char(C.MgcLevel);
        EXPECT_EQ(UnitGrowth_ClassChange_CheckSkillParam(HERO, 1, C.RankUp), C.Expected) << C.What;
    }
}

TEST_F(ClassChangeTest, ShownParametersAgainstTheNeeds)
{
    struct FCase
    {
        int32 NeedStr, NeedMgc;
        uint32 Flags;
        int32 Expected;
    } Cases[] = {{10, 10, 0, 1}, {11, 10, 0, 0}, {11, 10, 0x1, 1}, {11, 11, 0x1, 0}, {0, 0, 0, 1}};
    // With flag 0x1 one met need is enough: STR 10 misses 11 but MGC 10 meets 10. Without the flag
    // both have to be met, and a need of 0 asks for nothing.
    for (const FCase& C : Cases)
    {
        Class(1).km_need_unit_param_str = u_char(C.NeedStr);
        Class(1).km_need_unit_param_mgc = u_char(C.NeedMgc);
        Class(1).km_class_flags = C.Flags;
        EXPECT_EQ(UnitGrowth_ClassChange_CheckUnitParam(HERO, 1), C.Expected) << C.NeedStr << " " << C.Flags;
    }
    EXPECT_EQ(UnitGrowth_ClassChange_CalcBias2(40, 10), 1);
    EXPECT_EQ(UnitGrowth_ClassChange_CalcBias2(12, 10), 0);
}
} // namespace
