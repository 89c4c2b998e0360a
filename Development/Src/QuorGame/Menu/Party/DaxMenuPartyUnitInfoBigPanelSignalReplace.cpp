// The weapon-swap key guide: one text box, drawn as it was made.
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoBigPanelSignalReplace.h"

#include "Development/Src/QuorGame/Window/PellUIWidgets.h"

// Makes one guide text in Init and draws it by its index, 0, whenever DrawWidgets runs.
IMPLEMENT_CLASS(UDaxMenuPartyUnitInfoBigPanelSignalReplace)

namespace
{
constexpr int32 GUIDE = 114;
} // namespace

void UDaxMenuPartyUnitInfoBigPanelSignalReplace::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UDaxMenuPartyPanel::Init();
    if (Cast<UPellUITextBox>(FindChildWidget(GUIDE)))
        CreateWidgetLabelText(GUIDE, PELLUI_LABEL_MenuCommand, TEXT("ks_swap_equip_slot"));
}

void UDaxMenuPartyUnitInfoBigPanelSignalReplace::DrawWidgets(FCanvas* Canvas)
{
    // Init makes no text without its text box, so the list is tested for being empty before entry
    // 0 is read.
    if (!OwnedTexts.empty() && OwnedTexts[0].Handle >= 1)
        DrawWidgetText(Canvas, 0);
}
