// The quest screen: the log built from the table and the work values, its
// tabs, the keys over tabs, quests and log entries, the screen without a
// field manager or a table, and the log, list and tab panels by their label
// keys.
#include "Tests/Development/Src/QuorGame/Menu/Party/DaxMenuPartyQuestTestKit.h"

#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoPanelEffects.h"
#include "Development/Src/VFX/Particle/VFXParticleSystem.h"

#include <gtest/gtest.h>

// Works through the quest screen from the log build up to its panels. The build tests hand
// DaxQuest_BuildLog a table and a lookup function; the screen tests store progress with SetWorkId,
// open the screen, then press keys or write TabIndex, QuestCursor and LogEntryIndex straight into
// the controller and draw a panel to see it follow. Table and work values have to be in place
// before the screen opens, because the log is built at that point. Played() and CursorPoints
// gather what happened since they were last emptied, so a test empties them just before the step
// it measures.
IMPLEMENT_CLASS(APellTestPauseController)

using namespace PartyKit;
using namespace QuestKit;

namespace
{
// Work values by id for the builds that need no field.
FDaxQuestWork Works(std::map<int32, int32> Values)
{
    // The map is captured by value, so the returned function stays usable after the argument,
    // often a temporary, is gone.
    return [Values](int32 Id)
    {
        const auto It = Values.find(Id);
        // An id that was never given reads as 0 instead of failing. A stage with a threshold of 1
        // or more therefore counts as not reached unless the test sets its work.
        return It == Values.end() ? 0 : It->second;
    };
}
} // namespace

// Each case builds a log from a single row and checks how many stages count, which status wins and
// which category list receives the quest. The number of entries is the index of the reached stage
// plus one: progress 3 against thresholds 1, 2, 3 reaches stage 2, so there are three entries and
// the status is that stage's 4.
TEST_F(FDaxPartyQuestTest, BuildTakesTheLastReachedStageOfEachRow)
{
    struct FCase
    {
        const char* Name;
        FRow Row;
        int32 Progress;                // work 8000
        std::map<int32, int32> Others; // further works
        // With 0 here the case checks only that the quest is absent, so its status and category
        // are placeholders that are not compared.
        int32 Entries;                 // 0: left out
        int32 Status;
        int32 Category;
        std::u16string Title = u"ta";
    };
    const FRow Three = QuestRow(0, {{u"1", u"0"}, {u"2", u"1"}, {u"3", u"4"}});
    // Cells are changed by position. Cells 5 and 6 hold the first condition's work id and wanted
    // value, 47 and 48 the second's. The value has to match exactly and may be negative: work 8101
    // at 2 fails against -2, although 2 is the larger number.
    FRow Conditioned = Three;
    Conditioned[5] = u"8100";
    Conditioned[6] = u"7";
    FRow Second = Three;
    Second[47] = u"8101";
    Second[48] = u"-2";
    FRow Zero = Three;
    // Cell 7 is the first stage's threshold. Progress 0 would satisfy a plain "progress >=
    // threshold" here, so this row proves that a threshold of 0 is ruled out separately.
    Zero[7] = u"0";
    FRow Gaps = QuestRow(0, {{u"1", u"0"}, {u"", u"1"}, {u"x", u"2"}});
    // The thresholds are 1, 5, 3 and the progress is 4. Going down from the last stage, 3 is met
    // at once, which gives three entries and status 2. A search going up that stopped at the unmet
    // 5 would give one entry and status 0.
    FRow Unordered = QuestRow(0, {{u"1", u"0"}, {u"5", u"3"}, {u"3", u"2"}});
    FRow Twice = Three;
    Twice[3] = u"wordS_quest_title_wordS_quest_title_x";
    FRow Plain = Three;
    Plain[3] = u"title";
    FRow NoId = Three;
    NoId[2] = u"0";
    const std::vector<FCase> Cases = {
        {"stage 2 reached", Three, 3, {}, 3, 4, DAXQUEST_CATEGORY_SUSPENDED},
        {"between thresholds: stage 1", Three, 2, {}, 2, 1, DAXQUEST_CATEGORY_IN_PROGRESS},
        {"below every threshold: left out", Three, 0, {}, 0, 0, 0},
        {"an id of 0 skips the row", NoId, 3, {}, 0, 0, 0},
        {"a first condition that fails", Conditioned, 3, {{8100, 6}}, 0, 0, 0},
        {"a first condition that holds", Conditioned, 3, {{8100, 7}}, 3, 4, DAXQUEST_CATEGORY_SUSPENDED},
        {"a second condition that fails", Second, 3, {{8101, 2}}, 0, 0, 0},
        {"a second condition that holds", Second, 3, {{8101, -2}}, 3, 4, DAXQUEST_CATEGORY_SUSPENDED},
        {"a threshold of 0 never counts, even at progress 0", Zero, 0, {}, 0, 0, 0},
        {"empty and non-number thresholds never count", Gaps, 9, {}, 1, 0, DAXQUEST_CATEGORY_OCCURRED},
        {"stages are tried from the last one down", Unordered, 4, {}, 3, 2, DAXQUEST_CATEGORY_FAILED},
        {"the prefix is taken off once", Twice, 3, {}, 3, 4, DAXQUEST_CATEGORY_SUSPENDED,
         u"wordS_quest_title_x"},
        {"a title without the prefix stays whole", Plain, 3, {}, 3, 4, DAXQUEST_CATEGORY_SUSPENDED, u"title"},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        // The previous case's table has to go first, so that each log comes from this case's row
        // alone.
        DropTables();
        UPellMenuData* Made = Table({C.Row});
        std::map<int32, int32> Values = C.Others;
        Values[8000] = C.Progress;
        const FDaxQuestLog Log = DaxQuest_BuildLog(Made, Works(Values));
        ASSERT_EQ(Log.Lists.size(), size_t(DAXQUEST_LIST_COUNT));
        if (C.Entries == 0)
        {
            EXPECT_TRUE(Log.Lists[0].empty());
            continue;
        }
        ASSERT_EQ(Log.Lists[0].size(), size_t(1));
        const FDaxQuestRecord& Q = Log.Lists[0][0];
        EXPECT_EQ(Q.Label, FString(TEXT("quest_log_a")));
        EXPECT_EQ(Q.Title, FString(C.Title));
        EXPECT_EQ(Q.EntryCount, C.Entries);
        EXPECT_EQ(Q.Status, C.Status);
        ASSERT_EQ(Q.Entries.size(), size_t(C.Entries));
        // Entry labels count up from 0, here a_0 to a_2. Adding K to the character '0' gives a
        // valid digit only up to 9, so a case with more than ten entries would need another way to
        // form the label.
        for (int32 K = 0; K < C.Entries; ++K)
        {
            EXPECT_EQ(Q.Entries[size_t(K)].Resource, FString(LOG));
            EXPECT_EQ(Q.Entries[size_t(K)].Label, FString(u"a_" + std::u16string(1, char16_t(u'0' + K))));
        }
        // A listed quest is held twice: in list 0, which takes every quest, and in the list of its
        // category. The category constants serve directly as list indices.
        ASSERT_EQ(Log.Lists[size_t(C.Category)].size(), size_t(1));
        EXPECT_EQ(Log.Lists[size_t(C.Category)][0].Id, 1);
    }
}

TEST_F(FDaxPartyQuestTest, StatusesMapToCategoriesAndCellsReadTheirLeadingNumber)
{
    // Statuses 2 and 3 share the failed category, and values outside 0 to 4, such as 5 and -1,
    // fall back to occurred.
    const std::vector<std::pair<int32, int32>> Statuses = {
        {0, DAXQUEST_CATEGORY_OCCURRED},  {1, DAXQUEST_CATEGORY_IN_PROGRESS}, {2, DAXQUEST_CATEGORY_FAILED},
        {3, DAXQUEST_CATEGORY_FAILED},    {4, DAXQUEST_CATEGORY_SUSPENDED},   {5, DAXQUEST_CATEGORY_OCCURRED},
        {-1, DAXQUEST_CATEGORY_OCCURRED},
    };
    for (const auto& [Status, Category] : Statuses)
        EXPECT_EQ(DaxQuest_CategoryOfStatus(Status), Category) << Status;
    // Parsing stops at the first character that is not part of the number, and a cell that does
    // not start with one gives 0. This is why the threshold "x" in the build test never counts and
    // the status "4x" in the tab test still means 4.
    const std::vector<std::pair<const TCHAR*, int32>> Cells = {
        {TEXT("12"), 12}, {TEXT("-3"), -3}, {TEXT("7x"), 7}, {TEXT("x7"), 0}, {TEXT(""), 0}, {TEXT("+4"), 4}};
    for (const auto& [Cell, Value] : Cells)
        EXPECT_EQ(DaxQuest_CellNumber(Cell), Value) << FString(Cell).ToUtf8();
}

// The all tab, 0, comes first when the quests fall into several categories and stands alone when
// none is listed. If they all share one category, only that category's tab is made: statuses 2 and
// 3 both map to 4, so the tabs are {4} and not {0, 4}.
TEST_F(FDaxPartyQuestTest, TabsAreTheCategoriesHeld)
{
    struct FCase
    {
        const char* Name;
        std::vector<std::u16string> Statuses; // one quest each, stage 0 reached
        std::vector<uint8> Tabs;
        bool bSingle;
        int32 Single;
    };
    const std::vector<FCase> Cases = {
        {"no quest passes: the all tab alone", {}, {0}, false, -1},
        {"all in progress: that tab alone", {u"1", u"1"}, {2}, true, 2},
        {"failed twice over (2 and 3)", {u"2", u"3"}, {4}, true, 4},
        {"occurred and failed", {u"4x", u"0", u"2"}, {0, 1, 3, 4}, false, -1},
        {"every category", {u"0", u"1", u"4", u"3"}, {0, 1, 2, 3, 4}, false, -1},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        DropTables();
        std::vector<FRow> Rows;
        std::map<int32, int32> Values;
        for (size_t Q = 0; Q < C.Statuses.size(); ++Q)
        {
            Rows.push_back(QuestRow(int32(Q), {{u"1", C.Statuses[Q]}}));
            Values[8000 + int32(Q)] = 1;
        }
        // A row below every threshold is never listed.
        Rows.push_back(QuestRow(8, {{u"5", u"1"}}));
        // Row 8 needs progress 5, but work 8008 is not set and reads as 0. The row is present even
        // in the case without statuses, so that case is a table whose rows all fail, unlike the
        // null table below, which yields no tab.
        const FDaxQuestLog Log = DaxQuest_BuildLog(Table(Rows), Works(Values));
        EXPECT_EQ(Log.Tabs, TArray<uint8>(C.Tabs.begin(), C.Tabs.end()));
        EXPECT_EQ((Log.Flags & DAXQUEST_SINGLE_CATEGORY) != 0, C.bSingle);
        EXPECT_EQ(Log.SingleCategory, C.Single);
        EXPECT_EQ(Log.Lists[0].size(), C.Statuses.size());
        EXPECT_TRUE(Log.Lists[5].empty());
    }
    // Without a table: six empty lists and no tab at all.
    const FDaxQuestLog None = DaxQuest_BuildLog(nullptr, Works({}));
    EXPECT_TRUE(None.Tabs.empty());
    EXPECT_EQ(None.Lists.size(), size_t(DAXQUEST_LIST_COUNT));
    EXPECT_EQ(None.SingleCategory, -1);
}

// Shows which keys wrap, which stop and what is selected afterwards. A fresh press wraps at either
// end, a held key stops there. A move to another quest or tab selects the newest entry, index 2
// for quests 0 to 7, 1 for quest 8 and 0 for quest 9. A key that moves nothing plays no sound and
// leaves the entry as it was.
TEST_F(FDaxPartyQuestTest, KeysMoveTabsQuestsAndEntries)
{
    // Tab all: ten quests; in progress: 0..8 (three entries, 1 at 8 two);
    // failed: quest 9 (one entry).
    std::vector<FRow> Rows;
    for (int32 Q = 0; Q < 9; ++Q)
    {
        Rows.push_back(QuestRow(Q, {{u"1", u"0"}, {u"2", u"1"}, {u"3", u"1"}}));
        SetWorkId(8000 + Q, Q == 8 ? 2 : 3);
    }
    FRow Failed = QuestRow(9, {{u"1", u"2"}});
    // Cell 4 holds the id of the work that carries the quest's progress. Quest 9 is pointed at
    // 8010, so the value set for 8010 below is what gets it listed.
    Failed[4] = u"8010";
    Rows.push_back(Failed);
    SetWorkId(8010, 1);
    Table(Rows);

    struct FCase
    {
        const char* Name;
        // Tab is a position in Log.Tabs, not a category. With the tabs {0, 2, 4}, index 1 is in
        // progress and index 2 is failed.
        int32 Tab, Cursor, Entry;      // before
        std::set<uint8> Fresh, Repeat, Hold;
        int32 ToTab, ToCursor, ToEntry; // after
        std::vector<int32> Sounds;
    };
    // A page is eight quests, cut off at the ends: from 9 back to 1, from 3 back to 0, from 5 on
    // to 9 because 13 is past the end. The sound tells the kind of move: 231 one quest, 233 a
    // page, 234 a tab, 235 a log entry.
    const std::vector<FCase> Cases = {
        {"next tab", 0, 4, 1, {NEXT_TAB}, {}, {}, 1, 0, 2, {234}},
        {"a held next tab stops at the last", 2, 0, 0, {}, {NEXT_TAB}, {}, 2, 0, 0, {}},
        {"a fresh next tab wraps to the first", 2, 0, 0, {NEXT_TAB}, {}, {}, 0, 0, 2, {234}},
        {"a held previous tab stops at the first", 0, 3, 1, {}, {PREV_TAB}, {}, 0, 3, 1, {}},
        {"a fresh previous tab wraps to the last", 0, 3, 1, {PREV_TAB}, {}, {}, 2, 0, 0, {234}},
        {"down", 0, 0, 0, {}, {DOWN}, {}, 0, 1, 2, {231}},
        {"a held down stops at the last quest", 0, 9, 0, {}, {DOWN}, {}, 0, 9, 0, {}},
        {"a fresh down wraps to the first", 0, 9, 0, {DOWN}, {}, {}, 0, 0, 2, {231}},
        {"a fresh up wraps to the last", 0, 0, 2, {UP}, {}, {}, 0, 9, 0, {231}},
        {"up from the newest entry's quest", 0, 9, 0, {}, {UP}, {}, 0, 8, 1, {231}},
        {"page up from 3 goes to 0", 0, 3, 0, {}, {PAGE_UP}, {}, 0, 0, 2, {233}},
        {"page up from 9 goes 8 back", 0, 9, 0, {}, {PAGE_UP}, {}, 0, 1, 2, {233}},
        {"a held page up stays at 0", 0, 0, 1, {}, {PAGE_UP}, {}, 0, 0, 1, {}},
        {"a fresh page up wraps to the last", 0, 0, 1, {PAGE_UP}, {}, {}, 0, 9, 0, {233}},
        {"the modifier with up pages", 0, 9, 0, {}, {UP}, {MODIFIER}, 0, 1, 2, {233}},
        {"page down clamps at the last", 0, 5, 0, {}, {PAGE_DOWN}, {}, 0, 9, 0, {233}},
        {"a held page down stays at the last", 0, 9, 0, {}, {PAGE_DOWN}, {}, 0, 9, 0, {}},
        {"a fresh page down wraps to 0", 0, 9, 0, {PAGE_DOWN}, {}, {}, 0, 0, 2, {233}},
        {"the modifier with down pages", 0, 0, 0, {}, {DOWN}, {MODIFIER}, 0, 8, 1, {233}},
        {"an earlier entry", 0, 0, 2, {}, {PREV_ENTRY}, {}, 0, 0, 1, {235}},
        {"no entry before the first", 0, 0, 0, {}, {PREV_ENTRY}, {}, 0, 0, 0, {}},
        {"a later entry", 0, 0, 0, {}, {NEXT_ENTRY}, {}, 0, 0, 1, {235}},
        {"no entry after the newest", 0, 0, 2, {}, {NEXT_ENTRY}, {}, 0, 0, 2, {}},
        {"the tab key is read before the cursor keys", 0, 2, 0, {NEXT_TAB, DOWN}, {}, {}, 1, 0, 2, {234}},
        {"one quest: the cursor keys do nothing", 2, 0, 0, {DOWN}, {PAGE_UP}, {}, 2, 0, 0, {}},
    };
    UDaxMenuPartyQuestCtrl* Ctrl = OpenQuest();
    ASSERT_NE(Ctrl, nullptr);
    ASSERT_EQ(Ctrl->Log.Tabs, (TArray<uint8>{0, 2, 4}));
    // Opening shows the first quest's oldest entry.
    EXPECT_EQ(Ctrl->TabIndex, 0);
    EXPECT_EQ(Ctrl->QuestCursor, 0);
    EXPECT_EQ(Ctrl->LogEntryIndex, 0);
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        // All three fields are set again for each case, so no case depends on where the one before
        // it ended.
        Ctrl->TabIndex = C.Tab;
        Ctrl->QuestCursor = C.Cursor;
        Ctrl->LogEntryIndex = C.Entry;
        // Empties the recorded sounds, so the comparison below sees only what this case's keys
        // played.
        Played();
        Keys(C.Fresh, C.Repeat, C.Hold);
        EXPECT_EQ(Ctrl->TabIndex, C.ToTab);
        EXPECT_EQ(Ctrl->QuestCursor, C.ToCursor);
        EXPECT_EQ(Ctrl->LogEntryIndex, C.ToEntry);
        EXPECT_EQ(Played(), C.Sounds);
    }
    // Cancel goes back to the top.
    Played();
    Keys({CANCEL});
    const std::vector<int32> Back = Played();
    // Stops the test before Back[0] is read from an empty vector. Only the first sound is
    // compared, so others may follow it.
    ASSERT_FALSE(Back.empty());
    EXPECT_EQ(Back[0], 232);
    Frames(2);
    EXPECT_LT(Party->QuestCtrlId, 1);
    EXPECT_NE(Screen<UDaxMenuPartyTopCtrl>(Party->TopCtrlId), nullptr);
}

// The second quest is there so that Down has somewhere to go. That makes an unmoved cursor proof
// that the key was ignored, not that there was nowhere to move.
TEST_F(FDaxPartyQuestTest, NoKeyIsReadWhileTheListOpensAndTheGuideWaitsForAChange)
{
    SheetRows(QuorPlanSheet::msg_active_help, {{TEXT("ptm_quest"), FCodes().Text(u"guide").Close()}});
    Table({QuestRow(0, {{u"1", u"0"}}), QuestRow(1, {{u"1", u"0"}})});
    SetWorkId(8000, 1);
    SetWorkId(8001, 1);
    Menu->SetInfoMessage1(TEXT("before"), 0.0f);
    // The switch is made directly, without OpenQuest, so that the key arrives while the list is
    // still opening.
    Party->SwitchToQuest(1);
    UDaxMenuPartyQuestCtrl* Ctrl = Quest();
    ASSERT_NE(Ctrl, nullptr);
    Keys({DOWN});
    ASSERT_NE(List(), nullptr);
    EXPECT_NE(List()->GetState(), PELLWINDOW_OPEN);
    EXPECT_EQ(Ctrl->QuestCursor, 0);
    ASSERT_NE(OpenQuest(), nullptr);
    Frames(3);
    EXPECT_EQ(Info()->InfoMessages[1].Text, FString(TEXT("before")));
    // The same key now moves the cursor, and this change of selection is what puts the ptm_quest
    // text in place of the marker.
    Keys({DOWN});
    EXPECT_EQ(Ctrl->QuestCursor, 1);
    EXPECT_EQ(Info()->InfoMessages[1].Text, FString(TEXT("guide")));
}

TEST_F(FDaxPartyQuestTest, WithoutFieldOrTableTheLogIsEmptyAndOnlyCancelActs)
{
    SheetRows(QuorPlanSheet::word_menu_misc, {{TEXT("que_list_none"), FCodes().Text(u"none").Close()}});
    // The order of the passes matters: the first has a valid table but no field, and the
    // DropTables at its end leaves the second with a field but no table.
    for (const bool bNoField : {true, false})
    {
        SCOPED_TRACE(bNoField ? "no field manager" : "no quest table");
        if (bNoField)
        {
            Table({QuestRow(0, {{u"1", u"0"}})});
            SetWorkId(8000, 1);
            GQuorField = nullptr;
        }
        UDaxMenuPartyQuestCtrl* Ctrl = OpenQuest();
        // Put back before the first ASSERT, which would leave the test at once and keep the global
        // null. The list still draws its empty text ten frames later, so the log is not rebuilt
        // when the field returns.
        GQuorField = Field;
        ASSERT_NE(Ctrl, nullptr);
        EXPECT_TRUE(Ctrl->Log.Tabs.empty());
        EXPECT_EQ(Ctrl->GetShownTab(), -1);
        Frames(10);
        ASSERT_NE(Log(), nullptr);
        EXPECT_EQ(Log()->GetState(), PELLWINDOW_HIDDEN);
        ASSERT_NE(Tab(), nullptr);
        EXPECT_EQ(Tab()->GetState(), PELLWINDOW_OPEN);
        // The list draws its empty text and the tab row its all icon.
        EXPECT_EQ(Text(DrawAlone(List())), u"none");
        const auto Drawn = DrawnIcons(Tab());
        ASSERT_EQ(Drawn.size(), size_t(1));
        EXPECT_EQ(Drawn[0].first, DAXQUEST_CATEGORY_ALL);
        Played();
        // These are fresh presses, which would wrap if there were anything to move over, so
        // silence here means that there is nothing to select.
        for (uint8 Key : {DOWN, UP, NEXT_TAB, PREV_TAB, PAGE_UP, PAGE_DOWN, PREV_ENTRY, NEXT_ENTRY})
            Keys({Key});
        EXPECT_TRUE(Played().empty());
        EXPECT_EQ(Ctrl->QuestCursor, 0);
        EXPECT_EQ(Ctrl->LogEntryIndex, 0);
        Keys({CANCEL});
        const std::vector<int32> Back = Played();
        ASSERT_FALSE(Back.empty());
        EXPECT_EQ(Back[0], 232);
        Frames(2);
        EXPECT_LT(Party->QuestCtrlId, 1);
        DropTables();
    }
}

TEST_F(FDaxPartyQuestTest, LogShowsThePageOfItsLabelWithMarksAroundIt)
{
    // Quest a: three pages, the middle one's label missing from the
    // resource; quest b: one page in a resource that is not there.
    FRow Other = QuestRow(1, {{u"1", u"0"}});
    // Cell 9 names the resource that holds the log texts. Quest b looks in one that does not
    // exist, while its label b_0 does exist in LOG; a fallback to LOG would show up as "elsewhere"
    // in the drawn text.
    Other[9] = u"Nowhere";
    Table({QuestRow(0, {{u"1", u"0"}, {u"2", u"1"}, {u"3", u"1"}}), Other});
    SetWorkId(8000, 3);
    SetWorkId(8001, 1);
    LogResource(LOG, {{u"a_0", u"first"}, {u"a_2", u"third"}, {u"b_0", u"elsewhere"}});
    // The "unknown" row gets a visible text on purpose: none of the expected strings contains "?",
    // so a missing page has to stay blank.
    SheetRows(QuorPlanSheet::word_menu_misc, {{TEXT("unknown"), FCodes().Text(u"?").Close()},
                                              {TEXT("que_log_earlier"), FCodes().Text(u"PREV").Close()},
                                              {TEXT("que_log_later"), FCodes().Text(u"NEXT").Close()},
                                              {TEXT("que_log_end"), FCodes().Text(u"END").Close()}});
    UDaxMenuPartyQuestCtrl* Ctrl = OpenQuest();
    ASSERT_NE(Ctrl, nullptr);
    UDaxMenuPartyQuestPanelLog* Panel = Log();
    ASSERT_NE(Panel, nullptr);
    UntilOpen(Panel);
    // A failed ASSERT inside a helper returns only from the helper, so the test has to stop itself
    // here.
    ASSERT_FALSE(HasFatalFailure());
    // Pages are counted by reached stages, not by labels found. The missing a_1 keeps its place as
    // an empty page, and a_2 stays at index 2.
    ASSERT_EQ(Panel->GetPageCount(), 3);
    EXPECT_EQ(PellMessageManager::ToPlainText(Panel->PageTexts[0]), FString(TEXT("first")));
    EXPECT_TRUE(Panel->PageTexts[1].empty());
    EXPECT_EQ(PellMessageManager::ToPlainText(Panel->PageTexts[2]), FString(TEXT("third")));

    struct FCase
    {
        const char* Name;
        int32 Cursor, Entry;
        std::u16string Drawn; // body, end mark, earlier mark, later mark
        bool bEarlier, bLater;
    };
    const std::vector<FCase> Cases = {
        {"the first of three pages", 0, 0, u"firstNEXT", false, true},
        {"a middle page whose label is missing", 0, 1, u"PREVNEXT", true, true},
        {"the last page", 0, 2, u"thirdENDPREV", true, false},
        {"one page in a missing resource", 1, 0, u"END", false, false},
        {"back to the first quest: rebuilt", 0, 2, u"thirdENDPREV", true, false},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        Ctrl->QuestCursor = C.Cursor;
        Ctrl->LogEntryIndex = C.Entry;
        // The draw has to come before the checks below. The fields were written without a key
        // press, and it is during this draw that the panel takes them over, rebuilding its pages
        // when the quest differs from BuiltQuest.
        EXPECT_EQ(Text(DrawAlone(Panel)), C.Drawn);
        EXPECT_EQ(DaxMenuInfo_IsWidgetEffectShown(*Panel, 0), C.bEarlier);
        EXPECT_EQ(DaxMenuInfo_IsWidgetEffectShown(*Panel, 1), C.bLater);
        EXPECT_EQ(Panel->BuiltQuest, C.Cursor);
        EXPECT_EQ(Panel->GetPageCount(), C.Cursor == 0 ? 3 : 1);
    }
}

TEST_F(FDaxPartyQuestTest, ListTopRowKeepsTheCursorInView)
{
    struct FCase
    {
        int32 Top, Cursor, Count, Rows;
        int32 ToTop;
    };
    // With 30 quests in 8 rows the largest top is 30 - 8 = 22. A cursor below the view becomes the
    // last visible row: 9 - 8 + 1 = 2, and 29 - 8 + 1 = 22.
    const std::vector<FCase> Cases = {
        {5, 0, 30, 8, 0},   // the first quest: top 0
        {0, 29, 30, 8, 22}, // the last of 30 in 8 rows
        {0, 3, 5, 8, 0},    // fewer quests than rows
        {0, 9, 30, 8, 2},   // below the view: the cursor's row last
        {6, 4, 30, 8, 4},   // above the view: the cursor's row first
        {3, 5, 30, 8, 3},   // inside the view: unchanged
        {25, 10, 30, 8, 22}, // a view past the end comes back
    };
    for (const FCase& C : Cases)
        EXPECT_EQ(DaxQuestList_TopRow(C.Top, C.Cursor, C.Count, C.Rows), C.ToTop)
            << C.Top << " " << C.Cursor << " " << C.Count;
}

TEST_F(FDaxPartyQuestTest, ListShowsTitlesByLabelAndClampsTheCursor)
{
    // Quest b's title has no row, c's an empty string; d is failed (status 3).
    Table({QuestRow(0, {{u"1", u"1"}}), QuestRow(1, {{u"1", u"1"}}), QuestRow(2, {{u"1", u"1"}}), QuestRow(3, {{u"1", u"3"}})});
    for (int32 Q = 0; Q < 4; ++Q)
        SetWorkId(8000 + Q, 1);
    Titles({{TEXT("ta"), FCodes().Text(u"alpha").Close()},
            {TEXT("tc"), FCodes().Close()},
            {TEXT("td"), FCodes().Text(u"delta").Close()}});
    UDaxMenuPartyQuestCtrl* Ctrl = OpenQuest();
    ASSERT_NE(Ctrl, nullptr);
    ASSERT_EQ(Ctrl->Log.Tabs, (TArray<uint8>{0, 2, 4}));
    UDaxMenuPartyQuestPanelQuestList* Panel = List();
    ASSERT_NE(Panel, nullptr);
    struct FCase
    {
        const char* Name;
        int32 Tab, Cursor;
        std::u16string Drawn;
        // The panel writes the clamped cursor back to the controller. The failed tab holds one
        // quest, so a cursor of 5 becomes 0.
        int32 ToCursor;
    };
    const std::vector<FCase> Cases = {
        {"every quest, blank titles where the label finds none", 0, 0, u"alphadelta", 0},
        {"the in-progress tab", 1, 1, u"alpha", 1},
        {"the failed tab clamps the cursor", 2, 5, u"delta", 0},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        Ctrl->TabIndex = C.Tab;
        Ctrl->QuestCursor = C.Cursor;
        CursorPoints.clear();
        EXPECT_EQ(Text(DrawAlone(Panel)), C.Drawn);
        EXPECT_EQ(Ctrl->QuestCursor, C.ToCursor);
        // BuiltTab stores the category and TabIndex the position, so the comparison goes through
        // Log.Tabs: index 1 stands for category 2.
        EXPECT_EQ(Panel->BuiltTab, Ctrl->Log.Tabs[size_t(C.Tab)]);
        EXPECT_EQ(Panel->TopRow, 0);
        EXPECT_EQ(Panel->ScrollTarget, 0.0f);
        // The shared cursor at the cursor's row: rows lie 48 apart.
        ASSERT_EQ(CursorPoints.size(), size_t(1));
        // Widget 31 marks the place of row 0. For a cursor of 1 the expected height is 48 below
        // it.
        const FVector2D Row0 = Panel->GetWidgetPosition(31);
        EXPECT_FLOAT_EQ(CursorPoints[0].Y, Row0.Y + 48.0f * float(C.ToCursor));
    }
}

TEST_F(FDaxPartyQuestTest, ListGlidesToAFarRowAndHidesTheCursorOutsideTheBand)
{
    std::vector<FRow> Rows;
    for (int32 Q = 0; Q < 9; ++Q)
    {
        Rows.push_back(QuestRow(Q, {{u"1", u"1"}}));
        SetWorkId(8000 + Q, 1);
    }
    Table(Rows);
    UDaxMenuPartyQuestCtrl* Ctrl = OpenQuest();
    ASSERT_NE(Ctrl, nullptr);
    UDaxMenuPartyQuestPanelQuestList* Panel = List();
    ASSERT_NE(Panel, nullptr);
    // Nine quests in eight rows: the last quest pulls the view down a row.
    Keys({UP});
    // The fresh Up wraps from quest 0 to 8. The top row becomes 8 - 8 + 1 = 1 and the scroll
    // target one row height up, -48, while the offset is still on its way there.
    ASSERT_EQ(Ctrl->QuestCursor, 8);
    EXPECT_EQ(Panel->TopRow, 1);
    EXPECT_FLOAT_EQ(Panel->ScrollTarget, -48.0f);
    EXPECT_GT(Panel->ScrollOffset, -48.0f);
    // While the row lies past the band the cursor is not placed.
    Panel->ScrollOffset = 0.0f;
    // With the offset forced back to 0, row 8 starts at 8 * 48 = 384, just past the eight visible
    // rows, so this draw must record no cursor place.
    CursorPoints.clear();
    DrawAlone(Panel);
    EXPECT_TRUE(CursorPoints.empty());
    Frames(30);
    EXPECT_FLOAT_EQ(Panel->ScrollOffset, -48.0f);
    CursorPoints.clear();
    DrawAlone(Panel);
    EXPECT_EQ(CursorPoints.size(), size_t(1));
}

// Every case opens the screen anew, since its log is made on opening. Arrows are expected only
// when there are several tabs to move between; the lit tab has a red value of 1.0 and the others
// 0.25, all at full alpha.
TEST_F(FDaxPartyQuestTest, TabsDrawTheirIconsCaptionAndArrows)
{
    struct FCase
    {
        const char* Name;
        std::vector<std::u16string> Statuses;
        int32 TabIndex;
        std::vector<std::pair<int32, bool>> Icons; // category, bright
        std::u16string Caption;
        bool bArrows;
    };
    const std::vector<FCase> Cases = {
        {"no quests: the all icon alone", {}, 0, {{0, true}}, u"all", false},
        {"all in progress: that icon alone", {u"1", u"1"}, 0, {{2, true}}, u"run", false},
        {"occurred and failed: three tabs", {u"0", u"2"}, 0, {{0, true}, {1, false}, {4, false}}, u"all", true},
        {"the failed tab lit", {u"0", u"2"}, 2, {{0, false}, {1, false}, {4, true}}, u"fail", true},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        std::vector<FRow> Rows;
        for (size_t Q = 0; Q < C.Statuses.size(); ++Q)
        {
            Rows.push_back(QuestRow(int32(Q), {{u"1", C.Statuses[Q]}}));
            SetWorkId(8000 + int32(Q), 1);
        }
        Table(Rows);
        UDaxMenuPartyQuestCtrl* Ctrl = OpenQuest();
        ASSERT_NE(Ctrl, nullptr);
        UDaxMenuPartyQuestPanelQuestTab* Panel = Tab();
        ASSERT_NE(Panel, nullptr);
        Ctrl->TabIndex = C.TabIndex;
        DrawAlone(Panel); // the caption follows on the next frame
        const auto Drawn = DrawnIcons(Panel);
        ASSERT_EQ(Drawn.size(), C.Icons.size());
        for (size_t I = 0; I < Drawn.size(); ++I)
        {
            EXPECT_EQ(Drawn[I].first, C.Icons[I].first) << I;
            EXPECT_FLOAT_EQ(Drawn[I].second.R, C.Icons[I].second ? 1.0f : 0.25f) << I;
            EXPECT_FLOAT_EQ(Drawn[I].second.A, 1.0f) << I;
        }
        // A second draw is needed: the one above picks up the new TabIndex, and the caption shows
        // it only now.
        EXPECT_EQ(Text(DrawAlone(Panel)), C.Caption);
        EXPECT_EQ(DaxMenuInfo_IsWidgetEffectShown(*Panel, 0), C.bArrows);
        EXPECT_EQ(DaxMenuInfo_IsWidgetEffectShown(*Panel, 1), C.bArrows);
        if (C.bArrows)
        {
            // The first arrow moves with the first used cell (cell 6 - 3), the
            // other stays at its place.
            const UParticleSystemComponent* First = DaxMenuInfo_GetWidgetEffect(*Panel, 0);
            ASSERT_NE(First, nullptr);
            const FVector At = GetComponentScreenPosition(*First);
            const FVector2D Authored = Panel->GetWidgetPosition(314);
            // Three cells of 38 plus 8 put the arrow 122 to the right of its authored place. One
            // formula fits every case with arrows because each of them has three tabs.
            EXPECT_FLOAT_EQ(At.X, Authored.X + 8.0f + 3.0f * 38.0f);
        }
        // Closes the screen and lets it go before the next case; otherwise the next one could meet
        // the log of this one.
        Party->SwitchToQuest(0);
        Frames(3);
        DropTables();
    }
}
