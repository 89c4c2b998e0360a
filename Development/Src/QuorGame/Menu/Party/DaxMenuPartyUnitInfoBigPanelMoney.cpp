// The unit-info money panel: the shown unit's money read afresh every frame.
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoBigPanelMoney.h"

#include "Development/Src/QuorGame/Battle/Common/BattleRecords.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoBigCtrl.h"

IMPLEMENT_CLASS(UDaxMenuPartyUnitInfoBigPanelMoney)

namespace
{
constexpr int32 PLATE = 346, MARK = 347, NUMBER = 348;
// Unit 0 shows nothing: its open or close animation ends at the next tick.
constexpr float RUN_OUT = 10000.0f;
} // namespace

void UDaxMenuPartyUnitInfoBigPanelMoney::Draw(FCanvas* Canvas)
{
    if (!IsActive())
        return;
    const auto* Ctrl = FindControllerAs<UDaxMenuPartyUnitInfoBigCtrl>();
    if (!Ctrl)
        return;
    const int32 Unit = Ctrl->GetPositionUnit();
    const auto* Row = BattleRecord_FindRow<const FUnitParamRow>(PLANDTID_t_unit_param, Unit);
    if (!Row)
        return;
    if (Unit == 0)
    {
        StateTimer = DelayTimer = RUN_OUT;
        return;
    }
    DrawImageWidget(Canvas, PLATE);
    DrawImageWidget(Canvas, MARK);
    DrawBitmapFontNumber(Canvas, NUMBER, Row->km_money);
}
