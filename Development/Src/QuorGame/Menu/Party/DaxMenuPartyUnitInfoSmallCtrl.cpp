// The small unit-info screen: one panel shown while the screen is shown with
// a unit, hidden otherwise and while the screen closes.
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoSmallCtrl.h"

#include "Development/Src/QuorGame/Menu/Info/DaxMenuInfo.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoSmallPanelMain.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"

IMPLEMENT_CLASS(UDaxMenuPartyUnitInfoSmallCtrl)

void UDaxMenuPartyUnitInfoSmallCtrl::Close()
{
    // The base class closes first, whether or not the background bit is set; the rest concerns
    // only a background this screen switched on.
    UDaxMenuPartyScreenCtrl::Close();
    if (!HasBackPanel())
        return;
    // Clearing the bit before hiding makes a second Close return early, so it can't hide a
    // background that another screen has shown since.
    OptionBits &= ~DAXPARTYSMALL_BACK_PANEL;
    if (UDaxMenuInfo* Info = PellMenu_GetMenuInfo())
        Info->SetMenuBackPanelVisible(false);
}

UClass* UDaxMenuPartyUnitInfoSmallCtrl::GetPanelClass(int32 Slot) const
{
    // Slot 1 is counted by GetPanelSlotCount but names no class here.
    return Slot == 0 ? UDaxMenuPartyUnitInfoSmallPanelMain::StaticClass() : nullptr;
}

bool UDaxMenuPartyUnitInfoSmallCtrl::IsPanelShown(int32 Slot, uint8 S) const
{
    return Slot == 0 && S == DAXPARTYSMALL_STATE_SHOWN && Unit >= 0;
}

void UDaxMenuPartyUnitInfoSmallCtrl::SetBackPanel(bool bOn)
{
    if (bOn)
        OptionBits |= DAXPARTYSMALL_BACK_PANEL;
    else
        OptionBits &= ~DAXPARTYSMALL_BACK_PANEL;
}

void UDaxMenuPartyUnitInfoSmallCtrl::SetPreview(int32 Kind, bool bOn, int32 Value)
{
    // The check keeps Kind inside PreviewValues and its bit between 0x2 (kind 0) and 0x10 (kind
    // 3).
    if (Kind < 0 || Kind >= DAXPARTYSMALL_PREVIEW_KINDS)
        return;
    if (bOn)
        OptionBits |= DaxPartySmall_PreviewBit(Kind);
    else
        OptionBits &= ~DaxPartySmall_PreviewBit(Kind);
    // The value is stored even when the switch goes off, so read it together with IsPreviewOn.
    PreviewValues[size_t(Kind)] = Value;
}

bool UDaxMenuPartyUnitInfoSmallCtrl::IsPreviewOn(int32 Kind) const
{
    return Kind >= 0 && Kind < DAXPARTYSMALL_PREVIEW_KINDS && (OptionBits & DaxPartySmall_PreviewBit(Kind)) != 0;
}

int32 UDaxMenuPartyUnitInfoSmallCtrl::GetPreviewValue(int32 Kind) const
{
    // An unknown kind gives -1, the same value an unset preview holds.
    return Kind >= 0 && Kind < DAXPARTYSMALL_PREVIEW_KINDS ? PreviewValues[size_t(Kind)] : -1;
}

UDaxMenuPartyUnitInfoSmallPanelMain* UDaxMenuPartyUnitInfoSmallCtrl::GetMainPanel() const
{
    return Cast<UDaxMenuPartyUnitInfoSmallPanelMain>(FindPanelWindow(0));
}
