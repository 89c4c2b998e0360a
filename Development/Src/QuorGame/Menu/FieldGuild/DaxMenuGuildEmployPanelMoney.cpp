// The employment screen's money panel.
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildEmployPanelMoney.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildEmployCtrl.h"

// Draws the party money over two images, asking DaxGuildEmploy_GetMoney again at each draw, so a
// payment shows without a refresh request; Init only marks the panel set up and takes the
// controller's scene if one is found.
IMPLEMENT_CLASS(UDaxMenuGuildEmployPanelMoney)

namespace
{
constexpr int32 ANCHOR = 1;
constexpr int32 MONEY_NUMBER = 4;
} // namespace

void UDaxMenuGuildEmployPanelMoney::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UPellMenuScreenPanel::Init();
    if (UDaxMenuGuildEmployCtrl* Ctrl = DaxGuildEmploy_FindCtrl())
        UIScene = Ctrl->GetUIScene();
}

void UDaxMenuGuildEmployPanelMoney::DrawWidgets(FCanvas* Canvas)
{
    DrawWidget(Canvas, 2, ANCHOR);
    DrawWidget(Canvas, 3, ANCHOR);
    DrawWidgetNumber(Canvas, MONEY_NUMBER, ANCHOR, DaxGuildEmploy_GetMoney());
}
