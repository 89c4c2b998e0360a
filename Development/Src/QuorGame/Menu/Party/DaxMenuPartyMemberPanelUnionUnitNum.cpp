// The member screen's count box.
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyMemberPanelUnionUnitNum.h"

#include "Development/Src/QuorGame/Battle/Party/PlayerUnion.h"
#include "Development/Src/QuorGame/Battle/Party/PlayerUnitParam.h"
#include "Development/Src/QuorGame/Battle/Party/SystemWork.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyTopPanelNow.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Platform/Core/Object/Class.h"

#include <iterator>

// Draws three rows of a maximum and a current count from values held in the panel, so the party
// data is queried on request and not on every frame. Init and RequestRefresh raise the refresh
// bit, and the next Draw of an active panel clears it and reads the counts before drawing. The
// texts need a scene, which may come with Init or later with AttachScene, so both try to make
// them.
IMPLEMENT_CLASS(UDaxMenuPartyMemberPanelUnionUnitNum)

void UDaxMenuPartyMemberPanelUnionUnitNum::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UDaxMenuPartyPanel::Init();
    m_Flags |= DAXMEMBERCOUNT_REFRESH;
    SetSkin(nullptr);
    MakeTexts();
}

void UDaxMenuPartyMemberPanelUnionUnitNum::AttachScene(UUIScene* InScene)
{
    UDaxMenuPartyPanel::AttachScene(InScene);
    MakeTexts();
}

void UDaxMenuPartyMemberPanelUnionUnitNum::MakeTexts()
{
    // The flag is raised only past this test, so a call without a scene leaves the work to a later
    // one.
    if (bTextsMade || !UIScene)
        return;
    bTextsMade = true;
    for (int32 I = 0; I < int32(std::size(DAXMEMBERCOUNT_TEXT_KEYS)); ++I)
        DaxPartyTopInfo_CreateTextAt(*this, I, DAXMEMBERCOUNT_TEXT_KEYS[I], UPellUIText::StaticClass());
}

void UDaxMenuPartyMemberPanelUnionUnitNum::Draw(FCanvas* Canvas)
{
    if (!IsActive())
        return;
    // A request made while the panel is inactive stays pending, because Draw returns before this
    // test.
    if (m_Flags & DAXMEMBERCOUNT_REFRESH)
    {
        // The trooper rows stay off: each refresh clears their option.
        m_Flags &= ~(DAXMEMBERCOUNT_REFRESH | DAXMEMBERCOUNT_TROOPERS);
        m_UnionMax = SystemWork_GetPartyUnionMax();
        m_UnionsFormed = PlayerUnion_GetEnableCount_without_Guest();
        m_LeaderMax = SystemWork_GetBattleLeaderCount();
        m_LeadersInUnions = PlayerUnion_GetLeaderUnitCountAll();
        m_PartyUnitMax = SystemWork_GetPartyUnitMax();
        m_PartyLeaders = PlayerUnit_GetLeaderUnitCount();
        m_BattleUnitMax = m_UnitsInUnions = m_TrooperMax = m_PartyTroopers = 0;
    }
    // The pairs follow the order of DAXMEMBERCOUNT_ROWS, maximum first, since the loop matches
    // them by index.
    const int32 Values[3][2] = {
        {m_UnionMax, m_UnionsFormed}, {m_LeaderMax, m_LeadersInUnions}, {m_PartyUnitMax, m_PartyLeaders}};
    for (size_t Row = 0; Row < std::size(DAXMEMBERCOUNT_ROWS); ++Row)
        DaxPartyTopCount_DrawRow(*this, Canvas, DAXMEMBERCOUNT_ROWS[Row], Values[Row][0], Values[Row][1]);
}
