// The union card's command drawer: rows squeezed toward the drawer's top
// edge while it opens, the chosen command highlighted (grey when the card
// counts it unavailable), refused commands' texts dimmed, and the shared
// menu cursor on the chosen row once the drawer is fully open.
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnionBoardPanelUnionInfo.h"

#include "Development/Src/QuorGame/Menu/Info/DaxMenuInfo.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnionBoardCtrl.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellUIList.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"

#include <algorithm>

// Draws the drawer's rows and then places the cursor, using the open fraction that Tick advances
// and the texts that SetCommandTexts filled earlier in the same Draw. Positions, heights and
// opacity all follow that one fraction, so highlight and labels unfold together. Two sets of flags
// are read: the panel's own decide the highlight's colour, the controller's decide the brightness
// of the labels.
void UDaxMenuPartyUnionBoardPanelUnionInfo::DrawCommandRows(FCanvas* Canvas, const UDaxMenuPartyUnionBoardCtrl& Ctrl,
                                                            float Lift)
{
    if (m_CommandOpen <= 0.0f)
        return;
    auto* List = Cast<UPellUIList>(FindChildWidget(DAXBOARDINFO_KEY_COMMAND_LIST));
    const UUIObject* Back = FindChildWidget(DAXBOARDINFO_KEY_LIST_BACK);
    if (!List || !Back)
        return;
    const float Top = GetWidgetPosition(DAXBOARDINFO_KEY_LIST_BACK).Y;
    // The row count is held to the commands listed, the rows the list widget has and the four
    // texts made, so the text entries of the name and labels are not drawn as commands.
    const int32 Rows = std::clamp(std::min(int32(Ctrl.m_CommandList.size()), List->m_RowCount), 0,
                                  DAXBOARDINFO_COMMAND_TEXTS);
    // Scales the distance from the drawer's top edge: with the top at 100 and the drawer half
    // open, a row at 180 is drawn at 140.
    auto Squeeze = [&](float Y) { return Top + (Y - Top) * m_CommandOpen; };
    const FLinearColor Window = GetColor();
    for (int32 J = 0; J < Rows; ++J)
    {
        if (J == Ctrl.m_CommandCursor)
        {
            FPellMenuWidgetDraw Draw;
            if (PrepareWidget(DAXBOARDINFO_KEY_HIGHLIGHT, GetRootKey(), FLinearColor(1.0f, 1.0f, 1.0f, 1.0f), Draw))
            {
                // The prepared position is already that of row 0, so just the difference between
                // the cells is added.
                const FVector2D Row = List->GetCellPosition(DAXBOARDINFO_KEY_HIGHLIGHT, 0, J) -
                                      List->GetCellPosition(DAXBOARDINFO_KEY_HIGHLIGHT, 0, 0);
                Draw.X += Row.X;
                Draw.Y = Squeeze(Draw.Y + Row.Y + Lift);
                Draw.Height *= m_CommandOpen;
                // A row past the flags of the last rebuild counts as unavailable.
                const bool bAvailable = J < int32(m_CommandEnabled.size()) && m_CommandEnabled[size_t(J)] != 0;
                if (!bAvailable)
                    Draw.Colour = FLinearColor(0.5f, 0.5f, 0.5f, 1.0f) * Window;
                // Faded after the grey has been chosen, because that assignment replaces the whole
                // colour, alpha included.
                Draw.Colour.A *= m_CommandOpen;
                DrawPreparedWidget(Canvas, Draw);
            }
        }
        if (!HasText(J))
            continue;
        const int32 Handle = OwnedTexts[size_t(J)].Handle;
        // The glyphs shrink vertically by the same fraction as the row spacing, which keeps the
        // lines from overlapping while the drawer opens.
        PellMessageManager::Get().SetTextGlyphScale(Handle, 1.0f, m_CommandOpen);
        const FVector2D Row = List->GetCellPosition(DAXBOARDINFO_KEY_COMMAND_TEXT, 0, J) -
                              List->GetCellPosition(DAXBOARDINFO_KEY_COMMAND_TEXT, 0, 0);
        const float Y = GetWidgetPosition(DAXBOARDINFO_KEY_COMMAND_TEXT).Y;
        const float Placed = Squeeze(Y + Row.Y + Lift);
        const bool bAllowed = J < int32(Ctrl.m_CommandEnabled.size()) && Ctrl.m_CommandEnabled[size_t(J)] != 0;
        const float K = bAllowed ? 1.0f : 0.25f;
        // The offset is measured from the widget's own position, so Y is taken off again after the
        // squeeze.
        DrawWidgetText(Canvas, J, Row.X, Placed - Y, FLinearColor(K, K, K, m_CommandOpen));
    }
}

// The cursor waits for a fully open drawer because its position is not squeezed; shown earlier, it
// would stand apart from the moving rows.
void UDaxMenuPartyUnionBoardPanelUnionInfo::DrawMenuCursor(const UDaxMenuPartyUnionBoardCtrl& Ctrl, float Lift)
{
    if (GetState() != PELLWINDOW_OPEN || m_CommandOpen < 1.0f || Ctrl.CurrentState != DAXPARTYBOARD_STATE_COMMANDS ||
        (Ctrl.m_BoardFlags & DAXPARTYBOARD_BROWSING))
        return;
    auto* List = Cast<UPellUIList>(FindChildWidget(DAXBOARDINFO_KEY_COMMAND_LIST));
    UDaxMenuInfo* Info = PellMenu_GetMenuInfo();
    // The cast just checks that the anchor widget exists and has the expected type; the position
    // is then read by key.
    if (!List || !Info || !Cast<UPellUIAnimPanel>(FindChildWidget(DAXBOARDINFO_KEY_CURSOR_POINT)))
        return;
    const FVector2D At = GetWidgetPosition(DAXBOARDINFO_KEY_CURSOR_POINT);
    const FVector2D Row = List->GetCellPosition(DAXBOARDINFO_KEY_CURSOR_POINT, 0, Ctrl.m_CommandCursor) -
                          List->GetCellPosition(DAXBOARDINFO_KEY_CURSOR_POINT, 0, 0);
    Info->ShowCursorAt(At.X + Row.X, At.Y + Row.Y + Lift);
}
