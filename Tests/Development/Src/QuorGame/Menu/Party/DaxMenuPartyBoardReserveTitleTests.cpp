// The union board's title bar, which follows the board controller's state
// and flags, and its count box of formed unions and leaders against their
// limits, read at a refresh and kept in between.
#include "Tests/Development/Src/QuorGame/Menu/Party/DaxMenuPartyBoardPanelTestKit.h"

#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnionBoardPanelTitle.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnionBoardPanelUnionUnitNum.h"

#include <gtest/gtest.h>

using FTiles = std::vector<BoardKit::FTile>;

class FDaxBoardTitleTest : public FDaxBoardPanelTest
{
protected:
    void SetUp() override
    {
        FDaxBoardPanelTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        SheetRows(QuorPlanSheet::word_menu_command,
                  {{TEXT("union_board"), FCodes().Text(u"BOARD").Close()},
                   {TEXT("cmd_check_union_member"), FCodes().Text(u"CHECK").Close()},
                   {TEXT("layer_select_formation"), FCodes().Text(u"FORM").Close()},
                   {TEXT("layer_set_unit"), FCodes().Text(u"SET").Close()},
                   {TEXT("layer_sort_union"), FCodes().Text(u"MOVE").Close()},
                   {TEXT("layer_check_reserve_status"), FCodes().Text(u"RESV").Close()}});
        Title = Make<UDaxMenuPartyUnionBoardPanelTitle>(DAXPARTYBOARD_PANEL_TITLE);
        ASSERT_NE(Title, nullptr);
    }
    // The title shown after one tick with the controller in State / Flags.
    std::u16string After(uint8 State, int32 Flags)
    {
        Ctrl->CurrentState = State;
        Ctrl->m_BoardFlags = Flags;
        Title->Tick(0.0f);
        return Text(Draw(Title));
    }

    UDaxMenuPartyUnionBoardPanelTitle* Title = nullptr;
};

TEST_F(FDaxBoardTitleTest, TheTitleNamesWhatTheBoardIsDoing)
{
    EXPECT_EQ(Text(Draw(Title)), u"BOARD");
    struct FCase
    {
        uint8 State;
        int32 Flags;
        std::u16string Want;
    };
    // Each step starts from the one before: a kept title shows the last.
    const FCase Steps[] = {
        {3, 0, u"FORM"},
        {1, 0, u"BOARD"},
        {2, 0, u"CHECK"},
        {4, 0, u"SET"},
        {7, 0, u"MOVE"},
        {8, 0, u"BOARD"},
        {0, DAXPARTYBOARD_BROWSING, u"RESV"},  // the browsing wins over the state
        {4, DAXPARTYBOARD_SORT_OPEN, u"RESV"}, // the sort submenu keeps the title
        {0, DAXPARTYBOARD_SORT_OPEN | DAXPARTYBOARD_BROWSING, u"RESV"},
        {5, 0, u"BOARD"},
        {11, 0, u"BOARD"}, // above 9: kept
        {3, 0, u"FORM"},
        {10, 0, u"FORM"},
        {9, 0, u"BOARD"},
    };
    for (const FCase& S : Steps)
        EXPECT_EQ(After(S.State, S.Flags), S.Want) << "state " << int32(S.State) << " flags " << S.Flags;
}

TEST_F(FDaxBoardTitleTest, WithoutTheControllerTheTitleIsKept)
{
    ASSERT_EQ(After(3, 0), u"FORM");
    Party->UnionBoardCtrlId = -1;
    Title->Tick(0.0f);
    EXPECT_EQ(Text(Draw(Title)), u"FORM");
}

TEST_F(FDaxBoardTitleTest, AMissingLabelGivesTheBlankText)
{
    SheetRows(QuorPlanSheet::word_menu_command, {{TEXT("union_board"), FCodes().Text(u"BOARD").Close()}});
    EXPECT_EQ(After(3, 0), u"");
    EXPECT_EQ(After(1, 0), u"BOARD");
}

class FDaxBoardCountTest : public FDaxBoardPanelTest
{
protected:
    void SetUp() override
    {
        FDaxBoardPanelTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        SheetRows(QuorPlanSheet::word_menu_caption,
                  {{TEXT("ptop_count_union"), FCodes().Text(u"UN").Close()},
                   {TEXT("ptop_count_leader"), FCodes().Text(u"LD").Close()},
                   {TEXT("ptop_count_slash"), FCodes().Text(u"/").Close()},
                   {TEXT("ptop_count_kumi"), FCodes().Text(u"k").Close()},
                   {TEXT("ptop_count_nin"), FCodes().Text(u"n").Close()}});
    }
    // Eight party unions: the first Formed formed ordinary ones led by
    // characters 0.., then Guests formed guest unions; the rest empty.
    void Unions(int32 Formed, int32 Guests)
    {
        std::vector<const char16_t*> Names(8, u"X");
        std::vector<TopInfoKit::FUnion> Rows;
        for (int32 R = 0; R < 8; ++R)
        {
            const bool bFormed = R < Formed + Guests;
            Rows.push_back({int8(bFormed ? 1 : 0), int8(R >= Formed && bFormed ? 1 : 0), int16(R),
                            int16(bFormed ? R : -1)});
        }
        TopInfoKit::MakeParty(Sheets, Names, Rows);
    }
    UDaxMenuPartyUnionBoardPanelUnionUnitNum* Count()
    {
        return Make<UDaxMenuPartyUnionBoardPanelUnionUnitNum>(DAXPARTYBOARD_PANEL_UNION_UNIT_NUM);
    }
    // The number tiles of widget Key (its digit cells at its place).
    BoardKit::FTile NumberTile(UDaxMenuPartyPanel* P, const FTiles& Tiles, int32 Key)
    {
        const FVector2D At = P->GetWidgetPosition(Key);
        const UUIObject* W = Widget(Key);
        for (const BoardKit::FTile& T : Tiles)
            if (Digits && T.Texture == Digits->Resource && W && T.X >= At.X - 0.5f &&
                T.X < At.X + W->Size.X && std::fabs(T.Y - At.Y) < W->Size.Y)
                return T;
        ADD_FAILURE() << "no number at " << Key;
        return {};
    }
    static bool IsRed(const FLinearColor& C, const FLinearColor& Normal)
    {
        return std::fabs(C.R - Normal.R) < 1e-3f && std::fabs(C.G - 0.3f * Normal.G) < 1e-3f &&
               std::fabs(C.B - 0.3f * Normal.B) < 1e-3f;
    }
};

TEST_F(FDaxBoardCountTest, CountsAtTheirLimitTurnRed)
{
    struct FCase
    {
        int32 UnionMax, LeaderMax, Formed, Guests;
        std::vector<int32> Want; // in drawing order: union max, formed, leader limit, leaders
        bool bUnionsRed, bLeadersRed;
    };
    const FCase Cases[] = {
        // A guest union counts neither as formed nor for its leader.
        {5, 8, 4, 1, {5, 4, 8, 4}, false, false}, {5, 8, 5, 0, {5, 5, 8, 5}, true, false},
        {0, 8, 0, 0, {0, 0, 8, 0}, true, false},  {8, 3, 4, 0, {8, 4, 3, 4}, false, true},
        {8, 4, 4, 0, {8, 4, 4, 4}, false, true},  {8, 5, 4, 0, {8, 4, 5, 4}, false, false},
    };
    for (const FCase& C : Cases)
    {
        const std::string What = "unions " + std::to_string(C.Formed) + "/" + std::to_string(C.UnionMax) +
                                 " guests " + std::to_string(C.Guests) + " leader limit " +
                                 std::to_string(C.LeaderMax);
        Unions(C.Formed, C.Guests);
        TopInfoKit::SystemWork(Sheets, 1, C.UnionMax, C.LeaderMax);
        auto* P = Count();
        ASSERT_NE(P, nullptr);
        const FTiles T = Draw(P);
        EXPECT_EQ(Numbers(T), C.Want) << What;
        EXPECT_EQ(Text(T), u"UN|/|k|LD|/|n") << What;
        const FLinearColor Normal = NumberTile(P, T, 327).Colour;
        EXPECT_EQ(IsRed(NumberTile(P, T, 329).Colour, Normal), C.bUnionsRed) << What;
        EXPECT_EQ(IsRed(NumberTile(P, T, 323).Colour, Normal), C.bLeadersRed) << What;
    }
}

TEST_F(FDaxBoardCountTest, TheCountsAreKeptUntilARefreshIsAsked)
{
    Unions(2, 0);
    TopInfoKit::SystemWork(Sheets, 1, 5, 5);
    auto* P = Count();
    ASSERT_NE(P, nullptr);
    ASSERT_EQ(Numbers(Draw(P)), (std::vector<int32>{5, 2, 5, 2}));

    Unions(3, 0);
    EXPECT_EQ(Numbers(Draw(P)), (std::vector<int32>{5, 2, 5, 2}));

    // Asked while hidden: read at the first draw that shows it.
    P->SetState(PELLWINDOW_HIDDEN);
    P->RequestRefresh();
    EXPECT_TRUE(Draw(P).empty());
    EXPECT_EQ(P->m_UnionsFormed, 2);
    P->SetState(PELLWINDOW_OPEN);
    EXPECT_EQ(Numbers(Draw(P)), (std::vector<int32>{5, 3, 5, 3}));
}
