// The large unit-info screen's top state as the player sees it: the title,
// the command menu of four commands with the cursor on the second and the
// third disabled, and the unit arrows' captions, drawn headless by the
// OpenGL backend at half the layout's size with the JA font of the built
// game tree.
#include "Tests/Development/Src/QuorGame/Menu/Party/DaxMenuPartyImageTestKit.h"
#include "Tests/Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoCommandTestKit.h"

#include <gtest/gtest.h>

namespace
{
class FDaxPartyCommandImageTest : public PartyShots::TPartyImageTest<FDaxPartyCommandTest>
{
protected:
    bool UseContent()
    {
        if (!UseTree())
            return false;
        SheetRows(QuorPlanSheet::word_menu_command,
                  {{TEXT("cmd_check_equip"), FCodes().Text(u"装備確認").Close()},
                   {TEXT("cmd_change_equip"), FCodes().Text(u"装備変更").Close()},
                   {TEXT("cmd_change_eqstyle"), FCodes().Text(u"装備スタイル変更").Close()},
                   {TEXT("cmd_check_skill"), FCodes().Text(u"スキル確認").Close()},
                   {TEXT("cmd_check_item"), FCodes().Text(u"所持品確認").Close()},
                   {TEXT("layer_unit_status"), FCodes().Text(u"ユニット情報").Close()},
                   {TEXT("ks_unit_prev"), FCodes().Text(u"前のユニット").Close()},
                   {TEXT("ks_unit_next"), FCodes().Text(u"次のユニット").Close()}});
        return !HasFailure();
    }
};

TEST_F(FDaxPartyCommandImageTest, TheTopStateWithTheCursorOnTheStyleAndTheSkillsDisabled)
{
    FImageTestContext Context(PartyShots::GShotWidth, PartyShots::GShotHeight);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    if (!UseContent())
        return;
    ASSERT_TRUE(OpenBig());
    auto* Title = MakePanel<UDaxMenuPartyUnitInfoBigPanelTitle>();
    auto* Menu = MakePanel<UDaxMenuPartyUnitInfoBigPanelMenuCommand>();
    auto* Arrow = MakePanel<UDaxMenuPartyUnitInfoBigPanelUnitArrow>();
    ASSERT_NE(Title, nullptr);
    ASSERT_NE(Menu, nullptr);
    ASSERT_NE(Arrow, nullptr);
    // The layers' opening runs out.
    Frames(30);
    Big->CurrentState = DAXPARTYBIG_STATE_MAIN;
    Big->m_UnitIndices = {0, 1, 2};
    Commands({DAXPARTYBIG_CMD_EQUIP, DAXPARTYBIG_CMD_STYLE, DAXPARTYBIG_CMD_SKILL, DAXPARTYBIG_CMD_GOODS},
             {1, 1, 0, 1}, 1, DAXPARTYBIG_CAN_CHANGE);
    // The labels set by a draw show from the next tick on.
    Frame();
    Frame();
    ASSERT_EQ(Menu->GetState(), PELLWINDOW_OPEN);
    ASSERT_EQ(Title->GetState(), PELLWINDOW_OPEN);
    ASSERT_EQ(Arrow->GetState(), PELLWINDOW_OPEN);
    Shoot(Context, {Title, Menu, Arrow}, "PartyUnitInfoCommand.png");
}
} // namespace
