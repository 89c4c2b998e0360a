/*
 * Sets up the quest title once through the shared party title helpers and draws it with four image
 * widgets while the panel is active.
 */
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyQuestPanelTitle.h"

IMPLEMENT_CLASS(UDaxMenuPartyQuestPanelTitle)

void UDaxMenuPartyQuestPanelTitle::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UDaxMenuPartyPanel::Init();
    DaxPartyTitle_Init(*this, TEXT("quest"));
}

void UDaxMenuPartyQuestPanelTitle::Draw(FCanvas* Canvas)
{
    if (!IsActive())
        return;
    static const int32 Images[4] = {4, 3, 2, 6};
    DaxPartyTitle_Draw(*this, Canvas, Images);
}
