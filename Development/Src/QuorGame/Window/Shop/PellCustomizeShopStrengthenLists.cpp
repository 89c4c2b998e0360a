/*
 * Runs the two row lists of the customise shop's strengthen mode: one picks the equipment to work
 * on, the other picks what to turn it into and carries the purchase through. Both read their rows
 * from plan sheets in ListUp, then RefreshRows filters and sorts copies into m_ShownRows, which
 * the cursor, help, keeper lines and drawing use. Tick reads the keys and leaves the outcome in
 * m_Result: -2 is undecided, -1 cancelled, 0 completed. Deciding a target calls the script for its
 * candidates, so the candidacy list has to be listed up after that. The candidacy list then steps
 * through confirm, equip question and party menu by bits in m_Flags, while a step flag on the mode
 * window tells the target list that something was strengthened.
 */
#include "Development/Src/QuorGame/Window/Shop/PellCustomizeShopStrengthenLists.h"

#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyOps.h"
#include "Development/Src/QuorGame/PlanData/PlanSheetAccessors.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleActionOrderList.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleLaterWindows.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleStatusDisplay.h"
#include "Development/Src/QuorGame/Window/Battle/PellListCursor.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellHelpMenu.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellPauseMenu.h"
#include "Development/Src/QuorGame/Window/PellSheetRows.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"
#include "Development/Src/QuorGame/Window/Shop/PellCustomizeShop.h"
#include "Development/Src/QuorGame/Window/Shop/PellCustomizeShopCreateList.h"
#include "Development/Src/QuorGame/Window/Shop/PellCustomizeShopEquipInfo.h"
#include "Development/Src/QuorGame/Window/Shop/PellCustomizeShopModes.h"
#include "Development/Src/QuorGame/Window/Shop/PellCustomizeShopNeedItemLists.h"
#include "Development/Src/QuorGame/Window/Shop/PellCustomizeShopTitles.h"
#include "Development/Src/QuorGame/Window/Shop/PellHaveNumPanels.h"
#include "Development/Src/QuorGame/Window/Shop/PellPanelBlocks.h"
#include "Development/Src/QuorGame/Window/Shop/PellShopCounters.h"
#include "Development/Src/QuorGame/Window/Shop/PellShopData.h"
#include "Development/Src/QuorGame/Window/Shop/PellShopKeySignal.h"
#include "Development/Src/QuorGame/Window/Shop/PellShopListWindow.h"
#include "Development/Src/QuorGame/Window/Shop/PellShopTalkWindows.h"
#include "Development/Src/QuorGame/Window/Shop/PellTalkSelectWindows.h"
#include "Platform/Engine/UIScene.h"

#include <algorithm>
#include <cstring>

IMPLEMENT_CLASS(UPellCustomizeShopStrengthenTargetList)
IMPLEMENT_CLASS(UPellCustomizeShopStrengthenCandidacyList)

namespace
{
// Sounds.
constexpr int32 SE_STEP = 261;
constexpr int32 SE_DECIDE = 262;
constexpr int32 SE_REFUSED = 263;
constexpr int32 SE_CANCEL = 264;
constexpr int32 SE_PAGE = 265;
constexpr int32 SE_TOGGLE = 13;
constexpr int32 SE_SORT = 290;

// Virtual keys.
constexpr uint8 KEY_UP = 28;
constexpr uint8 KEY_DOWN = 29;
constexpr uint8 KEY_DECIDE = 32;
constexpr uint8 KEY_CANCEL = 33;
constexpr uint8 KEY_PAGE_HOLD = 34;
constexpr uint8 KEY_PAGE_UP = 35;
constexpr uint8 KEY_PAGE_DOWN = 36;
constexpr uint8 KEY_TOGGLE = 37;
constexpr uint8 KEY_SORT = 41;

// Share of the remaining distance covered in one tick: with 100 to go the first tick moves 20, the
// next 16, so the scroll slows as it nears its target.
constexpr float SCROLL_EASE = 0.2f;
constexpr float CURSOR_RATE = 0.5f;
// Scales only red, green and blue of a dark row; its alpha stays with the page fade.
constexpr float DIM = 0.25f;

// Layouts: the target list's root, list widget and elements.
constexpr int32 T_ROOT = 29;
constexpr int32 T_LIST = 30;
constexpr int32 T_ANCHOR = 31;
constexpr int32 T_BAR = 33;
constexpr int32 T_ICON = 13;
constexpr int32 T_NAME = 12;
constexpr int32 T_HERO_MARK = 0;
constexpr int32 T_HERO_MARK2 = 88;
constexpr int32 T_EMPTY = 19;
// The candidacy list's.
constexpr int32 C_ROOT = 1;
constexpr int32 C_LIST = 5;
constexpr int32 C_ANCHOR = 6;
constexpr int32 C_BAR = 8;
constexpr int32 C_FLASH = 77;
constexpr int32 C_ICON = 36;
constexpr int32 C_NAME = 35;
constexpr int32 C_COST = 11;
constexpr int32 C_MONEY_SIGN = 10;
constexpr int32 C_EMPTY = 37;
constexpr int32 C_PLATE_A = 4;
constexpr int32 C_PLATE_B = 18;

// Keeper lines: byte offsets in the shop's "outlet_shop_ctrl_custormize" row.
constexpr int32 LINE_TARGET_READY = 12; // also the empty list
// The LINE_ values are byte offsets, not line numbers; _Say halves them.
constexpr int32 LINE_CANDIDATE_OK = 14;
constexpr int32 LINE_CONFIRM_WEARABLE = 16;
constexpr int32 LINE_EQUIP_NOW = 18;
constexpr int32 LINE_TARGET_AFTER = 20;
constexpr int32 LINE_TARGET_NONE = 22;
constexpr int32 LINE_TARGET_BLOCKED = 24;
constexpr int32 LINE_TARGET_KEY = 26;
constexpr int32 LINE_MATERIAL_SHORT = 28;
constexpr int32 LINE_MONEY_SHORT = 30;
constexpr int32 LINE_CONFIRM_UNWEARABLE = 32;

constexpr uint32 STEP_STRENGTHENED = PELLSTRENGTHEN_STEP_STRENGTHENED;

// Sheet rows.
constexpr int32 TARGET_BYTES = 16;
// Reaches just past the last field read, the third material's count byte at offset 36. The other
// sizes follow the same pattern: 16 ends the int at 12, and 38 ends the short at 36.
constexpr int32 CANDIDATE_BYTES = 37;
constexpr int32 EQUIP_BYTES = 38;
constexpr int32 ITEM_BYTES = 8;
constexpr int32 COMMON_BYTES = 16;

// The number beside each script name matches the count of arguments handed to Call after the
// result variable, so the two have to change together.
FBattleFunctionRef GListUpTargets{"Script_CustomiseImpro_ListUp_TargetEq", 0};
FBattleFunctionRef GListUpCandidates{"Script_CustomiseImpro_ListUp", 1};
FBattleFunctionRef GImproExe{"Script_CustomiseImpro_Exe", 1};
FBattleFunctionRef GTargetSort{"CustomiseImproTargetWriteSortIdx", 1};

// Copies the bytes instead of casting the pointer, so At need not be aligned. The row must hold at
// least At + 4 bytes; no check is made here.
int32 _ReadInt(const uint8* Row, int32 At)
{
    int32 V = 0;
    std::memcpy(&V, Row + At, sizeof(V));
    return V;
}

void _Sound(int32 N)
{
    PellWindow_PlaySound(N);
}

UPellHelpMenu* _Help()
{
    return GPellMenuManager ? GPellMenuManager->GetHelpMenu() : nullptr;
}

IDaxMenuParty* _Party()
{
    return GPellMenuManager ? GPellMenuManager->GetMenuParty() : nullptr;
}

// Can be null, so the helpers below test it and quietly do nothing, or report false or null, when
// there is no shop.
UPellCustomizeShop* _Shop()
{
    return PellCustomise_GetShop();
}

UPellCustomizeShopStrengthen* _Mode()
{
    UPellCustomizeShop* Shop = _Shop();
    return Shop ? Shop->GetStrengthenWindow() : nullptr;
}

// An id of -1 stands for no window and gives null without a search.
template <class T> T* _Window(int32 Id)
{
    return GPellWindowManager && Id != -1 ? GPellWindowManager->FindWindow<T>(Id) : nullptr;
}

// Takes a pointer to the id member rather than the id, so the id is read from the mode window at
// the moment of the call. Null when the shop, the mode or the window cannot be found, hence the
// test at the callers.
template <class T> T* _ModeWindow(int32 UPellCustomizeShopStrengthen::*Id)
{
    UPellCustomizeShopStrengthen* Mode = _Mode();
    return Mode ? _Window<T>(Mode->*Id) : nullptr;
}

void _SetBit(uint32& Flags, uint32 Bit, bool bOn)
{
    Flags = bOn ? (Flags | Bit) : (Flags & ~Bit);
}

// The keeper's line at Byte of the shop's row, without wait.
void _Say(int32 Byte)
{
    if (UPellCustomizeShop* Shop = _Shop())
        Shop->SayLine(Byte / 2, 0);
}

// With no mode window the flag reads as unset, and _SetStepFlag drops the write.
bool _StepFlag(uint32 Bit)
{
    UPellCustomizeShopStrengthen* Mode = _Mode();
    return Mode && (Mode->m_StepFlags & Bit) != 0;
}

void _SetStepFlag(uint32 Bit, bool bOn)
{
    if (UPellCustomizeShopStrengthen* Mode = _Mode())
        _SetBit(Mode->m_StepFlags, Bit, bOn);
}

// While this is true both Ticks leave the keys unread, so the list does not move under a busy help
// window.
bool _HelpBusy()
{
    const UPellHelpMenu* Help = _Help();
    return Help && Help->IsWeaponOrShieldHelpBusy();
}

// The yes/no question of the customise shop, with the cursor on CursorAt.
void _Ask(int32 CursorAt)
{
    UPellCustomizeShop* Shop = _Shop();
    UPellShopTalkSelectWindow* Select = Shop ? Shop->GetTalkSelectWindow() : nullptr;
    if (!Select)
        return;
    // The values 0 and 1 pair with yes and no in this order. CheckConfirm and CheckEquipAsk test
    // those same numbers, so reordering the texts alone would swap the answers.
    Select->OpenChoices({0, 1},
                        {PellReward_SheetText(QuorPlanSheet::word_menu_command, TEXT("confirm_yes")),
                         PellReward_SheetText(QuorPlanSheet::word_menu_command, TEXT("confirm_no"))},
                        1, CursorAt);
}

// Hides the talk select window and the mask.
void _EndQuestion()
{
    // Closes only what is on screen. Stage bits, the decided mark, the pointer and the confirm
    // flash stay as they are and are the caller's to reset.
    UPellCustomizeShop* Shop = _Shop();
    if (!Shop)
        return;
    if (UPellShopTalkSelectWindow* Select = Shop->GetTalkSelectWindow())
        Select->Hide();
    if (UPellSubMenuMask* Mask = Shop->GetMaskWindow())
        Mask->Hide();
}

// The money, talk and keeper name windows.
void _ShowKeeperWindows(bool bShow)
{
    UPellCustomizeShop* Shop = _Shop();
    if (!Shop)
        return;
    // The casts give the braced list a single element type, which the loop needs because the
    // getters return different window classes. A null window is skipped.
    for (UPellWindow* Window : {static_cast<UPellWindow*>(Shop->GetHaveMoneyWindow()),
                                static_cast<UPellWindow*>(Shop->GetTalkWindow()),
                                static_cast<UPellWindow*>(Shop->GetTalkNameWindow())})
        if (Window)
        {
            if (bShow)
                Window->Show();
            else
                Window->Hide();
        }
}

// The rows of a strengthen list from one above the page to Span below its
// top, each faded by its place between the rows 1 and BottomRow and dimmed,
// with its bar greyed, when IsDark; the cursor row's bar first, then DrawRow
// (row index, item, colour, cell of an element). Returns the cursor row's
// colour for the pointer.
template <class FItem, class FIsDark, class FDrawRow>
FLinearColor _DrawRows(UPellSelectWindow& Window, FCanvas* Canvas, const TArray<FItem>& Items, int32 List,
                       int32 Root, int32 BarElement, int32 BottomRow, int32 Span, int32 TopRow,
                       float ScrollOffset, float Height, FIsDark IsDark, FDrawRow DrawRow)
{
    const FLinearColor Color = Window.Color;
    // The fade limits come from the unscrolled places of rows 1 and BottomRow, so they stay fixed
    // while the rows move past them.
    const float Top = PellPanel_GetCell(Window, List, Root, List, 0, 1).At.Y;
    const float Bottom = PellPanel_GetCell(Window, List, Root, List, 0, BottomRow).At.Y;
    FLinearColor CursorColour = Color;
    // One row above the page is included because it can still be partly in view while the scroll
    // eases. With TopRow 3, Span 8 and 20 items the loop covers rows 2 to 11. With no items Last
    // is -1, the loop is skipped and the window's own colour is returned.
    const int32 First = std::max(0, TopRow - 1);
    const int32 Last = std::min(int32(Items.size()) - 1, TopRow + Span);
    for (int32 I = First; I <= Last; ++I)
    {
        const FItem& Item = Items[size_t(I)];
        const float Centre =
            PellPanel_GetCell(Window, List, Root, List, 0, I).At.Y + Height * 0.5f + ScrollOffset;
        const float Alpha = PellCustomise_RowAlpha(Centre, Top, Bottom, Height, Color.A);
        FLinearColor Row(Color.R, Color.G, Color.B, Alpha);
        // Taken before the invisible rows are skipped and before dimming, so the pointer fades out
        // with its row but keeps full brightness on a dark one.
        if (I == Window.Cursor)
            CursorColour = Row;
        if (Alpha <= 0.0f)
            continue;
        FLinearColor Bar = Row;
        const bool bDark = IsDark(Item);
        if (bDark)
        {
            // Alpha already carries the fade and is passed on unscaled; dimming it too would make
            // dark rows vanish earlier than their neighbours.
            Row = FLinearColor(Row.R * DIM, Row.G * DIM, Row.B * DIM, Alpha);
            Bar = FLinearColor(0.5f, 0.5f, 0.5f, Alpha);
        }
        // Adds the scroll to whichever element is asked for, so bar, icon and texts of a row move
        // together. DrawRow callbacks must not add ScrollOffset again.
        const auto Cell = [&](int32 Element)
        {
            FPellPanelCell C = PellPanel_GetCell(Window, List, Root, Element, 0, I);
            C.At.Y += ScrollOffset;
            return C;
        };
        if (I == Window.Cursor)
        {
            // A dark row's bar leaves out the image's own colour.
            const FPellPanelCell C = Cell(BarElement);
            if (!bDark)
                PellPanel_DrawImageAt(Canvas, C.Element, C.At, Bar);
            else if (C.Element)
                PellBattle_DrawWidgetTile(Canvas, C.Element, C.At.X, C.At.Y, Bar);
        }
        DrawRow(I, Item, Row, Cell);
    }
    return CursorColour;
}

// Eases the pointer to the cursor row's Anchor element in Colour.
void _FollowCursor(UPellSelectWindow& Window, UPellCursor2D* Pointer, int32 List, int32 Root, int32 Anchor,
                   float ScrollOffset, const FLinearColor& Colour)
{
    // The anchor cell is unscrolled, so the offset is added here as it is for the rows; without it
    // the pointer would drift away from its row whenever the list is scrolled.
    const FPellPanelCell Cell = PellPanel_GetCell(Window, List, Root, Anchor, 0, Window.Cursor);
    if (Pointer && Cell.Element)
    {
        Pointer->MoveTo(Cell.At.X, Cell.At.Y + ScrollOffset, CURSOR_RATE);
        Pointer->SetColor(Colour.R, Colour.G, Colour.B, Colour.A);
    }
}

// Icon of an item key by its sheet's icon field; null for other sheets.
UTexture2D* _ItemIcon(const TArray<FPellRewardIcon>& Table, int32 ItemKey)
{
    // An item key packs the sheet id in the upper 16 bits and the row in the lower 16: 0x00020005
    // is row 5 of sheet 2. The unsigned cast keeps a key with its top bit set from shifting in
    // ones.
    const int32 SheetId = int32(uint32(ItemKey) >> 16);
    const int32 Row = ItemKey & 0xFFFF;
    const uint8* Data = nullptr;
    // Offset of the icon field for the three sheets that do not set their own; equipment and
    // item_daiji overwrite it, and their row sizes differ to match.
    int32 At = 6;
    switch (SheetId)
    {
        case PELLSHOP_SHEET_EQUIPMENT:
            Data = PellSheet_FindRow(QuorPlanSheet::equipment_data, Row, EQUIP_BYTES);
            At = 16;
            break;
        case PELLSHOP_SHEET_DAIJI:
            Data = PellSheet_FindRow(QuorPlanSheet::item_daiji, Row, 10);
            At = 8;
            break;
        case PELLSHOP_SHEET_DOUGU:
            Data = PellSheet_FindRow(QuorPlanSheet::item_dougu, Row, ITEM_BYTES);
            break;
        case PELLSHOP_SHEET_MATERIAL:
            Data = PellSheet_FindRow(QuorPlanSheet::item_material, Row, ITEM_BYTES);
            break;
        case PELLSHOP_SHEET_MONS:
            Data = PellSheet_FindRow(QuorPlanSheet::item_mons, Row, ITEM_BYTES);
            break;
        default:
            break;
    }
    return Data ? PellReward_FindIcon(Table, PellSheet_ReadUShort(Data, At)) : nullptr;
}

// Display name of an item key at Level (equipment with its level text).
FPellCodes _ItemName(int32 ItemKey, int32 Level)
{
    const int32 SheetId = int32(uint32(ItemKey) >> 16);
    const int32 Row = ItemKey & 0xFFFF;
    struct FItemWords
    {
        int32 SheetId, Sheet, Words;
    };
    // Pairs each sheet id with the sheet holding the item and the sheet holding its words.
    // Equipment is left out because its name also needs the level text.
    static const FItemWords Items[] = {
        {PELLSHOP_SHEET_DAIJI, QuorPlanSheet::item_daiji, QuorPlanSheet::word_item_daiji},
        {PELLSHOP_SHEET_DOUGU, QuorPlanSheet::item_dougu, QuorPlanSheet::word_item_dougu},
        {PELLSHOP_SHEET_MATERIAL, QuorPlanSheet::item_material, QuorPlanSheet::word_item_material},
        {PELLSHOP_SHEET_MONS, QuorPlanSheet::item_mons, QuorPlanSheet::word_item_mons},
    };
    if (SheetId == PELLSHOP_SHEET_EQUIPMENT)
        return PellStrengthen_EquipmentName(ItemKey, Level);
    for (const FItemWords& Item : Items)
        if (Item.SheetId == SheetId)
        {
            // The first short of an item row is the index of its name in the word sheet, so two
            // bytes are enough. A row that is not found gives empty text, as does an unknown sheet
            // id.
            const uint8* Data = PellSheet_FindRow(Item.Sheet, Row, 2);
            return Data ? PellBattle_WordText(Item.Words, PellSheet_ReadShort(Data, 0)) : FPellCodes();
        }
    return FPellCodes();
}

// Reads the keys of a list: the first test that holds acts.
struct FListKeys
{
    // The object whose input is asked; both lists pass their PlayerInput.
    UObject* In;
    bool Trg(uint8 K) const { return PellWindow_IsVKeyTrg(In, K); }
    bool Rpt(uint8 K) const { return PellWindow_IsVKeyRpt(In, K); }
    bool Prs(uint8 K) const { return PellWindow_IsVKeyPrs(In, K); }
};

// The cursor keys of a list of Count rows; true when one of them acted.
template <class TList> bool _StepKeys(TList& List, const FListKeys& Keys, int32 Count, int32 Page)
{
    // Holding the page key turns an up or down step into a whole page, but the moves from the
    // first row upwards and the last row downwards stay at 1. Those two also need Trg, so Rpt
    // alone does not carry the cursor past an end. In an empty list Count - 1 is -1, so neither
    // down test can hold. One branch at most acts per call.
    const int32 Step = Keys.Prs(KEY_PAGE_HOLD) ? Page : 1;
    if (Keys.Rpt(KEY_UP) && List.Cursor > 0)
        List.CursorUp(Step);
    else if (Keys.Trg(KEY_UP) && List.Cursor == 0)
        List.CursorUp(1);
    else if (Keys.Rpt(KEY_DOWN) && List.Cursor < Count - 1)
        List.CursorDown(Step);
    else if (Keys.Trg(KEY_DOWN) && List.Cursor == Count - 1)
        List.CursorDown(1);
    else if (Keys.Rpt(KEY_PAGE_UP))
        List.CursorUp(Page);
    else if (Keys.Rpt(KEY_PAGE_DOWN))
        List.CursorDown(Page);
    else
        return false;
    return true;
}
} // namespace

// ---------------------------------------------------------------------------
// Shared row helpers

bool FPellStrengthenCandidate::HasMaterials() const
{
    // Holding exactly the needed count is enough. A candidate without materials passes, since
    // all_of is true for an empty range.
    return std::all_of(Materials.begin(), Materials.end(),
                       [](const FPellStrengthenMaterial& M) { return M.Held >= M.Count; });
}

// Follows the equipment row's short at 36 to a row of equipment_category_size, whose short at 4 is
// a class from 0 to 3. The category is that class plus one, so class 0 gives 1 and class 3 gives
// 4, the only one with the shield help kind.
bool PellStrengthen_EquipmentCategory(int32 EquipRow, uint8& OutCategory, uint8& OutHelpKind)
{
    // Both outputs get their fallback before any lookup, so they are defined even when the result
    // is false. ListUp in both lists ignores the result and relies on this.
    OutCategory = 0;
    OutHelpKind = PELLSHOP_KIND_WEAPON;
    const uint8* Equip = PellSheet_FindRow(QuorPlanSheet::equipment_data, EquipRow, EQUIP_BYTES);
    const uint8* Size =
        Equip ? PellSheet_FindRow(QuorPlanSheet::equipment_category_size, PellSheet_ReadUShort(Equip, 36), 6)
              : nullptr;
    if (!Size)
        return false;
    const int32 Class = PellSheet_ReadShort(Size, 4);
    // A class outside 0 to 3 leaves category 0, which does not match the category 1 the target
    // list starts with, so such a target is kept but not shown there.
    if (Class < 0 || Class > 3)
        return false;
    OutCategory = uint8(Class + 1);
    OutHelpKind = Class == 3 ? PELLSHOP_KIND_SHIELD : PELLSHOP_KIND_WEAPON;
    return true;
}

// Joins the equipment's word and the label for Level. Only the row half of the key is used, so the
// caller must already know it is an equipment key; when the row is not found the level label
// stands alone.
FPellCodes PellStrengthen_EquipmentName(int32 ItemKey, int32 Level)
{
    const uint8* Equip = PellSheet_FindRow(QuorPlanSheet::equipment_data, ItemKey & 0xFFFF, 2);
    const FPellCodes Name =
        Equip ? PellBattle_WordText(QuorPlanSheet::word_equipment, PellSheet_ReadShort(Equip, 0))
              : FPellCodes();
    return PellMessage_AppendText(
        Name, PellReward_SheetText(QuorPlanSheet::word_menu_misc, PellReward_LevelLabel(Level)));
}

// ===========================================================================
// The target list

FPellCustomiseListLook UPellCustomizeShopStrengthenTargetList::GetLook() const
{
    return {PELLSTRENGTHEN_SCENE, 20, 29, 34, T_LIST, T_ROOT, T_ANCHOR, false};
}

// clear empties the arrays but keeps their storage, so shrink_to_fit follows to ask for it back.
// Cursor and ItemCount stay as they were until the next ListUp; GetCursorTarget checks the array
// size and gives null meanwhile.
void UPellCustomizeShopStrengthenTargetList::ReleaseRows()
{
    m_AllTargets.clear();
    m_AllTargets.shrink_to_fit();
    m_ShownRows.clear();
    m_ShownRows.shrink_to_fit();
}

void UPellCustomizeShopStrengthenTargetList::AfterCreatePanels()
{
    if (m_Cursor)
        m_Cursor->SetActive(1);
    // A newly created list starts with the plain ready line; the candidacy list sets this flag
    // again once a strengthening is finished.
    _SetStepFlag(STEP_STRENGTHENED, false);
}

// Rebuilds everything from the sheet: the previous choice, cursor and display flags are dropped
// first, and RefreshRows at the end derives the shown rows. Any pointer got from GetCursorTarget
// is invalid afterwards.
void UPellCustomizeShopStrengthenTargetList::ListUp()
{
    m_AllTargets.clear();
    m_ShownRows.clear();
    ClearDecided();
    m_Result = -2;
    m_Category = 1;
    Cursor = 0;
    m_Flags = PELLSTRENGTHEN_SHOW_ALL;
    // State 1 goes with PELLSTRENGTHEN_SHOW_ALL being set, as in ToggleUnequippable, so the key
    // line agrees with the flag just reset.
    if (auto* Signal = _ModeWindow<UPellCustomizeShopStrengthenKeySignal>(
            &UPellCustomizeShopStrengthen::m_KeySignalWindowId))
        Signal->SetHideState(1);

    int32 Ignored = 0;
    // Called before the row count is taken, so the loop counts the rows as the script leaves them.
    GListUpTargets.Call(Ignored);
    const int32 Rows = PellSheet_RowCount(QuorPlanSheet::t_customise_impro_target);
    for (int32 J = 0; J < Rows; ++J)
    {
        const uint8* Row = PellSheet_FindRow(QuorPlanSheet::t_customise_impro_target, J, TARGET_BYTES);
        // A key of -1 marks an unused row. It is skipped rather than ending the loop, so used rows
        // may follow a gap.
        if (!Row || _ReadInt(Row, 0) == -1)
            continue;
        FPellStrengthenTarget Target;
        // Keeps the sheet row, because skipped rows, the filter and the sort all separate it from
        // the list index. With row 1 unused, sheet row 2 is the second entry here but still has to
        // be named as 2 to the script in Decide.
        Target.TargetRow = J;
        Target.ItemKey = _ReadInt(Row, 0);
        // The byte is signed: 0xFF reads as -1, not 255.
        Target.LevelOffset = int32(int8(Row[8]));
        Target.HeroSlot = Row[9];
        Target.State = Row[10];
        Target.SortNumber = _ReadInt(Row, 12);
        Target.bCanEquip = PellShop_CanHeroEquip(PELLSHOP_KIND_WEAPON, Target.ItemKey);
        PellStrengthen_EquipmentCategory(Target.ItemKey & 0xFFFF, Target.Category, Target.HelpKind);
        Target.Name = PellStrengthen_EquipmentName(Target.ItemKey, Target.LevelOffset);
        Target.Icon = _ItemIcon(m_IconTable, Target.ItemKey);
        m_AllTargets.push_back(std::move(Target));
    }
    RefreshRows();
}

// Rebuilds the shown rows from m_AllTargets without listing up again, for a new sort or a switch
// of the filter. The cursor returns to the first row and the scroll jumps to the top without
// easing.
void UPellCustomizeShopStrengthenTargetList::RefreshRows()
{
    // The sort numbers again: a sort may have rewritten them.
    const int32 Rows = PellSheet_RowCount(QuorPlanSheet::t_customise_impro_target);
    // K counts used rows only. It matches m_AllTargets because ListUp walked the same sheet in the
    // same order with the same -1 test; the two loops must keep the same skip rule, or sort
    // numbers would land on other targets.
    size_t K = 0;
    for (int32 J = 0; J < Rows && K < m_AllTargets.size(); ++J)
    {
        const uint8* Row = PellSheet_FindRow(QuorPlanSheet::t_customise_impro_target, J, TARGET_BYTES);
        if (!Row || _ReadInt(Row, 0) == -1)
            continue;
        m_AllTargets[K++].SortNumber = _ReadInt(Row, 12);
    }

    // Cleared here and set again in the loop, so it tells whether the current category holds an
    // unequippable target, not some earlier state.
    _SetBit(m_Flags, PELLSTRENGTHEN_UNEQUIPPABLE, false);
    TArray<FPellStrengthenTarget> Shown;
    for (FPellStrengthenTarget& Target : m_AllTargets)
    {
        if (Target.Category != m_Category)
            continue;
        Target.bCanEquip = PellShop_CanHeroEquip(PELLSHOP_KIND_WEAPON, Target.ItemKey);
        if (!Target.bCanEquip)
        {
            // Set before the row may be dropped. If hidden rows did not count, hiding them would
            // clear the flag and ToggleUnequippable could not bring them back.
            _SetBit(m_Flags, PELLSTRENGTHEN_UNEQUIPPABLE, true);
            if (!(m_Flags & PELLSTRENGTHEN_SHOW_ALL))
                continue;
        }
        // Finds the place behind entries with an equal number, so ties keep the sheet order: 5, 3,
        // 5 becomes 3, then the first 5, then the second.
        const auto At =
            std::upper_bound(Shown.begin(), Shown.end(), Target.SortNumber,
                             [](int32 Sort, const FPellStrengthenTarget& T) { return Sort < T.SortNumber; });
        // Inserts a copy, so m_AllTargets stays complete for the next refresh.
        Shown.insert(At, Target);
    }
    m_ShownRows = std::move(Shown);
    ItemCount = int32(m_ShownRows.size());
    Cursor = 0;
    m_ScrollOffset = m_ScrollTarget = 0.0f;
    m_TopRow = m_PageRow = 0;
    // From here on the calls read the row under the cursor or the new row count, so they have to
    // follow the swap of m_ShownRows and the cursor reset.
    SetPointerVisible(!m_ShownRows.empty());
    PointHelp();
    SayCursorLine();
    UpdateKeySignal();
}

// Null when the list is empty or the cursor is out of range. The pointer leads into m_ShownRows
// and does not survive RefreshRows, ListUp or ReleaseRows.
const FPellStrengthenTarget* UPellCustomizeShopStrengthenTargetList::GetCursorTarget() const
{
    return Cursor >= 0 && Cursor < int32(m_ShownRows.size()) ? &m_ShownRows[size_t(Cursor)] : nullptr;
}

void UPellCustomizeShopStrengthenTargetList::SetPointerVisible(bool bOn)
{
    if (m_Cursor)
        m_Cursor->SetActive(bOn ? 1 : 0);
}

void UPellCustomizeShopStrengthenTargetList::PointHelp()
{
    UPellHelpMenu* Help = _Help();
    const FPellStrengthenTarget* Target = GetCursorTarget();
    if (Help)
    {
        if (Target)
            Help->SetHelpTarget(Target->HelpKind, Target->ItemKey, Target->LevelOffset, 1);
        else
            Help->HideCurrentHelp();
    }
    // With no row the help is hidden, but the have-number window is left on its last item.
    if (!Target)
        return;
    if (auto* HaveNum = _ModeWindow<UPellCustomizeShopStrengthenHaveNum>(
            &UPellCustomizeShopStrengthen::m_HaveNumWindowId))
        HaveNum->SetItem(Target->ItemKey, Target->HelpKind);
}

// Picks the keeper's line by the target's state. An empty list gets the ready line, and a state
// outside the four cases says nothing, so the line already up stays.
void UPellCustomizeShopStrengthenTargetList::SayCursorLine()
{
    const FPellStrengthenTarget* Target = GetCursorTarget();
    if (!Target)
    {
        _Say(LINE_TARGET_READY);
        return;
    }
    switch (Target->State)
    {
        case PELLSTRENGTHEN_STATE_READY:
            _Say(_StepFlag(STEP_STRENGTHENED) ? LINE_TARGET_AFTER : LINE_TARGET_READY);
            break;
        case PELLSTRENGTHEN_STATE_NONE:
            _Say(LINE_TARGET_NONE);
            break;
        case PELLSTRENGTHEN_STATE_BLOCKED:
            _Say(LINE_TARGET_BLOCKED);
            break;
        case PELLSTRENGTHEN_STATE_KEY:
            _Say(LINE_TARGET_KEY);
            break;
        default:
            break;
    }
}

void UPellCustomizeShopStrengthenTargetList::UpdateKeySignal()
{
    auto* Signal = _ModeWindow<UPellCustomizeShopStrengthenKeySignal>(
        &UPellCustomizeShopStrengthen::m_KeySignalWindowId);
    if (!Signal)
        return;
    Signal->Open(1);
    // The first value offers the toggle, the second the sort. Both use the same conditions as the
    // key handling: an unequippable target exists, and more than one row is shown.
    Signal->SetLines((m_Flags & PELLSTRENGTHEN_UNEQUIPPABLE) ? 1 : 0, m_ShownRows.size() > 1 ? 1 : 0);
}

void UPellCustomizeShopStrengthenTargetList::AfterMove()
{
    SayCursorLine();
    PointHelp();
}

void UPellCustomizeShopStrengthenTargetList::CursorDown(int32 Step)
{
    const int32 Count = int32(m_ShownRows.size());
    if (Count > 0)
    {
        _Sound(Step == 1 ? SE_STEP : SE_PAGE);
        // The one call updates the cursor, its row on the page and the page's top row together;
        // Tick then derives the scroll from m_TopRow. CursorUp passes the same arguments with the
        // step negated.
        PellList_MoveCursor(Step, Count, PELLSTRENGTHEN_TARGET_PAGE_ROWS, Cursor, m_PageRow, m_TopRow);
    }
    // Runs for an empty list too, where it hides the help and says the ready line.
    AfterMove();
}

void UPellCustomizeShopStrengthenTargetList::CursorUp(int32 Step)
{
    const int32 Count = int32(m_ShownRows.size());
    if (Count > 0)
    {
        _Sound(Step == 1 ? SE_STEP : SE_PAGE);
        PellList_MoveCursor(-Step, Count, PELLSTRENGTHEN_TARGET_PAGE_ROWS, Cursor, m_PageRow, m_TopRow);
    }
    AfterMove();
}

void UPellCustomizeShopStrengthenTargetList::Decide()
{
    const FPellStrengthenTarget* Target = GetCursorTarget();
    if (!Target)
        return;
    // A refused target only sounds. The list stays undecided, so the keys go on working.
    if (Target->State != PELLSTRENGTHEN_STATE_READY)
    {
        _Sound(SE_REFUSED);
        return;
    }
    _Sound(SE_DECIDE);
    // The decided mark stops Tick from reading keys, and m_Result 0 tells this choice from a
    // cancel, which sets the same mark with -1.
    SetDecided();
    m_Result = 0;
    int32 Ignored = 0;
    // Passes the sheet row, not the cursor, since the shown order differs from the sheet's.
    GListUpCandidates.Call(Ignored, Target->TargetRow);
}

void UPellCustomizeShopStrengthenTargetList::Cancel()
{
    _Sound(SE_CANCEL);
    SetDecided();
    m_Result = -1;
}

void UPellCustomizeShopStrengthenTargetList::ToggleUnequippable()
{
    // Nothing to hide or show in this category, so the key is ignored without a sound.
    if (!(m_Flags & PELLSTRENGTHEN_UNEQUIPPABLE))
        return;
    _Sound(SE_TOGGLE);
    m_Flags ^= PELLSTRENGTHEN_SHOW_ALL;
    if (auto* Signal = _ModeWindow<UPellCustomizeShopStrengthenKeySignal>(
            &UPellCustomizeShopStrengthen::m_KeySignalWindowId))
        Signal->SetHideState((m_Flags & PELLSTRENGTHEN_SHOW_ALL) ? 1 : 0);
    // The filter changes which row an index means, so the rows are rebuilt and the cursor goes
    // back to the top.
    RefreshRows();
}

void UPellCustomizeShopStrengthenTargetList::OpenSortMenu()
{
    UPellCustomizeShop* Shop = _Shop();
    auto* Party = _Party();
    if (!Shop || !Party)
        return;
    _Sound(SE_SORT);
    Party->OpenSortMenu();
    Party->SetSortMenuParams(206, 207, 205, 205);
    Party->SetSortItemCount(9);
    Party->SetSortItemFlag(0, 12);
    // Items 1 to 8 get the flags 14 to 21, while item 0 has 12; 13 is not used. ApplySortChoice
    // translates exactly these values back, so both must change together.
    for (int32 I = 1; I <= 8; ++I)
        Party->SetSortItemFlag(I, 13 + I);
    // This mark makes Tick stop reading the list's keys and watch for the sort menu to close. The
    // pointer and the help's menu flag are switched back there.
    Shop->SetSubMenuOpen(true);
    SetPointerVisible(false);
    if (UPellHelpMenu* Help = _Help())
        Help->SetMenuFlag(0);
}

// Turns the menu's value into the script's sort index: 12 becomes 0, and 14 to 21 become 1 to 8,
// so 17 gives 4. A value of -1 leaves the rows and the cursor untouched.
void UPellCustomizeShopStrengthenTargetList::ApplySortChoice(int32 Value)
{
    if (Value == -1)
        return;
    int32 Ignored = 0;
    if (Value == 12)
        GTargetSort.Call(Ignored, 0);
    else if (Value >= 14 && Value <= 21)
        GTargetSort.Call(Ignored, Value - 13);
    // The script's new sort numbers show only after RefreshRows has read them from the sheet and
    // ordered the rows again.
    RefreshRows();
}

void UPellCustomizeShopStrengthenTargetList::ReadKeys()
{
    const FListKeys Keys{PlayerInput};
    const int32 Count = int32(m_ShownRows.size());
    // Cursor keys come first, and one that acts ends the turn, so a decide pressed in the same
    // tick does not apply to a row the player has just moved to.
    if (_StepKeys(*this, Keys, Count, PELLSTRENGTHEN_TARGET_PAGE_ROWS))
        return;
    if (Keys.Trg(KEY_DECIDE))
        Decide();
    else if (Keys.Trg(KEY_CANCEL))
        Cancel();
    else if (Keys.Trg(KEY_TOGGLE))
        ToggleUnequippable();
    else if (Keys.Trg(KEY_SORT) && Count > 1)
        OpenSortMenu();
}

// The list widget's height serves as the height of one row. It is 0 when the widget is not found,
// which keeps the scroll target at 0.
float UPellCustomizeShopStrengthenTargetList::RowHeight()
{
    const UUIObject* List = FindChildWidget(T_LIST);
    return List ? List->Size.Y : 0.0f;
}

void UPellCustomizeShopStrengthenTargetList::Show()
{
    UPellSelectWindow::Show();
    // Help and keeper line are shared with the candidacy list, so they are pointed at this list's
    // cursor row again. After a strengthening this is also where the line for a further one can be
    // said.
    PointHelp();
    SayCursorLine();
}

void UPellCustomizeShopStrengthenTargetList::Tick(float DeltaSeconds)
{
    UPellSelectWindow::Tick(DeltaSeconds);
    if (UPellCustomizeShop* Shop = _Shop())
    {
        auto* Party = _Party();
        // Polls for the end of the sort menu opened by OpenSortMenu. The mark is cleared first so
        // this runs once per closing.
        if (Shop->IsSubMenuOpen() && Party && Party->IsSortMenuClosed())
        {
            Shop->SetSubMenuOpen(false);
            SetPointerVisible(true);
            if (UPellHelpMenu* Help = _Help())
                Help->SetMenuFlag(1);
            // Comes after the pointer is switched on, because the refresh it can trigger hides the
            // pointer again when no row is left.
            ApplySortChoice(Party->GetSortIndex());
        }
        if (IsOpen())
        {
            if (State == PELLWINDOW_OPEN && !IsDecided() && !Shop->IsSubMenuOpen() && !_HelpBusy())
                ReadKeys();
            // Computed after the keys, so a move starts to scroll in the same tick. The target is
            // negative as rows move up: top row 3 with rows 40 high gives -120, and from 0 the
            // offset goes to -24, then -43.2.
            m_ScrollTarget = -float(m_TopRow) * RowHeight();
            m_ScrollOffset += (m_ScrollTarget - m_ScrollOffset) * SCROLL_EASE;
        }
    }
    // Outside the shop test, so a closed list is removed even when the shop is gone.
    if (State == PELLWINDOW_CLOSED)
        OnRemove();
}

void UPellCustomizeShopStrengthenTargetList::Draw(FCanvas* Canvas)
{
    UPellSelectWindow::Draw(Canvas);
    if (!_Shop() || !IsActive())
        return;
    // Rows fade between rows 1 and 6 of the page, and up to eight below the top are tried. The
    // dark test is the one Decide refuses on, so a dimmed row is one that cannot be chosen.
    const FLinearColor CursorColour = _DrawRows(
        *this, Canvas, m_ShownRows, T_LIST, T_ROOT, T_BAR, 6, 8, m_TopRow, m_ScrollOffset, RowHeight(),
        [](const FPellStrengthenTarget& Target) { return Target.State != PELLSTRENGTHEN_STATE_READY; },
        [&](int32, const FPellStrengthenTarget& Target, const FLinearColor& Row, const auto& Cell)
        {
            if (Target.Icon)
            {
                const FPellPanelCell C = Cell(T_ICON);
                PellPanel_DrawImageAt(Canvas, C.Element, C.At, Row, Target.Icon);
            }
            const FPellPanelCell Name = Cell(T_NAME);
            PellPanel_DrawTextAt(Canvas, Name.Element, Name.At, Row, &Target.Name);
            // Equipment held in a hero slot rather than in stock gets both mark images.
            if (Target.HeroSlot != PELLSTRENGTHEN_SLOT_STOCK)
                for (int32 Mark : {T_HERO_MARK, T_HERO_MARK2})
                {
                    const FPellPanelCell C = Cell(Mark);
                    PellPanel_DrawImageAt(Canvas, C.Element, C.At, Row);
                }
        });
    // The label stands in for the rows; RefreshRows has already switched the pointer off in this
    // case.
    if (m_ShownRows.empty())
        PellPanel_DrawLabel(*this, Canvas, T_EMPTY, T_ROOT);
    _FollowCursor(*this, m_Cursor, T_LIST, T_ROOT, T_ANCHOR, m_ScrollOffset, CursorColour);
    DrawScrollBar(Canvas, T_ROOT, T_LIST, int32(m_ShownRows.size()), PELLSTRENGTHEN_TARGET_PAGE_ROWS,
                  m_TopRow, m_ScrollOffset, 0.0f, 0.0f);
}

// ===========================================================================
// The candidacy list

FPellCustomiseListLook UPellCustomizeShopStrengthenCandidacyList::GetLook() const
{
    return {PELLSTRENGTHEN_SCENE, 25, 1, 2, C_LIST, C_ROOT, C_ANCHOR, false};
}

void UPellCustomizeShopStrengthenCandidacyList::ReleaseRows()
{
    m_AllCandidates.clear();
    m_AllCandidates.shrink_to_fit();
    m_ShownRows.clear();
    m_ShownRows.shrink_to_fit();
}

void UPellCustomizeShopStrengthenCandidacyList::AfterCreatePanels()
{
    if (m_Cursor)
        m_Cursor->SetActive(1);
}

// Takes a snapshot of the candidate sheet, with material counts and the party's money as they are
// now. Call it after the target list's Decide, which runs the script for the chosen target.
void UPellCustomizeShopStrengthenCandidacyList::ListUp()
{
    m_AllCandidates.clear();
    m_ShownRows.clear();
    // A plain assignment, so stage bits left from an earlier confirmation, equip question or party
    // menu go as well.
    m_Flags = PELLSTRENGTHEN_SHOW_ALL;
    ClearDecided();
    m_Result = -2;
    Cursor = 0;
    m_NewEntry = -1;
    // Read once here; IsAffordable and SayCursorLine compare against this copy and not the live
    // amount.
    m_PartyMoney = PellShop_GetPartyMoney();

    const int32 Rows = PellSheet_RowCount(QuorPlanSheet::t_customise_list);
    for (int32 J = 0; J < Rows; ++J)
    {
        const uint8* Row = PellSheet_FindRow(QuorPlanSheet::t_customise_list, J, CANDIDATE_BYTES);
        if (!Row || _ReadInt(Row, 0) == -1)
            continue;
        FPellStrengthenCandidate Candidate;
        // The sheet row, which CheckConfirm hands to the script; the index in m_ShownRows follows
        // the cost order instead.
        Candidate.ListRow = J;
        Candidate.ItemKey = _ReadInt(Row, 0);
        Candidate.LevelOffset = int32(int8(Row[8]));
        Candidate.Cost = _ReadInt(Row, 12);
        Candidate.bCanEquip = PellShop_CanHeroEquip(PELLSHOP_KIND_WEAPON, Candidate.ItemKey);
        PellStrengthen_EquipmentCategory(Candidate.ItemKey & 0xFFFF, Candidate.Category, Candidate.HelpKind);
        Candidate.Name = PellStrengthen_EquipmentName(Candidate.ItemKey, Candidate.LevelOffset);
        Candidate.Icon = _ItemIcon(m_IconTable, Candidate.ItemKey);
        // Three material slots of eight bytes, each with the item key first and its count in the
        // byte four further on: the counts sit at 20, 28 and 36. A key of -1 leaves the slot out,
        // so a candidate has none to three materials.
        for (int32 At : {16, 24, 32})
        {
            const int32 Key = _ReadInt(Row, At);
            if (Key == -1)
                continue;
            FPellStrengthenMaterial Material;
            Material.ItemKey = Key;
            Material.Name = _ItemName(Key, 0);
            Material.Icon = _ItemIcon(m_IconTable, Key);
            Material.Count = Row[At + 4];
            // The stock at this moment; CheckConfirm lowers it by hand after a purchase.
            Material.Held = PellShop_CountItemNum(Key);
            Candidate.Materials.push_back(std::move(Material));
        }
        m_AllCandidates.push_back(std::move(Candidate));
    }
    RefreshRows();
}

// Rebuilds the shown rows from the full set and points help, keeper, material list and key line at
// the first one.
void UPellCustomizeShopStrengthenCandidacyList::RefreshRows()
{
    // Set, as the target list sets it, when some candidate is one the hero
    // cannot equip: the toggle and its key-signal line work here too.
    _SetBit(m_Flags, PELLSTRENGTHEN_UNEQUIPPABLE, false);
    TArray<FPellStrengthenCandidate> Shown;
    for (FPellStrengthenCandidate& Candidate : m_AllCandidates)
    {
        Candidate.bCanEquip = PellShop_CanHeroEquip(PELLSHOP_KIND_WEAPON, Candidate.ItemKey);
        if (!Candidate.bCanEquip)
        {
            _SetBit(m_Flags, PELLSTRENGTHEN_UNEQUIPPABLE, true);
            if (!(m_Flags & PELLSTRENGTHEN_SHOW_ALL))
                continue;
        }
        // The comparison is turned round, so the dearest comes first and equal costs keep the
        // sheet order: 300, 500, 300 becomes 500, then the first 300, then the second.
        const auto At =
            std::upper_bound(Shown.begin(), Shown.end(), Candidate.Cost,
                             [](int32 Cost, const FPellStrengthenCandidate& C) { return Cost > C.Cost; });
        Shown.insert(At, Candidate);
    }
    m_ShownRows = std::move(Shown);
    ItemCount = int32(m_ShownRows.size());
    Cursor = 0;
    m_ScrollOffset = m_ScrollTarget = 0.0f;
    m_TopRow = m_PageRow = 0;
    if (UPellHelpMenu* Help = _Help())
    {
        if (const FPellStrengthenCandidate* First = GetCursorCandidate())
            Help->SetHelpTarget(First->HelpKind, First->ItemKey, First->LevelOffset, 1);
        else
            Help->HideCurrentHelp();
    }
    // With no row the keeper's line and the material list keep what they last showed; only the
    // help is hidden.
    if (const FPellStrengthenCandidate* First = GetCursorCandidate())
    {
        SayCursorLine();
        if (auto* Need = _ModeWindow<UPellCustomizeShopStrengthenNeedItemList>(
                &UPellCustomizeShopStrengthen::m_NeedItemListWindowId))
            Need->SetItem(*First);
    }
    if (auto* Signal = _ModeWindow<UPellCustomizeShopStrengthenKeySignal>(
            &UPellCustomizeShopStrengthen::m_KeySignalWindowId))
    {
        // This list has no sort, so the key line has something to offer only when the toggle
        // works; otherwise it is hidden.
        if (m_Flags & PELLSTRENGTHEN_UNEQUIPPABLE)
            Signal->Open(0);
        else
            Signal->Hide();
    }
}

const FPellStrengthenCandidate* UPellCustomizeShopStrengthenCandidacyList::GetCursorCandidate() const
{
    return Cursor >= 0 && Cursor < int32(m_ShownRows.size()) ? &m_ShownRows[size_t(Cursor)] : nullptr;
}

// Materials and money both have to suffice, and having exactly the cost is enough. Decide refuses
// by this test and Draw dims by it, so look and behaviour agree.
bool UPellCustomizeShopStrengthenCandidacyList::IsAffordable(const FPellStrengthenCandidate& Candidate) const
{
    return Candidate.HasMaterials() && m_PartyMoney >= Candidate.Cost;
}

void UPellCustomizeShopStrengthenCandidacyList::SayCursorLine()
{
    const FPellStrengthenCandidate* Candidate = GetCursorCandidate();
    if (!Candidate)
        return;
    // Materials are tested first, so when both fall short the keeper speaks of the materials.
    if (!Candidate->HasMaterials())
        _Say(LINE_MATERIAL_SHORT);
    else if (m_PartyMoney < Candidate->Cost)
        _Say(LINE_MONEY_SHORT);
    else
        _Say(LINE_CANDIDATE_OK);
}

void UPellCustomizeShopStrengthenCandidacyList::SetPointerVisible(bool bOn)
{
    if (m_Cursor)
        m_Cursor->SetActive(bOn ? 1 : 0);
}

void UPellCustomizeShopStrengthenCandidacyList::AfterMove()
{
    const FPellStrengthenCandidate* Candidate = GetCursorCandidate();
    if (!Candidate)
        return;
    SayCursorLine();
    if (UPellHelpMenu* Help = _Help())
        Help->SetHelpTarget(Candidate->HelpKind, Candidate->ItemKey, Candidate->LevelOffset, 1);
    if (auto* Need = _ModeWindow<UPellCustomizeShopStrengthenNeedItemList>(
            &UPellCustomizeShopStrengthen::m_NeedItemListWindowId))
        Need->SetItem(*Candidate);
}

void UPellCustomizeShopStrengthenCandidacyList::CursorDown(int32 Step)
{
    const int32 Count = int32(m_ShownRows.size());
    // With fewer than two rows there is nowhere to go, so the key does nothing, not even a sound.
    if (Count < 2)
        return;
    _Sound(Step == 1 ? SE_STEP : SE_PAGE);
    PellList_MoveCursor(Step, Count, PELLSTRENGTHEN_CANDIDACY_PAGE_ROWS, Cursor, m_PageRow, m_TopRow);
    AfterMove();
}

void UPellCustomizeShopStrengthenCandidacyList::CursorUp(int32 Step)
{
    const int32 Count = int32(m_ShownRows.size());
    if (Count < 2)
        return;
    _Sound(Step == 1 ? SE_STEP : SE_PAGE);
    PellList_MoveCursor(-Step, Count, PELLSTRENGTHEN_CANDIDACY_PAGE_ROWS, Cursor, m_PageRow, m_TopRow);
    AfterMove();
}

void UPellCustomizeShopStrengthenCandidacyList::Decide()
{
    const FPellStrengthenCandidate* Candidate = GetCursorCandidate();
    if (!Candidate)
        return;
    // Refusing leaves the list undecided and open to further keys.
    if (!IsAffordable(*Candidate))
    {
        _Sound(SE_REFUSED);
        return;
    }
    _Sound(SE_DECIDE);
    // Decided stops the list's own keys while the question is up. m_Result stays at -2, so the
    // list does not count as finished until an answer is handled.
    SetDecided();
    SetPointerVisible(false);
    // Starts on no, so a repeated press of decide does not confirm the purchase by itself.
    _Ask(1);
    if (UPellCustomizeShop* Shop = _Shop())
    {
        if (UPellSubMenuMask* Mask = Shop->GetMaskWindow())
            Mask->AppearInPlace();
        Shop->SetConfirmFlash(true);
    }
    _Say(Candidate->bCanEquip ? LINE_CONFIRM_WEARABLE : LINE_CONFIRM_UNWEARABLE);
    // From now on Tick polls CheckConfirm for the answer.
    m_Flags |= PELLSTRENGTHEN_CONFIRM;
}

void UPellCustomizeShopStrengthenCandidacyList::Cancel()
{
    _Sound(SE_CANCEL);
    SetDecided();
    // Together with the decided mark this reports leaving without a purchase; the stage bits are
    // not touched, as no question is open.
    m_Result = -1;
}

void UPellCustomizeShopStrengthenCandidacyList::ToggleUnequippable()
{
    if (!(m_Flags & PELLSTRENGTHEN_UNEQUIPPABLE))
        return;
    _Sound(SE_TOGGLE);
    m_Flags ^= PELLSTRENGTHEN_SHOW_ALL;
    if (auto* Signal = _ModeWindow<UPellCustomizeShopStrengthenKeySignal>(
            &UPellCustomizeShopStrengthen::m_KeySignalWindowId))
        Signal->SetHideState((m_Flags & PELLSTRENGTHEN_SHOW_ALL) ? 1 : 0);
    RefreshRows();
}

void UPellCustomizeShopStrengthenCandidacyList::ReadKeys()
{
    const FListKeys Keys{PlayerInput};
    if (_StepKeys(*this, Keys, int32(m_ShownRows.size()), PELLSTRENGTHEN_CANDIDACY_PAGE_ROWS))
        return;
    if (Keys.Trg(KEY_DECIDE))
        Decide();
    else if (Keys.Trg(KEY_CANCEL))
        Cancel();
    else if (Keys.Trg(KEY_TOGGLE))
        ToggleUnequippable();
}

// Handles the answer to the strengthen question. Any value but 0 or 1 means none has been given
// yet, and the call changes nothing, so it can run each tick.
void UPellCustomizeShopStrengthenCandidacyList::CheckConfirm()
{
    UPellCustomizeShop* Shop = _Shop();
    UPellShopTalkSelectWindow* Select = Shop ? Shop->GetTalkSelectWindow() : nullptr;
    const int32 Answer = Select ? Select->GetDecidedValue() : -1;
    const FPellStrengthenCandidate* Candidate = GetCursorCandidate();
    if (Answer == 0 && Candidate)
    {
        // Starts at -1, so a call that writes no result does not read as success, which is 0.
        int32 Done = -1;
        GImproExe.Call(Done, Candidate->ListRow);
        const uint8* Common = PellSheet_FindRow(QuorPlanSheet::t_party_common, 0, COMMON_BYTES);
        // Read after the script has run, and only used when it reported 0. The value is later
        // handed to the party menu as the entry to equip; -1 means there is none to offer.
        m_NewEntry = Done == 0 && Common ? _ReadInt(Common, 12) : -1;
        if (m_NewEntry != -1)
        {
            // Asks the second question in the same window, this time with the cursor on yes. The
            // flash ends, but the mask and the decided mark stay for it.
            _Ask(0);
            _Say(LINE_EQUIP_NOW);
            // Swaps the stage bits in one step, so the next tick reads the answer through
            // CheckEquipAsk and not through this method again.
            m_Flags = (m_Flags & ~PELLSTRENGTHEN_CONFIRM) | PELLSTRENGTHEN_EQUIP_ASK;
        }
        else
        {
            // No entry to equip, so the equip question is left out and the list finishes here with
            // result 0.
            m_Flags &= ~PELLSTRENGTHEN_CONFIRM;
            m_Result = 0;
            _EndQuestion();
            _SetStepFlag(STEP_STRENGTHENED, true);
        }
        // Shop cannot be null in this branch: an answer of 0 comes only from a select window
        // obtained through it.
        Shop->SetConfirmFlash(false);
        // What was used, without reading the stock again.
        FPellStrengthenCandidate& Used = m_ShownRows[size_t(Cursor)];
        // Five held and three needed leaves two. Only the shown copy is lowered; m_AllCandidates
        // keeps the counts read by ListUp until the next ListUp.
        for (FPellStrengthenMaterial& Material : Used.Materials)
            Material.Held -= Material.Count;
        if (auto* Need = _ModeWindow<UPellCustomizeShopStrengthenNeedItemList>(
                &UPellCustomizeShopStrengthen::m_NeedItemListWindowId))
            Need->StoreItem(Used);
    }
    else if (Answer == 1)
    {
        // Takes back what Decide set up: stage bit, decided mark, question, mask, pointer and
        // flash, and the keeper returns to the row's own line. The cursor has not moved, so the
        // player goes on from the same candidate.
        m_Flags &= ~PELLSTRENGTHEN_CONFIRM;
        ClearDecided();
        m_Result = -2;
        _EndQuestion();
        SetPointerVisible(true);
        if (Shop)
            Shop->SetConfirmFlash(false);
        SayCursorLine();
    }
}

void UPellCustomizeShopStrengthenCandidacyList::CheckEquipAsk()
{
    UPellCustomizeShop* Shop = _Shop();
    UPellShopTalkSelectWindow* Select = Shop ? Shop->GetTalkSelectWindow() : nullptr;
    const int32 Answer = Select ? Select->GetDecidedValue() : -1;
    if (Answer == 0)
    {
        // Yes clears the screen for the party menu: this list, the mode's other windows, the
        // keeper's windows, the help and the question all go.
        Hide();
        if (UPellCustomizeShopStrengthen* Mode = _Mode())
            for (int32 Id : {Mode->m_EquipInfoWindowId, Mode->m_NeedItemListWindowId, Mode->m_TitleWindowId,
                             Mode->m_KeySignalWindowId})
                if (UPellWindow* Window = _Window<UPellWindow>(Id))
                    Window->Hide();
        _ShowKeeperWindows(false);
        // Hands over to CheckPartyMenu, which waits for the party menu to close and then finishes
        // the list.
        m_Flags = (m_Flags & ~PELLSTRENGTHEN_EQUIP_ASK) | PELLSTRENGTHEN_PARTY;
        if (UPellHelpMenu* Help = _Help())
            Help->HideCurrentHelp();
        _EndQuestion();
        if (auto* Party = _Party())
            Party->SetDirectEquipOpen(1, m_NewEntry);
    }
    else if (Answer == 1)
    {
        // No ends the list with result 0 as well, because the strengthening itself is already
        // done; only the equipping is skipped.
        m_Flags &= ~PELLSTRENGTHEN_EQUIP_ASK;
        m_Result = 0;
        _EndQuestion();
        _SetStepFlag(STEP_STRENGTHENED, true);
        SayCursorLine();
    }
}

void UPellCustomizeShopStrengthenCandidacyList::CheckPartyMenu()
{
    const auto* Party = _Party();
    // Waits as long as the party menu is open. Without a party menu there is nothing to wait for,
    // and the stage ends at once.
    if (Party && Party->IsOpen())
        return;
    // Brings back only the keeper's windows and the help. This list and the mode's windows hidden
    // in CheckEquipAsk stay hidden, and result 0 reports that the list is finished.
    _ShowKeeperWindows(true);
    if (UPellHelpMenu* Help = _Help())
        Help->SetDisplayFlag(1);
    m_Flags &= ~PELLSTRENGTHEN_PARTY;
    m_Result = 0;
    _SetStepFlag(STEP_STRENGTHENED, true);
}

float UPellCustomizeShopStrengthenCandidacyList::RowHeight()
{
    const UUIObject* List = FindChildWidget(C_LIST);
    return List ? List->Size.Y : 0.0f;
}

void UPellCustomizeShopStrengthenCandidacyList::Tick(float DeltaSeconds)
{
    UPellSelectWindow::Tick(DeltaSeconds);
    UPellCustomizeShop* Shop = _Shop();
    if (Shop && IsOpen())
    {
        if (State == PELLWINDOW_OPEN && !IsDecided() && !_HelpBusy())
            ReadKeys();
        m_ScrollTarget = -float(m_TopRow) * RowHeight();
        m_ScrollOffset += (m_ScrollTarget - m_ScrollOffset) * SCROLL_EASE;
        // The else keeps the two questions in separate ticks, so the yes that bought the item is
        // not also tested as the answer to the equip question just opened.
        if (m_Flags & PELLSTRENGTHEN_CONFIRM)
            CheckConfirm();
        else if (m_Flags & PELLSTRENGTHEN_EQUIP_ASK)
            CheckEquipAsk();
        // A separate test, so the tick that answers yes goes on into CheckPartyMenu. That is why
        // CheckEquipAsk opens the party menu itself: were it opened later, this check would find
        // it closed and end the stage.
        if (m_Flags & PELLSTRENGTHEN_PARTY)
            CheckPartyMenu();
        UPellSubMenuMask* Mask = Shop->GetMaskWindow();
        UPellShopTalkSelectWindow* Select = Shop->GetTalkSelectWindow();
        if (Mask && Select && Select->IsActive())
        {
            // Uses the row on the page without the scroll offset, so the mask keeps its place over
            // the chosen row even while the list is still easing.
            const FPellPanelCell Cell = PellPanel_GetCell(*this, C_LIST, C_ROOT, C_LIST, 0, m_PageRow);
            Mask->SetOffset(Cell.At.X, Cell.At.Y);
        }
    }
    if (State == PELLWINDOW_CLOSED)
        OnRemove();
}

void UPellCustomizeShopStrengthenCandidacyList::Draw(FCanvas* Canvas)
{
    UPellSelectWindow::Draw(Canvas);
    if (!_Shop() || !IsActive())
        return;
    const FLinearColor CursorColour = _DrawRows(
        *this, Canvas, m_ShownRows, C_LIST, C_ROOT, C_BAR, 5, 7, m_TopRow, m_ScrollOffset, RowHeight(),
        [this](const FPellStrengthenCandidate& Candidate) { return !IsAffordable(Candidate); },
        [&](int32 I, const FPellStrengthenCandidate& Candidate, const FLinearColor& Row, const auto& Cell)
        {
            // Reached only while the cursor row is visible, since _DrawRows skips rows whose alpha
            // is 0.
            if (I == Cursor)
            {
                // The confirmation's flash sits over the cursor row.
                const FPellPanelCell Flash = Cell(C_FLASH);
                UPellCustomizeShop* Shop = _Shop();
                if (Flash.Element && Shop && Shop->m_FlashEffect)
                {
                    const UPellUIVFX* Vfx = Cast<UPellUIVFX>(Flash.Element);
                    // The effect is placed by its centre, so half the element's size is added: an
                    // element at 100 and 60 wide puts it at 130. It takes the window's colour, not
                    // the row's, so neither the fade nor the dimming affects it, and its scale is
                    // 1 unless the element is a UPellUIVFX.
                    PellBattle_PlaceScreenEffect(
                        Shop->m_FlashEffect, Flash.At.X + Flash.Element->Size.X * 0.5f,
                        Flash.At.Y + Flash.Element->Size.Y * 0.5f, Color, Vfx ? Vfx->m_Scale : 1.0f);
                }
            }
            if (Candidate.Icon)
            {
                const FPellPanelCell C = Cell(C_ICON);
                PellPanel_DrawImageAt(Canvas, C.Element, C.At, Row, Candidate.Icon);
            }
            const FPellPanelCell Name = Cell(C_NAME);
            PellPanel_DrawTextAt(Canvas, Name.Element, Name.At, Row, &Candidate.Name);
            const FPellPanelCell Cost = Cell(C_COST);
            PellPanel_DrawNumberAt(Canvas, Cost.Element, Cost.At, Candidate.Cost, Row);
            const FPellPanelCell Sign = Cell(C_MONEY_SIGN);
            PellPanel_DrawImageAt(Canvas, Sign.Element, Sign.At, Row);
        });
    if (m_ShownRows.empty())
        PellPanel_DrawLabel(*this, Canvas, C_EMPTY, C_ROOT);
    // Drawn after the rows, so the two plates lie over them wherever they overlap.
    PellPanel_DrawImage(*this, Canvas, C_PLATE_A, C_ROOT);
    PellPanel_DrawImage(*this, Canvas, C_PLATE_B, C_ROOT);
    _FollowCursor(*this, m_Cursor, C_LIST, C_ROOT, C_ANCHOR, m_ScrollOffset, CursorColour);
    DrawScrollBar(Canvas, C_ROOT, C_LIST, int32(m_ShownRows.size()), PELLSTRENGTHEN_CANDIDACY_PAGE_ROWS,
                  m_TopRow, m_ScrollOffset, 0.0f, 0.0f);
}
