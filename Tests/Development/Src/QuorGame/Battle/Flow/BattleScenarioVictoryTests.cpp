// The scenario battle won headless, through to what the victory leaves: the
// party characters' parameter experience and level-ups committed, the drops
// of the killed monsters and the battle's money in the reward work, and both
// handed to the party as the reward window and the battle menu do.
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleScenario.h"

#include "Development/Src/QuorGame/Battle/Party/BattlePartyServices.h"
#include "Development/Src/QuorGame/Battle/Party/PartyData.h"
#include "Development/Src/QuorGame/Battle/Party/RewardWork.h"
#include "Development/Src/QuorGame/Battle/Unit/UnitParamAccess.h"
#include "Development/Src/QuorGame/Battle/Unit/UnitParamGrowth.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace
{
// The sample content's drop: every scenario monster (unit_battle_monster row
// 2) leaves 30 money and surely two pieces of material 0.
constexpr int32 MONSTER_MONEY = 30;
constexpr int32 MATERIAL_0 = (PLANDTID_item_material << 16) | 0;
constexpr int32 SURE_DROP_PIECES = 2;
constexpr int32 SCENARIO_MONSTERS = 3;
constexpr int32 GUEST = 2;
constexpr int32 SEED = 1;

// One parameter's experience in t_unit_param and in the battle unit.
struct FParamField
{
    const char* Name;
    int32 FUnitParamRow::*Exp;
    int32 FUnitBattleRow::*BattleExp;
};
const FParamField PARAMS[] = {
    {"hp", &FUnitParamRow::km_hp_exp, &FUnitBattleRow::km_hp_exp2},
    {"ap", &FUnitParamRow::km_ap_exp, &FUnitBattleRow::km_ap_exp2},
    {"str", &FUnitParamRow::km_str_exp, &FUnitBattleRow::km_str_exp2},
    {"mgc", &FUnitParamRow::km_mgc_exp, &FUnitBattleRow::km_mgc_exp2},
    {"spd", &FUnitParamRow::km_spd_exp, &FUnitBattleRow::km_spd_exp2},
    {"idn", &FUnitParamRow::km_idn_exp, &FUnitBattleRow::km_idn_exp2},
};

// What the reward list takes for the party once the player confirms: every
// slot not claimed by a character into the party stores, then the money; then
// the battle menu hands the claimed slots out. Returns the hand-out's result.
int32 TakeRewards()
{
    for (int32 Slot = 0; Slot < BattleReward_GetUsedSlotCount(); ++Slot)
    {
        const FRewardSlot& R = *RewardWork_Slot(Slot);
        if (R.km_rew_num != 0 && (R.km_rew_hero_taken || R.km_rew_rsv_unit == -1))
        {
            EXPECT_EQ(Script_BattleReward_AddItem(R.km_rew_item, R.km_rew_num, R.km_rew_level), 0)
                << "slot " << Slot;
        }
    }
    EXPECT_EQ(Script_BattleReward_AddMoney(Script_BattleReward_GetMoney()), 0);
    return Script_BattleReward_SetReserve_GetPersonal();
}

// Pieces of Key in the party's stack store.
int32 PartyStock(int32 Key)
{
    int32 Count = 0;
    for (int32 Row = 0; Row < PartyData_RowCount(PLANDTID_t_party_item); ++Row)
    {
        const auto* I = BattleRecord_FindRow<const FQuorPlanDatat_party_itemSt>(PLANDTID_t_party_item, Row);
        if (I->km_globalkey == Key)
            Count += I->km_num;
    }
    return Count;
}

// The growth log's written rows: (character, message).
std::vector<std::pair<int32, int32>> GrowthLog()
{
    std::vector<std::pair<int32, int32>> Log;
    for (int32 Row = 0; Row < PartyData_RowCount(PLANDTID_t_unit_battle_growth_log); ++Row)
    {
        const auto* G = BattleRecord_FindRow<const FQuorPlanDatat_unit_battle_growth_logSt>(
            PLANDTID_t_unit_battle_growth_log, Row);
        if (G->km_log_unit != -1)
            Log.emplace_back(G->km_log_unit, G->km_log_message);
    }
    return Log;
}

class BattleScenarioVictory : public FBattleContentTest
{
protected:
    void SetUp() override
    {
        FBattleContentTest::SetUp();
        BattleScenario_Setup();
        Start.emplace();
    }

    // A battle from the scenario's start (changed by Before); OnResult runs
    // when the result window opens, after growth and the reward lotteries.
    FBattleScenarioResult Battle(const std::function<void()>& Before = {},
                                 const std::function<void()>& OnResult = {})
    {
        Start->Restore();
        if (Before)
            Before();
        Builtins->Clear();
        FSequencePlayer Player;
        Player.AnswerOn(*Builtins);
        Builtins->Answer(EBuiltin::_PellMenu_OpenResultMenu,
                         [&](const BuiltinArgs& A)
                         {
                             int32 Result = 0;
                             Player.Answer(EBuiltin::_PellMenu_OpenResultMenu, A, Result);
                             if (OnResult)
                                 OnResult();
                             return Result;
                         });
        return BattleScenario_Run(Player, SEED);
    }

    std::optional<FBattleScenarioSnapshot> Start;
};

TEST_F(BattleScenarioVictory, BattleExperienceIsCommittedToTheFighters)
{
    const FBattleScenarioResult R = Battle();
    ASSERT_TRUE(R.bFinished);
    ASSERT_EQ(R.DeadTeam, 2);
    for (int32 C = 0; C < 3; ++C)
    {
        const FUnitParamRow& P = *PartyData_Character(C);
        const FUnitBattleRow& U = *BattleUnit_FindRow(C);
        for (const FParamField& F : PARAMS)
            // The characters started with no experience: what they hold now
            // is what the battle gave them.
            EXPECT_EQ(P.*F.Exp, U.*F.BattleExp) << "character " << C << " " << F.Name;
        if (C == GUEST)
            for (const FParamField& F : PARAMS)
                EXPECT_EQ(P.*F.Exp, 0) << "the guest does not grow: " << F.Name;
        else
        {
            // Both fighters were hit and attacked.
            EXPECT_GT(P.km_hp_exp, 0) << "character " << C;
            EXPECT_GT(P.km_str_exp, 0) << "character " << C;
        }
    }
}

TEST_F(BattleScenarioVictory, ExperiencePastTheThresholdRaisesTheLevelAndLogsIt)
{
    // Character 0's HP one point short of level 6, with a gain of 2.50 held
    // above its level-5 value (a lottery's, kept through the level-up).
    constexpr int32 HELD = 250;
    int32 Short = 0;
    const auto Prepare = [&]
    {
        while (UnitParam_GetParamLv_ByExp(0, PARAM_HP, Short + 1) < 6)
            ++Short;
        FUnitParamRow& P = *PartyData_Character(0);
        P.km_hp_exp = Short;
        P.km_hp_level = 5;
        P.km_hp_base = UnitParam_CalcParam(0, PARAM_HP, 5) + HELD;
    };
    int32 Gained = 0;
    const FBattleScenarioResult R = Battle(Prepare, [&] { Gained = BattleUnit_FindRow(0)->km_hp_exp2; });
    ASSERT_TRUE(R.bFinished);
    ASSERT_GT(Gained, 0);
    const FUnitParamRow& P = *PartyData_Character(0);
    const int32 Level = UnitParam_GetParamLv_ByExp(0, PARAM_HP, Short + Gained);
    EXPECT_GE(Level, 6);
    EXPECT_EQ(P.km_hp_exp, Short + Gained);
    EXPECT_EQ(P.km_hp_level, Level);
    EXPECT_EQ(P.km_hp_base, UnitParam_CalcParam(0, PARAM_HP, Level) + HELD);
    // Character 1 had no such head start and stays at its level.
    EXPECT_EQ(PartyData_Character(1)->km_hp_level, 5);
    // The whole point the base gained goes to the growth log, for character 0
    // only, as a parameter line.
    const int32 ParamLine = BattleRecord_FindRow<const FQuorPlanDatadefine_battle_sys_gr_messageSt>(
                                PLANDTID_define_battle_sys_gr_message, GROWTH_LOG_PARAM)
                                ->km_gr_message_id;
    EXPECT_EQ(GrowthLog(), (std::vector<std::pair<int32, int32>>{{0, ParamLine}}));
}

// Character 0 fights with the sample sword (equipment_data row 0) in worn
// record 0, its experience Short points below level Level's threshold.
struct FWeaponCase
{
    const char* Name;
    int32 Level;
    int32 Short;
    int32 LevelAfter;
};

TEST_F(BattleScenarioVictory, WeaponExperienceIsCommittedAndLevelsTheWeapon)
{
    constexpr int32 SWORD = 0;
    const FWeaponCase Cases[] = {
        {"at level 0, far from level 1", 0, 0, 0},
        {"one point short of level 1", 1, 1, 1},
    };
    for (const FWeaponCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        const int32 Start = Weapon_CalcExp(SWORD, Case.Level) - Case.Short;
        const auto Prepare = [&]
        {
            FWornWeaponRow& W = *BattleRecord_FindRow<FWornWeaponRow>(PLANDTID_t_unit_equipment_weapon, 0);
            W.km_eq_globalkey = (PLANDTID_equipment_data << 16) | SWORD;
            W.km_eq_exp = Start;
            W.km_eq_lv = s_char(Case.Level - (Case.Short > 0 ? 1 : 0));
            PartyData_Character(0)->km_eq_id_main = 0;
        };
        int32 Gained = 0;
        const FBattleScenarioResult R =
            Battle(Prepare, [&] { Gained = BattleUnit_FindRow(0)->km_main_exp2; });
        ASSERT_TRUE(R.bFinished);
        ASSERT_GT(Gained, 0) << "the plain attacks train the weapon";
        ASSERT_LT(Gained, Weapon_CalcExp(SWORD, 1) - Weapon_CalcExp(SWORD, 0))
            << "the first case stays below";
        const FWornWeaponRow& W = *BattleRecord_FindRow<FWornWeaponRow>(PLANDTID_t_unit_equipment_weapon, 0);
        EXPECT_EQ(W.km_eq_exp, Start + Gained);
        EXPECT_EQ(W.km_eq_lv, Case.LevelAfter);
        // A level-up recomputes the record's parameters and logs the weapon.
        EXPECT_EQ(W.km_phy_atk_base, Case.Short > 0 ? Weapon_CalcPhyAtk_Base(SWORD, Case.LevelAfter) : 0);
        const int32 WeaponLine = BattleRecord_FindRow<const FQuorPlanDatadefine_battle_sys_gr_messageSt>(
                                     PLANDTID_define_battle_sys_gr_message, GROWTH_LOG_WEAPON)
                                     ->km_gr_message_id;
        std::vector<std::pair<int32, int32>> Expected;
        if (Case.Short > 0)
            Expected.emplace_back(0, WeaponLine);
        EXPECT_EQ(GrowthLog(), Expected);
    }
}

TEST_F(BattleScenarioVictory, ADefeatCommitsNoGrowthAndOpensNoRewards)
{
    // The party enters with one hit point each.
    const auto Weak = []
    {
        for (int32 C = 0; C < 3; ++C)
            PartyData_Character(C)->km_hp_now = PartyData_Character(C)->km_hp_jin = 1;
        PartyData_Union(0)->km_hp_now = 3;
    };
    const int32 MoneyBefore = PartyData_Common()->km_party_money;
    bool bResult = false;
    const FBattleScenarioResult R = Battle(Weak, [&] { bResult = true; });
    ASSERT_TRUE(R.bFinished);
    ASSERT_EQ(R.DeadTeam & 1, 1) << "the party is down";
    EXPECT_FALSE(bResult) << "no result window";
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_PellMenu_OpenGameOverMenu), 1);
    for (int32 C = 0; C < 3; ++C)
        for (const FParamField& F : PARAMS)
            EXPECT_EQ(PartyData_Character(C)->*F.Exp, 0) << "character " << C << " " << F.Name;
    EXPECT_EQ(PartyData_Common()->km_party_money, MoneyBefore);
    EXPECT_EQ(PartyStock(MATERIAL_0), 0);
}

TEST_F(BattleScenarioVictory, KillsLeaveTheirDropsAndMoneyInTheRewardWork)
{
    int32 UsedSlots = -1;
    int32 Money = -1;
    int32 MoneyBonus = -1;
    FRewardSlot Drop{};
    const FBattleScenarioResult R = Battle({},
                                           [&]
                                           {
                                               UsedSlots = BattleReward_GetUsedSlotCount();
                                               Money = Script_BattleReward_GetMoney();
                                               MoneyBonus = Script_BattleReward_MoneyBonus();
                                               Drop = *RewardWork_Slot(0);
                                           });
    ASSERT_TRUE(R.bFinished);
    EXPECT_EQ(PartyData_Common()->km_battle_money, SCENARIO_MONSTERS * MONSTER_MONEY);
    EXPECT_EQ(Money, SCENARIO_MONSTERS * MONSTER_MONEY) << "shown in full";
    EXPECT_EQ(MoneyBonus, 0);
    // The three sure drops of one stack item merge into one slot, which the
    // victory bonus leaves alone.
    ASSERT_EQ(UsedSlots, 1);
    EXPECT_EQ(Drop.km_rew_item, MATERIAL_0);
    EXPECT_EQ(Drop.km_rew_num, SCENARIO_MONSTERS * SURE_DROP_PIECES);
    EXPECT_EQ(Drop.km_rew_level, 0);
    EXPECT_EQ(Drop.km_rew_sure_drop, 1);
    EXPECT_EQ(Drop.km_rew_bonus_target, 0);
    EXPECT_EQ(Drop.km_rew_bonus_num, 0);
    // Without the reserve switch no character claims it.
    EXPECT_EQ(Drop.km_rew_rsv_unit, -1);
}

TEST_F(BattleScenarioVictory, TakenRewardsReachThePartyOnce)
{
    const int32 MoneyBefore = PartyData_Common()->km_party_money;
    const int32 EarnedBefore = PartyData_SystemWork()->km_money_earned_total;
    int32 Handout = -1;
    const FBattleScenarioResult R = Battle({}, [&] { Handout = TakeRewards(); });
    ASSERT_TRUE(R.bFinished);
    EXPECT_EQ(Handout, 1) << "no claimed slot to hand out";
    EXPECT_EQ(PartyData_Common()->km_party_money, MoneyBefore + SCENARIO_MONSTERS * MONSTER_MONEY);
    EXPECT_EQ(PartyData_SystemWork()->km_money_earned_total,
              EarnedBefore + SCENARIO_MONSTERS * MONSTER_MONEY);
    EXPECT_EQ(PartyStock(MATERIAL_0), SCENARIO_MONSTERS * SURE_DROP_PIECES);
    // The battle's end neither adds nor takes anything more.
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_FinishBattle), 1);
}

TEST_F(BattleScenarioVictory, SameSeedWinsTheSameRewardsAndGrowth)
{
    struct FOutcome
    {
        std::vector<int32> Exp;
        int32 Money = 0;
        int32 Stock = 0;
        bool operator==(const FOutcome&) const = default;
    };
    const auto Once = [&]
    {
        Battle({}, [] { TakeRewards(); });
        FOutcome O;
        for (int32 C = 0; C < 3; ++C)
            for (const FParamField& F : PARAMS)
                O.Exp.push_back(PartyData_Character(C)->*F.Exp);
        O.Money = PartyData_Common()->km_party_money;
        O.Stock = PartyStock(MATERIAL_0);
        return O;
    };
    const FOutcome First = Once();
    EXPECT_EQ(Once(), First);
}
} // namespace
