// The party's member screen and union board as a player walks them on the
// field test map, headless: the party-menu key and the top's commands,
// replayed through the pad replay, lead to the members (sorted by speed),
// then to the board, where a union is formed with a preview and a formation,
// moved to the front, another disbanded, the board refused while a
// must-join unit stands free, that unit placed, and the board left. The key
// frames are compared with their fixtures and written for a person; what the
// walk changed is read in the union and unit rows afterwards.
#include "Development/Src/QuorGame/Battle/Party/PartyItems.h"
#include "Development/Src/QuorGame/Battle/Party/PlayerUnion.h"
#include "Development/Src/QuorGame/Battle/Party/PlayerUnitParam.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyEtcPanelSubMenuSort.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyEtcPanelSubMenuSortBg.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyMemberCtrl.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyMemberPanelKeySignal.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyMemberPanelLeaderList.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyMemberPanelTitle.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyMemberPanelUnionUnitNum.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyMemberPanelUnitList.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnionBoardCtrl.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnionBoardPanelFormBoard.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnionBoardPanelJinHelp.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnionBoardPanelJinSelect.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnionBoardPanelReserveInfo.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnionBoardPanelReserveSelect.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnionBoardPanelTitle.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnionBoardPanelUnionInfo.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnionBoardPanelUnionSelect.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnionBoardPanelUnionUnitNum.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnionBoardPanelUnitList.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoSmallCtrl.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnionRows.h"
#include "Development/Src/QuorGame/Window/PellConfirmDialog.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellSystemMessageWindow.h"
#include "Tests/Development/Src/QuorGame/Menu/Party/DaxMenuPartyWalkTestKit.h"
#include "Tests/Support/ImageTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace
{
// The content's units: the hero, two troopers, the guest, the must-join
// leader and a second leader.
constexpr int32 Hero = 0, Karen = 1, Guest = 2, Dario = 3, Seria = 4, Zeno = 5;
// The key items that unlock the board's two formations.
constexpr int32 GuildPass = (QuorPlanSheet::item_daiji << 16) | 0;
constexpr int32 StarMap = (QuorPlanSheet::item_daiji << 16) | 2;
constexpr int32 WedgeFormation = 1;
// The member screen's sort entry of speed.
constexpr int32 SortBySpeed = 10;
constexpr uint8 PrevVKey = 30, SortVKey = 41;

using FBattlePcRow = FQuorPlanDataunit_battle_pcSt;

class FBoardWalk : public FPartyWalkTest
{
protected:
    void SetUp() override
    {
        for (UClass* C :
             {UDaxMenuPartyMemberCtrl::StaticClass(), UDaxMenuPartyMemberPanelKeySignal::StaticClass(),
              UDaxMenuPartyMemberPanelLeaderList::StaticClass(), UDaxMenuPartyMemberPanelTitle::StaticClass(),
              UDaxMenuPartyMemberPanelUnionUnitNum::StaticClass(), UDaxMenuPartyMemberPanelUnitList::StaticClass(),
              UDaxMenuPartyUnionBoardCtrl::StaticClass(), UDaxMenuPartyUnionBoardPanelFormBoard::StaticClass(),
              UDaxMenuPartyUnionBoardPanelJinHelp::StaticClass(), UDaxMenuPartyUnionBoardPanelJinSelect::StaticClass(),
              UDaxMenuPartyUnionBoardPanelReserveInfo::StaticClass(),
              UDaxMenuPartyUnionBoardPanelReserveSelect::StaticClass(),
              UDaxMenuPartyUnionBoardPanelTitle::StaticClass(), UDaxMenuPartyUnionBoardPanelUnionInfo::StaticClass(),
              UDaxMenuPartyUnionBoardPanelUnionSelect::StaticClass(),
              UDaxMenuPartyUnionBoardPanelUnionUnitNum::StaticClass(),
              UDaxMenuPartyUnionBoardPanelUnitList::StaticClass(), UDaxMenuPartyEtcPanelSubMenuSort::StaticClass(),
              UDaxMenuPartyEtcPanelSubMenuSortBg::StaticClass(), UPellConfirmDialogWindow::StaticClass(),
              UPellSystemMessageWindow::StaticClass()})
            (void)C;
        ASSERT_NO_FATAL_FAILURE(FPartyWalkTest::SetUp());
        ASSERT_NO_FATAL_FAILURE(FormTheParty());
    }

    // The party as this walk finds it: the hero alone in union 0, the
    // must-join leader in union 1, the guest's union 3, and free the second
    // leader and the two troopers; the party's limits and the two key items
    // of the formations.
    void FormTheParty()
    {
        const struct
        {
            int32 Union;
            int32 Type;
            std::vector<int32> Units;
        } Unions[] = {{0, 0, {Hero}}, {1, 0, {Dario}}, {2, 0, {}}, {3, 1, {Guest}}};
        for (int32 Unit : {Hero, Karen, Guest, Dario, Seria, Zeno})
        {
            FUnitParamRow* Row = PartyData_Character(Unit);
            ASSERT_NE(Row, nullptr) << "unit " << Unit;
            Row->km_is_appear = 1;
            Row->km_is_party_member = 1;
            Row->km_union_id = -1;
        }
        for (const auto& U : Unions)
        {
            FUnionParamRow* Row = PartyData_Union(U.Union);
            ASSERT_NE(Row, nullptr) << "union " << U.Union;
            Row->km_enable = U.Units.empty() ? 0 : 1;
            Row->km_union_type = int8(U.Type);
            Row->km_menu_sort_id = int16(U.Union);
            for (int32 Slot = 0; Slot < 5; ++Slot)
                *PartyData_Slot(*Row, Slot) = int16(Slot < int32(U.Units.size()) ? U.Units[size_t(Slot)] : -1);
            for (int32 Unit : U.Units)
                PartyData_Character(Unit)->km_union_id = int8(U.Union);
            if (!U.Units.empty())
                PlayerUnion_UpdateParam(U.Union);
        }
        const_cast<FBattlePcRow*>(PartyData_PcRow(Dario))->km_pad_6[0] = 1;
        // Every unit here may lead: the member screen's sort takes the
        // leaders.
        for (int32 Unit : {Karen, Zeno})
            const_cast<FPartyCharaRow*>(PartyData_BaseCharaRow(Unit))->km_is_leader = 1;
        SystemWork_SetPartyUnionMax(5);
        SystemWork_SetBattleLeaderCount(8);
        SystemWork_SetBattleUnitCount(10);
        for (int32 Key : {GuildPass, StarMap})
            ASSERT_GE(ShopScript_AddItem(Key, 1, 0), 0) << Key;
        // Each unit's values as its union and formation give them.
        for (int32 Unit : {Hero, Karen, Guest, Dario, Seria, Zeno})
            PlayerUnit_UpdateParam(Unit);
    }

    UDaxMenuPartyUnionBoardCtrl* Board() const { return Party->GetUnionBoardCtrl(); }
    UDaxMenuPartyMemberCtrl* Members() const { return Party->GetMemberCtrl(); }

    void TakeBoardKeys()
    {
        Prev = KeyOf("A", PrevVKey);
        Sort = KeyOf("Tab", SortVKey);
        ASSERT_FALSE(Prev.empty() || Sort.empty());
    }

    // From the field: the top, then its command Item.
    void OpenFromTheTop(int32 Item)
    {
        UDaxMenuPartyTopCtrl* Ctrl = OpenTheTop();
        ASSERT_NE(Ctrl, nullptr);
        ASSERT_NO_FATAL_FAILURE(TakeBoardKeys());
        ASSERT_NO_FATAL_FAILURE(MoveTopCursorTo(Ctrl, Item));
        Step(Decide, 4);
    }
    // Frames until the board is in State with the panel of Slot open.
    void WaitForBoard(uint8 State, int32 Slot, const char* What)
    {
        const bool bUp = RunUntil(
            [&]
            {
                const UPellWindow* Panel = Board() ? Board()->FindPanelWindow(Slot) : nullptr;
                return Board() && Board()->CurrentState == State && Panel && Panel->GetState() == PELLWINDOW_OPEN;
            },
            150);
        ASSERT_TRUE(bUp) << What << " (state " << (Board() ? int32(Board()->CurrentState) : -1) << ")";
        Frames(12);
    }
    // A system message of the board, waited for open, read and closed with
    // decide; its label's window gone.
    void ReadTheMessage(int32& Id, const char* What)
    {
        ASSERT_TRUE(RunUntil(
            [&]
            {
                const auto* M = Windows->FindWindow<UPellSystemMessageWindow>(Id);
                return M && M->GetState() == PELLWINDOW_OPEN;
            },
            90))
            << What << " opened";
        Frames(10);
        Step(Decide, 4);
        ASSERT_TRUE(RunUntil([&] { return !Windows->FindWindow<UPellSystemMessageWindow>(Id); }, 90))
            << What << " closed";
        Frames(4);
    }
    // On the strip: the cursor moved onto entry Index with the right key.
    void PointAtEntry(int32 Index)
    {
        for (size_t I = 0; I < Board()->m_UnionList.size() && Board()->m_UnionCursor != Index; ++I)
            Step(Right, 5);
        ASSERT_EQ(Board()->m_UnionCursor, Index);
    }
    // In placement: the candidate cursor moved onto Unit (-1 the empty
    // choice), then decided.
    void PlaceUnit(int32 Unit)
    {
        UDaxMenuPartyUnionBoardCtrl* B = Board();
        for (size_t I = 0; I <= B->m_ReserveList.size(); ++I)
        {
            if (B->m_ReserveCursor >= 0 && B->m_ReserveCursor < int32(B->m_ReserveList.size()) &&
                B->m_ReserveList[size_t(B->m_ReserveCursor)] == Unit)
                break;
            Step(Right, 5);
        }
        ASSERT_GE(B->m_ReserveCursor, 0);
        ASSERT_LT(B->m_ReserveCursor, int32(B->m_ReserveList.size()));
        ASSERT_EQ(B->m_ReserveList[size_t(B->m_ReserveCursor)], Unit) << "the cursor reaches " << Unit;
        Step(Decide, 6);
    }
    // The union row's five members.
    static std::array<int32, 5> MembersOf(int32 Union)
    {
        std::array<int32, 5> Out{};
        FUnionParamRow* Row = PartyData_Union(Union);
        for (int32 Slot = 0; Slot < 5; ++Slot)
            Out[size_t(Slot)] = Row ? *PartyData_Slot(*Row, Slot) : -2;
        return Out;
    }

    std::string Prev, Sort, Right;
};

// The members sorted by speed, then the board: a union formed in the first
// empty slot (leader and two members, previewed), the wedge formation chosen
// after its tutorial, the union moved to the front, the must-join leader's
// union disbanded, leaving refused while he stands free, him placed beside
// the hero, and the board left.
TEST_F(FBoardWalk, TheMembersSortAndTheBoardFormsMovesDisbandsAndPlacesThroughThePartyLogic)
{
    FImageTestContext Context(ViewX, ViewY);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);

    // The member screen: down past the hero's slots into the free units,
    // sorted by speed.
    ASSERT_NO_FATAL_FAILURE(OpenFromTheTop(DAXPARTYTOP_MEMBER));
    Right = KeyOf("D", 31);
    ASSERT_TRUE(RunUntil(
        [&]
        {
            const UPellWindow* List = Members() ? Members()->FindPanelWindow(DAXPARTYMEMBER_PANEL_UNIT_LIST) : nullptr;
            return List && List->GetState() == PELLWINDOW_OPEN;
        },
        150))
        << "the member screen opened";
    Frames(15);
    UDaxMenuPartyMemberCtrl* M = Members();
    EXPECT_EQ(M->m_UnionList, (TArray<int32>{0, 1, 3})) << "the ordinary unions, then the guest's";
    EXPECT_EQ(M->m_FreeList.size(), 3u);
    for (int32 I = 0; I < 5; ++I)
        Step(Down, 5);
    ASSERT_EQ(M->m_CursorArea, DAXPARTYMEMBER_AREA_FREE) << "a fresh press below slot 4 reaches the free units";
    CheckPicture(Context, "BoardWalkMembers.png");
    Step(Sort, 4);
    ASSERT_TRUE(RunUntil([&] { return Party->GetSortMenu() && Party->GetSortMenu()->GetState() == PELLWINDOW_OPEN; },
                         60))
        << "the sort submenu opened";
    Frames(15);
    for (int32 I = 0; I < SortBySpeed; ++I)
        Step(Down, 4);
    Step(Decide, 4);
    ASSERT_TRUE(RunUntil([&] { return !(M->m_ScreenFlags & DAXPARTYMEMBER_WAIT_SORT); }, 60)) << "the sort ended";
    Frames(5);
    ASSERT_EQ(M->m_FreeList.size(), 3u);
    for (size_t I = 1; I < M->m_FreeList.size(); ++I)
        EXPECT_GE(PartyData_Character(M->m_FreeList[I - 1])->km_spd_now,
                  PartyData_Character(M->m_FreeList[I])->km_spd_now)
            << "the free units by speed, fastest first";
    const TArray<int32> SortedFree = M->m_FreeList;
    Step(Cancel, 6);
    ASSERT_NE(WaitForTheTopMenu(), nullptr) << "cancel goes back to the top";

    // The board: formed unions 0 and 1, three empty slots, the guest.
    ASSERT_NO_FATAL_FAILURE(MoveTopCursorTo(Top(), DAXPARTYTOP_UNION_BOARD));
    Step(Decide, 4);
    ASSERT_NO_FATAL_FAILURE(WaitForBoard(DAXPARTYBOARD_STATE_UNIONS, DAXPARTYBOARD_PANEL_UNION_SELECT, "the board"));
    UDaxMenuPartyUnionBoardCtrl* B = Board();
    ASSERT_EQ(B->m_FormedUnionCount, 2);
    ASSERT_EQ(B->m_UnionList.size(), 6u);
    EXPECT_EQ(B->m_UnionList.back(), 3) << "the guest's union last";
    CheckPicture(Context, "BoardWalkStrip.png");

    // A union in the first empty slot: make union, the formation tutorial
    // once, the wedge.
    ASSERT_NO_FATAL_FAILURE(PointAtEntry(2));
    const int32 NewUnion = B->GetCursorUnion();
    Step(Decide, 6);
    ASSERT_NO_FATAL_FAILURE(WaitForBoard(DAXPARTYBOARD_STATE_COMMANDS, DAXPARTYBOARD_PANEL_UNION_INFO, "commands"));
    ASSERT_EQ(B->m_CommandList, (TArray<uint8>{DAXPARTYBOARD_CMD_MAKE}));
    Step(Decide, 6);
    ASSERT_TRUE(RunUntil([&] { return B->m_TutorialWindow > 0; }, 60)) << "the formation tutorial";
    ASSERT_NO_FATAL_FAILURE(ReadTheMessage(B->m_TutorialWindow, "the formation tutorial"));
    ASSERT_NO_FATAL_FAILURE(WaitForBoard(DAXPARTYBOARD_STATE_FORMATION, DAXPARTYBOARD_PANEL_JIN_SELECT, "formations"));
    EXPECT_TRUE(UPellMenuManager::GetInstance()->m_TutorialFlags & DAXPARTYBOARD_TUTORIAL_FORMATION);
    ASSERT_EQ(B->m_FormationList, (TArray<int32>{0, WedgeFormation})) << "both key items held";
    Step(Down, 6);
    EXPECT_EQ(PartyData_Union(NewUnion)->km_jin_id, WedgeFormation) << "the formation under the cursor applied";
    Frames(10);
    CheckPicture(Context, "BoardWalkFormation.png");
    Step(Decide, 6);

    // Placement: the two tutorials, then the second leader and the two
    // troopers, each previewed in the union.
    for (int32 T = 0; T < 2; ++T)
    {
        ASSERT_TRUE(RunUntil([&] { return B->m_TutorialWindow > 0; }, 60)) << "placement tutorial " << T + 1;
        ASSERT_NO_FATAL_FAILURE(ReadTheMessage(B->m_TutorialWindow, "a placement tutorial"));
    }
    ASSERT_NO_FATAL_FAILURE(WaitForBoard(DAXPARTYBOARD_STATE_PLACEMENT, DAXPARTYBOARD_PANEL_RESERVE_SELECT,
                                         "placement"));
    ASSERT_NO_FATAL_FAILURE(PlaceUnit(Seria));
    EXPECT_EQ(MembersOf(NewUnion)[0], Seria);
    ASSERT_NO_FATAL_FAILURE(PlaceUnit(Karen));
    // The preview: the cursor on the last trooper shows him in the union
    // before he is decided.
    for (size_t I = 0; I < B->m_ReserveList.size() && B->GetCursorCandidate() != Zeno; ++I)
        Step(Right, 5);
    ASSERT_EQ(B->GetCursorCandidate(), Zeno);
    EXPECT_EQ(MembersOf(NewUnion)[2], Zeno) << "previewed in the union's row";
    Frames(10);
    CheckPicture(Context, "BoardWalkPlacement.png");
    Step(Decide, 6);
    ASSERT_NO_FATAL_FAILURE(WaitForBoard(DAXPARTYBOARD_STATE_UNIONS, DAXPARTYBOARD_PANEL_UNION_SELECT,
                                         "back on the strip"));
    EXPECT_EQ(MembersOf(NewUnion), (std::array<int32, 5>{Seria, Karen, Zeno, -1, -1}));
    EXPECT_EQ(B->m_FormedUnionCount, 3);

    // The new union moved to the front.
    ASSERT_EQ(B->m_UnionCursor, 2);
    Step(Sort, 6);
    ASSERT_NO_FATAL_FAILURE(WaitForBoard(DAXPARTYBOARD_STATE_MOVE, DAXPARTYBOARD_PANEL_UNION_SELECT, "the move"));
    Step(Prev, 5);
    Step(Prev, 5);
    EXPECT_EQ(B->m_SortDestination, 0);
    Step(Decide, 6);
    ASSERT_NO_FATAL_FAILURE(WaitForBoard(DAXPARTYBOARD_STATE_UNIONS, DAXPARTYBOARD_PANEL_UNION_SELECT, "moved"));
    EXPECT_EQ(B->m_UnionList[0], NewUnion);
    EXPECT_EQ(PartyData_Union(NewUnion)->km_menu_sort_id, 0);
    EXPECT_EQ(PartyData_Union(0)->km_menu_sort_id, 1);
    EXPECT_EQ(PartyData_Union(1)->km_menu_sort_id, 2);

    // The must-join leader's union disbanded: the question answered yes.
    ASSERT_NO_FATAL_FAILURE(PointAtEntry(2));
    ASSERT_EQ(B->GetCursorUnion(), 1);
    Step(Decide, 6);
    ASSERT_NO_FATAL_FAILURE(WaitForBoard(DAXPARTYBOARD_STATE_COMMANDS, DAXPARTYBOARD_PANEL_UNION_INFO, "commands"));
    for (int32 I = 0; I < 3; ++I)
        Step(Down, 5);
    ASSERT_EQ(B->m_CommandList[size_t(B->m_CommandCursor)], DAXPARTYBOARD_CMD_DISBAND);
    Step(Decide, 6);
    UPellConfirmDialogWindow* Question = nullptr;
    ASSERT_TRUE(RunUntil(
        [&]
        {
            Question = Windows->FindWindow<UPellConfirmDialogWindow>(B->m_ConfirmWindow);
            return Question && Question->GetState() == PELLWINDOW_OPEN;
        },
        90))
        << "the disband question";
    Frames(10);
    Step(Up, 4);
    Step(Decide, 6);
    ASSERT_NO_FATAL_FAILURE(WaitForBoard(DAXPARTYBOARD_STATE_UNIONS, DAXPARTYBOARD_PANEL_UNION_SELECT,
                                         "disbanded"));
    EXPECT_EQ(PartyData_Union(1)->km_enable, 0);
    EXPECT_LT(PartyData_Character(Dario)->km_union_id, 0) << "the leader stands free";
    EXPECT_EQ(B->m_FormedUnionCount, 2);

    // Leaving is refused with his name; the message read.
    Step(Cancel, 6);
    ASSERT_TRUE(RunUntil([&] { return B->m_NoticeWindow > 0; }, 30)) << "the must-join notice";
    const int32 NameSlot = UPellMenuManager::FindNameSlot(TEXT("char_name"));
    ASSERT_GE(NameSlot, 0);
    EXPECT_EQ(UPellMenuManager::GetInstance()->NameSlots[size_t(NameSlot)], DaxPartyUnit_Name(Dario));
    CheckPicture(Context, "BoardWalkMustJoin.png");
    ASSERT_NO_FATAL_FAILURE(ReadTheMessage(B->m_NoticeWindow, "the must-join notice"));
    ASSERT_NO_FATAL_FAILURE(WaitForBoard(DAXPARTYBOARD_STATE_UNIONS, DAXPARTYBOARD_PANEL_UNION_SELECT,
                                         "back on the strip"));
    EXPECT_NE(Board(), nullptr) << "the board stays";

    // Him placed beside the hero: change members, the hero kept, him second,
    // the rest left empty.
    const int32 HeroEntry = int32(std::find(B->m_UnionList.begin(), B->m_UnionList.end(), 0) - B->m_UnionList.begin());
    ASSERT_NO_FATAL_FAILURE(PointAtEntry(HeroEntry));
    Step(Decide, 6);
    ASSERT_NO_FATAL_FAILURE(WaitForBoard(DAXPARTYBOARD_STATE_COMMANDS, DAXPARTYBOARD_PANEL_UNION_INFO, "commands"));
    for (int32 I = 0; I < 2; ++I)
        Step(Down, 5);
    ASSERT_EQ(B->m_CommandList[size_t(B->m_CommandCursor)], DAXPARTYBOARD_CMD_MEMBERS);
    Step(Decide, 6);
    ASSERT_NO_FATAL_FAILURE(WaitForBoard(DAXPARTYBOARD_STATE_PLACEMENT, DAXPARTYBOARD_PANEL_RESERVE_SELECT,
                                         "placement"));
    ASSERT_NO_FATAL_FAILURE(PlaceUnit(Hero));
    ASSERT_NO_FATAL_FAILURE(PlaceUnit(Dario));
    for (int32 Pos = 2; Pos < 5 && Board()->CurrentState == DAXPARTYBOARD_STATE_PLACEMENT; ++Pos)
        ASSERT_NO_FATAL_FAILURE(PlaceUnit(-1));
    ASSERT_NO_FATAL_FAILURE(WaitForBoard(DAXPARTYBOARD_STATE_UNIONS, DAXPARTYBOARD_PANEL_UNION_SELECT,
                                         "back on the strip"));
    EXPECT_EQ(MembersOf(0), (std::array<int32, 5>{Hero, Dario, -1, -1, -1}));

    // Now the board lets go.
    Step(Cancel, 6);
    ASSERT_NE(WaitForTheTopMenu(), nullptr) << "the board hands back to the top";
    EXPECT_EQ(Board(), nullptr);
    CloseFromTheTop();

    // The records.
    EXPECT_EQ(MembersOf(NewUnion), (std::array<int32, 5>{Seria, Karen, Zeno, -1, -1}));
    EXPECT_EQ(PartyData_Union(NewUnion)->km_jin_id, WedgeFormation);
    EXPECT_EQ(PartyData_Union(NewUnion)->km_enable, 1);
    EXPECT_EQ(MembersOf(0), (std::array<int32, 5>{Hero, Dario, -1, -1, -1}));
    EXPECT_EQ(PartyData_Union(1)->km_enable, 0);
    EXPECT_EQ(MembersOf(3)[0], Guest) << "the guest's union untouched";
    for (int32 Unit : {Seria, Karen, Zeno})
        EXPECT_EQ(PartyData_Character(Unit)->km_union_id, NewUnion) << Unit;
    EXPECT_EQ(PartyData_Character(Dario)->km_union_id, 0);
    EXPECT_EQ(PartyData_Union(NewUnion)->km_menu_sort_id, 0);
    EXPECT_EQ(PartyData_Union(0)->km_menu_sort_id, 1);
    std::vector<int16> SortOrders;
    for (int32 Unit : SortedFree)
        SortOrders.push_back(PartyData_Character(Unit)->km_menu_sort_id);
    EXPECT_TRUE(std::is_sorted(SortOrders.begin(), SortOrders.end())) << "the speed sort kept in the sort orders";
    const uint32 Seen = DAXPARTYBOARD_TUTORIAL_FORMATION | DAXPARTYBOARD_TUTORIAL_PLACE_1 |
                        DAXPARTYBOARD_TUTORIAL_PLACE_2;
    EXPECT_EQ(UPellMenuManager::GetInstance()->m_TutorialFlags & Seen, Seen) << "each tutorial seen once";
}

// Entering placement and the formation selection and cancelling each leaves
// the party's sheets as they were, byte for byte.
TEST_F(FBoardWalk, CancelledPlacementAndFormationChoiceChangeNothing)
{
    FImageTestContext Context(ViewX, ViewY);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    // The tutorials already seen, so that no message stands between.
    UPellMenuManager::GetInstance()->m_TutorialFlags |= DAXPARTYBOARD_TUTORIAL_FORMATION | DAXPARTYBOARD_TUTORIAL_PLACE_1 |
                                              DAXPARTYBOARD_TUTORIAL_PLACE_2 | DAXPARTYBOARD_TUTORIAL_SPECIAL;
    ASSERT_NO_FATAL_FAILURE(OpenFromTheTop(DAXPARTYTOP_UNION_BOARD));
    Right = KeyOf("D", 31);
    ASSERT_NO_FATAL_FAILURE(WaitForBoard(DAXPARTYBOARD_STATE_UNIONS, DAXPARTYBOARD_PANEL_UNION_SELECT, "the board"));
    UDaxMenuPartyUnionBoardCtrl* B = Board();
    // The records as the open board has them (its opening numbers the
    // unions' display orders along its strip).
    const FPartyWalkRecords Before = FPartyWalkRecords::Read(*Field);

    // The hero's union: change formation, a formation previewed, cancelled.
    ASSERT_EQ(B->GetCursorUnion(), 0);
    Step(Decide, 6);
    ASSERT_NO_FATAL_FAILURE(WaitForBoard(DAXPARTYBOARD_STATE_COMMANDS, DAXPARTYBOARD_PANEL_UNION_INFO, "commands"));
    Step(Down, 5);
    ASSERT_EQ(B->m_CommandList[size_t(B->m_CommandCursor)], DAXPARTYBOARD_CMD_FORMATION);
    Step(Decide, 6);
    ASSERT_NO_FATAL_FAILURE(WaitForBoard(DAXPARTYBOARD_STATE_FORMATION, DAXPARTYBOARD_PANEL_JIN_SELECT, "formations"));
    Step(Down, 6);
    EXPECT_EQ(PartyData_Union(0)->km_jin_id, WedgeFormation) << "previewed";
    Step(Cancel, 6);
    ASSERT_NO_FATAL_FAILURE(WaitForBoard(DAXPARTYBOARD_STATE_COMMANDS, DAXPARTYBOARD_PANEL_UNION_INFO, "commands"));

    // Change members: a free unit previewed at the second place, cancelled
    // back to the first place and out.
    Step(Down, 5);
    ASSERT_EQ(B->m_CommandList[size_t(B->m_CommandCursor)], DAXPARTYBOARD_CMD_MEMBERS);
    Step(Decide, 6);
    ASSERT_NO_FATAL_FAILURE(WaitForBoard(DAXPARTYBOARD_STATE_PLACEMENT, DAXPARTYBOARD_PANEL_RESERVE_SELECT,
                                         "placement"));
    ASSERT_NO_FATAL_FAILURE(PlaceUnit(Hero));
    for (size_t I = 0; I < B->m_ReserveList.size() && B->GetCursorCandidate() != Zeno; ++I)
        Step(Right, 5);
    EXPECT_EQ(MembersOf(0)[1], Zeno) << "previewed";
    Step(Cancel, 6);
    Step(Cancel, 6);
    ASSERT_NO_FATAL_FAILURE(WaitForBoard(DAXPARTYBOARD_STATE_COMMANDS, DAXPARTYBOARD_PANEL_UNION_INFO,
                                         "back on the commands"));
    Step(Cancel, 6);
    ASSERT_NO_FATAL_FAILURE(WaitForBoard(DAXPARTYBOARD_STATE_UNIONS, DAXPARTYBOARD_PANEL_UNION_SELECT, "the strip"));
    Frames(10);
    const FPartyWalkRecords After = FPartyWalkRecords::Read(*Field);
    const int32 Differs = After.FirstSheetDifferingFrom(Before);
    size_t Byte = 0;
    if (Differs >= 0 && size_t(Differs) < Before.Sheets.size())
        while (Byte < Before.Sheets[size_t(Differs)].size() &&
               Before.Sheets[size_t(Differs)][Byte] == After.Sheets[size_t(Differs)][Byte])
            ++Byte;
    EXPECT_EQ(Differs, -1) << "the sheets are byte-equal (sheet "
                           << (Differs >= 0 ? FString(GQuorPlanSheetNames[Differs]).ToUtf8() : std::string("none"))
                           << " differs first at byte " << Byte << ")";
    // Leaving: the must-join leader is in his union, so the board lets go.
    Step(Cancel, 6);
    ASSERT_NE(WaitForTheTopMenu(), nullptr) << "the board hands back to the top";
    CloseFromTheTop();
}
} // namespace
