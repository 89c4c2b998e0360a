#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoBigCtrl.h"

#include "Development/Src/QuorGame/Window/PellCommonWindows.h"

IMPLEMENT_CLASS(UDaxMenuPartyUnitInfoBigCtrl)

int32 UDaxMenuPartyUnitInfoBigCtrl::CurrentPosition = 0;

void UDaxMenuPartyUnitInfoBigCtrl::CreatePanels()
{
    CurrentState = DAXPARTYBIG_STATE_HIDDEN;
    RequestState(DAXPARTYBIG_STATE_HIDDEN);
    UDaxMenuPartyScreenCtrl::CreatePanels();
}

bool UDaxMenuPartyUnitInfoBigCtrl::UpdateState(uint8 S, bool bEnter, bool bLeave, float DeltaSeconds)
{
    (void)DeltaSeconds;
    if (bEnter || bLeave || S == DAXPARTYBIG_STATE_HIDDEN || RequestedState != S)
        return true;
    if (GetState() != PELLWINDOW_CLOSING && IsVKeyTrg(PELLKEY_CANCEL))
        RequestState(DAXPARTYBIG_STATE_HIDDEN);
    return true;
}
