// The unit-info goods panel: names and icons of the controller's goods list
// rebuilt when the shown unit changes or after Invalidate, the rows placed
// by the cells of the row list, the cursor row barred at half brightness and
// the shared menu cursor on it while the controller is in its items state.
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoBigPanelGoods.h"

#include "Development/Src/QuorGame/Menu/Info/DaxMenuInfo.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyEquipSlotPanelMain.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoBigCtrl.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellSheetRows.h"
#include "Development/Src/QuorGame/Window/PellUIList.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Platform/Engine/Texture2D.h"

// Lists what the controller's current unit carries. Draw compares that unit with the cached one
// and calls Rebuild on a difference, which turns the item keys into icons in ObjectList and words
// in the texts made by Init. Counts and the cursor are read from the controller on every draw, but
// names and icons are not, so a goods list that changes under the same unit needs Invalidate.
IMPLEMENT_CLASS(UDaxMenuPartyUnitInfoBigPanelGoods)

namespace
{
constexpr int32 FRAME[] = {295, 294, 293};
constexpr int32 LIST = 301, CURSOR_POINT = 302, BAR = 305, NAME = 308, COUNT = 309, RULE = 307, ICON = 310;
constexpr int32 AFTER_ROWS = 121, EMPTY_LINE = 477, CAPTION = 489;
// Unit 0 shows nothing: its open or close animation ends at the next tick.
constexpr float RUN_OUT = 10000.0f;
const FLinearColor White(1.0f, 1.0f, 1.0f, 1.0f);

// Where an item sheet keeps its icon number, and its name sheet.
struct FItemSheet
{
    // Matched against the upper 16 bits of an item key.
    int32 Sheet;
    int32 WordSheet;
    // Byte offset of the 16-bit icon number within the item's row.
    int32 IconAt;
};
constexpr FItemSheet ItemSheets[] = {
    {QuorPlanSheet::equipment_data, QuorPlanSheet::word_equipment, 16},
    {QuorPlanSheet::item_daiji, QuorPlanSheet::word_item_daiji, 8},
    {QuorPlanSheet::item_dougu, QuorPlanSheet::word_item_dougu, 6},
    {QuorPlanSheet::item_material, QuorPlanSheet::word_item_material, 6},
    {QuorPlanSheet::item_mons, QuorPlanSheet::word_item_mons, 6},
};

// The shift of row Row of the list for widget Key (none without a list).
FVector2D RowShift(UPellUIList* List, int32 Key, int32 Row)
{
    if (!List)
        return FVector2D(0.0f, 0.0f);
    // Only the distance from row 0 is returned, so row 0 gives no shift and each widget is
    // measured by its own cells.
    const FVector2D At = List->GetCellOffset(Key, 0, Row);
    const FVector2D Top = List->GetCellOffset(Key, 0, 0);
    return FVector2D(At.X - Top.X, At.Y - Top.Y);
}
} // namespace

bool DaxBigGoods_LookItem(int32 Key, FPellCodes& OutName, int32& OutIcon)
{
    // Both outputs are set before any test, so every failing return leaves a blank name and icon
    // -1.
    OutName = PellMenuScreen_BlankText();
    OutIcon = -1;
    if (Key < 0)
        return false;
    // The key packs sheet and row: 0x00050003 means sheet 5, row 3.
    const int32 Sheet = Key >> 16;
    for (const FItemSheet& S : ItemSheets)
    {
        if (S.Sheet != Sheet)
            continue;
        // The last argument reaches to the end of the icon number, the furthest field read here:
        // 16 + 2 = 18 bytes for equipment.
        const uint8* Item = PellSheet_FindRow(S.Sheet, Key & 0xFFFF, S.IconAt + 2);
        if (!Item)
            return false;
        OutIcon = PellSheet_ReadUShort(Item, S.IconAt);
        // Read as signed so that a negative value can mean no name; the item still counts as found
        // and keeps its icon.
        const int32 WordRow = PellSheet_ReadShort(Item, 0);
        if (WordRow >= 0)
        {
            FPellCodes Name = PellBattle_WordText(S.WordSheet, WordRow);
            if (!Name.empty())
                OutName = std::move(Name);
        }
        return true;
    }
    return false;
}

void UDaxMenuPartyUnitInfoBigPanelGoods::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UDaxMenuPartyPanel::Init();
    // Everything starts at -1, so entry 0, which is never made, reads as no text.
    TextEntries.assign(size_t(DAXBIGGOODS_TEXT_ENTRIES), -1);
    // All eleven texts come from the same name widget; Draw moves each to its row, and Rebuild
    // replaces the placeholder word.
    for (int32 E = 1; E <= DAXBIGGOODS_TEXT_ROWS; ++E)
        TextEntries[size_t(E)] = CreateWidgetLabelText(NAME, 2, TEXT("unknown"));
    TextEntries[DAXBIGGOODS_TEXT_EMPTY] = CreateWidgetText(EMPTY_LINE);
    TextEntries[DAXBIGGOODS_TEXT_CAPTION] = CreateWidgetText(CAPTION);
}

int32 UDaxMenuPartyUnitInfoBigPanelGoods::GetTextIndex(int32 Entry) const
{
    if (Entry < 0 || size_t(Entry) >= TextEntries.size())
        return -1;
    const int32 Index = TextEntries[size_t(Entry)];
    // An index is given out only when its text has a valid handle, so callers need no test beyond
    // Index >= 0.
    return Index >= 0 && size_t(Index) < OwnedTexts.size() && OwnedTexts[size_t(Index)].Handle > 0 ? Index : -1;
}

UTexture2D* UDaxMenuPartyUnitInfoBigPanelGoods::GetRowIcon(int32 Row) const
{
    return Row >= 0 && size_t(Row) < ObjectList.size() ? Cast<UTexture2D>(ObjectList[size_t(Row)]) : nullptr;
}

// Overwrites the entries of the current goods and leaves later ones as they were; after going from
// 5 goods to 2, rows 2 to 4 still hold old data, but Draw stops at the new count.
void UDaxMenuPartyUnitInfoBigPanelGoods::Rebuild(const UDaxMenuPartyUnitInfoBigCtrl& Ctrl)
{
    m_CachedUnitIndex = m_CurrentUnitIndex;
    for (size_t M = 0; M < Ctrl.m_GoodsList.size(); ++M)
    {
        FPellCodes Name;
        int32 IconNumber = -1;
        UTexture2D* Icon = nullptr;
        // On failure the icon stays null and the blank name is still written below, so the
        // previous unit's item does not linger.
        if (DaxBigGoods_LookItem(Ctrl.m_GoodsList[M].Key, Name, IconNumber))
            Icon = DaxPartyPanel_LoadItemIcon(IconNumber);
        if (ObjectList.size() <= M)
            ObjectList.resize(M + 1, nullptr);
        ObjectList[M] = Icon;
        if (const int32 Index = GetTextIndex(int32(M) + 1); Index >= 0)
            PellMessageManager::Get().SetTextString(OwnedTexts[size_t(Index)].Handle, Name);
    }
}

void UDaxMenuPartyUnitInfoBigPanelGoods::Draw(FCanvas* Canvas)
{
    if (!IsActive())
        return;
    auto* Ctrl = FindControllerAs<UDaxMenuPartyUnitInfoBigCtrl>();
    if (!Ctrl)
        return;
    // A negative unit leaves here before the cache is touched, which keeps -1 free as the mark set
    // by Invalidate: no unit that gets further can equal it.
    const int32 Unit = Ctrl->GetPositionUnit();
    if (Unit < 0)
        return;
    m_CurrentUnitIndex = Unit;
    // Runs before the unit 0 exit, so passing through unit 0 also updates the cache and returning
    // to the former unit rebuilds its rows.
    if (m_CurrentUnitIndex != m_CachedUnitIndex)
        Rebuild(*Ctrl);
    if (m_CurrentUnitIndex == 0)
    {
        StateTimer = DelayTimer = RUN_OUT;
        return;
    }

    for (int32 Key : FRAME)
        DrawImageWidget(Canvas, Key);

    const int32 N = int32(Ctrl->m_GoodsList.size());
    const bool bItems = Ctrl->CurrentState == DAXPARTYBIG_STATE_GOODS;
    auto* List = Cast<UPellUIList>(FindChildWidget(LIST));
    // Goods without a list widget draw neither rows nor the empty line, since the other branch
    // asks for N == 0.
    if (N > 0 && List)
    {
        // The smaller of the two limits wins: 8 list rows and 3 goods draw rows 0 to 2.
        for (int32 R = 0; R < List->m_RowCount && R < N; ++R)
        {
            if (bItems && R == Ctrl->m_GoodsCursor)
            {
                FPellMenuWidgetDraw Bar;
                // The bar is drawn before the row's count, name and icon so that it lies behind
                // them.
                if (PrepareWidget(BAR, GetRootKey(), White, Bar))
                {
                    const FVector2D Shift = RowShift(List, BAR, R);
                    Bar.X += Shift.X;
                    Bar.Y += Shift.Y;
                    // Halves the panel's current colour but keeps its alpha, so the bar still
                    // fades with the panel: 0.8 red becomes 0.4.
                    Bar.Colour = FLinearColor(0.5f * Color.R, 0.5f * Color.G, 0.5f * Color.B, Color.A);
                    DrawPreparedWidget(Canvas, Bar);
                }
            }
            FVector2D Shift = RowShift(List, COUNT, R);
            DrawBitmapFontNumber(Canvas, COUNT, Ctrl->m_GoodsList[size_t(R)].Count, White, Shift.X, Shift.Y);
            Shift = RowShift(List, RULE, R);
            DrawImageWidgetWithTexture(Canvas, RULE, nullptr, Shift.X, Shift.Y);
            // Row 10 uses entry 11, the last name; without this limit row 11 would show the empty
            // line's text from entry 12.
            if (R + 1 <= DAXBIGGOODS_TEXT_ROWS)
                if (const int32 Index = GetTextIndex(R + 1); Index >= 0)
                {
                    Shift = RowShift(List, NAME, R);
                    DrawWidgetText(Canvas, Index, Shift.X, Shift.Y);
                }
            Shift = RowShift(List, ICON, R);
            DrawImageWidgetWithTexture(Canvas, ICON, GetRowIcon(R), Shift.X, Shift.Y);
        }
    }
    else if (N == 0)
    {
        if (const int32 Index = GetTextIndex(DAXBIGGOODS_TEXT_EMPTY); Index >= 0)
            DrawWidgetText(Canvas, Index);
    }

    DrawImageWidget(Canvas, AFTER_ROWS);
    if (const int32 Index = GetTextIndex(DAXBIGGOODS_TEXT_CAPTION); Index >= 0)
        DrawWidgetText(Canvas, Index);

    // The shared cursor on the cursor row (a row of the list only).
    const int32 C = Ctrl->m_GoodsCursor;
    // Waits for the fully open state, and accepts only cursor values from 0 to N - 1, so an empty
    // list never shows the cursor.
    if (GetState() != PELLWINDOW_OPEN || N <= 0 || !bItems || !List || C < 0 || C >= N)
        return;
    const UUIObject* Point = Cast<UPellUIAnimPanel>(FindChildWidget(CURSOR_POINT));
    if (!Point)
        return;
    // The final place is the sum of the widget's position, the shift to the cursor's row and the
    // point's own Position.
    const FVector2D At = GetWidgetPosition(CURSOR_POINT);
    const FVector2D Shift = RowShift(List, CURSOR_POINT, C);
    if (UPellMenuManager* Menus = UPellMenuManager::GetInstance())
        if (UDaxMenuInfo* Info = Menus->GetMenuInfo())
            Info->ShowCursorAt(At.X + Shift.X + Point->Position.X, At.Y + Shift.Y + Point->Position.Y);
}
