/*
 * Init and Draw hand their work to the party title helpers, giving them the label "mascot" and the
 * four image widgets of this panel.
 */
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyMascotPanelTitle.h"

IMPLEMENT_CLASS(UDaxMenuPartyMascotPanelTitle)

void UDaxMenuPartyMascotPanelTitle::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UDaxMenuPartyPanel::Init();
    DaxPartyTitle_Init(*this, TEXT("mascot"));
}

void UDaxMenuPartyMascotPanelTitle::Draw(FCanvas* Canvas)
{
    if (!IsActive())
        return;
    static const int32 Images[4] = {13, 12, 11, 6};
    DaxPartyTitle_Draw(*this, Canvas, Images);
}
