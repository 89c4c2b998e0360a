// The strengthen candidacy list and the info plate drawn headless by the
// OpenGL backend at half scale with the JA font of the built game tree, over
// a small layout of scene 16 in flat colours: three candidates, the dearest
// first; the middle one short of a material and the last too dear, both
// dark; the info plate on a piece in the hero's sub hand.
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleLaterWindows.h"
#include "Development/Src/QuorGame/Window/PellPauseMenu.h"
#include "Development/Src/QuorGame/Window/Shop/PellCustomizeShop.h"
#include "Development/Src/QuorGame/Window/Shop/PellCustomizeShopEquipInfo.h"
#include "Development/Src/QuorGame/Window/Shop/PellCustomizeShopModes.h"
#include "Development/Src/QuorGame/Window/Shop/PellCustomizeShopStrengthenLists.h"
#include "Development/Src/QuorGame/Window/Shop/PellCustomizeShopTop.h"
#include "Development/Src/QuorGame/Window/Shop/PellShopCounters.h"
#include "Development/Src/QuorGame/Window/Shop/PellShopTalkWindows.h"
#include "Development/Src/QuorGame/Window/Shop/PellTalkSelectWindows.h"
#include "Tests/Development/Src/QuorGame/Window/Battle/PellBattleImageTestKit.h"
#include "Tests/Development/Src/QuorGame/Window/Shop/PellShopPanelsTestKit.h"
#include "Tests/Support/ImageTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using namespace QuorPlanSheet;

// The layout is written in units twice this size: the info plate's panels reach x = 700 + 500 =
// 1200, which lands at 600 at half scale and so stays inside the 640 wide shot.
constexpr int32 GShotWidth = 640;
constexpr int32 GShotHeight = 360;
constexpr float Dt = 1.0f / 30.0f;
// Packed id with 138 in the high 16 bits and 0 in the low 16. The pieces below use the same
// packing with 127, so the two groups of ids can't collide as keys.
constexpr int32 MATERIAL = (138 << 16) | 0;

// Leaves the object open: the caller has to append its own properties and the closing End Object,
// or the next widget would end up nested inside this one.
std::string Head(const char* Class, int32 Id, float X, float Y, float W, float H)
{
    return ShopScene::Head(Class, Id, X, Y, W, H);
}
// Builds a flat coloured rectangle from three nested objects: the widget, its draw component and a
// texture on the plain white image. White takes on ColorOverride unchanged, so Colour is what
// shows. The inner names come from Id (8 gives w8Draw and w8Tex), and ImageRef finds the texture
// by that name, so the id must match in all places.
std::string Plate(int32 Id, float X, float Y, float W, float H, const char* Colour)
{
    return Head("PellUIImage", Id, X, Y, W, H) + "Begin Object Class=UIComp_DrawImage Name=w" +
           std::to_string(Id) + "Draw\nBegin Object Class=UITexture Name=w" + std::to_string(Id) +
           "Tex\nImageTexture=Texture2D'MENU_9900_00_INTER.tx_menu_white'\nEnd Object\nImageRef=UITexture'w" +
           std::to_string(Id) + "Tex'\nColorOverride=" + Colour +
           "\nStyleFlags=5\nCoordinates=(U=0.000000,V=0.000000,UL=8.000000,VL=8.000000)\nEnd Object\nEnd "
           "Object\n";
}
std::string Box(int32 Id, float X, float Y, float W, float H)
{
    return Head("PellUITextBox", Id, X, Y, W, H) + "m_FontNo=0\nEnd Object\n";
}
// The width follows from the digit count at 16 units a cell: four digits starting at x 380 end at
// 444, clear of the mark at 470 in the same row.
std::string Digits(int32 Id, float X, float Y, int32 Count)
{
    return Head("PellUIBitmapFont", Id, X, Y, 16.0f * float(Count), 16.0f) + "m_DigitCount=" + std::to_string(Count) +
           "\nm_GlyphScaleX=1.000000\nm_GlyphScaleY=1.000000\nm_CellSize=16\nm_Align=2\n"
           "m_DigitTexture=Texture2D'MENU_BENCH_0.tx_bench_digits'\nEnd Object\n";
}

// Row is the template handed to the list. Its rows are 56 high and start at y 20, so six of them
// end at 20 + 6 * 56 = 356, where plate 18 is drawn as the lower edge. Panels 25, 2 and 1 share
// one rectangle, as do 103, 102 and 460; only the last of each group carries widgets.
std::string Layout()
{
    using ShopScene::Panel;
    const char* Bar = "(R=0.950000,G=0.750000,B=0.250000,A=0.450000)";
    const char* Mark = "(R=0.300000,G=0.900000,B=0.400000,A=1.000000)";
    const char* Hand = "(R=0.950000,G=0.400000,B=0.300000,A=1.000000)";
    const char* Icon = "(R=0.500000,G=0.700000,B=1.000000,A=1.000000)";
    const std::string Row = Panel(6, 0, 0, 1, 1) + Plate(8, 0, 0, 520, 56, Bar) +
                            Plate(36, 10, 8, 40, 40, Icon) + Box(35, 64, 12, 300, 32) +
                            Digits(11, 380, 20, 4) + Plate(10, 470, 16, 24, 24, Mark);
    return ShopScene::Scene(
        "ui_custom_02", Panel(25, 80, 80, 560, 360) + Panel(2, 80, 80, 560, 360) +
                            Panel(1, 80, 80, 560, 360,
                                  ShopScene::List(5, 20, 20, 520, 56, 6, Row) + Plate(4, 0, 0, 560, 4, Mark) +
                                      Plate(18, 0, 356, 560, 4, Mark)) +
                            Panel(103, 700, 80, 500, 100) + Panel(102, 700, 80, 500, 100) +
                            Panel(460, 700, 80, 500, 100,
                                  Plate(377, 10, 10, 40, 40, Icon) + Box(376, 64, 14, 300, 32) +
                                      Plate(38, 380, 10, 20, 20, Mark) + Plate(39, 404, 10, 20, 20, Mark) +
                                      Plate(378, 380, 50, 44, 20, Hand) + Plate(424, 430, 50, 44, 20, Hand) +
                                      Plate(101, 440, 10, 44, 20, Hand)));
}

class PellStrengthenImageTest : public FPellBattleImageTest
{
protected:
    // The logic script is static state that outlives a test, so it is reset before it is switched
    // on; amounts held and wearable entries from an earlier test would otherwise leak in.
    void SetUp() override
    {
        StartScene<UPellUIList, UPellMenuData, UPellCustomizeShop, UPellCustomizeShopTop,
                   UPellCustomizeShopHaveMoney, UPellCustomizeShopStrengthen,
                   UPellCustomizeShopStrengthenCandidacyList, UPellCustomizeShopStrengthenEquipInfo,
                   UPellShopTalkWindow, UPellShopTalkSelectWindow, UPellShopTalkCharaNameWindow,
                   UPellSubMenuMask, UPellCursor2D>();
        StartManagers();
        FShopLogicScript::Reset();
        FShopLogicScript::bOn = true;
    }
    // Runs even when the test body stops early, so Menu may still be null. The shop is released
    // before the base class tears down what the fixture started.
    void TearDown() override
    {
        FShopLogicScript::bOn = false;
        FShopLogicScript::Reset();
        if (Menu)
            Menu->ReleaseCustomizeShop();
        FPellBattleImageTest::TearDown();
    }
};

TEST_F(PellStrengthenImageTest, ThreeCandidatesTwoDarkAndTheInfoPlateOfASubHandPiece)
{
    FImageTestContext Context(GShotWidth, GShotHeight);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    UseGameTree();
    FillNamed(TEXT("MENU_9000_00_INTER"), TEXT("me1v_window_plate02c"), FColor(30, 50, 100, 230));
    FillNamed(TEXT("MENU_9000_00_INTER"), TEXT("me1v_window_plate01c"), FColor(60, 40, 90, 230));
    FillNamed(TEXT("MENU_9900_00_INTER"), TEXT("tx_menu_white"), FColor(255, 255, 255, 255));
    TArray<UUIScene*> Scenes;
    FString Error;
    ASSERT_TRUE(
        UUIScene::ImportScenesText(FString::FromUtf8(Layout()), TEXT("MENU_0050_00_JA"), Scenes, Error))
        << Error.ToUtf8();
    // A fatal assertion inside a helper only leaves that helper, so the check that follows is what
    // stops the test here.
    LoadBenchDigits();
    ASSERT_FALSE(HasFatalFailure());
    Menu->PrepareResident();
    // Without the game font the test ends here and no picture is shot.
    if (!UseGameFont())
        return;
    Words(word_equipment, {u"ロングソード", u"ブロードソード", u"クレイモア"});
    Words(word_menu_misc, std::vector<FPellCodes>{FCodes().Text(u"+1").End(), FCodes().Text(u"+2").End()},
          {TEXT("eq_level_plus_1"), TEXT("eq_level_plus_2")});
    Sheets.SetRows(equipment_category_size, 6, 1);
    Sheets.SetRows(equipment_data, 38, 3);
    for (int32 Row = 0; Row < 3; ++Row)
        Sheets.Poke<int16>(equipment_data, Row, 0, int16(Row));
    Sheets.SetRows(t_party_common, 16, 1);
    // The money is 500, so costs of 450 and 300 are within reach and 800 is not.
    Sheets.Poke<int32>(t_party_common, 0, 0, 500);
    // One held against the two that sheet row 1 asks for below, which makes that candidate fail on
    // material alone.
    FShopLogicScript::Held[MATERIAL] = 1;
    for (int32 Row = 0; Row < 3; ++Row)
        FShopLogicScript::Wearable[(127 << 16) | Row] = 0;

    Menu->CreateCustomizeShop(TEXT("CUSTOM_IMAGE"));
    UPellCustomizeShop* Shop = PellCustomise_GetShop();
    ASSERT_NE(Shop, nullptr);
    // The top window is removed and the phase set by hand, which puts the shop straight into
    // strengthening without playing through its menu.
    Windows->DestroyWindow(Shop->m_TopWindowId);
    Shop->m_Phase = PELLCUSTOMISE_PHASE_STRENGTHEN;
    Shop->m_StrengthenWindowId = Windows->CreateWindow<UPellCustomizeShopStrengthen>();
    UPellCustomizeShopStrengthen* Mode = Shop->GetStrengthenWindow();
    ASSERT_NE(Mode, nullptr);
    // Both child ids are stored on the mode window, which therefore has to exist first.
    Mode->m_CandidacyListWindowId = Windows->CreateWindow<UPellCustomizeShopStrengthenCandidacyList>();
    Mode->m_EquipInfoWindowId = Windows->CreateWindow<UPellCustomizeShopStrengthenEquipInfo>();
    auto* List =
        Windows->FindWindow<UPellCustomizeShopStrengthenCandidacyList>(Mode->m_CandidacyListWindowId);
    auto* Info = Windows->FindWindow<UPellCustomizeShopStrengthenEquipInfo>(Mode->m_EquipInfoWindowId);
    ASSERT_NE(List, nullptr);
    ASSERT_NE(Info, nullptr);

    // Costs 300 (one of two materials held), 450, 800 (more than the money).
    Sheets.SetRows(t_customise_list, 52, 3);
    // Indexed by sheet row, not by place on screen. Row 0 costs 450 and needs no material, row 1
    // costs 300 but lacks one, row 2 costs 800. Each dark row thus has a single reason to be dark.
    const int32 Costs[] = {450, 300, 800};
    for (int32 Row = 0; Row < 3; ++Row)
    {
        Sheets.Poke<int32>(t_customise_list, Row, 0, (127 << 16) | Row);
        Sheets.Poke<int8>(t_customise_list, Row, 8, int8(1 + Row % 2));
        Sheets.Poke<int32>(t_customise_list, Row, 12, Costs[Row]);
        // The three material entries sit 8 bytes apart at offsets 16, 24 and 32, and -1 marks them
        // empty. Row 1 gets its first entry filled only after this loop, since the loop would
        // overwrite it.
        for (int32 M = 0; M < 3; ++M)
            Sheets.Poke<int32>(t_customise_list, Row, 16 + 8 * M, -1);
    }
    Sheets.Poke<int32>(t_customise_list, 1, 16, MATERIAL);
    // The amount needed lies 4 bytes after the material's id, in the same entry.
    Sheets.Poke<uint8>(t_customise_list, 1, 20, 2);
    // Called once the customise table is complete, so the panels are not built over half-filled
    // rows.
    List->CreatePanels();
    FPellStrengthenTarget Target;
    // The name is passed in ready made, with its level suffix, rather than looked up from the
    // equipment sheets set above.
    Target.Name = FCodes().Text(u"ロングソード+1").End();
    Target.HeroSlot = PELLSTRENGTHEN_SLOT_SUB;
    Info->OpenWithTarget(Target);
    // Ticks until both windows are open, at most 200 times, or about 6.7 seconds of game time at
    // Dt. A window that never opens ends the loop and fails the state checks below instead of
    // hanging.
    for (int32 I = 0; I < 200 && (List->GetState() != PELLWINDOW_OPEN || Info->GetState() != PELLWINDOW_OPEN);
         ++I)
        Windows->Tick(Dt);
    ASSERT_EQ(List->GetState(), PELLWINDOW_OPEN);
    ASSERT_EQ(Info->GetState(), PELLWINDOW_OPEN);
    // Dark candidates still count as shown: all three rows must be listed, not just the one that
    // can be bought.
    ASSERT_EQ(List->m_ShownRows.size(), 3u);
    PellBattle_ShootWindows(Context, GShotWidth, GShotHeight, FLinearColor(0.06f, 0.08f, 0.1f, 1.0f),
                            {List, Info}, "StrengthenCandidates.png");
}
} // namespace
