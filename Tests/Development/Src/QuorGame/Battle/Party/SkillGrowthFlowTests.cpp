/*
 * Drives skill growth from sheets built by hand and compares what it leaves in the log, level and
 * usable-list sheets. SkillGrowthFlowTest gives character 0 empty work rows. SkillResultLogTest
 * adds five recorded growth events, which SkillGrowth_SetResultLog turns into log lines.
 * SkillIndividualStepTest stands apart with its own threshold tables. Random draws come from
 * values queued in Builtins, so a test must queue them before the call that draws and can check
 * the bound afterwards. The case loops share one fixture, so each pass has to reset whatever the
 * previous one changed.
 */
#include "Development/Src/QuorGame/Battle/Common/BattleCommonHelpers.h"
#include "Development/Src/QuorGame/Battle/Party/SkillGrowth.h"
#include "Development/Src/QuorGame/Battle/Party/UnitGrowth.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleSheetFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace
{
using FMessageRow = FQuorPlanDatadefine_battle_sys_gr_messageSt;
using FCategorySubRow = FQuorPlanDatabattle_act_category_subSt;
using FLogRow = FQuorPlanDatat_unit_battle_growth_logSt;
using FTempRow = FQuorPlanDatat_unit_battle_temp_new_skillSt;
using FChanceListRow = FQuorPlanDatat_unit_magic_chance_get_skillSt;

// Character 0 with an empty usable list, battle new-skill work, magic chance
// flag and candidate list.
class SkillGrowthFlowTest : public FBattleTest
{
protected:
    void SetUp() override
    {
        // The base fixture comes first because the lines below already use Sheets. Each sheet then
        // gets a single row, and the matching field of Param(0) is set to 0, the index of that
        // row.
        FBattleTest::SetUp();
        Sheets->Rows<FSkillUsableRow>(PLANDTID_t_unit_skill_usable, 1);
        Sheets->Param(0).km_skill_usable = 0;
        SkillGrowthCommon_InitSkillUsable(0);
        Sheets->Rows<FNewSkillRow>(PLANDTID_t_unit_battle_new_skill, 1);
        SkillGrowth_InitUnitSkill_BeforeBattle_InitBattleNewSkill();
        Sheets->Param(0).km_new_skill = 0;
        Sheets->Rows<FMagicChanceFlagRow>(PLANDTID_t_unit_magic_chance_flag, 1);
        Sheets->Param(0).km_magic_chance_flag = 0;
        Sheets->Rows<FChanceListRow>(PLANDTID_t_unit_magic_chance_get_skill, 1);
        Sheets->Param(0).km_magic_chance_get_skill = 0;
        // An entry of -1 holds no candidate. Tests overwrite entries from 0 upward, and the test
        // without candidates relies on finding the list exactly as it is left here.
        for (s_short& A : ChanceList().km_get_skill)
            A = -1;
        Sheets->Rows<FQuorPlanDatat_temp_workSt>(PLANDTID_t_temp_work, 4);
    }
    FSkillUsableRow& Usable() { return Sheets->Row<FSkillUsableRow>(PLANDTID_t_unit_skill_usable, 0); }
    FNewSkillRow& Work() { return Sheets->Row<FNewSkillRow>(PLANDTID_t_unit_battle_new_skill, 0); }
    FChanceListRow& ChanceList()
    {
        return Sheets->Row<FChanceListRow>(PLANDTID_t_unit_magic_chance_get_skill, 0);
    }
    // Fills action row A as an unrestricted level 1 skill and returns the row, so that a caller
    // can change single fields afterwards, such as the sort index or the level. Two actions given
    // the same Unique count as levels of one skill.
    FSkillActionRow& Skill(int32 A, uint32 Kind, int32 Unique, int32 Sub)
    {
        FSkillActionRow& R = Sheets->Action(A);
        R.km_seigyo = Kind;
        R.km_unique_id = u_short(Unique);
        R.km_category_sub = s_short(Sub);
        // Must stay the same product as in Name() of the log fixture: action 4 gets name id 40,
        // and its expected log line is built from 4 * 10.
        R.km_name_id = u_short(A * 10);
        R.km_skill_lv = 1;
        R.km_only_eq = -1;
        R.km_only_chara = -1;
        R.km_need_act_category = 1;
        return R;
    }
};

// ---- The growth result log ----

// Log message rows 1-10: shown, with message id 100 + row, no folding.
enum : int32
{
    // Values are row indices into the message sheet, so a line written from row 5 carries message
    // id 105. Row 6 has no name here but is used by number for a magic above level 1.
    NewArts = 1,
    NewMagic = 2,
    ArtsDir = 4,
    ArtsLv = 5,
    ItemLv = 7,
    RunEnd = 8,
    FoldArts = 9,
    FoldItem = 10,
};

// Holds a finished set of growth events, so a test needs to change just the message rows or the
// chance flag before writing the log. Lines() then reduces the written rows to tuples that compare
// directly with the expected ones.
class SkillResultLogTest : public SkillGrowthFlowTest
{
protected:
    void SetUp() override
    {
        SkillGrowthFlowTest::SetUp();
        Sheets->Rows<FMessageRow>(PLANDTID_define_battle_sys_gr_message, 11);
        // The count of 50 is far above the five events, so no run folds until a case lowers it.
        // The loop starts at 1, which leaves row 0 free to mean "no message row changed" in the
        // case table.
        for (int32 R = 1; R <= 10; ++R)
            Message(R) = {1, 0, s_short(100 + R), 50, 0, 0, 0};
        // Hidden by default so that the last line of a run keeps its own message. Once shown, it
        // replaces that message with 108.
        Message(RunEnd).km_gr_disp = 0;
        // Sub category log order: 8 (the chance line) first, magic, arts, items.
        Sheets->Rows<FCategorySubRow>(PLANDTID_battle_act_category_sub, 9);
        // Indexed by sub category: magic (2) has order 1, arts (1) order 2, items (3) order 3 and
        // the chance line (8) order 0. The unused sub categories get 9 and sort behind them.
        const int32 Order[] = {9, 2, 1, 3, 9, 9, 9, 9, 0};
        for (int32 S = 0; S < 9; ++S)
            Sheets->Row<FCategorySubRow>(PLANDTID_battle_act_category_sub, S).km_log_order =
                s_short(Order[S]);
        Sheets->Rows<FTempRow>(PLANDTID_t_unit_battle_temp_new_skill, 8);
        Sheets->Rows<FLogRow>(PLANDTID_t_unit_battle_growth_log, 8);
        UnitGrowth_InitBeforeBattle_InitBattleGrowthLog();

        // Arts 1 and 2 are one skill (new, then a level), 3 another with a
        // direction step, magic 4 new, item 5 a level.
        Skill(1, ACTION_FLAG_ARTS, 10, 1).km_sort_index = 1;
        // Same unique id as action 1, so both lines belong to one run and the sort index decides
        // which of them stands first.
        Skill(2, ACTION_FLAG_ARTS, 10, 1).km_sort_index = 2;
        Skill(3, ACTION_FLAG_ARTS, 11, 1).km_sort_index = 3;
        Skill(4, ACTION_FLAG_MAGIC, 20, 2);
        Skill(5, ACTION_FLAG_ITEM, 30, 3);
        // Pairs of action and growth category: 0 is a level, 1 a new skill, 2 a direction step.
        // They are stored out of order on purpose: 5, 3, 2, 1, 4 must come out as 4, 1, 2, 3, 5,
        // which shows that the log sorts and does not copy the order of the work entries.
        const int32 Events[][2] = {{5, 0}, {3, 2}, {2, 0}, {1, 1}, {4, 1}};
        for (int32 E = 0; E < 5; ++E)
        {
            Work().km_action[E] = s_short(Events[E][0]);
            Work().km_growth_category[E] = u_char(Events[E][1]);
        }
    }
    FMessageRow& Message(int32 R)
    {
        return Sheets->Row<FMessageRow>(PLANDTID_define_battle_sys_gr_message, R);
    }
    static int32 Name(int32 A) { return Common_MakeGlobalKey(PLANDTID_word_battle_action, A * 10); }
    // Message, name, magic flag of each written log row.
    std::vector<std::tuple<int32, int32, int32>> Lines()
    {
        // Stops at the first free row, so a gap in the log would cut the result short and show up
        // as a mismatch.
        std::vector<std::tuple<int32, int32, int32>> Out;
        for (int32 R = 0; R < Written(); ++R)
        {
            const FLogRow& L = Sheets->Row<FLogRow>(PLANDTID_t_unit_battle_growth_log, R);
            EXPECT_EQ(L.km_log_unit, 0);
            Out.emplace_back(L.km_log_message, L.km_log_name, L.km_log_is_magic);
        }
        return Out;
    }
    // Log rows in use: they fill from row 0.
    int32 Written()
    {
        int32 N = 0;
        // The bound equals the eight log rows made in SetUp and is tested first, so a full log
        // ends the loop without a read past the last row.
        while (N < 8 && Sheets->Row<FLogRow>(PLANDTID_t_unit_battle_growth_log, N).km_log_unit != -1)
            ++N;
        return N;
    }
};

TEST_F(SkillResultLogTest, LinesFollowLogOrderAndLongRunsFoldIntoASummary)
{
    using L = std::tuple<int32, int32, int32>;
    // Message, name key and magic flag of the line each event gives when nothing is folded or
    // hidden. A summary line names no single skill, hence its name of -1.
    const L Magic{102, Name(4), 1}, Arts1{101, Name(1), 0}, Arts2{105, Name(2), 0}, Arts3{104, Name(3), 0},
        Item{107, Name(5), 0};
    struct FCase
    {
        std::string What;
        // Row 0 leaves the messages as SetUp made them, and Disp and Fold are then ignored. In the
        // run-end case Arts1 keeps message 101 because Arts2 follows it in the same run, while the
        // four lines that close a run turn into 108.
        int32 Row, Disp, Fold; // one message row changed
        bool bChance;
        std::vector<L> Expected;
    } Cases[] = {
        {"nothing folds", 0, 1, 50, false, {Magic, Arts1, Arts2, Arts3, Item}},
        {"three arts fold into one line", FoldArts, 1, 3, false, {Magic, {109, -1, 0}, Item}},
        {"a hidden summary leaves the run out", FoldArts, 0, 3, false, {Magic, Item}},
        {"one item folds", FoldItem, 1, 1, false, {Magic, Arts1, Arts2, Arts3, {110, -1, 0}}},
        {"hidden lines do not count toward a fold", ArtsLv, 0, 50, false, {Magic, Arts1, Arts3, Item}},
        {"hidden new arts", NewArts, 0, 50, false, {Magic, Arts2, Arts3, Item}},
        {"the end of each run shows its own message",
         RunEnd,
         1,
         50,
         false,
         {{108, Name(4), 1}, Arts1, {108, Name(2), 0}, {108, Name(3), 0}, {108, Name(5), 0}}},
        {"a magic chance comes first", 0, 1, 50, true, {{-1, -1, 1}, Magic, Arts1, Arts2, Arts3, Item}},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.What);
        // A copy, not a reference: it is written back at the end of the pass, so a hidden or
        // folding row does not leak into the next case.
        const FMessageRow Saved = Message(C.Row);
        if (C.Row != 0)
        {
            Message(C.Row).km_gr_disp = u_char(C.Disp);
            Message(C.Row).km_gr_fold_count = u_char(C.Fold);
        }
        Sheets->Row<FMagicChanceFlagRow>(PLANDTID_t_unit_magic_chance_flag, 0).km_chance_on =
            C.bChance ? 1 : 0;
        // Frees the log lines of the previous case, since Lines() reads from row 0 and would
        // otherwise pick them up. The events in the work row are not refilled, so all cases log
        // the same five.
        UnitGrowth_InitBeforeBattle_InitBattleGrowthLog();
        SkillGrowth_SetResultLog(0);
        EXPECT_EQ(Lines(), C.Expected);
        Message(C.Row) = Saved;
    }
}

TEST_F(SkillResultLogTest, MagicChanceLineTakesTheNameOfTheChosenMagic)
{
    Sheets->Row<FMagicChanceFlagRow>(PLANDTID_t_unit_magic_chance_flag, 0).km_chance_on = 1;
    // Has to run first with the chance flag on: it writes the open line (-1, -1, 1) at row 0,
    // which the later calls fill in.
    SkillGrowth_SetResultLog(0);
    Skill(6, ACTION_FLAG_MAGIC, 21, 2).km_skill_lv = 2;
    struct FCase
    {
        // Action 4 has level 1 and takes the new-magic message 102. Action 6 has level 2 and takes
        // message 106. With that message hidden the line stays open at -1.
        int32 Action, Disp, Expected;
    } Cases[] = {{4, 1, 102}, {6, 1, 106}, {6, 0, -1}};
    for (const FCase& C : Cases)
    {
        FLogRow& L = Sheets->Row<FLogRow>(PLANDTID_t_unit_battle_growth_log, 0);
        // Reopens the line, because the previous case has filled in its message and name.
        L.km_log_message = -1;
        L.km_log_name = -1;
        Message(C.Action == 4 ? NewMagic : 6).km_gr_disp = u_char(C.Disp);
        SkillGrowth_SetResultLog_MagicChance(C.Action);
        EXPECT_EQ(L.km_log_message, C.Expected) << C.Action;
        EXPECT_EQ(L.km_log_name, C.Expected == -1 ? -1 : Name(C.Action)) << C.Action;
    }
    // Without a chance line nothing is overwritten.
    for (int32 R = 0; R < Written(); ++R)
        Sheets->Row<FLogRow>(PLANDTID_t_unit_battle_growth_log, R).km_log_is_magic = 0;
    // Row 0 still has -1 as message and name from the hidden case, and the message for action 4 is
    // shown. The cleared magic flag alone must therefore keep the call from writing.
    const auto Before = Lines();
    SkillGrowth_SetResultLog_MagicChance(4);
    EXPECT_EQ(Lines(), Before);
}

// ---- Magic chance selection ----

TEST_F(SkillGrowthFlowTest, MagicChanceDrawsFromTheFirstGroupAtItsTopRank)
{
    // Chara or Eq other than -1 ties the skill to a character or to equipment. Lv 1 is a new
    // skill, a higher one a level-up.
    struct FSkill
    {
        int32 Rank, Lv, Chara, Eq;
    };
    struct FCase
    {
        std::string What;
        std::vector<FSkill> List; // actions 1, 2, ...
        // Draw is the value handed back by the random call, Candidates the bound it must be asked
        // for, Chosen the resulting action. In the first case ranks 1, 2, 2 leave actions 2 and 3,
        // so the bound is 2 and draw 1 picks action 3.
        int32 Draw, Candidates, Chosen;
    } Cases[] = {
        {"plain skills: the top rank only", {{1, 1, -1, -1}, {2, 1, -1, -1}, {2, 1, -1, -1}}, 1, 2, 3},
        {"a character skill before a higher plain one", {{3, 1, -1, -1}, {1, 1, 0, -1}}, 0, 1, 2},
        {"an equipment skill before a plain one", {{3, 1, -1, -1}, {1, 1, -1, 2}, {1, 1, -1, -1}}, 0, 1, 2},
        {"new skills before level-ups", {{5, 2, -1, -1}, {1, 1, -1, -1}}, 0, 1, 2},
        {"level-ups alone: the top rank", {{1, 2, -1, -1}, {2, 3, -1, -1}, {2, 2, -1, -1}}, 0, 2, 2},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.What);
        // The magic chosen in the previous case went into the usable list. Left there, it could
        // satisfy the final check of this case.
        SkillGrowthCommon_InitSkillUsable(0);
        for (s_short& A : ChanceList().km_get_skill)
            A = -1;
        for (int32 I = 0; I < int32(C.List.size()); ++I)
        {
            // A separate unique id per action keeps them different skills, so the search for the
            // chosen one cannot succeed through another candidate.
            FSkillActionRow& R = Skill(I + 1, ACTION_FLAG_MAGIC, 40 + I, 2);
            R.km_skill_rank = s_short(C.List[size_t(I)].Rank);
            R.km_skill_lv = s_char(C.List[size_t(I)].Lv);
            R.km_only_chara = s_short(C.List[size_t(I)].Chara);
            R.km_only_eq = s_short(C.List[size_t(I)].Eq);
            ChanceList().km_get_skill[I] = s_short(I + 1);
        }
        // Drops the calls recorded by earlier cases. The count of 1 and the index 0 below refer to
        // this case alone.
        Builtins->Clear();
        Builtins->Queue(EBuiltin::_Prog_GetRandom, {C.Draw});
        SkillGrowth_MagicChance_SelectGrowth(0);
        ASSERT_EQ(Builtins->CountOf(EBuiltin::_Prog_GetRandom), 1);
        EXPECT_EQ(Builtins->CallsOf(EBuiltin::_Prog_GetRandom)[0].Args, (std::vector<int32>{C.Candidates}));
        EXPECT_GE(SkillGrowth_SkillUsable_FindSameSkill(0, C.Chosen), 0) << "the drawn magic is usable";
    }
}

TEST_F(SkillGrowthFlowTest, MagicChanceWithoutCandidatesIsAnError)
{
    SkillGrowth_MagicChance_SelectGrowth(0);
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_GetRandom), 0);
    EXPECT_EQ(Builtins->FailedAsserts(),
              (std::vector<std::string>{"You cannot call this function if there is no get magic!"}));
}
// ---- One individual growth step ----

// One arts table row with two skill records; growth levels at 0, 100, 300,
// 600 and 1000, directions at -100, -30, 0, 30 and 100.
class SkillIndividualStepTest : public FBattleTest
{
protected:
    void SetUp() override
    {
        FBattleTest::SetUp();
        Sheets->Rows<FQuorPlanDatabattle_action_growthSt>(PLANDTID_battle_action_growth, 1);
        Sheets->Row<FQuorPlanDatabattle_action_growthSt>(PLANDTID_battle_action_growth, 0) = {0, 100, 300,
                                                                                              600, 1000};
        Sheets->Rows<FQuorPlanDatabattle_action_arts_directionSt>(PLANDTID_battle_action_arts_direction, 1);
        auto& D = Sheets->Row<FQuorPlanDatabattle_action_arts_directionSt>(
            PLANDTID_battle_action_arts_direction, 0);
        D.km_dir_need_m2 = -100;
        D.km_dir_need_m1 = -30;
        D.km_dir_need_0 = 0;
        D.km_dir_need_p1 = 30;
        D.km_dir_need_p2 = 100;
        Sheets->Rows<FQuorPlanDatat_unit_skill_artsSt>(PLANDTID_t_unit_skill_arts, 1);
        // Divides the single arts row into two records of FArtsRecord size. Record() dereferences
        // the looked-up pointer at once, so this has to be done before its first use.
        Sheets->Cast(PLANDTID_t_unit_skill_arts, 2, 0, int32(sizeof(FArtsRecord)));
    }
    FArtsRecord& Record(int32 N) { return *SkillData_Record<FArtsRecord>(PLANDTID_t_unit_skill_arts, 0, N); }
};

// The total of stored and gained experience is kept. From 100 + 250 = 350 the highest threshold
// reached is 300, so level 3 stores 300 and 50 stays as gain. At the top, 600 + 900 = 1500 stores
// 1000 and leaves 500. The result is 1 even for a jump of two levels.
TEST_F(SkillIndividualStepTest, LevelMovesToTheReachedThresholdAndKeepsTheRest)
{
    struct FCase
    {
        std::string What;
        int32 Lv, Exp, Gain, Result, NewLv, NewExp, NewGain;
    } Cases[] = {
        {"short of the next level", 1, 0, 99, 0, 1, 0, 99},
        {"exactly on the next level", 1, 0, 100, 1, 2, 100, 0},
        {"a jump of two levels", 1, 100, 250, 1, 3, 300, 50},
        {"the top level stops at the top", 4, 600, 900, 1, 5, 1000, 500},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.What);
        FArtsRecord& R = Record(1);
        R.km_lv = s_char(C.Lv);
        R.km_exp = C.Exp;
        R.km_exp_2nd = C.Gain;
        EXPECT_EQ(SkillGrowth_ArtsSkill_LvUpCheck(0, 1, 0), C.Result);
        EXPECT_EQ(R.km_lv, C.NewLv);
        EXPECT_EQ(R.km_exp, C.NewExp);
        EXPECT_EQ(R.km_exp_2nd, C.NewGain);
        EXPECT_EQ(Record(0).km_lv, 0) << "the neighbour record is untouched";
    }
}

// Moves toward level 0 store a value one point inside the threshold just left. 40 - 20 = 20 is
// below 30, so 29 is stored and -9 remains, still 20 together. The long fall would total -400 but
// is held at -100, split into -31 and -69. The result gives the direction of the move, not the
// number of levels.
TEST_F(SkillIndividualStepTest, DirectionStepsLandNextToTheLevelLeft)
{
    struct FCase
    {
        std::string What;
        int32 Lv, Exp, Gain, Result, NewLv, NewExp, NewGain;
    } Cases[] = {
        {"no change inside a level", 1, 40, -5, 0, 1, 40, -5},
        {"falling 1 to 0 lands just under 1", 1, 40, -20, -1, 0, 29, -9},
        {"rising 0 to 1 lands on 1", 0, 10, 25, 1, 1, 30, 5},
        {"rising -1 to 0 lands just over -1", -1, -40, 30, 1, 0, -29, 19},
        {"falling 0 to -1 lands on -1", 0, -10, -25, -1, -1, -30, -5},
        {"a fall of four levels keeps the total held at -100", 2, 100, -500, -1, -2, -31, -69},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.What);
        FArtsRecord& R = Record(0);
        R.km_dir_lv = s_char(C.Lv);
        R.km_dir_exp = C.Exp;
        R.km_dir_exp_2nd = C.Gain;
        EXPECT_EQ(SkillGrowth_ArtsSkill_DirLvUpCheck(0, 0), C.Result);
        EXPECT_EQ(R.km_dir_lv, C.NewLv);
        EXPECT_EQ(R.km_dir_exp, C.NewExp);
        EXPECT_EQ(R.km_dir_exp_2nd, C.NewGain);
    }
}
// ---- The reserve members' share ----

// Character 0 gained 30 in style category 1; leaders outside every union get
// a third of it. union_id is a signed byte, so "outside" is its stored 255.
TEST_F(SkillGrowthFlowTest, ReserveLeadersOutsideEveryUnionShareAThirdOfTheStyleGain)
{
    Sheets->Rows<FSkillCategoryRow>(PLANDTID_battle_act_skill_category, 27);
    for (int32 C = 0; C < 27; ++C)
    {
        FSkillCategoryRow& R = Sheets->Row<FSkillCategoryRow>(PLANDTID_battle_act_skill_category, C);
        // Category 1 is tied to style 2, with numbers that differ on purpose, so a mix-up of
        // category and style shows in the arguments checked below. The others get -1, no style.
        R.km_eq_style = s_short(C == 1 ? 2 : -1);
        R.km_weapon_type = -1;
    }
    // The row is made large enough for seven level records, one per style, before Cast divides it.
    Sheets->Rows<FSkillLevelRecord>(PLANDTID_t_unit_skill_eqstyle, 1, 7 * int32(sizeof(FSkillLevelRecord)));
    Sheets->Cast(PLANDTID_t_unit_skill_eqstyle, 7, 0, int32(sizeof(FSkillLevelRecord)));
    Sheets->Param(0).km_eqstyle_growth = 0;
    SkillData_Record<FSkillLevelRecord>(PLANDTID_t_unit_skill_eqstyle, 0, 2)->km_exp_2nd = 30;
    struct FCase
    {
        const char* What;
        int32 Member, Leader, Union;
        // True for the first case alone; each of the others changes one condition of it. Union 0
        // counts as a real union, so a test for zero would not do.
        bool bShared;
    } Cases[] = {
        {"outside every union", 1, 1, -1, true}, {"in union 0", 1, 1, 0, false},
        {"in union 3", 1, 1, 3, false},          {"not a leader", 1, 0, -1, false},
        {"not a party member", 0, 1, -1, false},
    };
    for (const FCase& C : Cases)
    {
        StandIns->Calls.clear();
        FUnitParamRow& R = Sheets->Param(4);
        R.km_is_party_member = s_char(C.Member);
        R.km_is_party_leader = s_char(C.Leader);
        R.km_union_id = s_char(C.Union);
        SkillGrowth_AfterBattle_ReserveMember_All();
        const auto Shares = StandIns->CallsOf("PlayerUnit_GetReEmergenceExp_SkillEqStyle");
        ASSERT_EQ(Shares.size(), C.bShared ? 1u : 0u) << C.What;
        if (C.bShared)
        {
            // Character 4, category 1 (not style 2) and 30 / 3 = 10.
            EXPECT_EQ(Shares[0].Args, (std::vector<int32>{4, 1, 10})) << C.What;
        }
    }
}
} // namespace
