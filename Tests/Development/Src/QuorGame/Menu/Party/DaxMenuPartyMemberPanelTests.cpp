// The member screen's panels: the free units' row, the count box and the
// union columns, drawn over the content's scene from a member controller
// whose fields the tests set.
#include "Tests/Development/Src/QuorGame/Menu/Party/DaxMenuPartyMemberPanelTestKit.h"

#include "Development/Src/QuorGame/Battle/Common/BattleRecords.h"
#include "Development/Src/QuorGame/Window/PellUIList.h"
#include "Development/Src/VFX/Particle/VFXParticleSystem.h"

#include <gtest/gtest.h>

// Draws each panel into a canvas and checks the tiles, numbers, text and material copies read back
// from it. A fixture's Open lays the party in the sheets, fills the controller's lists and only
// then makes the panel; after that a test changes controller fields and draws again. The free
// units' row and the union columns take up such changes at the next draw, while the count box
// keeps its numbers until it is asked to refresh. State such as the page or the material copies
// lives on between draws, so the order of the draws within a test matters. The first two tests
// need no window at all: they call the paging and tint functions with plain values.
IMPLEMENT_CLASS(APellTestPauseController)
IMPLEMENT_CLASS(UDaxMemberPanelTestCtrl)

using MemberPanelKit::FTile;
using MemberPanelKit::FUnion;

namespace
{
// Tints are products of factors such as 0.5 and 0.25, so they are compared with an absolute
// tolerance rather than for equality.
bool Near(float A, float B)
{
    return std::fabs(A - B) < 1e-3f;
}

TEST(DaxPartyMemberLeadersPageTest, TheFirstShownFollowsTheCursorOnlyAsFarAsItMust)
{
    // 7 free units, 5 shown: each step from the first shown before.
    const struct
    {
        // First is the page before the step. Cursor 6 from page 0 gives 6 - 5 + 1 = 2, the
        // smallest move that shows it; cursor 3 lies within 2 to 6, so page 2 stays. A list of 3
        // fits in 5 places and goes back to 0 even from page 4 with the cursor at 9. With no
        // visible places the expected page is 4, one past the last entry.
        int32 First, Cursor, Length, Visible, Expected;
    } Cases[] = {{3, 0, 7, 5, 0}, {0, 6, 7, 5, 2}, {2, 3, 7, 5, 2}, {2, 1, 7, 5, 1}, {0, 5, 7, 5, 1},
                 {1, 4, 7, 5, 1}, {0, 2, 3, 5, 0}, {4, 9, 3, 5, 0}, {0, 3, 4, 0, 4}};
    for (const auto& C : Cases)
        EXPECT_EQ(DaxPartyMemberLeaders_Page(C.First, C.Cursor, C.Length, C.Visible), C.Expected)
            << C.First << " " << C.Cursor << " " << C.Length;
}

TEST(DaxPartyMemberLookTest, FreeUnitsAndSlotsAreTintedByTheirStateAndTheCursor)
{
    const struct
    {
        // Rows three and four differ only in bPartyOut, which lifts the alpha of an inactive row
        // from 0.3 to 1. The cursor unit keeps alpha 1 without it.
        bool bEnabled, bCursor, bActive, bPartyOut;
        // A disabled unit loses its saturation, and its face is darkened to a quarter on top of
        // the cursor tint: 1 x 0.25 = 0.25 on the cursor, 0.5 x 0.25 = 0.125 off it. Its plate
        // stays at 0.5 in both cases.
        float PlateTint, FaceTint, Saido, Anim, Alpha;
    } Leaders[] = {
        {true, true, true, false, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f},
        {true, false, true, false, 0.5f, 0.5f, 1.0f, 0.0f, 1.0f},
        {true, false, false, false, 0.5f, 0.5f, 1.0f, 0.0f, 0.3f},
        {true, false, false, true, 0.5f, 0.5f, 1.0f, 0.0f, 1.0f},
        // A sub-window open: the cursor keeps its tint but does not pulse.
        {true, true, false, false, 1.0f, 1.0f, 1.0f, 0.0f, 1.0f},
        {false, true, true, true, 0.5f, 0.25f, 0.0f, 0.0f, 1.0f},
        {false, false, true, true, 0.5f, 0.125f, 0.0f, 0.0f, 1.0f},
    };
    for (const auto& C : Leaders)
    {
        const FDaxMemberPlateLook L =
            DaxPartyMemberLeaders_Look(C.bEnabled, C.bCursor, C.bActive, C.bPartyOut);
        // Plate and face share the one Saido column because a free unit's saturation is expected
        // to be the same on both. The slots below need two columns, as an empty slot has a grey
        // plate but a face value of 1.
        EXPECT_TRUE(Near(L.PlateTint, C.PlateTint) && Near(L.FaceTint, C.FaceTint) &&
                    Near(L.PlateSaido, C.Saido) && Near(L.FaceSaido, C.Saido) && Near(L.PlateAnim, C.Anim) &&
                    Near(L.Alpha, C.Alpha))
            << C.bEnabled << C.bCursor << C.bActive << C.bPartyOut;
    }

    const struct
    {
        bool bUnit, bGuest, bEnabled, bCursor;
        // Each plate is a base colour times the cursor tint, 1 on the cursor and 0.5 off it. A
        // guest's base of 0.25, 1.25, 0.5 becomes 0.125, 0.625, 0.25 off the cursor; a disabled
        // unit's base is 0.5 in all channels, so it falls to 0.25.
        std::array<float, 3> Plate;
        // Highlight follows the cursor alone: an empty slot and a disabled unit still get 1 when
        // the cursor is on them.
        float PlateSaido, Face, FaceSaido, Highlight;
    } Slots[] = {
        {false, false, true, true, {1.0f, 1.0f, 1.0f}, 0.0f, 1.0f, 1.0f, 1.0f},
        {false, false, true, false, {0.5f, 0.5f, 0.5f}, 0.0f, 0.5f, 1.0f, 0.0f},
        {true, false, true, true, {0.3f, 0.5f, 1.5f}, 1.0f, 1.0f, 1.0f, 1.0f},
        {true, true, true, false, {0.125f, 0.625f, 0.25f}, 1.0f, 0.5f, 1.0f, 0.0f},
        {true, true, false, true, {0.5f, 0.5f, 0.5f}, 0.0f, 0.25f, 0.0f, 1.0f},
        {true, false, false, false, {0.25f, 0.25f, 0.25f}, 0.0f, 0.125f, 0.0f, 0.0f},
    };
    for (const auto& C : Slots)
    {
        const FDaxMemberSlotLook L = DaxPartyMemberUnits_Look(C.bUnit, C.bGuest, C.bEnabled, C.bCursor);
        EXPECT_TRUE(Near(L.PlateTint[0], C.Plate[0]) && Near(L.PlateTint[1], C.Plate[1]) &&
                    Near(L.PlateTint[2], C.Plate[2]) && Near(L.PlateSaido, C.PlateSaido) &&
                    Near(L.FaceTint, C.Face) && Near(L.FaceSaido, C.FaceSaido) &&
                    Near(L.Highlight, C.Highlight))
            << C.bUnit << C.bGuest << C.bEnabled << C.bCursor;
    }
}

// Fixture for the free units' row: a party in no union, with the focus on the row.
class FDaxMemberLeadersTest : public FDaxMemberPanelTest
{
protected:
    // Makes units 0 to Free - 1 and lists them in that order, so a list index equals its unit's
    // row until a test replaces the list. The data goes in before Make, because Make already runs
    // the panel until it is open.
    UDaxMenuPartyMemberPanelLeaderList* Open(int32 Free)
    {
        Lay(Free, {});
        Ctrl->m_FreeList.clear();
        for (int32 U = 0; U < Free; ++U)
            Ctrl->m_FreeList.push_back(U);
        Ctrl->m_CursorArea = DAXPARTYMEMBER_AREA_FREE;
        return Make<UDaxMenuPartyMemberPanelLeaderList>();
    }
    // The x of each shown face, in cells from the first position.
    std::vector<int32> Cells(UDaxMenuPartyMemberPanelLeaderList* Panel, const std::vector<FTile>& Tiles)
    {
        const float X0 = Panel->GetWidgetPosition(DAXMEMBERLEADERS_KEY_FACE).X;
        // The list widget's width is the step from one unit to the next. A face at X0 + 2 x Pitch
        // gives cell 2. Cells count places on the screen, not list entries, so a scrolled page
        // still starts at 0.
        const float Pitch = Panel->FindChildWidget(DAXMEMBERLEADERS_KEY_LIST)->Size.X;
        std::vector<int32> Out;
        for (const FTile& T : FacesOf(Tiles))
            Out.push_back(int32(std::lround((T.X - X0) / Pitch)));
        return Out;
    }
};

TEST_F(FDaxMemberLeadersTest, AnEmptyRowShowsItsTextAndZeroAndResetsThePage)
{
    auto* Panel = Open(0);
    ASSERT_NE(Panel, nullptr);
    // A page left over from a longer list; the draw itself has to put it back to 0.
    Panel->m_FirstShown = 4;
    const std::vector<FTile> Tiles = Draw(Panel);
    EXPECT_EQ(Panel->m_FirstShown, 0);
    EXPECT_TRUE(FacesOf(Tiles).empty());
    // The words come in drawing order, with the bar where the next glyph does not follow on. The 0
    // is missing here because Text skips the digit texture; Numbers reads it.
    EXPECT_EQ(Text(Tiles), u"NONE|RES");
    ASSERT_EQ(Numbers(Tiles).size(), 1u);
    EXPECT_EQ(Numbers(Tiles)[0].first, 0);
    EXPECT_EQ(CountAt(Tiles, Panel, DAXMEMBERLEADERS_KEY_MARKER), 0);
}

TEST_F(FDaxMemberLeadersTest, ThePageKeepsTheCursorInViewAndABadCursorIsMendedInTheController)
{
    auto* Panel = Open(7);
    ASSERT_NE(Panel, nullptr);
    const struct
    {
        // The steps build on each other, each starting from the page the last one left. Cursor 6
        // moves it to 2, 3 leaves it there, and 1 pulls it back to 1. Cursor 9 is taken as 6, the
        // last unit, which needs page 2 again.
        int32 Cursor;
        std::vector<int32> Shown; // cells of the faces
        int32 First;
    } Steps[] = {{0, {0, 1, 2, 3, 4}, 0},
                 {6, {0, 1, 2, 3, 4}, 2},
                 {3, {0, 1, 2, 3, 4}, 2},
                 {1, {0, 1, 2, 3, 4}, 1},
                 {9, {0, 1, 2, 3, 4}, 2}};
    for (const auto& S : Steps)
    {
        Ctrl->m_FreeCursor = S.Cursor;
        const std::vector<FTile> Tiles = Draw(Panel);
        EXPECT_EQ(Cells(Panel, Tiles), S.Shown) << S.Cursor;
        EXPECT_EQ(Panel->m_FirstShown, S.First) << S.Cursor;
        // The number is the length of the whole list, not the five units in view.
        EXPECT_EQ(Numbers(Tiles)[0].first, 7);
    }
    // Holds because the last step set the cursor to 9: the draw writes the corrected index back to
    // the controller, as it does below for a negative one.
    EXPECT_EQ(Ctrl->m_FreeCursor, 6);
    Ctrl->m_FreeCursor = -3;
    Draw(Panel);
    EXPECT_EQ(Ctrl->m_FreeCursor, 0);
}

TEST_F(FDaxMemberLeadersTest, TheCursorUnitIsMarkedAndLitWhileTheRowHasTheFocus)
{
    auto* Panel = Open(4);
    ASSERT_NE(Panel, nullptr);
    Ctrl->m_FreeCursor = 2;
    const float Pitch = Panel->FindChildWidget(DAXMEMBERLEADERS_KEY_LIST)->Size.X;
    std::vector<FTile> Tiles = Draw(Panel);
    // Four units fit on the first page, so unit 2 stands in cell 2 and its marker two steps to the
    // right of the authored place.
    EXPECT_EQ(CountAt(Tiles, Panel, DAXMEMBERLEADERS_KEY_MARKER, {2 * Pitch, 0.0f}), 1);
    // Plate copies 2 i, face copies 2 i + 1.
    EXPECT_EQ(Scalar(Panel, 4, TEXT("anim_switch")), 1.0f);
    EXPECT_EQ(Scalar(Panel, 2, TEXT("anim_switch")), 0.0f);
    const std::optional<FLinearColor> Bright = Colour(Panel, 4), Dim = Colour(Panel, 0);
    ASSERT_TRUE(Bright && Dim);
    // Blue is compared relative to alpha, so a factor common to both does not matter. At alpha
    // 0.95 the cursor's plate has blue 1.5 and the others half of it, 0.75.
    EXPECT_TRUE(Near(Bright->B, 1.5f * Bright->A / 0.95f) && Near(Dim->B, 0.75f * Dim->A / 0.95f));
    const std::vector<FTile> Faces = FacesOf(Tiles);
    ASSERT_EQ(Faces.size(), 4u);
    EXPECT_TRUE(Near(Faces[2].Colour.R, 1.0f) && Near(Faces[0].Colour.R, 0.5f) &&
                Near(Faces[0].Colour.A, 1.0f));
    EXPECT_NE(Text(Tiles).find(u"SORT"), std::u16string::npos);

    // The unit-info screen over the row: no marker, no pulse, full tint kept.
    Ctrl->m_ScreenFlags = DAXPARTYMEMBER_WAIT_UNIT_INFO;
    Tiles = Draw(Panel);
    EXPECT_EQ(CountAt(Tiles, Panel, DAXMEMBERLEADERS_KEY_MARKER, {2 * Pitch, 0.0f}), 0);
    EXPECT_EQ(Scalar(Panel, 4, TEXT("anim_switch")), 0.0f);
    EXPECT_TRUE(Near(FacesOf(Tiles)[2].Colour.R, 1.0f) && Near(FacesOf(Tiles)[2].Colour.A, 1.0f));
    // Only the units off the cursor fade when another screen takes over; the cursor unit above
    // keeps its full alpha.
    EXPECT_TRUE(Near(FacesOf(Tiles)[0].Colour.A, 0.3f));
    EXPECT_EQ(Text(Tiles).find(u"SORT"), std::u16string::npos);
}

TEST_F(FDaxMemberLeadersTest, TheSortTextNeedsTwoUnitsTheFocusAndNoSortMenu)
{
    const struct
    {
        // Two is the least number of units that shows the text. The last two cases have enough
        // units, so there the sort menu or the focus alone must hide it.
        int32 Free;
        int32 Area;
        int32 Flags;
        bool bShown;
    } Cases[] = {{2, DAXPARTYMEMBER_AREA_FREE, 0, true},
                 {1, DAXPARTYMEMBER_AREA_FREE, 0, false},
                 {3, DAXPARTYMEMBER_AREA_FREE, DAXPARTYMEMBER_WAIT_SORT, false},
                 {3, DAXPARTYMEMBER_AREA_UNIONS, 0, false}};
    auto* Panel = Open(3);
    ASSERT_NE(Panel, nullptr);
    for (const auto& C : Cases)
    {
        Ctrl->m_FreeList.assign(Ctrl->m_FreeList.begin(), Ctrl->m_FreeList.begin() + C.Free);
        Ctrl->m_CursorArea = C.Area;
        Ctrl->m_ScreenFlags = C.Flags;
        EXPECT_EQ(Text(Draw(Panel)).find(u"SORT") != std::u16string::npos, C.bShown)
            << C.Free << " " << C.Area;
        // The next case cuts the list down from its start again, so all three entries have to be
        // back; after the case with one unit, begin() + 3 would lie past the end.
        Ctrl->m_FreeList = {0, 1, 2};
    }
}

TEST_F(FDaxMemberLeadersTest, OffTheFocusEverythingIsDimAndTheWayDownIsLit)
{
    auto* Panel = Open(3);
    ASSERT_NE(Panel, nullptr);
    Ctrl->m_CursorArea = DAXPARTYMEMBER_AREA_UNIONS;
    // The list must not be empty for the way down to light up. No union row is laid for entry 0,
    // and the row of free units needs none.
    Ctrl->m_UnionList = {0};
    std::vector<FTile> Tiles = Draw(Panel);
    for (const FTile& T : FacesOf(Tiles))
        EXPECT_TRUE(Near(T.Colour.R, 0.5f) && Near(T.Colour.A, 0.3f));
    EXPECT_EQ(CountAt(Tiles, Panel, DAXMEMBERLEADERS_KEY_MARKER), 0);
    // By index: 0 and 1 are the two ends of the row, 2 is the way up and 3 the way down. Only the
    // last is lit while the focus is on the unions.
    const bool Expected[4] = {false, false, false, true};
    for (int32 E = 0; E < 4; ++E)
        EXPECT_EQ(DaxMenuInfo_IsWidgetEffectShown(*Panel, E), Expected[E]) << E;

    // The dismissal keeps the full alpha.
    Ctrl->m_Mode = 1;
    // Only the alpha is compared, since in this mode the tint also depends on whether the unit may
    // be let go.
    for (const FTile& T : FacesOf(Draw(Panel)))
        EXPECT_TRUE(Near(T.Colour.A, 1.0f));

    // Focus on the row with unions: both ends and the way up.
    Ctrl->m_Mode = 0;
    Ctrl->m_CursorArea = DAXPARTYMEMBER_AREA_FREE;
    Draw(Panel);
    const bool OnRow[4] = {true, true, true, false};
    for (int32 E = 0; E < 4; ++E)
        EXPECT_EQ(DaxMenuInfo_IsWidgetEffectShown(*Panel, E), OnRow[E]) << E;
    // The sort menu puts them out.
    Ctrl->m_ScreenFlags = DAXPARTYMEMBER_WAIT_SORT;
    Draw(Panel);
    for (int32 E = 0; E < 4; ++E)
        EXPECT_FALSE(DaxMenuInfo_IsWidgetEffectShown(*Panel, E)) << E;
}

TEST_F(FDaxMemberLeadersTest, TheFarEndEffectFollowsTheLastShownPosition)
{
    auto* Panel = Open(3);
    ASSERT_NE(Panel, nullptr);
    const float Pitch = Panel->FindChildWidget(DAXMEMBERLEADERS_KEY_LIST)->Size.X;
    Draw(Panel);
    // The effect is authored for a full row of five, and the widget's own position is the fixed
    // reference for both checks.
    const FVector2D Authored = Panel->GetWidgetPosition(DAXMEMBERLEADERS_EFFECT_KEYS[1]);
    const UUIObject* W = Panel->FindChildWidget(DAXMEMBERLEADERS_EFFECT_KEYS[1]);
    UParticleSystemComponent* End = DaxMenuInfo_GetWidgetEffect(*Panel, 1);
    ASSERT_NE(End, nullptr);
    // Three units end two cells before the fifth, hence 2 x Pitch to the left. Half the width is
    // added because the effect sits at the widget's centre.
    EXPECT_NEAR(GetComponentScreenPosition(*End).X, Authored.X + W->Size.X * 0.5f - 2 * Pitch, 0.5f);
    // Six entries fill all five places, so the effect returns to its authored spot. Repeated units
    // are enough here, as only the length of the list counts.
    Ctrl->m_FreeList = {0, 1, 2, 0, 1, 2};
    Draw(Panel);
    EXPECT_NEAR(GetComponentScreenPosition(*End).X, Authored.X + W->Size.X * 0.5f, 0.5f);
}

TEST_F(FDaxMemberLeadersTest, InTheDismissalOnlyUnitsTheGuildLetsGoStayBright)
{
    auto* Panel = Open(3);
    ASSERT_NE(Panel, nullptr);
    // Locks unit 1 alone, so the middle plate must stay grey even when the guild lets units go.
    BattleRecord_FindRow<FPartyPcRow>(PLANDTID_unit_battle_pc, 1)->km_party_lock = 1;
    Ctrl->m_Mode = 1;
    UDaxMenuGuild* Guild = Menu->GetMenuGuild();
    ASSERT_NE(Guild, nullptr);
    const struct
    {
        uint32 GuildFlags;
        // Without the visited flag no unit may be let go and every plate loses its saturation;
        // with it, units 0 and 2 get theirs back.
        float Saido[3];
    } Cases[] = {{0, {0.0f, 0.0f, 0.0f}}, {DAXGUILD_VISITED, {1.0f, 0.0f, 1.0f}}};
    for (const auto& C : Cases)
    {
        Guild->m_StateFlags = C.GuildFlags;
        Draw(Panel);
        for (int32 P = 0; P < 3; ++P)
            EXPECT_EQ(Scalar(Panel, 2 * P, TEXT("saido")), C.Saido[P]) << C.GuildFlags << " " << P;
    }
    Guild->m_StateFlags = 0;
}

TEST_F(FDaxMemberLeadersTest, AnEntryNamingNoRowDrawsNothingAtItsPlace)
{
    auto* Panel = Open(2);
    ASSERT_NE(Panel, nullptr);
    // Row 40 is past the two units laid and -1 names no unit. Their places stay open instead of
    // being closed up, so unit 1 keeps cell 3, and the number still counts all four entries.
    Ctrl->m_FreeList = {0, 40, -1, 1};
    const std::vector<FTile> Tiles = Draw(Panel);
    EXPECT_EQ(Cells(Panel, Tiles), (std::vector<int32>{0, 3}));
    EXPECT_EQ(Numbers(Tiles)[0].first, 4);
}

TEST_F(FDaxMemberLeadersTest, WithoutTheControllerNothingIsDrawn)
{
    auto* Panel = Open(2);
    ASSERT_NE(Panel, nullptr);
    // The panel looks its controller up through this id, and with none it must leave out even its
    // background.
    Party->MemberCtrlId = -1;
    EXPECT_TRUE(Draw(Panel).empty());
}

// ---- The count box ----

TEST_F(FDaxMemberPanelTest, TheCountsShowInFullColourAtTheirLimitAndWaitForARefresh)
{
    // Units 0-5 lead unions 0-5 (all ordinary), 6 and 7 are free.
    std::vector<FUnion> Unions;
    // The counter is an int16 because the slots are: a wider variable inside the braces would be a
    // narrowing conversion and would not compile.
    for (int16 U = 0; U < 6; ++U)
        Unions.push_back({0, {U, -1, -1, -1, -1}});
    Lay(8, Unions);
    TopInfoKit::SystemWork(Sheets, 1, 6, 5);
    PartyData_SystemWork()->km_party_unit_max = decltype(PartyData_SystemWork()->km_party_unit_max)(20);
    auto* Panel = Make<UDaxMenuPartyMemberPanelUnionUnitNum>();
    ASSERT_NE(Panel, nullptr);
    std::vector<std::pair<int32, FLinearColor>> N = Numbers(Draw(Panel));
    ASSERT_EQ(N.size(), 6u);
    // Maximum then current per row: unions 6 / 6 (full), leaders 6 of 5
    // (above: full), party 8 of 20.
    const int32 Values[6] = {6, 6, 5, 6, 20, 8};
    // Only a current value can take the full colour, at or above its maximum: 6 of 6 and 6 of 5
    // do, 8 of 20 does not. The maximum beside it keeps the normal colour.
    const bool Full[6] = {false, true, false, true, false, false};
    for (size_t I = 0; I < 6; ++I)
    {
        EXPECT_EQ(N[I].first, Values[I]) << I;
        // The full colour is recognised by its green being 0.3 of its red, so a brightness common
        // to both channels does not matter.
        EXPECT_EQ(Near(N[I].second.G, 0.3f * N[I].second.R), Full[I]) << I;
    }
    EXPECT_EQ(Text(Draw(Panel)), u"UN|/|k|LD|/|n|UT|/|n");

    // A union dissolved: the numbers stay until the controller asks.
    PartyData_Union(5)->km_enable = 0;
    // Index 1 is the current number of unions, as the maximum is drawn first in each row. It still
    // reads 6 although the sheet now holds five enabled unions.
    EXPECT_EQ(Numbers(Draw(Panel))[1].first, 6);
    Panel->RequestRefresh();
    N = Numbers(Draw(Panel));
    EXPECT_EQ(N[1].first, 5);
    // With 5 of 6 the row is no longer full, so the refresh has to renew the colour along with the
    // number.
    EXPECT_FALSE(Near(N[1].second.G, 0.3f * N[1].second.R));
}

TEST_F(FDaxMemberPanelTest, AZeroMaximumWithZeroCurrentIsFull)
{
    Lay(1, {});
    // Both limits are 0 and no union is laid, so the comparison is 0 against 0; a zero maximum
    // does not mean "no limit".
    TopInfoKit::SystemWork(Sheets, 1, 0, 0);
    auto* Panel = Make<UDaxMenuPartyMemberPanelUnionUnitNum>();
    ASSERT_NE(Panel, nullptr);
    const auto N = Numbers(Draw(Panel));
    ASSERT_GE(N.size(), 2u);
    EXPECT_EQ(N[1].first, 0);
    EXPECT_TRUE(Near(N[1].second.G, 0.3f * N[1].second.R));
}

// ---- The union columns ----

class FDaxMemberUnitsTest : public FDaxMemberPanelTest
{
protected:
    // Lists every union row in order, so column and row number agree until a test changes the
    // list, and gives the unions the focus.
    UDaxMenuPartyMemberPanelUnitList* Open(int32 Units, const std::vector<FUnion>& Unions)
    {
        Lay(Units, Unions);
        Ctrl->m_UnionList.clear();
        for (size_t R = 0; R < Unions.size(); ++R)
            Ctrl->m_UnionList.push_back(int32(R));
        Ctrl->m_CursorArea = DAXPARTYMEMBER_AREA_UNIONS;
        return Make<UDaxMenuPartyMemberPanelUnitList>();
    }
    static int32 PlateCopy(int32 I, int32 S) { return DAXMEMBERUNITS_COPY_SLOTS_AT + 10 * I + 2 * S; }
};

TEST_F(FDaxMemberUnitsTest, ColumnsShowFacesEmptySlotsNumbersAndTheGuestLabel)
{
    auto* Panel = Open(4, {{0, {0, 1, -1, -1, -1}}, {1, {2, -1, -1, -1, -1}}, {0, {3, -1, -1, -1, -1}}});
    ASSERT_NE(Panel, nullptr);
    const std::vector<FTile> Tiles = Draw(Panel);
    EXPECT_EQ(FacesOf(Tiles).size(), 4u);
    std::vector<int32> Shown;
    for (const auto& [Value, Colour] : Numbers(Tiles))
        Shown.push_back(Value);
    // Columns are numbered from 1 in list order, and the guest union takes a number like the
    // others.
    EXPECT_EQ(Shown, (std::vector<int32>{1, 2, 3}));
    const std::u16string Words = Text(Tiles);
    EXPECT_EQ(std::count(Words.begin(), Words.end(), u'E'), 3 + 4 + 4 + 1); // and the E of GUEST
    size_t Guests = 0;
    for (size_t At = Words.find(u"GUEST"); At != std::u16string::npos; At = Words.find(u"GUEST", At + 1))
        ++Guests;
    EXPECT_EQ(Guests, 1u);
    // Empty slots: white plates without saturation, halved off the cursor.
    EXPECT_EQ(Scalar(Panel, PlateCopy(0, 2), TEXT("saido")), 0.0f);
    EXPECT_EQ(Scalar(Panel, PlateCopy(0, 1), TEXT("saido")), 1.0f);
    const std::optional<FLinearColor> Empty = Colour(Panel, PlateCopy(0, 2));
    ASSERT_TRUE(Empty);
    EXPECT_TRUE(Near(Empty->R, 0.5f) && Near(Empty->B, 0.5f));
    const std::optional<FLinearColor> Guest = Colour(Panel, PlateCopy(1, 0));
    ASSERT_TRUE(Guest);
    // The guest plate's base green 1.25 and red 0.25, halved because the cursor is not on this
    // column.
    EXPECT_TRUE(Near(Guest->G, 0.625f) && Near(Guest->R, 0.125f));
}

TEST_F(FDaxMemberUnitsTest, TheCursorSlotIsLitAndTheMenuCursorStandsBesideIt)
{
    auto* Panel = Open(3, {{0, {0, 1, -1, -1, -1}}, {0, {2, -1, -1, -1, -1}}});
    ASSERT_NE(Panel, nullptr);
    Ctrl->m_UnionCursor = 1;
    Ctrl->m_MemberSlot = 3;
    auto* Unions = Cast<UPellUIList>(Panel->FindChildWidget(DAXMEMBERUNITS_KEY_UNION_LIST));
    auto* Slots = Cast<UPellUIList>(Panel->FindChildWidget(DAXMEMBERUNITS_KEY_SLOT_LIST));
    ASSERT_TRUE(Unions && Slots);
    // Drops what was recorded while the panel opened, so that the single point expected below
    // comes from this draw.
    CursorPoints.clear();
    std::vector<FTile> Tiles = Draw(Panel);
    EXPECT_EQ(Scalar(Panel, PlateCopy(1, 3), TEXT("anim_switch")), 1.0f);
    EXPECT_EQ(Scalar(Panel, PlateCopy(1, 0), TEXT("anim_switch")), 0.0f);
    EXPECT_EQ(Scalar(Panel, PlateCopy(0, 3), TEXT("anim_switch")), 0.0f);
    const std::optional<FLinearColor> Lit = Colour(Panel, PlateCopy(1, 3));
    ASSERT_TRUE(Lit);
    EXPECT_TRUE(Near(Lit->R, 1.0f)); // an empty slot at full tint
    // The column's back and, on the cursor column, the cursor image over it.
    EXPECT_EQ(CountAt(Tiles, Panel, DAXMEMBERUNITS_KEY_CURSOR_COLUMN, {Unions->Size.X, 0.0f}), 2);
    EXPECT_EQ(CountAt(Tiles, Panel, DAXMEMBERUNITS_KEY_CURSOR_COLUMN), 1);
    const FVector2D List = Panel->GetWidgetPosition(DAXMEMBERUNITS_KEY_UNION_LIST);
    const float Half = Panel->FindChildWidget(DAXMEMBERUNITS_KEY_PLATE)->Size.Y * 0.5f;
    ASSERT_EQ(CursorPoints.size(), 1u);
    // Column 1 starts one list width to the right, and the cursor stands 10 units left of that
    // edge. Its height is the middle of the plate in slot 3.
    EXPECT_NEAR(CursorPoints[0].X, List.X + Unions->Size.X - 10.0f, 0.5f);
    EXPECT_NEAR(CursorPoints[0].Y, List.Y + 3 * Slots->Size.Y + Half, 0.5f);

    // The focus elsewhere, or a dialog open: no cursor column and no cursor.
    const struct
    {
        int32 Area;
        int32 Dialog;
    } Away[] = {{DAXPARTYMEMBER_AREA_FREE, -1}, {DAXPARTYMEMBER_AREA_UNIONS, 5}};
    for (const auto& A : Away)
    {
        Ctrl->m_CursorArea = A.Area;
        Ctrl->m_UnionNoticeId = A.Dialog;
        CursorPoints.clear();
        Tiles = Draw(Panel);
        EXPECT_TRUE(CursorPoints.empty()) << A.Area;
        // The column image, the pulse and the face tint are compared for the lost focus only; for
        // the open dialog the check is that no menu cursor is placed.
        if (A.Area != DAXPARTYMEMBER_AREA_UNIONS)
        {
            EXPECT_EQ(CountAt(Tiles, Panel, DAXMEMBERUNITS_KEY_CURSOR_COLUMN, {Unions->Size.X, 0.0f}), 1);
            EXPECT_EQ(Scalar(Panel, PlateCopy(1, 3), TEXT("anim_switch")), 0.0f);
            for (const FTile& T : FacesOf(Tiles))
                EXPECT_TRUE(Near(T.Colour.R, 0.5f));
        }
    }
    Ctrl->m_UnionNoticeId = -1;
}

TEST_F(FDaxMemberUnitsTest, InTheDismissalGuestsAndLockedUnitsAreGreyedOut)
{
    auto* Panel = Open(4, {{0, {0, 1, -1, -1, -1}}, {1, {2, 3, -1, -1, -1}}});
    ASSERT_NE(Panel, nullptr);
    BattleRecord_FindRow<FPartyPcRow>(PLANDTID_unit_battle_pc, 1)->km_party_lock = 1;
    UDaxMenuGuild* Guild = Menu->GetMenuGuild();
    ASSERT_NE(Guild, nullptr);
    // Set for both modes, so that only the mode and the lock can make the difference between the
    // two cases.
    Guild->m_StateFlags = DAXGUILD_VISITED;
    // The cursor on unit 0; the faces are drawn in slot order.
    const struct
    {
        uint8 Mode;
        float Saido[4]; // plates of units 0, 1 (locked), 2 and 3 (guests)
        // In the dismissal the greyed faces get 0.5 x 0.25 = 0.125. Unit 0 is neither locked nor a
        // guest and has the cursor, so it stays at 1 in both modes.
        float Face[4];
    } Cases[] = {{0, {1, 1, 1, 1}, {1.0f, 0.5f, 0.5f, 0.5f}},
                 {1, {1, 0, 0, 0}, {1.0f, 0.125f, 0.125f, 0.125f}}};
    for (const auto& C : Cases)
    {
        Ctrl->m_Mode = C.Mode;
        const std::vector<FTile> Faces = FacesOf(Draw(Panel));
        ASSERT_EQ(Faces.size(), 4u);
        const int32 Copies[4] = {PlateCopy(0, 0), PlateCopy(0, 1), PlateCopy(1, 0), PlateCopy(1, 1)};
        for (int32 U = 0; U < 4; ++U)
        {
            EXPECT_EQ(Scalar(Panel, Copies[U], TEXT("saido")), C.Saido[U]) << int32(C.Mode) << " " << U;
            EXPECT_TRUE(Near(Faces[size_t(U)].Colour.R, C.Face[U])) << int32(C.Mode) << " " << U;
        }
    }
    // Reads the copy as the last draw left it, in the dismissal: the locked unit's plate is 0.5
    // grey, halved off the cursor to 0.25.
    const std::optional<FLinearColor> Grey = Colour(Panel, PlateCopy(0, 1));
    ASSERT_TRUE(Grey);
    EXPECT_TRUE(Near(Grey->R, 0.25f) && Near(Grey->B, 0.25f));
    Guild->m_StateFlags = 0;
}

TEST_F(FDaxMemberUnitsTest, ASlotOrUnionNamingNoRowIsDrawnEmptyAndOnlySevenColumnsShow)
{
    // Unit 60 is not among the eight laid, so its slot has to look the same as one holding -1.
    std::vector<FUnion> Unions = {{0, {0, 60, -1, -1, -1}}};
    for (int32 R = 1; R < 8; ++R)
        Unions.push_back({0, {int16(R), -1, -1, -1, -1}});
    auto* Panel = Open(8, Unions);
    ASSERT_NE(Panel, nullptr);
    // The ninth entry, beyond the seven columns drawn, so this draw does not reach it; the list of
    // one below does.
    Ctrl->m_UnionList.push_back(30); // no such union row
    const std::vector<FTile> Tiles = Draw(Panel);
    EXPECT_EQ(FacesOf(Tiles).size(), 7u);
    EXPECT_EQ(Numbers(Tiles).size(), 7u);
    EXPECT_EQ(Scalar(Panel, PlateCopy(0, 1), TEXT("saido")), 0.0f);
    const std::u16string Words = Text(Tiles);
    // Each of the seven columns has one valid unit and four empty slots. Column 0 comes to four as
    // well because unit 60 counts as empty.
    EXPECT_EQ(std::count(Words.begin(), Words.end(), u'E'), 7 * 4);

    // The bad union row as the only column: an empty column, no crash.
    Ctrl->m_UnionList = {30};
    const std::vector<FTile> Bad = Draw(Panel);
    EXPECT_TRUE(FacesOf(Bad).empty());
    // The column keeps its number even though its union row does not exist.
    EXPECT_EQ(Numbers(Bad).size(), 1u);
}

TEST_F(FDaxMemberUnitsTest, AnEmptyUnionListDrawsTheBackAndNoCursor)
{
    auto* Panel = Open(2, {});
    ASSERT_NE(Panel, nullptr);
    CursorPoints.clear();
    const std::vector<FTile> Tiles = Draw(Panel);
    // The exact count shows that no column, number or word is drawn besides the back. The focus is
    // on the unions, so it is the empty list that keeps the cursor away.
    EXPECT_EQ(Tiles.size(), 3u);
    EXPECT_TRUE(CursorPoints.empty());
}
} // namespace
