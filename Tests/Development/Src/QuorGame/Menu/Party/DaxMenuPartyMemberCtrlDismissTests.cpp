// The member screen in the guild's mode: the dismissal's checks, its
// questions, the departure message, the dissolved union and the notices
// that open the union board, and the cursor afterwards.
#include "Tests/Development/Src/QuorGame/Menu/Party/DaxMenuPartyMemberCtrlTestKit.h"

using namespace MemberKit;

namespace
{
// Copies the array into a std::vector, so that EXPECT_EQ can compare a whole list with a braced
// one in a single check.
std::vector<int32> V(const TArray<int32>& L)
{
    return std::vector<int32>(L.begin(), L.end());
}

// The cases below pass Ask a position in the screen's lists, not a row number. Ordinary unions are
// listed before guests, and free units by sort order.
class DaxMenuPartyMemberDismissTest : public FDaxPartyMemberTest
{
protected:
    // Union 0: units 0 (leader), 1; union 1: unit 2; guest union 2: unit
    // 3; free units 4 and 5 (locked).
    void Standard()
    {
        // With these orders the lists hold unions 0, 1, 2 and free units 4, 5. Eve's order 1 puts
        // her before Fay's 2, so free index 1 is Fay, the locked one.
        Lay({{u"Aldo"}, {u"Bea"}, {u"Cid"}, {u"Dag"}, {u"Eve", 1}, {u"Fay", 2, false, true}},
            {{0, 0, {0, 1, -1, -1, -1}}, {0, 1, {2, -1, -1, -1, -1}}, {1, 2, {3, -1, -1, -1, -1}}});
    }
    // Decide at the cursor: the dismissal question's id (-1 none).
    int32 Ask(int32 Area, int32 Index, int32 Slot = 0)
    {
        // Place ends by emptying the sound record, so what Played() returns after Ask comes from
        // the decide key alone.
        Place(Area, Index, Slot);
        Press(DECIDE);
        return Member() ? Member()->m_DismissDialogId : -1;
    }
};
} // namespace

// A refusal must open no question, play its sound, show its guidance line and leave the party
// tables untouched.
TEST_F(DaxMenuPartyMemberDismissTest, RefusalsAndEmptySlots)
{
    struct FCase
    {
        const char* What;
        int32 Area, Index, Slot;
        std::vector<int32> Sounds;
        const char* Guidance;
    };
    // The empty slot differs from the other three: it expects no sound at all, only the guidance
    // line for an empty slot.
    const FCase Cases[] = {
        {"a guest union's member", DAXPARTYMEMBER_AREA_UNIONS, 2, 0, {118}, "guilds_dismiss_list_err0"},
        {"a member without a unit record",
         DAXPARTYMEMBER_AREA_UNIONS,
         1,
         1,
         {118},
         "guilds_dismiss_list_err1"},
        {"a unit that may not leave", DAXPARTYMEMBER_AREA_FREE, 1, 0, {118}, "guilds_dismiss_list_err0"},
        {"an empty member slot", DAXPARTYMEMBER_AREA_UNIONS, 0, 3, {}, "unit_list_empty"},
    };
    Standard();
    // Union 1's second slot names a unit beyond t_unit_param.
    *PartyData_Slot(*PartyData_Union(1), 1) = 40;
    // Opened after the slot was changed, so the screen builds its lists with the bad index 40 in
    // place; only rows 0 to 5 exist.
    UDaxMenuPartyMemberCtrl* M = Open(1);
    ASSERT_NE(M, nullptr);
    // Taken after the change as well, so the 40 belongs to the state that must be kept.
    const std::vector<uint8> Before = PartyBytes();
    for (const FCase& C : Cases)
    {
        // As no question opens, nothing has to be closed between cases and the next one can move
        // the cursor at once.
        EXPECT_EQ(Ask(C.Area, C.Index, C.Slot), -1) << C.What;
        EXPECT_EQ(Played(), C.Sounds) << C.What;
        EXPECT_EQ(Guidance(), C.Guidance) << C.What;
    }
    EXPECT_EQ(PartyBytes(), Before);
}

// Union 0 holds units in slots 0 and 1 only, so slot 1 shows the guide and slot 2 hides it.
TEST_F(DaxMenuPartyMemberDismissTest, KeyGuideHiddenOnAnEmptySlot)
{
    Standard();
    UDaxMenuPartyMemberCtrl* M = Open(1);
    ASSERT_NE(M, nullptr);
    Place(DAXPARTYMEMBER_AREA_UNIONS, 0, 1);
    EXPECT_EQ(M->m_Visibility[DAXPARTYMEMBER_PANEL_KEY_SIGNAL], 1);
    Place(DAXPARTYMEMBER_AREA_UNIONS, 0, 2);
    EXPECT_EQ(M->m_Visibility[DAXPARTYMEMBER_PANEL_KEY_SIGNAL], 0);
    M->SetMode(0);
    // Back on the occupied slot, so that a hidden guide can only come from the mode and not from
    // an empty slot.
    Place(DAXPARTYMEMBER_AREA_UNIONS, 0, 1);
    EXPECT_EQ(M->m_Visibility[DAXPARTYMEMBER_PANEL_KEY_SIGNAL], 0) << "the key guide is the guild's";
}

// A dialog result of 1 is the "no" here; the tests that go through with a dismissal answer 0.
TEST_F(DaxMenuPartyMemberDismissTest, DecliningChangesNothing)
{
    Standard();
    UDaxMenuPartyMemberCtrl* M = Open(1);
    ASSERT_NE(M, nullptr);
    const std::vector<uint8> Before = PartyBytes();
    const int32 Question = Ask(DAXPARTYMEMBER_AREA_UNIONS, 0, 1);
    ASSERT_GT(Question, 0);
    // Only the first sound is checked; others may follow it in the same press.
    EXPECT_EQ(Played().front(), 117);
    // The pending unit is a row of t_unit_param, here Bea in slot 1 of union 0, and not a cursor
    // position.
    EXPECT_EQ(M->m_PendingUnit, 1);
    Frame();
    EXPECT_EQ(Guidance(), "guilds_dismiss_list");
    AnswerDialog(Question, 1);
    Frames(2);
    EXPECT_EQ(M->m_DismissDialogId, -1);
    EXPECT_EQ(M->m_MemberLeftId, -1);
    EXPECT_EQ(PartyBytes(), Before);
}

// The check made before the question is not enough: the unit's state can change while the dialog
// is open, so the "yes" has to be checked again.
TEST_F(DaxMenuPartyMemberDismissTest, ARefusalAfterYesChangesNothing)
{
    Standard();
    UDaxMenuPartyMemberCtrl* M = Open(1);
    ASSERT_NE(M, nullptr);
    // Free index 0 is Eve, who is not locked yet, so the question does open.
    const int32 Question = Ask(DAXPARTYMEMBER_AREA_FREE, 0);
    ASSERT_GT(Question, 0);
    // The unit became locked while the question was open.
    const_cast<FPartyPcRow*>(PartyData_PcRow(4))->km_party_lock = 1;
    // PartyBytes covers t_unit_param and t_union_param. The lock lies in unit_battle_pc, outside
    // the comparison.
    const std::vector<uint8> Before = PartyBytes();
    AnswerDialog(Question, 0);
    Frames(2);
    EXPECT_EQ(M->m_MemberLeftId, -1) << "no message";
    EXPECT_EQ(PartyBytes(), Before);
}

TEST_F(DaxMenuPartyMemberDismissTest, AQuestionThatVanishedLetsTheScreenGoOn)
{
    Standard();
    UDaxMenuPartyMemberCtrl* M = Open(1);
    ASSERT_NE(M, nullptr);
    const int32 Question = Ask(DAXPARTYMEMBER_AREA_FREE, 0);
    ASSERT_GT(Question, 0);
    int32 Gone = Question;
    // The dialog goes without ever getting a result. A screen that waited only for an answer would
    // stay blocked here.
    Windows->DestroyWindow(Gone);
    Frames(5);
    EXPECT_EQ(M->m_DismissDialogId, -1);
    // Two units are free, so one step right from index 0 has a visible effect.
    Press(RIGHT);
    EXPECT_EQ(M->m_FreeCursor, 1) << "the screen takes keys again";
}

TEST_F(DaxMenuPartyMemberDismissTest, AMemberLeavesWithAMessageNamingIt)
{
    Standard();
    UDaxMenuPartyMemberCtrl* M = Open(1);
    ASSERT_NE(M, nullptr);
    // A failed ASSERT inside AnswerDialog returns from that helper only, not from the test. The
    // ASSERT on the message id below is what stops the test if no question came up.
    AnswerDialog(Ask(DAXPARTYMEMBER_AREA_UNIONS, 0, 1), 0);
    ASSERT_GT(M->m_MemberLeftId, 0);
    EXPECT_EQ(NameParameter(), "Bea");
    EXPECT_EQ(PartyData_Character(1)->km_is_party_member, 0);
    // With three unions listed, this key would move the cursor to 1 if the screen took it.
    Press(RIGHT);
    EXPECT_EQ(M->m_UnionCursor, 0) << "no keys while the message is open";
    Dismiss(M->m_MemberLeftId);
    EXPECT_EQ(M->m_MemberLeftId, -1);
    // The total counts guests and free units too: six units less Bea leaves Aldo, Cid, Dag, Eve
    // and Fay. Bea leaves the party and does not become a free unit.
    EXPECT_EQ(M->m_MemberTotal, 4 + 1);
    EXPECT_EQ(M->m_CursorArea, DAXPARTYMEMBER_AREA_UNIONS);
    EXPECT_EQ(M->CurrentState, DAXPARTYMEMBER_STATE_BROWSE);
}

TEST_F(DaxMenuPartyMemberDismissTest, TheOnlyFreeUnitLeavingPutsTheCursorOnUnionZero)
{
    Lay({{u"Aldo"}, {u"Bea"}, {u"Eve"}}, {{0, 0, {0, -1, -1, -1, -1}}, {0, 1, {1, -1, -1, -1, -1}}});
    UDaxMenuPartyMemberCtrl* M = Open(1);
    ASSERT_NE(M, nullptr);
    // Leaves union cursor 1 and slot 3 behind. Moving to the free area does not touch them, so the
    // zeros expected below prove a real reset and not just untouched start values.
    Place(DAXPARTYMEMBER_AREA_UNIONS, 1, 3);
    AnswerDialog(Ask(DAXPARTYMEMBER_AREA_FREE, 0), 0);
    EXPECT_EQ(NameParameter(), "Eve");
    Dismiss(M->m_MemberLeftId);
    EXPECT_TRUE(M->m_FreeList.empty());
    EXPECT_EQ(M->m_CursorArea, DAXPARTYMEMBER_AREA_UNIONS);
    EXPECT_EQ(M->m_UnionCursor, 0);
    EXPECT_EQ(M->m_MemberSlot, 0);
    EXPECT_EQ(M->m_SelectedUnit, 0);
}

// Slot 0 is the leader's. The first "yes" opens a second question instead of the departure
// message, and only the second "yes" changes the party.
TEST_F(DaxMenuPartyMemberDismissTest, ALeaderNeedsTwoYeses)
{
    Standard();
    UDaxMenuPartyMemberCtrl* M = Open(1);
    ASSERT_NE(M, nullptr);
    const std::vector<uint8> Before = PartyBytes();
    AnswerDialog(Ask(DAXPARTYMEMBER_AREA_UNIONS, 1, 0), 0);
    ASSERT_GT(M->m_LeaderDialogId, 0) << "the second question";
    Frame();
    EXPECT_EQ(Guidance(), "guilds_dismiss_leader_confirm");
    AnswerDialog(M->m_LeaderDialogId, 1);
    Frames(2);
    EXPECT_EQ(M->m_LeaderDialogId, -1);
    EXPECT_EQ(M->m_LeaderLeftId, -1);
    EXPECT_EQ(PartyBytes(), Before) << "declining the second question changes nothing";

    // Both yeses: union 1 (the second listed) is dissolved, the cursor
    // goes back one union.
    AnswerDialog(Ask(DAXPARTYMEMBER_AREA_UNIONS, 1, 0), 0);
    AnswerDialog(M->m_LeaderDialogId, 0);
    ASSERT_GT(M->m_LeaderLeftId, 0);
    EXPECT_EQ(NameParameter(), "Cid");
    Dismiss(M->m_LeaderLeftId);
    // Union 0 is still there, so no notice follows. A guest union would not count, as the next
    // test shows.
    EXPECT_EQ(M->m_UnionNoticeId, -1) << "an ordinary union remains";
    EXPECT_EQ(PartyData_Union(1)->km_enable, 0);
    EXPECT_EQ(M->m_UnionCursor, 0);
    EXPECT_EQ(M->CurrentState, DAXPARTYMEMBER_STATE_BROWSE);
}

TEST_F(DaxMenuPartyMemberDismissTest, DissolvingTheOnlyOrdinaryUnionSendsThePlayerToTheUnionBoard)
{
    // The guest union has the lower order, 0 against 3, yet is listed last, so list index 0 is
    // still the ordinary union in row 0.
    Lay({{u"Aldo"}, {u"Bea"}, {u"Dag"}, {u"Eve"}}, {{0, 3, {0, 1, -1, -1, -1}}, {1, 0, {2, -1, -1, -1, -1}}});
    UDaxMenuPartyMemberCtrl* M = Open(1);
    ASSERT_NE(M, nullptr);
    AnswerDialog(Ask(DAXPARTYMEMBER_AREA_UNIONS, 0, 0), 0);
    AnswerDialog(M->m_LeaderDialogId, 0);
    Dismiss(M->m_LeaderLeftId);
    // Only the guest union is left, which is not enough to go on without the notice.
    ASSERT_GT(M->m_UnionNoticeId, 0);
    Dismiss(M->m_UnionNoticeId);
    Frame();
    EXPECT_EQ(M->CurrentState, DAXPARTYMEMBER_STATE_UNION_BOARD);
    ASSERT_GT(Party->UnionBoardCtrlId, 0) << "the union board opened";

    // Closing the board must bring the screen back to browsing with fresh lists, since unions may
    // have changed there.
    Party->SetUnionBoardOpen(0);
    Frames(3);
    EXPECT_EQ(M->CurrentState, DAXPARTYMEMBER_STATE_BROWSE);
    EXPECT_EQ(V(M->m_UnionList), std::vector<int32>{1}) << "the lists rebuilt: the guest union alone";
}

// Mira sits in slot 1 of the union whose leader goes, so dissolving it leaves her free. Her
// must-join flag brings up the notice although union 0 remains.
TEST_F(DaxMenuPartyMemberDismissTest, AMustJoinUnitLeftFreeIsNamed)
{
    Lay({{u"Aldo"}, {u"Bea"}, {u"Cid"}, {u"Mira", 0, true}},
        {{0, 0, {0, 1, -1, -1, -1}}, {0, 1, {2, 3, -1, -1, -1}}});
    UDaxMenuPartyMemberCtrl* M = Open(1);
    ASSERT_NE(M, nullptr);
    AnswerDialog(Ask(DAXPARTYMEMBER_AREA_UNIONS, 1, 0), 0);
    AnswerDialog(M->m_LeaderDialogId, 0);
    Dismiss(M->m_LeaderLeftId);
    ASSERT_GT(M->m_UnionNoticeId, 0);
    // The name parameter is shared by the messages, so by now it must hold Mira and no longer the
    // leader who left.
    EXPECT_EQ(NameParameter(), "Mira");
    EXPECT_EQ(PartyData_Union(0)->km_menu_sort_id, 0) << "the ordinary unions numbered anew";
}

// The mode is set by hand here, so only the closing is checked; the return to the guild's own menu
// is covered in the guild tests.
TEST_F(DaxMenuPartyMemberDismissTest, CancelGoesBackToTheGuild)
{
    Standard();
    UDaxMenuPartyMemberCtrl* M = Open(1);
    ASSERT_NE(M, nullptr);
    Press(CANCEL);
    EXPECT_EQ(Played(), std::vector<int32>{119});
    EXPECT_EQ(Party->MemberCtrlId, -1);
}
