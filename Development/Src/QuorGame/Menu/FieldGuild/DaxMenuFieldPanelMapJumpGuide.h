// The map-jump guide of the field HUD: the name of the place a map-jump
// volume leads to, dimmed until the player faces the volume. The field menu
// manager shows and hides it and hands it the destination every frame.
#pragma once

#include "Development/Src/QuorGame/Window/PellMenuScreen.h"

// Bit of GuideFlags.
inline constexpr int32 DAXMAPJUMP_FACING = 0x1;

// The menu scene of the panel ("ui_mapjump_01") and its widgets.
inline constexpr int32 DAXMAPJUMP_SCENE = 51;
inline constexpr int32 DAXMAPJUMP_FRAME_WIDGET = 1;
inline constexpr int32 DAXMAPJUMP_TEXT_WIDGET = 2;

class UDaxMenuFieldPanelMapJumpGuide : public UPellMenuScreenPanel
{
    DECLARE_CLASS(UDaxMenuFieldPanelMapJumpGuide, UPellMenuScreenPanel, CLASS_Transient, QuorGame)

public:
    // Once: kept through close-all, scene 51, text entry 0 on widget 2 with
    // the blank text.
    void Init() override;
    // "mapjump_Panel_start", "mapjump_Panel", "mapjump_Panel_end".
    FString GetPanelName() const override { return TEXT("mapjump"); }
    void BindPanelAnimations() { BindAnimations(); }
    // The general tick, the texts advanced; closed, the scene let go.
    void Tick(float DeltaSeconds) override;
    // The frame and the text; both dimmed while the player does not face
    // the volume.
    void DrawWidgets(FCanvas* Canvas) override;

    // Facing and the destination (an empty text becomes the blank text),
    // which text entry 0 shows whole at once.
    void SetGuide(bool bFacing, const FPellCodes& Text);
    bool IsFacing() const { return (GuideFlags & DAXMAPJUMP_FACING) != 0; }

    // Fields, in their order. OwnedTexts holds text entry 0.
    int32 GuideFlags = 0;
    FPellCodes DestinationText;
};
