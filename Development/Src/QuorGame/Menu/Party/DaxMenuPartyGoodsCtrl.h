// The controller of the goods screen. Least body: it takes the item it is
// started for and hands the screen back at its first tick: to the top, or,
// opened for one item, closing the menu that opened it for that item.
#pragma once

#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyScreenCtrl.h"

class UDaxMenuPartyGoodsCtrl : public UDaxMenuPartyScreenCtrl
{
    DECLARE_CLASS(UDaxMenuPartyGoodsCtrl, UDaxMenuPartyScreenCtrl, CLASS_Transient, QuorGame)

public:
    void Tick(float DeltaSeconds) override;
    // The screen on one party item: mode 1 is the direct equip; category 0
    // weapons, 1 accessories; PartyRow the item's row of its party list.
    void StartDirectEquip(int32 InMode, int32 InCategory, int32 PartyRow);

    uint8 m_EntryMode = 0; // 0 normal, 1 direct equip
    int32 m_Category = 0;
    int32 m_SubList = 0;
    int32 m_Cursor = 0;
    int32 m_SlotKind = 0;
    int32 m_PartyRow = -1; // the row it was started for
    bool bHandedBack = false;
};
