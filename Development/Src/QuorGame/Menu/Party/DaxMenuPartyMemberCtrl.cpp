#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyMemberCtrl.h"

#include "Development/Src/QuorGame/Menu/Party/DaxMenuParty.h"

IMPLEMENT_CLASS(UDaxMenuPartyMemberCtrl)

void UDaxMenuPartyMemberCtrl::Tick(float DeltaSeconds)
{
    UDaxMenuPartyScreenCtrl::Tick(DeltaSeconds);
    if (!IsRunning() || bHandedBack)
        return;
    bHandedBack = true;
    UDaxMenuParty* Party = DaxMenuParty_Get();
    if (!Party)
        return;
    if (Mode == 1)
        Party->SetMemberOpenFromGuild(0);
    else
        Party->SwitchToMember(0);
}
