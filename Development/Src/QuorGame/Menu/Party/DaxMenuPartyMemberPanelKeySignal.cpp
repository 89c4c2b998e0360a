/*
 * Binds the shared key-signal steps to this panel: creation and drawing both ask for the member
 * variant, so the two use the same entry.
 */
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyMemberPanelKeySignal.h"

IMPLEMENT_CLASS(UDaxMenuPartyMemberPanelKeySignal)

void UDaxMenuPartyMemberPanelKeySignal::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UDaxMenuPartyPanel::Init();
    DaxPartyKeySignal_Init(*this, DaxPartyKeySignal_Variant(DAXPARTYKS_MEMBER));
}

void UDaxMenuPartyMemberPanelKeySignal::DrawWidgets(FCanvas* Canvas)
{
    DaxPartyKeySignal_Draw(*this, Canvas, DaxPartyKeySignal_Variant(DAXPARTYKS_MEMBER));
}
