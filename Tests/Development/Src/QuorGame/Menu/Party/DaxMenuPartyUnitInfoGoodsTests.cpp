// The large unit-info screen's goods and money panels: the rows of every
// item kind with their names, icons and counts, missing items and icons,
// unit 0, the rebuilds on a new unit and after Invalidate, the cursor bar
// and shared cursor of the items state, the empty line, the unit's money,
// and both panels without their controller.
#include "Tests/Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoGoodsTestKit.h"

#include <gtest/gtest.h>

// Puts the goods and money panels through headless draws and compares the tiles, texts, numbers
// and cursor points that come out. The controller's tick does nothing, so the tests write its
// goods list, state, cursor and shown position by hand, and a panel sees them at its next draw.
// SetUp leaves position 1 of the unit list {0, 2, 3}, so unit 2 is shown unless a test moves on.
// Names and icons are cached per unit, while counts and money follow the data at once; a list
// changed under the same unit therefore needs Invalidate before its new names appear.
IMPLEMENT_CLASS(APellTestPauseController)
IMPLEMENT_CLASS(UDaxGoodsListTestCtrl)
IMPLEMENT_CLASS(UDaxBigGoodsTestCtrl)

using namespace BigGoodsKit;
using GoodsListKit::FTile;

namespace
{
// The sheet goes in the upper 16 bits of the key and the row in the lower 16. The row is not
// checked, so Tool(TOOL_ROWS) gives a well-formed key to a row that does not exist.
constexpr int32 Tool(int32 Row)
{
    return Key(QuorPlanSheet::item_dougu, Row);
}
} // namespace

TEST_F(FDaxBigGoodsTest, RowsShowEachItemsNameIconAndCountAndKeepRowsWithoutData)
{
    struct FCase
    {
        const char* Name;
        int32 Key;
        int32 Count;
        std::u16string Shown; // empty: the blank text
        const TCHAR* Icon;    // the texture widget 310 draws
    };
    // The order here is the order of the rows on screen, and the checks below pair case and row by
    // index. The tool sheet has rows 0 to 3, so Tool(TOOL_ROWS), row 4, is the first one past its
    // end.
    const std::vector<FCase> Cases = {
        {"a tool", Tool(HERB), 3, u"Herb", TEXT("tx_icon_item_dougu")},
        {"a material", Key(QuorPlanSheet::item_material, ORE), 12, u"Ore", TEXT("tx_icon_item_material")},
        {"a piece of equipment", Key(QuorPlanSheet::equipment_data, BLADE), 1, u"Blade", TEXT("tx_icon_item_blade")},
        {"an icon no row names, count 0", Tool(SALVE), 0, u"Salve", TEXT("tx_icon_item_none")},
        {"a sheet that holds no items", Key(128, 0), 5, u"", TEXT("tx_icon_item_none")},
        {"a negative name row", Tool(NAMELESS), 2, u"", TEXT("tx_icon_item_dougu")},
        {"a name row past its sheet", Tool(FAR_NAME), 4, u"", TEXT("tx_icon_item_dougu")},
        {"an item row past its sheet", Tool(TOOL_ROWS), 6, u"", TEXT("tx_icon_item_none")},
    };
    std::vector<std::pair<int32, int32>> Entries;
    for (const FCase& C : Cases)
        Entries.push_back({C.Key, C.Count});
    Goods(Entries);
    ASSERT_TRUE(MakePanels());

    const std::vector<FTile> Tiles = Draw(GoodsPanel);
    std::vector<int32> Counts;
    std::u16string Names;
    for (const FCase& C : Cases)
    {
        Counts.push_back(C.Count);
        // A blank name adds no text and no separator, so the eight rows come to
        // "Herb|Ore|Blade|Salve|" before the caption.
        if (!C.Shown.empty())
            Names += C.Shown + u"|";
    }
    // Rows without a name or an item still draw their count, and a count of 0 is drawn as well: 3,
    // 12, 1, 0, 5, 2, 4, 6.
    EXPECT_EQ(Numbers(Tiles), Counts);
    // The named rows, then the caption; the placeholder is gone everywhere.
    EXPECT_EQ(Text(Tiles), Names + u"GOODS");

    const std::vector<const FTexture*> Icons = RowIcons(Tiles);
    ASSERT_EQ(Icons.size(), Cases.size());
    for (size_t R = 0; R < Cases.size(); ++R)
    {
        SCOPED_TRACE(Cases[R].Name);
        // A row whose icon is not found holds a null icon, yet its tile still draws the "none"
        // picture; the two are checked apart.
        EXPECT_EQ(GoodsPanel->GetRowIcon(int32(R)) != nullptr,
                  FString(Cases[R].Icon) != FString(TEXT("tx_icon_item_none")));
        EXPECT_EQ(Icons[R], Icon(Cases[R].Icon)->Resource);
    }
    // Each row one cell of the list below the last.
    const FVector2D Top = GoodsPanel->GetWidgetPosition(310);
    std::vector<float> Ys;
    for (const FTile& T : Of(Tiles, Icon(TEXT("tx_icon_item_dougu"))))
        Ys.push_back(T.Y - Top.Y);
    // Rows 0, 5 and 6 use the tool icon, so they stand 0, 220 and 264 below the widget. Salve in
    // row 3 is a tool too, but draws the "none" picture.
    EXPECT_EQ(Ys, (std::vector<float>{0.0f, 5 * ROW_PITCH, 6 * ROW_PITCH}));
}

TEST_F(FDaxBigGoodsTest, TheMainCharacterShowsNeitherPanelAndTheirAnimationsEndAtOnce)
{
    Goods({{Tool(HERB), 3}});
    for (UClass* Class :
         {UDaxMenuPartyUnitInfoBigPanelGoods::StaticClass(), UDaxMenuPartyUnitInfoBigPanelMoney::StaticClass()})
    {
        SCOPED_TRACE(Class->GetName().ToUtf8());
        struct FCase
        {
            int32 Position;
            bool bOpenAfterTwoFrames;
        };
        // Position 0 is unit 0 and position 1 is unit 2. After StartPanel and two frames the panel
        // is already open for unit 0 but still opening for unit 2.
        for (const FCase& C : {FCase{0, true}, FCase{1, false}})
        {
            Show(C.Position);
            auto* Panel = Cast<UDaxMenuPartyPanel>(Windows->FindWindow(Windows->CreateWindow(Class)));
            ASSERT_NE(Panel, nullptr);
            Panel->StartPanel();
            Frame();
            Frame();
            EXPECT_EQ(Panel->GetState() == PELLWINDOW_OPEN, C.bOpenAfterTwoFrames) << C.Position;
            UntilOpen(Panel);
            // CursorPoints gathers points over successive draws, so it is emptied before the draw
            // that is to be judged.
            CursorPoints.clear();
            const std::vector<FTile> Tiles = Draw(Panel);
            EXPECT_EQ(Tiles.empty(), C.Position == 0) << C.Position;
            EXPECT_TRUE(CursorPoints.empty() || C.Position != 0);
            Panel->Close();
        }
    }
}

TEST_F(FDaxBigGoodsTest, NamesAndIconsAreRebuiltForANewUnitAndAfterInvalidateOnly)
{
    Goods({{Tool(HERB), 3}});
    ASSERT_TRUE(MakePanels());
    EXPECT_EQ(Text(Draw(GoodsPanel)), u"Herb|GOODS");

    // The same unit's list changed without a rebuild: the names stay, the
    // counts follow the list.
    Goods({{Key(QuorPlanSheet::item_material, ORE), 9}});
    std::vector<FTile> Tiles = Draw(GoodsPanel);
    EXPECT_EQ(Text(Tiles), u"Herb|GOODS");
    EXPECT_EQ(Numbers(Tiles), std::vector<int32>{9});
    GoodsPanel->Invalidate();
    Tiles = Draw(GoodsPanel);
    EXPECT_EQ(Text(Tiles), u"Ore|GOODS");
    EXPECT_EQ(RowIcons(Tiles), std::vector<const FTexture*>{Icon(TEXT("tx_icon_item_material"))->Resource});

    // Unit 0 between: the next unit's rows are built in its first frame.
    Show(0);
    EXPECT_TRUE(Draw(GoodsPanel).empty());
    // The list is swapped while unit 0 is shown and Invalidate is not called, so the change of
    // unit alone has to bring in the new name.
    Goods({{Key(QuorPlanSheet::equipment_data, BLADE), 1}});
    Show(2);
    EXPECT_EQ(Text(Draw(GoodsPanel)), u"Blade|GOODS");
    // Both fields hold the unit's number, not its position: position 2 of {0, 2, 3} is unit 3.
    EXPECT_EQ(GoodsPanel->m_CurrentUnitIndex, 3);
    EXPECT_EQ(GoodsPanel->m_CachedUnitIndex, 3);
}

TEST_F(FDaxBigGoodsTest, TheCursorRowIsBarredAndTheSharedCursorShownInTheItemsStateOnly)
{
    Goods({{Tool(HERB), 1}, {Tool(SALVE), 2}, {Tool(HERB), 3}});
    ASSERT_TRUE(MakePanels());
    const UUIObject* Point = GoodsPanel->FindChildWidget(302);
    ASSERT_NE(Point, nullptr);
    FPellMenuWidgetDraw Bar;
    // Gives the bar's place and size for the first row, from which the other rows are measured.
    ASSERT_TRUE(GoodsPanel->PrepareWidget(305, GoodsPanel->GetRootKey(), FLinearColor(1, 1, 1, 1), Bar));
    struct FCase
    {
        const char* Name;
        uint8 State;
        int32 Cursor;
        int32 BarRow; // -1: no bar, no shared cursor
    };
    // Three goods make 0 to 2 the valid cursors, so 3 is the first one past them.
    const std::vector<FCase> Cases = {
        {"items state, third row", DAXPARTYBIG_STATE_GOODS, 2, 2},
        {"items state, first row", DAXPARTYBIG_STATE_GOODS, 0, 0},
        {"command menu", DAXPARTYBIG_STATE_MAIN, 2, -1},
        {"skill list", DAXPARTYBIG_STATE_SKILL, 2, -1},
        {"a cursor past the goods", DAXPARTYBIG_STATE_GOODS, 3, -1},
        {"a negative cursor", DAXPARTYBIG_STATE_GOODS, -1, -1},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        // RequestedState keeps the goods state from SetUp, so the cases without a bar depend on
        // the current state.
        Big->CurrentState = C.State;
        Big->m_GoodsCursor = C.Cursor;
        CursorPoints.clear();
        const std::vector<FTile> Tiles = Draw(GoodsPanel);
        std::vector<FTile> Bars;
        // Y is left out of the match so that a bar on the wrong row is still found and then fails
        // the check of its row.
        for (const FTile& T : Tiles)
            if (std::fabs(T.X - Bar.X) < 0.5f && std::fabs(T.W - Bar.Width) < 0.5f &&
                std::fabs(T.H - Bar.Height) < 0.5f)
                Bars.push_back(T);
        if (C.BarRow < 0)
        {
            EXPECT_TRUE(Bars.empty());
            EXPECT_TRUE(CursorPoints.empty());
            continue;
        }
        ASSERT_EQ(Bars.size(), size_t(1));
        // For the third row this is 2 x 44 = 88 below the bar's first place.
        EXPECT_FLOAT_EQ(Bars[0].Y, Bar.Y + float(C.BarRow) * ROW_PITCH);
        // Half brightness whatever the bar's own colour.
        EXPECT_FLOAT_EQ(Bars[0].Colour.R, 0.5f);
        EXPECT_FLOAT_EQ(Bars[0].Colour.G, 0.5f);
        EXPECT_FLOAT_EQ(Bars[0].Colour.B, 0.5f);
        EXPECT_FLOAT_EQ(Bars[0].Colour.A, 1.0f);
        ASSERT_EQ(CursorPoints.size(), size_t(1));
        const FVector2D At = GoodsPanel->GetWidgetPosition(302);
        EXPECT_FLOAT_EQ(CursorPoints[0].X, At.X + Point->Position.X);
        EXPECT_FLOAT_EQ(CursorPoints[0].Y, At.Y + float(C.BarRow) * ROW_PITCH + Point->Position.Y);
    }
}

TEST_F(FDaxBigGoodsTest, AUnitCarryingNothingShowsTheEmptyLineAndNoCursor)
{
    Goods({});
    ASSERT_TRUE(MakePanels());
    // Row 0 would be a valid cursor in the goods state if there were goods, so it is the empty
    // list that hides the cursor.
    Big->m_GoodsCursor = 0;
    CursorPoints.clear();
    const std::vector<FTile> Tiles = Draw(GoodsPanel);
    EXPECT_EQ(Text(Tiles), u"none|GOODS");
    EXPECT_TRUE(Numbers(Tiles).empty());
    EXPECT_TRUE(RowIcons(Tiles).empty());
    EXPECT_TRUE(CursorPoints.empty());
    // With goods the line goes.
    Goods({{Tool(HERB), 1}});
    // The unit is still the same, so without this the panel would not read the new list's names.
    GoodsPanel->Invalidate();
    EXPECT_EQ(Text(Draw(GoodsPanel)), u"Herb|GOODS");
}

TEST_F(FDaxBigGoodsTest, MoneyShowsTheShownUnitsOwnMoneyHeldAtItsDigits)
{
    ASSERT_TRUE(MakePanels());
    struct FCase
    {
        int32 Money;
        int32 Shown;
    };
    // The panel has eight digits, so 123456789 is held at 99999999; zero is drawn as a 0 and not
    // left out.
    for (const FCase& C : {FCase{1234, 1234}, FCase{0, 0}, FCase{123456789, 99999999}})
    {
        PartyData_Character(2)->km_money = C.Money;
        // Unit 3 gets a different amount, so money taken from the wrong unit would show up as 7.
        PartyData_Character(3)->km_money = 7;
        EXPECT_EQ(Numbers(Draw(MoneyPanel)), std::vector<int32>{C.Shown}) << C.Money;
    }
    Show(2);
    EXPECT_EQ(Numbers(Draw(MoneyPanel)), std::vector<int32>{7});
}

TEST_F(FDaxBigGoodsTest, WithoutAControllerOrAShownUnitNeitherPanelDrawsOrBuilds)
{
    Goods({{Tool(HERB), 1}});
    ASSERT_TRUE(MakePanels());
    struct FCase
    {
        const char* Name;
        std::function<void()> Break;
    };
    // Each case breaks one link on the way from the party's controller id to the window, the
    // position, the unit and its data. Position 3 is just past the three units, and {0, 40} makes
    // position 1 lead to unit 40.
    const std::vector<FCase> Cases = {
        {"no controller id", [this] { Party->UnitInfoBigCtrlId = -1; }},
        {"the controller window gone", [this] { Party->UnitInfoBigCtrlId = 9999; }},
        {"a position past the unit list", [] { Show(3); }},
        {"a negative position", [] { Show(-1); }},
        {"a unit outside t_unit_param (money)", [this] { Big->m_UnitIndices = {0, 40}; }},
    };
    const int32 Id = Party->UnitInfoBigCtrlId;
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        // The links are restored before each case so that the breaks do not add up; Id was saved
        // because the first two cases overwrite it.
        Party->UnitInfoBigCtrlId = Id;
        Big->m_UnitIndices = {0, 2, 3};
        Show(1);
        // Sets the cached unit back to -1, so that finding -1 after the draw proves nothing was
        // built.
        GoodsPanel->Invalidate();
        C.Break();
        EXPECT_TRUE(Draw(MoneyPanel).empty());
        // The word "money" in a case's name limits it to the money panel, so renaming a case can
        // change what is checked.
        if (std::string(C.Name).find("money") == std::string::npos)
        {
            EXPECT_TRUE(Draw(GoodsPanel).empty());
            EXPECT_EQ(GoodsPanel->m_CachedUnitIndex, -1);
        }
    }
}
