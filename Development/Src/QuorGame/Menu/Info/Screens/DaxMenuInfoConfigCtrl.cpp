// The configuration screen's rows, previews, dialogs and leaving, and the
// info menu's opening and closing of it.
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoConfigCtrl.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoScreenLinks.h"

#include "Development/Src/QuorGame/Field/Player/QuorPlayerInput.h"
#include "Development/Src/QuorGame/Menu/Info/DaxMenuInfo.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellConfirmDialog.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <utility>

// Runs the configuration screen on two copies of the settings record: Working, which input edits,
// and AsOpened, which stays as Init read it and is what backing out restores. While state 0 is
// current, UpdateMain takes at most one key action per call and sends it to cursor movement, a
// value change, a confirm dialog or leaving. Dialogs are tracked by handle, and PollDialogs passes
// an open one to its handler, which acts only on answer 0. Both ways out end in Leave, which
// requests the leaving state before asking the info menu to close the screen. The free functions
// at the end reach that menu and do nothing, or report closed, when there is none.
IMPLEMENT_CLASS(UDaxMenuInfoConfigCtrl)

bool GConfigAutoSaveSlotUsed = false;

namespace
{
// Indexed by row number, so the order must follow the config items, with reset and OK last. The
// array size is fixed: a missing entry would compile and leave a null label at the end.
constexpr std::array<const TCHAR*, DAXCONFIG_ROWS> RowLabels = {
    TEXT("conf_view_brightness"),
    TEXT("conf_view_jimaku"),
    TEXT("conf_view_navi_mode"),
    TEXT("conf_sound_main_volume"),
    TEXT("conf_sound_bgm_volume"),
    TEXT("conf_sound_se_volume"),
    TEXT("conf_sound_voice_volume"),
    TEXT("conf_camera_third_x_reverse"),
    TEXT("conf_camera_third_y_reverse"),
    TEXT("conf_camera_third_sensitivity"),
    TEXT("conf_camera_auto_follow"),
    TEXT("conf_sys_ctrl_vib"),
    TEXT("conf_auto_save"),
    TEXT("conf_sys_critical_trigger_offence"),
    TEXT("conf_sys_critical_trigger_defence"),
    TEXT("conf_sys_lockup_warning"),
    TEXT("conf_sys_barasi_warning"),
    TEXT("conf_default"),
    TEXT("conf_ok"),
};

constexpr int32 RowAutoSave = int32(EDaxConfigItem::AutoSave);
constexpr uint32 ConfigCancelled = 0x1;

// The first available of the rows, else Fallback.
int32 FirstAvailable(std::initializer_list<int32> Rows, int32 Fallback)
{
    for (int32 Row : Rows)
        if (UDaxMenuInfoConfigCtrl::IsRowAvailable(Row))
            return Row;
    return Fallback;
}

} // namespace

const TCHAR* DaxConfig_RowLabel(int32 Row)
{
    // The range test comes before the cast because a negative row would turn into a huge index.
    return Row >= 0 && Row < DAXCONFIG_ROWS ? RowLabels[size_t(Row)] : nullptr;
}

bool DaxConfig_IsSlider(int32 Row)
{
    return Row == 0 || (Row >= 3 && Row <= 6) || Row == 9;
}

FDaxConfigScreenLinks& DaxConfigScreen_GetLinks()
{
    // Built on first use, so code that fills the links during static initialisation still finds a
    // constructed object.
    static FDaxConfigScreenLinks Links;
    return Links;
}

// ---- Controller ----

void UDaxMenuInfoConfigCtrl::Init()
{
    // A second Init must not run the lines below: it would replace the player's edits and move the
    // AsOpened baseline that back restores.
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UPellMenuScreenCtrl::Init();
    // Defaults go in first, so an item that Read leaves alone still holds a defined value.
    FDaxConfigValues::SetDefault(Working, FDaxConfigValues::AllItems);
    FDaxConfigValues::Read(Working, FDaxConfigValues::AllItems);
    AsOpened = Working;
}

UClass* UDaxMenuInfoConfigCtrl::GetPanelClass(int32 Slot) const
{
    return Slot == 0 ? UDaxMenuInfoConfigPanelMain::StaticClass() : nullptr;
}

UDaxMenuInfoConfigPanelMain* UDaxMenuInfoConfigCtrl::GetMainPanel() const
{
    // Null until the panel exists, so callers test the result before using it.
    return Cast<UDaxMenuInfoConfigPanelMain>(FindPanelWindow(0));
}

void UDaxMenuInfoConfigCtrl::Open()
{
    CreatePanels();
    PlaySystemSound(DAXCONFIG_SOUND_OPEN);
    // Cleared before the scan starts, because the callback only ever sets it; clearing it
    // afterwards could wipe a result already delivered. With no scan link it stays false and
    // auto-save turns on without a question.
    GConfigAutoSaveSlotUsed = false;
    if (const auto& Start = DaxConfigScreen_GetLinks().StartSaveScan)
        Start(&UDaxMenuInfoConfigCtrl::OnSaveScanEntry);
}

int32 UDaxMenuInfoConfigCtrl::OnSaveScanEntry(bool bLast, bool bReadable, int32 Slot)
{
    // The closing call carries no slot to judge, so it ends the scan and leaves the flag as it is.
    if (bLast)
        return 1;
    // Only a readable slot 0 counts. For example (false, true, 2) returns 0 and the scan goes on,
    // while (false, true, 0) sets the flag and stops it.
    if (!bReadable || Slot != 0)
        return 0;
    GConfigAutoSaveSlotUsed = true;
    return 1;
}

bool UDaxMenuInfoConfigCtrl::IsRowAvailable(int32 Row)
{
    // Rows 12 and 17 are therefore always available, which is what ends the skipping loops in
    // StepUp and StepDown.
    if (Row < 13 || Row > 16)
        return true;
    const FPellMenuSystemData& Data = PellMenu_GetSystemData();
    switch (Row)
    {
    case 13: return Data.IsCriticalTriggerOffenceDisp();
    case 14: return Data.IsCriticalTriggerDefenceDisp();
    case 15: return Data.IsLockupBrakeWarningDisp();
    default: return Data.IsSpareSwitch(); // bit 10: the barasi warning
    }
}

void UDaxMenuInfoConfigCtrl::Close()
{
    // Dialogs are separate windows, so they are closed by handle before the base class closes the
    // screen; resetting each handle to -1 keeps a later poll from looking for them.
    if (UPellWindowManager* Windows = UPellWindowManager::GetInstance())
        for (int32* Handle : {&DefaultConfirmHandle, &BackConfirmHandle, &AutoSaveConfirmHandle})
        {
            if (*Handle > 0)
                if (UPellWindow* Dialog = Windows->FindWindow(*Handle))
                    Dialog->Close();
            *Handle = -1;
        }
    if (UPellMenuManager* Menus = UPellMenuManager::GetInstance())
        Menus->ClearInfoMessage1();
    UPellMenuScreenCtrl::Close();
}

bool UDaxMenuInfoConfigCtrl::UpdateState(uint8 S, bool bEnter, bool bLeave, float DeltaSeconds)
{
    if (bEnter)
        bRedraw = true; // a new state shows its help line again
    if (S == 0)
        return UpdateMain(bEnter, bLeave, DeltaSeconds);
    return true;
}

// Returns true when an open dialog was served. At most one handler runs per call, even if several
// handles are set.
bool UDaxMenuInfoConfigCtrl::PollDialogs()
{
    UPellWindowManager* Windows = UPellWindowManager::GetInstance();
    const auto IsOpen = [Windows](int32 Handle) { return Handle > 0 && Windows && Windows->FindWindow(Handle); };
    // In order: the first open one is served; a gone one forgets its handle.
    using FPoll = void (UDaxMenuInfoConfigCtrl::*)();
    const std::pair<int32*, FPoll> Dialogs[] = {
        {&DefaultConfirmHandle, &UDaxMenuInfoConfigCtrl::PollDefaultConfirm},
        {&BackConfirmHandle, &UDaxMenuInfoConfigCtrl::PollBackConfirm},
        {&AutoSaveConfirmHandle, &UDaxMenuInfoConfigCtrl::PollAutoSaveConfirm},
    };
    // A handle whose window has gone is reset to -1 and the loop moves on, so a stale handle can't
    // hide an open dialog later in the list.
    for (const auto& [Handle, Poll] : Dialogs)
    {
        if (*Handle == -1)
            continue;
        if (IsOpen(*Handle))
            return (this->*Poll)(), true;
        *Handle = -1;
    }
    return false;
}

void UDaxMenuInfoConfigCtrl::MoveCursor(int32 Row, int32 Sound)
{
    PlaySystemSound(Sound);
    CursorRow = Row;
    bRedraw = true;
}

bool UDaxMenuInfoConfigCtrl::UpdateMain(bool bEnter, bool bLeave, float DeltaSeconds)
{
    (void)DeltaSeconds;
    if (bLeave)
        return true;
    // The entering call reads no keys and only refreshes the help line.
    if (!bEnter)
    {
        const UDaxMenuInfoConfigPanelMain* Panel = GetMainPanel();
        // Keys are ignored until the panel is fully open, and again once it starts to close.
        if (!Panel || Panel->GetState() != PELLWINDOW_OPEN)
            return true;
        if (IsVKeyTrg(DAXCONFIG_KEY_CANCEL))
        {
            // Cancel doesn't leave the screen; it only brings the cursor to OK, silently doing
            // nothing if it is already there.
            if (CursorRow != DAXCONFIG_ROW_OK)
                MoveCursor(DAXCONFIG_ROW_OK, DAXCONFIG_SOUND_CURSOR);
        }
        else if (IsVKeyTrg(DAXCONFIG_KEY_BACK))
        {
            // With nothing changed there is nothing to lose, so back leaves without asking.
            // Otherwise the dialog opens and PollBackConfirm does the leaving.
            if (Working == AsOpened)
            {
                PlaySystemSound(DAXCONFIG_SOUND_UNCHANGED_BACK);
                Leave(true);
                return true;
            }
            BackConfirmHandle = OpenConfirmDialog(TEXT("conf_back"));
        }
        else if (IsVKeyTrg(DAXCONFIG_KEY_DEFAULT))
        {
            // Resets only the row under the cursor and applies it at once; the reset and OK rows
            // hold no value and are skipped.
            if (CursorRow < DAX_CONFIG_ITEM_COUNT)
            {
                PlaySystemSound(DAXCONFIG_SOUND_ROW_DEFAULT);
                FDaxConfigValues::SetDefault(Working, CursorRow);
                FDaxConfigValues::Apply(Working, CursorRow);
            }
        }
        else if (StepJumpUp() || StepJumpDown() || StepUp() || StepDown())
        {
        }
        else if (IsVKeyTrg(DAXCONFIG_KEY_DECIDE))
        {
            // Decide may already have left the screen, so this returns without refreshing the help
            // line.
            Decide();
            return true;
        }
        else if (IsVKeyRpt(DAXCONFIG_KEY_LEFT))
            StepValue(-1);
        else if (IsVKeyRpt(DAXCONFIG_KEY_RIGHT))
            StepValue(+1);
    }
    RefreshHelpLine();
    return true;
}

// Moves to the last row of the previous group: from row 14 repeated jumps give 10, 6, 2, then 18.
// Must be tried before StepUp, since modifier plus up also satisfies StepUp's test. True means the
// key was used, even if the cursor stayed.
bool UDaxMenuInfoConfigCtrl::StepJumpUp()
{
    const bool bJump = IsVKeyRpt(DAXCONFIG_KEY_JUMP_UP);
    const bool bCombo = IsVKeyPrs(DAXCONFIG_KEY_MODIFIER) && IsVKeyRpt(DAXCONFIG_KEY_UP);
    if (!bJump && !bCombo)
        return false;
    const int32 Row = CursorRow;
    if (Row <= 2)
    {
        // Wrapping needs a fresh press, so a held key stops in the top group instead of cycling.
        if (IsVKeyTrg(bJump ? DAXCONFIG_KEY_JUMP_UP : DAXCONFIG_KEY_UP))
            MoveCursor(DAXCONFIG_ROW_OK, DAXCONFIG_SOUND_JUMP);
    }
    else if (Row <= 6)
        MoveCursor(2, DAXCONFIG_SOUND_JUMP);
    else if (Row <= 10)
        MoveCursor(6, DAXCONFIG_SOUND_JUMP);
    else if (Row <= 16)
        MoveCursor(10, DAXCONFIG_SOUND_JUMP);
    else if (Row == DAXCONFIG_ROW_DEFAULT)
        MoveCursor(FirstAvailable({16, 15, 14, 13}, 12), DAXCONFIG_SOUND_JUMP);
    else
        MoveCursor(DAXCONFIG_ROW_DEFAULT, DAXCONFIG_SOUND_JUMP);
    return true;
}

// Moves to the first row of the next group. Rows 13 to 16 count as their own group here, though
// StepJumpUp joins them with 11 and 12. If only row 15 is available, row 11 leads to 15, then 17,
// 18 and, on a fresh press, 0.
bool UDaxMenuInfoConfigCtrl::StepJumpDown()
{
    const bool bJump = IsVKeyRpt(DAXCONFIG_KEY_JUMP_DOWN);
    const bool bCombo = IsVKeyPrs(DAXCONFIG_KEY_MODIFIER) && IsVKeyRpt(DAXCONFIG_KEY_DOWN);
    if (!bJump && !bCombo)
        return false;
    const int32 Row = CursorRow;
    if (Row <= 2)
        MoveCursor(3, DAXCONFIG_SOUND_JUMP);
    else if (Row <= 6)
        MoveCursor(7, DAXCONFIG_SOUND_JUMP);
    else if (Row <= 10)
        MoveCursor(11, DAXCONFIG_SOUND_JUMP);
    else if (Row <= 12)
        MoveCursor(FirstAvailable({13, 14, 15, 16}, DAXCONFIG_ROW_DEFAULT), DAXCONFIG_SOUND_JUMP);
    else if (Row <= 16)
        MoveCursor(DAXCONFIG_ROW_DEFAULT, DAXCONFIG_SOUND_JUMP);
    else if (Row == DAXCONFIG_ROW_DEFAULT)
        MoveCursor(DAXCONFIG_ROW_OK, DAXCONFIG_SOUND_JUMP);
    else if (IsVKeyTrg(bJump ? DAXCONFIG_KEY_JUMP_DOWN : DAXCONFIG_KEY_DOWN))
        MoveCursor(0, DAXCONFIG_SOUND_JUMP);
    return true;
}

bool UDaxMenuInfoConfigCtrl::StepUp()
{
    if (!IsVKeyRpt(DAXCONFIG_KEY_UP))
        return false;
    if (CursorRow > 0)
    {
        // Steps over hidden rows: from 17 with only 13 and 14 available, 16 and 15 are passed and
        // the cursor lands on 14. With none available it lands on 12.
        int32 Row = CursorRow - 1;
        while (Row >= 13 && Row <= 16 && !IsRowAvailable(Row))
            --Row;
        MoveCursor(Row, DAXCONFIG_SOUND_CURSOR);
    }
    else if (IsVKeyTrg(DAXCONFIG_KEY_UP))
        MoveCursor(DAXCONFIG_ROW_OK, DAXCONFIG_SOUND_CURSOR);
    return true;
}

bool UDaxMenuInfoConfigCtrl::StepDown()
{
    if (!IsVKeyRpt(DAXCONFIG_KEY_DOWN))
        return false;
    // Mirrors StepUp: from 12 with no optional row available the cursor goes to 17, and only a
    // fresh press wraps from OK to row 0.
    if (CursorRow < DAXCONFIG_ROW_OK)
    {
        int32 Row = CursorRow + 1;
        while (Row >= 13 && Row <= 16 && !IsRowAvailable(Row))
            ++Row;
        MoveCursor(Row, DAXCONFIG_SOUND_CURSOR);
    }
    else if (IsVKeyTrg(DAXCONFIG_KEY_DOWN))
        MoveCursor(0, DAXCONFIG_SOUND_CURSOR);
    return true;
}

// Direction 0 flips the switch, a positive one turns it on and a negative one off. Pushing towards
// the state it already has changes nothing, plays no sound and returns false.
bool UDaxMenuInfoConfigCtrl::ToggleSwitch(int32 Row, int32 Direction)
{
    const bool bOn = Working.GetItem(Row) != 0.0f;
    const bool bNew = Direction == 0 ? !bOn : Direction > 0;
    if (bNew == bOn)
        return false;
    Working.SetItem(Row, bNew ? 1.0f : 0.0f);
    PlaySystemSound(bNew ? DAXCONFIG_SOUND_ON : DAXCONFIG_SOUND_OFF);
    return true;
}

void UDaxMenuInfoConfigCtrl::Decide()
{
    const int32 Row = CursorRow;
    // Sliders change only through left and right, so decide does nothing on them.
    if (DaxConfig_IsSlider(Row))
        return;
    // Turning auto-save on while its slot holds a save needs consent, so the value stays 0 until
    // PollAutoSaveConfirm sets it. Turning it off never asks.
    if (Row == RowAutoSave && GConfigAutoSaveSlotUsed && Working.GetItem(RowAutoSave) == 0.0f)
        AutoSaveConfirmHandle = OpenConfirmDialog(TEXT("conf_auto_save_confirm"));
    else if (Row < DAX_CONFIG_ITEM_COUNT)
        ToggleSwitch(Row, 0);
    else if (Row == DAXCONFIG_ROW_DEFAULT)
    {
        PlaySystemSound(DAXCONFIG_SOUND_DECIDE);
        DefaultConfirmHandle = OpenConfirmDialog(TEXT("conf_default"));
    }
    else
    {
        PlaySystemSound(Mode == 0 ? DAXCONFIG_SOUND_OK_TITLE : DAXCONFIG_SOUND_DECIDE);
        // Working must reach the game before Leave, which applies nothing itself when not
        // cancelled.
        ApplyAll();
        Leave(false);
    }
}

void UDaxMenuInfoConfigCtrl::StepValue(int32 Direction)
{
    const int32 Row = CursorRow;
    if (Row >= DAX_CONFIG_ITEM_COUNT)
        return;
    if (DaxConfig_IsSlider(Row))
    {
        const float Value = Working.GetItem(Row);
        if (Direction > 0 && Value < 1.0f)
        {
            // Steps are clamped to 0..1, so 0.98 goes up to 1.0, not 1.03. At either end a further
            // push changes nothing and is silent.
            Working.SetItem(Row, std::min(Value + 0.05f, 1.0f));
            PlaySystemSound(DAXCONFIG_SOUND_UP);
        }
        else if (Direction < 0 && Value > 0.0f)
        {
            Working.SetItem(Row, std::max(Value - 0.05f, 0.0f));
            PlaySystemSound(DAXCONFIG_SOUND_DOWN);
        }
    }
    else if (Row == RowAutoSave && GConfigAutoSaveSlotUsed && Working.GetItem(RowAutoSave) == 0.0f)
        AutoSaveConfirmHandle = OpenConfirmDialog(TEXT("conf_auto_save_confirm"));
    else
        ToggleSwitch(Row, Direction);
    // The running game previews the row, changed or not.
    FDaxConfigValues::Apply(Working, Row);
    if (UDaxMenuInfoConfigPanelMain* Panel = GetMainPanel())
        Panel->OnValueChanged();
}

void UDaxMenuInfoConfigCtrl::Leave(bool bCancelled)
{
    if (bCancelled)
    {
        // Previews have already changed the running game, so restoring the copy isn't enough: the
        // old values are applied again as well.
        Working = AsOpened;
        ApplyAll();
        if (UDaxMenuInfo* Info = PellMenu_GetMenuInfo())
            Info->ConfigFlags |= ConfigCancelled;
    }
    RequestState(DAXCONFIG_STATE_LEAVING);
    DaxMenuInfo_SetConfigOpen(0);
}

void UDaxMenuInfoConfigCtrl::RefreshHelpLine()
{
    if (!bRedraw)
        return;
    // Cleared before the lookup, so a missing text is not searched for on every update; the next
    // cursor move or state entry tries again.
    bRedraw = false;
    UPellMenuManager* Menus = UPellMenuManager::GetInstance();
    const TCHAR* Label = DaxConfig_RowLabel(CursorRow);
    FPellCodes Codes;
    if (Menus && Label && PellWindow_FindSheetText(QuorPlanSheet::msg_active_help, Label, Codes))
        Menus->SetInfoMessage1(PellMessageManager::ToPlainText(Codes), 0.0f);
}

void UDaxMenuInfoConfigCtrl::PollDefaultConfirm()
{
    // Any answer but 0 leaves the values alone. AsOpened is not touched by the reset, so back can
    // still undo it.
    if (TakeDialogAnswer(DefaultConfirmHandle) != 0)
        return;
    FDaxConfigValues::SetDefault(Working, FDaxConfigValues::AllItems);
    ApplyAll();
}

void UDaxMenuInfoConfigCtrl::PollBackConfirm()
{
    if (TakeDialogAnswer(BackConfirmHandle) != 0)
        return;
    Leave(true);
}

void UDaxMenuInfoConfigCtrl::PollAutoSaveConfirm()
{
    if (TakeDialogAnswer(AutoSaveConfirmHandle) != 0)
        return;
    // The working copy and the system data are both set here, so the switch takes effect without
    // waiting for OK. AsOpened keeps the old value, which back would restore.
    Working.SetItem(RowAutoSave, 1.0f);
    PellMenu_GetSystemData().SetAutoSave(true);
    if (UDaxMenuInfoConfigPanelMain* Panel = GetMainPanel())
        Panel->OnValueChanged();
}

// ---- The info menu's part ----

void DaxMenuInfo_SetConfigOpen(int32 bOpen)
{
    // Runs on closing as well as opening, and before the info menu is asked to act.
    DaxMenuInfoScreens_InstallLinks();
    if (UDaxMenuInfo* Info = PellMenu_GetMenuInfo())
        Info->SetConfigOpen(bOpen != 0);
}

bool DaxMenuInfo_IsConfigOpen()
{
    const UDaxMenuInfo* Info = PellMenu_GetMenuInfo();
    return Info && Info->IsConfigOpen();
}

void DaxMenuInfo_SetConfigMode(uint8 Mode)
{
    // Without an info menu the mode is dropped, not kept for later.
    if (UDaxMenuInfo* Info = PellMenu_GetMenuInfo())
        Info->SetConfigMode(Mode);
}
