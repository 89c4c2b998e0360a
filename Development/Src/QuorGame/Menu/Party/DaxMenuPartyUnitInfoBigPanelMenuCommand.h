// The large unit-info screen's command menu: the controller's commands in a
// frame that follows their number, the cursor bar on the chosen one, the
// disabled ones dimmed and, in the controller's top state, the shared menu
// cursor. The controller decides the commands; the panel only shows them.
#pragma once

#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyPanel.h"

class UDaxMenuPartyUnitInfoBigCtrl;

// Command rows that carry a text.
inline constexpr int32 DAXBIGMENU_TEXTS = 5;

// The label (sheet "word_menu_command") of command kind Kind: the equipment
// check or change by bit 0x100 of Flags, the style, skill and item commands;
// null for another kind.
const TCHAR* DaxPartyBigMenu_CommandLabel(int32 Kind, uint32 Flags);

// The frame of Count command rows: the middle's scale and the bottom's
// shift. Four rows keep the frame as authored; otherwise the rows take
// Count x Pitch - 16, over a middle of MiddleHeight.
struct FDaxBigMenuFrame
{
    float Scale = 1.0f;
    float Offset = 0.0f;
};
FDaxBigMenuFrame DaxPartyBigMenu_Frame(int32 Count, float Pitch, float MiddleHeight);

// The controller's shown unit (its unit list at the current position) when
// it is a row of "t_unit_param"; -1 for a position outside the list or a
// unit without a row.
int32 DaxPartyBig_ShownUnitRow(const UDaxMenuPartyUnitInfoBigCtrl& Ctrl);

class UDaxMenuPartyUnitInfoBigPanelMenuCommand : public UDaxMenuPartyPanel
{
    DECLARE_CLASS(UDaxMenuPartyUnitInfoBigPanelMenuCommand, UDaxMenuPartyPanel, CLASS_Transient, QuorGame)

public:
    // Once: five blank command texts at text box 264 (none without it).
    void Init() override;
    // While active with its controller: the texts again when the command
    // version changed; with a valid shown unit the frame, the rows and the
    // cursor.
    void DrawWidgets(FCanvas* Canvas) override;

    // The controller's command version the texts were set for.
    int32 m_CachedCommandVersion = 0;

private:
    void SetCommandTexts(const UDaxMenuPartyUnitInfoBigCtrl& Ctrl);
};
