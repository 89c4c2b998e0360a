// The small unit-info screen's background: one image on layer 7 in the
// small screen's scene.
#pragma once

#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyPanel.h"

inline constexpr uint8 DAXPARTYSMALLBG_LAYER = 7;
inline constexpr int32 DAXPARTYSMALLBG_IMAGE = 430;

class UDaxMenuPartyUnitInfoSmallPanelBg : public UDaxMenuPartyPanel
{
    DECLARE_CLASS(UDaxMenuPartyUnitInfoSmallPanelBg, UDaxMenuPartyPanel, CLASS_Transient, QuorGame)

public:
    uint8 GetPanelLayer() const override { return DAXPARTYSMALLBG_LAYER; }
    void DrawWidgets(FCanvas* Canvas) override { DrawImageWidget(Canvas, DAXPARTYSMALLBG_IMAGE); }
};
