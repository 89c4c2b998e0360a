// The union board in member placement as the player sees it: the candidate
// row with the union's members marked, a must-join unit, the cursor and the
// leave-empty choice, under the title and the count box, over the content's
// scene 39 drawn headless at half the layout's size with the game's font.
#include "Tests/Development/Src/QuorGame/Menu/Party/DaxMenuPartyBoardPanelTestKit.h"
#include "Tests/Development/Src/QuorGame/Menu/Party/DaxMenuPartyImageTestKit.h"

#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnionBoardPanelReserveSelect.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnionBoardPanelTitle.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnionBoardPanelUnionUnitNum.h"

#include <gtest/gtest.h>

namespace
{
struct FDigitKit : FPellBattleImageTest
{
    using FPellBattleImageTest::LoadBenchDigits;
    void TestBody() override {}
};
} // namespace

class FDaxBoardPlacementImageTest : public PartyShots::TPartyImageTest<FDaxBoardPanelTest>
{
};

TEST_F(FDaxBoardPlacementImageTest, ThePlacementRowWithItsMarksAndTheEmptyChoice)
{
    FImageTestContext Context(PartyShots::GShotWidth, PartyShots::GShotHeight);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    if (!UseTree())
        return;
    FDigitKit::LoadBenchDigits();
    ASSERT_FALSE(HasFatalFailure());
    SheetRows(QuorPlanSheet::word_menu_command,
              {{TEXT("union_board"), FCodes().Text(u"ユニオン編成").End()},
               {TEXT("layer_set_unit"), FCodes().Text(u"メンバー配置").End()},
               {TEXT("ks_sort_reserve"), FCodes().Text(u"並べ替え").End()},
               {TEXT("ks_check_unit_status"), FCodes().Text(u"ステータス確認").End()}});
    SheetRows(QuorPlanSheet::word_menu_caption,
              {{TEXT("uboard_reserve_none"), FCodes().Text(u"配置できるユニットはいません").End()},
               {TEXT("uboard_reserve_leave_empty"), FCodes().Text(u"－配置しない－").End()},
               {TEXT("ptop_count_union"), FCodes().Text(u"ユニオン").End()},
               {TEXT("ptop_count_leader"), FCodes().Text(u"リーダー").End()},
               {TEXT("ptop_count_slash"), FCodes().Text(u"／").End()},
               {TEXT("ptop_count_kumi"), FCodes().Text(u"組").End()},
               {TEXT("ptop_count_nin"), FCodes().Text(u"人").End()}});
    TopInfoKit::SystemWork(Sheets, 1, 5, 3);
    // Union 0 being set: A as leader and B placed; D under the cursor, E must join.
    SetMembers(0, {0, 1, -1, -1, -1});
    Sheets.Poke<uint8>(QuorPlanSheet::unit_battle_pc, 4, 6, 1);
    Ctrl->CurrentState = DAXPARTYBOARD_STATE_PLACEMENT;
    Ctrl->m_BoardFlags = DAXPARTYBOARD_RESERVE_FOCUS | DAXPARTYBOARD_LEADER_FITS | DAXPARTYBOARD_UNIT_FITS;
    Ctrl->m_UnionList = {0, 1, 2};
    Ctrl->m_UnionCursor = 0;
    Ctrl->m_ReserveList = {0, 1, 3, 4, -1};
    Ctrl->m_ReserveCursor = 2;

    auto* Title = Make<UDaxMenuPartyUnionBoardPanelTitle>(DAXPARTYBOARD_PANEL_TITLE);
    auto* Count = Make<UDaxMenuPartyUnionBoardPanelUnionUnitNum>(DAXPARTYBOARD_PANEL_UNION_UNIT_NUM);
    auto* Reserve = Make<UDaxMenuPartyUnionBoardPanelReserveSelect>(DAXPARTYBOARD_PANEL_RESERVE_SELECT);
    ASSERT_TRUE(Title && Count && Reserve);
    Title->Tick(0.0f);
    Shoot(Context, {Title, Count, Reserve}, "PartyBoardPlacement.png");
}
