// The quest screen's log: one log page of the selected quest at a time in a
// text box, marks and effects for the pages before and after it, and an end
// mark on the last page.
#pragma once

#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyPanel.h"
#include "Development/Src/QuorGame/Window/PellTextCodes.h"

struct FDaxQuestRecord;

// A log page's text: the message of Label in the message resource Resource
// of the log package ("QUEST_LOG_01" with the language suffix); empty when
// the resource or the label is missing.
FPellCodes DaxQuest_LoadPageText(const FString& Resource, const FString& Label);

class UDaxMenuPartyQuestPanelLog : public UDaxMenuPartyPanel
{
    DECLARE_CLASS(UDaxMenuPartyQuestPanelLog, UDaxMenuPartyPanel, CLASS_Transient, QuorGame)

public:
    // Once: the body text box (blank), the three marks, the two effects.
    void Init() override;
    // Effects off; while active: the page texts rebuilt for a new tab or
    // quest, the body set for a new page, then the frame, the body, the
    // marks and the effects of the pages around the shown one.
    void Draw(FCanvas* Canvas) override;

    int32 GetPageCount() const { return int32(PageTexts.size()); }

    bool bBuilt = false; // built for no tab and no quest yet
    int32 BuiltTab = -1;
    int32 BuiltQuest = -1;
    int32 ShownPage = -1;
    TArray<FPellCodes> PageTexts;
    // The text entries of the body and of the earlier, later and end marks
    // (-1 for a widget the scene lacks).
    int32 BodyText = -1;
    int32 EarlierText = -1;
    int32 LaterText = -1;
    int32 EndText = -1;

private:
    void Rebuild(int32 Tab, int32 Quest, const FDaxQuestRecord* Record);
};
