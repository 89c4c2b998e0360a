// The member screen's count box: the unions formed against the most the
// party may form, the leaders standing in unions against the leaders allowed
// in battle, and the party's leaders against the most units the party may
// hold; a count at its maximum is drawn in the full colour. The counts are
// read at the first frame after Init and after each refresh request.
#pragma once

#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyTopPanelUnionUnitNum.h"

inline constexpr int32 DAXMEMBERCOUNT_KEY_ROOT = 135;
// Bits of the flags word: a refresh request, the trooper rows (never set).
inline constexpr uint32 DAXMEMBERCOUNT_REFRESH = 0x1;
inline constexpr uint32 DAXMEMBERCOUNT_TROOPERS = 0x2;
// The text widgets of entries 0 to 14, each from its own label.
inline constexpr int32 DAXMEMBERCOUNT_TEXT_KEYS[15] = {142, 90,  139, 97,  137, 136, 331, 333,
                                                       335, 146, 148, 150, 151, 156, 158};
// The unions, battle leaders and party units rows, in drawing order.
inline constexpr FDaxTopCountRow DAXMEMBERCOUNT_ROWS[3] = {
    {101, 2, 140, 1, 141, 0},
    {102, 5, 94, 4, 138, 3},
    {159, 11, 149, 10, 147, 9},
};

class UDaxMenuPartyMemberPanelUnionUnitNum : public UDaxMenuPartyPanel
{
    DECLARE_CLASS(UDaxMenuPartyMemberPanelUnionUnitNum, UDaxMenuPartyPanel, CLASS_Transient, QuorGame)

public:
    // The frame's opening, the refresh request, no skin, then the fifteen
    // texts once the scene is there.
    void Init() override;
    void AttachScene(UUIScene* InScene) override;
    // While active: a pending refresh reads the counts again; then the rows.
    void Draw(FCanvas* Canvas) override;
    // The counts are read again at the next draw.
    void RequestRefresh() { m_Flags |= DAXMEMBERCOUNT_REFRESH; }

    uint32 m_Flags = DAXMEMBERCOUNT_REFRESH;
    int32 m_UnionMax = 0;
    int32 m_UnionsFormed = 0;
    int32 m_LeaderMax = 0;
    int32 m_LeadersInUnions = 0;
    int32 m_BattleUnitMax = 0; // trooper rows only
    int32 m_UnitsInUnions = 0; // trooper rows only
    int32 m_PartyUnitMax = 0;
    int32 m_PartyLeaders = 0;
    int32 m_TrooperMax = 0;    // trooper rows only
    int32 m_PartyTroopers = 0; // trooper rows only

private:
    void MakeTexts();
    bool bTextsMade = false;
};
