/*
 * Builds the world the shop panel tests run in and turns what a window drew back into values a
 * test can compare. Small scenes are written as text and imported in SetUp, where the talk scene
 * is swapped in through a scene opener. Shop calls pass through overrides installed once per
 * process, which answer from the static state of FShopLogicScript while bOn is set. After a frame,
 * Tiles empties the canvas into rectangles, and Numbers, Text and Sized pick digits, characters or
 * sizes out of that list.
 */
#include "Tests/Development/Src/QuorGame/Window/Shop/PellShopPanelsTestKit.h"

#include "Development/Src/QuorGame/PlanData/PlanSheetAccessors.h"
#include "Development/Src/QuorGame/Window/PellMenuData.h"

#include <cmath>
#include <cstring>

using namespace ShopScene;

namespace
{
// The talk scene of the talk-select windows and the price list's money.
std::string TalkScene()
{
    // The content of one row of list 17. An alpha of 0 or above makes Image write a colour
    // override, so this 180 x 40 plate carries its own colour at half alpha and covers the whole
    // row.
    const std::string Cell = Image(21, 0, 0, 180, 40, 0.5f) + Box(23, 10, 10, 160, 20) + Panel(18, 0, 10, 20, 20);
    return Scene("ui_talk_01",
                 Panel(26, 500, 300, 200, 130) +
                     Panel(15, 500, 300, 200, 130, List(17, 10, 10, 180, 40, 3, Cell) + Image(25, 0, 0, 200, 8)) +
                     Panel(14, 500, 300, 200, 130) + Panel(44, 900, 100, 200, 40) +
                     Panel(45, 900, 100, 200, 40,
                           Image(51, 0, 0, 40, 12) + Image(61, 0, 20, 40, 12) + Digits(53, 50, 0, 8)) +
                     Panel(55, 900, 100, 200, 40));
}

// Three sibling panels share one rectangle, and only the Loop panel holds the children, so the
// widgets belong to neither the Open nor the Close panel.
std::string CounterPanel(int32 Open, int32 Loop, int32 Close, float X, float Y, const std::string& Children)
{
    return Panel(Open, X, Y, 200, 40) + Panel(Loop, X, Y, 200, 40, Children) + Panel(Close, X, Y, 200, 40);
}

// Caption, count, separator and limit of a have-num panel.
std::string HaveNumWidgets(std::initializer_list<std::pair<int32, const char*>> Captions, int32 Count, int32 Limit)
{
    // The captions all sit at the same spot, 0,0. The count is 2 cells of 16 from x 100 and ends
    // at 132, clear of the slash at 150 and the limit at 170.
    std::string S;
    for (const auto& [Id, Name] : Captions)
        S += Label(Id, 0, 0, Name);
    return S + Digits(Count, 100, 0, 2) + Label(53, 150, 0, "lbl_slash") + Digits(Limit, 170, 0, 3);
}

std::string ShopScenes()
{
    const std::string Shop01 =
        Scene("ui_shop_01",
              CounterPanel(187, 183, 182, 800, 100,
                           Image(184, 0, 0, 40, 12) + Digits(186, 50, 0, 6) + Image(185, 150, 0, 40, 12)) +
                  CounterPanel(195, 189, 188, 800, 150, Digits(193, 0, 0, 2) + Label(194, 40, 0, "lbl_marked")) +
                  CounterPanel(63, 57, 56, 900, 20,
                               Image(2, 0, 0, 40, 12) + Digits(62, 50, 0, 8) + Image(61, 190, 0, 40, 12)) +
                  CounterPanel(164, 165, 171, 900, 600,
                               HaveNumWidgets({{51, "lbl_equip"}, {170, "lbl_acc"}, {172, "lbl_item"}}, 169, 52)));
    // The effects surround the two digits of number 46, whose cells start at x 100 and 116 with y
    // 80. Effects 2 and 5 lie above and below the left cell, 3 and 4 above and below the right
    // one, and 0 and 1 to the left and right of the number.
    const std::string Input =
        Image(54, 0, 0, 300, 8) + Label(53, 0, 20, "lbl_stock") + Digits(52, 100, 20, 3) +
        Label(51, 0, 40, "lbl_held") + Digits(50, 100, 40, 3) + Digits(49, 100, 60, 6) + Image(48, 0, 80, 30, 6) +
        Image(47, 0, 90, 30, 6) + Digits(46, 100, 80, 2) + Vfx(3, 116, 64, 16, 16) + Vfx(4, 116, 96, 16, 16) +
        Vfx(2, 100, 64, 16, 16) + Vfx(5, 100, 96, 16, 16) + Vfx(0, 80, 80, 16, 16) + Vfx(1, 136, 80, 16, 16) +
        Image(36, 0, 120, 40, 6) + Digits(35, 100, 120, 6) + Image(34, 0, 130, 40, 6) + Box(114, 0, 140);
    const std::string Shop04 = Scene("ui_shop_04", Panel(55, 400, 300, 300, 170) +
                                                       Panel(30, 400, 300, 300, 170, Input) +
                                                       Panel(29, 400, 300, 300, 170));
    const std::string Custom01 =
        Scene("ui_custom_01", CounterPanel(63, 1, 56, 900, 20,
                                           Image(2, 0, 0, 40, 12) + Image(3, 190, 0, 40, 12) + Digits(4, 50, 0, 8)));
    const std::string Custom02 =
        Scene("ui_custom_02", CounterPanel(162, 160, 163, 900, 600, HaveNumWidgets({{51, "lbl_equip"}}, 157, 52)));
    // One text serves two scenes, ui_custom_03 and ui_custom_04, so a change here reaches both.
    const std::string CreateLike = CounterPanel(
        162, 160, 163, 900, 600, HaveNumWidgets({{51, "lbl_equip"}, {70, "lbl_acc"}, {172, "lbl_item"}}, 157, 32));
    return Shop01 + Shop04 + Custom01 + Custom02 + Scene("ui_custom_03", CreateLike) +
           Scene("ui_custom_04", CreateLike);
}

// Set in SetUp and cleared in TearDown. While it is null, SwapTalkScene hands every scene back as
// loaded.
UUIScene* GTalkFixture = nullptr;

// The talk scene of the game's content gives way to the fixture's.
UUIScene* SwapTalkScene(UUIScene* Loaded)
{
    if (Loaded && GTalkFixture && Loaded->GetName() == FString(TEXT("ui_talk_01")))
        return GTalkFixture;
    return Loaded;
}

UTexture2D* MakeTexture(const TCHAR* Name, uint32 Size)
{
    // The package and name must match the references in the scene text, such as SHOPTEST.tx_plate.
    // Four bytes of 255 per texel give an opaque white texture, 64 bytes for size 4.
    auto* Texture = ConstructObject<UTexture2D>(UTexture2D::StaticClass(), CreatePackage(TEXT("SHOPTEST")),
                                                FName(Name));
    Texture->Init(Size, Size, TArray<uint8>(size_t(Size) * Size * 4, 255), false);
    Texture->UpdateResource();
    return Texture;
}

int32 SetMoneyRow(int32 Money)
{
    // Writes the first four bytes of row 0, the place SetMoney pokes, so scripted payments and the
    // test's own setting share one value. The row has to exist already, which SetUp arranges.
    int32* Row = static_cast<int32*>(PlanSheet_GetRow_t_party_common(0));
    *Row = Money;
    return Money;
}
int32 GetMoneyRow()
{
    return *static_cast<const int32*>(PlanSheet_GetRow_t_party_common(0));
}
} // namespace

void FShopLogicScript::Install()
{
    using S = FShopLogicScript;
    // Each override checks bOn first and otherwise passes its arguments to the function of the
    // same name. The lambdas capture nothing, so all they remember lives in the script's static
    // members.
    BattleFunction_Override(1, "ShopScript_CountItemNum", [](const int32* A) -> int32 {
        if (!S::bOn)
            return ShopScript_CountItemNum(A[0]);
        // Reads go to a list of their own, which keeps Calls to the actions. Looking up a key the
        // test never stocked answers 0 and adds that key to Held.
        S::CountReads.push_back(A[0]);
        return S::Held[A[0]];
    });
    BattleFunction_Override(1, "ShopScript_DecMoney", [](const int32* A) -> int32 {
        if (!S::bOn)
            return ShopScript_DecMoney(A[0]);
        // Logged before the refusal check, so a refused payment is recorded too. With money 1000,
        // DecMoney(300) leaves 700, but with Refuse at 5 it returns 5 and the money stays 1000.
        // Refuse keeps its value until the test or Reset changes it.
        S::Log("DecMoney", {A[0]});
        if (S::Refuse != 0)
            return S::Refuse;
        SetMoneyRow(GetMoneyRow() - A[0]);
        return 0;
    });
    BattleFunction_Override(1, "ShopScript_AddMoney", [](const int32* A) -> int32 {
        if (!S::bOn)
            return ShopScript_AddMoney(A[0]);
        S::Log("AddMoney", {A[0]});
        SetMoneyRow(GetMoneyRow() + A[0]);
        return 0;
    });
    BattleFunction_Override(3, "ShopScript_AddItem", [](const int32* A) -> int32 {
        if (!S::bOn)
            return ShopScript_AddItem(A[0], A[1], A[2]);
        S::Log("AddItem", {A[0], A[1], A[2]});
        // The second argument is the amount added to the stock under the first; the third is only
        // logged.
        S::Held[A[0]] += A[1];
        return 0;
    });
    BattleFunction_Override(2, "Script_ShopTrade_BuyTradeItem", [](const int32* A) -> int32 {
        if (!S::bOn)
            return Script_ShopTrade_BuyTradeItem(A[0], A[1]);
        // Only records the trade: neither the money nor Held changes, so a test checks it through
        // Calls.
        S::Log("BuyTradeItem", {A[0], A[1]});
        return 0;
    });
    BattleFunction_Override(3, "ShopScript_DelItem_TradeCome", [](const int32* A) -> int32 {
        if (!S::bOn)
            return ShopScript_DelItem_TradeCome(A[0], A[1], A[2]);
        S::Log("DelItemTradeCome", {A[0], A[1], A[2]});
        return S::TradeComeAnswer;
    });
    BattleFunction_Override(3, "Script_EquipCheckBeforeGet", [](const int32* A) -> int32 {
        if (!S::bOn)
            return Script_EquipCheckBeforeGet(A[0], A[1], A[2]);
        // Looks up by the third argument, with find rather than the index operator, because an
        // unlisted item must answer -1 and not a freshly inserted 0.
        const auto Found = S::Wearable.find(A[2]);
        return Found == S::Wearable.end() ? -1 : Found->second;
    });
}

namespace
{
// Runs Install during static initialisation. Install returns nothing, so the comma operator
// supplies the value for the constant.
const bool GShopLogicInstalled = (FShopLogicScript::Install(), true);
} // namespace

void FPellShopPanelsTest::SetUp()
{
    FPellCommonWindowTest::SetUp();
    (void)GShopLogicInstalled;
    // The script's members are static and outlive a test, so leftovers are cleared first. Reset
    // leaves bOn alone, which is why it is switched separately here and in TearDown.
    FShopLogicScript::Reset();
    FShopLogicScript::bOn = true;
    MakeTexture(TEXT("tx_plate"), 4);
    MakeTexture(TEXT("tx_digits"), 64);
    // Creates a bare object only where none of that name is found, so skins already present are
    // kept.
    for (const TCHAR* Skin : {TEXT("me1v_window_plate01c"), TEXT("me1v_window_plate02c")})
        if (!StaticFindObject(UTexture2D::StaticClass(), CreatePackage(TEXT("MENU_9000_00_INTER")), Skin))
            ConstructObject<UTexture2D>(UTexture2D::StaticClass(), CreatePackage(TEXT("MENU_9000_00_INTER")),
                                        FName(Skin));
    for (const TCHAR* Arrow : {TEXT("ui_arrow_up_011"), TEXT("ui_arrow_down_011"), TEXT("ui_arrow_side_011"),
                               TEXT("ui_arrow_side_012")})
        if (!StaticFindObject(UParticleSystem::StaticClass(), CreatePackage(TEXT("MENU_9000_00_INTER")), Arrow))
            ConstructObject<UParticleSystem>(UParticleSystem::StaticClass(), CreatePackage(TEXT("MENU_9000_00_INTER")),
                                             FName(Arrow));

    TArray<UUIScene*> Scenes;
    FString Error;
    ASSERT_TRUE(UUIScene::ImportScenesText(FString::FromUtf8(TalkScene()), TEXT("SHOPTEST_TALK"), Scenes, Error))
        << Error.ToUtf8();
    // The text holds a single scene, so the first result is the talk scene. The pointer is set
    // before the opener that reads it is installed.
    GTalkFixture = Scenes.front();
    FPellMenuResources::SetSceneOpener(&SwapTalkScene);
    ImportScenes("MENU_0050_00", ShopScenes().c_str());

    // The arguments are row bytes, then row count. 128 bytes leave room for the totals that
    // SetTotals writes at offsets 48 and 64.
    Sheets.SetRows(QuorPlanSheet::t_party_common, 64, 1);
    Sheets.SetRows(QuorPlanSheet::t_system_work, 128, 1);
    auto Word = [](const char16_t* Text) { return PellMessage_FromString(Text); };
    SheetRows(QuorPlanSheet::word_menu_misc,
              {{TEXT("lbl_equip"), Word(u"EQ")}, {TEXT("lbl_acc"), Word(u"AC")}, {TEXT("lbl_item"), Word(u"IT")},
               {TEXT("lbl_slash"), Word(u"/")}, {TEXT("lbl_marked"), Word(u"MK")}, {TEXT("lbl_stock"), Word(u"ST")},
               {TEXT("lbl_held"), Word(u"HD")}});
    SheetRows(QuorPlanSheet::word_menu_command,
              {{TEXT("confirm_yes"), Word(u"Y")}, {TEXT("confirm_no"), Word(u"N")},
               {TEXT("ks_shop_buy_decide"), Word(u"BUY")}, {TEXT("ks_shop_sell_decide"), Word(u"SELL")}});
}

void FPellShopPanelsTest::TearDown()
{
    // The overrides stay installed after the test, so clearing this flag is what sends later calls
    // back to the party logic.
    FShopLogicScript::bOn = false;
    FPellMenuResources::SetSceneOpener(nullptr);
    GTalkFixture = nullptr;
    FPellCommonWindowTest::TearDown();
}

// Reading also clears: each call returns only what was drawn since the last one, and a caller may
// call it just to discard earlier drawing. Every four vertices are taken as one tile, with its
// bounds from their extremes and its colour from the first. A batch of 10 vertices gives two tiles
// and the last two vertices are ignored.
std::vector<FPellShopPanelsTest::FTile> FPellShopPanelsTest::Tiles()
{
    std::vector<FTile> Out;
    for (const FCanvas::FBatch& Batch : Canvas->GetPendingBatches())
        for (size_t I = 0; I + 3 < Batch.Vertices.size(); I += 4)
        {
            float MinX = 1e9f, MinY = 1e9f, MaxX = -1e9f, MaxY = -1e9f, MinU = 1e9f, MinV = 1e9f;
            for (size_t J = I; J < I + 4; ++J)
            {
                const auto& P = Batch.Vertices[J];
                MinX = std::min(MinX, P.Position.X);
                MinY = std::min(MinY, P.Position.Y);
                MaxX = std::max(MaxX, P.Position.X);
                MaxY = std::max(MaxY, P.Position.Y);
                MinU = std::min(MinU, P.TextureCoordinate.X);
                MinV = std::min(MinV, P.TextureCoordinate.Y);
            }
            Out.push_back({MinX, MinY, MaxX - MinX, MaxY - MinY, Batch.Vertices[I].Color, MinU, MinV});
        }
    // A fresh canvas drops the pending batches; without it the next call would return these tiles
    // again.
    Canvas = std::make_unique<FCanvas>(&Target);
    return Out;
}

std::vector<std::string> FPellShopPanelsTest::Numbers(const std::vector<FTile>& Drawn)
{
    std::vector<std::string> Out;
    const FTile* Last = nullptr;
    for (const FTile& T : Drawn)
    {
        if (std::fabs(T.W - 16.0f) > 0.01f || std::fabs(T.H - 16.0f) > 0.01f)
            continue;
        // The strip is 4 x 4 cells, so a cell spans 0.25 of the texture. U 0.25 and V 0.5 give 1 +
        // 4 * 2 = 9, the digit 9; cells from 10 up read as a minus sign.
        const int32 Glyph = int32(std::lround(T.U * 4.0f)) + 4 * int32(std::lround(T.V * 4.0f));
        const char C = Glyph < 10 ? char('0' + Glyph) : '-';
        // A tile continues the number only on the same line and exactly 16 to the right of the
        // last digit. Tiles at x 50 and 66 join, while one at 100 starts a new string. The first
        // digit always starts one, so Out.back() is valid.
        if (!Last || std::fabs(T.Y - Last->Y) > 0.01f || std::fabs(T.X - Last->X - 16.0f) > 0.01f)
            Out.emplace_back();
        Out.back() += C;
        Last = &T;
    }
    return Out;
}

// Picks tiles 20 high and 10 or 4 wide and takes the character code from the left texture edge, so
// U of 65/256 reads as A. Labels follow each other in drawing order with nothing between them.
std::u16string FPellShopPanelsTest::Text(const std::vector<FTile>& Drawn)
{
    std::u16string Out;
    for (const FTile& T : Drawn)
        if (std::fabs(T.H - 20.0f) < 0.01f && (std::fabs(T.W - 10.0f) < 0.01f || std::fabs(T.W - 4.0f) < 0.01f))
            Out.push_back(TCHAR(std::lround(T.U * 256.0f)));
    return Out;
}

std::vector<FPellShopPanelsTest::FTile> FPellShopPanelsTest::Sized(const std::vector<FTile>& Drawn, float W, float H)
{
    std::vector<FTile> Out;
    for (const FTile& T : Drawn)
        if (std::fabs(T.W - W) < 0.01f && std::fabs(T.H - H) < 0.01f)
            Out.push_back(T);
    return Out;
}

void FPellShopPanelsTest::AddMenuSounds()
{
    ASSERT_TRUE(PellTest_AddSystemSounds()) << "the system sound list";
    // The residents are loaded after the sounds are added, and the count then confirms that all
    // 300 are there.
    Menu->Resources.LoadResidents();
    ASSERT_EQ(Menu->Resources.GetSystemSoundCount(), 300);
}
