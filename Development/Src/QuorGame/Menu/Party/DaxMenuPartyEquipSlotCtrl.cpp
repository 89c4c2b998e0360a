// The equipment-slot screen: its main panel shown in state 1, hidden in
// state 0 and while the screen closes; the values the users give are kept
// for the panel to read.
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyEquipSlotCtrl.h"

#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyEquipSlotPanelMain.h"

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

UClass* UDaxMenuPartyEquipSlotCtrl::GetPanelClass(int32 Slot) const
{
    return Slot == 0 ? UDaxMenuPartyEquipSlotPanelMain::StaticClass() : nullptr;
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
    if (UDaxMenuPartyEquipSlotPanelMain* Main = GetMainPanel())
        Main->ForgetContents();
}

UDaxMenuPartyEquipSlotPanelMain* UDaxMenuPartyEquipSlotCtrl::GetMainPanel() const
{
    return Cast<UDaxMenuPartyEquipSlotPanelMain>(FindPanelWindow(0));
}
