// The adventure screen's controller: panels, the list state's keys, the
// report of an achieved adventure and the reward state.
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildAdvCtrl.h"

#include "Development/Src/QuorGame/Battle/Party/GuildAdventure.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuild.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildAdvPanelAdvList.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildAdvPanelAdvTab.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildAdvPanelClearTitle.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildAdvPanelHelp.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildAdvPanelSubMenuMask.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildAdvPanelTitle.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildListPaging.h"
#include "Development/Src/QuorGame/Menu/Info/DaxMenuInfo.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/Battle/PellRewardWindow.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"

#include <array>

// Runs the adventure screen as a small state machine stepped by UpdateState. In the list state
// UpdateList turns keys into cursor and tab changes, and Decide on an achieved entry starts the
// report effects and sets the pending flag. UpdatePending then waits, clears the adventure in the
// sheet and requests the reward state. UpdateReward waits for the reward window to go, has the
// guild manager rebuild its lists and requests the list state again. The entries belong to the
// guild manager, while Cursor, Tab and the pending flag live here and are read by the panels.
IMPLEMENT_CLASS(UDaxMenuGuildAdvCtrl)

namespace
{
// The order the panels are made and hidden in.
constexpr std::array<int32, 6> PanelOrder = {
    DAXGUILDADV_PANEL_LIST, DAXGUILDADV_PANEL_TAB,  DAXGUILDADV_PANEL_CLEAR_TITLE,
    DAXGUILDADV_PANEL_HELP, DAXGUILDADV_PANEL_MASK, DAXGUILDADV_PANEL_TITLE,
};

// The saved cursor of the first list that the screen forgets on opening.
constexpr int32 SavedCursorEntry = 22;
// The reward window's mode for a guild adventure.
constexpr uint8 RewardMode = 3;

UDaxMenuGuild* FindGuild()
{
    UPellMenuManager* Menus = UPellMenuManager::GetInstance();
    return Menus ? Menus->GetMenuGuild() : nullptr;
}

void PlaySound(int32 N)
{
    PellWindow_PlaySound(N);
}
} // namespace

// Goes through the id held by the guild manager and not through a stored pointer, so a controller
// whose window has gone is not reached. Ids below 1 mean that no screen was made.
UDaxMenuGuildAdvCtrl* DaxMenuGuildAdv_FindCtrl()
{
    UDaxMenuGuild* Guild = FindGuild();
    UPellWindowManager* Windows = UPellWindowManager::GetInstance();
    if (!Guild || !Windows || Guild->m_AdvCtrl < 1)
        return nullptr;
    return Windows->FindWindow<UDaxMenuGuildAdvCtrl>(Guild->m_AdvCtrl);
}

void DaxMenuGuildAdv_SetGuidance(const TCHAR* Label)
{
    UPellMenuManager* Menus = UPellMenuManager::GetInstance();
    if (!Menus)
        return;
    FPellCodes Codes;
    PellWindow_FindSheetText(QuorPlanSheet::msg_active_help, Label, Codes);
    Menus->SetInfoMessage1(PellMessageManager::ToPlainText(Codes), 0.0f);
}

void UDaxMenuGuildAdvCtrl::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UPellMenuScreenCtrl::Init();
    SetRemoveOnCloseAll(false);
}

// Slots without a panel give null. CreatePanels asks only for the slots of PanelOrder, which all
// have a class here.
UClass* UDaxMenuGuildAdvCtrl::GetPanelClass(int32 Slot) const
{
    switch (Slot)
    {
        case DAXGUILDADV_PANEL_LIST:
            return UDaxMenuGuildAdvPanelAdvList::StaticClass();
        case DAXGUILDADV_PANEL_TAB:
            return UDaxMenuGuildAdvPanelAdvTab::StaticClass();
        case DAXGUILDADV_PANEL_CLEAR_TITLE:
            return UDaxMenuGuildAdvPanelClearTitle::StaticClass();
        case DAXGUILDADV_PANEL_TITLE:
            return UDaxMenuGuildAdvPanelTitle::StaticClass();
        case DAXGUILDADV_PANEL_HELP:
            return UDaxMenuGuildAdvPanelHelp::StaticClass();
        case DAXGUILDADV_PANEL_MASK:
            return UDaxMenuGuildAdvPanelSubMenuMask::StaticClass();
        default:
            return nullptr;
    }
}

bool UDaxMenuGuildAdvCtrl::IsPanelShown(int32 Slot, uint8 S) const
{
    // Tested before the states because the mask follows the pending flag alone, whichever state is
    // current.
    if (Slot == DAXGUILDADV_PANEL_MASK)
        return IsPending();
    // The list and tab give way to the clear banner during the reward; the help panel stays in
    // both states.
    if (S == DAXGUILDADV_STATE_REWARD)
        return Slot == 0 || Slot == DAXGUILDADV_PANEL_CLEAR_TITLE || Slot == DAXGUILDADV_PANEL_HELP;
    if (S == DAXGUILDADV_STATE_LIST)
        return Slot == 0 || Slot == DAXGUILDADV_PANEL_LIST || Slot == DAXGUILDADV_PANEL_TAB ||
               Slot == DAXGUILDADV_PANEL_TITLE || Slot == DAXGUILDADV_PANEL_HELP;
    // Reached in the leaving state, which shows no panel.
    return false;
}

void UDaxMenuGuildAdvCtrl::CreatePanels()
{
    SetState(PELLWINDOW_OPENING);
    if (!PlayerInput)
        PlayerInput = PellWindow_FindInput();
    StatusBits |= PELLWINDOW_STATUS_RUNNING;
    DaxMenuGuildAdv_SetGuidance(TEXT("guild_adventure_list"));
    if (UDaxMenuInfo* Info = PellMenu_GetMenuInfo())
        Info->SetMenuBackPanelVisible(true);
    UPellWindowManager* Windows = UPellWindowManager::GetInstance();
    if (Windows)
    {
        // Grown only when too short, with -1 for the new slots, so the handles of panels already
        // made survive a second call.
        if (PanelHandles.size() < size_t(PELLMENUSCREEN_PANEL_SLOTS))
            PanelHandles.resize(PELLMENUSCREEN_PANEL_SLOTS, -1);
        for (int32 Slot : PanelOrder)
        {
            int32& Handle = PanelHandles[size_t(Slot)];
            // A panel that still lives is kept as it is; only missing or removed ones are created.
            if (Handle > 0 && Windows->FindWindow(Handle))
                continue;
            Handle = Windows->CreateWindow(GetPanelClass(Slot));
            if (UPellMenuScreenPanel* Panel = Windows->FindWindow<UPellMenuScreenPanel>(Handle))
            {
                // The list panel's Init looks for the scene through DaxMenuGuildAdv_FindCtrl,
                // which finds nothing until the guild manager holds this controller's id. Passing
                // the scene here lets such a panel finish its set-up.
                Panel->AttachScene(Scene);
                Panel->BindAnimations();
            }
        }
        // Hidden at once: the hide's animation is over before the first tick.
        for (int32 Slot : PanelOrder)
            if (auto* Panel = Cast<UPellGeneralWindow>(FindPanelWindow(Slot)))
            {
                Panel->Hide();
                Panel->StateTimer = Panel->MainLayer.Duration;
                Panel->DelayTimer = Panel->MainLayer.Delay;
            }
    }
    if (UPellMenuManager* Menus = UPellMenuManager::GetInstance())
        Menus->ClearSavedIndexList1(SavedCursorEntry);
}

void UDaxMenuGuildAdvCtrl::Close()
{
    // Sampled before the base Close, so that the test at the end sees the state the screen had on
    // entry.
    const bool bWasRunning = IsRunning();
    if (UPellWindowManager* Windows = UPellWindowManager::GetInstance(); Windows && RewardWindow > 0)
        if (UPellWindow* Reward = Windows->FindWindow(RewardWindow))
            Reward->Close();
    // Forgotten together with the window, so a later Close or UpdateReward does not look up a
    // stale id.
    RewardWindow = -1;
    UPellMenuScreenCtrl::Close();
    // The background is counted: only the close of an open screen gives back
    // what its opening took.
    if (bWasRunning)
        if (UDaxMenuInfo* Info = PellMenu_GetMenuInfo())
            Info->SetMenuBackPanelVisible(false);
}

// The result points into the guild manager's own array. BuildLists rebuilds that array, so fetch
// the list again after it and do not keep the pointer. The size check covers a tab whose list has
// not been built.
TArray<FDaxGuildAdventureEntry>* UDaxMenuGuildAdvCtrl::GetShownList() const
{
    UDaxMenuGuild* Guild = FindGuild();
    if (!Guild || Tab < 0 || size_t(Tab) >= Guild->m_AdvLists.size())
        return nullptr;
    return &Guild->m_AdvLists[size_t(Tab)];
}

int32 UDaxMenuGuildAdvCtrl::GetShownCount() const
{
    const TArray<FDaxGuildAdventureEntry>* List = GetShownList();
    return List ? int32(List->size()) : 0;
}

// The entry can be written through this pointer: UpdatePending marks it cleared in place. It is
// null for an empty list, or when a rebuilt list has become shorter than the cursor.
FDaxGuildAdventureEntry* UDaxMenuGuildAdvCtrl::GetCursorEntry() const
{
    TArray<FDaxGuildAdventureEntry>* List = GetShownList();
    if (!List || Cursor < 0 || size_t(Cursor) >= List->size())
        return nullptr;
    return &(*List)[size_t(Cursor)];
}

bool UDaxMenuGuildAdvCtrl::UpdateState(uint8 S, bool bEnter, bool bLeave, float DeltaSeconds)
{
    if (bLeave)
        return true;
    // The entry call returns before any key is read, so the key press that caused a state change
    // cannot also act in the new state.
    if (bEnter)
    {
        bChanged = true;
        if (S == DAXGUILDADV_STATE_LIST)
            RunChangeStep();
        else if (S == DAXGUILDADV_STATE_REWARD)
        {
            // The id is kept because UpdateReward polls it to learn when the window is gone, and
            // Close uses it to shut the window early.
            RewardWindow = PellRewardWindow_Open(RewardMode);
            DaxMenuGuildAdv_SetGuidance(TEXT("guild_adventure_clear"));
        }
        return true;
    }
    // While a report waits for its effects no key is read.
    if (IsPending())
        UpdatePending(DeltaSeconds);
    else if (S == DAXGUILDADV_STATE_LIST)
        UpdateList();
    else if (S == DAXGUILDADV_STATE_REWARD)
        UpdateReward();
    // UpdateList has already consumed a change by now. Whatever is still set, such as the mark
    // left by entering the reward state, is dropped here.
    bChanged = false;
    return true;
}

// The wait ends when both effects are done or the timer runs out, whichever is first. With effects
// lasting 0.8 seconds the clear comes after 0.8; with one that never ends it comes after the full
// 2.0.
void UDaxMenuGuildAdvCtrl::UpdatePending(float DeltaSeconds)
{
    const auto* List = Cast<UDaxMenuGuildAdvPanelAdvList>(FindPanelWindow(DAXGUILDADV_PANEL_LIST));
    const auto* Help = Cast<UDaxMenuGuildAdvPanelHelp>(FindPanelWindow(DAXGUILDADV_PANEL_HELP));
    // A panel that is gone has no effect to wait for.
    const bool bReady = (!List || List->IsDecideEffectDone()) && (!Help || Help->IsClearEffectDone());
    PendingTimer -= DeltaSeconds;
    if (!bReady && PendingTimer > 0.0f)
        return;
    // Dropped before the clear is tried, so a refused clear gives the keys back to the list
    // instead of being tried again on the next update.
    PendingFlags &= ~DAXGUILDADV_PENDING;
    // The list shows the adventure cleared exactly when the sheet has it so.
    FDaxGuildAdventureEntry* Entry = GetCursorEntry();
    // Anything but 0 from the script call counts as refused; the entry then keeps its state and no
    // reward opens.
    if (!Entry || Script_GuildAdventure_Clear(Entry->ListRow) != 0)
    {
        PlaySound(DAXGUILDADV_SOUND_REFUSED);
        return;
    }
    // The entry is changed in place because the lists are rebuilt only after the reward window has
    // gone. Until then the row stays in the shown list, even under the tab of entered adventures.
    Entry->State = DAXGUILD_ADV_STATE_CLEARED;
    RequestedState = DAXGUILDADV_STATE_REWARD;
}

// Only starts the report. The adventure is cleared later by UpdatePending, and an entered or
// already cleared entry gets just the refusal sound.
void UDaxMenuGuildAdvCtrl::Decide()
{
    FDaxGuildAdventureEntry* Entry = GetCursorEntry();
    if (!Entry || Entry->State != DAXGUILD_ADV_STATE_ACHIEVED)
    {
        PlaySound(DAXGUILDADV_SOUND_REFUSED);
        return;
    }
    PlaySound(DAXGUILDADV_SOUND_REPORT);
    if (auto* List = Cast<UDaxMenuGuildAdvPanelAdvList>(FindPanelWindow(DAXGUILDADV_PANEL_LIST)))
        List->StartDecideEffect();
    if (auto* Help = Cast<UDaxMenuGuildAdvPanelHelp>(FindPanelWindow(DAXGUILDADV_PANEL_HELP)))
        Help->StartClearEffect();
    // The banner is hidden until the reward state, but its title is set now, while the entry under
    // the cursor is known.
    if (auto* Banner = Cast<UDaxMenuGuildAdvPanelClearTitle>(FindPanelWindow(DAXGUILDADV_PANEL_CLEAR_TITLE)))
        Banner->SetTitle(Entry->Number, Entry->Title);
    // From here UpdateState reads no keys and IsPanelShown shows the mask, so cursor and tab
    // cannot move away from the reported entry.
    PendingFlags |= DAXGUILDADV_PENDING;
    PendingTimer = DAXGUILDADV_EFFECT_WAIT;
}

// Returns true whenever a tab key was acted on, even if the tab stayed the same, and UpdateList
// then skips cursor movement for that call.
bool UDaxMenuGuildAdvCtrl::StepTab(const FDaxGuildListKeys& Keys)
{
    const int32 Tabs = DAXGUILDADV_TABS;
    if (Tabs <= 1)
        return false;
    int32 NewTab = Tab;
    if (Keys.Rpt(DAXGUILDKEY_TAB_LEFT))
    {
        // Wrapping needs Trg as well as Rpt. Repeats carry the tab from 2 to 1 to 0 and stop
        // there; a new press on 0 then goes to 2.
        if (Tab > 0)
            NewTab = Tab - 1;
        else if (Keys.Trg(DAXGUILDKEY_TAB_LEFT))
            NewTab = Tabs - 1;
    }
    else if (Keys.Rpt(DAXGUILDKEY_TAB_RIGHT))
    {
        if (Tab < Tabs - 1)
            NewTab = Tab + 1;
        else if (Keys.Trg(DAXGUILDKEY_TAB_RIGHT))
            NewTab = 0;
    }
    else
        return false;
    if (NewTab != Tab)
    {
        Tab = NewTab;
        // The lists differ in length, so a row number of the old tab means nothing in the new one.
        Cursor = 0;
        bChanged = true;
        PlaySound(DAXGUILDADV_SOUND_TAB);
    }
    return true;
}

void UDaxMenuGuildAdvCtrl::UpdateList()
{
    const auto* List = Cast<UDaxMenuGuildAdvPanelAdvList>(FindPanelWindow(DAXGUILDADV_PANEL_LIST));
    // Keys wait until the list panel is fully open.
    if (!List || List->GetState() != PELLWINDOW_OPEN)
        return;
    const FDaxGuildListKeys Keys = DaxGuildList_ReadKeys(PlayerInput);
    const int32 Count = GetShownCount();
    // One action per call, in the order decide, cancel, tab, cursor.
    if (Keys.Trg(DAXGUILDKEY_DECIDE))
    {
        // While the list scrolls or is empty, the press is swallowed without a sound.
        if (!List->IsScrolling() && Count > 0)
            Decide();
    }
    else if (Keys.Trg(DAXGUILDKEY_CANCEL))
    {
        PlaySound(DAXGUILDADV_SOUND_CANCEL);
        // Both are set so that leaving takes effect at once, with no other state still requested,
        // before the guild manager closes the screen.
        CurrentState = DAXGUILDADV_STATE_LEAVING;
        RequestedState = DAXGUILDADV_STATE_LEAVING;
        if (UDaxMenuGuild* Guild = FindGuild())
            Guild->SetAdvOpen(0);
        // Skips the change step, which would set a list guidance line for a screen being closed.
        return;
    }
    else if (!StepTab(Keys))
    {
        // The kind of move only picks the sound; without a page or step no change is recorded.
        switch (DaxGuildList_MoveCursor(Keys, Cursor, Count))
        {
            case EDaxGuildListMove::Page:
                PlaySound(DAXGUILDADV_SOUND_PAGE);
                bChanged = true;
                break;
            case EDaxGuildListMove::Step:
                PlaySound(DAXGUILDADV_SOUND_CURSOR);
                bChanged = true;
                break;
            default:
                break;
        }
    }
    if (bChanged)
        RunChangeStep();
}

void UDaxMenuGuildAdvCtrl::RunChangeStep()
{
    bChanged = false;
    // Only the sheet is told. The entry keeps its own new flag, so DrawRows goes on drawing the
    // mark until the lists are rebuilt.
    if (const FDaxGuildAdventureEntry* Entry = GetCursorEntry(); Entry && Entry->IsNew())
        Script_GuildAdventure_SetOffNewFlag(Entry->ListRow);
    const UDaxMenuGuild* Guild = FindGuild();
    DaxMenuGuildAdv_SetGuidance(Guild && Guild->IsAchieved() ? TEXT("guild_adventure_list")
                                                             : TEXT("guild_adventure_list_no"));
}

// Polls until the reward window no longer exists, then prepares the return to the list.
void UDaxMenuGuildAdvCtrl::UpdateReward()
{
    UPellWindowManager* Windows = UPellWindowManager::GetInstance();
    if (Windows && RewardWindow > 0 && Windows->FindWindow<UPellRewardWindow>(RewardWindow))
        return;
    RewardWindow = -1;
    if (UPellMenuManager* Menus = UPellMenuManager::GetInstance())
        Menus->CreateHelpMenu();
    // Rebuilt before the list state is requested, so its change step sees the new lists; the
    // higher generation also makes the list panel rebuild its rows. The cursor is left alone: on
    // the last of four entered rows it is 3, and PlaceRows brings it to 2 when three remain.
    if (UDaxMenuGuild* Guild = FindGuild())
        Guild->BuildLists();
    RequestedState = DAXGUILDADV_STATE_LIST;
}
