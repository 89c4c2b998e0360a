// The large unit-info screen's unit arrows: two captions and two arrow
// effects telling that another unit of the list can be shown; seen only
// while the controller's list holds more than one unit and its shown unit
// is valid. Drawn on layer 9.
#pragma once

#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyPanel.h"

inline constexpr uint8 DAXBIGARROW_LAYER = 9;

class UDaxMenuPartyUnitInfoBigPanelUnitArrow : public UDaxMenuPartyPanel
{
    DECLARE_CLASS(UDaxMenuPartyUnitInfoBigPanelUnitArrow, UDaxMenuPartyPanel, CLASS_Transient, QuorGame)

public:
    uint8 GetPanelLayer() const override { return DAXBIGARROW_LAYER; }
    // Once: the captions of text widgets 480 and 481 (entries 0 and 1) and
    // the effects of widgets 208 and 209 (entries 0 and 1, switched off).
    void Init() override;
    // Both effects off; then, when the arrows are to be seen, each caption
    // and its effect at its widget's centre, switched on.
    void Draw(FCanvas* Canvas) override;

    // Whether the arrows are to be seen: active, with a controller whose
    // shown unit is valid and whose list holds more than one unit.
    bool AreArrowsShown() const;
};
