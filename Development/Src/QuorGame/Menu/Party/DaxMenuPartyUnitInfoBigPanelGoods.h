// The large unit-info screen's goods panel: the shown unit's carried items
// as rows (icon, name, count), the cursor row barred and the shared menu
// cursor on it while the controller is in its items state; empty for unit 0.
#pragma once

#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyPanel.h"
#include "Development/Src/QuorGame/Window/PellTextCodes.h"

class UTexture2D;

// Text entries of the panel: 0 none, 1 to 11 the names of rows 0 to 10,
// 12 the line for a unit that carries nothing, 13 the caption.
inline constexpr int32 DAXBIGGOODS_TEXT_ROWS = 11;
inline constexpr int32 DAXBIGGOODS_TEXT_EMPTY = 12;
inline constexpr int32 DAXBIGGOODS_TEXT_CAPTION = 13;
inline constexpr int32 DAXBIGGOODS_TEXT_ENTRIES = 14;

// The name and icon number of an item key of the five item sheets; false
// (blank name, no icon) for another sheet or a missing item row. A missing
// or negative name row, or an empty string, leaves the blank name.
bool DaxBigGoods_LookItem(int32 Key, FPellCodes& OutName, int32& OutIcon);

class UDaxMenuPartyUnitInfoBigPanelGoods : public UDaxMenuPartyPanel
{
    DECLARE_CLASS(UDaxMenuPartyUnitInfoBigPanelGoods, UDaxMenuPartyPanel, CLASS_Transient, QuorGame)

public:
    // Once: the eleven row names, the empty line and the caption.
    void Init() override;
    // While active with a controller: the rows rebuilt for a new unit or
    // after Invalidate; nothing for unit 0 (its animations run out); the
    // frame, the rows, the empty line, the caption and, while open in the
    // items state, the shared cursor on the cursor row.
    void Draw(FCanvas* Canvas) override;

    // The next frame rebuilds what it shows from the controller.
    void Invalidate() { m_CachedUnitIndex = -1; }

    // Row m's icon (null: the widget's own).
    UTexture2D* GetRowIcon(int32 Row) const;
    // The text table's index of entry E, -1 when it was not made.
    int32 GetTextIndex(int32 Entry) const;

    int32 m_CurrentUnitIndex = 0;
    int32 m_CachedUnitIndex = 0;

private:
    void Rebuild(const class UDaxMenuPartyUnitInfoBigCtrl& Ctrl);

    // Entry number to the text table's index (-1 none).
    TArray<int32> TextEntries;
};
