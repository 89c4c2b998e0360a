// The skill help in a victory on screen: the rewards scenario's battle won,
// its magic chance offers the hero an art, an item skill and another action
// (the content's battle_action_data rows), and the player's keys, replayed
// through the pad replay, move the cursor over each: the skill help beside
// the list shows the panel of each with the skill's own texts. The chance
// taken and the rewards taken, no skill-help window or text is left.
#include "Development/Src/QuorGame/Battle/Common/BattleBuiltin.h"
#include "Development/Src/QuorGame/Menu/Info/DaxMenuInfo.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSkillHelpCtrl.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSkillHelpPanelArts.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSkillHelpPanelItem.h"
#include "Development/Src/QuorGame/Field/Player/PadRecord.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleCommandWindow.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleMagicChance.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleMenu.h"
#include "Development/Src/QuorGame/Window/Battle/PellNegotiationsTalk.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleResultCounters.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleRewardList.h"
#include "Development/Src/QuorGame/Window/Battle/PellRewardItemList.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleScenarioRewards.h"
#include "Tests/Development/Src/VFX/Vorl/Builtins/BattleOnScreenKit.h"
#include "Tests/Support/ImageTestSupport.h"
#include "Tests/Support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;

constexpr int32 GResultTake = 81;
constexpr int32 GKeysTake = 82;
constexpr int32 GKeyEvery = 12;
constexpr int32 GResultKey = 20;

// What the skill help shows for each skill offered, in the list's order.
struct FSkillSeen
{
    int32 Action;
    EDaxSkillHelpState State;
    int32 Slot;
    const char16_t* Help; // the panel's help message
    const char* Picture;
};
const FSkillSeen GSkills[] = {
    {SCENARIO_MAGIC_CHANCE_ART, EDaxSkillHelpState::Arts, DAXSKILLHELP_SLOT_ARTS, u"鋭い突きで敵を貫く剣技。",
     "SkillHelpVictoryArt.png"},
    {SCENARIO_MAGIC_CHANCE_ITEM, EDaxSkillHelpState::Item, DAXSKILLHELP_SLOT_ITEM,
     u"魔石のかけらとポーションを使い、味方の傷を癒やす。", "SkillHelpVictoryItem.png"},
    {SCENARIO_MAGIC_CHANCE_ETC, EDaxSkillHelpState::Etc, DAXSKILLHELP_SLOT_ETC, u"身構えて次の攻撃に備える。",
     "SkillHelpVictoryEtc.png"},
};

UPellBattleMenu* Menu()
{
    IPellBattleMenu* Menu = PellMenu_GetBtlMenu();
    return Menu ? Menu->AsBattleMenu() : nullptr;
}

// The skill of the panel that shows, when the panel is open on it.
int32 ShownSkill(const UDaxMenuInfoSkillHelpCtrl& Ctrl, int32 Slot)
{
    const UPellWindow* Panel = Ctrl.GetPanel(Slot);
    if (!Panel || Panel->GetState() != PELLWINDOW_OPEN)
        return -1;
    if (const auto* Arts = Cast<UDaxMenuInfoSkillHelpPanelArts>(Panel))
        return Arts->ShownAction;
    if (const auto* Etc = Cast<UDaxMenuInfoSkillHelpPanelEtc>(Panel))
        return Etc->ShownAction;
    if (const auto* Item = Cast<UDaxMenuInfoSkillHelpPanelItem>(Panel))
        return Item->ShownAction;
    return -1;
}

std::u16string PlainText(int32 Handle)
{
    const FPellTextEntry* Text = PellMessageManager::Get().FindText(Handle);
    return Text ? PellMessageManager::ToPlainText(Text->Codes).Str() : u"<none>";
}

bool IsSkillHelpClass(const UObject* Object)
{
    return Cast<UDaxMenuInfoSkillHelpCtrl>(Object) || Cast<UDaxMenuInfoSkillHelpPanelArts>(Object) ||
           Cast<UDaxMenuInfoSkillHelpPanelEtc>(Object) || Cast<UDaxMenuInfoSkillHelpPanelItem>(Object);
}

class SkillHelpVictoryOnScreen : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { Suite = std::make_unique<FBattleOnScreenSuite>("SkillHelpVictoryOnScreen"); }
    static void TearDownTestSuite()
    {
        Run.reset();
        Suite.reset();
        std::error_code Ignored;
        fs::remove(BattleOnScreen_TakeFile(GResultTake), Ignored);
        fs::remove(BattleOnScreen_TakeFile(GKeysTake), Ignored);
    }
    void SetUp() override { ASSERT_EQ(Suite->Kit->Error(), ""); }

    static fs::path FramesDir() { return fs::current_path() / "SkillHelpVictoryOnScreenFrames"; }

    // One battle for the suite: the chance given as the counters open, the
    // decide key after them, the player's keys over the chance and the list.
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
                return Keep;
            if (UPellMenuManager* Menus = UPellMenuManager::GetInstance())
                Menus->m_TutorialFlags |= PELLTUTORIAL_BATTLE_COMMAND | PELLTUTORIAL_LOCKUP | PELLTUTORIAL_MAGIC_CHANCE |
                                          PELLTUTORIAL_PARTY_SHARE | PELLTUTORIAL_CAPTURED_MONSTER;
            const UPellBattleResultTurnNum* Turns = M->GetResultTurnNum();
            if (CountersAt < 0 && Turns && Turns->IsOpen())
            {
                CountersAt = Frame;
                bChanceGiven = BattleScenario_GiveMagicChance();
                bKnewTaken = KnowsSkill(GSkills[std::size(GSkills) - 1].Action);
            }
            if (CountersAt >= 0 && Frame == CountersAt + GResultKey)
                bResultKey = BattleOnScreen_StartTake(GResultTake, {"Enter"}, GKeyEvery);
            if (UPellBattleMagicChance* Chance = M->GetMagicChance(); Chance && !bChanceTaken)
                PlayTheChance(*Chance, Frame, Keep);
            UPellBattleRewardList* Rewards = M->GetRewardList();
            if (Rewards && M->m_ResultStep == 2 && Rewards->IsOpen())
                PlayTheList(*Rewards, Frame);
            if (Rewards && (Rewards->m_Flags & PELLREWARD_DONE) && DoneAt < 0)
                DoneAt = Frame;
            // The list closes after it is done, and goes with its side windows.
            if (DoneAt >= 0 && LeftSeenAt < 0 && (!Rewards || !Rewards->IsOpen() || M->m_ResultStep != 2))
                SeeWhatIsLeft(Frame);
            return Keep;
        };
        Run = Suite->Kit->Run(Options);
        return *Run;
    }

    // Each skill in turn, down the list: once the skill help's panel of it
    // stands open, that frame is kept and its texts read; after the last, the
    // skill under the cursor is taken (yes in the dialog, whose cursor starts
    // on no).
    static void PlayTheChance(UPellBattleMagicChance& Chance, int32 Frame, FBattleOnScreenKeep& Keep)
    {
        if (Chance.GetState() != PELLWINDOW_OPEN)
        {
            if (bDecided && !bChanceTaken)
            {
                bChanceTaken = true;
                bLearntTaken = KnowsSkill(GSkills[std::size(GSkills) - 1].Action);
            }
            return;
        }
        if (ChanceSkills.empty())
            for (const FPellMagicChanceSkill& Skill : Chance.m_SkillList)
                ChanceSkills.push_back(Skill.m_ActionIdx);
        if (KeyInfo_IsReplaying() || Frame < NextKeyAt)
            return;
        const UDaxMenuInfoSkillHelpCtrl* Ctrl = DaxMenuInfo_GetSkillHelpCtrl();
        const size_t Next = Seen.size();
        if (Next < std::size(GSkills))
        {
            const FSkillSeen& Want = GSkills[Next];
            if (Chance.GetCursorAction() != Want.Action)
            {
                BattleOnScreen_StartTake(GKeysTake, {"Down"}, GKeyEvery);
                NextKeyAt = Frame + 2 * GKeyEvery;
                return;
            }
            if (!Ctrl || ShownSkill(*Ctrl, Want.Slot) != Want.Action)
                return; // the panel still opening
            const auto* Panel = Cast<UPellGeneralWindow>(Ctrl->GetPanel(Want.Slot));
            if (!Panel || Panel->OwnedTexts.empty())
                return;
            Seen.push_back({Frame, Ctrl->GetShownState(), PlainText(Panel->OwnedTexts[0].Handle)});
            for (const UPellGeneralWindow::FOwnedText& Text : Panel->OwnedTexts)
                if (Text.Handle > 0)
                    HelpTexts.push_back(Text.Handle);
            Keep.bKeep = true;
            NextKeyAt = Frame + GKeyEvery;
            return;
        }
        UPellWindowManager* Windows = UPellWindowManager::GetInstance();
        const UPellWindow* Dialog = Windows && Chance.m_ConfirmDialogId != -1
                                        ? Windows->FindWindow(Chance.m_ConfirmDialogId)
                                        : nullptr;
        const bool bAsking = Dialog && Dialog->IsActive();
        BattleOnScreen_StartTake(GKeysTake, bAsking ? std::vector<std::string>{"Up", "Enter"}
                                                    : std::vector<std::string>{"Enter"},
                                 GKeyEvery);
        bDecided |= bAsking;
        NextKeyAt = Frame + 3 * GKeyEvery;
    }

    static bool KnowsSkill(int32 Action)
    {
        return Battle_CallByName("SkillGrowth_SkillUsable_FindSameSkill", -1, 0, Action) >= 0;
    }

    // The list taken whole: messages and talks closed, every question
    // answered yes, a weapon that does not fit making room by the first
    // owned one; cancel to the end row and decide there.
    static void PlayTheList(UPellBattleRewardList& Rewards, int32 Frame)
    {
        const uint32 Flags = Rewards.m_Flags;
        if ((Flags & (PELLREWARD_DONE | PELLREWARD_REVEAL)) || KeyInfo_IsReplaying() || Frame < NextKeyAt)
            return;
        UPellWindowManager* Windows = UPellWindowManager::GetInstance();
        const auto IsUp = [&](int32 Id) { return Id != -1 && Windows && Windows->FindWindow(Id); };
        std::vector<std::string> Keys = {"Enter"};
        if (Flags & PELLREWARD_TAKING)
        {
            if (!IsUp(Rewards.m_TutorialMsgId) && (Flags & PELLREWARD_ITEM_LIST_OPEN))
            {
                const UPellRewardItemList* List =
                    Windows ? Windows->FindWindow<UPellRewardItemList>(Rewards.m_RewardItemListId) : nullptr;
                if (List && IsUp(List->m_ConfirmDialogId))
                    Keys = {"Up", "Enter"};
            }
        }
        else if (Flags & PELLREWARD_CLAIMING)
        {
            if (IsUp(Rewards.m_ConfirmDialogId))
                Keys = {"Up", "Enter"};
        }
        else if (!(Flags & (PELLREWARD_TALK_RUNNING | PELLREWARD_END_ROW)))
            Keys = {"BackSpace"};
        BattleOnScreen_StartTake(GKeysTake, Keys, GKeyEvery);
        NextKeyAt = Frame + GKeyEvery * int32(Keys.size()) + GKeyEvery;
    }

    // As the reward list has closed: whether the skill help is still open, its
    // windows still held and its texts still stored.
    static void SeeWhatIsLeft(int32 Frame)
    {
        LeftSeenAt = Frame;
        bHelpOpenAtDone = DaxMenuInfo_IsSkillHelpOpen();
        if (const UPellWindowManager* Windows = UPellWindowManager::GetInstance())
            for (const UPellWindow* Window : Windows->Windows)
                if (Window && IsSkillHelpClass(Window) && Window->GetState() != PELLWINDOW_CLOSED)
                    HelpWindowsAtDone.push_back(Window->GetClass()->GetName().ToUtf8());
        for (int32 Handle : HelpTexts)
            HelpTextsAtDone += PellMessageManager::Get().FindText(Handle) != nullptr;
    }

    struct FSeen
    {
        int32 Frame;
        EDaxSkillHelpState State;
        std::u16string Help;
    };

    static inline std::unique_ptr<FBattleOnScreenSuite> Suite;
    static inline std::optional<FBattleOnScreenResult> Run;
    static inline int32 CountersAt = -1;
    static inline bool bChanceGiven = false;
    static inline bool bResultKey = false;
    static inline int32 NextKeyAt = 0;
    static inline std::vector<int32> ChanceSkills;
    static inline std::vector<FSeen> Seen;
    static inline std::vector<int32> HelpTexts;
    static inline bool bDecided = false;
    static inline bool bChanceTaken = false;
    static inline bool bKnewTaken = false;
    static inline bool bLearntTaken = false;
    static inline int32 DoneAt = -1;
    static inline int32 LeftSeenAt = -1;
    static inline bool bHelpOpenAtDone = true;
    static inline std::vector<std::string> HelpWindowsAtDone;
    static inline int32 HelpTextsAtDone = 0;
};

// The chance offers the three skills in the list's order; on each the skill
// help shows its own panel with the skill's help message, against its
// fixture (the frames also in SkillHelpVictoryOnScreenFrames); the last one
// taken, the hero knows it.
TEST_F(SkillHelpVictoryOnScreen, TheSkillHelpFollowsTheCursorOverAnArtAnItemSkillAndAnotherAction)
{
    const FBattleOnScreenResult& R = Battle();
    ASSERT_TRUE(R.bOver) << "within " << FBattleOnScreenOptions().MaxFrames << " frames";
    ASSERT_TRUE(bChanceGiven) << "a free growth log row";
    ASSERT_TRUE(bResultKey);
    ASSERT_EQ(ChanceSkills, std::vector<int32>(std::begin(SCENARIO_MAGIC_CHANCE_ACTIONS),
                                               std::end(SCENARIO_MAGIC_CHANCE_ACTIONS)));
    ASSERT_EQ(Seen.size(), std::size(GSkills)) << "the skill help showed each skill";
    for (size_t I = 0; I < Seen.size(); ++I)
    {
        SCOPED_TRACE(GSkills[I].Picture);
        EXPECT_EQ(Seen[I].State, GSkills[I].State);
        EXPECT_EQ(Seen[I].Help, GSkills[I].Help);
    }
    EXPECT_TRUE(bChanceTaken) << "the chance decided and hidden";
    EXPECT_FALSE(bKnewTaken) << "the hero lacked the last skill";
    EXPECT_TRUE(bLearntTaken) << "the hero learnt the skill under the cursor, the last";
    if (!R.DrawError.empty())
        GTEST_SKIP() << "no headless OpenGL context: " << R.DrawError;
    for (size_t I = 0; I < Seen.size(); ++I)
    {
        SCOPED_TRACE(GSkills[I].Picture);
        ASSERT_TRUE(R.HudDrawn.contains(Seen[I].Frame)) << "frame " << Seen[I].Frame << " kept";
        const FImage& Picture = R.HudDrawn.at(Seen[I].Frame);
        FString Error;
        EXPECT_TRUE(appSavePng(FString::FromUtf8((FramesDir() / GSkills[I].Picture).string()), Picture, Error))
            << Error.ToUtf8();
        EXPECT_TRUE(MatchesImageFixture(Picture, GSkills[I].Picture)) << "frame " << Seen[I].Frame;
    }
}

// Once the reward list has closed the skill help is closed too: none of its
// windows nor texts is held, and the battle's end leaves none of them.
TEST_F(SkillHelpVictoryOnScreen, NoSkillHelpWindowOrTextIsLeftOnceTheRewardsClose)
{
    const FBattleOnScreenResult& R = Battle();
    ASSERT_TRUE(R.bOver);
    ASSERT_FALSE(HelpTexts.empty()) << "the skill help showed";
    ASSERT_GE(DoneAt, 0) << "the rewards were taken";
    ASSERT_GE(LeftSeenAt, DoneAt) << "the list closed";
    EXPECT_FALSE(bHelpOpenAtDone);
    EXPECT_EQ(HelpWindowsAtDone, std::vector<std::string>{});
    EXPECT_EQ(HelpTextsAtDone, 0);
    // Nor after the battle's end (what the rest of the menu leaves is not
    // the skill help's).
    std::vector<std::string> Left;
    for (const std::vector<std::string>* Names : {&R.WindowNamesLeft, &R.MenuObjectNamesLeft})
        for (const std::string& Name : *Names)
            if (Name.find("DaxMenuInfoSkillHelp") != std::string::npos)
                Left.push_back(Name);
    EXPECT_EQ(Left, std::vector<std::string>{});
}
} // namespace
