// The command input of the battle menu on screen, the player's: on the
// scenario's variant (three player unions, the third a guest, against the
// two monster unions) keys replayed through the pad replay command the
// unions in the command window, take one back, command it again and
// confirm; the window hands the decisions to the battle logic and ends the
// input itself. The victory then runs the result counters and the growth
// windows up to the rewards.
#include "Development/Src/QuorGame/Battle/AI/LogicCommand.h"
#include "Development/Src/QuorGame/Battle/Party/SystemWork.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleCommandWindow.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleCriticalTrigger.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleGrowthWindows.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleLaterWindows.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleMenu.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleResultCounters.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleSwitchTargetList.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleUnionStatusList.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleScenario.h"
#include "Tests/Development/Src/VFX/Vorl/Builtins/BattleOnScreenKit.h"
#include "Tests/Support/ImageTestSupport.h"
#include "Tests/Support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>

namespace
{
namespace fs = std::filesystem;

// The pad replay's take of the command input's keys.
constexpr int32 GTake = 69;
// After the command input opened: the keys' take starts, one key a step.
constexpr int32 GKeysStart = 25;
constexpr int32 GKeyEvery = 12;

// A key of the take, how many decisions the window holds after it and
// whether the confirm dialog is up.
struct FCommandStep
{
    const char* Key;
    int32 Decided;
    bool bConfirming;
};
// The two unions the player commands (the guest, trailing, is the
// logic's): union 0 on the strip's second letter, union 1 decided, taken
// back in the confirm dialog, decided again on its second command, and
// the confirmation.
const FCommandStep GSteps[] = {
    {"Right", 0, false}, {"Enter", 1, false}, {"Enter", 2, true},  {"BackSpace", 1, false},
    {"Down", 1, false},  {"Enter", 2, true},  {"Enter", 2, false},
};
constexpr int32 GCommanded = 2;
constexpr size_t GConfirmStep = 5; // the dialog is up after it, answered by the next key
constexpr size_t GSecondCommandStep = 4;
constexpr int32 GConfirmShown = 9; // frames after the key that opened it

const char* const GCommandWindow = "PellBattleCommandWindow";
const char* const GConfirmDialog = "PellBattleCommandConfirmDialog";
const char* const GSwitchList = "PellBattleSwitchTargetList";
const char* const GTurnCounter = "PellBattleResultTurnNum";
const char* const GGrowthWindow = "PellBattleGrowth";
const char* const GTriggerWindow = "PellBattleCriticalTrigger";
// The trigger's battle: the take of its key, how long it runs (the first
// player action comes in the first turn) and how long after the verdict its
// picture is taken (its effect has come up).
constexpr int32 GTriggerTake = 70;
constexpr int32 GTriggerFrames = 600;
constexpr int32 GVerdictShown = 6;
// The growth window is drawn this long after it opened, the counters
// once they have counted (their half second and two frames).
constexpr int32 GResultShown = 10;
constexpr int32 GCountersShown = 17;
// The decide key that ends the pre-result (its own time is 4 s), after
// the counters' half second.
constexpr int32 GResultKey = 20;
constexpr int32 GCountFrames = 15;

UPellBattleMenu* Menu()
{
    IPellBattleMenu* Menu = PellMenu_GetBtlMenu();
    return Menu ? Menu->AsBattleMenu() : nullptr;
}

// What the command window held after a key.
struct FCommandSeen
{
    std::vector<FPellBattleCommandDecision> Decisions;
    int32 RowCommand = -1; // the command of the cursor row
    bool bConfirming = false;
    bool bInput = false; // the battle menu still in its command input
};

// What the trigger window showed in the trigger's battle.
struct FTriggerSeen
{
    int32 Button = -1;
    int32 WindowStart = -1;
    int32 PromptFrame = -1; // the input window open, the key going down
    std::string Key;
    bool bKeyReplayed = false;
    int32 VerdictAt = -1;
    int32 Verdict = -1;
    int32 Pressed = -1;
    bool bVerdictEffect = false;
    int32 VerdictFrame = -1;
    // The logic's count of offence trigger successes at the prompt and after the verdict.
    int32 SuccessesBefore = -1;
    int32 SuccessesAfter = -1;
};

// A decision as the battle logic's command list holds it.
struct FListDecision
{
    int32 Union = -1;
    int32 Command = -1;
    int32 Target = -1;
    bool operator==(const FListDecision&) const = default;
};

class BattleWindowsIIOnScreen : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        Suite = std::make_unique<FBattleOnScreenSuite>("BattleWindowsIIOnScreen");
    }
    static void TearDownTestSuite()
    {
        Run.reset();
        TriggerRun.reset();
        Suite.reset();
        std::error_code Ignored;
        fs::remove(BattleOnScreen_TakeFile(GTake), Ignored);
        fs::remove(BattleOnScreen_TakeFile(GTriggerTake), Ignored);
    }
    void SetUp() override { ASSERT_EQ(Suite->Kit->Error(), ""); }

    static fs::path FramesDir() { return fs::current_path() / "BattleWindowsIIOnScreenFrames"; }

    static const FBattleOnScreenResult& Battle()
    {
        if (Run)
            return *Run;
        FBattleOnScreenOptions Options;
        Options.bBattleMenu = true;
        Options.bScenarioVariant = true;
        Options.bPlayerKeys = true;
        Options.PlayerCommandInputs = 1;
        Options.bMenuResult = true;
        Options.bDraw = true;
        Options.FramesDir = FramesDir();
        Options.WindowsAlone = {GCommandWindow, GSwitchList, GGrowthWindow, GConfirmDialog};
        Options.Keep = [](const FBattleOnScreenResult& SoFar, int32 Frame)
        {
            if (InputOpened < 0)
                for (const auto& [At, Name] : SoFar.MenuCalls)
                    if (Name == "_PellMenu_OpenMainMenu")
                    {
                        InputOpened = At;
                        break;
                    }
            UPellBattleMenu* M = Menu();
            if (!M)
                return FBattleOnScreenKeep{};
            // A player past the first battle: the tutorials were seen.
            if (UPellMenuManager* Menus = UPellMenuManager::GetInstance())
                Menus->m_TutorialFlags |= PELLTUTORIAL_BATTLE_COMMAND | PELLTUTORIAL_LOCKUP;
            NoteResult(*M, Frame);
            if (CountersAt >= 0 && Frame == CountersAt + GCountersShown)
                CountersFrame = Frame;
            // The player's decide key once the counters have counted.
            if (CountersAt >= 0 && Frame == CountersAt + GResultKey)
                bResultKey = BattleOnScreen_StartTake(GTake, {"Enter"}, GKeyEvery);
            if (GrowthWindowAt >= 0 && Frame == GrowthWindowAt + GResultShown)
                GrowthFrame = Frame;
            if (Frame == CountersFrame || Frame == GrowthFrame)
                return FBattleOnScreenKeep{true, -1};
            if (InputOpened < 0)
                return FBattleOnScreenKeep{};
            const int32 Since = Frame - InputOpened;
            if (Since == GKeysStart)
            {
                std::vector<std::string> Keys;
                for (const FCommandStep& Step : GSteps)
                    Keys.push_back(Step.Key);
                bTakeStarted = BattleOnScreen_StartTake(GTake, Keys, GKeyEvery);
            }
            const int32 Step = (Since - GKeysStart) / GKeyEvery;
            const bool bAfterKey = Since > GKeysStart && (Since - GKeysStart) % GKeyEvery == 3 &&
                                   size_t(Step) < std::size(GSteps);
            if (bAfterKey)
            {
                FCommandSeen Seen;
                if (const UPellBattleCommandWindow* Window = M->GetCommandWindow())
                {
                    Seen.Decisions.assign(Window->m_Decisions.begin(), Window->m_Decisions.end());
                    if (Window->Cursor >= 0 && size_t(Window->Cursor) < Window->m_Rows.size())
                        Seen.RowCommand = Window->m_Rows[size_t(Window->Cursor)].Command;
                    Seen.bConfirming = Window->IsConfirmPending();
                }
                Seen.bInput = M->IsCommandInput();
                CommandSeen.push_back(Seen);
                // The decisions as the logic's list holds them, after the confirmation.
                if (size_t(Step) + 1 == std::size(GSteps))
                    ListDecisions = ReadListDecisions();
            }
            const bool bStrip = bAfterKey && size_t(Step) == 1;
            // The dialog once its opening is over, before the key that answers it.
            const bool bConfirm = Since > GKeysStart && (Since - GKeysStart) % GKeyEvery == GConfirmShown &&
                                  size_t(Step) == GConfirmStep;
            if (bStrip)
                StripFrame = Frame;
            if (bConfirm)
                ConfirmFrame = Frame;
            return FBattleOnScreenKeep{bStrip || bConfirm, -1};
        };
        Run = Suite->Kit->Run(Options);
        return *Run;
    }

    // A battle of its own (the trigger's draws change the rest of the
    // battle), the scenario choosing the commands, up to shortly after the
    // verdict: the trigger on the first player action, its prompted key
    // replayed as the input window opens; the prompt kept as the key goes
    // down, the verdict a few frames after it was shown.
    static const FBattleOnScreenResult& TriggerBattle()
    {
        if (TriggerRun)
            return *TriggerRun;
        FBattleOnScreenOptions Options;
        Options.bBattleMenu = true;
        Options.bScenarioVariant = true;
        Options.bPlayerKeys = true;
        Options.bPadFromKeys = true;
        Options.bCriticalTrigger = true;
        Options.MaxFrames = GTriggerFrames;
        Options.bDraw = true;
        Options.FramesDir = FramesDir();
        Options.WindowsAlone = {GTriggerWindow};
        Options.Keep = [](const FBattleOnScreenResult& SoFar, int32 Frame)
        {
            UPellBattleMenu* M = Menu();
            if (UPellMenuManager* Menus = UPellMenuManager::GetInstance())
                Menus->m_TutorialFlags |= PELLTUTORIAL_BATTLE_COMMAND | PELLTUTORIAL_LOCKUP;
            const UPellBattleCriticalTrigger* T = M ? M->GetCriticalTrigger() : nullptr;
            if (!T || SoFar.TriggerRow < 0)
                return FBattleOnScreenKeep{};
            Trigger.Button = T->m_Button;
            if (Trigger.PromptFrame < 0 && (T->m_TriggerFlags & PELLCT_INPUT_WINDOW) &&
                T->m_PressedButton < 0)
            {
                // The key the prompt shows, bound to the button's command.
                Trigger.PromptFrame = Frame;
                Trigger.WindowStart = T->m_StartFrame;
                Trigger.SuccessesBefore = SystemWork_GetCriticalOffenceCount_Success();
                const int32 Button = T->m_Button;
                const auto* Caption = Button >= 1 && Button <= PELLCT_BUTTONS
                                          ? &UPellBattleCriticalTrigger::s_KeyCaptions[size_t(Button - 1)]
                                          : nullptr;
                if (Caption && *Caption)
                {
                    Trigger.Key = (*Caption)->KeyName.ToUtf8();
                    Trigger.bKeyReplayed = BattleOnScreen_StartTake(GTriggerTake, {Trigger.Key}, GKeyEvery);
                }
                return FBattleOnScreenKeep{true, -1};
            }
            if (Trigger.VerdictAt < 0 && T->m_Result >= 0)
            {
                Trigger.VerdictAt = Frame;
                Trigger.Verdict = T->m_Result;
                Trigger.Pressed = T->m_PressedButton;
                Trigger.bVerdictEffect = (T->m_TriggerFlags & PELLCT_VERDICT_SHOWN) != 0;
            }
            if (Trigger.VerdictAt >= 0 && Frame == Trigger.VerdictAt + GVerdictShown)
            {
                Trigger.VerdictFrame = Frame;
                Trigger.SuccessesAfter = SystemWork_GetCriticalOffenceCount_Success();
                return FBattleOnScreenKeep{true, -1};
            }
            return FBattleOnScreenKeep{};
        };
        TriggerRun = Suite->Kit->Run(Options);
        return *TriggerRun;
    }

    // The first frames of the result's steps.
    static void NoteResult(UPellBattleMenu& M, int32 Frame)
    {
        const auto First = [Frame](int32& At, bool bNow)
        {
            if (At < 0 && bNow)
                At = Frame;
        };
        const UPellBattleResultTurnNum* Turns = M.GetResultTurnNum();
        First(CountersAt, Turns && Turns->IsOpen());
        const UPellBattleGrowthController* Growth = M.GetGrowthController();
        First(GrowthAt, Growth && Growth->IsOpen());
        First(GrowthWindowAt, Growth && Growth->GetWindow(0) && Growth->GetWindow(0)->IsOpen());
        First(RewardsAt, M.m_ResultStep == 2);
        // The rewards are left at once (the list is not built yet).
        if (UPellBattleRewardList* Rewards = M.GetRewardList(); Rewards && M.m_ResultStep == 2)
        {
            bRewardsShown |= Rewards->IsOpen() || Rewards->GetResultState() != 0;
            Rewards->m_Flags |= PELLREWARD_DONE;
        }
    }

    static std::vector<FListDecision> ReadListDecisions()
    {
        std::vector<FListDecision> Out;
        for (int32 Union = 0; Union < GCommanded; ++Union)
            if (const FCommandListRow* Row = LogicCommand_ListRow(Union))
                Out.push_back({Union, Row->km_decide_command, Row->km_decide_target});
        return Out;
    }

    // The window alone at the frame, written for a person to look at and
    // matched with its picture.
    static void ExpectPicture(const FBattleOnScreenResult& R, int32 Frame, const char* Class, const char* Name)
    {
        ASSERT_TRUE(R.WindowsDrawn.contains(Frame)) << Name << ": frame " << Frame << " kept";
        ASSERT_TRUE(R.WindowsDrawn.at(Frame).contains(Class)) << Name << ": " << Class << " active";
        const FImage& Alone = R.WindowsDrawn.at(Frame).at(Class);
        FString Error;
        EXPECT_TRUE(appSavePng(FString::FromUtf8((FramesDir() / Name).string()), Alone, Error))
            << Error.ToUtf8();
        EXPECT_TRUE(MatchesImageFixture(Alone, Name)) << "frame " << Frame;
    }

    static inline std::unique_ptr<FBattleOnScreenSuite> Suite;
    static inline std::optional<FBattleOnScreenResult> Run;
    static inline std::optional<FBattleOnScreenResult> TriggerRun;
    static inline FTriggerSeen Trigger;
    static inline int32 InputOpened = -1;
    static inline int32 StripFrame = -1;
    static inline int32 ConfirmFrame = -1;
    static inline int32 CountersAt = -1;
    static inline int32 GrowthAt = -1;
    static inline int32 GrowthWindowAt = -1;
    static inline int32 RewardsAt = -1;
    static inline int32 CountersFrame = -1;
    static inline int32 GrowthFrame = -1;
    static inline bool bTakeStarted = false;
    static inline bool bRewardsShown = false;
    static inline bool bResultKey = false;
    static inline std::vector<FCommandSeen> CommandSeen;
    static inline std::vector<FListDecision> ListDecisions;
};

// Right, decide, decide, take back, down, decide, confirm: the window
// holds the decisions each key leaves, the confirmation ends the input,
// and the logic's command list holds what the window decided.
TEST_F(BattleWindowsIIOnScreen, ReplayedKeysCommandTheUnionsAndTheListHoldsTheDecisions)
{
    const FBattleOnScreenResult& R = Battle();
    ASSERT_TRUE(R.bOver) << "within " << FBattleOnScreenOptions().MaxFrames << " frames";
    EXPECT_EQ(R.DeadTeam, 2) << "the party wins";
    ASSERT_TRUE(bTakeStarted) << "the pad replay of the command keys";
    ASSERT_EQ(CommandSeen.size(), std::size(GSteps));
    for (size_t I = 0; I < std::size(GSteps); ++I)
    {
        SCOPED_TRACE("key " + std::to_string(I) + " " + GSteps[I].Key);
        EXPECT_EQ(int32(CommandSeen[I].Decisions.size()), GSteps[I].Decided);
        EXPECT_EQ(CommandSeen[I].bConfirming, GSteps[I].bConfirming);
        EXPECT_EQ(CommandSeen[I].bInput, I + 1 < std::size(GSteps));
    }
    EXPECT_FALSE(CommandSeen.back().bInput) << "the confirmation ends the input";

    const std::vector<FPellBattleCommandDecision>& Decided = CommandSeen[GConfirmStep].Decisions;
    ASSERT_EQ(int32(Decided.size()), GCommanded);
    EXPECT_EQ(Decided[0].Target, SCENARIO_STRONGEST_UNION) << "the strip's second letter";
    EXPECT_EQ(Decided[1].Target, SCENARIO_WEAKEST_UNION);
    EXPECT_EQ(Decided[1].Command, CommandSeen[GSecondCommandStep].RowCommand) << "the second row";
    EXPECT_NE(Decided[1].Command, CommandSeen[GSecondCommandStep - 2].Decisions[1].Command)
        << "another command than the one taken back";
    std::vector<FListDecision> Expected;
    for (size_t I = 0; I < Decided.size(); ++I)
        Expected.push_back({int32(I), Decided[I].Command, Decided[I].Target});
    EXPECT_EQ(ListDecisions, Expected);
}

// After the victory the result counters come first and count until the
// player's key ends the pre-result, then the growth controller and its
// first window, then the rewards. The command window and its strip after
// the strip's key, the counters counted (the windows alone) and the first
// growth window match their pictures; the confirm dialog is up at its
// frame and matches its picture (its caption). The whole frames are in
// BattleWindowsIIOnScreenFrames.
TEST_F(BattleWindowsIIOnScreen, TheVictoryRunsTheCountersThenTheGrowthWindowsAndTheWindowsMatchTheirPictures)
{
    const FBattleOnScreenResult& R = Battle();
    ASSERT_GE(R.WinFrame, 0);
    ASSERT_GE(CountersAt, 0) << "the result counters opened";
    ASSERT_GE(GrowthAt, 0) << "the growth controller opened";
    ASSERT_GE(RewardsAt, 0) << "the rewards reached";
    EXPECT_GE(CountersAt, R.WinFrame);
    ASSERT_TRUE(bResultKey);
    EXPECT_GE(GrowthAt - CountersAt, GCountFrames) << "the counters counted first";
    EXPECT_LE(GrowthAt - CountersAt, GResultKey + 3) << "the key ended the pre-result";
    EXPECT_LE(GrowthAt, RewardsAt);
    EXPECT_TRUE(bRewardsShown) << "the reward list opened";
    if (!R.DrawError.empty())
        GTEST_SKIP() << "no headless OpenGL context: " << R.DrawError;
    ExpectPicture(R, StripFrame, GCommandWindow, "BattleWindowsIICommandWindow.png");
    ExpectPicture(R, StripFrame, GSwitchList, "BattleWindowsIICommandStrip.png");
    ExpectPicture(R, GrowthFrame, GGrowthWindow, "BattleWindowsIIGrowthWindow.png");
    ExpectPicture(R, ConfirmFrame, GConfirmDialog, "BattleWindowsIIConfirmDialog.png");
    ASSERT_TRUE(R.HudDrawn.contains(CountersFrame)) << "the counters' frame kept";
    const FImage& Counters = R.HudDrawn.at(CountersFrame);
    FString Error;
    EXPECT_TRUE(appSavePng(FString::FromUtf8((FramesDir() / "BattleWindowsIIResultCounters.png").string()),
                           Counters, Error))
        << Error.ToUtf8();
    EXPECT_TRUE(MatchesImageFixture(Counters, "BattleWindowsIIResultCounters.png"))
        << "frame " << CountersFrame;
    for (const auto& [Frame, Class] :
         {std::pair{ConfirmFrame, GConfirmDialog}, std::pair{CountersFrame, GTurnCounter}})
    {
        ASSERT_TRUE(R.OpenWindows.contains(Frame)) << Class;
        const std::vector<std::string>& Open = R.OpenWindows.at(Frame);
        EXPECT_NE(std::find(Open.begin(), Open.end(), Class), Open.end()) << Class << " at frame " << Frame;
    }
}

// The trigger on the first player action prompts the button of its caster's
// weapon; the key bound to that button's command, replayed as the input
// window opens, is judged a success ("perfect") for that button, the
// logic hears the verdict; the prompt and the verdict match their pictures.
TEST_F(BattleWindowsIIOnScreen, ATriggerPressedInsideItsWindowIsPerfectAndThePromptMatchesItsPicture)
{
    const FBattleOnScreenResult& R = TriggerBattle();
    ASSERT_GE(R.TriggerRow, 0) << "a player action within " << GTriggerFrames << " frames";
    ASSERT_GE(Trigger.PromptFrame, 0) << "the input window opened";
    EXPECT_EQ(Trigger.Button, SCENARIO_TRIGGER_BUTTON);
    EXPECT_EQ(Trigger.Key, "Down") << "the keyboard key of command "
                                   << UPellBattleCriticalTrigger::ButtonCommands[SCENARIO_TRIGGER_BUTTON - 1];
    ASSERT_TRUE(Trigger.bKeyReplayed);
    ASSERT_GE(Trigger.VerdictAt, 0) << "a verdict shown";
    EXPECT_EQ(Trigger.Verdict, PELLCT_SUCCESS) << "perfect";
    EXPECT_EQ(Trigger.Pressed, SCENARIO_TRIGGER_BUTTON);
    EXPECT_TRUE(Trigger.bVerdictEffect);
    // Pressed within the window: from its start frame on, within its ten frames.
    EXPECT_LE(Trigger.VerdictAt - Trigger.PromptFrame, 3) << "the verdict follows the key";
    EXPECT_GE(R.TriggerEndFrame, Trigger.VerdictAt - 1) << "the trigger's end after the verdict";
    EXPECT_EQ(Trigger.SuccessesAfter, Trigger.SuccessesBefore + 1) << "the logic counted the success";
    if (!R.DrawError.empty())
        GTEST_SKIP() << "no headless OpenGL context: " << R.DrawError;
    ExpectPicture(R, Trigger.PromptFrame, GTriggerWindow, "BattleWindowsIITriggerPrompt.png");
    // The verdict: the pressed prompt in the success look, the others still
    // normal (the effects are not in the window's own picture).
    ExpectPicture(R, Trigger.VerdictFrame, GTriggerWindow, "BattleWindowsIITriggerVerdict.png");
}
} // namespace
