// The goods item sub-menu, placed every frame from the cursor's row that the
// item list panel writes into the controller.
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyGoodsPanelSubMenuEquip.h"

#include "Development/Src/QuorGame/Menu/Info/DaxMenuInfo.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyGoodsCtrl.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellUIList.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"

// Draws the two item commands beside the list row under the cursor and puts the shared menu cursor
// on the chosen one. Each frame starts from the row position held in the controller, adds a fixed
// anchor, and then adds the list's row spacing for the second command. The command number is
// shared by the label table, OwnedTexts, the enable test and the controller's command cursor, so
// their order has to agree.
IMPLEMENT_CLASS(UDaxMenuPartyGoodsPanelSubMenuEquip)

namespace
{
constexpr int32 FRAME[] = {77, 76, 75};
constexpr int32 LIST = 78, CURSOR_POINT = 79, HIGHLIGHT = 81, TEXT_BOX = 83;
const TCHAR* const GLabels[] = {TEXT("eq_cmd_equip"), TEXT("eq_cmd_discard")};
const FLinearColor GDisabled(0.25f, 0.25f, 0.25f, 1.0f);
const FLinearColor GWhite(1.0f, 1.0f, 1.0f, 1.0f);
} // namespace

bool DaxPartyGoodsSubMenu_IsEnabled(int32 Entry, int32 Flags)
{
    // Either bit is enough: flags 0x4 alone light up equip and leave discard dark, while 0x2 alone
    // does the reverse.
    if (Entry == 0)
        return (Flags & (DAXPARTYGOODS_CAN_EQUIP | DAXPARTYGOODS_FITS_OTHER)) != 0;
    if (Entry == 1)
        return (Flags & DAXPARTYGOODS_CAN_DISCARD) != 0;
    return false;
}

FVector2D DaxPartyGoodsSubMenu_RowPoint(const UDaxMenuPartyGoodsCtrl& Ctrl)
{
    return FVector2D(Ctrl.m_PanelOffset[0] + Ctrl.m_CursorRowPos[0], Ctrl.m_PanelOffset[1] + Ctrl.m_CursorRowPos[1]);
}

void UDaxMenuPartyGoodsPanelSubMenuEquip::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UDaxMenuPartyPanel::Init();
    if (!Cast<UPellUITextBox>(FindChildWidget(TEXT_BOX)))
        return;
    // Both texts are made in the same box and would lie on top of each other; DrawWidgets
    // separates them with RowShift.
    for (const TCHAR* Label : GLabels)
        CreateWidgetLabelText(TEXT_BOX, 0, Label);
}

FVector2D UDaxMenuPartyGoodsPanelSubMenuEquip::RowShift(int32 Key, int32 Row)
{
    auto* List = Cast<UPellUIList>(FindChildWidget(LIST));
    const UUIObject* Child = FindChildWidget(Key);
    if (!List || !Child)
        return FVector2D(0.0f, 0.0f);
    // Only the distance from row 0 is returned, since the widget's own position is already part of
    // the draw. With cells at y 12 and y 40, row 1 gives 28 and row 0 gives 0.
    const FVector2D At = List->GetCellPositionByName(Child->GetWidgetName(), 0, Row);
    const FVector2D First = List->GetCellPositionByName(Child->GetWidgetName(), 0, 0);
    return FVector2D(At.X - First.X, At.Y - First.Y);
}

void UDaxMenuPartyGoodsPanelSubMenuEquip::DrawWidgets(FCanvas* Canvas)
{
    const auto* Ctrl = FindControllerAs<UDaxMenuPartyGoodsCtrl>();
    if (!Ctrl)
        return;
    const FVector2D Row = DaxPartyGoodsSubMenu_RowPoint(*Ctrl);
    // A row point of (200, 150) puts the anchor at (250, 190).
    const float AX = Row.X + DAXGOODSSUB_ANCHOR_X, AY = Row.Y + DAXGOODSSUB_ANCHOR_Y;
    for (int32 Key : FRAME)
        DrawImageWidgetWithTexture(Canvas, Key, nullptr, AX, AY);
    for (int32 I = 0; I < 2; ++I)
    {
        // The highlight is drawn before the name of the same row so that the name stays on top.
        if (I == Ctrl->m_CommandCursor)
        {
            const FVector2D Shift = RowShift(HIGHLIGHT, I);
            DrawImageWidgetWithTexture(Canvas, HIGHLIGHT, nullptr, AX + Shift.X, AY + Shift.Y);
        }
        if (size_t(I) >= OwnedTexts.size() || OwnedTexts[size_t(I)].Handle < 1)
            continue;
        const FVector2D Shift = RowShift(TEXT_BOX, I);
        DrawWidgetText(Canvas, I, AX + Shift.X, AY + Shift.Y,
                       DaxPartyGoodsSubMenu_IsEnabled(I, Ctrl->m_Flags) ? GWhite : GDisabled);
    }

    // The commands are drawn in other active states too, but the shared cursor is moved only once
    // the window is open.
    if (GetState() != PELLWINDOW_OPEN)
        return;
    auto* Point = Cast<UPellUIAnimPanel>(FindChildWidget(CURSOR_POINT));
    auto* List = Cast<UPellUIList>(FindChildWidget(LIST));
    UDaxMenuInfo* Info = PellMenu_GetMenuInfo();
    if (!Point || !List || !Info)
        return;
    // The layout's widgets carry no anchor offset: the point is the widget's
    // top-left corner.
    const FVector2D At = GetWidgetPosition(CURSOR_POINT);
    // The cursor point moves by the cell difference as the texts do, here looked up by widget key
    // instead of by name.
    const FVector2D Cell = List->GetCellPosition(CURSOR_POINT, 0, Ctrl->m_CommandCursor);
    const FVector2D First = List->GetCellPosition(CURSOR_POINT, 0, 0);
    Info->ShowCursorAt(At.X + (Cell.X - First.X) + AX, At.Y + (Cell.Y - First.Y) + AY);
}
