// The employment screen's key hint: the unit-status key opens the unit's
// status ("ks_check_unit_status").
#pragma once

#include "Development/Src/QuorGame/Window/PellMenuScreen.h"

class UDaxMenuGuildEmployPanelKeySignal : public UPellMenuScreenPanel
{
    DECLARE_CLASS(UDaxMenuGuildEmployPanelKeySignal, UPellMenuScreenPanel, CLASS_Transient, QuorGame)

public:
    // Once: the controller's scene, texts on text box 114 and widget 180.
    void Init() override;
    void AttachScene(UUIScene* InScene) override;
    FString GetPanelName() const override { return TEXT("ks"); }
    // Both texts below anchor 113, while the controller exists.
    void DrawWidgets(FCanvas* Canvas) override;

private:
    void CreateTexts();
};
