// The controller of the union board. Least body: it hands the board back at
// its first tick to whoever opened it.
#pragma once

#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyScreenCtrl.h"

class UDaxMenuPartyUnionBoardCtrl : public UDaxMenuPartyScreenCtrl
{
    DECLARE_CLASS(UDaxMenuPartyUnionBoardCtrl, UDaxMenuPartyScreenCtrl, CLASS_Transient, QuorGame)

public:
    // Whether the menu was opened for the board alone, then the frame's.
    void CreatePanels() override;
    void Tick(float DeltaSeconds) override;

    uint8 m_bOpenedAlone = 0;
    bool bHandedBack = false;
};
