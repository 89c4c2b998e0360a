// The settings screen's mouse page over the content's scene: which row the
// cursor row selects (and that rows of other pages select nothing), what an
// inactive page still draws, the command rows' highlights, the slider's
// knob for the sensitivity steps, the slots every row takes, and where the
// auto-scroll puts the selected row's group.
#include "Tests/Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSettingPageRowsTestKit.h"

#include <set>

namespace
{
constexpr int32 MousePage = 4;
constexpr int32 SlotStart = 5000;
// Sixteen pull-down rows (three box pieces and the anchor each), the slider
// (knob and anchor) and the two command rows' highlights.
constexpr int32 SlotsTaken = 16 * 4 + 2 + 2;

// Texts the page places whatever the cursor: headings, labels, values and
// the slider's captions.
std::set<int32> AlwaysPlaced()
{
    std::set<int32> Out = {580, 581, 583, 584, 586, 587, 588, 589, 600, 611, 622, 623};
    for (int32 N = 590; N <= 599; ++N)
        Out.insert(N);
    for (int32 N = 601; N <= 610; ++N)
        Out.insert(N);
    for (int32 N = 612; N <= 621; ++N)
        Out.insert(N);
    return Out;
}

// Every text of the page, placed or not.
constexpr int32 FirstText = 580;
constexpr int32 LastText = 623;

// The anchors and highlights of rows 119 to 137.
constexpr int32 Anchors[] = {5009, 5608, 4964, 5031, 5041, 5052, 5064, 5074, 5085, 5096,
                             5107, 5118, 5129, 5140, 5151, 5162, 5173, 5181, 5186};

class DaxMenuInfoSettingPageMouseTest : public FSettingPanelMainTest
{
protected:
    void SetUp() override
    {
        FSettingPanelMainTest::SetUp();
        SettingPageTest_MakeScrollBarMaterials();
        Ctrl = OpenScreen();
        ASSERT_NE(Ctrl, nullptr);
        Panel = Ctrl->GetMainPanel();
        ASSERT_NE(Panel, nullptr);
        Panel->m_Page = MousePage;
        Panel->m_PanelFlags = 0;
        // A band that fades nothing: every row of the tall page draws.
        Panel->m_FadeBand[0] = Panel->m_FadeBand[1] = -100000.0f;
        Panel->m_FadeBand[2] = Panel->m_FadeBand[3] = 100000.0f;
    }

    struct FResult
    {
        int32 CursorWidget = -1;
        FVector2D CursorOffset{0.0f, 0.0f};
        int32 SlotAfter = 0;
        std::vector<FDrawnGlyph> Tiles;
        std::set<int32> Placed;
    };
    // One call of the page as the main draw makes it, the page's texts
    // unplaced before.
    FResult DrawPage(int32 Active, int32 Row, FVector2D PageOffset = {0.0f, 0.0f},
                     FVector2D ExtraOffset = {0.0f, 0.0f})
    {
        for (int32 N = FirstText; N <= LastText; ++N)
            Messages().SetTextPosition(Panel->GetTextHandle(N), 0.0f, PELLMENUSCREEN_TEXT_START_Y);
        Panel->m_MouseRow = Row;
        FResult R;
        R.SlotAfter = SlotStart;
        Canvas = std::make_unique<FCanvas>(&Target);
        Panel->DrawMousePage(Canvas.get(), Active, R.SlotAfter, PageOffset, ExtraOffset, R.CursorOffset,
                             R.CursorWidget);
        R.Tiles = Glyphs();
        for (int32 N = FirstText; N <= LastText; ++N)
            if (WasPlaced(Panel, N))
                R.Placed.insert(N);
        return R;
    }
    // The widget's rectangle as the row form draws it.
    bool DrewWidget(const FResult& R, int32 Id, FVector2D Offset = {0.0f, 0.0f})
    {
        const UUIObject* Widget = Panel->FindChildWidget(Id);
        if (!Widget)
        {
            ADD_FAILURE() << "widget " << Id << " is not in the scene";
            return false;
        }
        const FVector2D At = Panel->GetWidgetPlace(Widget, DAXSETTINGMAIN_ROOT);
        return !TilesAt(R.Tiles, At.X + Offset.X, At.Y + Offset.Y, Widget->Size.X, Widget->Size.Y).empty();
    }
    float Top(int32 Id) { return Panel->FindChildWidget(Id)->Position.Y; }
    float Bottom(int32 Id)
    {
        const UUIObject* Widget = Panel->FindChildWidget(Id);
        return Widget->Position.Y + Widget->Size.Y;
    }
    float VisibleHeight() { return Bottom(626) - Top(626); }

    UDaxMenuInfoSettingPanelMain* Panel = nullptr;
};

TEST_F(DaxMenuInfoSettingPageMouseTest, TheCursorRowSelectsItsRowAloneAndTheSlotsStayTheSame)
{
    // The page drawn at two scrolls, so that every row lands on the screen
    // in one of them.
    const FVector2D ExtraOffset(6.0f, 4.0f);
    const FVector2D Scrolls[] = {{0.0f, -40.0f}, {0.0f, -600.0f}};
    const struct
    {
        int32 Active;
        int32 Row;
        int32 Cursor;        // -1: no row selected
        int32 SelectionText; // -1: none shown
    } Cases[] = {
        {1, -1, -1, -1},
        {1, 118, -1, -1},
        {1, 138, -1, -1},
        {1, 5, -1, -1},     // a system page row
        {1, 21, -1, -1},    // the keyboard type row
        {1, 87, -1, -1},    // a pad page row
        {1, 119, 5009, 582},
        {1, 120, 5608, 585},
        {1, 121, 4964, -1}, // button rows show no selection text
        {1, 128, 5096, -1},
        {1, 135, 5173, -1},
        {1, 136, 5181, -1},
        {1, 137, 5186, -1},
        {0, 119, -1, -1},
        {0, 120, -1, -1},
        {0, 130, -1, -1},
        {0, 136, -1, -1},
        {0, 137, -1, -1},
    };
    for (const auto& C : Cases)
    {
        SCOPED_TRACE(testing::Message() << "active " << C.Active << " row " << C.Row);
        std::vector<std::pair<FResult, FVector2D>> Draws;
        for (const FVector2D& PageOffset : Scrolls)
        {
            Panel->m_PageScrollTarget[MousePage] = -123.0f;
            Panel->m_SelectedRowOffset[MousePage] = -9.0f;
            const FResult R = DrawPage(C.Active, C.Row, PageOffset, ExtraOffset);
            EXPECT_EQ(R.SlotAfter, SlotStart + SlotsTaken) << "drawn and hidden rows take the same slots";
            EXPECT_EQ(R.CursorWidget, C.Cursor);
            std::set<int32> Expected = AlwaysPlaced();
            if (C.SelectionText != -1)
                Expected.insert(C.SelectionText);
            EXPECT_EQ(R.Placed, Expected);
            if (C.Cursor == -1)
            {
                EXPECT_EQ(R.CursorOffset, FVector2D(0.0f, 0.0f));
                EXPECT_EQ(Panel->m_SelectedRowOffset[MousePage], -9.0f);
            }
            else
            {
                EXPECT_EQ(R.CursorOffset, PageOffset + ExtraOffset);
                EXPECT_EQ(Panel->m_SelectedRowOffset[MousePage], ExtraOffset.Y);
            }
            Draws.push_back({R, PageOffset + ExtraOffset});
        }
        const auto Drew = [&](int32 Id)
        {
            bool bDrew = false;
            for (const auto& [R, Offset] : Draws)
                bDrew = DrewWidget(R, Id, Offset) || bDrew;
            return bDrew;
        };
        for (int32 Anchor : Anchors)
            EXPECT_EQ(Drew(Anchor), Anchor == C.Cursor) << "anchor " << Anchor;
        // The page's fixed images show in every case.
        for (int32 Image : {5011, 5593, 4998, 4995, 4953, 5055, 5076, 5120, 5131, 5177})
            EXPECT_TRUE(Drew(Image)) << "image " << Image;
    }
}

TEST_F(DaxMenuInfoSettingPageMouseTest, ACommandRowHighlightsWhileASubWindowIsOpen)
{
    Panel->m_PanelFlags |= DAXSETTINGMAIN_FLAG_BUSY;
    const FVector2D PageOffset(0.0f, -600.0f);
    for (const auto& [Row, Highlight] : {std::pair{136, 5181}, std::pair{137, 5186}})
    {
        SCOPED_TRACE(Row);
        const FResult R = DrawPage(1, Row, PageOffset);
        EXPECT_EQ(R.CursorWidget, Highlight);
        EXPECT_TRUE(DrewWidget(R, Highlight, PageOffset));
        EXPECT_EQ(R.SlotAfter, SlotStart + SlotsTaken);
    }
    // A pull-down row hides its anchor and selection text then; the cursor
    // is still reported.
    const FResult R = DrawPage(1, 119);
    EXPECT_EQ(R.CursorWidget, 5009);
    EXPECT_FALSE(DrewWidget(R, 5009));
    EXPECT_EQ(R.Placed, AlwaysPlaced());
}

TEST_F(DaxMenuInfoSettingPageMouseTest, TheKnobStandsAtTheSensitivityAndNoEffectLights)
{
    const UUIObject* Knob = Panel->FindChildWidget(5605);
    ASSERT_NE(Knob, nullptr);
    const FVector2D At = Panel->GetWidgetPlace(Knob, DAXSETTINGMAIN_ROOT);
    const struct
    {
        int32 Step;
        float Fraction;
    } Cases[] = {{0, 0.0f}, {10, 0.5f}, {20, 1.0f}, {13, 13.0f * 0.05f}, {1, 0.05f}};
    for (const auto& C : Cases)
        for (int32 Row : {120, -1})
        {
            SCOPED_TRACE(testing::Message() << "step " << C.Step << " row " << Row);
            Panel->m_MouseSensitivity = C.Step;
            for (size_t Slot = 0; Slot < Panel->Effects.size(); ++Slot)
                Panel->SetEffectOn(int32(Slot), false);
            const FResult R = DrawPage(1, Row);
            const float X = At.X + C.Fraction * 480.0f - 240.0f;
            EXPECT_EQ(TilesAt(R.Tiles, X, At.Y, Knob->Size.X, Knob->Size.Y).size(), 1u);
            for (size_t Slot = 0; Slot < Panel->Effects.size(); ++Slot)
                EXPECT_FALSE(IsEffectOn(Panel, int32(Slot))) << "effect " << Slot;
        }
    EXPECT_LE(Panel->Effects.size(), 10u) << "the slider's slots 10 and 11 are not in the table";
}

TEST_F(DaxMenuInfoSettingPageMouseTest, TheAutoScrollBringsTheSelectedGroupIntoView)
{
    const float H = VisibleHeight();
    ASSERT_GT(H, 0.0f);
    const float ContentTop = Top(4999);
    ASSERT_GT(Bottom(5183) - ContentTop, H) << "the page is taller than the visible area";
    // Each step: active, row, target before (NaN: kept from the last step),
    // target after.
    const float Kept = std::nanf("");
    const float EndTarget = H - (Bottom(5183) - ContentTop);
    const struct
    {
        int32 Active;
        int32 Row;
        float Before;
        float After;
    } Steps[] = {
        {1, 137, 0.0f, EndTarget},               // the end of the list comes to the bottom
        {1, 119, Kept, 0.0f},                    // and the top back to the top
        {1, 137, Kept, EndTarget},
        {1, 120, Kept, 0.0f},
        {1, 121, 0.0f, 0.0f},                    // a group inside the area stays
        {1, 136, 0.0f, H - (Bottom(5178) - ContentTop)},
        {1, 130, -100000.0f, -(Top(5110) - ContentTop)},
        {1, 135, 0.0f, H - (Bottom(5165) - ContentTop)},
        {0, 137, 0.0f, 0.0f},                    // an inactive page scrolls nothing
        {1, -1, -50.0f, -50.0f},
        {1, 68, -50.0f, -50.0f},                 // the keyboard page's reset row
    };
    for (const auto& S : Steps)
    {
        SCOPED_TRACE(testing::Message() << "active " << S.Active << " row " << S.Row);
        if (!std::isnan(S.Before))
            Panel->m_PageScrollTarget[MousePage] = S.Before;
        Panel->m_SelectedRowOffset[MousePage] = 0.0f;
        DrawPage(S.Active, S.Row);
        EXPECT_FLOAT_EQ(Panel->m_PageScrollTarget[MousePage], S.After);
    }
    for (int32 Page = 0; Page < DAXSETTINGMAIN_PAGES; ++Page)
        EXPECT_EQ(Panel->m_PageScrollTarget[Page], Page == MousePage ? -50.0f : 0.0f) << "page " << Page;
}

TEST_F(DaxMenuInfoSettingPageMouseTest, ACommandRowWithASubWindowOpenScrollsToItsGroupAndOffset)
{
    Panel->m_PanelFlags |= DAXSETTINGMAIN_FLAG_BUSY;
    Panel->m_PageScrollTarget[MousePage] = 0.0f;
    Panel->m_SelectedRowOffset[MousePage] = 0.0f;
    const FResult R = DrawPage(1, 136, {0.0f, 0.0f}, {0.0f, 12.0f});
    EXPECT_EQ(R.CursorWidget, 5181);
    EXPECT_EQ(Panel->m_SelectedRowOffset[MousePage], 12.0f);
    EXPECT_FLOAT_EQ(Panel->m_PageScrollTarget[MousePage], VisibleHeight() - (Bottom(5178) + 12.0f - Top(4999)));
}
TEST_F(DaxMenuInfoSettingPageMouseTest, TheScrollBarMeasuresTheListFromTheCameraRowToTheResetRow)
{
    const UUIObject* Area = Panel->FindChildWidget(PAGE_VISIBLE_AREA);
    ASSERT_NE(Area, nullptr);
    const FVector2D At = Panel->GetWidgetPlace(Area, DAXSETTINGMAIN_ROOT);
    const float H = VisibleHeight();
    const float ExtraY = 4.0f;
    const float C = Bottom(5183) - Top(4999) + ExtraY;
    ASSERT_GT(C, H);
    const float X = At.X + Area->Size.X + 8.0f;
    const float Thumb = std::trunc(H / C * H);
    for (const float Scroll : {0.0f, -300.0f})
        for (const int32 Active : {1, 0})
        {
            SCOPED_TRACE(testing::Message() << "scroll " << Scroll << " active " << Active);
            Panel->m_PageScroll[MousePage] = Scroll;
            const FResult R = DrawPage(Active, -1, {0.0f, Scroll}, {0.0f, ExtraY});
            const float Top = At.Y + std::fabs(Scroll / C) * H;
            EXPECT_EQ(TilesAt(R.Tiles, X, Top, 4.0f, 3.0f).size(), 1u) << "the thumb's top cap";
            EXPECT_EQ(TilesAt(R.Tiles, X, Top + Thumb - 3.0f, 4.0f, 3.0f).size(), 1u) << "the thumb's bottom cap";
        }
}
} // namespace
