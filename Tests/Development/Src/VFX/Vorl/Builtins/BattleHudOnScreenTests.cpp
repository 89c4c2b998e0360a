// The scenario battle on screen with the game's own battle menu: made at the
// battle's start by the host's window slot over the content's scenes,
// effects and sheets, reached by the menu built-ins the battle calls, its
// windows drawn over the frames, and gone with the battle.
#include "Development/Src/VFX/Vorl/VFXBattleActor.h"
#include "Tests/Development/Src/VFX/Vorl/Builtins/BattleOnScreenKit.h"
#include "Tests/Support/ImageTestSupport.h"
#include "Tests/Support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>

namespace
{
// The message the drawn battle opens: "敵の増援が現れた！".
constexpr int32 GMessage = 0;
// A frame of the second turn's chain (seed 1).
constexpr int32 GChainFrame = 420;

// The moments of the HUD the drawn battle keeps, found as it plays (-1: not come).
struct FHudMoments
{
    int32 TurnStart = -1; // the windows slid in after the first command input opened
    int32 Message = -1;   // a sequence message up, opened as the first strike lands
};

bool Has(const std::vector<std::string>& Names, const std::string& Name)
{
    return std::find(Names.begin(), Names.end(), Name) != Names.end();
}

class BattleHudOnScreen : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { Suite = std::make_unique<FBattleOnScreenSuite>("BattleHudOnScreen"); }
    static void TearDownTestSuite()
    {
        Drawn.reset();
        Suite.reset();
    }
    void SetUp() override { ASSERT_EQ(Suite->Kit->Error(), ""); }

    // The battle with its menu, drawn only at the moments kept (written
    // beside the test's output with the frames asked for).
    static const FBattleOnScreenResult& Battle()
    {
        if (!Drawn)
        {
            FBattleOnScreenOptions Options;
            Options.bBattleMenu = true;
            Options.bDraw = true;
            Options.bWindowsEveryFrame = true;
            Options.FramesDir = std::filesystem::current_path() / "BattleHudOnScreenFrames";
            Options.DrawFrames = {GChainFrame};
            Options.Keep = [](const FBattleOnScreenResult& SoFar, int32 Frame)
            {
                FHudMoments& M = Moments;
                if (M.TurnStart < 0)
                    for (const auto& [At, Name] : SoFar.MenuCalls)
                        if (Name == "_PellMenu_OpenMainMenu")
                        {
                            M.TurnStart = At + 25;
                            break;
                        }
                // The timelines' link opens the message, as a sequence row does.
                if (M.Message < 0 && !SoFar.Hits.empty())
                {
                    GetBattleActorLinks().OpenSeqMessage(GMessage);
                    // Kept while its text runs: drawn every frame, it closes
                    // once the text has run.
                    M.Message = Frame + 8;
                }
                return FBattleOnScreenKeep{Frame == M.TurnStart || Frame == M.Message, -1};
            };
            Drawn = Suite->Kit->Run(Options);
        }
        return *Drawn;
    }

    static inline std::unique_ptr<FBattleOnScreenSuite> Suite;
    static inline std::optional<FBattleOnScreenResult> Drawn;
    static inline FHudMoments Moments;
};

TEST_F(BattleHudOnScreen, TheBattleStartMakesTheMenuWhichTheBattleCallsAndTheBattleStillEnds)
{
    const FBattleOnScreenResult& R = Battle();
    ASSERT_TRUE(R.bOver) << "within " << FBattleOnScreenOptions().MaxFrames << " frames";
    EXPECT_TRUE(R.bBattleMenuMade);
    for (const std::string& Line : R.NotFound)
        EXPECT_EQ(Line.find("scenes: "), std::string::npos) << Line;
    EXPECT_EQ(R.DeadTeam, 2) << "the party wins with the menu up";
    // The turn's menu calls reach the menu in the battle's order: the main
    // menu first, the situations as the turn goes, the result at the end.
    std::vector<std::string> Names;
    for (const auto& [Frame, Name] : R.MenuCalls)
        Names.push_back(Name);
    ASSERT_FALSE(Names.empty());
    for (const char* Name :
         {"_PellMenu_OpenMainMenu", "_PellMenu_SetSituationNo", "_PellMenu_BattleMenuUpdate",
          "_PellMenu_RequestHitSignal", "_PellMenu_OpenResultMenu"})
        EXPECT_TRUE(Has(Names, Name)) << Name << " among\n" << BattleOnScreen_Lines(Names);
    const auto First = [&Names](const char* Name) { return std::find(Names.begin(), Names.end(), Name); };
    EXPECT_LT(First("_PellMenu_OpenMainMenu"), First("_PellMenu_SetSituationNo"));
    EXPECT_EQ(Names.back(), "_PellMenu_OpenResultMenu");
}

// At the frames drawn the HUD's pieces are up: the action order, the gauge
// and the signal in the turn, the sequence message over the strike, the
// chain number in the second turn's chain.
TEST_F(BattleHudOnScreen, TheKeptFramesShowTheActionOrderGaugeChainAndMessage)
{
    const FBattleOnScreenResult& R = Battle();
    ASSERT_GE(Moments.TurnStart, 0);
    ASSERT_GE(Moments.Message, 0);
    ASSERT_TRUE(R.OpenWindows.contains(Moments.TurnStart));
    ASSERT_TRUE(R.OpenWindows.contains(Moments.Message));
    const std::vector<std::string>& Turn = R.OpenWindows.at(Moments.TurnStart);
    for (const char* Name :
         {"PellBattleActionOrderList", "PellBattleTotalTensionGauge", "PellBattleSituationSignal",
          "PellBattleActiveUnionWindow", "PellBattleTargetUnionWindow"})
        EXPECT_TRUE(Has(Turn, Name)) << Name << " at the turn start among\n" << BattleOnScreen_Lines(Turn);
    const std::vector<std::string>& Message = R.OpenWindows.at(Moments.Message);
    EXPECT_TRUE(Has(Message, "PellBattleSeqMsg")) << BattleOnScreen_Lines(Message);
    EXPECT_TRUE(Has(Message, "PellBattleActionOrderList")) << BattleOnScreen_Lines(Message);
    ASSERT_TRUE(R.OpenWindows.contains(GChainFrame));
    EXPECT_TRUE(Has(R.OpenWindows.at(GChainFrame), "PellBattleChainNum"))
        << BattleOnScreen_Lines(R.OpenWindows.at(GChainFrame));
}

// The HUD alone at the turn start and under the sequence message, against
// their fixtures; the whole frames are in BattleHudOnScreenFrames.
TEST_F(BattleHudOnScreen, TheHudAtTheTurnStartAndAtTheMessageMatchesItsPictures)
{
    const FBattleOnScreenResult& R = Battle();
    if (!R.DrawError.empty())
        GTEST_SKIP() << "no headless OpenGL context: " << R.DrawError;
    for (const auto& [Frame, Name] : {std::pair{Moments.TurnStart, "BattleHudTurnStart.png"},
                                      std::pair{Moments.Message, "BattleHudSequenceMessage.png"}})
    {
        ASSERT_TRUE(R.HudDrawn.contains(Frame)) << Name;
        ASSERT_TRUE(R.Drawn.contains(Frame)) << Name;
        const FImage& Hud = R.HudDrawn.at(Frame);
        FString Error;
        EXPECT_TRUE(
            appSavePng(FString::FromUtf8((std::filesystem::current_path() / Name).string()), Hud, Error))
            << Error.ToUtf8();
        EXPECT_TRUE(MatchesImageFixture(Hud, Name)) << "frame " << Frame;
    }
}

TEST_F(BattleHudOnScreen, AfterTheShutdownNoWindowTextMaterialOrEffectOfTheMenuRemains)
{
    const FBattleOnScreenResult& R = Battle();
    ASSERT_TRUE(R.bBattleMenuMade);
    EXPECT_EQ(R.WindowsLeft, 0) << BattleOnScreen_Lines(R.WindowNamesLeft);
    EXPECT_EQ(R.WindowObjectsLeft, 0) << BattleOnScreen_Lines(R.MenuObjectNamesLeft);
    EXPECT_EQ(R.TextsLeft, 0) << BattleOnScreen_Lines(R.MenuObjectNamesLeft);
    EXPECT_EQ(R.MaterialInstancesLeft, 0) << BattleOnScreen_Lines(R.MenuObjectNamesLeft);
    EXPECT_EQ(R.UIScenesLeft, 0) << BattleOnScreen_Lines(R.MenuObjectNamesLeft);
    EXPECT_EQ(R.MenuEffectsLeft, 0) << BattleOnScreen_Lines(R.MenuObjectNamesLeft);
    EXPECT_EQ(R.EffectComponentsLeft, 0);
    EXPECT_EQ(R.LeftNames, (std::vector<std::string>{"VFXGlobalActor", "VFXVorlCameraActor"}));
}
} // namespace
