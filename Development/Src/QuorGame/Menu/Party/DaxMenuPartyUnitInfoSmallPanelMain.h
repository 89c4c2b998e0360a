// The small unit-info screen's panel: opens and hides with its screen; what
// it has built for is the controller's main-panel unit.
#pragma once

#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyPanel.h"

class UDaxMenuPartyUnitInfoSmallPanelMain : public UDaxMenuPartyPanel
{
    DECLARE_CLASS(UDaxMenuPartyUnitInfoSmallPanelMain, UDaxMenuPartyPanel, CLASS_Transient, QuorGame)
};
