// The employment screen's controller: its states, its panels' visibility,
// the sort menu and the employment.
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildEmployCtrl.h"
#include "Development/Src/QuorGame/Battle/Party/GuildEmploy.h"
#include "Development/Src/QuorGame/Battle/Party/PartyData.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuild.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildEmployPanelKeySignal.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildEmployPanelMoney.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildEmployPanelTitle.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildEmployPanelUnionUnitNum.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildEmployPanelUnitList.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildListPaging.h"
#include "Development/Src/QuorGame/Menu/Info/DaxMenuInfo.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyOps.h"
#include "Development/Src/QuorGame/PlanData/PlanSheetAccess.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellConfirmDialog.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellSheetRows.h"
#include "Development/Src/QuorGame/Window/PellSystemMessageWindow.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"

#include <cstring>
#include <iterator>

// Runs the employment screen as a state machine. The update methods write RequestedState; the next
// Tick copies it to CurrentState and calls EnterState, which opens that state's dialog, message or
// unit screen. Tick then sets what is visible and runs the current state's update, or UpdateSort
// while the sort flag is up. Cursor indexes the guild's m_EmployList, which Rebuild has the guild
// build again after a sort choice or a joining. DAXGUILDEMPLOY_CHANGED asks UpdateList to bring
// the guidance line and ShownUnit into line with the cursor.
IMPLEMENT_CLASS(UDaxMenuGuildEmployCtrl)

namespace
{
// Field places the screen reads.
constexpr int32 UNIT_BATTLE_PC_OFFSET = 6; // t_unit_param: unsigned 16-bit
// The character slot the joined unit goes to.
constexpr int32 JOINED_CHARACTER_SLOT = 3;

// May be null, so the callers test it before each use.
IDaxMenuParty* Party()
{
    UPellMenuManager* Menus = UPellMenuManager::GetInstance();
    return Menus ? Menus->GetMenuParty() : nullptr;
}

UDaxMenuInfo* Info()
{
    return PellMenu_GetMenuInfo();
}

const TArray<FDaxGuildEmployEntry>* EmployList()
{
    UDaxMenuGuild* Guild = DaxGuildEmploy_GetGuild();
    return Guild ? &Guild->m_EmployList : nullptr;
}

// Null covers a missing guild, an empty list and an index out of range. The entry lies in the
// guild's own list, so fetch it again after Rebuild instead of keeping it.
const FDaxGuildEmployEntry* EntryAt(int32 Index)
{
    const TArray<FDaxGuildEmployEntry>* List = EmployList();
    if (!List || Index < 0 || size_t(Index) >= List->size())
        return nullptr;
    return &(*List)[size_t(Index)];
}

// The guidance line: the msg_active_help text of Label (empty without the row).
void SetGuidance(const TCHAR* Label)
{
    FPellCodes Text;
    if (!PellWindow_FindSheetText(QuorPlanSheet::msg_active_help, FString(Label), Text))
        Text.clear();
    if (UPellMenuManager* Menus = UPellMenuManager::GetInstance())
        Menus->SetInfoMessage1(PellMessageManager::ToPlainText(Text), 0.0f);
}

// A system message window showing Label, drawn in the ordinary pass; its id,
// -1 when none could open.
int32 ShowSystemMessage(const TCHAR* Label, int32 Kind)
{
    UPellWindowManager* Windows = UPellWindowManager::GetInstance();
    if (!Windows)
        return -1;
    const int32 Id = Windows->CreateWindow<UPellSystemMessageWindow>();
    auto* Message = Windows->FindWindow<UPellSystemMessageWindow>(Id);
    if (!Message)
        return -1;
    Message->SetOverlayPass(false);
    Message->ShowMessageByLabel(FString(Label), 1, Kind);
    return Id;
}

// The id becomes -1 whether or not a window was found, so a second call does nothing, and Close
// can pass ids of windows that aren't open.
void CloseWindow(int32& Id)
{
    UPellWindowManager* Windows = UPellWindowManager::GetInstance();
    if (Id > 0 && Windows)
        if (UPellWindow* Window = Windows->FindWindow(Id))
            Window->Close();
    Id = -1;
}

UDaxMenuGuildEmployPanelUnionUnitNum* FindCountPanel(const UDaxMenuGuildEmployCtrl& Ctrl)
{
    return Cast<UDaxMenuGuildEmployPanelUnionUnitNum>(Ctrl.FindPanelWindow(DAXGUILDEMPLOY_PANEL_UNIT_COUNT));
}
} // namespace

// ---- Shared helpers ----

UDaxMenuGuild* DaxGuildEmploy_GetGuild()
{
    UPellMenuManager* Menus = UPellMenuManager::GetInstance();
    return Menus ? Menus->GetMenuGuild() : nullptr;
}

UDaxMenuGuildEmployCtrl* DaxGuildEmploy_FindCtrl()
{
    UDaxMenuGuild* Guild = DaxGuildEmploy_GetGuild();
    UPellWindowManager* Windows = UPellWindowManager::GetInstance();
    if (!Guild || !Windows || Guild->m_EmployCtrl <= 0)
        return nullptr;
    return Windows->FindWindow<UDaxMenuGuildEmployCtrl>(Guild->m_EmployCtrl);
}

int32 DaxGuildEmploy_GetMoney()
{
    const uint8* Common = PellSheet_FindRow(QuorPlanSheet::t_party_common, 0, 4);
    if (!Common)
        return 0;
    // The amount is the row's first four bytes. Copying them avoids reading an int32 through a
    // byte pointer that may not be aligned. A missing row counts as no money, so any price above 0
    // is then too high.
    int32 Money = 0;
    std::memcpy(&Money, Common, sizeof(Money));
    return Money;
}

int32 DaxGuildEmploy_BattleCharacter(int32 Unit)
{
    if (Unit < 0 || Unit >= PellSheet_RowCount(QuorPlanSheet::t_unit_param))
        return -1;
    // The last argument is 6 + 2 = 8, which takes in the two bytes read at offset 6. The value is
    // unsigned, so a found row gives 0 to 65535 and -1 is free to mean failure.
    const uint8* Row = PellSheet_FindRow(QuorPlanSheet::t_unit_param, Unit, UNIT_BATTLE_PC_OFFSET + 2);
    return Row ? PellSheet_ReadUShort(Row, UNIT_BATTLE_PC_OFFSET) : -1;
}

FPellCodes DaxGuildEmploy_UnitName(int32 Unit)
{
    // The name is reached through a chain of rows: unit, battle character, character, word. Unit 7
    // might lead to battle character 30, that to character 12 and that to word 205. A step that
    // fails yields -1, which the later steps pass on, so the one test at the end catches it and
    // returns an empty text.
    const int32 Pc = DaxGuildEmploy_BattleCharacter(Unit);
    const uint8* PcRow = Pc >= 0 ? PellSheet_FindRow(QuorPlanSheet::unit_battle_pc, Pc, 2) : nullptr;
    const int32 Character = PcRow ? PellSheet_ReadShort(PcRow, 0) : -1;
    const uint8* CharacterRow =
        Character >= 0 ? PellSheet_FindRow(QuorPlanSheet::unit_characters, Character, 2) : nullptr;
    const int32 Word = CharacterRow ? PellSheet_ReadShort(CharacterRow, 0) : -1;
    if (Word < 0 || !PellSheet_FindRow(QuorPlanSheet::word_character, Word, 4))
        return FPellCodes();
    return PellBattle_WordText(QuorPlanSheet::word_character, Word);
}

// ---- Controller ----

void UDaxMenuGuildEmployCtrl::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UPellMenuScreenCtrl::Init();
    SetOverlayPass(false);
}

UClass* UDaxMenuGuildEmployCtrl::GetPanelClass(int32 Slot) const
{
    switch (Slot)
    {
    case DAXGUILDEMPLOY_PANEL_TITLE:
        return UDaxMenuGuildEmployPanelTitle::StaticClass();
    case DAXGUILDEMPLOY_PANEL_KEY_SIGNAL:
        return UDaxMenuGuildEmployPanelKeySignal::StaticClass();
    case DAXGUILDEMPLOY_PANEL_MONEY:
        return UDaxMenuGuildEmployPanelMoney::StaticClass();
    case DAXGUILDEMPLOY_PANEL_UNIT_COUNT:
        return UDaxMenuGuildEmployPanelUnionUnitNum::StaticClass();
    case DAXGUILDEMPLOY_PANEL_UNIT_LIST:
        return UDaxMenuGuildEmployPanelUnitList::StaticClass();
    default:
        return nullptr;
    }
}

bool UDaxMenuGuildEmployCtrl::IsPanelShown(int32 Slot, uint8 S) const
{
    // The unit status screen and the states numbered above DAXGUILDEMPLOY_CANT_EMPLOY show no
    // panel, so the order of the state values matters here and in Tick.
    if (S == DAXGUILDEMPLOY_UNIT_STATUS || S > DAXGUILDEMPLOY_CANT_EMPLOY)
        return false;
    switch (Slot)
    {
    case DAXGUILDEMPLOY_PANEL_TITLE:
    case DAXGUILDEMPLOY_PANEL_UNIT_COUNT:
    case DAXGUILDEMPLOY_PANEL_UNIT_LIST:
        return true;
    case DAXGUILDEMPLOY_PANEL_KEY_SIGNAL:
        // The key hints show only while the list itself takes input, not under a dialog, a message
        // or the sort menu.
        return S == DAXGUILDEMPLOY_LIST && !(EmployFlags & DAXGUILDEMPLOY_SORT_OPEN);
    case DAXGUILDEMPLOY_PANEL_MONEY:
    {
        const UDaxMenuGuild* Guild = DaxGuildEmploy_GetGuild();
        const uint32 Full = DAXGUILD_VISITED | DAXGUILD_FULL;
        // Both bits must be set; a plain non-zero test would also pass with one of them. OpenSort
        // uses the same condition for its twelfth entry.
        return Guild && (Guild->m_StateFlags & Full) == Full;
    }
    default:
        return false;
    }
}

int32 UDaxMenuGuildEmployCtrl::GetEntryCount() const
{
    const TArray<FDaxGuildEmployEntry>* List = EmployList();
    return List ? int32(List->size()) : 0;
}

void UDaxMenuGuildEmployCtrl::PlayMenuSound(int32 N) const
{
    PellWindow_PlaySound(N);
}

void UDaxMenuGuildEmployCtrl::SetSmallBackPanel(int32 bHold) const
{
    if (auto* P = Party())
        P->SetUnitInfoSmallBackPanel(bHold);
}

void UDaxMenuGuildEmployCtrl::CreatePanels()
{
    SetGuidance(TEXT("guilds_employ_list"));
    if (UDaxMenuInfo* I = Info())
        I->SetMenuBackPanelVisible(true);
    UPellMenuScreenCtrl::CreatePanels();
}

void UDaxMenuGuildEmployCtrl::Close()
{
    // Closing can happen in any state, so everything the states put up besides the panels is taken
    // down here: the three windows, the back panel and the small unit display. CloseWindow skips
    // ids of 0 or less.
    CloseWindow(ConfirmDialog);
    CloseWindow(JoinedMessage);
    CloseWindow(CantEmployMessage);
    if (UDaxMenuInfo* I = Info())
        I->SetMenuBackPanelVisible(false);
    if (auto* P = Party())
    {
        P->SetUnitInfoSmallBackPanel(0);
        P->SetUnitInfoSmallShown(0);
    }
    UPellMenuScreenCtrl::Close();
}

void UDaxMenuGuildEmployCtrl::Tick(float DeltaSeconds)
{
    // This names UPellSelectWindow directly, so a Tick defined in UPellMenuScreenCtrl doesn't run
    // here; state and panel handling follow below.
    UPellSelectWindow::Tick(DeltaSeconds);
    // This stands before the IsRunning test so that a closed window which no longer runs still
    // closes its scene.
    if (GetState() == PELLWINDOW_CLOSED)
        PellWindow_CloseScene(Scene);
    if (!IsRunning())
        return;
    // A request made in one tick takes effect in the next. Deciding on an entry requests the
    // confirm state; the next tick enters it, opening the dialog, and in that same tick already
    // polls it through UpdateConfirm. Comparing the two fields makes EnterState run once per
    // change.
    if (RequestedState != CurrentState)
    {
        DecidedFlags |= DAXGUILDEMPLOY_CHANGED;
        CurrentState = RequestedState;
        EnterState(CurrentState);
    }
    const bool bClosing = GetState() == PELLWINDOW_CLOSING || GetState() == PELLWINDOW_CLOSED;
    for (int32 Slot = 0; Slot < DAXGUILDEMPLOY_PANELS; ++Slot)
        if (UPellWindow* Window = FindPanelWindow(Slot))
        {
            // Visibility is worked out anew in each tick, so a state change needs no show or hide
            // calls of its own, and the panels go as soon as closing begins.
            if (!bClosing && IsPanelShown(Slot, CurrentState))
                Window->Show();
            else
                Window->Hide();
        }
    const bool bSmallShown = !bClosing && CurrentState <= DAXGUILDEMPLOY_CANT_EMPLOY;
    if (auto* P = Party())
    {
        // In the unit status state the display is kept up without choosing a unit, since
        // EnterState has set it. In the other states it follows ShownUnit and stays hidden while
        // that is negative.
        if (!bClosing && CurrentState == DAXGUILDEMPLOY_UNIT_STATUS)
            P->SetUnitInfoSmallShown(1);
        else if (bSmallShown && ShownUnit >= 0)
        {
            P->SetUnitInfoSmallUnit(ShownUnit);
            P->SetUnitInfoSmallShown(1);
        }
        else
            P->SetUnitInfoSmallShown(0);
    }
    // The state stays as it was while the sort menu is open, but its update is skipped, so the
    // list doesn't react to keys meant for the menu.
    if (EmployFlags & DAXGUILDEMPLOY_SORT_OPEN)
    {
        UpdateSort();
        return;
    }
    switch (CurrentState)
    {
    case DAXGUILDEMPLOY_LIST:
        UpdateList();
        break;
    case DAXGUILDEMPLOY_UNIT_STATUS:
        UpdateUnitStatus();
        break;
    case DAXGUILDEMPLOY_CONFIRM:
        UpdateConfirm();
        break;
    case DAXGUILDEMPLOY_JOINED:
        UpdateJoined();
        break;
    case DAXGUILDEMPLOY_CANT_EMPLOY:
        UpdateCantEmploy();
        break;
    default:
        break;
    }
}

void UDaxMenuGuildEmployCtrl::EnterState(uint8 S)
{
    UPellWindowManager* Windows = UPellWindowManager::GetInstance();
    switch (S)
    {
    case DAXGUILDEMPLOY_LIST:
        // The cursor, the list or the money may have changed since the list was last active, so
        // the shown unit and guidance are refreshed on entry.
        ChangeStep();
        break;
    case DAXGUILDEMPLOY_UNIT_STATUS:
        if (auto* P = Party())
        {
            TArray<int32> Units;
            // The units are collected in list order, so Cursor points at the same unit in both
            // lists.
            if (const TArray<FDaxGuildEmployEntry>* List = EmployList())
                for (const FDaxGuildEmployEntry& Entry : *List)
                    Units.push_back(Entry.Unit);
            P->SetUnitInfoBigShown(1);
            P->SetUnitInfoBigUnits(Units, Cursor);
            P->SetUnitInfoBigMode(2);
            if (const FDaxGuildEmployEntry* Entry = EntryAt(Cursor))
                P->SetUnitInfoSmallUnit(Entry->Unit);
        }
        break;
    case DAXGUILDEMPLOY_CONFIRM:
        if (Windows)
        {
            ConfirmDialog = Windows->CreateWindow<UPellConfirmDialogWindow>();
            if (auto* Dialog = Windows->FindWindow<UPellConfirmDialogWindow>(ConfirmDialog))
            {
                Dialog->SetOverlayPass(false);
                Dialog->OpenLabel(FString(TEXT("guilds_employ")), -1, false, true);
            }
            else
                ConfirmDialog = -1;
        }
        SetSmallBackPanel(1);
        break;
    case DAXGUILDEMPLOY_JOINED:
        if (EmployedUnit >= 0)
        {
            if (UPellMenuManager* Menus = UPellMenuManager::GetInstance())
            {
                const int32 Slot = UPellMenuManager::FindNameSlot(FString(TEXT("char_name")));
                if (Slot >= 0)
                {
                    FPellCodes Name = DaxGuildEmploy_UnitName(EmployedUnit);
                    // The name slot is filled before the message opens, so a text using that slot
                    // finds this unit. A unit without a name gets the blank text, or the previous
                    // name would remain.
                    Menus->NameSlots[size_t(Slot)] = Name.empty() ? PellMenuScreen_BlankText() : Name;
                }
            }
            JoinedMessage = ShowSystemMessage(TEXT("unit_join"), 3);
            SetSmallBackPanel(1);
        }
        if (UPellMenuManager* Menus = UPellMenuManager::GetInstance())
            Menus->SetUnitSlotFromParam(JOINED_CHARACTER_SLOT, EmployedUnit);
        break;
    case DAXGUILDEMPLOY_CANT_EMPLOY:
        CantEmployMessage = ShowSystemMessage(TEXT("guilds_cant_employ"), 1);
        SetSmallBackPanel(1);
        break;
    default:
        break;
    }
}

void UDaxMenuGuildEmployCtrl::ChangeStep()
{
    const FDaxGuildEmployEntry* Entry = EntryAt(Cursor);
    // With an empty list or a cursor out of range, the shown unit and guidance stay as they are.
    if (!Entry)
        return;
    ShownUnit = Entry->Unit;
    // A price equal to the money is affordable: with 500 in hand, 500 gives the ordinary line and
    // 501 the error line. Employ draws the same boundary.
    SetGuidance(Entry->Price > DaxGuildEmploy_GetMoney() ? TEXT("guilds_employ_list_err0")
                                                         : TEXT("guilds_employ_list"));
}

void UDaxMenuGuildEmployCtrl::UpdateList()
{
    auto* Title = Cast<UPellWindow>(FindPanelWindow(DAXGUILDEMPLOY_PANEL_TITLE));
    // The title panel stands for the whole screen here: no key is read until it is fully open, or
    // if it is missing.
    if (!Title || Title->GetState() != PELLWINDOW_OPEN)
        return;
    UDaxMenuGuild* Guild = DaxGuildEmploy_GetGuild();
    const int32 Count = GetEntryCount();
    const FDaxGuildListKeys Keys = DaxGuildList_ReadKeys(PlayerInput);
    if (Keys.Trg(DAXGUILDKEY_DECIDE) && Count > 0)
    {
        const FDaxGuildEmployEntry* Entry = EntryAt(Cursor);
        // The employable count is tested before the price, so with none left even an affordable
        // entry leads to the message. An entry that merely costs too much gives the refusal sound
        // and stays in the list.
        if (!Guild || Guild->m_EmployableCount <= 0)
        {
            PlayMenuSound(DAXGUILDEMPLOY_SOUND_REFUSED);
            RequestedState = DAXGUILDEMPLOY_CANT_EMPLOY;
        }
        else if (Entry && (Entry->Flags & DAXGUILD_EMPLOY_AFFORDABLE))
        {
            PlayMenuSound(DAXGUILDEMPLOY_SOUND_DECIDE);
            RequestedState = DAXGUILDEMPLOY_CONFIRM;
        }
        else
            PlayMenuSound(DAXGUILDEMPLOY_SOUND_REFUSED);
        // A change flag still raised survives this return and is handled in a later tick.
        return;
    }
    if (Keys.Trg(DAXGUILDKEY_CANCEL))
    {
        PlayMenuSound(DAXGUILDEMPLOY_SOUND_CANCEL);
        // Both fields are set together, so Tick sees no difference and runs no entry step for
        // leaving.
        CurrentState = DAXGUILDEMPLOY_LEAVING;
        RequestedState = DAXGUILDEMPLOY_LEAVING;
        if (Guild)
            Guild->SetEmployOpen(0);
        return;
    }
    const EDaxGuildListMove Move = DaxGuildList_MoveCursor(Keys, Cursor, Count);
    if (Move == EDaxGuildListMove::Page || Move == EDaxGuildListMove::Step)
    {
        PlayMenuSound(Move == EDaxGuildListMove::Page ? DAXGUILDEMPLOY_SOUND_PAGE : DAXGUILDEMPLOY_SOUND_CURSOR);
        DecidedFlags |= DAXGUILDEMPLOY_CHANGED;
    }
    else if (Move == EDaxGuildListMove::None)
    {
        // Sort and unit status are read only when the move result is None, so cursor movement wins
        // over them in the same tick.
        if (Keys.Trg(DAXGUILDKEY_SORT))
            OpenSort();
        else if (Keys.Trg(DAXGUILDKEY_UNIT_STATUS))
        {
            PlayMenuSound(DAXGUILDEMPLOY_SOUND_UNIT_STATUS);
            RequestedState = DAXGUILDEMPLOY_UNIT_STATUS;
        }
    }
    // Cursor moves, a finished sort and state changes all raise this flag, so one refresh here
    // serves them all.
    if (DecidedFlags & DAXGUILDEMPLOY_CHANGED)
    {
        DecidedFlags &= ~DAXGUILDEMPLOY_CHANGED;
        ChangeStep();
    }
}

void UDaxMenuGuildEmployCtrl::OpenSort()
{
    DecidedFlags |= DAXGUILDEMPLOY_CHANGED;
    // The flag goes up before the party menu is looked for. If there is none, the next UpdateSort
    // finds no choice and lowers it again, so the screen doesn't hang.
    EmployFlags |= DAXGUILDEMPLOY_SORT_OPEN;
    PlayMenuSound(DAXGUILDEMPLOY_SOUND_SORT_OPEN);
    auto* P = Party();
    if (!P)
        return;
    P->OpenSortMenu();
    P->SetSortMenuParams(149, 150, 148, 148);
    const UDaxMenuGuild* Guild = DaxGuildEmploy_GetGuild();
    const uint32 Full = DAXGUILD_VISITED | DAXGUILD_FULL;
    // The twelfth sort entry is offered only when the guild has both the visited and the full
    // flag.
    const int32 Entries = Guild && (Guild->m_StateFlags & Full) == Full ? 12 : 11;
    P->SetSortItemCount(Entries);
    for (int32 I = 0; I < Entries; ++I)
        P->SetSortItemFlag(I, I);
}

void UDaxMenuGuildEmployCtrl::UpdateSort()
{
    auto* P = Party();
    // Waits for the menu to close before reading the choice.
    if (P && !P->IsSortMenuClosed())
        return;
    EmployFlags &= ~DAXGUILDEMPLOY_SORT_OPEN;
    const int32 Chosen = P ? P->GetSortIndex() : -1;
    // -1 means nothing was chosen: order and cursor stay, and only a refresh is requested.
    if (Chosen == -1)
    {
        DecidedFlags |= DAXGUILDEMPLOY_CHANGED;
        return;
    }
    PlayMenuSound(DAXGUILDEMPLOY_SOUND_SORT_CHOSEN);
    UDaxMenuGuild* Guild = DaxGuildEmploy_GetGuild();
    // An index outside the table leaves the sort kind unchanged, though the list is still rebuilt.
    if (Guild && Chosen >= 0 && Chosen < int32(std::size(DAXGUILDEMPLOY_SORT_KINDS)))
        Guild->m_EmploySortKind = DAXGUILDEMPLOY_SORT_KINDS[Chosen];
    // After sorting, the old index may belong to another unit, so the cursor returns to the top.
    // Tick leaves after this method, so the flag raised below is handled by UpdateList in a later
    // tick.
    Cursor = 0;
    Rebuild();
    DecidedFlags |= DAXGUILDEMPLOY_CHANGED;
}

void UDaxMenuGuildEmployCtrl::Rebuild()
{
    if (UDaxMenuGuild* Guild = DaxGuildEmploy_GetGuild())
        Guild->BuildLists();
    // The count panel is asked to refresh after the guild has built its lists, not before.
    if (UDaxMenuGuildEmployPanelUnionUnitNum* Count = FindCountPanel(*this))
        Count->RequestRefresh();
}

void UDaxMenuGuildEmployCtrl::UpdateUnitStatus()
{
    auto* P = Party();
    if (P && P->IsUnitInfoBigShown())
        return;
    // The cursor goes to the entry of the unit the large screen showed last.
    if (const int32 Current = P ? P->GetCurrentUnit() : -1; Current >= 0)
    {
        if (const TArray<FDaxGuildEmployEntry>* List = EmployList())
            for (size_t I = 0; I < List->size(); ++I)
                if ((*List)[I].Unit == Current)
                {
                    // The first matching entry wins. If the unit isn't in the list, the cursor
                    // stays where it was.
                    Cursor = int32(I);
                    break;
                }
    }
    RequestedState = DAXGUILDEMPLOY_LIST;
}

bool UDaxMenuGuildEmployCtrl::Employ()
{
    const FDaxGuildEmployEntry* Entry = EntryAt(Cursor);
    const UDaxMenuGuild* Guild = DaxGuildEmploy_GetGuild();
    if (!Entry || !Guild || Guild->m_EmployableCount <= 0)
        return false;
    // Unit and price are copied out first, so nothing after the script calls depends on the entry
    // still being in place.
    const int32 Unit = Entry->Unit;
    const int32 Price = Entry->Price;
    // Nothing changes unless the unit can join and the money covers it.
    const FUnitParamRow* Row =
        Unit >= 0 && Unit < PellSheet_RowCount(QuorPlanSheet::t_unit_param) ? PartyData_Character(Unit) : nullptr;
    // The money is compared again at this point instead of relying on the affordable flag that
    // UpdateList read from the entry.
    if (!Row || Row->km_is_party_member == 1 || Price > DaxGuildEmploy_GetMoney())
        return false;
    // A non-zero result means the unit didn't join. The payment comes after this test, so a failed
    // joining costs nothing.
    if (Script_GuildEmploy_EmployUnit(Unit) != 0)
        return false;
    EmployedUnit = Unit;
    Script_GuildEmploy_DecMoney(Price);
    return true;
}

void UDaxMenuGuildEmployCtrl::UpdateConfirm()
{
    UPellWindowManager* Windows = UPellWindowManager::GetInstance();
    auto* Dialog = ConfirmDialog > 0 && Windows ? Windows->FindWindow<UPellConfirmDialogWindow>(ConfirmDialog)
                                                : nullptr;
    // A dialog that is gone without an answer counts as a refusal and leads back to the list.
    if (!Dialog)
    {
        ConfirmDialog = -1;
        RequestedState = DAXGUILDEMPLOY_LIST;
        return;
    }
    const int32 Answer = Dialog->GetResult();
    // -1 means no answer yet; 0 accepts and any other value declines.
    if (Answer == -1)
        return;
    CloseWindow(ConfirmDialog);
    SetSmallBackPanel(0);
    if (Answer != 0)
    {
        RequestedState = DAXGUILDEMPLOY_LIST;
        return;
    }
    // The back panel is held again because both outcomes lead to a message window.
    SetSmallBackPanel(1);
    RequestedState = Employ() ? DAXGUILDEMPLOY_JOINED : DAXGUILDEMPLOY_CANT_EMPLOY;
}

void UDaxMenuGuildEmployCtrl::UpdateJoined()
{
    if (EmployedUnit < 0)
    {
        RequestedState = DAXGUILDEMPLOY_LIST;
        return;
    }
    // The list isn't rebuilt until the player has dismissed the message.
    if (IsWindowThere(JoinedMessage))
        return;
    SetSmallBackPanel(0);
    Rebuild();
    const int32 Count = GetEntryCount();
    // With nobody left to employ, the screen leaves as it does on cancel instead of showing an
    // empty list.
    if (Count == 0)
    {
        CurrentState = DAXGUILDEMPLOY_LEAVING;
        RequestedState = DAXGUILDEMPLOY_LEAVING;
        if (UDaxMenuGuild* Guild = DaxGuildEmploy_GetGuild())
            Guild->SetEmployOpen(0);
        return;
    }
    // If the cursor was on the last of 5 entries, index 4, and 4 remain, it moves to index 3.
    // Otherwise it keeps its index, and entering the list state picks up the unit now there.
    if (Cursor > Count - 1)
    {
        Cursor = Count - 1;
        if (const FDaxGuildEmployEntry* Entry = EntryAt(Cursor))
            ShownUnit = Entry->Unit;
    }
    RequestedState = DAXGUILDEMPLOY_LIST;
}

void UDaxMenuGuildEmployCtrl::UpdateCantEmploy()
{
    // Waits for the message to go. No unit joined, so the list needs no rebuild and the cursor
    // stays.
    if (IsWindowThere(CantEmployMessage))
        return;
    SetSmallBackPanel(0);
    RequestedState = DAXGUILDEMPLOY_LIST;
}
