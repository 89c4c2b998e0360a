// The goods screen's item list, tab row and count: what each panel draws
// from the controller's fields and the manager's item lists, and what the
// list writes back into the controller.
#include "Tests/Development/Src/QuorGame/Menu/Party/DaxMenuPartyGoodsListTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Checks the goods screen's item list, tab row and count by drawing one panel at a time and
// reading the result back as tiles, text and numbers. A case sets the test controller's fields and
// the manager's lists, draws, then compares; the list panel also writes the clamped cursor and the
// cursor row's place back into the controller. Within a test the cases share one panel, so scroll
// place, built texts, caption and last counts carry over from case to case, and some tables depend
// on their order. Lists changed through the kit also advance the list version, which is what makes
// a panel read them anew. The row arithmetic is checked directly, without a panel.
IMPLEMENT_CLASS(APellTestPauseController)
IMPLEMENT_CLASS(UDaxGoodsListTestCtrl)

using namespace GoodsListKit;

namespace
{
// The tolerance is absolute and exclusive, which suits colours and pixel sizes of this range. A
// NaN on either side compares as not near, so it fails a check instead of passing it.
bool Near(float A, float B, float Tolerance = 1e-3f) { return std::fabs(A - B) < Tolerance; }

// The bars among a list's tiles (the white rows as wide as the bar).
std::vector<FTile> Bars(const std::vector<FTile>& White)
{
    // The tiles keep the order in which they were drawn, and the callers rely on it: they index
    // the result by cursor bar then mark bar, or by row.
    std::vector<FTile> Out;
    for (const FTile& T : White)
        if (Near(T.W, 464.0f) && Near(T.H, 40.0f))
            Out.push_back(T);
    return Out;
}
} // namespace

// ---- Item list ----

TEST_F(FDaxGoodsListTest, ListFirstRowKeepsTheCursorInView)
{
    struct FCase
    {
        // First is the view's first row before the call, and ToFirst the one expected after it.
        int32 First, Cursor, Count, Visible;
        int32 ToFirst;
    };
    // A cursor below the view gives Cursor - Visible + 1: 29 - 9 + 1 = 21 and 10 - 9 + 1 = 2. A
    // view past the end is first pulled back to Count - Visible, 30 - 9 = 21; cursor 24 lies in
    // rows 21 to 29 and leaves it there, while cursor 10 lies above and pulls it on to 10.
    const std::vector<FCase> Cases = {
        {5, 0, 30, 9, 0},    // the first entry: row 0 first
        {0, 29, 30, 9, 21},  // the last of 30 in nine rows
        {0, 3, 5, 9, 0},     // fewer entries than rows
        {0, 10, 30, 9, 2},   // below the view: the cursor's row last
        {6, 4, 30, 9, 4},    // above the view: the cursor's row first
        {3, 5, 30, 9, 3},    // inside the view: unchanged
        {25, 10, 30, 9, 10}, // a view past the end comes back, then to the cursor
        {25, 24, 30, 9, 21}, // a view past the end that keeps the cursor
    };
    for (const FCase& C : Cases)
        EXPECT_EQ(DaxGoodsList_FirstRow(C.First, C.Cursor, C.Count, C.Visible), C.ToFirst)
            << C.First << " " << C.Cursor << " " << C.Count;
}

TEST_F(FDaxGoodsListTest, ListRowsShowNamesNumbersBarsAndMarksByCategory)
{
    auto* Panel = Make<UDaxMenuPartyGoodsPanelItemList>();
    ASSERT_NE(Panel, nullptr);
    struct FCase
    {
        const char* Name;
        int32 Category;
        uint8 State;
        int32 Cursor;
        // The third row's blank name adds no glyph, so two names are expected here while Numbers
        // can still hold three counts.
        std::u16string Drawn;
        std::vector<int32> Numbers;
        // The cursor bar's and the mark bar's colour (R, G, B); a negative
        // R: no such bar.
        FLinearColor CursorBar, MarkBar;
        bool bCountHead;
    };
    // The bar is authored white at alpha 0.35.
    const FLinearColor None(-1, -1, -1, -1);
    // Outside the weapons the bars' colour is halved and the alpha stays: the mark bar's (0.05,
    // 0.3, 0.1) becomes (0.025, 0.15, 0.05) and the cursor bar's white becomes 0.5, both at 0.35.
    // Numbers go with categories 2 and 3 here, not with the weapons or the key items. In the last
    // case the cursor stands on the marked row 1, where one bar is drawn and not two.
    const std::vector<FCase> Cases = {
        {"weapons: own bar colour, no numbers", 0, DAXPARTYGOODS_STATE_LIST, 0, u"sword|axe", {},
         FLinearColor(1, 1, 1, 0.35f), FLinearColor(0.05f, 0.3f, 0.1f, 0.35f), false},
        {"tools: grey bars and numbers held", 2, DAXPARTYGOODS_STATE_LIST, 0, u"sword|axe", {5, 12, 1},
         FLinearColor(0.5f, 0.5f, 0.5f, 0.35f), FLinearColor(0.025f, 0.15f, 0.05f, 0.35f), true},
        {"key items: grey bars, no numbers", 5, DAXPARTYGOODS_STATE_LIST, 0, u"sword|axe", {},
         FLinearColor(0.5f, 0.5f, 0.5f, 0.35f), FLinearColor(0.025f, 0.15f, 0.05f, 0.35f), false},
        {"category selection: no cursor bar", 0, DAXPARTYGOODS_STATE_CATEGORY, 0, u"sword|axe", {}, None,
         FLinearColor(0.05f, 0.3f, 0.1f, 0.35f), false},
        {"the cursor on the marked row: its cursor bar alone", 3, DAXPARTYGOODS_STATE_COMMAND, 1, u"sword|axe",
         {5, 12, 1}, FLinearColor(0.5f, 0.5f, 0.5f, 0.35f), None, true},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        // The second entry bears the list-top mark; the third has no name
        // (the blank text).
        OneList(C.Category, {Item(u"sword", 5), Item(u"axe", 12, true), Item(u"", 1)});
        Ctrl->CurrentState = C.State;
        Ctrl->m_Cursor = C.Cursor;
        const std::vector<FTile> Tiles = Draw(Panel);
        EXPECT_EQ(Text(Tiles), C.Drawn);
        EXPECT_EQ(Numbers(Tiles), C.Numbers);
        const std::vector<FTile> Drawn = Bars(Of(Tiles, White));
        // Next counts the bars matched so far. The cursor bar is looked for before the mark bar,
        // which is also top to bottom here, with the cursor on row 0 and the mark on row 1.
        size_t Next = 0;
        for (const FLinearColor& Want : {C.CursorBar, C.MarkBar})
        {
            if (Want.R < 0.0f)
                continue;
            // Stops the test before Drawn is indexed past its end when a bar is missing.
            ASSERT_LT(Next, Drawn.size());
            const FTile& Bar = Drawn[Next++];
            EXPECT_TRUE(Near(Bar.Colour.R, Want.R) && Near(Bar.Colour.G, Want.G) && Near(Bar.Colour.B, Want.B) &&
                        Near(Bar.Colour.A, Want.A))
                << Bar.Colour.R << " " << Bar.Colour.G << " " << Bar.Colour.B << " " << Bar.Colour.A;
        }
        // Both wanted bars have been consumed by now, so a larger size means a bar that no case
        // asked for, such as a cursor bar during category selection.
        EXPECT_EQ(Drawn.size(), Next);
        // The list-top mark on the marked row only.
        const std::vector<FTile> Marks = Of(Tiles, MarkImage);
        ASSERT_EQ(Marks.size(), size_t(1));
        // Widget 14 gives the mark's place on row 0; the marked entry is the second, hence one
        // pitch of 44 further down.
        EXPECT_TRUE(Near(Marks[0].Y, Panel->GetWidgetPosition(14).Y + PITCH));
        // The number column's head and the dashes beside the numbers.
        size_t Heads = 0, Dashes = 0;
        for (const FTile& T : Of(Tiles, White))
        {
            // White tiles are told apart by size alone: 96 x 2 is the number column's head, 10 x 2
            // a dash. Each comparison adds 0 or 1.
            Heads += Near(T.W, 96.0f) && Near(T.H, 2.0f);
            Dashes += Near(T.W, 10.0f) && Near(T.H, 2.0f);
        }
        EXPECT_EQ(Heads, C.bCountHead ? size_t(1) : size_t(0));
        // There is one dash per number, the nameless third row included: {5, 12, 1} needs three,
        // and the categories without numbers need none.
        EXPECT_EQ(Dashes, C.Numbers.size());
    }
}

TEST_F(FDaxGoodsListTest, ListClampsTheCursorAndWritesTheCursorRowBack)
{
    auto* Panel = Make<UDaxMenuPartyGoodsPanelItemList>();
    ASSERT_NE(Panel, nullptr);
    OneList(0, {Item(u"a"), Item(u"b"), Item(u"c"), Item(u"d")});
    // Four entries fit into nine rows, so the first row stays 0 in all the cases and the expected
    // places can be counted straight from this widget.
    const FVector2D List = Panel->GetWidgetPosition(30);
    struct FCase
    {
        const char* Name;
        int32 Cursor;
        float RowY; // the written row position; NaN: (0, -100)
        int32 ToCursor;
    };
    // The row's place is taken from the cursor as asked, before the clamp: cursor 9 writes List.Y
    // + 9 x 44 = List.Y + 396, although the cursor itself then becomes 3, the last of four.
    const std::vector<FCase> Cases = {
        {"on row 2", 2, List.Y + 2.0f * PITCH, 2},
        {"past the end: the row as asked, the cursor clamped", 9, List.Y + 9.0f * PITCH, 3},
        {"negative: no row, the cursor clamped to 0", -1, std::nanf(""), 0},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        Ctrl->m_Cursor = C.Cursor;
        Draw(Panel);
        EXPECT_EQ(Ctrl->m_Cursor, C.ToCursor);
        // NaN stands for "no row" and never equals itself, so it has to be asked for with isnan
        // and not compared.
        if (std::isnan(C.RowY))
        {
            EXPECT_EQ(Ctrl->m_CursorRowPos[0], 0.0f);
            EXPECT_EQ(Ctrl->m_CursorRowPos[1], -100.0f);
        }
        else
        {
            EXPECT_FLOAT_EQ(Ctrl->m_CursorRowPos[0], List.X);
            EXPECT_FLOAT_EQ(Ctrl->m_CursorRowPos[1], C.RowY);
        }
    }
    // An empty sub-list: the cursor back to 0.
    OneList(0, {});
    // Neither the list change nor the kit resets the cursor, so it is set out of range by hand.
    // With no entries, Count - 1 would be -1; the result has to be 0 all the same.
    Ctrl->m_Cursor = 3;
    Draw(Panel);
    EXPECT_EQ(Ctrl->m_Cursor, 0);
}

TEST_F(FDaxGoodsListTest, AnEmptyListDrawsTheFrameItsLineAndNoCursor)
{
    auto* Panel = Make<UDaxMenuPartyGoodsPanelItemList>();
    ASSERT_NE(Panel, nullptr);
    // One category without the number column and one with it, as the frame differs by the column's
    // head.
    for (const int32 Category : {0, 2})
    {
        SCOPED_TRACE(Category);
        OneList(Category, {});
        Ctrl->m_Cursor = 4;
        // The cursor hook only appends, so points from earlier draws must go before the check that
        // this draw places none.
        CursorPoints.clear();
        const std::vector<FTile> Tiles = Draw(Panel);
        EXPECT_EQ(Text(Tiles), u"none");
        EXPECT_EQ(Ctrl->m_Cursor, 0);
        EXPECT_TRUE(CursorPoints.empty());
        EXPECT_TRUE(Bars(Of(Tiles, White)).empty());
        EXPECT_TRUE(Numbers(Tiles).empty());
        // The frame (plate, head, foot) and, for tools, the number head.
        EXPECT_EQ(Of(Tiles, White).size(), Category == 2 ? size_t(4) : size_t(3));
    }
}

TEST_F(FDaxGoodsListTest, ListScrollsToTheCursorAndFadesRowsAtTheBand)
{
    auto* Panel = Make<UDaxMenuPartyGoodsPanelItemList>();
    ASSERT_NE(Panel, nullptr);
    FDaxPartyItemList Entries;
    // All the entries are marked, so each visible row can carry a bar, and the bars' alpha shows
    // how the rows fade.
    for (int32 I = 0; I < 20; ++I)
        Entries.push_back(Item(u"x", 1, true));
    OneList(0, Entries);

    // The last of 20 in nine rows: the view glides down eleven rows. The
    // cursor row's place is taken before the view follows: first from row
    // 0, on the next frame from row 11.
    const float ListY = Panel->GetWidgetPosition(30).Y;
    // The first row becomes 19 - 9 + 1 = 11 and the target -11 x 44 = -484. The cursor row is
    // therefore written at 19 x 44 = 836 below the list on the first draw, and at (19 - 11) x 44 =
    // 352 on the second.
    Ctrl->m_Cursor = 19;
    Draw(Panel);
    EXPECT_EQ(Panel->FirstRow, 11);
    EXPECT_FLOAT_EQ(Panel->ScrollTarget, -11.0f * PITCH);
    EXPECT_FLOAT_EQ(Ctrl->m_CursorRowPos[1], ListY + 19.0f * PITCH);
    Draw(Panel);
    EXPECT_FLOAT_EQ(Ctrl->m_CursorRowPos[1], ListY + 8.0f * PITCH);
    // At 1/30 s a frame covers half the distance: 484 x 15 / 30 = 242. Drawing alone sets the
    // target; the offset moves in the frame's tick.
    Frame();
    // One frame moves by the distance times 15 per second (at least 10).
    EXPECT_FLOAT_EQ(Panel->ScrollOffset, -11.0f * PITCH * (1.0f / 30.0f) * 15.0f);
    // Halving brings 484 down to about 7.6 in six frames; from there the minimum step of 5 takes
    // over and ends the glide on the target, well within these frames.
    Frames(30);
    EXPECT_FLOAT_EQ(Panel->ScrollOffset, -11.0f * PITCH);
    // Back to the first: the first row 0, the target 0.
    Ctrl->m_Cursor = 0;
    Draw(Panel);
    EXPECT_EQ(Panel->FirstRow, 0);
    EXPECT_FLOAT_EQ(Panel->ScrollTarget, 0.0f);
    // A small distance still moves by 10 x dt x 15 a frame.
    Panel->ScrollOffset = -4.0f;
    // From -4 to 0 the plain proportional step would be 4 x 15 / 60 = 1; the minimum distance of
    // 10 makes it 2.5, which leaves the offset at -1.5.
    Panel->Tick(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(Panel->ScrollOffset, -4.0f + 2.5f);

    // Row 0 with its top 10 below the band's top: 10 / 15 of its alpha;
    // row 9 reaches 4 into the fade-out; row 10 would pass the band's end.
    Panel->ScrollTarget = Panel->ScrollOffset = -6.0f;
    // The cursor is on row 0, and a cursor bar there would take the place of the mark bar that is
    // measured.
    Ctrl->CurrentState = DAXPARTYGOODS_STATE_CATEGORY; // mark bars alone
    const std::vector<FTile> Drawn = Bars(Of(Draw(Panel), White));
    // Row tops lie at 16 + 44 x row - 6: row 0 at 10, row 9 at 406, and row 10 at 450, which is
    // the band's end, so rows 0 to 9 are left.
    ASSERT_EQ(Drawn.size(), size_t(10));
    EXPECT_NEAR(Drawn[0].Colour.A, 0.35f * 10.0f / 15.0f, 1e-4f);
    EXPECT_NEAR(Drawn[1].Colour.A, 0.35f, 1e-4f);
    EXPECT_NEAR(Drawn[9].Colour.A, 0.35f * 4.0f / 15.0f, 1e-4f);
    EXPECT_FLOAT_EQ(Drawn[9].Y - Drawn[0].Y, 9.0f * PITCH);
}

TEST_F(FDaxGoodsListTest, TheSharedCursorFollowsTheRowWhileTheListTakesKeys)
{
    auto* Panel = Make<UDaxMenuPartyGoodsPanelItemList>();
    ASSERT_NE(Panel, nullptr);
    OneList(1, {Item(u"a"), Item(u"b"), Item(u"c")});
    // Widget 31 is the cursor's point for row 0; the chosen row 2 lies 2 x 44 = 88 below it.
    const FVector2D Point = Panel->GetWidgetPosition(31);
    struct FCase
    {
        const char* Name;
        uint8 State;
        int32 Discard;
        bool bPlaced;
    };
    // A discard dialog id of -1 means that no question is open. The last case differs from the
    // second in that id alone, so it shows that the open question by itself holds the cursor back.
    const std::vector<FCase> Cases = {
        {"item list", DAXPARTYGOODS_STATE_LIST, -1, true},
        {"sub-menu", DAXPARTYGOODS_STATE_COMMAND, -1, true},
        {"category selection", DAXPARTYGOODS_STATE_CATEGORY, -1, false},
        {"the discard question open", DAXPARTYGOODS_STATE_COMMAND, 5, false},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        Ctrl->CurrentState = C.State;
        Ctrl->m_DiscardDialogId = C.Discard;
        Ctrl->m_Cursor = 2;
        CursorPoints.clear();
        Draw(Panel);
        // One placement per draw, and a fatal check because the first point is read next.
        ASSERT_EQ(CursorPoints.size(), C.bPlaced ? size_t(1) : size_t(0));
        if (C.bPlaced)
        {
            EXPECT_FLOAT_EQ(CursorPoints[0].X, Point.X);
            EXPECT_FLOAT_EQ(CursorPoints[0].Y, Point.Y + 2.0f * PITCH);
        }
    }
}

TEST_F(FDaxGoodsListTest, TheMarkHintShowsWhileAnEntryIsChosenAndNoSortIsOpen)
{
    auto* Panel = Make<UDaxMenuPartyGoodsPanelItemList>();
    ASSERT_NE(Panel, nullptr);
    // The entry itself carries no mark. The "OFF" case below changes the controller's flag alone,
    // so the hint's word follows that flag and not the list.
    OneList(0, {Item(u"a")});
    struct FCase
    {
        const char* Name;
        uint8 State;
        int32 Flags;
        std::u16string Drawn;
    };
    const std::vector<FCase> Cases = {
        {"unmarked entry", DAXPARTYGOODS_STATE_LIST, DAXPARTYGOODS_SELECTED, u"a|ON"},
        {"marked entry", DAXPARTYGOODS_STATE_LIST, DAXPARTYGOODS_SELECTED | DAXPARTYGOODS_MARKED, u"a|OFF"},
        {"sort submenu open", DAXPARTYGOODS_STATE_LIST, DAXPARTYGOODS_SELECTED | DAXPARTYGOODS_SORT_OPEN, u"a"},
        {"nothing chosen", DAXPARTYGOODS_STATE_LIST, 0, u"a"},
        {"sub-menu", DAXPARTYGOODS_STATE_COMMAND, DAXPARTYGOODS_SELECTED, u"a"},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        Ctrl->CurrentState = C.State;
        Ctrl->m_Flags = C.Flags;
        EXPECT_EQ(Text(Draw(Panel)), C.Drawn);
    }
}

TEST_F(FDaxGoodsListTest, RowsTakeTheirOwnIconAndNoneWhereTheLoadFails)
{
    auto* Panel = Make<UDaxMenuPartyGoodsPanelItemList>();
    ASSERT_NE(Panel, nullptr);
    const FVector2D Icon = Panel->GetWidgetPosition(13);
    // Sub-list 0: every row its icon; sub-list 1: row 1's icon is missing
    // from its package, row 3 names none.
    auto Groups = std::vector<std::vector<FDaxPartyItemList>>(size_t(DAXPARTYITEM_GROUPS));
    Groups[0] = {{Item(u"a", 1, false, TEXT("icon_a")), Item(u"b", 1, false, TEXT("icon_b")),
                  Item(u"c", 1, false, TEXT("icon_a")), Item(u"d", 1, false, TEXT("icon_b"))},
                 {Item(u"e", 1, false, TEXT("icon_b")), Item(u"f", 1, false, TEXT("icon_gone")),
                  Item(u"g", 1, false, TEXT("icon_a")), Item(u"h")}};
    Lists(Groups);
    struct FCase
    {
        int32 SubList;
        std::vector<const TCHAR*> Icons; // per row, null: none
    };
    // Both sub-lists go through the same panel, so the second case also shows that old icons are
    // dropped: rows 1 and 3 had icon_b and must now have none.
    const std::vector<FCase> Cases = {
        {0, {TEXT("icon_a"), TEXT("icon_b"), TEXT("icon_a"), TEXT("icon_b")}},
        {1, {TEXT("icon_b"), nullptr, TEXT("icon_a"), nullptr}},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.SubList);
        Ctrl->m_SubList = C.SubList;
        const std::vector<FTile> Tiles = Draw(Panel);
        for (size_t Row = 0; Row < C.Icons.size(); ++Row)
        {
            // The map's operator[] would add a null entry for an unknown name, and the kit's glyph
            // check reads through every entry. Name only icons that the fixture has made.
            const UTexture2D* Want = C.Icons[Row] ? ItemIcons[C.Icons[Row]] : nullptr;
            EXPECT_EQ(Panel->GetRowIcon(int32(Row)), Want) << Row;
            // The row's icon tile, at its row.
            size_t Found = 0;
            // Both textures are searched at the row's height, so a wrong icon is caught as well as
            // a missing or doubled one.
            for (const auto& [Name, Texture] : ItemIcons)
                for (const FTile& T : Of(Tiles, Texture))
                    if (Near(T.Y, Icon.Y + float(Row) * PITCH))
                    {
                        ++Found;
                        EXPECT_EQ(Texture, Want) << Row;
                    }
            EXPECT_EQ(Found, Want ? size_t(1) : size_t(0)) << Row;
        }
    }
}

// The panel keeps the texts it built until the sub-list or the list version changes. Code that
// edits an entry in place must advance the version, or the old name stays on screen.
TEST_F(FDaxGoodsListTest, RowsAreRebuiltForANewSubListOrListVersionOnly)
{
    auto* Panel = Make<UDaxMenuPartyGoodsPanelItemList>();
    ASSERT_NE(Panel, nullptr);
    OneList(0, {Item(u"old")});
    EXPECT_EQ(Text(Draw(Panel)), u"old");
    // Changed in place without a rebuild: the texts stay.
    Party->ItemLists[0][0][0].NameText = FCodes().Text(u"new").Close();
    EXPECT_EQ(Text(Draw(Panel)), u"old");
    // A rebuild of the lists (the version moves on): made anew.
    ++Party->ItemListVersion;
    EXPECT_EQ(Text(Draw(Panel)), u"new");
}

TEST_F(FDaxGoodsListTest, WithoutAGoodsControllerTheListDrawsNothing)
{
    auto* Panel = Make<UDaxMenuPartyGoodsPanelItemList>();
    ASSERT_NE(Panel, nullptr);
    OneList(0, {Item(u"a")});
    // Kept so that the id can be put back: the same panel has to draw again once its controller is
    // found.
    const int32 Id = Party->GoodsCtrlId;
    for (const int32 Gone : {-1, 0, 99999})
    {
        Party->GoodsCtrlId = Gone;
        EXPECT_TRUE(Draw(Panel).empty()) << Gone;
    }
    Party->GoodsCtrlId = Id;
    EXPECT_FALSE(Draw(Panel).empty());
}

// ---- Tab row ----

TEST_F(FDaxGoodsListTest, TabsDrawOneIconPerSubListRightAlignedWithTheCurrentLit)
{
    auto* Panel = Make<UDaxMenuPartyGoodsPanelItemTab>();
    ASSERT_NE(Panel, nullptr);
    const FVector2D Cell0 = Panel->GetWidgetPosition(24);
    struct FCase
    {
        const char* Name;
        int32 Category, SubLists, SubList;
        int32 FirstCell;
        std::vector<int32> Entries; // per icon, -1: the tab's own image
    };
    // The icons end in the last of eight cells, so the first cell is 8 minus their number: four
    // kinds start at 4, seven at 1, a single icon at 7. Category 9 has no group, yet still shows
    // one icon.
    const std::vector<FCase> Cases = {
        {"weapons: four kinds in cells 4-7", 0, 4, 1, 4, {0, 1, 2, 3}},
        {"tools: eight kinds in every cell", 2, 8, 7, 0, {6, 7, 8, 9, 10, 11, 12, 13}},
        {"materials: seven kinds from cell 1", 3, 7, 0, 1, {17, 18, 19, 20, 21, 22, 23}},
        {"accessories: one icon in the last cell", 1, 1, 0, 7, {28}},
        {"monster items", 4, 1, 0, 7, {31}},
        {"key items", 5, 1, 0, 7, {32}},
        {"weapons with seven sub-lists: the extra ones without an icon", 0, 7, 5, 1, {0, 1, 2, 3, -1, -1, -1}},
        {"a category out of the six: the key items' icon", 9, 0, 0, 7, {32}},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        auto Groups = std::vector<std::vector<FDaxPartyItemList>>(size_t(DAXPARTYITEM_GROUPS));
        // Category 9 has no place in Groups; resizing it would write outside the vector.
        if (C.Category < DAXPARTYITEM_GROUPS)
            Groups[size_t(C.Category)].resize(size_t(C.SubLists));
        Lists(Groups);
        Ctrl->m_Category = C.Category;
        Ctrl->m_SubList = C.SubList;
        std::vector<FTile> Icons;
        for (const FTile& T : Draw(Panel))
            if (TabEntry(T) >= 0 || T.Texture == BlankTab->Resource)
                Icons.push_back(T);
        ASSERT_EQ(Icons.size(), C.Entries.size());
        // Only weapons, tools and materials are split into kinds. The other categories show a
        // single icon that is lit whatever the sub-list.
        const bool bSplit = C.Category == 0 || C.Category == 2 || C.Category == 3;
        for (size_t I = 0; I < Icons.size(); ++I)
        {
            const UTexture2D* Want = C.Entries[I] >= 0 ? TabIcons[C.Entries[I]] : BlankTab;
            EXPECT_EQ(Icons[I].Texture, Want->Resource) << I;
            EXPECT_FLOAT_EQ(Icons[I].X, Cell0.X + CELL * float(C.FirstCell + int32(I))) << I;
            // The tabs that are not current are darkened to a quarter in colour and stay opaque,
            // which is why alpha is checked apart.
            const float Lit = !bSplit || int32(I) == C.SubList ? 1.0f : 0.25f;
            EXPECT_FLOAT_EQ(Icons[I].Colour.R, Lit) << I;
            EXPECT_FLOAT_EQ(Icons[I].Colour.A, 1.0f) << I;
        }
    }
}

TEST_F(FDaxGoodsListTest, TheTabCaptionFollowsTheCursorsFromTheFirstChange)
{
    auto* Panel = Make<UDaxMenuPartyGoodsPanelItemTab>();
    ASSERT_NE(Panel, nullptr);
    auto Groups = std::vector<std::vector<FDaxPartyItemList>>(size_t(DAXPARTYITEM_GROUPS));
    Groups[0].resize(4);
    Groups[2].resize(8);
    Groups[3].resize(7);
    Lists(Groups);
    struct FStep
    {
        const char* Name;
        int32 Category, SubList;
        std::u16string Caption;
    };
    // The caption shows from the frame after the change.
    const std::vector<FStep> Steps = {
        {"opening on weapons, first kind", 0, 0, u"all"},
        {"to the second kind", 0, 1, u"breaker"},
        {"back to the first", 0, 0, u"blade"},
        {"tools, bombs", 2, 4, u"bomb"},
        {"tools past their kinds: unchanged", 2, 8, u"bomb"},
        {"materials, ores", 3, 1, u"ore"},
        {"materials, others", 3, 6, u"etc"},
        {"accessories", 1, 3, u"acc"},
        {"monster items", 4, 0, u"mons"},
        {"key items", 5, 0, u"key"},
    };
    for (const FStep& S : Steps)
    {
        SCOPED_TRACE(S.Name);
        Ctrl->m_Category = S.Category;
        Ctrl->m_SubList = S.SubList;
        // This draw notices the change; the next one shows the new caption.
        Draw(Panel);
        EXPECT_EQ(Text(Draw(Panel)), S.Caption);
    }
}

TEST_F(FDaxGoodsListTest, TabArrowsShowWhileTheSubListCanBeSwitched)
{
    auto* Panel = Make<UDaxMenuPartyGoodsPanelItemTab>();
    ASSERT_NE(Panel, nullptr);
    auto Groups = std::vector<std::vector<FDaxPartyItemList>>(size_t(DAXPARTYITEM_GROUPS));
    Groups[0].resize(4);
    Groups[2].resize(8);
    Groups[3].resize(7);
    Lists(Groups);
    struct FCase
    {
        const char* Name;
        int32 Category;
        uint8 State;
        int32 Flags;
        bool bArrows;
        float Cells; // icon widths the first arrow moves
    };
    // Cells matches the empty cells before the first icon, 8 minus the kinds: weapons 4, tools 0,
    // materials 1. For weapons the first arrow thus moves by 4 x 38 = 152.
    const std::vector<FCase> Cases = {
        {"weapons, category selection", 0, DAXPARTYGOODS_STATE_CATEGORY, 0, true, 4.0f},
        {"tools, item list", 2, DAXPARTYGOODS_STATE_LIST, 0, true, 0.0f},
        {"materials, item list", 3, DAXPARTYGOODS_STATE_LIST, 0, true, 1.0f},
        {"the sort submenu open", 0, DAXPARTYGOODS_STATE_LIST, DAXPARTYGOODS_SORT_OPEN, false, 0.0f},
        {"the sub-menu", 0, DAXPARTYGOODS_STATE_COMMAND, 0, false, 0.0f},
        {"monster items: no kinds", 4, DAXPARTYGOODS_STATE_CATEGORY, 0, false, 0.0f},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        Ctrl->m_Category = C.Category;
        Ctrl->CurrentState = C.State;
        Ctrl->m_Flags = C.Flags;
        Ctrl->m_PanelOffset[0] = 20.0f;
        Ctrl->m_PanelOffset[1] = -10.0f;
        Draw(Panel);
        EXPECT_EQ(DaxMenuInfo_IsWidgetEffectShown(*Panel, 0), C.bArrows);
        EXPECT_EQ(DaxMenuInfo_IsWidgetEffectShown(*Panel, 1), C.bArrows);
        // A hidden arrow has no place worth checking.
        if (!C.bArrows)
            continue;
        const UParticleSystemComponent* First = DaxMenuInfo_GetWidgetEffect(*Panel, 0);
        const UParticleSystemComponent* Last = DaxMenuInfo_GetWidgetEffect(*Panel, 1);
        ASSERT_NE(First, nullptr);
        ASSERT_NE(Last, nullptr);
        // The widget numbers run against the order of the effects: 314 belongs to the first arrow,
        // 313 to the last. Only the first moves with the number of kinds; both take the panel
        // offset.
        const FVector2D AtFirst = Panel->GetWidgetPosition(314), AtLast = Panel->GetWidgetPosition(313);
        // The effects stand at their widgets' centres (16 x 16).
        EXPECT_FLOAT_EQ(GetComponentScreenPosition(*First).X, AtFirst.X + 8.0f + 20.0f + C.Cells * CELL);
        EXPECT_FLOAT_EQ(GetComponentScreenPosition(*First).Y, AtFirst.Y + 8.0f - 10.0f);
        EXPECT_FLOAT_EQ(GetComponentScreenPosition(*Last).X, AtLast.X + 8.0f + 20.0f);
    }
    // An invisible window (the opening's first frame) shows no arrows.
    Ctrl->m_Category = 0;
    Ctrl->CurrentState = DAXPARTYGOODS_STATE_CATEGORY;
    Ctrl->m_Flags = 0;
    // Category, state and flags are those of the first case, which shows the arrows, so alpha 0 is
    // the only thing that can keep them hidden.
    Panel->SetColor(1.0f, 1.0f, 1.0f, 0.0f);
    EXPECT_TRUE(Of(Draw(Panel), TabIcons[0]).empty());
    EXPECT_FALSE(DaxMenuInfo_IsWidgetEffectShown(*Panel, 0));
}

// ---- Count ----

TEST_F(FDaxGoodsListTest, TheCountShowsWeaponsOf100AndAccessoriesOf50)
{
    auto* Panel = Make<UDaxMenuPartyGoodsPanelNum>();
    ASSERT_NE(Panel, nullptr);
    // The groups are left empty and just the counts are given, so the panel's number has to come
    // from the counts and not from the lists' lengths.
    Lists({}, {120, 7, 30, 0, 0, 0});
    struct FStep
    {
        const char* Name;
        int32 Category;
        bool bRebuild; // the lists rebuilt before the frame, with these counts
        std::vector<int32> Counts;
        std::u16string Caption;
        std::vector<int32> Numbers;
    };
    // The steps run in order on one panel. Counts are read only on weapons and accessories: the
    // rebuild during tools raises accessories from 7 to 9, but 7 stays until the category returns
    // to 1.
    const std::vector<FStep> Steps = {
        {"weapons: above the maximum, shown as it is", 0, false, {}, u"W|/", {120, 100}},
        {"accessories", 1, false, {}, u"A|/", {7, 50}},
        {"tools keep the last values", 2, false, {}, u"A|/", {7, 50}},
        {"a rebuild while on tools changes nothing yet", 2, true, {99, 9, 30, 0, 0, 0}, u"A|/", {7, 50}},
        {"back on accessories: read again", 1, false, {}, u"A|/", {9, 50}},
        {"a rebuild on weapons is read at once", 0, true, {98, 9, 30, 0, 0, 0}, u"W|/", {98, 100}},
    };
    for (const FStep& S : Steps)
    {
        SCOPED_TRACE(S.Name);
        // Done only when asked, since the call replaces the counts and advances the version even
        // with empty arguments.
        if (S.bRebuild)
            Lists({}, S.Counts);
        Ctrl->m_Category = S.Category;
        const std::vector<FTile> Tiles = Draw(Panel);
        EXPECT_EQ(Text(Tiles), S.Caption);
        EXPECT_EQ(Numbers(Tiles), S.Numbers);
    }
    // The panel offset moves every piece.
    const float PlateX = Of(Draw(Panel), White).at(0).X;
    // The category is still weapons from the last step, so the two draws differ in the offset
    // alone; the first white tile stands for the plate.
    Ctrl->m_PanelOffset[0] = 30.0f;
    EXPECT_FLOAT_EQ(Of(Draw(Panel), White).at(0).X, PlateX + 30.0f);
}
