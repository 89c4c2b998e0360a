// The small unit-info card as the player sees it during a forecast: a unit
// of a union with a sword and a shield, the candidate sword raising the HP
// and the main attack and lowering the speed and the main magic values, the
// rises bluish and the falls reddish; drawn headless by the OpenGL backend
// at half the layout's size with the JA font of the built game tree. The
// arrows are screen effects of the effect actor, not of the card's own
// drawing: the test checks that both kinds are on.
#include "Tests/Development/Src/QuorGame/Menu/Party/DaxMenuPartyImageTestKit.h"
#include "Tests/Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoSmallTestKit.h"

#include <gtest/gtest.h>

using namespace SmallKit;

namespace
{
struct FPictureKit : FPellBattleImageTest
{
    using FPellBattleImageTest::LoadPicture;
    void TestBody() override {}
};

class FDaxSmallImageTest : public PartyShots::TPartyImageTest<FDaxPartySmallPanelTest>
{
protected:
    // The tree's font, the content's digits and the card's words as the
    // game has them; the screen opened again so that its texts take them.
    bool UseContent()
    {
        if (!UseTree())
            return false;
        FPictureKit::LoadPicture(TEXT("MENU_BENCH_0"), TEXT("tx_bench_digits"));
        SheetRows(QuorPlanSheet::word_menu_caption,
                  {{TEXT("unitinfo_small_hp"), FCodes().Text(u"HP").Close()},
                   {TEXT("unitinfo_small_ap"), FCodes().Text(u"AP").Close()},
                   {TEXT("unitinfo_small_ap_charge"), FCodes().Text(u"APチャージ").Close()},
                   {TEXT("unitinfo_small_str"), FCodes().Text(u"腕力").Close()},
                   {TEXT("unitinfo_small_mgc"), FCodes().Text(u"魔力").Close()},
                   {TEXT("unitinfo_small_spd"), FCodes().Text(u"素早さ").Close()},
                   {TEXT("unitinfo_small_patk"), FCodes().Text(u"物理攻撃").Close()},
                   {TEXT("unitinfo_small_pdef"), FCodes().Text(u"物理防御").Close()},
                   {TEXT("unitinfo_small_matk"), FCodes().Text(u"魔法攻撃").Close()},
                   {TEXT("unitinfo_small_mdef"), FCodes().Text(u"魔法防御").Close()},
                   {TEXT("unitinfo_small_peva"), FCodes().Text(u"物理回避").Close()},
                   {TEXT("unitinfo_small_meva"), FCodes().Text(u"魔法回避").Close()}});
        TopInfoKit::WordRows(Sheets, QuorPlanSheet::word_character,
                             {{TEXT("chara_0"), FCodes().Text(u"クォル").Close()},
                              {TEXT("chara_1"), FCodes().Text(u"ネル").Close()},
                              {TEXT("chara_2"), FCodes().Text(u"ガルド").Close()}});
        TopInfoKit::WordRows(Sheets, QuorPlanSheet::word_union_suffix,
                             {{TEXT("suffix_0"), TopInfoKit::LeaderPattern(u"ユニオン")}});
        TopInfoKit::WordRows(Sheets, QuorPlanSheet::word_unit_unique_parameter,
                             {{TEXT("uniq_0"), FCodes().Text(u"魔力").Close()}});
        Party->SetUnitInfoSmallOpen(0);
        Party->SetUnitInfoSmallOpen(1);
        Small = Party->GetUnitInfoSmallCtrl();
        Main = Small ? Small->GetMainPanel() : nullptr;
        return Main && !HasFailure();
    }
};
} // namespace

TEST_F(FDaxSmallImageTest, AForecastShowsRisesAndFallsOnTheCard)
{
    FImageTestContext Context(PartyShots::GShotWidth, PartyShots::GShotHeight);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    if (!UseContent())
        return;
    FUnitParamRow* C = PartyData_Character(0);
    C->km_hp_now = 1234;
    C->km_ap_now = 56;
    C->km_ap_charge_now = 7;
    C->km_str_now = 21;
    C->km_mgc_now = 32;
    C->km_spd_now = 43;
    C->km_idn_now = 54;
    // The forecast's values are the bases over 100: HP up, SPD down.
    C->km_hp_base = 150000;
    C->km_ap_base = 5600;
    C->km_ap_charge_base = 7;
    C->km_str_base = 2100;
    C->km_mgc_base = 3200;
    C->km_spd_base = 2000;
    C->km_idn_base = 5400;
    C->km_eq_accessory1 = Key(SWORD);
    Record(0, SWORD, {40, 30, 20, 10, 0, 0});
    Record(1, SHIELD, {0, 0, 0, 0, 25, 26});
    Wear(0, 0, 1);
    Stock(0, SWORD, {55, 30, 12, 0, 0, 0});
    ShowUnit(0);
    Party->SetUnitInfoSmallPreview(2, 1, -1);
    Party->SetUnitInfoSmallPreview(0, 1, StockKey(0));
    const std::vector<FTile> Tiles = Draw(Main);
    ASSERT_EQ(MarkAt(Tiles, 73), EMark::Rise);
    ASSERT_EQ(MarkAt(Tiles, 59), EMark::Fall);
    const std::vector<int32> On = ArrowsOn();
    EXPECT_NE(std::find(On.begin(), On.end(), 0), On.end()) << "HP rising arrow";
    EXPECT_NE(std::find(On.begin(), On.end(), 11), On.end()) << "SPD falling arrow";
    Shoot(Context, {Main}, "PartySmallCardForecast.png");
}
