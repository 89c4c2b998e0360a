// The field reward window: its entries from the reward work row, opening,
// the list and OK-button cursor, the hand-over with its key-item stage and
// full-store question, closing.
#include "Development/Src/QuorGame/Window/Battle/PellRewardWindow.h"

#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleLaterWindows.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleStatusDisplay.h"
#include "Development/Src/QuorGame/Window/Battle/PellRewardConfirmDialog.h"
#include "Development/Src/QuorGame/Window/Battle/PellRewardItemList.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellHelpMenu.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellMenuData.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellMenuResources.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellSheetRows.h"
#include "Development/Src/QuorGame/Window/PellSystemMessageWindow.h"
#include "Development/Src/QuorGame/Window/PellUIList.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"
#include "Platform/Core/Log.h"
#include "Platform/Engine/Texture2D.h"
#include "Platform/Engine/UIScene.h"

#include <cstdlib>

IMPLEMENT_CLASS(UPellRewardWindow)

namespace
{
// Widgets of scene 8.
constexpr int32 W_START = 21;
constexpr int32 W_PANEL = 1; // the rest pose; positions are measured in it
constexpr int32 W_END = 0;
constexpr int32 W_LIST = 10;
constexpr int32 W_ITEM_TEXT = 17;
constexpr int32 W_MONEY_TEXT = 59;
const TCHAR* const ITEM_TEXT_CELL = TEXT("txb_reward_center_01");
const TCHAR* const MONEY_TEXT_CELL = TEXT("txb_reward_center_02");

constexpr uint8 FRAME_STYLE = 3;
constexpr int32 CURSOR_STYLE = 0;
constexpr int32 MONEY_ICON = 99;
constexpr int32 MENU_ENABLE_ENTRY = 1;
constexpr uint8 LAST_MODE = 3;

// Sounds.
constexpr int32 SE_OPEN = 25;
constexpr int32 SE_MOVE = 26;
constexpr int32 SE_HAND_OVER = 27;

// "t_field_reward_list_work" row 0.
constexpr int32 WORK_MONEY = 0;
constexpr int32 WORK_SLOT = 4; // slot k at 4 + 12 k: key, level, count (u8)
constexpr int32 WORK_SLOT_BYTES = 12;
// Counts only up to the last byte that is read, the count byte at offset 8 of the last slot: two
// slots would need 4 + 12 + 9 = 25 bytes, not 28.
constexpr int32 WORK_BYTES = WORK_SLOT + WORK_SLOT_BYTES * (PELLREWARDWINDOW_SLOTS - 1) + 9;

// "equipment_data", "equipment_category_size", "equipment_type".
constexpr int32 EQUIP_ICON = 16;
constexpr int32 EQUIP_FLAG = 32;
constexpr int32 EQUIP_CATEGORY_SIZE = 36;
constexpr int32 CATEGORY_TYPE = 4;
constexpr int32 TYPE_KIND_FIRST = 3; // bytes 3, 4, 5: weapon, shield, accessory

// What an entry takes from the row of each item sheet.
struct FItemSheet
{
    int32 Sheet;
    int32 WordSheet;
    // For equipment_data this value is replaced: AddEntry asks _EquipmentKind for the kind, as
    // that one sheet holds weapons, shields and accessories.
    uint8 Kind;
    int32 IconOffset;
    int32 FlagOffset;
    int32 MessageOffset; // -1: none
};
// Searched by the high half of a reward key; a sheet that has no entry here makes AddEntry refuse
// the key. Within each row of the table the flag has the largest offset, so AddEntry's size of
// FlagOffset + 1 covers the other fields too.
constexpr FItemSheet ITEM_SHEETS[] = {
    {QuorPlanSheet::equipment_data, QuorPlanSheet::word_equipment, PELLREWARDWINDOW_KIND_KEY, EQUIP_ICON,
     EQUIP_FLAG, -1},
    {QuorPlanSheet::item_daiji, QuorPlanSheet::word_item_daiji, PELLREWARDWINDOW_KIND_KEY, 8, 20, 4},
    {QuorPlanSheet::item_dougu, QuorPlanSheet::word_item_dougu, PELLREWARDWINDOW_KIND_TOOL, 6, 20, -1},
    {QuorPlanSheet::item_material, QuorPlanSheet::word_item_material, PELLREWARDWINDOW_KIND_MATERIAL, 6, 20,
     -1},
    {QuorPlanSheet::item_mons, QuorPlanSheet::word_item_mons, PELLREWARDWINDOW_KIND_MONSTER, 6, 20, -1},
};

FBattleFunctionRef GAddItem{"Script_FieldReward_AddItem", 3};
FBattleFunctionRef GAddMoney{"Script_FieldReward_AddMoney", 1};

int32 _ReadInt(const uint8* Row, int32 Offset)
{
    // Put together byte by byte, low byte first, so the offset needs no alignment. The casts to
    // uint32 keep a high byte of 0x80 or more from overflowing a signed shift; four 0xFF bytes
    // come out as -1, the mark of an empty reward slot.
    return int32(uint32(Row[Offset]) | uint32(Row[Offset + 1]) << 8 | uint32(Row[Offset + 2]) << 16 |
                 uint32(Row[Offset + 3]) << 24);
}

// The reward kind of an equipment row by its type; 0 when the type names none.
uint8 _EquipmentKind(const uint8* Equip)
{
    // Follows two links: the number at offset 36 of the equipment row names a category size row,
    // and the number at offset 4 of that one names a type row. If either row is missing, the piece
    // gets the key kind.
    const uint8* Size =
        PellSheet_FindRow(QuorPlanSheet::equipment_category_size,
                          PellSheet_ReadUShort(Equip, EQUIP_CATEGORY_SIZE), CATEGORY_TYPE + 2);
    const uint8* Type =
        Size ? PellSheet_FindRow(QuorPlanSheet::equipment_type, PellSheet_ReadUShort(Size, CATEGORY_TYPE),
                                 TYPE_KIND_FIRST + 3)
             : nullptr;
    if (!Type)
        return PELLREWARDWINDOW_KIND_KEY;
    // The first byte that is not zero decides. With bytes 0, 1, 0 the loop stops at I = 1 and
    // answers shield, which relies on the weapon, shield and accessory kinds being consecutive
    // numbers.
    for (int32 I = 0; I < 3; ++I)
        if (Type[TYPE_KIND_FIRST + I] != 0)
            return uint8(PELLREWARDWINDOW_KIND_WEAPON + I);
    return PELLREWARDWINDOW_KIND_KEY;
}

// Script_FieldReward_AddItem's answer; "invalid" when the party logic is not linked.
int32 _AddItem(int32 Key, int32 Count, int32 Level)
{
    int32 Result = PELLREWARDWINDOW_ADD_INVALID;
    if (!GAddItem.Call(Result, Key, Count, Level))
        warnf(TEXT("Reward window: the party logic has no Script_FieldReward_AddItem"));
    return Result;
}


// Windows are held by id and looked up when needed, because the manager may have removed them in
// the meantime; an unset id of -1 gives null.
template <class T> T* _Window(int32 Id)
{
    UPellWindowManager* Windows = UPellWindowManager::GetInstance();
    return Id < 0 || !Windows ? nullptr : Windows->FindWindow<T>(Id);
}

// Closes the window of the id (when it is still there) for the manager to
// remove once closed, and forgets the id.
void _CloseWindow(int32& Id)
{
    if (UPellWindow* Window = _Window<UPellWindow>(Id))
    {
        Window->SetFlag(PELLWINDOW_REMOVE_WHEN_CLOSED, true);
        Window->Close();
    }
    Id = -1;
}

void _SetFieldMessageFlags(int32 bOn)
{
    if (UPellMenuManager* Menus = UPellMenuManager::GetInstance())
    {
        if (IDaxMenuField* Field = Menus->GetFieldMenu())
        {
            Field->SetMessageFlag(false, bOn != 0);
            Field->SetMessageFlag(true, bOn != 0);
        }
    }
}
} // namespace

UPellRewardWindow::UPellRewardWindow()
{
    // Callers wait for the window to go: a closed one is removed.
    SetFlag(PELLWINDOW_REMOVE_WHEN_CLOSED, true);
    m_PendingEntry = FPellRewardEntry{};
}

void UPellRewardWindow::AddReferencedObjects(TArray<UObject*>& Out)
{
    UPellMessageWindow::AddReferencedObjects(Out);
    for (const FPellRewardIcon& Icon : m_IconTextures)
        if (Icon.Texture)
            Out.push_back(Icon.Texture);
    for (UObject* Object : {static_cast<UObject*>(m_Cursor), m_PlayerInput})
        if (Object)
            Out.push_back(Object);
}

void UPellRewardWindow::FinishDestroy()
{
    OnRemove();
    UPellMessageWindow::FinishDestroy();
}

void UPellRewardWindow::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UPellMessageWindow::Init();
    SetSkin(LoadTexture2D(TEXT("MENU_9000_00_INTER"), TEXT("me1v_window_plate02c")));
    FrameStyle = FRAME_STYLE;
    PellReward_EmptyIconTable(m_IconTextures);
    if (UPellMenuManager* Menus = UPellMenuManager::GetInstance())
        m_IconTable = Menus->Resources.GetMenuTable(EPellMenuTable::IconItem);
    PellReward_LoadIconTable(m_IconTable, TEXT("MENU_9100_00_INTER"), m_IconTextures);
    m_Cursor = ConstructObject<UPellCursor2D>(GetTransientPackage());
    m_Cursor->AddToRoot();
    m_Cursor->Create(CURSOR_STYLE);
}

// ---- Entries ----

UTexture2D* UPellRewardWindow::GetIconTexture(int32 IconId)
{
    for (const FPellRewardIcon& Icon : m_IconTextures)
        if (Icon.Number == IconId)
            return Icon.Texture;
    return nullptr;
}

// Splits the key into sheet (high half) and row (low half): 0x120005 would mean row 5 of sheet
// 0x12. Answers 1 only when a row was added to m_Rewards. Key items go to m_KeyItems and answer 0,
// as does an unknown key, so the caller compares the size of m_KeyItems to tell these two apart.
int32 UPellRewardWindow::AddEntry(int32 Key)
{
    const int32 Sheet = Key >> 16;
    const FItemSheet* Found = nullptr;
    for (const FItemSheet& S : ITEM_SHEETS)
        if (S.Sheet == Sheet)
            Found = &S;
    const uint8* Row =
        Found ? PellSheet_FindRow(Sheet, Key & 0xFFFF,
                                  Found->Sheet == QuorPlanSheet::equipment_data ? EQUIP_CATEGORY_SIZE + 2
                                                                                : Found->FlagOffset + 1)
              : nullptr;
    if (!Row)
        return 0;
    FPellRewardEntry Entry;
    Entry.m_GlobalKey = Key;
    Entry.m_Name = PellBattle_WordText(Found->WordSheet, PellSheet_ReadShort(Row, 0));
    Entry.m_IconId = PellSheet_ReadUShort(Row, Found->IconOffset);
    Entry.m_Flag = Row[Found->FlagOffset] & 1u;
    if (Found->Sheet == QuorPlanSheet::item_daiji)
    {
        Entry.m_Kind = PELLREWARDWINDOW_KIND_KEY;
        Entry.m_MessageRow = PellSheet_ReadShort(Row, Found->MessageOffset);
        m_KeyItems.push_back(std::move(Entry));
        return 0;
    }
    Entry.m_Kind = Found->Sheet == QuorPlanSheet::equipment_data ? _EquipmentKind(Row) : Found->Kind;
    m_Rewards.push_back(std::move(Entry));
    return 1;
}

void UPellRewardWindow::CreateRowText(FPellRewardEntry& Entry, const TCHAR* Child, int32 Template)
{
    auto* List = Cast<UPellUIList>(FindChildWidget(W_LIST));
    // m_TextRow runs in step with m_Rewards, as each entry put there gets its text at once, so row
    // k of the list widget shows entry k. Without the list widget the text lands at the window's
    // own corner.
    const FVector2D At = FVector2D(X, Y) + (List ? List->GetPositionSumTo(FindChildWidget(W_PANEL)) +
                                                       List->GetCellOffsetByName(FName(Child), 0, m_TextRow)
                                                 : FVector2D(0.0f, 0.0f));
    ++m_TextRow;
    Entry.m_TextHandle =
        PellReward_CreateBoxText(Entry.m_Name, Cast<UPellUITextBox>(FindChildWidget(Template)));
    PellMessageManager::Get().SetTextPosition(Entry.m_TextHandle, At.X, At.Y);
}

// ---- Opening ----

int32 UPellRewardWindow::OpenReward(uint8 Mode)
{
    if (IsOpen())
        return 0;
    if (Mode > LAST_MODE)
    {
        warnf(TEXT("Reward window: mode %d is none of 0-3; it opens as mode 0"), int32(Mode));
        Mode = 0;
    }
    UPellMenuManager* Menus = UPellMenuManager::GetInstance();
    PellWindow_PlaySound(SE_OPEN);
    if (Menus)
    {
        // Made before anything asks for the help, as ShowCurrentHelp and PointHelp below use it.
        // OnRemove gives it back, taking a set UIScene as the sign that this ran.
        Menus->CreateHelpMenu();
        UIScene = Menus->GetUIScene(PELLREWARDWINDOW_SCENE);
    }
    BindLayer(PELLWINDOW_LAYER_START, Cast<UPellUIAnimPanel>(FindChildWidget(W_START)));
    BindLayer(PELLWINDOW_LAYER_MAIN, Cast<UPellUIAnimPanel>(FindChildWidget(W_PANEL)));
    BindLayer(PELLWINDOW_LAYER_END, Cast<UPellUIAnimPanel>(FindChildWidget(W_END)));
    if (!m_PlayerInput)
        m_PlayerInput = PellWindow_FindInput();

    m_RewardFlags &= ~(PELLREWARDWINDOW_ON_BUTTON | PELLREWARDWINDOW_PAST_END);
    m_Mode = Mode;
    m_CursorIndex = 0;
    m_TextRow = 0;
    const uint8* Work = PellSheet_FindRow(QuorPlanSheet::t_field_reward_list_work, 0, WORK_BYTES);
    if (!Work)
        warnf(TEXT("Reward window: there is no reward work row (t_field_reward_list_work row 0)"));
    m_Money = Work ? _ReadInt(Work, WORK_MONEY) : 0;
    for (int32 K = 0; Work && K < PELLREWARDWINDOW_SLOTS; ++K)
    {
        // Slot 2 starts at 4 + 24 = 28: its key is at 28, its level at 32 and its count byte at
        // 36. An empty slot is skipped and does not end the loop, so filled slots may follow it.
        const uint8* Slot = Work + WORK_SLOT + WORK_SLOT_BYTES * K;
        const int32 Key = _ReadInt(Slot, 0);
        if (Key == -1)
            continue;
        const int32 Level = _ReadInt(Slot, 4);
        const int32 Count = Slot[8];
        const size_t KeyItemsBefore = m_KeyItems.size();
        if (AddEntry(Key) == 1)
        {
            FPellRewardEntry& Entry = m_Rewards.back();
            Entry.m_Count = Count;
            Entry.m_Level = Level;
            if (Entry.m_Kind == PELLREWARDWINDOW_KIND_WEAPON || Entry.m_Kind == PELLREWARDWINDOW_KIND_SHIELD)
            {
                // The level text must be part of the name before CreateRowText makes the row's
                // text from it; the full-store question later shows the same name.
                Entry.m_Name =
                    PellMessage_AppendText(Entry.m_Name, PellReward_SheetText(QuorPlanSheet::word_menu_misc,
                                                                    *PellReward_LevelLabel(Entry.m_Level)));
            }
            CreateRowText(Entry, ITEM_TEXT_CELL, W_ITEM_TEXT);
        }
        else if (m_KeyItems.size() > KeyItemsBefore)
        {
            m_KeyItems.back().m_Count = Count;
            m_KeyItems.back().m_Level = Level;
        }
        else
            warnf(TEXT("Reward window: reward slot %d holds key 0x%08X of no item sheet row; it is skipped"),
                  K, uint32(Key));
    }
    // Money is pushed last, so it is the bottom row and HandOver reaches it after all items. The
    // entry only stands for the row; the amount itself stays in m_Money.
    if (m_Money != 0)
    {
        FPellRewardEntry Money;
        Money.m_Kind = PELLREWARDWINDOW_KIND_MONEY;
        Money.m_Name = PellReward_SheetText(QuorPlanSheet::word_menu_misc, TEXT("rew_money"));
        Money.m_IconId = MONEY_ICON;
        if (Menus)
            Menus->RewardKingaku = m_Money;
        // Moved into the list first, so that the text handle is stored in the entry that stays and
        // not in the local one.
        m_Rewards.push_back(std::move(Money));
        CreateRowText(m_Rewards.back(), MONEY_TEXT_CELL, W_MONEY_TEXT);
    }

    if (m_Rewards.empty() && m_KeyItems.empty())
    {
        // Nothing to give: the window closes at once and the manager removes
        // it, so whoever waits for it goes on.
        warnf(TEXT("Reward window: the reward holds no money and no item; the window closes"));
        // FINISHED keeps input and HandOver from acting on the empty window. The return comes
        // before the menu entry and the field flags are changed, so there is nothing for Close to
        // undo.
        m_RewardFlags |= PELLREWARDWINDOW_FINISHED;
        SetState(PELLWINDOW_CLOSED);
        return 1;
    }
    if (!m_Rewards.empty())
    {
        SetState(PELLWINDOW_OPENING);
        if (UPellHelpMenu* Help = PellReward_HelpMenu())
            Help->ShowCurrentHelp();
        if (m_Cursor)
            m_Cursor->SetActive(1);
    }
    else
    {
        // Only key items came: there are no rows to show, so the window starts in the hiding state
        // and the key-item stage begins with the next Tick.
        SetState(PELLWINDOW_HIDING);
        m_RewardFlags |= PELLREWARDWINDOW_KEY_STAGE;
        if (m_Cursor)
            m_Cursor->SetActive(0);
    }
    if (Menus)
    {
        // Remembers whether this window switched the entry on. If it was 0, Close sets it back to
        // 0; if it was already enabled, Close leaves it alone.
        if (Menus->GetMenuEnable(MENU_ENABLE_ENTRY) == 0)
        {
            m_RewardFlags |= PELLREWARDWINDOW_MENU_ENABLED;
            Menus->SetMenuEnable(MENU_ENABLE_ENTRY, 1);
        }
        else
            m_RewardFlags &= ~PELLREWARDWINDOW_MENU_ENABLED;
        Menus->SetInfoMessage1(
            PellMessageManager::ToPlainText(PellReward_SheetText(QuorPlanSheet::msg_active_help, TEXT("reward"))),
            0.0f);
    }
    _SetFieldMessageFlags(1);
    if (UPellWindowManager* Windows = UPellWindowManager::GetInstance())
    {
        m_HaveNumId = Windows->CreateWindow<UPellRewardHaveNum>();
        if (UPellRewardHaveNum* Panel = HaveNum())
            Panel->SetState(PELLWINDOW_OPENING);
    }
    PointHelp();
    return 1;
}

int32 UPellRewardWindow::OpenFromAction(uint8 Mode, int32 /*Value*/)
{
    return OpenReward(Mode);
}

int32 PellRewardWindow_Open(uint8 Mode)
{
    UPellWindowManager* Windows = UPellWindowManager::GetInstance();
    int32 Id = Windows ? Windows->CreateWindow<UPellRewardWindow>() : -1;
    UPellRewardWindow* Window = _Window<UPellRewardWindow>(Id);
    if (!Window)
    {
        warnf(TEXT("Reward window: no reward window could be made"));
        return -1;
    }
    // Even a reward with nothing in it gives a valid id; that window has closed itself, so a
    // caller that waits for it to go is not held up.
    Window->OpenReward(Mode);
    return Id;
}

int32 PellRewardWindow_OpenFieldReward(int32 Index)
{
    if (Index != 0 && Index != 1)
    {
        warnf(TEXT("Reward window: the field asked for reward menu %d; only 0 and 1 exist"), Index);
        return -1;
    }
    // Menu 0 opens in mode 1 and menu 1 in mode 2, so modes 0 and 3 cannot be reached this way.
    return PellRewardWindow_Open(uint8(Index + 1));
}

UPellRewardHaveNum* UPellRewardWindow::HaveNum() const
{
    return _Window<UPellRewardHaveNum>(m_HaveNumId);
}

// Brings the help and the count panel in line with the cursor, so it must follow each change of
// index, button flag or rows. On the button, or with no rows, both are hidden.
void UPellRewardWindow::PointHelp()
{
    UPellHelpMenu* Help = PellReward_HelpMenu();
    UPellRewardHaveNum* Panel = HaveNum();
    const bool bOnRow = !m_Rewards.empty() && !(m_RewardFlags & PELLREWARDWINDOW_ON_BUTTON) &&
                        m_CursorIndex >= 0 && m_CursorIndex < int32(m_Rewards.size());
    if (bOnRow)
    {
        const FPellRewardEntry& Row = m_Rewards[size_t(m_CursorIndex)];
        if (Help)
            Help->SetHelpTarget(Row.m_Kind, Row.m_GlobalKey, Row.m_Level, 1);
        if (Panel)
            Panel->SetItem(Row.m_GlobalKey, Row.m_Kind);
        return;
    }
    if (Help)
        Help->HideCurrentHelp();
    if (Panel)
        Panel->Hide();
}

// ---- Cursor ----

void UPellRewardWindow::CursorDown()
{
    if (m_Rewards.empty())
        return;
    PellWindow_PlaySound(SE_MOVE);
    // Rows and button form a ring. With three rows, a step from index 2 gives 3, is put back to 2
    // and raises the button flag; the next step clears the flag and goes to index 0. The index
    // thus stays within the rows even on the button.
    ++m_CursorIndex;
    if (m_RewardFlags & PELLREWARDWINDOW_ON_BUTTON)
    {
        m_CursorIndex = 0;
        m_RewardFlags &= ~(PELLREWARDWINDOW_ON_BUTTON | PELLREWARDWINDOW_PAST_END);
    }
    else if (m_CursorIndex >= int32(m_Rewards.size()))
    {
        m_CursorIndex = int32(m_Rewards.size()) - 1;
        m_RewardFlags |= PELLREWARDWINDOW_ON_BUTTON | PELLREWARDWINDOW_PAST_END;
    }
    PointHelp();
}

// Goes round the ring the other way: with three rows, index 0 leads to the button and the button
// to index 2, whatever row the cursor was on before.
void UPellRewardWindow::CursorUp()
{
    if (m_Rewards.empty())
        return;
    PellWindow_PlaySound(SE_MOVE);
    --m_CursorIndex;
    if (m_RewardFlags & PELLREWARDWINDOW_ON_BUTTON)
    {
        m_RewardFlags &= ~(PELLREWARDWINDOW_ON_BUTTON | PELLREWARDWINDOW_PAST_END);
        m_CursorIndex = int32(m_Rewards.size()) - 1;
    }
    else if (m_CursorIndex < 0)
    {
        m_CursorIndex = 0;
        m_RewardFlags |= PELLREWARDWINDOW_ON_BUTTON | PELLREWARDWINDOW_PAST_END;
    }
    PointHelp();
}

// Takes two presses: the first moves the cursor to the button without changing the index, the
// second hands over. Cancel comes here too, so on the button it hands over just as decide does.
void UPellRewardWindow::SelectButton()
{
    if (m_RewardFlags & PELLREWARDWINDOW_ON_BUTTON)
    {
        PellWindow_PlaySound(SE_HAND_OVER);
        HandOver();
        return;
    }
    PellWindow_PlaySound(SE_MOVE);
    m_RewardFlags |= PELLREWARDWINDOW_ON_BUTTON;
    PointHelp();
}

// ---- Hand-over ----

void UPellRewardWindow::OpenOverflowQuestion()
{
    // Asks about m_PendingEntry, which must be set before. On failure the id ends as -1, and
    // HandOver takes that as the sign to go on with the next reward.
    UPellWindowManager* Windows = UPellWindowManager::GetInstance();
    m_ConfirmDialogId = Windows ? Windows->CreateWindow<UPellRewardConfirmDialog>() : -1;
    UPellRewardConfirmDialog* Dialog = _Window<UPellRewardConfirmDialog>(m_ConfirmDialogId);
    if (!Dialog)
    {
        // Nobody can answer: the reward is kept out and the rest goes on.
        warnf(TEXT("Reward window: no confirm dialog could be made; reward 0x%08X is dropped"),
              uint32(m_PendingEntry.m_GlobalKey));
        m_ConfirmDialogId = -1;
        return;
    }
    const FPellRewardEntry& E = m_PendingEntry;
    Dialog->OpenDialog(0, E.m_Name, GetIconTexture(E.m_IconId), E.m_Kind, E.m_GlobalKey, E.m_Level, E.m_Flag);
}

// Can be entered many times. The button starts it; after a full store or a key-item stage Tick
// calls it again every frame, and it returns early while a question or item list is open. It works
// in three steps: key items first, then the rows one by one, then the money, after which FINISHED
// stops further calls.
void UPellRewardWindow::HandOver()
{
    if (m_RewardFlags & PELLREWARDWINDOW_FINISHED)
        return;
    if (m_ConfirmDialogId != -1 || m_ItemListId != -1)
        return;
    if (!m_KeyItems.empty())
    {
        // Key items are shown one by one in system messages, so the list, panel, help and cursor
        // leave the screen first. StepKeyItems empties m_KeyItems, and the call that follows
        // passes this branch.
        SetState(PELLWINDOW_HIDING);
        if (UPellRewardHaveNum* Panel = HaveNum())
            Panel->Hide();
        if (UPellHelpMenu* Help = PellReward_HelpMenu())
            Help->HideCurrentHelp();
        if (m_Cursor)
            m_Cursor->SetActive(0);
        m_RewardFlags |= PELLREWARDWINDOW_KEY_STAGE;
        return;
    }
    while (!m_Rewards.empty())
    {
        // The entry leaves the list before it is added, so a later call resumes with the next one
        // and nothing is given twice. Money is not sent to _AddItem and counts as given.
        FPellRewardEntry Entry = std::move(m_Rewards.front());
        m_Rewards.erase(m_Rewards.begin());
        int32 Result = PELLREWARDWINDOW_ADD_GIVEN;
        if (Entry.m_Kind != PELLREWARDWINDOW_KIND_MONEY)
            Result = _AddItem(Entry.m_GlobalKey, Entry.m_Count, Entry.m_Level);
        PellMessageManager::Get().ReleaseText(Entry.m_TextHandle);
        m_PendingEntry = std::move(Entry);
        if (Result == PELLREWARDWINDOW_ADD_INVALID)
            warnf(TEXT("Reward window: the party refused reward 0x%08X (count %d, level %d) as invalid; it "
                       "is passed"),
                  uint32(m_PendingEntry.m_GlobalKey), m_PendingEntry.m_Count, m_PendingEntry.m_Level);
        else if (Result == PELLREWARDWINDOW_ADD_FULL)
        {
            // The flag stays set, and through it Tick keeps calling HandOver, so the remaining
            // rewards follow once the question is settled.
            m_RewardFlags |= PELLREWARDWINDOW_OVERFLOWED;
            OpenOverflowQuestion();
            if (m_ConfirmDialogId != -1)
            {
                Hide();
                return;
            }
        }
    }
    int32 Ignored = 0;
    // Reached only with all rows gone, so the money is paid once, in one sum, after the last item
    // question.
    if (!GAddMoney.Call(Ignored, m_Money))
        warnf(
            TEXT("Reward window: the party logic has no Script_FieldReward_AddMoney; %d money is not given"),
            m_Money);
    Close();
    m_RewardFlags |= PELLREWARDWINDOW_FINISHED;
}

// Handles one item over several frames: a message is opened for the front item, later frames wait
// until that window is gone, and then the item leaves the list and is added. Clearing the id lets
// the next frame start on the next item.
void UPellRewardWindow::StepKeyItems()
{
    if (m_SystemMessageId == -1)
    {
        if (m_KeyItems.empty())
        {
            m_RewardFlags &= ~PELLREWARDWINDOW_KEY_STAGE;
            m_RewardFlags |= PELLREWARDWINDOW_KEY_STAGE_OVER;
            return;
        }
        const FPellRewardEntry& Key = m_KeyItems.front();
        UPellMenuManager* Menus = UPellMenuManager::GetInstance();
        if (const int32 Slot = UPellMenuManager::FindNameSlot(TEXT("item_name")); Menus && Slot >= 0)
            Menus->NameSlots[size_t(Slot)] = Key.m_Name;
        UPellWindowManager* Windows = UPellWindowManager::GetInstance();
        m_SystemMessageId = Windows ? Windows->CreateWindow<UPellSystemMessageWindow>() : -1;
        if (auto* Message = _Window<UPellSystemMessageWindow>(m_SystemMessageId))
            Message->ShowMessage(PellBattle_WordText(QuorPlanSheet::msg_system_message, Key.m_MessageRow), 1,
                                 2);
        else
            m_SystemMessageId = -1; // no message can show: the item is given without one
        if (m_SystemMessageId != -1)
            return;
    }
    else if (_Window<UPellSystemMessageWindow>(m_SystemMessageId))
        return;
    m_SystemMessageId = -1;
    FPellRewardEntry Key = std::move(m_KeyItems.front());
    m_KeyItems.erase(m_KeyItems.begin());
    if (const int32 Result = _AddItem(Key.m_GlobalKey, Key.m_Count, Key.m_Level);
        Result != PELLREWARDWINDOW_ADD_GIVEN)
        warnf(TEXT("Reward window: key item 0x%08X was not added (the party answered %d); it is passed"),
              uint32(Key.m_GlobalKey), Result);
}

void UPellRewardWindow::StepConfirmDialog()
{
    auto* Dialog = _Window<UPellRewardConfirmDialog>(m_ConfirmDialogId);
    if (!Dialog)
    {
        warnf(TEXT("Reward window: the full-store question went away unanswered; reward 0x%08X is dropped"),
              uint32(m_PendingEntry.m_GlobalKey));
        m_ConfirmDialogId = -1;
        return;
    }
    // A dialog in a hiding or hidden state is not asked for its answer; any answer other than the
    // two choices leaves it open for the next frame.
    if (Dialog->GetState() == PELLWINDOW_HIDING || Dialog->GetState() == PELLWINDOW_HIDDEN)
        return;
    const int32 Result = Dialog->GetResult();
    if (Result == PELLREWARDCONFIRM_FIRST)
    {
        _CloseWindow(m_ConfirmDialogId);
        debugf(TEXT("Reward window: the store is full; reward 0x%08X (count %d, level %d) is dropped"),
               uint32(m_PendingEntry.m_GlobalKey), m_PendingEntry.m_Count, m_PendingEntry.m_Level);
    }
    else if (Result == PELLREWARDCONFIRM_SECOND)
    {
        _CloseWindow(m_ConfirmDialogId);
        UPellWindowManager* Windows = UPellWindowManager::GetInstance();
        m_ItemListId = Windows ? Windows->CreateWindow<UPellRewardItemList>() : -1;
        // The reward's flag goes in as bCancelDisabled: when its bit is set, the player cannot
        // back out of the list.
        if (auto* List = _Window<UPellRewardItemList>(m_ItemListId))
            List->OpenList(m_PendingEntry.m_Kind, m_PendingEntry.m_Flag);
        else
        {
            warnf(TEXT("Reward window: no item list could be made; reward 0x%08X is dropped"),
                  uint32(m_PendingEntry.m_GlobalKey));
            m_ItemListId = -1;
        }
    }
}

void UPellRewardWindow::StepItemList()
{
    auto* List = _Window<UPellRewardItemList>(m_ItemListId);
    // A list that has vanished counts as backed out, so the question is asked again and the reward
    // is not lost.
    const int32 Result = List ? List->GetResult() : PELLREWARDLIST_BACKED_OUT;
    if (Result == PELLREWARDLIST_BACKED_OUT)
    {
        _CloseWindow(m_ItemListId);
        OpenOverflowQuestion(); // asked again
    }
    else if (Result == PELLREWARDLIST_DISCARDED)
    {
        const FPellRewardEntry& E = m_PendingEntry;
        // Tried again now that a piece is gone; a second refusal is only logged, and the reward is
        // passed.
        if (const int32 Added = _AddItem(E.m_GlobalKey, 1, E.m_Level); Added != PELLREWARDWINDOW_ADD_GIVEN)
            warnf(TEXT("Reward window: reward 0x%08X was not added after a piece was thrown away (the party "
                       "answered %d); it is passed"),
                  uint32(E.m_GlobalKey), Added);
        _CloseWindow(m_ItemListId);
        _CloseWindow(m_ConfirmDialogId);
    }
}

// ---- Tick ----

void UPellRewardWindow::StepInput()
{
    const UPellHelpMenu* Help = PellReward_HelpMenu();
    // Without a help menu no keys are read. It is also tested before the busy query, which needs
    // it.
    if (State != PELLWINDOW_OPEN || !Help || (m_RewardFlags & PELLREWARDWINDOW_FINISHED) ||
        Help->IsWeaponOrShieldHelpBusy())
        return;
    if (!m_PlayerInput)
        m_PlayerInput = PellWindow_FindInput();
    UObject* In = m_PlayerInput;
    const bool bOnButton = (m_RewardFlags & PELLREWARDWINDOW_ON_BUTTON) != 0;
    const int32 Rows = int32(m_Rewards.size());
    // Held up runs to the first row and stops there, as index 0 needs a fresh press to go on to
    // the button. Held down runs on to the button, and leaving that for the first row takes a
    // fresh press.
    if (PellWindow_IsVKeyRpt(In, PELLKEY_UP) && (m_CursorIndex > 0 || bOnButton))
        CursorUp();
    else if (PellWindow_IsVKeyTrg(In, PELLKEY_UP) && m_CursorIndex == 0)
        CursorUp();
    else if (PellWindow_IsVKeyRpt(In, PELLKEY_DOWN) && m_CursorIndex < Rows && !bOnButton)
        CursorDown();
    else if (PellWindow_IsVKeyTrg(In, PELLKEY_DOWN) && bOnButton)
        CursorDown();
    else if (PellWindow_IsVKeyTrg(In, PELLKEY_DECIDE))
    {
        if (bOnButton)
        {
            PellWindow_PlaySound(SE_HAND_OVER);
            HandOver();
        }
        else
            SelectButton();
    }
    else if (PellWindow_IsVKeyTrg(In, PELLKEY_CANCEL))
        SelectButton();
}

void UPellRewardWindow::Tick(float DeltaSeconds)
{
    if (State == PELLWINDOW_UNOPENED)
        return;
    // The hand-over steps come before the base Tick and the input, so an answer given in a child
    // window is acted on and the next reward started within one frame.
    if (m_RewardFlags & PELLREWARDWINDOW_KEY_STAGE)
        StepKeyItems();
    if (m_ConfirmDialogId != -1)
        StepConfirmDialog();
    if (m_ItemListId != -1)
        StepItemList();
    if (m_RewardFlags & (PELLREWARDWINDOW_OVERFLOWED | PELLREWARDWINDOW_KEY_STAGE_OVER))
        HandOver();
    UPellMessageWindow::Tick(DeltaSeconds);
    StepInput();
    if (IsOpen())
    {
        PellMessageManager& Messages = PellMessageManager::Get();
        for (const FPellRewardEntry& Row : m_Rewards)
            if (Row.m_TextHandle > 0)
                Messages.UpdateText(DeltaSeconds, Row.m_TextHandle);
    }
    if (State == PELLWINDOW_CLOSED)
        OnRemove();
}

// ---- Closing ----

void UPellRewardWindow::Close()
{
    UPellMenuManager* Menus = UPellMenuManager::GetInstance();
    if (m_RewardFlags & PELLREWARDWINDOW_MENU_ENABLED)
    {
        if (Menus)
            Menus->SetMenuEnable(MENU_ENABLE_ENTRY, 0);
        // Cleared so that a second Close does not switch off an entry that someone else has
        // enabled since.
        m_RewardFlags &= ~PELLREWARDWINDOW_MENU_ENABLED;
    }
    _SetFieldMessageFlags(0);
    SetState(PELLWINDOW_CLOSING);
    if (UPellHelpMenu* Help = PellReward_HelpMenu())
        Help->HideCurrentHelp();
    if (UPellRewardHaveNum* Panel = HaveNum())
        Panel->Hide();
}

void UPellRewardWindow::OnRemove()
{
    // This flag is not cleared here, so the function can run again, for example from Tick and then
    // from FinishDestroy. That is why the panel id, the cursor pointer and both lists are reset
    // once released.
    if (!HasFlag(PELLWINDOW_INITIALISED))
        return;
    UPellMenuManager* Menus = UPellMenuManager::GetInstance();
    if (Menus && UIScene) // opened: the help menu was made for it
        Menus->ReleaseHelpMenu();
    if (UPellWindowManager* Windows = UPellWindowManager::GetInstance(); Windows && m_HaveNumId != -1)
        Windows->DestroyWindow(m_HaveNumId);
    m_HaveNumId = -1;
    if (m_Cursor)
    {
        // A rooted object is never collected, so the cursor is taken out of the root set before it
        // is marked for removal.
        m_Cursor->Release();
        m_Cursor->RemoveFromRoot();
        m_Cursor->MarkPendingKill();
        m_Cursor = nullptr;
    }
    PellReward_EmptyIconTable(m_IconTextures);
    PellMessageManager& Messages = PellMessageManager::Get();
    for (TArray<FPellRewardEntry>* List : {&m_Rewards, &m_KeyItems})
    {
        for (FPellRewardEntry& Entry : *List)
            if (Entry.m_TextHandle > 0)
                Messages.ReleaseText(Entry.m_TextHandle);
        List->clear();
    }
    // Done before the scene is closed, since UIScene is what tells that the window was opened.
    if (Menus && UIScene)
        Menus->ClearInfoMessage1();
    PellWindow_CloseScene(UIScene);
}
