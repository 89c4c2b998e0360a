// The employment screen's panels: the unit list's top row, scroll glide and
// fade band, the unit count's refresh, and which panels each state shows.
#include "Tests/Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildEmployTestKit.h"

#include <gtest/gtest.h>

namespace
{
using FList = UDaxMenuGuildEmployPanelUnitList;

// ComputeTopIndex is a pure calculation, so the cases need no window and no guild.
TEST(DaxGuildEmployUnitList, TheTopRowKeepsTheCursorInSight)
{
    struct FCase
    {
        const char* Name;
        // The arguments in call order: cursor row, number of rows, rows in sight and present top
        // row, then the top row expected.
        int32 C, N, V, T, Expected;
    };
    // The top changes no more than the cursor needs. With 8 rows in sight, cursor 8 under top 0
    // gives 8 - 8 + 1 = 1. The top may not pass the row count less the rows in sight: 20 - 8 = 12,
    // and 10 - 8 = 2 for a list that has shrunk. For 5 rows that limit would be negative, so the
    // top is 0.
    const FCase Cases[] = {
        {"the first row shows from the top", 0, 20, 8, 5, 0},
        {"row 1 keeps the top", 1, 20, 8, 0, 0},
        {"a short list stays at 0", 3, 5, 8, 0, 0},
        {"a short list at its end stays at 0", 4, 5, 8, 0, 0},
        {"the last row: n - V", 19, 20, 8, 0, 12},
        {"one below the window moves by one", 8, 20, 8, 0, 1},
        {"above the window: the cursor row on top", 3, 20, 8, 6, 3},
        {"inside the window: unchanged", 9, 20, 8, 5, 5},
        {"a window past a shrunken end is pulled back", 5, 10, 8, 6, 2},
    };
    for (const FCase& Case : Cases)
        EXPECT_EQ(FList::ComputeTopIndex(Case.C, Case.N, Case.V, Case.T), Case.Expected) << Case.Name;
}

TEST(DaxGuildEmployUnitList, TheScrollClosesFifteenTimesTheDistanceASecondAndAtLeast150)
{
    FList* List = ConstructObject<FList>(GetTransientPackage());
    struct FCase
    {
        float From, Target, Dt, Expected;
    };
    // The speed is the larger of 15 times the distance and 150. A distance of 8 would give 120, so
    // 150 applies and a 60th of a second moves 2.5. A step longer than the remaining distance ends
    // on the target and does not overshoot.
    const FCase Cases[] = {
        {0.0f, -100.0f, 1.0f / 30.0f, -50.0f}, // half of 100 in a 30th
        {0.0f, -4.0f, 1.0f / 30.0f, -4.0f},    // 5 units a frame at least: lands
        {0.0f, 8.0f, 1.0f / 60.0f, 2.5f},      // 150 a second at 60 frames
        {-56.0f, -56.0f, 1.0f / 30.0f, -56.0f},
    };
    for (const FCase& Case : Cases)
    {
        // One list object serves the whole table, so both positions are set anew for each case.
        List->m_ScrollY = Case.From;
        List->m_ScrollTargetY = Case.Target;
        List->StepScroll(Case.Dt);
        EXPECT_FLOAT_EQ(List->m_ScrollY, Case.Expected) << Case.From << " to " << Case.Target;
    }
}

TEST(DaxGuildEmployUnitList, RowsFadeInTheBandEdgesAndVanishOutsideIt)
{
    FList* List = ConstructObject<FList>(GetTransientPackage());
    List->m_FadeTop = 0.0f;
    List->m_FadeTopEnd = 15.0f;
    List->m_FadeBottom = 490.0f;
    List->m_FadeBottomStart = 475.0f;
    // The offset of the band: the row positions in the table include it, while the fade limits
    // above do not.
    const float W = 120.0f;
    struct FCase
    {
        const char* Name;
        float Y, H, Expected;
    };
    // The top zone looks at the row's upper edge: 127.5 - 120 = 7.5, half of the 15 units. The
    // bottom zone looks at the lower edge: 545 + 55 - 120 = 480, which is 5 of 15 units past 475.
    // A lower edge of 560 + 56 - 120 = 496 lies beyond 490 and gives 0.
    const FCase Cases[] = {
        {"above the band", 119.0f, 56.0f, 0.0f},
        {"half into the top zone", 127.5f, 56.0f, 0.5f},
        {"inside", 200.0f, 56.0f, 1.0f},
        {"a third into the bottom zone", 545.0f, 55.0f, 1.0f - 5.0f / 15.0f},
        {"past the bottom", 560.0f, 56.0f, 0.0f},
        {"at the top edge", 120.0f, 56.0f, 0.0f},
    };
    for (const FCase& Case : Cases)
        EXPECT_NEAR(List->BandFade(Case.Y, Case.H, W), Case.Expected, 1e-5f) << Case.Name;
}

using FPanels = FDaxGuildEmployScreenTest;

// The state is passed as an argument, so the table can ask about each state without bringing the
// screen into it.
TEST_F(FPanels, EachStateShowsItsPanels)
{
    Enter();
    ASSERT_FALSE(HasFatalFailure());
    UDaxMenuGuildEmployCtrl* C = Ctrl();
    struct FCase
    {
        uint8 State;
        bool Title, Keys, Money, Count, List;
    };
    // The status view and leaving hide all five panels. The question and the two messages hide the
    // key panel alone.
    const FCase Cases[] = {
        {DAXGUILDEMPLOY_LIST, true, true, true, true, true},
        {DAXGUILDEMPLOY_UNIT_STATUS, false, false, false, false, false},
        {DAXGUILDEMPLOY_CONFIRM, true, false, true, true, true},
        {DAXGUILDEMPLOY_JOINED, true, false, true, true, true},
        {DAXGUILDEMPLOY_CANT_EMPLOY, true, false, true, true, true},
        {DAXGUILDEMPLOY_LEAVING, false, false, false, false, false},
    };
    for (const FCase& Case : Cases)
    {
        // The state is a uint8, which a stream would print as a character, hence the cast to int.
        EXPECT_EQ(C->IsPanelShown(DAXGUILDEMPLOY_PANEL_TITLE, Case.State), Case.Title) << int(Case.State);
        EXPECT_EQ(C->IsPanelShown(DAXGUILDEMPLOY_PANEL_KEY_SIGNAL, Case.State), Case.Keys) << int(Case.State);
        EXPECT_EQ(C->IsPanelShown(DAXGUILDEMPLOY_PANEL_MONEY, Case.State), Case.Money) << int(Case.State);
        EXPECT_EQ(C->IsPanelShown(DAXGUILDEMPLOY_PANEL_UNIT_COUNT, Case.State), Case.Count) << int(Case.State);
        EXPECT_EQ(C->IsPanelShown(DAXGUILDEMPLOY_PANEL_UNIT_LIST, Case.State), Case.List) << int(Case.State);
    }
    // A small guild shows no money.
    Guild()->m_StateFlags &= ~DAXGUILD_FULL;
    EXPECT_FALSE(C->IsPanelShown(DAXGUILDEMPLOY_PANEL_MONEY, DAXGUILDEMPLOY_LIST));
}

// The panel keeps the counts it has read. Code that changes the party must call RequestRefresh, or
// the old numbers stay on show.
TEST_F(FPanels, TheUnitCountReadsTheCountsOnFirstDrawAndWhenAsked)
{
    Enter();
    ASSERT_FALSE(HasFatalFailure());
    auto* Count = Cast<UDaxMenuGuildEmployPanelUnionUnitNum>(Ctrl()->FindPanelWindow(DAXGUILDEMPLOY_PANEL_UNIT_COUNT));
    ASSERT_NE(Count, nullptr);
    Count->DrawWidgets(nullptr);
    // 4 is the party limit that the fixture writes into the work row.
    EXPECT_EQ(Count->m_UnitMax, 4);
    EXPECT_EQ(Count->m_LeaderCount, 0);
    // Changes the sheet behind the panel's back, so the next draw shows whether the panel reads it
    // unasked.
    Lead(5);
    Count->DrawWidgets(nullptr);
    EXPECT_EQ(Count->m_LeaderCount, 0) << "no refresh asked";
    Count->RequestRefresh();
    Count->DrawWidgets(nullptr);
    EXPECT_EQ(Count->m_LeaderCount, 1);
}

// The cursor is taken over at a draw, but affordability is read again only when the guild's list
// generation has changed.
TEST_F(FPanels, TheUnitListFollowsTheCursorAndRebuildsOnANewGeneration)
{
    Enter();
    ASSERT_FALSE(HasFatalFailure());
    auto* List = Cast<UDaxMenuGuildEmployPanelUnitList>(Ctrl()->FindPanelWindow(DAXGUILDEMPLOY_PANEL_UNIT_LIST));
    ASSERT_NE(List, nullptr);
    Ctrl()->Cursor = 2;
    List->DrawWidgets(nullptr);
    EXPECT_EQ(List->m_CursorIndex, 2);
    EXPECT_EQ(List->m_ListVersion, Guild()->m_ListGeneration);
    // With 250 in hand the prices 100 and 200 can be paid and 300 cannot.
    EXPECT_EQ(List->m_Affordable, (TArray<int32>{1, 1, 0}));
    // 1000 would cover all three offers, but changing the money does not start a new generation.
    SetMoney(1000);
    List->DrawWidgets(nullptr);
    EXPECT_EQ(List->m_Affordable, (TArray<int32>{1, 1, 0})) << "kept until the lists are built again";
    // Building the lists moves the generation on, so the next draw finds its m_ListVersion out of
    // date and reads the entries again.
    Guild()->BuildLists();
    List->DrawWidgets(nullptr);
    EXPECT_EQ(List->m_Affordable, (TArray<int32>{1, 1, 1}));
}
} // namespace
