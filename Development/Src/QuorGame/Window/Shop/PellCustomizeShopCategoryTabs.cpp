/*
 * Runs three category strips through one set of templates, so the window classes mainly supply a
 * scene, a tab table and a cycle. Opening a strip scans the items its list holds, picks a starting
 * tab and hands that category to the list, so the list must be filled first. After that Tick reads
 * the keys, a move changes m_CurrentTab, and TellList makes the list rebuild its rows. Two end
 * flags in m_TabFlags carry state from one move to the next key reading. The create strip skips
 * categories without items; the other two keep tabs 1 and up selectable.
 */
#include "Development/Src/QuorGame/Window/Shop/PellCustomizeShopCategoryTabs.h"

#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleActionOrderList.h"
#include "Development/Src/QuorGame/Window/Battle/PellRewardItemList.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellHelpMenu.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellMessageResources.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Development/Src/QuorGame/Window/Shop/PellCustomizeShop.h"
#include "Development/Src/QuorGame/Window/Shop/PellCustomizeShopCreateList.h"
#include "Development/Src/QuorGame/Window/Shop/PellCustomizeShopDismantleList.h"
#include "Development/Src/QuorGame/Window/Shop/PellCustomizeShopModes.h"
#include "Development/Src/QuorGame/Window/Shop/PellCustomizeShopStrengthenLists.h"
#include "Development/Src/QuorGame/Window/Shop/PellPanelBlocks.h"
#include "Platform/Engine/ParticleSystemComponent.h"

IMPLEMENT_CLASS(UPellCustomizeShopCreateCategoryTab)
IMPLEMENT_CLASS(UPellCustomizeShopDismantleCategoryTab)
IMPLEMENT_CLASS(UPellCustomizeShopStrengthenCategoryTab)

namespace
{
// Widget numbers used with scenes 16, 17 and 18 alike. One set serves all three strips, so a
// widget renumbered in one scene has to be renumbered in the other two.
constexpr int32 W_ROOT = 22;
constexpr int32 W_NAME = 27;
constexpr int32 W_LIST = 23;
constexpr int32 W_ICON = 24;
constexpr int32 W_OPEN = 28;
constexpr int32 W_CLOSE = 21;
constexpr int32 W_ARROW_LEFT = 314;
constexpr int32 W_ARROW_RIGHT = 313;

constexpr uint8 KEY_PREV = 30;
constexpr uint8 KEY_NEXT = 31;
constexpr float DIM = 0.25f;

// The position in a table is the tab number that also indexes m_TabEnabled and m_TabIcon, so
// entries cannot be reordered alone. Word is a key of the word_menu_command sheet, Icon a texture
// name in the package that _InitTab opens.
struct FTab
{
    const TCHAR* Word;
    const TCHAR* Icon;
};
constexpr FTab CREATE_TABS[PELLCREATETAB_COUNT] = {
    {u"item_Category_all", u"me1x_itemtab_icon01a"},      {u"item_Category_weapon", u"me1x_itemtab_icon11a"},
    {u"item_Category_accessary", u"me1x_itemtab_icon04a"}, {u"item_Category_dougu", u"me1x_itemtab_icon05a"},
    {u"item_Category_material", u"me1x_itemtab_icon06a"},  {u"item_Category_monster", u"me1x_itemtab_icon07a"},
    {u"item_Category_daiji", u"me1x_itemtab_icon10a"},
};
// Tab number to the HelpKind code the create list filters by: tab 2 sends 3, tab 6 sends 8. Kind 2
// has no entry because the list lets it through under code 1. The switch in ScanCategories is the
// reverse mapping and must change together with this table.
constexpr uint8 CREATE_FILTERS[PELLCREATETAB_COUNT] = {0, 1, 3, 4, 5, 6, 8};
// Dismantle tabs; the strengthen tabs are the first five.
constexpr FTab EQUIP_TABS[PELLDISMANTLETAB_COUNT] = {
    {u"item_Category_all", u"me1x_itemtab_icon01a"},      {u"weapon_category_blade", u"me1x_skilltab_icon01a"},
    {u"weapon_category_breaker", u"me1x_skilltab_icon02a"}, {u"weapon_category_pole", u"me1x_skilltab_icon03a"},
    {u"item_Category_shield", u"me1x_itemtab_icon03a"},    {u"item_Category_accessary", u"me1x_itemtab_icon04a"},
};

UPellCustomizeShop* _Shop()
{
    return GPellMenuManager ? GPellMenuManager->GetCustomizeShop() : nullptr;
}

// Finds a mode's list by way of the shop, the mode window and the window id stored in it. The
// lookup is repeated at each call and nothing is kept, so callers test the result for null: the
// manager, the shop, the mode or the list may be absent, or the window may be of another class.
template <class T, class Mode> T* _ModeWindow(Mode* (UPellCustomizeShop::*Get)() const, int32 Mode::*Id)
{
    UPellCustomizeShop* Shop = _Shop();
    Mode* Panel = Shop ? (Shop->*Get)() : nullptr;
    return Panel ? Cast<T>(UPellCustomizeShop::FindWindow(Panel->*Id)) : nullptr;
}

UPellCustomizeShopCreateList* _CreateList()
{
    return _ModeWindow<UPellCustomizeShopCreateList>(&UPellCustomizeShop::GetCreateWindow,
                                                     &UPellCustomizeShopCreate::m_ListWindowId);
}
UPellCustomizeShopDismantleList* _DismantleList()
{
    return _ModeWindow<UPellCustomizeShopDismantleList>(&UPellCustomizeShop::GetDismantleWindow,
                                                        &UPellCustomizeShopDismantle::m_ListWindowId);
}
UPellCustomizeShopStrengthenTargetList* _TargetList()
{
    return _ModeWindow<UPellCustomizeShopStrengthenTargetList>(&UPellCustomizeShop::GetStrengthenWindow,
                                                               &UPellCustomizeShopStrengthen::m_TargetListWindowId);
}

// The cycle of a tab: moves wrap from First to Top (left) and from the last
// tab to First (right); the searches run over 0..Top.
struct FCycle
{
    int32 First;
    int32 Top;
    // Create tabs can be switched off one by one, so their right end depends on the items. The
    // other strips switch on all tabs from 1 to Top, which makes Top itself the end.
    bool bLastIsHighestEnabled; // else the last is Top
};

// With tabs 0, 1 and 4 enabled and Top 6 the highest enabled tab is 4. With none enabled the
// result is 0.
template <int32 N> int32 _Last(const TPellCustomTabState<N>& S, const FCycle& C)
{
    if (!C.bLastIsHighestEnabled)
        return C.Top;
    int32 Last = 0;
    for (int32 I = 0; I <= C.Top; ++I)
        if (S.IsEnabled(I))
            Last = I;
    return Last;
}

// One move; false when it finds no tab (the tab and its flags stay).
template <int32 N> bool _Prev(TPellCustomTabState<N>& S, const FCycle& C)
{
    // Played before the search, so a move that ends up finding no tab is heard too.
    PellWindow_PlaySound(PELLCUSTOMTAB_SOUND);
    const uint8 OldTab = S.m_CurrentTab;
    const uint32 OldFlags = S.m_TabFlags;
    // A step to the left leaves the right end. The bit is cleared first because the search below
    // also reads it as a sign that this move has wrapped.
    S.m_TabFlags &= ~PELLCUSTOMTAB_AT_LAST;
    // Wrapping places the tab on Top, which may itself be disabled or be the target. AT_LAST makes
    // the search accept the starting position in that case. With 0, 1 and 4 enabled, a move left
    // from 0 starts at 6, passes 6 and 5 and stops at 4.
    if (S.m_CurrentTab == C.First)
    {
        S.m_CurrentTab = uint8(C.Top);
        S.m_TabFlags |= PELLCUSTOMTAB_AT_LAST;
    }
    // Without a wrap the current tab is passed over, otherwise the search would stop where it
    // began.
    for (int32 I = S.m_CurrentTab; I >= 0; --I)
        if (S.IsEnabled(I) && (I != S.m_CurrentTab || (S.m_TabFlags & PELLCUSTOMTAB_AT_LAST)))
        {
            S.m_CurrentTab = uint8(I);
            return true;
        }
    S.m_CurrentTab = OldTab;
    S.m_TabFlags = OldFlags;
    return false;
}

// The mirror of _Prev: wraps from the last tab to First and searches upwards. The right end comes
// from _Last, so with 0, 1 and 4 enabled a move from 4 goes to 0 and does not run on through the
// disabled 5 and 6.
template <int32 N> bool _Next(TPellCustomTabState<N>& S, const FCycle& C)
{
    PellWindow_PlaySound(PELLCUSTOMTAB_SOUND);
    const uint8 OldTab = S.m_CurrentTab;
    const uint32 OldFlags = S.m_TabFlags;
    const int32 Last = _Last(S, C);
    // AT_FIRST plays the part here that AT_LAST plays in _Prev: cleared at the start, set by a
    // wrap, and then the permission to accept First itself.
    S.m_TabFlags &= ~PELLCUSTOMTAB_AT_FIRST;
    if (S.m_CurrentTab == Last)
    {
        S.m_CurrentTab = uint8(C.First);
        S.m_TabFlags |= PELLCUSTOMTAB_AT_FIRST;
    }
    for (int32 I = S.m_CurrentTab; I <= C.Top; ++I)
        if (S.IsEnabled(I) && (I != S.m_CurrentTab || (S.m_TabFlags & PELLCUSTOMTAB_AT_FIRST)))
        {
            S.m_CurrentTab = uint8(I);
            return true;
        }
    S.m_CurrentTab = OldTab;
    S.m_TabFlags = OldFlags;
    return false;
}

template <int32 N> void _SetFlag(TPellCustomTabState<N>& S, uint32 Bit, bool bOn)
{
    S.m_TabFlags = bOn ? (S.m_TabFlags | Bit) : (S.m_TabFlags & ~Bit);
}

template <int32 N> void _ShowArrows(TPellCustomTabState<N>& S, bool bOn)
{
    for (UParticleSystemComponent* Arrow : S.m_YajiIcon)
        if (Arrow)
            Arrow->SetDisp2(bOn, true);
}

// Init's common part: no frame, the scene, the layers, the icons, the two
// arrows (hidden).
template <int32 N>
void _InitTab(UPellGeneralWindow& Window, TPellCustomTabState<N>& S, int32 Scene, const FTab* Tabs)
{
    Window.Layer = 0;
    Window.FrameStyle = 0;
    if (GPellMenuManager)
        Window.UIScene = GPellMenuManager->GetUIScene(Scene);
    Window.BindLayer(PELLWINDOW_LAYER_START, Cast<UPellUIAnimPanel>(Window.FindChildWidget(W_OPEN)));
    Window.BindLayer(PELLWINDOW_LAYER_MAIN, Cast<UPellUIAnimPanel>(Window.FindChildWidget(W_ROOT)));
    Window.BindLayer(PELLWINDOW_LAYER_END, Cast<UPellUIAnimPanel>(Window.FindChildWidget(W_CLOSE)));
    const FString Package = TEXT("MENU_9100_01") + Pell_CurrentLanguageSuffix();
    // Tabs needs at least N entries. The strengthen strip passes the six-entry EQUIP_TABS with N =
    // 5 and so reads only the first five.
    for (int32 I = 0; I < N; ++I)
        S.m_TabIcon[size_t(I)] = PellReward_LoadTexture(Package, Tabs[I].Icon);
    const int32 Ids[2] = {W_ARROW_LEFT, W_ARROW_RIGHT};
    for (size_t K = 0; K < 2; ++K)
    {
        // Whatever effect the slot still holds is released before its pointer is overwritten, as
        // the old one could not be reached afterwards.
        PellBattle_ReleaseScreenEffect(S.m_YajiIcon[K]);
        const UPellUIVFX* Vfx = Cast<UPellUIVFX>(Window.FindChildWidget(Ids[K]));
        S.m_YajiIcon[K] = PellBattle_CreateScreenEffect(Vfx ? Vfx->m_Template : nullptr);
    }
    // The arrows start hidden; the SettleTabs call that follows on opening decides whether they
    // appear.
    _ShowArrows(S, false);
}

// Reports the icons, the arrows and the input object to the collector. These are plain pointers
// kept in the window, so a new object field has to be added here as well. Null slots are left out.
template <int32 N> void _References(const TPellCustomTabState<N>& S, UObject* PlayerInput, TArray<UObject*>& Out)
{
    for (UTexture2D* Icon : S.m_TabIcon)
        if (Icon)
            Out.push_back(reinterpret_cast<UObject*>(Icon));
    for (UParticleSystemComponent* Arrow : S.m_YajiIcon)
        if (Arrow)
            Out.push_back(reinterpret_cast<UObject*>(Arrow));
    if (PlayerInput)
        Out.push_back(PlayerInput);
}

template <int32 N> void _Remove(UPellGeneralWindow& Window, TPellCustomTabState<N>& S)
{
    // Tick calls OnRemove whenever it sees the closed state, and a window that was never
    // initialised has no scene or effects to give back.
    if (!Window.HasFlag(PELLWINDOW_INITIALISED))
        return;
    // Swapping with a temporary hands the old name to the temporary, which frees it at the end of
    // the statement.
    FPellCodes().swap(S.m_TabName);
    for (UParticleSystemComponent*& Arrow : S.m_YajiIcon)
        PellBattle_ReleaseScreenEffect(Arrow);
    if (Window.UIScene)
        PellWindow_CloseScene(Window.UIScene);
}

// A tab number outside the table gives an empty name, so the table is never read past its N
// entries.
template <int32 N> void _SetName(TPellCustomTabState<N>& S, const FTab* Tabs)
{
    S.m_TabName = S.m_CurrentTab < N ? PellReward_SheetText(QuorPlanSheet::word_menu_command, Tabs[S.m_CurrentTab].Word)
                                     : FPellCodes();
}

// The keys of a tab's tick; the moves are the member's.
template <class W> void _ReadKeys(W& Window, bool bNeedFocus)
{
    // Keys are ignored while the window is not fully open, without a shop, under an open sub menu,
    // and while the weapon or shield help is busy. The input test applies only when bNeedFocus is
    // set, which the strengthen strip does not ask for.
    UPellCustomizeShop* Shop = _Shop();
    const UPellHelpMenu* Help = GPellMenuManager ? GPellMenuManager->GetHelpMenu() : nullptr;
    if (Window.State != PELLWINDOW_OPEN || (bNeedFocus && !Window.IsInputEnabled()) || !Shop ||
        Shop->IsSubMenuOpen() || (Help && Help->IsWeaponOrShieldHelpBusy()))
        return;
    UObject* In = Window.PlayerInput;
    const bool bFirst = (Window.m_TabFlags & PELLCUSTOMTAB_AT_FIRST) != 0;
    const bool bLast = (Window.m_TabFlags & PELLCUSTOMTAB_AT_LAST) != 0;
    // Away from an end a held key keeps stepping; once the end flag is set, only a fresh press
    // gets through and wraps. The previous key is tested first, so it wins when both are down.
    if ((PellWindow_IsVKeyRpt(In, KEY_PREV) && !bFirst) || (PellWindow_IsVKeyTrg(In, KEY_PREV) && bFirst))
        Window.PrevTab();
    else if ((PellWindow_IsVKeyRpt(In, KEY_NEXT) && !bLast) || (PellWindow_IsVKeyTrg(In, KEY_NEXT) && bLast))
        Window.NextTab();
}

// The strip: the name, the enabled icons of First..Top packed to the right,
// the arrows beside them.
template <int32 N>
void _DrawStrip(UPellGeneralWindow& Window, FCanvas* Canvas, const TPellCustomTabState<N>& S, int32 First,
                int32 Top)
{
    PellPanel_DrawText(Window, Canvas, W_NAME, W_ROOT, S.m_TabName);
    const FLinearColor Colour = Window.Color;
    // Disabled tabs are counted so that the enabled icons can start that many cells further right.
    // In the create strip with 0, 1 and 4 enabled, 4 of 7 are missing and the icons take cells 4,
    // 5 and 6.
    int32 Unavailable = 0;
    for (int32 I = First; I <= Top; ++I)
        Unavailable += S.IsEnabled(I) ? 0 : 1;
    int32 Cell = Unavailable;
    for (int32 I = First; I <= Top; ++I)
    {
        if (!S.IsEnabled(I))
            continue;
        const FPellPanelCell Place = PellPanel_GetCell(Window, W_LIST, W_ROOT, W_ICON, Cell, 0);
        // Tabs other than the chosen one keep a quarter of each colour channel. Alpha is left
        // alone, so they still fade together with the window.
        const FLinearColor Tint = I == S.m_CurrentTab
                                      ? Colour
                                      : FLinearColor(Colour.R * DIM, Colour.G * DIM, Colour.B * DIM, Colour.A);
        PellPanel_DrawImageAt(Canvas, Place.Element, Place.At, Tint, S.m_TabIcon[size_t(I)]);
        ++Cell;
    }
    const UUIObject* List = Window.FindChildWidget(W_LIST);
    const float CellWidth = List ? List->Size.X : 0.0f;
    const int32 Ids[2] = {W_ARROW_LEFT, W_ARROW_RIGHT};
    for (size_t K = 0; K < 2; ++K)
    {
        UUIObject* Widget = Window.FindChildWidget(Ids[K]);
        if (!Widget || !S.m_YajiIcon[K])
            continue;
        FVector2D At = PellPanel_GetPlace(Window, Ids[K], W_ROOT);
        // Only the left arrow moves: it follows the first icon drawn, while the right edge of the
        // strip stays where it is. Four missing tabs shift it by four cell widths.
        if (K == 0)
            At.X += CellWidth * float(Unavailable);
        // The effect is placed by its centre, the widget by its corner, hence the half sizes.
        At.X += Widget->Size.X * 0.5f;
        At.Y += Widget->Size.Y * 0.5f;
        const UPellUIVFX* Vfx = Cast<UPellUIVFX>(Widget);
        PellBattle_PlaceScreenEffect(S.m_YajiIcon[K], At.X, At.Y, Colour, Vfx ? Vfx->m_Scale : 1.0f);
    }
}

// The create cycle includes tab 0, the "all" tab. The other two begin at 1, the lowest tab that
// their SettleTabs switches on without regard to the items.
constexpr FCycle CREATE_CYCLE{0, PELLCREATETAB_COUNT - 1, true};
constexpr FCycle DISMANTLE_CYCLE{1, PELLDISMANTLETAB_COUNT - 1, false};
constexpr FCycle STRENGTHEN_CYCLE{1, PELLSTRENGTHENTAB_COUNT - 1, false};
} // namespace

// ---------------------------------------------------------------------------
// Create

uint8 UPellCustomizeShopCreateCategoryTab::FilterCode(int32 I)
{
    // A tab number out of range falls back to 0, which the create list takes as no filter.
    return I >= 0 && I < PELLCREATETAB_COUNT ? CREATE_FILTERS[I] : 0;
}

void UPellCustomizeShopCreateCategoryTab::AddReferencedObjects(TArray<UObject*>& Out)
{
    UPellGeneralWindow::AddReferencedObjects(Out);
    _References(*this, PlayerInput, Out);
}

void UPellCustomizeShopCreateCategoryTab::FinishDestroy()
{
    // Covers destruction without a preceding OnRemove; the effects have to go before the base
    // class finishes.
    for (UParticleSystemComponent*& Arrow : m_YajiIcon)
        PellBattle_ReleaseScreenEffect(Arrow);
    UPellGeneralWindow::FinishDestroy();
}

void UPellCustomizeShopCreateCategoryTab::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UPellGeneralWindow::Init();
    _InitTab(*this, *this, 17, CREATE_TABS);
}

void UPellCustomizeShopCreateCategoryTab::OnRemove()
{
    _Remove(*this, *this);
}

void UPellCustomizeShopCreateCategoryTab::Open()
{
    // Reads the create list's m_AllItems through ScanCategories, so that list has to be built
    // before the strip is opened.
    ResetTabs();
    SetState(PELLWINDOW_OPENING);
    if (!PlayerInput)
        PlayerInput = PellWindow_FindInput();
}

// Only switches tabs on; ResetTabs has cleared them beforehand and enabled tab 0. Kinds without a
// case, such as 0 or 7, mark no tab, so those items appear under tab 0 alone.
void UPellCustomizeShopCreateCategoryTab::ScanCategories()
{
    if (const UPellCustomizeShopCreateList* List = _CreateList())
        for (const FPellCreateItem& Item : List->m_AllItems)
        {
            switch (Item.HelpKind)
            {
                case 1:
                case 2:
                    m_TabEnabled[1] = 1;
                    break;
                case 3:
                    m_TabEnabled[2] = 1;
                    break;
                case 4:
                case 5:
                case 6:
                    // Kinds 4, 5 and 6 belong to tabs 3, 4 and 5.
                    m_TabEnabled[size_t(Item.HelpKind - 1)] = 1;
                    break;
                case 8:
                    m_TabEnabled[6] = 1;
                    break;
                default:
                    break;
            }
        }
    SettleTabs();
}

void UPellCustomizeShopCreateCategoryTab::SettleTabs()
{
    int32 Set = 0;
    for (int32 Enabled : m_TabEnabled)
        Set += Enabled ? 1 : 0;
    // Two enabled tabs mean "all" and one category, which would show the same rows. Tab 0 is then
    // switched off and the single category chosen. A cleared tab 0 is also the sign for PrevTab,
    // NextTab and Tick that there is nothing to step through.
    if (Set == 2)
        m_TabEnabled[0] = 0;
    for (int32 I = 0; I < PELLCREATETAB_COUNT; ++I)
        if (m_TabEnabled[size_t(I)])
        {
            m_CurrentTab = uint8(I);
            break;
        }
    _ShowArrows(*this, m_TabEnabled[0] != 0);
}

void UPellCustomizeShopCreateCategoryTab::ResetTabs()
{
    m_CurrentTab = 0;
    m_TabEnabled.fill(0);
    m_TabEnabled[0] = 1;
    ScanCategories();
    TellList();
}

// The category must be set before RefreshRows, which filters by it. The argument 1 sends the
// cursor and the scroll back to the top, since the old row means nothing in another category.
void UPellCustomizeShopCreateCategoryTab::TellList()
{
    _SetName(*this, CREATE_TABS);
    if (UPellCustomizeShopCreateList* List = _CreateList())
    {
        List->m_Category = FilterCode(m_CurrentTab);
        List->RefreshRows(1);
    }
}

void UPellCustomizeShopCreateCategoryTab::PrevTab()
{
    if (!m_TabEnabled[0])
        return;
    if (!_Prev(*this, CREATE_CYCLE))
        return;
    TellList();
    // _Prev leaves AT_FIRST to its caller, because only the tab reached tells whether this is the
    // left end. A wrap from 0 to 6 clears it, a step from 1 to 0 sets it.
    _SetFlag(*this, PELLCUSTOMTAB_AT_FIRST, m_CurrentTab == 0);
}

void UPellCustomizeShopCreateCategoryTab::NextTab()
{
    if (!m_TabEnabled[0])
        return;
    if (!_Next(*this, CREATE_CYCLE))
        return;
    TellList();
    // Compared with the highest enabled tab, not with the table's end: with 0, 1 and 4 enabled the
    // flag is set at 4.
    _SetFlag(*this, PELLCUSTOMTAB_AT_LAST, m_CurrentTab == _Last(*this, CREATE_CYCLE));
}

void UPellCustomizeShopCreateCategoryTab::Tick(float DeltaSeconds)
{
    UPellGeneralWindow::Tick(DeltaSeconds);
    const UPellCustomizeShop* Shop = _Shop();
    if (Shop && IsOpen())
    {
        _ReadKeys(*this, true);
        // Renewed at each tick while open, so the arrows vanish as soon as input is taken away or
        // a sub menu opens, and stay away when only one category exists.
        _ShowArrows(*this, IsInputEnabled() && !Shop->IsSubMenuOpen() && m_TabEnabled[0] != 0);
    }
    if (State == PELLWINDOW_CLOSED)
        OnRemove();
}

void UPellCustomizeShopCreateCategoryTab::Draw(FCanvas* Canvas)
{
    UPellGeneralWindow::Draw(Canvas);
    if (!IsActive())
        return;
    _DrawStrip(*this, Canvas, *this, 0, PELLCREATETAB_COUNT - 1);
}

// ---------------------------------------------------------------------------
// Dismantle

void UPellCustomizeShopDismantleCategoryTab::AddReferencedObjects(TArray<UObject*>& Out)
{
    UPellGeneralWindow::AddReferencedObjects(Out);
    _References(*this, PlayerInput, Out);
}

void UPellCustomizeShopDismantleCategoryTab::FinishDestroy()
{
    for (UParticleSystemComponent*& Arrow : m_YajiIcon)
        PellBattle_ReleaseScreenEffect(Arrow);
    UPellGeneralWindow::FinishDestroy();
}

void UPellCustomizeShopDismantleCategoryTab::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UPellGeneralWindow::Init();
    _InitTab(*this, *this, 18, EQUIP_TABS);
}

void UPellCustomizeShopDismantleCategoryTab::OnRemove()
{
    _Remove(*this, *this);
}

void UPellCustomizeShopDismantleCategoryTab::Open()
{
    RefreshTabs();
    SetState(PELLWINDOW_OPENING);
    if (!PlayerInput)
        PlayerInput = PellWindow_FindInput();
}

// The marks made here serve only to find the starting tab, because SettleTabs then enables tabs 1
// to 5 whatever the list holds. Categories beyond the table are ignored, which keeps the index
// inside m_TabEnabled.
void UPellCustomizeShopDismantleCategoryTab::ScanCategories()
{
    m_TabEnabled.fill(0);
    if (const UPellCustomizeShopDismantleList* List = _DismantleList())
        for (const FPellDismantleItem& Item : List->m_AllItems)
            if (Item.Category < PELLDISMANTLETAB_COUNT)
                m_TabEnabled[Item.Category] = 1;
    SettleTabs();
}

void UPellCustomizeShopDismantleCategoryTab::SettleTabs()
{
    // Tab 1 is the start when no item was marked. Otherwise the lowest marked tab wins: with
    // categories 3 and 5 present the strip opens on 3.
    m_CurrentTab = 1;
    for (int32 I = 0; I < PELLDISMANTLETAB_COUNT; ++I)
        if (m_TabEnabled[size_t(I)])
        {
            m_CurrentTab = uint8(I);
            break;
        }
    // Has to follow the search above, which would otherwise find tab 1 enabled at the latest and
    // never start further right.
    for (int32 I = 1; I < PELLDISMANTLETAB_COUNT; ++I)
        m_TabEnabled[size_t(I)] = 1;
    _ShowArrows(*this, true);
}

void UPellCustomizeShopDismantleCategoryTab::RefreshTabs()
{
    m_TabEnabled.fill(0);
    ScanCategories();
    TellList();
}

void UPellCustomizeShopDismantleCategoryTab::TellList()
{
    _SetName(*this, EQUIP_TABS);
    if (UPellCustomizeShopDismantleList* List = _DismantleList())
    {
        List->m_Category = m_CurrentTab;
        List->RefreshRows();
    }
}

void UPellCustomizeShopDismantleCategoryTab::PrevTab()
{
    if (!_Prev(*this, DISMANTLE_CYCLE))
        return;
    TellList();
    _SetFlag(*this, PELLCUSTOMTAB_AT_FIRST, m_CurrentTab == DISMANTLE_CYCLE.First);
}

void UPellCustomizeShopDismantleCategoryTab::NextTab()
{
    if (!_Next(*this, DISMANTLE_CYCLE))
        return;
    TellList();
    _SetFlag(*this, PELLCUSTOMTAB_AT_LAST, m_CurrentTab == DISMANTLE_CYCLE.Top);
}

void UPellCustomizeShopDismantleCategoryTab::Tick(float DeltaSeconds)
{
    UPellGeneralWindow::Tick(DeltaSeconds);
    const UPellCustomizeShop* Shop = _Shop();
    if (Shop && IsOpen())
    {
        _ReadKeys(*this, true);
        _ShowArrows(*this, IsInputEnabled() && !Shop->IsSubMenuOpen());
    }
    if (State == PELLWINDOW_CLOSED)
        OnRemove();
}

void UPellCustomizeShopDismantleCategoryTab::Draw(FCanvas* Canvas)
{
    UPellGeneralWindow::Draw(Canvas);
    if (!IsActive())
        return;
    _DrawStrip(*this, Canvas, *this, DISMANTLE_CYCLE.First, DISMANTLE_CYCLE.Top);
}

// ---------------------------------------------------------------------------
// Strengthen

void UPellCustomizeShopStrengthenCategoryTab::AddReferencedObjects(TArray<UObject*>& Out)
{
    UPellSelectWindow::AddReferencedObjects(Out);
    _References(*this, PlayerInput, Out);
}

void UPellCustomizeShopStrengthenCategoryTab::FinishDestroy()
{
    for (UParticleSystemComponent*& Arrow : m_YajiIcon)
        PellBattle_ReleaseScreenEffect(Arrow);
    UPellSelectWindow::FinishDestroy();
}

void UPellCustomizeShopStrengthenCategoryTab::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UPellSelectWindow::Init();
    _InitTab(*this, *this, 16, EQUIP_TABS);
}

void UPellCustomizeShopStrengthenCategoryTab::OnRemove()
{
    _Remove(*this, *this);
}

void UPellCustomizeShopStrengthenCategoryTab::CreatePanels()
{
    // Does the work that Open does for the other strips; the target list must already hold its
    // targets.
    RefreshTabs();
    SetState(PELLWINDOW_OPENING);
    if (!PlayerInput)
        PlayerInput = PellWindow_FindInput();
}

void UPellCustomizeShopStrengthenCategoryTab::ScanCategories()
{
    if (const UPellCustomizeShopStrengthenTargetList* List = _TargetList())
        for (const FPellStrengthenTarget& Target : List->m_AllTargets)
            if (Target.Category < PELLSTRENGTHENTAB_COUNT)
                m_TabEnabled[Target.Category] = 1;
    SettleTabs();
}

void UPellCustomizeShopStrengthenCategoryTab::SettleTabs()
{
    // There is no default here as in the dismantle strip: with no target marked, m_CurrentTab
    // keeps its earlier value.
    for (int32 I = 0; I < PELLSTRENGTHENTAB_COUNT; ++I)
        if (m_TabEnabled[size_t(I)])
        {
            m_CurrentTab = uint8(I);
            break;
        }
    for (int32 I = 1; I < PELLSTRENGTHENTAB_COUNT; ++I)
        m_TabEnabled[size_t(I)] = 1;
    _ShowArrows(*this, true);
}

void UPellCustomizeShopStrengthenCategoryTab::RefreshTabs()
{
    m_TabEnabled.fill(0);
    ScanCategories();
    TellList();
}

void UPellCustomizeShopStrengthenCategoryTab::TellList()
{
    _SetName(*this, EQUIP_TABS);
    if (UPellCustomizeShopStrengthenTargetList* List = _TargetList())
    {
        List->m_Category = m_CurrentTab;
        List->RefreshRows();
    }
}

void UPellCustomizeShopStrengthenCategoryTab::PrevTab()
{
    if (!_Prev(*this, STRENGTHEN_CYCLE))
        return;
    TellList();
    _SetFlag(*this, PELLCUSTOMTAB_AT_FIRST, m_CurrentTab == STRENGTHEN_CYCLE.First);
}

void UPellCustomizeShopStrengthenCategoryTab::NextTab()
{
    if (!_Next(*this, STRENGTHEN_CYCLE))
        return;
    TellList();
    _SetFlag(*this, PELLCUSTOMTAB_AT_LAST, m_CurrentTab == STRENGTHEN_CYCLE.Top);
}

void UPellCustomizeShopStrengthenCategoryTab::Tick(float DeltaSeconds)
{
    UPellSelectWindow::Tick(DeltaSeconds);
    // Unlike the other strips this one reads keys without the input test and leaves the arrows as
    // SettleTabs set them.
    if (_Shop() && IsOpen())
        _ReadKeys(*this, false);
    if (State == PELLWINDOW_CLOSED)
        OnRemove();
}

void UPellCustomizeShopStrengthenCategoryTab::Draw(FCanvas* Canvas)
{
    UPellSelectWindow::Draw(Canvas);
    if (!_Shop() || !IsActive())
        return;
    _DrawStrip(*this, Canvas, *this, STRENGTHEN_CYCLE.First, STRENGTHEN_CYCLE.Top);
}
