// The goods item list: row names and icons rebuilt per sub-list and list
// version, rows placed below the root with the scroll offset and faded by
// the band, the controller's cursor clamped into the sub-list and the
// cursor row's place written back for the panels that open beside it.
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyGoodsPanelItemList.h"

#include "Development/Src/QuorGame/Menu/Info/DaxMenuInfo.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuParty.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyGoodsCtrl.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyItemLists.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellMenuResources.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellUIList.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Platform/Engine/Texture2D.h"

#include <algorithm>
#include <cmath>

// Draws the rows of the goods controller's current sub-list and keeps cursor, scroll and icons in
// step with it. Draw first refreshes the row texts and icons if the category, sub-list or list
// version changed, then clamps the controller's cursor and derives FirstRow and ScrollTarget from
// it. Tick glides ScrollOffset towards that target, and the next Draw places the rows by the
// offset. Draw also writes the cursor row's position back to the controller, so the two share
// state in both directions.
IMPLEMENT_CLASS(UDaxMenuPartyGoodsPanelItemList)

namespace
{
constexpr int32 AREA = 29, LIST = 30, CURSOR_POINT = 31, BAR = 33;
constexpr int32 NAME = 12, ICON = 13, MARK = 14, EMPTY = 19, HINT = 110;
constexpr int32 COUNT = 309, COUNT_SIDE = 307, COUNTED_FRAME = 121;
constexpr int32 FRAME[] = {153, 154, 155};
// The first three slots of Texts are fixed and row names follow from slot 3, so row 0 uses slot 3
// and row 5 slot 8. A new fixed text must raise TEXT_ROWS too.
constexpr int32 TEXT_EMPTY = 0, TEXT_MARK_ON = 1, TEXT_MARK_OFF = 2, TEXT_ROWS = 3;
constexpr float FADE = 15.0f, BAND_END = 20.0f;
// The mark bar's tint over the bar's colour.
constexpr float MARK_TINT[3] = {0.05f, 0.3f, 0.1f};

// Tools, materials and monster items show the number held.
bool IsCounted(int32 Category)
{
    return Category >= DAXPARTYITEM_GROUP_TOOLS && Category <= DAXPARTYITEM_GROUP_MONSTER;
}

// Returns null for a category or sub-list out of range, which Draw treats as an empty list. The
// result points into the party's own lists, so it must not be kept past a rebuild of them.
const FDaxPartyItemList* FindSubList(const UDaxMenuParty& Party, int32 Category, int32 SubList)
{
    const TArray<FDaxPartyItemGroup>& Lists = Party.GetItemLists();
    if (Category < 0 || size_t(Category) >= Lists.size())
        return nullptr;
    const FDaxPartyItemGroup& Group = Lists[size_t(Category)];
    return SubList >= 0 && size_t(SubList) < Group.size() ? &Group[size_t(SubList)] : nullptr;
}
} // namespace

// The first or last entry snaps the view to that end; otherwise the view moves only as far as
// needed. With N = 10 and V = 4, C = 9 gives 6, while First = 2 and C = 6 gives 3, since rows 2 to
// 5 would miss the cursor.
int32 DaxGoodsList_FirstRow(int32 First, int32 C, int32 N, int32 V)
{
    if (C == 0)
        First = 0;
    else if (C == N - 1)
        First = std::max(0, N - V);
    else if (First + V - 1 > N - 1)
        First = std::max(0, N - V);
    if (First > C)
        First = C;
    if (First + V - 1 < C)
        First = C - V + 1;
    return First;
}

void UDaxMenuPartyGoodsPanelItemList::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UDaxMenuPartyPanel::Init();
    // Fills the fixed slots with -1 first, so that a text which cannot be made still reads as
    // missing.
    Texts.assign(size_t(TEXT_ROWS), -1);
    Texts[TEXT_EMPTY] = CreateWidgetText(EMPTY);
    Texts[TEXT_MARK_ON] = CreateWidgetLabelText(HINT, 0, TEXT("ks_ptm_item_mark_on"));
    Texts[TEXT_MARK_OFF] = CreateWidgetLabelText(HINT, 0, TEXT("ks_ptm_item_mark_off"));
    if (const UUIObject* Area = Cast<UPellUIAnimPanel>(FindChildWidget(AREA)))
    {
        // The absolute value makes the height independent of which edge has the larger coordinate.
        // An area 300 high gives E = 280 and the band 0, 15, 265, 280.
        const float E = std::fabs(Area->GetBottom() - Area->GetTop()) - BAND_END;
        Band[0] = 0.0f;
        Band[1] = FADE;
        Band[2] = E - FADE;
        Band[3] = E;
    }
}

void UDaxMenuPartyGoodsPanelItemList::Tick(float DeltaSeconds)
{
    UDaxMenuPartyPanel::Tick(DeltaSeconds);
    // The offset glides in every state but closed, so opening and closing animations scroll too.
    if (GetState() != PELLWINDOW_CLOSED)
        DaxPartyPanel_GlideScroll(ScrollOffset, ScrollTarget, DeltaSeconds);
}

UTexture2D* UDaxMenuPartyGoodsPanelItemList::GetRowIcon(int32 Row) const
{
    return Row >= 0 && size_t(Row) < ObjectList.size() ? Cast<UTexture2D>(ObjectList[size_t(Row)]) : nullptr;
}

void UDaxMenuPartyGoodsPanelItemList::Draw(FCanvas* Canvas)
{
    if (!IsActive())
        return;
    auto* Ctrl = FindControllerAs<UDaxMenuPartyGoodsCtrl>();
    UDaxMenuParty* Party = DaxMenuParty_Get();
    if (!Ctrl || !Party)
        return;
    // Goes from a slot of Texts to an index of OwnedTexts to the message handle. A missing step at
    // either level gives 0, and callers draw or set a text only for a handle above 0.
    const auto Handle = [this](int32 Entry)
    {
        if (Entry < 0 || size_t(Entry) >= Texts.size() || Texts[size_t(Entry)] < 0)
            return 0;
        return OwnedTexts[size_t(Texts[size_t(Entry)])].Handle;
    };
    const FDaxPartyItemList* Entries = FindSubList(*Party, Ctrl->m_Category, Ctrl->m_SubList);
    const int32 N = Entries ? int32(Entries->size()) : 0;

    // Rows rebuilt for a new sub-list or after the lists were rebuilt.
    if (Party->GetItemListVersion() != LastListVersion)
    {
        LastListVersion = Party->GetItemListVersion();
        // Clearing the remembered pair makes the comparison below fail, so new contents are taken
        // up even when category and sub-list stayed the same.
        LastCategory = LastSubList = -1;
    }
    if (Ctrl->m_Category != LastCategory || Ctrl->m_SubList != LastSubList)
    {
        LastCategory = Ctrl->m_Category;
        LastSubList = Ctrl->m_SubList;
        const FPellCodes Unknown = DaxPartyPanel_LabelText(2, TEXT("unknown"));
        for (int32 I = 0; I < N; ++I)
        {
            const FDaxPartyItemEntry& Entry = (*Entries)[size_t(I)];
            // Both tables only grow. Slots left over from a longer sub-list keep their old
            // contents, but are not drawn because the row loop ends at N.
            if (ObjectList.size() <= size_t(I))
                ObjectList.resize(size_t(I) + 1, nullptr);
            // A failed load leaves the row without an icon.
            ObjectList[size_t(I)] =
                Entry.IconName.IsEmpty() ? nullptr : LoadTexture2D(Entry.IconPackage, Entry.IconName);
            const size_t Slot = size_t(TEXT_ROWS + I);
            if (Texts.size() <= Slot)
                Texts.resize(Slot + 1, -1);
            // A row's text is created once and then reused: later sub-lists only set its string,
            // so switching tabs does not pile up owned texts.
            if (Texts[Slot] < 0 && FindChildWidget(NAME))
                Texts[Slot] = CreateWidgetText(NAME, &Unknown);
            if (const int32 H = Handle(int32(Slot)); H > 0)
                PellMessageManager::Get().SetTextString(H, Entry.NameText.empty() ? PellMenuScreen_BlankText()
                                                                                  : Entry.NameText);
        }
    }

    auto* List = Cast<UPellUIList>(FindChildWidget(LIST));
    // Where the panels that open beside the cursor's row stand (before this
    // frame's scroll).
    if (Ctrl->m_Cursor < 0 || !List)
    {
        Ctrl->m_CursorRowPos[0] = 0.0f;
        Ctrl->m_CursorRowPos[1] = -100.0f;
    }
    else
    {
        const FVector2D At = GetWidgetPosition(LIST);
        // Subtracting FirstRow gives the row's place within the view: cursor 7 with FirstRow 5
        // stands two cells below the first. The glide is left out, so panels beside the row do not
        // move with it.
        const FVector2D Cell = List->GetCellPosition(ICON, 0, Ctrl->m_Cursor - FirstRow);
        const FVector2D Cell0 = List->GetCellPosition(ICON, 0, 0);
        Ctrl->m_CursorRowPos[0] = At.X + (Cell.X - Cell0.X);
        Ctrl->m_CursorRowPos[1] = At.Y + (Cell.Y - Cell0.Y);
    }

    for (int32 Key : FRAME)
        DrawImageWidget(Canvas, Key);

    const int32 V = List ? List->m_RowCount : 0;
    const float Absolute[4] = {Y + Band[0], Y + Band[1], Y + Band[2], Y + Band[3]};
    const bool bCounted = IsCounted(Ctrl->m_Category);
    if (N > 0)
    {
        // std::clamp needs its lower bound not above its upper one, so this must stay inside the N
        // > 0 branch. The clamped value goes back to the controller and is what the row drawing
        // below reads.
        Ctrl->m_Cursor = std::clamp(Ctrl->m_Cursor, 0, N - 1);
        FirstRow = DaxGoodsList_FirstRow(FirstRow, Ctrl->m_Cursor, N, V);
        const float Pitch = List ? List->GetCellPosition(BAR, 0, 1).Y - List->GetCellPosition(BAR, 0, 0).Y : 0.0f;
        // Negative because scrolling down moves the rows up. With a pitch of 40 and FirstRow 3 the
        // target is -120, so row 5 settles at 200 - 120 = 80.
        ScrollTarget = -(float(FirstRow) * Pitch);
        const bool bGreyBar = Ctrl->m_Category >= DAXPARTYITEM_GROUP_TOOLS;
        for (int32 I = 0; I < N; ++I)
        {
            const FDaxPartyItemEntry& Entry = (*Entries)[size_t(I)];
            FPellMenuRowPlace Row;
            Row.OffsetY = float(I) * Pitch + ScrollOffset;
            // Absolute is declared outside the loop, so it outlives each Row that refers to it.
            Row.FadeBand = Absolute;

            // While the category is being chosen no row carries the cursor bar; list-top rows keep
            // their tinted bar in that state as well.
            const bool bCursorBar = Ctrl->CurrentState != DAXPARTYGOODS_STATE_CATEGORY && I == Ctrl->m_Cursor;
            FPellMenuWidgetDraw Bar;
            if ((bCursorBar || Entry.bListTop) &&
                PrepareRowWidget(BAR, GetRootKey(), Row, FLinearColor(1.0f, 1.0f, 1.0f, 1.0f), Bar))
            {
                if (bGreyBar)
                    Bar.Colour = FLinearColor(0.5f * Color.R, 0.5f * Color.G, 0.5f * Color.B, Bar.Colour.A);
                // The cursor bar wins over the tint on a list-top row. The tint multiplies the
                // colour already set, so a grey of 0.5 becomes 0.025, 0.15, 0.05.
                if (!bCursorBar)
                {
                    Bar.Colour.R *= MARK_TINT[0];
                    Bar.Colour.G *= MARK_TINT[1];
                    Bar.Colour.B *= MARK_TINT[2];
                }
                DrawPreparedWidget(Canvas, Bar);
            }
            if (Handle(TEXT_ROWS + I) > 0)
                DrawRowTextEntry(Canvas, Texts[size_t(TEXT_ROWS + I)], GetRootKey(), Row);
            if (UTexture2D* Icon = GetRowIcon(I))
            {
                FPellMenuWidgetDraw Image;
                if (PrepareRowWidget(ICON, GetRootKey(), Row, FLinearColor(1.0f, 1.0f, 1.0f, 1.0f), Image))
                {
                    // The row's icon replaces the layout's image only where that image is a
                    // texture; another kind of surface is drawn as it is.
                    if (Cast<UTexture2D>(Image.Surface))
                        Image.Surface = Icon;
                    DrawPreparedWidget(Canvas, Image);
                }
            }
            if (bCounted)
            {
                if (const UUIObject* Number = FindChildWidget(COUNT))
                {
                    // The number is drawn by a call that takes no fade band, so its fade is worked
                    // out here from its scrolled top edge and height and passed as alpha.
                    const float Top = GetWidgetPlace(Number, GetRootKey()).Y + Row.OffsetY;
                    const float Fade = PellMenuScreen_FadeFactor(Absolute, Top, Number->Size.Y);
                    if (Fade > 0.0f)
                        DrawWidgetNumber(Canvas, COUNT, GetRootKey(), Entry.Count, FLinearColor(1.0f, 1.0f, 1.0f, Fade),
                                         0.0f, Row.OffsetY);
                }
                DrawRowWidget(Canvas, COUNT_SIDE, GetRootKey(), Row, nullptr);
            }
            if (Entry.bListTop)
                DrawRowWidget(Canvas, MARK, GetRootKey(), Row, nullptr);
        }
    }
    else
    {
        // Puts the cursor at the first row, so no index from an earlier sub-list is carried along.
        Ctrl->m_Cursor = 0;
        if (Handle(TEXT_EMPTY) > 0)
            DrawWidgetText(Canvas, Texts[TEXT_EMPTY]);
    }

    // The mark key's hint while an entry is chosen in the list.
    if (Ctrl->CurrentState == DAXPARTYGOODS_STATE_LIST && (Ctrl->m_Flags & DAXPARTYGOODS_SELECTED) &&
        !(Ctrl->m_Flags & DAXPARTYGOODS_SORT_OPEN))
    {
        const int32 Hint = (Ctrl->m_Flags & DAXPARTYGOODS_MARKED) ? TEXT_MARK_OFF : TEXT_MARK_ON;
        if (Handle(Hint) > 0)
            DrawWidgetText(Canvas, Texts[size_t(Hint)]);
    }

    if (List)
        DrawVerticalScrollBar(Canvas, AREA, LIST, std::max(N, V), V, FirstRow,
                              -(float(FirstRow) * List->GetHeight()), 0.0f, 0.0f);
    if (bCounted)
        DrawImageWidget(Canvas, COUNTED_FRAME);

    // The shared cursor is placed only when the window is fully open, a row exists to point at and
    // no discard dialog is up.
    if (GetState() != PELLWINDOW_OPEN || N <= 0 || !List || Ctrl->CurrentState == DAXPARTYGOODS_STATE_CATEGORY ||
        Ctrl->m_DiscardDialogId >= 0 || !Cast<UPellUIAnimPanel>(FindChildWidget(CURSOR_POINT)))
        return;
    const FVector2D At = GetWidgetPosition(CURSOR_POINT);
    const FVector2D Cell = List->GetCellPosition(CURSOR_POINT, 0, Ctrl->m_Cursor);
    const FVector2D Cell0 = List->GetCellPosition(CURSOR_POINT, 0, 0);
    const float CX = At.X + (Cell.X - Cell0.X);
    // Here the cell is counted from the top of the whole list and ScrollOffset is added, so the
    // cursor follows its row during the glide, unlike the position written for the side panels.
    const float CY = At.Y + (Cell.Y - Cell0.Y) + ScrollOffset;
    // Tests the inner edges of the band, so the cursor is not shown on a row that is still fading
    // at the top or bottom.
    if (CY < Y + Band[1] || CY > Y + Band[2])
        return;
    if (UPellMenuManager* Menus = UPellMenuManager::GetInstance())
        if (UDaxMenuInfo* Info = Menus->GetMenuInfo())
            Info->ShowCursorAt(CX, CY);
}
