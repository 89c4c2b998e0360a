// The controller of the large unit-info screen: one unit of a list at a
// time with its command menu (equipment, style, skills, items), a copy of the
// unit's data the panels read, and the steering of the equipment-slot, small
// unit-info, item help and skill help windows. Leaving hides it (state 6);
// the manager closes it.
#pragma once

#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyScreenCtrl.h"

#include <array>

// States.
inline constexpr uint8 DAXPARTYBIG_STATE_MAIN = 0;        // command menu
inline constexpr uint8 DAXPARTYBIG_STATE_EQUIP = 1;       // equipment slot choice
inline constexpr uint8 DAXPARTYBIG_STATE_STYLE = 2;       // style choice
inline constexpr uint8 DAXPARTYBIG_STATE_SKILL = 3;       // skill list
inline constexpr uint8 DAXPARTYBIG_STATE_GOODS = 4;       // item list
inline constexpr uint8 DAXPARTYBIG_STATE_ITEM_CHOICE = 5; // equipment item choice
inline constexpr uint8 DAXPARTYBIG_STATE_HIDDEN = 6;

// Modes: who opened the screen.
inline constexpr uint8 DAXPARTYBIG_MODE_BOARD = 0;
inline constexpr uint8 DAXPARTYBIG_MODE_MEMBER = 1;
inline constexpr uint8 DAXPARTYBIG_MODE_GUILD = 2; // view only
inline constexpr uint8 DAXPARTYBIG_MODE_EQUIP = 3; // top menu, equipment
inline constexpr uint8 DAXPARTYBIG_MODE_SKILL = 4; // top menu, skills

// Commands of the command menu.
inline constexpr uint8 DAXPARTYBIG_CMD_EQUIP = 0;
inline constexpr uint8 DAXPARTYBIG_CMD_STYLE = 1;
inline constexpr uint8 DAXPARTYBIG_CMD_SKILL = 2;
inline constexpr uint8 DAXPARTYBIG_CMD_GOODS = 3;

// m_Flags bits.
inline constexpr uint32 DAXPARTYBIG_CAN_SWAP = 0x1;         // main and sub weapon may be swapped
inline constexpr uint32 DAXPARTYBIG_HAS_SPECIAL = 0x2;      // the special slot holds an item
inline constexpr uint32 DAXPARTYBIG_NO_SUB = 0x4;           // the sub slot takes nothing
inline constexpr uint32 DAXPARTYBIG_MAIN_PLACEHOLDER = 0x8; // the main weapon is a placeholder
inline constexpr uint32 DAXPARTYBIG_CAN_MARK = 0x10;        // the skill row can be marked
inline constexpr uint32 DAXPARTYBIG_MARKED = 0x20;          // that row (or its whole group) is marked
inline constexpr uint32 DAXPARTYBIG_FITS = 0x40;            // the item under the cursor can be equipped
inline constexpr uint32 DAXPARTYBIG_FITS_OTHER = 0x80;      // it fits the other slot of its kind
inline constexpr uint32 DAXPARTYBIG_CAN_CHANGE = 0x100;     // equipment may be changed
inline constexpr uint32 DAXPARTYBIG_STYLE_LISTED = 0x200;   // the style command is listed
inline constexpr uint32 DAXPARTYBIG_CAN_TAKE_OFF = 0x400;   // the slot's item may be taken off
inline constexpr uint32 DAXPARTYBIG_ON_TAKE_OFF = 0x800;    // the item cursor is on the empty choice
inline constexpr uint32 DAXPARTYBIG_SORT_OPEN = 0x1000;     // the sort submenu is open

// Panel indexes: the frame's panel slots (PanelHandles holds the ids).
inline constexpr int32 DAXPARTYBIG_PANEL_EQUIP_ITEM_LIST = 0;
inline constexpr int32 DAXPARTYBIG_PANEL_EQUIP_ITEM_TAB = 1;
inline constexpr int32 DAXPARTYBIG_PANEL_EQUIP_KEY_SIGNAL2 = 2;
inline constexpr int32 DAXPARTYBIG_PANEL_GOODS = 3;
inline constexpr int32 DAXPARTYBIG_PANEL_MENU_COMMAND = 4;
inline constexpr int32 DAXPARTYBIG_PANEL_MONEY = 5;
inline constexpr int32 DAXPARTYBIG_PANEL_SIGNAL_REPLACE = 6;
inline constexpr int32 DAXPARTYBIG_PANEL_SKILL_LIST = 7;
inline constexpr int32 DAXPARTYBIG_PANEL_SKILL_TAB = 8;
inline constexpr int32 DAXPARTYBIG_PANEL_STYLE_CHANGE = 9;
inline constexpr int32 DAXPARTYBIG_PANEL_TITLE = 10;
inline constexpr int32 DAXPARTYBIG_PANEL_UNIT_ARROW = 11;
inline constexpr int32 DAXPARTYBIG_PANEL_UNIT_CLASS = 12;
inline constexpr int32 DAXPARTYBIG_PANEL_UNIT_TXT = 13;
inline constexpr int32 DAXPARTYBIG_PANELS = 14;
inline constexpr int32 DAXPARTYBIG_PANEL_SLOTS = 19;
// Visibility flags past the panels.
inline constexpr int32 DAXPARTYBIG_SHOW_EQUIP_SLOT = 15;
inline constexpr int32 DAXPARTYBIG_SHOW_SMALL = 16;
inline constexpr int32 DAXPARTYBIG_SHOW_ITEM_HELP = 17;
inline constexpr int32 DAXPARTYBIG_SHOW_SKILL_HELP = 18;

// Equipment slots.
inline constexpr int32 DAXPARTYBIG_SLOT_MAIN = 0;
inline constexpr int32 DAXPARTYBIG_SLOT_SUB = 1;
inline constexpr int32 DAXPARTYBIG_SLOT_ACC1 = 2;
inline constexpr int32 DAXPARTYBIG_SLOT_ACC2 = 3;
inline constexpr int32 DAXPARTYBIG_SLOT_SPECIAL = 4;
inline constexpr int32 DAXPARTYBIG_SLOTS = 5;

// Skill tabs: 0 all, 1 arts, 2 magic, 3 item, 4 extra.
inline constexpr int32 DAXPARTYBIG_SKILL_TABS = 5;
// The skill slots of a t_unit_skill_usable row.
inline constexpr int32 DAXPARTYBIG_SKILL_SLOTS = 200;

// The scene of the screen and its panels.
inline constexpr int32 DAXPARTYBIG_SCENE = 40;

// One skill of a group.
struct FDaxBigSkillEntry
{
    int32 Action = -1;    // battle_action_data row
    int32 Marked = 0;     // 0 or 1
    int32 UsableRow = -1; // the unit's t_unit_skill_usable row
    int32 Position = 0;   // 0 to 199 within that row
};

// The skills of one category within a tab.
struct FDaxBigSkillGroup
{
    int32 Category = -1; // battle_act_category_sub row, -1 none
    int32 TabKind = 1;   // 1 to 4
    int32 MarkedCount = 0;
    TArray<FDaxBigSkillEntry> Skills;
    uint32 OpenFlag = 1; // bit 0; always 1
};

// One tab: its rows (a header per group plus a row per skill) and groups.
struct FDaxBigSkillTab
{
    int32 LineCount = 0;
    TArray<FDaxBigSkillGroup> Groups;
};

// One carried item of the unit.
struct FDaxBigGoodsEntry
{
    int32 Key = -1;
    int32 Count = 0;
};

// A skill-tab row resolved: the group, and the skill (-1 on a header row).
struct FDaxBigSkillRow
{
    int32 Group = -1;
    int32 Skill = -1;
};

// The help kind of an item key: 0 none, 1 weapon, 2 shield, 3 accessory, 4
// tool, 5 material, 6 monster item, 8 valuable.
int32 DaxPartyBig_HelpKindOfKey(int32 Key);
// Whether the item of Key is a placeholder (equipment_data byte 34; byte 21
// of valuables, tools and monster items; byte 22 of materials); false for a
// key outside the item range or without a row.
bool DaxPartyBig_IsPlaceholderItem(int32 Key);
// Whether Unit's union counts (formed: the t_union_param row exists, byte 0
// set, the 16-bit value at 14 not negative and byte 1 is 1).
bool DaxPartyBig_UnionCounts(int32 Unit);
// 0 free, 1 locked (no row, byte 1 not above 0, or its union counts).
int32 DaxPartyBig_LockedFlag(int32 Unit);
// The row of tab Tab at Row: header (Skill -1) or skill; Group -1 past the
// tab's rows.
FDaxBigSkillRow DaxPartyBig_SkillRowAt(const FDaxBigSkillTab& Tab, int32 Row);

class UDaxMenuPartyUnitInfoBigCtrl : public UDaxMenuPartyScreenCtrl
{
    DECLARE_CLASS(UDaxMenuPartyUnitInfoBigCtrl, UDaxMenuPartyScreenCtrl, CLASS_Transient, QuorGame)

public:
    // Once: the command list {equipment}, unit list {0}, no items, position
    // 0, 19 panel ids of -1, scene 40.
    void Init() override;
    // The 14 panels in index order, started, then hidden at once.
    void CreatePanels() override;
    // The message and dialog windows closed, the panels closed, the small
    // screen's previews cleared and hidden, the equipment-slot screen, the
    // item help and the skill help hidden.
    void Close() override;
    // The frame's state change, the visibility vector and the steering of
    // the windows beside, the waits, then the current state's update.
    void Tick(float DeltaSeconds) override;
    // Draws nothing: whether the window runs.
    void Draw(FCanvas* Canvas) override;

    int32 GetSceneNumber() const override { return DAXPARTYBIG_SCENE; }
    int32 GetPanelSlotCount() const override { return DAXPARTYBIG_PANEL_SLOTS; }
    int32 GetVisitedPanelCount() const override { return DAXPARTYBIG_PANELS; }
    UClass* GetPanelClass(int32 Slot) const override;

    // ---- What the manager and the openers call ----
    void SetRequestedState(uint8 S) { RequestState(S); }
    UUIScene* GetUIScene() const { return Scene; }
    static int32 GetCurrentPosition() { return CurrentPosition; }
    // After the manager set the unit list, position and locked flags: the
    // unit data rebuilt, the cursors cleared, the shown unit set (and given
    // to the manager as its current unit).
    void OnUnitsSet();
    // The unit data rebuilt from the sheets (data version raised, the goods,
    // skill list, skill tab, class and message panels invalidated).
    void RebuildUnitData();
    // The command list rebuilt (flags 0x100 and 0x200, the version raised).
    void RebuildCommandList();
    // The unit at Position shown (keys 42 and 43).
    void ChangeUnit(int32 Position);
    // The unit id at the current position, -1 when the list is empty.
    int32 GetPositionUnit() const;
    // The command at the command cursor, -1 when none.
    int32 GetCursorCommand() const;
    // The panel of index k when it is of class T, else null.
    template <class T> T* FindBigPanel(int32 Index) const { return Cast<T>(FindPanelWindow(Index)); }

    // ---- The equipment states (DaxMenuPartyUnitInfoBigEquip.cpp) ----
    bool UpdateSlotChoice(bool bEnter, bool bLeave);
    bool UpdateItemChoice(bool bEnter, bool bLeave);
    // Tick waits: the sort submenu (flag 0x1000) and the two-handed dialog.
    void WaitSortMenu();
    void PollTwoHandedDialog();
    // Whether the main slot holds a placeholder (flag 8 worked out again).
    bool IsMainPlaceholder() const;
    // Flags 0x40 and 0x80 worked out for the entry at list Set, row Row,
    // column Column of the item lists.
    void WorkOutFit(int32 Set, int32 Row, int32 Column);
    // A system message by label into Id (late pass, layer 12).
    void OpenBigMessage(const FString& Label, int32& Id);

    void Sound(int32 N) const { PlaySystemSound(N); }
    // The unit at the current position is free (0) or locked.
    bool IsPositionFree() const;
    bool IsPositionLocked() const;
    // The panels and windows this frame shows: 0 to 13 the panels, 15 the
    // equipment-slot screen, 16 the small screen, 17 the item help, 18 the
    // skill help.
    std::array<bool, DAXPARTYBIG_PANEL_SLOTS> GetVisibility() const;

    // Members, in their order.
    uint8 m_Mode = 0;
    uint8 m_HelpKind = 0;
    TArray<uint8> m_CommandKinds; // DAXPARTYBIG_CMD_* in menu order
    int32 m_NoMainSlotMsgId = -1;
    int32 m_TwoHandedDialogId = -1;
    int32 m_ListFullMsgId = -1;
    TArray<int32> m_CommandEnabled; // parallel to m_CommandKinds
    int32 m_CommandVersion = 0;
    int32 m_CommandCursor = 0;
    TArray<int32> m_UnitIndices; // rows of t_unit_param
    TArray<int32> m_LockedFlags; // parallel: 1 locked, 0 free
    int32 m_EquipSlot = 0;       // slot cursor, DAXPARTYBIG_SLOT_*
    int32 m_SkillCategory = 0;   // skill tab, 0 to 4
    int32 m_SkillCursor = 0;     // skill row cursor
    int32 m_GoodsCursor = 0;     // item list cursor (state 4)
    int32 m_ListVersion = 0;     // data version
    std::array<int32, DAXPARTYBIG_SLOTS> m_SlotFilled{};
    int32 m_CurrentEqStyle = 0;
    TArray<int32> m_EqStyleList; // the styles the unit can switch to
    std::array<FDaxBigSkillTab, DAXPARTYBIG_SKILL_TABS> m_SkillLists;
    TArray<FDaxBigGoodsEntry> m_GoodsList;
    int32 m_ShownUnit = -1;
    uint32 m_Flags = 0;      // DAXPARTYBIG_* bits
    int32 m_HelpTarget = -1; // item key, -1 none
    int32 m_HelpSubValue = 0;
    int32 m_SkillHelpAction = -1;   // battle_action_data row, -1 none
    int32 m_SkillHelpCategory = -1; // -1 none
    int32 m_ItemCategory = 0;       // item row cursor: the list of the group
    int32 m_ItemCursor = 0;         // item column cursor: the entry
    int32 m_PendingEquipKey = -1;
    int32 m_EqStyleCursor = 0;

    // The position in the unit list of the screen shown, one for all.
    static int32 CurrentPosition;

    // Set by a move and on a state's entry; cleared at the end of the
    // frame's update.
    bool m_bRefresh = false;

private:
    // One half of state S's handler: its entry, its leave or its update;
    // true when it ran to its end.
    bool RunState(uint8 S, bool bEnter, bool bLeave);
    bool UpdateMain(bool bEnter, bool bLeave);
    bool UpdateStyle(bool bEnter, bool bLeave);
    bool UpdateSkill(bool bEnter, bool bLeave);
    bool UpdateGoods(bool bEnter, bool bLeave);
    bool UpdateHidden(bool bEnter, bool bLeave);
    void RefreshMain();
    void RefreshStyle();
    void RefreshSkill();
    void RefreshGoods();
    // The mark key on the skill row at the cursor (a header marks or
    // unmarks its whole group).
    void MarkSkillRow();
    // The panels and the windows beside, by the state.
    void UpdateWindows();
    // A message window held by Id: forgotten once it is gone.
    void WaitMessage(int32& Id);
    // Cancel out of the screen: the shown unit becomes the manager's
    // current unit and the screen hides.
    void LeaveScreen();
};
