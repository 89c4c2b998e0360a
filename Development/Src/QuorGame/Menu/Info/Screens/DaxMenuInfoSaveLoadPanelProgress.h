// The save and load screen's progress report: the controller's message
// line, a gauge filling with its rate, the work and data-check effects and
// a short flash once the gauge is full. Drawn 250 units below the layout.
#pragma once

#include "Development/Src/QuorGame/Window/PellMenuScreen.h"

// m_Flags bits.
inline constexpr uint32 DAXSAVEPROGRESS_LABEL = 1u << 0;
inline constexpr uint32 DAXSAVEPROGRESS_GAUGE = 1u << 1;
inline constexpr uint32 DAXSAVEPROGRESS_WORK_EFFECT = 1u << 2;
inline constexpr uint32 DAXSAVEPROGRESS_CHECK_EFFECT = 1u << 3;
// What the panel draws below the layout, and where the data-check effect
// stands from the panel's origin.
inline constexpr float DAXSAVEPROGRESS_DROP = 250.0f;
inline constexpr float DAXSAVEPROGRESS_CHECK_X = -450.0f;
inline constexpr float DAXSAVEPROGRESS_CHECK_Y = 280.0f;

// The flash's alpha factor at timer T: sin(T x pi), within 0..1.
float DaxSaveProgress_FlashPulse(float T);

class UDaxMenuInfoSaveLoadPanelProgress : public UPellMenuScreenPanel
{
    DECLARE_CLASS(UDaxMenuInfoSaveLoadPanelProgress, UPellMenuScreenPanel, CLASS_Transient, QuorGame)

public:
    // Once: the controller's scene, the message text, both effects.
    void Init() override;
    uint8 GetPanelLayer() const override { return 8; }
    FString GetPanelName() const override { return TEXT("progress"); }
    // Both effects off, then (while active) the frame's copies and drawing.
    void Draw(FCanvas* Canvas) override;
    void DrawWidgets(FCanvas* Canvas) override;

    uint32 m_Flags = 0;
    FString m_Label;
    float m_Rate = 0.0f;
    float m_FlashTime = 0.0f;

private:
    // The controller's flags, label, rate and timer copied; the text
    // replaced when the label bit or the label (in any case) changed.
    void CopyFromCtrl();
};
