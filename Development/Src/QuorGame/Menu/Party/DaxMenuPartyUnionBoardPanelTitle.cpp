/*
 * Keeps the board's title text in step with the controller: each tick turns its state and flags
 * into a label key, and a null key leaves the last text standing, while drawing only shows the
 * frame images and the current text.
 */
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnionBoardPanelTitle.h"

#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnionBoardCtrl.h"

#include <iterator>

IMPLEMENT_CLASS(UDaxMenuPartyUnionBoardPanelTitle)

namespace
{
// By state 0 to 9.
const TCHAR* const GStateLabels[] = {
    TEXT("union_board"),
    TEXT("union_board"),
    TEXT("cmd_check_union_member"),
    TEXT("layer_select_formation"),
    TEXT("layer_set_unit"),
    TEXT("union_board"),
    TEXT("union_board"),
    TEXT("layer_sort_union"),
    TEXT("union_board"),
    TEXT("union_board"),
};
} // namespace

const TCHAR* DaxPartyBoardTitle_Label(uint8 State, int32 BoardFlags)
{
    // Tested before browsing so that it wins: flags 0x18 give null, not the reserve status label.
    if (BoardFlags & DAXPARTYBOARD_SORT_OPEN)
        return nullptr;
    if (BoardFlags & DAXPARTYBOARD_BROWSING)
        return TEXT("layer_check_reserve_status");
    // State is unsigned, so the size test alone bounds the index: 9 reads the last entry, 10 gives
    // null.
    return State < std::size(GStateLabels) ? GStateLabels[State] : nullptr;
}

void UDaxMenuPartyUnionBoardPanelTitle::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UDaxMenuPartyPanel::Init();
    // This label stands until a tick finds the controller and a label for its state.
    DaxPartyTitle_Init(*this, TEXT("union_board"));
}

void UDaxMenuPartyUnionBoardPanelTitle::Draw(FCanvas* Canvas)
{
    if (!IsActive())
        return;
    static const int32 Images[4] = {4, 3, 2, 6};
    DaxPartyTitle_Draw(*this, Canvas, Images);
}

void UDaxMenuPartyUnionBoardPanelTitle::Tick(float DeltaSeconds)
{
    UDaxMenuPartyPanel::Tick(DeltaSeconds);
    if (GetState() == PELLWINDOW_CLOSED)
        return;
    const auto* Board = FindControllerAs<UDaxMenuPartyUnionBoardCtrl>();
    if (!Board)
        return;
    if (const TCHAR* Label = DaxPartyBoardTitle_Label(Board->CurrentState, Board->m_BoardFlags))
        DaxPartyTitle_SetLabel(*this, Label);
}
