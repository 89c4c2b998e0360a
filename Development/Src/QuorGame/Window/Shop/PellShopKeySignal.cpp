/*
 * Builds and draws the strips of button guides for the shop's goods list and the customise shop's
 * three panels. Init takes the panel's scene once and, except for the strengthen panel, binds its
 * three animation layers; Open then starts the opening state. The owner chooses guides through a
 * type or flag bits, and Draw builds the lines anew each time through BuildLines, so a change
 * shows at the next draw. When a tick finds the panel closed, it runs OnRemove, which drops the
 * texts held and closes the scene.
 */
#include "Development/Src/QuorGame/Window/Shop/PellShopKeySignal.h"

#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/Battle/PellRewardItemList.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Development/Src/QuorGame/Window/Shop/PellCustomizeShop.h"
#include "Development/Src/QuorGame/Window/Shop/PellPanelBlocks.h"
#include "Development/Src/QuorGame/Window/Shop/PellShopListWindow.h"
#include "Development/Src/QuorGame/Window/Shop/PellShopMenuController.h"

IMPLEMENT_CLASS(UPellShopKeySignal)
IMPLEMENT_CLASS(UPellCustomizeShopCreateKeySignal)
IMPLEMENT_CLASS(UPellCustomizeShopDismantleKeySignal)
IMPLEMENT_CLASS(UPellCustomizeShopStrengthenKeySignal)

namespace
{
constexpr int32 SHOP_SCENE = 11;
constexpr int32 CREATE_SCENE = 17;
constexpr int32 DISMANTLE_SCENE = 18;
constexpr int32 STRENGTHEN_SCENE = 16;

// Animation panels (open, loop, close) and the layout's widgets.
struct FSignalLayout
{
    // Widget ids bound to the start, main and end layers. Loop is also the root under which the
    // guide lines are drawn.
    int32 Open, Loop, Close;
    int32 Toggle; // the toggle text box
};
// Shared by several panels: the ids are the same, but each panel looks them up in its own scene.
constexpr FSignalLayout LAYOUT_A = {112, 113, 116, 114};
constexpr FSignalLayout LAYOUT_B = {74, 60, 73, 61};
constexpr int32 W_SORT_LABEL = 180;
// The shop's panel: list widget 200 whose cell holds text box 199.
constexpr int32 W_SHOP_LIST = 200;
constexpr int32 W_SHOP_TEXT = 199;

// The shop panel's guide labels by type.
constexpr const TCHAR* BUY_LABELS[] = {TEXT("ks_sort_item"), TEXT("ks_shop_quor_hidden_on"),
                                       TEXT("ks_shop_quor_hidden_off")};
constexpr const TCHAR* SELL_LABELS[] = {TEXT("ks_sort_item"), TEXT("ks_shop_mataomeuri")};
// BuildLines picks these texts by index, so the order must not change: 1 and 2 are alternatives
// for an unmarked and a marked entry, while 3 and 4 are added whatever the entry.
constexpr const TCHAR* MARK_LABELS[] = {TEXT("ks_sort_item"), TEXT("ks_shop_mataomeuri_add"),
                                        TEXT("ks_shop_mataomeuri_del"), TEXT("ks_shop_mataomeuri_cancel"),
                                        TEXT("ks_shop_sell_decide")};

FPellCodes _Command(const TCHAR* Label)
{
    return PellReward_SheetText(QuorPlanSheet::word_menu_command, Label);
}

// A null Layout leaves the layers unbound. The strengthen panel passes null because its widget ids
// depend on the layout given to Open.
void _InitSignal(UPellGeneralWindow& Window, int32 Scene, const FSignalLayout* Layout)
{
    Window.SetLayer(0);
    Window.FrameStyle = 0;
    if (GPellMenuManager)
        Window.UIScene = GPellMenuManager->GetUIScene(Scene);
    if (!Layout)
        return;
    Window.BindLayer(PELLWINDOW_LAYER_START, Cast<UPellUIAnimPanel>(Window.FindChildWidget(Layout->Open)));
    Window.BindLayer(PELLWINDOW_LAYER_MAIN, Cast<UPellUIAnimPanel>(Window.FindChildWidget(Layout->Loop)));
    Window.BindLayer(PELLWINDOW_LAYER_END, Cast<UPellUIAnimPanel>(Window.FindChildWidget(Layout->Close)));
}

// A customise panel draws nothing without the shop or while the party
// menu's sort menu is over its list.
bool _CustomiseCovered()
{
    const UPellCustomizeShop* Shop = PellCustomise_GetShop();
    return !Shop || Shop->IsSubMenuOpen();
}

// Lines hold pointers into the panel's own text members, so they are drawn at once and not kept
// between frames.
void _DrawLines(UPellGeneralWindow& Window, FCanvas* Canvas, const TArray<FPellKeySignalLine>& Lines)
{
    for (const FPellKeySignalLine& Line : Lines)
        if (Line.Text)
            PellPanel_DrawText(Window, Canvas, Line.WidgetId, Line.Root, *Line.Text);
        else
            PellPanel_DrawLabel(Window, Canvas, Line.WidgetId, Line.Root);
}

// Only the lowest bit of bOn counts: 1, 3 and -1 set the flag, while 0 and 2 clear it.
void _SetBit(uint32& Flags, uint32 Bit, int32 bOn)
{
    Flags = (bOn & 1) ? (Flags | Bit) : (Flags & ~Bit);
}
} // namespace

// ---- The shop's panel ----

void UPellShopKeySignal::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UPellGeneralWindow::Init();
    _InitSignal(*this, SHOP_SCENE, &LAYOUT_A);
}

void UPellShopKeySignal::OnRemove()
{
    if (!HasFlag(PELLWINDOW_INITIALISED))
        return;
    // m_Type stays as it was, so SetType with that same type would not refill the texts. Open
    // resets the type first, which makes the next SetType load them again.
    m_Labels.clear();
    PellWindow_CloseScene(UIScene);
}

void UPellShopKeySignal::Tick(float DeltaSeconds)
{
    // The base tick goes first, so that if it moves the state to closed, the scene is closed in
    // this same tick.
    UPellGeneralWindow::Tick(DeltaSeconds);
    if (State == PELLWINDOW_CLOSED)
        OnRemove();
}

void UPellShopKeySignal::Reset()
{
    m_Type = PELLKEYSIGNAL_NONE;
    m_Labels.clear();
}

void UPellShopKeySignal::Open()
{
    // A type set before Open is lost here. SetType has to follow Open, or the panel opens without
    // guides.
    Reset();
    SetState(PELLWINDOW_OPENING);
}

void UPellShopKeySignal::SetType(int32 InType)
{
    if (InType == m_Type)
        return;
    m_Labels.clear();
    m_Type = InType;
    // Generic because the three label arrays have different lengths and therefore different types.
    const auto Append = [this](const auto& Labels)
    {
        for (const TCHAR* Label : Labels)
            m_Labels.push_back(_Command(Label));
    };
    if (InType == PELLKEYSIGNAL_BUY)
        Append(BUY_LABELS);
    else if (InType == PELLKEYSIGNAL_SELL)
        Append(SELL_LABELS);
    else if (InType == PELLKEYSIGNAL_MARK)
        Append(MARK_LABELS);
}

// The pointers returned lead into m_Labels and are valid only until SetType, Reset or OnRemove
// changes it.
TArray<const FPellCodes*> UPellShopKeySignal::BuildLines() const
{
    TArray<const FPellCodes*> Lines;
    const UPellShopMenu* Shop = PellShop_GetMenu();
    const UPellShopListWindow* List = Shop ? Shop->GetListWindow() : nullptr;
    if (!List)
        return Lines;
    const int32 Shown = int32(List->m_ShownEntries.size());
    const uint32 Flags = List->m_ListFlags;
    // A cursor outside the shown entries, as with an empty list, gives a null Entry, which also
    // switches off the marking guides below.
    const FPellShopListEntry* Entry =
        List->Cursor >= 0 && List->Cursor < Shown ? &List->m_ShownEntries[size_t(List->Cursor)] : nullptr;
    // An index beyond the loaded texts gives null and Add drops it, so a type whose texts are not
    // loaded yields fewer lines instead of a read past the end.
    const auto Label = [this](size_t I) { return I < m_Labels.size() ? &m_Labels[I] : nullptr; };
    const auto Add = [&Lines](const FPellCodes* Text)
    {
        if (Text)
            Lines.push_back(Text);
    };
    // True only with a non-null Entry; the marking case relies on this when it asks Entry whether
    // it is marked.
    const bool bMarkable = Shown >= 1 && Entry && Entry->IsTradeable();
    switch (m_Type)
    {
        case PELLKEYSIGNAL_BUY:
            if (Shown > 1)
                Add(Label(0));
            // Needs at least one unequippable piece in the list; the filter bit then picks the
            // text. With five entries shown and both bits set, the lines are texts 0 and 2.
            if (Flags & PELLSHOPLIST_UNEQUIPPABLE)
                Add(Label((Flags & PELLSHOPLIST_FILTER) ? 2 : 1));
            break;
        case PELLKEYSIGNAL_SELL:
            if (Shown > 1)
                Add(Label(0));
            if (bMarkable)
                Add(Label(1));
            break;
        case PELLKEYSIGNAL_MARK:
            if (Shown > 1)
                Add(Label(0));
            if (bMarkable)
                Add(Label(Entry->IsMarked() ? 2 : 1));
            // These two do not depend on the entry. With three entries shown and an unmarked
            // tradeable one under the cursor, the lines are texts 0, 1, 3 and 4.
            Add(Label(3));
            Add(Label(4));
            break;
        default:
            break;
    }
    return Lines;
}

void UPellShopKeySignal::Draw(FCanvas* Canvas)
{
    UPellGeneralWindow::Draw(Canvas);
    if (!IsActive())
        return;
    const TArray<const FPellCodes*> Lines = BuildLines();
    // Row is the place in the built list, not the label index, so a guide left out leaves no gap:
    // texts 0, 1, 3 and 4 fill rows 0 to 3.
    for (int32 Row = 0; Row < int32(Lines.size()); ++Row)
    {
        const FPellPanelCell Cell = PellPanel_GetCell(*this, W_SHOP_LIST, LAYOUT_A.Loop, W_SHOP_TEXT, 0, Row);
        PellPanel_DrawTextAt(Canvas, Cell.Element, Cell.At, Color, Lines[size_t(Row)]);
    }
}

// ---- Create ----

void UPellCustomizeShopCreateKeySignal::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UPellGeneralWindow::Init();
    _InitSignal(*this, CREATE_SCENE, &LAYOUT_A);
}

void UPellCustomizeShopCreateKeySignal::OnRemove()
{
    if (!HasFlag(PELLWINDOW_INITIALISED))
        return;
    m_HideOnText.clear();
    m_HideOffText.clear();
    PellWindow_CloseScene(UIScene);
}

void UPellCustomizeShopCreateKeySignal::Tick(float DeltaSeconds)
{
    UPellGeneralWindow::Tick(DeltaSeconds);
    if (State == PELLWINDOW_CLOSED)
        OnRemove();
}

void UPellCustomizeShopCreateKeySignal::LoadTexts()
{
    // Setting the bit here means that a SetHideState made before Open is overwritten. The toggle
    // and sort bits are untouched and carry over.
    m_SignalFlags |= PELLCREATESIGNAL_HIDE;
    m_HideOnText = _Command(TEXT("ks_shop_quor_hidden_on"));
    m_HideOffText = _Command(TEXT("ks_shop_quor_hidden_off"));
}

void UPellCustomizeShopCreateKeySignal::Open()
{
    LoadTexts();
    SetState(PELLWINDOW_OPENING);
}

void UPellCustomizeShopCreateKeySignal::SetHideState(int32 bOn)
{
    _SetBit(m_SignalFlags, PELLCREATESIGNAL_HIDE, bOn);
}

// Both line bits are replaced on every call and the hide bit is kept: from flags 0x1, SetLines(1,
// 0) gives 0x3.
void UPellCustomizeShopCreateKeySignal::SetLines(int32 bToggle, int32 bSort)
{
    _SetBit(m_SignalFlags, PELLCREATESIGNAL_TOGGLE, bToggle);
    _SetBit(m_SignalFlags, PELLCREATESIGNAL_SORT, bSort);
}

TArray<FPellKeySignalLine> UPellCustomizeShopCreateKeySignal::BuildLines() const
{
    TArray<FPellKeySignalLine> Lines;
    if (_CustomiseCovered())
        return Lines;
    // The hide bit only picks the text and has no effect without the toggle bit. Flags 0x7 give
    // the hidden_on text in widget 114, then label 180, both under root 113.
    if (m_SignalFlags & PELLCREATESIGNAL_TOGGLE)
        Lines.push_back({LAYOUT_A.Toggle, LAYOUT_A.Loop,
                         (m_SignalFlags & PELLCREATESIGNAL_HIDE) ? &m_HideOnText : &m_HideOffText});
    if (m_SignalFlags & PELLCREATESIGNAL_SORT)
        Lines.push_back({W_SORT_LABEL, LAYOUT_A.Loop, nullptr});
    return Lines;
}

void UPellCustomizeShopCreateKeySignal::Draw(FCanvas* Canvas)
{
    UPellGeneralWindow::Draw(Canvas);
    if (IsActive())
        _DrawLines(*this, Canvas, BuildLines());
}

// ---- Dismantle ----

void UPellCustomizeShopDismantleKeySignal::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UPellGeneralWindow::Init();
    _InitSignal(*this, DISMANTLE_SCENE, &LAYOUT_A);
}

// No texts to empty here, since the panel's single line is a label widget with its own text.
void UPellCustomizeShopDismantleKeySignal::OnRemove()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        PellWindow_CloseScene(UIScene);
}

void UPellCustomizeShopDismantleKeySignal::Tick(float DeltaSeconds)
{
    UPellGeneralWindow::Tick(DeltaSeconds);
    if (State == PELLWINDOW_CLOSED)
        OnRemove();
}

// The bit outlives closing, because neither Open nor OnRemove touches it; the owner has to clear
// it when the line no longer applies.
void UPellCustomizeShopDismantleKeySignal::SetLabelLine(int32 bShown)
{
    _SetBit(m_SignalFlags, PELLDISMANTLESIGNAL_SORT, bShown);
}

TArray<FPellKeySignalLine> UPellCustomizeShopDismantleKeySignal::BuildLines() const
{
    TArray<FPellKeySignalLine> Lines;
    if (!_CustomiseCovered() && (m_SignalFlags & PELLDISMANTLESIGNAL_SORT))
        Lines.push_back({W_SORT_LABEL, LAYOUT_A.Loop, nullptr});
    return Lines;
}

void UPellCustomizeShopDismantleKeySignal::Draw(FCanvas* Canvas)
{
    UPellGeneralWindow::Draw(Canvas);
    if (IsActive())
        _DrawLines(*this, Canvas, BuildLines());
}

// ---- Strengthen ----

void UPellCustomizeShopStrengthenKeySignal::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UPellGeneralWindow::Init();
    _InitSignal(*this, STRENGTHEN_SCENE, nullptr);
}

void UPellCustomizeShopStrengthenKeySignal::OnRemove()
{
    if (!HasFlag(PELLWINDOW_INITIALISED))
        return;
    m_HideOnText.clear();
    m_HideOffText.clear();
    PellWindow_CloseScene(UIScene);
}

void UPellCustomizeShopStrengthenKeySignal::Tick(float DeltaSeconds)
{
    UPellGeneralWindow::Tick(DeltaSeconds);
    if (State == PELLWINDOW_CLOSED)
        OnRemove();
}

void UPellCustomizeShopStrengthenKeySignal::Open(int32 Layout)
{
    if (IsOpen())
    {
        Show();
        return;
    }
    // Reached only when the panel is not open. The hide, toggle and sort bits keep their values
    // from before, since SetLayout changes the layout bit alone.
    SetState(PELLWINDOW_OPENING);
    SetLayout(Layout);
}

// The layout bit and the bound layers are changed together because BuildLines takes its widget ids
// from the bit; changing one alone would draw lines under the wrong root. The texts are loaded
// here too, as OnRemove empties them.
void UPellCustomizeShopStrengthenKeySignal::SetLayout(int32 Layout)
{
    _SetBit(m_SignalFlags, PELLSTRENGTHENSIGNAL_LAYOUT_B, Layout);
    const FSignalLayout& Look = (Layout & 1) ? LAYOUT_B : LAYOUT_A;
    BindLayer(PELLWINDOW_LAYER_START, Cast<UPellUIAnimPanel>(FindChildWidget(Look.Open)));
    BindLayer(PELLWINDOW_LAYER_MAIN, Cast<UPellUIAnimPanel>(FindChildWidget(Look.Loop)));
    BindLayer(PELLWINDOW_LAYER_END, Cast<UPellUIAnimPanel>(FindChildWidget(Look.Close)));
    m_HideOnText = _Command(TEXT("ks_shop_quor_hidden_on"));
    m_HideOffText = _Command(TEXT("ks_shop_quor_hidden_off"));
}

void UPellCustomizeShopStrengthenKeySignal::SetHideState(int32 bOn)
{
    _SetBit(m_SignalFlags, PELLSTRENGTHENSIGNAL_HIDE, bOn);
}

void UPellCustomizeShopStrengthenKeySignal::SetLines(int32 bToggle, int32 bSort)
{
    _SetBit(m_SignalFlags, PELLSTRENGTHENSIGNAL_TOGGLE, bToggle);
    _SetBit(m_SignalFlags, PELLSTRENGTHENSIGNAL_SORT, bSort);
}

TArray<FPellKeySignalLine> UPellCustomizeShopStrengthenKeySignal::BuildLines() const
{
    TArray<FPellKeySignalLine> Lines;
    const bool bLayoutB = (m_SignalFlags & PELLSTRENGTHENSIGNAL_LAYOUT_B) != 0;
    // Layout A has no sort line and shows whatever the sort menu does.
    if (bLayoutB && _CustomiseCovered())
        return Lines;
    const FSignalLayout& Look = bLayoutB ? LAYOUT_B : LAYOUT_A;
    // Flags 0xD mean layout B, toggle and sort with hide off: the hidden_off text goes to widget
    // 61 and label 180 follows, both under root 60.
    if (m_SignalFlags & PELLSTRENGTHENSIGNAL_TOGGLE)
        Lines.push_back({Look.Toggle, Look.Loop,
                         (m_SignalFlags & PELLSTRENGTHENSIGNAL_HIDE) ? &m_HideOnText : &m_HideOffText});
    // In layout A the sort bit may be set but is ignored, so only the toggle line can appear
    // there.
    if (bLayoutB && (m_SignalFlags & PELLSTRENGTHENSIGNAL_SORT))
        Lines.push_back({W_SORT_LABEL, Look.Loop, nullptr});
    return Lines;
}

void UPellCustomizeShopStrengthenKeySignal::Draw(FCanvas* Canvas)
{
    UPellGeneralWindow::Draw(Canvas);
    if (IsActive())
        _DrawLines(*this, Canvas, BuildLines());
}
