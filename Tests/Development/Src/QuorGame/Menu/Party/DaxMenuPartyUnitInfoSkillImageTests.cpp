// The skill tabs and list as the player sees them: the magic tab lit, two
// groups of magic (one skill marked, a group wholly marked), the cursor on
// a skill that can be marked with its key guide, drawn headless by the
// OpenGL backend at half the layout's size with the JA font of the built
// game tree and the content's skill icons.
#include "Tests/Development/Src/QuorGame/Menu/Party/DaxMenuPartyImageTestKit.h"
#include "Tests/Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoSkillTestKit.h"

#include "Tests/Development/Src/QuorGame/Menu/FieldGuild/DaxMenuFieldImageTestKit.h"

#include <gtest/gtest.h>

using namespace SkillKit;

namespace
{
class FDaxPartySkillImageTest : public PartyShots::TPartyImageTest<FDaxPartySkillTest>
{
protected:
    // The tree, the content's skill icons under the table's names, tab
    // pictures for the five tabs, a pale group-end strip and the words as
    // the content has them.
    bool UseContent()
    {
        if (!UseTree())
            return false;
        const std::pair<const TCHAR*, const char*> Skills[] = {{TEXT("ic_one"), "tx_icon_skill_arts"},
                                                               {TEXT("ic_two"), "tx_icon_skill_magic"},
                                                               {TEXT("ic_dup"), "tx_icon_skill_support"}};
        for (const auto& [Name, Png] : Skills)
            FieldHud_ContentTexture(ICONS, Name,
                                    ("Menu/MENU_9100_00_INTER/" + std::string(Png) + ".png").c_str());
        FieldHud_ContentTexture(ICONS, TEXT("tx_icon_skill_none"),
                                "Menu/MENU_9100_00_INTER/tx_icon_skill_none.png");
        const char* Tabs[DAXPARTYBIG_SKILL_TABS] = {"me1x_itemtab_icon01a", "me1x_skilltab_icon01a",
                                                    "me1x_skilltab_icon02a", "me1x_itemtab_icon03a",
                                                    "me1x_skilltab_icon03a"};
        const FString Package = FString(TEXT("MENU_9100_01")) + Pell_CurrentLanguageSuffix();
        for (int32 I = 0; I < DAXPARTYBIG_SKILL_TABS; ++I)
        {
            const std::string Png = "Menu/MENU_9100_01_JA/" + std::string(Tabs[I]) + ".png";
            FieldHud_ContentTexture(*Package, DaxSkillTab_IconName(I), Png.c_str());
        }
        // The group end: the strip's upper half only.
        TArray<uint8> End(size_t(8 * 8 * 4), 0);
        for (size_t P = 0; P < size_t(8 * 4); ++P)
            for (size_t C = 0; C < 4; ++C)
                End[P * 4 + C] = 255;
        GroupEnd->Init(8, 8, End, false);
        GroupEnd->UpdateResource();
        SheetRows(QuorPlanSheet::word_menu_misc,
                  {{TEXT("unknown"), FCodes().Text(u"？？？").Close()},
                   {TEXT("unitinfo_skill_none"), FCodes().Text(u"この種類のスキルはありません").Close()}});
        SheetRows(QuorPlanSheet::word_menu_command,
                  {{TEXT("item_category_all"), FCodes().Text(u"すべて").Close()},
                   {TEXT("skill_category_arts"), FCodes().Text(u"アーツ").Close()},
                   {TEXT("skill_category_magic"), FCodes().Text(u"魔法").Close()},
                   {TEXT("skill_category_item"), FCodes().Text(u"アイテム").Close()},
                   {TEXT("skill_category_extra"), FCodes().Text(u"エクストラ").Close()},
                   {TEXT("ks_ptm_skill_mark_on"), FCodes().Text(u"使わないスキルにする").Close()},
                   {TEXT("ks_ptm_skill_mark_off"), FCodes().Text(u"使わないスキルを解除").Close()}});
        return !HasFailure();
    }
};

TEST_F(FDaxPartySkillImageTest, MagicWithAMarkedSkillAWhollyMarkedGroupAndTheCursorOnASkill)
{
    FImageTestContext Context(PartyShots::GShotWidth, PartyShots::GShotHeight);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    if (!UseContent())
        return;
    SetSheets({{u"攻撃魔法", 2}, {u"いやしの魔法", 1}, {u"補助魔法", 2}}, {{u"ファイア", 2, 0},
                                                                           {u"ブリザド", 2, 0},
                                                                           {u"サンダー", 0, 0},
                                                                           {u"ケアル", 1, 1},
                                                                           {u"プロテス", 0, 2},
                                                                           {u"シェル", 0, 2}});
    ASSERT_TRUE(OpenSkills());
    SetTab(2, {{0, 2, {{0, 0}, {1, 1}, {2, 0}}}, {1, 2, {{3, 0}}}, {2, 2, {{4, 1}, {5, 1}}}});
    Choose(2, 2, DAXPARTYBIG_CAN_MARK | DAXPARTYBIG_MARKED);
    // The layers' opening runs out.
    Frames(30);
    Choose(2, 2, DAXPARTYBIG_CAN_MARK | DAXPARTYBIG_MARKED);
    Shoot(Context, {Tab, List}, "PartyUnitInfoSkillList.png");
}
} // namespace
