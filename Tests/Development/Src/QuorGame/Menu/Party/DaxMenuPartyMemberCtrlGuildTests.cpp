// The guild's dismissal round trip through the member screen: the guild top
// opens the screen in its dismissal mode, cancel there brings the guild top
// back on its dismiss item.
#include "Tests/Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildManagerTestKit.h"

#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyMemberCtrl.h"

TEST_F(FDaxMenuGuildTest, TheMemberScreensCancelReturnsToTheGuildTopOnItsDismissItem)
{
    FGuildLogicScript::CanLeave = 1;
    Guild->SetGuild(TEXT("GUILD_SMALL"));
    Guild->SetOpen(1, 0);
    UDaxMenuParty* Party = DaxMenuParty_Get();
    ASSERT_NE(Party, nullptr);
    ASSERT_EQ(Party->SetMemberOpenFromGuild(1), 1);
    UDaxMenuPartyMemberCtrl* Member = Party->GetMemberCtrl();
    ASSERT_NE(Member, nullptr);
    EXPECT_EQ(Member->m_Mode, 1);
    for (int32 I = 0; I < 120; ++I)
    {
        const UPellWindow* List = Member->FindPanelWindow(DAXPARTYMEMBER_PANEL_UNIT_LIST);
        if (List && List->GetState() == PELLWINDOW_OPEN)
            break;
        Frame();
    }
    EXPECT_EQ(Guild->m_TopMenu, -1) << "the guild's top is closed under the member screen";
    Frame({33}, 1.0f / 30.0f, {33});
    EXPECT_EQ(Party->MemberCtrlId, -1) << "the member screen closed";
    Frame();
    ASSERT_NE(Top(), nullptr) << "the guild's top is back";
    EXPECT_EQ(Top()->Cursor, DAXGUILDTOP_DISMISS);
    EXPECT_TRUE(Guild->IsOpen());
}
