#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyEquipSlotCtrl.h"

IMPLEMENT_CLASS(UDaxMenuPartyEquipSlotCtrl)

void UDaxMenuPartyEquipSlotCtrl::AddReferencedObjects(TArray<UObject*>& Out)
{
    UDaxMenuPartyScreenCtrl::AddReferencedObjects(Out);
    if (SwitchObject)
        Out.push_back(SwitchObject);
}

void UDaxMenuPartyEquipSlotCtrl::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UDaxMenuPartyScreenCtrl::Init();
    SetValues(1, 1, 1, 1, nullptr);
}

void UDaxMenuPartyEquipSlotCtrl::SetValues(int32 A, int32 B, int32 C, int32 D, UObject* Object)
{
    Switches[0] = A;
    Switches[1] = B;
    Switches[2] = C;
    Switches[3] = D;
    SwitchObject = Object;
}

void UDaxMenuPartyEquipSlotCtrl::ResetMainPanel()
{
    for (int32 Row = 0; Row < DAXPARTYSLOT_ROWS; ++Row)
    {
        CachedIds[Row] = -1;
        CachedCounts[Row] = 0;
    }
}
