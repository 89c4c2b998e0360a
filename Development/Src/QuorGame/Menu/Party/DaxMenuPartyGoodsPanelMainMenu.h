// The goods screen's category menu: the frame, the six category names (an
// empty category darkened), the highlight behind the controller's category
// and, while the screen chooses a category, the shared menu cursor on it.
#pragma once

#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyPanel.h"

// One category row: its label (sheet "word_menu_command"), text widget and
// highlight image.
struct FDaxGoodsMenuRow
{
    const TCHAR* Label;
    int32 TextKey;
    int32 HighlightKey;
};
// The row of category 0..5; null outside.
const FDaxGoodsMenuRow* DaxPartyGoodsMenu_Row(int32 Category);

class UDaxMenuPartyGoodsPanelMainMenu : public UDaxMenuPartyPanel
{
    DECLARE_CLASS(UDaxMenuPartyGoodsPanelMainMenu, UDaxMenuPartyPanel, CLASS_Transient, QuorGame)

public:
    // Once: text entry i for category i; a category whose widget is missing
    // or no text box keeps its entry with the handle -1.
    void Init() override;
    // While active with a goods controller: frame, highlight, names, cursor.
    void DrawWidgets(FCanvas* Canvas) override;
};
