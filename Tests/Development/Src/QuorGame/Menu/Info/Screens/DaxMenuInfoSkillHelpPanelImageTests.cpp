// The arts, etc and category panels of the skill help drawn headless by the
// OpenGL backend at half the layout's size with the JA font of the built
// game tree, opened through the info menu over the content's scenes 23, 24
// and 26: an art with its equipment category, attribute, impress and AP
// cost; another action without attribute or impress (dimmed); a category.
#include "Tests/Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSkillHelpPanelTestKit.h"

#include "Tests/Development/Src/QuorGame/Window/Battle/PellBattleImageTestKit.h"
#include "Tests/Support/ImageTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using namespace QuorPlanSheet;

// Half of a layout of 1280 x 720, so both sides are scaled by the same factor.
constexpr int32 GShotWidth = 640;
constexpr int32 GShotHeight = 360;

// Each test follows one path: make the image context, open the screen with OpenOnContent, bring up
// a single panel with ShowOnly and shoot that window alone.
class DaxMenuInfoSkillHelpPanelImageTest : public FPellBattleImageTest
{
protected:
    void SetUp() override
    {
        // The item panel is listed with the others although no test here shoots it; the controller
        // is started with its full set of panels.
        StartScene<UDaxMenuInfoSkillHelpCtrl, UDaxMenuInfoSkillHelpPanelArts, UDaxMenuInfoSkillHelpPanelEtc,
                   UDaxMenuInfoSkillHelpPanelItem, UDaxMenuInfoSkillHelpPanelCategory>();
        StartManagers();
    }
    // Closes the text with an end code, so that each sheet entry is a complete code string.
    static FPellCodes W(std::u16string_view Text) { return FCodes().Text(Text).End(); }

    // The screen on its content, fonts and words; its controller, null
    // (with a failure) when something is missing.
    UDaxMenuInfoSkillHelpCtrl* OpenOnContent()
    {
        // The game tree is selected first, ahead of the pictures, scenes and font. The textures
        // are in place before the scenes that may refer to them are imported.
        UseGameTree();
        FillNamed(TEXT("MENU_9900_00_INTER"), TEXT("tx_menu_white"), FColor(255, 255, 255, 255));
        LoadPicture(TEXT("MENU_9000_00_INTER"), TEXT("tx_menu_glow"));
        FPellBattleSceneImport::ImportContentScenes(TEXT("MENU_0070_00"), "MENU_0070_00_JA.t3d", true);
        LoadBenchDigits();
        // The helpers above can fail fatally, but that returns only from the helper itself;
        // without this check the setup would run on with content missing.
        if (::testing::Test::HasFatalFailure())
            return nullptr;
        Menu->PrepareResident();
        if (!UseGameFont())
            return nullptr;
        // Words and names are paired by position: the first entry is found as "unknown", the
        // second as the divider. Reordering one list alone would put a word under the wrong name.
        Words(word_menu_misc, std::vector<FPellCodes>{W(u"？？？"), W(u"／")},
              {TEXT("unknown"), TEXT("etc_type_divider")});
        Words(word_menu_caption,
              std::vector<FPellCodes>{W(u"分類"), W(u"特殊属性"), W(u"消費AP"), W(u"特殊効果")},
              {TEXT("skill_help_category"), TEXT("skill_help_attribute"), TEXT("skill_help_cost"),
               TEXT("skill_help_impress")});
        Words(msg_battle_action, std::vector<FPellCodes>{W(u"剣を振り下ろし、前方の敵を切りつける。"),
                                                         W(u"盾を構え、味方への攻撃を受け止める。"),
                                                         W(u"鋭い突きで敵の守りを貫く。")});
        Words(word_battle_act_category_sub, std::vector<std::u16string_view>{u"剣技", u"道具", u"補助"});
        Words(word_battle_act_category_eq, std::vector<std::u16string_view>{u"大剣"});
        // Row 0 of the attribute and impress sheets stands for none. An action that points there
        // still shows the row's word, only dimmed, so these rows need a visible text too.
        Words(word_battle_specials_attribute, std::vector<std::u16string_view>{u"闇", u"光"});
        Words(word_battle_specials_impress, std::vector<std::u16string_view>{u"混乱", u"睡眠"});
        Words(msg_battle_action_category,
              std::vector<FPellCodes>{W(u"剣で繰り出す技。装備した剣の種類で使える技が変わる。"),
                                      W(u"道具を使う技。")});
        // The link and action rows refer to the word rows above by number, so changing the order
        // of the words changes what the pictures show.
        SkillHelpTest_FillRows(Sheets);
        // The screen is opened last, with sheets, font and scenes ready, and its controller is
        // asked for only after that.
        DaxMenuInfo_SetSkillHelpOpen(true);
        UDaxMenuInfoSkillHelpCtrl* Ctrl = DaxMenuInfo_GetSkillHelpCtrl();
        // ASSERT macros need a function returning void, so this records the failure and leaves it
        // to the caller to stop on null.
        EXPECT_NE(Ctrl, nullptr);
        return Ctrl;
    }
    // The panel of the slot once the request has shown it.
    UPellWindow* ShowOnly(UDaxMenuInfoSkillHelpCtrl* Ctrl, int32 Action, int32 Category, int32 Slot)
    {
        // One of the two arguments is -1 in each call here: an action brings up an action panel, a
        // category with no action the category panel.
        Ctrl->SetSkill(Action, Category);
        // Gives the opening animation time to finish; the state check below catches a panel that
        // is not yet open, which would be shot in mid-fade.
        Frames(60);
        UPellWindow* Panel = Ctrl->GetPanel(Slot);
        EXPECT_NE(Panel, nullptr);
        // With no panel the comparison gets -1, so the check fails without reading through null.
        EXPECT_EQ(Panel ? Panel->GetState() : -1, PELLWINDOW_OPEN);
        return Panel;
    }
};

TEST_F(DaxMenuInfoSkillHelpPanelImageTest, TheArtsPanelShowsAnArtWithItsEquipmentCategory)
{
    // The context is made before any content is loaded, as the backend draws into it, and it has
    // to outlive the shot at the end.
    FImageTestContext Context(GShotWidth, GShotHeight);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    UDaxMenuInfoSkillHelpCtrl* Ctrl = OpenOnContent();
    ASSERT_NE(Ctrl, nullptr);
    UPellWindow* Arts = ShowOnly(Ctrl, 0, -1, DAXSKILLHELP_SLOT_ARTS);
    ASSERT_NE(Arts, nullptr);
    // Only this window is passed on, so the other panels cannot appear in the picture even if one
    // were still showing.
    PellBattle_ShootWindows(Context, GShotWidth, GShotHeight, FLinearColor(0.1f, 0.1f, 0.1f, 1.0f), {Arts},
                            "SkillHelpArts.png");
}

TEST_F(DaxMenuInfoSkillHelpPanelImageTest, TheEtcPanelDimsTheMissingAttributeAndImpress)
{
    FImageTestContext Context(GShotWidth, GShotHeight);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    UDaxMenuInfoSkillHelpCtrl* Ctrl = OpenOnContent();
    ASSERT_NE(Ctrl, nullptr);
    // Action 1 points to row 0 for both attribute and impress, which makes it the case with both
    // captions and both words dimmed.
    UPellWindow* Etc = ShowOnly(Ctrl, 1, -1, DAXSKILLHELP_SLOT_ETC);
    ASSERT_NE(Etc, nullptr);
    PellBattle_ShootWindows(Context, GShotWidth, GShotHeight, FLinearColor(0.1f, 0.1f, 0.1f, 1.0f), {Etc},
                            "SkillHelpEtc.png");
}

TEST_F(DaxMenuInfoSkillHelpPanelImageTest, TheCategoryPanelShowsTheCategorysHelp)
{
    FImageTestContext Context(GShotWidth, GShotHeight);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    UDaxMenuInfoSkillHelpCtrl* Ctrl = OpenOnContent();
    ASSERT_NE(Ctrl, nullptr);
    // The action is -1 here, as a request with an action would bring up one of the action panels
    // instead.
    UPellWindow* Category = ShowOnly(Ctrl, -1, 0, DAXSKILLHELP_SLOT_CATEGORY);
    ASSERT_NE(Category, nullptr);
    PellBattle_ShootWindows(Context, GShotWidth, GShotHeight, FLinearColor(0.1f, 0.1f, 0.1f, 1.0f),
                            {Category}, "SkillHelpCategory.png");
}
} // namespace
