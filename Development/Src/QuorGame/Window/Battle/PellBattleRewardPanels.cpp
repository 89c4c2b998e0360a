/*
 * Draws two side panels of the battle rewards from widgets of one shared UI scene. Both go through
 * _InitPanel for skin, scene and layers, and both draw by adding the window position to a widget's
 * offset from its panel widget. The have-count panel keeps only a kind and a key and looks the
 * numbers up again in each Draw. The dismantle panel instead keeps a copy of the reward and a
 * stock figure per part, both taken in SetRewardItem, so Draw only reads stored data. Closing runs
 * in two steps: Close starts the closing state, and Tick gives up the scene once the state is
 * closed.
 */
#include "Development/Src/QuorGame/Window/Battle/PellBattleStatusInfo.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleRewardPanels.h"

#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleActionOrderList.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellFontManager.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellMenuResources.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellSheetRows.h"
#include "Development/Src/QuorGame/Window/PellUIList.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Platform/Engine/Texture2D.h"
#include "Platform/Engine/UIScene.h"

IMPLEMENT_CLASS(UPellBattleRewardHaveNum)
IMPLEMENT_CLASS(UPellBattleDismantleInfo)

namespace
{
// Have-count widgets of scene 71.
constexpr int32 H_START = 164;
// Must stay the widget bound as the main layer as well: Init passes it to _InitPanel, and Draw
// measures each offset from it.
constexpr int32 H_PANEL = 165; // the rest pose; positions are summed up to it
constexpr int32 H_END = 171;
constexpr int32 H_CAPTION_EQUIPMENT = 51;
constexpr int32 H_CAPTION_ACCESSORY = 170;
constexpr int32 H_CAPTION_ITEM = 172;
constexpr int32 H_HELD = 169;
constexpr int32 H_SEPARATOR = 53;
constexpr int32 H_MAX = 200;
constexpr uint8 HAVE_FRAME_STYLE = 4;

// Dismantle info widgets of scene 71.
constexpr int32 D_START = 80;
constexpr int32 D_PANEL = 46;
constexpr int32 D_END = 79;
constexpr int32 D_LIST = 56;
constexpr int32 D_ICON = 65;
constexpr int32 D_NAME = 63;
constexpr int32 D_COUNT = 64;
constexpr int32 D_STOCK = 117;
// Plain images of a row, drawn around the numbers in this order.
constexpr int32 D_ROW_IMAGE_A = 62;
constexpr int32 D_ROW_IMAGES_B[] = {58, 118};
constexpr int32 D_ROW_IMAGE_C = 120;
constexpr int32 D_PANEL_IMAGES[] = {54, 52, 121};
constexpr uint8 DISMANTLE_FRAME_STYLE = 2;
// The stock of a part the store is full of.
constexpr int32 STOCK_FULL = 100;

// The 1 matches the single argument, the item key, that _CountItem passes after the result.
FBattleFunctionRef GCountItem{"ShopScript_CountItemNum", 1};

// A failed script call counts as 0 held, so callers cannot tell it from an item the party has none
// of.
int32 _CountItem(int32 GlobalKey)
{
    int32 Count = 0;
    return GCountItem.Call(Count, GlobalKey) ? Count : 0;
}

// The scene is set before the three lookups because Start, Main and End are widget ids of that
// scene. Both panels share the scene and differ in these ids and in the frame style.
void _InitPanel(UPellGeneralWindow& Window, uint8 Style, int32 Start, int32 Main, int32 End)
{
    Window.SetSkin(LoadTexture2D(TEXT("MENU_9000_00_INTER"), TEXT("me1v_window_plate02c")));
    Window.FrameStyle = Style;
    if (UPellMenuManager* Menus = UPellMenuManager::GetInstance())
        Window.UIScene = Menus->GetUIScene(PELLREWARDPANEL_SCENE);
    Window.BindLayer(PELLWINDOW_LAYER_START, Cast<UPellUIAnimPanel>(Window.FindChildWidget(Start)));
    Window.BindLayer(PELLWINDOW_LAYER_MAIN, Cast<UPellUIAnimPanel>(Window.FindChildWidget(Main)));
    Window.BindLayer(PELLWINDOW_LAYER_END, Cast<UPellUIAnimPanel>(Window.FindChildWidget(End)));
}

// A text widget's own label at At, in its colour times Tint.
void _DrawLabel(FCanvas* Canvas, UUIObject* Widget, const FVector2D& At, const FLinearColor& Tint)
{
    auto* Text = Cast<UPellUIText>(Widget);
    if (!Text)
        return;
    // The label is resolved on first use and kept in the widget, so later frames skip this. A
    // label still empty after that draws nothing.
    if (Text->ResolvedText.empty())
        Text->ResolveLabel();
    if (Text->ResolvedText.empty())
        return;
    const FLinearColor C = Text->GetColor() * Tint;
    PellMessageManager::Get().DrawTextImmediate(Canvas, At.X, At.Y, Text->ResolvedText,
                                                PellFontManager::GetFont(Text->m_FontNo), C.R, C.G, C.B, C.A,
                                                Text->m_FontScale[0], Text->m_FontScale[1], float(Text->m_Spacing),
                                                0.0f, Text->Size.X, Text->Size.Y, Text->m_HAlign, Text->m_VAlign);
}


// A widget that is missing or is not a bitmap font draws nothing, so callers may pass the result
// of a lookup unchecked.
void _DrawNumber(FCanvas* Canvas, UUIObject* Widget, const FVector2D& At, int32 Value, const FLinearColor& Tint)
{
    if (auto* Digits = Cast<UPellUIBitmapFont>(Widget))
    {
        const FLinearColor C = Digits->GetColor() * Tint;
        Digits->DrawNumber(Canvas, At.X, At.Y, Value, Digits->m_Align, C.R, C.G, C.B, C.A, -1, false, true);
    }
}
} // namespace

// On false both outputs are left untouched, so a caller has to test the result before using them.
// GlobalKey matters only for items, materials and monsters; equipment and accessories answer with
// one total for the whole store, whatever the key.
bool PellRewardPanel_GetHaveCount(uint8 Kind, int32 GlobalKey, int32& OutHeld, int32& OutMax)
{
    auto StoreCount = [](int32 Offset)
    {
        // Offset + 2 is the row length needed to read the s16: the equipment count at 48 needs 50
        // bytes. Without such a row the count is 0, yet the kind still counts as one that shows
        // numbers, so the panel reads 0 of 100.
        const uint8* Row = PellSheet_FindRow(QuorPlanSheet::t_system_work, 0, Offset + 2);
        return Row ? PellSheet_ReadShort(Row, Offset) : 0;
    };
    switch (Kind)
    {
    // Weapons and shields share one counter and one limit, so either kind gives the same pair of
    // numbers.
    case PELLREWARD_KIND_WEAPON:
    case PELLREWARD_KIND_SHIELD:
        OutHeld = StoreCount(PELLREWARDPANEL_EQUIPMENT_COUNT_AT);
        OutMax = PELLREWARDPANEL_MAX_EQUIPMENT;
        return true;
    case PELLREWARD_KIND_ACCESSORY:
        OutHeld = StoreCount(PELLREWARDPANEL_ACCESSORY_COUNT_AT);
        OutMax = PELLREWARDPANEL_MAX_ACCESSORY;
        return true;
    case PELLREWARD_KIND_ITEM:
    case PELLREWARD_KIND_MATERIAL:
    case PELLREWARD_KIND_MONSTER:
        OutHeld = _CountItem(GlobalKey);
        OutMax = PELLREWARDPANEL_MAX_ITEM;
        return true;
    default:
        return false;
    }
}

// ---- Have-count panel ----

void UPellBattleRewardHaveNum::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UPellGeneralWindow::Init();
    _InitPanel(*this, HAVE_FRAME_STYLE, H_START, H_PANEL, H_END);
}

void UPellBattleRewardHaveNum::Close()
{
    // Only starts the closing; the scene is still needed until Tick finds the state closed.
    SetState(PELLWINDOW_CLOSING);
}

void UPellBattleRewardHaveNum::OnRemove()
{
    // A window that never went through Init holds no scene of its own to close.
    if (HasFlag(PELLWINDOW_INITIALISED) && UIScene)
        PellWindow_CloseScene(UIScene);
}

void UPellBattleRewardHaveNum::Tick(float DeltaSeconds)
{
    UPellGeneralWindow::Tick(DeltaSeconds);
    // Tested after the base Tick, so a close that completes in this tick releases the scene in the
    // same tick.
    if (State == PELLWINDOW_CLOSED)
        OnRemove();
}

// Takes effect at the next Draw, which looks up the count for whatever kind and key are stored
// then.
void UPellBattleRewardHaveNum::SetItem(uint8 Kind, int32 GlobalKey)
{
    m_Kind = Kind;
    m_GlobalKey = GlobalKey;
}

void UPellBattleRewardHaveNum::OpenEmpty()
{
    SetState(PELLWINDOW_OPENING);
    // Money is a kind without a count, so PellRewardPanel_GetHaveCount returns false and Draw
    // stops after the frame. The panel stays empty until SetItem names a countable kind.
    m_Kind = PELLREWARD_KIND_MONEY;
    m_GlobalKey = -1;
}

void UPellBattleRewardHaveNum::Draw(FCanvas* Canvas)
{
    UPellGeneralWindow::Draw(Canvas);
    if (!Canvas || !IsActive())
        return;
    int32 Held = 0, Max = 0;
    if (!PellRewardPanel_GetHaveCount(m_Kind, m_GlobalKey, Held, Max))
        return;
    // Kinds without a count have already returned above, so the last branch covers just items,
    // materials and monsters.
    const int32 CaptionId = m_Kind == PELLREWARD_KIND_WEAPON || m_Kind == PELLREWARD_KIND_SHIELD ? H_CAPTION_EQUIPMENT
                            : m_Kind == PELLREWARD_KIND_ACCESSORY                               ? H_CAPTION_ACCESSORY
                                                                                                : H_CAPTION_ITEM;
    UUIObject* Panel = FindChildWidget(H_PANEL);
    // Turns a widget's offset inside the panel into a screen position: a window at (300, 200) and
    // a summed offset of (20, 8) give (320, 208). It dereferences Widget, so each use below sits
    // behind a null check.
    auto At = [&](UUIObject* Widget) { return FVector2D(X, Y) + Widget->GetPositionSumTo(Panel); };
    if (UUIObject* Caption = FindChildWidget(CaptionId))
        _DrawLabel(Canvas, Caption, At(Caption), Color);
    if (UUIObject* Number = FindChildWidget(H_HELD))
        _DrawNumber(Canvas, Number, At(Number), Held, Color);
    if (UUIObject* Separator = FindChildWidget(H_SEPARATOR))
        _DrawLabel(Canvas, Separator, At(Separator), Color);
    if (UUIObject* Number = FindChildWidget(H_MAX))
        _DrawNumber(Canvas, Number, At(Number), Max, Color);
}

// ---- Dismantle info ----

void UPellBattleDismantleInfo::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UPellSelectWindow::Init();
    _InitPanel(*this, DISMANTLE_FRAME_STYLE, D_START, D_PANEL, D_END);
    // A key of -1 ends the part list, so marking each line makes GetPartCount return 0 and Draw
    // show no rows until SetRewardItem is called.
    for (FPellRewardItemLine& Part : m_RewardItem.m_BreakItems)
        Part.m_GlobalKey = -1;
}

void UPellBattleDismantleInfo::Close()
{
    SetState(PELLWINDOW_CLOSING);
}

void UPellBattleDismantleInfo::OnRemove()
{
    if (UIScene)
        PellWindow_CloseScene(UIScene);
}

void UPellBattleDismantleInfo::Tick(float DeltaSeconds)
{
    UPellSelectWindow::Tick(DeltaSeconds);
    if (State == PELLWINDOW_CLOSED)
        OnRemove();
}

// Stops at the first key of -1, so the parts must be packed from the front: keys 12, 7, -1, 9 give
// 2 and the last one is not shown. The bound is tested first, which keeps a full list from being
// read past its end.
int32 UPellBattleDismantleInfo::GetPartCount() const
{
    int32 Count = 0;
    while (Count < PELLREWARD_BREAK_LINES && m_RewardItem.m_BreakItems[size_t(Count)].m_GlobalKey != -1)
        ++Count;
    return Count;
}

// Entry is taken by value, so clearing the old keys cannot reach it, even if a caller passes this
// panel's own m_RewardItem.
void UPellBattleDismantleInfo::SetRewardItem(FPellBattleRewardItem Entry)
{
    // The old parts are ended before the state changes, so anything run by Show finds an empty
    // list and not the previous monster's parts.
    for (FPellRewardItemLine& Part : m_RewardItem.m_BreakItems)
        Part.m_GlobalKey = -1;
    if (IsOpen())
        Show();
    else
        SetState(PELLWINDOW_OPENING);
    m_RewardItem = std::move(Entry);
    // Clears the entries beyond the new part count too, so no figure of a longer earlier list
    // remains. The counting must follow the move above, since it reads the new keys.
    m_StockNum.fill(0);
    // A snapshot: if the party's stock changes while the panel is up, the rows keep the old figure
    // until SetRewardItem is called again.
    for (int32 I = 0, N = GetPartCount(); I < N; ++I)
        m_StockNum[size_t(I)] = _CountItem(m_RewardItem.m_BreakItems[size_t(I)].m_GlobalKey);
}

void UPellBattleDismantleInfo::Draw(FCanvas* Canvas)
{
    UPellSelectWindow::Draw(Canvas);
    if (!Canvas || !IsActive())
        return;
    auto* List = Cast<UPellUIList>(FindChildWidget(D_LIST));
    const FVector2D Origin(X, Y);
    // Without the list widget the row count is 0, but the panel images after the loop are still
    // drawn.
    for (int32 I = 0, N = List ? GetPartCount() : 0; I < N; ++I)
    {
        const FPellRewardItemLine& Part = m_RewardItem.m_BreakItems[size_t(I)];
        UUIObject* Element = nullptr;
        auto Cell = [&](int32 Id)
        {
            // Cleared first, so a lookup that finds nothing cannot leave the previous cell's
            // widget to be drawn in its place.
            Element = nullptr;
            return Origin + List->GetCellPositionIn(D_PANEL, Id, 0, I, &Element);
        };
        auto Image = [&](int32 Id)
        {
            const FVector2D At = Cell(Id);
            PellBattle_DrawWidgetTile(Canvas, Element, At.X, At.Y, Color, nullptr, true);
        };
        // A part without an icon texture is drawn without one.
        FVector2D At = Cell(D_ICON);
        if (auto* Icon = Cast<UPellUIImage>(Element); Icon && Part.m_IconTex)
        {
            // Every row sets its own texture just before drawing, so a row does not depend on the
            // image an earlier row left in the widget.
            Icon->SetImage(Part.m_IconTex);
            PellBattle_DrawWidgetTile(Canvas, Icon, At.X, At.Y, Color, nullptr, true);
        }
        At = Cell(D_NAME);
        PellBattle_DrawTextBox(Canvas, Element, At.X, At.Y, Part.m_Name, Color);
        Image(D_ROW_IMAGE_A);
        At = Cell(D_COUNT);
        _DrawNumber(Canvas, Element, At, Part.m_Num.GetValue(), Color);
        for (int32 Id : D_ROW_IMAGES_B)
            Image(Id);
        const int32 Stock = m_StockNum[size_t(I)];
        // The tint multiplies the panel colour: a stock of 0 dims the digits to a quarter, 100
        // lifts red to 1.2, and 37, say, leaves the colour as it is. Alpha is 1 in all three, so
        // the panel's own fade still applies. STOCK_FULL has the same value as
        // PELLREWARDPANEL_MAX_ITEM, and a change to one needs the other.
        const FLinearColor Tint = Stock == 0            ? FLinearColor(0.25f, 0.25f, 0.25f, 1.0f)
                                  : Stock == STOCK_FULL ? FLinearColor(1.2f, 1.0f, 1.0f, 1.0f)
                                                        : FLinearColor(1.0f, 1.0f, 1.0f, 1.0f);
        At = Cell(D_STOCK);
        _DrawNumber(Canvas, Element, At, Stock, Color * Tint);
        Image(D_ROW_IMAGE_C);
    }
    // These belong to the panel and not to a row, so they are placed by their offset from it and
    // drawn once, after all rows.
    UUIObject* Panel = FindChildWidget(D_PANEL);
    for (int32 Id : D_PANEL_IMAGES)
        if (UUIObject* Widget = FindChildWidget(Id))
        {
            const FVector2D At = Origin + Widget->GetPositionSumTo(Panel);
            PellBattle_DrawWidgetTile(Canvas, Widget, At.X, At.Y, Color, nullptr, true);
        }
}
