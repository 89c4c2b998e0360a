// The settings graphics page over the content's scene 45, drawn by the main
// panel of the screen opened through the info menu: which row the cursor
// copy selects, what an inactive page leaves out, row 12's auto-scroll above,
// below and inside the area, the sliders' fractions, a switch's lamps and
// the slot counter.
#include "Tests/Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSettingPageRowsTestKit.h"

namespace
{
constexpr int32 ContentTop = 719;
constexpr int32 ContentBottom = 823;
// Copy slots: six pull-down rows 4 each, three sliders 2 each, four switches 3 each.
constexpr int32 PageSlots = 6 * 4 + 3 * 2 + 4 * 3;

constexpr FPageRowCase Rows[] = {
    {8, 719, 38, 739, 39},     {9, 719, 41, 751, 42},     {10, 719, 44, 761, 45},    {11, 719, 48, 771, 49},
    {12, 693, 52, 702, 53},    {13, 775, 56, 817, 57},    {14, 775, 59, 806, 60},    {15, 775, 62, 5256, 63},
    {16, 775, 66, 5267, 67},   {17, 775, 70, 5438, 71},   {18, 823, 75, 843, 76},    {19, 823, 79, 832, 80},
    {20, 823, 83, 5618, 84},
};
constexpr int32 FixedTexts[] = {37, 51, 55, 74};
constexpr int32 FixedImages[] = {741, 527, 773, 774, 718, 715, 821, 819, 808, 5258, 5259, 5430, 557, 845, 834, 5610};

class DaxMenuInfoSettingPageGraphicsTest : public FSettingPageTest
{
protected:
    void SetUp() override
    {
        FSettingPageTest::SetUp();
        OpenPage(1, DAXSETTING_CATEGORY_GRAPHICS, &UDaxMenuInfoSettingPanelMain::m_GraphicsRow);
    }
    // Widget Id's top and bottom measured from the content top.
    float GroupTop(int32 Id) const { return TopOf(Id) - TopOf(ContentTop); }
    float GroupBottom(int32 Id) const { return BottomOf(Id) - TopOf(ContentTop); }
};

TEST_F(DaxMenuInfoSettingPageGraphicsTest, OnlyTheCursorCopysRowShowsItsAnchorSelectionAndCursor)
{
    // A system-page row, one past the page or none: nothing selected.
    ExpectOnlyTheCursorRowSelects(Rows, {-1, 1, 7, 21, 68}, -900.0f, 2000 + PageSlots);
}

TEST_F(DaxMenuInfoSettingPageGraphicsTest, AnInactivePageDrawsItsFixedPartsLabelsAndBarOnly)
{
    for (int32 Id : FixedImages)
    {
        SCOPED_TRACE(Id);
        Panel->m_PageScrollTarget[1] = -1000.0f;
        const FPageDraw Out = Draw(0, 12, Into(Id));
        EXPECT_TRUE(Drew(Out, Id, Into(Id)));
        EXPECT_EQ(Out.CursorWidget, -1);
        EXPECT_FLOAT_EQ(Panel->m_PageScrollTarget[1], -1000.0f) << "no auto-scroll";
        EXPECT_FALSE(WasPlaced(Panel, 53));
        EXPECT_EQ(BarTiles(Out, 0).size(), 1u);
        EXPECT_EQ(BarTiles(Out, 1).size(), 3u);
        EXPECT_EQ(Out.SlotCounter, 2000 + PageSlots);
    }
    for (int32 N : FixedTexts)
    {
        const FPageDraw Out = Draw(0, 12, Into(Panel->OwnedTexts[size_t(N)].Value2));
        EXPECT_TRUE(WasPlaced(Panel, N)) << N;
    }
    const FPageDraw Out = Draw(0, 12, Into(702));
    EXPECT_FALSE(Drew(Out, 702, Into(702))) << "no anchor";
    for (int32 N : {52, 54})
        EXPECT_TRUE(WasPlaced(Panel, N)) << "label and value " << N;
}

TEST_F(DaxMenuInfoSettingPageGraphicsTest, RowTwelveIsBroughtIntoViewFromBelowAndAbove)
{
    const float H = VisibleHeight();
    ASSERT_GT(GroupBottom(693), H) << "at scroll 0 widget 693 reaches below the area";
    // Target before, target after.
    const struct
    {
        const char* Name;
        float Before, After;
    } Cases[] = {
        {"below", 0.0f, H - GroupBottom(693)},
        {"above", -2000.0f, -GroupTop(693)},
        {"inside", -GroupTop(693) + 10.0f, -GroupTop(693) + 10.0f},
    };
    for (const auto& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        Panel->m_PageScrollTarget[1] = C.Before;
        Draw(1, 12, {0.0f, C.Before});
        EXPECT_FLOAT_EQ(Panel->m_PageScrollTarget[1], C.After);
    }
}

TEST_F(DaxMenuInfoSettingPageGraphicsTest, SlidersPutTheirKnobAtTheStepsFraction)
{
    using FPanel = UDaxMenuInfoSettingPanelMain;
    const struct
    {
        int32 FPanel::*Step;
        int32 Value, Knob;
        float Fraction;
    } Cases[] = {
        {&FPanel::m_ShadowTextureStep, 6, 885, 1.0f}, {&FPanel::m_ShadowTextureStep, 3, 885, 0.5f},
        {&FPanel::m_ShadowTextureStep, 0, 885, 0.0f}, {&FPanel::m_FieldLodStep, 9, 858, 1.0f},
        {&FPanel::m_FieldClipStep, 9, 864, 1.0f},     {&FPanel::m_FieldLodStep, 0, 858, 0.0f},
        {&FPanel::m_FieldClipStep, 3, 864, 1.0f / 3.0f},
    };
    for (const auto& C : Cases)
    {
        SCOPED_TRACE(C.Knob);
        SCOPED_TRACE(C.Value);
        Panel->m_ShadowTextureStep = Panel->m_FieldLodStep = Panel->m_FieldClipStep = 0;
        Panel->*C.Step = C.Value;
        const FPageDraw Out = Draw(1, -1, Into(C.Knob));
        EXPECT_EQ(ImageTiles(Out, C.Knob, Into(C.Knob), C.Fraction * 480.0f - 240.0f).size(), 1u);
    }
}

TEST_F(DaxMenuInfoSettingPageGraphicsTest, SwitchRowSixteenShowsTheHalvesOfBitOne)
{
    // Lamp A 5262 and lamp B 5264: the right half is U 0.5.
    for (const auto& [Bits, AU, BU] : {std::tuple{0, 0.5f, 0.0f}, std::tuple{2, 0.0f, 0.5f},
                                       std::tuple{~2, 0.5f, 0.0f}})
    {
        SCOPED_TRACE(Bits);
        Panel->m_GraphicsSwitches = Bits;
        const FVector2D Offset = Into(5262);
        Draw(1, -1, Offset);
        EXPECT_FLOAT_EQ(TileUAt(5262, Offset), AU) << "lamp A";
        EXPECT_FLOAT_EQ(TileUAt(5264, Offset), BU) << "lamp B";
    }
}
} // namespace
