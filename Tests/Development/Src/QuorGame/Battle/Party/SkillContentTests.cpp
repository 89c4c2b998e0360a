// The script machine reads the skill level records of the compiled sheets
// field by field: each level is its own signed byte.
#include "Development/Src/QuorGame/Battle/Party/SkillData.h"
#include "Development/Src/QuorGame/Battle/Party/UnitGrowth.h"
#include "Development/Src/QuorGame/Script/BuiltinTable.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleContentFixture.h"

namespace
{
using FSkillContent = FBattleContentTest;

TEST_F(FSkillContent, ScriptReadsOfEachLevelGiveItsOwnByteSignExtended)
{
    struct FCase
    {
        int32 Sheet;
        EBuiltin LvBase, LvBattle;
    };
    const FCase Cases[] = {
        {PLANDTID_t_unit_skill_eqstyle, EBuiltin::_Prog_GetLvBase_EqStyle,
         EBuiltin::_Prog_GetLvBattle_EqStyle},
        {PLANDTID_t_unit_skill_eqcategory, EBuiltin::_Prog_GetLvBase_EqCategory,
         EBuiltin::_Prog_GetLvBattle_EqCategory},
        {PLANDTID_t_unit_skill_mgc_category, EBuiltin::_Prog_GetLvBase_MgcCategory,
         EBuiltin::_Prog_GetLvBattle_MgcCategory},
        {PLANDTID_t_unit_skill_item_category, EBuiltin::_Prog_GetLvBase_ItemCategory,
         EBuiltin::_Prog_GetLvBattle_ItemCategory},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Sheet);
        FSkillLevelRecord* R = SkillData_Record<FSkillLevelRecord>(C.Sheet, 0, 1);
        ASSERT_NE(R, nullptr);
        R->km_lv_base = -3;
        R->km_lv_now = 5;
        R->km_lv_battle = 7;
        EXPECT_EQ(Battle_CallBuiltin(C.LvBase, 2, 0, 1), -3);
        EXPECT_EQ(Battle_CallBuiltin(C.LvBattle, 2, 0, 1), 7);
    }
    FSkillLevelRecord* R = SkillData_Record<FSkillLevelRecord>(PLANDTID_t_unit_skill_eqcategory, 0, 1);
    EXPECT_EQ(Battle_CallBuiltin(EBuiltin::_Prog_GetLvNow_EqCategory, 2, 0, 1), R->km_lv_now);
}
// The sample rows the growth code reads: 27 skill categories (normal attacks
// of the seven styles, six weapon, seven magic and six item categories), the
// weapon-growth percent of each style, a message row per log kind and the
// growth log.
TEST_F(FSkillContent, SampleRowsOfTheGrowthSheets)
{
    ASSERT_EQ(SkillData_CategoryCount(), SKILL_USABLE_CATEGORY_COUNT);
    for (int32 C = 0; C < SKILL_USABLE_CATEGORY_COUNT; ++C)
    {
        const FSkillCategoryRow* R = SkillData_Category(C);
        EXPECT_EQ(R->km_attack_flag, C >= 1 && C <= 7) << C;
        EXPECT_EQ(R->km_eq_style, C >= 1 && C <= 7 ? C - 1 : -1) << C;
        EXPECT_EQ(R->km_is_magic_category, C >= SKILL_MGC_FIRST && C <= SKILL_MGC_LAST) << C;
        EXPECT_EQ(R->km_is_item_category, C >= SKILL_ITEM_FIRST) << C;
    }
    for (int32 Style = 0; Style < SKILL_STYLE_COUNT; ++Style)
        EXPECT_EQ(BattleRecord_FindRow<FQuorPlanDataequipment_eqstyleSt>(PLANDTID_equipment_eqstyle, Style)
                      ->km_pad_4[0],
                  100)
            << Style;
    EXPECT_EQ(PartyData_RowCount(PLANDTID_define_battle_sys_gr_message), 13);
    EXPECT_EQ(PartyData_RowCount(PLANDTID_define_battle_sys_unitprm_exp), 25);
    // The growth log starts with every line free.
    EXPECT_EQ(PartyData_RowCount(PLANDTID_t_unit_battle_growth_log), 40);
    EXPECT_EQ(UntiGrowthCommon_FindVoidSlot_BattleGrowthLogWork(), 0);
}
} // namespace
