// The large unit-info screen's title: the unit status page or the command
// whose page is open, following the controller's state every tick. Drawn on
// layer 7 in the overlay pass.
#pragma once

#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyPanel.h"

inline constexpr uint8 DAXBIGTITLE_LAYER = 7;

// The title's label (sheet "word_menu_command") for the controller's state
// and flags: the status page in state 0, the command of states 1 to 4 (the
// equipment check or change by bit 0x100); null for any other state.
const TCHAR* DaxPartyBigTitle_Label(int32 State, uint32 Flags);

class UDaxMenuPartyUnitInfoBigPanelTitle : public UDaxMenuPartyPanel
{
    DECLARE_CLASS(UDaxMenuPartyUnitInfoBigPanelTitle, UDaxMenuPartyPanel, CLASS_Transient, QuorGame)

public:
    uint8 GetPanelLayer() const override { return DAXBIGTITLE_LAYER; }
    // Once: the overlay pass and the title "layer_unit_status" in text box
    // 357 (no text without it).
    void Init() override;
    // The frame's tick; unless closed, the title of the controller's state
    // (kept for a state without one, or without a controller).
    void Tick(float DeltaSeconds) override;
    // While active: the four images and the title.
    void DrawWidgets(FCanvas* Canvas) override;
};
