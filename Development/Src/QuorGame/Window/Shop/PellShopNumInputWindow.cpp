/*
 * Runs the shop's count entry for one list item, from choosing a number to trading it and handing
 * control back to the list. Begin takes the entry and sets the flags for its questions, Tick turns
 * keys into count changes, a decision or a cancel, and Decide moves the money and goods through
 * script functions. Decide and Cancel both end by asking the shop menu to close this window, and
 * Close then picks the keeper's next line and returns focus according to the flags they left.
 * Mode, trade flags and the swallow flag live in the shop menu and are shared with the list. Init
 * must come before Begin, because it creates the arrows Begin shows.
 */
#include "Development/Src/QuorGame/Window/Shop/PellShopNumInputWindow.h"

#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleActionOrderList.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleLaterWindows.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellHelpMenu.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellMenuResources.h"
#include "Development/Src/QuorGame/Window/PellPauseMenu.h"
#include "Development/Src/QuorGame/Window/PellSheetRows.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Development/Src/QuorGame/Window/Shop/PellPanelBlocks.h"
#include "Development/Src/QuorGame/Window/Shop/PellShopData.h"
#include "Development/Src/QuorGame/Window/Shop/PellShopKeySignal.h"
#include "Development/Src/QuorGame/Window/Shop/PellShopMenuController.h"
#include "Development/Src/QuorGame/Window/Shop/PellTalkSelectWindows.h"
#include "Platform/Engine/ParticleSystemComponent.h"

#include <algorithm>
#include <cstring>

IMPLEMENT_CLASS(UPellShopNumInputWindow)

namespace
{
constexpr int32 SCENE = 14;
constexpr uint8 KEY_LEFT = 30;
constexpr uint8 KEY_RIGHT = 31;
constexpr uint8 FRAME_STYLE = 3;
constexpr uint8 LAYER = 6;
constexpr int32 W_OPEN = 55;
constexpr int32 W_LOOP = 30;
constexpr int32 W_CLOSE = 29;
// Base widget for placing and drawing the other widgets; it is the same widget as the loop panel.
constexpr int32 W_ROOT = 30;
constexpr int32 W_PLATE = 54;
constexpr int32 W_STOCK_LABEL = 53;
constexpr int32 W_STOCK = 52;
constexpr int32 W_HELD_LABEL = 51;
constexpr int32 W_HELD = 50;
constexpr int32 W_PRICE = 49;
constexpr int32 W_COUNT_IMAGES[] = {48, 47};
constexpr int32 W_COUNT = 46;
// Anchor widgets of the arrows. Up and down have one anchor per digit column, while left and right
// have a single place each.
constexpr int32 W_ONES_UP = 3, W_ONES_DOWN = 4, W_TENS_UP = 2, W_TENS_DOWN = 5, W_LEFT = 0, W_RIGHT = 1;
constexpr int32 W_TOTAL_IMAGE_A = 36;
constexpr int32 W_TOTAL = 35;
constexpr int32 W_TOTAL_IMAGE_B = 34;
constexpr int32 W_DECIDE_TEXT = 114;
// Init fills m_Arrows in this order and ShowArrow and PlaceArrow index it, so the order must match
// the PELLNUMINPUT_ARROW values.
constexpr const TCHAR* ARROW_NAMES[] = {TEXT("ui_arrow_up_011"), TEXT("ui_arrow_down_011"),
                                        TEXT("ui_arrow_side_011"), TEXT("ui_arrow_side_012")};
// Compared with the upper 16 bits of an item key: 0x007F0005 >> 16 is 127, so that key is
// equipment.
constexpr int32 EQUIPMENT_SHEET = 127;
// Carry limit per item when buying: with 95 held, at most 5 more can be chosen.
constexpr int32 MOST_HELD = 100;
// t_party_common row 0: the party row of the equipment obtained last.
constexpr int32 LAST_EQUIPMENT_AT = 12;

// The number beside each name equals the count of arguments Decide passes, so the two must change
// together.
FBattleFunctionRef GDecMoney{"ShopScript_DecMoney", 1};
FBattleFunctionRef GAddMoney{"ShopScript_AddMoney", 1};
FBattleFunctionRef GAddItem{"ShopScript_AddItem", 3};
FBattleFunctionRef GBuyTradeItem{"Script_ShopTrade_BuyTradeItem", 2};
FBattleFunctionRef GDelItemTradeCome{"ShopScript_DelItem_TradeCome", 3};

// Returns the script function's result, or 0 when the call leaves Result unwritten.
template <class... A> int32 _Call(FBattleFunctionRef& Function, A... Args)
{
    int32 Result = 0;
    Function.Call(Result, Args...);
    return Result;
}

// Party row of the newest equipment, or -1 when the row is missing. The size asked for, 12 + 4 =
// 16 bytes, covers the field, and memcpy reads it without relying on alignment.
int32 _LastEquipment()
{
    const uint8* Row = PellSheet_FindRow(QuorPlanSheet::t_party_common, 0, LAST_EQUIPMENT_AT + 4);
    if (!Row)
        return -1;
    int32 Key = -1;
    std::memcpy(&Key, Row + LAST_EQUIPMENT_AT, sizeof(Key));
    return Key;
}

FPellCodes _CommandText(const TCHAR* Label)
{
    FPellCodes Text;
    PellWindow_FindSheetText(QuorPlanSheet::word_menu_command, Label, Text);
    return Text;
}

void _SetFocus(UPellWindow* Window, bool bOn)
{
    if (Window)
        Window->StatusBits = bOn ? (Window->StatusBits | PELLWINDOW_STATUS_RUNNING)
                                 : (Window->StatusBits & ~PELLWINDOW_STATUS_RUNNING);
}

// Decide and Close use this so that the list's pointer is hidden while a question has its own, or
// when the list has nothing to point at.
void _SetListPointer(UPellShopListWindow* List, bool bShown)
{
    if (List && List->m_Cursor)
        List->m_Cursor->SetActive(bShown ? 1 : 0);
}

void _ShowWindow(UPellWindow* Window, bool bShown)
{
    if (!Window)
        return;
    if (bShown)
        Window->Show();
    else
        Window->Hide();
}
} // namespace

// Reports the arrows and the input object to the garbage collector, which could otherwise free
// them while this window still points at them.
void UPellShopNumInputWindow::AddReferencedObjects(TArray<UObject*>& Out)
{
    UPellGeneralWindow::AddReferencedObjects(Out);
    for (UParticleSystemComponent* Arrow : m_Arrows)
        if (Arrow)
            Out.push_back(Arrow);
    if (PlayerInput)
        Out.push_back(PlayerInput);
}

void UPellShopNumInputWindow::Init()
{
    // A repeated Init would append a second set of arrows to m_Arrows.
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UPellGeneralWindow::Init();
    SetSkin(LoadTexture2D(TEXT("MENU_9000_00_INTER"), TEXT("me1v_window_plate02c")));
    FrameStyle = FRAME_STYLE;
    SetLayer(LAYER);
    if (UPellMenuManager* Menus = UPellMenuManager::GetInstance())
        UIScene = Menus->GetUIScene(SCENE);
    for (const TCHAR* Name : ARROW_NAMES)
        m_Arrows.push_back(
            PellBattle_CreateScreenEffect(LoadObject<UParticleSystem>(TEXT("MENU_9000_00_INTER"), Name)));
    m_BuyDecideText = _CommandText(TEXT("ks_shop_buy_decide"));
    m_SellDecideText = _CommandText(TEXT("ks_shop_sell_decide"));
    SetColor(1.0f, 1.0f, 1.0f, 0.0f);
}

// An index outside the array or a null arrow is ignored, so calls remain harmless after OnRemove
// has emptied the array.
void UPellShopNumInputWindow::ShowArrow(int32 Arrow, bool bShown)
{
    if (Arrow >= 0 && Arrow < int32(m_Arrows.size()) && m_Arrows[size_t(Arrow)])
        m_Arrows[size_t(Arrow)]->SetDisp2(bShown, true);
}

bool UPellShopNumInputWindow::IsArrowShown(int32 Arrow) const
{
    return Arrow >= 0 && Arrow < int32(m_Arrows.size()) && m_Arrows[size_t(Arrow)] &&
           m_Arrows[size_t(Arrow)]->IsDisp();
}

// Prepares the window for one entry: binds the three animation panels, resets the count and digit
// column, works out which questions the item needs, and has the keeper ask for the number.
void UPellShopNumInputWindow::Begin(const FPellShopListEntry& InEntry)
{
    SetState(PELLWINDOW_OPENING);
    BindLayer(PELLWINDOW_LAYER_START, Cast<UPellUIAnimPanel>(FindChildWidget(W_OPEN)));
    BindLayer(PELLWINDOW_LAYER_MAIN, Cast<UPellUIAnimPanel>(FindChildWidget(W_LOOP)));
    BindLayer(PELLWINDOW_LAYER_END, Cast<UPellUIAnimPanel>(FindChildWidget(W_CLOSE)));
    // Looked up once and kept until OnRemove clears it.
    if (!PlayerInput)
        PlayerInput = PellWindow_FindInput();
    SetInputFlag(PELLNUMINPUT_ONES, true);
    SetInputFlag(PELLNUMINPUT_TENS, false);
    m_Count = 1;
    m_Entry = InEntry;
    m_InputFlags &= ~(PELLNUMINPUT_CANCELLED | PELLNUMINPUT_WAIT_ANSWER | PELLNUMINPUT_REFUSED);
    _SetFocus(this, true);
    UPellShopMenu* Shop = PellShop_GetMenu();
    // Decide sets this again only when a purchase leads to the equip question, so 0 means no such
    // purchase came from this input.
    if (Shop)
        Shop->m_TradedCount = 0;
    SetInputFlag(PELLNUMINPUT_EQUIPMENT, false);
    // Without a shop menu the input behaves as a purchase; GetLimit makes the same choice.
    const bool bBuy = !Shop || Shop->m_Mode == PELLSHOP_MODE_BUY;
    if ((uint32(m_Entry.ItemKey) >> 16) == EQUIPMENT_SHEET)
    {
        SetInputFlag(PELLNUMINPUT_EQUIPMENT, true);
        // Equipment the hero can wear leads to an equip question after the purchase; other
        // equipment leads to a buy-anyway question before it. When selling, the equip flag may be
        // set as well, but Decide and Close act on it only when buying.
        const bool bWearable = PellShop_CanHeroEquip(m_Entry.Kind, m_Entry.ItemKey);
        SetInputFlag(PELLNUMINPUT_ASK_EQUIP, bWearable);
        SetInputFlag(PELLNUMINPUT_ASK_BUY_ANYWAY, !bWearable && bBuy);
    }
    else
    {
        SetInputFlag(PELLNUMINPUT_ASK_BUY_ANYWAY, false);
        SetInputFlag(PELLNUMINPUT_ASK_EQUIP, false);
    }
    const bool bEquipment = HasInputFlag(PELLNUMINPUT_EQUIPMENT);
    if (Shop)
        Shop->SayShopLine(bEquipment ? (bBuy ? PELLSHOP_LINE_NUM_EQUIP_BUY : PELLSHOP_LINE_NUM_EQUIP_SELL)
                                     : (bBuy ? PELLSHOP_LINE_NUM_OTHER_BUY : PELLSHOP_LINE_NUM_OTHER_SELL),
                          0);
    // The count starts at 1, so it can only go up: the up and left arrows show, down and right
    // stay hidden. Equipment has a fixed count and shows none.
    ShowArrow(PELLNUMINPUT_ARROW_DOWN, false);
    ShowArrow(PELLNUMINPUT_ARROW_RIGHT, false);
    ShowArrow(PELLNUMINPUT_ARROW_UP, !bEquipment);
    ShowArrow(PELLNUMINPUT_ARROW_LEFT, !bEquipment);
    if (Shop)
        if (UPellSubMenuMask* Mask = Shop->GetMaskWindow())
            Mask->AppearInPlace();
}

// Highest count that can be chosen. Selling is bounded by the number held. Buying takes the
// smallest of carry room, affordable number and, for trade goods, stock: with 95 held, 1000 money,
// a price of 300 and a stock of 2, the bounds are 5, 3 and 2, giving 2.
int32 UPellShopNumInputWindow::GetLimit() const
{
    const UPellShopMenu* Shop = PellShop_GetMenu();
    if (Shop && Shop->m_Mode == PELLSHOP_MODE_SELL)
        return PellShop_CountItemNum(m_Entry.ItemKey);
    int32 Limit = MOST_HELD - PellShop_CountItemNum(m_Entry.ItemKey);
    // Free goods: only the stock and the carry limit bound the count.
    if (m_Entry.Price > 0)
        Limit = std::min(Limit, PellShop_GetPartyMoney() / m_Entry.Price);
    if (m_Entry.IsTradeGoods())
        Limit = std::min(Limit, m_Entry.Stock);
    return Limit;
}

// Handles one count key per call, with up tested first, then down, left and right. Up and down
// move by 1 or 10 depending on the chosen column. Left goes from ones to tens and, pressed again,
// jumps to the limit; right goes back to ones and then jumps to 1.
void UPellShopNumInputWindow::StepCount(int32 Limit)
{
    const int32 Step = HasInputFlag(PELLNUMINPUT_TENS) ? 10 : 1;
    const int32 Before = m_Count;
    UObject* In = PlayerInput;
    if (PellWindow_IsVKeyRpt(In, PELLKEY_UP))
    {
        m_Count += Step;
        // An overshoot lands on the limit. With tens chosen and a limit of 97, 95 becomes 105 and
        // is cut to 97 with the step sound; the next press changes nothing and gives the refused
        // sound.
        if (m_Count > Limit)
        {
            m_Count = Limit;
            PellWindow_PlaySound(Before < Limit ? PELLNUMINPUT_SOUND_STEP : PELLNUMINPUT_SOUND_REFUSED);
        }
        else
        {
            PellWindow_PlaySound(PELLNUMINPUT_SOUND_STEP);
            // The count is now above 1, so going down is possible again.
            ShowArrow(PELLNUMINPUT_ARROW_DOWN, true);
            ShowArrow(PELLNUMINPUT_ARROW_RIGHT, true);
        }
    }
    else if (PellWindow_IsVKeyRpt(In, PELLKEY_DOWN))
    {
        m_Count -= Step;
        // The same clamp at the lower end: 7 less 10 gives -3, which becomes 1 with the step
        // sound, while a press at 1 is refused.
        if (m_Count < 1)
        {
            m_Count = 1;
            PellWindow_PlaySound(Before > 1 ? PELLNUMINPUT_SOUND_STEP : PELLNUMINPUT_SOUND_REFUSED);
        }
        else
        {
            PellWindow_PlaySound(PELLNUMINPUT_SOUND_STEP);
            ShowArrow(PELLNUMINPUT_ARROW_UP, true);
            ShowArrow(PELLNUMINPUT_ARROW_LEFT, true);
        }
    }
    else if (PellWindow_IsVKeyRpt(In, KEY_LEFT))
    {
        // The tens column opens only for a limit of at least 10; with a limit of 9, left jumps
        // straight to 9.
        if (HasInputFlag(PELLNUMINPUT_ONES) && Limit >= 10)
        {
            SetInputFlag(PELLNUMINPUT_ONES, false);
            SetInputFlag(PELLNUMINPUT_TENS, true);
            PellWindow_PlaySound(PELLNUMINPUT_SOUND_JUMP);
        }
        else
        {
            // The sound is chosen before the count moves; afterwards the count would equal the
            // limit and the refused sound would play each time.
            PellWindow_PlaySound(m_Count < Limit ? PELLNUMINPUT_SOUND_JUMP : PELLNUMINPUT_SOUND_REFUSED);
            if (m_Count < Limit || HasInputFlag(PELLNUMINPUT_ONES))
                m_Count = Limit;
        }
    }
    else if (PellWindow_IsVKeyRpt(In, KEY_RIGHT))
    {
        if (HasInputFlag(PELLNUMINPUT_TENS))
        {
            SetInputFlag(PELLNUMINPUT_TENS, false);
            SetInputFlag(PELLNUMINPUT_ONES, true);
            PellWindow_PlaySound(PELLNUMINPUT_SOUND_JUMP);
        }
        else
        {
            PellWindow_PlaySound(m_Count > 1 ? PELLNUMINPUT_SOUND_JUMP : PELLNUMINPUT_SOUND_REFUSED);
            m_Count = 1;
        }
    }
}

// Works in stages: keys while the window is fully open, then the answer to the buy-anyway
// question, then the end of a refused payment, and last the clean-up once closing has finished.
void UPellShopNumInputWindow::Tick(float DeltaSeconds)
{
    UPellGeneralWindow::Tick(DeltaSeconds);
    if (!IsOpen())
        return;
    UPellShopMenu* Shop = PellShop_GetMenu();
    // Keys are ignored while a question is pending and after a decision, so a second press during
    // closing cannot trade twice.
    if (State == PELLWINDOW_OPEN && !HasInputFlag(PELLNUMINPUT_WAIT_ANSWER) && IsInputEnabled() &&
        !HasInputFlag(PELLNUMINPUT_DECIDED))
    {
        const int32 Limit = GetLimit();
        const bool bCountKeys = !HasInputFlag(PELLNUMINPUT_EQUIPMENT);
        const bool bCountKey = PellWindow_IsVKeyRpt(PlayerInput, PELLKEY_UP) ||
                               PellWindow_IsVKeyRpt(PlayerInput, PELLKEY_DOWN) ||
                               PellWindow_IsVKeyRpt(PlayerInput, KEY_LEFT) ||
                               PellWindow_IsVKeyRpt(PlayerInput, KEY_RIGHT);
        // A count key wins over decide or cancel in the same frame. For equipment count keys are
        // skipped, so decide and cancel still work while one is held.
        if (bCountKeys && bCountKey)
            StepCount(Limit);
        else if (PellWindow_IsVKeyTrg(PlayerInput, PELLKEY_DECIDE))
            Decide(1);
        else if (PellWindow_IsVKeyTrg(PlayerInput, PELLKEY_CANCEL))
            Cancel(1);
        if (HasInputFlag(PELLNUMINPUT_EQUIPMENT))
            m_Count = 1;
        // With a single possible count there is nothing to choose, so no arrow shows. Otherwise
        // only the two ends are set here; between them the arrows StepCount turned on stay as they
        // are.
        if (Limit == 1 || HasInputFlag(PELLNUMINPUT_EQUIPMENT))
            for (int32 Arrow = 0; Arrow < int32(m_Arrows.size()); ++Arrow)
                ShowArrow(Arrow, false);
        else if (m_Count == Limit || m_Count == 1)
        {
            const bool bAtTop = m_Count == Limit;
            ShowArrow(PELLNUMINPUT_ARROW_UP, !bAtTop);
            ShowArrow(PELLNUMINPUT_ARROW_LEFT, !bAtTop);
            ShowArrow(PELLNUMINPUT_ARROW_DOWN, bAtTop);
            ShowArrow(PELLNUMINPUT_ARROW_RIGHT, bAtTop);
        }
    }
    if (HasInputFlag(PELLNUMINPUT_WAIT_ANSWER) && Shop)
    {
        UPellShopTalkSelectWindow* Question = Shop->GetTalkSelectWindow();
        // 0 is yes and 1 is no, as given in AskQuestion; -1 or anything else keeps waiting. Only
        // the buy-anyway question is read here, since the equip question does not set the waiting
        // flag.
        const int32 Answer = Question ? Question->GetDecidedValue() : -1;
        if (Answer == 0 || Answer == 1)
        {
            // The question goes with either answer (a question left open
            // would keep the next one from opening).
            Shop->CloseTalkSelectWindow();
            // The ask flag must be cleared before Decide runs, or Decide would put the same
            // question again instead of trading.
            m_InputFlags &= ~(PELLNUMINPUT_ASK_BUY_ANYWAY | PELLNUMINPUT_WAIT_ANSWER);
            if (Answer == 0)
                Decide(1);
            else
                Cancel(0);
            // Cancel and a completed Decide both set the swallow flag, so it has to be cleared
            // after them.
            UPellShopMenu::SetBit(Shop->m_InputFlags, PELLSHOP_INPUT_SWALLOW, false);
        }
    }
    // A refused payment: once its line is read the input closes as a
    // cancel, nothing traded, the list takes the keys again.
    if (HasInputFlag(PELLNUMINPUT_REFUSED) && Shop && !Shop->IsTalkBusy())
    {
        // Close skips the focus return while the refused flag is set, so the flag is cleared
        // before closing. The cancelled flag keeps Close from asking about equipping something
        // that was not bought.
        SetInputFlag(PELLNUMINPUT_REFUSED, false);
        SetInputFlag(PELLNUMINPUT_CANCELLED, true);
        Shop->CloseNumInputWindow();
    }
    if (State == PELLWINDOW_CLOSED)
        OnRemove();
}

// Opens a yes/no choice whose cancel entry is no (index 1). Cursor sets the first selection: the
// buy-anyway question starts on no, the equip question on yes.
void UPellShopNumInputWindow::AskQuestion(UPellShopMenu& Shop, int32 Cursor)
{
    const TArray<int32> Values = {0, 1};
    const TArray<FPellCodes> Texts = {_CommandText(TEXT("confirm_yes")), _CommandText(TEXT("confirm_no"))};
    Shop.OpenTalkSelectWindow(Values, Texts, 1, Cursor);
    UPellShopListWindow* List = Shop.GetListWindow();
    if (UPellShopTalkSelectWindow* Question = Shop.GetTalkSelectWindow(); Question && Question->m_Cursor)
    {
        if (List && List->m_Cursor)
        {
            // The question's pointer starts where the list's pointer stands, before that one is
            // hidden.
            const FVector2D At = List->m_Cursor->GetPosition();
            Question->m_Cursor->SetPosition(At.X, At.Y);
        }
        Question->m_Cursor->SetActive(1);
    }
    _SetListPointer(List, false);
}

// Carries out the trade. An unwearable purchase passes through twice: the first call only asks and
// returns, and after a yes Tick calls again with the ask flag cleared. Payment comes before goods,
// and the list is updated before the window closes.
void UPellShopNumInputWindow::Decide(int32 Sound)
{
    UPellShopMenu* Shop = PellShop_GetMenu();
    if (!Shop)
        return;
    if (HasInputFlag(PELLNUMINPUT_ASK_BUY_ANYWAY))
    {
        Hide();
        Shop->SayShopLine(PELLSHOP_LINE_BUY_ANYWAY, 0);
        AskQuestion(*Shop, 1);
        SetInputFlag(PELLNUMINPUT_WAIT_ANSWER, true);
        return;
    }
    if (Sound)
        PellWindow_PlaySound(PELLNUMINPUT_SOUND_TRADE);
    // From here Tick takes no more keys, even when the payment below is refused.
    SetInputFlag(PELLNUMINPUT_DECIDED, true);
    const bool bBuy = Shop->m_Mode == PELLSHOP_MODE_BUY;
    // Used for both buying and selling: a price of 120 and a count of 5 give 600.
    const int32 Total = m_Entry.Price * m_Count;
    if (bBuy)
    {
        // Any nonzero result counts as a refusal: no goods are added and no trade is recorded. The
        // keeper's line waits for confirmation, and Tick closes the input once it has been read.
        if (_Call(GDecMoney, Total) != 0)
        {
            Shop->SayShopLine(PELLSHOP_LINE_NO_MONEY, 1);
            SetInputFlag(PELLNUMINPUT_REFUSED, true);
            return;
        }
    }
    else
        _Call(GAddMoney, Total);
    UPellShopMenu::SetBit(Shop->m_TradeFlags, PELLSHOP_TRADE_AFTER, true);
    UPellShopListWindow* List = Shop->GetListWindow();
    const bool bEquipment = HasInputFlag(PELLNUMINPUT_EQUIPMENT);
    if (bBuy)
    {
        _Call(GAddItem, m_Entry.ItemKey, m_Count, m_Entry.Level);
        if (m_Entry.IsTradeGoods())
            _Call(GBuyTradeItem, m_Entry.GoodsRef, m_Count);
        // Read after the item was added, because the field names the equipment obtained last. With
        // -1 there is no piece to equip, so the question is dropped.
        if (bEquipment && _LastEquipment() == -1)
            SetInputFlag(PELLNUMINPUT_ASK_EQUIP, false);
        if (bEquipment && HasInputFlag(PELLNUMINPUT_ASK_EQUIP))
        {
            // The question opens here and the input still closes below; Close sees the equip flag
            // and leaves the mask up and the list without focus.
            Hide();
            AskQuestion(*Shop, 0);
            Shop->m_TradedCount = m_Count;
        }
        else
        {
            _SetListPointer(List, true);
            if (List && m_Entry.IsTradeGoods())
                List->ReduceCount(m_Entry.GoodsRef, m_Count);
        }
    }
    else
    {
        // A result of 1 means the sale made new trade goods available, which the shop menu keeps
        // as a flag.
        if (_Call(GDelItemTradeCome, Shop->GetShopRowIndex(), m_Entry.GoodsRef, m_Count) == 1)
            UPellShopMenu::SetBit(Shop->m_GoodsFlags, PELLSHOP_GOODS_STOCK_CHANGED, true);
        if (List)
        {
            // Equipment is sold one piece at a time, so its entry goes as a whole; other items
            // only lose the count sold.
            if (bEquipment)
            {
                List->RemoveEntry(m_Entry.GoodsRef);
                List->RefitPage();
            }
            else
                List->ReduceCount(m_Entry.GoodsRef, m_Count);
            // The entry under the pointer may have changed, so the help is pointed at it again, or
            // hidden when the list has no entry there.
            if (UPellMenuManager* Menus = UPellMenuManager::GetInstance(); Menus && Menus->GetHelpMenu())
            {
                if (const FPellShopListEntry* At = List->GetCursorEntry())
                    Menus->GetHelpMenu()->SetHelpTarget(At->Kind, At->ItemKey, At->Level, 1);
                else
                    Menus->GetHelpMenu()->HideCurrentHelp();
            }
        }
    }
    Shop->CloseNumInputWindow();
    // The list regains focus on closing, so the press that decided must not act there too.
    UPellShopMenu::SetBit(Shop->m_InputFlags, PELLSHOP_INPUT_SWALLOW, true);
}

// Leaves without trading. The cancelled flag makes Close skip the equip question, and a Sound of 0
// keeps it silent after a no.
void UPellShopNumInputWindow::Cancel(int32 Sound)
{
    if (Sound)
        PellWindow_PlaySound(PELLNUMINPUT_SOUND_CANCEL);
    SetInputFlag(PELLNUMINPUT_CANCELLED, true);
    if (UPellShopMenu* Shop = PellShop_GetMenu())
    {
        Shop->CloseNumInputWindow();
        UPellShopMenu::SetBit(Shop->m_InputFlags, PELLSHOP_INPUT_SWALLOW, true);
    }
}

// Starts the closing and hands the screen back: focus to the list and category tab, a keeper line
// that fits the result, and the key signal, pointer and mask as the list's contents require.
void UPellShopNumInputWindow::Close()
{
    SetState(PELLWINDOW_CLOSING);
    _SetFocus(this, false);
    UPellShopMenu* Shop = PellShop_GetMenu();
    UPellShopListWindow* List = Shop ? Shop->GetListWindow() : nullptr;
    if (!List)
        return;
    const bool bBuy = Shop->m_Mode == PELLSHOP_MODE_BUY;
    // True after any trade since the top window opened, so cancelling this input can still lead to
    // an after-trade line.
    const bool bTraded = Shop->HasTradeFlag(PELLSHOP_TRADE_AFTER);
    const bool bEmpty = List->m_ShownEntries.empty();
    const bool bEquipQuestion = HasInputFlag(PELLNUMINPUT_ASK_EQUIP) && !HasInputFlag(PELLNUMINPUT_CANCELLED);
    if (!HasInputFlag(PELLNUMINPUT_REFUSED))
    {
        Shop->SetListFocus(1);
        Shop->SetCategoryTabFocus(1);
        if (!bBuy)
            Shop->SayShopLine(bTraded ? PELLSHOP_LINE_SELL_AFTER_TRADE : PELLSHOP_LINE_SELL, 0);
        else if (bTraded && bEmpty)
        {
            // The last goods were bought: the line comes below.
        }
        else if (bEquipQuestion)
        {
            // The equip question needs the keys, so the focus given to the list and tab just above
            // is taken back.
            Shop->SayShopLine(PELLSHOP_LINE_EQUIP_QUESTION, 0);
            Shop->SetListFocus(0);
            Shop->SetCategoryTabFocus(0);
        }
        else if (const FPellShopListEntry* At = List->GetCursorEntry())
        {
            // Trade goods get a line by their stock alone; for other goods it depends on whether a
            // trade was made.
            const int32 Line = At->IsTradeGoods() ? (At->Stock > 0 ? PELLSHOP_LINE_TRADE_IN_STOCK
                                                                   : PELLSHOP_LINE_TRADE_OUT_OF_STOCK)
                               : bTraded          ? PELLSHOP_LINE_BUY_AFTER_TRADE
                                                  : PELLSHOP_LINE_BUY;
            Shop->SayShopLine(Line, 0);
        }
    }
    UPellWindow* Mask = Shop->GetMaskWindow();
    UPellWindow* KeySignal = Shop->GetKeySignalWindow();
    if (bBuy && bEquipQuestion && !bEmpty)
        return; // the mask stays behind the equip question
    // An empty list has nothing to point at. When buying, the key signal is hidden too and the
    // line left out above is said here; when selling, the key signal is left as it is.
    if (bEmpty)
    {
        _SetListPointer(List, false);
        if (bBuy)
        {
            Shop->SayShopLine(bTraded ? PELLSHOP_LINE_BUY_AFTER_TRADE : PELLSHOP_LINE_BUY, 0);
            _ShowWindow(KeySignal, false);
        }
    }
    else
    {
        _ShowWindow(KeySignal, true);
        _SetListPointer(List, true);
    }
    _ShowWindow(Mask, false);
}

// Releases the arrows and the scene. Emptying the array makes later ShowArrow and PlaceArrow calls
// do nothing, and a new Begin would look up the input again.
void UPellShopNumInputWindow::OnRemove()
{
    if (!HasFlag(PELLWINDOW_INITIALISED))
        return;
    for (UParticleSystemComponent*& Arrow : m_Arrows)
        PellBattle_ReleaseScreenEffect(Arrow);
    m_Arrows.clear();
    PellWindow_CloseScene(UIScene);
    PlayerInput = nullptr;
}

// Moves an arrow effect to the middle of its anchor widget, in the window's colour. A widget at
// (100, 40) sized 32 by 20 puts it at (116, 50). An anchor that is not an effect widget leaves the
// arrow where it was.
void UPellShopNumInputWindow::PlaceArrow(int32 WidgetId, int32 Arrow)
{
    if (Arrow < 0 || Arrow >= int32(m_Arrows.size()))
        return;
    UUIObject* Widget = FindChildWidget(WidgetId);
    const auto* Effect = Cast<UPellUIVFX>(Widget);
    if (!Effect)
        return;
    const FVector2D At = PellMenuScreen_WidgetPlace(*this, Widget, W_ROOT);
    PellBattle_PlaceScreenEffect(m_Arrows[size_t(Arrow)], At.X + Effect->Size.X / 2.0f,
                                 At.Y + Effect->Size.Y / 2.0f, Color, Effect->m_Scale);
}

void UPellShopNumInputWindow::Draw(FCanvas* Canvas)
{
    UPellGeneralWindow::Draw(Canvas);
    const UPellShopMenu* Shop = PellShop_GetMenu();
    if (!Shop || !IsActive())
        return;
    const bool bBuy = Shop->m_Mode == PELLSHOP_MODE_BUY;
    const bool bEquipment = HasInputFlag(PELLNUMINPUT_EQUIPMENT);
    // Counted anew on each draw, so the number follows a trade while the window is still closing.
    const int32 Held = PellShop_CountItemNum(m_Entry.ItemKey);
    PellPanel_DrawImage(*this, Canvas, W_PLATE, W_ROOT);
    if (m_Entry.IsTradeGoods())
    {
        PellPanel_DrawLabel(*this, Canvas, W_STOCK_LABEL, W_ROOT);
        PellPanel_DrawNumber(*this, Canvas, W_STOCK, W_ROOT, m_Entry.Stock);
    }
    if (!bEquipment)
    {
        PellPanel_DrawLabel(*this, Canvas, W_HELD_LABEL, W_ROOT);
        PellPanel_DrawNumber(*this, Canvas, W_HELD, W_ROOT, Held);
    }
    PellPanel_DrawNumber(*this, Canvas, W_PRICE, W_ROOT, m_Entry.Price);
    for (int32 Id : W_COUNT_IMAGES)
        PellPanel_DrawImage(*this, Canvas, Id, W_ROOT);
    if (UUIObject* Widget = FindChildWidget(W_COUNT))
        if (const auto* Digits = Cast<UPellUIBitmapFont>(Widget))
        {
            // Upper bound handed to the digits. Unlike GetLimit it leaves out money and stock:
            // with 95 held it is 5 when buying and 95 when selling.
            const int32 Most = bEquipment ? MOST_HELD : bBuy ? MOST_HELD - Held : Held;
            const FVector2D At = PellMenuScreen_WidgetPlace(*this, Widget, W_ROOT);
            Digits->DrawNumber(Canvas, At.X, At.Y, m_Count, 2, Color.R, Color.G, Color.B, Color.A, Most, true, true);
        }
    if (!bEquipment)
    {
        // Placed on each draw, since left and right can move the up and down arrows between the
        // ones and tens columns.
        const bool bOnes = HasInputFlag(PELLNUMINPUT_ONES);
        PlaceArrow(bOnes ? W_ONES_UP : W_TENS_UP, PELLNUMINPUT_ARROW_UP);
        PlaceArrow(bOnes ? W_ONES_DOWN : W_TENS_DOWN, PELLNUMINPUT_ARROW_DOWN);
        PlaceArrow(W_LEFT, PELLNUMINPUT_ARROW_LEFT);
        PlaceArrow(W_RIGHT, PELLNUMINPUT_ARROW_RIGHT);
    }
    PellPanel_DrawImage(*this, Canvas, W_TOTAL_IMAGE_A, W_ROOT);
    PellPanel_DrawNumber(*this, Canvas, W_TOTAL, W_ROOT, m_Entry.Price * m_Count);
    PellPanel_DrawImage(*this, Canvas, W_TOTAL_IMAGE_B, W_ROOT);
    PellPanel_DrawText(*this, Canvas, W_DECIDE_TEXT, W_ROOT, bBuy ? m_BuyDecideText : m_SellDecideText);
}
