// The number input as the player uses it in an open shop: the count keys
// against the limit, the arrows, the trades and their questions, a refused
// payment and free goods. The shop's line at byte B of its row is row B of
// "msg_shop_talk_help", so the line said is the byte.
#include "Development/Src/QuorGame/Window/Shop/PellShopNumInputWindow.h"

#include "Development/Src/QuorGame/Window/PellPauseMenu.h"
#include "Development/Src/QuorGame/Window/Shop/PellShopListWindow.h"
#include "Development/Src/QuorGame/Window/Shop/PellShopMenuController.h"
#include "Development/Src/QuorGame/Window/Shop/PellShopTalkWindows.h"
#include "Development/Src/QuorGame/Window/Shop/PellTalkSelectWindows.h"
#include "Tests/Development/Src/QuorGame/Window/Shop/PellShopPanelsTestKit.h"

using namespace ShopKeys;

namespace
{
// Adds nothing to the open shop fixture but a name for these tests. They open the input on an
// entry, press keys, and read back the count, the shop's flags and the money and item calls that
// FShopLogicScript records in order.
class PellShopNumInputWindowTest : public FPellOpenShopTest
{
};
} // namespace

TEST_F(PellShopNumInputWindowTest, CountKeysStepJumpAndStopAtTheLimit)
{
    struct FCase
    {
        const char* Name;
        int32 Money, Price, Held;
        uint32 Flags;
        int32 Stock;
        std::vector<uint8> Keys;
        int32 Count;
        // In these cases 16 is heard when the count steps, 14 when the cursor changes digit or the
        // count jumps, and 15 when a key is refused.
        std::vector<int32> Sounds;
    };
    // The first case goes: left to the tens, up twice 1, 11, 21, right to the ones, up four times
    // to 25, left to the tens, up. That would be 35 but is cut to the limit of 33 and still counts
    // as a step; the next up is refused. With a limit below 10 the tens are skipped, so the first
    // left jumps straight to it: 200 / 30 gives 6.
    const FCase Cases[] = {
        // 1000 / 30 = 33 below 100 - 5.
        {"to 25, then up on tens to 33, then refused", 1000, 30, 5, 0, 0,
         {LEFT, UP, UP, RIGHT, UP, UP, UP, UP, LEFT, UP, UP}, 33, {14, 16, 16, 14, 16, 16, 16, 16, 14, 16, 15}},
        {"limit below 10: left jumps to it", 200, 30, 0, 0, 0, {LEFT, LEFT}, 6, {14, 15}},
        {"left on tens jumps to the limit", 1000, 30, 5, 0, 0, {LEFT, LEFT, LEFT}, 33, {14, 14, 15}},
        {"right on ones back to 1", 1000, 10, 0, 0, 0, {UP, UP, RIGHT, RIGHT}, 1, {16, 16, 14, 15}},
        {"down at 1 refused", 1000, 10, 0, 0, 0, {DOWN}, 1, {15}},
        {"carry limit: 100 less the stock", 100000, 10, 96, 0, 0, {LEFT, UP, UP}, 4, {14, 15, 15}},
        {"trade goods: at most their stock", 1000, 10, 0, PELLSHOPENTRY_TRADE, 3, {LEFT, UP}, 3, {14, 15}},
        // Free goods leave the money out: the room below 100 bounds the count.
        {"price 0", 0, 0, 10, 0, 0, {LEFT, LEFT}, 90, {14, 14}},
    };
    for (const FCase& C : Cases)
    {
        // Money and the held count both feed the limit, so they are set before the window opens.
        SetMoney(C.Money);
        FShopLogicScript::Held[TOOL] = C.Held;
        UPellShopNumInputWindow* Input = Open(Goods(TOOL, 4, C.Price, C.Flags, C.Stock));
        for (uint8 Key : C.Keys)
            Press(Key);
        EXPECT_EQ(Input->m_Count, C.Count) << C.Name;
        EXPECT_EQ(Played(), C.Sounds) << C.Name;
        // Each case closes its window fully, so the next one starts from a count of 1 with the
        // cursor on the ones.
        Press(CANCEL);
        UntilState(Input, PELLWINDOW_CLOSED);
    }
}

TEST_F(PellShopNumInputWindowTest, ArrowsShowWhichWayTheCountCanMove)
{
    SetMoney(90);
    UPellShopNumInputWindow* Input = Open(Goods(TOOL, 4, 30, 0)); // limit 3
    // Entries 0 and 2 are up and left, 1 and 3 down and right. The limit is 90 / 30 = 3, so two
    // ups go from the lowest count through the middle to the highest.
    EXPECT_EQ(Arrows(Input), (std::vector<bool>{true, false, true, false})) << "at 1: up and left";
    Press(UP);
    EXPECT_EQ(Arrows(Input), (std::vector<bool>{true, true, true, true}));
    Press(UP);
    EXPECT_EQ(Arrows(Input), (std::vector<bool>{false, true, false, true})) << "at the limit: down and right";
    Press(CANCEL);
    UntilState(Input, PELLWINDOW_CLOSED);

    SetMoney(30); // limit 1
    Input = Open(Goods(TOOL, 4, 30, 0));
    Frame();
    // With a limit of 1 the lowest count is also the highest, so no direction is left to show.
    EXPECT_EQ(Arrows(Input), (std::vector<bool>(4, false)));
}

TEST_F(PellShopNumInputWindowTest, EquipmentStaysAtOneWithNoArrowsAndIsDrawnSo)
{
    // The entry makes the weapon wearable. Without it, deciding would ask the buy-anyway question,
    // as another test shows.
    FShopLogicScript::Wearable[WEAPON] = 0;
    UPellShopNumInputWindow* Input = Open(Goods(WEAPON, 1, 100));
    for (uint8 Key : {UP, LEFT, UP, DOWN, RIGHT})
        Press(Key);
    EXPECT_EQ(Input->m_Count, 1);
    EXPECT_TRUE(Played().empty());
    EXPECT_EQ(Arrows(Input), (std::vector<bool>(4, false)));
    // Price 100, the count zero-filled to its two digits, the total 100.
    EXPECT_EQ(InputNumbers(Input), (std::vector<std::string>{"100", "01", "100"}));
}

TEST_F(PellShopNumInputWindowTest, BuyingPaysAddsAndHandsTheKeysBackToTheList)
{
    FShopLogicScript::Held[TOOL] = 2;
    UPellShopNumInputWindow* Input = Open(Goods(TOOL, 4, 30));
    EXPECT_EQ(LineSaid(), PELLSHOP_LINE_NUM_OTHER_BUY);
    Press(UP);
    Press(UP);
    // Stock held 2, price 30, count 03, total 90.
    EXPECT_EQ(InputNumbers(Input), (std::vector<std::string>{"2", "30", "03", "90"}));
    Played();
    Press(DECIDE);
    // The money goes first and the item follows, 3 x 30 = 90 for three tools. The order matters
    // because a refused payment must leave the goods untouched.
    EXPECT_EQ(FShopLogicScript::Calls, (std::vector<std::string>{"DecMoney(90)", "AddItem(" + std::to_string(TOOL) + ",3,0)"}));
    EXPECT_EQ(Played(), std::vector<int32>{17});
    EXPECT_EQ(Input->GetState(), PELLWINDOW_CLOSING);
    EXPECT_EQ(ShopMenu->m_NumInputWindowId, -1);
    // The list has the keys again in the same frame, so the flag keeps the press that confirmed
    // the purchase from also choosing an entry there.
    EXPECT_TRUE(ShopMenu->HasInputFlag(PELLSHOP_INPUT_SWALLOW));
    EXPECT_TRUE(ShopMenu->HasTradeFlag(PELLSHOP_TRADE_AFTER));
    EXPECT_TRUE(List->IsInputEnabled());
    EXPECT_EQ(LineSaid(), PELLSHOP_LINE_BUY_AFTER_TRADE);
}

TEST_F(PellShopNumInputWindowTest, BuyAnywayQuestionNoCancelsSilentlyYesBuysWithoutMore)
{
    struct FCase
    {
        const char* Name;
        std::vector<uint8> Answer;
        bool bBought;
    };
    const FCase Cases[] = {
        {"no", {CANCEL}, false},
        {"yes", {UP, DECIDE}, true},
    };
    for (const FCase& C : Cases)
    {
        // Both cases share one record of calls, so it is emptied before each.
        FShopLogicScript::Calls.clear();
        UPellShopNumInputWindow* Input = Open(Goods(WEAPON, 1, 100)); // the hero cannot wear it
        Press(DECIDE);
        EXPECT_EQ(LineSaid(), PELLSHOP_LINE_BUY_ANYWAY) << C.Name;
        UPellShopTalkSelectWindow* Question = ShopMenu->GetTalkSelectWindow();
        ASSERT_NE(Question, nullptr) << C.Name;
        // The question starts on no, which is cursor 1, so a hasty decide buys nothing. Yes takes
        // an up first.
        EXPECT_EQ(Question->Cursor, 1) << C.Name;
        EXPECT_TRUE(FShopLogicScript::Calls.empty()) << C.Name;
        UntilOpen(Question);
        // The input is hidden rather than closed while the question is open, since it still has to
        // carry out or drop the trade.
        UntilState(Input, PELLWINDOW_HIDDEN);
        EXPECT_EQ(Input->GetState(), PELLWINDOW_HIDDEN) << C.Name;
        Played();
        for (uint8 Key : C.Answer)
            Press(Key);
        // One more frame lets the shop act on the answer before the calls are counted.
        Frame();
        EXPECT_EQ(FShopLogicScript::Count("DecMoney(100)"), C.bBought ? 1 : 0) << C.Name;
        EXPECT_EQ(FShopLogicScript::Count("AddItem"), C.bBought ? 1 : 0) << C.Name;
        const std::vector<int32> Sounds = Played();
        // Sound 18 is the input's cancel sound. Answering no ends the input without it.
        EXPECT_EQ(std::count(Sounds.begin(), Sounds.end(), 18), 0) << C.Name;
        EXPECT_EQ(ShopMenu->m_NumInputWindowId, -1) << C.Name;
        EXPECT_EQ(ShopMenu->m_TalkSelectWindowId, -1) << C.Name << ": the question goes with its answer";
        EXPECT_FALSE(ShopMenu->HasInputFlag(PELLSHOP_INPUT_SWALLOW)) << C.Name;
        UntilState(Input, PELLWINDOW_CLOSED);
    }
}

TEST_F(PellShopNumInputWindowTest, WearableEquipmentAsksTheEquipQuestionWithTheListUnfocused)
{
    FShopLogicScript::Wearable[WEAPON] = 0;
    Sheets.Poke<int32>(QuorPlanSheet::t_party_common, 0, 12, (232 << 16) | 0);
    UPellShopNumInputWindow* Input = Open(Goods(WEAPON, 1, 100));
    EXPECT_EQ(LineSaid(), PELLSHOP_LINE_NUM_EQUIP_BUY);
    Press(DECIDE);
    // Here the purchase is made before the question appears, unlike the buy-anyway question, which
    // holds the payment back until it is answered.
    EXPECT_EQ(FShopLogicScript::Count("AddItem"), 1);
    UPellShopTalkSelectWindow* Question = ShopMenu->GetTalkSelectWindow();
    ASSERT_NE(Question, nullptr);
    EXPECT_EQ(Question->Cursor, 0);
    EXPECT_EQ(ShopMenu->m_TradedCount, 1);
    EXPECT_EQ(ShopMenu->m_NumInputWindowId, -1) << "the input closes at once";
    EXPECT_EQ(Input->GetState(), PELLWINDOW_CLOSING);
    EXPECT_EQ(LineSaid(), PELLSHOP_LINE_EQUIP_QUESTION);
    // The list must stay without the keys while the question is open, or both would react to the
    // same press.
    EXPECT_FALSE(List->IsInputEnabled());
}

TEST_F(PellShopNumInputWindowTest, RefusedPaymentSaysItsLineThenClosesAsACancel)
{
    FShopLogicScript::Refuse = 1;
    UPellShopNumInputWindow* Input = Open(Goods(TOOL, 4, 30));
    Press(UP);
    Press(DECIDE);
    // The payment of 2 x 30 = 60 is tried and refused, and the trade stops there: no item call
    // follows.
    EXPECT_EQ(FShopLogicScript::Calls, std::vector<std::string>{"DecMoney(60)"});
    EXPECT_EQ(LineSaid(), PELLSHOP_LINE_NO_MONEY);
    EXPECT_TRUE(ShopMenu->IsTalkBusy()) << "said with wait";
    EXPECT_EQ(ShopMenu->m_NumInputWindowId, Input->WindowId) << "open until the line is read";
    // The window is still open at this point, so the up shows that it ignores keys: the count
    // stays at 2.
    Press(UP);
    EXPECT_EQ(Input->m_Count, 2) << "no more input";
    // Reading the line to its end is what closes the input. It then carries the cancelled flag, as
    // if the player had pressed cancel, and the shop goes back to its buy prompt.
    ConfirmLine();
    EXPECT_EQ(ShopMenu->m_NumInputWindowId, -1);
    EXPECT_TRUE(Input->HasInputFlag(PELLNUMINPUT_CANCELLED));
    EXPECT_EQ(FShopLogicScript::Count("AddItem"), 0);
    EXPECT_FALSE(ShopMenu->HasTradeFlag(PELLSHOP_TRADE_AFTER));
    EXPECT_TRUE(List->IsInputEnabled()) << "the list takes the keys again";
    EXPECT_EQ(LineSaid(), PELLSHOP_LINE_BUY);
}

TEST_F(PellShopNumInputWindowTest, SellingReceivesMoneyAndMarksNewTradeGoods)
{
    FShopLogicScript::Held[TOOL] = 7;
    // The script's answer of 1 reports the sold goods as new trade goods, which must raise the
    // stock-changed flag checked below.
    FShopLogicScript::TradeComeAnswer = 1;
    const FPellShopListEntry Entry = Goods(TOOL, 4, 15);
    UPellShopNumInputWindow* Input = Open(Entry, PELLSHOP_MODE_SELL);
    EXPECT_EQ(LineSaid(), PELLSHOP_LINE_NUM_OTHER_SELL);
    // The 7 held are the limit when selling. That is below 10, so a single left goes from 1 to all
    // of them.
    Press(LEFT); // limit 7: the whole stock
    EXPECT_EQ(Input->m_Count, 7);
    Press(DECIDE);
    // The money is added before the goods are taken away: 7 x 15 = 105.
    EXPECT_EQ(FShopLogicScript::Calls,
              (std::vector<std::string>{"AddMoney(105)", "DelItemTradeCome(0,5,7)"}));
    EXPECT_TRUE(ShopMenu->HasGoodsFlag(PELLSHOP_GOODS_STOCK_CHANGED));
    EXPECT_EQ(LineSaid(), PELLSHOP_LINE_SELL_AFTER_TRADE);
}

TEST_F(PellShopNumInputWindowTest, CancelTradesNothingAndKeepsThePressFromTheList)
{
    UPellShopNumInputWindow* Input = Open(Goods(TOOL, 4, 30));
    Press(UP);
    Played();
    Press(CANCEL);
    EXPECT_EQ(Played(), std::vector<int32>{18});
    // The count had been raised to 2, yet no money or item call was made: nothing is traded until
    // the player decides.
    EXPECT_TRUE(FShopLogicScript::Calls.empty());
    EXPECT_TRUE(Input->HasInputFlag(PELLNUMINPUT_CANCELLED));
    EXPECT_EQ(ShopMenu->m_NumInputWindowId, -1);
    EXPECT_TRUE(ShopMenu->HasInputFlag(PELLSHOP_INPUT_SWALLOW)) << "the cancel press must not reach the list";
    EXPECT_TRUE(List->IsInputEnabled());
    EXPECT_EQ(LineSaid(), PELLSHOP_LINE_BUY);
    UntilState(Input, PELLWINDOW_CLOSED);
    EXPECT_TRUE(Input->m_Arrows.empty()) << "the arrows go with the window";
}
