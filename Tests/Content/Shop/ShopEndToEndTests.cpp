// The shop as a person uses it, headless: the test map TST_0030's level
// joins a world with the local player of the content's game ini and key
// setting, the game's managers started by the game info on the main map
// (Japanese), the game tree's packages, UI scenes, fonts, plan data and
// sounds. The level's sequence opens the shop SHOP_TST_01 through its shop
// action; keys replayed through the pad replay buy and sell, and leave. The
// frames of the preview, the number input, the marked sale and a keeper's
// line are compared with fixtures and written for a person to look at; what
// the trades changed is read in the party's records afterwards.
#include "Development/Src/QuorGame/Battle/Party/PartyItems.h"
#include "Development/Src/QuorGame/Battle/Party/SystemWork.h"
#include "Development/Src/QuorGame/Battle/Party/TradeStock.h"
#include "Development/Src/QuorGame/Field/Manager/QuorField.h"
#include "Development/Src/QuorGame/Field/Manager/QuorFieldPlayerStart.h"
#include "Development/Src/QuorGame/Kismet/PellMenuActions.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleLaterWindows.h"
#include "Development/Src/QuorGame/Window/PellPauseMenu.h"
#include "Development/Src/QuorGame/Window/PellUIVFXActor.h"
#include "Development/Src/QuorGame/Window/Shop/PellHaveNumPanels.h"
#include "Development/Src/QuorGame/Window/Shop/PellShopCategoryTabWindow.h"
#include "Development/Src/QuorGame/Window/Shop/PellShopCounters.h"
#include "Development/Src/QuorGame/Window/Shop/PellShopData.h"
#include "Development/Src/QuorGame/Window/Shop/PellShopKeySignal.h"
#include "Development/Src/QuorGame/Window/Shop/PellShopListWindow.h"
#include "Development/Src/QuorGame/Window/Shop/PellShopMenuController.h"
#include "Development/Src/QuorGame/Window/Shop/PellShopNumInputWindow.h"
#include "Development/Src/QuorGame/Window/Shop/PellShopTalkWindows.h"
#include "Development/Src/QuorGame/Window/Shop/PellShopTopWindow.h"
#include "Development/Src/QuorGame/Window/Shop/PellTalkSelectWindows.h"
#include "Development/Src/QuorGame/Script/BuiltinState.h"
#include "Platform/Engine/Sequence.h"
#include "QuorGame/Inc/QuorPlanDataHead.h"
#include "Tests/Content/Menu/MenuWalkTestKit.h"
#include "Tests/Content/ShopWalkSupport.h"
#include "Tests/Support/ImageTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace
{
using ShopWalk::Key;
// The goods of SHOP_TST_01 and what the party brings along.
const int32 Sword = Key(QuorPlanSheet::equipment_data, 0);
const int32 Buckler = Key(QuorPlanSheet::equipment_data, 2);
const int32 Ring = Key(QuorPlanSheet::equipment_data, 3);
const int32 Potion = Key(QuorPlanSheet::item_dougu, 0);
const int32 Fang = Key(QuorPlanSheet::item_material, 0);
const int32 MonsterPart = Key(QuorPlanSheet::item_mons, 0);
constexpr int32 StartMoney = 5000;
constexpr int32 FangsBrought = 4;
// Prices of the content: bought potions 50 and the sword 1200; sold
// potions 10 and fangs 20.
constexpr int32 PotionPrice = 50, SwordPrice = 1200, PotionSale = 10, FangSale = 20;

// The sheets a trade changes.
const std::vector<int32> TradeSheets = {
    QuorPlanSheet::t_party_common,           QuorPlanSheet::t_party_item,
    QuorPlanSheet::t_party_equipment_weapon, QuorPlanSheet::t_party_equipment_accessory,
    QuorPlanSheet::t_shop_trade_stock,       QuorPlanSheet::t_system_work};

class ShopEndToEnd : public FMenuWalkTest
{
protected:
    ShopEndToEnd() : FMenuWalkTest(66) {}

    void SetUp() override
    {
        EnterWalkTree();
        CopyMaps({"TST_0030_MP0"});
        // The windows are made by class, the map's objects by their class names.
        for (UClass* C : {UPellShopMenu::StaticClass(),
                          UPellShopTopWindow::StaticClass(),
                          UPellShopListWindow::StaticClass(),
                          UPellShopNumInputWindow::StaticClass(),
                          UPellShopTalkWindow::StaticClass(),
                          UPellShopTalkCharaNameWindow::StaticClass(),
                          UPellShopTalkSelectWindow::StaticClass(),
                          UPellShopCategoryTabWindow::StaticClass(),
                          UPellShopHierarchyWindow::StaticClass(),
                          UPellShopHaveMoneyWindow::StaticClass(),
                          UPellShopCollectNum::StaticClass(),
                          UPellShopCollectMoney::StaticClass(),
                          UPellShopHaveNum::StaticClass(),
                          UPellShopKeySignal::StaticClass(),
                          UPellSubMenuMask::StaticClass(),
                          UPellCursor2D::StaticClass(),
                          USequence::StaticClass(),
                          USeqEvent_LevelLoaded::StaticClass(),
                          UPellSeqAct_Shop::StaticClass(),
                          AQuorFieldPlayerStart::StaticClass()})
            (void)C;
        ASSERT_NO_FATAL_FAILURE(StartWalkGame());
        SavedServices = ShopWalk::UseFieldWork();
        // The party comes with money and beast fangs; the monster parts it
        // sold before opened the material trade (3 fangs at a time).
        ASSERT_EQ(Script_CheckMoney(), 0);
        ShopScript_AddMoney(StartMoney);
        ShopScript_AddItem(Fang, FangsBrought, 0);
        ShopTrade_GetSozaiExp(MonsterPart, 5);
        ASSERT_EQ(ShopTrade_GetStock(0), 3) << "the material trade is open";
        ASSERT_EQ(ShopTrade_GetSetFlag(1), 0) << "the shield trade is not";
        TextsBefore = CountTexts();
    }
    void TearDown() override
    {
        Builtin_GetServices() = SavedServices;
        EndWalk();
    }

    static FQuorPlanDatat_system_workSt& Work()
    {
        return *static_cast<FQuorPlanDatat_system_workSt*>(PlanSheet_GetRow(QuorPlanSheet::t_system_work, 0));
    }
    static FQuorPlanDatat_party_equipment_weaponSt& WeaponRow(int32 Row) { return ShopWalk::WeaponRow(Row); }
    static std::map<int32, std::vector<uint8>> SheetBytes() { return ShopWalk::SheetBytes(TradeSheets); }
    static int32 CountTexts() { return ShopWalk::CountTexts(); }
    static int32 CountEffects() { return ShopWalk::CountEffects(); }
    int32 CountShopWindows() const
    {
        int32 Count = 0;
        for (UPellWindow* Window : Windows->Windows)
            for (UClass* C :
                 {UPellShopTopWindow::StaticClass(), UPellShopListWindow::StaticClass(),
                  UPellShopNumInputWindow::StaticClass(), UPellShopTalkWindow::StaticClass(),
                  UPellShopTalkCharaNameWindow::StaticClass(), UPellShopTalkSelectWindow::StaticClass(),
                  UPellShopCategoryTabWindow::StaticClass(), UPellShopHierarchyWindow::StaticClass(),
                  UPellShopHaveMoneyWindow::StaticClass(), UPellShopCollectNum::StaticClass(),
                  UPellShopCollectMoney::StaticClass(), UPellShopHaveNum::StaticClass(),
                  UPellShopKeySignal::StaticClass(), UPellSubMenuMask::StaticClass()})
                Count += Window && Window->IsA(C);
        return Count;
    }

    // The level's shop action (null unless there is exactly one).
    static UPellSeqAct_Shop* ShopAction() { return ShopWalk::OnlyObject<UPellSeqAct_Shop>(); }
    UPellShopMenu* Shop() const { return PellShop_GetMenu(); }
    UPellShopListWindow* List() const { return Shop() ? Shop()->GetListWindow() : nullptr; }
    // The row of "msg_shop_talk_help" the keeper says now.
    int32 LineSaid() const
    {
        const UPellShopTalkWindow* Talk = Shop() ? Shop()->GetTalkWindow() : nullptr;
        return Talk ? Talk->MessageRow : -1;
    }
    // The row the shop's line table holds at Byte.
    int32 Line(int32 Byte) const { return PellShop_GetLine(TEXT("SHOP_TST_01"), Byte); }

    // The level joins the world; its action opens the shop, whose top
    // window comes up with the buy list behind it. The player's keys are
    // those of the content's key setting.
    void EnterShop()
    {
        RunFrame(); // the controller's input is made in its first tick
        ASSERT_NE(Cast<UQuorPlayerInput>(Controller->PlayerInput), nullptr);
        Decide = KeyOf("Enter", PELLKEY_DECIDE);
        Cancel = KeyOf("BackSpace", PELLKEY_CANCEL);
        Up = KeyOf("Up", PELLKEY_UP);
        Down = KeyOf("Down", PELLKEY_DOWN);
        Right = KeyOf("Right", 31);
        Mark = KeyOf("X", 39);
        ASSERT_FALSE(Decide.empty() || Cancel.empty() || Up.empty() || Down.empty() || Right.empty() ||
                     Mark.empty());
        EnterLevel("TST_0030_MP0");
        if (HasFatalFailure())
            return;
        RunFrame();
        ASSERT_NE(Shop(), nullptr) << "the level's shop action opened the shop";
        ASSERT_NE(ShopAction(), nullptr);
        EXPECT_EQ(ShopAction()->ShopName.ToUtf8(), "SHOP_TST_01");
        EXPECT_TRUE(ShopAction()->bActive) << "the action waits for the player";
        EXPECT_EQ(Shop()->m_ShopName.ToUtf8(), "SHOP_TST_01");
        ASSERT_TRUE(RunUntil(
            [&] { return Shop()->GetTopWindow() && Shop()->GetTopWindow()->GetState() == PELLWINDOW_OPEN; },
            60));
        ASSERT_NE(List(), nullptr) << "the preview";
        EXPECT_TRUE(List()->HasListFlag(PELLSHOPLIST_PREVIEW));
        for (int32 I = 0; I < 20; ++I)
            RunFrame();
    }
    // Decide on the top window's row (0 buy, 1 sell): the list takes the keys.
    void EnterMode(int32 Row)
    {
        UPellShopTopWindow* Top = Shop()->GetTopWindow();
        ASSERT_NE(Top, nullptr);
        while (Top->Cursor != Row)
        {
            const int32 Before = Top->Cursor;
            Step(Row > Top->Cursor ? Down : Up, 8);
            ASSERT_NE(Top->Cursor, Before) << "the top window's cursor moves";
        }
        Step(Decide, 8);
        ASSERT_TRUE(RunUntil(
            [&]
            {
                return List() && !List()->HasListFlag(PELLSHOPLIST_PREVIEW) &&
                       List()->GetState() == PELLWINDOW_OPEN && List()->IsInputEnabled();
            },
            90));
        EXPECT_EQ(Shop()->m_Mode, Row == 0 ? PELLSHOP_MODE_BUY : PELLSHOP_MODE_SELL);
        for (int32 I = 0; I < 10; ++I)
            RunFrame();
    }
    // The list's cursor moved onto the entry of ItemKey.
    void PointAt(int32 ItemKey)
    {
        UPellShopListWindow* L = List();
        ASSERT_NE(L, nullptr);
        int32 Index = -1;
        for (int32 I = 0; I < int32(L->m_ShownEntries.size()); ++I)
            if (L->m_ShownEntries[size_t(I)].ItemKey == ItemKey)
                Index = I;
        ASSERT_GE(Index, 0) << "the list shows " << std::hex << ItemKey;
        for (int32 I = 0; I < 20 && L->Cursor != Index; ++I)
            Step(L->Cursor < Index ? Down : Up, 5);
        ASSERT_EQ(L->Cursor, Index);
        ASSERT_EQ(L->GetCursorEntry()->ItemKey, ItemKey);
    }
    // The category tab stepped right to Category (sell mode lists one kind
    // of goods a tab).
    void ShowCategory(uint8 Category)
    {
        for (int32 I = 0; I < 8 && List()->m_Category != Category; ++I)
            Step(Right, 5);
        ASSERT_EQ(List()->m_Category, Category);
    }
    UPellShopNumInputWindow* OpenNumberInput()
    {
        Step(Decide, 4);
        UPellShopNumInputWindow* Input = Shop()->GetNumInputWindow();
        EXPECT_NE(Input, nullptr) << "the number input";
        if (!Input || !RunUntil([&] { return Input->GetState() == PELLWINDOW_OPEN; }, 60))
            return nullptr;
        return Input;
    }
    UPellShopTalkSelectWindow* OpenedQuestion()
    {
        UPellShopTalkSelectWindow* Question = Shop()->GetTalkSelectWindow();
        EXPECT_NE(Question, nullptr) << "the question";
        if (!Question || !RunUntil([&] { return Question->GetState() == PELLWINDOW_OPEN; }, 60))
            return nullptr;
        for (int32 I = 0; I < 10; ++I)
            RunFrame();
        return Question;
    }
    // Cancel back to the top window, cancel again; the action closes the shop.
    void Leave()
    {
        if (List() && !List()->HasListFlag(PELLSHOPLIST_PREVIEW))
        {
            Step(Cancel, 4);
            ASSERT_TRUE(RunUntil(
                [&]
                { return Shop()->GetTopWindow() && Shop()->GetTopWindow()->GetState() == PELLWINDOW_OPEN; },
                90));
        }
        Step(Cancel, 4);
        ASSERT_TRUE(RunUntil([&] { return Menus->GetShopMenu() == nullptr; }, 120)) << "the shop closed";
        for (int32 I = 0; I < 30; ++I)
            RunFrame();
    }

    FBuiltinServices SavedServices;
    std::string Decide, Cancel, Up, Down, Right, Mark;
    int32 TextsBefore = 0;
};

// Three potions, the sword without wearing it, then the fangs and the
// potions sold together; the party's money, stores, the weapon's store row,
// the trade stock and the totals follow, and the shop leaves nothing behind.
TEST_F(ShopEndToEnd, ThePlayerBuysSellsAndLeavesAndTheRecordsFollow)
{
    FImageTestContext Context(ViewX, ViewY);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    const int32 EffectsBefore = CountEffects();
    const int32 SpentBefore = Work().km_money_spent_total, EarnedBefore = Work().km_money_earned_total;
    ASSERT_EQ(WeaponRow(0).km_globalkey, -1) << "the weapon store has a free row";

    ASSERT_NO_FATAL_FAILURE(EnterShop());
    EXPECT_EQ(LineSaid(), Line(PELLSHOP_LINE_NEW_GOODS)) << "the material trade is new";
    std::vector<int32> Goods;
    for (const FPellShopListEntry& E : List()->m_AllEntries)
        Goods.push_back(E.ItemKey);
    // The shop's goods and, behind them, the open material trade and the
    // shield trade not yet open.
    EXPECT_EQ(Goods, (std::vector<int32>{Sword, Buckler, Ring, Potion, Fang, Buckler, Fang}));
    CheckPicture(Context, "ShopPreview.png");

    // Three potions.
    ASSERT_NO_FATAL_FAILURE(EnterMode(0));
    ASSERT_FALSE(List()->m_ShownEntries.empty());
    EXPECT_TRUE(List()->m_ShownEntries[0].IsTradeGoods()) << "the open trade leads the list";
    // The hero wears the sword: buying it asks whether to wear it now.
    EXPECT_TRUE(PellShop_CanHeroEquip(PELLSHOP_KIND_WEAPON, Sword));
    EXPECT_EQ(LineSaid(), Line(PELLSHOP_LINE_TRADE_IN_STOCK));
    ASSERT_NO_FATAL_FAILURE(PointAt(Potion));
    EXPECT_EQ(List()->GetCursorEntry()->Price, PotionPrice);
    UPellShopNumInputWindow* Input = OpenNumberInput();
    ASSERT_NE(Input, nullptr);
    EXPECT_EQ(LineSaid(), Line(PELLSHOP_LINE_NUM_OTHER_BUY));
    Step(Up, 5);
    Step(Up, 5);
    ASSERT_EQ(Input->m_Count, 3);
    for (int32 I = 0; I < 10; ++I)
        RunFrame();
    CheckPicture(Context, "ShopNumberInput.png");
    Step(Decide, 8);
    EXPECT_EQ(Shop()->GetNumInputWindow(), nullptr);
    EXPECT_EQ(ShopScript_CountItemNum(Potion), 3);
    EXPECT_EQ(Script_CheckMoney(), StartMoney - 3 * PotionPrice);

    // The sword: the hero can wear it, and the keeper asks; no.
    ASSERT_TRUE(RunUntil([&] { return List()->IsInputEnabled(); }, 30));
    ASSERT_NO_FATAL_FAILURE(PointAt(Sword));
    EXPECT_EQ(List()->GetCursorEntry()->Price, SwordPrice);
    Input = OpenNumberInput();
    ASSERT_NE(Input, nullptr);
    EXPECT_EQ(LineSaid(), Line(PELLSHOP_LINE_NUM_EQUIP_BUY));
    Step(Decide, 4);
    UPellShopTalkSelectWindow* Question = OpenedQuestion();
    ASSERT_NE(Question, nullptr);
    EXPECT_EQ(LineSaid(), Line(PELLSHOP_LINE_EQUIP_QUESTION));
    EXPECT_EQ(WeaponRow(0).km_globalkey, Sword) << "bought before the question";
    CheckPicture(Context, "ShopEquipQuestion.png");
    Step(Down, 5);
    Step(Decide, 8);
    ASSERT_TRUE(
        RunUntil([&] { return Shop()->GetTalkSelectWindow() == nullptr && List()->IsInputEnabled(); }, 60));
    EXPECT_EQ(Shop()->m_TradedCount, 1);
    EXPECT_EQ(Script_CheckMoney(), StartMoney - 3 * PotionPrice - SwordPrice);
    for (int32 I = 0; I < 20; ++I)
        RunFrame();
    EXPECT_EQ(LineSaid(), Line(PELLSHOP_LINE_BUY_AFTER_TRADE));
    CheckPicture(Context, "ShopKeeperLine.png");

    // Back to the top window, which remembers buy; then sell.
    Step(Cancel, 4);
    ASSERT_TRUE(RunUntil(
        [&] { return Shop()->GetTopWindow() && Shop()->GetTopWindow()->GetState() == PELLWINDOW_OPEN; }, 90));
    EXPECT_EQ(Shop()->GetTopWindow()->Cursor, 0);
    ASSERT_NO_FATAL_FAILURE(EnterMode(1));
    EXPECT_EQ(LineSaid(), Line(PELLSHOP_LINE_SELL));

    // Mark the potions and, on the next tab, the fangs; sell them together.
    EXPECT_EQ(List()->m_Category, 1) << "the weapons tab first";
    ASSERT_NO_FATAL_FAILURE(ShowCategory(4));
    ASSERT_NO_FATAL_FAILURE(PointAt(Potion));
    EXPECT_EQ(List()->GetCursorEntry()->Price, PotionSale);
    Step(Mark, 5);
    EXPECT_TRUE(List()->HasListFlag(PELLSHOPLIST_MARKING));
    EXPECT_EQ(LineSaid(), Line(PELLSHOP_LINE_MARKING));
    ASSERT_NO_FATAL_FAILURE(ShowCategory(5));
    ASSERT_NO_FATAL_FAILURE(PointAt(Fang));
    EXPECT_EQ(List()->GetCursorEntry()->Price, FangSale);
    Step(Mark, 5);
    int32 Marked = 0;
    for (const FPellShopListEntry& E : List()->m_AllEntries)
        Marked += E.IsMarked();
    EXPECT_EQ(Marked, 2);
    constexpr int32 SaleTotal = FangsBrought * FangSale + 3 * PotionSale;
    Step(Decide, 4);
    Question = OpenedQuestion();
    ASSERT_NE(Question, nullptr);
    EXPECT_EQ(LineSaid(), Line(PELLSHOP_LINE_SELL_MARKED));
    EXPECT_EQ(Menus->MatomeKingaku, SaleTotal);
    EXPECT_EQ(Question->Cursor, 1) << "the question starts on no";
    CheckPicture(Context, "ShopMarkedSale.png");
    Step(Up, 5);
    Step(Decide, 8);
    ASSERT_TRUE(RunUntil([&] { return Shop()->GetTalkSelectWindow() == nullptr; }, 60));
    for (int32 I = 0; I < 10; ++I)
        RunFrame();
    EXPECT_FALSE(List()->HasListFlag(PELLSHOPLIST_MARKING));
    std::vector<int32> Left;
    for (const FPellShopListEntry& E : List()->m_AllEntries)
        Left.push_back(E.ItemKey);
    EXPECT_EQ(Left, std::vector<int32>{Sword}) << "only the sword is left to sell";

    ASSERT_NO_FATAL_FAILURE(Leave());
    EXPECT_EQ(Menus->GetShopMenuState(), -2);
    ASSERT_NE(ShopAction(), nullptr);
    EXPECT_FALSE(ShopAction()->bActive) << "the level's shop action has ended";
    EXPECT_EQ(CountShopWindows(), 0) << "no shop window remains";
    EXPECT_EQ(CountTexts(), TextsBefore) << "no shop text remains";
    EXPECT_EQ(CountEffects(), EffectsBefore) << "no shop effect remains";

    constexpr int32 Spent = 3 * PotionPrice + SwordPrice;
    EXPECT_EQ(Script_CheckMoney(), StartMoney - Spent + SaleTotal);
    EXPECT_EQ(ShopScript_CountItemNum(Potion), 0);
    EXPECT_EQ(ShopScript_CountItemNum(Fang), 0);
    EXPECT_EQ(WeaponRow(0).km_globalkey, Sword);
    EXPECT_EQ(WeaponRow(0).km_level, 0);
    EXPECT_EQ(ShopTrade_GetStock(0), 3) << "the material trade kept its stock";
    EXPECT_EQ(ShopTrade_GetStock(1), 0);
    EXPECT_EQ(Work().km_money_spent_total, SpentBefore + Spent);
    EXPECT_EQ(Work().km_money_earned_total, EarnedBefore + SaleTotal);
}

// Cancelled at the number input and at the sale question: the shop's sheets
// are as they were, byte for byte.
TEST_F(ShopEndToEnd, ACancelledNumberInputAndSaleQuestionChangeNothing)
{
    FImageTestContext Context(ViewX, ViewY);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    // The open trade seen before: the list's cursor on new trade goods
    // clears their new flag, which is no trade.
    ShopTrade_SetOffNewFlag_Raw(0);
    const auto Before = SheetBytes();
    ASSERT_NO_FATAL_FAILURE(EnterShop());

    ASSERT_NO_FATAL_FAILURE(EnterMode(0));
    ASSERT_NO_FATAL_FAILURE(PointAt(Potion));
    UPellShopNumInputWindow* Input = OpenNumberInput();
    ASSERT_NE(Input, nullptr);
    Step(Up, 5);
    EXPECT_EQ(Input->m_Count, 2);
    Step(Cancel, 8);
    EXPECT_EQ(Shop()->GetNumInputWindow(), nullptr);
    ASSERT_TRUE(RunUntil([&] { return List()->IsInputEnabled(); }, 30));
    EXPECT_EQ(Script_CheckMoney(), StartMoney);

    Step(Cancel, 4);
    ASSERT_TRUE(RunUntil(
        [&] { return Shop()->GetTopWindow() && Shop()->GetTopWindow()->GetState() == PELLWINDOW_OPEN; }, 90));
    ASSERT_NO_FATAL_FAILURE(EnterMode(1));
    ASSERT_NO_FATAL_FAILURE(ShowCategory(5));
    ASSERT_NO_FATAL_FAILURE(PointAt(Fang));
    Step(Mark, 5);
    Step(Decide, 4);
    ASSERT_NE(OpenedQuestion(), nullptr);
    Step(Decide, 8); // on no
    ASSERT_TRUE(RunUntil([&] { return Shop()->GetTalkSelectWindow() == nullptr; }, 60));
    ASSERT_NE(List(), nullptr);
    EXPECT_FALSE(List()->HasListFlag(PELLSHOPLIST_MARKING)) << "no leaves the marking";
    for (const FPellShopListEntry& E : List()->m_AllEntries)
        EXPECT_FALSE(E.IsMarked());
    ASSERT_NO_FATAL_FAILURE(Leave());

    const auto After = SheetBytes();
    for (int32 Sheet : TradeSheets)
        EXPECT_TRUE(Before.at(Sheet) == After.at(Sheet))
            << GQuorPlanData->Sheets[size_t(Sheet)].Name.ToString().ToUtf8();
    EXPECT_EQ(CountShopWindows(), 0);
}
} // namespace
