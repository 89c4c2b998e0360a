// The controller of the large unit-info screen. Least body: it keeps the
// states, units and settings the manager gives it and shows nothing; a
// cancel while shown hides it again.
#pragma once

#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyScreenCtrl.h"

// The screen's states the manager requests.
inline constexpr uint8 DAXPARTYBIG_STATE_MAIN = 0;
inline constexpr uint8 DAXPARTYBIG_STATE_EQUIP = 1;
inline constexpr uint8 DAXPARTYBIG_STATE_SKILL = 3;
inline constexpr uint8 DAXPARTYBIG_STATE_HIDDEN = 6;

// Option bits.
inline constexpr uint32 DAXPARTYBIG_CAN_SWAP = 0x1;
inline constexpr uint32 DAXPARTYBIG_CAN_CHANGE = 0x100;

class UDaxMenuPartyUnitInfoBigCtrl : public UDaxMenuPartyScreenCtrl
{
    DECLARE_CLASS(UDaxMenuPartyUnitInfoBigCtrl, UDaxMenuPartyScreenCtrl, CLASS_Transient, QuorGame)

public:
    // Hidden until the manager shows it.
    void CreatePanels() override;
    bool UpdateState(uint8 S, bool bEnter, bool bLeave, float DeltaSeconds) override;
    // The list changed: the data version grows (the panels rebuild).
    void RefreshList() { ++DataVersion; }

    uint8 Mode = 0;
    TArray<int32> UnitList;    // rows of t_unit_param
    TArray<int32> LockedFlags; // parallel to UnitList: 1 locked, 0 free
    int32 ShownUnit = -1;      // the unit at the current position, -1 none
    uint32 Flags = 0;          // DAXPARTYBIG_CAN_SWAP, DAXPARTYBIG_CAN_CHANGE
    int32 DataVersion = 0;
    int32 ScrollValues[4] = {0, 0, 0, 0};

    // The position in the unit list of the screen shown, one for all.
    static int32 CurrentPosition;
};
