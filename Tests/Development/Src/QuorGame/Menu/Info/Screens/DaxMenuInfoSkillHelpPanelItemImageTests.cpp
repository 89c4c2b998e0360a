// The item skill-help panel drawn headless by the OpenGL backend at half the
// layout's size with the JA font of the built game tree, opened through the
// info menu over the content's scene 25: an item skill using two tools (both
// rows, their icons and counts), its AP cost, and its impress dimmed.
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSkillHelpCtrl.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSkillHelpPanelArts.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSkillHelpPanelCategory.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSkillHelpPanelItem.h"

#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "QuorGame/Inc/QuorPlanDataHead.h"
#include "Tests/Development/Src/QuorGame/Window/Battle/PellBattleImageTestKit.h"
#include "Tests/Support/ImageTestSupport.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string_view>
#include <vector>

namespace
{
using namespace QuorPlanSheet;

// Half of 1280 x 720 in both directions, which keeps the layout's proportions.
constexpr int32 GShotWidth = 640;
constexpr int32 GShotHeight = 360;

class DaxMenuInfoSkillHelpPanelItemImageTest : public FPellBattleImageTest
{
protected:
    void SetUp() override
    {
        // The classes are named before StartManagers runs; besides the controller and its panels
        // the list includes UPellUIList.
        StartScene<UPellUIList, UDaxMenuInfoSkillHelpCtrl, UDaxMenuInfoSkillHelpPanelArts,
                   UDaxMenuInfoSkillHelpPanelEtc, UDaxMenuInfoSkillHelpPanelItem,
                   UDaxMenuInfoSkillHelpPanelCategory>();
        StartManagers();
    }
    // Rows 0..Count-1 of a link sheet, row r naming word row r.
    template <class TRow> void Link(int32 Sheet, int32 Count)
    {
        // The rows must exist before they are poked. Only the two bytes at offset 0 are written,
        // so TRow has to begin with its 16-bit word row: a Count of 2 stores 0 in row 0 and 1 in
        // row 1.
        Sheets.SetRows(Sheet, int32(sizeof(TRow)), Count);
        for (int32 R = 0; R < Count; ++R)
            Sheets.Poke<int16>(Sheet, R, 0, int16(R));
    }
};

TEST_F(DaxMenuInfoSkillHelpPanelItemImageTest, AnItemSkillWithTwoToolsItsCostAndItsImpressDimmed)
{
    FImageTestContext Context(GShotWidth, GShotHeight);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    UseGameTree();
    FillNamed(TEXT("MENU_9900_00_INTER"), TEXT("tx_menu_white"), FColor(255, 255, 255, 255));
    LoadPicture(TEXT("MENU_9000_00_INTER"), TEXT("tx_menu_glow"));
    LoadPicture(TEXT("MENU_9100_00_INTER"), TEXT("tx_icon_item_dougu"));
    // Fatal failures in the loading helpers do not leave this test by themselves, so they are
    // asked for after each group of loads.
    ASSERT_FALSE(HasFatalFailure());
    FPellBattleSceneImport::ImportContentScenes(TEXT("MENU_0070_00"), "MENU_0070_00_JA.t3d", true);
    ASSERT_FALSE(HasFatalFailure());
    LoadBenchDigits();
    ASSERT_FALSE(HasFatalFailure());
    Menu->PrepareResident();
    // Without the font the test ends here and no picture is written.
    if (!UseGameFont())
        return;
    // Texts and names are paired by position, so both lists must be changed together. The fourth
    // caption, for the tools used, has its place between the cost and the impress.
    Words(word_menu_caption,
          std::vector<FPellCodes>{FCodes().Text(u"分類").End(), FCodes().Text(u"特殊属性").End(),
                                  FCodes().Text(u"消費AP").End(), FCodes().Text(u"使用道具").End(),
                                  FCodes().Text(u"特殊効果").End()},
          {TEXT("skill_help_category"), TEXT("skill_help_attribute"), TEXT("skill_help_cost"),
           TEXT("skill_help_use_item"), TEXT("skill_help_impress")});
    Words(word_menu_misc, std::vector<FPellCodes>{FCodes().Text(u"？？？").End()}, {TEXT("unknown")});
    Words(msg_battle_action, {u"魔石のかけらとポーションを使い、味方の傷を癒やす。"});
    Words(word_battle_act_category_sub, {u"道具技"});
    // Action 0 uses attribute row 1. Dimming goes by the row number and not by the wording, so the
    // second word is drawn at full strength although it reads as "no attribute".
    Words(word_battle_specials_attribute, std::vector<std::u16string_view>{u"切", u"属性なし"});
    Words(word_battle_specials_impress, {u"なし"});
    // The row order matters for the tools below: row 0 is the potion and row 1 the shard.
    Words(word_item_dougu, std::vector<std::u16string_view>{u"ポーション", u"魔石のかけら"});
    using FSub = FQuorPlanDatabattle_act_category_subSt;
    Link<FSub>(battle_act_category_sub, 1);
    // Link fills only the word row, so the main category is written separately at its own offset.
    // It has to come after Link, which sets up the rows.
    Sheets.Poke<int16>(battle_act_category_sub, 0, offsetof(FSub, km_main_category), 3);
    Link<FQuorPlanDatabattle_specials_attributeSt>(battle_specials_attribute, 2);
    Link<FQuorPlanDatabattle_specials_impressSt>(battle_specials_impress, 1);
    Link<FQuorPlanDataitem_douguSt>(item_dougu, 2);
    // Action 0: the help, sub-category 0, attribute 1, impress 0 (dimmed),
    // cost 5, two shards and a potion.
    using FAction = FQuorPlanDatabattle_action_dataSt;
    // The help and sub-category fields are not written below; the expected row 0 for both relies
    // on what SetRows leaves in a new row.
    Sheets.SetRows(battle_action_data, int32(sizeof(FAction)), 1);
    // The type given to Poke has to match the width of the field: costs and counts are single
    // bytes, row numbers 16-bit. A wider write would spill into the neighbouring field.
    Sheets.Poke<uint8>(battle_action_data, 0, offsetof(FAction, km_cost_ap), 5);
    Sheets.Poke<int16>(battle_action_data, 0, offsetof(FAction, km_add_impress), 0);
    // The first tool is item row 1 with a count of 2, the two shards; the second is row 0 with a
    // count of 1. Row 0 is an ordinary item here and does not mean that the slot is empty.
    Sheets.Poke<int16>(battle_action_data, 0, offsetof(FAction, km_use_item1), 1);
    Sheets.Poke<uint8>(battle_action_data, 0, offsetof(FAction, km_use_item1_num), 2);
    Sheets.Poke<int16>(battle_action_data, 0, offsetof(FAction, km_use_item2), 0);
    Sheets.Poke<uint8>(battle_action_data, 0, offsetof(FAction, km_use_item2_num), 1);
    Sheets.Poke<int16>(battle_action_data, 0, offsetof(FAction, km_add_attribute), 1);

    // Opened only now, when words, links and the action row are complete, so the first request
    // already finds its data.
    DaxMenuInfo_SetSkillHelpOpen(true);
    UDaxMenuInfoSkillHelpCtrl* Ctrl = DaxMenuInfo_GetSkillHelpCtrl();
    ASSERT_NE(Ctrl, nullptr);
    Ctrl->SetSkill(0, -1);
    // Sixty frames let the panel finish opening; the state is checked below before the shot.
    Frames(60);
    // Cast yields null both for an empty slot and for a panel of another class, so the next check
    // covers the two cases.
    auto* Item = Cast<UDaxMenuInfoSkillHelpPanelItem>(Ctrl->GetPanel(DAXSKILLHELP_SLOT_ITEM));
    ASSERT_NE(Item, nullptr);
    ASSERT_EQ(Item->GetState(), PELLWINDOW_OPEN);
    // An open window alone does not prove that its content was built; this makes sure the panel
    // has taken over action 0 before it is shot.
    ASSERT_EQ(Item->ShownAction, 0);
    PellBattle_ShootWindows(Context, GShotWidth, GShotHeight, FLinearColor(0.0f, 0.0f, 0.0f, 1.0f), {Item},
                            "SkillHelpItemTwoTools.png");
}
} // namespace
