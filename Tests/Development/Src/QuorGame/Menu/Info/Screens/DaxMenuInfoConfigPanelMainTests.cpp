// The configuration list as the info menu opens it over the content's scene
// 43: the knob's run, the arrow effects, the fade band, hidden rows, the
// switch halves, the scroll bar's end arrows, the scroll target, the snap
// of the battle opener, the cursor, and what ten openings leave behind.
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoConfigCtrl.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoConfigPanelMain.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoPanels.h"

#include "Development/Src/QuorGame/Window/PellMenuSaveData.h"
#include "Development/Src/QuorGame/Window/PellUIVFXActor.h"
#include "Platform/Engine/MaterialInstance.h"
#include "Platform/Engine/ParticleSystemComponent.h"
#include "Tests/Development/Src/QuorGame/Menu/Info/Screens/MenuScreenTestKit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace
{
// One drawn tile: its rectangle, colour, smallest U and what it drew with.
struct FTile
{
    float X = 0, Y = 0, W = 0, H = 0;
    float U = 0;
    FLinearColor Colour;
    const FMaterialRenderProxy* Material = nullptr;
};

// Widget places of the content's scene the cases name.
constexpr float KnobX = 732.0f; // the brightness knob's authored x
// The first row starts 42 below the view's top (130 + 42 = 172). The cases add the same 42, plus a
// gap of 8, for each later group, so 50 per group passed.
constexpr float Row0Y = 172.0f; // the first row's top
constexpr float RowHeight = 44.0f;
constexpr float BarX = 1040.0f; // the view's right edge
constexpr float ViewTop = 130.0f;
constexpr float ViewHeight = 380.0f;

// Opens the configuration list through the info menu, then sets the cursor row, the working record
// or the scroll by hand and reads back what one draw produced. The cases look tiles up by exact
// rectangle, so a changed scene layout shows up as a missing tile.
class DaxMenuInfoConfigPanelMainTest : public FMenuScreenTest
{
protected:
    // The base kit must be up before the windows, links and system data are touched. Clearing the
    // screen links keeps callbacks set elsewhere out of the cases. The four optional rows start
    // hidden, so a case that needs them turns them on itself. The materials are constructed only
    // if not found by name, because SetUp runs again for each case in the same process.
    void SetUp() override
    {
        FMenuScreenTest::SetUp();
        AddSystemSounds(300);
        KeepConfigValues();
        SavedScreen = DaxConfigScreen_GetLinks();
        DaxConfigScreen_GetLinks() = {};
        SetAvailable(false, false, false, false);
        // The scroll-bar materials by the names the menu resources load.
        for (const TCHAR* Name :
             {TEXT("me1v_scroll_bar01_v101"), TEXT("me1v_scroll_bar02_v101"), TEXT("me1v_scroll_tri01_v101"),
              TEXT("me1v_scroll_tri01_v102"), TEXT("me1v_scroll_end01_v101")})
            if (!StaticFindObject(UMaterialInstanceConstant::StaticClass(),
                                  CreatePackage(TEXT("MENU_9000_00_INTER")), Name))
                ConstructObject<UMaterialInstanceConstant>(UMaterialInstanceConstant::StaticClass(),
                                                           CreatePackage(TEXT("MENU_9000_00_INTER")),
                                                           FName(Name));
    }
    // The links go back before the kit is taken down. The four row switches need no restoring for
    // this fixture, since SetUp writes them each time.
    void TearDown() override
    {
        DaxConfigScreen_GetLinks() = SavedScreen;
        FMenuScreenTest::TearDown();
    }

    // Each argument carries the number of the row it shows, 13 to 16. A false one hides that row
    // and takes its 44 units out of the list's height.
    static void SetAvailable(bool b13, bool b14, bool b15, bool b16)
    {
        FPellMenuSystemData& Data = PellMenu_GetSystemData();
        Data.SetCriticalTriggerOffenceDisp(b13);
        Data.SetCriticalTriggerDefenceDisp(b14);
        Data.SetLockupBrakeWarningDisp(b15);
        Data.SetSpareSwitch(b16);
    }

    // Returns the controller once its main panel is fully open, or null after recording a failure.
    // EXPECT is used because a gtest ASSERT cannot leave a function that returns a value, so
    // callers must assert on the result themselves.
    UDaxMenuInfoConfigCtrl* OpenScreen()
    {
        DaxMenuInfo_SetConfigOpen(1);
        auto* Ctrl = Windows->FindWindow<UDaxMenuInfoConfigCtrl>(Info()->ConfigHandle);
        EXPECT_NE(Ctrl, nullptr);
        if (!Ctrl)
            return nullptr;
        UntilOpen(Ctrl->GetMainPanel());
        return Ctrl;
    }
    // Closed through the info menu, until the controller and its panel are gone.
    void CloseScreen()
    {
        auto* Ctrl = Windows->FindWindow<UDaxMenuInfoConfigCtrl>(Info()->ConfigHandle);
        ASSERT_NE(Ctrl, nullptr);
        // The panel's handle is read while the controller still exists; after the close the loop
        // has just this number to go by.
        const int32 Panel = Ctrl->PanelHandles[0];
        DaxMenuInfo_SetConfigOpen(0);
        // The limit of 300 frames turns a panel that does not go away into a failed assert below
        // instead of an endless loop.
        for (int32 I = 0; I < 300 && Windows->FindWindow(Panel); ++I)
            Frame();
        ASSERT_EQ(Windows->FindWindow(Panel), nullptr);
    }

    // The panel's draw alone (no tick), answering its tiles.
    std::vector<FTile> Draw(UDaxMenuInfoConfigPanelMain* Panel)
    {
        // A new canvas for each call means that the pending batches hold this draw alone and no
        // tiles of an earlier one.
        Canvas = std::make_unique<FCanvas>(&Target);
        Panel->Draw(Canvas.get());
        std::vector<FTile> Out;
        // Four vertices in a row make one tile. The bound I + 3 skips an incomplete group at the
        // end of a batch.
        for (const FCanvas::FBatch& Batch : Canvas->GetPendingBatches())
            for (size_t I = 0; I + 3 < Batch.Vertices.size(); I += 4)
            {
                FTile T;
                // The extremes start far outside the screen, so the first corner replaces them and
                // the order of the corners does not matter.
                float X1 = -1e9f, Y1 = -1e9f;
                T.X = T.Y = T.U = 1e9f;
                for (size_t J = I; J < I + 4; ++J)
                {
                    const auto& V = Batch.Vertices[J];
                    T.X = std::min(T.X, V.Position.X);
                    T.Y = std::min(T.Y, V.Position.Y);
                    X1 = std::max(X1, V.Position.X);
                    Y1 = std::max(Y1, V.Position.Y);
                    T.U = std::min(T.U, V.TextureCoordinate.X);
                }
                T.W = X1 - T.X;
                T.H = Y1 - T.Y;
                // The colour is that of the first corner, so a tile shaded across its corners
                // would be judged by that one alone.
                T.Colour = Batch.Vertices[I].Color;
                T.Material = Batch.Material;
                Out.push_back(T);
            }
        return Out;
    }
    // All four measures must agree within 0.05 and the first match wins. An empty result is how
    // the cases tell that something was not drawn.
    static std::optional<FTile> Find(const std::vector<FTile>& Tiles, float X, float Y, float W, float H)
    {
        for (const FTile& T : Tiles)
            if (std::fabs(T.X - X) < 0.05f && std::fabs(T.Y - Y) < 0.05f && std::fabs(T.W - W) < 0.05f &&
                std::fabs(T.H - H) < 0.05f)
                return T;
        return std::nullopt;
    }
    // The first tile at (X, Y) of width W, whatever its height.
    static std::optional<FTile> FindAt(const std::vector<FTile>& Tiles, float X, float Y, float W)
    {
        for (const FTile& T : Tiles)
            if (std::fabs(T.X - X) < 0.05f && std::fabs(T.Y - Y) < 0.05f && std::fabs(T.W - W) < 0.05f)
                return T;
        return std::nullopt;
    }
    // The cases identify a scroll bar piece by the render proxy it drew with: 0 is the track, 1
    // the thumb, 2 the up arrow, 3 the down arrow and 4 the grey arrow of either end.
    const FMaterialRenderProxy* ScrollMaterial(int32 N)
    {
        return Menu->GetScrollBarMaterial(N)->GetRenderProxy();
    }

    FDaxConfigScreenLinks SavedScreen;
};

TEST_F(DaxMenuInfoConfigPanelMainTest, TheKnobRunsFrom240LeftTo240RightOfItsAuthoredPlace)
{
    UDaxMenuInfoConfigCtrl* Ctrl = OpenScreen();
    ASSERT_NE(Ctrl, nullptr);
    UDaxMenuInfoConfigPanelMain* Panel = Ctrl->GetMainPanel();
    // The offset from the middle is (value x 2 - 1) x 240, so 0.25 gives -120. The value 2.0 is
    // held at +240 in the drawing alone: the display copy checked below must still read 2.0.
    const struct
    {
        int32 Item;
        float Value;
        float X;
    } Cases[] = {
        {0, 0.0f, KnobX - 240.0f},  {0, 0.5f, KnobX},          {0, 1.0f, KnobX + 240.0f},
        {3, 0.25f, KnobX - 120.0f}, {0, 2.0f, KnobX + 240.0f}, // out of range: held at the end
    };
    for (const auto& C : Cases)
    {
        Ctrl->Working.SetItem(C.Item, C.Value);
        // Item 3 is the first row of the second group, so it lies 50 further down than its number
        // alone gives: 172 + 3 x 44 + 50 + 8 = 362.
        const float KnobY = Row0Y + C.Item * RowHeight + (C.Item >= 3 ? 42.0f + 8.0f : 0.0f) + 8.0f;
        const auto Tiles = Draw(Panel);
        const auto Knob = Find(Tiles, C.X, KnobY, 16.0f, 28.0f);
        ASSERT_TRUE(Knob.has_value()) << "item " << C.Item << " at " << C.Value;
        EXPECT_NE(Knob->Material, nullptr) << "a material knob draws through its own copy";
        EXPECT_EQ(C.Item == 0 ? Panel->Brightness : Panel->Volumes[0], C.Value)
            << "the display copy is the working record's";
        // Back to the middle, so that no later case inherits an end value.
        Ctrl->Working.SetItem(C.Item, 0.5f);
    }
}

TEST_F(DaxMenuInfoConfigPanelMainTest, TheSelectedSliderLightsTheArrowTowardsEachFreeEnd)
{
    UDaxMenuInfoConfigCtrl* Ctrl = OpenScreen();
    ASSERT_NE(Ctrl, nullptr);
    UDaxMenuInfoConfigPanelMain* Panel = Ctrl->GetMainPanel();
    ASSERT_EQ(Panel->EffectEntries.size(), size_t(DAXCONFIGPANEL_EFFECT_COUNT));
    for (int32 K = 0; K < DAXCONFIGPANEL_EFFECT_COUNT; ++K)
        ASSERT_NE(Panel->GetEffect(K), nullptr) << K;
    // Effect 0 is the left arrow and effect 1 the right one. At 1.0 nothing is free to the right,
    // so the left arrow runs alone; at 0.0 it is the other way round.
    const struct
    {
        int32 Row;
        float Value;
        bool bRight, bLeft;
    } Cases[] = {
        {0, 1.0f, false, true},
        {0, 0.0f, true, false},
        {0, 0.5f, true, true},
        {1, 0.5f, false, false}, // another row selected: both off
    };
    for (const auto& C : Cases)
    {
        Ctrl->CursorRow = C.Row;
        Ctrl->Working.Brightness = C.Value;
        Draw(Panel);
        EXPECT_EQ(Panel->GetEffect(1)->bIsActive, C.bRight) << C.Row << " at " << C.Value;
        EXPECT_EQ(Panel->GetEffect(0)->bIsActive, C.bLeft) << C.Row << " at " << C.Value;
        // The remaining effects must stay off while the brightness row or the switch row below it
        // is selected, so an effect started for the wrong slider is caught here.
        for (int32 K = 2; K < DAXCONFIGPANEL_EFFECT_COUNT; ++K)
            EXPECT_FALSE(Panel->GetEffect(K)->bIsActive) << "effect " << K;
    }
    // Scrolled out of the band, the selected slider shows no arrow.
    Ctrl->CursorRow = 0;
    Ctrl->Working.Brightness = 0.5f;
    // This takes row 0 from 172 to -28, with its foot at 16, well above the band's start at 106.
    Panel->Scroll = Panel->ScrollTarget = -200.0f;
    Draw(Panel);
    EXPECT_FALSE(Panel->GetEffect(0)->bIsActive);
    EXPECT_FALSE(Panel->GetEffect(1)->bIsActive);
}

TEST_F(DaxMenuInfoConfigPanelMainTest, ListElementsFadeOverTheBandAndVanishOutsideIt)
{
    UDaxMenuInfoConfigCtrl* Ctrl = OpenScreen();
    ASSERT_NE(Ctrl, nullptr);
    UDaxMenuInfoConfigPanelMain* Panel = Ctrl->GetMainPanel();
    // With the cursor on the OK button no list row is the selected one while the line is measured.
    Ctrl->CursorRow = DAXCONFIG_ROW_OK;
    const float* Band = Panel->Band;
    EXPECT_EQ(Band[0], 106.0f);
    EXPECT_EQ(Band[1], 130.0f);
    EXPECT_EQ(Band[2], 494.0f) << "the bottom zone's edges plus 8";
    EXPECT_EQ(Band[3], 518.0f);
    // Row 0's separator: 1 unit high at the row's foot, alpha 0.6.
    const float LineY = Row0Y + RowHeight - 1.0f;
    // Both fade zones are 24 high. In the top one the line's own top counts: at 118 it is (118 -
    // 106) / 24 = 0.5 of the way in, so 0.6 becomes 0.3. In the bottom one its foot counts: drawn
    // at 505, the foot is at 506 and (518 - 506) / 24 is again 0.5.
    const struct
    {
        float AtY;              // where the line is drawn
        std::optional<float> A; // its alpha, none when not drawn
    } Cases[] = {
        {LineY, 0.6f},
        {Band[0] + 12.0f, 0.3f}, // half-way through the top fade zone
        {Band[0] - 1.0f, std::nullopt},
        {Band[2] + 12.0f - 1.0f, 0.3f}, // its foot half-way through the bottom zone
        {Band[3], std::nullopt},
    };
    for (const auto& C : Cases)
    {
        // Unscrolled, the line lies at 172 + 44 - 1 = 215. Scrolling by the difference puts it
        // exactly at the wanted height; for 118 that is -97.
        Panel->Scroll = C.AtY - LineY;
        const auto Line = Find(Draw(Panel), 130.0f, C.AtY, 880.0f, 1.0f);
        // The assert works both ways: it fails on a missing line and also on one that is drawn
        // outside the band. Past it, the line can be read whenever an alpha is expected.
        ASSERT_EQ(Line.has_value(), C.A.has_value()) << "at " << C.AtY;
        if (C.A)
        {
            EXPECT_NEAR(Line->Colour.A, *C.A, 1e-4f) << "at " << C.AtY;
        }
    }
}

TEST_F(DaxMenuInfoConfigPanelMainTest, HiddenRowsLiftWhatFollowsButNotTheOkButton)
{
    UDaxMenuInfoConfigCtrl* Ctrl = OpenScreen();
    ASSERT_NE(Ctrl, nullptr);
    UDaxMenuInfoConfigPanelMain* Panel = Ctrl->GetMainPanel();
    Ctrl->CursorRow = DAXCONFIG_ROW_OK;
    // With this scroll the rows under test lie well inside the band, so a missing tile means a
    // hidden row and not a faded one: row 13 starts at 894 - 700 = 194 and row 17's separator is
    // at 463.
    const float Scroll = -700.0f;
    // Row 15's on box, row 16's first image, row 17's separator, the OK plate.
    const float Row15 = Row0Y + 15 * RowHeight + 3 * 50.0f;
    struct FShot
    {
        int32 Marks = 0; // the first images of rows 13..16
        std::optional<FTile> Row15Box, Row16Mark, Row17Line, Ok, Thumb;
    };
    // Lift is how much higher the pieces after the hidden rows are expected. Only the list's
    // pieces are searched with it and with the scroll; the OK plate is looked for at its fixed
    // place.
    auto Shoot = [&](float Lift)
    {
        Panel->Scroll = Scroll;
        const auto Tiles = Draw(Panel);
        FShot S;
        for (const FTile& T : Tiles)
            S.Marks += std::fabs(T.X - 130.0f) < 0.05f && std::fabs(T.W - 6.0f) < 0.05f ? 1 : 0;
        S.Row15Box = Find(Tiles, 540.0f, Row15 + 6.0f + Scroll - Lift, 120.0f, 32.0f);
        S.Row16Mark = Find(Tiles, 130.0f, Row15 + RowHeight + 4.0f + Scroll - Lift, 6.0f, 36.0f);
        S.Row17Line = Find(Tiles, 130.0f, Row15 + 2 * RowHeight + 50.0f + RowHeight - 1.0f + Scroll - Lift,
                           880.0f, 1.0f);
        S.Ok = Find(Tiles, 1100.0f, 486.0f, 140.0f, 44.0f);
        // The height test passes over short pieces drawn with the same material, and a later match
        // replaces an earlier one.
        for (const FTile& T : Tiles)
            if (T.Material == ScrollMaterial(1) && std::fabs(T.X - (BarX + 8.0f)) < 0.05f && T.H > 3.5f)
                S.Thumb = T;
        return S;
    };
    SetAvailable(true, true, true, true);
    const FShot All = Shoot(0.0f);
    SetAvailable(false, false, true, true);
    const FShot Hidden = Shoot(88.0f); // widgets 648 and 649, 44 each
    // These tiles are read through their optionals further down, so their presence has to be
    // asserted first.
    ASSERT_TRUE(All.Row15Box && All.Row16Mark && All.Row17Line && All.Ok && All.Thumb);
    EXPECT_EQ(All.Marks, 4);
    EXPECT_EQ(Hidden.Marks, 2) << "an unavailable row draws nothing";
    EXPECT_TRUE(Hidden.Row15Box && Hidden.Row16Mark && Hidden.Row17Line) << "drawn 88 higher";
    ASSERT_TRUE(Hidden.Ok && Hidden.Thumb);
    EXPECT_EQ(Hidden.Ok->Y, All.Ok->Y);
    // The content height shrinks by 88: the thumb grows.
    const float Content = 1168.0f - ViewTop;
    // The thumb is to the view as the view is to the content: 380 x 380 / 1038 is about 139.1, and
    // with 88 units hidden 380 x 380 / 950 = 152. The 6 added back is the part of that length not
    // covered by the middle piece.
    EXPECT_NEAR(All.Thumb->H + 6.0f, ViewHeight * ViewHeight / Content, 1e-3f);
    EXPECT_NEAR(Hidden.Thumb->H + 6.0f, ViewHeight * ViewHeight / (Content - 88.0f), 1e-3f);
    EXPECT_EQ(Panel->HiddenRowsHeight(), 88.0f);
}

TEST_F(DaxMenuInfoConfigPanelMainTest, ASwitchShowsTheLitHalfOfOneBoxAndTheDimHalfOfTheOther)
{
    UDaxMenuInfoConfigCtrl* Ctrl = OpenScreen();
    ASSERT_NE(Ctrl, nullptr);
    UDaxMenuInfoConfigPanelMain* Panel = Ctrl->GetMainPanel();
    // The box sits 6 below the row's top: 172 + 44 + 6 = 222.
    const float BoxY = Row0Y + RowHeight + 6.0f; // row 1, subtitles
    for (const bool bOn : {true, false})
    {
        Ctrl->Working.SetItem(1, bOn ? 1.0f : 0.0f);
        const auto Tiles = Draw(Panel);
        const auto On = Find(Tiles, 540.0f, BoxY, 120.0f, 32.0f);
        const auto Off = Find(Tiles, 700.0f, BoxY, 120.0f, 32.0f);
        ASSERT_TRUE(On && Off);
        // The left half of the switch image, from U 0, is the lit one and the right half, from
        // 0.5, the dim one. The two boxes always show opposite halves.
        EXPECT_EQ(On->U, bOn ? 0.0f : 0.5f);
        EXPECT_EQ(Off->U, bOn ? 0.5f : 0.0f);
        EXPECT_NE(On->Material, Off->Material) << "each switch image keeps its own copy";
    }
}

TEST_F(DaxMenuInfoConfigPanelMainTest, TheScrollBarGreysTheArrowOfAnEndItHasReached)
{
    UDaxMenuInfoConfigCtrl* Ctrl = OpenScreen();
    ASSERT_NE(Ctrl, nullptr);
    UDaxMenuInfoConfigPanelMain* Panel = Ctrl->GetMainPanel();
    Ctrl->CursorRow = DAXCONFIG_ROW_OK;
    // The content height of 1168 - 130 = 1038 holds only with all four optional rows shown.
    SetAvailable(true, true, true, true);
    const float Content = 1168.0f - ViewTop;
    // The list can scroll by 1038 - 380 = 658 at most. At 0 the up arrow is grey, at -658 the down
    // arrow is, and at -329, half-way, neither is.
    const struct
    {
        float Scroll;
        int32 Up, Down;
    } Cases[] = {
        {0.0f, 4, 3},
        {-(Content - ViewHeight) / 2.0f, 2, 3},
        {-(Content - ViewHeight), 2, 4},
    };
    for (const auto& C : Cases)
    {
        Panel->Scroll = C.Scroll;
        const auto Tiles = Draw(Panel);
        const auto Up = Find(Tiles, BarX + 2.0f, ViewTop - 18.0f, 16.0f, 16.0f);
        const auto Down = Find(Tiles, BarX + 2.0f, ViewTop + ViewHeight + 2.0f, 16.0f, 16.0f);
        const auto Track = Find(Tiles, BarX + 9.0f, ViewTop, 2.0f, ViewHeight);
        ASSERT_TRUE(Up && Down && Track) << C.Scroll;
        EXPECT_EQ(Up->Material, ScrollMaterial(C.Up)) << C.Scroll;
        EXPECT_EQ(Down->Material, ScrollMaterial(C.Down)) << C.Scroll;
        EXPECT_EQ(Track->Material, ScrollMaterial(0));
        // The thumb's top moves by the scrolled share of the content. At -658 that is 130 + 658 /
        // 1038 x 380, about 370.9; with its length of 139.1 the thumb then ends at 510, the view's
        // foot.
        const auto TopCap =
            FindAt(Tiles, BarX + 8.0f, ViewTop + std::fabs(C.Scroll / Content) * ViewHeight, 4.0f);
        EXPECT_TRUE(TopCap.has_value()) << "the thumb follows the scroll";
    }
}

TEST_F(DaxMenuInfoConfigPanelMainTest, TheCursorBringsTheWholeGroupIntoViewTopEdgeFirst)
{
    UDaxMenuInfoConfigCtrl* Ctrl = OpenScreen();
    ASSERT_NE(Ctrl, nullptr);
    UDaxMenuInfoConfigPanelMain* Panel = Ctrl->GetMainPanel();
    ASSERT_EQ(Ctrl->CursorRow, 0);
    EXPECT_EQ(Panel->ScrollTarget, 0.0f);
    // A group whose foot is below the view is raised just enough: 400 - 380 = 20 for the sound
    // group, 940 - 176 - 380 = 384 for the system group, 1034 - 176 - 380 = 478 for the defaults.
    // The order of the cases matters for row 18, which keeps the target left by the row before it.
    const struct
    {
        int32 Row;
        float Target;
    } Cases[] = {
        {3, -20.0f},   // the sound group, 182..400 below the list top: its foot at the view's
        {4, -20.0f},   // the same group
        {2, 0.0f},     // the view group, 0..174: its top first
        {7, -246.0f},  // the camera group, 408..626
        {11, -384.0f}, // the system group, 634..940 less the hidden rows 13..16 (176)
        {17, -478.0f}, // the defaults group, 948..1034, lifted by the hidden rows
        {18, -478.0f}, // the OK row has no group
        {1, 0.0f},
    };
    for (const auto& C : Cases)
    {
        Ctrl->CursorRow = C.Row;
        // The target is worked out in the draw and not when the cursor row changes, so it is read
        // only after one.
        Draw(Panel);
        EXPECT_EQ(Panel->ScrollTarget, C.Target) << "row " << C.Row;
    }
}

TEST_F(DaxMenuInfoConfigPanelMainTest, TheListGlidesToItsTargetUnlessSnapped)
{
    UDaxMenuInfoConfigCtrl* Ctrl = OpenScreen();
    ASSERT_NE(Ctrl, nullptr);
    UDaxMenuInfoConfigPanelMain* Panel = Ctrl->GetMainPanel();
    // Without a speed in the menu table the plain speed: max(distance, 400) x dt x 2.
    ASSERT_EQ(Menu->Resources.GetConstants().GetDefineMenuFloat(9), 0.0f);
    // Traced through the formula: 1000 x 0.1 x 2 = 200; a distance of 100 counts as 400, so 80;
    // the same 80 overshoots a distance of 50 and is cut to it; and 400 x 0.05 x 2 = 40 from -300
    // gives -260.
    const struct
    {
        float From, To, Dt, After;
    } Cases[] = {
        {0.0f, -1000.0f, 0.1f, -200.0f},
        {0.0f, -100.0f, 0.1f, -80.0f},
        {-50.0f, -100.0f, 0.1f, -100.0f}, // the step passes the target: it lands there
        {-300.0f, 0.0f, 0.05f, -260.0f},
    };
    for (const auto& C : Cases)
    {
        Panel->Scroll = C.From;
        Panel->ScrollTarget = C.To;
        // Ticked without a draw, because a draw would replace the hand-set target with the one for
        // the cursor's group.
        Panel->Tick(C.Dt);
        EXPECT_FLOAT_EQ(Panel->Scroll, C.After) << C.From << " to " << C.To;
    }

    // The battle opener: the cursor on row 12 and the list there within a
    // frame, staying snapped for five frames.
    Panel->Scroll = Panel->ScrollTarget = 0.0f;
    DaxMenuInfo_SetConfigMode(2);
    EXPECT_EQ(Ctrl->CursorRow, 12);
    EXPECT_EQ(Panel->SnapCounter, 5);
    Frame(); // one snapped tick, then the draw sets the target
    EXPECT_EQ(Panel->SnapCounter, 4);
    const float Target = Panel->ScrollTarget;
    EXPECT_EQ(Target, -384.0f);
    // The first snapped tick still ran with the old target, since the draw after it set the new
    // one. That is why the snap has to last longer than one frame; from the second on the list
    // stands at -384.
    for (int32 Left = 3; Left >= 0; --Left)
    {
        Frame();
        EXPECT_EQ(Panel->Scroll, Target);
        EXPECT_EQ(Panel->SnapCounter, Left);
    }
    // Rows 13 to 16 are hidden here, so one step down from row 12 lands on 17 and the target moves
    // from -384 to -478.
    Press(DAXCONFIG_KEY_DOWN); // to the defaults row, 17: unsnapped, it glides
    EXPECT_EQ(Ctrl->CursorRow, 17);
    Frame();
    EXPECT_NE(Panel->Scroll, Panel->ScrollTarget);
}

TEST_F(DaxMenuInfoConfigPanelMainTest, TheMenuCursorSitsLeftOfTheSelectedRowWhileItIsInTheBand)
{
    UDaxMenuInfoConfigCtrl* Ctrl = OpenScreen();
    ASSERT_NE(Ctrl, nullptr);
    UDaxMenuInfoConfigPanelMain* Panel = Ctrl->GetMainPanel();
    auto* Cursor = Cast<UDaxMenuInfoPanelCursor>(Windows->FindWindow(Info()->m_CursorPanel));
    ASSERT_NE(Cursor, nullptr);
    // The point is the row's middle, 22 below its top, and it moves with the scroll: row 1 at -30
    // gives 172 + 44 + 22 - 30 = 208. At -80 row 0's middle is at 114, above 130, so nothing is
    // requested. The OK row stays at 508 whatever the scroll.
    const struct
    {
        int32 Row;
        float Scroll;
        bool bShown;
        FVector2D At;
    } Cases[] = {
        {0, 0.0f, true, {120.0f, Row0Y + 22.0f}},
        {1, -30.0f, true, {120.0f, Row0Y + RowHeight + 22.0f - 30.0f}},
        {0, -80.0f, false, {}}, // its middle above the fade-in end
        {18, -600.0f, true, {1090.0f, 486.0f + 22.0f}},
    };
    for (const auto& C : Cases)
    {
        Ctrl->CursorRow = C.Row;
        Panel->Scroll = C.Scroll;
        // A point that no row can ask for: if it is still there after the draw, the panel made no
        // request.
        Cursor->m_RequestPoint = {-1.0f, -1.0f};
        Draw(Panel);
        const FVector2D Expected = C.bShown ? C.At : FVector2D(-1.0f, -1.0f);
        EXPECT_EQ(Cursor->m_RequestPoint.X, Expected.X) << "row " << C.Row;
        EXPECT_EQ(Cursor->m_RequestPoint.Y, Expected.Y) << "row " << C.Row;
    }
}

TEST_F(DaxMenuInfoConfigPanelMainTest, TenOpeningsLeaveTheEffectActorAndTheTextsAsBefore)
{
    // Counts the message slots in use, taking a positive handle as the sign of a live text.
    auto LiveTexts = []
    {
        const PellMessageManager& Messages = PellMessageManager::Get();
        int32 N = 0;
        for (int32 Slot = 0; Slot < Messages.GetSlotCount(); ++Slot)
            N += Messages.GetSlot(Slot).Handle > 0 ? 1 : 0;
        return N;
    };
    // A first opening makes the shared cursor panel and the effect actor.
    ASSERT_NE(OpenScreen(), nullptr);
    CloseScreen();
    AActor* Actor = PellUI_GetEffectActor();
    ASSERT_NE(Actor, nullptr);
    const size_t Components = Actor->GetComponents().size();
    const int32 Texts = LiveTexts();
    for (int32 N = 0; N < 10; ++N)
    {
        UDaxMenuInfoConfigCtrl* Ctrl = OpenScreen();
        ASSERT_NE(Ctrl, nullptr);
        EXPECT_EQ(Actor->GetComponents().size(), Components + DAXCONFIGPANEL_EFFECT_COUNT) << "opening " << N;
        // At least, not exactly: an opening may take other texts besides the panel's own. The
        // count after closing must match exactly.
        EXPECT_GE(LiveTexts(), Texts + DAXCONFIGPANEL_TEXT_COUNT) << "opening " << N;
        CloseScreen();
        // Compared after each closing, so a single component left behind is reported at the
        // opening that left it.
        EXPECT_EQ(Actor->GetComponents().size(), Components) << "after opening " << N;
        EXPECT_EQ(LiveTexts(), Texts) << "after opening " << N;
    }
}

} // namespace
