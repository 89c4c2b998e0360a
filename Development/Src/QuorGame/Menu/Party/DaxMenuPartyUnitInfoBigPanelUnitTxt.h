// The character message panel of the large unit-info screen: the message of
// the shown unit's character.
#pragma once

#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyPanel.h"

class UDaxMenuPartyUnitInfoBigPanelUnitTxt : public UDaxMenuPartyPanel
{
    DECLARE_CLASS(UDaxMenuPartyUnitInfoBigPanelUnitTxt, UDaxMenuPartyPanel, CLASS_Transient, QuorGame)

public:
    // Once: the message text.
    void Init() override;
    // While active: the message rebuilt for a new shown unit (with the
    // controller), then the images and the text.
    void Draw(FCanvas* Canvas) override;

    // The next frame rebuilds what it shows from the controller.
    void Invalidate() { m_CachedUnitIndex = -1; }

    int32 m_CachedUnitIndex = 0;
};
