// The settings screen's pad page drawn over the content's scene 45 with the
// settings screen open: which row a cursor row selects, what an inactive
// page leaves out, the notes by key-signal style, the analog rows' own
// highlight, the reset row's boxes, the auto-scroll and the copy slots the
// page takes.
#include "Tests/Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSettingPanelMainTestKit.h"

#include "Development/Src/QuorGame/Window/PellUIWidgets.h"

#include <array>
#include <utility>
#include <vector>

namespace
{
// This index picks the page in m_Page and its entry in the per-page arrays m_PageScrollTarget and
// m_SelectedRowOffset.
constexpr int32 PadPage = 3;
// The tests check how far the page advances the counter from here, so a page that reset it instead
// of adding to it would fail.
constexpr int32 FirstSlot = 4000;
// 2 pull-down rows x 4, 45 one-box rows x 4, the reset row 13; the page's
// own images and the analog rows take none.
constexpr int32 PageSlots = 2 * 4 + 45 * 4 + 13;

// Draw stores the tiles and offsets of one page draw and ImageTiles reads them back, so Drew and
// Placed answer for the last Draw only. A test that needs two states must draw twice and query in
// between.
class DaxMenuInfoSettingPagePadTest : public FSettingPanelMainTest
{
protected:
    // A failed ASSERT here keeps the test body from running, so the tests use Panel without
    // checking it again.
    void SetUp() override
    {
        FSettingPanelMainTest::SetUp();
        Ctrl = OpenScreen();
        ASSERT_NE(Ctrl, nullptr);
        Panel = Ctrl->GetMainPanel();
        ASSERT_NE(Panel, nullptr);
        Panel->m_Page = PadPage;
        Panel->m_PanelFlags = 0;
        Panel->m_InputDeviceType = 0;
        Panel->m_PadColumn = 0;
        Panel->m_PageScrollTarget[PadPage] = 0.0f;
        // Read before SetBand overwrites it. The slot counter test puts this band back to let rows
        // fall outside it.
        RealBand = {Panel->m_FadeBand[0], Panel->m_FadeBand[1], Panel->m_FadeBand[2], Panel->m_FadeBand[3]};
        // The whole page inside the band: every widget drawn at full alpha;
        // at a quarter of the layout's size it fits the target, where the
        // canvas keeps its tiles.
        SetBand({-1.0e5f, -0.9e5f, 0.9e5f, 1.0e5f});
        // These are globals that outlive the fixture, which is why TearDown resets the layout.
        GScreenScaleX = GScreenScaleY = Scale;
        GScreenOffsetX = GScreenOffsetY = 0.0f;
    }
    void TearDown() override
    {
        ResetScreenLayout();
        FSettingPanelMainTest::TearDown();
    }

    void SetBand(const std::array<float, 4>& Band)
    {
        for (int32 I = 0; I < 4; ++I)
            Panel->m_FadeBand[I] = Band[size_t(I)];
    }

    // Slot goes into the draw and comes back advanced. Cursor -1 and a zero Offset are what
    // remains when no row is selected, so the tests read them as "not written".
    struct FOut
    {
        int32 Slot = FirstSlot;
        int32 Cursor = -1;
        FVector2D Offset{0.0f, 0.0f};
    };
    // One call of the page, its texts unplaced first.
    FOut Draw(int32 Active, int32 Row, FVector2D PageOffset = {0.0f, 0.0f}, FVector2D ExtraOffset = {0.0f, 0.0f})
    {
        // Without this, a text placed by an earlier Draw of the same test would still count as
        // placed. The range covers the text numbers these tests ask about.
        for (int32 N = 375; N <= 579; ++N)
            Messages().SetTextPosition(Panel->GetTextHandle(N), 0.0f, PELLMENUSCREEN_TEXT_START_Y);
        Panel->m_PadRow = Row;
        // The page adds both offsets to its selected row, so the sums are kept for ImageTiles to
        // look in the same place.
        Offset = PageOffset.Y + ExtraOffset.Y;
        OffsetX = PageOffset.X + ExtraOffset.X;
        // A new canvas holds no tiles of the draw before, so a highlight that has since gone
        // cannot be found again.
        Canvas = std::make_unique<FCanvas>(&Target);
        FOut Out;
        Panel->DrawPadPage(Canvas.get(), Active, Out.Slot, PageOffset, ExtraOffset, Out.Offset, Out.Cursor);
        Tiles = Glyphs();
        return Out;
    }
    // The tiles of image Id at its place, moved as the last draw moved it.
    std::vector<FDrawnGlyph> ImageTiles(int32 Id)
    {
        // A missing widget fails the test by itself. Otherwise EXPECT_FALSE(Drew(Id)) would pass
        // on an id that the scene does not have.
        const UUIObject* Widget = Panel->FindChildWidget(Id);
        EXPECT_NE(Widget, nullptr) << "widget " << Id;
        if (!Widget)
            return {};
        // The place is in layout units: the offset is added first and the sum is scaled. A widget
        // at y 400 drawn with an offset of 200 is looked for at (400 + 200) * 0.25 = 150, with its
        // size quartered too.
        const FVector2D At = Panel->GetWidgetPlace(Widget, DAXSETTINGMAIN_ROOT);
        return TilesAt(Tiles, (At.X + OffsetX) * Scale, (At.Y + Offset) * Scale, Widget->Size.X * Scale,
                       Widget->Size.Y * Scale);
    }
    bool Drew(int32 Id) { return !ImageTiles(Id).empty(); }
    bool Placed(int32 N) const { return WasPlaced(Panel, N); }
    const UPellUIAnimPanel* Measure(int32 Id) { return Cast<UPellUIAnimPanel>(Panel->FindChildWidget(Id)); }
    // The 496 used without widget 626 is the same height the system page tests expect of the
    // auto-scroll when that widget is missing.
    float VisibleHeight()
    {
        const UPellUIAnimPanel* Area = Measure(626);
        return Area ? Area->Size.Y : 496.0f;
    }

    static constexpr float Scale = 0.25f;
    UDaxMenuInfoSettingPanelMain* Panel = nullptr;
    std::vector<FDrawnGlyph> Tiles;
    float Offset = 0.0f;
    float OffsetX = 0.0f;
    std::array<float, 4> RealBand{};
};

// The page's rows run from 69 to 118, so 68 and 119 test both edges. The others are no row at all
// or numbers far from the page.
TEST_F(DaxMenuInfoSettingPagePadTest, RowsOfAnotherPageOrNoneSelectNothing)
{
    const int32 Anchors[] = {2640, 2653, 3848, 3563, 2658, 2663, 5289, 4098, 4367, 4439, 4401};
    // Texts shown only while their row is selected.
    const int32 SelectedTexts[] = {377, 415, 451, 454, 458, 579};
    for (const int32 Row : {-1, 0, 1, 68, 119, 137, 500})
    {
        // A value other than 0, so that both a reset to the top and an auto-scroll would show as a
        // change.
        Panel->m_PageScrollTarget[PadPage] = -123.0f;
        // With the page moved by 40, an offset output of 0 proves that it was left alone rather
        // than written with the page's offset.
        const FOut Out = Draw(1, Row, {0.0f, 40.0f});
        EXPECT_EQ(Out.Cursor, -1) << "row " << Row;
        EXPECT_FLOAT_EQ(Out.Offset.X, 0.0f);
        EXPECT_FLOAT_EQ(Out.Offset.Y, 0.0f);
        EXPECT_FLOAT_EQ(Panel->m_PageScrollTarget[PadPage], -123.0f) << "row " << Row;
        // 2 * 4 + 45 * 4 + 13 = 201 slots, so the counter ends at 4201 even with nothing selected.
        EXPECT_EQ(Out.Slot, FirstSlot + PageSlots) << "row " << Row;
        for (int32 Anchor : Anchors)
            EXPECT_FALSE(Drew(Anchor)) << "anchor " << Anchor << " row " << Row;
        for (int32 N : SelectedTexts)
            EXPECT_FALSE(Placed(N)) << "text " << N << " row " << Row;
        EXPECT_TRUE(Placed(376)) << "the labels always";
        EXPECT_TRUE(Placed(573));
    }
}

// The cases take the first and last row and rows on both sides of each change of row kind, such as
// 86 to 89 around the two analog rows.
TEST_F(DaxMenuInfoSettingPagePadTest, EachRowHandsOutItsOwnCursorWidgetAndTheOffsets)
{
    // The row, the widget the cursor sits on, the text only its selection shows (-1 none).
    struct FCase
    {
        int32 Row, Cursor, SelectionText;
    };
    for (const FCase& C : {FCase{69, 2640, 377}, FCase{70, 2653, -1}, FCase{71, 3848, -1}, FCase{78, 3715, 415},
                           FCase{86, 3563, -1}, FCase{87, 2658, 451}, FCase{88, 2663, 454}, FCase{89, 5289, 458},
                           FCase{96, 5415, 486}, FCase{97, 4098, -1}, FCase{109, 3870, -1}, FCase{110, 4367, -1},
                           FCase{115, 4272, -1}, FCase{116, 4439, -1}, FCase{117, 4420, -1}, FCase{118, 4401, 579}})
    {
        // No draw here gives -1, so finding 11 afterwards shows that this draw wrote it.
        Panel->m_SelectedRowOffset[PadPage] = -1.0f;
        Panel->m_PageScrollTarget[PadPage] = 200.0f;
        // The two offsets go to different places: the cursor gets the sum, 200 + 11 = 211, while
        // m_SelectedRowOffset keeps the extra 11 alone.
        const FOut Out = Draw(1, C.Row, {0.0f, 200.0f}, {7.0f, 11.0f});
        EXPECT_EQ(Out.Cursor, C.Cursor) << "row " << C.Row;
        EXPECT_FLOAT_EQ(Out.Offset.X, 7.0f) << "row " << C.Row;
        EXPECT_FLOAT_EQ(Out.Offset.Y, 211.0f) << "the page offset plus the extra offset, row " << C.Row;
        EXPECT_FLOAT_EQ(Panel->m_SelectedRowOffset[PadPage], 11.0f) << "row " << C.Row;
        EXPECT_TRUE(Drew(C.Cursor)) << "its highlight, row " << C.Row;
        if (C.SelectionText != -1)
        {
            EXPECT_TRUE(Placed(C.SelectionText)) << "row " << C.Row;
        }
        EXPECT_EQ(Placed(377), C.Row == 69) << "row 70 has no selection text of its own, row " << C.Row;
        EXPECT_EQ(Out.Slot, FirstSlot + PageSlots);
    }
}

TEST_F(DaxMenuInfoSettingPagePadTest, AnInactivePageDrawsItsRowsButNoSelection)
{
    for (const int32 Row : {69, 71, 87, 118})
    {
        // Far from the top, so a scroll back to row 69 would be noticed.
        Panel->m_PageScrollTarget[PadPage] = -2000.0f;
        const FOut Out = Draw(0, Row);
        EXPECT_EQ(Out.Cursor, -1) << "row " << Row;
        EXPECT_FLOAT_EQ(Panel->m_PageScrollTarget[PadPage], -2000.0f) << "no auto-scroll, row " << Row;
        for (int32 Highlight : {2640, 3848, 2658, 4401})
            EXPECT_FALSE(Drew(Highlight)) << Highlight << " row " << Row;
        for (int32 N : {377, 451, 579})
            EXPECT_FALSE(Placed(N)) << N << " row " << Row;
        // Labels, values, boxes, first notes, fixed texts and images show.
        for (int32 N : {375, 376, 378, 379, 380, 383, 384, 385, 386, 448, 449, 450, 539, 564, 573, 575, 578})
            EXPECT_TRUE(Placed(N)) << N << " row " << Row;
        for (int32 Id : {2642, 2629, 2626, 2665, 2666, 2667, 3831, 3843, 3841, 4403, 4394, 4379})
            EXPECT_TRUE(Drew(Id)) << Id << " row " << Row;
        EXPECT_EQ(Out.Slot, FirstSlot + PageSlots);
    }
}

// The busy flag takes away only the selected row's note. The highlight, the cursor output and the
// auto-scroll must come out the same with and without it.
TEST_F(DaxMenuInfoSettingPagePadTest, AnAnalogRowKeepsItsHighlightWhileASubWindowIsOpen)
{
    // Scroll targets are measured from the top of widget 2630, not from the top of the layout.
    const float TopOfContent = Measure(2630)->Position.Y;
    struct FCase
    {
        int32 Row, Highlight, Note, Group;
    };
    for (const FCase& C : {FCase{87, 2658, 451, 2655}, FCase{88, 2663, 454, 2660}})
        for (const int32 Busy : {0, DAXSETTINGMAIN_FLAG_BUSY})
        {
            Panel->m_PanelFlags = Busy;
            // Scrolled far past the row: the auto-scroll brings its group's top
            // to the top of the area.
            Panel->m_PageScrollTarget[PadPage] = -5000.0f;
            const FOut Out = Draw(1, C.Row, {0.0f, 0.0f}, {0.0f, 6.0f});
            EXPECT_EQ(Out.Cursor, C.Highlight) << "row " << C.Row << " busy " << Busy;
            EXPECT_TRUE(Drew(C.Highlight)) << "row " << C.Row << " busy " << Busy;
            EXPECT_EQ(Placed(C.Note), Busy == 0) << "row " << C.Row << " busy " << Busy;
            EXPECT_FLOAT_EQ(Panel->m_SelectedRowOffset[PadPage], 6.0f);
            // The extra offset moves the group, so it counts in the target. A group 300 below the
            // content top with the extra 6 gives -(300 + 6) = -306.
            EXPECT_FLOAT_EQ(Panel->m_PageScrollTarget[PadPage], -(Measure(C.Group)->Position.Y + 6.0f - TopOfContent))
                << "row " << C.Row;
        }
}

TEST_F(DaxMenuInfoSettingPagePadTest, NotesFollowTheKeySignalStyle)
{
    // The row, its first note and second note (-1 none in the table).
    struct FRow
    {
        int32 Row, First, Second;
    };
    // For these rows style 2 swaps the notes: the first shows under every other style, selected or
    // not, and the second only under style 2 on the selected row.
    const FRow Required[] = {{71, 385, 387}, {77, 409, 411}, {97, 488, 490}, {110, 541, 543}, {117, 570, 572}};
    // Keys that may stay unassigned: the first notes these rows are bound to never show.
    const FRow Optional[] = {{78, 413, 415}, {79, 417, 419}, {89, 456, 458}, {96, 484, 486}};
    // 7 stands for a value outside 0 to 2 and must behave like 0 and 1, since only 2 is a case of
    // its own.
    for (const int32 Device : {0, 1, 2, 7})
        for (const int32 Selected : {0, 1})
        {
            Panel->m_InputDeviceType = Device;
            for (const FRow& R : Required)
            {
                // Row -1 selects nothing while the page stays active, so only the selection
                // differs between the two draws.
                Draw(1, Selected ? R.Row : -1);
                EXPECT_EQ(Placed(R.First), Device != 2) << "row " << R.Row << " device " << Device;
                EXPECT_EQ(Placed(R.Second), Device == 2 && Selected)
                    << "row " << R.Row << " device " << Device << " selected " << Selected;
            }
            for (const FRow& R : Optional)
            {
                Draw(1, Selected ? R.Row : -1);
                EXPECT_FALSE(Placed(R.First)) << "row " << R.Row << " device " << Device;
                EXPECT_EQ(Placed(R.Second), Selected == 1) << "row " << R.Row << " device " << Device;
            }
        }
    // A sub-window hides the second note of the selected row.
    Panel->m_InputDeviceType = 2;
    // Style 2 with row 71 selected showed note 387 in the loop above, so its absence now comes
    // from the flag alone.
    Panel->m_PanelFlags = DAXSETTINGMAIN_FLAG_BUSY;
    const FOut Out = Draw(1, 71);
    EXPECT_FALSE(Placed(387));
    EXPECT_EQ(Out.Cursor, 3848) << "the outputs still";
}

TEST_F(DaxMenuInfoSettingPagePadTest, TheResetRowHighlightsTheBoxUnderTheColumn)
{
    // Piece 1 of each box.
    const int32 Pieces[4] = {4396, 4391, 4386, 4381};
    // Drawn with no row selected to record each box's plain colour, which the loop below compares
    // against.
    Draw(1, -1);
    std::array<FLinearColor, 4> Plain;
    for (int32 I = 0; I < 4; ++I)
    {
        const std::vector<FDrawnGlyph> T = ImageTiles(Pieces[I]);
        // Exactly one tile is required, because T[0] is read next and a second tile at the same
        // place would make its colour ambiguous.
        ASSERT_EQ(T.size(), 1u) << "box " << I;
        Plain[size_t(I)] = T[0].Color;
    }
    // 0 and 3 are the first and last box. 5 matches none of the four, so every box must keep its
    // plain colour while the row still counts as selected.
    for (const int32 Column : {0, 3, 5})
    {
        Panel->m_PadColumn = Column;
        const FOut Out = Draw(1, 118);
        EXPECT_EQ(Out.Cursor, 4401);
        for (int32 I = 0; I < 4; ++I)
        {
            const std::vector<FDrawnGlyph> T = ImageTiles(Pieces[I]);
            ASSERT_EQ(T.size(), 1u);
            // The colour equals the plain one for every box but the one under the column: with
            // column 3, boxes 0 to 2 match and box 3 differs.
            EXPECT_EQ(T[0].Color == Plain[size_t(I)], I != Column) << "box " << I << " column " << Column;
        }
        EXPECT_TRUE(Placed(578));
        EXPECT_TRUE(Placed(579)) << "its selection text";
    }
}

// The scroll moves as little as needed: a row above the area is brought to its top, one below to
// its bottom, and one already inside leaves the target as it is.
TEST_F(DaxMenuInfoSettingPagePadTest, TheAutoScrollBringsTheLastRowToTheBottomAndTheFirstBackToTheTop)
{
    const UPellUIAnimPanel* Top = Measure(2630);
    const UPellUIAnimPanel* Bottom = Measure(4373);
    ASSERT_NE(Top, nullptr);
    ASSERT_NE(Bottom, nullptr);
    const float H = VisibleHeight();
    const float ContentHeight = Bottom->Position.Y + Bottom->Size.Y - Top->Position.Y;
    // If the content fitted the area, the target below would not be negative and the test would
    // show no scrolling.
    ASSERT_GT(ContentHeight, H) << "the page is taller than its visible area";

    Draw(1, 118);
    // The target is negative when content lies below the area: a height of 496 and content of 2000
    // would give 496 - 2000 = -1504.
    EXPECT_FLOAT_EQ(Panel->m_PageScrollTarget[PadPage], H - ContentHeight);
    const float End = Panel->m_PageScrollTarget[PadPage];
    // Both the target and the page offset stand at End, as after a finished scroll.
    Draw(1, 117, {0.0f, End});
    EXPECT_FLOAT_EQ(Panel->m_PageScrollTarget[PadPage], End) << "a row inside the area leaves it";
    Draw(1, 69, {0.0f, End});
    EXPECT_FLOAT_EQ(Panel->m_PageScrollTarget[PadPage], 0.0f);

    // A row above the area comes to its top, one below to its bottom.
    const UPellUIAnimPanel* Row80 = Measure(3832 - 19 * 9);
    // The id is 3832 - 171 = 3661. Ids fall by 19 per row here, as the cursor widgets of rows 71
    // (3848) and 78 (3715) show: 7 * 19 = 133.
    ASSERT_NE(Row80, nullptr);
    Panel->m_PageScrollTarget[PadPage] = End;
    Draw(1, 80, {0.0f, End});
    // Coming from the end, row 80 lies above the area, so its top decides the target.
    EXPECT_FLOAT_EQ(Panel->m_PageScrollTarget[PadPage], -(Row80->Position.Y - Top->Position.Y));
    Panel->m_PageScrollTarget[PadPage] = 0.0f;
    Draw(1, 80);
    // Coming from the top, row 80 lies below the area, so its bottom edge decides and the height H
    // enters the sum.
    EXPECT_FLOAT_EQ(Panel->m_PageScrollTarget[PadPage], H - (Row80->Position.Y + Row80->Size.Y - Top->Position.Y));
}

TEST_F(DaxMenuInfoSettingPagePadTest, AMissingContentTopSkipsTheAutoScrollAndAMissingImageOnlyItself)
{
    // The content top, an own image and an analog highlight taken out of the scene.
    std::vector<std::pair<UUIObject*, int32>> Taken;
    for (int32 Id : {2630, 2642, 2658})
    {
        UUIObject* Widget = Panel->FindChildWidget(Id);
        ASSERT_NE(Widget, nullptr) << Id;
        Taken.push_back({Widget, Id});
        // Changing the id makes a lookup miss the widget while the scene still holds it, so it can
        // be put back afterwards.
        Widget->WidgetId = 90000 + Id;
    }
    // The widgets were just looked up under their old ids, and ChildWidgets would go on handing
    // them out. Clearing it makes the page search again.
    Panel->ChildWidgets.clear();
    // Row 118 keeps its own highlight, while row 87 loses its highlight 2658 and must still report
    // that id as the cursor widget.
    for (const int32 Row : {118, 87})
    {
        Panel->m_PageScrollTarget[PadPage] = 0.0f;
        const FOut Out = Draw(1, Row);
        EXPECT_FLOAT_EQ(Panel->m_PageScrollTarget[PadPage], 0.0f) << "row " << Row;
        EXPECT_EQ(Out.Cursor, Row == 118 ? 4401 : 2658) << "the outputs still";
        EXPECT_EQ(Out.Slot, FirstSlot + PageSlots);
        EXPECT_TRUE(Placed(375)) << "the rest of the page";
        EXPECT_TRUE(Placed(449));
        EXPECT_TRUE(Drew(2629));
    }
    for (const auto& [Widget, Id] : Taken)
        Widget->WidgetId = Id;
    // Cleared again so that lookups made while the ids were changed do not outlast them.
    Panel->ChildWidgets.clear();
}

// A row must take its slots even when it is not drawn. Otherwise scrolling or selecting would
// shift the slots of the rows after it.
TEST_F(DaxMenuInfoSettingPagePadTest, TheSlotCounterAdvancesTheSameForDrawnAndHiddenRows)
{
    struct FCase
    {
        int32 Active, Row, Busy, Device;
        float PageY;
        bool bRealBand;
    };
    // The cases vary selection, flag, style and scroll. Offsets of 4000 and -90000 under the real
    // band push the page far out of view, and the count must still be 201.
    for (const FCase& C : {FCase{0, -1, 0, 0, 0.0f, false}, FCase{1, 71, 0, 0, 0.0f, false},
                           FCase{1, 87, DAXSETTINGMAIN_FLAG_BUSY, 2, 0.0f, false}, FCase{1, 118, 0, 2, 0.0f, true},
                           FCase{1, 90, 0, 1, -1200.0f, true}, FCase{0, 70, 0, 0, 4000.0f, true},
                           FCase{1, 69, DAXSETTINGMAIN_FLAG_BUSY, 0, -90000.0f, true}})
    {
        // Set anew for each case, since the case before may have left the other band in place.
        SetBand(C.bRealBand ? RealBand : std::array<float, 4>{-1.0e5f, -0.9e5f, 0.9e5f, 1.0e5f});
        Panel->m_PanelFlags = C.Busy;
        Panel->m_InputDeviceType = C.Device;
        Panel->m_PageScrollTarget[PadPage] = C.PageY;
        const FOut Out = Draw(C.Active, C.Row, {0.0f, C.PageY});
        EXPECT_EQ(Out.Slot, FirstSlot + PageSlots) << "row " << C.Row << " page y " << C.PageY;
    }
}
} // namespace
