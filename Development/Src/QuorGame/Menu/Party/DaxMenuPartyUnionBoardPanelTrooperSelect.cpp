// The union board's trooper cards.
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnionBoardPanelTrooperSelect.h"

#include "Development/Src/QuorGame/Battle/Party/PartyData.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoPanelEffects.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnionBoardCtrl.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnionBoardPanelUnionSelect.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnionRows.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellUIList.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Platform/Core/Random.h"
#include "Platform/Engine/ParticleSystemComponent.h"
#include "Platform/Engine/Texture2D.h"

#include <algorithm>
#include <array>

IMPLEMENT_CLASS(UDaxMenuPartyUnionBoardPanelTrooperSelect)

namespace
{
const FLinearColor GWhite(1.0f, 1.0f, 1.0f, 1.0f);

// An effect without a component is skipped, so Draw can switch by index without checking first.
void SwitchEffect(UPellGeneralWindow& Window, int32 Index, bool bOn)
{
    if (UParticleSystemComponent* Component = DaxMenuInfo_GetWidgetEffect(Window, Index))
        Component->SetDisp2(bOn, false);
}

// Null for the leave-empty entry (-1) and for numbers past the unit table. Draw takes a null row
// as the sign to draw an empty card.
const FUnitParamRow* UnitRow(int32 Unit)
{
    return Unit >= 0 && Unit < PartyData_RowCount(PLANDTID_t_unit_param) ? PartyData_Character(Unit) : nullptr;
}
} // namespace

// Scrolls no further than the cursor requires, with both list ends handled first. With First 2, V
// 5 and Count 10: cursor 7 gives 3, cursor 1 gives 1, cursor 4 keeps 2, cursor 9 gives 5 and
// cursor 0 gives 0. Cursor must already lie within the list.
int32 DaxPartyBoardTroops_FirstVisible(int32 First, int32 Cursor, int32 Count, int32 V)
{
    if (Cursor == 0)
        return 0;
    // The maximum covers lists shorter than the page: Count 3 with V 5 gives 0, not -2.
    if (Cursor == Count - 1)
        return std::max(0, Count - V);
    if (Cursor < First)
        return Cursor;
    if (Cursor > First + V - 1)
        return Cursor - V + 1;
    return First;
}

void UDaxMenuPartyUnionBoardPanelTrooperSelect::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UDaxMenuPartyPanel::Init();
    // Nine entries, all starting at -1, which TextHandle reports as no text; entry 0 is never
    // filled.
    m_Texts.assign(size_t(DAXBOARDTROOPS_TEXT_CARDS + DAXBOARDTROOPS_CARD_TEXTS), -1);
    m_Texts[DAXBOARDTROOPS_TEXT_SIGNAL] =
        CreateWidgetLabelText(DAXBOARDTROOPS_KEY_SIGNAL, PELLUI_LABEL_MenuCommand, TEXT("ks_sort_reserve_corvel"));
    m_Texts[DAXBOARDTROOPS_TEXT_EMPTY] = CreateWidgetText(DAXBOARDTROOPS_KEY_EMPTY);
    // One text per card column, all made from the same caption widget, so Draw can pick the entry
    // by column.
    for (int32 C = 0; C < DAXBOARDTROOPS_CARD_TEXTS; ++C)
        m_Texts[size_t(DAXBOARDTROOPS_TEXT_CARDS + C)] = CreateWidgetText(DAXBOARDTROOPS_KEY_CAPTION);
    // The effect index E is the number Draw later uses to place the effect or switch it off.
    for (int32 E = 0; E < 4; ++E)
        CreateWidgetEffect(E, DAXBOARDTROOPS_KEY_EFFECTS[E]);
}

// Resolves a table entry in two steps, to the owned text's index and then to its handle. Entries
// out of range or unset give 0, so callers test for a value above 0 before drawing.
int32 UDaxMenuPartyUnionBoardPanelTrooperSelect::TextHandle(int32 I) const
{
    if (I < 0 || size_t(I) >= m_Texts.size() || m_Texts[size_t(I)] < 0 ||
        size_t(m_Texts[size_t(I)]) >= OwnedTexts.size())
        return 0;
    return OwnedTexts[size_t(m_Texts[size_t(I)])].Handle;
}

void UDaxMenuPartyUnionBoardPanelTrooperSelect::Draw(FCanvas* Canvas)
{
    // Visibility is enough for the cards; the effects further down also need the fully open state.
    if (!IsVisible())
        return;
    auto* Ctrl = FindControllerAs<UDaxMenuPartyUnionBoardCtrl>();
    if (!Ctrl)
        return;
    const int32 Flags = Ctrl->m_BoardFlags;
    const bool bPlacing = Ctrl->CurrentState == DAXPARTYBOARD_STATE_PLACEMENT;
    const int32 Count = int32(Ctrl->m_TrooperList.size());
    const bool bUnionFocus = (Flags & DAXPARTYBOARD_RESERVE_FOCUS) != 0;
    const bool bSort = (Flags & DAXPARTYBOARD_SORT_OPEN) != 0;
    const bool bRoom = (Flags & DAXPARTYBOARD_UNIT_FITS) != 0;
    const bool bShuffling = Ctrl->m_TrooperShuffleTime > 0.0f;
    // The list counts as shown only while placing or browsing; otherwise the cards are still
    // drawn, but dimmed and without the cursor frame.
    const bool bListShown = Count > 0 && (bPlacing || (Flags & DAXPARTYBOARD_BROWSING));
    const bool bCursorShown = bListShown && !bSort && !bShuffling;
    const bool bLeaderSlot = bPlacing && Ctrl->m_PlacePos == 0;
    const bool bHasUnits = !Ctrl->m_ReserveList.empty();
    // This and the next flag differ only in bUnionFocus, so at most one of the two focus effects
    // is on. Both are off for place 0 and with an empty reserve list.
    const bool bTrooperFocus = bCursorShown && bHasUnits && !bLeaderSlot && !bUnionFocus;
    const bool bUnionFocusOn = bCursorShown && bHasUnits && !bLeaderSlot && bUnionFocus;
    // Unlike the cursor flags, this ignores the shuffle, so the sort key text stays up while the
    // cards shuffle.
    const bool bCaption = Count > 0 && !bUnionFocus && !bSort && ((Flags & DAXPARTYBOARD_BROWSING) || bPlacing);

    for (int32 Key : DAXBOARDTROOPS_KEY_FRAMES)
        DaxPartyBoard_DrawImage(*this, Canvas, Key, -1, {}, GWhite);

    auto* List = Cast<UPellUIList>(FindChildWidget(DAXBOARDTROOPS_KEY_LIST));
    // Without the list widget V is 0, so the card loop, which dereferences List, does not run.
    const int32 V = List ? List->m_ColumnCount : 0;
    int32 Drawn = 0;
    if (Count <= 0)
    {
        m_FirstVisible = 0;
        if (TextHandle(DAXBOARDTROOPS_TEXT_EMPTY) > 0)
            DrawWidgetText(Canvas, m_Texts[DAXBOARDTROOPS_TEXT_EMPTY]);
    }
    else
    {
        // Written back to the controller, and done before the scroll step, which needs a cursor
        // inside the list. Count is above 0 here, so the upper bound is not negative.
        Ctrl->m_TrooperCursor = std::clamp(Ctrl->m_TrooperCursor, 0, Count - 1);
        m_FirstVisible = DaxPartyBoardTroops_FirstVisible(m_FirstVisible, Ctrl->m_TrooperCursor, Count, V);
        // The union under the cursor's members, for the badges while placing.
        std::array<int32, 5> Members{-1, -1, -1, -1, -1};
        const int32 UC = Ctrl->m_UnionCursor;
        if (UC >= 0 && size_t(UC) < Ctrl->m_UnionList.size())
        {
            const int32 Row = Ctrl->m_UnionList[size_t(UC)];
            // A union row outside the table leaves all five members at -1, and no badge is drawn.
            if (const FUnionParamRow* U = Row >= 0 && Row < PartyData_UnionCount() ? PartyData_Union(Row) : nullptr)
                Members = {U->km_charcter_id0, U->km_charcter_id1, U->km_charcter_id2, U->km_charcter_id3,
                           U->km_charcter_id4};
        }
        UPellMenuManager* Menus = UPellMenuManager::GetInstance();
        for (int32 C = 0; C < V; ++C)
        {
            const int32 I = m_FirstVisible + C;
            // A list shorter than the page leaves the remaining columns blank, and Drawn then
            // holds the number of cards really drawn.
            if (I >= Count)
                break;
            ++Drawn;
            // Offset of column C from column 0 for one widget. It is taken per key, and the draw
            // calls add it to that widget's own place.
            auto Shift = [&](int32 Key)
            { return List->GetCellPosition(Key, C, 0) - List->GetCellPosition(Key, 0, 0); };
            // Compares the list position, not the shuffled entry, so the cursor stays on its
            // column during a shuffle.
            const bool bCursorRow = I == Ctrl->m_TrooperCursor && !bUnionFocus;
            // While shuffling, each card picks a random entry anew every frame. With Count 5 a
            // fraction of 1.0 gives 4.9999 and so entry 4; the clamp holds the index in the list
            // should rounding reach Count.
            const int32 Shown =
                bShuffling ? std::clamp(int32(RandomFraction() * (float(Count) - 0.0001f)), 0, Count - 1) : I;
            const int32 Unit = Ctrl->m_TrooperList[size_t(Shown)];
            const FUnitParamRow* Row = UnitRow(Unit);
            int32 Slot = -1;
            // Empty entries are left out because unfilled members are also -1 and would match at
            // slot 0.
            if (bPlacing && Unit >= 0)
                for (int32 M = 0; M < 5 && Slot < 0; ++M)
                    if (Members[size_t(M)] == Unit)
                        Slot = M;
            if (bListShown && bCursorRow)
            {
                const FVector2D By = Shift(DAXBOARDTROOPS_KEY_CURSOR);
                // Red only for a real unit that does not fit; an empty entry keeps the blue tint,
                // since it needs no room.
                const FLinearColor Tint = Row && !bRoom ? FLinearColor(2.5f, 0.0f, 0.0f, 1.0f)
                                                        : FLinearColor(0.25f, 2.0f, 3.0f, 1.0f);
                DaxPartyBoard_DrawImage(*this, Canvas, DAXBOARDTROOPS_KEY_CURSOR, -1, {}, Tint, By.X, By.Y);
            }
            bool bHighlight = bCursorRow;
            // When the unit does not fit, only the last entry can stay highlighted, which is where
            // a leave-empty choice sits: with Count 8, that is index 7.
            if (bPlacing && !(I == Count - 1 || bRoom))
                bHighlight = false;
            // No card lights up while place 0 is being chosen, though the cursor frame above is
            // still drawn.
            if (bLeaderSlot)
                bHighlight = false;
            const bool bLit = bHighlight && !bShuffling;
            FDaxBoardImageParams Card;
            Card.Saido = Row ? 1.0f : 0.0f;
            Card.AnimSwitch = bLit && bListShown ? 1.0f : 0.0f;
            float CardAlpha = 1.0f;
            // With the list not shown, a lit cursor card keeps full opacity and the others drop to
            // 0.3.
            if (!bListShown && !bLit)
                CardAlpha = 0.3f;
            FVector2D By = Shift(DAXBOARDTROOPS_KEY_CARD);
            if (Row)
            {
                const FLinearColor CardTint =
                    bLit ? FLinearColor(0.3f, 0.5f, 1.5f, CardAlpha) : FLinearColor(0.15f, 0.25f, 0.75f, CardAlpha);
                // Card and face take separate numbers per column, 2 * C and 2 * C + 1: column 3
                // uses 6 and 7. Images that pass -1 have no number of their own.
                DaxPartyBoard_DrawImage(*this, Canvas, DAXBOARDTROOPS_KEY_CARD, 2 * C, Card, CardTint, By.X, By.Y);
                FDaxBoardImageParams Face;
                Face.Face = Menus ? Menus->GetFaceTexture(int32(Row->km_btl_pc_id)) : nullptr;
                Face.Saido = 1.0f;
                Face.AnimSwitch = 0.0f;
                const float F = bLit ? 1.0f : 0.5f;
                By = Shift(DAXBOARDTROOPS_KEY_FACE);
                DaxPartyBoard_DrawImage(*this, Canvas, DAXBOARDTROOPS_KEY_FACE, 2 * C + 1, Face,
                                        FLinearColor(F, F, F, CardAlpha), By.X, By.Y);
                if (DaxPartyUnit_IsMustJoin(Unit))
                {
                    By = Shift(DAXBOARDTROOPS_KEY_MARK);
                    DaxPartyBoard_DrawImage(*this, Canvas, DAXBOARDTROOPS_KEY_MARK, -1, {},
                                            FLinearColor(1.0f, 1.0f, 1.0f, CardAlpha), By.X, By.Y);
                }
                // Slot is set only during placement. Slot 0 gets the gold badge, the others a blue
                // one, and the number shown starts at 1.
                if (Slot >= 0)
                {
                    const FLinearColor Badge = Slot == 0 ? FLinearColor(5.0f, 4.0f, 1.0f, CardAlpha)
                                                         : FLinearColor(1.0f, 1.0f, 3.0f, CardAlpha);
                    By = Shift(DAXBOARDTROOPS_KEY_BADGE);
                    DaxPartyBoard_DrawImage(*this, Canvas, DAXBOARDTROOPS_KEY_BADGE, -1, {}, Badge, By.X, By.Y);
                    By = Shift(DAXBOARDTROOPS_KEY_DIGITS);
                    DrawBitmapFontNumber(Canvas, DAXBOARDTROOPS_KEY_DIGITS, Slot + 1,
                                         FLinearColor(1.0f, 1.0f, 1.0f, CardAlpha), By.X, By.Y);
                }
            }
            else
            {
                // The empty card and its caption share one factor, so they dim together.
                const float F = bLit ? 1.0f : 0.5f;
                const FLinearColor Factor(F, F, F, CardAlpha);
                DaxPartyBoard_DrawImage(*this, Canvas, DAXBOARDTROOPS_KEY_CARD, 2 * C, Card, Factor, By.X, By.Y);
                // Columns past the six prepared captions get handle 0 here and show the card
                // without text.
                if (TextHandle(DAXBOARDTROOPS_TEXT_CARDS + C) > 0)
                {
                    By = Shift(DAXBOARDTROOPS_KEY_CAPTION);
                    DrawWidgetText(Canvas, m_Texts[size_t(DAXBOARDTROOPS_TEXT_CARDS + C)], By.X, By.Y, Factor);
                }
            }
        }
    }

    // The total is raised to at least one page, so 3 entries with V 5 are passed as 5 of 5. The
    // offset is negative because the content moves left as the first visible entry grows.
    if (Canvas)
        DrawHorizontalScrollBar(Canvas, DAXBOARDTROOPS_KEY_ROOT, DAXBOARDTROOPS_KEY_LIST, std::max(Count, V), V,
                                m_FirstVisible, -((List ? List->GetWidth() : 0.0f) * float(m_FirstVisible)), 0.0f,
                                0.0f);
    if (bCaption && TextHandle(DAXBOARDTROOPS_TEXT_SIGNAL) > 0)
        DrawWidgetText(Canvas, m_Texts[DAXBOARDTROOPS_TEXT_SIGNAL]);

    // While the panel is visible but not fully open, the cards are drawn and all effects stay
    // hidden.
    if (GetState() != PELLWINDOW_OPEN)
    {
        HideWidgetEffects();
        return;
    }
    if (bCursorShown && !bUnionFocus && List)
    {
        // Effect 1 belongs just past the last card, but its widget is laid out for column 5. With
        // 3 cards drawn, the difference between columns 3 and 5 moves it two columns back.
        const FVector2D By = List->GetCellOffset(DAXBOARDTROOPS_KEY_CARD, Drawn, 0) -
                             List->GetCellOffset(DAXBOARDTROOPS_KEY_CARD, DAXBOARDTROOPS_EFFECT_COLUMN, 0);
        PlaceWidgetEffect(0, DAXBOARDTROOPS_KEY_EFFECTS[0]);
        PlaceWidgetEffect(1, DAXBOARDTROOPS_KEY_EFFECTS[1], By.X, By.Y);
    }
    else
    {
        SwitchEffect(*this, 0, false);
        SwitchEffect(*this, 1, false);
    }
    // Placed again every frame while the focus holds, and switched off in the first open frame
    // without it.
    if (bTrooperFocus)
        PlaceWidgetEffect(2, DAXBOARDTROOPS_KEY_EFFECTS[2]);
    else
        SwitchEffect(*this, 2, false);
    if (bUnionFocusOn)
        PlaceWidgetEffect(3, DAXBOARDTROOPS_KEY_EFFECTS[3]);
    else
        SwitchEffect(*this, 3, false);
}
