// The style page and the class and character message panels as the player
// sees them: drawn headless by the OpenGL backend at half the layout's size
// with the JA font of the built game tree and the content's style icons.
#include "Tests/Development/Src/QuorGame/Menu/Party/DaxMenuPartyImageTestKit.h"
#include "Tests/Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoStyleTestKit.h"

#include "Tests/Development/Src/QuorGame/Menu/FieldGuild/DaxMenuFieldImageTestKit.h"

#include <gtest/gtest.h>

using namespace StyleKit;

namespace
{
class FDaxPartyStyleImageTest : public PartyShots::TPartyImageTest<FDaxPartyStyleTest>
{
protected:
    // The tree, the content's icons and the texts as the content has them.
    bool UseContent()
    {
        if (!UseTree())
            return false;
        for (int32 S = 0; S < DAXPARTYSLOT_SKILL_ICONS; ++S)
        {
            const TCHAR* Name = DaxPartySlot_StyleIconName(S);
            FieldHud_ContentTexture(ICONS, Name,
                                    ("Menu/MENU_9100_00_INTER/" + FString(Name).ToUtf8() + ".png").c_str());
        }
        FieldHud_ContentTexture(ICONS, TEXT("tx_icon_item_none"),
                                "Menu/MENU_9100_00_INTER/tx_icon_item_none.png");
        SheetRows(QuorPlanSheet::word_menu_misc,
                  {{TEXT("unknown"), FCodes().Text(u"？？？").Close()},
                   {TEXT("unitinfo_style_none"), FCodes().Text(u"変更できるスタイルはありません").Close()}});
        SheetRows(QuorPlanSheet::word_menu_caption,
                  {{TEXT("unitinfo_style_now"), FCodes().Text(u"現在のスタイル").Close()},
                   {TEXT("unitinfo_style_list"), FCodes().Text(u"変更できるスタイル").Close()},
                   {TEXT("unitinfo_class_caption"), FCodes().Text(u"クラス").Close()},
                   {TEXT("unitinfo_breed_caption"), FCodes().Text(u"種族").Close()}});
        const char16_t* const Styles[] = {u"装備スタイル", u"片手持ち", u"片手と盾", u"二刀流",
                                          u"両手持ち",     u"四刀流",   u"長柄持ち", u"大槌構え"};
        Sheets.SetRows(QuorPlanSheet::word_equipment_eqstyle, 4, int32(std::size(Styles)));
        for (int32 R = 0; R < int32(std::size(Styles)); ++R)
            Word(QuorPlanSheet::word_equipment_eqstyle, R, Styles[R]);
        Word(QuorPlanSheet::word_unit_class, 0, u"ナイト");
        Word(QuorPlanSheet::word_unit_breed, 0, u"オーレン族");
        Word(QuorPlanSheet::msg_chara_message, 0,
             u"辺境の村を出た若き剣士。仲間と共に各地のギルドを巡っている。");
        return !HasFailure();
    }
    // Frames drawn unseen until the texts' glyphs are all made.
    void Settle()
    {
        for (int32 I = 0; I < 30; ++I)
            Frame();
    }
};

TEST_F(FDaxPartyStyleImageTest, TheStyleListWithTheFocusOnItsSecondRow)
{
    FImageTestContext Context(PartyShots::GShotWidth, PartyShots::GShotHeight);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    if (!UseContent())
        return;
    ASSERT_TRUE(Open());
    // One hand and shield now; one hand, two blades and two hands offered.
    Styles(1, {0, 2, 3}, DAXPARTYBIG_STATE_STYLE, 1);
    Settle();
    Shoot(Context, {Style}, "PartyUnitInfoStyle.png");
}

TEST_F(FDaxPartyStyleImageTest, TheClassBreedAndCharacterMessageOfTheHero)
{
    FImageTestContext Context(PartyShots::GShotWidth, PartyShots::GShotHeight);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    if (!UseContent())
        return;
    ASSERT_TRUE(Open());
    // The controller's rebuild of unit 0's data.
    Class->Invalidate();
    Txt->Invalidate();
    Settle();
    Shoot(Context, {Class, Txt}, "PartyUnitInfoClass.png");
}
} // namespace
