// The collection chain: a short pop-up of the field that counts up to the
// chain number of a gather, holds it for half a second and closes itself.
// Nobody keeps its window id; once closed the window manager removes it.
#pragma once

#include "Development/Src/QuorGame/Window/PellMenuScreen.h"

// Menu scene "ui_chain_01" and its widgets.
inline constexpr int32 DAXCHAIN_SCENE = 47;
// The panel's root: the shown layer's panel, under which the widgets stand.
inline constexpr int32 DAXCHAIN_ANCHOR = 31;
inline constexpr int32 DAXCHAIN_WIDGET_NUMBER = 0; // bitmap-font number
inline constexpr int32 DAXCHAIN_WIDGET_IMAGE = 1;  // drawn after the number
inline constexpr int32 DAXCHAIN_WIDGET_BURST = 5;  // template and place of the burst effect
// Counting speed (numbers a second) and the hold at the final number.
inline constexpr float DAXCHAIN_COUNT_RATE = 50.0f;
inline constexpr float DAXCHAIN_HOLD_SECONDS = 0.5f;
// BurstFlags: play the burst effect once at the next draw.
inline constexpr int32 DAXCHAIN_BURST = 0x1;

class UDaxMenuFieldPanelCollectionChain : public UPellMenuScreenPanel
{
    DECLARE_CLASS(UDaxMenuFieldPanelCollectionChain, UPellMenuScreenPanel, CLASS_Transient, QuorGame)

public:
    // Once: kept through close-all, removed once closed, scene 47.
    void Init() override;
    // Opening, white, the layers "chain_Panel_start", "chain_Panel" and
    // "chain_Panel_end".
    void BindPanelAnimations() { BindAnimations(); }
    FString GetPanelName() const override { return TEXT("chain"); }
    // Counts up at 50 a second; once open at the number, holds 0.5 s and
    // closes. Closed: the scene is let go.
    void Tick(float DeltaSeconds) override;
    // While active: the burst effect when asked, the number, widget 1.
    void DrawWidgets(FCanvas* Canvas) override;

    void SetChainCount(int32 Count) { ChainCount = Count; }

    // Fields, in their order.
    int32 ChainCount = 0;
    float ShownCount = 0.0f;
    int32 BurstFlags = 0;
    float HoldTime = 0.0f;
};
