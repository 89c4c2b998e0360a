// The four result counters: the figure each takes from the work sheets, when
// it opens, and how its number counts up once open.
#include "Tests/Development/Src/QuorGame/Window/Battle/PellBattleResultsTestKit.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace
{
// Fixture for the counter tests. It adds one battle row and one system row to the base kit's
// sheets, so the setters below can poke single fields before a counter is started.
class PellBattleResultCountersTest : public FPellBattleResultsTest
{
protected:
    void SetUp() override
    {
        // The base SetUp has to come first: it builds the menu and the sheets, and the two work
        // rows are then laid over them. Without those rows the pokes would have no row to land in.
        FPellBattleResultsTest::SetUp();
        Sheets.SetRows(QuorPlanSheet::t_battle_mainwork, int32(sizeof(FMainRow)), 1);
        Sheets.SetRows(QuorPlanSheet::t_system_work, int32(sizeof(FSystemRow)), 1);
    }
    // Takes the stored turn, which is one less than the figure shown: 0 gives 1, 3 gives 4 and 499
    // gives 500.
    void SetTurn(int32 V) { Sheets.Poke<int32>(QuorPlanSheet::t_battle_mainwork, 0, 68, V); }
    void SetChain(int32 V) { Sheets.Poke<int32>(QuorPlanSheet::t_battle_mainwork, 0, 72, V); }
    void SetDefeats(int32 V) { Sheets.Poke<int32>(QuorPlanSheet::t_battle_mainwork, 0, 1036, V); }
    void SetRank(int16 V) { Sheets.Poke<int16>(QuorPlanSheet::t_system_work, 0, 6, V); }

    // The counter ticked on its own until open.
    template <class T> static void OpenNow(T* Counter)
    {
        // At most 200 ticks, about 6.7 seconds of window time, so a counter that stays closed
        // fails the check below instead of hanging the run.
        for (int32 I = 0; I < 200 && Counter->GetState() != PELLWINDOW_OPEN; ++I)
            Counter->Tick(Dt);
        // A fatal assertion in a helper leaves the helper alone; the calling test still runs its
        // next lines.
        ASSERT_EQ(Counter->GetState(), PELLWINDOW_OPEN);
    }
};

TEST_F(PellBattleResultCountersTest, EachCounterTakesItsFigureAndTheChainOpensOnlyFromTwo)
{
    // A new counter of the class, started: the window and the figure it stored.
    using FStarted = std::pair<UPellGeneralWindow*, int32>;
    // The four counters are separate classes, so the generic lambda hands back a base window
    // pointer, and with it the figure while the concrete type is still known.
    auto Start = [](auto* Counter) -> FStarted
    {
        Counter->StartPreResult();
        return {Counter, Counter->m_ResultNum};
    };
    auto Turn = [&] { return Start(Create<UPellBattleResultTurnNum>()); };
    auto Defeat = [&] { return Start(Create<UPellBattleResultDefeatNum>()); };
    auto Rank = [&] { return Start(Create<UPellBattleResultRankNum>()); };
    auto Chain = [&] { return Start(Create<UPellBattleResultChainNum>()); };
    struct FCase
    {
        const char* Name;
        std::function<void()> Set;
        std::function<FStarted()> Run;
        bool bOpens;
        // For the chains of 0 and 1 this is 0: a chain of 1 is not stored, and m_ResultNum still
        // reads 0 after the start.
        int32 Figure;
    };
    const FCase Cases[] = {
        {"won in the first turn", [this] { SetTurn(0); }, Turn, true, 1},
        {"fourth turn", [this] { SetTurn(3); }, Turn, true, 4},
        {"no enemy defeated", [this] { SetDefeats(0); }, Defeat, true, 0},
        {"seven defeated", [this] { SetDefeats(7); }, Defeat, true, 7},
        {"rank", [this] { SetRank(12); }, Rank, true, 12},
        {"chain 0", [this] { SetChain(0); }, Chain, false, 0},
        {"chain 1", [this] { SetChain(1); }, Chain, false, 0},
        {"chain 2", [this] { SetChain(2); }, Chain, true, 2},
    };
    for (const FCase& C : Cases)
    {
        // The sheet is written before the counter is created and started, because the figure is
        // read back straight after the start, with no tick between.
        C.Set();
        const auto [Window, Figure] = C.Run();
        EXPECT_EQ(Window->GetState(), C.bOpens ? PELLWINDOW_OPENING : PELLWINDOW_UNOPENED) << C.Name;
        EXPECT_EQ(Figure, C.Figure) << C.Name;
    }
}

TEST_F(PellBattleResultCountersTest, AFigureOfThreeCountsOneTwoThreeOnceTheOpeningHasEnded)
{
    SetDefeats(3);
    auto* Counter = Create<UPellBattleResultDefeatNum>();
    Counter->StartPreResult();
    for (int32 I = 0; I < 200 && Counter->GetState() == PELLWINDOW_OPENING; ++I)
    {
        Counter->Tick(Dt);
        // The state is tested again after the tick, since the tick that ends the opening already
        // counts to 1 and would break the expectation of 0.
        if (Counter->GetState() == PELLWINDOW_OPENING)
        {
            EXPECT_EQ(Counter->m_CountNum.GetValue(), 0) << "no count while opening";
        }
    }
    ASSERT_EQ(Counter->GetState(), PELLWINDOW_OPEN);
    // The tick that opened it counted once already.
    std::vector<int32> Shown = {Counter->m_CountNum.GetValue()};
    for (int32 I = 0; I < 3; ++I)
    {
        Counter->Tick(Dt);
        Shown.push_back(Counter->m_CountNum.GetValue());
    }
    // With a figure of 3 the number goes up by one per tick: 1 from the opening tick, then 2 and
    // 3, and the last tick leaves it at 3.
    EXPECT_EQ(Shown, (std::vector<int32>{1, 2, 3, 3}));
}

TEST_F(PellBattleResultCountersTest, AFigureOf500ReachesItInHalfASecondAndNeverOvershoots)
{
    SetTurn(499);
    auto* Counter = Create<UPellBattleResultTurnNum>();
    Counter->Start();
    OpenNow(Counter);
    int32 Ticks = 0;
    int32 Last = Counter->m_CountNum.GetValue();
    // The limit of 100 ticks ends the loop if the number stalls or jumps past 500; the check after
    // it then reports the failure.
    while (Counter->m_CountNum.GetValue() != 500 && Ticks < 100)
    {
        Counter->Tick(Dt);
        ++Ticks;
        EXPECT_GE(Counter->m_CountNum.GetValue(), Last);
        EXPECT_LE(Counter->m_CountNum.GetValue(), 500);
        Last = Counter->m_CountNum.GetValue();
    }
    EXPECT_EQ(Counter->m_CountNum.GetValue(), 500);
    // One tick is added for the one that opened the counter inside OpenNow. Half a second is 15
    // ticks of 1/30 s, so Ticks should be near 14, with two ticks of tolerance.
    EXPECT_NEAR(float(Ticks + 1) * Dt, PELLRESULT_COUNT_SECONDS, 2.0f * Dt);
    // Ten further ticks show that the number rests on its figure once it is reached.
    for (int32 I = 0; I < 10; ++I)
        Counter->Tick(Dt);
    EXPECT_EQ(Counter->m_CountNum.GetValue(), 500);
}

TEST_F(PellBattleResultCountersTest, NoFigureCountsWithoutTheOpeningAndZeroStaysZero)
{
    SetDefeats(0);
    auto* Counter = Create<UPellBattleResultDefeatNum>();
    Counter->StartPreResult();
    OpenNow(Counter);
    // Thirty ticks after opening, a full second, give a figure of 0 ample time to count if it were
    // going to.
    for (int32 I = 0; I < 30; ++I)
        Counter->Tick(Dt);
    EXPECT_EQ(Counter->m_CountNum.GetValue(), 0);
}

TEST_F(PellBattleResultCountersTest, WithoutItsWorkRowACounterWarnsAndStaysUnopened)
{
    Sheets.SetRows(QuorPlanSheet::t_battle_mainwork, int32(sizeof(FMainRow)), 0);
    // The rank is an int16 at offset 6 and needs bytes 6 and 7, while this row ends after byte 3.
    Sheets.SetRows(QuorPlanSheet::t_system_work, 4, 1); // too short for the rank
    auto* Turn = Create<UPellBattleResultTurnNum>();
    auto* Rank = Create<UPellBattleResultRankNum>();
    // A marker value: if the failed start wrote anything, even 0, the 9 would be gone.
    Turn->m_ResultNum = 9;
    Turn->StartPreResult();
    Rank->StartPreResult();
    EXPECT_EQ(Turn->GetState(), PELLWINDOW_UNOPENED);
    EXPECT_EQ(Rank->GetState(), PELLWINDOW_UNOPENED);
    EXPECT_EQ(Turn->m_ResultNum, 9) << "nothing stored";
}

TEST_F(PellBattleResultCountersTest, InitBindsTheLayersOfItsPanelsAndCloseReleasesTheScene)
{
    SetChain(5);
    auto* Chain = Create<UPellBattleResultChainNum>();
    EXPECT_EQ(Chain->FrameStyle, 0);
    EXPECT_EQ(Chain->UIScene, Menu->GetUIScene(PELLRESULT_SCENE));
    EXPECT_TRUE(Chain->AreLayersBound());
    UUIScene* Scene = Menu->GetUIScene(PELLRESULT_SCENE);
    const UUIObject* Rest = PellUI_FindChildWidget(Scene, 60);
    ASSERT_NE(Rest, nullptr);
    // Compares the bound layer with the scene itself: corner 0 of the main layer must start at the
    // X of widget 60, wherever the scene places it.
    EXPECT_FLOAT_EQ(Chain->MainLayer.Corners[0].X, PellWindow_ScenePosition(Rest).X);
    Chain->StartPreResult();
    OpenNow(Chain);
    Chain->Hide();
    EXPECT_EQ(Chain->GetState(), PELLWINDOW_HIDING);
    for (int32 I = 0; I < 200 && Chain->GetState() != PELLWINDOW_HIDDEN; ++I)
        Chain->Tick(Dt);
    EXPECT_EQ(Chain->GetState(), PELLWINDOW_HIDDEN);
    Chain->Close();
    for (int32 I = 0; I < 200 && Chain->GetState() != PELLWINDOW_CLOSED; ++I)
        Chain->Tick(Dt);
    EXPECT_EQ(Chain->GetState(), PELLWINDOW_CLOSED);
    // Reaching the closed state does not yet clear UIScene; one more tick is needed before the
    // pointer is null.
    Chain->Tick(Dt); // a closed window lets its scene go in its tick
    EXPECT_EQ(Chain->UIScene, nullptr);
}
} // namespace
