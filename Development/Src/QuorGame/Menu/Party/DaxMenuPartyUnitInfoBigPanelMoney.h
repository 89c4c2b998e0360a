// The large unit-info screen's money panel: the shown unit's own money;
// empty for unit 0.
#pragma once

#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyPanel.h"

class UDaxMenuPartyUnitInfoBigPanelMoney : public UDaxMenuPartyPanel
{
    DECLARE_CLASS(UDaxMenuPartyUnitInfoBigPanelMoney, UDaxMenuPartyPanel, CLASS_Transient, QuorGame)

public:
    // While active with a controller and a shown unit of "t_unit_param"
    // other than 0: the two images and the unit's money.
    void Draw(FCanvas* Canvas) override;
};
