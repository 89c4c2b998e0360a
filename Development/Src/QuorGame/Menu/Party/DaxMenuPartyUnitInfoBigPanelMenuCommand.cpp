// The command menu of the large unit-info screen, drawn from the
// controller's command list every frame; its texts follow the list's
// version.
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoBigPanelMenuCommand.h"

#include "Development/Src/QuorGame/Menu/Info/DaxMenuInfo.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoBigCtrl.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellSheetRows.h"
#include "Development/Src/QuorGame/Window/PellUIList.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"

#include <algorithm>

// Shows the controller's commands as rows of text in a frame whose height follows their number.
// Init makes a fixed set of texts once; DrawWidgets reads the controller afresh on each call and
// has SetCommandTexts rewrite the texts when the command version differs from the cached one. A
// row number indexes the command kinds, the enabled flags and OwnedTexts alike, so the three must
// keep the same order. Row places and the frame's size come from the list's cell offsets, with
// fixed measures where a widget is missing.
IMPLEMENT_CLASS(UDaxMenuPartyUnitInfoBigPanelMenuCommand)

namespace
{
constexpr int32 FRAME_BOTTOM = 256, FRAME_MIDDLE = 257, FRAME_TOP = 258, LIST = 259, CURSOR_POINT = 260,
                CURSOR_BAR = 262, COMMAND_TEXT = 264;
// The frame as authored holds four rows.
constexpr int32 AUTHORED_ROWS = 4;
// Row distance for a panel without its list; DEFAULT_MIDDLE likewise serves when the middle image
// is missing.
constexpr float DEFAULT_PITCH = 24.0f;
constexpr float DEFAULT_MIDDLE = 128.0f;
constexpr float FRAME_TRIM = 16.0f;
const FLinearColor DIMMED(0.25f, 0.25f, 0.25f, 1.0f);
const FLinearColor WHITE(1.0f, 1.0f, 1.0f, 1.0f);

// How far row Row of the list lies below its first row, for the item Key;
// without the list the rows stand Pitch apart.
FVector2D RowShift(UPellUIList* List, int32 Key, int32 Row, float Pitch = DEFAULT_PITCH)
{
    // Row 3 without a list lies 3 x 24 = 72 lower.
    if (!List)
        return FVector2D(0.0f, Pitch * float(Row));
    // The difference to row 0 is returned, so row 0 gives zero and its widget stays at its own
    // place.
    const FVector2D At = List->GetCellOffset(Key, 0, Row);
    const FVector2D First = List->GetCellOffset(Key, 0, 0);
    return FVector2D(At.X - First.X, At.Y - First.Y);
}
} // namespace

const TCHAR* DaxPartyBigMenu_CommandLabel(int32 Kind, uint32 Flags)
{
    switch (Kind)
    {
        case DAXPARTYBIG_CMD_EQUIP:
            // The flag is read when the texts are set, not per frame, so a change of it shows once
            // the command version moves too.
            return (Flags & DAXPARTYBIG_CAN_CHANGE) ? TEXT("cmd_change_equip") : TEXT("cmd_check_equip");
        case DAXPARTYBIG_CMD_STYLE:
            return TEXT("cmd_change_eqstyle");
        case DAXPARTYBIG_CMD_SKILL:
            return TEXT("cmd_check_skill");
        case DAXPARTYBIG_CMD_GOODS:
            return TEXT("cmd_check_item");
        default:
            return nullptr;
    }
}

FDaxBigMenuFrame DaxPartyBigMenu_Frame(int32 Count, float Pitch, float MiddleHeight)
{
    FDaxBigMenuFrame Frame;
    // The formula below would not give the authored size back: 4 x 24 - 16 = 80 against a middle
    // of 128.
    if (Count == AUTHORED_ROWS)
        return Frame;
    // Three rows at pitch 24 over a middle of 128 take 72 - 16 = 56: the scale becomes 56 / 128 =
    // 0.4375 and the bottom shifts by 56 - 128 = -72.
    const float Rows = float(Count) * Pitch - FRAME_TRIM;
    // A middle of no height stays unscaled (it draws nothing either way).
    Frame.Scale = MiddleHeight != 0.0f ? Rows / MiddleHeight : 1.0f;
    Frame.Offset = Rows - MiddleHeight;
    return Frame;
}

int32 DaxPartyBig_ShownUnitRow(const UDaxMenuPartyUnitInfoBigCtrl& Ctrl)
{
    // The position belongs to the controller class, not to the one passed in, so it is checked
    // against this controller's unit list before it serves as an index.
    const int32 Position = UDaxMenuPartyUnitInfoBigCtrl::GetCurrentPosition();
    if (Position < 0 || size_t(Position) >= Ctrl.m_UnitIndices.size())
        return -1;
    const int32 Unit = Ctrl.m_UnitIndices[size_t(Position)];
    if (Unit < 0 || Unit >= PellSheet_RowCount(QuorPlanSheet::t_unit_param) ||
        !PellSheet_FindRow(QuorPlanSheet::t_unit_param, Unit, 1))
        return -1;
    return Unit;
}

void UDaxMenuPartyUnitInfoBigPanelMenuCommand::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UDaxMenuPartyPanel::Init();
    if (!Cast<UPellUITextBox>(FindChildWidget(COMMAND_TEXT)))
        return;
    // The index a new text gets must equal its row, because SetCommandTexts and DrawWidgets pick
    // from OwnedTexts by row.
    for (int32 Row = 0; Row < DAXBIGMENU_TEXTS; ++Row)
        if (CreateWidgetLabelText(COMMAND_TEXT, PELLUI_LABEL_MenuCommand, TEXT("cmd_check_equip")) != Row)
            return; // the table is the rows' alone
    // No label shows until the first draw sets the commands'.
    for (const FOwnedText& Entry : OwnedTexts)
        if (Entry.Handle > 0)
            PellMessageManager::Get().SetTextString(Entry.Handle, PellMenuScreen_BlankText());
}

void UDaxMenuPartyUnitInfoBigPanelMenuCommand::SetCommandTexts(const UDaxMenuPartyUnitInfoBigCtrl& Ctrl)
{
    // Stored before the rows are gone through, so a row skipped below is not tried again until the
    // version changes.
    m_CachedCommandVersion = Ctrl.m_CommandVersion;
    const size_t Count = std::min(Ctrl.m_CommandKinds.size(), OwnedTexts.size());
    for (size_t Row = 0; Row < Count; ++Row)
    {
        const TCHAR* Label = DaxPartyBigMenu_CommandLabel(Ctrl.m_CommandKinds[Row], Ctrl.m_Flags);
        const int32 Handle = OwnedTexts[Row].Handle;
        // A kind without a label, or a row without a text handle, keeps what it had.
        if (!Label || Handle < 1)
            continue;
        // The sheet's string as stored, even an empty one; the blank text
        // for a label the sheet lacks.
        FPellCodes Text;
        if (!PellWindow_FindSheetText(QuorPlanSheet::word_menu_command, FString(Label), Text))
            Text = PellMenuScreen_BlankText();
        PellMessageManager::Get().SetTextString(Handle, Text);
    }
}

void UDaxMenuPartyUnitInfoBigPanelMenuCommand::DrawWidgets(FCanvas* Canvas)
{
    const auto* Ctrl = FindControllerAs<UDaxMenuPartyUnitInfoBigCtrl>();
    if (!Ctrl)
        return;
    // Done before the unit test, so the texts keep up even while no valid unit is shown.
    if (Ctrl->m_CommandVersion != m_CachedCommandVersion)
        SetCommandTexts(*Ctrl);
    if (DaxPartyBig_ShownUnitRow(*Ctrl) < 0)
        return;

    const int32 Count = int32(Ctrl->m_CommandKinds.size());
    auto* List = Cast<UPellUIList>(FindChildWidget(LIST));
    const UUIObject* Middle = Cast<UPellUIImage>(FindChildWidget(FRAME_MIDDLE));
    float Pitch = DEFAULT_PITCH;
    if (List)
        Pitch = RowShift(List, CURSOR_BAR, 1).Y;
    const FDaxBigMenuFrame Frame =
        DaxPartyBigMenu_Frame(Count, Pitch, Middle ? Middle->GetHeight() : DEFAULT_MIDDLE);

    const int32 Root = GetRootKey();
    FPellMenuWidgetDraw Draw;
    DrawImageWidget(Canvas, FRAME_TOP);
    // The height changes between preparing and drawing, so the scale applies to this one draw and
    // not to the widget itself.
    if (PrepareWidget(FRAME_MIDDLE, Root, WHITE, Draw))
    {
        Draw.Height *= Frame.Scale;
        DrawPreparedWidget(Canvas, Draw);
    }
    DrawImageWidgetWithTexture(Canvas, FRAME_BOTTOM, nullptr, 0.0f, Frame.Offset);

    for (int32 Row = 0; Row < Count; ++Row)
    {
        // The bar is drawn first so that the text lies over it, and ahead of the text checks, so a
        // cursor on a row without a text still gets its bar.
        if (Row == Ctrl->m_CommandCursor)
        {
            const FVector2D Shift = RowShift(List, CURSOR_BAR, Row);
            DrawImageWidgetWithTexture(Canvas, CURSOR_BAR, nullptr, Shift.X, Shift.Y);
        }
        if (Row >= DAXBIGMENU_TEXTS || size_t(Row) >= OwnedTexts.size() || OwnedTexts[size_t(Row)].Handle < 1)
            continue;
        // A row past the enabled flags counts as disabled.
        const bool bEnabled =
            size_t(Row) < Ctrl->m_CommandEnabled.size() && Ctrl->m_CommandEnabled[size_t(Row)] != 0;
        const FVector2D Shift = RowShift(List, COMMAND_TEXT, Row);
        DrawWidgetText(Canvas, Row, Shift.X, Shift.Y, bEnabled ? WHITE : DIMMED);
    }

    // The shared cursor needs the open window and the top state; the bar above is drawn without
    // either condition.
    if (GetState() != PELLWINDOW_OPEN || Ctrl->CurrentState != DAXPARTYBIG_STATE_MAIN)
        return;
    const UUIObject* Point = Cast<UPellUIAnimPanel>(FindChildWidget(CURSOR_POINT));
    UDaxMenuInfo* Info = PellMenu_GetMenuInfo();
    if (!Point || !Info)
        return;
    const FVector2D At = GetWidgetPosition(CURSOR_POINT);
    const FVector2D Shift = RowShift(List, CURSOR_POINT, Ctrl->m_CommandCursor);
    // The point's own position values count once more, as the screen has it.
    Info->ShowCursorAt(At.X + Shift.X + Point->Position.X, At.Y + Shift.Y + Point->Position.Y);
}
