// Unit presets: the level by battle rank, the skill group of a rank, the
// record writes and usable-list steps of one action, the usable checks and the
// category level writes.
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Party/SkillData.h"
#include "Development/Src/QuorGame/Battle/Party/SkillGrowth.h"
#include "Development/Src/QuorGame/Battle/Party/UnitPreset.h"
#include "Tests/Development/Src/QuorGame/Battle/Party/PartyTestFixture.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace
{
using FPresetLevelRow = FQuorPlanDataunit_growth_preset_param_lvSt;
using FArtsRow = FQuorPlanDataunit_action_artsSt;
using FSkillCategoryRow = FQuorPlanDatabattle_act_skill_categorySt;
using FMgcCategoryRow = FQuorPlanDatat_unit_skill_mgc_categorySt;
using FSkillUsableRow = FQuorPlanDatat_unit_skill_usableSt;

// Gives the tests a small level table, one battle preset row tied to character 0, and helpers to
// fill sheets and call battle functions by their registered names.
class UnitPreset : public FPartyTest
{
protected:
    void SetUp() override
    {
        FPartyTest::SetUp();
        // Bonus 1 up to rank 10, 3 for ranks 11-20, 5 from rank 21.
        Sheets->Rows<FPresetLevelRow>(PLANDTID_unit_growth_preset_param_lv, 3);
        // The columns are lowest rank, highest rank and bonus. A highest rank of 0 leaves the
        // range open at the top, as in row 2, which also serves rank 200.
        Level(0) = {0, 10, 1, 0};
        Level(1) = {11, 20, 3, 0};
        Level(2) = {21, 0, 5, 0};
        Sheets->Rows<FPartyPcRow>(PLANDTID_unit_battle_pc, 1);
        // Links character 0 to preset row 0; the level tests change the offset in that row and
        // read the result through the character.
        Sheets->Param(0).km_btl_pc_id = 0;
    }
    FPresetLevelRow& Level(int32 R)
    {
        return Sheets->Row<FPresetLevelRow>(PLANDTID_unit_growth_preset_param_lv, R);
    }
    FArtsRow& Arts(int32 R) { return Sheets->Row<FArtsRow>(PLANDTID_unit_action_arts, R); }
    // Arts row R: its group, rank range and check count; the rest zero.
    void SetArts(int32 R, int32 Group, int32 RankLow, int32 RankHigh, int32 Checks)
    {
        // Starts from a zeroed row and replaces the whole old one, so no field of an earlier setup
        // is left behind.
        FArtsRow Row{};
        Row.km_group_id = s_short(Group);
        Row.km_rank_low = u_char(RankLow);
        Row.km_rank_high = u_char(RankHigh);
        Row.km_check_num = u_char(Checks);
        Arts(R) = Row;
    }
    FSkillCategoryRow& Category(int32 R)
    {
        return Sheets->Row<FSkillCategoryRow>(PLANDTID_battle_act_skill_category, R);
    }
    // Row 0 of a record sheet, split into Casts records.
    template <class TRow> void Records(int32 Sheet, int32 Casts)
    {
        Sheets->Rows<TRow>(Sheet, 1);
        // The last argument is the size of one record in bytes, so Casts must divide the row size
        // evenly for the records to fill the row.
        Sheets->Cast(Sheet, Casts, 0, int32(sizeof(TRow)) / Casts);
    }
    // Calls Name by name; the result.
    static int32 Call(const char* Name, std::initializer_list<int32> Args)
    {
        // Result starts at 0, and an unknown name fails the expectation with that name but does
        // not stop the test.
        int32 Result = 0;
        EXPECT_TRUE(BattleFunction_Call(Name, Args.begin(), int32(Args.size()), Result)) << Name;
        return Result;
    }
};

TEST_F(UnitPreset, LevelBonusByRankRange)
{
    // Both ends of each range are tested: 10 still gets bonus 1 and 11 already gets 3, 20 gets 3
    // and 21 gets 5.
    const int32 Cases[][2] = {{0, 1}, {10, 1}, {11, 3}, {12, 3}, {20, 3}, {21, 5}, {200, 5}};
    for (const auto& C : Cases)
        EXPECT_EQ(PlayerUnitPresetParam_UnitParam_GetParamLevelHosei(C[0]), C[1]) << "rank " << C[0];
    // Raising the start of the first row to 5 leaves ranks 0 to 4 uncovered, and an uncovered rank
    // gives a bonus of 0, not that of the nearest row.
    Level(0) = {5, 10, 1, 0};
    EXPECT_EQ(PlayerUnitPresetParam_UnitParam_GetParamLevelHosei(4), 0) << "no row holds rank 4";
}

TEST_F(UnitPreset, PresetLevelIsTheBonusPlusTheOffsetWithin1To99)
{
    struct FCase
    {
        int32 Rank, Offset, Level;
    };
    // Rank 12 has bonus 3, so 3 + 97 = 100 is held at 99 and 3 + 10 gives 13. Rank 25 has bonus 5,
    // and 5 + 94 = 99 reaches the top without being cut.
    const FCase Cases[] = {{12, 97, 99}, {12, 10, 13}, {0, 0, 1}, {25, 94, 99}};
    for (const FCase& C : Cases)
    {
        // The rank comes from the shared work row and the offset from the character's preset row,
        // so both must be set before each call.
        Work().km_battle_rank = s_short(C.Rank);
        Sheets->Row<FPartyPcRow>(PLANDTID_unit_battle_pc, 0).km_param_lv_start = u_char(C.Offset);
        EXPECT_EQ(PlayerUnitPresetParam_UnitParam_GetParamLevel(0), C.Level) << C.Rank << " + " << C.Offset;
    }
    // With no level rows the bonus is 0. The offset must be cleared as well, since the last case
    // left 94 in it; 0 + 0 is then raised to the lowest level, 1.
    Sheets->Rows<FPresetLevelRow>(PLANDTID_unit_growth_preset_param_lv, 0);
    Sheets->Row<FPartyPcRow>(PLANDTID_unit_battle_pc, 0).km_param_lv_start = 0;
    EXPECT_EQ(PlayerUnitPresetParam_UnitParam_GetParamLevel(0), 1) << "no bonus and no offset";
}

TEST_F(UnitPreset, SkillGroupOfTheRank)
{
    // Group 0: row 0 for ranks up to 10, rows 1-2 for 11-20, row 4 from 21;
    // group 1 at row 3 for rank 0 only.
    Sheets->Rows<FArtsRow>(PLANDTID_unit_action_arts, 5);
    SetArts(0, 0, 0, 10, 1);
    // The check count is the length of the run that starts at this row. The search steps over the
    // whole run, from row 1 to row 3, and looks at group and rank only on the first row of each
    // run.
    SetArts(1, 0, 11, 20, 2);
    SetArts(2, 7, 0, 0, 1); // inside the run of row 1: never a group head
    SetArts(3, 1, 0, 0, 1);
    SetArts(4, 0, 21, 0, 1);
    struct FCase
    {
        int32 Group, Rank, Row;
    };
    // Rank 30 reaches row 4 because a highest rank of 0 is open there. Row 3 has 0 at both ends
    // and holds rank 0 only, so rank 5 finds nothing. Group 7 stands only inside a run and is not
    // found either.
    const FCase Cases[] = {{0, 5, 0}, {0, 10, 0}, {0, 15, 1}, {0, 30, 4}, {1, 0, 3}, {1, 5, -1}, {7, 0, -1}};
    for (const FCase& C : Cases)
        EXPECT_EQ(PlayerUnitPresetSkill_FindGroup(PLANDTID_unit_action_arts, C.Group, C.Rank), C.Row)
            << "group " << C.Group << " at rank " << C.Rank;
    // A row count of 0 is reported and the walk still ends.
    Arts(0).km_check_num = 0;
    // Group 5 does not exist, so the search has to pass row 0, whose count of 0 would give no step
    // forward. It must still come to an end with -1.
    EXPECT_EQ(PlayerUnitPresetSkill_FindGroup(PLANDTID_unit_action_arts, 5, 0), -1);
    EXPECT_FALSE(Builtins->FailedAsserts().empty());
}

// An arts action writes the record of its category's style, cast by skill
// number, and the acquired flag of its direction level in the style's
// direction record.
TEST_F(UnitPreset, ArtsRecordsOfTheCategorysStyle)
{
    constexpr int32 Sword = 3; // an arts category of style 1 (oh_th)
    Sheets->Rows<FSkillCategoryRow>(PLANDTID_battle_act_skill_category, 4);
    Category(Sword).km_eq_style = 1;
    Sheets->Rows<FQuorPlanDatabattle_action_growthSt>(PLANDTID_battle_action_growth, 1);
    // The experience needed by level, starting at level 1: level 3 takes the third value, 300,
    // which the record must hold below.
    Sheets->Row<FQuorPlanDatabattle_action_growthSt>(PLANDTID_battle_action_growth, 0) = {0, 100, 300, 600,
                                                                                          1000};
    using FArtsRecordsRow = FQuorPlanDatat_unit_skill_artsSt;
    using FDirRecordsRow = FQuorPlanDatat_unit_skill_arts_dirSt;
    // The number of records is worked out from the two sizes, so the split follows the row layout
    // if either type changes.
    Records<FArtsRecordsRow>(PLANDTID_t_unit_skill_arts,
                             int32(sizeof(FArtsRecordsRow) / sizeof(FArtsRecord)));
    Records<FDirRecordsRow>(PLANDTID_t_unit_skill_arts_dir,
                            int32(sizeof(FDirRecordsRow) / sizeof(FArtsDirRecord)));
    // Only the columns of style 1 point at row 0. The style 0 column stays at -1, so the records
    // must be reached through the category's style.
    Sheets->Param(0).km_asgl_oh_oh = -1;
    Sheets->Param(0).km_asgl_oh_th = 0;
    Sheets->Param(0).km_as_dir_gl_oh_th = 0;
    Sheets->Action(1).km_action_growth_type = 0;
    // Character 0 and category 3 choose the row, 2 the record within it and 3 the level. The call
    // returns -1 even though it writes, so success shows only in the records.
    EXPECT_EQ(Call("PlayerUnitPresetSkill_Arts_SetUnitSkillArts", {0, Sword, 2, 3, 1, 1}), -1);
    const FArtsRecord& R = *SkillData_Record<FArtsRecord>(PLANDTID_t_unit_skill_arts, 0, 2);
    EXPECT_EQ(R.km_lv, 3);
    EXPECT_EQ(R.km_exp, 300);
    EXPECT_EQ(R.km_dir_lv, 1);
    EXPECT_EQ(R.km_dir_exp, SkillGrowth_ArtsSkill_GetNeedDirExp(1));
    const FArtsDirRecord& D = *SkillData_Record<FArtsDirRecord>(PLANDTID_t_unit_skill_arts_dir, 0, 2);
    // Of the first five flags only the one at index 3 may be set; the others must stay 0.
    EXPECT_EQ(std::vector<int32>(D.km_dir_acquire, D.km_dir_acquire + 5),
              (std::vector<int32>{0, 0, 0, 1, 0}));
    // The neighbouring record shows that the write kept to its own part of the row.
    EXPECT_EQ(SkillData_Record<FArtsRecord>(PLANDTID_t_unit_skill_arts, 0, 1)->km_lv, 0) << "only cast 2";
    EXPECT_EQ(Builtins->FailedAsserts(), std::vector<std::string>{});
}

// Magic takes the first free entry of the usable list; arts and items take
// the entry of a listed skill of the same id.
TEST_F(UnitPreset, MagicListsAnotherEntryWhereArtsAndItemsReplaceTheSameSkill)
{
    struct FCase
    {
        const char* Step;
        // The index in the usable list where action 2 is expected: 0 if it replaces action 1, 1 if
        // it is added behind it.
        int32 Entry;
    };
    const FCase Cases[] = {{"PlayerUnitPresetSkill_Arts_SetAction", 0},
                           {"PlayerUnitPresetSkill_Item_SetAction", 0},
                           {"PlayerUnitPresetSkill_Magic_SetAction", 1}};
    Sheets->Rows<FSkillUsableRow>(PLANDTID_t_unit_skill_usable, 1);
    Sheets->Param(0).km_skill_usable = 0;
    for (int32 A : {1, 2})
    {
        // The shared id is what makes action 2 a match for the listed action 1. With different ids
        // there would be nothing to replace and the three steps could not be told apart here.
        Sheets->Action(A).km_unique_id = 7; // two levels of one skill
        Sheets->Action(A).km_category_sub = -1;
    }
    for (const FCase& C : Cases)
    {
        // Empties the list for each step, since all three write to the same row; unused entries
        // then read -1.
        SkillGrowthCommon_InitSkillUsable(0);
        FSkillUsableRow& U = Sheets->Row<FSkillUsableRow>(PLANDTID_t_unit_skill_usable, 0);
        U.km_action[0] = 1;
        EXPECT_EQ(Call(C.Step, {0, 2}), -1);
        EXPECT_EQ(U.km_action[C.Entry], 2) << C.Step;
        EXPECT_EQ(U.km_menu_disp[C.Entry], 1) << C.Step;
        // Checks the entry that was not written. For magic that is entry 0, which must still hold
        // action 1; for arts and items it is entry 1, which must still be empty.
        EXPECT_EQ(U.km_action[1 - C.Entry], C.Entry == 1 ? 1 : -1) << C.Step;
    }
}

// The usable checks compare the character's level of the action's style or
// category with the level it needs.
TEST_F(UnitPreset, UsableChecksNeedTheLevelOfTheStyleOrCategory)
{
    constexpr int32 Sword = 3, Fire = 14, Potion = 21;
    Sheets->Rows<FSkillCategoryRow>(PLANDTID_battle_act_skill_category, 27);
    // The three categories differ in what their row carries: a style for arts, a magic mark or an
    // item mark. Without its mark a magic or item category has no level record.
    Category(Sword).km_eq_style = 1;
    Category(Fire).km_is_magic_category = 1;
    Category(Potion).km_is_item_category = 1;
    Records<FQuorPlanDatat_unit_skill_eqstyleSt>(PLANDTID_t_unit_skill_eqstyle, 7);
    Records<FMgcCategoryRow>(PLANDTID_t_unit_skill_mgc_category, 7);
    Records<FQuorPlanDatat_unit_skill_item_categorySt>(PLANDTID_t_unit_skill_item_category, 6);
    Sheets->Param(0).km_eqstyle_growth = 0;
    Sheets->Param(0).km_mgccategory_growth = 0;
    Sheets->Param(0).km_itemcategory_growth = 0;
    struct FCase
    {
        const char* Check;
        const char* SetLevel;
        // The same category number is used for the level write and for the action's need, so both
        // must lead to the same record.
        int32 Category;
    };
    const FCase Cases[] = {
        {"PlayerUnitPresetSkill_Arts_CheckUsable", "SkillGrowth_EqStyle_SetUnitLvBase", Sword},
        {"PlayerUnitPresetSkill_Magic_CheckUsable", "SkillGrowth_MgcCategory_SetUnitLvBase", Fire},
        {"PlayerUnitPresetSkill_Item_CheckUsable", "SkillGrowth_ItemCategory_SetUnitLvBase", Potion}};
    for (const FCase& C : Cases)
    {
        FQuorPlanDatabattle_action_dataSt& A = Sheets->Action(1);
        A.km_need_act_category = s_short(C.Category);
        // Level 4 is one short and level 5 just enough, which shows that the needed level itself
        // passes.
        A.km_need_act_category_lv = 5;
        A.km_need_act_eq_category = -1;
        Call(C.SetLevel, {0, C.Category, 4});
        // Clears after the level write, so the warning list holds only what the check itself
        // reports.
        Builtins->Clear();
        EXPECT_EQ(Call(C.Check, {0, 1}), 0) << C.Check << " at level 4";
        EXPECT_EQ(Builtins->Warnings(),
                  (std::vector<std::string>{"Param short! unit %d(t_unit_param) cannot use "
                                            "action %d(battle_action_data)\n"}))
            << C.Check;
        Call(C.SetLevel, {0, C.Category, 5});
        EXPECT_EQ(Call(C.Check, {0, 1}), 1) << C.Check << " at level 5";
    }
}

// A magic or item category without its mark has no record in the row: the
// level write is refused and nothing is written.
TEST_F(UnitPreset, ACategoryLevelWithoutItsMarkIsRefused)
{
    Sheets->Rows<FSkillCategoryRow>(PLANDTID_battle_act_skill_category, 27);
    // Marks row 16 only. Its neighbour 17, the target of the write below, stays unmarked.
    Sheets->Row<FSkillCategoryRow>(PLANDTID_battle_act_skill_category, 16).km_is_magic_category = 1;
    Sheets->Rows<FMgcCategoryRow>(PLANDTID_t_unit_skill_mgc_category, 1);
    Sheets->Cast(PLANDTID_t_unit_skill_mgc_category, 7, 0, sizeof(FMgcCategoryRow) / 7);
    Sheets->Param(0).km_mgccategory_growth = 0;
    StandIns->Fixed("SkillGetSlabel_t_unit_skill_mgc_category", 0);
    // A write counts if the call to the cast setter was recorded or if the level field itself
    // changed, so the test notices it by either route.
    const auto Written = [this]
    {
        return !StandIns->CallsOf("SkillGrowth_MgcCategory_SetUnitLvBase_Cast").empty() ||
               Sheets->Row<FMgcCategoryRow>(PLANDTID_t_unit_skill_mgc_category, 0).km_lv_base_3 != 0;
    };
    // The arguments 2 and 3 lead to category row 17, and 5 is the level to write.
    EXPECT_EQ(PlayerUnitPresetParam_SkillParam_SetCategoryLevel(0, 2, 3, 5), -1);
    EXPECT_FALSE(Written()) << "row 17 has no magic mark";
    EXPECT_EQ(Builtins->FailedAsserts().size(), 1u);
    // The level must not land in the record of the marked neighbour, row 16, either.
    EXPECT_EQ(Sheets->Row<FMgcCategoryRow>(PLANDTID_t_unit_skill_mgc_category, 0).km_lv_base_2, 0);
    // The same call now goes through with nothing but the mark added, so the mark alone decided
    // the refusal.
    Sheets->Row<FSkillCategoryRow>(PLANDTID_battle_act_skill_category, 17).km_is_magic_category = 1;
    PlayerUnitPresetParam_SkillParam_SetCategoryLevel(0, 2, 3, 5);
    EXPECT_TRUE(Written()) << "with its mark";
    // Drops the assert of the first refusal, so the single one counted next comes from the item
    // category.
    Builtins->Clear();
    PlayerUnitPresetParam_SkillParam_SetCategoryLevel(0, 3, 0, 5);
    EXPECT_EQ(Builtins->FailedAsserts().size(), 1u) << "item row 21 lacks its mark too";
}
} // namespace

// Each character with unique skills has its own function, and the dispatch
// hands every character to its own: a function called for another character
// grants nothing.
TEST_F(UnitPreset, UniqueSkillsAreGrantedByTheCharactersOwnFunction)
{
    struct FCase
    {
        const char* Function;
        int32 Character;
        // The full list expected after the grant, in order; any extra or missing action fails the
        // comparison.
        std::vector<int32> Actions;
    };
    const FCase Cases[] = {{"PlayerUnitPresetSkill_OsricGetUniqSkill", 1, {2134, 2135}},
                           {"PlayerUnitPresetSkill_GetUniqSkill_Arv", 355, {2747}},
                           {"PlayerUnitPresetSkill_GetUniqSkill_Bel", 356, {2748}},
                           {"PlayerUnitPresetSkill_GetUniqSkill_Cas", 357, {2749}},
                           {"PlayerUnitPresetSkill_GetUniqSkill_Dor", 358, {2750}},
                           {"PlayerUnitPresetSkill_GetUniqSkill_Esk", 359, {2751}},
                           {"PlayerUnitPresetSkill_GetUniqSkill_Fal", 360, {2752}},
                           {"PlayerUnitPresetSkill_GetUniqSkill_Gwy", 361, {2753}}};
    // The sheets must reach the highest numbers used: character 361 needs 362 rows and action 2753
    // needs 2754.
    Sheets->Rows<FUnitParamRow>(PLANDTID_t_unit_param, 362);
    Sheets->Rows<FQuorPlanDatabattle_action_dataSt>(PLANDTID_battle_action_data, 2754);
    for (int32 A = 2134; A < 2754; ++A)
    {
        Sheets->Action(A).km_category_sub = -1;
        // Each action gets an id of its own. Actions with the same id could replace each other in
        // the list, and 2134 and 2135 must both appear.
        Sheets->Action(A).km_unique_id = u_short(A);
    }
    Sheets->Rows<FSkillUsableRow>(PLANDTID_t_unit_skill_usable, 1);
    const auto Usable = [&]
    {
        std::vector<int32> Out;
        const FSkillUsableRow& U = Sheets->Row<FSkillUsableRow>(PLANDTID_t_unit_skill_usable, 0);
        // Reads up to the first free entry, marked -1, and stops after 200 entries if none is
        // free.
        for (int32 I = 0; I < 200 && U.km_action[I] != -1; ++I)
            Out.push_back(U.km_action[I]);
        return Out;
    };
    for (const FCase& C : Cases)
    {
        Sheets->Param(C.Character).km_skill_usable = 0;
        // Character 0 shares the usable row of the tested character, so a skill wrongly granted to
        // character 0 shows up in the very list that Usable reads.
        Sheets->Param(0).km_skill_usable = 0;
        SkillGrowthCommon_InitSkillUsable(C.Character);
        EXPECT_EQ(Call(C.Function, {0}), -1) << C.Function;
        EXPECT_TRUE(Usable().empty()) << C.Function << " granted another character's skills";
        Call(C.Function, {C.Character});
        EXPECT_EQ(Usable(), C.Actions) << C.Function;

        // Empties the list again; otherwise the skills of the direct call would still be there and
        // the dispatch could pass without granting anything.
        SkillGrowthCommon_InitSkillUsable(C.Character);
        Call("PlayerUnitPresetSkill_UniqSkill", {C.Character});
        EXPECT_EQ(Usable(), C.Actions) << "the dispatch for " << C.Character;
        // Takes the shared row away from this character before the next one gets it.
        Sheets->Param(C.Character).km_skill_usable = -1;
    }
}
