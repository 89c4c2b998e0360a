// The union board's candidate row: the board controller's reserve list as a
// paged row of plates with faces, the cursor marker (warning red when the
// unit under it cannot be placed), in placement the union's members with
// their slot numbers, the must-join marks and the leave-empty choice; the
// scroll bar, the sort and status key texts and two effects under it.
#pragma once

#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyPanel.h"

inline constexpr int32 DAXBOARDRESERVE_KEY_ROOT = 144;
inline constexpr int32 DAXBOARDRESERVE_KEY_LIST = 145;
inline constexpr int32 DAXBOARDRESERVE_KEY_PLATE = 147;
inline constexpr int32 DAXBOARDRESERVE_KEY_FACE = 148;
inline constexpr int32 DAXBOARDRESERVE_KEY_MEMBER_MARK = 103;
inline constexpr int32 DAXBOARDRESERVE_KEY_SLOT_NUMBER = 104;
inline constexpr int32 DAXBOARDRESERVE_KEY_MUST_JOIN = 247;
inline constexpr int32 DAXBOARDRESERVE_KEY_CURSOR = 204;
inline constexpr int32 DAXBOARDRESERVE_KEY_EFFECT_FIRST = 210;
inline constexpr int32 DAXBOARDRESERVE_KEY_EFFECT_LAST = 211;
// Text entries (entry 0 stays empty).
inline constexpr int32 DAXBOARDRESERVE_TEXT_SORT = 1;
inline constexpr int32 DAXBOARDRESERVE_TEXT_STATUS = 2;
inline constexpr int32 DAXBOARDRESERVE_TEXT_EMPTY_LIST = 3;
inline constexpr int32 DAXBOARDRESERVE_TEXT_EMPTY_CHOICE = 4; // 4 .. 9 by shown position
inline constexpr int32 DAXBOARDRESERVE_EMPTY_CHOICE_TEXTS = 6;
// Bit of m_Flags.
inline constexpr uint32 DAXBOARDRESERVE_REFRESH = 0x1;

// The first shown entry that keeps Cursor on a page of PageSize entries of a
// list of Count, from the first shown entry First: 0 at the first entry, the
// last page at the last one, else moved only as far as the cursor left the
// page.
int32 DaxPartyBoardReserve_FirstShown(int32 First, int32 Cursor, int32 Count, int32 PageSize);

class UDaxMenuPartyUnionBoardPanelReserveSelect : public UDaxMenuPartyPanel
{
    DECLARE_CLASS(UDaxMenuPartyUnionBoardPanelReserveSelect, UDaxMenuPartyPanel, CLASS_Transient, QuorGame)

public:
    // The frame's opening, then the texts and the two effects once the
    // scene is there.
    void Init() override;
    void AttachScene(UUIScene* InScene) override;
    // While active and the board controller is there (else the effects are
    // switched off): the row, the scroll bar, the key texts and the effects.
    // The controller's reserve cursor is pulled into its list.
    void Draw(FCanvas* Canvas) override;

    // The lists changed; the row is read anew every frame anyway.
    void RequestRefresh() { m_Flags |= DAXBOARDRESERVE_REFRESH; }
    uint32 m_Flags = 0;
    // Index of the first shown candidate.
    int32 m_FirstShown = 0;

private:
    void MakeTexts();
    bool bTextsMade = false;
};
