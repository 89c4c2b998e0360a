// The employment screen's party money, read every frame.
#pragma once

#include "Development/Src/QuorGame/Window/PellMenuScreen.h"

class UDaxMenuGuildEmployPanelMoney : public UPellMenuScreenPanel
{
    DECLARE_CLASS(UDaxMenuGuildEmployPanelMoney, UPellMenuScreenPanel, CLASS_Transient, QuorGame)

public:
    // Once: the controller's scene; no texts.
    void Init() override;
    FString GetPanelName() const override { return TEXT("money"); }
    // Images 2 and 3 below anchor 1, then the money with number widget 4.
    void DrawWidgets(FCanvas* Canvas) override;
};
