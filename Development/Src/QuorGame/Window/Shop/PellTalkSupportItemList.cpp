/*
 * Builds and draws the panel that lists what a talk choice costs. SetPrice stores a label and
 * calls Rebuild, which reads the price row, the party's money and the held counts into Rows, sets
 * the header flags and fits the panel's height to the number of rows. Draw works from that
 * snapshot, so later changes to money or items show after another Rebuild. A price with money also
 * opens a second window, which Show, Hide and Close reach through MoneyWindowId. When closing has
 * ended, Tick calls OnRemove to free the scene, rows and icons.
 */
#include "Development/Src/QuorGame/Window/Shop/PellTalkSupportItemList.h"

#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/PlanData/PlanSheetAccess.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleStatusDisplay.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellSheetRows.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"
#include "Development/Src/QuorGame/Window/Shop/PellPanelBlocks.h"
#include "Development/Src/QuorGame/Window/Shop/PellShopCounters.h"
#include "Development/Src/QuorGame/Window/Shop/PellTalkWindow.h"
#include "Platform/Engine/Texture2D.h"
#include "Platform/Engine/UIScene.h"

#include <cstring>

IMPLEMENT_CLASS(UPellTalkSupportItemList)

namespace
{
FBattleFunctionRef GCountItem{"ShopScript_CountItemNum", 1};
constexpr int32 W_START = 80;
constexpr int32 W_MAIN = 46;
constexpr int32 W_END = 79;
constexpr int32 W_LIST = 56;
constexpr int32 W_HEADER_52 = 52;
constexpr int32 W_HEADER_54 = 54;
constexpr int32 E_ICON = 65;
constexpr int32 E_FRAME = 58;
constexpr int32 E_MONEY_NAME = 59;
constexpr int32 E_ITEM_NAME = 63;
constexpr int32 E_NEEDED_PLATE = 62;
constexpr int32 E_NEEDED = 64;
constexpr int32 E_HELD_PLATE = 118;
constexpr int32 E_HELD = 117;
constexpr int32 E_ITEM_PLATE = 120;

constexpr int32 MONEY_ICON = 99;
constexpr float DIMMED = 0.25f;
// The part of a price row that Rebuild reads: the money in bytes 0 to 3, then four slots 8 bytes
// apart, each with a 4-byte id and a 1-byte count. The last count is at 8 + 3 * 8 = 32, which
// makes 33 bytes.
constexpr int32 PRICE_ROW_BYTES = 33;

// Item kinds in the upper 16 bits of an item id.
constexpr int32 KIND_DAIJI = 136;
constexpr int32 KIND_DOUGU = 137;
constexpr int32 KIND_MATERIAL = 138;
constexpr int32 KIND_MONS = 139;

int32 _ReadInt(const uint8* Row, int32 Offset)
{
    int32 Value = 0;
    // Copied bytewise because a sheet row gives no promise of int alignment. The caller must have
    // asked for a row of at least Offset + 4 bytes.
    std::memcpy(&Value, Row + Offset, sizeof(Value));
    return Value;
}

const uint8* _FindByLabel(int32 Sheet, const FString& Label, int32 Bytes)
{
    UQuorPlanDataBase* Set = PlanData_GetSheetSet();
    if (!Set || !Set->IsValidSheet(Sheet))
        return nullptr;
    int32 Row = -1;
    // An empty label is looked up as "0". Row stays -1 when the search finds nothing, and the
    // caller then gets null, as it does for a missing sheet.
    PlanSheet_FindRowByLabel(Set->Sheets[size_t(Sheet)], FName(Label.IsEmpty() ? FString(TEXT("0")) : Label), 0, &Row);
    return Row < 0 ? nullptr : PellSheet_FindRow(Sheet, Row, Bytes);
}
} // namespace

void UPellTalkSupportItemList::AddReferencedObjects(TArray<UObject*>& Out)
{
    UPellGeneralWindow::AddReferencedObjects(Out);
    // Row icons are taken from IconTable, so one texture can be reported by both loops. Rows and
    // table entries without a texture are skipped.
    for (const FPellPriceRow& Row : Rows)
        if (Row.Icon)
            Out.push_back(Row.Icon);
    for (const FPellRewardIcon& Icon : IconTable)
        if (Icon.Texture)
            Out.push_back(Icon.Texture);
}

void UPellTalkSupportItemList::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UPellGeneralWindow::Init();
    SetSkin(PellReward_LoadTexture(TEXT("MENU_9000_00_INTER"), TEXT("me1v_window_plate01c")));
    UPellMenuManager* Menus = UPellMenuManager::GetInstance();
    UIScene = Menus ? Menus->GetUIScene(PELLTALK_UI_SCENE) : nullptr;
    BindLayer(PELLWINDOW_LAYER_START, Cast<UPellUIAnimPanel>(FindChildWidget(W_START)));
    BindLayer(PELLWINDOW_LAYER_MAIN, Cast<UPellUIAnimPanel>(FindChildWidget(W_MAIN)));
    BindLayer(PELLWINDOW_LAYER_END, Cast<UPellUIAnimPanel>(FindChildWidget(W_END)));
    // The table is emptied before loading, so without a menu manager it stays empty and the rows
    // get no icons.
    PellReward_EmptyIconTable(IconTable);
    if (Menus)
        PellReward_LoadIconTable(Menus->Resources.GetMenuTable(EPellMenuTable::IconItem), TEXT("MENU_9100_00_INTER"),
                                 IconTable);
    Rows.clear();
}

void UPellTalkSupportItemList::Show()
{
    UPellWindow::Show();
    UPellWindowManager* Windows = UPellWindowManager::GetInstance();
    // The money window is kept by id and looked up at each use, so one that the manager no longer
    // finds is simply skipped. An id of -1 means that there is none.
    if (UPellWindow* Money = Windows && MoneyWindowId != -1 ? Windows->FindWindow(MoneyWindowId) : nullptr)
        Money->Show();
}

void UPellTalkSupportItemList::Hide()
{
    UPellWindow::Hide();
    UPellWindowManager* Windows = UPellWindowManager::GetInstance();
    if (UPellWindow* Money = Windows && MoneyWindowId != -1 ? Windows->FindWindow(MoneyWindowId) : nullptr)
        Money->Hide();
}

void UPellTalkSupportItemList::Close()
{
    SetState(PELLWINDOW_CLOSING);
    UPellWindowManager* Windows = UPellWindowManager::GetInstance();
    if (UPellWindow* Money = Windows && MoneyWindowId != -1 ? Windows->FindWindow(MoneyWindowId) : nullptr)
        Money->Close();
    // Forgetting the id keeps a later Show, Hide or Close from reaching for the closed window.
    MoneyWindowId = -1;
}

void UPellTalkSupportItemList::OnRemove()
{
    PellWindow_CloseScene(UIScene);
    // Swapping with an empty temporary also gives back the array's storage, which clear() would
    // keep.
    TArray<FPellPriceRow>().swap(Rows);
    PellReward_EmptyIconTable(IconTable);
}

void UPellTalkSupportItemList::Tick(float DeltaSeconds)
{
    UPellGeneralWindow::Tick(DeltaSeconds);
    // The scene is part of the test so that the release runs only while there is a scene to close.
    if (State == PELLWINDOW_CLOSED && UIScene)
        OnRemove();
}

void UPellTalkSupportItemList::SetPrice(const FString& Label)
{
    PriceLabel = Label;
    // Rebuild takes no argument and reads PriceLabel, so the label has to be stored first.
    Rebuild();
    SetState(PELLWINDOW_OPENING);
}

void UPellTalkSupportItemList::ResizeLayers(float Amount)
{
    // The opening, main and closing panels move together, so the height does not jump when one
    // layer takes over from another. A negative amount shortens the panel.
    for (int32 Type : {PELLWINDOW_LAYER_START, PELLWINDOW_LAYER_MAIN, PELLWINDOW_LAYER_END})
        MoveLayerEdge(Type, PELLWINDOW_EDGE_BOTTOM, Amount);
}

void UPellTalkSupportItemList::Rebuild()
{
    const UUIObject* List = FindChildWidget(W_LIST);
    const float RowHeight = List ? List->GetHeight() : 0.0f;
    // The previous build's shrink undone.
    if (!Rows.empty())
        ResizeLayers(RowHeight * float(PELLPRICE_MAX_ROWS - int32(Rows.size())));

    ListFlags &= ~(PELLPRICE_HEADER_52 | PELLPRICE_HEADER_54);
    Rows.clear();
    // Assumed until proven otherwise: AddItem clears this bit when it meets an item of one of the
    // other three kinds.
    ListFlags |= PELLPRICE_NO_ORDINARY_ITEM;

    const uint8* Party = PellSheet_FindRow(QuorPlanSheet::t_party_common, 0, 4);
    // A missing party row counts as no money, and a missing price row as a price of nothing.
    MoneyHeld = Party ? _ReadInt(Party, 0) : 0;
    const uint8* Price = _FindByLabel(QuorPlanSheet::event_price, PriceLabel, PRICE_ROW_BYTES);
    MoneyNeeded = Price ? _ReadInt(Price, 0) : 0;

    UPellMenuManager* Menus = UPellMenuManager::GetInstance();
    // The money row goes in before the items, so it is the top row, and a row count of 1 further
    // down means that money is the whole price.
    if (MoneyNeeded > 0)
    {
        FPellPriceRow Money;
        Money.Id = PELLPRICE_MONEY_ROW;
        Money.Name = PellReward_SheetText(QuorPlanSheet::word_menu_misc, TEXT("rew_money"));
        Money.Icon = PellReward_FindIcon(IconTable, MONEY_ICON);
        Rows.push_back(std::move(Money));
        if (Menus)
            Menus->RewardKingaku = MoneyNeeded;
    }
    if (Price)
        for (int32 Slot = 0; Slot < 4; ++Slot)
            AddItem(_ReadInt(Price, 4 + Slot * 8), Price[8 + Slot * 8]);

    // Money alone gets no header. Without an ordinary item, for example money and one KIND_DAIJI
    // item, header 54 is shown by itself; a single ordinary item brings both headers.
    if (MoneyNeeded > 0 && Rows.size() == 1)
        ListFlags &= ~(PELLPRICE_HEADER_52 | PELLPRICE_HEADER_54);
    else if (ListFlags & PELLPRICE_NO_ORDINARY_ITEM)
        ListFlags |= PELLPRICE_HEADER_54;
    else
        ListFlags |= PELLPRICE_HEADER_52 | PELLPRICE_HEADER_54;

    // Five rows leave the panel at full height, and three rows take two row heights off it.
    ResizeLayers(-RowHeight * float(PELLPRICE_MAX_ROWS - int32(Rows.size())));

    if (MoneyNeeded > 0)
        if (UPellWindowManager* Windows = UPellWindowManager::GetInstance())
        {
            MoneyWindowId = Windows->CreateWindow<UPellTalkSupportMoneyWindow>();
            if (auto* Money = Windows->FindWindow<UPellTalkSupportMoneyWindow>(MoneyWindowId))
                Money->Open();
        }
}

void UPellTalkSupportItemList::AddItem(int32 Id, int32 Needed)
{
    // An empty slot adds no row, so the rows stay packed and the panel's height follows the filled
    // slots.
    if (Id == -1 || Needed == 0)
        return;
    FPellPriceRow Row;
    Row.Id = Id;
    Row.Needed = Needed;
    GCountItem.Call(Row.Held, Id); // none held while the party logic is not there
    int32 IconNumber = -1;
    // The bounds are kinds 136 (0x88) to 139 (0x8B) with any index: 0x890005 is kind 137, index 5.
    // An id outside them still gets a row, with its counts but no name or icon.
    if (Id >= 0x880000 && Id <= 0x8BFFFF)
    {
        const int32 Kind = Id >> 16;
        const int32 Index = Id & 0xFFFF;
        if (Kind == KIND_DAIJI)
        {
            if (const uint8* Item = PellSheet_FindRow(QuorPlanSheet::item_daiji, Index, 10))
            {
                Row.Name = PellBattle_WordText(QuorPlanSheet::word_item_daiji, PellSheet_ReadShort(Item, 0));
                // A 16-bit icon id: the field's upper half is not part of it.
                IconNumber = PellSheet_ReadUShort(Item, 8);
            }
        }
        else
        {
            // KIND_MONS needs no test of its own: the range check and the branch above leave only
            // kinds 137 to 139.
            const int32 Sheet = Kind == KIND_DOUGU      ? QuorPlanSheet::item_dougu
                                : Kind == KIND_MATERIAL ? QuorPlanSheet::item_material
                                                        : QuorPlanSheet::item_mons;
            const int32 Words = Kind == KIND_DOUGU      ? QuorPlanSheet::word_item_dougu
                                : Kind == KIND_MATERIAL ? QuorPlanSheet::word_item_material
                                                        : QuorPlanSheet::word_item_mons;
            // The icon number sits at bytes 6 and 7, hence 8 bytes; the KIND_DAIJI sheet has it at
            // 8 and 9 and needs 10. If the row is missing, the item is still listed without name
            // or icon.
            if (const uint8* Item = PellSheet_FindRow(Sheet, Index, 8))
            {
                Row.Name = PellBattle_WordText(Words, PellSheet_ReadShort(Item, 0));
                IconNumber = PellSheet_ReadUShort(Item, 6);
            }
            // Cleared by the kind alone, even when the item's sheet row was not found.
            ListFlags &= ~PELLPRICE_NO_ORDINARY_ITEM;
        }
    }
    // An icon the table lacks: no icon (never the previous row's).
    Row.Icon = IconNumber == -1 ? nullptr : PellReward_FindIcon(IconTable, IconNumber);
    Rows.push_back(std::move(Row));
}

void UPellTalkSupportItemList::DrawRow(FCanvas* Canvas, const FPellPriceRow& Row, int32 Index)
{
    const bool bMoney = Row.Id == PELLPRICE_MONEY_ROW;
    // The money row leaves its own Held and Needed at 0, so it is judged by the list's totals.
    // Holding exactly the needed number is enough: 3 of 3 is not short, 2 of 3 is.
    const bool bShort = bMoney ? MoneyHeld < MoneyNeeded : Row.Held < Row.Needed;
    const float Dim = bShort ? DIMMED : 1.0f;
    auto Cell = [&](int32 Element) { return PellPanel_GetCell(*this, W_LIST, W_MAIN, Element, 0, Index); };
    auto Image = [&](int32 Element, UTexture2D* Texture)
    {
        // A cell without an element is skipped, so a widget missing from the scene costs just its
        // own part of the row.
        const FPellPanelCell C = Cell(Element);
        if (C.Element)
            PellPanel_DrawImageAt(Canvas, C.Element, C.At, Color, Texture);
    };
    auto Number = [&](int32 Element, int32 Value)
    {
        const FPellPanelCell C = Cell(Element);
        if (C.Element)
            PellPanel_DrawNumberAt(Canvas, C.Element, C.At, Value, Color);
    };
    // The icon element shows the row's icon only: none leaves it undrawn.
    if (Row.Icon)
        Image(E_ICON, Row.Icon);
    const FPellPanelCell Name = Cell(bMoney ? E_MONEY_NAME : E_ITEM_NAME);
    if (Name.Element)
        PellPanel_DrawTextAt(Canvas, Name.Element, Name.At, FLinearColor(Color.R * Dim, Color.G * Dim, Color.B * Dim, Color.A),
                             &Row.Name);
    if (!bMoney)
    {
        Image(E_NEEDED_PLATE, nullptr);
        Number(E_NEEDED, Row.Needed);
        Image(E_HELD_PLATE, nullptr);
        Number(E_HELD, Row.Held);
        Image(E_ITEM_PLATE, nullptr);
    }
    // Drawn last, so the frame lies over the row's other parts.
    Image(E_FRAME, nullptr);
}

void UPellTalkSupportItemList::Draw(FCanvas* Canvas)
{
    UPellGeneralWindow::Draw(Canvas);
    if (!IsActive())
        return;
    // The position in Rows is also the row's place in the panel, so the order in which Rebuild
    // adds rows is the order on screen.
    for (int32 K = 0; K < int32(Rows.size()); ++K)
        DrawRow(Canvas, Rows[size_t(K)], K);
    if (ListFlags & PELLPRICE_HEADER_52)
        PellPanel_DrawImage(*this, Canvas, W_HEADER_52, W_MAIN);
    if (ListFlags & PELLPRICE_HEADER_54)
        PellPanel_DrawImage(*this, Canvas, W_HEADER_54, W_MAIN);
}
