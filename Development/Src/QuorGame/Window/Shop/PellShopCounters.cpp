/*
 * Runs five small counter windows from one set of shared steps, with a static look table for each
 * window naming its scene, skin, layers and blocks to draw. Init applies the table, Open sets the
 * state and starting value, Tick fetches the number and Draw hands it to DrawLook. The windows
 * differ mainly in how they follow their source: the sale counters and the shop's money window
 * move towards a target, one copies the money on each open tick, and one keeps the amount read at
 * opening. The functions at the end supply the sale figures from the goods list's marked entries.
 */
#include "Development/Src/QuorGame/Window/Shop/PellShopCounters.h"

#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellMenuResources.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Development/Src/QuorGame/Window/Shop/PellPanelBlocks.h"
#include "Development/Src/QuorGame/Window/Shop/PellShopData.h"
#include "Development/Src/QuorGame/Window/Shop/PellShopListWindow.h"
#include "Development/Src/QuorGame/Window/Shop/PellShopMenuController.h"

IMPLEMENT_CLASS(UPellShopCollectMoney)
IMPLEMENT_CLASS(UPellShopCollectNum)
IMPLEMENT_CLASS(UPellShopHaveMoneyWindow)
IMPLEMENT_CLASS(UPellCustomizeShopHaveMoney)
IMPLEMENT_CLASS(UPellTalkSupportMoneyWindow)

namespace
{
using B = FPellCounterLook;
// Shorter than the money duration; the sale counters switch to it in Open, replacing what
// _MakeCount set.
constexpr float SALE_COUNT_SECONDS = 0.2f;
constexpr float MONEY_COUNT_SECONDS = 0.5f;
constexpr const TCHAR* SKIN_PACKAGE = TEXT("MENU_9000_00_INTER");

// Used in the constructors, so a counter has a duration before its window is first opened.
FPellCountNumber _MakeCount()
{
    FPellCountNumber Count;
    Count.SetDuration(MONEY_COUNT_SECONDS);
    return Count;
}
} // namespace

const FPellCounterLook UPellShopCollectMoney::Look = {
    11, 0, nullptr, 187, 183, 182, 183, {{B::Image, 184}, {B::Number, 186}, {B::Image, 185}}, false};
// The third block has id -1, which marks an unused slot that DrawLook skips.
const FPellCounterLook UPellShopCollectNum::Look = {
    11, 2, TEXT("me1v_window_plate02c"), 195, 189, 188, 189, {{B::Number, 193}, {B::Label, 194}, {B::Label, -1}},
    false};
// This look asks to be drawn even while the window is not active; the other four do not.
const FPellCounterLook UPellShopHaveMoneyWindow::Look = {
    11, 0, nullptr, 63, 57, 56, 57, {{B::Image, 2}, {B::Number, 62}, {B::Image, 61}}, true};
const FPellCounterLook UPellCustomizeShopHaveMoney::Look = {
    15, 0, nullptr, 63, 1, 56, 1, {{B::Image, 2}, {B::Image, 3}, {B::Number, 4}}, false};
const FPellCounterLook UPellTalkSupportMoneyWindow::Look = {
    7, 0, TEXT("me1v_window_plate01c"), 44, 45, 55, 45, {{B::Image, 51}, {B::Image, 61}, {B::Number, 53}}, false};

// ---- Shared steps ----

void FPellCounterParts::InitLook(UPellGeneralWindow& Window, const FPellCounterLook& Look, bool bBindLater)
{
    // A look without a skin leaves the window's skin as it is. The scene is set before the layers
    // are bound, because the layer ids are looked up among its widgets.
    Window.FrameStyle = Look.FrameStyle;
    if (Look.Skin)
        Window.SetSkin(LoadTexture2D(SKIN_PACKAGE, Look.Skin));
    if (UPellMenuManager* Menus = UPellMenuManager::GetInstance())
        Window.UIScene = Menus->GetUIScene(Look.Scene);
    // With bBindLater the caller has to call BindLook itself, as the shop's money window does in
    // Open.
    if (!bBindLater)
        BindLook(Window, Look);
}

void FPellCounterParts::BindLook(UPellGeneralWindow& Window, const FPellCounterLook& Look)
{
    Window.BindLayer(PELLWINDOW_LAYER_START, Cast<UPellUIAnimPanel>(Window.FindChildWidget(Look.OpenLayer)));
    Window.BindLayer(PELLWINDOW_LAYER_MAIN, Cast<UPellUIAnimPanel>(Window.FindChildWidget(Look.LoopLayer)));
    Window.BindLayer(PELLWINDOW_LAYER_END, Cast<UPellUIAnimPanel>(Window.FindChildWidget(Look.CloseLayer)));
}

// Blocks are drawn in table order, so a later one lies over an earlier one. All number blocks of a
// look show the same Value.
void FPellCounterParts::DrawLook(UPellGeneralWindow& Window, FCanvas* Canvas, const FPellCounterLook& Look,
                                 int32 Value)
{
    // The class name in the call is needed: the windows' own Draw calls this function, so a
    // virtual call would come straight back here without end. The base drawing runs even when the
    // blocks are skipped.
    Window.UPellGeneralWindow::Draw(Canvas);
    if (!Look.bDrawAlways && !Window.IsActive())
        return;
    for (const FPellCounterLook::FBlock& Block : Look.Blocks)
    {
        if (Block.Id < 0)
            continue;
        switch (Block.Kind)
        {
        case B::Image:
            PellPanel_DrawImage(Window, Canvas, Block.Id, Look.Root);
            break;
        case B::Number:
            PellPanel_DrawNumber(Window, Canvas, Block.Id, Look.Root, Value);
            break;
        case B::Label:
            PellPanel_DrawLabel(Window, Canvas, Block.Id, Look.Root);
            break;
        }
    }
}

// Value is a function, not a number, so the current sale figure is fetched on each open tick.
void FPellCounterParts::TickSaleCount(UPellGeneralWindow& Window, FPellCountNumber& Count, int32 (*Value)(),
                                      float DeltaSeconds)
{
    // Named explicitly for the same reason as in DrawLook: a virtual Tick would call this function
    // again.
    Window.UPellGeneralWindow::Tick(DeltaSeconds);
    if (Window.State == PELLWINDOW_CLOSED)
        Window.OnRemove();
    // Counting waits for the fully open state, so the number does not move while the window is
    // opening or closing. The target is set before the count advances, so a change in the marks
    // takes effect in the same tick.
    if (Window.State == PELLWINDOW_OPEN)
    {
        Count.SetTarget(Value());
        Count.Tick(DeltaSeconds);
    }
}

// UIScene is filled in by Init, so a window that was not initialised has no scene to close.
void FPellCounterParts::CloseScene(UPellGeneralWindow& Window)
{
    if (Window.HasFlag(PELLWINDOW_INITIALISED))
        PellWindow_CloseScene(Window.UIScene);
}

// Once: the general window's Init, then the look.
#define PELLCOUNTER_INIT(Class)                                                                                    \
    void Class::Init()                                                                                             \
    {                                                                                                              \
        if (HasFlag(PELLWINDOW_INITIALISED))                                                                       \
            return;                                                                                                \
        UPellGeneralWindow::Init();                                                                                \
        InitLook(*this, Look);                                                                                     \
    }

// ---- The sale counters ----

UPellShopCollectMoney::UPellShopCollectMoney() : m_CountNum(_MakeCount()) {}

// Look inside the macro means the class's own static table, which is how one text serves several
// windows.
PELLCOUNTER_INIT(UPellShopCollectMoney)

void UPellShopCollectMoney::Open()
{
    m_CountNum.SetDuration(SALE_COUNT_SECONDS);
    SetState(PELLWINDOW_OPENING);
}

void UPellShopCollectMoney::Tick(float DeltaSeconds)
{
    // Apart from the look, this function pointer is what sets the two sale windows apart: a sum of
    // money here, a number of entries in the other.
    TickSaleCount(*this, m_CountNum, &PellShop_GetMarkedTotal, DeltaSeconds);
}

void UPellShopCollectMoney::Draw(FCanvas* Canvas)
{
    DrawLook(*this, Canvas, Look, m_CountNum.GetValue());
}

UPellShopCollectNum::UPellShopCollectNum() : m_CountNum(_MakeCount()) {}

PELLCOUNTER_INIT(UPellShopCollectNum)

void UPellShopCollectNum::Open()
{
    m_CountNum.SetDuration(SALE_COUNT_SECONDS);
    SetState(PELLWINDOW_OPENING);
}

void UPellShopCollectNum::Tick(float DeltaSeconds)
{
    TickSaleCount(*this, m_CountNum, &PellShop_GetMarkedCount, DeltaSeconds);
}

void UPellShopCollectNum::Draw(FCanvas* Canvas)
{
    DrawLook(*this, Canvas, Look, m_CountNum.GetValue());
}

// ---- The money counters ----

UPellShopHaveMoneyWindow::UPellShopHaveMoneyWindow() : m_CountNum(_MakeCount()) {}

// Written out instead of using the macro because the layers are bound later, on each Open.
void UPellShopHaveMoneyWindow::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UPellGeneralWindow::Init();
    InitLook(*this, Look, true);
}

void UPellShopHaveMoneyWindow::Open()
{
    SetState(PELLWINDOW_OPENING);
    BindLook(*this, Look);
    // Sets the amount directly, so the window opens on the present money and does not count up
    // from an old value. Later changes go through SetTarget in Tick.
    m_CountNum.SetValue(PellShop_GetPartyMoney());
}

void UPellShopHaveMoneyWindow::Close()
{
    UPellGeneralWindow::Close();
    SetState(PELLWINDOW_CLOSING);
}

// Unlike the sale counters, this one follows its target in every state, including opening and
// closing. If the party's money drops from 500 to 380, the target becomes 380 and the shown number
// moves there over the counter's duration.
void UPellShopHaveMoneyWindow::Tick(float DeltaSeconds)
{
    UPellGeneralWindow::Tick(DeltaSeconds);
    m_CountNum.SetTarget(PellShop_GetPartyMoney());
    m_CountNum.Tick(DeltaSeconds);
    // This window closes its scene itself on reaching the closed state, where the other four call
    // OnRemove.
    if (State == PELLWINDOW_CLOSED)
        PellWindow_CloseScene(UIScene);
}

void UPellShopHaveMoneyWindow::Draw(FCanvas* Canvas)
{
    DrawLook(*this, Canvas, Look, m_CountNum.GetValue());
}

UPellCustomizeShopHaveMoney::UPellCustomizeShopHaveMoney() : m_CountNum(_MakeCount()) {}

PELLCOUNTER_INIT(UPellCustomizeShopHaveMoney)

void UPellCustomizeShopHaveMoney::Open()
{
    m_CountNum.SetValue(PellShop_GetPartyMoney());
    SetState(PELLWINDOW_OPENING);
}

void UPellCustomizeShopHaveMoney::Tick(float DeltaSeconds)
{
    UPellGeneralWindow::Tick(DeltaSeconds);
    if (State == PELLWINDOW_CLOSED)
        OnRemove();
    // SetValue puts the new amount on show at once, so money changes here are not counted through.
    if (IsOpen())
        m_CountNum.SetValue(PellShop_GetPartyMoney());
}

void UPellCustomizeShopHaveMoney::Draw(FCanvas* Canvas)
{
    DrawLook(*this, Canvas, Look, m_CountNum.GetValue());
}

PELLCOUNTER_INIT(UPellTalkSupportMoneyWindow)

void UPellTalkSupportMoneyWindow::Open()
{
    // Read once and kept: money spent or gained while the window is open does not show until it is
    // opened again.
    m_Value = PellShop_GetPartyMoney();
    SetState(PELLWINDOW_OPENING);
}

void UPellTalkSupportMoneyWindow::Tick(float DeltaSeconds)
{
    UPellGeneralWindow::Tick(DeltaSeconds);
    if (State == PELLWINDOW_CLOSED)
        OnRemove();
}

void UPellTalkSupportMoneyWindow::Draw(FCanvas* Canvas)
{
    DrawLook(*this, Canvas, Look, m_Value);
}

// ---- What the sale counters count ----

namespace
{
// Null when there is no shop menu or no list window; both functions below then return 0.
const UPellShopListWindow* _List()
{
    UPellShopMenu* Shop = PellShop_GetMenu();
    return Shop ? Shop->GetListWindow() : nullptr;
}
} // namespace

// Walks the full set of entries, so marks on goods hidden by the chosen category tab count as
// well. Two marked entries, 3 pieces at 100 and 2 at 50, give 400.
int32 PellShop_GetMarkedTotal()
{
    int32 Total = 0;
    if (const UPellShopListWindow* List = _List())
        for (const FPellShopListEntry& Entry : List->m_AllEntries)
            if (Entry.IsMarked())
                Total += Entry.Price * Entry.Count;
    return Total;
}

// Counts entries, not pieces: the two marked entries with 3 and 2 pieces give 2, not 5.
int32 PellShop_GetMarkedCount()
{
    int32 Count = 0;
    if (const UPellShopListWindow* List = _List())
        for (const FPellShopListEntry& Entry : List->m_AllEntries)
            Count += Entry.IsMarked() ? 1 : 0;
    return Count;
}
