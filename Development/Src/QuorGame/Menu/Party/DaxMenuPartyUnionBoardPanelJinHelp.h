// The union board's formation help: the name and the description of the
// formation the controller shows last.
#pragma once

#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyPanel.h"

// The description of a "battle_jin_data" row (its "msg_battle_jin" row);
// the blank text without the row or its message.
FPellCodes DaxBoardJin_Help(int32 Formation);

class UDaxMenuPartyUnionBoardPanelJinHelp : public UDaxMenuPartyPanel
{
    DECLARE_CLASS(UDaxMenuPartyUnionBoardPanelJinHelp, UDaxMenuPartyPanel, CLASS_Transient, QuorGame)

public:
    // Once: the name and description texts, empty.
    void Init() override;
    // While active: the texts set again when the formation changed (with a
    // union board controller), then the frame and the two texts.
    void Draw(FCanvas* Canvas) override;

    // The formation to show; Force makes the next draw set the texts again
    // (-1, or -2 for the formation -1).
    void SetFormation(int32 Formation, int32 Force);

    // "battle_jin_data" row to show (negative: none) and the one whose texts
    // are shown.
    int32 m_Formation = 0;
    int32 m_AppliedFormation = 0;
    // Indices into OwnedTexts: the name, the description (-1: none).
    TArray<int32> m_Texts;
};
