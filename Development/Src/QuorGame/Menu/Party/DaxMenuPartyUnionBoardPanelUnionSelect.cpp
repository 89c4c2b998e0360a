// The union board's union strip.
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnionBoardPanelUnionSelect.h"

#include "Development/Src/QuorGame/Battle/Party/PartyData.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyTopPanelUnion.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnionBoardCtrl.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnionRows.h"
#include "Development/Src/QuorGame/Window/PellMenuData.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellMessageResources.h"
#include "Development/Src/QuorGame/Window/PellUIList.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Platform/Engine/MaterialInstance.h"
#include "Platform/Engine/Texture2D.h"

// Paints the row of union slots from the controller's list, cursor and state, keeping almost
// nothing of its own between frames. Init prepares type colours, texts and two marker effects;
// Draw walks the list once, placing each entry by the shift between its column and column 0. While
// a union is being moved, the entries are drawn in the order they would have after the move,
// although the list itself is not changed here. Text entries take two steps: m_Texts gives an
// index into OwnedTexts, which holds the handle.
IMPLEMENT_CLASS(UDaxMenuPartyUnionBoardPanelUnionSelect)

namespace
{
// The highlight's tint while moving and otherwise.
const FLinearColor GMoveHighlight(3.0f, 2.5f, 0.5f, 1.0f);
const FLinearColor GHighlight(0.25f, 2.0f, 3.0f, 1.0f);
// The union-type colour rows of types 0, 1 and any other.
constexpr int32 GTypeRows[3] = {0, 1, 7};

// Widgets sit at column 0 in the scene, so the difference between cells is what has to be added to
// them. Without a list the shift is zero and the entries fall on top of one another.
FVector2D CellShift(UPellUIList* List, int32 Key, int32 Column)
{
    if (!List)
        return FVector2D(0.0f, 0.0f);
    return List->GetCellOffset(Key, Column, 0) - List->GetCellOffset(Key, 0, 0);
}
} // namespace

// Draws one widget with optional material changes: a negative number or a null pointer in Params
// leaves that parameter as it is. The changes go to the copy kept under Slot, which then replaces
// the surface for this draw.
bool DaxPartyBoard_DrawImage(UDaxMenuPartyPanel& Panel, FCanvas* Canvas, int32 Key, int32 Slot,
                             const FDaxBoardImageParams& Params, const FLinearColor& Factor, float OffsetX,
                             float OffsetY, float WidthScale)
{
    FPellMenuWidgetDraw Draw;
    if (!Canvas || !Panel.PrepareWidget(Key, Panel.GetRootKey(), Factor, Draw))
        return false;
    Draw.X += OffsetX;
    Draw.Y += OffsetY;
    Draw.Width *= WidthScale;
    if (auto* Material = Cast<UMaterialInstanceConstant>(Draw.Surface))
    {
        UMaterialInstanceConstant* Copy = Panel.GetMaterialCopy(Slot, Material);
        if (Params.Saido >= 0.0f)
            Copy->SetScalarParameterValue(FName(TEXT("saido")), Params.Saido);
        if (Params.AnimSwitch >= 0.0f)
            Copy->SetScalarParameterValue(FName(TEXT("anim_switch")), Params.AnimSwitch);
        if (Params.Face)
            Copy->SetTextureParameterValue(FName(TEXT("Face")), Params.Face);
        if (Params.Colour2)
            Copy->SetVectorParameterValue(FName(TEXT("Color_2")), *Params.Colour2);
        Draw.Surface = Copy;
    }
    return Panel.DrawPreparedWidget(Canvas, Draw);
}

int32 DaxPartyBoardStrip_Column(int32 D, int32 Cursor, int32 Target, bool bMoving)
{
    if (!bMoving)
        return D;
    if (D == Cursor)
        return Target;
    // Taking out the cursor's entry moves later ones left by one; putting it back at the target
    // moves those from there on right. With cursor 1 and target 3, entries 0 to 4 land in columns
    // 0, 3, 1, 2 and 4, so no column is used twice.
    int32 N = D > Cursor ? D - 1 : D;
    if (N >= Target)
        ++N;
    return N;
}

void UDaxMenuPartyUnionBoardPanelUnionSelect::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UDaxMenuPartyPanel::Init();
    const UPellMenuData* Types =
        UPellMenuData::Load(TEXT("BTL_MENU_DAT") + Pell_CurrentLanguageSuffix(), TEXT("union_type"));
    for (int32 I = 0; I < 3; ++I)
        m_TypeColours[I] = DaxPartyTopUnion_TypeColour(Types, GTypeRows[I], 0);
    // All entries start at -1, which TextHandle reads as no text. The guest texts form the last
    // block, so their end fixes the size.
    m_Texts.assign(size_t(DAXBOARDSTRIP_TEXT_GUEST + DAXBOARDSTRIP_LABELLED), -1);
    m_Texts[DAXBOARDSTRIP_TEXT_SIGNAL] =
        CreateWidgetLabelText(DAXBOARDSTRIP_KEY_SIGNAL, PELLUI_LABEL_MenuCommand, TEXT("ks_sort_union"));
    // One text for each labelled column, all made on the same widget; Draw spreads them out by
    // column.
    for (int32 I = 0; I < DAXBOARDSTRIP_LABELLED; ++I)
        m_Texts[size_t(DAXBOARDSTRIP_TEXT_EMPTY + I)] = CreateWidgetText(DAXBOARDSTRIP_KEY_EMPTY);
    for (int32 I = 0; I < DAXBOARDSTRIP_LABELLED; ++I)
        m_Texts[size_t(DAXBOARDSTRIP_TEXT_GUEST + I)] = CreateWidgetText(DAXBOARDSTRIP_KEY_GUEST);
    CreateWidgetEffect(0, DAXBOARDSTRIP_KEY_MARKER_FIRST);
    CreateWidgetEffect(1, DAXBOARDSTRIP_KEY_MARKER_LAST);
}

// Returns 0 for an index out of range, an entry that was not made or one past the owned texts.
// Draw shows a text just for a handle above 0, so such entries are skipped.
int32 UDaxMenuPartyUnionBoardPanelUnionSelect::TextHandle(int32 I) const
{
    if (I < 0 || size_t(I) >= m_Texts.size() || m_Texts[size_t(I)] < 0 ||
        size_t(m_Texts[size_t(I)]) >= OwnedTexts.size())
        return 0;
    return OwnedTexts[size_t(m_Texts[size_t(I)])].Handle;
}

void UDaxMenuPartyUnionBoardPanelUnionSelect::Draw(FCanvas* Canvas)
{
    if (!IsActive())
        return;
    auto* Ctrl = FindControllerAs<UDaxMenuPartyUnionBoardCtrl>();
    if (!Ctrl)
        return;
    m_Flags &= ~0x1u;
    auto* List = Cast<UPellUIList>(FindChildWidget(DAXBOARDSTRIP_KEY_LIST));
    const uint8 Mode = Ctrl->CurrentState;
    const bool bListFocus = (Ctrl->m_BoardFlags & DAXPARTYBOARD_BROWSING) != 0;
    // Keeps the strip at full brightness and allows the cursor's plate to animate; browsing takes
    // that focus away whatever the state is.
    const bool bActive = (Mode == DAXPARTYBOARD_STATE_UNIONS || Mode == DAXPARTYBOARD_STATE_COMMANDS) && !bListFocus;
    const bool bSignal = Mode == DAXPARTYBOARD_STATE_UNIONS && !bListFocus;
    const bool bMoving = Mode == DAXPARTYBOARD_STATE_MOVE;
    const bool bEditing = Mode >= DAXPARTYBOARD_STATE_FORMATION && Mode <= DAXPARTYBOARD_STATE_SPECIAL_NOTICE;
    const int32 Cursor = Ctrl->m_UnionCursor;
    const int32 Formed = Ctrl->m_FormedUnionCount;
    UPellMenuManager* Menus = UPellMenuManager::GetInstance();
    auto Text = [&](int32 I, const FVector2D& By, const FLinearColor& Factor)
    {
        if (TextHandle(I) > 0)
            DrawWidgetText(Canvas, m_Texts[size_t(I)], By.X, By.Y, Factor);
    };

    int32 Numbered = 0, Visited = 0;
    for (int32 D = 0; D < int32(Ctrl->m_UnionList.size()); ++D)
    {
        // A move takes place among the formed unions, so the slots after them are left out while
        // it lasts.
        if (bMoving && D >= Formed)
            break;
        const int32 Column = DaxPartyBoardStrip_Column(D, Cursor, Ctrl->m_SortDestination, bMoving);
        auto Shift = [&](int32 Key) { return CellShift(List, Key, Column); };
        const bool bCursor = D == Cursor;
        // Drawn before the plate, so the highlight lies beneath it.
        if (bCursor)
        {
            const FVector2D By = Shift(DAXBOARDSTRIP_KEY_HIGHLIGHT);
            DaxPartyBoard_DrawImage(*this, Canvas, DAXBOARDSTRIP_KEY_HIGHLIGHT, -1, {},
                                    bMoving ? GMoveHighlight : GHighlight, By.X, By.Y);
        }
        const int32 Row = Ctrl->m_UnionList[size_t(D)];
        const float Dimmed = bActive || bMoving ? 1.0f : 0.3f;
        if (DaxPartyUnion_IsFormed(Row))
        {
            const FUnionParamRow* U = PartyData_Union(Row);
            const bool bGuest = U->km_union_type == 1;
            const float* Tint = bGuest ? DAXTOPUNION_GUEST_TINT : DAXTOPUNION_NORMAL_TINT;
            const float Half = bCursor ? 1.0f : 0.5f;
            FDaxBoardImageParams Plate;
            Plate.Saido = 1.0f;
            // Switched on for the cursor's plate alone, and just while the strip has the focus or
            // a move is under way.
            Plate.AnimSwitch = bCursor && (bActive || bMoving) ? 1.0f : 0.0f;
            const float Alpha = bCursor ? 1.0f : Dimmed;
            FVector2D By = Shift(DAXBOARDSTRIP_KEY_PLATE);
            // Plate and face take copies 2D and 2D + 1, for example 6 and 7 for entry 3, so one
            // entry's face does not replace another's. The slot follows the list index and not the
            // column, so the copies stay with their union during a move.
            DaxPartyBoard_DrawImage(*this, Canvas, DAXBOARDSTRIP_KEY_PLATE, 2 * D, Plate,
                                    FLinearColor(Tint[0] * Half, Tint[1] * Half, Tint[2] * Half, Alpha), By.X,
                                    By.Y);
            FDaxBoardImageParams Face;
            const FUnitParamRow* Leader = PartyData_Character(U->km_charcter_id0);
            // Without a menu manager or a leader row the pointer is null, and the face parameter
            // is then left alone.
            Face.Face = Menus && Leader ? Menus->GetFaceTexture(int32(Leader->km_btl_pc_id)) : nullptr;
            Face.Saido = 1.0f;
            Face.AnimSwitch = 0.0f;
            By = Shift(DAXBOARDSTRIP_KEY_FACE);
            DaxPartyBoard_DrawImage(*this, Canvas, DAXBOARDSTRIP_KEY_FACE, 2 * D + 1, Face,
                                    FLinearColor(Half, Half, Half, 1.0f), By.X, By.Y);
            if (bGuest)
                Text(DAXBOARDSTRIP_TEXT_GUEST + D, Shift(DAXBOARDSTRIP_KEY_GUEST), FLinearColor(1, 1, 1, 1));
            // A union being formed in an empty slot has no number yet.
            if (!(bCursor && bEditing && Ctrl->m_Snapshot.Enable == 0))
            {
                // Counted just when a number is drawn, so a new union being formed leaves no gap:
                // if it is the second of three, the third shows 2. The count follows the list, so
                // a union keeps its number while it is being moved.
                ++Numbered;
                const int32 Type = DaxPartyTopUnion_TypeRow(Row);
                By = Shift(DAXBOARDSTRIP_KEY_NUMBER_PLATE);
                DaxPartyBoard_DrawImage(*this, Canvas, DAXBOARDSTRIP_KEY_NUMBER_PLATE, -1, {},
                                        m_TypeColours[Type == 0 ? 0 : Type == 1 ? 1 : 2], By.X, By.Y);
                By = Shift(DAXBOARDSTRIP_KEY_NUMBER);
                DrawBitmapFontNumber(Canvas, DAXBOARDSTRIP_KEY_NUMBER, Numbered, FLinearColor(1, 1, 1, 1), By.X,
                                     By.Y);
            }
        }
        else
        {
            const float F = bCursor ? 1.0f : 0.5f;
            const FLinearColor Factor(F, F, F, bCursor ? 1.0f : Dimmed);
            FDaxBoardImageParams Plate;
            Plate.Saido = 0.0f;
            Plate.AnimSwitch = bCursor && (bActive || bMoving) ? 1.0f : 0.0f;
            const FVector2D By = Shift(DAXBOARDSTRIP_KEY_PLATE);
            DaxPartyBoard_DrawImage(*this, Canvas, DAXBOARDSTRIP_KEY_PLATE, 2 * D, Plate, Factor, By.X, By.Y);
            // Entries past the labelled columns get a plate but no text, since their index would
            // run beyond the block of empty slot texts.
            if (D < DAXBOARDSTRIP_LABELLED)
                Text(DAXBOARDSTRIP_TEXT_EMPTY + D, Shift(DAXBOARDSTRIP_KEY_EMPTY), Factor);
        }
        ++Visited;
    }

    // The sort hint needs at least two formed unions and the cursor on one of them; otherwise
    // there is nothing to reorder.
    if (bSignal && Formed > 1 && Cursor < Formed)
        Text(DAXBOARDSTRIP_TEXT_SIGNAL, FVector2D(0.0f, 0.0f), FLinearColor(1, 1, 1, 1));

    if (bActive && Visited > 1)
    {
        FVector2D By(0.0f, 0.0f);
        // Measured after the loop, because the last marker depends on how many entries were drawn.
        // With five drawn, Visited is 5, the column just after the last entry, and the shift runs
        // there from the marker's reference column.
        if (List)
            By = List->GetCellOffset(DAXBOARDSTRIP_KEY_PLATE, Visited, 0) -
                 List->GetCellOffset(DAXBOARDSTRIP_KEY_PLATE, DAXBOARDSTRIP_MARKER_COLUMN, 0);
        PlaceWidgetEffect(0, DAXBOARDSTRIP_KEY_MARKER_FIRST);
        PlaceWidgetEffect(1, DAXBOARDSTRIP_KEY_MARKER_LAST, By.X, By.Y);
    }
    else
        HideWidgetEffects();
}
