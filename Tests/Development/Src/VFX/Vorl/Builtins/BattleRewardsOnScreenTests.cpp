// The rewards scenario's battle on screen: the battle menu's victory runs
// its counters and opens the reward list, which gathers what the battle
// logic's victory left in the reward work.
#include "Development/Src/QuorGame/Window/Battle/PellBattleCommandWindow.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleMagicChance.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleMenu.h"
#include "Development/Src/QuorGame/Window/Battle/PellNegotiationsTalk.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleResultCounters.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleRewardList.h"
#include "Development/Src/QuorGame/Battle/Common/BattleBuiltin.h"
#include "Development/Src/QuorGame/Battle/Party/PartyItems.h"
#include "Development/Src/QuorGame/Battle/Party/SystemWork.h"
#include "Development/Src/QuorGame/Field/Player/PadRecord.h"
#include "Development/Src/QuorGame/Window/Battle/PellRewardItemList.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleScenarioRewards.h"
#include "Tests/Development/Src/VFX/Vorl/Builtins/BattleOnScreenKit.h"
#include "Tests/Support/ImageTestSupport.h"
#include "Tests/Support/TestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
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
// And of the player's keys over the list.
constexpr int32 GListTake = 72;
constexpr int32 GKeyEvery = 12;
// The decide key that ends the pre-result, after the counters' half second.
constexpr int32 GResultKey = 20;
// The skill the player picks at the magic chance: the second offered.
constexpr int32 GChosenSkill = SCENARIO_MAGIC_CHANCE_ACTIONS[1];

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
        fs::remove(BattleOnScreen_TakeFile(GListTake), Ignored);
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
                Menus->m_TutorialFlags |= PELLTUTORIAL_BATTLE_COMMAND | PELLTUTORIAL_LOCKUP | PELLTUTORIAL_MAGIC_CHANCE |
                                          PELLTUTORIAL_PARTY_SHARE | PELLTUTORIAL_CAPTURED_MONSTER;
            const UPellBattleResultTurnNum* Turns = M->GetResultTurnNum();
            if (CountersAt < 0 && Turns && Turns->IsOpen())
            {
                CountersAt = Frame;
                bChanceGiven = BattleScenario_GiveMagicChance();
                bKnewChosen = _KnowsSkill(GChosenSkill);
            }
            if (UPellBattleMagicChance* Chance = M->GetMagicChance(); Chance && !bLearnt)
                PlayTheChance(*Chance, Frame, Keep);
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
                HeldAtOpen = ReadHeld();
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
            if (Rewards && M->m_ResultStep == 2 && RevealEndAt >= 0)
                PlayTheList(*Rewards, Frame, Keep);
            if (Rewards && (Rewards->m_Flags & PELLREWARD_DONE))
                Held = ReadHeld();
            return Keep;
        };
        Run = Suite->Kit->Run(Options);
        return *Run;
    }

    // After the reveal, the player's keys, one take at a time, by what the
    // list shows: down to the claimed material and the hero takes it (yes,
    // the dialog's cursor starting on no), the claim's talk through, cancel
    // to the end row and decide; the key item's message closed; at the
    // weapon that does not fit, make room, pick the first owned weapon and
    // confirm its discard.
    static void PlayTheList(UPellBattleRewardList& Rewards, int32 Frame, FBattleOnScreenKeep& Keep)
    {
        const uint32 Flags = Rewards.m_Flags;
        if (KeyInfo_IsReplaying() || Frame < NextKeyAt)
            return;
        std::vector<std::string> Keys;
        UPellWindowManager* Windows = UPellWindowManager::GetInstance();
        const auto IsUp = [&](int32 Id) { return Id != -1 && Windows && Windows->FindWindow(Id); };
        if (Flags & PELLREWARD_DONE)
            return;
        if (Flags & PELLREWARD_TAKING)
        {
            if (IsUp(Rewards.m_TutorialMsgId))
                Keys = {"Enter"};
            else if (Flags & PELLREWARD_CONFIRM_OPEN)
            {
                const UPellWindow* Question = Windows ? Windows->FindWindow(Rewards.m_RewardConfirmDialogId) : nullptr;
                if (OverflowAt < 0)
                {
                    if (!Question || Question->GetState() != PELLWINDOW_OPEN)
                        return;
                    OverflowAt = Frame;
                    Keep.bKeep = true;
                    NextKeyAt = Frame + GKeyEvery;
                    return;
                }
                Keys = {"Enter"};
            }
            else if (Flags & PELLREWARD_ITEM_LIST_OPEN)
            {
                UPellRewardItemList* List =
                    Windows ? Windows->FindWindow<UPellRewardItemList>(Rewards.m_RewardItemListId) : nullptr;
                if (List && IsUp(List->m_ConfirmDialogId))
                    Keys = {"Up", "Enter"};
                else if (List && List->IsOpen())
                {
                    if (const FPellRewardItem* Item = List->GetCursorItem())
                        Discarded = Item->EquipKey;
                    Keys = {"Enter"};
                }
            }
        }
        else if (Flags & PELLREWARD_TALK_RUNNING)
            Keys = {"Enter"};
        else if (Flags & PELLREWARD_CLAIMING)
        {
            if (IsUp(Rewards.m_ConfirmDialogId))
                Keys = {"Up", "Enter"};
        }
        else if (!bClaimTaken)
        {
            const int32 Claimed = 1;
            if (Rewards.Cursor < Claimed)
                Keys = {"Down"};
            else if (Rewards.Cursor > Claimed)
                Keys = {"Up"};
            else if (Rewards.Cursor == Claimed)
            {
                bClaimTaken = true;
                Keys = {"Enter"};
            }
        }
        else if (!(Flags & PELLREWARD_END_ROW))
            Keys = {"BackSpace"};
        else
            Keys = {"Enter"};
        if (Keys.empty())
            return;
        BattleOnScreen_StartTake(GListTake, Keys, GKeyEvery);
        NextKeyAt = Frame + GKeyEvery * int32(Keys.size()) + GKeyEvery;
    }

    // The magic chance: down to the chosen skill, decide, yes in its dialog
    // (the cursor starting on no); the window kept once open.
    static void PlayTheChance(UPellBattleMagicChance& Chance, int32 Frame, FBattleOnScreenKeep& Keep)
    {
        UPellWindowManager* Windows = UPellWindowManager::GetInstance();
        if (Chance.GetState() == PELLWINDOW_OPEN && ChanceAt < 0)
        {
            ChanceAt = Frame + GKeyEvery;
            ChanceSkills.clear();
            for (const FPellMagicChanceSkill& Skill : Chance.m_SkillList)
                ChanceSkills.push_back(Skill.m_ActionIdx);
        }
        if (Frame == ChanceAt)
            Keep.bKeep = true;
        if (ChanceAt < 0 || Frame <= ChanceAt || KeyInfo_IsReplaying() || Frame < NextKeyAt)
            return;
        if (Chance.GetState() != PELLWINDOW_OPEN)
        {
            bLearnt = _KnowsSkill(GChosenSkill);
            return;
        }
        std::vector<std::string> Keys;
        if (Chance.m_ConfirmDialogId != -1 && Windows && Windows->FindWindow(Chance.m_ConfirmDialogId) &&
            Windows->FindWindow(Chance.m_ConfirmDialogId)->IsActive())
            Keys = {"Up", "Enter"};
        else if (Chance.GetCursorAction() != GChosenSkill)
            Keys = {"Down"};
        else
            Keys = {"Enter"};
        BattleOnScreen_StartTake(GListTake, Keys, GKeyEvery);
        NextKeyAt = Frame + GKeyEvery * int32(Keys.size()) + GKeyEvery;
    }
    static bool _KnowsSkill(int32 Action)
    {
        return Battle_CallByName("SkillGrowth_SkillUsable_FindSameSkill", -1, 0, Action) >= 0;
    }

    // What the party holds of each reward, its money first.
    static std::vector<int32> ReadHeld()
    {
        std::vector<int32> Out = {Script_CheckMoney()};
        for (int32 Key : {SCENARIO_REWARD_MATERIAL, SCENARIO_REWARD_TOOL, SCENARIO_REWARD_MONSTER,
                          SCENARIO_REWARD_KEY_ITEM})
            Out.push_back(ItemCheck_CountPartyItemNum(Key));
        for (int32 Key : {SCENARIO_REWARD_WEAPON, SCENARIO_REWARD_STORE_WEAPON})
            Out.push_back(ItemCheck_CountPartyEquipNum(Key));
        return Out;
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
    static inline int32 NextKeyAt = 0;
    static inline bool bChanceGiven = false;
    static inline bool bKnewChosen = false;
    static inline bool bLearnt = false;
    static inline int32 ChanceAt = -1; // the magic chance's kept frame
    static inline std::vector<int32> ChanceSkills;
    static inline bool bClaimTaken = false;
    static inline int32 OverflowAt = -1;
    static inline int32 Discarded = -1;
    static inline std::vector<int32> HeldAtOpen; // ReadHeld as the list opened
    static inline std::vector<int32> Held;       // and once it is done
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

namespace
{
// The player takes the claimed material for the hero, goes to the end row and
// takes everything: the key item after its message, the weapon by discarding
// an owned one, the rest and the money. The party then holds every reward
// but the discarded weapon.
TEST_F(BattleRewardsOnScreen, TakingTheRewardsGivesThePartyEverythingButTheDiscardedWeapon)
{
    Battle();
    ASSERT_GE(RevealEndAt, 0) << "the reveal ended";
    ASSERT_TRUE(bClaimTaken) << "the claimed material chosen";
    ASSERT_GE(OverflowAt, 0) << "the weapon's overflow question";
    ASSERT_EQ(Discarded, SCENARIO_REWARD_STORE_WEAPON) << "the first owned weapon under the list's cursor";
    ASSERT_EQ(HeldAtOpen.size(), 7u);
    ASSERT_EQ(Held.size(), 7u) << "the list finished";
    std::vector<int32> Expected = HeldAtOpen;
    Expected[0] += MoneyRevealed;
    for (size_t I = 0; I < List->size(); ++I)
    {
        const FEntrySeen& E = (*List)[I];
        const int32 Count = E.Num + E.Bonus;
        if (E.Key == SCENARIO_REWARD_MATERIAL)
            Expected[1] += Count;
        else if (E.Key == SCENARIO_REWARD_TOOL)
            Expected[2] += Count;
        else if (E.Key == SCENARIO_REWARD_MONSTER)
            Expected[3] += Count;
    }
    Expected[4] += 1;  // the key item
    Expected[5] += 1;  // the won weapon
    Expected[6] -= 1;  // the discarded one
    EXPECT_EQ(Held, Expected) << "money, material, tool, monster, key item, won weapon, store weapon";
}
} // namespace

namespace
{
// The question for the weapon that does not fit, against its fixture; the
// whole frame is in BattleRewardsOnScreenFrames.
TEST_F(BattleRewardsOnScreen, TheOverflowQuestionMatchesItsPicture)
{
    const FBattleOnScreenResult& R = Battle();
    if (!R.DrawError.empty())
        GTEST_SKIP() << "no headless OpenGL context: " << R.DrawError;
    ASSERT_GE(OverflowAt, 0) << "the weapon's overflow question";
    ASSERT_TRUE(R.HudDrawn.contains(OverflowAt)) << "the question's frame kept";
    const FImage& Question = R.HudDrawn.at(OverflowAt);
    FString Error;
    EXPECT_TRUE(appSavePng(FString::FromUtf8((FramesDir() / "BattleRewardsOverflow.png").string()), Question,
                           Error))
        << Error.ToUtf8();
    EXPECT_TRUE(MatchesImageFixture(Question, "BattleRewardsOverflow.png")) << "frame " << OverflowAt;
}
} // namespace

namespace
{
// The victory's magic chance offers the hero its candidates; the player moves
// to the second and takes it, and the hero knows the skill afterwards. The
// open window against its fixture (also in BattleRewardsOnScreenFrames).
TEST_F(BattleRewardsOnScreen, TheMagicChanceTeachesThePickedSkill)
{
    const FBattleOnScreenResult& R = Battle();
    ASSERT_TRUE(bChanceGiven) << "a free growth log row";
    ASSERT_GE(ChanceAt, 0) << "the magic chance opened";
    EXPECT_EQ(ChanceSkills, std::vector<int32>(std::begin(SCENARIO_MAGIC_CHANCE_ACTIONS),
                                               std::end(SCENARIO_MAGIC_CHANCE_ACTIONS)));
    EXPECT_FALSE(bKnewChosen) << "the hero lacked the skill";
    EXPECT_TRUE(bLearnt) << "the hero learnt the picked skill";
    if (!R.DrawError.empty())
        GTEST_SKIP() << "no headless OpenGL context: " << R.DrawError;
    ASSERT_TRUE(R.HudDrawn.contains(ChanceAt)) << "the chance's frame kept";
    const FImage& Chance = R.HudDrawn.at(ChanceAt);
    FString Error;
    EXPECT_TRUE(
        appSavePng(FString::FromUtf8((FramesDir() / "BattleRewardsMagicChance.png").string()), Chance, Error))
        << Error.ToUtf8();
    EXPECT_TRUE(MatchesImageFixture(Chance, "BattleRewardsMagicChance.png")) << "frame " << ChanceAt;
}
} // namespace
