/*
 * Tests the two item help pages through the help menu, on sheet rows that the tests write
 * themselves. The fixture lays down the icon table, lets the base fixture build the menu, then
 * names three members. A test writes skills and a help row, calls ShowItem, and compares the
 * second page's fields with what the widgets drew. Reading goes from the item key to its help row,
 * from there to members and skills, and from a skill to its name, icon and use count. GUnusable,
 * shared by the whole file, decides which skills a member may use.
 */
#include "Development/Src/QuorGame/Window/HelpMap/PellDouguHelpWindows.h"
#include "Tests/Development/Src/QuorGame/Window/HelpMap/PellHelpPageTestKit.h"

#include "Development/Src/QuorGame/Window/PellUIVFXActor.h"
#include "Platform/Engine/ParticleSystemComponent.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

IMPLEMENT_CLASS(APellTestPauseController)

namespace
{
constexpr int32 DOUGU = QuorPlanSheet::item_dougu;
constexpr int32 MATERIAL = QuorPlanSheet::item_material;
constexpr int32 DAIJI = QuorPlanSheet::item_daiji;
constexpr int32 HELP = QuorPlanSheet::t_component_help;
constexpr int32 ACTION = QuorPlanSheet::battle_action_data;

// The sheet goes in the high 16 bits and the row in the low 16: Key(127, 40) is 127 * 65536 + 40 =
// 8323112. The row is not masked, so it must lie in 0 to 65535 or it would spill into the sheet.
constexpr int32 Key(int32 Sheet, int32 Row)
{
    return (Sheet << 16) | Row;
}
// The component of the tests: item_dougu row 2; another one, row 3.
constexpr int32 COMPONENT = Key(DOUGU, 2);
// Has no help row unless a test writes one, which makes it the item without members.
constexpr int32 OTHER_COMPONENT = Key(DOUGU, 3);

// Which (skill, member) pairs the party logic says cannot be used.
std::set<std::pair<int32, int32>> GUnusable;
// Nothing reads the value; its initialiser is what counts, installing the override before main
// runs. GUnusable stands above it in the same file and is therefore constructed first. The
// override looks the pair up at call time, so a test can change the set whenever it likes.
const bool GUsableInstalled = []
{
    BattleFunction_Override(2, "Script_ComponentHelp_CheckSkillUsable",
                            [](const int32* V) -> int32 { return GUnusable.count({V[0], V[1]}) ? 0 : 1; });
    return true;
}();

// A skill: its name, icon id and the two counts of the items it uses.
struct FSkill
{
    std::u16string Name;
    uint8 Icon = 1;
    // The default is the row of COMPONENT, so a skill counts the tested component as its first
    // item unless a test says otherwise.
    int16 FirstItem = 2; // row of the first used item
    // The page shows FirstCount when FirstItem is the component on show and SecondCount when it is
    // not. Tests give the two different values to tell which one was read.
    uint8 FirstCount = 0;
    uint8 SecondCount = 0;
};

// A plain copy of a page entry that tests can compare and print. The icon is compared by pointer,
// so it must be the very texture that Icon() finds.
struct FEntry
{
    std::u16string Name;
    int32 Uses;
    const UTexture2D* Icon;
    bool operator==(const FEntry&) const = default;
};
// GoogleTest finds this by argument-dependent lookup when it prints a mismatch, so it has to stay
// in the namespace of FEntry.
std::ostream& operator<<(std::ostream& Out, const FEntry& E)
{
    return Out << "{" << FString(E.Name.c_str()).ToUtf8() << ", " << E.Uses << ", " << E.Icon << "}";
}
} // namespace

// The icon table "icon_skill" (ids 1 and 2, id 2 twice: the last row
// counts; no id 3) is there before the help menu builds its pages.
class PellDouguHelpTest : public FPellHelpPageTest
{
protected:
    // Order matters: icons and table first, then the base set-up that builds the menu, then the
    // pages and names that need the menu.
    void SetUp() override
    {
        GUnusable.clear();
        UPackage* Icons = CreatePackage(TEXT("MENU_9100_00_INTER"));
        for (const TCHAR* Name : {TEXT("icon_one"), TEXT("icon_old"), TEXT("icon_two")})
            if (!FindObject<UTexture2D>(Icons, Name))
                ConstructObject<UTexture2D>(UTexture2D::StaticClass(), Icons, FName(Name));
        UPackage* Func = CreatePackage(TEXT("RES_FUNC_DAT") + Pell_CurrentLanguageSuffix());
        UPellMenuData* Table = FindObject<UPellMenuData>(Func, TEXT("icon_skill"));
        if (!Table)
            Table = ConstructObject<UPellMenuData>(UPellMenuData::StaticClass(), Func, FName(TEXT("icon_skill")));
        // The table may be one that an earlier test made, so its old cells go before the rows are
        // written again.
        Table->Clear();
        const TCHAR* Rows[][2] = {{TEXT("1"), TEXT("icon_one")}, {TEXT("2"), TEXT("icon_old")},
                                  {TEXT("2"), TEXT("icon_two")}};
        for (int32 R = 0; R < 3; ++R)
        {
            // Column 1 holds the id as text and column 3 the texture's name. Id 2 names icon_old
            // and then icon_two, and the tests expect icon_two.
            Table->SetCell(R, 1, Rows[R][0]);
            Table->SetCell(R, 3, Rows[R][1]);
        }
        FPellHelpPageTest::SetUp();
        // A fatal failure in the base set-up leaves that function alone, not this one. Without the
        // check the code below would use a menu that may not be there.
        if (HasFatalFailure())
            return;
        // The numbers' digits: ten cells in a row, so a digit tile's U names it.
        GiveDigits(160);
        if (HasFatalFailure())
            return;
        Page1 = Dougu->GetPageWindow1();
        Page2 = Dougu->GetPageWindow2();
        ASSERT_TRUE(Page1 && Page2);
        // Members 0 to 2 are t_unit_param rows 0 to 2, named "M0".."M2".
        for (int32 Unit = 0; Unit < 3; ++Unit)
        {
            // The same number is written at each link from the unit to its name, so member 1 ends
            // at word row 1, "M1".
            SetField<uint16>(QuorPlanSheet::t_unit_param, Unit, 6, uint16(Unit));
            SetField<int16>(QuorPlanSheet::unit_battle_pc, Unit, 0, int16(Unit));
            SetField<uint16>(QuorPlanSheet::unit_characters, Unit, 0, uint16(Unit));
            SetText(QuorPlanSheet::word_character, Unit, TEXT("None"), u"M" + std::u16string(1, char16_t(u'0' + Unit)));
        }
        for (const auto& [Label, Text] : {std::pair{TEXT("help_nobody_uses"), u"Nobody"},
                                          std::pair{TEXT("help_member_prev"), u"Prev"},
                                          std::pair{TEXT("help_member_next"), u"Next"},
                                          std::pair{TEXT("help_separator"), u"/"}})
            AddText(QuorPlanSheet::word_menu_misc, Label, Text);
        Grow(ACTION, int32(sizeof(FQuorPlanDatabattle_action_dataSt)), 1);
        Grow(HELP, int32(sizeof(FQuorPlanDatat_component_helpSt)), 1);
    }
    void TearDown() override
    {
        FPellHelpPageTest::TearDown();
        // The set outlives the test object, so pairs left in it would hide skills from a later
        // test.
        GUnusable.clear();
    }

    // battle_action_data rows 0.. with their word_battle_action names.
    void SetSkills(const std::vector<FSkill>& Skills)
    {
        // Row numbers are the places in the vector, and these are the numbers that SetHelpRow
        // takes as skills. Name and skill share the row, field 0 linking one to the other.
        for (int32 Row = 0; Row < int32(Skills.size()); ++Row)
        {
            const FSkill& S = Skills[size_t(Row)];
            SetText(QuorPlanSheet::word_battle_action, Row, TEXT("None"), S.Name);
            SetField<int16>(ACTION, Row, 0, int16(Row));
            SetField<uint8>(ACTION, Row, 8, S.Icon);
            SetField<int16>(ACTION, Row, 86, S.FirstItem);
            SetField<uint8>(ACTION, Row, 88, S.FirstCount);
            SetField<uint8>(ACTION, Row, 92, S.SecondCount);
        }
    }
    // A component-help row: the item key, its skills (-1 after them when
    // fewer than 15) and its members.
    void SetHelpRow(int32 Row, int32 ItemKey, const std::vector<int16>& Skills, const std::vector<int16>& Members)
    {
        SetField<int32>(HELP, Row, 0, ItemKey);
        // The ids are 16-bit and start at byte 4, so fifteen of them fill bytes 4 to 33 and the
        // member count follows at byte 34. A full list has no -1 to end it.
        for (int32 I = 0; I < PELLHELP_COMPONENT_SKILLS; ++I)
            SetField<int16>(HELP, Row, 4 + 2 * I, I < int32(Skills.size()) ? Skills[size_t(I)] : int16(-1));
        // The count comes from the vector, while the loop below stops at
        // PELLHELP_COMPONENT_MEMBERS. Members must not be longer than that, or the count would
        // exceed the ids written.
        SetField<uint8>(HELP, Row, 34, uint8(Members.size()));
        for (int32 I = 0; I < PELLHELP_COMPONENT_MEMBERS; ++I)
            SetField<int16>(HELP, Row, 36 + 2 * I, I < int32(Members.size()) ? Members[size_t(I)] : int16(-1));
    }
    // The component shown through the help menu, settled.
    void ShowItem(int32 Kind, int32 ItemKey)
    {
        Help->SetHelpTarget(uint8(Kind), ItemKey, 0, 1);
        Settle();
    }
    std::vector<FEntry> Entries() const
    {
        std::vector<FEntry> Out;
        for (const FPellDouguHelpEntry& E : Page2->m_Entries)
            Out.push_back({PellHelpTest_Chars(E.Name), E.UseCount, E.Icon});
        return Out;
    }
    std::vector<bool> Arrows() const
    {
        // An arrow that was never made counts as not shown, so tests need not tell the two apart.
        return {Page2->m_Yaji[0] && Page2->m_Yaji[0]->IsDisp(), Page2->m_Yaji[1] && Page2->m_Yaji[1]->IsDisp()};
    }
    static UTexture2D* Icon(const TCHAR* Name)
    {
        // Finds the textures that SetUp made, for comparing by pointer; a name that is not there
        // gives null, which would pass for an entry without an icon.
        return FindObject<UTexture2D>(CreatePackage(TEXT("MENU_9100_00_INTER")), Name);
    }
    // The usual three members and two skills.
    void ThreeMembers()
    {
        // Cut shows 3 and not its 9, since its first item is the component; Burn shows 1. All
        // three members may use both skills, so turning the page changes the name but not the
        // list.
        SetSkills({{u"Cut", 1, 2, 3, 9}, {u"Burn", 2, 2, 1, 0}});
        SetHelpRow(0, COMPONENT, {0, 1}, {0, 1, 2});
    }

    // What each widget of a page drew: the page drawn once a widget, every
    // other widget moved off the screen; the window frame's tiles left out.
    FPellHelpDrawn DrawEach(UPellHelpPageWindow* Page)
    {
        FPellHelpDrawn Drawn;
        std::vector<UUIObject*> All;
        Collect(Page->UIScene, All);
        // Draws the page with Target alone in view. Its own children are moved away too, so the
        // tiles returned belong to Target and not to what lies inside it.
        auto DrawOnly = [&](UUIObject* Target)
        {
            std::set<const UUIObject*> Kept;
            // The parents stay where they are, because moving one would carry Target off the
            // screen with it.
            for (UUIObject* W = Target; W; W = W->GetParent())
                Kept.insert(W);
            std::vector<std::pair<UUIObject*, FVector2D>> Moved;
            for (UUIObject* W : All)
                if (!Kept.count(W))
                {
                    Moved.emplace_back(W, W->Position);
                    W->Position.X += 100000.0f;
                }
            // Called to drop the tiles of earlier draws, so that the next call returns this draw's
            // alone.
            Glyphs();
            Page->Draw(Canvas.get());
            std::vector<FDrawnGlyph> Tiles = Glyphs();
            // The saved positions are put back instead of subtracting the shift, as a float moved
            // by 100000 and back can lose its fraction.
            for (auto& [W, At] : Moved)
                W->Position = At;
            return Tiles;
        };
        // With no target every widget is moved away, and what is still drawn is the frame. Its
        // tile count is the same in the draws that follow.
        const size_t FrameTiles = DrawOnly(nullptr).size();
        // The frame is drawn first, so a widget's own tiles are those past FrameTiles. A widget
        // that drew nothing gets no entry, which Digits reads as an empty string.
        for (UUIObject* W : All)
            if (std::vector<FDrawnGlyph> Tiles = DrawOnly(W); Tiles.size() > FrameTiles)
                Drawn[W->GetWidgetId()].assign(Tiles.begin() + std::ptrdiff_t(FrameTiles), Tiles.end());
        return Drawn;
    }
    // The digits a number widget drew, row by row.
    static std::string Digits(const FPellHelpDrawn& Drawn, int32 Id)
    {
        const auto Found = Drawn.find(Id);
        if (Found == Drawn.end())
            return {};
        std::vector<FDrawnGlyph> Tiles = Found->second;
        // Sorted by line and then from left to right, so the text does not depend on the order of
        // drawing. Y is compared exactly: the digits of one row must share the same value.
        std::sort(Tiles.begin(), Tiles.end(),
                  [](const FDrawnGlyph& A, const FDrawnGlyph& B) { return A.Y != B.Y ? A.Y < B.Y : A.X < B.X; });
        std::string Out;
        // Digit cells lie 25.6 apart, so a tile's U divided by that and rounded gives the digit:
        // 77 / 25.6 is about 3.01, a 3. Rounding takes up the fraction lost when U is a whole
        // number.
        for (const FDrawnGlyph& Tile : Tiles)
            Out.push_back(char('0' + std::lround(float(Tile.Char) / 25.6f)));
        return Out;
    }
    static void Collect(UUIObject* Parent, std::vector<UUIObject*>& Out)
    {
        // A null parent gives an empty list, so a page without a scene collects nothing. A widget
        // is put before its children.
        for (UUIObject* W : Parent ? Parent->GetChildren() : TArray<UUIObject*>())
            if (W)
            {
                Out.push_back(W);
                Collect(W, Out);
            }
    }

    UPellDouguHelpWindow1* Page1 = nullptr;
    UPellDouguHelpWindow2* Page2 = nullptr;
};

TEST_F(PellDouguHelpTest, TheDescriptionPageTakesItsSceneAndTextByTheItem)
{
    // The item's field at byte 2 names its message row. Tool row 2 points to message 1 and key
    // item row 4 to message 2, so a lookup by the item's own row would find the wrong text.
    SetField<uint16>(DOUGU, 2, 2, uint16(1));
    SetText(QuorPlanSheet::msg_item_dougu, 1, TEXT("None"), u"Tool text");
    SetField<uint16>(MATERIAL, 0, 2, uint16(0));
    SetText(QuorPlanSheet::msg_item_material, 0, TEXT("None"), u"Material text");
    SetField<uint16>(DAIJI, 4, 2, uint16(2));
    SetText(QuorPlanSheet::msg_item_daiji, 2, TEXT("None"), u"Key text");
    struct FCase
    {
        const char* Name;
        int32 Kind, Item, Scene;
        std::u16string Text;
    };
    // The order of the cases is part of the test: the item of sheet 127 expects the text left by
    // the key item before it. The last case then shows that a missing row clears the text instead.
    const FCase Cases[] = {
        {"a component", 4, COMPONENT, 30, u"Tool text"},
        {"a material", 5, Key(MATERIAL, 0), 31, u"Material text"},
        {"a key item", 8, Key(DAIJI, 4), 31, u"Key text"},
        {"an item of another sheet keeps the text", 6, Key(127, 0), 31, u"Key text"},
        {"a row the sheet lacks describes nothing", 4, Key(DOUGU, 40), 30, u""},
    };
    for (const FCase& C : Cases)
    {
        ShowItem(C.Kind, C.Item);
        EXPECT_EQ(Page1->UIScene, Menu->GetUIScene(C.Scene)) << C.Name;
        EXPECT_EQ(WidgetText(Page1, 6), C.Text) << C.Name;
        const FPellHelpDrawn Drawn = DrawEach(Page1);
        EXPECT_EQ(DrawnChars(Drawn, 6), C.Text) << C.Name;
        EXPECT_TRUE(DrewWidget(Drawn, 7) && DrewWidget(Drawn, 5)) << C.Name;
    }
}

TEST_F(PellDouguHelpTest, AMemberShowsItsNameAndTheSkillsItCanUseWithTheirCounts)
{
    SetSkills({{u"Cut", 1, 2, 3, 9},   // first item is the component: byte 88
               {u"Burn", 2, 7, 4, 5},  // first item another: byte 92
               {u"Heal", 1, 2, 6, 0},  // member 1 cannot use it
               {u"Late", 1, 2, 8, 0}}); // after the -1
    // Reading stops at the -1, so Late stays out although a skill follows. The members are listed
    // as 1, 0, 2, so the first one shown is M1 and not M0.
    SetHelpRow(0, COMPONENT, {0, 1, 2, -1, 3}, {1, 0, 2});
    GUnusable = {{2, 1}};
    ShowItem(4, COMPONENT);
    EXPECT_EQ(Page2->m_MemberCount, 3);
    EXPECT_EQ(Page2->m_MemberIndex, 0);
    EXPECT_EQ(PellHelpTest_Chars(Page2->m_MemberName), u"M1");
    // Heal is missing because the pair (2, 1) is in GUnusable. Burn's first item is row 7 and not
    // the component's row 2, so its count is the second one, 5.
    EXPECT_EQ(Entries(), (std::vector<FEntry>{{u"Cut", 3, Icon(TEXT("icon_one"))}, {u"Burn", 5, Icon(TEXT("icon_two"))}}));

    const FPellHelpDrawn Drawn = DrawEach(Page2);
    EXPECT_EQ(DrawnChars(Drawn, 20), u"M1");
    EXPECT_EQ(DrawnChars(Drawn, 282), u"CutBurn") << "one list row per entry";
    EXPECT_FALSE(DrewWidget(Drawn, 145));
    // The page number is the index plus one: index 0 of three members reads 1/3.
    EXPECT_EQ(Digits(Drawn, 22) + "/" + Digits(Drawn, 23), "1/3");
    EXPECT_EQ(Digits(Drawn, 51), "35") << "the use counts, row by row";
    // At the first member there is nothing before it, so 269 is the one left undrawn while 270,
    // its counterpart, is there.
    for (int32 Id : {17, 21, 18, 35, 269, 270})
        EXPECT_EQ(DrewWidget(Drawn, Id), Id != 269) << "widget " << Id;
    // The rows stand one list height apart.
    const auto& Names = Drawn.at(282);
    const float Height = Page2->FindChildWidget(52)->Size.Y;
    EXPECT_FLOAT_EQ(Names.back().Y - Names.front().Y, Height);

    // Index 1 is member 0, for whom Heal is not barred: Cut, Burn and Heal make three. Late still
    // lies behind the -1.
    Page2->TurnPage(+1);
    EXPECT_EQ(PellHelpTest_Chars(Page2->m_MemberName), u"M0");
    EXPECT_EQ(Entries().size(), 3u) << "member 0 can use the third skill";
}

TEST_F(PellDouguHelpTest, OneMemberOrNoneTurnsNoPage)
{
    SetSkills({{u"Cut", 1, 2, 3, 0}});
    struct FCase
    {
        const char* Name;
        std::vector<int16> Members;
        std::vector<int32> Drawn; // of the widgets below
    };
    const FCase Cases[] = {
        {"one member", {2}, {17, 18, 20, 21, 35, 282}},
        {"nobody", {}, {18, 145}},
    };
    for (const FCase& C : Cases)
    {
        // Row 0 is written anew for the same item, so the second case also shows that the page
        // reads its members again.
        SetHelpRow(0, COMPONENT, {0}, C.Members);
        ShowItem(4, COMPONENT);
        // Both keys come as fresh presses, which would wrap around in a longer list. With one
        // member or none they must neither turn nor sound.
        Frame({PELLHELP_KEY_MEMBER_NEXT}, 1.0f / 30.0f, {PELLHELP_KEY_MEMBER_NEXT});
        Frame({PELLHELP_KEY_MEMBER_PREV}, 1.0f / 30.0f, {PELLHELP_KEY_MEMBER_PREV});
        EXPECT_EQ(Page2->m_MemberIndex, 0) << C.Name;
        EXPECT_TRUE(Played().empty()) << C.Name;
        const FPellHelpDrawn Drawn = DrawEach(Page2);
        std::vector<int32> Shown;
        for (int32 Id : {17, 18, 20, 21, 35, 145, 269, 270, 282})
            if (DrewWidget(Drawn, Id))
                Shown.push_back(Id);
        EXPECT_EQ(Shown, C.Drawn) << C.Name;
        // With nobody to show, neither number widget draws a digit, and just the slash put in here
        // is left.
        EXPECT_EQ(Digits(Drawn, 22) + "/" + Digits(Drawn, 23), C.Members.empty() ? "/" : "1/1") << C.Name;
        EXPECT_EQ(Arrows(), (std::vector<bool>{false, false})) << C.Name;
    }
}

TEST_F(PellDouguHelpTest, KeysTurnTheMembersAndOnlyAFreshPressWrapsAround)
{
    ThreeMembers();
    struct FCase
    {
        const char* Name;
        int32 From;
        uint8 Key;
        bool bFresh; // pressed this frame (a press also counts as a repeat)
        int32 To;
    };
    const FCase Cases[] = {
        {"held at the last", 2, PELLHELP_KEY_MEMBER_NEXT, false, 2},
        {"fresh press at the last", 2, PELLHELP_KEY_MEMBER_NEXT, true, 0},
        {"held at the first", 0, PELLHELP_KEY_MEMBER_PREV, false, 0},
        {"fresh press at the first", 0, PELLHELP_KEY_MEMBER_PREV, true, 2},
        {"held in the middle, next", 1, PELLHELP_KEY_MEMBER_NEXT, false, 2},
        {"held in the middle, previous", 1, PELLHELP_KEY_MEMBER_PREV, false, 0},
    };
    ShowItem(4, COMPONENT);
    for (const FCase& C : Cases)
    {
        // The index is set directly, and TurnPage(0) then fills the page for that member without
        // moving on.
        Page2->m_MemberIndex = C.From;
        Page2->TurnPage(0);
        // Drops the sounds heard so far, so the check below hears this frame's alone.
        Played();
        std::set<uint8> Pressed;
        if (C.bFresh)
            Pressed.insert(C.Key);
        // The first set holds the keys pressed in this frame, the last one those that repeat. A
        // held key is in the last set alone.
        Frame(Pressed, 1.0f / 30.0f, {C.Key});
        EXPECT_EQ(Page2->m_MemberIndex, C.To) << C.Name;
        // The sound goes with a change of member; a held key at either end stays silent.
        EXPECT_EQ(Played(), C.From == C.To ? std::vector<int32>{} : std::vector<int32>{PELLHELP_SE_MEMBER}) << C.Name;
        EXPECT_EQ(PellHelpTest_Chars(Page2->m_MemberName), u"M" + std::u16string(1, char16_t(u'0' + C.To))) << C.Name;
        EXPECT_EQ(Arrows(), (std::vector<bool>{C.To > 0, C.To < 2})) << C.Name;
    }

    // Without the help's input flag: no keys, no arrows, no key guides.
    Help->SetMenuFlag(0);
    // The middle member has a neighbour on both sides, so just the cleared flag can explain that
    // nothing turns and no arrow shows.
    Page2->m_MemberIndex = 1;
    Page2->TurnPage(0);
    Frame({PELLHELP_KEY_MEMBER_NEXT}, 1.0f / 30.0f, {PELLHELP_KEY_MEMBER_NEXT});
    EXPECT_EQ(Page2->m_MemberIndex, 1);
    const FPellHelpDrawn Drawn = DrawEach(Page2);
    EXPECT_FALSE(DrewWidget(Drawn, 269) || DrewWidget(Drawn, 270));
    EXPECT_EQ(Arrows(), (std::vector<bool>{false, false}));
}

TEST_F(PellDouguHelpTest, AComponentWithoutAHelpRowHasNoMembersNotTheListsOfTheOneBefore)
{
    ThreeMembers();
    ShowItem(4, COMPONENT);
    // Moves off the first member, so that index, name and list all hold something that the next
    // item must clear.
    Page2->TurnPage(+1);
    ASSERT_EQ(Entries().size(), 2u);
    ShowItem(4, OTHER_COMPONENT);
    EXPECT_EQ(Page2->m_MemberCount, 0);
    EXPECT_TRUE(Entries().empty());
    EXPECT_TRUE(Page2->m_MemberName.empty());
    EXPECT_EQ(Arrows(), (std::vector<bool>{false, false}));
    std::vector<int32> Shown = DrawnIds(DrawEach(Page2));
    // The same two widgets as for a help row with an empty member list: a missing row and an empty
    // one look alike.
    EXPECT_EQ(Shown, (std::vector<int32>{18, 145}));
}

TEST_F(PellDouguHelpTest, ASkillWhoseIconIdTheTableLacksShowsNoIcon)
{
    SetSkills({{u"One", 1, 2, 1, 0}, {u"Three", 3, 2, 1, 0}, {u"Two", 2, 2, 1, 0}});
    SetHelpRow(0, COMPONENT, {0, 1, 2}, {0});
    ShowItem(4, COMPONENT);
    // An unknown icon id costs the entry its picture only; its name, count and place in the list
    // stay.
    EXPECT_EQ(Entries(), (std::vector<FEntry>{{u"One", 1, Icon(TEXT("icon_one"))},
                                              {u"Three", 1, nullptr},
                                              {u"Two", 1, Icon(TEXT("icon_two"))}}));
    // The list draws icons in rows 1 and 3 only.
    const FPellHelpDrawn Drawn = DrawEach(Page2);
    ASSERT_TRUE(DrewWidget(Drawn, 286));
    const auto& Icons = Drawn.at(286);
    ASSERT_EQ(Icons.size(), 2u);
    // The gap is two rows high: the row without an icon stays empty, and the third icon does not
    // move up into it.
    EXPECT_FLOAT_EQ(Icons[1].Y - Icons[0].Y, 2.0f * Page2->FindChildWidget(52)->Size.Y);
}

TEST_F(PellDouguHelpTest, FifteenSkillsFillTheList)
{
    std::vector<FSkill> Skills;
    std::vector<int16> Rows;
    std::u16string Names;
    for (int32 I = 0; I < PELLHELP_COMPONENT_SKILLS; ++I)
    {
        Skills.push_back({std::u16string(1, char16_t(u'a' + I)), 1, 2, uint8(I), 0});
        Rows.push_back(int16(I));
        Names += char16_t(u'a' + I);
    }
    // Names run from "a" to "o", one letter a skill, so the text drawn shows both a missing row
    // and a wrong order.
    SetSkills(Skills);
    // Fifteen ids leave no -1, so the list has to end by its length. One member puts a 1 right
    // behind it, and skill 1 exists, so reading too far could add a second "b".
    SetHelpRow(0, COMPONENT, Rows, {0});
    // The byte after the list is the member count, never a sixteenth skill.
    ShowItem(4, COMPONENT);
    EXPECT_EQ(Page2->m_Entries.size(), 15u);
    EXPECT_EQ(DrawnChars(DrawEach(Page2), 282), Names);
}

TEST_F(PellDouguHelpTest, TheMemberShownSurvivesARefillOfTheSameItemOnly)
{
    ThreeMembers();
    SetHelpRow(1, OTHER_COMPONENT, {0}, {0, 1});
    ShowItem(4, COMPONENT);
    // Goes from index 0 straight to 2, the last of the three.
    Page2->TurnPage(+2);
    ShowItem(4, COMPONENT);
    EXPECT_EQ(Page2->m_MemberIndex, 2) << "the same item";
    ShowItem(4, OTHER_COMPONENT);
    // Index 2 would lie outside the other item's two members, so keeping it here would point past
    // the list.
    EXPECT_EQ(Page2->m_MemberIndex, 0) << "another item";
    EXPECT_EQ(Page2->m_MemberCount, 2);
}

TEST_F(PellDouguHelpTest, AnItemOfAnotherKindEmptiesAndHidesTheSecondPage)
{
    ThreeMembers();
    ShowItem(4, COMPONENT);
    Frame();
    ASSERT_EQ(Arrows(), (std::vector<bool>{false, true}));
    ShowItem(5, Key(MATERIAL, 0));
    EXPECT_EQ(Page2->GetState(), PELLWINDOW_HIDDEN);
    EXPECT_EQ(UpPages(Dougu), (std::vector<int32>{1}));
    EXPECT_EQ(Arrows(), (std::vector<bool>{false, false})) << "the hidden page's arrows go with it";
    // Its first opening with such an item hides it at once too.
    Menu->ReleaseHelpMenu();
    // The menu builds new pages, so Help and Dougu are fetched again. Page1 and Page2 still point
    // to the old ones, which is why the last check goes through Dougu.
    Menu->CreateHelpMenu();
    Help = Menu->GetHelpMenu();
    Dougu = Help->GetDouguHelp();
    ShowItem(8, Key(DAIJI, 0));
    EXPECT_EQ(UpPages(Dougu), (std::vector<int32>{1}));
    EXPECT_EQ(Dougu->GetPageWindow2()->m_MemberCount, 0);
}

TEST_F(PellDouguHelpTest, TheArrowsLeaveTheEffectActorWithTheHelpMenu)
{
    ThreeMembers();
    ShowItem(4, COMPONENT);
    // Copied before the release, because the components are examined afterwards, when the page
    // that held them must no longer be read.
    UParticleSystemComponent* Arrows[2] = {Page2->m_Yaji[0], Page2->m_Yaji[1]};
    ASSERT_TRUE(Arrows[0] && Arrows[1]);
    AActor* Holder = PellUI_GetEffectActor();
    ASSERT_NE(Holder, nullptr);
    EXPECT_EQ(Arrows[0]->GetOwner(), Holder);
    EXPECT_TRUE(Arrows[0]->IsAttached() && Arrows[1]->IsAttached());
    Menu->ReleaseHelpMenu();
    // Checked on the components themselves: hiding them would not be enough, they must be off the
    // actor.
    for (UParticleSystemComponent* Arrow : Arrows)
        EXPECT_FALSE(Arrow->IsAttached());
    Help = nullptr;
}
