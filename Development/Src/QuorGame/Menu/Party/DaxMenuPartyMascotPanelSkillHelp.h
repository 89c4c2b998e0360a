// The help text of the mascot skill under the cursor.
#pragma once

#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyPanel.h"

class UDaxMenuPartyMascotPanelSkillHelp : public UDaxMenuPartyPanel
{
    DECLARE_CLASS(UDaxMenuPartyMascotPanelSkillHelp, UDaxMenuPartyPanel, CLASS_Transient, QuorGame)

public:
    // Once: the help box "unknown".
    void Init() override;
    // While active: the help text set anew when the cursor moved (a cursor
    // outside the list leaves it), then the box and its text.
    void Draw(FCanvas* Canvas) override;

    // The cursor the text was last set for; -1 before the first.
    int32 ShownSkill = -1;
    int32 HelpText = -1;
};
