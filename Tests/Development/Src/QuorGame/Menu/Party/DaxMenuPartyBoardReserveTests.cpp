// The union board's candidate row drawn over scene 39 with a controller
// whose fields the tests set: the page kept around the cursor, the cursor
// pulled into the list, the marker's warning colour, the members' marks and
// slot numbers in placement, the must-join marks, the leave-empty choice,
// the key texts and the two effects.
#include "Tests/Development/Src/QuorGame/Menu/Party/DaxMenuPartyBoardPanelTestKit.h"

#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoPanelEffects.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnionBoardPanelReserveSelect.h"
#include "Development/Src/QuorGame/Window/PellUIList.h"
#include "Development/Src/VFX/Particle/VFXParticleSystem.h"

#include <gtest/gtest.h>

#include <algorithm>

// Each fixture test writes the controller's list, cursor, state and flag fields, draws the panel
// and judges the returned tiles, so the panel is checked through its output rather than its
// internals, apart from the first shown entry. Tiles carry no widget key here: they are matched to
// a widget by size and turned into a column by their distance from its position. The panel keeps
// its first shown entry from one draw to the next, so the order of draws within a test matters.
// The one plain test checks the paging function on its own, without a panel.
IMPLEMENT_CLASS(APellTestPauseController)
IMPLEMENT_CLASS(UDaxBoardPanelTestCtrl)

using FTiles = std::vector<BoardKit::FTile>;

TEST(DaxPartyBoardReserveFirstShown, KeepsTheCursorOnThePage)
{
    // First is the page start before the call and Want the start after it. The page moves no
    // further than it must: a cursor above it becomes the new start, and a cursor below it becomes
    // the last entry, so cursor 6 with a page of 5 gives 6 - 5 + 1 = 2. With 3 entries on a page
    // of 5 the start stays 0 instead of going negative.
    struct FCase
    {
        int32 First, Cursor, Count, Page, Want;
    };
    const FCase Cases[] = {
        {3, 0, 7, 5, 0}, // the first entry: the first page
        {0, 6, 7, 5, 2}, // the last entry: the last page
        {2, 3, 7, 5, 2}, // still on the page
        {2, 1, 7, 5, 1}, // left the page above
        {0, 5, 8, 5, 1}, // left the page below
        {0, 2, 3, 5, 0}, // the last entry of a short list
        {4, 2, 9, 5, 2},
    };
    for (const FCase& C : Cases)
        EXPECT_EQ(DaxPartyBoardReserve_FirstShown(C.First, C.Cursor, C.Count, C.Page), C.Want)
            << "first " << C.First << " cursor " << C.Cursor << " count " << C.Count;
}

// Gives each test seven units, one union with three members and a focused row in browsing mode.
// Tests that need another state overwrite the controller's fields before they draw.
class FDaxBoardReserveTest : public FDaxBoardPanelTest
{
protected:
    void SetUp() override
    {
        FDaxBoardPanelTest::SetUp();
        // A fatal assertion leaves only the function it stands in, so a failure inside the called
        // set-up has to be asked for here, or the code below would run on a half-built fixture.
        ASSERT_FALSE(HasFatalFailure());
        // Seven characters A .. G; union 0 led by A with B and C.
        TopInfoKit::MakeParty(Sheets, {u"A", u"B", u"C", u"D", u"E", u"F", u"G"},
                              {{1, 0, 0, 0}, {1, 0, 1, 3}, {0, 0, 2, -1}});
        ASSERT_FALSE(HasFatalFailure());
        // The position in this list is the slot and the value is the unit, with -1 for a free
        // slot: A, B and C stand in slots 0 to 2, and slots 3 and 4 are free.
        SetMembers(0, {0, 1, 2, -1, -1});
        // The four short words differ from each other, so a test can tell from the drawn text
        // alone which messages appeared.
        SheetRows(QuorPlanSheet::word_menu_command,
                  {{TEXT("ks_sort_reserve"), FCodes().Text(u"SORT").Close()},
                   {TEXT("ks_check_unit_status"), FCodes().Text(u"STAT").Close()}});
        SheetRows(QuorPlanSheet::word_menu_caption,
                  {{TEXT("uboard_reserve_none"), FCodes().Text(u"NONE").Close()},
                   {TEXT("uboard_reserve_leave_empty"), FCodes().Text(u"SKIP").Close()}});
        Ctrl->m_UnionList = {0, 1, 2};
        Ctrl->m_UnionCursor = 0;
        Ctrl->CurrentState = DAXPARTYBOARD_STATE_UNIONS;
        Ctrl->m_BoardFlags = DAXPARTYBOARD_BROWSING | DAXPARTYBOARD_RESERVE_FOCUS;
        Panel = Make<UDaxMenuPartyUnionBoardPanelReserveSelect>(DAXPARTYBOARD_PANEL_RESERVE_SELECT);
        ASSERT_NE(Panel, nullptr);
        List = Cast<UPellUIList>(Widget(DAXBOARDRESERVE_KEY_LIST));
        ASSERT_NE(List, nullptr);
        // The expected pages and columns in the tests below are worked out for five columns, so
        // another count must stop the test here.
        ASSERT_EQ(List->m_ColumnCount, 5);
    }

    // The tiles of widget Key's size, with the column each stands in.
    struct FAt
    {
        int32 Column;
        BoardKit::FTile Tile;
    };
    // Matches by size alone, within half a pixel, so tiles of another widget with the same size
    // would be returned too; a caller that must tell them apart has to compare positions as well.
    // An unknown key records a failure and gives an empty result, since a fatal assertion cannot
    // be used in a function that returns a value.
    std::vector<FAt> TilesOfWidget(const FTiles& Tiles, int32 Key)
    {
        std::vector<FAt> Out;
        const UUIObject* W = Widget(Key);
        if (!W)
        {
            ADD_FAILURE() << "no widget " << Key;
            return Out;
        }
        // The step between columns is measured for this key from the list's own cell offsets. A
        // tile two steps to the right of the widget's position therefore gets column 2, and
        // rounding absorbs small differences in placement.
        const float Pitch = List->GetCellOffset(Key, 1, 0).X - List->GetCellOffset(Key, 0, 0).X;
        const float X0 = Panel->GetWidgetPosition(Key).X;
        for (const BoardKit::FTile& T : Tiles)
            if (std::fabs(T.W - W->Size.X) < 0.5f && std::fabs(T.H - W->Size.Y) < 0.5f)
                Out.push_back({int32(std::lround((T.X - X0) / Pitch)), T});
        return Out;
    }
    // Keeps the order of drawing and any repeats, so comparing the result with a list also checks
    // that no column is drawn twice or out of turn.
    std::vector<int32> Columns(const FTiles& Tiles, int32 Key)
    {
        std::vector<int32> Out;
        for (const FAt& A : TilesOfWidget(Tiles, Key))
            Out.push_back(A.Column);
        return Out;
    }
    // The plate of a column; fails when not drawn once.
    BoardKit::FTile PlateAt(const FTiles& Tiles, int32 Column)
    {
        for (const FAt& A : TilesOfWidget(Tiles, DAXBOARDRESERVE_KEY_PLATE))
            if (A.Column == Column)
                return A.Tile;
        // The failure is recorded without ending the test, and the default tile returned lets the
        // caller go on to its colour checks.
        ADD_FAILURE() << "no plate in column " << Column;
        return {};
    }
    // Channels are compared one by one and may lie above 1, as the bright plate's blue of 1.5
    // does. The text in What names the case, since the failing line is shared by all callers.
    static void ExpectColour(const FLinearColor& C, float R, float G, float B, float A,
                             const std::string& What)
    {
        EXPECT_NEAR(C.R, R, 1e-3f) << What;
        EXPECT_NEAR(C.G, G, 1e-3f) << What;
        EXPECT_NEAR(C.B, B, 1e-3f) << What;
        EXPECT_NEAR(C.A, A, 1e-3f) << What;
    }
    // Index 0 or 1 picks one of the row's two effects. They are asked for through the panel
    // because they are particle components, not tiles in the drawn list.
    bool EffectOn(int32 I) const { return DaxMenuInfo_IsWidgetEffectShown(*Panel, I); }

    UDaxMenuPartyUnionBoardPanelReserveSelect* Panel = nullptr;
    UPellUIList* List = nullptr;
};

TEST_F(FDaxBoardReserveTest, ThePageFollowsTheCursorAndTheCursorIsPulledIntoTheList)
{
    Ctrl->m_ReserveList = {0, 1, 2, 3, 4, 5, 6};
    // The steps share one panel and build on each other: cursor 3 gives first entry 2 only because
    // the step before left the page there. The marker's column is the cursor less the first entry,
    // as in 6 - 2 = 4.
    struct FStep
    {
        int32 Cursor, First, CursorColumn;
    };
    // 0 shows 0..4; 6 shows 2..6; back to 3 keeps 2..6; 1 shows 1..5.
    const FStep Steps[] = {{0, 0, 0}, {6, 2, 4}, {3, 2, 1}, {1, 1, 0}};
    for (const FStep& S : Steps)
    {
        Ctrl->m_ReserveCursor = S.Cursor;
        const FTiles T = Draw(Panel);
        EXPECT_EQ(Panel->m_FirstShown, S.First) << "cursor " << S.Cursor;
        EXPECT_EQ(Columns(T, DAXBOARDRESERVE_KEY_PLATE), (std::vector<int32>{0, 1, 2, 3, 4})) << S.Cursor;
        EXPECT_EQ(Columns(T, DAXBOARDRESERVE_KEY_CURSOR), std::vector<int32>{S.CursorColumn}) << S.Cursor;
    }

    // The list shrinks while the page still starts at 1 from the last step. Drawing has to pull
    // cursor 9 back to 3, the last of four entries, write it back to the controller and return the
    // page to the start so that all four plates show.
    Ctrl->m_ReserveList = {0, 1, 2, 3};
    Ctrl->m_ReserveCursor = 9;
    const FTiles T = Draw(Panel);
    EXPECT_EQ(Ctrl->m_ReserveCursor, 3);
    EXPECT_EQ(Columns(T, DAXBOARDRESERVE_KEY_PLATE), (std::vector<int32>{0, 1, 2, 3}));
    EXPECT_EQ(Columns(T, DAXBOARDRESERVE_KEY_CURSOR), std::vector<int32>{3});
    Ctrl->m_ReserveCursor = -4;
    Draw(Panel);
    EXPECT_EQ(Ctrl->m_ReserveCursor, 0);
}

TEST_F(FDaxBoardReserveTest, AnEmptyListShowsItsTextAndNothingElse)
{
    // This first draw moves the page to entry 2, so that the zero expected after clearing the list
    // proves a reset and not just a starting value.
    Ctrl->m_ReserveList = {1, 2, 3, 4, 5, 6, 0};
    Ctrl->m_ReserveCursor = 6;
    Draw(Panel);
    ASSERT_EQ(Panel->m_FirstShown, 2);

    Ctrl->m_ReserveList.clear();
    Ctrl->m_ReserveCursor = 0;
    const FTiles T = Draw(Panel);
    EXPECT_EQ(Panel->m_FirstShown, 0);
    EXPECT_EQ(Text(T), u"NONE");
    EXPECT_TRUE(Columns(T, DAXBOARDRESERVE_KEY_PLATE).empty());
    EXPECT_TRUE(Columns(T, DAXBOARDRESERVE_KEY_CURSOR).empty());
    // These three widgets stay on screen with an empty list. Each is looked for at its own
    // position, because a match by size could also count tiles standing elsewhere.
    for (int32 Key : {298, 299, 300})
    {
        const FVector2D At = Panel->GetWidgetPosition(Key);
        const auto Here = [&](const FAt& A)
        { return std::fabs(A.Tile.X - At.X) < 0.5f && std::fabs(A.Tile.Y - At.Y) < 0.5f; };
        const std::vector<FAt> Same = TilesOfWidget(T, Key);
        EXPECT_EQ(std::count_if(Same.begin(), Same.end(), Here), 1) << Key;
    }
    EXPECT_FALSE(EffectOn(0));
    EXPECT_FALSE(EffectOn(1));
}

// In these cases a unit under the cursor needs both room bits: with either one missing the marker
// turns to pure red and the plate loses its brightness. The leave-empty choice needs neither.
TEST_F(FDaxBoardReserveTest, TheMarkerWarnsWhenTheUnitUnderItCannotBePlaced)
{
    // Placement: D, E, then the leave-empty choice.
    Ctrl->CurrentState = DAXPARTYBOARD_STATE_PLACEMENT;
    Ctrl->m_ReserveList = {3, 4, -1};
    struct FCase
    {
        int32 Room; // the leader and unit room bits set
        int32 Cursor;
        bool bWarn; // marker in the warning colour
        bool bLit;  // the plate under the cursor drawn bright
    };
    const FCase Cases[] = {
        {DAXPARTYBOARD_LEADER_FITS | DAXPARTYBOARD_UNIT_FITS, 0, false, true},
        {DAXPARTYBOARD_LEADER_FITS, 0, true, false},
        {DAXPARTYBOARD_UNIT_FITS, 1, true, false},
        {0, 1, true, false},
        // The trailing empty choice stays lit and calm.
        {DAXPARTYBOARD_LEADER_FITS, 2, false, true},
        {0, 2, false, true},
    };
    for (const FCase& C : Cases)
    {
        const std::string What = "room " + std::to_string(C.Room) + " cursor " + std::to_string(C.Cursor);
        Ctrl->m_BoardFlags = DAXPARTYBOARD_RESERVE_FOCUS | C.Room;
        Ctrl->m_ReserveCursor = C.Cursor;
        const FTiles T = Draw(Panel);
        const std::vector<FAt> Marker = TilesOfWidget(T, DAXBOARDRESERVE_KEY_CURSOR);
        ASSERT_EQ(Marker.size(), 1u) << What;
        EXPECT_EQ(Marker[0].Column, C.Cursor) << What;
        const FLinearColor M = Marker[0].Tile.Colour;
        // Only the relation between the channels is checked, not exact values: red alone for the
        // warning, and blue over green over red for the calm marker.
        if (C.bWarn)
            EXPECT_TRUE(M.R > 0.0f && M.G == 0.0f && M.B == 0.0f) << What;
        else
            EXPECT_TRUE(M.G > M.R && M.B > M.G) << What;
        const FLinearColor P = PlateAt(T, C.Cursor).Colour;
        // Entry 2 of the list is the -1. Its plate is plain white under the cursor, while a unit's
        // plate is tinted, and the lit tint is twice the dim one: 0.3 against 0.15 in red.
        const bool bEmpty = C.Cursor == 2;
        if (bEmpty)
            ExpectColour(P, 1.0f, 1.0f, 1.0f, 1.0f, What);
        else if (C.bLit)
            ExpectColour(P, 0.3f, 0.5f, 1.5f, 1.0f, What);
        else
            ExpectColour(P, 0.15f, 0.25f, 0.75f, 1.0f, What);
    }
}

TEST_F(FDaxBoardReserveTest, PlatesAwayFromTheCursor)
{
    Ctrl->m_ReserveList = {3, 4, 5};
    Ctrl->m_ReserveCursor = 1;
    // Fading and the marker follow different conditions. Plates keep full alpha in placement or
    // while browsing, whichever list has the cursor, but the marker also needs the reserve focus
    // bit.
    struct FCase
    {
        uint8 State;
        int32 Flags;
        float Alpha; // of the plates away from the cursor
        bool bMarker;
    };
    const FCase Cases[] = {
        {DAXPARTYBOARD_STATE_UNIONS, DAXPARTYBOARD_BROWSING | DAXPARTYBOARD_RESERVE_FOCUS, 1.0f, true},
        {DAXPARTYBOARD_STATE_PLACEMENT, DAXPARTYBOARD_RESERVE_FOCUS, 1.0f, true},
        // No focus (neither placement nor browsing): faded, no marker.
        {DAXPARTYBOARD_STATE_COMMANDS, DAXPARTYBOARD_RESERVE_FOCUS, 0.3f, false},
        // The trooper list holds the cursor: nothing is lit.
        {DAXPARTYBOARD_STATE_UNIONS, DAXPARTYBOARD_BROWSING, 1.0f, false},
    };
    for (const FCase& C : Cases)
    {
        const std::string What = "state " + std::to_string(C.State) + " flags " + std::to_string(C.Flags);
        Ctrl->CurrentState = C.State;
        // Both room bits are set in every case, so the marker's warning state cannot mix into what
        // is compared.
        Ctrl->m_BoardFlags = C.Flags | DAXPARTYBOARD_LEADER_FITS | DAXPARTYBOARD_UNIT_FITS;
        const FTiles T = Draw(Panel);
        // The cursor is on column 1, so columns 0 and 2 are its neighbours on both sides and must
        // look the same.
        ExpectColour(PlateAt(T, 0).Colour, 0.15f, 0.25f, 0.75f, C.Alpha, What);
        ExpectColour(PlateAt(T, 2).Colour, 0.15f, 0.25f, 0.75f, C.Alpha, What);
        EXPECT_EQ(TilesOfWidget(T, DAXBOARDRESERVE_KEY_CURSOR).size(), C.bMarker ? 1u : 0u) << What;
    }
}

TEST_F(FDaxBoardReserveTest, InPlacementTheUnionsMembersShowTheirSlots)
{
    // Union 0 holds A, B, C in slots 0..2; D and G are not members.
    Ctrl->m_ReserveList = {0, 1, 2, 3, 6};
    // The cursor rests on D, who is no member, so the members' marks are judged away from the
    // cursor.
    Ctrl->m_ReserveCursor = 3;
    Ctrl->CurrentState = DAXPARTYBOARD_STATE_PLACEMENT;
    Ctrl->m_BoardFlags = DAXPARTYBOARD_RESERVE_FOCUS | DAXPARTYBOARD_LEADER_FITS | DAXPARTYBOARD_UNIT_FITS;
    FTiles T = Draw(Panel);
    const std::vector<FAt> Marks = TilesOfWidget(T, DAXBOARDRESERVE_KEY_MEMBER_MARK);
    ASSERT_EQ(Marks.size(), 3u);
    for (size_t I = 0; I < Marks.size(); ++I)
        EXPECT_EQ(Marks[I].Column, int32(I));
    // The leader's mark gold, the others' blue (on the widget's own grey).
    EXPECT_GT(Marks[0].Tile.Colour.R, Marks[0].Tile.Colour.B);
    EXPECT_GT(Marks[1].Tile.Colour.B, Marks[1].Tile.Colour.R);
    EXPECT_GT(Marks[2].Tile.Colour.B, Marks[2].Tile.Colour.R);
    // The number shown is the slot plus one: B in slot 1 shows 2. D and G add no number.
    EXPECT_EQ(Numbers(T), (std::vector<int32>{1, 2, 3}));

    // Browsing outside placement: no marks.
    Ctrl->CurrentState = DAXPARTYBOARD_STATE_UNIONS;
    Ctrl->m_BoardFlags |= DAXPARTYBOARD_BROWSING;
    T = Draw(Panel);
    EXPECT_TRUE(TilesOfWidget(T, DAXBOARDRESERVE_KEY_MEMBER_MARK).empty());
    EXPECT_TRUE(Numbers(T).empty());
}

TEST_F(FDaxBoardReserveTest, MustJoinUnitsBearTheirMark)
{
    constexpr int32 MustJoinAt = 6;
    // The second argument is the unit's row, so E (4) and G (6) are flagged. In the list below
    // they are entries 1 and 3, which are the columns expected. The state is still browsing from
    // the set-up, so the mark is not tied to placement.
    Sheets.Poke<uint8>(QuorPlanSheet::unit_battle_pc, 4, MustJoinAt, 1);
    Sheets.Poke<uint8>(QuorPlanSheet::unit_battle_pc, 6, MustJoinAt, 1);
    Ctrl->m_ReserveList = {3, 4, 5, 6};
    const FTiles T = Draw(Panel);
    EXPECT_EQ(Columns(T, DAXBOARDRESERVE_KEY_MUST_JOIN), (std::vector<int32>{1, 3}));
}

TEST_F(FDaxBoardReserveTest, EntriesNamingNoUnitDrawTheEmptyChoice)
{
    // -1 is the leave-empty choice; 7 and 99 name no unit row.
    Ctrl->m_ReserveList = {3, -1, 7, 99};
    Ctrl->m_ReserveCursor = 1;
    const FTiles T = Draw(Panel);
    EXPECT_EQ(Columns(T, DAXBOARDRESERVE_KEY_PLATE), (std::vector<int32>{0, 1, 2, 3}));
    // Faces only for the unit.
    EXPECT_EQ(Columns(T, DAXBOARDRESERVE_KEY_FACE), std::vector<int32>{0});
    // Three entries without a unit give three SKIP texts. SORT still follows, but STAT is missing
    // because the cursor is on an entry with no unit to show.
    EXPECT_EQ(Text(T), u"SKIP|SKIP|SKIP|SORT");
    // The empty choice under the cursor bright, the others desaturated.
    ExpectColour(PlateAt(T, 1).Colour, 1.0f, 1.0f, 1.0f, 1.0f, "cursor");
    ExpectColour(PlateAt(T, 2).Colour, 0.5f, 0.5f, 0.5f, 1.0f, "row-less");
}

TEST_F(FDaxBoardReserveTest, TheKeyTextsFollowTheFocusAndTheOpenMenus)
{
    Ctrl->m_ReserveList = {3, 4};
    Ctrl->m_ReserveCursor = 0;
    constexpr int32 R = DAXPARTYBOARD_RESERVE_FOCUS, B = DAXPARTYBOARD_BROWSING, S = DAXPARTYBOARD_SORT_OPEN,
                    I = DAXPARTYBOARD_UNIT_INFO_OPEN;
    struct FCase
    {
        uint8 State;
        int32 Flags;
        std::u16string Want;
    };
    // An open sort menu removes both key texts, while an open unit info removes only the status
    // text. The whole drawn text is compared, so a stray message would fail the case as well.
    const FCase Cases[] = {
        {DAXPARTYBOARD_STATE_UNIONS, B | R, u"SORT|STAT"},
        {DAXPARTYBOARD_STATE_PLACEMENT, R, u"SORT|STAT"},
        {DAXPARTYBOARD_STATE_UNIONS, B | R | S, u""},
        {DAXPARTYBOARD_STATE_UNIONS, B | R | I, u"SORT"},
        {DAXPARTYBOARD_STATE_COMMANDS, R, u""},
        // The trooper list has the focus, and it is empty.
        {DAXPARTYBOARD_STATE_UNIONS, B, u""},
    };
    for (const FCase& C : Cases)
    {
        Ctrl->CurrentState = C.State;
        Ctrl->m_BoardFlags = C.Flags;
        EXPECT_EQ(Text(Draw(Panel)), C.Want) << "state " << int32(C.State) << " flags " << C.Flags;
    }

    // The cursor on the leave-empty choice: no status to check.
    Ctrl->CurrentState = DAXPARTYBOARD_STATE_PLACEMENT;
    Ctrl->m_BoardFlags = R;
    // D stays in the list and only the cursor moves to the -1, which shows that the status text
    // depends on the entry under the cursor and not on the list.
    Ctrl->m_ReserveList = {3, -1};
    Ctrl->m_ReserveCursor = 1;
    EXPECT_EQ(Text(Draw(Panel)), u"SKIP|SORT");
}

// The state stays as the set-up left it, outside placement, so here the focus depends on the
// browsing bit together with the reserve bit.
TEST_F(FDaxBoardReserveTest, TheEffectsShineOnlyWhileTheRowIsFocusedAndCalm)
{
    Ctrl->m_ReserveList = {3, 4, 5, 6, 0, 1};
    Ctrl->m_ReserveCursor = 0;
    struct FCase
    {
        int32 Flags;
        float Roll;
        bool bOn;
    };
    constexpr int32 R = DAXPARTYBOARD_RESERVE_FOCUS, B = DAXPARTYBOARD_BROWSING;
    // The cases run on one panel, so going from the first to the second also checks that effects
    // already lit are switched off, and the last one that they come back. Unlike the sort menu, an
    // open unit info leaves them on.
    const FCase Cases[] = {
        {B | R, 0.0f, true},
        {B | R | DAXPARTYBOARD_SORT_OPEN, 0.0f, false},
        {B | R, 0.5f, false},
        {B, 0.0f, false},
        {R, 0.0f, false}, // no focus outside placement and browsing
        {B | R | DAXPARTYBOARD_UNIT_INFO_OPEN, 0.0f, true},
    };
    for (const FCase& C : Cases)
    {
        Ctrl->m_BoardFlags = C.Flags;
        Ctrl->m_TrooperShuffleTime = C.Roll;
        Draw(Panel);
        EXPECT_EQ(EffectOn(0), C.bOn) << "flags " << C.Flags << " roll " << C.Roll;
        EXPECT_EQ(EffectOn(1), C.bOn) << "flags " << C.Flags << " roll " << C.Roll;
    }
}

TEST_F(FDaxBoardReserveTest, TheLastEffectFollowsTheEndOfAShortRow)
{
    Ctrl->m_BoardFlags = DAXPARTYBOARD_BROWSING | DAXPARTYBOARD_RESERVE_FOCUS;
    // Draws first, because the effect's place follows the list as it was at the last draw. A
    // missing effect records a failure and gives 0, so the null pointer is never followed.
    auto LastEffectX = [&]()
    {
        Draw(Panel);
        const UParticleSystemComponent* E = DaxMenuInfo_GetWidgetEffect(*Panel, 1);
        EXPECT_NE(E, nullptr);
        return E ? GetComponentScreenPosition(*E).X : 0.0f;
    };
    Ctrl->m_ReserveList = {3, 4, 5, 6, 0};
    const float Full = LastEffectX();
    Ctrl->m_ReserveList = {3, 4, 5};
    const float Short = LastEffectX();
    const float Pitch = List->GetCellOffset(DAXBOARDRESERVE_KEY_PLATE, 1, 0).X -
                        List->GetCellOffset(DAXBOARDRESERVE_KEY_PLATE, 0, 0).X;
    // With five entries the last column is 4 and with three it is 2, so the effect must move left
    // by two column steps.
    EXPECT_NEAR(Full - Short, 2.0f * Pitch, 0.5f);
}

TEST_F(FDaxBoardReserveTest, WithoutItsControllerTheRowSwitchesItsEffectsOff)
{
    Ctrl->m_ReserveList = {3, 4};
    Draw(Panel);
    // Both effects must be lit before the controller is taken away, otherwise finding them off
    // afterwards would prove nothing.
    ASSERT_TRUE(EffectOn(0));
    ASSERT_TRUE(EffectOn(1));
    // With this id at -1 the panel finds no controller and draws no tiles. The effects are
    // components that outlive a draw, so they have to be switched off even then.
    Party->UnionBoardCtrlId = -1;
    const FTiles T = Draw(Panel);
    EXPECT_TRUE(T.empty());
    EXPECT_FALSE(EffectOn(0));
    EXPECT_FALSE(EffectOn(1));
}

TEST_F(FDaxBoardReserveTest, WhileRollingEveryPlateIsDim)
{
    Ctrl->m_ReserveList = {3, 4, 5};
    // The cursor is on column 1 and the row has the focus, which would light that plate if the
    // shuffle time were zero. While it runs, column 1 must match its neighbours, dim but at full
    // alpha.
    Ctrl->m_ReserveCursor = 1;
    Ctrl->m_TrooperShuffleTime = 1.0f;
    const FTiles T = Draw(Panel);
    const std::vector<FAt> Plates = TilesOfWidget(T, DAXBOARDRESERVE_KEY_PLATE);
    ASSERT_EQ(Plates.size(), 3u);
    for (const FAt& P : Plates)
        ExpectColour(P.Tile.Colour, 0.15f, 0.25f, 0.75f, 1.0f, "column " + std::to_string(P.Column));
}
