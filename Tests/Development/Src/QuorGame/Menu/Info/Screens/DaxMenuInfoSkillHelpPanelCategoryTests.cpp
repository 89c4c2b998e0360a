/*
 * Runs the category panel of the skill help inside the opened screen and checks its single help
 * text, its colour and its behaviour without a text box. The fixture opens the screen in SetUp, so
 * a test starts with the controller and the panel ready and only has to call SetSkill with an
 * action of -1 and a category. The panel compares the controller's category with the one it
 * remembers, in active frames only, and rebuilds its text when they differ and the new one is not
 * negative. A derived fixture swaps the scenes to take the text box away.
 */
#include "Tests/Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSkillHelpPanelTestKit.h"

#include <gtest/gtest.h>

namespace
{
using namespace QuorPlanSheet;

// The screen opened over the scenes, its category panel at hand.
class DaxMenuInfoSkillHelpPanelCategoryTest : public FSkillHelpPanelTest
{
protected:
    void SetUp() override
    {
        FSkillHelpPanelTest::SetUp();
        // A fatal failure inside the base SetUp returns from that call alone, so it has to be
        // asked for before the screen is opened.
        if (HasFatalFailure())
            return;
        Ctrl = OpenScreen();
        Category = Panel<UDaxMenuInfoSkillHelpPanelCategory>(Ctrl, DAXSKILLHELP_SLOT_CATEGORY);
        // GoogleTest skips the test body after a fatal failure in SetUp, which lets the tests use
        // Category without checking it again.
        ASSERT_NE(Category, nullptr);
    }

    UDaxMenuInfoSkillHelpCtrl* Ctrl = nullptr;
    UDaxMenuInfoSkillHelpPanelCategory* Category = nullptr;
};

TEST_F(DaxMenuInfoSkillHelpPanelCategoryTest, InitMakesOneEmptyHelpBoxOnItsOwnScene)
{
    ASSERT_EQ(Category->OwnedTexts.size(), 1u);
    EXPECT_GT(Category->OwnedTexts[0].Handle, 0);
    EXPECT_EQ(Category->OwnedTexts[0].Value2, DAXSKILLHELP_CATEGORY_TEXT_WIDGET);
    EXPECT_EQ(TextOf(Category, 0), u"") << "not the \"unknown\" word it was made with";
    EXPECT_TRUE(Category->AreLayersBound());
}

// The category panel through a run of requests: category 0 first builds its
// text, the same one again reads nothing, -1 only is remembered, the way back
// builds again; a category without a help message (or beyond the message
// sheet) shows the empty text.
TEST_F(DaxMenuInfoSkillHelpPanelCategoryTest, TheHelpIsBuiltOnlyWhenTheCategoryChanges)
{
    // The steps run in order on one panel. Chops is written in the second step but appears only in
    // the fourth, after -1 has displaced the remembered 0. The last two steps leave the message
    // sheet at either end, and both must clear the text of the step before.
    const struct
    {
        int32 Id;
        const char16_t* NewHelp0; // row 0 of msg_battle_action_category reworded first, or null
        int32 Last;
        const char16_t* Shown;
        const char* Why;
    } Steps[] = {
        {0, nullptr, 0, u"Cuts", "category 0 builds on the first draw"},
        {0, u"Chops", 0, u"Cuts", "the same category reads nothing"},
        {-1, nullptr, -1, u"Cuts", "-1 is only remembered"},
        {0, nullptr, 0, u"Chops", "back to 0 builds again"},
        {1, nullptr, 1, u"Uses", "another category"},
        {2, nullptr, 2, u"", "a negative help-message row"},
        {3, nullptr, 3, u"", "a help-message row beyond its sheet"},
    };
    for (const auto& S : Steps)
    {
        SCOPED_TRACE(S.Why);
        if (S.NewHelp0)
            Reword(msg_battle_action_category, 0, S.NewHelp0);
        Ctrl->SetSkill(-1, S.Id);
        // A single frame is enough for the panel to take over the request, even for -1, since it
        // is still active as its hiding begins.
        Frame();
        EXPECT_TRUE(Category->IsActive());
        EXPECT_EQ(Category->LastCategory, S.Last);
        EXPECT_EQ(TextOf(Category, 0), S.Shown);
        if (S.Id >= 0)
            UntilState(Category, PELLWINDOW_OPEN);
    }
}

TEST_F(DaxMenuInfoSkillHelpPanelCategoryTest, AHiddenPanelCatchesUpOnItsFirstActiveFrame)
{
    Ctrl->SetSkill(-1, 1);
    UntilState(Category, PELLWINDOW_OPEN);
    // Asking for an action hides this panel and sets the category to -1. The panel takes the -1
    // over while it hides and keeps the text of category 1.
    Ctrl->SetSkill(0, -1);
    UntilState(Category, PELLWINDOW_HIDDEN);
    ASSERT_EQ(Category->GetState(), PELLWINDOW_HIDDEN);
    // The field is written directly because SetSkill would also show the panel and end the hidden
    // state needed here.
    Ctrl->CategoryId = 0; // changed while hidden: nothing read
    Frame();
    EXPECT_EQ(Category->LastCategory, -1);
    EXPECT_EQ(TextOf(Category, 0), u"Uses");
    // The controller already holds category 0; the text is built all the same, because the panel
    // compares with its own remembered -1.
    Ctrl->SetSkill(-1, 0);
    Frame();
    EXPECT_EQ(TextOf(Category, 0), u"Cuts");
}

TEST_F(DaxMenuInfoSkillHelpPanelCategoryTest, TheTextTakesTheWindowColourAndAnAlphaOfZeroDrawsNothing)
{
    Ctrl->SetSkill(-1, 0);
    UntilState(Category, PELLWINDOW_OPEN);
    // Red and alpha are both halved and must come back from the text as 0.5, so the text adds no
    // factor of its own to either.
    Category->SetColor(0.5f, 1.0f, 1.0f, 0.5f);
    Canvas = std::make_unique<FCanvas>(&Target);
    Category->Draw(Canvas.get());
    EXPECT_FALSE(Glyphs().empty());
    const FLinearColor Drawn = ColourOf(Category, 0);
    EXPECT_NEAR(Drawn.R, 0.5f, 1e-4f);
    EXPECT_NEAR(Drawn.A, 0.5f, 1e-4f);
    Category->SetColor(1.0f, 1.0f, 1.0f, 0.0f);
    Category->Draw(Canvas.get());
    EXPECT_TRUE(Glyphs().empty());
}

// A category scene whose help widget is a caption, not a box: no text is
// made, nothing is read, the images still draw.
constexpr const char* NoBoxScenes = R"(Begin Object Class=PellUIScene Name=ui_help_11
End Object
Begin Object Class=PellUIScene Name=ui_help_12
End Object
Begin Object Class=PellUIScene Name=ui_help_13
End Object
Begin Object Class=PellUIScene Name=ui_help_14
    Begin Object Class=PellUIText Name=txt_help
        WidgetId=45
        Position=(X=840.000000,Y=140.000000)
        Size=(X=380.000000,Y=84.000000)
    End Object
    Begin Object Class=PellUIImage Name=img_back
        WidgetId=4
        Position=(X=820.000000,Y=120.000000)
        Size=(X=420.000000,Y=128.000000)
        Begin Object Class=UIComp_DrawImage Name=img_backDraw
            Begin Object Class=UITexture Name=img_backTexture
                ImageTexture=Texture2D'MENU_9900_00_INTER.tx_menu_white'
            End Object
            ImageRef=UITexture'img_backTexture'
        End Object
    End Object
End Object
)";

class DaxMenuInfoSkillHelpPanelCategoryNoBoxTest : public DaxMenuInfoSkillHelpPanelCategoryTest
{
protected:
    void ImportSkillHelpScenes() override
    {
        // The scene text refers to this texture by package and name, so the object is made before
        // the import that meets the reference.
        ConstructObject<UTexture2D>(UTexture2D::StaticClass(), CreatePackage(TEXT("MENU_9900_00_INTER")),
                                    FName(TEXT("tx_menu_white")));
        ImportScenes("MENU_0070_00", NoBoxScenes);
    }
};

TEST_F(DaxMenuInfoSkillHelpPanelCategoryNoBoxTest, WithoutItsTextBoxThePanelDrawsOnlyItsImages)
{
    // The arts panel keeps entries with a handle of 0 for texts it could not make; this panel
    // keeps no entry at all, so TextOf must not be used on it here.
    EXPECT_TRUE(Category->OwnedTexts.empty());
    EXPECT_FALSE(Category->AreLayersBound());
    Ctrl->SetSkill(-1, 0);
    Frame();
    ASSERT_TRUE(Category->IsActive());
    // The category is still remembered although there is no text to build.
    EXPECT_EQ(Category->LastCategory, 0);
    Canvas = std::make_unique<FCanvas>(&Target);
    Category->Draw(Canvas.get());
    const std::vector<FDrawnGlyph> Drawn = Glyphs();
    ASSERT_EQ(Drawn.size(), 1u) << "the back image alone";
    // Scene positions are relative to the window, so the image's 820 is added to the window's own
    // X.
    EXPECT_NEAR(Drawn[0].X, Category->X + 820.0f, 0.5f);
    EXPECT_NEAR(Drawn[0].W, 420.0f, 0.5f);
}
} // namespace
