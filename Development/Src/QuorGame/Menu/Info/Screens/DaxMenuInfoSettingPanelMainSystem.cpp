// The settings screen's system page.
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSettingPanelMain.h"

void UDaxMenuInfoSettingPanelMain::DrawSystemPage(FCanvas*, int32, int32&, const FVector2D&, const FVector2D&,
                                                  FVector2D&, int32& CursorWidget)
{
    CursorWidget = -1;
}

void UDaxMenuInfoSettingPanelMain::DrawPageScrollBar(FCanvas*, int32, int32, const FVector2D&)
{
}

void UDaxMenuInfoSettingPanelMain::AutoScrollPage(int32, int32)
{
}

