#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuFieldPanelCollectionCount.h"

#include "Development/Src/QuorGame/Field/Manager/QuorField.h"
#include "Development/Src/QuorGame/Field/Player/QuorPlayerController.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"

IMPLEMENT_CLASS(UDaxMenuFieldPanelCollectionCount)

namespace
{
// One digit of a bitmap-font widget at its place moved ShiftX to the right,
// in its colour times the window's; nothing at an alpha of 0 or below.
void _DrawDigit(UPellGeneralWindow& Window, FCanvas* Canvas, int32 Id, int32 Digit, float ShiftX)
{
    const auto* Number = Cast<UPellUIBitmapFont>(Window.FindChildWidget(Id));
    if (!Canvas || !Number)
        return;
    const FLinearColor Colour = Number->GetColor() * Window.Color;
    if (Colour.A <= 0.0f)
        return;
    const FVector2D At = PellMenuScreen_WidgetPlace(Window, Number, DAXCOUNT_ANCHOR);
    Number->DrawNumber(Canvas, At.X + ShiftX, At.Y, Digit, Number->m_Align, Colour.R, Colour.G, Colour.B,
                       Colour.A, -1, false, true);
}
} // namespace

void UDaxMenuFieldPanelCollectionCount::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UPellMenuScreenPanel::Init();
    if (UPellMenuManager* Menus = UPellMenuManager::GetInstance())
        UIScene = Menus->GetUIScene(DAXCOUNT_SCENE);
}

int32 UDaxMenuFieldPanelCollectionCount::ReadGatherCount()
{
    const auto* Player =
        GQuorField ? Cast<AQuorPlayerController>(GQuorField->GetPlayerController()) : nullptr;
    return Player ? Player->GetGatherCount() : 1;
}

void UDaxMenuFieldPanelCollectionCount::DrawWidgets(FCanvas* Canvas)
{
    const int32 Count = ReadGatherCount();
    DrawWidget(Canvas, DAXCOUNT_WIDGET_BACK, DAXCOUNT_ANCHOR);
    if (Count < 10)
        _DrawDigit(*this, Canvas, DAXCOUNT_WIDGET_ONE_DIGIT, Count, 0.0f);
    else
    {
        // The manager keeps the count at 99 or less: two digits at most.
        _DrawDigit(*this, Canvas, DAXCOUNT_WIDGET_TWO_DIGITS, Count % 10, 0.0f);
        _DrawDigit(*this, Canvas, DAXCOUNT_WIDGET_TWO_DIGITS, Count / 10, -DAXCOUNT_TENS_SHIFT);
    }
    DrawWidget(Canvas, DAXCOUNT_WIDGET_FRONT, DAXCOUNT_ANCHOR);
}
