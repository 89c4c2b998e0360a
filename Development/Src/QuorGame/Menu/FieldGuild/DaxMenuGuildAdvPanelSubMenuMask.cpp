// The highlight over a reported adventure's row.
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildAdvPanelSubMenuMask.h"

#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildAdvCtrl.h"

IMPLEMENT_CLASS(UDaxMenuGuildAdvPanelSubMenuMask)

namespace
{
constexpr int32 MaskImage = 104;
// The panel's own copy of the mask's material.
constexpr int32 MaskMaterialSlot = 0;
} // namespace

void UDaxMenuGuildAdvPanelSubMenuMask::DrawWidgets(FCanvas* Canvas)
{
    const UDaxMenuGuildAdvCtrl* Ctrl = DaxMenuGuildAdv_FindCtrl();
    FPellMenuWidgetDraw Draw;
    if (!Ctrl || !PrepareWidget(MaskImage, 0, FLinearColor(1.0f, 1.0f, 1.0f, 1.0f), Draw))
        return;
    Draw.X = Ctrl->CursorRowPosition.X - Draw.Width * 0.5f;
    Draw.Y = Ctrl->CursorRowPosition.Y - Draw.Height * 0.5f;
    LastDrawnAt = {Draw.X, Draw.Y};
    DrawPreparedWidget(Canvas, Draw, MaskMaterialSlot);
}
