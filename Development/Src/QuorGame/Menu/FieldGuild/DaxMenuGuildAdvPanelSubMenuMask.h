// The highlight over the cursor row while a reported adventure waits for
// its effects: one image centred on the row place the list panel writes.
#pragma once

#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildAdvScenePanel.h"

inline constexpr uint8 DAXGUILDADV_MASK_LAYER = 6;

class UDaxMenuGuildAdvPanelSubMenuMask : public UDaxMenuGuildAdvScenePanel
{
    DECLARE_CLASS(UDaxMenuGuildAdvPanelSubMenuMask, UPellMenuScreenPanel, CLASS_Transient, QuorGame)

public:
    uint8 GetPanelLayer() const override { return DAXGUILDADV_MASK_LAYER; }
    FString GetPanelName() const override { return TEXT("submenu_mask"); }
    void BindPanelAnimations() { BindAnimations(); }
    void DrawWidgets(FCanvas* Canvas) override;

    // Where the mask image was last drawn (its top left).
    FVector2D LastDrawnAt{0.0f, 0.0f};
};
