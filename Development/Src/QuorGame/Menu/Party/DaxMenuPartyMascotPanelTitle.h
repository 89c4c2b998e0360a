// The mascot screen's title bar: "mascot" at all times.
#pragma once

#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyGoodsPanelTitle.h"

class UDaxMenuPartyMascotPanelTitle : public UDaxMenuPartyPanel
{
    DECLARE_CLASS(UDaxMenuPartyMascotPanelTitle, UDaxMenuPartyPanel, CLASS_Transient, QuorGame)

public:
    uint8 GetPanelLayer() const override { return DAXPARTYTITLE_LAYER; }
    void Init() override;
    void Draw(FCanvas* Canvas) override;
};
