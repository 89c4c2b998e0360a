/*
 * Runs the window in which the player picks an owned weapon, shield or accessory to throw away.
 * OpenList copies the filled party rows into m_SourceItems, and RebuildList filters and sorts them
 * into m_Items, which the cursor, help, drawing and discard code work on. Tick first collects the
 * sort submenu's choice and the dialog's answer, then reads keys and eases the scroll while the
 * window is open and undecided. A finished choice shows as the decided state plus m_Result; a
 * declined or failed discard brings the list back. Companion windows are held by id and follow
 * Show, Hide and Close.
 */
#include "Development/Src/QuorGame/Window/Battle/PellBattleStatusInfo.h"
#include "Development/Src/QuorGame/Window/Battle/PellRewardItemList.h"

#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyOps.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleActionOrderList.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleLaterWindows.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleStatusDisplay.h"
#include "Development/Src/QuorGame/Window/Battle/PellRewardConfirmDialog.h"
#include "Development/Src/QuorGame/Window/Battle/PellRewardItemWindows.h"
#include "Development/Src/QuorGame/Window/Battle/PellListCursor.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellHelpMenu.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellFontManager.h"
#include "Development/Src/QuorGame/Window/PellMenuData.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellMenuResources.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellSheetRows.h"
#include "Development/Src/QuorGame/Window/PellUIList.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Engine/Texture2D.h"
#include "Platform/Engine/UIScene.h"

#include <algorithm>
#include <cstdlib>

IMPLEMENT_CLASS(UPellRewardItemList)

namespace
{
// Widgets of scene 9.
constexpr int32 W_START = 20;
constexpr int32 W_PANEL = 29; // also the rest pose
constexpr int32 W_END = 34;
constexpr int32 W_LIST = 30;
constexpr int32 W_CURSOR_ANCHOR = 31;
constexpr int32 W_HIGHLIGHT = 33;
constexpr int32 W_ICON = 13;
constexpr int32 W_NAME = 12;
constexpr int32 W_EMPTY_CAPTION = 19;

constexpr uint8 LIST_FRAME_STYLE = 2;
constexpr int32 CURSOR_STYLE = 0;
constexpr float CURSOR_RATE = 0.5f;
// Share of the remaining scroll distance covered per tick.
constexpr float SCROLL_EASE = 0.2f;
constexpr int32 VISIBLE_BEFORE = 1; // rows laid out above the top row
constexpr int32 VISIBLE_AFTER = 9;  // and below it

// Sounds.
constexpr int32 SE_OPEN = 35;
constexpr int32 SE_MOVE = 5;
constexpr int32 SE_PAGE = 196;
constexpr int32 SE_DECIDE = 6;
constexpr int32 SE_REFUSED = 7;
constexpr int32 SE_SORT = 290;

// Virtual keys.
constexpr uint8 KEY_UP = 28;
constexpr uint8 KEY_DOWN = 29;
constexpr uint8 KEY_DECIDE = 32;
constexpr uint8 KEY_CANCEL = 33;
constexpr uint8 KEY_PAGE_HOLD = 34;
constexpr uint8 KEY_PAGE_UP = 35;
constexpr uint8 KEY_PAGE_DOWN = 36;
constexpr uint8 KEY_SORT = 41;

// "t_party_equipment_weapon" / "_accessory" fields.
constexpr int32 PARTY_GLOBALKEY = 0;     // s32
constexpr int32 WEAPON_LEVEL = 8;        // s8
constexpr int32 WEAPON_MENU_SORT = 190;  // s16
constexpr int32 ACCESSORY_MENU_SORT = 4; // s16
// "equipment_data" fields.
constexpr int32 EQUIP_NAME_WORD = 0;      // s16 row of word_equipment
constexpr int32 EQUIP_ICON = 16;          // u16
constexpr int32 EQUIP_FLAGS = 32;         // bit 0: may not be thrown away
constexpr int32 EQUIP_CATEGORY_SIZE = 36; // u16 row of equipment_category_size
// 36 + 2 = 38 bytes, up to the end of the last field read here. A field added behind the category
// size has to raise this number.
constexpr int32 EQUIP_ROW_BYTES = EQUIP_CATEGORY_SIZE + 2;
// "equipment_category_size": the weapon kind (16-bit).
constexpr int32 CATEGORY_KIND = 4;

// The sort submenu's layout and entries.
constexpr int32 SORT_PARAMS[4] = {206, 207, 205, 205};
// The value is the kind the sort submenu shows and reports; the position is the mode handed to
// PartyWeapon_SortForMenu. Reordering the table therefore changes which sort runs. OpenSortMenu
// and ApplySort both loop over a literal 9, so a new entry needs those changed too.
constexpr int32 WEAPON_SORT_KINDS[9] = {12, 14, 15, 16, 17, 18, 19, 20, 21};
// Same scheme for PartyAccessory_SortForMenu, with a literal 7 in the loops. Kind 12 stands in
// both tables, so a kind has a meaning only together with the category.
constexpr int32 ACCESSORY_SORT_KINDS[7] = {12, 22, 23, 24, 25, 26, 27};

// Battle functions are reached by name, with the number of arguments they are called with. Call
// answers false when the name is not registered, which the callers log.
FBattleFunctionRef GWeaponSort{"PartyWeapon_SortForMenu", 1};
FBattleFunctionRef GAccessorySort{"PartyAccessory_SortForMenu", 1};
FBattleFunctionRef GItemDel{"Script_ItemDel", 2};

// Null without a menu manager, so callers test the result before they use the sort submenu.
IDaxMenuParty* _PartyMenu()
{
    UPellMenuManager* Menus = UPellMenuManager::GetInstance();
    return Menus ? Menus->GetMenuParty() : nullptr;
}

// Puts the value together from single bytes, lowest first, so Row + Offset needs no alignment.
// Four FF bytes give -1, which marks an unused party row.
int32 _ReadInt(const uint8* Row, int32 Offset)
{
    return int32(uint32(Row[Offset]) | uint32(Row[Offset + 1]) << 8 | uint32(Row[Offset + 2]) << 16 |
                 uint32(Row[Offset + 3]) << 24);
}

// Bytes needed to reach the end of the last field read: 190 + 2 = 192 for a weapon row, 4 + 2 = 6
// for an accessory row.
int32 _PartyRowBytes(int32 Sheet)
{
    return Sheet == QuorPlanSheet::t_party_equipment_weapon ? WEAPON_MENU_SORT + 2 : ACCESSORY_MENU_SORT + 2;
}

// The two party sheets keep the sort number at different offsets, so Sheet must be the one Row
// came from.
int32 _PartyMenuSort(int32 Sheet, const uint8* Row)
{
    return PellSheet_ReadShort(Row, Sheet == QuorPlanSheet::t_party_equipment_weapon ? WEAPON_MENU_SORT
                                                                                     : ACCESSORY_MENU_SORT);
}

// Category and help kind of a weapon or shield by its category-size row's
// kind; kinds the data does not use count as blades.
void _WeaponCategory(int32 CategorySizeRow, FPellRewardItem& Item)
{
    const uint8* Size =
        PellSheet_FindRow(QuorPlanSheet::equipment_category_size, CategorySizeRow, CATEGORY_KIND + 2);
    // A missing size row counts as kind 0. Kinds 0 to 3 become categories 1 to 4, and others fall
    // back to 1: kind 2 gives category 3, kind 7 gives category 1. Kind 3 alone gets the shield
    // help.
    const int32 Kind = Size ? PellSheet_ReadShort(Size, CATEGORY_KIND) : 0;
    Item.Category = uint8(Kind >= 0 && Kind <= 3 ? Kind + 1 : 1);
    Item.HelpKind = Kind == 3 ? PELLREWARD_HELP_SHIELD : PELLREWARD_HELP_WEAPON;
}

} // namespace

// ---- Shared look-ups ----

FPellCodes PellReward_SheetText(int32 Sheet, const FString& Label)
{
    FPellCodes Codes;
    PellWindow_FindSheetText(Sheet, Label, Codes);
    return Codes;
}

UPellHelpMenu* PellReward_HelpMenu()
{
    UPellMenuManager* Menus = UPellMenuManager::GetInstance();
    return Menus ? Menus->GetHelpMenu() : nullptr;
}

// The sign goes into the label as a word and the number follows without it: 3 gives
// "eq_level_plus_3", -2 gives "eq_level_minus_2" and 0 gives "eq_level_0".
FString PellReward_LevelLabel(int32 Level)
{
    FString Label = TEXT("eq_level_");
    if (Level > 0)
        Label += TEXT("plus_");
    else if (Level < 0)
        Label += TEXT("minus_");
    return Label + FString::Printf(TEXT("%d"), Level < 0 ? -Level : Level);
}

// ---- Life ----

UPellRewardItemList::UPellRewardItemList()
{
    SetFlag(PELLWINDOW_REMOVE_WHEN_CLOSED, true);
}

// Reports the objects held through plain pointers, so the garbage collector keeps them while the
// list does. The icon textures are included because the table's entries are their only link from
// here.
void UPellRewardItemList::AddReferencedObjects(TArray<UObject*>& Out)
{
    UPellSelectWindow::AddReferencedObjects(Out);
    if (m_Cursor)
        Out.push_back(m_Cursor);
    if (m_PlayerInput)
        Out.push_back(m_PlayerInput);
    for (const FPellRewardIcon& Icon : m_IconTable)
        if (Icon.Texture)
            Out.push_back(Icon.Texture);
}

// Covers a list destroyed without OnRemove, which would already have set m_Cursor to null. The
// cursor was rooted in Init and would otherwise never be collected.
void UPellRewardItemList::FinishDestroy()
{
    if (m_Cursor)
    {
        m_Cursor->RemoveFromRoot();
        m_Cursor = nullptr;
    }
    UPellSelectWindow::FinishDestroy();
}

void UPellRewardItemList::Init()
{
    // Makes a repeated call harmless. OnRemove clears the flag, so the Init at the top of OpenList
    // builds the cursor and icon table again after a removal.
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UPellSelectWindow::Init();
    SetSkin(LoadTexture2D(TEXT("MENU_9000_00_INTER"), TEXT("me1v_window_plate02c")));
    FrameStyle = LIST_FRAME_STYLE;
    UPellMenuManager* Menus = UPellMenuManager::GetInstance();
    if (Menus && !UIScene)
        UIScene = Menus->GetUIScene(PELLREWARDLIST_SCENE);
    // Emptied first, so that without a menu manager the table holds no entries from before and the
    // icon look-ups have a defined state to search.
    PellReward_EmptyIconTable(m_IconTable);
    if (Menus)
        PellReward_LoadIconTable(Menus->Resources.GetMenuTable(EPellMenuTable::IconItem),
                                 TEXT("MENU_9100_00_INTER"), m_IconTable);
    if (!m_Cursor)
        m_Cursor = ConstructObject<UPellCursor2D>(GetTransientPackage());
    if (m_Cursor)
    {
        // Rooted for as long as the list uses it; OnRemove and FinishDestroy undo this. The hand
        // starts inactive and is switched on by OpenList.
        m_Cursor->AddToRoot();
        m_Cursor->Create(CURSOR_STYLE);
        m_Cursor->SetActive(0);
    }
}

// Looks a companion window up by id at the moment of use, so no pointer is kept to a window that
// may have been removed meanwhile. Null for id -1, without a window manager, or when the look-up
// finds nothing; callers test for it.
template <class T> T* UPellRewardItemList::Companion(int32 Id) const
{
    const UPellWindowManager* Windows = UPellWindowManager::GetInstance();
    return Id != -1 && Windows ? Windows->FindWindow<T>(Id) : nullptr;
}

// Null for an empty list. The pointer leads into m_Items, so it must not be kept across
// RebuildList, which replaces that array.
const FPellRewardItem* UPellRewardItemList::GetCursorItem() const
{
    return Cursor >= 0 && Cursor < int32(m_Items.size()) ? &m_Items[size_t(Cursor)] : nullptr;
}

// Kind is one of the PELLREWARD_HELP_ values. Init has to come first, since the layers are bound
// to widgets of the scene it fetches, and ReadParty has to run before RebuildList, which depends
// on the source rows and the category. Answers 1.
int32 UPellRewardItemList::OpenList(int32 Kind, int32 bCancelDisabled)
{
    // A list closed and removed before comes back whole.
    Init();
    PellWindow_PlaySound(SE_OPEN);
    SetState(PELLWINDOW_OPENING);
    if (!m_PlayerInput)
        m_PlayerInput = PellWindow_FindInput();
    BindLayer(PELLWINDOW_LAYER_START, Cast<UPellUIAnimPanel>(FindChildWidget(W_START)));
    BindLayer(PELLWINDOW_LAYER_MAIN, Cast<UPellUIAnimPanel>(FindChildWidget(W_PANEL)));
    BindLayer(PELLWINDOW_LAYER_END, Cast<UPellUIAnimPanel>(FindChildWidget(W_END)));
    ClearDecided();
    m_Result = PELLREWARDLIST_UNDECIDED;
    m_ConfirmDialogId = -1;
    // Keeps the no-cancel bit alone. The plain assignment also drops a sorting bit left from an
    // earlier opening, which would stop Tick from reading keys.
    m_ListFlags = (uint32(bCancelDisabled) & PELLREWARDLIST_NO_CANCEL);
    ReadParty(Kind);
    UPellMenuManager* Menus = UPellMenuManager::GetInstance();
    if (Menus)
        Menus->SetMenuEnable(1, 1);
    UPellWindowManager* Windows = UPellWindowManager::GetInstance();
    // Made on the first opening and then reused through its id.
    if (m_CategoryTabId == -1 && Windows)
        m_CategoryTabId = Windows->CreateWindow<UPellRewardCategoryTab>();
    if (auto* Tab = Companion<UPellRewardCategoryTab>(m_CategoryTabId))
        Tab->OpenTab(WindowId);
    if (m_ItemNumWindowId == -1 && Windows)
        m_ItemNumWindowId = Windows->CreateWindow<UPellRewardItemNumWindow>();
    if (auto* Count = Companion<UPellRewardItemNumWindow>(m_ItemNumWindowId))
        Count->OpenCount(Kind);
    if (m_Cursor)
        m_Cursor->SetActive(1);
    // Comes last because it points the help at the first row and turns the hand off again when
    // there is nothing to list.
    RebuildList();
    return 1;
}

// Fills m_SourceItems in party row order and sets the category. Weapons and shields share one
// sheet, so either kind reads both and starts on category 1. An unknown kind leaves both arrays
// empty and the category as it was.
void UPellRewardItemList::ReadParty(int32 Kind)
{
    m_SourceItems.clear();
    m_Items.clear();
    const bool bWeapons = Kind == PELLREWARD_HELP_WEAPON || Kind == PELLREWARD_HELP_SHIELD;
    if (!bWeapons && Kind != PELLREWARD_HELP_ACCESSORY)
        return;
    const int32 Sheet =
        bWeapons ? QuorPlanSheet::t_party_equipment_weapon : QuorPlanSheet::t_party_equipment_accessory;
    const int32 SlotSheet = bWeapons ? PELLREWARDLIST_SLOT_WEAPON : PELLREWARDLIST_SLOT_ACCESSORY;
    const int32 Rows = PellSheet_RowCount(Sheet);
    for (int32 Row = 0; Row < Rows; ++Row)
    {
        const uint8* Data = PellSheet_FindRow(Sheet, Row, _PartyRowBytes(Sheet));
        // Unused rows are skipped. RebuildList counts rows with the same test, so the two
        // conditions have to change together.
        if (!Data || _ReadInt(Data, PARTY_GLOBALKEY) == -1)
            continue;
        FPellRewardItem Item;
        Item.EquipKey = _ReadInt(Data, PARTY_GLOBALKEY);
        // The row number joined with the sheet's slot constant. Script_ItemDel gets this key on a
        // discard, so it must name the party row and not the position in the sorted list.
        Item.SlotKey = Row | SlotSheet;
        Item.MenuSortId = _PartyMenuSort(Sheet, Data);
        // The byte is signed: 0xFE is level -2, which leads to the label "eq_level_minus_2".
        // Accessories have no level and use 0.
        Item.Level = bWeapons ? int32(int8(Data[WEAPON_LEVEL])) : 0;
        // The low 16 bits of the key are the equipment row: key 0x00020015 looks up row 0x15,
        // which is 21.
        const int32 Piece = Item.EquipKey & 0xFFFF;
        const uint8* Equip = PellSheet_FindRow(QuorPlanSheet::equipment_data, Piece, EQUIP_ROW_BYTES);
        // A piece without equipment data is logged but still added below. Dropping it would put
        // m_SourceItems out of step with the filled party rows that RebuildList counts.
        if (!Equip)
            GLog->Logf(NAME_Warning,
                       TEXT("Reward item list: party row %d names equipment %d, which is missing"), Row,
                       Piece);
        if (Equip)
        {
            Item.Name = PellBattle_WordText(QuorPlanSheet::word_equipment,
                                            PellSheet_ReadShort(Equip, EQUIP_NAME_WORD));
            Item.IconNo = PellSheet_ReadUShort(Equip, EQUIP_ICON);
            Item.NoDiscard = (Equip[EQUIP_FLAGS] & 1u) != 0;
        }
        if (bWeapons)
        {
            _WeaponCategory(Equip ? PellSheet_ReadUShort(Equip, EQUIP_CATEGORY_SIZE) : -1, Item);
            const FPellCodes LevelText =
                PellReward_SheetText(QuorPlanSheet::word_menu_misc, PellReward_LevelLabel(Item.Level));
            // The level becomes part of the name, so the list and the discard dialog show it
            // without extra work. An empty level text leaves the name unchanged.
            if (!LevelText.empty())
                Item.Name = PellMessage_AppendText(Item.Name, LevelText);
        }
        else
        {
            Item.Category = PELLREWARD_CATEGORY_ACCESSORY;
            Item.HelpKind = PELLREWARD_HELP_ACCESSORY;
        }
        m_SourceItems.push_back(std::move(Item));
    }
    m_Category = bWeapons ? 1 : PELLREWARD_CATEGORY_ACCESSORY;
}

// Builds the shown rows anew from m_SourceItems for the current category and sends cursor and
// scroll back to the top. Needs the party rows that ReadParty saw: none may have been filled or
// emptied since.
void UPellRewardItemList::RebuildList()
{
    // The party sort renumbers menu_sort_id in place; the rows do not move.
    const int32 Sheet = m_Category == PELLREWARD_CATEGORY_ACCESSORY
                            ? QuorPlanSheet::t_party_equipment_accessory
                            : QuorPlanSheet::t_party_equipment_weapon;
    // N counts filled rows and so walks m_SourceItems in step with the sheet: with rows 0, 2 and 5
    // filled, they refresh entries 0, 1 and 2.
    size_t N = 0;
    const int32 Rows = PellSheet_RowCount(Sheet);
    for (int32 Row = 0; Row < Rows && N < m_SourceItems.size(); ++Row)
    {
        const uint8* Data = PellSheet_FindRow(Sheet, Row, _PartyRowBytes(Sheet));
        if (Data && _ReadInt(Data, PARTY_GLOBALKEY) != -1)
            m_SourceItems[N++].MenuSortId = _PartyMenuSort(Sheet, Data);
    }
    TArray<FPellRewardItem> Shown;
    // The rows are copied, so a later change to m_SourceItems shows only after another rebuild.
    for (const FPellRewardItem& Item : m_SourceItems)
        if (m_Category == PELLREWARD_CATEGORY_ALL || Item.Category == m_Category)
            Shown.push_back(Item);
    // Stable, so pieces with equal sort numbers keep their party row order and do not swap places
    // between rebuilds.
    std::stable_sort(Shown.begin(), Shown.end(),
                     [](const FPellRewardItem& A, const FPellRewardItem& B)
                     { return A.MenuSortId < B.MenuSortId; });
    m_Items = std::move(Shown);
    ItemCount = -1;
    // The old position may lie past the end of the new rows. It is reset before PointHelp and
    // SetGuidance, which both look up the item under the cursor.
    Cursor = 0;
    m_ScrollOffset = 0.0f;
    m_ScrollTarget = 0.0f;
    m_TopRow = 0;
    m_CursorRow = 0;
    PointHelp();
    SetGuidance();
    if (m_Cursor)
        m_Cursor->SetActive(m_Items.empty() ? 0 : 1);
    UPellWindowManager* Windows = UPellWindowManager::GetInstance();
    if (m_KeySignalId == -1 && Windows)
        m_KeySignalId = Windows->CreateWindow<UPellRewardKeySignal>();
    if (auto* Signal = Companion<UPellRewardKeySignal>(m_KeySignalId))
    {
        Signal->OpenGuide();
        // Sorting is offered from two items up, the same limit ReadKeys applies to the sort key.
        Signal->SetSortAvailable(m_Items.size() > 1 ? 1 : 0);
    }
}

// Has to follow whatever changes the cursor or the rows. With no item under the cursor the help is
// hidden, so it does not go on describing an earlier piece.
void UPellRewardItemList::PointHelp()
{
    UPellHelpMenu* Help = PellReward_HelpMenu();
    if (!Help)
        return;
    if (const FPellRewardItem* Item = GetCursorItem())
        Help->SetHelpTarget(Item->HelpKind, Item->EquipKey, Item->Level, 1);
    else
        Help->HideCurrentHelp();
}

// The info line depends on the cursor item: a piece that may not be thrown away shows the refusal
// text, while other pieces and an empty list show the prompt to select.
void UPellRewardItemList::SetGuidance()
{
    UPellMenuManager* Menus = UPellMenuManager::GetInstance();
    if (!Menus)
        return;
    const FPellRewardItem* Item = GetCursorItem();
    const TCHAR* Label =
        Item && Item->NoDiscard ? TEXT("eqitem_cmd_discard_err0") : TEXT("eq_overflow_select");
    Menus->SetInfoMessage1(PellMessageManager::ToPlainText(PellReward_SheetText(QuorPlanSheet::msg_active_help, Label)),
                           0.0f);
}

// ---- Cursor ----

void UPellRewardItemList::CursorUp(int32 Step)
{
    MoveCursor(-Step);
}

void UPellRewardItemList::CursorDown(int32 Step)
{
    MoveCursor(Step);
}

// Delta is negative for up. The shared helper updates Cursor, m_CursorRow and m_TopRow together;
// help and guidance come afterwards because they read the new cursor.
void UPellRewardItemList::MoveCursor(int32 Delta)
{
    PellList_MoveCursor(Delta, int32(m_Items.size()), PELLREWARDLIST_ROWS, Cursor, m_CursorRow, m_TopRow);
    PointHelp();
    SetGuidance();
}

// ---- Show, hide, close ----

void UPellRewardItemList::Show()
{
    // Brings the list back after the discard dialog. Rows, cursor and scroll are not touched, so
    // the player returns to the piece that was selected.
    SetState(PELLWINDOW_SHOWING);
    if (auto* Tab = Companion<UPellRewardCategoryTab>(m_CategoryTabId))
        Tab->Show();
    if (auto* Count = Companion<UPellRewardItemNumWindow>(m_ItemNumWindowId))
        Count->Show();
    if (auto* Signal = Companion<UPellRewardKeySignal>(m_KeySignalId))
        Signal->Show();
    if (m_Cursor)
        m_Cursor->SetActive(1);
    if (UPellHelpMenu* Help = PellReward_HelpMenu())
        Help->ShowCurrentHelp();
    if (UPellMenuManager* Menus = UPellMenuManager::GetInstance())
        Menus->SetInfoMessage1(PellMessageManager::ToPlainText(
                                   PellReward_SheetText(QuorPlanSheet::msg_active_help, TEXT("eq_overflow_select"))),
                               0.0f);
}

// Takes the companions, the hand and the help away along with the list. m_Items and Cursor stay as
// they are, because RequestDiscard and StepDialogAnswer still need the selected item while the
// list is hidden.
void UPellRewardItemList::Hide()
{
    UPellSelectWindow::Hide();
    if (auto* Tab = Companion<UPellRewardCategoryTab>(m_CategoryTabId))
        Tab->Hide();
    if (auto* Count = Companion<UPellRewardItemNumWindow>(m_ItemNumWindowId))
        Count->Hide();
    if (auto* Signal = Companion<UPellRewardKeySignal>(m_KeySignalId))
        Signal->Hide();
    if (m_Cursor)
        m_Cursor->SetActive(0);
    if (UPellHelpMenu* Help = PellReward_HelpMenu())
        Help->HideCurrentHelp();
}

// Starts the closing and passes it on to the companions. Resources are let go later, when Tick
// finds the state closed and calls OnRemove.
void UPellRewardItemList::Close()
{
    SetState(PELLWINDOW_CLOSING);
    if (UPellMenuManager* Menus = UPellMenuManager::GetInstance())
        Menus->ClearInfoMessage1();
    if (auto* Tab = Companion<UPellRewardCategoryTab>(m_CategoryTabId))
        Tab->Close();
    if (auto* Count = Companion<UPellRewardItemNumWindow>(m_ItemNumWindowId))
        Count->Close();
    if (auto* Signal = Companion<UPellRewardKeySignal>(m_KeySignalId))
        Signal->Close();
}

void UPellRewardItemList::OnRemove()
{
    // The flag is cleared at the end of this method, so a second call finds nothing to do and does
    // not release the cursor twice.
    if (!HasFlag(PELLWINDOW_INITIALISED))
        return;
    if (m_Cursor)
    {
        m_Cursor->Release();
        // Must happen before the pointer is dropped: a cursor still rooted could no longer be
        // reached from here to unroot it.
        m_Cursor->RemoveFromRoot();
        m_Cursor->MarkPendingKill();
        m_Cursor = nullptr;
    }
    PellReward_EmptyIconTable(m_IconTable);
    m_SourceItems.clear();
    m_Items.clear();
    m_PlayerInput = nullptr;
    PellWindow_CloseScene(UIScene);
    // The next OpenList sets the list up again.
    SetFlag(PELLWINDOW_INITIALISED, false);
}

// ---- Tick ----

float UPellRewardItemList::RowPitch()
{
    // The height of the list widget is taken as the distance between two rows. Without the widget
    // it is 0, and the scroll target stays at the top.
    const UUIObject* List = FindChildWidget(W_LIST);
    return List ? List->Size.Y : 0.0f;
}

// The sort and dialog steps run before the keys, so input acts on rows already rebuilt and on a
// list already shown or decided. Keys and scrolling stop while the window is not open, once a
// choice is made, and while the sort submenu is up.
void UPellRewardItemList::Tick(float DeltaSeconds)
{
    UPellSelectWindow::Tick(DeltaSeconds);
    StepSortReturn();
    StepDialogAnswer();
    auto* Party = _PartyMenu();
    const bool bSortOpen = Party && !Party->IsSortMenuClosed();
    if (State == PELLWINDOW_OPEN && !IsDecided() && !(m_ListFlags & PELLREWARDLIST_SORTING) && !bSortOpen)
    {
        UPellHelpMenu* Help = PellReward_HelpMenu();
        // Keys need a help menu that is not busy, so the cursor does not move on while the weapon
        // or shield help is still working.
        if (Help && !Help->IsWeaponOrShieldHelpBusy())
            ReadKeys();
        // Moving the rows up is a negative offset. With top row 3 and a pitch of 40 the target is
        // -120; starting from 0 the offset goes to -24, then -43.2, and so on towards it.
        m_ScrollTarget = -float(m_TopRow) * RowPitch();
        m_ScrollOffset += (m_ScrollTarget - m_ScrollOffset) * SCROLL_EASE;
    }
    if (State == PELLWINDOW_CLOSED)
        OnRemove();
}

// Waits until the submenu opened by OpenSortMenu has closed, then undoes what that method switched
// off: hand, help, tab arrows and the tab's running bit. Does nothing unless the sorting bit is
// set, so it acts once per opening.
void UPellRewardItemList::StepSortReturn()
{
    auto* Party = _PartyMenu();
    if (!(m_ListFlags & PELLREWARDLIST_SORTING) || !Party || !Party->IsSortMenuClosed())
        return;
    m_ListFlags &= ~PELLREWARDLIST_SORTING;
    if (m_Cursor)
        m_Cursor->SetActive(1);
    if (UPellHelpMenu* Help = PellReward_HelpMenu())
        Help->SetMenuFlag(1);
    if (auto* Tab = Companion<UPellRewardCategoryTab>(m_CategoryTabId))
    {
        if (m_Category >= 1 && m_Category <= PELLREWARD_CATEGORY_SHIELD)
            Tab->SetArrowsShown(true);
        Tab->StatusBits |= PELLWINDOW_STATUS_RUNNING;
    }
    if (auto* Signal = Companion<UPellRewardKeySignal>(m_KeySignalId))
        Signal->SetSortAvailable(m_Items.size() > 1 ? 1 : 0);
    const int32 Kind = Party->GetSortIndex();
    // -1 means no sort was chosen; the rows and the cursor position then stay as they were.
    // Otherwise ApplySort must run first, because RebuildList reads the sort numbers it has
    // changed.
    if (Kind != -1)
    {
        ApplySort(Kind);
        RebuildList();
    }
}

// Turns the submenu's kind into the mode of the battle function by its position in the table: kind
// 16 is mode 3 for weapons, kind 23 is mode 2 for accessories. A kind the table lacks sorts
// nothing.
void UPellRewardItemList::ApplySort(int32 SortKind)
{
    int32 Ignored = 0;
    if (m_Category >= 1 && m_Category <= PELLREWARD_CATEGORY_SHIELD)
    {
        for (int32 Mode = 0; Mode < 9; ++Mode)
            if (WEAPON_SORT_KINDS[Mode] == SortKind && !GWeaponSort.Call(Ignored, Mode))
                GLog->Logf(NAME_Warning, TEXT("Reward item list: PartyWeapon_SortForMenu is not registered"));
    }
    else if (m_Category == PELLREWARD_CATEGORY_ACCESSORY)
    {
        for (int32 Mode = 0; Mode < 7; ++Mode)
            if (ACCESSORY_SORT_KINDS[Mode] == SortKind && !GAccessorySort.Call(Ignored, Mode))
                GLog->Logf(NAME_Warning,
                           TEXT("Reward item list: PartyAccessory_SortForMenu is not registered"));
    }
}

// Polls the discard dialog once per tick. While the answer is -1 neither branch below runs and the
// list stays hidden.
void UPellRewardItemList::StepDialogAnswer()
{
    if (m_ConfirmDialogId == -1)
        return;
    auto* Dialog = Companion<UPellRewardConfirmDialog>(m_ConfirmDialogId);
    if (!Dialog)
    {
        // The dialog went without an answer: back to the list.
        GLog->Logf(NAME_Warning, TEXT("Reward item list: discard dialog %d went without an answer"),
                   m_ConfirmDialogId);
        m_ConfirmDialogId = -1;
        Show();
        return;
    }
    // No answer is taken from a dialog that is hiding or hidden.
    if (Dialog->GetState() == PELLWINDOW_HIDING || Dialog->GetState() == PELLWINDOW_HIDDEN)
        return;
    const int32 Answer = Dialog->GetResult();
    if (Answer == 0)
    {
        // Still the piece the dialog asked about: keys are not read while the list is hidden, so
        // the cursor has not moved since RequestDiscard.
        const FPellRewardItem* Item = GetCursorItem();
        // 1 stands for "not deleted". Starting with it makes a missing item or an unregistered
        // function end in the same branch as a refused deletion.
        int32 Deleted = 1;
        if (!Item)
            GLog->Logf(NAME_Warning,
                       TEXT("Reward item list: discard answered with no item under the cursor"));
        else if (!GItemDel.Call(Deleted, Item->SlotKey, 1))
            GLog->Logf(NAME_Warning, TEXT("Reward item list: Script_ItemDel is not registered"));
        Dialog->Close();
        // Forgotten in both outcomes, so the same answer cannot delete a second piece on the next
        // tick.
        m_ConfirmDialogId = -1;
        if (Item && Deleted != 1)
        {
            // The list stays hidden and is now decided, which keeps Tick from reading keys.
            SetDecided();
            m_Result = PELLREWARDLIST_DISCARDED;
        }
        else
        {
            // Nothing was thrown away: the player chooses again.
            GLog->Logf(NAME_Warning, TEXT("Reward item list: the item was not deleted; the list stays open"));
            Show();
        }
    }
    else if (Answer == 1)
    {
        Dialog->Close();
        m_ConfirmDialogId = -1;
        Show();
    }
}

// Handles one action per tick, the first branch that matches. Sort, decide and cancel therefore
// wait while a movement key counts.
void UPellRewardItemList::ReadKeys()
{
    UObject* In = m_PlayerInput;
    const int32 Count = int32(m_Items.size());
    auto Trg = [In](uint8 K) { return PellWindow_IsVKeyTrg(In, K); };
    auto Rpt = [In](uint8 K) { return PellWindow_IsVKeyRpt(In, K); };
    auto Prs = [In](uint8 K) { return PellWindow_IsVKeyPrs(In, K); };
    // Away from the ends a held key repeats. On the first or last row a fresh press is required,
    // so holding the key stops there instead of running on past the end.
    if (Rpt(KEY_UP) && Cursor > 0)
    {
        const bool bPage = Prs(KEY_PAGE_HOLD);
        PellWindow_PlaySound(bPage ? SE_PAGE : SE_MOVE);
        CursorUp(bPage ? PELLREWARDLIST_ROWS : 1);
    }
    else if (Trg(KEY_UP) && Cursor == 0)
    {
        PellWindow_PlaySound(SE_MOVE);
        CursorUp(1);
    }
    else if (Rpt(KEY_DOWN) && Cursor < Count - 1)
    {
        const bool bPage = Prs(KEY_PAGE_HOLD);
        PellWindow_PlaySound(bPage ? SE_PAGE : SE_MOVE);
        CursorDown(bPage ? PELLREWARDLIST_ROWS : 1);
    }
    else if (Trg(KEY_DOWN) && Cursor == Count - 1)
    {
        PellWindow_PlaySound(SE_MOVE);
        CursorDown(1);
    }
    else if (Rpt(KEY_PAGE_UP))
    {
        PellWindow_PlaySound(SE_PAGE);
        CursorUp(PELLREWARDLIST_ROWS);
    }
    else if (Rpt(KEY_PAGE_DOWN))
    {
        PellWindow_PlaySound(SE_PAGE);
        CursorDown(PELLREWARDLIST_ROWS);
    }
    else if (Trg(KEY_SORT))
    {
        if (Count > 1)
            OpenSortMenu();
    }
    else if (Trg(KEY_DECIDE) && Count > 0)
    {
        // The refusal comes before any dialog opens, and the guidance line already shows the
        // reason for such a piece.
        if (m_Items[size_t(Cursor)].NoDiscard)
            PellWindow_PlaySound(SE_REFUSED);
        else
            RequestDiscard();
    }
    else if (Trg(KEY_CANCEL) && !(m_ListFlags & PELLREWARDLIST_NO_CANCEL))
    {
        SetDecided();
        m_Result = PELLREWARDLIST_BACKED_OUT;
    }
}

// Hands the sort choices to the party menu's submenu and puts the list on hold. The sorting bit
// blocks the keys in Tick and tells StepSortReturn to restore the hand, help, tab and key guide
// afterwards, so anything switched off here needs its counterpart there.
void UPellRewardItemList::OpenSortMenu()
{
    auto* Party = _PartyMenu();
    if (!Party)
        return;
    PellWindow_PlaySound(SE_SORT);
    Party->OpenSortMenu();
    Party->SetSortMenuParams(SORT_PARAMS[0], SORT_PARAMS[1], SORT_PARAMS[2], SORT_PARAMS[3]);
    if (m_Category >= 1 && m_Category <= PELLREWARD_CATEGORY_SHIELD)
    {
        Party->SetSortItemCount(9);
        // The kinds are entered in table order, so the submenu reports back a value that ApplySort
        // can find.
        for (int32 I = 0; I < 9; ++I)
            Party->SetSortItemFlag(I, WEAPON_SORT_KINDS[I]);
    }
    else if (m_Category == PELLREWARD_CATEGORY_ACCESSORY)
    {
        Party->SetSortItemCount(7);
        for (int32 I = 0; I < 7; ++I)
            Party->SetSortItemFlag(I, ACCESSORY_SORT_KINDS[I]);
    }
    m_ListFlags |= PELLREWARDLIST_SORTING;
    if (m_Cursor)
        m_Cursor->SetActive(0);
    if (UPellHelpMenu* Help = PellReward_HelpMenu())
        Help->SetMenuFlag(0);
    if (auto* Tab = Companion<UPellRewardCategoryTab>(m_CategoryTabId))
    {
        Tab->SetArrowsShown(false);
        Tab->StatusBits &= ~PELLWINDOW_STATUS_RUNNING;
    }
    if (auto* Signal = Companion<UPellRewardKeySignal>(m_KeySignalId))
        Signal->SetSortAvailable(0);
}

// Needs a valid cursor item; ReadKeys has checked that there is one and that it may be thrown
// away. Nothing is deleted here, StepDialogAnswer does that once the dialog has an answer.
void UPellRewardItemList::RequestDiscard()
{
    PellWindow_PlaySound(SE_DECIDE);
    Hide();
    UPellWindowManager* Windows = UPellWindowManager::GetInstance();
    m_ConfirmDialogId = Windows ? Windows->CreateWindow<UPellRewardConfirmDialog>() : -1;
    auto* Dialog = Companion<UPellRewardConfirmDialog>(m_ConfirmDialogId);
    if (!Dialog)
    {
        GLog->Logf(NAME_Warning, TEXT("Reward item list: no discard dialog could be made"));
        // Back to -1 so that StepDialogAnswer does not look for a dialog that was never made. Show
        // then undoes the Hide above.
        m_ConfirmDialogId = -1;
        Show();
        return;
    }
    const FPellRewardItem& Item = m_Items[size_t(Cursor)];
    // The leading 1 asks the discard question and the closing 0 offers both choices, so the player
    // can still back out. The icon is null when the table has none.
    Dialog->OpenDialog(1, Item.Name, PellReward_FindIcon(m_IconTable, Item.IconNo), Item.HelpKind,
                       Item.EquipKey, Item.Level, 0);
}

// ---- Drawing ----

void UPellRewardItemList::Draw(FCanvas* Canvas)
{
    // The base window comes first, so the rows lie on top of its frame.
    UPellSelectWindow::Draw(Canvas);
    DrawList(Canvas);
}

// Lays out the rows near the visible part from the scene's template widgets, moved by the window
// position and the scroll offset. An empty list shows the caption widget instead.
void UPellRewardItemList::DrawList(FCanvas* Canvas)
{
    if (!Canvas || !IsActive())
        return;
    auto* List = Cast<UPellUIList>(FindChildWidget(W_LIST));
    UUIObject* Panel = FindChildWidget(W_PANEL);
    const int32 Count = int32(m_Items.size());
    if (List && Count > 0)
    {
        const float H = List->Size.Y;
        const float Top = Y + List->GetCellPositionIn(W_PANEL, W_LIST, 0, 1).Y;
        const float Bottom = Y + List->GetCellPositionIn(W_PANEL, W_LIST, 0, 7).Y;
        // Rows beyond the visible ones are included so they can slide in and out during a scroll.
        // With top row 5 and 20 items, rows 4 to 14 are visited.
        const int32 First = std::max(0, m_TopRow - VISIBLE_BEFORE);
        const int32 Last = std::min(Count - 1, m_TopRow + VISIBLE_AFTER);
        for (int32 I = First; I <= Last; ++I)
        {
            const FPellRewardItem& Item = m_Items[size_t(I)];
            const float Centre =
                Y + List->GetCellPositionIn(W_PANEL, W_LIST, 0, I).Y + H * 0.5f + m_ScrollOffset;
            float Alpha = Color.A;
            // A row fades as its centre leaves the span from Top to Bottom. With H = 40, a centre
            // 20 outside still has full alpha (F = 0.5), 30 outside gives 0.5 (F = 0.25) and 40
            // outside gives 0. H = 0 is left out because it would divide by zero.
            if (H > 0.0f && (Centre < Top || Centre > Bottom))
            {
                const float F = Centre < Top ? 1.0f - (Top - Centre) / H : 1.0f - (Centre - Bottom) / H;
                Alpha = std::min(Alpha, std::clamp(2.0f * F, 0.0f, 1.0f));
            }
            FLinearColor P(Color.R, Color.G, Color.B, Alpha);
            FLinearColor S = P;
            const bool bCursorRow = I == Cursor;
            // Set before the invisible rows are skipped, so the hand fades together with its row
            // and does not keep its last colour when the row is gone.
            if (bCursorRow && m_Cursor)
                m_Cursor->SetColor(P.R, P.G, P.B, P.A);
            if (Alpha <= 0.0f)
                continue;
            // A number the table lacks gives no icon.
            UTexture2D* Icon = PellReward_FindIcon(m_IconTable, Item.IconNo);
            // A piece that may not be thrown away is darkened: icon and name to a quarter, the
            // highlight to half grey. Alpha is kept so it still fades at the edges.
            if (Item.NoDiscard)
            {
                P = FLinearColor(P.R * 0.25f, P.G * 0.25f, P.B * 0.25f, Alpha);
                S = FLinearColor(0.5f, 0.5f, 0.5f, Alpha);
            }
            UUIObject* Element = nullptr;
            // Drawn before icon and name so that it lies beneath them.
            if (bCursorRow)
            {
                const FVector2D At = List->GetCellPositionIn(W_PANEL, W_HIGHLIGHT, 0, I, &Element);
                if (Element)
                    PellBattle_DrawWidgetTile(Canvas, Element, X + At.X, Y + At.Y + m_ScrollOffset, S,
                                              nullptr, !Item.NoDiscard);
            }
            FVector2D At = List->GetCellPositionIn(W_PANEL, W_ICON, 0, I, &Element);
            if (auto* Image = Cast<UPellUIImage>(Element); Image && Icon)
            {
                // The icon widget is shared by the rows, so its image has to be set right before
                // the tile is drawn.
                Image->SetImage(Icon);
                PellBattle_DrawWidgetTile(Canvas, Image, X + At.X, Y + At.Y + m_ScrollOffset, P, nullptr,
                                          true);
            }
            At = List->GetCellPositionIn(W_PANEL, W_NAME, 0, I, &Element);
            PellBattle_DrawTextBox(Canvas, Element, X + At.X, Y + At.Y + m_ScrollOffset, Item.Name, P);
        }
        if (m_Cursor && Cursor >= 0 && Cursor < Count)
        {
            // The anchor in the cursor row, with the panel's draw offset.
            const FVector2D At = List->GetCellPositionIn(W_PANEL, W_CURSOR_ANCHOR, 0, Cursor);
            // Includes the scroll offset, so the hand travels with its row while the list is still
            // easing.
            m_Cursor->MoveTo(X + At.X + DrawOffsetX, Y + At.Y + DrawOffsetY + m_ScrollOffset, CURSOR_RATE);
        }
    }
    else if (Count == 0)
    {
        if (auto* Caption = Cast<UPellUIText>(FindChildWidget(W_EMPTY_CAPTION)))
        {
            // The label is resolved on the first empty draw and kept in the widget; if it yields
            // no text, nothing is drawn.
            if (Caption->ResolvedText.empty())
                Caption->ResolveLabel();
            if (!Caption->ResolvedText.empty())
            {
                // The widget's position is relative to the panel, so the window position is added.
                // The text takes its colour from the caption but its alpha from the window, and so
                // fades with it.
                const FVector2D At = Caption->GetPositionSumTo(Panel) + FVector2D(X, Y);
                const FLinearColor C = Caption->GetColor();
                PellMessageManager::Get().DrawTextImmediate(
                    Canvas, At.X, At.Y, Caption->ResolvedText, PellFontManager::GetFont(Caption->m_FontNo),
                    C.R, C.G, C.B, Color.A, Caption->m_FontScale[0], Caption->m_FontScale[1],
                    float(Caption->m_Spacing), 0.0f, Caption->Size.X, Caption->Size.Y, Caption->m_HAlign,
                    Caption->m_VAlign);
            }
        }
    }
    // Called for an empty list as well, with a count of 0.
    DrawVerticalScrollBar(Canvas, W_PANEL, W_LIST, Count, PELLREWARDLIST_ROWS, m_TopRow, m_ScrollOffset, 0.0f,
                          0.0f);
}
