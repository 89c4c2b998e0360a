// The member screen's trooper column: the member controller's trooper list
// as a scrolling column of plates with portraits, its cursor, scroll bar,
// count, sort key text and four effects. No screen opens it; the member
// controller keeps its trooper list empty, so it shows the empty state.
#pragma once

#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyPanel.h"

inline constexpr int32 DAXMEMBERTROOPER_KEY_ROOT = 338;
inline constexpr int32 DAXMEMBERTROOPER_KEY_LIST = 342;
inline constexpr int32 DAXMEMBERTROOPER_KEY_CURSOR = 343;
inline constexpr int32 DAXMEMBERTROOPER_KEY_PLATE = 345;
inline constexpr int32 DAXMEMBERTROOPER_KEY_PORTRAIT = 346;
inline constexpr int32 DAXMEMBERTROOPER_KEY_COUNT = 372;
// Text entries.
inline constexpr int32 DAXMEMBERTROOPER_TEXT_EMPTY = 0;
inline constexpr int32 DAXMEMBERTROOPER_TEXT_CAPTION = 1;
inline constexpr int32 DAXMEMBERTROOPER_TEXT_SORT = 2;

class UDaxMenuPartyMemberPanelTrooperList : public UDaxMenuPartyPanel
{
    DECLARE_CLASS(UDaxMenuPartyMemberPanelTrooperList, UDaxMenuPartyPanel, CLASS_Transient, QuorGame)

public:
    // The frame's opening, then the three texts and four effects once the
    // scene is there.
    void Init() override;
    void AttachScene(UUIScene* InScene) override;
    // While visible and the member controller is there: the frame images,
    // the rows (the controller's trooper cursor pulled into its list), the
    // scroll bar, the texts, the count and the effects.
    void Draw(FCanvas* Canvas) override;

    // Nothing is kept between frames; the request only marks the panel.
    void RequestRefresh() { m_Flags |= 0x1; }
    uint32 m_Flags = 0;
    // Index of the trooper in the top row.
    int32 m_FirstShown = 0;

private:
    void MakeTexts();
    bool bTextsMade = false;
};
