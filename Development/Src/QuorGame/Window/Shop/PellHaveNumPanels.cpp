/*
 * Draws the small counters that show how many of the selected goods the party holds, next to a
 * limit. The four panel classes share the static steps of FPellHaveNumParts and differ in their
 * Look table, in when the count is read and in who closes the UI scene. A list passes a kind and a
 * key to SetItem, PellHaveNum_CountHeld turns them into a number, and DrawLook sets it beside a
 * caption and limit chosen from the kind. The shop's panel counts inside Draw, so its number
 * follows the stock, while the customise panels show what SetItem stored until the next selection.
 */
#include "Development/Src/QuorGame/Window/Shop/PellHaveNumPanels.h"

#include "Development/Src/QuorGame/Window/Battle/PellBattleRewardPanels.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellMenuResources.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Development/Src/QuorGame/Window/Shop/PellPanelBlocks.h"
#include "Development/Src/QuorGame/Window/Shop/PellShopData.h"

IMPLEMENT_CLASS(UPellShopHaveNum)
IMPLEMENT_CLASS(UPellCustomizeShopCreateHaveNum)
IMPLEMENT_CLASS(UPellCustomizeShopDismantleHaveNum)
IMPLEMENT_CLASS(UPellCustomizeShopStrengthenHaveNum)

namespace
{
constexpr uint8 FRAME_STYLE = 4;

// Splits the kinds in two: for 1 to 3 the count is a party-wide total, for the others it is the
// stock of one item key.
bool _IsEquipmentTotal(uint8 Kind)
{
    return Kind == PELLHAVENUM_WEAPON || Kind == PELLHAVENUM_SHIELD || Kind == PELLHAVENUM_ACCESSORY;
}
} // namespace

//                                             scene open loop close root  caption 1-2, 3, items, key  count sep limit
const FPellHaveNumLook UPellShopHaveNum::Look = {11, 164, 165, 171, 165, 51, 170, 172, -1, 169, 53, 52, false, false};
// Key items share caption 172 with the other items, so kind 8 shows its count here, while the
// shop's table has -1 for it.
const FPellHaveNumLook UPellCustomizeShopCreateHaveNum::Look = {17, 162, 160, 163, 160, 51, 70, 172, 172,
                                                                157, 53, 32, false, true};
// The two -1 captions make DrawLook stop after the frame for kinds 4 to 6 and 8. SetItem relies on
// this: it leaves the old count in place for those kinds, and a caption here would bring that old
// number on screen.
const FPellHaveNumLook UPellCustomizeShopDismantleHaveNum::Look = {18, 162, 160, 163, 160, 51, 70, -1, -1,
                                                                   157, 53, 32, false, true};
// With bFixedLimit set only the first caption is read; the other three repeat it and have no
// effect.
const FPellHaveNumLook UPellCustomizeShopStrengthenHaveNum::Look = {16, 162, 160, 163, 160, 51, 51, 51, 51,
                                                                    157, 53, 52, true, true};

bool PellHaveNum_CountHeld(uint8 Kind, int32 ItemKey, int32& OutCount)
{
    OutCount = 0;
    if (_IsEquipmentTotal(Kind))
    {
        // The key goes on unchecked here, so a row without a single item (key -1) can still show
        // an equipment total. The limit handed back is dropped, because DrawLook chooses the one
        // to show.
        int32 Limit = 0;
        return PellRewardPanel_GetHaveCount(Kind, ItemKey, OutCount, Limit);
    }
    // A category names no single item: there is nothing to count.
    if (ItemKey == -1)
        return false;
    OutCount = PellShop_CountItemNum(ItemKey);
    return true;
}

// ---- Shared steps ----

void FPellHaveNumParts::InitLook(UPellGeneralWindow& Window, const FPellHaveNumLook& Look)
{
    Window.SetLayer(0);
    Window.SetSkin(LoadTexture2D(TEXT("MENU_9000_00_INTER"), TEXT("me1v_window_plate02c")));
    Window.FrameStyle = FRAME_STYLE;
    // The layer, caption and number ids in a Look belong to its Scene, so they have to be changed
    // together.
    if (UPellMenuManager* Menus = UPellMenuManager::GetInstance())
        Window.UIScene = Menus->GetUIScene(Look.Scene);
    Window.BindLayer(PELLWINDOW_LAYER_START, Cast<UPellUIAnimPanel>(Window.FindChildWidget(Look.OpenLayer)));
    Window.BindLayer(PELLWINDOW_LAYER_MAIN, Cast<UPellUIAnimPanel>(Window.FindChildWidget(Look.LoopLayer)));
    Window.BindLayer(PELLWINDOW_LAYER_END, Cast<UPellUIAnimPanel>(Window.FindChildWidget(Look.CloseLayer)));
}

void FPellHaveNumParts::DrawLook(UPellGeneralWindow& Window, FCanvas* Canvas, const FPellHaveNumLook& Look,
                                 uint8 Kind, bool bHasCount, int32 Count)
{
    // The qualified call is needed: a plain Draw would dispatch to the panel's own override, which
    // calls DrawLook again without end.
    Window.UPellGeneralWindow::Draw(Canvas);
    if (!Window.IsActive() || !bHasCount)
        return;
    int32 Caption = Look.bFixedLimit ? Look.CaptionEquipment : -1;
    // A fixed-limit look goes to the default branch, so the caption set above stands whatever kind
    // is selected.
    switch (Look.bFixedLimit ? PELLHAVENUM_NONE : Kind)
    {
    case PELLHAVENUM_WEAPON:
    case PELLHAVENUM_SHIELD:
        Caption = Look.CaptionEquipment;
        break;
    case PELLHAVENUM_ACCESSORY:
        Caption = Look.CaptionAccessory;
        break;
    case PELLHAVENUM_TOOL:
    case PELLHAVENUM_MATERIAL:
    case PELLHAVENUM_MONSTER:
        Caption = Look.CaptionItem;
        break;
    case PELLHAVENUM_KEY:
        Caption = Look.CaptionKey;
        break;
    default:
        break;
    }
    if (Caption < 0)
        return;
    // An accessory gets 50 in the shop and create panels but 100 in the strengthen panel, where
    // bFixedLimit fails the first test and passes the second. A tool fails both tests in the shop
    // and takes the item limit.
    const int32 Limit = !Look.bFixedLimit && Kind == PELLHAVENUM_ACCESSORY ? PELLHAVENUM_LIMIT_ACCESSORY
                        : _IsEquipmentTotal(Kind) || Look.bFixedLimit      ? PELLHAVENUM_LIMIT_EQUIPMENT
                                                                           : PELLHAVENUM_LIMIT_ITEM;
    // The results are ignored, so one widget missing from the layout does not stop the others from
    // being drawn.
    PellPanel_DrawLabel(Window, Canvas, Caption, Look.Root);
    PellPanel_DrawNumber(Window, Canvas, Look.Count, Look.Root, Count);
    PellPanel_DrawLabel(Window, Canvas, Look.Separator, Look.Root);
    PellPanel_DrawNumber(Window, Canvas, Look.Limit, Look.Root, Limit);
}

void FPellHaveNumParts::CloseScene(UPellGeneralWindow& Window, const FPellHaveNumLook& Look)
{
    // Before Init the panel has taken no scene, so there is none to close.
    if (Look.bOwnsScene && Window.HasFlag(PELLWINDOW_INITIALISED))
        PellWindow_CloseScene(Window.UIScene);
}

// ---- The shop's counter ----

void UPellShopHaveNum::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UPellGeneralWindow::Init();
    InitLook(*this, Look);
}

void UPellShopHaveNum::Tick(float DeltaSeconds)
{
    UPellGeneralWindow::Tick(DeltaSeconds);
    // Close only starts the closing state; the removal step waits here until the state has reached
    // closed.
    if (State == PELLWINDOW_CLOSED)
        OnRemove();
}

void UPellShopHaveNum::SetItem(uint8 Kind, int32 ItemKey)
{
    m_Kind = Kind;
    m_ItemKey = ItemKey;
}

void UPellShopHaveNum::Open()
{
    SetState(PELLWINDOW_OPENING);
    // Dropping the selection means SetItem has to come after Open; a selection made before it is
    // lost, and the frame stays empty.
    m_Kind = PELLHAVENUM_NONE;
    m_ItemKey = -1;
}

void UPellShopHaveNum::Draw(FCanvas* Canvas)
{
    // The shop lists no key items: kind 8 shows the frame only, as nothing
    // selected does; the count is read only for a kind that shows one.
    int32 Count = 0;
    // The count is the last operand, so an inactive panel or an unselected row reads no party
    // data.
    const bool bShown = IsActive() && m_Kind != PELLHAVENUM_KEY && m_Kind != PELLHAVENUM_NONE &&
                        PellHaveNum_CountHeld(m_Kind, m_ItemKey, Count);
    DrawLook(*this, Canvas, Look, m_Kind, bShown, Count);
}

// ---- The customise counters ----

#define PELLHAVENUM_CUSTOMISE_STEPS(Class)                                                                         \
    void Class::Init()                                                                                             \
    {                                                                                                              \
        if (HasFlag(PELLWINDOW_INITIALISED))                                                                       \
            return;                                                                                                \
        UPellGeneralWindow::Init();                                                                                \
        InitLook(*this, Look);                                                                                     \
    }                                                                                                              \
    void Class::Tick(float DeltaSeconds)                                                                           \
    {                                                                                                              \
        UPellGeneralWindow::Tick(DeltaSeconds);                                                                    \
        if (State == PELLWINDOW_CLOSED)                                                                            \
            OnRemove();                                                                                            \
    }                                                                                                              \
    void Class::Draw(FCanvas* Canvas)                                                                              \
    {                                                                                                              \
        DrawLook(*this, Canvas, Look, m_Kind, bHasCount, m_HaveCount);                                             \
    }

// Look inside the macro resolves to each class's own static table, which is how the same bodies
// give three different panels.
PELLHAVENUM_CUSTOMISE_STEPS(UPellCustomizeShopCreateHaveNum)
PELLHAVENUM_CUSTOMISE_STEPS(UPellCustomizeShopDismantleHaveNum)
PELLHAVENUM_CUSTOMISE_STEPS(UPellCustomizeShopStrengthenHaveNum)

#undef PELLHAVENUM_CUSTOMISE_STEPS

void UPellCustomizeShopCreateHaveNum::SetItem(int32 ItemKey, uint8 Kind)
{
    // The arguments come in the opposite order to the shop panel's SetItem. Both are integers that
    // convert silently, so a swapped call would still compile.
    m_Kind = Kind;
    m_ItemKey = ItemKey;
    bHasCount = PellHaveNum_CountHeld(Kind, ItemKey, m_HaveCount);
}

void UPellCustomizeShopStrengthenHaveNum::SetItem(int32 ItemKey, uint8 Kind)
{
    m_Kind = Kind;
    m_ItemKey = ItemKey;
    // The kind decides only where the count comes from here; the caption and limit stay the same
    // for every kind.
    bHasCount = PellHaveNum_CountHeld(Kind, ItemKey, m_HaveCount);
}

void UPellCustomizeShopDismantleHaveNum::SetItem(int32 ItemKey, uint8 Kind)
{
    m_Kind = Kind;
    m_ItemKey = ItemKey;
    // Only the equipment totals are read; another kind keeps the count
    // (and draws the frame only).
    if (_IsEquipmentTotal(Kind))
        bHasCount = PellHaveNum_CountHeld(Kind, ItemKey, m_HaveCount);
}
