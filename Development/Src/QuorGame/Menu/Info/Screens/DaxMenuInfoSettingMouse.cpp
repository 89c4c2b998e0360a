// The settings screen's mouse page (state 5): camera control type,
// sensitivity, five buttons in three contexts chosen from lists, swap and
// reset.
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSettingCtrl.h"

#include <algorithm>
#include <array>
#include <span>

namespace
{
// Runs the mouse page: UpdateMousePage reads one input a frame, moves MouseCursor or edits
// Working, and repaints when bRedraw is set. DecideMouseRow turns a row into a filled pull-down
// list or a confirm dialog, whose results are not handled here. The label builders and the two
// jump functions are lookups without state, so the shared page steps and pull-down code can use
// them with plain row numbers. Leaving, category, jump and row steps are the ones the pad page
// uses.
constexpr int32 CameraTypeRow = DAXSETTING_ITEM_MOUSE_CAMERA; // 119
constexpr int32 SensitivityRow = 120;
constexpr int32 SwapRow = 136;
constexpr int32 ResetRow = 137;
constexpr int32 SensitivityMax = 20;

// The order is that of the MouseCameraType values, because DecideMouseRow passes the value
// straight on as the list cursor. Value 2 selects the "left" entry.
constexpr std::array<const TCHAR*, 5> CameraTypeLabels = {
    TEXT("sys_setting_mouse_camera_type_none"),  TEXT("sys_setting_mouse_camera_type_normal"),
    TEXT("sys_setting_mouse_camera_type_left"),  TEXT("sys_setting_mouse_camera_type_right"),
    TEXT("sys_setting_mouse_camera_type_center"),
};

// Guidance labels of rows 119..137.
constexpr std::array<const TCHAR*, 19> RowLabels = {
    TEXT("sys_setting_mouse_camera_type"),   TEXT("sys_setting_mouse_sensitive"),
    TEXT("sys_setting_mouse_assign_m_l"),    TEXT("sys_setting_mouse_assign_m_r"),
    TEXT("sys_setting_mouse_assign_m_c"),    TEXT("sys_setting_mouse_assign_m_wu"),
    TEXT("sys_setting_mouse_assign_m_wd"),   TEXT("sys_setting_mouse_assign_f_l"),
    TEXT("sys_setting_mouse_assign_f_r"),    TEXT("sys_setting_mouse_assign_f_c"),
    TEXT("sys_setting_mouse_assign_f_wu"),   TEXT("sys_setting_mouse_assign_f_wd"),
    TEXT("sys_setting_mouse_assign_b_l"),    TEXT("sys_setting_mouse_assign_b_r"),
    TEXT("sys_setting_mouse_assign_b_c"),    TEXT("sys_setting_mouse_assign_b_wu"),
    TEXT("sys_setting_mouse_assign_b_wd"),   TEXT("sys_setting_mouse_assign_reverse"),
    TEXT("sys_setting_mouse_assign_reset"),
};

} // namespace

const TCHAR* UDaxMenuInfoSettingCtrl::MouseRowLabel(int32 Row)
{
    // Outside the range this gives an empty text where KeyRowLabel gives null, since the caller
    // passes the result to ShowGuidance without a test.
    return Row >= DAXSETTING_MOUSE_FIRST && Row <= DAXSETTING_MOUSE_LAST
               ? RowLabels[size_t(Row - DAXSETTING_MOUSE_FIRST)]
               : TEXT("");
}

TArray<FString> UDaxMenuInfoSettingCtrl::MouseCameraTypeLabels()
{
    TArray<FString> Out;
    for (const TCHAR* Label : CameraTypeLabels)
        Out.push_back(FString(Label));
    return Out;
}

TArray<FString> UDaxMenuInfoSettingCtrl::MouseContextLabels(int32 Row)
{
    // "none", then the context's actions in value order (empty outside).
    TArray<FString> Out;
    const std::span<const uint8> Actions = DaxSettings_MouseContext(Row);
    if (Actions.empty())
        return Out;
    // "None" has to take index 0, because the slot's stored value is used as the list cursor:
    // value 0 is no action and value 3 is Actions[2]. An action without a label still adds an
    // entry, so later values keep their index.
    Out.push_back(FString(TEXT("sys_setting_assign_none")));
    for (uint8 Action : Actions)
        Out.push_back(ActionLabel(Action));
    return Out;
}

// Goes to the last row of the group before: 128 gives 125 and 123 gives 120. Rows 119 and 120
// return themselves, which StepPageJump takes as no move.
int32 UDaxMenuInfoSettingCtrl::MouseJumpUp(int32 Row)
{
    if (Row >= 121 && Row <= 125)
        return 120;
    if (Row >= 126 && Row <= 130)
        return 125;
    if (Row >= 131 && Row <= 135)
        return 130;
    if (Row == SwapRow)
        return 135;
    if (Row == ResetRow)
        return SwapRow;
    return Row;
}

// Goes to the first row of the next group: 119 and 120 both give 121, and 133 gives 136. Row 137
// returns itself, so the jump ends there.
int32 UDaxMenuInfoSettingCtrl::MouseJumpDown(int32 Row)
{
    if (Row == CameraTypeRow || Row == SensitivityRow)
        return 121;
    if (Row >= 121 && Row <= 125)
        return 126;
    if (Row >= 126 && Row <= 130)
        return 131;
    if (Row >= 131 && Row <= 135)
        return SwapRow;
    if (Row == SwapRow)
        return ResetRow;
    return Row;
}

void UDaxMenuInfoSettingCtrl::UpdateMousePage(bool bEnter, bool bLeave, float DeltaSeconds)
{
    (void)DeltaSeconds;
    if (bLeave)
        return;
    // Entering shows the cursor row's help, whichever way the page came.
    if (bEnter)
        bRedraw = true;
    else
    {
        if (!IsPageLive(DAXSETTING_CATEGORY_MOUSE))
            return;
        MouseCursor = std::clamp(MouseCursor, DAXSETTING_MOUSE_FIRST, DAXSETTING_MOUSE_LAST);

        if (StepPageLeave())
            return;
        // The default key counts as used on button rows too, although nothing changes there.
        if (IsVKeyTrg(DAXSETTING_KEY_DEFAULT))
        {
            // Only the camera type and the sensitivity have a default here;
            // the buttons are reset through the last row.
            if (MouseCursor == CameraTypeRow || MouseCursor == SensitivityRow)
            {
                PlaySystemSound(DAXSETTING_SOUND_DEFAULT);
                Working.SetDefault(MouseCursor);
                Working.Apply(MouseCursor);
                bRedraw = true;
            }
        }
        else if (StepKeyCategory())
        {
        }
        else if (StepPageJump(MouseCursor, &MouseJumpUp, &MouseJumpDown))
        {
        }
        else if (StepPageRows(MouseCursor, DAXSETTING_MOUSE_FIRST, DAXSETTING_MOUSE_LAST))
        {
        }
        else if (IsVKeyTrg(DAXSETTING_KEY_DECIDE))
            DecideMouseRow(MouseCursor);
        else if (IsVKeyRpt(DAXSETTING_KEY_LEFT) || IsVKeyRpt(DAXSETTING_KEY_RIGHT))
        {
            if (MouseCursor == SensitivityRow)
            {
                // The record only; the game takes it when the item is applied.
                int32& Value = Working.MouseSensitivity;
                if (IsVKeyRpt(DAXSETTING_KEY_LEFT))
                {
                    // Left at 0 changes nothing and is silent. The min brings a stored value above
                    // the limit back into range on the first step: 35 becomes 20 and then 19.
                    if (Value > 0)
                    {
                        Value = std::min(Value, SensitivityMax) - 1;
                        PlaySystemSound(DAXSETTING_SOUND_DOWN);
                    }
                }
                else if (Value < SensitivityMax)
                {
                    // The max does the same at the lower end: -3 counts as 0 and becomes 1. Right
                    // at 20 or above does nothing.
                    Value = std::max(Value, 0) + 1;
                    PlaySystemSound(DAXSETTING_SOUND_UP);
                }
            }
            // Set for left and right on any row, even when no value changed.
            bRedraw = true;
        }
    }

    if (!bRedraw)
        return;
    bRedraw = false;
    ShowGuidance(MouseRowLabel(MouseCursor));
    RefreshMainPanel();
}

void UDaxMenuInfoSettingCtrl::DecideMouseRow(int32 Row)
{
    bRedraw = true;
    // The value is changed with left and right, so Decide gives no sound and opens nothing here.
    if (Row == SensitivityRow)
        return;
    PlaySystemSound(DAXSETTING_SOUND_DECIDE);
    if (Row == CameraTypeRow)
    {
        FillPulldownLabels(1, MouseCameraTypeLabels(), Working.MouseCameraType);
        RequestState(DAXSETTING_STATE_PULLDOWN);
    }
    else if (const int32* Value = Working.GetMouseSlot(Row))
    {
        // The list is built for this row's context, so the same index can mean a different action
        // on the menu, field and battle rows. Rows for which GetMouseSlot gives null fall through
        // to the swap and reset tests.
        FillPulldownLabels(1, MouseContextLabels(Row), *Value);
        RequestState(DAXSETTING_STATE_PULLDOWN);
    }
    else if (Row == SwapRow)
        DialogHandles[DAXSETTING_DIALOG_MOUSE_SWAP] = OpenConfirmDialog(TEXT("sys_setting_mou_as_reverse"));
    else if (Row == ResetRow)
        DialogHandles[DAXSETTING_DIALOG_MOUSE_RESET] = OpenConfirmDialog(TEXT("sys_setting_mou_as_reset"));
}
