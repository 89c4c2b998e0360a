/*
 * Checks how the guild manager turns work sheets into sorted employ and adventure lists, and how
 * it opens, switches and closes its screens. The list tests write sheet rows, trigger a build
 * through SetGuild or BuildLists and compare the resulting entries, flags and logic calls. The
 * later tests follow the window ids the manager holds, where -1 means no window, as control moves
 * between the top menu, the employ and adventure screens and the party's member screen. Choosing a
 * guild comes before opening it, since a label without a row leaves the guild closed.
 */
#include "Tests/Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildManagerTestKit.h"

#include "Development/Src/QuorGame/Menu/Party/DaxMenuParty.h"

// This macro defines the class's static parts, so it stands in this source file and is not
// repeated in the top menu's tests.
IMPLEMENT_CLASS(APellTestPauseController)

namespace
{
using namespace GuildRows;

// A plain copy of what a list entry shows. The defaulted comparison lets whole vectors be checked
// with one EXPECT_EQ.
struct FEmployed
{
    int32 Unit;
    int32 Price;
    bool bAffordable;
    bool operator==(const FEmployed&) const = default;
};

// Keeps the order of m_EmployList, so comparing the result checks the sorting as well as the
// values.
std::vector<FEmployed> Employed(const UDaxMenuGuild& Guild)
{
    std::vector<FEmployed> Out;
    for (const FDaxGuildEmployEntry& E : Guild.m_EmployList)
        Out.push_back({E.Unit, E.Price, E.IsAffordable()});
    return Out;
}
} // namespace

// ---- List builds ----

TEST_F(FDaxMenuGuildTest, EmployListIsOrderedByOrderThenUnitWithPricesAsMagnitudes)
{
    struct FCase
    {
        const char* Name;
        std::vector<FEmploy> Rows;
        int32 Money;
        std::vector<FEmployed> Expected;
    };
    // In the first case unit 9 leads with order 1, then units 3 and 5 share order 2 and go by
    // unit. In the last, INT32_MIN has no positive int32 counterpart, so the price is listed as
    // INT32_MAX, which money of INT32_MAX still covers.
    const std::vector<FCase> Cases = {
        {"order first, then unit",
         {{5, 100, 2}, {3, 100, 2}, {9, 100, 1}},
         1000,
         {{9, 100, true}, {3, 100, true}, {5, 100, true}}},
        {"equal rows keep sheet order", {{4, 300, 1}, {4, 100, 1}}, 1000, {{4, 300, true}, {4, 100, true}}},
        {"a negative unit is not listed", {{-1, 50, 0}, {2, 50, 1}}, 1000, {{2, 50, true}}},
        {"a negative price lists as its magnitude", {{2, -700, 0}}, 1000, {{2, 700, true}}},
        {"the magnitude is what the money must cover",
         {{2, -700, 0}, {3, 700, 1}},
         699,
         {{2, 700, false}, {3, 700, false}}},
        {"a price equal to the money is affordable", {{2, 500, 0}}, 500, {{2, 500, true}}},
        {"the lowest price does not overflow", {{2, INT32_MIN, 0}}, INT32_MAX, {{2, INT32_MAX, true}}},
    };
    // The guild is chosen once. Each case then replaces the sheet and rebuilds, so nothing of an
    // earlier case may remain in the list.
    Guild->SetGuild(TEXT("GUILD_FULL"));
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        // The rows are written here because SetEmploy takes an initializer list and the cases hold
        // vectors.
        const int32 Sheet = QuorPlanSheet::t_guild_employ_list;
        Sheets.SetRows(Sheet, EMPLOY_BYTES, int32(C.Rows.size()));
        for (size_t R = 0; R < C.Rows.size(); ++R)
        {
            Sheets.Poke<int16>(Sheet, int32(R), 0, C.Rows[R].Unit);
            Sheets.Poke<int32>(Sheet, int32(R), 4, C.Rows[R].Price);
            Sheets.Poke<int32>(Sheet, int32(R), 8, C.Rows[R].Order);
        }
        // Money has to be set before the build, which is when an entry decides whether it is
        // affordable.
        SetMoney(C.Money);
        Guild->BuildLists();
        EXPECT_EQ(Employed(*Guild), C.Expected);
    }
}

TEST_F(FDaxMenuGuildTest, AffordabilityIsTakenAtTheBuild)
{
    // The price of 600 lies below the 1000 that SetUp gives and above the 10 set later, so the
    // answer flips only through a rebuild.
    SetEmploy({{2, 600, 0}});
    Guild->SetGuild(TEXT("GUILD_FULL"));
    ASSERT_TRUE(Guild->m_EmployList.at(0).IsAffordable());
    SetMoney(10);
    EXPECT_TRUE(Guild->m_EmployList.at(0).IsAffordable()) << "no rebuild, no change";
    Guild->BuildLists();
    EXPECT_FALSE(Guild->m_EmployList.at(0).IsAffordable());
}

TEST_F(FDaxMenuGuildTest, AdventureListsRankAchievedThenEnteredThenClearedByNumber)
{
    // Rows 0-5: state, number.
    SetAdventures({{0, 0, 7, 1, 0, 2, 0},
                   {0, 0, 3, 2, 0, 0, 1},
                   {1, 1, 9, 3, 1, 1, 0},
                   {0, 0, 3, 0, 0, 3, 0},
                   {1, 1, 1, 0, 0, 2, 0},
                   {0, 0, 2, 0, 0, 1, 0}});
    Guild->SetGuild(TEXT("GUILD_FULL"));
    // Rows 5 and 2 are achieved with numbers 2 and 9. Rows 1 and 3 both have number 3 and keep
    // sheet order, row 3 counting as entered. Rows 4 and 0 are cleared with numbers 1 and 7.
    EXPECT_EQ(ListRows(DAXGUILD_ADV_ALL), (std::vector<int32>{5, 2, 1, 3, 4, 0}))
        << "achieved by number, entered by number (equal numbers in sheet order), cleared by number";
    // The entered list holds the achieved adventures too, ahead of the others. Just the cleared
    // rows 4 and 0 are missing.
    EXPECT_EQ(ListRows(DAXGUILD_ADV_ENTERED), (std::vector<int32>{5, 2, 1, 3}));
    EXPECT_EQ(ListRows(DAXGUILD_ADV_CLEARED), (std::vector<int32>{4, 0}));
    EXPECT_TRUE(Guild->IsAchieved());

    // The list position is not the sheet row: position 1 is row 2, whose title and text are both 1
    // and so read "Herbs" and "Pick".
    const FDaxGuildAdventureEntry& Entry = Guild->m_AdvLists[DAXGUILD_ADV_ALL][1]; // row 2
    EXPECT_EQ(Entry.Title, Text(u"Herbs"));
    EXPECT_EQ(Entry.Text, Text(u"Pick"));
    EXPECT_EQ(Entry.Number, 9);
    EXPECT_EQ(Entry.SecondValue, 3);
    EXPECT_TRUE(Entry.HasItem());
    EXPECT_FALSE(Entry.IsNew());
    // Position 2 is sheet row 1, the one row written with its new byte set.
    EXPECT_TRUE(Guild->m_AdvLists[DAXGUILD_ADV_ALL][2].IsNew());
    EXPECT_EQ(Guild->m_AdvLists[DAXGUILD_ADV_ALL][3].State, DAXGUILD_ADV_STATE_ENTERED)
        << "state 3 lists as 0";
}

TEST_F(FDaxMenuGuildTest, AdventureRowsWithoutTitleAreSkippedAndMissingTextsReadUnknown)
{
    // Row 0 has title -1 and is dropped. Row 1 points past the ends of both text sheets but stays
    // listed with the unknown text.
    SetAdventures({{-1, 0, 1, 0, 0, 0, 0}, {7, 9, 2, 0, 0, 0, 0}});
    Guild->SetGuild(TEXT("GUILD_FULL"));
    // The remaining entry reports sheet row 1, not its list position 0, so skipped rows do not
    // shift ListRow.
    ASSERT_EQ(ListRows(DAXGUILD_ADV_ALL), std::vector<int32>{1});
    EXPECT_EQ(Guild->m_AdvLists[0][0].Title, Text(u"???"));
    EXPECT_EQ(Guild->m_AdvLists[0][0].Text, Text(u"???"));
}

TEST_F(FDaxMenuGuildTest, RebuildsResetTheAchievedFlagAndGrowTheGenerationByOne)
{
    SetAdventures({{0, 0, 1, 0, 0, 1, 0}});
    Guild->SetGuild(TEXT("GUILD_FULL"));
    ASSERT_TRUE(Guild->IsAchieved());
    // Builds made so far have already moved the counter, so the test compares differences and not
    // absolute values.
    const int32 Before = Guild->m_ListGeneration;
    // The one adventure goes from achieved to cleared, so a flag still set after the build would
    // be left over from the previous one.
    SetAdventures({{0, 0, 1, 0, 0, 2, 0}});
    Guild->BuildLists();
    EXPECT_FALSE(Guild->IsAchieved());
    EXPECT_EQ(Guild->m_ListGeneration, Before + 1);
    Guild->SetGuild(TEXT("NO_SUCH_GUILD"));
    EXPECT_EQ(Guild->m_ListGeneration, Before + 2) << "a build with no guild counts too";
}

TEST_F(FDaxMenuGuildTest, AGuildLabelNoRowCarriesLeavesEverythingEmpty)
{
    // Both sheets get a row that a known guild would list, so the empty lists can come only from
    // the unknown label.
    SetEmploy({{2, 10, 0}});
    SetAdventures({{0, 0, 1, 0, 0, 1, 0}});
    FGuildLogicScript::CorvelCount = 3;
    Guild->SetGuild(TEXT("NO_SUCH_GUILD"));
    EXPECT_EQ(Guild->m_GuildRow, -1);
    EXPECT_TRUE(Guild->m_EmployList.empty());
    // The outer vector keeps its full number of lists, each empty, so indexing by list kind stays
    // valid without a guild.
    EXPECT_EQ(Guild->m_AdvLists.size(), size_t(DAXGUILD_ADV_LISTS));
    EXPECT_TRUE(ListRows(DAXGUILD_ADV_ALL).empty());
    EXPECT_FALSE(Guild->IsAchieved());
    // The count is still taken from the logic even though no guild row was found.
    EXPECT_EQ(Guild->m_EmployableCount, 3);
    EXPECT_EQ(Guild->m_Clerk, -1);
    EXPECT_EQ(Guild->m_GuildKind, DAXGUILD_KIND_PLAIN);
    EXPECT_TRUE(FGuildLogicScript::Calls.empty()) << "the logic lists nothing for no guild";
    // Opening without a guild row is refused: no open flag is set and no top menu is made.
    Guild->SetOpen(1, 1);
    EXPECT_FALSE(Guild->IsOpen());
    EXPECT_EQ(Guild->m_TopMenu, -1);
}

TEST_F(FDaxMenuGuildTest, GuildRowGivesKindClerkAndTalkRows)
{
    struct FCase
    {
        const TCHAR* Label;
        uint32 Kind;
        int32 Clerk;
        std::array<int32, 5> Talk;
    };
    const FCase Cases[] = {
        {TEXT("GUILD_PLAIN"), DAXGUILD_KIND_PLAIN, -1, {-1, -1, -1, -1, -1}},
        {TEXT("GUILD_FULL"), DAXGUILD_KIND_BYTE4, 1, {0, 1, 2, 3, 4}},
        {TEXT("GUILD_SMALL"), DAXGUILD_KIND_BYTE2, 0, {0, 1, 2, 3, -1}},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(FString(C.Label).ToUtf8());
        Guild->SetGuild(C.Label);
        EXPECT_EQ(Guild->m_GuildKind, C.Kind);
        EXPECT_EQ(Guild->m_Clerk, C.Clerk);
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        EXPECT_EQ((std::array<int32, 5>{Guild->m_TalkRows[0], Guild->m_TalkRows[1], Guild->m_TalkRows[2],
                                        Guild->m_TalkRows[3], Guild->m_TalkRows[4]}),
                  C.Talk);
    }
    // Both kind bytes are set on the guild row in use, and BuildLists alone picks the change up
    // without another SetGuild.
    SetGuildRow(FULL, 1, 1, 1, {0, 1, 2, 3, 4});
    Guild->BuildLists();
    EXPECT_EQ(Guild->m_GuildKind, DAXGUILD_KIND_BYTE2) << "byte 2 wins over byte 4";
}

TEST_F(FDaxMenuGuildTest, CountsAndSortingFollowTheVisitAndTheSortKind)
{
    // The three counts differ, so an expected value shows which function it came from.
    FGuildLogicScript::EmployUnitCount = 4;
    FGuildLogicScript::CorvelCount = 2;
    FGuildLogicScript::CanLeave = 3;
    Guild->SetGuild(TEXT("GUILD_FULL"));
    EXPECT_EQ(Guild->m_EmployableCount, 2) << "before the first visit: the troopers' count";
    EXPECT_EQ(Guild->m_LeavableCount, 0);
    // The 1 in both calls is the sheet row of GUILD_FULL. No sort call is made in this first
    // build.
    EXPECT_EQ(FGuildLogicScript::Calls, (std::vector<std::string>{"ListUp(1)", "SetList(1)"}));

    // Opening sets the visited flag, after which the employable count comes from the unit count,
    // 4, instead of 2.
    Guild->SetOpen(1, 1);
    // Drops what the opening itself logged, so the next check sees one build.
    FGuildLogicScript::Calls.clear();
    Guild->m_EmploySortKind = 5;
    Guild->BuildLists();
    EXPECT_EQ(Guild->m_EmployableCount, 4);
    EXPECT_EQ(Guild->m_LeavableCount, 3);
    // The sort by kind 0 comes before the sort by the chosen kind 5, and both fall between the two
    // list calls.
    EXPECT_EQ(FGuildLogicScript::Calls,
              (std::vector<std::string>{"ListUp(1)", "Sort(0)", "Sort(5)", "SetList(1)"}));
}

// ---- Opening, switching, closing ----

TEST_F(FDaxMenuGuildTest, OpeningPreparesTheSharedScreensAndMakesTheTopMenu)
{
    Guild->SetGuild(TEXT("GUILD_SMALL"));
    Guild->SetOpen(1, 0);
    EXPECT_TRUE(Guild->IsOpen());
    // Mode 0 leaves the full-guild flag out, so exactly the open and visited flags are set.
    EXPECT_EQ(Guild->m_StateFlags, DAXGUILD_OPEN | DAXGUILD_VISITED);
    // The party menu's shared screens made, hidden, on unit 0, the slot
    // switches off.
    UDaxMenuParty* Party = DaxMenuParty_Get();
    ASSERT_NE(Party, nullptr);
    const UDaxMenuPartyUnitInfoBigCtrl* Big = Party->GetUnitInfoBigCtrl();
    const UDaxMenuPartyUnitInfoSmallCtrl* Small = Party->GetUnitInfoSmallCtrl();
    const UDaxMenuPartyEquipSlotCtrl* Slot = Party->GetEquipSlotCtrl();
    ASSERT_TRUE(Big && Small && Slot);
    EXPECT_FALSE(Party->IsUnitInfoBigShown());
    EXPECT_FALSE(Party->IsUnitInfoSmallShown());
    EXPECT_EQ(Slot->Unit, 0);
    EXPECT_EQ(std::vector<int32>(std::begin(Slot->Switches), std::end(Slot->Switches)),
              (std::vector<int32>{0, 0, 0, 0}));
    EXPECT_EQ(Slot->SwitchObject, nullptr);
    EXPECT_FALSE(Party->IsOpen()) << "the party menu itself stays closed";
    EXPECT_NE(Menu->GetHelpMenu(), nullptr);
    EXPECT_TRUE(Menu->GetMenuInfo()->IsSkillHelpOpen());
    ASSERT_NE(Top(), nullptr);
    // No frame has run since the opening, so the window has not yet reached its open state.
    EXPECT_EQ(Top()->GetState(), PELLWINDOW_OPENING);
    const int32 First = Guild->m_TopMenu;
    // A second call on an open guild still takes the new mode, although the window stays the same.
    Guild->SetOpen(1, 1);
    EXPECT_EQ(Guild->m_TopMenu, First) << "a second opening keeps the top menu";
    EXPECT_TRUE(Guild->IsFullGuild());
    // The window is destroyed behind the manager's back, so m_TopMenu still holds its id. The next
    // opening must check that the window exists and not just that the id is set.
    int32 Gone = First;
    Windows->DestroyWindow(Gone);
    Guild->SetOpen(1, 1);
    EXPECT_NE(Top(), nullptr) << "a removed top menu counts as none";
}

TEST_F(FDaxMenuGuildTest, ClosingKeepsTheVisitAndModeAndForgetsTheGuildCursors)
{
    Guild->SetGuild(TEXT("GUILD_FULL"));
    Guild->SetOpen(1, 1);
    // The pointer is taken before closing because m_TopMenu becomes -1 and Top can no longer find
    // the window while it is closing.
    UPellWindow* TopWindow = Top();
    // Entries 40 and 41 belong to the guild and are reset on closing. Entry 42 is a neighbour that
    // must keep its 5.
    Menu->SavedIndexList1[40] = 3;
    Menu->SavedIndexList1[41] = 4;
    Menu->SavedIndexList1[42] = 5;
    Guild->SetOpen(0, 1);
    EXPECT_FALSE(Guild->IsOpen());
    EXPECT_EQ(Guild->m_StateFlags, DAXGUILD_VISITED | DAXGUILD_FULL);
    EXPECT_EQ(Guild->m_TopMenu, -1);
    EXPECT_EQ(TopWindow->GetState(), PELLWINDOW_CLOSING);
    UDaxMenuParty* Party = DaxMenuParty_Get();
    ASSERT_NE(Party, nullptr);
    EXPECT_EQ(Party->EquipSlotCtrlId, -1) << "the shared screens closed";
    EXPECT_EQ(Party->UnitInfoSmallCtrlId, -1);
    EXPECT_EQ(Party->UnitInfoBigCtrlId, -1);
    EXPECT_EQ(Menu->GetHelpMenu(), nullptr);
    EXPECT_FALSE(Menu->GetMenuInfo()->IsSkillHelpOpen());
    EXPECT_EQ(Menu->SavedIndexList1[40], 0);
    EXPECT_EQ(Menu->SavedIndexList1[41], 0);
    EXPECT_EQ(Menu->SavedIndexList1[42], 5);
    EXPECT_TRUE(World->IsGarbageCollectionRequested());
}

TEST_F(FDaxMenuGuildTest, SwitchingOpensOneScreenAtATimeAndPutsTheCursorBack)
{
    SetEmploy({{2, 10, 0}});
    Guild->SetGuild(TEXT("GUILD_FULL"));
    Guild->SetOpen(1, 1);
    struct FCase
    {
        const char* Name;
        bool bAdventure;
        int32 Cursor;
    };
    const FCase Cases[] = {{"employment", false, DAXGUILDTOP_EMPLOY},
                           {"adventures", true, DAXGUILDTOP_ADVENTURE}};
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        // Lets both screens go through the same steps, since each has its own switch function and
        // its own id field.
        const auto Switch = [&](int32 bOpen)
        { C.bAdventure ? Guild->SetAdvOpen(bOpen) : Guild->SetEmployOpen(bOpen); };
        const auto ScreenId = [&] { return C.bAdventure ? Guild->m_AdvCtrl : Guild->m_EmployCtrl; };
        ASSERT_NE(Top(), nullptr);
        // 1 is neither of the expected cursors, so the final check cannot pass on a value left
        // from before. The second case starts on the top menu that the first one reopened.
        Top()->Cursor = 1;
        Switch(1);
        EXPECT_EQ(Guild->m_TopMenu, -1);
        UPellWindow* Screen = Windows->FindWindow(ScreenId());
        ASSERT_NE(Screen, nullptr);
        Switch(0);
        EXPECT_EQ(ScreenId(), -1);
        // The screen may still be playing its closing, so the test asks only that it is no longer
        // open.
        EXPECT_NE(Screen->GetState(), PELLWINDOW_OPEN);
        ASSERT_NE(Top(), nullptr);
        EXPECT_EQ(Top()->Cursor, C.Cursor);
    }
}

TEST_F(FDaxMenuGuildTest, CloseAllClosesEveryScreenThenTheGuild)
{
    Guild->SetGuild(TEXT("GUILD_FULL"));
    Guild->SetOpen(1, 1);
    // The adventure screen replaces the top menu, so CloseAllMenus meets the guild with a
    // sub-screen in front.
    Guild->SetAdvOpen(1);
    UPellWindow* Adventure = Windows->FindWindow(Guild->m_AdvCtrl);
    ASSERT_NE(Adventure, nullptr);
    Menu->CloseAllMenus();
    EXPECT_EQ(Guild->m_AdvCtrl, -1);
    EXPECT_EQ(Guild->m_TopMenu, -1);
    EXPECT_FALSE(Guild->IsOpen());
    EXPECT_NE(Adventure->GetState(), PELLWINDOW_OPEN);
}

TEST_F(FDaxMenuGuildTest, TheDismissRoundTripReopensTheGuildInItsModeOnTheDismissItem)
{
    // Someone must be able to leave for the dismissal to be on offer.
    FGuildLogicScript::CanLeave = 1;
    // Opened in mode 0, so the last check would notice a return that reopened the guild as a full
    // one.
    Guild->SetGuild(TEXT("GUILD_SMALL"));
    Guild->SetOpen(1, 0);
    UDaxMenuParty* Party = DaxMenuParty_Get();
    ASSERT_NE(Party, nullptr);
    EXPECT_EQ(Party->SetMemberOpenFromGuild(1), 1);
    ASSERT_NE(Party->GetMemberCtrl(), nullptr) << "the member screen";
    EXPECT_EQ(Party->GetMemberCtrl()->m_Mode, 1) << "in the guild's dismiss mode";
    // The top menu makes way for the member screen while the guild's open flag stays set, which is
    // what lets the return trip restore the menu.
    EXPECT_EQ(Guild->m_TopMenu, -1);
    EXPECT_TRUE(Guild->IsOpen()) << "the guild stays open under the member screen";
    Party->SetMemberOpenFromGuild(0);
    EXPECT_EQ(Party->GetMemberCtrl(), nullptr);
    ASSERT_NE(Top(), nullptr);
    EXPECT_EQ(Top()->Cursor, DAXGUILDTOP_DISMISS);
    EXPECT_FALSE(Guild->IsFullGuild()) << "the small guild's mode is kept";
}

TEST_F(FDaxMenuGuildTest, TheMenuManagerEntryChoosesTheGuildThenOpensIt)
{
    // The second argument is the mode handed on to the opening: 1 makes IsFullGuild true.
    Menu->OpenGuildMenu(TEXT("GUILD_FULL"), 1);
    EXPECT_EQ(Guild->m_GuildLabel, TEXT("GUILD_FULL"));
    EXPECT_EQ(Guild->m_GuildRow, FULL);
    EXPECT_TRUE(Guild->IsOpen());
    EXPECT_TRUE(Guild->IsFullGuild());
    Menu->CloseAllMenus();
    EXPECT_FALSE(Guild->IsOpen());
}
