// The member screen's title bar: the party's members, or the dismissal of
// soldiers when the screen was opened from the guild menu.
#pragma once

#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyGoodsPanelTitle.h"

// The member title's label for the member controller's mode: 0
// "party_member", 1 "guilds_dismiss" in the full guild else
// "guild2_dismiss"; null (the text kept) for any other mode.
const TCHAR* DaxPartyMemberTitle_Label(int32 Mode, bool bFullGuild);

class UDaxMenuPartyMemberPanelTitle : public UDaxMenuPartyPanel
{
    DECLARE_CLASS(UDaxMenuPartyMemberPanelTitle, UDaxMenuPartyPanel, CLASS_Transient, QuorGame)

public:
    uint8 GetPanelLayer() const override { return DAXPARTYTITLE_LAYER; }
    void Init() override;
    void Draw(FCanvas* Canvas) override;
    // The frame's tick; until closed, the text follows the member
    // controller's mode.
    void Tick(float DeltaSeconds) override;
};
