// The quest screen's tab row: one category icon per tab, right-aligned in
// the row's cells, the current tab bright and the others darkened, the
// current category's caption, and arrow effects while there is more than
// one tab.
#pragma once

#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyPanel.h"

// The icon texture of category 0 to 4 in the tab package; null beyond.
const TCHAR* DaxQuestTab_IconName(int32 Category);

class UDaxMenuPartyQuestPanelQuestTab : public UDaxMenuPartyPanel
{
    DECLARE_CLASS(UDaxMenuPartyQuestPanelQuestTab, UDaxMenuPartyPanel, CLASS_Transient, QuorGame)

public:
    // Once: the five icons ("MENU_9100_02" with the language suffix), the
    // caption "que_category_all", the two arrow effects.
    void Init() override;
    // Effects off; while active with its controller: the caption for a new
    // category, the icons, the caption and, with several tabs, the arrows.
    void Draw(FCanvas* Canvas) override;

    int32 LastCategory = 0;
    int32 CaptionText = -1;
};
