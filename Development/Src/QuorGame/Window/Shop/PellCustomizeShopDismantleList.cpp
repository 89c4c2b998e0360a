/*
 * Lists the party equipment that can be dismantled, takes the player's choice and calls the break
 * script for it. ListUp reads the party sheets into m_AllItems; a refresh filters and orders them
 * into m_ShownItems, which the cursor, the drawing and the side panels work on. Tick drives the
 * rest: it applies the choice of a closed sort menu, reads keys while nothing holds them back,
 * eases the scroll and polls the confirm window. A "yes" breaks the piece and rebuilds both arrays
 * from the sheets, so no row pointer may be kept across it.
 */
#include "Development/Src/QuorGame/Window/Shop/PellCustomizeShopDismantleList.h"

#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyOps.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleLaterWindows.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleStatusDisplay.h"
#include "Development/Src/QuorGame/Window/Battle/PellListCursor.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellHelpMenu.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellPauseMenu.h"
#include "Development/Src/QuorGame/Window/PellSheetRows.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Development/Src/QuorGame/Window/Shop/PellCustomizeShop.h"
#include "Development/Src/QuorGame/Window/Shop/PellCustomizeShopCreateList.h"
#include "Development/Src/QuorGame/Window/Shop/PellCustomizeShopModes.h"
#include "Development/Src/QuorGame/Window/Shop/PellCustomizeShopNeedItemLists.h"
#include "Development/Src/QuorGame/Window/Shop/PellHaveNumPanels.h"
#include "Development/Src/QuorGame/Window/Shop/PellPanelBlocks.h"
#include "Development/Src/QuorGame/Window/Shop/PellShopData.h"
#include "Development/Src/QuorGame/Window/Shop/PellShopKeySignal.h"
#include "Development/Src/QuorGame/Window/Shop/PellShopTalkWindows.h"
#include "Development/Src/QuorGame/Window/Shop/PellTalkSelectWindows.h"

#include <algorithm>
#include <cstring>

IMPLEMENT_CLASS(UPellCustomizeShopDismantleList)

namespace
{
constexpr int32 W_ROOT = 1;
constexpr int32 W_LIST = 5;
constexpr int32 W_ANCHOR = 6;
constexpr int32 W_OPEN = 20;
constexpr int32 W_LOOP = 1;
constexpr int32 W_CLOSE = 2;

constexpr int32 SE_DECIDE = 262;
constexpr int32 SE_REFUSED = 263;
constexpr int32 SE_CANCEL = 264;
constexpr int32 SE_SORT = 290;

constexpr uint8 KEY_UP = 28;
constexpr uint8 KEY_DOWN = 29;
constexpr uint8 KEY_DECIDE = 32;
constexpr uint8 KEY_CANCEL = 33;
constexpr uint8 KEY_PAGE_HOLD = 34;
constexpr uint8 KEY_PAGE_UP = 35;
constexpr uint8 KEY_PAGE_DOWN = 36;
constexpr uint8 KEY_SORT = 41;

constexpr float SCROLL_EASE = 0.2f;

// Keeper lines: byte offsets in the shop's row.
constexpr int32 LINE_EMPTY = 10;
constexpr int32 LINE_READY = 56;
constexpr int32 LINE_CONFIRM = 58;
constexpr int32 LINE_DONE = 60;
constexpr int32 LINE_BLOCKED = 62;
constexpr int32 LINE_MONEY_SHORT = 64;

constexpr int32 WEAPON_BYTES = 192;
constexpr int32 ACCESSORY_BYTES = 6;
// Enough of an equipment row for the fields read through it: the last one is the two-byte value at
// 36, and 36 + 2 = 38. A field further on needs a longer read, as the materials do.
constexpr int32 EQUIP_BYTES = 38;
// The four material fields (key, count) of an equipment row.
constexpr int32 MATERIAL_AT = 80;
constexpr int32 MATERIALS = 4;
// 80 + 8 * 4 = 112 bytes, up to the end of the fourth (key, count) pair.
constexpr int32 EQUIP_MATERIAL_BYTES = MATERIAL_AT + 8 * MATERIALS;

constexpr int32 SHEET_PARTY_WEAPON = 232;
constexpr int32 SHEET_PARTY_ACCESSORY = 231;

// The list takes no result from these calls. Whatever they change in the party's stock is picked
// up by walking the sheets again, so a rebuild or refresh has to follow each call.
FBattleFunctionRef GBreakExe{"Script_CustomiseBreak_Exe", 1};
FBattleFunctionRef GWeaponSort{"PartyWeapon_SortForMenu", 1};
FBattleFunctionRef GAccessorySort{"PartyAccessory_SortForMenu", 1};

// Copies the bytes instead of casting the pointer, as a sheet row is raw bytes with no promise of
// alignment for an int32. The caller must have asked for a row of at least At + 4 bytes.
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

// Finds a sibling panel through the window id that the dismantle mode keeps in the given member.
// The lookup is repeated on every call and gives null when the manager, shop, mode or window is
// absent or the window is of another class, so callers need a single null check.
template <class T> T* _ModeWindow(int32 UPellCustomizeShopDismantle::*Id)
{
    UPellCustomizeShop* Shop = _Shop();
    UPellCustomizeShopDismantle* Mode = Shop ? Shop->GetDismantleWindow() : nullptr;
    return Mode ? Cast<T>(UPellCustomizeShop::FindWindow(Mode->*Id)) : nullptr;
}

// Takes one of the LINE_ byte offsets and halves it to the index SayLine expects: LINE_READY, 56,
// becomes 28. Without a shop the line is dropped.
void _Say(int32 Byte, int32 bWait)
{
    if (UPellCustomizeShop* Shop = _Shop())
        Shop->SayLine(Byte / 2, bWait);
}

void _SetBit(uint32& Flags, uint32 Bit, bool bOn)
{
    Flags = bOn ? (Flags | Bit) : (Flags & ~Bit);
}

// The used rows of the two party sheets, weapons first: what ListUp lists
// and what RefreshRows reads the sort numbers of.
struct FStockRow
{
    int32 StockKey;
    int32 ItemKey;
    int32 Level;
    int32 SortNumber;
    bool bWeapon;
};
// Calls Visit(FStockRow, Equip) for every listable row. BuildItems and RefreshRowsAt share this
// walk so that both see the same rows in the same order, which the refresh relies on to match rows
// by position. Equip is read for EQUIP_BYTES only.
template <class F> void _ForEachStockRow(F&& Visit)
{
    struct FSheet
    {
        int32 Sheet;
        int32 Id;
        int32 Bytes;
        int32 SortAt;
        bool bWeapon;
    };
    // The sort number is the last two bytes of either row: 190 of 192 for weapons, 4 of 6 for
    // accessories. Sheet is the handle for lookups, while Id goes into the stock key.
    const FSheet Sheets[] = {
        {QuorPlanSheet::t_party_equipment_weapon, SHEET_PARTY_WEAPON, WEAPON_BYTES, 190, true},
        {QuorPlanSheet::t_party_equipment_accessory, SHEET_PARTY_ACCESSORY, ACCESSORY_BYTES, 4, false},
    };
    for (const FSheet& Sheet : Sheets)
    {
        const int32 Count = PellSheet_RowCount(Sheet.Sheet);
        for (int32 Row = 0; Row < Count; ++Row)
        {
            const uint8* Stock = PellSheet_FindRow(Sheet.Sheet, Row, Sheet.Bytes);
            // A key of -1 marks an unused slot. Slots are skipped, not taken as the end, so gaps
            // in the sheet do no harm.
            if (!Stock || _ReadInt(Stock, 0) == -1)
                continue;
            const int32 ItemKey = _ReadInt(Stock, 0);
            // The low 16 bits of the item key are the row in equipment_data. Pieces without such a
            // row, or with a non-zero byte 33 in it, stay out of the list.
            const uint8* Equip = PellSheet_FindRow(QuorPlanSheet::equipment_data, ItemKey & 0xFFFF, EQUIP_BYTES);
            if (!Equip || Equip[33] != 0)
                continue;
            // The stock key holds the sheet id above the row: weapon row 3 gives (232 << 16) | 3 =
            // 0xE80003. It names this one piece, whereas several pieces may share an ItemKey. The
            // weapon's level is a signed byte; accessories get 0.
            Visit(FStockRow{(Sheet.Id << 16) | Row, ItemKey, Sheet.bWeapon ? int32(int8(Stock[8])) : 0,
                            PellSheet_ReadShort(Stock, Sheet.SortAt), Sheet.bWeapon},
                  Equip);
        }
    }
}
} // namespace

// ---------------------------------------------------------------------------
// Life

FPellCustomiseListLook UPellCustomizeShopDismantleList::GetLook() const
{
    return {PELLCUSTOMISE_LIST_SCENE, W_OPEN, W_LOOP, W_CLOSE, W_LIST, W_ROOT, W_ANCHOR, true};
}

// Swapping with an empty temporary frees the storage as well, which a plain clear would keep.
void UPellCustomizeShopDismantleList::ReleaseRows()
{
    TArray<FPellDismantleItem>().swap(m_AllItems);
    TArray<FPellDismantleItem>().swap(m_ShownItems);
}

// With no rows the tabs get no input, since switching category would have nothing to show.
void UPellCustomizeShopDismantleList::AfterCreatePanels()
{
    GiveTabInput(!m_AllItems.empty());
    if (m_AllItems.empty())
        if (auto* HaveNum =
                _ModeWindow<UPellWindow>(&UPellCustomizeShopDismantle::m_HaveNumWindowId))
            HaveNum->Hide();
}

// ---------------------------------------------------------------------------
// Building

void UPellCustomizeShopDismantleList::BuildItems()
{
    TArray<FPellDismantleItem>().swap(m_AllItems);
    TArray<FPellDismantleItem>().swap(m_ShownItems);
    // IsAvailable and the keeper's lines compare fees with this copy, not with the live amount.
    m_PartyMoney = PellShop_GetPartyMoney();
    _ForEachStockRow(
        [this](const FStockRow& Stock, const uint8* Equip)
        {
            FPellDismantleItem Item;
            Item.StockKey = Stock.StockKey;
            Item.ItemKey = Stock.ItemKey;
            Item.Level = Stock.Level;
            Item.SortNumber = Stock.SortNumber;
            Item.Fee = _ReadInt(Equip, 28);
            if (Stock.bWeapon)
            {
                const uint8* Size = PellSheet_FindRow(QuorPlanSheet::equipment_category_size,
                                                      PellSheet_ReadUShort(Equip, 36), 6);
                const int32 SizeClass = Size ? PellSheet_ReadUShort(Size, 4) : -1;
                // Size classes 0 to 3 become categories 1 to 4, and class 3, the shield, gets help
                // kind 2 instead of 1. A missing size row counts as -1; then category and help
                // kind stay 0 and the row shows up only under category 0.
                if (SizeClass >= 0 && SizeClass <= 3)
                {
                    Item.Category = uint8(SizeClass + 1);
                    Item.HelpKind = SizeClass == 3 ? 2 : 1;
                }
                GetItemName(Item.ItemKey, Item.Name, Item.Level);
            }
            else
            {
                Item.Category = 5;
                Item.HelpKind = 3;
                Item.Name = PellBattle_WordText(QuorPlanSheet::word_equipment, PellSheet_ReadShort(Equip, 0));
            }
            GetItemIcon(Item.ItemKey, Item.Icon);
            // Every material the dismantling grants, the fourth included.
            if (const uint8* Full =
                    PellSheet_FindRow(QuorPlanSheet::equipment_data, Item.ItemKey & 0xFFFF, EQUIP_MATERIAL_BYTES))
                for (int32 M = 0; M < MATERIALS; ++M)
                {
                    // Pair M starts at 80 + 8 * M: for M = 2 the key is at 96 and the one-byte
                    // count at 100. A key of -1 is an empty pair and is skipped, so Materials can
                    // hold fewer than four entries.
                    const int32 Key = _ReadInt(Full, MATERIAL_AT + 8 * M);
                    if (Key == -1)
                        continue;
                    FPellDismantleMaterial Material;
                    GetItemName(Key, Material.Name, 0);
                    GetItemIcon(Key, Material.Icon);
                    Material.ItemKey = Key;
                    Material.Count = Full[MATERIAL_AT + 8 * M + 4];
                    Material.Held = PellShop_CountItemNum(Key);
                    Item.Materials.push_back(std::move(Material));
                }
            m_AllItems.push_back(std::move(Item));
        });
}

// Starts the list afresh with the cursor on top. With nothing to dismantle it counts as decided at
// once and the result is PELLDISMANTLE_EMPTY; Tick turns that into -1 when the keeper has finished
// the line.
void UPellCustomizeShopDismantleList::ListUp()
{
    ClearDecided();
    // Has to come before RefreshRows, which returns at once while the result is still
    // PELLDISMANTLE_EMPTY from an earlier listing.
    m_Result = -2;
    Cursor = 0;
    m_ListFlags &= ~PELLDISMANTLE_CONFIRM;
    BuildItems();
    RefreshRows();
    if (m_AllItems.empty())
    {
        SetDecided();
        m_Result = PELLDISMANTLE_EMPTY;
        _Say(LINE_EMPTY, 1);
    }
}

// Leaves m_Result at -2 even when the last piece is gone: PELLDISMANTLE_EMPTY is kept for a list
// that was empty from the start. Here Tick ends the list with -1 after the line.
void UPellCustomizeShopDismantleList::ListUpAfterBreak()
{
    BuildItems();
    RefreshRowsAt(1);
    if (m_AllItems.empty())
    {
        SetDecided();
        _Say(LINE_EMPTY, 1);
    }
}

void UPellCustomizeShopDismantleList::RefreshRows()
{
    RefreshRowsAt(0);
}

// Rereads the sort numbers, rebuilds m_ShownItems for the current category and points the
// surrounding panels at the cursor row. A non-zero KeepCursor keeps the position within the new
// row count; 0 goes back to the top.
void UPellCustomizeShopDismantleList::RefreshRowsAt(int32 KeepCursor)
{
    if (m_Result == PELLDISMANTLE_EMPTY)
        return;
    // The sort numbers a sort may have rewritten.
    size_t At = 0;
    _ForEachStockRow(
        [&](const FStockRow& Stock, const uint8*)
        {
            // Matches by position, not by key: the nth row visited is the nth item built. That
            // holds as long as no stock row was added or removed since BuildItems; after a break
            // the items are therefore rebuilt first.
            if (At < m_AllItems.size())
                m_AllItems[At++].SortNumber = Stock.SortNumber;
        });
    TArray<FPellDismantleItem> Shown;
    for (const FPellDismantleItem& Item : m_AllItems)
    {
        if (m_Category != 0 && Item.Category != m_Category)
            continue;
        // Inserts before the first larger sort number, so equal numbers keep their sheet order: 3,
        // 1, 3 becomes 1, 3, 3 with the earlier 3 still first.
        const auto Before = std::find_if(Shown.begin(), Shown.end(), [&](const FPellDismantleItem& Other)
                                         { return Other.SortNumber > Item.SortNumber; });
        Shown.insert(Before, Item);
    }
    m_ShownItems = std::move(Shown);
    if (KeepCursor)
        PellCustomise_KeepCursor(int32(m_ShownItems.size()), Cursor, m_PageRow, m_TopRow);
    else
    {
        // The scroll jumps to the top here. With a kept cursor the offset is left alone and Tick
        // eases it to the new top row.
        Cursor = 0;
        m_ScrollOffset = m_ScrollTarget = 0.0f;
        m_TopRow = m_PageRow = 0;
    }
    PointSidePanels();
    const FPellDismantleItem* Item = GetCursorItem();
    if (auto* HaveNum =
            _ModeWindow<UPellCustomizeShopDismantleHaveNum>(&UPellCustomizeShopDismantle::m_HaveNumWindowId);
        HaveNum && Item)
        HaveNum->SetItem(Item->ItemKey, Item->HelpKind);
    SetPointerVisible(Item != nullptr);
    // Comes after SetItem above because it overrides that call for categories 1, 4 and 5.
    PointHaveNumCategory();
    ShowKeySignal(true);
    // The second label goes with the sort key, which ReadKeys accepts under the same condition of
    // more than one row.
    if (auto* Signal =
            _ModeWindow<UPellCustomizeShopDismantleKeySignal>(&UPellCustomizeShopDismantle::m_KeySignalWindowId))
        Signal->SetLabelLine(m_ShownItems.size() > 1 ? 1 : 0);
}

const FPellDismantleItem* UPellCustomizeShopDismantleList::GetCursorItem() const
{
    return Cursor >= 0 && Cursor < int32(m_ShownItems.size()) ? &m_ShownItems[size_t(Cursor)] : nullptr;
}

// A fee equal to the money is affordable: fee 500 with 500 in hand passes, 501 does not. Decide
// and the drawn rows both use this test.
bool UPellCustomizeShopDismantleList::IsAvailable(const FPellDismantleItem& Item) const
{
    return !(Item.Flags & PELLDISMANTLE_BLOCKED) && Item.Fee <= m_PartyMoney;
}

// ---------------------------------------------------------------------------
// The panels around the list

void UPellCustomizeShopDismantleList::SayCursorLine()
{
    const FPellDismantleItem* Item = GetCursorItem();
    if (!Item)
        _Say(LINE_READY, 0);
    else if (Item->Flags & PELLDISMANTLE_BLOCKED)
        _Say(LINE_BLOCKED, 0);
    else if (m_PartyMoney < Item->Fee)
        _Say(LINE_MONEY_SHORT, 0);
    else
        _Say(LINE_READY, 0);
}

void UPellCustomizeShopDismantleList::PointSidePanels()
{
    const FPellDismantleItem* Item = GetCursorItem();
    if (UPellHelpMenu* Help = _Help())
    {
        if (Item)
            Help->SetHelpTarget(Item->HelpKind, Item->ItemKey, Item->Level, 1);
        else
            Help->HideCurrentHelp();
    }
    SayCursorLine();
    if (auto* Need = _ModeWindow<UPellCustomizeShopDismantleNeedItemList>(
            &UPellCustomizeShopDismantle::m_NeedItemListWindowId))
    {
        if (Item && !(Item->Flags & PELLDISMANTLE_BLOCKED))
            Need->SetItem(*Item);
        else
            Need->Hide();
    }
}

// Passes the help kind of the category with an item key of -1: 1, 4 and 5 give kinds 1, 2 and 3.
// For other categories the panel keeps what it was last given.
void UPellCustomizeShopDismantleList::PointHaveNumCategory()
{
    auto* HaveNum =
        _ModeWindow<UPellCustomizeShopDismantleHaveNum>(&UPellCustomizeShopDismantle::m_HaveNumWindowId);
    if (!HaveNum)
        return;
    if (m_Category == 1)
        HaveNum->SetItem(-1, 1);
    else if (m_Category == 4)
        HaveNum->SetItem(-1, 2);
    else if (m_Category == 5)
        HaveNum->SetItem(-1, 3);
}

void UPellCustomizeShopDismantleList::GiveTabInput(bool bOn)
{
    if (auto* Tab = _ModeWindow<UPellWindow>(&UPellCustomizeShopDismantle::m_CategoryTabWindowId))
        _SetBit(Tab->StatusBits, PELLWINDOW_STATUS_RUNNING, bOn);
}

void UPellCustomizeShopDismantleList::ShowKeySignal(bool bOn)
{
    if (auto* Signal = _ModeWindow<UPellWindow>(&UPellCustomizeShopDismantle::m_KeySignalWindowId))
    {
        if (bOn)
            Signal->Show();
        else
            Signal->Hide();
    }
}

void UPellCustomizeShopDismantleList::SetPointerVisible(bool bOn)
{
    if (m_Cursor)
        m_Cursor->SetActive(bOn ? 1 : 0);
}

float UPellCustomizeShopDismantleList::RowHeight()
{
    const UUIObject* List = FindChildWidget(W_LIST);
    return List ? List->Size.Y : 0.0f;
}

// ---------------------------------------------------------------------------
// Keys

void UPellCustomizeShopDismantleList::AfterMove()
{
    PointSidePanels();
    PointHaveNumCategory();
}

void UPellCustomizeShopDismantleList::CursorDown(int32 Step)
{
    // The side panels follow the cursor row, also with no rows.
    PellCustomise_MoveCursor(Step, int32(m_ShownItems.size()), Cursor, m_PageRow, m_TopRow);
    AfterMove();
}

void UPellCustomizeShopDismantleList::CursorUp(int32 Step)
{
    // The side panels follow the cursor row, also with no rows.
    PellCustomise_MoveCursor(-Step, int32(m_ShownItems.size()), Cursor, m_PageRow, m_TopRow);
    AfterMove();
}

// Opens the yes/no question and leaves the breaking to CheckConfirm. Being decided stops ReadKeys
// while the question is up; m_Result stays -2, which sets this state apart from a finished list.
void UPellCustomizeShopDismantleList::Decide()
{
    const FPellDismantleItem* Item = GetCursorItem();
    UPellCustomizeShop* Shop = _Shop();
    if (!Item || !Shop)
        return;
    if (!IsAvailable(*Item))
    {
        PellWindow_PlaySound(SE_REFUSED);
        return;
    }
    PellWindow_PlaySound(SE_DECIDE);
    SetDecided();
    SetPointerVisible(false);
    // Yes has the value 0 and no the value 1, and CheckConfirm tests for these numbers.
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
    _Say(LINE_CONFIRM, 0);
    m_ListFlags |= PELLDISMANTLE_CONFIRM;
}

void UPellCustomizeShopDismantleList::Cancel()
{
    PellWindow_PlaySound(SE_CANCEL);
    SetDecided();
    m_Result = -1;
}

// Opens the party's shared sort menu and returns; Tick notices its closing and applies the choice.
// The entries are codes, ten for weapons and shields and eight for accessories.
void UPellCustomizeShopDismantleList::OpenSortMenu()
{
    auto* Party = _Party();
    UPellCustomizeShop* Shop = _Shop();
    if (!Party || !Shop)
        return;
    PellWindow_PlaySound(SE_SORT);
    Party->OpenSortMenu();
    Party->SetSortMenuParams(206, 207, 205, 205);
    static const std::initializer_list<int32> Weapons = {12, 14, 15, 16, 17, 18, 19, 20, 21, 29};
    static const std::initializer_list<int32> Accessories = {12, 22, 23, 24, 25, 26, 27, 29};
    const std::initializer_list<int32>* Codes = nullptr;
    if (m_Category >= 1 && m_Category <= 4)
        Codes = &Weapons;
    else if (m_Category == 5)
        Codes = &Accessories;
    if (Codes)
    {
        Party->SetSortItemCount(int32(Codes->size()));
        int32 Entry = 0;
        for (int32 Code : *Codes)
            Party->SetSortItemFlag(Entry++, Code);
    }
    Shop->SetSubMenuOpen(true);
    SetPointerVisible(false);
    if (UPellHelpMenu* Help = _Help())
        Help->SetMenuFlag(0);
}

// Turns a menu code into the sort script's argument, which equals the code's position in
// OpenSortMenu's list: weapon code 17 gives 4, 29 gives 9, and accessory code 29 gives 7. The
// lists and these ranges must change together. Codes of the other list are ignored.
void UPellCustomizeShopDismantleList::ApplySort(int32 Code)
{
    int32 Ignored = 0;
    if (m_Category >= 1 && m_Category <= 4)
    {
        if (Code == 12 || Code == 29 || (Code >= 14 && Code <= 21))
            GWeaponSort.Call(Ignored, Code == 12 ? 0 : Code == 29 ? 9 : Code - 13);
    }
    else if (m_Category == 5)
    {
        if (Code == 12 || Code == 29 || (Code >= 22 && Code <= 27))
            GAccessorySort.Call(Ignored, Code == 12 ? 0 : Code == 29 ? 7 : Code - 21);
    }
}

void UPellCustomizeShopDismantleList::ReadKeys()
{
    UObject* In = PlayerInput;
    const auto Trg = [In](uint8 K) { return PellWindow_IsVKeyTrg(In, K); };
    const auto Rpt = [In](uint8 K) { return PellWindow_IsVKeyRpt(In, K); };
    const int32 Count = int32(m_ShownItems.size());
    const int32 Page = PellWindow_IsVKeyPrs(In, KEY_PAGE_HOLD) ? PELLCUSTOMISE_LIST_PAGE_ROWS : 1;
    // One action per tick, the first match winning. Holding up or down stops at the first or last
    // row, where a fresh press is needed to go on, and that press moves by 1 even with the page
    // key held.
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
        Decide();
    else if (Trg(KEY_CANCEL))
        Cancel();
    else if (Trg(KEY_SORT) && Count > 1)
        OpenSortMenu();
}

// Runs each tick while PELLDISMANTLE_CONFIRM is set. Tick has already checked the shop, and a
// missing select window reads as -1 and returns, so both pointers are valid below.
void UPellCustomizeShopDismantleList::CheckConfirm()
{
    UPellCustomizeShop* Shop = _Shop();
    UPellShopTalkSelectWindow* Select = Shop->GetTalkSelectWindow();
    const int32 Answer = Select ? Select->GetDecidedValue() : -1;
    if (Answer != 0 && Answer != 1)
        return;
    if (Answer == 0)
    {
        if (const FPellDismantleItem* Item = GetCursorItem())
        {
            int32 Ignored = 0;
            // Must run before the rebuild: Item points into m_ShownItems, which BuildItems frees.
            GBreakExe.Call(Ignored, Item->StockKey);
        }
        _Say(LINE_DONE, 0);
        m_ListFlags &= ~PELLDISMANTLE_CONFIRM;
        // Before ListUpAfterBreak, which sets decided again if no piece is left; clearing
        // afterwards would undo that.
        ClearDecided();
        ListUpAfterBreak();
        Select->Hide();
        if (UPellSubMenuMask* Mask = Shop->GetMaskWindow())
            Mask->Hide();
        if (!m_AllItems.empty())
        {
            GiveTabInput(true);
            ShowKeySignal(true);
        }
        Shop->SetConfirmFlash(false);
        return;
    }
    // On "no" the rows are unchanged, so it is enough to take back what Decide did.
    ClearDecided();
    Select->Hide();
    if (UPellSubMenuMask* Mask = Shop->GetMaskWindow())
        Mask->Hide();
    m_ListFlags &= ~PELLDISMANTLE_CONFIRM;
    SayCursorLine();
    SetPointerVisible(true);
    GiveTabInput(true);
    ShowKeySignal(true);
    Shop->SetConfirmFlash(false);
}

// ---------------------------------------------------------------------------
// Tick and draw

void UPellCustomizeShopDismantleList::Tick(float DeltaSeconds)
{
    UPellSelectWindow::Tick(DeltaSeconds);
    UPellCustomizeShop* Shop = _Shop();
    if (Shop)
    {
        auto* Party = _Party();
        // The shop's sub menu flag tells that a sort menu was opened. It is cleared first so that
        // the closing is handled once.
        if (Shop->IsSubMenuOpen() && Party && Party->IsSortMenuClosed())
        {
            Shop->SetSubMenuOpen(false);
            SetPointerVisible(true);
            if (UPellHelpMenu* Help = _Help())
                Help->SetMenuFlag(1);
            const int32 Code = Party->GetSortIndex();
            // A code of -1 means nothing was chosen, and rows and cursor stay as they are.
            // Otherwise the script has to run before the refresh that reads the new sort numbers.
            if (Code != -1)
            {
                ApplySort(Code);
                RefreshRows();
            }
        }
        if (IsOpen())
        {
            const UPellShopTalkWindow* Talk = Shop->GetTalkWindow();
            const bool bWaiting = Talk && Talk->IsWaiting();
            // An empty list ends by itself, but not before the keeper's waiting line is done.
            if (!bWaiting && m_AllItems.empty())
            {
                SetDecided();
                m_Result = -1;
                _SetBit(Shop->m_TalkFlags, PELLCUSTOMISE_TALK_CONFIRM, false);
            }
            const UPellHelpMenu* Help = _Help();
            if (State == PELLWINDOW_OPEN && !IsDecided() && !bWaiting && !Shop->IsSubMenuOpen() &&
                !(Help && Help->IsWeaponOrShieldHelpBusy()))
                ReadKeys();
            m_ScrollTarget = -float(m_TopRow) * RowHeight();
            // Covers a fifth of the remaining way per tick, whatever DeltaSeconds is: towards -40
            // from 0 the offset goes -8, -14.4, -19.52.
            m_ScrollOffset += (m_ScrollTarget - m_ScrollOffset) * SCROLL_EASE;
            if (m_ListFlags & PELLDISMANTLE_CONFIRM)
                CheckConfirm();
            UPellSubMenuMask* Mask = Shop->GetMaskWindow();
            const UPellShopTalkSelectWindow* Select = Shop->GetTalkSelectWindow();
            if (Mask && Select && Select->IsActive())
            {
                // Keeps the mask on the chosen row's cell while the question is up, using the
                // row's place on the page, not its index in the list.
                const FVector2D At = PellPanel_GetCell(*this, W_LIST, W_ROOT, W_LIST, 0, m_PageRow).At;
                Mask->SetOffset(At.X, At.Y);
            }
        }
    }
    // Outside the shop check, so the window is removed even if the shop is already gone.
    if (State == PELLWINDOW_CLOSED)
        OnRemove();
}

void UPellCustomizeShopDismantleList::Draw(FCanvas* Canvas)
{
    UPellSelectWindow::Draw(Canvas);
    if (!_Shop() || !IsActive())
        return;
    TArray<FPellCustomiseListRow> Rows;
    Rows.reserve(m_ShownItems.size());
    // Rows holds pointers to the names in m_ShownItems, so that array must not change until the
    // list is drawn.
    for (const FPellDismantleItem& Item : m_ShownItems)
        Rows.push_back({&Item.Name, Item.Icon, Item.Fee, IsAvailable(Item)});
    PellCustomise_DrawList(*this, Canvas, Rows, m_TopRow, m_ScrollOffset, m_Cursor);
}
