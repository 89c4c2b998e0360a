// The member screen's key signal: "ks_check_unit_status" in text box 117,
// drawn at its authored place (the goods hint's steps, member variant).
#pragma once

#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyGoodsPanelKeySignal.h"

class UDaxMenuPartyMemberPanelKeySignal : public UDaxMenuPartyPanel
{
    DECLARE_CLASS(UDaxMenuPartyMemberPanelKeySignal, UDaxMenuPartyPanel, CLASS_Transient, QuorGame)

public:
    void Init() override;
    void DrawWidgets(FCanvas* Canvas) override;
};
