/*
 * Draws the materials of the record that a customise list hands over. SetItem stores a copy and
 * starts the opening; Draw then gathers the rows from that copy each time, shades them by the
 * count and the held number, and adds three fixed images. The create, strengthen and dismantle
 * panels share this drawing and differ through small virtual hooks for the scene, a few elements
 * and the shading rule.
 */
#include "Development/Src/QuorGame/Window/Shop/PellCustomizeShopNeedItemLists.h"

#include "Development/Src/QuorGame/Window/Battle/PellRewardItemList.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Development/Src/QuorGame/Window/Shop/PellPanelBlocks.h"

IMPLEMENT_CLASS(UPellCustomizeShopNeedItemListBase)
IMPLEMENT_CLASS(UPellCustomizeShopCreateNeedItemList)
IMPLEMENT_CLASS(UPellCustomizeShopStrengthenNeedItemList)
IMPLEMENT_CLASS(UPellCustomizeShopDismantleNeedItemList)

namespace
{
constexpr int32 W_ROOT = 46;
constexpr int32 W_OPEN = 80;
// The same element as W_ROOT: the main layer's panel is also the root from which the row cells are
// placed.
constexpr int32 W_LOOP = 46;
constexpr int32 W_CLOSE = 79;
constexpr int32 W_LIST = 56;
constexpr int32 W_NAME = 63;
constexpr int32 W_IMAGE_A = 62;
constexpr int32 W_IMAGE_B = 118;
constexpr int32 W_HELD = 117;
constexpr int32 W_IMAGE_C = 120;
constexpr int32 W_IMAGE_D = 58;
constexpr int32 W_FIXED_FIRST = 54;
constexpr int32 W_FIXED_LAST = 121;

constexpr float DIM = 0.25f;

// Works for any material type with these four members. Name is stored as a pointer into Materials,
// so the rows are valid only while that array stays unchanged; the numbers are copied.
template <class M> void _Rows(const TArray<M>& Materials, TArray<FPellNeedItemRow>& Out)
{
    for (const M& Material : Materials)
        Out.push_back({&Material.Name, Material.Icon, Material.Count, Material.Held});
}

// Alpha is multiplied too, but PellNeedItem_Shade leaves A at 1, so the window's own fade passes
// through unchanged.
FLinearColor _Times(const FLinearColor& C, const FPellNeedItemShade& S)
{
    return FLinearColor(C.R * S.R, C.G * S.G, C.B * S.B, C.A * S.A);
}
} // namespace

FPellNeedItemShade PellNeedItem_Shade(bool bDismantle, int32 Count, int32 Held)
{
    FPellNeedItemShade Shade;
    if (!bDismantle)
    {
        Shade.bNameAndIcon = true;
        // With a count of 5, holding 4 dims the row to a quarter, while holding 5 is enough and
        // keeps the factors at 1.
        if (Held < Count)
            Shade.R = Shade.G = Shade.B = DIM;
        return Shade;
    }
    // Count plays no part here, since dismantling yields the materials instead of using them up.
    // The red needs an exact match: 99 and 101 both stay plain.
    if (Held == 0)
        Shade.R = Shade.G = Shade.B = DIM;
    else if (Held == 100)
        Shade.R = 1.5f;
    return Shade;
}

// ---------------------------------------------------------------------------
// The common panel

void UPellCustomizeShopNeedItemListBase::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UPellGeneralWindow::Init();
    Layer = 0;
    SetSkin(PellReward_LoadTexture(TEXT("MENU_9000_00_INTER"), TEXT("me1v_window_plate02c")));
    FrameStyle = 3;
    // Only the scene varies by panel; the layer ids bound below are the same for scenes 16, 17 and
    // 18.
    if (GPellMenuManager)
        UIScene = GPellMenuManager->GetUIScene(SceneNumber());
    BindLayer(PELLWINDOW_LAYER_START, Cast<UPellUIAnimPanel>(FindChildWidget(W_OPEN)));
    BindLayer(PELLWINDOW_LAYER_MAIN, Cast<UPellUIAnimPanel>(FindChildWidget(W_LOOP)));
    BindLayer(PELLWINDOW_LAYER_END, Cast<UPellUIAnimPanel>(FindChildWidget(W_CLOSE)));
}

void UPellCustomizeShopNeedItemListBase::OnRemove()
{
    if (HasFlag(PELLWINDOW_INITIALISED) && UIScene)
        PellWindow_CloseScene(UIScene);
}

void UPellCustomizeShopNeedItemListBase::Tick(float DeltaSeconds)
{
    UPellGeneralWindow::Tick(DeltaSeconds);
    if (State == PELLWINDOW_CLOSED)
        OnRemove();
}

void UPellCustomizeShopNeedItemListBase::Draw(FCanvas* Canvas)
{
    UPellGeneralWindow::Draw(Canvas);
    if (!IsActive())
        return;
    TArray<FPellNeedItemRow> Rows;
    // Gathered afresh on each draw, so a record replaced through StoreItem shows at the next draw
    // without reopening the panel.
    GetRows(Rows);
    const bool bDismantle = IsDismantle();
    for (int32 Q = 0; Q < int32(Rows.size()); ++Q)
    {
        const FPellNeedItemRow& Row = Rows[size_t(Q)];
        const FPellNeedItemShade Shade = PellNeedItem_Shade(bDismantle, Row.Count, Row.Held);
        const FLinearColor Plain = Color;
        const FLinearColor Shaded = _Times(Color, Shade);
        // In create mode with a count of 5 and 2 held, the icon, name and held number are all
        // dimmed. When dismantling with 0 held, Lead stays plain and only the held number is
        // dimmed.
        const FLinearColor Lead = Shade.bNameAndIcon ? Shaded : Plain;
        const auto Cell = [&](int32 Element) { return PellPanel_GetCell(*this, W_LIST, W_ROOT, Element, 0, Q); };
        const FPellPanelCell Icon = Cell(IconElement());
        // A row without an icon skips just this image; its name, numbers and other images are
        // still drawn.
        if (Row.Icon)
            PellPanel_DrawImageAt(Canvas, Icon.Element, Icon.At, Lead, Row.Icon);
        const FPellPanelCell Name = Cell(W_NAME);
        PellPanel_DrawTextAt(Canvas, Name.Element, Name.At, Lead, Row.Name);
        const FPellPanelCell A = Cell(W_IMAGE_A);
        PellPanel_DrawImageAt(Canvas, A.Element, A.At, Plain);
        const FPellPanelCell Count = Cell(CountElement());
        PellPanel_DrawNumberAt(Canvas, Count.Element, Count.At, Row.Count, Plain);
        const FPellPanelCell B = Cell(W_IMAGE_B);
        PellPanel_DrawImageAt(Canvas, B.Element, B.At, Plain);
        const FPellPanelCell Held = Cell(W_HELD);
        PellPanel_DrawNumberAt(Canvas, Held.Element, Held.At, Row.Held, Shaded);
        const FPellPanelCell C = Cell(W_IMAGE_C);
        PellPanel_DrawImageAt(Canvas, C.Element, C.At, Plain);
        const FPellPanelCell D = Cell(W_IMAGE_D);
        PellPanel_DrawImageAt(Canvas, D.Element, D.At, Plain);
    }
    // Drawn once after the rows, so these images appear even when the record has no materials.
    PellPanel_DrawImage(*this, Canvas, W_FIXED_FIRST, W_ROOT);
    PellPanel_DrawImage(*this, Canvas, SecondImage(), W_ROOT);
    PellPanel_DrawImage(*this, Canvas, W_FIXED_LAST, W_ROOT);
}

// ---------------------------------------------------------------------------
// The three members

void UPellCustomizeShopCreateNeedItemList::SetItem(const FPellCreateItem& Item)
{
    // Stored before the state changes, so the opening panel already draws the new record.
    StoreItem(Item);
    SetState(PELLWINDOW_OPENING);
}

// The rows point at names inside m_Item, so they must not be kept past the next StoreItem or
// SetItem.
void UPellCustomizeShopCreateNeedItemList::GetRows(TArray<FPellNeedItemRow>& Out) const
{
    _Rows(m_Item.Materials, Out);
}

void UPellCustomizeShopStrengthenNeedItemList::SetItem(const FPellStrengthenCandidate& Item)
{
    StoreItem(Item);
    SetState(PELLWINDOW_OPENING);
}

void UPellCustomizeShopStrengthenNeedItemList::GetRows(TArray<FPellNeedItemRow>& Out) const
{
    _Rows(m_Item.Materials, Out);
}

void UPellCustomizeShopDismantleNeedItemList::SetItem(const FPellDismantleItem& Item)
{
    StoreItem(Item);
    SetState(PELLWINDOW_OPENING);
}

// Like the other two, this appends to Out without clearing it; Draw passes in a new, empty array.
void UPellCustomizeShopDismantleNeedItemList::GetRows(TArray<FPellNeedItemRow>& Out) const
{
    _Rows(m_Item.Materials, Out);
}
