// The settings system page over the content's scene 45, drawn by the main
// panel of the screen opened through the info menu: which row the cursor
// copy selects, what an inactive page leaves out, the auto-scroll targets,
// the page scroll bar (which every page ends with) and its missing pieces,
// the switch lamps and the slot counter.
#include "Tests/Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSettingPageRowsTestKit.h"

namespace
{
constexpr int32 ContentTop = 509;
constexpr int32 ContentBottom = 5206;
// Copy slots the page takes: two pull-down rows 4 each, five switch rows 3 each.
constexpr int32 PageSlots = 2 * 4 + 5 * 3;

constexpr FPageRowCase Rows[] = {
    {1, 509, 4, 541, 5},       {2, 509, 7, 525, 8},       {3, 12, 13, 429, 14},      {4, 12, 17, 444, 18},
    {5, 5206, 23, 5204, 24},   {6, 5206, 28, 5241, 29},   {7, 5206, 33, 5427, 34},
};
// The page's own texts and images.
constexpr int32 FixedTexts[] = {3, 11, 12, 16, 21, 22, 27, 32};
constexpr int32 FixedImages[] = {543, 527, 554, 97, 98, 5231, 5229, 5243, 5418};

class DaxMenuInfoSettingPageSystemTest : public FSettingPageTest
{
protected:
    void SetUp() override
    {
        FSettingPageTest::SetUp();
        OpenPage(0, DAXSETTING_CATEGORY_SYSTEM, &UDaxMenuInfoSettingPanelMain::m_SystemRow);
    }
    // The target that brings the bottom of group Scroll to the area's bottom.
    float BottomTarget(int32 Scroll) const { return VisibleHeight() - (BottomOf(Scroll) - TopOf(ContentTop)); }
};

TEST_F(DaxMenuInfoSettingPageSystemTest, TheContentOverflowsTheVisibleAreaFromItsTop)
{
    ASSERT_NE(Widget(PAGE_VISIBLE_AREA), nullptr);
    for (int32 Id : {ContentTop, 12, ContentBottom, PAGE_VISIBLE_AREA})
        EXPECT_NE(Cast<UPellUIAnimPanel>(Widget(Id)), nullptr) << Id;
    EXPECT_EQ(TopOf(ContentTop), TopOf(PAGE_VISIBLE_AREA)) << "at scroll 0 the content starts at the area's top";
    EXPECT_GT(BottomOf(ContentBottom) - TopOf(ContentTop), VisibleHeight());
    for (int32 Id : {ContentTop, 12, ContentBottom})
        EXPECT_LE(BottomOf(Id) - TopOf(Id), VisibleHeight()) << "group " << Id << " fits the area";
}

TEST_F(DaxMenuInfoSettingPageSystemTest, OnlyTheCursorCopysRowShowsItsAnchorSelectionAndCursor)
{
    // No row of this page: none selected, the outputs and the target kept.
    ExpectOnlyTheCursorRowSelects(Rows, {-1, 0, 8, 20, 137}, -500.0f, 1000 + PageSlots);
}

TEST_F(DaxMenuInfoSettingPageSystemTest, AnInactivePageDrawsLabelsValuesAndBarButNoSelectionOrScroll)
{
    const FVector2D Offset = Into(429);
    // Far from row 3's group: an active page would scroll to it.
    Panel->m_PageScrollTarget[0] = -600.0f;
    const FPageDraw Out = Draw(0, 3, Offset);
    EXPECT_EQ(Out.CursorWidget, -1);
    EXPECT_FLOAT_EQ(Out.CursorOffset.Y, 0.0f);
    EXPECT_FLOAT_EQ(Panel->m_PageScrollTarget[0], -600.0f) << "no auto-scroll";
    EXPECT_FALSE(Drew(Out, 429, Offset)) << "no anchor";
    EXPECT_FALSE(WasPlaced(Panel, 14)) << "no selection text";
    for (int32 N : {13, 15, 17})
        EXPECT_TRUE(WasPlaced(Panel, N)) << "label or value " << N;
    for (int32 N : {11, 12, 16})
        EXPECT_TRUE(WasPlaced(Panel, N)) << "fixed text " << N;
    for (int32 Id : {554, 97, 98, 685, 686, 687})
        EXPECT_TRUE(Drew(Out, Id, Offset)) << "image " << Id;
    EXPECT_EQ(BarTiles(Out, 0).size(), 1u) << "the track";
    EXPECT_EQ(BarTiles(Out, 1).size(), 3u) << "the thumb";
    EXPECT_EQ(Out.SlotCounter, 1000 + PageSlots);
}

TEST_F(DaxMenuInfoSettingPageSystemTest, TheFixedTextsAndImagesShowWhetherOrNotThePageIsActive)
{
    for (int32 Active : {0, 1})
    {
        SCOPED_TRACE(Active);
        for (int32 Id : FixedImages)
        {
            const FPageDraw Out = Draw(Active, 1, Into(Id));
            EXPECT_TRUE(Drew(Out, Id, Into(Id))) << Id;
            // Drawn through their own materials: no copy slot is taken.
            EXPECT_EQ(Out.SlotCounter, 1000 + PageSlots);
        }
        for (int32 N : FixedTexts)
        {
            Draw(Active, 1, Into(Panel->OwnedTexts[size_t(N)].Value2));
            EXPECT_TRUE(WasPlaced(Panel, N)) << N;
        }
    }
}

TEST_F(DaxMenuInfoSettingPageSystemTest, RowFiveBringsItsGroupUpAndRowOneBringsTheTopBack)
{
    Panel->m_PageScrollTarget[0] = 0.0f;
    Draw(1, 5);
    const float Target = BottomTarget(ContentBottom);
    EXPECT_LT(Target, 0.0f);
    EXPECT_FLOAT_EQ(Panel->m_PageScrollTarget[0], Target);
    // Rows 5 to 7 come into view together: the group's top stays in the area.
    EXPECT_GE(Target + TopOf(ContentBottom) - TopOf(ContentTop), 0.0f);
    // Row 6 of the same group, already in view: the target stays.
    Draw(1, 6, {0.0f, Target});
    EXPECT_FLOAT_EQ(Panel->m_PageScrollTarget[0], Target);
    Draw(1, 1, {0.0f, Target});
    EXPECT_FLOAT_EQ(Panel->m_PageScrollTarget[0], 0.0f) << "widget 509 meets the area's top";
    // The selected row's extra offset moves its group with it.
    Panel->m_PageScrollTarget[0] = 0.0f;
    Draw(1, 3, {0.0f, 0.0f}, {0.0f, 100.0f});
    EXPECT_FLOAT_EQ(Panel->m_SelectedRowOffset[0], 100.0f);
    EXPECT_FLOAT_EQ(Panel->m_PageScrollTarget[0], BottomTarget(12) - 100.0f);
}

TEST_F(DaxMenuInfoSettingPageSystemTest, TheScrollBarFollowsThePageScroll)
{
    const float H = VisibleHeight();
    const float C = BottomOf(ContentBottom) - TopOf(ContentTop);
    const FVector2D O = AreaOrigin();
    const float R = AreaRight();
    const float Thumb = std::trunc(H / C * H);
    // Scroll, up arrow and down arrow materials.
    const struct
    {
        float Scroll;
        int32 Up, Down;
    } Cases[] = {{0.0f, 4, 3}, {-(C - H) / 2.0f, 2, 3}, {-(C - H), 2, 4}};
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Scroll);
        for (int32 Active : {0, 1})
        {
            const FPageDraw Out = Draw(Active, -1, {0.0f, Case.Scroll});
            const float T = O.Y + std::fabs(Case.Scroll / C) * H;
            ASSERT_EQ(BarTiles(Out, 0).size(), 1u);
            const FPageTile Track = BarTiles(Out, 0)[0];
            EXPECT_FLOAT_EQ(Track.X, R + 9.0f);
            EXPECT_FLOAT_EQ(Track.Y, O.Y);
            EXPECT_FLOAT_EQ(Track.W, 2.0f);
            EXPECT_FLOAT_EQ(Track.H, std::trunc(H));
            const std::vector<FPageTile> Pieces = BarTiles(Out, 1);
            ASSERT_EQ(Pieces.size(), 3u);
            EXPECT_NEAR(Pieces[0].Y, T, 0.01f);
            EXPECT_NEAR(Pieces[1].H, Thumb - 6.0f, 0.01f);
            EXPECT_NEAR(Pieces[2].Y, T + Thumb - 3.0f, 0.01f);
            EXPECT_FLOAT_EQ(Pieces[0].X, R + 8.0f);
            EXPECT_EQ(BarMaterialAt(Out, R + 2.0f, O.Y - 18.0f), Case.Up);
            EXPECT_EQ(BarMaterialAt(Out, R + 2.0f, O.Y + H + 2.0f), Case.Down);
        }
    }
}

TEST_F(DaxMenuInfoSettingPageSystemTest, ContentNoTallerThanTheAreaFillsTheTrackWithBothEndMarks)
{
    Canvas = std::make_unique<FCanvas>(&Target);
    Panel->m_PageScroll[0] = 0.0f;
    // The first group alone as the content: shorter than the area.
    Panel->DrawPageScrollBar(Canvas.get(), ContentTop, ContentTop, {0.0f, 0.0f});
    FPageDraw Out;
    Out.Tiles = Tiles();
    const float H = VisibleHeight();
    const FVector2D O = AreaOrigin();
    const std::vector<FPageTile> Pieces = BarTiles(Out, 1);
    ASSERT_EQ(Pieces.size(), 3u);
    EXPECT_FLOAT_EQ(Pieces[0].Y, O.Y);
    EXPECT_FLOAT_EQ(Pieces[1].H, std::trunc(H) - 6.0f);
    EXPECT_FLOAT_EQ(Pieces[2].Y, O.Y + std::trunc(H) - 3.0f);
    EXPECT_EQ(BarMaterialAt(Out, AreaRight() + 2.0f, O.Y - 18.0f), 4);
    EXPECT_EQ(BarMaterialAt(Out, AreaRight() + 2.0f, O.Y + H + 2.0f), 4);
    EXPECT_EQ(BarTiles(Out, 2).size() + BarTiles(Out, 3).size(), 0u);
}

TEST_F(DaxMenuInfoSettingPageSystemTest, MissingMeasuresTakeTheirDefaultsOrSkipTheirPiece)
{
    // Without the visible area: no bar; the auto-scroll measures 496.
    Panel->ChildWidgets.clear();
    Panel->AddChildWidget(PAGE_VISIBLE_AREA, nullptr);
    Panel->m_PageScrollTarget[0] = 0.0f;
    FPageDraw Out = Draw(1, 5);
    for (int32 N = 0; N < 5; ++N)
        EXPECT_TRUE(BarTiles(Out, N).empty()) << N;
    EXPECT_FLOAT_EQ(Panel->m_PageScrollTarget[0], 496.0f - (BottomOf(ContentBottom) - TopOf(ContentTop)));

    // Without the selected row's scroll widget: no auto-scroll; without the
    // content bottom the bar measures to 400.
    Panel->ChildWidgets.clear();
    Panel->AddChildWidget(ContentBottom, nullptr);
    Panel->m_PageScrollTarget[0] = -7.0f;
    Out = Draw(1, 6);
    EXPECT_FLOAT_EQ(Panel->m_PageScrollTarget[0], -7.0f);
    EXPECT_EQ(Out.CursorWidget, 5241);
    const float H = VisibleHeight();
    const float C = std::max(H, std::fabs(400.0f - TopOf(ContentTop)));
    ASSERT_EQ(BarTiles(Out, 1).size(), 3u);
    EXPECT_NEAR(BarTiles(Out, 1)[1].H, std::trunc(H / C * H) - 6.0f, 0.01f);

    // Without the content top: the group measured from 0; its top above the
    // area pulls the target down to it.
    Panel->ChildWidgets.clear();
    Panel->AddChildWidget(ContentTop, nullptr);
    Panel->m_PageScrollTarget[0] = -2000.0f;
    Draw(1, 3);
    EXPECT_FLOAT_EQ(Panel->m_PageScrollTarget[0], -TopOf(12));
}

TEST_F(DaxMenuInfoSettingPageSystemTest, AMissingBarMaterialLeavesOnlyItsPieceOut)
{
    UMaterialInstanceConstant* End = BarMaterial(4);
    ASSERT_NE(End, nullptr);
    ASSERT_TRUE(End->Rename(FName(TEXT("me1v_scroll_end01_v101_away"))));
    Menu->Resources.ForgetScrollBarMaterial(4);
    const FPageDraw Out = Draw(1, -1);
    ASSERT_TRUE(End->Rename(FName(PageScrollBarNames[4])));
    const FVector2D O = AreaOrigin();
    EXPECT_EQ(BarMaterialAt(Out, AreaRight() + 2.0f, O.Y - 18.0f), -1) << "the end mark at the top is left out";
    EXPECT_EQ(BarMaterialAt(Out, AreaRight() + 2.0f, O.Y + VisibleHeight() + 2.0f), 3);
    EXPECT_EQ(BarTiles(Out, 0).size(), 1u);
    EXPECT_EQ(BarTiles(Out, 1).size(), 3u);
}

TEST_F(DaxMenuInfoSettingPageSystemTest, SwitchRowTwoShowsTheHalvesOfItsBit)
{
    // Lamp A 521 and lamp B 523: the right half is U 0.5.
    for (const auto& [Bits, AU, BU] : {std::tuple{0, 0.5f, 0.0f}, std::tuple{1, 0.0f, 0.5f},
                                       std::tuple{~1, 0.5f, 0.0f}})
    {
        SCOPED_TRACE(Bits);
        Panel->m_SystemSwitches = Bits;
        Draw(1, -1);
        const float U[2] = {TileUAt(521), TileUAt(523)};
        EXPECT_FLOAT_EQ(U[0], AU) << "lamp A";
        EXPECT_FLOAT_EQ(U[1], BU) << "lamp B";
    }
}
} // namespace
