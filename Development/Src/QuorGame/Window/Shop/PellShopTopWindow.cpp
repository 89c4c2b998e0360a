/*
 * Runs the choice between buying and selling and turns it into the shop's mode. Opening restores
 * the last row, opens its preview, asks the list whether anything can be sold and says the prompt.
 * A cursor move closes the preview, and Tick reopens it for the new row. Decide and cancel only
 * start the closing; Tick hands over to the list or ends the shop once the window is closed. The
 * shop menu holds the flags, the mode and the remembered row shared with the other windows.
 */
#include "Development/Src/QuorGame/Window/Shop/PellShopTopWindow.h"

#include "Development/Src/QuorGame/Window/Battle/PellBattleLaterWindows.h"
#include "Development/Src/QuorGame/Window/Battle/PellRewardItemList.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellHelpMenu.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/Shop/PellPanelBlocks.h"
#include "Development/Src/QuorGame/Window/Shop/PellShopListWindow.h"
#include "Development/Src/QuorGame/Window/Shop/PellShopMenuController.h"
#include "Platform/Engine/World.h"

IMPLEMENT_CLASS(UPellShopTopWindow)

namespace
{
// Widgets of scene 11.
constexpr int32 W_ROOT = 74;
constexpr int32 W_START = 84;
constexpr int32 W_END = 73;
constexpr int32 W_LIST = 78;
constexpr int32 W_ANCHOR = 79;
constexpr int32 W_HIGHLIGHT = 81;
constexpr int32 W_TEXT = 83;

constexpr int32 SE_OPEN = 280;
constexpr int32 SE_MOVE = 1;
constexpr int32 SE_DECIDE = 2;
constexpr int32 SE_REFUSED = 24;
constexpr int32 SE_CANCEL = 4;
constexpr float CURSOR_RATE = 0.5f;
constexpr float DISABLED = 0.5f;

void _BindPanels(UPellGeneralWindow& Window)
{
    Window.BindLayer(PELLWINDOW_LAYER_START, Cast<UPellUIAnimPanel>(Window.FindChildWidget(W_START)));
    Window.BindLayer(PELLWINDOW_LAYER_MAIN, Cast<UPellUIAnimPanel>(Window.FindChildWidget(W_ROOT)));
    Window.BindLayer(PELLWINDOW_LAYER_END, Cast<UPellUIAnimPanel>(Window.FindChildWidget(W_END)));
}
} // namespace

void UPellShopTopWindow::AddReferencedObjects(TArray<UObject*>& Out)
{
    UPellSelectWindow::AddReferencedObjects(Out);
    if (m_Cursor)
        Out.push_back(m_Cursor);
    if (PlayerInput)
        Out.push_back(PlayerInput);
}

void UPellShopTopWindow::FinishDestroy()
{
    Release();
    UPellSelectWindow::FinishDestroy();
}

void UPellShopTopWindow::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UPellSelectWindow::Init();
    SetSkin(PellReward_LoadTexture(TEXT("MENU_9000_00_INTER"), TEXT("me1v_window_plate02c")));
    FrameStyle = 2;
    if (GPellMenuManager)
        UIScene = GPellMenuManager->GetUIScene(11);
    if (!m_Cursor)
        m_Cursor = ConstructObject<UPellCursor2D>(GetTransientPackage());
    if (m_Cursor)
    {
        // The root reference keeps the pointer object from being collected, so Release has to give
        // it back with RemoveFromRoot.
        m_Cursor->AddToRoot();
        m_Cursor->Create(0);
    }
    // The index is the row number, 0 for buy and 1 for sell; Tick, SayPrompt and Draw rely on this
    // order.
    m_ItemTexts.clear();
    m_ItemTexts.push_back(PellReward_SheetText(QuorPlanSheet::word_menu_command, TEXT("shop_buy")));
    m_ItemTexts.push_back(PellReward_SheetText(QuorPlanSheet::word_menu_command, TEXT("shop_sell")));
}

void UPellShopTopWindow::Open()
{
    UPellShopMenu* Shop = PellShop_GetMenu();
    PellWindow_PlaySound(SE_OPEN);
    SetState(PELLWINDOW_OPENING);
    _BindPanels(*this);
    if (!PlayerInput)
        PlayerInput = PellWindow_FindInput();
    if (Shop)
    {
        Shop->m_TradeFlags &= ~PELLSHOP_TRADE_AFTER;
        // A swallow bit left over from an earlier line would eat the first decide press here.
        UPellShopMenu::SetBit(Shop->m_InputFlags, PELLSHOP_INPUT_SWALLOW, false);
        // Must come before OpenPreview, which picks the mode from Cursor.
        Cursor = Shop->m_TopCursor;
        // With PELLSHOP_TALK_EMPTY set the window opens on hold, and Tick takes no input until the
        // talk is over.
        UPellShopMenu::SetBit(Shop->m_TalkFlags, PELLSHOP_TALK_WAIT, Shop->HasTalkFlag(PELLSHOP_TALK_EMPTY));
    }
    StatusBits |= PELLWINDOW_STATUS_RUNNING;
    m_TopFlags &= ~(PELLSHOPTOP_EXIT | PELLSHOPTOP_PREVIEW);
    ItemCount = 2;
    if (m_Cursor)
    {
        m_Cursor->SetActive(1);
        m_Cursor->SetPosition(-100.0f, 200.0f);
    }
    if (UPellHelpMenu* Help = GPellMenuManager ? GPellMenuManager->GetHelpMenu() : nullptr)
        Help->SetModelViewFlag(0);
    // The order matters: OpenPreview opens the list that CheckSellable asks, and CheckSellable
    // sets the bit that SayPrompt reads for the sell row.
    OpenPreview();
    CheckSellable();
    SayPrompt();
}

void UPellShopTopWindow::OpenPreview()
{
    UPellShopMenu* Shop = PellShop_GetMenu();
    if (!Shop)
        return;
    Shop->m_Mode = Cursor == 0 ? PELLSHOP_MODE_BUY : PELLSHOP_MODE_SELL;
    // The preview passes 1; Tick passes 0 when it hands the player to the list.
    Shop->OpenListWindow(1);
    Shop->OpenCategoryTabWindow();
    m_TopFlags |= PELLSHOPTOP_PREVIEW;
}

int32 UPellShopTopWindow::CheckSellable()
{
    const UPellShopMenu* Shop = PellShop_GetMenu();
    UPellShopListWindow* List = Shop ? Shop->GetListWindow() : nullptr;
    static const int32 ReportOnly = 1;
    // Only bit 0 of the answer counts for the flag. Without a list the answer is 0, so the sell
    // row is dimmed and decide on it is refused.
    const int32 Answer = List ? List->BuildSellList(&ReportOnly) : 0;
    m_TopFlags = (Answer & 1) ? (m_TopFlags | PELLSHOPTOP_SELLABLE) : (m_TopFlags & ~PELLSHOPTOP_SELLABLE);
    return Answer;
}

void UPellShopTopWindow::SayPrompt()
{
    UPellShopMenu* Shop = PellShop_GetMenu();
    if (!Shop)
        return;
    if (Cursor == 0)
    {
        // On the buy row a changed stock is used up without a word. On the sell row below, the
        // same flag picks the new-goods line and stays set.
        if (Shop->HasGoodsFlag(PELLSHOP_GOODS_STOCK_CHANGED))
        {
            UPellShopMenu::SetBit(Shop->m_GoodsFlags, PELLSHOP_GOODS_STOCK_CHANGED, false);
            return;
        }
        Shop->SayShopLine(
            Shop->HasGoodsFlag(PELLSHOP_GOODS_NEW) ? PELLSHOP_LINE_NEW_GOODS : PELLSHOP_LINE_TOP_BUY, 0);
        return;
    }
    if (Shop->HasGoodsFlag(PELLSHOP_GOODS_STOCK_CHANGED))
        Shop->SayShopLine(PELLSHOP_LINE_NEW_GOODS, 0);
    else
        Shop->SayShopLine(HasTopFlag(PELLSHOPTOP_SELLABLE) ? PELLSHOP_LINE_TOP_SELL : PELLSHOP_LINE_EMPTY, 0);
}

void UPellShopTopWindow::CursorNext()
{
    PellWindow_PlaySound(SE_MOVE);
    // Wraps past the last row: with ItemCount 2, row 0 gives 1, and row 1 gives 2, which is above
    // 1, so 0.
    Cursor = Cursor + 1 > ItemCount - 1 ? 0 : Cursor + 1;
    SayPrompt();
    if (UPellShopMenu* Shop = PellShop_GetMenu())
    {
        Shop->CloseListWindow();
        Shop->CloseCategoryTabWindow();
    }
    // With the bit clear, the next Tick that takes input opens the list and tab for the new row
    // and says the prompt again.
    m_TopFlags &= ~PELLSHOPTOP_PREVIEW;
}

void UPellShopTopWindow::CursorPrev()
{
    PellWindow_PlaySound(SE_MOVE);
    Cursor = Cursor - 1 < 0 ? ItemCount - 1 : Cursor - 1;
    SayPrompt();
    if (UPellShopMenu* Shop = PellShop_GetMenu())
    {
        Shop->CloseListWindow();
        Shop->CloseCategoryTabWindow();
    }
    m_TopFlags &= ~PELLSHOPTOP_PREVIEW;
}

void UPellShopTopWindow::Close()
{
    UPellSelectWindow::Close();
    SetState(PELLWINDOW_CLOSING);
    StatusBits &= ~PELLWINDOW_STATUS_RUNNING;
    // Remembered in the shop menu, because the next Open starts on this row.
    if (UPellShopMenu* Shop = PellShop_GetMenu())
        Shop->m_TopCursor = Cursor;
}

void UPellShopTopWindow::Release()
{
    m_ItemTexts.clear();
    if (m_Cursor)
    {
        // Unrooted while the pointer is still known; the null afterwards tells Tick that the
        // closing work is done.
        m_Cursor->Release();
        m_Cursor->RemoveFromRoot();
        m_Cursor = nullptr;
    }
    PellWindow_CloseScene(UIScene);
    PlayerInput = nullptr;
}

void UPellShopTopWindow::Tick(float DeltaSeconds)
{
    UPellSelectWindow::Tick(DeltaSeconds);
    UPellShopMenu* Shop = PellShop_GetMenu();
    if (Shop && Shop->HasTalkFlag(PELLSHOP_TALK_WAIT))
    {
        // The hold lasts while the talk is busy. In the tick it ends, the next line is said and
        // the pointer returns, and input is taken in that same tick because the bit is read again
        // below.
        UPellShopMenu::SetBit(Shop->m_TalkFlags, PELLSHOP_TALK_WAIT, Shop->IsTalkBusy());
        if (m_Cursor)
            m_Cursor->SetActive(0);
        if (!Shop->HasTalkFlag(PELLSHOP_TALK_WAIT))
        {
            if (Shop->HasTalkFlag(PELLSHOP_TALK_EMPTY))
            {
                Shop->SayShopLine(PELLSHOP_LINE_TOP_BUY, 0);
                UPellShopMenu::SetBit(Shop->m_TalkFlags, PELLSHOP_TALK_EMPTY, false);
            }
            else
                Shop->SayShopLine(PELLSHOP_LINE_TOP_SELL, 0);
            if (m_Cursor)
                m_Cursor->SetActive(1);
        }
    }
    if (Shop && State == PELLWINDOW_OPEN && IsInputEnabled() && !IsDecided() &&
        !Shop->HasTalkFlag(PELLSHOP_TALK_WAIT))
    {
        // Open has already set this bit, so the block runs after a cursor move and asks for one
        // collection per move, not one per tick.
        if (!HasTopFlag(PELLSHOPTOP_PREVIEW))
        {
            OpenPreview();
            SayPrompt();
            if (UWorld* World = GWorld)
                World->ForceGarbageCollection();
        }
        UObject* In = PlayerInput;
        // Moves inside the list use the repeat test and wrapping uses the trigger test: holding
        // down from row 0 stops on row 1, and a new press is needed to reach row 0.
        if (PellWindow_IsVKeyRpt(In, PELLKEY_UP) && Cursor > 0)
            CursorPrev();
        else if (PellWindow_IsVKeyTrg(In, PELLKEY_UP) && Cursor == 0)
            CursorPrev();
        else if (PellWindow_IsVKeyRpt(In, PELLKEY_DOWN) && Cursor < 1)
            CursorNext();
        else if (PellWindow_IsVKeyTrg(In, PELLKEY_DOWN) && Cursor == 1)
            CursorNext();
        else if (PellWindow_IsVKeyTrg(In, PELLKEY_DECIDE))
        {
            // Drops the press that confirmed a talk line, once and without a sound.
            if (Shop->HasInputFlag(PELLSHOP_INPUT_SWALLOW))
                UPellShopMenu::SetBit(Shop->m_InputFlags, PELLSHOP_INPUT_SWALLOW, false);
            else if (Cursor == 0 || HasTopFlag(PELLSHOPTOP_SELLABLE))
            {
                PellWindow_PlaySound(SE_DECIDE);
                Shop->CloseTopWindow();
                SetDecided();
            }
            else
                PellWindow_PlaySound(SE_REFUSED);
        }
        else if (PellWindow_IsVKeyTrg(In, PELLKEY_CANCEL))
        {
            PellWindow_PlaySound(SE_CANCEL);
            Shop->CloseTopWindow();
            // Tells the closed state below to end the shop instead of opening the list.
            m_TopFlags |= PELLSHOPTOP_EXIT;
        }
    }
    // Release sets m_Cursor to null, so this block runs once per closing although the state stays
    // closed.
    if (State == PELLWINDOW_CLOSED && m_Cursor)
    {
        if (Shop)
        {
            if (HasTopFlag(PELLSHOPTOP_EXIT))
            {
                Shop->m_EndState = 1;
                Shop->CloseListWindow();
                Shop->CloseCategoryTabWindow();
            }
            else
            {
                Shop->m_Mode = Cursor == 0 ? PELLSHOP_MODE_BUY : PELLSHOP_MODE_SELL;
                Shop->OpenHierarchyWindow(Cursor == 0 ? TEXT("shop_buy") : TEXT("shop_sell"));
                Shop->OpenListWindow(0);
                Shop->OpenCategoryTabWindow();
            }
            if (UPellShopListWindow* List = Shop->GetListWindow(); List && List->m_Cursor)
            {
                // Has to be read before Release drops the pointer; the list's pointer then starts
                // where this one stood.
                const FVector2D At = m_Cursor->GetPosition();
                List->m_Cursor->SetPosition(At.X, At.Y);
            }
        }
        Release();
    }
}

void UPellShopTopWindow::Draw(FCanvas* Canvas)
{
    UPellSelectWindow::Draw(Canvas);
    if (!IsActive())
        return;
    // Release empties m_ItemTexts, and the second bound keeps the loop from reading a text that is
    // gone.
    for (int32 Row = 0; Row < 2 && Row < int32(m_ItemTexts.size()); ++Row)
    {
        // Only the colour is dimmed, not the alpha: with nothing to sell, (1, 1, 1, 1) becomes
        // (0.5, 0.5, 0.5, 1) on the sell row.
        const float Factor = Row == 1 && !HasTopFlag(PELLSHOPTOP_SELLABLE) ? DISABLED : 1.0f;
        const FLinearColor Tint(Color.R * Factor, Color.G * Factor, Color.B * Factor, Color.A);
        if (Row == Cursor)
        {
            const FPellPanelCell Highlight = PellPanel_GetCell(*this, W_LIST, W_ROOT, W_HIGHLIGHT, 0, Row);
            PellPanel_DrawImageAt(Canvas, Highlight.Element, Highlight.At, Factor < 1.0f ? Tint : Color);
        }
        const FPellPanelCell Text = PellPanel_GetCell(*this, W_LIST, W_ROOT, W_TEXT, 0, Row);
        PellPanel_DrawTextAt(Canvas, Text.Element, Text.At, Tint, &m_ItemTexts[size_t(Row)]);
    }
    const FPellPanelCell Anchor = PellPanel_GetCell(*this, W_LIST, W_ROOT, W_ANCHOR, 0, Cursor);
    if (m_Cursor && Anchor.Element)
    {
        // The target is given anew on each draw, so changing Cursor is enough to send the pointer
        // to the other row.
        m_Cursor->MoveTo(Anchor.At.X, Anchor.At.Y, CURSOR_RATE);
        m_Cursor->SetColor(Color.R, Color.G, Color.B, Color.A);
    }
}
