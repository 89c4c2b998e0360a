/*
 * Drives the guild's top menu with button presses and checks its cursor, sounds, items, clerk
 * lines and leader count. Each test prepares sheets and scripted counts, opens the guild through
 * the helpers of the fixture, runs frames and then reads the menu and the windows it owns. The
 * sheets have to be ready before the guild is chosen, because that is when the lists are built.
 * Table tests close everything after each case, so that the next one starts with a fresh top menu.
 */
#include "Tests/Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildManagerTestKit.h"

#include "Development/Src/QuorGame/Menu/Party/DaxMenuParty.h"
#include "Platform/Render/Canvas.h"

namespace
{
constexpr uint8 UP = 28, DOWN = 29, DECIDE = 32, CANCEL = 33;
} // namespace

class FDaxMenuGuildTopTest : public FDaxMenuGuildTest
{
protected:
    // The guild opened on its top menu, the top menu open.
    UDaxMenuGuildTopPanelMenu* OpenGuild(const TCHAR* Label, int32 Mode)
    {
        // The guild is chosen before it is opened, and the local Menu hides the inherited menu
        // manager of the same name for the rest of the function. The result is null if no top menu
        // was made, so callers assert on it.
        Guild->SetGuild(Label);
        Guild->SetOpen(1, Mode);
        UDaxMenuGuildTopPanelMenu* Menu = Top();
        if (Menu)
            UntilOpen(Menu);
        // Discards the sounds of the opening, so the next call to Played returns just what the
        // test itself caused.
        Played();
        return Menu;
    }
    // The full guild's top menu with one unit to employ or none, CanLeave
    // units who may leave, the cursor on Cursor.
    UDaxMenuGuildTopPanelMenu* OpenFullGuildAt(bool bEmployList, int32 CanLeave, int32 Cursor)
    {
        // One affordable unit is enough to enable the employ item. An empty list disables it and
        // changes its talk line.
        if (bEmployList)
            SetEmploy({{2, 10, 0}});
        else
            SetEmploy({});
        FGuildLogicScript::CanLeave = CanLeave;
        UDaxMenuGuildTopPanelMenu* Menu = OpenGuild(TEXT("GUILD_FULL"), 1);
        // The cursor is written straight into the open menu without a key press, so no move sound
        // is played, and the talk line follows in later frames.
        if (Menu)
            Menu->Cursor = Cursor;
        return Menu;
    }
    // Gives null while the menu has no talk window, which is a valid state when the talk row is
    // -1.
    UPellShopTalkWindow* Talk(const UDaxMenuGuildTopPanelMenu& Menu) const
    {
        return FindWindow<UPellShopTalkWindow>(Menu.m_TalkWindow);
    }
};

TEST_F(FDaxMenuGuildTopTest, TheCursorWrapsOnlyOnAFreshPress)
{
    struct FCase
    {
        const char* Name;
        const TCHAR* Label;
        int32 Mode;
        int32 From;
        // Buttons that went down in this frame.
        std::set<uint8> Pressed;
        // Buttons that count as pressed or repeating. A held button appears here but not in
        // Pressed, and that difference decides whether the cursor may wrap.
        std::set<uint8> Repeated;
        int32 To;
        std::vector<int32> Sounds;
    };
    // With two items, a fresh up from 0 goes to 1, while a held up stays at 0 and plays nothing. A
    // held down from 0 to 1 still moves, because it crosses no end. The full guild has three
    // items, so it wraps between 0 and 2.
    const std::vector<FCase> Cases = {
        {"small: up from 0 wraps to 1", TEXT("GUILD_SMALL"), 0, 0, {UP}, {UP}, 1, {106}},
        {"small: down from 1 wraps to 0", TEXT("GUILD_SMALL"), 0, 1, {DOWN}, {DOWN}, 0, {106}},
        {"small: a held up stops at 0", TEXT("GUILD_SMALL"), 0, 0, {}, {UP}, 0, {}},
        {"small: a held down stops at 1", TEXT("GUILD_SMALL"), 0, 1, {}, {DOWN}, 1, {}},
        {"small: a held down moves inside", TEXT("GUILD_SMALL"), 0, 0, {}, {DOWN}, 1, {106}},
        {"full: down from 2 wraps to 0", TEXT("GUILD_FULL"), 1, 2, {DOWN}, {DOWN}, 0, {106}},
        {"full: up from 0 wraps to 2", TEXT("GUILD_FULL"), 1, 0, {UP}, {UP}, 2, {106}},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        UDaxMenuGuildTopPanelMenu* Menu = OpenGuild(C.Label, C.Mode);
        ASSERT_NE(Menu, nullptr);
        Menu->Cursor = C.From;
        Frame(C.Pressed, 1.0f / 30.0f, C.Repeated);
        EXPECT_EQ(Menu->Cursor, C.To);
        EXPECT_EQ(Played(), C.Sounds);
        // Without closing, the next opening would keep this top menu and the guild's screens from
        // the current case.
        Guild->CloseAll();
    }
}

TEST_F(FDaxMenuGuildTopTest, DecidingAnItemSwitchesOrIsRefused)
{
    struct FCase
    {
        const char* Name;
        bool bEmployList;
        int32 CanLeave;
        int32 Cursor;
        std::vector<int32> Sounds;
        bool bEmployOpen;
        bool bAdvOpen;
        bool bDismiss;
    };
    // Sound 107 goes with an accepted item and 108 with a refused one. The cases vary the list and
    // the leave count separately, so an item that looked at the wrong one would show.
    const std::vector<FCase> Cases = {
        {"employ with units", true, 0, 0, {107}, true, false, false},
        {"employ with nobody to employ", false, 0, 0, {108}, false, false, false},
        // The member screen opens in its dismissal mode; its cancel hands
        // back to the guild's top menu.
        {"dismiss with someone who may leave", false, 1, 1, {107}, false, false, true},
        {"dismiss with nobody who may leave", true, 0, 1, {108}, false, false, false},
        {"adventures", false, 0, 2, {107}, false, true, false},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        UDaxMenuGuildTopPanelMenu* Menu = OpenFullGuildAt(C.bEmployList, C.CanLeave, C.Cursor);
        ASSERT_NE(Menu, nullptr);
        Frame({DECIDE});
        EXPECT_EQ(Played(), C.Sounds);
        // A screen's id is positive while the manager holds it and -1 otherwise, so the sign tells
        // whether it was opened.
        EXPECT_EQ(Guild->m_EmployCtrl > 0, C.bEmployOpen);
        EXPECT_EQ(Guild->m_AdvCtrl > 0, C.bAdvOpen);
        // The top menu goes away for each of the three accepted choices and remains after the two
        // refusals.
        EXPECT_EQ(Guild->m_TopMenu > 0, !C.bEmployOpen && !C.bAdvOpen && !C.bDismiss)
            << "a refused item keeps the top menu";
        UDaxMenuParty* Party = DaxMenuParty_Get();
        ASSERT_NE(Party, nullptr);
        EXPECT_EQ(Party->GetMemberCtrl() != nullptr, C.bDismiss) << "the member screen held for the dismissal";
        EXPECT_EQ(Party->IsOpen(), C.bDismiss);
        if (C.bDismiss)
        {
            EXPECT_EQ(Party->GetMemberCtrl()->m_Mode, 1);
            // Closes the member screen the way the guild flow does, which brings the top menu back
            // with its cursor on the dismiss item.
            Party->SetMemberOpenFromGuild(0);
            EXPECT_FALSE(Party->IsOpen());
            EXPECT_TRUE(Guild->IsOpen()) << "back in the guild";
            ASSERT_NE(Guild->GetTopMenu(), nullptr);
            EXPECT_EQ(Guild->GetTopMenu()->Cursor, DAXGUILDTOP_DISMISS) << "on the dismiss item";
        }
        Guild->CloseAll();
    }
}

TEST_F(FDaxMenuGuildTopTest, CancelLeavesTheGuild)
{
    UDaxMenuGuildTopPanelMenu* Menu = OpenGuild(TEXT("GUILD_FULL"), 1);
    ASSERT_NE(Menu, nullptr);
    Frame({CANCEL});
    EXPECT_EQ(Played(), std::vector<int32>{109});
    EXPECT_FALSE(Guild->IsOpen());
    EXPECT_EQ(Guild->m_TopMenu, -1);
    // The child window ids are checked only once the menu has reached its closed state, since the
    // closing runs over several frames.
    UntilState(Menu, PELLWINDOW_CLOSED);
    EXPECT_EQ(Menu->m_TalkWindow, -1);
    EXPECT_EQ(Menu->m_NameWindow, -1);
    EXPECT_EQ(Menu->m_UnitNumPanel, -1);
}

TEST_F(FDaxMenuGuildTopTest, TheClerkAndTheFirstLineShowOnEntry)
{
    // A unit to hire makes the entry line row 0. With an empty list the same cursor would show row
    // 2.
    SetEmploy({{2, 10, 0}});
    UDaxMenuGuildTopPanelMenu* Menu = OpenGuild(TEXT("GUILD_FULL"), 1);
    ASSERT_NE(Menu, nullptr);
    UPellShopTalkWindow* Line = Talk(*Menu);
    ASSERT_NE(Line, nullptr) << "the talk line of index 0 appears without a cursor move";
    EXPECT_EQ(Line->MessageRow, 0);
    auto* Name = FindWindow<UPellShopTalkCharaNameWindow>(Menu->m_NameWindow);
    ASSERT_NE(Name, nullptr);
    // The full guild's clerk is 1, and row 1 of the character names is "Mira".
    EXPECT_EQ(Name->Name, Text(u"Mira"));
}

TEST_F(FDaxMenuGuildTopTest, TheTalkLineFollowsTheCursorAndWhatItCanDo)
{
    struct FCase
    {
        const char* Name;
        bool bEmployList;
        int32 CanLeave;
        int32 Cursor;
        int32 Row;
    };
    // The row depends on the cursor and on whether the item is usable: cursor 0 gives row 0 with
    // units to hire and row 2 without, cursor 1 gives row 1 or 3, and cursor 2 gives row 4.
    const std::vector<FCase> Cases = {
        {"employ", true, 0, 0, 0},           {"nobody to employ", false, 0, 0, 2}, {"dismiss", true, 1, 1, 1},
        {"nobody may leave", true, 0, 1, 3}, {"adventures", true, 0, 2, 4},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        UDaxMenuGuildTopPanelMenu* Menu = OpenFullGuildAt(C.bEmployList, C.CanLeave, C.Cursor);
        ASSERT_NE(Menu, nullptr);
        // The cursor was set after the opening, so the menu needs frames to notice it and change
        // the line.
        Frame();
        Frame();
        ASSERT_NE(Talk(*Menu), nullptr);
        EXPECT_EQ(Talk(*Menu)->MessageRow, C.Row);
        // The full guild's talk rows are 0 to 4 in order, so the talk index and the message row
        // are the same number here.
        EXPECT_EQ(Menu->m_ShownTalkIndex, C.Row);
        Guild->CloseAll();
    }
}

TEST_F(FDaxMenuGuildTopTest, ATalkRowOfMinusOneShowsNoLineAndKeepsTheShownOne)
{
    // Takes away the line for the employ item and keeps the others. It is written before the
    // opening because SetGuild copies the talk rows.
    SetGuildRow(GuildRows::SMALL, 0, 1, 0, {-1, 1, 2, 3, -1});
    // Both items are made usable, so cursor 0 leads to talk row -1 and cursor 1 to row 1, not to
    // the lines for unusable items.
    SetEmploy({{2, 10, 0}});
    FGuildLogicScript::CanLeave = 1;
    UDaxMenuGuildTopPanelMenu* Menu = OpenGuild(TEXT("GUILD_SMALL"), 0);
    ASSERT_NE(Menu, nullptr);
    EXPECT_EQ(Talk(*Menu), nullptr) << "row -1 on entry: no talk window";
    EXPECT_NE(Menu->m_NameWindow, -1) << "the clerk shows all the same";
    Menu->Cursor = 1;
    Frame();
    Frame();
    ASSERT_NE(Talk(*Menu), nullptr);
    EXPECT_EQ(Talk(*Menu)->MessageRow, 1);
    // Moves back to the item without a line after one has been shown. The window then keeps
    // message row 1 instead of closing or going blank.
    Menu->Cursor = 0;
    Frame();
    Frame();
    ASSERT_NE(Talk(*Menu), nullptr);
    EXPECT_EQ(Talk(*Menu)->MessageRow, 1) << "row -1 does not update the shown line";
}

TEST_F(FDaxMenuGuildTopTest, ItemsAreLabelledByTheGuildSizeAndDisabledOnesDimmed)
{
    // The leave count is still 0 from SetUp, so neither hiring nor dismissing is possible.
    SetEmploy({});
    UDaxMenuGuildTopPanelMenu* Menu = OpenGuild(TEXT("GUILD_SMALL"), 0);
    ASSERT_NE(Menu, nullptr);
    EXPECT_EQ(Menu->GetItemCount(), 2);
    // The small guild offers two items, yet all three texts are filled, so the text count is no
    // measure of the item count.
    ASSERT_EQ(Menu->m_ItemTexts.size(), size_t(3));
    EXPECT_EQ(Menu->m_ItemTexts[0], Text(u"Hire2"));
    EXPECT_EQ(Menu->m_ItemTexts[1], Text(u"Dismiss2"));
    EXPECT_EQ(Menu->m_ItemTexts[2], Text(u"Quests"));
    EXPECT_FALSE(Menu->IsItemEnabled(DAXGUILDTOP_EMPLOY));
    EXPECT_FALSE(Menu->IsItemEnabled(DAXGUILDTOP_DISMISS));
    // The adventure item depends on neither the employ list nor the leave count.
    EXPECT_TRUE(Menu->IsItemEnabled(DAXGUILDTOP_ADVENTURE));
    Guild->CloseAll();
    // The old menu was closed, so Menu must be taken again before it is read.
    Menu = OpenGuild(TEXT("GUILD_FULL"), 1);
    ASSERT_NE(Menu, nullptr);
    EXPECT_EQ(Menu->GetItemCount(), 3);
    EXPECT_EQ(Menu->m_ItemTexts[0], Text(u"Hire"));
}

TEST_F(FDaxMenuGuildTopTest, TheLeaderCountIsTintedOnceThePartyIsFull)
{
    const int32 System = QuorPlanSheet::t_system_work;
    // Row sizes come from the sheets' own structures, so the reinterpret_cast below lands on a row
    // of matching size.
    Sheets.SetRows(System, int32(sizeof(FQuorPlanDatat_system_workSt)), 1);
    const int32 Units = QuorPlanSheet::t_unit_param;
    Sheets.SetRows(Units, int32(sizeof(FQuorPlanDatat_unit_paramSt)), 3);
    // Marks the first N of the three units as members and leaders and clears the rest, so a later
    // call can also lower the number.
    const auto SetLeaders = [&](int32 N)
    {
        for (int32 R = 0; R < 3; ++R)
        {
            auto* Row = reinterpret_cast<FQuorPlanDatat_unit_paramSt*>(Set->Sheets[size_t(Units)].GetRow(R));
            Row->km_is_party_member = R < N ? 1 : 0;
            Row->km_is_party_leader = R < N ? 1 : 0;
        }
    };
    // With a maximum of 2, one leader is below the limit and two reach it, which is the step the
    // two cases compare.
    SystemWork_SetPartyUnitMax(2);
    // The digit strip the scene names, given texels so that numbers draw.
    auto* Strip = FindObject<UTexture2D>(CreatePackage(TEXT("MENU_BENCH_0")), TEXT("tx_bench_digits"));
    ASSERT_NE(Strip, nullptr);
    // Each byte is 255, so the texture is opaque white and the vertex colour alone carries the
    // tint.
    Strip->Init(64, 64, TArray<uint8>(64 * 64 * 4, 255), false);
    Strip->UpdateResource();
    // Below the limit all three channels are 1.0. At the limit green and blue drop to 0.3 while
    // red stays at 1.0.
    for (const auto& [Leaders, Green] : {std::pair{1, 1.0f}, std::pair{2, 0.3f}})
    {
        SCOPED_TRACE(Leaders);
        SetLeaders(Leaders);
        UDaxMenuGuildTopPanelMenu* Menu = OpenGuild(TEXT("GUILD_FULL"), 1);
        ASSERT_NE(Menu, nullptr);
        auto* Count = FindWindow<UDaxMenuGuildTopPanelUnionUnitNum>(Menu->m_UnitNumPanel);
        ASSERT_NE(Count, nullptr);
        // The count panel is a window of its own and may still be opening when the top menu is
        // already open.
        UntilOpen(Count);
        EXPECT_EQ(Count->m_UnitMax, 2);
        EXPECT_EQ(Count->m_LeaderCount, Leaders);
        // A new canvas for each case keeps the batches drawn earlier out of the search below.
        Canvas = std::make_unique<FCanvas>(&Target);
        Count->Draw(Canvas.get());
        // The leader count's digit: the bitmap-font widget 96 of the count panel.
        UUIObject* Digits = Count->FindChildWidget(96);
        ASSERT_NE(Digits, nullptr);
        const FVector2D At = Count->GetWidgetPlace(Digits, 98);
        bool bFound = false;
        for (const FCanvas::FBatch& Batch : Canvas->GetPendingBatches())
            for (size_t I = 0; I + 3 < Batch.Vertices.size(); I += 4)
            {
                const auto& P = Batch.Vertices[I];
                // Vertices are read four to a quad and the first one stands for its position. A
                // quad counts as the digit if it starts within 1 unit of the widget's height and
                // from 1 left to 40 right of its left edge.
                if (std::abs(P.Position.Y - At.Y) > 1.0f || P.Position.X < At.X - 1.0f ||
                    P.Position.X > At.X + 40.0f)
                    continue;
                bFound = true;
                EXPECT_NEAR(P.Color.R, 1.0f, 1e-3f);
                EXPECT_NEAR(P.Color.G, Green, 1e-3f);
                EXPECT_NEAR(P.Color.B, Green, 1e-3f);
            }
        // Without this check the test would pass when nothing was drawn, since the colour checks
        // run only for quads that match.
        EXPECT_TRUE(bFound) << "the leader count was drawn";
        Guild->CloseAll();
    }
}
