// The save and load screen's key guidance.
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSaveLoadPanelKeySignal.h"

#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSaveLoadPanelKit.h"

IMPLEMENT_CLASS(UDaxMenuInfoSaveLoadPanelKeySignal)

namespace
{
// The text widget is its own anchor: the line sits at the panel's place.
constexpr int32 GUIDE_TEXT = 10;
} // namespace

void UDaxMenuInfoSaveLoadPanelKeySignal::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    DaxSaveLoadPanel_Start(*this);
    AddWidgetText(GUIDE_TEXT);
}

void UDaxMenuInfoSaveLoadPanelKeySignal::DrawWidgets(FCanvas* Canvas)
{
    // Summed up to itself the widget's place is nothing.
    const FVector2D Sum = GetWidgetPlace(FindChildWidget(GUIDE_TEXT), GUIDE_TEXT) - FVector2D(X, Y);
    DrawTextEntry(Canvas, 0, GUIDE_TEXT, -Sum.X, -Sum.Y);
}
