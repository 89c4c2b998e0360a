/*
 * Draws the collection count straight into the recording canvas and checks its tiles by their
 * order: plate, digits, mark. The number is read while drawing, from the player's GatherCount
 * reached through the global GQuorField, so the first test changes both between draws of one open
 * panel.
 */
#include "Tests/Development/Src/QuorGame/Menu/FieldGuild/DaxMenuFieldIconTestKit.h"

namespace
{
// The shown layer's place in scene 48 and its widgets' places in it.
constexpr float PanelX = 1140.0f, PanelY = 520.0f;
// A lone digit stands at 1208, midway between the tens at 1200 and the ones at 1216 of a two-digit
// count.
constexpr float OneDigitX = PanelX + 68.0f, TwoDigitsX = PanelX + 76.0f, DigitY = PanelY + 8.0f;
constexpr float PlateWidth = 100.0f, MarkWidth = 36.0f;
} // namespace

// The plate first, the mark last; a count below 10 is one digit of widget
// 11, from 10 on the ones of widget 20 and the tens 16 pixels left of it.
TEST_F(FDaxFieldIconTest, CollectionCountShowsOneOrTwoDigits)
{
    struct FDigit
    {
        int32 Digit;
        float X;
    };
    struct FCase
    {
        int32 GatherCount;
        bool bController;
        // In drawing order, ones first: 12 is listed as 2, then 1.
        std::vector<FDigit> Digits;
    };
    const FCase Cases[] = {
        {7, true, {{7, OneDigitX}}},
        {0, true, {{0, OneDigitX}}},
        {12, true, {{2, TwoDigitsX}, {1, TwoDigitsX - 16.0f}}},
        {99, true, {{9, TwoDigitsX}, {9, TwoDigitsX - 16.0f}}},
        {7, false, {{1, OneDigitX}}}, // no controller: 1
    };
    auto* Count = OpenPanel<UDaxMenuFieldPanelCollectionCount>();
    ASSERT_NE(Count, nullptr);
    Run(1.0f / 30.0f, 10);
    ASSERT_EQ(Count->GetState(), PELLWINDOW_OPEN);
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.GatherCount);
        Player->GatherCount = Case.GatherCount;
        // Without the field the player's 7 cannot be reached, and the panel falls back to 1.
        GQuorField = Case.bController ? Field : nullptr;
        // Empties the recording, so the next call returns this case's tiles alone.
        Tiles();
        Count->Draw(Canvas.get());
        const TArray<FCanvasTile> Drawn = Tiles();
        // Put back before the first ASSERT, which would leave the test at once and hand a null
        // global to whatever runs next.
        GQuorField = Field;
        // The two extra tiles are the plate in front and the mark at the end, hence the I + 1
        // below.
        ASSERT_EQ(Drawn.size(), Case.Digits.size() + 2);
        EXPECT_FLOAT_EQ(Drawn.front().W, PlateWidth);
        EXPECT_FLOAT_EQ(Drawn.front().X, PanelX);
        EXPECT_FLOAT_EQ(Drawn.back().W, MarkWidth);
        for (size_t I = 0; I < Case.Digits.size(); ++I)
        {
            EXPECT_EQ(DigitOf(Drawn[I + 1]), Case.Digits[I].Digit);
            EXPECT_FLOAT_EQ(Drawn[I + 1].X, Case.Digits[I].X);
            EXPECT_FLOAT_EQ(Drawn[I + 1].Y, DigitY);
        }
    }
}

TEST_F(FDaxFieldIconTest, CollectionCountFadesWithTheWindowAndHidesWhenHidden)
{
    auto* Count = OpenPanel<UDaxMenuFieldPanelCollectionCount>();
    ASSERT_NE(Count, nullptr);
    Run(1.0f / 30.0f, 10);
    Player->GatherCount = 4;
    Count->SetColor(1.0f, 1.0f, 1.0f, 0.5f);
    Tiles();
    Count->Draw(Canvas.get());
    const TArray<FCanvasTile> Drawn = Tiles();
    ASSERT_EQ(Drawn.size(), 3u);
    // The digit takes the window's alpha, 1.0 * 0.5; the plate brings its own 0.7, so 0.7 * 0.5 =
    // 0.35.
    EXPECT_NEAR(Drawn[1].Color.A, 0.5f, 0.01f);
    EXPECT_NEAR(Drawn[0].Color.A, 0.35f, 0.01f) << "the plate's own alpha times the window's";

    Count->Hide();
    Run(1.0f / 30.0f, 10);
    ASSERT_EQ(Count->GetState(), PELLWINDOW_HIDDEN);
    Count->Draw(Canvas.get());
    EXPECT_TRUE(Tiles().empty());
}
