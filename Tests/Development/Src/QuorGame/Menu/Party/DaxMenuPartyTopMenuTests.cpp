// The top screen's command menu: its rows and separators by the command
// groups, the frame that grows with them, greyed commands, the highlight
// and the shared cursor, and a scene without the command text box.
#include "Tests/Development/Src/QuorGame/Menu/Party/DaxMenuPartyTopCtrlTestKit.h"

#include "Platform/Engine/UIScene.h"

#include <gtest/gtest.h>

using namespace PartyKit;
using namespace TopKit;

// Checks the command menu at two levels. The layout function is called on its own with plain
// numbers, then the real panel is opened through the controller and its drawn tiles are compared
// with the rows it laid out and with the places authored in the scene. The fixture's helpers turn
// a draw into a list of tiles and find a caption by its first two glyphs. Expected positions are
// worked out from the scene's widgets and the measured text height, so they follow the scene when
// it changes.
TEST(DaxPartyTopMenuLayout, SeparatorsFallBetweenGroupsAndNeverAboveTheFirstRow)
{
    constexpr float P = 20.0f; // pitch
    constexpr float S = 2.0f;  // separator height
    struct FCase
    {
        const char* Name;
        TArray<int32> Ids;
        TArray<FDaxTopMenuRow> Rows;
        float End;
    };
    // A row is its kind (the command, or -1 for a separator), its index among the commands (-1 for
    // a separator) and its offset. For {0, 5, 9} with pitch 20 and separator height 2: command 0
    // at 0, a separator 8 below its row at 28, command 5 at 30, a separator at 58, command 9 at
    // 60, and the end at 80. The index skips separators, so it can be compared with the
    // controller's cursor.
    const std::vector<FCase> Cases = {
        {"the title jump alone", {9}, {{9, 0, 0.0f}}, P},
        {"0, 5, 9: a separator before each",
         {0, 5, 9},
         {{0, 0, 0.0f},
          {-1, -1, P + 8},
          {5, 1, P + 8 + S},
          {-1, -1, 2 * P + 16 + S},
          {9, 2, 2 * P + 16 + 2 * S}},
         3 * P + 16 + 2 * S},
        {"2, 3, 9: one group, then the last",
         {2, 3, 9},
         {{2, 0, 0.0f}, {3, 1, P}, {-1, -1, 2 * P + 8}, {9, 2, 2 * P + 8 + S}},
         3 * P + 8 + S},
        {"5, 9: none above a first row of a later group",
         {5, 9},
         {{5, 0, 0.0f}, {-1, -1, P + 8}, {9, 1, P + 8 + S}},
         2 * P + 8 + S},
        {"7, 8, 9: one group, no separator", {7, 8, 9}, {{7, 0, 0.0f}, {8, 1, P}, {9, 2, 2 * P}}, 3 * P},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        TArray<FDaxTopMenuRow> Rows;
        // Starts at a value no layout here can give, so an end that is never written fails the
        // comparison.
        float End = -1.0f;
        DaxPartyTopMenu_Layout(C.Ids, P, S, Rows, End);
        EXPECT_EQ(Rows, C.Rows);
        EXPECT_FLOAT_EQ(End, C.End);
    }

    // Every command: separators after commands 1, 4 and 6.
    TArray<FDaxTopMenuRow> Rows;
    float End = 0.0f;
    // Ten pitches of 20 and three separators of 8 + 2 give an end of 230.
    DaxPartyTopMenu_Layout({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, P, S, Rows, End);
    std::vector<int32> Kinds;
    for (const FDaxTopMenuRow& Row : Rows)
        Kinds.push_back(Row.Kind);
    EXPECT_EQ(Kinds, (std::vector<int32>{0, 1, -1, 2, 3, 4, -1, 5, 6, -1, 7, 8, 9}));
    EXPECT_FLOAT_EQ(End, 10 * P + 3 * (8 + S));
}

// Adds drawing and measuring helpers for the command menu to the shared fixture. They read the
// open panel, so a test has to open the menu before using them.
class FDaxPartyTopMenuTest : public FDaxPartyTopTest
{
protected:
    // The command menu alone drawn on a fresh canvas: its tiles.
    std::vector<FDrawnGlyph> DrawMenu()
    {
        // The first call throws away what earlier frames drew, so the second returns the tiles of
        // this one draw.
        Glyphs();
        MainMenu()->Draw(Canvas.get());
        return Glyphs();
    }
    // The authored place of a scene widget below the menu's root.
    FVector2D Place(int32 Key) const
    {
        const UUIObject* Widget = MainMenu()->FindChildWidget(Key);
        // An expectation and not an assertion, because a fatal assertion cannot be used in a
        // function that returns a value. A missing widget is reported and gives the zero place.
        EXPECT_NE(Widget, nullptr) << Key;
        return Widget ? MainMenu()->GetWidgetPlace(Widget, DAXTOPMENU_KEY_ROOT) : FVector2D();
    }
    // A missing widget gives 0 with no failure of its own.
    float Height(int32 Key) const
    {
        const UUIObject* Widget = MainMenu()->FindChildWidget(Key);
        return Widget ? Widget->Size.Y : 0.0f;
    }
    float Pitch() const
    {
        // The height of a row: that of the first caption less 4. It reads the first owned text
        // without a check, so the menu must have its texts by then.
        return PellMessageManager::Get().GetTextSize(MainMenu()->OwnedTexts[0].Handle, 0).Height - 4.0f;
    }
    // The text tiles of a caption "c<n>" drawn, by their first glyph.
    static const FDrawnGlyph* CaptionTile(const std::vector<FDrawnGlyph>& Tiles, int32 Item)
    {
        // Written as I + 1 < size so that an empty list does not wrap the unsigned size below
        // zero. The result points into the caller's list and is good only as long as that list is.
        for (size_t I = 0; I + 1 < Tiles.size(); ++I)
            if (Tiles[I].Char == u'c' && Tiles[I + 1].Char == char16_t(u'0' + Item))
                return &Tiles[I];
        return nullptr;
    }
};

// Opens the menu with one, three and ten commands and checks that the frame, the rows and the
// captions follow the same column height.
TEST_F(FDaxPartyTopMenuTest, TheFrameGrowsWithTheColumnAndTheRowsFollowTheCommands)
{
    struct FCase
    {
        const char* Name;
        FWork Work;
        int32 Commands;
        int32 Separators;
    };
    const std::vector<FCase> Cases = {
        {"the title jump alone", NoneListed, 1, 0},
        {"equipment, quests and the title jump", {1, 0, 0, 0, 0, 1, 0, 0, 0}, 3, 2},
        {"every command", AllListed, 10, 3},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        SetCommandWork(C.Work);
        ASSERT_NE(OpenMenu(), nullptr);
        UDaxMenuPartyTopPanelMainMenu* Menu = MainMenu();
        // The texts are made for all commands, listed or not; only the rows depend on the work
        // values.
        ASSERT_EQ(Menu->OwnedTexts.size(), size_t(DAXPARTYTOP_ITEM_COUNT)) << "one text per command";
        const std::vector<FDrawnGlyph> Tiles = DrawMenu();
        // The frame's three images are read by position below, so at least three tiles must exist.
        ASSERT_GE(Tiles.size(), size_t(3));

        int32 Commands = 0, Separators = 0;
        // The conditional picks one of the two counters and the += adds to that one.
        for (const FDaxTopMenuRow& Row : Menu->Rows)
            (Row.Kind < 0 ? Separators : Commands) += 1;
        EXPECT_EQ(Commands, C.Commands);
        EXPECT_EQ(Separators, C.Separators);

        // The middle image is the column's height less 12, and the lower
        // image moves down by what the middle grew.
        const float End = C.Commands * Pitch() + C.Separators * (8.0f + Height(DAXTOPMENU_KEY_SEPARATOR));
        // The frame is drawn before the rows: top, middle and bottom image are the first three
        // tiles, in that order.
        const FDrawnGlyph& Top = Tiles[0];
        const FDrawnGlyph& Middle = Tiles[1];
        const FDrawnGlyph& Bottom = Tiles[2];
        EXPECT_FLOAT_EQ(Top.Y, Place(DAXTOPMENU_KEY_FRAME_TOP).Y);
        EXPECT_FLOAT_EQ(Middle.Y, Place(DAXTOPMENU_KEY_FRAME_MIDDLE).Y);
        EXPECT_NEAR(Middle.H, End - 12.0f, 1e-3f);
        // If the middle image is authored 100 high and the column needs 140, the lower image is
        // expected 40 below its authored place. For a short column the same sum moves it up.
        EXPECT_NEAR(Bottom.Y,
                    Place(DAXTOPMENU_KEY_FRAME_BOTTOM).Y + (End - 12.0f) -
                        Height(DAXTOPMENU_KEY_FRAME_MIDDLE),
                    1e-3f);

        // Each caption sits at its row's offset below the authored text box.
        const float TextY = Place(DAXTOPMENU_KEY_TEXT).Y;
        for (const FDaxTopMenuRow& Row : Menu->Rows)
        {
            if (Row.Kind < 0)
                continue;
            const FDrawnGlyph* Caption = CaptionTile(Tiles, Row.Kind);
            ASSERT_NE(Caption, nullptr) << Row.Kind;
            EXPECT_NEAR(Caption->Y - TextY, Row.Offset, 2.0f) << Row.Kind;
        }
        Party->CloseAll();
        for (int32 I = 0; I < 5; ++I)
            Frame();
    }
}

// Draws the same two-state menu with the cursor on a greyed and then on an available command, and
// compares the tiles' colours.
TEST_F(FDaxPartyTopMenuTest, GreyedCommandsDrawAtAQuarterAndTheirHighlightMidGrey)
{
    // Equipment greyed, quests listed.
    SetCommandWork({2, 0, 0, 0, 0, 1, 0, 0, 0});
    UDaxMenuPartyTopCtrl* Top = OpenMenu();
    ASSERT_NE(Top, nullptr);
    ASSERT_EQ(Top->MenuItems, (TArray<uint8>{0, 5, 9}));
    struct FCase
    {
        const char* Name;
        int32 Cursor;
        FLinearColor Highlight;
    };
    // The highlight's authored colour, or mid-grey on a greyed command.
    const FLinearColor Authored(0.95f, 0.75f, 0.25f, 0.35f);
    const std::vector<FCase> Cases = {
        {"the cursor on the greyed command", 0, FLinearColor(0.5f, 0.5f, 0.5f, 1.0f)},
        {"the cursor on an available one", 1, Authored},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        // No frame runs between this and the draw, so the menu has to take the cursor from the
        // controller while drawing.
        Top->Cursor = C.Cursor;
        const std::vector<FDrawnGlyph> Tiles = DrawMenu();
        const FDaxTopMenuRow* CursorRow = nullptr;
        // Separators have the index -1 and can never match a cursor.
        for (const FDaxTopMenuRow& Row : MainMenu()->Rows)
            if (Row.Index == C.Cursor)
                CursorRow = &Row;
        ASSERT_NE(CursorRow, nullptr);
        const float HighlightY = Place(DAXTOPMENU_KEY_HIGHLIGHT).Y + CursorRow->Offset;
        const FDrawnGlyph* Highlight = nullptr;
        // The highlight is found by its expected top and height, so a highlight drawn on the wrong
        // row gives no match and fails just below.
        for (const FDrawnGlyph& Tile : Tiles)
            if (std::abs(Tile.Y - HighlightY) < 1e-3f &&
                std::abs(Tile.H - Height(DAXTOPMENU_KEY_HIGHLIGHT)) < 1e-3f)
                Highlight = &Tile;
        ASSERT_NE(Highlight, nullptr);
        EXPECT_NEAR(Highlight->Color.R, C.Highlight.R, 1e-3f);
        EXPECT_NEAR(Highlight->Color.G, C.Highlight.G, 1e-3f);
        EXPECT_NEAR(Highlight->Color.A, C.Highlight.A, 1e-3f);

        const FDrawnGlyph* Greyed = CaptionTile(Tiles, 0);
        const FDrawnGlyph* Listed = CaptionTile(Tiles, 5);
        ASSERT_NE(Greyed, nullptr);
        ASSERT_NE(Listed, nullptr);
        // The caption's colour is scaled to a quarter and its alpha is not: 1.0 becomes 0.25 while
        // the alpha stays 1.0.
        EXPECT_NEAR(Greyed->Color.R, 0.25f, 1e-3f);
        EXPECT_NEAR(Greyed->Color.A, 1.0f, 1e-3f) << "the alpha is kept";
        EXPECT_NEAR(Listed->Color.R, 1.0f, 1e-3f);
    }
}

// Collects the points sent to the shared cursor during one frame, first with the menu free and
// then with the title question on top.
TEST_F(FDaxPartyTopMenuTest, TheSharedCursorPointsAtTheHighlightOnlyWhileOpenAndUnasked)
{
    SetCommandWork({1, 0, 0, 0, 0, 1, 0, 0, 0});
    UDaxMenuPartyTopCtrl* Top = OpenMenu();
    ASSERT_NE(Top, nullptr);
    // The list is {0, 5, 9}, so index 2 is the title jump.
    Top->Cursor = 2; // the title jump, below two separators
    CursorPoints.clear();
    Frame();
    ASSERT_FALSE(CursorPoints.empty());
    // The title jump ends the list, so its row is the last one and carries the offset of both
    // separators above it.
    const FDaxTopMenuRow& Row = MainMenu()->Rows.back();
    ASSERT_EQ(Row.Kind, DAXPARTYTOP_TITLE_JUMP);
    const FVector2D At = Place(DAXTOPMENU_KEY_HIGHLIGHT);
    EXPECT_FLOAT_EQ(CursorPoints.back().X, At.X);
    // The cursor points at the middle of the highlight's left edge: the authored top, moved by the
    // row's offset, plus half the height.
    EXPECT_FLOAT_EQ(CursorPoints.back().Y, At.Y + Row.Offset + Height(DAXTOPMENU_KEY_HIGHLIGHT) * 0.5f);

    // The title question covers the menu: the highlight stays, the cursor goes.
    Press(DECIDE);
    ASSERT_GT(Top->ConfirmDialogId, 0);
    // Emptied again, because the points from before the question would otherwise hide whether new
    // ones came.
    CursorPoints.clear();
    Frame();
    EXPECT_TRUE(CursorPoints.empty());
    const std::vector<FDrawnGlyph> Tiles = DrawMenu();
    EXPECT_NE(CaptionTile(Tiles, DAXPARTYTOP_TITLE_JUMP), nullptr);
}

// Hides the text box from the menu's lookup for one opening and checks that the menu draws nothing
// while the controller still answers keys.
TEST_F(FDaxPartyTopMenuTest, WithoutTheCommandTextBoxNoRowIsLaidOut)
{
    // The scene's text box under another key: the menu has no names to measure.
    UUIScene* Scene = FindObject<UUIScene>(CreatePackage(TEXT("MENU_0040_00") + Pell_CurrentLanguageSuffix()),
                                           TEXT("ui_party_top_01"));
    // The scene is looked up in the package for the current language, so this fails if that
    // package was not set up first.
    ASSERT_NE(Scene, nullptr);
    UUIObject* Box = PellUI_FindChildWidget(Scene, DAXTOPMENU_KEY_TEXT);
    ASSERT_NE(Box, nullptr);
    Box->WidgetId = 975;
    SetCommandWork(AllListed);
    UDaxMenuPartyTopCtrl* Top = OpenMenu();
    // The key is needed only while the menu opens. It is put back before the assertion, so that a
    // failure cannot leave the scene changed for later tests.
    Box->WidgetId = DAXTOPMENU_KEY_TEXT;
    ASSERT_NE(Top, nullptr);
    EXPECT_TRUE(MainMenu()->OwnedTexts.empty());
    CursorPoints.clear();
    EXPECT_TRUE(DrawMenu().empty()) << "no frame, row or highlight";
    EXPECT_TRUE(MainMenu()->Rows.empty());
    // The list copy does not depend on the texts, so all ten ids are there although no row was
    // made.
    EXPECT_EQ(MainMenu()->CommandIds.size(), size_t(10)) << "the lists are still copied";
    Frame();
    EXPECT_TRUE(CursorPoints.empty());
    Press(DOWN);
    EXPECT_EQ(Top->Cursor, 1) << "the controller runs on";
}
