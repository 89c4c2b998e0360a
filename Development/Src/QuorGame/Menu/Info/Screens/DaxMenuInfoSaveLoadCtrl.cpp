// The save and load screen's states, slot entries, dialogs and tasks, and
// the info menu's opening and closing of it.
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSaveLoadCtrl.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoScreenLinks.h"

#include "Development/Src/QuorGame/Field/Manager/QuorField.h"
#include "Development/Src/QuorGame/Field/Player/QuorPlayerController.h"
#include "Development/Src/QuorGame/Menu/Info/DaxMenuInfo.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellConfirmDialog.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellMenuSaveData.h"
#include "Development/Src/QuorGame/Window/PellMenuVoices.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellSheetRows.h"
#include "Development/Src/QuorGame/Window/PellSystemMessageWindow.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"
#include "Platform/Engine/World.h"

#include <algorithm>
#include <tuple>

// Runs the save and load screen as a state machine: Opening, DataCheck and SlotSelect lead through
// SaveConfirm (saving only), ProgressOpen, Working and Settle to Finish. UpdateState hands each
// frame to the handler of the current state, and the handlers move on with RequestState. The file
// work runs as SaveTask calls that are begun once and then polled, while PollDialogs looks after
// the messages and the deletion of a broken save. Slot entries refer to their save by an index
// into GSaveSummaryList, so entries must be refreshed whenever that list is rebuilt. The
// remembered page and row live in globals and so outlast the controller.
IMPLEMENT_CLASS(UDaxMenuInfoSaveLoadCtrl)

TArray<FQuorSaveHeader> GSaveSummaryList;
// The header handed to a write or a read. After a successful write it replaces the slot's element
// in GSaveSummaryList.
FQuorSaveHeader GSaveCurrentSummary;
// Page and row of the last finished save or load, or the slot given to SetLastSlot. PlaceCursor
// falls back on them and clamps them to the current list.
int32 GSaveLoadLastPage = 0;
int32 GSaveLoadLastRow = 0;
// One-shot: PlaceCursor clears it when it places the cursor for saving, so later openings use the
// remembered place again.
int32 GSaveLoadNewGame = 0;

namespace
{
using EState = EDaxSaveLoadState;

constexpr uint8 S(EState State)
{
    return uint8(State);
}

// The field's boolean work that asks for a caution before saving.
constexpr int32 CautionWorkKind = 0;
constexpr int32 CautionWorkIndex = 67;
// Both the shortest time of the Working state in seconds and the highest gauge value before the
// task has finished, since the gauge simply shows the elapsed seconds.
constexpr float ProgressMinimum = 0.99f;

// Clear is applied before Set, so a bit named in both ends up set. Without an info menu nothing
// happens.
void ChangeInfoFlags(uint32 Set, uint32 Clear)
{
    if (UDaxMenuInfo* Info = PellMenu_GetMenuInfo())
        Info->SaveLoadFlags = (Info->SaveLoadFlags & ~Clear) | Set;
}

// An entry with no save behind it. Slot 0 is the autosave slot, which Decide refuses as a save
// target.
FDaxSaveSlotEntry EmptyEntry(int32 Slot, int32 ClearCount)
{
    FDaxSaveSlotEntry Entry;
    Entry.ClearCount = ClearCount;
    Entry.bAutoSaveSlot = Slot == 0;
    return Entry;
}

// The save's location text as the list shows it: "map::area::spot" names a
// place (the spot keeps any further separators); anything else as it is.
FString LocationText(const FString& Stored)
{
    // For "a::b::c::d" the first separator is at 1 and Rest is "b::c::d"; the second is at 1 in
    // Rest, so the name is looked up with "a", "b" and "c::d".
    const FString Separator(TEXT("::"));
    const int32 First = Stored.InStr(Separator);
    if (First < 0)
        return Stored;
    const FString Rest = Stored.Mid(First + 2);
    const int32 Second = Rest.InStr(Separator);
    if (Second < 0)
        return Stored;
    return FPellMenuVoices::GetLocationNameString(Stored.Left(First), Rest.Left(Second), Rest.Mid(Second + 2));
}

auto TimeKey(const FQuorSaveHeader& H)
{
    return std::make_tuple(H.Year, H.Month, H.Day, H.Hour, H.Minute, H.Second);
}
} // namespace

FString DaxSaveLoad_CurrentLocation()
{
    // Builds the "map::area::spot" form that LocationText takes apart again. Outside a field the
    // result is empty; a source that isn't installed gives an empty part but keeps its separators,
    // so the parts stay in their places.
    const FPellMenuFieldLinks& Links = PellMenu_GetFieldLinks();
    if (!Links.HasField || !Links.HasField())
        return FString();
    auto Get = [](const std::function<FString()>& Source) { return Source ? Source() : FString(); };
    return Get(Links.GetMapName) + TEXT("::") + Get(Links.GetAreaName) + TEXT("::") + Get(Links.GetLocationKey);
}

uint8 DaxSaveLoad_BattleRankByte()
{
    // The row is asked for with two bytes past the offset, enough for the short read below. The
    // rank is then cut to its low byte, so 300 would become 44; a row that isn't found gives 0.
    const uint8* Row = PellSheet_FindRow(QuorPlanSheet::t_system_work, 0, DAXSAVELOAD_BATTLE_RANK_OFFSET + 2);
    return Row ? uint8(PellSheet_ReadShort(Row, DAXSAVELOAD_BATTLE_RANK_OFFSET)) : 0;
}

FString DaxSaveLoad_FormatTimestamp(const FQuorSaveHeader& H)
{
    return FString::Printf(TEXT("%02d/%02d/%02d %02d:%02d:%02d"), int32(H.Year), int32(H.Month), int32(H.Day),
                           int32(H.Hour), int32(H.Minute), int32(H.Second));
}

// ---- Controller ----

void UDaxMenuInfoSaveLoadCtrl::Init()
{
    // A second Init would rebuild the slots as empty entries and lose what the data check filled
    // in.
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UPellMenuScreenCtrl::Init();
    // Rounds down to whole pages, and Slots is sized from the page count, so every page and row
    // the cursor can reach has an entry.
    PageCount = std::max(SaveSlot_GetSlotCount(), DAXSAVELOAD_MIN_SLOTS) / DAXSAVELOAD_ROWS;
    Slots.clear();
    for (int32 Slot = 0; Slot < PageCount * DAXSAVELOAD_ROWS; ++Slot)
        Slots.push_back(EmptyEntry(Slot, 0));
}

UClass* UDaxMenuInfoSaveLoadCtrl::GetPanelClass(int32 Slot) const
{
    switch (Slot)
    {
        case DAXSAVELOAD_PANEL_DATA_LIST:
            return UDaxMenuInfoSaveLoadPanelDataList::StaticClass();
        case DAXSAVELOAD_PANEL_KEY_SIGNAL:
            return UDaxMenuInfoSaveLoadPanelKeySignal::StaticClass();
        case DAXSAVELOAD_PANEL_PAGE:
            return UDaxMenuInfoSaveLoadPanelPage::StaticClass();
        case DAXSAVELOAD_PANEL_PROGRESS:
            return UDaxMenuInfoSaveLoadPanelProgress::StaticClass();
        case DAXSAVELOAD_PANEL_TITLE:
            return UDaxMenuInfoSaveLoadPanelTitle::StaticClass();
        default:
            return nullptr;
    }
}

// Decides panel visibility from the state and the status flags. The progress panel depends on the
// label and gauge flags alone, so a state shows or hides it by changing those.
bool UDaxMenuInfoSaveLoadCtrl::IsPanelShown(int32 Slot, uint8 State) const
{
    // Relies on the numeric order of EDaxSaveLoadState: states placed between SlotSelect and
    // Finish show the list as well.
    const bool bListStates = State >= S(EState::SlotSelect) && State <= S(EState::Finish);
    switch (Slot)
    {
        case DAXSAVELOAD_PANEL_DATA_LIST:
        case DAXSAVELOAD_PANEL_PAGE:
            return bListStates;
        case DAXSAVELOAD_PANEL_PROGRESS:
            return (StatusFlags & (DAXSAVELOAD_LABEL_SHOWN | DAXSAVELOAD_GAUGE_SHOWN)) != 0;
        case DAXSAVELOAD_PANEL_TITLE:
            return State != S(EState::Exit);
        default:
            return false;
    }
}

UDaxMenuInfoSaveLoadPanelDataList* UDaxMenuInfoSaveLoadCtrl::GetDataListPanel() const
{
    return Cast<UDaxMenuInfoSaveLoadPanelDataList>(FindPanelWindow(DAXSAVELOAD_PANEL_DATA_LIST));
}

// Null for a slot outside the list, which the callers test for. The pointer aims into Slots, so it
// must not be kept across a change of that array's size.
FDaxSaveSlotEntry* UDaxMenuInfoSaveLoadCtrl::FindSlot(int32 Slot)
{
    return Slot >= 0 && size_t(Slot) < Slots.size() ? &Slots[size_t(Slot)] : nullptr;
}

void UDaxMenuInfoSaveLoadCtrl::Open()
{
    CreatePanels();
    PlaySystemSound(DAXSAVELOAD_SOUND_OPEN);
    // Every opening places the cursor after its data check.
    StatusFlags |= DAXSAVELOAD_PLACE_CURSOR;
}

void UDaxMenuInfoSaveLoadCtrl::Close()
{
    // Windows still up are closed with the screen, and every handle goes back to -1, the value
    // PollDialogs takes as no dialog. A new dialog handle on the controller belongs in this list
    // too.
    if (UPellWindowManager* Windows = UPellWindowManager::GetInstance())
        for (int32* Handle : {&CheckFailedHandle, &ConfirmHandle, &BrokenConfirmHandle, &NoSpaceHandle,
                              &SaveFailedHandle, &LoadFailedHandle, &DeleteFailedHandle, &DeleteProgressHandle,
                              &DeleteDoneHandle})
        {
            if (*Handle > 0)
                if (UPellWindow* Window = Windows->FindWindow(*Handle))
                    Window->Close();
            *Handle = -1;
        }
    ChangeInfoFlags(0, DAXSAVELOAD_INFO_BIT2);
    if (UPellMenuManager* Menus = UPellMenuManager::GetInstance())
        Menus->ClearInfoMessage1();
    UPellMenuScreenCtrl::Close();
}

void UDaxMenuInfoSaveLoadCtrl::Tick(float DeltaSeconds)
{
    // PollDialogs has no time parameter and counts its delete wait down by FrameDelta, so the
    // value is stored before the base class ticks.
    FrameDelta = DeltaSeconds;
    UPellMenuScreenCtrl::Tick(DeltaSeconds);
}

void UDaxMenuInfoSaveLoadCtrl::SetProgress(bool bShow, float Rate)
{
    SetStatus(DAXSAVELOAD_GAUGE_SHOWN, bShow);
    ProgressRate = Rate;
}

void UDaxMenuInfoSaveLoadCtrl::ShowProgressLabel(bool bShow, const FString& Label)
{
    SetStatus(DAXSAVELOAD_LABEL_SHOWN, bShow);
    ProgressLabel = Label;
}

// Clears both flags that keep the progress panel shown, along with its looks, and leaves the rate
// at full for the next user.
void UDaxMenuInfoSaveLoadCtrl::HideProgressLabel()
{
    ShowProgressLabel(false, FString());
    SetStatus(DAXSAVELOAD_GAUGE_SHOWN | DAXSAVELOAD_WORK_LOOK | DAXSAVELOAD_CHECK_LOOK, false);
    ProgressRate = 1.0f;
}

void UDaxMenuInfoSaveLoadCtrl::SetLastSlot(int32 N)
{
    // The slot number splits into page and row: if a page had 5 rows, slot 7 would be page 1, row
    // 2. The range isn't checked here, because PlaceCursor clamps.
    GSaveLoadLastPage = N / DAXSAVELOAD_ROWS;
    GSaveLoadLastRow = N % DAXSAVELOAD_ROWS;
}

void UDaxMenuInfoSaveLoadCtrl::SetNewGame(int32 bFlag)
{
    GSaveLoadNewGame = bFlag;
}

bool UDaxMenuInfoSaveLoadCtrl::HasSaveRoom()
{
    // With no world or no matching controller the answer is false, which the callers treat as a
    // full store.
    const auto* Controller = GWorld ? Cast<AQuorPlayerController>(GWorld->GetPlayerController(0)) : nullptr;
    return Controller && Controller->HasSaveRoom();
}

void UDaxMenuInfoSaveLoadCtrl::MarkDataListStale() const
{
    // Pages count from 0, so -1 matches none of them and the page last shown no longer counts as
    // current.
    if (UDaxMenuInfoSaveLoadPanelDataList* List = GetDataListPanel())
        List->m_ShownPage = -1;
}

// Rebuilds one entry from scratch out of GSaveSummaryList, matching by the summary's slot number
// and not by its position. A slot without a summary stays empty with a clear count of 1.
void UDaxMenuInfoSaveLoadCtrl::RefreshSlot(int32 Slot)
{
    FDaxSaveSlotEntry* Entry = FindSlot(Slot);
    if (!Entry)
        return;
    *Entry = EmptyEntry(Slot, 1);
    for (size_t Index = 0; Index < GSaveSummaryList.size(); ++Index)
    {
        const FQuorSaveHeader& Summary = GSaveSummaryList[Index];
        if (Summary.Slot != Slot)
            continue;
        if (Index >= Slots.size())
            break; // a list position past the slots is not this slot's
        Entry->bExists = true;
        Entry->SummaryIndex = int32(Index);
        // An empty header means a save that is there but unusable. Such an entry is both existing
        // and broken, which is why Decide tests for broken first.
        if (Summary.IsEmpty())
        {
            Entry->bBroken = true;
            break;
        }
        // The masked flag bits count from 0 and the shown value from 1, so a save with none of
        // them set gives 1.
        Entry->MenuValue = ((Summary.Flags & SHF_MenuValueMask) >> 1) + 1;
        Entry->BattleRank = Summary.CallerByte;
        Entry->bCleared = (Summary.Flags & SHF_MenuFlag) != 0;
        Entry->ClearCount = Summary.MenuByte;
        Entry->bExtraFlag = (Summary.Flags & SHF_FieldFlag) != 0;
        Entry->LocationText = LocationText(Summary.GetTitle());
        Entry->DateText = DaxSaveLoad_FormatTimestamp(Summary);
        break;
    }
    // One save's new time can move the rank of every other slot, so the whole order is worked out
    // again.
    RankSlots();
    MarkDataListStale();
}

// Gives each usable save its place by time, 0 being the newest, and marks the newest save outside
// the autosave slot as the latest. Broken and empty slots keep rank -1.
void UDaxMenuInfoSaveLoadCtrl::RankSlots()
{
    TArray<int32> Ranked;
    for (int32 Slot = 0; Slot < int32(Slots.size()); ++Slot)
    {
        FDaxSaveSlotEntry& Entry = Slots[size_t(Slot)];
        if (!Entry.bExists || Entry.bBroken)
            continue;
        // The list may have become shorter since this entry was filled. While RefreshAllSlots is
        // under way, later slots can still hold such an old index; their own refresh then sets
        // them up again.
        if (Entry.SummaryIndex < 0 || size_t(Entry.SummaryIndex) >= GSaveSummaryList.size())
        {
            Entry.bExists = false;
            continue;
        }
        Ranked.push_back(Slot);
    }
    // Newest first; equal times keep slot order, the lower slot newer.
    std::stable_sort(Ranked.begin(), Ranked.end(),
                     [this](int32 A, int32 B)
                     {
                         // The tuples compare from year down to second, so within one year month 5
                         // beats month 4 whatever the day. The comparison must stay strict: with
                         // >= equal times would break the ordering std::stable_sort requires.
                         return TimeKey(GSaveSummaryList[size_t(Slots[size_t(A)].SummaryIndex)]) >
                                TimeKey(GSaveSummaryList[size_t(Slots[size_t(B)].SummaryIndex)]);
                     });
    // Every entry is cleared first, because a slot that dropped out of the ranking would otherwise
    // keep its old rank or latest mark.
    for (FDaxSaveSlotEntry& Entry : Slots)
    {
        Entry.bLatest = false;
        Entry.NewestRank = -1;
    }
    bool bLatestGiven = false;
    for (size_t Rank = 0; Rank < Ranked.size(); ++Rank)
    {
        FDaxSaveSlotEntry& Entry = Slots[size_t(Ranked[Rank])];
        Entry.NewestRank = int32(Rank);
        // The autosave takes a rank but never the mark. If the order is slots 0, 4, 2, slot 0 gets
        // rank 0 while slot 4 gets rank 1 and is the latest.
        if (!bLatestGiven && !Entry.bAutoSaveSlot)
            Entry.bLatest = bLatestGiven = true;
    }
}

void UDaxMenuInfoSaveLoadCtrl::RefreshAllSlots()
{
    // Ranks are recomputed after each slot, so those in between mix old and new entries; the pass
    // after the last slot leaves the final order.
    for (int32 Slot = 0; Slot < int32(Slots.size()); ++Slot)
        RefreshSlot(Slot);
}

int32 UDaxMenuInfoSaveLoadCtrl::OpenMessage(const TCHAR* Label, bool bWait, int32 Kind, bool bKeep) const
{
    return OpenSystemMessage(Label, bWait, Kind, bKeep, true);
}

int32 UDaxMenuInfoSaveLoadCtrl::OpenDialog(const TCHAR* Label) const
{
    const int32 Handle = OpenConfirmDialog(Label);
    // The dialog is found again by its handle to set the overlay pass, as the open call returns
    // just the number.
    if (UPellWindowManager* Windows = UPellWindowManager::GetInstance())
        if (UPellWindow* Dialog = Windows->FindWindow(Handle))
            Dialog->SetOverlayPass(true);
    return Handle;
}

// Dispatches the enter, leave and running calls of a state. Leaving is dealt with here, so the
// handlers never see a leave call.
bool UDaxMenuInfoSaveLoadCtrl::UpdateState(uint8 State, bool bEnter, bool bLeave, float DeltaSeconds)
{
    if (bLeave)
    {
        // ProgressOpen, Working and Settle are left out on purpose: their label and gauge must
        // stay up through the change of state until Finish is left, or the progress panel would
        // close in between.
        if (State == S(EState::Opening) || State == S(EState::DataCheck) || State == S(EState::Finish))
            HideProgressLabel();
        return true;
    }
    // Makes SlotSelect write its guidance anew on its first running frame, even when the cursor
    // hasn't moved.
    if (bEnter)
        bRefresh = true;
    switch (EState(State))
    {
        case EState::Opening:
            if (bEnter)
            {
                SetStatus(DAXSAVELOAD_NO_ROOM, false);
                ConfirmHandle = -1;
                ConfirmStep = 0;
                return true;
            }
            return UpdateOpening(false, false, DeltaSeconds);
        case EState::DataCheck:
            return UpdateDataCheck(bEnter, false, DeltaSeconds);
        case EState::SlotSelect:
            return UpdateSlotSelect(bEnter, false, DeltaSeconds);
        case EState::SaveConfirm:
            if (bEnter)
            {
                // Every confirmation starts at step 0 with no dialog, whatever step an earlier one
                // was cancelled at.
                ConfirmHandle = -1;
                ConfirmStep = 0;
                return true;
            }
            return UpdateSaveConfirm(false, false, DeltaSeconds);
        case EState::ProgressOpen:
            return UpdateProgressOpen(bEnter, false, DeltaSeconds);
        case EState::Working:
            return UpdateWork(bEnter, false, DeltaSeconds);
        case EState::Settle:
            if (bEnter)
            {
                SettleTime = 0.0f;
                return true;
            }
            return UpdateSettle(false, false, DeltaSeconds);
        case EState::Finish:
            return UpdateFinish(bEnter, false, DeltaSeconds);
        default:
            return true;
    }
}

// Looks after the open dialogs in a fixed order. True means that one of them is up or was dealt
// with in this call; false means that none needs attention.
bool UDaxMenuInfoSaveLoadCtrl::PollDialogs()
{
    // Without a save list there is nothing to select, so once the failure message has closed the
    // whole screen is left.
    if (CheckFailedHandle != -1)
    {
        if (IsWindowThere(CheckFailedHandle))
            return true;
        Leave(DAXSAVELOAD_INFO_LEFT, DAXSAVELOAD_INFO_BIT2);
        return true;
    }
    // These handles keep their number after their message has closed, so the window itself must be
    // asked for; a handle other than -1 doesn't prove that it's still up.
    for (int32* Handle :
         {&NoSpaceHandle, &SaveFailedHandle, &LoadFailedHandle, &DeleteDoneHandle, &DeleteFailedHandle})
        if (*Handle != -1 && IsWindowThere(*Handle))
            return true;
    if (DeleteProgressHandle != -1)
    {
        // The delete task isn't polled until the wait has run out, so the progress message stays
        // readable for a second even if the deletion finishes at once.
        DeleteWaitTime = std::max(DeleteWaitTime - FrameDelta, 0.0f);
        if (DeleteWaitTime > 0.0f)
            return true;
        // 0 means still running, 1 deleted, anything else failed.
        const int32 Result = SaveTask_PollDelete();
        if (Result == 0)
            return true;
        if (UPellWindowManager* Windows = UPellWindowManager::GetInstance())
            if (UPellWindow* Message = Windows->FindWindow(DeleteProgressHandle))
                Message->Close();
        // Reset before FinishDelete, so the next call doesn't poll a task that has already given
        // its result.
        DeleteProgressHandle = -1;
        FinishDelete(Result);
        return true;
    }
    if (BrokenConfirmHandle != -1)
    {
        // An answer of 0 is yes and starts the deletion, -1 is still open and -2 means the window
        // has gone. Any other answer leaves the broken save as it is.
        const int32 Answer = TakeDialogAnswer(BrokenConfirmHandle);
        if (Answer == -2)
            return false; // gone without an answer
        if (Answer == 0)
            StartDelete();
        return true;
    }
    return false;
}

// The one way out of the screen. Callers choose the info bits: a cancel or a failed check sets
// DAXSAVELOAD_INFO_LEFT, a finished load clears it, so the two exits can be told apart afterwards.
void UDaxMenuInfoSaveLoadCtrl::Leave(uint32 SetInfoBits, uint32 ClearInfoBits)
{
    RequestState(S(EState::Exit));
    ChangeInfoFlags(SetInfoBits, ClearInfoBits);
    DaxMenuInfo_SetSaveLoadOpen(0);
}

// ---- States ----

bool UDaxMenuInfoSaveLoadCtrl::UpdateOpening(bool, bool, float)
{
    // The data check waits for the title panel, and for the progress panel too if its label is
    // already set.
    if (!IsPanelOpen(DAXSAVELOAD_PANEL_TITLE))
        return true;
    if ((StatusFlags & DAXSAVELOAD_LABEL_SHOWN) && !IsPanelOpen(DAXSAVELOAD_PANEL_PROGRESS))
        return true;
    bool bAllShown = true;
    for (int32 Slot : {DAXSAVELOAD_PANEL_DATA_LIST, DAXSAVELOAD_PANEL_KEY_SIGNAL, DAXSAVELOAD_PANEL_PAGE})
    {
        const UPellWindow* Panel = FindPanelWindow(Slot);
        if (!Panel || Panel->GetState() == PELLWINDOW_HIDDEN)
            bAllShown = false;
    }
    // Needs at least one of the three panels missing or hidden. The comparison relies on the order
    // of EDaxSaveLoadMode: a mode above Save stays in Opening.
    if (!bAllShown && Mode <= uint8(EDaxSaveLoadMode::Save))
        RequestState(S(EState::DataCheck));
    return true;
}

// Works in steps, at most one a frame: 0 begins the listing, 1 polls it and fills the slots, 2
// places the cursor and goes on to SlotSelect. Entering resets to step 0, so each return to this
// state reads the list anew.
bool UDaxMenuInfoSaveLoadCtrl::UpdateDataCheck(bool bEnter, bool, float)
{
    if (bEnter)
    {
        if (Mode == uint8(EDaxSaveLoadMode::Load))
            ShowGuidance(TEXT("data_list_load"));
        else if (Mode == uint8(EDaxSaveLoadMode::Save))
            ShowGuidance(TEXT("data_list_save"));
        CheckStep = 0;
        ShowProgressLabel(true, TEXT("prg_data_check"));
        ProgressRate = 1.0f;
        SetStatus(DAXSAVELOAD_GAUGE_SHOWN | DAXSAVELOAD_WORK_LOOK, false);
        SetStatus(DAXSAVELOAD_CHECK_LOOK, true);
        return true;
    }
    // No step is taken until the progress panel is fully open, so the check label can be seen
    // before the work starts.
    if (!IsPanelOpen(DAXSAVELOAD_PANEL_PROGRESS))
        return true;
    if (CheckStep == 0)
    {
        if (SaveTask_BeginListPolled() == 1)
            CheckStep = 1;
        else
        {
            CheckFailedHandle = OpenMessage(TEXT("data_check_failed"), true, 1);
            HideProgressLabel();
        }
        return true;
    }
    if (CheckStep == 1)
    {
        // Emptied before each poll so that results can't pile up. Until RefreshAllSlots has run,
        // the entries' summary indices may point past the list, hence the range checks wherever
        // they are used.
        GSaveSummaryList.clear();
        if (SaveTask_PollList(GSaveSummaryList) == 0)
            return true;
        RefreshAllSlots();
        CheckStep = 2;
        return true;
    }
    SetRoomFlag();
    // Set by Open alone. A check repeated after a failure or a deletion therefore leaves the
    // cursor on the slot the player was working with.
    if (StatusFlags & DAXSAVELOAD_PLACE_CURSOR)
    {
        StatusFlags &= ~DAXSAVELOAD_PLACE_CURSOR;
        PlaceCursor();
    }
    RequestState(S(EState::SlotSelect));
    return true;
}

// Loading starts on the newest save, the first save of a new game on the first free slot, and
// anything else on the remembered place.
void UDaxMenuInfoSaveLoadCtrl::PlaceCursor()
{
    const int32 SlotCount = int32(Slots.size());
    auto PlaceAt = [this](int32 Slot)
    {
        Page = Slot / DAXSAVELOAD_ROWS;
        CursorRow = Slot % DAXSAVELOAD_ROWS;
    };
    if (Mode == uint8(EDaxSaveLoadMode::Load))
    {
        PlaceAt(0);
        // Uses the rank and not the latest mark, so the cursor may land on the autosave. With no
        // usable save it stays on slot 0.
        for (int32 Slot = 0; Slot < SlotCount; ++Slot)
            if (Slots[size_t(Slot)].NewestRank == 0)
            {
                PlaceAt(Slot);
                break;
            }
    }
    else if (Mode == uint8(EDaxSaveLoadMode::Save) && GSaveLoadNewGame)
    {
        GSaveLoadNewGame = 0;
        // Slot 0 is passed over because it can't be saved to by hand. If every other slot is
        // taken, the cursor stays on slot 1.
        PlaceAt(1);
        for (int32 Slot = 1; Slot < SlotCount; ++Slot)
            if (!Slots[size_t(Slot)].bExists)
            {
                PlaceAt(Slot);
                break;
            }
    }
    else
    {
        Page = GSaveLoadLastPage;
        CursorRow = GSaveLoadLastRow;
    }
    // A remembered place from a longer list stays on this one.
    Page = std::clamp(Page, 0, std::max(PageCount - 1, 0));
    CursorRow = std::clamp(CursorRow, 0, DAXSAVELOAD_ROWS - 1);
}

bool UDaxMenuInfoSaveLoadCtrl::UpdateSlotSelect(bool bEnter, bool, float)
{
    // No key is read on the entering frame or before the title panel is open.
    if (bEnter || !IsPanelOpen(DAXSAVELOAD_PANEL_TITLE))
        return true;
    if (IsVKeyTrg(DAXSAVELOAD_KEY_DECIDE))
    {
        Decide();
        return true;
    }
    if (IsVKeyTrg(DAXSAVELOAD_KEY_CANCEL))
    {
        PlaySystemSound(DAXSAVELOAD_SOUND_CANCEL);
        Leave(DAXSAVELOAD_INFO_LEFT, DAXSAVELOAD_INFO_BIT2);
        return true;
    }
    // This key uses up the frame without any action, so a direction pressed with it doesn't move
    // the cursor.
    if (IsVKeyTrg(DAXSAVELOAD_KEY_INFO))
        return true;
    // While the page key is held, up and down jump to the first and last row. This must be tested
    // before StepRow, which would take the same press as a single step.
    const bool bModifier = IsVKeyPrs(DAXSAVELOAD_KEY_PAGE);
    if (IsVKeyTrg(DAXSAVELOAD_KEY_PAGE_UP) || (bModifier && IsVKeyTrg(DAXSAVELOAD_KEY_UP)))
    {
        PlaySystemSound(DAXSAVELOAD_SOUND_JUMP);
        CursorRow = 0;
        bRefresh = true;
    }
    else if (IsVKeyTrg(DAXSAVELOAD_KEY_PAGE_DOWN) || (bModifier && IsVKeyTrg(DAXSAVELOAD_KEY_DOWN)))
    {
        PlaySystemSound(DAXSAVELOAD_SOUND_JUMP);
        CursorRow = DAXSAVELOAD_ROWS - 1;
        bRefresh = true;
    }
    else if (!StepRow())
        StepPage();
    RefreshGuidance();
    return true;
}

// One step of Value over 0..Last by the two keys (repeats step, a fresh
// press wraps); true when a key of the pair acted.
namespace
{
// With Last at 4 and Value at 4, a held forward key stays at 4 and a fresh press goes to 0.
// Holding a key thus stops at the end of the list. Back wins when both keys are down.
template <class FCtrl> int32 StepWrapping(const FCtrl& Ctrl, int32 Value, int32 Last, uint8 Back, uint8 Forward)
{
    if (Ctrl.IsVKeyRpt(Back))
    {
        if (Value > 0)
            return Value - 1;
        return Ctrl.IsVKeyTrg(Back) ? Last : Value;
    }
    if (Ctrl.IsVKeyRpt(Forward))
    {
        if (Value < Last)
            return Value + 1;
        return Ctrl.IsVKeyTrg(Forward) ? 0 : Value;
    }
    return Value;
}
} // namespace

// Returns true when an up or down key acted, even if the row stayed the same, so a key held at the
// end of the list keeps the page keys from being read in that frame.
bool UDaxMenuInfoSaveLoadCtrl::StepRow()
{
    if (!IsVKeyRpt(DAXSAVELOAD_KEY_UP) && !IsVKeyRpt(DAXSAVELOAD_KEY_DOWN))
        return false;
    const int32 Row =
        StepWrapping(*this, CursorRow, DAXSAVELOAD_ROWS - 1, DAXSAVELOAD_KEY_UP, DAXSAVELOAD_KEY_DOWN);
    if (Row != CursorRow)
    {
        CursorRow = Row;
        PlaySystemSound(DAXSAVELOAD_SOUND_CURSOR);
        bRefresh = true;
    }
    return true;
}

bool UDaxMenuInfoSaveLoadCtrl::StepPage()
{
    // Left and right first, then the page keys; a single page never turns.
    for (const auto& [Back, Forward] : {std::pair<uint8, uint8>{DAXSAVELOAD_KEY_LEFT, DAXSAVELOAD_KEY_RIGHT},
                                       std::pair<uint8, uint8>{DAXSAVELOAD_KEY_PREVIOUS, DAXSAVELOAD_KEY_NEXT}})
    {
        if (!IsVKeyRpt(Back) && !IsVKeyRpt(Forward))
            continue;
        // With one page Last is 0, so even the wrap gives page 0, and neither the sound nor the
        // refresh follows.
        const int32 Turned = StepWrapping(*this, Page, PageCount - 1, Back, Forward);
        if (Turned != Page)
        {
            Page = Turned;
            PlaySystemSound(DAXSAVELOAD_SOUND_PAGE);
            bRefresh = true;
        }
        return true;
    }
    return false;
}

// Opens a dialog or requests the next state for the slot under the cursor. The answer to the
// broken-save dialog is picked up later by PollDialogs.
void UDaxMenuInfoSaveLoadCtrl::Decide()
{
    const int32 Slot = GetCursorSlot();
    const FDaxSaveSlotEntry* Entry = FindSlot(Slot);
    if (!Entry)
        return;
    const bool bNoRoom = (StatusFlags & DAXSAVELOAD_NO_ROOM) != 0;
    if (!IsSaveMode())
    {
        // Tested before bExists, since a broken save found by the check has both set and would
        // otherwise go on to be loaded.
        if (Entry->bBroken)
        {
            PlaySystemSound(DAXSAVELOAD_SOUND_DECIDE);
            BrokenConfirmHandle = OpenDialog(TEXT("load_err_corrupted"));
        }
        else if (Entry->bExists)
        {
            PlaySystemSound(DAXSAVELOAD_SOUND_DECIDE);
            RequestState(S(EState::ProgressOpen));
        }
        else if (bNoRoom)
            PlaySystemSound(DAXSAVELOAD_SOUND_REFUSED);
        return;
    }
    if (Entry->bAutoSaveSlot)
        PlaySystemSound(DAXSAVELOAD_SOUND_REFUSED);
    else if (Entry->bBroken)
    {
        PlaySystemSound(DAXSAVELOAD_SOUND_DECIDE);
        BrokenConfirmHandle = OpenDialog(TEXT("save_err_corrupted"));
    }
    else if (Entry->bExists || !bNoRoom)
    {
        PlaySystemSound(DAXSAVELOAD_SOUND_DECIDE);
        RequestState(S(EState::SaveConfirm));
    }
    else
    {
        PlaySystemSound(DAXSAVELOAD_SOUND_DECIDE);
        NoSpaceHandle = OpenMessage(TEXT("save_err_nospace"), true, 0);
    }
}

void UDaxMenuInfoSaveLoadCtrl::RefreshGuidance()
{
    // The guidance is written once per change, not every frame; whatever moves the cursor or page
    // has to set bRefresh.
    if (!bRefresh)
        return;
    bRefresh = false;
    if (!IsSaveMode())
    {
        ShowGuidance(TEXT("data_list_load"));
        return;
    }
    const FDaxSaveSlotEntry* Entry = FindSlot(GetCursorSlot());
    if (GetCursorSlot() == 0)
        ShowGuidance(TEXT("data_list_save_err_auto_slot"));
    else if ((Entry && Entry->bExists) || !(StatusFlags & DAXSAVELOAD_NO_ROOM))
        ShowGuidance(TEXT("data_list_save"));
    else
        ShowGuidance(TEXT("data_list_save_err_nospace"));
}

// Asks up to two questions, one step a frame: 0 and 1 are the caution, 2 and 3 the overwrite, 4
// goes on. With no caution due and an empty slot the steps run 0, 2, 4 without a dialog.
bool UDaxMenuInfoSaveLoadCtrl::UpdateSaveConfirm(bool, bool, float)
{
    const FDaxSaveSlotEntry* Entry = FindSlot(GetCursorSlot());
    switch (ConfirmStep)
    {
        case 0:
            if (GQuorField && GQuorField->GetBoolWork(CautionWorkKind, CautionWorkIndex) == 1)
            {
                ConfirmHandle = OpenDialog(TEXT("save_confirm_2"));
                ConfirmStep = 1;
            }
            else
                ConfirmStep = 2;
            break;
        case 1:
        case 3:
        {
            // Shared by both waiting steps: -1 keeps waiting, and yes moves 1 to 2 or 3 to 4, so
            // each waiting step must directly precede the step that follows a yes.
            const int32 Answer = TakeDialogAnswer(ConfirmHandle);
            if (Answer == -1)
                break;
            if (Answer == 0)
                ++ConfirmStep;
            else
                RequestState(S(EState::SlotSelect)); // no, or the dialog gone
            break;
        }
        case 2:
            if (Entry && Entry->bExists)
            {
                ConfirmHandle = OpenDialog(TEXT("save_overwrite"));
                ConfirmStep = 3;
            }
            else
                ConfirmStep = 4;
            break;
        case 4:
            RequestState(S(EState::ProgressOpen));
            break;
        default:
            RequestState(S(EState::SlotSelect));
            break;
    }
    bRefresh = false;
    return true;
}

bool UDaxMenuInfoSaveLoadCtrl::UpdateProgressOpen(bool bEnter, bool, float)
{
    if (bEnter)
    {
        ShowProgressLabel(true, IsSaveMode() ? TEXT("prg_save") : TEXT("prg_load"));
        ProgressRate = 0.0f;
        SetStatus(DAXSAVELOAD_WORK_LOOK | DAXSAVELOAD_CHECK_LOOK, false);
        SetStatus(DAXSAVELOAD_GAUGE_SHOWN, true);
        return true;
    }
    // Working begins once the progress panel is open, so the gauge is seen from 0.
    if (IsPanelOpen(DAXSAVELOAD_PANEL_PROGRESS))
        RequestState(S(EState::Working));
    bRefresh = false;
    return true;
}

// Begins the task on the first running frame and polls it afterwards. WorkResult is 0 while
// running, 1 on success and anything else on failure; a task that couldn't start is given 2 and
// takes the same way out as one that failed later.
bool UDaxMenuInfoSaveLoadCtrl::UpdateWork(bool bEnter, bool, float DeltaSeconds)
{
    const int32 Slot = GetCursorSlot();
    if (bEnter)
    {
        ProgressTime = 0.0f;
        WorkResult = 0;
        ShowProgressLabel(true, IsSaveMode() ? TEXT("prg_save") : TEXT("prg_load"));
        SetStatus(DAXSAVELOAD_CHECK_LOOK, false);
        SetStatus(DAXSAVELOAD_GAUGE_SHOWN | DAXSAVELOAD_WORK_LOOK | DAXSAVELOAD_FIRST_WORK_FRAME, true);
        ProgressRate = 0.0f;
        return true;
    }
    bRefresh = false;
    FDaxSaveSlotEntry* Entry = FindSlot(Slot);
    // The flag, set on entering, makes sure that the task is begun exactly once per visit to this
    // state.
    if (StatusFlags & DAXSAVELOAD_FIRST_WORK_FRAME)
    {
        StatusFlags &= ~DAXSAVELOAD_FIRST_WORK_FRAME;
        if (!Entry)
        {
            WorkResult = 2;
            return true;
        }
        if (IsSaveMode())
        {
            // A slot without a summary gets an empty one appended, so that the header of a
            // successful write has a place in the list to go to.
            if (Entry->SummaryIndex < 0 || size_t(Entry->SummaryIndex) >= GSaveSummaryList.size())
            {
                FQuorSaveHeader Placeholder;
                Placeholder.Slot = uint8(Slot);
                Placeholder.Flags = SHF_Empty;
                GSaveSummaryList.push_back(Placeholder);
                Entry->SummaryIndex = int32(GSaveSummaryList.size()) - 1;
            }
            SaveSlot_InitHeader(GSaveCurrentSummary, Slot, DaxSaveLoad_CurrentLocation(), DaxSaveLoad_BattleRankByte());
            // The play time is brought up to date before the write begins.
            PellMenu_GetSystemData().UpdatePlayTime();
            if (SaveTask_BeginWrite(GSaveCurrentSummary) != 1)
                WorkResult = 2;
        }
        else if (Entry->bExists && Entry->SummaryIndex >= 0 &&
                 size_t(Entry->SummaryIndex) < GSaveSummaryList.size())
        {
            // The read checks the file against this slot before applying anything.
            GSaveCurrentSummary = GSaveSummaryList[size_t(Entry->SummaryIndex)];
            GSaveCurrentSummary.Slot = uint8(Slot);
            if (SaveTask_BeginRead(GSaveCurrentSummary) != 1)
                WorkResult = 2;
        }
        else
            RequestState(S(EState::DataCheck));
        return true;
    }
    if (!IsPanelOpen(DAXSAVELOAD_PANEL_PROGRESS))
        return true;
    // A result is kept once it has come in, so the finished task isn't polled again while the
    // gauge fills up.
    if (WorkResult == 0)
        WorkResult = IsSaveMode() ? SaveTask_PollWrite() : SaveTask_PollRead();
    // A task done after 0.4 s still waits until the time reaches 0.99; one that takes 3 s leaves
    // the gauge standing at 0.99 until its result comes. In both cases the gauge then goes to
    // full.
    ProgressTime = std::min(ProgressTime + DeltaSeconds, ProgressMinimum);
    if (ProgressTime < ProgressMinimum || WorkResult == 0)
    {
        SetProgress(true, ProgressTime);
        return true;
    }
    SetStatus(DAXSAVELOAD_GAUGE_SHOWN, true);
    ProgressRate = 1.0f;
    if (WorkResult != 1)
    {
        FailWork();
        return true;
    }
    if (IsSaveMode())
    {
        SetRoomFlag();
        // The written header must be in the list before RefreshSlot, which rebuilds the entry from
        // there.
        if (Entry && Entry->SummaryIndex >= 0 && size_t(Entry->SummaryIndex) < GSaveSummaryList.size())
            GSaveSummaryList[size_t(Entry->SummaryIndex)] = GSaveCurrentSummary;
        RefreshSlot(Slot);
    }
    // Remembered after success alone, so a failed attempt doesn't change where the next opening
    // starts.
    GSaveLoadLastPage = Page;
    GSaveLoadLastRow = CursorRow;
    PlaySystemSound(DAXSAVELOAD_SOUND_DONE);
    RequestState(S(EState::Settle));
    return true;
}

// Marks the slot broken for the moment, opens the message and sends the screen back to DataCheck,
// where the entry is rebuilt from a new list.
void UDaxMenuInfoSaveLoadCtrl::FailWork()
{
    if (FDaxSaveSlotEntry* Entry = FindSlot(GetCursorSlot()))
    {
        Entry->bBroken = true;
        Entry->bExists = false;
    }
    MarkDataListStale();
    if (IsSaveMode())
        SaveFailedHandle = OpenMessage(TEXT("save_failed"), true, 1);
    else
        LoadFailedHandle = OpenMessage(TEXT("load_failed"), true, 1);
    HideProgressLabel();
    RequestState(S(EState::DataCheck));
}

bool UDaxMenuInfoSaveLoadCtrl::UpdateSettle(bool, bool, float DeltaSeconds)
{
    bRefresh = false;
    if (!IsPanelOpen(DAXSAVELOAD_PANEL_PROGRESS))
        return true;
    // Counts at double speed to 1, so the full gauge stands for half a second before the finish
    // label replaces it.
    SettleTime += 2.0f * DeltaSeconds;
    if (SettleTime >= 1.0f)
    {
        SettleTime = 0.0f;
        RequestState(S(EState::Finish));
    }
    return true;
}

bool UDaxMenuInfoSaveLoadCtrl::UpdateFinish(bool bEnter, bool, float)
{
    if (bEnter)
    {
        ShowProgressLabel(true, IsSaveMode() ? TEXT("prg_save_finish") : TEXT("prg_load_finish"));
        ProgressRate = 1.0f;
        SetStatus(DAXSAVELOAD_CHECK_LOOK, false);
        SetStatus(DAXSAVELOAD_GAUGE_SHOWN | DAXSAVELOAD_WORK_LOOK, true);
        return true;
    }
    bRefresh = false;
    if (!IsPanelOpen(DAXSAVELOAD_PANEL_PROGRESS))
        return true;
    // The finish notice stays until decide or cancel is pressed; there is no time limit.
    if (!IsVKeyTrg(DAXSAVELOAD_KEY_DECIDE) && !IsVKeyTrg(DAXSAVELOAD_KEY_CANCEL))
        return true;
    PlaySystemSound(DAXSAVELOAD_SOUND_FINISH_CLOSED);
    // After a save the player returns to the list and can save again; after a load the screen
    // closes.
    if (IsSaveMode())
    {
        RequestState(S(EState::SlotSelect));
        return true;
    }
    Leave(0, DAXSAVELOAD_INFO_LEFT | DAXSAVELOAD_INFO_BIT2);
    if (UPellMenuManager* Menus = UPellMenuManager::GetInstance())
        Menus->ClearInfoMessage1();
    return true;
}

// ---- Deleting a broken save ----

void UDaxMenuInfoSaveLoadCtrl::StartDelete()
{
    // The request names just the slot. The progress message is opened without waiting for a key,
    // because PollDialogs closes it when the task ends.
    FQuorSaveHeader Request;
    Request.Slot = uint8(GetCursorSlot());
    if (SaveTask_BeginDelete(Request) == 1)
    {
        DeleteProgressHandle = OpenMessage(TEXT("prg_delete"), false, 1, true);
        DeleteWaitTime = 1.0f;
    }
    else
        DeleteFailedHandle = OpenMessage(TEXT("delete_failed"), true, 1);
}

// Goes on from the deletion: a failure, or a deletion while loading, returns to DataCheck, while a
// deletion while saving continues the save if there's room.
void UDaxMenuInfoSaveLoadCtrl::FinishDelete(int32 Result)
{
    if (Result != 1)
    {
        DeleteFailedHandle = OpenMessage(TEXT("delete_failed"), true, 1);
        RequestState(S(EState::DataCheck));
        return;
    }
    // With bExists cleared, the SaveConfirm requested below treats the slot as empty and doesn't
    // ask about overwriting.
    if (FDaxSaveSlotEntry* Entry = FindSlot(GetCursorSlot()))
        Entry->bExists = Entry->bBroken = Entry->bLatest = false;
    MarkDataListStale();
    if (!IsSaveMode())
    {
        DeleteDoneHandle = OpenMessage(TEXT("prg_delete_finish"), true, 1);
        RequestState(S(EState::DataCheck));
    }
    else if (HasSaveRoom())
    {
        // The deletion may have made the room that was lacking, so the flag is brought in line
        // before the save goes on.
        SetStatus(DAXSAVELOAD_NO_ROOM, false);
        RequestState(S(EState::SaveConfirm));
    }
    else
    {
        SetStatus(DAXSAVELOAD_NO_ROOM, true);
        NoSpaceHandle = OpenMessage(TEXT("save_err_nospace"), true, 0);
        RequestState(S(EState::DataCheck));
    }
}

// ---- The info menu's part ----

void DaxMenuInfo_SetSaveLoadOpen(int32 bOpen)
{
    // The links are installed before the info menu is called, so they are in place when it opens
    // the screen.
    DaxMenuInfoScreens_InstallLinks();
    if (UDaxMenuInfo* Info = PellMenu_GetMenuInfo())
        Info->SetSaveLoadOpen(bOpen != 0);
}

bool DaxMenuInfo_IsSaveLoadOpen()
{
    const UDaxMenuInfo* Info = PellMenu_GetMenuInfo();
    return Info && Info->IsSaveLoadOpen();
}

UDaxMenuInfoSaveLoadCtrl* DaxMenuInfo_GetSaveLoadCtrl()
{
    const UDaxMenuInfo* Info = PellMenu_GetMenuInfo();
    // Null without an info menu, or when the controller it holds is absent or of another class.
    return Info ? Cast<UDaxMenuInfoSaveLoadCtrl>(Info->GetSaveLoadCtrl()) : nullptr;
}

void DaxMenuInfo_SetSaveLoadMode(uint8 Mode)
{
    DaxMenuInfoScreens_InstallLinks();
    if (UDaxMenuInfo* Info = PellMenu_GetMenuInfo())
        Info->SetSaveLoadMode(Mode);
}
