// The large unit-info screen's title, set from the controller's state on
// every tick (also while opening or closing).
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoBigPanelTitle.h"

#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyGoodsPanelTitle.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoBigCtrl.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoBigPanelMenuCommand.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"

// Each Tick turns the controller's state and flags into a label and hands it to the title text
// that Init made; DrawWidgets only draws the result. The label choice is a free function that
// needs no panel.
IMPLEMENT_CLASS(UDaxMenuPartyUnitInfoBigPanelTitle)

namespace
{
constexpr int32 TITLE = 357;
// Drawn in this order.
constexpr int32 IMAGES[4] = {354, 353, 352, 356};
} // namespace

const TCHAR* DaxPartyBigTitle_Label(int32 State, uint32 Flags)
{
    // State 3 gives command 2, for example. The flags are passed on untouched, since the command
    // label may depend on them.
    if (State == DAXPARTYBIG_STATE_MAIN)
        return TEXT("layer_unit_status");
    // The pages of states 1 to 4 are those of commands 0 to 3.
    if (State >= DAXPARTYBIG_STATE_EQUIP && State <= DAXPARTYBIG_STATE_GOODS)
        return DaxPartyBigMenu_CommandLabel(State - DAXPARTYBIG_STATE_EQUIP, Flags);
    return nullptr;
}

void UDaxMenuPartyUnitInfoBigPanelTitle::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UDaxMenuPartyPanel::Init();
    SetOverlayPass(true);
    if (Cast<UPellUITextBox>(FindChildWidget(TITLE)))
        CreateWidgetLabelText(TITLE, PELLUI_LABEL_MenuCommand, TEXT("layer_unit_status"));
}

void UDaxMenuPartyUnitInfoBigPanelTitle::Tick(float DeltaSeconds)
{
    // The base tick runs first and even when closed, because it may change the window state that
    // is tested next.
    UDaxMenuPartyPanel::Tick(DeltaSeconds);
    if (GetState() == PELLWINDOW_CLOSED)
        return;
    const auto* Ctrl = FindControllerAs<UDaxMenuPartyUnitInfoBigCtrl>();
    if (!Ctrl)
        return;
    // A null label skips the call, so the last title stays up.
    if (const TCHAR* Label = DaxPartyBigTitle_Label(Ctrl->CurrentState, Ctrl->m_Flags))
        DaxPartyTitle_SetLabel(*this, Label);
}

void UDaxMenuPartyUnitInfoBigPanelTitle::DrawWidgets(FCanvas* Canvas)
{
    DaxPartyTitle_Draw(*this, Canvas, IMAGES);
}
