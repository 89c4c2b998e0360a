// The class panel of the large unit-info screen: the names of the shown
// unit's class and breed, each beside its caption.
#pragma once

#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyPanel.h"

// The class name of a "t_unit_param" row (its class row, then its word
// row), the breed name (battle record, character row at byte 100, breed row,
// word row) and the character message (character row at byte 2, message
// row). The blank text when a link is negative or past its sheet, or the
// text is empty.
FPellCodes DaxBigUnit_ClassName(int32 Unit);
FPellCodes DaxBigUnit_BreedName(int32 Unit);
FPellCodes DaxBigUnit_CharaMessage(int32 Unit);

class UDaxMenuPartyUnitInfoBigPanelUnitClass : public UDaxMenuPartyPanel
{
    DECLARE_CLASS(UDaxMenuPartyUnitInfoBigPanelUnitClass, UDaxMenuPartyPanel, CLASS_Transient, QuorGame)

public:
    // Once: the two captions, then the class and breed name texts.
    void Init() override;
    // While active: the names rebuilt for a new shown unit (with the
    // controller), then the images and the texts.
    void Draw(FCanvas* Canvas) override;

    // The next frame rebuilds what it shows from the controller.
    void Invalidate() { m_CachedUnitIndex = -1; }

    int32 m_CachedUnitIndex = 0;
};
