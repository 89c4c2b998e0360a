// The save and load screen's page numbers: the current page of the slot
// list and the page count, and while a slot is picked the two effects that
// mark a previous and a next page.
#pragma once

#include "Development/Src/QuorGame/Window/PellMenuScreen.h"

class UDaxMenuInfoSaveLoadPanelPage : public UPellMenuScreenPanel
{
    DECLARE_CLASS(UDaxMenuInfoSaveLoadPanelPage, UPellMenuScreenPanel, CLASS_Transient, QuorGame)

public:
    // Once: the controller's scene, both captions, both page effects.
    void Init() override;
    uint8 GetPanelLayer() const override { return 8; }
    FString GetPanelName() const override { return TEXT("page"); }
    // Both effects off, then (while active) the copies and the drawing.
    void Draw(FCanvas* Canvas) override;
    void DrawWidgets(FCanvas* Canvas) override;

    int32 m_CurrentPage = 0; // from 1
    int32 m_PageCount = 0;
    bool m_bSlotSelect = false;
};
