// The quest screen's list: the current tab's quests, one row each with a
// state icon and the title, the cursor's row barred and the shared menu
// cursor at it, gliding so that the cursor stays in view, with rows fading
// at the list's edges and a scroll bar.
#pragma once

#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyPanel.h"

// Title texts made for the list rows.
inline constexpr int32 DAXQUESTLIST_TITLE_TEXTS = 1001;

// The first row in view that keeps cursor C visible among N quests with R
// rows in view, from the previous first row Top.
int32 DaxQuestList_TopRow(int32 Top, int32 C, int32 N, int32 R);

class UDaxMenuPartyQuestPanelQuestList : public UDaxMenuPartyPanel
{
    DECLARE_CLASS(UDaxMenuPartyQuestPanelQuestList, UDaxMenuPartyPanel, CLASS_Transient, QuorGame)

public:
    // Once: the empty-tab text, the title texts ("unknown"), the fade band
    // from the list area's height.
    void Init() override;
    // While active with its controller: titles for a new tab, the frame,
    // the rows (or the empty-tab text, the cursor then 0), the scroll bar,
    // and while open the shared cursor at the cursor's row inside the band.
    void Draw(FCanvas* Canvas) override;
    // The frame's tick; the scroll offset glides to its target.
    void Tick(float DeltaSeconds) override;

    bool bBuilt = false; // titles made for no tab yet
    int32 BuiltTab = -1;
    int32 TopRow = 0;
    float ScrollOffset = 0.0f;
    float ScrollTarget = 0.0f;
    float ClipTop = 0.0f;
    float FadeTop = 0.0f;
    float FadeBottom = 0.0f;
    float ClipBottom = 0.0f;
    // Entry 0 the empty-tab text, k + 1 the title of row k (-1 for a widget
    // the scene lacks).
    TArray<int32> Texts;
};
