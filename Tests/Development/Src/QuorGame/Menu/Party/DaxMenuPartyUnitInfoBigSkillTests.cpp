// The large unit-info screen's skills: the five tabs built from the unit's
// skill slots (grouping by category, sort numbers, tab kinds, line counts),
// the rows under the cursor, the marks, the page keys and the tab keys.
#include "Tests/Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoBigTestKit.h"

#include <gtest/gtest.h>

using namespace PartyKit;
using namespace BigKit;

namespace
{
using FBigSkill = FDaxPartyBigTest;

// A tab as {category, tab kind, marked count, actions} per group.
struct FGroupView
{
    int32 Category;
    int32 Kind;
    int32 Marked;
    std::vector<int32> Actions;
    // The defaulted comparison goes member by member, which lets whole vectors of groups be
    // compared in one check.
    bool operator==(const FGroupView&) const = default;
};
// Reduces a tab to what the tests compare, keeping the order of its groups and of the skills
// inside each group, so a wrong sort fails as well as a wrong member.
std::vector<FGroupView> View(const FDaxBigSkillTab& Tab)
{
    std::vector<FGroupView> Out;
    for (const FDaxBigSkillGroup& G : Tab.Groups)
    {
        FGroupView V{G.Category, G.TabKind, G.MarkedCount, {}};
        for (const FDaxBigSkillEntry& E : G.Skills)
            V.Actions.push_back(E.Action);
        Out.push_back(V);
    }
    return Out;
}
// GoogleTest finds this printer by argument-dependent lookup, so it must stay in the same
// namespace as FGroupView; elsewhere a failed check would not use it.
void PrintTo(const FGroupView& V, std::ostream* Os)
{
    *Os << "{cat " << V.Category << ", kind " << V.Kind << ", marked " << V.Marked << ", actions";
    for (int32 A : V.Actions)
        *Os << ' ' << A;
    *Os << '}';
}
} // namespace

TEST_F(FBigSkill, TabsGroupBySortedCategoryAndSortedAction)
{
    UDaxMenuPartyUnitInfoBigCtrl* B = Show({0}, 0, DAXPARTYBIG_MODE_MEMBER);
    ASSERT_NE(B, nullptr);
    // Category 1 sorts first (2), then 0 (5), then 2 (9). Within category 0
    // actions 1 and 0 share a sort number and keep their slot order; slot 5
    // is not shown, slot 6 has no action row, slot 7 no category row.
    using G = std::vector<FGroupView>;
    struct FCase
    {
        int32 Tab;
        G Groups;
        int32 Lines;
    };
    // Tab 0 takes every group; tabs 1 to 4 take the groups whose kind equals the tab number. No
    // group here has kind 3, so tab 3 is empty. The line count is one header per group plus its
    // skills: tab 0 has 3 headers and 5 skills, 8 lines, and tab 4 has 1 and 1, 2 lines.
    const FCase Cases[] = {
        {0, {{1, 2, 0, {2, 3}}, {0, 1, 0, {1, 0}}, {2, 4, 1, {4}}}, 8},
        {1, {{0, 1, 0, {1, 0}}}, 3},
        {2, {{1, 2, 0, {2, 3}}}, 3},
        {3, {}, 0},
        {4, {{2, 4, 1, {4}}}, 2},
    };
    for (const FCase& C : Cases)
    {
        EXPECT_EQ(View(B->m_SkillLists[size_t(C.Tab)]), C.Groups) << "tab " << C.Tab;
        EXPECT_EQ(B->m_SkillLists[size_t(C.Tab)].LineCount, C.Lines) << "tab " << C.Tab;
    }
    // An entry remembers where it came from: row 0 of the skill sheet and slot 4 in it. Sorting
    // moves entries away from slot order, so the place in the tab could not tell which slot a mark
    // belongs to.
    const FDaxBigSkillEntry& Marked = B->m_SkillLists[4].Groups[0].Skills[0];
    EXPECT_EQ(Marked.Marked, 1);
    EXPECT_EQ(Marked.UsableRow, 0);
    EXPECT_EQ(Marked.Position, 4);
}

TEST_F(FBigSkill, ANegativeCategoryCountsAsTheFirstAndLeavesTheSheetAlone)
{
    Row<FActionRow>(PLANDTID_battle_action_data, 0).km_category_sub = -5;
    UDaxMenuPartyUnitInfoBigCtrl* B = Show({0}, 0, DAXPARTYBIG_MODE_MEMBER);
    ASSERT_NE(B, nullptr);
    // Category -5 is taken as 0, so action 0 stays in the group with action 1 and the tab looks as
    // it does with the sheet's usual values.
    EXPECT_EQ(View(B->m_SkillLists[1]), (std::vector<FGroupView>{{0, 1, 0, {1, 0}}}));
    // The correction is made on the value read; the sheet row itself must keep -5.
    EXPECT_EQ(Row<FActionRow>(PLANDTID_battle_action_data, 0).km_category_sub, -5);
}

TEST_F(FBigSkill, AUnitWithoutSkillsOrWithoutARowHasEmptyTabs)
{
    // Unit 2 has no skill row; unit 4 names one past the sheet.
    Unit(4).km_skill_usable = 9;
    UDaxMenuPartyUnitInfoBigCtrl* B = Show({2, 4}, 0, DAXPARTYBIG_MODE_MEMBER);
    ASSERT_NE(B, nullptr);
    // The first pass checks unit 2, the next-unit key moves to unit 4 for the second, and the last
    // press just wraps back. The tabs are rebuilt for each unit, so both ways of having no skills
    // are covered.
    for (int32 Pass = 0; Pass < 2; ++Pass)
    {
        for (const FDaxBigSkillTab& Tab : B->m_SkillLists)
        {
            EXPECT_EQ(Tab.LineCount, 0);
            EXPECT_TRUE(Tab.Groups.empty());
        }
        EXPECT_EQ(Enabled()[2], 0) << "the skills command is disabled";
        Push(NEXT_UNIT);
    }
}

TEST(FBigSkillRows, RowsAreHeadersThenSkills)
{
    // The lookup needs no screen: the sizes of the groups and their skill lists are enough to
    // place each row.
    FDaxBigSkillTab Tab;
    Tab.Groups.resize(2);
    Tab.Groups[0].Skills.resize(2);
    Tab.Groups[1].Skills.resize(1);
    struct FCase
    {
        int32 Row;
        int32 Group;
        int32 Skill;
    };
    // Groups of 2 and 1 skills give rows 0 header, 1 and 2 skills, 3 header, 4 skill. A header has
    // a valid group and skill -1; a row outside the tab has -1 for both. Callers must therefore
    // test the group to know whether the row exists.
    for (const FCase& C : {FCase{0, 0, -1}, FCase{1, 0, 0}, FCase{2, 0, 1}, FCase{3, 1, -1}, FCase{4, 1, 0},
                           FCase{5, -1, -1}, FCase{-1, -1, -1}})
    {
        const FDaxBigSkillRow R = DaxPartyBig_SkillRowAt(Tab, C.Row);
        EXPECT_EQ(R.Group, C.Group) << C.Row;
        EXPECT_EQ(R.Skill, C.Skill) << C.Row;
    }
    EXPECT_EQ(DaxPartyBig_SkillRowAt(FDaxBigSkillTab{}, 0).Group, -1);
}

TEST_F(FBigSkill, TheRowUnderTheCursorGivesTheHelpAndTheMarkFlags)
{
    UDaxMenuPartyUnitInfoBigCtrl* B = Show({0}, 0, DAXPARTYBIG_MODE_MEMBER);
    ASSERT_NE(B, nullptr);
    CursorOn(DAXPARTYBIG_CMD_SKILL);
    Push(DECIDE);
    ASSERT_EQ(B->CurrentState, DAXPARTYBIG_STATE_SKILL);
    EXPECT_EQ(GuidanceLine(), "check_skill");
    // Tab 0: header 1, skills 2 3, header 0, skills 1 0, header 2, skill 4.
    struct FRow
    {
        int32 Action;
        int32 Category;
        bool bMarked;
    };
    // The two help values exclude each other: a header gives its category with action -1, a skill
    // row its action with category -1. A header counts as marked when all of its group's skills
    // are; category 2 has one skill, the marked action 4, so rows 6 and 7 both show the flag.
    const FRow Rows[] = {{-1, 1, false}, {2, -1, false}, {3, -1, false}, {-1, 0, false},
                         {1, -1, false}, {0, -1, false}, {-1, 2, true},  {4, -1, true}};
    for (int32 R = 0; R < int32(std::size(Rows)); ++R)
    {
        EXPECT_EQ(B->m_SkillCursor, R);
        EXPECT_EQ(B->m_SkillHelpAction, Rows[R].Action) << R;
        EXPECT_EQ(B->m_SkillHelpCategory, Rows[R].Category) << R;
        EXPECT_NE(B->m_Flags & DAXPARTYBIG_CAN_MARK, 0u) << R;
        EXPECT_EQ((B->m_Flags & DAXPARTYBIG_MARKED) != 0, Rows[R].bMarked) << R;
        // A held key moves one row at a time and stops at the end, so after the last pass the
        // cursor is still on row 7 and has not wrapped.
        Repeat(DOWN);
    }
    EXPECT_EQ(B->m_SkillCursor, 7) << "a held key stops at the end";
    Played();
    Push(DOWN);
    EXPECT_EQ(B->m_SkillCursor, 0) << "a fresh press wraps";
    EXPECT_EQ(Played(), std::vector<int32>{177});
}

TEST_F(FBigSkill, MarksReachTheSheetAndTheGroup)
{
    UDaxMenuPartyUnitInfoBigCtrl* B = Show({0}, 0, DAXPARTYBIG_MODE_MEMBER);
    ASSERT_NE(B, nullptr);
    CursorOn(DAXPARTYBIG_CMD_SKILL);
    Push(DECIDE);
    ASSERT_EQ(B->CurrentState, DAXPARTYBIG_STATE_SKILL);
    struct FStep
    {
        const char* Name;
        int32 Row;
        int32 Sound;
        std::vector<uint8> Marks; // slots 0 to 4 of the sheet after
        bool bMarkedFlag;
    };
    // Slots: 0 action 3, 1 action 1, 2 action 2, 3 action 0, 4 action 4.
    const FStep Steps[] = {
        {"a skill row marks", 1, 11, {0, 0, 1, 0, 1}, true},
        {"a skill row unmarks", 1, 12, {0, 0, 0, 0, 1}, false},
        {"a header marks what is not marked", 0, 11, {1, 0, 1, 0, 1}, true},
        {"a header with all marked unmarks them all", 0, 12, {0, 0, 0, 0, 1}, false},
        {"the last group's header, all marked", 6, 12, {0, 0, 0, 0, 0}, false},
    };
    for (const FStep& S : Steps)
    {
        B->m_SkillCursor = S.Row;
        // The cursor is moved by hand here, not by a key, so the refresh is asked for and one
        // frame run to bring the help and the flags to the new row before the mark key is pressed.
        B->m_bRefresh = true;
        Frame();
        Played();
        const int32 Version = B->m_ListVersion;
        Push(MARK);
        EXPECT_EQ(Played(), std::vector<int32>{S.Sound}) << S.Name;
        std::vector<uint8> Marks;
        for (int32 K = 0; K < 5; ++K)
            Marks.push_back(Usable(0).km_not_use[K]);
        EXPECT_EQ(Marks, S.Marks) << S.Name;
        // A mark rebuilds the lists, which is how the entries and the group's count come to agree
        // with the sheet again.
        EXPECT_GT(B->m_ListVersion, Version) << S.Name;
        EXPECT_EQ((B->m_Flags & DAXPARTYBIG_MARKED) != 0, S.bMarkedFlag) << S.Name;
        // Tab 0 alone is summed because it holds every group once; the other tabs repeat those
        // groups and would count a mark twice.
        int32 Marked = 0;
        for (const FDaxBigSkillGroup& G : B->m_SkillLists[0].Groups)
            Marked += G.MarkedCount;
        EXPECT_EQ(Marked, int32(std::count(Marks.begin(), Marks.end(), 1))) << S.Name;
    }
}

TEST_F(FBigSkill, ALockedUnitsSkillsAreBrowsedButNotMarked)
{
    // Unit 3 leads a union that counts: locked.
    Unit(3).km_skill_usable = 0;
    UDaxMenuPartyUnitInfoBigCtrl* B = Show({3}, 0, DAXPARTYBIG_MODE_MEMBER);
    ASSERT_NE(B, nullptr);
    // The flag belongs to position 0 of the list, which is unit 3; it is an index into the list,
    // not a unit number.
    ASSERT_EQ(B->m_LockedFlags, (TArray<int32>{1}));
    CursorOn(DAXPARTYBIG_CMD_SKILL);
    Push(DECIDE);
    ASSERT_EQ(B->CurrentState, DAXPARTYBIG_STATE_SKILL);
    Push(DOWN);
    EXPECT_EQ(B->m_SkillHelpAction, 2) << "browsing works";
    EXPECT_EQ(B->m_Flags & DAXPARTYBIG_CAN_MARK, 0u);
    Played();
    // Copies the whole slot array, not just the slot under the cursor, so that a change to any
    // slot of the row would be noticed.
    const std::vector<uint8> Before(std::begin(Usable(0).km_not_use), std::end(Usable(0).km_not_use));
    Push(MARK);
    EXPECT_TRUE(Played().empty());
    EXPECT_EQ(std::vector<uint8>(std::begin(Usable(0).km_not_use), std::end(Usable(0).km_not_use)), Before);
}

TEST_F(FBigSkill, PageKeysJumpEightRowsAndWrapOnAFreshPress)
{
    // Tab 0 has 8 rows (0 to 7).
    UDaxMenuPartyUnitInfoBigCtrl* B = Show({0}, 0, DAXPARTYBIG_MODE_MEMBER);
    ASSERT_NE(B, nullptr);
    CursorOn(DAXPARTYBIG_CMD_SKILL);
    Push(DECIDE);
    ASSERT_EQ(B->CurrentState, DAXPARTYBIG_STATE_SKILL);
    struct FStep
    {
        const char* Name;
        std::set<uint8> Pressed;
        std::set<uint8> Repeating;
        std::set<uint8> Held;
        int32 From;
        int32 To;
        bool bSound;
    };
    // A jump is clamped before it can wrap: from row 2, 2 + 8 is past the end and gives 7.
    // Wrapping takes a fresh press that starts on the end row itself. A fresh press is in both the
    // pressed and the repeating set, a held key in the repeating set alone. With the modifier
    // held, down from row 0 goes to 7 and not to 1.
    const FStep Steps[] = {
        {"page down stops at the last row", {PAGE_DOWN}, {PAGE_DOWN}, {}, 2, 7, true},
        {"page down held at the last row stays", {}, {PAGE_DOWN}, {}, 7, 7, false},
        {"page down fresh at the last row wraps", {PAGE_DOWN}, {PAGE_DOWN}, {}, 7, 0, true},
        {"page up fresh at the top wraps", {PAGE_UP}, {PAGE_UP}, {}, 0, 7, true},
        {"page up held at the top stays", {}, {PAGE_UP}, {}, 0, 0, false},
        {"page up stops at row 0", {}, {PAGE_UP}, {}, 5, 0, true},
        {"the modifier with down pages", {DOWN}, {DOWN}, {MODIFIER}, 0, 7, true},
        {"the modifier with up pages", {UP}, {UP}, {MODIFIER}, 7, 0, true},
    };
    for (const FStep& S : Steps)
    {
        B->m_SkillCursor = S.From;
        Played();
        Held = S.Held;
        Frame(S.Pressed, 1.0f / 30.0f, S.Repeating);
        // Held keys persist from frame to frame, so the modifier is released before the next step.
        Held.clear();
        EXPECT_EQ(B->m_SkillCursor, S.To) << S.Name;
        EXPECT_EQ(Played(), S.bSound ? std::vector<int32>{180} : std::vector<int32>{}) << S.Name;
    }
}

TEST_F(FBigSkill, TabKeysWrapAndRestartTheRows)
{
    UDaxMenuPartyUnitInfoBigCtrl* B = Show({0}, 0, DAXPARTYBIG_MODE_MEMBER);
    ASSERT_NE(B, nullptr);
    // On the command menu the tab keys choose the tab the list opens with.
    CursorOn(DAXPARTYBIG_CMD_SKILL);
    Played();
    // A fresh press on tab 0 wraps to the last tab, 4.
    Push(LEFT);
    EXPECT_EQ(B->m_SkillCategory, 4);
    EXPECT_EQ(Played(), std::vector<int32>{181});
    Push(DECIDE);
    ASSERT_EQ(B->CurrentState, DAXPARTYBIG_STATE_SKILL);
    EXPECT_EQ(B->m_SkillCategory, 4) << "the list opens on the chosen tab";
    Push(DOWN);
    EXPECT_EQ(B->m_SkillCursor, 1);
    Played();
    // From tab 4 a fresh press wraps to tab 0. The row cursor goes from 1 back to 0, since a row
    // number of one tab means nothing in another and may lie past its end.
    Push(RIGHT);
    EXPECT_EQ(B->m_SkillCategory, 0);
    EXPECT_EQ(B->m_SkillCursor, 0);
    EXPECT_EQ(Played(), std::vector<int32>{181});
    Repeat(LEFT);
    EXPECT_EQ(B->m_SkillCategory, 0) << "a held key stops at tab 0";
    // Tab 3 is empty: up and down do nothing and the skill help is off.
    for (int32 I = 0; I < 3; ++I)
        Push(RIGHT);
    // Three presses from tab 0 reach tab 3, which has no groups and so no row for the cursor to
    // stand on.
    ASSERT_EQ(B->m_SkillCategory, 3);
    Played();
    Push(DOWN);
    Push(UP);
    EXPECT_TRUE(Played().empty());
    EXPECT_EQ(B->m_SkillCursor, 0);
    EXPECT_EQ(B->m_SkillHelpAction, -1);
    EXPECT_EQ(B->m_SkillHelpCategory, -1);
    EXPECT_EQ(B->m_Flags & DAXPARTYBIG_CAN_MARK, 0u);
    Push(CANCEL);
    // Here the list was opened from the command menu, so cancel plays the list's own sound and
    // goes back to that menu, while the whole screen stays open.
    EXPECT_EQ(Played(), std::vector<int32>{179});
    EXPECT_EQ(B->CurrentState, DAXPARTYBIG_STATE_MAIN);
    EXPECT_EQ(B->m_SkillCategory, 3) << "the tab stays for the next visit";
}
