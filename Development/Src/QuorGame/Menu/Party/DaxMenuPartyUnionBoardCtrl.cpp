#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnionBoardCtrl.h"

#include "Development/Src/QuorGame/Menu/Party/DaxMenuParty.h"

IMPLEMENT_CLASS(UDaxMenuPartyUnionBoardCtrl)

void UDaxMenuPartyUnionBoardCtrl::CreatePanels()
{
    const UDaxMenuParty* Party = DaxMenuParty_Get();
    if (Party && (Party->OpenFlags & DAXPARTY_OPEN_UNIONBOARD))
        m_bOpenedAlone = 1;
    UDaxMenuPartyScreenCtrl::CreatePanels();
}

void UDaxMenuPartyUnionBoardCtrl::Tick(float DeltaSeconds)
{
    UDaxMenuPartyScreenCtrl::Tick(DeltaSeconds);
    if (!IsRunning() || bHandedBack)
        return;
    bHandedBack = true;
    UDaxMenuParty* Party = DaxMenuParty_Get();
    if (!Party)
        return;
    // Opened for the board alone, the whole menu closes with it (also when
    // the opener opened the board as one outside the menu).
    if (m_bOpenedAlone)
        Party->SetOpenForUnionBoard(0, 1);
    else if (Party->OpenFlags & DAXPARTY_OPEN_UNIONBOARD_OUTSIDE)
        Party->SetUnionBoardOpen(0);
    else
        Party->SwitchToUnionBoard(0);
}
