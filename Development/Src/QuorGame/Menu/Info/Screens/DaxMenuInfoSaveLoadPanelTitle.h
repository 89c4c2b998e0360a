// The save and load screen's title: "load" or "save" after the
// controller's mode, over its frame.
#pragma once

#include "Development/Src/QuorGame/Window/PellMenuScreen.h"

class UDaxMenuInfoSaveLoadPanelTitle : public UPellMenuScreenPanel
{
    DECLARE_CLASS(UDaxMenuInfoSaveLoadPanelTitle, UPellMenuScreenPanel, CLASS_Transient, QuorGame)

public:
    // Once: as every panel, drawn in the overlay pass, the title text.
    void Init() override;
    uint8 GetPanelLayer() const override { return 7; }
    FString GetPanelName() const override { return TEXT("save_hierarchy"); }
    // The title set from the mode every frame, the frame, then the title.
    void DrawWidgets(FCanvas* Canvas) override;
};
