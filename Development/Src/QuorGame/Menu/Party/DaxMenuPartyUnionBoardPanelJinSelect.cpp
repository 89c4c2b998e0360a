// The formation list: the controller's cursor clamped into its list, the top
// row following the cursor and the scroll gliding after it, each row's name
// set into the next free text while the row is in the band.
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnionBoardPanelJinSelect.h"

#include "Development/Src/QuorGame/Menu/Info/DaxMenuInfo.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyGoodsPanelItemList.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnionBoardCtrl.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellSheetRows.h"
#include "Development/Src/QuorGame/Window/PellUIList.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"

#include <algorithm>
#include <cmath>

// Draws a scrolling list of formation names over the controller's m_FormationList, holding no copy
// of that list. Init prepares a small pool of texts and the fade band, Draw works out the top row
// and the scroll target, and Tick moves the scroll towards that target, so a target set in one
// frame is first approached in the next tick. The cursor belongs to the controller and is
// corrected there through a reference. Nothing is drawn while the window is inactive or has no
// union board controller.
IMPLEMENT_CLASS(UDaxMenuPartyUnionBoardPanelJinSelect)

namespace
{
constexpr int32 AREA = 194, LIST = 198, BAR = 200, NAME = 202, CURSOR_POINT = 315;
constexpr int32 FRAME[] = {197, 196, 195};
constexpr int32 FRAME_TOP = 249;
// battle_jin_data: the name's word row.
constexpr int32 JIN_NAME_AT = 0;
} // namespace

// A negative formation, a missing row and an empty word all end in the same blank text, so callers
// need no check of their own.
FPellCodes DaxBoardJin_Name(int32 Formation)
{
    const uint8* Row = Formation >= 0
                           ? PellSheet_FindRow(QuorPlanSheet::battle_jin_data, Formation, JIN_NAME_AT + 2)
                           : nullptr;
    FPellCodes Name =
        Row ? PellBattle_WordText(QuorPlanSheet::word_battle_jin, PellSheet_ReadShort(Row, JIN_NAME_AT))
            : FPellCodes();
    return Name.empty() ? PellMenuScreen_BlankText() : Name;
}

void UDaxMenuPartyUnionBoardPanelJinSelect::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UDaxMenuPartyPanel::Init();
    SetLayer(6);
    const FPellCodes Unknown = DaxPartyPanel_LabelText(2, TEXT("unknown"));
    // Every entry starts at -1 and stays so when the name widget is not a text box; Draw tests for
    // that before it uses an index.
    m_Texts.assign(size_t(DAXBOARDJIN_TEXTS), -1);
    if (Cast<UPellUITextBox>(FindChildWidget(NAME)))
        for (int32& Text : m_Texts)
            Text = CreateWidgetText(NAME, &Unknown);
    if (const UUIObject* Area = Cast<UPellUIAnimPanel>(FindChildWidget(AREA)))
    {
        // The band is measured from the window's top edge. With a height of 300 it becomes -5, 10,
        // 280 and 295.
        const float H = std::fabs(Area->GetBottom() - Area->GetTop());
        m_Band[0] = -5.0f;
        m_Band[1] = 10.0f;
        m_Band[2] = H - 20.0f;
        m_Band[3] = H - 5.0f;
    }
}

void UDaxMenuPartyUnionBoardPanelJinSelect::Tick(float DeltaSeconds)
{
    UDaxMenuPartyPanel::Tick(DeltaSeconds);
    if (GetState() != PELLWINDOW_CLOSED)
        DaxPartyPanel_GlideScroll(m_Scroll, m_ScrollTarget, DeltaSeconds);
}

void UDaxMenuPartyUnionBoardPanelJinSelect::Draw(FCanvas* Canvas)
{
    if (!IsActive())
        return;
    auto* Board = FindControllerAs<UDaxMenuPartyUnionBoardCtrl>();
    if (!Board)
        return;
    for (int32 Key : FRAME)
        DrawImageWidget(Canvas, Key);

    auto* List = Cast<UPellUIList>(FindChildWidget(LIST));
    const int32 N = int32(Board->m_FormationList.size());
    const int32 Rows = List ? List->m_RowCount : 0;
    // This is a reference, so the clamping below changes the controller's own cursor. With an
    // empty list it ends at -1, which is why later uses also test N.
    int32& Cursor = Board->m_FormationCursor;
    if (Cursor < 0)
        Cursor = 0;
    if (Cursor >= N)
        Cursor = N - 1;
    m_TopRow = N > 0 ? DaxGoodsList_FirstRow(m_TopRow, Cursor, N, Rows) : 0;
    // The row pitch is taken from the distance between two cells of the bar widget. With a pitch
    // of 30 and top row 3 the target is -90, and once the scroll has arrived row 5 is offset by
    // 60.
    const float Pitch = List ? List->GetCellPosition(BAR, 0, 1).Y - List->GetCellPosition(BAR, 0, 0).Y : 0.0f;
    m_ScrollTarget = -float(m_TopRow) * Pitch;

    // Adding the window's Y each frame keeps the fade band in place on the window when the window
    // moves.
    const float Band[4] = {Y + m_Band[0], Y + m_Band[1], Y + m_Band[2], Y + m_Band[3]};
    const UUIObject* NameWidget = FindChildWidget(NAME);
    const float NameTop = NameWidget ? GetWidgetPlace(NameWidget, GetRootKey()).Y : 0.0f;
    size_t Next = 0;
    for (int32 R = 0; R < N; ++R)
    {
        FPellMenuRowPlace Row;
        Row.OffsetY = float(R) * Pitch + m_Scroll;
        Row.FadeBand = Band;
        if (R == Cursor)
            DrawRowWidget(Canvas, BAR, GetRootKey(), Row, nullptr);
        // The loop goes on when the texts have run out, because the cursor's bar may still have to
        // be drawn on a later row.
        if (Next >= m_Texts.size() || !NameWidget)
            continue;
        const int32 Index = m_Texts[Next];
        if (Index < 0 || size_t(Index) >= OwnedTexts.size() || OwnedTexts[size_t(Index)].Handle <= 0)
            continue;
        // A row faded out completely leaves its text to the next row.
        if (PellMenuScreen_FadeFactor(Band, NameTop + Row.OffsetY, NameWidget->Size.Y) <= 0.0f)
            continue;
        PellMessageManager::Get().SetTextString(OwnedTexts[size_t(Index)].Handle,
                                                DaxBoardJin_Name(Board->m_FormationList[size_t(R)]));
        // A text is used up only when its row was really drawn; otherwise the next row sets its
        // own name into the same text.
        if (DrawRowTextEntry(Canvas, Index, GetRootKey(), Row))
            ++Next;
    }

    // The total is never given as less than the rows in view, so a short list still makes a valid
    // bar.
    if (List)
        DrawVerticalScrollBar(Canvas, AREA, LIST, std::max(N, Rows), Rows, m_TopRow,
                              -float(m_TopRow) * List->GetHeight(), 0.0f, 0.0f);
    DrawImageWidget(Canvas, FRAME_TOP);

    if (GetState() != PELLWINDOW_OPEN || (Board->m_BoardFlags & DAXPARTYBOARD_BROWSING) || N <= 0 || !List ||
        !Cast<UPellUIAnimPanel>(FindChildWidget(CURSOR_POINT)))
        return;
    const FVector2D At = GetWidgetPosition(CURSOR_POINT);
    const FVector2D Cell = List->GetCellPosition(CURSOR_POINT, 0, Cursor);
    const FVector2D Cell0 = List->GetCellPosition(CURSOR_POINT, 0, 0);
    const float CX = At.X + (Cell.X - Cell0.X);
    // Adding the current scroll, not the target, makes the cursor travel with its row during a
    // glide. It is left out while it lies outside the unfaded middle of the band.
    const float CY = At.Y + (Cell.Y - Cell0.Y) + m_Scroll;
    if (CY < Band[1] || CY > Band[2])
        return;
    if (UPellMenuManager* Menus = UPellMenuManager::GetInstance())
        if (UDaxMenuInfo* Info = Menus->GetMenuInfo())
            Info->ShowCursorAt(CX, CY);
}
