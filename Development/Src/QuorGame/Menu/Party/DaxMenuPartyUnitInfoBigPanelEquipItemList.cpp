// The equipment item list: rows from the manager's item lists (set 0 the
// weapon slots' four categories, set 1 the accessories), rebuilt when the
// lists, the set or the category change, placed below the root panel with
// the scroll offset and faded by the band; the controller's cursor clamped
// into the category and written back.
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoBigPanelEquipItemList.h"

#include "Development/Src/QuorGame/Menu/Info/DaxMenuInfo.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuParty.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoBigCtrl.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellMenuResources.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellUIList.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Platform/Engine/MaterialInstance.h"
#include "Platform/Engine/Texture2D.h"

#include <algorithm>
#include <cmath>

// Draws the entries of the controller's slot and category as a scrolling column beneath a take-off
// choice. Each Draw compares the list version, set and category with cached values and refills row
// icons and texts only when one differs. The controller's cursor is clamped and written back while
// drawing, so this panel also affects the state that handles the keys. The cursor gives the top
// row, the top row gives a scroll target, and Tick glides the offset towards it. Rows and menu
// cursor share that offset and so move together.
IMPLEMENT_CLASS(UDaxMenuPartyUnitInfoBigPanelEquipItemList)

namespace
{
constexpr int32 ROOT = 29, LIST = 30, CURSOR_POINT = 31, BAR = 33, ICON = 13, NAME = 12;
constexpr int32 EMPTY = 19, TAKE_OFF = 482, TAKE_OFF_ICON = 483, TAKE_OFF_HIGHLIGHT = 486;
constexpr int32 FRAME[] = {456, 455, 454};
constexpr int32 FRAME_LAST = 47;
constexpr int32 ENTRY_EMPTY = 0, ENTRY_TAKE_OFF = 1, ENTRY_FIRST_NAME = 2;
constexpr float FADE_IN = 15.0f, FADE_OUT_FROM_END = 55.0f, BAND_END_FROM_END = 40.0f;
constexpr float CURSOR_LEFT = 15.0f;
const FLinearColor DIMMED(0.25f, 0.25f, 0.25f, 1.0f);
const FLinearColor WHITE(1.0f, 1.0f, 1.0f, 1.0f);
} // namespace

// Must split the slots as the controller does, because m_ItemCategory and m_ItemCursor index the
// same lists on both sides.
int32 DaxEquipItemList_ListSet(int32 Slot)
{
    return Slot > 1 ? DAXPARTYITEM_GROUP_ACCESSORIES : DAXPARTYITEM_GROUP_WEAPONS;
}

// Decides only whether a name is drawn bright or dimmed. Slots 0 and 2 look at the first bit, 1
// and 3 at the second, and another slot value dims nothing.
bool DaxEquipItemList_IsUsable(int32 Slot, uint32 Flags)
{
    switch (Slot)
    {
        case 0:
        case 2:
            return (Flags & DAXPARTYITEM_EQUIP_FIRST) != 0;
        case 1:
        case 3:
            return (Flags & DAXPARTYITEM_EQUIP_SECOND) != 0;
        default:
            return true;
    }
}

// Keeps the old top row while the cursor is still in view and otherwise scrolls by the least
// amount. With 20 rows, 5 visible and Top 2, rows 2 to 6 show: cursor 4 keeps 2, cursor 7 gives 3
// and cursor 1 gives 1.
int32 DaxEquipItemList_TopRow(int32 Top, int32 C, int32 N, int32 V)
{
    if (C <= 0)
        return 0;
    if (C >= N - 1)
        return std::max(0, N - V);
    const int32 Last = Top + V - 1;
    // The list became shorter than the old view. With N 6, V 5 and Top 4, the view would end at
    // row 8, so the top is pulled back to 1.
    if (N - 1 < Last)
        return std::max(0, N - V);
    if (C < Top)
        return C;
    if (Last < C)
        return C - V + 1;
    return Top;
}

void UDaxMenuPartyUnitInfoBigPanelEquipItemList::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UDaxMenuPartyPanel::Init();
    SetTextEntry(ENTRY_EMPTY, CreateWidgetText(EMPTY));
    SetTextEntry(ENTRY_TAKE_OFF, CreateWidgetText(TAKE_OFF));
    if (const UUIObject* Root = Cast<UPellUIAnimPanel>(FindChildWidget(ROOT)))
    {
        const float H = std::fabs(Root->GetBottom() - Root->GetTop());
        m_BandTop = 0.0f;
        m_FadeInEnd = FADE_IN;
        m_BandBottom = H - BAND_END_FROM_END;
        // For a root panel 200 high, rows fade in over the first 15, start to fade out at 145 and
        // the band ends at 160. The values are relative to the panel and gain Y when drawn.
        m_FadeOutStart = H - FADE_OUT_FROM_END;
    }
}

void UDaxMenuPartyUnitInfoBigPanelEquipItemList::Tick(float DeltaSeconds)
{
    UDaxMenuPartyPanel::Tick(DeltaSeconds);
    // The glide goes on while the panel opens or closes, and stops only once it is closed.
    if (GetState() != PELLWINDOW_CLOSED)
        DaxPartyPanel_GlideScroll(m_ScrollOffset, m_ScrollTarget, DeltaSeconds);
}

void UDaxMenuPartyUnitInfoBigPanelEquipItemList::SetTextEntry(int32 Entry, int32 Index)
{
    // Gaps made by growing are filled with -1, which GetTextIndex also returns for a missing
    // entry, so an unset entry and one out of range look the same.
    if (TextEntries.size() <= size_t(Entry))
        TextEntries.resize(size_t(Entry) + 1, -1);
    TextEntries[size_t(Entry)] = Index;
}

int32 UDaxMenuPartyUnitInfoBigPanelEquipItemList::GetTextIndex(int32 Entry) const
{
    return Entry >= 0 && size_t(Entry) < TextEntries.size() ? TextEntries[size_t(Entry)] : -1;
}

int32 UDaxMenuPartyUnitInfoBigPanelEquipItemList::GetTextHandle(int32 Entry) const
{
    const int32 Index = GetTextIndex(Entry);
    // An entry holds an index into OwnedTexts, not a handle. A positive handle therefore also
    // proves that the index is valid, which the drawing code relies on.
    return Index >= 0 && size_t(Index) < OwnedTexts.size() ? OwnedTexts[size_t(Index)].Handle : -1;
}

UTexture2D* UDaxMenuPartyUnitInfoBigPanelEquipItemList::GetRowIcon(int32 Row) const
{
    return Row >= 0 && size_t(Row) < ObjectList.size() ? Cast<UTexture2D>(ObjectList[size_t(Row)]) : nullptr;
}

void UDaxMenuPartyUnitInfoBigPanelEquipItemList::RebuildRows(const FDaxPartyItemList& Entries)
{
    PellMessageManager& Messages = PellMessageManager::Get();
    // The icon array only grows. Slots past a shorter list keep old textures, but DrawRows stops
    // at the entry count and does not reach them.
    if (ObjectList.size() < Entries.size())
        ObjectList.resize(Entries.size(), nullptr);
    for (size_t I = 0; I < Entries.size(); ++I)
    {
        const FDaxPartyItemEntry& Entry = Entries[I];
        // Every row takes its own icon or none: a failed load never leaves
        // an earlier row's texture in place.
        ObjectList[I] = Entry.IconName.IsEmpty() ? nullptr : LoadTexture2D(Entry.IconPackage, Entry.IconName);
        const int32 Text = ENTRY_FIRST_NAME + int32(I);
        // Text widgets are created once for each row and reused by later categories; the
        // placeholder text is replaced just below whenever the handle is valid.
        if (GetTextHandle(Text) == -1)
        {
            const FPellCodes Unknown = DaxPartyPanel_LabelText(2, TEXT("unknown"));
            SetTextEntry(Text, CreateWidgetText(NAME, &Unknown));
        }
        const int32 Handle = GetTextHandle(Text);
        if (Handle > 0)
        {
            // A nameless entry is given blank text, since a reused row would otherwise go on
            // showing the name from the previous list.
            Messages.SetTextString(Handle,
                                   Entry.NameText.empty() ? PellMenuScreen_BlankText() : Entry.NameText);
            Messages.SetTextSkip(Handle, 1);
        }
    }
}

void UDaxMenuPartyUnitInfoBigPanelEquipItemList::Draw(FCanvas* Canvas)
{
    if (!IsActive())
        return;
    auto* Ctrl = FindControllerAs<UDaxMenuPartyUnitInfoBigCtrl>();
    UDaxMenuParty* Party = DaxMenuParty_Get();
    if (!Ctrl || !Party)
        return;
    if (Party->GetItemListVersion() != m_CachedListVersion)
    {
        m_CachedListVersion = Party->GetItemListVersion();
        // -1 matches no real set, so the comparison below is bound to fail and the rows are
        // refilled even when slot and category are unchanged.
        m_CachedListSet = -1;
        m_CachedCategory = -1;
    }
    // The category's entries; none for a set or category the lists lack.
    const int32 Set = DaxEquipItemList_ListSet(Ctrl->m_EquipSlot);
    const FDaxPartyItemList* Entries = nullptr;
    const TArray<FDaxPartyItemGroup>& Lists = Party->GetItemLists();
    if (size_t(Set) < Lists.size() && Ctrl->m_ItemCategory >= 0 &&
        size_t(Ctrl->m_ItemCategory) < Lists[size_t(Set)].size())
        Entries = &Lists[size_t(Set)][size_t(Ctrl->m_ItemCategory)];
    if (Set != m_CachedListSet || Ctrl->m_ItemCategory != m_CachedCategory)
    {
        // Stored even when there are no entries, so a category that the lists lack is not tried
        // again on each draw. A new list version resets it.
        m_CachedListSet = Set;
        m_CachedCategory = Ctrl->m_ItemCategory;
        if (Entries)
            RebuildRows(*Entries);
    }

    for (int32 Key : FRAME)
        DrawImageWidget(Canvas, Key);
    if (Ctrl->m_Flags & DAXPARTYBIG_ON_TAKE_OFF)
        DrawImageWidget(Canvas, TAKE_OFF_HIGHLIGHT);
    const FLinearColor TakeOff = (Ctrl->m_Flags & DAXPARTYBIG_CAN_TAKE_OFF) ? WHITE : DIMMED;
    DrawWidgetText(Canvas, GetTextHandle(ENTRY_TAKE_OFF) > 0 ? GetTextIndex(ENTRY_TAKE_OFF) : -1, 0.0f, 0.0f,
                   TakeOff);
    DrawImageWidget(Canvas, TAKE_OFF_ICON, -1, TakeOff);
    DrawImageWidget(Canvas, FRAME_LAST);
    DrawRows(Canvas, *Ctrl, Entries);
}

void UDaxMenuPartyUnitInfoBigPanelEquipItemList::DrawRows(FCanvas* Canvas, UDaxMenuPartyUnitInfoBigCtrl& Ctrl,
                                                          const FDaxPartyItemList* Entries)
{
    const int32 N = Entries ? int32(Entries->size()) : 0;
    auto* List = Cast<UPellUIList>(FindChildWidget(LIST));
    const int32 V = List ? List->m_RowCount : 0;
    if (N == 0)
    {
        // With nothing to scroll, cursor and top row return to 0, so a later category starts from
        // its top.
        Ctrl.m_ItemCursor = 0;
        m_TopRow = 0;
        DrawWidgetText(Canvas, GetTextHandle(ENTRY_EMPTY) > 0 ? GetTextIndex(ENTRY_EMPTY) : -1);
    }
    else
    {
        Ctrl.m_ItemCursor = std::clamp(Ctrl.m_ItemCursor, 0, N - 1);
        const int32 C = Ctrl.m_ItemCursor;
        m_TopRow = DaxEquipItemList_TopRow(m_TopRow, C, N, V);
        // The row distance is measured between cells 0 and 1 of the list widget, so it follows the
        // layout. Without that widget it is 0.
        const float Pitch = List ? List->GetCellOffset(BAR, 0, 1).Y - List->GetCellOffset(BAR, 0, 0).Y : 0.0f;
        // Scrolling down moves the rows up, hence the minus: top row 3 at a pitch of 40 gives a
        // target of -120.
        m_ScrollTarget = -(float(m_TopRow) * Pitch);
        const float Band[4] = {Y + m_BandTop, Y + m_FadeInEnd, Y + m_FadeOutStart, Y + m_BandBottom};
        const int32 Root = GetRootKey();
        // All rows are visited, not just the visible count, because during a glide rows outside
        // the new view are still passing through the band.
        for (int32 R = 0; R < N; ++R)
        {
            FPellMenuRowPlace Row;
            Row.OffsetY = float(R) * Pitch + m_ScrollOffset;
            Row.FadeBand = Band;
            const bool bUsable = DaxEquipItemList_IsUsable(Ctrl.m_EquipSlot, (*Entries)[size_t(R)].Flags);
            if (!(Ctrl.m_Flags & DAXPARTYBIG_ON_TAKE_OFF) && R == C)
                DrawRowWidget(Canvas, BAR, Root, Row, nullptr);
            if (GetTextHandle(ENTRY_FIRST_NAME + R) > 0)
            {
                const int32 Index = GetTextIndex(ENTRY_FIRST_NAME + R);
                const UUIObject* Widget = FindChildWidget(OwnedTexts[size_t(Index)].Value2);
                const float TextY = Widget ? GetWidgetPlace(Widget, Root).Y + Row.OffsetY : Y;
                // The fade is worked out here for the text from its own widget's position and
                // height, because DrawTextEntry takes a finished factor and not the band.
                const float Fade = PellMenuScreen_FadeFactor(Band, TextY, Widget ? Widget->Size.Y : 0.0f);
                DrawTextEntry(Canvas, Index, Root, Row.OffsetX, Row.OffsetY, Fade, bUsable ? WHITE : DIMMED);
            }
            UTexture2D* Icon = GetRowIcon(R);
            FPellMenuWidgetDraw Draw;
            if (Icon && PrepareRowWidget(ICON, Root, Row, WHITE, Draw))
            {
                if (auto* Material = Cast<UMaterialInstanceConstant>(Draw.Surface))
                {
                    // Each row has its own material copy. Setting the icon on the shared material
                    // would give all rows the texture set last.
                    UMaterialInstanceConstant* Copy = GetMaterialCopy(R, Material);
                    Copy->SetTextureParameterValue(FName(TEXT("item_Icon")), Icon);
                    Draw.Surface = Copy;
                }
                DrawPreparedWidget(Canvas, Draw);
            }
        }
    }
    if (List)
        DrawVerticalScrollBar(Canvas, ROOT, LIST, std::max(N, V), V, m_TopRow,
                              -(List->GetHeight() * float(m_TopRow)), 0.0f, 0.0f);
    if (GetState() == PELLWINDOW_OPEN)
        PlaceMenuCursor(Ctrl, N);
}

void UDaxMenuPartyUnitInfoBigPanelEquipItemList::PlaceMenuCursor(const UDaxMenuPartyUnitInfoBigCtrl& Ctrl,
                                                                 int32 Count)
{
    UPellMenuManager* Menus = UPellMenuManager::GetInstance();
    UDaxMenuInfo* Info = Menus ? Menus->GetMenuInfo() : nullptr;
    if (!Info)
        return;
    // Handled before the entry count is tested, because the take-off choice can be selected in an
    // empty list too.
    if (Ctrl.m_Flags & DAXPARTYBIG_ON_TAKE_OFF)
    {
        if (const UUIObject* Highlight = FindChildWidget(TAKE_OFF_HIGHLIGHT))
        {
            const FVector2D At = GetWidgetPosition(TAKE_OFF_HIGHLIGHT);
            Info->ShowCursorAt(At.X - CURSOR_LEFT,
                               At.Y + std::fabs(Highlight->GetBottom() - Highlight->GetTop()) * 0.5f);
        }
        return;
    }
    // The cursor over a row belongs to the item choice state alone; the panel may still be open
    // while the controller is in another one.
    if (Count < 1 || Ctrl.CurrentState != DAXPARTYBIG_STATE_ITEM_CHOICE)
        return;
    auto* List = Cast<UPellUIList>(FindChildWidget(LIST));
    const UUIObject* Point = Cast<UPellUIAnimPanel>(FindChildWidget(CURSOR_POINT));
    if (!List || !Point)
        return;
    const FVector2D At = GetWidgetPosition(CURSOR_POINT);
    const FVector2D Cell = List->GetCellOffset(CURSOR_POINT, 0, Ctrl.m_ItemCursor);
    const FVector2D Cell0 = List->GetCellOffset(CURSOR_POINT, 0, 0);
    // The point's own position values count once more, as the screen has it.
    const float CX = At.X + (Cell.X - Cell0.X) + Point->Position.X;
    const float CY = At.Y + (Cell.Y - Cell0.Y) + Point->Position.Y + m_ScrollOffset;
    // While the target row is still gliding through a fade zone the cursor is not placed, so it
    // does not point at a half-faded row. With Y 100 and a fade-in end of 15, anything above 115
    // is skipped.
    if (CY < Y + m_FadeInEnd || CY > Y + m_FadeOutStart)
        return;
    Info->ShowCursorAt(CX, CY);
}
