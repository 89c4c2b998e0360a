// The large unit-info screen's key guide for swapping the shown unit's main
// and sub weapons: one text. The controller shows it in its equipment state
// while the unit may swap them, and hides it otherwise.
#pragma once

#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyPanel.h"

class UDaxMenuPartyUnitInfoBigPanelSignalReplace : public UDaxMenuPartyPanel
{
    DECLARE_CLASS(UDaxMenuPartyUnitInfoBigPanelSignalReplace, UDaxMenuPartyPanel, CLASS_Transient, QuorGame)

public:
    // Once: the guide text "ks_swap_equip_slot" in text box 114.
    void Init() override;
    // While active: the guide text, whatever the controller holds.
    void DrawWidgets(FCanvas* Canvas) override;
};
