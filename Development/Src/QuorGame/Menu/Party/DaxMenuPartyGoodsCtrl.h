// The controller of the goods screen: the party's items in six categories
// with their sub-lists, the list-top mark, the sort submenu, the help
// window, and the equip and discard flows on unit 0 (also opened directly by
// the shops for one item). Its state is the frame's CurrentState, its panel
// ids the frame's PanelHandles (thirteen slots, nine used).
#pragma once

#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyItemLists.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyScreenCtrl.h"

// States.
enum EDaxPartyGoodsState : uint8
{
    DAXPARTYGOODS_STATE_CATEGORY = 0,
    DAXPARTYGOODS_STATE_LIST = 1,
    DAXPARTYGOODS_STATE_COMMAND = 2,
    DAXPARTYGOODS_STATE_SLOT = 3,
    DAXPARTYGOODS_STATE_TWO_HANDED = 4,
};

// Bits of m_Flags.
inline constexpr int32 DAXPARTYGOODS_CAN_EQUIP = 0x001;
inline constexpr int32 DAXPARTYGOODS_CAN_DISCARD = 0x002;
inline constexpr int32 DAXPARTYGOODS_FITS_OTHER = 0x004;
inline constexpr int32 DAXPARTYGOODS_SORT_OPEN = 0x008;
inline constexpr int32 DAXPARTYGOODS_SELECTED = 0x010;
inline constexpr int32 DAXPARTYGOODS_MARKED = 0x020;
inline constexpr int32 DAXPARTYGOODS_SUB_LOCKED = 0x040;
inline constexpr int32 DAXPARTYGOODS_SKIP_INPUT = 0x080;
inline constexpr int32 DAXPARTYGOODS_HELP_SHOWN = 0x100;

// Panel slots, in the panel table's order.
enum : int32
{
    DAXPARTYGOODS_PANEL_EQUIP_SELECTED = 0,
    DAXPARTYGOODS_PANEL_ITEM_LIST = 1,
    DAXPARTYGOODS_PANEL_ITEM_TAB = 2,
    DAXPARTYGOODS_PANEL_KEY_SIGNAL = 3,
    DAXPARTYGOODS_PANEL_MAIN_MENU = 4,
    DAXPARTYGOODS_PANEL_NUM = 5,
    DAXPARTYGOODS_PANEL_SUBMENU_EQUIP = 6,
    DAXPARTYGOODS_PANEL_SUBMENU_MASK = 7,
    DAXPARTYGOODS_PANEL_TITLE = 8,
    DAXPARTYGOODS_PANELS_USED = 9,
    DAXPARTYGOODS_PANEL_SLOTS = 13,
};

inline constexpr int32 DAXPARTYGOODS_SCENE = 35;
inline constexpr int32 DAXPARTYGOODS_CATEGORIES = 6;
inline constexpr int32 DAXPARTYGOODS_DIALOG_LAYER = 12;

// The help kind of an item key as the help menu numbers its kinds: 1
// weapon, 2 shield, 3 accessory (through the equipment row's category-size
// and type rows), 4 consumable, 5 material, 6 monster item, 8 important
// item; 0 for -1, another sheet, or a row missing on the way.
uint8 DaxPartyGoods_HelpKindOf(int32 ItemKey);
// Whether the key's data row bears the placeholder flag (it stands for an
// empty slot); false for another sheet or a missing row.
bool DaxPartyGoods_IsPlaceholder(int32 ItemKey);
// The goods screen's guidance label (msg_active_help) of a category, empty
// or not; empty text out of range.
const TCHAR* DaxPartyGoods_CategoryLabel(int32 Category, bool bEmpty);
// The sort keys offered for a category, in the sort submenu's order.
TArray<int32> DaxPartyGoods_SortKeys(int32 Category);

class UDaxMenuPartyGoodsCtrl : public UDaxMenuPartyScreenCtrl
{
    DECLARE_CLASS(UDaxMenuPartyGoodsCtrl, UDaxMenuPartyScreenCtrl, CLASS_Transient, QuorGame)

public:
    // Once: the frame's start (scene 35, thirteen empty panel ids), the item
    // lists rebuilt for unit 0, the cursor on the first entry.
    void Init() override;
    // Opening, the nine panels made in the table's order and hidden at
    // once, then the menu manager's copy of the scene let go.
    void CreatePanels() override;
    // The dialogs and panels closed, the small unit-info previews cleared and
    // that screen hidden, the equipment-slot screen unlit and hidden, the
    // help hidden.
    void Close() override;
    // The direct-equip rule, the state switch, the panels' and shared
    // screens' visibility, the help window, then the dialogs or the state.
    void Tick(float DeltaSeconds) override;

    int32 GetSceneNumber() const override { return DAXPARTYGOODS_SCENE; }
    int32 GetPanelSlotCount() const override { return DAXPARTYGOODS_PANEL_SLOTS; }
    int32 GetVisitedPanelCount() const override { return DAXPARTYGOODS_PANELS_USED; }
    UClass* GetPanelClass(int32 Slot) const override;
    // The panel table's creation order: 0-5, 7, 6, 8.
    int32 GetPanelCreationSlot(int32 Index) const override;
    // The panel table; the key signal hidden while the sort submenu is open,
    // the count only for weapons and accessories.
    bool IsPanelShown(int32 Slot, uint8 S) const override;

    // The screen on one party item: mode 1 is the direct equip; category 0
    // weapons, 1 accessories; PartyRow the item's row of its party list. No
    // entry of that row closes the screen again.
    void StartDirectEquip(int32 InMode, int32 InCategory, int32 PartyRow);

    // The current category's sub-lists and sub-list; null when none.
    const FDaxPartyItemGroup* GetCategoryLists() const;
    const FDaxPartyItemList* GetSubList() const;
    // The entry under the cursor; null when none.
    const FDaxPartyItemEntry* GetCursorEntry() const;
    // The flags 0x001, 0x002 and 0x004 of an entry (null: no item) for the
    // current category and slot kind.
    int32 ComputePermission(const FDaxPartyItemEntry* Entry) const;

    uint8 m_EntryMode = 0; // 0 normal, 1 direct equip
    int32 m_Category = 0;
    int32 m_SubList = 0;
    int32 m_Cursor = 0;
    int32 m_CommandCursor = 0; // 0 equip, 1 discard
    int32 m_SlotKind = 0;      // 0 main hand, 1 sub hand, 2 accessory 1, 3 accessory 2
    int32 m_Flags = 0;
    uint8 m_HelpKind = 0;
    int32 m_HelpKey = -1;
    int32 m_HelpSubValue = 0;
    uint8 m_SentHelpKind = 0;
    int32 m_SentHelpKey = -1;
    int32 m_SentHelpSubValue = -1;
    int32 m_PendingWeaponKey = -1;
    int32 m_DiscardDialogId = -1;
    int32 m_TwoHandedDialogId = -1;
    int32 m_ListFullMessageId = -1;
    // Added to the tab, count, sub-menu, mask and key-signal panels'
    // positions; 0, 0 in the ordinary mode.
    float m_PanelOffset[2] = {0.0f, 0.0f};
    // Screen position of the list row under the cursor, written by the item
    // list panel every frame; (0, -100) while no row is under it.
    float m_CursorRowPos[2] = {0.0f, -100.0f};
    // A handler is asked to redo its guidance line and help target.
    bool m_bRefresh = false;

private:
    // The first frame of a state: its entry; a state left: its leave.
    void EnterState(uint8 S);
    void LeaveState(uint8 S);
    void UpdateCategory();
    void UpdateList();
    void RefreshCategory();
    void RefreshList();
    void UpdateSortResult();
    void OpenSort();
    void ToggleMark();
    // States 2-4 and their dialogs (DaxMenuPartyGoodsFlows.cpp).
    void EnterCommand();
    void UpdateCommand();
    void RefreshCommand();
    void UpdateDiscardDialog();
    void EnterSlot();
    void UpdateSlot();
    void RefreshSlot();
    void EnterTwoHanded();
    void UpdateTwoHanded();
    void UpdateListFull();
    void OpenListFull(const TCHAR* Label);
    void ClearPreviews();
    void UpdateVisibility();
    void UpdateHelp();
    // The help target from an entry (kind, key, second value).
    void TakeHelpFrom(const FDaxPartyItemEntry& Entry);
    void Sound(int32 N) const { PlaySystemSound(N); }
    bool IsCategoryEquipment() const { return m_Category == 0 || m_Category == 1; }
    int32 SubListCount() const;
};
