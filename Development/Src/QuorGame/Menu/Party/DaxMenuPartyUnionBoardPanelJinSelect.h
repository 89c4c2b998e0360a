// The union board's formation list: the controller's formations by name,
// the cursor's row barred, gliding so that the cursor stays in view, rows
// fading at the list's upper and lower edges, a scroll bar and, while open
// and the member list is not shown, the shared menu cursor at the cursor's
// row.
#pragma once

#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyPanel.h"

// Texts of the list: the names of the rows drawn, in turn.
inline constexpr int32 DAXBOARDJIN_TEXTS = 11;

// The name of a "battle_jin_data" row (its "word_battle_jin" row); the
// blank text without the row or its word.
FPellCodes DaxBoardJin_Name(int32 Formation);

class UDaxMenuPartyUnionBoardPanelJinSelect : public UDaxMenuPartyPanel
{
    DECLARE_CLASS(UDaxMenuPartyUnionBoardPanelJinSelect, UDaxMenuPartyPanel, CLASS_Transient, QuorGame)

public:
    uint8 GetPanelLayer() const override { return 6; }
    // Once: layer 6, the eleven row texts and the fade band from the root's
    // height.
    void Init() override;
    // The frame's tick; the scroll glides to its target.
    void Tick(float DeltaSeconds) override;
    // While active with a union board controller: the frame, the cursor
    // clamped and written back, the rows, the scroll bar and the shared
    // cursor.
    void Draw(FCanvas* Canvas) override;

    int32 m_TopRow = 0;
    float m_Scroll = 0.0f;
    float m_ScrollTarget = 0.0f;
    // Below the window's y: upper limit, upper fade end, lower fade start,
    // lower limit.
    float m_Band[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    // Indices into OwnedTexts (-1: none).
    TArray<int32> m_Texts;
};
