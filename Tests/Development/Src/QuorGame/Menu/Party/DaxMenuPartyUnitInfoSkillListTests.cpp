// The large unit-info screen's skill list: rows of groups and skills with
// their names, icons, tints and marks; rebuilds; scrolling with the band's
// fades; the cursor bar, the shared cursor and the mark key guide in the
// skill state only; an empty tab, a unit without a row, and more rows than
// the panel has texts for.
#include "Tests/Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoSkillTestKit.h"

#include "Tests/Support/TestSupport.h"

#include <gtest/gtest.h>

#include <functional>

IMPLEMENT_CLASS(APellTestPauseController)

using namespace SkillKit;

namespace
{
constexpr float PITCH = 44.0f; // the content's row pitch
constexpr int32 SKILL_STRIP = 335, SKILL_ICON = 334, GROUP_ICON = 286;
constexpr int32 GROUP_BAR = 278, SKILL_BAR = 331, GROUP_MARK = 490, SKILL_MARK = 491;

// Sub-categories: "SW" (icon 1), "FI" (icon 2), "CU" (icon 3, not in the
// table), a nameless one (icon 2).
const std::vector<FSub> Subs = {{u"SW", 1}, {u"FI", 2}, {u"CU", 3}, {u"", 2}};
// Actions 0-3 with their own icons or none, 4 nameless.
const std::vector<FAction> Actions = {
    {u"ab", 1, 0, -1}, {u"cd", 0, 1, -1}, {u"eg", 2, 2, -1}, {u"hk", 9, 2, -1}, {u"", 1, 0, -1}};

class FDaxPartySkillListTest : public FDaxPartySkillTest
{
protected:
    void SetUp() override
    {
        FDaxPartySkillTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        SetSheets(Subs, Actions);
        ASSERT_TRUE(OpenSkills());
    }
    // N skills of one open group of kind 1 (action 0 each).
    void LongTab(int32 N)
    {
        FGroup G{0, 1, {}};
        for (int32 I = 0; I < N; ++I)
            G.Skills.push_back({0, 0});
        SetTab(0, {G});
    }
};
} // namespace

TEST_F(FDaxPartySkillListTest, RowsHoldEachGroupsHeadingThenItsSkillsWhileOpen)
{
    SetTab(1, {{0, 1, {{0, 0}, {1, 0}}}, {1, 2, {{2, 0}}, 0}, {2, 3, {{3, 0}, {4, 0}}}, {3, 4, {}}});
    Choose(1, 0);
    // The closed group (FI) shows its heading only; the nameless skill and
    // sub-category show the blank text.
    EXPECT_EQ(Text(DrawAlone(List)), u"SWabcdFICUhk");
    EXPECT_EQ(List->m_RowIsGroup, (TArray<int32>{1, 0, 0, 1, 1, 0, 0, 1}));
    EXPECT_EQ(List->m_RowKind, (TArray<int32>{1, 1, 1, 2, 3, 3, 3, 4}));

    // Icons: the heading's by its sub-category, the skill's by its own id,
    // else by its sub-category; none where the table has no texture.
    struct FCase
    {
        int32 Row;
        const char16_t* Icon; // null: none
    };
    const std::vector<FCase> Cases = {
        {0, u"ic_one"}, {1, u"ic_one"}, {2, u"ic_two"}, // action 1: own id 0 unknown, its sub's 2
        {3, u"ic_two"}, {4, nullptr},                   // CU: icon 3 has no row
        {5, nullptr},                                   // action 3: own 9 and its sub's 3 unknown
        {6, u"ic_one"},                                 // nameless action 4 still has its icon
        {7, u"ic_two"},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Row);
        UTexture2D* Want = C.Icon ? Icons.at(C.Icon) : nullptr;
        EXPECT_EQ(List->GetTextureEntry(C.Row), Want);
    }
    // Action 3: own id 9 unknown, its sub-category's id 3 too: no icon.
    EXPECT_EQ(DaxSkillList_ActionIcon(3), -1);
    // The drawn icons stand on their rows' widgets.
    const std::vector<FTile> Tiles = TilesOf(List);
    const auto IconAt = [&](int32 Key, int32 Row)
    {
        const std::vector<FTile> Found = At(Tiles, List, Key, PITCH * float(Row));
        return Found.empty() ? nullptr : Found[0].Texture;
    };
    EXPECT_EQ(IconAt(GROUP_ICON, 0), IconResource(u"ic_one"));
    EXPECT_EQ(IconAt(SKILL_ICON, 2), IconResource(u"ic_two"));
    EXPECT_EQ(IconAt(SKILL_ICON, 5), nullptr);
    EXPECT_EQ(IconAt(GROUP_ICON, 4), nullptr);
}

TEST_F(FDaxPartySkillListTest, SkillStripsAreTintedByKindAndEndTheirGroupWithTheEndTexture)
{
    struct FCase
    {
        int32 Kind;
        FLinearColor Tint;
    };
    const std::vector<FCase> Cases = {{1, {0.4f, 0.015f, 0.015f, 1.0f}},
                                      {2, {0.05f, 0.175f, 0.5f, 1.0f}},
                                      {3, {0.5f, 0.2f, 0.0f, 1.0f}},
                                      {4, {1.0f, 1.0f, 1.0f, 1.0f}},
                                      {0, {1.0f, 1.0f, 1.0f, 1.0f}}};
    const UUIObject* Strip = List->FindChildWidget(SKILL_STRIP);
    ASSERT_NE(Strip, nullptr);
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Kind);
        // Two groups of two skills: rows 2 and 5 end a group (5 the list).
        SetTab(0, {{0, C.Kind, {{0, 0}, {0, 0}}}, {1, C.Kind, {{0, 0}, {0, 0}}}});
        Choose(0, 0);
        const std::vector<FTile> Tiles = TilesOf(List);
        for (int32 R : {1, 2, 4, 5})
        {
            SCOPED_TRACE(R);
            const std::vector<FTile> Found = At(Tiles, List, SKILL_STRIP, PITCH * float(R));
            ASSERT_EQ(Found.size(), size_t(1));
            const bool bEnd = R == 2 || R == 5;
            EXPECT_EQ(Found[0].Texture == GroupEnd->Resource, bEnd);
            EXPECT_NEAR(Found[0].Color.R, C.Tint.R, 1e-4f);
            EXPECT_NEAR(Found[0].Color.G, C.Tint.G, 1e-4f);
            EXPECT_NEAR(Found[0].Color.B, C.Tint.B, 1e-4f);
        }
        // Heading rows have no strip.
        EXPECT_TRUE(At(Tiles, List, SKILL_STRIP, 0.0f).empty());
        EXPECT_TRUE(At(Tiles, List, SKILL_STRIP, PITCH * 3.0f).empty());
    }
}

TEST_F(FDaxPartySkillListTest, MarkedSkillsAndWhollyMarkedGroupsAreDimmedWithTheirMark)
{
    // SW: one of two marked; FI: its only skill marked.
    SetTab(0, {{0, 1, {{1, 1}, {2, 0}}}, {1, 2, {{3, 1}}}});
    Choose(0, 0);
    const std::vector<FDrawnGlyph> Glyphs = DrawAlone(List);
    EXPECT_EQ(List->m_RowMarked, (TArray<int32>{0, 1, 0, 1, 1}));
    const std::map<char16_t, float> Red = Reds(Glyphs);
    for (char16_t Ch : std::u16string(u"SWeg"))
        EXPECT_FLOAT_EQ(Red.at(Ch), 1.0f) << char(Ch);
    for (char16_t Ch : std::u16string(u"cdFIhk"))
        EXPECT_FLOAT_EQ(Red.at(Ch), 0.25f) << char(Ch);
    const std::vector<FTile> Tiles = TilesOf(List);
    struct FCase
    {
        int32 Key, Row;
        bool bShown;
    };
    for (const FCase& C : std::vector<FCase>{{GROUP_MARK, 0, false},
                                             {SKILL_MARK, 1, true},
                                             {SKILL_MARK, 2, false},
                                             {GROUP_MARK, 3, true},
                                             {SKILL_MARK, 4, true}})
        EXPECT_EQ(At(Tiles, List, C.Key, PITCH * float(C.Row)).size(), C.bShown ? size_t(1) : size_t(0))
            << C.Key << " on row " << C.Row;
    // Clearing the mark rebuilds with the next version.
    SetTab(0, {{0, 1, {{1, 0}, {2, 0}}}, {1, 2, {{3, 0}}}});
    EXPECT_EQ(Reds(DrawAlone(List)).at(u'F'), 1.0f);
    EXPECT_EQ(List->m_RowMarked, (TArray<int32>{0, 0, 0, 0, 0}));
}

TEST_F(FDaxPartySkillListTest, RowsAreRebuiltForANewUnitTabOrVersionAndAfterInvalidate)
{
    SetTab(0, {{0, 1, {{0, 0}}}});
    SetTab(1, {{1, 2, {{2, 0}}}});
    Choose(0, 0);
    EXPECT_EQ(Text(DrawAlone(List)), u"SWab");
    // A name changed under the same unit, tab and version is not read again.
    Sheets.Poke<int32>(QuorPlanSheet::word_battle_action, 0, 0, AddText(u"zz"));
    EXPECT_EQ(Text(DrawAlone(List)), u"SWab");
    struct FCase
    {
        const char* Name;
        std::function<void()> Change;
        std::u16string Drawn;
    };
    const std::vector<FCase> Cases = {
        {"invalidated", [this] { List->Invalidate(); }, u"SWzz"},
        {"another tab", [this] { Big->m_SkillCategory = 1; }, u"FIeg"},
        {"a new version",
         [this]
         {
             Sheets.Poke<int32>(QuorPlanSheet::word_battle_action, 2, 0, AddText(u"yy"));
             ++Big->m_ListVersion;
         },
         u"FIyy"},
        {"the next unit",
         [this]
         {
             Sheets.Poke<int32>(QuorPlanSheet::word_battle_action, 2, 0, AddText(u"xx"));
             UDaxMenuPartyUnitInfoBigCtrl::CurrentPosition = 1;
         },
         u"FIxx"},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        C.Change();
        EXPECT_EQ(Text(DrawAlone(List)), C.Drawn);
    }
    EXPECT_EQ(List->m_CachedUnitIndex, 1);
    EXPECT_EQ(List->m_CachedCategory, 1);
    EXPECT_EQ(List->m_CachedListVersion, Big->m_ListVersion);
    List->Invalidate();
    EXPECT_EQ(List->m_CachedUnitIndex, -1);
    EXPECT_EQ(List->m_CachedCategory, -1);
    EXPECT_EQ(List->m_CachedListVersion, -1);
}

TEST_F(FDaxPartySkillListTest, TheTopRowFollowsTheCursorAndTheRowsGlideThere)
{
    LongTab(19); // 20 rows, 10 in view
    Choose(0, 0);
    DrawAlone(List);
    EXPECT_EQ(List->m_TopRow, 0);
    struct FCase
    {
        const char* Name;
        int32 Cursor, Top;
    };
    const std::vector<FCase> Cases = {
        {"inside the view", 9, 0},
        {"one row below it: one row on", 10, 1},
        {"back up inside", 5, 1},
        {"above it: the cursor's row on top", 0, 0},
        {"the last row: at the bottom", 19, 10},
        {"past the rows the controller may hold", 25, 10},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        Big->m_SkillCursor = C.Cursor;
        DrawAlone(List);
        EXPECT_EQ(List->m_TopRow, C.Top);
        EXPECT_FLOAT_EQ(List->m_ScrollTarget, -PITCH * float(C.Top));
    }
    // From 0 to one row on: each tick moves max(distance, 10) x 15 x dt and
    // lands exactly on the target.
    List->m_ScrollOffset = 0.0f;
    Big->m_SkillCursor = 0;
    DrawAlone(List);
    Big->m_SkillCursor = 10;
    DrawAlone(List);
    ASSERT_FLOAT_EQ(List->m_ScrollTarget, -PITCH);
    const float Dt = 1.0f / 60.0f;
    List->Tick(Dt);
    EXPECT_FLOAT_EQ(List->m_ScrollOffset, -PITCH * 0.25f);
    List->Tick(Dt);
    EXPECT_FLOAT_EQ(List->m_ScrollOffset, -PITCH * 0.25f - PITCH * 0.75f * 0.25f);
    for (int32 I = 0; I < 60 && List->m_ScrollOffset != List->m_ScrollTarget; ++I)
        List->Tick(Dt);
    EXPECT_EQ(List->m_ScrollOffset, List->m_ScrollTarget);
}

TEST_F(FDaxPartySkillListTest, RowsFadeAtTheBandsEdgesAndTheCursorHidesInTheFadeZones)
{
    LongTab(19);
    Choose(0, 10);
    DrawAlone(List);
    ASSERT_EQ(List->m_TopRow, 1);
    const UUIObject* Bar = List->FindChildWidget(SKILL_BAR);
    ASSERT_NE(Bar, nullptr);
    // Row 1's bar stands 12 - 6 = 6 units inside the fade-in zone when the
    // rows stand 50 units up: half its alpha.
    Big->m_SkillCursor = 1;
    List->m_TopRow = 1;
    const float BarTop = List->GetWidgetPosition(SKILL_BAR).Y - List->Y;
    List->m_ScrollOffset = -(PITCH + BarTop - 6.0f);
    List->m_ScrollTarget = List->m_ScrollOffset;
    CursorPoints.clear();
    const std::vector<FTile> Tiles = TilesOf(List);
    const std::vector<FTile> Found = At(Tiles, List, SKILL_BAR, PITCH + List->m_ScrollOffset);
    ASSERT_EQ(Found.size(), size_t(1));
    EXPECT_NEAR(Found[0].Color.A, 0.5f, 1e-4f);
    // The bar's own colour is not used: half grey.
    EXPECT_FLOAT_EQ(Found[0].Color.R, 0.5f);
    // With the row's cursor point inside the fade-in zone: no cursor.
    List->m_ScrollOffset = List->m_ScrollTarget = -(PITCH + (List->GetWidgetPosition(276).Y - List->Y) +
                                                    List->FindChildWidget(276)->Position.Y - 10.0f);
    CursorPoints.clear();
    DrawAlone(List);
    EXPECT_TRUE(CursorPoints.empty());
    // Settled on the row: the cursor stands at its point.
    List->m_ScrollOffset = List->m_ScrollTarget = -PITCH;
    DrawAlone(List);
    ASSERT_EQ(CursorPoints.size(), size_t(1));
    const UUIObject* Point = List->FindChildWidget(276);
    ASSERT_NE(Point, nullptr);
    const FVector2D Place = List->GetWidgetPosition(276);
    EXPECT_FLOAT_EQ(CursorPoints[0].X, Place.X + Point->Position.X);
    EXPECT_FLOAT_EQ(CursorPoints[0].Y, Place.Y + Point->Position.Y);
}

TEST_F(FDaxPartySkillListTest, CursorBarCursorAndMarkGuideShowInTheSkillStateOnly)
{
    SetTab(0, {{0, 1, {{0, 0}, {1, 1}}}});
    struct FCase
    {
        const char* Name;
        uint8 State;
        int32 Cursor;
        uint32 Flags;
        int32 BarKey; // -1: no bar
        std::u16string Guide;
    };
    const std::vector<FCase> Cases = {
        {"on the heading, nothing to mark", DAXPARTYBIG_STATE_SKILL, 0, 0, GROUP_BAR, u""},
        {"on a skill that can be marked", DAXPARTYBIG_STATE_SKILL, 1, DAXPARTYBIG_CAN_MARK, SKILL_BAR,
         u"markon"},
        {"on a marked skill", DAXPARTYBIG_STATE_SKILL, 2, DAXPARTYBIG_CAN_MARK | DAXPARTYBIG_MARKED,
         SKILL_BAR, u"markoff"},
        {"the top state shows the list only", DAXPARTYBIG_STATE_MAIN, 1, DAXPARTYBIG_CAN_MARK, -1, u""},
        {"the style state too", DAXPARTYBIG_STATE_STYLE, 2, DAXPARTYBIG_CAN_MARK | DAXPARTYBIG_MARKED, -1,
         u""},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        Choose(0, C.Cursor, C.Flags, C.State);
        CursorPoints.clear();
        const std::u16string Drawn = Text(DrawAlone(List));
        EXPECT_EQ(Drawn, u"SWabcd" + C.Guide);
        const std::vector<FTile> Tiles = TilesOf(List);
        for (int32 R = 0; R < 3; ++R)
            for (int32 Key : {GROUP_BAR, SKILL_BAR})
                EXPECT_EQ(At(Tiles, List, Key, PITCH * float(R)).size(),
                          Key == C.BarKey && R == C.Cursor ? size_t(1) : size_t(0))
                    << Key << " on row " << R;
        EXPECT_EQ(CursorPoints.size(), C.BarKey >= 0 ? size_t(2) : size_t(0));
    }
}

TEST_F(FDaxPartySkillListTest, AnEmptyTabShowsItsTextOnlyAndAUnitWithoutARowNothing)
{
    SetTab(0, {{0, 1, {{0, 0}}}});
    SetTab(3, {});
    struct FCase
    {
        const char* Name;
        int32 Category;
        TArray<int32> Units;
        std::u16string Drawn;
    };
    const std::vector<FCase> Cases = {
        {"an empty tab", 3, {0, 1}, u"none"},      {"a tab outside the five", 9, {0, 1}, u"none"},
        {"a tab below them", -1, {0, 1}, u"none"}, {"a unit past the sheet's rows", 0, {6, 1}, u""},
        {"a negative unit", 0, {-3}, u""},         {"no units", 0, {}, u""},
        {"back on unit 0", 0, {0, 1}, u"SWab"},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        Big->m_UnitIndices = C.Units;
        Choose(C.Category, 4);
        CursorPoints.clear();
        List->m_TopRow = 3;
        const std::vector<FDrawnGlyph> Glyphs = DrawAlone(List);
        EXPECT_EQ(Text(Glyphs), C.Drawn);
        if (C.Drawn == u"none")
        {
            EXPECT_EQ(List->m_TopRow, 0);
            EXPECT_TRUE(CursorPoints.empty());
            // No row: neither bar nor strip.
            const std::vector<FTile> Tiles = TilesOf(List);
            EXPECT_TRUE(At(Tiles, List, GROUP_BAR).empty());
            EXPECT_TRUE(At(Tiles, List, SKILL_STRIP, PITCH).empty());
        }
        if (C.Drawn.empty())
        {
            EXPECT_TRUE(Glyphs.empty());
        }
    }
}

TEST_F(FDaxPartySkillListTest, RowsPastTheNamedOnesDrawWithoutNameOrIcon)
{
    // 231 rows: the heading and 230 skills; one warning for all rebuilds.
    FLogCapture Warnings(NAME_Warning);
    LongTab(230);
    Choose(0, 230);
    DrawAlone(List);
    ASSERT_EQ(List->GetRowCount(), 231);
    List->Invalidate();
    DrawAlone(List);
    const auto Mentions = [&Warnings]()
    {
        int32 N = 0;
        for (const std::string& Line : Warnings.Lines)
            N += Line.find("Skill list") != std::string::npos ? 1 : 0;
        return N;
    };
    EXPECT_EQ(Mentions(), 1) << Warnings.All();
    EXPECT_EQ(List->m_TopRow, 221);
    EXPECT_EQ(List->GetTextureEntry(227), Icons.at(u"ic_one"));
    // Every row up to the 228th has both its texts.
    EXPECT_GT(List->GetTextHandle(DAXSKILLLIST_TEXT_SKILL + DAXSKILLLIST_NAMED_ROWS - 1), 0);
    EXPECT_GT(List->GetTextHandle(DAXSKILLLIST_TEXTS - 1), 0);
    EXPECT_EQ(List->GetTextHandle(DAXSKILLLIST_TEXTS), -1);
    // Entry 228 stays the group-end texture.
    EXPECT_EQ(List->GetTextureEntry(DAXSKILLLIST_GROUP_END), GroupEnd);
    List->m_ScrollOffset = List->m_ScrollTarget;
    // Rows 221-227 draw their names; 228-230 only their strips, the last
    // with the group-end texture.
    const std::u16string Drawn = Text(DrawAlone(List));
    std::u16string Want;
    for (int32 R = 221; R < 228; ++R)
        Want += u"ab";
    EXPECT_EQ(Drawn, Want);
    const std::vector<FTile> Tiles = TilesOf(List);
    for (int32 R = 221; R <= 230; ++R)
    {
        const std::vector<FTile> Strip =
            At(Tiles, List, SKILL_STRIP, PITCH * float(R) + List->m_ScrollOffset);
        ASSERT_EQ(Strip.size(), size_t(1)) << R;
        EXPECT_EQ(Strip[0].Texture == GroupEnd->Resource, R == 230) << R;
        EXPECT_EQ(At(Tiles, List, SKILL_ICON, PITCH * float(R) + List->m_ScrollOffset).size(),
                  R < 228 ? size_t(1) : size_t(0))
            << R;
    }
    // A shorter list afterwards keeps the texts it has.
    LongTab(2);
    Choose(0, 0);
    DrawAlone(List);
    List->m_ScrollOffset = List->m_ScrollTarget;
    EXPECT_EQ(Text(DrawAlone(List)), u"SWabab");
}

TEST_F(FDaxPartySkillListTest, IconsTakeTheFirstKnownCandidateAndLinksPastTheSheetsCountAsMissing)
{
    // Equipment categories: the sheet's own 4-byte rows hold no icon byte;
    // row 1 starts with 1, which a read past row 0 would take for its icon.
    const std::vector<FAction> Chain = {
        {u"aa", 0, 0, 0},  // own 0 unknown, eq row 0 has no icon byte: its sub's 1
        {u"bb", 0, 4, -1}, // sub-category past the rows: none
        {u"cc", 0, -1, 7}, // eq past the rows, no sub: none
        {u"dd", 5, 1, -1}, // own 5 has a row (texture gone): the first match wins
        {u"ee", 6, 1, -1}, // own 6 has a row without a name: on to the sub's 2
    };
    SetSheets(Subs, Chain, {0, 0});
    Sheets.Poke<uint8>(QuorPlanSheet::battle_act_category_eq, 1, 0, 1);
    struct FCase
    {
        int32 Action, Icon;
    };
    for (const FCase& C : std::vector<FCase>{{0, 1}, {1, -1}, {2, -1}, {3, 5}, {4, 2}, {5, -1}, {-1, -1}})
        EXPECT_EQ(DaxSkillList_ActionIcon(C.Action), C.Icon) << C.Action;
    // Wider equipment rows hold the icon at byte 4, ahead of the sub-category.
    SetSheets(Subs, Chain, {2, 0}, 8);
    EXPECT_EQ(DaxSkillList_ActionIcon(0), 2);

    struct FIconCase
    {
        int32 Id;
        const char16_t* Texture;
    };
    for (const FIconCase& C :
         std::vector<FIconCase>{{1, u"ic_one"}, {2, u"ic_two"}, {5, u"ic_gone"}, {6, u""}, {3, u""}})
        EXPECT_EQ(DaxSkillList_IconName(C.Id), FString(C.Texture)) << C.Id;
    EXPECT_EQ(DaxSkillList_CategoryIcon(4), -1);
    EXPECT_EQ(DaxSkillList_CategoryIcon(-1), -1);

    // Names: a word link past the word sheet, or a row past its sheet, is
    // the blank text.
    Sheets.Poke<int16>(QuorPlanSheet::battle_action_data, 1, 0, int16(40));
    for (const FPellCodes& Name : {DaxSkillList_ActionName(1), DaxSkillList_ActionName(9),
                                   DaxSkillList_CategoryName(4), DaxSkillList_CategoryName(-2)})
        EXPECT_EQ(Name, PellMenuScreen_BlankText());
    EXPECT_EQ(DaxSkillList_ActionName(0), FCodes().Text(u"aa").Close());
    // In the list the action past the sheet draws a row without name or icon.
    SetTab(0, {{0, 1, {{0, 0}, {9, 0}, {3, 0}}}});
    Choose(0, 0);
    EXPECT_EQ(Text(DrawAlone(List)), u"SWaadd");
    // (action 0 takes its equipment category's icon from the wider rows)
    EXPECT_EQ(List->GetTextureEntry(1), Icons.at(u"ic_two"));
    EXPECT_EQ(List->GetTextureEntry(2), nullptr);
    EXPECT_EQ(List->GetTextureEntry(3), nullptr);
}

TEST_F(FDaxPartySkillListTest, WithoutTheControllerNothingDrawsOrChanges)
{
    SetTab(0, {{0, 1, {{0, 0}}}});
    Choose(0, 0);
    DrawAlone(List);
    const int32 Version = List->m_CachedListVersion;
    const int32 Id = Party->UnitInfoBigCtrlId;
    Party->UnitInfoBigCtrlId = -1;
    ++Big->m_ListVersion;
    EXPECT_TRUE(DrawAlone(List).empty());
    EXPECT_EQ(List->m_CachedListVersion, Version);
    Party->UnitInfoBigCtrlId = Id;
}
