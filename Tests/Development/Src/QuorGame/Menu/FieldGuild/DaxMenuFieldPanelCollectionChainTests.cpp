#include "Tests/Development/Src/QuorGame/Menu/FieldGuild/DaxMenuFieldIconTestKit.h"

namespace
{
constexpr float Step = 1.0f / 32.0f; // exact in binary: counts and holds land on whole ticks

// The shown layer's place in scene 47 and the number widget's place in it.
constexpr float PanelX = 620.0f, PanelY = 280.0f;
constexpr float NumberX = PanelX + 8.0f, NumberY = PanelY + 8.0f;
constexpr float GlyphWidth = 48.0f; // cells of 16 at a scale of 3

class FDaxChainTest : public FDaxFieldIconTest
{
protected:
    UDaxMenuFieldPanelCollectionChain* OpenChain(int32 Count)
    {
        auto* Chain = OpenPanel<UDaxMenuFieldPanelCollectionChain>();
        if (Chain)
            Chain->SetChainCount(Count);
        return Chain;
    }
};
} // namespace

// The pop-up counts at 50 a second, holds its number for half a second
// once open and closes itself; the window manager then removes it.
TEST_F(FDaxChainTest, CountsUpHoldsHalfASecondAndCloses)
{
    struct FCase
    {
        int32 Count;
        int32 ReachTick; // the tick at which the number is reached
    };
    for (const FCase& Case : {FCase{0, 0}, FCase{3, 2}, FCase{25, 16}})
    {
        SCOPED_TRACE(Case.Count);
        UDaxMenuFieldPanelCollectionChain* Chain = OpenChain(Case.Count);
        ASSERT_NE(Chain, nullptr);
        EXPECT_EQ(Chain->GetState(), PELLWINDOW_OPENING);
        int32 OpenTick = -1, ReachTick = Case.Count == 0 ? 0 : -1, CloseTick = -1;
        const int32 Id = PanelId;
        for (int32 Tick = 1; Tick <= 80 && CloseTick < 0; ++Tick)
        {
            Run(Step);
            EXPECT_LE(Chain->ShownCount, float(Case.Count));
            if (OpenTick < 0 && Chain->GetState() == PELLWINDOW_OPEN)
                OpenTick = Tick;
            if (ReachTick < 0 && Chain->ShownCount == float(Case.Count))
                ReachTick = Tick;
            if (Chain->GetState() == PELLWINDOW_CLOSING)
                CloseTick = Tick;
        }
        ASSERT_GT(OpenTick, 0);
        EXPECT_EQ(ReachTick, Case.ReachTick);
        // Holding from the tick both hold: more than 0.5 s is 17 ticks' worth.
        EXPECT_EQ(CloseTick, std::max(OpenTick, ReachTick) + 16);
        Run(Step, 20);
        EXPECT_EQ(Windows->FindWindow(Id), nullptr) << "removed once closed";
    }
}

TEST_F(FDaxChainTest, CountingRunsWhileOpeningAndTruncatesTheShownNumber)
{
    UDaxMenuFieldPanelCollectionChain* Chain = OpenChain(25);
    ASSERT_NE(Chain, nullptr);
    Run(Step, 8);
    EXPECT_FLOAT_EQ(Chain->ShownCount, 12.5f);
    Tiles();
    Chain->Draw(Canvas.get());
    const TArray<FCanvasTile> Drawn = Tiles();
    // Two digits, then the label widget.
    ASSERT_EQ(Drawn.size(), 3u);
    EXPECT_EQ(DigitOf(Drawn[0]), 1);
    EXPECT_EQ(DigitOf(Drawn[1]), 2);
    EXPECT_FLOAT_EQ(Drawn[1].X - Drawn[0].X, GlyphWidth);
    EXPECT_FLOAT_EQ(Drawn[2].W, 96.0f);
}

// One digit is drawn right-aligned in the two-digit field, two fill it.
TEST_F(FDaxChainTest, NumberOfOneOrTwoDigitsStandsAtItsWidget)
{
    struct FCase
    {
        int32 Count;
        std::vector<int32> Digits;
        float FirstX;
    };
    for (const FCase& Case : {FCase{7, {7}, NumberX + GlyphWidth}, FCase{12, {1, 2}, NumberX}})
    {
        SCOPED_TRACE(Case.Count);
        UDaxMenuFieldPanelCollectionChain* Chain = OpenChain(Case.Count);
        ASSERT_NE(Chain, nullptr);
        Run(Step, 10); // open, the number reached
        ASSERT_EQ(Chain->GetState(), PELLWINDOW_OPEN);
        Tiles();
        Chain->Draw(Canvas.get());
        const TArray<FCanvasTile> Drawn = Tiles();
        ASSERT_EQ(Drawn.size(), Case.Digits.size() + 1);
        for (size_t I = 0; I < Case.Digits.size(); ++I)
            EXPECT_EQ(DigitOf(Drawn[I]), Case.Digits[I]);
        EXPECT_FLOAT_EQ(Drawn[0].X, Case.FirstX);
        EXPECT_FLOAT_EQ(Drawn[0].Y, NumberY);
        Chain->Close();
        Run(Step, 20);
    }
}

TEST_F(FDaxChainTest, BurstBitPlaysOneEffectAtItsWidgetCentre)
{
    UDaxMenuFieldPanelCollectionChain* Chain = OpenChain(5);
    ASSERT_NE(Chain, nullptr);
    Run(Step, 10);
    Chain->BurstFlags = DAXCHAIN_BURST;
    Chain->Draw(Canvas.get());
    EXPECT_EQ(Chain->BurstFlags, 0);
    ASSERT_EQ(Windows->GetUIParticles().size(), 1u);
    const FPellUIParticle& Burst = Windows->GetUIParticles()[0];
    EXPECT_FLOAT_EQ(Burst.X, PanelX + 110.0f);
    EXPECT_FLOAT_EQ(Burst.Y, PanelY + 40.0f);
    EXPECT_TRUE(IsOnEffectActor(Burst.Component));
    Chain->Draw(Canvas.get());
    EXPECT_EQ(Windows->GetUIParticles().size(), 1u) << "once per request";
}

TEST_F(FDaxChainTest, ClosedPopUpDrawsNothing)
{
    UDaxMenuFieldPanelCollectionChain* Chain = OpenChain(5);
    ASSERT_NE(Chain, nullptr);
    Chain->State = PELLWINDOW_CLOSED;
    Tiles();
    Chain->Draw(Canvas.get());
    EXPECT_TRUE(Tiles().empty());
}

// Pop-ups that overlap are independent: the first closing and going leaves
// the second counting and drawing from the same scene.
TEST_F(FDaxChainTest, OverlappingPopUpsRunApart)
{
    UDaxMenuFieldPanelCollectionChain* First = OpenChain(0);
    const int32 FirstId = PanelId;
    UDaxMenuFieldPanelCollectionChain* Second = OpenChain(60);
    ASSERT_NE(First, nullptr);
    ASSERT_NE(Second, nullptr);
    ASSERT_NE(FirstId, PanelId);
    int32 Ticks = 0;
    while (Windows->FindWindow(FirstId) && Ticks < 45)
    {
        Run(Step);
        ++Ticks;
    }
    EXPECT_EQ(Windows->FindWindow(FirstId), nullptr);
    ASSERT_EQ(Second->GetState(), PELLWINDOW_OPEN);
    EXPECT_FLOAT_EQ(Second->ShownCount, std::min(60.0f, 1.5625f * float(Ticks)));
    const int32 Shown = int32(Second->ShownCount);
    Tiles();
    Second->Draw(Canvas.get());
    const TArray<FCanvasTile> Drawn = Tiles();
    ASSERT_EQ(Drawn.size(), 3u);
    EXPECT_EQ(DigitOf(Drawn[0]), Shown / 10);
    EXPECT_EQ(DigitOf(Drawn[1]), Shown % 10);
}
