// The rewards scenario won headless: what the battle logic's victory steps
// leave in the reward work and the break lottery work.
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleScenarioRewards.h"

#include "Development/Src/QuorGame/Battle/Party/BattleReward.h"
#include "Development/Src/QuorGame/Battle/Party/EquipmentData.h"
#include "Development/Src/QuorGame/Battle/Party/ItemKey.h"
#include "Development/Src/QuorGame/Battle/Party/PartyData.h"
#include "Development/Src/QuorGame/Battle/Party/RewardWork.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleScenario.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <vector>

namespace
{
constexpr int32 SEED = 1;

// The fields of a reward slot the reward list reads.
struct FSlot
{
    int32 Item, Level, Num, BonusNum;
    int32 SureDrop, BonusTarget;
    int32 RsvUnit, RsvMes, RsvName, RsvMes2;
    bool operator==(const FSlot&) const = default;
};
std::ostream& operator<<(std::ostream& Out, const FSlot& S)
{
    return Out << "{item " << std::hex << S.Item << std::dec << " lv " << S.Level << " x" << S.Num
               << " bonus " << S.BonusNum << " sure " << S.SureDrop << " target " << S.BonusTarget << " rsv "
               << S.RsvUnit << " mes " << S.RsvMes << " name " << S.RsvName << " mes2 " << S.RsvMes2 << "}";
}
FSlot ReadSlot(const FRewardSlot& R)
{
    return {R.km_rew_item,      R.km_rew_level,        R.km_rew_num,      R.km_rew_bonus_num,
            R.km_rew_sure_drop, R.km_rew_bonus_target, R.km_rew_rsv_unit, R.km_rew_rsv_mes,
            R.km_rew_rsv_name,  R.km_rew_rsv_mes2};
}

// What the reward work holds when the result window opens.
struct FRewards
{
    bool bRead = false;
    std::vector<FSlot> Slots;
    std::vector<int32> BreakLinks;
    FRewardBreakRow Parts{};
    int32 BattleMoney = -1, Money = -1, MoneyBonus = -1;
};

class BattleScenarioRewards : public FBattleContentTest
{
protected:
    void SetUp() override
    {
        FBattleContentTest::SetUp();
        const char* Error = nullptr;
        ASSERT_TRUE(BattleScenario_SetupRewards(&Error)) << Error;
        Start.emplace();
    }

    // A battle from the scenario's start, with or without the members'
    // claims.
    FRewards Battle(bool bReserve)
    {
        Start->Restore();
        Builtins->Clear();
        FSequencePlayer Player;
        Player.AnswerOn(*Builtins);
        if (bReserve)
            BattleScenario_SetRewardReserve();
        FRewards Out;
        Builtins->Answer(EBuiltin::_PellMenu_OpenResultMenu,
                         [&](const BuiltinArgs& A)
                         {
                             int32 Result = 0;
                             Player.Answer(EBuiltin::_PellMenu_OpenResultMenu, A, Result);
                             Out.bRead = true;
                             for (int32 S = 0; S < BattleReward_GetUsedSlotCount(); ++S)
                             {
                                 Out.Slots.push_back(ReadSlot(*RewardWork_Slot(S)));
                                 Out.BreakLinks.push_back(BattleReward_GetBreakMonsWorkLinkId(S));
                             }
                             Out.Parts = *BattleRecord_FindRow<FRewardBreakRow>(
                                 PLANDTID_t_battle_reward_break_mons, 0);
                             Out.BattleMoney = PartyData_Common()->km_battle_money;
                             Out.Money = Script_BattleReward_GetMoney();
                             Out.MoneyBonus = Script_BattleReward_MoneyBonus();
                             return Result;
                         });
        Result = BattleScenario_Run(Player, SEED);
        return Out;
    }

    std::optional<FBattleScenarioSnapshot> Start;
    FBattleScenarioResult Result;
};

TEST_F(BattleScenarioRewards, TheVictoryFillsTheRewardWorkExactly)
{
    const FRewards R = Battle(true);
    ASSERT_TRUE(Result.bFinished);
    ASSERT_EQ(Result.DeadTeam, 2) << "a victory";
    ASSERT_TRUE(R.bRead) << "the result window opened";

    // Money: the three kills' drops, shown with the correction as its bonus.
    const int32 Dropped = SCENARIO_REWARD_MONSTERS * SCENARIO_REWARD_MONSTER_MONEY;
    EXPECT_EQ(R.BattleMoney, Dropped);
    EXPECT_EQ(R.Money, Dropped * SCENARIO_REWARD_MONEY_PERCENT / 100);
    EXPECT_EQ(R.MoneyBonus, R.Money - Dropped);
    EXPECT_GT(R.MoneyBonus, 0);

    const int32 ClaimName = ItemCommon_GetItemName(SCENARIO_REWARD_MATERIAL);
    const std::vector<FSlot> Expected = {
        // Every kill's sure material, merged, claimed by the member as a step
        // on its aim (both claim messages).
        {SCENARIO_REWARD_MATERIAL, 0, SCENARIO_REWARD_MONSTERS * SCENARIO_REWARD_MATERIAL_PIECES, 0, 1, 0,
         SCENARIO_REWARD_CLAIMANT, SCENARIO_REWARD_CLAIM_MESSAGE, ClaimName, SCENARIO_REWARD_CLAIM_MESSAGE2},
        // The first kill's lotteries; the drop cap stops the later kills'.
        {SCENARIO_REWARD_WEAPON, SCENARIO_REWARD_WEAPON_LEVEL, 1, 0, 0, 0, -1, -1, -1, -1},
        // The bonus's only target, given its one piece.
        {SCENARIO_REWARD_TOOL, 0, 2, 1, 0, 0, -1, -1, -1, -1},
        {SCENARIO_REWARD_MONSTER, 0, 1, 0, 0, 0, -1, -1, -1, -1},
        {SCENARIO_REWARD_KEY_ITEM, 0, 1, 0, 0, 0, -1, -1, -1, -1},
    };
    ASSERT_EQ(R.Slots.size(), Expected.size());
    for (size_t S = 0; S < Expected.size(); ++S)
        EXPECT_EQ(R.Slots[S], Expected[S]) << "slot " << S;

    // The captured monster's break lottery: its three parts, each at its
    // most pieces, in row 0 of the work, which its slot links.
    ASSERT_EQ(R.BreakLinks[3], 0);
    for (int32 P = 0; P < 3; ++P)
    {
        EXPECT_EQ(R.Parts.km_brk_item[P], SCENARIO_REWARD_PARTS[P].Item) << "part " << P;
        EXPECT_EQ(R.Parts.km_brk_num[P], SCENARIO_REWARD_PARTS[P].Pieces) << "part " << P;
    }
    EXPECT_EQ(R.Parts.km_brk_item[3], -1);
    EXPECT_EQ(R.Parts.km_brk_num[3], 0);

    // The party's weapon store has no free row for the weapon.
    EXPECT_LT(ItemCheck_FindVoidSlot(EQUIPMENT_CATEGORY_WEAPON), 0);
}

TEST_F(BattleScenarioRewards, WithoutTheReserveValueNoMemberClaims)
{
    const FRewards R = Battle(false);
    ASSERT_TRUE(R.bRead);
    ASSERT_FALSE(R.Slots.empty());
    for (const FSlot& S : R.Slots)
        EXPECT_EQ(S.RsvUnit, -1) << S;
}
} // namespace
