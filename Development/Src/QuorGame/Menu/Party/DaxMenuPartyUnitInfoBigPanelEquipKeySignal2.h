// The large unit-info screen's key guide beside the item choice: one line
// telling which button opens the item list's sort menu. The controller
// keeps it hidden while that menu is open.
#pragma once

#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyPanel.h"

class UDaxMenuPartyUnitInfoBigPanelEquipKeySignal2 : public UDaxMenuPartyPanel
{
    DECLARE_CLASS(UDaxMenuPartyUnitInfoBigPanelEquipKeySignal2, UDaxMenuPartyPanel, CLASS_Transient, QuorGame)

public:
    // Once: the guide text "ks_sort_item" in text box 117.
    void Init() override;
    // While active with its controller and a guide text: the text.
    void Draw(FCanvas* Canvas) override;

    int32 GuideText = -1; // index into OwnedTexts
};
