// The union board's trooper count: a caption and the number of trooper
// candidates, slid down into view while the trooper cards are on screen or
// the first two places of a union are being chosen (no screen opens it).
#pragma once

#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyPanel.h"

// Widgets of the panel in scene 39 (root 367).
inline constexpr int32 DAXBOARDTROOPER_ROOT = 367;
inline constexpr int32 DAXBOARDTROOPER_IMAGE = 368;
inline constexpr int32 DAXBOARDTROOPER_CAPTION = 371;
inline constexpr int32 DAXBOARDTROOPER_COUNT = 372;
// Where the panel rests once slid in, against the root.
inline constexpr int32 DAXBOARDTROOPER_SLID = 375;
// Slide per second, as a share of the distance.
inline constexpr float DAXBOARDTROOPER_SLIDE_RATE = 8.0f;

class UDaxMenuPartyUnionBoardCtrl;

// The trooper candidates counted: a trailing leave-empty entry (-1) is not
// a candidate.
int32 DaxBoardTrooper_Count(const TArray<int32>& Troopers);

class UDaxMenuPartyUnionBoardPanelTrooperInfo : public UDaxMenuPartyPanel
{
    DECLARE_CLASS(UDaxMenuPartyUnionBoardPanelTrooperInfo, UDaxMenuPartyPanel, CLASS_Transient, QuorGame)

public:
    // Once: the scene, the caption of widget 371, the slide distance.
    void Init() override;
    // The slide toward the open trooper cards, or the first two places of
    // the union, else back up; the scene let go once closed.
    void Tick(float DeltaSeconds) override;
    // The plate, the caption and the count, moved down by the slide.
    void Draw(FCanvas* Canvas) override;

    // Whether the panel slides in this frame.
    bool WantsIn(const UDaxMenuPartyUnionBoardCtrl& Ctrl) const;

    float m_Slide = 0.0f;
    float m_SlideDistance = 0.0f;
    // The caption's text entry; -1 without its widget.
    int32 m_CaptionText = -1;
};
