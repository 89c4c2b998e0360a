// The goods list's rows as drawn, over the shop panels' kit with a small
// list layout (scene 13): prices only where the row may be traded and is
// revealed, dimmed rows at a quarter of their brightness, and the page's
// rows only.
#include "Development/Src/QuorGame/Window/Shop/PellShopListWindow.h"

#include "Tests/Development/Src/QuorGame/Window/Shop/PellShopPanelsTestKit.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using namespace ShopScene;

std::string ListScene()
{
    // Images of 12 texels so that only the prices are 16 x 16 digit tiles.
    const std::string Row = Panel(6, 0, 0, 10, 10) + Image(8, 0, 0, 560, 40) + Image(13, 0, 0, 12, 12) +
                            Box(12, 40, 0) + Digits(11, 300, 0, 6) + Image(10, 420, 0, 12, 12) +
                            Image(14, 500, 0, 12, 12) + Image(15, 520, 0, 12, 12) + Image(2, 540, 0, 12, 12) +
                            Label(17, 200, 0, "lbl_soldout");
    return Scene("ui_shop_03", Panel(1, 100, 100, 600, 400,
                                     Image(18, 0, 0, 600, 400) + List(5, 20, 40, 560, 40, 7, Row) +
                                         Label(19, 10, 10, "lbl_empty")));
}

class PellShopListDrawTest : public FPellShopPanelsTest
{
protected:
    void SetUp() override
    {
        UPellShopListWindow::StaticClass();
        FPellShopPanelsTest::SetUp();
        ImportScenes("MENU_0050_00", ListScene().c_str());
        List = Make<UPellShopListWindow>();
        ASSERT_NE(List, nullptr);
        ASSERT_NE(List->FindChildWidget(11), nullptr);
        List->SetColor(1.0f, 1.0f, 1.0f, 1.0f); // no layers bound: the colour stays
        SetMoney(100);
    }
    void Show(std::initializer_list<FPellShopListEntry> Entries, int32 Mode)
    {
        List->m_ShopMode = Mode;
        List->m_ShownEntries = Entries;
        List->ItemCount = int32(List->m_ShownEntries.size());
        List->SetState(PELLWINDOW_OPENING);
        OpenAndDraw(List);
    }
    static FPellShopListEntry Entry(int32 Price, uint32 Flags = 0, int32 Stock = 0, bool bUnrevealed = false)
    {
        FPellShopListEntry E;
        E.Kind = PELLSHOP_KIND_TOOL;
        E.Price = Price;
        E.Flags = Flags;
        E.Stock = Stock;
        E.bUnrevealed = bUnrevealed;
        return E;
    }

    UPellShopListWindow* List = nullptr;
};

TEST_F(PellShopListDrawTest, PricesShowOnlyOnTradeableRevealedRowsAndPoorRowsAreDimmed)
{
    Show({Entry(30), Entry(200), Entry(0, PELLSHOPENTRY_TRADE, 0, true), Entry(40, PELLSHOPENTRY_TRADE, 3)},
         PELLSHOP_MODE_BUY);
    const std::vector<FTile> Drawn = Tiles();
    EXPECT_EQ(Numbers(Drawn), (std::vector<std::string>{"30", "200", "40"}));
    // The price of 200 is beyond the money of 100: a quarter of the row's brightness.
    std::vector<float> Reds;
    for (const FTile& T : Drawn)
        if (std::fabs(T.W - 16.0f) < 0.01f && std::fabs(T.H - 16.0f) < 0.01f)
            Reds.push_back(T.Color.R);
    ASSERT_EQ(Reds.size(), 7u);
    EXPECT_NEAR(Reds[2], Reds[0] * 0.25f, 0.01f);
    EXPECT_NEAR(Reds[5], Reds[0], 0.01f) << "trade goods in stock are not dimmed";
}

TEST_F(PellShopListDrawTest, AnUntradeableRowInSellModeShowsNoPrice)
{
    Show({Entry(30), Entry(50, PELLSHOPENTRY_NOT_TRADEABLE)}, PELLSHOP_MODE_SELL);
    EXPECT_EQ(Numbers(Tiles()), (std::vector<std::string>{"30"}));
}

TEST_F(PellShopListDrawTest, OnlyTheRowsAroundThePageAreDrawn)
{
    TArray<FPellShopListEntry> Many;
    for (int32 I = 0; I < 20; ++I)
        Many.push_back(Entry(10 + I));
    List->m_ShopMode = PELLSHOP_MODE_SELL;
    List->m_ShownEntries = Many;
    List->ItemCount = 20;
    List->m_TopRow = 5;
    List->Cursor = 5;
    List->m_ScrollOffset = List->m_ScrollTarget = -5.0f * 40.0f;
    List->SetState(PELLWINDOW_OPENING);
    OpenAndDraw(List);
    // Rows 4 to 13 are laid out; those outside the page fade to nothing.
    const std::vector<std::string> Shown = Numbers(Tiles());
    ASSERT_FALSE(Shown.empty());
    EXPECT_EQ(Shown.front(), "15");
    EXPECT_LE(Shown.size(), 10u);
    for (const std::string& N : Shown)
        EXPECT_LE(std::stoi(N), 23) << "nothing below the tenth row";
}
} // namespace
