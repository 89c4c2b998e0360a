/*
 * Draws and steps the three small windows that stand around the reward item list, all of them
 * taking their widgets from UI scene 9. The tab strip finds its list by window id, marks the
 * categories among the list's source items, and with each step writes the chosen category back and
 * has the list rebuild itself. The count window shows the row count of a party sheet, and the
 * guide draws its text only while sorting is available. Closing is spread over frames: Close
 * starts it, and Tick lets go of the scene once the closed state is reached.
 */
#include "Development/Src/QuorGame/Window/Battle/PellRewardItemWindows.h"

#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleActionOrderList.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleHudNumbers.h"
#include "Development/Src/QuorGame/Window/Battle/PellRewardItemList.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellHelpMenu.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellFontManager.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellMenuResources.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellMessageResources.h"
#include "Development/Src/QuorGame/Window/PellSheetRows.h"
#include "Development/Src/QuorGame/Window/PellUIList.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Engine/ParticleSystemComponent.h"
#include "Platform/Engine/Texture2D.h"
#include "Platform/Engine/UIScene.h"

IMPLEMENT_CLASS(UPellRewardCategoryTab)
IMPLEMENT_CLASS(UPellRewardItemNumWindow)
IMPLEMENT_CLASS(UPellRewardKeySignal)

namespace
{
// Tab strip widgets of scene 9.
constexpr int32 W_TAB_PANEL = 22;
constexpr int32 W_TAB_LIST = 23;
constexpr int32 W_TAB_ICON = 24;
constexpr int32 W_TAB_CAPTION = 27;
constexpr int32 W_ARROW_LEFT = 314;
constexpr int32 W_ARROW_RIGHT = 313;
constexpr uint8 TAB_LAYER = 6;
constexpr int32 SE_TAB = 10;
constexpr uint8 KEY_LEFT = 30;
constexpr uint8 KEY_RIGHT = 31;

// Count window widgets.
constexpr int32 W_COUNT_PANEL = 160;
constexpr int32 W_COUNT_WEAPON_LABEL = 51;
constexpr int32 W_COUNT_ACCESSORY_LABEL = 70;
constexpr int32 W_COUNT_DIGITS = 157;
constexpr int32 W_COUNT_SECOND_LABEL = 53;
constexpr int32 W_COUNT_SECOND_DIGITS = 52;
constexpr uint8 COUNT_FRAME_STYLE = 4;

// Key signal widgets.
constexpr int32 W_GUIDE_START = 112;
constexpr int32 W_GUIDE_PANEL = 113;
constexpr int32 W_GUIDE_END = 116;
constexpr int32 W_GUIDE_TEXT = 180;

struct FTabRow
{
    const TCHAR* Caption;
    const TCHAR* Icon;
};
// Indexed by category number, so the order must follow the category constants: row 4 is the shield
// tab and row 5 the accessory tab. Captions are labels of the word_menu_command sheet, icons are
// texture names in the language's menu package.
constexpr FTabRow TAB_ROWS[PELLREWARD_CATEGORY_COUNT] = {
    {u"item_Category_all", u"me1x_itemtab_icon01a"},
    {u"weapon_category_blade", u"me1x_skilltab_icon01a"},
    {u"weapon_category_breaker", u"me1x_skilltab_icon02a"},
    {u"weapon_category_pole", u"me1x_skilltab_icon03a"},
    {u"item_Category_shield", u"me1x_itemtab_icon03a"},
    {u"item_Category_accessary", u"me1x_itemtab_icon04a"},
};

UUIScene* _Scene9()
{
    UPellMenuManager* Menus = UPellMenuManager::GetInstance();
    return Menus ? Menus->GetUIScene(PELLREWARDLIST_SCENE) : nullptr;
}

UPellUIAnimPanel* _NamedPanel(UUIScene* Scene, const FString& Name)
{
    return Scene ? Cast<UPellUIAnimPanel>(Scene->FindChildByName(FName(*Name))) : nullptr;
}

// Finds the three animation panels of a window by name: for goods_num_Panel these are
// goods_num_Panel_start, goods_num_Panel and goods_num_Panel_end. A missing scene, or a child of
// another class, binds null to that layer.
void _BindNamedLayers(UPellGeneralWindow& Window, const FString& Name)
{
    Window.BindLayer(PELLWINDOW_LAYER_START, _NamedPanel(Window.UIScene, Name + TEXT("_start")));
    Window.BindLayer(PELLWINDOW_LAYER_MAIN, _NamedPanel(Window.UIScene, Name));
    Window.BindLayer(PELLWINDOW_LAYER_END, _NamedPanel(Window.UIScene, Name + TEXT("_end")));
}

// The widget's resolved label at the window's place plus its position
// within Panel, in its style, its colour times Tint.
void _DrawLabel(FCanvas* Canvas, UPellUIText* Text, const UUIObject* Panel, float X, float Y,
                const FLinearColor& Tint)
{
    if (!Canvas || !Text)
        return;
    if (Text->ResolvedText.empty())
        Text->ResolveLabel();
    if (Text->ResolvedText.empty())
        return;
    const FVector2D At = Text->GetPositionSumTo(Panel) + FVector2D(X, Y);
    const FLinearColor C = Text->GetColor() * Tint;
    PellMessageManager::Get().DrawTextImmediate(
        Canvas, At.X, At.Y, Text->ResolvedText, PellFontManager::GetFont(Text->m_FontNo), C.R, C.G, C.B, C.A,
        Text->m_FontScale[0], Text->m_FontScale[1], float(Text->m_Spacing), 0.0f, Text->Size.X, Text->Size.Y,
        Text->m_HAlign, Text->m_VAlign);
}

void _SetShown(UParticleSystemComponent* Effect, bool bShown)
{
    if (Effect)
        Effect->SetDisp2(bShown, true);
}
} // namespace

// ---------------------------------------------------------------------------
// Category tab

void UPellRewardCategoryTab::AddReferencedObjects(TArray<UObject*>& Out)
{
    UPellMessageWindow::AddReferencedObjects(Out);
    // The icons and arrows sit in plain arrays the collector does not look into, so they are
    // reported here; unreported, they could be freed while Draw still uses them.
    for (UTexture2D* Icon : m_TabIcons)
        if (Icon)
            Out.push_back(Icon);
    for (UParticleSystemComponent* Arrow : m_YajiIcon)
        if (Arrow)
            Out.push_back(Arrow);
    if (m_PlayerInput)
        Out.push_back(m_PlayerInput);
}

void UPellRewardCategoryTab::FinishDestroy()
{
    for (UParticleSystemComponent*& Arrow : m_YajiIcon)
        PellBattle_ReleaseScreenEffect(Arrow);
    UPellMessageWindow::FinishDestroy();
}

void UPellRewardCategoryTab::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UPellMessageWindow::Init();
    SetSkin(LoadTexture2D(TEXT("MENU_9000_00_INTER"), TEXT("me1v_window_plate01c")));
    FrameStyle = 0;
    SetLayer(TAB_LAYER);
    if (!UIScene)
        UIScene = _Scene9();
    const FString Package = TEXT("MENU_9100_01") + Pell_CurrentLanguageSuffix();
    for (int32 I = 0; I < PELLREWARD_CATEGORY_COUNT; ++I)
        m_TabIcons[size_t(I)] = PellReward_LoadTexture(Package, TAB_ROWS[I].Icon);
    const int32 ArrowWidgets[2] = {W_ARROW_LEFT, W_ARROW_RIGHT};
    for (int32 K = 0; K < 2; ++K)
    {
        // Releasing the slot first keeps a repeated set-up from overwriting an effect that is
        // still held. The new arrow starts hidden; SelectFirstTab decides whether it shows.
        PellBattle_ReleaseScreenEffect(m_YajiIcon[size_t(K)]);
        const auto* Vfx = Cast<UPellUIVFX>(FindChildWidget(ArrowWidgets[K]));
        m_YajiIcon[size_t(K)] = PellBattle_CreateScreenEffect(Vfx ? Vfx->m_Template : nullptr);
        _SetShown(m_YajiIcon[size_t(K)], false);
    }
}

// The owner is looked up by id on each call instead of being kept as a pointer, so callers must be
// ready for null, for instance before OpenTab has stored an id or without a window manager.
UPellRewardItemList* UPellRewardCategoryTab::GetOwnerList() const
{
    const UPellWindowManager* Windows = UPellWindowManager::GetInstance();
    return Windows && m_OwnerListId != -1 ? Windows->FindWindow<UPellRewardItemList>(m_OwnerListId) : nullptr;
}

void UPellRewardCategoryTab::SetArrowsShown(bool bShown)
{
    for (UParticleSystemComponent* Arrow : m_YajiIcon)
        _SetShown(Arrow, bShown);
}

void UPellRewardCategoryTab::ReadCaption()
{
    m_Caption.clear();
    if (m_CurrentTab < PELLREWARD_CATEGORY_COUNT)
        PellWindow_FindSheetText(QuorPlanSheet::word_menu_command, TAB_ROWS[m_CurrentTab].Caption, m_Caption);
}

// The list must have filled its source items before this call, since the first tab is chosen from
// them. The owner id is stored before CollectCategories, which finds the list through it. The
// owner's category is set but the list is not rebuilt, so its rows follow the new category only
// after its next RebuildList.
void UPellRewardCategoryTab::OpenTab(int32 OwnerListId)
{
    Init();
    SetState(PELLWINDOW_OPENING);
    StatusBits |= PELLWINDOW_STATUS_RUNNING;
    m_OwnerListId = OwnerListId;
    m_TabPresent.fill(0);
    CollectCategories();
    ReadCaption();
    if (UPellRewardItemList* Owner = GetOwnerList())
        Owner->m_Category = m_CurrentTab;
    _BindNamedLayers(*this, TEXT("goods_itemtab_Panel"));
    if (!m_PlayerInput)
        m_PlayerInput = PellWindow_FindInput();
}

// Only sets marks, so callers zero m_TabPresent first or categories of an earlier call would stay
// offered. Source items of categories 2 and 4 mark entries 2 and 4; SelectFirstTab then makes 2
// the current tab and marks 1 to 4.
void UPellRewardCategoryTab::CollectCategories()
{
    if (const UPellRewardItemList* Owner = GetOwnerList())
        for (const FPellRewardItem& Item : Owner->m_SourceItems)
            if (Item.Category < PELLREWARD_CATEGORY_COUNT)
                m_TabPresent[Item.Category] = 1;
    SelectFirstTab();
}

void UPellRewardCategoryTab::SelectFirstTab()
{
    int32 First = -1;
    for (int32 I = 0; I < PELLREWARD_CATEGORY_COUNT && First < 0; ++I)
        if (m_TabPresent[size_t(I)])
            First = I;
    if (First < 0)
    {
        // Nothing to offer: the strip keeps its tab and shows no arrows.
        SetArrowsShown(false);
        return;
    }
    m_CurrentTab = uint8(First);
    if (m_CurrentTab == PELLREWARD_CATEGORY_ACCESSORY)
    {
        SetArrowsShown(false);
        return;
    }
    // In weapon mode all four tabs are offered even if the party owns nothing of a kind, so the
    // player can step onto a tab with an empty list. Entry 5, the one IsWeaponMode tests, is not
    // touched.
    for (int32 I = 1; I <= PELLREWARD_CATEGORY_SHIELD; ++I)
        m_TabPresent[size_t(I)] = 1;
    SetArrowsShown(true);
}

void UPellRewardCategoryTab::RefreshTab()
{
    m_TabPresent.fill(0);
    CollectCategories();
    ReadCaption();
    if (UPellRewardItemList* Owner = GetOwnerList())
        Owner->m_Category = m_CurrentTab;
}

void UPellRewardCategoryTab::StepTo(uint8 Tab)
{
    m_CurrentTab = Tab;
    ReadCaption();
    if (UPellRewardItemList* Owner = GetOwnerList())
    {
        // The category goes in before the rebuild, because RebuildList filters the source items by
        // it.
        Owner->m_Category = Tab;
        Owner->RebuildList();
    }
}

// Searches downward for the next marked tab. From tab 3 the search starts at 3, skips it as the
// current one and takes 2. From tab 1 it starts at 4 with bWrapped set, which lets the starting
// tab itself be taken, so the step lands on 4.
void UPellRewardCategoryTab::PrevTab()
{
    if (!IsWeaponMode())
        return;
    PellWindow_PlaySound(SE_TAB);
    // A step to the left leaves the last tab, so its flag falls here and comes back only on the
    // wrap to tab 4.
    m_TabFlags &= ~PELLREWARDTAB_AT_LAST;
    int32 From = m_CurrentTab;
    bool bWrapped = false;
    if (From == 1)
    {
        From = PELLREWARD_CATEGORY_SHIELD;
        bWrapped = true;
        m_TabFlags |= PELLREWARDTAB_AT_LAST;
    }
    for (int32 I = From; I >= 0; --I)
        if (m_TabPresent[size_t(I)] && (I != From || bWrapped))
        {
            StepTo(uint8(I));
            break;
        }
    // Set from where the step landed: going from 2 to 1 raises the flag, and a left key still held
    // then no longer steps.
    m_TabFlags =
        m_CurrentTab == 1 ? (m_TabFlags | PELLREWARDTAB_AT_FIRST) : (m_TabFlags & ~PELLREWARDTAB_AT_FIRST);
}

// Mirror of PrevTab, with the end taken from the highest marked weapon tab. With all four marked,
// tab 4 restarts the search at 1 and takes it, while tab 2 skips itself and takes 3.
void UPellRewardCategoryTab::NextTab()
{
    if (!IsWeaponMode())
        return;
    PellWindow_PlaySound(SE_TAB);
    int32 Last = 0;
    for (int32 I = 1; I <= PELLREWARD_CATEGORY_SHIELD; ++I)
        if (m_TabPresent[size_t(I)])
            Last = I;
    m_TabFlags &= ~PELLREWARDTAB_AT_FIRST;
    int32 From = m_CurrentTab;
    bool bWrapped = false;
    if (From == Last)
    {
        From = 1;
        bWrapped = true;
        m_TabFlags |= PELLREWARDTAB_AT_FIRST;
    }
    // The bound reaches past the shield tab, but the weapon mode test above has made sure that
    // entry 5 is unmarked, so accessories are not picked.
    for (int32 I = From; I < PELLREWARD_CATEGORY_COUNT; ++I)
        if (m_TabPresent[size_t(I)] && (I != From || bWrapped))
        {
            StepTo(uint8(I));
            break;
        }
    m_TabFlags = m_CurrentTab == PELLREWARD_CATEGORY_SHIELD ? (m_TabFlags | PELLREWARDTAB_AT_LAST)
                                                            : (m_TabFlags & ~PELLREWARDTAB_AT_LAST);
}

void UPellRewardCategoryTab::Tick(float DeltaSeconds)
{
    UPellMessageWindow::Tick(DeltaSeconds);
    UPellMenuManager* Menus = UPellMenuManager::GetInstance();
    UPellHelpMenu* Help = Menus ? Menus->GetHelpMenu() : nullptr;
    // Keys count only while the strip is open and running and the weapon or shield help is not
    // busy; without a help menu none are read.
    if (IsRunning() && State == PELLWINDOW_OPEN && Help && !Help->IsWeaponOrShieldHelpBusy())
    {
        UObject* In = m_PlayerInput;
        const bool bFirst = (m_TabFlags & PELLREWARDTAB_AT_FIRST) != 0;
        const bool bLast = (m_TabFlags & PELLREWARDTAB_AT_LAST) != 0;
        // Away from an end a held key keeps stepping; with the end flag set only a fresh press
        // does, and that one wraps. Left is tested first and wins when both are down.
        if ((PellWindow_IsVKeyRpt(In, KEY_LEFT) && !bFirst) || (PellWindow_IsVKeyTrg(In, KEY_LEFT) && bFirst))
            PrevTab();
        else if ((PellWindow_IsVKeyRpt(In, KEY_RIGHT) && !bLast) ||
                 (PellWindow_IsVKeyTrg(In, KEY_RIGHT) && bLast))
            NextTab();
    }
    if (State == PELLWINDOW_CLOSED)
        OnRemove();
}

void UPellRewardCategoryTab::Close()
{
    UPellMessageWindow::Close();
    StatusBits &= ~PELLWINDOW_STATUS_RUNNING;
}

void UPellRewardCategoryTab::OnRemove()
{
    // Tick calls this on every frame spent in the closed state; the flag cleared at the end makes
    // later calls return here until Init has run again.
    if (!HasFlag(PELLWINDOW_INITIALISED))
        return;
    for (UParticleSystemComponent*& Arrow : m_YajiIcon)
        PellBattle_ReleaseScreenEffect(Arrow);
    PellWindow_CloseScene(UIScene);
    // The next OpenTab sets the strip up again.
    SetFlag(PELLWINDOW_INITIALISED, false);
}

void UPellRewardCategoryTab::Draw(FCanvas* Canvas)
{
    UPellMessageWindow::Draw(Canvas);
    if (!Canvas || !IsActive())
        return;
    UUIObject* Panel = FindChildWidget(W_TAB_PANEL);
    if (auto* Caption = Cast<UPellUITextBox>(FindChildWidget(W_TAB_CAPTION)); Caption && !m_Caption.empty())
    {
        const FVector2D At = Caption->GetPositionSumTo(Panel) + FVector2D(X, Y);
        const FLinearColor C = Caption->GetColor() * Color;
        PellMessageManager::Get().DrawTextImmediate(
            Canvas, At.X, At.Y, m_Caption, PellFontManager::GetFont(Caption->m_FontNo), C.R, C.G, C.B, C.A,
            Caption->m_FontScale[0], Caption->m_FontScale[1], float(Caption->m_CharSpacing),
            float(Caption->m_LineSpacing), Caption->Size.X, Caption->Size.Y, 0, 0);
    }
    // Unmarked tabs are counted as empty columns in front, which lines the strip up at its right
    // end. Weapons leave only accessories unmarked and fill columns 1 to 4; accessories leave four
    // unmarked and stand in column 4.
    int32 Column = 0;
    for (int32 I = 1; I <= PELLREWARD_CATEGORY_ACCESSORY; ++I)
        if (!m_TabPresent[size_t(I)])
            ++Column;
    const int32 FirstColumn = Column;
    auto* List = Cast<UPellUIList>(FindChildWidget(W_TAB_LIST));
    for (int32 I = 1; I <= PELLREWARD_CATEGORY_ACCESSORY && List; ++I)
    {
        if (!m_TabPresent[size_t(I)])
            continue;
        UUIObject* Element = nullptr;
        const FVector2D At = List->GetCellPositionIn(W_TAB_PANEL, W_TAB_ICON, Column, 0, &Element);
        // Advanced before the tests below, so a tab without an icon leaves a gap and does not
        // shift the tabs after it.
        ++Column;
        auto* Image = Cast<UPellUIImage>(Element);
        if (!Image || !m_TabIcons[size_t(I)])
            continue;
        Image->SetImage(m_TabIcons[size_t(I)]);
        const FLinearColor C =
            I == m_CurrentTab ? Color
                              : FLinearColor(Color.R * 0.5f, Color.G * 0.5f, Color.B * 0.5f, Color.A * 0.5f);
        PellBattle_DrawWidgetTile(Canvas, Image, X + At.X, Y + At.Y, C, nullptr, true);
    }
    const float ListWidth = List ? List->Size.X : 0.0f;
    const int32 ArrowWidgets[2] = {W_ARROW_LEFT, W_ARROW_RIGHT};
    for (int32 K = 0; K < 2; ++K)
    {
        const auto* Vfx = Cast<UPellUIVFX>(FindChildWidget(ArrowWidgets[K]));
        if (!Vfx || !m_YajiIcon[size_t(K)])
            continue;
        // The right arrow stays at its widget, as the strip's right end is fixed. The left one
        // moves along with the first icon: in weapon mode by one list width.
        FVector2D At = Vfx->GetCenter();
        if (K == 0)
            At.X += float(FirstColumn) * ListWidth;
        PellBattle_PlaceScreenEffect(m_YajiIcon[size_t(K)], At.X, At.Y, Color, Vfx->m_Scale);
    }
}

// ---------------------------------------------------------------------------
// Count window

void UPellRewardItemNumWindow::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UPellGeneralWindow::Init();
    SetSkin(LoadTexture2D(TEXT("MENU_9000_00_INTER"), TEXT("me1v_window_plate02c")));
    FrameStyle = COUNT_FRAME_STYLE;
    if (!UIScene)
        UIScene = _Scene9();
}

void UPellRewardItemNumWindow::OpenCount(int32 Kind)
{
    // Tick closes the scene without clearing the initialised flag, so Init would not fetch it for
    // a second opening; it is fetched here, before the panels are looked up in it.
    if (!UIScene)
        UIScene = _Scene9();
    SetState(PELLWINDOW_OPENING);
    _BindNamedLayers(*this, TEXT("goods_num_Panel"));
    m_Kind = uint8(Kind);
    FrameStyle = COUNT_FRAME_STYLE;
}

int32 UPellRewardItemNumWindow::GetSlotCount() const
{
    // Weapons and shields share one party sheet, so kinds 1 and 2 give the same count; any other
    // kind reads the accessory sheet.
    const bool bWeapons = m_Kind == PELLREWARD_HELP_WEAPON || m_Kind == PELLREWARD_HELP_SHIELD;
    return PellSheet_RowCount(bWeapons ? QuorPlanSheet::t_party_equipment_weapon
                                       : QuorPlanSheet::t_party_equipment_accessory);
}

void UPellRewardItemNumWindow::Close()
{
    SetState(PELLWINDOW_CLOSING);
}

void UPellRewardItemNumWindow::Tick(float DeltaSeconds)
{
    UPellGeneralWindow::Tick(DeltaSeconds);
    if (State == PELLWINDOW_CLOSED && UIScene)
        PellWindow_CloseScene(UIScene);
}

void UPellRewardItemNumWindow::Draw(FCanvas* Canvas)
{
    UPellGeneralWindow::Draw(Canvas);
    if (!Canvas || !IsActive())
        return;
    UUIObject* Panel = FindChildWidget(W_COUNT_PANEL);
    const int32 N = GetSlotCount();
    const bool bWeapons = m_Kind == PELLREWARD_HELP_WEAPON || m_Kind == PELLREWARD_HELP_SHIELD;
    _DrawLabel(Canvas,
               Cast<UPellUIText>(FindChildWidget(bWeapons ? W_COUNT_WEAPON_LABEL : W_COUNT_ACCESSORY_LABEL)),
               Panel, X, Y, Color);
    for (int32 Id : {W_COUNT_DIGITS, W_COUNT_SECOND_DIGITS})
    {
        if (Id == W_COUNT_SECOND_DIGITS)
            _DrawLabel(Canvas, Cast<UPellUIText>(FindChildWidget(W_COUNT_SECOND_LABEL)), Panel, X, Y, Color);
        if (auto* Digits = Cast<UPellUIBitmapFont>(FindChildWidget(Id)))
        {
            const FVector2D At = Digits->GetPositionSumTo(Panel) + FVector2D(X, Y);
            PellBattle_DrawWidgetNumber(Canvas, Digits, At.X, At.Y, N, Color);
        }
    }
}

// ---------------------------------------------------------------------------
// Key signal

void UPellRewardKeySignal::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UPellGeneralWindow::Init();
    FrameStyle = 0;
    if (!UIScene)
        UIScene = _Scene9();
    BindLayer(PELLWINDOW_LAYER_START, Cast<UPellUIAnimPanel>(FindChildWidget(W_GUIDE_START)));
    BindLayer(PELLWINDOW_LAYER_MAIN, Cast<UPellUIAnimPanel>(FindChildWidget(W_GUIDE_PANEL)));
    BindLayer(PELLWINDOW_LAYER_END, Cast<UPellUIAnimPanel>(FindChildWidget(W_GUIDE_END)));
}

void UPellRewardKeySignal::Show()
{
    SetState(PELLWINDOW_SHOWING);
}

void UPellRewardKeySignal::Hide()
{
    UPellGeneralWindow::Hide();
}

void UPellRewardKeySignal::Close()
{
    SetState(PELLWINDOW_CLOSING);
}

void UPellRewardKeySignal::OnRemove()
{
    if (!HasFlag(PELLWINDOW_INITIALISED))
        return;
    PellWindow_CloseScene(UIScene);
    SetFlag(PELLWINDOW_INITIALISED, false);
}

void UPellRewardKeySignal::Tick(float DeltaSeconds)
{
    UPellGeneralWindow::Tick(DeltaSeconds);
    if (State == PELLWINDOW_CLOSED)
        OnRemove();
}

void UPellRewardKeySignal::Draw(FCanvas* Canvas)
{
    UPellGeneralWindow::Draw(Canvas);
    // The window keeps its state while sorting is unavailable and merely leaves the text out, so
    // SetSortAvailable takes effect at the next draw without reopening it.
    if (!Canvas || !IsActive() || !IsSortAvailable())
        return;
    _DrawLabel(Canvas, Cast<UPellUIText>(FindChildWidget(W_GUIDE_TEXT)), FindChildWidget(W_GUIDE_PANEL), X, Y,
               Color);
}
