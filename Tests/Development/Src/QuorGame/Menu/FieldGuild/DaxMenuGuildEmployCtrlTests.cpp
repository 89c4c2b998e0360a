// The employment screen as the player drives it: refusals, the question,
// the payment and the joined message, the last unit, the sort menu, the unit
// status screen and the keys.
#include "Tests/Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildEmployTestKit.h"

#include <gtest/gtest.h>

namespace
{
using FEmploy = FDaxGuildEmployScreenTest;

// The three offered units cost 100, 200 and 300 against 250 in hand, so the first two rows carry
// the affordable bit and the third does not. The tests below rely on this same offer and sum
// unless they change it themselves.
TEST_F(FEmploy, OpeningListsTheOfferInOrderWithTheAffordableBitsOfTheMoney)
{
    Enter();
    // A fatal gtest failure inside a helper returns from that helper alone, so the test has to ask
    // here before it goes on to use the controller.
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(ListedUnits(), (std::vector<int32>{0, 1, 2}));
    const TArray<FDaxGuildEmployEntry>& List = Guild()->m_EmployList;
    EXPECT_TRUE(List[0].IsAffordable());
    EXPECT_TRUE(List[1].IsAffordable());
    EXPECT_FALSE(List[2].IsAffordable()) << "300 against 250";
    EXPECT_EQ(Ctrl()->CurrentState, DAXGUILDEMPLOY_LIST);
    // Each panel slot must have a window once the list is up, whichever slots the current state
    // shows.
    for (int32 Slot = 0; Slot < DAXGUILDEMPLOY_PANELS; ++Slot)
        EXPECT_NE(Ctrl()->FindPanelWindow(Slot), nullptr) << "panel " << Slot;
}

// Deciding an entry: the capacity first, then the price.
TEST_F(FEmploy, DecidingRefusesWithoutCapacityOrMoneyAndAsksOtherwise)
{
    struct FCase
    {
        const char* Name;
        int32 Leaders; // party leaders already in (the limit is 4)
        int32 Row;     // the entry decided
        uint8 State;   // the state afterwards
    };
    // Row 1 costs 200 and row 2 costs 300. In the last case both refusals apply, and the expected
    // state fixes their order: the capacity message wins over the silent refusal for the price.
    const FCase Cases[] = {
        {"room and money: the question", 0, 1, DAXGUILDEMPLOY_CONFIRM},
        {"too dear: refused, the list stays", 0, 2, DAXGUILDEMPLOY_LIST},
        {"no room: the cannot-employ message", 4, 0, DAXGUILDEMPLOY_CANT_EMPLOY},
        {"no room beats the price", 4, 2, DAXGUILDEMPLOY_CANT_EMPLOY},
    };
    for (const FCase& Case : Cases)
    {
        // The sheets outlive a case, so the leaders set for one case would still count in the
        // next. Units 0 to 7 are cleared, which covers both the offer and the leaders added below.
        for (int32 C = 0; C < 8; ++C)
            Sheets->Param(C).km_is_party_member = Sheets->Param(C).km_is_party_leader = 0;
        // The leaders are taken from unit 4 upwards, so four of them are units 4 to 7 and the
        // offered units 0 to 2 stay out of the party.
        for (int32 C = 0; C < Case.Leaders; ++C)
            Lead(4 + C);
        Enter();
        ASSERT_FALSE(HasFatalFailure()) << Case.Name;
        Ctrl()->Cursor = Case.Row;
        Press(DAXGUILDKEY_DECIDE);
        EXPECT_EQ(Ctrl()->CurrentState, Case.State) << Case.Name;
        // The dialog and the message handle are checked in both directions: each must be there in
        // its own state and absent in the others, which also catches one left over from the case
        // before.
        EXPECT_EQ(Dialog() != nullptr, Case.State == DAXGUILDEMPLOY_CONFIRM) << Case.Name;
        EXPECT_EQ(Ctrl()->CantEmployMessage > 0, Case.State == DAXGUILDEMPLOY_CANT_EMPLOY) << Case.Name;
        EXPECT_EQ(Money(), 250) << Case.Name;
        // The screen is closed and given 60 ticks to go away, because the next case enters it
        // afresh.
        Guild()->CloseAll();
        Tick(60);
    }
}

TEST_F(FEmploy, TheCursorOnATooDearEntryShowsTheMoneyGuidance)
{
    // Two guidance texts, "A" and "B", as encoded strings 0 and 1.
    auto Encoded = [](char16_t C)
    {
        // An encoded text is its character codes, then the message end, then the stream end.
        TArray<uint8> Codes;
        PellMessage_WriteCode(Codes, uint16(C));
        PellMessage_WriteCode(Codes, PELLCODE_MessageEnd);
        PellMessage_WriteCode(Codes, PELLCODE_StreamEnd);
        return Codes;
    };
    Sheets->Set->StringTable = {Encoded(u'A'), Encoded(u'B')};
    Sheets->Rows<FQuorPlanDatamsg_active_helpSt>(PLANDTID_msg_active_help, 2);
    // Row 1 is pointed at string 1. Row 0 is not poked, and the "A" expected on opening depends on
    // it reading string 0.
    Sheets->Poke<int32>(PLANDTID_msg_active_help, 1, 0, 1);
    // The labels tie the rows to their use: the plain label gives the text for an entry within the
    // money, the err0 label the one for an entry that is too dear.
    Sheets->Set->Sheets[size_t(PLANDTID_msg_active_help)].Labels[0] = FName(TEXT("guilds_employ_list"));
    Sheets->Set->Sheets[size_t(PLANDTID_msg_active_help)].Labels[1] = FName(TEXT("guilds_employ_list_err0"));
    Enter();
    ASSERT_FALSE(HasFatalFailure());
    const UDaxMenuInfo* Info = Menus->GetMenuInfo();
    EXPECT_EQ(Info->InfoMessages[1].Text, FString(TEXT("A"))) << "set on opening";
    Repeat(DAXGUILDKEY_DOWN);
    EXPECT_EQ(Ctrl()->ShownUnit, 1);
    EXPECT_EQ(Info->InfoMessages[1].Text, FString(TEXT("A"))) << "200 against 250";
    Repeat(DAXGUILDKEY_DOWN);
    EXPECT_EQ(Ctrl()->ShownUnit, 2);
    EXPECT_EQ(Info->InfoMessages[1].Text, FString(TEXT("B"))) << "300 against 250";
    Press(DAXGUILDKEY_DECIDE);
    EXPECT_EQ(Ctrl()->CurrentState, DAXGUILDEMPLOY_LIST) << "refused";
    EXPECT_EQ(Dialog(), nullptr);
    // 300 is exactly the price of unit 2, so this also checks that an equal sum is enough. The
    // cursor steps off the row and back because the guidance is chosen anew when it moves. The
    // decision still refuses, since the entry keeps the bit worked out with 250 until the list is
    // built again.
    SetMoney(300);
    Press(DAXGUILDKEY_UP);
    Press(DAXGUILDKEY_DOWN);
    EXPECT_EQ(Info->InfoMessages[1].Text, FString(TEXT("A"))) << "the guidance reads today's money";
    Press(DAXGUILDKEY_DECIDE);
    EXPECT_EQ(Ctrl()->CurrentState, DAXGUILDEMPLOY_LIST) << "the affordable bit is the build's";
}

TEST_F(FEmploy, YesPaysAddsTheUnitAnnouncesItAndRebuildsTheList)
{
    Enter();
    ASSERT_FALSE(HasFatalFailure());
    // Taken before the purchase, so that the comparison after the message shows a rebuild.
    const int32 Generation = Guild()->m_ListGeneration;
    Ctrl()->Cursor = 1;
    Press(DAXGUILDKEY_DECIDE);
    // Answer 0 is yes and 1 is no.
    Answer(0);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Ctrl()->CurrentState, DAXGUILDEMPLOY_JOINED);
    EXPECT_EQ(Money(), 50) << "250 less 200";
    EXPECT_EQ(Sheets->Param(1).km_is_party_member, 1);
    EXPECT_EQ(Ctrl()->EmployedUnit, 1);
    ASSERT_GT(Ctrl()->JoinedMessage, 0);
    auto* Count = Cast<UDaxMenuGuildEmployPanelUnionUnitNum>(Ctrl()->FindPanelWindow(DAXGUILDEMPLOY_PANEL_UNIT_COUNT));
    ASSERT_NE(Count, nullptr);
    // Cleared while the message is still up, so a set flag afterwards must come from dismissing it
    // and not from the opening.
    Count->m_bRefresh = 0;
    Dismiss(Ctrl()->JoinedMessage);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Ctrl()->CurrentState, DAXGUILDEMPLOY_LIST);
    EXPECT_GT(Guild()->m_ListGeneration, Generation) << "the lists were built again";
    EXPECT_NE(Count->m_bRefresh, 0u) << "the count asked to read again";
    EXPECT_EQ(ListedUnits(), (std::vector<int32>{0, 2})) << "the employed unit is no longer offered";
    EXPECT_FALSE(Guild()->m_EmployList[0].IsAffordable()) << "100 against the 50 left";
    // Row 1 held unit 1 before and holds unit 2 now: the cursor keeps its row, not its unit.
    EXPECT_EQ(Ctrl()->Cursor, 1) << "kept: still inside the list";
}

TEST_F(FEmploy, NoOrAFailedAddTakesNoMoney)
{
    Enter();
    ASSERT_FALSE(HasFatalFailure());
    // The cursor is on row 0 after opening, so the question is about unit 0 at 100.
    Press(DAXGUILDKEY_DECIDE);
    Answer(1);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Ctrl()->CurrentState, DAXGUILDEMPLOY_LIST);
    EXPECT_EQ(Money(), 250);
    EXPECT_EQ(Sheets->Param(0).km_is_party_member, 0);

    // The unit joined by another way while the question was up: the add
    // fails, so nothing is paid and the cannot-employ message shows.
    Press(DAXGUILDKEY_DECIDE);
    // The question must already be up before the record changes, so that the failure comes from
    // the add and not from the checks made on deciding.
    ASSERT_NE(Dialog(), nullptr);
    Sheets->Param(0).km_is_party_member = 1;
    Answer(0);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Money(), 250);
    EXPECT_EQ(Ctrl()->CurrentState, DAXGUILDEMPLOY_CANT_EMPLOY);
    ASSERT_GT(Ctrl()->CantEmployMessage, 0);
    Dismiss(Ctrl()->CantEmployMessage);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Ctrl()->CurrentState, DAXGUILDEMPLOY_LIST);
}

// Unit 1 costs 200 and is asked about with 250 in hand. The sum falls to 150 before the yes, so
// the price has to be compared again at the answer, before the unit is added.
TEST_F(FEmploy, MoneySpentBeforeTheAnswerTakesNothing)
{
    Enter();
    ASSERT_FALSE(HasFatalFailure());
    Ctrl()->Cursor = 1;
    Press(DAXGUILDKEY_DECIDE);
    SetMoney(150);
    Answer(0);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Money(), 150);
    EXPECT_EQ(Sheets->Param(1).km_is_party_member, 0) << "not added without the money";
    EXPECT_EQ(Ctrl()->CurrentState, DAXGUILDEMPLOY_CANT_EMPLOY);
}

TEST_F(FEmploy, EmployingTheLastUnitReturnsToTheTopMenu)
{
    // With units 1 and 2 out of the offer, the list has the single row of unit 0, and 250 less 100
    // leaves 150.
    Withdraw(1);
    Withdraw(2);
    Enter();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(ListedUnits(), std::vector<int32>{0});
    Press(DAXGUILDKEY_DECIDE);
    Answer(0);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Money(), 150);
    const int32 Message = Ctrl()->JoinedMessage;
    Dismiss(Message);
    ASSERT_FALSE(HasFatalFailure());
    // Dismissing the message rebuilds the list, and an empty result closes the screen. The checks
    // from here go through the guild, as the controller may be gone.
    EXPECT_TRUE(Guild()->m_EmployList.empty());
    EXPECT_LE(Guild()->m_EmployCtrl, 0) << "the employment screen closed";
    EXPECT_GT(Guild()->m_TopMenu, 0) << "the top menu is back";
}

TEST_F(FEmploy, DecliningAndLeavingChangesNoRecord)
{
    Enter();
    ASSERT_FALSE(HasFatalFailure());
    // Copies the raw rows of the four sheets end to end in a fixed order, so a change to any field
    // in them shows up in one comparison.
    const auto Snapshot = [this]
    {
        std::vector<uint8> Bytes;
        for (int32 Sheet : {PLANDTID_t_unit_param, PLANDTID_t_party_common, PLANDTID_t_guild_employ_list,
                            PLANDTID_t_system_work})
        {
            const TArray<uint8>& Rows = Sheets->Set->Sheets[size_t(Sheet)].Rows;
            Bytes.insert(Bytes.end(), Rows.begin(), Rows.end());
        }
        return Bytes;
    };
    const std::vector<uint8> Before = Snapshot();
    Repeat(DAXGUILDKEY_DOWN);
    Press(DAXGUILDKEY_DECIDE);
    Answer(1);
    ASSERT_FALSE(HasFatalFailure());
    Press(DAXGUILDKEY_SORT);
    // Answer -1 cancels the sort menu; the tick lets the screen take the answer before the cancel
    // key is pressed.
    DaxPartyCallers_AnswerSort(-1);
    Tick();
    Press(DAXGUILDKEY_CANCEL);
    EXPECT_LE(Guild()->m_EmployCtrl, 0);
    EXPECT_EQ(Snapshot(), Before);
}

TEST_F(FEmploy, CancelGoesBackToTheTopMenu)
{
    Enter();
    ASSERT_FALSE(HasFatalFailure());
    Press(DAXGUILDKEY_CANCEL);
    EXPECT_LE(Guild()->m_EmployCtrl, 0);
    EXPECT_GT(Guild()->m_TopMenu, 0);
    EXPECT_EQ(Money(), 250);
}

TEST_F(FEmploy, PageAndStepKeysMoveTheCursorAndWrapOnlyOnAFreshPress)
{
    Enter();
    ASSERT_FALSE(HasFatalFailure());
    // With three rows a page down from row 0 would pass the end, so the cursor stops at 2.
    Repeat(DAXGUILDKEY_PAGE_DOWN);
    EXPECT_EQ(Ctrl()->Cursor, 2) << "at most the last row";
    Repeat(DAXGUILDKEY_PAGE_DOWN);
    EXPECT_EQ(Ctrl()->Cursor, 2) << "a held page key stops";
    Press(DAXGUILDKEY_PAGE_DOWN);
    EXPECT_EQ(Ctrl()->Cursor, 0) << "a fresh press wraps";
    Press(DAXGUILDKEY_UP);
    EXPECT_EQ(Ctrl()->Cursor, 2);
    // A plain step up from row 2 would give 1; reaching 0 shows that the held modifier turned the
    // step into a page.
    Repeat(DAXGUILDKEY_UP, {DAXGUILDKEY_PAGE_MODIFIER});
    EXPECT_EQ(Ctrl()->Cursor, 0) << "the modifier pages";
}

TEST_F(FEmploy, ASortChoiceSetsTheKindAndRebuildsACancelDoesNot)
{
    Enter();
    ASSERT_FALSE(HasFatalFailure());
    struct FCase
    {
        int32 Chosen;
        int32 Kind;
        bool bRebuilt;
    };
    // The chosen menu row is not the sort kind itself: row 3 gives kind 10. The cases share one
    // open screen and must run in this order, as the cancel expects the 11 left by the case before
    // it.
    const FCase Cases[] = {{3, 10, true}, {0, 0, true}, {11, 11, true}, {-1, 11, false}};
    for (const FCase& Case : Cases)
    {
        // Starting from the last row makes the two outcomes differ: a rebuild puts the cursor back
        // to 0, a cancel leaves it at 2.
        Ctrl()->Cursor = 2;
        Press(DAXGUILDKEY_SORT);
        ASSERT_TRUE(Ctrl()->EmployFlags & DAXGUILDEMPLOY_SORT_OPEN);
        EXPECT_EQ(DaxPartyCallers_SortSetup().Rows, 12) << "a full, visited guild";
        EXPECT_FALSE(Ctrl()->IsPanelShown(DAXGUILDEMPLOY_PANEL_KEY_SIGNAL, DAXGUILDEMPLOY_LIST));
        const int32 Generation = Guild()->m_ListGeneration;
        DaxPartyCallers_AnswerSort(Case.Chosen);
        Tick();
        EXPECT_FALSE(Ctrl()->EmployFlags & DAXGUILDEMPLOY_SORT_OPEN);
        EXPECT_EQ(Guild()->m_EmploySortKind, Case.Kind) << Case.Chosen;
        EXPECT_EQ(Guild()->m_ListGeneration != Generation, Case.bRebuilt) << Case.Chosen;
        EXPECT_EQ(Ctrl()->Cursor, Case.bRebuilt ? 0 : 2) << Case.Chosen;
    }
}

TEST_F(FEmploy, TheUnitStatusScreenTakesTheListAndLeavesTheCursorOnItsLastUnit)
{
    Enter();
    ASSERT_FALSE(HasFatalFailure());
    UDaxMenuParty* Party = DaxMenuParty_Get();
    ASSERT_NE(Party, nullptr);
    Ctrl()->Cursor = 1;
    Press(DAXGUILDKEY_UNIT_STATUS);
    EXPECT_EQ(Ctrl()->CurrentState, DAXGUILDEMPLOY_UNIT_STATUS);
    UDaxMenuPartyUnitInfoBigCtrl* Big = Party->GetUnitInfoBigCtrl();
    ASSERT_NE(Big, nullptr);
    // The status screen receives the units in list order and starts at the cursor's row, so paging
    // there follows the list.
    EXPECT_EQ(Big->m_UnitIndices, (TArray<int32>{0, 1, 2}));
    EXPECT_EQ(Party->GetUnitInfoBigIndex(), 1);
    EXPECT_EQ(Big->m_Mode, 2);
    EXPECT_TRUE(Party->IsUnitInfoBigShown());
    EXPECT_FALSE(Ctrl()->IsPanelShown(DAXGUILDEMPLOY_PANEL_TITLE, DAXGUILDEMPLOY_UNIT_STATUS));
    // Paging is imitated by setting the current unit directly. On return the screen looks for that
    // unit in its list, and unit 2 is on row 2.
    Party->CurrentUnit = Big->m_UnitIndices[2]; // the player paged to the third unit
    Party->SetUnitInfoBigShown(0);
    Tick(2);
    EXPECT_EQ(Ctrl()->CurrentState, DAXGUILDEMPLOY_LIST);
    EXPECT_EQ(Ctrl()->Cursor, 2);
}

TEST_F(FEmploy, ClosingLetsGoOfTheDialogsAndTheMenuBackground)
{
    Enter();
    ASSERT_FALSE(HasFatalFailure());
    Press(DAXGUILDKEY_DECIDE);
    // The handle is copied before closing, so the dialog can be looked up afterwards without the
    // controller.
    const int32 Question = Ctrl()->ConfirmDialog;
    ASSERT_GT(Question, 0);
    Guild()->CloseAll();
    Tick(60);
    EXPECT_EQ(Windows->FindWindow<UPellConfirmDialogWindow>(Question), nullptr);
    EXPECT_EQ(Money(), 250);
    ASSERT_NE(Menus->GetMenuParty(), nullptr);
    EXPECT_FALSE(Menus->GetMenuParty()->IsUnitInfoSmallShown());
}
} // namespace
