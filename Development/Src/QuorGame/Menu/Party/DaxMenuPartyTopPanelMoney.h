// The top screen's money panel: two images and the party's money, read
// afresh every frame.
#pragma once

#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyPanel.h"

// The panel's scene keys.
inline constexpr int32 DAXTOPMONEY_KEY_ROOT = 1;
inline constexpr int32 DAXTOPMONEY_KEY_PLATE = 2;
inline constexpr int32 DAXTOPMONEY_KEY_MARK = 3;
inline constexpr int32 DAXTOPMONEY_KEY_NUMBER = 4;

class UDaxMenuPartyTopPanelMoney : public UDaxMenuPartyPanel
{
    DECLARE_CLASS(UDaxMenuPartyTopPanelMoney, UDaxMenuPartyPanel, CLASS_Transient, QuorGame)

public:
    // While active: images 2 and 3, then the money of "t_party_common" (0
    // without its row).
    void Draw(FCanvas* Canvas) override;
};
