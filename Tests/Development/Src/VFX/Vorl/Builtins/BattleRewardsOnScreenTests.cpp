// The rewards scenario's battle on screen: the battle menu's victory runs
// its counters and opens the reward list, which gathers what the battle
// logic's victory left in the reward work.
#include "Development/Src/QuorGame/Window/Battle/PellBattleCommandWindow.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleMenu.h"
#include "Development/Src/QuorGame/Window/Battle/PellNegotiationsTalk.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleResultCounters.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleRewardList.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleScenarioRewards.h"
#include "Tests/Development/Src/VFX/Vorl/Builtins/BattleOnScreenKit.h"
#include "Tests/Support/ImageTestSupport.h"
#include "Tests/Support/TestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

namespace
{
namespace fs = std::filesystem;

// The pad replay's take of the result's key.
constexpr int32 GTake = 71;
constexpr int32 GKeyEvery = 12;
// The decide key that ends the pre-result, after the counters' half second.
constexpr int32 GResultKey = 20;

UPellBattleMenu* Menu()
{
    IPellBattleMenu* Menu = PellMenu_GetBtlMenu();
    return Menu ? Menu->AsBattleMenu() : nullptr;
}

// An entry of the reward list as it gathered it.
struct FEntrySeen
{
    int32 Row = -1; // t_battle_reward row
    int32 Key = -1;
    int32 Level = 0;
    int32 Num = 0;   // the count shown once revealed, less the bonus
    int32 Bonus = 0; // the chain bonus's part
    uint8 Kind = PELLREWARD_KIND_NONE;
    int32 Unit = -1; // the claiming member
    bool bCaptured = false;
    std::vector<std::array<int32, 2>> Parts; // (key, pieces) of a captured monster
    bool operator==(const FEntrySeen&) const = default;
};
std::ostream& operator<<(std::ostream& Out, const FEntrySeen& E)
{
    Out << "{row " << E.Row << " key " << std::hex << E.Key << std::dec << " lv " << E.Level << " x" << E.Num
        << " bonus " << E.Bonus << " kind " << int32(E.Kind) << " unit " << E.Unit << " captured "
        << E.bCaptured << " parts";
    for (const auto& [Key, Pieces] : E.Parts)
        Out << " " << std::hex << Key << std::dec << "x" << Pieces;
    return Out << "}";
}
FEntrySeen SeeEntry(const FPellBattleRewardItem& Item)
{
    FEntrySeen E;
    E.Row = Item.m_RewardIdx;
    E.Key = Item.m_Item.m_GlobalKey;
    E.Level = Item.m_Item.m_Level;
    E.Num = Item.m_Item.m_Num.Target;
    E.Bonus = Item.m_BonusNum;
    E.Kind = Item.m_Item.m_Kind;
    E.Unit = Item.m_UnitIdx;
    E.bCaptured = (Item.m_RewardFlags & PELLREWARD_ENTRY_CAPTURED) != 0;
    for (const FPellRewardItemLine& Part : Item.m_BreakItems)
        if (Part.m_GlobalKey != -1)
            E.Parts.push_back({Part.m_GlobalKey, Part.m_Num.Target});
    return E;
}

class BattleRewardsOnScreen : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { Suite = std::make_unique<FBattleOnScreenSuite>("BattleRewardsOnScreen"); }
    static void TearDownTestSuite()
    {
        Run.reset();
        Suite.reset();
        std::error_code Ignored;
        fs::remove(BattleOnScreen_TakeFile(GTake), Ignored);
    }
    void SetUp() override { ASSERT_EQ(Suite->Kit->Error(), ""); }

    // One battle for the suite: the scenario's commands, the player's decide
    // key once the counters have counted; the reward list is read when it
    // first stands open and then left.
    static fs::path FramesDir() { return fs::current_path() / "BattleRewardsOnScreenFrames"; }

    static const FBattleOnScreenResult& Battle()
    {
        if (Run)
            return *Run;
        FBattleOnScreenOptions Options;
        Options.bBattleMenu = true;
        Options.bScenarioVariant = true;
        Options.bScenarioRewards = true;
        Options.bWindowsEveryFrame = true;
        Options.bDraw = true;
        Options.FramesDir = FramesDir();
        Options.bPlayerKeys = true;
        Options.bMenuResult = true;
        fs::create_directories(FramesDir());
        Options.Keep = [](const FBattleOnScreenResult&, int32 Frame)
        {
            FBattleOnScreenKeep Keep;
            UPellBattleMenu* M = Menu();
            if (!M)
                return FBattleOnScreenKeep{};
            if (UPellMenuManager* Menus = UPellMenuManager::GetInstance())
                Menus->m_TutorialFlags |= PELLTUTORIAL_BATTLE_COMMAND | PELLTUTORIAL_LOCKUP |
                                          PELLTUTORIAL_PARTY_SHARE | PELLTUTORIAL_CAPTURED_MONSTER;
            const UPellBattleResultTurnNum* Turns = M->GetResultTurnNum();
            if (CountersAt < 0 && Turns && Turns->IsOpen())
                CountersAt = Frame;
            if (CountersAt >= 0 && Frame == CountersAt + GResultKey)
                bResultKey = BattleOnScreen_StartTake(GTake, {"Enter"}, GKeyEvery);
            UPellBattleRewardList* Rewards = M->GetRewardList();
            if (Rewards && M->m_ResultStep == 2 && Rewards->IsOpen() && !List)
            {
                ListAt = Frame;
                List.emplace();
                for (const FPellBattleRewardItem& Item : Rewards->m_ItemList)
                    List->push_back(SeeEntry(Item));
                for (const FPellBattleRewardItem& Item : Rewards->m_KeyItemList)
                    KeyItems.push_back(SeeEntry(Item));
                Money = Rewards->m_Money;
                bRevealing = (Rewards->m_Flags & PELLREWARD_REVEAL) != 0;
            }
            if (Rewards && M->m_ResultStep == 2 && List && RevealEndAt < 0)
            {
                bTalkSeen |= (Rewards->m_Flags & PELLREWARD_TALK_RUNNING) != 0;
                if (!(Rewards->m_Flags & PELLREWARD_REVEAL))
                {
                    RevealEndAt = Frame;
                    Keep.bKeep = true;
                    MoneyRevealed = Rewards->m_Money;
                    for (const FPellBattleRewardItem& Item : Rewards->m_ItemList)
                        Revealed.push_back(Item.m_Item.m_Num.Target);
                }
            }
            // Left once revealed: the taking is the player's, not this battle's.
            if (Rewards && M->m_ResultStep == 2 && RevealEndAt >= 0)
                Rewards->m_Flags |= PELLREWARD_DONE;
            return Keep;
        };
        Run = Suite->Kit->Run(Options);
        return *Run;
    }

    static inline std::unique_ptr<FBattleOnScreenSuite> Suite;
    static inline std::optional<FBattleOnScreenResult> Run;
    static inline int32 CountersAt = -1;
    static inline int32 ListAt = -1;
    static inline bool bResultKey = false;
    static inline bool bRevealing = false;
    static inline std::optional<std::vector<FEntrySeen>> List;
    static inline std::vector<FEntrySeen> KeyItems;
    static inline int32 Money = -1;
    static inline bool bTalkSeen = false;
    static inline int32 RevealEndAt = -1;
    static inline int32 MoneyRevealed = -1;
    static inline std::vector<int32> Revealed; // each entry's count once revealed
};

// The counters, then the reward list with the battle's rewards: the money
// with its bonus, the claimed material, the weapon, the tool, the captured
// monster with its three parts, and the key item apart.
TEST_F(BattleRewardsOnScreen, TheVictoryOpensTheRewardListWithTheBattlesRewards)
{
    const FBattleOnScreenResult& R = Battle();
    ASSERT_TRUE(R.bOver) << "within " << FBattleOnScreenOptions().MaxFrames << " frames";
    EXPECT_EQ(R.DeadTeam, 2) << "the party wins";
    ASSERT_GE(CountersAt, 0) << "the result counters opened";
    ASSERT_TRUE(bResultKey) << "the pad replay of the decide key";
    ASSERT_TRUE(List) << "the reward list opened";
    EXPECT_GT(ListAt, CountersAt) << "after the counters";
    EXPECT_TRUE(bRevealing) << "the list opens revealing";
    // While revealing, the money and the counts stand without the chain
    // bonus, which the reveal adds back.
    const int32 Dropped = SCENARIO_REWARD_MONSTERS * SCENARIO_REWARD_MONSTER_MONEY;
    EXPECT_EQ(Money, Dropped);
    const int32 MoneyBonus = Dropped * SCENARIO_REWARD_MONEY_PERCENT / 100 - Dropped;
    std::vector<std::array<int32, 2>> Parts;
    for (const FScenarioRewardPart& P : SCENARIO_REWARD_PARTS)
        Parts.push_back({P.Item, P.Pieces});
    const std::vector<FEntrySeen> Expected = {
        {-1, -1, -1, Dropped, MoneyBonus, PELLREWARD_KIND_MONEY, -1, false, {}},
        {0,
         SCENARIO_REWARD_MATERIAL,
         0,
         SCENARIO_REWARD_MONSTERS * SCENARIO_REWARD_MATERIAL_PIECES,
         0,
         PELLREWARD_KIND_MATERIAL,
         SCENARIO_REWARD_CLAIMANT,
         false,
         {}},
        {1,
         SCENARIO_REWARD_WEAPON,
         SCENARIO_REWARD_WEAPON_LEVEL,
         1,
         0,
         PELLREWARD_KIND_WEAPON,
         -1,
         false,
         {}},
        {2, SCENARIO_REWARD_TOOL, 0, 1, 1, PELLREWARD_KIND_ITEM, -1, false, {}},
        {3, SCENARIO_REWARD_MONSTER, 0, 1, 0, PELLREWARD_KIND_MONSTER, -1, false, Parts},
    };
    ASSERT_EQ(List->size(), Expected.size());
    for (size_t I = 0; I < Expected.size(); ++I)
        EXPECT_EQ((*List)[I], Expected[I]) << "entry " << I;
    const std::vector<FEntrySeen> ExpectedKeys = {
        {4, SCENARIO_REWARD_KEY_ITEM, 0, 1, 0, PELLREWARD_KIND_KEY, -1, false, {}}};
    EXPECT_EQ(KeyItems, ExpectedKeys) << "the key item apart";
}

// The reveal runs to its end through the claim's talk (its text drawn out,
// then its wait), the tutorials seen before: the chain bonus is back on the
// money and on the tool.
TEST_F(BattleRewardsOnScreen, TheRevealRunsThroughTheClaimTalkAndAddsTheBonusesBack)
{
    Battle();
    ASSERT_TRUE(List) << "the reward list opened";
    EXPECT_TRUE(bTalkSeen) << "the claim's talk";
    ASSERT_GE(RevealEndAt, 0) << "the reveal ended";
    const int32 Dropped = SCENARIO_REWARD_MONSTERS * SCENARIO_REWARD_MONSTER_MONEY;
    EXPECT_EQ(MoneyRevealed, Dropped * SCENARIO_REWARD_MONEY_PERCENT / 100);
    std::vector<int32> Expected;
    for (const FEntrySeen& E : *List)
        Expected.push_back(E.Kind == PELLREWARD_KIND_MONEY ? MoneyRevealed : E.Num + E.Bonus);
    EXPECT_EQ(Revealed, Expected);
}

// The list as the reveal ends, every row shown with its bonus, against its
// fixture; the whole frame is in BattleRewardsOnScreenFrames.
TEST_F(BattleRewardsOnScreen, TheRevealedListMatchesItsPicture)
{
    const FBattleOnScreenResult& R = Battle();
    if (!R.DrawError.empty())
        GTEST_SKIP() << "no headless OpenGL context: " << R.DrawError;
    ASSERT_GE(RevealEndAt, 0) << "the reveal ended";
    ASSERT_TRUE(R.HudDrawn.contains(RevealEndAt)) << "the reveal's last frame kept";
    const FImage& Reveal = R.HudDrawn.at(RevealEndAt);
    FString Error;
    EXPECT_TRUE(
        appSavePng(FString::FromUtf8((FramesDir() / "BattleRewardsReveal.png").string()), Reveal, Error))
        << Error.ToUtf8();
    EXPECT_TRUE(MatchesImageFixture(Reveal, "BattleRewardsReveal.png")) << "frame " << RevealEndAt;
}
} // namespace
