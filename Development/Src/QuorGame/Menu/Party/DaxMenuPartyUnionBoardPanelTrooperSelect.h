// The union board's trooper cards (nothing creates it): one card per visible
// entry of the controller's trooper list with the trooper's face, the
// must-join mark and the member badge, a cursor frame, the horizontal scroll
// bar, the sort key caption and four effects. It owns no list: every frame
// it reads the controller's list, cursor and state, and only clamps the
// controller's trooper cursor into the list.
#pragma once

#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyPanel.h"

// The trooper cards' scene keys.
inline constexpr int32 DAXBOARDTROOPS_KEY_ROOT = 338;
inline constexpr int32 DAXBOARDTROOPS_KEY_LIST = 342;
inline constexpr int32 DAXBOARDTROOPS_KEY_CURSOR = 343;
inline constexpr int32 DAXBOARDTROOPS_KEY_CARD = 345;
inline constexpr int32 DAXBOARDTROOPS_KEY_FACE = 346;
inline constexpr int32 DAXBOARDTROOPS_KEY_CAPTION = 347;
inline constexpr int32 DAXBOARDTROOPS_KEY_MARK = 348;
inline constexpr int32 DAXBOARDTROOPS_KEY_BADGE = 350;
inline constexpr int32 DAXBOARDTROOPS_KEY_DIGITS = 351;
inline constexpr int32 DAXBOARDTROOPS_KEY_SIGNAL = 358;
inline constexpr int32 DAXBOARDTROOPS_KEY_EMPTY = 177;
inline constexpr int32 DAXBOARDTROOPS_KEY_FRAMES[3] = {341, 340, 339};
// The effects' widgets by entry: the strip's two ends, the trooper focus
// and the union focus.
inline constexpr int32 DAXBOARDTROOPS_KEY_EFFECTS[4] = {363, 362, 377, 376};
// Text table: nothing, the caption, the empty-list message, six card captions.
inline constexpr int32 DAXBOARDTROOPS_TEXT_SIGNAL = 1;
inline constexpr int32 DAXBOARDTROOPS_TEXT_EMPTY = 2;
inline constexpr int32 DAXBOARDTROOPS_TEXT_CARDS = 3;
inline constexpr int32 DAXBOARDTROOPS_CARD_TEXTS = 6;
// The column the effect after the last card is authored at.
inline constexpr int32 DAXBOARDTROOPS_EFFECT_COLUMN = 5;

// The first visible entry of Count entries with V visible for Cursor, from
// the previous first entry.
int32 DaxPartyBoardTroops_FirstVisible(int32 First, int32 Cursor, int32 Count, int32 V);

class UDaxMenuPartyUnionBoardPanelTrooperSelect : public UDaxMenuPartyPanel
{
    DECLARE_CLASS(UDaxMenuPartyUnionBoardPanelTrooperSelect, UDaxMenuPartyPanel, CLASS_Transient, QuorGame)

public:
    // Once: the frame's opening, the caption, the messages, the effects.
    void Init() override;
    // While visible and with the controller: the cards and what goes with them.
    void Draw(FCanvas* Canvas) override;

    int32 m_FirstVisible = 0;
    // The text table's entries (index into the owned texts; -1 none).
    TArray<int32> m_Texts;

    int32 TextHandle(int32 I) const;
};
