// The goods screen's category menu (names, darkened empty categories, the
// highlight and the shared cursor), its item sub-menu and mask placed by the
// cursor's row and the panel offset, the commands darkened by the item's
// permissions, and the goods and member key signals.
#include "Tests/Development/Src/QuorGame/Menu/Party/DaxMenuPartyGoodsMenuTestKit.h"

#include "Development/Src/QuorGame/Window/PellUIList.h"
#include "Platform/Engine/UIScene.h"

#include <gtest/gtest.h>

// The common windows' kit's controller, once in this program.
IMPLEMENT_CLASS(APellTestPauseController)

using namespace GoodsKit;
using namespace GoodsMenuKit;

namespace
{
// The factor left on the colour channels of a darkened text: white falls from 1.0 to 0.25, while
// its alpha stays at 1.0.
constexpr float QUARTER = 0.25f;
} // namespace

// The whole screen is opened anew for each case, so the item counts and the names' colours come
// from that case's stock.
TEST_F(FDaxPartyGoodsMenuTest, TheMenuNamesTheSixCategoriesAndDarkensTheEmptyOnes)
{
    struct FCase
    {
        const char* Name;
        std::vector<int32> EmptiedItemRows; // rows of t_party_item taken away
        std::vector<int32> Dark;
    };
    // The emptied rows and the dark categories are different numberings. Row 3 is the only monster
    // item, so emptying it darkens category 4. Rows 0 and 1 are both tools and row 4 is the key
    // item, so emptying these three darkens categories 2 and 5.
    const std::vector<FCase> Cases = {
        {"every category held", {}, {}},
        {"no monster items", {3}, {4}},
        {"no tools and no key items", {0, 1, 4}, {2, 5}},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        // The stock is laid out again because the rows emptied by the case before would otherwise
        // stay empty.
        Stock();
        // A global key of -1 marks the row as holding no item, so it no longer counts towards its
        // category.
        for (int32 R : C.EmptiedItemRows)
            Row<FPartyItemRow>(PLANDTID_t_party_item, R).km_globalkey = -1;
        ASSERT_NE(OpenGoods(), nullptr);
        Settle();
        UDaxMenuPartyGoodsPanelMainMenu* Main = MainMenu();
        ASSERT_NE(Main, nullptr);
        ASSERT_EQ(Main->GetState(), PELLWINDOW_OPEN);
        ASSERT_EQ(Main->OwnedTexts.size(), size_t(DAXPARTYGOODS_CATEGORIES));
        const std::vector<FDrawnGlyph> Tiles = DrawOnly(Main);
        for (int32 Category = 0; Category < DAXPARTYGOODS_CATEGORIES; ++Category)
        {
            const std::vector<FDrawnGlyph> Name = OfChar(Tiles, CategoryLetter(Category));
            // Exactly one glyph is required before Name[0] is read; a darkened category still has
            // to draw its name.
            ASSERT_EQ(Name.size(), size_t(1)) << Category;
            const bool bDark = std::count(C.Dark.begin(), C.Dark.end(), Category) > 0;
            // The party's own count is compared with the case first. If the stock and the table of
            // cases disagree, this line fails and not only the colour checks below.
            EXPECT_EQ(Party->GetItemCounts()[size_t(Category)] < 1, bDark) << Category;
            EXPECT_NEAR(Name[0].Color.R, bDark ? QUARTER : 1.0f, 1e-3f) << Category;
            EXPECT_NEAR(Name[0].Color.B, bDark ? QUARTER : 1.0f, 1e-3f) << Category;
            EXPECT_NEAR(Name[0].Color.A, 1.0f, 1e-3f) << Category << ": the alpha stays";
            // The names stand in their own boxes, top to bottom.
            EXPECT_NEAR(Name[0].Y - Main->GetWidgetPosition(DaxPartyGoodsMenu_Row(Category)->TextKey).Y,
                        OfChar(Tiles, CategoryLetter(0))[0].Y - Main->GetWidgetPosition(38).Y, 1e-3f);
        }
        // The menu is closed and a few frames are run, so that the next case opens the goods
        // screen from the start.
        Party->CloseAll();
        Frames(5);
    }
}

// The category is written straight into the controller without any input, so the test covers what
// the panel draws and not how the cursor is moved.
TEST_F(FDaxPartyGoodsMenuTest, TheHighlightAndTheCursorFollowTheCategoryOnlyWhileChoosingOne)
{
    // No key items: the cursor still goes to the darkened category.
    Row<FPartyItemRow>(PLANDTID_t_party_item, 4).km_globalkey = -1;
    UDaxMenuPartyGoodsCtrl* G = OpenGoods();
    ASSERT_NE(G, nullptr);
    Settle();
    // Recording starts only after the screen has opened and settled, because an opening installs
    // its own cursor link over this one.
    RecordCursor();
    UDaxMenuPartyGoodsPanelMainMenu* Main = MainMenu();
    ASSERT_NE(Main, nullptr);
    ASSERT_EQ(Main->GetState(), PELLWINDOW_OPEN);
    for (int32 Category = 0; Category < DAXPARTYGOODS_CATEGORIES; ++Category)
    {
        SCOPED_TRACE(Category);
        G->m_Category = Category;
        // The highlight's key comes from the same table the names' boxes are read from, so the
        // loop needs no list of widget numbers.
        const int32 Key = DaxPartyGoodsMenu_Row(Category)->HighlightKey;
        const UUIObject* Highlight = Main->FindChildWidget(Key);
        ASSERT_NE(Highlight, nullptr);
        const std::vector<FDrawnGlyph> Tiles = OfSize(DrawOnly(Main), Highlight);
        const FVector2D At = Main->GetWidgetPosition(Key);
        // The highlights are found by size. A second one left lit on another category would make
        // the count two if it had the same size.
        ASSERT_EQ(Tiles.size(), size_t(1)) << "one highlight";
        EXPECT_FLOAT_EQ(Tiles[0].X, At.X);
        EXPECT_FLOAT_EQ(Tiles[0].Y, At.Y);
        ASSERT_EQ(CursorPlaces.size(), size_t(1));
        EXPECT_FLOAT_EQ(CursorPlaces[0].X, At.X);
        // The cursor points at the left edge of the highlight, halfway down. A highlight at y 100
        // that is 24 high would put it at y 112.
        EXPECT_FLOAT_EQ(CursorPlaces[0].Y, At.Y + Highlight->Size.Y * 0.5f);
    }

    struct FCase
    {
        const char* Name;
        uint8 CtrlState;
        int32 WindowState;
    };
    // The cursor needs both the category state and an open window. Each case breaks one of the two
    // and leaves the other as it was.
    const std::vector<FCase> NoCursor = {
        {"the item list", DAXPARTYGOODS_STATE_LIST, PELLWINDOW_OPEN},
        {"the panel still opening", DAXPARTYGOODS_STATE_CATEGORY, PELLWINDOW_OPENING},
    };
    // The category stays fixed for the cases below, which look for the highlight by the size of
    // widget 61.
    G->m_Category = 2;
    for (const FCase& C : NoCursor)
    {
        SCOPED_TRACE(C.Name);
        G->CurrentState = C.CtrlState;
        // The state is forced on the window itself; it holds through the draw because DrawOnly
        // does not tick.
        Main->State = uint8(C.WindowState);
        const std::vector<FDrawnGlyph> Tiles = DrawOnly(Main);
        EXPECT_TRUE(CursorPlaces.empty());
        EXPECT_EQ(OfSize(Tiles, Main->FindChildWidget(61)).size(), size_t(1)) << "the highlight stays";
        // Both states are put back, so that the next case and the transparent check start from a
        // panel that does place the cursor.
        G->CurrentState = DAXPARTYGOODS_STATE_CATEGORY;
        Main->State = PELLWINDOW_OPEN;
    }
    // Transparent: nothing drawn, the cursor still asked for.
    Main->Color.A = 0.0f;
    // An alpha of zero suppresses the tiles but not the cursor request, so the placement must not
    // be made to depend on the panel's colour.
    EXPECT_TRUE(DrawOnly(Main).empty());
    EXPECT_EQ(CursorPlaces.size(), size_t(1));
}

TEST_F(FDaxPartyGoodsMenuTest, AMissingNameBoxLeavesItsCategoryBlankAndTheOthersOnTheirEntries)
{
    UUIScene* Scene = Menu->GetUIScene(DAXPARTYGOODS_SCENE);
    ASSERT_NE(Scene, nullptr);
    UUIObject* Accessories = Scene->FindChildById(37);
    ASSERT_NE(Accessories, nullptr);
    // The box is taken out of the scene before the screen opens, so the panel meets the gap while
    // it sets up its texts.
    ASSERT_TRUE(Accessories->GetParent()->RemoveChild(Accessories));
    ASSERT_NE(OpenGoods(), nullptr);
    Settle();
    UDaxMenuPartyGoodsPanelMainMenu* MenuPanel = MainMenu();
    ASSERT_NE(MenuPanel, nullptr);
    // The list keeps one entry per category even with a box missing. Entry 1 stays as a
    // placeholder with handle -1; if it were dropped, the tools would move from index 2 to 1 and
    // be coloured by the count of the accessories.
    ASSERT_EQ(MenuPanel->OwnedTexts.size(), size_t(DAXPARTYGOODS_CATEGORIES));
    EXPECT_EQ(MenuPanel->OwnedTexts[1].Handle, -1);
    const std::vector<FDrawnGlyph> Tiles = DrawOnly(MenuPanel);
    // Only 'b' may be missing. The other five letters show that the gap did not stop the names
    // after it.
    for (int32 Category = 0; Category < DAXPARTYGOODS_CATEGORIES; ++Category)
        EXPECT_EQ(OfChar(Tiles, CategoryLetter(Category)).size(), size_t(Category == 1 ? 0 : 1)) << Category;
}

// The names are compared with a base draw made at the origin, while the frame, highlight, cursor
// point and mask are compared with their widgets' places or sizes.
TEST_F(FDaxPartyGoodsMenuTest, TheSubMenuAndTheMaskStandByTheCursorsRowAndThePanelOffset)
{
    UDaxMenuPartyGoodsCtrl* G = OpenSubMenu();
    ASSERT_NE(G, nullptr);
    RecordCursor();
    UDaxMenuPartyGoodsPanelSubMenuEquip* Sub = SubMenu();
    UDaxMenuPartyGoodsPanelSubMenuMask* MaskPanel = Mask();
    const UUIObject* Frame = Sub->FindChildWidget(77);
    const UUIObject* Highlight = Sub->FindChildWidget(81);
    const UUIObject* Point = Sub->FindChildWidget(79);
    const auto* List = Cast<UPellUIList>(Sub->FindChildWidget(78));
    const UUIObject* MaskImage = MaskPanel->FindChildWidget(104);
    ASSERT_TRUE(Frame && Highlight && Point && List && MaskImage);
    // The height of the list widget serves as the distance between two commands, so the expected
    // places follow the scene's layout and not a fixed number.
    const float Pitch = List->Size.Y;

    struct FCase
    {
        const char* Name;
        FVector2D Row;
        FVector2D Offset;
        int32 Cursor;
    };
    // For the third case the anchor is -24 + 308 + 50 = 334 across and 16 + 240 + 40 = 296 down.
    // Its cursor is 1, so the highlight and the cursor point stand one pitch lower still, while
    // the frame does not.
    const std::vector<FCase> Cases = {
        {"the first row, on equip", {308.0f, 196.0f}, {0.0f, 0.0f}, 0},
        {"a lower row, on discard", {308.0f, 460.0f}, {0.0f, 0.0f}, 1},
        {"moved by the panel offset", {308.0f, 240.0f}, {-24.0f, 16.0f}, 1},
    };
    G->m_Flags = DAXPARTYGOODS_CAN_EQUIP | DAXPARTYGOODS_CAN_DISCARD;
    // The names' place with the row at the origin (the anchor's 50, 40 alone).
    G->m_CursorRowPos[0] = G->m_CursorRowPos[1] = 0.0f;
    // Only the row is set to zero here, so the base draw relies on the panel offset still being
    // zero. The loop below adds both the row and the offset to this base.
    G->m_CommandCursor = 0;
    const std::vector<FDrawnGlyph> Base = DrawOnly(Sub);
    ASSERT_EQ(OfChar(Base, EQUIP).size(), size_t(1));
    ASSERT_EQ(OfChar(Base, DISCARD).size(), size_t(1));
    const FDrawnGlyph Equip0 = OfChar(Base, EQUIP)[0];
    EXPECT_NEAR(OfChar(Base, DISCARD)[0].Y - Equip0.Y, Pitch, 1e-3f) << "discard one row lower";

    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        G->m_CursorRowPos[0] = C.Row.X;
        G->m_CursorRowPos[1] = C.Row.Y;
        G->m_PanelOffset[0] = C.Offset.X;
        G->m_PanelOffset[1] = C.Offset.Y;
        G->m_CommandCursor = C.Cursor;
        // The fixed 50 and 40 belong to the sub-menu's anchor; the mask below is placed without
        // them.
        const float AX = C.Offset.X + C.Row.X + 50.0f, AY = C.Offset.Y + C.Row.Y + 40.0f;
        const std::vector<FDrawnGlyph> Tiles = DrawOnly(Sub);

        const std::vector<FDrawnGlyph> Frames = OfSize(Tiles, Frame);
        ASSERT_EQ(Frames.size(), size_t(1));
        EXPECT_FLOAT_EQ(Frames[0].X, Sub->GetWidgetPosition(77).X + AX);
        EXPECT_FLOAT_EQ(Frames[0].Y, Sub->GetWidgetPosition(77).Y + AY);
        const std::vector<FDrawnGlyph> Lit = OfSize(Tiles, Highlight);
        ASSERT_EQ(Lit.size(), size_t(1)) << "the highlight on the cursor's command alone";
        EXPECT_FLOAT_EQ(Lit[0].X, Sub->GetWidgetPosition(81).X + AX);
        // The highlight's own widget stands at the first command, and the command cursor moves it
        // down by whole pitches.
        EXPECT_FLOAT_EQ(Lit[0].Y, Sub->GetWidgetPosition(81).Y + AY + C.Cursor * Pitch);
        ASSERT_EQ(OfChar(Tiles, EQUIP).size(), size_t(1));
        // The base glyph already contains the 50 and 40, so only the row and the offset are added.
        // Using AX and AY here would count the anchor twice.
        EXPECT_NEAR(OfChar(Tiles, EQUIP)[0].X, Equip0.X + C.Offset.X + C.Row.X, 1e-3f);
        EXPECT_NEAR(OfChar(Tiles, EQUIP)[0].Y, Equip0.Y + C.Offset.Y + C.Row.Y, 1e-3f);
        ASSERT_EQ(CursorPlaces.size(), size_t(1));
        EXPECT_FLOAT_EQ(CursorPlaces[0].X, Sub->GetWidgetPosition(79).X + AX);
        EXPECT_FLOAT_EQ(CursorPlaces[0].Y, Sub->GetWidgetPosition(79).Y + AY + C.Cursor * Pitch);

        // The mask: centred on the row, whatever its window's place.
        MaskPanel->X += 100.0f;
        // The mask's window is moved by 100 for this one draw. If the mask were placed relative to
        // its window, its tile would move along and the checks below would fail.
        const std::vector<FDrawnGlyph> Masked = OfSize(DrawOnly(MaskPanel), MaskImage);
        MaskPanel->X -= 100.0f;
        ASSERT_EQ(Masked.size(), size_t(1));
        // Half the image's size is taken off the row plus the offset. In the third case the
        // image's centre is at 284, 256, wherever its top left corner falls.
        EXPECT_FLOAT_EQ(Masked[0].X, C.Offset.X + C.Row.X - MaskImage->Size.X / 2);
        EXPECT_FLOAT_EQ(Masked[0].Y, C.Offset.Y + C.Row.Y - MaskImage->Size.Y / 2);
    }

    // While it opens it draws but asks for no cursor.
    Sub->State = PELLWINDOW_OPENING;
    EXPECT_EQ(OfSize(DrawOnly(Sub), Frame).size(), size_t(1));
    EXPECT_TRUE(CursorPlaces.empty());
    Sub->State = PELLWINDOW_OPEN;
}

// The permission bits are written by hand for each case, so the darkening is tested without
// needing an item for each combination.
TEST_F(FDaxPartyGoodsMenuTest, ACommandTheItemDoesNotAllowIsDarkened)
{
    UDaxMenuPartyGoodsCtrl* G = OpenSubMenu();
    ASSERT_NE(G, nullptr);
    RecordCursor();
    struct FCase
    {
        const char* Name;
        int32 Flags;
        bool bEquip, bDiscard;
    };
    // Equip stays bright when the item fits either hand, so one of two bits is enough, while
    // discard has a single bit of its own. The last case sets unrelated bits, which would light a
    // command if the panel merely tested the flags for being non-zero.
    const std::vector<FCase> Cases = {
        {"neither", 0, false, false},
        {"equip in this hand", DAXPARTYGOODS_CAN_EQUIP, true, false},
        {"equip in the other hand only", DAXPARTYGOODS_FITS_OTHER, true, false},
        {"discard only", DAXPARTYGOODS_CAN_DISCARD, false, true},
        {"both", DAXPARTYGOODS_CAN_EQUIP | DAXPARTYGOODS_CAN_DISCARD, true, true},
        {"other bits allow nothing", DAXPARTYGOODS_SORT_OPEN | DAXPARTYGOODS_MARKED, false, false},
    };
    // The cursor stays on equip throughout, including the cases where equip is darkened; a refused
    // command can still be pointed at.
    G->m_CommandCursor = 0;
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        G->m_Flags = C.Flags;
        const std::vector<FDrawnGlyph> Tiles = DrawOnly(SubMenu());
        ASSERT_EQ(OfChar(Tiles, EQUIP).size(), size_t(1));
        ASSERT_EQ(OfChar(Tiles, DISCARD).size(), size_t(1));
        // One colour channel is enough to tell the two looks apart: 1.0 when allowed, 0.25 when
        // not.
        EXPECT_NEAR(OfChar(Tiles, EQUIP)[0].Color.G, C.bEquip ? 1.0f : QUARTER, 1e-3f);
        EXPECT_NEAR(OfChar(Tiles, DISCARD)[0].Color.G, C.bDiscard ? 1.0f : QUARTER, 1e-3f);
        EXPECT_NEAR(OfChar(Tiles, DISCARD)[0].Color.A, 1.0f, 1e-3f);
        // Highlight and cursor stay on the first command.
        EXPECT_EQ(OfSize(Tiles, SubMenu()->FindChildWidget(81)).size(), size_t(1));
        EXPECT_EQ(CursorPlaces.size(), size_t(1));
    }
}

TEST_F(FDaxPartyGoodsMenuTest, TheGoodsKeySignalFollowsTheOffsetAndRisesFromCategoryTwo)
{
    UDaxMenuPartyGoodsCtrl* G = OpenList(0);
    ASSERT_NE(G, nullptr);
    UDaxMenuPartyGoodsPanelKeySignal* Hint = KeySignal();
    ASSERT_NE(Hint, nullptr);
    UntilOpen(Hint);
    // A fatal failure in UntilOpen only returns from that helper, so the test has to stop itself
    // before it draws a panel that never opened.
    ASSERT_FALSE(HasFatalFailure());
    // The base is drawn for the weapons with no offset, which the first case repeats. The other
    // cases are measured as a distance from it.
    const std::vector<FDrawnGlyph> Base = OfChar(DrawOnly(Hint), GOODS_HINT);
    ASSERT_EQ(Base.size(), size_t(1));
    EXPECT_NEAR(Base[0].X, Hint->GetWidgetPosition(114).X, 2.0f) << "at its box";

    struct FCase
    {
        const char* Name;
        int32 Category;
        FVector2D Offset;
        FVector2D Moved;
    };
    // The rise and the offset add up. Key items with an offset of 7, 3 move 7 across and 3 - 40 =
    // -37 down, while accessories, being below category 2, move by the offset alone.
    const std::vector<FCase> Cases = {
        {"weapons, no offset", 0, {0.0f, 0.0f}, {0.0f, 0.0f}},
        {"accessories, moved by the offset", 1, {12.0f, -8.0f}, {12.0f, -8.0f}},
        {"tools: 40 higher", 2, {0.0f, 0.0f}, {0.0f, -40.0f}},
        {"key items with an offset", 5, {7.0f, 3.0f}, {7.0f, -37.0f}},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        // The category changes without the list being opened again, so the hint has to read it
        // from the controller at each draw.
        G->m_Category = C.Category;
        G->m_PanelOffset[0] = C.Offset.X;
        G->m_PanelOffset[1] = C.Offset.Y;
        const std::vector<FDrawnGlyph> Tiles = OfChar(DrawOnly(Hint), GOODS_HINT);
        ASSERT_EQ(Tiles.size(), size_t(1));
        EXPECT_NEAR(Tiles[0].X - Base[0].X, C.Moved.X, 1e-3f);
        EXPECT_NEAR(Tiles[0].Y - Base[0].Y, C.Moved.Y, 1e-3f);
    }
    // No colour, no text; hidden in the sort submenu.
    Hint->Color.A = 0.0f;
    EXPECT_TRUE(OfChar(DrawOnly(Hint), GOODS_HINT).empty());
    Hint->Color.A = 1.0f;
    // With the sort flag set, the controller is asked directly whether it shows the panel. The
    // draw is not tested, because hiding the hint is the controller's decision here.
    G->m_Flags |= DAXPARTYGOODS_SORT_OPEN;
    EXPECT_FALSE(G->IsPanelShown(DAXPARTYGOODS_PANEL_KEY_SIGNAL, DAXPARTYGOODS_STATE_LIST));
}

TEST_F(FDaxPartyGoodsMenuTest, TheMemberKeySignalStandsAtItsBoxWhateverTheMemberScreensState)
{
    // The member screen's controller by its id and scene, not run.
    auto* Member = Create<UDaxMenuPartyMemberCtrl>();
    ASSERT_NE(Member, nullptr);
    // The scene is assigned by hand because this controller is never opened through the menu.
    Member->Scene = Menu->GetUIScene(MEMBER_SCENE);
    ASSERT_NE(Member->Scene, nullptr);
    // The panel finds its controller through this id, so it is set before the panel is created;
    // with -1 the panel draws nothing, as the end of the test shows.
    Party->MemberCtrlId = Member->WindowId;
    auto* Hint = Create<UDaxMenuPartyMemberPanelKeySignal>();
    ASSERT_NE(Hint, nullptr);
    ASSERT_EQ(Hint->OwnedTexts.size(), size_t(1));
    // No running controller opens this panel, so the test binds its animations and shows it
    // itself, and then waits until it is open.
    Hint->BindPanelAnimations();
    Hint->Show();
    UntilOpen(Hint);
    ASSERT_FALSE(HasFatalFailure());

    std::vector<FDrawnGlyph> First;
    // Two different controller states are enough to show a dependence: the hint has to be drawn in
    // both and at the same height.
    for (uint8 S : {uint8(0), uint8(3)})
    {
        SCOPED_TRACE(int32(S));
        Member->CurrentState = S;
        const std::vector<FDrawnGlyph> Tiles = OfChar(DrawOnly(Hint), MEMBER_HINT);
        ASSERT_EQ(Tiles.size(), size_t(1));
        EXPECT_NEAR(Tiles[0].X, Hint->GetWidgetPosition(117).X, 2.0f);
        // The first pass stores its tile and compares it with itself; the real comparison is the
        // second pass against the first.
        if (First.empty())
            First = Tiles;
        EXPECT_FLOAT_EQ(Tiles[0].Y, First[0].Y);
    }
    // Without its controller it draws nothing.
    Party->MemberCtrlId = -1;
    EXPECT_TRUE(DrawOnly(Hint).empty());
    // The panel and the controller were created by this test outside the usual flow, so it closes
    // both, the panel first.
    Hint->Close();
    Member->Close();
}
