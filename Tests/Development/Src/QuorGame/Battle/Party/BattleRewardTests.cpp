// The reward work: drops per kill, merging, lotteries, the victory bonus,
// the battle's money, the break lotteries and the other characters' share.
#include "Development/Src/QuorGame/Battle/Party/BattleReward.h"
#include "Development/Src/QuorGame/Battle/Party/ItemKey.h"
#include "Development/Src/QuorGame/Battle/Party/PartyData.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleContentFixture.h"
#include "Tests/Development/Src/QuorGame/Battle/Party/RewardFixture.h"

#include <string>
#include <vector>

namespace
{
using FIdOddsRow = FQuorPlanDatadefine_battle_sys_idoddsSt;
using FBreakRow = FQuorPlanDatat_battle_reward_break_monsSt;
using FMonsItemRow = FQuorPlanDataitem_monsSt;

constexpr int32 HERB = (PLANDTID_item_dougu << 16) | 0;
constexpr int32 TONIC = (PLANDTID_item_dougu << 16) | 1;
constexpr int32 ORE = (PLANDTID_item_material << 16) | 0;
constexpr int32 DUST = (PLANDTID_item_material << 16) | 1; // break-only
constexpr int32 BADGE = (PLANDTID_item_daiji << 16) | 0;
constexpr int32 FANG = RewardMonsItemKey(0);
constexpr int32 SWORD = (PLANDTID_equipment_data << 16) | 0;
constexpr int32 MONSTER = 1; // unit_battle_monster row of unit 41
constexpr int32 UNIT = 41;

// Each test gets a fresh fixture with one monster, two empty party item rows and neutral odds, and
// changes only the fields its case is about.
class BattleReward : public FBattleTest
{
protected:
    void SetUp() override
    {
        FBattleTest::SetUp();
        Sheets->Rows<FPartyCommonRow>(PLANDTID_t_party_common, 1);
        Sheets->Rows<FQuorPlanDatat_party_itemSt>(PLANDTID_t_party_item, 2);
        Item(0).km_globalkey = Item(1).km_globalkey = -1;
        Sheets->Rows<FQuorPlanDataitem_douguSt>(PLANDTID_item_dougu, 2);
        Sheets->Rows<FQuorPlanDataitem_materialSt>(PLANDTID_item_material, 2);
        Sheets->Rows<FQuorPlanDataitem_daijiSt>(PLANDTID_item_daiji, 1);
        Sheets->Row<FQuorPlanDataitem_douguSt>(PLANDTID_item_dougu, 0).km_sell_price = 10;
        // The negative price marks the tonic as not sold; five of them add nothing to the 80 that
        // the share test expects.
        Sheets->Row<FQuorPlanDataitem_douguSt>(PLANDTID_item_dougu, 1).km_sell_price = -1;
        Sheets->Row<FQuorPlanDataitem_materialSt>(PLANDTID_item_material, 0).km_sell_price = 25;
        Sheets->Row<FQuorPlanDataitem_materialSt>(PLANDTID_item_material, 1).km_break_only_flag = 1;
        Sheets->Rows<FQuorPlanDatadefine_battle_sys_drop_maxSt>(PLANDTID_define_battle_sys_drop_max, 1);
        Sheets->Row<FQuorPlanDatadefine_battle_sys_drop_maxSt>(PLANDTID_define_battle_sys_drop_max, 0)
            .km_drop_max = 4;
        // Defeat keys 2 and 5: up to one enemy defeated row 0, then row 1.
        Sheets->Rows<FIdOddsRow>(PLANDTID_define_battle_sys_idodds, 2);
        Odds(0) = Odds(1) = {};
        Odds(0).km_defeat_count = 2;
        Odds(1).km_defeat_count = 5;
        for (int32 R : {0, 1})
        {
            // A lottery wins when its draw is below its odds, so with 50 a draw of 49 wins and a
            // draw of 50 loses.
            Odds(R).km_lot_odds_1 = 50;
            Odds(R).km_lot_odds_2 = 50;
            Odds(R).km_lot_odds_3 = 50;
            Odds(R).km_lot_odds_4 = 50;
            Odds(R).km_money_hosei = 100;
        }
        Sheets->Rows<FQuorPlanDatat_debug_varnikSt>(PLANDTID_t_debug_varnik, 1);
        Sheets->EnterUnit(UNIT, -1, MONSTER);
        RewardSheets(*Sheets);
    }
    FRewardSlotRow& Slot(int32 S) { return Sheets->Row<FRewardSlotRow>(PLANDTID_t_battle_reward, S); }
    FIdOddsRow& Odds(int32 R) { return Sheets->Row<FIdOddsRow>(PLANDTID_define_battle_sys_idodds, R); }
    FRewardMonsterRow& Monster()
    {
        return Sheets->Row<FRewardMonsterRow>(PLANDTID_unit_battle_monster, MONSTER);
    }
    FPartyCommonRow& Common() { return Sheets->Row<FPartyCommonRow>(PLANDTID_t_party_common, 0); }
    FQuorPlanDatat_party_itemSt& Item(int32 R)
    {
        return Sheets->Row<FQuorPlanDatat_party_itemSt>(PLANDTID_t_party_item, R);
    }
    FMonsItemRow& Mons(int32 R) { return Sheets->Row<FMonsItemRow>(PLANDTID_item_mons, R); }
    FBreakRow& Break(int32 R) { return Sheets->Row<FBreakRow>(PLANDTID_t_battle_reward_break_mons, R); }
    FQuorPlanDatat_debug_varnikSt& Forcing()
    {
        return Sheets->Row<FQuorPlanDatat_debug_varnikSt>(PLANDTID_t_debug_varnik, 0);
    }
    void Defeated(int32 N)
    {
        Sheets->Row<FQuorPlanDatat_battle_mainworkSt>(PLANDTID_t_battle_mainwork, 0).km_defeat_count = N;
    }
    // Normal lottery K (0-3) of the monster.
    void Lottery(int32 K, int32 Item, int32 Count = 1)
    {
        // The four lotteries are separate fields rather than an array, so these pointer tables
        // make them addressable by number. K has to be 0 to 3, and Count is narrowed to one byte.
        u_int* Items[] = {&Monster().km_drop_draw_item_0, &Monster().km_drop_draw_item_1,
                          &Monster().km_drop_draw_item_2, &Monster().km_drop_draw_item_3};
        u_char* Counts[] = {&Monster().km_drop_draw_num_0, &Monster().km_drop_draw_num_1,
                            &Monster().km_drop_draw_num_2, &Monster().km_drop_draw_num_3};
        *Items[K] = u_int(Item);
        *Counts[K] = u_char(Count);
    }
    void Draws(std::initializer_list<int32> Values) { Builtins->Queue(EBuiltin::_Prog_GetRandom, Values); }
    // (item, count) of the slots before the first free one.
    std::vector<std::pair<int32, int32>> Work()
    {
        // The list covers used slots and not pieces: a monster item broken down to nothing still
        // appears, as {FANG, 0}.
        std::vector<std::pair<int32, int32>> Out;
        for (int32 S = 0; S < BattleReward_GetUsedSlotCount(); ++S)
            Out.push_back({Slot(S).km_rew_item, Slot(S).km_rew_num});
        return Out;
    }
    // Writes a lottery piece as a won lottery does.
    int32 Put(int32 Item, int32 Count, int32 bBreak = 0, int32 bSure = 0)
    {
        // The slot search comes first because it decides between merging and a free slot; the
        // write then goes to that index. With no slot left it returns -1, nothing is written and
        // the caller gets the -1.
        const int32 S = BattleReward_FindWriteSlot(Item, bBreak);
        if (S >= 0)
            BattleReward_WriteRewardWork(S, Item, 0, Count, bBreak, 0, bSure, 1);
        return S;
    }
    std::vector<std::string> Reports() { return Builtins->FailedAsserts(); }
};

using Pairs = std::vector<std::pair<int32, int32>>;

TEST_F(BattleReward, InitClearsTheSlotsTheReservationsAndTheBreakLotteries)
{
    Common().km_battle_money = 500;
    Put(HERB, 3);
    Slot(0).km_rew_hero_taken = 1;
    Slot(0).km_rew_rsv_unit = 2;
    Sheets->Param(3).km_reserve_sub = 1;
    Break(2).km_brk_item[1] = ORE;
    BattleReward_InitRewardWork();
    EXPECT_EQ(Common().km_battle_money, 0);
    EXPECT_EQ(Work(), Pairs{});
    EXPECT_EQ(Slot(0).km_rew_num, 0);
    EXPECT_EQ(Slot(0).km_rew_hero_taken, 0);
    EXPECT_EQ(Slot(0).km_rew_rsv_unit, -1);
    EXPECT_EQ(Slot(0).km_rew_rsv_name, -1);
    EXPECT_EQ(Slot(0).km_rew_rsv_last, -1);
    EXPECT_EQ(Sheets->Param(3).km_reserve_sub, 0);
    EXPECT_EQ(Break(2).km_brk_item[1], -1);
}

// The sure drop is written before the lotteries and without a draw, so the herb takes slot 0 and
// the first queued value belongs to lottery 1. The return value tells whether a monster item was
// written, which here comes from the fang of lottery 2.
TEST_F(BattleReward, AKillDropsMoneyItsSureDropThenTheLotteriesItWins)
{
    Monster().km_money_drop = 120;
    RewardSureDrop(*Sheets, MONSTER, HERB, 2);
    Lottery(0, ORE, 3);
    Lottery(1, FANG);
    Lottery(2, TONIC);
    // Lottery 1 wins (49 < 50), lottery 2 wins, lottery 3 loses (50 is not below 50).
    Draws({49, 0, 50});
    EXPECT_EQ(BattleReward_Lot(UNIT), 1) << "a monster item was written";
    EXPECT_EQ(Common().km_battle_money, 120);
    EXPECT_EQ(Work(), (Pairs{{HERB, 2}, {ORE, 3}, {FANG, 1}}));
    EXPECT_EQ(Slot(0).km_rew_sure_drop, 1);
    EXPECT_EQ(Slot(0).km_rew_bonus_target, 0) << "sure drops take no bonus";
    EXPECT_EQ(Slot(1).km_rew_bonus_target, 1);
    EXPECT_EQ(Slot(2).km_rew_bonus_target, 0) << "monster items take no bonus";
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_GetRandom), 3) << "lottery 4 has no item and draws nothing";
}

TEST_F(BattleReward, NothingDropsWithoutAMonsterOrWithTheNoRewardSwitch)
{
    Monster().km_money_drop = 50;
    RewardSureDrop(*Sheets, MONSTER, HERB);
    Sheets->EnterUnit(3, 1);
    EXPECT_EQ(BattleReward_Lot(3), 0) << "a party unit";
    Sheets->DebugWork(1).km_btl_reward_zero = 1;
    EXPECT_EQ(BattleReward_Lot(UNIT), 0);
    EXPECT_EQ(Common().km_battle_money, 0);
    EXPECT_EQ(Work(), Pairs{});
}

TEST_F(BattleReward, MoneyOfTheKillsStaysWithinTheCap)
{
    Monster().km_money_drop = 60000;
    Common().km_battle_money = PARTY_MONEY_MAX - 100;
    BattleReward_Lot(UNIT);
    EXPECT_EQ(Common().km_battle_money, PARTY_MONEY_MAX);
}

TEST_F(BattleReward, SlotsMergeEqualStackItemsOnly)
{
    struct FCase
    {
        const char* Name;
        std::vector<std::tuple<int32, int32, int32>> Puts; // item, count, break
        Pairs Expected;
    };
    // Ore shows the split by origin: 2 dropped pieces keep one slot, while the broken 1 and 3
    // merge into a second slot of 4. In the last case 99 + 2 would be 101 and the slot holds 100,
    // with the extra piece lost rather than moved to a new slot.
    const FCase Cases[] = {
        {"two herbs merge", {{HERB, 2, 0}, {HERB, 5, 0}}, {{HERB, 7}}},
        {"equal swords take a slot each", {{SWORD, 1, 0}, {SWORD, 1, 0}}, {{SWORD, 1}, {SWORD, 1}}},
        {"equipment counts one piece", {{SWORD, 4, 0}}, {{SWORD, 1}}},
        {"broken pieces keep apart from dropped ones",
         {{ORE, 2, 0}, {ORE, 1, 1}, {ORE, 3, 1}},
         {{ORE, 2}, {ORE, 4}}},
        {"other items keep their slots", {{HERB, 1, 0}, {ORE, 1, 0}, {HERB, 1, 0}}, {{HERB, 2}, {ORE, 1}}},
        {"a full stack stays at 100", {{HERB, 99, 0}, {HERB, 2, 0}}, {{HERB, 100}}},
    };
    for (const FCase& C : Cases)
    {
        BattleReward_InitRewardWork();
        for (auto [Item, Count, bBreak] : C.Puts)
            Put(Item, Count, bBreak);
        EXPECT_EQ(Work(), C.Expected) << C.Name;
    }
    BattleReward_InitRewardWork();
    Put(HERB, 1);
    // The flag is set between the two writes, so the second herb finds an equal item it may not
    // join and takes a new slot.
    Slot(0).km_rew_no_merge = 1;
    Put(HERB, 1);
    EXPECT_EQ(Work(), (Pairs{{HERB, 1}, {HERB, 1}})) << "a slot kept from merging";
}

TEST_F(BattleReward, AFullStackStopsTakingBonusPieces)
{
    Put(HERB, 99);
    EXPECT_EQ(Slot(0).km_rew_bonus_target, 1);
    Put(HERB, 1);
    EXPECT_EQ(Slot(0).km_rew_num, 100);
    EXPECT_EQ(Slot(0).km_rew_bonus_target, 0);
}

TEST_F(BattleReward, AFullWorkDropsTheNewItemWithoutOverwriting)
{
    // Swords do not merge, so eight of them use up the fixture's eight slots. The sure drop of a
    // fang then has nowhere to go, and the result is 0 although the drop is a monster item.
    for (int32 S = 0; S < 8; ++S)
        Put(SWORD, 1);
    EXPECT_EQ(BattleReward_FindWriteSlot(HERB, 0), -1);
    RewardSureDrop(*Sheets, MONSTER, FANG);
    EXPECT_EQ(BattleReward_Lot(UNIT), 0);
    for (int32 S = 0; S < 8; ++S)
        EXPECT_EQ(Slot(S).km_rew_item, SWORD);
}

TEST_F(BattleReward, LotteriesStopAtTheBattlesLimitButSureDropsDoNot)
{
    // Four pieces that are not sure drops reach km_drop_max. The queued 0 would win the fang if it
    // were drawn, so its absence from the work shows the limit is tested before the draw, while
    // the dust still gets in as a sure drop.
    for (int32 Item : {HERB, TONIC, ORE, SWORD})
        Put(Item, 1);
    EXPECT_EQ(BattleReward_CountLotItem(), 4);
    Lottery(0, FANG);
    RewardSureDrop(*Sheets, MONSTER, DUST);
    Draws({0});
    BattleReward_Lot(UNIT);
    EXPECT_EQ(Work(), (Pairs{{HERB, 1}, {TONIC, 1}, {ORE, 1}, {SWORD, 1}, {DUST, 1}}));
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_GetRandom), 0) << "the fifth lottery is not even drawn";
    EXPECT_EQ(BattleReward_CountLotItem(), 4) << "sure drops do not count";
}

TEST_F(BattleReward, TheDefeatCountChoosesTheOddsRow)
{
    struct FCase
    {
        int32 Defeated, Row;
    };
    // Row for defeated + 1: the first key at least that, else the last row.
    for (const FCase& C : {FCase{0, 0}, FCase{1, 0}, FCase{2, 1}, FCase{4, 1}, FCase{9, 1}})
    {
        // One defeat looks for key 2 and finds row 0; two defeats look for 3, pass key 2 and stop
        // at key 5 in row 1. Nine look for 10, beyond both keys, and stay on the last row.
        Defeated(C.Defeated);
        EXPECT_EQ(BattleReward_GetSlabel_define_battle_sys_idodds(), C.Row) << C.Defeated;
    }
    Sheets->Rows<FIdOddsRow>(PLANDTID_define_battle_sys_idodds, 0);
    EXPECT_EQ(BattleReward_GetSlabel_define_battle_sys_idodds(), 0) << "an empty table";
    EXPECT_EQ(BattleReward_GetBonus_GetBonusCount(0), 0);
}

TEST_F(BattleReward, DebugSwitchesMakeLotteriesSure)
{
    // Index 2 is the third lottery, the one km_force_drop_rare1 makes sure. A draw of 99 would
    // lose against odds of 50, so only the switch can explain the ore.
    Lottery(2, ORE);
    Forcing().km_force_drop_rare1 = 1;
    Draws({99});
    BattleReward_LotNormal(MONSTER);
    EXPECT_EQ(Work(), (Pairs{{ORE, 1}}));
}

TEST_F(BattleReward, SpecialLotteriesNeedTheKeyItemOrTheirSwitch)
{
    Monster().km_special_drop_item_0 = u_int(TONIC);
    Monster().km_special_drop_num_0 = 1;
    Monster().km_special_drop_rate_0 = 30;
    // The key item is given as a row of item_daiji and not as a full key: 0 means BADGE.
    Monster().km_special_drop_key_item_0 = 0;
    BattleReward_LotSpecial(MONSTER);
    EXPECT_EQ(Work(), Pairs{}) << "the party lacks the badge";
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_GetRandom), 0);
    Item(0).km_globalkey = BADGE;
    Item(0).km_num = 1;
    Draws({30, 29});
    BattleReward_LotSpecial(MONSTER);
    EXPECT_EQ(Work(), Pairs{}) << "30 is not below 30";
    BattleReward_LotSpecial(MONSTER);
    EXPECT_EQ(Work(), (Pairs{{TONIC, 1}}));
    Item(0).km_globalkey = -1;
    Forcing().km_force_drop_add1 = 1;
    Draws({99});
    BattleReward_LotSpecial(MONSTER);
    EXPECT_EQ(Work(), (Pairs{{TONIC, 2}})) << "the switch stands for the badge and makes it sure";
}

TEST_F(BattleReward, TheBonusAddsPiecesUntilASlotIsFullOrHasItsShare)
{
    // Starting at 98, two bonus pieces fill the stack to 100. The slot leaves the candidates
    // there, short of its share of 5, and the third try has no slot to pick and makes no draw.
    Odds(0).km_bonus_count = 3;
    Odds(0).km_bonus_count_max = 5;
    Put(HERB, 98);
    Draws({0, 0});
    BattleReward_GetBonus();
    EXPECT_EQ(Slot(0).km_rew_num, 100);
    EXPECT_EQ(Slot(0).km_rew_bonus_num, 2);
    EXPECT_EQ(Slot(0).km_rew_bonus_target, 0);
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_GetRandom), 2) << "the third try finds no candidate";

    // Candidates are numbered in slot order; a slot leaves at its share.
    BattleReward_InitRewardWork();
    // With a share of 1, the candidates are the herb as 0 and the ore as 1, since the fang is a
    // monster item and gets no number. Draw 1 gives the ore its piece and takes it out; draw 0
    // then finds the herb, and the third try finds no slot.
    Odds(0).km_bonus_count_max = 1;
    Put(HERB, 1);
    Put(FANG, 1);
    Put(ORE, 1);
    Builtins->Clear();
    Draws({1, 0});
    BattleReward_GetBonus();
    EXPECT_EQ(Work(), (Pairs{{HERB, 2}, {FANG, 1}, {ORE, 2}}));
    EXPECT_EQ(Reports(), std::vector<std::string>{});
    Odds(0).km_bonus_count = 0;
    BattleReward_GetBonus();
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_GetRandom), 2) << "no bonus count, no draw";
}

TEST_F(BattleReward, MoneyOfTheBattleWithTheDefeatCorrection)
{
    struct FCase
    {
        const char* Name;
        int32 Percent, Dropped, Money, Bonus;
    };
    // Fractions are cut off: 50 % of 999 is 499.5, taken as 499, and the bonus is 499 - 999 =
    // -500. For 20,000,000 the product with 120 is 2,400,000,000, more than a signed 32-bit number
    // holds, so the multiplication needs a wider type.
    const FCase Cases[] = {
        {"150 % of 1,000 counts up 500", 150, 1000, 1500, 500},
        {"no correction", 100, 777, 777, 0},
        {"under 100 %", 50, 999, 499, -500},
        // The products pass 32 bits and are taken whole.
        {"120 % of 20,000,000", 120, 20000000, 24000000, 4000000},
        {"50 % of the cap", 50, PARTY_MONEY_MAX, 49999999, 49999999 - PARTY_MONEY_MAX},
        // The bonus counts up to the money shown, which the cap holds.
        {"200 % of the cap", 200, PARTY_MONEY_MAX, PARTY_MONEY_MAX, 0},
    };
    for (const FCase& C : Cases)
    {
        Odds(0).km_money_hosei = u_short(C.Percent);
        Common().km_battle_money = C.Dropped;
        EXPECT_EQ(BattleReward_GetMoney(), C.Money) << C.Name;
        EXPECT_EQ(BattleReward_MoneyBonus(), C.Bonus) << C.Name;
    }
}

TEST_F(BattleReward, AddingMoneyRefusesANegativeAmount)
{
    Sheets->Rows<FSystemWorkRow>(PLANDTID_t_system_work, 1);
    EXPECT_EQ(Script_BattleReward_AddMoney(300), 0);
    EXPECT_EQ(Common().km_party_money, 300);
    EXPECT_EQ(Script_BattleReward_AddMoney(-1), -1);
    EXPECT_EQ(Common().km_party_money, 300);
    EXPECT_EQ(Reports(), std::vector<std::string>{"Invalid adding money! (%d)"});
}

class BattleRewardBreak : public BattleReward
{
protected:
    void SetUp() override
    {
        BattleReward::SetUp();
        // The fang: 60 % up to 3 ore, 30 % one dust.
        Mons(0).km_break_item_1 = ORE;
        Mons(0).km_break_num_max_1 = 3;
        Mons(0).km_break_odds_1 = 60;
        Mons(0).km_break_item_2 = DUST;
        Mons(0).km_break_num_max_2 = 1;
        Mons(0).km_break_odds_2 = 30;
    }
    // The two lotteries' draws of the ten rounds.
    void Rounds(std::vector<std::pair<int32, int32>> R)
    {
        // A lottery runs ten rounds of two draws, the ore's and then the dust's. Missing rounds
        // are filled with 99, which loses against both 60 and 30, so a test lists only the rounds
        // that matter.
        R.resize(10, {99, 99});
        for (auto [Ore, Dust] : R)
            Draws({Ore, Dust});
    }
    Pairs Positions(int32 Row)
    {
        Pairs Out;
        for (int32 P = 0; P < 4; ++P)
            Out.push_back({Break(Row).km_brk_item[P], Break(Row).km_brk_num[P]});
        return Out;
    }
};

TEST_F(BattleRewardBreak, TenRoundsFillTheLotteryUpToEachMaximum)
{
    Put(HERB, 1);
    Put(FANG, 2);
    // Round 1 wins both, round 2 wins the second ore while the dust is already at its maximum of
    // 1, round 3 brings the ore to 3, and the win of round 4 adds nothing. All 20 draws are still
    // made after the maxima are reached.
    Rounds({{0, 0}, {59, 29}, {10, 99}, {10, 99}});
    BattleReward_MonsLot();
    // The fang sits in slot 1 but uses break row 0: the link, not the slot number, leads to its
    // lottery.
    EXPECT_EQ(Slot(1).km_rew_break_link, 0);
    EXPECT_EQ(Positions(0), (Pairs{{ORE, 3}, {DUST, 1}, {-1, 0}, {-1, 0}}));
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_GetRandom), 20);
}

TEST_F(BattleRewardBreak, ALotteryThatWinsNothingGivesOnePieceOfTheFirstItem)
{
    Put(FANG, 1);
    Rounds({});
    BattleReward_MonsLot();
    EXPECT_EQ(Positions(0), (Pairs{{ORE, 1}, {-1, 0}, {-1, 0}, {-1, 0}}));
}

TEST_F(BattleRewardBreak, BreakingTwiceDrawsAFreshLotteryInBetween)
{
    Put(FANG, 2);
    Rounds({{0, 0}});
    BattleReward_MonsLot();
    // The next lottery's draws are queued before the break, because BattleReward_BreakMons hands
    // out the waiting lottery and draws the following piece's within the same call. The first
    // break gives one ore and one dust, the second only a dust, which merges into 2.
    Rounds({{99, 0}});
    EXPECT_EQ(BattleReward_BreakMons(0), 0);
    EXPECT_EQ(Work(), (Pairs{{FANG, 1}, {ORE, 1}, {DUST, 1}}));
    EXPECT_EQ(Slot(1).km_rew_break, 1);
    EXPECT_EQ(Slot(1).km_rew_level, 99);
    EXPECT_EQ(Positions(0), (Pairs{{DUST, 1}, {-1, 0}, {-1, 0}, {-1, 0}})) << "the lottery of the next piece";
    EXPECT_EQ(BattleReward_BreakMons(0), 0);
    EXPECT_EQ(Work(), (Pairs{{FANG, 0}, {ORE, 1}, {DUST, 2}}));
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_GetRandom), 40) << "no lottery after the last piece";
    EXPECT_EQ(BattleReward_BreakMons(0), 0);
    EXPECT_EQ(Work(), (Pairs{{FANG, 0}, {ORE, 1}, {DUST, 2}})) << "no piece left, nothing more to break";
    auto Achievements = Builtins->CallsOf(EBuiltin::_Prog_Achievement_CountAdd);
    // Two entries for three calls: the break with no piece left counts nothing. The assertion
    // stops the test here on a mismatch, since the next line reads the first entry.
    ASSERT_EQ(Achievements.size(), 2u);
    EXPECT_EQ(Achievements[0].Args, (std::vector<int32>{14, 1}));
}

TEST_F(BattleRewardBreak, BreakingNeedsAMonsterItemInTheWork)
{
    Put(HERB, 1);
    EXPECT_EQ(BattleReward_BreakMons(0), 0) << "not a monster item";
    // Slot 5 is free but lies inside the eight slots, so the call returns 0 and reports nothing; 8
    // and -1 lie outside and return 1 with a report each.
    EXPECT_EQ(BattleReward_BreakMons(5), 0) << "a free slot";
    EXPECT_EQ(Work(), (Pairs{{HERB, 1}}));
    EXPECT_EQ(Reports(), std::vector<std::string>{});
    EXPECT_EQ(BattleReward_BreakMons(8), 1);
    EXPECT_EQ(BattleReward_BreakMons(-1), 1);
    EXPECT_EQ(Reports(), (std::vector<std::string>{"Invalid reward work index! (%d)",
                                                   "Invalid reward work index! (%d)"}));
}

TEST_F(BattleRewardBreak, LotteryKOutsideOneToFourWarns)
{
    // Lotteries are numbered from 1 here, unlike the 0 to 3 of the Lottery helper. Outside 1 to 4
    // the item comes back as -1 and the odds as 0, each with a warning.
    EXPECT_EQ(BattleReward_GetBreakMonsItem(0, 1), ORE);
    EXPECT_EQ(BattleReward_GetBreakMonsItemNumMax(0, 2), 1);
    EXPECT_EQ(BattleReward_GetBreakMonsItem(0, 5), -1);
    EXPECT_EQ(BattleReward_GetBreakMonsItemOdds(0, 0), 0);
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_Warning), 2);
}

TEST_F(BattleRewardBreak, BrokenMaterialsGoIntoThePartysGetLog)
{
    Item(0).km_globalkey = DUST;
    Item(0).km_num = 1;
    // The three slots are written by index to stay apart. Slot 0 counts with its 3 pieces; slot 1
    // is dust that was not broken out, and slot 2 is broken ore, which is not break-only.
    BattleReward_WriteRewardWork(0, DUST, 99, 3, 1, 0, 0, 0);
    BattleReward_WriteRewardWork(1, DUST, 99, 2, 0, 0, 0, 0);
    BattleReward_WriteRewardWork(2, ORE, 99, 4, 1, 0, 0, 0);
    BattleReward_SetBreakMonsMaterialLog();
    EXPECT_EQ(ItemCommon_GetItemGetLogNum(DUST), 3) << "only broken, break-only pieces";
    Item(0).km_globalkey = -1;
    BattleReward_SetBreakMonsMaterialLog();
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_Warning), 1) << "the party has no such item";
}

class BattleRewardShare : public BattleReward
{
protected:
    void SetUp() override
    {
        BattleReward::SetUp();
        // Characters 0 to 3 fight as the units of the same number. Character 4 enters as unit 5,
        // in the union that is then given type 2, and so gets no share.
        for (int32 U = 0; U < 4; ++U)
            Sheets->EnterUnit(U, U);
        Sheets->EnterUnit(5, 4);
        Sheets->Union(1).km_union_type = 2;
    }
};

TEST_F(BattleRewardShare, FightersButTheHeroGetTheSellValueOfMaterialsAndTools)
{
    Put(HERB, 3);  // 30
    Put(ORE, 2);   // 50
    Put(TONIC, 5); // not sold
    Put(FANG, 1);  // not a material or tool
    // 3 herbs at 10 and 2 ore at 25 make 80. A fighter with a share gets the whole 80, not a part
    // of it: character 2 goes from 5 to 85, and character 3 from 10 below the cap to the cap.
    EXPECT_EQ(BattleReward_NpcGetMoney_CalcMoney(), 80);
    Sheets->Param(2).km_money = 5;
    Sheets->Param(3).km_money = PARTY_MONEY_MAX - 10;
    Sheets->Unit(1).km_is_entry_model = 2; // bit 0 off
    BattleReward_NpcGetMoney();
    EXPECT_EQ(Sheets->Param(0).km_money, 0) << "the hero";
    EXPECT_EQ(Sheets->Param(1).km_money, 0) << "no model";
    EXPECT_EQ(Sheets->Param(2).km_money, 85);
    EXPECT_EQ(Sheets->Param(3).km_money, PARTY_MONEY_MAX);
    EXPECT_EQ(Sheets->Param(4).km_money, 0) << "a union of type 2";
}

TEST_F(BattleRewardShare, ASellValuePast32BitsHoldsAtTheCap)
{
    // 100 x 30,000,000 is 3,000,000,000, past the 2,147,483,647 of a signed 32-bit number, so the
    // product needs a wider type before the cap is applied. The second check covers the sum: the
    // cap plus the 7 already held is still the cap.
    Put(ORE, 100);
    Sheets->Row<FQuorPlanDataitem_materialSt>(PLANDTID_item_material, 0).km_sell_price = 30000000;
    EXPECT_EQ(BattleReward_NpcGetMoney_CalcMoney(), PARTY_MONEY_MAX) << "100 x 30,000,000";
    Sheets->Param(2).km_money = 7;
    BattleReward_NpcGetMoney();
    EXPECT_EQ(Sheets->Param(2).km_money, PARTY_MONEY_MAX);
}

} // namespace

namespace
{
using FRewardContent = FBattleContentTest;

TEST_F(FRewardContent, TheSampleSheetsHoldTheRewardLayoutsAndRows)
{
    // The byte places other code and saved works rely on.
    EXPECT_EQ(offsetof(FQuorPlanDatat_battle_rewardSt, km_rew_rsv_last), 32u);
    EXPECT_EQ(sizeof(FQuorPlanDatat_battle_rewardSt), 36u);
    EXPECT_EQ(offsetof(FQuorPlanDataitem_monsSt, km_break_item_1), 24u);
    // The fourth odds byte and km_sozai_point are neighbours at 53 and 54, and the raw read of
    // byte 54 below depends on that place.
    EXPECT_EQ(offsetof(FQuorPlanDataitem_monsSt, km_break_odds_4), 53u);
    EXPECT_EQ(offsetof(FQuorPlanDataitem_monsSt, km_sozai_point), 54u);
    EXPECT_EQ(offsetof(FQuorPlanDataoutlet_customise_createSt, km_mat_num_3), 40u);
    EXPECT_EQ(offsetof(FQuorPlanDatat_customise_listSt, km_mat_num_3), 36u);
    // The fang breaks into three materials; the older monster item breaks into nothing.
    const int32 Ore = PLANDTID_item_material << 16;
    EXPECT_EQ(BattleReward_GetBreakMonsItem(1, 1), Ore);
    EXPECT_EQ(BattleReward_GetBreakMonsItemNumMax(1, 1), 3);
    EXPECT_EQ(BattleReward_GetBreakMonsItemOdds(1, 2), 30);
    EXPECT_EQ(BattleReward_GetBreakMonsItem(1, 3), Ore + 2);
    EXPECT_EQ(BattleReward_GetBreakMonsItem(1, 4), -1);
    EXPECT_EQ(BattleReward_GetBreakMonsItem(0, 1), -1);
    EXPECT_EQ(Loaded->Sheets[size_t(PLANDTID_item_mons)].GetRow(0)[54], 2) << "row 0 keeps its points";
    EXPECT_EQ(BattleReward_GetSlotCount(), 32);
    const auto* Max = BattleRecord_FindRow<const FQuorPlanDatadefine_battle_sys_drop_maxSt>(
        PLANDTID_define_battle_sys_drop_max, 0);
    ASSERT_NE(Max, nullptr);
    EXPECT_EQ(Max->km_drop_max, 8);
}

} // namespace
