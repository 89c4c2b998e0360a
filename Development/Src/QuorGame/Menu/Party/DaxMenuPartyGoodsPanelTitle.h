// The goods screen's title bar, and what the four screen titles (goods,
// mascot, member, quest) share: drawn in the overlay pass on layer 7, four
// frame images and one text at text box 7 made with a fixed label.
#pragma once

#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyPanel.h"

// The text box every title's text is made at.
inline constexpr int32 DAXPARTYTITLE_TEXT_KEY = 7;
inline constexpr uint8 DAXPARTYTITLE_LAYER = 7;

// The goods title's label for the goods controller's state and category
// cursor: the category's in states 1 and 2 ("party_inventory" for a cursor
// out of the six), "cmd_change_equip" in 3 and 4, else "party_inventory".
const TCHAR* DaxPartyGoodsTitle_Label(int32 State, int32 Category);

// The title steps over a panel of the family.
// Init's own part: layer 7, the overlay pass, and the title text from Label
// ("word_menu_command") at text box 7; no text without that box.
void DaxPartyTitle_Init(UDaxMenuPartyPanel& Panel, const TCHAR* Label);
// The title text set to Label's string (the empty text without a row); only
// while the panel holds its text.
void DaxPartyTitle_SetLabel(UDaxMenuPartyPanel& Panel, const TCHAR* Label);
// The frame images in order, then the title text.
void DaxPartyTitle_Draw(UDaxMenuPartyPanel& Panel, FCanvas* Canvas, const int32 (&Images)[4]);

class UDaxMenuPartyGoodsPanelTitle : public UDaxMenuPartyPanel
{
    DECLARE_CLASS(UDaxMenuPartyGoodsPanelTitle, UDaxMenuPartyPanel, CLASS_Transient, QuorGame)

public:
    uint8 GetPanelLayer() const override { return DAXPARTYTITLE_LAYER; }
    void Init() override;
    // While active: the label of the goods controller's state (when there is
    // one), then the frame images and the text.
    void Draw(FCanvas* Canvas) override;
};
