// Collecting with the mascot: odds draws from the battle's random source,
// the reward list, collecting passes, treasure, exp, levels and skills.
#include "Development/Src/QuorGame/Battle/Party/MascotCollect.h"
#include "Tests/Development/Src/QuorGame/Battle/Party/ItemsFixture.h"

#include <gtest/gtest.h>
#include <vector>

namespace
{
using FMascotRow = FQuorPlanDatat_mascot_workSt;
using FSkillRow = FQuorPlanDatamascot_skillSt;
using FLevelRow = FQuorPlanDatamascot_levelSt;
using FCategoryRow = FQuorPlanDatamap_saisyu_categorySt;
using FPointRow = FQuorPlanDatamap_saisyuSt;
using FTreasureRow = FQuorPlanDatamap_zaihoSt;
using FListRow = FQuorPlanDatat_field_reward_list_workSt;
using FHistRow = FQuorPlanDatat_field_reward_hist_workSt;
using FInfoRow = FQuorPlanDatat_field_reward_info_workSt;
using FGainRow = FQuorPlanDatat_field_reward_mascot_workSt;

// Builds an item key: the sheet number in the upper 16 bits, the row in the lower 16. Material(7)
// is row 7 of item_material. It does not check that the row exists, which the tests use to make a
// bad key.
constexpr int32 Material(int32 Row)
{
    return (PLANDTID_item_material << 16) | Row;
}
constexpr int32 ORE = Material(0);
// Row 0 with the bucket values, then four levels for each of the seven slots: 1 + 4 * 7 = 29. The
// last valid row is therefore 28.
constexpr int32 SkillRows = 29;

// The mascot at level 1 in all three parameters with the level-1 skill of
// each slot (rows 1, 5, ..., 25), each of whose tables always draws bucket 1
// (value 0 in row 0); level rows 1-5 need 0, 100, 300, 600 and 1000 exp;
// category 0 gives 50 strength, 20 art and 5 sight exp; a three-pass
// history; collecting point 0 finds ore for sure, no rare item.
class MascotCollect : public FItemsTest
{
protected:
    // Creates each sheet before anything reads or writes it: the mascot setters need the
    // t_mascot_work row, and clearing the reward list needs the list sheet, so it comes last.
    // Tests then change only the few values they are about.
    void SetUp() override
    {
        FItemsTest::SetUp();
        // Enough rows for Material(302) to be a valid item, while Material(400) is past the end.
        Sheets->Rows<FQuorPlanDataitem_materialSt>(PLANDTID_item_material, 303);
        Sheets->Rows<FMascotRow>(PLANDTID_t_mascot_work, 1);
        Sheets->Rows<FSkillRow>(PLANDTID_mascot_skill, SkillRows);
        for (int32 Slot = 1; Slot <= MASCOT_SKILL_SLOTS; ++Slot)
            for (int32 Level = 1; Level <= 4; ++Level)
            {
                // Slot s at level v is row 4 * s - 4 + v: slot 3 at level 1 is row 9, slot 5 at
                // level 1 row 17 and slot 7 at level 3 row 27. The row numbers written out in the
                // tests come from this.
                FSkillRow& S = Skill(4 * Slot - 4 + Level);
                S.km_skill_type = u_char(Slot);
                S.km_skill_level = u_char(Level);
                // A skill of level v needs all three parameters at level v, so the lowest of them
                // decides what can be learnt.
                S.km_need_str_level = S.km_need_art_level = S.km_need_see_level = u_char(Level);
                Odds(4 * Slot - 4 + Level, Slot, {100, 0, 0, 0});
            }
        for (int32 Slot = 1; Slot <= MASCOT_SKILL_SLOTS; ++Slot)
            MascotSaisyu_SetMascotSkill(Slot, 4 * Slot - 3);
        for (int32 P = 0; P < 3; ++P)
            MascotSaisyu_SetMascotParamLv(P, 1);
        Sheets->Rows<FLevelRow>(PLANDTID_mascot_level, 5);
        // The total exp at which levels 1 to 5 begin, the same for all three parameters: 299 is
        // still level 2 and 300 is level 3.
        const int32 Needs[] = {0, 100, 300, 600, 1000};
        for (int32 L = 0; L < 5; ++L)
        {
            FLevelRow& R = Sheets->Row<FLevelRow>(PLANDTID_mascot_level, L);
            R.km_level = u_char(L + 1);
            R.km_str_exp = R.km_art_exp = R.km_see_exp = Needs[L];
        }
        Sheets->Rows<FCategoryRow>(PLANDTID_map_saisyu_category, 1);
        Category().km_str_exp = 50;
        Category().km_art_exp = 20;
        Category().km_see_exp = 5;
        Sheets->Rows<FPointRow>(PLANDTID_map_saisyu, 2);
        Point().km_item_1 = ORE;
        Point().km_odds_1 = 100;
        // In an item column -2 stands for finding nothing, while -1 in the rare column below means
        // that the point has no rare item.
        Point().km_item_2 = Point().km_item_3 = Point().km_item_4 = -2;
        Point().km_rare_item = -1;
        Sheets->Rows<FTreasureRow>(PLANDTID_map_zaiho, 1);
        Sheets->Rows<FListRow>(PLANDTID_t_field_reward_list_work, 1);
        // The number of history rows also limits the passes of one collecting, here to three.
        Sheets->Rows<FHistRow>(PLANDTID_t_field_reward_hist_work, 3);
        Sheets->Rows<FInfoRow>(PLANDTID_t_field_reward_info_work, 1);
        Sheets->Rows<FGainRow>(PLANDTID_t_field_reward_mascot_work, 1);
        Sheets->Rows<FQuorPlanDatat_debug_varnikSt>(PLANDTID_t_debug_varnik, 1);
        FieldReward_InitRewardWork();
    }
    FSkillRow& Skill(int32 Row) { return Sheets->Row<FSkillRow>(PLANDTID_mascot_skill, Row); }
    FCategoryRow& Category() { return Sheets->Row<FCategoryRow>(PLANDTID_map_saisyu_category, 0); }
    FPointRow& Point(int32 Row = 0) { return Sheets->Row<FPointRow>(PLANDTID_map_saisyu, Row); }
    FTreasureRow& Treasure() { return Sheets->Row<FTreasureRow>(PLANDTID_map_zaiho, 0); }
    FListRow& List() { return Sheets->Row<FListRow>(PLANDTID_t_field_reward_list_work, 0); }
    FHistRow& Hist(int32 Pass) { return Sheets->Row<FHistRow>(PLANDTID_t_field_reward_hist_work, Pass); }
    FInfoRow& Info() { return Sheets->Row<FInfoRow>(PLANDTID_t_field_reward_info_work, 0); }
    FGainRow& Gain() { return Sheets->Row<FGainRow>(PLANDTID_t_field_reward_mascot_work, 0); }
    // The four bytes of slot Slot's table in a skill row (row 0: the values).
    void Odds(int32 Row, int32 Slot, std::vector<int32> Buckets)
    {
        // The tables start at byte 9 of the row and take four bytes for each slot, so slot 3 fills
        // bytes 17 to 20. Buckets is read at 0 to 3 unchecked and must have four entries.
        for (int32 B = 0; B < 4; ++B)
            Sheets->Poke<u_char>(PLANDTID_mascot_skill, Row, 9 + 4 * (Slot - 1) + B,
                                 u_char(Buckets[size_t(B)]));
    }
    void Values(int32 Slot, std::vector<int32> Buckets) { Odds(0, Slot, std::move(Buckets)); }
    void Draws(std::initializer_list<int32> Values) { Builtins->Queue(EBuiltin::_Prog_GetRandom, Values); }
    // The first argument of each recorded random call, which is the size of the range drawn from.
    // It shows which kinds of draw were made and in what order.
    std::vector<int32> DrawRanges()
    {
        std::vector<int32> Out;
        for (const auto& Call : Builtins->CallsOf(EBuiltin::_Prog_GetRandom))
            Out.push_back(Call.Args[0]);
        return Out;
    }
};

TEST_F(MascotCollect, PassesRepeatWhileTheDrawsStayBelowTheLoopPercent)
{
    struct FCase
    {
        const char* Name;
        int32 Percent;
        std::vector<int32> Draw;
        int32 Passes;
    };
    // A pass is added while the draw is below the percent. At 50, 49 adds one and 50 ends it: two
    // passes from two draws. At 0 even a draw of 0 stops. At 100, two draws reach the third
    // history row and no further draw is made.
    const FCase Cases[] = {
        {"0 % gives one pass", 0, {0}, 1},
        {"100 % gives every history row, no draw at the end", 100, {0, 99}, 3},
        {"the first draw at the percent stops", 50, {49, 50}, 2},
    };
    for (const FCase& C : Cases)
    {
        // Forgets the calls of the case before, so that the count below covers this one alone.
        Builtins->Calls.clear();
        for (int32 D : C.Draw)
            Draws({D});
        EXPECT_EQ(MascotSaisyu_GetLoopCount_Raw(C.Percent), C.Passes) << C.Name;
        EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_GetRandom), int32(C.Draw.size())) << C.Name;
    }
    // Even without history rows there is one pass.
    Sheets->Rows<FHistRow>(PLANDTID_t_field_reward_hist_work, 0);
    EXPECT_EQ(MascotSaisyu_GetLoopCount_Raw(100), 1) << "no history rows";
}

TEST_F(MascotCollect, ASkillDrawFallsIntoItsBucketAndYieldsRowZerosValue)
{
    // Row 9 is the skill the mascot has in slot 3. Its bytes are widths that add up to bounds 30,
    // 50 and 100, so draw 29 is in bucket 1, 30 and 49 in bucket 2, and 50 in bucket 3. The value
    // returned comes from the same bucket of row 0.
    Odds(9, 3, {30, 20, 50, 0});
    Values(3, {1, 2, 3, 4});
    struct FCase
    {
        int32 Draw, Value;
    };
    const FCase Cases[] = {{0, 1}, {29, 1}, {30, 2}, {49, 2}, {50, 3}, {99, 3}};
    for (const FCase& C : Cases)
    {
        Draws({C.Draw});
        EXPECT_EQ(MascotSaisyu_GetRareUpProb(), C.Value) << C.Draw;
    }
    // The treasure rank is the bucket itself.
    Odds(17, 5, {10, 10, 10, 70});
    Draws({95});
    EXPECT_EQ(MascotSaisyu_Get_ZaihoRank(), 4);

    // The widths now add up to 90 instead of 100, so the table is rejected with -1 and a report.
    Odds(9, 3, {30, 20, 40, 0});
    EXPECT_EQ(MascotSaisyu_GetRareUpProb(), -1);
    EXPECT_EQ(Reports(), (FStrings{"Invalid mascot data (rare_odds)!"}));
}

TEST_F(MascotCollect, TheRewardListStacksUpToAHundredInFiveEntries)
{
    // 60 + 60 is held at 100 and the remaining 20 are dropped: the second write still answers 0,
    // and entry 1 stays free at -1 because no second stack is begun.
    EXPECT_EQ(MascotSaisyu_WriteReward(ORE, 60), 0);
    EXPECT_EQ(MascotSaisyu_WriteReward(ORE, 60), 0);
    EXPECT_EQ(List().km_frw_item_0, ORE);
    EXPECT_EQ(List().km_frw_num_0, 100);
    EXPECT_EQ(List().km_frw_level_0, -9);
    EXPECT_EQ(List().km_frw_item_1, -1);
    for (int32 R = 1; R <= 4; ++R)
        EXPECT_EQ(MascotSaisyu_WriteReward(Material(R), 1), 0);
    // Ore and materials 1 to 4 fill the five entries, so a sixth kind of item finds none and
    // answers 1.
    EXPECT_EQ(MascotSaisyu_WriteReward(Material(5), 1), 1);
    EXPECT_EQ(MascotSaisyu_WriteReward(Key(SWORD), 1), 1) << "equipment is no stack item";
    EXPECT_EQ(Reports(), (FStrings{"RewardWork is full! this is the unthinkable!\n",
                                   "Invalid FieldReward_Saisyu_Globalkey! (%d)\n"}));
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_Achievement_CountAdd), 0);
    // Empties the full list, or the next write would be turned away for lack of an entry.
    FieldReward_InitRewardWork();
    MascotSaisyu_WriteReward(Material(302), 2);
    // Of the materials written, only row 302 adds to an achievement count. It is one call for the
    // write, though two pieces were written.
    ASSERT_EQ(Builtins->CountOf(EBuiltin::_Prog_Achievement_CountAdd), 1);
    EXPECT_EQ(Builtins->CallsOf(EBuiltin::_Prog_Achievement_CountAdd)[0].Args, (std::vector<int32>{12, 1}));
}

TEST_F(MascotCollect, ANothingFoundFirstItemCanEndOnlyTheFirstPass)
{
    // Item 1 is "nothing found" at 30 %, ore 70 %; three passes.
    Point().km_item_1 = -2;
    Point().km_odds_1 = 30;
    Point().km_item_2 = ORE;
    Point().km_odds_2 = 70;
    // A loop percent of 100, so only the three history rows end the passes.
    Values(1, {100, 0, 0, 0});

    // Loop draw, two pass draws, the rare roll, item draw 29: nothing.
    Draws({0, 0, 0, 0, 29});
    EXPECT_EQ(MascotSaisyu_MakeRewardWork(0), 0);
    EXPECT_EQ(Info().km_success, 0);
    EXPECT_EQ(List().km_frw_item_0, -1);
    EXPECT_EQ(MascotSaisyu_GetMascotParamExp(0), 0) << "nothing levels up";

    // Draw 30 finds ore; later passes draw among items 2-4 only (of 70).
    Builtins->Calls.clear();
    Draws({0, 0, 0, 0, 30, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(MascotSaisyu_MakeRewardWork(0), 0);
    // Three draws settle the number of passes. Each pass then takes three: one for the rare item,
    // one for the item and one for the extra count. The item draw has range 100 in the first pass
    // and 70 in the other two, where the first item's 30 is left out.
    EXPECT_EQ(DrawRanges(), (std::vector<int32>{100, 100, 100, 100, 100, 100, 100, 70, 100, 100, 70, 100}));
    EXPECT_EQ(Info().km_success, 1);
    EXPECT_EQ(Info().km_pass_count, 3);
    EXPECT_EQ(List().km_frw_item_0, ORE);
    // One ore from each of the three passes, stacked in one entry.
    EXPECT_EQ(List().km_frw_num_0, 3);
    // The category's 50 strength exp is given once for the collecting, not once for each pass.
    EXPECT_EQ(MascotSaisyu_GetMascotParamExp(0), 50);
}

TEST_F(MascotCollect, ARareItemComesWithItsExtraCountAndHistoryBits)
{
    Point().km_rare_item = Material(7);
    Point().km_rare_bonus = 5;
    Values(3, {10, 0, 0, 0}); // rare chance 10 + 5
    Values(4, {2, 0, 0, 0});  // two more rare pieces
    Values(2, {1, 0, 0, 0});  // one more normal piece
    // Loop (1 pass: draw 99 stops), chance draw, roll 14 < 15: rare.
    Draws({0, 99, 0, 14, 0});
    EXPECT_EQ(MascotSaisyu_MakeRewardWork(0), 0);
    EXPECT_EQ(List().km_frw_item_0, Material(7));
    EXPECT_EQ(List().km_frw_num_0, 3);
    EXPECT_EQ(Hist(0).km_flags, 1 | 2);

    // Roll 15 misses: ore with one extra piece.
    Draws({0, 99, 0, 15, 0, 0});
    EXPECT_EQ(MascotSaisyu_MakeRewardWork(0), 0);
    EXPECT_EQ(List().km_frw_item_0, ORE);
    EXPECT_EQ(List().km_frw_num_0, 2);
    EXPECT_EQ(Hist(0).km_flags, 2);
}

TEST_F(MascotCollect, BadDataEndsCollectingWithOneAndTouchesNothing)
{
    // A marker amount: it would be gone if the list were cleared before the data had been checked.
    List().km_frw_money = 77;
    MascotSaisyu_SetMascotSkill(3, 1); // a loop skill in the rare-chance slot
    EXPECT_EQ(MascotSaisyu_MakeRewardWork(0), 1);
    // The sheet has two collecting points, so 5 is past its end.
    EXPECT_EQ(MascotSaisyu_MakeRewardWork(5), 1);
    EXPECT_EQ(List().km_frw_money, 77);
    EXPECT_EQ(Reports(), (FStrings{"Invalid t_mascot_work/rare_appear_add_id (%d)", "Invalid sMAP_Label!"}));

    // Gives slot 3 its own skill back; otherwise its check would fail again and the odds would
    // never be looked at.
    MascotSaisyu_SetMascotSkill(3, 9);
    // The odds now add up to 90, and they have to make 100.
    Point().km_odds_1 = 90;
    EXPECT_EQ(MascotSaisyu_MakeRewardWork(0), 1);
    EXPECT_EQ(Reports().back(), "Invalid map_saisyu data (odds)!");
}

TEST_F(MascotCollect, TreasureMoneyGetsTheBonusAndTheItemItsExtraCount)
{
    // All of the width is in bucket 2, so any draw gives rank 2 and the columns ending in _2 are
    // used.
    Odds(17, 5, {0, 100, 0, 0}); // rank 2
    Treasure().km_money_2 = 1000;
    Treasure().km_item_2 = ORE;
    Treasure().km_level_2 = 12; // out of range: -9
    // 25 % on top of 1000 makes 1250, and three extra pieces make 4. The history bits are 4 for
    // the money bonus and 2 for the extra count.
    Values(7, {25, 0, 0, 0});
    Values(6, {3, 0, 0, 0});
    EXPECT_EQ(MascotSaisyu_MakeRewardWork_MapZaiho(0), 0);
    EXPECT_EQ(List().km_frw_money, 1250);
    EXPECT_EQ(List().km_frw_item_0, ORE);
    EXPECT_EQ(List().km_frw_num_0, 4);
    EXPECT_EQ(List().km_frw_level_0, -9);
    EXPECT_EQ(Hist(0).km_flags, 4 | 2);

    // Equipment takes no extra count and keeps its level.
    Treasure().km_item_2 = Key(SWORD);
    Treasure().km_level_2 = 3;
    Values(7, {0, 0, 0, 0});
    EXPECT_EQ(MascotSaisyu_MakeRewardWork_MapZaiho(0), 0);
    EXPECT_EQ(List().km_frw_money, 1000);
    EXPECT_EQ(List().km_frw_num_0, 1);
    EXPECT_EQ(List().km_frw_level_0, 3);
    EXPECT_EQ(Hist(0).km_flags, 0);

    // A bonus product past 32 bits is taken whole and held at the money cap.
    Treasure().km_money_2 = 99999999;
    Values(7, {50, 0, 0, 0});
    EXPECT_EQ(MascotSaisyu_MakeRewardWork_MapZaiho(0), 0);
    EXPECT_EQ(List().km_frw_money, PARTY_MONEY_MAX);
    // 150 % of this is 45000000, below the cap, so the exact sum shows and the cap can't hide a
    // wrapped product: 30000000 * 150 is already past 32 bits.
    Treasure().km_money_2 = 30000000;
    EXPECT_EQ(MascotSaisyu_MakeRewardWork_MapZaiho(0), 0);
    EXPECT_EQ(List().km_frw_money, 45000000);

    // Row 400 is past the 303 materials, so the treasure is rejected.
    Treasure().km_item_2 = Material(400);
    EXPECT_EQ(MascotSaisyu_MakeRewardWork_MapZaiho(0), 1);
    EXPECT_EQ(Reports().back(), "Invalid Zaiho Data");
}

TEST_F(MascotCollect, ExpIsCappedAtTheLastLevelWhileTheLevelFollowsTheTable)
{
    struct FCase
    {
        int32 Param, Before, Gain, Stored, Level;
    };
    // The gains are those of category 0. 80 + 50 = 130 passes the 100 of level 2, 280 + 20 meets
    // the 300 of level 3 exactly, 990 + 5 stays short of 1000, and 990 + 50 = 1040 is cut to 1000.
    const FCase Cases[] = {
        {0, 80, 50, 130, 2},   // strength passes level 2
        {1, 280, 20, 300, 3},  // art reaches level 3 exactly
        {2, 990, 5, 995, 4},   // sight stays below level 5
        {0, 990, 50, 1000, 5}, // capped at the last level's exp
    };
    for (const FCase& C : Cases)
    {
        MascotSaisyu_SetMascotParamExp(C.Param, C.Before);
        // The level is stored apart from the exp and has to be set to match it, as the return
        // value tells whether the level rose. The last case uses strength again, after the first
        // has changed it.
        MascotSaisyu_SetMascotParamLv(C.Param, MascotSaisyu_GetMascotParamLv_from_Exp(C.Param, C.Before));
        EXPECT_EQ(MascotSaisyu_MascotParam_AddExp(0, C.Param),
                  C.Level > MascotSaisyu_GetMascotParamLv_from_Exp(C.Param, C.Before) ? 1 : 0);
        EXPECT_EQ(MascotSaisyu_GetMascotParamExp(C.Param), C.Stored) << C.Param << " " << C.Before;
        EXPECT_EQ(MascotSaisyu_GetMascotParamLv(C.Param), C.Level) << C.Param << " " << C.Before;
    }
    // A parameter index of 3 gets a fixed answer, 0 exp or level 1, without a report. Only the
    // unknown category 4 on the last call reports.
    EXPECT_EQ(MascotSaisyu_GetMascotParamExpMax(3), 0);
    EXPECT_EQ(MascotSaisyu_GetMascotParamLv(3), 1);
    EXPECT_EQ(MascotSaisyu_LevelUp_Mascot(4), 1);
    EXPECT_EQ(Reports(), (FStrings{"Invalid sSAISYU_CATEGORY_Label! (%d)"}));
}

TEST_F(MascotCollect, LevellingUpTeachesTheHighestReachableSkillLevel)
{
    // At levels 3/3/3 the loop skill can reach level 3 (row 3) but not 4.
    for (int32 P = 0; P < 3; ++P)
    {
        // One exp short of level 3. Category 0 adds 50, 20 and 5, so all three parameters pass 300
        // in the same call.
        MascotSaisyu_SetMascotParamExp(P, 299);
        MascotSaisyu_SetMascotParamLv(P, 2);
    }
    // Comes after the setters, and the exp and levels they stored outlast it: with the exp gone,
    // the 5 for sight could not reach level 3.
    MascotSaisyu_InitMascotWork();
    MascotSaisyu_LevelUp_Mascot(0);
    EXPECT_EQ(Gain().km_str_level, 3);
    EXPECT_EQ(Gain().km_art_level, 3);
    EXPECT_EQ(Gain().km_see_level, 3);
    // Goes from row 1 straight to row 3, since the highest level within reach is taught and level
    // 2 is passed over. Slot 7 likewise goes from row 25 to 27.
    EXPECT_EQ(MascotSaisyu_GetMascotSkill(1), 3);
    EXPECT_EQ(Gain().km_new_skill_1, 3);
    EXPECT_EQ(MascotSaisyu_GetMascotSkill(7), 27);
    EXPECT_EQ(Gain().km_new_skill_7, 27);

    // A skill type without a row for the next levels answers no row.
    Skill(4).km_skill_type = 9;
    // Level 5 meets the needs of every skill row, so from here only the type and level columns
    // decide the answers.
    for (int32 P = 0; P < 3; ++P)
        MascotSaisyu_SetMascotParamLv(P, 5);
    EXPECT_EQ(MascotSaisyu_Check_LvUp(3), -1);
    // Row 29 is one past the last skill row and gives the same -1.
    EXPECT_EQ(MascotSaisyu_Check_LvUp(SkillRows), -1);
    // A gap in the levels is skipped: level 4 of type 2 without level 3.
    Skill(7).km_skill_type = 9;
    // Row 6 is level 2 of type 2. Row 7 no longer belongs to that type, so the next match is level
    // 4 in row 8.
    EXPECT_EQ(MascotSaisyu_Check_LvUp(6), 8);
}
} // namespace
