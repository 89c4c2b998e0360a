// The large unit-info screen's command menu: its texts by the controller's
// command kinds and version, the frame by the number of commands, dimmed
// rows, the cursor bar and the shared cursor.
#include "Tests/Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoCommandTestKit.h"

#include <gtest/gtest.h>

#include <map>

// Writes command kinds, enabled flags, cursor and shown unit into the controller, lets the menu
// panel draw, and reads back texts, tile places, colours and cursor points. The panel sets its
// texts from the word sheet when the controller's command version differs from the one it cached.
// A draw also fits the frame to the number of commands, puts the bar on the chosen row and dims
// disabled rows. The frame's arithmetic sits in a free function, which the last test checks
// without a panel.
IMPLEMENT_CLASS(APellTestPauseController)

namespace
{
// Widget ids in the panel's content: the frame's middle and bottom, the cursor bar and the cursor
// point.
constexpr int32 MIDDLE = 257, BOTTOM = 256, BAR = 262, POINT = 260;
// The content's rows stand 36 apart; its middle is 128 high.
constexpr float PITCH = 36.0f;

class FDaxPartyCommandMenuTest : public FDaxPartyCommandTest
{
protected:
    void SetUp() override
    {
        FDaxPartyCommandTest::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so its failure is
        // looked up here before the screen is opened.
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(OpenBig());
        Menu = OpenPanel<UDaxMenuPartyUnitInfoBigPanelMenuCommand>();
        ASSERT_NE(Menu, nullptr);
        CursorPoints.clear();
    }
    UDaxMenuPartyUnitInfoBigPanelMenuCommand* Menu = nullptr;
};

// Kind 0 has two labels, "check" and, with DAXPARTYBIG_CAN_CHANGE set, "change". Neither a new
// flag nor a new order shows until m_CommandVersion is raised, so code that changes them must
// raise it too.
TEST_F(FDaxPartyCommandMenuTest, TheRowsFollowTheKindsOnlyWhenTheVersionIsRaised)
{
    // Nothing set yet: the made texts are blank.
    EXPECT_EQ(Shown(Settled(Menu)), u"");

    Commands({0, 1, 2, 3}, {1, 1, 1, 1}, 0);
    EXPECT_EQ(Shown(Settled(Menu)), u"checkstyleskillitem");
    EXPECT_EQ(Menu->m_CachedCommandVersion, Big->m_CommandVersion);

    // The equipment may now be changed, the list reordered, but the version
    // stays: the texts are not touched.
    Big->m_Flags = DAXPARTYBIG_CAN_CHANGE;
    Big->m_CommandKinds = {3, 0, 1, 2};
    EXPECT_EQ(Shown(Settled(Menu)), u"checkstyleskillitem");

    ++Big->m_CommandVersion;
    EXPECT_EQ(Shown(Settled(Menu)), u"itemchangestyleskill");

    // Back to checking only.
    Commands({0}, {1}, 0);
    EXPECT_EQ(Shown(Settled(Menu)), u"check");
}

// Kind 9 has no label, so row 1 is left with the text it had. The first draw is needed to give it
// "style".
TEST_F(FDaxPartyCommandMenuTest, AnUnknownKindKeepsItsRowsText)
{
    Commands({0, 1, 2}, {1, 1, 1}, 0);
    EXPECT_EQ(Shown(Settled(Menu)), u"checkstyleskill");
    Commands({0, 9, 2}, {1, 1, 1}, 0);
    EXPECT_EQ(Shown(Settled(Menu)), u"checkstyleskill");
}

TEST_F(FDaxPartyCommandMenuTest, ALabelMissingFromTheSheetShowsNothing)
{
    // Replaced before the commands are set, as the labels are looked up when the version changes.
    // Kind 1 then has no entry and its row stays blank.
    SheetRows(QuorPlanSheet::word_menu_command, {{TEXT("cmd_check_equip"), FCodes().Text(u"check").Close()}});
    Commands({0, 1}, {1, 1}, 0);
    EXPECT_EQ(Shown(Settled(Menu)), u"check");
}

TEST_F(FDaxPartyCommandMenuTest, TheFrameFollowsTheNumberOfCommands)
{
    struct FCase
    {
        int32 Count;
        float Scale;
        float Offset;
    };
    // With rows 36 apart the middle needs count x 36 - 16. Three rows need 92, so the scale is 92
    // / 128 = 0.71875 and the bottom moves by 92 - 128 = -36.
    const FCase Cases[] = {
        {4, 1.0f, 0.0f},
        {3, 0.71875f, -36.0f},
        {5, 1.28125f, 36.0f},
        {1, 0.15625f, -108.0f},
    };
    const UUIObject* Middle = Menu->FindChildWidget(MIDDLE);
    ASSERT_NE(Middle, nullptr);
    ASSERT_FLOAT_EQ(Middle->GetHeight(), 128.0f);
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Count);
        // Every row gets kind 2: "skill" has a single s, so the heights of the s tiles mark the
        // rows.
        Commands(std::vector<uint8>(size_t(Case.Count), 2), std::vector<int32>(size_t(Case.Count), 1), 0);
        const std::vector<FDrawnGlyph> Tiles = Settled(Menu);
        const std::vector<FDrawnGlyph> Mid = TilesAt(Tiles, Menu, MIDDLE);
        ASSERT_EQ(Mid.size(), 1u);
        EXPECT_NEAR(Mid[0].H, 128.0f * Case.Scale, 0.01f);
        EXPECT_EQ(TilesAt(Tiles, Menu, BOTTOM, 0.0f, Case.Offset).size(), 1u);
        // One row of text a command, each one pitch below the last.
        std::vector<float> Tops;
        for (const FDrawnGlyph& Tile : Tiles)
            if (Tile.Char == u's' && (Tops.empty() || std::fabs(Tile.Y - Tops.back()) > 1.0f))
                Tops.push_back(Tile.Y);
        ASSERT_EQ(Tops.size(), size_t(Case.Count));
        for (size_t R = 1; R < Tops.size(); ++R)
            EXPECT_NEAR(Tops[R] - Tops[R - 1], PITCH, 0.01f);
    }
}

TEST_F(FDaxPartyCommandMenuTest, WithoutTheListAndTheMiddleTheFrameTakesItsDefaults)
{
    // The panel's widget cache holds neither.
    for (int32 Key : {259, MIDDLE})
    {
        ASSERT_NE(Menu->FindChildWidget(Key), nullptr);
        // The entry stays in the cache with a null widget, which makes FindChildWidget return null
        // for its id.
        for (auto& Cached : Menu->ChildWidgets)
            if (Cached.Id == Key)
                Cached.Widget = nullptr;
        ASSERT_EQ(Menu->FindChildWidget(Key), nullptr);
    }
    // Three rows at the default pitch need 3 x 24 - 16 = 56, which is 72 less than 128, and cursor
    // 2 puts the bar at 2 x 24 = 48.
    Commands({0, 1, 2}, {1, 1, 1}, 2);
    const std::vector<FDrawnGlyph> Tiles = Settled(Menu);
    // Pitch 24, middle 128: the bottom moves up by 72.
    EXPECT_EQ(TilesAt(Tiles, Menu, BOTTOM, 0.0f, -72.0f).size(), 1u);
    EXPECT_EQ(TilesAt(Tiles, Menu, BAR, 0.0f, 48.0f).size(), 1u);
    EXPECT_EQ(Shown(Tiles), u"checkstyleskill");
}

// A row with no entry in the enabled flags counts as disabled, so the flags may be fewer than the
// kinds.
TEST_F(FDaxPartyCommandMenuTest, ADisabledRowIsDimmedAndMayCarryTheCursorBar)
{
    // Row 1 disabled, row 3 past the enabled flags.
    Commands({0, 1, 2, 3}, {1, 0, 1}, 1);
    const std::vector<FDrawnGlyph> Tiles = Settled(Menu);
    std::map<char16_t, FLinearColor> Colours;
    // A later tile overwrites an earlier one of the same letter. The letters c, y and m each occur
    // in one label, so their colours belong to a single row.
    for (const FDrawnGlyph& Tile : Tiles)
        Colours[Tile.Char] = Tile.Color;
    const FLinearColor Lit = Colours[u'c'];  // "check"
    const FLinearColor Dim = Colours[u'y'];  // "style"
    const FLinearColor Past = Colours[u'm']; // "item"
    EXPECT_GT(Lit.A, 0.0f);
    EXPECT_FLOAT_EQ(Colours[u'k'].R, Lit.R); // "skill"
    for (const FLinearColor& C : {Dim, Past})
    {
        EXPECT_NEAR(C.R, Lit.R * 0.25f, 1e-4f);
        EXPECT_NEAR(C.G, Lit.G * 0.25f, 1e-4f);
        EXPECT_NEAR(C.B, Lit.B * 0.25f, 1e-4f);
        EXPECT_FLOAT_EQ(C.A, Lit.A);
    }
    EXPECT_EQ(TilesAt(Tiles, Menu, BAR, 0.0f, PITCH).size(), 1u);
    EXPECT_EQ(TilesAt(Tiles, Menu, BAR).size(), 0u);
}

// The shared cursor needs both the main state and an open window; the bar needs neither.
TEST_F(FDaxPartyCommandMenuTest, TheSharedCursorOnlyInTheTopStateWhileOpen)
{
    const UUIObject* Point = Menu->FindChildWidget(POINT);
    ASSERT_NE(Point, nullptr);
    const FVector2D At = Menu->GetWidgetPosition(POINT);
    struct FCase
    {
        uint8 State;
        int32 Window;
        bool bCursor;
    };
    const FCase Cases[] = {
        {DAXPARTYBIG_STATE_MAIN, PELLWINDOW_OPEN, true},
        {DAXPARTYBIG_STATE_SKILL, PELLWINDOW_OPEN, false},
        {DAXPARTYBIG_STATE_EQUIP, PELLWINDOW_OPEN, false},
        {DAXPARTYBIG_STATE_MAIN, PELLWINDOW_CLOSING, false},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(testing::Message() << int32(Case.State) << " " << Case.Window);
        Commands({0, 1, 2}, {1, 1, 1}, 2);
        Big->CurrentState = Case.State;
        Menu->State = uint8(Case.Window);
        CursorPoints.clear();
        const std::vector<FDrawnGlyph> Tiles = DrawAlone(Menu);
        // The bar stays on the chosen row whatever the state.
        EXPECT_EQ(TilesAt(Tiles, Menu, BAR, 0.0f, 2 * PITCH).size(), 1u);
        ASSERT_EQ(CursorPoints.size(), Case.bCursor ? 1u : 0u);
        if (!Case.bCursor)
            continue;
        EXPECT_FLOAT_EQ(CursorPoints[0].X, At.X + Point->Position.X);
        EXPECT_FLOAT_EQ(CursorPoints[0].Y, At.Y + 2 * PITCH + Point->Position.Y);
    }
}

// The panel has five rows of text, so the last two of seven commands stay blank, while the bar
// still goes to row 6 at 6 x 36 = 216.
TEST_F(FDaxPartyCommandMenuTest, CommandsPastTheFifthGetTheBarButNoText)
{
    Commands({0, 1, 2, 3, 1, 2, 3}, {1, 1, 1, 1, 1, 1, 1}, 6);
    const std::vector<FDrawnGlyph> Tiles = Settled(Menu);
    EXPECT_EQ(Shown(Tiles), u"checkstyleskillitemstyle");
    EXPECT_EQ(TilesAt(Tiles, Menu, BAR, 0.0f, 6 * PITCH).size(), 1u);
}

TEST_F(FDaxPartyCommandMenuTest, AnInvalidShownUnitDrawsNothingButTheTextsAreSet)
{
    struct FCase
    {
        std::vector<int32> Units;
        int32 Position;
    };
    const FCase Cases[] = {
        {{0, -1}, 1},                   // negative
        {{0, PartyKit::UNIT_COUNT}, 1}, // past the sheet
        {{0, 1}, 2},                    // position past the list
        {{}, 0},                        // no units
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Position);
        Big->m_UnitIndices.assign(Case.Units.begin(), Case.Units.end());
        // This position is static, shared by the whole class, so it is set for each case and put
        // to a valid 1 before the second draw.
        UDaxMenuPartyUnitInfoBigCtrl::CurrentPosition = Case.Position;
        Commands({2, 3}, {1, 1}, 0, 0);
        CursorPoints.clear();
        EXPECT_TRUE(Settled(Menu).empty());
        EXPECT_TRUE(CursorPoints.empty());
        // The texts were set for this version all the same.
        Big->m_UnitIndices = {0, 1};
        UDaxMenuPartyUnitInfoBigCtrl::CurrentPosition = 1;
        // No command is set in between, so the version is unchanged and these texts come from the
        // draw that showed nothing.
        EXPECT_EQ(Shown(Settled(Menu)), u"skillitem");
    }
}

TEST_F(FDaxPartyCommandMenuTest, WithoutItsControllerNothingIsDrawnNorSet)
{
    // The version changes while the id is missing. As the cached one stays behind, the first draw
    // with the id restored still sees a difference and sets the texts.
    const int32 Cached = Menu->m_CachedCommandVersion;
    Commands({0, 1}, {1, 1}, 0);
    const int32 Id = Party->UnitInfoBigCtrlId;
    Party->UnitInfoBigCtrlId = -1;
    EXPECT_TRUE(Settled(Menu).empty());
    EXPECT_EQ(Menu->m_CachedCommandVersion, Cached);
    Party->UnitInfoBigCtrlId = Id;
    EXPECT_EQ(Shown(Settled(Menu)), u"checkstyle");
}

TEST(DaxPartyBigMenuFrame, MeasuresOfTheFrame)
{
    struct FCase
    {
        int32 Count;
        float Pitch, Middle, Scale, Offset;
    };
    // Apart from four rows, the numbers follow from a needed height of count x pitch - 16. Five
    // rows at 36 need 164: the scale is 164 / 128 = 1.28125 and the offset 164 - 128 = 36. With a
    // middle of 0 the scale stays 1 and the offset is the full 92.
    const FCase Cases[] = {
        {4, 50.0f, 10.0f, 1.0f, 0.0f}, // four rows: as authored, whatever the measures
        {3, 36.0f, 128.0f, 0.71875f, -36.0f},
        {5, 36.0f, 128.0f, 1.28125f, 36.0f},
        {3, 24.0f, 128.0f, 0.4375f, -72.0f},
        {3, 36.0f, 0.0f, 1.0f, 92.0f}, // a middle of no height: no division by it
    };
    for (const FCase& Case : Cases)
    {
        const FDaxBigMenuFrame Frame = DaxPartyBigMenu_Frame(Case.Count, Case.Pitch, Case.Middle);
        EXPECT_FLOAT_EQ(Frame.Scale, Case.Scale) << Case.Count;
        EXPECT_FLOAT_EQ(Frame.Offset, Case.Offset) << Case.Count;
    }
}
} // namespace
