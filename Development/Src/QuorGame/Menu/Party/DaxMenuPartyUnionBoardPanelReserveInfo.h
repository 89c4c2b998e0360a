// The union board's candidate count plate: how many units the controller's
// candidate list holds and, while the board is browsed, the key signal;
// moved out of the way while the candidate list is open.
#pragma once

#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyPanel.h"

class UDaxMenuPartyUnionBoardCtrl;

// The count the plate shows: the candidates without the trailing
// leave-empty entry.
int32 DaxBoardReserve_Count(const TArray<int32>& Reserve);
// Whether the key signal shows: candidates (or troopers) to look at, the
// member list and the unit info closed, the plate at rest in place and the
// board in state 0, 1 or 3.
bool DaxBoardReserve_ShowsKeySignal(const UDaxMenuPartyUnionBoardCtrl& Board, float Blend);

class UDaxMenuPartyUnionBoardPanelReserveInfo : public UDaxMenuPartyPanel
{
    DECLARE_CLASS(UDaxMenuPartyUnionBoardPanelReserveInfo, UDaxMenuPartyPanel, CLASS_Transient, QuorGame)

public:
    // Once: the caption and key signal texts and the slide distance (from
    // the anchor 304 down to the anchor 313).
    void Init() override;
    // The frame's tick; until closed, the plate slides while the candidate
    // list is open (or showing again).
    void Tick(float DeltaSeconds) override;
    // While active with a union board controller: the plate, the caption,
    // the count and the key signal, moved by the slide.
    void Draw(FCanvas* Canvas) override;

    float m_SlideDistance = 0.0f;
    // 0 at rest in place, 1 moved.
    float m_Blend = 0.0f;
    // Indices into OwnedTexts: the caption, the key signal (-1: none).
    TArray<int32> m_Texts;
};
