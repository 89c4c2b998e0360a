// The save and load screen's key guidance: one line of its scene at the
// panel's own place. The controller keeps it hidden.
#pragma once

#include "Development/Src/QuorGame/Window/PellMenuScreen.h"

class UDaxMenuInfoSaveLoadPanelKeySignal : public UPellMenuScreenPanel
{
    DECLARE_CLASS(UDaxMenuInfoSaveLoadPanelKeySignal, UPellMenuScreenPanel, CLASS_Transient, QuorGame)

public:
    // Once: the controller's scene and the guidance text.
    void Init() override;
    uint8 GetPanelLayer() const override { return 8; }
    FString GetPanelName() const override { return TEXT("ks"); }
    void DrawWidgets(FCanvas* Canvas) override;
};
