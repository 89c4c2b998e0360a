#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyGoodsCtrl.h"

#include "Development/Src/QuorGame/Menu/Party/DaxMenuParty.h"

IMPLEMENT_CLASS(UDaxMenuPartyGoodsCtrl)

void UDaxMenuPartyGoodsCtrl::StartDirectEquip(int32 InMode, int32 InCategory, int32 PartyRow)
{
    if (InMode != 1)
        return;
    m_EntryMode = 1;
    RequestState(3);
    m_Category = InCategory != 0 ? 1 : 0;
    m_SlotKind = m_Category == 0 ? 0 : 2;
    m_SubList = 0;
    m_Cursor = 0;
    m_PartyRow = PartyRow;
}

void UDaxMenuPartyGoodsCtrl::Tick(float DeltaSeconds)
{
    UDaxMenuPartyScreenCtrl::Tick(DeltaSeconds);
    if (!IsRunning() || bHandedBack)
        return;
    bHandedBack = true;
    UDaxMenuParty* Party = DaxMenuParty_Get();
    if (!Party)
        return;
    if (m_EntryMode == 1)
        Party->SetDirectEquipOpen(0, 0);
    else
        Party->SwitchToGoods(0);
}
