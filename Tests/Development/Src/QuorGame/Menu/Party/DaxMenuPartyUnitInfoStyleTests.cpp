// The style page of the large unit-info screen: the current style and the
// rows of the styles the unit may change to, the frame that follows the
// rows, the highlight and the shared cursor on the chosen row, and the
// rebuild only for a new unit or data version.
#include "Tests/Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoStyleTestKit.h"

#include "Development/Src/QuorGame/Window/PellMenuScreen.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"

#include <gtest/gtest.h>

// Checks the style page by writing style data straight into the large controller, drawing the
// page, and comparing the glyphs and quads that come out with widget places taken from the page
// itself. The fixture's Open() must succeed first, since it makes the controller and the page.
// Styles() then replaces the data and raises the list version, which makes the page take a new
// copy at its next drawing, while a bare write to the controller does not. Two tests need no page:
// they call the frame arithmetic and the name lookup directly.
IMPLEMENT_CLASS(APellTestPauseController)

using namespace StyleKit;

namespace
{
// Widgets of the page.
constexpr int32 CURRENT_NAME = 9, CURRENT_ICON = 10, CURSOR_POINT = 14, FRAME_BOTTOM = 15, FRAME_MIDDLE = 16,
                HIGHLIGHT = 18, ROW_NAME = 19, ROW_ICON = 20, NONE_TEXT = 176;

// Must spell the names as the kit's Words() writes them: style 2 is "Sc". It holds for ids 0 to
// 11, the styles that have a row.
std::u16string StyleName(int32 S)
{
    return u"S" + std::u16string(1, char16_t(u'a' + S));
}

// The wanted length is max(rows, 1) * pitch - 16; scale is that length over the middle's height
// and offset is that length less the height. Ten rows of 24 give 224, so 224 / 128 and 96. Two
// rows would give 32 by the same sum, but must return scale 1 and offset 0. With a middle of
// height 0 there is nothing to divide by, so the scale stays 1 while the offset is still 72 - 16 =
// 56.
TEST(DaxBigStyleFrame, FollowsTheRowsButTwoRowsStandAsAuthored)
{
    struct FCase
    {
        const char* Name;
        int32 Rows;
        float Pitch, Middle, Scale, Offset;
    };
    const FCase Cases[] = {
        {"two rows: as authored", 2, 24.0f, 128.0f, 1.0f, 0.0f},
        {"no row: sized for one", 0, 24.0f, 128.0f, 8.0f / 128.0f, -120.0f},
        {"one row", 1, 24.0f, 128.0f, 8.0f / 128.0f, -120.0f},
        {"ten rows", 10, 24.0f, 128.0f, 224.0f / 128.0f, 96.0f},
        {"a middle of no height keeps its height", 3, 24.0f, 0.0f, 1.0f, 56.0f},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        const FDaxBigStyleFrame Frame = DaxBigStyle_Frame(C.Rows, C.Pitch, C.Middle);
        EXPECT_FLOAT_EQ(Frame.Scale, C.Scale);
        EXPECT_FLOAT_EQ(Frame.Offset, C.Offset);
    }
}

TEST_F(FDaxPartyStyleTest, AStyleNameIsTheRowAfterItsIdAndAMissingRowIsBlank)
{
    const FPellCodes Blank = PellMenuScreen_BlankText();
    EXPECT_EQ(PellMessageManager::ToPlainText(DaxBigStyle_Name(0)), FString(TEXT("Sa")));
    EXPECT_EQ(PellMessageManager::ToPlainText(DaxBigStyle_Name(STYLE_NAMES - 1)), FString(TEXT("Sl")));
    // Style 12's row is the sheet's row count; -1 would read row 0.
    EXPECT_EQ(DaxBigStyle_Name(STYLE_NAMES), Blank);
    // Row 0 holds "X", so a lookup that only added one to the id would return that text here
    // instead of a blank.
    EXPECT_EQ(DaxBigStyle_Name(-1), Blank);
    // Sheet row 3 belongs to style 2. The row exists but its text is empty, which must give the
    // same blank as a missing row.
    Word(QuorPlanSheet::word_equipment_eqstyle, 3, u"");
    EXPECT_EQ(DaxBigStyle_Name(2), Blank);
}

TEST_F(FDaxPartyStyleTest, TheRowsUpToTenInAFrameOfTheirHeight)
{
    ASSERT_TRUE(Open());
    struct FCase
    {
        const char* Name;
        TArray<int32> List;
        int32 Rows;
    };
    const FCase Cases[] = {
        {"no other style", {}, 0},
        {"one", {4}, 1},
        {"two", {1, 2}, 2},
        {"three", {0, 5, 8}, 3},
        {"ten", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 10},
        {"twelve: the first ten", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 10},
    };
    const UUIObject* Middle = Style->FindChildWidget(FRAME_MIDDLE);
    ASSERT_NE(Middle, nullptr);
    // MIDDLE is a copy of the scene's value and the lengths below are built on it, so a changed
    // scene stops the test here.
    ASSERT_FLOAT_EQ(Middle->Size.Y, MIDDLE);
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        Styles(0, C.List, DAXPARTYBIG_STATE_MAIN);
        const std::vector<FDrawnGlyph> Tiles = DrawAlone(Style);
        // Eleven places are read, one more than the page may draw, so a row too many shows up as
        // unexpected text. The comparison with C.Rows comes first and keeps the list from being
        // indexed past its end.
        for (int32 R = 0; R < 11; ++R)
            EXPECT_EQ(TextIn(Tiles, Style, ROW_NAME, PITCH * float(R)),
                      R < C.Rows ? StyleName(C.List[size_t(R)]) : std::u16string())
                << "row " << R;
        EXPECT_EQ(TextIn(Tiles, Style, NONE_TEXT), C.Rows == 0 ? u"none" : u"");

        const std::vector<FQuad> Drawn = Quads(Style);
        // Two rows need no special case here: 2 * 36 - 16 is 56, exactly the authored middle. No
        // row is measured as one, giving 20.
        const float Length = float(std::max(C.Rows, 1)) * PITCH - 16.0f;
        const FVector2D MiddleAt = Style->GetWidgetPosition(FRAME_MIDDLE);
        size_t Middles = 0;
        // At() is not used because it also demands the authored height, and the height is what the
        // scaling changes. Place and width pick out the quad, then its height is checked.
        for (const FQuad& Q : Drawn)
            if (std::fabs(Q.X - MiddleAt.X) < 0.5f && std::fabs(Q.Y - MiddleAt.Y) < 0.5f &&
                std::fabs(Q.W - Middle->Size.X) < 0.5f)
            {
                ++Middles;
                EXPECT_NEAR(Q.H, Length, 0.01f);
            }
        EXPECT_EQ(Middles, size_t(1));
        // The bottom edge moves by the same amount as the middle grows: 344 - 56 = 288 down for
        // ten rows, 36 up for none or one.
        EXPECT_EQ(At(Drawn, Style, FRAME_BOTTOM, Length - MIDDLE).size(), size_t(1));
        // A row icon per row.
        size_t RowIcons = 0;
        for (int32 R = 0; R < 11; ++R)
            RowIcons += At(Drawn, Style, ROW_ICON, PITCH * float(R)).size();
        EXPECT_EQ(RowIcons, size_t(C.Rows));
    }
    // The eleventh text is set though never drawn; none past it.
    ASSERT_EQ(Style->OwnedTexts.size(), size_t(DAXBIGSTYLE_FIRST_ROW_TEXT + DAXBIGSTYLE_ROW_TEXTS));
    // Relies on the twelve-style case being the last one drawn. Its eleventh entry is style 10,
    // named "Sk".
    const FPellTextEntry* Eleventh = PellMessageManager::Get().FindText(Style->OwnedTexts.back().Handle);
    ASSERT_NE(Eleventh, nullptr);
    EXPECT_EQ(PellMessageManager::ToPlainText(Eleventh->Codes), FString(TEXT("Sk")));
}

TEST_F(FDaxPartyStyleTest, TheCurrentStyleAndEachRowShowTheirStylesIcon)
{
    ASSERT_TRUE(Open());
    struct FCase
    {
        const char* Name;
        int32 Style;
        const FTexture* Icon;
    };
    // Ids 3 to 6 take the textures 06a to 09a, 7 and 8 take 04a and 05a;
    // style 6's texture did not load; style 9 has none.
    const FCase Cases[] = {
        {"style 0", 0, Resource(Icons[0])},
        {"style 3: icon 06a", 3,
         Resource(FindObject<UTexture2D>(CreatePackage(ICONS), TEXT("me1x_skill_icon06a")))},
        {"style 7: icon 04a", 7,
         Resource(FindObject<UTexture2D>(CreatePackage(ICONS), TEXT("me1x_skill_icon04a")))},
        {"style 8: icon 05a", 8,
         Resource(FindObject<UTexture2D>(CreatePackage(ICONS), TEXT("me1x_skill_icon05a")))},
        {"a texture that did not load: the widget's own", 6, Resource(OwnIcon)},
        {"a style without an icon: the widget's own", 9, Resource(OwnIcon)},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        // Resource() turns a texture that was not found into null, which must not be compared with
        // a quad as if it were an icon.
        ASSERT_NE(C.Icon, nullptr);
        // The style current, and listed second.
        Styles(C.Style, {1, C.Style});
        const std::vector<FDrawnGlyph> Tiles = DrawAlone(Style);
        EXPECT_EQ(TextIn(Tiles, Style, CURRENT_NAME), StyleName(C.Style));
        const std::vector<FQuad> Drawn = Quads(Style);
        const std::vector<FQuad> Current = At(Drawn, Style, CURRENT_ICON);
        ASSERT_EQ(Current.size(), size_t(1));
        EXPECT_EQ(Current[0].Texture, C.Icon);
        const std::vector<FQuad> Row = At(Drawn, Style, ROW_ICON, PITCH);
        ASSERT_EQ(Row.size(), size_t(1));
        EXPECT_EQ(Row[0].Texture, C.Icon);
    }
}

TEST_F(FDaxPartyStyleTest, TheHighlightAndTheCursorOnlyWhileTheListHasTheFocus)
{
    ASSERT_TRUE(Open());
    // A second page, still opening.
    auto* Opening = MakePanel<UDaxMenuPartyUnitInfoBigPanelStyleChange>();
    ASSERT_NE(Opening, nullptr);
    // MakePanel binds the page without running frames, so it stays in its opening state for the
    // last case. Both pages read the same controller data.
    ASSERT_EQ(Opening->GetState(), PELLWINDOW_OPENING);
    struct FCase
    {
        const char* Name;
        UDaxMenuPartyUnitInfoBigPanelStyleChange* Panel;
        uint8 State;
        TArray<int32> List;
        int32 Cursor;
        bool bHighlight, bCursor;
    };
    const FCase Cases[] = {
        {"the list focused, row 1", Style, DAXPARTYBIG_STATE_STYLE, {0, 1, 2}, 1, true, true},
        {"the last row", Style, DAXPARTYBIG_STATE_STYLE, {0, 1, 2}, 2, true, true},
        {"the preview of the top state", Style, DAXPARTYBIG_STATE_MAIN, {0, 1, 2}, 1, false, false},
        {"an empty list", Style, DAXPARTYBIG_STATE_STYLE, {}, 0, false, false},
        {"still opening: the highlight only", Opening, DAXPARTYBIG_STATE_STYLE, {0, 1, 2}, 1, true, false},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        Styles(4, C.List, C.State, C.Cursor);
        // The recorder only appends, so requests from an earlier drawing would be counted with
        // this one.
        CursorPoints.clear();
        const std::vector<FQuad> Drawn = Quads(C.Panel);
        size_t Highlights = 0;
        // The total over all rows shows there is no second highlight; the check after it shows
        // that the one found is on the cursor's row, 72 below the first for cursor 2.
        for (int32 R = 0; R < 11; ++R)
            Highlights += At(Drawn, C.Panel, HIGHLIGHT, PITCH * float(R)).size();
        EXPECT_EQ(Highlights, C.bHighlight ? size_t(1) : size_t(0));
        EXPECT_EQ(At(Drawn, C.Panel, HIGHLIGHT, PITCH * float(C.Cursor)).size(),
                  C.bHighlight ? size_t(1) : size_t(0));
        ASSERT_EQ(CursorPoints.size(), C.bCursor ? size_t(1) : size_t(0));
        if (C.bCursor)
        {
            const FVector2D Anchor = C.Panel->GetWidgetPosition(CURSOR_POINT);
            EXPECT_FLOAT_EQ(CursorPoints[0].X, Anchor.X);
            EXPECT_FLOAT_EQ(CursorPoints[0].Y, Anchor.Y + PITCH * float(C.Cursor));
        }
    }
}

TEST_F(FDaxPartyStyleTest, ANewListShowsOnlyWithANewVersionOrUnit)
{
    ASSERT_TRUE(Open());
    // Unit 0 at version 0 is what the page was made with: nothing built.
    EXPECT_EQ(TextIn(DrawAlone(Style), Style, CURRENT_NAME), u"Q");

    Styles(0, {1, 2});
    std::vector<FDrawnGlyph> Tiles = DrawAlone(Style);
    EXPECT_EQ(TextIn(Tiles, Style, CURRENT_NAME), u"Sa");
    EXPECT_EQ(TextIn(Tiles, Style, ROW_NAME, PITCH), u"Sc");

    // The controller's list changes without a rebuild: the copy stays.
    Big->m_CurrentEqStyle = 5;
    Big->m_EqStyleList = {3};
    Tiles = DrawAlone(Style);
    EXPECT_EQ(TextIn(Tiles, Style, CURRENT_NAME), u"Sa");
    EXPECT_EQ(TextIn(Tiles, Style, ROW_NAME, PITCH), u"Sc");

    // The style changed to 2 and the same unit rebuilt: 2 is current, 0 listed.
    Styles(2, {0, 1});
    Tiles = DrawAlone(Style);
    EXPECT_EQ(TextIn(Tiles, Style, CURRENT_NAME), u"Sc");
    EXPECT_EQ(TextIn(Tiles, Style, ROW_NAME), u"Sa");
    EXPECT_EQ(TextIn(Tiles, Style, ROW_NAME, PITCH), u"Sb");

    // Another unit at the same version rebuilds as well.
    Big->m_CurrentEqStyle = 7;
    Big->m_EqStyleList = {8};
    // Position 3 in the list 0 to 5 is unit 3, and the version is left alone, so the unit index by
    // itself must trigger the rebuild.
    UDaxMenuPartyUnitInfoBigCtrl::CurrentPosition = 3;
    Tiles = DrawAlone(Style);
    EXPECT_EQ(Style->m_CachedUnitIndex, 3);
    EXPECT_EQ(TextIn(Tiles, Style, CURRENT_NAME), u"Sh");
    EXPECT_EQ(TextIn(Tiles, Style, ROW_NAME), u"Si");
    // The list shrank from two rows to one; text left from the old second row would appear here.
    EXPECT_EQ(TextIn(Tiles, Style, ROW_NAME, PITCH), u"");
}

TEST_F(FDaxPartyStyleTest, NothingIsDrawnWithoutAControllerOrAUnitRow)
{
    ASSERT_TRUE(Open());
    Styles(1, {0, 2});
    // Without a drawing that is known to show something, the empty results below would prove
    // nothing.
    ASSERT_FALSE(DrawAlone(Style).empty());
    struct FCase
    {
        const char* Name;
        TArray<int32> Units;
        int32 Position;
    };
    // The first case points at index UNIT_COUNT, one past the last unit row, so it tests the exact
    // upper bound.
    const FCase Cases[] = {
        {"a unit past t_unit_param", {0, PartyKit::UNIT_COUNT}, 1},
        {"a negative unit", {-3}, 0},
        {"an empty unit list", {}, 0},
        {"a position past the list", {0, 1}, 5},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        Show(C.Units, C.Position);
        EXPECT_TRUE(DrawAlone(Style).empty());
    }
    // The texts were rebuilt for it: the unit back, the page draws again.
    Show({0, 1}, 0);
    // Show() does not raise the version, so style 1's name returns through the change of unit
    // alone.
    EXPECT_EQ(TextIn(DrawAlone(Style), Style, CURRENT_NAME), u"Sb");

    // The page is a window of its own and is still there after the controller goes, so drawing it
    // must cope with finding none.
    Party->SetUnitInfoBigOpen(0);
    ASSERT_EQ(Party->GetUnitInfoBigCtrl(), nullptr);
    EXPECT_TRUE(DrawAlone(Style).empty());
}
} // namespace
