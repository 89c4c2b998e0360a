// The script machine reads the skill level records of the compiled sheets
// field by field: each level is its own signed byte.
#include "Development/Src/QuorGame/Battle/Party/SkillData.h"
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
} // namespace
