// The character message panel: the message followed through the sheets when
// the shown unit changes or the panel was invalidated.
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoBigPanelUnitTxt.h"

#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoBigCtrl.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoBigPanelStyleChange.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoBigPanelUnitClass.h"

IMPLEMENT_CLASS(UDaxMenuPartyUnitInfoBigPanelUnitTxt)

namespace
{
constexpr int32 FIXED[] = {431, 430, 429};
constexpr int32 MESSAGE = 433;
} // namespace

void UDaxMenuPartyUnitInfoBigPanelUnitTxt::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UDaxMenuPartyPanel::Init();
    DaxBigPanel_MakeText(*this, 0, MESSAGE, TEXT("unknown"));
}

void UDaxMenuPartyUnitInfoBigPanelUnitTxt::Draw(FCanvas* Canvas)
{
    if (!IsActive() || !Canvas)
        return;
    // Without a controller the text built last stays.
    if (const auto* Ctrl = FindControllerAs<UDaxMenuPartyUnitInfoBigCtrl>())
    {
        const int32 Unit = Ctrl->GetPositionUnit();
        if (Unit != m_CachedUnitIndex)
        {
            m_CachedUnitIndex = Unit;
            DaxBigPanel_SetText(*this, 0, DaxBigUnit_CharaMessage(Unit));
        }
    }
    for (int32 Key : FIXED)
        DrawImageWidget(Canvas, Key);
    DrawWidgetText(Canvas, 0);
}
