// The controller of the member screen. Least body: it hands the screen back
// at its first tick: to the top, or in the guild's dismiss mode to the guild.
#pragma once

#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyScreenCtrl.h"

class UDaxMenuPartyMemberCtrl : public UDaxMenuPartyScreenCtrl
{
    DECLARE_CLASS(UDaxMenuPartyMemberCtrl, UDaxMenuPartyScreenCtrl, CLASS_Transient, QuorGame)

public:
    void Tick(float DeltaSeconds) override;
    // 0 the party menu, 1 the guild's dismissal.
    void SetMode(uint8 InMode) { Mode = InMode; }

    uint8 Mode = 0;
    bool bHandedBack = false;
};
