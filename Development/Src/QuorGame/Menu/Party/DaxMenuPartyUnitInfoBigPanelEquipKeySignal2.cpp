// The sort key guide of the item choice: one text box, drawn as it was made.
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoBigPanelEquipKeySignal2.h"

#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoBigCtrl.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"

// Makes one guide text at start-up and draws it while the panel is active and its controller can
// be found.
IMPLEMENT_CLASS(UDaxMenuPartyUnitInfoBigPanelEquipKeySignal2)

namespace
{
constexpr int32 GUIDE = 117;
} // namespace

void UDaxMenuPartyUnitInfoBigPanelEquipKeySignal2::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UDaxMenuPartyPanel::Init();
    if (Cast<UPellUITextBox>(FindChildWidget(GUIDE)))
        GuideText = CreateWidgetLabelText(GUIDE, 0, TEXT("ks_sort_item"));
}

void UDaxMenuPartyUnitInfoBigPanelEquipKeySignal2::Draw(FCanvas* Canvas)
{
    if (!IsActive() || !FindControllerAs<UDaxMenuPartyUnitInfoBigCtrl>())
        return;
    // GuideText stays -1 when widget 117 is not a text box; the range is tested before the handle
    // is read, so that value never indexes OwnedTexts.
    if (GuideText < 0 || size_t(GuideText) >= OwnedTexts.size() || OwnedTexts[size_t(GuideText)].Handle < 1)
        return;
    DrawWidgetText(Canvas, GuideText);
}
