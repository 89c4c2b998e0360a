// The goods screen's sub-menu mask: one image centred on the list row under
// the cursor while the item sub-menu is up.
#pragma once

#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyGoodsPanelSubMenuEquip.h"

class UDaxMenuPartyGoodsPanelSubMenuMask : public UDaxMenuPartyPanel
{
    DECLARE_CLASS(UDaxMenuPartyGoodsPanelSubMenuMask, UDaxMenuPartyPanel, CLASS_Transient, QuorGame)

public:
    // While active with a goods controller: image 104 centred on the
    // cursor's row, whatever the window's own position.
    void DrawWidgets(FCanvas* Canvas) override;
};
