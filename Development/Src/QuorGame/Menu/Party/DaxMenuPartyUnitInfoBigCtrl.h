// The controller of the large unit-info screen. Least body: it keeps the
// states, units and settings the manager gives it and shows nothing; a
// cancel while shown hides it again.
#pragma once

#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyScreenCtrl.h"

// The screen's states the manager requests.
inline constexpr uint8 DAXPARTYBIG_STATE_MAIN = 0;
inline constexpr uint8 DAXPARTYBIG_STATE_EQUIP = 1;
inline constexpr uint8 DAXPARTYBIG_STATE_SKILL = 3;
// Choosing the item for an equipment slot (the item-choice panels show).
inline constexpr uint8 DAXPARTYBIG_STATE_ITEM_CHOICE = 5;
inline constexpr uint8 DAXPARTYBIG_STATE_HIDDEN = 6;

// Option bits.
inline constexpr uint32 DAXPARTYBIG_CAN_SWAP = 0x1;
inline constexpr uint32 DAXPARTYBIG_CAN_CHANGE = 0x100;
inline constexpr uint32 DAXPARTYBIG_CAN_TAKE_OFF = 0x400; // the slot's item may be taken off
inline constexpr uint32 DAXPARTYBIG_ON_TAKE_OFF = 0x800;  // the item cursor is on the take-off row
inline constexpr uint32 DAXPARTYBIG_SORT_OPEN = 0x1000;   // the item list's sort menu is open

// The scene of the screen and its panels.
inline constexpr int32 DAXPARTYBIG_SCENE = 40;

class UDaxMenuPartyUnitInfoBigCtrl : public UDaxMenuPartyScreenCtrl
{
    DECLARE_CLASS(UDaxMenuPartyUnitInfoBigCtrl, UDaxMenuPartyScreenCtrl, CLASS_Transient, QuorGame)

public:
    // Hidden until the manager shows it.
    void CreatePanels() override;
    bool UpdateState(uint8 S, bool bEnter, bool bLeave, float DeltaSeconds) override;
    int32 GetSceneNumber() const override { return DAXPARTYBIG_SCENE; }
    // The list changed: the data version grows (the panels rebuild).
    void RefreshList() { ++DataVersion; }

    uint8 Mode = 0;
    TArray<int32> UnitList;    // rows of t_unit_param
    TArray<int32> LockedFlags; // parallel to UnitList: 1 locked, 0 free
    int32 ShownUnit = -1;      // the unit at the current position, -1 none
    uint32 Flags = 0;          // DAXPARTYBIG_* option bits
    int32 DataVersion = 0;
    int32 ScrollValues[4] = {0, 0, 0, 0};
    // The item choice: the slot being changed (0 main weapon, 1 sub weapon,
    // 2 and 3 the accessories, 4 the special slot), the category within the
    // slot's list set, and the cursor row, which the item list keeps within
    // the category.
    int32 m_EquipSlot = 0;
    int32 m_ItemCategory = 0;
    int32 m_ItemCursor = 0;

    // The position in the unit list of the screen shown, one for all.
    static int32 CurrentPosition;
};
