// The battle navigation map in the scenario battle on TST_0000 with the
// game's own battle menu: at the turn start (the first command input held
// open, as by a player still choosing) the map is up with an icon per union
// the menu shows, and its corner of the HUD is pictured against its fixture.
#include "Development/Src/QuorGame/Window/Battle/PellBattleCommandWindow.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleMenu.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellBattleNaviMap.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellSheetRows.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Platform/Render/ImageFile.h"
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
// The map's part of the 1280 x 720 HUD: the frame at (1060, 300), 200 wide,
// with the two text lines under it.
constexpr int32 GCropX = 1040, GCropY = 280, GCropW = 240, GCropH = 272;

// What the map held at the turn start.
struct FMapSeen
{
    int32 Frame = -1;
    int32 State = -1;
    int32 Icons = -1;
    int32 IconsWithEffect = 0;
    int32 Signals = 0; // attack signals: the commanding union's and its target's
    int32 Shown = 0;   // unions the menu shows
    bool bUpdate = false;
    float MapSize = 0.0f;
};

FImage Crop(const FImage& From, int32 X0, int32 Y0, int32 W, int32 H)
{
    FImage Out(W, H);
    for (int32 Y = 0; Y < H; ++Y)
        for (int32 X = 0; X < W; ++X)
            std::copy_n(From.GetPixel(X0 + X, Y0 + Y), 4, Out.GetPixel(X, Y));
    return Out;
}

class PellBattleNaviMapImageTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { Suite = std::make_unique<FBattleOnScreenSuite>("PellBattleNaviMapImage"); }
    static void TearDownTestSuite()
    {
        Drawn.reset();
        Suite.reset();
    }
    void SetUp() override { ASSERT_EQ(Suite->Kit->Error(), ""); }

    // The battle up to a little past its turn start, drawn there only.
    static const FBattleOnScreenResult& Battle()
    {
        if (!Drawn)
        {
            FBattleOnScreenOptions Options;
            Options.bBattleMenu = true;
            Options.bDraw = true;
            Options.MaxFrames = 200;
            // The player still choosing: the first command input stays open
            // past the frame pictured.
            Options.HoldCommandInput = [](const FBattleOnScreenResult&, int32 Frame)
            { return Seen.Frame < 0 || Frame <= Seen.Frame + 5; };
            Options.Keep = [](const FBattleOnScreenResult& SoFar, int32 Frame)
            {
                // The command tutorials seen: no message over the input.
                if (UPellMenuManager* Menus = UPellMenuManager::GetInstance())
                    Menus->m_TutorialFlags |= PELLTUTORIAL_BATTLE_COMMAND | PELLTUTORIAL_LOCKUP;
                if (Seen.Frame < 0)
                    for (const auto& [At, Name] : SoFar.MenuCalls)
                        if (Name == "_PellMenu_OpenMainMenu")
                        {
                            Seen.Frame = At + 25;
                            break;
                        }
                const bool bKeep = Frame == Seen.Frame;
                if (bKeep)
                    Record();
                return FBattleOnScreenKeep{bKeep, -1, false};
            };
            Drawn = Suite->Kit->Run(Options);
        }
        return *Drawn;
    }
    static void Record()
    {
        const UPellBattleMenu* Menu = PellMenu_GetBtlMenu();
        const UPellBattleNaviMap* Map = Menu ? Menu->GetNaviMap() : nullptr;
        if (!Map)
            return;
        Seen.State = Map->GetState();
        Seen.Icons = int32(Map->m_Icons.size());
        for (const FPellNaviMapIcon& Icon : Map->m_Icons)
        {
            Seen.IconsWithEffect += Icon.Effect ? 1 : 0;
            Seen.Signals += Icon.AttackSignal ? 1 : 0;
        }
        Seen.bUpdate = Map->IsUpdateEnabled();
        Seen.MapSize = Map->m_MapSize;
        const int32 Rows = PellSheet_RowCount(QuorPlanSheet::t_union_battle);
        for (int32 R = 0; R < Rows; ++R)
            if (const uint8* Row = PellSheet_FindRow(QuorPlanSheet::t_union_battle, R, 2))
                Seen.Shown += Row[1] ? 1 : 0; // is_enable_menu
    }

    static inline std::unique_ptr<FBattleOnScreenSuite> Suite;
    static inline std::optional<FBattleOnScreenResult> Drawn;
    static inline FMapSeen Seen;
};

TEST_F(PellBattleNaviMapImageTest, AtTheTurnStartTheMapShowsEveryUnionOfTheMenu)
{
    const FBattleOnScreenResult& R = Battle();
    ASSERT_TRUE(R.bBattleMenuMade);
    ASSERT_GE(Seen.Frame, 0) << "the main menu opened within " << R.Frames << " frames";
    EXPECT_TRUE(Seen.State == PELLWINDOW_OPEN || Seen.State == PELLWINDOW_SHOWING) << Seen.State;
    EXPECT_TRUE(Seen.bUpdate) << "the battle script lets the icons follow";
    EXPECT_EQ(Seen.MapSize, 180.0f);
    EXPECT_GT(Seen.Shown, 1);
    EXPECT_EQ(Seen.Icons, Seen.Shown);
    EXPECT_EQ(Seen.IconsWithEffect, Seen.Icons) << "every template found in the content";
    EXPECT_EQ(Seen.Signals, 2) << "the first player union commands, an enemy union is its target";
    ASSERT_TRUE(R.OpenWindows.contains(Seen.Frame));
    const std::vector<std::string>& Open = R.OpenWindows.at(Seen.Frame);
    EXPECT_NE(std::find(Open.begin(), Open.end(), "PellBattleNaviMap"), Open.end());
}

// The map's corner of the HUD at the turn start: the radar, the union icons
// in their type colours and the speed key signal under it.
TEST_F(PellBattleNaviMapImageTest, TheMapAtTheTurnStartMatchesItsPicture)
{
    const FBattleOnScreenResult& R = Battle();
    if (!R.DrawError.empty())
        GTEST_SKIP() << "no headless OpenGL context: " << R.DrawError;
    ASSERT_TRUE(R.HudDrawn.contains(Seen.Frame));
    const FImage Corner = Crop(R.HudDrawn.at(Seen.Frame), GCropX, GCropY, GCropW, GCropH);
    FString Error;
    const std::filesystem::path Here = std::filesystem::current_path();
    EXPECT_TRUE(appSavePng(FString::FromUtf8((Here / "BattleNaviMapTurnStart.png").string()), Corner, Error))
        << Error.ToUtf8();
    EXPECT_TRUE(appSavePng(FString::FromUtf8((Here / "BattleNaviMapTurnStartHud.png").string()),
                           R.HudDrawn.at(Seen.Frame), Error))
        << Error.ToUtf8();
    EXPECT_TRUE(MatchesImageFixture(Corner, "BattleNaviMapTurnStart.png")) << "frame " << Seen.Frame;
}
} // namespace
