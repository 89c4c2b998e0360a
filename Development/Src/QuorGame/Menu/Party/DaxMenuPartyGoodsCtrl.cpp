// The goods screen's controller: the per-frame order (direct-equip rule,
// state switch, visibility, help window, dialogs or state), the category and
// item-list states, the list-top mark, the sort request and its result, and
// the permission flags the equip and discard flows rest on.
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyGoodsCtrl.h"

#include "Development/Src/QuorGame/Battle/Common/BattleRecords.h"
#include "Development/Src/QuorGame/Battle/Party/PartyItems.h"
#include "Development/Src/QuorGame/Battle/Unit/EquipmentValue.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuParty.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyGoodsPanelEquipSelected.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyGoodsPanelItemList.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyGoodsPanelItemTab.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyGoodsPanelKeySignal.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyGoodsPanelMainMenu.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyGoodsPanelNum.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyGoodsPanelSubMenuEquip.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyGoodsPanelSubMenuMask.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyGoodsPanelTitle.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellHelpMenu.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"

#include <algorithm>
#include <array>
#include <cstddef>

IMPLEMENT_CLASS(UDaxMenuPartyGoodsCtrl)

namespace
{
using FEquipmentRow = FQuorPlanDataequipment_dataSt;
using FCategorySizeRow = FQuorPlanDataequipment_category_sizeSt;
using FTypeRow = FQuorPlanDataequipment_typeSt;
using FDaijiRow = FQuorPlanDataitem_daijiSt;
using FDouguRow = FQuorPlanDataitem_douguSt;
using FMaterialRow = FQuorPlanDataitem_materialSt;
using FMonsRow = FQuorPlanDataitem_monsSt;

// The rows the help kind and the placeholder flag are read from.
static_assert(offsetof(FEquipmentRow, km_no_menu_flag) == 34);
// These checks stop the build when a field of a row struct moves.
static_assert(offsetof(FEquipmentRow, km_category_size_row) == 36);
static_assert(offsetof(FCategorySizeRow, km_type_row) == 4);
static_assert(offsetof(FTypeRow, km_is_weapon) == 3);
static_assert(offsetof(FMaterialRow, km_no_menu_flag) == 22);
static_assert(offsetof(FDaijiRow, km_no_menu_flag) == 21);
static_assert(offsetof(FDouguRow, km_no_menu_flag) == 21);
static_assert(offsetof(FMonsRow, km_no_menu_flag) == 21);

// Keys beyond the frame's.
constexpr uint8 KeyPrev = 30, KeyNext = 31, KeyModifier = 34, KeyPageUp = 35, KeyPageDown = 36;
constexpr uint8 KeyMark = 39, KeySort = 41;
constexpr int32 PageStep = 8;

// Party sheet codes of the list-top mark's key.
constexpr int32 PartyWeaponKey = 0xE80000;
constexpr int32 PartyAccessoryKey = 0xE70000;
constexpr int32 PartyItemKey = 0xE90000;

// The count tells how much of the key array is valid. Unused places hold 0, which is itself a sort
// key, so a loop must stop at the count. The position of a key is also the kind number handed to
// the sort routines.
struct FCategoryRow
{
    const TCHAR* Label;
    const TCHAR* EmptyLabel;
    std::array<int32, 9> SortKeys;
    int32 SortKeyCount;
    int32 ItemSheet; // the stack-item sheet a sort names; -1 for equipment
};
// The row index is the category number that m_Category holds. Tests such as m_Category == 0 for
// weapons or 1 for accessories rest on this order.
constexpr std::array<FCategoryRow, DAXPARTYGOODS_CATEGORIES> Categories = {{
    {TEXT("pitem_weapon"), TEXT("pitem_weapon_err0"), {12, 14, 15, 16, 17, 18, 19, 20, 21}, 9, -1},
    {TEXT("pitem_accessory"), TEXT("pitem_accessory_err0"), {12, 22, 23, 24, 25, 26, 27}, 7, -1},
    {TEXT("pitem_consumable"), TEXT("pitem_consumable_err0"), {12, 13}, 2, PLANDTID_item_dougu},
    {TEXT("pitem_material"), TEXT("pitem_material_err0"), {12, 13}, 2, PLANDTID_item_material},
    {TEXT("pitem_monster"), TEXT("pitem_monster_err0"), {12, 13}, 2, PLANDTID_item_mons},
    {TEXT("pitem_important"), TEXT("pitem_important_err0"), {12}, 1, PLANDTID_item_daiji},
}};

// Panel classes by slot and the order of their creation.
using FPanelClassOf = UClass* (*)();
constexpr std::array<FPanelClassOf, DAXPARTYGOODS_PANELS_USED> PanelClasses = {
    &UDaxMenuPartyGoodsPanelEquipSelected::StaticClass, &UDaxMenuPartyGoodsPanelItemList::StaticClass,
    &UDaxMenuPartyGoodsPanelItemTab::StaticClass,       &UDaxMenuPartyGoodsPanelKeySignal::StaticClass,
    &UDaxMenuPartyGoodsPanelMainMenu::StaticClass,      &UDaxMenuPartyGoodsPanelNum::StaticClass,
    &UDaxMenuPartyGoodsPanelSubMenuEquip::StaticClass,  &UDaxMenuPartyGoodsPanelSubMenuMask::StaticClass,
    &UDaxMenuPartyGoodsPanelTitle::StaticClass,
};
// Slot 7, the mask, is made before slot 6, the equip submenu; the others follow their number. Each
// slot must appear once, or a panel would be missing.
constexpr std::array<int32, DAXPARTYGOODS_PANELS_USED> CreationOrder = {0, 1, 2, 3, 4, 5, 7, 6, 8};

// States each panel shows in, as bits.
constexpr std::array<uint32, DAXPARTYGOODS_PANELS_USED> PanelStates = {
    1u << 3, 0x7u, 0x7u, 1u << 1, 1u << 0, 0x7u, 1u << 2, 1u << 2, 0xFu,
};

UDaxMenuParty* Party()
{
    return DaxMenuParty_Get();
}
} // namespace

// ---- Item key readers ----

uint8 DaxPartyGoods_HelpKindOf(int32 ItemKey)
{
    // A negative key means no item and has the neutral kind 0.
    if (ItemKey < 0)
        return 0;
    // The high 16 bits name the sheet and the low 16 the row: 0x00050012 is row 18 of sheet 5.
    const int32 Sheet = int32(uint32(ItemKey) >> 16);
    const int32 Row = ItemKey & 0xFFFF;
    switch (Sheet)
    {
        case PLANDTID_equipment_data:
        {
            // Equipment does not carry its kind itself. The path runs from the data row to its
            // category size and from there to its type, and a missing row on the way ends in kind
            // 0.
            const auto* Data = BattleRecord_FindRow<const FEquipmentRow>(PLANDTID_equipment_data, Row);
            if (!Data || Data->km_category_size_row < 0)
                return 0;
            const auto* Size = BattleRecord_FindRow<const FCategorySizeRow>(PLANDTID_equipment_category_size,
                                                                            Data->km_category_size_row);
            if (!Size || Size->km_type_row < 0)
                return 0;
            const auto* Type =
                BattleRecord_FindRow<const FTypeRow>(PLANDTID_equipment_type, Size->km_type_row);
            if (!Type)
                return 0;
            // The first flag set decides, so a type marked as both weapon and shield counts as a
            // weapon.
            if (Type->km_is_weapon)
                return 1;
            if (Type->km_is_shield)
                return 2;
            if (Type->km_is_accessory)
                return 3;
            return 0;
        }
        // For stack items the sheet alone decides; no row is read, so the kind does not tell
        // whether the row exists.
        case PLANDTID_item_daiji:
            return 8;
        case PLANDTID_item_dougu:
            return 4;
        case PLANDTID_item_material:
            return 5;
        case PLANDTID_item_mons:
            return 6;
        default:
            return 0;
    }
}

bool DaxPartyGoods_IsPlaceholder(int32 ItemKey)
{
    if (ItemKey < 0)
        return false;
    const int32 Row = ItemKey & 0xFFFF;
    // Each sheet has its own row struct with the flag at its own offset, 34 for equipment and 22
    // for materials, so the cases cannot share one read.
    switch (int32(uint32(ItemKey) >> 16))
    {
        case PLANDTID_equipment_data:
        {
            const auto* R = BattleRecord_FindRow<const FEquipmentRow>(PLANDTID_equipment_data, Row);
            // A row that is not found counts as no placeholder.
            return R && R->km_no_menu_flag != 0;
        }
        case PLANDTID_item_material:
        {
            const auto* R = BattleRecord_FindRow<const FMaterialRow>(PLANDTID_item_material, Row);
            return R && R->km_no_menu_flag != 0;
        }
        case PLANDTID_item_daiji:
        {
            const auto* R = BattleRecord_FindRow<const FDaijiRow>(PLANDTID_item_daiji, Row);
            return R && R->km_no_menu_flag != 0;
        }
        case PLANDTID_item_dougu:
        {
            const auto* R = BattleRecord_FindRow<const FDouguRow>(PLANDTID_item_dougu, Row);
            return R && R->km_no_menu_flag != 0;
        }
        case PLANDTID_item_mons:
        {
            const auto* R = BattleRecord_FindRow<const FMonsRow>(PLANDTID_item_mons, Row);
            return R && R->km_no_menu_flag != 0;
        }
        default:
            return false;
    }
}

const TCHAR* DaxPartyGoods_CategoryLabel(int32 Category, bool bEmpty)
{
    // An unknown category gives an empty text and not null, so callers can pass the result on
    // unchecked.
    if (Category < 0 || Category >= DAXPARTYGOODS_CATEGORIES)
        return TEXT("");
    return bEmpty ? Categories[size_t(Category)].EmptyLabel : Categories[size_t(Category)].Label;
}

TArray<int32> DaxPartyGoods_SortKeys(int32 Category)
{
    TArray<int32> Keys;
    if (Category < 0 || Category >= DAXPARTYGOODS_CATEGORIES)
        return Keys;
    const FCategoryRow& Row = Categories[size_t(Category)];
    // Copies the valid front part: nine keys for category 0, just {12} for category 5. OpenSort
    // fills the submenu rows in this order and UpdateSortResult searches the same list, so both
    // must take it from here.
    Keys.assign(Row.SortKeys.begin(), Row.SortKeys.begin() + Row.SortKeyCount);
    return Keys;
}

// ---- Life ----

void UDaxMenuPartyGoodsCtrl::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UDaxMenuPartyScreenCtrl::Init();
    // The item lists belong to the party manager. They are built before the first tick because the
    // category state reads their counts at once.
    if (UDaxMenuParty* P = Party())
        P->RebuildItemLists(-1);
    m_Cursor = 0;
}

UClass* UDaxMenuPartyGoodsCtrl::GetPanelClass(int32 Slot) const
{
    if (Slot < 0 || Slot >= DAXPARTYGOODS_PANELS_USED)
        return nullptr;
    // The table holds functions, not class objects, so it can be constexpr and the class is asked
    // for at the call.
    return PanelClasses[size_t(Slot)]();
}

bool UDaxMenuPartyGoodsCtrl::IsPanelShown(int32 Slot, uint8 S) const
{
    // Shifting a 32-bit value by 32 or more is undefined, so such states are turned away before
    // the mask is tested.
    if (Slot < 0 || Slot >= DAXPARTYGOODS_PANELS_USED || S >= 32)
        return false;
    // Slot 0 has the bit 1 << 3 and shows in state 3 alone; slot 8 has 0xF and shows in states 0
    // to 3. No mask has a bit above 3.
    if ((PanelStates[size_t(Slot)] & (1u << S)) == 0)
        return false;
    // The key signals belong to the list's own keys, which are not read while the sort submenu is
    // open.
    if (Slot == DAXPARTYGOODS_PANEL_KEY_SIGNAL && (m_Flags & DAXPARTYGOODS_SORT_OPEN))
        return false;
    // The number panel is limited to the two equipment categories, 0 and 1.
    if (Slot == DAXPARTYGOODS_PANEL_NUM && m_Category >= 2)
        return false;
    return true;
}

void UDaxMenuPartyGoodsCtrl::CreatePanels()
{
    if (ConfirmDialogId == 0)
        ConfirmDialogId = -1;
    UDaxMenuPartyScreenCtrl::CreatePanels();
    if (UPellMenuManager* Menus = UPellMenuManager::GetInstance())
        Menus->Resources.ForgetUIScene(DAXPARTYGOODS_SCENE);
}

int32 UDaxMenuPartyGoodsCtrl::GetPanelCreationSlot(int32 Index) const
{
    // Index 6 gives slot 7 and index 7 gives slot 6. An index outside the table comes back
    // unchanged.
    return Index >= 0 && Index < DAXPARTYGOODS_PANELS_USED ? CreationOrder[size_t(Index)] : Index;
}

void UDaxMenuPartyGoodsCtrl::Close()
{
    if (UPellWindowManager* Windows = UPellWindowManager::GetInstance())
        for (int32* Id : {&m_DiscardDialogId, &m_TwoHandedDialogId, &m_ListFullMessageId})
        {
            // Every id ends at -1, whether or not its window was found, because Tick takes a
            // discard or list-full id of 0 or more as an open dialog.
            if (*Id > 0)
                if (UPellWindow* Dialog = Windows->FindWindow(*Id))
                    Dialog->Close();
            *Id = -1;
        }
    UDaxMenuPartyScreenCtrl::Close();
    if (UDaxMenuParty* P = Party())
    {
        ClearPreviews();
        P->SetUnitInfoSmallShown(0);
        // The equip slot display is touched just when it is open.
        if (P->IsEquipSlotOpen())
        {
            P->SetEquipSlotHighlight(0);
            P->SetEquipSlotShown(0);
        }
    }
    // The help window is shared through the menu manager, so it is put away here and does not wait
    // for the next UpdateHelp.
    if (UPellMenuManager* Menus = UPellMenuManager::GetInstance())
        if (UPellHelpMenu* Help = Menus->GetHelpMenu())
            Help->HideCurrentHelp();
}

// ---- The frame ----

void UDaxMenuPartyGoodsCtrl::Tick(float DeltaSeconds)
{
    UPellSelectWindow::Tick(DeltaSeconds);
    if (!IsRunning())
        return;
    // The input may not be there on the first tick, so it is looked for until it is found.
    if (!PlayerInput)
        PlayerInput = PellWindow_FindInput();
    // A direct equip ends at any state before the slot choice.
    if (m_EntryMode == 1 && RequestedState <= DAXPARTYGOODS_STATE_COMMAND)
    {
        if (UDaxMenuParty* P = Party())
            P->SetDirectEquipOpen(0, 0);
        return;
    }
    // Handlers just request a state and the change happens here on the next tick, so a handler
    // finishes in the state it began in. LeaveState runs under the old state and EnterState under
    // the new one, and m_bRefresh makes the new handler reload its data.
    if (RequestedState != CurrentState)
    {
        LeaveState(CurrentState);
        m_bRefresh = true;
        CurrentState = RequestedState;
        StateTime = 0.0f;
        EnterState(CurrentState);
    }
    // The two-handed state leaves panels and help as the state before it set them.
    if (CurrentState != DAXPARTYGOODS_STATE_TWO_HANDED)
    {
        UpdateVisibility();
        UpdateHelp();
    }
    // Checked after the visibility and help updates, so that panels and help are hidden before the
    // scene goes.
    if (GetState() == PELLWINDOW_CLOSED)
    {
        PellWindow_CloseScene(Scene);
        return;
    }
    StateTime += DeltaSeconds;
    // One branch runs per tick. The sort submenu, the discard dialog and the list-full message
    // come before the state, so the list below does not react to keys meant for them.
    if (m_Flags & DAXPARTYGOODS_SORT_OPEN)
        UpdateSortResult();
    else if (m_DiscardDialogId >= 0)
        UpdateDiscardDialog();
    else if (m_ListFullMessageId >= 0)
        UpdateListFull();
    else
        switch (CurrentState)
        {
            case DAXPARTYGOODS_STATE_CATEGORY:
                UpdateCategory();
                break;
            case DAXPARTYGOODS_STATE_LIST:
                UpdateList();
                break;
            case DAXPARTYGOODS_STATE_COMMAND:
                UpdateCommand();
                break;
            case DAXPARTYGOODS_STATE_SLOT:
                UpdateSlot();
                break;
            case DAXPARTYGOODS_STATE_TWO_HANDED:
                UpdateTwoHanded();
                break;
            default:
                break;
        }
}

void UDaxMenuPartyGoodsCtrl::EnterState(uint8 S)
{
    switch (S)
    {
        case DAXPARTYGOODS_STATE_LIST:
            // Both bits describe the entry under the cursor, which is not read yet. RefreshList
            // sets them again, and until then UpdateList ignores the mark key.
            m_Flags &= ~(DAXPARTYGOODS_SELECTED | DAXPARTYGOODS_MARKED);
            break;
        case DAXPARTYGOODS_STATE_COMMAND:
            EnterCommand();
            break;
        case DAXPARTYGOODS_STATE_SLOT:
            EnterSlot();
            break;
        case DAXPARTYGOODS_STATE_TWO_HANDED:
            EnterTwoHanded();
            break;
        default:
            break;
    }
}

void UDaxMenuPartyGoodsCtrl::LeaveState(uint8 S)
{
    // The permission bits from ComputePermission are not cleared here; they outlast the list
    // state.
    if (S == DAXPARTYGOODS_STATE_LIST)
        m_Flags &= ~(DAXPARTYGOODS_SELECTED | DAXPARTYGOODS_MARKED);
    else if (S == DAXPARTYGOODS_STATE_SLOT)
        ClearPreviews();
}

// Works everything out from the state on each tick instead of at state changes, so a flag such as
// DAXPARTYGOODS_SORT_OPEN takes effect without a call of its own.
void UDaxMenuPartyGoodsCtrl::UpdateVisibility()
{
    const bool bClosing = GetState() == PELLWINDOW_CLOSING || GetState() == PELLWINDOW_CLOSED;
    const uint8 S = CurrentState;
    for (int32 Slot = 0; Slot < DAXPARTYGOODS_PANELS_USED; ++Slot)
    {
        UPellWindow* Window = FindPanelWindow(Slot);
        if (!Window)
            continue;
        if (!bClosing && IsPanelShown(Slot, S))
            Window->Show();
        else
            Window->Hide();
    }
    UDaxMenuParty* P = Party();
    if (!P)
        return;
    const bool bSlotScreen = !bClosing && S == DAXPARTYGOODS_STATE_SLOT;
    P->SetUnitInfoSmallShown(bSlotScreen ? 1 : 0);
    // A negative slot kind means that no slot is chosen, and the display stays hidden.
    if (bSlotScreen && m_SlotKind >= 0)
    {
        P->SetEquipSlotHighlight(1);
        // Slot kinds 0 and 1 are the weapon slots, 2 and 3 the accessory slots. The first pair of
        // values goes with the former, the second pair with the latter.
        if (m_Category == 0)
            P->SetEquipSlotValues(1, 1, 0, 0, nullptr);
        else
            P->SetEquipSlotValues(0, 0, 1, 1, nullptr);
        P->SetEquipSlotCursor(m_SlotKind);
        P->SetEquipSlotShown(1);
    }
    else
        P->SetEquipSlotShown(0);
}

void UDaxMenuPartyGoodsCtrl::UpdateHelp()
{
    UPellMenuManager* Menus = UPellMenuManager::GetInstance();
    UPellHelpMenu* Help = Menus ? Menus->GetHelpMenu() : nullptr;
    if (!Help)
        return;
    // Dropping a placeholder's key sends the code below into its hiding branch, so no help appears
    // for such an item.
    if (m_HelpKey >= 0 && DaxPartyGoods_IsPlaceholder(m_HelpKey))
        m_HelpKey = -1;
    const bool bClosing = GetState() == PELLWINDOW_CLOSING || GetState() == PELLWINDOW_CLOSED;
    const uint8 S = CurrentState;
    // The range test relies on the order of the state values: list, command and slot lie next to
    // each other.
    const bool bHelpSwitch = !bClosing && S >= DAXPARTYGOODS_STATE_LIST && S <= DAXPARTYGOODS_STATE_SLOT;
    if (bHelpSwitch && m_HelpKey >= 0)
    {
        if (S == DAXPARTYGOODS_STATE_LIST || S == DAXPARTYGOODS_STATE_COMMAND)
        {
            // The flag remembers the last display setting sent, so the help window is told just
            // when it changes.
            if (!(m_Flags & DAXPARTYGOODS_HELP_SHOWN))
            {
                m_Flags |= DAXPARTYGOODS_HELP_SHOWN;
                Help->SetDisplayFlag(1);
                // The current key is 0 or more here, so -1 differs from it and forces the target
                // to be sent again, even for the same item.
                m_SentHelpKey = -1;
            }
        }
        else if (m_Flags & DAXPARTYGOODS_HELP_SHOWN)
        {
            m_Flags &= ~DAXPARTYGOODS_HELP_SHOWN;
            Help->SetDisplayFlag(0);
        }
        if (m_HelpKind != m_SentHelpKind || m_HelpKey != m_SentHelpKey ||
            m_HelpSubValue != m_SentHelpSubValue)
        {
            Help->SetHelpTarget(m_HelpKind, m_HelpKey, m_HelpSubValue, 0);
            m_SentHelpKind = m_HelpKind;
            m_SentHelpKey = m_HelpKey;
            m_SentHelpSubValue = m_HelpSubValue;
        }
        // The help window must not take keys while a submenu, dialog or message is waiting for
        // them.
        const bool bMenuTakesInput =
            !(m_Flags & DAXPARTYGOODS_SORT_OPEN) && m_DiscardDialogId < 0 && m_ListFullMessageId < 0;
        Help->SetMenuFlag(bMenuTakesInput ? 1 : 0);
        if (!Help->IsAnyHelpShown())
            Help->ShowCurrentHelp();
    }
    else if (Help->IsAnyHelpShown())
    {
        // The sent values are reset too, so that returning to the same item later counts as a
        // change and sends it again.
        Help->HideCurrentHelp();
        m_SentHelpKind = 0;
        m_SentHelpKey = -1;
        m_SentHelpSubValue = -1;
    }
}

// ---- Helpers ----

const FDaxPartyItemGroup* UDaxMenuPartyGoodsCtrl::GetCategoryLists() const
{
    const UDaxMenuParty* P = Party();
    if (!P || m_Category < 0 || size_t(m_Category) >= P->GetItemLists().size())
        return nullptr;
    // Points into the manager's own lists, so it must not be kept across RebuildItemLists.
    return &P->GetItemLists()[size_t(m_Category)];
}

int32 UDaxMenuPartyGoodsCtrl::SubListCount() const
{
    const FDaxPartyItemGroup* Lists = GetCategoryLists();
    return Lists ? int32(Lists->size()) : 0;
}

const FDaxPartyItemList* UDaxMenuPartyGoodsCtrl::GetSubList() const
{
    const FDaxPartyItemGroup* Lists = GetCategoryLists();
    if (!Lists || m_SubList < 0 || size_t(m_SubList) >= Lists->size())
        return nullptr;
    return &(*Lists)[size_t(m_SubList)];
}

const FDaxPartyItemEntry* UDaxMenuPartyGoodsCtrl::GetCursorEntry() const
{
    const FDaxPartyItemList* List = GetSubList();
    // Category, sub list and cursor are each checked on the way, so a null result covers an empty
    // list as well as a cursor left past the end.
    if (!List || m_Cursor < 0 || size_t(m_Cursor) >= List->size())
        return nullptr;
    return &(*List)[size_t(m_Cursor)];
}

// Returns the new flags and stores nothing; the caller decides whether m_Flags takes them. The
// answer depends on m_SlotKind, so it has to be worked out again when the slot changes.
int32 UDaxMenuPartyGoodsCtrl::ComputePermission(const FDaxPartyItemEntry* Entry) const
{
    const uint32 Bits = Entry ? Entry->Flags : 0u;
    const bool bItem = Entry && Entry->ItemId != -1;
    const bool bFirst = (Bits & DAXPARTYITEM_EQUIP_FIRST) != 0;
    const bool bSecond = (Bits & DAXPARTYITEM_EQUIP_SECOND) != 0;
    int32 Flags = m_Flags & ~(DAXPARTYGOODS_CAN_EQUIP | DAXPARTYGOODS_CAN_DISCARD | DAXPARTYGOODS_FITS_OTHER);
    bool bCan = true;
    bool bOther = false;
    if (!(Bits & DAXPARTYITEM_NO_DISCARD))
        Flags |= DAXPARTYGOODS_CAN_DISCARD;
    switch (m_SlotKind)
    {
        case 0:
            // The first weapon slot refuses an entry without an item. A weapon that has just the
            // second-slot bit is refused too but reported as fitting the other slot: no CAN_EQUIP,
            // but FITS_OTHER.
            if (!bItem || m_Category != 0)
                bCan = false;
            else if (!bFirst)
            {
                bCan = false;
                bOther = bSecond;
            }
            break;
        case 1:
            // Unlike slot 0, the second weapon slot accepts an entry without an item, so bCan
            // stays true.
            if (!bItem)
                break;
            if (m_Category != 0)
                bCan = false;
            else if (!bSecond)
            {
                bCan = false;
                bOther = bFirst;
            }
            break;
        case 2:
            // The accessory slots read the same two bits for their first and second place but do
            // not report a fit in the other slot.
            bCan = m_Category == 1 && bFirst;
            break;
        case 3:
            bCan = m_Category == 1 && bSecond;
            break;
        // With no slot chosen nothing limits the item, so it counts as equippable.
        default:
            break;
    }
    if (bCan)
        Flags |= DAXPARTYGOODS_CAN_EQUIP;
    if (bOther)
        Flags |= DAXPARTYGOODS_FITS_OTHER;
    return Flags;
}

// Just stores the values. UpdateHelp runs before the state handlers in Tick, so the help window
// gets them on the following tick.
void UDaxMenuPartyGoodsCtrl::TakeHelpFrom(const FDaxPartyItemEntry& Entry)
{
    m_HelpKind = DaxPartyGoods_HelpKindOf(Entry.ItemId);
    m_HelpKey = Entry.ItemId;
    m_HelpSubValue = Entry.Level;
}

// ---- State 0: category choice ----

void UDaxMenuPartyGoodsCtrl::RefreshCategory()
{
    m_Cursor = 0;
    const FDaxPartyItemGroup* Lists = GetCategoryLists();
    const int32 Count = Lists ? int32(Lists->size()) : 0;
    // The clamp needs at least one list; with none its upper bound would be -1.
    m_SubList = Count > 0 ? std::clamp(m_SubList, 0, Count - 1) : 0;
    // An empty sub list gives way to the first filled one: sizes {0, 3, 5} with sub list 0 move it
    // to 1. If all are empty, the choice stays.
    if (Lists && Count > 1 && (*Lists)[size_t(m_SubList)].empty())
        for (int32 L = 0; L < Count; ++L)
            if (!(*Lists)[size_t(L)].empty())
            {
                m_SubList = L;
                break;
            }
    const UDaxMenuParty* P = Party();
    const int32 Items =
        P && size_t(m_Category) < P->GetItemCounts().size() ? P->GetItemCounts()[size_t(m_Category)] : 0;
    ShowGuidance(DaxPartyGoods_CategoryLabel(m_Category, Items < 1));
}

void UDaxMenuPartyGoodsCtrl::UpdateCategory()
{
    // No key is read before the main menu panel is open.
    if (!IsPanelOpen(DAXPARTYGOODS_PANEL_MAIN_MENU))
        return;
    m_Category = std::clamp(m_Category, 0, DAXPARTYGOODS_CATEGORIES - 1);
    if (m_bRefresh)
    {
        m_bRefresh = false;
        RefreshCategory();
    }
    UDaxMenuParty* P = Party();
    if (IsVKeyTrg(PELLKEY_DECIDE))
    {
        const int32 Items =
            P && size_t(m_Category) < P->GetItemCounts().size() ? P->GetItemCounts()[size_t(m_Category)] : 0;
        // An empty category cannot be entered; it answers with a different sound and the state
        // stays.
        if (Items < 1)
        {
            Sound(189);
            return;
        }
        // Presets the first slot of the kind, 0 for weapons and 2 otherwise, because
        // ComputePermission judges the list entries against a slot before the player has chosen
        // one.
        m_SlotKind = m_Category == 0 ? 0 : 2;
        Sound(188);
        RequestState(DAXPARTYGOODS_STATE_LIST);
        return;
    }
    if (IsVKeyTrg(PELLKEY_CANCEL))
    {
        Sound(190);
        if (P)
            P->SwitchToGoods(0);
        return;
    }
    if (IsVKeyRpt(PELLKEY_UP) || IsVKeyRpt(PELLKEY_DOWN))
    {
        const bool bUp = IsVKeyRpt(PELLKEY_UP);
        if (PellMenuScreen_StepWrapped(m_Category, bUp ? -1 : 1, DAXPARTYGOODS_CATEGORIES,
                        IsVKeyTrg(bUp ? PELLKEY_UP : PELLKEY_DOWN)))
        {
            Sound(187);
            // The other category has its own lists, so RefreshCategory must reset the cursor and
            // check the sub list.
            m_bRefresh = true;
        }
        return;
    }
    if ((m_Category == 0 || m_Category == 2 || m_Category == 3) && SubListCount() > 1 &&
        (IsVKeyRpt(KeyPrev) || IsVKeyRpt(KeyNext)))
    {
        const bool bPrev = IsVKeyRpt(KeyPrev);
        // No refresh is asked for here: RefreshCategory would move the choice away from an empty
        // sub list the player has just stepped to. The cursor is already at 0.
        if (PellMenuScreen_StepWrapped(m_SubList, bPrev ? -1 : 1, SubListCount(), IsVKeyTrg(bPrev ? KeyPrev : KeyNext)))
            Sound(197);
    }
}

// ---- State 1: item list ----

void UDaxMenuPartyGoodsCtrl::RefreshList()
{
    const FDaxPartyItemEntry* Entry = GetCursorEntry();
    if (!Entry)
    {
        // The list is empty or the cursor is past its end. A help key of -1 makes UpdateHelp hide
        // the window.
        m_Flags &= ~(DAXPARTYGOODS_SELECTED | DAXPARTYGOODS_MARKED);
        m_HelpKind = 0;
        m_HelpKey = -1;
        m_HelpSubValue = 0;
        ShowGuidance(DaxPartyGoods_CategoryLabel(m_Category, false));
        return;
    }
    TakeHelpFrom(*Entry);
    m_Flags |= DAXPARTYGOODS_SELECTED;
    if (Entry->bListTop)
        m_Flags |= DAXPARTYGOODS_MARKED;
    else
        m_Flags &= ~DAXPARTYGOODS_MARKED;
    // Comes after the selected and marked bits are set, since ComputePermission starts from
    // m_Flags and carries them over.
    m_Flags = ComputePermission(Entry);
    if (IsCategoryEquipment())
        ShowGuidance(m_Flags & (DAXPARTYGOODS_CAN_EQUIP | DAXPARTYGOODS_FITS_OTHER)
                         ? DaxPartyGoods_CategoryLabel(m_Category, false)
                         : TEXT("equip_select_item_err0"));
    else
        ShowGuidance(DaxPartyGoods_CategoryLabel(m_Category, false));
}

void UDaxMenuPartyGoodsCtrl::UpdateList()
{
    // IsPanelShown hides this panel outside the list state and during sorting, so list keys wait
    // until it is open again.
    if (!IsPanelOpen(DAXPARTYGOODS_PANEL_KEY_SIGNAL))
        return;
    if (m_bRefresh)
    {
        m_bRefresh = false;
        RefreshList();
    }
    const FDaxPartyItemList* List = GetSubList();
    const int32 N = List ? int32(List->size()) : 0;
    const int32 Last = N - 1;
    if (IsVKeyTrg(PELLKEY_DECIDE))
    {
        // An empty list ignores the key without a sound. Stack items have no command state, so
        // they answer with a sound alone.
        if (N > 0)
        {
            if (IsCategoryEquipment())
            {
                Sound(193);
                RequestState(DAXPARTYGOODS_STATE_COMMAND);
            }
            else
                Sound(194);
        }
        return;
    }
    if (IsVKeyTrg(PELLKEY_CANCEL))
    {
        Sound(195);
        RequestState(DAXPARTYGOODS_STATE_CATEGORY);
        return;
    }
    // The selected bit proves that RefreshList found an entry under the cursor.
    if (IsVKeyTrg(KeyMark) && (m_Flags & DAXPARTYGOODS_SELECTED))
    {
        ToggleMark();
        return;
    }
    if (SubListCount() > 1 && (IsVKeyRpt(KeyPrev) || IsVKeyRpt(KeyNext)))
    {
        const bool bPrev = IsVKeyRpt(KeyPrev);
        if (PellMenuScreen_StepWrapped(m_SubList, bPrev ? -1 : 1, SubListCount(), IsVKeyTrg(bPrev ? KeyPrev : KeyNext)))
        {
            Sound(197);
            // Sub lists differ in length, so an old cursor could lie past the end of the new one.
            m_Cursor = 0;
            m_bRefresh = true;
        }
        return;
    }
    // With the modifier held, up and down act as page keys. Those cases must come before the plain
    // steps, which would otherwise take the key.
    const bool bModifier = IsVKeyPrs(KeyModifier);
    if (IsVKeyRpt(KeyPageUp) || (bModifier && IsVKeyRpt(PELLKEY_UP)))
    {
        if (N <= 0)
            return;
        // From entry 5 a page up gives max(5 - 8, 0) = 0. At 0 a trigger jumps to the last entry,
        // while a repeat alone changes nothing and makes no sound.
        if (m_Cursor > 0)
            m_Cursor = std::max(m_Cursor - PageStep, 0);
        else if (IsVKeyTrg(KeyPageUp) || (bModifier && IsVKeyTrg(PELLKEY_UP)))
            m_Cursor = Last;
        else
            return;
        Sound(196);
        m_bRefresh = true;
        return;
    }
    if (IsVKeyRpt(KeyPageDown) || (bModifier && IsVKeyRpt(PELLKEY_DOWN)))
    {
        if (N <= 0)
            return;
        // Of 20 entries, 15 goes to min(15 + 8, 19) = 19, and from 19 a trigger returns to 0.
        if (m_Cursor < Last)
            m_Cursor = std::min(m_Cursor + PageStep, Last);
        else if (IsVKeyTrg(KeyPageDown) || (bModifier && IsVKeyTrg(PELLKEY_DOWN)))
            m_Cursor = 0;
        else
            return;
        Sound(196);
        m_bRefresh = true;
        return;
    }
    if (IsVKeyRpt(PELLKEY_UP) || IsVKeyRpt(PELLKEY_DOWN))
    {
        const bool bUp = IsVKeyRpt(PELLKEY_UP);
        // A single entry leaves nowhere to step, so neither the sound nor the refresh follows.
        if (N > 1 && PellMenuScreen_StepWrapped(m_Cursor, bUp ? -1 : 1, N, IsVKeyTrg(bUp ? PELLKEY_UP : PELLKEY_DOWN)))
        {
            Sound(192);
            m_bRefresh = true;
        }
        return;
    }
    // Tested last, so sorting opens just when no other list key was handled in this tick.
    if (IsVKeyTrg(KeySort))
        OpenSort();
}

void UDaxMenuPartyGoodsCtrl::ToggleMark()
{
    UDaxMenuParty* P = Party();
    const FDaxPartyItemEntry* Entry = GetCursorEntry();
    if (!P || !Entry)
        return;
    const int32 Base = m_Category == 0 ? PartyWeaponKey : m_Category == 1 ? PartyAccessoryKey : PartyItemKey;
    // The base tells the kind and the low 16 bits the source row: row 5 of a stack item gives
    // 0xE90005. The mask keeps a row from running into the base.
    const int32 Key = Base + (Entry->SourceRow & 0xFFFF);
    // Copied out because Entry points into the lists, which RebuildItemLists replaces below.
    const int32 ItemId = Entry->ItemId;
    m_bRefresh = true;
    if (!Entry->bListTop)
    {
        Sound(11);
        Script2Menu_PartyItem_Mark_Ctrl(Key, 1);
        // The indexes need no check here, since GetCursorEntry found an entry with the same three.
        P->ItemLists[size_t(m_Category)][size_t(m_SubList)][size_t(m_Cursor)].bListTop = true;
        P->RebuildItemLists(-1);
        // The rebuild may move the marked item, so the cursor looks for it by id. The loop does
        // not stop at a match, so among equal ids the last one takes the cursor; without a match
        // the cursor stays.
        if (const FDaxPartyItemList* List = GetSubList())
            for (size_t I = 0; I < List->size(); ++I)
                if ((*List)[I].ItemId == ItemId)
                    m_Cursor = int32(I);
        return;
    }
    Sound(12);
    Script2Menu_PartyItem_Mark_Ctrl(Key, 0);
    P->ItemLists[size_t(m_Category)][size_t(m_SubList)][size_t(m_Cursor)].bListTop = false;
    // After unmarking, the cursor keeps its row number and may then stand on another item; the
    // refresh asked for above reloads help and flags.
    P->RebuildItemLists(-1);
}

// ---- The sort submenu ----

void UDaxMenuPartyGoodsCtrl::OpenSort()
{
    UDaxMenuParty* P = Party();
    if (!P)
        return;
    m_bRefresh = true;
    // Sends the following ticks to UpdateSortResult in place of the list state.
    m_Flags |= DAXPARTYGOODS_SORT_OPEN;
    Sound(290);
    // The submenu is opened before its sounds, row count and keys are handed over.
    P->OpenSortMenu();
    P->SetSortMenuParams(206, 207, 205, 205);
    const TArray<int32> Keys = DaxPartyGoods_SortKeys(m_Category);
    P->SetSortItemCount(int32(Keys.size()));
    for (size_t I = 0; I < Keys.size(); ++I)
        P->SetSortItemFlag(int32(I), Keys[I]);
}

void UDaxMenuPartyGoodsCtrl::UpdateSortResult()
{
    UDaxMenuParty* P = Party();
    // While the submenu is open, the sort index is its moving cursor and not yet an answer, so it
    // must not be read.
    if (P && !P->IsSortMenuClosed())
    {
        m_bRefresh = false;
        return;
    }
    m_Flags &= ~DAXPARTYGOODS_SORT_OPEN;
    m_bRefresh = true;
    const int32 Index = P ? P->GetSortIndex() : -1;
    // A cancel, or a manager that is gone, leaves the order and the cursor as they were.
    if (Index == -1 || !P)
        return;
    const TArray<int32> Keys = DaxPartyGoods_SortKeys(m_Category);
    // The index is a sort key, while the sort routines take its position in the category's list:
    // key 24 for accessories stands at position 3 of {12, 22, 23, 24, ...}, so Kind is 3. A key
    // the category does not offer sorts nothing.
    const auto At = std::find(Keys.begin(), Keys.end(), Index);
    if (At != Keys.end())
    {
        const int32 Kind = int32(At - Keys.begin());
        const int32 Sheet = Categories[size_t(m_Category)].ItemSheet;
        if (m_Category == 0)
            PartyWeapon_SortForMenu(Kind);
        else if (m_Category == 1)
            PartyAccessory_SortForMenu(Kind);
        else
            PartyItem_SortForMenu(Kind, Sheet);
    }
    // The menu shows its own lists, so the new order appears after a rebuild. The cursor returns
    // to the top because its old row may now hold another item.
    P->RebuildItemLists(-1);
    m_Cursor = 0;
}
