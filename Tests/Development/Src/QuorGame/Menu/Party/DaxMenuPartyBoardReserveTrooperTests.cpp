// The member screen's trooper column, which no screen opens, drawn over
// scene 36 with a member controller whose fields the tests set: the empty
// state the screen's empty trooper list gives, and the page, cursor and key
// text of a list filled by the test.
#include "Tests/Development/Src/QuorGame/Menu/Party/DaxMenuPartyBoardPanelTestKit.h"

#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoPanelEffects.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyMemberPanelTrooperList.h"
#include "Development/Src/QuorGame/Window/PellUIList.h"

#include <gtest/gtest.h>

// The member controller with the frame's Init alone (scene 36) and no state
// machine.
class UDaxTrooperTestMemberCtrl : public UDaxMenuPartyMemberCtrl
{
    DECLARE_CLASS(UDaxTrooperTestMemberCtrl, UDaxMenuPartyMemberCtrl, CLASS_Transient, QuorGame)
public:
    void Init() override { UDaxMenuPartyScreenCtrl::Init(); }
    void CreatePanels() override {}
    void Tick(float) override {}
};
IMPLEMENT_CLASS(UDaxTrooperTestMemberCtrl)

using FTiles = std::vector<BoardKit::FTile>;

class FDaxMemberTrooperTest : public FDaxBoardPanelTest
{
protected:
    void SetUp() override
    {
        ASSERT_NE(UDaxTrooperTestMemberCtrl::StaticClass(), nullptr);
        FDaxBoardPanelTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        SheetRows(QuorPlanSheet::word_menu_caption,
                  {{TEXT("uboard_reserve_count"), FCodes().Text(u"RES").Close()},
                   {TEXT("pmem_trooper_none"), FCodes().Text(u"TNONE").Close()}});
        SheetRows(QuorPlanSheet::word_menu_command,
                  {{TEXT("ks_sort_reserve_corvel"), FCodes().Text(u"RSORT").Close()}});
        Party->MemberCtrlId = Windows->CreateWindow<UDaxTrooperTestMemberCtrl>();
        Member = Windows->FindWindow<UDaxTrooperTestMemberCtrl>(Party->MemberCtrlId);
        ASSERT_NE(Member, nullptr);
        ASSERT_NE(Member->GetUIScene(), nullptr);
        Member->m_CursorArea = DAXPARTYMEMBER_AREA_TROOPERS;
        Member->m_UnionList = {0, 1};
        const int32 Id = Windows->CreateWindow<UDaxMenuPartyMemberPanelTrooperList>();
        Panel = Windows->FindWindow<UDaxMenuPartyMemberPanelTrooperList>(Id);
        ASSERT_NE(Panel, nullptr);
        Panel->StartPanel();
        UntilOpen(Panel);
        List = Cast<UPellUIList>(Panel->FindChildWidget(DAXMEMBERTROOPER_KEY_LIST));
        ASSERT_NE(List, nullptr);
        ASSERT_EQ(List->m_RowCount, 5);
    }
    void TearDown() override
    {
        if (Party)
            Party->MemberCtrlId = -1;
        FDaxBoardPanelTest::TearDown();
    }
    // The rows of the plates drawn.
    std::vector<int32> PlateRows(const FTiles& Tiles)
    {
        std::vector<int32> Out;
        const UUIObject* W = Panel->FindChildWidget(DAXMEMBERTROOPER_KEY_PLATE);
        const float Pitch = List->GetCellOffset(DAXMEMBERTROOPER_KEY_PLATE, 0, 1).Y -
                            List->GetCellOffset(DAXMEMBERTROOPER_KEY_PLATE, 0, 0).Y;
        const float Y0 = Panel->GetWidgetPosition(DAXMEMBERTROOPER_KEY_PLATE).Y;
        for (const BoardKit::FTile& T : Tiles)
            if (std::fabs(T.W - W->Size.X) < 0.5f && std::fabs(T.H - W->Size.Y) < 0.5f)
                Out.push_back(int32(std::lround((T.Y - Y0) / Pitch)));
        return Out;
    }

    UDaxTrooperTestMemberCtrl* Member = nullptr;
    UDaxMenuPartyMemberPanelTrooperList* Panel = nullptr;
    UPellUIList* List = nullptr;
};

TEST_F(FDaxMemberTrooperTest, TheScreensEmptyTrooperListShowsTheEmptyState)
{
    const FTiles T = Draw(Panel);
    EXPECT_EQ(Panel->m_FirstShown, 0);
    EXPECT_TRUE(PlateRows(T).empty());
    EXPECT_EQ(Text(T), u"TNONE|RES");
    EXPECT_EQ(Numbers(T), std::vector<int32>{0});
    // The focus is on the column: its ends shine, and the way back out.
    EXPECT_TRUE(DaxMenuInfo_IsWidgetEffectShown(*Panel, 0));
    EXPECT_TRUE(DaxMenuInfo_IsWidgetEffectShown(*Panel, 1));
    EXPECT_TRUE(DaxMenuInfo_IsWidgetEffectShown(*Panel, 2));
    EXPECT_FALSE(DaxMenuInfo_IsWidgetEffectShown(*Panel, 3));
}

TEST_F(FDaxMemberTrooperTest, AFilledListPagesAroundTheCursor)
{
    Member->m_TrooperList = {0, 1, 2, 3, 4, 0, 1};
    struct FStep
    {
        int32 Cursor, First;
    };
    const FStep Steps[] = {{6, 2}, {3, 2}, {1, 1}, {9, 2}};
    for (const FStep& S : Steps)
    {
        Member->m_TrooperCursor = S.Cursor;
        const FTiles T = Draw(Panel);
        EXPECT_EQ(Panel->m_FirstShown, S.First) << S.Cursor;
        EXPECT_EQ(PlateRows(T), (std::vector<int32>{0, 1, 2, 3, 4})) << S.Cursor;
        EXPECT_EQ(Text(T), u"RSORT|RES") << S.Cursor;
        EXPECT_EQ(Numbers(T), std::vector<int32>{7}) << S.Cursor;
    }
    EXPECT_EQ(Member->m_TrooperCursor, 6);

    // One trooper: no sort key; a trooper with no unit row leaves its row empty.
    Member->m_TrooperList = {42};
    Member->m_TrooperCursor = 0;
    const FTiles T = Draw(Panel);
    EXPECT_TRUE(PlateRows(T).empty());
    EXPECT_EQ(Text(T), u"RES");
}

TEST_F(FDaxMemberTrooperTest, WithoutTheMemberControllerNothingIsDrawn)
{
    Party->MemberCtrlId = -1;
    EXPECT_TRUE(Draw(Panel).empty());
    EXPECT_FALSE(DaxMenuInfo_IsWidgetEffectShown(*Panel, 0));
}
