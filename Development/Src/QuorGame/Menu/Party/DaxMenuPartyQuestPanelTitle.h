// The quest screen's title bar: "quest" at all times.
#pragma once

#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyGoodsPanelTitle.h"

class UDaxMenuPartyQuestPanelTitle : public UDaxMenuPartyPanel
{
    DECLARE_CLASS(UDaxMenuPartyQuestPanelTitle, UDaxMenuPartyPanel, CLASS_Transient, QuorGame)

public:
    uint8 GetPanelLayer() const override { return DAXPARTYTITLE_LAYER; }
    void Init() override;
    void Draw(FCanvas* Canvas) override;
};
