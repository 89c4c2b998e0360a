// The settings keyboard page over the content's scene 45, drawn by the main
// panel of the screen opened through the info menu: which row the cursor
// copy selects, what an inactive page leaves out, the boxes a column
// highlights, the reset row, the auto-scroll targets and the slot counter.
#include "Tests/Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSettingPageRowsTestKit.h"

#include <algorithm>
#include <cmath>

namespace
{
// The key rows as the page lists them: row, scroll widget C, label, first
// key text E, closing image.
constexpr struct
{
    int32 Row, Scroll, Label, Key, Closing;
} KeyRows[] = {
    {22, 949, 94, 96, 1031},    {23, 2675, 100, 102, 2693}, {24, 2695, 106, 108, 2694}, {25, 2714, 112, 114, 2713},
    {26, 2733, 118, 120, 2732}, {27, 2752, 124, 126, 2751}, {28, 2771, 130, 132, 2770}, {29, 2790, 136, 138, 2789},
    {30, 2941, 142, 144, 2959}, {31, 2923, 148, 150, 2922}, {32, 2903, 154, 156, 2921}, {33, 2884, 160, 162, 2902},
    {34, 2865, 166, 168, 2883}, {35, 2846, 172, 174, 2864}, {36, 2827, 178, 180, 2845}, {37, 2808, 184, 186, 2826},
    {38, 2960, 191, 193, 2978}, {39, 2979, 197, 199, 2997}, {40, 2998, 203, 205, 3016}, {41, 3017, 209, 211, 3035},
    {42, 3036, 215, 217, 3054}, {43, 3055, 221, 223, 3073}, {44, 3074, 227, 229, 3092}, {45, 3093, 233, 235, 3111},
    {46, 3112, 239, 241, 3130}, {47, 3131, 245, 247, 3149}, {48, 3150, 251, 253, 3168}, {49, 3169, 257, 259, 3187},
    {50, 3188, 263, 265, 3206}, {51, 3207, 269, 271, 3225}, {52, 3226, 275, 277, 3244}, {53, 3245, 281, 283, 3263},
    {54, 3341, 287, 289, 3340}, {55, 3322, 293, 295, 3321}, {56, 3303, 299, 301, 3302}, {57, 3284, 305, 307, 3283},
    {58, 3265, 311, 313, 3264}, {59, 3359, 318, 320, 3377}, {60, 3379, 324, 326, 3378}, {61, 3417, 330, 332, 3416},
    {62, 3397, 336, 338, 3415}, {63, 3435, 342, 344, 3453}, {64, 3455, 348, 350, 3454}, {65, 3512, 355, 357, 3511},
    {66, 3493, 361, 363, 3492},
};

constexpr int32 ContentTop = 978;
constexpr int32 ContentBottom = 1820;
constexpr int32 ResetAnchor = 1833;
constexpr int32 VisibleArea = 626;
// Material slots the page takes: the pull-down row 4, 45 key rows 7 each,
// the four-box row 13 and the reset anchor 1.
constexpr int32 PageSlots = 4 + 45 * 7 + 13 + 1;

class DaxMenuInfoSettingPageKeyboardTest : public FSettingPageMeasureTest
{
protected:
    void SetUp() override
    {
        FSettingPageMeasureTest::SetUp();
        SettingPageTest_MakeScrollBarMaterials();
        Ctrl = OpenScreen();
        ASSERT_NE(Ctrl, nullptr);
        Ctrl->Category = DAXSETTING_CATEGORY_KEYBOARD;
        Frame();
        Panel = Ctrl->GetMainPanel();
        ASSERT_NE(Panel, nullptr);
        ASSERT_EQ(Panel->m_Page, 2);
        Panel->m_PanelFlags = 0;
    }

    // What one call of the page leaves.
    struct FResult
    {
        std::vector<FDrawnGlyph> Tiles;
        int32 CursorWidget = -1;
        FVector2D CursorOffset{0.0f, 0.0f};
        int32 SlotCounter = 0;
    };
    // The page drawn once with the cursor copy on Row (column Column), its
    // rows moved by PageOffset; every text unplaced before.
    FResult Draw(int32 Active, int32 Row, int32 Column = 0, FVector2D PageOffset = {0.0f, 0.0f},
                 FVector2D ExtraOffset = {0.0f, 0.0f})
    {
        for (int32 N = 0; N < DAXSETTINGMAIN_TEXTS; ++N)
            Messages().SetTextPosition(Panel->GetTextHandle(N), 0.0f, PELLMENUSCREEN_TEXT_START_Y);
        Panel->m_KeyboardRow = Row;
        Panel->m_KeyboardColumn = Column;
        Panel->m_PageScroll[2] = PageOffset.Y;
        Canvas = std::make_unique<FCanvas>(&Target);
        FResult Out;
        Out.SlotCounter = 3000;
        Panel->DrawKeyboardPage(Canvas.get(), Active, Out.SlotCounter, PageOffset, ExtraOffset, Out.CursorOffset,
                                Out.CursorWidget);
        Out.Tiles = Glyphs();
        return Out;
    }

    // The visible height the page measures: widget 626, 496 without it.
    float VisibleHeight() const
    {
        return Widget(VisibleArea) ? std::fabs(BottomOf(VisibleArea) - TopOf(VisibleArea)) : 496.0f;
    }

    // The tiles of image Id at its place moved by Offset.
    std::vector<FDrawnGlyph> ImageTiles(const FResult& R, int32 Id, FVector2D Offset) const
    {
        const UUIObject* W = Widget(Id);
        if (!W)
            return {};
        const FVector2D At = Panel->GetWidgetPlace(W, DAXSETTINGMAIN_ROOT);
        return TilesAt(R.Tiles, At.X + Offset.X, At.Y + Offset.Y, W->Size.X, W->Size.Y);
    }
    bool Drew(const FResult& R, int32 Id, FVector2D Offset) const { return ImageTiles(R, Id, Offset).size() == 1; }
    // Whether the three pieces of a box carry the selection tint (blue cut
    // to a quarter): 1 all tinted, 0 none, -1 mixed or missing.
    int32 Tinted(const FResult& R, std::initializer_list<int32> Pieces, FVector2D Offset) const
    {
        int32 Count = 0;
        for (int32 Id : Pieces)
        {
            const std::vector<FDrawnGlyph> T = ImageTiles(R, Id, Offset);
            if (T.size() != 1)
                return -1;
            Count += T[0].Color.B < 0.3f ? 1 : 0;
        }
        return Count == 0 ? 0 : Count == int32(Pieces.size()) ? 1 : -1;
    }
    bool Placed(int32 N) const { return WasPlaced(Panel, N); }
};

TEST_F(DaxMenuInfoSettingPageKeyboardTest, TheContentHoldsEveryWidgetThePageNamesAndIsTallerThanTheArea)
{
    std::vector<int32> Ids = {1029, 977, 974, 559, ResetAnchor, ContentTop, ContentBottom, 1027, 1022, 1021,
                              1020, 3473, 3489, 3484, 3483, 3482, 3479, 3478, 3477, 3533, 3532, 3531, 3538,
                              3537, 3536, 957, 952, 951, 950, 1074, 1073, 1072};
    for (const auto& R : KeyRows)
    {
        Ids.push_back(R.Scroll);
        Ids.push_back(R.Closing);
        if (R.Row != 22)
            for (int32 D : {16, 11, 10, 9, 6, 5, 4})
                Ids.push_back(R.Scroll + D);
    }
    for (int32 Id : Ids)
        EXPECT_NE(Widget(Id), nullptr) << Id;
    for (int32 N : {87, 88, 89, 90, 91, 92, 93, 190, 317, 354, 367, 369, 370, 371, 372, 373, 374})
        EXPECT_TRUE(Panel->HasText(N)) << N;
    EXPECT_GT(BottomOf(ContentBottom) - TopOf(ContentTop), VisibleHeight()) << "the page scrolls";
}

TEST_F(DaxMenuInfoSettingPageKeyboardTest, OnlyTheKeyboardRowsSelectAndEachReportsItsAnchorAndScrollWidget)
{
    // Rows of other pages, none and the page's own: the cursor widget
    // reported (-1 none) and the scroll widget the auto-scroll keeps in view.
    struct FCase
    {
        int32 Row, Cursor, Scroll;
    };
    std::vector<FCase> Cases = {{-1, -1, -1},  {0, -1, -1},   {1, -1, -1},          {20, -1, -1},
                                {69, -1, -1},  {137, -1, -1}, {21, 1027, ContentTop}, {67, 3489, 3473},
                                {68, ResetAnchor, ContentBottom}};
    for (const auto& R : KeyRows)
        Cases.push_back({R.Row, R.Row == 22 ? 957 : R.Scroll + 16, R.Scroll});
    const float H = VisibleHeight();
    for (const FCase& C : Cases)
    {
        // Scrolled far down with the target there: a group above moves it.
        const float Scroll = -5000.0f;
        Panel->m_PageScrollTarget[2] = Scroll;
        Panel->m_SelectedRowOffset[2] = 77.0f;
        const FResult R = Draw(1, C.Row, 0, {0.0f, Scroll}, {0.0f, 0.0f});
        EXPECT_EQ(R.CursorWidget, C.Cursor) << C.Row;
        if (C.Cursor == -1)
        {
            EXPECT_EQ(R.CursorOffset, FVector2D(0.0f, 0.0f)) << C.Row;
            EXPECT_FLOAT_EQ(Panel->m_PageScrollTarget[2], Scroll) << C.Row;
            EXPECT_FLOAT_EQ(Panel->m_SelectedRowOffset[2], 77.0f) << C.Row;
            continue;
        }
        EXPECT_EQ(R.CursorOffset, FVector2D(0.0f, Scroll)) << C.Row;
        EXPECT_FLOAT_EQ(Panel->m_SelectedRowOffset[2], 0.0f) << C.Row;
        EXPECT_FLOAT_EQ(Panel->m_PageScrollTarget[2], TopOf(ContentTop) - TopOf(C.Scroll)) << C.Row;
        // From the top, a group below the area brings its bottom to the area's.
        Panel->m_PageScrollTarget[2] = 0.0f;
        Draw(1, C.Row);
        const float Bottom = BottomOf(C.Scroll) - TopOf(ContentTop);
        EXPECT_FLOAT_EQ(Panel->m_PageScrollTarget[2], Bottom > H ? H - Bottom : 0.0f) << C.Row;
    }
}

TEST_F(DaxMenuInfoSettingPageKeyboardTest, EveryKeyRowDrawsItsLabelNoteKeysAndClosingImage)
{
    for (const auto& K : KeyRows)
    {
        const FVector2D At = Into(K.Scroll);
        const FResult R = Draw(0, -1, 0, At);
        EXPECT_TRUE(Placed(K.Label)) << K.Row;
        EXPECT_EQ(Placed(K.Key - 1), K.Row != 28) << K.Row << ": the note, none on row 28";
        EXPECT_TRUE(Placed(K.Key)) << K.Row;
        EXPECT_TRUE(Placed(K.Key + 1)) << K.Row;
        EXPECT_FALSE(Placed(K.Key + 2)) << K.Row;
        EXPECT_FALSE(Placed(K.Key + 3)) << K.Row;
        EXPECT_TRUE(Drew(R, K.Closing, At)) << K.Row;
        EXPECT_FALSE(Drew(R, K.Row == 22 ? 957 : K.Scroll + 16, At)) << K.Row << ": no anchor unselected";
    }
}

TEST_F(DaxMenuInfoSettingPageKeyboardTest, TheColumnChoosesTheBoxItsSelectionTextAndTint)
{
    // Row, column, busy, the selection texts shown, the boxes tinted.
    struct FCase
    {
        int32 Row, Column;
        bool bBusy;
        std::vector<int32> Shown, Hidden;
        std::vector<int32> Tint; // per box: 1 tinted, 0 not
        bool bAnchor;
    };
    const std::vector<FCase> Cases = {
        {22, 0, false, {}, {98, 99}, {1, 0}, true},
        {22, 1, false, {99}, {98}, {0, 1}, true},
        {22, 1, true, {}, {99}, {0, 1}, false},
        {22, 5, false, {}, {98, 99}, {0, 0}, true},
        {28, 0, false, {134}, {135}, {1, 0}, true},
        {28, 1, false, {135}, {134}, {0, 1}, true},
        {40, 0, false, {}, {207, 208}, {1, 0}, true},
        {40, 1, false, {208}, {207}, {0, 1}, true},
        {67, 0, false, {373}, {}, {1, 0, 0, 0}, true},
        {67, 0, true, {}, {373}, {1, 0, 0, 0}, false},
    };
    const std::vector<std::vector<int32>> Boxes22 = {{952, 951, 950}, {1074, 1073, 1072}};
    const std::vector<std::vector<int32>> Boxes67 = {
        {3484, 3483, 3482}, {3479, 3478, 3477}, {3533, 3532, 3531}, {3538, 3537, 3536}};
    for (const FCase& C : Cases)
    {
        const int32 Scroll = C.Row == 22 ? 949 : C.Row == 28 ? 2771 : C.Row == 40 ? 2998 : 3473;
        const int32 Anchor = C.Row == 22 ? 957 : Scroll + 16;
        std::vector<std::vector<int32>> Boxes = C.Row == 22 ? Boxes22 : C.Row == 67 ? Boxes67
                                                : std::vector<std::vector<int32>>{
                                                      {Scroll + 11, Scroll + 10, Scroll + 9},
                                                      {Scroll + 6, Scroll + 5, Scroll + 4}};
        Panel->m_PanelFlags = C.bBusy ? DAXSETTINGMAIN_FLAG_BUSY : 0;
        const FVector2D At = Into(Scroll);
        const FResult R = Draw(1, C.Row, C.Column, At);
        const std::string Name = std::to_string(C.Row) + "/" + std::to_string(C.Column) + (C.bBusy ? " busy" : "");
        EXPECT_EQ(R.CursorWidget, Anchor) << Name << ": the outputs even while busy";
        for (int32 N : C.Shown)
            EXPECT_TRUE(Placed(N)) << Name << " text " << N;
        for (int32 N : C.Hidden)
            EXPECT_FALSE(Placed(N)) << Name << " text " << N;
        for (size_t B = 0; B < Boxes.size(); ++B)
        {
            const std::vector<int32>& P = Boxes[B];
            EXPECT_EQ(Tinted(R, {P[0], P[1], P[2]}, At), C.Tint[B]) << Name << " box " << B;
        }
        EXPECT_EQ(Drew(R, Anchor, At), C.bAnchor) << Name;
    }
    Panel->m_PanelFlags = 0;
}

TEST_F(DaxMenuInfoSettingPageKeyboardTest, AnInactivePageDrawsItsRowsButNoAnchorSelectionOrOutputs)
{
    for (const int32 Row : {21, 28, 67, 68})
    {
        const int32 Scroll = Row == 21 ? ContentTop : Row == 28 ? 2771 : Row == 67 ? 3473 : ContentBottom;
        const int32 Anchor = Row == 21 ? 1027 : Row == 28 ? 2787 : Row == 67 ? 3489 : ResetAnchor;
        const FVector2D At = Into(Scroll);
        Panel->m_PageScrollTarget[2] = 12.0f;
        const FResult R = Draw(0, Row, 0, At);
        EXPECT_EQ(R.CursorWidget, -1) << Row;
        EXPECT_EQ(R.CursorOffset, FVector2D(0.0f, 0.0f)) << Row;
        EXPECT_FLOAT_EQ(Panel->m_PageScrollTarget[2], 12.0f) << Row << ": no auto-scroll";
        EXPECT_FALSE(Drew(R, Anchor, At)) << Row;
        EXPECT_EQ(R.SlotCounter, 3000 + PageSlots) << Row;
        for (int32 N : {89, 134, 373})
            EXPECT_FALSE(Placed(N)) << Row << " text " << N;
    }
    // The reset row's text, the four-box row's keys and label, and the bar.
    const FVector2D At = Into(3473);
    const FResult R = Draw(0, 68, 0, At);
    for (int32 N : {367, 369, 370, 371, 372, 374})
        EXPECT_TRUE(Placed(N)) << N;
    EXPECT_TRUE(Drew(R, 559, At));
    ASSERT_NE(Widget(VisibleArea), nullptr) << "the bar stands beside the visible area";
    const UUIObject* Area = Widget(VisibleArea);
    const FVector2D Origin = Panel->GetWidgetPlace(Area, DAXSETTINGMAIN_ROOT);
    const float Track = std::trunc(VisibleHeight());
    EXPECT_EQ(TilesAt(R.Tiles, Origin.X + Area->Size.X + 9.0f, Origin.Y, 2.0f, Track).size(), 1u) << "the track";
}

TEST_F(DaxMenuInfoSettingPageKeyboardTest, TheResetRowShowsItsAnchorEvenWhileBusyAndTakesOneSlot)
{
    const FVector2D At = Into(ContentBottom);
    for (const bool bBusy : {false, true})
    {
        Panel->m_PanelFlags = bBusy ? DAXSETTINGMAIN_FLAG_BUSY : 0;
        const FResult R = Draw(1, 68, 0, At, {0.0f, 4.0f});
        EXPECT_EQ(R.CursorWidget, ResetAnchor) << bBusy;
        EXPECT_EQ(R.CursorOffset, FVector2D(0.0f, At.Y + 4.0f)) << bBusy;
        EXPECT_FLOAT_EQ(Panel->m_SelectedRowOffset[2], 4.0f) << bBusy;
        EXPECT_TRUE(Drew(R, ResetAnchor, {At.X, At.Y + 4.0f})) << bBusy;
        EXPECT_TRUE(Placed(374)) << bBusy;
        EXPECT_EQ(R.SlotCounter, 3000 + PageSlots) << bBusy;
    }
    Panel->m_PanelFlags = 0;
}

TEST_F(DaxMenuInfoSettingPageKeyboardTest, MissingWidgetsAreSkippedAndAMissingScrollWidgetSkipsTheAutoScroll)
{
    // The reset row's scroll widget and anchor, the four-box row's scroll
    // widget, a box piece, an own image and the content top taken out.
    std::vector<std::pair<UUIObject*, int32>> Taken;
    for (int32 Id : {ContentBottom, ResetAnchor, 3473, 952, 1029, 559})
    {
        UUIObject* W = const_cast<UUIObject*>(Widget(Id));
        ASSERT_NE(W, nullptr) << Id;
        Taken.push_back({W, Id});
        W->WidgetId = -Id;
    }
    Panel->ChildWidgets.clear();
    for (const int32 Row : {67, 68})
    {
        Panel->m_PageScrollTarget[2] = 0.0f;
        const FResult R = Draw(1, Row, 0, {0.0f, -1800.0f});
        EXPECT_EQ(R.CursorWidget, Row == 67 ? 3489 : ResetAnchor) << Row;
        EXPECT_EQ(R.SlotCounter, 3000 + PageSlots) << Row;
        EXPECT_FLOAT_EQ(Panel->m_PageScrollTarget[2], 0.0f) << Row << ": no scroll widget, no auto-scroll";
    }
    // Row 22 still scrolls, with its first box short of one piece.
    Panel->m_PageScrollTarget[2] = -5000.0f;
    const FResult R = Draw(1, 22, 0, Into(949));
    EXPECT_EQ(R.CursorWidget, 957);
    EXPECT_FLOAT_EQ(Panel->m_PageScrollTarget[2], TopOf(ContentTop) - TopOf(949));
    EXPECT_EQ(Tinted(R, {951, 950}, Into(949)), 1);
    for (const auto& [W, Id] : Taken)
        W->WidgetId = Id;
    Panel->ChildWidgets.clear();
}

TEST_F(DaxMenuInfoSettingPageKeyboardTest, TheSlotCounterAdvancesAlikeForDrawnAndHiddenRows)
{
    // Active or not, the row selected, busy, scrolled so that most rows lie
    // outside the band: the same 333 slots.
    const struct
    {
        int32 Active, Row;
        bool bBusy;
        float Scroll;
    } Cases[] = {{0, -1, false, 0.0f},   {1, -1, false, 0.0f},   {1, 21, false, 0.0f},  {1, 22, true, 0.0f},
                 {1, 67, false, -1400.0f}, {1, 68, true, -1500.0f}, {0, 68, false, -1500.0f}, {1, 40, false, 9000.0f}};
    for (const auto& C : Cases)
    {
        Panel->m_PanelFlags = C.bBusy ? DAXSETTINGMAIN_FLAG_BUSY : 0;
        EXPECT_EQ(Draw(C.Active, C.Row, 1, {0.0f, C.Scroll}).SlotCounter, 3000 + PageSlots)
            << C.Active << " " << C.Row << " " << C.Scroll;
    }
    Panel->m_PanelFlags = 0;
}

TEST_F(DaxMenuInfoSettingPageKeyboardTest, MovingFromTheFirstRowToTheResetRowAndBackScrollsTheWholeList)
{
    // Through the controller: the cursor on row 68 scrolls until widget 1820
    // touches the bottom of the area; back on row 21 until 978 touches the top.
    const float H = VisibleHeight();
    Ctrl->RequestState(DAXSETTING_STATE_KEYBOARD);
    Frame();
    ASSERT_EQ(Ctrl->CurrentState, DAXSETTING_STATE_KEYBOARD);
    Ctrl->KeyCursor = 68;
    for (int32 I = 0; I < 120; ++I)
        Frame();
    EXPECT_FLOAT_EQ(Panel->m_PageScrollTarget[2], H - (BottomOf(ContentBottom) - TopOf(ContentTop)));
    EXPECT_FLOAT_EQ(Panel->m_PageScroll[2], Panel->m_PageScrollTarget[2]);
    Ctrl->KeyCursor = 21;
    for (int32 I = 0; I < 120; ++I)
        Frame();
    EXPECT_FLOAT_EQ(Panel->m_PageScrollTarget[2], 0.0f);
    EXPECT_FLOAT_EQ(Panel->m_PageScroll[2], 0.0f);
}
} // namespace
