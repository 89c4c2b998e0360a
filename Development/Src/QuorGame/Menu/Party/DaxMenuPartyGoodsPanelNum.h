// The goods screen's count: how many weapons and shields (of 100) or
// accessories (of 50) the party holds, with its caption; re-read when the
// category changes or the item lists are rebuilt.
#pragma once

#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyPanel.h"

class UDaxMenuPartyGoodsPanelNum : public UDaxMenuPartyPanel
{
    DECLARE_CLASS(UDaxMenuPartyGoodsPanelNum, UDaxMenuPartyPanel, CLASS_Transient, QuorGame)

public:
    // Once: the caption at text 70 and the text between the numbers at 53.
    void Init() override;
    // While active with a goods controller: the cache refreshed, then the
    // frame, caption, held count, middle text and maximum.
    void Draw(FCanvas* Canvas) override;

    int32 m_CachedListGeneration = 0;
    int32 m_CachedCategory = 0;
    int32 m_HeldCount = 0;
    int32 m_MaxCount = 0;
    int32 CaptionText = -1;
    int32 MiddleText = -1;
};
