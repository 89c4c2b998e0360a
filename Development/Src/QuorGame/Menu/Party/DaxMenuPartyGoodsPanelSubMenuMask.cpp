// The sub-menu mask, placed from the cursor's row alone so that it stays
// on the row while the panel animates.
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyGoodsPanelSubMenuMask.h"

#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyGoodsCtrl.h"

namespace
{
constexpr int32 MASK = 104;
} // namespace

IMPLEMENT_CLASS(UDaxMenuPartyGoodsPanelSubMenuMask)

void UDaxMenuPartyGoodsPanelSubMenuMask::DrawWidgets(FCanvas* Canvas)
{
    const auto* Ctrl = FindControllerAs<UDaxMenuPartyGoodsCtrl>();
    FPellMenuWidgetDraw Draw;
    if (!Ctrl || !PrepareWidget(MASK, GetRootKey(), FLinearColor(1.0f, 1.0f, 1.0f, 1.0f), Draw))
        return;
    const FVector2D Row = DaxPartyGoodsSubMenu_RowPoint(*Ctrl);
    Draw.X = Row.X - Draw.Width * 0.5f;
    Draw.Y = Row.Y - Draw.Height * 0.5f;
    DrawPreparedWidget(Canvas, Draw);
}
