// The large unit-info screen's skill tabs: the chosen tab lit and the others
// dimmed, the category's name, the effects in the top and skill states
// only, a category outside the five, tabs past the textures, Invalidate,
// and the tabs without their controller.
#include "Tests/Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoSkillTestKit.h"

#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoPanelEffects.h"
#include "Development/Src/QuorGame/Window/PellUIList.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
// Widget keys in the tab panel's scene: the list that spreads the tabs over columns, and the icon
// drawn once in each column.
constexpr int32 TAB_ROW = 267, TAB_ICON = 268;

// Takes the tabs' place and spacing from the loaded scene, so the tests speak of columns and not
// of pixels. Each test sets the controller's fields with Choose, draws the panel, then reads back
// the tiles, the caption or the effects.
class FDaxPartySkillTabTest : public FDaxPartySkillTest
{
protected:
    void SetUp() override
    {
        FDaxPartySkillTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(OpenSkills());
        // Cast gives null both for a missing widget and for one of another class, so the next line
        // catches either before Row is used.
        Row = Cast<UPellUIList>(Tab->FindChildWidget(TAB_ROW));
        ASSERT_NE(Row, nullptr);
        Columns = Row->m_ColumnCount;
        Origin = Tab->GetWidgetPosition(TAB_ICON);
        const UUIObject* Icon = Tab->FindChildWidget(TAB_ICON);
        ASSERT_NE(Icon, nullptr);
        // The X distance between the icon's cells in columns 0 and 1. DrawnTabs divides by it,
        // hence the check that it is above zero.
        Pitch = Row->GetCellOffsetByName(Icon->GetFName(), 1, 0).X -
                Row->GetCellOffsetByName(Icon->GetFName(), 0, 0).X;
        ASSERT_GT(Pitch, 0.0f);
    }
    // Row is still null if SetUp stopped early. Once it is set, Columns has been read too, so the
    // count put back is the scene's own.
    void TearDown() override
    {
        // The scene is shared by the tests of the program.
        if (Row)
            Row->m_ColumnCount = Columns;
        FDaxPartySkillTest::TearDown();
    }

    // One drawn tab: its column, the tab texture it drew (-1 another) and
    // whether it is lit.
    struct FTab
    {
        int32 Column = 0;
        int32 Texture = -1;
        bool bLit = false;
    };
    // Draws the panel and finds its tabs by place and size, not by texture, so a tab with an
    // unexpected picture is still returned. With Origin.X 100 and Pitch 40, a tile at X 180 is
    // column 2.
    std::vector<FTab> DrawnTabs()
    {
        const UUIObject* Icon = Tab->FindChildWidget(TAB_ICON);
        std::vector<FTab> Out;
        for (const FTile& Tile : TilesOf(Tab))
        {
            // X is left out of this test because it varies by column.
            if (std::fabs(Tile.Y - Origin.Y) > 0.5f || std::fabs(Tile.W - Icon->Size.X) > 0.5f ||
                std::fabs(Tile.H - Icon->Size.Y) > 0.5f)
                continue;
            FTab Drawn;
            Drawn.Column = int32(std::lround((Tile.X - Origin.X) / Pitch));
            for (int32 T = 0; T < DAXPARTYBIG_SKILL_TABS; ++T)
                if (Tile.Texture == TabIcons[size_t(T)]->Resource)
                    Drawn.Texture = T;
            // The halfway value only sorts lit from dimmed; the next check demands the exact
            // shade. A red of 0.6 would count as lit and then fail against 1.0.
            Drawn.bLit = Tile.Color.R > 0.5f;
            EXPECT_FLOAT_EQ(Tile.Color.R, Drawn.bLit ? 1.0f : 0.25f);
            EXPECT_FLOAT_EQ(Tile.Color.A, 1.0f);
            Out.push_back(Drawn);
        }
        // Tiles come in batch order, so they are sorted to let the tests use the index as the
        // column.
        std::sort(Out.begin(), Out.end(), [](const FTab& A, const FTab& B) { return A.Column < B.Column; });
        return Out;
    }
    // Effects 0 and 1 must agree; a mismatch fails the test, and the first one's state is
    // returned.
    bool EffectsShown() const
    {
        const bool bFirst = DaxMenuInfo_IsWidgetEffectShown(*Tab, 0);
        EXPECT_EQ(DaxMenuInfo_IsWidgetEffectShown(*Tab, 1), bFirst);
        return bFirst;
    }

    UPellUIList* Row = nullptr;
    int32 Columns = 0;
    FVector2D Origin;
    float Pitch = 0.0f;
};
} // namespace

TEST_F(FDaxPartySkillTabTest, TheChosenTabIsLitAndNamedAndTheEffectsRunInTheTopAndSkillStates)
{
    struct FCase
    {
        const char* Name;
        int32 Category;
        uint8 State;
        int32 Lit; // -1: none
        std::u16string Caption;
        bool bEffects;
    };
    // The order matters: the panel keeps its caption between cases, so categories 7 and -1 expect
    // the "item" left by the style case.
    const std::vector<FCase> Cases = {
        {"magic in the skill state", 2, DAXPARTYBIG_STATE_SKILL, 2, u"magic", true},
        {"all in the top state", 0, DAXPARTYBIG_STATE_MAIN, 0, u"all", true},
        {"extra in the equipment state: no effects", 4, DAXPARTYBIG_STATE_EQUIP, 4, u"extra", false},
        {"arts in the item choice", 1, DAXPARTYBIG_STATE_ITEM_CHOICE, 1, u"arts", false},
        {"item in the style state", 3, DAXPARTYBIG_STATE_STYLE, 3, u"item", false},
        {"outside the five: cached, the name kept, no tab lit", 7, DAXPARTYBIG_STATE_SKILL, -1, u"item",
         true},
        {"below them", -1, DAXPARTYBIG_STATE_SKILL, -1, u"item", true},
        {"back on magic", 2, DAXPARTYBIG_STATE_SKILL, 2, u"magic", true},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        Choose(C.Category, 0, 0, C.State);
        // Choose writes only to the controller. The caption and the cached category follow in this
        // draw, so it must come before the checks below.
        EXPECT_EQ(Text(DrawAlone(Tab)), C.Caption);
        EXPECT_EQ(Tab->m_CachedCategory, C.Category);
        EXPECT_EQ(EffectsShown(), C.bEffects);
        const std::vector<FTab> Tabs = DrawnTabs();
        ASSERT_EQ(Tabs.size(), size_t(DAXPARTYBIG_SKILL_TABS));
        for (int32 I = 0; I < DAXPARTYBIG_SKILL_TABS; ++I)
        {
            EXPECT_EQ(Tabs[size_t(I)].Column, I);
            EXPECT_EQ(Tabs[size_t(I)].Texture, I);
            EXPECT_EQ(Tabs[size_t(I)].bLit, I == C.Lit) << I;
        }
    }
    EXPECT_EQ(DaxSkillTab_IconName(5), nullptr);
    EXPECT_EQ(DaxSkillTab_CategoryLabel(-1), nullptr);
}

TEST_F(FDaxPartySkillTabTest, TheNameIsSetAgainOnlyForANewCategoryOrAfterInvalidate)
{
    Choose(2, 0);
    EXPECT_EQ(Text(DrawAlone(Tab)), u"magic");
    // This replaces the whole sheet, leaving magic as its only row. The next draw still shows the
    // old word because category 2 is already cached.
    SheetRows(QuorPlanSheet::word_menu_command,
              {{TEXT("skill_category_magic"), FCodes().Text(u"mg").Close()}});
    EXPECT_EQ(Text(DrawAlone(Tab)), u"magic");
    Tab->Invalidate();
    EXPECT_EQ(Tab->m_CachedCategory, -1);
    EXPECT_EQ(Text(DrawAlone(Tab)), u"mg");
    // A label the sheet lacks gives the blank text.
    Choose(1, 0);
    // Category 1 differs from the cached 2, so the name is looked up again, and the arts row went
    // with the old sheet.
    EXPECT_EQ(Text(DrawAlone(Tab)), u"");
}

TEST_F(FDaxPartySkillTabTest, TabsFollowTheRowsColumnsAndOnesWithoutATextureDrawTheirOwn)
{
    Choose(1, 0);
    // A sixth column: a sixth tab with the widget's own picture.
    Row->m_ColumnCount = 6;
    std::vector<FTab> Tabs = DrawnTabs();
    ASSERT_EQ(Tabs.size(), size_t(6));
    EXPECT_EQ(Tabs[5].Column, 5);
    EXPECT_EQ(Tabs[5].Texture, -1);
    EXPECT_FALSE(Tabs[5].bLit);
    // Three columns: three tabs.
    Row->m_ColumnCount = 3;
    EXPECT_EQ(DrawnTabs().size(), size_t(3));
    Row->m_ColumnCount = Columns;
    // A tab texture that did not load: that tab draws the widget's own.
    Tab->ObjectList[3] = nullptr;
    Tabs = DrawnTabs();
    ASSERT_EQ(Tabs.size(), size_t(DAXPARTYBIG_SKILL_TABS));
    EXPECT_EQ(Tabs[3].Texture, -1);
    // Tab 4 keeps its own texture, so the empty slot does not shift the later ones.
    EXPECT_EQ(Tabs[4].Texture, 4);
}

TEST_F(FDaxPartySkillTabTest, WithoutTheControllerTheTabsAndNameStayAndTheEffectsAreOff)
{
    Choose(3, 0);
    EXPECT_EQ(Text(DrawAlone(Tab)), u"item");
    ASSERT_TRUE(EffectsShown());
    const int32 Id = Party->UnitInfoBigCtrlId;
    Party->UnitInfoBigCtrlId = -1;
    // If the panel still reached the controller, this would turn the caption to "arts" and the
    // cache to 1.
    Big->m_SkillCategory = 1;
    EXPECT_EQ(Text(DrawAlone(Tab)), u"item");
    EXPECT_EQ(Tab->m_CachedCategory, 3);
    EXPECT_FALSE(EffectsShown());
    const std::vector<FTab> Tabs = DrawnTabs();
    ASSERT_EQ(Tabs.size(), size_t(DAXPARTYBIG_SKILL_TABS));
    // The lit tab follows the cached category 3, not the controller's new 1.
    EXPECT_TRUE(Tabs[3].bLit);
    Party->UnitInfoBigCtrlId = Id;
}
