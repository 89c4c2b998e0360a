// The settings pull-down over the content's scene 45 (eight rows of 30 in a
// window of 240, a root 256 high): what an empty list, a short and a long
// list draw, the top row the cursor gives, the glide, the fade band, the
// shared cursor, the anchor's limits, the two text sets and the item limit.
#include "Tests/Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSettingPanelMainTestKit.h"

#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSettingPanelPulldown.h"
#include "Development/Src/QuorGame/Window/PellUIList.h"
#include "Platform/Engine/MaterialInstance.h"

#include <cmath>

namespace
{
constexpr float RowH = 30.0f;
constexpr int32 Rows = 8;
// The window holds exactly its rows, 8 * 30 = 240. Shorter lists are measured against this height:
// three rows take 90, so their bottom edge moves by 90 - 240 = -150.
constexpr float WindowH = 240.0f;
// Places relative to the root 61 (the anchor): the window piece 50, the
// bottom edge 53, the first row's text and highlight, the cursor marker.
constexpr float WindowX = -392.0f, WindowY = 8.0f, WindowW = 384.0f;
// The bottom edge begins where the window ends, 8 + 240 = 248, and its own 8 bring the total to
// 256, the root's height. These numbers have to change together.
constexpr float BottomY = 248.0f, EdgeH = 8.0f;
// The highlight covers 364 of the window's 384, which leaves 20 on the right for the scroll bar.
// The text begins 2 below the top of the highlight.
constexpr float TextY = 10.0f, HighlightY = 8.0f, HighlightW = 364.0f;
// 23 is the middle of the first row's highlight, 8 + 30 / 2. The marker therefore reaches the
// band's limits at other scroll offsets than the bar does.
constexpr float MarkerX = -390.0f, MarkerY = 23.0f;

// Opens the settings screen and then drives the pull-down by hand: Fill gives the items, Open
// brings it to its open state and DrawPulldown draws it alone. Afterwards texts are judged by
// their stored place and alpha, images by the tiles on the canvas, and the shared cursor by
// CursorPlaces.
class DaxMenuInfoSettingPanelPulldownTest : public FSettingPanelMainTest
{
protected:
    void SetUp() override
    {
        FSettingPanelMainTest::SetUp();
        // A material found by name is reused and a missing one is made, so a later test in the
        // same process does not construct a second object under the same name. This happens before
        // the screen is opened.
        for (const TCHAR* Name :
             {TEXT("me1v_scroll_bar01_v101"), TEXT("me1v_scroll_bar02_v101"), TEXT("me1v_scroll_tri01_v101"),
              TEXT("me1v_scroll_tri01_v102"), TEXT("me1v_scroll_end01_v101")})
            if (!StaticFindObject(UMaterialInstanceConstant::StaticClass(),
                                  CreatePackage(TEXT("MENU_9000_00_INTER")), Name))
                ConstructObject<UMaterialInstanceConstant>(UMaterialInstanceConstant::StaticClass(),
                                                           CreatePackage(TEXT("MENU_9000_00_INTER")),
                                                           FName(Name));
        Ctrl = OpenScreen();
        ASSERT_NE(Ctrl, nullptr);
        // The recorder takes the place of the cursor link. DrawPulldown empties CursorPlaces
        // first, so its size tells whether the last draw placed the cursor, and its entry tells
        // where.
        DaxMenuInfo_GetLinks().CursorPlaceAt = [this](UPellWindow*, float X, float Y) {
            CursorPlaces.push_back({X, Y});
        };
        Pulldown = Ctrl->GetPulldownPanel();
        ASSERT_NE(Pulldown, nullptr);
        List = Cast<UPellUIList>(Pulldown->FindChildWidget(DAXSETTINGPULLDOWN_LIST));
        ASSERT_NE(List, nullptr);
        // The constants above hold for eight rows only, so a scene with another count, or a
        // changed count left behind by another test, stops the test here.
        ASSERT_EQ(List->m_RowCount, Rows);
    }
    void TearDown() override
    {
        // One test shrinks the window to four rows, so the count is put back before the base class
        // takes the screen down. List is null when an ASSERT ended SetUp early, since TearDown
        // runs even then.
        if (List)
            List->m_RowCount = Rows;
        FSettingPanelMainTest::TearDown();
    }

    // A list of Count items "0", "1", ... in the set of Mode, shown open as
    // the controller shows it, the cursor and anchor given.
    void Open(int32 Count, int32 Cursor = 0, FVector2D Anchor = {900.0f, 200.0f}, int32 Mode = 1)
    {
        // The items go in before the state is requested, so the pull-down opens with its list
        // already filled.
        Fill(Count, Mode);
        Ctrl->PulldownCursor = Cursor;
        Ctrl->RequestState(DAXSETTING_STATE_PULLDOWN);
        UntilOpen(Pulldown);
        // Set a second time because frames have run in UntilOpen. The next draw must see exactly
        // the values given, even a cursor such as 7 in a list of five.
        Ctrl->PulldownCursor = Cursor;
        Ctrl->PulldownAnchor = Anchor;
    }
    void Fill(int32 Count, int32 Mode = 1)
    {
        // ResetList both empties the list and chooses the text set: mode 1 uses the texts from
        // index 0, mode 0 those from index 101.
        Pulldown->ResetList(Mode);
        for (int32 I = 0; I < Count; ++I)
            Pulldown->AddItemString(FString::Printf(TEXT("%d"), I));
    }
    // One draw of the pull-down alone, its texts first moved off.
    std::vector<FDrawnGlyph> DrawPulldown()
    {
        // Moving the texts to a known height first is what lets WasPlaced work: a text found
        // elsewhere after the draw was placed by this draw and not by an earlier one.
        for (const auto& Entry : Pulldown->OwnedTexts)
            Messages().SetTextPosition(Entry.Handle, 0.0f, PELLMENUSCREEN_TEXT_START_Y);
        Canvas = std::make_unique<FCanvas>(&Target);
        CursorPlaces.clear();
        Pulldown->Draw(Canvas.get());
        return Glyphs();
    }
    // The codes of text N; empty without a text.
    FPellCodes TextOf(int32 N) const
    {
        const FPellTextEntry* Entry = Text(N);
        return Entry ? Entry->Codes : FPellCodes();
    }
    const FPellTextEntry* Text(int32 N) const
    {
        // N is an index into OwnedTexts, not a handle or a text id. An index outside the table
        // gives null, which TextOf turns into empty codes.
        return N >= 0 && size_t(N) < Pulldown->OwnedTexts.size()
                   ? Messages().FindText(Pulldown->OwnedTexts[size_t(N)].Handle)
                   : nullptr;
    }
    bool WasPlaced(int32 N) const
    {
        // Compares with the height DrawPulldown parked the texts at, so the answer is meaningful
        // only after a DrawPulldown.
        const FPellTextEntry* Entry = Text(N);
        return Entry && Entry->OriginY != PELLMENUSCREEN_TEXT_START_Y;
    }
    // The text of row I as drawn: placed or not, where, its alpha.
    const FPellTextEntry* Row(int32 I) const
    {
        const int32 N = Pulldown->GetRowText(I);
        return WasPlaced(N) ? Text(N) : nullptr;
    }
    int32 RowsDrawn(int32 Count) const
    {
        int32 N = 0;
        for (int32 I = 0; I < Count; ++I)
            N += Row(I) ? 1 : 0;
        return N;
    }
    // Tiles at (X, Y) + the window and the anchor, of size W x H.
    std::vector<FDrawnGlyph> At(const std::vector<FDrawnGlyph>& Tiles, FVector2D Anchor, float X, float Y,
                                float W, float H) const
    {
        // X and Y are relative to the root, so the window's own place and the anchor are added
        // here. When the list is held back by the screen's limits, the caller passes the height it
        // is really drawn at as the anchor.
        return TilesAt(Tiles, Pulldown->X + Anchor.X + X, Pulldown->Y + Anchor.Y + Y, W, H);
    }

    UDaxMenuInfoSettingPanelPulldown* Pulldown = nullptr;
    UPellUIList* List = nullptr;
};

// The 202 texts are two sets of 101, a hundred items and one spare each. The first set has the
// indices 0 to 100, the second 101 to 201.
TEST_F(DaxMenuInfoSettingPanelPulldownTest, TheSceneGivesTheRowTextsTheBandAndTheRowStep)
{
    int32 Live = 0;
    for (const auto& Entry : Pulldown->OwnedTexts)
        Live += Entry.Handle > 0 ? 1 : 0;
    ASSERT_EQ(Pulldown->OwnedTexts.size(), 202u);
    EXPECT_EQ(Live, 202);
    EXPECT_EQ(Pulldown->OwnedTexts[0].Value2, DAXSETTINGPULLDOWN_FIRST_TEXT);
    EXPECT_EQ(Pulldown->OwnedTexts[101].Value2, DAXSETTINGPULLDOWN_SECOND_TEXT);
    EXPECT_EQ(TextOf(201), Unknown()) << "texts start as \"unknown\"";
    // Two ramps of 15 with full alpha between them: from -11 to 4 at the top and from 251 to 266
    // at the bottom. The fade test below divides by this 15.
    const float Band[4] = {-11.0f, 4.0f, 251.0f, 266.0f};
    for (int32 K = 0; K < 4; ++K)
        EXPECT_FLOAT_EQ(Pulldown->m_FadeBand[K], Band[K]) << K;
    EXPECT_FLOAT_EQ(Pulldown->GetRowHeight(List), RowH);
    EXPECT_EQ(Pulldown->GetLayer(), 9);
    // A second Init makes nothing more.
    Pulldown->Init();
    EXPECT_EQ(Pulldown->OwnedTexts.size(), 202u);
}

TEST_F(DaxMenuInfoSettingPanelPulldownTest, AnEmptyListOrNoControllerDrawsNothing)
{
    Open(0);
    EXPECT_TRUE(DrawPulldown().empty());
    EXPECT_TRUE(CursorPlaces.empty());

    // With three items the list does draw, which shows that the empty draw further down comes from
    // the lost controller handle and not from a lack of items.
    Fill(3);
    ASSERT_FALSE(DrawPulldown().empty());
    const int32 Handle = Info()->m_SettingCtrl;
    Info()->m_SettingCtrl = -1;
    EXPECT_TRUE(DrawPulldown().empty()) << "no settings controller";
    EXPECT_TRUE(CursorPlaces.empty());
    EXPECT_EQ(RowsDrawn(3), 0);
    // The checks since the handle was taken away are EXPECTs, so this line is reached even if one
    // fails, and TearDown finds the controller handle in place again.
    Info()->m_SettingCtrl = Handle;
}

// Up to eight items the window shrinks to the rows and has no scroll bar; from nine on it stays at
// 240. For three items the height is 90 and the bottom edge stands at 248 - 150 = 98, directly
// under the last row.
TEST_F(DaxMenuInfoSettingPanelPulldownTest, AListOfItsWindowDoesNotScrollOneMoreDoes)
{
    const FVector2D Anchor(900.0f, 200.0f);
    const struct
    {
        int32 Count;
        bool bScrolls;
    } Cases[] = {{3, false}, {Rows, false}, {Rows + 1, true}, {20, true}};
    for (const auto& C : Cases)
    {
        Open(C.Count, 0, Anchor);
        const std::vector<FDrawnGlyph> Tiles = DrawPulldown();
        // The window piece follows the rows; the bottom edge moves with it.
        const float Height = C.bScrolls ? WindowH : float(C.Count) * RowH;
        const float Shift = C.bScrolls ? 0.0f : float(C.Count) * RowH - WindowH;
        EXPECT_EQ(At(Tiles, Anchor, WindowX, WindowY, WindowW, Height).size(), 1u) << C.Count;
        EXPECT_EQ(At(Tiles, Anchor, WindowX, BottomY + Shift, WindowW, EdgeH).size(), 1u) << C.Count;
        EXPECT_EQ(At(Tiles, Anchor, WindowX, 0.0f, WindowW, EdgeH).size(), 1u) << C.Count << ": the top edge";
        // The track of the scroll bar stands right of the cells.
        const float Track = std::trunc(float(Rows) * RowH);
        // The track is looked for at -392 + 364 + 9 = -19, in the strip the highlight leaves free,
        // and is as tall as the eight rows.
        EXPECT_EQ(At(Tiles, Anchor, WindowX + HighlightW + 9.0f, WindowY, 2.0f, Track).size(),
                  C.bScrolls ? 1u : 0u)
            << C.Count;
        // In a longer list the ninth row's text would run from 250 to 276, past the band's end at
        // 266, so at offset 0 no more than eight rows are drawn.
        EXPECT_EQ(RowsDrawn(C.Count), std::min(C.Count, Rows)) << C.Count;
        const FPellTextEntry* First = Row(0);
        ASSERT_NE(First, nullptr) << C.Count;
        EXPECT_FLOAT_EQ(First->OriginY, Pulldown->Y + Anchor.Y + TextY);
        EXPECT_FLOAT_EQ(First->Colour.A, 1.0f) << C.Count;
        EXPECT_EQ(Pulldown->m_TopRow, 0);
    }
}

// The top row changes only when the cursor leaves the window. Going down it becomes cursor - 3 for
// a window of four, so cursor 4 gives 1 and cursor 9 gives 6. Going up it stays at 6 until the
// cursor is above it, and then equals the cursor.
TEST_F(DaxMenuInfoSettingPanelPulldownTest, TheTopRowFollowsTheCursorOnlyAsFarAsItMust)
{
    // A window of four makes ten items scroll after a few steps. The widget keeps this value, so
    // TearDown has to restore it.
    List->m_RowCount = 4;
    Open(10);
    DrawPulldown();
    EXPECT_FLOAT_EQ(Pulldown->m_ScrollOffset, 0.0f);
    const struct
    {
        int32 Cursor;
        int32 Top;
    } Steps[] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 1}, {9, 6}, {8, 6}, {7, 6}, {6, 6}, {5, 5}, {0, 0}};
    for (const auto& S : Steps)
    {
        Ctrl->PulldownCursor = S.Cursor;
        DrawPulldown();
        EXPECT_EQ(Pulldown->m_TopRow, S.Top) << "cursor " << S.Cursor;
        // The draw sets the target from the top row, for instance -30 * 6 = -180. The offset
        // itself is moved by Tick, which this test does not call.
        EXPECT_FLOAT_EQ(Pulldown->m_ScrollTarget, -RowH * float(S.Top)) << "cursor " << S.Cursor;
    }
    // A cursor past the items is taken back to the last.
    Ctrl->PulldownCursor = 30;
    DrawPulldown();
    EXPECT_EQ(Pulldown->m_Cursor, 9);
    EXPECT_EQ(Pulldown->m_TopRow, 6);
}

TEST_F(DaxMenuInfoSettingPanelPulldownTest, ANewListStandsAtOnceAndTheSameListGlides)
{
    Open(20, 19);
    DrawPulldown();
    // The cursor on the last of twenty items gives 19 - 7 = 12 as the top row, and 12 * -30 = -360
    // as the offset.
    EXPECT_EQ(Pulldown->m_TopRow, 12);
    EXPECT_FLOAT_EQ(Pulldown->m_ScrollOffset, -360.0f) << "a new list is placed at once";

    // One row up at 60 frames a second: 7.5 then ever smaller steps, landing.
    Ctrl->PulldownCursor = 11;
    DrawPulldown();
    EXPECT_FLOAT_EQ(Pulldown->m_ScrollTarget, -330.0f);
    EXPECT_FLOAT_EQ(Pulldown->m_ScrollOffset, -360.0f);
    const float Dt = 1.0f / 60.0f;
    Pulldown->Tick(Dt);
    // At this frame time a tick covers a quarter of the way left: 30 * 0.25 = 7.5, then 22.5 *
    // 0.25 = 5.625.
    EXPECT_FLOAT_EQ(Pulldown->m_ScrollOffset, -352.5f);
    Pulldown->Tick(Dt);
    EXPECT_FLOAT_EQ(Pulldown->m_ScrollOffset, -352.5f + 22.5f * 0.25f);
    // Quarter steps alone would only come close to the target, so the glide must end by taking the
    // target's value. The loop is bounded so that a glide that does not land fails the exact
    // comparison instead of hanging.
    for (int32 I = 0; I < 60 && Pulldown->m_ScrollOffset != Pulldown->m_ScrollTarget; ++I)
        Pulldown->Tick(Dt);
    EXPECT_EQ(Pulldown->m_ScrollOffset, -330.0f) << "lands exactly";

    // A list of another count after ResetList is placed at once again.
    Fill(12);
    Ctrl->PulldownCursor = 0;
    DrawPulldown();
    // No Tick has run since the new items went in, so the draw itself set the offset to 0.
    EXPECT_FLOAT_EQ(Pulldown->m_ScrollOffset, 0.0f);
}

// The upper ramp is measured at a text's top, the lower one at its bottom. Row 0 at offset -10 has
// its top at 0, so (0 + 11) / 15 = 11/15. Row 8 at -14 ends at 10 + 240 + 26 - 14 = 262, so (266 -
// 262) / 15 = 4/15.
TEST_F(DaxMenuInfoSettingPanelPulldownTest, ScrollingRowsFadeInAndOutAtTheBandEdges)
{
    const FVector2D Anchor(900.0f, 200.0f);
    Open(12, 0, Anchor);
    DrawPulldown();
    // Offsets put row 0 (text top 10, 26 high) and row 8 into the zones of
    // the band -11 .. 4 .. 251 .. 266.
    const struct
    {
        float Offset;
        int32 Row;
        float Alpha; // negative: not drawn
    } Cases[] = {
        {0.0f, 0, 1.0f},           {-6.0f, 0, 1.0f},   {-10.0f, 0, 11.0f / 15.0f},
        {-20.0f, 0, 1.0f / 15.0f}, {-22.0f, 0, -1.0f}, {0.0f, 8, -1.0f},
        {-14.0f, 8, 4.0f / 15.0f}, {-25.0f, 8, 1.0f},  {-10.0f, 7, 1.0f},
    };
    for (const auto& C : Cases)
    {
        // Written directly to hold the list at one point of a glide. It survives the draw because
        // the list is the same and no Tick runs.
        Pulldown->m_ScrollOffset = C.Offset;
        DrawPulldown();
        const FPellTextEntry* Text = Row(C.Row);
        if (C.Alpha < 0.0f)
        {
            EXPECT_EQ(Text, nullptr) << C.Offset << " row " << C.Row;
            continue;
        }
        ASSERT_NE(Text, nullptr) << C.Offset << " row " << C.Row;
        EXPECT_NEAR(Text->Colour.A, C.Alpha, 1e-5f) << C.Offset << " row " << C.Row;
        EXPECT_FLOAT_EQ(Text->OriginY, Pulldown->Y + Anchor.Y + TextY + RowH * float(C.Row) + C.Offset);
    }
    // The highlight (top 8, 30 high) fades the same way: -5 puts it at 3 in.
    Pulldown->m_ScrollOffset = -5.0f;
    const std::vector<FDrawnGlyph> Tiles = DrawPulldown();
    const std::vector<FDrawnGlyph> Bar = At(Tiles, Anchor, WindowX, HighlightY - 5.0f, HighlightW, RowH);
    ASSERT_EQ(Bar.size(), 1u);
    const auto* Highlight = Cast<UPellUIImage>(Pulldown->FindChildWidget(DAXSETTINGPULLDOWN_HIGHLIGHT));
    // The fade multiplies the widget's own alpha: the bar's top is at 8 - 5 = 3, and (3 + 11) / 15
    // = 14/15.
    EXPECT_NEAR(Bar[0].Color.A, Highlight->ImageComponent->GetDrawColor().A * 14.0f / 15.0f, 1e-5f);
}

// With twelve items and the cursor on 11, offset -100 puts the bar at 238 to 268, past the band's
// 266, and the marker at 253, so neither shows. At -104 the bar ends at 264 and is faintly drawn,
// while the marker at 249 is placed.
TEST_F(DaxMenuInfoSettingPanelPulldownTest, TheHighlightAndTheCursorMarkTheCursorRowOnlyWhenOpenAndInView)
{
    const FVector2D Anchor(900.0f, 200.0f);
    const struct
    {
        int32 Count;
        int32 Cursor;
        float Offset; // set after the first draw; NAN keeps it
        bool bOpen;
        bool bCursor;
        bool bHighlight;
    } Cases[] = {
        {5, 2, NAN, true, true, true},         // a short list
        {5, 2, NAN, false, false, true},       // showing: no cursor yet
        {5, 7, NAN, true, false, false},       // a cursor past a short list
        {12, 11, NAN, true, true, true},       // scrolled to the end
        {12, 11, -100.0f, true, false, false}, // gliding: the row still below the band
        {12, 11, -104.0f, true, true, true},   // the marker inside, the bar fading in
        {12, 3, -20.0f, true, true, true},
    };
    for (const auto& C : Cases)
    {
        Open(C.Count, C.Cursor, Anchor);
        DrawPulldown();
        if (!std::isnan(C.Offset))
            Pulldown->m_ScrollOffset = C.Offset;
        // UntilOpen has already run the show to its end, so the state is set back by hand to see
        // one draw from the middle of it.
        if (!C.bOpen)
            Pulldown->State = PELLWINDOW_SHOWING; // as in the show's animation
        ASSERT_EQ(Pulldown->GetState(), C.bOpen ? PELLWINDOW_OPEN : PELLWINDOW_SHOWING);
        const std::vector<FDrawnGlyph> Tiles = DrawPulldown();
        const float Scroll = Pulldown->m_ScrollOffset;
        const float RowY = RowH * float(C.Cursor) + Scroll;
        EXPECT_EQ(At(Tiles, Anchor, WindowX, HighlightY + RowY, HighlightW, RowH).size(),
                  C.bHighlight ? 1u : 0u)
            << C.Count << " / " << C.Cursor;
        ASSERT_EQ(CursorPlaces.size(), C.bCursor ? 1u : 0u) << C.Count << " / " << C.Cursor;
        if (C.bCursor)
        {
            EXPECT_FLOAT_EQ(CursorPlaces[0].X, Pulldown->X + Anchor.X + MarkerX);
            EXPECT_FLOAT_EQ(CursorPlaces[0].Y, Pulldown->Y + Anchor.Y + MarkerY + RowY);
        }
        Ctrl->RequestState(DAXSETTING_STATE_SYSTEM);
        // Waiting for hidden lets the next case's Open play a whole show instead of starting from
        // the state forced above.
        UntilState(Pulldown, PELLWINDOW_HIDDEN);
    }
}

// The drawn top lies between 100 and 688 less the list's height, which is 30 for each visible row
// plus 64. Five rows give 214, so an anchor at 600 is drawn at 474. Twenty items count as eight
// rows, 304, and go to 384.
TEST_F(DaxMenuInfoSettingPanelPulldownTest, TheListStaysBetweenTheScreensLimits)
{
    const struct
    {
        float AnchorY;
        int32 Count;
        float Drawn;
    } Cases[] = {
        {600.0f, 5, 688.0f - (5.0f * RowH + 64.0f)},
        {600.0f, 20, 688.0f - (8.0f * RowH + 64.0f)},
        {50.0f, 3, 100.0f},
        {300.0f, 3, 300.0f},
        {650.0f, 20, 688.0f - (8.0f * RowH + 64.0f)},
    };
    for (const auto& C : Cases)
    {
        const FVector2D Anchor(700.0f, C.AnchorY);
        Open(C.Count, 0, Anchor);
        const std::vector<FDrawnGlyph> Tiles = DrawPulldown();
        EXPECT_EQ(At(Tiles, {Anchor.X, C.Drawn}, WindowX, 0.0f, WindowW, EdgeH).size(), 1u) << C.AnchorY;
        // The limit applies to the drawing alone, so a shorter list at the same anchor is not held
        // at an earlier list's place.
        EXPECT_FLOAT_EQ(Pulldown->m_AnchorY, C.AnchorY) << "the stored anchor stays as given";
    }
}

// Resetting to mode 0 begins a new count in the second set without touching the first set's
// strings. Item 1 is null afterwards although the first set had two items, because GetItem reads
// the current set.
TEST_F(DaxMenuInfoSettingPanelPulldownTest, EachTextSetKeepsItsOwnItems)
{
    Pulldown->ResetList(1);
    Pulldown->AddItemString(TEXT("a"));
    Pulldown->AddItem(FPellCodes());
    Pulldown->ResetList(0);
    Pulldown->AddItemString(TEXT("c"));
    EXPECT_EQ(Pulldown->GetItemCount(), 1);
    EXPECT_EQ(Pulldown->m_ListFlags & DAXSETTINGPULLDOWN_FIRST_SET, 0u);
    EXPECT_EQ(Pulldown->GetRowText(0), 101);
    EXPECT_EQ(*Pulldown->GetItem(0), Word(TEXT("c")));
    EXPECT_EQ(TextOf(0), Word(TEXT("a"))) << "the first set keeps its string";
    EXPECT_EQ(TextOf(1), PellMenuScreen_BlankText()) << "an empty item shows the empty text";
    EXPECT_EQ(Pulldown->GetItem(1), nullptr);

    Ctrl->PulldownCursor = 0;
    Ctrl->RequestState(DAXSETTING_STATE_PULLDOWN);
    UntilOpen(Pulldown);
    DrawPulldown();
    EXPECT_NE(Row(0), nullptr);
    EXPECT_TRUE(WasPlaced(101));
    EXPECT_FALSE(WasPlaced(0)) << "the other set is not drawn";
}

// Four items are refused per list, "100" to "102" and "more", yet one warning is logged. ResetList
// makes the warning possible again, as the second mode shows, and a short list after it logs
// nothing.
TEST_F(DaxMenuInfoSettingPanelPulldownTest, TheHundredAndFirstItemIsLeftOutAndWarnedOncePerList)
{
    for (const int32 Mode : {0, 1})
    {
        TLogCapture<std::string> Warnings;
        Pulldown->ResetList(Mode);
        for (int32 I = 0; I < 103; ++I)
            Pulldown->AddItemString(FString::Printf(TEXT("%d"), I));
        Pulldown->AddItem(Word(TEXT("more")));
        EXPECT_EQ(Pulldown->GetItemCount(), 100) << Mode;
        EXPECT_EQ(Warnings.Lines.size(), 1u) << Mode;
        ASSERT_NE(Pulldown->GetItem(99), nullptr);
        EXPECT_EQ(*Pulldown->GetItem(99), Word(TEXT("99")));
        EXPECT_EQ(Pulldown->GetItem(100), nullptr);
        EXPECT_EQ(TextOf(Mode ? 100 : 201), Unknown()) << "the spare text stays unused";
    }
    TLogCapture<std::string> Warnings;
    Pulldown->ResetList(1);
    Pulldown->AddItemString(TEXT("x"));
    EXPECT_TRUE(Warnings.Lines.empty());
    EXPECT_EQ(Pulldown->GetItemCount(), 1);
}

TEST_F(DaxMenuInfoSettingPanelPulldownTest, ClosingLetsTheSceneGoOnlyOnceTheCloseHasPlayed)
{
    Open(20, 19);
    DrawPulldown();
    Ctrl->PulldownCursor = 0;
    DrawPulldown();
    // The close has to start in mid-glide, with the offset at -360 and the target at 0. Otherwise
    // the last check, that a closed list no longer moves, would prove nothing.
    ASSERT_NE(Pulldown->m_ScrollOffset, Pulldown->m_ScrollTarget);
    Pulldown->Close();
    EXPECT_EQ(Pulldown->GetState(), PELLWINDOW_CLOSING);
    int32 Ticks = 0;
    for (; Ticks < 100 && Pulldown->GetState() == PELLWINDOW_CLOSING; ++Ticks)
    {
        EXPECT_NE(Pulldown->UIScene, nullptr) << "held while the close plays";
        Pulldown->Tick(1.0f / 30.0f);
    }
    // More than one tick shows that the scene was held over several frames of closing and not
    // dropped by the first.
    EXPECT_GT(Ticks, 1);
    ASSERT_EQ(Pulldown->GetState(), PELLWINDOW_CLOSED);
    EXPECT_EQ(Pulldown->UIScene, nullptr);
    const float Offset = Pulldown->m_ScrollOffset;
    Pulldown->Tick(1.0f / 30.0f);
    EXPECT_EQ(Pulldown->m_ScrollOffset, Offset) << "a closed list stays";
    EXPECT_TRUE(DrawPulldown().empty());
}

TEST_F(DaxMenuInfoSettingPanelPulldownTest, AMissingWidgetSkipsItsPieceAlone)
{
    const FVector2D Anchor(900.0f, 600.0f);
    const struct
    {
        int32 Missing;
        bool bRows;
        bool bHighlight;
        bool bCursor;
    } Cases[] = {
        {44, true, true, true},
        {DAXSETTINGPULLDOWN_HIGHLIGHT, true, false, true},
        {DAXSETTINGPULLDOWN_CURSOR, true, true, false},
        {DAXSETTINGPULLDOWN_FIRST_TEXT, false, true, true},
        {DAXSETTINGPULLDOWN_LIST, false, false, false},
    };
    for (const auto& C : Cases)
    {
        Open(5, 1, Anchor);
        // An entry with a null widget stands for one the scene lacks, while the widgets without an
        // entry are still found by their ids. Clearing the table first keeps entries made by Open
        // from getting in the way.
        Pulldown->ChildWidgets.clear();
        Pulldown->AddChildWidget(C.Missing, nullptr); // the scene lost it
        const std::vector<FDrawnGlyph> Tiles = DrawPulldown();
        // Without the list the anchor is used as given, rows step 28.
        const bool bList = C.Missing != DAXSETTINGPULLDOWN_LIST;
        // With the list widget, five rows are held at 688 - 214 = 474. Without it neither the
        // limit nor the row height is known, so the anchor stays at 600 and five rows take 5 * 28
        // = 140.
        const FVector2D Drawn(Anchor.X, bList ? 688.0f - (5.0f * RowH + 64.0f) : Anchor.Y);
        const float Rows5 = 5.0f * (bList ? RowH : 28.0f);
        EXPECT_EQ(At(Tiles, Drawn, WindowX, WindowY, WindowW, Rows5).size(), 1u) << C.Missing;
        EXPECT_EQ(At(Tiles, Drawn, WindowX, 0.0f, WindowW, EdgeH).size(), C.Missing == 44 ? 0u : 1u)
            << C.Missing;
        EXPECT_EQ(At(Tiles, Drawn, -EdgeH, 0.0f, EdgeH, EdgeH).size(), 1u) << C.Missing << ": piece 45";
        EXPECT_EQ(RowsDrawn(5), C.bRows ? 5 : 0) << C.Missing;
        EXPECT_EQ(At(Tiles, Drawn, WindowX, HighlightY + RowH, HighlightW, RowH).size(),
                  C.bHighlight ? 1u : 0u)
            << C.Missing;
        EXPECT_EQ(CursorPlaces.size(), C.bCursor ? 1u : 0u) << C.Missing;
        // Removes the null entry, so the next case loses its own widget and no other.
        Pulldown->ChildWidgets.clear();
    }
}
} // namespace
