// The settings screen's pad page (state 4) and its stick step (state 7),
// with the steps the pad and mouse pages share.
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSettingCtrl.h"

#include "Development/Src/QuorGame/Field/Manager/QuorField.h"
#include "Development/Src/QuorGame/Field/Player/QuorPlayerInput.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSettingPanels.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace
{
// Runs the pad page and the step that assigns a stick's four directions, and supplies the leave,
// jump, row and pull-down steps the other pages call. UpdatePadPage reads one input a frame and
// hands it to the default, decide or cursor steps, which edit Working and apply it. Deciding on a
// stick row requests the analog state, where UpdateAnalogSet compares live axes with the rest
// values taken on entry. PadCursor must stay on that stick's row meanwhile, because it selects the
// slots being written.
constexpr std::array<const TCHAR*, UDaxMenuInfoSettingCtrl::AnalogAxisCount> AnalogAxes = {
    TEXT("XboxTypeS_LeftX"),  TEXT("XboxTypeS_LeftY"),  TEXT("XboxTypeS_RightX"), TEXT("XboxTypeS_RightY"),
    TEXT("Gamepad_Stick_X"),  TEXT("Gamepad_Stick_Y"),  TEXT("Gamepad_Stick_Z"),  TEXT("Gamepad_Stick_Rx"),
    TEXT("Gamepad_Stick_Ry"), TEXT("Gamepad_Stick_Rz"), TEXT("Gamepad_Slider0"),  TEXT("Gamepad_Slider1"),
};

// Pull-down words of the device types (by value) and the pad presets (by value).
constexpr std::array<const TCHAR*, 3> DeviceTypeLabels = {
    TEXT("sys_setting_keysignal_type_360"),
    TEXT("sys_setting_keysignal_type_pad"),
    TEXT("sys_setting_keysignal_type_key"),
};
// DecidePadRow shows slices of this table and turns presets into list indices by their position,
// so the entries must stay in value order: entry 1 for device type 0, entries 2 to 5 for type 1
// and the whole table for other types.
constexpr std::array<const TCHAR*, 6> PresetLabels = {
    TEXT("sys_setting_assign_preset_pad_None"), TEXT("sys_setting_keysignal_type_360"),
    TEXT("sys_setting_assign_preset_pad_a"),    TEXT("sys_setting_assign_preset_pad_b"),
    TEXT("sys_setting_assign_preset_pad_c"),    TEXT("sys_setting_assign_preset_pad_d"),
};

// PadRowLabel cuts this many characters off a key label, so it has to match the prefix exactly.
constexpr int32 AssignPrefixLength = 19; // "sys_setting_assign_"

constexpr int32 PadDeviceType = DAXSETTING_ITEM_DEVICE_TYPE; // row 69
constexpr int32 PadPresetRow = DAXSETTING_ITEM_PAD_PRESET;   // row 70

bool IsPadButtonRow(int32 Row)
{
    return (Row >= DAX_SETTING_PAD_MENU_FIRST && Row <= DAX_SETTING_PAD_MENU_LAST) ||
           (Row >= DAX_SETTING_PAD_FIRST && Row <= DAX_SETTING_PAD_LAST);
}

bool IsStickRow(int32 Row)
{
    return Row == DAX_SETTING_MOVE_STICK || Row == DAX_SETTING_CAMERA_STICK;
}

// Last is one past the end, as with iterators, which lets DecidePadRow pass part of a table.
TArray<FString> LabelList(const TCHAR* const* First, const TCHAR* const* Last)
{
    TArray<FString> Out;
    for (; First != Last; ++First)
        Out.push_back(FString(*First));
    return Out;
}
} // namespace

// ---- Shared steps of the pad and mouse pages ----

FString UDaxMenuInfoSettingCtrl::ActionLabel(int32 Action)
{
    // Keyboard row n carries action n + 6.
    const TCHAR* Label = Action >= 28 && Action <= 73 ? KeyRowLabel(Action - 6) : nullptr;
    // Actions 28 to 73 map to rows 22 to 67, which keeps out rows 21 and 68, as they carry no
    // action. An action outside gives an empty text, so callers need no null test.
    return Label ? FString(Label) : FString();
}

// True tells the page to read no more input this frame. Cancel goes to the category state with the
// same flag that StepPageRows sets when the cursor leaves past the last row, while Back hands over
// to RequestBack.
bool UDaxMenuInfoSettingCtrl::StepPageLeave()
{
    if (IsVKeyTrg(DAXSETTING_KEY_CANCEL))
    {
        PlaySystemSound(DAXSETTING_SOUND_PAGE_CANCEL);
        ControlFlags |= DAXSETTING_FLAG_ON_OK;
        RequestState(DAXSETTING_STATE_CATEGORY);
        return true;
    }
    if (IsVKeyTrg(DAXSETTING_KEY_BACK))
    {
        RequestBack();
        return true;
    }
    return false;
}

bool UDaxMenuInfoSettingCtrl::IsPageJumpUp() const
{
    // The modifier only has to be held; the direction key gives the pulse, so holding both keeps
    // jumping at the repeat rate.
    return IsVKeyRpt(DAXSETTING_KEY_JUMP_UP) || (IsVKeyPrs(DAXSETTING_KEY_MODIFIER) && IsVKeyRpt(DAXSETTING_KEY_UP));
}

bool UDaxMenuInfoSettingCtrl::IsPageJumpDown() const
{
    return IsVKeyRpt(DAXSETTING_KEY_JUMP_DOWN) ||
           (IsVKeyPrs(DAXSETTING_KEY_MODIFIER) && IsVKeyRpt(DAXSETTING_KEY_DOWN));
}

// Up and Down return the row they were given when there is nowhere to go, and then the cursor,
// sound and redraw are left alone. The result is still true, which stops StepPageRows from reading
// the same Up or Down as a one-row move. Up wins if both jumps are asked for.
bool UDaxMenuInfoSettingCtrl::StepPageJump(int32& Cursor, int32 (*Up)(int32), int32 (*Down)(int32))
{
    if (!IsPageJumpUp() && !IsPageJumpDown())
        return false;
    const int32 Target = IsPageJumpUp() ? Up(Cursor) : Down(Cursor);
    if (Target != Cursor)
    {
        Cursor = Target;
        PlaySystemSound(DAXSETTING_SOUND_JUMP);
        bRedraw = true;
    }
    return true;
}

// Moves by one row and stops at the ends while the key is held; only a fresh press there leaves
// for the category state. Holding Up from row 23 of the key page thus rests on 21, and a new press
// leaves the page. True is returned even when the held key does nothing.
bool UDaxMenuInfoSettingCtrl::StepPageRows(int32& Cursor, int32 First, int32 Last)
{
    if (IsVKeyRpt(DAXSETTING_KEY_UP))
    {
        if (Cursor > First)
        {
            PlaySystemSound(DAXSETTING_SOUND_CURSOR);
            --Cursor;
            bRedraw = true;
        }
        else if (IsVKeyTrg(DAXSETTING_KEY_UP))
        {
            PlaySystemSound(DAXSETTING_SOUND_CURSOR);
            // Cleared when leaving over the top and set when leaving past the bottom, so the
            // category state can tell the two ways apart.
            ControlFlags &= ~DAXSETTING_FLAG_ON_OK;
            RequestState(DAXSETTING_STATE_CATEGORY);
        }
        return true;
    }
    if (IsVKeyRpt(DAXSETTING_KEY_DOWN))
    {
        if (Cursor < Last)
        {
            PlaySystemSound(DAXSETTING_SOUND_CURSOR);
            ++Cursor;
            bRedraw = true;
        }
        else if (IsVKeyTrg(DAXSETTING_KEY_DOWN))
        {
            PlaySystemSound(DAXSETTING_SOUND_CURSOR);
            ControlFlags |= DAXSETTING_FLAG_ON_OK;
            RequestState(DAXSETTING_STATE_CATEGORY);
        }
        return true;
    }
    return false;
}

// Fills the list with the sheet texts of the labels and puts the cursor on the current value. The
// cursor is an index, so labels must come in value order; a label that is not found is replaced by
// the "unknown" text to keep the entries after it in place.
void UDaxMenuInfoSettingCtrl::FillPulldownLabels(int32 Bank, const TArray<FString>& Labels, int32 Cursor)
{
    if (UDaxMenuInfoSettingPanelPulldown* Pulldown = GetPulldownPanel())
    {
        // Bank 0 is the list's first text set (mode bit 0 set), bank 1 its second.
        Pulldown->ResetList(Bank == 0 ? 1 : 0);
        for (const FString& Label : Labels)
        {
            FPellCodes Codes;
            if (PellWindow_FindSheetText(QuorPlanSheet::word_menu_command, Label, Codes) ||
                PellWindow_FindSheetText(QuorPlanSheet::word_menu_misc, TEXT("unknown"), Codes))
                Pulldown->AddItem(Codes);
        }
    }
    // Set even when there is no panel, so the cursor still matches the value being edited.
    PulldownCursor = Cursor;
}

// ---- Pad page ----

FString UDaxMenuInfoSettingCtrl::PadRowLabel(int32 Row)
{
    switch (Row)
    {
    case PadDeviceType: return TEXT("sys_setting_keysignal_type");
    case PadPresetRow: return TEXT("sys_setting_assign_preset");
    case DAX_SETTING_MOVE_STICK: return TEXT("sys_setting_assign_analogpad_move");
    case DAX_SETTING_CAMERA_STICK: return TEXT("sys_setting_assign_analogpad_camera");
    case DAX_SETTING_PAD_SOFT_RESET: return TEXT("sys_setting_assignb_sys_reset");
    default: break;
    }
    // The key page's label of the row's action with "assignb_" for "assign_".
    int32 Action = 0;
    // Row 78 gives action 35, whose key label ends in "menu_page_up". The two offsets differ
    // because the button rows are not in one run: action 43 sits on row 86, but action 44 on row
    // 89.
    if (Row >= DAX_SETTING_PAD_MENU_FIRST && Row <= DAX_SETTING_PAD_MENU_LAST)
        Action = Row - 43;
    else if (Row >= DAX_SETTING_PAD_FIRST && Row <= DAX_SETTING_PAD_LAST)
        Action = Row - 45;
    else
        return FString();
    const FString KeyLabel = ActionLabel(Action);
    // Dropping the 19-character prefix from "sys_setting_assign_menu_page_up" leaves
    // "menu_page_up", so row 78 gets "sys_setting_assignb_menu_page_up".
    return FString(TEXT("sys_setting_assignb_")) + KeyLabel.Mid(AssignPrefixLength);
}

// Answers for button rows only; sticks and the soft reset give false here, and DefaultPadRow
// clears them in branches of its own. With device type 2 any button row may be emptied. With type
// 0, row 78 may be and row 80 may not.
bool UDaxMenuInfoSettingCtrl::IsPadRowClearable(int32 DeviceType, int32 Row)
{
    if (!IsPadButtonRow(Row))
        return false;
    if (DeviceType == 2)
        return true;
    // Page up and down of the menus, and the field's digital move and
    // camera directions: the rows the required check does not demand.
    return Row == 78 || Row == 79 || (Row >= 89 && Row <= 96);
}

// Goes to the last row of the group before: 100 gives 86 and 112 gives 109. Row 69 returns itself,
// as there is nothing above it.
int32 UDaxMenuInfoSettingCtrl::PadJumpUp(int32 Row)
{
    if (Row == 70)
        return 69;
    if (Row >= 71 && Row <= 86)
        return 70;
    if (Row >= 87 && Row <= 109)
        return 86;
    if (Row >= 110 && Row <= 115)
        return 109;
    if (Row >= 116 && Row <= 118)
        return 115;
    return Row;
}

// Goes to the first row of the next group: 75 gives 87 and 100 gives 110. Rows 116 to 118 return
// themselves, so the last group has no jump down.
int32 UDaxMenuInfoSettingCtrl::PadJumpDown(int32 Row)
{
    if (Row == 69)
        return 70;
    if (Row == 70)
        return 71;
    if (Row >= 71 && Row <= 86)
        return 87;
    if (Row >= 87 && Row <= 109)
        return 110;
    if (Row >= 110 && Row <= 115)
        return 116;
    return Row;
}

const TCHAR* UDaxMenuInfoSettingCtrl::AnalogAxisName(int32 Index)
{
    return Index >= 0 && Index < AnalogAxisCount ? AnalogAxes[size_t(Index)] : nullptr;
}

// Both bounds are inclusive indices into AnalogAxes, whose order matters here: entries 0 to 3 are
// the XboxTypeS axes and the Gamepad axes start at 4. Preset 0 searches the whole table, preset 1
// only the first four, and the others start from 4.
void UDaxMenuInfoSettingCtrl::AnalogCandidates(int32 Preset, int32& OutFirst, int32& OutLast)
{
    if (Preset == 0)
    {
        OutFirst = 0;
        OutLast = AnalogAxisCount - 1;
    }
    else if (Preset == 1)
    {
        OutFirst = 0;
        OutLast = 3;
    }
    else
    {
        OutFirst = 4;
        OutLast = AnalogAxisCount - 1;
    }
}

// The pointer leads into Working itself, so writes through it change the edited settings at once.
// Null means the row is not a stick row, and DefaultPadRow uses that as its test.
FDaxStickSlots* UDaxMenuInfoSettingCtrl::GetStickSlots(int32 Row)
{
    if (Row == DAX_SETTING_MOVE_STICK)
        return &Working.MoveStick;
    if (Row == DAX_SETTING_CAMERA_STICK)
        return &Working.CameraStick;
    return nullptr;
}

void UDaxMenuInfoSettingCtrl::UpdateStickMirror(bool bFromField)
{
    if (bFromField && GQuorField)
    {
        // The field keeps move vertical, move horizontal, look vertical, look horizontal.
        const std::array<float, 4>& Values = GQuorField->PlayerInputValues;
        // The pairs are swapped because StickMirror keeps horizontal before vertical: move in 0
        // and 1, look in 2 and 3. ShowAnalogStep relies on that order.
        StickMirror = {Values[1], Values[0], Values[3], Values[2]};
        return;
    }
    // Reached when the caller does not want the field's values or there is no field. If the cast
    // fails as well, the mirror keeps its last values.
    if (const auto* Input = Cast<UPlayerInput>(PlayerInput))
        StickMirror = {Input->aStrafe, Input->aBaseY, Input->aTurn, Input->aLookUp};
}

void UDaxMenuInfoSettingCtrl::UpdatePadPage(bool bEnter, bool bLeave, float DeltaSeconds)
{
    (void)DeltaSeconds;
    if (bLeave)
    {
        StickMirror = {};
        return;
    }
    if (bEnter)
    {
        PadSubCursor = 0;
        StickMirror = {};
        // Entering shows the cursor row's help, whichever way the page came.
        bRedraw = true;
    }
    else
    {
        if (!IsPageLive(DAXSETTING_CATEGORY_PAD))
            return;
        // Refreshed on each live frame, before any key is read, even if nothing is repainted.
        UpdateStickMirror(true);
        PadCursor = std::clamp(PadCursor, DAXSETTING_PAD_FIRST, DAXSETTING_PAD_LAST);

        if (StepPageLeave())
            return;
        if (IsVKeyTrg(DAXSETTING_KEY_DEFAULT))
        {
            DefaultPadRow(PadCursor);
            // A positive handle means the confirm is open. Returning here also skips the repaint.
            if (DialogHandles[DAXSETTING_DIALOG_DEVICE_TYPE0] > 0)
                return; // the type-360 confirm asks first
        }
        else if (StepKeyCategory())
        {
        }
        else if (StepPageJump(PadCursor, &PadJumpUp, &PadJumpDown))
        {
        }
        else if (StepPageRows(PadCursor, DAXSETTING_PAD_FIRST, DAXSETTING_PAD_LAST))
        {
        }
        else if (IsVKeyTrg(DAXSETTING_KEY_DECIDE))
            DecidePadRow(PadCursor);
        else if (IsVKeyRpt(DAXSETTING_KEY_LEFT) || IsVKeyRpt(DAXSETTING_KEY_RIGHT))
            bRedraw = true; // one column: nothing to move
    }

    if (!bRedraw)
        return;
    bRedraw = false;
    // The text is kept in a local because PadRowLabel returns it by value and ShowGuidance gets
    // only a pointer to its characters.
    const FString Label = PadRowLabel(PadCursor);
    ShowGuidance(*Label);
    RefreshMainPanel();
}

// Resets what the row allows. Rows that change nothing return before the shared Apply at the end,
// and the device type has its own path because its default may need an answer first.
void UDaxMenuInfoSettingCtrl::DefaultPadRow(int32 Row)
{
    if (Row == PadDeviceType)
    {
        PlaySystemSound(DAXSETTING_SOUND_DEFAULT);
        PendingDeviceType = 0;
        // Type 0 goes with preset 1 alone. If that preset is already set, the default is applied
        // at once; with another preset, nothing in Working changes until the dialog is answered.
        if (Working.PadPreset == 1)
        {
            Working.SetDefault(PadDeviceType);
            Working.Apply(PadDeviceType);
            bRedraw = true;
        }
        else
            DialogHandles[DAXSETTING_DIALOG_DEVICE_TYPE0] = OpenConfirmDialog(TEXT("sys_setting_gam_as_type02"));
        return;
    }
    if (IsPadButtonRow(Row))
    {
        // A button that must stay assigned returns without a sound, so the key seems to do nothing
        // on that row.
        if (!IsPadRowClearable(Working.InputDeviceType, Row))
            return;
        PlaySystemSound(DAXSETTING_SOUND_DEFAULT);
        *Working.GetPadSlot(Row) = FName();
    }
    else if (FDaxStickSlots* Stick = GetStickSlots(Row))
    {
        PlaySystemSound(DAXSETTING_SOUND_DEFAULT);
        for (FName& Key : Stick->Keys)
            Key = FName(); // the factors stay
    }
    else if (Row == DAX_SETTING_PAD_SOFT_RESET)
    {
        PlaySystemSound(DAXSETTING_SOUND_DEFAULT);
        for (FName& Key : Working.PadSoftReset)
            Key = FName();
    }
    else
        return; // the preset row has no default
    // Reached by the button, stick and soft-reset branches after they have emptied their keys.
    Working.Apply(Row);
    bRedraw = true;
}

void UDaxMenuInfoSettingCtrl::DecidePadRow(int32 Row)
{
    PlaySystemSound(DAXSETTING_SOUND_DECIDE);
    bRedraw = true;
    if (Row == PadDeviceType)
    {
        // The list index is the device type value, so the cursor needs no conversion.
        FillPulldownLabels(0, LabelList(DeviceTypeLabels.data(), DeviceTypeLabels.data() + DeviceTypeLabels.size()),
                           Working.InputDeviceType);
        RequestState(DAXSETTING_STATE_PULLDOWN);
        return;
    }
    if (Row == PadPresetRow)
    {
        const int32 Preset = Working.PadPreset;
        switch (Working.InputDeviceType)
        {
        // Type 0 offers a single preset, so the cursor is 0 whatever the current preset is.
        case 0: FillPulldownLabels(0, {FString(PresetLabels[1])}, 0); break;
        case 1:
            // The list starts at preset 2, so the index is the preset minus 2: preset 4 selects
            // entry 2. Presets 0 and 1 are not in the list and fall back to the first entry.
            FillPulldownLabels(0, LabelList(PresetLabels.data() + 2, PresetLabels.data() + PresetLabels.size()),
                               Preset < 2 ? 0 : Preset - 2);
            break;
        default:
            FillPulldownLabels(0, LabelList(PresetLabels.data(), PresetLabels.data() + PresetLabels.size()), Preset);
            break;
        }
        RequestState(DAXSETTING_STATE_PULLDOWN);
        return;
    }
    // Sticks must be taken out before the capture flag below, because a direction is found by
    // comparing axes and not by catching a key.
    if (IsStickRow(Row))
    {
        RequestState(DAXSETTING_STATE_ANALOG);
        return;
    }
    // Capture runs on every button row whatever the device type.
    if (Row == DAX_SETTING_PAD_SOFT_RESET)
        PadSubCursor = 0;
    ControlFlags |= DAXSETTING_FLAG_CAPTURE;
}

void UDaxMenuInfoSettingCtrl::PollDeviceType0Confirm()
{
    // Only an answer of 0 goes on to change the device type. With other answers Working stays as
    // it was.
    const int32 Answer = TakeDialogAnswer(DialogHandles[DAXSETTING_DIALOG_DEVICE_TYPE0]);
    if (Answer != 0)
        return; // waiting, gone or no
    Working.InputDeviceType = 0;
    Working.Apply(PadDeviceType);
    // The cursor moves to the preset row because the list opened next is the preset list.
    PadCursor = PadPresetRow;
    // The Xbox 360 preset alone; the pull-down takes it at once, since the
    // current preset does not suit type 0.
    FillPulldownLabels(0, {FString(PresetLabels[1])}, 0);
    RequestState(DAXSETTING_STATE_PULLDOWN);
}

// ---- Stick step ----

void UDaxMenuInfoSettingCtrl::AssignStickDirection(int32 Slot)
{
    FDaxStickSlots* Stick = GetStickSlots(PadCursor);
    const auto* Input = Cast<UQuorPlayerInput>(PlayerInput);
    // Slots 0 to 3 are the four directions. With a cursor off the stick rows, no game input or a
    // slot outside that range, nothing is written.
    if (!Stick || !Input || Slot < 0 || Slot > 3)
        return;
    int32 First = 0;
    int32 Last = 0;
    AnalogCandidates(Working.PadPreset, First, Last);
    // Starting from First means a key is stored even if no axis moved; both factors then equal the
    // rest value. The strict comparison below keeps the lower index on a tie.
    int32 Best = First;
    float BestDeviation = 0.0f;
    for (int32 Axis = First; Axis <= Last; ++Axis)
    {
        // The distance from rest is compared, not the raw value, so an axis that rests at -1 does
        // not win merely by being far from 0.
        const float Deviation =
            std::fabs(Input->GetKeyAxis(FName(AnalogAxes[size_t(Axis)])) - AxisRest[size_t(Axis)]);
        if (Deviation > BestDeviation)
        {
            BestDeviation = Deviation;
            Best = Axis;
        }
    }
    const float Pushed = Input->GetKeyAxis(FName(AnalogAxes[size_t(Best)]));
    const float Rest = AxisRest[size_t(Best)];
    Stick->Keys[Slot] = FName(AnalogAxes[size_t(Best)]);
    // Both factors lie between rest and push: this one a tenth of the way back from the push, the
    // first three tenths of the way out from rest. With rest 0 and push 1 they are 0.9 and 0.3,
    // with push -1 they are -0.9 and -0.3. With rest -1 and push 1 they are 0.8 and -0.4, so the
    // sign follows from the axis's own range.
    Stick->SecondFactors[Slot] = Pushed + 0.1f * (Rest - Pushed);
    Stick->FirstFactors[Slot] = Rest + 0.3f * (Pushed - Rest);
}

// Puts back one direction's key and both factors as they were when the step was entered. It
// changes Working only; the caller applies the row afterwards.
void UDaxMenuInfoSettingCtrl::RestoreStickSlot(int32 Slot)
{
    FDaxStickSlots* Stick = GetStickSlots(PadCursor);
    if (!Stick || Slot < 0 || Slot > 3)
        return;
    Stick->Keys[Slot] = StickBackup.Keys[Slot];
    Stick->SecondFactors[Slot] = StickBackup.SecondFactors[Slot];
    Stick->FirstFactors[Slot] = StickBackup.FirstFactors[Slot];
}

// AnalogStep 0 to 3 waits for that direction, and 4 asks whether to finish. Slots below AnalogStep
// hold new assignments, the rest still hold the backup. Decide and Cancel keep this true by moving
// the step and its slot together, so going back to step 0 has restored the whole stick.
void UDaxMenuInfoSettingCtrl::UpdateAnalogSet(bool bEnter, bool bLeave, float DeltaSeconds)
{
    (void)DeltaSeconds;
    if (bLeave)
    {
        StickMirror = {};
        return;
    }
    if (bEnter)
    {
        StickMirror = {};
        ControlFlags &= ~AnalogFinishFlag;
        AnalogStep = 0;
        // Taken once, so the stick should be untouched on entry; the four directions are measured
        // against the same values. Without the game's input they stay 0.
        AxisRest = {};
        if (const auto* Input = Cast<UQuorPlayerInput>(PlayerInput))
            for (int32 Axis = 0; Axis < AnalogAxisCount; ++Axis)
                AxisRest[size_t(Axis)] = Input->GetKeyAxis(FName(AnalogAxes[size_t(Axis)]));
        // Copied before the first assignment, as RestoreStickSlot has no other source for the old
        // values.
        if (const FDaxStickSlots* Stick = GetStickSlots(PadCursor))
            StickBackup = *Stick;
        // The entering frame only shows the first step and returns before any key is read.
        ShowAnalogStep();
        return;
    }

    UPellWindow* Panel = FindPanelWindow(DAXSETTING_PANEL_ANALOG);
    // Keys are ignored until the panel exists and reports state 2.
    if (!Panel || Panel->GetState() != 2)
        return;
    // Slots are chosen by PadCursor, so the step is given up when the category or the row no
    // longer belongs to a stick.
    if (Category != DAXSETTING_CATEGORY_PAD || !IsStickRow(PadCursor))
    {
        RequestState(DAXSETTING_STATE_CATEGORY);
        return;
    }
    // Reads the player input directly here, where the pad page prefers the field's values.
    UpdateStickMirror(false);

    if (IsVKeyTrg(DAXSETTING_KEY_DECIDE))
    {
        if (AnalogStep >= 4)
        {
            PlaySystemSound(DAXSETTING_SOUND_DECIDE);
            // With the flag set the new assignment is kept and the pad page returns. Otherwise
            // only the last direction is undone and asked for again; the first three stay.
            if (ControlFlags & AnalogFinishFlag)
                RequestState(DAXSETTING_STATE_PAD);
            else
            {
                AnalogStep = 3;
                RestoreStickSlot(3);
                Working.Apply(PadCursor);
            }
        }
        else if (Cast<UQuorPlayerInput>(PlayerInput))
        {
            // Without the game's input no axis can be read: nothing is assigned.
            PlaySystemSound(DAXSETTING_SOUND_DECIDE);
            AssignStickDirection(AnalogStep);
            Working.Apply(PadCursor);
            // Cleared so that the question at step 4 starts on the answer that does not finish.
            ControlFlags &= ~AnalogFinishFlag;
            ++AnalogStep;
        }
    }
    else if (IsVKeyTrg(DAXSETTING_KEY_CANCEL))
    {
        PlaySystemSound(DAXSETTING_SOUND_DECIDE);
        if (AnalogStep > 0)
        {
            // From step 4 this goes to 3 and restores slot 3; from step 2 it goes to 1 and
            // restores slot 1. The min keeps the slot in range.
            AnalogStep = std::min(AnalogStep, 4) - 1;
            RestoreStickSlot(AnalogStep);
            Working.Apply(PadCursor);
        }
        else
        {
            // At step 0 the other slots are already back to their old values, so one restore is
            // enough before leaving.
            RestoreStickSlot(0);
            Working.Apply(PadCursor);
            RequestState(DAXSETTING_STATE_PAD);
        }
    }
    else if (AnalogStep == 4 && (IsVKeyTrg(DAXSETTING_KEY_UP) || IsVKeyTrg(DAXSETTING_KEY_DOWN)))
    {
        // There are two answers, so Up and Down both flip the same flag.
        ControlFlags ^= AnalogFinishFlag;
        PlaySystemSound(DAXSETTING_SOUND_CURSOR);
    }
    // This step updates its own panel below, so a pending page repaint is dropped.
    bRedraw = false;
    ShowAnalogStep();
}

// Copies the step, the answer and the stick position to the panel, and is skipped when there is
// none. It runs on entry and at the end of each handled frame, so the values shown follow the
// stick.
void UDaxMenuInfoSettingCtrl::ShowAnalogStep() const
{
    UDaxMenuInfoSettingPanelAnalogSet* Panel = GetAnalogPanel();
    if (!Panel)
        return;
    Panel->AssignStep = AnalogStep;
    Panel->bYesSelected = (ControlFlags & AnalogFinishFlag) ? 1u : 0u;
    // The camera stick's values while it is assigned, else the movement stick's.
    const bool bCamera = PadCursor == DAX_SETTING_CAMERA_STICK;
    Panel->StickX = StickMirror[bCamera ? 2 : 0];
    Panel->StickY = StickMirror[bCamera ? 3 : 1];
}
