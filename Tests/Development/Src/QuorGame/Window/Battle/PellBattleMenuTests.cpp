// The battle menu controller over the common windows' kit: the windows it
// makes, the situation rows, command input, the result steps, the game-over
// watch, the critical trigger, the destroys and the sequence messages.
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleActionOrderList.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleChainNum.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleEnemyUnionList.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleLaterWindows.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleMenu.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattlePcUnitList.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleSeqMsg.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleSituationSignal.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleTotalTensionGauge.h"
#include "Development/Src/QuorGame/Window/PellConfirmDialog.h"
#include "Development/Src/QuorGame/Window/PellGameOverWindow.h"
#include "Platform/Engine/EngineGlobals.h"
#include "QuorGame/Inc/QuorPlanDataHead.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/RecordingStandIns.h"
#include "Tests/Development/Src/QuorGame/Window/PellCommonWindowsTestKit.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
// The battle logic's callbacks, recorded.
int32 Script_BattleMain_BattleGameoverMenu_EndCallback()
{
    // Tests count these calls through StandIns.CountOf by the string given here, so the name has
    // to match the one in the assertions letter for letter. The same holds for the two callbacks
    // below.
    return BattleStandIn("Script_BattleMain_BattleGameoverMenu_EndCallback", -1);
}
BATTLE_FUNCTION_OVERRIDE(Script_BattleMain_BattleGameoverMenu_EndCallback, 0)
int32 Script_BattleMain_BattleResultMenu_EndCallback()
{
    return BattleStandIn("Script_BattleMain_BattleResultMenu_EndCallback", -1);
}
BATTLE_FUNCTION_OVERRIDE(Script_BattleMain_BattleResultMenu_EndCallback, 0)
int32 Script_BattleReward_SetReserve_GetPersonal()
{
    // This one tells the two ways out of the reward step apart: it is counted once when the reward
    // list was decided, and not at all when the list finished without any reward rows.
    return BattleStandIn("Script_BattleReward_SetReserve_GetPersonal", -1);
}
BATTLE_FUNCTION_OVERRIDE(Script_BattleReward_SetReserve_GetPersonal, 0)

using FIdField = int32 FPellBattleMenuWindowIds::*;
using FIds = FPellBattleMenuWindowIds;
using FCalls = std::vector<FPellCallLog::FCall>;

// Hidden or on its way there.
bool IsHidden(const UPellWindow* W)
{
    // Both states count because a hide can take time. The switch target list, for example, is
    // still HIDING right after the call, while a critical trigger hidden during its opening is
    // HIDDEN at once.
    return W->GetState() == PELLWINDOW_HIDING || W->GetState() == PELLWINDOW_HIDDEN;
}
bool IsClosing(const UPellWindow* W)
{
    // The tests look straight after a close, before the window manager has ticked, so a window
    // that has only begun to close must pass as well.
    return W->GetState() == PELLWINDOW_CLOSING || W->GetState() == PELLWINDOW_CLOSED;
}

// Gives each test a live battle menu in B, made over sixteen situation rows of zeros and one
// zeroed work row. Tests then poke single bytes into those rows, so whatever shows or hides
// follows from the test's own pokes.
class PellBattleMenuTest : public FPellCommonWindowTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because the sheets and the menu used below depend on it.
        FPellCommonWindowTest::SetUp();
        UPellBattleMenu::StaticClass();
        UObject::StaticInitClasses();
        // GIsGame is process-wide, so its old value is kept for TearDown. It must be true here:
        // with false, StartPreResult and Shutdown destroy no windows, and the destroy tests and
        // the clean-up would leave them behind.
        SavedIsGame = GIsGame;
        GIsGame = true;
        // Situation rows 0..15, all hidden.
        Sheets.SetRows(PELLBTLMENU_SITUATION_SHEET, PELLBTLMENU_SITUATION_ROW_BYTES, 16);
        // The battle's work row, zeroed: union 0 acts and is targeted, so the union windows show.
        Sheets.SetRows(QuorPlanSheet::t_battle_mainwork, 64, 1);
        // Created only now, with the sheets in place and GIsGame set, so the menu meets the same
        // data in every test.
        Menu->CreateBtlMenu();
        B = Menu->GetBtlMenu();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use B without
        // checking it. TearDown still runs.
        ASSERT_NE(B, nullptr);
    }
    // The order matters: the menu is released while GIsGame is still true, so that its windows
    // really go, and only then is the saved value put back. The off flag is reset here too, in
    // case a test stopped before clearing it.
    void TearDown() override
    {
        Menu->ReleaseBtlMenu();
        Menu->bCriticalTriggerOff = false;
        GIsGame = SavedIsGame;
        FPellCommonWindowTest::TearDown();
    }

    // Takes a pointer to an id member, so that tables can name windows. The id is read from B at
    // the moment of the call, which means a window replaced or destroyed since then is not found
    // through an old number.
    UPellWindow* Window(FIdField Id) const { return Windows->FindWindow(B->Ids.*Id); }
    // The current sequence message as on show with its text running (the
    // kit has no message rows).
    UPellBattleSeqMsg* ShowingMessage() const
    {
        // May be null when no message window exists; it is handed back as it is, and callers
        // assert on it before use.
        UPellBattleSeqMsg* Message = B->GetSeqMsg();
        if (Message)
        {
            // State and flags are forced together. Clearing the flags also drops the done bit, so
            // PollingSeqMsg answers 0 until a test sets PELLSEQMSG_DONE itself.
            Message->SetState(PELLWINDOW_OPEN);
            Message->m_SeqMsgFlags = 0;
        }
        return Message;
    }

    // Not owned: the menu creates and releases the object. After ReleaseBtlMenu this pointer is
    // stale and has to be fetched again with GetBtlMenu.
    UPellBattleMenu* B = nullptr;
    bool SavedIsGame = false;
    // gtest builds a new fixture for each test, so this recorder is new as well and the exact call
    // counts are not mixed with those of another test.
    FRecordingStandIns StandIns;
};

// ---------------------------------------------------------------------------
// Windows made

TEST_F(PellBattleMenuTest, InitializeMakesEveryWindowOnceInItsOrderAndOpensNone)
{
    // Each row feeds three checks: the id leads to a window, the window has exactly this class,
    // and its id is larger than that of the row before. The rows therefore have to stay in
    // creation order; swapping two of them fails the third check.
    struct FCase
    {
        FIdField Id;
        UClass* Class;
    };
    // In the order of creation.
    const std::vector<FCase> Cases = {
        {&FIds::UnionStatusList, UPellBattleUnionStatusList::StaticClass()},
        {&FIds::SwitchTargetList, UPellBattleSwitchTargetList::StaticClass()},
        {&FIds::TotalTensionGauge, UPellBattleTotalTensionGauge::StaticClass()},
        {&FIds::CommandWindow, UPellBattleCommandWindow::StaticClass()},
        {&FIds::NaviMap, UPellBattleNaviMap::StaticClass()},
        {&FIds::GameOverMenu, UPellGameOverMenu::StaticClass()},
        {&FIds::ChainNum, UPellBattleChainNum::StaticClass()},
        {&FIds::ActiveUnionWindow, UPellBattleActiveUnionWindow::StaticClass()},
        {&FIds::TargetUnionWindow, UPellBattleTargetUnionWindow::StaticClass()},
        {&FIds::CriticalTrigger, UPellBattleCriticalTrigger::StaticClass()},
        {&FIds::ActOrderList, UPellBattleActionOrderList::StaticClass()},
        {&FIds::GrowthController, UPellBattleGrowthController::StaticClass()},
        {&FIds::MagicChance, UPellBattleMagicChance::StaticClass()},
        {&FIds::ResultTurnNum, UPellBattleResultTurnNum::StaticClass()},
        {&FIds::ResultDefeatNum, UPellBattleResultDefeatNum::StaticClass()},
        {&FIds::ResultRankNum, UPellBattleResultRankNum::StaticClass()},
        {&FIds::ResultChainNum, UPellBattleResultChainNum::StaticClass()},
        {&FIds::RewardList, UPellBattleRewardList::StaticClass()},
        {&FIds::DismantleInfo, UPellBattleDismantleInfo::StaticClass()},
        {&FIds::NegotiationsTalk, UPellNegotiationsTalk::StaticClass()},
        {&FIds::NegotiationsCharaName, UPellNegotiationsCharaName::StaticClass()},
        {&FIds::SituationSignal, UPellBattleSituationSignal::StaticClass()},
        {&FIds::ConfirmDialog, UPellConfirmDialogWindow::StaticClass()},
        {&FIds::PcUnitList, UPellBattlePcUnitList::StaticClass()},
        {&FIds::EnemyUnionList, UPellBattleEnemyUnionList::StaticClass()},
        {&FIds::RewardHaveNum, UPellBattleRewardHaveNum::StaticClass()},
        {&FIds::StatusInfo, UPellBattleStatusInfo::StaticClass()},
    };
    // Starting from 0 also demands that the first id is positive, which keeps it apart from the 0
    // and -1 that stand for no window.
    int32 Previous = 0;
    for (size_t I = 0; I < Cases.size(); ++I)
    {
        const int32 Id = B->Ids.*Cases[I].Id;
        UPellWindow* Found = Windows->FindWindow(Id);
        // Fatal, because the next lines dereference the window.
        ASSERT_NE(Found, nullptr) << "window " << I;
        // The classes are compared for equality, so a window of a derived class would fail too.
        EXPECT_EQ(Found->GetClass(), Cases[I].Class) << "window " << I;
        EXPECT_GT(Id, Previous) << "window " << I << " is made after the one before";
        // None shows; the critical trigger waits hidden.
        EXPECT_FALSE(Found->IsActive()) << "window " << I;
        Previous = Id;
    }
    // Two values mean no window. An id is -1 when nothing was made or the window was destroyed,
    // while the sequence message starts at 0 and becomes -1 after Shutdown. Code that tests for a
    // message must accept both.
    EXPECT_EQ(B->Ids.UnitInformation, -1) << "the unit information is made by nobody";
    EXPECT_EQ(B->Ids.SeqMsg, 0) << "made on demand";
    EXPECT_EQ(B->GetSeqMsg(), nullptr);
    // A second request keeps the one battle menu.
    Menu->CreateBtlMenu();
    EXPECT_EQ(Menu->GetBtlMenu(), B);
}

TEST_F(PellBattleMenuTest, ASecondBattleMenuAfterTheFirstEndedMakesItsWindowsAgain)
{
    // Null entries are skipped, so this counts live windows whether or not a destroyed one leaves
    // an empty slot. Comparing with this count later, and not with a fixed number, keeps the test
    // valid when a window is added to the menu.
    const int32 Count = int32(std::count_if(Windows->Windows.begin(), Windows->Windows.end(),
                                            [](UPellWindow* W) { return W != nullptr; }));
    // From here until the next GetBtlMenu, B points at the released menu and must not be used.
    Menu->ReleaseBtlMenu();
    EXPECT_EQ(Menu->GetBtlMenu(), nullptr);
    EXPECT_EQ(std::count_if(Windows->Windows.begin(), Windows->Windows.end(),
                            [](UPellWindow* W) { return W != nullptr; }),
              0)
        << "Shutdown leaves no window";
    Menu->CreateBtlMenu();
    B = Menu->GetBtlMenu();
    ASSERT_NE(B, nullptr);
    EXPECT_EQ(std::count_if(Windows->Windows.begin(), Windows->Windows.end(),
                            [](UPellWindow* W) { return W != nullptr; }),
              Count);
}

// ---------------------------------------------------------------------------
// Situation rows

TEST_F(PellBattleMenuTest, SetSituationNoShowsEachWindowOfItsRowAfterItsWaitAndHidesTheOthers)
{
    // The offsets are byte positions in a situation row: a uint8 that switches the window on and a
    // uint16 with its wait. The gauge, for instance, has its switch at byte 1 and its wait at
    // bytes 2 and 3.
    struct FCase
    {
        const char* Name;
        FIdField Id;
        int32 ShowOffset;
        int32 WaitOffset;
        bool bDuration; // the action order takes the wait as its start duration
    };
    const std::vector<FCase> Cases = {
        {"union status list", &FIds::UnionStatusList, 28, 30, false},
        {"active union window", &FIds::ActiveUnionWindow, 20, 22, false},
        {"switch target list", &FIds::SwitchTargetList, 32, 34, false},
        {"target union window", &FIds::TargetUnionWindow, 24, 26, false},
        {"total tension gauge", &FIds::TotalTensionGauge, 1, 2, false},
        {"navigation map", &FIds::NaviMap, 4, 6, false},
    };
    // Each round switches on one window in row 3, applies row 3, then applies row 4. Row 4 is
    // still all zeros from SetUp, so the window has to go away again.
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        Sheets.Poke<uint8>(PELLBTLMENU_SITUATION_SHEET, 3, C.ShowOffset, 1);
        Sheets.Poke<uint16>(PELLBTLMENU_SITUATION_SHEET, 3, C.WaitOffset, 40);
        B->SetSituationNo(3);
        auto* Shown = Cast<UPellGeneralWindow>(Window(C.Id));
        ASSERT_NE(Shown, nullptr);
        EXPECT_EQ(Shown->GetState(), PELLWINDOW_SHOWING);
        EXPECT_FLOAT_EQ(Shown->StartLayer.Delay, 40.0f) << "the wait as it stands, no frames";
        EXPECT_EQ(B->m_SituationNo, 3);
        // Leaving for another row is what hides the window; nothing else asks it to.
        B->SetSituationNo(4);
        EXPECT_TRUE(IsHidden(Shown));
        // Without this the next round would show this window as well as its own. The wait of 40
        // can stay, since each round writes and checks its own offset.
        Sheets.Poke<uint8>(PELLBTLMENU_SITUATION_SHEET, 3, C.ShowOffset, 0);
    }
}

TEST_F(PellBattleMenuTest, SetSituationNoHandsTheNumberToEachShownWindow)
{
    // These are the six switch bytes from the table in the test above, all set in row 10, so one
    // call reaches every one of those windows.
    for (int32 Offset : {28, 20, 32, 24, 1, 4})
        Sheets.Poke<uint8>(PELLBTLMENU_SITUATION_SHEET, 10, Offset, 1);
    B->SetSituationNo(10);
    EXPECT_EQ(B->GetUnionStatusList()->m_Situation, 10);
    EXPECT_FLOAT_EQ(B->GetUnionStatusList()->DrawOffsetY, 130.0f) << "situation 10 drops the list";
    EXPECT_EQ(B->GetSwitchTargetList()->m_Situation, 10);
    EXPECT_TRUE(B->GetActiveUnionWindow()->ShowsDamage()) << "situation 10 shows the total damage";
    EXPECT_TRUE(B->GetTargetUnionWindow()->ShowsDamage());
    EXPECT_EQ(B->GetNaviMap()->m_Situation, 10);
    EXPECT_EQ(B->GetSituationSignal()->m_Situation, 10);
    EXPECT_EQ(B->GetSituationSignal()->GetState(), PELLWINDOW_SHOWING);
    // The flag follows the active union window's switch byte: set by row 10, where byte 20 is 1,
    // and cleared below by row 11, where it is 0.
    EXPECT_NE(B->StateFlags & PELLBTLMENU_ACTIVE_UNION_SHOWN, 0u);
    // A hidden window is told nothing.
    B->SetSituationNo(11);
    // Still 10 after situation 11: the number is passed on together with showing, so a window that
    // gets hidden keeps the last number it was shown with.
    EXPECT_EQ(B->GetNaviMap()->m_Situation, 10);
    EXPECT_EQ(B->StateFlags & PELLBTLMENU_ACTIVE_UNION_SHOWN, 0u);
    EXPECT_TRUE(IsHidden(B->GetSituationSignal()));
    EXPECT_TRUE(IsHidden(B->GetActiveUnionWindow()));
}

TEST_F(PellBattleMenuTest, HidingTheUnionListHidesThePlayerUnitListToo)
{
    // Forced open so that the hide is a visible change. Row 2 is all zeros and has no switch of
    // its own for this list in the test; it goes along with the union status list.
    B->GetPcUnitList()->SetState(PELLWINDOW_OPEN);
    B->SetSituationNo(2);
    EXPECT_TRUE(IsHidden(B->GetUnionStatusList()));
    EXPECT_TRUE(IsHidden(B->GetPcUnitList()));
}

TEST_F(PellBattleMenuTest, WithoutTheSituationSignalTheActiveUnionWindowIsLeftAlone)
{
    // Row 8 asks for the active union window through byte 20, yet with the signal gone its state,
    // its situation flags and the controller's shown flag must all keep the values they had after
    // creation.
    Windows->DestroyWindow(B->Ids.SituationSignal);
    Sheets.Poke<uint8>(PELLBTLMENU_SITUATION_SHEET, 8, 20, 1);
    B->SetSituationNo(8);
    EXPECT_EQ(B->GetActiveUnionWindow()->GetState(), PELLWINDOW_UNOPENED);
    EXPECT_EQ(B->GetActiveUnionWindow()->m_SituationFlags, 0u);
    EXPECT_EQ(B->StateFlags & PELLBTLMENU_ACTIVE_UNION_SHOWN, 0u);
}

TEST_F(PellBattleMenuTest, TheChainAndTheActionOrderOpenWhenClosedShowWhenOpenAndHideOnlyWhenOpen)
{
    // These two windows differ from the others: the situation call also opens them when they are
    // closed, and does not hide them when they were never opened. The three stages below go
    // through closed with a zero row, closed with a set row, and already open.
    UPellBattleChainNum* Chain = B->GetChainNum();
    UPellBattleActionOrderList* Order = B->GetActOrderList();
    // Hidden rows while both are closed change nothing.
    B->SetSituationNo(1);
    EXPECT_EQ(Chain->GetState(), PELLWINDOW_UNOPENED);
    EXPECT_EQ(Order->GetState(), PELLWINDOW_UNOPENED);

    // In row 8, bytes 12 and 14 are the chain's switch and wait, and 16 and 18 those of the action
    // order. The waits of 3 and 2 differ so that a mix-up between the two would be noticed.
    Sheets.Poke<uint8>(PELLBTLMENU_SITUATION_SHEET, 8, 12, 1);
    Sheets.Poke<uint16>(PELLBTLMENU_SITUATION_SHEET, 8, 14, 3);
    Sheets.Poke<uint8>(PELLBTLMENU_SITUATION_SHEET, 8, 16, 1);
    Sheets.Poke<uint16>(PELLBTLMENU_SITUATION_SHEET, 8, 18, 2);
    B->SetSituationNo(8);
    EXPECT_TRUE(Chain->IsOpen()) << "opened hidden";
    EXPECT_FLOAT_EQ(Chain->StartLayer.Delay, 3.0f);
    EXPECT_TRUE(Order->IsOpen()) << "opened by its panels";
    EXPECT_FLOAT_EQ(Order->StartLayer.Duration, 2.0f) << "the wait is its start duration";
    // Kept to prove further down that showing the list a second time changes its duration and not
    // its delay.
    const float OrderDelay = Order->StartLayer.Delay;

    // Row 1 did nothing to these windows while they were closed; now that they are open the same
    // row hides them.
    B->SetSituationNo(1);
    EXPECT_TRUE(IsHidden(Chain));
    EXPECT_TRUE(IsHidden(Order));
    // Open already: shown (the chain only once above 1), not opened again.
    Order->StartLayer.Duration = 0.0f;
    // The duration was zeroed just before, so the 2.0 checked below can only have been written by
    // this second call.
    B->SetSituationNo(8);
    EXPECT_TRUE(Chain->IsOpen());
    EXPECT_EQ(Order->GetState(), PELLWINDOW_SHOWING);
    EXPECT_FLOAT_EQ(Order->StartLayer.Duration, 2.0f);
    EXPECT_FLOAT_EQ(Order->StartLayer.Delay, OrderDelay);
}

TEST_F(PellBattleMenuTest, ASituationWithoutARowKeepsTheNumberAndTouchesNoWindow)
{
    // Set open by hand, because a hidden or unopened map could not show whether the call had
    // hidden it.
    B->GetNaviMap()->SetState(PELLWINDOW_OPEN);
    // The sheet holds rows 0 to 15, so 99 has no row. The number is stored all the same, and the
    // windows keep the state of the situation before.
    B->SetSituationNo(99);
    EXPECT_EQ(B->m_SituationNo, 99);
    EXPECT_EQ(B->GetNaviMap()->GetState(), PELLWINDOW_OPEN);
}

// ---------------------------------------------------------------------------
// Command input

TEST_F(PellBattleMenuTest, TheFirstOpenMainMenuOpensTheCommandWindowsAndEntersCommandInput)
{
    // Row 8 belongs to the command situation. Bytes 32 and 1 switch on the switch target list and
    // the tension gauge, which are expected to be up after the call.
    Sheets.Poke<uint8>(PELLBTLMENU_SITUATION_SHEET, 8, 32, 1);
    Sheets.Poke<uint8>(PELLBTLMENU_SITUATION_SHEET, 8, 1, 1);
    // Switched off first, so that the 1 read at the end must come from OpenMainMenu.
    Menu->SetMenuEnable(1, 0);
    // A value the map does not have after a rebuild, so PELLNAVI_ZOOM below proves that the
    // rebuild ran. The later tests use the same marker.
    B->GetNaviMap()->m_Zoom = 0.0f;
    B->OpenMainMenu();
    EXPECT_NE(B->GetNaviMap()->GetState(), PELLWINDOW_UNOPENED) << "opened";
    EXPECT_FLOAT_EQ(B->GetNaviMap()->m_Zoom, PELLNAVI_ZOOM) << "and rebuilt";
    EXPECT_NE(B->GetUnionStatusList()->GetState(), PELLWINDOW_UNOPENED) << "made its panels";
    EXPECT_EQ(B->GetSwitchTargetList()->m_NextLetter, 65) << "made its panels";
    EXPECT_EQ(B->GetSwitchTargetList()->m_Situation, PELLBTLMENU_SITUATION_COMMAND);
    EXPECT_NE(B->GetCommandWindow()->GetState(), PELLWINDOW_UNOPENED) << "made its panels";
    EXPECT_TRUE(IsHidden(B->GetStatusInfo())) << "started; no message, so it hides at once";
    EXPECT_TRUE(B->GetTotalTensionGauge()->IsOpen());
    EXPECT_TRUE(B->GetSituationSignal()->IsOpen());
    EXPECT_EQ(B->m_SituationNo, PELLBTLMENU_SITUATION_COMMAND);
    // Masking with both bits and comparing with one checks two things at once: command input is
    // on, and the opening bit has been cleared again by the time the call returns.
    EXPECT_EQ(B->StateFlags & (PELLBTLMENU_OPENING | PELLBTLMENU_COMMAND_INPUT), PELLBTLMENU_COMMAND_INPUT);
    EXPECT_EQ(Menu->GetMenuEnable(1), 1);
}

TEST_F(PellBattleMenuTest, ALaterOpenMainMenuRebuildsTheListsAndStartsTheInput)
{
    struct FCase
    {
        const char* Name;
        int32 Commandable;
        bool bSituation8; // else straight to the confirmation
    };
    // With two unions to command the menu goes to the command situation. With none there is
    // nothing to enter, so it decides the target list, marks the command window as waiting for
    // confirmation and goes to the confirm situation.
    const std::vector<FCase> Cases = {
        {"unions to command", 2, true},
        {"nothing to command", 0, false},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        UPellBattleUnionStatusList* Unions = B->GetUnionStatusList();
        UPellBattleSwitchTargetList* Targets = B->GetSwitchTargetList();
        UPellBattleCommandWindow* Command = B->GetCommandWindow();
        // The open union status list is the sign here of an earlier opening. The map, the target
        // list and the command window are put back to unopened below, so both rounds start alike.
        Unions->SetState(PELLWINDOW_OPEN);
        // Union rows of type 0; as many enabled as there are unions to command.
        using FUnionRow = FQuorPlanDatat_union_battleSt;
        // The rows have the size of the real structure, because the poke below finds its field
        // with offsetof.
        Sheets.SetRows(QuorPlanSheet::t_union_battle, int32(sizeof(FUnionRow)), 2);
        // For a Commandable of 2, rows 0 and 1 both get 1 and the rebuilt list counts 2. For 0
        // both get 0 and it counts 0.
        for (int32 U = 0; U < 2; ++U)
            Sheets.Poke<uint8>(QuorPlanSheet::t_union_battle, U, offsetof(FUnionRow, km_is_enable_menu),
                               U < C.Commandable ? 1 : 0);
        Targets->SetDecided(); // a rebuild clears it
        B->GetNaviMap()->m_Zoom = 0.0f;
        B->GetNaviMap()->SetState(PELLWINDOW_UNOPENED);
        B->GetStatusInfo()->m_Union = 3; // a union's messages held
        Targets->SetState(PELLWINDOW_UNOPENED);
        Command->SetState(PELLWINDOW_UNOPENED);
        // The first round leaves the command situation here, so the number is reset and the check
        // below sees only what this round's call stored.
        B->m_SituationNo = 0;

        B->OpenMainMenu();
        EXPECT_FLOAT_EQ(B->GetNaviMap()->m_Zoom, PELLNAVI_ZOOM) << "the map rebuilt";
        EXPECT_EQ(Unions->GetCommandUnionCount(), C.Commandable) << "rebuilt";
        // The flag was set before the call. In the first case the rebuild clears it and it stays
        // clear; in the second it is cleared and then set again on the way to the confirmation.
        EXPECT_EQ(Targets->IsDecided(), !C.bSituation8) << "rebuilt, then decided for the confirmation";
        EXPECT_EQ(Command->IsConfirmPending(), !C.bSituation8);
        EXPECT_EQ(Command->GetDecidedCount(), 0) << "the input started";
        EXPECT_EQ(B->GetStatusInfo()->m_Union, -1) << "cleared: the next tick rebuilds";
        EXPECT_EQ(B->m_SituationNo, C.bSituation8 ? PELLBTLMENU_SITUATION_COMMAND : PELLBTLMENU_SITUATION_CONFIRM);
        // Situation 10's row (empty here) hides the strip.
        EXPECT_EQ(Targets->GetState(), C.bSituation8 ? PELLWINDOW_SHOWING : PELLWINDOW_HIDING);
        // In the confirmation case the command window stays unopened, because the command
        // situation that would show it is skipped.
        EXPECT_EQ(Command->GetState(), C.bSituation8 ? PELLWINDOW_SHOWING : PELLWINDOW_UNOPENED);
        // Both ways count as command input, the direct confirmation included.
        EXPECT_TRUE(B->IsCommandInput());
    }
}

TEST_F(PellBattleMenuTest, DummyOpenMainMenuPreparesTheWindowsHiddenWithoutCommandInput)
{
    // Builds the same panels as OpenMainMenu but leaves everything hidden, with neither the
    // command input bit nor the opening bit set afterwards.
    B->DummyOpenMainMenu();
    EXPECT_NE(B->GetUnionStatusList()->GetState(), PELLWINDOW_UNOPENED) << "made its panels";
    for (UPellWindow* W : {static_cast<UPellWindow*>(B->GetUnionStatusList()),
                           static_cast<UPellWindow*>(B->GetSwitchTargetList()),
                           static_cast<UPellWindow*>(B->GetCommandWindow()),
                           static_cast<UPellWindow*>(B->GetTotalTensionGauge()),
                           static_cast<UPellWindow*>(B->GetSituationSignal())})
        EXPECT_TRUE(IsHidden(W)) << W->GetClass()->GetName().ToUtf8();
    EXPECT_FALSE(B->IsCommandInput());
    EXPECT_EQ(B->StateFlags & PELLBTLMENU_OPENING, 0u);
}

TEST_F(PellBattleMenuTest, InitMenuAndBattleMenuUpdateReachTheListsInOrder)
{
    B->GetSwitchTargetList()->SetDecided(); // a rebuild clears it
    // A stale count. No union rows are loaded in this test, so an actual recount has to give 0.
    B->GetUnionStatusList()->m_CommandableCount = 3; // a rebuild counts again
    B->GetNaviMap()->m_Zoom = 0.0f;
    B->InitMenu();
    EXPECT_FLOAT_EQ(B->GetNaviMap()->m_Zoom, PELLNAVI_ZOOM) << "the map rebuilt";
    EXPECT_EQ(B->GetNaviMap()->GetState(), PELLWINDOW_UNOPENED) << "not opened";
    EXPECT_EQ(B->GetUnionStatusList()->GetCommandUnionCount(), 0) << "rebuilt";
    EXPECT_FALSE(B->GetSwitchTargetList()->IsDecided()) << "rebuilt";
    // This call and the fumble request have no expectation of their own; the test only needs them
    // to run through. The map call after them is checked by the update flag it switches on.
    B->BattleMenuUpdate();
    B->RequestFumbleSignal(4);
    B->NaviMapIsUpdate(1);
    EXPECT_TRUE(B->GetNaviMap()->IsUpdateEnabled());
}

// ---------------------------------------------------------------------------
// Critical trigger

TEST_F(PellBattleMenuTest, TheCriticalTriggerOperationsPassThroughUnlessTheOffFlagIsSet)
{
    // The trigger record: button 2, input window from frame 12.
    Sheets.SetRows(QuorPlanSheet::t_battle_menu_ct_info, 8, 1);
    Sheets.Poke<uint8>(QuorPlanSheet::t_battle_menu_ct_info, 0, 0, 2);
    Sheets.Poke<uint16>(QuorPlanSheet::t_battle_menu_ct_info, 0, 2, 12);
    UPellBattleCriticalTrigger* Trigger = B->GetCriticalTrigger();
    // State, button, input-window bit, pressed button and verdict.
    const auto Look = [Trigger]
    {
        // Five values in one vector let a single comparison cover the whole state, and a failure
        // prints all of them together.
        return std::vector<int32>{Trigger->GetState(), Trigger->m_Button,
                                  int32(Trigger->m_TriggerFlags & PELLCT_INPUT_WINDOW), Trigger->m_PressedButton,
                                  Trigger->m_Result};
    };
    // The order counts in the second pass, where each operation works on the state left by the one
    // before it.
    const std::vector<std::function<void()>> Operations = {
        [this] { B->StartCriticalTriger(); },      [this] { B->StartJTCriticalTriger(); },
        [this] { B->EndJTCriticalTriger(); },      [this] { B->ResultCriticalTriger(3, 1, 1); },
        [this] { B->EndCriticalTriger(); },        [this] { B->StartMagicBurst(); },
    };
    // With the flag set, all six operations must leave the trigger exactly as it was. The snapshot
    // is taken once before the loop, so changes that add up over several operations would show
    // too.
    Menu->bCriticalTriggerOff = true;
    const std::vector<int32> Before = Look();
    for (const auto& Operation : Operations)
    {
        Operation();
        EXPECT_EQ(Look(), Before) << "off";
    }
    Menu->bCriticalTriggerOff = false;
    std::vector<std::vector<int32>> Looks;
    for (const auto& Operation : Operations)
    {
        Operation();
        Looks.push_back(Look());
    }
    // Read row by row: the start opens the trigger and takes button 2 from the record; the JT
    // start sets the input-window bit and the JT end clears it; the result stores pressed button 3
    // and verdict 1; the end hides the window; the magic burst changes none of the five values.
    EXPECT_EQ(Looks, (std::vector<std::vector<int32>>{{PELLWINDOW_OPENING, 2, 0, -1, -1},
                                                      {PELLWINDOW_OPENING, 2, 1, -1, -1},
                                                      {PELLWINDOW_OPENING, 2, 0, -1, -1},
                                                      {PELLWINDOW_OPENING, 2, 0, 3, 1},
                                                      // hidden while still opening: at once
                                                      {PELLWINDOW_HIDDEN, 2, 0, 3, 1},
                                                      {PELLWINDOW_HIDDEN, 2, 0, 3, 1}}));
}

TEST_F(PellBattleMenuTest, TheEffectCodeReachesTheTriggerThroughTheInterface)
{
    IPellBattleMenu* Ops = Menu->GetBtlMenuOps();
    // The interface must be the battle menu itself and not a separate object. The cast is needed
    // so that both sides are compared as the same base pointer.
    ASSERT_EQ(Ops, static_cast<IPellBattleMenu*>(B));
    // Different values for the first two arguments show which goes where: 2 becomes the pressed
    // button and 3 the verdict. The test above passes 1 for both the second and the third, so it
    // cannot tell those apart.
    Ops->ResultCriticalTriger(2, 3, 0);
    EXPECT_EQ(B->GetCriticalTrigger()->m_PressedButton, 2);
    EXPECT_EQ(B->GetCriticalTrigger()->m_Result, 3);
    EXPECT_NE(B->GetCriticalTrigger()->m_TriggerFlags & PELLCT_VERDICT_SHOWN, 0u);
}

// ---------------------------------------------------------------------------
// Game over and result

TEST_F(PellBattleMenuTest, TheGameOverScreenIsClosedOnceItsFadeIsOverAndTheLogicIsTold)
{
    B->OpenGameOverMenu();
    EXPECT_EQ(B->m_SituationNo, PELLBTLMENU_SITUATION_RESULT);
    UPellGameOverMenu* GameOver = B->GetGameOverMenu();
    ASSERT_NE(GameOver, nullptr);
    EXPECT_TRUE(GameOver->IsOpen());
    // The screen has no result yet, so the tick only watches and the battle logic is not called.
    B->Tick(0.1f);
    EXPECT_EQ(StandIns.CountOf("Script_BattleMain_BattleGameoverMenu_EndCallback"), 0) << "still waiting";
    // Written by hand in place of the screen's own ending. A result of 0 already counts as an
    // answer.
    GameOver->Result = 0;
    B->Tick(0.1f);
    // Forgetting the id is part of the same tick that closes the screen, so the next tick no
    // longer finds a screen to watch and the callback stays at one call.
    EXPECT_EQ(B->Ids.GameOverMenu, -1);
    // Right after the close the window may still be playing its closing, so it has to be either no
    // longer open or in the CLOSING state.
    EXPECT_FALSE(GameOver->IsOpen() && GameOver->GetState() != PELLWINDOW_CLOSING);
    EXPECT_EQ(StandIns.CountOf("Script_BattleMain_BattleGameoverMenu_EndCallback"), 1);
    B->Tick(0.1f);
    EXPECT_EQ(StandIns.CountOf("Script_BattleMain_BattleGameoverMenu_EndCallback"), 1) << "once";
    // The closed screen leaves the window manager by itself.
    for (int32 I = 0; I < 100 && Windows->FindWindowIndex(GameOver->WindowId) >= 0; ++I)
        Windows->Tick(1.0f / 30.0f);
    // Looked up by pointer value, without touching the window object itself.
    EXPECT_EQ(std::find(Windows->Windows.begin(), Windows->Windows.end(), GameOver), Windows->Windows.end());
}

TEST_F(PellBattleMenuTest, TheResultRunsGrowthThenRewardsThenOneFrameEachInStepsThreeAndFour)
{
    // One line of growth for unit 0.
    using FLogRow = FQuorPlanDatat_unit_battle_growth_logSt;
    Sheets.SetRows(QuorPlanSheet::t_unit_battle_growth_log, int32(sizeof(FLogRow)), 1);
    // One log row for unit 0 is what makes the growth controller build exactly one list. With an
    // empty log it would finish at once with result 2, as the next test shows.
    Sheets.Poke<int16>(QuorPlanSheet::t_unit_battle_growth_log, 0, offsetof(FLogRow, km_log_unit), 0);
    // One reward row, so that the reward list opens.
    using FRewardRow = FQuorPlanDatat_battle_rewardSt;
    Sheets.SetRows(QuorPlanSheet::t_battle_reward, int32(sizeof(FRewardRow)), 1);
    // The shift puts 137 in the upper 16 bits of the field and leaves the lower 16 at zero, which
    // gives 8978432.
    Sheets.Poke<int32>(QuorPlanSheet::t_battle_reward, 0, offsetof(FRewardRow, km_rew_item), 137 << 16);
    Sheets.Poke<int8>(QuorPlanSheet::t_battle_reward, 0, offsetof(FRewardRow, km_rew_num), 1);
    Sheets.Poke<int16>(QuorPlanSheet::t_battle_reward, 0, 16, -1);
    B->OpenResultMenu();
    EXPECT_EQ(B->m_SituationNo, PELLBTLMENU_SITUATION_RESULT);
    EXPECT_EQ(B->m_ResultStep, 1);
    UPellBattleGrowthController* Growth = B->GetGrowthController();
    UPellBattleRewardList* Rewards = B->GetRewardList();
    EXPECT_EQ(Growth->m_Lists.size(), 1u);
    EXPECT_EQ(Growth->GetState(), PELLWINDOW_OPENING);
    B->Tick(0.1f);
    EXPECT_EQ(B->m_ResultStep, 1) << "growth runs";
    // Set by hand in place of the growth display running to its end. The step moves on in the next
    // tick and not when the bit is set.
    Growth->m_Flags |= PELLGROWTH_CONTROLLER_DONE;
    B->Tick(0.1f);
    EXPECT_EQ(B->m_ResultStep, 2);
    EXPECT_NE(Menu->GetHelpMenu(), nullptr);
    EXPECT_TRUE(IsClosing(Growth));
    EXPECT_TRUE(Rewards->IsOpen()) << "the list opens over its one reward";
    B->Tick(0.1f);
    EXPECT_EQ(B->m_ResultStep, 2) << "rewards run";
    Rewards->m_Flags |= PELLREWARD_DONE; // the rewards were taken
    // The decision sends the reward step down its full way: the list is closed and the reserve
    // callback is made once. A list that finishes without a decision skips both.
    Rewards->SetDecided();
    B->Tick(0.1f);
    EXPECT_EQ(B->m_ResultStep, 3);
    EXPECT_TRUE(IsClosing(Rewards));
    EXPECT_EQ(StandIns.CountOf("Script_BattleReward_SetReserve_GetPersonal"), 1);
    // After the rewards the step is 3, and each tick moves it once: 3 to 4, 4 to 5, 5 to 0. The
    // callback count is checked before every tick, so the end callback can only come from the last
    // one.
    const std::vector<uint8> Steps = {4, 5, 0};
    for (size_t I = 0; I < Steps.size(); ++I)
    {
        EXPECT_EQ(StandIns.CountOf("Script_BattleMain_BattleResultMenu_EndCallback"), 0) << "frame " << I;
        B->Tick(0.1f);
        EXPECT_EQ(B->m_ResultStep, Steps[I]) << "frame " << I;
    }
    EXPECT_EQ(StandIns.CountOf("Script_BattleMain_BattleResultMenu_EndCallback"), 1);
}

TEST_F(PellBattleMenuTest, GrowthDoneWithTwoAndRewardsFinishedWithoutADecisionGoOn)
{
    B->OpenResultMenu();
    // The controller has finished as soon as it is opened, so a single tick is enough to leave
    // step 1. The window is not closed on this way, unlike after the done bit.
    EXPECT_EQ(B->GetGrowthController()->GetResult(), 2) << "an empty growth log";
    B->Tick(0.1f);
    EXPECT_EQ(B->m_ResultStep, 2);
    EXPECT_FALSE(IsClosing(B->GetGrowthController())) << "left open";
    EXPECT_EQ(B->GetRewardList()->GetResultState(), 2) << "no reward rows";
    B->Tick(0.1f);
    // The reward step behaves alike: result 2 moves on without closing the list, and with nothing
    // taken the reserve callback is not made.
    EXPECT_EQ(B->m_ResultStep, 3);
    EXPECT_FALSE(IsClosing(B->GetRewardList()));
    EXPECT_EQ(StandIns.CountOf("Script_BattleReward_SetReserve_GetPersonal"), 0);
}

TEST_F(PellBattleMenuTest, WithoutGrowthAndRewardWindowsTheResultStillEnds)
{
    // The result steps must not depend on these two windows, or the battle logic would never hear
    // that the result is over.
    Windows->DestroyWindow(B->Ids.GrowthController);
    Windows->DestroyWindow(B->Ids.RewardList);
    B->OpenResultMenu();
    // Five ticks take the step from 1 through 2, 3, 4 and 5 back to 0, at one step a tick.
    for (int32 I = 0; I < 5; ++I)
        B->Tick(0.1f);
    EXPECT_EQ(B->m_ResultStep, 0);
    EXPECT_EQ(StandIns.CountOf("Script_BattleMain_BattleResultMenu_EndCallback"), 1);
}

// ---------------------------------------------------------------------------
// Destroys

TEST_F(PellBattleMenuTest, StartPreResultStartsTheCountersAndDestroysTheBattleHud)
{
    // Entries 50 to 69 get a marker of 9. The range is wider than what StartPreResult clears, so
    // the check also proves that the neighbours are left alone.
    for (int32 Entry = 50; Entry < 70; ++Entry)
        Menu->SavedIndexList1[size_t(Entry)] = 9;
    // Turn 4 (stored 3), five defeats, rank 2, chain 2: every counter opens.
    using FMainRow = FQuorPlanDatat_battle_mainworkSt;
    // Replaces the 64-byte row from SetUp, because the fields poked below lie at bytes 68, 72 and
    // 1036, beyond its end.
    Sheets.SetRows(QuorPlanSheet::t_battle_mainwork, int32(sizeof(FMainRow)), 1);
    Sheets.Poke<int32>(QuorPlanSheet::t_battle_mainwork, 0, 68, 3);
    Sheets.Poke<int32>(QuorPlanSheet::t_battle_mainwork, 0, 72, 2);
    Sheets.Poke<int32>(QuorPlanSheet::t_battle_mainwork, 0, 1036, 5);
    Sheets.SetRows(QuorPlanSheet::t_system_work, int32(sizeof(FQuorPlanDatat_system_workSt)), 1);
    Sheets.Poke<int16>(QuorPlanSheet::t_system_work, 0, 6, 2);
    B->StartPreResult();
    // Read after StartPreResult, since the counters get their figures from the sheets during that
    // call.
    const std::pair<UPellWindow*, int32> Counters[] = {{B->GetResultTurnNum(), B->GetResultTurnNum()->m_ResultNum},
                                                       {B->GetResultDefeatNum(), B->GetResultDefeatNum()->m_ResultNum},
                                                       {B->GetResultRankNum(), B->GetResultRankNum()->m_ResultNum},
                                                       {B->GetResultChainNum(), B->GetResultChainNum()->m_ResultNum}};
    // In the order of Counters. Only the turn differs from what is stored: 3 in the sheet is
    // displayed as 4, while the five defeats, rank 2 and chain 2 appear unchanged.
    const int32 Figures[] = {4, 5, 2, 2};
    for (size_t I = 0; I < std::size(Counters); ++I)
    {
        EXPECT_EQ(Counters[I].first->GetState(), PELLWINDOW_OPENING) << I;
        EXPECT_EQ(Counters[I].second, Figures[I]) << I;
    }
    // The fourteen windows used during the battle itself. Their ids must become -1, so that later
    // calls find no window under an old number.
    const std::vector<FIdField> Gone = {&FIds::StatusInfo,        &FIds::EnemyUnionList,    &FIds::PcUnitList,
                                        &FIds::SituationSignal,   &FIds::ActOrderList,      &FIds::CriticalTrigger,
                                        &FIds::TargetUnionWindow, &FIds::ActiveUnionWindow, &FIds::ChainNum,
                                        &FIds::NaviMap,           &FIds::CommandWindow,     &FIds::TotalTensionGauge,
                                        &FIds::SwitchTargetList,  &FIds::UnionStatusList};
    for (FIdField Id : Gone)
        EXPECT_EQ(B->Ids.*Id, -1);
    // The result steps still need these after the battle windows are gone, so destroying too much
    // here would break the result screens.
    for (FIdField Id : {&FIds::GameOverMenu, &FIds::GrowthController, &FIds::RewardList, &FIds::ResultTurnNum,
                        &FIds::ConfirmDialog, &FIds::RewardHaveNum})
        EXPECT_NE(Window(Id), nullptr) << "the result windows stay";
    std::vector<int32> Cleared;
    for (int32 Entry = 50; Entry < 70; ++Entry)
        if (Menu->SavedIndexList1[size_t(Entry)] == 0)
            Cleared.push_back(Entry);
    // Of the twenty marked entries eleven are reset to 0; 50 to 55, 61, 63 and 69 keep their 9. A
    // change to the list of cleared entries has to be made here as well.
    EXPECT_EQ(Cleared, (std::vector<int32>{56, 57, 58, 59, 60, 62, 64, 65, 66, 67, 68}));
    B->EndPreResult();
    EXPECT_TRUE(IsHidden(B->GetResultTurnNum()));
    EXPECT_TRUE(IsHidden(B->GetResultChainNum()));
    // The operations on the destroyed windows do nothing.
    B->SetSituationNo(8);
    B->OpenMainMenu();
    B->BattleMenuUpdate();
    B->StartCriticalTriger();
}

TEST_F(PellBattleMenuTest, InTheEditorNothingIsDestroyed)
{
    GIsGame = false;
    // A copy and not a reference, so it keeps the ids as they were even if the calls below changed
    // them.
    const FPellBattleMenuWindowIds Before = B->Ids;
    B->StartPreResult();
    B->Shutdown();
    EXPECT_EQ(B->Ids.UnionStatusList, Before.UnionStatusList);
    EXPECT_NE(Window(&FIds::UnionStatusList), nullptr);
    EXPECT_NE(Window(&FIds::RewardHaveNum), nullptr);
    // Set back inside the test, because TearDown releases the menu and the windows are destroyed
    // only while this is true.
    GIsGame = true;
}

TEST_F(PellBattleMenuTest, ShutdownDestroysEveryWindowAndTheLastSequenceMessage)
{
    // The message window is made on demand, so one has to be opened for Shutdown to have it to
    // destroy.
    B->OpenSeqMsg(1);
    UPellBattleSeqMsg* Message = B->GetSeqMsg();
    ASSERT_NE(Message, nullptr);
    // Switched on first, so that the 0 checked below shows Shutdown turning it off.
    Menu->SetMenuEnable(1, 1);
    B->Shutdown();
    EXPECT_EQ(std::count_if(Windows->Windows.begin(), Windows->Windows.end(),
                            [](UPellWindow* W) { return W != nullptr; }),
              0);
    // Here it is -1 and not the 0 it had before the first message. TearDown still releases this
    // menu afterwards, so the release has to cope with one that is already shut down.
    EXPECT_EQ(B->Ids.SeqMsg, -1);
    EXPECT_EQ(Menu->GetMenuEnable(1), 0);
    EXPECT_EQ(B->m_UnionStatusTable, nullptr);
    EXPECT_TRUE(B->m_MiscSgnlList.empty());
}

// ---------------------------------------------------------------------------
// Sequence messages

TEST_F(PellBattleMenuTest, PollingBeforeAnySequenceMessageAnswersOne)
{
    // With no message the answer is 1, the same as for a finished one, so a caller that waits for
    // 1 is not held up. Both polling calls have to agree on this.
    EXPECT_EQ(B->PollingSeqMsg(), 1);
    EXPECT_EQ(B->PollSeqMsg(), 1);
    B->CloseSeqMsg(); // nothing to close
}

TEST_F(PellBattleMenuTest, ASequenceMessageIsPolledByItsDoneBitAndGoesWhenClosed)
{
    B->OpenSeqMsg(2);
    UPellBattleSeqMsg* Message = ShowingMessage();
    ASSERT_NE(Message, nullptr);
    // The window exists and its done bit is clear, so the answer is 0; setting the bit below turns
    // it into 1 while the window is still there.
    EXPECT_EQ(B->PollingSeqMsg(), 0);
    Message->m_SeqMsgFlags |= PELLSEQMSG_DONE;
    EXPECT_EQ(B->PollingSeqMsg(), 1);
    // Force end: closed, then removed by the window manager.
    Message->m_SeqMsgFlags = 0;
    // Called with the done bit cleared again, so the close has to work on a message that is still
    // running.
    B->CloseSeqMsg();
    // The limit of 200 ticks at a thirtieth of a second, a little under seven seconds, keeps a
    // window that never goes away from hanging the test. The loop ends as soon as the message is
    // gone.
    for (int32 I = 0; I < 200 && B->GetSeqMsg(); ++I)
        Windows->Tick(1.0f / 30.0f);
    EXPECT_EQ(B->GetSeqMsg(), nullptr) << "a closed message window does not stay";
    EXPECT_EQ(B->PollingSeqMsg(), 1);
}

TEST_F(PellBattleMenuTest, ASecondSequenceMessageClosesTheFirstAndTakesItsPlace)
{
    B->OpenSeqMsg(1);
    UPellBattleSeqMsg* First = ShowingMessage();
    ASSERT_NE(First, nullptr);
    // Saved now, because opening the second message overwrites the id, and the first window could
    // not be looked up any more.
    const int32 FirstId = B->Ids.SeqMsg;
    B->OpenSeqMsg(2);
    UPellBattleSeqMsg* Second = ShowingMessage();
    ASSERT_NE(Second, nullptr);
    EXPECT_NE(Second, First);
    EXPECT_TRUE(IsClosing(First)) << "no orphan left open";
    // Compared with First and not with null, so that another window found under the same id would
    // not be taken for the old message.
    for (int32 I = 0; I < 200 && Windows->FindWindow(FirstId) == First; ++I)
        Windows->Tick(1.0f / 30.0f);
    EXPECT_NE(Windows->FindWindow(FirstId), First);
    // Only the second message is still known to the controller, so the close must reach that one
    // although the first was closed before it.
    B->CloseSeqMsg();
    EXPECT_TRUE(IsClosing(Second)) << "only the current one";
}
} // namespace
