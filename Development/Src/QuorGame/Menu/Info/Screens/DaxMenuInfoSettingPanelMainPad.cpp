// The settings screen's pad page.
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSettingPanelMain.h"

void UDaxMenuInfoSettingPanelMain::DrawPadPage(FCanvas*, int32, int32&, const FVector2D&, const FVector2D&,
                                                  FVector2D&, int32& CursorWidget)
{
    CursorWidget = -1;
}

