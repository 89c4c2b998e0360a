// The sort submenu's background: one image of the sort scene on layer 9,
// under the submenu on layer 10.
#pragma once

#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyPanel.h"

inline constexpr uint8 DAXPARTYSORTBG_LAYER = 9;
inline constexpr int32 DAXPARTYSORTBG_IMAGE = 16;

class UDaxMenuPartyEtcPanelSubMenuSortBg : public UDaxMenuPartyPanel
{
    DECLARE_CLASS(UDaxMenuPartyEtcPanelSubMenuSortBg, UDaxMenuPartyPanel, CLASS_Transient, QuorGame)

public:
    // Once: the panel frame's, with the sort scene of the menu manager.
    void Init() override;
    void Close() override { SetState(PELLWINDOW_CLOSING); }
    // The image while visible, placed from the top of the scene.
    void Draw(FCanvas* Canvas) override;
    uint8 GetPanelLayer() const override { return DAXPARTYSORTBG_LAYER; }
};
