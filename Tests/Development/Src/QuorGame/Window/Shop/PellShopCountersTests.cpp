// The money counters: the shop's counts towards a new amount, the customise
// shop's jumps to it, the price list's keeps what it had when it opened.
#include "Development/Src/QuorGame/Window/Shop/PellShopCounters.h"
#include "Tests/Development/Src/QuorGame/Window/Shop/PellShopPanelsTestKit.h"

namespace
{
class PellShopCountersTest : public FPellShopPanelsTest
{
protected:
    // The number drawn in this frame (empty when none).
    std::string ShownNumber()
    {
        Frame();
        const std::vector<std::string> All = Numbers(Tiles());
        return All.empty() ? std::string() : All.front();
    }
};
} // namespace

TEST_F(PellShopCountersTest, ShopMoneyCountsDownToTheNewMoneyWithinHalfASecondWithoutOvershoot)
{
    SetMoney(1000);
    auto* Window = Make<UPellShopHaveMoneyWindow>();
    Window->Open();
    // Drawn from the first frame on (also while it opens), at once at the money.
    EXPECT_EQ(ShownNumber(), "1000");
    UntilOpen(Window);
    SetMoney(910);
    std::vector<int32> Seen;
    for (int32 Frames = 0; Frames < 20; ++Frames)
        Seen.push_back(std::stoi(ShownNumber()));
    // Half a second is 15 frames of 1/30 s; a frame or two over is the rounding.
    EXPECT_EQ(Seen[16], 910);
    EXPECT_GT(Seen[5], 910);
    for (size_t I = 1; I < Seen.size(); ++I)
    {
        EXPECT_LE(Seen[I], Seen[I - 1]);
        EXPECT_GE(Seen[I], 910);
    }
    // A change of one still arrives: at least one unit a frame.
    SetMoney(909);
    EXPECT_EQ(ShownNumber(), "909");
}

TEST_F(PellShopCountersTest, CustomiseMoneyJumpsAndPriceListMoneyKeepsItsOpeningValue)
{
    SetMoney(500);
    auto* Customise = Make<UPellCustomizeShopHaveMoney>();
    Customise->Open();
    UntilOpen(Customise);
    auto* Support = Make<UPellTalkSupportMoneyWindow>();
    Support->Open();
    UntilOpen(Support);
    SetMoney(120);
    Frame();
    const std::vector<std::string> Shown = Numbers(Tiles());
    EXPECT_EQ(Shown, (std::vector<std::string>{"120", "500"}));
}

TEST_F(PellShopCountersTest, CountersCloseTheirSceneOnceClosed)
{
    auto* Window = Make<UPellShopHaveMoneyWindow>();
    Window->Open();
    UntilOpen(Window);
    ASSERT_NE(Window->UIScene, nullptr);
    Window->Close();
    UntilState(Window, PELLWINDOW_CLOSED);
    Frame();
    EXPECT_EQ(Window->UIScene, nullptr);
}

namespace
{
class PellShopSaleCountersTest : public FPellOpenShopTest
{
};
} // namespace

TEST_F(PellShopSaleCountersTest, SaleCountersStartAtZeroAndRunUpToTheMarkedGoodsInAFifthOfASecond)
{
    FPellShopListEntry Marked = Goods(ShopKeys::TOOL, 4, 15);
    Marked.Count = 4;
    Marked.Flags = PELLSHOPENTRY_MARKED;
    FPellShopListEntry Other = Goods(ShopKeys::WEAPON, 1, 500);
    Other.Count = 1;
    List->m_AllEntries = {Marked, Other};
    ShopMenu->OpenCollectMoneyWindow();
    ShopMenu->OpenCollectNumWindow();
    UPellShopCollectMoney* Money = ShopMenu->GetCollectMoneyWindow();
    UPellShopCollectNum* Count = ShopMenu->GetCollectNumWindow();
    ASSERT_NE(Money, nullptr);
    ASSERT_NE(Count, nullptr);
    EXPECT_EQ(Money->m_CountNum.GetValue(), 0);
    Frame();
    EXPECT_EQ(Money->m_CountNum.GetValue(), 0) << "no counting while it opens";
    UntilOpen(Money);
    std::vector<int32> Seen;
    for (int32 Frames = 0; Frames < 8; ++Frames)
    {
        Frame();
        Seen.push_back(Money->m_CountNum.GetValue());
    }
    // 0.2 s is 6 frames, the first of them the frame it opened in.
    EXPECT_EQ(Seen[4], 60);
    EXPECT_GT(Seen[1], 0);
    EXPECT_LT(Seen[1], 60);
    EXPECT_EQ(Count->m_CountNum.GetValue(), 1);
    // The second entry marked as well.
    List->m_AllEntries[1].Flags |= PELLSHOPENTRY_MARKED;
    for (int32 Frames = 0; Frames < 8; ++Frames)
        Frame();
    EXPECT_EQ(Money->m_CountNum.GetValue(), 560);
    EXPECT_EQ(Count->m_CountNum.GetValue(), 2);
}
