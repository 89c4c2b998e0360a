// The top screen's money panel.
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyTopPanelMoney.h"

#include "Development/Src/QuorGame/Battle/Party/PartyData.h"

// Keeps no copy of the money: each active Draw looks up the common row again, so a changed amount
// shows without a refresh request, and a missing row gives 0.
IMPLEMENT_CLASS(UDaxMenuPartyTopPanelMoney)

void UDaxMenuPartyTopPanelMoney::Draw(FCanvas* Canvas)
{
    if (!IsActive())
        return;
    const FPartyCommonRow* Common = PartyData_Common();
    const int32 Money = Common ? int32(Common->km_party_money) : 0;
    DrawImageWidget(Canvas, DAXTOPMONEY_KEY_PLATE);
    DrawImageWidget(Canvas, DAXTOPMONEY_KEY_MARK);
    DrawBitmapFontNumber(Canvas, DAXTOPMONEY_KEY_NUMBER, Money);
}
