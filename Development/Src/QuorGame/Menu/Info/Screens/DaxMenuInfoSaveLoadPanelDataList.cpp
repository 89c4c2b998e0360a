// The save and load screen's slot list.
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSaveLoadPanelDataList.h"

#include "Development/Src/QuorGame/Menu/Info/DaxMenuInfo.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSaveLoadCtrl.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSaveLoadPanelKit.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellUIList.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"

#include <algorithm>

// Draws one page of save slots by reusing a single set of scene widgets, shifted for each row.
// Init fills a fixed table of text entries, which the rest of the code addresses by index. Each
// frame DrawWidgets copies the room flag, page and cursor from the controller, and Rebuild runs
// when the controller's page differs from the shown one, turning slot entries into per-row arrays
// and texts. DrawRow then works from those arrays alone, so a changed slot shows up only after
// m_ShownPage has been set to -1. The shared cursor is placed last.
IMPLEMENT_CLASS(UDaxMenuInfoSaveLoadPanelDataList)

namespace
{
// Ids of widgets in the scene. ANCHOR goes into each place and draw call below, so images, texts,
// numbers and the cursor are measured from the same widget.
constexpr int32 ANCHOR = 37;
constexpr int32 LIST = 20;
constexpr int32 CURSOR_PLACE = 42;
constexpr int32 PLACE_BOX = 1;
constexpr int32 DATE_BOX = 9;
constexpr int32 LATEST_MARK = 5;
constexpr int32 ROW_IMAGES[] = {4, 3, 2};
constexpr int32 SLOT_CAPTION = 47;
constexpr int32 AUTO_SAVE_CAPTION = 48;
constexpr int32 SLOT_NUMBER = 112;
constexpr int32 RANK_CAPTION = 115;
constexpr int32 RANK_NUMBER = 116;
constexpr int32 CLEAR_CAPTION = 49;
constexpr int32 CLEAR_NUMBER = 50;
constexpr float OTHER_ROW_FACTOR = 0.25f;
const FLinearColor EXTRA_RANK_COLOUR(1.0f, 0.05f, 0.05f, 1.0f);

// A word of "word_menu_misc": a label without a row shows "unknown", an
// empty text the blank text. Save headers lead to these rows, so nothing
// they hold reaches a row unchecked.
FPellCodes MiscText(const TCHAR* Label)
{
    FPellCodes Text;
    if (PellWindow_FindSheetText(QuorPlanSheet::word_menu_misc, FString(Label), Text))
        return Text.empty() ? PellMenuScreen_BlankText() : Text;
    return DaxSaveLoadPanel_SheetText(QuorPlanSheet::word_menu_misc, FString(TEXT("unknown")));
}

// Reads 0 outside the array, which suits flags and counts where 0 means nothing to draw.
int32 At(const TArray<int32>& Values, int32 Row)
{
    return Row >= 0 && size_t(Row) < Values.size() ? Values[size_t(Row)] : 0;
}
} // namespace

// The old handle is released before the entry is overwritten, since nothing else here keeps it.
// AddWidgetText puts the new text in an entry of its own; that is copied to Index and the surplus
// entry erased, leaving one owner for the handle. The erase moves down whatever stands behind
// Made, so the fixed indices hold only while Made lies after them. When no text is made, the entry
// stays empty with its old text gone.
void UDaxMenuInfoSaveLoadPanelDataList::MakeEntry(int32 Index, int32 Id, const FPellCodes* Text)
{
    if (OwnedTexts.size() <= size_t(Index))
        OwnedTexts.resize(size_t(Index) + 1);
    if (OwnedTexts[size_t(Index)].Handle > 0)
        PellMessageManager::Get().ReleaseText(OwnedTexts[size_t(Index)].Handle);
    OwnedTexts[size_t(Index)] = {};
    const int32 Made = AddWidgetText(Id, Text);
    if (Made < 0)
        return;
    OwnedTexts[size_t(Index)] = OwnedTexts[size_t(Made)];
    OwnedTexts.erase(OwnedTexts.begin() + Made);
}

void UDaxMenuInfoSaveLoadPanelDataList::SetEntryText(int32 Index, const FPellCodes& Text)
{
    // An entry whose text could not be made has no handle above 0 and is skipped.
    if (Index >= 0 && size_t(Index) < OwnedTexts.size() && OwnedTexts[size_t(Index)].Handle > 0)
        PellMessageManager::Get().SetTextString(OwnedTexts[size_t(Index)].Handle, Text);
}

void UDaxMenuInfoSaveLoadPanelDataList::Init()
{
    // A second run would overwrite the table below without releasing the handles it holds.
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    DaxSaveLoadPanel_Start(*this);
    // The highest index used is the date of the last row, 17 + 4 = 21, so 22 entries cover the
    // table.
    OwnedTexts.assign(size_t(DAXSAVELIST_TEXTS), {});
    const FPellCodes Empty = MiscText(TEXT("empty_slot_text"));
    const FPellCodes NoRoom = MiscText(TEXT("no_free_space"));
    MakeEntry(DAXSAVELIST_TEXT_EMPTY, PLACE_BOX, &Empty);
    MakeEntry(DAXSAVELIST_TEXT_NO_ROOM, PLACE_BOX, &NoRoom);
    MakeEntry(DAXSAVELIST_TEXT_RANK, RANK_CAPTION);
    MakeEntry(DAXSAVELIST_TEXT_CLEAR_COUNT, CLEAR_CAPTION);
    MakeEntry(DAXSAVELIST_TEXT_AUTO_SAVE, AUTO_SAVE_CAPTION);
    const FPellCodes Unknown = MiscText(TEXT("unknown"));
    const FPellCodes Blank = PellMenuScreen_BlankText();
    for (int32 Row = 0; Row < DAXSAVELOAD_ROWS; ++Row)
    {
        MakeEntry(DAXSAVELIST_TEXT_SLOT + Row, SLOT_CAPTION);
        MakeEntry(DAXSAVELIST_TEXT_PLACE + Row, PLACE_BOX, &Unknown);
        SetEntryText(DAXSAVELIST_TEXT_PLACE + Row, Blank);
        MakeEntry(DAXSAVELIST_TEXT_DATE + Row, DATE_BOX, &Unknown);
        SetEntryText(DAXSAVELIST_TEXT_DATE + Row, Blank);
    }
}

void UDaxMenuInfoSaveLoadPanelDataList::Rebuild(int32 Page, int32 PageCount)
{
    // A page past the end is stored as -1. That never equals a valid controller page, so the
    // rebuild is tried again on the next frame.
    m_ShownPage = Page < PageCount ? Page : -1;
    MakeEntry(DAXSAVELIST_TEXT_CLEAR_COUNT, CLEAR_CAPTION);
    MakeEntry(DAXSAVELIST_TEXT_AUTO_SAVE, AUTO_SAVE_CAPTION);
    const size_t Rows = size_t(DAXSAVELOAD_ROWS);
    // These defaults describe an empty slot without rank or clear count, and a row whose slot has
    // no entry keeps them.
    m_RowLatest.assign(Rows, 0);
    m_RowEmpty.assign(Rows, 1);
    m_RowMenuValue.assign(Rows, -1);
    m_RowRank.assign(Rows, -1);
    m_RowCleared.assign(Rows, 0);
    m_RowClearCount.assign(Rows, 0);
    m_RowAutoSave.assign(Rows, 0);
    m_RowExtra.assign(Rows, 0);
    if (m_ShownPage < 0)
        return;
    UDaxMenuInfoSaveLoadCtrl* Ctrl = DaxMenuInfo_GetSaveLoadCtrl();
    if (!Ctrl)
        return;
    const FPellCodes Blank = PellMenuScreen_BlankText();
    for (int32 Row = 0; Row < DAXSAVELOAD_ROWS; ++Row)
    {
        const FDaxSaveSlotEntry* Entry = Ctrl->FindSlot(m_ShownPage * DAXSAVELOAD_ROWS + Row);
        if (!Entry)
            continue;
        const size_t R = size_t(Row);
        // A broken save still counts as existing, so its row shows the broken-data text, but its
        // rank becomes -1 and its clear count 0, which hides both.
        const bool bUsable = Entry->bExists && !Entry->bBroken;
        m_RowLatest[R] = Entry->bLatest ? 1 : 0;
        m_RowEmpty[R] = Entry->bExists ? 0 : 1;
        m_RowMenuValue[R] = bUsable ? Entry->MenuValue : -1;
        m_RowRank[R] = bUsable ? Entry->BattleRank : -1;
        m_RowCleared[R] = bUsable && Entry->bCleared ? 1 : 0;
        m_RowClearCount[R] = bUsable ? Entry->ClearCount : 0;
        // Slot 0, the first row of page 0, is treated as the auto-save slot even when its entry
        // lacks the flag.
        m_RowAutoSave[R] = Entry->bAutoSaveSlot || m_ShownPage * DAXSAVELOAD_ROWS + Row == 0 ? 1 : 0;
        m_RowExtra[R] = Entry->bExtraFlag ? 1 : 0;
        // Broken is tested before cleared, so a save with both flags shows the broken-data text
        // and no date.
        if (Entry->bBroken)
        {
            SetEntryText(DAXSAVELIST_TEXT_PLACE + Row, MiscText(TEXT("save_broken_data")));
            SetEntryText(DAXSAVELIST_TEXT_DATE + Row, Blank);
        }
        else if (Entry->bCleared)
        {
            SetEntryText(DAXSAVELIST_TEXT_PLACE + Row, MiscText(TEXT("new_game")));
            SetEntryText(DAXSAVELIST_TEXT_DATE + Row, DaxSaveLoadPanel_StringText(Entry->DateText));
        }
        else
        {
            SetEntryText(DAXSAVELIST_TEXT_PLACE + Row, DaxSaveLoadPanel_StringText(Entry->LocationText));
            SetEntryText(DAXSAVELIST_TEXT_DATE + Row, DaxSaveLoadPanel_StringText(Entry->DateText));
        }
    }
}

FVector2D UDaxMenuInfoSaveLoadPanelDataList::RowShift(int32 Row)
{
    auto* List = Cast<UPellUIList>(FindChildWidget(LIST));
    // Measured from cell 0, where the authored row stands, so row 0 gets no shift. Without the
    // list widget the shift is zero for every row.
    return List ? List->GetCellShift(0, Row) - List->GetCellShift(0, 0) : FVector2D(0.0f, 0.0f);
}

void UDaxMenuInfoSaveLoadPanelDataList::DrawRow(FCanvas* Canvas, int32 Row, bool bHalfAutoSave)
{
    // Brightness of the row: 1 under the cursor, 0.25 elsewhere. In save mode the auto-save row is
    // halved to 0.5 or 0.125. Alpha stays 1, so rows darken rather than fade.
    float F = Row == m_CursorRow ? 1.0f : OTHER_ROW_FACTOR;
    if (bHalfAutoSave && At(m_RowAutoSave, Row))
        F *= 0.5f;
    const FLinearColor Factor(F, F, F, 1.0f);
    const FVector2D Shift = RowShift(Row);
    auto Image = [&](int32 Id)
    {
        FPellMenuWidgetDraw Draw;
        if (!PrepareWidget(Id, ANCHOR, Factor, Draw))
            return;
        Draw.X += Shift.X;
        Draw.Y += Shift.Y;
        DrawPreparedWidget(Canvas, Draw);
    };
    auto Text = [&](int32 Index) { DrawTextEntry(Canvas, Index, ANCHOR, Shift.X, Shift.Y, 1.0f, Factor); };

    for (int32 Id : ROW_IMAGES)
        Image(Id);
    if (At(m_RowLatest, Row))
        Image(LATEST_MARK);
    if (!At(m_RowEmpty, Row))
    {
        Text(DAXSAVELIST_TEXT_DATE + Row);
        Text(DAXSAVELIST_TEXT_PLACE + Row);
    }
    else
        Text(m_bNoFreeSpace ? DAXSAVELIST_TEXT_NO_ROOM : DAXSAVELIST_TEXT_EMPTY);
    if (At(m_RowAutoSave, Row))
        Text(DAXSAVELIST_TEXT_AUTO_SAVE);
    else
    {
        // The slot number is dimmer than its row: under the cursor 0.5, or 0.25 when there is no
        // room.
        const float N = F * (m_bNoFreeSpace ? 0.25f : 0.5f);
        // Numbers count from 0 across pages: row 2 of page 1 shows 1 * 5 + 2 = 7.
        DrawWidgetNumber(Canvas, SLOT_NUMBER, ANCHOR, m_ShownPage * DAXSAVELOAD_ROWS + Row,
                         FLinearColor(N, N, N, 1.0f), Shift.X, Shift.Y);
    }
    // At() is not used here because its fallback of 0 would be drawn as a rank; -1 is what hides
    // caption and number.
    const int32 Rank = Row >= 0 && size_t(Row) < m_RowRank.size() ? m_RowRank[size_t(Row)] : -1;
    if (Rank >= 0)
    {
        Text(DAXSAVELIST_TEXT_RANK);
        FLinearColor Extra = EXTRA_RANK_COLOUR;
        // The extra colour replaces the number's own, so the widget's alpha is carried over to
        // keep its transparency.
        if (const UUIObject* Number = FindChildWidget(RANK_NUMBER))
            if (const auto* Font = Cast<UPellUIBitmapFont>(Number))
                Extra.A = Font->GetColor().A;
        DrawWidgetNumber(Canvas, RANK_NUMBER, ANCHOR, Rank, Factor, Shift.X, Shift.Y,
                         At(m_RowExtra, Row) ? &Extra : nullptr);
    }
    if (At(m_RowClearCount, Row) > 0)
    {
        Text(DAXSAVELIST_TEXT_CLEAR_COUNT);
        DrawWidgetNumber(Canvas, CLEAR_NUMBER, ANCHOR, At(m_RowClearCount, Row), Factor, Shift.X, Shift.Y);
    }
}

void UDaxMenuInfoSaveLoadPanelDataList::DrawWidgets(FCanvas* Canvas)
{
    UDaxMenuInfoSaveLoadCtrl* Ctrl = DaxMenuInfo_GetSaveLoadCtrl();
    if (Ctrl)
    {
        m_bNoFreeSpace = (Ctrl->StatusFlags & DAXSAVELOAD_NO_ROOM) != 0;
        // Cursor moves within a page need no rebuild, as the row is read afresh below.
        if (Ctrl->Page != m_ShownPage)
            Rebuild(Ctrl->Page, Ctrl->PageCount);
        m_CursorRow = Ctrl->CursorRow;
    }
    if (m_ShownPage < 0)
        return;
    const auto* List = Cast<UPellUIList>(FindChildWidget(LIST));
    // Each count is clamped on its own, because two negative counts would multiply to a positive
    // one. The result is then capped at the rows built, so a larger list widget cannot index past
    // the arrays.
    const int32 Items = List ? std::max(List->m_RowCount, 0) * std::max(List->m_ColumnCount, 0) : 0;
    const int32 Rows = std::min(Items, int32(m_RowEmpty.size()));
    const bool bHalfAutoSave = Ctrl && Ctrl->IsSaveMode();
    for (int32 Row = 0; Row < Rows; ++Row)
        DrawRow(Canvas, Row, bHalfAutoSave);

    // Outside slot selection, for example during a confirmation or while saving, the rows are
    // still drawn but the cursor is not placed.
    if (GetState() != PELLWINDOW_OPEN || !Ctrl || Ctrl->GetScreenState() != EDaxSaveLoadState::SlotSelect)
        return;
    const UUIObject* Place = FindChildWidget(CURSOR_PLACE);
    if (!Place)
        return;
    const FVector2D Point = GetWidgetPlace(Place, ANCHOR) + RowShift(m_CursorRow);
    if (UDaxMenuInfo* Info = PellMenu_GetMenuInfo())
        Info->ShowCursorAt(Point.X, Point.Y);
}
