// The mascot's listed skills, one name a row, with the cursor's row lit and
// the shared menu cursor at it; a caption in place of an empty list.
#pragma once

#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyPanel.h"

// Bit of the flags word: the skill names wait to be copied into the rows.
inline constexpr uint32 DAXMASCOTSKILLS_COPY_NAMES = 0x1;
// Row texts made for the list (all on the name widget).
inline constexpr int32 DAXMASCOTSKILLS_ROW_TEXTS = 10;

class UDaxMenuPartyMascotPanelSkillList : public UDaxMenuPartyPanel
{
    DECLARE_CLASS(UDaxMenuPartyMascotPanelSkillList, UDaxMenuPartyPanel, CLASS_Transient, QuorGame)

public:
    // Once: the empty caption from its widget, ten row texts "unknown".
    void Init() override;
    // While active and the controller is there: the names copied once, the
    // frame, the rows (or the caption, the cursor then back to 0) and, while
    // open, the shared cursor at the cursor's row when that row is listed.
    void Draw(FCanvas* Canvas) override;

    uint32 Flags = 0;
    // Entry 0 the caption, 1..10 the rows (-1 for a widget the scene lacks).
    TArray<int32> Texts;
};
