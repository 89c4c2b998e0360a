// The union board's title bar: four frame images and the name of what the
// board is doing, followed from the board controller's state every tick.
#pragma once

#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyGoodsPanelTitle.h"

// The board title's label ("word_menu_command") for the controller's state
// and flags word: null (the text kept) while the sort submenu is open (0x8)
// or for a state above 9; "layer_check_reserve_status" while the candidate
// browsing has the focus (0x10); else by state.
const TCHAR* DaxPartyBoardTitle_Label(uint8 State, int32 BoardFlags);

class UDaxMenuPartyUnionBoardPanelTitle : public UDaxMenuPartyPanel
{
    DECLARE_CLASS(UDaxMenuPartyUnionBoardPanelTitle, UDaxMenuPartyPanel, CLASS_Transient, QuorGame)

public:
    uint8 GetPanelLayer() const override { return DAXPARTYTITLE_LAYER; }
    void Init() override;
    void Draw(FCanvas* Canvas) override;
    // The frame's tick; until closed, the text follows the controller.
    void Tick(float DeltaSeconds) override;
};
