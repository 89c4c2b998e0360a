/*
 * Shows what the shop can create and carries one creation through from choice to equipping.
 * BuildItems reads the offers from the t_customise_list sheet into m_AllItems, and RefreshRows
 * filters and sorts copies of them into m_ShownItems, the rows that the cursor, the side panels
 * and Draw use. Tick drives everything: it takes over the sort menu's result, reads keys while
 * nothing is decided, and polls the open question that m_ListFlags names. Those flags lead from
 * the confirmation to the equip question to the party menu, after which the list is rebuilt. The
 * PellCustomise functions are free of this class.
 */
#include "Development/Src/QuorGame/Window/Shop/PellCustomizeShopCreateList.h"

#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyOps.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleActionOrderList.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleLaterWindows.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleStatusDisplay.h"
#include "Development/Src/QuorGame/Window/Battle/PellListCursor.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellHelpMenu.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellMenuResources.h"
#include "Development/Src/QuorGame/Window/PellPauseMenu.h"
#include "Development/Src/QuorGame/Window/PellSheetRows.h"
#include "Development/Src/QuorGame/Window/PellUIList.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"
#include "Development/Src/QuorGame/Window/Shop/PellCustomizeShop.h"
#include "Development/Src/QuorGame/Window/Shop/PellCustomizeShopCategoryTabs.h"
#include "Development/Src/QuorGame/Window/Shop/PellCustomizeShopModes.h"
#include "Development/Src/QuorGame/Window/Shop/PellCustomizeShopNeedItemLists.h"
#include "Development/Src/QuorGame/Window/Shop/PellCustomizeShopTitles.h"
#include "Development/Src/QuorGame/Window/Shop/PellHaveNumPanels.h"
#include "Development/Src/QuorGame/Window/Shop/PellPanelBlocks.h"
#include "Development/Src/QuorGame/Window/Shop/PellShopCounters.h"
#include "Development/Src/QuorGame/Window/Shop/PellShopData.h"
#include "Development/Src/QuorGame/Window/Shop/PellShopKeySignal.h"
#include "Development/Src/QuorGame/Window/Shop/PellShopTalkWindows.h"
#include "Development/Src/QuorGame/Window/Shop/PellTalkSelectWindows.h"
#include "Platform/Engine/ParticleSystemComponent.h"

#include <algorithm>
#include <cstring>

IMPLEMENT_CLASS(UPellCustomizeShopCreateList)

namespace
{
constexpr int32 W_ROOT = 1;
constexpr int32 W_LIST = 5;
constexpr int32 W_ANCHOR = 6;
constexpr int32 W_BAR = 8;
constexpr int32 W_SIGN = 10;
constexpr int32 W_NUMBER = 11;
constexpr int32 W_NAME = 12;
constexpr int32 W_ICON = 13;
constexpr int32 W_FLASH = 77;
constexpr int32 W_PLATE = 18;
constexpr int32 W_EMPTY = 19;
constexpr int32 W_OPEN = 20;
constexpr int32 W_LOOP = 1;
constexpr int32 W_CLOSE = 2;

constexpr int32 SE_STEP = 261;
constexpr int32 SE_DECIDE = 262;
constexpr int32 SE_REFUSED = 263;
constexpr int32 SE_CANCEL = 264;
constexpr int32 SE_PAGE = 265;
constexpr int32 SE_TOGGLE = 13;
constexpr int32 SE_SORT = 290;

constexpr uint8 KEY_UP = 28;
constexpr uint8 KEY_DOWN = 29;
constexpr uint8 KEY_DECIDE = 32;
constexpr uint8 KEY_CANCEL = 33;
constexpr uint8 KEY_PAGE_HOLD = 34;
constexpr uint8 KEY_PAGE_UP = 35;
constexpr uint8 KEY_PAGE_DOWN = 36;
constexpr uint8 KEY_TOGGLE = 37;
constexpr uint8 KEY_SORT = 41;

constexpr float SCROLL_EASE = 0.2f;
constexpr float CURSOR_RATE = 0.5f;
constexpr float DIM = 0.25f;

// Keeper lines: byte offsets in the shop's row.
constexpr int32 LINE_NOTHING = 8;
constexpr int32 LINE_READY = 34;
constexpr int32 LINE_CONFIRM_WEARABLE = 36;
constexpr int32 LINE_CONFIRM = 38;
constexpr int32 LINE_EQUIP_NOW = 40;
constexpr int32 LINE_AFTER = 42;
constexpr int32 LINE_MATERIAL_SHORT = 44;
constexpr int32 LINE_MONEY_SHORT = 46;
constexpr int32 LINE_STOCK_FULL = 48;
constexpr int32 LINE_ACCESSORIES_FULL = 52;

// Row sizes asked for with each lookup. They must cover the furthest field read: the int at 48
// ends at 52, the equipment short at 36 ends at 38, and the icon number at 8 ends at 10.
constexpr int32 LIST_BYTES = 52;
constexpr int32 EQUIP_BYTES = 38;
constexpr int32 ITEM_BYTES = 10;

// Sheet numbers as they stand in the upper 16 bits of an item key; the lower 16 bits are the row.
// Row 5 of sheet 127 has the key 127 * 65536 + 5 = 8323077.
constexpr int32 SHEET_EQUIPMENT = 127;
constexpr int32 SHEET_DAIJI = 136;
constexpr int32 SHEET_MONS = 139;

// The number beside each name equals the count of arguments its Call passes after the result: none
// for the list-up, one for the creation, two for the item sort.
FBattleFunctionRef GCreateListUp{"Script_CustomiseCreate_ListUp", 0};
FBattleFunctionRef GCreateExe{"Script_CustomiseCreate_Exe", 1};
FBattleFunctionRef GListSort{"CustomiseList_SortForMenu", 1};
FBattleFunctionRef GWeaponSort{"CustomiseListWeapon_SortForMenu", 1};
FBattleFunctionRef GAccessorySort{"CustomiseListAccessory_SortForMenu", 1};
FBattleFunctionRef GItemSort{"CustomiseListItem_SortForMenu", 2};

// Copied byte by byte because a row is raw bytes, and a cast pointer would need an alignment that
// the row does not promise.
int32 _ReadInt(const uint8* Row, int32 At)
{
    int32 V = 0;
    std::memcpy(&V, Row + At, sizeof(V));
    return V;
}

UPellHelpMenu* _Help()
{
    return GPellMenuManager ? GPellMenuManager->GetHelpMenu() : nullptr;
}

IDaxMenuParty* _Party()
{
    return GPellMenuManager ? GPellMenuManager->GetMenuParty() : nullptr;
}

UPellCustomizeShop* _Shop()
{
    return GPellMenuManager ? GPellMenuManager->GetCustomizeShop() : nullptr;
}

// Goes by the id kept in the create mode window at each call, so a panel that is absent or of
// another class comes back as null and the callers skip it.
template <class T> T* _ModeWindow(int32 UPellCustomizeShopCreate::*Id)
{
    UPellCustomizeShop* Shop = _Shop();
    UPellCustomizeShopCreate* Mode = Shop ? Shop->GetCreateWindow() : nullptr;
    return Mode ? Cast<T>(UPellCustomizeShop::FindWindow(Mode->*Id)) : nullptr;
}

void _Say(int32 Byte, int32 bWait)
{
    if (UPellCustomizeShop* Shop = _Shop())
        Shop->SayLine(Byte / 2, bWait);
}

void _SetBit(uint32& Flags, uint32 Bit, bool bOn)
{
    Flags = bOn ? (Flags | Bit) : (Flags & ~Bit);
}

// Accepts null, so callers can run through whole sets of windows without testing each one.
bool _ShowOrHide(UPellWindow* Window, bool bShow)
{
    if (!Window)
        return false;
    if (bShow)
        Window->Show();
    else
        Window->Hide();
    return true;
}

// Help kind and equipment class of an "equipment_data" row by its size
// class; false for a size class outside 0..4.
bool _EquipmentKind(int32 Row, uint8& HelpKind, uint8& Class)
{
    // Two lookups: the short at byte 36 of the equipment row names a row of
    // equipment_category_size, whose short at byte 4 is the size class. Either row missing gives
    // false, and the outputs stay untouched.
    const uint8* Equip = PellSheet_FindRow(QuorPlanSheet::equipment_data, Row, EQUIP_BYTES);
    const uint8* Size =
        Equip ? PellSheet_FindRow(QuorPlanSheet::equipment_category_size, PellSheet_ReadUShort(Equip, 36), 6)
              : nullptr;
    if (!Size)
        return false;
    const int32 SizeClass = PellSheet_ReadUShort(Size, 4);
    // Size classes 0 to 2 share kind 1, class 3 is kind 2 and class 4 is kind 3. Class 3 therefore
    // gives HelpKind 2 and Class 4.
    static const uint8 Kinds[5] = {1, 1, 1, 2, 3};
    if (SizeClass < 0 || SizeClass > 4)
        return false;
    HelpKind = Kinds[SizeClass];
    Class = uint8(SizeClass + 1);
    return true;
}

// The item sheets 136-139: sheet, word sheet, icon byte, help kind.
struct FItemSheet
{
    int32 Sheet;
    int32 WordSheet;
    int32 IconAt;
    uint8 HelpKind;
};
const FItemSheet* _ItemSheet(int32 SheetId)
{
    // The order is fixed by the sheet numbers, since the entry is found as SheetId - 136: sheet
    // 138 is entry 2, the materials. The first sheet keeps its icon number at byte 8, the others
    // at byte 6.
    static const FItemSheet Sheets[] = {
        {QuorPlanSheet::item_daiji, QuorPlanSheet::word_item_daiji, 8, 8},
        {QuorPlanSheet::item_dougu, QuorPlanSheet::word_item_dougu, 6, 4},
        {QuorPlanSheet::item_material, QuorPlanSheet::word_item_material, 6, 5},
        {QuorPlanSheet::item_mons, QuorPlanSheet::word_item_mons, 6, 6},
    };
    if (SheetId < SHEET_DAIJI || SheetId > SHEET_MONS)
        return nullptr;
    return &Sheets[SheetId - SHEET_DAIJI];
}

bool _CanHeroEquip(uint8 HelpKind, int32 ItemKey)
{
    // The test knows two groups only: kind 3 is asked as 3, kinds 1 and 2 both as 1.
    return PellShop_CanHeroEquip(HelpKind == 3 ? 3 : 1, ItemKey);
}
} // namespace

// ---------------------------------------------------------------------------
// Shared pieces of the customise lists

void PellCustomise_GetItemName(int32 ItemKey, FPellCodes& Name, int32 Level)
{
    // The shift is done unsigned, so a negative key gives a plain 16-bit sheet number with no sign
    // bits dragged in. Name is written only when the row is found; otherwise the caller's text
    // stays.
    const int32 SheetId = int32(uint32(ItemKey) >> 16);
    const int32 Row = ItemKey & 0xFFFF;
    if (SheetId == SHEET_EQUIPMENT)
    {
        const uint8* Equip = PellSheet_FindRow(QuorPlanSheet::equipment_data, Row, EQUIP_BYTES);
        if (!Equip)
            return;
        // Only equipment gets a level label; for the other sheets Level is ignored.
        Name = PellMessage_AppendText(
            PellBattle_WordText(QuorPlanSheet::word_equipment, PellSheet_ReadShort(Equip, 0)),
            PellReward_SheetText(QuorPlanSheet::word_menu_misc, PellReward_LevelLabel(Level)));
        return;
    }
    const FItemSheet* Sheet = _ItemSheet(SheetId);
    if (const uint8* Item = Sheet ? PellSheet_FindRow(Sheet->Sheet, Row, ITEM_BYTES) : nullptr)
        Name = PellBattle_WordText(Sheet->WordSheet, PellSheet_ReadShort(Item, 0));
}

void PellCustomise_GetItemIcon(const TArray<FPellRewardIcon>& Table, int32 ItemKey, UTexture2D*& Icon)
{
    const int32 SheetId = int32(uint32(ItemKey) >> 16);
    const int32 Row = ItemKey & 0xFFFF;
    // Icon numbers are read unsigned, so -1 can only mean that no row was found, and Icon then
    // stays as the caller had it.
    int32 Number = -1;
    if (SheetId == SHEET_EQUIPMENT)
    {
        if (const uint8* Equip = PellSheet_FindRow(QuorPlanSheet::equipment_data, Row, EQUIP_BYTES))
            Number = PellSheet_ReadUShort(Equip, 16);
    }
    else if (const FItemSheet* Sheet = _ItemSheet(SheetId))
    {
        if (const uint8* Item = PellSheet_FindRow(Sheet->Sheet, Row, ITEM_BYTES))
            Number = PellSheet_ReadUShort(Item, Sheet->IconAt);
    }
    if (Number < 0)
        return;
    // The first entry of that number.
    for (const FPellRewardIcon& Entry : Table)
        if (Entry.Number == Number)
        {
            if (Entry.Texture)
                Icon = Entry.Texture;
            return;
        }
}

void PellCustomise_LoadIcons(TArray<FPellRewardIcon>& Table)
{
    // The table is emptied first, so loading again does not stack a second set of icons on the
    // first.
    PellReward_EmptyIconTable(Table);
    if (GPellMenuManager)
        PellReward_LoadIconTable(GPellMenuManager->Resources.GetMenuTable(EPellMenuTable::IconItem),
                                 TEXT("MENU_9100_00_INTER"), Table);
}

// Gives full strength up to half a row height outside the limits and fades to nothing at a whole
// height. With Height 40, a centre 10 above Top gives 2 * 0.75, capped at 1; 30 above gives 2 *
// 0.25 = 0.5; 40 above gives 0. The result never exceeds WindowAlpha, so rows fade along with
// their window.
float PellCustomise_RowAlpha(float Centre, float Top, float Bottom, float Height, float WindowAlpha)
{
    float Fade = WindowAlpha;
    if (Height > 0.0f && Centre < Top)
        Fade = 1.0f - (Top - Centre) / Height;
    else if (Height > 0.0f && Centre > Bottom)
        Fade = 1.0f - (Centre - Bottom) / Height;
    const float W = std::clamp(2.0f * Fade, 0.0f, 1.0f);
    return W < WindowAlpha ? W : WindowAlpha;
}

bool PellCustomise_MoveCursor(int32 Delta, int32 Count, int32& Cursor, int32& PageRow, int32& TopRow)
{
    if (Count < 1)
        return false;
    // Single steps and page jumps have different sounds. An empty list has already returned, so it
    // stays silent.
    PellWindow_PlaySound(Delta == 1 || Delta == -1 ? SE_STEP : SE_PAGE);
    PellList_MoveCursor(Delta, Count, PELLCUSTOMISE_LIST_PAGE_ROWS, Cursor, PageRow, TopRow);
    return true;
}

// Fits the cursor to a list that may have shrunk. If the cursor is at 9 and 9 rows remain, it goes
// to 8; with PageRow 3 the top row then aims at 5, limited so that the page does not run past the
// end. An empty list resets all three values.
void PellCustomise_KeepCursor(int32 Count, int32& Cursor, int32& PageRow, int32& TopRow)
{
    if (Count < 1)
    {
        PellList_ToFirst(Cursor, PageRow, TopRow);
        return;
    }
    if (Cursor < 0)
        Cursor = 0;
    if (Cursor > Count - 1)
        Cursor = Count - 1;
    // The page: the cursor's line kept where it can be, the page inside the list.
    TopRow = std::clamp(Cursor - PageRow, 0, std::max(0, Count - PELLCUSTOMISE_LIST_PAGE_ROWS));
    // These two corrections matter when PageRow came in outside the page: a negative one would put
    // the cursor above the page, one that is too large below it.
    if (Cursor < TopRow)
        TopRow = Cursor;
    if (Cursor > TopRow + PELLCUSTOMISE_LIST_PAGE_ROWS - 1)
        TopRow = Cursor - (PELLCUSTOMISE_LIST_PAGE_ROWS - 1);
    // Derived last, so that Cursor = TopRow + PageRow holds on return.
    PageRow = Cursor - TopRow;
}

void PellCustomise_DrawList(UPellSelectWindow& Window, FCanvas* Canvas, const TArray<FPellCustomiseListRow>& Rows,
                            int32 TopRow, float ScrollOffset, UPellCursor2D* Pointer)
{
    const FLinearColor Colour = Window.Color;
    const UUIObject* List = Window.FindChildWidget(W_LIST);
    const float Height = List ? List->Size.Y : 0.0f;
    // The limits are the places of unscrolled cells 1 and 5. Where cells lie one height apart, the
    // centre of row 0 is half a height above Top and that of row 5 half a height below Bottom, so
    // at rest rows 0 to 5 are drawn in full and their neighbours not at all.
    const float Top = PellPanel_GetCell(Window, W_LIST, W_ROOT, W_LIST, 0, 1).At.Y;
    const float Bottom = PellPanel_GetCell(Window, W_LIST, W_ROOT, W_LIST, 0, 5).At.Y;
    const int32 Count = int32(Rows.size());
    FLinearColor CursorColour = Colour;
    bool bCursorColour = false;
    UPellCustomizeShop* Shop = _Shop();
    // Cells are placed by their number in the whole list and then moved by ScrollOffset. The range
    // reaches beyond the page on both sides so that rows sliding in or out are drawn, while a long
    // list costs no more than a short one.
    for (int32 I = std::max(0, TopRow - 1); I <= std::min(Count - 1, TopRow + 7); ++I)
    {
        const FPellCustomiseListRow& Row = Rows[size_t(I)];
        const float Centre =
            PellPanel_GetCell(Window, W_LIST, W_ROOT, W_LIST, 0, I).At.Y + Height * 0.5f + ScrollOffset;
        const float Alpha = PellCustomise_RowAlpha(Centre, Top, Bottom, Height, Colour.A);
        const bool bCursorRow = I == Window.Cursor;
        // Noted before invisible rows are skipped, so the pointer fades out with its row even when
        // the row itself is not drawn.
        if (bCursorRow)
        {
            CursorColour = FLinearColor(Colour.R, Colour.G, Colour.B, Alpha);
            bCursorColour = true;
        }
        if (Alpha <= 0.0f)
            continue;
        FLinearColor Main(Colour.R, Colour.G, Colour.B, Alpha);
        FLinearColor Highlight = Main;
        if (!Row.bAvailable)
        {
            // An unavailable row keeps a quarter of its colour but its full alpha, and its cursor
            // bar turns grey.
            Main = FLinearColor(Colour.R * DIM, Colour.G * DIM, Colour.B * DIM, Alpha);
            Highlight = FLinearColor(0.5f, 0.5f, 0.5f, Alpha);
        }
        // Adds the scroll offset in one place, so every part of a row moves together.
        const auto Cell = [&](int32 Element)
        {
            FPellPanelCell C = PellPanel_GetCell(Window, W_LIST, W_ROOT, Element, 0, I);
            C.At.Y += ScrollOffset;
            return C;
        };
        if (bCursorRow)
        {
            const FPellPanelCell Bar = Cell(W_BAR);
            if (Row.bAvailable)
                PellPanel_DrawImageAt(Canvas, Bar.Element, Bar.At, Highlight);
            else if (Bar.Element)
                PellBattle_DrawWidgetTile(Canvas, Bar.Element, Bar.At.X, Bar.At.Y, Highlight);
            const FPellPanelCell Flash = Cell(W_FLASH);
            // The flash effect belongs to the shop and is only moved here. It is placed by its
            // centre, hence the half sizes, and takes the window's colour, not the row's faded
            // one.
            if (Flash.Element && Shop && Shop->m_FlashEffect)
            {
                const UPellUIVFX* Vfx = Cast<UPellUIVFX>(Flash.Element);
                PellBattle_PlaceScreenEffect(Shop->m_FlashEffect, Flash.At.X + Flash.Element->Size.X * 0.5f,
                                             Flash.At.Y + Flash.Element->Size.Y * 0.5f, Colour,
                                             Vfx ? Vfx->m_Scale : 1.0f);
            }
        }
        const FPellPanelCell Icon = Cell(W_ICON);
        if (Row.Icon)
            PellPanel_DrawImageAt(Canvas, Icon.Element, Icon.At, Main, Row.Icon);
        const FPellPanelCell Name = Cell(W_NAME);
        PellPanel_DrawTextAt(Canvas, Name.Element, Name.At, Main, Row.Name);
        const FPellPanelCell Number = Cell(W_NUMBER);
        PellPanel_DrawNumberAt(Canvas, Number.Element, Number.At, Row.Number, Main);
        const FPellPanelCell Sign = Cell(W_SIGN);
        PellPanel_DrawImageAt(Canvas, Sign.Element, Sign.At, Main);
    }
    if (Rows.empty())
        PellPanel_DrawLabel(Window, Canvas, W_EMPTY, W_ROOT);
    // Drawn after the rows, so it lies over those it overlaps.
    PellPanel_DrawImage(Window, Canvas, W_PLATE, W_ROOT);
    const FPellPanelCell Anchor = PellPanel_GetCell(Window, W_LIST, W_ROOT, W_ANCHOR, 0, Window.Cursor);
    // The pointer aims at the scrolled place of the cursor row, so it travels with the row while
    // the list is still easing.
    if (Pointer && Anchor.Element)
    {
        const FVector2D At = Anchor.At;
        Pointer->MoveTo(At.X, At.Y + ScrollOffset, CURSOR_RATE);
        if (bCursorColour)
            Pointer->SetColor(CursorColour.R, CursorColour.G, CursorColour.B, CursorColour.A);
    }
    Window.DrawScrollBar(Canvas, W_ROOT, W_LIST, Count, PELLCUSTOMISE_LIST_PAGE_ROWS, TopRow, ScrollOffset, 0.0f,
                         0.0f);
}

// ---------------------------------------------------------------------------
// Records

bool FPellCreateItem::IsMaterialShort() const
{
    // One material short is enough. An item without materials is never short.
    for (const FPellCreateMaterial& Material : Materials)
        if (Material.Held < Material.Count)
            return true;
    return false;
}

// ---------------------------------------------------------------------------
// Life

FPellCustomiseListLook UPellCustomizeShopCreateList::GetLook() const
{
    return {PELLCUSTOMISE_LIST_SCENE, W_OPEN, W_LOOP, W_CLOSE, W_LIST, W_ROOT, W_ANCHOR, true};
}

void UPellCustomizeShopCreateList::ReleaseRows()
{
    // Swapping with an empty array gives the memory back, which clearing would not promise.
    TArray<FPellCreateItem>().swap(m_AllItems);
    TArray<FPellCreateItem>().swap(m_ShownItems);
}

void UPellCustomizeShopCreateList::AfterCreatePanels()
{
    // Expects the items to be built already; an empty list shows no pointer.
    if (m_Cursor)
        SetPointerVisible(!m_AllItems.empty());
}

// ---------------------------------------------------------------------------
// Building

void UPellCustomizeShopCreateList::BuildItems()
{
    // Both arrays go, so pointers taken from GetCursorItem or into a row's name are dead from here
    // on. The money is read again at the same time, because IsCreatable compares against this
    // stored copy.
    TArray<FPellCreateItem>().swap(m_AllItems);
    TArray<FPellCreateItem>().swap(m_ShownItems);
    m_PartyMoney = PellShop_GetPartyMoney();
    int32 Ignored = 0;
    GCreateListUp.Call(Ignored);
    // Counted after the list-up call, so that a table it has changed is read at its new length.
    const int32 Count = PellSheet_RowCount(QuorPlanSheet::t_customise_list);
    for (int32 J = 0; J < Count; ++J)
    {
        const uint8* Row = PellSheet_FindRow(QuorPlanSheet::t_customise_list, J, LIST_BYTES);
        // A key of -1 marks an unused row. RefreshRows skips by the same rule and relies on it to
        // pair rows with items.
        if (!Row || _ReadInt(Row, 0) == -1)
            continue;
        FPellCreateItem Item;
        // The row number in the sheet, not in this list, is what the creation function is given
        // later; the two drift apart as soon as a row is skipped.
        Item.ListRow = J;
        Item.ItemKey = _ReadInt(Row, 0);
        // The level is a signed byte, unlike the material counts below.
        Item.Level = int32(int8(Row[8]));
        Item.Price = _ReadInt(Row, 12);
        Item.SortNumber = _ReadInt(Row, 48);
        const int32 SheetId = int32(uint32(Item.ItemKey) >> 16);
        if (SheetId == SHEET_EQUIPMENT)
        {
            GetItemName(Item.ItemKey, Item.Name, Item.Level);
            GetItemIcon(Item.ItemKey, Item.Icon);
            // For an unknown size class the kind, the class and bCanEquip keep their initial
            // values, but the item is still listed.
            if (_EquipmentKind(Item.ItemKey & 0xFFFF, Item.HelpKind, Item.EquipClass))
                Item.bCanEquip = _CanHeroEquip(Item.HelpKind, Item.ItemKey);
        }
        else if (const FItemSheet* Sheet = _ItemSheet(SheetId))
        {
            GetItemName(Item.ItemKey, Item.Name, 0);
            GetItemIcon(Item.ItemKey, Item.Icon);
            Item.HelpKind = Sheet->HelpKind;
        }
        for (int32 M = 0; M < 3; ++M)
        {
            // Three slots of eight bytes from byte 16, a key and then a one-byte count: slot 2 has
            // its key at 32 and its count at 36. A slot with key -1 is empty and is not stored.
            const int32 Key = _ReadInt(Row, 16 + 8 * M);
            if (Key == -1)
                continue;
            FPellCreateMaterial Material;
            GetItemName(Key, Material.Name, 0);
            GetItemIcon(Key, Material.Icon);
            Material.ItemKey = Key;
            Material.Count = Row[20 + 8 * M];
            // The number held is taken once, at building time. After a creation it is out of date,
            // which is why ListUpAfterCreate builds anew.
            Material.Held = PellShop_CountItemNum(Key);
            Item.Materials.push_back(std::move(Material));
        }
        m_AllItems.push_back(std::move(Item));
    }
}

void UPellCustomizeShopCreateList::ListUp()
{
    ClearDecided();
    // -2 stands until the player leaves; Cancel and an empty list change it to -1.
    m_Result = -2;
    Cursor = 0;
    // Clears what an earlier visit may have left of an open question and begins with all items
    // shown. The hide state 1 sent to the key signal below has to match PELLCREATE_SHOW_ALL.
    m_ListFlags = (m_ListFlags & ~(PELLCREATE_UNEQUIPPABLE | PELLCREATE_CONFIRM | PELLCREATE_EQUIP_ASK |
                                   PELLCREATE_PARTY)) |
                  PELLCREATE_SHOW_ALL;
    if (auto* Signal = _ModeWindow<UPellCustomizeShopCreateKeySignal>(&UPellCustomizeShopCreate::m_KeySignalWindowId))
        Signal->SetHideState(1);
    BuildItems();
    RefreshRows(1);
    if (m_AllItems.empty())
    {
        // With nothing to create, the decided mark keeps ReadKeys out while the keeper speaks.
        // Once the talk no longer waits, Tick ends the list with -1.
        SetDecided();
        _Say(LINE_NOTHING, 1);
    }
    GiveTabInput(true);
}

void UPellCustomizeShopCreateList::ListUpAfterCreate()
{
    // Unlike ListUp this keeps the category, the show-all choice and the result, and it refreshes
    // with 0 so that the cursor stays near the item just made.
    BuildItems();
    RefreshRows(0);
    if (m_AllItems.empty())
    {
        SetDecided();
        _Say(LINE_NOTHING, 1);
    }
}

void UPellCustomizeShopCreateList::RefreshRows(int32 Reset)
{
    // The sort numbers a sort may have rewritten.
    const int32 Count = PellSheet_RowCount(QuorPlanSheet::t_customise_list);
    size_t At = 0;
    // Walks the sheet with the same skip rule as BuildItems, so the n-th used row belongs to
    // m_AllItems[n]. This holds only while the used rows keep their places; a sort has to change
    // the numbers, not the rows.
    for (int32 J = 0; J < Count && At < m_AllItems.size(); ++J)
    {
        const uint8* Row = PellSheet_FindRow(QuorPlanSheet::t_customise_list, J, LIST_BYTES);
        if (Row && _ReadInt(Row, 0) != -1)
            m_AllItems[At++].SortNumber = _ReadInt(Row, 48);
    }
    m_ListFlags &= ~PELLCREATE_UNEQUIPPABLE;
    TArray<FPellCreateItem> Shown;
    for (const FPellCreateItem& Item : m_AllItems)
    {
        // Category 0 takes everything, and category 1 takes kinds 1 and 2 together.
        if (!(m_Category == 0 || m_Category == Item.HelpKind || (m_Category == 1 && Item.HelpKind == 2)))
            continue;
        if (Item.HelpKind >= 1 && Item.HelpKind <= 3 && !_CanHeroEquip(Item.HelpKind, Item.ItemKey))
        {
            // Set before the item may be skipped, so the flag tells that such items exist even
            // while they are hidden. Without that the toggle could not bring them back.
            m_ListFlags |= PELLCREATE_UNEQUIPPABLE;
            if (!(m_ListFlags & PELLCREATE_SHOW_ALL))
                continue;
        }
        // Inserted before the first larger number, which sorts upwards and leaves equal numbers in
        // sheet order: 5, 3, 5 becomes 3, 5, 5 with the first 5 still ahead.
        const auto Before = std::find_if(Shown.begin(), Shown.end(), [&](const FPellCreateItem& Other)
                                         { return Other.SortNumber > Item.SortNumber; });
        Shown.insert(Before, Item);
    }
    m_ShownItems = std::move(Shown);
    ItemCount = -1;
    // 1 goes back to the top with no scroll left over, for a new category, sort or filter. Other
    // values keep the cursor as far as the new length allows.
    if (Reset == 1)
    {
        Cursor = 0;
        m_ScrollOffset = m_ScrollTarget = 0.0f;
        m_TopRow = m_PageRow = 0;
    }
    else
        PellCustomise_KeepCursor(int32(m_ShownItems.size()), Cursor, m_PageRow, m_TopRow);
    // Comes after the cursor is settled, since the panels are filled from the cursor row.
    PointSidePanels();
    if (m_ShownItems.empty())
        SetPointerVisible(false);
    ShowKeySignal(true);
    // The two hints follow the same conditions as their keys: the toggle needs unequippable items,
    // the sort more than one row.
    if (auto* Signal = _ModeWindow<UPellCustomizeShopCreateKeySignal>(&UPellCustomizeShopCreate::m_KeySignalWindowId))
        Signal->SetLines((m_ListFlags & PELLCREATE_UNEQUIPPABLE) ? 1 : 0, m_ShownItems.size() > 1 ? 1 : 0);
}

// The pointer leads into m_ShownItems and is valid only until the next refresh. Null stands for no
// row under the cursor.
const FPellCreateItem* UPellCustomizeShopCreateList::GetCursorItem() const
{
    return Cursor >= 0 && Cursor < int32(m_ShownItems.size()) ? &m_ShownItems[size_t(Cursor)] : nullptr;
}

bool UPellCustomizeShopCreateList::IsCreatable(const FPellCreateItem& Item) const
{
    // The price may use up the money exactly: 500 held pays for 500.
    return !Item.IsMaterialShort() && m_PartyMoney >= Item.Price;
}

// ---------------------------------------------------------------------------
// The panels around the list

void UPellCustomizeShopCreateList::SayCursorLine()
{
    // A missing material is reported ahead of missing money, so with both short only the material
    // is mentioned.
    const FPellCreateItem* Item = GetCursorItem();
    if (!Item)
        _Say(LINE_READY, 0);
    else if (Item->IsMaterialShort())
        _Say(LINE_MATERIAL_SHORT, 0);
    else if (m_PartyMoney < Item->Price)
        _Say(LINE_MONEY_SHORT, 0);
    else
        _Say(LINE_READY, 0);
}

void UPellCustomizeShopCreateList::PointSidePanels()
{
    const FPellCreateItem* Item = GetCursorItem();
    if (UPellHelpMenu* Help = _Help())
    {
        if (Item)
            Help->SetHelpTarget(Item->HelpKind, Item->ItemKey, Item->Level, 1);
        else
            Help->HideCurrentHelp();
    }
    // Spoken on each call, so every cursor move and every refresh also renews the keeper's line.
    SayCursorLine();
    if (auto* Need = _ModeWindow<UPellCustomizeShopCreateNeedItemList>(
            &UPellCustomizeShopCreate::m_NeedItemListWindowId))
    {
        if (Item)
        {
            Need->Show();
            Need->StoreItem(*Item);
        }
        else
            Need->Hide();
    }
    if (auto* HaveNum =
            _ModeWindow<UPellCustomizeShopCreateHaveNum>(&UPellCustomizeShopCreate::m_HaveNumWindowId))
    {
        // Under tab 0 the kind changes from row to row, so the panel is given the item under the
        // cursor. In a single category it is given -1 and the category instead.
        if (Item && m_Category == 0)
            HaveNum->SetItem(Item->ItemKey, Item->HelpKind);
        else
            HaveNum->SetItem(-1, m_Category);
    }
}

void UPellCustomizeShopCreateList::GiveTabInput(bool bOn)
{
    // Changes just this one status bit of the tab window; the other bits stay as they are.
    if (auto* Tab = _ModeWindow<UPellWindow>(&UPellCustomizeShopCreate::m_CategoryTabWindowId))
        _SetBit(Tab->StatusBits, PELLWINDOW_STATUS_RUNNING, bOn);
}

void UPellCustomizeShopCreateList::ShowKeySignal(bool bOn)
{
    _ShowOrHide(_ModeWindow<UPellWindow>(&UPellCustomizeShopCreate::m_KeySignalWindowId), bOn);
}

void UPellCustomizeShopCreateList::SetPointerVisible(bool bOn)
{
    if (m_Cursor)
        m_Cursor->SetActive(bOn ? 1 : 0);
}

float UPellCustomizeShopCreateList::RowHeight()
{
    const UUIObject* List = FindChildWidget(W_LIST);
    return List ? List->Size.Y : 0.0f;
}

// ---------------------------------------------------------------------------
// Keys

void UPellCustomizeShopCreateList::AfterMove()
{
    PointSidePanels();
}

void UPellCustomizeShopCreateList::CursorDown(int32 Step)
{
    // The side panels follow the cursor row, also with no rows.
    PellCustomise_MoveCursor(Step, int32(m_ShownItems.size()), Cursor, m_PageRow, m_TopRow);
    AfterMove();
}

void UPellCustomizeShopCreateList::CursorUp(int32 Step)
{
    // The side panels follow the cursor row, also with no rows.
    PellCustomise_MoveCursor(-Step, int32(m_ShownItems.size()), Cursor, m_PageRow, m_TopRow);
    AfterMove();
}

void UPellCustomizeShopCreateList::Decide()
{
    const FPellCreateItem* Item = GetCursorItem();
    UPellCustomizeShop* Shop = _Shop();
    if (!Item || !Shop)
        return;
    // The stock test comes first.
    const uint8* Work = PellSheet_FindRow(QuorPlanSheet::t_system_work, 0, 66);
    // The limit depends on the kind. Kinds 1 and 2 share the count at byte 48 and are refused from
    // 100 on, kind 3 uses the count at byte 64 with 50, and all else is counted item by item with
    // 100. So 99 still passes and 100 does not. Without the work row the first two groups count as
    // not full.
    int32 Full = -1;
    if (Item->HelpKind == 1 || Item->HelpKind == 2)
        Full = Work && PellSheet_ReadShort(Work, 48) >= 100 ? LINE_STOCK_FULL : -1;
    else if (Item->HelpKind == 3)
        Full = Work && PellSheet_ReadShort(Work, 64) >= 50 ? LINE_ACCESSORIES_FULL : -1;
    else
        Full = PellShop_CountItemNum(Item->ItemKey) >= 100 ? LINE_STOCK_FULL : -1;
    if (Full >= 0)
    {
        _Say(Full, 1);
        // The strip stays off until the line has been read; the decide key in ReadKeys turns it on
        // again.
        GiveTabInput(false);
        PellWindow_PlaySound(SE_REFUSED);
        return;
    }
    if (!IsCreatable(*Item))
    {
        // Only the sound is needed, as SayCursorLine has already given the reason when the cursor
        // came to this row.
        PellWindow_PlaySound(SE_REFUSED);
        return;
    }
    PellWindow_PlaySound(SE_DECIDE);
    // From here the decided mark keeps ReadKeys away, and PELLCREATE_CONFIRM, set at the end, lets
    // Tick poll the answer through CheckConfirm. Whoever ends the question has to undo both, along
    // with the mask, the strip, the pointer and the key signal.
    SetDecided();
    SetPointerVisible(false);
    if (UPellShopTalkSelectWindow* Select = Shop->GetTalkSelectWindow())
        Select->OpenChoices({0, 1},
                            {PellReward_SheetText(QuorPlanSheet::word_menu_command, TEXT("confirm_yes")),
                             PellReward_SheetText(QuorPlanSheet::word_menu_command, TEXT("confirm_no"))},
                            1, 1);
    if (UPellSubMenuMask* Mask = Shop->GetMaskWindow())
        Mask->AppearInPlace();
    GiveTabInput(false);
    ShowKeySignal(false);
    Shop->SetConfirmFlash(true);
    _Say(Item->bCanEquip ? LINE_CONFIRM_WEARABLE : LINE_CONFIRM, 0);
    m_ListFlags |= PELLCREATE_CONFIRM;
}

void UPellCustomizeShopCreateList::Cancel()
{
    PellWindow_PlaySound(SE_CANCEL);
    SetDecided();
    m_Result = -1;
}

void UPellCustomizeShopCreateList::ToggleUnequippable()
{
    // With nothing to hide or show the key does nothing and makes no sound.
    if (!(m_ListFlags & PELLCREATE_UNEQUIPPABLE))
        return;
    PellWindow_PlaySound(SE_TOGGLE);
    m_ListFlags ^= PELLCREATE_SHOW_ALL;
    if (auto* Signal = _ModeWindow<UPellCustomizeShopCreateKeySignal>(&UPellCustomizeShopCreate::m_KeySignalWindowId))
        Signal->SetHideState((m_ListFlags & PELLCREATE_SHOW_ALL) ? 1 : 0);
    RefreshRows(1);
}

void UPellCustomizeShopCreateList::OpenSortMenu()
{
    auto* Party = _Party();
    UPellCustomizeShop* Shop = _Shop();
    if (!Party || !Shop)
        return;
    PellWindow_PlaySound(SE_SORT);
    Party->OpenSortMenu();
    Party->SetSortMenuParams(206, 207, 205, 205);
    // An initializer_list is only a view of its values. Assigning to it here works because the
    // lists below are static, so their arrays outlive the switch.
    std::initializer_list<int32> Codes = {};
    static const std::initializer_list<int32> All = {12, 31};
    // Every code offered here needs a branch in ApplySort for the same category, or choosing it
    // sorts nothing.
    static const std::initializer_list<int32> Weapons = {12, 14, 15, 16, 17, 18, 19, 20, 21, 31};
    static const std::initializer_list<int32> Accessories = {12, 22, 23, 24, 25, 26, 27, 31};
    static const std::initializer_list<int32> Items = {12, 13, 31};
    switch (m_Category)
    {
        case 0:
            Codes = All;
            break;
        case 1:
            Codes = Weapons;
            break;
        case 3:
            Codes = Accessories;
            break;
        case 4:
        case 5:
        case 6:
        case 8:
            Codes = Items;
            break;
        default:
            break;
    }
    if (Codes.size() > 0)
    {
        Party->SetSortItemCount(int32(Codes.size()));
        int32 Entry = 0;
        for (int32 Code : Codes)
            Party->SetSortItemFlag(Entry++, Code);
    }
    // This mark stops the keys of this list and of the category strip. Tick waits for the sort
    // menu to close, then takes the mark off and fetches the choice.
    Shop->SetSubMenuOpen(true);
    SetPointerVisible(false);
    if (UPellHelpMenu* Help = _Help())
        Help->SetMenuFlag(0);
}

// Turns a menu code into the sort function's own order number. Nothing moves on screen yet: the
// caller has to run RefreshRows afterwards to take over the new sort numbers.
void UPellCustomizeShopCreateList::ApplySort(int32 Code)
{
    int32 Ignored = 0;
    switch (m_Category)
    {
        case 0:
            if (Code == 12 || Code == 31)
                GListSort.Call(Ignored, Code == 12 ? 0 : 1);
            break;
        case 1:
            // Code 12 is order 0, 14 to 21 become 1 to 8, and 31 becomes 9; 16, for example, is
            // order 3.
            if (Code == 12 || Code == 31 || (Code >= 14 && Code <= 21))
                GWeaponSort.Call(Ignored, Code == 12 ? 0 : Code == 31 ? 9 : Code - 13);
            break;
        case 3:
            // The same scheme with 22 to 27 as 1 to 6 and 31 as 7.
            if (Code == 12 || Code == 31 || (Code >= 22 && Code <= 27))
                GAccessorySort.Call(Ignored, Code == 12 ? 0 : Code == 31 ? 7 : Code - 21);
            break;
        case 4:
        case 5:
        case 6:
        case 8:
        {
            // Categories 4, 5 and 6 are sheets 137, 138 and 139; category 8 falls out of the row
            // and is sheet 136.
            const int32 Sheet = m_Category == 8 ? SHEET_DAIJI : 133 + m_Category;
            if (Code == 12 || Code == 13 || Code == 31)
                GItemSort.Call(Ignored, Code == 12 ? 0 : Code == 13 ? 1 : 2, Sheet);
            break;
        }
        default:
            break;
    }
}

// Handles one key per tick, the first that matches in the order below. It needs a shop; Tick calls
// it only when there is one.
void UPellCustomizeShopCreateList::ReadKeys()
{
    UPellCustomizeShop* Shop = _Shop();
    UObject* In = PlayerInput;
    const auto Trg = [In](uint8 K) { return PellWindow_IsVKeyTrg(In, K); };
    const auto Rpt = [In](uint8 K) { return PellWindow_IsVKeyRpt(In, K); };
    const int32 Count = int32(m_ShownItems.size());
    const int32 Page = PellWindow_IsVKeyPrs(In, KEY_PAGE_HOLD) ? PELLCUSTOMISE_LIST_PAGE_ROWS : 1;
    // Inside the list a held key repeats and may go by pages. On the first or last row only a
    // fresh press counts, and it moves by 1 even with the page key held, so holding a key stops at
    // the end.
    if (Rpt(KEY_UP) && Cursor > 0)
        CursorUp(Page);
    else if (Trg(KEY_UP) && Cursor == 0)
        CursorUp(1);
    else if (Rpt(KEY_DOWN) && Cursor < Count - 1)
        CursorDown(Page);
    else if (Trg(KEY_DOWN) && Cursor == Count - 1)
        CursorDown(1);
    else if (Rpt(KEY_PAGE_UP))
        CursorUp(PELLCUSTOMISE_LIST_PAGE_ROWS);
    else if (Rpt(KEY_PAGE_DOWN))
        CursorDown(PELLCUSTOMISE_LIST_PAGE_ROWS);
    else if (Trg(KEY_DECIDE))
    {
        // While the keeper's line waits to be acknowledged, this press only closes it and restores
        // the cursor's line, the strip and the key signal. It does not also decide on the item.
        if (Shop->HasTalkFlag(PELLCUSTOMISE_TALK_CONFIRM))
        {
            SayCursorLine();
            GiveTabInput(true);
            ShowKeySignal(true);
            _SetBit(Shop->m_TalkFlags, PELLCUSTOMISE_TALK_CONFIRM, false);
        }
        else
            Decide();
    }
    else if (Trg(KEY_CANCEL))
        Cancel();
    else if (Trg(KEY_TOGGLE))
        ToggleUnequippable();
    else if (Trg(KEY_SORT) && Count > 1)
        OpenSortMenu();
}

// ---------------------------------------------------------------------------
// The questions and the party menu

void UPellCustomizeShopCreateList::CheckConfirm()
{
    UPellCustomizeShop* Shop = _Shop();
    UPellShopTalkSelectWindow* Select = Shop->GetTalkSelectWindow();
    // Runs at each tick while the question is open. Only 0, yes, and 1, no, are acted on; any
    // other value, including -1 for an absent window, leaves the question standing.
    const int32 Answer = Select ? Select->GetDecidedValue() : -1;
    if (Answer == 0)
    {
        const FPellCreateItem* Item = GetCursorItem();
        // Preset to -1, so a missing item counts as a failed creation.
        int32 Done = -1;
        if (Item)
            GCreateExe.Call(Done, Item->ListRow);
        const uint8* Common = PellSheet_FindRow(QuorPlanSheet::t_party_common, 0, 16);
        // The creation has succeeded when Done is 0; the int at byte 12 of t_party_common is then
        // the new entry. -1, whether read there or set here, means there is nothing to equip and
        // skips the second question.
        m_NewEntry = Done == 0 && Common ? _ReadInt(Common, 12) : -1;
        if (m_NewEntry != -1)
        {
            Select->OpenChoices({0, 1},
                                {PellReward_SheetText(QuorPlanSheet::word_menu_command, TEXT("confirm_yes")),
                                 PellReward_SheetText(QuorPlanSheet::word_menu_command, TEXT("confirm_no"))},
                                1, 0);
            _Say(LINE_EQUIP_NOW, 0);
            // Trading one flag for the other moves on to the equip question. Tick tests EQUIP_ASK
            // straight after this method, so the new question is already polled in the same tick.
            m_ListFlags = (m_ListFlags & ~PELLCREATE_CONFIRM) | PELLCREATE_EQUIP_ASK;
            // The materials are spent; the rows are rebuilt after the answer.
            if (Cursor >= 0 && Cursor < int32(m_ShownItems.size()))
                for (FPellCreateMaterial& Material : m_ShownItems[size_t(Cursor)].Materials)
                    Material.Held -= Material.Count;
        }
        else
        {
            _Say(LINE_AFTER, 0);
            m_ListFlags &= ~PELLCREATE_CONFIRM;
            // Must come before ListUpAfterCreate, which sets the decided mark again when no items
            // are left; clearing afterwards would wipe that out.
            ClearDecided();
            Select->Hide();
            if (UPellSubMenuMask* Mask = Shop->GetMaskWindow())
                Mask->Hide();
            ListUpAfterCreate();
            SetPointerVisible(true);
            GiveTabInput(true);
            ShowKeySignal(true);
        }
        Shop->SetConfirmFlash(false);
        // Fetched again, since the rebuild above may have replaced the rows that Item pointed
        // into.
        if (const FPellCreateItem* Now = GetCursorItem())
            if (auto* Need = _ModeWindow<UPellCustomizeShopCreateNeedItemList>(
                    &UPellCustomizeShopCreate::m_NeedItemListWindowId))
                Need->StoreItem(*Now);
    }
    else if (Answer == 1)
    {
        // Nothing was spent, so the rows stay as they are and only the state that Decide set up is
        // taken back.
        ClearDecided();
        if (Select)
            Select->Hide();
        if (UPellSubMenuMask* Mask = Shop->GetMaskWindow())
            Mask->Hide();
        m_ListFlags &= ~PELLCREATE_CONFIRM;
        SayCursorLine();
        SetPointerVisible(true);
        GiveTabInput(true);
        ShowKeySignal(true);
        Shop->SetConfirmFlash(false);
    }
}

void UPellCustomizeShopCreateList::CheckEquipAsk()
{
    UPellCustomizeShop* Shop = _Shop();
    UPellShopTalkSelectWindow* Select = Shop->GetTalkSelectWindow();
    const int32 Answer = Select ? Select->GetDecidedValue() : -1;
    if (Answer == 0)
    {
        // The party menu takes the whole screen, so every window of the shop is hidden here.
        // CheckPartyMenu shows them again, and a window added to this set has to be added there
        // too.
        for (int32 UPellCustomizeShopCreate::*Id :
             {&UPellCustomizeShopCreate::m_TitleWindowId, &UPellCustomizeShopCreate::m_HaveNumWindowId,
              &UPellCustomizeShopCreate::m_CategoryTabWindowId, &UPellCustomizeShopCreate::m_NeedItemListWindowId,
              &UPellCustomizeShopCreate::m_KeySignalWindowId})
            _ShowOrHide(_ModeWindow<UPellWindow>(Id), false);
        Hide();
        // The casts give the braced list one common element type, without which the loop could not
        // deduce it. Windows that are null are skipped by _ShowOrHide.
        for (UPellWindow* Window : {static_cast<UPellWindow*>(Shop->GetTalkWindow()),
                                    static_cast<UPellWindow*>(Shop->GetTalkNameWindow()),
                                    static_cast<UPellWindow*>(Shop->GetHaveMoneyWindow()),
                                    static_cast<UPellWindow*>(Select),
                                    static_cast<UPellWindow*>(Shop->GetMaskWindow())})
            _ShowOrHide(Window, false);
        if (UPellHelpMenu* Help = _Help())
            Help->HideCurrentHelp();
        // CheckPartyMenu runs later in the same tick and brings the windows back as soon as the
        // party menu is not open. Without a party object that happens at once.
        m_ListFlags = (m_ListFlags & ~PELLCREATE_EQUIP_ASK) | PELLCREATE_PARTY;
        if (auto* Party = _Party())
            Party->SetDirectEquipOpen(1, m_NewEntry);
    }
    else if (Answer == 1)
    {
        _Say(LINE_AFTER, 0);
        Select->Hide();
        if (UPellSubMenuMask* Mask = Shop->GetMaskWindow())
            Mask->Hide();
        m_ListFlags &= ~PELLCREATE_EQUIP_ASK;
        // Cleared ahead of the rebuild for the same reason as in CheckConfirm: an emptied list
        // sets the mark anew.
        ClearDecided();
        ListUpAfterCreate();
        SetPointerVisible(true);
        GiveTabInput(true);
        ShowKeySignal(true);
        SayCursorLine();
    }
}

void UPellCustomizeShopCreateList::CheckPartyMenu()
{
    auto* Party = _Party();
    UPellCustomizeShop* Shop = _Shop();
    // Called at each tick while the list is open; it acts once, when the flag is set and the party
    // menu has closed, and clears the flag below.
    if ((Party && Party->IsOpen()) || !(m_ListFlags & PELLCREATE_PARTY))
        return;
    for (int32 UPellCustomizeShopCreate::*Id :
         {&UPellCustomizeShopCreate::m_TitleWindowId, &UPellCustomizeShopCreate::m_NeedItemListWindowId,
          &UPellCustomizeShopCreate::m_HaveNumWindowId, &UPellCustomizeShopCreate::m_CategoryTabWindowId,
          &UPellCustomizeShopCreate::m_KeySignalWindowId})
        _ShowOrHide(_ModeWindow<UPellWindow>(Id), true);
    Show();
    // The choice window and the mask were hidden as well, but they belong to the finished question
    // and stay away.
    for (UPellWindow* Window : {static_cast<UPellWindow*>(Shop->GetTalkWindow()),
                                static_cast<UPellWindow*>(Shop->GetTalkNameWindow()),
                                static_cast<UPellWindow*>(Shop->GetHaveMoneyWindow())})
        _ShowOrHide(Window, true);
    if (UPellHelpMenu* Help = _Help())
        Help->SetDisplayFlag(1);
    _Say(LINE_AFTER, 0);
    ClearDecided();
    ListUpAfterCreate();
    SetPointerVisible(true);
    m_ListFlags &= ~PELLCREATE_PARTY;
    GiveTabInput(true);
    ShowKeySignal(true);
}

// ---------------------------------------------------------------------------
// Tick and draw

void UPellCustomizeShopCreateList::Tick(float DeltaSeconds)
{
    UPellSelectWindow::Tick(DeltaSeconds);
    UPellCustomizeShop* Shop = _Shop();
    if (Shop)
    {
        auto* Party = _Party();
        // Stands outside the IsOpen test, so a sort menu that has closed is always followed up and
        // the sub menu mark does not stay behind.
        if (Shop->IsSubMenuOpen() && Party && Party->IsSortMenuClosed())
        {
            Shop->SetSubMenuOpen(false);
            SetPointerVisible(true);
            if (UPellHelpMenu* Help = _Help())
                Help->SetMenuFlag(1);
            const int32 Code = Party->GetSortIndex();
            // -1 means that the menu was left without a choice; order, cursor and scroll then stay
            // as they were.
            if (Code != -1)
            {
                ApplySort(Code);
                RefreshRows(1);
            }
        }
        if (IsOpen())
        {
            const UPellShopTalkWindow* Talk = Shop->GetTalkWindow();
            const bool bWaiting = Talk && Talk->IsWaiting();
            // The end of an empty list: the mark and the result are set only after the keeper's
            // line no longer waits, so the line can be read.
            if (!bWaiting && m_AllItems.empty())
            {
                SetDecided();
                m_Result = -1;
            }
            const UPellHelpMenu* Help = _Help();
            // All of these must hold before a key counts. The decided mark covers the whole time
            // of a question, from Decide to the answer.
            if (State == PELLWINDOW_OPEN && !IsDecided() && !bWaiting && !Shop->IsSubMenuOpen() &&
                !(Help && Help->IsWeaponOrShieldHelpBusy()))
                ReadKeys();
            // Each tick covers a fifth of the remaining way. With a top row of 2 and a height of
            // 40 the target is -80, and the offset goes from 0 to -16 and then to -28.8.
            m_ScrollTarget = -float(m_TopRow) * RowHeight();
            m_ScrollOffset += (m_ScrollTarget - m_ScrollOffset) * SCROLL_EASE;
            // Tested after ReadKeys, so a question opened by this tick's key press is polled right
            // away.
            if (m_ListFlags & PELLCREATE_CONFIRM)
                CheckConfirm();
            if (m_ListFlags & PELLCREATE_EQUIP_ASK)
                CheckEquipAsk();
            CheckPartyMenu();
            UPellSubMenuMask* Mask = Shop->GetMaskWindow();
            const UPellShopTalkSelectWindow* Select = Shop->GetTalkSelectWindow();
            if (Mask && Select && Select->IsActive())
            {
                // The mask follows the cursor's line on the page, not its number in the list, so
                // it stays in place however far the list is scrolled.
                const FVector2D At = PellPanel_GetCell(*this, W_LIST, W_ROOT, W_LIST, 0, m_PageRow).At;
                Mask->SetOffset(At.X, At.Y);
            }
        }
    }
    if (State == PELLWINDOW_CLOSED)
        OnRemove();
}

void UPellCustomizeShopCreateList::Draw(FCanvas* Canvas)
{
    UPellSelectWindow::Draw(Canvas);
    if (!_Shop() || !IsActive())
        return;
    TArray<FPellCustomiseListRow> Rows;
    Rows.reserve(m_ShownItems.size());
    // The rows hold pointers to the names in m_ShownItems and are good for this one drawing only.
    // Availability is worked out afresh each time from the stored money and material counts.
    for (const FPellCreateItem& Item : m_ShownItems)
        Rows.push_back({&Item.Name, Item.Icon, Item.Price, IsCreatable(Item)});
    PellCustomise_DrawList(*this, Canvas, Rows, m_TopRow, m_ScrollOffset, m_Cursor);
}
