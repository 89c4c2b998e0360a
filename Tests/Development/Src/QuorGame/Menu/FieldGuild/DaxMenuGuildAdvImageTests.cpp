// The guild adventure screen drawn headless by the OpenGL backend at half
// the layout's size with the JA font of the built game tree: the list with
// an achieved, a new and a cleared adventure and the cursor on the achieved
// one; then the cleared tab.
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuild.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildAdvCtrl.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildAdvPanelAdvList.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildAdvPanelAdvTab.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildAdvPanelClearTitle.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildAdvPanelHelp.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildAdvPanelSubMenuMask.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildAdvPanelTitle.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/Battle/PellRewardWindow.h"
#include "Tests/Development/Src/QuorGame/Window/Battle/PellBattleImageTestKit.h"
#include "Tests/Support/ImageTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using namespace QuorPlanSheet;

// Half of a 1280 x 720 layout in each direction, so the shot keeps its 16:9 shape.
constexpr int32 GShotWidth = 640;
constexpr int32 GShotHeight = 360;

// The entries are written straight into the guild's lists and the screen is then run and drawn.
// The checks guard only the set-up; the result is two pictures to look at.
class DaxMenuGuildAdvImageTest : public FPellBattleImageTest
{
protected:
    void SetUp() override
    {
        // The types are the list widget, the controller, its six panels and the reward window; the
        // scene is started before the managers.
        StartScene<UPellUIList, UDaxMenuGuildAdvCtrl, UDaxMenuGuildAdvPanelAdvList,
                   UDaxMenuGuildAdvPanelAdvTab, UDaxMenuGuildAdvPanelClearTitle, UDaxMenuGuildAdvPanelHelp,
                   UDaxMenuGuildAdvPanelSubMenuMask, UDaxMenuGuildAdvPanelTitle, UPellRewardWindow>();
        StartManagers();
    }
    // Makes an entry without going through the sheets. Rows count from 0 and the shown number from
    // 1, so row 0 is adventure 1.
    static FDaxGuildAdventureEntry Entry(int32 Row, std::u16string_view Title, int32 State, bool bNew)
    {
        FDaxGuildAdventureEntry E;
        E.ListRow = Row;
        E.Title = FCodes().Text(Title).End();
        E.Text = FCodes().Text(u"街道に出る魔物を退治してほしい。").End();
        E.Number = Row + 1;
        // The detail panel draws this value as icons, so each entry gets three.
        E.SecondValue = 3;
        E.State = State;
        E.Flags = bNew ? DAXGUILD_ADV_NEW : 0;
        return E;
    }
};

TEST_F(DaxMenuGuildAdvImageTest, TheListWithTheCursorOnAnAchievedAdventureThenTheClearedTab)
{
    // Lives to the end of the test, because both shots are drawn through it.
    FImageTestContext Context(GShotWidth, GShotHeight);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    UseGameTree();
    // Two plain fills take the place of loaded pictures here: opaque white, and a dark blue window
    // back that lets a little of the scene through.
    FillNamed(TEXT("MENU_9900_00_INTER"), TEXT("tx_menu_white"), FColor(255, 255, 255, 255));
    FillNamed(TEXT("MENU_9500_00_INTER"), TEXT("tx_window_back"), FColor(20, 24, 40, 220));
    FPellBattleSceneImport::ImportContentScenes(TEXT("MENU_0050_00"), "MENU_0050_00_JA.t3d", true);
    // A fatal assertion inside a helper returns only from that helper, so the test has to ask for
    // itself before it goes on.
    ASSERT_FALSE(HasFatalFailure());
    LoadPicture(TEXT("MENU_1050_00_INTER"), TEXT("tx_adv_marks"));
    LoadPicture(TEXT("MENU_9100_10_INTER"), TEXT("me1v_guild_01a"));
    LoadPicture(TEXT("MENU_9100_10_INTER"), TEXT("me1v_guild_02a"));
    LoadPicture(TEXT("MENU_9100_10_INTER"), TEXT("me1v_guild_03a"));
    for (const TCHAR* Name :
         {TEXT("me1x_questtab_icon06a"), TEXT("me1x_guildtab_icon01a"), TEXT("me1x_questtab_icon04a")})
        LoadPicture(TEXT("MENU_9100_02_JA"), Name);
    // The same question again for the pictures loaded since then.
    ASSERT_FALSE(HasFatalFailure());
    LoadBenchDigits();
    Menu->PrepareResident();
    // Without the font there is no text worth drawing, so the test ends here without a shot.
    if (!UseGameFont())
        return;
    // Texts and row names pair up by position: the first text belongs to guild_adventure, the last
    // to ga_category_clear. Adding a word means adding to both lists at the same place.
    Words(word_menu_command,
          std::vector<FPellCodes>{FCodes().Text(u"冒険").End(), FCodes().Text(u"すべての依頼").End(),
                                  FCodes().Text(u"受注中の依頼").End(),
                                  FCodes().Text(u"達成済みの依頼").End()},
          {TEXT("guild_adventure"), TEXT("ga_category_all"), TEXT("ga_category_entry"),
           TEXT("ga_category_clear")});
    // Six texts and six names, paired in the same way; they cover the list, the detail panel and
    // the banner.
    Words(word_menu_misc,
          std::vector<FPellCodes>{FCodes().Text(u"？？？").End(), FCodes().Text(u"依頼").End(),
                                  FCodes().Text(u"依頼はありません").End(), FCodes().Text(u"依頼内容").End(),
                                  FCodes().Text(u"達成報告ができます").End(),
                                  FCodes().Text(u"依頼達成").End()},
          {TEXT("unknown"), TEXT("ga_list_caption"), TEXT("ga_list_empty"), TEXT("ga_detail_caption"),
           TEXT("ga_detail_achieved"), TEXT("ga_clear_caption")});

    UDaxMenuGuild* Guild = Menu->GetMenuGuild();
    Guild->m_GuildKind = DAXGUILD_KIND_BYTE2;
    // Creates the empty lists first, so that the indexes 0 to 2 below exist.
    Guild->m_AdvLists.assign(DAXGUILD_ADV_LISTS, {});
    // One entry of each state, so a single picture shows the achieved, the new and the cleared
    // look. The achieved one comes first, where the cursor starts.
    Guild->m_AdvLists[0] = {Entry(0, u"街道の魔物退治", DAXGUILD_ADV_STATE_ACHIEVED, false),
                            Entry(1, u"薬草の採取", DAXGUILD_ADV_STATE_ENTERED, true),
                            Entry(2, u"古城の調査", DAXGUILD_ADV_STATE_CLEARED, false)};
    // Lists 1 and 2 are split from list 0 by hand as a build would do it: entered and achieved in
    // one, cleared in the other. They hold copies, so a later change to list 0 would not reach
    // them.
    Guild->m_AdvLists[1] = {Guild->m_AdvLists[0][0], Guild->m_AdvLists[0][1]};
    Guild->m_AdvLists[2] = {Guild->m_AdvLists[0][2]};
    // Lists filled by hand do not raise the generation themselves, so it is raised here to mark
    // them as new.
    ++Guild->m_ListGeneration;
    // Comes after the lists are filled, so the panels find their rows when they open.
    Guild->SetAdvOpen(1);
    UDaxMenuGuildAdvCtrl* Ctrl = DaxMenuGuildAdv_FindCtrl();
    ASSERT_NE(Ctrl, nullptr);
    TArray<UPellWindow*> Shown;
    // The four panels of the list state; banner and mask stay out of the picture. The list has to
    // be first, since Shown[0] is checked below.
    for (int32 Slot :
         {DAXGUILDADV_PANEL_LIST, DAXGUILDADV_PANEL_TAB, DAXGUILDADV_PANEL_TITLE, DAXGUILDADV_PANEL_HELP})
        Shown.push_back(Windows->FindWindow(Ctrl->PanelHandles[size_t(Slot)]));
    // Time for the opening animation, which the next check confirms is over before anything is
    // drawn.
    Frames(60);
    ASSERT_EQ(Shown[0]->GetState(), PELLWINDOW_OPEN);
    PellBattle_ShootWindows(Context, GShotWidth, GShotHeight, FLinearColor(0.06f, 0.08f, 0.1f, 1.0f), Shown,
                            "GuildAdventureList.png");
    // Set on the controller without a key. The cleared list has a single row, so 0 is its only
    // valid cursor.
    Ctrl->Tab = DAXGUILD_ADV_CLEARED;
    Ctrl->Cursor = 0;
    // Lets the panels take up the new tab, so the second shot does not show the old rows.
    Frames(10);
    PellBattle_ShootWindows(Context, GShotWidth, GShotHeight, FLinearColor(0.06f, 0.08f, 0.1f, 1.0f), Shown,
                            "GuildAdventureClearedTab.png");
}
} // namespace
