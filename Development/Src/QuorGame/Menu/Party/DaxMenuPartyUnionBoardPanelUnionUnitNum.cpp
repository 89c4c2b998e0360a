// The union board's count box.
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnionBoardPanelUnionUnitNum.h"

#include "Development/Src/QuorGame/Battle/Party/PlayerUnion.h"
#include "Development/Src/QuorGame/Battle/Party/SystemWork.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyTopPanelNow.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyTopPanelUnionUnitNum.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Platform/Core/Object/Class.h"

#include <iterator>

// Keeps four counts between draws and shows them as two rows, each a limit and a current value.
// Init raises the refresh flag, RequestRefresh raises it again, and the next active Draw reads the
// counts and clears it. The six texts need the scene, so Init and AttachScene both try to make
// them, and bTextsMade lets the first try with a scene win.
IMPLEMENT_CLASS(UDaxMenuPartyUnionBoardPanelUnionUnitNum)

namespace
{
// The two rows in drawing order.
constexpr FDaxTopCountRow GRows[2] = {
    {325, 2, 327, 1, 329, 0},
    {319, 5, 321, 4, 323, 3},
};
} // namespace

void UDaxMenuPartyUnionBoardPanelUnionUnitNum::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UDaxMenuPartyPanel::Init();
    m_Flags |= DAXBOARDCOUNT_REFRESH;
    MakeTexts();
}

void UDaxMenuPartyUnionBoardPanelUnionUnitNum::AttachScene(UUIScene* InScene)
{
    UDaxMenuPartyPanel::AttachScene(InScene);
    MakeTexts();
}

void UDaxMenuPartyUnionBoardPanelUnionUnitNum::MakeTexts()
{
    if (bTextsMade || !UIScene)
        return;
    bTextsMade = true;
    // The index is the entry number GRows refers to: entry 0 is widget 330, entry 5 is widget 320.
    for (int32 I = 0; I < int32(std::size(DAXBOARDCOUNT_TEXT_KEYS)); ++I)
        DaxPartyTopInfo_CreateTextAt(*this, I, DAXBOARDCOUNT_TEXT_KEYS[I], UPellUIText::StaticClass());
}

void UDaxMenuPartyUnionBoardPanelUnionUnitNum::Draw(FCanvas* Canvas)
{
    if (!IsActive())
        return;
    if (m_Flags & DAXBOARDCOUNT_REFRESH)
    {
        m_Flags &= ~DAXBOARDCOUNT_REFRESH;
        m_UnionMax = SystemWork_GetPartyUnionMax();
        m_UnionsFormed = PlayerUnion_GetEnableCount_without_Guest();
        m_LeaderMax = SystemWork_GetBattleLeaderCount();
        m_Leaders = PlayerUnion_GetLeaderUnitCountAll();
    }
    // The row order must follow GRows, unions then leaders, and each pair puts the limit first.
    const int32 Values[2][2] = {{m_UnionMax, m_UnionsFormed}, {m_LeaderMax, m_Leaders}};
    for (size_t Row = 0; Row < std::size(GRows); ++Row)
        DaxPartyTopCount_DrawRow(*this, Canvas, GRows[Row], Values[Row][0], Values[Row][1]);
}
