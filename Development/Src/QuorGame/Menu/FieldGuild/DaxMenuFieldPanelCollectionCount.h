// The collection count: how many gathers the player has left, one or two
// digits, shown by the field menu while gathering is enabled on a dungeon map.
#pragma once

#include "Development/Src/QuorGame/Window/PellMenuScreen.h"

// Menu scene "ui_drill_01" and its widgets, in drawing order.
inline constexpr int32 DAXCOUNT_SCENE = 48;
// The panel's root: the shown layer's panel, under which the widgets stand.
inline constexpr int32 DAXCOUNT_ANCHOR = 41;
inline constexpr int32 DAXCOUNT_WIDGET_BACK = 21;
inline constexpr int32 DAXCOUNT_WIDGET_ONE_DIGIT = 11;  // a count below 10
inline constexpr int32 DAXCOUNT_WIDGET_TWO_DIGITS = 20; // each digit of a count of 10 or more
inline constexpr int32 DAXCOUNT_WIDGET_FRONT = 1;
// The tens digit stands this far left of the ones digit.
inline constexpr float DAXCOUNT_TENS_SHIFT = 16.0f;

class UDaxMenuFieldPanelCollectionCount : public UPellMenuScreenPanel
{
    DECLARE_CLASS(UDaxMenuFieldPanelCollectionCount, UPellMenuScreenPanel, CLASS_Transient, QuorGame)

public:
    // Once: kept through close-all, removed once closed, scene 48.
    void Init() override;
    // Opening, white, the layers "drill_Panel_start", "drill_Panel" and
    // "drill_Panel_end".
    void BindPanelAnimations() { BindAnimations(); }
    FString GetPanelName() const override { return TEXT("drill"); }
    // While active: widget 21, the count's digits, widget 1.
    void DrawWidgets(FCanvas* Canvas) override;

    // The gather count of the field's player controller; 1 without a field
    // manager or controller.
    static int32 ReadGatherCount();
};
