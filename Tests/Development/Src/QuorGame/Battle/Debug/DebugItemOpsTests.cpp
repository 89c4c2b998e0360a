/*
 * Runs the debug item, weapon, reward and money routines directly on fixture sheets, then reads
 * back the rows they wrote and the built-in calls they made. SetUp gives each test four reward
 * slots that read as empty, and a test fills only the fields its case depends on. Where built-in
 * calls are counted, the recording is cleared just before the routine under test, so that calls
 * from setting up do not enter the count.
 */
#include "Development/Src/QuorGame/Battle/Debug/DebugItemOps.h"

#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/RecordingBuiltins.h"
#include "Tests/Development/Src/QuorGame/Battle/Party/ItemsFixture.h"

#include <algorithm>
#include <vector>

namespace
{
using FRewardRow = FQuorPlanDatat_battle_rewardSt;

class DebugItemOps : public FItemsTest
{
protected:
    static constexpr int32 RewardSlots = 4;
    void SetUp() override
    {
        FItemsTest::SetUp();
        Sheets->Rows<FRewardRow>(PLANDTID_t_battle_reward, RewardSlots);
        for (int32 S = 0; S < RewardSlots; ++S)
            Reward(S).km_rew_item = -1;
    }
    FRewardRow& Reward(int32 S) { return Sheets->Row<FRewardRow>(PLANDTID_t_battle_reward, S); }
};

TEST_F(DebugItemOps, WriteAllRefusesCountsOutsideOneToAHundred)
{
    // 0 and 101 lie just outside the accepted range and -5 stands for negative counts. The two
    // routines refuse with different codes, 15 and 1, while 0 means success for both.
    for (int32 Bad : {0, 101, -5})
    {
        EXPECT_EQ(DebugItem_WriteAll(Bad), 15) << Bad;
        EXPECT_EQ(DebugItem_WriteDouguAll(Bad), 1) << Bad;
    }
    // This has to come before the accepted calls below, which fill the same party rows.
    EXPECT_EQ(PartyItem(0).km_num, 0) << "nothing added";
    EXPECT_EQ(DebugItem_WriteDouguAll(3), 0);
    EXPECT_EQ(PartyItem(0).km_num, 3);
    EXPECT_EQ(PartyItem(1).km_num, 3);
    EXPECT_EQ(DebugItem_WriteAll(100), 0) << "a hundred is taken";
}

// The draw of a weapon takes no random number when no row may be drawn.
TEST_F(DebugItemOps, RandomWeaponAddsStopWhenNoRowMayBeDrawn)
{
    // Marks all eight rows, 0 to 7. A row left out could still be drawn, and the count of random
    // calls below would no longer be 0.
    for (int32 E = 0; E < 8; ++E)
        Sheets->Poke<u_char>(PLANDTID_equipment_data, E, 34, 1);
    Builtins->Calls.clear();
    Debug_UlfTest_AddItemEquip(3);
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_GetRandom), 0);
    // Three weapons were asked for but only one warning appears, so the adding ends at the first
    // failed draw instead of trying again.
    EXPECT_EQ(Builtins->Warnings().size(), 1u);
    EXPECT_EQ(StoreWeapon(0).km_globalkey, -1);
}

TEST_F(DebugItemOps, SlotCountRuleAddsUpToAHundred)
{
    struct FCase
    {
        int32 Before, After;
    };
    // 99 still rises to 100, but 100 stays at 100, so the cap is reached and then held.
    for (const FCase C : {FCase{0, 1}, FCase{3, 4}, FCase{99, 100}, FCase{100, 100}})
    {
        Reward(0).km_rew_num = s_char(C.Before);
        Reward(0).km_rew_bonus_target = 1;
        Debug_SetBtlReward_OnlyOne_Mons();
        EXPECT_EQ(Reward(0).km_rew_item, 0x8B0000);
        EXPECT_EQ(Reward(0).km_rew_level, 0);
        EXPECT_EQ(Reward(0).km_rew_num, C.After) << C.Before;
        EXPECT_EQ(Reward(0).km_rew_bonus_target, 0) << "a monster item is never new";
    }
}

TEST_F(DebugItemOps, AimedWeaponBecomesASingleReserve)
{
    Param(1).km_aim_main_weapon_id = Key(GREAT);
    Param(1).km_aim_main = 2;
    // A leftover count of 7 shows that equipment overwrites the count with 1, where a monster item
    // would have raised it to 8.
    Reward(0).km_rew_num = 7;
    Debug_SetBtlReward_OnlyOne_Eq(1);
    const FRewardRow& R = Reward(0);
    EXPECT_EQ(R.km_rew_item, Key(GREAT));
    EXPECT_EQ(R.km_rew_level, 9);
    EXPECT_EQ(R.km_rew_num, 1) << "equipment counts one";
    EXPECT_EQ(R.km_rew_rsv_unit, 1);
    EXPECT_EQ(R.km_rew_aim_slot, 0);
    // The 2 is the value put in km_aim_main above.
    EXPECT_EQ(R.km_rew_aim_cast, 2);
    EXPECT_EQ(R.km_rew_rsv_last, -1);
    EXPECT_EQ(R.km_rew_bonus_target, 0);
    EXPECT_EQ(Param(1).km_reserve_main, 1);

    // An aim that is not equipment reserves row 0xFFFF.
    Param(1).km_aim_main_weapon_id = HERB;
    Debug_SetBtlReward_OnlyOne_Eq(1);
    // The low 16 bits hold the row, 0xFFFF, and 0x7F stands above them.
    EXPECT_EQ(Reward(0).km_rew_item, 0x7FFFFF);
}

TEST_F(DebugItemOps, UnknownSingleRewardKindOnlyClearsTheRewardWork)
{
    Reward(1).km_rew_item = 0x8B0002;
    Reward(1).km_rew_num = 5;
    Common().km_battle_money = 70;
    const int32 Sheets3[3] = {PLANDTID_t_battle_reward, PLANDTID_t_unit_param, PLANDTID_t_party_common};
    // Joins the raw bytes of the three sheets, taking the rows of a sheet as one contiguous block.
    // Restore walks the sheets in the same order and with the same sizes; changing one lambda
    // alone would put bytes into the wrong sheet.
    const auto Snapshot = [&]
    {
        std::vector<uint8> Bytes;
        for (int32 Sheet : Sheets3)
        {
            const FQuorPlanSheet& S = Sheets->Set->Sheets[size_t(Sheet)];
            Bytes.insert(Bytes.end(), S.GetRow(0), S.GetRow(0) + size_t(S.RowSize) * size_t(S.RowCount));
        }
        return Bytes;
    };
    const auto Restore = [&](const std::vector<uint8>& Bytes)
    {
        size_t At = 0;
        for (int32 Sheet : Sheets3)
        {
            FQuorPlanSheet& S = Sheets->Set->Sheets[size_t(Sheet)];
            const size_t Size = size_t(S.RowSize) * size_t(S.RowCount);
            std::copy_n(Bytes.begin() + std::ptrdiff_t(At), Size, S.GetRow(0));
            At += Size;
        }
    };
    const std::vector<uint8> Before = Snapshot();
    DebugScript_SetBtlReward_OnlyOne(1, 5);
    const std::vector<uint8> After = Snapshot();
    EXPECT_EQ(Reward(1).km_rew_item, -1);
    EXPECT_EQ(Common().km_battle_money, 0);
    // The same as the reward work's own clear, and nothing more.
    Restore(Before);
    Battle_CallByName("BattleReward_InitRewardWork", -1);
    EXPECT_EQ(Snapshot(), After);
}

TEST_F(DebugItemOps, MoneyTestRefusesItsNegativeAddsAndMovesTheSurplusOut)
{
    Common().km_party_money = 30000000;
    Builtins->Fixed(EBuiltin::_Prog_GetRandom, 0);
    Builtins->Calls.clear();
    Debug_BattleReward_AddMoney();
    // Asserts are recorded by their format string with %d left unfilled, so seven refused amounts
    // give seven equal entries.
    EXPECT_EQ(Builtins->FailedAsserts(), (FStrings(7, "Invalid adding money! (%d)")));
    // Of the 30000000 at the start, 25000000 moves to the system work checked below and 5000000
    // stays. Seven accepted adds of 10000000 then bring the party to 75000000.
    EXPECT_EQ(Common().km_party_money, 5000000 + 7 * 10000000);
    EXPECT_EQ(Sheets->Peek<int32>(PLANDTID_t_system_work, 0, 4 * 35), 25000000);
    std::vector<std::vector<int32>> Achievements;
    for (const FBuiltinCall& C : Builtins->CallsOf(EBuiltin::_Prog_Achievement_CountAdd))
        Achievements.push_back(C.Args);
    // Searched for anywhere in the list, so other achievement counts from the same run do not
    // disturb the check.
    EXPECT_TRUE(std::find(Achievements.begin(), Achievements.end(), std::vector<int32>{6, 25000000}) !=
                Achievements.end());
    // Two dumps for each of the fourteen adds, the seven refused ones included.
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_DumpBattleWork), 2 * 14);
}
} // namespace
