// The top screen's battle rank, money, location and union unit count
// panels, opened through the party menu: what each draws from the party's
// records, when it reads them again, and its texts.
#include "Tests/Development/Src/QuorGame/Menu/Party/DaxMenuPartyTopPanelTestKit.h"

#include <gtest/gtest.h>

using namespace TopInfoKit;

namespace
{
// Glyph colours before the window's own colour is multiplied in, so an expected value is one of
// these two times the panel's Color.
const FLinearColor GWhite(1.0f, 1.0f, 1.0f, 1.0f);
const FLinearColor GRed(1.0f, 0.05f, 0.05f, 1.0f);

// Compares each channel within 1e-4, because the colours are products of floats. The checks are
// EXPECTs, so one wrong channel does not hide the others, and What names the element that failed.
void ExpectColour(const FLinearColor& Actual, const FLinearColor& Expected, const char* What)
{
    EXPECT_NEAR(Actual.R, Expected.R, 1e-4f) << What;
    EXPECT_NEAR(Actual.G, Expected.G, 1e-4f) << What;
    EXPECT_NEAR(Actual.B, Expected.B, 1e-4f) << What;
    EXPECT_NEAR(Actual.A, Expected.A, 1e-4f) << What;
}
} // namespace

// Each case writes the sheet and the field flag first and only then opens the top, because the
// panel loads both together in the first frame in which it is active. The flag picks the colour
// and the sheet row picks the number, so the cases cover each source alone and the missing row.
TEST_F(FDaxPartyTopPanelTest, TheRankShowsFromTheFirstFrameInRedWhileTheFieldFlagIsSet)
{
    struct FCase
    {
        const char* Name;
        std::optional<int32> Rank; // none: no "t_system_work" row
        bool bFlag;
        int32 Shown;
        FLinearColor Colour;
    };
    const std::vector<FCase> Cases = {
        {"a plain rank", 7, false, 7, GWhite},
        {"the field flag draws it red", 42, true, 42, GRed},
        {"more digits than the widget holds: all nines", 12345, false, 9999, GWhite},
        {"no system work row: rank 1", std::nullopt, false, 1, GWhite},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        if (C.Rank)
            SystemWork(*C.Rank, 8, 5);
        else
            Sheets.SetRows(QuorPlanSheet::t_system_work, int32(sizeof(FSystemWorkRow)), 0);
        // Written in each case, false included, so that the flag of the red case does not carry
        // over into the cases after it.
        Field->SetBoolWork(DAXTOPRANK_FLAG_KIND, DAXTOPRANK_FLAG_INDEX, C.bFlag);
        ASSERT_NE(OpenTop(), nullptr);
        auto* Rank = Panel<UDaxMenuPartyTopPanelBattleRank>(RANK_SLOT);
        ASSERT_NE(Rank, nullptr);
        EXPECT_TRUE(Rank->RankFlags & DAXTOPRANK_REFRESH) << "raised by Init";
        // The first frame in which the panel draws loads the rank.
        for (int32 I = 0; I < 200 && !Rank->IsActive(); ++I)
            Frame();
        // The loop above gives up after 200 frames, so a panel that never becomes active fails
        // here instead of hanging the test.
        ASSERT_TRUE(Rank->IsActive());
        EXPECT_FALSE(Rank->RankFlags & DAXTOPRANK_REFRESH);
        // The stored rank is the sheet's value uncapped: 12345 stays 12345 here and becomes 9999
        // only in the drawn number.
        EXPECT_EQ(Rank->Rank, C.Rank ? *C.Rank : 1);
        UntilOpen(Rank);
        // The local variable hides the fixture's method of the same name even in its own
        // initialiser, hence the this->.
        const std::vector<FNumber> Numbers = this->Numbers(Draw(Rank));
        ASSERT_EQ(Numbers.size(), size_t(1));
        EXPECT_EQ(Numbers[0].Value, C.Shown);
        ExpectColour(Numbers[0].Colour,
                     FLinearColor(C.Colour.R * Rank->Color.R, C.Colour.G * Rank->Color.G,
                                  C.Colour.B * Rank->Color.B, Rank->Color.A),
                     "the number's colour times the window's");
        // Text() skips tiles of the digit strip, so only the caption is left although the rank is
        // drawn as well.
        EXPECT_EQ(Text(Draw(Rank)), u"RANK");
        // The next case needs a newly opened panel, since an open one would keep the rank and
        // colour it has loaded.
        Party->CloseAll();
        Frame();
    }
}

// The opposite of a panel that polls: rank and highlight are a snapshot taken at load, and both
// move together only on RequestRefresh().
TEST_F(FDaxPartyTopPanelTest, TheRankAndItsHighlightAreKeptUntilTheNextRefresh)
{
    SystemWork(3, 8, 5);
    ASSERT_NE(OpenMenu(), nullptr);
    auto* Rank = Panel<UDaxMenuPartyTopPanelBattleRank>(RANK_SLOT);
    ASSERT_NE(Rank, nullptr);
    ASSERT_EQ(Numbers(Draw(Rank))[0].Value, 3);

    // Both sources change under the open panel, and a frame is run to show that an ordinary tick
    // reloads neither.
    SystemWork(9, 8, 5);
    Field->SetBoolWork(DAXTOPRANK_FLAG_KIND, DAXTOPRANK_FLAG_INDEX, true);
    Frame();
    std::vector<FNumber> Shown = Numbers(Draw(Rank));
    ASSERT_EQ(Shown.size(), size_t(1));
    EXPECT_EQ(Shown[0].Value, 3) << "the stored rank, no reload";
    // Green is enough to tell the two colours apart: 1.0 for white, 0.05 for red.
    EXPECT_FLOAT_EQ(Shown[0].Colour.G, 1.0f) << "not red before a reload";

    // No frame is run after the request: the very next Draw must already show 9 in red.
    Rank->RequestRefresh();
    Shown = Numbers(Draw(Rank));
    EXPECT_EQ(Shown[0].Value, 9);
    EXPECT_NEAR(Shown[0].Colour.G, 0.05f, 1e-4f);

    Field->SetBoolWork(DAXTOPRANK_FLAG_KIND, DAXTOPRANK_FLAG_INDEX, false);
    EXPECT_NEAR(Numbers(Draw(Rank))[0].Colour.G, 0.05f, 1e-4f)
        << "clearing the flag changes nothing until a reload";
}

// One open panel serves all the cases. No frame runs between writing the money and drawing, so
// each Draw has to fetch the amount itself.
TEST_F(FDaxPartyTopPanelTest, TheMoneyIsReadEveryFrameAndCappedAtTheWidgetsDigits)
{
    ASSERT_NE(OpenMenu(), nullptr);
    auto* MoneyPanel = Panel<UDaxMenuPartyTopPanelMoney>(MONEY_SLOT);
    ASSERT_NE(MoneyPanel, nullptr);
    struct FCase
    {
        int32 Money;
        int32 Shown;
    };
    // The third amount is the largest that fits eight digits; the fourth has nine digits and is
    // held at 99999999 rather than cut to its last eight.
    const std::vector<FCase> Cases = {
        {0, 0}, {1234567, 1234567}, {99999999, 99999999}, {123456789, 99999999}};
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Money);
        Money(C.Money);
        const std::vector<FTile> Tiles = Draw(MoneyPanel);
        const std::vector<FNumber> Shown = Numbers(Tiles);
        ASSERT_EQ(Shown.size(), size_t(1));
        EXPECT_EQ(Shown[0].Value, C.Shown);
        // Right-aligned in its eight cells, no leading zeros.
        const FVector2D Place = At(MoneyPanel, DAXTOPMONEY_KEY_NUMBER);
        // A cell is 16 units wide. 1234567 has seven digits, so its first digit starts one cell
        // (16) in; 0 has one digit and starts seven cells (112) in.
        EXPECT_FLOAT_EQ(Shown[0].X, Place.X + 16.0f * float(8 - int32(std::to_string(C.Shown).size())));
        EXPECT_EQ(Images(Tiles).size(), size_t(2)) << "images 2 and 3";
    }
    // Takes the row away while the panel is open, so the next Draw finds no record and must fall
    // back to 0 instead of keeping the last amount.
    Sheets.SetRows(QuorPlanSheet::t_party_common, int32(sizeof(FPartyCommonRow)), 0);
    const std::vector<FNumber> Shown = Numbers(Draw(MoneyPanel));
    ASSERT_EQ(Shown.size(), size_t(1));
    EXPECT_EQ(Shown[0].Value, 0) << "no row: nothing held";
}

TEST_F(FDaxPartyTopPanelTest, TheLocationNameIsComposedOnceWhenTheTopOpens)
{
    Rows(QuorPlanSheet::word_location, {{TEXT("loc_0"), FCodes().Text(u"Capital").End()}});
    // The row order matters: the map lookup set below answers 2 for ABC_0100, which is "map_0"
    // here, and the location lookup answers row 0.
    Rows(QuorPlanSheet::word_map, {{TEXT("GOTO_WORLD_001"), FCodes().Text(u"World").End()},
                                   {TEXT("GOTO_CITY_001"), FCodes().Text(u"Town").End()},
                                   {TEXT("map_0"), FCodes().Text(u"Gate").End()}});
    struct FCase
    {
        const char* Name;
        bool bField;
        const TCHAR* Map;
        const TCHAR* Area;
        const char16_t* Shown;
    };
    // In the expected texts the slash is a drawn character, while the bar is added by Text() where
    // a run of glyphs breaks off, here between caption and name.
    const std::vector<FCase> Cases = {
        {"the world map", true, TEXT("WLD_0000_MP0"), TEXT("WLD_WRLD"), u"NOW|World"},
        {"a map with a location and a name", true, TEXT("ABC_0100_MP0"), TEXT("ABC_0100"),
         u"NOW|Capital/Gate"},
        {"a city", true, TEXT("ABC_0100_MP0"), TEXT("ABC_CITY"), u"NOW|Capital/Town"},
        {"no field: the name is empty", false, TEXT(""), TEXT(""), u"NOW"},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        // These links are shared by the whole program; the fixture saves them in SetUp and puts
        // them back in TearDown, so the test can overwrite them freely.
        FPellMenuFieldLinks& Links = PellMenu_GetFieldLinks();
        // The hooks stay installed after this pass of the loop, so they capture their own copies
        // instead of referring to locals.
        const bool bField = C.bField;
        const FString Map = C.Map, Area = C.Area;
        Links.HasField = [bField] { return bField; };
        Links.GetMapName = [Map] { return Map; };
        Links.GetAreaName = [Area] { return Area; };
        Links.GetLocationKey = [] { return FString(TEXT("ABC")); };
        Links.FindLocationWordRow = [](const FString& Key) { return Key == TEXT("ABC") ? 0 : -1; };
        // -1 means no row. The world and city areas both get it, so their names have to come from
        // the GOTO rows instead.
        Links.FindMapWordRow = [](const FString& A) { return A == TEXT("ABC_0100") ? 2 : -1; };
        ASSERT_NE(OpenMenu(), nullptr);
        auto* Now = Panel<UDaxMenuPartyTopPanelNow>(NOW_SLOT);
        ASSERT_NE(Now, nullptr);
        ASSERT_EQ(Now->OwnedTexts.size(), size_t(2));
        EXPECT_EQ(Text(Draw(Now)), C.Shown);
        // The place changes; the open screen keeps its name.
        Links.GetAreaName = [] { return FString(TEXT("WLD_WRLD")); };
        Links.GetMapName = [] { return FString(TEXT("WLD_0000_MP0")); };
        Frame();
        EXPECT_EQ(Text(Draw(Now)), C.Shown);
        EXPECT_EQ(Images(Draw(Now)).size(), size_t(1)) << "the plate";
        Party->CloseAll();
        Frame();
    }
}

// The panel looks up its widgets by id when it is built, so the caption is made unfindable before
// the menu opens.
TEST_F(FDaxPartyTopPanelTest, ACaptionWidgetMissingLeavesItsEntryEmptyAndTheNameInItsPlace)
{
    UUIScene* Scene = FindObject<UUIScene>(CreatePackage(TEXT("MENU_0040_00") + Pell_CurrentLanguageSuffix()),
                                           TEXT("ui_party_top_01"));
    ASSERT_NE(Scene, nullptr);
    UUIObject* Caption = PellUI_FindChildWidget(Scene, DAXTOPNOW_KEY_CAPTION);
    ASSERT_NE(Caption, nullptr);
    // With another id the widget is still in the scene, but a lookup by DAXTOPNOW_KEY_CAPTION no
    // longer finds it.
    Caption->WidgetId = 977;
    PellMenu_GetFieldLinks().HasField = [] { return false; };
    UDaxMenuPartyTopCtrl* Ctrl = OpenMenu();
    // Put back before the first ASSERT after opening, because a failed ASSERT leaves the function
    // and would leave the scene changed.
    Caption->WidgetId = DAXTOPNOW_KEY_CAPTION;
    ASSERT_NE(Ctrl, nullptr);
    auto* Now = Panel<UDaxMenuPartyTopPanelNow>(NOW_SLOT);
    ASSERT_NE(Now, nullptr);
    ASSERT_EQ(Now->OwnedTexts.size(), size_t(2));
    // The caption's entry stays in the list with handle -1, so the name keeps index 1 instead of
    // moving up to 0.
    EXPECT_EQ(Now->OwnedTexts[0].Handle, -1);
    EXPECT_GE(Now->OwnedTexts[1].Handle, 1);
    EXPECT_EQ(Now->OwnedTexts[1].Value2, DAXTOPNOW_KEY_NAME);
    EXPECT_EQ(Images(Draw(Now)).size(), size_t(1));
}

TEST_F(FDaxPartyTopPanelTest, UnitCountsAtTheirMaximumDrawInTheFullColour)
{
    struct FCase
    {
        const char* Name;
        int32 UnionMax, LeaderMax;
        int32 Normal, Guests; // unions formed, each with one leader
        bool bUnionsFull, bLeadersFull;
    };
    // Full means count at or above maximum: 3 of 3, 3 of 2 and 0 of 0 all qualify. The guest in
    // the second case makes four unions in use, yet only three are counted.
    const std::vector<FCase> Cases = {
        {"room in both", 8, 5, 3, 0, false, false},
        {"every union formed", 3, 5, 3, 1, true, false},
        {"more leaders than allowed", 8, 2, 3, 0, false, true},
        {"maximum 0 with none formed", 0, 0, 0, 0, true, true},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        SystemWork(1, C.UnionMax, C.LeaderMax);
        std::vector<const char16_t*> Names;
        std::vector<FUnion> Unions;
        // Normal unions take the first rows and guests the rest, each led by the character of its
        // own number. With 3 and 1, rows 0 to 2 are type 0 and row 3 is type 1.
        for (int32 U = 0; U < C.Normal + C.Guests; ++U)
        {
            Names.push_back(u"x");
            Unions.push_back({1, int8(U < C.Normal ? 0 : 1), int16(U), int16(U)});
        }
        MakeParty(Names, Unions);
        ASSERT_NE(OpenMenu(), nullptr);
        auto* Count = Panel<UDaxMenuPartyTopPanelUnionUnitNum>(COUNT_SLOT);
        ASSERT_NE(Count, nullptr);
        ASSERT_TRUE(Count->IsActive()) << "shown with the union board listed";
        const std::vector<FNumber> Shown = Numbers(Draw(Count));
        ASSERT_EQ(Shown.size(), size_t(4));
        // Drawing order: union maximum, unions formed, leader maximum, leaders.
        EXPECT_EQ(Shown[0].Value, C.UnionMax);
        EXPECT_EQ(Shown[1].Value, C.Normal) << "guests are not counted";
        EXPECT_EQ(Shown[2].Value, C.LeaderMax);
        EXPECT_EQ(Shown[3].Value, C.Normal) << "leaders of guest unions are not counted";
        const FLinearColor W = Count->Color;
        // Full keeps red and alpha and scales green and blue by 0.3, so a white window gives 1,
        // 0.3, 0.3.
        auto Full = [&](bool bFull) { return bFull ? FLinearColor(W.R, W.G * 0.3f, W.B * 0.3f, W.A) : W; };
        ExpectColour(Shown[0].Colour, W, "the maximum keeps its colour");
        ExpectColour(Shown[1].Colour, Full(C.bUnionsFull), "unions formed");
        ExpectColour(Shown[3].Colour, Full(C.bLeadersFull), "leaders in unions");
        EXPECT_EQ(Text(Draw(Count)), u"UN|/|k|LD|/|n") << "texts a, b, c of both rows; no trooper row";
        // Nine texts are owned but only six are drawn, so three entries belong to texts that stay
        // off the screen.
        EXPECT_EQ(Count->OwnedTexts.size(), size_t(9));
        EXPECT_EQ(Images(Draw(Count)).size(), size_t(2));
        Party->CloseAll();
        Frame();
    }
}

TEST_F(FDaxPartyTopPanelTest, UnitCountsAreReadOnceUnlessAskedAgainAndShowOnlyWithTheUnionBoard)
{
    SystemWork(1, 8, 5);
    // The second union is out of use but already has its leader, so setting km_enable alone is
    // enough to raise the count from 1 to 2.
    MakeParty({u"a", u"b"}, {{1, 0, 0, 0}, {0, 0, 1, 1}});
    ASSERT_NE(OpenMenu(), nullptr);
    auto* Count = Panel<UDaxMenuPartyTopPanelUnionUnitNum>(COUNT_SLOT);
    ASSERT_NE(Count, nullptr);
    ASSERT_EQ(Numbers(Draw(Count))[1].Value, 1);
    PartyData_Union(1)->km_enable = 1;
    Frame();
    EXPECT_EQ(Numbers(Draw(Count))[1].Value, 1) << "kept";
    Count->RequestRefresh();
    EXPECT_EQ(Numbers(Draw(Count))[1].Value, 2);
    // The draw that reloads also uses up the request; a flag left set would make the panel read
    // again on each draw.
    EXPECT_EQ(Count->CountFlags, 0u);
    Party->CloseAll();
    Frame();

    // Without the union board command the box stays hidden.
    TopKit::FWork Work = TopKit::AllListed;
    // The command work must be changed before the menu opens. The panel is then looked up again,
    // as the earlier pointer belongs to the screen just closed.
    Work[DAXPARTYTOP_UNION_BOARD] = 0;
    SetCommandWork(Work);
    ASSERT_NE(OpenMenu(), nullptr);
    Count = Panel<UDaxMenuPartyTopPanelUnionUnitNum>(COUNT_SLOT);
    ASSERT_NE(Count, nullptr);
    // The panel is still created in its slot; it is merely inactive and so draws nothing.
    EXPECT_FALSE(Count->IsActive());
    EXPECT_TRUE(Draw(Count).empty());
}
