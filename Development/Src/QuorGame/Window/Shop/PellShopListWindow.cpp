/*
 * Runs the scrolling goods list of a shop, for buying from the shop and for selling the party's
 * things. Open builds m_AllEntries from the plan sheets in a preview step, and a second call
 * without preview brings up the help, key hints and talk line. RebuildShownList copies the entries
 * of the chosen category into m_ShownEntries, which the cursor indexes, so a change to an entry
 * has to reach both lists, matched by GoodsRef. Tick then drives the rest in a fixed order: the
 * sort answer, the talk state, the yes/no answer, the keys and the scroll. Once the state is
 * closed, Tick also frees what the window holds.
 */
#include "Development/Src/QuorGame/Window/Shop/PellShopListWindow.h"

#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyOps.h"
#include "Development/Src/QuorGame/PlanData/PlanSheetAccessors.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleLaterWindows.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleStatusDisplay.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellHelpMenu.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellFontManager.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellPauseMenu.h"
#include "Development/Src/QuorGame/Window/PellSheetRows.h"
#include "Development/Src/QuorGame/Window/PellUIList.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"
#include "Development/Src/QuorGame/Window/Shop/PellHaveNumPanels.h"
#include "Development/Src/QuorGame/Window/Shop/PellPanelBlocks.h"
#include "Development/Src/QuorGame/Window/Shop/PellShopData.h"
#include "Development/Src/QuorGame/Window/Shop/PellShopKeySignal.h"
#include "Development/Src/QuorGame/Window/Shop/PellShopMenuController.h"
#include "Development/Src/QuorGame/Window/Shop/PellShopNumInputWindow.h"
#include "Development/Src/QuorGame/Window/Shop/PellTalkSelectWindows.h"
#include "Platform/Engine/UIScene.h"

#include <algorithm>
#include <cstring>

IMPLEMENT_CLASS(UPellShopListWindow)

namespace
{
constexpr int32 W_ROOT = 1;
constexpr int32 W_LIST = 5;

// Sounds.
constexpr int32 SE_STEP = 5;
constexpr int32 SE_PAGE = 9;
constexpr int32 SE_DECIDE = 6;
constexpr int32 SE_REFUSED = 7;
constexpr int32 SE_CANCEL = 8;
constexpr int32 SE_MARK = 11;
constexpr int32 SE_UNMARK = 12;
constexpr int32 SE_FILTER = 13;
constexpr int32 SE_SOLD = 17;
constexpr int32 SE_SORT = 290;

// Virtual keys.
constexpr uint8 KEY_UP = 28;
constexpr uint8 KEY_DOWN = 29;
constexpr uint8 KEY_DECIDE = 32;
constexpr uint8 KEY_CANCEL = 33;
constexpr uint8 KEY_PAGE_HOLD = 34;
constexpr uint8 KEY_PAGE_UP = 35;
constexpr uint8 KEY_PAGE_DOWN = 36;
constexpr uint8 KEY_DRAG = 37;
constexpr uint8 KEY_MARK = 39;
constexpr uint8 KEY_SORT = 41;

// A page jump moves seven entries. On screen the cursor row runs from 0 to LAST_ROW, and past that
// the top row moves instead.
constexpr int32 PAGE_STEP = 7;
constexpr int32 LAST_ROW = 6;
// Share of the remaining distance covered in one tick: a gap of 100 shrinks by 20, then 16, then
// 12.8.
constexpr float SCROLL_EASE = 0.2f;

// Key-signal modes.
constexpr int32 SIGNAL_BUY = 1;
constexpr int32 SIGNAL_SELL = 2;
constexpr int32 SIGNAL_MARKING = 3;

// The number beside each name matches how many arguments the calls below pass after the result,
// such as three for GDelItemTradeCome.
FBattleFunctionRef GShopMakeList{"Script_ShopMakeList", 1};
FBattleFunctionRef GAddMoney{"ShopScript_AddMoney", 1};
FBattleFunctionRef GDelItemTradeCome{"ShopScript_DelItem_TradeCome", 3};
FBattleFunctionRef GSetOffNewFlag{"Script_ShopTrade_SetOffNewFlag", 1};
FBattleFunctionRef GShopGoodsSort{"ShopGoods_SortForMenu", 1};
FBattleFunctionRef GShopGoodsWeaponSort{"ShopGoodsWeapon_SortForMenu", 1};
FBattleFunctionRef GShopGoodsAccessorySort{"ShopGoodsAccessory_SortForMenu", 1};
FBattleFunctionRef GShopGoodsItemSort{"ShopGoodsItem_SortForMenu", 2};
FBattleFunctionRef GPartyWeaponSort{"PartyWeapon_SortForMenu", 1};
FBattleFunctionRef GPartyAccessorySort{"PartyAccessory_SortForMenu", 1};
FBattleFunctionRef GPartyItemSort{"PartyItem_SortForMenu", 2};

// Goods rows, party rows and item rows.
constexpr int32 GOODS_BYTES = 20;
constexpr int32 WEAPON_BYTES = 192;
constexpr int32 ACCESSORY_BYTES = 6;
constexpr int32 PARTY_ITEM_BYTES = 8;
constexpr int32 EQUIP_BYTES = 38;
constexpr int32 ITEM_BYTES = 23;

// The party's equipment sheets of the sell list, in their order.
struct FPartySheet
{
    int32 Sheet;
    int32 Bytes;
    // Byte offset of the short that holds the row's place in the sort order. The party sorts
    // rewrite it, and RebuildShownList reads it again.
    int32 OrderAt;
    int32 SheetId; // the high half of a goods reference
    bool bWeapons; // weapons and shields, with their level
};
const FPartySheet PARTY_EQUIPMENT[] = {
    {QuorPlanSheet::t_party_equipment_weapon, WEAPON_BYTES, 190, PELLSHOP_SHEET_PARTY_WEAPON, true},
    {QuorPlanSheet::t_party_equipment_accessory, ACCESSORY_BYTES, 4, PELLSHOP_SHEET_PARTY_ACCESSORY, false},
};
// Null means the reference is not equipment, which RebuildShownList takes as a row of the party's
// item sheet.
const FPartySheet* _FindPartySheet(int32 SheetId)
{
    for (const FPartySheet& Party : PARTY_EQUIPMENT)
        if (Party.SheetId == SheetId)
            return &Party;
    return nullptr;
}

// The sort sub-menu's choices by category (buy mode's last choice 30,
// sell mode's 28).
struct FSortChoices
{
    // The position in this list, not the value, is what ApplySort hands to the sort functions, so
    // changing the order here changes which sort runs.
    std::initializer_list<int32> Values;
    bool bPriceLast;
};
const FSortChoices& _SortChoices(uint8 Category)
{
    // An initializer_list does not own its elements. Being static keeps both the objects and their
    // backing arrays alive after the function returns a reference.
    static const FSortChoices All{{12, 30}, false};
    static const FSortChoices Weapons{{12, 14, 15, 16, 17, 18, 19, 20, 21}, true};
    static const FSortChoices Accessories{{12, 22, 23, 24, 25, 26, 27}, true};
    static const FSortChoices Items{{12, 13}, true};
    switch (Category)
    {
        case 1:
            return Weapons;
        case 3:
            return Accessories;
        case 4:
        case 5:
        case 6:
            return Items;
        // Category 0, which shows everything, and category 7, the trade goods, end up here.
        default:
            return All;
    }
}

// Copies the bytes instead of casting the pointer, since a row need not start at an address
// aligned for an int.
int32 _ReadInt(const uint8* Row, int32 At)
{
    int32 V = 0;
    std::memcpy(&V, Row + At, sizeof(V));
    return V;
}

int32 _ReadByte(const uint8* Row, int32 At)
{
    return Row[At];
}

// Keeps the sign of the byte: 0xFF gives -1 here and 255 through _ReadByte. Levels are read this
// way.
int32 _ReadSignedByte(const uint8* Row, int32 At)
{
    return int32(int8(Row[At]));
}

// Kind 1 weapon, 2 shield, 3 accessory of an equipment row, by its type row;
// 0 when the type says none.
uint8 _EquipmentKind(int32 EquipRow)
{
    const uint8* Equip = PellSheet_FindRow(QuorPlanSheet::equipment_data, EquipRow, EQUIP_BYTES);
    if (!Equip)
        return 0;
    // The kind is three lookups away: the equipment row names a size row at byte 36, that row
    // names a type row at byte 4, and the type row holds one flag byte per kind. A missing row at
    // any step gives 0, and the first flag set wins.
    const uint8* Size =
        PellSheet_FindRow(QuorPlanSheet::equipment_category_size, PellSheet_ReadUShort(Equip, 36), 6);
    const uint8* Type =
        Size ? PellSheet_FindRow(QuorPlanSheet::equipment_type, PellSheet_ReadShort(Size, 4), 6) : nullptr;
    if (!Type)
        return 0;
    if (Type[3])
        return PELLSHOP_KIND_WEAPON;
    if (Type[4])
        return PELLSHOP_KIND_SHIELD;
    if (Type[5])
        return PELLSHOP_KIND_ACCESSORY;
    return 0;
}

struct FItemSheet
{
    int32 Sheet;
    int32 WordSheet;
    uint8 Kind;
    // Byte offset in the item row; a nonzero byte there keeps the item out of the sell list. It
    // differs by sheet, so it can't be a shared constant.
    int32 HiddenByte; // never listed for sale
};
const FItemSheet* _ItemSheet(int32 SheetId)
{
    // Indexed by the distance from PELLSHOP_SHEET_DOUGU, so the rows must stay in the order of the
    // sheet ids, with no gap between them.
    static const FItemSheet Sheets[] = {
        {QuorPlanSheet::item_dougu, QuorPlanSheet::word_item_dougu, PELLSHOP_KIND_TOOL, 21},
        {QuorPlanSheet::item_material, QuorPlanSheet::word_item_material, PELLSHOP_KIND_MATERIAL, 22},
        {QuorPlanSheet::item_mons, QuorPlanSheet::word_item_mons, PELLSHOP_KIND_MONSTER, 21},
    };
    if (SheetId < PELLSHOP_SHEET_DOUGU || SheetId > PELLSHOP_SHEET_MONS)
        return nullptr;
    return &Sheets[SheetId - PELLSHOP_SHEET_DOUGU];
}

// Name, icon, kind, sell price and tradeable bit of an item key; false for a
// key of no listed sheet or a row that does not exist.
bool _DescribeItem(int32 ItemKey, FPellShopListEntry& Out, bool bWithLevel)
{
    // An item key holds the sheet id in its high half and the row in its low half: 0x00030005 is
    // row 5 of sheet 3. The unsigned cast keeps the shift from dragging a sign bit down.
    const int32 SheetId = int32(uint32(ItemKey) >> 16);
    const int32 Row = ItemKey & 0xFFFF;
    if (SheetId == PELLSHOP_SHEET_EQUIPMENT)
    {
        const uint8* Equip = PellSheet_FindRow(QuorPlanSheet::equipment_data, Row, EQUIP_BYTES);
        if (!Equip)
            return false;
        // Out is already partly written when this fails, so callers have to drop the entry on
        // false, as both list builders do.
        Out.Kind = _EquipmentKind(Row);
        if (!Out.Kind)
            return false;
        Out.Name = PellBattle_WordText(QuorPlanSheet::word_equipment, PellSheet_ReadShort(Equip, 0));
        Out.IconNo = PellSheet_ReadUShort(Equip, 16);
        Out.Price = _ReadInt(Equip, 24);
        // The bit is only ever set here, never cleared, so the caller must pass an entry whose
        // flags start clean. BuildBuyList takes the bit off again afterwards.
        if (_ReadByte(Equip, 32))
            Out.Flags |= PELLSHOPENTRY_NOT_TRADEABLE;
        // The label comes from Out.Level, which the caller must fill in before the call.
        // BuildBuyList passes false and adds the label itself, once it knows whether the name may
        // be shown.
        if (bWithLevel && Out.Kind != PELLSHOP_KIND_ACCESSORY)
            Out.Name =
                PellMessage_AppendText(Out.Name, PellReward_SheetText(QuorPlanSheet::word_menu_misc,
                                                                      PellReward_LevelLabel(Out.Level)));
        return true;
    }
    const FItemSheet* Sheet = _ItemSheet(SheetId);
    const uint8* Item = Sheet ? PellSheet_FindRow(Sheet->Sheet, Row, ITEM_BYTES) : nullptr;
    if (!Item)
        return false;
    Out.Kind = Sheet->Kind;
    Out.Name = PellBattle_WordText(Sheet->WordSheet, PellSheet_ReadShort(Item, 0));
    Out.IconNo = PellSheet_ReadUShort(Item, 6);
    Out.Price = _ReadInt(Item, 16);
    if (_ReadByte(Item, 20))
        Out.Flags |= PELLSHOPENTRY_NOT_TRADEABLE;
    return true;
}

// An id of -1 stands for a window that is not open. Null comes back for that and when there is no
// window manager, so callers test the result.
template <class T> T* _Window(int32 Id)
{
    return GPellWindowManager && Id != -1 ? GPellWindowManager->FindWindow<T>(Id) : nullptr;
}

UPellHelpMenu* _Help()
{
    return GPellMenuManager ? GPellMenuManager->GetHelpMenu() : nullptr;
}

void _Sound(int32 N)
{
    PellWindow_PlaySound(N);
}

// Does nothing while the key-signal window can't be found, so a mode set before that window is
// opened is lost.
void _SetKeySignal(UPellShopMenu& Shop, int32 Mode)
{
    if (auto* Signal = _Window<UPellShopKeySignal>(Shop.m_KeySignalWindowId))
        Signal->SetType(Mode);
}
} // namespace

// ---------------------------------------------------------------------------
// Life

void UPellShopListWindow::AddReferencedObjects(TArray<UObject*>& Out)
{
    // Names the objects this window points to, so that the garbage collector keeps them while the
    // window is alive.
    UPellSelectWindow::AddReferencedObjects(Out);
    if (m_Cursor)
        Out.push_back(m_Cursor);
    if (PlayerInput)
        Out.push_back(PlayerInput);
    for (const FPellRewardIcon& Icon : m_IconTable)
        if (Icon.Texture)
            Out.push_back(reinterpret_cast<UObject*>(Icon.Texture));
}

// Covers a window destroyed before Tick reached its closed branch, which releases the cursor in
// the same way. The null test keeps the release from happening twice.
void UPellShopListWindow::FinishDestroy()
{
    if (m_Cursor)
    {
        m_Cursor->Release();
        m_Cursor->RemoveFromRoot();
        m_Cursor = nullptr;
    }
    UPellSelectWindow::FinishDestroy();
}

void UPellShopListWindow::Init()
{
    // A second call returns here, so the skin, cursor and icon table are set up once.
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UPellSelectWindow::Init();
    SetSkin(PellReward_LoadTexture(TEXT("MENU_9000_00_INTER"), TEXT("me1v_window_plate02c")));
    Layer = 0;
    FrameStyle = 3;
    if (GPellMenuManager)
        UIScene = GPellMenuManager->GetUIScene(PELLSHOPLIST_SCENE);
    if (!m_Cursor)
        m_Cursor = ConstructObject<UPellCursor2D>(GetTransientPackage());
    if (m_Cursor)
    {
        // Rooting keeps the cursor from being collected. It has to be matched by RemoveFromRoot,
        // which Tick does on closing and FinishDestroy does otherwise.
        m_Cursor->AddToRoot();
        m_Cursor->Create(0);
    }
    // Emptied before loading, so no icons from an earlier load remain in the table.
    PellReward_EmptyIconTable(m_IconTable);
    if (GPellMenuManager)
        PellReward_LoadIconTable(GPellMenuManager->Resources.GetMenuTable(EPellMenuTable::IconItem),
                                 TEXT("MENU_9100_00_INTER"), m_IconTable);
}

// Works in two calls. With bPreview set it binds the animation panels, builds both lists and keeps
// the pointer hidden. With 0 it ends the preview, opens the side windows and starts help and talk,
// using the lists the first call built.
void UPellShopListWindow::Open(int32 bPreview)
{
    UPellShopMenu* Shop = PellShop_GetMenu();
    if (bPreview)
    {
        SetState(PELLWINDOW_OPENING);
        UUIObject* Start = UIScene ? UIScene->FindChildByName(FName(TEXT("shop_list_Panel_start"))) : nullptr;
        UUIObject* Main = UIScene ? UIScene->FindChildByName(FName(TEXT("shop_list_Panel"))) : nullptr;
        UUIObject* End = UIScene ? UIScene->FindChildByName(FName(TEXT("shop_list_Panel_end"))) : nullptr;
        BindLayer(PELLWINDOW_LAYER_START, Cast<UPellUIAnimPanel>(Start));
        BindLayer(PELLWINDOW_LAYER_MAIN, Cast<UPellUIAnimPanel>(Main));
        BindLayer(PELLWINDOW_LAYER_END, Cast<UPellUIAnimPanel>(End));
        if (!PlayerInput)
            PlayerInput = PellWindow_FindInput();
        StatusBits |= PELLWINDOW_STATUS_RUNNING;
        // Drops the low four list flags left from an earlier use and sets preview, which makes
        // RebuildShownList stop before it touches help, key hints or talk.
        m_ListFlags = (m_ListFlags & ~0xFu) | PELLSHOPLIST_PREVIEW;
        m_ShopMode = Shop ? Shop->m_Mode : 0;
        // Cleared so that Tick checks afresh whether this list is empty; while the bit is set, it
        // neither speaks the empty line nor reads keys.
        if (Shop)
            UPellShopMenu::SetBit(Shop->m_TalkFlags, PELLSHOP_TALK_EMPTY, false);
        m_AllEntries.clear();
        if (m_ShopMode == PELLSHOP_MODE_BUY)
            BuildBuyList(Shop ? Shop->m_ShopName : FString());
        else if (m_ShopMode == PELLSHOP_MODE_SELL)
            BuildSellList(nullptr);
        // Has to follow the build, since the shown list is made of copies from m_AllEntries.
        RebuildShownList();
        SetPointerVisible(false);
        return;
    }
    SetListFlag(PELLSHOPLIST_PREVIEW, false);
    if (Shop)
    {
        Shop->OpenHaveNumWindow();
        auto* Signal = _Window<UPellShopKeySignal>(Shop->m_KeySignalWindowId);
        // Opened only if it is not open yet. The mode is set after this, because _SetKeySignal
        // needs the window to exist.
        if (!Signal || !Signal->IsOpen())
            Shop->OpenKeySignalWindow();
        _SetKeySignal(*Shop, m_ShopMode == PELLSHOP_MODE_BUY ? SIGNAL_BUY : SIGNAL_SELL);
    }
    if (!m_ShownEntries.empty())
        SetPointerVisible(true);
    PointHelp();
    SayDefaultLine();
    ClearNewFlagUnderCursor();
    if (m_Cursor)
        m_Cursor->SetPosition(1500.0f, 320.0f);
}

void UPellShopListWindow::Close()
{
    // Only starts the closing. The lists, icons and cursor stay in place until Tick sees the
    // closed state, so they can still be drawn during the closing animation.
    UPellSelectWindow::Close();
    SetState(PELLWINDOW_CLOSING);
    StatusBits &= ~PELLWINDOW_STATUS_RUNNING;
    if (UPellShopMenu* Shop = PellShop_GetMenu())
    {
        Shop->CloseHaveNumWindow();
        Shop->CloseKeySignalWindow();
    }
    if (UPellHelpMenu* Help = _Help())
        Help->HideCurrentHelp();
}

// ---------------------------------------------------------------------------
// Building

void UPellShopListWindow::BuildBuyList(const FString& ShopName)
{
    UPellShopMenu* Shop = PellShop_GetMenu();
    // An empty shop name looks up the row called "0". Without plan data the row is -1, which the
    // mask below turns into 65535.
    const int32 Row = GQuorPlanData ? PlanSheet_FindRowIndex_outlet_shop_ctrl_general(
                                          FName(ShopName.IsEmpty() ? FString(TEXT("0")) : ShopName), 0)
                                    : -1;
    int32 Ignored = 0;
    // Must run before the goods sheet is counted and read, as the loop takes the rows that this
    // call leaves there.
    GShopMakeList.Call(Ignored, Row & 0xFFFF);
    // Cleared before the loop, which sets it again on meeting the first new trade offer.
    if (Shop)
        UPellShopMenu::SetBit(Shop->m_GoodsFlags, PELLSHOP_GOODS_NEW, false);
    const int32 Count = PellSheet_RowCount(QuorPlanSheet::t_shop_goods_list);
    for (int32 I = 0; I < Count; ++I)
    {
        const uint8* Goods = PellSheet_FindRow(QuorPlanSheet::t_shop_goods_list, I, GOODS_BYTES);
        // A key of -1 marks an unused row; such rows may lie between used ones, so the loop goes
        // on.
        if (!Goods || _ReadInt(Goods, 0) == -1)
            continue;
        FPellShopListEntry Entry;
        Entry.ItemKey = _ReadInt(Goods, 0);
        Entry.Level = _ReadSignedByte(Goods, 4);
        if (!_DescribeItem(Entry.ItemKey, Entry, false))
            continue;
        Entry.Flags &= ~PELLSHOPENTRY_NOT_TRADEABLE; // the shop's own goods are always for sale
        // The shop's own price replaces the one that _DescribeItem took from the item's row.
        Entry.Price = _ReadInt(Goods, 8);
        // In buy mode the reference is the bare row index. In sell mode it also carries a sheet
        // id, so the two forms must not be mixed.
        Entry.GoodsRef = I;
        Entry.Order = _ReadInt(Goods, 16);
        Entry.Count = 0;
        // A short of 0 or more at byte 12 makes this a trade offer. The stock and new bytes are
        // read for those alone; for ordinary goods they are ignored.
        if (PellSheet_ReadShort(Goods, 12) >= 0)
        {
            Entry.Flags |= PELLSHOPENTRY_TRADE;
            if (_ReadByte(Goods, 15))
            {
                Entry.Flags |= PELLSHOPENTRY_NEW;
                if (Shop)
                    Shop->m_GoodsFlags |= PELLSHOP_GOODS_NEW;
            }
            Entry.Stock = _ReadByte(Goods, 14);
            // An offer with no stock at build time is listed under a placeholder name. The cursor
            // may stand on it, but PointHelp shows nothing for it and Decide refuses it.
            if (Entry.Stock == 0)
            {
                Entry.Name = PellReward_SheetText(QuorPlanSheet::word_menu_misc, TEXT("unknown"));
                Entry.bUnrevealed = true;
            }
        }
        // Added last, so that the placeholder name of an unrevealed offer does not give away a
        // level.
        if (!Entry.bUnrevealed && (Entry.Kind == PELLSHOP_KIND_WEAPON || Entry.Kind == PELLSHOP_KIND_SHIELD))
            Entry.Name =
                PellMessage_AppendText(Entry.Name, PellReward_SheetText(QuorPlanSheet::word_menu_misc,
                                                                        PellReward_LevelLabel(Entry.Level)));
        m_AllEntries.push_back(std::move(Entry));
    }
}

// With a non-null argument it only reports: it returns 1 at the first entry that could be listed
// and leaves the lists alone, or 0 if there is none. The pointer is tested for null and never
// read. With null it fills m_AllEntries and returns 0.
int32 UPellShopListWindow::BuildSellList(const void* bReportOnly)
{
    TArray<FPellShopListEntry> Found;
    const auto Add = [&](FPellShopListEntry&& Entry) -> bool
    {
        // Returning true tells the loops to stop at once, which is what makes the report cheap.
        if (bReportOnly)
            return true;
        Found.push_back(std::move(Entry));
        return false;
    };
    for (const FPartySheet& Party : PARTY_EQUIPMENT)
    {
        const int32 Rows = PellSheet_RowCount(Party.Sheet);
        for (int32 I = 0; I < Rows; ++I)
        {
            const uint8* Row = PellSheet_FindRow(Party.Sheet, I, Party.Bytes);
            if (!Row || _ReadInt(Row, 0) == -1)
                continue;
            FPellShopListEntry Entry;
            Entry.ItemKey = _ReadInt(Row, 0);
            Entry.Level = Party.bWeapons ? _ReadSignedByte(Row, 8) : 0;
            // The weapon sheet may yield weapons and shields only, so a row that turns out to be
            // an accessory is skipped. The level is set just above because _DescribeItem builds
            // the label from it.
            if (!_DescribeItem(Entry.ItemKey, Entry, Party.bWeapons) ||
                (Party.bWeapons && Entry.Kind == PELLSHOP_KIND_ACCESSORY))
                continue;
            // The sheet decides the kind here, whatever the type row says, but the row must still
            // have some kind to get this far.
            if (!Party.bWeapons)
                Entry.Kind = PELLSHOP_KIND_ACCESSORY;
            Entry.Count = 1;
            Entry.Order = PellSheet_ReadShort(Row, Party.OrderAt);
            // Sheet id above, row index below: row 5 of sheet 2 gives 2 * 65536 + 5 = 131077. This
            // keeps equal row numbers of different sheets apart, as long as a row index fits in 16
            // bits.
            Entry.GoodsRef = Party.SheetId << 16 | I;
            if (Add(std::move(Entry)))
                return 1;
        }
    }
    const int32 Items = PellSheet_RowCount(QuorPlanSheet::t_party_item);
    for (int32 I = 0; I < Items; ++I)
    {
        const uint8* Row = PellSheet_FindRow(QuorPlanSheet::t_party_item, I, PARTY_ITEM_BYTES);
        // A row may keep its key after its count has dropped to 0, so both are checked.
        if (!Row || _ReadInt(Row, 0) == -1 || _ReadByte(Row, 4) == 0)
            continue;
        FPellShopListEntry Entry;
        Entry.ItemKey = _ReadInt(Row, 0);
        const FItemSheet* Sheet = _ItemSheet(int32(uint32(Entry.ItemKey) >> 16));
        const uint8* Item =
            Sheet ? PellSheet_FindRow(Sheet->Sheet, Entry.ItemKey & 0xFFFF, ITEM_BYTES) : nullptr;
        // The order of these tests matters: a non-null Item implies a non-null Sheet, so
        // HiddenByte can be read after the first one.
        if (!Item || _ReadByte(Item, Sheet->HiddenByte) || !_DescribeItem(Entry.ItemKey, Entry, false))
            continue;
        Entry.Count = _ReadByte(Row, 4);
        Entry.Order = PellSheet_ReadShort(Row, 6);
        Entry.GoodsRef = PELLSHOP_SHEET_PARTY_ITEM << 16 | I;
        if (Add(std::move(Entry)))
            return 1;
    }
    if (bReportOnly)
        return 0;
    // Equipment comes before items here, and entries with equal order values keep that sequence in
    // the shown list.
    for (FPellShopListEntry& Entry : Found)
        m_AllEntries.push_back(std::move(Entry));
    return 0;
}

// Makes the shown list anew after a build, a sort or a filter change, and puts the cursor and
// scroll back to the top. Pointers from GetCursorEntry taken before this call are no longer valid.
void UPellShopListWindow::RebuildShownList()
{
    // The order values again, from the rows the sorts rewrote.
    for (FPellShopListEntry& Entry : m_AllEntries)
    {
        const int32 Sheet = int32(uint32(Entry.GoodsRef) >> 16);
        const int32 Row = Entry.GoodsRef & 0xFFFF;
        const uint8* Data = nullptr;
        // The buy reference is used whole as the row index. In sell mode the high half chooses the
        // sheet. A row that is gone leaves the old order value in place.
        if (m_ShopMode == PELLSHOP_MODE_BUY)
        {
            if ((Data = PellSheet_FindRow(QuorPlanSheet::t_shop_goods_list, Entry.GoodsRef, GOODS_BYTES)))
                Entry.Order = _ReadInt(Data, 16);
        }
        else if (const FPartySheet* Party = _FindPartySheet(Sheet))
        {
            if ((Data = PellSheet_FindRow(Party->Sheet, Row, Party->Bytes)))
                Entry.Order = PellSheet_ReadShort(Data, Party->OrderAt);
        }
        else if ((Data = PellSheet_FindRow(QuorPlanSheet::t_party_item, Row, PARTY_ITEM_BYTES)))
            Entry.Order = PellSheet_ReadShort(Data, 6);
    }

    SetListFlag(PELLSHOPLIST_UNEQUIPPABLE, false);
    TArray<FPellShopListEntry> Shown;
    for (const FPellShopListEntry& Entry : m_AllEntries)
    {
        // Category 0 takes everything, 1 takes shields along with weapons, and 7 takes trade
        // offers of any kind. Other categories match the kind number directly.
        const bool bInCategory = m_Category == 0 || m_Category == Entry.Kind ||
                                 (m_Category == 1 && Entry.Kind == PELLSHOP_KIND_SHIELD) ||
                                 (m_Category == 7 && Entry.IsTradeGoods());
        if (!bInCategory)
            continue;
        if (m_ShopMode == PELLSHOP_MODE_BUY && Entry.IsEquipment() &&
            !PellShop_CanHeroEquip(Entry.Kind, Entry.ItemKey))
        {
            // Set before the filter may skip the entry. If hidden entries did not count, a rebuild
            // with the filter on would clear the flag, and MarkOrToggle could not switch the
            // filter off again.
            SetListFlag(PELLSHOPLIST_UNEQUIPPABLE, true);
            // Unrevealed offers stay listed even when filtered, so the filter does not hint at
            // what they are.
            if (HasListFlag(PELLSHOPLIST_FILTER) && !Entry.bUnrevealed)
                continue;
        }
        // Inserting at the upper bound keeps the list sorted at each step and puts equal values
        // behind earlier ones: orders 3, 1, 3 become 1, 3, 3 with the first 3 still in front.
        const auto At =
            std::upper_bound(Shown.begin(), Shown.end(), Entry.Order,
                             [](int32 Order, const FPellShopListEntry& E) { return Order < E.Order; });
        Shown.insert(At, Entry);
    }
    m_ShownEntries = std::move(Shown);
    Cursor = 0;
    ItemCount = int32(m_ShownEntries.size());
    m_ScrollOffset = m_ScrollTarget = 0.0f;
    m_TopRow = m_CursorRow = 0;
    // In preview the list is ready but silent; the second Open call does the rest.
    if (HasListFlag(PELLSHOPLIST_PREVIEW))
        return;
    UPellShopMenu* Shop = PellShop_GetMenu();
    if (Shop)
    {
        auto* Signal = _Window<UPellShopKeySignal>(Shop->m_KeySignalWindowId);
        if (!Signal || !Signal->IsOpen())
            Shop->OpenKeySignalWindow();
    }
    if (!m_ShownEntries.empty())
    {
        SetPointerVisible(true);
        if (Shop && m_ShopMode == PELLSHOP_MODE_SELL)
            if (auto* Signal = _Window<UPellShopKeySignal>(Shop->m_KeySignalWindowId))
                Signal->Show();
    }
    PointHelp();
    ClearNewFlagUnderCursor();
    if (m_ShopMode == PELLSHOP_MODE_BUY)
        SayDefaultLine();
}

void UPellShopListWindow::CheckEquipFlags()
{
    SetListFlag(PELLSHOPLIST_UNEQUIPPABLE, false);
    if (m_ShopMode != PELLSHOP_MODE_BUY)
        return;
    for (const FPellShopListEntry& Entry : m_ShownEntries)
        if (Entry.IsEquipment() && !PellShop_CanHeroEquip(Entry.Kind, Entry.ItemKey))
            SetListFlag(PELLSHOPLIST_UNEQUIPPABLE, true);
}

// ---------------------------------------------------------------------------
// Cursor, help and lines

const FPellShopListEntry* UPellShopListWindow::GetCursorEntry() const
{
    // Null for an empty list. The pointer leads into m_ShownEntries, so it must not be kept across
    // a rebuild or a removal.
    return Cursor >= 0 && Cursor < int32(m_ShownEntries.size()) ? &m_ShownEntries[size_t(Cursor)] : nullptr;
}

void UPellShopListWindow::SetPointerVisible(bool bOn)
{
    if (m_Cursor)
        m_Cursor->SetActive(bOn ? 1 : 0);
}

// Brings the help and the owned-count window in line with the entry under the cursor. It has to be
// called after each move or change of the list, or they go on describing the previous entry.
void UPellShopListWindow::PointHelp()
{
    UPellShopMenu* Shop = PellShop_GetMenu();
    auto* HaveNum = Shop ? _Window<UPellShopHaveNum>(Shop->m_HaveNumWindowId) : nullptr;
    UPellHelpMenu* Help = _Help();
    const FPellShopListEntry* Entry = GetCursorEntry();
    if (!Entry || Entry->bUnrevealed)
    {
        if (Help)
            Help->HideCurrentHelp();
        if (HaveNum)
            HaveNum->Hide();
        return;
    }
    if (Help)
        Help->SetHelpTarget(Entry->Kind, Entry->ItemKey, Entry->Level, 1);
    if (HaveNum)
        HaveNum->Show();
}

// Tells the script alone that the offer has been seen; the entry's own flag is left as it is. The
// reference passed is a bare goods row, because trade offers come from the buy list.
void UPellShopListWindow::ClearNewFlagUnderCursor()
{
    const FPellShopListEntry* Entry = GetCursorEntry();
    if (Entry && Entry->IsTradeGoods() && Entry->IsNew())
    {
        int32 Ignored = 0;
        GSetOffNewFlag.Call(Ignored, Entry->GoodsRef);
    }
}

void UPellShopListWindow::SayDefaultLine()
{
    UPellShopMenu* Shop = PellShop_GetMenu();
    if (!Shop)
        return;
    // The after-trade wording holds for selling and for ordinary goods. A trade offer under the
    // cursor gets a line about its stock instead, whether or not a trade has been made.
    const bool bTraded = Shop->HasTradeFlag(PELLSHOP_TRADE_AFTER);
    int32 Byte = 0;
    if (m_ShopMode == PELLSHOP_MODE_SELL)
        Byte = bTraded ? PELLSHOP_LINE_SELL_AFTER_TRADE : PELLSHOP_LINE_SELL;
    else if (const FPellShopListEntry* Entry = GetCursorEntry(); Entry && Entry->IsTradeGoods())
        Byte = Entry->Stock < 1 ? PELLSHOP_LINE_TRADE_OUT_OF_STOCK : PELLSHOP_LINE_TRADE_IN_STOCK;
    else
        Byte = bTraded ? PELLSHOP_LINE_BUY_AFTER_TRADE : PELLSHOP_LINE_BUY;
    Shop->SayShopLine(Byte, 0);
}

// Speaks only when the step crosses a border: between ordinary goods and trade offers, or between
// offers with and without stock. Going from stock 3 to stock 0 speaks, while going between two
// ordinary goods leaves the current line alone.
void UPellShopListWindow::SayStepLine(const FPellShopListEntry* Old)
{
    if (m_ShopMode != PELLSHOP_MODE_BUY)
        return;
    const FPellShopListEntry* New = GetCursorEntry();
    const auto Trade = [](const FPellShopListEntry* E) { return E && E->IsTradeGoods(); };
    const auto InStock = [&](const FPellShopListEntry* E) { return Trade(E) && E->Stock >= 1; };
    if (Trade(Old) == Trade(New) && InStock(Old) == InStock(New))
        return;
    SayDefaultLine();
}

// Flips the mark of each tradeable entry from one index to the other, both included and in either
// order, while the drag key is held. The range is cut to the list, so callers may pass an end
// outside it.
void UPellShopListWindow::ToggleDragged(int32 From, int32 To)
{
    if (!HasListFlag(PELLSHOPLIST_MARKING) || !PellWindow_IsVKeyPrs(PlayerInput, KEY_DRAG))
        return;
    const int32 Count = int32(m_ShownEntries.size());
    for (int32 I = std::max(0, std::min(From, To)); I <= std::min(Count - 1, std::max(From, To)); ++I)
    {
        const FPellShopListEntry& Entry = m_ShownEntries[size_t(I)];
        if (Entry.IsTradeable())
            SetMark(Entry.GoodsRef, !Entry.IsMarked());
    }
}

// Moves by Step, stops at the last entry if the step is too long, and wraps to the first only when
// the cursor already stood on the last. Cursor should equal m_TopRow + m_CursorRow afterwards.
void UPellShopListWindow::CursorDown(int32 Step)
{
    const int32 Count = int32(m_ShownEntries.size());
    if (Count < 2)
        return;
    _Sound(Step == 1 ? SE_STEP : SE_PAGE);
    const FPellShopListEntry Old = *GetCursorEntry();
    const int32 OldCursor = Cursor;
    int32 Moved = Step;
    Cursor = OldCursor + Step;
    // The screen row moves first and the page follows once it would pass the bottom. From cursor
    // 5, row 5, a step of 7 in 20 entries gives cursor 12, row 6 and top row 6.
    if (Cursor <= Count - 1)
    {
        m_CursorRow += Step;
        if (m_CursorRow > LAST_ROW)
        {
            m_CursorRow = LAST_ROW;
            m_TopRow = Cursor - LAST_ROW;
        }
    }
    else if (OldCursor == Count - 1)
    {
        Cursor = m_CursorRow = m_TopRow = 0;
        Moved = 0; // a wrap toggles entry 0 alone
    }
    else
    {
        // A step past the end lands on the last entry, and Moved becomes the distance really
        // covered. From 17 by 7 in 20 entries, the cursor stops at 19 and Moved is 2.
        Cursor = Count - 1;
        Moved = Cursor - OldCursor;
        if (Count < PELLSHOPLIST_PAGE_ROWS)
        {
            m_CursorRow = Count - 1;
            m_TopRow = 0;
        }
        else
        {
            m_CursorRow = LAST_ROW;
            m_TopRow = Count - PELLSHOPLIST_PAGE_ROWS;
        }
    }
    PointHelp();
    ClearNewFlagUnderCursor();
    // Covers the entries passed and the one reached, but not the one left, which was handled when
    // the cursor came to it. From 3 by 7 the cursor is at 10 and entries 4 to 10 are flipped.
    ToggleDragged(Moved <= 1 ? Cursor : Cursor - Moved + 1, Cursor);
    SayStepLine(&Old);
}

// Mirror of CursorDown: a long step stops at entry 0, and a wrap to the last entry happens only
// from entry 0.
void UPellShopListWindow::CursorUp(int32 Step)
{
    const int32 Count = int32(m_ShownEntries.size());
    if (Count < 2)
        return;
    _Sound(Step == 1 ? SE_STEP : SE_PAGE);
    const FPellShopListEntry Old = *GetCursorEntry();
    const int32 OldCursor = Cursor;
    int32 Moved = Step;
    Cursor = OldCursor - Step;
    // Going above the top row scrolls the page so that the cursor's entry becomes its first. From
    // cursor 10, row 2, a step of 7 gives cursor 3, row 0 and top row 3.
    if (Cursor >= 0)
    {
        m_CursorRow -= Step;
        if (m_CursorRow < 0)
        {
            m_CursorRow = 0;
            m_TopRow = Cursor;
        }
    }
    else if (OldCursor == 0)
    {
        Cursor = Count - 1;
        // After a wrap only the entry reached is toggled by a drag, not the whole list in between.
        Moved = 0;
        if (Count >= PELLSHOPLIST_PAGE_ROWS)
        {
            m_CursorRow = LAST_ROW;
            m_TopRow = Count - PELLSHOPLIST_PAGE_ROWS;
        }
        else
        {
            m_CursorRow = Count - 1;
            m_TopRow = 0;
        }
    }
    else
    {
        // The distance covered is the old index itself. From 4 by 7 the cursor stops at 0 and a
        // drag flips entries 0 to 3, leaving 4 alone.
        Moved = OldCursor;
        Cursor = m_CursorRow = m_TopRow = 0;
    }
    PointHelp();
    ClearNewFlagUnderCursor();
    ToggleDragged(Moved <= 1 ? Cursor : Cursor + Moved - 1, Cursor);
    SayStepLine(&Old);
}

// Brings the cursor and page back into range after entries were taken out; it leaves the entries
// themselves and the help to the caller.
void UPellShopListWindow::RefitPage()
{
    const int32 Count = int32(m_ShownEntries.size());
    ItemCount = Count;
    if (Count < PELLSHOPLIST_PAGE_ROWS + 1)
    {
        m_TopRow = 0;
        // The inner max keeps the upper bound at 0 for an empty list, since clamp requires that
        // the upper bound is not below the lower one.
        Cursor = std::clamp(Cursor, 0, std::max(0, Count - 1));
        if (Count == 0)
            SetPointerVisible(false);
        m_CursorRow = Cursor;
        return;
    }
    Cursor = std::min(Cursor, Count - 1);
    // If the cursor is within the last page, that page is set against the end of the list, so no
    // blank rows appear below the last entry.
    if (Cursor > LAST_ROW && Cursor > Count - PELLSHOPLIST_PAGE_ROWS)
    {
        m_TopRow = Count - PELLSHOPLIST_PAGE_ROWS;
        m_CursorRow = Cursor - m_TopRow;
    }
}

// ---------------------------------------------------------------------------
// Keys and their actions

bool UPellShopListWindow::IsInputAllowed() const
{
    const UPellShopMenu* Shop = PellShop_GetMenu();
    const UPellHelpMenu* Help = _Help();
    // Keys wait while a talk line must finish, the party menu covers the shop, the sort menu is
    // open or the weapon help is busy. A true result also means the shop menu exists, which
    // ReadKeys relies on.
    return State == PELLWINDOW_OPEN && IsInputEnabled() && Shop && !Shop->HasTalkFlag(PELLSHOP_TALK_WAIT) &&
           !Shop->HasInputFlag(PELLSHOP_INPUT_PARTY_HIDDEN) && !(Shop->m_SortFlags & PELLSHOP_SORT_OPEN) &&
           !(Help && Help->IsWeaponOrShieldHelpBusy());
}

// Handles at most one key a tick; where several are down, the earlier test wins, so movement goes
// before cancel and decide.
void UPellShopListWindow::ReadKeys()
{
    UPellShopMenu* Shop = PellShop_GetMenu();
    UObject* In = PlayerInput;
    const auto Trg = [In](uint8 K) { return PellWindow_IsVKeyTrg(In, K); };
    const auto Rpt = [In](uint8 K) { return PellWindow_IsVKeyRpt(In, K); };
    const int32 Count = int32(m_ShownEntries.size());
    // Holding this key turns the up and down keys into page jumps.
    const int32 Page = PellWindow_IsVKeyPrs(In, KEY_PAGE_HOLD) ? PAGE_STEP : 1;
    // Key repeat moves within the list and halts at either end. The wrap needs a fresh press and
    // always goes by 1, so a held key does not run round and round. The page keys have no such
    // split.
    if (Rpt(KEY_UP) && Cursor > 0)
        CursorUp(Page);
    else if (Trg(KEY_UP) && Cursor == 0)
        CursorUp(1);
    else if (Rpt(KEY_DOWN) && Cursor < Count - 1)
        CursorDown(Page);
    else if (Trg(KEY_DOWN) && Cursor == Count - 1)
        CursorDown(1);
    else if (Rpt(KEY_PAGE_UP))
        CursorUp(PAGE_STEP);
    else if (Rpt(KEY_PAGE_DOWN))
        CursorDown(PAGE_STEP);
    else if (Trg(KEY_CANCEL))
    {
        // Eats one press of cancel or decide, such as the one that has just closed the sort menu,
        // which would otherwise act on the list too. The flag is cleared by whichever of the two
        // comes first.
        if (Shop->HasInputFlag(PELLSHOP_INPUT_SWALLOW))
            UPellShopMenu::SetBit(Shop->m_InputFlags, PELLSHOP_INPUT_SWALLOW, false);
        else
            Cancel();
    }
    else if (Trg(KEY_DECIDE))
    {
        if (Shop->HasInputFlag(PELLSHOP_INPUT_SWALLOW))
            UPellShopMenu::SetBit(Shop->m_InputFlags, PELLSHOP_INPUT_SWALLOW, false);
        else
            Decide();
    }
    else if (Trg(KEY_MARK))
        MarkOrToggle();
    else if (Trg(KEY_SORT) && Count > 1)
        OpenSortMenu();
}

// Returns 1 if one more piece of this kind may be bought, or 0 after speaking the refusal that
// fits. Selling always passes.
int32 UPellShopListWindow::CheckCarryLimit(uint8 Kind)
{
    if (m_ShopMode != PELLSHOP_MODE_BUY)
        return 1;
    UPellShopMenu* Shop = PellShop_GetMenu();
    // Weapons and shields share one count at byte 48 and accessories have theirs at byte 64. If
    // the row is missing both count as 0, so nothing is refused.
    const uint8* Work = PellSheet_FindRow(QuorPlanSheet::t_system_work, 0, 66);
    const int32 Equipment = Work ? PellSheet_ReadShort(Work, 48) : 0;
    const int32 Accessories = Work ? PellSheet_ReadShort(Work, 64) : 0;
    int32 Refusal = -1;
    switch (Kind)
    {
        case PELLSHOP_KIND_WEAPON:
        case PELLSHOP_KIND_SHIELD:
            if (Equipment >= PELLSHOP_LIMIT_EQUIPMENT)
                Refusal =
                    Kind == PELLSHOP_KIND_WEAPON ? PELLSHOP_LINE_WEAPON_LIMIT : PELLSHOP_LINE_SHIELD_LIMIT;
            break;
        case PELLSHOP_KIND_ACCESSORY:
            if (Accessories >= PELLSHOP_LIMIT_ACCESSORY)
                Refusal = PELLSHOP_LINE_ACCESSORY_LIMIT;
            break;
        case PELLSHOP_KIND_TOOL:
        case PELLSHOP_KIND_MATERIAL:
        case PELLSHOP_KIND_MONSTER:
        {
            // Items are limited per item key, not in total, so the entry under the cursor is
            // looked up; the kind alone would not be enough.
            const FPellShopListEntry* Entry = GetCursorEntry();
            if (Entry && PellShop_CountItemNum(Entry->ItemKey) >= PELLSHOP_LIMIT_ITEM)
                Refusal = PELLSHOP_LINE_ITEM_LIMIT;
            break;
        }
        default:
            break;
    }
    if (Refusal < 0)
        return 1;
    if (Shop)
        Shop->SayShopLine(Refusal, 1);
    return 0;
}

// Takes the focus off the list and the category tabs before the number window opens, so the keys
// go to that window alone.
void UPellShopListWindow::OpenNumberInput()
{
    UPellShopMenu* Shop = PellShop_GetMenu();
    const FPellShopListEntry* Entry = GetCursorEntry();
    if (!Shop || !Entry)
        return;
    Shop->SetListFocus(0);
    Shop->SetCategoryTabFocus(0);
    Shop->OpenNumInputWindow(*Entry);
    if (auto* Input = _Window<UPellShopNumInputWindow>(Shop->m_NumInputWindowId))
    {
        // Placed one row height below the cursor's row, so the chosen entry stays visible above
        // the window.
        const FVector2D At = PellPanel_GetCell(*this, W_LIST, W_ROOT, W_LIST, 0, m_CursorRow).At;
        Input->SetDrawOffset(At.X, At.Y + RowHeight());
    }
}

// While marking, this asks whether to sell all marked entries; otherwise it opens the number
// window for the entry under the cursor. The trade itself is not made here.
void UPellShopListWindow::Decide()
{
    UPellShopMenu* Shop = PellShop_GetMenu();
    if (!Shop)
        return;
    if (HasListFlag(PELLSHOPLIST_MARKING))
    {
        _Sound(SE_DECIDE);
        // Adds up m_AllEntries, since marks may lie in a category that is not shown now. Whole
        // stacks are sold: 3 pieces at 50 and 1 at 200 make 350. CheckAnswer pays out this stored
        // total.
        m_SaleTotal = 0;
        for (const FPellShopListEntry& Entry : m_AllEntries)
            if (Entry.IsMarked())
                m_SaleTotal += Entry.Price * Entry.Count;
        if (GPellMenuManager)
            GPellMenuManager->MatomeKingaku = m_SaleTotal;
        Shop->SayShopLine(PELLSHOP_LINE_SELL_MARKED, 0);
        // The values 0 and 1 go with yes and no in this order, and CheckAnswer takes 0 as yes.
        Shop->OpenTalkSelectWindow(
            {0, 1},
            {PellReward_SheetText(QuorPlanSheet::word_menu_command, TEXT("confirm_yes")),
             PellReward_SheetText(QuorPlanSheet::word_menu_command, TEXT("confirm_no"))},
            1, 1);
        if (UPellSubMenuMask* Mask = Shop->GetMaskWindow())
            Mask->AppearInPlace();
        // The question's own pointer starts where the list's pointer was, which is then hidden, so
        // it looks like one pointer moving over.
        if (auto* Select = _Window<UPellShopTalkSelectWindow>(Shop->m_TalkSelectWindowId); Select && m_Cursor)
            if (UPellCursor2D* Pointer = Select->m_Cursor)
            {
                const FVector2D At = m_Cursor->GetPosition();
                Pointer->SetPosition(At.X, At.Y);
                Pointer->SetActive(1);
            }
        SetPointerVisible(false);
        Shop->SetListFocus(0);
        Shop->SetCategoryTabFocus(0);
        return;
    }
    const FPellShopListEntry* Entry = GetCursorEntry();
    if (!Entry)
        return;
    // The refusals are tested in this order, so an entry that can't be traded gives that reason
    // whatever the money. The money test compares the price of a single piece; how many pieces is
    // settled later.
    if (!Entry->IsTradeable())
    {
        Shop->SayShopLine(PELLSHOP_LINE_NOT_TRADABLE, 1);
        _Sound(SE_REFUSED);
    }
    else if (Entry->bUnrevealed)
        _Sound(SE_REFUSED);
    else if (m_ShopMode == PELLSHOP_MODE_BUY && PellShop_GetPartyMoney() < Entry->Price)
    {
        _Sound(SE_REFUSED);
        Shop->SayShopLine(PELLSHOP_LINE_NO_MONEY, 1);
    }
    else
    {
        _Sound(SE_DECIDE);
        // Reached with the decide sound already played; if the limit is hit, the refusal has been
        // spoken and the list keeps the focus.
        if (CheckCarryLimit(Entry->Kind) == 1)
        {
            OpenNumberInput();
            if (auto* Signal = _Window<UPellShopKeySignal>(Shop->m_KeySignalWindowId))
                Signal->Hide();
            SetPointerVisible(false);
        }
    }
}

// Ends the mode and closes the two totals windows, but does not touch the marks. Callers must have
// cleared them or removed the marked entries first.
void UPellShopListWindow::LeaveMarking()
{
    SetListFlag(PELLSHOPLIST_MARKING, false);
    if (UPellShopMenu* Shop = PellShop_GetMenu())
    {
        _SetKeySignal(*Shop, SIGNAL_SELL);
        Shop->CloseCollectNumWindow();
        Shop->CloseCollectMoneyWindow();
    }
}

// While marking, the first press only drops the marks and stays in the list; a further press
// closes the shop's list, tabs and hierarchy windows.
void UPellShopListWindow::Cancel()
{
    UPellShopMenu* Shop = PellShop_GetMenu();
    _Sound(SE_CANCEL);
    if (!HasListFlag(PELLSHOPLIST_MARKING))
    {
        if (UPellHelpMenu* Help = _Help())
            Help->HideCurrentHelp();
        if (Shop)
        {
            Shop->CloseListWindow();
            Shop->CloseCategoryTabWindow();
            Shop->CloseHierarchyWindow();
        }
        return;
    }
    // Both lists hold their own copies of the flags, so each is cleared.
    for (FPellShopListEntry& Entry : m_AllEntries)
        Entry.Flags &= ~PELLSHOPENTRY_MARKED;
    for (FPellShopListEntry& Entry : m_ShownEntries)
        Entry.Flags &= ~PELLSHOPENTRY_MARKED;
    LeaveMarking();
    SayDefaultLine();
}

// One key with two uses. In sell mode it marks or unmarks the entry under the cursor; in buy mode
// it switches the filter for equipment that can't be worn.
void UPellShopListWindow::MarkOrToggle()
{
    UPellShopMenu* Shop = PellShop_GetMenu();
    if (!Shop)
        return;
    if (m_ShopMode == PELLSHOP_MODE_SELL && !m_ShownEntries.empty())
    {
        const FPellShopListEntry* Entry = GetCursorEntry();
        // The first press turns marking on and then falls into the next test, so the same press
        // also marks this entry.
        if (Entry->IsTradeable() && !HasListFlag(PELLSHOPLIST_MARKING))
        {
            SetListFlag(PELLSHOPLIST_MARKING, true);
            Shop->SayShopLine(PELLSHOP_LINE_MARKING, 0);
            _SetKeySignal(*Shop, SIGNAL_MARKING);
            Shop->OpenCollectNumWindow();
            Shop->OpenCollectMoneyWindow();
        }
        if (HasListFlag(PELLSHOPLIST_MARKING) && Entry->IsTradeable())
        {
            const bool bMark = !Entry->IsMarked();
            _Sound(bMark ? SE_MARK : SE_UNMARK);
            SetMark(Entry->GoodsRef, bMark);
        }
        else
            _Sound(SE_REFUSED);
        return;
    }
    // Offered only if the category has something the filter could hide, so the key is silent
    // otherwise.
    if (m_ShopMode == PELLSHOP_MODE_BUY && HasListFlag(PELLSHOPLIST_UNEQUIPPABLE))
    {
        _Sound(SE_FILTER);
        SetListFlag(PELLSHOPLIST_FILTER, !HasListFlag(PELLSHOPLIST_FILTER));
        RebuildShownList();
        SayDefaultLine();
    }
}

// Writes to both lists, because the shown entries are copies: the total is summed from
// m_AllEntries while the cursor's entry comes from m_ShownEntries. Outside sell mode it does
// nothing.
void UPellShopListWindow::SetMark(int32 GoodsRef, bool bOn)
{
    if (m_ShopMode != PELLSHOP_MODE_SELL)
        return;
    for (TArray<FPellShopListEntry>* List : {&m_AllEntries, &m_ShownEntries})
        for (FPellShopListEntry& Entry : *List)
            if (Entry.GoodsRef == GoodsRef)
                Entry.Flags =
                    bOn ? (Entry.Flags | PELLSHOPENTRY_MARKED) : (Entry.Flags & ~PELLSHOPENTRY_MARKED);
}

// Unmarking the last entry ends the marking mode by itself. It looks at m_AllEntries, as a mark
// may sit in a category that is not shown.
void UPellShopListWindow::LeaveMarkingIfNone()
{
    if (!HasListFlag(PELLSHOPLIST_MARKING))
        return;
    for (const FPellShopListEntry& Entry : m_AllEntries)
        if (Entry.IsMarked())
            return;
    LeaveMarking();
    SayDefaultLine();
}

// The bit set here stops Tick from repeating the line, and tells RestoreTalk to close the windows
// once the talk is over.
void UPellShopListWindow::SayEmpty()
{
    if (UPellHelpMenu* Help = _Help())
        Help->HideCurrentHelp();
    if (UPellShopMenu* Shop = PellShop_GetMenu())
    {
        Shop->m_TalkFlags |= PELLSHOP_TALK_EMPTY;
        Shop->SayShopLine(PELLSHOP_LINE_EMPTY, 1);
    }
}

// Follows a line that must be heard to its end. The wait bit mirrors the talk's busy state, and in
// the tick it drops the default line returns or, for an empty list, the shop windows close.
void UPellShopListWindow::RestoreTalk()
{
    UPellShopMenu* Shop = PellShop_GetMenu();
    if (!Shop || !Shop->HasTalkFlag(PELLSHOP_TALK_WAIT))
        return;
    UPellShopMenu::SetBit(Shop->m_TalkFlags, PELLSHOP_TALK_WAIT, Shop->IsTalkBusy());
    if (Shop->HasTalkFlag(PELLSHOP_TALK_WAIT))
        return;
    if (Shop->HasTalkFlag(PELLSHOP_TALK_EMPTY))
    {
        Shop->CloseListWindow();
        Shop->CloseCategoryTabWindow();
        Shop->CloseHierarchyWindow();
    }
    else
        SayDefaultLine();
}

// Reads the answer of the yes/no window, which serves two questions: selling the marked entries,
// or, outside marking, whether to go on to the party menu after a trade. An answer of -1 means
// there is none yet.
void UPellShopListWindow::CheckAnswer()
{
    UPellShopMenu* Shop = PellShop_GetMenu();
    if (!Shop)
        return;
    auto* Select = _Window<UPellShopTalkSelectWindow>(Shop->m_TalkSelectWindowId);
    // While the number window still exists the answer is left alone, so it is not acted on here.
    const bool bNumInput = _Window<UPellShopNumInputWindow>(Shop->m_NumInputWindowId) != nullptr;
    const int32 Answer = Select && Select->IsOpen() ? Select->GetDecidedValue() : -1;
    if (!bNumInput && Answer >= 0)
    {
        const bool bYes = Answer == 0;
        if (HasListFlag(PELLSHOPLIST_MARKING))
        {
            SetPointerVisible(true);
            if (!bYes)
            {
                for (TArray<FPellShopListEntry>* List : {&m_AllEntries, &m_ShownEntries})
                    for (FPellShopListEntry& Entry : *List)
                        Entry.Flags &= ~PELLSHOPENTRY_MARKED;
                if (m_ShownEntries.empty())
                    SetPointerVisible(false);
            }
            else
            {
                Shop->m_TradeFlags |= PELLSHOP_TRADE_AFTER;
                int32 Ignored = 0;
                // Pays the total that Decide stored when it asked the question, so the marks must
                // not change in between.
                GAddMoney.Call(Ignored, m_SaleTotal);
                _Sound(SE_SOLD);
                TArray<int32> Sold;
                const int32 ShopRow = Shop->GetShopRowIndex();
                for (const FPellShopListEntry& Entry : m_AllEntries)
                {
                    if (!Entry.IsMarked())
                        continue;
                    int32 Result = 0;
                    // Each marked stack is handed over with its full count. A result of 1 is
                    // recorded in the shop's flags; other results still remove the entry from the
                    // list.
                    if (GDelItemTradeCome.Call(Result, ShopRow, Entry.GoodsRef, Entry.Count) && Result == 1)
                        Shop->m_GoodsFlags |= PELLSHOP_GOODS_STOCK_CHANGED;
                    Sold.push_back(Entry.GoodsRef);
                }
                // Removed in a second pass, since RemoveEntry erases from m_AllEntries, which the
                // loop above is still walking through.
                for (int32 Ref : Sold)
                    RemoveEntry(Ref);
                // Done once after all removals, because RemoveEntry limits the cursor but does not
                // adjust the page.
                RefitPage();
                PointHelp();
            }
            LeaveMarking();
            Shop->SetListFocus(1);
            Shop->SetCategoryTabFocus(1);
        }
        else
        {
            if (!bYes)
            {
                if (auto* Signal = _Window<UPellShopKeySignal>(Shop->m_KeySignalWindowId))
                    Signal->Show();
                Shop->SetListFocus(1);
                Shop->SetCategoryTabFocus(1);
            }
            else
            {
                const uint8* Common = PellSheet_FindRow(QuorPlanSheet::t_party_common, 0, 16);
                if (auto* Party = GPellMenuManager ? GPellMenuManager->GetMenuParty() : nullptr)
                    Party->SetDirectEquipOpen(1, Common ? _ReadInt(Common, 12) : -1);
                // Blocks the list's keys until StepPartyMenu finds the party menu closed and
                // clears it.
                Shop->m_InputFlags |= PELLSHOP_INPUT_PARTY_HIDDEN;
                if (UPellHelpMenu* Help = _Help())
                    Help->HideCurrentHelp();
                // StepPartyMenu shows the same eight windows again, so the two lists of ids must
                // be kept alike.
                for (int32 Id : {Shop->m_CategoryTabWindowId, Shop->m_ListWindowId, Shop->m_TalkWindowId,
                                 Shop->m_TalkNameWindowId, Shop->m_HierarchyWindowId, Shop->m_HaveNumWindowId,
                                 Shop->m_HaveMoneyWindowId, Shop->m_KeySignalWindowId})
                    if (UPellWindow* Window = Shop->FindWindow(Id))
                        Window->Hide();
            }
            // Runs for either answer: the question concerns only the party menu, and the offer's
            // stock goes down by the traded amount both times.
            if (const FPellShopListEntry* Entry = GetCursorEntry(); Entry && Entry->IsTradeGoods())
                ReduceCount(Entry->GoodsRef, Shop->m_TradedCount);
            UPellShopMenu::SetBit(Shop->m_InputFlags, PELLSHOP_INPUT_SWALLOW, false);
            SetPointerVisible(!m_ShownEntries.empty());
        }
        SayDefaultLine();
        // Closed in the same tick, so that the answer is not taken a second time.
        Shop->CloseTalkSelectWindow();
        if (UPellSubMenuMask* Mask = Shop->GetMaskWindow())
            Mask->Hide();
    }
    // Called even when no answer has come, since it has to watch for the party menu closing in
    // later ticks.
    StepPartyMenu();
}

// Undoes the hiding that CheckAnswer did, in the first tick that finds the party menu closed while
// the hidden flag is still set.
void UPellShopListWindow::StepPartyMenu()
{
    UPellShopMenu* Shop = PellShop_GetMenu();
    const auto* Party = GPellMenuManager ? GPellMenuManager->GetMenuParty() : nullptr;
    if (!Shop || !Party || Party->IsOpen() || !Shop->HasInputFlag(PELLSHOP_INPUT_PARTY_HIDDEN))
        return;
    for (int32 Id : {Shop->m_CategoryTabWindowId, Shop->m_ListWindowId, Shop->m_TalkWindowId,
                     Shop->m_TalkNameWindowId, Shop->m_HierarchyWindowId, Shop->m_HaveNumWindowId,
                     Shop->m_HaveMoneyWindowId, Shop->m_KeySignalWindowId})
        if (UPellWindow* Window = Shop->FindWindow(Id))
            Window->Show();
    if (UPellHelpMenu* Help = _Help())
        Help->SetDisplayFlag(1);
    PointHelp();
    // Clearing the flag makes this run once for each visit to the party menu and lets
    // IsInputAllowed pass again.
    UPellShopMenu::SetBit(Shop->m_InputFlags, PELLSHOP_INPUT_PARTY_HIDDEN, false);
    Shop->SetListFocus(1);
    Shop->SetCategoryTabFocus(1);
    SetPointerVisible(!m_ShownEntries.empty());
}

// Lowers what is left of one entry in both lists and drops it when nothing remains. The helper
// returns true only if it erased something.
void UPellShopListWindow::ReduceCount(int32 GoodsRef, int32 Amount)
{
    const auto Reduce = [&](TArray<FPellShopListEntry>& List) -> bool
    {
        for (size_t I = 0; I < List.size(); ++I)
        {
            FPellShopListEntry& Entry = List[I];
            if (Entry.GoodsRef != GoodsRef)
                continue;
            // Trade offers count down their stock, other entries their number owned. With 3 left,
            // taking 2 leaves 1 and the entry stays; taking 3 leaves 0 and it goes.
            int32& Value = Entry.IsTradeGoods() ? Entry.Stock : Entry.Count;
            Value -= Amount;
            if (Value < 1)
            {
                // Entry and Value refer into the list and are invalid after this, so the helper
                // returns at once.
                List.erase(List.begin() + std::ptrdiff_t(I));
                return true;
            }
            return false;
        }
        return false;
    };
    Reduce(m_AllEntries);
    // Only a removal from the shown list can disturb the cursor and page, so the result for
    // m_AllEntries is not needed.
    if (Reduce(m_ShownEntries))
    {
        RefitPage();
        PointHelp();
    }
    CheckEquipFlags();
    SetPointerVisible(!m_ShownEntries.empty());
}

// Takes one sold entry out of both lists. It keeps the cursor in range but not the page, so the
// caller has to run RefitPage afterwards.
void UPellShopListWindow::RemoveEntry(int32 GoodsRef)
{
    if (m_ShopMode == PELLSHOP_MODE_SELL)
    {
        for (TArray<FPellShopListEntry>* List : {&m_AllEntries, &m_ShownEntries})
            List->erase(std::remove_if(List->begin(), List->end(),
                                       [GoodsRef](const FPellShopListEntry& E)
                                       { return E.GoodsRef == GoodsRef; }),
                        List->end());
        ItemCount = int32(m_ShownEntries.size());
        Cursor = std::clamp(Cursor, 0, std::max(0, ItemCount - 1));
        PointHelp();
    }
    CheckEquipFlags();
}

// ---------------------------------------------------------------------------
// Sort sub-menu

void UPellShopListWindow::OpenSortMenu()
{
    UPellShopMenu* Shop = PellShop_GetMenu();
    auto* Party = GPellMenuManager ? GPellMenuManager->GetMenuParty() : nullptr;
    if (!Shop || !Party)
        return;
    _Sound(SE_SORT);
    Party->OpenSortMenu();
    Party->SetSortMenuParams(206, 207, 205, 205);
    const FSortChoices& Choices = _SortChoices(m_Category);
    // The price choice is counted here because it is not in the list of values: category 4 has two
    // values and so three choices.
    const int32 Count = int32(Choices.Values.size()) + (Choices.bPriceLast ? 1 : 0);
    Party->SetSortItemCount(Count);
    int32 Index = 0;
    for (int32 Value : Choices.Values)
        Party->SetSortItemFlag(Index++, Value);
    // After the loop Index is one past the last value, which is the place of the price choice. Its
    // value depends on the mode.
    if (Choices.bPriceLast)
        Party->SetSortItemFlag(Index, m_ShopMode == PELLSHOP_MODE_BUY ? 30 : 28);
    // Holds back the list's keys through IsInputAllowed and makes Tick wait for the menu's answer.
    Shop->m_SortFlags |= PELLSHOP_SORT_OPEN;
    SetPointerVisible(false);
    if (UPellHelpMenu* Help = _Help())
        Help->SetMenuFlag(0);
    if (auto* Signal = _Window<UPellShopKeySignal>(Shop->m_KeySignalWindowId))
        Signal->Hide();
}

// Turns the chosen value back into its position in the menu and runs the sort for this category
// and mode. The shown list does not change until RebuildShownList reads the new order values. A
// value not offered for the category does nothing.
void UPellShopListWindow::ApplySort(int32 Value)
{
    const FSortChoices& Choices = _SortChoices(m_Category);
    int32 Choice = -1;
    int32 Index = 0;
    for (int32 V : Choices.Values)
    {
        if (V == Value)
            Choice = Index;
        ++Index;
    }
    // The price choice follows the listed values. In category 1, value 15 is position 2, and 28 or
    // 30 is position 9, after nine values.
    if (Choice < 0 && Choices.bPriceLast && (Value == 30 || Value == 28))
        Choice = Index;
    if (Choice < 0)
        return;
    static const int32 ItemSheets[] = {PELLSHOP_SHEET_DOUGU, PELLSHOP_SHEET_MATERIAL, PELLSHOP_SHEET_MONS};
    int32 Ignored = 0;
    const bool bBuy = m_ShopMode == PELLSHOP_MODE_BUY;
    switch (m_Category)
    {
        case 0:
        case 7:
            if (bBuy)
                GShopGoodsSort.Call(Ignored, Choice);
            break;
        case 1:
            (bBuy ? GShopGoodsWeaponSort : GPartyWeaponSort).Call(Ignored, Choice);
            break;
        case 3:
            (bBuy ? GShopGoodsAccessorySort : GPartyAccessorySort).Call(Ignored, Choice);
            break;
        case 4:
        case 5:
        // Categories 4 to 6 share one sort function and differ by the sheet id passed: category 5
        // takes the second entry, the material sheet.
        case 6:
            (bBuy ? GShopGoodsItemSort : GPartyItemSort).Call(Ignored, Choice, ItemSheets[m_Category - 4]);
            break;
        default:
            break;
    }
}

// ---------------------------------------------------------------------------
// Tick

float UPellShopListWindow::RowHeight()
{
    // A missing list widget gives 0, which makes the scroll target 0 instead of failing.
    const UUIObject* List = FindChildWidget(W_LIST);
    return List ? List->Size.Y : 0.0f;
}

void UPellShopListWindow::PlaceMask()
{
    UPellShopMenu* Shop = PellShop_GetMenu();
    UPellSubMenuMask* Mask = Shop ? Shop->GetMaskWindow() : nullptr;
    if (!Mask)
        return;
    const UPellWindow* Input = Shop->FindWindow(Shop->m_NumInputWindowId);
    const UPellWindow* Select = Shop->FindWindow(Shop->m_TalkSelectWindowId);
    // The mask is moved only while the number window or the yes/no window is active; otherwise it
    // stays where it was.
    if (!(Input && Input->IsActive()) && !(Select && Select->IsActive()))
        return;
    // An empty list has no cursor row to line up with, so a fixed row above the first is used.
    const FVector2D At =
        PellPanel_GetCell(*this, W_LIST, W_ROOT, W_LIST, 0, m_ShownEntries.empty() ? -5 : m_CursorRow).At;
    Mask->SetOffset(At.X, At.Y);
}

// The base class ticks first, so the state read below is already the one for this tick. The answer
// and key steps run only with a shop menu, a list that is not closed and the preview over.
void UPellShopListWindow::Tick(float DeltaSeconds)
{
    UPellSelectWindow::Tick(DeltaSeconds);
    UPellShopMenu* Shop = PellShop_GetMenu();
    const bool bPreview = HasListFlag(PELLSHOPLIST_PREVIEW);
    if (Shop && State != PELLWINDOW_CLOSED)
    {
        // 1. The sort sub-menu's answer.
        auto* Party = GPellMenuManager ? GPellMenuManager->GetMenuParty() : nullptr;
        if ((Shop->m_SortFlags & PELLSHOP_SORT_OPEN) && Party && Party->IsSortMenuClosed())
        {
            Shop->m_SortFlags &= ~PELLSHOP_SORT_OPEN;
            SetPointerVisible(true);
            if (UPellHelpMenu* Help = _Help())
                Help->SetMenuFlag(1);
            if (auto* Signal = _Window<UPellShopKeySignal>(Shop->m_KeySignalWindowId))
                Signal->Show();
            // The press that closed the sort menu may still register, so the next cancel or decide
            // is ignored.
            Shop->m_InputFlags |= PELLSHOP_INPUT_SWALLOW;
            // An index of -1 means nothing was chosen, and the list keeps its order and cursor.
            // Otherwise the sort goes first, because the rebuild reads the order values it writes.
            if (Party->GetSortIndex() != -1)
            {
                ApplySort(Party->GetSortIndex());
                RebuildShownList();
            }
        }
        // 2-6.
        bool bEmptyFrame = false;
        // The talk bit makes the line for an empty list come once. During preview nothing is said,
        // and the check comes again once preview ends.
        if (m_AllEntries.empty() && !Shop->HasTalkFlag(PELLSHOP_TALK_EMPTY))
        {
            bEmptyFrame = bPreview;
            if (!bPreview)
                SayEmpty();
        }
        if (!bPreview && !bEmptyFrame)
        {
            RestoreTalk();
            if (!Shop->HasTalkFlag(PELLSHOP_TALK_EMPTY))
            {
                // Marking is ended before answers and keys are read, so both see the right mode.
                // Keys come last, since an answer may have just changed the focus or the list.
                LeaveMarkingIfNone();
                CheckAnswer();
                if (IsInputAllowed())
                    ReadKeys();
                // 7.
                if (const FPellShopListEntry* Entry = GetCursorEntry(); Entry && !Entry->bUnrevealed)
                    Shop->SetHaveNumItem(Entry->Kind, Entry->ItemKey);
                // Negative, because the rows move up as the page goes down. With top row 3 and a
                // height of 40 the target is -120, and from 0 the first tick moves to -24.
                m_ScrollTarget = -float(m_TopRow) * RowHeight();
                m_ScrollOffset += (m_ScrollTarget - m_ScrollOffset) * SCROLL_EASE;
            }
            PlaceMask();
        }
    }
    if (State == PELLWINDOW_CLOSED)
    {
        if (Shop)
        {
            // The top window comes back only if the list was really opened; one closed during
            // preview leaves it alone. The pointer's position is read here, before the cursor is
            // released below.
            if (!bPreview)
            {
                Shop->OpenTopWindow();
                if (m_Cursor)
                    Shop->PlaceTopPointer(m_Cursor->GetPosition());
            }
            UPellShopMenu::SetBit(Shop->m_TalkFlags, PELLSHOP_TALK_EMPTY, false);
        }
        if (m_Cursor)
        {
            m_Cursor->Release();
            m_Cursor->RemoveFromRoot();
            m_Cursor = nullptr;
        }
        PellWindow_CloseScene(UIScene);
        PellReward_EmptyIconTable(m_IconTable);
        // Swapping with an empty array gives the memory back, which clear() need not do.
        TArray<FPellShopListEntry>().swap(m_AllEntries);
        TArray<FPellShopListEntry>().swap(m_ShownEntries);
        PlayerInput = nullptr;
    }
}
