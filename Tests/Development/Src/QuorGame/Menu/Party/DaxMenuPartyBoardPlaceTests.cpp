// The union board's member placement: the battle limits worked out for each
// position, where the candidate cursor starts, the preview of the candidate
// in the union rows (trimmed to the limits, trading places with a unit
// placed later), deciding, refusing, stepping back, the restore from the
// snapshot, the special formation notices and the tutorials shown once.
#include "Development/Src/QuorGame/Battle/Debug/DebugWork.h"
#include "Tests/Development/Src/QuorGame/Menu/Party/DaxMenuPartyBoardTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

IMPLEMENT_CLASS(APellTestPauseController)

using namespace BoardKit;

namespace
{
// A set bit means that tutorial has already been shown. With all four set no tutorial window opens
// to hold back the keys; a test about tutorials clears the bits it needs.
constexpr uint32 ALL_TUTORIALS = DAXPARTYBOARD_TUTORIAL_FORMATION | DAXPARTYBOARD_TUTORIAL_PLACE_1 |
                                 DAXPARTYBOARD_TUTORIAL_PLACE_2 | DAXPARTYBOARD_TUTORIAL_SPECIAL;
using FSlots = std::array<int32, 5>;
// -1 stands for an empty slot in a union row, and for the leave-empty entry in the candidate list.
constexpr FSlots NONE = {-1, -1, -1, -1, -1};

// The strip: unions 0 and 1, the empty rows 3 and 4, the special union 2.
constexpr int32 STRIP_FIRST_EMPTY = 2;
// A union row, not a place in the strip: entry 2 of the strip is row 3. OpenCommands takes the
// strip entry, while Slots, Union and Place take the row.
constexpr int32 EMPTY_UNION = 3;
} // namespace

// Drives the real board with key presses and frames, then reads the union rows directly. This
// works because the preview writes the candidate into the live row before anything is decided. The
// helpers end on a settled board, so a test can press the next key at once.
class FBoardPlace : public FDaxPartyBoardTest
{
protected:
    void SetUp() override
    {
        FDaxPartyBoardTest::SetUp();
        // A fatal assertion in the base SetUp returns only from that function, so it has to be
        // looked for here before the sheets and the menu are used.
        ASSERT_FALSE(HasFatalFailure());
        PlaceLabels();
        // The forced formation lives in the debug script, outside the fixture, and would carry
        // over into the next test. It is kept here and put back in TearDown; between the two it is
        // -1 unless a test sets a formation.
        SavedForced = DebugScript_GetForcedJinEnhance();
        DebugScript_SetForcedJinEnhance(-1);
        Menu->m_TutorialFlags = ALL_TUTORIALS;
    }
    void TearDown() override
    {
        DebugScript_SetForcedJinEnhance(SavedForced);
        FDaxPartyBoardTest::TearDown();
    }

    // The kit's labels and the placement's own, each reading as its label.
    void PlaceLabels()
    {
        // As each row's text is its own label, a test can compare GuidanceLine() with a label such
        // as "leader_select" and need not know the wording. A label that the board newly uses has
        // to be added to these lists.
        const TCHAR* Help[] = {TEXT("ptm_union_board"), TEXT("union_member_list"), TEXT("make_union"),
                               TEXT("make_union_err0"), TEXT("make_union_err1"), TEXT("check_union_member"),
                               TEXT("change_formation"), TEXT("change_union_member"), TEXT("disband_union"),
                               TEXT("formation_select"), TEXT("usort_destination_select"),
                               TEXT("confirm_disband_union"), TEXT("member_select_skip"),
                               TEXT("member_select_unit_max"), TEXT("member_select_leader_max"),
                               TEXT("member_select_must_unit"), TEXT("leader_select"), TEXT("member_select_2"),
                               TEXT("member_select_3"), TEXT("member_select_4"), TEXT("member_select_5")};
        LabelRows(QuorPlanSheet::msg_active_help, std::begin(Help), std::end(Help));
        const TCHAR* Messages[] = {TEXT("uboard_no_union"), TEXT("uboard_must_unit"), TEXT("uboard_sp_formation"),
                                   TEXT("ttrl_MENU_formation_select"), TEXT("ttrl_MENU_special_formation"),
                                   TEXT("ttrl_MENU_unit_place_1"), TEXT("ttrl_MENU_unit_place_2")};
        LabelRows(QuorPlanSheet::msg_system_message, std::begin(Messages), std::end(Messages));
    }

    // Frames until the board takes keys again: no state change pending, the
    // candidate list open in placement and no tutorial up.
    void SettlePlace()
    {
        // The bound keeps a board that never settles from hanging the program. Running out of
        // frames is no failure here, so the caller's own expectations have to show it.
        for (int32 I = 0; I < 150; ++I)
        {
            // Looked up again on each pass, because a frame may close the board; the loop then
            // ends without touching it.
            UDaxMenuPartyUnionBoardCtrl* B = Board();
            if (!B)
                return;
            // m_bRefresh stands for a preview not yet run. Reading the union row before it has run
            // would show the previous candidate.
            const bool bIdle = B->CurrentState == B->RequestedState && !B->m_bRefresh;
            const bool bList = B->CurrentState != DAXPARTYBOARD_STATE_PLACEMENT ||
                               B->IsPanelOpen(DAXPARTYBOARD_PANEL_RESERVE_SELECT);
            // The helper only waits for tutorials and notices, it does not close them. With one on
            // the screen it uses up all 150 frames, so tests that expect a window use Press and
            // Frame instead of Key.
            if (bIdle && bList && B->m_TutorialWindow < 0 && B->m_SpecialNoticeWindow < 0 &&
                B->m_SpecialNoticeAfterRestore < 0)
                return;
            Frame();
        }
    }
    void Key(uint8 K)
    {
        // The result is dropped on purpose: the call clears the sounds heard so far, so that the
        // next Played() tells only of this key.
        Played();
        Press(K);
        SettlePlace();
    }
    // The board in placement on a new union (the empty row 3), after the
    // formation list when it is offered.
    UDaxMenuPartyUnionBoardCtrl* MakeUnion(bool bPickSecondFormation = false)
    {
        if (!OpenCommands(STRIP_FIRST_EMPTY, 0))
            return nullptr;
        Push(DECIDE);
        // The formation list comes up only when there is a choice; with a single formation the
        // command leads straight to placement. Both ways end in the same state for the caller.
        if (Board() && Board()->CurrentState == DAXPARTYBOARD_STATE_FORMATION)
        {
            // One step down from the first entry chooses formation 1, the value the cancel cases
            // later look for in km_jin_id.
            if (bPickSecondFormation)
                Push(DOWN);
            Push(DECIDE);
        }
        SettlePlace();
        return Board();
    }
    // The board in placement on the members of the strip's entry.
    UDaxMenuPartyUnionBoardCtrl* ChangeMembers(int32 Entry = 0)
    {
        // Commands of a formed union: check, formation, members, disband.
        if (!OpenCommands(Entry, 2))
            return nullptr;
        Push(DECIDE);
        SettlePlace();
        return Board();
    }
    // The candidate cursor put on Unit (-1: the leave-empty entry) and the
    // preview run.
    void Choose(int32 Unit)
    {
        // Sets the cursor field directly instead of stepping there with keys, so it does not
        // depend on the order of the list. The preview runs only when m_bRefresh is set, hence the
        // flag and the frame after it. A missing candidate fails the test but returns only from
        // this helper; the test goes on.
        UDaxMenuPartyUnionBoardCtrl* B = Board();
        ASSERT_NE(B, nullptr);
        auto It = std::find(B->m_ReserveList.begin(), B->m_ReserveList.end(), Unit);
        ASSERT_NE(It, B->m_ReserveList.end()) << "no candidate " << Unit;
        B->m_ReserveCursor = int32(It - B->m_ReserveList.begin());
        B->m_bRefresh = true;
        Frame();
        SettlePlace();
    }
    FSlots Slots(int32 U)
    {
        const auto M = Members(U);
        return {M[0], M[1], M[2], M[3], M[4]};
    }
    // Puts a whole row in place before the board opens, so that the board's snapshot already holds
    // it. The old members are freed first, while the row still names them; once the slots are
    // cleared they could no longer be found.
    void Place(int32 U, const FSlots& With)
    {
        for (int32 M : Members(U))
            if (M >= 0)
                Unit(M).km_union_id = s_char(-1);
        // All five slots are emptied before the first new one is written, so a unit that moves to
        // another slot never stands in the row twice.
        for (int32 Slot = 0; Slot < 5; ++Slot)
            SetMember(U, Slot, -1);
        for (int32 Slot = 0; Slot < 5; ++Slot)
            SetMember(U, Slot, With[size_t(Slot)]);
    }
    bool HasSound(const std::vector<int32>& Sounds, int32 N) const
    {
        return std::find(Sounds.begin(), Sounds.end(), N) != Sounds.end();
    }

    int32 SavedForced = -1;
};

// ---- Entry and the start of each position ----

TEST_F(FBoardPlace, MakingAUnionStartsAtTheLeaderWithTheFirstCandidatePreviewed)
{
    UDaxMenuPartyUnionBoardCtrl* B = MakeUnion();
    ASSERT_NE(B, nullptr);
    ASSERT_EQ(B->CurrentState, DAXPARTYBOARD_STATE_PLACEMENT);
    EXPECT_EQ(B->GetCursorUnion(), EMPTY_UNION);
    EXPECT_EQ(B->m_PlacePos, 0);
    // At the leader's place there is no leave-empty entry.
    EXPECT_EQ(B->m_ReserveList, Candidates);
    EXPECT_EQ(B->m_ReserveCursor, 0);
    // Unit 6 is in the row although no key has decided it: entering a position previews the entry
    // under the cursor at once.
    EXPECT_EQ(Slots(EMPTY_UNION), (FSlots{6, -1, -1, -1, -1}));
    EXPECT_TRUE(B->m_BoardFlags & DAXPARTYBOARD_LEADER_FITS);
    EXPECT_TRUE(B->m_BoardFlags & DAXPARTYBOARD_UNIT_FITS);
    EXPECT_EQ(GuidanceLine(), "leader_select");
}

// Deciding position 0 takes the leader out of the list and keeps the order of the rest: 0, 1, 5,
// 6, 4, 7 becomes 1, 5, 6, 4, 7, with -1 added at the end. Units 1 and 5 lead because the snapshot
// holds them.
TEST_F(FBoardPlace, LaterPositionsListTheUnionsLaterMembersSnapshotFirstAndTheEmptyEntryLast)
{
    Place(0, {0, 1, 5, -1, -1});
    UDaxMenuPartyUnionBoardCtrl* B = ChangeMembers();
    ASSERT_NE(B, nullptr);
    // Position 0: the members and the free units by sort order, the
    // snapshot's members moved to the front.
    EXPECT_EQ(B->m_ReserveList, (TArray<int32>{0, 1, 5, 6, 4, 7}));
    Key(DECIDE);
    ASSERT_EQ(B->m_PlacePos, 1);
    EXPECT_EQ(B->m_ReserveList, (TArray<int32>{1, 5, 6, 4, 7, -1}));
    EXPECT_EQ(B->GetCursorCandidate(), 1) << "the unit already at the position";
}

// The flags of a position against the battle limits; the union 0 of the
// kit holds leader 0 and trooper 1, union 1 leader 2 (the special union is
// not counted: leaders in unions 2, units 3).
TEST_F(FBoardPlace, PreparedPositionWeighsOneMoreUnitAgainstTheBattleLimits)
{
    struct FCase
    {
        int32 Pos, Leaders, Units;
        bool bLeaderFits, bUnitFits;
    };
    // Members at the position and after it are not counted, and the candidate adds one. Position 1
    // with limits 2/10: leaders 0 and 2 plus one make 3, over 2, so only the leader flag falls.
    // Position 2 with 4/3: three units plus one make 4, over 3, and both flags fall even though
    // three leaders would be within 4.
    const FCase Cases[] = {
        {0, 2, 10, true, true},  // the leader's own place does not count
        {0, 1, 10, false, true}, // 1 other + 1 over 1
        {0, 4, 1, false, false}, // 1 other + 1 over 1 unit clears both
        {0, 4, 2, true, true},
        {1, 2, 10, false, true}, // the leader stays counted from position 1
        {1, 4, 3, true, true},   // the trooper at 1 does not count
        {2, 4, 4, true, true},
        {2, 4, 3, false, false}, // all three count from position 2
    };
    UDaxMenuPartyUnionBoardCtrl* B = ChangeMembers();
    ASSERT_NE(B, nullptr);
    ASSERT_EQ(Slots(0), (FSlots{0, 1, -1, -1, -1}));
    for (const FCase& C : Cases)
    {
        SetLimits(UNION_MAX, C.Leaders, C.Units);
        B->m_PlacePos = C.Pos;
        // m_PlaceRows keeps, for each position, the union's row as it stood when that position
        // began. It is filled by hand here because the case jumps to the position without deciding
        // the ones before it.
        B->m_PlaceRows[size_t(C.Pos)] = Slots(0);
        B->PreparePosition();
        EXPECT_EQ((B->m_BoardFlags & DAXPARTYBOARD_LEADER_FITS) != 0, C.bLeaderFits)
            << C.Pos << " " << C.Leaders << "/" << C.Units;
        EXPECT_EQ((B->m_BoardFlags & DAXPARTYBOARD_UNIT_FITS) != 0, C.bUnitFits)
            << C.Pos << " " << C.Leaders << "/" << C.Units;
        EXPECT_TRUE(B->m_BoardFlags & DAXPARTYBOARD_RESERVE_FOCUS);
        EXPECT_TRUE(B->m_bRefresh);
    }
}

// Calls PreparePosition directly with made-up rows and lists, so each rule for the starting cursor
// is tried alone, without playing through the earlier positions.
TEST_F(FBoardPlace, CursorStartFollowsTheRowTheUnionAndTheLimits)
{
    struct FCase
    {
        const char* What;
        int32 Pos;
        FSlots Row;
        bool bExisting;
        std::vector<int32> List;
        int32 Leaders, Units;
        int32 Cursor;
    };
    // Cursor is an index into List, not a unit. Row {0, 5, -1, 6, -1} at position 2 with list 6,
    // 4, 7, -1: unit 6 already stands in slot 3, so the start is index 1, unit 4. With 6 and 4
    // both placed later, the start falls to the leave-empty entry at index 2. A unit already at
    // the position keeps the cursor even when no further leader fits.
    const FCase Cases[] = {
        {"the unit at the position", 1, {0, 5, -1, -1, -1}, false, {6, 4, 5, -1}, 9, 20, 2},
        {"leader place, nobody there", 0, NONE, false, {6, 4, 7}, 9, 20, 0},
        {"changing members: leave empty", 2, {0, 5, -1, -1, -1}, true, {6, 4, -1}, 9, 20, 2},
        {"previous position empty", 2, {0, -1, -1, -1, -1}, false, {6, 4, -1}, 9, 20, 2},
        {"skips a unit placed later", 2, {0, 5, -1, 6, -1}, false, {6, 4, 7, -1}, 9, 20, 1},
        {"last position: first candidate", 4, {0, 5, 6, 7, -1}, false, {4, 6, -1}, 9, 20, 0},
        {"every candidate placed later", 1, {0, -1, 6, 4, -1}, false, {6, 4, -1}, 9, 20, 2},
        {"one entry", 2, {0, 5, -1, -1, -1}, false, {-1}, 9, 20, 0},
        {"no unit fits", 1, {0, -1, -1, -1, -1}, false, {6, 4, -1}, 9, 3, 2},
        {"new union, no leader fits", 1, {0, -1, -1, -1, -1}, false, {6, 4, -1}, 2, 20, 2},
        {"changing members, no leader fits", 1, {0, 5, -1, -1, -1}, true, {6, 4, 5, -1}, 2, 20, 2},
    };
    UDaxMenuPartyUnionBoardCtrl* B = ChangeMembers();
    ASSERT_NE(B, nullptr);
    for (const FCase& C : Cases)
    {
        SetLimits(UNION_MAX, C.Leaders, C.Units);
        // Enable in the snapshot is what tells a union being changed (1) from one being made (0).
        B->m_Snapshot.Enable = C.bExisting ? 1 : 0;
        B->m_PlacePos = C.Pos;
        B->m_PlaceRows[size_t(C.Pos)] = C.Row;
        B->m_ReserveList.assign(C.List.begin(), C.List.end());
        B->m_ReserveCursor = 1;
        B->PreparePosition();
        EXPECT_EQ(B->m_ReserveCursor, C.Cursor) << C.What;
    }
}

// ---- Deciding and refusing ----

TEST_F(FBoardPlace, OneLeaderShortOfTheLimitAcceptsTheLeaderThenStartsOnLeaveEmpty)
{
    // Leaders 0 and 2 plus the new leader 4 make exactly 3, so 4 is accepted. At position 1 one
    // more would make 4, over the limit, and the cursor starts on the last entry, leave empty.
    SetLimits(UNION_MAX, 3, 10); // two leaders in ordinary unions
    UDaxMenuPartyUnionBoardCtrl* B = MakeUnion();
    ASSERT_NE(B, nullptr);
    Choose(4);
    Key(DECIDE);
    ASSERT_EQ(B->m_PlacePos, 1);
    EXPECT_EQ(Slots(EMPTY_UNION)[0], 4);
    EXPECT_EQ(B->GetCursorCandidate(), -1);
    EXPECT_EQ(B->m_ReserveCursor, int32(B->m_ReserveList.size()) - 1);
    EXPECT_EQ(GuidanceLine(), "member_select_skip");
}

// Slot1 is what the preview shows at position 1: the candidate, or -1 when it is held back. A
// refusal plays 224 and stays at position 1; an accepted choice plays 130 and moves on to position
// 2.
struct FRefuseCase
{
    int32 Leaders, Units;
    int32 Candidate;
    const char* Line;
    int32 Slot1;
    int32 Sound;
    int32 PosAfter;
};
class FBoardPlaceRefuse : public FBoardPlace, public ::testing::WithParamInterface<FRefuseCase>
{
};

// A new union led by 4; then the candidate at position 1.
TEST_P(FBoardPlaceRefuse, ACandidateOverALimitIsPreviewedWithoutItAndRefused)
{
    const FRefuseCase& C = GetParam();
    SetLimits(UNION_MAX, C.Leaders, C.Units);
    UDaxMenuPartyUnionBoardCtrl* B = MakeUnion();
    ASSERT_NE(B, nullptr);
    Choose(4);
    Key(DECIDE);
    ASSERT_EQ(B->m_PlacePos, 1);
    Choose(C.Candidate);
    EXPECT_EQ(GuidanceLine(), C.Line);
    EXPECT_EQ(Slots(EMPTY_UNION)[1], C.Slot1);
    Key(DECIDE);
    EXPECT_TRUE(HasSound(Played(), C.Sound));
    EXPECT_EQ(B->m_PlacePos, C.PosAfter);
}
// With 4 as the new leader, the unions hold leaders 0, 2 and 4 and units 0, 1, 2 and 4. Limits
// 3/10: leader 7 would be the fourth of 3. Limits 4/4: unit 6 would be the fifth of 4. Limits
// 4/10: leader 7 is the fourth of 4 and passes.
INSTANTIATE_TEST_SUITE_P(Limits, FBoardPlaceRefuse,
                         ::testing::Values(FRefuseCase{3, 10, 7, "member_select_leader_max", -1, 224, 1},
                                           FRefuseCase{4, 4, 6, "member_select_unit_max", -1, 224, 1},
                                           FRefuseCase{4, 10, 7, "member_select_2", 7, 130, 2},
                                           // a trooper needs no room for a leader
                                           FRefuseCase{3, 10, 5, "member_select_2", 5, 130, 2}));

struct FTrimCase
{
    const char* What;
    int32 Leaders, Units;
    int32 Candidate;
    FSlots After;
};
class FBoardPlaceTrim : public FBoardPlace, public ::testing::WithParamInterface<FTrimCase>
{
};

// Union 0 as [0, -, 1, 7, -]: leaders 0, 7, 2 and trooper 1 in unions;
// the candidate previewed at position 1.
TEST_P(FBoardPlaceTrim, PreviewRemovesLaterMembersUntilTheUnionFitsTheLimits)
{
    const FTrimCase& C = GetParam();
    // Wide limits until position 1 has begun, so that the row kept for that position is whole. The
    // case's tight limits are set after that and act on the next preview.
    SetLimits(UNION_MAX, 9, 10);
    Place(0, {0, -1, 1, 7, -1});
    UDaxMenuPartyUnionBoardCtrl* B = ChangeMembers();
    ASSERT_NE(B, nullptr);
    Key(DECIDE);
    ASSERT_EQ(B->m_PlacePos, 1);
    SetLimits(UNION_MAX, C.Leaders, C.Units);
    Choose(C.Candidate);
    EXPECT_EQ(Slots(0), C.After) << C.What;
    // Both flags stand after the trimming: room was made among the later members, so the candidate
    // itself can be decided.
    EXPECT_TRUE(B->m_BoardFlags & DAXPARTYBOARD_LEADER_FITS) << C.What;
    EXPECT_TRUE(B->m_BoardFlags & DAXPARTYBOARD_UNIT_FITS) << C.What;
    // The next preview starts again from the row as the position began.
    Choose(-1);
    EXPECT_EQ(Slots(0), (FSlots{0, -1, 1, 7, -1})) << C.What;
}
// Leader limit 3: 0, 2, 7 and the new 4 make four, so leader 7 in slot 3 goes, while trooper 1
// before it stays because removing it would free no leader's place. Unit limit 4: 0, 1, 7, 2 and
// the new 6 make five, so the first later member, 1 in slot 2, goes and 7 stays.
INSTANTIATE_TEST_SUITE_P(
    Limits, FBoardPlaceTrim,
    ::testing::Values(FTrimCase{"a leader too many: the later leader goes", 3, 10, 4, {0, 4, 1, -1, -1}},
                      FTrimCase{"a unit too many: the first later unit goes", 9, 4, 6, {0, 6, -1, 7, -1}},
                      FTrimCase{"within both limits nothing goes", 9, 10, 4, {0, 4, 1, 7, -1}}));

TEST_F(FBoardPlace, ChoosingAUnitPlacedLaterSwapsTheTwoAndCancelGoesBackOnePosition)
{
    Place(0, {0, 1, 5, -1, 7});
    UDaxMenuPartyUnionBoardCtrl* B = ChangeMembers();
    ASSERT_NE(B, nullptr);
    // The cursor starts on the unit already at the position, so two plain decisions keep 0 and 1
    // as they are and lead to position 2.
    Key(DECIDE);
    Key(DECIDE);
    ASSERT_EQ(B->m_PlacePos, 2);
    EXPECT_EQ(B->GetCursorCandidate(), 5);
    Choose(7);
    // Unit 7 comes from slot 4 to slot 2, and the 5 it displaces takes slot 4, so neither unit is
    // lost or doubled.
    EXPECT_EQ(Slots(0), (FSlots{0, 1, 7, -1, 5}));
    Key(DECIDE);
    ASSERT_EQ(B->m_PlacePos, 3);
    Choose(6);
    EXPECT_EQ(Slots(0), (FSlots{0, 1, 7, 6, 5}));
    // Cancel undoes only the 6 previewed at position 3. The swap decided at position 2 remains, so
    // the cursor returns to 7, the unit now standing there.
    Key(CANCEL);
    EXPECT_EQ(B->m_PlacePos, 2);
    // As it stood when position 3 began, not the snapshot.
    EXPECT_EQ(Slots(0), (FSlots{0, 1, 7, -1, 5}));
    EXPECT_EQ(B->GetCursorCandidate(), 7);
    EXPECT_EQ(B->CurrentState, DAXPARTYBOARD_STATE_PLACEMENT);
}

TEST_F(FBoardPlace, LeavingAPositionEmptyKeepsItEmpty)
{
    UDaxMenuPartyUnionBoardCtrl* B = MakeUnion();
    ASSERT_NE(B, nullptr);
    Choose(4);
    Key(DECIDE);
    // Chosen outright, because position 1 of a new union may begin with a candidate already
    // previewed in the slot.
    Choose(-1);
    EXPECT_EQ(Slots(EMPTY_UNION), (FSlots{4, -1, -1, -1, -1}));
    Key(DECIDE);
    ASSERT_EQ(B->m_PlacePos, 2);
    EXPECT_EQ(Slots(EMPTY_UNION), (FSlots{4, -1, -1, -1, -1}));
}

TEST_F(FBoardPlace, NothingLeftToChooseAfterTheLeaderFormsTheUnion)
{
    SetLimits(UNION_MAX, 6, 10);
    // Units 5, 6 and 7 join leader 2, and union 0 holds 0 and 1, so 4 is the only free unit. The
    // limits are wide, so it is the lack of candidates that ends the placement and not a limit.
    FormUnion(1, {2, 5, 6, 7}, 0, 1);
    UDaxMenuPartyUnionBoardCtrl* B = MakeUnion();
    ASSERT_NE(B, nullptr);
    EXPECT_EQ(B->m_ReserveList, (TArray<int32>{4}));
    // After this key only the leave-empty entry would remain for position 1, so the board forms
    // the union with its leader alone and does not ask for the other four places.
    Key(DECIDE);
    EXPECT_EQ(Slots(EMPTY_UNION), (FSlots{4, -1, -1, -1, -1}));
    EXPECT_EQ(B->CurrentState, DAXPARTYBOARD_STATE_UNIONS) << "through the special check";
    EXPECT_EQ(B->GetCursorUnion(), EMPTY_UNION);
    EXPECT_EQ(B->m_FormedUnionCount, 3);
    EXPECT_EQ(B->m_UnionList[2], EMPTY_UNION);
}

TEST_F(FBoardPlace, DecidingTheLastPositionFormsTheUnionAndGuidanceNamesEachPosition)
{
    Place(0, {0, 1, 5, 6, 7});
    UDaxMenuPartyUnionBoardCtrl* B = ChangeMembers();
    ASSERT_NE(B, nullptr);
    // The leader's place of union 0 reads "member_select_must_unit", where a new union reads
    // "leader_select". For positions 1 to 4 the number in the label is the position plus one.
    const char* Lines[] = {"member_select_must_unit", "member_select_2", "member_select_3", "member_select_4",
                           "member_select_5"};
    for (int32 Pos = 0; Pos < 5; ++Pos)
    {
        ASSERT_EQ(B->m_PlacePos, Pos);
        EXPECT_EQ(GuidanceLine(), Lines[Pos]);
        Key(DECIDE);
    }
    EXPECT_EQ(B->CurrentState, DAXPARTYBOARD_STATE_UNIONS);
    EXPECT_EQ(Slots(0), (FSlots{0, 1, 5, 6, 7}));
    EXPECT_TRUE(B->m_BoardFlags & DAXPARTYBOARD_LEADER_FITS) << "set on leaving";
}

TEST_F(FBoardPlace, CursorKeysStepWrapOnAFreshPressAndPageByFour)
{
    // Only the leader stays, which frees unit 1 as well and makes the list long enough for a page
    // step.
    Place(0, {0, -1, -1, -1, -1});
    UDaxMenuPartyUnionBoardCtrl* B = ChangeMembers();
    ASSERT_NE(B, nullptr);
    Key(DECIDE);
    // Position 1: six entries (6, 4, 7, 5, 1 ... as sorted) and leave empty.
    const int32 Count = int32(B->m_ReserveList.size());
    // A page is four entries, so a page from index 0 needs an index 4 to land on.
    ASSERT_GE(Count, 5);
    struct FCaseMove
    {
        int32 From;
        uint8 Key;
        bool bFresh, bPage;
        int32 To;
        int32 Sound;
    };
    // A step past either end wraps on a fresh press, but a held key stops there. A page stops at
    // the end and does not wrap: with six entries, from index 4 it goes to 5, not to 8 or round to
    // 2. Sound -1 means the sound is not looked at.
    const FCaseMove Moves[] = {
        {0, NEXT, true, false, 1, 129},         {0, PREV, true, false, Count - 1, 129},
        {0, PREV, false, false, 0, -1},         {Count - 1, NEXT, false, false, Count - 1, -1},
        {Count - 1, NEXT, true, false, 0, 129}, {0, NEXT, true, true, 4, 135},
        {Count - 2, NEXT, true, true, Count - 1, 135},
    };
    for (const FCaseMove& M : Moves)
    {
        B->m_ReserveCursor = M.From;
        Played();
        // The modifier counts as held only during this one key. It is let go before settling, so
        // that it does not act on the frames that follow.
        Held = M.bPage ? std::set<uint8>{MODIFIER} : std::set<uint8>{};
        if (M.bFresh)
            Press(M.Key);
        else
            Hold(M.Key);
        Held.clear();
        SettlePlace();
        EXPECT_EQ(B->m_ReserveCursor, M.To) << M.From << " key " << int32(M.Key);
        if (M.Sound >= 0)
        {
            EXPECT_TRUE(HasSound(Played(), M.Sound)) << M.From;
        }
    }
}

// ---- Cancel at the leader's place ----

struct FCancelCase
{
    const char* What;
    bool bMake, bSecondFormation, bOneFormation;
    uint8 StateAfter;
    int32 Formation; // -2: not looked at
};
class FBoardPlaceCancel : public FBoardPlace, public ::testing::WithParamInterface<FCancelCase>
{
};

TEST_P(FBoardPlaceCancel, CancelAtTheLeaderRestoresTheSnapshotAndGoesBack)
{
    const FCancelCase& C = GetParam();
    // The held item decides whether a second formation is on offer, and with it whether the
    // formation list comes up. It has to be set before the board is opened.
    HoldItem(ITEM_JIN_1, C.bOneFormation ? 0 : 1);
    const int32 U = C.bMake ? EMPTY_UNION : 0;
    // Taken before the board opens, since from then on the preview writes into this very row.
    const FSlots Before = Slots(U);
    UDaxMenuPartyUnionBoardCtrl* B = C.bMake ? MakeUnion(C.bSecondFormation) : ChangeMembers();
    ASSERT_NE(B, nullptr);
    ASSERT_EQ(B->CurrentState, DAXPARTYBOARD_STATE_PLACEMENT) << C.What;
    Choose(4);
    ASSERT_EQ(Slots(U)[0], 4);
    Played();
    // Press and not Key, so the sound is read straight after the press; Settle then follows the
    // board out of placement.
    Press(CANCEL);
    EXPECT_TRUE(HasSound(Played(), 131));
    Settle();
    EXPECT_EQ(B->CurrentState, C.StateAfter) << C.What;
    EXPECT_EQ(Slots(U), Before) << C.What;
    // Cancel gives back the members, yet when making a union the chosen formation 1 stays in the
    // row, so the list can reopen on it. -2 skips this check; -1 would still be compared.
    if (C.Formation >= -1)
    {
        EXPECT_EQ(Union(U).km_jin_id, C.Formation) << C.What;
    }
    if (!C.bMake)
    {
        EXPECT_EQ(Union(0).km_enable, 1);
    }
    EXPECT_EQ(Unit(4).km_union_id, s_char(-1)) << "the candidate is free again";
}
INSTANTIATE_TEST_SUITE_P(
    Ways, FBoardPlaceCancel,
    ::testing::Values(
        FCancelCase{"changing members: back to the commands", false, false, false, DAXPARTYBOARD_STATE_COMMANDS, 0},
        FCancelCase{"making: back to the formation list, the choice kept", true, true, false,
                    DAXPARTYBOARD_STATE_FORMATION, 1},
        FCancelCase{"making with one formation: back to the commands", true, false, true,
                    DAXPARTYBOARD_STATE_COMMANDS, -2}));

// ---- Special formation ----

TEST_F(FBoardPlace, ASpecialFormationIsAnnouncedOnEachChangeItsTutorialOnce)
{
    // Formation 1 of union 0 grows into its level-2 form 3.
    Union(0).km_jin_id = 1;
    DebugScript_SetForcedJinEnhance(3);
    Menu->m_TutorialFlags = ALL_TUTORIALS & ~DAXPARTYBOARD_TUTORIAL_SPECIAL;
    UDaxMenuPartyUnionBoardCtrl* B = ChangeMembers();
    ASSERT_NE(B, nullptr);
    // The first round shows the notice and then the tutorial, which sets its flag. The second
    // round repeats the same change and has to show the notice alone.
    for (int32 Round = 0; Round < 2; ++Round)
    {
        SCOPED_TRACE(Round);
        ASSERT_EQ(B->CurrentState, DAXPARTYBOARD_STATE_PLACEMENT);
        EXPECT_EQ(Union(0).km_jin_id, 1) << "changing members starts from the base form";
        // Every position decided as it stands.
        for (int32 Pos = 0; Pos < 5 && B->CurrentState == DAXPARTYBOARD_STATE_PLACEMENT; ++Pos)
        {
            Press(DECIDE);
            // Waits for whichever comes first: the notice, the return to the unions, or the next
            // position ready for a key. Key would not do here, as SettlePlace would sit out its
            // frames while the notice is open.
            for (int32 F = 0; F < 60 && B->m_SpecialNoticeWindow < 0 && B->CurrentState != DAXPARTYBOARD_STATE_UNIONS;
                 ++F)
            {
                if (B->CurrentState == DAXPARTYBOARD_STATE_PLACEMENT && B->RequestedState == B->CurrentState &&
                    !B->m_bRefresh && B->IsPanelOpen(DAXPARTYBOARD_PANEL_RESERVE_SELECT))
                    break;
                Frame();
            }
        }
        ASSERT_GE(B->m_SpecialNoticeWindow, 0) << "announced";
        Frame();
        EXPECT_EQ(B->CurrentState, DAXPARTYBOARD_STATE_SPECIAL_NOTICE);
        EXPECT_EQ(Union(0).km_jin_id, 3);
        Frames(3);
        EXPECT_EQ(B->CurrentState, DAXPARTYBOARD_STATE_SPECIAL_NOTICE) << "waits for the message";
        // The id is kept in a local, because the wait below needs it after the board may have
        // reset its own field.
        const int32 Notice = B->m_SpecialNoticeWindow;
        if (UPellWindow* Message = Windows->FindWindow(Notice))
            Message->Close();
        for (int32 I = 0; I < 60 && Windows->FindWindow(Notice); ++I)
            Frame();
        // One more frame after the window is gone, in which the board can notice this and go on to
        // the tutorial.
        Frame();
        if (Round == 0)
        {
            EXPECT_GE(B->m_TutorialWindow, 0) << "the tutorial the first time";
            DismissMessage(B->m_TutorialWindow);
        }
        else
            EXPECT_LT(B->m_TutorialWindow, 0);
        SettlePlace();
        Settle();
        EXPECT_EQ(B->CurrentState, DAXPARTYBOARD_STATE_UNIONS);
        EXPECT_EQ(B->GetCursorUnion(), 0);
        EXPECT_TRUE(Menu->m_TutorialFlags & DAXPARTYBOARD_TUTORIAL_SPECIAL);
        // Once more: the commands of union 0, change members.
        Push(DECIDE);
        // Command 2 of a formed union is changing the members, the same index that ChangeMembers
        // uses.
        B->m_CommandCursor = 2;
        Push(DECIDE);
        SettlePlace();
    }
}

// Cancel restores the members and then checks the formation again. The snapshot has formation 1
// and the check yields the forced 3, so a notice opens. Its id is in m_SpecialNoticeAfterRestore,
// apart from the m_SpecialNoticeWindow used when a union is formed.
TEST_F(FBoardPlace, RestoreWithTheCheckAnnouncesAFormationTheSnapshotDidNotHave)
{
    Union(0).km_jin_id = 1;
    DebugScript_SetForcedJinEnhance(3);
    Menu->m_TutorialFlags = ALL_TUTORIALS & ~DAXPARTYBOARD_TUTORIAL_SPECIAL;
    UDaxMenuPartyUnionBoardCtrl* B = ChangeMembers();
    ASSERT_NE(B, nullptr);
    ASSERT_EQ(B->m_Snapshot.Formation, 1);
    Press(CANCEL);
    Frame();
    EXPECT_GE(B->m_SpecialNoticeAfterRestore, 0);
    EXPECT_EQ(Union(0).km_jin_id, 3);
    EXPECT_EQ(Slots(0), (FSlots{0, 1, -1, -1, -1}));
    const int32 Notice = B->m_SpecialNoticeAfterRestore;
    if (UPellWindow* Message = Windows->FindWindow(Notice))
        Message->Close();
    for (int32 I = 0; I < 60 && B->m_SpecialNoticeAfterRestore >= 0; ++I)
        Frame();
    EXPECT_LT(B->m_SpecialNoticeAfterRestore, 0);
    EXPECT_GE(B->m_TutorialWindow, 0) << "the special formation tutorial";
    EXPECT_TRUE(Menu->m_TutorialFlags & DAXPARTYBOARD_TUTORIAL_SPECIAL);
}

// The opposite case: no formation is forced, so the check after the restore finds the one in the
// snapshot and opens no window, while the previewed unit 4 is still taken out again.
TEST_F(FBoardPlace, RestoreOfAnUnchangedFormationAnnouncesNothing)
{
    UDaxMenuPartyUnionBoardCtrl* B = ChangeMembers();
    ASSERT_NE(B, nullptr);
    Choose(4);
    Press(CANCEL);
    Frame();
    EXPECT_LT(B->m_SpecialNoticeAfterRestore, 0);
    EXPECT_EQ(Slots(0), (FSlots{0, 1, -1, -1, -1}));
}

// ---- Tutorials ----

TEST_F(FBoardPlace, ThePlacementTutorialsShowOnceEachInOrder)
{
    Menu->m_TutorialFlags = DAXPARTYBOARD_TUTORIAL_FORMATION | DAXPARTYBOARD_TUTORIAL_SPECIAL;
    // ChangeMembers is not used, because its settling would wait for the tutorial to go away, and
    // that window is what the test looks at.
    ASSERT_TRUE(OpenCommands(0, 2));
    Push(DECIDE);
    UDaxMenuPartyUnionBoardCtrl* B = Board();
    ASSERT_NE(B, nullptr);
    for (int32 I = 0; I < 100 && B->m_TutorialWindow < 0; ++I)
        Frame();
    ASSERT_GE(B->m_TutorialWindow, 0);
    // The flag is set when the window opens, not when it is dismissed. The second flag is still
    // clear, which shows that the two tutorials come one after the other.
    EXPECT_TRUE(Menu->m_TutorialFlags & DAXPARTYBOARD_TUTORIAL_PLACE_1);
    EXPECT_FALSE(Menu->m_TutorialFlags & DAXPARTYBOARD_TUTORIAL_PLACE_2);
    const int32 First = B->m_TutorialWindow;
    Press(DECIDE);
    EXPECT_EQ(B->m_PlacePos, 0) << "keys wait for the tutorial";
    DismissMessage(First);
    for (int32 I = 0; I < 20 && B->m_TutorialWindow < 0; ++I)
        Frame();
    ASSERT_GE(B->m_TutorialWindow, 0);
    EXPECT_TRUE(Menu->m_TutorialFlags & DAXPARTYBOARD_TUTORIAL_PLACE_2);
    DismissMessage(B->m_TutorialWindow);
    SettlePlace();
    EXPECT_LT(B->m_TutorialWindow, 0);
    // At position 0 cancel leads back to the commands with the cursor still on changing members,
    // so the next decision enters placement a second time.
    Key(CANCEL);
    Settle();
    Push(DECIDE);
    SettlePlace();
    EXPECT_EQ(B->CurrentState, DAXPARTYBOARD_STATE_PLACEMENT);
    EXPECT_LT(B->m_TutorialWindow, 0) << "not a second time";
}
