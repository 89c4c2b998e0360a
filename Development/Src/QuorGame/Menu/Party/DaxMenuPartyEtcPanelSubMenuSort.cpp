/*
 * Runs a pop-up list of sort keys. The opener's SetRowCount and SetRowKey calls rebuild the list
 * of offered keys and set a change bit; the next Draw that has rows turns those keys into message
 * texts and draws the frame, the rows and the cursor. The cursor has no field of its own: it is
 * the party manager's SortResult, which holds a row while the player chooses and a sort key or -1
 * once Answer has run. Tick moves that cursor, sends the help text and calls Answer, which also
 * closes the submenu.
 */
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyEtcPanelSubMenuSort.h"

#include "Development/Src/QuorGame/Menu/Info/DaxMenuInfo.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuParty.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyEtcPanelSubMenuSortBg.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyPanel.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellUIList.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"
#include "Platform/Core/Log.h"
#include "Platform/Engine/UIScene.h"

#include <algorithm>

IMPLEMENT_CLASS(UDaxMenuPartyEtcPanelSubMenuSort)

namespace
{
// Widgets of the sort scene.
constexpr int32 ROOT = 184, FRAME_BOTTOM = 185, FRAME_MIDDLE = 186, FRAME_TOP = 187, FRAME_EXTRA = 248;
constexpr int32 LIST = 189, BAR = 191, ROW_TEXT = 193, CURSOR_POINT = 86;

// Row label ("word_menu_command") and help label ("msg_active_help") of
// every key. Key 13's row ends in "num" but its help in "held"; keys 22
// and 23 are "hpmax"/"apmax" as rows but "maxhp"/"maxap" as help.
constexpr FDaxPartySortLabels GLabels[DAXPARTYSORT_KEY_COUNT] = {
    {TEXT("unit_sort_default"), TEXT("rsort_default")},
    {TEXT("unit_sort_hp"), TEXT("rsort_hp")},
    {TEXT("unit_sort_ap"), TEXT("rsort_ap")},
    {TEXT("unit_sort_initap"), TEXT("rsort_initap")},
    {TEXT("unit_sort_atk"), TEXT("rsort_atk")},
    {TEXT("unit_sort_mys"), TEXT("rsort_mys")},
    {TEXT("unit_sort_def"), TEXT("rsort_def")},
    {TEXT("unit_sort_mdef"), TEXT("rsort_mdef")},
    {TEXT("unit_sort_str"), TEXT("rsort_str")},
    {TEXT("unit_sort_int"), TEXT("rsort_int")},
    {TEXT("unit_sort_spd"), TEXT("rsort_spd")},
    {TEXT("unit_sort_employ_price"), TEXT("rsort_employ_price")},
    {TEXT("item_sort_cmd_default"), TEXT("isort_default")},
    {TEXT("item_sort_cmd_num"), TEXT("isort_held")},
    {TEXT("item_sort_cmd_level"), TEXT("isort_level")},
    {TEXT("item_sort_cmd_size"), TEXT("isort_size")},
    {TEXT("item_sort_cmd_atk"), TEXT("isort_atk")},
    {TEXT("item_sort_cmd_mys"), TEXT("isort_mys")},
    {TEXT("item_sort_cmd_def"), TEXT("isort_def")},
    {TEXT("item_sort_cmd_mdef"), TEXT("isort_mdef")},
    {TEXT("item_sort_cmd_eva"), TEXT("isort_eva")},
    {TEXT("item_sort_cmd_meva"), TEXT("isort_meva")},
    {TEXT("item_sort_cmd_hpmax"), TEXT("isort_maxhp")},
    {TEXT("item_sort_cmd_apmax"), TEXT("isort_maxap")},
    {TEXT("item_sort_cmd_initap"), TEXT("isort_initap")},
    {TEXT("item_sort_cmd_str"), TEXT("isort_str")},
    {TEXT("item_sort_cmd_int"), TEXT("isort_int")},
    {TEXT("item_sort_cmd_spd"), TEXT("isort_spd")},
    {TEXT("item_sort_cmd_sell_price"), TEXT("isort_sell_price")},
    {TEXT("item_sort_cmd_scrapping_price"), TEXT("isort_scrapping_price")},
    {TEXT("item_sort_cmd_buy_price"), TEXT("isort_buy_price")},
    {TEXT("item_sort_cmd_create_price"), TEXT("isort_create_price")},
};

// Indexed by layer type minus PELLWINDOW_LAYER_START, so the names must stay in the order start,
// main, end.
const TCHAR* const GLayerNames[] = {TEXT("sort_Panel_start"), TEXT("sort_Panel"), TEXT("sort_Panel_end")};

// Guards the label table: a key has to pass here before it may index GLabels.
bool IsKey(int32 Key)
{
    return Key >= 0 && Key < DAXPARTYSORT_KEY_COUNT;
}

// The cell difference of an element between row 0 and row Row of the list.
FVector2D CellShift(UPellUIList* List, int32 Element, int32 Row)
{
    // Without the list there is no row pitch, so each row falls on the place of row 0.
    if (!List)
        return FVector2D(0.0f, 0.0f);
    // Taking the difference cancels the list's own origin. With cells 28 apart, row 3 gives (0,
    // 84) and row 0 gives (0, 0).
    const FVector2D At = List->GetCellPosition(Element, 0, Row);
    const FVector2D First = List->GetCellPosition(Element, 0, 0);
    return FVector2D(At.X - First.X, At.Y - First.Y);
}
} // namespace

// The pointer leads into the constant table, so it stays valid for the whole run and the caller
// frees nothing.
const FDaxPartySortLabels* DaxPartySort_Labels(int32 Key)
{
    return IsKey(Key) ? &GLabels[Key] : nullptr;
}

void UDaxMenuPartyEtcPanelSubMenuSort::Init()
{
    // A repeated Init must stop here, as the lines below would drop the rows an opener has already
    // set.
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UDaxMenuPartyScreenCtrl::Init();
    SetRemoveOnCloseAll(false);
    SetLayer(10);
    // The submenu draws its own widgets: they are looked up in its scene.
    UIScene = Scene;
    RowCount = 0;
    KeyList.clear();
    KeyList.shrink_to_fit();
    Offered.clear();
    // Draw returns before it looks at this bit while no row is offered, so the bit waits for the
    // first rows.
    ChangeFlags |= DAXPARTYSORT_ROWS_CHANGED;
}

void UDaxMenuPartyEtcPanelSubMenuSort::CreatePanels()
{
    // Opening, the input and the running bit (the frame has no panel slots).
    UDaxMenuPartyScreenCtrl::CreatePanels();
    UPellWindowManager* Windows = UPellWindowManager::GetInstance();
    // An id above 0 means the background already exists, so a repeated call makes no second one.
    // Close puts the id back to -1, which lets a later opening create it again.
    if (Windows && BgPanelId <= 0)
    {
        // Just the id is kept. The window is looked up by it at each use, so no pointer can
        // outlive the background.
        BgPanelId = Windows->CreateWindow(UDaxMenuPartyEtcPanelSubMenuSortBg::StaticClass());
        if (auto* Bg = Windows->FindWindow<UDaxMenuPartyEtcPanelSubMenuSortBg>(BgPanelId))
            Bg->StartPanel();
    }
    SetColor(1.0f, 1.0f, 1.0f, 1.0f);
    if (Scene)
        for (int32 Type : {PELLWINDOW_LAYER_START, PELLWINDOW_LAYER_MAIN, PELLWINDOW_LAYER_END})
            if (auto* Animation = Cast<UPellUIAnimPanel>(
                    Scene->FindChildByName(FName(GLayerNames[Type - PELLWINDOW_LAYER_START]))))
                BindLayer(Type, Animation);
    // Makes the first running Tick send the help of the starting row, although no key has moved
    // the cursor yet.
    bRefresh = true;
}

void UDaxMenuPartyEtcPanelSubMenuSort::Close()
{
    // The id is reset after the background is closed, so a second Close does not look for it
    // again.
    if (BgPanelId > 0)
    {
        if (UPellWindowManager* Windows = UPellWindowManager::GetInstance())
            if (UPellWindow* Bg = Windows->FindWindow(BgPanelId))
                Bg->Close();
        BgPanelId = -1;
    }
    // Tick sends no help in the closing state, so the submenu does not refill the line it empties
    // here.
    if (UPellMenuManager* Menus = UPellMenuManager::GetInstance())
        Menus->ClearInfoMessage0();
    UDaxMenuPartyScreenCtrl::Close();
}

// A negative number mutes its event, because PlaySound skips it; all four start at -1.
void UDaxMenuPartyEtcPanelSubMenuSort::SetSounds(int32 Decide, int32 Cancel, int32 Up, int32 Down)
{
    Sounds[DAXPARTYSORT_SE_DECIDE] = Decide;
    Sounds[DAXPARTYSORT_SE_CANCEL] = Cancel;
    Sounds[DAXPARTYSORT_SE_UP] = Up;
    Sounds[DAXPARTYSORT_SE_DOWN] = Down;
}

void UDaxMenuPartyEtcPanelSubMenuSort::SetRowCount(int32 Count)
{
    // RebuildOffered casts the count to size_t, where -1 would become huge and offer the whole key
    // list, so negative counts become 0 here.
    RowCount = Count > 0 ? Count : 0;
    ChangeFlags |= DAXPARTYSORT_ROWS_CHANGED;
    RebuildOffered();
}

void UDaxMenuPartyEtcPanelSubMenuSort::SetRowKey(int32 Row, int32 Key)
{
    // A negative row cannot index the list, and the cast below would turn it into a huge size.
    // Nothing is changed in this case.
    if (Row < 0)
    {
        GLog->Logf(NAME_Warning, TEXT("Sort submenu: row %d has no place; key %d not offered"), Row, Key);
        return;
    }
    // There is no return here: the bad key still takes its row as DAXPARTYSORT_NO_KEY, so a key
    // set there earlier does not stay on offer.
    if (!IsKey(Key))
        GLog->Logf(NAME_Warning, TEXT("Sort submenu: key %d of row %d is not a sort key (0-31); not offered"), Key,
                   Row);
    // Setting row 4 of an empty list makes five entries. Rows 0 to 3 then hold 0, which is a valid
    // key, so they are offered as key 0 until they are set.
    if (KeyList.size() <= size_t(Row))
        KeyList.resize(size_t(Row) + 1, 0);
    KeyList[size_t(Row)] = IsKey(Key) ? uint8(Key) : DAXPARTYSORT_NO_KEY;
    ChangeFlags |= DAXPARTYSORT_ROWS_CHANGED;
    RebuildOffered();
}

// A row whose key was refused answers DAXPARTYSORT_NO_KEY (255), not 0.
int32 UDaxMenuPartyEtcPanelSubMenuSort::GetRowKey(int32 Row) const
{
    return Row >= 0 && size_t(Row) < KeyList.size() ? KeyList[size_t(Row)] : 0;
}

// Refused rows close up instead of leaving a gap: keys {12, 0xFF, 14} with a row count of 3 give
// {12, 14}. Cursor, texts and drawing therefore count rows in Offered, whose indexes can differ
// from those of KeyList.
void UDaxMenuPartyEtcPanelSubMenuSort::RebuildOffered()
{
    // A row count beyond the key list stops at its end.
    const size_t Rows = std::min(size_t(RowCount), KeyList.size());
    Offered.clear();
    for (size_t Row = 0; Row < Rows; ++Row)
        if (KeyList[Row] != DAXPARTYSORT_NO_KEY)
            Offered.push_back(KeyList[Row]);
}

// Which is used as an index unchecked, so it has to be one of the DAXPARTYSORT_SE_ values 0 to 3.
void UDaxMenuPartyEtcPanelSubMenuSort::PlaySound(int32 Which) const
{
    if (Sounds[Which] >= 0)
        PlaySystemSound(Sounds[Which]);
}

bool UDaxMenuPartyEtcPanelSubMenuSort::Answer(int32 Key)
{
    // Tested before anything is written, so a refused key leaves the submenu open and the cursor
    // where it was.
    if (Key != -1 && !IsKey(Key))
    {
        GLog->Logf(NAME_Warning, TEXT("Sort submenu: %d is neither a sort key (0-31) nor a cancel (-1)"), Key);
        return false;
    }
    UDaxMenuParty* Party = DaxMenuParty_Get();
    if (!Party)
        return false;
    // From here the field means a key and no longer a row: choosing row 1 of keys {12, 14, 15}
    // changes it from 1 to 14.
    Party->SortResult = Key;
    if (Party->SortMenuId > 0)
    {
        if (UPellWindowManager* Windows = UPellWindowManager::GetInstance())
            if (UPellWindow* Window = Windows->FindWindow(Party->SortMenuId))
                Window->Close();
        // Reset even when no window was found under the id, so the manager keeps no id of a window
        // that is gone.
        Party->SortMenuId = -1;
    }
    return true;
}

void UDaxMenuPartyEtcPanelSubMenuSort::ShowHelp(int32 Row) const
{
    UPellMenuManager* Menus = UPellMenuManager::GetInstance();
    if (!Menus || Row < 0 || Row >= GetOfferedCount())
        return;
    // A key without its help row empties the line rather than keep another's.
    FPellCodes Text;
    if (!PellWindow_FindSheetText(QuorPlanSheet::msg_active_help, FString(GLabels[Offered[size_t(Row)]].Help), Text))
        Text.clear();
    Menus->SetInfoMessage0(PellMessageManager::ToPlainText(Text), 0.0f);
}

void UDaxMenuPartyEtcPanelSubMenuSort::Tick(float DeltaSeconds)
{
    // Called on UPellSelectWindow by name, so the step of the direct base class is passed over. It
    // runs first, and the state read below is the one it leaves.
    UPellSelectWindow::Tick(DeltaSeconds);
    if (GetState() == PELLWINDOW_CLOSED)
    {
        // The scene is kept through the closing state, which still draws. UIScene is dropped with
        // it so that no later widget lookup reaches a closed scene.
        PellWindow_CloseScene(Scene);
        UIScene = nullptr;
        return;
    }
    const int32 Rows = GetOfferedCount();
    UDaxMenuParty* Party = DaxMenuParty_Get();
    if (!Party || !IsRunning() || Rows < 1)
        return;
    // A reference, so each cursor step below writes straight into the manager's field.
    int32& Row = Party->SortResult;
    // The rows may have shrunk since the last tick. The return above guarantees at least one row,
    // without which the upper bound would be -1 and std::clamp undefined.
    Row = std::clamp(Row, 0, Rows - 1);
    const bool bUp = IsVKeyTrg(PELLKEY_UP) || IsVKeyRpt(PELLKEY_UP);
    if (IsVKeyTrg(PELLKEY_DECIDE))
    {
        PlaySound(DAXPARTYSORT_SE_DECIDE);
        // Row refers to the field Answer writes, so after this call it reads as the chosen key,
        // not as a row.
        Answer(Offered[size_t(Row)]);
    }
    else if (IsVKeyTrg(PELLKEY_CANCEL))
    {
        PlaySound(DAXPARTYSORT_SE_CANCEL);
        Answer(-1);
        return;
    }
    else if (bUp)
    {
        // Wrapping from the top needs IsVKeyTrg. With three rows, a trigger at row 0 goes to row
        // 2, while a repeat alone stays at 0 without a sound.
        if (Rows > 1 && (Row > 0 || IsVKeyTrg(PELLKEY_UP)))
        {
            PlaySound(DAXPARTYSORT_SE_UP);
            Row = Row > 0 ? Row - 1 : Rows - 1;
            bRefresh = true;
        }
    }
    else if (IsVKeyTrg(PELLKEY_DOWN) || IsVKeyRpt(PELLKEY_DOWN))
    {
        // The same rule at the bottom: of three rows, row 2 goes to 0 on a trigger and holds on a
        // repeat.
        if (Rows > 1 && (Row < Rows - 1 || IsVKeyTrg(PELLKEY_DOWN)))
        {
            PlaySound(DAXPARTYSORT_SE_DOWN);
            Row = Row < Rows - 1 ? Row + 1 : 0;
            bRefresh = true;
        }
    }
    if (!bRefresh || GetState() == PELLWINDOW_CLOSING)
        return;
    bRefresh = false;
    ShowHelp(Row);
}

void UDaxMenuPartyEtcPanelSubMenuSort::RebuildRowTexts()
{
    ChangeFlags &= ~DAXPARTYSORT_ROWS_CHANGED;
    const int32 Rows = GetOfferedCount();
    const bool bBox = Cast<UPellUITextBox>(FindChildWidget(ROW_TEXT)) != nullptr;
    const FPellCodes Unknown = DaxPartyPanel_LabelText(2, TEXT("unknown"));
    PellMessageManager& Messages = PellMessageManager::Get();
    for (int32 Row = 0; Row < Rows; ++Row)
    {
        // Text records are reused between rebuilds; a row gets a new one just when its record is
        // absent or has lost its handle.
        const bool bMissing = size_t(Row) >= OwnedTexts.size() || OwnedTexts[size_t(Row)].Handle <= 0;
        // The size test matters when an earlier row got no record: with none stored, row 1 would
        // receive index 0 and then write to a record 1 that does not exist.
        if (bMissing && bBox && size_t(Row) <= OwnedTexts.size())
        {
            const int32 Index = PellMenuScreen_AddWidgetText(*this, ROW_TEXT, &Unknown);
            // New records arrive at the end, so the index differs from the row when a dead record
            // already sits there. Of five records with number 2 dead, the new one comes as 5, is
            // copied to 2 and dropped from the end, so one handle keeps one record.
            if (Index >= 0 && size_t(Index) != size_t(Row))
            {
                // A record of this row that lost its text takes the new one.
                OwnedTexts[size_t(Row)] = OwnedTexts[size_t(Index)];
                OwnedTexts.pop_back();
            }
            if (Index >= 0 && OwnedTexts[size_t(Row)].Handle > 0)
                Messages.SetTextSkip(OwnedTexts[size_t(Row)].Handle, 1);
        }
        // Records past the last offered row keep their old text; DrawRows stops at the offered
        // count and does not reach them.
        if (size_t(Row) < OwnedTexts.size() && OwnedTexts[size_t(Row)].Handle > 0)
            Messages.SetTextString(OwnedTexts[size_t(Row)].Handle,
                                   DaxPartyPanel_LabelText(0, GLabels[Offered[size_t(Row)]].Row));
    }
    // New rows start at the top.
    if (UDaxMenuParty* Party = DaxMenuParty_Get())
        Party->SortResult = 0;
}

// A missing list or middle image leaves the struct's defaults, pitch 28 and height 240, in use.
FDaxPartySortFrame UDaxMenuPartyEtcPanelSubMenuSort::GetFrameLayout(int32 Rows)
{
    FDaxPartySortFrame Out;
    if (auto* List = Cast<UPellUIList>(FindChildWidget(LIST)))
        Out.Pitch = List->GetCellPosition(BAR, 0, 1).Y - List->GetCellPosition(BAR, 0, 0).Y;
    if (const UUIObject* Middle = FindChildWidget(FRAME_MIDDLE))
        Out.AuthoredHeight = Middle->Size.Y;
    // With the defaults, 10 rows give 10 x 28 - 16 = 264, a stretch of 1.1 and an extra of 24. Two
    // rows give 40, and the extra of -200 moves the bottom up.
    Out.Length = float(Rows) * Out.Pitch - 16.0f;
    Out.Stretch = Out.AuthoredHeight != 0.0f ? Out.Length / Out.AuthoredHeight : 0.0f;
    Out.Extra = Out.Length - Out.AuthoredHeight;
    return Out;
}

void UDaxMenuPartyEtcPanelSubMenuSort::DrawFrame(FCanvas* Canvas, int32 Rows)
{
    const FDaxPartySortFrame Layout = GetFrameLayout(Rows);
    const FLinearColor White(1.0f, 1.0f, 1.0f, 1.0f);
    const auto DrawPart = [&](int32 Id, float HeightFactor, float Down)
    {
        FPellMenuWidgetDraw Draw;
        // A part that cannot be prepared is left out; the other parts are still drawn.
        if (!PellMenuScreen_PrepareWidget(*this, Id, ROOT, White, Draw))
            return;
        Draw.X += DAXPARTYSORT_SHIFT_X;
        Draw.Y += DAXPARTYSORT_SHIFT_Y + Down;
        Draw.Height *= HeightFactor;
        PellMenuScreen_DrawPreparedWidget(Canvas, Draw);
    };
    DrawPart(FRAME_TOP, 1.0f, 0.0f);
    // The middle alone is stretched, and the bottom moves by the height it gains or loses, so the
    // two stay joined.
    DrawPart(FRAME_MIDDLE, Layout.Stretch, 0.0f);
    DrawPart(FRAME_BOTTOM, 1.0f, Layout.Extra);
    DrawPart(FRAME_EXTRA, 1.0f, 0.0f);
}

void UDaxMenuPartyEtcPanelSubMenuSort::DrawRows(FCanvas* Canvas, int32 Cursor)
{
    auto* List = Cast<UPellUIList>(FindChildWidget(LIST));
    const FLinearColor White(1.0f, 1.0f, 1.0f, 1.0f);
    const int32 Rows = GetOfferedCount();
    for (int32 Row = 0; Row < Rows; ++Row)
    {
        // The bar is drawn before the text of its row, so the label lies on top of it.
        if (Row == Cursor)
        {
            FPellMenuWidgetDraw Bar;
            if (PellMenuScreen_PrepareWidget(*this, BAR, ROOT, White, Bar))
            {
                const FVector2D Shift = CellShift(List, BAR, Row);
                Bar.X += DAXPARTYSORT_SHIFT_X + Shift.X;
                Bar.Y += DAXPARTYSORT_SHIFT_Y + Shift.Y;
                PellMenuScreen_DrawPreparedWidget(Canvas, Bar);
            }
        }
        // A row without a text stays blank. The rows after it keep their places, since the shift
        // comes from the row number.
        if (size_t(Row) >= OwnedTexts.size() || OwnedTexts[size_t(Row)].Handle <= 0)
            continue;
        // Value2 goes in as the element, so the text is shifted by its own cells and not by those
        // of the bar.
        const FVector2D Shift = CellShift(List, OwnedTexts[size_t(Row)].Value2, Row);
        PellMenuScreen_DrawTextEntry(*this, Canvas, Row, ROOT, DAXPARTYSORT_SHIFT_X + Shift.X,
                                     DAXPARTYSORT_SHIFT_Y + Shift.Y);
    }
}

void UDaxMenuPartyEtcPanelSubMenuSort::PlaceCursor(int32 Cursor)
{
    // The anchor widget has no offset values of its own: its place is the point.
    const UUIObject* Point = Cast<UPellUIAnimPanel>(FindChildWidget(CURSOR_POINT));
    auto* List = Cast<UPellUIList>(FindChildWidget(LIST));
    UDaxMenuInfo* Info = PellMenu_GetMenuInfo();
    // If one of the three is missing, the shared cursor stays where it was last put.
    if (!Point || !List || !Info)
        return;
    const FVector2D At = PellMenuScreen_WidgetPlace(*this, Point, ROOT);
    const FVector2D Shift = CellShift(List, CURSOR_POINT, Cursor);
    // For row 2 with cells 28 apart, 56 + 250 = 306 is added to the anchor's Y.
    Info->ShowCursorAt(At.X + Shift.X + DAXPARTYSORT_SHIFT_X, At.Y + Shift.Y + DAXPARTYSORT_SHIFT_Y);
}

void UDaxMenuPartyEtcPanelSubMenuSort::Draw(FCanvas* Canvas)
{
    if (!IsVisible() || !Canvas)
        return;
    const int32 Rows = GetOfferedCount();
    if (Rows <= 0)
        return;
    // Building the texts here instead of in SetRowKey means that filling nine rows costs one
    // rebuild, not nine.
    if (ChangeFlags & DAXPARTYSORT_ROWS_CHANGED)
        RebuildRowTexts();
    const UDaxMenuParty* Party = DaxMenuParty_Get();
    // Read after the rebuild, which sets SortResult back to 0.
    const int32 Cursor = Party ? Party->SortResult : 0;
    DrawFrame(Canvas, Rows);
    DrawRows(Canvas, Cursor);
    // After Answer the field holds a key or -1 while the submenu may still be drawn, so both the
    // state and the range are tested before it is taken as a row.
    if (GetState() == PELLWINDOW_OPEN && Cursor >= 0 && Cursor < Rows)
        PlaceCursor(Cursor);
}
