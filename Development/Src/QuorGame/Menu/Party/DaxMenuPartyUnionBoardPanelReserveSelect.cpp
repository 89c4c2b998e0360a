// The union board's candidate row.
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnionBoardPanelReserveSelect.h"

#include "Development/Src/QuorGame/Battle/Common/BattleRecords.h"
#include "Development/Src/QuorGame/Battle/Party/PartyData.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyTopPanelNow.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnionBoardCtrl.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnionRows.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellUIList.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Platform/Core/Object/Class.h"
#include "Platform/Core/Random.h"
#include "Platform/Engine/MaterialInstance.h"
#include "Platform/Engine/Texture2D.h"

#include <algorithm>

// Draws one page of the controller's candidate list as a horizontal row of unit faces, with a
// cursor, membership marks, key hints and a scroll bar. The texts and effects are made once, from
// Init or AttachScene, whichever first finds a scene. Each Draw reads the lists, cursors and flags
// from the controller again, corrects the candidate cursor there and derives the look of every
// position from them. Between frames the panel itself keeps little more than the first shown
// entry, which lets the page stay still while the cursor moves inside it.
IMPLEMENT_CLASS(UDaxMenuPartyUnionBoardPanelReserveSelect)

namespace
{
constexpr int32 GFrameImages[3] = {298, 299, 300};

// The entry of a list under its cursor; -1 outside the list.
int32 EntryAt(const TArray<int32>& List, int32 Cursor)
{
    return Cursor >= 0 && size_t(Cursor) < List.size() ? List[size_t(Cursor)] : -1;
}

// The member slot of the union under the union cursor that holds Unit; -1
// for none.
int32 SlotOfUnit(const UDaxMenuPartyUnionBoardCtrl& Board, int32 Unit)
{
    const int32 Cursor = Board.m_UnionCursor;
    // A negative unit is refused first, since the leave-empty entry must not be matched with a
    // slot that holds a negative value.
    if (Unit < 0 || Cursor < 0 || size_t(Cursor) >= Board.m_UnionList.size())
        return -1;
    FUnionParamRow* Union = PartyData_Union(Board.m_UnionList[size_t(Cursor)]);
    if (!Union)
        return -1;
    for (int32 Slot = 0; Slot < UNION_SLOT_COUNT; ++Slot)
        if (*PartyData_Slot(*Union, Slot) == Unit)
            return Slot;
    return -1;
}
} // namespace

// Moves the page only as far as the cursor needs. With 12 entries and a page of 5, cursor 7 moves
// a page starting at 0 to 3, cursor 11 gives 7, and cursor 2 moves a page starting at 3 back to 2.
// For the last entry the result is held at 0 or above, so a list shorter than a page starts at its
// first entry.
int32 DaxPartyBoardReserve_FirstShown(int32 First, int32 Cursor, int32 Count, int32 PageSize)
{
    if (Cursor == 0)
        return 0;
    if (Cursor == Count - 1)
        return std::max(Count - PageSize, 0);
    if (Cursor < First)
        return Cursor;
    if (Cursor > First + PageSize - 1)
        return Cursor - PageSize + 1;
    return First;
}

void UDaxMenuPartyUnionBoardPanelReserveSelect::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UDaxMenuPartyPanel::Init();
    MakeTexts();
}

// The scene may arrive only after Init has run, so the texts are tried again here.
void UDaxMenuPartyUnionBoardPanelReserveSelect::AttachScene(UUIScene* InScene)
{
    UDaxMenuPartyPanel::AttachScene(InScene);
    MakeTexts();
}

void UDaxMenuPartyUnionBoardPanelReserveSelect::MakeTexts()
{
    // The flag is set only once a scene is there, so an early call leaves the work to a later one
    // and no call makes the texts twice.
    if (bTextsMade || !UIScene)
        return;
    bTextsMade = true;
    OwnedTexts.push_back({-1, 0, 0});
    const FPellCodes Sort = DaxPartyPanel_LabelText(PELLUI_LABEL_MenuCommand, TEXT("ks_sort_reserve"));
    const FPellCodes Status = DaxPartyPanel_LabelText(PELLUI_LABEL_MenuCommand, TEXT("ks_check_unit_status"));
    DaxPartyTopInfo_CreateTextAt(*this, DAXBOARDRESERVE_TEXT_SORT, 154, UPellUITextBox::StaticClass(), &Sort);
    DaxPartyTopInfo_CreateTextAt(*this, DAXBOARDRESERVE_TEXT_STATUS, 303, UPellUITextBox::StaticClass(),
                                 &Status);
    DaxPartyTopInfo_CreateTextAt(*this, DAXBOARDRESERVE_TEXT_EMPTY_LIST, 176, UPellUIText::StaticClass());
    // Each position has its own copy of this text, because the shuffle can show the leave-empty
    // entry at several positions in one frame.
    for (int32 K = 0; K < DAXBOARDRESERVE_EMPTY_CHOICE_TEXTS; ++K)
        DaxPartyTopInfo_CreateTextAt(*this, DAXBOARDRESERVE_TEXT_EMPTY_CHOICE + K, 245,
                                     UPellUIText::StaticClass());
    CreateWidgetEffect(0, DAXBOARDRESERVE_KEY_EFFECT_FIRST);
    CreateWidgetEffect(1, DAXBOARDRESERVE_KEY_EFFECT_LAST);
}

void UDaxMenuPartyUnionBoardPanelReserveSelect::Draw(FCanvas* Canvas)
{
    if (!IsActive())
        return;
    auto* Board = FindControllerAs<UDaxMenuPartyUnionBoardCtrl>();
    if (!Board)
    {
        // The row is gone with its screen; its effects must not stay lit.
        HideWidgetEffects();
        return;
    }
    // Everything is read anew below, so a requested refresh is met by this draw.
    m_Flags &= ~DAXBOARDRESERVE_REFRESH;

    auto* List = Cast<UPellUIList>(FindChildWidget(DAXBOARDRESERVE_KEY_LIST));
    // The row runs sideways, so the page size is the column count. Without the list widget it is 0
    // and no position is drawn.
    const int32 PageSize = List ? List->m_ColumnCount : 0;
    const TArray<int32>& Reserve = Board->m_ReserveList;
    const int32 Count = int32(Reserve.size());
    const int32 Flags = Board->m_BoardFlags;
    const bool bPlacement = Board->CurrentState == DAXPARTYBOARD_STATE_PLACEMENT;
    const bool bBrowsing = (Flags & DAXPARTYBOARD_BROWSING) != 0;
    const bool bReserveFocus = (Flags & DAXPARTYBOARD_RESERVE_FOCUS) != 0;
    const bool bSortOpen = (Flags & DAXPARTYBOARD_SORT_OPEN) != 0;
    // Focus here means that the row is in use at all, by the placement or the member list; whether
    // the cursor is in this row and not among the troopers is told by bReserveFocus.
    const bool bFocus = Count >= 1 && (bPlacement || bBrowsing);
    const bool bRolling = Board->m_TrooperShuffleTime > 0.0f;
    const bool bEffectsLit = bFocus && !bSortOpen && !bRolling;
    const bool bSortText = Count >= 1 && bReserveFocus && !bSortOpen && (bBrowsing || bPlacement);
    // Both the leader flag and the unit flag must be set; if either is missing, the unit under the
    // cursor is treated as not fitting.
    const bool bRoomForAll =
        (Flags & DAXPARTYBOARD_LEADER_FITS) != 0 && (Flags & DAXPARTYBOARD_UNIT_FITS) != 0;

    for (int32 Key : GFrameImages)
        DrawImageWidget(Canvas, Key);

    int32 Gone = 0;
    if (Count == 0)
    {
        // Starts the page afresh, so a list that fills again later does not begin at an old place.
        m_FirstShown = 0;
        DrawWidgetText(Canvas, DAXBOARDRESERVE_TEXT_EMPTY_LIST);
    }
    else
    {
        const int32 Cursor = std::clamp(Board->m_ReserveCursor, 0, Count - 1);
        // The clamped cursor is written back, so the controller and the status key test further
        // down use the same entry as the row.
        Board->m_ReserveCursor = Cursor;
        if (List)
            m_FirstShown = DaxPartyBoardReserve_FirstShown(m_FirstShown, Cursor, Count, PageSize);
        UPellMenuManager* Menus = UPellMenuManager::GetInstance();
        const int32 Root = GetRootKey();
        for (int32 K = 0; K < PageSize; ++K)
        {
            int32 Index = m_FirstShown + K;
            if (Index < 0 || Index >= Count)
                break;
            // Counts the positions really filled, which the right-hand effect needs after the
            // loop.
            ++Gone;
            // Decided before the shuffle replaces Index, so the cursor keeps its place while the
            // faces change.
            const bool bAtCursor = Index == Cursor && bReserveFocus;
            // Taking a little off the count keeps a fraction of 1 inside the list: with 8 entries
            // it gives 7.9999, cut down to 7. The clamp covers rounding with large counts.
            if (bRolling)
                Index = std::clamp(int32(RandomFraction() * (float(Count) - 0.0001f)), 0, Count - 1);
            const int32 Unit = Reserve[size_t(Index)];
            // The row is null both for the leave-empty entry and for a unit without a record, and
            // both are drawn as an empty plate below.
            const FUnitParamRow* Row = Unit >= 0 ? PartyData_Character(Unit) : nullptr;
            const int32 Slot = bPlacement ? SlotOfUnit(*Board, Unit) : -1;
            // The entry under the cursor is lit, except in the placement when the unit does not
            // fit. The last entry is exempt from that, so it stays lit even without room.
            const bool bLit = bAtCursor && !(bPlacement && Index != Count - 1 && !bRoomForAll);
            const bool bDim = bRolling || !bLit;
            const float Anim = bLit && !bRolling && bFocus ? 1.0f : 0.0f;
            // A dimmed position turns mostly transparent only when the row is not in use; while it
            // is, dimming changes just the colours.
            const float Alpha = bDim && !bFocus ? 0.3f : 1.0f;

            // Gives the distance from position 0 to position K for a widget, to be added to that
            // widget's own place. List needs no test, since without it the loop does not run.
            auto Offset = [&](int32 Key)
            { return List->GetCellPosition(Key, K, 0) - List->GetCellPosition(Key, 0, 0); };
            // One image at position K: the copy of Slot (when a material)
            // takes the parameters, a texture widget takes the face in place
            // of its own texture.
            auto Image = [&](int32 Key, const FLinearColor& Factor, int32 CopySlot, float Saido,
                             float AnimSwitch, UTexture2D* Face)
            {
                FPellMenuWidgetDraw Draw;
                if (!PrepareWidget(Key, Root, Factor, Draw))
                    return;
                const FVector2D By = Offset(Key);
                Draw.X += By.X;
                Draw.Y += By.Y;
                if (auto* Material = Cast<UMaterialInstanceConstant>(Draw.Surface); Material && CopySlot >= 0)
                {
                    // The parameters are set on a copy held for this position and image, because
                    // setting them on the shared material would change the other positions too.
                    // Position K uses copies 3 * K for the plate, 3 * K + 1 for the face and 3 * K
                    // + 2 for the member mark, so position 2 has 6, 7 and 8; a new material image
                    // would need this numbering widened.
                    if (UMaterialInstanceConstant* Copy = GetMaterialCopy(CopySlot, Material))
                    {
                        if (Face)
                            Copy->SetTextureParameterValue(FName(TEXT("Face")), Face);
                        Copy->SetScalarParameterValue(FName(TEXT("saido")), Saido);
                        Copy->SetScalarParameterValue(FName(TEXT("anim_switch")), AnimSwitch);
                    }
                    DrawPreparedWidget(Canvas, Draw, CopySlot);
                    return;
                }
                // Without a face the widget keeps its own texture.
                if (Face && Cast<UTexture2D>(Draw.Surface))
                    Draw.Surface = Face;
                DrawPreparedWidget(Canvas, Draw);
            };

            if (bFocus && bAtCursor)
            {
                // The cursor is red only for a real unit that does not fit; an entry without a
                // unit row always gets the blue one. It is drawn before the plate and the face, so
                // they lie over it.
                const bool bCalm = bRoomForAll || !Row;
                Image(DAXBOARDRESERVE_KEY_CURSOR,
                      bCalm ? FLinearColor(0.25f, 2.0f, 3.0f, 1.0f) : FLinearColor(2.5f, 0.0f, 0.0f, 1.0f),
                      -1, 0.0f, 0.0f, nullptr);
            }
            if (Row)
            {
                const FLinearColor Plate =
                    bDim ? FLinearColor(0.15f, 0.25f, 0.75f, Alpha) : FLinearColor(0.3f, 0.5f, 1.5f, Alpha);
                Image(DAXBOARDRESERVE_KEY_PLATE, Plate, 3 * K, 1.0f, Anim, nullptr);
                const float Shade = bDim ? 0.5f : 1.0f;
                UTexture2D* Face = Menus ? Menus->GetFaceTexture(int32(Row->km_btl_pc_id)) : nullptr;
                Image(DAXBOARDRESERVE_KEY_FACE, FLinearColor(Shade, Shade, Shade, Alpha), 3 * K + 1, 1.0f,
                      0.0f, Face);
                if (DaxPartyUnit_IsMustJoin(Unit))
                    Image(DAXBOARDRESERVE_KEY_MUST_JOIN, FLinearColor(1.0f, 1.0f, 1.0f, Alpha), -1, 0.0f,
                          0.0f, nullptr);
                // Slot is set only during the placement. The first slot's mark is gold and the
                // others' bluish, and the number shown is one higher than the slot, so slot 0
                // reads 1.
                if (Slot >= 0)
                {
                    Image(DAXBOARDRESERVE_KEY_MEMBER_MARK,
                          Slot == 0 ? FLinearColor(5.0f, 4.0f, 1.0f, Alpha)
                                    : FLinearColor(1.0f, 1.0f, 3.0f, Alpha),
                          3 * K + 2, 0.0f, 0.0f, nullptr);
                    const FVector2D By = Offset(DAXBOARDRESERVE_KEY_SLOT_NUMBER);
                    DrawBitmapFontNumber(Canvas, DAXBOARDRESERVE_KEY_SLOT_NUMBER, Slot + 1,
                                         FLinearColor(1.0f, 1.0f, 1.0f, Alpha), By.X, By.Y);
                }
            }
            else
            {
                // The leave-empty choice, or an entry naming no unit row.
                const float Shade = bDim ? 0.5f : 1.0f;
                const FLinearColor Tint(Shade, Shade, Shade, Alpha);
                Image(DAXBOARDRESERVE_KEY_PLATE, Tint, 3 * K, 0.0f, Anim, nullptr);
                // Positions beyond the prepared texts still get their plate, only without the
                // words.
                if (K < DAXBOARDRESERVE_EMPTY_CHOICE_TEXTS)
                {
                    const int32 Text = DAXBOARDRESERVE_TEXT_EMPTY_CHOICE + K;
                    if (DaxPartyTopInfo_HasText(*this, Text))
                    {
                        // Value2 of the text entry serves as the widget key here, so the text
                        // moves by its own widget's cell distance.
                        const FVector2D By = Offset(OwnedTexts[size_t(Text)].Value2);
                        DrawWidgetText(Canvas, Text, By.X, By.Y, Tint);
                    }
                }
            }
        }
    }

    if (List)
        DrawHorizontalScrollBar(Canvas, DAXBOARDRESERVE_KEY_ROOT, DAXBOARDRESERVE_KEY_LIST,
                                std::max(Count, PageSize), PageSize, m_FirstShown,
                                -(List->Size.X * float(m_FirstShown)), 0.0f, 0.0f);

    // The status key: the focused list (the reserve with the focus bit, else
    // the trooper list) holds a unit at its start and under its cursor.
    const TArray<int32>& Focused = bReserveFocus ? Reserve : Board->m_TrooperList;
    // The cursor must come from the same list as Focused, or the entry tested below would belong
    // to the other list.
    const int32 FocusedCursor = bReserveFocus ? Board->m_ReserveCursor : Board->m_TrooperCursor;
    // The emptiness test has to come before the first entry is read. A list holding only the
    // leave-empty entry fails on that entry, and a cursor outside the list fails because EntryAt
    // gives -1.
    const bool bStatusText = !(Flags & (DAXPARTYBOARD_SORT_OPEN | DAXPARTYBOARD_UNIT_INFO_OPEN)) &&
                             (bPlacement || bBrowsing) && !Focused.empty() && Focused[0] != -1 &&
                             EntryAt(Focused, FocusedCursor) != -1;
    if (bSortText && DaxPartyTopInfo_HasText(*this, DAXBOARDRESERVE_TEXT_SORT))
        DrawWidgetText(Canvas, DAXBOARDRESERVE_TEXT_SORT);
    if (bStatusText && DaxPartyTopInfo_HasText(*this, DAXBOARDRESERVE_TEXT_STATUS))
        DrawWidgetText(Canvas, DAXBOARDRESERVE_TEXT_STATUS);

    // The effects need the fully open state as well as the cursor in this row; in every other case
    // they are hidden, since they would otherwise stay where they were last placed.
    if (GetState() == PELLWINDOW_OPEN && bEffectsLit && bReserveFocus)
    {
        FVector2D Extra(0.0f, 0.0f);
        // The right-hand effect's own place fits five filled positions. With three filled it is
        // moved by the distance from cell 5 to cell 3, two cells back, and with five it is not
        // moved.
        if (List)
            Extra = List->GetCellPosition(DAXBOARDRESERVE_KEY_PLATE, Gone, 0) -
                    List->GetCellPosition(DAXBOARDRESERVE_KEY_PLATE, 5, 0);
        PlaceWidgetEffect(0, DAXBOARDRESERVE_KEY_EFFECT_FIRST);
        PlaceWidgetEffect(1, DAXBOARDRESERVE_KEY_EFFECT_LAST, Extra.X, Extra.Y);
    }
    else
        HideWidgetEffects();
}
