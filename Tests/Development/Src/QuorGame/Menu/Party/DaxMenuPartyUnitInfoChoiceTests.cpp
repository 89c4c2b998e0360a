// The large unit-info screen's item choice: the item list's usable and
// dimmed rows, take-off row, cursor, scrolling and rebuilds; its icons; the
// category tabs per slot with their name and effects; the sort key guide;
// and all three without their controller.
#include "Tests/Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoChoiceTestKit.h"

#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoPanelEffects.h"

#include <gtest/gtest.h>

// Sets the party's item lists and the controller's fields, draws one panel at a time, and reads
// back the glyphs, batches and cursor points it produced. The panels take their state from the
// controller and the party when they draw: the list clamps the cursor, writes it back, and caches
// the version and category its rows were built for. Scrolling is split, with a draw setting the
// target and ticks moving the offset towards it. Case tables run on one open screen, so a case may
// depend on what the one before it left behind.
IMPLEMENT_CLASS(APellTestPauseController)

using namespace ChoiceKit;

namespace
{
constexpr float PITCH = 44.0f; // the content's row pitch

// A category of single-letter names from First on.
FCategory Letters(int32 Count, char16_t First = u'A')
{
    // One letter a row lets the drawn text tell which rows appeared: Letters(3) gives A, B, C and
    // Letters(2, u'P') gives P, Q.
    FCategory Out;
    for (int32 I = 0; I < Count; ++I)
        Out.push_back({std::u16string(1, char16_t(First + I))});
    return Out;
}
} // namespace

// Compares the red of the row letters, 1.0 for a usable row and 0.25 for a dimmed one. The names
// share no letter with one another or with the take-off row's "off", so a letter stands for one
// row.
TEST_F(FDaxPartyChoiceTest, RowsTheSlotCannotTakeAreDimmedButTheirIconsAreNot)
{
    SetLists({{{u"ab", TEXT(""), DAXPARTYITEM_EQUIP_FIRST},
               {u"cd", TEXT(""), DAXPARTYITEM_EQUIP_SECOND},
               {u"eg", TEXT(""), BOTH_SLOTS},
               {u"hk", TEXT("tx_icon_item_blade"), 0}}},
             {{u"mn", TEXT("tx_icon_item_accessory"), DAXPARTYITEM_EQUIP_FIRST},
              {u"pq", TEXT("tx_icon_item_accessory"), DAXPARTYITEM_EQUIP_SECOND}});
    ASSERT_TRUE(OpenChoice());
    struct FCase
    {
        const char* Name;
        int32 Slot;
        std::u16string Bright, Dim;
    };
    // Slots 0 and 1 read the weapons, slots 2 to 4 the accessories. The row "eg" is bright in both
    // weapon slots, while "hk" carries no equip bit and is dimmed in both.
    const std::vector<FCase> Cases = {
        {"main weapon: the first-slot bit", 0, u"abeg", u"cdhk"},
        {"sub weapon: the second-slot bit", 1, u"cdeg", u"abhk"},
        {"first accessory", 2, u"mn", u"pq"},
        {"second accessory", 3, u"pq", u"mn"},
        {"the special slot takes every row", 4, u"mnpq", u""},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        Choose(C.Slot, 0, 0, DAXPARTYBIG_CAN_TAKE_OFF);
        const std::map<char16_t, float> Red = Reds(DrawAlone(List));
        for (char16_t Ch : C.Bright)
        {
            ASSERT_EQ(Red.count(Ch), size_t(1)) << char(Ch);
            EXPECT_FLOAT_EQ(Red.at(Ch), 1.0f) << char(Ch);
        }
        for (char16_t Ch : C.Dim)
        {
            ASSERT_EQ(Red.count(Ch), size_t(1)) << char(Ch);
            EXPECT_FLOAT_EQ(Red.at(Ch), 0.25f) << char(Ch);
        }
        // The icon of a dimmed row keeps its full colour.
        const int32 IconRow = C.Slot < 2 ? 3 : 1;
        // Copies are indexed by row. Row 3 is "hk", dimmed in both weapon slots; row 1 is "pq",
        // dimmed for slot 2 and bright for slots 3 and 4.
        ASSERT_GT(List->MaterialCopies.size(), size_t(IconRow));
        FLinearColor Colour;
        ASSERT_TRUE(
            List->MaterialCopies[size_t(IconRow)]->GetVectorParameterValue(FName(TEXT("Color")), Colour));
        EXPECT_FLOAT_EQ(Colour.R, 1.0f);
    }
    EXPECT_TRUE(DaxEquipItemList_IsUsable(7, 0));
    EXPECT_EQ(DaxEquipItemList_ListSet(1), DAXPARTYITEM_GROUP_WEAPONS);
    EXPECT_EQ(DaxEquipItemList_ListSet(4), DAXPARTYITEM_GROUP_ACCESSORIES);
}

// Two independent flags are crossed here: one decides the take-off row's brightness, the other
// whether the cursor stands on it.
TEST_F(FDaxPartyChoiceTest, TakeOffRowIsDimmedUnlessAllowedAndHoldsTheCursorWhenOnIt)
{
    SetLists({Letters(3)}, {});
    ASSERT_TRUE(OpenChoice());
    struct FCase
    {
        const char* Name;
        uint32 Flags;
        float OffRed;
        bool bOnTakeOff;
    };
    const std::vector<FCase> Cases = {
        {"not allowed, cursor on the rows", 0, 0.25f, false},
        {"allowed, cursor on the rows", DAXPARTYBIG_CAN_TAKE_OFF, 1.0f, false},
        {"not allowed, cursor on it", DAXPARTYBIG_ON_TAKE_OFF, 0.25f, true},
        {"allowed, cursor on it", DAXPARTYBIG_CAN_TAKE_OFF | DAXPARTYBIG_ON_TAKE_OFF, 1.0f, true},
    };
    const FVector2D Highlight = List->GetWidgetPosition(486);
    const FVector2D Point = List->GetWidgetPosition(31);
    const UUIObject* PointWidget = List->FindChildWidget(31);
    ASSERT_NE(PointWidget, nullptr);
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        Choose(0, 0, 1, C.Flags);
        CursorPoints.clear();
        const std::vector<FDrawnGlyph> Tiles = DrawAlone(List);
        const std::map<char16_t, float> Red = Reds(Tiles);
        ASSERT_EQ(Red.count(u'o'), size_t(1));
        EXPECT_FLOAT_EQ(Red.at(u'o'), C.OffRed);
        EXPECT_EQ(TilesAt(Tiles, List, 486).size(), C.bOnTakeOff ? size_t(1) : size_t(0));
        // The cursor bar stands on the cursor's row only while the cursor
        // is on the rows.
        EXPECT_EQ(TilesAt(Tiles, List, 33, PITCH).size(), C.bOnTakeOff ? size_t(0) : size_t(1));
        // The cursor is on row 1, so a bar at its unshifted place would be marking row 0.
        EXPECT_TRUE(TilesAt(Tiles, List, 33).empty());
        ASSERT_EQ(CursorPoints.size(), size_t(1));
        // On the take-off row the point is taken from the highlight, 15 left and 20 down. On the
        // rows it is the point widget's place plus one pitch of 44 for cursor 1.
        const FVector2D Want = C.bOnTakeOff ? FVector2D(Highlight.X - 15.0f, Highlight.Y + 20.0f)
                                            : FVector2D(Point.X + PointWidget->Position.X,
                                                        Point.Y + PITCH + PointWidget->Position.Y);
        EXPECT_FLOAT_EQ(CursorPoints[0].X, Want.X);
        EXPECT_FLOAT_EQ(CursorPoints[0].Y, Want.Y);
        EXPECT_EQ(Big->m_ItemCursor, 1);
    }
    // Outside the item-choice state the rows place no cursor.
    Choose(0, 0, 1, 0);
    Big->CurrentState = DAXPARTYBIG_STATE_EQUIP;
    CursorPoints.clear();
    DrawAlone(List);
    EXPECT_TRUE(CursorPoints.empty());
}

// The result is fed back in as the old top row, because the new one depends on where the view
// already was.
TEST_F(FDaxPartyChoiceTest, TopRowFollowsTheCursorStepByStep)
{
    // 20 items, 8 rows in view, the cursor walking down one row at a time.
    int32 Top = 0;
    for (int32 C = 0; C < 20; ++C)
    {
        Top = DaxEquipItemList_TopRow(Top, C, 20, 8);
        // Cursor 7 is the last row the first view holds. Cursor 8 gives top 1, and cursor 19 gives
        // 12, which is 20 - 8, the furthest the view goes.
        const int32 Want = C <= 7 ? 0 : C <= 18 ? C - 7 : 12;
        EXPECT_EQ(Top, Want) << C;
    }
    struct FCase
    {
        int32 Top, C, N, V, Want;
    };
    // The columns are old top row, cursor, number of rows, rows in view and expected top row. In
    // the shrunken list the cursor 17 is itself past the 15 rows, and the top is held at 15 - 8 =
    // 7.
    const std::vector<FCase> Cases = {
        {5, 19, 20, 8, 12}, // the last row: n - v at once
        {0, 4, 3, 8, 0},    // fewer rows than in view
        {9, 5, 20, 8, 5},   // above the view: the cursor's row on top
        {12, 17, 15, 8, 7}, // the list shrank below the view
        {0, 0, 0, 8, 0},
    };
    for (const FCase& C : Cases)
        EXPECT_EQ(DaxEquipItemList_TopRow(C.Top, C.C, C.N, C.V), C.Want) << C.Top << " " << C.C;
}

// The cursor may be out of range when a draw starts. The draw brings it between 0 and the last
// row, or to 0 for an empty category, and stores it in the controller.
TEST_F(FDaxPartyChoiceTest, CursorIsKeptWithinTheCategoryAndWrittenBack)
{
    SetLists({Letters(3), {}, Letters(20)}, {});
    ASSERT_TRUE(OpenChoice());
    struct FCase
    {
        const char* Name;
        int32 Category, Cursor;
        int32 ToCursor, Top;
        std::u16string Drawn;
    };
    const std::vector<FCase> Cases = {
        {"past the end after the list shrank", 0, 10, 2, 0, u"offABC"},
        {"below the first row", 0, -4, 0, 0, u"offABC"},
        {"an empty category: its text, no rows", 1, 5, 0, 0, u"offnone"},
        {"a category past the lists counts as empty", 7, 3, 0, 0, u"offnone"},
        {"the last of twenty: the view ends there", 2, 19, 19, 12, u""},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        Choose(0, C.Category, C.Cursor);
        const std::u16string Drawn = Text(DrawAlone(List));
        EXPECT_EQ(Big->m_ItemCursor, C.ToCursor);
        EXPECT_EQ(List->m_TopRow, C.Top);
        // An empty string means that the text is not compared; the case of twenty rows checks the
        // cursor, the top row and the target, -44 x 12 = -528.
        if (!C.Drawn.empty())
        {
            EXPECT_EQ(Drawn, C.Drawn);
        }
        EXPECT_FLOAT_EQ(List->m_ScrollTarget, -PITCH * float(C.Top));
    }
}

// A draw sets the top row and the target, while the offset stays behind until ticks move it.
// Cursor 10 with 8 rows in view gives top 10 - 7 = 3 and the target -132.
TEST_F(FDaxPartyChoiceTest, RowsGlideToTheTargetAndOnlyThoseInsideTheBandDraw)
{
    SetLists({Letters(20)}, {});
    ASSERT_TRUE(OpenChoice());
    Choose(0, 0, 0);
    // Rows 8 and below lie past the band's bottom edge.
    EXPECT_EQ(Text(DrawAlone(List)), u"offABCDEFGH");
    // Three rows down at once: a glide of 132 pixels, in steps of
    // max(distance, 10) x 15 x dt.
    Choose(0, 0, 10);
    DrawAlone(List);
    ASSERT_EQ(List->m_TopRow, 3);
    ASSERT_FLOAT_EQ(List->m_ScrollTarget, -3.0f * PITCH);
    const float Dt = 1.0f / 60.0f;
    // At this dt the factor 15 x dt is 0.25: the first tick moves 132 x 0.25 = 33, the second a
    // quarter of the 99 left, 24.75.
    List->Tick(Dt);
    EXPECT_FLOAT_EQ(List->m_ScrollOffset, -33.0f);
    List->Tick(Dt);
    EXPECT_FLOAT_EQ(List->m_ScrollOffset, -33.0f - 99.0f * 0.25f);
    // The distance shrinks by a quarter a tick until it is below 10, then by 2.5, so about a dozen
    // more ticks are enough. The bound of 120 ends the loop if the offset does not land exactly on
    // the target.
    for (int32 I = 0; I < 120 && List->m_ScrollOffset != List->m_ScrollTarget; ++I)
    {
        const float Before = List->m_ScrollOffset;
        List->Tick(Dt);
        const float Moved = Before - List->m_ScrollOffset;
        const float Left = Before - List->m_ScrollTarget;
        // Never less than the least step, unless it lands on the target.
        EXPECT_TRUE(Moved >= 10.0f * 15.0f * Dt - 1e-4f || List->m_ScrollOffset == List->m_ScrollTarget)
            << Moved << " of " << Left;
    }
    EXPECT_EQ(List->m_ScrollOffset, List->m_ScrollTarget);
    EXPECT_EQ(Text(DrawAlone(List)), u"offDEFGHIJK");
    // Half-way, the row entering at the top (row 2 at 5 of the 15 of the
    // fade-in zone) is drawn at a third of its alpha.
    List->m_ScrollOffset = -99.0f;
    // At offset -99 row 1 stands at 44 - 99 = -55, row 2 at -11 and row 3 at 33: B is out of the
    // band, C is fading in and D has its full alpha.
    const std::vector<FDrawnGlyph> Tiles = DrawAlone(List);
    std::map<char16_t, float> Alpha;
    for (const FDrawnGlyph& Tile : Tiles)
        if (Tile.Char >= u'A' && Tile.Char <= u'T')
            Alpha[Tile.Char] = Tile.Color.A;
    EXPECT_EQ(Alpha.count(u'B'), size_t(0));
    ASSERT_EQ(Alpha.count(u'C'), size_t(1));
    EXPECT_NEAR(Alpha[u'C'], 5.0f / 15.0f, 1e-4f);
    EXPECT_FLOAT_EQ(Alpha[u'D'], 1.0f);
}

// The list compares its cached version and category with the current ones when it draws. Code that
// edits ItemLists has to raise ItemListVersion, or the old names stay on the screen.
TEST_F(FDaxPartyChoiceTest, RowsAreRebuiltForANewListVersionOrCategoryOnly)
{
    SetLists({Letters(2, u'A'), Letters(2, u'P')}, {});
    ASSERT_TRUE(OpenChoice());
    Choose(0, 0, 0);
    EXPECT_EQ(Text(DrawAlone(List)), u"offAB");
    // Names changed under the same version are not read again.
    Party->ItemLists[0][0][0].NameText = FCodes().Text(u"X").Close();
    EXPECT_EQ(Text(DrawAlone(List)), u"offAB");
    // A rebuild of the lists (an equipment change) rebuilds the rows with
    // the slot and the category unchanged.
    ++Party->ItemListVersion;
    EXPECT_EQ(Text(DrawAlone(List)), u"offXB");
    EXPECT_EQ(List->m_CachedListVersion, Party->ItemListVersion);
    Choose(0, 1, 0);
    EXPECT_EQ(Text(DrawAlone(List)), u"offPQ");
    EXPECT_EQ(List->m_CachedCategory, 1);
    // A nameless entry shows the blank text.
    Party->ItemLists[0][1][1].NameText.clear();
    // Without this raise the emptied name would not be read, and Q would still show.
    ++Party->ItemListVersion;
    EXPECT_EQ(Text(DrawAlone(List)), u"offP");
}

// A row's material serves one category after another, so an icon that fails to load must not leave
// the texture of the row's former item on show.
TEST_F(FDaxPartyChoiceTest, AnIconThatDoesNotLoadLeavesItsRowWithoutOne)
{
    SetLists({{{u"A", TEXT("tx_icon_item_blade")}, {u"B", TEXT("tx_icon_item_breaker")}},
              {{u"C", TEXT("tx_icon_item_shield")}, {u"D", TEXT("tx_icon_item_missing")}},
              {{u"E", TEXT("")}, {u"F", TEXT("tx_icon_item_blade")}}},
             {});
    ASSERT_TRUE(OpenChoice());
    // The rows whose icon material drew, by row.
    const auto IconRows = [this]()
    {
        // Called for its effect on the canvas, not its result: the batches read below then belong
        // to this draw alone.
        Glyphs();
        List->Draw(Canvas.get());
        std::vector<int32> Out;
        for (const FCanvas::FBatch& Batch : Canvas->GetPendingBatches())
            for (size_t R = 0; R < List->MaterialCopies.size(); ++R)
                if (List->MaterialCopies[R] && Batch.Material == List->MaterialCopies[R]->GetRenderProxy())
                    Out.push_back(int32(R));
        Glyphs();
        return Out;
    };
    const auto IconOf = [this](int32 Row)
    {
        UTexture* Icon = nullptr;
        List->MaterialCopies[size_t(Row)]->GetTextureParameterValue(FName(TEXT("item_Icon")), Icon);
        return Icon;
    };
    struct FCase
    {
        const char* Name;
        int32 Category;
        std::vector<int32> Rows;
        std::vector<const char16_t*> Icons; // per drawn row
    };
    // The order matters. The first case leaves the breaker icon in row 1, and the second then
    // fails to load row 1's icon, so a stale texture would show up as a drawn row 1.
    const std::vector<FCase> Cases = {
        {"both icons", 0, {0, 1}, {u"tx_icon_item_blade", u"tx_icon_item_breaker"}},
        {"a failed load: not the previous row 1's icon", 1, {0}, {u"tx_icon_item_shield"}},
        {"an empty name: no icon", 2, {1}, {u"tx_icon_item_blade"}},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        Choose(0, C.Category, 0);
        const std::vector<int32> Drawn = IconRows();
        EXPECT_EQ(Drawn, C.Rows);
        for (size_t I = 0; I < C.Rows.size() && I < Drawn.size(); ++I)
            EXPECT_EQ(IconOf(C.Rows[I]), ItemIcons[C.Icons[I]]);
        for (int32 R = 0; R < 2; ++R)
            EXPECT_EQ(List->GetRowIcon(R) != nullptr,
                      std::find(C.Rows.begin(), C.Rows.end(), R) != C.Rows.end());
    }
}

// The weapon slots show four tabs in columns 1 to 4 with the current category bright; slots 2 to 4
// show a single bright tab in column 4.
TEST_F(FDaxPartyChoiceTest, TabsShowTheSlotsCategoriesTheirNameAndEffects)
{
    SetLists({Letters(1), Letters(1), Letters(1), Letters(1)}, Letters(1));
    ASSERT_TRUE(OpenChoice());
    // The first draw names the category at once (slot 0, category 0).
    EXPECT_EQ(Text(DrawAlone(Tab)), u"blade");

    struct FTab
    {
        int32 Column, Texture;
        bool bBright;
    };
    struct FCase
    {
        const char* Name;
        int32 Slot, Category;
        uint32 Flags;
        std::vector<FTab> Tabs;
        std::u16string Caption;
        bool bEffects;
    };
    const std::vector<FTab> Weapons = {{1, 0, false}, {2, 1, false}, {3, 2, false}, {4, 3, false}};
    const auto Lit = [&Weapons](int32 Category)
    {
        std::vector<FTab> Out = Weapons;
        if (Category >= 0 && Category < 4)
            Out[size_t(Category)].bBright = true;
        return Out;
    };
    const std::vector<FTab> Accessory = {{4, DAXEQUIPTAB_ACCESSORY, true}};
    // The cases build on one another: the effects are hidden by the sort flag and then return, and
    // the last case keeps "blade" from the case before it, as category 5 brings no name of its
    // own.
    const std::vector<FCase> Cases = {
        {"main weapon, breaker", 0, 1, 0, Lit(1), u"breaker", true},
        {"sub weapon, shield", 1, 3, 0, Lit(3), u"shield", true},
        {"the sort menu open hides the effects", 1, 2, DAXPARTYBIG_SORT_OPEN, Lit(2), u"pole", false},
        {"and closing it shows them again", 1, 2, 0, Lit(2), u"pole", true},
        {"first accessory: one tab at the end", 2, 0, 0, Accessory, u"acc", false},
        {"second accessory, any category", 3, 7, 0, Accessory, u"acc", false},
        {"the special slot", 4, 0, 0, Accessory, u"acc", false},
        {"back to the main weapon's blade", 0, 0, 0, Lit(0), u"blade", true},
        {"a weapon category past the four keeps the name", 0, 5, 0, Lit(5), u"blade", true},
    };
    const FVector2D Cell0 = Tab->GetWidgetPosition(24);
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        Choose(C.Slot, C.Category, 0, C.Flags);
        Glyphs();
        Tab->Draw(Canvas.get());
        std::vector<FTab> Drawn;
        // A tab is recognised by its texture's resource, and null icons are skipped. A quad is
        // four vertices, so V steps by four.
        for (const FCanvas::FBatch& Batch : Canvas->GetPendingBatches())
            for (int32 T = 0; T < DAXEQUIPTAB_TEXTURES; ++T)
                if (TabIcons[size_t(T)] && Batch.Texture == TabIcons[size_t(T)]->Resource)
                    for (size_t V = 0; V + 3 < Batch.Vertices.size(); V += 4)
                    {
                        float MinX = 1e9f;
                        for (size_t J = V; J < V + 4; ++J)
                            MinX = std::min(MinX, Batch.Vertices[J].Position.X);
                        // The left edge, measured from widget 24 in cells of 44, gives the column:
                        // an edge 88 further right is column 2.
                        const int32 Column = int32(std::lround((MinX - Cell0.X) / 44.0f));
                        Drawn.push_back({Column, T, Batch.Vertices[V].Color.R > 0.5f});
                        if (!Drawn.back().bBright)
                        {
                            EXPECT_FLOAT_EQ(Batch.Vertices[V].Color.R, 0.25f);
                        }
                        EXPECT_FLOAT_EQ(Batch.Vertices[V].Color.A, 1.0f);
                    }
        // Fatal, because the loop below indexes both lists with the same I.
        ASSERT_EQ(Drawn.size(), C.Tabs.size());
        // Sorting by column keeps the comparison independent of the order in which the tabs were
        // drawn.
        std::sort(Drawn.begin(), Drawn.end(),
                  [](const FTab& A, const FTab& B) { return A.Column < B.Column; });
        for (size_t I = 0; I < Drawn.size(); ++I)
        {
            EXPECT_EQ(Drawn[I].Column, C.Tabs[I].Column);
            EXPECT_EQ(Drawn[I].Texture, C.Tabs[I].Texture);
            EXPECT_EQ(Drawn[I].bBright, C.Tabs[I].bBright);
        }
        EXPECT_EQ(Text(Glyphs()), C.Caption);
        EXPECT_EQ(DaxMenuInfo_IsWidgetEffectShown(*Tab, 0), C.bEffects);
        EXPECT_EQ(DaxMenuInfo_IsWidgetEffectShown(*Tab, 1), C.bEffects);
    }
    for (int32 I : {4, 5, 7, -1})
        EXPECT_EQ(DaxEquipItemTab_IconName(I), nullptr) << I;
}

TEST_F(FDaxPartyChoiceTest, KeyGuideVanishesWhileHiddenForTheSortMenuAndComesBack)
{
    SetLists({Letters(1)}, {});
    ASSERT_TRUE(OpenChoice());
    EXPECT_EQ(Text(DrawAlone(Signal)), u"sort");
    // The controller hides the guide while its sort menu is open and shows
    // it again when the menu closes.
    Big->m_Flags |= DAXPARTYBIG_SORT_OPEN;
    Party->OpenSortMenu();
    ASSERT_NE(Party->GetSortMenu(), nullptr);
    UntilState(Signal, PELLWINDOW_HIDDEN);
    ASSERT_EQ(Signal->GetState(), PELLWINDOW_HIDDEN);
    EXPECT_EQ(Text(DrawAlone(Signal)), u"");
    // The test sets the sort flag itself but does not clear it. That has to happen through the
    // closing of the menu, and is checked once the guide is open again.
    ASSERT_TRUE(Party->GetSortMenu()->Answer(-1));
    UntilOpen(Signal);
    EXPECT_FALSE(Big->m_Flags & DAXPARTYBIG_SORT_OPEN);
    EXPECT_EQ(Text(DrawAlone(Signal)), u"sort");
}

TEST_F(FDaxPartyChoiceTest, WithoutTheControllerNothingDrawsOrChanges)
{
    SetLists({Letters(3)}, {});
    ASSERT_TRUE(OpenChoice());
    Choose(0, 0, 2);
    DrawAlone(List);
    const int32 Version = List->m_CachedListVersion;
    // The manager's id gone (the window is still there).
    const int32 Id = Party->UnitInfoBigCtrlId;
    Party->UnitInfoBigCtrlId = -1;
    // A draw that still ran would give itself away: it would cache the raised version and clamp
    // the cursor from 9 to 2, the last of three rows.
    ++Party->ItemListVersion;
    Big->m_ItemCursor = 9;
    for (UPellWindow* Panel : std::initializer_list<UPellWindow*>{List, Tab, Signal})
        EXPECT_TRUE(DrawAlone(Panel).empty());
    EXPECT_EQ(Big->m_ItemCursor, 9);
    EXPECT_EQ(List->m_CachedListVersion, Version);
    EXPECT_FALSE(DaxMenuInfo_IsWidgetEffectShown(*Tab, 0));
    Party->UnitInfoBigCtrlId = Id;
    // A panel made with no controller takes no scene and makes no text.
    Party->UnitInfoBigCtrlId = -1;
    // The id is missing only while this panel is made. It is back before the draw, yet the panel
    // stays blank, so the controller is needed at creation as well as at draw time.
    auto* Lone = MakePanel<UDaxMenuPartyUnitInfoBigPanelEquipKeySignal2>();
    Party->UnitInfoBigCtrlId = Id;
    ASSERT_NE(Lone, nullptr);
    EXPECT_EQ(Lone->GuideText, -1);
    UntilOpen(Lone);
    EXPECT_TRUE(DrawAlone(Lone).empty());
}
