/*
 * Keeps one category choice in step between the tab strip, its name text and the shop's goods
 * list, and shows a second small window with a single word and icon. Open starts a refresh that
 * scans either the goods sheet or the list's entries, depending on the shop mode, and CountTabs
 * turns the result into usable tabs and a first choice. Tick turns key presses into PrevTab or
 * NextTab, and both pass the new category on through Apply. Positions in m_Available, m_Icons and
 * CATEGORIES share one index, so their order must stay the same. Closing is finished in Tick, once
 * the state reaches closed.
 */
#include "Development/Src/QuorGame/Window/Shop/PellShopCategoryTabWindow.h"

#include "Development/Src/QuorGame/Window/Battle/PellBattleActionOrderList.h"
#include "Development/Src/QuorGame/Window/Battle/PellRewardItemList.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellHelpMenu.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellMenuResources.h"
#include "Development/Src/QuorGame/Window/PellMessageResources.h"
#include "Development/Src/QuorGame/Window/PellSheetRows.h"
#include "Development/Src/QuorGame/Window/PellUIList.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/Shop/PellPanelBlocks.h"
#include "Development/Src/QuorGame/Window/Shop/PellShopListWindow.h"
#include "Development/Src/QuorGame/Window/Shop/PellShopMenuController.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Engine/ParticleSystemComponent.h"
#include "Platform/Engine/UIScene.h"

#include <cstring>

IMPLEMENT_CLASS(UPellShopCategoryTabWindow)
IMPLEMENT_CLASS(UPellShopHierarchyWindow)

namespace
{
// Widgets of scene 12 (tab) and 11 (hierarchy).
constexpr int32 W_TAB_ROOT = 22;
constexpr int32 W_TAB_NAME = 27;
constexpr int32 W_TAB_LIST = 23;
constexpr int32 W_TAB_ICON = 24;
constexpr int32 W_TAB_START = 28;
constexpr int32 W_TAB_END = 21;
constexpr int32 W_ARROW_LEFT = 314;
constexpr int32 W_ARROW_RIGHT = 313;
constexpr int32 W_PLACE_ROOT = 65;
constexpr int32 W_PLACE_START = 72;
constexpr int32 W_PLACE_END = 64;
constexpr int32 W_PLACE_ICON = 70;
constexpr int32 W_PLACE_TEXT = 71;

constexpr int32 SE_TAB = 10;
constexpr uint8 KEY_PREV = 30;
constexpr uint8 KEY_NEXT = 31;
// Colour factor for the icons that are not chosen: a channel of 0.8 is drawn as 0.2, while alpha
// is left alone.
constexpr float DIM = 0.25f;

// The index of an entry is also its tab position, the value given to the goods list and the number
// written out in the scans, so entries cannot be reordered here alone.
struct FCategory
{
    // Row label in word_menu_command for the text shown as the category's name.
    const TCHAR* Word;
    const TCHAR* Icon;
};
constexpr FCategory CATEGORIES[PELLSHOPTAB_CATEGORIES] = {
    {u"item_Category_all", u"me1x_itemtab_icon01a"},
    {u"item_Category_weapon", u"me1x_itemtab_icon11a"},
    {u"item_Category_shield", u"me1x_itemtab_icon03a"},
    {u"item_Category_accessary", u"me1x_itemtab_icon04a"},
    {u"item_Category_dougu", u"me1x_itemtab_icon05a"},
    {u"item_Category_material", u"me1x_itemtab_icon06a"},
    {u"item_Category_monster", u"me1x_itemtab_icon07a"},
    {u"item_Category_koueki", u"me1x_itemtab_icon08a"},
};
// Left arrow first, then right: Draw pairs these by index with its own array of arrow widgets.
const TCHAR* const ARROW_EFFECTS[2] = {u"ui_arrow_side_001", u"ui_arrow_side_002"};

// Shared by both windows. The ids belong to the window's scene, so UIScene has to be set before
// this is called. Cast gives null when the widget is missing or is not an animated panel.
void _BindPanels(UPellGeneralWindow& Window, int32 Start, int32 Main, int32 End)
{
    Window.BindLayer(PELLWINDOW_LAYER_START, Cast<UPellUIAnimPanel>(Window.FindChildWidget(Start)));
    Window.BindLayer(PELLWINDOW_LAYER_MAIN, Cast<UPellUIAnimPanel>(Window.FindChildWidget(Main)));
    Window.BindLayer(PELLWINDOW_LAYER_END, Cast<UPellUIAnimPanel>(Window.FindChildWidget(End)));
}

FPellCodes _CommandText(const TCHAR* Label)
{
    return PellReward_SheetText(QuorPlanSheet::word_menu_command, Label);
}
} // namespace

// ---------------------------------------------------------------------------
// Category tab

void UPellShopCategoryTabWindow::AddReferencedObjects(TArray<UObject*>& Out)
{
    // The icons, arrows and input object are raw pointers, so they are reported here to keep the
    // garbage collector aware of them. The null tests matter: Init fills eight of the nine icon
    // slots, and PlayerInput is empty while the window is closed.
    UPellMessageWindow::AddReferencedObjects(Out);
    for (UTexture2D* Icon : m_Icons)
        if (Icon)
            Out.push_back(reinterpret_cast<UObject*>(Icon));
    for (UParticleSystemComponent* Arrow : m_Arrows)
        if (Arrow)
            Out.push_back(reinterpret_cast<UObject*>(Arrow));
    if (PlayerInput)
        Out.push_back(PlayerInput);
}

void UPellShopCategoryTabWindow::FinishDestroy()
{
    // The effects go before the base class tears the object down.
    ReleaseArrows();
    UPellMessageWindow::FinishDestroy();
}

// Emptying the array makes a second call do nothing. Tick relies on this, since it calls here on
// each tick spent in the closed state, and FinishDestroy may follow later.
void UPellShopCategoryTabWindow::ReleaseArrows()
{
    for (UParticleSystemComponent*& Arrow : m_Arrows)
        PellBattle_ReleaseScreenEffect(Arrow);
    m_Arrows.clear();
}

void UPellShopCategoryTabWindow::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UPellMessageWindow::Init();
    FrameStyle = 0;
    Layer = 0;
    SetSkin(PellReward_LoadTexture(TEXT("MENU_9000_00_INTER"), TEXT("me1v_window_plate01c")));
    if (GPellMenuManager)
        UIScene = GPellMenuManager->GetUIScene(12);
    // The icons come from a package chosen by the current language, unlike the skin and the arrow
    // effects, which share one package for all languages.
    const FString Package = TEXT("MENU_9100_01") + Pell_CurrentLanguageSuffix();
    for (int32 I = 0; I < PELLSHOPTAB_CATEGORIES; ++I)
        m_Icons[size_t(I)] = PellReward_LoadTexture(Package, CATEGORIES[I].Icon);
    // Clears the array first, so that the two effects pushed below land at index 0 and 1, where
    // Draw expects them.
    ReleaseArrows();
    for (const TCHAR* Name : ARROW_EFFECTS)
    {
        UParticleSystem* Template =
            FindObject<UParticleSystem>(CreatePackage(TEXT("MENU_9000_00_INTER")), Name);
        m_Arrows.push_back(PellBattle_CreateScreenEffect(Template));
    }
    // The arrows stay hidden until CountTabs or Tick finds more than one tab to step through.
    SetArrowsOn(false);
    _BindPanels(*this, W_TAB_START, W_TAB_ROOT, W_TAB_END);
}

void UPellShopCategoryTabWindow::SetArrowsOn(bool bOn)
{
    for (UParticleSystemComponent* Arrow : m_Arrows)
        if (Arrow)
            Arrow->SetDisp2(bOn, true);
}

// Gives 0 when there is no shop menu, so callers need no null test of their own.
int32 UPellShopCategoryTabWindow::Mode() const
{
    const UPellShopMenu* Shop = PellShop_GetMenu();
    return Shop ? Shop->m_Mode : 0;
}

void UPellShopCategoryTabWindow::Open()
{
    if (IsOpen())
        return;
    SetState(PELLWINDOW_OPENING);
    StatusBits |= PELLWINDOW_STATUS_RUNNING;
    // Category and count are reset before Refresh, because in a mode that is neither buying nor
    // selling no scan runs and Apply uses these values as they are.
    m_Category = 0;
    m_AvailableCount = 0;
    Refresh();
    if (!PlayerInput)
        PlayerInput = PellWindow_FindInput();
}

// Starts the closing state and no more; scene, input, name and arrows are let go by Tick when the
// state has become closed.
void UPellShopCategoryTabWindow::Close()
{
    UPellGeneralWindow::Close();
    SetState(PELLWINDOW_CLOSING);
    StatusBits &= ~PELLWINDOW_STATUS_RUNNING;
}

// Has to follow each change of m_Category, since the goods list holds its own copy and rebuilds
// its shown entries from it. Without a shop or list only the name is updated.
void UPellShopCategoryTabWindow::Apply()
{
    m_CategoryName =
        m_Category < PELLSHOPTAB_CATEGORIES ? _CommandText(CATEGORIES[m_Category].Word) : FPellCodes();
    const UPellShopMenu* Shop = PellShop_GetMenu();
    if (UPellShopListWindow* List = Shop ? Shop->GetListWindow() : nullptr)
    {
        List->m_Category = m_Category;
        List->RebuildShownList();
    }
}

void UPellShopCategoryTabWindow::Refresh()
{
    for (int32 I = 0; I < PELLSHOPTAB_CATEGORIES; ++I)
        m_Available[size_t(I)] = 0;
    if (Mode() == PELLSHOP_MODE_BUY)
    {
        // Buying starts with the first tab on; CountTabs takes it away again if just one real
        // category turns up.
        m_Available[0] = 1;
        ScanGoods();
    }
    else if (Mode() == PELLSHOP_MODE_SELL)
        ScanStock();
    Apply();
}

void UPellShopCategoryTabWindow::ScanGoods()
{
    const int32 Count = PellSheet_RowCount(QuorPlanSheet::t_shop_goods_list);
    for (int32 I = 0; I < Count; ++I)
    {
        const uint8* Goods = PellSheet_FindRow(QuorPlanSheet::t_shop_goods_list, I, 20);
        if (!Goods)
            continue;
        // The first four bytes of a goods row are copied out, which asks for no alignment of the
        // row data.
        int32 Key = 0;
        std::memcpy(&Key, Goods, sizeof(Key));
        // The key packs a sheet number in the upper 16 bits and a row in the lower 16: 0x00050012
        // means sheet 5, row 18. The unsigned cast keeps the sign bit from spreading in the shift,
        // so -1 gives 65535.
        const int32 Sheet = int32(uint32(Key) >> 16);
        // Lets through the equipment sheet and those after PELLSHOP_SHEET_DAIJI up to
        // PELLSHOP_SHEET_MONS; an empty key of -1 is dropped.
        if (Key == -1 || Sheet < PELLSHOP_SHEET_EQUIPMENT || Sheet > PELLSHOP_SHEET_MONS ||
            (Sheet > PELLSHOP_SHEET_EQUIPMENT && Sheet <= PELLSHOP_SHEET_DAIJI))
            continue;
        // This tab comes on top of the item's own kind, so a single row can light two tabs and
        // bring the count to 2.
        if (PellSheet_ReadShort(Goods, 12) >= 0)
            m_Available[7] = 1;
        if (Sheet == PELLSHOP_SHEET_DOUGU)
            m_Available[4] = 1;
        else if (Sheet == PELLSHOP_SHEET_MATERIAL)
            m_Available[5] = 1;
        else if (Sheet == PELLSHOP_SHEET_MONS)
            m_Available[6] = 1;
        else
        {
            // Equipment needs three lookups to find its tab: the item row gives a size row, which
            // gives a type row. A missing row at any step leaves Type null, and the item then
            // lights no tab of its own.
            const uint8* Equip = PellSheet_FindRow(QuorPlanSheet::equipment_data, Key & 0xFFFF, 38);
            const uint8* Size = Equip ? PellSheet_FindRow(QuorPlanSheet::equipment_category_size,
                                                          PellSheet_ReadUShort(Equip, 36), 6)
                                      : nullptr;
            const uint8* Type =
                Size ? PellSheet_FindRow(QuorPlanSheet::equipment_type, PellSheet_ReadShort(Size, 4), 6)
                     : nullptr;
            // Bytes 3 and 4 of the type row both lead to position 1, and byte 5 to position 3.
            // Position 2 is not set by this scan.
            if (Type && (Type[3] || Type[4]))
                m_Available[1] = 1;
            else if (Type && Type[5])
                m_Available[3] = 1;
        }
    }
    CountTabs();
}

// Reads m_AllEntries, the full set, so the category currently chosen does not hide the others.
void UPellShopCategoryTabWindow::ScanStock()
{
    const UPellShopMenu* Shop = PellShop_GetMenu();
    if (const UPellShopListWindow* List = Shop ? Shop->GetListWindow() : nullptr)
        for (const FPellShopListEntry& Entry : List->m_AllEntries)
        {
            // An entry's kind serves directly as its tab position, except that shields are folded
            // into position 1. Kinds outside the nine positions are ignored.
            const int32 Position = Entry.Kind == PELLSHOP_KIND_SHIELD ? 1 : Entry.Kind;
            if (Position >= 0 && Position < PELLSHOPTAB_POSITIONS)
                m_Available[size_t(Position)] = 1;
        }
    CountTabs();
}

// Works on the flags left by a scan and must run after it. Position 0 is left out of the count
// because it is no category of its own.
void UPellShopCategoryTabWindow::CountTabs()
{
    m_AvailableCount = 0;
    for (int32 I = 1; I < PELLSHOPTAB_CATEGORIES; ++I)
        m_AvailableCount += m_Available[size_t(I)] ? 1 : 0;
    // With one category, a tab for everything would show the same goods, so it goes. With none,
    // position 1 is switched on so that the search below has something to find.
    if (m_AvailableCount == 1)
        m_Available[0] = 0;
    else if (m_AvailableCount == 0)
        m_Available[1] = 1;
    for (int32 I = 0; I < PELLSHOPTAB_CATEGORIES; ++I)
        if (m_Available[size_t(I)])
        {
            m_Category = uint8(I);
            break;
        }
    // Selling offers a fixed set of tabs whatever is in stock, but this comes after the choice
    // above, so the window still opens on a kind that was found. With kinds 4 and 6 in stock, the
    // choice is 4, then 1, 3, 4, 5 and 6 are shown and the count becomes 5, or 6 if position 7 is
    // set too.
    if (Mode() == PELLSHOP_MODE_SELL)
    {
        for (int32 I : {1, 3, 4, 5, 6})
            m_Available[size_t(I)] = 1;
        m_Available[2] = 0;
        m_AvailableCount = m_Available[7] ? 6 : 5;
    }
    SetArrowsOn(m_AvailableCount > 1);
}

// Steps to the next lower available tab and wraps at the first one, which is position 0 when
// buying and 1 when selling.
void UPellShopCategoryTabWindow::PrevTab()
{
    if (m_AvailableCount < 2)
        return;
    PellWindow_PlaySound(SE_TAB);
    m_TabFlags &= ~PELLSHOPTAB_AT_LAST;
    const bool bBuy = Mode() == PELLSHOP_MODE_BUY;
    // Wrapping moves to the upper end and sets the flag that lets the search accept its own
    // starting position. With tabs 0, 1 and 4 while buying, a step back from 0 starts at 7 and
    // stops at 4; a step back from 4 skips 4 itself and finds 1.
    if ((bBuy && m_Category == 0) || (!bBuy && m_Category == 1))
    {
        m_Category = bBuy ? 7 : 6;
        m_TabFlags |= PELLSHOPTAB_AT_LAST;
    }
    int32 Found = -1;
    for (int32 I = m_Category; I >= 0; --I)
        if (IsAvailable(I) && (I != m_Category || (m_TabFlags & PELLSHOPTAB_AT_LAST)))
        {
            Found = I;
            break;
        }
    if (Found < 0)
        return;
    m_Category = uint8(Found);
    Apply();
    // Recorded for Tick, which picks its key test by this flag.
    const bool bFirst = (bBuy && m_Category == 0) || (!bBuy && m_Category == 1);
    m_TabFlags = bFirst ? (m_TabFlags | PELLSHOPTAB_AT_FIRST) : (m_TabFlags & ~PELLSHOPTAB_AT_FIRST);
}

// Mirror of PrevTab. The last tab depends on what is available, so it is searched for on each call
// instead of being a fixed position.
void UPellShopCategoryTabWindow::NextTab()
{
    if (m_AvailableCount < 2)
        return;
    PellWindow_PlaySound(SE_TAB);
    int32 Last = 0;
    for (int32 I = 0; I < PELLSHOPTAB_CATEGORIES; ++I)
        if (IsAvailable(I))
            Last = I;
    m_TabFlags &= ~PELLSHOPTAB_AT_FIRST;
    // At the last tab the search restarts from the first position, with the flag allowing that
    // position itself. With tabs 0, 1 and 4 while buying, a step from 4 lands on 0.
    if (m_Category == Last)
    {
        m_Category = Mode() == PELLSHOP_MODE_BUY ? 0 : 1;
        m_TabFlags |= PELLSHOPTAB_AT_FIRST;
    }
    int32 Found = -1;
    for (int32 I = m_Category; I < PELLSHOPTAB_CATEGORIES; ++I)
        if (IsAvailable(I) && (I != m_Category || (m_TabFlags & PELLSHOPTAB_AT_FIRST)))
        {
            Found = I;
            break;
        }
    if (Found < 0)
        return;
    m_Category = uint8(Found);
    Apply();
    m_TabFlags =
        m_Category == Last ? (m_TabFlags | PELLSHOPTAB_AT_LAST) : (m_TabFlags & ~PELLSHOPTAB_AT_LAST);
}

void UPellShopCategoryTabWindow::Tick(float DeltaSeconds)
{
    UPellGeneralWindow::Tick(DeltaSeconds);
    const UPellShopMenu* Shop = PellShop_GetMenu();
    if (IsOpen())
    {
        const bool bSortOpen = Shop && (Shop->m_SortFlags & PELLSHOP_SORT_OPEN);
        const UPellHelpMenu* Help = GPellMenuManager ? GPellMenuManager->GetHelpMenu() : nullptr;
        // Keys count only when the window is fully open and nothing else has the player's
        // attention: no waiting shop talk, no open sort window, no busy weapon or shield help.
        if (IsInputEnabled() && State == PELLWINDOW_OPEN && Shop && !Shop->HasTalkFlag(PELLSHOP_TALK_WAIT) &&
            !bSortOpen && !(Help && Help->IsWeaponOrShieldHelpBusy()))
        {
            // The edge flags choose the key test: IsVKeyRpt between tabs, IsVKeyTrg for wrapping
            // past an end. The chain allows one step per tick.
            if (PellWindow_IsVKeyRpt(PlayerInput, KEY_PREV) && !(m_TabFlags & PELLSHOPTAB_AT_FIRST))
                PrevTab();
            else if (PellWindow_IsVKeyTrg(PlayerInput, KEY_PREV) && (m_TabFlags & PELLSHOPTAB_AT_FIRST))
                PrevTab();
            else if (PellWindow_IsVKeyRpt(PlayerInput, KEY_NEXT) && !(m_TabFlags & PELLSHOPTAB_AT_LAST))
                NextTab();
            else if (PellWindow_IsVKeyTrg(PlayerInput, KEY_NEXT) && (m_TabFlags & PELLSHOPTAB_AT_LAST))
                NextTab();
        }
        SetArrowsOn(IsInputEnabled() && m_AvailableCount >= 2 && !bSortOpen);
    }
    // Swapping with an empty temporary gives up the old text at once. PlayerInput is cleared so
    // that the next Open looks it up again.
    if (State == PELLWINDOW_CLOSED)
    {
        PellWindow_CloseScene(UIScene);
        PlayerInput = nullptr;
        FPellCodes().swap(m_CategoryName);
        ReleaseArrows();
    }
}

void UPellShopCategoryTabWindow::Draw(FCanvas* Canvas)
{
    UPellGeneralWindow::Draw(Canvas);
    if (!IsActive())
        return;
    PellPanel_DrawText(*this, Canvas, W_TAB_NAME, W_TAB_ROOT, m_CategoryName);
    int32 Unavailable = 0;
    for (int32 I = 0; I < PELLSHOPTAB_POSITIONS; ++I)
        Unavailable += IsAvailable(I) ? 0 : 1;
    // Starting after the unavailable cells pushes the strip to the far end without gaps: with 3 of
    // 9 positions available, the icons take cells 6, 7 and 8.
    int32 Cell = Unavailable;
    for (int32 I = 0; I < PELLSHOPTAB_POSITIONS; ++I)
    {
        if (!IsAvailable(I))
            continue;
        const FPellPanelCell Place = PellPanel_GetCell(*this, W_TAB_LIST, W_TAB_ROOT, W_TAB_ICON, Cell, 0);
        FLinearColor Tint = Color;
        if (I != m_Category)
            Tint = FLinearColor(Color.R * DIM, Color.G * DIM, Color.B * DIM, Color.A);
        PellPanel_DrawImageAt(Canvas, Place.Element, Place.At, Tint, m_Icons[size_t(I)]);
        ++Cell;
    }
    // The arrows: the left one beside the first shown icon.
    const UUIObject* List = FindChildWidget(W_TAB_LIST);
    const float CellWidth = List ? List->Size.X : 0.0f;
    const int32 ArrowIds[2] = {W_ARROW_LEFT, W_ARROW_RIGHT};
    // The size test is needed because the array is empty once the arrows have been released.
    for (size_t K = 0; K < m_Arrows.size() && K < 2; ++K)
    {
        UUIObject* Widget = FindChildWidget(ArrowIds[K]);
        if (!Widget || !m_Arrows[K])
            continue;
        FVector2D At = PellPanel_GetPlace(*this, ArrowIds[K], W_TAB_ROOT);
        // Follows the strip: with 6 unavailable positions the left arrow moves by six cell widths.
        // The right arrow keeps its place.
        if (K == 0)
            At.X += CellWidth * float(Unavailable);
        // Half the widget's size is added to place the effect at its centre, not its corner.
        At.X += Widget->Size.X * 0.5f;
        At.Y += Widget->Size.Y * 0.5f;
        PellBattle_PlaceScreenEffect(m_Arrows[K], At.X, At.Y, Color, 1.0f);
    }
}

// ---------------------------------------------------------------------------
// Hierarchy

void UPellShopHierarchyWindow::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UPellMessageWindow::Init();
    SetSkin(PellReward_LoadTexture(TEXT("MENU_9000_00_INTER"), TEXT("me1v_window_plate02c")));
    FrameStyle = 2;
    if (GPellMenuManager)
        UIScene = GPellMenuManager->GetUIScene(11);
    _BindPanels(*this, W_PLACE_START, W_PLACE_ROOT, W_PLACE_END);
}

// Each call replaces the word and puts the window back into its opening state. An empty label
// falls back to the row labelled 0.
void UPellShopHierarchyWindow::SetPlace(const FString& Label)
{
    SetState(PELLWINDOW_OPENING);
    m_Place = _CommandText(Label.IsEmpty() ? TEXT("0") : *Label);
}

void UPellShopHierarchyWindow::Tick(float DeltaSeconds)
{
    UPellGeneralWindow::Tick(DeltaSeconds);
    // The word is dropped with the scene, so SetPlace must be called again before the next
    // showing.
    if (State == PELLWINDOW_CLOSED)
    {
        FPellCodes().swap(m_Place);
        PellWindow_CloseScene(UIScene);
    }
}

void UPellShopHierarchyWindow::Draw(FCanvas* Canvas)
{
    UPellGeneralWindow::Draw(Canvas);
    if (!IsActive())
        return;
    PellPanel_DrawImage(*this, Canvas, W_PLACE_ICON, W_PLACE_ROOT);
    PellPanel_DrawText(*this, Canvas, W_PLACE_TEXT, W_PLACE_ROOT, m_Place);
}
