// The goods screen's item sub-menu: "equip" and "discard" beside the list
// row under the cursor, a command the item does not allow darkened, the
// highlight and the shared menu cursor on the controller's command cursor.
#pragma once

#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyPanel.h"

class UDaxMenuPartyGoodsCtrl;

// Where the sub-menu stands from the cursor's row.
inline constexpr float DAXGOODSSUB_ANCHOR_X = 50.0f;
inline constexpr float DAXGOODSSUB_ANCHOR_Y = 40.0f;

// Whether command Entry (0 equip, 1 discard) is allowed by the goods
// controller's flags: equip by bit 0x1 or 0x4, discard by 0x2.
bool DaxPartyGoodsSubMenu_IsEnabled(int32 Entry, int32 Flags);
// The panel offset plus the cursor's row position.
FVector2D DaxPartyGoodsSubMenu_RowPoint(const UDaxMenuPartyGoodsCtrl& Ctrl);

class UDaxMenuPartyGoodsPanelSubMenuEquip : public UDaxMenuPartyPanel
{
    DECLARE_CLASS(UDaxMenuPartyGoodsPanelSubMenuEquip, UDaxMenuPartyPanel, CLASS_Transient, QuorGame)

public:
    // Once: texts 0 "eq_cmd_equip" and 1 "eq_cmd_discard", both from text
    // box 83; none without it.
    void Init() override;
    // While active with a goods controller: the frame, the highlight on the
    // command cursor's row, the two names and, once open, the cursor.
    void DrawWidgets(FCanvas* Canvas) override;

private:
    // Row Row's shift in list 78 for the list child named like widget Key.
    FVector2D RowShift(int32 Key, int32 Row);
};
