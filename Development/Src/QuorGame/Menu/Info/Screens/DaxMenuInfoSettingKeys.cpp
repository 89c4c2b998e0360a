// The settings screen's keyboard page: the keyboard type, a primary and a
// secondary key for each of 45 actions, the soft-reset combination and the
// reset of every key to the keyboard type's defaults.
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSettingCtrl.h"

#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSettingPanels.h"

#include <algorithm>
#include <array>

namespace
{
// Takes the keyboard page through one frame: UpdateKeyPage settles entry and exit, StepKeyPage
// lets the first matching input act, and RedrawKeyPage repaints if a step asked for it. The steps
// share KeyCursor (the row), KeySlot (0 primary, 1 secondary), Working (the settings being edited)
// and bRedraw. A default is written to Working and then applied. Longer actions are only started
// here: the pull-down by a state request, key capture by a control flag, the full reset by a
// confirm dialog.
constexpr int32 FirstRow = DAXSETTING_KEYBOARD_FIRST; // 21, the keyboard type
constexpr int32 LastRow = DAXSETTING_KEYBOARD_LAST;   // 68, reset all keys
constexpr int32 SoftResetRow = DAX_SETTING_KEY_SOFT_RESET;
// The page modifier (action 34): the one action whose primary key may go.
constexpr int32 ModifierRow = 28;

// Guidance labels of rows 21..68 (rows 22..67 carry actions 28..73).
constexpr std::array<const TCHAR*, LastRow - FirstRow + 1> RowLabels = {
    TEXT("sys_setting_keyboard_type"),
    TEXT("sys_setting_assign_menu_c_up"),
    TEXT("sys_setting_assign_menu_c_down"),
    TEXT("sys_setting_assign_menu_c_left"),
    TEXT("sys_setting_assign_menu_c_right"),
    TEXT("sys_setting_assign_menu_ok"),
    TEXT("sys_setting_assign_menu_cancel"),
    TEXT("sys_setting_assign_menu_page"),
    TEXT("sys_setting_assign_menu_page_up"),
    TEXT("sys_setting_assign_menu_page_down"),
    TEXT("sys_setting_assign_menu_info"),
    TEXT("sys_setting_assign_menu_model"),
    TEXT("sys_setting_assign_menu_mark"),
    TEXT("sys_setting_assign_menu_default"),
    TEXT("sys_setting_assign_menu_sort"),
    TEXT("sys_setting_assign_menu_p_left"),
    TEXT("sys_setting_assign_menu_p_right"),
    TEXT("sys_setting_assign_field_move_f"),
    TEXT("sys_setting_assign_field_move_b"),
    TEXT("sys_setting_assign_field_move_l"),
    TEXT("sys_setting_assign_field_move_r"),
    TEXT("sys_setting_assign_field_cam_u"),
    TEXT("sys_setting_assign_field_cam_d"),
    TEXT("sys_setting_assign_field_cam_l"),
    TEXT("sys_setting_assign_field_cam_r"),
    TEXT("sys_setting_assign_field_cam_def"),
    TEXT("sys_setting_assign_field_cam_zin"),
    TEXT("sys_setting_assign_field_cam_zout"),
    TEXT("sys_setting_assign_field_tgt_l"),
    TEXT("sys_setting_assign_field_tgt_r"),
    TEXT("sys_setting_assign_field_tgt_cancel"),
    TEXT("sys_setting_assign_field_tgt_lock"),
    TEXT("sys_setting_assign_field_action"),
    TEXT("sys_setting_assign_field_trigger"),
    TEXT("sys_setting_assign_field_aimtime"),
    TEXT("sys_setting_assign_field_partymenu"),
    TEXT("sys_setting_assign_field_map"),
    TEXT("sys_setting_assign_field_city"),
    TEXT("sys_setting_assign_btl_ct_up"),
    TEXT("sys_setting_assign_btl_ct_down"),
    TEXT("sys_setting_assign_btl_ct_left"),
    TEXT("sys_setting_assign_btl_ct_right"),
    TEXT("sys_setting_assign_btl_ct_center"),
    TEXT("sys_setting_assign_btl_turbo"),
    TEXT("sys_setting_assign_sys_pause"),
    TEXT("sys_setting_assign_sys_eventskip"),
    TEXT("sys_setting_assign_sys_reset"),
    TEXT("sys_setting_keyboard_assign_reset"),
};

// Row groups for the page jumps: the type, menu, field, battle, system and
// the reset row.
struct FRowGroup
{
    int32 First, Last;
};
constexpr FRowGroup RowGroups[] = {{21, 21}, {22, 37}, {38, 58}, {59, 64}, {65, 67}, {68, 68}};

// Only Last is tested, so the groups must stay in ascending order without gaps. Row 45 fails 21
// and 37, passes 58 and gives {38, 58}. A row below 21 would get the first group, a row above 68
// the last.
const FRowGroup& GroupOf(int32 Row)
{
    for (const FRowGroup& Group : RowGroups)
        if (Row <= Group.Last)
            return Group;
    return RowGroups[std::size(RowGroups) - 1];
}

bool IsKeySlotRow(int32 Row)
{
    return Row >= DAX_SETTING_KEY_FIRST && Row <= DAX_SETTING_KEY_LAST;
}
} // namespace

const TCHAR* UDaxMenuInfoSettingCtrl::KeyRowLabel(int32 Row)
{
    // The table starts at row 21, so row 28 reads entry 7. Other rows give null, which
    // RedrawKeyPage and ActionLabel test before using the label.
    return Row >= FirstRow && Row <= LastRow ? RowLabels[size_t(Row - FirstRow)] : nullptr;
}

void UDaxMenuInfoSettingCtrl::UpdateKeyPage(bool bEnter, bool bLeave, float DeltaSeconds)
{
    (void)DeltaSeconds;
    if (bLeave)
        return;
    // Entering shows the cursor row's help, whichever way the page came.
    if (bEnter)
        bRedraw = true;
    else
    {
        if (!IsPageLive(DAXSETTING_CATEGORY_KEYBOARD))
            return;
        // Clamped before any step runs, because the group jump and the slot test take the row as
        // it stands.
        KeyCursor = std::clamp(KeyCursor, FirstRow, LastRow);
        StepKeyPage();
    }
    RedrawKeyPage();
}

void UDaxMenuInfoSettingCtrl::StepKeyPage()
{
    if (StepPageLeave())
        return;
    // One action runs per frame: a step that returns true has used the input, even when nothing
    // moved. The group jump must come before the row step, since the modifier with Up also counts
    // as Up and would otherwise move the cursor by a single row.
    if (IsVKeyTrg(DAXSETTING_KEY_DEFAULT))
        DefaultKeyRow();
    else if (StepKeyCategory() || JumpKeyGroup() || StepPageRows(KeyCursor, FirstRow, LastRow) ||
             StepKeySlot())
    {
    }
    else if (IsVKeyTrg(DAXSETTING_KEY_DECIDE))
        DecideKeyRow();
}

void UDaxMenuInfoSettingCtrl::DefaultKeyRow()
{
    // Empties the slot under the cursor where that is allowed. On row 30 the secondary key goes,
    // while the primary leads to the plain return, with no sound and no Apply. On row 28 either
    // slot can be emptied.
    const int32 Row = KeyCursor;
    if (Row == DAXSETTING_ITEM_KEYBOARD_TYPE)
        Working.SetDefault(Row);
    else if (Row == SoftResetRow)
        std::fill(std::begin(Working.KeySoftReset), std::end(Working.KeySoftReset), FName());
    else if (IsKeySlotRow(Row) && (KeySlot == 1 || Row == ModifierRow))
        *Working.GetKeySlot(Row, KeySlot == 1) = FName();
    else
        return; // a required primary key stays; the reset row has no default
    PlaySystemSound(DAXSETTING_SOUND_DEFAULT);
    Working.Apply(Row);
    bRedraw = true;
}

bool UDaxMenuInfoSettingCtrl::StepKeyCategory()
{
    // Previous wins when both directions are down.
    const bool bPrev = IsVKeyRpt(DAXSETTING_KEY_PREV_CATEGORY);
    if (!bPrev && !IsVKeyRpt(DAXSETTING_KEY_NEXT_CATEGORY))
        return false;
    if (!MoveCategory(bPrev ? DAXSETTING_KEY_PREV_CATEGORY : DAXSETTING_KEY_NEXT_CATEGORY, bPrev ? -1 : 1))
        return true; // held at an end
    PlaySystemSound(DAXSETTING_SOUND_CATEGORY);
    bRedraw = true;
    // Category is read after MoveCategory has changed it. A page's state is its category plus one,
    // so category 3 requests state 4, the pad page. A category outside the page range requests the
    // system state.
    const bool bPage = Category >= 0 && Category < DAXSETTING_CATEGORIES;
    RequestState(uint8(bPage ? Category + 1 : DAXSETTING_STATE_SYSTEM));
    return true;
}

bool UDaxMenuInfoSettingCtrl::JumpKeyGroup()
{
    const bool bUp = IsPageJumpUp();
    if (!bUp && !IsPageJumpDown())
        return false;
    // From row 45, up lands on 37 and down on 59. A second jump up goes from 37 to 21.
    const FRowGroup& Group = GroupOf(KeyCursor);
    // Up: the last row of the group before; down: the first row of the next.
    const int32 Row = bUp ? Group.First - 1 : Group.Last + 1;
    if (Row >= FirstRow && Row <= LastRow)
    {
        KeyCursor = Row;
        PlaySystemSound(DAXSETTING_SOUND_JUMP);
        bRedraw = true;
    }
    // Also true at the ends, where up from 21 gives 20 and the range test rejects it. The input
    // counts as used, so no row step follows.
    return true;
}

bool UDaxMenuInfoSettingCtrl::StepKeySlot()
{
    const bool bRight = IsVKeyRpt(DAXSETTING_KEY_RIGHT);
    if (!bRight && !IsVKeyRpt(DAXSETTING_KEY_LEFT))
        return false;
    // Returning false on rows without two slots lets StepKeyPage go on to test Decide.
    if (!IsKeySlotRow(KeyCursor))
        return false;
    // Right goes 0 -> 1, left 1 -> 0; the other way only wraps on a fresh press.
    const int32 Toward = bRight ? 1 : 0;
    // Holding right moves slot 0 to 1 and then rests there, because a repeat is not a fresh press.
    // Pressing right anew on slot 1 wraps to 0.
    if (KeySlot != Toward)
        KeySlot = Toward;
    else if (IsVKeyTrg(bRight ? DAXSETTING_KEY_RIGHT : DAXSETTING_KEY_LEFT))
        KeySlot = 1 - Toward;
    else
        return true;
    PlaySystemSound(DAXSETTING_SOUND_CURSOR);
    bRedraw = true;
    return true;
}

void UDaxMenuInfoSettingCtrl::DecideKeyRow()
{
    PlaySystemSound(DAXSETTING_SOUND_DECIDE);
    bRedraw = true;
    const int32 Row = KeyCursor;
    if (Row == DAXSETTING_ITEM_KEYBOARD_TYPE)
    {
        if (UDaxMenuInfoSettingPanelPulldown* Pulldown = GetPulldownPanel())
        {
            Pulldown->ResetList(0);
            for (const FString& Name : KeyboardTypeNames)
                Pulldown->AddItemString(Name);
        }
        // The cursor is an index into the list just filled, so KeyboardTypeNames must be in the
        // order of the KeyboardType values.
        PulldownCursor = Working.KeyboardType;
        RequestState(DAXSETTING_STATE_PULLDOWN);
    }
    else if (IsKeySlotRow(Row))
        ControlFlags |= DAXSETTING_FLAG_CAPTURE;
    else if (Row == SoftResetRow)
    {
        KeySlot = 0; // no key of the combination collected yet
        ControlFlags |= DAXSETTING_FLAG_CAPTURE;
    }
    else
        DialogHandles[DAXSETTING_DIALOG_KEY_RESET] = OpenConfirmDialog(TEXT("sys_setting_key_as_reset"));
}

void UDaxMenuInfoSettingCtrl::RedrawKeyPage()
{
    if (!bRedraw)
        return;
    bRedraw = false;
    // Passing over a row without two slots drops the column to the primary. Going from the
    // secondary key of row 22 up to 21 and back down therefore lands on the primary key.
    KeySlot = IsKeySlotRow(KeyCursor) ? std::clamp(KeySlot, 0, 1) : 0;
    if (const TCHAR* Label = KeyRowLabel(KeyCursor))
        ShowGuidance(Label);
    RefreshMainPanel();
}
